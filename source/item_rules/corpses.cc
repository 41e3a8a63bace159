// What corpses become: skeletons, chunks of flesh, potions of blood and
// hides; and blood on the floor when a creature bleeds.
#include "item_rules/corpses.h"

#include <algorithm>

#include "actions/bloodstains.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/blood_potions.h"
#include "items/item_colour.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/species_job.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// The item slots kept free when a corpse gives extra items.
static constexpr int CORPSE_ITEM_RESERVE = 50;
// The set of monster_type_in_kind_set whose corpses leave a hide.
static constexpr int HIDE_KIND_SET = 0;

bool can_bottle_blood_from_corpse(int monster_type)
{
    if (!species_lives_on_blood(you.species) || you.experience_level <= 5
        || !mons_type_has_blood(monster_type))
    {
        return false;
    }
    const int kind = mons_type_corpse_kind(monster_type);
    return kind == CHUNK_CLEAN || kind == CHUNK_CONTAMINATED;
}

int num_blood_potions_from_corpse(int monster_type, int corpse_effect)
{
    const int weight_steps = mons_type_weight(monster_type) / 150 / 3;
    int potions = diminishing_value(weight_steps, 2, 2, 6, 6);
    const int kind = corpse_effect == -1 ? mons_type_corpse_kind(monster_type) : corpse_effect;
    if (kind == CHUNK_CONTAMINATED)
        potions /= 2;
    return std::max(potions, 1);
}

void turn_corpse_into_skeleton(item_record& corpse)
{
    ASSERT(corpse.base_type == OBJ_CORPSES && corpse.sub_type == CORPSE_BODY);
    if (!mons_type_leaves_skeleton(corpse.plus))
        return;
    // Every kind of draconian or rat leaves the plain kind's skeleton.
    const int genus = mons_genus(corpse.plus);
    if (genus == MONS_DRACONIAN)
        corpse.plus = MONS_DRACONIAN;
    else if (genus == MONS_RAT)
        corpse.plus = MONS_RAT;
    corpse.sub_type = CORPSE_SKELETON;
    corpse.special = 200;
    corpse.colour = LIGHTGREY;
}

static int hide_armour_type(int monster_type)
{
    switch (monster_type)
    {
    case MONS_DRAGON:
        return ARM_DRAGON_HIDE;
    case MONS_TROLL:
        return ARM_TROLL_HIDE;
    case MONS_ICE_DRAGON:
        return ARM_ICE_DRAGON_HIDE;
    case MONS_STEAM_DRAGON:
        return ARM_STEAM_DRAGON_HIDE;
    case MONS_MOTTLED_DRAGON:
        return ARM_MOTTLED_DRAGON_HIDE;
    case MONS_STORM_DRAGON:
        return ARM_STORM_DRAGON_HIDE;
    case MONS_GOLDEN_DRAGON:
        return ARM_GOLD_DRAGON_HIDE;
    case MONS_SWAMP_DRAGON:
        return ARM_SWAMP_DRAGON_HIDE;
    default: // the yak, the sheep and anything else
        return ARM_ANIMAL_SKIN;
    }
}

void create_hide_from_corpse(const item_record& corpse)
{
    int index = get_item_slot(CORPSE_ITEM_RESERVE);
    if (index == NON_ITEM)
        return;
    item_record& hide = mitm[index];
    hide.clear();
    hide.base_type = OBJ_ARMOUR;
    hide.sub_type = hide_armour_type(corpse.plus);
    hide.quantity = 1;
    hide.plus = 0;
    hide.plus2 = 0;
    hide.special = 0;
    hide.flags = 0;
    hide.colour = monster_colour(corpse.plus);

    // A unique's hide keeps its name.
    const int original = corpse.orig_monnum - 1;
    if (!invalid_monster_class(original) && mons_type_unique(original))
        hide.inscription = monster_type_name(original, DESC_PLAIN);

    copy_item_to_cell(index, you.pos());
}

// Two times in three a hide-leaving corpse leaves its hide.
static void maybe_leave_hide(const item_record& corpse)
{
    if (monster_type_in_kind_set(corpse.plus, HIDE_KIND_SET) && !one_chance_in(3))
        create_hide_from_corpse(corpse);
}

void turn_corpse_into_blood_potions(item_record& item)
{
    ASSERT(item.base_type == OBJ_CORPSES);
    ASSERT(!food_is_rotten(item));
    const item_record corpse = item;
    const int monster_type = corpse.plus;
    ASSERT(can_bottle_blood_from_corpse(monster_type));

    item.base_type = OBJ_POTIONS;
    item.sub_type = POT_BLOOD;
    item_colour(item);
    item.flags &= ~(ISFLAG_DROPPED | ISFLAG_THROWN);
    item.quantity = num_blood_potions_from_corpse(monster_type, -1);
    // A fresher corpse gives blood that keeps longer; the timers start from
    // the rot counter still held in special.
    init_blood_potion_timers(item, corpse.special * 20 - 1500);

    maybe_leave_hide(corpse);
}

void turn_corpse_into_chunks(item_record& item)
{
    ASSERT(item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY);
    const int monster_type = item.plus;
    const int max_chunks = mons_type_weight(monster_type) / 150;

    if (!food_is_rotten(item))
        splash_blood_at(you.pos(), monster_type, max_chunks, true, true);

    item.base_type = OBJ_FOOD;
    item.sub_type = FOOD_CHUNK;
    item.quantity = diminishing_value(1 + random2(max_chunks), 4, 4, 12, 12);
    if (!species_lives_on_blood(you.species))
        item.flags &= ~(ISFLAG_DROPPED | ISFLAG_THROWN);

    maybe_leave_hide(item);
}

// The corpse becomes a skeleton where it lies and its copy becomes what the
// conversion makes of it, beside the player; without a free item slot the
// copy is not made.
static void skeleton_and(item_record& corpse, void (*convert)(item_record&))
{
    item_record copy = corpse;
    if (mons_type_leaves_skeleton(corpse.plus))
        turn_corpse_into_skeleton(corpse);
    if (get_item_slot(CORPSE_ITEM_RESERVE) == NON_ITEM)
        return;
    convert(copy);
    move_item_to_cell(copy, you.pos(), copy.quantity);
}

void turn_corpse_into_skeleton_and_blood_potions(item_record& item)
{
    skeleton_and(item, turn_corpse_into_blood_potions);
}

void turn_corpse_into_skeleton_and_chunks(item_record& item)
{
    skeleton_and(item, turn_corpse_into_chunks);
}

void splash_blood_at(const coord_def& where, int monster_type, int amount, bool spatter,
                     bool smell_alert)
{
    ASSERT(in_bounds(where));
    if (monster_type == -1)
    {
        if (!you.can_bleed())
            return;
    }
    else
    {
        monsters bleeder;
        bleeder.type = monster_type;
        if (!bleeder.can_bleed())
            return;
    }
    bloodify_cell(where, amount, spatter, smell_alert);
}
