/*
 * Fills, copies, clears and places monster records, and answers a few questions about them. A
 * record lives in a slot of menv, a type of -1 marks the slot free, and the mgrd grid maps a cell
 * back to the slot, so the grid and the record's position have to change together. A new monster
 * gets its type first, then its numbers from its species row or its attached ghost record, and
 * then a cell. Filling wipes flags, god and enchantments, so anything special is added afterwards.
 */
#include "monsters/monster_record.h"

#include "monsters/mon_equip.h"

#include <algorithm>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/spell_table.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_spellbooks.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/actor.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10491 $");

monsters::monsters() = default;

monsters::monsters(const monsters& other) : actor() { monster_assign(*this, other); }

monsters& monsters::operator=(const monsters& other)
{
    monster_assign(*this, other);
    return *this;
}

monsters::~monsters() = default;

// The old spells go first, so a book that is MST_NO_SPELLS or has no row in the table leaves every
// slot empty rather than keeping stale spells.
void monster_load_spells(monsters& mon, int book)
{
    mon.spells.init(SPELL_NO_SPELL);
    if (book == MST_NO_SPELLS)
        return;
    if (book == MST_GHOST)
    {
        // The spells come from the attached ghost record, so it must be in place before this book
        // is loaded; without one the monster ends up with no spells.
        if (mon.ghost)
            mon.spells = mon.ghost->spells;
        return;
    }
    for (const monster_spellbook& row : monster_spellbook_table)
        if (row.book == book)
        {
            for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
                mon.spells[slot] = row.spells[slot];
            return;
        }
}

void monsters::load_spells(int book) { monster_load_spells(*this, book); }

// Copies the position but leaves mgrd alone: the grid still names the source's slot, and a caller
// that moves a monster between slots must update the cell itself.
void monster_assign(monsters& dest, const monsters& src)
{
    if (&dest == &src)
        return;
    dest.given_name = src.given_name;
    dest.type = src.type;
    dest.base_monster = src.base_monster;
    dest.hp = src.hp;
    dest.max_hp = src.max_hp;
    dest.hit_dice = src.hit_dice;
    dest.ac = src.ac;
    dest.ev = src.ev;
    dest.speed = src.speed;
    dest.energy = src.energy;
    dest.position = src.position;
    dest.target = src.target;
    dest.patrol_point = src.patrol_point;
    dest.travel_target = src.travel_target;
    dest.travel_path = src.travel_path;
    dest.inv = src.inv;
    dest.spells = src.spells;
    dest.attitude = src.attitude;
    dest.behaviour = src.behaviour;
    dest.foe = src.foe;
    dest.enchantments = src.enchantments;
    dest.flags = src.flags;
    dest.experience = src.experience;
    dest.number = src.number;
    dest.colour = src.colour;
    dest.foe_memory = src.foe_memory;
    dest.god = src.god;
    // Each record owns its ghost, so the copy gets a duplicate of its own. A source without one
    // must also drop the destination's, or the old ghost would stay with the new monster.
    if (src.ghost)
        dest.ghost = std::make_unique<ghost_record>(*src.ghost);
    else
        dest.ghost.reset();
}

// The grid is indexed without a bounds check here, so the caller must pass a cell of the map. An
// empty cell gives null.
monsters* monster_at(const coord_def& pos)
{
    const int index = mgrd(pos);
    return index == NON_MONSTER ? nullptr : &menv[index];
}

// Turns the record into a free slot. The type of -1 is what free_monster_slot looks for, and the
// unset base type and zero number let the next fill choose its own.
void reset_monster(monsters& mon)
{
    mon.given_name.clear();
    if (!mon.enchantments.empty())
        mon.enchantments.clear();
    mon.ench_countdown = 0;
    // This just forgets the item indices; the items themselves are not touched, so whatever should
    // drop or be destroyed must be handled before the reset.
    mon.inv.init(NON_ITEM);
    mon.behaviour = BEH_SLEEP;
    mon.foe = MHITNOT;
    mon.number = 0;
    mon.base_monster = MONS_PROGRAM_BUG;
    mon.flags = 0;
    mon.experience = 0;
    mon.type = -1;
    mon.hp = 0;
    mon.max_hp = 0;
    mon.hit_dice = 0;
    mon.ac = 0;
    mon.ev = 0;
    mon.energy = 0;
    mon.attitude = ATT_HOSTILE;
    // Only a slot of menv is entered in the grid, and only its own entry may
    // be cleared: another monster may have taken the cell since. The place
    // is looked at first: a free slot's lies off the map, and resetting every
    // slot, as reading a level does, then asks nothing more.
    const coord_def where = mon.position;
    if (in_bounds(where))
    {
        const int index = mon.monster_index();
        if (index != NON_MONSTER && mgrd(where) == index)
            mgrd(where) = NON_MONSTER;
    }
    // With the position off the map, a second reset of the same record skips the grid and cannot
    // disturb a monster that has since taken the old cell.
    mon.position = coord_def(0, 0);
    mon.patrol_point = coord_def(0, 0);
    mon.travel_target = 0;
    mon.travel_path.clear();
    mon.ghost.reset();
}

// The base type of a draconian of a class: a random colour that the class
// can come in. The redraws are bounded; black is always allowed.
static int draconian_base_colour(int type)
{
    int colour = random_draconian_colour();
    // One draw plus at most 100 redraws; if the last colour still clashes with the class, black is
    // used.
    for (int tries = 0; tries < 100 && draconian_colour_incompatible(type, colour); ++tries)
        colour = random_draconian_colour();
    return draconian_colour_incompatible(type, colour) ? MONS_BLACK_DRACONIAN : colour;
}

// Needs mon.type set to a type with a species row. The switch may override the row's numbers or
// roll a spellbook, base type or head count; the shared code after it then applies the results.
// Flags, god, name and enchantments set before the call are lost, while a base type or number
// already chosen is kept.
void fill_monster_from_species(monsters& mon)
{
    const monster_species_def* smc = species_row(mon.type);
    ASSERT(smc);
    const monster_species_def& row = *smc;

    // The random draws below come in a fixed order: speed, the type's own
    // case, the colour, then the hit points.
    int hit_dice = row.hit_dice;
    int ac = row.armour_class;
    int ev = row.evasion;
    int colour = monster_colour(mon.type);
    const int speed = mons_type_random_speed(mon.type);
    mon.given_name.clear();
    mon.god = GOD_NO_GOD;

    // These three values mean "nothing chosen yet", and the code after the switch tests for them
    // or stores them as they are.
    int book = MST_NO_SPELLS;
    int base = MONS_PROGRAM_BUG;
    int number = 0;
    switch (mon.type)
    {
    case MONS_SMALL_ABOMINATION:
        hit_dice = 4 + random2(4);
        ac = 3 + random2(7);
        ev = 7 + random2(6);
        colour = random_plain_colour();
        break;
    case MONS_LARGE_ABOMINATION:
        hit_dice = 8 + random2(4);
        ac = 5 + random2avg(9, 2);
        ev = 3 + random2(5);
        colour = random_plain_colour();
        break;
    case MONS_BEAST:
        hit_dice = 4 + random2(4);
        ac = 2 + random2(5);
        ev = 7 + random2(5);
        break;
    case MONS_SMALL_ZOMBIE:
        hit_dice = coinflip() ? 1 : 2;
        break;
    case MONS_LARGE_ZOMBIE:
        hit_dice = 3 + random2(5);
        break;
    case MONS_HUMAN:
    case MONS_ELF:
    case MONS_DRACONIAN:
        // A weak roll never leaves the monster without a hit die.
        hit_dice = std::max(1, hit_dice + random2(10) - 4);
        // Shifts the armour class by -2 to +2; the evasion below moves the same way with its own
        // roll.
        ac += random2(5) - 2;
        ev += random2(5) - 2;
        break;
    case MONS_LICH:
    case MONS_ANCIENT_LICH:
        book = 20 + random2(4);
        break;
    case MONS_ORC_WIZARD:
    case MONS_DEEP_ELF_SOLDIER:
    case MONS_DEEP_ELF_FIGHTER:
    case MONS_DEEP_ELF_KNIGHT:
        book = random2(3);
        break;
    case MONS_WIZARD:
    case MONS_OGRE_MAGE:
    case MONS_DEEP_ELF_MAGE:
    case MONS_EROLCHA:
        book = 70 + random2(5);
        break;
    case MONS_HELL_KNIGHT:
        book = coinflip() ? 60 : 61;
        break;
    case MONS_NECROMANCER:
        book = coinflip() ? 65 : 66;
        break;
    case MONS_DEEP_ELF_CONJURER:
        book = coinflip() ? 99 : 100;
        break;
    case MONS_DRACONIAN_KNIGHT:
    {
        // Of the ten equally likely rolls, 0 to 5 give book 60 or 61, 6 to 8 give 65 or 66, and 9
        // gives 99 or 100.
        const int r = random2(10);
        if (r <= 5)
            book = coinflip() ? 60 : 61;
        else if (r >= 9)
            book = coinflip() ? 99 : 100;
        else
            book = coinflip() ? 65 : 66;
        base = draconian_base_colour(mon.type);
        break;
    }
    case MONS_DRACONIAN_CALLER:
    case MONS_DRACONIAN_MONK:
    case MONS_DRACONIAN_ZEALOT:
    case MONS_DRACONIAN_SHIFTER:
    case MONS_DRACONIAN_ANNIHILATOR:
    case MONS_DRACONIAN_SCORCHER:
        base = draconian_base_colour(mon.type);
        break;
    case MONS_HYDRA:
        number = random_range(4, 8);
        break;
    case MONS_LERNAEAN_HYDRA:
        number = 27;
        break;
    case MONS_BUTTERFLY:
    case MONS_SPATIAL_VORTEX:
    case MONS_KILLER_KLOWN:
        if (colour == BLACK)
            colour = random_plain_colour();
        break;
    case MONS_GILA_MONSTER:
        if (colour == BLACK)
        {
            const int r = random2(7);
            // Two rolls in seven each for light red (5, 6), light magenta (3, 4) and magenta (1,
            // 2), and one in seven for yellow (0).
            colour = r >= 5 ? LIGHTRED : r >= 3 ? LIGHTMAGENTA : r >= 1 ? MAGENTA : YELLOW;
        }
        break;
    default:
        // The colour follows the item shown, which depends on the mimic's cell, so the position
        // must be set before the fill for the two to agree.
        if (mons_is_mimic(mon.type))
            colour = mimic_display_colour(mon);
        break;
    }

    // BLACK stands for "no fixed colour", so no monster leaves this function black unless the
    // random colour itself is.
    if (colour == BLACK)
        colour = random_plain_colour();
    // A book rolled in the switch wins over the row's, and it is loaded whether or not the row has
    // the spell flag.
    if (book == MST_NO_SPELLS && (row.flags & MSF_HAS_SPELLS))
        book = row.spellbook;

    // Uses the local hit_dice, which the switch may have rolled, so the hit points match the dice
    // stored below rather than the row's.
    mon.hp = mon.max_hp =
        hit_points_roll(hit_dice, row.hp_per_die, row.hp_random_per_die) + row.hp_fixed;
    mon.energy = 70;
    mon.hit_dice = hit_dice;
    mon.ac = ac;
    mon.ev = ev;
    mon.speed = speed;
    // Lets a caller pick the base type or number beforehand: a hydra given number 5 keeps it,
    // although a number was still drawn. A reused record must be reset first, or it inherits the
    // old monster's values.
    if (mon.base_monster == MONS_PROGRAM_BUG)
        mon.base_monster = base;
    if (mon.number == 0)
        mon.number = number;
    mon.flags = 0;
    mon.experience = 0;
    mon.colour = colour;

    mon.load_spells(book);
    if (!mon.enchantments.empty())
        mon.enchantments.clear();
    mon.ench_countdown = 0;
}

// The type must already be stored in the slot, since the fill looks up the species row by it.
void define_monster_at(int index) { fill_monster_from_species(menv[index]); }

// Attaches a private copy, replacing any earlier ghost. Call this before either setup function
// below, as both assert that a ghost is present.
void monster_set_ghost(monsters& mon, const ghost_record& ghost)
{
    mon.ghost = std::make_unique<ghost_record>(ghost);
    mon.given_name = ghost.name;
}

// Ghosts and lords take their numbers from the ghost record instead of a
// species row.
static void take_ghost_numbers(monsters& mon, const ghost_record& ghost)
{
    mon.hit_dice = ghost.experience_level;
    mon.hp = mon.max_hp = ghost.max_hit_points;
    mon.ac = ghost.armour_class;
    mon.ev = ghost.evasion;
    // Replaces the whole flag word, so flags set earlier are lost and extra ones must be added
    // after the setup.
    mon.flags = MF_INTERESTING;
    mon.energy = 70;
}

// Makes the record a hostile, wandering player ghost with an empty inventory. Finding a cell is
// the last step and its result is returned, so the record is already filled in whatever the
// answer.
bool monster_ghost_setup(monsters& mon)
{
    ASSERT(mon.ghost.get());
    const ghost_record& ghost = *mon.ghost;
    mon.type = MONS_PLAYER_GHOST;
    take_ghost_numbers(mon, ghost);
    mon.attitude = ATT_HOSTILE;
    mon.god = ghost.religion;
    mon.speed = ghost.speed;
    mon.behaviour = BEH_WANDER;
    mon.foe = MHITNOT;
    mon.foe_memory = 0;
    mon.colour = monster_colour(MONS_PLAYER_GHOST);
    mon.number = MONS_PROGRAM_BUG;
    mon.load_spells(MST_GHOST);
    mon.inv.init(NON_ITEM);
    if (!mon.enchantments.empty())
        mon.enchantments.clear();
    mon.ench_countdown = 0;
    return monster_find_home(mon);
}

// The direction state of a player who carries the Orb.
static constexpr int DIRECTION_WITH_ORB = 2;

// Sets the numbers, speed, colour and spells, but unlike the ghost setup leaves type, attitude,
// behaviour, inventory and place to the caller.
void monster_pandemonium_lord_setup(monsters& mon)
{
    ASSERT(mon.ghost.get());
    take_ghost_numbers(mon, *mon.ghost);
    const bool dungeon = you.level_type == LEVEL_DUNGEON;
    if (one_chance_in(3))
        mon.speed = 10;
    else
        mon.speed = dungeon ? 7 + roll_dice(2, 5) : 10 + roll_dice(2, 7);
    mon.colour =
        you.game_direction == DIRECTION_WITH_ORB && dungeon ? LIGHTRED : random_plain_colour();
    mon.load_spells(MST_GHOST);
}

mon_inv_type monster_slot_for_item(const item_record& item) { return item_monster_slot(item); }

// A zombie, skeleton, simulacrum or unbound spectral thing has no mind of
// its own; every other monster has one, even the plants and vortices whose
// intelligence is none.
bool monster_must_persist(const monsters& mon)
{
    // Being summoned overrides both reasons: a summoned unique or a summoned banished monster need
    // not persist.
    return (mons_type_unique(mon.type) || (mon.flags & MF_BANISHED))
           && !monster_is_summoned(mon);
}

bool monster_is_not_mindless(const monsters& mon)
{
    return !monster_is_zombified(mon) || monster_is_bound_spectre(mon);
}

bool monster_is_stationary(const monsters& mon) { return mons_type_is_stationary(mon.type); }

bool monster_habitable_grid(const monsters& mon, int feature)
{
    // A zombified monster lives where its base type could, so base_monster must be set before a
    // cell is tested for it.
    const int type = monster_is_zombified(mon) ? mon.base_monster : mon.type;
    if (!species_row(type) || invalid_monster_class(type))
        return false;
    // Flight and paralysis (which weigh the monster's items and
    // enchantments) matter only over deep liquid that the habitat does not
    // fit; a cell the habitat fits is habitable whatever they are.
    if (class_habitable_grid(type, feature, 0, false))
        return true;
    // Past this point only deep liquid is left to decide; any other unsuitable feature is refused,
    // even to a flier.
    if (!is_deep_liquid_feature(feature))
        return false;
    return class_habitable_grid(type, feature, monster_flight_kind(mon, true),
                                monster_cannot_move(mon));
}

bool is_undead_follower(const monsters& mon)
{
    // Compares the attitude field itself, as the orc test below does, while the Zin and good god
    // tests ask monster_is_friendly.
    return mon.alive() && monster_holiness(mon) == HOLINESS_UNDEAD && mon.attitude == ATT_FRIENDLY;
}

bool is_orcish_follower(const monsters& mon)
{
    return mon.alive() && mons_type_is_orc(mon.type) && mon.attitude == ATT_FRIENDLY
           && is_gift_of_god(mon, GOD_BEOGH);
}

bool is_zin_follower(const monsters& mon)
{
    return mon.alive() && !monster_is_evil(mon) && !monster_is_chaotic(mon)
           && monster_is_friendly(mon);
}

bool is_good_god_follower(const monsters& mon)
{
    return mon.alive() && !monster_is_evil(mon) && monster_is_friendly(mon);
}

bool is_gift_of_god(const monsters& mon, int god)
{
    // Both the gift flag and the matching god are needed. GOD_NO_GOD is ruled out first, so a
    // flagged monster without a god is nobody's gift.
    return god != GOD_NO_GOD && (mon.flags & MF_GOD_GIFT) && mon.god == god;
}

// What counts as a follower depends on the player's current god, so the same monster may stop or
// start counting when the religion changes.
bool is_god_follower(const monsters& mon)
{
    switch (you.religion)
    {
    case GOD_DEROVERIDED:
        return is_undead_follower(mon);
    case GOD_BEOGH:
        return is_orcish_follower(mon);
    case GOD_ZIN:
        return is_zin_follower(mon);
    case GOD_SHINING_ONE:
    case GOD_VEDIREDI:
        return is_good_god_follower(mon);
    default:
        return mon.alive() && monster_is_friendly(mon);
    }
}

bool monster_type_insubstantial(int type)
{
    const monster_species_def* row = species_row(type);
    return row && (row->flags & MSF_INCORPOREAL);
}

// Returns the lowest free index below both limits, or -1 when all are taken. Nothing is reserved:
// until the caller sets the slot's type, another call returns the same index.
int free_monster_slot(int limit)
{
    for (int i = 0; i < limit && i < MAX_MONSTERS; ++i)
        if (menv[i].type == -1)
            return i;
    return -1;
}

static bool monster_fits_at(const monsters& mon, const coord_def& c)
{
    // The bounds test must come first, because the lookups after it index the map by this cell.
    // The player is not in mgrd, hence the separate test.
    return in_bounds(c) && mgrd(c) == NON_MONSTER && c != you.pos()
           && monster_habitable_grid(mon, grd(c));
}

// Writes both halves of the link. The index must be the monster's own slot in menv, and a cell it
// held before is not cleared here.
static void enter_monster(monsters& mon, int index, const coord_def& c)
{
    mon.position = c;
    mgrd(c) = index;
}

bool place_monster_near(monsters& mon, int index, const coord_def& centre, int max_ring)
{
    // Rings grow outwards from 1, so the centre is never used and a nearer fit beats a farther
    // one. Within a ring the lowest x, then the lowest y, wins; nothing is random.
    for (int ring = 1; ring <= max_ring; ++ring)
        for (int x = centre.x - ring; x <= centre.x + ring; ++x)
            for (int y = centre.y - ring; y <= centre.y + ring; ++y)
            {
                const coord_def c(x, y);
                // The loops cover the full square each time, so cells of inner rings, already
                // refused, are skipped by their distance.
                if (grid_distance(c, centre) != ring || !monster_fits_at(mon, c))
                    continue;
                enter_monster(mon, index, c);
                return true;
            }
    return false;
}

// False means that no try hit a fitting cell, not that the level has none; the monster and grid
// are then unchanged.
bool place_monster_at_random(monsters& mon, int index, int tries)
{
    for (int i = 0; i < tries; ++i)
    {
        const coord_def c = random_inner_square();
        if (monster_fits_at(mon, c))
        {
            enter_monster(mon, index, c);
            return true;
        }
    }
    return false;
}

void monster_poison(monsters& mon, int amount) { mon.poison(nullptr, amount); }

bool monster_perishes_in_liquid(const monsters& mon) { return monster_can_drown(mon); }
