/*
 * Builds a new character in two stages around the handing out of the kit. The first sets stats,
 * undead state, gold and mutations from the species and job. The second adapts the items in the
 * pack, settles skills, health and magic, rolls where the branches start and saves the choices for
 * the next new game. Both stages work on the global player record, and the second relies on the
 * stats and the kit being there already.
 */
#include "game/newgame.h"

#include <cstdio>

#include "config/options.h"
#include "files/savefile.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/character_setup.h"
#include "game/newgame_prefs.h"
#include "game/starting_kit.h"
#include "item_rules/autopickup.h"
#include "item_rules/item_knowledge.h"
#include "items/identify.h"
#include "items/item_colour.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "levelgen/level_connectivity.h"
#include "magic/spl-book.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player_rules/skills.h"
#include "world/branch.h"

REVISION("$Rev: 10340 $");

new_game_choice_record new_game_choices;

// ---------------------------------------------------------------------------
// Before the kit.

void begin_new_character()
{
    set_species_base_stats(you.species);
    you.is_undead = static_cast<undead_kind>(undead_state_of_species(you.species));
    you.base_view_radius = you.view_radius = 8;
    set_job_stats(you.job);
    roll_starting_gold(you.job);

    int points = you.species == SP_DEMIGOD || you.species == SP_DEMONSPAWN ? 15 : 8;

    // No stat starts below 1; what that costs comes out of the points.
    for (int8_t* stat : {&you.stat_str, &you.stat_int, &you.stat_dex})
        if (*stat <= 0)
        {
            // Raising a stat to 1 costs as many points as it gains: a stat of -1 takes 2, so 8
            // points become 6.
            points += *stat - 1;
            *stat = 1;
        }

    // A stat above 17 takes a point only half the time; the other draw is
    // void and spends nothing.
    int8_t* const stats[] = {&you.stat_str, &you.stat_int, &you.stat_dex};
    // Only a placed point counts down, so a void draw is drawn again among all three stats. If the
    // raises above used up the points, nothing is placed.
    while (points > 0)
    {
        int8_t& stat = *stats[random2(3)];
        // A stat of 17 still rises to 18 at once; from 18 on the coin decides.
        if (stat > 17 && coinflip())
            continue;
        ++stat;
        --points;
    }

    give_species_mutations(you.species);
}

// ---------------------------------------------------------------------------
// After the kit.

// The make the species gives a kit item; 0 for none.
static uint32_t racial_make_for(const item_record& item)
{
    // An elven fighter's body armour gets no elven make; the fighter's other kit items do.
    const bool fighters_body_armour = you.job == JOB_FIGHTER && item.base_type == OBJ_ARMOUR
                                      && get_armour_slot(item) == EQ_BODY_ARMOUR;
    if (species_in_genus(GENPC_ELVEN, you.species) && !fighters_body_armour)
        return ISFLAG_ELVEN;
    if (species_in_genus(GENPC_DWARVEN, you.species))
        return ISFLAG_DWARVEN;
    if (you.species == SP_HILL_ORC)
        return ISFLAG_ORCISH;
    return 0;
}

// The colour that "classic_item_colours" gives a job's robe, cloak or hat;
// -1 when the job keeps the item's own colour.
static int classic_armour_colour(int job)
{
    switch (job)
    {
    case JOB_THIEF:
    case JOB_NECROMANCER:
    case JOB_ASSASSIN:
        return DARKGREY;
    case JOB_FIRE_ELEMENTALIST:
        return RED;
    case JOB_ICE_ELEMENTALIST:
        return BLUE;
    case JOB_AIR_ELEMENTALIST:
        return LIGHTBLUE;
    case JOB_EARTH_ELEMENTALIST:
        return BROWN;
    case JOB_VENOM_MAGE:
        return MAGENTA;
    default:
        return -1;
    }
}

static bool takes_classic_colour(const item_record& item)
{
    return item.base_type == OBJ_ARMOUR && armour_takes_dye(item.sub_type);
}

namespace
{
struct branch_depth_draw
{
    branch_type branch;
    int low, high; // -1, -1: no entrance, and no draw
};
} // namespace

// In the order of the draws, which come from the one game generator.
static const branch_depth_draw branch_depth_draws[] = {
    {BRANCH_ECUMENICAL_TEMPLE, 4, 7},
    {BRANCH_ORCISH_MINES, 6, 11},
    {BRANCH_ELVEN_HALLS, 3, 4},
    {BRANCH_LAIR, 8, 13},
    {BRANCH_HIVE, 11, 16},
    {BRANCH_SLIME_PITS, 8, 10},
    {BRANCH_SWAMP, 2, 7},
    {BRANCH_SHOALS, -1, -1},
    {BRANCH_SNAKE_PIT, 3, 8},
    {BRANCH_VAULTS, 14, 19},
    {BRANCH_CRYPT, 2, 4},
    {BRANCH_HALL_OF_BLADES, 4, 6},
    {BRANCH_TOMB, 2, 3},
};

static void roll_branch_depths()
{
    // An entry of -1 stores -1 without drawing, so it does not shift the draws of the branches
    // after it.
    for (const branch_depth_draw& draw : branch_depth_draws)
        branches[draw.branch].start_depth = draw.low == -1 ? -1 : random_range(draw.low, draw.high);
}

void finish_new_character()
{
    apply_species_hp_bonus();
    if (you.species == SP_DEEP_ELF || you.species == SP_DEMIGOD || you.species == SP_SPRIGGAN
        || you.species == SP_VAMPIRE)
    {
        player_inc_max_mp(1);
    }
    // The maxima start at the current values, so this must wait until the points and mutations of
    // the first stage are in.
    you.stat_str_max = you.stat_str;
    you.stat_int_max = you.stat_int;
    you.stat_dex_max = you.stat_dex;

    // Food goes in before the loops over the pack, so that it is identified and given its letter
    // like the rest.
    give_starting_food();

    for (item_record& item : you.inv)
        if (is_valid_item(item) && item.base_type == OBJ_BOOKS)
            mark_had_book(item);

    // Only gear without a racial make gets one, so a make that came with the kit is kept.
    for (item_record& item : you.inv)
        if (is_valid_item(item)
            && (item.base_type == OBJ_ARMOUR || item.base_type == OBJ_WEAPONS
                || item.base_type == OBJ_MISSILES)
            && get_item_race_flags(item) == 0)
        {
            if (const uint32_t make = racial_make_for(item))
                set_equip_race(item, make);
        }

    give_starting_spell(you.job);
    give_starting_item_knowledge(you.job);
    // Must run before the rods below, which read the appearances it rolls.
    init_item_descriptions();
    // A rod made before the appearances were rolled takes its kind's look
    // now, so that it looks like every other rod of its kind.
    for (item_record& item : you.inv)
        if (is_valid_item(item) && item_is_rod(item))
            item.special = you.item_appearance[5][item.sub_type];
    rescale_starting_skills();
    // Adds up the skills after the rescaling, so the total matches the final values.
    calc_total_skill_points();

    // Depends on the job alone, so it is looked up once for the whole pack.
    const int classic_colour = classic_armour_colour(you.job);
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        item_record& item = you.inv[i];
        if (!is_valid_item(item))
            continue;
        // Picking the kit up again counts nothing (runes among it).
        item.flags |= ISFLAG_COUNTED;
        set_item_id_state(item, IDSTATE_KNOWN, false);
        set_item_ident_flags(item, ISFLAG_IDENT_MASK);
        item.pos = ITEM_IN_INVENTORY;
        // For an item in the pack, the link holds its own index and the slot the letter for that
        // index, so both must follow i.
        item.link = i;
        item.slot = index_to_letter(i);
        // The item's ordinary colour is set first; done after the classic colour, it would
        // overwrite it.
        item_colour(item);
        if (options.classic_item_colours && classic_colour != -1 && takes_classic_colour(item))
            item.colour = classic_colour;
    }

    // Waits until the loop has identified the whole pack, so the inscriptions are made for known
    // items.
    set_autoinscribe_pending(true);
    autoinscribe_all_items();
    for_each_pack_item(origin_set_start_equipment);

    // The maxima are worked out before health and magic are filled from them; the other way round,
    // the character could start with outdated values.
    recompute_max_hp();
    recompute_max_mp();
    player_set_hp(you.hp_max, false);
    player_set_mp(you.mp_max, false);

    // A new game starts with no levels made, whatever a game played before in the same run left
    // here.
    existing_levels.clear();
    roll_branch_depths();
    resize_level_connectivity();

    // Copied from the record of choices, not from the finished character, and all of it before the
    // options are written below.
    options.last_species = new_game_choices.species_letter;
    options.last_job = new_game_choices.job_letter;
    options.last_random_pick = new_game_choices.random_pick;
    options.last_chaos_knight = new_game_choices.chaos_knight;
    options.last_death_knight = new_game_choices.death_knight;
    options.last_priest = new_game_choices.priest;
    options.last_weapon = new_game_choices.weapon;
    options.last_book = new_game_choices.book;
    options.last_wand = new_game_choices.wand;
    write_newgame_options();
}
