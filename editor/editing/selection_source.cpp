/*
 * Adapts the engine's Selection to the painter's SelectionRange on each call, reading through a
 * reference it holds to the engine. The engine must outlive this object.
 */
#include "editor/editing/selection_source.h"

#include "editor/editing/caret_text.h"

namespace pleko {

SelectionRange SelectionSource::selection() const {
    SelectionRange r;
    const Selection& s = engine_.selection();
    // An inactive or empty selection returns the default-constructed range.
    if (!s.active() || s.empty()) return r;
    r.mode = s.columnMode() ? SelectionRange::Mode::Column : SelectionRange::Mode::Stream;
    r.start = clampToText(engine_.buffer(), s.start());
    r.end = clampToText(engine_.buffer(), s.end());
    r.leftColumn = s.leftColumn();
    r.rightColumn = s.rightColumn();
    return r;
}

}  // namespace pleko
