/*
 * Holds the shown range while the player aims; active lets restore() run from the exit hook and
 * again from the destructor, the second call changing nothing.
 */
#include "view/range_annotator.h"

#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/version.h"

REVISION("$Rev: 10484 $");

range_view_annotator::range_view_annotator(int range) : active(range >= 0)
{
    if (range >= 0)
        options.shown_range = range;
}

range_view_annotator::~range_view_annotator()
{
    restore();
    redraw_dungeon_view(true, false);
}

void range_view_annotator::restore()
{
    if (!active)
        return;
    active = false;
    options.shown_range = 0;
}
