// The gods as data: names, colours, classes, name lookup, piety ranks and
// the texts that describe a god, and the one way god texts are spoken.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/defines.h"
#include "foundation/message_history.h"
#include "monster_fixture.h"
#include "monsters/monster_record.h"
#include "player/gods.h"
#include "player/player_queries.h"
#include "religion/god_texts.h"
#include "religion/religion.h"
#include "text_db_fixture.h"

// Adds nothing to the base fixture but a suite name. The tests that need no prepared player or
// level are plain TEST cases under other suite names.
class GodAttributesTest : public MonsterWorldTest
{
};

TEST_F(GodAttributesTest, NamesAndColours)
{
    // The id is a plain int so that values outside the enumeration, such as -1, 16 and 99, can be
    // passed as they are. Those must give an empty name and yellow, while NUM_GODS, GOD_RANDOM and
    // GOD_NAMELESS have names of their own.
    const struct
    {
        int god;
        const char* short_name;
        const char* long_name; // null: drawn afresh (Xom)
        int colour;
    } cases[] = {
        {GOD_NO_GOD, "No God", "No God", YELLOW},
        {GOD_ZIN, "Zin", "Zin the Law-Giver", CYAN},
        {GOD_SHINING_ONE, "The Shining One", "The Shining One", CYAN},
        {GOD_DOVEZIZEZAVIR, "Dovezizezavir", "Dovezizezavir", LIGHTRED},
        {GOD_DEROVERIDED, "Deroverided", "Deroverided the Dark", LIGHTRED},
        {GOD_XOM, "Xom", nullptr, YELLOW},
        {GOD_VIRUVOR, "Viruvor", "Viruvor", LIGHTRED},
        {GOD_ZADAVIZ, "Zadaviz", "Warmaster Zadaviz", CYAN},
        {GOD_MAKHLEB, "Makhleb", "Makhleb the Destroyer", LIGHTRED},
        {GOD_ZOR_UZOD, "Zor Uzod", "Zor Uzod the Loreminder", LIGHTBLUE},
        {GOD_VEZU, "Vezu", "Vezu the Wrathful", LIGHTRED},
        {GOD_ROVIRAV_EZIDI, "Rovirav Ezidi", "Rovirav Ezidi", LIGHTMAGENTA},
        {GOD_VEDIREDI, "Vediredi", "Vediredi the Healer", CYAN},
        {GOD_LUGONU, "Lugonu", "Lugonu the Unformed", LIGHTRED},
        {GOD_BEOGH, "Beogh", "Beogh the Brigand", LIGHTRED},
        {NUM_GODS, "Buggy", "Buggy", YELLOW},
        {GOD_RANDOM, "random", "random", YELLOW},
        {GOD_NAMELESS, "nameless", "nameless", YELLOW},
        {-1, "", "", YELLOW},
        {16, "", "", YELLOW},
        {99, "", "", YELLOW},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(god_display_name(c.god), c.short_name) << c.god;
        // Xom's row has no fixed long name to compare with, as it is drawn anew on each call; the
        // loop further down covers it.
        if (c.long_name)
        {
            EXPECT_EQ(god_display_name(c.god, true), c.long_name) << c.god;
        }
        EXPECT_EQ(god_colour(c.god), c.colour) << c.god;
    }

    // Xom's title changes from call to call; about two in three are the
    // plain "Xom of Chaos", the others one of the nineteen titles.
    std::set<std::string> titles;
    int plain = 0;
    // Two thirds of 3000 calls is 2000, with a standard deviation of about 26, so the tolerance of
    // 150 is wide. The remaining thousand calls are shared by nineteen titles, some 50 each if
    // drawn evenly, which is enough for every one to turn up.
    for (int i = 0; i < 3000; ++i)
    {
        const std::string title = god_display_name(GOD_XOM, true);
        EXPECT_NE(title.find("Xom"), std::string::npos) << title;
        plain += title == "Xom of Chaos";
        titles.insert(title);
    }
    // The nineteen titles and the plain one make 20. A title that could no longer be drawn, or a
    // new one, changes this number.
    EXPECT_EQ(titles.size(), 20u);
    EXPECT_NEAR(plain, 2000, 150);
    EXPECT_TRUE(titles.count("The Xom-Meister"));
    EXPECT_TRUE(titles.count("Xom the Begetter of Discontinuities"));
}

TEST_F(GodAttributesTest, Classes)
{
    // Columns: good, evil, chaotic, priest, likes butchery, hates butchery,
    // hates cannibalism, judges (keeps piety: any but no god and Xom), gives
    // books, gives arms, protects allies.
    const struct
    {
        // The flags are filled by position, so the order of the members here and of the columns in
        // the rows must change together.
        int god;
        bool good, evil, chaotic, priest, likes_butchery, hates_butchery, cannibalism, judges,
            books, arms, allies;
    } cases[] = {
        {GOD_NO_GOD, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {GOD_ZIN, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1},
        {GOD_SHINING_ONE, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1},
        {GOD_DOVEZIZEZAVIR, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0},
        {GOD_DEROVERIDED, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0},
        {GOD_XOM, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {GOD_VIRUVOR, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0},
        {GOD_ZADAVIZ, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1},
        {GOD_MAKHLEB, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0},
        {GOD_ZOR_UZOD, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0},
        {GOD_VEZU, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0},
        {GOD_ROVIRAV_EZIDI, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {GOD_VEDIREDI, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1},
        {GOD_LUGONU, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0},
        {GOD_BEOGH, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0},
        {GOD_RANDOM, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(god_is_good(c.god), c.good) << c.god;
        EXPECT_EQ(god_is_evil(c.god), c.evil) << c.god;
        EXPECT_EQ(is_chaotic_god(c.god), c.chaotic) << c.god;
        EXPECT_EQ(is_priest_god(c.god), c.priest) << c.god;
        EXPECT_EQ(god_likes_butchery(c.god), c.likes_butchery) << c.god;
        EXPECT_EQ(god_hates_butchery(c.god), c.hates_butchery) << c.god;
        EXPECT_EQ(god_hates_cannibalism(c.god), c.cannibalism) << c.god;
        EXPECT_EQ(god_judges(c.god), c.judges) << c.god;
        EXPECT_EQ(god_gives_books(c.god), c.books) << c.god;
        EXPECT_EQ(god_gives_arms(c.god), c.arms) << c.god;
        // Only one god gives servants and one gives decks, so these two are compared with that god
        // directly instead of taking a column each.
        EXPECT_EQ(god_gives_servants(c.god), c.god == GOD_DEROVERIDED) << c.god;
        EXPECT_EQ(god_gives_decks(c.god), c.god == GOD_ROVIRAV_EZIDI) << c.god;
        EXPECT_EQ(god_protects_allies(c.god), c.allies) << c.god;
    }

    // The question has a direction: whether the first god hates the player for worshipping the
    // second.
    const struct
    {
        int god, your_god;
        bool hates;
    } hatred[] = {
        {GOD_MAKHLEB, GOD_ZIN, true}, // every god not good
        {GOD_XOM, GOD_VIRUVOR, true},      {GOD_SHINING_ONE, GOD_MAKHLEB, true},
        {GOD_SHINING_ONE, GOD_XOM, false}, {GOD_ZIN, GOD_XOM, true}, // Zin hates chaos too
        {GOD_ZIN, GOD_LUGONU, true},       {GOD_VEDIREDI, GOD_ZOR_UZOD, false},
        {GOD_ZIN, GOD_SHINING_ONE, false}, {GOD_VEDIREDI, GOD_BEOGH, true},
    };
    for (const auto& c : hatred)
        EXPECT_EQ(god_hates_your_god(c.god, c.your_god), c.hates) << c.god << " " << c.your_god;
}

// Takes the altar, title and message colour data of each god together, with NUM_GODS and -1 as ids
// that must fall back to empty texts, no altar draws and yellow.
TEST_F(GodAttributesTest, AltarsTitlesAndMessageColours)
{
    // Columns: the altar's name (its key in features.txt), its place in the
    // builder's common, branch and Abyss draws, a "Prodigal" invoker, the
    // title at piety rank 7, and the colours its messages are drawn from
    // (none listed: any plain colour).
    // clang-format off
    const struct
    {
        int god;
        const char* altar;
        bool common, branch, abyss, prodigal;
        const char* top_title;
        // An empty set stands for the whole plain range, so that Xom's row need not list fifteen
        // colours.
        std::set<int> colours;
    } cases[] = {
        {GOD_NO_GOD, "", 0, 0, 0, 0, "", {YELLOW}},
        {GOD_ZIN, "glowing white marble altar of Zin", 1, 1, 0, 0, "Bringer of Law", {WHITE}},
        {GOD_SHINING_ONE, "glowing golden altar of the Shining One", 1, 1, 0, 0,
         "Bringer of Light", {YELLOW}},
        {GOD_DOVEZIZEZAVIR, "ancient bone altar of Dovezizezavir", 1, 1, 1, 0, "Lord of Darkness",
         {DARKGREY}},
        {GOD_DEROVERIDED, "basalt altar of Deroverided", 0, 1, 1, 0, "Grim Reaper",
         {RED, DARKGREY}},
        {GOD_XOM, "shimmering altar of Xom", 1, 1, 1, 1, "Toy", {}},
        {GOD_VIRUVOR, "shining altar of Viruvor", 0, 1, 1, 1, "Luminary of Lethal Lore",
         {LIGHTMAGENTA, LIGHTRED, LIGHTBLUE}},
        {GOD_ZADAVIZ, "iron altar of Zadaviz", 1, 1, 1, 0, "Victor of a Thousand Battles", {CYAN}},
        {GOD_MAKHLEB, "burning altar of Makhleb", 1, 1, 1, 0, "Champion of Chaos",
         {RED, LIGHTRED, YELLOW}},
        {GOD_ZOR_UZOD, "deep blue altar of Zor Uzod", 1, 1, 1, 0, "Genius of the Arcane", {BLUE}},
        {GOD_VEZU, "bloodstained altar of Vezu", 1, 1, 1, 1, "Bane of Scribes", {RED}},
        {GOD_ROVIRAV_EZIDI, "sparkling altar of Rovirav Ezidi", 0, 0, 1, 1, "Hand of Fortune",
         {LIGHTMAGENTA}},
        {GOD_VEDIREDI, "silver altar of Vediredi", 1, 1, 0, 0, "Bringer of Life", {LIGHTBLUE}},
        {GOD_LUGONU, "corrupted altar of Lugonu", 0, 0, 1, 0, "Corrupter of Planes", {LIGHTRED}},
        {GOD_BEOGH, "roughly hewn altar of Beogh", 0, 0, 1, 0, "Messiah", {LIGHTRED, BROWN}},
        {NUM_GODS, "", 0, 0, 0, 0, "", {YELLOW}},
        {-1, "", 0, 0, 0, 0, "", {YELLOW}},
    };
    // clang-format on
    std::set<int> plain_colours;
    // The plain colours are 1 to 15; colour 0 is not among those a message may be drawn in.
    for (int colour = 1; colour <= 15; ++colour)
        plain_colours.insert(colour);
    for (const auto& c : cases)
    {
        // The checks in this loop carry no text of their own, so the trace supplies the god's
        // number when one of them fails.
        SCOPED_TRACE(testing::Message() << "god " << c.god);
        EXPECT_EQ(god_altar_name(c.god), c.altar);
        EXPECT_EQ(god_altar_drawn(c.god, ALTAR_DRAW_COMMON), c.common);
        EXPECT_EQ(god_altar_drawn(c.god, ALTAR_DRAW_BRANCH), c.branch);
        EXPECT_EQ(god_altar_drawn(c.god, ALTAR_DRAW_ABYSS), c.abyss);
        EXPECT_EQ(god_has_prodigal_invokers(c.god), c.prodigal);
        EXPECT_EQ(god_piety_title(c.god, 7), c.top_title);
        std::set<int> drawn;
        // The colour is drawn at random, so the set of results is collected and compared as a
        // whole: a colour not listed fails, and so does a listed one that never comes up. With
        // fifteen colours drawn evenly, missing one in 600 draws is practically impossible.
        for (int i = 0; i < 600; ++i)
            drawn.insert(god_message_colour(c.god));
        EXPECT_EQ(drawn, c.colours.empty() ? plain_colours : c.colours);
    }
    // The title comes back with its placeholder still in it; filling in the %s is left to the
    // caller.
    EXPECT_EQ(god_piety_title(GOD_DEROVERIDED, 3), "Fey %s");
    // Rank 7 is the highest, so -1 and 8 lie just outside the range on either side and must give
    // an empty title instead of reading past the table.
    for (int rank : {-1, 8})
        EXPECT_EQ(god_piety_title(GOD_ZIN, rank), "") << rank;
}

TEST(GodAttributesDeathTest, HatingOnesOwnGodIsRefused)
{
    // Equal gods break the precondition of god_hates_your_god. Callers have to rule out the
    // player's own god before they ask.
    EXPECT_DEATH(god_hates_your_god(GOD_ZIN, GOD_ZIN), "god != your_god");
}

// The lookup ignores case and blanks at both ends. An exact search needs the whole short name, an
// inexact one accepts any part of it as long as it fits a single god.
TEST_F(GodAttributesTest, FindGodByName)
{
    // The part "ezid" occurs in one name only and finds Rovirav Ezidi, but fails as an exact name.
    // The single letter "e" fits several gods and so finds none. GOD_NO_GOD is the answer both for
    // a failed search and for the text "no god", so a caller can't tell these two apart by the
    // result.
    const struct
    {
        const char* text;
        bool exact;
        int god;
    } cases[] = {
        {"  ZIN \t", true, GOD_ZIN},
        {"zin", false, GOD_ZIN},
        {"the shining one", true, GOD_SHINING_ONE},
        {"ezid", false, GOD_ROVIRAV_EZIDI},
        {"ezid", true, GOD_NO_GOD},
        {"e", false, GOD_NO_GOD}, // in many names
        {"", false, GOD_NO_GOD},
        {" \r\n", false, GOD_NO_GOD},
        {"no god", true, GOD_NO_GOD},
        {"Beogh", false, GOD_BEOGH},
        {"uzo", false, GOD_ZOR_UZOD},
        {"xom the random", false, GOD_NO_GOD}, // long names are not searched
        {"buggy", false, GOD_NO_GOD},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_god_by_name(c.text, c.exact), c.god) << '"' << c.text << '"';
}

TEST_F(GodAttributesTest, ThresholdsRanksAndDescriptions)
{
    const int thresholds[] = {30, 50, 75, 100, 120};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(piety_threshold(i), thresholds[i]);
    // An index outside 0 to 4 gives 255, the top of the 8-bit range that piety is stored in.
    for (int index : {-1, 5, 6, 100})
        EXPECT_EQ(piety_threshold(index), 255) << index;

    // From 30 up to 160 the rank is one more than the number of thresholds reached: piety 75 has
    // reached 30, 50 and 75 and so has rank 4. Below 30 the rank is 1 from 6 on and 0 under that,
    // and 161 brings rank 7. The mood follows steps of its own: 30 raises the rank but not the
    // mood, 41 the mood but not the rank.
    const struct
    {
        int piety;
        int rank;
        const char* mood;
    } cases[] = {
        {0, 0, "displeased"},
        {5, 0, "displeased"},
        {6, 1, "noncommittal"},
        {20, 1, "noncommittal"},
        {21, 1, "pleased with you"},
        {30, 2, "pleased with you"},
        {41, 2, "most pleased with you"},
        {50, 3, "most pleased with you"},
        {71, 3, "greatly pleased with you"},
        {75, 4, "greatly pleased with you"},
        {100, 5, "greatly pleased with you"},
        {101, 5, "extremely pleased with you"},
        {120, 6, "extremely pleased with you"},
        {130, 6, "extremely pleased with you"},
        {131, 6, "exalted by your worship"},
        {160, 6, "exalted by your worship"},
        {161, 7, "exalted by your worship"},
        {200, 7, "exalted by your worship"},
    };
    you.religion = GOD_MAKHLEB;
    for (const auto& c : cases)
    {
        you.piety = static_cast<uint8_t>(c.piety);
        // Given a number, piety_rank judges that number; without one it reads the player's piety.
        // Both must agree, which is why the player's piety is set first.
        EXPECT_EQ(piety_rank(c.piety), c.rank) << c.piety;
        EXPECT_EQ(piety_rank(), c.rank) << c.piety;
        EXPECT_EQ(piety_description(), std::string("Makhleb is ") + c.mood + ".") << c.piety;
    }

    // While a finished game is recorded the god "was" pleased.
    yorel_state.updating_scores = true;
    yorel_state.need_save = false;
    EXPECT_EQ(piety_description(), "Makhleb was exalted by your worship.");
    yorel_state.need_save = true;
    EXPECT_EQ(piety_description(), "Makhleb is exalted by your worship.");
    // yorel_state is shared by the whole test program, so the flag is cleared again before the
    // next test.
    yorel_state.updating_scores = false;
}

// Gain and loss are listed separately because one can't be derived from the other: Zor Uzod's
// second power is gained as opening the mind to new spells and lost as no longer forgetting them
// at will.
TEST_F(GodAttributesTest, PowerSentences)
{
    // Every power text of every god, as it is spoken on gain and on loss.
    const struct
    {
        // Powers count from 0 to 4, like the indexes of piety_threshold. An empty text in both
        // columns means that there is nothing to announce, as for Zin's powers 2 and 3, and the
        // same holds for an index of 5 or for an id that is no god.
        int god, power;
        const char* gained;
        const char* lost;
    } cases[] = {
        {GOD_ZIN, 0, "You can now recite Zin's Axioms of Law.",
         "You can no longer recite Zin's Axioms of Law."},
        {GOD_ZIN, 1, "You can now call upon Zin for vitalisation.",
         "You can no longer call upon Zin for vitalisation."},
        {GOD_ZIN, 2, "", ""},
        {GOD_ZIN, 3, "", ""},
        {GOD_ZIN, 4, "You can now call upon Zin to create a sanctuary.",
         "You can no longer call upon Zin to create a sanctuary."},
        {GOD_SHINING_ONE, 0, "You and your allies can gain power from killing evil.",
         "You and your allies can no longer gain power from killing evil."},
        {GOD_SHINING_ONE, 1, "You can now call upon the Shining One for a divine shield.",
         "You can no longer call upon the Shining One for a divine shield."},
        {GOD_SHINING_ONE, 2, "", ""},
        {GOD_SHINING_ONE, 3, "You can now hurl blasts of cleansing flame.",
         "You can no longer hurl blasts of cleansing flame."},
        {GOD_SHINING_ONE, 4, "You can now summon a divine warrior.",
         "You can no longer summon a divine warrior."},
        {GOD_DOVEZIZEZAVIR, 0, "You can now recall your undead slaves.",
         "You can no longer recall your undead slaves."},
        {GOD_DOVEZIZEZAVIR, 1,
         "Dovezizezavir is protecting you from some side-effects of death magic.",
         "Dovezizezavir is no longer shielding you from miscast death magic."},
        {GOD_DOVEZIZEZAVIR, 2, "You can now permanently enslave the undead.",
         "You can no longer permanently enslave the undead."},
        {GOD_DOVEZIZEZAVIR, 3, "", ""},
        {GOD_DOVEZIZEZAVIR, 4, "You can now summon an emissary of Death.",
         "You can no longer summon an emissary of Death."},
        {GOD_DEROVERIDED, 0, "You can now animate remains.", "You can no longer animate remains."},
        {GOD_DEROVERIDED, 1, "You can now recall your undead slaves.",
         "You can no longer recall your undead slaves."},
        {GOD_DEROVERIDED, 2, "You can now animate legions of the dead.",
         "You can no longer animate legions of the dead."},
        {GOD_DEROVERIDED, 3, "You can now drain ambient lifeforce.",
         "You can no longer drain ambient lifeforce."},
        {GOD_DEROVERIDED, 4, "You can now enslave living souls.",
         "You can no longer enslave living souls."},
        {GOD_VIRUVOR, 0, "You can now gain magical power from killing.",
         "You can no longer gain magical power from killing."},
        {GOD_VIRUVOR, 1, "Viruvor is aiding your destructive magics.",
         "Viruvor will no longer aid your destructive magics."},
        {GOD_VIRUVOR, 2, "Viruvor is shielding you from summoned creatures.",
         "Viruvor will no longer shield you from summoned creatures."},
        {GOD_VIRUVOR, 3, "", ""},
        {GOD_VIRUVOR, 4, "", ""},
        {GOD_ZADAVIZ, 0, "You can now give your body great, but temporary strength.",
         "You can no longer give your body great, but temporary strength."},
        {GOD_ZADAVIZ, 1, "", ""},
        {GOD_ZADAVIZ, 4, "You can now haste yourself.", "You can no longer haste yourself."},
        {GOD_MAKHLEB, 0, "You can now gain power from killing.",
         "You can no longer gain power from killing."},
        {GOD_MAKHLEB, 1, "You can now harness Makhleb's destructive might.",
         "You can no longer harness Makhleb's destructive might."},
        {GOD_MAKHLEB, 2, "You can now summon a lesser servant of Makhleb.",
         "You can no longer summon a lesser servant of Makhleb."},
        {GOD_MAKHLEB, 3, "You can now hurl Makhleb's greater destruction.",
         "You can no longer hurl Makhleb's greater destruction."},
        {GOD_MAKHLEB, 4, "You can now summon a greater servant of Makhleb.",
         "You can no longer summon a greater servant of Makhleb."},
        {GOD_ZOR_UZOD, 0, "You can now tap ambient magical fields.",
         "You can no longer tap ambient magical fields."},
        {GOD_ZOR_UZOD, 1, "You can now freely open your mind to new spells.",
         "You can no longer forget spells at will."},
        {GOD_ZOR_UZOD, 2, "", ""},
        {GOD_ZOR_UZOD, 3, "Zor Uzod is protecting you from some side-effects of spellcasting.",
         "Zor Uzod is no longer protecting you from miscast magic."},
        {GOD_ZOR_UZOD, 4, "", ""},
        {GOD_VEZU, 0, "You can now go berserk at will.", "You can no longer go berserk at will."},
        {GOD_VEZU, 1, "You can now call upon Vezu for regeneration and magic resistance.",
         "You can no longer call upon Vezu for regeneration and magic resistance."},
        {GOD_VEZU, 2, "", ""},
        {GOD_VEZU, 3, "You can now call in reinforcements.",
         "You can no longer call in reinforcements."},
        {GOD_VEZU, 4, "", ""},
        {GOD_ROVIRAV_EZIDI, 0, "You can now draw cards from decks in your inventory.",
         "You can no longer draw cards from decks in your inventory."},
        {GOD_ROVIRAV_EZIDI, 1, "You can now peek at two random cards from a deck.",
         "You can no longer peek at random cards."},
        {GOD_ROVIRAV_EZIDI, 2, "You can now choose one out of three cards.",
         "You can no longer choose one out of three cards."},
        {GOD_ROVIRAV_EZIDI, 3, "You can now mark four cards in a deck.",
         "You can no longer mark decks."},
        {GOD_ROVIRAV_EZIDI, 4, "You can now order the top five cards of a deck, losing the rest.",
         "You can no longer stack decks."},
        {GOD_VEDIREDI, 0, "You can now provide lesser healing for yourself and others.",
         "You can no longer provide lesser healing."},
        {GOD_VEDIREDI, 1, "You can now purify yourself.", "You can no longer purify yourself."},
        {GOD_VEDIREDI, 2, "You can now provide greater healing for yourself and others.",
         "You can no longer provide greater healing."},
        {GOD_VEDIREDI, 3, "You can now restore your abilities.",
         "You can no longer restore your abilities."},
        {GOD_VEDIREDI, 4, "You can now call upon Vediredi for divine vigour.",
         "You can no longer call upon Vediredi for divine vigour."},
        {GOD_LUGONU, 0, "You can now depart the Abyss.",
         "You can no longer depart the Abyss at will."},
        {GOD_LUGONU, 1, "You can now bend space around yourself.",
         "You can no longer bend space around yourself."},
        {GOD_LUGONU, 2, "You can now banish your foes.", "You can no longer banish your foes."},
        {GOD_LUGONU, 3, "You can now corrupt the fabric of space.",
         "You can no longer corrupt the fabric of space."},
        {GOD_LUGONU, 4, "You can now gate yourself to the Abyss - for a price.",
         "You can no longer gate yourself to the Abyss."},
        {GOD_BEOGH, 0, "Beogh supports the use of orcish gear.",
         "Beogh no longer supports the use of orcish gear."},
        {GOD_BEOGH, 1, "You can now smite your foes.", "You can no longer smite your foes."},
        {GOD_BEOGH, 2, "You can now gain orcish followers.",
         "You can no longer gain orcish followers."},
        {GOD_BEOGH, 3, "You can now recall your orcish followers.",
         "You can no longer recall your orcish followers."},
        {GOD_BEOGH, 4, "You can now walk on water.", "You can no longer walk on water."},
        {GOD_NO_GOD, 0, "", ""},
        {GOD_XOM, 2, "", ""},
        {GOD_ZIN, 5, "", ""},
        {NUM_GODS, 0, "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(god_power_sentence(c.god, c.power, true), c.gained) << c.god << " " << c.power;
        // The last argument picks the wording: true for a power gained, false for one lost.
        EXPECT_EQ(god_power_sentence(c.god, c.power, false), c.lost) << c.god << " " << c.power;
    }
}

TEST_F(GodAttributesTest, LikesAndDislikes)
{
    // No god and Xom have no fixed tastes to list, so both functions return an empty string
    // instead of a sentence with nothing in it.
    EXPECT_EQ(god_likes_text(GOD_NO_GOD, true), "");
    EXPECT_EQ(god_likes_text(GOD_XOM, true), "");
    EXPECT_EQ(god_dislikes_text(GOD_NO_GOD), "");
    EXPECT_EQ(god_dislikes_text(GOD_XOM), "");
    // No special likes, and three of each kind of kill.
    EXPECT_EQ(god_likes_text(GOD_DOVEZIZEZAVIR, false),
              "Dovezizezavir likes it when you kill living beings, your god-given allies kill "
              "living beings, your undead slaves kill living beings, you kill holy beings, your "
              "god-given allies kill holy beings and your undead slaves kill holy beings.");
    // Items are joined by commas with "and" before the last, and a second sentence with
    // "especially" follows for gods that have such likes. With true as the second argument the
    // text carries <w> markup around the keys to press.
    EXPECT_EQ(god_likes_text(GOD_VEZU, true),
              "Vezu likes it when you destroy spellbooks (especially ones you've never read) via "
              "the <w>a</w> command, you butcher corpses while praying (press <w>pc</w> to do "
              "so), you or your god-given allies kill living beings and you or your god-given "
              "allies kill demons. Vezu especially likes it when you kill wizards and other users "
              "of magic.");
    // The same god with false: the markup must be gone, so this form can be shown where tags are
    // not interpreted.
    EXPECT_EQ(god_likes_text(GOD_VEZU, false).find("<w>"), std::string::npos);
    EXPECT_EQ(god_likes_text(GOD_ZIN, false),
              "Zin likes it when you donate money. Zin especially likes it when you kill chaotic "
              "monsters.");
    // Dislikes are joined with "or" where likes use "and". This god has the longest list checked
    // here, which makes it a good test of the joining and of the order of the items.
    EXPECT_EQ(god_dislikes_text(GOD_VEDIREDI),
              "Vediredi dislikes it when you butcher corpses while praying, you perform "
              "cannibalism, you drink blood, you use necromancy, you use unholy magic or items, "
              "you attack non-hostile holy beings, you or your allies kill non-hostile holy "
              "beings, you attack neutral beings, you attack allies, you allow allies to die or "
              "you kill living things while praying.");
    EXPECT_EQ(god_dislikes_text(GOD_BEOGH),
              "Beogh dislikes it when you perform cannibalism, you attack allied orcs, you "
              "desecrate orcish remains or you destroy orcish idols.");
    // Gods with no dislikes say nothing.
    EXPECT_EQ(god_dislikes_text(GOD_MAKHLEB), "");
    EXPECT_EQ(god_dislikes_text(GOD_VEZU),
              "Vezu dislikes it when you memorise spells or you attempt to cast spells.");
}

TEST_F(GodAttributesTest, PowerPredicates)
{
    // The rows change one condition at a time around each limit: piety 50 against 49 for
    // Deroverided, 120 against 119 for Beogh, then prayer and penance. Makhleb's row, with high
    // piety and prayer, shows that the god itself matters too.
    const struct
    {
        int god, piety, penance;
        bool praying;
        bool mirrors_actual, mirrors_described, water_walking;
    } cases[] = {
        {GOD_DEROVERIDED, 50, 0, true, true, true, false},
        {GOD_DEROVERIDED, 49, 0, true, false, false, false}, // below the second power
        {GOD_DEROVERIDED, 50, 0, false, false, true, false}, // prayer counts only when actual
        {GOD_DEROVERIDED, 200, 3, true, false, false, false},
        {GOD_BEOGH, 120, 0, false, false, false, true},
        {GOD_BEOGH, 119, 0, false, false, false, false},
        {GOD_BEOGH, 200, 1, false, false, false, false},
        {GOD_MAKHLEB, 200, 0, true, false, false, false},
    };
    for (const auto& c : cases)
    {
        you.religion = static_cast<god_type>(c.god);
        you.piety = static_cast<uint8_t>(c.piety);
        // Penance is kept per god, so it is set for the god of the row; any amount above 0 is
        // enough to withdraw these powers.
        you.penance[c.god] = static_cast<unsigned char>(c.penance);
        // Only whether the prayer is running matters here; 5 is simply a duration above zero.
        you.duration[DUR_PRAYER] = c.praying ? 5 : 0;
        // With true the question is whether injuries are mirrored right now, which needs prayer.
        // With false it is whether the player has the power at all, for a description, and prayer
        // is left out. Piety 50 without prayer thus gives false here and true below.
        EXPECT_EQ(deroverided_mirrors_injury(true), c.mirrors_actual) << c.god << " " << c.piety;
        EXPECT_EQ(deroverided_mirrors_injury(false), c.mirrors_described)
            << c.god << " " << c.piety;
        // The limit of 120 is the fifth piety threshold, in line with walking on water being
        // Beogh's power number 4 in the table of power sentences.
        EXPECT_EQ(beogh_grants_water_walking(), c.water_walking) << c.god << " " << c.piety;
        // All rows share one player, so the penance is taken back before the next row worships
        // another god.
        you.penance[c.god] = 0;
    }
    you.duration[DUR_PRAYER] = 0;

    // Zin feeds the starving; penance does not matter.
    you.religion = GOD_ZIN;
    // 30 is the first piety threshold. The end of the test lowers it to 29, where even the
    // description without regard to hunger turns false.
    you.piety = 30;
    you.penance[GOD_ZIN] = 10;
    you.hunger_state = HUNGER_STARVING;
    EXPECT_TRUE(zin_sustains(true));
    // Being merely hungry is not enough for the actual effect, but the described form, asked with
    // false, doesn't look at hunger and stays true.
    you.hunger_state = HUNGER_HUNGRY;
    EXPECT_FALSE(zin_sustains(true));
    EXPECT_TRUE(zin_sustains(false));
    you.piety = 29;
    EXPECT_FALSE(zin_sustains(false));
}

TEST_F(GodAttributesTest, SpeakingLeavesTheMonsterGridAlone)
{
    // The text's placeholders are filled against a monster of the god's
    // that never joins the level.
    for (const uint16_t held : {static_cast<uint16_t>(NON_MONSTER), static_cast<uint16_t>(7)})
    {
        mgrd(you.pos()) = held;
        god_speaks(GOD_BEOGH, "@The_monster@ says: 50% off!");
        EXPECT_EQ(mgrd(you.pos()), held);
        // Slot 7 is named by the grid but holds no monster. It must still be unused after
        // speaking.
        EXPECT_EQ(menv[7].type, -1);
    }
    mgrd(you.pos()) = NON_MONSTER;
    // The last message may still be waiting to be stored. Without the flush the slot before the
    // next free one could hold an older message.
    flush_pending_message();
    // Stops the test if nothing was stored, since the next line would otherwise index slot -1.
    ASSERT_GE(next_message_slot(), 1);
    const message_entry& said = stored_message(next_message_slot() - 1);
    EXPECT_EQ(said.text, "FAKE GOD MONSTER says: 50% off!");
    EXPECT_EQ(said.channel, MSGCH_GOD);
    // A message on the god channel carries the god's number as its parameter.
    EXPECT_EQ(said.param, GOD_BEOGH);
    // The result is dropped on purpose. The call empties the stored texts, so that the comparison
    // at the end sees only the two messages sent below.
    stored_texts();

    // A god's message follows its name, with possessives fixed ("s's"
    // becomes "s'").
    god_message("'s wrath finds you!", GOD_MAKHLEB);
    god_message(" smites the orcs's foes.", GOD_BEOGH);
    EXPECT_EQ(stored_texts(), "Makhleb's wrath finds you!\nBeogh smites the orcs' foes.\n");
}

TEST(GodAttributesDeathTest, GodsAreSilentInTheArena)
{
    // The whole block runs in the child process of the death test, so the arena flag set in it
    // never reaches the other tests.
    EXPECT_DEATH(
        {
            yorel_state.arena = true;
            god_speaks(GOD_ZIN, "Hello.");
        },
        "!yorel_state.arena");
}

TEST(GodPowersDescription, EveryGodHasItsPowersDescribed)
{
    text_db_sandbox sandbox;
    sandbox.open_shipped();
    // Covers each id from Zin up to the one before NUM_GODS, so a god added to the enumeration
    // needs a description before this passes.
    for (int god = GOD_ZIN; god < NUM_GODS; ++god)
    {
        // The text must contain the god's display name. The Shining One is searched for without
        // the article, because inside a sentence it may be written with a small letter.
        const std::string text = god_powers_description(god);
        EXPECT_FALSE(text.empty()) << god_display_name(god);
        // Each names the god it describes.
        EXPECT_NE(text.find(god == GOD_SHINING_ONE ? "Shining One" : god_display_name(god)),
                  std::string::npos)
            << text;
    }
    // No god and an id out of range both give an empty text, so a caller can ask without checking
    // the number first.
    EXPECT_EQ(god_powers_description(GOD_NO_GOD), "");
    EXPECT_EQ(god_powers_description(99), "");
}
