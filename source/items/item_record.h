// The item record: one item of the level, of the pack, of a shop's stock or
// of any keeper that holds a copy (quiver, stash tracker, items in transit).
// Every subsystem reads and changes items through these fields; the save
// files write them byte by byte, so their order and widths are fixed.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/store.h"

struct monsters;

// The classes of item. The numbers are stored in save and level files.
enum item_class_type : int32_t
{
    OBJ_WEAPONS = 0,
    OBJ_MISSILES = 1, // kind 8 is the throwing net
    OBJ_ARMOUR = 2,
    OBJ_WANDS = 3,
    OBJ_FOOD = 4, // kind 21 is a chunk of flesh
    // 5 is not used.
    OBJ_SCROLLS = 6,
    OBJ_JEWELLERY = 7,
    OBJ_POTIONS = 8,
    // 9 is never created; it is headed "Gems" and counts as stackable.
    OBJ_BOOKS = 10,
    OBJ_STAVES = 11, // staves and rods
    OBJ_ORBS = 12,
    OBJ_MISCELLANY = 13, // kind 21 is a rune
    OBJ_CORPSES = 14,
    OBJ_GOLD = 15,
    OBJ_UNASSIGNED = 100, // no item
    OBJ_RANDOM = 255      // any class: only an argument of item creation
};

// Bits of item_record::flags. No other bits are used.
enum item_status_flag_type : uint32_t
{
    ISFLAG_CURSE_KNOWN = 0x00000001,
    ISFLAG_TYPE_KNOWN = 0x00000002, // for an artefact, its name
    ISFLAG_PLUSES_KNOWN = 0x00000004,
    ISFLAG_PROPERTIES_KNOWN = 0x00000008,
    ISFLAG_IDENT_MASK = 0x0000000F, // set as a whole for a fully known copy

    ISFLAG_CURSED = 0x00000100,
    ISFLAG_RANDOM_ARTEFACT = 0x00001000,
    ISFLAG_UNRANDOM_ARTEFACT = 0x00002000,
    ISFLAG_DROPPED = 0x00004000, // dropped by the player (marked drop)
    ISFLAG_THROWN = 0x00008000,  // thrown or fired by the player

    ISFLAG_COSMETIC_MASK = 0x00070000,
    GLOWING_APPEARANCE = 0x00010000,
    RUNED_APPEARANCE = 0x00020000,
    SHINY_APPEARANCE = 0x00040000,

    ISFLAG_RACIAL_MASK = 0x07000000, // at most one of the three
    ISFLAG_ORCISH = 0x01000000,
    ISFLAG_DWARVEN = 0x02000000,
    ISFLAG_ELVEN = 0x04000000,

    ISFLAG_NOTED_ID = 0x08000000,
    ISFLAG_NOTED_GET = 0x10000000,
    // On the starting pack, and on a rune once the runes-held attributes
    // of the player have counted it.
    ISFLAG_COUNTED = 0x20000000,
    // Belongs to a summoned monster: vanishes when that monster drops it.
    ISFLAG_SUMMONED = 0x40000000,
    // Dropped by a friendly monster; monsters leave such items alone.
    ISFLAG_DROPPED_BY_ALLY = 0x80000000
};

// Where an item is, by its pos:
//   a map cell (x 1..78, y 1..68)   on the floor, in that cell's stack;
//   ITEM_IN_INVENTORY (-1, -1)      in the player's pack, link = pack index;
//   ITEM_IN_MONSTER (-2, -2)        carried, link = NON_ITEM + 1 + monster;
//   (0, 5 + shop)                   in the stock of shop 0..14;
//   (0, 0)                          nowhere (fresh or detached).
constexpr coord_def ITEM_IN_INVENTORY(-1, -1);
constexpr coord_def ITEM_IN_MONSTER(-2, -2);
constexpr coord_def ITEM_IN_SHOP(0, 5);

// orig_place when the origin can no longer be known (dropped before one was
// recorded).
constexpr uint16_t ORIGIN_LOST = 0xFFFF;

// A plain value: default-constructed empty, copied field by field with an
// independent copy of the property table.
struct item_record
{
    item_class_type base_type = OBJ_UNASSIGNED;
    uint8_t sub_type = 0; // for miscellany, 21 is a rune
    // Weapon and missile to-hit, armour and jewellery enchantment, wand
    // charges, deck cards (1..127), rune kind, or the monster type of a
    // corpse or chunk.
    int16_t plus = 0;
    // Weapon damage enchantment; non-zero on a throwing net that holds
    // someone; butchering turns already done on a corpse.
    int16_t plus2 = 0;
    // Ego (brand), fixed artefact number 181..194, random artefact seed (low
    // 24 bits), corpse freshness (at most 210, rotten below 100), or deck
    // rarity.
    int32_t special = 0;
    uint8_t colour = 0;
    uint32_t flags = 0;   // item_status_flag_type bits
    int16_t quantity = 0; // the item exists only while this is above 0
    coord_def pos;
    int16_t link = NON_ITEM; // next in the floor stack, holder, or pack index
    // The inventory letter the item last had ('a'..'z', 'A'..'Z'); kept
    // through every move so that a picked-up item gets its letter back.
    int16_t slot = 0;
    uint16_t orig_place = 0; // packed place first met; 0 none, ORIGIN_LOST
    int16_t orig_monnum = 0; // v > 0: carried by species v - 1; -g: gift of god g
    std::string inscription;
    StoreHashTable props;

    // The empty record: what a freed slot of the level item array holds.
    void clear();

    // Carried by a monster: pos ITEM_IN_MONSTER and link naming a monster
    // slot (0..349).
    bool held_by_monster() const;
    // The carrier in `menv`, or null when no monster holds the item.
    monsters* holding_monster() const;
    void set_holding_monster(int midx);

    // The item is cursed (item_cursed), as the monster code asks it.
    bool cursed() const;
};

// An existing item: a class is assigned and at least one is in the stack.
bool is_valid_item(const item_record& item);

// The items of one stack. The next link is read before the caller works on
// the current item, so the caller may unlink or destroy it.
class item_stack_iter
{
public:
    explicit item_stack_iter(int start_link);
    explicit item_stack_iter(const coord_def& square);

    explicit operator bool() const;
    item_record& operator*() const;
    item_record* operator->() const;
    int link() const;

    item_stack_iter& operator++();
    item_stack_iter operator++(int);

private:
    int cur_link;
    int next_link;
};
