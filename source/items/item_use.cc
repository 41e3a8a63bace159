/*
 * Decides what blood a corpse can yield, uses corpses up, and runs the pack commands for examining
 * and inscribing. The four butchering and bottling functions all go through use_up_corpse, which
 * either turns the record into a skeleton or disposes of it according to where it is stored. The
 * two commands share one pattern: ask for a slot, leave on a cancelled prompt, then hand the pack
 * item to a screen or prompt.
 */
#include "items/item_use.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/bloodstains.h"
#include "game/delay.h"
#include "help/artefact_inscription.h"
#include "help/describe.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "menus/invent.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

bool can_bottle_blood_from_corpse(int monster_type)
{
    // Level 6 is the first that passes. Blood alone is not enough, as the flesh is judged
    // separately below.
    if (you.species != SP_VAMPIRE || you.experience_level <= 5
        || !mons_type_has_blood(monster_type))
    {
        return false;
    }
    const int kind = mons_type_corpse_kind(monster_type);
    return kind == CHUNK_CLEAN || kind == CHUNK_CONTAMINATED;
}

int num_blood_potions_from_corpse(int monster_type, int corpse_effect)
{
    // Both divisions drop the remainder: a weight of 1000 gives 6, then 2 steps, and anything
    // under 450 gives none.
    const int weight_steps = mons_type_weight(monster_type) / 150 / 3;
    int potions = diminishing_value(weight_steps, 2, 2, 6, 6);
    const int kind = corpse_effect == -1 ? mons_type_corpse_kind(monster_type) : corpse_effect;
    if (kind == CHUNK_CONTAMINATED)
        potions /= 2;
    // Lifts the result for light corpses and for halving, where a single potion would become 0.
    return std::max(potions, 1);
}

void splash_blood_at(const coord_def& where, int, int amount, bool spatter, bool smell_alert)
{
    // Interim: see the header.
    bloodify_cell(where, amount, spatter, smell_alert);
}

void merfolk_start_swimming()
{
    you.redraw_evasion = true; // Interim: see the header.
}

bool can_use_merfolk_tail(bool)
{
    if (!you.airborne() && is_water_feature(grd(you.pos())))
        return true;
    return true; // Interim: see the header.
}

void examine_object()
{
    const int slot =
        choose_inventory_item("Examine which item?", 0, SELECT_ANY, true, true, true, 0, -1, nullptr, 'x');
    // The cancel report comes first so that the player is told; the second test stops any other
    // negative answer from indexing the pack.
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    describe_item_screen(you.inv[slot], true);
    redraw_screen();
    mesclr(true);
}

void inscribe_item()
{
    // Checked before the prompt, so an empty pack never opens a choice.
    if (inv_count() < 1)
    {
        mpr("You don't have anything to inscribe.");
        return;
    }
    const int slot = choose_inventory_item("Inscribe which item?", 0, SELECT_ANY);
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    inscribe_prompt(you.inv[slot], true);
}

void turn_corpse_into_skeleton(item_record& corpse)
{
    // Interim: see the header.
    ASSERT(corpse.base_type == OBJ_CORPSES && corpse.sub_type == CORPSE_BODY);
    // Only kind and colour change; the monster type in `plus` and the freshness in `special` stay.
    // A record that is already a skeleton fails the assertion.
    corpse.sub_type = CORPSE_SKELETON;
    corpse.colour = LIGHTGREY;
}

// Unless a skeleton is left, the caller must not go on using the record as a corpse. The address
// tells a level item from one kept elsewhere: a reference to mitm[12] gives index 12 for
// destroy_item, while a record outside the array has no index and is ended by its quantity, which
// makes is_valid_item false.
static void use_up_corpse(item_record& corpse, bool leave_skeleton, const char* call)
{
    note_interim_call(call);
    if (leave_skeleton)
        turn_corpse_into_skeleton(corpse);
    else if (&corpse >= &mitm[0] && &corpse < &mitm[0] + MAX_ITEMS)
    {
        // A level corpse leaves its cell's chain; an emptied record left in
        // the chain would break every walk of that stack.
        destroy_item(static_cast<int>(&corpse - &mitm[0]));
    }
    else
        corpse.quantity = 0;
}

void butcher_corpse_to_chunks(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, false, "butcher_corpse_to_chunks");
}

void butcher_corpse_to_skeleton(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, true, "butcher_corpse_to_skeleton");
}

void bottle_corpse_blood(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, false, "bottle_corpse_blood");
}

void bottle_corpse_blood_to_skeleton(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, true, "bottle_corpse_blood_to_skeleton");
}
