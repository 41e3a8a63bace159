/*
 * Holds the table of skill names and titles, indexed by skill number, and the rules that turn the
 * player's skills into a displayed title. A title starts in highest_skill, which settles equal
 * levels by `you.skill_order`, so those ranks must be filled in beforehand. skill_title then picks
 * a row and a column and passes the text through expand_title_placeholders. The placeholder words
 * take their species from one file-wide override, set just for that call and put back afterwards.
 */
#include "player/skills2.h"

#include <functional>
#include <iterator>
#include <map>

#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/aptitudes.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/player_words.h"
#include "player/species_type.h"

REVISION("$Rev: 9769 $");

namespace
{
struct skill_row
{
    const char* name; // null for a number that names no skill
    // One title per band of levels, chosen by title_level. Text between two "@" is a key of
    // title_placeholders and is replaced when the title is made.
    const char* titles[5];
};
} // namespace

// clang-format off
static const skill_row skill_rows[] = {
    {"Fighting",       {"Skirmisher", "Fighter", "Warrior", "Slayer", "Conqueror"}},
    {"Short Blades",   {"Cutter", "Slicer", "Swashbuckler", "Blademaster", "Eviscerator"}},
    {"Long Blades",    {"Slasher", "Carver", "Fencer", "@Adj@ Blade", "Swordmaster"}},
    {nullptr,          {}},
    {"Axes",           {"Chopper", "Cleaver", "Hacker", "Severer", "Executioner"}},
    {"Maces & Flails", {"Cudgeler", "Basher", "Bludgeoner", "Shatterer", "Skullcrusher"}},
    {"Polearms",       {"Poker", "Spear-Bearer", "Impaler", "Phalangite", "@Adj@ Porcupine"}},
    {"Staves",         {"Twirler", "Cruncher", "Stickfighter", "Pulveriser", "Chief of Staff"}},
    {"Slings",         {"Vandal", "Slinger", "Whirler", "Slingshot", "@Adj@ Catapult"}},
    {"Bows",           {"Shooter", "Archer", "Marks@genus@", "Crack Shot", "Merry @Genus@"}},
    {"Crossbows",      {"Bolt Thrower", "Quickloader", "Sharpshooter", "Sniper", "@Adj@ Arbalest"}},
    {"Darts",          {"Dart Thrower", "Hurler", "Hedgehog", "Darts Champion", "Perforator"}},
    {"Throwing",       {"Chucker", "Thrower", "Deadly Accurate", "Hawkeye", "@Adj@ Ballista"}},
    {"Armour",         {"Covered", "Protected", "Tortoise", "Impregnable", "Invulnerable"}},
    {"Dodging",        {"Ducker", "Nimble", "Spry", "Acrobat", "Intangible"}},
    {"Stealth",        {"Sneak", "Covert", "Unseen", "Imperceptible", "Ninja"}},
    {"Stabbing",       {"Miscreant", "Blackguard", "Backstabber", "Cutthroat", "Politician"}},
    {"Shields",        {"Shield-Bearer", "Hoplite", "Blocker", "Peltast", "@Adj@ Barricade"}},
    {"Traps & Doors",  {"Scout", "Disarmer", "Vigilant", "Perceptive", "Dungeon Master"}},
    {"Unarmed Combat", {"Ruffian", "Grappler", "Brawler", "Wrestler", "@Weight@weight Champion"}},
    {nullptr,          {}},
    {nullptr,          {}},
    {nullptr,          {}},
    {nullptr,          {}},
    {nullptr,          {}},
    {"Spellcasting",   {"Magician", "Thaumaturge", "Eclecticist", "Sorcerer", "Archmage"}},
    {"Conjurations",   {"Ruinous", "Conjurer", "Destroyer", "Devastator", "Annihilator"}},
    {"Enchantments",   {"Charm-Maker", "Infuser", "Bewitcher", "Enchanter", "Spellbinder"}},
    {"Summonings",     {"Caller", "Summoner", "Convoker", "Demonologist", "Hellbinder"}},
    {"Necromancy",     {"Grave Robber", "Reanimator", "Necromancer", "Thanatomancer",
                        "@Genus_Short@ of Death"}},
    {"Translocations", {"Grasshopper", "Placeless @Genus@", "Blinker", "Portalist",
                        "Plane @Walker@"}},
    {"Transmutations", {"Changer", "Transmogrifier", "Alchemist", "Malleable",
                        "Shapeless @Genus@"}},
    {"Divinations",    {"Seer", "Clairvoyant", "Diviner", "Augur", "Oracle"}},
    {"Fire Magic",     {"Firebug", "Arsonist", "Scorcher", "Pyromancer", "Infernalist"}},
    {"Ice Magic",      {"Chiller", "Frost Mage", "Gelid", "Cryomancer", "Englaciator"}},
    {"Air Magic",      {"Gusty", "Cloud Mage", "Aerator", "Anemomancer", "Meteorologist"}},
    {"Earth Magic",    {"Digger", "Geomancer", "Earth Mage", "Metallomancer", "Petrodigitator"}},
    {"Poison Magic",   {"Stinger", "Tainter", "Polluter", "Contaminator", "Envenomancer"}},
    {"Invocations",    {"Believer", "Agitator", "Worldly Agent", "Theurge", "Avatar"}},
    {"Evocations",     {"Charlatan", "Prestidigitator", "Fetichist", "Evocator", "Talismancer"}},
};
// Unarmed Combat for a fighter at least as nimble as strong, and Invocations
// for one without a god.
static const char* const martial_arts_titles[5] = {"Insei", "Martial Artist", "Black Belt",
                                                   "Sensei", "Grand Master"};
static const char* const godless_titles[5] = {"Unbeliever", "Agnostic", "Dissident", "Heretic",
                                              "Apostate"};
// clang-format on
static_assert(std::size(skill_rows) == SK_EVOCATIONS + 1, "one row per skill number");

const char* skill_label(int skill)
{
    if (skill < 0 || skill > SK_EVOCATIONS)
        return nullptr;
    // The unused numbers inside the range need no test of their own: their rows hold a null name.
    return skill_rows[skill].name;
}

bool is_invalid_skill(int skill)
{
    // The range tests must come first, since they keep the table from being indexed out of bounds.
    return skill < 0 || skill > SK_EVOCATIONS || skill_rows[skill].name == nullptr;
}

int skill_exp_needed(int level)
{
    static const int points[] = {0,    200,  300,  500,  750,  1050, 1350,
                                 1700, 2100, 2550, 3150, 3750, 4400, 5250};
    if (level < 0)
        return 0;
    if (level < static_cast<int>(std::size(points)))
        return points[level];
    // Level 14 needs 6200 points and level 27 needs 29600. Callers may ask one level past the
    // highest, as skill_progress does for a skill at 27; the formula simply goes on to 31400.
    return 1800 * level - 19000;
}

int highest_skill(int first, int last, int excluded)
{
    int best = 0;
    int best_level = 0;
    // Above the ranks that init_skill_order and compute_skill_order write, so the first valid
    // skill is taken even at level 0. Without it a character with no trained skill would always
    // come out as skill 0, whatever the range asked for.
    int best_order = 1000;
    for (int sk = first; sk <= last; ++sk)
    {
        if (sk == excluded || is_invalid_skill(sk))
            continue;
        const int level = you.skills[sk];
        if (level > best_level || (level == best_level && you.skill_order[sk] < best_order))
        {
            best = sk;
            best_level = level;
            best_order = you.skill_order[sk];
        }
    }
    return best;
}

void init_skill_order()
{
    // Points in proportion to what the species pays for them, so that a
    // quick learner's skill does not rank above a slow learner's of the same
    // level merely for having cost less.
    auto normalised = [](int sk)
    {
        // 400 points at aptitude 200 and 200 points at aptitude 100 both come to 200, a tie. The
        // aptitude is a divisor, so it must not be 0 for a valid skill.
        return static_cast<unsigned>(you.skill_points[sk]) * 100u
               / static_cast<unsigned>(aptitude_of(sk, you.species));
    };
    for (int i = 0; i < NUM_SKILLS; ++i)
    {
        if (is_invalid_skill(i))
        {
            // Behind every real rank, because fewer than 40 skills can be ahead of another.
            you.skill_order[i] = 100;
            continue;
        }
        const unsigned mine = normalised(i);
        int order = 0;
        // The loop can stop at the last named skill, since higher numbers are invalid and would be
        // skipped anyway.
        for (int j = 0; j <= SK_EVOCATIONS; ++j)
        {
            if (j == i || is_invalid_skill(j) || you.skills[j] != you.skills[i])
                continue;
            const unsigned theirs = normalised(j);
            // Here the higher number wins a tie, while compute_skill_order puts the lower number
            // first.
            if (theirs > mine || (theirs == mine && j > i))
                ++order;
        }
        you.skill_order[i] = static_cast<unsigned char>(order);
    }
}

int skill_from_name(const std::string& name)
{
    // The validity test has to precede the comparison, as comparing a std::string with a null name
    // is undefined.
    for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
        if (!is_invalid_skill(sk) && name == skill_rows[sk].name)
            return sk;
    return SK_FIGHTING;
}

// The species whose words the placeholders of a title take; the player's
// unless skill_title is making a title for another.
static int placeholder_species = -1;

// A negative override means none is set. The species is looked up at each call, so the player's
// current species counts.
static int title_species() { return placeholder_species < 0 ? you.species : placeholder_species; }

static std::string genus_noun() { return species_display_name(title_species(), 1, true, false); }

// The word is joined to the "weight" that follows the placeholder, so a troll gets "Heavyweight
// Champion".
static std::string unarmed_weight_class()
{
    switch (title_species())
    {
    case SP_HIGH_ELF:
    case SP_DEEP_ELF:
    case SP_SLUDGE_ELF:
    case SP_KENKU:
        return "Light";
    case SP_HALFLING:
    case SP_KOBOLD:
        return "Feather";
    case SP_NAGA:
    case SP_CENTAUR:
        return "Cruiser";
    case SP_OGRE:
    case SP_TROLL:
        return "Heavy";
    case SP_SPRIGGAN:
        return "Fly";
    default:
        return "Middle";
    }
}

static const std::map<std::string, std::function<std::string()>>& title_placeholders()
{
    // Built once and kept, so the values are functions rather than finished words: each lookup
    // then sees the species in force at that moment. Keys are case-sensitive, and "Genus" and
    // "genus" differ on purpose in the case of their result.
    static const std::map<std::string, std::function<std::string()>> keys = {
        {"Adj", [] { return species_display_name(title_species(), 1, false, true); }},
        {"Genus", genus_noun},
        {"genus", [] { return lowercase_string(genus_noun()); }},
        {"Genus_Short",
         [] { return title_species() == SP_DEMIGOD ? std::string("God") : genus_noun(); }},
        {"Walker",
         []
         {
             // Completes the top Translocations title: "Plane Slider" for a naga, "Plane Glider"
             // for a kenku, "Plane Walker" for the rest.
             switch (title_species())
             {
             case SP_NAGA:
                 return std::string("Slider");
             case SP_KENKU:
                 return std::string("Glider");
             default:
                 return std::string("Walker");
             }
         }},
        {"Weight", unarmed_weight_class},
    };
    return keys;
}

std::string expand_title_placeholders(const std::string& text)
{
    const auto& keys = title_placeholders();
    std::string out;
    size_t pos = 0;
    while (true)
    {
        const size_t open = text.find('@', pos);
        if (open == std::string::npos)
            break;
        // In "Plane @Walker@" the marks are at 6 and 13, so the key is the six characters from 7
        // and the scan resumes at 14.
        const size_t close = text.find('@', open + 1);
        if (close == std::string::npos)
            break; // a lone "@" and what follows it stay as they are
        out.append(text, pos, open - pos);
        const auto found = keys.find(text.substr(open + 1, close - open - 1));
        const std::string value = found == keys.end() ? std::string() : found->second();
        // An unknown key and a known key with an empty word both end here.
        ASSERT(!value.empty());
        out += value;
        // Resuming after the closing mark means that an inserted word is not itself searched for
        // placeholders.
        pos = close + 1;
    }
    // Copies what follows the last placeholder, or the whole text when it has none.
    out.append(text, pos, std::string::npos);
    return out;
}

// The bands are up to 7, 8 to 14, 15 to 20, 21 to 26, and 27 upwards, so the fifth title is
// reserved for a skill at its maximum.
static int title_level(int skill_level)
{
    if (skill_level < 8)
        return 1;
    if (skill_level < 15)
        return 2;
    if (skill_level < 21)
        return 3;
    if (skill_level < 27)
        return 4;
    return 5;
}

std::string skill_title(int skill, int level, int species, int strength, int dexterity, int god)
{
    // Must stay ahead of the table accesses below, which index by skill unchecked.
    if (is_invalid_skill(skill))
        return "Adventurer";

    if (species == -1)
        species = you.species;
    // Takes the modifier back out of the current stat, so that equipment does not change the
    // title. The floor of 1 applies when the remainder is zero or less.
    if (strength == -1)
        strength = std::max(1, you.stat_str - player_stat_modifier(STAT_STR));
    if (dexterity == -1)
        dexterity = std::max(1, you.stat_dex - player_stat_modifier(STAT_DEX));
    if (god == -1)
        god = you.religion;

    // title_level counts from 1 and the arrays from 0: level 15 gives column 2, the third title.
    const int column = title_level(level) - 1;
    std::string title;
    switch (skill)
    {
    // Equal stats count as nimble: with strength and dexterity both 12, level 27 gives "Grand
    // Master", but strength 13 gives the table's weight champion.
    case SK_UNARMED_COMBAT:
        title =
            dexterity < strength ? skill_rows[skill].titles[column] : martial_arts_titles[column];
        break;
    case SK_SPELLCASTING:
        // The player's own species decides, also for another's score entry.
        title = you.species == SP_OGRE ? "Ogre-Mage" : skill_rows[skill].titles[column];
        break;
    case SK_INVOCATIONS:
        // Having no god is settled first, so the question about prodigal invokers is put just for
        // an actual god.
        if (god == GOD_NO_GOD)
            title = godless_titles[column];
        else if (god_has_prodigal_invokers(god))
            title = "Prodigal";
        else
            title = skill_rows[skill].titles[column];
        break;
    default:
        title = skill_rows[skill].titles[column];
        break;
    }

    // The placeholder functions take no arguments, so the species reaches them through this
    // variable. Restoring the old value matters: otherwise later calls of
    // expand_title_placeholders from outside would keep using this title's species.
    const int saved_species = placeholder_species;
    placeholder_species = species;
    title = expand_title_placeholders(title);
    placeholder_species = saved_species;

    return title.empty() ? "Invalid Title" : title;
}

std::string title_of_player()
{
    // 99 is no skill number, so nothing is excluded.
    const int best = highest_skill(0, SK_EVOCATIONS, 99);
    return skill_title(best, you.skills[best]);
}

bool can_show_aptitudes()
{
    // Applies to the coloured kinds as well as the colourless one; other species pass at any
    // level.
    return !(species_is_draconian(you.species) && you.max_experience_level < 7);
}

int pick_conjuration_book()
{
    const int fire = you.skills[SK_FIRE_MAGIC];
    const int ice = you.skills[SK_ICE_MAGIC];
    const int air = you.skills[SK_AIR_MAGIC];
    const int earth = you.skills[SK_EARTH_MAGIC];

    // Ice against fire decides first, and air against earth is consulted when those two are equal.
    // Ice 3, fire 3, air 2 and earth 1 give 4; with earth 2 as well, the next test gives 3.
    if (ice > fire || (ice == fire && earth < air))
        return 4;
    if (fire > 0 || earth > 0)
        return 3;
    // No skill decides: the aptitudes do, by chance.
    const int ice_draw = random2(aptitude_of(SK_ICE_MAGIC, you.species));
    // Reached just when all four skills are 0. The draws are separate statements because C++
    // leaves the order of two calls within one comparison open, and swapping them would change the
    // outcome for a given random sequence.
    const int fire_draw = random2(aptitude_of(SK_FIRE_MAGIC, you.species));
    // The smaller draw wins, which favours the element with the lower aptitude number, the one
    // that needs fewer points per level. Equal draws give 3.
    return ice_draw < fire_draw ? 4 : 3;
}

// The skill is used as an index without a check, so it must be a valid table index.
int skill_with_low_boost(int skill)
{
    const int s = you.skills[skill];
    // Levels 0 to 4 give 0, 2, 4, 6 and 7. Both formulas yield 6 at level 3, so the result rises
    // without a jump or a dip.
    return s <= 2 ? 2 * s : s + 3;
}
