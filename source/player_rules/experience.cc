/*
 * Turns earned experience into the experience total, the pool that skills draw on, and new levels.
 * player_gain_experience adds to the total and the pool and then calls experience_level_change,
 * which raises the level one step at a time for as long as the total exceeds the next threshold. A
 * level reached for the first time brings hit points, a magic point, perhaps a chosen stat, and
 * the effects of the species; a level lost and regained brings a small fixed gain. All of it works
 * on the shared player record, where the highest level so far tells the two cases apart. Within a
 * step, the level is set before the species effects, and the maximums change before current hit
 * points are scaled to them.
 */
#include "player_rules/experience.h"

#include <algorithm>
#include <climits>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "player/hint_events.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player_rules/demonic_powers.h"
#include "player_rules/mutate.h"
#include "player_rules/player_losses.h"
#include "player_rules/skills.h"
#include "chronicle/notes.h"
#include "religion/xom.h"
#include "world/level_look.h"

REVISION("$Rev: 10470 $");

// How much more experience a species needs than a Human, in tenths.
static unsigned species_experience_modifier(int species)
{
    // Takes in the draconian colours together, which is why the switch has no case for them.
    if (species_is_draconian(species))
        return 14;
    switch (species)
    {
    case SP_HUMAN:
    case SP_HALFLING:
    case SP_HILL_ORC:
    case SP_KOBOLD:
        return 10;
    case SP_OGRE:
        return 11;
    case SP_SLUDGE_ELF:
    case SP_NAGA:
    case SP_GHOUL:
    case SP_MERFOLK:
        return 12;
    case SP_MOUNTAIN_DWARF:
    case SP_DEEP_DWARF:
    case SP_SPRIGGAN:
    case SP_KENKU:
        return 13;
    case SP_DEEP_ELF:
    case SP_CENTAUR:
    case SP_MINOTAUR:
    case SP_DEMONSPAWN:
        return 14;
    case SP_HIGH_ELF:
    case SP_MUMMY:
    case SP_TROLL:
    case SP_VAMPIRE:
        return 15;
    case SP_DEMIGOD:
        return 16;
    default:
        // A species with no case gets 0, which makes experience_for_level return 0 for every n, so
        // a new species needs its own case.
        return 0;
    }
}

// The result is the highest total that still falls short of level n - 1, which is m here. For a
// Human and n = 3, m is 2, base is 10 and the result 9, so the tenth point brings level 2. That is
// why the level loop asks for the current level plus 2 and compares with a strict greater-than.
// For m = 5 base is 10 + 10 + 120 = 140, for m = 13 it is 15500 + 10500 + 3000 = 29000, and for m
// of 1 or less the result is 0.
unsigned experience_for_level(int n)
{
    const int m = n - 1;
    unsigned base = 1;
    if (m == 2)
        base = 10;
    else if (m == 3)
        base = 30;
    else if (m == 4)
        base = 70;
    else if (m >= 5 && m <= 12)
        base = 10 + 10 * (m - 4) + 60 * (1u << (m - 4));
    else if (m >= 13)
        base = 15500 + 10500 * (m - 12) + 3000 * (m - 12) * (m - 12);
    // Multiplies before dividing to keep the tenths: a Naga's level 2 gives 9 * 12 / 10 = 10,
    // where dividing first would give 0.
    return (base - 1) * species_experience_modifier(you.species) / 10;
}

void player_gain_experience(unsigned amount, unsigned* gained, unsigned* pool_gained)
{
    // Both results are optional, and are cleared before the arena check so that a caller reads 0
    // after that early return.
    if (gained)
        *gained = 0;
    if (pool_gained)
        *pool_gained = 0;
    if (yorel_state.arena)
        return;

    // The robe's wearer keeps about a quarter. The amount is first capped at INT_MAX because the
    // division takes an int, and a larger unsigned value would turn negative in the cast.
    if (player_equip_ego_count(EQ_BODY_ARMOUR, SPARM_ARCHMAGI) > 0)
        amount = divide_random_round(static_cast<int>(std::min<unsigned>(amount, INT_MAX)), 4);

    // Both old values are kept because the gains reported at the end are differences, not the
    // amount passed in.
    const unsigned old_experience = you.experience;
    const int old_pool = you.exp_pool;
    // The sum is made in 64 bits, so it cannot wrap around before the cap is applied.
    you.experience = static_cast<uint32_t>(std::min<unsigned long long>(
        static_cast<unsigned long long>(you.experience) + amount, MAX_EXPERIENCE));

    if (you.duration[DUR_SAGE] > 0)
    {
        // The sage's share goes to its skill alone, from a pool of its own.
        const int saved_pool = you.exp_pool;
        // The pool is swapped for the sage's share while the skill is practised. With an amount of
        // 100 and a bonus of 50 percent the share is 50 + 50 = 100.
        you.exp_pool = static_cast<int>(std::min<unsigned long long>(
            amount / 2 + static_cast<unsigned long long>(amount) * you.sage_bonus_percent / 100,
            INT_MAX));
        practise_skill(you.sage_skill, 20);
        // Puts the ordinary pool back; whatever practice left of the sage's share is dropped.
        you.exp_pool = saved_pool;
        // The other half goes to the ordinary pool. The experience total has already had the full
        // amount, so a sage does not slow down levelling.
        amount /= 2;
    }

    you.exp_pool = static_cast<int>(
        std::min<long long>(static_cast<long long>(you.exp_pool) + amount, MAX_EXP_POOL));

    // Called after both the total and the pool are up to date; false lets a new level ask for a
    // stat.
    experience_level_change(false);

    // Near the cap this is less than the amount earned, and at the cap it is 0.
    if (gained)
        *gained = you.experience - old_experience;
    // A pool that ended up lower than it began is reported as 0, since a negative difference would
    // become a huge unsigned number.
    if (pool_gained)
        *pool_gained = static_cast<unsigned>(std::max(0, you.exp_pool - old_pool));
}

// The first stat on a coin flip, else the second.
static int either_stat(int first, int second) { return coinflip() ? first : second; }

// Stat points from the player's choice and from the species both pass through here; stat may also
// be STAT_ANY.
static void level_gain_stat(int stat) { player_modify_stat(stat, 1, false, "level gain", true); }

static void scales_feel_tougher()
{
    // Gives the message and asks for a redraw; no armour value is changed here.
    mpr("Your scales feel tougher.", MSGCH_INTRINSIC_GAIN);
    you.redraw_armour_class = true;
}

// A draconian's colour shows at level 7.
static void draconian_colour_shows()
{
    level_look->player_look_changed();
    switch (you.species)
    {
    case SP_RED_DRACONIAN:
        mpr("Your scales start taking on a fiery red colour.", MSGCH_INTRINSIC_GAIN);
        break;
    case SP_WHITE_DRACONIAN:
        mpr("Your scales start taking on an icy white colour.", MSGCH_INTRINSIC_GAIN);
        break;
    case SP_GREEN_DRACONIAN:
        mpr("Your scales start taking on a green colour.", MSGCH_INTRINSIC_GAIN);
        // Green gains its resistance along with its colour. Red, white and black get theirs later,
        // in species_level_effects: at levels 14, 14 and 18.
        grant_innate_mutation(MUT_POISON_RESISTANCE, 1);
        break;
    case SP_YELLOW_DRACONIAN:
        mpr("Your scales start taking on a golden yellow colour.", MSGCH_INTRINSIC_GAIN);
        break;
    case SP_GREY_DRACONIAN:
        mpr("Your scales start turning grey.", MSGCH_INTRINSIC_GAIN);
        break;
    case SP_BLACK_DRACONIAN:
        mpr("Your scales start turning black.", MSGCH_INTRINSIC_GAIN);
        break;
    case SP_PURPLE_DRACONIAN:
        mpr("Your scales start taking on a rich purple colour.", MSGCH_INTRINSIC_GAIN);
        break;
    case SP_MOTTLED_DRACONIAN:
        mpr("Your scales start taking on a weird mottled pattern.", MSGCH_INTRINSIC_GAIN);
        break;
    case SP_PALE_DRACONIAN:
        mpr("Your scales start fading to a pale grey colour.", MSGCH_INTRINSIC_GAIN);
        break;
    default:
        mpr("");
        break;
    }
    more_prompt();
    redraw_screen();
}

// A demonspawn's powers come within level windows: each of the first five
// at the latest at the window's last level, possibly earlier on a one in
// three chance at each level of the window, the sixth at level 27. A window
// passed without a power is not made up later.
static void demonic_power_schedule(int level)
{
    // Each row holds the first and last level of one power's window. The windows do not overlap,
    // so a level can bring one power at most. Levels 25 and 26 lie in no window.
    static const int windows[][2] = {{1, 4}, {5, 9}, {10, 14}, {15, 19}, {20, 24}, {27, 27}};
    for (int power = 0; power < 6; ++power)
    {
        // Power number n is open just while exactly n powers have been counted. With a count of 0,
        // levels 2 and 3 each have a one in three chance and level 4 is certain; once the count is
        // 1, nothing happens until level 5.
        if (you.attribute[ATTR_DEMONIC_POWER_COUNT] != power || level < windows[power][0])
            continue;
        if (level == windows[power][1] || (level < windows[power][1] && one_chance_in(3)))
            grant_demonic_power();
    }
}

// What a new level L brings by species: the HP and MP adjustments (added to
// hp_adj and mp_adj), the messages, innate mutations and stat points.
static void species_level_effects(int L, int& hp_adj, int& mp_adj)
{
    const bool even = L % 2 == 0;
    // The switch notes a stat here and the point is given once, after it. -1 means none, so
    // STAT_ANY has to be 0 or more to pass the test at the end.
    int stat = -1; // the stat point gained, if any
    switch (you.species)
    {
    case SP_HUMAN:
        if (L % 5 == 0)
            stat = STAT_ANY;
        break;
    case SP_HIGH_ELF:
        if (L % 3 != 0)
            --hp_adj;
        if (even)
            ++mp_adj;
        if (L % 3 == 0)
            stat = either_stat(STAT_INT, STAT_DEX);
        break;
    case SP_DEEP_ELF:
        // The two losses add up: level 15 costs 2 hit points, level 16 costs 1, level 17 none and
        // level 18 costs 1.
        if (L < 17)
            --hp_adj;
        if (L % 3 == 0)
            --hp_adj;
        ++mp_adj;
        if (L % 4 == 0)
            stat = STAT_INT;
        break;
    case SP_SLUDGE_ELF:
        if (L % 3 != 0)
            --hp_adj;
        else
            ++mp_adj;
        if (L % 4 == 0)
            stat = either_stat(STAT_INT, STAT_DEX);
        break;
    case SP_MOUNTAIN_DWARF:
        if (even)
            ++hp_adj;
        if (L % 3 == 0)
            --mp_adj;
        if (L % 4 == 0)
            stat = STAT_STR;
        break;
    case SP_HALFLING:
        // Up to level 16 an even level costs 2 and an odd one 1; from 17 on just the even levels
        // cost 1.
        if (L < 17)
            --hp_adj;
        if (even)
            --hp_adj;
        if (L % 5 == 0)
            stat = STAT_DEX;
        break;
    case SP_HILL_ORC:
    case SP_GHOUL:
        if (even)
            ++hp_adj;
        if (L % 3 == 0)
            --mp_adj;
        if (L % 5 == 0)
            stat = STAT_STR;
        break;
    case SP_KOBOLD:
        if (L < 17)
            --hp_adj;
        if (even)
            --hp_adj;
        if (L % 5 == 0)
            stat = either_stat(STAT_STR, STAT_DEX);
        break;
    case SP_MUMMY:
        if (L == 13 || L == 26)
            mpr("You feel more in touch with the powers of death.", MSGCH_INTRINSIC_GAIN);
        if (L == 13)
            mpr("You can now infuse your body with magic to restore decomposition.",
                MSGCH_INTRINSIC_GAIN);
        break;
    case SP_NAGA:
        ++hp_adj;
        if (L % 3 == 0)
        {
            mpr("Your skin feels tougher.", MSGCH_INTRINSIC_GAIN);
            you.redraw_armour_class = true;
        }
        if (L % 4 == 0)
            stat = STAT_ANY;
        break;
    case SP_OGRE:
        ++hp_adj;
        if (L % 3 == 0)
            stat = STAT_STR;
        break;
    case SP_TROLL:
        // Level 6 brings 2 extra hit points and a point of strength; level 8 brings the 2 hit
        // points but takes a magic point.
        ++hp_adj;
        if (even)
            ++hp_adj;
        if (L % 3 != 0)
            --mp_adj;
        else
            stat = STAT_STR;
        break;
    case SP_GREY_DRACONIAN:
        if (L == 7)
            draconian_colour_shows();
        // Grey runs on its own timetable: tougher scales at even levels after 7, and stats at 4, 7
        // and then every third level. Level 9 gives 2 extra hit points and a stat but no scales,
        // level 10 just the scales.
        if (L > 7 && even)
            scales_feel_tougher();
        if (L % 3 == 0)
            ++hp_adj;
        if (L % 3 == 0 && L > 7)
            ++hp_adj;
        if (L == 4 || L == 7 || (L > 7 && L % 3 == 0))
            stat = STAT_ANY;
        break;
    case SP_RED_DRACONIAN:
    case SP_WHITE_DRACONIAN:
    case SP_GREEN_DRACONIAN:
    case SP_YELLOW_DRACONIAN:
    case SP_BLACK_DRACONIAN:
    case SP_PURPLE_DRACONIAN:
    case SP_MOTTLED_DRACONIAN:
    case SP_PALE_DRACONIAN:
    case SP_DRACONIAN:
        if (L == 7)
            draconian_colour_shows();
        if (L == 14 && you.species == SP_RED_DRACONIAN)
            grant_innate_mutation(MUT_HEAT_RESISTANCE, 1);
        if (L == 14 && you.species == SP_WHITE_DRACONIAN)
            grant_innate_mutation(MUT_COLD_RESISTANCE, 1);
        if (L == 18 && you.species == SP_BLACK_DRACONIAN)
            grant_innate_mutation(MUT_SHOCK_RESISTANCE, 1);
        if (L % 3 == 0)
            ++hp_adj;
        // Scales and stat come together here, at levels 8, 12, 16, 20 and 24.
        if (L > 7 && L % 4 == 0)
        {
            scales_feel_tougher();
            stat = STAT_ANY;
        }
        break;
    case SP_CENTAUR:
        if (even)
            ++hp_adj;
        if (L % 3 == 0)
            --mp_adj;
        if (L % 4 == 0)
            stat = either_stat(STAT_STR, STAT_DEX);
        break;
    case SP_DEMIGOD:
        if (even)
            ++hp_adj;
        if (L % 3 != 0)
            ++mp_adj;
        if (even)
            stat = STAT_ANY;
        break;
    case SP_SPRIGGAN:
        // The three steps add up: level 15 gives -1 - 1 + 1 = -1, level 16 gives -2, level 17
        // gives -1 and level 18 gives 0.
        --hp_adj;
        if (L < 17)
            --hp_adj;
        if (L % 3 == 0)
            ++hp_adj;
        ++mp_adj;
        if (L % 5 == 0)
            stat = either_stat(STAT_INT, STAT_DEX);
        break;
    case SP_MINOTAUR:
        if (even)
        {
            ++hp_adj;
            --mp_adj;
        }
        if (L % 4 == 0)
            stat = either_stat(STAT_STR, STAT_DEX);
        break;
    case SP_DEMONSPAWN:
        if (L % 4 == 0)
            stat = STAT_ANY;
        break;
    case SP_KENKU:
        if (L < 17)
            --hp_adj;
        if (L % 3 == 0)
            --hp_adj;
        if (L == 5)
            mpr("You have gained the ability to fly.", MSGCH_INTRINSIC_GAIN);
        else if (L == 15)
            mpr("You can now fly continuously.", MSGCH_INTRINSIC_GAIN);
        if (L % 4 == 0)
            stat = STAT_ANY;
        break;
    case SP_MERFOLK:
        // The loss at every third level cancels the gain, so those levels add nothing beyond the
        // common roll.
        ++hp_adj;
        if (L % 3 == 0)
            --hp_adj;
        if (L % 5 == 0)
            stat = STAT_ANY;
        break;
    case SP_VAMPIRE:
        if (L == 3)
            mpr(you.hunger_state < HUNGER_FULL
                    ? "You can now transform into a vampire bat."
                    : "If you weren't so full you could now transform into a vampire bat.",
                MSGCH_INTRINSIC_GAIN);
        else if (L == 6)
            mpr("You can now bottle potions of blood from chopped up corpses.",
                MSGCH_INTRINSIC_GAIN);
        else if (L == 10)
            mpr("Cursed equipment will now meld into your body when transforming into a "
                "vampire bat.",
                MSGCH_INTRINSIC_GAIN);
        break;
    case SP_DEEP_DWARF:
        ++hp_adj;
        if (L == 14)
        {
            mpr("You feel somewhat more resistant.", MSGCH_INTRINSIC_GAIN);
            grant_innate_mutation(MUT_NEGATIVE_ENERGY_RESISTANCE, 1);
        }
        if (L % 4 == 0)
            stat = either_stat(STAT_STR, STAT_INT);
        break;
    default:
        break;
    }

    if (stat >= 0)
        level_gain_stat(stat);
    // Runs after the level has been stored in the player record: the power is chosen by level, and
    // grant_demonic_power takes no argument to tell it which.
    if (you.species == SP_DEMONSPAWN)
        demonic_power_schedule(L);
}

// The stat prompt of every third level; keys other than the three letters
// are ignored.
static void choose_stat_increase()
{
    mpr("Your experience leads to an increase in your attributes!", MSGCH_INTRINSIC_GAIN);
    tutorial_hint(TEV_STAT_CHOICE);
    more_prompt();
    mesclr(true);
    mpr("Increase (S)trength, (I)ntelligence, or (D)exterity? ", MSGCH_PROMPT);
    // There is no way to cancel: the loop runs until one of the six accepted keys is read, so the
    // point cannot be lost to a stray key.
    while (true)
    {
        switch (getch_default())
        {
        case 'S':
        case 's':
            level_gain_stat(STAT_STR);
            return;
        case 'I':
        case 'i':
            level_gain_stat(STAT_INT);
            return;
        case 'D':
        case 'd':
            level_gain_stat(STAT_DEX);
            return;
        default:
            break;
        }
    }
}

// The panel shows the level the message announces while "--more--" waits
// (the turn's own redraw comes only after the level gain is done).
static void show_level_reached(int level)
{
    // Sets the level ahead of the gains so that the title and panel agree with the message. The
    // caller sets it again, because a quiet level gain skips this function.
    you.experience_level = level;
    you.redraw_experience = true;
    redraw_title_line(you.your_name, title_of_player());
    redraw_status_panel();
}

// Gives 4 to 7 hit points up to level 12, 3 to 5 from 13 to 21, and 2 or 3 from 22 on, before the
// species adjustment.
static int level_hp_gain(int level)
{
    if (level <= 12)
        return random2(4) + 4;
    if (level <= 21)
        return random2(3) + 3;
    return coinflip() ? 2 : 3;
}

void experience_level_change(bool skip_attribute_choice)
{
    // Looks at the repeated command as well as the previous one, so a repeated wizard command also
    // counts.
    const bool wizard = yorel_state.prev_cmd == CMD_WIZARD || yorel_state.repeat_cmd == CMD_WIZARD;
    you.redraw_experience = true;

    // Tested again after each level, so one large gain can bring several levels, each with its own
    // messages and effects. A Human at level 1 moves up once the total exceeds
    // experience_for_level(3) = 9.
    while (you.experience_level < MAX_EXPERIENCE_LEVEL
           && you.experience > experience_for_level(you.experience_level + 2))
    {
        const int L = you.experience_level + 1;

        bool quiet = false;
        if (!skip_attribute_choice && !wizard)
        {
            // Ends a running command and throws away a macro's waiting keys, so that they do not
            // answer the stat prompt or the pause below.
            yorel_state.stop_cmd_any("");
            if (is_processing_macro())
                flush_input_buffer(FLUSH_ABORT_MACRO);
        }
        else
            quiet = yorel_state.is_replaying_keys() || yorel_state.is_repeating_cmd()
                    || is_processing_macro();

        // Taken before the level's gains, because the share of hit points worked out further down
        // needs both old values.
        const int old_hp = you.hp;
        const int old_hp_max = you.hp_max;
        int hp_adj = 0;
        int mp_adj = 0;

        // On this path hp_adj and mp_adj stay 0, so the shared code below changes no maximum for
        // the species.
        if (L <= you.max_experience_level)
        {
            // A level lost and regained brings a fixed gain and nothing else.
            mprf_channel(MSGCH_INTRINSIC_GAIN, "Welcome back to level %d!", L);
            if (!quiet)
            {
                show_level_reached(L);
                more_prompt();
            }
            // Needed even though show_level_reached may have done it: without this line a quiet
            // gain would leave the level as it was, and the loop would repeat it.
            you.experience_level = L;
            player_inc_hp(4, true);
            player_inc_mp(1, true);
        }
        else
        {
            if (L == MAX_EXPERIENCE_LEVEL)
                mpr("You have reached level 27, the final one!", MSGCH_INTRINSIC_GAIN);
            else
                mprf_channel(MSGCH_INTRINSIC_GAIN, "You have reached level %d!", L);
            if (!quiet)
            {
                show_level_reached(L);
                more_prompt();
            }

            // Asked at levels 3, 6, 9 and so on, on first reaching them. A wizard command is still
            // asked unless it passes true.
            if (L % 3 == 0 && !skip_attribute_choice)
                choose_stat_increase();

            const int hp_gain = level_hp_gain(L);
            // Must come before species_level_effects, where the choice of a demonic power depends
            // on the current level.
            you.experience_level = L;
            player_inc_hp(hp_gain, true);
            player_inc_mp(1, true);

            species_level_effects(L, hp_adj, mp_adj);
        }

        // The lasting changes take negative adjustments too (a frail
        // species gains fewer hit points a level).
        if (hp_adj >= 0)
            player_inc_max_hp(hp_adj);
        else
            player_dec_max_hp(-hp_adj);
        if (mp_adj >= 0)
            player_inc_max_mp(mp_adj);
        else
            player_dec_max_mp(-mp_adj);

        // The cap stands just when the old maximum was 0 or less; otherwise the share below
        // replaces it. With 20 of 40 hit points and a new maximum of 46, the player ends with 20 *
        // 46 / 40 = 23, rounded down. The product is made in 64 bits so that it cannot overflow.
        you.hp = std::min(you.hp, you.hp_max);
        // Current hit points keep their share of the maximum; a maximum of
        // 0 or less gives no share to keep.
        if (old_hp_max > 0)
            you.hp = static_cast<int>(static_cast<long long>(old_hp) * you.hp_max / old_hp_max);
        // A species may lose magic points at a level, so the current value is held at 0 or more.
        you.mp = std::max(you.mp, 0);

        // The maximum as it stands without a form: rot counts against it.
        const int max_hp = player_max_hp_value(false, false);
        const int max_mp = player_max_mp_value(false);
        // Current values are limited to the maximums in the note, so it cannot read like 50/46.
        record_journal_note(
            make_journal_note(NOTE_XP_LEVEL, L, 0,
                              make_stringf("HP: %d/%d MP: %d/%d", std::min(you.hp, max_hp), max_hp,
                                           std::min(you.mp, max_mp), max_mp),
                              ""));

        recompute_max_hp();
        recompute_max_mp();
        // Marks the level as reached, so that losing and regaining it takes the fixed branch.
        // Taking the larger value keeps the mark in place on the way back up: regaining level 5
        // after having been 10 leaves it at 10.
        you.max_experience_level = static_cast<int8_t>(std::max<int>(you.max_experience_level, L));

        raise_xom_interest(16, 0, false);
        tutorial_hint(TEV_LEVEL_GAINED);
    }

    // Stands outside the loop so that the title is brought up to date after quiet levels too.
    redraw_title_line(you.your_name, title_of_player());

    // Looks at the level itself, not at whether this call raised it: from level 7 on, a tutorial
    // with events left is brought to its end.
    if (options.tutorial.events_left != 0 && you.experience_level > 6)
        tutorial_completed();
}
