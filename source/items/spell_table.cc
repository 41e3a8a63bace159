/*
 * Answers questions about spells and schools from two constant tables. A spell number goes through
 * an index to its row in the spell table, and nearly all spell queries read that row through one
 * checked accessor. The index and the map of lower-cased names are file-wide state, built at
 * start-up or on first use. School queries search a small table by a single school bit, so a
 * spell's combined school mask has to be split into bits first.
 */
#include "items/spell_table.h"

#include <cctype>
#include <map>

#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/skills2.h"

REVISION("$Rev: 10803 $");

// ---------------------------------------------------------------------------
// The index from spell number to row, and the name map.

namespace
{
// Holds the row number of each spell, or -1 for a number without a row. Its contents mean nothing
// until spell_index_built is set.
int spell_index[NUM_SPELLS];
bool spell_index_built = false;
std::map<std::string, int> spell_name_map;
bool spell_name_map_built = false;
} // namespace

void build_spell_index(const spell_data* rows, int count, int* index)
{
    // Every entry is marked missing first, so that numbers no row claims, such as the gap
    // 161..174, can be told from row 0.
    for (int i = 0; i < NUM_SPELLS; ++i)
        index[i] = -1;
    for (int r = 0; r < count; ++r)
    {
        const spell_data& row = rows[r];
        // This check comes before the others because the id is used below as a subscript into the
        // index.
        if (row.id < 0 || row.id >= NUM_SPELLS)
            end_program(EXIT_DATA_ERROR, false, "spell #%d has invalid id %d", r, row.id);
        if (!row.name || !*row.name)
            end_program(EXIT_DATA_ERROR, false, "spell #%d, id %d has no name", r, row.id);
        if (row.level < 1 || row.level > 9)
            end_program(EXIT_DATA_ERROR, false, "spell '%s' has invalid level %d", row.name,
                        row.level);
        if (row.max_range < row.min_range)
            end_program(EXIT_DATA_ERROR, false, "spell '%s' has min_range larger than max_range",
                        row.name);
        // A row with range -1 to -1 passes the check above, but a spell that is aimed must reach
        // at least one square.
        if ((row.flags & SPFLAG_TARGETING_MASK) && (row.min_range < 0 || row.max_range < 1))
            end_program(EXIT_DATA_ERROR, false, "targeted/directed spell '%s' has invalid range",
                        row.name);
        index[row.id] = r;
    }
}

void init_spell_table()
{
    build_spell_index(spell_table, spell_table_rows, spell_index);
    spell_index_built = true;
}

void build_spell_name_map()
{
    spell_name_map.clear();
    // Starts after SPELL_NO_SPELL, so the placeholder's name can't be looked up. If two spells
    // shared a name, the higher number would keep it.
    for (int spell = 1; spell < NUM_SPELLS; ++spell)
    {
        if (!is_valid_spell(spell))
            continue;
        const char* sptitle = spell_name_of(spell);
        ASSERT(sptitle);
        spell_name_map[lowercase_string(sptitle)] = spell;
    }
    spell_name_map_built = true;
}

// Unlike is_valid_spell, this accepts 0 as long as the table has a row for it. The reference
// points into the constant table, so it stays good for the whole run.
const spell_data& spell_data_row(int spell)
{
    ASSERT(spell >= 0 && spell < NUM_SPELLS);
    // Start-up builds the index; code that runs without start-up (tests,
    // tools) gets it on first use.
    if (!spell_index_built)
        init_spell_table();
    const int index = spell_index[spell];
    // A number can be in range and still have no row; without this check, -1 would read in front
    // of the table.
    ASSERT(index != -1);
    return spell_table[index];
}

bool is_valid_spell(int spell)
{
    if (spell <= SPELL_NO_SPELL || spell >= NUM_SPELLS)
        return false;
    if (!spell_index_built)
        init_spell_table();
    return spell_index[spell] != -1;
}

// ---------------------------------------------------------------------------
// Row queries.

const char* spell_name_of(int spell) { return spell_data_row(spell).name; }

int spell_level_of(int spell) { return spell_data_row(spell).level; }

int spell_mp_cost(int spell) { return spell_level_of(spell); }

int spell_schools_of(int spell) { return spell_data_row(spell).schools; }

// One shared bit is enough; a mask of several schools does not ask for all of them.
bool spell_has_school(int spell, int schools) { return (spell_schools_of(spell) & schools) != 0; }

unsigned spell_flags_of(int spell) { return spell_data_row(spell).flags; }

int spell_power_cap(int spell) { return spell_data_row(spell).power_cap; }

const char* spell_target_prompt(int spell) { return spell_data_row(spell).target_prompt; }

bool spell_needs_tracer(int spell) { return spell_data_row(spell).needs_tracer; }

bool spell_tracer_explosion_only(int spell)
{
    return spell == SPELL_FIRE_STORM || spell == SPELL_HELLFIRE_BURST;
}

bool spell_needs_living_blood(int spell)
{
    // Spells not listed count as bloodless, so a new spell that draws on the caster's blood has to
    // be added here.
    switch (spell)
    {
    case SPELL_BERSERKER_RAGE:
    case SPELL_CURE_POISON:
    case SPELL_RESIST_POISON:
    case SPELL_ALTER_SELF:
    case SPELL_SPIDER_FORM:
    case SPELL_BLADE_HANDS:
    case SPELL_STATUE_FORM:
    case SPELL_ICE_FORM:
    case SPELL_DRAGON_FORM:
    case SPELL_TAME_BEASTS:
    case SPELL_STONESKIN:
        return true;
    default:
        return false;
    }
}

bool spell_is_aimed_at_others(int spell) { return !spell_data_row(spell).utility; }

// Either bit alone is enough to keep a spell from counting as hostile in the two queries below.
static bool helps_or_indifferent(unsigned flags)
{
    return flags & (SPFLAG_BENEFICIAL | SPFLAG_INDIFFERENT);
}

bool spell_is_hostile_targeted(int spell)
{
    const unsigned flags = spell_flags_of(spell);
    return (flags & SPFLAG_TARGETING_MASK) && !helps_or_indifferent(flags);
}

bool spell_is_hostile_area(int spell)
{
    const unsigned flags = spell_flags_of(spell);
    return (flags & SPFLAG_AREA_EFFECT) && !helps_or_indifferent(flags);
}

int spell_range(int spell, int power)
{
    const spell_data& row = spell_data_row(spell);
    const int minrange = row.min_range;
    const int maxrange = row.max_range;
    ASSERT(maxrange >= minrange);

    // Sandblast's reach depends on what is wielded; power and the range in its row play no part.
    if (spell == SPELL_SANDBLAST)
        return wielding_rocks() ? 2 : 1;
    if (minrange == maxrange)
        return minrange;
    const int cap = row.power_cap;
    // Also covers a cap of 0, which means no cap: any power from 0 up returns here, before the
    // division by the cap.
    if (cap <= power)
        return maxrange;
    // Scales linearly from the least to the greatest range, and adding half the cap rounds to the
    // nearest square. With range 2 to 7, cap 50 and power 25, this is 2 + (125 + 25) / 50 = 5.
    return minrange + ((maxrange - minrange) * power + cap / 2) / cap;
}

int spell_noise(int spell)
{
    const int schools = spell_schools_of(spell);
    const int level = spell_level_of(spell);
    int noise;
    // The order of the tests decides for spells of several schools: Conjuration with Air is as
    // loud as pure Conjuration. At level 5, Conjuration gives 5, Poison or Air 3 and the other
    // schools 4, as both fractions round up.
    if (schools == SPTYP_NONE)
        noise = 0;
    else if (schools & SPTYP_CONJURATION)
        noise = level;
    else if (schools & (SPTYP_POISON | SPTYP_AIR))
        noise = (level + 1) / 2;
    else
        noise = (level * 3 + 3) / 4;
    return noise + spell_data_row(spell).noise_mod;
}

int spell_levels_to_memorise(int spell)
{
    // The pair costs the level of Delayed Fireball in total, whichever is learnt first: the second
    // one costs the difference in one order and nothing in the other.
    if (spell == SPELL_DELAYED_FIREBALL && you.has_spell(SPELL_FIREBALL))
        return spell_level_of(SPELL_DELAYED_FIREBALL) - spell_level_of(SPELL_FIREBALL);
    if (spell == SPELL_FIREBALL && you.has_spell(SPELL_DELAYED_FIREBALL))
        return 0;
    return spell_level_of(spell);
}

// ---------------------------------------------------------------------------
// Lookups by name.

spell_type spell_by_name(std::string name, bool partial)
{
    // An empty text is contained in every name, so a partial search would otherwise return the
    // last valid spell.
    if (name.empty())
        return SPELL_NO_SPELL;
    name = lowercase_string(name);

    if (!partial)
    {
        if (!spell_name_map_built)
            build_spell_name_map();
        const auto found = spell_name_map.find(name);
        return found == spell_name_map.end() ? SPELL_NO_SPELL
                                             : static_cast<spell_type>(found->second);
    }

    int best = SPELL_NO_SPELL;
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
    {
        if (!is_valid_spell(spell))
            continue;
        const std::string title = lowercase_string(spell_name_of(spell));
        if (title.find(name) == std::string::npos)
            continue;
        if (title == name)
            return static_cast<spell_type>(spell);
        // Keeps searching after a partial match, since an exact name may still follow; each later
        // match replaces the earlier one.
        best = spell;
    }
    return static_cast<spell_type>(best);
}

int school_by_name(std::string name)
{
    name = lowercase_string(name);
    int short_match = 0, long_match = 0;
    int short_matches = 0, long_matches = 0;
    for (int i = 0; i <= 14; ++i)
    {
        const int bit = 1 << i;
        const std::string short_name = lowercase_string(school_short_name(bit));
        const std::string long_name = lowercase_string(school_long_name(bit));
        // An exact name wins at once, whatever partial matches were counted before it.
        if (short_name == name)
            return bit;
        if (long_name == name)
            return bit;
        if (short_name.find(name) != std::string::npos)
        {
            short_match = bit;
            ++short_matches;
        }
        if (long_name.find(name) != std::string::npos)
        {
            long_match = bit;
            ++long_matches;
        }
    }
    // A single match in one list settles it when the other list has none or several. "nc" is in
    // one short name, Ench, but in two long ones, so it gives Enchantment; "trans" is in two long
    // names and no short one, so it gives 0.
    if (short_matches == 1 && long_matches != 1)
        return short_match;
    if (long_matches == 1 && short_matches != 1)
        return long_match;
    // When both lists have a single match, they must agree on the school.
    if (short_matches == 1 && long_matches == 1)
        return short_match == long_match ? short_match : 0;
    return 0;
}

bool schools_conflict(int schools_a, int schools_b)
{
    // The masks are merged first, so two opposing schools within one argument conflict as well.
    const int both = schools_a | schools_b;
    auto holds = [both](int a, int b) { return (both & a) && (both & b); };
    return holds(SPTYP_EARTH, SPTYP_AIR) || holds(SPTYP_FIRE, SPTYP_ICE)
           || holds(SPTYP_HOLY, SPTYP_NECROMANCY);
}

namespace
{
// Ties one school bit to its names and skill; a skill of -1 means that no skill trains the school.
struct school_row
{
    int bit;
    const char* short_name;
    const char* long_name;
    int skill;
};

const school_row school_rows[] = {
    {SPTYP_CONJURATION, "Conj", "Conjuration", SK_CONJURATIONS},
    {SPTYP_ENCHANTMENT, "Ench", "Enchantment", SK_ENCHANTMENTS},
    {SPTYP_FIRE, "Fire", "Fire", SK_FIRE_MAGIC},
    {SPTYP_ICE, "Ice", "Ice", SK_ICE_MAGIC},
    {SPTYP_TRANSMUTATION, "Trmt", "Transmutation", SK_TRANSMUTATIONS},
    {SPTYP_NECROMANCY, "Necr", "Necromancy", SK_NECROMANCY},
    {SPTYP_SUMMONING, "Summ", "Summoning", SK_SUMMONINGS},
    {SPTYP_DIVINATION, "Divn", "Divination", SK_DIVINATIONS},
    {SPTYP_TRANSLOCATION, "Tloc", "Translocation", SK_TRANSLOCATIONS},
    {SPTYP_POISON, "Pois", "Poison", SK_POISON_MAGIC},
    {SPTYP_EARTH, "Erth", "Earth", SK_EARTH_MAGIC},
    {SPTYP_AIR, "Air", "Air", SK_AIR_MAGIC},
    {SPTYP_HOLY, "Holy", "Holy", -1},
    {SPTYP_RANDOM, "Rndm", "Random", -1},
};

// Compares the whole value, so a mask of two or more schools finds no row and gives null, which
// each caller turns into its own fallback.
const school_row* find_school(int school)
{
    for (const school_row& row : school_rows)
        if (row.bit == school)
            return &row;
    return nullptr;
}
} // namespace

const char* school_short_name(int school)
{
    const school_row* row = find_school(school);
    return row ? row->short_name : "Bug";
}

const char* school_long_name(int school)
{
    const school_row* row = find_school(school);
    return row ? row->long_name : "Bug";
}

const char* school_name(int school)
{
    const school_row* row = find_school(school);
    // Random has a row, but it is no real school, so it is refused here although school_long_name
    // names it.
    return row && school != SPTYP_RANDOM ? row->long_name : "Buggy";
}

std::string school_names(int spell)
{
    std::string names;
    const int schools = spell_schools_of(spell);
    // Goes from the lowest bit up, so the order of the names is fixed: Fire with Conjuration reads
    // "Conjuration/Fire".
    for (int bit = 0; bit <= SPTYP_LAST_EXPONENT; ++bit)
    {
        if (!(schools & (1 << bit)))
            continue;
        if (!names.empty())
            names += "/";
        names += school_name(1 << bit);
    }
    return names;
}

int spell_type_to_skill(int school)
{
    const school_row* row = find_school(school);
    return row ? row->skill : -1;
}

bool wielding_rocks()
{
    const item_record* wielded = you.slot_item(EQ_WEAPON);
    // The slot may be empty, so the pointer is tested before the item is read.
    return wielded && wielded->base_type == OBJ_MISSILES
           && (wielded->sub_type == MI_STONE || wielded->sub_type == MI_LARGE_ROCK);
}
