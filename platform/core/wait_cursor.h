#pragma once
// Cursor: the wait cursor (nesting counted) and the mouse position in global coordinates.
#include <QPoint>

namespace plat {

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void pushWait() = 0;
    virtual void popWait() = 0;
    virtual QPoint pos() = 0;
};

// Shows the wait cursor for its lifetime; nests.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Cursor* cursor_;
};

}  // namespace plat
