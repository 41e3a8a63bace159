// The soak player: a seeded automatic player that plays many games in a row
// through the game's own start-up and main loop, one key at a time through
// the front end's key queue, and checks the level's invariants each time the
// game asks for a command. It walks, explores, fights by moving into
// monsters, picks up, uses stairs, rests, saves and restores at random
// moments, with a bounded number of commands per game.
//
// Each stretch of play between a start and a save or death runs in a child
// process, because the game ends the program when it saves or the character
// dies; the next stretch restores the saved character or starts a new game.
// The first failure (a broken invariant, an assertion, a crash, a hang or a
// prompt that never lets go) stops the soak with the seed, game and command.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "frontend/headless_driver.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "game/main_loop.h"
#include "game/program_setup.h"
#include "item_rules/acquire.h"
#include "item_rules/makeitem.h"
#include "items/blood_potions.h"
#include "items/decks.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "levelgen/dgn_shops.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/abl-show-god.h"
#include "magic/abl-show.h"
#include "magic/spells3.h"
#include "magic/spl-book.h"
#include "monster_rules/mon_summons.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "chronicle/kills.h"
#include "religion/followers.h"
#include "religion/religion.h"
#include "view/viewport.h"
#include "wizard/level_consistency.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/place.h"
#include "world/terrain.h"

// The game's own entry (source/main.cc built under this name).
int yorel_game_main(int argc, char** argv);

namespace
{
const int KEY_ESCAPE = 27;
const int KEY_ENTER = '\r';
const int KEY_SAVE_NOW = 'S' - '@'; // Ctrl-S: save and leave without a question

// Keys answered between two commands before the player starts escaping, and
// before the soak calls the prompt stuck.
const long ESCAPE_AFTER_KEYS = 300;
const long STUCK_AFTER_KEYS = 1200;

struct soak_settings
{
    uint32_t seed = 1;
    long total_commands = 2000;
    long game_commands = 1500;
    int hang_seconds = 120;
    int first_game = 1; // the number of the first game played: a later game is replayed alone
    bool verbose = false;
    std::string work_dir;
};

// What the child shares with the soak's own process: shared memory survives
// the child's exit, crash or kill.
// The default context's commands, CMD_NO_CMD (1000) to CMD_REPEAT_CMD.
constexpr int COMMAND_SPAN = CMD_REPEAT_CMD - CMD_NO_CMD + 1;

// The kinds of level: each branch, then the Labyrinth, the Abyss,
// Pandemonium, the bazaars and any other portal level.
constexpr int KIND_LABYRINTH = NUM_BRANCHES;
constexpr int KIND_ABYSS = NUM_BRANCHES + 1;
constexpr int KIND_PANDEMONIUM = NUM_BRANCHES + 2;
constexpr int KIND_BAZAAR = NUM_BRANCHES + 3;
constexpr int KIND_OTHER_PORTAL = NUM_BRANCHES + 4;
constexpr int LEVEL_KINDS = NUM_BRANCHES + 5;

struct soak_record
{
    uint32_t seed;
    int game;
    int stretch;
    long commands_total; // commands given in all games before this stretch, then updated
    long commands_in_game;
    long commands_at_restore;
    long budget_total;
    long budget_game;
    bool restoring;
    bool saving;     // the player asked to save: an ordinary exit is a save
    bool game_capped; // the save ends the game: the next stretch starts anew
    bool finished;    // the total budget is spent
    int turns;        // the game's own turn counter at the last command
    char place[40];
    int recent_keys[24];
    int recent_count;
    int saved_turns; // the turn counter and place when the player saved
    char saved_place[40];
    long saved_kills; // the kill records' total when the player saved
    int hp_at_exit;
    char last_messages[600];
    char failure[1024];
    long potions_drunk;        // pack potions gone through the drink command
    long blood_potion_changes; // blood stacks that coagulated, rotted or decayed
    long blood_stacks_checked; // blood stacks whose timers were counted
    int jewellery_put_on; // rings and amulets seen going on and coming off
    int jewellery_taken_off;
    long monster_speech; // lines monsters said, on the talk channels
    long cast_messages;  // monster spell messages, on the spell channels
    long missiles_seen;  // monsters seen throwing or shooting
    long summons_seen;   // creatures summoned by monster spells
    long cards_drawn; // cards that left pack decks through 'v' or 'V'
    long random_books_laid; // random spellbooks laid at a new game's feet
    long teleports_set; // delayed teleports set to go off at the next turn
    long blinks;        // random blinks of the player
    long god_gifts;     // gifts announced by the player's god
    long souls_taken;   // souls enslaved by Deroverided
    long orcs_converted; // orcs that became gifts of Beogh
    long holy_judged;    // holy beings that judged the player
    long shops_entered;  // '<' pressed on a shop entrance
    long ability_letters; // ability prompts answered with a talent's letter
    long god_powers;      // of those, a god power or religious ability
    long wrath_strikes;  // strikes of a god owed penance, seen as its debt falling
    long blessings;      // followers blessed by the player's god
    long xom_speech;     // lines Xom said about his acts and moods
    int penance_before;  // the penance owed to all gods at the last command
    // The commands of the command list (CMD_NO_CMD to CMD_REPEAT_CMD) given
    // in the current game, and the number of games that gave each.
    bool command_in_game[COMMAND_SPAN];
    int games_with_command[COMMAND_SPAN];
    int deepest;            // the deepest absolute depth a command was given at
    char deepest_place[40]; // and the place there
    // Per kind of level (level_kind_here), by share (0 play, 1 wizard
    // mode): entered in the current game, games that entered it, and
    // commands given there.
    bool kind_in_game[LEVEL_KINDS][2];
    int games_in_kind[LEVEL_KINDS][2];
    long commands_in_kind[LEVEL_KINDS][2];
    // Arrivals on a kind of level by the game's own ways (stairs, branch
    // entrances, gates and portals taken, a banishment in play), not by a
    // wizard command.
    long walked_in[LEVEL_KINDS];
    int kind_before;     // the kind of level at the last command, -1 none
    int key_before;      // the command key given there
    bool wizard_game; // the current game has given a command in wizard mode
    int wizard_games;
    int travelling_games; // games of the wizard travellers' share
    long wizard_travels;  // level changes asked of the wizard by them
    long special_departures; // those set out from a level not of the Dungeon's kind
    // By share: keys pressed, commands given and commands that acted (took
    // game time or changed the game, by the fingerprint below).
    long keys_pressed[2];
    long commands_given[2];
    long commands_acted[2];
};

soak_record* record = nullptr;
soak_settings settings;
std::mt19937 keys_rng;
bool first_key_of_stretch = true;
bool character_started = false;
long keys_since_command = 0;
int hang_seconds = 120;

int pick(const std::vector<std::pair<int, int>>& weighted)
{
    int total = 0;
    for (const auto& entry : weighted)
        total += entry.second;
    int roll = std::uniform_int_distribution<int>(0, total - 1)(keys_rng);
    for (const auto& entry : weighted)
    {
        if (roll < entry.second)
            return entry.first;
        roll -= entry.second;
    }
    return weighted.back().first;
}

bool one_in(int n) { return std::uniform_int_distribution<int>(0, n - 1)(keys_rng) == 0; }

// Heading for a staircase down: the player walks the shortest way on foot
// to the nearest one and takes it, for a while, then wanders again.
int seeking_stairs = 0;

bool walkable(int feat)
{
    return feat == DNGN_CLOSED_DOOR || (!grid_is_solid(feat) && !is_deep_liquid_feature(feat));
}

bool is_way_down(int feat)
{
    return feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III;
}

// A shop entrance the player has seen.
bool is_seen_shop(const coord_def& c) { return grd(c) == DNGN_ENTER_SHOP && cell_seen(c); }
bool is_way_down_at(const coord_def& c) { return is_way_down(grd(c)); }

// The direction key of the first step towards the nearest square of the
// goal, `on_goal` on one, or 0 when none can be reached.
int step_towards(bool (*goal)(const coord_def&), int on_goal)
{
    const coord_def start = you.pos();
    if (!in_bounds(start))
        return 0;
    if (goal(start))
        return on_goal;
    std::vector<coord_def> from(GXM * GYM, coord_def(-1, -1));
    std::deque<coord_def> queue{start};
    from[start.x + start.y * GXM] = start;
    while (!queue.empty())
    {
        const coord_def c = queue.front();
        queue.pop_front();
        if (goal(c))
        {
            coord_def step = c;
            while (from[step.x + step.y * GXM] != start)
                step = from[step.x + step.y * GXM];
            const coord_def d = step - start;
            static const char keys[3][3] = {{'y', 'h', 'b'}, {'k', 0, 'j'}, {'u', 'l', 'n'}};
            return keys[d.x + 1][d.y + 1];
        }
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const coord_def n(c.x + dx, c.y + dy);
                if (!in_bounds(n) || from[n.x + n.y * GXM].x >= 0 || !walkable(grd(n)))
                    continue;
                from[n.x + n.y * GXM] = c;
                queue.push_back(n);
            }
    }
    return 0;
}

// The nearest way down, taken with '>' on it.
int step_towards_stairs() { return step_towards(is_way_down_at, '>'); }

// The ways into other kinds of level: branch entrances, the gates of the
// Hells, the Labyrinth, the Abyss and Pandemonium, and portals; all are
// taken with '>'.
bool is_way_elsewhere(int feat)
{
    return feat == DNGN_ENTER_HELL || feat == DNGN_ENTER_LABYRINTH
           || (feat >= DNGN_ENTER_DIS && feat <= DNGN_ENTER_ABYSS)
           || feat == DNGN_ENTER_PANDEMONIUM || feat == DNGN_TRANSIT_PANDEMONIUM
           || (feat >= DNGN_ENTER_ORCISH_MINES && feat <= DNGN_ENTER_SHOALS)
           || feat == DNGN_ENTER_PORTAL_VAULT;
}
bool is_way_elsewhere_at(const coord_def& c) { return is_way_elsewhere(grd(c)); }

// Such an entrance on a cell of the level the player has seen: the player
// sets out for it more often than for a staircase.
bool way_elsewhere_seen()
{
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            if (is_way_elsewhere(grd[x][y]) && cell_seen(coord_def(x, y)))
                return true;
    return false;
}

// The nearest such entrance on the level, else the nearest way down.
int step_towards_somewhere_new()
{
    if (const int key = step_towards(is_way_elsewhere_at, '>'))
        return key;
    return step_towards_stairs();
}

int level_kind_here()
{
    switch (you.level_type)
    {
    case LEVEL_LABYRINTH:
        return KIND_LABYRINTH;
    case LEVEL_ABYSS:
        return KIND_ABYSS;
    case LEVEL_PANDEMONIUM:
        return KIND_PANDEMONIUM;
    case LEVEL_PORTAL_VAULT:
    {
        std::string name = you.level_type_name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return name == "bazaar" ? KIND_BAZAAR : KIND_OTHER_PORTAL;
    }
    default:
        return you.branch >= 0 && you.branch < NUM_BRANCHES ? you.branch : BRANCH_MAIN_DUNGEON;
    }
}

std::string level_kind_name(int kind)
{
    switch (kind)
    {
    case KIND_LABYRINTH:
        return "the Labyrinth";
    case KIND_ABYSS:
        return "the Abyss";
    case KIND_PANDEMONIUM:
        return "Pandemonium";
    case KIND_BAZAAR:
        return "a bazaar";
    case KIND_OTHER_PORTAL:
        return "another portal level";
    default:
        return branches[kind].long_name;
    }
}

// What a command may change, folded into one number: a command acted when
// the fingerprint after it differs from the one before (time passed, the
// player moved, changed level, or the player's body, pack, gear, gold,
// skills or god changed).
uint64_t game_fingerprint()
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v)
    {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<uint64_t>(you.num_turns));
    mix(static_cast<uint64_t>(you.elapsed_time * 16));
    mix(static_cast<uint64_t>(current_packed_place()));
    mix(static_cast<uint64_t>(you.level_type));
    mix(static_cast<uint64_t>(you.pos().x) << 8 | static_cast<uint64_t>(you.pos().y));
    for (const int v : {you.hp, you.hp_max, you.mp, you.mp_max, you.gold, you.experience_level,
                        static_cast<int>(you.experience), static_cast<int>(you.religion),
                        static_cast<int>(you.piety), static_cast<int>(you.wizard),
                        static_cast<int>(you.stat_str), static_cast<int>(you.stat_int),
                        static_cast<int>(you.stat_dex), you.total_skill_points})
        mix(static_cast<uint64_t>(static_cast<uint32_t>(v)));
    for (int i = 0; i < NUM_EQUIP; ++i)
        mix(static_cast<uint64_t>(you.equip[i] + 1));
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        const item_record& item = you.inv[i];
        if (!is_valid_item(item))
            continue;
        mix(static_cast<uint64_t>(i));
        mix(static_cast<uint64_t>(item.base_type) << 16 | static_cast<uint64_t>(item.sub_type));
        mix(static_cast<uint64_t>(static_cast<uint16_t>(item.quantity)));
        mix(static_cast<uint64_t>(static_cast<uint16_t>(item.plus)) << 16
            | static_cast<uint16_t>(item.plus2));
        mix(static_cast<uint64_t>(item.flags));
        mix(std::hash<std::string>()(item.inscription));
    }
    return h;
}

// The fingerprint at the last command of this stretch; none yet at its
// start, where the command before is in another process.
uint64_t fingerprint_before = 0;
bool fingerprint_known = false;
int share_before = 0;

// The wizard travellers: a marked share of games enters wizard mode at its
// first command, with a high experience level so that its characters live
// a little where they arrive, and now and then travels to a random kind of
// level: a branch at a random depth through the level-travel command, the
// Labyrinth and Pandemonium through an entrance made underfoot and taken,
// the Abyss by banishment (and out of it the same way), a bazaar through a
// portal made and taken, and Hell through a gate made and taken. All but
// the level travel set out from whatever kind of level the player is on.
bool travelling_game(int game) { return game % 4 == 3; }

// The answers to a wizard command's prompts, given before any other.
std::string wizard_answers;

// Commands planned ahead, each its command key and the answers to its
// prompts: a trip's healing, its wizard command and the '>' that takes a
// made entrance. They come before anything else the player would do.
std::deque<std::string> planned_commands;

// A trip to the level of an entrance is followed by walking to it.
bool seek_entrance_after_trip = false;

// The wizard keys after '&' for one trip, chosen at random.
std::string wizard_trip()
{
    struct branch_trip
    {
        int branch;
        char shortcut;
    };
    // The Shoals are left out: no new game places them.
    static const branch_trip trips[] = {
        {BRANCH_MAIN_DUNGEON, 'D'}, {BRANCH_ECUMENICAL_TEMPLE, 'T'}, {BRANCH_ORCISH_MINES, 'O'},
        {BRANCH_ELVEN_HALLS, 'E'},  {BRANCH_LAIR, 'L'},              {BRANCH_SWAMP, 'S'},
        {BRANCH_SLIME_PITS, 'M'},   {BRANCH_SNAKE_PIT, 'P'},         {BRANCH_HIVE, 'H'},
        {BRANCH_VAULTS, 'V'},       {BRANCH_HALL_OF_BLADES, 'B'},    {BRANCH_CRYPT, 'C'},
        {BRANCH_TOMB, 'G'},         {BRANCH_VESTIBULE_OF_HELL, 'U'}, {BRANCH_DIS, 'I'},
        {BRANCH_GEHENNA, 'N'},      {BRANCH_COCYTUS, 'X'},           {BRANCH_TARTARUS, 'Y'},
        {BRANCH_REALM_OF_ZOT, 'Z'},
    };
    const int n = sizeof(trips) / sizeof(trips[0]);
    // The made entrances, the gate and banishment set out from every kind of
    // level: Pandemonium, the Abyss, a Labyrinth and a portal level keep the
    // branch they were entered from as their way back, and the level built
    // beyond them must not depend on it. A way the game refuses there (a
    // Labyrinth's from a Labyrinth, the Vestibule's ways down but to the
    // Hells) leaves the player where they stand.
    const int last = n + 4;
    const int choice = std::uniform_int_distribution<int>(0, last)(keys_rng);
    switch (choice - n)
    {
    case 0:
        return "l";
    case 1:
        return "p";
    case 2:
        // Banishment, or leaving the Abyss the same way.
        return "B";
    case 3:
        return "Pbazaar\r";
    case 4:
        return ")enter_hell\r";
    default:
        break;
    }
    const branch_trip& trip = trips[choice];
    // Half the trips to a branch go to the level of its entrance instead
    // (the Vestibule's for a Hell), where the player walks to the nearest
    // way elsewhere and takes it.
    const branch_info& wanted = branches[trip.branch];
    const bool hell = trip.branch >= BRANCH_DIS && trip.branch <= BRANCH_TARTARUS;
    if (trip.branch != BRANCH_MAIN_DUNGEON && one_in(2) && (hell || wanted.start_depth > 0))
    {
        const int parent = hell ? BRANCH_VESTIBULE_OF_HELL : wanted.parent_branch;
        std::string keys = "~";
        keys += branches[parent].travel_shortcut;
        if (!single_level_branch(parent))
            keys += std::to_string(wanted.start_depth) + "\r";
        seek_entrance_after_trip = true;
        return keys;
    }
    std::string keys = "~";
    keys += trip.shortcut;
    if (!single_level_branch(trip.branch))
        keys += std::to_string(std::uniform_int_distribution<int>(
                    1, branches[trip.branch].depth)(keys_rng))
                + "\r";
    return keys;
}

// The next travelling command: wizard mode and the experience level at
// the game's first command, then a trip every fifty commands or so, after
// the wizard's healing; an entrance made underfoot is taken at once.
int travel_key()
{
    if (!travelling_game(record->game))
        return 0;
    if (!you.wizard)
    {
        wizard_answers = "Y\x18" "20\r";
        return '&';
    }
    if (!one_in(50))
        return 0;
    ++record->wizard_travels;
    if (you.level_type != LEVEL_DUNGEON)
        ++record->special_departures;
    const std::string trip = wizard_trip();
    planned_commands.push_back("&h");
    planned_commands.push_back("&" + trip);
    if (trip == "l" || trip == "p" || trip[0] == 'P' || trip[0] == ')')
        planned_commands.push_back(">");
    return 0;
}

// Now and then the player walks to a shop it has seen and enters it with
// '<'; inside, the answer keys select, buy when the gold suffices and leave.
int seeking_shop = 0;

// Jewellery: a ring or amulet in view is walked to and picked up, a carried
// one is put on and a worn one taken off now and then, so that the soak
// puts jewellery on and off whenever its games meet some. No kit starts
// with any.
int jewellery_letter = 0;   // the answer to the item prompt after 'P' or 'R'
int jewellery_patience = 0; // walking and picking-up keys left for now
int jewellery_rest = 0;     // commands before seeking jewellery again
int worn_jewellery[3];
bool worn_jewellery_known = false;

// Decks are fetched the same way, for the deck draws below.
bool jewellery_lies_at(const coord_def& c)
{
    for (item_stack_iter it(c); it; ++it)
        if (it->base_type == OBJ_JEWELLERY || is_deck(*it))
            return true;
    return false;
}

// Counts the pieces that went on or came off since the last command.
void count_jewellery_changes()
{
    jewellery_letter = 0;
    for (int i = 0; i < 3; ++i)
    {
        const int now = you.equip[EQ_LEFT_RING + i];
        if (worn_jewellery_known && now != worn_jewellery[i])
        {
            if (worn_jewellery[i] != -1)
                ++record->jewellery_taken_off;
            if (now != -1)
                ++record->jewellery_put_on;
        }
        worn_jewellery[i] = now;
    }
    worn_jewellery_known = true;
}

int jewellery_key()
{
    int carried = -1, worn = -1;
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        if (!is_valid_item(you.inv[i]) || you.inv[i].base_type != OBJ_JEWELLERY)
            continue;
        const bool on = you.equip[EQ_LEFT_RING] == i || you.equip[EQ_RIGHT_RING] == i
                        || you.equip[EQ_AMULET] == i;
        (on ? worn : carried) = i;
    }
    if (carried != -1 && one_in(8))
    {
        jewellery_letter = index_to_letter(carried);
        return 'P';
    }
    if (worn != -1 && one_in(40))
    {
        jewellery_letter = index_to_letter(worn);
        return 'R';
    }

    // Walking to a piece in view gives up after a while (a monster in the
    // way, a full pack) and rests before trying again.
    if (jewellery_rest > 0)
    {
        --jewellery_rest;
        return 0;
    }
    if (jewellery_patience <= 0)
        jewellery_patience = 60;
    const coord_def start = you.pos();
    if (!in_bounds(start))
        return 0;
    int key = 0;
    if (jewellery_lies_at(start))
        key = ',';
    else
    {
        std::vector<coord_def> from(GXM * GYM, coord_def(-1, -1));
        std::deque<coord_def> queue{start};
        from[start.x + start.y * GXM] = start;
        while (!queue.empty() && !key)
        {
            const coord_def c = queue.front();
            queue.pop_front();
            if (c != start && jewellery_lies_at(c))
            {
                coord_def step = c;
                while (from[step.x + step.y * GXM] != start)
                    step = from[step.x + step.y * GXM];
                const coord_def d = step - start;
                static const char keys[3][3] = {{'y', 'h', 'b'}, {'k', 0, 'j'}, {'u', 'l', 'n'}};
                key = keys[d.x + 1][d.y + 1];
                break;
            }
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                {
                    const coord_def n(c.x + dx, c.y + dy);
                    if (!in_bounds(n) || from[n.x + n.y * GXM].x >= 0 || !walkable(grd(n))
                        || !player_sees_cell(n))
                        continue;
                    from[n.x + n.y * GXM] = c;
                    queue.push_back(n);
                }
        }
    }
    if (key && --jewellery_patience <= 0)
        jewellery_rest = 300;
    return key;
}

[[noreturn]] void fail(const std::string& what)
{
    snprintf(record->failure, sizeof(record->failure), "%s", what.c_str());
    _exit(3);
}

// Drinking: now and then a pack potion is drunk through 'q' and its letter,
// and the messages of ageing blood stacks are counted, so that the run shows
// both happen.
int pending_answer = 0;
// The answers left for the 'p' pressed on an altar, last first: the
// "--more--" of kneeling, the god's screen, both questions of joining and
// the "--more--" of the welcome.
std::string join_answers;
int potions_before_drink = -1;
int message_mark = -1;

int pack_potions()
{
    int n = 0;
    for (const item_record& item : you.inv)
        if (is_valid_item(item) && item.base_type == OBJ_POTIONS)
            n += item.quantity;
    return n;
}

// A line of monster speech is finished text: none of the capitalised words
// that mark what could not be filled ("NO GOD", "BUG, EMPTY ENTRY", ...).
// The placeholders every message is checked for come first.
void check_speech_text(const std::string& text)
{
    bool capitals = false;
    for (size_t i = 1; i < text.size() && !capitals; ++i)
        capitals = isupper(static_cast<unsigned char>(text[i - 1]))
                   && isupper(static_cast<unsigned char>(text[i]));
    if (text.find('@') != std::string::npos || capitals)
        fail("unfinished monster speech: " + text);
}

// Every message, on whatever channel (speech, spells, sounds, the gods,
// weapon noises), is finished text: no "@name@" placeholder (a lone "@" may
// name the key of the character screen) or "__" token of
// the text databases left over, and none of the words the game writes where
// a name or an entry was missing ("buggy", "BUG, EMPTY ENTRY"), "BUG" as a
// word of its own: a random scroll label may hold the letters
// ("YSIGOBBUGE"). An item's inscription ("{@w1}") is the player's own text
// and is not looked at. The diagnostics channel is the developers' own
// output and is left out.
void check_message_text(int channel, const std::string& text)
{
    if (channel == MSGCH_DIAGNOSTICS)
        return;
    std::string outside;
    int depth = 0;
    for (const char c : text)
    {
        depth += c == '{';
        if (depth == 0)
            outside += c;
        depth -= c == '}' && depth > 0;
    }
    static const std::regex placeholder("@[A-Za-z_]+@");
    static const std::regex bug_word("\\bBUG(GY)?\\b");
    if (std::regex_search(outside, placeholder) || outside.find("__") != std::string::npos
        || outside.find("buggy") != std::string::npos || std::regex_search(outside, bug_word))
    {
        fail("unfinished message on channel " + std::to_string(channel) + ": " + text);
    }
}

// Each creature a monster's spell brings is counted once, while it stays in
// its slot.
int summon_marks[MAX_MONSTERS];

void count_monster_summons()
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        const int kind = mon.type == -1 ? 0 : get_enchantment(mon, ENCH_SUMMON).degree;
        const int mark = is_monster_summon_spell(kind) ? mon.type + 1 : 0;
        if (mark != 0 && summon_marks[i] != mark)
            ++record->summons_seen;
        summon_marks[i] = mark;
    }
}

// The consistency scans run before every command and say nothing on a
// sound level: any of their reports stops the player.
void check_scan_report(int channel, const std::string& text)
{
    if (channel != MSGCH_ERROR && channel != MSGCH_WARN)
        return;
    static const char* const openings[] = {
        "Igrd has invalid", "Item in stack at", "Linked invalid item", "Item position incorrect",
        "Potential INFINITE STACK", "Unlinked temporary item", "Unlinked item",
        "Bad item:", "Bad plus or special value:", "Summoned item on floor:",
        "Program bug detected!", "mgrd at (", "Bogosity:", "Floating monster",
        "Out of bounds monster:", "Marker #"};
    for (const char* opening : openings)
        if (text.rfind(opening, 0) == 0)
            fail("consistency scan: " + text);
    if (text.rfind("Monster ", 0) == 0
        && (text.find(" holding ") != std::string::npos
            || text.find("has invalid item index") != std::string::npos))
        fail("consistency scan: " + text);
}

// Orcs newly made Beogh's gifts and holy beings newly judged, by the marks
// they carry; each monster slot is counted once per game level visit.
std::vector<uint32_t> religion_marks(MAX_MONSTERS, 0);
void count_religious_monsters()
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        uint32_t marks = 0;
        if (mon.type != -1 && is_gift_of_god(mon, GOD_BEOGH))
            marks |= 1;
        if (mon.type != -1 && mons_is_holy(mon) && (mon.flags & 0x400))
            marks |= 2;
        record->orcs_converted += (marks & 1) && !(religion_marks[i] & 1);
        record->holy_judged += (marks & 2) && !(religion_marks[i] & 2);
        religion_marks[i] = marks;
    }
}

void count_potion_events()
{
    if (potions_before_drink >= 0 && pack_potions() < potions_before_drink)
        ++record->potions_drunk;
    potions_before_drink = -1;
    const int newest = next_message_slot();
    if (message_mark >= 0)
        for (int s = message_mark; s != newest; s = (s + 1) % NUM_STORED_MESSAGES)
        {
            const int channel = stored_message(s).channel;
            const std::string message_text(stored_message(s).text);
            check_scan_report(channel, message_text);
            check_message_text(channel, message_text);
            if (channel == MSGCH_ROTTEN_MEAT
                && message_text.find("potion") != std::string::npos)
                ++record->blood_potion_changes;
            if (channel == MSGCH_TALK || channel == MSGCH_TALK_VISUAL)
            {
                ++record->monster_speech;
                check_speech_text(message_text);
            }
            if (channel == MSGCH_DIAGNOSTICS
                && message_text.find("__NEXT") != std::string::npos)
                fail("speech fell through every key: " + message_text);
            record->cast_messages +=
                channel == MSGCH_MONSTER_SPELL || channel == MSGCH_FRIEND_SPELL;
            const std::string& text = message_text;
            if (channel == MSGCH_GOD && text.find(" grants you ") != std::string::npos)
                ++record->god_gifts;
            if (channel == MSGCH_GOD && text.find(" blesses ") != std::string::npos)
                ++record->blessings;
            if (channel == MSGCH_GOD && text.rfind("Xom", 0) == 0)
                ++record->xom_speech;
            if (text.find(" soul remains intact, and ") != std::string::npos
                || text.find(" soul becomes twisted, and ") != std::string::npos)
                ++record->souls_taken;
            if (channel == MSGCH_PLAIN && text.rfind("You ", 0) != 0
                && (text.find(" throws ") != std::string::npos
                    || text.find(" shoots ") != std::string::npos))
            {
                ++record->missiles_seen;
            }
        }
    message_mark = newest;
    count_religious_monsters();
}

// Every blood stack in the pack and on the level holds one timer per potion
// (a stack without a record yet is repaired when first used).
void check_blood_timers()
{
    auto check = [](const item_record& item, const std::string& where)
    {
        if (!is_valid_item(item) || !is_blood_potion(item))
            return;
        ++record->blood_stacks_checked;
        if (!item.props.exists(BLOOD_TIMER_KEY))
            return;
        const YorelStoreValue& value = item.props[BLOOD_TIMER_KEY];
        if (value.get_type() != SV_VEC || value.get_vector().size() != item.quantity)
            fail("blood stack " + where + " of " + std::to_string(item.quantity)
                 + " potions out of step with its timers");
    };
    for (int i = 0; i < ENDOFPACK; ++i)
        check(you.inv[i], "in pack slot " + std::to_string(i));
    for (int i = 0; i < MAX_ITEMS; ++i)
        check(mitm[i], "at level item " + std::to_string(i));
}

// The player's standing with the gods stays within its bytes' ranges. Xom
// keeps his interest in the gift timeout, and the Xom card fills it to 255.
// The penance owed to all gods together; a fall is mostly a god's strike,
// since only that pays off the debt to a god the player does not worship.
int total_penance()
{
    int owed = 0;
    for (int god = 0; god < MAX_NUM_GODS; ++god)
        owed += you.penance[god];
    return owed;
}

void check_religion()
{
    const int timeout_cap = you.religion == GOD_XOM ? 255 : 200;
    if (you.piety > 200 || you.piety_bank > 1 || you.gift_timeout > timeout_cap)
        fail("piety " + std::to_string(you.piety) + ", bank " + std::to_string(you.piety_bank)
             + ", gift timeout " + std::to_string(you.gift_timeout));
    for (int god = 0; god < MAX_NUM_GODS; ++god)
        if (you.penance[god] > 200)
            fail("penance " + std::to_string(you.penance[god]) + " with god " + std::to_string(god));
}

// The names the player may be shown: a random artefact's name and look in
// the pack and on the level, and a monster's given name, are finished texts
// of the random-name database, never empty, a lookup's "BUG" text, a
// placeholder left standing or the namers' fallbacks.
void check_shown_names()
{
    auto check = [](const std::string& text, const std::string& what)
    {
        for (const char* bad : {"BUG", "@", "Bugginess", "non-descript", "TOO MUCH"})
            if (text.empty() || text.find(bad) != std::string::npos)
                fail(what + " is shown as \"" + text + "\"");
    };
    auto check_item = [&](const item_record& item, const std::string& where)
    {
        if (!is_valid_item(item) || !is_random_artefact(item))
            return;
        for (const char* key : {RANDART_NAME_KEY, RANDART_APPEAR_KEY})
            if (item.props.exists(key))
                check(item.props[key].get_string(), std::string(key) + " of an artefact " + where);
    };
    for (int i = 0; i < ENDOFPACK; ++i)
        check_item(you.inv[i], "in pack slot " + std::to_string(i));
    for (int i = 0; i < MAX_ITEMS; ++i)
        check_item(mitm[i], "at level item " + std::to_string(i));
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type != -1 && !menv[i].given_name.empty())
            check(menv[i].given_name, "the given name of monster " + std::to_string(i));
}

int drink_key()
{
    if (!one_in(30))
        return 0;
    for (int i = 0; i < ENDOFPACK; ++i)
        if (is_valid_item(you.inv[i]) && you.inv[i].base_type == OBJ_POTIONS)
        {
            pending_answer = index_to_letter(i);
            potions_before_drink = pack_potions();
            return 'q';
        }
    return 0;
}

// Decks: a carried deck is wielded now and then and drawn from with 'v' or
// 'V' and its letter; the cards that leave pack decks meanwhile are counted.
int cards_before_draw = -1;

int pack_deck_cards()
{
    int n = 0;
    for (const item_record& item : you.inv)
        if (is_valid_item(item) && is_deck(item) && !deck_is_buggy(item))
            n += cards_in_deck(item);
    return n;
}

void count_deck_draws()
{
    if (cards_before_draw >= 0 && pack_deck_cards() < cards_before_draw)
        record->cards_drawn += cards_before_draw - pack_deck_cards();
    cards_before_draw = -1;
}

// Decks lie deep in the dungeon, so every new character finds one of a
// random kind at its feet.
void lay_deck_at_feet()
{
    const int kind = std::uniform_int_distribution<int>(MISC_DECK_OF_ESCAPE,
                                                        MISC_DECK_OF_DEFENCE)(keys_rng);
    const int index = create_item(0, OBJ_MISCELLANY, kind, true, 1, 0);
    if (index == NON_ITEM)
        return;
    move_item_to_cell(mitm[index], you.pos());
    destroy_item(index, true);
}

// A worshipper starts devout, so that a short game sees the gods at work:
// gifts after kills and card draws, hostile orcs sent to meet Beogh's
// worshipper, who may convert them, and an angel to judge a worshipper of a
// good god.
void devout_start()
{
    // Every fifth game owes penance to a god it does not worship, so that
    // the per-turn god update sends that god's wrath.
    if (record->game % 5 == 2)
    {
        const god_type angry[] = {GOD_ZOR_UZOD, GOD_VEZU, GOD_MAKHLEB, GOD_VIRUVOR, GOD_BEOGH};
        const god_type god = angry[std::uniform_int_distribution<int>(0, 4)(keys_rng)];
        if (god != you.religion)
            you.penance[god] = 60;
    }
    record->penance_before = total_penance();
    // Every fourth game without a god serves the god of cards, whose first
    // gift may follow a card drawn from the deck at its feet.
    if (you.religion == GOD_NO_GOD && record->game % 4 == 0)
        you.religion = GOD_ROVIRAV_EZIDI;
    // Every eighth godless game serves the Shining One, who blesses the
    // follower below.
    if (you.religion == GOD_NO_GOD && record->game % 8 == 5)
        you.religion = GOD_SHINING_ONE;
    // Xom starts bored with his worshippers, so that he soon acts on them.
    if (you.religion == GOD_XOM)
        you.gift_timeout = 0;
    if (you.religion == GOD_NO_GOD || you.religion == GOD_XOM)
        return;
    you.piety = 200;
    // A worshipper of the Shining One or Beogh starts with a follower
    // beside, whose kills the god may answer with a blessing.
    if (you.religion == GOD_SHINING_ONE || you.religion == GOD_BEOGH)
    {
        placement_request follower;
        follower.type = MONS_ORC_WARRIOR;
        follower.behaviour = BEH_FRIENDLY;
        follower.pos = you.pos();
        follower.foe = MHITNOT;
        follower.proximity = PROXIMITY_NEAR_PLAYER;
        const int index = create_monster_near(follower, false);
        if (index != -1 && you.religion == GOD_BEOGH)
        {
            yorel_state.enter_god_action(GOD_BEOGH);
            mark_god_gift(menv[index], GOD_BEOGH);
            yorel_state.leave_god_action(GOD_BEOGH);
        }
    }
    const int type = you.religion == GOD_BEOGH   ? MONS_ORC
                     : god_is_good(you.religion) ? MONS_ANGEL
                                                 : MONS_NO_MONSTER;
    // Three orcs, so that one is likely to see the player before a fight.
    for (int n = type == MONS_ORC ? 3 : type == MONS_NO_MONSTER ? 0 : 1; n > 0; --n)
    {
        placement_request request;
        request.type = type;
        request.behaviour = BEH_HOSTILE;
        request.pos = you.pos();
        request.foe = MHITYOU;
        request.proximity = PROXIMITY_NEAR_PLAYER;
        create_monster_near(request, false);
    }
}

// A random spellbook, a level or a theme book in turn, and an acquired
// item of a random class lie at a new game's feet: the names they show are
// checked with every other shown name.
void lay_random_book_and_gift_at_feet()
{
    const int index = create_item(0, OBJ_BOOKS, 0, true, 1, 0);
    if (index != NON_ITEM)
    {
        const bool made = record->random_books_laid % 2
                              ? make_theme_randart_book(mitm[index], 0, 0, 5 + one_in(2), 20)
                              : make_level_randart_book(mitm[index], -1, 6);
        if (made)
        {
            ++record->random_books_laid;
            move_item_to_cell(mitm[index], you.pos());
        }
        destroy_item(index, true);
    }
    const item_class_type classes[] = {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_JEWELLERY, OBJ_BOOKS,
                                       OBJ_STAVES,  OBJ_FOOD,   OBJ_MISCELLANY, OBJ_GOLD};
    acquirement_menu(classes[std::uniform_int_distribution<int>(0, 7)(keys_rng)], AQ_WIZMODE,
                     true);
}

// Every second new game finds a shop beside its start, since the first
// levels have none, so that the shop rule below gets to shop.
void build_shop_beside_start()
{
    if (record->game % 2)
        return;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = you.pos() + coord_def(dx, dy);
            if ((dx || dy) && in_bounds(c) && grd(c) == DNGN_FLOOR && igrd(c) == NON_ITEM
                && mgrd(c) == NON_MONSTER)
            {
                build_shop(1 + you.your_level, c, 255, false);
                link_items();
                return;
            }
        }
}

// Now and then a delayed teleport is set to go off at the next turn, and
// the player blinks as a blink beam would make him; either must leave him on
// a cell he can stand on.
void translocate_now_and_then()
{
    if (you.duration[DUR_TELEPORT] == 0 && one_in(200))
    {
        you.duration[DUR_TELEPORT] = 1;
        ++record->teleports_set;
    }
    if (one_in(200))
    {
        blink_randomly(false, false);
        ++record->blinks;
    }
    if (grid_is_solid(grd(you.pos())))
        fail("the player stands in a solid cell after a translocation");
}

int deck_key()
{
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        if (!is_valid_item(you.inv[i]) || !is_deck(you.inv[i]))
            continue;
        if (you.equip[EQ_WEAPON] != i)
        {
            if (!one_in(10))
                return 0;
            pending_answer = index_to_letter(i);
            return 'w';
        }
        if (!one_in(4))
            return 0;
        cards_before_draw = pack_deck_cards();
        if (one_in(2))
            return 'v';
        pending_answer = index_to_letter(i);
        return 'V';
    }
    return 0;
}

// Wizard mode: now and then '&' (with the capital yes that enters it the
// first time) and a wizard key with the answers to its prompts, or in
// wizard mode look mode with a wizard targeting key, taken from the front
// of the queue. The fight simulation writes "fight.stat" and the
// acquirement statistics "items.stat" in the work directory, with the init
// file's low number of rounds; the artefact statistics, which would roll
// every seed, are left to the window tests that stop them with a key.

int wizard_key()
{
    if (!one_in(300))
        return 0;
    static const char* const commands[] = {
        "$", "x", "s", "=", "h", "H", "i", "I", "^", "?\x1b", "?$", "S" "fighting\r5\r",
        "@" "12 13 14\r", "A" "2\r", "g" "dodging\r", "\x08" "s", "\x04" "conf\r3\r",
        "\x18" "4\r", "]" "nnstrong\r1\r", "c" "no card\r", "z" "\r", "f", "!", "j",
        "m" "6\r", "M" "goblin\r", "R" "c20\r", "G" "rat\r", "\"", "o" "$" "50\r",
        "o" "?" "1\r", "o" ")" "club\r\r", "C" "a", "v" "a", "'",
        "o" "}" "legendary deck of wonders\r" "5\r", "o" "}" "abyssal rune of zot\r",
        "o" ")" "singing sword\r", "o" "!" "blood\r" "10\r", "o" "[" "robe\r" "fire\r",
        "+" "a" "y" "\r" "t", "t" "a" "a" "3\r" "\x1b", "t" "a" "c" "I" "\x1b", "|",
        "\x09" "a" "a" "3\r", "\x09" "a" "b" "2\r",
        // The dungeon: stairs, level changes, the branch list, mapping,
        // the labyrinth, the exploration timer, shops, features, level
        // maps, traps and a portal to the bazaar.
        "<", ">", "d", "U", "~" "D" "3\r", ":", "{" "y", "k", "O", "P" "bazaar\r",
        "\\" "general\r", "(" "80\r" "food*\r", ")" "altar\r", ")" "enter shop\r" "wand\r",
        "L" "bazaar\r" "y", "T" "alarm\r", "T" "a\r",
    };
    // In look mode the wizard acts on the nearest monster ("+" goes to
    // it): its attitude, a blessing, shouts and talk, a gift, a move, the
    // path test, a miscast, a summoning mark, a polymorph and the dump.
    static const char* const on_monster[] = {
        "F", "P" "r", "s" "s2\r", "s" "t1\r", "g" "a", "m" "l.", "w" "\x1b", "M" "conj\r1\r2\r",
        "M" "magic dart\r10,10\r1\r", "S" "3\rm", "S" "2\ra", "~" "rat\r", "D",
    };
    if (you.wizard && one_in(4))
    {
        wizard_answers = "+";
        wizard_answers += on_monster[keys_rng() % (sizeof(on_monster) / sizeof(on_monster[0]))];
        wizard_answers += "\x1b";
        return 'x';
    }
    wizard_answers = you.wizard ? "" : "Y";
    wizard_answers += commands[keys_rng() % (sizeof(commands) / sizeof(commands[0]))];
    return '&';
}

// Scrolls, wands and rods: now and then a carried scroll is read with 'r'
// and a carried wand evoked with 'V', each followed by its letter, and a
// carried rod wielded and evoked with 'v'.
int read_or_zap_key()
{
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        const item_record& item = you.inv[i];
        if (!is_valid_item(item))
            continue;
        if (item.base_type == OBJ_SCROLLS && one_in(30))
        {
            pending_answer = index_to_letter(i);
            return 'r';
        }
        if (item.base_type == OBJ_WANDS && one_in(30))
        {
            pending_answer = index_to_letter(i);
            return 'V';
        }
        // A rod is wielded, then evoked in hand with 'v'.
        if (item.base_type == OBJ_STAVES && item_is_rod(item) && one_in(30))
        {
            if (you.equip[EQ_WEAPON] == i)
                return 'v';
            pending_answer = index_to_letter(i);
            return 'w';
        }
    }
    return 0;
}

// The checks at a command boundary, then the command.
// A pointer key on a random screen cell of the view (or just outside it,
// which the game ignores), or 0 most of the time.
int mouse_key()
{
    if (!one_in(120))
        return 0;
    const coord_def size = yorel_view.view_size + coord_def(2, 2);
    const coord_def screen = yorel_view.view_pos - coord_def(1, 1)
                             + coord_def(std::uniform_int_distribution<int>(0, size.x - 1)(keys_rng),
                                         std::uniform_int_distribution<int>(0, size.y - 1)(keys_rng));
    if (one_in(2))
    {
        yorel_view.mousep = screen;
        return MOUSE_KEY_MOVE;
    }
    // Button bits: 1 the left button, 16 the right one, 0 a release.
    const int buttons[] = {1, 16, 0};
    push_mouse_event({screen.x, screen.y, buttons[std::uniform_int_distribution<int>(0, 2)(keys_rng)]});
    return MOUSE_KEY_CLICK;
}

int command_key()
{
    keys_since_command = 0;
    join_answers.clear();
    character_started = true;
    record->turns = you.num_turns;
    snprintf(record->place, sizeof(record->place), "%s",
             short_place_name(current_packed_place()).c_str());

    // A restored character goes on where it was saved.
    if (record->restoring && record->commands_in_game == record->commands_at_restore)
    {
        if (record->saved_turns != you.num_turns || strcmp(record->saved_place, record->place))
            fail("restored at turn " + std::to_string(you.num_turns) + " on "
                 + record->place + ", saved at turn " + std::to_string(record->saved_turns)
                 + " on " + record->saved_place);
        const long kills = you.kills ? you.kills->total_kills() : 0;
        if (kills != record->saved_kills)
            fail("restored with " + std::to_string(kills) + " kills, saved with "
                 + std::to_string(record->saved_kills));
    }

    const std::vector<std::string> problems = level_consistency_problems();
    if (!problems.empty())
    {
        std::string text = "level check failed";
        for (const std::string& line : problems)
            text += "\n    " + line;
        fail(text);
    }

    count_potion_events();
    count_monster_summons();
    check_blood_timers();
    check_shown_names();
    check_religion();
    const int owed = total_penance();
    record->wrath_strikes += record->commands_in_game > 0 && owed < record->penance_before;
    record->penance_before = owed;
    count_jewellery_changes();
    count_deck_draws();
    translocate_now_and_then();
    if (you.your_level + 1 > record->deepest)
    {
        record->deepest = you.your_level + 1;
        snprintf(record->deepest_place, sizeof(record->deepest_place), "%s", record->place);
    }
    if (record->commands_in_game == 0 && !record->restoring)
    {
        std::fill(std::begin(record->command_in_game), std::end(record->command_in_game), false);
        lay_deck_at_feet();
        lay_random_book_and_gift_at_feet();
        build_shop_beside_start();
        devout_start();
        for (auto& shares : record->kind_in_game)
            shares[0] = shares[1] = false;
        record->wizard_game = false;
        record->kind_before = -1;
        record->travelling_games += travelling_game(record->game);
    }
    // The command before this one acted if the game moved on since.
    const int share = you.wizard ? 1 : 0;
    const uint64_t fingerprint = game_fingerprint();
    if (fingerprint_known && fingerprint != fingerprint_before)
        ++record->commands_acted[share_before];
    fingerprint_before = fingerprint;
    fingerprint_known = true;
    share_before = share;
    ++record->commands_given[share];
    if (you.wizard && !record->wizard_game)
    {
        record->wizard_game = true;
        ++record->wizard_games;
    }
    const int kind = level_kind_here();
    if (record->kind_before >= 0 && kind != record->kind_before && record->key_before != '&')
        ++record->walked_in[kind];
    record->kind_before = kind;
    record->key_before = 0;
    ++record->commands_in_kind[kind][share];
    if (!record->kind_in_game[kind][share])
    {
        record->kind_in_game[kind][share] = true;
        ++record->games_in_kind[kind][share];
    }
    ++record->commands_in_game;
    ++record->commands_total;
    record->saved_turns = you.num_turns;
    snprintf(record->saved_place, sizeof(record->saved_place), "%s", record->place);
    record->saved_kills = you.kills ? you.kills->total_kills() : 0;
    if (record->commands_total >= record->budget_total)
    {
        record->finished = true;
        record->saving = true;
        return KEY_SAVE_NOW;
    }
    if (record->commands_in_game >= record->budget_game)
    {
        record->game_capped = true;
        record->saving = true;
        return KEY_SAVE_NOW;
    }
    if (one_in(700))
    {
        record->saving = true;
        return KEY_SAVE_NOW;
    }

    // A planned command, or the wizard travellers' next one.
    wizard_answers.clear();
    if (planned_commands.empty())
        if (const int key = travel_key())
            return key;
    if (!planned_commands.empty())
    {
        const std::string planned = planned_commands.front();
        planned_commands.pop_front();
        wizard_answers = planned.substr(1);
        return static_cast<unsigned char>(planned[0]);
    }
    if (seek_entrance_after_trip)
    {
        seek_entrance_after_trip = false;
        seeking_stairs = 300;
    }

    // Badly hurt, the player mostly tries to rest it off (the game refuses
    // with a monster in view), so that some games live long enough to go
    // deep.
    if (you.hp * 3 < you.hp_max && !one_in(4))
        return '5';

    if (const int key = drink_key())
        return key;

    if (seeking_stairs > 0)
    {
        --seeking_stairs;
        if (const int key = step_towards_somewhere_new())
            return key;
        seeking_stairs = 0;
    }
    else if (one_in(way_elsewhere_seen() ? 40 : 300))
        seeking_stairs = 150;

    if (seeking_shop > 0)
    {
        --seeking_shop;
        const int key = step_towards(is_seen_shop, '<');
        if (key == '<')
        {
            seeking_shop = 0;
            ++record->shops_entered;
        }
        if (key)
            return key;
        seeking_shop = 0;
    }
    else if (one_in(40))
        seeking_shop = 100;

    // A corpse underfoot is butchered now and then.
    for (item_stack_iter it(you.pos()); it; ++it)
        if (it->base_type == OBJ_CORPSES && it->sub_type == CORPSE_BODY && one_in(3))
            return 'c';

    // A portal underfoot (the wizard makes them) is taken now and then.
    if (grd(you.pos()) == DNGN_ENTER_PORTAL_VAULT && one_in(2))
        return '>';

    wizard_answers.clear();
    if (const int key = jewellery_key())
        return key;
    if (const int key = wizard_key())
        return key;
    if (const int key = deck_key())
        return key;
    if (const int key = read_or_zap_key())
        return key;
    // On an altar the player now and then prays and says yes to the god, so
    // that joining, converting and leaving happen in soak games.
    if (altar_feature_god(grd(you.pos())) != 0 && one_in(3))
    {
        join_answers = " yy  ";
        return 'p';
    }

    // Now and then the pointer moves over the view or clicks in it: the
    // left button travels to the cell, the right one describes it.
    if (const int key = mouse_key())
        return key;

    return pick({{'h', 7}, {'j', 7}, {'k', 7}, {'l', 7}, {'y', 6}, {'u', 6}, {'b', 6}, {'n', 6},
                 {'H', 1}, {'J', 1}, {'K', 1}, {'L', 1},
                 {'o', 8}, {'s', 4}, {'5', 2}, {',', 5}, {'>', 4}, {'<', 2},
                 {'i', 1}, {'x', 1}, {'e', 1}, {'q', 1}, {'r', 1}, {'w', 1}, {'W', 1},
                 {'d', 1}, {'t', 1}, {'a', 1}, {'z', 1}, {'f', 1},
                 // Everything else now and then: screens, lists, travel,
                 // equipment, doors, repeats and the questioned save.
                 {'c', 1}, {'p', 1}, {'V', 1}, {'v', 1}, {'C', 1}, {'O', 1}, {'E', 1},
                 {'F', 1}, {'G', 1}, {'I', 1}, {'M', 1}, {'P', 1}, {'Q', 1}, {'R', 1},
                 {'T', 1}, {'X', 1}, {'@', 1}, {'%', 1}, {';', 1}, {'^', 1}, {'=', 1},
                 {'$', 1}, {'"', 1}, {'[', 1}, {']', 1}, {'(', 1}, {')', 1}, {'}', 1},
                 {'\\', 1}, {'\'', 1}, {'`', 1}, {'0', 1}, {'_', 1}, {'?', 1}, {'Z', 1},
                 {':', 1}, {'!', 1}, {'{', 1}, {'m', 1}, {'A', 1}, {'S', 1}, {'#', 1},
                 {'X' - '@', 1}, {'F' - '@', 1}, {'A' - '@', 1}, {'O' - '@', 1},
                 {'E' - '@', 1}, {'W' - '@', 1},
                 // The rest of the command list: waiting, the diagonal runs,
                 // opening doors by direction, the friendly pickup toggle,
                 // the message replay, the redraw, the macro dialog, the
                 // suspend key (an unknown command), quitting (its "yes"
                 // never typed), clearing the map and the tile editor.
                 {'.', 1}, {'Y', 1}, {'U', 1}, {'B', 1}, {'N', 1},
                 {'H' - '@', 1}, {'J' - '@', 1}, {'K' - '@', 1}, {'L' - '@', 1},
                 {'Y' - '@', 1}, {'U' - '@', 1}, {'B' - '@', 1}, {'N' - '@', 1},
                 {'T' - '@', 1}, {'P' - '@', 1}, {'R' - '@', 1}, {'~', 1}, {'D' - '@', 1},
                 {'Z' - '@', 1}, {'Q' - '@', 1}, {'C' - '@', 1}, {'-', 1}});
}

// Prompts, menus and "--more--" between commands.
int answer_key()
{
    if (++keys_since_command > STUCK_AFTER_KEYS)
        fail("stuck: " + std::to_string(keys_since_command)
             + " keys answered without a command being read");
    if (keys_since_command > ESCAPE_AFTER_KEYS)
        return keys_since_command % 2 ? KEY_ESCAPE : KEY_ENTER;
    // A wizard at 0 hit points is asked whether to die: yes, so that the
    // soak's wizards end their games as the others do.
    if (you.wizard && you.hp <= 0)
        return 'Y';
    if (!wizard_answers.empty())
    {
        const int key = static_cast<unsigned char>(wizard_answers.front());
        wizard_answers.erase(0, 1);
        return key;
    }
    if (pending_answer)
    {
        const int key = pending_answer;
        pending_answer = 0;
        return key;
    }
    if (!join_answers.empty())
    {
        const int key = join_answers.back();
        join_answers.pop_back();
        return key;
    }
    if (jewellery_letter)
    {
        const int letter = jewellery_letter;
        jewellery_letter = 0;
        return letter;
    }

    // Before the first command of a new character: the name, species, job
    // and kit screens. A random character, and no Escape, which may leave;
    // now and then a tutorial character ('T'), whose play raises the hints.
    if (!character_started)
        return pick({{'!', 6}, {KEY_ENTER, 3}, {' ', 2}, {'a', 2}, {'b', 1}, {'c', 1},
                     {'y', 1}, {'T', 1}});

    return pick({{KEY_ESCAPE, 4}, {KEY_ENTER, 3}, {' ', 3}, {'y', 2}, {'n', 1}, {'a', 2},
                 {'b', 1}, {'c', 1}, {'d', 1}, {'.', 1}});
}

int soak_key()
{
    alarm(hang_seconds);
    ++record->keys_pressed[you.wizard ? 1 : 0];
    if (first_key_of_stretch)
    {
        // The game seeds itself from the clock; the soak's own seed takes
        // over at the first key, before the new character's first level.
        first_key_of_stretch = false;
        seed_random(record->seed * 7919u + record->game * 104729u + record->stretch * 1299709u);
    }
    // A "--more--" shown while the main loop flushes its messages before
    // reading a command is still a prompt: it takes an answer, not a
    // command, or the player could keep pressing keys that never end it.
    const bool command = yorel_state.waiting_for_command && mouse_mode != MOUSE_ANY_KEY;
    const int key = command ? command_key() : answer_key();
    if (command)
        record->key_before = key;
    // Half the skill screens turn to the skills' descriptions ('?'), whose
    // letters then open one.
    if (yorel_state.waiting_for_command && key == 'm' && one_in(2))
        pending_answer = '?';
    // The level map's first key makes an exclusion at the cursor ('e').
    if (yorel_state.waiting_for_command && key == 'X')
        pending_answer = 'e';
    // The ability prompt gets a talent's letter, or now and then the menu,
    // its describe mode and that talent's page before the menu is left.
    if (yorel_state.waiting_for_command && key == 'a')
    {
        const std::vector<talent> talents = player_talents(false);
        if (!talents.empty())
        {
            const talent& chosen =
                talents[std::uniform_int_distribution<size_t>(0, talents.size() - 1)(keys_rng)];
            const int letter = chosen.hotkey;
            ++record->ability_letters;
            record->god_powers += is_god_power(chosen.which);
            if (one_in(3))
                join_answers = std::string{static_cast<char>(KEY_ESCAPE), ' ',
                                           static_cast<char>(letter), '!', '?'};
            else
                pending_answer = letter;
        }
    }
    // The macro dialog and the quit question are left at once: a random
    // keymap would change what the soak's keys mean, and quitting ends the
    // game before it has been played.
    if (yorel_state.waiting_for_command && (key == '~' || key == 'D' - '@' || key == 'Q' - '@'))
        pending_answer = KEY_ESCAPE;
    // Half the religion screens turn to the detailed page ('!').
    if (yorel_state.waiting_for_command && key == '^' && one_in(2))
        pending_answer = '!';
    // Half the note prompts get a short note ('x', then whatever answer
    // ends the line).
    if (yorel_state.waiting_for_command && key == ':' && one_in(2))
        pending_answer = 'x';
    if (yorel_state.waiting_for_command && mouse_mode != MOUSE_ANY_KEY)
    {
        const int slot = keycode_to_command(key) - CMD_NO_CMD;
        if (slot > 0 && slot < COMMAND_SPAN && !record->command_in_game[slot])
        {
            record->command_in_game[slot] = true;
            ++record->games_with_command[slot];
        }
    }
    record->recent_keys[record->recent_count++ % 24] = key;
    return key;
}

std::string key_name(int key)
{
    if (key == KEY_ESCAPE)
        return "Esc";
    if (key == KEY_ENTER)
        return "Enter";
    if (key > 0 && key < 32)
        return std::string("^") + static_cast<char>(key + '@');
    if (key >= 32 && key < 127)
        return std::string(1, static_cast<char>(key));
    return "#" + std::to_string(key);
}

// How a stretch ended, for the report: the last messages and hit points.
void note_exit()
{
    record->hp_at_exit = you.hp;
    std::string text;
    const int newest = next_message_slot();
    for (int back = 4; back >= 1; --back)
    {
        const message_entry& entry =
            stored_message((newest - back + NUM_STORED_MESSAGES) % NUM_STORED_MESSAGES);
        if (!entry.text.empty())
            text += (text.empty() ? "" : " | ") + std::string(entry.text);
    }
    snprintf(record->last_messages, sizeof(record->last_messages), "%s", text.c_str());
}

std::string character_name(int game) { return "Soak" + std::to_string(game); }

// One stretch of play in a child process; returns the wait status.
int run_stretch(const std::string& init_file)
{
    fflush(stdout);
    fflush(stderr);
    const pid_t child = fork();
    if (child < 0)
    {
        perror("fork");
        exit(2);
    }
    if (child == 0)
    {
        // The game's own console output is noise for the soak.
        if (FILE* null = freopen("/dev/null", "w", stdout))
            (void)null;
        keys_rng.seed(record->seed * 31u + record->game * 1009u + record->stretch * 65537u);
        hang_seconds = settings.hang_seconds;
        alarm(hang_seconds);
        atexit(note_exit);
        set_window_suppressed(true);
        set_headless_key_source(soak_key);
        // What the game writes in its current directory ("fight.stat") stays
        // in the work directory.
        if (chdir(std::filesystem::absolute(settings.work_dir).c_str()) != 0)
            perror("chdir");
        character_started = record->restoring;

        std::vector<std::string> args = {"yorel", "-rc", init_file, "-name",
                                         character_name(record->game)};
        // Every third game is a Vampire, whose kit of blood ages in play,
        // and another third a Hunter, whose 'f' shoots arrows from a bow;
        // every sixth a Conjurer, whose 'z', 'Z', 'I' and 'M' cast, list and
        // memorise spells; every twelfth a Berserker, who starts with a god
        // and whose turns run the god's piety and pending monsters, or a
        // Hill Orc Priest of the god the keys choose (Beogh converts orcs,
        // Deroverided takes souls, Zin's holy beings judge).
        if (record->game % 3 == 1)
            args.insert(args.end(), {"-species", "Vampire"});
        else if (record->game % 3 == 2)
            args.insert(args.end(), {"-job", "Hunter"});
        // Half of those a Summoner instead, whose 'z' calls small mammals.
        else if (record->game % 12 == 9)
            args.insert(args.end(), {"-job", "Summoner"});
        else if (record->game % 6 == 3)
            args.insert(args.end(), {"-job", "Conjurer"});
        else if (record->game % 24 == 12)
            args.insert(args.end(), {"-species", "Hill Orc", "-job", "Priest"});
        // Half of the Berserkers' games a Chaos Knight instead, of the
        // chaos god the keys choose: Xom's moods and acts come with it.
        else if (record->game % 24 == 0)
            args.insert(args.end(), {"-job", "Chaos Knight"});
        else if (record->game % 12 == 0)
            args.insert(args.end(), {"-job", "Berserker"});
        // The other twelfth: a Warper, whose kit scroll is read with 'r', or
        // an Artificer, whose kit wands are zapped with 'V'.
        else if (record->game % 24 == 6)
            args.insert(args.end(), {"-job", "Warper"});
        else if (record->game % 24 == 18)
            args.insert(args.end(), {"-job", "Artificer"});
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        yorel_game_main(static_cast<int>(args.size()), argv.data());
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return status;
}

void report_failure(const std::string& what)
{
    fprintf(stderr, "soak: FAILED (seed %u, game %d, stretch %d, command %ld of the game, turn %d, %s)\n",
            record->seed, record->game, record->stretch, record->commands_in_game, record->turns,
            record->place);
    fprintf(stderr, "soak: %s\n", what.c_str());
    std::string keys;
    const int n = std::min(record->recent_count, 24);
    for (int i = record->recent_count - n; i < record->recent_count; ++i)
        keys += " " + key_name(record->recent_keys[i % 24]);
    fprintf(stderr, "soak: last keys:%s\n", keys.c_str());
}

// The summary's table of the kinds of level: games that entered each and
// commands given there, by play and in wizard mode, and the arrivals there
// by the game's own ways ("walked in"); then the keys and commands of each
// share.
void print_level_kinds(int games)
{
    printf("soak: %d games, %d of them in wizard mode (%d wizard travellers, %ld trips, %ld of "
           "them from Pandemonium, the Abyss, a Labyrinth or a portal level)\n",
           games, record->wizard_games, record->travelling_games, record->wizard_travels,
           record->special_departures);
    const char* const shares[] = {"play", "wizard mode"};
    for (int share = 0; share < 2; ++share)
        printf("soak: %s: %ld keys pressed, %ld commands given, %ld commands that acted\n",
               shares[share], record->keys_pressed[share], record->commands_given[share],
               record->commands_acted[share]);
    printf("soak: %-26s %12s %12s %12s %12s %12s\n", "level kind", "games/play", "cmds/play",
           "games/wizard", "cmds/wizard", "walked in");
    std::string never;
    for (int kind = 0; kind < LEVEL_KINDS; ++kind)
    {
        if (kind == BRANCH_SHOALS || kind == KIND_OTHER_PORTAL)
        {
            // Neither is placed by a new game: shown only when entered.
            if (record->games_in_kind[kind][0] + record->games_in_kind[kind][1] == 0)
                continue;
        }
        printf("soak: %-26s %12d %12ld %12d %12ld %12ld\n", level_kind_name(kind).c_str(),
               record->games_in_kind[kind][0], record->commands_in_kind[kind][0],
               record->games_in_kind[kind][1], record->commands_in_kind[kind][1],
               record->walked_in[kind]);
        if (record->games_in_kind[kind][0] + record->games_in_kind[kind][1] == 0)
            never += " " + level_kind_name(kind) + ";";
    }
    printf("soak: level kinds never entered:%s\n", never.empty() ? " none" : never.c_str());
}

void usage()
{
    fprintf(stderr, "usage: yorel_soak [--seed N] [--turns N] [--game-turns N] "
                    "[--hang-seconds N] [--game N] [--dir DIR] [--verbose]\n"
                    "  --turns: commands in all games (default 2000)\n"
                    "  --game-turns: commands per game at most (default 1500)\n"
                    "  --game: the number of the first game (default 1); each game's keys\n"
                    "          and dice follow from the seed and its number alone\n");
    exit(2);
}

soak_settings parse(int argc, char** argv)
{
    soak_settings s;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--verbose")
            s.verbose = true;
        else if (arg == "--seed" && has_value)
            s.seed = static_cast<uint32_t>(strtoul(argv[++i], nullptr, 10));
        else if (arg == "--turns" && has_value)
            s.total_commands = strtol(argv[++i], nullptr, 10);
        else if (arg == "--game-turns" && has_value)
            s.game_commands = strtol(argv[++i], nullptr, 10);
        else if (arg == "--hang-seconds" && has_value)
            s.hang_seconds = atoi(argv[++i]);
        else if (arg == "--game" && has_value)
            s.first_game = atoi(argv[++i]);
        else if (arg == "--dir" && has_value)
            s.work_dir = argv[++i];
        else
            usage();
    }
    if (s.total_commands <= 0 || s.game_commands <= 0 || s.hang_seconds <= 0 || s.first_game <= 0)
        usage();
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    settings = parse(argc, argv);
    // The program wired, as the game wires itself first thing (each game's
    // own start-up, in its child process, does it again); the soak's own
    // process needs no table of the game but the command names at its end.
    wire_program();

    namespace fs = std::filesystem;
    bool own_dir = false;
    if (settings.work_dir.empty())
    {
        char pattern[] = "/tmp/yorel-soak-XXXXXX";
        if (!mkdtemp(pattern))
        {
            perror("mkdtemp");
            return 2;
        }
        settings.work_dir = pattern;
        own_dir = true;
    }
    const fs::path dir = fs::absolute(settings.work_dir);
    fs::create_directories(dir / "saves");
    fs::create_directories(dir / "morgue");
    const std::string init_file = (dir / "init.txt").string();
    {
        std::ofstream init(init_file);
        init << "save_dir = " << (dir / "saves").string() << "/\n"
             << "morgue_dir = " << (dir / "morgue").string() << "/\n"
             << "macro_dir = " << dir.string() << "/\n"
             << "fsim_rounds = 1000\n";
    }

    void* shared = mmap(nullptr, sizeof(soak_record), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
    {
        perror("mmap");
        return 2;
    }
    record = new (shared) soak_record();
    record->seed = settings.seed;
    record->budget_total = settings.total_commands;
    record->budget_game = settings.game_commands;
    record->game = settings.first_game;

    int games = 1, deaths = 0, saves = 0, stretches = 0;
    long max_turn = 0;
    long game_turns_total = 0;
    int result = 0;
    for (;;)
    {
        ++stretches;
        record->saving = false;
        record->failure[0] = '\0';
        record->last_messages[0] = '\0';
        const int status = run_stretch(init_file);
        max_turn = std::max<long>(max_turn, record->turns);

        if (WIFSIGNALED(status))
        {
            const int sig = WTERMSIG(status);
            report_failure(sig == SIGALRM ? "hang: no key asked for in "
                                                + std::to_string(settings.hang_seconds) + " s"
                                          : std::string("killed by signal ") + strsignal(sig));
            result = 1;
            break;
        }
        const int code = WEXITSTATUS(status);
        if (code == 3 && record->failure[0])
        {
            report_failure(record->failure);
            result = 1;
            break;
        }
        if (code != 0)
        {
            report_failure("the game ended with exit code " + std::to_string(code));
            result = 1;
            break;
        }
        if (settings.verbose)
            printf("soak: game %d stretch %d: %ld commands, turn %d, at %s, hp %d, %s: %s\n",
                   record->game, record->stretch, record->commands_in_game, record->turns,
                   record->place, record->hp_at_exit,
                   record->game_capped ? "played its share"
                   : fs::exists(dir / "saves" / (character_name(record->game) + ".sav"))
                       ? "saved"
                       : "ended",
                   record->last_messages);
        if (record->finished)
        {
            game_turns_total += record->turns;
            break;
        }

        // A save asked for by a key of the game's own (its questioned save,
        // say) counts as well: the player file tells.
        const bool saved =
            fs::exists(dir / "saves" / (character_name(record->game) + ".sav"));
        ++record->stretch;
        if (saved && !record->game_capped)
        {
            ++saves;
            record->restoring = true;
            record->commands_at_restore = record->commands_in_game;
            continue;
        }
        // Died, quit or played its share: the next game.
        if (!saved)
            ++deaths;
        game_turns_total += record->turns;
        record->game_capped = false;
        record->restoring = false;
        record->commands_in_game = 0;
        record->turns = 0;
        record->stretch = 0;
        ++record->game;
        ++games;
    }

    // Every new game lays a random spellbook; none made means the makers
    // fail in play.
    if (result == 0 && record->random_books_laid == 0)
    {
        report_failure("no random spellbook could be made");
        result = 1;
    }
    printf("soak: seed %u: %d games, %ld commands, %ld game turns, %d stretches, %d restores, "
           "%d games ended by death or quitting, %ld potions drunk, %ld blood stack changes, "
           "%ld blood stack checks%s\n",
           settings.seed, games, record->commands_total, game_turns_total, stretches, saves, deaths,
           record->potions_drunk, record->blood_potion_changes, record->blood_stacks_checked,
           result ? " (stopped at a failure)" : "");
    printf("soak: deepest place reached: %s (depth %d)\n", record->deepest_place,
           record->deepest);
    print_level_kinds(games);
    std::string used, unused;
    // The command names, in the soak's own process: only now, as each game's
    // start-up builds the key maps afresh and refuses a second build.
    set_up_fixed_tables();
    for (int slot = 1; slot < COMMAND_SPAN; ++slot)
    {
        const std::string name = command_to_name(static_cast<command_type>(CMD_NO_CMD + slot));
        if (record->games_with_command[slot] > 0)
            used += " " + name + " " + std::to_string(record->games_with_command[slot]);
        else
            unused += " " + name;
    }
    printf("soak: games that gave each command:%s\n", used.c_str());
    printf("soak: commands never given:%s\n", unused.empty() ? " none" : unused.c_str());
    printf("soak: jewellery put on %d times, taken off %d times\n", record->jewellery_put_on,
           record->jewellery_taken_off);
    printf("soak: %ld lines of monster speech, %ld monster spell messages\n",
           record->monster_speech, record->cast_messages);
    printf("soak: %ld monster missiles seen, %ld monster summons\n", record->missiles_seen,
           record->summons_seen);
    printf("soak: %ld cards drawn from decks\n", record->cards_drawn);
    printf("soak: %ld random spellbooks laid\n", record->random_books_laid);
    printf("soak: %ld delayed teleports set, %ld blinks\n", record->teleports_set,
           record->blinks);
    printf("soak: %ld abilities chosen at the ability prompt\n", record->ability_letters);
    printf("soak: %ld god powers chosen at the ability prompt\n", record->god_powers);
    printf("soak: %ld god gifts, %ld souls taken, %ld orcs converted, %ld holy judgements\n",
           record->god_gifts, record->souls_taken, record->orcs_converted, record->holy_judged);
    printf("soak: %ld shops entered\n", record->shops_entered);
    printf("soak: %ld strikes of wrath, %ld blessings, %ld lines of Xom\n",
           record->wrath_strikes, record->blessings, record->xom_speech);
    if (own_dir && result == 0)
        fs::remove_all(dir);
    else if (result != 0)
        fprintf(stderr, "soak: the games' files are in %s\n", dir.c_str());
    return result;
}
