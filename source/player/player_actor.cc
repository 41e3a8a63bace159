// The player's side of the actor operations.
#include "player/player.h"

#include <algorithm>

#include "combat/ouch.h"
#include "foundation/version.h"
#include "player/transform.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// These answer from the record's own fields alone, so that the player can be
// handed to code that takes an actor.
int player::monster_type() const { return -1; }

int player::monster_index() const { return MHITYOU; }

actor_kind player::atype() const { return ACT_PLAYER; }

enum kill_category player::kill_category() const { return KC_YOU; }

god_type player::worshipped_god() const { return religion; }

int player::get_experience_level() const { return experience_level; }

int player::hit_points() const { return hp; }

int player::max_hit_points() const { return hp_max; }

item_record* player::slot_item(equipment_type eq)
{
    const int slot = equip[eq];
    return slot == -1 ? nullptr : &inv[slot];
}

int player::hunger_level() const { return hunger_state; }

int player::skill(skill_type sk, bool) const
{
    // Interim: the boost of low levels is still to come.
    return skills[sk];
}

bool player::has_spell(spell_type spell) const
{
    return std::find(spells.begin(), spells.end(), spell) != spells.end();
}

// The body's size: the form's when it imposes one, else the species'.
size_type player::body_size(size_part_type psize, bool ignore_transformation) const
{
    if (!ignore_transformation)
    {
        const int form_size = transform_size();
        if (form_size != TRANSFORM_NO_SIZE)
            return static_cast<size_type>(form_size);
    }
    switch (species)
    {
    case SP_HALFLING:
    case SP_KOBOLD:
        return SIZE_SMALL;
    case SP_NAGA:
        return psize == PSIZE_TORSO || psize == PSIZE_PROFILE ? SIZE_MEDIUM : SIZE_LARGE;
    case SP_CENTAUR:
        return psize == PSIZE_TORSO ? SIZE_MEDIUM : SIZE_LARGE;
    case SP_OGRE:
    case SP_TROLL:
        return SIZE_LARGE;
    case SP_SPRIGGAN:
        return SIZE_LITTLE;
    default:
        return SIZE_MEDIUM;
    }
}

holiness_kind player::holiness() const
{
    if (is_undead != US_LIVING)
        return MH_UNDEAD;
    return species == SP_DEMONSPAWN ? MH_DEMONIC : MH_NATURAL;
}

bool player::swimming() const { return player_standing_in_water(*this) && player_can_swim(*this); }

bool player::is_levitating() const { return duration[DUR_LEVITATION] != 0; }

bool player::paralysed() const { return duration[DUR_PARALYSIS] != 0; }

bool player::cannot_move() const
{
    return duration[DUR_PARALYSIS] != 0 || duration[DUR_PETRIFIED] != 0;
}

// Hit points and timed conditions, through the player's own operations.
void player::heal(int amount, bool max_too) { player_inc_hp(amount, max_too); }

// The agent is always a monster.
void player::hurt(const actor* agent, int amount, beam_type, bool)
{
    const int index = agent ? agent->monster_index() : MHITNOT;
    const bool seen =
        index >= 0 && index < MAX_MONSTERS && player_can_perceive_monster(menv[index]);
    damage_player(amount, index, KILLED_BY_MONSTER, "", seen);
}

void player::poison(actor*, int amount) { player_poison(amount, false); }

bool player::sicken(int amount) { return player_sicken(amount); }

void player::slow_down(actor*, int strength) { player_slow(strength); }

void player::confuse(actor*, int strength) { player_confuse(strength, true); }

// The resistances, with every source counted.
bool player::can_see_invisible() const { return player_see_invisible(true) > 0; }

int player::res_fire() const { return player_res_fire(true, true, true); }

int player::res_steam() const { return player_res_steam_level(true, true, true); }

int player::res_cold() const { return player_res_cold(true, true, true); }

int player::res_elec() const { return 2 * player_res_electricity(true, true, true); }

int player::res_poison() const { return player_res_poison(true, true, true); }

int player::res_sticky_flame() const { return player_res_sticky_flame_level(true, true, true); }

int player::res_negative_energy() const { return player_res_negative_energy(true, true, true); }

// The undead are not truly alive, except a vampire full of blood.
int player::is_unliving() const
{
    if (is_undead == US_LIVING)
        return 0;
    return is_undead == US_SEMI_UNDEAD && hunger_state > HUNGER_HUNGRY ? 0 : 1;
}

// Interim: the bodies below give neutral answers and change nothing; the
// player as a full actor (species, forms, mutations, equipment, durations,
// messages) is still to come.
bool player::alive() const { return true; }

bool player::is_summoned(int* duration_out, int* summon_kind_out) const
{
    if (duration_out)
        *duration_out = -1;
    if (summon_kind_out)
        *summon_kind_out = 0;
    return false;
}

void player::move_to_pos(const coord_def& c)
{
    // Interim: the monster grid and the view are not kept in step yet.
    position = c;
}

bool player::submerged() const { return false; }

bool player::floundering() const { return false; }

bool player::is_serpentine() const { return false; }

bool player::can_pass_through_feat(dungeon_feature_type) const { return true; }

bool player::can_stand_on_feat(dungeon_feature_type) const { return true; }

int player::body_weight() const { return 0; }

int player::total_weight() const { return body_weight() + burden; }

int player::damage_type(int) { return 0; }

int player::damage_brand(int) { return 0; }

item_record* player::weapon(int) { return slot_item(EQ_WEAPON); }

bool player::can_wield_item(const item_record&, bool, bool, bool, bool) const { return true; }

bool player::item_suits_body(const item_record&, bool) const { return true; }

bool player::fumbles_in_water(bool) { return false; }

bool player::has_top_species_flag() const { return false; }

void player::react_to_attack(const actor*) {}

bool player::can_go_berserk() const { return false; }

bool player::invisible() const
{
    // Being lit up does not show the player yet; see backlit.
    return duration[DUR_INVIS] != 0 && !backlit(true);
}

bool player::visible_to(const actor*) const { return true; }

bool player::can_see(const actor*) const { return true; }

bool player::is_ice_bodied() const { return false; }

bool player::in_special_type_list() const { return false; }

void player::go_berserk(bool) {}

bool player::can_mutate() const { return true; }

bool player::can_safely_mutate() const { return true; }

bool player::can_bleed() const { return true; }

bool player::polymorph() { return false; }

bool player::drain_experience(actor*, bool, int) { return false; }

bool player::rot(actor*, int, int, bool) { return false; }

void player::banish(const std::string&) {}

void player::blink(bool) {}

void player::teleport(bool, bool) {}

void player::paralyse(actor*, int) {}

void player::petrify(actor*, int) {}

void player::expose_to_element(beam_type, int) {}

void player::maybe_wake_up(int) {}

bool player::is_large_build() const { return false; }

int player::shield_bonus() const { return -100; }

int player::shield_block_penalty() const { return 0; }

int player::shield_bypass(int) const { return 0; }

int player::monster_species() const { return -1; }

int player::res_rotting() const { return 0; }

int player::res_holy_energy(const actor*) const { return 0; }

bool player::res_torment() const { return false; }

bool player::cannot_act() const
{
    // Interim: sleep is still to come; paralysis and petrification stop the
    // player acting.
    return cannot_move();
}

bool player::confused() const { return duration[DUR_CONF] > 0; }

// Held while the net's struggle counter runs.
bool player::caught() const { return attribute[ATTR_HELD] != 0; }

bool player::backlit(bool) const { return false; }

bool player::in_halo() const { return false; }

bool player::fall_through_shaft() { return false; }
