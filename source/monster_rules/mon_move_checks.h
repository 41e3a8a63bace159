// Whether a monster may enter a neighbouring cell (terrain, habitat, clouds,
// sanctuary, occupants and traps), which clouds it fears, when it may push
// past an ally, and the things a monster does around its move: a step or
// the attack it turns into, blinking, the player trading places with it, and
// the per-turn abilities of a monster that sees its foe.
// Used by 15 files of actions, combat, levelgen, magic and monster_rules.
#pragma once

#include <cstdint>

#include "foundation/coord.h"

struct monsters;

// The monster fears clouds of that type; a careful monster fears more
// (placement asks carefully).
bool monster_fears_cloud_type(const monsters& mon, int type, bool careful);
// The monster would not enter the cloud of that slot (NO_CLOUD for none:
// false, with type_out 0); type_out gets the cloud's type. A monster already
// standing in a cloud it fears does not refuse another one.
bool monster_avoids_cloud(const monsters& mon, int cloud_slot, int& type_out, bool careful);

// May the monster step from its cell by delta? The rules in order: the map
// bounds, sanctuary, a refusal of water one time in five (always for a fire
// elemental), feared clouds, burrowing (straight only), passability and
// habitat (a stranded monster may wander within its feature), the special
// walkers, a hurt water dweller keeping to deep water, occupants, peaceful
// monsters and the player's cell, and traps. With just_check nothing changes
// anywhere and occupied cells and known traps are refused outright.
bool monster_can_move_to(const monsters& mon, const coord_def& delta, bool just_check);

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

// The monster blinks to a cell 2 to 6 away that it can see and live on
// (never the player's, nor through a clear wall, nor into a sanctuary while
// peaceful); false when none was found in 150 tries.
bool monster_blink(monsters& mon, bool quiet);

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
