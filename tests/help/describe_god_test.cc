// The religion screen: titles by piety, favour lines under penance and by
// piety, the power lines with their costs, the protection sentences, each
// god's own lines and notes, the standing of other gods, the placement of
// the note block and the hint on short and tall screens, and the toggle
// between the overview and the detailed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "config/macro.h"
#include "description_db_fixture.h"
#include "frontend/libgui.h"
#include "help/describe_god.h"
#include "magic/abl-show-table.h"
#include "player/player.h"
#include "player/species_type.h"
#include "religion/god_texts.h"
#include "religion/religion.h"

namespace
{
// Each entry is a key line, a blank line and its text, set apart by %%%%. The plain god name keys
// the overview's description and the name followed by "powers" keys the detailed page. The short
// made-up texts let a test tell at once which entry reached the screen. Vezu has a powers entry
// only, and the R-powers text is there to prove that Rovirav Ezidi's page leaves it out.
const std::string GODS = "%%%%\nZin\n\nZ-desc.\n"
                         "%%%%\nZin powers\n\nZ-powers.\n"
                         "%%%%\nXom\n\nX-desc.\n"
                         "%%%%\nXom powers\n\nX-powers.\n"
                         "%%%%\nRovirav Ezidi\n\nR-desc.\n"
                         "%%%%\nRovirav Ezidi powers\n\nR-powers.\n"
                         "%%%%\nVezu powers\n\nV-powers.\n"
                         "%%%%\n";

// At 77 characters this fits one row of an 80-column screen, so row_of can look for the whole text
// there. On a narrower screen it could not be found this way.
const char* const HINT =
    "Right-click to toggle between the overview and the more detailed description.";

using page = std::vector<std::string>;

// Runs the real screens with typed keys and photographs them. Keys are queued first, then the
// screen function runs, and whenever it waits for a key the observer copies the rows of the screen
// into pages. A test therefore sees each page as it stood just before the key that left it.
class GodScreenTest : public DescriptionDbTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before its database is filled, and TearDown undoes things in
        // the opposite order.
        DescriptionDbTest::SetUp();
        open_databases({{"descript/gods.txt", GODS}});
        you.species = SP_HUMAN;
        reset_key_buffer();
        // The copy has to be made during the wait, because the next page replaces the rows. Screen
        // rows count from 1 and the vector from 0, so rows[0] is screen row 1 and rows[24] is row
        // 25.
        key_wait_observer = [this]
        {
            page rows;
            for (int y = 1; y <= screen_rows(); ++y)
                rows.push_back(screen_line_text(y));
            pages.push_back(rows);
        };
    }
    void TearDown() override
    {
        // The observer holds this fixture's address. Left in place, it would write to a destroyed
        // object at the next key wait of a later test.
        key_wait_observer = nullptr;
        reset_key_buffer();
        DescriptionDbTest::TearDown();
    }

    // Sets religion and piety only. Penance, gift counts and earlier worship keep their values, so
    // a test that changes them has to set them back itself. Both numbers are narrowed by the
    // casts, and piety must stay within 0 to 255.
    void worship(int god, int piety)
    {
        you.religion = static_cast<god_type>(god);
        you.piety = static_cast<uint8_t>(piety);
    }

    // The pages shown, one per key read, as the keys are typed.
    std::vector<page> show(int god, bool heading, const std::vector<int>& keys)
    {
        // Dropping the pages of an earlier call makes index 0 the first page of this one.
        pages.clear();
        for (int key : keys)
            add_key_to_buffer(key);
        // The keys must already be waiting, since this call returns only after reading the key
        // that closes the screen. The last key given must therefore be one that closes, while '!'
        // and MOUSE_KEY_CMD turn to the other page of a god.
        describe_god_screen(god, heading);
        // An empty buffer shows that the screen did not close too early. With {'!', 'x'} both keys
        // are read, which gives two pages.
        EXPECT_EQ(key_buffer_size(), 0);
        return pages;
    }
    // The key 'x' does not toggle, so exactly one page is expected, and callers take it with
    // at(0).
    std::vector<page> overview(int god) { return show(god, true, {'x'}); }

    // The row that begins with the text (1-based), 0 when none does.
    static int row_of(const page& rows, const std::string& start)
    {
        // The first match wins. As the result counts from 1 and the vector from 0,
        // rows[row_of(...) - 1] is the row found and rows[row_of(...)] is the row below it. The
        // tests use the latter to reach the first line under a heading.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].compare(0, start.size(), start) == 0)
                return static_cast<int>(i) + 1;
        // A caller that indexes with this result should check for 0 first, because rows[0] would
        // quietly be the top row of the screen.
        return 0;
    }
    static std::string joined(const page& rows)
    {
        // The bar after every row marks its end, so a search for "|text|" matches only a complete
        // row, and "text|" only the end of one. The top row has no bar before it and cannot match
        // a search that starts with one.
        std::string text;
        for (const std::string& row : rows)
            text += row + "|";
        return text;
    }
    static bool has(const page& rows, const std::string& text)
    {
        return joined(rows).find(text) != std::string::npos;
    }
    // The rows as one text, so that a wrapped sentence reads whole.
    static std::string flat(const page& rows)
    {
        // Empty rows are skipped and the others joined by one space, so a note and the hint below
        // it meet as "money. Right" whatever blank rows lie between.
        std::string text;
        for (const std::string& row : rows)
            if (!row.empty())
                text += row + " ";
        return text;
    }

    // Filled by the observer, one entry per key wait. A test that opens a screen without going
    // through show() must clear it first.
    std::vector<page> pages;
};
} // namespace

TEST_F(GodScreenTest, TitlesFollowThePietyRanksAndNameTheSpecies)
{
    // Neighbouring values pin the borders of the ranks: 5 and 6, 29 and 30, 119 and 120, 160 and
    // 161. The titles that contain "Human" rely on the species chosen in SetUp.
    const struct
    {
        int god;
        int piety;
        const char* title;
    } cases[] = {
        {GOD_ZIN, 5, "Sinner"},
        {GOD_ZIN, 6, "Anchorite"},
        {GOD_ZIN, 29, "Anchorite"},
        {GOD_ZIN, 30, "Apologist"},
        {GOD_ZIN, 50, "Pious"},
        {GOD_ZIN, 75, "Devout"},
        {GOD_ZIN, 100, "Orthodox"},
        {GOD_ZIN, 119, "Orthodox"},
        {GOD_ZIN, 120, "Immaculate"},
        {GOD_ZIN, 160, "Immaculate"},
        {GOD_ZIN, 161, "Bringer of Law"},
        {GOD_VEZU, 75, "Human of Prey"},
        {GOD_XOM, 200, "Toy"},
        {GOD_ROVIRAV_EZIDI, 0, "Unlucky Human"},
    };
    for (const auto& c : cases)
    {
        worship(c.god, c.piety);
        EXPECT_EQ(god_title_for_player(c.god), c.title) << c.god << " " << c.piety;
    }
}

TEST_F(GodScreenTest, FavourLinesByPenanceAndByPiety)
{
    // The rows with penance keep piety at 200, which alone would earn the best line, to show that
    // penance is judged first. Its steps begin at 50, 20 and 5, with 1 to 4 as the mildest.
    // Without penance the borders tested include 130 against 131 for Zin, and 70 for Zin against
    // 71 for the Shining One.
    const struct
    {
        int god;
        int piety;
        int penance;
        const char* line;
    } cases[] = {
        {GOD_ZIN, 200, 50, "Godly wrath is upon you!"},
        {GOD_ZIN, 200, 49, "You've transgressed heavily! Be penitent!"},
        {GOD_ZIN, 200, 20, "You've transgressed heavily! Be penitent!"},
        {GOD_ZIN, 200, 19, "You are under penance."},
        {GOD_ZIN, 200, 5, "You are under penance."},
        {GOD_ZIN, 200, 4, "You should show more discipline."},
        {GOD_ZIN, 131, 0, "A prized avatar of Zin."},
        {GOD_ZIN, 130, 0, "A shining star in the eyes of Zin."},
        {GOD_ZIN, 101, 0, "A shining star in the eyes of Zin."},
        {GOD_ZIN, 100, 0, "A rising star in the eyes of Zin."},
        {GOD_ZIN, 70, 0, "Zin is most pleased with you."},
        {GOD_ZIN, 40, 0, "Zin has noted your presence."},
        {GOD_ZIN, 20, 0, "Zin is noncommittal."},
        {GOD_ZIN, 5, 0, "You are beneath notice."},
        {GOD_SHINING_ONE, 71, 0, "A rising star in the eyes of The Shining One."},
        {GOD_XOM, 100, 0, "A toy of Xom."},
    };
    for (const auto& c : cases)
    {
        worship(c.god, c.piety);
        // The same timeout for every case leaves god, piety and penance as the only things that
        // differ.
        you.gift_timeout = 10;
        you.penance[c.god] = static_cast<uint8_t>(c.penance);
        EXPECT_EQ(god_favour_line(c.god), c.line) << c.god << " " << c.piety << " " << c.penance;
        you.penance[c.god] = 0;
    }
}

TEST_F(GodScreenTest, PowerLinesEndTheirCostInColumnSeventyNine)
{
    clear_screen();
    // An empty text prints nothing and does not use up a row, which is why the next line is read
    // back from screen row 1.
    EXPECT_FALSE(print_god_power_line("", 110));
    EXPECT_TRUE(print_god_power_line("You can recite.", 110));
    EXPECT_TRUE(print_god_power_line("Free.", 113));
    const std::string recite = screen_line_text(1);
    // The cost is set flush right: "(3 MP, Food, Delay)" has 19 characters and so fills columns 61
    // to 79. Ability 113 costs nothing, and its row ends with the text itself, with no padding and
    // no brackets.
    EXPECT_EQ(recite.size(), 79u);
    EXPECT_EQ(recite.substr(recite.size() - 19), "(3 MP, Food, Delay)");
    EXPECT_EQ(recite.substr(0, 15), "You can recite.");
    EXPECT_EQ(screen_line_text(2), "Free.");
    // A text too long for the column is followed by its cost at once.
    clear_screen();
    print_god_power_line(std::string(75, 'a'), 112);
    // The 75 letters leave four columns up to column 79, too few for the cost. Only these four
    // characters are compared, so the test says nothing about where the rest goes.
    EXPECT_EQ(screen_line_text(1).substr(75, 4), "(7 M");
}

TEST_F(GodScreenTest, AbilityCostTexts)
{
    // Costs are listed in a fixed order, magic and hit points before food and piety. "None" stands
    // for an ability without cost as well as for the numbers 0 and -1, and the screen test for all
    // gods relies on that word to know that no brackets are printed.
    const struct
    {
        int ability;
        const char* cost;
    } cases[] = {
        {4, "Food, Breath"},
        {230, "7 MP, 5 HP, Food, Piety"},
        {27, "1 Permanent MP"},
        {250, "None"},
        {231, "9 MP, Food, Piety, Pain"},
        {-1, "None"},
        {0, "None"},
        {242, "Piety"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ability_cost_text(c.ability), c.cost) << c.ability;
    EXPECT_EQ(ability_name(251), "No ability");

    // Food means nothing to the fully undead, nor to a bloodless vampire.
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_EQ(ability_cost_text(4), "Breath");
    // For the semi-undead the hunger state decides: at 0 the food cost vanishes, at 1 it is back.
    you.is_undead = US_SEMI_UNDEAD;
    you.hunger_state = 0;
    EXPECT_EQ(ability_cost_text(4), "Breath");
    you.hunger_state = 1;
    EXPECT_EQ(ability_cost_text(4), "Food, Breath");
}

TEST_F(GodScreenTest, NoGodShowsOnlyThatTheCharacterIsNotReligious)
{
    worship(GOD_NO_GOD, 0);
    // With a god the '!' would turn to the detailed page and a second key would be needed. Here it
    // closes the screen, hence one page and no hint.
    const auto shown = show(GOD_NO_GOD, true, {'!'});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][0], "                                  Religion");
    EXPECT_EQ(shown[0][2], "You are not religious.");
    EXPECT_EQ(row_of(shown[0], "Right-click"), 0);
    // Without the heading the text starts one row higher.
    EXPECT_EQ(show(GOD_NO_GOD, false, {'x'})[0][1], "You are not religious.");
}

TEST_F(GodScreenTest, OverviewOfZinWithPowersNotesAndHint)
{
    // Piety 161 is the lowest that brings both the top title and the offer to cure mutations. That
    // offer also needs a gift count of zero, which is why the count is set explicitly.
    worship(GOD_ZIN, 161);
    you.num_gifts[GOD_ZIN] = 0;
    const page rows = overview(GOD_ZIN).at(0);
    EXPECT_EQ(rows[0], "                                  Religion");
    EXPECT_EQ(rows[1], "Zin the Law-Giver");
    EXPECT_EQ(rows[3], "Z-desc.");
    EXPECT_TRUE(has(rows, "Title - Bringer of Law|")) << joined(rows);
    EXPECT_TRUE(has(rows, "|Favour - A prized avatar of Zin.|")) << joined(rows);
    const int heading = row_of(rows, "Granted powers:");
    ASSERT_GT(heading, 0);
    // The word "(Cost)" takes six characters from index 73, so it ends in column 79 like the costs
    // below it.
    EXPECT_EQ(rows[heading - 1].size(), 79u);
    EXPECT_EQ(rows[heading - 1].substr(73), "(Cost)");
    // Protection, sustenance, the shielding line, then the table's powers.
    EXPECT_EQ(rows[heading], "Zin sometimes watches over you.");
    // The sentence has 51 characters, and the five blanks compared after it show the padding that
    // pushes "(Piety)" to index 72.
    EXPECT_EQ(rows[heading + 1].substr(0, 56),
              "Praying to Zin will provide sustenance if starving.     ");
    EXPECT_EQ(rows[heading + 1].substr(72), "(Piety)");
    EXPECT_EQ(rows[heading + 2], "Zin carefully shields you from mutagenic effects.");
    EXPECT_EQ(rows[heading + 3].substr(0, 26), "You can recite Zin's Axiom");
    EXPECT_EQ(rows[heading + 5].substr(0, 39), "You can call upon Zin to create a sanct");
    EXPECT_EQ(row_of(rows, "None."), 0);
    // The notes stand just above the hint on the last row of the screen.
    EXPECT_EQ(rows[22], "You can pray at an altar to donate your money. You can have all your "
                        "mutations");
    EXPECT_EQ(rows[23], "cured.");
    EXPECT_EQ(rows[24], HINT);
}

TEST_F(GodScreenTest, ProtectionAdverbsAndEndings)
{
    // The division in the sum for Vediredi is a whole-number one: 3000/140 is 21, so the last term
    // is 79 and the total 103. A result of at least 100 fits the promise of "always", and this is
    // the one row here with a cost.
    const struct
    {
        int god;
        int piety;
        const char* line;
        const char* cost;
    } cases[] = {
        // Vediredi at 140: 14 + 10 + (100 - 3000/140) = 103.
        {GOD_VEDIREDI, 140,
         "Vediredi carefully watches over you, and always does so during prayer.", "(Piety)"},
        {GOD_VEDIREDI, 100, "Vediredi carefully watches over you, especially during prayer.", ""},
        {GOD_VEDIREDI, 35, "Vediredi sometimes watches over you, especially during prayer.", ""},
        {GOD_VEDIREDI, 20, "Vediredi occasionally watches over you.", ""},
        {GOD_BEOGH, 150, "Beogh sometimes watches over you.", ""},
        {GOD_SHINING_ONE, 10, "The Shining One occasionally watches over you.", ""},
    };
    for (const auto& c : cases)
    {
        worship(c.god, c.piety);
        const page rows = overview(c.god).at(0);
        const int heading = row_of(rows, "Granted powers:");
        ASSERT_GT(heading, 0) << joined(rows);
        const std::string line = rows[heading];
        EXPECT_EQ(line.substr(0, std::string(c.line).size()), c.line) << c.god << " " << c.piety;
        // A cost ends in column 79, so the seven characters of "(Piety)" start at index 72. The
        // length is tested first because substr throws when the start lies beyond the end of a
        // short line.
        EXPECT_EQ(line.size() > 72 ? line.substr(72) : "", c.cost) << line;
    }
    // Under penance Beogh gives no protection and no powers.
    worship(GOD_BEOGH, 150);
    you.penance[GOD_BEOGH] = 3;
    const page rows = overview(GOD_BEOGH).at(0);
    EXPECT_EQ(rows[row_of(rows, "Granted powers:")], "None.");
}

TEST_F(GodScreenTest, EachGodsOwnLinesAndNone)
{
    // The pair 50 and 49 for Deroverided shows what happens when a god's own line is not earned:
    // no gap is left, and the first power of the table moves up beneath the heading. When nothing
    // at all is earned, "None." takes that place.
    const struct
    {
        int god;
        int piety;
        const char* line; // the first line under the heading
    } cases[] = {
        {GOD_VEZU, 10, "You can call upon Vezu to burn spellbooks in your surroundings."},
        {GOD_VEDIREDI, 10, "Vediredi occasionally watches over you."},
        {GOD_DEROVERIDED, 50, "Deroverided mirrors your injuries on your foes during prayer."},
        {GOD_DEROVERIDED, 49, "You can animate remains."},
        {GOD_SHINING_ONE, 100, "The Shining One occasionally watches over you."},
        {GOD_VIRUVOR, 50, "You can gain magical power from killing."},
        {GOD_MAKHLEB, 29, "None."},
        {GOD_XOM, 100, "None."},
    };
    for (const auto& c : cases)
    {
        worship(c.god, c.piety);
        const page rows = overview(c.god).at(0);
        const int heading = row_of(rows, "Granted powers:");
        ASSERT_GT(heading, 0) << joined(rows);
        EXPECT_EQ(rows[heading].substr(0, std::string(c.line).size()), c.line)
            << c.god << " " << joined(rows);
    }
    // Vediredi's weapon line follows the protection; the Shining One's
    // shielding line follows its protection.
    worship(GOD_VEDIREDI, 10);
    page rows = overview(GOD_VEDIREDI).at(0);
    EXPECT_EQ(rows[row_of(rows, "Granted powers:") + 1],
              "You can destroy weapons on the ground in Vediredi's name.");
    worship(GOD_SHINING_ONE, 100);
    rows = overview(GOD_SHINING_ONE).at(0);
    EXPECT_EQ(rows[row_of(rows, "Granted powers:") + 1],
              "The Shining One often shields you from negative energy.");
    // Viruvor's sentence powers stand as they are.
    worship(GOD_VIRUVOR, 50);
    rows = overview(GOD_VIRUVOR).at(0);
    EXPECT_EQ(rows[row_of(rows, "Granted powers:") + 1],
              "Viruvor is aiding your destructive magics.");
}

TEST_F(GodScreenTest, NoteBlocksByGod)
{
    // Most notes end in "Right", the first word of the hint, which proves that no further note
    // follows. The absent text guards against a sentence that belongs to other conditions. For the
    // halo, 60 / 20 = 3 is small, 100 / 20 = 5 has no size word and 161 / 20 = 8 is large. The
    // blessing, like Zin's cure, needs piety 161 and no earlier gift.
    const struct
    {
        int god;
        int piety;
        int gifts;
        const char* note;
        const char* absent;
    } cases[] = {
        {GOD_ZIN, 160, 0, "You can pray at an altar to donate your money. Right", "cured"},
        {GOD_ZIN, 161, 1, "You can pray at an altar to donate your money. Right", "cured"},
        // The halo's size follows the radius, piety / 20.
        {GOD_SHINING_ONE, 60, 0,
         "You can pray at an altar to sacrifice evil items. You radiate a small righteous aura, "
         "and all beings within it are easier to hit. Right",
         "blessed"},
        {GOD_SHINING_ONE, 100, 0, "items. You radiate a righteous aura", "blessed"},
        {GOD_SHINING_ONE, 161, 0,
         "You radiate a large righteous aura, and all beings within it are easier to hit. You can "
         "pray at an altar to have your weapon blessed, especially a long blade. Right",
         "mutations"},
        {GOD_SHINING_ONE, 161, 2, "easier to hit. Right", "blessed"},
        {GOD_VIRUVOR, 50, 0, "Viruvor assists you in casting Conjurations and Summonings. Right",
         "corpses"},
        {GOD_VIRUVOR, 29, 0, "None. Right", "assists"},
        {GOD_LUGONU, 161, 0,
         "You can pray at an altar to have your weapon blessed. You can sacrifice corpses by "
         "dissecting them during prayer. Right",
         "long blade"},
        {GOD_MAKHLEB, 10, 0, "You can sacrifice corpses by dissecting them during prayer. Right",
         "altar"},
        {GOD_ROVIRAV_EZIDI, 10, 0,
         "You can pray to sacrifice all items on your square. Inscribe items with !p, !* or =p to "
         "avoid sacrificing them accidentally. Right",
         "corpses"},
    };
    for (const auto& c : cases)
    {
        worship(c.god, c.piety);
        you.num_gifts[c.god] = static_cast<short>(c.gifts);
        const std::string text = flat(overview(c.god).at(0));
        EXPECT_NE(text.find(c.note), std::string::npos) << c.god << " " << text;
        EXPECT_EQ(text.find(c.absent), std::string::npos) << c.god << " " << text;
        you.num_gifts[c.god] = 0;
    }
}

TEST_F(GodScreenTest, OtherGodsStanding)
{
    // The first four rows keep Vediredi and a penance of 30, yet give four different answers,
    // because the character's own god and earlier worship count too. The fifth differs from the
    // fourth only in penance, 4 instead of 30, which softens annoyance to forgiveness.
    const struct
    {
        int own;
        int other;
        int penance;
        int joined_before;
        const char* line;
    } cases[] = {
        {GOD_ZIN, GOD_VEDIREDI, 30, 1, "Favour - Vediredi is ambivalent towards you."},
        {GOD_SHINING_ONE, GOD_VEDIREDI, 30, 0, "Favour - Vediredi is neutral towards you."},
        {GOD_ZADAVIZ, GOD_VEDIREDI, 30, 0, "Favour - Vediredi is ready to forgive your sins."},
        {GOD_MAKHLEB, GOD_VEDIREDI, 30, 0, "Favour - Vediredi is annoyed with you."},
        {GOD_MAKHLEB, GOD_VEDIREDI, 4, 0, "Favour - Vediredi is ready to forgive your sins."},
        {GOD_ZIN, GOD_XOM, 50, 0, "Favour - Xom's wrath is upon you!"},
        {GOD_ZIN, GOD_VEZU, 5, 0, "Favour - Vezu well remembers your sins."},
        {GOD_NO_GOD, GOD_BEOGH, 0, 0, "Favour - Beogh is neutral towards you."},
    };
    for (const auto& c : cases)
    {
        worship(c.own, 100);
        // Penance and earlier worship are stored under the god being looked at, while piety
        // belongs to the god being worshipped.
        you.penance[c.other] = static_cast<uint8_t>(c.penance);
        you.times_worshipped[c.other] = static_cast<uint8_t>(c.joined_before);
        const page rows = overview(c.other).at(0);
        EXPECT_TRUE(has(rows, std::string("|") + c.line + "|")) << c.other << " " << joined(rows);
        // Title and powers are shown for the character's own god only; another god's page has just
        // the favour line.
        EXPECT_EQ(row_of(rows, "Title - "), 0);
        EXPECT_EQ(row_of(rows, "Granted powers:"), 0);
        you.penance[c.other] = 0;
        you.times_worshipped[c.other] = 0;
    }
}

TEST_F(GodScreenTest, TheHintRowOnShortAndTallScreens)
{
    worship(GOD_MAKHLEB, 10);
    // The hint goes to the last row but never below row 30, so 40 rows give 30 and 25 rows give
    // 25. Makhleb's note fits in one row and must move along with the hint, directly above it.
    set_screen_size(80, 40);
    page rows = overview(GOD_MAKHLEB).at(0);
    EXPECT_EQ(row_of(rows, "Right-click"), 30);
    EXPECT_EQ(row_of(rows, "You can sacrifice corpses"), 29);
    set_screen_size(80, 25);
    rows = overview(GOD_MAKHLEB).at(0);
    EXPECT_EQ(row_of(rows, "Right-click"), 25);
    EXPECT_EQ(row_of(rows, "You can sacrifice corpses"), 24);
}

TEST_F(GodScreenTest, ANoteTallerThanTheScreenStartsOnTheFirstRow)
{
    // On this small screen Rovirav Ezidi's note takes more rows than fit
    // above the hint.
    worship(GOD_ROVIRAV_EZIDI, 10);
    set_screen_size(25, 7);
    // The heading is left out, so the top row would normally hold the god's name. Finding the
    // start of the note there shows that its first row was held at 1 instead of falling above the
    // screen.
    const page rows = show(GOD_ROVIRAV_EZIDI, false, {'x'}).at(0);
    EXPECT_EQ(rows[0].substr(0, 7), "You can") << joined(rows);
}

TEST_F(GodScreenTest, TogglingBetweenThePagesBothWays)
{
    worship(GOD_ZIN, 100);
    // Three toggles, two by key and one by mouse, and then 'q' to close make four pages. The
    // request to omit the heading holds for the first page only.
    const auto shown = show(GOD_ZIN, false, {'!', MOUSE_KEY_CMD, '!', 'q'});
    ASSERT_EQ(shown.size(), 4u);
    // The overview without its heading, the detailed page, the overview
    // now with its heading, the detailed page again.
    EXPECT_EQ(shown[0][0], "Zin the Law-Giver");
    // The title has 17 characters and is centred in 80 columns, which puts 31 blanks before it.
    EXPECT_EQ(shown[1][0], std::string((80 - 17) / 2, ' ') + "Zin the Law-Giver");
    EXPECT_EQ(shown[1][2], "Z-powers.");
    EXPECT_GT(row_of(shown[1], "Zin will feed starving followers upon prayer."), 3);
    EXPECT_EQ(row_of(shown[1], HINT), 25);
    EXPECT_EQ(shown[2][0], "                                  Religion");
    EXPECT_EQ(shown[3], shown[1]);

    // The detailed page opened by itself turns to the overview with its
    // heading.
    pages.clear();
    // This screen is opened directly, not through show(), so the test queues the keys itself: one
    // to toggle, one to close.
    add_key_to_buffer('!');
    add_key_to_buffer('x');
    describe_god_details_screen(GOD_ZIN);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1][0], "                                  Religion");
}

TEST_F(GodScreenTest, DetailedPagesOfXomAndRoviravEzidi)
{
    worship(GOD_XOM, 100);
    // Index 1 is the page after the toggle, the detailed one.
    page rows = show(GOD_XOM, true, {'!', 'x'}).at(1);
    EXPECT_EQ(rows[2], "X-powers.");
    // Xom's page ends with its powers: nothing between them and the hint.
    for (int y = 4; y < 24; ++y)
        EXPECT_EQ(rows[y], "") << y;

    worship(GOD_ROVIRAV_EZIDI, 100);
    rows = show(GOD_ROVIRAV_EZIDI, true, {'!', 'x'}).at(1);
    // The database does hold this entry, so its absence shows that the page for this god does not
    // print it.
    EXPECT_FALSE(has(rows, "R-powers."));
    EXPECT_TRUE(has(rows, "The piety increase when sacrificing mostly depends on the value"))
        << joined(rows);
    // The note is only for worshippers.
    worship(GOD_ZIN, 100);
    rows = show(GOD_ROVIRAV_EZIDI, true, {'!', 'x'}).at(1);
    EXPECT_FALSE(has(rows, "The piety increase"));

    worship(GOD_VEZU, 100);
    rows = show(GOD_VEZU, true, {'!', 'x'}).at(1);
    EXPECT_EQ(rows[2], "V-powers.");
    EXPECT_TRUE(has(rows, "Note that Vezu does not demand training of the Invocations skill."));
}

TEST_F(GodScreenTest, EveryGodsGrantedPowersWithTheirCostsOnShortAndTallScreens)
{
    // Both heights are needed because the hint sits on the last row at 25 but stops at row 30 at
    // 40. No power line may be lost or covered on either.
    for (const int rows : {25, 40})
    {
        set_screen_size(80, rows);
        for (int god = GOD_ZIN; god < NUM_GODS; ++god)
        {
            // Piety 200 lies above every threshold tried in the other tests, so each power in the
            // table should be granted.
            worship(god, 200);
            you.gift_timeout = 10;
            const page shown = overview(god).at(0);
            const std::string text = joined(shown);
            EXPECT_EQ(row_of(shown, HINT), std::min(rows, 30)) << god;
            EXPECT_TRUE(has(shown, "Title - " + god_title_for_player(god) + "|")) << god;
            EXPECT_TRUE(has(shown, "Favour - " + god_favour_line(god) + "|")) << god << text;
            for (int power = 0; power < 5; ++power)
            {
                const std::string power_text = god_power_text(god, power);
                // An empty text marks an unused slot, for which the screen prints no line.
                if (power_text.empty())
                    continue;
                // A text starting with a capital is already a sentence and is printed unchanged;
                // any other is wrapped in "You can" and a full stop. The cast matters because
                // isupper is undefined for negative char values.
                const std::string line = std::isupper(static_cast<unsigned char>(power_text[0]))
                                             ? power_text
                                             : "You can " + power_text + ".";
                const int row = row_of(shown, line);
                // This must stop the test, since a row of 0 would make the index below -1.
                ASSERT_GT(row, 0) << god << " " << line << " " << text;
                // Text and cost share the same slot number, so a shifted entry in either table
                // shows up as a wrong cost. For "Piety" the start is 79 - 5 - 2 = 72, the two
                // being the brackets.
                const std::string cost = ability_cost_text(god_ability_table[god][power]);
                if (cost != "None")
                    EXPECT_EQ(shown[row - 1].substr(79 - cost.size() - 2), "(" + cost + ")")
                        << god << " " << power;
                else
                    EXPECT_EQ(shown[row - 1], line) << god << " " << power;
            }
        }
    }
}
