// A whole game played through the real window, as a player plays it: the
// game started with a fresh save directory and the default options (but
// for the key repeat), every key typed into its window with xdotool, and
// what happened read back from the window's pixels (a screenshot matched
// against the cells of the tile sheets) and from the files the game writes
// (the player file, the level files, the message history and the score
// list). Nothing inside the game is called: the test reads the saved level
// as a player reads the map, to choose the keys that walk to a staircase
// or a monster.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../monsters/text_db_fixture.h"
#include "combat/ouch.h"
#include "config/options.h"
#include "files/files.h"
#include "files/level_files.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "foundation/defines.h"
#include "game/character_setup.h"
#include "game_window.h"
#include "items/decks.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"
#include "monsters/enchantments.h"
#include "monsters/monster.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "records/score_entry.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "travel/run_state.h"
#include "travel/stash.h"
#include "view/map_knowledge.h"
#include "world/env.h"
#include "world/terrain.h"
#include "player/skills2.h"
#include "world/traps.h"
#include "travel/travel_cache.h"

namespace
{
constexpr int CELL = 32;

// A picture as 0xAARRGGBB pixels.
struct picture
{
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

picture load_picture(const std::string& path)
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

bool close_colour(uint32_t a, uint32_t b)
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
bool shows_tile(const picture& screen, int x, int y, const picture& sheet, const tile_rect& r,
                bool part = false)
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
int tile_parts_shown(const picture& screen, int x, int y, const tile_sheet& sheet)
{
    int parts = 0;
    for (int t = sheet.first; t < sheet.end; ++t)
        parts += shows_tile(screen, x, y, sheet.pic, sheet.rect(t), true);
    return parts;
}

// The tile of the sheet that the screen cell shows; -1 for none.
int shown_tile(const picture& screen, int x, int y, const tile_sheet& sheet)
{
    for (int t = sheet.first; t < sheet.end; ++t)
        if (shows_tile(screen, x, y, sheet.pic, sheet.rect(t)))
            return t;
    return -1;
}

// The pixels of one screen cell, for comparing two screenshots.
std::vector<uint32_t> cell_pixels(const picture& screen, int x, int y)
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
    int feat(const coord_def& c) const { return feature[c.x * GYM + c.y]; }
    int seen_cells() const
    {
        return static_cast<int>(std::count_if(memory.begin(), memory.end(),
                                              [](uint16_t k) { return k & MAP_SEEN_FLAG; }));
    }
};

// Whether the message history tells of a blow struck in melee: a miss, a
// kill or a hit, whose verb goes with the weapon and the damage.
bool melee_attack_told(const std::string& log)
{
    static const std::regex blow(
        "You (hit|miss|kill|slash|slice|open|puncture|impale|spit|thump|sock|bludgeon|crush|"
        "whack|thrash|clumsily bash|strike|catch) |Your armour prevents you from hitting");
    return std::regex_search(log, blow);
}

// The vi keys of the eight steps, by offset.
std::string step_key(const coord_def& d)
{
    static const std::map<std::pair<int, int>, std::string> keys = {
        {{-1, 0}, "h"},  {{1, 0}, "l"},  {{0, -1}, "k"}, {{0, 1}, "j"},
        {{-1, -1}, "y"}, {{1, -1}, "u"}, {{-1, 1}, "b"}, {{1, 1}, "n"}};
    const auto it = keys.find({d.x, d.y});
    return it == keys.end() ? "" : it->second;
}

bool walkable(int feat)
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

// Reads a saved file of the kind into this process's own game records (not
// the window's game): false when the file is missing or refused, with the
// reader's reason in `why` when asked for.
bool read_saved_file(const std::string& path, int kind, std::string* why = nullptr)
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

struct WholeGameTest : GameWindowFixture
{
    const std::string name = "Wren";

    std::string save_dir() const { return run_dir + "/saves/"; }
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
    void new_character()
    {
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game(args()));
        key("space"); // the title picture
        type(name);
        key("Return");
        key("a"); // Human
        key("a"); // Fighter
        key("a"); // the first weapon of the kit's screen
        ASSERT_TRUE(
            game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
            << err();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }

    // The saved character started again: its name on the command line.
    void restore_character()
    {
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", name})));
        key("space");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }

    // "S" and its question: the game saves and ends. A "--more--" or a
    // prompt that took the keys is answered and the save asked for again.
    void save_and_leave()
    {
        for (int attempt = 0; attempt < 4 && pid > 0; ++attempt)
        {
            key("S");
            key("y");
            const int status = exit_status(attempt < 3 ? 5000 : 15000);
            if (pid < 0)
            {
                EXPECT_EQ(status, 0) << err();
                return;
            }
            key("Escape");
            key("space");
            key("Escape");
        }
        ADD_FAILURE() << "the game did not save and end";
        stop_game();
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

    // The window once it has settled: two pictures in a row alike (a slow
    // machine may still be drawing the last key's answer), five at most.
    picture screenshot()
    {
        const std::string path = scratch + "/screen.png";
        picture last;
        for (int shot = 0; shot < 5; ++shot)
        {
            std::filesystem::remove(path);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            game_window::run({"import", "-window", window, path}, scratch);
            picture now = load_picture(path);
            if (shot > 0 && now.w == last.w && now.px == last.px)
                return now;
            last = std::move(now);
        }
        return last;
    }

    saved_player read_player()
    {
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
view_cells find_view(const picture& screen, const tile_sheet& dngn, const tile_sheet& player,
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
} // namespace

// A new character appears on the first level with its kit; the view shows
// the dungeon's tiles and the doll; an item dropped, walked away from and
// picked up again; the inventory screen; saving with "S" and restoring to
// the same place, pack, hit points and level memory.
TEST_F(WholeGameTest, ANewCharacterWalksDropsPicksUpSavesAndIsRestored)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    EXPECT_EQ(file_text(save_dir() + "startns.prf").substr(0, 32),
              "name = Wren\nspecies = a\njob = a\n");

    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet main_sheet{load_picture(data_file("main.png")), 0, TILE_MAIN_MAX,
                                main_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_GT(dngn.pic.w, 0);
    ASSERT_GT(main_sheet.pic.w, 0);

    // The first view: walls and floor from the dungeon sheet around a doll
    // that is none of them.
    picture screen = screenshot();
    ASSERT_GT(screen.w, 0) << "no screenshot of the window";
    int dungeon_cells = 0;
    const view_cells view = find_view(screen, dngn, player_sheet, &dungeon_cells);
    EXPECT_GE(dungeon_cells, 9) << "the view shows no dungeon tiles";
    ASSERT_GE(view.doll_x, 0);
    EXPECT_GE(view.doll_parts, 2) << "no doll in the view";
    // The status panel beside the view: its hit-point bar, full and green.
    int bar = 0;
    for (int y = 0; y < std::min(screen.h, 200); ++y)
        for (int x = view.doll_x + 6 * CELL; x < screen.w; ++x)
        {
            const uint32_t p = screen.at(x, y);
            bar += ((p >> 8) & 0xff) > 200 && ((p >> 16) & 0xff) < 150 && (p & 0xff) < 150;
        }
    EXPECT_GE(bar, 1000) << "no hit-point bar in the status panel";

    // Save at once, to read the start: D:1, the kit, full hit points.
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read) << "no player file after S";
    EXPECT_EQ(start.depth, 0);
    EXPECT_EQ(start.branch, BRANCH_MAIN_DUNGEON);
    EXPECT_GT(start.hp, 0);
    ASSERT_GE(start.pack.size(), 2u) << "the Fighter's kit";
    saved_level level = read_level(0);
    ASSERT_TRUE(level.read) << "no level file for D:1: " << level.why;
    EXPECT_GT(level.seen_cells(), 0) << "the level remembers nothing seen";
    EXPECT_NE(messages().find("Wren"), std::string::npos) << "the welcome in the message file";

    // Restored: the same view, cell for cell, around the same place.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    picture restored = screenshot();
    int same = 0, compared = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
        {
            const int x = view.doll_x + dx * CELL, y = view.doll_y + dy * CELL;
            ++compared;
            same += cell_pixels(screen, x, y) == cell_pixels(restored, x, y);
        }
    EXPECT_GE(same, compared - 2) << "the restored view differs from the saved one";

    // A step onto bare floor, the pack's last item dropped there, and a
    // second step off it: the item's tile lies one cell behind the doll,
    // which stays in the middle of the view as the view follows the player.
    const std::string dropped_letter = start.pack.back().substr(0, 1);
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def first, second;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, first, second))
        << "no two cells of bare floor next to the start";
    key(step_key(first - start.pos)); // the direction keys move the player
    key("d");
    key(dropped_letter);
    key("Return");
    key(step_key(second - first));
    screen = screenshot();
    const int item_x = view.doll_x + (first.x - second.x) * CELL;
    const int item_y = view.doll_y + (first.y - second.y) * CELL;
    const int item_tile = shown_tile(screen, item_x, item_y, main_sheet);
    EXPECT_GE(item_tile, 0) << "the dropped item's tile is not where the player left it";

    // Back onto it, picked up, and shown with its tile in the inventory.
    key(step_key(first - second));
    key("g");
    key("i");
    const picture inventory = screenshot();
    key("Escape");
    if (item_tile >= 0)
    {
        bool listed = false;
        for (int y = 0; y + CELL <= inventory.h && y < 600 && !listed; ++y)
            for (int x = 16; x <= 32 && !listed; ++x)
                listed = shows_tile(inventory, x, y, main_sheet.pic, main_tile_rect(item_tile));
        EXPECT_TRUE(listed) << "the inventory screen does not show the item picked up";
    }

    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(after.pos, first);
    EXPECT_EQ(after.pack, start.pack) << "the item picked up again is not in the pack";
    EXPECT_EQ(after.hp, start.hp);
    const saved_level level_after = read_level(0);
    EXPECT_GE(level_after.seen_cells(), level.seen_cells()) << "the level memory was lost";
    const std::string log = messages();
    EXPECT_NE(log.find("You drop"), std::string::npos) << log;
    EXPECT_NE(log.find(start.pack.back()), std::string::npos) << "no pick-up message: " << log;
}

// The stairs down lead to D:2 and back; a monster is attacked by moving
// into it. The walks are chosen from the saved level, as a player chooses
// them from the map.
TEST_F(WholeGameTest, TheStairsDownAndBackAndAMonsterAttacked)
{
    saved_player you_now;
    saved_level level;
    coord_def stairs;
    // The levels are random, and a monster on the way can kill a new
    // character before it reaches the stairs: then a fresh character in a
    // fresh save directory tries again, three lives at most.
    for (int life = 0; life < 3 && !(you_now.read && you_now.depth == 1); ++life)
    {
        if (life > 0)
        {
            stop_game();
            std::error_code ignored;
            std::filesystem::remove_all(save_dir(), ignored);
            std::filesystem::create_directories(save_dir(), ignored);
        }
        ASSERT_NO_FATAL_FAILURE(new_character());
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        you_now = read_player();
        level = read_level(0);
        ASSERT_TRUE(you_now.read && level.read);

        // A monster met on the way, or a door, may stop a walk short: the
        // walk is planned again from where it ended (a monster standing on the
        // way is fought, as moving into it attacks it), a few times at most.
        for (int round = 0; round < 8 && you_now.read && you_now.depth == 0; ++round)
        {
            const std::vector<coord_def> to_stairs = walk_to(
                level, you_now.pos,
                [&](const coord_def& c)
                {
                    return level.feat(c) >= DNGN_STONE_STAIRS_DOWN_I
                           && level.feat(c) <= DNGN_STONE_STAIRS_DOWN_III;
                },
                false, &stairs);
            const bool on_stairs = level.feat(you_now.pos) >= DNGN_STONE_STAIRS_DOWN_I
                                   && level.feat(you_now.pos) <= DNGN_STONE_STAIRS_DOWN_III;
            if (on_stairs)
                stairs = you_now.pos;
            ASSERT_TRUE(on_stairs || !to_stairs.empty()) << "no way to a staircase down on D:1";
            ASSERT_NO_FATAL_FAILURE(restore_character());
            walk(level, you_now.pos, on_stairs ? std::vector<coord_def>() : to_stairs);
            key("greater");
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            you_now = read_player();
            level = read_level(0);
        }
    }
    ASSERT_TRUE(you_now.read) << "the character died on the way, three times: " << death_story();
    EXPECT_EQ(you_now.depth, 1) << "not on D:2: " << messages();

    if (you_now.depth == 1)
    {
        ASSERT_NO_FATAL_FAILURE(restore_character());
        key("less");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        you_now = read_player();
        EXPECT_EQ(you_now.depth, 0) << "the stairs up did not lead back to D:1: "
                                    << (you_now.read ? messages() : death_story());
        EXPECT_EQ(you_now.pos, stairs) << "back on D:1 but not on its staircase down";
    }

    // A monster: walk next to the nearest hostile one, then save to learn
    // where everything stands now; a monster next to the player is struck
    // at from the restored game, whose first key is the attack (restoring
    // passes no time). A walk that ends elsewhere, as monsters move, is
    // planned again from the save, a few times at most.
    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    bool attacked = false, monster_seen = false;
    std::string seen_why;
    for (int round = 0; round < 10 && !attacked; ++round)
    {
        you_now = read_player();
        if (!you_now.read)
            break; // killed on the way
        level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        coord_def next_to(-1, -1);
        for (const coord_def& m : level.hostiles)
            if (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                && std::abs(m.y - you_now.pos.y) <= 1)
                next_to = m;
        ASSERT_NO_FATAL_FAILURE(restore_character());
        if (next_to.x < 0)
        {
            const std::vector<coord_def> to_monster = walk_to(
                level, you_now.pos,
                [&](const coord_def& c) {
                    return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                           != level.hostiles.end();
                },
                true);
            if (to_monster.empty())
            {
                ADD_FAILURE() << "no hostile monster to reach on the level";
                break;
            }
            walk(level, you_now.pos, to_monster);
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            continue;
        }
        // The monster next to the doll is drawn from the player sheet's
        // monster tiles, in its own cell or (drawn a little off) one near it.
        const picture screen = screenshot();
        int dungeon_cells = 0;
        const view_cells view = find_view(screen, dngn, player_sheet, &dungeon_cells);
        const coord_def d = next_to - you_now.pos;
        const int mx = view.doll_x + d.x * CELL, my = view.doll_y + d.y * CELL;
        if (!monster_seen && view.doll_x >= 0)
        {
            monster_seen = tile_parts_shown(screen, mx, my, player_sheet) > 0;
            for (int dx = -LOS_RADIUS; dx <= LOS_RADIUS && !monster_seen; ++dx)
                for (int dy = -LOS_RADIUS; dy <= LOS_RADIUS && !monster_seen; ++dy)
                {
                    const int x = view.doll_x + dx * CELL, y = view.doll_y + dy * CELL;
                    if ((dx || dy) && x >= 0 && y >= 0 && x + CELL <= screen.w
                        && y + CELL <= screen.h && shown_tile(screen, x, y, dngn) < 0)
                        monster_seen = tile_parts_shown(screen, x, y, player_sheet) > 0;
                }
            seen_why = "doll at (" + std::to_string(view.doll_x) + ", "
                       + std::to_string(view.doll_y) + ") with " + std::to_string(view.doll_parts)
                       + " parts; monster cell shows dungeon tile "
                       + std::to_string(shown_tile(screen, mx, my, dngn));
        }
        key(step_key(d));
        key(step_key(d));
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        const std::string log = messages();
        attacked = melee_attack_told(log);
    }
    EXPECT_TRUE(attacked) << (read_player().read ? messages() : death_story());
    EXPECT_TRUE(monster_seen) << "no monster's tile in sight of the doll: " << seen_why;
}

// A death ends the game: quitting is a death the player chooses (the
// wizard commands that would kill are still to come). The death is
// written to the score list, the save is gone, and the next start makes a
// new character.
TEST_F(WholeGameTest, ADeathEndsTheGameAndTheNextStartOffersANewOne)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_TRUE(game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }));
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    const std::string scores = file_text(save_dir() + "scores");
    EXPECT_NE(scores.find("name=Wren"), std::string::npos) << scores;
    EXPECT_NE(scores.find("quit"), std::string::npos) << scores;
    EXPECT_FALSE(file_exists(save_dir() + "Wren.sav"));
    // The morgue file of the character, named with the time of death.
    bool morgue_file = false;
    for (const std::string& f : list_directory_files(run_dir + "/morgue"))
        morgue_file = morgue_file || f.rfind("morgue-Wren-", 0) == 0;
    EXPECT_TRUE(morgue_file) << "no morgue file";

    // The next start with the same name asks for a species and a job again.
    std::filesystem::remove(save_dir() + "startns.prf");
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", name})));
    key("space");
    key("a");
    key("a");
    key("a");
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    EXPECT_NE(file_text(save_dir() + "startns.prf").find("species = a"), std::string::npos);
}

// The Fighter's shield comes off with 'T' and goes on again with 'W', each
// a queued action of some turns; 'w' '-' empties the hands and 'w' with the
// weapon's letter wields it again. The player file keeps the equipment and
// the turns spent, the message history what was said.
TEST_F(WholeGameTest, TheShieldOffAndOnAndTheWeaponAwayAndBack)
{
    struct equipment
    {
        bool read = false;
        int weapon = -1, shield = -1, turns = 0;
    };
    const auto read_equipment = [&]
    {
        equipment e;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        options.save_dir = kept_dir;
        if (read_saved_file(path, TAGTYPE_PLAYER))
        {
            e.read = true;
            e.weapon = you.equip[EQ_WEAPON];
            e.shield = you.equip[EQ_SHIELD];
            e.turns = you.num_turns;
        }
        reset_new_player();
        return e;
    };

    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const equipment start = read_equipment();
    ASSERT_TRUE(start.read);
    ASSERT_GE(start.weapon, 0) << "the Fighter wields a weapon";
    ASSERT_GE(start.shield, 0) << "the Fighter wears a shield";
    const std::string weapon_letter(1, index_to_letter(start.weapon));
    const std::string shield_letter(1, index_to_letter(start.shield));

    // The shield off: the take-off action runs its turns by itself.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("T");
    key(shield_letter);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const equipment off = read_equipment();
    ASSERT_TRUE(off.read);
    EXPECT_EQ(off.shield, -1) << messages();
    EXPECT_GT(off.turns, start.turns);

    // On again, then bare hands and the weapon back.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("W");
    key(shield_letter);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    key("w");
    key("minus"); // '-' at the wield prompt: bare hands
    key("w");
    key(weapon_letter);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const equipment back = read_equipment();
    ASSERT_TRUE(back.read);
    EXPECT_EQ(back.shield, start.shield) << messages();
    EXPECT_EQ(back.weapon, start.weapon) << messages();
    EXPECT_GT(back.turns, off.turns);

    const std::string log = messages();
    EXPECT_NE(log.find("You finish taking off your "), std::string::npos) << log;
    EXPECT_NE(log.find("You finish putting on your "), std::string::npos) << log;
    EXPECT_NE(log.find("You are now empty-handed."), std::string::npos) << log;
    EXPECT_NE(log.find(weapon_letter + " - "), std::string::npos) << log;
}

// A Healer drinks the potion of healing of the kit with 'q' and its letter:
// the effect is in the message file, and the saved pack has lost the potion.
TEST_F(WholeGameTest, AHealerDrinksThePotionOfTheKit)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("g"); // Healer
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const auto healing = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("potion of healing") != std::string::npos)
                return line;
        return std::string();
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const std::string potion = healing(start);
    ASSERT_FALSE(potion.empty()) << "the Healer's kit carries a potion of healing";

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("q");
    key(potion.substr(0, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(healing(after), "") << messages();
    EXPECT_EQ(after.pack.size() + 1, start.pack.size());
    EXPECT_NE(messages().find("You feel better."), std::string::npos) << messages();
}

// A Hunter's kit holds a bow in hand and a stack of arrows: walking towards
// the nearest hostile monster until one stands within a few cells, the
// fire command with its automatic target ("f" twice) shoots an arrow. The
// message history tells of the shot and the saved pack holds one arrow
// fewer.
TEST_F(WholeGameTest, AHunterFiresAtAMonsterInView)
{
    // The pack's names come from the item tables.
    build_item_prop_index();
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("A"); // Hunter, the 27th job of the menu
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    // The count of the arrow stack in a saved pack, 0 without one.
    const auto arrows = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find(" arrows") != std::string::npos)
                return std::atoi(line.c_str() + 4);
        return 0;
    };
    saved_player you_now = read_player();
    ASSERT_TRUE(you_now.read);
    const int start_arrows = arrows(you_now);
    std::string pack;
    for (const std::string& line : you_now.pack)
        pack += line + "\n";
    ASSERT_GT(start_arrows, 1) << "the Hunter's kit carries arrows:\n" << pack;

    bool shot = false;
    for (int round = 0; round < 12 && !shot; ++round)
    {
        you_now = read_player();
        if (!you_now.read)
            break; // killed on the way
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        bool near = false;
        for (const coord_def& m : level.hostiles)
            near = near || (m != you_now.pos && grid_distance(m, you_now.pos) <= 5);
        ASSERT_NO_FATAL_FAILURE(restore_character());
        if (!near)
        {
            const std::vector<coord_def> to_monster = walk_to(
                level, you_now.pos,
                [&](const coord_def& c) {
                    return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                           != level.hostiles.end();
                },
                true);
            if (to_monster.empty())
            {
                ADD_FAILURE() << "no hostile monster to reach on the level";
                break;
            }
            walk(level, you_now.pos, to_monster);
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            continue;
        }
        key("f");
        key("f");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        key("Escape");
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        const std::string log = messages();
        shot = log.find("You shoot ") != std::string::npos;
        if (!shot)
        {
            // Not in sight after all: go next to it and try again.
            you_now = read_player();
            if (!you_now.read)
                break;
            const saved_level now = read_level(you_now.depth);
            const std::vector<coord_def> to_monster = walk_to(
                now, you_now.pos,
                [&](const coord_def& c) {
                    return std::find(now.hostiles.begin(), now.hostiles.end(), c)
                           != now.hostiles.end();
                },
                true);
            ASSERT_NO_FATAL_FAILURE(restore_character());
            walk(now, you_now.pos, to_monster);
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
        }
    }
    ASSERT_TRUE(shot) << (read_player().read ? messages() : death_story());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    EXPECT_LT(arrows(after), start_arrows) << messages();
}

// The lines monsters may say, from the shipped speech source: each
// alternative of each entry becomes a pattern, its channel prefix dropped
// and its placeholders matching any words.
static std::vector<std::regex> shipped_speech_patterns()
{
    std::vector<std::regex> patterns;
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/database/monspeak.txt");
    static const std::regex prefix("^(DANGER|WARN|VISUAL WARN|SOUND|VISUAL|SPELL|VISUAL SPELL|"
                                   "ENCHANT|VISUAL ENCHANT|PLAIN):");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex placeholder("@[A-Za-z_,0-9]+@");
    std::string line;
    bool started = false, in_text = false; // the comments before the first entry are no text
    while (std::getline(in, line))
    {
        if (line == "%%%%")
        {
            started = true;
            in_text = false;
            continue;
        }
        if (!started)
            continue;
        if (!in_text)
        {
            in_text = true; // past the key line
            continue;
        }
        if (line.empty() || line.rfind("w:", 0) == 0 || line.rfind("__", 0) == 0)
            continue;
        line = std::regex_replace(line, prefix, "");
        line = std::regex_replace(line, special, "\\$&");
        line = std::regex_replace(line, placeholder, ".+");
        if (line.find_first_not_of(".+ ") != std::string::npos)
            patterns.emplace_back("^" + line + "$");
    }
    return patterns;
}

// A fight on the first levels: the Fighter walks to the nearest hostile
// monster and strikes at it, again and again. Monsters talk now and then
// while they fight and often have last words when they die in view, from
// the game's own speech database: the message history holds such a line.
TEST_F(WholeGameTest, MonstersSpeakInAFight)
{
    const std::vector<std::regex> speech = shipped_speech_patterns();
    ASSERT_GT(speech.size(), 100u);
    const auto spoken = [&](const std::string& log)
    {
        std::istringstream lines(log);
        std::string line;
        while (std::getline(lines, line))
            for (const std::regex& pattern : speech)
                if (std::regex_match(line, pattern))
                    return line;
        return std::string();
    };
    const auto kills = [](const std::string& log)
    {
        int n = 0;
        for (size_t at = log.find("You kill "); at != std::string::npos;
             at = log.find("You kill ", at + 1))
            ++n;
        return n;
    };

    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string said, log;
    for (int round = 0; round < 30 && said.empty(); ++round)
    {
        const saved_player you_now = read_player();
        if (!you_now.read)
            break; // killed in the fight
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        coord_def next_to(-1, -1);
        for (const coord_def& m : level.hostiles)
            if (m != you_now.pos && grid_distance(m, you_now.pos) == 1)
                next_to = m;
        ASSERT_NO_FATAL_FAILURE(restore_character());
        if (next_to.x < 0)
        {
            const std::vector<coord_def> to_monster = walk_to(
                level, you_now.pos,
                [&](const coord_def& c) {
                    return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                           != level.hostiles.end();
                },
                true);
            if (to_monster.empty())
                break;
            walk(level, you_now.pos, to_monster);
        }
        else
            for (int blow = 0; blow < 6; ++blow)
                key(step_key(next_to - you_now.pos));
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        log = read_player().read ? messages() : death_story();
        said = spoken(log);
    }
    // Four kills in view without a word are unlikely (each has last words
    // two times in three); fewer kills prove nothing either way.
    if (said.empty() && kills(log) < 4)
        GTEST_SKIP() << "too few kills to tell: " << kills(log);
    EXPECT_NE("", said) << log;
}

// The kill records go to their side file with the save and come back with
// the restore; the end of the game then writes its score line, which the
// game's own reader takes apart: the character's name, the quitting, the
// level and the kills.
TEST_F(WholeGameTest, TheScoreLineOfAQuitGameReadsBack)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string kills_file = file_text(save_dir() + "Wren.kil");
    ASSERT_GE(kills_file.size(), 2u);
    EXPECT_EQ(4, kills_file[0]);
    EXPECT_EQ(1, kills_file[1]);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    EXPECT_EQ(std::string::npos, err().find("kill records")) << err();

    std::ifstream scores(save_dir() + "scores");
    std::string line, last;
    while (std::getline(scores, line))
        if (!line.empty())
            last = line;
    ASSERT_FALSE(last.empty()) << "no score line";
    score_entry entry;
    ASSERT_TRUE(entry.parse_line(last));
    EXPECT_EQ("Wren", entry.name) << last;
    EXPECT_EQ(DEATH_QUITTING, entry.death_kind) << last;
    EXPECT_EQ(1, entry.xl) << last;
    EXPECT_EQ(0, entry.kills) << last;
    EXPECT_EQ("0.5.1", entry.version) << last;
    EXPECT_GT(entry.end_time, 0) << last;

    // The log holds the game's one line, and the listings find the entry.
    std::ifstream log(save_dir() + "logfile");
    std::vector<std::string> log_lines;
    while (std::getline(log, line))
        log_lines.push_back(line);
    ASSERT_EQ(1u, log_lines.size());
    EXPECT_NE(std::string::npos, log_lines[0].find("name=Wren")) << log_lines[0];

    const auto listing = [&](const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{game_window::program()};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string out_file = scratch + "/listing.out";
        const pid_t lister = game_window::start(
            argv, out_file, {"DISPLAY=", "YOREL_RC=", "YOREL_DIR=", "YOREL_NAME="}, run_dir);
        int status = -1;
        if (lister > 0)
            waitpid(lister, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[0];
        return file_text(out_file);
    };
    const std::string normal = listing({"-scores"});
    EXPECT_NE(std::string::npos, normal.find("Wren the")) << normal;
    EXPECT_NE(std::string::npos, normal.find("Quit the game")) << normal;
    const std::string one_line = listing({"-tscores", "1"});
    EXPECT_EQ(0u, one_line.rfind("  1.", 0)) << one_line;
    EXPECT_NE(std::string::npos, one_line.find("Wren")) << one_line;
    EXPECT_NE(std::string::npos, one_line.find(" quit the game")) << one_line;
}

// A deck lies under a new Fighter's feet (laid into the saved level file,
// as no kit carries one): picked up with ',', wielded with 'w' and its
// letter, and drawn from with 'v' (the wielded item) and 'V' with the
// letter. The message history tells of both draws and the saved deck
// shows two cards drawn.
TEST_F(WholeGameTest, AFighterDrawsTwoCardsFromAWieldedDeck)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& deck = mitm[slot];
        deck = item_record();
        deck.base_type = OBJ_MISCELLANY;
        deck.sub_type = MISC_DECK_OF_WONDERS;
        deck.plus = 6;
        deck.special = DECK_RARITY_COMMON;
        deck.quantity = 1;
        init_deck(deck);
        deck.pos = start.pos;
        deck.link = igrd(start.pos);
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const auto deck_line = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("deck of") != std::string::npos)
                return line;
        return std::string();
    };
    const std::string picked = deck_line(read_player());
    ASSERT_FALSE(picked.empty()) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("w");
    key(picked.substr(0, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("v");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("V");
    key(picked.substr(0, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    size_t draws = 0;
    for (size_t at = log.find("You draw a card... It is "); at != std::string::npos;
         at = log.find("You draw a card... It is ", at + 1))
        ++draws;
    EXPECT_EQ(draws, 2u) << log;
    const std::string after = deck_line(read_player());
    EXPECT_NE(after.find("drawn: 2"), std::string::npos) << after << "\n" << log;
}

// A Necromancer starts with the book of Necromancy: the saved character has
// had that book and has seen each of its spells, and no other.
TEST_F(WholeGameTest, ANecromancersStartingBookMarksItsSpellsSeen)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("q"); // Necromancer, the 17th job of the menu
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    options.save_dir = kept_dir;
    const bool read = read_saved_file(path, TAGTYPE_PLAYER);
    std::vector<int> seen;
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
        if (you.spells_seen[spell])
            seen.push_back(spell);
    const bool had_book = you.books_seen[22];
    reset_new_player();
    ASSERT_TRUE(read);

    EXPECT_TRUE(had_book);
    const std::vector<int> necromancy = {
        SPELL_PAIN,         SPELL_ANIMATE_SKELETON, SPELL_VAMPIRIC_DRAINING,
        SPELL_REGENERATION, SPELL_DISPEL_UNDEAD,    SPELL_ANIMATE_DEAD};
    std::vector<int> expected = necromancy;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

// Shift with a direction runs: along open floor whose look ahead stays the
// same for two steps the run takes at least those two, unless a monster
// comes into view and stops it; the init file's "ch_stop_running" hears
// "run" when it ends. '5' rests until "Done searching.", or is refused or
// stopped by a monster in view.
TEST_F(WholeGameTest, ARunAlongTheFloorAndARest)
{
    const std::string rc = scratch + "/init_run.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\n"
                         "{ run_hook_file = true }\n"
                         "{\n"
                         "function ch_stop_running(mode)\n"
                         "  yorel.mpr(\"The run hook hears \" .. mode .. \".\")\n"
                         "end\n"
                         "}\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc}));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("a"); // Fighter
    key("a"); // the first weapon of the kit's screen
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    // Restored with the same init file.
    const auto restore = [&]
    {
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
        key("space");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;

    // Directions clockwise from north, as runs number them.
    static const coord_def dirs[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                      {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    const auto look = [&](const coord_def& c)
    { return in_bounds(c) ? run_feature_class(level.feat(c)) : int(DNGN_ROCK_WALL); };
    const auto free_floor = [&](const coord_def& c)
    {
        return in_bounds(c) && level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def step;
    for (int dir = 0; dir < 8 && step.origin(); ++dir)
    {
        const coord_def d = dirs[dir], left = dirs[(dir + 7) % 8], right = dirs[(dir + 1) % 8];
        const coord_def p0 = start.pos, p1 = p0 + d;
        if (!free_floor(p1) || !free_floor(p1 + d))
            continue;
        if (look(p1 + left) == look(p0 + left) && look(p1 + d) == look(p0 + d)
            && look(p1 + right) == look(p0 + right))
        {
            step = d;
        }
    }
    ASSERT_FALSE(step.origin()) << "no direction to run in from the start";

    ASSERT_NO_FATAL_FAILURE(restore());
    std::string run_key = step_key(step);
    run_key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(run_key[0])));
    key(run_key);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player ran = read_player();
    ASSERT_TRUE(ran.read) << death_story();
    const coord_def moved = ran.pos - start.pos;
    const int steps = std::max(std::abs(moved.x), std::abs(moved.y));
    EXPECT_EQ(moved, coord_def(step.x * steps, step.y * steps)) << "the run left its line";
    std::string log = messages();
    const bool seen = log.find("comes into view") != std::string::npos;
    EXPECT_TRUE(steps >= 2 || (steps == 1 && seen)) << steps << " steps\n" << log;
    EXPECT_NE(log.find("The run hook hears run."), std::string::npos) << log;

    ASSERT_NO_FATAL_FAILURE(restore());
    key("5");
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    log = messages();
    // Hurt on the run (a trap), the player rests rather than searches.
    const size_t search = log.find("You start searching.");
    const size_t rest = search != std::string::npos ? search : log.find("You start resting.");
    const bool refused = log.find(" in view!") != std::string::npos;
    ASSERT_TRUE(rest != std::string::npos || refused) << log;
    // A monster coming into view or a trap found on the way stops it early.
    if (search != std::string::npos && log.find("comes into view", search) == std::string::npos
        && log.find("You found", search) == std::string::npos)
    {
        EXPECT_NE(log.find("Done searching.", search), std::string::npos) << log;
    }
}

// The tutorial's side file: written with every save, read back on restore;
// a character who never chose the tutorial stays outside it, and a damaged
// file is passed over without stopping the game. The item screen of the
// pack opens and closes on the way.
TEST_F(WholeGameTest, TheTutorialFileIsSavedAndRestored)
{
    const auto tutorial_file = [&]
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "tut");
        options.save_dir = kept_dir;
        return path;
    };
    const auto bytes_of = [](const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    };
    // The marker 9, the kind 0 and no event pending.
    std::vector<unsigned char> outside(6 + 80, 0);
    outside[3] = 9;

    ASSERT_NO_FATAL_FAILURE(new_character());
    key("i");
    key("a"); // the item screen of the first item
    key("space");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    EXPECT_EQ(bytes_of(tutorial_file()), outside);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    EXPECT_EQ(bytes_of(tutorial_file()), outside) << "restored outside the tutorial";

    // A cut-off file: the game restores, plays on and writes it whole again.
    {
        std::ofstream cut(tutorial_file(), std::ios::binary | std::ios::trunc);
        cut.write("\0\0\0\x09\0", 5);
    }
    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    EXPECT_TRUE(read_player().read) << err();
    EXPECT_EQ(bytes_of(tutorial_file()), outside);
}

// A ring of flames in the restored player file burns through the world
// turns: the warning as it falls to 5 turns, the end as it reaches 0.
TEST_F(WholeGameTest, ARingOfFlamesBurnsDownTurnByTurn)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.duration[DUR_FIRE_SHIELD] = 7;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        options.save_dir = kept_dir;
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 10; ++turn)
    {
        key("s"); // a turn spent searching
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    const size_t warned = log.find("Your ring of flames is guttering out.");
    const size_t ended = log.find("Your ring of flames gutters out.");
    ASSERT_NE(warned, std::string::npos) << log;
    ASSERT_NE(ended, std::string::npos) << log;
    EXPECT_LT(warned, ended);
    EXPECT_TRUE(read_player().read) << err();
}

// The gate to the Realm of Zot takes three runes: smoke blows from the lock
// and spreads over the cells around the gate, which the view shows while the
// lock waits for a key. The character starts on D:1 and is moved, with its
// level, to D:27, the gate put under its feet.
TEST_F(WholeGameTest, TheRuneLockBlowsSmokeAroundTheGate)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const int deep = 26; // D:27

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    // Reads a level file of the main dungeon into the level record.
    const auto load_level = [&](int depth)
    {
        return read_saved_file(
            level_file_name(name, depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false), TAGTYPE_LEVEL);
    };
    {
        ASSERT_TRUE(load_level(start.depth));
        grd(start.pos) = DNGN_ENTER_ZOT;
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& runes = mitm[slot];
        runes = item_record();
        runes.base_type = OBJ_MISCELLANY;
        runes.sub_type = MISC_RUNE_OF_ZOT;
        runes.plus = 18; // bone runes
        runes.quantity = 3;
        runes.pos = start.pos;
        runes.link = igrd(start.pos);
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(deep, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();

        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.your_level = deep;
        existing_levels.insert(current_level_id());
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("greater");
    // The first rune: the lock glows, on the player's cell alone.
    const picture glow = screenshot();
    key("Escape");
    // The second: the smoke.
    const picture smoke = screenshot();
    for (int more = 0; more < 3; ++more)
    {
        key("Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    ASSERT_NE(log.find("Heavy smoke blows from the lock!"), std::string::npos) << log;
    EXPECT_NE(log.find("Welcome to the Realm of Zot!"), std::string::npos) << log;
    EXPECT_EQ(read_player().branch, BRANCH_REALM_OF_ZOT);

    // Purple smoke now hangs over cells around the gate that the first
    // picture showed clear.
    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_GT(glow.w, 0);
    ASSERT_EQ(glow.w, smoke.w);
    int cells = 0;
    const view_cells view = find_view(glow, dngn, player_sheet, &cells);
    ASSERT_GE(view.doll_x, 0);
    int clouded = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
            {
                const int x = view.doll_x + dx * CELL, y = view.doll_y + dy * CELL;
                clouded += cell_pixels(glow, x, y) != cell_pixels(smoke, x, y);
            }
    EXPECT_GE(clouded, 1) << log;
}

// A Conjurer's spells: 'I' lists them (a chosen spell is described and the
// list comes back), 'z' refuses a Magic Dart that reaches no hostile in view
// or aims at one, 'Z' casts it east for a magic point, and 'M' offers the
// starting book, whose Magic Dart is known already.
TEST_F(WholeGameTest, AConjurerListsCastsAndTriesToMemorise)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("n"); // Conjurer, the 14th job of the menu
    key("a"); // the first book offered
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_EQ(start.spells, 1);
    ASSERT_GE(start.mp, 1);

    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", name})));
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The list, the description of its spell, the list again, gone.
    key("I");
    key("a");
    key("space");
    key("Escape");
    // 'z': refused for range, or aiming at a hostile in view (cancelled).
    key("z");
    key("a");
    key("Escape");
    // 'M' on the starting book's first spell.
    key("M");
    key("b");
    key("a");
    // 'Z': cast east.
    key("Z");
    key("a");
    key("l");
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_TRUE(log.find("There are no visible monsters within range!") != std::string::npos
                || log.find("Okay, then.") != std::string::npos)
        << log;
    EXPECT_NE(log.find("You can memorise 1 more level of spells."), std::string::npos) << log;
    EXPECT_NE(log.find("You already know that spell!"), std::string::npos) << log;
    EXPECT_EQ(after.spells, 1);
    // The cast cost its magic point, whether it went off or was miscast.
    EXPECT_LT(after.mp, start.mp) << log;
}

// A random theme book, made with the shipped random-name database, lies
// under a new character's feet (laid into the saved level file): picked up
// with 'g', it keeps its own name and spells through the save, and its name
// is a finished title of the database.
TEST_F(WholeGameTest, ARandomSpellbookIsPickedUpUnderItsOwnName)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;
    {
        text_db_sandbox names;
        names.open_shipped();
        ASSERT_TRUE(make_theme_randart_book(book, SPTYP_FIRE, 0, 5, 20));
    }
    book.flags |= ISFLAG_IDENT_MASK;
    const std::string title = book.props[RANDART_NAME_KEY].get_string();
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title.find('@'), std::string::npos) << title;

    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        mitm[slot] = book;
        mitm[slot].pos = start.pos;
        mitm[slot].link = igrd(start.pos);
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool carried = false;
    for (const std::string& line : read_player().pack)
        carried = carried || line.find(title) != std::string::npos;
    EXPECT_TRUE(carried) << title << "\n" << messages();
}

// The skill screen's '?' and a skill's letter open the skill's description:
// its heading is the skill's name, drawn as the skill screen draws it, with
// the description's text below; a key goes back to the skill screen.
TEST_F(WholeGameTest, ASkillsDescriptionOpensFromTheSkillScreen)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("m");
    key("question");
    const picture skills = screenshot();
    key("a"); // Fighting, the Fighter's first skill
    const picture description = screenshot();
    key("space");
    const picture again = screenshot();
    key("Escape");
    ASSERT_GT(skills.w, 0) << "no screenshot of the window";
    ASSERT_EQ(description.w, skills.w);

    // The bands of pixel rows that hold text, top to bottom.
    const auto lit = [](const picture& pic, int x, int y)
    { return (pic.at(x, y) & 0xffffff) != 0; };
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < description.h; ++y)
    {
        bool any = false;
        for (int x = 0; x < description.w && !any; ++x)
            any = lit(description, x, y);
        if (any && (bands.empty() || bands.back().second != y - 1))
            bands.push_back({y, y});
        else if (any)
            bands.back().second = y;
    }
    ASSERT_GE(bands.size(), 2u) << "no heading and text on the description screen";

    // The heading's pixels, found again on the skill screen where it lists
    // Fighting.
    const int top = bands[0].first, height = bands[0].second - top + 1;
    int left = description.w, right = -1;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < description.w; ++x)
            if (lit(description, x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int width = right - left + 1;
    ASSERT_GT(width, 0);
    bool found = false;
    for (int y = 0; y + height <= skills.h && !found; ++y)
        for (int x = 0; x + width <= skills.w && !found; ++x)
        {
            bool same = true;
            for (int j = 0; j < height && same; ++j)
                for (int i = 0; i < width && same; ++i)
                    same = (skills.at(x + i, y + j) & 0xffffff)
                           == (description.at(left + i, top + j) & 0xffffff);
            found = same;
        }
    EXPECT_TRUE(found) << "the description's heading is not the skill's name";
    EXPECT_NE(description.px, skills.px);
    EXPECT_EQ(again.px, skills.px) << "the skill screen is not shown again after the description";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// The stash tracker's side file: an item dropped on bare floor is
// remembered on its square; Ctrl-E ignores the square, and after a restore
// that reads the file back it tracks the square again.
TEST_F(WholeGameTest, ADroppedPileIsIgnoredAndTrackedAgainAcrossARestore)
{
    const auto stash_file = [&]
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "st");
        options.save_dir = kept_dir;
        return path;
    };
    // The record of D:1 at the square, read from the saved file.
    const auto saved_record = [&](const coord_def& c, StashRecord& out)
    {
        stash_tracker = StashRegistry();
        const bool read = load_stash_tracker_file(stash_file());
        level_id d1;
        d1.depth = 1;
        const StashLevel* level = stash_tracker.find_level(d1);
        const StashRecord* record = level ? level->find_stash(c.x, c.y) : nullptr;
        if (record)
            out = *record;
        stash_tracker = StashRegistry();
        return read && record;
    };

    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_GE(start.pack.size(), 2u);
    const saved_level level = read_level(0);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def first, second;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, first, second));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key(step_key(first - start.pos));
    key("d");
    key(start.pack.back().substr(0, 1));
    key("Return");
    key("ctrl+e");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    StashRecord record;
    ASSERT_TRUE(saved_record(first, record)) << "no record of the dropped item\n" << messages();
    EXPECT_FALSE(record.tracked);
    EXPECT_TRUE(record.contents_known);
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(start.pack.back().substr(4), item_name(record.items[0], DESC_NOCAP_A));
    EXPECT_NE(messages().find("Ok, I'll ignore what I see on this square."), std::string::npos)
        << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("ctrl+e");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_TRUE(saved_record(first, record)) << messages();
    EXPECT_TRUE(record.tracked) << "the ignored square was not restored";
    EXPECT_EQ(record.items.size(), 1u);
    EXPECT_NE(messages().find("I'll no longer ignore what I see on this square."),
              std::string::npos)
        << messages();
}

// A Berserker starts as Vezu's: the god's greeting reaches the god channel,
// the saved character keeps the god and its piety, and turns of play (which
// end each step with the gods' turn end) leave both in their ranges.
TEST_F(WholeGameTest, ABerserkerStartsWithVezu)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("d"); // Berserker, the fourth job of the menu
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int turn = 0; turn < 5; ++turn)
        key("s"); // search a turn
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    EXPECT_NE(messages().find("Vezu says: Kill them all!"), std::string::npos) << messages();
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    options.save_dir = kept_dir;
    const bool read = read_saved_file(path, TAGTYPE_PLAYER);
    const int god = you.religion, piety = you.piety, penance = you.penance[GOD_VEZU];
    const int turns = you.num_turns;
    reset_new_player();
    ASSERT_TRUE(read);
    EXPECT_EQ(god, GOD_VEZU);
    EXPECT_GE(piety, 30);
    EXPECT_LE(piety, 200);
    EXPECT_EQ(penance, 0);
    EXPECT_GE(turns, 1);
}

// The divine favours run out in the world turn: a character saved with
// Vediredi's vigour and Zin's stamina about to end, and at Death's Door
// with more hit points than the door leaves, is played a few turns. The
// vigour's bonus leaves the maxima, the stamina's leaves each stat, and the
// door lets go; the message history tells of all three, and the saved
// stats are those from before the stamina.
TEST_F(WholeGameTest, DivineFavoursAndDeathsDoorEndInTheWorldTurn)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    int str = 0, dex = 0;
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    const auto load = [&] { return read_saved_file(path, TAGTYPE_PLAYER); };
    {
        ASSERT_TRUE(load());
        str = you.stat_str;
        dex = you.stat_dex;
        // Vigour of 3 tenths more, ending on the next turn.
        you.attribute[ATTR_VIGOUR_BONUS] = 3;
        you.duration[DUR_DIVINE_VIGOUR] = 2;
        recompute_max_hp();
        you.hp = you.hp_max;
        // Stamina of 2 to each stat.
        you.attribute[ATTR_STAMINA_BONUS] = 2;
        you.duration[DUR_DIVINE_STAMINA] = 2;
        you.stat_str += 2;
        you.stat_str_max += 2;
        you.stat_int += 2;
        you.stat_int_max += 2;
        you.stat_dex += 2;
        you.stat_dex_max += 2;
        // Necromancy 0: the door leaves no hit points, so full health is past it.
        you.duration[DUR_DEATHS_DOOR] = 10;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 4; ++turn)
    {
        key("s"); // a turn spent searching
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("Your divine vigour fades away."), std::string::npos) << log;
    EXPECT_NE(log.find("Your divine stamina fades away."), std::string::npos) << log;
    EXPECT_NE(log.find("Your life is in your own hands once again."), std::string::npos) << log;
    options.save_dir = save_dir();
    const bool read = load();
    options.save_dir = kept_dir;
    const int str_now = you.stat_str, dex_now = you.stat_dex;
    const int vigour = you.attribute[ATTR_VIGOUR_BONUS], door = you.duration[DUR_DEATHS_DOOR];
    reset_new_player();
    ASSERT_TRUE(read);
    EXPECT_EQ(vigour, 0);
    EXPECT_EQ(door, 0);
    EXPECT_EQ(str_now, str);
    EXPECT_EQ(dex_now, dex);
}

// A royal jelly eaten with 'e' restores the stats a saved character had
// lost, each with its message.
TEST_F(WholeGameTest, ARoyalJellyRestoresLostStats)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    int str_max = 0, slot = 0;
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    const auto load = [&] { return read_saved_file(path, TAGTYPE_PLAYER); };
    {
        ASSERT_TRUE(load());
        while (slot < ENDOFPACK && is_valid_item(you.inv[slot]))
            ++slot;
        ASSERT_LT(slot, ENDOFPACK);
        item_record& jelly = you.inv[slot];
        jelly = item_record();
        jelly.base_type = OBJ_FOOD;
        jelly.sub_type = FOOD_ROYAL_JELLY;
        jelly.quantity = 1;
        jelly.pos = coord_def(-1, -1);
        jelly.link = static_cast<int16_t>(slot);
        str_max = you.stat_str_max;
        you.stat_str = static_cast<int8_t>(str_max - 3);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("e");
    key(std::string(1, index_to_letter(slot)));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    for (int turn = 0; turn < 3; ++turn)
    {
        key("s");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("That royal jelly was delicious!"), std::string::npos) << log;
    EXPECT_NE(log.find("You feel your strength returning."), std::string::npos) << log;
    options.save_dir = save_dir();
    const bool read = load();
    options.save_dir = kept_dir;
    const int str_now = you.stat_str;
    reset_new_player();
    ASSERT_TRUE(read);
    EXPECT_EQ(str_now, str_max);
}

// The text of one shipped description entry as its source has it, one
// string a line (empty when the source has no such key).
static std::vector<std::string> shipped_description_lines(const std::string& source,
                                                          const std::string& key)
{
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/descript/" + source);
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

// The bands of pixel rows that hold text in a picture, top to bottom.
static std::vector<std::pair<int, int>> text_bands(const picture& pic)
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

// A new player reads the description of the Fighter's first skill from the
// skill screen: under the heading stand as many lines of text as the
// shipped entry has, in the band just after the heading's gap.
TEST_F(WholeGameTest, TheSkillDescriptionShowsTheShippedText)
{
    const std::vector<std::string> entry = shipped_description_lines("skills.txt", "Fighting");
    ASSERT_GE(entry.size(), 2u) << "no shipped description of Fighting";
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("m");
    key("question");
    key("a"); // Fighting
    const picture description = screenshot();
    key("space");
    key("Escape");
    ASSERT_GT(description.w, 0) << "no screenshot of the window";
    const std::vector<std::pair<int, int>> bands = text_bands(description);
    ASSERT_FALSE(bands.empty());
    // The heading, then one band per line of the entry, each about as tall
    // as the heading.
    EXPECT_EQ(bands.size(), 1 + entry.size()) << "lines on the screen: " << bands.size();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// '#' writes the living character's dump, stash list and map picture into
// the morgue directory; at the end of the game the morgue file holds the
// sections in the default order, in the past tense.
TEST_F(WholeGameTest, TheDumpCommandAndTheMorgueFileHoldTheSections)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    const std::string morgue = run_dir + "/morgue/";
    key("numbersign");
    ASSERT_TRUE(game_window::wait_for([&] { return file_exists(morgue + name + ".txt"); }, 10000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(file_exists(morgue + name + ".lst"));
    // The player has seen the cells round the start: the picture holds them.
    const std::string map = file_text(morgue + name + ".map");
    EXPECT_NE(std::string::npos, map.find('.')) << map;
    const std::string living = file_text(morgue + name + ".txt");
    EXPECT_EQ(0u, living.find(" Dungeon Yorel Emberfold version 0.5.1 (yorel-ref) "
                              "character file.\n\n"))
        << living;
    EXPECT_NE(std::string::npos, living.find("Inventory:\n\nHand weapons\n")) << living;
    EXPECT_NE(std::string::npos, living.find(" You have ")) << living;
    EXPECT_NE(std::string::npos, living.find("You don't know any spells.")) << living;

    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    std::string dead;
    for (const std::string& f : list_directory_files(morgue))
        if (f.rfind("morgue-" + name + "-", 0) == 0 && f.size() > 4
            && f.compare(f.size() - 4, 4, ".txt") == 0)
            dead = file_text(morgue + f);
    ASSERT_FALSE(dead.empty()) << "no morgue file";
    // header, misc (its visits), inventory, skills, spells: in that order.
    const size_t header = dead.find(" Dungeon Yorel Emberfold version 0.5.1");
    const size_t visits = dead.find("You visited 1 branch of the dungeon, and saw ");
    const size_t inventory = dead.find("Inventory:\n\nHand weapons\n");
    const size_t armour = dead.find("\nArmour\n");
    const size_t skills = dead.find(" You had ");
    const size_t skill_list = dead.find("   Skills:\n + Level ");
    const size_t spells = dead.find("You didn't know any spells.\n\n");
    EXPECT_EQ(0u, header) << dead;
    EXPECT_LT(header, visits) << dead;
    EXPECT_LT(visits, inventory) << dead;
    EXPECT_LT(inventory, armour) << dead;
    EXPECT_LT(armour, skills) << dead;
    EXPECT_LT(skills, skill_list) << dead;
    EXPECT_LT(skill_list, spells) << dead;
    EXPECT_NE(std::string::npos, spells) << dead;
}

// A Warper's kit carries a scroll of blinking: 'r' and its letter read it.
// The message history tells of the scroll crumbling, the player blinks to
// the cell chosen, and the saved pack holds the scroll no more.
TEST_F(WholeGameTest, AWarperReadsTheScrollOfTheKit)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("l"); // Warper, the twelfth job of the menu
    key("a"); // the first weapon of the kit's screen
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const auto scroll = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("scroll") != std::string::npos)
                return line;
        return std::string();
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const std::string carried = scroll(start);
    ASSERT_FALSE(carried.empty()) << "the Warper's kit carries a scroll";

    // The scroll of blinking asks where to: two cells of bare floor away.
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def first, second;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, first, second));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("r");
    key(carried.substr(0, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key(step_key(first - start.pos)); // the blink's cursor
    key(step_key(second - first));
    key("period");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(scroll(after), "") << messages();
    EXPECT_EQ(after.pack.size() + 1, start.pack.size());
    EXPECT_EQ(after.pos, second) << messages();
    const std::string log = messages();
    EXPECT_NE(log.find("As you read the scroll, it crumbles to dust."), std::string::npos) << log;
}

// A worshipper's kill is judged by the god: a Berserker of Vezu walks to the
// nearest hostile monster and fights it until something dies, and Vezu
// speaks of the kill.
TEST_F(WholeGameTest, VezuAcceptsABerserkersKill)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("d"); // Berserker
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    bool killed = false;
    for (int round = 0; round < 20 && !killed; ++round)
    {
        const saved_player you_now = read_player();
        if (!you_now.read)
            break; // killed on the way
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        coord_def next_to(-1, -1);
        for (const coord_def& m : level.hostiles)
            if (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                && std::abs(m.y - you_now.pos.y) <= 1)
                next_to = m;
        ASSERT_NO_FATAL_FAILURE(restore_character());
        if (next_to.x < 0)
        {
            const std::vector<coord_def> to_monster = walk_to(
                level, you_now.pos,
                [&](const coord_def& c) {
                    return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                           != level.hostiles.end();
                },
                true);
            if (to_monster.empty())
                break;
            walk(level, you_now.pos, to_monster);
        }
        else
        {
            for (int blow = 0; blow < 4; ++blow)
                key(step_key(next_to - you_now.pos));
        }
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        killed = read_player().read && messages().find("You kill ") != std::string::npos;
    }
    if (!killed)
        GTEST_SKIP() << "no kill on this level: " << messages();
    EXPECT_NE(messages().find("Vezu accepts your kill."), std::string::npos) << messages();
}

// The level map ('X') makes an exclusion at the player's square with 'e':
// back in the game the view marks the squares around as excluded. On the
// map again, 'e' twice shrinks it and takes it away, and the view is as it
// was.
TEST_F(WholeGameTest, AnExclusionSetOnTheLevelMapShowsInTheView)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("X");
    key("Escape");
    const picture plain = screenshot();
    key("X");
    key("e");
    key("Escape");
    const picture marked = screenshot();
    key("X");
    key("e");
    key("e");
    key("Escape");
    const picture cleared = screenshot();
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());

    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_GT(plain.w, 0);
    ASSERT_EQ(plain.w, marked.w);
    ASSERT_EQ(plain.w, cleared.w);
    int cells = 0;
    const view_cells view = find_view(plain, dngn, player_sheet, &cells);
    ASSERT_GE(view.doll_x, 0);
    int changed = 0, back = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (dx || dy)
            {
                const int x = view.doll_x + dx * CELL, y = view.doll_y + dy * CELL;
                changed += cell_pixels(plain, x, y) != cell_pixels(marked, x, y);
                back += cell_pixels(plain, x, y) == cell_pixels(cleared, x, y);
            }
    EXPECT_GE(changed, 12) << messages();
    EXPECT_EQ(back, 24) << messages();
}

// A teleport trap beside the start and a memorised Blink, written into the
// saved level and player: stepping onto the trap (and saying yes to the
// question) teleports the player away, and 'z' casts Blink from wherever
// that was.
TEST_F(WholeGameTest, ATeleportTrapAndABlinkMoveThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def trap_cell, beyond;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, trap_cell, beyond));

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    {
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_TRAPS && env.trap[slot].type != TRAP_NONE)
            ++slot;
        ASSERT_LT(slot, MAX_TRAPS);
        env.trap[slot].type = TRAP_TELEPORT;
        env.trap[slot].pos = trap_cell;
        grd(trap_cell) = DNGN_TRAP_MAGICAL;
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();
    }
    {
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        // A master of translocations without armour on: Blink cannot fail.
        add_spell_to_memory(SPELL_BLINK);
        you.skills[SK_SPELLCASTING] = 27;
        you.skills[SK_TRANSLOCATIONS] = 27;
        you.stat_int = you.stat_int_max = 30;
        you.equip[EQ_BODY_ARMOUR] = -1;
        you.equip[EQ_SHIELD] = -1;
        you.mp = you.mp_max = 20;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key(step_key(trap_cell - start.pos));
    key("y"); // "Really step into that teleport trap?"
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player teleported = read_player();
    ASSERT_TRUE(teleported.read) << death_story();
    std::string log = messages();
    EXPECT_NE(log.find("You enter a teleport trap!"), std::string::npos) << log;
    EXPECT_NE(log.find("Your surroundings"), std::string::npos) << log;
    EXPECT_NE(teleported.pos, trap_cell) << log;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("z");
    key("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player blinked = read_player();
    ASSERT_TRUE(blinked.read) << death_story();
    log = messages();
    EXPECT_NE(log.find("You blink."), std::string::npos) << log;
    EXPECT_NE(blinked.pos, teleported.pos) << log;
    EXPECT_LT(blinked.mp, 20);
}

// The look-around reaches a monster's description: walk next to the first
// hostile monster met, look ("x"), move the cursor to it ("+") and ask for
// its description ("v"). The text screen takes the place of the map until a
// key closes it, and the look-around then shows the map again.
TEST_F(WholeGameTest, TheLookAroundOpensAMonstersDescription)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool beside = false;
    for (int round = 0; round < 8 && !beside; ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        for (const coord_def& m : level.hostiles)
            beside = beside
                     || (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                         && std::abs(m.y - you_now.pos.y) <= 1);
        if (beside)
            break;
        const std::vector<coord_def> to_monster = walk_to(
            level, you_now.pos,
            [&](const coord_def& c) {
                return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                       != level.hostiles.end();
            },
            true);
        ASSERT_FALSE(to_monster.empty()) << "no hostile monster to reach on the level";
        ASSERT_NO_FATAL_FAILURE(restore_character());
        walk(level, you_now.pos, to_monster);
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
    ASSERT_TRUE(beside) << "never next to a monster: " << messages();

    const tile_sheet dngn{load_picture(data_file("dngn.png")), 0, TILE_DNGN_MAX, dngn_tile_rect};
    const tile_sheet player_sheet{load_picture(data_file("player.png")), TILE_MAIN_MAX,
                                  TILEP_PLAYER_MAX, player_tile_rect};
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("x");
    key("plus");
    key("v");
    const picture description = screenshot();
    key("space");
    const picture after = screenshot();
    key("Escape");
    ASSERT_GT(description.w, 0) << "no screenshot of the window";

    int map_cells = 0;
    find_view(after, dngn, player_sheet, &map_cells);
    EXPECT_GT(map_cells, 0) << "the map is not back after the description";
    EXPECT_NE(after.px, description.px);

    // The text screen: the monster's name heads it in the top row, and it
    // lights only a small part of what the map does.
    const auto lit_pixels = [](const picture& pic, int rows)
    {
        int lit = 0;
        for (int y = 0; y < std::min(rows, pic.h); ++y)
            for (int x = 0; x < pic.w; ++x)
                lit += (pic.at(x, y) & 0xffffff) != 0;
        return lit;
    };
    EXPECT_GT(lit_pixels(description, 2 * CELL / 3), 0) << "no heading on the description screen";
    EXPECT_LT(lit_pixels(description, description.h) * 4, lit_pixels(after, after.h))
        << "the map still shows under the description";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// The item screen of the pack offers the inscription prompt: the first
// item, examined from the inventory, is inscribed with a typed word, and
// the saved pack names it with its inscription.
TEST_F(WholeGameTest, AnItemIsInscribedFromItsDescription)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("i");
    key("a");
    key("i"); // inscribe
    type("mine");
    key("Return");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player saved = read_player();
    ASSERT_TRUE(saved.read);
    ASSERT_FALSE(saved.pack.empty());
    EXPECT_EQ(saved.pack[0].substr(0, 4), "a - ");
    EXPECT_NE(saved.pack[0].find(" {mine}"), std::string::npos) << saved.pack[0];
}

// A new Conjurer opens the description of the starting book's Magic Dart
// from the spell list: under the heading stand as many lines of text as the
// shipped entry has.
TEST_F(WholeGameTest, AConjurersSpellScreenShowsTheShippedText)
{
    const std::vector<std::string> entry = shipped_description_lines("spells.txt", "magic dart");
    ASSERT_GE(entry.size(), 2u) << "no shipped description of Magic Dart";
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
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    key("I");
    key("a"); // Magic Dart
    const picture description = screenshot();
    key("space");
    key("Escape");
    ASSERT_GT(description.w, 0) << "no screenshot of the window";
    const std::vector<std::pair<int, int>> bands = text_bands(description);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.size(), 1 + entry.size()) << "lines on the screen: " << bands.size();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A new character starts on the stairs it came down: the look-around on its
// own cell ("x", "v") opens the feature screen with the staircase's shipped
// text under its name.
TEST_F(WholeGameTest, TheLookAroundShowsTheShippedStaircaseText)
{
    const std::vector<std::string> entry =
        shipped_description_lines("features.txt", "A stone staircase leading up");
    ASSERT_GE(entry.size(), 2u) << "no shipped description of the up staircase";
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    ASSERT_EQ(level.feat(start.pos), DNGN_STONE_STAIRS_UP_I) << "not on the up staircase";

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("x");
    key("v");
    const picture description = screenshot();
    key("space");
    key("Escape");
    ASSERT_GT(description.w, 0) << "no screenshot of the window";
    // The name line, a blank, then the entry's lines (a quotation may follow).
    const std::vector<std::pair<int, int>> bands = text_bands(description);
    EXPECT_GE(bands.size(), 1 + entry.size()) << "lines on the screen: " << bands.size();
    EXPECT_LE(bands.size(), 3 + entry.size()) << "lines on the screen: " << bands.size();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A Summoner casts the Summon Small Mammals it starts with, from memory with
// 'z': a friendly summoned creature stands beside the player in the saved
// level; after resting, its abjuration has run out and it is gone.
TEST_F(WholeGameTest, ASummonersSmallMammalComesAndLeavesWhenItsTimeRunsOut)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("p"); // Summoner, the 16th job of the menu
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    // The summoned friends of the saved level, by their distance from the
    // player.
    const auto summoned_friends = [&](const saved_player& at) {
        std::vector<int> distances;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path =
            level_file_name(name, at.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false);
        options.save_dir = kept_dir;
        init_monster_table();
        if (read_saved_file(path, TAGTYPE_LEVEL))
            for (int i = 0; i < MAX_MONSTERS; ++i)
                if (menv[i].alive() && menv[i].attitude == ATT_FRIENDLY
                    && get_enchantment(menv[i], ENCH_SUMMON).degree == SPELL_SUMMON_SMALL_MAMMALS
                    && has_enchantment(menv[i], ENCH_ABJ))
                {
                    distances.push_back(grid_distance(menv[i].pos(), at.pos));
                }
        reset_level();
        return distances;
    };

    // A cast may go wrong: a few tries, each saved and looked at.
    std::vector<int> friends;
    saved_player cast;
    for (int attempt = 0; attempt < 4 && friends.empty(); ++attempt)
    {
        if (attempt > 0)
        {
            ASSERT_NO_FATAL_FAILURE(restore_character());
        }
        key("z");
        key("a");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        cast = read_player();
        ASSERT_TRUE(cast.read) << death_story();
        friends = summoned_friends(cast);
    }
    ASSERT_FALSE(friends.empty()) << messages();
    EXPECT_LE(*std::min_element(friends.begin(), friends.end()), 3);

    // Resting long enough: its time runs out and it leaves. A hostile in
    // view refuses the rest, so single turns of searching follow.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int rest = 0; rest < 3; ++rest)
    {
        key("5");
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        key("Escape");
    }
    for (int turn = 0; turn < 30; ++turn)
        key("s");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player rested = read_player();
    ASSERT_TRUE(rested.read) << death_story();
    EXPECT_TRUE(summoned_friends(rested).empty()) << messages();
}

// A new Fighter opens the first item of the pack ("i", "a"): its screen
// holds the item's text with the inscription prompt below it, and closes
// back to the game. The religion command ("^") then shows the heading and
// the one line of a character without a god.
TEST_F(WholeGameTest, AnItemOfThePackAndTheReligionScreenAreShown)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("i");
    key("a");
    const picture item = screenshot();
    key("Escape"); // the inscription prompt
    key("Escape"); // the inventory
    key("asciicircum");
    const picture religion = screenshot();
    key("space");
    ASSERT_GT(item.w, 0) << "no screenshot of the window";
    // The name, the text and the prompt at the least.
    EXPECT_GE(text_bands(item).size(), 3u);
    // "Religion" and "You are not religious.".
    EXPECT_EQ(text_bands(religion).size(), 2u);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player saved = read_player();
    ASSERT_TRUE(saved.read);
    ASSERT_FALSE(saved.pack.empty());
    EXPECT_EQ(saved.pack[0].find('{'), std::string::npos) << saved.pack[0];
}

// A new Berserker serves Vezu: the religion screen's overview turns to the
// detailed page with "!" and back again to the same overview; both pages
// end with the toggle hint on the same row.
TEST_F(WholeGameTest, TheReligionScreenTogglesBetweenItsPages)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("d"); // Berserker
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    key("asciicircum");
    const picture overview = screenshot();
    key("exclam");
    const picture details = screenshot();
    key("exclam");
    const picture again = screenshot();
    key("Escape");
    ASSERT_GT(overview.w, 0) << "no screenshot of the window";
    const auto overview_bands = text_bands(overview);
    const auto details_bands = text_bands(details);
    // Heading, name, description, title, favour, the powers and the hint.
    EXPECT_GE(overview_bands.size(), 8u);
    ASSERT_FALSE(details_bands.empty());
    EXPECT_NE(overview.px, details.px);
    EXPECT_EQ(again.px, overview.px);
    EXPECT_EQ(overview_bands.back(), details_bands.back());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A new Conjurer opens the starting book from the pack: its screen lists
// the spells, the first one's letter opens that spell's screen, and a key
// there brings the book's screen back as it was.
TEST_F(WholeGameTest, TheStartingBooksScreenOpensASpellAndComesBack)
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
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    std::string letter;
    for (const std::string& line : start.pack)
        if (line.find("book") != std::string::npos || line.find("Book") != std::string::npos)
            letter = line.substr(0, 1);
    ASSERT_FALSE(letter.empty()) << "no book in the pack";

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("i");
    key(letter);
    const picture book = screenshot();
    key("a"); // the book's first spell
    const picture spell = screenshot();
    key("space");
    const picture again = screenshot();
    key("Escape"); // the book's screen
    key("Escape"); // the inventory
    ASSERT_GT(book.w, 0) << "no screenshot of the window";
    // The spell's name and its text; the book's text, its spell list and
    // the line asking for a spell.
    EXPECT_GE(text_bands(spell).size(), 2u);
    EXPECT_GT(text_bands(book).size(), text_bands(spell).size());
    EXPECT_NE(book.px, spell.px);
    EXPECT_EQ(again.px, book.px);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A tutorial character ("T", then the first kind) searches with "5" until
// more than 199 turns have passed at full health with nothing in view: the
// main loop raises the run advice, the hint dispatcher prints it on the
// tutorial channel, and the message history keeps it.
TEST_F(WholeGameTest, ATutorialCharacterIsGivenTheRunAdvice)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("T"); // the tutorial characters
    key("a"); // the Minotaur Berserker
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    key("Escape"); // the tutorial intro is skipped
    // Each search lasts up to 100 turns; a "--more--" or a monster coming
    // into view can take a key or cut one short, so there are spares.
    for (int i = 0; i < 6; ++i)
    {
        key("5");
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string history = messages();
    EXPECT_NE(history.find("Walking around takes fewer keystrokes"), std::string::npos)
        << history;
}

// A monster's delayed teleport runs out in the world turn: a friendly rat
// beside the player, its teleport about to go off, is gone from its cell
// after a few waits, and the message history tells of it.
TEST_F(WholeGameTest, AMonstersDelayedTeleportGoesOffInTheWorldTurn)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def rat_cell, beyond;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, rat_cell, beyond));

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    {
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        const int slot = free_monster_slot(MAX_MONSTERS);
        ASSERT_GE(slot, 0);
        monsters& rat = menv[slot];
        rat.type = MONS_RAT;
        define_monster_at(slot);
        rat.position = rat_cell;
        rat.attitude = ATT_FRIENDLY;
        rat.behaviour = BEH_SEEK;
        rat.foe = MHITNOT;
        rat.enchantments[ENCH_TP] = monster_enchantment(ENCH_TP, 0, KC_OTHER, 1);
        mgrd(rat_cell) = slot;
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 4; ++turn)
    {
        key("s");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("rat disappears!"), std::string::npos) << log;
    const saved_level after = read_level(start.depth);
    ASSERT_TRUE(after.read) << after.why;
    EXPECT_EQ(std::count(after.monsters.begin(), after.monsters.end(), rat_cell), 0) << log;
}

// An Artificer evokes the wand of the kit: "V", the wand's letter and a
// direction key fire one charge east, the game tells the charges left, and
// the saved pack holds the wand with one charge fewer.
TEST_F(WholeGameTest, AnArtificerEvokesTheWandOfTheKit)
{
    build_item_prop_index();
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("B"); // Artificer, the 28th job of the menu
    key("c"); // the wand of magic darts among the tools
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const auto wand = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("wand of magic darts") != std::string::npos)
                return line;
        return std::string();
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const std::string carried = wand(start);
    ASSERT_NE(carried.find("(15)"), std::string::npos) << "the kit's wand: " << carried;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("V");
    key(carried.substr(0, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("L"); // fire east, whatever the cursor is on
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(wand(after).find("(14)"), std::string::npos) << wand(after) << "\n" << log;
    EXPECT_NE(log.find("This wand has 14 charges left."), std::string::npos) << log;
}

// In wizard mode the look-around's "D" describes the monster under the
// cursor on the diagnostic channel: its name, index, type and place, its
// numbers, habitat, behaviour and foe, and the saved message history keeps
// the lines.
TEST_F(WholeGameTest, TheWizardsLookAroundDescribesAMonsterForDebugging)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool in_view = false;
    for (int round = 0; round < 8 && !in_view; ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        for (const coord_def& m : level.hostiles)
            in_view = in_view
                      || (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                          && std::abs(m.y - you_now.pos.y) <= 1);
        if (in_view)
            break;
        const std::vector<coord_def> to_monster = walk_to(
            level, you_now.pos,
            [&](const coord_def& c) {
                return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                       != level.hostiles.end();
            },
            true);
        ASSERT_FALSE(to_monster.empty()) << "no hostile monster to reach on the level";
        ASSERT_NO_FATAL_FAILURE(restore_character());
        walk(level, you_now.pos, to_monster);
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
    ASSERT_TRUE(in_view) << "never next to a monster: " << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("ampersand");
    // Only a capital answer enters wizard mode.
    key("Y");
    // The wizard command prompt that follows is left at once.
    key("Escape");
    key("x");
    key("plus");
    key("D");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    // (The history file's length bytes may show as a character before each
    // text.)
    const std::string log = messages();
    const size_t line = log.find(" (id #");
    ASSERT_NE(line, std::string::npos) << "no debug line for the monster: " << log;
    EXPECT_NE(log.find("; type=", line), std::string::npos) << log;
    EXPECT_NE(log.find(" align=hostile)", line), std::string::npos) << log;
    EXPECT_NE(log.find("HD=", line), std::string::npos) << log;
    EXPECT_NE(log.find("hab=", line), std::string::npos) << log;
    EXPECT_NE(log.find("resist: fire=", line), std::string::npos) << log;
    EXPECT_TRUE(read_player().read) << death_story();
}

// Ctrl-W sets a waypoint on the player's square and the level map ("X")
// brings D:1's entry of the travel cache up to date; saving writes the
// ".tc" file, which the game's own reader takes back with the waypoint and
// the staircase the character started on, and the restored game lists the
// waypoint and re-assigns it.
TEST_F(WholeGameTest, AWaypointAndTheFirstStaircaseAreKeptInTheTravelCache)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ctrl+w");
    key("5");
    key("X");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    EXPECT_NE(messages().find("Waypoint 5 assigned to D:1."), std::string::npos) << messages();

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "tc");
    options.save_dir = kept_dir;
    ASSERT_TRUE(file_exists(path)) << path;
    travel_cache.clear();
    ASSERT_TRUE(load_travel_cache_file(path));
    const level_id d1{BRANCH_MAIN_DUNGEON, 1, LEVEL_DUNGEON};
    EXPECT_EQ(travel_cache.waypoints[5].id, d1);
    EXPECT_EQ(travel_cache.waypoints[5].pos, start.pos);
    const auto entry = travel_cache.levels.find(d1);
    ASSERT_NE(entry, travel_cache.levels.end()) << "no entry for D:1";
    const travel_stair* up = entry->second.stair_at(start.pos);
    ASSERT_NE(up, nullptr) << "the starting staircase is not in the cache";
    EXPECT_EQ(up->feature, DNGN_STONE_STAIRS_UP_I);
    travel_cache.clear();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("ctrl+w");
    key("5");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string said = messages();
    EXPECT_NE(said.find("(5) D:1"), std::string::npos) << said;
    EXPECT_NE(said.find("Waypoint 5 re-assigned to your current position."), std::string::npos)
        << said;
}

// A worshipper of Rovirav Ezidi who has never had a gift draws from a deck
// (laid under a new Fighter's feet, the god set in the saved player),
// wielded and drawn with 'v' and 'V': the card pleases the god, and with the piety gained comes his first gift, a
// deck at the player's feet.
TEST_F(WholeGameTest, ACardDrawnForRoviravEzidiBringsHisFirstGift)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.religion = GOD_ROVIRAV_EZIDI;
        you.piety = 60;
        you.gift_timeout = 0;
        you.num_gifts.init(0);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();

        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& deck = mitm[slot];
        deck = item_record();
        deck.base_type = OBJ_MISCELLANY;
        deck.sub_type = MISC_DECK_OF_WONDERS;
        deck.plus = 6;
        deck.special = DECK_RARITY_COMMON;
        deck.quantity = 1;
        init_deck(deck);
        deck.pos = start.pos;
        deck.link = igrd(start.pos);
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string letter;
    for (const std::string& line : read_player().pack)
        if (line.find("deck of") != std::string::npos)
            letter = line.substr(0, 1);
    ASSERT_FALSE(letter.empty()) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("w");
    key(letter);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("v");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("V");
    key(letter);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    if (log.find("You draw a card... It is ") == std::string::npos)
        GTEST_SKIP() << "no card was drawn: " << log;
    EXPECT_NE(log.find("Rovirav Ezidi grants you a gift!"), std::string::npos) << log;
    EXPECT_NE(log.find("Something appears at your feet!"), std::string::npos) << log;
}

TEST_F(WholeGameTest, XomGrowsBoredWithAWorshipperWhoOnlyWaits)
{
    // A worshipper of Xom whose interest is nearly gone: the periodic god
    // update of the world turns lets it run out, and Xom says so.
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.religion = GOD_XOM;
        you.piety = 100;
        you.gift_timeout = 3;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        options.save_dir = kept_dir;
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 300; ++turn)
        key("s");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("Xom is getting BORED."), std::string::npos) << log;
}

// A newcomer picks the tutorial with "T" in the species menu, reads the
// introduction page by page and walks the first level until the hints on
// the first item and the first monster appear on the tutorial channel;
// a restore on the way greets the tutorial game back.
TEST_F(WholeGameTest, ATutorialCharacterReadsTheIntroductionAndMeetsItsFirstHints)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("T"); // the tutorial choice, from the species menu
    key("a"); // the Minotaur Berserker
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    key("space"); // "Press any key to start the tutorial intro"
    for (int page = 0; page < 4; ++page)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        key("space"); // pages 0, 2 and 3, then the last page's "--more--"
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string log = messages();
    EXPECT_NE(log.find("To the upper right, important properties"), std::string::npos) << log;
    EXPECT_NE(log.find("To move your character, use the numpad"), std::string::npos) << log;

    const auto item_hint = [&] { return log.find("That is an item.") != std::string::npos; };
    const auto monster_hint = [&] { return log.find("That monster is a ") != std::string::npos; };
    for (int round = 0; round < 12 && !(item_hint() && monster_hint()); ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        std::vector<coord_def> items;
        for (const coord_def& c : level.things)
            if (std::find(level.monsters.begin(), level.monsters.end(), c) == level.monsters.end())
                items.push_back(c);
        // Onto an item (another than the one underfoot), or next to a
        // monster.
        const std::vector<coord_def>& goals = item_hint() ? level.hostiles : items;
        const std::vector<coord_def> steps = walk_to(
            level, you_now.pos,
            [&](const coord_def& c)
            { return std::find(goals.begin(), goals.end(), c) != goals.end(); },
            item_hint());
        ASSERT_FALSE(steps.empty()) << "nothing left to walk to: " << log;
        ASSERT_NO_FATAL_FAILURE(restore_character());
        // A walk of a few steps at a time: a hint stops a walk with its
        // "--more--", and the next round plans again from the save.
        const std::vector<coord_def> some(steps.begin(),
                                          steps.begin() + std::min<size_t>(steps.size(), 12));
        walk(level, you_now.pos, some);
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        log = messages();
    }
    EXPECT_TRUE(item_hint()) << log;
    EXPECT_TRUE(monster_hint()) << log;

    // The first restore greeted the tutorial game back (a hint given once);
    // without a restore on the way, one more save and restore shows it.
    if (log.find("Welcome back!") == std::string::npos)
    {
        ASSERT_NO_FATAL_FAILURE(restore_character());
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        log = messages();
    }
    EXPECT_NE(log.find("Welcome back!"), std::string::npos) << log;
}

// The equipment lists and the letter adjustment from the keyboard: "}", "[",
// the double quote and "=" print their lines, and the wielded weapon of
// letter a moves to the free letter z (the saved pack names it there).
TEST_F(WholeGameTest, TheEquipmentListsAndALetterAdjustment)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player before = read_player();
    ASSERT_TRUE(before.read);
    ASSERT_FALSE(before.pack.empty());
    ASSERT_EQ(before.pack[0].substr(0, 4), "a - ");
    const std::string weapon = before.pack[0].substr(4);

    // The list lines go to the message area only (the history keeps no
    // equipment lines): each list changes what the window shows.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    picture shown = screenshot();
    ASSERT_GT(shown.w, 0) << "no screenshot of the window";
    for (const char* list : {"braceright", "bracketleft", "quotedbl"})
    {
        key(list);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const picture now = screenshot();
        EXPECT_NE(now.px, shown.px) << list << " printed nothing";
        shown = now;
    }
    key("equal");
    key("i");
    key("a");
    key("z");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    bool moved = false;
    for (const std::string& line : after.pack)
    {
        EXPECT_NE(line.substr(0, 4), "a - ") << line;
        moved = moved || line == "z - " + weapon;
    }
    EXPECT_TRUE(moved) << "the weapon is not under z: " << log;
}

// The first monster met: the look-around names it, and its screen ("x",
// "+", "v") shows its kind's shipped description under the title, so the
// screen holds at least the title and as many lines as that text takes.
TEST_F(WholeGameTest, TheFirstMonsterMetShowsItsShippedDescription)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool beside = false;
    for (int round = 0; round < 8 && !beside; ++round)
    {
        const saved_player you_now = read_player();
        ASSERT_TRUE(you_now.read) << death_story();
        const saved_level level = read_level(you_now.depth);
        ASSERT_TRUE(level.read) << level.why;
        for (const coord_def& m : level.hostiles)
            beside = beside
                     || (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                         && std::abs(m.y - you_now.pos.y) <= 1);
        if (beside)
            break;
        const std::vector<coord_def> to_monster = walk_to(
            level, you_now.pos,
            [&](const coord_def& c) {
                return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                       != level.hostiles.end();
            },
            true);
        ASSERT_FALSE(to_monster.empty()) << "no hostile monster to reach on the level";
        ASSERT_NO_FATAL_FAILURE(restore_character());
        walk(level, you_now.pos, to_monster);
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
    ASSERT_TRUE(beside) << "never next to a monster: " << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("x");
    key("plus");
    key("v");
    const picture description = screenshot();
    key("space");
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_GT(description.w, 0) << "no screenshot of the window";

    // The look-around's last line names what the cursor rested on.
    const std::string log = messages();
    static const std::regex looked(R"(>(?:(?:A|An|The) )?([^.<>]+)\.<)");
    std::string kind;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), looked);
         it != std::sregex_iterator(); ++it)
        kind = (*it)[1];
    ASSERT_FALSE(kind.empty()) << "no monster named by the look-around: " << log;
    // "goblin, wielding a club": the kind is the part before the comma.
    kind = lowercase_string(kind.substr(0, kind.find(',')));
    const std::vector<std::string> entry = shipped_description_lines("monsters.txt", kind);
    ASSERT_FALSE(entry.empty()) << "no shipped description of " << kind;

    // The entry's words wrapped as the screen wraps them (79 columns).
    std::string words;
    for (const std::string& line : entry)
        words += (words.empty() ? "" : " ") + line;
    int lines = 0;
    for (size_t at = 0; at < words.size();)
    {
        size_t end = std::min(words.size(), at + 79);
        if (end < words.size())
        {
            const size_t blank = words.rfind(' ', end);
            if (blank != std::string::npos && blank > at)
                end = blank;
        }
        ++lines;
        at = end + 1;
    }
    const std::vector<std::pair<int, int>> bands = text_bands(description);
    EXPECT_GE(static_cast<int>(bands.size()), 1 + lines)
        << kind << ": the screen holds fewer lines than its text";
}

// ':' asks for a note and keeps it; the notes file carries it through a
// save and a restore, and at the end of the game the morgue file's "Notes"
// section holds it and the death note, under the score entry's text.
TEST_F(WholeGameTest, AUserNoteSurvivesARestoreIntoTheMorgueFile)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("colon");
    type("buried");
    key("space");
    type("gold");
    key("Return");
    // The help screen's ':' opens the notes screen, which takes the whole
    // window: far more than the message line differs from the map. Escape
    // leaves it.
    const auto pixels_apart = [](const picture& a, const picture& b)
    {
        size_t apart = 0;
        for (int y = 0; y < a.h && y < b.h; ++y)
            for (int x = 0; x < a.w && x < b.w; ++x)
                apart += a.at(x, y) != b.at(x, y);
        return apart;
    };
    const picture map = screenshot();
    key("question");
    const picture help = screenshot();
    key("colon");
    const picture journal = screenshot();
    ASSERT_FALSE(journal.px.empty());
    EXPECT_NE(help.px, journal.px) << "the notes screen did not open";
    EXPECT_GT(pixels_apart(map, journal), journal.px.size() / 20)
        << "the notes screen did not open";
    key("Escape");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string notes_file = save_path_for(name, "", "nts");
    options.save_dir = kept_dir;
    EXPECT_NE(std::string::npos, file_text(notes_file).find("buried gold")) << err();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    std::string dead;
    const std::string morgue = run_dir + "/morgue/";
    for (const std::string& f : list_directory_files(morgue))
        if (f.rfind("morgue-" + name + "-", 0) == 0 && f.size() > 4
            && f.compare(f.size() - 4, 4, ".txt") == 0)
            dead = file_text(morgue + f);
    ASSERT_FALSE(dead.empty()) << "no morgue file";
    const size_t hiscore = dead.find("Quit the game");
    const size_t notes = dead.find("\nNotes\nTurn   | Place   | Note\n");
    const size_t note = dead.find(" | buried gold\n", notes);
    const size_t death = dead.find("Quit the game", note);
    EXPECT_NE(std::string::npos, hiscore) << dead;
    EXPECT_LT(hiscore, notes) << dead;
    EXPECT_NE(std::string::npos, notes) << dead;
    EXPECT_NE(std::string::npos, note) << dead;
    EXPECT_NE(std::string::npos, death) << dead;
}

// D:1 rewritten in its level file: no monsters (with what they carry), and,
// when asked, every square remembered as seen, as if the level were mapped.
static void clear_level_for_travel(const std::string& name, const std::string& dir, int depth,
                                   bool mapped)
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

// The level map's travel: 'X', '>' for a staircase down and '.' walk the
// new character there turn by turn on a mapped D:1 without monsters; with
// a slow travel delay a key pressed on the way halts the walk first.
TEST_F(WholeGameTest, TravelFromTheLevelMapWalksToTheStairsDownAndAKeyHaltsIt)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(clear_level_for_travel(name, save_dir(), start.depth, true));
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto down = [&](const coord_def& c)
    { return grid_stair_direction(level.feat(c)) == CMD_GO_DOWNSTAIRS; };
    const std::vector<coord_def> nearest = walk_to(level, start.pos, down, false);
    ASSERT_FALSE(nearest.empty()) << "no staircase down to walk to";

    const auto play = [&](int delay)
    {
        const std::string rc = scratch + "/init_travel.txt";
        std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = " << delay << "\n";
        stop_game();
        ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
        key("space");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        key("X");
        key("greater");
        key("period");
    };

    // Slowly, and halted by a key after a few steps.
    ASSERT_NO_FATAL_FAILURE(play(300));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player halted = read_player();
    ASSERT_TRUE(halted.read) << death_story();
    EXPECT_NE(halted.pos, start.pos) << "travel took no step\n" << messages();
    if (nearest.size() >= 12)
    {
        EXPECT_FALSE(down(halted.pos)) << "the key did not halt travel";
    }

    // At full speed all the way (a second time when a trap found on the
    // way interrupted the first).
    ASSERT_NO_FATAL_FAILURE(play(0));
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    key("X");
    key("greater");
    key("period");
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player arrived = read_player();
    ASSERT_TRUE(arrived.read) << death_story();
    EXPECT_EQ(arrived.depth, start.depth);
    EXPECT_TRUE(down(arrived.pos)) << arrived.pos.x << "," << arrived.pos.y << "\n" << messages();
}

// 'o' explores the new character's D:1, emptied of monsters, pressed again
// after each stop (an item found or picked up, a staircase seen) until the
// level is done: "Done exploring.", or the partly-explored message where
// something lies out of reach; most of the level has then been seen.
TEST_F(WholeGameTest, ExploringWithOGoesOnUntilTheLevelIsDone)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(clear_level_for_travel(name, save_dir(), start.depth, false));
    const int seen_before = read_level(start.depth).seen_cells();

    const std::string rc = scratch + "/init_explore.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = 0\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int press = 0; press < 40; ++press)
    {
        key("o");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    ASSERT_TRUE(read_player().read) << death_story();
    const std::string log = messages();
    const bool done = log.find("Done exploring.") != std::string::npos
                      || log.find("Partly explored, can't reach some ") != std::string::npos;
    EXPECT_TRUE(done) << log;
    const saved_level explored = read_level(start.depth);
    EXPECT_GT(explored.seen_cells(), seen_before + 200) << log;
}

// Interlevel travel over the stairs: after walking to D:1's staircase down
// from the level map and taking it, 'G' (whose destination is still that
// square) plans the leg to D:2's staircase up, takes it and arrives back on
// a D:1 staircase down, all without a direction key.
TEST_F(WholeGameTest, TravelBetweenLevelsTakesTheStairsBackToTheTarget)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(clear_level_for_travel(name, save_dir(), start.depth, true));

    const std::string rc = scratch + "/init_interlevel.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = 0\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Twice: a trap found on the way interrupts the first walk.
    for (int walk = 0; walk < 2; ++walk)
    {
        key("X");
        key("greater");
        key("period");
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    }
    key("greater");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // 'G' asks for the branch and the depth: the Dungeon, level 1.
    key("G");
    key("D");
    key("1");
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player back = read_player();
    ASSERT_TRUE(back.read) << death_story();
    const std::string log = messages();
    ASSERT_TRUE(read_level(start.depth + 1).read) << "D:2 was never reached\n" << log;
    if (back.depth != start.depth && log.find(" in view!") != std::string::npos)
        GTEST_SKIP() << "a monster on D:2 kept travel from starting";
    EXPECT_EQ(back.depth, start.depth) << log;
    const saved_level d1 = read_level(start.depth);
    EXPECT_EQ(grid_stair_direction(d1.feat(back.pos)), CMD_GO_DOWNSTAIRS) << log;
}

// A scroll of torment put under the player: picked up with "g" and read
// with "r", it wracks the reader with pain, who keeps a little more than
// half the hit points.
TEST_F(WholeGameTest, AScrollOfTormentReadWracksTheReaderWithPain)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& scroll = mitm[slot];
        scroll = item_record();
        scroll.base_type = OBJ_SCROLLS;
        scroll.sub_type = SCR_TORMENT;
        scroll.quantity = 1;
        scroll.pos = start.pos;
        scroll.link = igrd(start.pos);
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string letter;
    for (const std::string& line : read_player().pack)
        if (line.find("scroll") != std::string::npos)
            letter = line.substr(0, 1);
    ASSERT_FALSE(letter.empty()) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("r");
    key(letter);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("Your body is wracked with pain!"), std::string::npos) << log;
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(after.hp, start.hp - (start.hp / 2 - 1)) << log;
}

// A left press on an equipped item of the inventory panel lets the weapon
// go or takes the armour off, and '{' inscribes the first pack item; the
// player file keeps both.
TEST_F(WholeGameTest, APressOnTheInventoryPanelAndAnInscription)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    struct equipment
    {
        bool read = false;
        int worn = 0;
        std::string inscription;
    };
    const auto read_equipment = [&]
    {
        equipment e;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        options.save_dir = kept_dir;
        if (read_saved_file(path, TAGTYPE_PLAYER))
        {
            e.read = true;
            for (int eq = 0; eq < NUM_EQUIP; ++eq)
                e.worn += you.equip[eq] != -1;
            e.inscription = you.inv[0].inscription;
        }
        reset_new_player();
        return e;
    };
    const equipment before = read_equipment();
    ASSERT_TRUE(before.read);
    ASSERT_GT(before.worn, 0);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    const tile_sheet main_sheet{load_picture(data_file("main.png")), 0, TILE_MAIN_MAX,
                                main_tile_rect};
    const picture screen = screenshot();
    // An equipped item's cell of the panel shows the equipped slot's frame
    // around the item: the tile's pixels along the cell's edges, which the
    // item's own tile leaves uncovered.
    const tile_rect& frame = main_tile_rect(TILE_ITEM_SLOT_EQUIP);
    const auto shows_frame = [&](int x, int y)
    {
        int edge = 0, missed = 0;
        for (int j = 0; j < frame.ey - frame.sy; ++j)
            for (int i = 0; i < frame.ex - frame.sx; ++i)
            {
                if (i >= 3 && j >= 3 && i < CELL - 3 && j < CELL - 3)
                    continue;
                // The frame is nearly opaque, and blended over black.
                const uint32_t s = main_sheet.pic.at(frame.sx + i, frame.sy + j);
                if ((s >> 24) < 200)
                    continue;
                ++edge;
                if (!close_colour(s, screen.at(x + frame.offset_x + i, y + frame.offset_y + j))
                    && ++missed > 8)
                    return false;
            }
        return edge >= 40;
    };
    int press_x = -1, press_y = -1;
    for (int y = screen.h / 2; y + CELL <= screen.h && press_x < 0; ++y)
        for (int x = screen.w / 3; x + CELL <= screen.w && press_x < 0; ++x)
            if (shows_frame(x, y))
            {
                press_x = x;
                press_y = y;
            }
    ASSERT_GE(press_x, 0) << "no equipped item shows on the inventory panel";
    game_window::run({"xdotool", "mousemove", "--window", window, std::to_string(press_x + 16),
                      std::to_string(press_y + 16), "click", "1"},
                     scratch);
    // Armour takes some turns to come off.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    key("braceleft");
    key("a");
    type("mine");
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const equipment after = read_equipment();
    ASSERT_TRUE(after.read) << death_story();
    EXPECT_LT(after.worn, before.worn) << messages();
    EXPECT_NE(after.inscription.find("mine"), std::string::npos) << messages();
}

#include "foundation/state.h"
#include "religion/followers.h"
#include "religion/religion.h"

// The scenes of the altar tests: the saved character of a new game is put on
// an altar (or plain floor) with a god, piety and gold of the test's
// choosing, maybe with a friendly orc of Beogh's beside it; what the game
// saved afterwards is read back as the player's standing with the gods.
struct AltarGameTest : WholeGameTest
{
    struct scene
    {
        scene(int altar_god = 0, god_type worshipped = GOD_NO_GOD, int piety_ = 0, int gold_ = 0)
            : altar(altar_god), god(worshipped), piety(piety_), gold(gold_)
        {
        }
        int altar; // the altar's god; 0 for plain floor
        god_type god;
        int piety;
        int gold;
        bool undead = false;
        bool beogh_orc = false;
        std::vector<item_record> floor; // laid under the player
    };
    struct standing
    {
        bool read = false;
        int religion = 0, piety = 0, gold = 0, donated = 0;
        int penance[NUM_GODS] = {};
        int friends = 0; // friendly orcs on the level
    };

    saved_player start;

    void begin()
    {
        build_item_prop_index();
        ASSERT_NO_FATAL_FAILURE(new_character());
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        start = read_player();
        ASSERT_TRUE(start.read);
    }

    void set_scene(const scene& s)
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.religion = s.god;
        you.piety = static_cast<uint8_t>(s.piety);
        you.gift_timeout = 0;
        you.gold = s.gold;
        you.attribute[ATTR_DONATIONS] = 0;
        you.is_undead = s.undead ? US_FULLY_UNDEAD : US_LIVING;
        you.duration[DUR_PRAYER] = 0;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();

        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        grd(start.pos) = s.altar ? altar_for_god(s.altar) : DNGN_FLOOR;
        for (const item_record& laid : s.floor)
        {
            int slot = 0;
            while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
                ++slot;
            ASSERT_LT(slot, MAX_ITEMS);
            mitm[slot] = laid;
            mitm[slot].pos = start.pos;
            mitm[slot].link = static_cast<int16_t>(igrd(start.pos));
            igrd(start.pos) = static_cast<int16_t>(slot);
        }
        if (s.beogh_orc)
        {
            // A friendly orc that Beogh gave, on a free floor cell beside.
            coord_def beside(-1, -1);
            for (int dx = -1; dx <= 1 && beside.x < 0; ++dx)
                for (int dy = -1; dy <= 1 && beside.x < 0; ++dy)
                {
                    const coord_def c = start.pos + coord_def(dx, dy);
                    if (c != start.pos && grd(c) == DNGN_FLOOR && mgrd(c) == NON_MONSTER)
                        beside = c;
                }
            if (beside.x < 0)
            {
                beside = start.pos + coord_def(1, 0);
                grd(beside) = DNGN_FLOOR;
            }
            int slot = 0;
            while (slot < MAX_MONSTERS && menv[slot].alive())
                ++slot;
            ASSERT_LT(slot, MAX_MONSTERS);
            monsters& orc = menv[slot];
            orc = monsters();
            orc.type = MONS_ORC;
            fill_monster_from_species(orc);
            orc.position = beside;
            orc.attitude = ATT_FRIENDLY;
            orc.behaviour = BEH_SEEK;
            orc.foe = MHITNOT;
            mgrd(beside) = static_cast<uint16_t>(slot);
            yorel_state.enter_god_action(GOD_BEOGH);
            mark_god_gift(orc, GOD_BEOGH);
            yorel_state.leave_god_action(GOD_BEOGH);
        }
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    standing read_standing()
    {
        standing s;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        if (read_saved_file(save_path_for(name, "", "sav"), TAGTYPE_PLAYER))
        {
            s.read = true;
            s.religion = you.religion;
            s.piety = you.piety;
            s.gold = you.gold;
            s.donated = you.attribute[ATTR_DONATIONS];
            for (int god = 0; god < NUM_GODS; ++god)
                s.penance[god] = you.penance[god];
        }
        reset_new_player();
        init_monster_table();
        if (read_saved_file(
                level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
                TAGTYPE_LEVEL))
        {
            for (int i = 0; i < MAX_MONSTERS; ++i)
                if (menv[i].alive() && menv[i].type == MONS_ORC)
                    s.friends += menv[i].attitude == ATT_FRIENDLY;
        }
        options.save_dir = kept_dir;
        reset_level();
        return s;
    }

    // 'p' and the keys after it, in a restored game that is then saved.
    void pray_with(const std::vector<std::string>& keys)
    {
        ASSERT_NO_FATAL_FAILURE(restore_character());
        key("p");
        for (const std::string& k : keys)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            key(k);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
};

// A god is joined at its altar only after its screen and two yeses: a no
// leaves the character godless; the yes gives Zin with 15 piety.
TEST_F(AltarGameTest, AnAltarIsJoinedOnlyAfterItsScreenAndBothYeses)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_NO_FATAL_FAILURE(set_scene({GOD_ZIN}));
    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "n"}));
    standing now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_NO_GOD);
    std::string log = messages();
    EXPECT_NE(log.find("You kneel at the altar of Zin."), std::string::npos) << log;

    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "y", "y", "space"}));
    now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_ZIN);
    EXPECT_EQ(now.piety, 15);
    log = messages();
    EXPECT_NE(log.find("Zin welcomes you!"), std::string::npos) << log;
}

// Converting from the Shining One to Zin keeps some piety and owes no
// penance to a good god; the undead are turned away from a good altar.
TEST_F(AltarGameTest, ConvertingBetweenGoodGodsAndTheUndeadTurnedAway)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_NO_FATAL_FAILURE(set_scene({GOD_ZIN, GOD_SHINING_ONE, 60}));
    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "y", "y", "space", "space"}));
    standing now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_ZIN);
    EXPECT_EQ(now.piety, 45);
    EXPECT_EQ(now.penance[GOD_SHINING_ONE], 0);
    EXPECT_NE(messages().find("You have lost your religion!"), std::string::npos) << messages();

    scene undead{GOD_SHINING_ONE, GOD_NO_GOD, 0};
    undead.undead = true;
    ASSERT_NO_FATAL_FAILURE(set_scene(undead));
    ASSERT_NO_FATAL_FAILURE(pray_with({"space"}));
    now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_NO_GOD);
    EXPECT_NE(messages().find("The Shining One does not accept worship from those such as you!"),
              std::string::npos)
        << messages();
}

// Away from an altar: no god, a moment's thought; Makhleb takes the
// prayer; the Shining One ignores it.
TEST_F(AltarGameTest, PrayersAwayFromAnAltar)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    const struct
    {
        god_type god;
        const char* said;
    } cases[] = {
        {GOD_NO_GOD, "You spend a moment contemplating the meaning of life."},
        {GOD_MAKHLEB, "You offer a prayer to Makhleb."},
        {GOD_SHINING_ONE, "The Shining One ignores your prayer."},
    };
    for (const auto& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(set_scene({0, c.god, 60}));
        ASSERT_NO_FATAL_FAILURE(pray_with({}));
        EXPECT_NE(messages().find(c.said), std::string::npos) << c.god << ": " << messages();
        EXPECT_EQ(read_standing().religion, c.god);
    }
}

// Zin's altar takes half the gold: 1000 gives 501 and a promise, 2 gives
// both pieces and Zin finds it lacking.
TEST_F(AltarGameTest, ZinTakesDonationsAtHisAltar)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    const struct
    {
        int gold, left;
        const char* said;
    } cases[] = {
        {1000, 499, "You feel that Zin will soon be most pleased with you."},
        {2, 0, "Zin finds your generosity lacking."},
    };
    for (const auto& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(set_scene({GOD_ZIN, GOD_ZIN, 50, c.gold}));
        ASSERT_NO_FATAL_FAILURE(pray_with({"y"}));
        const standing now = read_standing();
        ASSERT_TRUE(now.read);
        EXPECT_EQ(now.gold, c.left) << c.gold;
        EXPECT_EQ(now.donated, c.gold - c.left) << c.gold;
        EXPECT_NE(messages().find(c.said), std::string::npos) << messages();
    }
}

// Leaving Beogh for Makhleb at Makhleb's altar: Beogh's orc turns on the
// player, Beogh's penance begins and Makhleb has the player.
TEST_F(AltarGameTest, LeavingBeoghTurnsHisOrcAndStartsHisPenance)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    scene s{GOD_MAKHLEB, GOD_BEOGH, 80};
    s.beogh_orc = true;
    ASSERT_NO_FATAL_FAILURE(set_scene(s));
    const standing before = read_standing();
    EXPECT_EQ(before.friends, 1);
    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "y", "y", "space", "space"}));
    const standing now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_MAKHLEB);
    EXPECT_EQ(now.penance[GOD_BEOGH], 50);
    EXPECT_EQ(now.friends, 0);
    const std::string log = messages();
    EXPECT_NE(log.find("Beogh does not appreciate desertion!"), std::string::npos) << log;
    EXPECT_NE(log.find("All of your followers decide to abandon you."), std::string::npos) << log;
}

// At their own altars the Shining One takes an evil blade, Rovirav Ezidi a
// dagger and Beogh an orc's corpse, each with its offering message; the
// Shining One's piety rises by one.
TEST_F(AltarGameTest, EachGodTakesItsSacrificeAtItsAltar)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    item_record blade;
    blade.base_type = OBJ_WEAPONS;
    blade.sub_type = WPN_DEMON_BLADE;
    blade.quantity = 1;
    item_record dagger = blade;
    dagger.sub_type = WPN_DAGGER;
    item_record corpse;
    corpse.base_type = OBJ_CORPSES;
    corpse.sub_type = CORPSE_BODY;
    corpse.plus = MONS_ORC;
    corpse.orig_monnum = MONS_ORC + 1;
    corpse.special = 150;
    corpse.quantity = 1;
    const struct
    {
        god_type god;
        item_record offered;
        const char* said;
    } cases[] = {
        {GOD_SHINING_ONE, blade, " glows a golden colour and disappears."},
        {GOD_ROVIRAV_EZIDI, dagger, " disappears"},
        {GOD_BEOGH, corpse, " into the ground."},
    };
    for (const auto& c : cases)
    {
        scene s{c.god, c.god, 60};
        s.floor = {c.offered};
        ASSERT_NO_FATAL_FAILURE(set_scene(s));
        ASSERT_NO_FATAL_FAILURE(pray_with({"space"}));
        const standing now = read_standing();
        ASSERT_TRUE(now.read);
        const std::string log = messages();
        EXPECT_NE(log.find("You prostrate yourself in front of the altar and pray."),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << c.god << ": " << log;
        if (c.god == GOD_SHINING_ONE)
        {
            EXPECT_EQ(now.piety, 61);
        }
    }
}


// A spell far beyond the caster: Identify memorised without any skill is
// sure to fail, and 'z' then miscasts it. The failure is reported and the
// Divination miscast that follows shows one of its own texts.
TEST_F(WholeGameTest, AHopelessSpellIsMiscastWithItsSchoolsEffect)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    {
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        add_spell_to_memory(SPELL_IDENTIFY);
        you.skills.init(0);
        you.stat_int = you.stat_int_max = 30;
        // Magic enough for the spell without any skill to cast it.
        you.mp_gain_offset += 20;
        you.mp = you.mp_max = 20;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("z");
    key("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    const size_t failed = log.find("You miscast the spell.");
    ASSERT_NE(failed, std::string::npos) << log;
    const char* const divination_texts[] = {
        "You feel completely lost.", "You get a splitting headache.", "You have damaged your brain!",
        "You have a terrible headache.", "You feel lost.", "You feel slightly disoriented.",
        "Weird images run through your mind.", "You hear strange voices.", "Your head hurts.",
        "You feel a strange surge of energy!", "Your brain hurts!",
        "Strange energies run through your body.", "Everything looks hazy for a moment.",
        "You seem to have forgotten something", "Nothing appears to happen.",
        "You feel uncomfortable.", "confused"};
    bool shown = false;
    for (const char* text : divination_texts)
        shown |= log.find(text, failed) != std::string::npos;
    EXPECT_TRUE(shown) << log;
    EXPECT_LT(after.mp, 20);
}

// '?' opens the help menu over the game, '/' there looks a monster up by its
// name and shows its description, and Escape leads back to the game, which
// still takes its commands.
TEST_F(WholeGameTest, TheHelpMenuLooksUpAMonsterAndEscapeLeaves)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    const picture game = screenshot();
    key("question");
    const picture help = screenshot();
    EXPECT_NE(help.px, game.px) << "the help menu did not open";
    key("slash");
    key("M");
    type("hobgoblin");
    key("Return");
    const picture description = screenshot();
    EXPECT_NE(description.px, help.px) << "no description was shown";
    // The description's key, then the lookup's next prompt.
    key("Escape");
    key("Escape");
    const picture back = screenshot();
    EXPECT_NE(back.px, description.px) << "the description stayed";
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
}

// A bored worshipper of Xom who spends many turns searching sees Xom act
// on the way (his speech or one of his acts' messages), and the game goes
// on to a clean save without hanging.
TEST_F(AltarGameTest, XomActsOnABoredWorshipperWhileTurnsPass)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_NO_FATAL_FAILURE(set_scene({GOD_NO_GOD, GOD_XOM, 100}));
    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 150; ++turn)
    {
        key("s");
        key("Escape"); // past any --more-- or prompt an act leaves
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("Xom"), std::string::npos) << log;
    const standing now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_XOM);
}

// 'G' asks for a branch and then a depth: the Dungeon's default on D:1 is
// the level the character stands on, and travel answers so; '2' then
// travels down the mapped D:1 to D:2.
TEST_F(WholeGameTest, InterlevelTravelAsksForABranchAndADepth)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(clear_level_for_travel(name, save_dir(), start.depth, true));

    const std::string rc = scratch + "/init_travel.txt";
    std::ofstream(rc) << "tile_key_repeat_delay = 0\ntravel_delay = 0\n";
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", rc, "-name", name}));
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    key("G");
    key("D");
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    key("G");
    key("D");
    key("2");
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(log.find("You're already here!"), std::string::npos) << log;
    EXPECT_EQ(after.depth, start.depth + 1) << log;
}

// Ctrl-F asks what to search for; a text nothing remembered matches is
// answered so.
TEST_F(WholeGameTest, StashSearchAnswersASearchThatFindsNothing)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    key("ctrl+f");
    for (const char* k : {"z", "q", "x", "z", "q"})
        key(k);
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    EXPECT_NE(log.find("Can't find anything matching that."), std::string::npos) << log;
}
