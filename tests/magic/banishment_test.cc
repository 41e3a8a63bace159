// Banishment: each gateway's refusal and destination, the entry cause read
// from the cause text, the journal note and the level change it hands over.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "actions/level_change.h"
#include "item_rules/card_effects.h"
#include "items/decks.h"
#include "level_change_fixture.h"
#include "magic/player_effects.h"
#include "chronicle/notes.h"

namespace
{
// One banishment: where the player stands, the gateway used, and the message and note that must
// follow. An empty refusal also decides which set of checks applies.
struct gateway_case
{
    const char* what;
    int branch, depth;
    level_kind_type kind;
    dungeon_feature_type gateway;
    // Empty when the banishment goes through.
    const char* refusal;
    // The note's text; empty for none.
    const char* note;
};

// The texts of the plain message notes as the dump and the notes screen
// show them, joined.
std::string message_notes()
{
    // Only message notes are taken, so notes of other types do not disturb the comparison. They
    // are joined without a separator, so a note taken twice would not match the expected text.
    std::string notes;
    for (const note_view note : journal_notes)
        if (note.type == NOTE_MESSAGE)
            notes += describe_note(note, false, false, true);
    return notes;
}
} // namespace

TEST_F(LevelChangeTest, BanishmentThroughEachGateway)
{
    // The Hell gateways refuse a player who is already in the vestibule or a branch of Hell.
    // Labyrinth, Abyss and Pandemonium refuse entry from their own kind of level, and their exits
    // work only from there. Exits and transit leave no note.
    const gateway_case cases[] = {
        {"hell", BRANCH_MAIN_DUNGEON, 12, LEVEL_DUNGEON, DNGN_ENTER_HELL, "", "Cast into Hell (a demon)"},
        {"dis", BRANCH_MAIN_DUNGEON, 12, LEVEL_DUNGEON, DNGN_ENTER_DIS, "", "Cast into Hell (a demon)"},
        {"tartarus", BRANCH_LAIR, 3, LEVEL_DUNGEON, DNGN_ENTER_TARTARUS, "", "Cast into Hell (a demon)"},
        {"hell from the vestibule", BRANCH_VESTIBULE_OF_HELL, 1, LEVEL_DUNGEON, DNGN_ENTER_HELL,
         "You feel dizzy for a moment.", ""},
        {"gehenna from cocytus", BRANCH_COCYTUS, 2, LEVEL_DUNGEON, DNGN_ENTER_GEHENNA,
         "You feel dizzy for a moment.", ""},
        {"labyrinth", BRANCH_MAIN_DUNGEON, 9, LEVEL_DUNGEON, DNGN_ENTER_LABYRINTH, "",
         "Cast into a Labyrinth (a demon)"},
        {"labyrinth from a labyrinth", BRANCH_MAIN_DUNGEON, 9, LEVEL_LABYRINTH,
         DNGN_ENTER_LABYRINTH, "You feel trapped.", ""},
        {"abyss", BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON, DNGN_ENTER_ABYSS, "",
         "Cast into the Abyss (a demon)"},
        {"abyss from the abyss", BRANCH_MAIN_DUNGEON, 5, LEVEL_ABYSS, DNGN_ENTER_ABYSS,
         "You feel trapped.", ""},
        {"abyss exit", BRANCH_MAIN_DUNGEON, 5, LEVEL_ABYSS, DNGN_EXIT_ABYSS, "", ""},
        {"abyss exit elsewhere", BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON, DNGN_EXIT_ABYSS,
         "You feel dizzy for a moment.", ""},
        {"pandemonium", BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON, DNGN_ENTER_PANDEMONIUM, "",
         "Cast into Pandemonium (a demon)"},
        {"pandemonium from pandemonium", BRANCH_MAIN_DUNGEON, 5, LEVEL_PANDEMONIUM,
         DNGN_ENTER_PANDEMONIUM, "You feel trapped.", ""},
        {"pandemonium exit", BRANCH_MAIN_DUNGEON, 5, LEVEL_PANDEMONIUM, DNGN_EXIT_PANDEMONIUM, "",
         ""},
        {"pandemonium exit elsewhere", BRANCH_MAIN_DUNGEON, 5, LEVEL_ABYSS, DNGN_EXIT_PANDEMONIUM,
         "You feel dizzy for a moment.", ""},
        {"transit inside pandemonium", BRANCH_MAIN_DUNGEON, 5, LEVEL_PANDEMONIUM,
         DNGN_TRANSIT_PANDEMONIUM, "", ""},
    };
    for (const gateway_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        go_to(c.branch, c.depth, c.kind);
        // The result is dropped on purpose: messages left from the move must not mix with those of
        // the banishment. Notes and the recorded descent are cleared for the same reason.
        stored_texts();
        journal_notes.clear();
        last_descent = descent_call();
        const int old_level = you.your_level;
        // A marker set before the call. A refusal must leave it alone, while a banishment that
        // goes through resets it to GOD_NO_GOD.
        you.entry_cause_god = GOD_XOM;

        banished(c.gateway, "a demon");

        // Tests the first character, which is the terminating zero when the text is empty.
        const bool refused = *c.refusal;
        EXPECT_EQ(refused ? 0 : 1, last_descent.count);
        if (refused)
        {
            EXPECT_EQ(std::string(c.refusal) + "\n", stored_texts());
            EXPECT_EQ(GOD_XOM, you.entry_cause_god);
        }
        else
        {
            // The descent must be told the depth the player left, so it was read before the call.
            EXPECT_EQ(old_level, last_descent.old_depth);
            EXPECT_EQ(c.gateway, last_descent.forced_feature);
            // 7 is the cause for a text that matches none of the special ones, as "a demon" does.
            EXPECT_EQ(7, last_descent.entry_cause);
            EXPECT_EQ(GOD_NO_GOD, you.entry_cause_god);
        }
        EXPECT_EQ(c.note, message_notes());
        // The flag belongs to the global player and would otherwise carry over into the next case.
        you.turn_is_over = false;
    }
}

// Drawing Damnation with nobody else in view casts the drawer into the Abyss.
TEST_F(LevelChangeTest, TheDamnationCardBanishesThePlayer)
{
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON);
    journal_notes.clear();
    last_descent = descent_call();
    card_effect(CARD_DAMNATION, DECK_RARITY_COMMON, false);
    EXPECT_EQ(1, last_descent.count);
    EXPECT_EQ(DNGN_ENTER_ABYSS, last_descent.forced_feature);
    // Drawing a card has its own entry cause, 2, but is still noted. The note is left out when the
    // cause is the player, as with the character's own name.
    EXPECT_EQ("Cast into the Abyss (drawing a card)", message_notes());
    you.turn_is_over = false;
}

TEST_F(LevelChangeTest, PandemoniumTransitOutsideIsAnEntry)
{
    // A nameless character's empty cause is still nobody's own doing.
    you.your_name[0] = '\0';
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON);
    banished(DNGN_TRANSIT_PANDEMONIUM, "");
    // Transit makes sense only inside Pandemonium, so from the dungeon it is turned into the
    // entrance before the descent is called.
    EXPECT_EQ(DNGN_ENTER_PANDEMONIUM, last_descent.forced_feature);
    EXPECT_EQ(LEVEL_PANDEMONIUM, you.level_type);
    // With an empty cause the brackets are left out as well.
    EXPECT_EQ("Cast into Pandemonium", message_notes());
}

TEST_F(LevelChangeTest, BanishmentEntryCauseFromItsCauseText)
{
    // The name must be set first, because the cause text is compared with it and "Marga" has to
    // count as the player.
    std::strcpy(you.your_name, "Marga");
    // Some texts match in part and others only as a whole: "self-inflicted distortion" gives 1
    // through "self", but "drawing a card twice" is not "drawing a card" and falls to 7. The
    // longer "unknowingly wielding" text must give 3 although it contains the one that gives 2.
    const std::pair<const char*, int> cases[] = {
        {"self", 1},
        {"themself", 1},
        {"Marga", 1},
        {"you", 1},
        {"You", 1},
        {"wielding a weapon of distortion", 2},
        {"unknowingly wielding a weapon of distortion", 3},
        {"affixation of distortion", 3},
        {"branding a weapon with distortion", 2},
        {"a distortion", 7},
        {"drawing a card", 2},
        {"drawing a card twice", 7},
        {"you miscast Banishment", 4},
        {"wizard command", 1},
        {"the effects of Hell", 9},
        {"the Orb of Zot", 8},
        {"a teleport trap", 8},
        {"an imp", 7},
        {"", 7},
        // The earlier rows are tested first.
        {"self-inflicted distortion", 1},
        {"distortion trap", 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(c.second, banishment_entry_cause(c.first));
    }
    // While a god is acting the result is 0 whatever the text says, even for "self". Each enter
    // needs its leave, or the state would reach later tests.
    yorel_state.enter_god_action(GOD_LUGONU);
    EXPECT_EQ(0, banishment_entry_cause("self"));
    yorel_state.leave_god_action(GOD_LUGONU);
}

TEST_F(LevelChangeTest, OwnBanishmentTakesNoNoteAndGodKeepsItsCause)
{
    std::strcpy(you.your_name, "Marga");
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON);
    banished(DNGN_ENTER_ABYSS, "Marga");
    EXPECT_EQ(1, last_descent.entry_cause);
    EXPECT_EQ("", message_notes());

    // A god's banishment is noted with its cause, which is never read as a
    // format.
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON);
    // Cleared so that the final comparison sees only the note of the god's banishment.
    journal_notes.clear();
    yorel_state.enter_god_action(GOD_LUGONU);
    you.entry_cause_god = GOD_LUGONU;
    banished(DNGN_ENTER_ABYSS, "%s%n 100%");
    yorel_state.leave_god_action(GOD_LUGONU);
    // During a god's action the god set by the caller is kept. Other banishments that go through
    // reset it.
    EXPECT_EQ(GOD_LUGONU, you.entry_cause_god);
    EXPECT_EQ("Cast into the Abyss (%s%n 100%)", message_notes());
}

TEST_F(LevelChangeTest, BanishmentRefusesUnknownGatewaysAndTheArena)
{
    EXPECT_DEATH(banished(DNGN_FLOOR, "x"), "false");
    // Set before the death check because the child process runs with the state it finds here, and
    // cleared afterwards since the flag is shared by all tests.
    yorel_state.arena = true;
    EXPECT_DEATH(banished(DNGN_ENTER_ABYSS, "x"), "arena");
    yorel_state.arena = false;
}
