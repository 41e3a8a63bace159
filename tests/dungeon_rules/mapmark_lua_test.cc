// Level markers written in Lua: building from text and values, the method
// calls, shared tables of clones, events, and saving by kind name.
#include "dungeon_rules/mapmark_lua.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>

#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/tags.h"
#include "levelgen/luadgn.h"
#include "temp_files.h"
#include "world/dgnevent.h"

namespace
{
typedef std::vector<unsigned char> bytes;

// Fixture for markers whose tables live in the shared dungeon_lua interpreter. SetUp prepares that
// interpreter and defines TestKind before each test; the tests then build markers from text
// through lua_marker, or from values on the Lua stack, and use run for extra script code.
class lua_markers : public testing::Test
{
protected:
    void SetUp() override
    {
        init_dungeon_lua();
        // TestKind's property picks its behaviour by key: 'table' returns something that is not
        // text, 'broken' raises an error, 'bump' changes the table, and a key that is not set
        // gives an empty string. Its setmetatable wrapper registers no kind, so these markers can
        // be built and queried but not written.
        run("TestKind = { }\n"
            "TestKind.__index = TestKind\n"
            "function TestKind:property(marker, key)\n"
            "  if key == 'table' then return { } end\n"
            "  if key == 'broken' then error('no such thing') end\n"
            "  if key == 'bump' then self.n = self.n + 1; return self.n end\n"
            "  return self[key] or ''\n"
            "end\n"
            "function TestKind:describe(marker) return 'test kind ' .. (self.n or 0) end\n"
            "function unregistered(t) return setmetatable(t, TestKind) end\n");
    }

    // A script that fails to load or run fails the test with Lua's own message. ASSERT_EQ returns
    // only from this helper, so the calling test still carries on with its next line.
    static void run(const char* code)
    {
        ASSERT_EQ(0, dungeon_lua.lua_execstring(code, "test", 0)) << dungeon_lua.error;
    }

    // Parses the text and checks the type before the downcast. The caller owns the marker
    // returned.
    static map_lua_marker* lua_marker(const std::string& spec)
    {
        map_marker* m = parse_map_marker(spec);
        EXPECT_TRUE(m);
        EXPECT_EQ(MARKER_LUA, m->type);
        return static_cast<map_lua_marker*>(m);
    }

    // Parse errors arrive as a thrown std::string, which is returned here for comparison. A marker
    // that is built after all is deleted at once, and the fixed text makes the comparison fail.
    static std::string thrown_text(const std::string& spec)
    {
        try
        {
            delete parse_map_marker(spec);
        }
        catch (const std::string& err)
        {
            return err;
        }
        return "(nothing thrown)";
    }
};
} // namespace

TEST_F(lua_markers, TextFormsAndTheirErrors)
{
    std::unique_ptr<map_lua_marker> m(lua_marker("lua:props_marker { veto_stair = 'veto' }"));
    EXPECT_TRUE(m->initialised());
    EXPECT_EQ("veto", m->property("veto_stair"));
    EXPECT_EQ("", m->property("other"));

    std::unique_ptr<map_lua_marker> mapless(lua_marker("lua_mapless:props_marker { n = 3 }"));
    EXPECT_EQ("3", mapless->property("n"));

    // One failure speaks twice: the reason goes to stderr and the thrown text names the source.
    // Capturing must therefore start before the parse.
    testing::internal::CaptureStderr();
    EXPECT_EQ("Unable to initialise Lua marker from 'nil'", thrown_text("lua_mapless:nil"));
    EXPECT_EQ("lua_marker: Expected table, didn't get it.\n",
              testing::internal::GetCapturedStderr());

    testing::internal::CaptureStderr();
    // Unlike 'nil', which runs and yields the wrong type, this text does not even compile, so it
    // takes the load error path. Only the prefix is compared, because Lua's own wording follows
    // it.
    EXPECT_EQ("Unable to initialise Lua marker from '{ ='", thrown_text("lua:{ ="));
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("lua_marker load error: "));
}

TEST_F(lua_markers, MethodResultsAndErrors)
{
    std::unique_ptr<map_lua_marker> m(lua_marker("lua:unregistered { n = 4, colour = 7 }"));
    EXPECT_EQ("test kind 4", m->describe());
    EXPECT_EQ("7", m->property("colour")); // numbers come back as text
    EXPECT_EQ("", m->property("table"));
    // An error raised inside the script does not escape as an exception: the property's value
    // becomes the error text, tagged with the key asked for.
    EXPECT_NE(std::string::npos, m->property("broken").find("error (prop:broken): "));
    EXPECT_EQ("", m->feature_description());                // a missing method answers nothing
    EXPECT_EQ("{colour = 7, n = 4}", m->table_to_string()); // keys sorted
}

TEST_F(lua_markers, ClonesShareTheirTable)
{
    std::unique_ptr<map_lua_marker> m(lua_marker("lua:unregistered { n = 1 }"));
    std::unique_ptr<map_marker> copy(m->clone());
    // Both markers work on one table: n goes from 1 to 2 through the original, the clone reads 2
    // and raises it to 3, and the original then reads 3. A deep copy would leave the clone at 1.
    EXPECT_EQ("2", m->property("bump"));
    EXPECT_EQ("2", copy->property("n"));
    EXPECT_EQ("3", copy->property("bump"));
    EXPECT_EQ("3", m->property("n"));
}

TEST_F(lua_markers, EventsReachTheTableUntilTheMarkerIsGone)
{
    // Held by a raw pointer because the test deletes the marker midway, while it is still
    // registered as a listener.
    map_lua_marker* counter = lua_marker("lua:event_counter()");
    dungeon_event_dispatcher.register_listener(DET_TURN_ELAPSED, counter);
    dungeon_event_dispatcher.notify_event(DET_TURN_ELAPSED);
    dungeon_event_dispatcher.notify_event(DET_TURN_ELAPSED);
    EXPECT_EQ("2", counter->property("events_heard"));
    delete counter;
    // The dispatcher no longer knows the deleted marker.
    dungeon_event_dispatcher.notify_event(DET_TURN_ELAPSED);
}

TEST_F(lua_markers, SavedByKindNameAndRebuiltFromData)
{
    map_markers set;
    map_lua_marker* m = lua_marker("lua:props_marker { dstname = 'bazaar', depth = 12 }");
    m->pos = coord_def(9, 8);
    set.add_marker(m);

    bytes out;
    tag_writer th(&out);
    set.write(th);
    const std::string text(out.begin(), out.end());
    EXPECT_NE(std::string::npos, text.find("property_marker"));
    EXPECT_EQ(std::string::npos, text.find("\033Lua")); // no compiled code

    map_markers back;
    tag_reader in(&out);
    back.read(in, 10);
    ASSERT_FALSE(in.damaged());
    const map_marker* r = back.find_marker(coord_def(9, 8), MARKER_LUA);
    ASSERT_TRUE(r);
    EXPECT_EQ("bazaar", r->property("dstname"));
    EXPECT_EQ("12", r->property("depth"));

    bytes again;
    tag_writer th2(&again);
    back.write(th2);
    // Writing the rebuilt marker must give the same bytes, so a field lost, added or reordered on
    // the way through shows up here.
    EXPECT_EQ(out, again);
}

TEST_F(lua_markers, ATableOfNoRegisteredKindCannotBeSaved)
{
    std::unique_ptr<map_lua_marker> m(lua_marker("lua:unregistered { }"));
    // The write ends the process with status 1, so EXPECT_EXIT runs it in a child process and
    // matches the message on its stderr.
    EXPECT_EXIT(
        {
            bytes out;
            tag_writer th(&out);
            m->write(th);
        },
        testing::ExitedWithCode(1), "lua_marker: couldn't save read function: ");
}

// What a level file says of a Lua marker is outside input: a kind the
// scripts do not know, or saved data its reader refuses, marks the reader
// damaged (the level file is then refused by its name), never ending the
// program from here.
TEST_F(lua_markers, BadSavedDataMarksTheReaderDamaged)
{
    // Type 1 at (1, 1), initialised, then the kind name.
    auto marker_bytes = [](const std::string& kind)
    {
        // Numbers take two bytes, high byte first: type, x and y, then one byte for the
        // initialised flag and two for the name's length. For "no_such_kind" the length is 0, 12.
        // The high byte is fixed at 0, so a name may have at most 255 characters.
        bytes in = {0, 1, 0, 1, 0, 1, 1, 0, static_cast<unsigned char>(kind.size())};
        in.insert(in.end(), kind.begin(), kind.end());
        return in;
    };
    const bytes unknown = marker_bytes("no_such_kind");
    // A property marker whose data stops after its kind name.
    const bytes no_data = marker_bytes("property_marker");
    bytes wrong_data(no_data);
    wrong_data.insert(wrong_data.end(), {'x', 'y', 'z', 0, 0, 0, 0, 0, 0, 0, 0});
    // The cast gives all three pointers the type const bytes*. Without it the list would mix in a
    // bytes* and its element type could not be deduced.
    for (const bytes* in : {&unknown, &no_data, static_cast<const bytes*>(&wrong_data)})
    {
        tag_reader th(in);
        // Even from damaged data a marker object comes back, uninitialised, and the caller has to
        // free it.
        std::unique_ptr<map_marker> m(map_marker::read_marker(th));
        EXPECT_TRUE(th.damaged());
        ASSERT_TRUE(m);
        EXPECT_FALSE(static_cast<map_lua_marker*>(m.get())->initialised());
    }

    // In a marker block the whole block is refused.
    bytes block = {0x17, 0x74, 0x2C, 0x32, 0,
                   1,    0,    0,    0,    static_cast<unsigned char>(no_data.size())};
    // The header's last byte announces 15 bytes, the size of no_data, so exactly those bytes must
    // follow it.
    for (unsigned char b : no_data)
        block.push_back(b);
    map_markers set;
    tag_reader th(&block);
    set.read(th, 10);
    EXPECT_TRUE(th.damaged());
}

// A kind registered by a map script would be unknown when a save holding it
// is read back: after start-up the registry refuses with a diagnostic.
TEST_F(lua_markers, MarkerKindsAreRegisteredOnlyAtStartUp)
{
    FILE* log = test_tmpfile();
    set_msg_dump_file(log);
    // The refusal raises no Lua error, so the script runs on to its asserts: the late kind has no
    // reader, while property_marker still has its own.
    run("function LateKind(marker, th) return { } end\n"
        "dlua_register_marker_kind('late_kind', LateKind)\n"
        "assert(dlua_marker_reader('late_kind') == nil)\n"
        "assert(dlua_marker_reader('property_marker') ~= nil)");
    set_msg_dump_file(nullptr);
    // The file was just written through this same stream, so it must be repositioned before it can
    // be read from the start.
    rewind(log);
    char line[200] = {};
    ASSERT_TRUE(fgets(line, sizeof(line), log));
    fclose(log);
    EXPECT_EQ(std::string(line), "Marker kind 'late_kind' not registered: marker kinds are "
                                 "registered only at start-up.\n");
}

TEST_F(lua_markers, BuiltFromLuaValuesAndActivated)
{
    lua_State* ls = dungeon_lua.lua_state();
    run("activated = 0\n"
        "function make_marker()\n"
        "  local t = props_marker { made = 'by function' }\n"
        "  function t:activate(marker, verbose) activated = activated + 1 end\n"
        "  return t\n"
        "end");
    lua_getglobal(ls, "make_marker");
    lua_datum fn(dungeon_lua, -1, true);
    // Given a function, the marker takes the table that the function returns; given a table, as
    // below, it uses that table itself.
    map_lua_marker from_function(fn);
    EXPECT_EQ("by function", from_function.property("made"));

    run("plain_table = props_marker { made = 'as a table' }");
    lua_getglobal(ls, "plain_table");
    lua_datum value(dungeon_lua, -1, true);
    map_lua_marker from_table(value);
    EXPECT_EQ("as a table", from_table.property("made"));

    map_markers set;
    // The set receives heap clones because the originals are locals of this test. The clones share
    // the originals' tables, so activating them runs the same Lua methods.
    set.add_marker(from_function.clone());
    set.add_marker(from_table.clone());
    set.activate_all_markers(false);
    lua_getglobal(ls, "activated");
    // Only the table from make_marker has an activate that counts, so two markers activated leave
    // the counter at 1.
    EXPECT_EQ(1, lua_tointeger(ls, -1));
    lua_pop(ls, 1);

    // The method is added after from_table was built and is still found, since the marker refers
    // to plain_table and not to a copy. Its error is reported on stderr and does not reach the
    // caller.
    run("function plain_table:activate() error('boom') end");
    testing::internal::CaptureStderr();
    from_table.activate(true);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("mlua error: "));
}

TEST_F(lua_markers, EventFieldsReadOnlyDuringTheirCall)
{
    // The handler reads the event's fields while its call is running, and also keeps the event in
    // a global so that the test can try it again afterwards.
    run("KeepEvent = { }\n"
        "function KeepEvent:event(marker, ev)\n"
        "  kept = ev\n"
        "  local x, y = dgnevent.pos(ev)\n"
        "  seen = dgnevent.type(ev) .. '@' .. x .. ',' .. y\n"
        "  return false\n"
        "end\n"
        "function keep_event() return setmetatable({ }, { __index = KeepEvent }) end");
    std::unique_ptr<map_lua_marker> m(lua_marker("lua:keep_event()"));
    const coord_def cell(4, 6);
    dungeon_event_dispatcher.register_listener(DET_FEAT_CHANGE, m.get(), cell);
    // The handler's false comes back as the result. The recorded text joins the event type's
    // number, 2048, with the cell, 4,6.
    EXPECT_FALSE(dungeon_event_dispatcher.notify_cell_event_vetoable(DET_FEAT_CHANGE, cell));
    run("assert(seen == '2048@4,6', seen)");
    EXPECT_NE(0, dungeon_lua.lua_execstring("dgnevent.type(kept)", "test", 0));
    EXPECT_NE(std::string::npos, dungeon_lua.error.find("Event used outside its notification"));
}

TEST_F(lua_markers, FogMachinesFromTheirMarkerText)
{
    map_markers set;
    map_lua_marker* fog = lua_marker("lua_mapless:fog_machine_spread(\"steam\", 3, 7)");
    fog->pos = coord_def(30, 30);
    set.add_marker(fog);
    EXPECT_EQ("fog machine (spread, steam, size 3, power 7)", fog->describe());
    EXPECT_EQ("spread", fog->property("fog_machine"));
    fog->activate(false); // no dgn module yet: nothing registers, nothing fails

    bytes out;
    tag_writer th(&out);
    set.write(th);
    map_markers back;
    tag_reader in(&out);
    back.read(in, 10);
    ASSERT_FALSE(in.damaged());
    // The description is produced by the rebuilt marker, so the smoke kind, size and power must
    // all have come through the saved data.
    EXPECT_EQ("fog machine (spread, steam, size 3, power 7)",
              back.find_marker(coord_def(30, 30))->describe());
}
