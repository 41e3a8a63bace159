// Steps of a game that the other window tests leave out, each read back in
// the game's answer: a spell memorised from the starting book, darts thrown
// with 'F', Ctrl-S saving and leaving at once, a floor item looked at, and a
// character dump with every one of its default sections.
#include "screen_text.h"
#include "whole_game_fixture.h"

#include "items/item_record.h"
#include "items/itemprop_tables.h"
#include "player/mutation.h"

namespace
{
// The xdotool key of an inventory letter.
std::string letter_key(int slot) { return std::string(1, index_to_letter(slot)); }
} // namespace

struct GameStepTest : WholeGameTest
{
    // The saved player read into this process, changed and written back.
    template <class Change> void change_player(Change change)
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        change();
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
        options.save_dir = kept_dir;
    }

    static int free_pack_slot()
    {
        int slot = 0;
        while (slot < ENDOFPACK && is_valid_item(you.inv[slot]))
            ++slot;
        return slot;
    }

    static item_record darts(int quantity)
    {
        item_record dart;
        dart.base_type = OBJ_MISSILES;
        dart.sub_type = MI_DART;
        dart.quantity = static_cast<int16_t>(quantity);
        dart.flags |= ISFLAG_IDENT_MASK;
        return dart;
    }

    // A monster of the kind laid on a cell of the level being changed.
    static void lay_monster(int type, const coord_def& cell, int hp, bool asleep,
                            monster_attitude attitude = ATT_HOSTILE)
    {
        put_monster(type, cell,
                    [&](monsters& mon)
                    {
                        mon.attitude = attitude;
                        mon.behaviour = asleep ? BEH_SLEEP : BEH_SEEK;
                        if (hp > 0)
                            mon.hp = hp;
                    });
    }

    // Two bare floor cells next to the start, apart from each other.
    void two_cells_beside(const saved_player& start, coord_def& first, coord_def& second)
    {
        const saved_level level = read_level(start.depth);
        ASSERT_TRUE(level.read) << level.why;
        const auto bare_floor = [&](const coord_def& c) { return level.bare_floor(c); };
        coord_def beyond;
        ASSERT_TRUE(floor_steps(start.pos, bare_floor, first, beyond));
        second = coord_def(-1, -1);
        for (int dx = -1; dx <= 1 && second.x < 0; ++dx)
            for (int dy = -1; dy <= 1 && second.x < 0; ++dy)
            {
                const coord_def c = start.pos + coord_def(dx, dy);
                if ((dx || dy) && c != first && in_bounds(c) && bare_floor(c))
                    second = c;
            }
        ASSERT_GE(second.x, 0) << "one bare cell only beside the start";
    }
};

// A Conjurer that has forgotten the Magic Dart of its starting book learns
// it again with 'M': the book, the spell, "Memorise Magic Dart?" answered
// yes, and the memorising runs its turns to its end.
TEST_F(GameStepTest, AConjurerMemorisesASpellOfItsBook)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("n"); // Conjurer
    key("a"); // the first book offered
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_NO_FATAL_FAILURE(change_player(
        []
        {
            you.spells.init(SPELL_NO_SPELL);
            you.spell_letter_slots.init(-1);
            you.spell_count = 0;
            // A clear head and the school's skill, so that the memorising hardly
            // ever fails.
            you.stat_int = you.stat_int_max = 30;
            you.skills[SK_CONJURATIONS] = 27;
        }));
    ASSERT_EQ(read_player().spells, 0);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    // Three tries, for the failure's chance: once the spell is known a try
    // is refused ("You already know that spell!").
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        key("M");
        key("b"); // the starting book
        key("a"); // its first spell, Magic Dart
        key("y"); // "Memorise Magic Dart?"
        key("Escape");
        for (int turn = 0; turn < 5; ++turn)
            key("s");
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("You can memorise 2 more levels of spells."), std::string::npos) << log;
    EXPECT_NE(log.find("You start memorising the spell."), std::string::npos) << log;
    EXPECT_NE(log.find("You finish memorising."), std::string::npos) << log;
    EXPECT_EQ(after.spells, 1) << log;
}

// Darts in the pack: 'F', their letter, a cell to the east and Enter throw
// one, which leaves the pack one dart lighter.
TEST_F(GameStepTest, ADartIsThrownWithF)
{
    build_item_prop_index(); // for the names of the saved pack
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    int slot = 0;
    ASSERT_NO_FATAL_FAILURE(change_player(
        [&]
        {
            slot = free_pack_slot();
            ASSERT_LT(slot, ENDOFPACK);
            you.inv[slot] = darts(5);
            you.inv[slot].pos = coord_def(-1, -1);
            you.inv[slot].link = static_cast<int16_t>(slot);
        }));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("F");
    key(letter_key(slot));
    key("l");
    key("Return");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("You throw a +0 dart."), std::string::npos) << log;
    std::string pack;
    for (const std::string& line : after.pack)
        pack += line + "\n";
    EXPECT_NE(pack.find(letter_key(slot) + " - 4 +0 darts"), std::string::npos) << pack;
}

// Ctrl-S saves and ends the game at once, asking nothing: the player file
// is written, the program gone, and the next start welcomes the character
// back.
TEST_F(GameStepTest, CtrlSSavesAndLeavesAndTheGameWelcomesBack)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    const std::string sav = save_dir() + name + ".sav";
    ASSERT_FALSE(file_exists(sav)) << "a new character is not saved yet";
    press("ctrl+s");
    EXPECT_EQ(exit_status(15000), 0) << err();
    EXPECT_LT(pid, 0) << "the game did not end";
    EXPECT_TRUE(file_exists(sav));
    EXPECT_TRUE(read_player().read);
    EXPECT_EQ(messages().find("Welcome back"), std::string::npos) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("Welcome back, Wren the Human Fighter."), std::string::npos) << log;
}

// Darts laid beside the start: 'x' and a step of the cursor onto them
// name them. The look's start, on the player's own cell, says nothing of
// them; the step puts "You see 7 +0 darts here." on the screen while the
// look goes on, and the message history keeps it.
TEST_F(GameStepTest, AFloorItemIsLookedAt)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    coord_def cell, other;
    ASSERT_NO_FATAL_FAILURE(two_cells_beside(start, cell, other));
    ASSERT_NO_FATAL_FAILURE(change_level(start.depth,
                                         [&]
                                         {
                                             int slot = 0;
                                             while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
                                                 ++slot;
                                             ASSERT_LT(slot, MAX_ITEMS);
                                             mitm[slot] = darts(7);
                                             mitm[slot].pos = cell;
                                             mitm[slot].link = igrd(cell);
                                             igrd(cell) = static_cast<int16_t>(slot);
                                         }));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    const std::string seen = "You see 7 +0 darts here.";
    key("x");
    ASSERT_TRUE(screen.wait_for_words({"Move the cursor around to observe a square"}))
        << screen.text();
    EXPECT_EQ(screen.words().find(seen), std::string::npos)
        << "the darts are named before the cursor is on them\n"
        << screen.text();
    key(step_key(cell - start.pos));
    EXPECT_TRUE(screen.wait_for_words({seen})) << screen.text();
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("You see 7 +0 darts here."), std::string::npos) << log;
}

// '#' writes the character dump, and each default section is in it, in
// the default order: the header, the stats, the place and the rest of the
// short sentences, the pack, the skills, the overview, a mutation laid in
// the save, the last messages, the map around the player, the monsters in
// view (a friendly rat laid beside the player once the fight is over, so
// that it takes no part in it; a plant, worth nothing, is never listed) and
// the kills (a rat of one hit point laid asleep beside the start, on a level
// emptied of every other monster, struck at until it dies).
TEST_F(GameStepTest, TheCharacterDumpHasEveryDefaultSection)
{
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));
    coord_def rat_cell, other_cell;
    ASSERT_NO_FATAL_FAILURE(two_cells_beside(start, rat_cell, other_cell));
    ASSERT_NO_FATAL_FAILURE(
        change_level(start.depth, [&] { lay_monster(MONS_RAT, rat_cell, 1, true); }));
    ASSERT_NO_FATAL_FAILURE(change_player([] { you.mutations[MUT_TOUGH_SKIN] = 1; }));

    // A blow may miss or do no damage: blows until the kill is told, a
    // dozen at most.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int blow = 0; blow < 12 && screen.words().find("You kill the rat") == std::string::npos;
         ++blow)
        key(step_key(rat_cell - start.pos));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string fight = messages();
    const saved_player after_fight = read_player();
    ASSERT_TRUE(after_fight.read) << death_story();
    ASSERT_NE(fight.find("You kill the rat"), std::string::npos)
        << "the rat did not die\n"
        << fight;
    coord_def friend_cell, beyond;
    ASSERT_NO_FATAL_FAILURE(two_cells_beside(after_fight, friend_cell, beyond));
    ASSERT_NO_FATAL_FAILURE(change_level(
        after_fight.depth, [&] { lay_monster(MONS_RAT, friend_cell, 0, false, ATT_FRIENDLY); }));
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("numbersign");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string dump = file_text(run_dir + "/morgue/" + name + ".txt");
    ASSERT_FALSE(dump.empty()) << "no dump written\n" << messages();
    EXPECT_NE(messages().find("Char dumped successfully."), std::string::npos) << messages();
    const char* const sections[] = {
        " character file.",              // header
        "HP  ",                          // stats
        "Str ",                          // stats
        "You are on level 1",            // misc: the place
        "Inventory:",                    // inventory
        "Skills:",                       // skills
        "Overview of the Dungeon",       // overview
        "You have tough skin (AC +1).",  // mutations
        "Message History",               // messages
        "Welcome back, Wren",            // messages: the last of them
        "@",                             // screenshot: the player on the map
        "You can see a",                 // monster list: the friendly rat
        "rat",
        "Vanquished Creatures",          // kills
        "rat",                           // kills: the one killed
    };
    size_t at = 0;
    for (const char* s : sections)
    {
        const size_t found = dump.find(s, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << s << "\n" << dump;
        if (found != std::string::npos)
            at = found;
    }
}
