// The fixture and the helpers of the whole-game tests.
//
// A whole game played through the real window, as a player plays it: the
// game started with a fresh save directory and the default options (but
// for the key repeat), every key typed into its window with xdotool, and
// what happened read back from the window's pixels (a screenshot matched
// against the cells of the tile sheets) and from the files the game writes
// (the player file, the level files, the message history and the score
// list). Nothing inside the game is called: the test reads the saved level
// as a player reads the map, to choose the keys that walk to a staircase
// or a monster.
#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "combat/ouch.h"
#include "config/files.h"
#include "config/options.h"
#include "files/level_files.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "game/character_setup.h"
#include "game_window.h"
#include "help/describe_print.h"
#include "items/decks.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/run_state.h"
#include "player/skills2.h"
#include "chronicle/score_entry.h"
#include "text_db_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"
#include "window_capture.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include "world/traps.h"

// One named namespace, so that every test file shares one fixture class
// (gtest requires a suite's tests to use the same class).
namespace whole_game
{
constexpr int CELL = 32;

// A picture as 0xAARRGGBB pixels.
struct picture
{
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

inline picture load_picture(const std::string& path)
{
    picture pic;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return pic;
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0x00ff0000,
                                             0x0000ff00, 0x000000ff, 0xff000000);
    if (rgba)
    {
        SDL_SetAlpha(loaded, 0, 255);
        SDL_BlitSurface(loaded, nullptr, rgba, nullptr);
        SDL_LockSurface(rgba);
        pic.w = rgba->w;
        pic.h = rgba->h;
        pic.px.resize(static_cast<size_t>(pic.w) * pic.h);
        for (int y = 0; y < pic.h; ++y)
            memcpy(&pic.px[static_cast<size_t>(y) * pic.w],
                   static_cast<const char*>(rgba->pixels) + y * rgba->pitch, pic.w * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return pic;
}

inline bool close_colour(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff))
            > 6)
            return false;
    return true;
}

// A tile sheet and where each of its tiles lies in it.
struct tile_sheet
{
    picture pic;
    int first = 0, end = 0; // the sheet's tile numbers
    const tile_rect& (*rect)(int) = nullptr;
};

// Whether the screen cell at (x, y) shows the tile: the tile's opaque
// pixels (at least a tenth of the cell) are all there, give or take a
// rounding; its transparent pixels show whatever lies beneath.
// With `part`, a tile half covered by others drawn over it counts too (a
// doll is drawn from several tiles one over another).
inline bool shows_tile(const picture& screen, int x, int y, const picture& sheet,
                       const tile_rect& r, bool part = false)
{
    if (x < 0 || y < 0 || x + CELL > screen.w || y + CELL > screen.h || r.width != CELL
        || r.height != CELL)
        return false;
    int opaque = 0, differing = 0;
    for (int j = 0; j < r.ey - r.sy; ++j)
        for (int i = 0; i < r.ex - r.sx; ++i)
        {
            const uint32_t s = sheet.at(r.sx + i, r.sy + j);
            if ((s >> 24) < 250)
                continue;
            ++opaque;
            const uint32_t shown = screen.at(x + r.offset_x + i, y + r.offset_y + j);
            if (!close_colour(s, shown) && ++differing > opaque / 50 + 4 && !part)
                return false;
        }
    if (part)
        return opaque - differing >= 40 && differing * 2 <= opaque;
    return opaque >= CELL * CELL / 10 && differing <= opaque / 50 + 4;
}

// How many tiles of the sheet show at least half in the screen cell.
inline int tile_parts_shown(const picture& screen, int x, int y, const tile_sheet& sheet)
{
    int parts = 0;
    for (int t = sheet.first; t < sheet.end; ++t)
        parts += shows_tile(screen, x, y, sheet.pic, sheet.rect(t), true);
    return parts;
}

// The tile of the sheet that the screen cell shows; -1 for none.
inline int shown_tile(const picture& screen, int x, int y, const tile_sheet& sheet)
{
    for (int t = sheet.first; t < sheet.end; ++t)
        if (shows_tile(screen, x, y, sheet.pic, sheet.rect(t)))
            return t;
    return -1;
}

// The pixels of one screen cell, for comparing two screenshots.
inline std::vector<uint32_t> cell_pixels(const picture& screen, int x, int y)
{
    std::vector<uint32_t> cell;
    for (int j = 0; j < CELL && y + j < screen.h; ++j)
        for (int i = 0; i < CELL && x + i < screen.w; ++i)
            cell.push_back(screen.at(x + i, y + j) & 0xffffff);
    return cell;
}

// What the player file says of the character.
struct saved_player
{
    bool read = false;
    int hp = 0, hp_max = 0, depth = -1, branch = -1;
    int mp = 0, spells = 0;
    coord_def pos;
    std::vector<std::string> pack; // "letter - name"
};

// What a level file says of the level.
struct saved_level
{
    bool read = false;
    std::string why;              // the reader's reason when it refused the file
    std::vector<int> feature;     // by x * GYM + y
    std::vector<uint16_t> memory; // the remembered-map bits, the same order
    std::vector<coord_def> monsters;
    std::vector<coord_def> hostiles; // hostile, neither invisible nor submerged
    std::vector<coord_def> things;   // cells with monsters or items
    std::vector<int> kinds;          // the monsters' types, in the order of monsters
    std::vector<bool> summoned;      // whether each has an abjuration timer, the same order
    int feat(const coord_def& c) const { return feature[c.x * GYM + c.y]; }
    // Floor with no monster and no item on it.
    bool bare_floor(const coord_def& c) const
    {
        return feat(c) == DNGN_FLOOR && std::find(things.begin(), things.end(), c) == things.end();
    }
    int seen_cells() const
    {
        return static_cast<int>(std::count_if(memory.begin(), memory.end(),
                                              [](uint16_t k) { return k & MAP_SEEN_FLAG; }));
    }
};

// Whether the message history tells of a blow struck in melee: a miss, a
// kill or a hit, whose verb goes with the weapon and the damage.
inline bool melee_attack_told(const std::string& log)
{
    static const std::regex blow(
        "You (hit|miss|kill|slash|slice|open|puncture|impale|spit|thump|sock|bludgeon|crush|"
        "whack|thrash|clumsily bash|strike|catch) |Your armour prevents you from hitting");
    return std::regex_search(log, blow);
}

// The vi keys of the eight steps, by offset.
inline std::string step_key(const coord_def& d)
{
    static const std::map<std::pair<int, int>, std::string> keys = {
        {{-1, 0}, "h"},  {{1, 0}, "l"},  {{0, -1}, "k"}, {{0, 1}, "j"},
        {{-1, -1}, "y"}, {{1, -1}, "u"}, {{-1, 1}, "b"}, {{1, 1}, "n"}};
    const auto it = keys.find({d.x, d.y});
    return it == keys.end() ? "" : it->second;
}

inline bool walkable(int feat)
{
    return feat == DNGN_CLOSED_DOOR
           || (!grid_is_solid(feat) && !is_deep_liquid_feature(feat) && !is_trap_feature(feat));
}

// The shortest walk over the level from `from` to a cell that `goal` picks
// (stepping onto it, or only next to it when `beside`); the steps' offsets,
// empty when there is none.
template <class Goal>
std::vector<coord_def> walk_to(const saved_level& level, coord_def from, Goal goal, bool beside,
                               coord_def* reached = nullptr)
{
    std::vector<coord_def> came(GXM * GYM, coord_def(-1, -1));
    std::deque<coord_def> todo{from};
    came[from.x * GYM + from.y] = from;
    while (!todo.empty())
    {
        const coord_def c = todo.front();
        todo.pop_front();
        bool done = !beside && goal(c) && c != from;
        for (int dx = -1; dx <= 1 && beside && !done; ++dx)
            for (int dy = -1; dy <= 1 && !done; ++dy)
            {
                const coord_def n(c.x + dx, c.y + dy);
                done = (dx || dy) && in_bounds(n) && goal(n);
            }
        if (done)
        {
            std::vector<coord_def> steps;
            for (coord_def p = c; p != from; p = came[p.x * GYM + p.y])
                steps.push_back(p - came[p.x * GYM + p.y]);
            std::reverse(steps.begin(), steps.end());
            if (reached)
                *reached = c;
            return steps;
        }
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const coord_def n(c.x + dx, c.y + dy);
                if (!in_bounds(n) || came[n.x * GYM + n.y].x >= 0 || !walkable(level.feat(n)))
                    continue;
                // A door is opened from its side, never entered diagonally.
                if ((dx && dy)
                    && (level.feat(n) == DNGN_CLOSED_DOOR || level.feat(c) == DNGN_CLOSED_DOOR))
                    continue;
                came[n.x * GYM + n.y] = c;
                todo.push_back(n);
            }
    }
    return {};
}

// The text of one shipped text database entry as its source has it (a path
// under the data directory, "descript/skills.txt"), one string a line,
// comments and empty lines left out; empty when the source has no such key.
inline std::vector<std::string> shipped_entry_lines(const std::string& source,
                                                    const std::string& key)
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + source);
    std::vector<std::string> lines;
    std::string line;
    bool want_key = false, in_entry = false;
    while (std::getline(in, line))
    {
        if (line.rfind("%%%%", 0) == 0)
        {
            if (in_entry)
                break;
            want_key = true;
            continue;
        }
        if (!line.empty() && line[0] == '#')
            continue;
        if (want_key && !line.empty())
        {
            want_key = false;
            in_entry = line == key;
            continue;
        }
        if (in_entry && !line.empty())
            lines.push_back(line);
    }
    return lines;
}

// The rows a shipped entry takes on a text screen where the description
// printer wraps each paragraph at the width; empty lines between paragraphs
// are not counted. The window's text screen is at least 80 columns wide, so
// an entry takes between its rows at 79 and its number of paragraphs.
inline size_t shipped_entry_rows(const std::string& source, const std::string& key,
                                 int width = 79)
{
    size_t rows = 0;
    for (const std::string& paragraph : shipped_entry_lines(source, key))
        rows += static_cast<size_t>(count_description_lines(paragraph, width)) + 1;
    return rows;
}

// The bands of pixel rows that hold text in a picture, top to bottom: one
// for each line of text on a text screen.
inline std::vector<std::pair<int, int>> text_bands(const picture& pic)
{
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < pic.h; ++y)
    {
        bool any = false;
        for (int x = 0; x < pic.w && !any; ++x)
            any = (pic.at(x, y) & 0xffffff) != 0;
        if (any && (bands.empty() || bands.back().second != y - 1))
            bands.push_back({y, y});
        else if (any)
            bands.back().second = y;
    }
    return bands;
}

// Reads a saved file of the kind into this process's own game records (not
// the window's game): false when the file is missing or refused, with the
// reader's reason in `why` when asked for.
inline bool read_saved_file(const std::string& path, int kind, std::string* why = nullptr)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Monster records in a level file are checked against the species table.
    if (kind == TAGTYPE_LEVEL)
        init_monster_table();
    unsigned char major = 0, minor = 0;
    const bool read =
        check_save_version(file, major, minor, why) && read_tags(file, kind, minor, why);
    fclose(file);
    return read;
}

// Two steps from `from`, each onto a cell that `good` accepts, the second
// not back to `from`.
template <class Good>
bool floor_steps(coord_def from, Good good, coord_def& first, coord_def& second)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            first = from + coord_def(dx, dy);
            if ((!dx && !dy) || !in_bounds(first) || !good(first))
                continue;
            for (int ex = -1; ex <= 1; ++ex)
                for (int ey = -1; ey <= 1; ++ey)
                {
                    second = first + coord_def(ex, ey);
                    if ((ex || ey) && second != from && in_bounds(second) && good(second)
                        && std::max(std::abs(second.x - from.x), std::abs(second.y - from.y)) > 1)
                        return true;
                }
        }
    return false;
}

// A level of the Dungeon rewritten in its level file: no monsters (with what
// they carry), none to come, no escape hatches, no traps unless kept, and,
// when asked, every square remembered as seen, as if the level were mapped.
inline void empty_level_file(const std::string& name, const std::string& dir, int depth,
                             bool mapped, bool keep_traps = false)
{
    const std::string kept_dir = options.save_dir;
    options.save_dir = dir;
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    init_monster_table();
    ASSERT_TRUE(read_saved_file(
        level_file_name(name, depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false), TAGTYPE_LEVEL));
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        if (!mon.alive())
            continue;
        for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
            if (mon.inv[slot] != NON_ITEM)
                mitm[mon.inv[slot]] = item_record();
        mgrd(mon.pos()) = NON_MONSTER;
        monster_cleanup(mon);
    }
    // Nor do new ones wander in: a monster in view would stop travel,
    // exploration, searching ("Not with a kobold in view!") at a turn of chance.
    env.spawn_rate = 0;
    // Escape hatches become floor: '>' on the level map would otherwise
    // pick one, and a hatch drops the player anywhere on the level below.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (grd[x][y] == DNGN_ESCAPE_HATCH_DOWN || grd[x][y] == DNGN_ESCAPE_HATCH_UP)
                grd[x][y] = DNGN_FLOOR;
    // So do traps: one sprung on the way stops travel, and a shaft drops
    // the player a level or more.
    for (int i = 0; i < MAX_TRAPS && !keep_traps; ++i)
        if (env.trap[i].type_is_valid())
        {
            if (in_bounds(env.trap[i].pos))
                grd(env.trap[i].pos) = DNGN_FLOOR;
            env.trap[i] = trap_record();
        }
    for (int x = 0; x < GXM && !keep_traps; ++x)
        for (int y = 0; y < GYM; ++y)
            if (is_trap_feature(grd[x][y], true))
                grd[x][y] = DNGN_FLOOR;
    if (mapped)
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                env.remembered_map[x][y].object = static_cast<short>(grd[x][y]);
                env.remembered_map[x][y].knowledge |= MAP_SEEN_FLAG;
            }
    write_level_file(depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
    options.save_dir = kept_dir;
    reset_level();
    reset_new_player();
}

struct WholeGameTest : GameWindowFixture
{
    const std::string name = "Wren";

    std::string save_dir() const { return run_dir + "/saves/"; }

    // Puts the files of a saved game kept among the tests (a folder under
    // tests/game/, as a played game left it) into the save folder.
    void copy_saved_game(const std::string& folder) const
    {
        const std::string from = std::string(YOREL_TEST_SOURCE_DIR) + "/game/" + folder;
        for (const std::string& file : list_directory_files(from))
            std::filesystem::copy_file(from + "/" + file, save_dir() + file,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    std::string data_file(const std::string& leaf) const
    {
        return get_parent_directory(game_window::program()) + "dat/vezaz/" + leaf;
    }

    // An init file of one line, which turns the key repeat off: a key is
    // sent as a press and a release, and a loaded machine can hold the two
    // apart for longer than the repeat delay, which would take the key twice
    // (a second "<" on D:1 leaves the dungeon). Everything else is as the
    // game's defaults have it.
    std::vector<std::string> args(std::vector<std::string> more = {}) const
    {
        const std::string path = scratch + "/init.txt";
        if (!file_exists(path))
            std::ofstream(path) << "tile_key_repeat_delay = 0\n";
        more.insert(more.begin(), {"-rc", path});
        return more;
    }

    // The game as a new player starts it: the defaults, so the title
    // picture first, then the name and the species and job menus; a Human
    // Fighter with the first weapon offered.
    // `more` goes on the command line after the fixture's own arguments.
    void new_character(const std::vector<std::string>& more = {})
    {
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game(args(more)));
        key("space"); // the title picture
        type(name);
        key("Return");
        key("a"); // Human
        key("a"); // Fighter
        key("a"); // the first weapon of the kit's screen
        // The last key has made the character and entered the level once
        // the game waits for the first command.
        ASSERT_TRUE(file_exists(save_dir() + "startns.prf")) << err();
    }

    // The saved character started again: its name on the command line.
    // The title picture's key has restored it once the game waits for the
    // first command.
    void restore_character()
    {
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", name})));
        key("space");
    }

    // "S" and its question: the game saves and ends. A "--more--" or a
    // prompt that took the keys (the game waits for another key, not
    // saving) is answered and the save asked for again. Whether the game
    // saved and ended well (a failure is recorded when it did not).
    bool save_and_leave()
    {
        for (int attempt = 0; attempt < 4 && pid > 0; ++attempt)
        {
            key("S");
            key("y");
            if (!ended() && input_read(true))
            {
                key("Escape");
                key("space");
                key("Escape");
                continue;
            }
            const int status = exit_status(15000);
            if (pid < 0)
            {
                EXPECT_EQ(status, 0) << err();
                return status == 0;
            }
            key("Escape");
            key("space");
            key("Escape");
        }
        ADD_FAILURE() << "the game did not save and end";
        stop_game();
        return false;
    }

    // Quits the game with Ctrl-Q and "yes", and passes the death screen,
    // which waits for keys before the game ends.
    void quit_and_leave()
    {
        key("ctrl+q");
        type("yes");
        key("Return");
        for (int i = 0; i < 6 && pid > 0; ++i)
        {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                pid = -1;
                break;
            }
            key("Escape");
        }
        if (pid > 0)
        {
            EXPECT_EQ(exit_status(10000), 0) << err();
        }
    }

    // A game still running from an earlier step would take the keys meant
    // for the next one (its window has the same title).
    void stop_game()
    {
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    // The window once the game has answered every key and waits for the
    // next: two pictures in a row alike (a redraw the window's own events
    // bring may be under way), five at most.
    picture screenshot()
    {
        settle();
        picture last;
        for (int shot = 0; shot < 5; ++shot)
        {
            picture now;
            if (!capture_window(std::stoul(window), now.w, now.h, now.px))
                now = picture();
            if (shot > 0 && now.w == last.w && now.px == last.px)
                return now;
            last = std::move(now);
        }
        return last;
    }

    saved_player read_player()
    {
        // The pack's names come from the item property rows.
        build_item_prop_index();
        saved_player saved;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        options.save_dir = kept_dir;
        if (read_saved_file(path, TAGTYPE_PLAYER))
        {
            saved.read = true;
            saved.hp = you.hp;
            saved.hp_max = you.hp_max;
            saved.mp = you.mp;
            saved.spells = you.spell_count;
            saved.depth = you.your_level;
            saved.branch = you.branch;
            saved.pos = you.pos();
            for (int i = 0; i < ENDOFPACK; ++i)
                if (is_valid_item(you.inv[i]))
                    saved.pack.push_back(std::string(1, index_to_letter(i)) + " - "
                                         + item_name(you.inv[i], DESC_NOCAP_A));
        }
        reset_new_player();
        return saved;
    }

    saved_level read_level(int depth)
    {
        saved_level saved;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path =
            level_file_name(name, depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false);
        options.save_dir = kept_dir;
        if (read_saved_file(path, TAGTYPE_LEVEL, &saved.why))
        {
            saved.read = true;
            for (int x = 0; x < GXM; ++x)
                for (int y = 0; y < GYM; ++y)
                {
                    saved.feature.push_back(env.grd[x][y]);
                    saved.memory.push_back(env.remembered_map[x][y].knowledge);
                }
            for (int i = 0; i < MAX_MONSTERS; ++i)
                if (menv[i].alive())
                {
                    saved.monsters.push_back(menv[i].pos());
                    saved.kinds.push_back(menv[i].type);
                    saved.summoned.push_back(has_enchantment(menv[i], ENCH_ABJ));
                    if (menv[i].attitude == ATT_HOSTILE && !has_enchantment(menv[i], ENCH_INV)
                        && !has_enchantment(menv[i], ENCH_SUBMERGED))
                        saved.hostiles.push_back(menv[i].pos());
                }
            saved.things = saved.monsters;
            for (int i = 0; i < MAX_ITEMS; ++i)
                if (is_valid_item(mitm[i]) && in_bounds(mitm[i].pos))
                    saved.things.push_back(mitm[i].pos);
        }
        reset_level();
        return saved;
    }

    // The morgue file of a character that died: how it died and its last
    // messages, for a failure's report.
    std::string death_story() const
    {
        std::string story;
        for (const std::string& f : list_directory_files(run_dir + "/morgue"))
            if (f.rfind("morgue-", 0) == 0)
                story += file_text(run_dir + "/morgue/" + f);
        return story.empty() ? "no morgue file" : story;
    }

    std::string messages() const
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "msg");
        options.save_dir = kept_dir;
        // The history file keeps its texts among binary lengths and
        // channels: each run of printable characters becomes a line.
        std::string text;
        for (const char c : file_text(path))
        {
            if (c >= ' ' && c < 127)
                text += c;
            else if (!text.empty() && text.back() != '\n')
                text += '\n';
        }
        return text;
    }

    // The saved level of the Dungeon at the depth read into this process's
    // level records (the save directory and the character's name set, as
    // the level file's name needs them), changed, and written back; the
    // records made fresh again after.
    template <class Change> void change_level(int depth, Change change)
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        init_monster_table();
        const bool read = read_saved_file(
            level_file_name(name, depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false), TAGTYPE_LEVEL);
        if (read)
        {
            change();
            write_level_file(depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        }
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
        ASSERT_TRUE(read) << "the level file of depth " << depth << " was not read";
    }

    // A monster of the type made in a free slot of the level being changed
    // (`change_level`) and put on the cell; `configure` sets its attitude,
    // behaviour and the rest before it stands there.
    template <class Configure>
    static void put_monster(int type, const coord_def& cell, Configure configure)
    {
        const int slot = free_monster_slot(MAX_MONSTERS);
        ASSERT_GE(slot, 0) << "no free monster slot";
        monsters& mon = menv[slot];
        mon.type = type;
        define_monster_at(slot);
        mon.position = cell;
        configure(mon);
        mgrd(cell) = static_cast<uint16_t>(slot);
    }

    // Walks the steps, a door taking one key to open and one to enter.
    void walk(const saved_level& level, coord_def from, const std::vector<coord_def>& steps)
    {
        for (const coord_def& d : steps)
        {
            from += d;
            if (level.feat(from) == DNGN_CLOSED_DOOR)
                key(step_key(d));
            key(step_key(d));
        }
    }
};

// The screen cell of the view that shows map cell `c` when the player
// stands at `centre`, found once from the doll's cell.
struct view_cells
{
    int doll_x = -1, doll_y = -1;
    int doll_parts = 0; // the player-sheet tiles seen there
    int x_of(const coord_def& c, const coord_def& centre) const
    {
        return doll_x + (c.x - centre.x) * CELL;
    }
    int y_of(const coord_def& c, const coord_def& centre) const
    {
        return doll_y + (c.y - centre.y) * CELL;
    }
};

// The view is placed four pixels in from the window's corner, in cells;
// the doll's cell is the one among them that shows the most tiles of the
// player sheet in part (body, clothes, weapon, hair, ...).
inline view_cells find_view(const picture& screen, const tile_sheet& dngn, const tile_sheet& player,
                            int* dungeon_cells)
{
    view_cells view;
    int cells = 0, best = 0;
    for (int y = 4; y + CELL <= screen.h; y += CELL)
        for (int x = 4; x + CELL <= screen.w; x += CELL)
        {
            if (shown_tile(screen, x, y, dngn) >= 0)
            {
                ++cells;
                continue;
            }
            const int parts = tile_parts_shown(screen, x, y, player);
            if (parts > best)
            {
                best = view.doll_parts = parts;
                view.doll_x = x;
                view.doll_y = y;
            }
        }
    *dungeon_cells = cells;
    return view;
}
} // namespace whole_game

using namespace whole_game;
