/*
 * Works out how strongly and how long a monster's timed conditions hold, and reads the map in
 * which the monster keeps them. A record is a plain value: stacking changes its degree, duration
 * and claim, while set_duration draws a length from the bearer's speed and hit dice and raises the
 * maximum to match. Range lookups rely on the map's key order and need a single search. No
 * function here inserts or erases a record or runs a start or end effect; update_enchantment only
 * overwrites one already held.
 */
#include "monsters/enchantments.h"

#include <algorithm>
#include <cstdio>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster_record.h"

REVISION("$Rev: 10492 $");

// The words of the types, in type order; the last one names every value
// that is not a type.
static const char* const enchantment_names[] = {
    "none",      "slow",        "haste",      "fear",       "conf",      "inv",
    "pois",      "bers",        "rot",        "summon",     "abj",       "backlit",
    "charm",     "fire",        "gloshifter", "shifter",    "tp",        "wary",
    "submerged", "short-lived", "paralysis",  "sick",       "sleep",     "fatigue",
    "held",      "blood-lust",  "neutral",    "petrifying", "petrified", "magic-vulnerable",
    "soul-ripe", "bug"};
// A type added to the enum without its word would make enchantment_name read past the end of the
// array, so a mismatch stops the build.
static_assert(sizeof(enchantment_names) / sizeof(enchantment_names[0]) == NUM_ENCHANTMENTS + 1,
              "one name per enchantment type and one for the rest");

const char* enchantment_name(int type)
{
    // NUM_ENCHANTMENTS itself passes the test because it is already the index of "bug"; -1 and 32
    // are both turned into it.
    if (type < 0 || type > NUM_ENCHANTMENTS)
        type = NUM_ENCHANTMENTS;
    return enchantment_names[type];
}

std::string enchantment_who_suffix(int who)
{
    switch (who)
    {
    case KC_YOU:
        return " you";
    case KC_FRIEND:
        return " pet";
    default:
        return "";
    }
}

// --- The record ----------------------------------------------------------------

void monster_enchantment::cap_degree()
{
    if (type == ENCH_SICK)
        return;
    const int cap = type == ENCH_ABJ ? 6 : 4;
    // Only an upper bound: a negative degree, such as the summon kinds from -10000 to -9994,
    // passes through unchanged.
    degree = std::min(degree, cap);
}

// Relies on the kill categories being numbered from the strongest claim to the weakest;
// renumbering them would change who gets the credit.
void monster_enchantment::merge_who(int other_who) { who = std::min(who, other_who); }

monster_enchantment& monster_enchantment::operator+=(const monster_enchantment& other)
{
    if (other.type != type)
        return *this;
    // The cap applies to the sum: two poisons of degree 3 make 6, cut to 4, while their durations
    // add in full.
    degree += other.degree;
    cap_degree();
    duration += other.duration;
    merge_who(other.who);
    return *this;
}

monster_enchantment monster_enchantment::operator+(const monster_enchantment& other) const
{
    monster_enchantment sum = *this;
    sum += other;
    return sum;
}

// Bounds that only a wild degree reaches: the products and percentages of
// the fresh duration stay within an int.
static constexpr int MAX_DURATION_DEGREE = 100000;
// 20000000 x 100 percent is 2000000000, still inside a 32-bit int, and a degree of 100000 x 1000
// is well below that.
static constexpr int MAX_DURATION_VALUE = 20000000;

// The result is used as a divisor, so a speed of 0 must not reach the formulas.
static int speed_or_normal(const monsters& mon) { return mon.speed == 0 ? 10 : mon.speed; }

int monster_enchantment::level_factor(const monsters& mon, int base) const
{
    // With base 10 and 5 hit dice this gives 15 at speed 10 and 7 at speed 20. Callers divide by
    // it, hence the floor of 1.
    return std::max(1, (base + mon.hit_dice) * 10 / speed_or_normal(mon));
}

int monster_enchantment::calc_duration(const monsters& mon, const monster_enchantment* added) const
{
    // When stacking, the added degree alone counts, so the record gains time for what was added
    // and not for its whole strength.
    int g = added ? added->degree : degree;
    if (g == 0)
        g = 1;
    // No degree a game produces comes near this; it keeps the arithmetic
    // below from overflowing on a wild one.
    g = std::min(g, MAX_DURATION_DEGREE);
    const int s = speed_or_normal(mon);
    // The time a creature of this speed takes for x units of a normal one.
    const auto D = [s](int x) { return std::max(1, x / s); };
    const auto L = [&](int b) { return level_factor(mon, b); };

    int base = 0;
    // base is a count of actions, turned into time only after the switch. Types with no case, such
    // as ENCH_BERS and ENCH_SUMMON, keep 0 and end up with the minimum of 2.
    switch (type)
    {
    case ENCH_SLOW:
        base = 250 / (L(10) + 1);
        break;
    case ENCH_HASTE:
    case ENCH_INV:
        // Faster monsters get a larger count: speed 10 gives 1000 / 25 = 40, speed 20 gives 1000 /
        // 12 = 83.
        base = 1000 / D(250);
        break;
    case ENCH_FEAR:
        base = 150 / (L(5) + 1);
        break;
    case ENCH_CONF:
        base = std::max(3, 100 / L(5));
        break;
    case ENCH_POIS:
        base = g * 1000 / D(1250);
        break;
    case ENCH_ROT:
        // The first degree and the further ones count at different rates: degree 3 at speed 10
        // gives 2000 / 333 + 1000 / 250 = 6 + 4 = 10.
        base = (g >= 2 ? (g * 1000 - 1000) / D(3330) : 0) + 1000 / D(2500);
        break;
    case ENCH_ABJ:
        // Degrees 5 and 6 each add a larger step of their own: at speed 10, degree 4 gives 40,
        // degree 5 gives 90 and degree 6 gives 190.
        base = (g >= 6 ? 1000 / D(100) : 0) + (g >= 5 ? 1000 / D(200) : 0)
               + std::min(g, 4) * 1000 / D(1000);
        break;
    case ENCH_BACKLIT:
        base = (g >= 2 ? (g * 1000 - 1000) / D(2000) : 0) + 1000 / D(1000);
        break;
    case ENCH_CHARM:
        base = 500 / L(10);
        break;
    case ENCH_FIRE:
        base = g * 1000 / D(2000);
        break;
    case ENCH_TP:
        base = g * 1000 / D(10000);
        break;
    case ENCH_WARY:
        base = 1000 / D(500);
        break;
    case ENCH_SHORT_LIVED:
        base = 1000 / D(2000);
        break;
    case ENCH_PARALYSIS:
        base = std::max(3, 90 / L(5));
        break;
    case ENCH_HELD:
        base = 120 / D(250);
        break;
    case ENCH_PETRIFYING:
        base = 50 / D(100);
        break;
    case ENCH_PETRIFIED:
        base = std::max(8, 150 / (L(5) + 1));
        break;
    default:
        break;
    }
    // Integer division can leave less than 2: ENCH_TP of degree 1 at speed 10 gives 1000 / 1000 =
    // 1.
    base = std::max(base, 2);

    // The speed draw comes before the variation's.
    const long long per_action = speed_to_duration(mon.speed);
    // The product is formed in 64 bits and clamped before the cast, since base alone can reach
    // 100000000 for a huge degree on a very fast monster.
    const int value = static_cast<int>(std::min<long long>(per_action * base, MAX_DURATION_VALUE));
    return std::max(15, random_percent_variation(value, 60, 40, 2));
}

void monster_enchantment::set_duration(const monsters& mon, const monster_enchantment* added)
{
    if (duration != 0 && !added)
        return;
    if (added && added->duration != 0)
        duration += added->duration;
    else
        duration += calc_duration(mon, added);
    // The maximum is only ever raised here: with a maximum of 100 and 60 left, adding 30 gives 90
    // and leaves the maximum at 100.
    if (duration > max_duration)
        max_duration = duration;
}

std::string monster_enchantment::describe() const
{
    char buf[200];
    snprintf(buf, sizeof(buf), "%s (%d:%d%s)", enchantment_name(type), degree, duration,
             enchantment_who_suffix(who).c_str());
    return buf;
}

// --- The monster's records ----------------------------------------------------------

bool has_enchantment(const monsters& mon, int type) { return mon.enchantments.count(type) > 0; }

// The first held record of first..last, or the end of the map.
static monster_enchantment_map::const_iterator first_in_range(const monsters& mon, int first,
                                                              int last)
{
    if (last == 0)
        last = first;
    // lower_bound finds the smallest held type not below first, which may lie beyond last: with
    // types 3 and 8 held, asking for 4..6 lands on 8 and must count as nothing found.
    const auto it = mon.enchantments.lower_bound(first);
    if (it == mon.enchantments.end() || it->first > last)
        return mon.enchantments.end();
    return it;
}

bool has_enchantment_in_range(const monsters& mon, int first, int last)
{
    return first_in_range(mon, first, last) != mon.enchantments.end();
}

monster_enchantment get_enchantment(const monsters& mon, int first, int last)
{
    // The caller receives a copy, so a change to it reaches the monster only through
    // update_enchantment.
    const auto it = first_in_range(mon, first, last);
    return it == mon.enchantments.end() ? monster_enchantment() : it->second;
}

void update_enchantment(monsters& mon, const monster_enchantment& e)
{
    if (e.type == ENCH_NONE)
        return;
    // find is used because operator[] would insert an empty record for a type the monster does not
    // have.
    const auto it = mon.enchantments.find(e.type);
    if (it != mon.enchantments.end())
        it->second = e;
}

std::string describe_enchantments(const monsters& mon)
{
    std::string text;
    for (const auto& entry : mon.enchantments)
    {
        if (!text.empty())
            text += ", ";
        text += entry.second.describe();
    }
    return text;
}
