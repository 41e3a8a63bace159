/*
 * Asks before risky stairs are taken and shows level annotations on arrival. The two halves share
 * yorel_state.level_annotation_shown: set at the stairs, it spares the player the same text again
 * on arrival.
 */
#include "game/stairs.h"

#include <string>

#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/interrupts.h"
#include "menus/output.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/annotations.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

// The mutation that makes the player teleport at random.
constexpr int MUTATION_TELEPORT = 23;

void new_level_update() { note_level_entry(); }

// Returns false on every path, so that a refusal can be returned straight from confirm_stair_use.
static bool _declined()
{
    stock_message(STOCK_OK_THEN);
    interrupt_delays(AI_FORCE_INTERRUPT);
    return false;
}

bool confirm_stair_use()
{
    if (grd(you.pos()) == DNGN_ENTER_LABYRINTH && player_mutation_degree(MUTATION_TELEPORT) > 0)
    {
        mpr("Within the labyrinth you'll only be able to teleport away from the exit!");
        if (yesno("Continue anyway?", false, 'N', true, false))
            return true;
        return _declined();
    }

    const level_id next = stair_destination_level(you.pos());
    yorel_state.level_annotation_shown = false;
    // Only a "!" annotation on a different level of the ordinary dungeon asks. Any other goes
    // unasked with the mark cleared, so its text still appears on arrival.
    if (!annotation_contains("!", next) || next == current_level_id()
        || next.level_type != LEVEL_DUNGEON)
    {
        return true;
    }

    mpr("Warning: level annotation for next level is:", MSGCH_PROMPT);
    mpr(get_level_annotation(next), MSGCH_PLAIN, YELLOW);
    yorel_state.level_annotation_shown = true;
    if (yesno("Enter next level anyway?", true, 'n', true, false))
        return true;
    // The player stays, so the mark must not hide an annotation on a later arrival.
    yorel_state.level_annotation_shown = false;
    return _declined();
}

void show_level_annotation_on_arrival()
{
    const std::string text = get_level_annotation(current_level_id());
    if (!text.empty() && !yorel_state.level_annotation_shown)
        mprf_channel_param(MSGCH_PLAIN, YELLOW, "Level annotation: %s", text.c_str());
    // Cleared whether or not anything was shown, so the mark lasts for one arrival only.
    yorel_state.level_annotation_shown = false;
}

void note_level_entry()
{
    // Interim: see the header.
    redraw_place_line();
}

// Interim: see the header.
void reset_trackers_for_new_level(bool) {}

// Holds only the latest call's arguments; the count tells repeated calls with equal arguments
// apart.
descent_call last_descent;

void go_downstairs(int old_depth, int forced_feature, int entry_cause)
{
    // Interim: see the header.
    ++last_descent.count;
    last_descent.old_depth = old_depth;
    last_descent.forced_feature = forced_feature;
    last_descent.entry_cause = entry_cause;
}
