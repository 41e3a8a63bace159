// How a monster moves on the grid with the monster grid kept in step, and
// the water, sight and attitude tests that movement asks.
#pragma once

#include <cstdint>

#include "foundation/coord.h"
#include "monsters/monster_record.h"
#include "world/terrain.h"

// False when an actor stands on the cell; otherwise moves the monster there.
// A record of menv takes the monster grid along: its old cell is cleared only
// while it still names this monster, and the new cell gets its index.
bool move_monster_to(monsters& mon, const coord_def& where);

// The looker notices the target: not submerged, and not invisible to a
// looker that cannot see invisible.
bool monster_perceives(const actor& looker, const actor& target);

// Every type passes a feature that is not solid; only a rock dweller passes
// the breakable walls, secret doors, idols and statues, and no one the
// permanent walls.
bool mons_type_can_pass_feat(int type, dungeon_feature_type feat);
// The same for a monster, by its base type when it is zombified.
bool monster_can_pass_feat(const monsters& mon, dungeon_feature_type feat);

// The patrol point is set.
bool monster_is_patrolling(const monsters& mon);

// Friendly while charmed, neutral while made neutral, else its attitude.
monster_attitude monster_effective_attitude(const monsters& mon);

// Gives the monster a new cell: with near_player, the nearest of the square
// rings 1..6 around the player that holds a cell it can live on (one of that
// ring's cells at random); otherwise, or when no ring has one, the first
// such cell of up to 600 random inner cells. A record of menv leaves its old
// cell (only while that cell still names it) and is entered at the new one.
// False, with nothing moved, when no cell was found.
bool monster_find_home(monsters& mon, bool near_player = false);

// A monster that breathes: water and lava dwellers never drown, nor do those
// that resist rot unless they are mummies, ghouls, vampires or demons.
bool monster_can_drown(const monsters& mon);

// Within squared distance 64 and nothing opaque on the ray between the
// viewer and the cell (the end cell aside); with solid_walls_block the clear
// walls block as well.
bool monster_can_see_cell(const actor& viewer, const coord_def& cell, bool solid_walls_block);
// The monster can see the target's cell and perceives the target.
bool monster_sees_actor(const monsters& mon, const actor& target);
// The monster's line of sight reaches the player.
bool monster_sight_reaches_player(const monsters& mon);

// Brings the player's view up to date for the monster's move from its
// position to new_cell (called before the position changes), when the player
// sees either cell: the deferred full redraw when one is pending, else the
// cells the player sees and a screen redraw request.
void view_update_monster_move(const monsters& mon, const coord_def& new_cell);

// Enough energy to act (80).
bool monster_has_action_energy(const monsters& mon);
// Picking something up costs its pickup percentage of the monster's speed,
// paid only below its energy; nothing under 26 energy.
void monster_lose_pickup_energy(monsters& mon);

// A hostile monster keeps out of sanctuaries; the peaceful and the wandering
// plants do not care.
bool monster_respects_sanctuary(const monsters& mon);
// Respects a sanctuary that exists on the level and was told to flee it.
bool monster_fleeing_sanctuary(const monsters& mon);

// May the monster step from its cell by delta? The rules in order: the map
// bounds, sanctuary, a refusal of water one time in five (always for a fire
// elemental), feared clouds, burrowing (straight only), passability and
// habitat (a stranded monster may wander within its feature), the special
// walkers, a hurt water dweller keeping to deep water, occupants, peaceful
// monsters and the player's cell, and traps. With just_check nothing changes
// anywhere and occupied cells and known traps are refused outright.
bool monster_can_move_to(const monsters& mon, const coord_def& delta, bool just_check);

// Whether each neighbouring cell (and the monster's own, at [1][1]) is one
// the monster may step into (monster_can_move_to, not only checking); cells
// outside the map are not. Building the table makes the draws of all nine
// checks at once, in their order; a cell whose remaining questions draw
// nothing (no cloud, no trap) is judged only when it is first read, so a
// table read at one or two cells costs little more than its draws. Until
// then the answer rests on the level and the monster as they are: call
// settle_all() before either changes while the table is still to be read.
class good_move_table
{
public:
    explicit good_move_table(const monsters& mon);
    bool at(int dx, int dy) const
    {
        const cell entry = cells[dx + 1][dy + 1];
        if (entry == cell::allowed)
            return true;
        if (entry == cell::refused)
            return false;
        return settle(dx, dy);
    }
    bool at(const coord_def& d) const { return at(d.x, d.y); }
    // Judges the cell anew, with a draw of its own, after it changed.
    void rejudge(const coord_def& delta) { judge(delta); }
    // Judges every cell still waiting.
    void settle_all() const;

private:
    enum class cell : uint8_t
    {
        refused,
        allowed,
        waiting,               // drawn; water allowed
        waiting_without_water, // drawn; water refused
    };
    void judge(const coord_def& delta);
    bool settle(int dx, int dy) const;

    const monsters* mon_;
    bool in_sanctuary; // the monster's own cell
    mutable cell cells[3][3] = {};
};

// The monster may push past the other, trading places.
bool monster_can_swap(const monsters& mon, const monsters& other);
// Walking up to 8 cells from the monster by (dx, dy), the first monster met
// is an ally (of its genus, for a hostile monster of intelligence 3 or less)
// with a ranged attack or spell.
bool ranged_ally_in_direction(const monsters& mon, int dx, int dy);
// The player is out of the monster's reach (TRAVEL_UNREACHABLE); unless it
// is clever, like-minded monsters within 2 cells that it sees learn it too.
void mark_player_unreachable(monsters& mon);

// One step by delta: the player's cell is attacked, a monster's fought;
// otherwise the monster moves with its messages, energy and the new cell's
// effects. False outside the map.
bool monster_step(monsters& mon, const coord_def& delta);

// Where the monster goes when the player trades places with it: `cell`
// starts as the player's square (pass a variable of your own, never the
// player's position). False, with the reason unless quiet, when the monster
// stands on a square dangerous to the player, is held in a net, or finds no
// square around the player it can live on (then it resists and the queued
// actions are interrupted).
bool find_swap_cell_for_monster(const monsters& mon, coord_def& cell, bool quiet);
// The player trades places with the monster when a cell is found.
bool try_swap_with_monster(monsters& mon);

// Charges one step: the swim cost on lava and water (61..65) unless the
// monster is airborne, else the move cost.
void lose_move_or_swim_energy(monsters& mon);
// Speech, submerging, gazes and colour cycling of a monster that sees its
// foe.
void monster_nearby_ability(monsters& mon);
// Stairs or a gate, or a teleport trap or shaft, on the cell.
bool is_level_exit_cell(const coord_def& cell);
// How watery the cell's surroundings are: 2 for each deep-water neighbour,
// 1 for each shallow one (16: all eight deep).
int water_score(const coord_def& cell);
