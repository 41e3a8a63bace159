// The tutorial: its hints, its per-event flags and its counters.
#pragma once

#include <cstdint>

#include "foundation/FixVec.h"
#include "foundation/coord.h"

struct item_record;
struct monsters;

// The tutorial's state, kept at the end of the options record; the tutorial
// saves and loads it.
// Events 0 to 79 can be raised; five spare slots follow.
constexpr int TUTORIAL_EVENTS = 80;
constexpr int TUTORIAL_EVENT_SLOTS = 85;

// The tutorial's one-time hints, one per event; the numbers are those of
// the event flags and of the ".tut" file. Slots 80 to 84 are spare and have
// no names.
enum tutorial_event
{
    TEV_ITEM_IN_VIEW = 0,
    TEV_POTION_PICKED = 1,
    TEV_SCROLL_PICKED = 2,
    TEV_WAND_PICKED = 3,
    TEV_BOOK_PICKED = 4,
    TEV_JEWELLERY_PICKED = 5,
    TEV_MISC_PICKED = 6,
    TEV_STAFF_PICKED = 7,
    TEV_WEAPON_PICKED = 8,
    TEV_MISSILE_PICKED = 9,
    TEV_ARMOUR_PICKED = 10,
    TEV_UNUSUAL_ITEM_PICKED = 11,
    TEV_FOOD_PICKED = 12,
    TEV_CORPSE_FOUND = 13,
    TEV_GOLD_PICKED = 14,
    TEV_DOWNSTAIRS_IN_VIEW = 15,
    TEV_HATCH_IN_VIEW = 16,
    TEV_BRANCH_ENTRY_IN_VIEW = 17,
    TEV_PORTAL_IN_VIEW = 18,
    TEV_TRAP_FOUND = 19,
    TEV_ALTAR_IN_VIEW = 20,
    TEV_SHOP_IN_VIEW = 21,
    TEV_DOOR_IN_VIEW = 22,
    TEV_SECRET_DOOR_FOUND = 23,
    TEV_MONSTER_IN_VIEW = 24,
    TEV_BRANDED_MONSTER = 25,
    TEV_FRIENDLY_MONSTER = 26,
    TEV_MONSTER_SHOUTED = 27,
    TEV_MONSTER_OUT_OF_SIGHT = 28,
    TEV_FIRST_KILL = 29,
    TEV_LEVEL_GAINED = 30,
    TEV_SKILL_RAISED = 31,
    TEV_MAGIC_SKILL_GAINED = 32,
    TEV_WEAPON_SKILL_GAINED = 33,
    TEV_RANGED_SKILL_GAINED = 34,
    TEV_STAT_CHOICE = 35,
    TEV_CORPSE_TO_EAT = 36,
    TEV_CORPSE_TO_SACRIFICE = 37,
    TEV_DIVINE_ABILITY = 38,
    TEV_MUTATION_ABILITY = 39,
    TEV_ITEM_ABILITY = 40,
    TEV_MONSTER_FLEES = 41,
    TEV_INVENTORY_ROTS = 42,
    TEV_GOD_JOINED = 43,
    TEV_PIETY_LOW = 44,
    TEV_GOD_LEFT = 45,
    TEV_MISCAST = 46,
    TEV_SPELL_COST_FOOD = 47,
    TEV_CONTAMINATION_GLOW = 48,
    TEV_RESISTED = 49,
    TEV_STATUS_EFFECT = 50,
    TEV_SICK = 51,
    TEV_POISONED = 52,
    TEV_ROTTING = 53,
    TEV_CURSED_ITEM = 54,
    TEV_HUNGRY = 55,
    TEV_STARVING = 56,
    TEV_MUTATED = 57,
    TEV_BERSERK_ADVICE = 58,
    TEV_EXHAUSTED = 59,
    TEV_HELD_BY_NET = 60,
    TEV_LOW_HP = 61,
    TEV_NO_MAGIC = 62,
    TEV_WEAPON_SWITCH_ADVICE = 63,
    TEV_REST_ADVICE = 64,
    TEV_POISON_DANGER = 65,
    TEV_UNSEEN_ATTACKER = 66,
    TEV_UNSAFE_REST = 67,
    TEV_ENTERED_ABYSS = 68,
    TEV_MANY_ITEMS = 69,
    TEV_OVERLOADED = 70,
    TEV_RUN_ADVICE = 71,
    TEV_LEVEL_MAP_ADVICE = 72,
    TEV_AUTOEXPLORE_ADVICE = 73,
    TEV_LEVEL_EXPLORED = 74,
    TEV_EXCLUSION_SET = 75,
    TEV_ITEMS_ON_STAIRS = 76,
    TEV_ITEM_HEAP = 77,
    TEV_ITEMS_ON_TRAP = 78,
    TEV_WELCOME_BACK = 79,
};

// The tutorial runs exactly while events_left is not zero; nothing else
// marks tutorial mode. None of these fields is an option: the init file
// never sets them and resetting the options to their defaults leaves them
// alone. The ".tut" side file keeps only the kind and the flags of events
// 0 to 79; everything else starts at zero in a restored game.
struct tutorial_state
{
    // True while that event's hint is still to be shown; slots 80 to 84 are
    // spare.
    FixedVector<bool, TUTORIAL_EVENT_SLOTS> event_pending{false};
    // The tips on auto-explore, on finding items and on travel between
    // levels are still worth giving; the player's own use of those
    // commands settles them.
    bool autoexplore_tip_pending = false;
    bool find_items_tip_pending = false;
    bool travel_tip_pending = false;
    // What the player did while the tutorial ran: spells cast, missiles
    // thrown or fired, rages and melee hits. Each counts only while
    // events_left is not zero.
    uint32_t spell_count = 0;
    uint32_t throw_count = 0;
    uint32_t berserk_count = 0;
    uint32_t melee_count = 0;
    // Player turn counts: when the rest reminder was last given or
    // considered, and when autopickup last paused for an unseen threat (0:
    // never).
    uint32_t last_rest_reminder_turn = 0;
    uint32_t invisible_noticed_turn = 0;
    // Set when a hint was given in this input cycle; each pass of the main
    // loop clears it.
    bool hint_shown_this_turn = false;
    // The god the player has just left, set by the religion code right
    // before it raises TEV_GOD_LEFT; never saved.
    int god_left = 0;
    // 0 melee (Minotaur Berserker), 1 magic (Deep Elf Conjurer), 2 ranged
    // (Centaur Hunter).
    int tutorial_kind = 0;
    // Hints still to be shown: 80 when a tutorial is chosen, 0 outside it.
    int events_left = 0;
};

// Adds one to a tutorial counter while the tutorial runs.
void count_tutorial_action(uint32_t& counter);

// Sets every event flag, the spare slots included, to the value.
void init_tutorial_event_flags(bool value);

// Shows the one-time hint of a tutorial event, callable from anywhere; it
// does nothing unless the event's flag is set (never outside tutorial mode).
// After a hint in this input cycle only the burst events are still shown;
// the others keep their flags for a later call. A shown hint is printed on
// the tutorial channel and stops running and travel. The cell is the place
// the event points at, (0, 0) for none; the leaving of a god passes the new
// god as x and the piety before the change as y. An event past the flag
// vector is an internal error.
void tutorial_hint(tutorial_event event, const coord_def& cell = coord_def());
// Whether the event may be shown after another hint of the same cycle.
bool is_burst_tutorial_event(int event);
// The one-time hint about a newly seen corpse, told whether it is safe to
// eat.
// Interim: the hint is not written yet; the call is noted as
// "tutorial_corpse_hint(0|1)".
void tutorial_corpse_hint(bool safe_to_eat);
// The one-time hints of a cell the player sees (stairs, altars, items on
// stairs, ...); the view redraw hands it every seen cell while the tutorial
// has events left.
// Interim: the cell hints are still to come; nothing happens.
void tutorial_cell_hints(const coord_def& cell);

struct monsters;
// The monster is drawn with one of the three highlight brands (friendly,
// asleep or paralysed, distracted), as the options ask.
bool monster_brand_highlighted(const monsters& mon);
// In the tutorial, a monster worth a closer look: the look messages offer
// the right-click for more information. Uniques, player ghosts, branded
// monsters and, on an ordinary dungeon level, monsters native at least
// eight levels deeper than the player.
bool tutorial_monster_notable(const monsters& mon);
// An unperceived, walking monster in visible shallow water at the cell.
bool unseen_submerged_monster_at(int x, int y);
// In the tutorial, a cell worth a closer look: a cloud, an unseen monster
// stirring shallow water, or an idol, statue, trap, staircase, hatch,
// branch entrance, portal or altar.
bool tutorial_cell_notable(int x, int y);
// The player wields a cursed weapon that cannot cut meat.
bool cursed_blunt_weapon_wielded();
// The weapons in the pack that can cut meat.
int count_cutting_weapons_in_pack();
// The width to which tutorial texts are wrapped: the message area's, 80
// until the screen layout has set it.
int tutorial_message_width();
// The species and job of a tutorial kind (0 to 2).
int tutorial_species(int kind);
int tutorial_job(int kind);

// The hint for the first item of a class the player picks up.
// Interim: the hints are not written yet; the call is only recorded in
// `last_tutorial_hint`.
void tutorial_first_item_hint(int item_class);
void tutorial_item_first_seen(const item_record& item);

struct monsters;
// The hint for the first monster of its kind the player sees.
// Interim: the hints are not written yet; the call is only recorded in
// `last_tutorial_hint`.
void tutorial_monster_first_seen(const monsters& mon);

// The hint for a skill the player has just gained for the first time.
// Interim: the hints are not written yet; the call is only recorded in
// `last_tutorial_hint`.
void tutorial_first_skill_hint(int skill);
// Ends the tutorial once the character has grown past it.
// Interim: the closing words are not written yet; the call is only recorded
// in `last_tutorial_hint`.
void tutorial_finished();

// The start of play, new or restored: while the tutorial runs, messages
// are not kept for a delayed clear, the item list shows itself and the map
// labels follow the tutorial's choice.
void tutorial_override_options();
// Turns the secret doors within ten cells (square radius) of the player
// into closed doors; the start of a new tutorial game calls it.
void reveal_nearby_secret_doors();
// Interim: the tutorial's texts are still to come; these three do nothing
// yet.
// The introduction pages of a new tutorial game.
void tutorial_welcome();
// The welcome-back hint of a restored tutorial game.
void tutorial_game_restored();
// Reminds the player to rest when hit or magic points run low.
void tutorial_rest_reminder();

// The tutorial character screen of a new game: true when a tutorial
// character was chosen (species and job set, the tutorial's state started
// afresh with every event pending), false when the player went back (the
// species, the job and their preset options are cleared). 'X' ends the
// program.
bool choose_tutorial();

// Interim: the calls of the tutorial's own triggers, kept until their hints
// exist.
struct tutorial_hint_call
{
    // The class of the last first-item hint asked for, and how many were.
    int first_item_hints = 0;
    int first_item_class = -1;
    // The same for the first-skill hints and the end of the tutorial.
    int first_skill_hints = 0;
    int first_skill = -1;
    int finished = 0;
    // The first-monster hints asked for.
    int first_monster_hints = 0;
};
extern tutorial_hint_call last_tutorial_hint;

// The tutorial's advice after the character died.
// Interim: the advice texts are still to come; the call is only noted in
// the interim call log.
void tutorial_death();
class tag_writer;
class tag_reader;
// The ".tut" side file of the save family, written for every character: the
// marker 9 (32 bits), the tutorial kind (16 bits) and one byte per event 0
// to 79, 1 for pending. Reading rebuilds events_left from the flags; a
// short or damaged file is skipped with a start-up warning and leaves the
// game outside tutorial mode, and any flag byte but 1 reads as shown.
void write_tutorial_chunk(tag_writer& th);
void read_tutorial_chunk(tag_reader& th);
