#pragma once
// FakeCursor: counts wait-cursor nesting; the mouse position is set by the test.
#include "platform/core/wait_cursor.h"

namespace plat::testing {

class FakeCursor : public Cursor {
public:
    void pushWait() override {
        ++depth_;
        ++pushes_;
        if (depth_ > maxDepth_) maxDepth_ = depth_;
    }
    void popWait() override { --depth_; }
    QPoint pos() override { return pos_; }

    void setPos(QPoint pos) { pos_ = pos; }
    int depth() const { return depth_; }       // 0 when every wait cursor ended
    int maxDepth() const { return maxDepth_; }
    int pushes() const { return pushes_; }

private:
    int depth_ = 0;
    int maxDepth_ = 0;
    int pushes_ = 0;
    QPoint pos_;
};

}  // namespace plat::testing
