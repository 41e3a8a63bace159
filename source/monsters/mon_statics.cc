/*
 * Holds the single copies of the data that the code running monsters' turns shares, and fills in
 * the values they start from. A flag lets the set-up run once; the release clears it together with
 * the text, so a later set-up fills the values again.
 */
#include "monsters/mon_statics.h"

#include "foundation/version.h"

REVISION("$Rev: 10428 $");

namespace monstuff
{
bool moved_this_turn[MAX_MONSTERS];
coord_def chosen_move;
coord_def compass_directions[8];
std::string just_seen_context;
std::vector<level_exit> exit_cells;
int exit_index = -1;
} // namespace monstuff

static bool monstuff_statics_ready = false;

void init_monstuff_statics()
{
    if (monstuff_statics_ready)
        return;
    monstuff_statics_ready = true;
    monstuff::chosen_move = coord_def(0, 0);
    // Opposite directions lie four entries apart: entry 0 is (-1, -1) and entry 4 is (1, 1).
    static const coord_def compass[8] = {coord_def(-1, -1), coord_def(0, -1), coord_def(1, -1),
                                         coord_def(1, 0),   coord_def(1, 1),  coord_def(0, 1),
                                         coord_def(-1, 1),  coord_def(-1, 0)};
    for (int i = 0; i < 8; ++i)
        monstuff::compass_directions[i] = compass[i];
    monstuff::just_seen_context = "just seen";
}

void release_monstuff_statics()
{
    monstuff::just_seen_context.clear();
    monstuff::just_seen_context.shrink_to_fit();
    monstuff_statics_ready = false;
}
