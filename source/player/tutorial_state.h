// The tutorial's record: its events, its per-event flags and its counters,
// kept in the options record. Play reads and counts in it; the tutorial's
// texts and screens (help/) write the hints it asks for.
#pragma once

#include <cstdint>

#include "foundation/FixVec.h"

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

// The tutorial characters: 0 melee, 1 magic, 2 ranged.
constexpr int NUM_TUTORIAL_KINDS = 3;

// Adds one to a tutorial counter while the tutorial runs.
void count_tutorial_action(uint32_t& counter);

// Sets every event flag, the spare slots included, to the value.
void init_tutorial_event_flags(bool value);
