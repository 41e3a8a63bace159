/*
 * Answers the fixed questions about each god from one constant table, god_rows, in which a god's
 * number is also its index. The lookups share a few helpers: row_of turns a number into its row,
 * or null when it has none, and has_flag and gift_of read one fact from that row, answering false
 * or GIFT_NONE for a null. Static assertions stop the build when a row is missing or out of place,
 * since the lookup relies on the order alone. The table never changes at run time, but Xom's long
 * name and some message colours are drawn at random, so repeated calls may differ.
 */
#include "player/gods.h"

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "world/terrain.h"

#include <cctype>
#include <iterator>

REVISION("$Rev: 10803 $");

namespace
{
// What a god gives of its own choice after a piety gain.
enum god_gift_kind
{
    // Also the answer of gift_of for a number without a row, so all four god_gives_ tests are
    // false for such a number.
    GIFT_NONE,
    GIFT_BOOKS,    // spellbooks of its own schools
    GIFT_ARMS,     // weapons and armour
    GIFT_SERVANTS, // undead servants
    GIFT_DECKS,    // decks of cards
};

// The sets a god belongs to.
enum god_flag : unsigned
{
    // Each flag is a single bit, and none implies another. The good gods' rules on allies and
    // cannibalism are written out in their rows, so a new good god needs those flags set beside
    // this one.
    GF_GOOD = 1U << 0,
    GF_EVIL = 1U << 1,
    GF_CHAOTIC = 1U << 2,
    GF_PRIEST = 1U << 3,             // a new priest may serve it
    GF_PROTECTS_ALLIES = 1U << 4,    // forbids attacking or killing any ally
    GF_LIKES_BUTCHERY = 1U << 5,     // takes corpses butchered during prayer
    GF_HATES_BUTCHERY = 1U << 6,     // forbids butchering while praying
    GF_HATES_CANNIBALISM = 1U << 7,  // forbids eating one's own kind
    GF_TAKES_SACRIFICES = 1U << 8,   // takes items sacrificed at prayer
    GF_JUDGES = 1U << 9,             // keeps piety, judges deeds, chooses gifts
    GF_PRODIGAL_INVOKERS = 1U << 10, // its followers' invocations title is "Prodigal"
    // Where the level builder may draw its altar (see god_altar_drawn).
    GF_COMMON_ALTAR = 1U << 11,
    // The three altar bits are independent of each other: Makhleb carries all three, Deroverided
    // this one and the Abyss's, Lugonu the Abyss's alone.
    GF_BRANCH_ALTAR = 1U << 12,
    GF_ABYSS_ALTAR = 1U << 13,
};

// What varies by god, one row each in god order.
struct god_row
{
    god_type god; // its own number, checked against its place
    const char* short_name;
    const char* long_name; // with its title; Xom's is drawn from xom_titles
    int colour;
    // The alternate colour of its messages, drawn evenly from those given
    // (one draw when there are several); none given: any plain colour.
    int message_colours[3];
    god_gift_kind gift;
    unsigned flags; // god_flag
    // Must equal altar_for_god of the same number, or the build stops. This holds for No God too,
    // whose entry is plain floor.
    dungeon_feature_type altar;
    const char* altar_name; // also the key of its page in dat/descript/features.txt
    // Its follower's title by piety rank 0..7; "%s" stands for the species.
    const char* piety_titles[8];
};

// clang-format off
constexpr god_row god_rows[] = {
    // No God
    {GOD_NO_GOD,
     "No God",
     "No God",
     YELLOW,
     {YELLOW},
     GIFT_NONE,
     0,
     DNGN_FLOOR,
     nullptr,
     {}},
    // Zin
    {GOD_ZIN,
     "Zin",
     "Zin the Law-Giver",
     CYAN,
     {WHITE},
     GIFT_NONE, // feeds the starving at prayer instead
     GF_GOOD | GF_PRIEST | GF_PROTECTS_ALLIES | GF_HATES_CANNIBALISM | GF_TAKES_SACRIFICES
         | GF_JUDGES | GF_COMMON_ALTAR | GF_BRANCH_ALTAR,
     DNGN_ALTAR_ZIN,
     "glowing white marble altar of Zin",
     {"Sinner", "Anchorite", "Apologist", "Pious",
      "Devout", "Orthodox", "Immaculate", "Bringer of Law"}},
    // The Shining One
    {GOD_SHINING_ONE,
     "The Shining One",
     "The Shining One",
     CYAN,
     {YELLOW},
     GIFT_NONE,
     GF_GOOD | GF_PROTECTS_ALLIES | GF_HATES_CANNIBALISM | GF_TAKES_SACRIFICES | GF_JUDGES
         | GF_COMMON_ALTAR | GF_BRANCH_ALTAR,
     DNGN_ALTAR_SHINING_ONE,
     "glowing golden altar of the Shining One",
     {"Sinner", "Acolyte", "Righteous", "Unflinching",
      "Holy Warrior", "Exorcist", "Demon Slayer", "Bringer of Light"}},
    // Dovezizezavir
    {GOD_DOVEZIZEZAVIR,
     "Dovezizezavir",
     "Dovezizezavir",
     LIGHTRED,
     {DARKGREY},
     GIFT_BOOKS,
     GF_EVIL | GF_JUDGES | GF_COMMON_ALTAR | GF_BRANCH_ALTAR | GF_ABYSS_ALTAR,
     DNGN_ALTAR_DOVEZIZEZAVIR,
     "ancient bone altar of Dovezizezavir",
     {"Sinner", "Purveyor of Pain", "Death's Scholar", "Merchant of Misery",
      "Death's Artisan", "Dealer of Despair", "Black Sun", "Lord of Darkness"}},
    // Deroverided
    {GOD_DEROVERIDED,
     "Deroverided",
     "Deroverided the Dark",
     LIGHTRED,
     {RED, DARKGREY},
     GIFT_SERVANTS,
     GF_EVIL | GF_PRIEST | GF_JUDGES | GF_BRANCH_ALTAR | GF_ABYSS_ALTAR,
     DNGN_ALTAR_DEROVERIDED,
     "basalt altar of Deroverided",
     {"Sinner", "Zealot", "Exhumer", "Fey %s",
      "Soul Tainter", "Sculptor of Flesh", "Harbinger of Death", "Grim Reaper"}},
    // Xom
    {GOD_XOM,
     "Xom",
     "",
     YELLOW,
     {},
     GIFT_NONE, // gives by his own whims, not for piety
     GF_CHAOTIC | GF_PRODIGAL_INVOKERS | GF_COMMON_ALTAR | GF_BRANCH_ALTAR | GF_ABYSS_ALTAR,
     DNGN_ALTAR_XOM,
     "shimmering altar of Xom",
     {"Toy", "Toy", "Toy", "Toy",
      "Toy", "Toy", "Toy", "Toy"}},
    // Viruvor
    {GOD_VIRUVOR,
     "Viruvor",
     "Viruvor",
     LIGHTRED,
     {LIGHTMAGENTA, LIGHTRED, LIGHTBLUE},
     GIFT_BOOKS,
     GF_PRODIGAL_INVOKERS | GF_JUDGES | GF_BRANCH_ALTAR | GF_ABYSS_ALTAR,
     DNGN_ALTAR_VIRUVOR,
     "shining altar of Viruvor",
     {"Meek", "Sorcerer's Apprentice", "Scholar of Destruction", "Caster of Ruination",
      "Battle Magician", "Warlock", "Annihilator", "Luminary of Lethal Lore"}},
    // Zadaviz
    {GOD_ZADAVIZ,
     "Zadaviz",
     "Warmaster Zadaviz",
     CYAN,
     {CYAN},
     GIFT_ARMS,
     GF_PROTECTS_ALLIES | GF_LIKES_BUTCHERY | GF_JUDGES | GF_COMMON_ALTAR | GF_BRANCH_ALTAR
         | GF_ABYSS_ALTAR,
     DNGN_ALTAR_ZADAVIZ,
     "iron altar of Zadaviz",
     {"Coward", "Struggler", "Combatant", "Warrior",
      "Knight", "Warmonger", "Commander", "Victor of a Thousand Battles"}},
    // Makhleb
    {GOD_MAKHLEB,
     "Makhleb",
     "Makhleb the Destroyer",
     LIGHTRED,
     {RED, LIGHTRED, YELLOW},
     GIFT_NONE,
     GF_EVIL | GF_CHAOTIC | GF_LIKES_BUTCHERY | GF_JUDGES | GF_COMMON_ALTAR | GF_BRANCH_ALTAR
         | GF_ABYSS_ALTAR,
     DNGN_ALTAR_MAKHLEB,
     "burning altar of Makhleb",
     {"Orderly", "Spawn of Chaos", "Disciple of Annihilation", "Fanfare of Bloodshed",
      "Fiendish", "Demolition %s", "Pandemonic", "Champion of Chaos"}},
    // Zor Uzod
    {GOD_ZOR_UZOD,
     "Zor Uzod",
     "Zor Uzod the Loreminder",
     LIGHTBLUE,
     {BLUE},
     GIFT_BOOKS,
     GF_JUDGES | GF_COMMON_ALTAR | GF_BRANCH_ALTAR | GF_ABYSS_ALTAR,
     DNGN_ALTAR_ZOR_UZOD,
     "deep blue altar of Zor Uzod",
     {"Ignorant", "Disciple", "Student", "Adept",
      "Scribe", "Scholar", "Sage", "Genius of the Arcane"}},
    // Vezu
    {GOD_VEZU,
     "Vezu",
     "Vezu the Wrathful",
     LIGHTRED,
     {RED},
     GIFT_ARMS,
     GF_LIKES_BUTCHERY | GF_PRODIGAL_INVOKERS | GF_JUDGES | GF_COMMON_ALTAR | GF_BRANCH_ALTAR
         | GF_ABYSS_ALTAR,
     DNGN_ALTAR_VEZU,
     "bloodstained altar of Vezu",
     {"Faithless", "Troglodyte", "Angry Troglodyte", "Frenzied",
      "%s of Prey", "Rampant", "Wild %s", "Bane of Scribes"}},
    // Rovirav Ezidi
    {GOD_ROVIRAV_EZIDI,
     "Rovirav Ezidi",
     "Rovirav Ezidi",
     LIGHTMAGENTA,
     {LIGHTMAGENTA},
     GIFT_DECKS,
     GF_TAKES_SACRIFICES | GF_PRODIGAL_INVOKERS | GF_JUDGES | GF_ABYSS_ALTAR,
     DNGN_ALTAR_ROVIRAV_EZIDI,
     "sparkling altar of Rovirav Ezidi",
     {"Unlucky %s", "The Pannier", "The Jester", "The Fortune-Teller",
      "The Soothsayer", "The Magus", "The Cardsharp", "Hand of Fortune"}},
    // Vediredi
    {GOD_VEDIREDI,
     "Vediredi",
     "Vediredi the Healer",
     CYAN,
     {LIGHTBLUE},
     GIFT_NONE,
     GF_GOOD | GF_PROTECTS_ALLIES | GF_HATES_BUTCHERY | GF_HATES_CANNIBALISM | GF_JUDGES
         | GF_COMMON_ALTAR | GF_BRANCH_ALTAR,
     DNGN_ALTAR_VEDIREDI,
     "silver altar of Vediredi",
     {"Sinner", "Comforter", "Caregiver", "Practitioner",
      "Pacifier", "Purifying %s", "Faith Healer", "Bringer of Life"}},
    // Lugonu
    {GOD_LUGONU,
     "Lugonu",
     "Lugonu the Unformed",
     LIGHTRED,
     {LIGHTRED},
     GIFT_NONE,
     GF_EVIL | GF_CHAOTIC | GF_LIKES_BUTCHERY | GF_JUDGES | GF_ABYSS_ALTAR,
     DNGN_ALTAR_LUGONU,
     "corrupted altar of Lugonu",
     {"Faithless", "Abyss-Baptised", "Unweaver", "Distorting %s",
      "Agent of Entropy", "Schismatic", "Envoy of Void", "Corrupter of Planes"}},
    // Beogh
    {GOD_BEOGH,
     "Beogh",
     "Beogh the Brigand",
     LIGHTRED,
     {LIGHTRED, BROWN},
     GIFT_NONE,
     GF_EVIL | GF_PRIEST | GF_HATES_CANNIBALISM | GF_TAKES_SACRIFICES | GF_JUDGES | GF_ABYSS_ALTAR,
     DNGN_ALTAR_BEOGH,
     "roughly hewn altar of Beogh",
     {"Apostate", "Messenger", "Proselytiser", "Priest",
      "Missionary", "Evangelist", "Apostle", "Messiah"}},
};
// clang-format on
} // namespace

// The array is declared without a size, so this counts the rows actually written and catches a god
// added to the enumeration without a row here.
static_assert(std::size(god_rows) == NUM_GODS, "one row per god");

// Over the rows as written, so that a missing row fails only the count above.
static constexpr bool rows_stand_in_god_order()
{
    // Were the rows of Zin and the Shining One swapped, index 1 would hold a row numbered 2 and
    // the check would fail there.
    for (int god = 0; god < static_cast<int>(std::size(god_rows)); ++god)
        if (god_rows[god].god != god || god_rows[god].altar != altar_for_god(god))
            return false;
    return true;
}
// row_of indexes by number and never compares the row's own `god` field, so a misplaced row would
// silently give one god the facts of another.
static_assert(rows_stand_in_god_order(), "the rows and their altars stand in god order");
// Ties the end of the altar features to the last row, so a god added at the end must also move
// LAST_ALTAR_FEATURE.
static_assert(god_rows[std::size(god_rows) - 1].altar == LAST_ALTAR_FEATURE,
              "one altar per god: LAST_ALTAR_FEATURE (world/terrain.h) is the last god's");

// The single bounds check for the table. No God is number 0 and gets a real row; negative numbers,
// NUM_GODS (15), GOD_RANDOM (100) and GOD_NAMELESS (101) get null, which callers must test for.
// The pointer refers to static data and stays valid.
static const god_row* row_of(int god)
{
    return god >= 0 && god < NUM_GODS ? &god_rows[god] : nullptr;
}

// False for a number without a row. Pass one flag at a time: with several bits joined, having just
// one of them would already give true.
static bool has_flag(int god, unsigned flag)
{
    const god_row* row = row_of(god);
    return row && (row->flags & flag);
}

// Drawn from by index over the array's own size, so titles can be added or removed without
// touching god_display_name.
static const char* const xom_titles[] = {"Xom the Random",
                                         "Xom the Random Number God",
                                         "Xom the Tricky",
                                         "Xom the Less-Predictable",
                                         "Xom the Unpredictable",
                                         "Xom of Many Doors",
                                         "Xom the Capricious",
                                         "Xom of Bloodstained Whimsey",
                                         "Xom of Enforced Whimsey",
                                         "Xom of Bone-Dry Humour",
                                         "Xom of Malevolent Giggling",
                                         "Xom of Malicious Giggling",
                                         "Xom the Psychotic",
                                         "Xom of Gnomic Intent",
                                         "Xom the Fickle",
                                         "Xom of Unknown Intention",
                                         "The Xom-Meister",
                                         "Xom the Begetter of Turbulence",
                                         "Xom the Begetter of Discontinuities"};

// Takes a plain int because it also names numbers that lie outside the table. A caller that needs
// the same long name of Xom twice must keep the string, since each call draws again.
std::string god_display_name(int god, bool long_name)
{
    // Must come before the row lookup, because the long name in Xom's row is empty.
    if (long_name && god == GOD_XOM)
    {
        // One call in three picks among the 19 titles, so a given title turns up about once in 57
        // calls; the other two in three give the fixed name below.
        if (one_chance_in(3))
            return xom_titles[random2(static_cast<int>(std::size(xom_titles)))];
        return "Xom of Chaos";
    }
    if (const god_row* row = row_of(god))
        return long_name ? row->long_name : row->short_name;
    // From here on the number has no row. Three such numbers have names of their own; others, such
    // as 16 or -1, end at the empty string.
    if (god == NUM_GODS)
        return "Buggy";
    if (god == GOD_RANDOM)
        return "random";
    if (god == GOD_NAMELESS)
        return "nameless";
    return "";
}

// The relation is not symmetric. Zin hates the followers of Xom for being chaotic, while the
// Shining One does not, as Xom is not evil; Xom, not being good, hates the followers of both.
bool god_hates_your_god(int god, int your_god)
{
    // For a god that is not good the test below would otherwise claim that it hates its own
    // followers.
    ASSERT(god != your_god);
    // A number without a row is not good either, so it also answers true here.
    if (!god_is_good(god))
        return true;
    return god_is_evil(your_god) || (god == GOD_ZIN && is_chaotic_god(your_god));
}

int god_colour(int god)
{
    const god_row* row = row_of(god);
    return row ? row->colour : YELLOW;
}

// Counts the colours given in the row, then draws one of them. Makhleb's row gives three, so the
// draw is over indices 0 to 2; Zin's gives one, so the index is always 0.
int god_message_colour(int god)
{
    const god_row* row = row_of(god);
    if (!row)
        return YELLOW;
    int count = 0;
    // Entries a row leaves out are zero-initialised, and the first BLACK ends the list. BLACK
    // therefore cannot serve as a message colour, and a row that fills all three places is stopped
    // by the size test, which has to come first.
    while (count < static_cast<int>(std::size(row->message_colours))
           && row->message_colours[count] != BLACK)
        ++count;
    // Xom's empty list ends up here, which also keeps random2 from being asked to draw from
    // nothing.
    if (count == 0)
        return random_plain_colour();
    return row->message_colours[random2(count)];
}

// A row holds a single gift kind, so at most one of the four tests below is true for a god.
static god_gift_kind gift_of(int god)
{
    const god_row* row = row_of(god);
    return row ? row->gift : GIFT_NONE;
}

bool god_gives_books(int god) { return gift_of(god) == GIFT_BOOKS; }

bool god_gives_arms(int god) { return gift_of(god) == GIFT_ARMS; }

bool god_gives_servants(int god) { return gift_of(god) == GIFT_SERVANTS; }

bool god_gives_decks(int god) { return gift_of(god) == GIFT_DECKS; }

bool god_protects_allies(int god) { return has_flag(god, GF_PROTECTS_ALLIES); }

// Not the opposite of god_is_evil: Xom, Viruvor, Zadaviz, Zor Uzod, Vezu and Rovirav Ezidi are
// neither good nor evil.
bool god_is_good(int god) { return has_flag(god, GF_GOOD); }

bool god_likes_butchery(int god) { return has_flag(god, GF_LIKES_BUTCHERY); }

bool god_hates_butchery(int god) { return has_flag(god, GF_HATES_BUTCHERY); }

// Works on its own copy of the text, so the caller's string is untouched.
static std::string lower_case_of(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Goes through the rows in god order and returns at once on a full match, while partial matches
// are only noted until the loop ends. "No God" takes part as well: "go" lies in both "No God" and
// "Lugonu" and so finds no god, while "lugo" finds Lugonu.
god_type find_god_by_name(const std::string& text, bool exact)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or blank text must stop here, because an empty fragment would lie inside every name.
    if (first == std::string::npos)
        return GOD_NO_GOD;
    // Cannot fail, since a character that is not white space was found above. For "  Xom " first
    // is 2 and last is 4, which leaves three characters.
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string wanted = lower_case_of(text.substr(first, last - first + 1));

    int partial = GOD_NO_GOD;
    int partial_count = 0;
    for (const god_row& row : god_rows)
    {
        const std::string name = lower_case_of(row.short_name);
        // Tested before the fragment rule, so a full name wins even when an earlier row has
        // already been noted as a partial match.
        if (name == wanted)
            return row.god;
        if (!exact && name.find(wanted) != std::string::npos)
        {
            // A fragment that two names share names neither.
            if (++partial_count == 2)
                return GOD_NO_GOD;
            // Kept back rather than returned, because a later row may match too: "vez" is noted
            // for Dovezizezavir, then also found in Vezu, and the answer becomes GOD_NO_GOD.
            partial = row.god;
        }
    }
    return partial_count == 1 ? static_cast<god_type>(partial) : GOD_NO_GOD;
}

bool god_hates_cannibalism(int god) { return has_flag(god, GF_HATES_CANNIBALISM); }

// A number that names no god (GOD_RANDOM before the draw) is taken to judge.
bool god_judges(int god) { return row_of(god) ? has_flag(god, GF_JUDGES) : god != GOD_NO_GOD; }

// Separate from evil: Makhleb and Lugonu are both, Xom is chaotic only.
bool is_chaotic_god(int god) { return has_flag(god, GF_CHAOTIC); }

bool is_priest_god(int god) { return has_flag(god, GF_PRIEST); }

int piety_threshold(int power_index)
{
    static const int thresholds[] = {30, 50, 75, 100, 120};
    // Indices -1 and 5 both give 255, while index 4 still gives the last threshold, 120.
    if (power_index < 0 || power_index >= static_cast<int>(std::size(thresholds)))
        return 255;
    return thresholds[power_index];
}

bool god_is_evil(int god) { return has_flag(god, GF_EVIL); }

bool god_accepts_sacrifices(int god)
{
    // Stricter than the check in row_of: No God has a row and would quietly answer false, but
    // asking about it is reported here like any other number that names no god.
    if (god <= GOD_NO_GOD || god >= NUM_GODS)
    {
        mprf_channel(MSGCH_ERROR, "Bad god, no biscuit! %d", god);
        return false;
    }
    return has_flag(god, GF_TAKES_SACRIFICES);
}

bool god_has_prodigal_invokers(int god) { return has_flag(god, GF_PRODIGAL_INVOKERS); }

// Returns the title as the table has it, with any "%s" still in place: rank 3 under Deroverided
// gives "Fey %s", and the caller puts in the species.
std::string god_piety_title(int god, int rank)
{
    const god_row* row = row_of(god);
    // The null test is for No God, whose titles are all null; a std::string must not be built from
    // a null pointer.
    if (!row || rank < 0 || rank >= static_cast<int>(std::size(row->piety_titles))
        || !row->piety_titles[rank])
        return "";
    return row->piety_titles[rank];
}

std::string god_altar_name(int god)
{
    const god_row* row = row_of(god);
    // No God has a row but no altar name, so both pointers are tested before the string is built.
    return row && row->altar_name ? row->altar_name : "";
}

bool god_altar_drawn(int god, altar_draw draw)
{
    switch (draw)
    {
    case ALTAR_DRAW_COMMON:
        return has_flag(god, GF_COMMON_ALTAR);
    case ALTAR_DRAW_BRANCH:
        return has_flag(god, GF_BRANCH_ALTAR);
    case ALTAR_DRAW_ABYSS:
        return has_flag(god, GF_ABYSS_ALTAR);
    }
    // Reached only by a value outside the three draws; a draw added to the enumeration without a
    // case above would hold no altars.
    return false;
}
