/*
 * Holds what one level map needs in order to be read, checked and turned. check_parsed_map runs a
 * freshly read map's chunks, lets fixup pad the grid and settle the orientation, resolves the map
 * and only then compares its size with the limits. The chunks run in the one dungeon_lua
 * interpreter, so a current_map_scope has to name the map first, and the Lua stack is put back to
 * its old height afterwards. Mirroring and rotating change grid and orientation together. Tags are
 * one text, searched in place, and several of these steps depend on them.
 */
#include "levelgen/mapdef.h"

#include <algorithm>

#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "levelgen/luadgn.h"

#include <lua.hpp>

REVISION("$Rev: 10432 $");

// add_default_depths only appends to this list, so clear_default_depths has to run before the
// ranges of another map file are read.
std::vector<depth_range> default_depths;

map_def::map_def() : prelude("dlprelude"), main("dlmain"), validate("dlvalidate"), veto("dlveto")
{
    init();
}

void map_def::init()
{
    orient = -1;
    name.clear();
    tags.clear();
    parsed_tags.clear();
    has_parsed_tags = false;
    place = level_id();
    depths.clear();
    prelude.clear();
    main.clear();
    validate.clear();
    veto.clear();
    source_file.clear();
    source_line = 0;
    reinit();
}

// Leaves name, place, depths, orient and the chunks alone, so the same map can be run again. An
// orientation set earlier therefore survives.
void map_def::reinit()
{
    if (has_parsed_tags)
        tags = parsed_tags;
    items.clear();
    random_mons.clear();
    glyph_specs.clear();

    level_flags = map_flags();
    branch_flags = map_flags();
    welcome_messages.clear();

    floor_colour = rock_colour = 0;
    floor_tile = rock_tile = 0;

    chance = 0;
    chance_priority = 0;
    weight = 10;
    weight_depth_mult = 0;
    weight_depth_div = 1;

    map.clear();
    mons.clear();
}

// The tags are one text of words between spaces. These look for the word
// (or its start or end) between spaces without building a padded copy of
// it, as they run on every map of every choice.
static bool tags_hold(const std::string& tags, const std::string& word, bool space_before,
                      bool space_after)
{
    // An empty word would be found at position 0 of any text, so it is refused before the search.
    if (tags.empty() || word.empty())
        return false;
    // After a failed hit the search goes on one character later. With the tags " no_rotate  rotate
    // ", the word rotate is found at 4, behind an underscore, and passed over, then at 12, between
    // blanks, where it holds.
    for (size_t at = tags.find(word); at != std::string::npos; at = tags.find(word, at + 1))
    {
        // A word at the very start or end of the text has no blank beside it and does not count,
        // so whoever adds a tag must add both blanks with it.
        if (space_before && (at == 0 || tags[at - 1] != ' '))
            continue;
        const size_t end = at + word.size();
        if (space_after && (end >= tags.size() || tags[end] != ' '))
            continue;
        return true;
    }
    return false;
}

bool map_def::has_tag(const std::string& tag) const { return tags_hold(tags, tag, true, true); }

bool map_def::has_tag_prefix(const std::string& prefix) const
{
    return tags_hold(tags, prefix, true, false);
}

bool map_def::has_tag_suffix(const std::string& suffix) const
{
    return tags_hold(tags, suffix, false, true);
}

// Running it twice adds the tag once, because orient is no longer -1 the second time.
void map_def::fixup()
{
    normalise();
    if (orient == -1)
    {
        orient = MAP_FLOAT;
        tags += " minivault ";
    }
}

void map_def::add_depths(const std::vector<depth_range>& ranges)
{
    depths.insert(depths.end(), ranges.begin(), ranges.end());
}

// One denying match ends the search at once, wherever it stands in the list, so the order of the
// ranges does not matter. A map without depths is usable nowhere by this test.
bool map_def::is_usable_in(const level_id& level) const
{
    bool matched = false;
    for (const depth_range& range : depths)
    {
        if (!range.matches(level))
            continue;
        if (range.deny)
            return false;
        matched = true;
    }
    return matched;
}

// ---------------------------------------------------------------------------
// Lua

current_map_scope::current_map_scope(const map_def& map)
{
    // The interpreter has to be set up before the call. The call is given the map's address, so
    // the map must neither move nor die while the scope lives.
    init_dungeon_lua();
    dungeon_lua.lua_call_signature("dgn_set_map", "m", &map);
}

// Calls dgn_set_map without a map instead of setting an earlier one again. Code that opens a
// second scope inside the first cannot count on the outer map being current once the inner scope
// ends.
current_map_scope::~current_map_scope()
{
    // A failure leaves nothing to undo: it is ignored.
    dungeon_lua.lua_call_function("dgn_set_map", 0, 0);
}

// A count and not a flag, so that the end of an inner scope does not hide an outer one that is
// still active.
static int save_folder_lua_depth = 0;

save_folder_lua_scope::save_folder_lua_scope(bool active) : active(active)
{
    if (active)
        ++save_folder_lua_depth;
}

save_folder_lua_scope::~save_folder_lua_scope()
{
    if (active)
        --save_folder_lua_depth;
}

// Walks the calls outwards from level 0, the function now running, until lua_getstack finds no
// further level. One frame from a save folder chunk is enough, however deep it lies.
static bool stack_holds_save_folder_lua(lua_State* ls)
{
    lua_Debug frame;
    for (int level = 0; lua_getstack(ls, level, &frame); ++level)
        if (lua_getinfo(ls, "S", &frame) && map_lua_chunk::is_save_folder_chunk_name(frame.source))
            return true;
    return false;
}

bool save_folder_lua_running(lua_State* ls)
{
    if (save_folder_lua_depth > 0 || stack_holds_save_folder_lua(ls))
        return true;
    // A coroutine has a Lua stack of its own, which does not show the functions that resumed it.
    // The main thread is therefore searched as well, unless there is none or it was the one just
    // searched.
    lua_State* main_thread = dungeon_lua.lua_state();
    return main_thread && main_thread != ls && stack_holds_save_folder_lua(main_thread);
}

// Pushes the compiled chunk, or nil for an empty one; false on a compile
// error.
static bool push_chunk(map_lua_chunk& chunk)
{
    const int status = chunk.compile(dungeon_lua);
    if (status == E_CHUNK_EMPTY)
    {
        // The nil holds the chunk's place among the arguments, so dgn_run_map still gets as many
        // as its caller announces.
        lua_pushnil(dungeon_lua.lua_state());
        return true;
    }
    return status == 0;
}

// Hands dgn_run_map two values, the prelude and then the main chunk, with nil for one that is
// empty or not wanted. Both are compiled before the call, so a compile error in either means that
// neither has run.
std::string map_def::run_lua(bool run_main)
{
    current_map_scope scope(*this);
    // A main chunk from the save folder does not by itself mark a run that leaves it out.
    const save_folder_lua_scope from_save_folder(prelude.from_save_folder()
                                                 || (run_main && main.from_save_folder()));
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);

    if (!push_chunk(prelude))
    {
        lua_settop(ls, top);
        return prelude.error_text();
    }
    if (!run_main)
        lua_pushnil(ls);
    else if (!push_chunk(main))
    {
        // The prelude is already on the stack here, and going back to top removes it too.
        lua_settop(ls, top);
        return main.error_text();
    }

    if (!dungeon_lua.lua_call_function("dgn_run_map", 2, 0))
    {
        lua_settop(ls, top);
        return rewrite_chunk_errors(dungeon_lua.error);
    }
    lua_settop(ls, top);
    return dungeon_lua.error;
}

// Stops at the first chunk that recognises a position in the text, so one chunk at most is
// credited with the error.
std::string map_def::rewrite_chunk_errors(const std::string& error) const
{
    std::string text = error;
    for (const map_lua_chunk* chunk : {&prelude, &main, &validate, &veto})
        if (chunk->translate_errors(text))
            break;
    return text;
}

static void report_lua_error(const std::string& error, bool fatal)
{
    // The error goes in as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    if (fatal)
        end_program(1, false, "Lua error: %s", error.c_str());
    mpr_literal("Lua error: " + error, MSGCH_ERROR);
}

// check_chunk_failed is set on an error but not cleared by a later success, so a caller who asks
// about one particular run has to reset it first.
bool map_def::run_check_chunk(map_lua_chunk& chunk, bool default_result, bool fatal)
{
    current_map_scope scope(*this);
    const save_folder_lua_scope from_save_folder(chunk.from_save_folder());
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);

    const int status = chunk.compile(dungeon_lua);
    if (status == E_CHUNK_EMPTY)
        return default_result;
    if (status != 0)
    {
        check_chunk_failed = true;
        report_lua_error(chunk.error_text(), fatal);
        return default_result;
    }

    bool result = default_result;
    // Lua's idea of truth applies: nil and false give false, any other value, 0 included, gives
    // true. The value is read before the stack is cut back.
    if (dungeon_lua.lua_call_function("dgn_run_map", 1, 1))
        result = lua_toboolean(ls, -1);
    else
    {
        check_chunk_failed = true;
        const std::string error = rewrite_chunk_errors(dungeon_lua.error);
        lua_settop(ls, top);
        report_lua_error(error, fatal);
    }
    lua_settop(ls, top);
    return result;
}

// A map without the chunk passes. That case cannot be left to run_check_chunk, which would answer
// its default, here false.
bool map_def::test_validate(bool fatal)
{
    return validate.empty() || run_check_chunk(validate, false, fatal);
}

std::string map_def::resolve()
{
    current_map_scope scope(*this);
    return map.apply_transforms();
}

std::string map_def::check_parsed_map()
{
    const std::string error = run_lua(true);
    if (!error.empty())
        return error;

    // Has to follow the chunks, since a run of the main chunk fills the grid that is padded here.
    fixup();
    // A failed resolution leaves the transformers in place; the last step
    // applies them again and reports what they say.
    resolve();
    // Run for its errors, which end the program; a plain true or false has no effect on the check.
    test_validate(true);

    const int w = map.width();
    const int h = map.height();
    if (orient == MAP_FLOAT || is_minivault())
    {
        if (w > FLOAT_MAX_WIDTH || h > FLOAT_MAX_HEIGHT)
        {
            return make_stringf("%s is too big: %dx%d - max %dx%d",
                                is_minivault() ? "Minivault" : "Float", w, h, FLOAT_MAX_WIDTH,
                                FLOAT_MAX_HEIGHT);
        }
    }
    else if (w > MAP_MAX_WIDTH || h > MAP_MAX_HEIGHT)
    {
        return make_stringf("Map is too big: %dx%d - max %dx%d", w, h, MAP_MAX_WIDTH,
                            MAP_MAX_HEIGHT);
    }

    // These limits come on top of the ones above. A 60x40 float passes 76x66 but fails here
    // against 53x46. East and west maps are bound only in width and north and south maps only in
    // height, while MAP_ENCOMPASS has no further limit.
    switch (orient)
    {
    case MAP_NORTHWEST:
    case MAP_NORTHEAST:
    case MAP_SOUTHWEST:
    case MAP_SOUTHEAST:
    case MAP_FLOAT:
        if (w > CORNER_MAX_WIDTH || h > CORNER_MAX_HEIGHT)
        {
            return make_stringf("Map too large - %dx%d (max %dx%d)", w, h, CORNER_MAX_WIDTH,
                                CORNER_MAX_HEIGHT);
        }
        break;
    case MAP_EAST:
    case MAP_WEST:
        if (w > CORNER_MAX_WIDTH)
            return make_stringf("Map too large - width %d (max %d)", w, CORNER_MAX_WIDTH);
        break;
    case MAP_NORTH:
    case MAP_SOUTH:
        if (h > CORNER_MAX_HEIGHT)
            return make_stringf("Map too large - height %d (max %d)", h, CORNER_MAX_HEIGHT);
        break;
    default:
        break;
    }

    // The scope that resolve opened has ended, so the map is made current again for the
    // transformers.
    current_map_scope scope(*this);
    return map.apply_transforms();
}

// ---------------------------------------------------------------------------
// The glyph grid

void map_def::hmirror()
{
    if (has_tag("no_hmirror"))
        return;
    map.hmirror();
    // North and south are not moved by this flip, and a float or an encompassing map has no side
    // to swap, so these keep their orientation.
    switch (orient)
    {
    case MAP_EAST:
        orient = MAP_WEST;
        break;
    case MAP_WEST:
        orient = MAP_EAST;
        break;
    case MAP_NORTHWEST:
        orient = MAP_NORTHEAST;
        break;
    case MAP_NORTHEAST:
        orient = MAP_NORTHWEST;
        break;
    case MAP_SOUTHWEST:
        orient = MAP_SOUTHEAST;
        break;
    case MAP_SOUTHEAST:
        orient = MAP_SOUTHWEST;
        break;
    default:
        break;
    }
}

void map_def::vmirror()
{
    if (has_tag("no_vmirror"))
        return;
    map.vmirror();
    switch (orient)
    {
    case MAP_NORTH:
        orient = MAP_SOUTH;
        break;
    case MAP_SOUTH:
        orient = MAP_NORTH;
        break;
    case MAP_NORTHWEST:
        orient = MAP_SOUTHWEST;
        break;
    case MAP_SOUTHWEST:
        orient = MAP_NORTHWEST;
        break;
    case MAP_NORTHEAST:
        orient = MAP_SOUTHEAST;
        break;
    case MAP_SOUTHEAST:
        orient = MAP_NORTHEAST;
        break;
    default:
        break;
    }
}

void map_def::rotate(bool clockwise)
{
    // A quarter turn swaps width and height. An 80x40 map would become 80 rows high, above the
    // MAP_MAX_HEIGHT of 70, so a map with either side over 70 is left as it is.
    if (has_tag("no_rotate") || map.width() > 70 || map.height() > 70)
        return;
    map.rotate(clockwise);

    // The orientations in clockwise order around the map.
    static const int ring[] = {MAP_NORTH, MAP_NORTHEAST, MAP_EAST, MAP_SOUTHEAST,
                               MAP_SOUTH, MAP_SOUTHWEST, MAP_WEST, MAP_NORTHWEST};
    const int n = sizeof ring / sizeof ring[0];
    // Two places along the ring make a quarter turn, and adding n - 2 = 6 goes two back without a
    // negative index. MAP_NORTH at 0 turned anticlockwise gives 6, MAP_WEST; MAP_NORTHWEST at 7
    // turned clockwise gives 9 % 8 = 1, MAP_NORTHEAST.
    for (int i = 0; i < n; ++i)
    {
        if (ring[i] == orient)
        {
            orient = ring[(i + (clockwise ? 2 : n - 2)) % n];
            // Without this the new value would be met again further on: MAP_NORTH would become
            // MAP_EAST at 0, MAP_SOUTH at 2, and so on round to MAP_NORTH.
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Keyed glyphs

std::string map_def::add_key_field(const std::string& line,
                                   std::string (glyph_spec::*handler)(const std::string&, bool))
{
    std::string key;
    std::string argument;
    int separator = 0;
    const std::string error = parse_spec_line(line, key, separator, argument, 1);
    if (!error.empty())
        return error;

    // Keyed by the glyph as the grid gives it for a cell (a signed
    // character), so a key byte above 127 is found by its cells.
    const int glyph = static_cast<signed char>(key[0]);
    // The first line for a glyph creates its spec and later ones add to it. The entry stays even
    // if the handler then returns an error. A key byte of 200 is stored under 200 - 256 = -56.
    glyph_spec& spec = glyph_specs[glyph];
    spec.key = glyph;
    return (spec.*handler)(argument, separator == ':');
}

std::string map_def::add_key_feat(const std::string& line)
{
    return add_key_field(line, &glyph_spec::set_feat);
}

std::string map_def::add_key_mons(const std::string& line)
{
    return add_key_field(line, &glyph_spec::set_monsters);
}

std::string map_def::add_key_item(const std::string& line)
{
    return add_key_field(line, &glyph_spec::set_items);
}

std::string map_def::add_key_mask(const std::string& line)
{
    return add_key_field(line, &glyph_spec::set_mask);
}

// Uses find because the index operator would add an empty spec for a glyph that has none. The
// pointer holds until its entry is erased, as reinit does.
glyph_spec* map_def::find_glyph_spec(int glyph)
{
    auto found = glyph_specs.find(glyph);
    return found == glyph_specs.end() ? nullptr : &found->second;
}

const glyph_spec* map_def::find_glyph_spec(int glyph) const
{
    auto found = glyph_specs.find(glyph);
    return found == glyph_specs.end() ? nullptr : &found->second;
}

// ---------------------------------------------------------------------------
// Default depths

void clear_default_depths() { default_depths.clear(); }

// depth_range::parse reports a bad piece by throwing a string, which ends the loop. If the second
// of three pieces is bad, the third is not looked at.
std::string add_default_depths(const std::string& text)
{
    for (const std::string& piece : split_string(",", text))
    {
        try
        {
            default_depths.push_back(depth_range::parse(piece));
        }
        catch (const std::string& error)
        {
            return error;
        }
    }
    return "";
}
