// The `yorel` module, the `options` object and the monster accessor seen
// from scripts in both interpreters: argument rules and defaults, the
// effects on messages, keys, the action queue, notes and options, and the
// rules that keep the user interpreter from changing monsters.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <map>
#include <string>
#include <vector>

#include "actions/delay.h"
#include "config/colours.h"
#include "config/init_file.h"
#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "lua_modules_fixture.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "chronicle/notes.h"
#include "scripting/lua_yorel.h"
#include "test_events.h"
#include "world/env.h"
#include <cstdio>

namespace
{
// Base for the script tests: each one runs once per interpreter in the same process, so SetUp
// copies the globals that scripts change (run state, options, notes) and TearDown puts them back.
// An option or binding a test changes that is not in these copies has to be restored by the test
// itself.
class LuaYorelModule : public LuaModuleTest
{
protected:
    void SetUp() override
    {
        LuaModuleTest::SetUp();
        saved_state = yorel_state;
        saved_easy_open = options.easy_open;
        saved_easy_unequip = options.easy_unequip;
        saved_named = options.named_options;
        saved_notes = journal_notes;
        reset_key_buffer();
        // Reading starts at the next free slot, so messages printed while the level was set up
        // never turn up in new_messages.
        message_position = next_message_slot();
    }
    void TearDown() override
    {
        reset_key_buffer();
        // Keys that key_waiting still reports after the reset are read and dropped, so an unread
        // key cannot answer a prompt in the next test.
        while (key_waiting())
            get_key();
        you.delay_queue.clear();
        journal_notes = saved_notes;
        options.easy_open = saved_easy_open;
        options.easy_unequip = saved_easy_unequip;
        options.named_options = saved_named;
        yorel_state = saved_state;
        // ErrTraceKeepsResultsAndRaisesFailures installs a global debug table. If its script stops
        // at a failed check, its own clean-up line is not reached, and this one removes the table
        // instead.
        lua().lua_execstring("debug = nil", "test");
        LuaModuleTest::TearDown();
    }

    // The messages and their channels printed since the last call.
    std::vector<std::pair<std::string, int>> new_messages()
    {
        // The last message may still be held back; without the flush it would be absent from the
        // history read below.
        flush_pending_message();
        std::vector<int> channels;
        const std::vector<std::string> texts =
            get_recent_messages(message_position, false, &channels);
        std::vector<std::pair<std::string, int>> result;
        // A text without a channel entry gets -1, which makes the comparison in the test fail
        // instead of reading past the end of channels.
        for (size_t i = 0; i < texts.size(); ++i)
            result.emplace_back(texts[i], i < channels.size() ? channels[i] : -1);
        return result;
    }

    // The names of the functions stored for keys in the registry.
    static int bound_function_count()
    {
        lua_State* ls = lua().lua_state();
        int n = 0;
        // A nil key asks lua_next for the first pair of the registry.
        lua_pushnil(ls);
        while (lua_next(ls, LUA_REGISTRYINDEX))
        {
            // Only the value is popped. The key has to stay on top, because lua_next takes it to
            // find the following pair.
            lua_pop(ls, 1);
            // The type is tested before lua_tostring because that call turns a number key into a
            // string in place, which would confuse the next lua_next. rfind with position 0 can
            // match only at the start, so this is a prefix test.
            if (lua_type(ls, -1) == LUA_TSTRING
                && std::string(lua_tostring(ls, -1)).rfind("__cru", 0) == 0)
                ++n;
        }
        // The lua_next call that ends the loop pops the last key and pushes nothing, so the stack
        // is as high as it was on entry.
        return n;
    }

    static bool user() { return GetParam() == &ylua; }

    run_state saved_state;
    bool saved_easy_open = false;
    bool saved_easy_unequip = false;
    std::map<std::string, std::string> saved_named;
    journal_store saved_notes;
    int message_position = 0;
};
} // namespace

TEST_P(LuaYorelModule, MessagesWaitForTheFrontEndAndFallBackToThePlainChannel)
{
    // Messages sent before the front end is up are dropped, not stored for later: the exact list
    // compared at the end of the test has no 'too early' in it.
    yorel_state.io_inited = false;
    expect_script("yorel.mpr('too early'); yorel.formatted_mpr('<red>too early</red>')");
    EXPECT_TRUE(new_messages().empty());

    yorel_state.io_inited = true;
    const int prompt = channel_from_name("warning");
    // The number is pasted into the script below, so the test stops here if the channel name is
    // unknown.
    ASSERT_NE(prompt, -1);
    expect_script(R"(
        yorel.mpr('thirty', 30)
        yorel.mpr('negative', -5)
        yorel.mpr('unknown name', 'no such channel')
        yorel.mpr('by name', 'warning')
        yorel.formatted_mpr('<red>red</red> %s', 'warning')
        raises('string expected', yorel.mpr, {})
        assert(yorel.msgch_num('warning') == )"
                  + std::to_string(prompt) + R"()
        assert(count(yorel.msgch_num('Warning')) == 0)
        assert(yorel.msgch_name(30) == '' and yorel.msgch_name(-1) == '')
        assert(yorel.msgch_name(yorel.msgch_num('warning')) == 'warning')
    )");
    // A number outside the channels (30, -5) and an unknown name all land on the plain channel. In
    // the last entry the colour tags are gone but %s is still there, so script text is not taken
    // as a format string.
    const std::vector<std::pair<std::string, int>> expected = {{"thirty", MSGCH_PLAIN},
                                                               {"negative", MSGCH_PLAIN},
                                                               {"unknown name", MSGCH_PLAIN},
                                                               {"by name", prompt},
                                                               {"red %s", prompt}};
    EXPECT_EQ(new_messages(), expected);
}

TEST_P(LuaYorelModule, RandomNumbersKeepTheirRanges)
{
    // Bounds are checked over 50 rounds: random2(4) gives 0 to 3, and roll_dice(2, 3) adds two
    // three-sided dice for 2 to 6. The last refused range, -2^31 to 2^31, spans 2^32 values or
    // more, which no 32-bit integer can count.
    expect_script(R"(
        for i = 1, 50 do
          assert(yorel.random2(1) == 0 and yorel.random2(0) == 0)
          local r = yorel.random2(4); assert(r >= 0 and r < 4)
          local d = yorel.roll_dice(6); assert(d >= 1 and d <= 6)
          local d2 = yorel.roll_dice(2, 3); assert(d2 >= 2 and d2 <= 6)
          local rr = yorel.random_range(3, 5); assert(rr >= 3 and rr <= 5)
          assert(yorel.random_range(7, 7, 3) == 7)
          local a = yorel.random2avg(10, 3); assert(a >= 0 and a < 10)
          assert(yorel.one_chance_in(1) == true)
          assert(type(yorel.coinflip()) == 'boolean')
        end
        raises('number expected', yorel.random2, 'x')
        raises('number expected', yorel.random_range, 1)
        -- Counts and ranges that the draws cannot take are refused, in both
        -- interpreters, before any draw (no division by zero, no assertion).
        raises('at least one roll expected', yorel.random2avg, 10, 0)
        raises('at least one roll expected', yorel.random_range, 1, 6, -2)
        raises('not below the low end', yorel.random_range, 6, 1)
        raises('range too large', yorel.random_range, -2^31, 2^31)
    )");
}

TEST_P(LuaYorelModule, RandomElementWeighsThePairs)
{
    // With equal weights each of x, y and z is expected about 100 times in 300 draws. The standard
    // deviation is about 8, so the limit of 50 lies some six deviations below and chance alone
    // will hardly ever break it.
    expect_script(R"(
        assert(yorel.random_element() == nil and yorel.random_element({}) == nil)
        local seen = {}
        for i = 1, 300 do
          -- a value that is no number weighs nothing once a key is chosen
          assert(yorel.random_element({a = 1, b = 'heavy'}) == 'a')
          assert(yorel.random_element({a = 0, b = 5}) == 'b')
          local k = yorel.random_element({x = 1, y = 1, z = 1}, 'ignored')
          seen[k] = (seen[k] or 0) + 1
        end
        assert(seen.x > 50 and seen.y > 50 and seen.z > 50)
    )");
}

TEST_P(LuaYorelModule, SendkeysQueuesTextsNumbersAndTables)
{
    // The string '13' is sent as two characters, the number 13 as one key code. Inside a table the
    // first nil ends the list, so 'lost' is never queued, while a nested {66} is unpacked. Among
    // the arguments themselves, true and nil are skipped and 'z' still arrives.
    expect_script("yorel.sendkeys('13', 13, {'a', 27, {66}, nil, 'lost'}, true, nil, 'z')");
    std::vector<int> keys;
    while (key_buffer_size() > 0)
        keys.push_back(getch_default());
    EXPECT_EQ(keys, (std::vector<int>{'1', '3', 13, 'a', 27, 66, 'z'}));

    // Code 200 has to come back as 200, not as a negative char. The 'abc' sent afterwards is what
    // flush_input must discard for the buffer to be empty below.
    expect_script(R"(
        yorel.sendkeys('q', 200)
        assert(yorel.getch() == string.byte('q') and yorel.getch() == 200)
        yorel.sendkeys('abc')
        yorel.flush_input()
    )");
    EXPECT_EQ(key_buffer_size(), 0);
}

TEST_P(LuaYorelModule, PromptsReadQueuedAnswersAndRestoreTheCursor)
{
    // The cursor starts switched off so that the check at the end can tell a prompt that restores
    // the earlier state from one that simply turns the cursor on.
    set_cursor_enabled(false);
    // Each answer is queued before its prompt, as nobody is there to type. yesnoquit gives 1 for
    // yes, 0 for no and -1 for quit. The last call has no key queued, so the nil prompt must be
    // refused before any key is read.
    expect_script(R"(
        yorel.sendkeys('Y')
        assert(yorel.yesno('Really?', true) == true)
        -- the default key counts as a yes when Enter is pressed
        yorel.sendkeys('\r')
        assert(yorel.yesno('Really?', false, 'y', false, false, true) == true)
        yorel.sendkeys('N')
        assert(yorel.yesno('Really?', false, 'y', false, false, true) == false)
        yorel.sendkeys('N')
        assert(yorel.yesnoquit('Go on?', true) == 0)
        yorel.sendkeys('Y')
        assert(yorel.yesnoquit('Go on?', true, nil, true) == 1)
        yorel.sendkeys('q')
        assert(yorel.yesnoquit('Go on?', false) == -1)
        raises('string expected', yorel.yesno, nil, true)
    )");
    EXPECT_FALSE(cursor_enabled());
}

TEST_P(LuaYorelModule, ProcessCommandQueuesTheMacroActions)
{
    expect_script("assert(yorel.process_command() == true)");
    // An ASSERT, because the indexing that follows would run past a shorter queue.
    ASSERT_EQ(you.delay_queue.size(), 2u);
    EXPECT_EQ(you.delay_queue[0].type, DELAY_MACRO_PROCESS_KEY);
    EXPECT_EQ(you.delay_queue[1].type, DELAY_MACRO);

    // With an action already waiting, process_command must refuse and leave the queue as it is:
    // the single rest entry stays, with no macro entries behind it.
    you.delay_queue.clear();
    queue_delay(DELAY_REST, 5);
    expect_script("assert(yorel.process_command() == false)");
    ASSERT_EQ(you.delay_queue.size(), 1u);
    EXPECT_EQ(you.delay_queue[0].type, DELAY_REST);
}

TEST_P(LuaYorelModule, BindkeyStoresAFunctionOnlyForExactlyTwoArguments)
{
    // Compared as a difference, since the registry may already hold functions bound earlier.
    const int before = bound_function_count();
    // Three refusals: a third argument, a value that is no function, and a key that is a table.
    // None of them raises an error; they just store nothing.
    expect_script(R"(
        yorel.bindkey('a', function() end, 'extra')
        yorel.bindkey('a', 'not a function')
        yorel.bindkey({}, function() end)
    )");
    EXPECT_EQ(bound_function_count(), before);
    expect_script("yorel.bindkey('a', function() end)");
    EXPECT_EQ(bound_function_count(), before + 1);
}

TEST_P(LuaYorelModule, OptionsNotesAndState)
{
    options.easy_open = true;
    options.named_options["my_colour"] = "teal";
    yorel_state.need_save = true;
    journal_notes.clear();
    // The fixture does not save whether notes are active, so the test keeps it here. Notes are
    // switched on because take_note is expected to add an entry.
    const bool notes_were_active = notes_active();
    set_notes_active(true);
    expect_script("assert(yorel.game_started() == true)");
    // Set to true so that the setopt line has something to change; the table passed next must
    // neither raise nor alter it.
    options.easy_open = true;
    yorel_state.need_save = false;
    expect_script(R"(
        assert(yorel.game_started() == false)
        yorel.setopt('easy_open = false')
        yorel.setopt({})
        yorel.take_note('found a <red> door')
        raises('string expected', yorel.take_note, nil)
    )");
    // Put back before the checks, because a failing ASSERT_EQ leaves the test at once and would
    // skip it.
    set_notes_active(notes_were_active);
    EXPECT_FALSE(options.easy_open);
    ASSERT_EQ(journal_notes.size(), 1u);
    EXPECT_EQ(journal_notes[0].type, NOTE_MESSAGE);
    EXPECT_EQ(journal_notes[0].name, "found a <red> door");
}

TEST_P(LuaYorelModule, TextFunctions)
{
    // The split text has five pieces: ' a ', ' ', ' b ', 'c' and an empty one after the last
    // comma. Each is trimmed and the empty ones dropped, leaving three. In article_a, 0 gives the
    // lower-case 'a' because Lua counts 0 as true; only false asks for the capital.
    expect_script(R"(
        assert(yorel.trim(' \t a b \r\n') == 'a b')
        local parts = yorel.split(' a , , b ,c,', ',')
        assert(#parts == 3 and parts[1] == 'a' and parts[2] == 'b' and parts[3] == 'c')
        assert(yorel.grammar('goblin', 'the') == 'the goblin')
        assert(yorel.grammar('goblin', 'The') == 'The goblin')
        assert(yorel.grammar('orc', 'a') == 'an orc')
        assert(yorel.grammar('goblin') == 'goblin')
        assert(yorel.grammar('goblin', 'none') == '')
        assert(yorel.grammar('Sigmund', 'the') == 'Sigmund')
        assert(yorel.article_a('elf') == 'an elf' and yorel.article_a('elf', false) == 'An elf')
        assert(yorel.article_a('dwarf', 0) == 'a dwarf')
    )");
}

TEST_P(LuaYorelModule, ErrTraceKeepsResultsAndRaisesFailures)
{
    expect_script(R"(
        local a, b, c = yorel.err_trace(function(x, y) return x + y, x * y, nil end, 2, 3)
        assert(a == 5 and b == 6 and c == nil)
        assert(count(yorel.err_trace(function() end)) == 0)
        raises('boom', yorel.err_trace, error, 'boom')
    )");
    // Only the level-script interpreter hands a failure to a script's own
    // trace function; the user interpreter raises the error unchanged.
    const bool managed = GetParam()->managed;
    // The expected text is a local, so it has to be joined to the same chunk as the code using it.
    // Level 0 keeps error from adding a position, and the 2 in 'traced boom 2' is the level
    // err_trace hands to the trace function.
    expect_script(std::string("local traced = ") + (managed ? "'boom'" : "'traced boom 2'") + R"(
        debug = {traceback = function(m, level) return 'traced ' .. m .. ' ' .. level end}
        raises(traced, yorel.err_trace, error, 'boom', 0)
        debug = nil
    )");
}

TEST_P(LuaYorelModule, OptionsObjectReadsAndWritesBooleansAndNamedOptions)
{
    options.easy_unequip = false;
    options.named_options["pet_name"] = "Biscuit";
    // easy_armour and easy_unequip are two names for one setting, so writing one shows in the
    // other. Assigning 0 turns it on, as 0 is true in Lua. Named options can be read here but
    // assignments to them are silently ignored.
    expect_script(R"(
        assert(options.easy_armour == false and options.easy_unequip == false)
        options.easy_armour = true
        assert(options.easy_unequip == true)
        options.easy_unequip = 0
        assert(options.easy_unequip == true)
        assert(options.pet_name == 'Biscuit')
        options.pet_name = 'Rex'
        assert(options.pet_name == 'Biscuit')
        assert(options.no_such_option == nil)
        options.no_such_option = true
        assert(options.no_such_option == nil)
        raises('string expected', function() return options[{}] end)
    )");
    EXPECT_TRUE(options.easy_unequip);
    // Looking up or assigning an unknown name must not leave an entry in the map, as indexing it
    // with [] would.
    EXPECT_EQ(options.named_options.count("no_such_option"), 0u);
}

TEST_P(LuaYorelModule, OptionsSetBySetoptReadBack)
{
    // Not among the options the fixture saves, so it is restored at the end of the test.
    const bool saved_zero_exp = options.target_zero_exp;
    options.easy_open = true;
    options.target_zero_exp = false;
    // Values are written through setopt and read through the options object, which shows that both
    // reach the same settings. A name that is no known option, my_pet_name, becomes a named option
    // and can be read back.
    expect_script(R"(
        yorel.setopt('easy_open = false')
        assert(options.easy_open == false)
        yorel.setopt('easy_open = true')
        assert(options.easy_open == true)
        yorel.setopt('easy_unequip = false')
        assert(options.easy_armour == false and options.easy_unequip == false)
        yorel.setopt('target_zero_exp = true')
        assert(options.target_zero_exp == true)
        yorel.setopt('my_pet_name = Rex')
        assert(options.my_pet_name == 'Rex')
    )");
    EXPECT_TRUE(options.easy_open);
    options.target_zero_exp = saved_zero_exp;
}

TEST_P(LuaYorelModule, MonsBehaviourNamesTheBehaviours)
{
    // Names become numbers, and a number is passed through unchanged even when it stands for no
    // behaviour, like 42. An unknown name, a table or no argument gives no result at all, not a
    // nil.
    expect_script(R"(
        assert(mons.behaviour('panic') == 5 and mons.behaviour('sleep') == 0)
        assert(mons.behaviour('lurk') == 6 and mons.behaviour(42) == 42)
        assert(count(mons.behaviour('dozing')) == 0 and count(mons.behaviour()) == 0)
        assert(count(mons.behaviour({})) == 0)
    )");
}

namespace
{
// Places a goblin in monster slot 0, two columns right of the player and one row up, and hands it
// to scripts as the global gob. The slot and the map cell are saved and put back.
class LuaMonsterAccessor : public LuaYorelModule
{
protected:
    void SetUp() override
    {
        LuaYorelModule::SetUp();
        saved_monster = menv[0];
        where = you.position + coord_def(2, -1);
        saved_cell = mgrd(where);
        monsters& mon = menv[0];
        // The whole record is reset first, so nothing from the slot's previous monster remains in
        // fields not set below.
        mon = monsters();
        mon.type = MONS_GOBLIN;
        mon.hp = mon.max_hp = 5;
        mon.hit_dice = 3;
        mon.behaviour = BEH_WANDER;
        mon.position = where;
        // The cell holds the monster's slot number, so 0 here means the goblin, not an empty cell.
        mgrd(where) = 0;
        // The turn is fixed before the accessor is made, because its fields can be read only while
        // this turn lasts.
        you.num_turns = 40;
        push_monster_userdata(lua().lua_state(), &menv[0]);
        lua_setglobal(lua().lua_state(), "gob");
    }
    void TearDown() override
    {
        // Both globals must go before the collection below, or the accessor would still be
        // reachable and outlive the goblin it refers to.
        lua().lua_execstring("gob = nil; gob_dismiss = nil", "test");
        lua_gc(lua().lua_state(), LUA_GCCOLLECT, 0);
        menv[0] = saved_monster;
        mgrd(where) = saved_cell;
        LuaYorelModule::TearDown();
    }
    monsters saved_monster;
    coord_def where;
    uint16_t saved_cell = 0;
};
} // namespace

TEST_P(LuaMonsterAccessor, ReadsFieldsOnlyDuringItsTurn)
{
    // x and y are counted from the player, so they equal the offset (2, -1) used in SetUp. An
    // unknown field reads as nil, but a key that is no string raises an error.
    expect_script(R"(
        assert(gob.name == 'goblin' and gob.x == 2 and gob.y == -1 and gob.hd == 3)
        assert(gob.muse == 'weapons_armour')
        assert(type(gob.dismiss) == 'function')
        assert(gob.colour == nil)
        raises('string expected', function() return gob[{}] end)
    )");
    if (user())
        expect_script("raises('Operation forbidden in end-user script', function() return "
                      "gob.experience end)");
    else
        expect_script("assert(gob.experience > 0)");

    // One turn later the same accessor answers nil for every field tried, without raising an
    // error.
    you.num_turns = 41;
    expect_script("assert(gob.name == nil and gob.hd == nil and gob.muse == nil)");
}

TEST_P(LuaMonsterAccessor, SetsBehaviourAndDismissesOnlyInTheDungeonInterpreter)
{
    if (user())
    {
        // A user script may fetch the dismiss function; the refusal comes when it is called. The
        // record is checked afterwards to show that neither attempt had an effect.
        expect_script(R"(
            raises('Operation forbidden in end-user script', function() gob.beh = 'panic' end)
            local dismiss = gob.dismiss
            raises('Operation forbidden in end-user script', dismiss)
        )");
        EXPECT_EQ(menv[0].behaviour, BEH_WANDER);
        EXPECT_EQ(menv[0].type, MONS_GOBLIN);
        return;
    }
    expect_script("gob.beh = 'panic'");
    EXPECT_EQ(menv[0].behaviour, BEH_PANIC);
    // An unknown name, the numbers on either side of the range (-1, and 7 just above lurk at 6)
    // and an unknown field are ignored without an error, so the panic set before remains.
    expect_script("gob.beh = 'dozing'; gob.beh = 7; gob.beh = -1; gob.colour = 3");
    EXPECT_EQ(menv[0].behaviour, BEH_PANIC);
    expect_script("gob.beh = 2");
    EXPECT_EQ(menv[0].behaviour, BEH_SEEK);
    // The function is called on its own, without gob as an argument, so it must itself know which
    // monster it dismisses. Type -1 then marks the slot as vacant.
    expect_script("gob_dismiss = gob.dismiss; gob_dismiss()");
    EXPECT_EQ(menv[0].type, -1);
}

INSTANTIATE_TEST_SUITE_P(BothInterpreters, LuaYorelModule, testing::Values(&ylua, &dungeon_lua),
                         interpreter_name);
// Tests of a base class are not run for a derived fixture, so the monster suite needs its own
// instantiation with the same two interpreters.
INSTANTIATE_TEST_SUITE_P(BothInterpreters, LuaMonsterAccessor, testing::Values(&ylua, &dungeon_lua),
                         interpreter_name);

namespace
{
// Lines come from the front end's own key loop.
struct LuaLineInput : HeadlessTest
{
    LuaLineInput()
    {
        // The window has to be open before its text region can be sized and cleared.
        open();
        vezaz_framework.m_crt_region->set_grid_size(80, 30);
        clear_screen();
        reset_key_buffer();
    }
    ~LuaLineInput() override { reset_key_buffer(); }
};
} // namespace

TEST_F(LuaLineInput, InputLinesAndKeyPresses)
{
    // Three lines are queued: 'hi ' with Enter, whose trailing blank input_line cuts off, 'ok'
    // with Enter, and an 'x' abandoned with Escape (27). The abandoned line still returns exactly
    // one value, and kbhit then gives 0 because every key has been used.
    for (int key : std::vector<int>{'h', 'i', ' ', '\r', 'o', 'k', '\r', 'x', 27})
        vezaz_framework.queue_key(key);
    EXPECT_EQ(0, ylua.lua_execstring(R"(
        assert(yorel.kbhit() == 1)
        assert(yorel.input_line() == 'hi')
        assert(yorel.c_input_line() == 'ok')
        assert(select('#', yorel.c_input_line()) == 1)
        assert(yorel.kbhit() == 0)
    )",
                                     "test", 0))
        << ylua.error;
}
