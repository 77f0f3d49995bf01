/*
 * Adapts an EditorView to the PaneView interface by forwarding each call to the referenced view,
 * with no state of its own. Only a reference is held, so the view must outlive this adapter. edit
 * hands the callback to the view's command and returns its result.
 */
#pragma once
// EditorPaneView: the PaneView of an EditorView widget, for the text pane's command logic.
#include "editor/ui/editor_view.h"
#include "textview/pane_view.h"

namespace pleko {

class EditorPaneView : public PaneView {
public:
    explicit EditorPaneView(EditorView& view) : view_(view) {}

    EditEngine* engine() override { return view_.engine(); }
    bool edit(const std::function<bool(EditEngine&)>& run) override { return view_.command(run); }
    ScreenLayout& layout() override { return view_.screenLayout(); }
    RenderOptions renderOptions() const override { return view_.renderOptions(); }
    void setRenderOptions(const RenderOptions& options) override { view_.setRenderOptions(options); }
    void setTextFont(const plat::FontSpec& font) override { view_.setTextFont(font); }
    plat::FontSpec textFont() const override { return view_.textFont(); }
    void showBuffer(LineBuffer* buffer) override { view_.setBuffer(buffer); }
    LineBuffer* shownBuffer() const override { return view_.buffer(); }
    void refresh() override { view_.refresh(); }

private:
    EditorView& view_;
};

}  // namespace pleko
