// Abilities through the real window: a mutation's power listed in the
// ability menu, described there, and used with 'a' and its letter.
#include "whole_game_fixture.h"

#include "magic/abl-show.h"
#include "player/mutation.h"
#include "player/skills2.h"
#include "religion/religion.h"

// A suite of its own: the fixture lives in an unnamed namespace, so each
// file's copy is a class of its own, and one suite name may hold only one.
struct AbilityGameTest : WholeGameTest
{
    // Reads the saved player, lets `change` alter it and writes it back.
    void edit_saved_player(void (*change)())
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        change();
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        options.save_dir = kept_dir;
        reset_new_player();
    }
    // What an edit read of the saved player's level kind.
    static int& saved_level_type()
    {
        static int kind = -1;
        return kind;
    }
};

// A Fighter given the blink mutation at its full level (and five magic
// points) in the saved player opens the ability menu, turns it to the
// describe mode and reads Blink's page, leaves it, and then blinks with
// 'a' and 'f': the player stands elsewhere and the magic point is spent.
// (The page's text itself is read in the unit tests.)
TEST_F(AbilityGameTest, AMutationsBlinkIsDescribedAndUsedThroughTheAbilityKey)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    ASSERT_NO_FATAL_FAILURE(edit_saved_player([] {
        you.mutations[MUT_BLINK] = 3;
        you.mp_gain_offset += 5;
        you.mp_max += 5;
        you.mp = you.mp_max;
    }));
    const saved_player given = read_player();
    ASSERT_TRUE(given.read);
    ASSERT_GE(given.mp, 5);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    // The menu, its describe mode, Blink's page, a key, and out.
    key("a");
    key("question");
    key("exclam");
    key("f");
    key("space");
    key("Escape");
    // Blink.
    key("a");
    key("f");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    // The menu and its page took their keys and gave no turn: the blink is
    // the only thing told.
    EXPECT_NE(log.find("You blink."), std::string::npos) << log;
    EXPECT_NE(after.pos, start.pos) << log;
    EXPECT_EQ(after.mp, given.mp - 1) << log;
}

// A Fighter who worships Zor Uzod at good standing, with no magic left,
// uses Channel Energy through 'a' and its letter: the energy is told, and
// the saved character has magic again.
TEST_F(AbilityGameTest, AGodPowerIsUsedThroughTheAbilityKey)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_NO_FATAL_FAILURE(edit_saved_player([] {
        you.religion = GOD_ZOR_UZOD;
        you.piety = 120;
        // Channel Energy fails 40 less Invocations less Intelligence times
        // in a hundred: the highest skill leaves only the least chance.
        you.skills[SK_INVOCATIONS] = 27;
        // Joining gives the god's powers their letters.
        set_god_ability_slots();
        you.mp_gain_offset += 5;
        you.mp_max += 5;
        you.mp = 0;
    }));
    const saved_player given = read_player();
    ASSERT_TRUE(given.read);
    ASSERT_EQ(given.mp, 0);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("a");
    key("a");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("You channel some magical energy."), std::string::npos) << log;
    EXPECT_GT(after.mp, 0) << log;
}

// A Fighter who worships Makhleb at good standing calls a Lesser Servant of
// Makhleb with 'a' and 'b': a demon appears and the two magic points are
// spent.
TEST_F(AbilityGameTest, MakhlebsServantIsCalledThroughTheAbilityKey)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_NO_FATAL_FAILURE(edit_saved_player([] {
        you.religion = GOD_MAKHLEB;
        you.piety = 120;
        // Skilled enough that the power never fails.
        you.skills[SK_INVOCATIONS] = 20;
        set_god_ability_slots();
        you.mp_gain_offset += 5;
        you.mp_max += 5;
        you.mp = you.mp_max;
    }));
    const saved_player given = read_player();
    ASSERT_TRUE(given.read);
    ASSERT_GE(given.mp, 2);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("a");
    key("b");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("A demon appears!"), std::string::npos) << log;
    EXPECT_EQ(after.mp, given.mp - 2) << log;
}

// A Fighter who worships Lugonu at full piety enters the Abyss through 'a'
// and the fifth power's letter: the banishment takes the character there,
// where the game is saved.
TEST_F(AbilityGameTest, LugonuBanishesTheWorshipperIntoTheAbyss)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_NO_FATAL_FAILURE(edit_saved_player([] {
        you.religion = GOD_LUGONU;
        you.piety = 200;
        // Skilled enough that the power never fails.
        you.skills[SK_INVOCATIONS] = 20;
        set_god_ability_slots();
        you.mp_gain_offset += 12;
        you.mp_max += 12;
        you.mp = you.mp_max;
    }));
    ASSERT_TRUE(read_player().read);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("a");
    key("e");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    int level_type = -1;
    ASSERT_NO_FATAL_FAILURE(edit_saved_player([] { saved_level_type() = you.level_type; }));
    level_type = saved_level_type();
    EXPECT_EQ(LEVEL_ABYSS, level_type) << messages();
}
