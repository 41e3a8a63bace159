#include "player/gods.h"

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"

#include <cctype>
#include <iterator>

REVISION("$Rev: 10803 $");

static const char* const god_short_names[] = {
    "No God",   "Zin",     "The Shining One", "Dovezizezavir", "Deroverided", "Xom",
    "Viruvor",  "Zadaviz", "Makhleb",         "Zor Uzod",      "Vezu",        "Rovirav Ezidi",
    "Vediredi", "Lugonu",  "Beogh",           "Buggy"};
static_assert(std::size(god_short_names) == NUM_GODS + 1, "one name per god and one past them");

// The long names of gods 0..14; Xom's is drawn from his titles instead.
static const char* const god_long_names[] = {"No God",
                                             "Zin the Law-Giver",
                                             "The Shining One",
                                             "Dovezizezavir",
                                             "Deroverided the Dark",
                                             "",
                                             "Viruvor",
                                             "Warmaster Zadaviz",
                                             "Makhleb the Destroyer",
                                             "Zor Uzod the Loreminder",
                                             "Vezu the Wrathful",
                                             "Rovirav Ezidi",
                                             "Vediredi the Healer",
                                             "Lugonu the Unformed",
                                             "Beogh the Brigand"};
static_assert(std::size(god_long_names) == NUM_GODS, "one long name per god");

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

std::string god_display_name(int god, bool long_name)
{
    if (long_name && god == GOD_XOM)
    {
        if (one_chance_in(3))
            return xom_titles[random2(static_cast<int>(std::size(xom_titles)))];
        return "Xom of Chaos";
    }
    if (long_name && god >= 0 && god < NUM_GODS)
        return god_long_names[god];
    if (god >= 0 && god <= NUM_GODS)
        return god_short_names[god];
    if (god == GOD_RANDOM)
        return "random";
    if (god == GOD_NAMELESS)
        return "nameless";
    return "";
}

bool god_hates_your_god(int god, int your_god)
{
    ASSERT(god != your_god);
    if (!god_is_good(god))
        return true;
    return god_is_evil(your_god) || (god == GOD_ZIN && is_chaotic_god(your_god));
}

int god_colour(int god)
{
    switch (god)
    {
    case GOD_ZIN:
    case GOD_SHINING_ONE:
    case GOD_ZADAVIZ:
    case GOD_VEDIREDI:
        return CYAN;
    case GOD_DOVEZIZEZAVIR:
    case GOD_DEROVERIDED:
    case GOD_VIRUVOR:
    case GOD_MAKHLEB:
    case GOD_VEZU:
    case GOD_LUGONU:
    case GOD_BEOGH:
        return LIGHTRED;
    case GOD_ZOR_UZOD:
        return LIGHTBLUE;
    case GOD_ROVIRAV_EZIDI:
        return LIGHTMAGENTA;
    default:
        return YELLOW; // no god, Xom and anything unknown
    }
}

namespace
{
// What a god gives of its own choice after a piety gain.
enum god_gift_kind
{
    GIFT_NONE,
    GIFT_BOOKS,    // spellbooks of its own schools
    GIFT_ARMS,     // weapons and armour
    GIFT_SERVANTS, // undead servants
    GIFT_DECKS,    // decks of cards
};
} // namespace

// By god number.
static const god_gift_kind gift_kinds[] = {
    /* no god        */ GIFT_NONE,
    /* Zin           */ GIFT_NONE, // feeds the starving at prayer instead
    /* Shining One   */ GIFT_NONE,
    /* Dovezizezavir */ GIFT_BOOKS,
    /* Deroverided   */ GIFT_SERVANTS,
    /* Xom           */ GIFT_NONE, // gives by his own whims, not for piety
    /* Viruvor       */ GIFT_BOOKS,
    /* Zadaviz       */ GIFT_ARMS,
    /* Makhleb       */ GIFT_NONE,
    /* Zor Uzod      */ GIFT_BOOKS,
    /* Vezu          */ GIFT_ARMS,
    /* Rovirav Ezidi */ GIFT_DECKS,
    /* Vediredi      */ GIFT_NONE,
    /* Lugonu        */ GIFT_NONE,
    /* Beogh         */ GIFT_NONE,
};
static_assert(std::size(gift_kinds) == NUM_GODS, "one gift kind per god");

static god_gift_kind gift_of(int god)
{
    return god >= 0 && god < NUM_GODS ? gift_kinds[god] : GIFT_NONE;
}

bool god_gives_books(int god) { return gift_of(god) == GIFT_BOOKS; }

bool god_gives_arms(int god) { return gift_of(god) == GIFT_ARMS; }

bool god_gives_servants(int god) { return gift_of(god) == GIFT_SERVANTS; }

bool god_gives_decks(int god) { return gift_of(god) == GIFT_DECKS; }

bool god_protects_allies(int god) { return god_is_good(god) || god == GOD_ZADAVIZ; }

bool god_is_good(int god)
{
    return god == GOD_ZIN || god == GOD_SHINING_ONE || god == GOD_VEDIREDI;
}

bool god_likes_butchery(int god)
{
    return god == GOD_ZADAVIZ || god == GOD_MAKHLEB || god == GOD_VEZU || god == GOD_LUGONU;
}

bool god_hates_butchery(int god) { return god == GOD_VEDIREDI; }

static std::string lower_case_of(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

god_type find_god_by_name(const std::string& text, bool exact)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return GOD_NO_GOD;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string wanted = lower_case_of(text.substr(first, last - first + 1));

    int partial = GOD_NO_GOD;
    int partial_count = 0;
    for (int god = GOD_NO_GOD; god <= GOD_BEOGH; ++god)
    {
        const std::string name = lower_case_of(god_short_names[god]);
        if (name == wanted)
            return static_cast<god_type>(god);
        if (!exact && name.find(wanted) != std::string::npos)
        {
            // A fragment that two names share names neither.
            if (++partial_count == 2)
                return GOD_NO_GOD;
            partial = god;
        }
    }
    return partial_count == 1 ? static_cast<god_type>(partial) : GOD_NO_GOD;
}

bool god_hates_cannibalism(int god) { return god_is_good(god) || god == GOD_BEOGH; }

bool god_judges(int god) { return god != GOD_NO_GOD && god != GOD_XOM; }

bool is_chaotic_god(int god) { return god == GOD_XOM || god == GOD_MAKHLEB || god == GOD_LUGONU; }

bool is_priest_god(int god) { return god == GOD_ZIN || god == GOD_DEROVERIDED || god == GOD_BEOGH; }

int piety_threshold(int power_index)
{
    static const int thresholds[] = {30, 50, 75, 100, 120};
    if (power_index < 0 || power_index >= static_cast<int>(std::size(thresholds)))
        return 255;
    return thresholds[power_index];
}

bool god_is_evil(int god)
{
    return god == GOD_DOVEZIZEZAVIR || god == GOD_DEROVERIDED || god == GOD_MAKHLEB
           || god == GOD_LUGONU || god == GOD_BEOGH;
}

bool god_accepts_sacrifices(int god)
{
    if (god <= GOD_NO_GOD || god >= NUM_GODS)
    {
        mprf_channel(MSGCH_ERROR, "Bad god, no biscuit! %d", god);
        return false;
    }
    return god == GOD_ZIN || god == GOD_SHINING_ONE || god == GOD_ROVIRAV_EZIDI || god == GOD_BEOGH;
}
