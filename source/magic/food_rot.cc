/*
 * Ages the perishable stacks in the pack and tells the player what changed. One pass over the
 * slots lowers a freshness counter in each stack of meat or bones, collecting the letters of
 * stacks that have just turned rotten and counting those that are used up. Blood potions go
 * through their own update instead. Only after the pass are the messages built, first the smell,
 * then the summary, and the burden is recomputed last, when something really changed.
 */
#include "magic/food_rot.h"

#include <string>
#include <vector>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/blood_ageing.h"
#include "item_rules/corpses.h"
#include "item_rules/pack_quantity.h"
#include "items/itemprop.h"
#include "magic/level_catch_up.h"
#include "monsters/mon-util.h"
#include "player/burden.h"
#include "player/hint_events.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/species_job.h"
#include "player/species_type.h"

REVISION("$Rev: 10534 $");

// Draws 0 to 4, five of the eight, give the plain line whatever the player's taste. Draws 5 to 7
// become index 0 to 2 into the list for that taste, so draw 6 picks the second line.
const char* rotten_smell_text(int draw, int saprovorous)
{
    if (draw < 5)
        return "You smell something rotten.";
    static const char* const sickened[] = {
        "The smell of rotting flesh makes you sick.", "You smell decay. Yuck!",
        "Ugh! There is something really disgusting in your inventory."};
    static const char* const neutral[] = {"You smell rotting flesh.", "You smell decay.",
                                          "There is something rotten in your inventory."};
    static const char* const hungry[] = {"The smell of rotting flesh makes you hungry.",
                                         "You smell decay. Yum-yum.",
                                         "Wow! There is something tasty in your inventory."};
    const int which = std::min(draw, 7) - 5;
    if (saprovorous == 1 || saprovorous == 2)
        return neutral[which];
    if (saprovorous == 3)
        return hungry[which];
    // Level 0 and any level outside 1 to 3 end up here.
    return sickened[which];
}

// "a, b and c"
static std::string join_with_and(const std::vector<std::string>& words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == words.size() ? " and " : ", ";
        text += words[i];
    }
    return text;
}

// Expects at least one letter. Mummies and trolls get no smell, so they learn of the rot only with
// list_rotten on; the tutorial hint is raised even when no text is shown.
static void report_newly_rotten(const std::vector<std::string>& letters)
{
    std::string text;
    if (you.species != SP_MUMMY && you.species != SP_TROLL)
    {
        int saprovorous = player_mutation_degree(MUT_SAPROVOROUS);
        if (species_lives_on_blood(you.species) && saprovorous == 0)
            saprovorous = 1;
        text = rotten_smell_text(random2(8), saprovorous);
    }
    else if (options.list_rotten)
        text = "Something in your inventory has become rotten.";

    if (!text.empty())
    {
        if (options.list_rotten)
            text += " (slot" + std::string(letters.size() > 1 ? "s" : "") + " "
                    + join_with_and(letters) + ")";
        mpr(text, MSGCH_ROTTEN_MEAT);
    }
    tutorial_hint(TEV_INVENTORY_ROTS);
}

namespace
{
struct rot_counts
{
    int chunks_seen = 0, corpses_seen = 0, skeletons_seen = 0;
    int chunks_gone = 0, corpses_gone = 0, skeletons_gone = 0, corpses_skeletonised = 0;
};
} // namespace

static void report_rotted_away(const rot_counts& n)
{
    const int skeletonised = n.corpses_skeletonised;
    if (n.chunks_gone + n.skeletons_gone + n.corpses_gone + skeletonised == 0)
        return;
    // Each kind must be gone completely, and a kind that was not carried passes as 0 == 0. One
    // surviving skeleton is enough to turn the sentence into "Some of the".
    const bool all = n.chunks_gone == n.chunks_seen && n.skeletons_gone == n.skeletons_seen
                     && n.corpses_gone + skeletonised == n.corpses_seen;
    std::vector<std::string> kinds;
    if (n.chunks_gone > 0)
        kinds.push_back("chunks of flesh");
    if (n.skeletons_gone > 0)
        kinds.push_back("skeletons");
    if (n.corpses_gone + skeletonised > 0)
        kinds.push_back("corpses");
    // A corpse that became a skeleton rotted only partially. With one chunk stack gone and one
    // corpse skeletonised the text says "completely or partially"; with the corpse alone,
    // "partially".
    const bool others = n.chunks_gone + n.skeletons_gone + n.corpses_gone > 0;
    const char* how = skeletonised == 0 ? "completely "
                      : others          ? "completely or partially "
                                        : "partially ";
    mpr(std::string(all ? "All of the " : "Some of the ") + join_with_and(kinds)
            + " in your inventory have " + how + "rotted away.",
        MSGCH_ROTTEN_MEAT);
}

// The stack is gone from the pack; a wielded one is unwielded on the way.
static void destroy_pack_stack(int slot)
{
    reduce_inventory_quantity(slot, you.inv[slot].quantity, true);
}

void rot_inventory_food(int elapsed)
{
    // An elapsed time of 200 takes 10 off each counter; anything below 20 takes nothing.
    const int rot = elapsed / 20;
    rot_counts n;
    std::vector<std::string> newly_rotten;
    bool changed = false;

    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        item_record& item = you.inv[slot];
        if (item.quantity <= 0 || !item_is_perishable(item))
            continue;
        if (is_blood_potion(item))
        {
            // The call stands on the right of |=, so it runs for every blood stack even when
            // changed is already true.
            changed |= update_blood_potions_in_pack(item);
            continue;
        }

        const bool chunk = item.base_type == OBJ_FOOD;
        const bool skeleton = item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_SKELETON;
        if (chunk)
            ++n.chunks_seen;
        else if (skeleton)
            ++n.skeletons_seen;
        else
            ++n.corpses_seen;
        const bool wielded = you.equip[EQ_WEAPON] == slot;

        // A counter equal to rot is used up: 10 with rot 10 goes on to the removal below.
        if (rot < item.special)
        {
            item.special -= rot;
            // Adding rot back gives the value before this pass, so a stack is reported only when
            // it crosses the limit. With rot 10, 105 falls to 95 and passes this second test; next
            // time 95 falls to 85 and does not.
            if (food_is_rotten(item) && item.special + rot > 99)
            {
                newly_rotten.push_back(std::string(1, index_to_letter(slot)));
                if (wielded)
                    you.redraw_weapon = true;
            }
            continue;
        }

        changed = true;
        if (chunk)
        {
            // A chunk the player was already warned about goes unmentioned.
            if (!item.props.exists("rotting_warned"))
                ++n.chunks_gone;
            destroy_pack_stack(slot);
        }
        else if (!skeleton && mons_type_leaves_skeleton(item.plus))
        {
            turn_corpse_into_skeleton(item);
            if (wielded)
                you.redraw_weapon = true;
            ++n.corpses_skeletonised;
        }
        else
        {
            ++(skeleton ? n.skeletons_gone : n.corpses_gone);
            destroy_pack_stack(slot);
        }
    }

    if (!newly_rotten.empty())
        report_newly_rotten(newly_rotten);

    // A stack that merely turned rotten leaves changed false, since nothing left the pack.
    if (!changed)
        return;
    report_rotted_away(n);
    update_burden_state();
}
