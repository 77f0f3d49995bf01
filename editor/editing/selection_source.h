#pragma once
// SelectionSource: hands the engine's selection to the painter (the render hooks' SelectionProvider).
#include "editor/editing/edit_engine.h"
#include "editor/display/render_hooks.h"

namespace pleko {

class SelectionSource : public SelectionProvider {
public:
    explicit SelectionSource(const EditEngine& engine) : engine_(engine) {}
    // None without a selection or with an empty one; the range clamped into the text.
    SelectionRange selection() const override;

private:
    const EditEngine& engine_;
};

}  // namespace pleko
