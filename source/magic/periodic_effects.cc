// The slow, chance-driven changes that the world update runs on its
// 200-unit clock: decay and arrivals, Hell, disease and recovery, stat
// deterioration, magical contamination and its release, recognising a
// wielded staff, the god's upkeep, screams, rotting food, practice from
// armour and stealth, and the labyrinth's forgetting and shifting. The order
// of the steps, and of their draws, is fixed: seeded runs depend on it.
#include "magic/periodic_effects.h"

#include <algorithm>

#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_spawn.h"
#include "magic/food_rot.h"
#include "magic/labyrinth_shift.h"
#include "magic/level_catch_up.h"
#include "magic/player_effects.h"
#include "magic/shout_orders.h"
#include "magic/spells1.h"
#include "magic/stat_loss.h"
#include "player/burden.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player_rules/mutate.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_move.h"
#include "player_rules/skills.h"
#include "religion/retribution.h"
#include "world/branch.h"
#include "world/feature_glyphs.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10536 $");

static void disease_and_recovery()
{
    // Disease shuts out recovery: while it lasts, each run has one chance in thirty of costing a
    // stat point, and the return skips the restoring below.
    if (you.disease > 0)
    {
        if (one_chance_in(30))
        {
            mpr("Your disease is taking its toll.", MSGCH_WARN);
            reduce_stat(STAT_ANY, 1, false, "disease", false);
        }
        return;
    }

    bool recovers = true;
    // Lower hunger states are hungrier, so the starving case must be tested first. Blood drinkers
    // who are merely hungry recover on half of the runs, better fed ones on the same terms as
    // other species.
    if (species_lives_on_blood(you.species))
    {
        if (you.hunger_state == HUNGER_STARVING)
            recovers = false;
        else if (you.hunger_state <= HUNGER_HUNGRY)
            recovers = coinflip();
    }
    // Each degree takes away a third of the runs, so degree 3 stops recovery. A hungry blood
    // drinker with degree 1 has 1/2 * 2/3 * 1/100, or one chance in 300 per lowered stat.
    const int slow = player_mutation_degree(MUT_SLOW_HEALING);
    if (recovers && slow > 0 && x_in_y_chance(slow, 3))
        recovers = false;
    if (!recovers)
        return;

    // Both arrays are indexed by the stat constants, so their order must match STAT_STR to
    // STAT_DEX.
    const int8_t* stats[] = {&you.stat_str, &you.stat_int, &you.stat_dex};
    const int8_t* maxima[] = {&you.stat_str_max, &you.stat_int_max, &you.stat_dex_max};
    for (int stat = STAT_STR; stat <= STAT_DEX; ++stat)
        if (*stats[stat] < *maxima[stat] && one_chance_in(100))
            restore_stats_effect(stat, 0, false, MSGCH_RECOVERY);
}

static void contamination_from_magic()
{
    // The net change for this run, gathered from all sources before it is applied once.
    // Invisibility and haste each add a point on 60% of runs, but haste that comes with berserking
    // adds none.
    int added = 0;
    const bool invisible = you.duration[DUR_INVIS] > 0;
    const bool hasted = you.duration[DUR_HASTE] > 0;
    if (invisible && x_in_y_chance(6, 10))
        ++added;
    if (hasted && you.duration[DUR_BERSERKER] == 0 && x_in_y_chance(6, 10))
        ++added;
    bool penalise = false;
    const int mutagenic = equipment_property_total(RAP_MUTAGENIC, true);
    if (mutagenic > 0)
    {
        // One level of the property gives n = 540 and a draw of 270 to 809, so a 27% to 81% chance
        // of one point. penalise is set even when the rounding adds nothing.
        const int n = 40 * mutagenic + 500;
        added += divide_random_round(random2(n) + n / 2, 1000);
        penalise = true;
    }
    // Contamination fades on half of the runs, and only with neither effect active. Berserk haste
    // still blocks the fading, although it added nothing above.
    if (!invisible && !hasted && coinflip())
        --added;
    magic_contamination(added, penalise, false);
}

// Centres an explosion on the player that grows with the contamination level. At level 40 a living
// character faces three dice of 20, an undead one three of 40; the size is 40 / 15 = 2, held
// between 1 and 9.
static void magical_storm(int level)
{
    beam storm;
    storm.name = "magical storm";
    storm.cause_text = "a magical explosion";
    storm.flavour = BEAM_RANDOM;
    storm.glyph = static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_BURST));
    storm.target = you.pos();
    storm.firer_index = NON_MONSTER;
    storm.damage = dice_def(3, you.is_undead != US_LIVING ? level : level / 2);
    storm.effect_power = 5 * level;
    storm.ex_size = std::max(1, std::min(9, level / 15));
    storm.is_explosion = true;
    storm.explode(true, false);
}

static void release_wild_energies()
{
    if (!coinflip())
        return;
    // Read once, so the chances, the storm and the final reduction all work from the level at the
    // start of the release.
    const int level = you.contamination;
    // Zin's sanctuary holds the energies in, when its draw succeeds.
    if (cell_in_sanctuary(you.pos()) && level > 5 && x_in_y_chance(level + 1, 25))
    {
        mpr("Your body momentarily shudders from a surge of wild energies until Zin's power calms "
            "it.",
            MSGCH_GOD);
        return;
    }
    if (level <= 5 || !x_in_y_chance(level + 1, 25))
        return;

    mpr("Your body shudders with the violent release of wild energies!", MSGCH_WARN);
    if (level > 10 && coinflip())
        magical_storm(level);
    if (one_chance_in(5))
        mutate(MUT_RANDOM_ANY, true);
    else
        give_random_bad_mutation(true, coinflip(), false);
    // The level is at least 6 here, so level / 4 is at least 1 and some contamination goes with
    // each release. From 40 it drops by 1 to 10, to between 30 and 39.
    you.contamination = static_cast<uint8_t>(std::max(0, level - (random2(level / 4) + 1)));
}

// The percent chance of recognising the staff: Spellcasting plus the skill
// of the staff's school.
static int staff_recognition_chance(int kind)
{
    const auto skill = [](int sk) { return static_cast<int>(you.skills[sk]); };
    int chance = skill(SK_SPELLCASTING);
    // Wizardry and energy count Spellcasting twice. Fire and cold share the better of two skills,
    // as do air and earth, and a kind not listed keeps Spellcasting alone.
    switch (kind)
    {
    case STAFF_WIZARDRY:
    case STAFF_ENERGY:
        chance += skill(SK_SPELLCASTING);
        break;
    case STAFF_FIRE:
    case STAFF_COLD:
        chance += std::max(skill(SK_FIRE_MAGIC), skill(SK_ICE_MAGIC));
        break;
    case STAFF_POISON:
        chance += skill(SK_POISON_MAGIC);
        break;
    case STAFF_DEATH:
        chance += skill(SK_NECROMANCY);
        break;
    case STAFF_CONJURATION:
        chance += skill(SK_CONJURATIONS);
        break;
    case STAFF_ENCHANTMENT:
        chance += skill(SK_ENCHANTMENTS);
        break;
    case STAFF_SUMMONING:
        chance += skill(SK_SUMMONINGS);
        break;
    case STAFF_AIR:
    case STAFF_EARTH:
        chance += std::max(skill(SK_AIR_MAGIC), skill(SK_EARTH_MAGIC));
        break;
    default:
        break;
    }
    return chance;
}

static void recognise_wielded_staff()
{
    if (you.equip[EQ_WEAPON] < 0)
        return;
    item_record& staff = you.inv[you.equip[EQ_WEAPON]];
    // The conditions run in this order so that the one in twenty is drawn only for a staff of
    // unknown type. With Spellcasting 10 and Fire Magic 15 the second draw is 25%, or one run in
    // 80 overall.
    if (staff.base_type != OBJ_STAVES
        || get_type_id_state(OBJ_STAVES, staff.sub_type) == IDSTATE_KNOWN || !one_chance_in(20))
    {
        return;
    }
    if (!x_in_y_chance(staff_recognition_chance(staff.sub_type), 100))
        return;
    // The type and the item are marked as known before the message is built, so that item_name can
    // give the staff its real name.
    set_type_id_state(OBJ_STAVES, staff.sub_type, IDSTATE_KNOWN);
    set_item_ident_flags(staff, ISFLAG_IDENT_MASK);
    mpr_literal(format_whole("You are wielding %s.", item_name(staff, DESC_NOCAP_A).c_str()),
                MSGCH_PLAIN);
    more_prompt();
    you.redraw_weapon = true;
}

static void practise_armour_and_stealth()
{
    const int armour = you.equip[EQ_BODY_ARMOUR];
    // Armour and stealth exclude each other: armour that does not fit the skill trains Armour and
    // returns. This branch reads you.inv[armour] directly, so it depends on the test being true
    // when no body armour is worn.
    if (!body_armour_fits_skill(true))
    {
        // Heavier armour teaches more slowly: a mass of 300 passes 699 times in 1000 before the
        // one in six, and a mass of 999 or more does not pass.
        if (random2(1000) > item_mass(you.inv[armour]) && one_chance_in(6))
            practise_skill(SK_ARMOUR, 1);
        return;
    }
    if (you.burden_state != BURDEN_UNENCUMBERED || you.duration[DUR_BERSERKER] > 0
        || you.wield_effect == WIELD_EFFECT_LANTERN)
    {
        return;
    }
    // Armour of mass 100 or less does not hinder, and a mass of 200 halves the chance. The second
    // draw gives 2 to 4, so Stealth 4 passes one time in three and from 5 on this practice stops.
    if ((armour < 0 || random2(item_mass(you.inv[armour])) <= 99)
        && random2(3) + 2 >= you.skills[SK_STEALTH] && one_chance_in(18))
    {
        practise_skill(SK_STEALTH, 1);
    }
}

void periodic_player_effects(int time_delta)
{
    decay_level_items(time_delta);
    spawn_random_monsters();
    // The arena has no player to affect, so only decay and arrivals run there.
    if (yorel_state.arena)
        return;

    if (player_in_hell_branch() && coinflip())
        hell_effects();

    disease_and_recovery();

    const int deterioration = player_mutation_degree(MUT_DETERIORATION);
    // Degree 1 gives 4 in 200, or 2%, and degree 3 gives 14 in 200, or 7%.
    if (deterioration > 0 && x_in_y_chance(5 * deterioration - 1, 200))
        reduce_stat(STAT_ANY, 1, false, "deterioration mutation", false);

    contamination_from_magic();
    release_wild_energies();
    recognise_wielded_staff();
    periodic_god_update();

    // Degree 1 screams on 6% of runs and degree 3 on 12%.
    const int scream = player_mutation_degree(MUT_SCREAM);
    if (scream > 0 && x_in_y_chance(3 * scream + 3, 100))
        shout_orders(true);

    rot_inventory_food(time_delta);
    practise_armour_and_stealth();

    if (you.level_type == LEVEL_LABYRINTH)
    {
        // The map fades on each run in a labyrinth, more mildly for a minotaur, while the walls
        // shift on only one run in ten.
        forget_level_map(you.species == SP_MINOTAUR ? 25 : 45, false);
        if (one_chance_in(10))
            shift_labyrinth(false);
    }
}
