/*
 * Derives the maximum hit and magic points from level, skills and biased offsets, and applies
 * gains, losses and settings to the current values. A lasting change goes into an offset first and
 * then through a recompute function, which rebuilds the maximum and lowers the current points to
 * fit. Anything that alters an offset must therefore recompute afterwards, or the stored maximum
 * goes stale. The spending checks test whether a cost can be met without deducting it. The stats
 * are changed directly, while player_stat_modifier only reports how much of one comes from outside
 * sources.
 */
#include "player/player_stats.h"

#include <algorithm>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "player/activity_interrupts.h"
#include "player/journal.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/transform.h"

REVISION("$Rev: 10470 $");

static void take_note(int kind, int first, int second = 0)
{
    take_journal_note(kind, first, second);
}

// The multiplier of the mutations and divine vigour, in tenths.
static int vigour_tenths(int raise_mutation, int lower_mutation)
{
    // Ten means unchanged: two degrees of the raising mutation give 12, turning 100 points into
    // 120, and three of the lowering one give 7, leaving 70.
    return 10 + player_mutation_degree(raise_mutation) + you.attribute[ATTR_VIGOUR_BONUS]
           - player_mutation_degree(lower_mutation);
}

// ---------------------------------------------------------------------------
// The maxima.

int player_max_hp_value(bool with_forms, bool with_rot)
{
    // Each offset has its bias removed before use. With a gain offset of 5030, a rot offset of
    // 4996, Fighting 10 and level 12 this is 30 - 4 + 24 = 50.
    int value = (you.hp_gain_offset - HP_MP_OFFSET_BIAS) + (you.hp_rot_offset - HP_MP_OFFSET_BIAS)
                + you.skills[SK_FIGHTING] * you.experience_level / 5;

    if (with_forms)
    {
        // Berserk and form multiply together: 50 becomes 100 when berserk and 160 if also a
        // dragon.
        if (you.duration[DUR_BERSERKER])
            value *= 2;
        switch (you.attribute[ATTR_CURRENT_FORM])
        {
        case TRAN_STATUE:
            value = value * 15 / 10;
            break;
        case TRAN_ICE_BEAST:
            value = value * 12 / 10;
            break;
        case TRAN_DRAGON:
            value = value * 16 / 10;
            break;
        default:
            break;
        }
    }

    if (with_rot)
        value += player_rotted_hp();

    // No floor: a character drained far enough has a maximum below 1.
    return value * vigour_tenths(MUT_ROBUST, MUT_FRAIL) / 10;
}

void recompute_max_hp()
{
    you.hp_max = player_max_hp_value(true, false);
    // The maximum must be stored before this call, which cuts current points down to it. A higher
    // maximum does not heal.
    player_clamp_hp(you.hp_max, false);
}

int player_item_mp_bonus()
{
    return 13 * player_equip_count(EQ_HELD_STAFF, STAFF_POWER, true)
           + 9 * player_equip_count(EQ_BOTH_RINGS, RING_MAGICAL_POWER, true)
           + equipment_property_total(RAP_MAGICAL_POWER, true);
}

int player_max_mp_value(bool include_items)
{
    const int level = you.experience_level;
    // The better of the two skills counts, not their sum: at level 12, Spellcasting 8 gives 24 and
    // Invocations 10 gives 20, so 24 is used.
    int value =
        (you.mp_gain_offset - HP_MP_OFFSET_BIAS)
        + std::max(level * you.skills[SK_SPELLCASTING] / 4, level * you.skills[SK_INVOCATIONS] / 6);

    value = diminishing_value(value, 9, 18, 45, 100);
    // Drain is taken after the softening, so it is not softened itself. The limit of 50 covers
    // only the character's own magic, as equipment is added later.
    value = std::min(value + (you.mp_drain_offset - HP_MP_OFFSET_BIAS), 50);

    if (include_items)
        value += player_item_mp_bonus();

    value = value * vigour_tenths(MUT_HIGH_MP, MUT_LOW_MP) / 10;

    // What exceeds 50 after equipment and mutations counts half: 50 plus a staff of power and two
    // rings (31) makes 81, reduced to 50 + 15 = 65.
    if (value > 50)
        value = 50 + (value - 50) / 2;
    return std::max(value, 0);
}

void recompute_max_mp()
{
    you.mp_max = player_max_mp_value(true);
    you.redraw_mp = true;
    if (you.mp > you.mp_max)
        you.mp = you.mp_max;
}

// ---------------------------------------------------------------------------
// Setting, gaining and losing.

void player_clamp_hp(int value, bool raise)
{
    if (raise ? you.hp < value : you.hp > value)
        you.hp = value;
    you.redraw_hp = true;
}

void adjust_base_stats(int str, int intel, int dex)
{
    if (str)
    {
        you.stat_str += str;
        you.stat_str_max += str;
        you.redraw_str = true;
    }
    if (intel)
    {
        you.stat_int += intel;
        you.stat_int_max += intel;
        you.redraw_int = true;
    }
    if (dex)
    {
        you.stat_dex += dex;
        you.stat_dex_max += dex;
        you.redraw_dex = true;
    }
}

void player_set_hp(int amount, bool max_too)
{
    // These values must not be changed in arena mode; the functions below that alter hit or magic
    // points make the same check.
    ASSERT(!yorel_state.arena);

    you.hp = amount;
    if (max_too && you.hp != you.hp_max)
    {
        // The maximum is what the formula makes of the new offset.
        you.hp_gain_offset = amount + HP_MP_OFFSET_BIAS;
        // Skill and rot still enter the result, so the maximum need not equal the amount: 40 with
        // Fighting 10 at level 12 and no rot gives 64 before mutations.
        recompute_max_hp();
    }
    if (you.hp > you.hp_max)
        you.hp = you.hp_max;

    if (max_too)
        take_note(NOTE_MAX_HP, you.hp_max);
    you.redraw_hp = true;
}

void player_set_mp(int amount, bool max_too)
{
    ASSERT(!yorel_state.arena);

    you.mp = amount;
    if (max_too && you.mp != you.mp_max)
    {
        you.mp_gain_offset = amount + HP_MP_OFFSET_BIAS;
        recompute_max_mp();
    }
    if (you.mp > you.mp_max)
        you.mp = you.mp_max;

    take_note(NOTE_MP, you.mp, you.mp_max);
    if (max_too)
        take_note(NOTE_MAX_MP, you.mp_max);
    you.redraw_mp = true;
}

void player_inc_hp(int amount, bool max_too)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;

    // Taken before the gain and against the old maximum, so someone already full sets off no
    // interrupt: 50 of 50 raised by 5 with max_too ends at 55 of 55 silently.
    const bool was_below = you.hp < you.hp_max;
    you.hp += amount;
    if (max_too)
        player_inc_max_hp(amount);
    if (you.hp > you.hp_max)
        you.hp = you.hp_max;

    if (was_below && you.hp == you.hp_max)
        offer_activity_interrupt(AI_FULL_HP);
    you.redraw_hp = true;
}

void player_inc_mp(int amount, bool max_too)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;

    const bool was_below = you.mp < you.mp_max;
    you.mp += amount;
    if (max_too)
        player_inc_max_mp(amount);
    if (you.mp > you.mp_max)
        you.mp = you.mp_max;

    if (was_below && you.mp == you.mp_max)
        offer_activity_interrupt(AI_FULL_MP);
    // Magic gains are journaled even when the maximum stays the same; hit point gains are noted
    // only through a change of maximum.
    take_note(NOTE_MP, you.mp, you.mp_max);
    you.redraw_mp = true;
}

void player_dec_mp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;

    you.mp = std::max(you.mp - amount, 0);
    // The option is a percentage of the maximum, and 0 turns the warning off. At 20 with a maximum
    // of 50 the limit is 10, so 9 warns and 10 does not. It repeats with each loss while below.
    if (options.mp_warning > 0 && you.mp < options.mp_warning * you.mp_max / 100)
        mpr("* * * LOW MAGIC WARNING * * *", MSGCH_DANGER);

    take_note(NOTE_MP, you.mp, you.mp_max);
    you.redraw_mp = true;
}

void player_inc_max_hp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;
    // The amount enters ahead of the multipliers, so the maximum can move by more: 10 points add
    // 20 during berserk. Current points are not raised here.
    you.hp_gain_offset += amount;
    recompute_max_hp();
    take_note(NOTE_MAX_HP, you.hp_max);
    you.redraw_hp = true;
}

void player_dec_max_hp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;
    you.hp_gain_offset -= amount;
    recompute_max_hp();
    take_note(NOTE_MAX_HP, you.hp_max);
    you.redraw_hp = true;
}

void player_inc_max_mp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;
    // The gain is softened and capped along with the skill part, so it can leave the maximum where
    // it was.
    you.mp_gain_offset += amount;
    recompute_max_mp();
    take_note(NOTE_MAX_MP, you.mp_max);
    you.redraw_mp = true;
}

void player_dec_max_mp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;
    you.mp_gain_offset -= amount;
    recompute_max_mp();
    take_note(NOTE_MAX_MP, you.mp_max);
    you.redraw_mp = true;
}

void player_restore_rotted_hp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;
    // An offset equal to the bias means no rot, and restoration beyond that is lost: 4997 raised
    // by 5 stops at 5000.
    you.hp_rot_offset = std::min(you.hp_rot_offset + amount, HP_MP_OFFSET_BIAS);
    recompute_max_hp();
    you.redraw_hp = true;
}

int player_rotted_hp() { return HP_MP_OFFSET_BIAS - you.hp_rot_offset; }

void player_drain_base_mp(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;
    // Drain has its own offset, leaving the gains untouched.
    you.mp_drain_offset -= amount;
    recompute_max_mp();
    you.redraw_mp = true;
}

// ---------------------------------------------------------------------------
// Enough to spend.

static void stop_repeating()
{
    yorel_state.stop_cmd_redo("");
    yorel_state.stop_cmd_repetition("");
}

bool player_has_enough_hp(int amount, bool quiet)
{
    ASSERT(!yorel_state.arena);
    // A cost of 5 needs 6 hit points. Magic, by contrast, may be spent down to 0.
    if (you.hp >= amount + 1)
        return true;
    if (!quiet)
        mpr("You haven't enough vitality at the moment.", MSGCH_PLAIN);
    stop_repeating();
    return false;
}

bool player_has_enough_mp(int amount, bool quiet, bool include_items)
{
    ASSERT(!yorel_state.arena);
    const char* refusal = nullptr;
    // Capacity is tested first, since waiting for magic to return cannot help when the maximum is
    // too small. It is worked out anew because the stored maximum includes equipment, which
    // include_items may exclude.
    if (player_max_mp_value(include_items) < amount)
        refusal = "You haven't enough magic capacity.";
    else if (you.mp < amount)
        refusal = "You haven't enough magic at the moment.";
    else
        return true;

    if (!quiet)
        mpr(refusal, MSGCH_PLAIN);
    stop_repeating();
    return false;
}

// ---------------------------------------------------------------------------
// Stats.

const char* item_use_verb(const item_record& item, bool removed)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_STAVES:
        return removed ? "unwielding" : "wielding";
    case OBJ_ARMOUR:
    case OBJ_JEWELLERY:
        return removed ? "removing" : "wearing";
    case OBJ_WANDS:
        return "zapping";
    case OBJ_FOOD:
        return "eating";
    case OBJ_SCROLLS:
        return "reading";
    case OBJ_POTIONS:
        return "drinking";
    default:
        return "using";
    }
}

// The dexterity lost to scales at mutation levels 0..3.
static int scale_penalty(int mutation, const int (&by_level)[4])
{
    // The clamp keeps the index inside the table, and taking the array by reference makes a table
    // of any other length fail to compile.
    return by_level[std::clamp(player_mutation_degree(mutation), 0, 3)];
}

int player_stat_modifier(int stat)
{
    const int form = you.attribute[ATTR_CURRENT_FORM];
    // The bonus counts only while its duration runs; a value left in the attribute afterwards is
    // ignored.
    const int stamina = you.duration[DUR_DIVINE_STAMINA] ? you.attribute[ATTR_STAMINA_BONUS] : 0;
    int total = 0;

    switch (stat)
    {
    case STAT_STR:
        if (you.duration[DUR_MIGHT])
            total += 5;
        total += stamina;
        total += 3 * player_armour_ego_count(SPARM_STRENGTH);
        total += player_equip_count(EQ_BOTH_RINGS_PLUS, RING_STRENGTH, true);
        total += equipment_property_total(RAP_STRENGTH, true);
        // Two mutations trade stats: each degree of MUT_STRONG_STIFF adds 1 strength here and
        // takes 1 dexterity below, and MUT_FLEXIBLE_WEAK does the reverse.
        total += player_mutation_degree(MUT_STRONG) + player_mutation_degree(MUT_STRONG_STIFF)
                 - player_mutation_degree(MUT_WEAK) - player_mutation_degree(MUT_FLEXIBLE_WEAK);
        switch (form)
        {
        case TRAN_STATUE:
            total += 2;
            break;
        case TRAN_DRAGON:
            total += 10;
            break;
        case TRAN_LICH:
            total += 3;
            break;
        case TRAN_BAT:
            total -= 5;
            break;
        default:
            break;
        }
        return total;

    case STAT_INT:
        total += stamina;
        total += 3 * player_armour_ego_count(SPARM_INTELLIGENCE);
        total += player_equip_count(EQ_BOTH_RINGS_PLUS, RING_INTELLIGENCE, true);
        total += equipment_property_total(RAP_INTELLIGENCE, true);
        total += player_mutation_degree(MUT_CLEVER) - player_mutation_degree(MUT_DOPEY);
        return total;

    case STAT_DEX:
    {
        total += stamina;
        total += 3 * player_armour_ego_count(SPARM_DEXTERITY);
        total += player_equip_count(EQ_BOTH_RINGS_PLUS, RING_DEXTERITY, true);
        total += equipment_property_total(RAP_DEXTERITY, true);
        total += player_mutation_degree(MUT_AGILE) + player_mutation_degree(MUT_FLEXIBLE_WEAK)
                 - player_mutation_degree(MUT_CLUMSY) - player_mutation_degree(MUT_STRONG_STIFF)
                 - player_mutation_degree(MUT_BLACK_SCALES)
                 - player_mutation_degree(MUT_BONEY_PLATES);
        static const int grey2[4] = {0, -1, -1, -2};
        static const int metallic[4] = {0, -2, -3, -4};
        static const int yellow[4] = {0, 0, -1, -2};
        static const int red2[4] = {0, 0, -1, -2};
        // The table entries are negative, so they are added: metallic scales at 2 and yellow at 2
        // give -3 - 1 = -4.
        total += scale_penalty(MUT_GREY2_SCALES, grey2)
                 + scale_penalty(MUT_METALLIC_SCALES, metallic)
                 + scale_penalty(MUT_YELLOW_SCALES, yellow) + scale_penalty(MUT_RED2_SCALES, red2);
        if (form == TRAN_STATUE)
            total -= 2;
        else if (form == TRAN_SPIDER || form == TRAN_BAT)
            total += 5;
        return total;
    }

    default:
        // STAT_ANY also ends here, so a random choice must be settled before asking.
        mprf_channel(MSGCH_ERROR, "Bad stat: %d", stat);
        return 0;
    }
}

void modify_all_stats(int str, int intel, int dex)
{
    if (str)
    {
        // The sum is narrowed to int8_t, so it must lie within -128..127 to keep its value. Stat
        // and maximum shift by the same amount, which preserves the gap between them.
        you.stat_str = static_cast<int8_t>(you.stat_str + str);
        you.stat_str_max = static_cast<int8_t>(you.stat_str_max + str);
        you.redraw_str = true;
    }
    if (intel)
    {
        you.stat_int = static_cast<int8_t>(you.stat_int + intel);
        you.stat_int_max = static_cast<int8_t>(you.stat_int_max + intel);
        you.redraw_int = true;
    }
    if (dex)
    {
        you.stat_dex = static_cast<int8_t>(you.stat_dex + dex);
        you.stat_dex_max = static_cast<int8_t>(you.stat_dex_max + dex);
        you.redraw_dex = true;
    }
}
