// The dungeon Lua interpreter's set-up and the modules that level scripts
// and Lua markers use.
#pragma once

struct lua_State;
class tag_writer;
class tag_reader;
struct dgn_event;

// Sets up `dungeon_lua`: its modules and the game's support scripts.
// Interim: only what the level markers need: the marker and event
// metatables, the `dgnevent` field readers, the typed writer functions of
// the `file` module (without functions as values), the `dgn` functions of
// the fog machines (`dgn_event_type`, `register_listener`,
// `make_fog_cloud`) and the support scripts "ylua/dungeon.lua",
// "ylua/luamark.lua" and "ylua/fogmachine.lua"; the rest of the dgn module,
// the map files and their preludes are still to come. Runs once; later calls
// do nothing.
void init_dungeon_lua();

// The save writer and reader that the `file` module may use during one
// marker call; a handle held past its call is refused. Each returns the
// previous one, to be put back when the call ends.
tag_writer* set_active_lua_writer(tag_writer* writer);
tag_reader* set_active_lua_reader(tag_reader* reader);

// Pushes an event as a "dgn.devent" userdata, readable only while it is the
// active event: the one being dispatched to a Lua marker.
void push_dgn_event(lua_State* ls, const dgn_event* event);
const dgn_event* set_active_dgn_event(const dgn_event* event);

// Reads the level-map files through their cache.
// Interim: the map files are still to come; none is read.
void read_map_files();
// Runs the Lua preludes of the map files.
// Interim: there are no map files yet, so no preludes.
void run_map_preludes();
