#pragma once
// PaneView: the text pane's widget as the command logic sees it. The widget keeps the layout, the display
// list and the caret engine in step; the logic changes them only through these calls. A headless
// implementation serves the tests.
#include <functional>

#include "editor/edit_engine.h"
#include "editor/render_hooks.h"
#include "editor/screen_layout.h"
#include "platform/core/font_metrics.h"

namespace pleko {

class LineBuffer;

class PaneView {
public:
    virtual ~PaneView() = default;
    // The caret engine of the buffer shown; null without a buffer.
    virtual EditEngine* engine() = 0;
    // Runs an engine command as one buffer transaction and brings the layout up to date with it.
    virtual bool edit(const std::function<bool(EditEngine&)>& run) = 0;
    virtual ScreenLayout& layout() = 0;
    virtual RenderOptions renderOptions() const = 0;
    virtual void setRenderOptions(const RenderOptions& options) = 0;
    virtual void setTextFont(const plat::FontSpec& font) = 0;
    virtual plat::FontSpec textFont() const = 0;
    // Shows another buffer (the read-only buffer display); the caret goes to its start.
    virtual void showBuffer(LineBuffer* buffer) = 0;
    virtual LineBuffer* shownBuffer() const = 0;
    // Layout settings or options changed: lay out again and repaint.
    virtual void refresh() = 0;
};

}  // namespace pleko
