/*
 * Works out what the player's spells can do and cost from skills, stats, equipment and form, and
 * applies what a cast leaves behind. spell_power_of is the root: the failure chance starts from
 * its raw form, while the range and the power bars use the full one. These figures are computed
 * from `you` at each call and not stored, so they follow a change of equipment at once. The
 * practice and side effect functions do change the player, and report to the gods through
 * apply_god_conduct.
 */
#include "magic/spl-cast.h"
#include "foundation/string_utils.h"
#include "items/item_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "combat/beam.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monster_rules/mon_behaviour.h"
#include "player/aptitudes.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "player_rules/skills.h"
#include "religion/conduct.h"
#include "religion/religion.h"

REVISION("$Rev: 10531 $");

// ---------------------------------------------------------------------------
// Power.

int school_enhancement(int schools)
{
    int bonus = 0;
    if (schools & SPTYP_CONJURATION)
        bonus += player_conjuration_bonus();
    if (schools & SPTYP_ENCHANTMENT)
        bonus += player_enchantment_bonus();
    if (schools & SPTYP_SUMMONING)
        bonus += player_summoning_bonus();
    if (schools & SPTYP_POISON)
        bonus += player_poison_magic_bonus();
    // No item enhances holy magic; it would count against necromancy.
    if (schools & SPTYP_NECROMANCY)
        bonus += player_necromancy_bonus();
    // Fire and ice enhancers cancel each other, as earth and air do.
    if (schools & SPTYP_FIRE)
        bonus += player_fire_magic_bonus() - player_ice_magic_bonus();
    // A spell of both fire and ice gains nothing from either: with bonuses of 2 and 1 the two
    // steps add +1 and -1.
    if (schools & SPTYP_ICE)
        bonus += player_ice_magic_bonus() - player_fire_magic_bonus();
    if (schools & SPTYP_EARTH)
        bonus += player_earth_magic_bonus() - player_air_magic_bonus();
    if (schools & SPTYP_AIR)
        bonus += player_air_magic_bonus() - player_earth_magic_bonus();

    // Counts against every school, and before the clamp: a bonus of 4 ends at 2, where clamping
    // first would leave 1.
    if (you.wield_effect == WIELD_EFFECT_LANTERN)
        bonus -= 2;
    return std::clamp(bonus, -3, 3);
}

int spell_power_of(int spell, bool scale_by_int, bool raw)
{
    // Spellcasting 10, a single school at 10 and intelligence 15 give 5 + 20 = 25, scaled to 37;
    // one enhancer makes that 55 before the diminishing step.
    int power = you.skills[SK_SPELLCASTING] / 2;
    if (!raw)
        power += player_wizardry_bonus(false);

    // Holy counts neither in the sum nor in the divisor, so a spell of holy and one other school
    // gets twice that other skill in full.
    const int schools = spell_schools_of(spell) & ~SPTYP_HOLY;
    // The schools share the doubled skill evenly, each share rounded down: three schools at skill
    // 5 add 3 each, 9 in all. With no school left the loop is skipped, which also avoids dividing
    // by 0.
    const int count = count_bits(static_cast<unsigned>(schools));
    if (count > 0)
        for (int bit = 0; bit <= SPTYP_LAST_EXPONENT; ++bit)
            if (schools & (1 << bit))
                power += you.skills[spell_type_to_skill(1 << bit)] * 2 / count;

    // Intelligence 10 is neutral. The failure chance asks for power without this step because it
    // subtracts intelligence by itself.
    if (scale_by_int)
        power = power * you.stat_int / 10;

    if (!raw)
    {
        // At most one of the two loops runs. From power 40, two steps up give 60 and 90, two steps
        // down 20 and 10.
        const int enhanced = school_enhancement(schools);
        for (int i = 0; i < enhanced; ++i)
            power = power * 15 / 10;
        for (int i = 0; i > enhanced; --i)
            power /= 2;
    }

    // Diminishing and cap come after the enhancers, so these can't lift power past either. Both
    // apply to raw power too: magic skill beyond a spell's cap no longer lowers its failure
    // chance.
    power = diminishing_value(power, 50, 50, 150, 200);
    const int cap = spell_power_cap(spell);
    if (cap > 0)
        power = std::min(power, cap);
    return power;
}

// ---------------------------------------------------------------------------
// Failure.

// The make of armour that suits the player's own race.
static uint32_t player_race_make()
{
    if (species_in_genus(GENPC_DWARVEN, SP_UNKNOWN))
        return ISFLAG_DWARVEN;
    if (species_in_genus(GENPC_ELVEN, SP_UNKNOWN))
        return ISFLAG_ELVEN;
    if (you.species == SP_HILL_ORC)
        return ISFLAG_ORCISH;
    return 0;
}

static int armour_failure()
{
    const item_record* armour = you.slot_item(EQ_BODY_ARMOUR);
    if (!armour)
        return 0;
    // Strength outside 10..30 counts as the nearer bound, so a point of Armour skill takes off
    // between 2/3 and 2 points. A property of -5 with skill 5 and strength 15 gives 100 - 15 - 5 =
    // 80.
    const int strength = std::clamp<int>(you.stat_str, 10, 30);
    int penalty =
        20 * std::abs(item_property_value(*armour, 1)) - 15 - you.skills[SK_ARMOUR] * strength / 15;
    const uint32_t make = get_item_race_flags(*armour);
    if (make == ISFLAG_DWARVEN)
        penalty += 10;
    else if (make == ISFLAG_ELVEN)
        penalty -= 20;
    // Without the test for 0, plain armour on a species with no make of its own would match and
    // earn the discount.
    if (make != 0 && make == player_race_make())
        penalty -= 10;
    // The floor keeps light armour or high skill from making spells easier than wearing none.
    return std::max(penalty, 0);
}

static int weapon_failure()
{
    const item_record* wielded = you.slot_item(EQ_WEAPON);
    if (!wielded || wielded->base_type != OBJ_WEAPONS)
        return 0;
    // Values up to 12 cost nothing; 15 gives (45 - 36) / 2 = 4.
    return std::max((3 * item_property_value(*wielded, 2) - 36) / 2, 0);
}

static int shield_failure()
{
    const item_record* shield = player_shield();
    if (!shield)
        return 0;
    switch (shield->sub_type)
    {
    case ARM_BUCKLER:
        return 5;
    case ARM_SHIELD:
        return 15;
    case ARM_LARGE_SHIELD:
        return species_handles_large_shields(you.species) ? 20 : 30;
    default:
        return 0;
    }
}

// The raw chance through the table of steps: scanned from the first pair to
// the last, every key above the chance sets the result to its value.
static int map_failure_chance(int chance)
{
    // The keys must stay in falling order, since the last one above the chance wins. A chance of 5
    // passes 45 down to 10 and gives 30; one of exactly 42 stops at the first pair and gives 45.
    // Below -180 every key matches and the result is 0.
    static const int steps[][2] = {
        {45, 45},  {42, 43},  {38, 41},  {35, 40},  {32, 38},  {28, 36},  {22, 34},  {16, 32},
        {10, 30},  {2, 28},   {-7, 26},  {-12, 24}, {-18, 22}, {-24, 20}, {-30, 18}, {-38, 16},
        {-46, 14}, {-60, 12}, {-80, 10}, {-100, 8}, {-120, 6}, {-140, 4}, {-160, 2}, {-180, 0},
    };
    if (chance >= 45)
        return chance;
    int result = 0;
    for (const auto& step : steps)
        if (step[0] > chance)
            result = step[1];
    return result;
}

int spell_failure_rate(int spell)
{
    // Indexed by spell level, which must lie in 0..9.
    static const int level_penalty[10] = {0, 3, 15, 35, 70, 100, 150, 200, 260, 330};

    const int raw_power = spell_power_of(spell, false, true);
    // Raw power 10, intelligence 15 and a level 3 spell give 60 - 60 - 30 + 35 = 5 with no
    // hindering equipment, which the table turns into 30 percent.
    int chance = 60 - 6 * raw_power - 2 * you.stat_int;
    chance += armour_failure();
    chance += weapon_failure();
    chance += shield_failure();
    chance += level_penalty[spell_level_of(spell)];

    chance = map_failure_chance(chance);

    // Added after the table, so a form costs its full 10 or 20 points even to a caster whose
    // chance was mapped to 0.
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
    case TRAN_BAT:
        chance += 10;
        break;
    case TRAN_BLADE_HANDS:
        chance += 20;
        break;
    default:
        break;
    }

    int multiplier = 100;
    if (you.religion == GOD_VIRUVOR && !you.penance[GOD_VIRUVOR] && you.piety >= 50
        && spell_has_school(spell, SPTYP_CONJURATION | SPTYP_SUMMONING))
    {
        multiplier = 67;
    }
    // Each point of wizardry helps less than the one before: the steps run 87, 91, 94, so the
    // multiplier falls from 100 to 87, 79 and 74.
    int step = 87;
    for (int point = player_wizardry_bonus(false); point > 0; --point)
    {
        multiplier = multiplier * step / 100;
        step += (100 - step) / 3;
    }
    if (spell == SPELL_DRAGON_FORM && species_is_draconian(you.species))
        multiplier = multiplier * 70 / 100;
    // However the reductions combine, at least half of the chance remains. The god's 67 with three
    // points of wizardry would reach 48 and is held at 50.
    multiplier = std::max(multiplier, 50);

    // The table leaves chances of 45 and more as they are, so heavy armour or a high level can
    // push the product past 100.
    return std::min(chance * multiplier / 100, 100);
}

const char* spell_success_word(int fail)
{
    // Equality is enough because spell_failure_rate stops at 100. The later bounds are exclusive:
    // 78..99 is Terrible, 1..22 Excellent, and only 0 Perfect.
    if (fail == 100)
        return "Useless";
    if (fail > 77)
        return "Terrible";
    if (fail > 71)
        return "Cruddy";
    if (fail > 64)
        return "Bad";
    if (fail > 59)
        return "Very Poor";
    if (fail > 50)
        return "Poor";
    if (fail > 40)
        return "Fair";
    if (fail > 35)
        return "Good";
    if (fail > 28)
        return "Very Good";
    if (fail > 22)
        return "Great";
    if (fail > 0)
        return "Excellent";
    return "Perfect";
}

// ---------------------------------------------------------------------------
// Nutrition.

int spell_hunger(int spell)
{
    static const int level_hunger[10] = {0, 50, 95, 160, 250, 350, 550, 700, 850, 1000};
    // A level 5 spell with intelligence 15 and Spellcasting 10 costs 350 - 150 = 200, a "Choko".
    const int hunger =
        level_hunger[spell_level_of(spell)] - you.stat_int * you.skills[SK_SPELLCASTING];
    return std::max(hunger, 0);
}

const char* spell_hunger_word(int spell)
{
    // Has to be asked here, as spell_hunger takes no account of undeath and would still give a
    // number.
    if (you.is_undead == US_FULLY_UNDEAD)
        return "N/A";
    const int hunger = spell_hunger(spell);
    if (hunger < 1)
        return "None";
    if (hunger < 25)
        return "Grape";
    if (hunger < 150)
        return "Apple";
    if (hunger < 500)
        return "Choko";
    return "Ration";
}

// ---------------------------------------------------------------------------
// Practice and side effects.

void practise_spell_skills(int spell, bool practise_spellcasting, bool success)
{
    const int schools = spell_schools_of(spell);
    const int level = spell_level_of(spell);
    // The schools split the practice between them. A failure adds at least 4 to the divisor, so
    // mostly the extra point below remains.
    int divisor = count_bits(static_cast<unsigned>(schools & ~SPTYP_HOLY));
    if (!success)
        divisor += 4 + random2(10);

    int total = 0;
    for (int bit = 0; bit <= SPTYP_LAST_EXPONENT; ++bit)
    {
        if (!(schools & (1 << bit)))
            continue;
        const int skill = spell_type_to_skill(1 << bit);
        // Must stand before the division: a successful spell of holy alone leaves the divisor at
        // 0.
        if (skill == -1)
            continue;
        int amount = random2(level + 1) / divisor;
        if (!one_chance_in(5))
            ++amount;
        const int gained = practise_skill(skill, amount);
        // The god is told of practice weighted by aptitude: 2 gained at aptitude 120 count as 3.
        total += gained * aptitude_of(skill, you.species) / 80;
    }

    if (practise_spellcasting)
    {
        // The nested draw favours small amounts: at level 5 it can reach 4, but 0 is the likeliest
        // result.
        const int amount = one_chance_in(3) ? 1 : random2(random2(level) + 1);
        const int gained = practise_skill(SK_SPELLCASTING, amount);
        total += gained * aptitude_of(SK_SPELLCASTING, you.species) / 80;
    }

    if (total != 0)
        apply_god_conduct(CONDUCT_SPELL_PRACTISE, total, true);
}

void spell_cast_side_effects(int spell, bool failed)
{
    // An empty hand is -1, so the slot is tested before it indexes the pack. This comes before the
    // return for failures, so a failed cast can reveal the staff too.
    const int slot = you.equip[EQ_WEAPON];
    if (slot >= 0 && item_is_staff(you.inv[slot]))
        identify_staff_by_casting(you.inv[slot], spell);

    if (failed)
        return;

    const int level = spell_level_of(spell);
    const bool god_acting = yorel_state.is_god_acting();

    if (!spell_has_school(spell, SPTYP_ENCHANTMENT | SPTYP_DIVINATION | SPTYP_TRANSLOCATION)
        && !god_acting)
    {
        apply_god_conduct(CONDUCT_NONUTILITY_SPELL, 10 + level, true);
    }
    // Holy magic is reported even while a god is acting, unlike the other deeds here.
    if (spell_has_school(spell, SPTYP_HOLY))
        apply_god_conduct(CONDUCT_HOLY, 10 + level, true);
    if ((spell_flags_of(spell) & SPFLAG_UNHOLY_MAGIC) && !you.banished && !god_acting)
        apply_god_conduct(CONDUCT_UNHOLY, 10 + level, true);
    if (spell_has_school(spell, SPTYP_FIRE))
        expose_items_to_element(BEAM_FIRE, 0);
    if (spell_has_school(spell, SPTYP_NECROMANCY) && !god_acting)
    {
        // Reported before the religion is abandoned, while the player still has the god who is to
        // judge it.
        apply_god_conduct(CONDUCT_NECROMANCY, 10 + level, true);
        if (spell == SPELL_NECROMUTATION && god_is_good(you.religion))
            abandon_religion(GOD_NO_GOD);
    }

    alert_monsters_seeing_player();
}

// The skill that tests the staff for the spell (SPELL_NO_SPELL: for no
// spell); 0 when nothing does.
static int staff_skill(const item_record& staff, int spell)
{
    const bool none = spell == SPELL_NO_SPELL;
    // Answers false when there is no spell, so SPELL_NO_SPELL is never looked up as a spell.
    auto has = [spell, none](int school) { return !none && spell_has_school(spell, school); };
    switch (staff.sub_type)
    {
    case STAFF_WIZARDRY:
    case STAFF_ENERGY:
        return you.skills[SK_SPELLCASTING];
    case STAFF_FIRE:
        if (none || has(SPTYP_FIRE))
            return you.skills[SK_FIRE_MAGIC];
        // A staff of an element also answers to the opposite one, tested by the skill of the
        // spell's element and not its own. Cold, air and earth work alike.
        return has(SPTYP_ICE) ? you.skills[SK_ICE_MAGIC] : 0;
    case STAFF_COLD:
        if (none || has(SPTYP_ICE))
            return you.skills[SK_ICE_MAGIC];
        return has(SPTYP_FIRE) ? you.skills[SK_FIRE_MAGIC] : 0;
    case STAFF_POISON:
        return none || has(SPTYP_POISON) ? you.skills[SK_POISON_MAGIC] : 0;
    // Death, conjuration, enchantment and summoning staves don't look at the spell: their own
    // skill counts for any cast.
    case STAFF_DEATH:
        return you.skills[SK_NECROMANCY];
    case STAFF_CONJURATION:
        return you.skills[SK_CONJURATIONS];
    case STAFF_ENCHANTMENT:
        return you.skills[SK_ENCHANTMENTS];
    case STAFF_SUMMONING:
        return you.skills[SK_SUMMONINGS];
    case STAFF_AIR:
        if (none || has(SPTYP_AIR))
            return you.skills[SK_AIR_MAGIC];
        return has(SPTYP_EARTH) ? you.skills[SK_EARTH_MAGIC] : 0;
    case STAFF_EARTH:
        if (none || has(SPTYP_EARTH))
            return you.skills[SK_EARTH_MAGIC];
        return has(SPTYP_AIR) ? you.skills[SK_AIR_MAGIC] : 0;
    default:
        return 0;
    }
}

bool identify_staff_by_casting(item_record& staff, int spell)
{
    if (type_is_identified(staff))
        return true;
    // staff_skill would give Spellcasting here, so without this return the energy staff would
    // reveal itself without a cast.
    if (staff.sub_type == STAFF_ENERGY && spell == SPELL_NO_SPELL)
        return false;

    int skill = staff_skill(staff, spell);
    bool identified;
    if (spell != SPELL_NO_SPELL)
    {
        // Spellcasting is the least that counts, so even a staff unrelated to the spell may reveal
        // itself. Fire Magic 8 and Spellcasting 12 give a fire staff 12 chances in 100 per cast.
        // Without a spell there is no roll, just the fixed bound of 4.
        skill = std::max<int>(skill, you.skills[SK_SPELLCASTING]);
        identified = x_in_y_chance(skill, 100);
    }
    else
        identified = skill >= 4;
    if (!identified)
        return false;

    // Set before the message, so that item_name already works on the identified staff.
    set_item_id_state(staff, IDSTATE_KNOWN);
    set_item_ident_flags(staff, ISFLAG_IDENT_MASK);
    mpr_literal("You are wielding " + item_name(staff, DESC_NOCAP_A) + ".");
    more_prompt();
    you.redraw_weapon = true;
    return true;
}

// ---------------------------------------------------------------------------
// The forms of the spell list.

int spell_range_at_power(int spell, int power)
{
    if (power == 0)
        power = spell_power_of(spell, true, false);
    return spell_range(spell, power);
}

int threshold_index(int value, const int* thresholds, int count)
{
    int i = 0;
    // The thresholds must rise, as the count stops at the first one not reached. A value past them
    // all gives `count`.
    while (i < count && value >= thresholds[i])
        ++i;
    return i;
}

int power_to_bars(int power)
{
    static const int thresholds[] = {5, 10, 15, 25, 35, 50, 75, 100, 150};
    if (power == -1)
        return -1;
    return 1 + threshold_index(power, thresholds, 9);
}

int spell_power_bar_count(int spell)
{
    const int cap = spell_power_cap(spell);
    // A cap of 0 means no cap. Taken as a number it would hold the power to 0 and show one bar.
    if (cap == 0)
        return -1;
    return power_to_bars(std::min(cap, spell_power_of(spell, true, false)));
}

std::string spell_power_bars(int spell)
{
    const int numbars = spell_power_bar_count(spell);
    if (numbars == -1)
        return "N/A";
    const int capbars = power_to_bars(spell_power_cap(spell));
    // Holds because the power was limited to the cap and more power never gives fewer bars. A
    // negative difference would become a huge string length below.
    ASSERT(numbars <= capbars);
    // Power 30 under a cap of 100 is 5 bars of 9: "#####....".
    return std::string(numbars, '#') + std::string(capbars - numbars, '.');
}

std::string spell_range_string(int spell)
{
    const int range = spell_range_at_power(spell, 0);
    if (range < 0)
        return "N/A";
    const int max_range = spell_range(spell, spell_power_cap(spell));
    std::string text = "@";
    // Range 4 with 7 at the cap reads "@--->...". The two tests keep the repeat counts from going
    // negative; ranges 0 and 1 both start "@>".
    if (range > 1)
        text += std::string(range - 1, '-');
    text += ">";
    if (max_range > range)
        text += std::string(max_range - range, '.');
    return text;
}

// ---------------------------------------------------------------------------
// Small supports of the spell dispatch.

int touch_spell_flavour(int spell) { return spell == SPELL_FREEZE ? BEAM_COLD : BEAM_NONE; }

bool check_mapping_allowed()
{
    if (level_allows_mapping())
        return true;
    mpr("You feel momentarily disoriented.");
    return false;
}

int evaporate_choose_potion()
{
    const int slot = choose_inventory_item("Throw which potion?", 0, OBJ_POTIONS);
    if (report_prompt_cancel(slot) || slot < 0)
        return -1;
    const item_record& potion = you.inv[slot];
    // The prompt is given the potion class, but the chosen item is still checked before its slot
    // is handed on.
    if (potion.base_type != OBJ_POTIONS)
    {
        mpr("This spell works only on potions!");
        return -1;
    }
    mpr_literal("Where do you want to aim " + item_name(potion, DESC_NOCAP_YOUR) + "?",
                MSGCH_PROMPT);
    return slot;
}

// ---------------------------------------------------------------------------

int rod_shield_penalty()
{
    const item_record* shield = player_shield();
    if (!shield)
        return 100;
    const int base = shield->sub_type == ARM_BUCKLER  ? 125
                     : shield->sub_type == ARM_SHIELD ? 150
                                                      : 200;
    // The excess falls evenly with skill: a normal shield goes from 150 to 142 at skill 9 and 125
    // at 27. Multiplying before dividing by 27 matters, as skill / 27 alone would be 0 until 27.
    return base - ((base * 5 - 500) / 10) * you.skills[SK_SHIELDS] / 27;
}
