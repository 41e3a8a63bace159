/*
 * Fills beams for monster spells and missiles and makes copies of monsters, while casting, firing
 * and the four abilities mostly just log that they were called. The setup functions write into a
 * beam the caller owns, so a caller prepares the beam first and hands it to the cast or throw
 * afterwards. Cloning works on the shared monster array and monster grid, and both the permission
 * test and the copy find room through the same neighbour search.
 */
#include "monsters/mon_cast.h"

#include "combat/beam.h"
#include "foundation/interim_log.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/randart.h"
#include "items/items.h"
#include "magic/spl-util.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_messages.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10560 $");

void setup_monster_cast(monsters& mon, beam& pbolt, int spell)
{
    // Interim: see the header.
    note_interim_call("setup_monster_cast(" + std::to_string(spell) + ")");
    pbolt.name = spell_name_of(spell);
    pbolt.flavour = BEAM_MAGIC;
    pbolt.range = 8;
    pbolt.firer_index = mon.monster_index();
    pbolt.source = mon.pos();
    pbolt.killer = KILL_MONSTER;
    // A target the caller has already set is kept. Otherwise the monster's own target comes first,
    // then the player as foe, then a living monster foe. MHITYOU is tested before the foe is used
    // as an index into menv. If none applies, the target stays at the origin.
    if (pbolt.target.origin())
    {
        if (!mon.target.origin())
            pbolt.target = mon.target;
        else if (mon.foe == MHITYOU)
            pbolt.target = you.pos();
        else if (mon.foe < MAX_MONSTERS && menv[mon.foe].alive())
            pbolt.target = menv[mon.foe].pos();
    }
}

beam monster_spell_bolt(const monsters&, int spell, int power)
{
    // Interim: see the header.
    beam bolt;
    // Firer, source and target are not set here, so a caller that wants to fire this beam has to
    // supply them.
    bolt.name = spell_name_of(spell);
    bolt.flavour = BEAM_MAGIC;
    bolt.range = 8;
    bolt.effect_power = power;
    bolt.killer = KILL_MONSTER;
    return bolt;
}

void monster_cast_spell(monsters&, beam&, int spell, bool)
{
    // Interim: see the header.
    note_interim_call("monster_cast_spell(" + std::to_string(spell) + ")");
}

void monster_cast_message(monsters&, const beam&, int spell)
{
    // Interim: see the header.
    note_interim_call("monster_cast_message(" + std::to_string(spell) + ")");
}

void setup_generic_throw(monsters& mon, beam& pbolt)
{
    // Interim: see the header.
    pbolt.range = 8;
    pbolt.firer_index = mon.monster_index();
    pbolt.source = mon.pos();
    pbolt.glyph = ')';
    pbolt.flavour = BEAM_MISSILE;
    pbolt.killer = KILL_MONSTER_MISSILE;
    // The beam belongs to the caller and may have been used before, so old cause text and piercing
    // are reset explicitly.
    pbolt.cause_text.clear();
    pbolt.passes_through = false;
}

bool monster_fire_missile(monsters& mon, beam&, int missile_index)
{
    // Interim: see the header.
    note_interim_call("monster_fire_missile(" + std::to_string(missile_index) + ")");
    mon.lose_energy(3, 1, 1);
    return true;
}

static bool free_neighbour(const monsters& mon, coord_def& out)
{
    // The scan order is fixed, (-1,-1), (-1,0), (-1,1), (0,-1) and so on, and the first fit wins.
    // The player's cell needs its own test because the monster grid does not show the player. On
    // failure `out` is left untouched.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = mon.pos() + coord_def(dx, dy);
            if ((dx == 0 && dy == 0) || !in_bounds(c) || mgrd(c) != NON_MONSTER || c == you.pos())
                continue;
            if (!monster_habitable_grid(mon, grd(c)))
                continue;
            out = c;
            return true;
        }
    return false;
}

bool monster_can_clone(const monsters& mon, bool need_room)
{
    // Interim: see the header.
    if (mons_type_unique(mon.type) || mon.ghost)
        return false;
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        if (mon.inv[slot] != NON_ITEM && is_artefact(mitm[mon.inv[slot]]))
            return false;
    // The cell found is thrown away; clone_monster searches again for itself.
    coord_def cell;
    return !need_room || free_neighbour(mon, cell);
}

int clone_monster(monsters& mon, bool quiet, bool* noticed, const coord_def& cell)
{
    // Interim: see the header.
    if (noticed)
        *noticed = false;
    coord_def where = cell;
    // The origin means "choose a cell", and the search then overwrites `where`. All cell tests
    // come before a slot is requested, so a refusal changes neither the array nor the grid.
    if (where.origin() && !free_neighbour(mon, where))
        return NON_MONSTER;
    if (!in_bounds(where) || mgrd(where) != NON_MONSTER)
        return NON_MONSTER;
    const int slot = free_monster_slot(MAX_MONSTERS);
    if (slot < 0)
        return NON_MONSTER;
    monsters& copy = menv[slot];
    monster_assign(copy, mon);
    // The copied record still holds the original's item indices. They are cleared so that two
    // monsters never claim the same entry of mitm.
    for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
        copy.inv[s] = NON_ITEM;
    copy.flags &= ~(MF_TAKING_STAIRS | MF_INTERESTING);
    copy.enchantments.erase(ENCH_HELD); // the net holds the original only
    copy.position = where;              // placed directly: moving would free the net
    // Position and grid entry must agree, and since the move code is bypassed, the grid is written
    // by hand.
    mgrd(where) = slot;
    if (!quiet && monster_message(mon, " is duplicated!") && noticed)
        *noticed = true;
    else if (noticed)
        *noticed = copy.visible_to_you();
    return slot;
}

bool monster_goads_allies(monsters&)
{
    note_interim_call("monster_goads_allies()"); // Interim: see the header.
    return false;
}

bool monster_gaze_attack(monsters&)
{
    note_interim_call("monster_gaze_attack()"); // Interim: see the header.
    return false;
}

bool monster_eyes_glow(monsters&)
{
    note_interim_call("monster_eyes_glow()"); // Interim: see the header.
    return false;
}

bool monster_battle_cry(monsters&)
{
    note_interim_call("monster_battle_cry()"); // Interim: see the header.
    return false;
}
