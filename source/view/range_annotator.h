// The range marks of the map view while the player aims: cells beyond the
// range of the action are drawn dark. A range_view_annotator sets the range
// the view redraw reads (options.shown_range) for its own lifetime; as an
// exit hook it also clears it when the window is closed in the middle of
// aiming, before the game is saved.
#pragma once

#include "foundation/state.h"

class range_view_annotator : public yorel_exit_hook
{
public:
    // range -1 (no limit) leaves the shown range as it is.
    explicit range_view_annotator(int range);
    // Clears the range and redraws the view without marks.
    ~range_view_annotator() override;
    // Clears the shown range when this annotator set it.
    void restore() override;

    bool active;
};
