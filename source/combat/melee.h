// Melee attacks between the player and monsters: the attack record built for
// one attack, its checks and dispatch, the three entry points the rest of the
// game calls, and the arithmetic of to-hit, damage, armour, resistances and
// attack delay that both sides share (melee_calc.h holds the free functions
// of that arithmetic, melee_flavours.h, melee_messages.h and
// melee_reactions.h those of their stages). Also how open a defender is to a stab,
// which monster descriptions, attack confirmation, god conducts and the
// status panel ask.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/FixVec.h"
#include "foundation/string_utils.h"
#include "items/randart.h"
#include "monsters/attack_flavour.h"
#include "world/beam_flavours.h"

class actor;
struct item_record;
struct monsters;
struct monster_attack_def;

// The stab categories, from none to asleep; where several hold the later
// one wins.
enum stab_type
{
    STAB_NONE = 0,
    STAB_DISTRACTED = 1, // the player attacks a monster busy with another foe
    STAB_CONFUSED = 2,
    STAB_FLEEING = 3,
    STAB_INVISIBLE = 4, // the defender cannot see the attacker
    STAB_HELD_IN_NET = 5,
    STAB_PETRIFYING = 6,
    STAB_PETRIFIED = 7,
    STAB_PARALYSED = 8,
    STAB_ASLEEP = 9
};

// How open the defender is to a stab by the attacker (which may be null).
int stab_category(const actor* attacker, const actor& defender);
// The player could stab it while it sleeps or is paralysed.
bool monster_stab_helpless(const monsters& mon);
// The player could stab it while it is otherwise off guard (fleeing,
// confused, netted, looking elsewhere, ...).
bool monster_stab_distracted(const monsters& mon);

// The attacker swims while the defender (if any) flounders in water.
bool melee_water_advantage(const actor* attacker, const actor* defender);

// One melee attack: filled from the two actors, run once with attack() and
// thrown away. A monster's attack sequence reuses the record for each of its
// attack slots. The pointers are borrowed.
struct melee_context
{
    melee_context(actor* attacker, actor* defender, bool unarmed_allowed, int attack_number = -1);

    actor* attacker;
    actor* defender; // may be null: every defender field keeps its default
    bool called_off = false;
    bool blow_landed = false;
    bool defender_alerted = false;
    bool effect_noticed = false;
    bool show_messages = false;
    bool attacker_seen = false;
    bool defender_seen = false;
    bool attacker_unseen_in_view = false;
    bool defender_unseen_in_view = false;
    int defender_attitude_before = 0;
    bool unarmed_allowed;
    int attack_number;
    int to_hit = 0;
    int damage_range = 0;
    int damage_done = 0;
    int extra_damage = 0;
    int aux_attack_damage = 0;
    bool stab_tried = false;
    int stab_quality = 0; // 0 none; 1 best (helpless) .. 3 weakest (distracted)
    int delay_floor = 0;  // set by the delay calculation
    int attack_delay = 0; // set by the delay calculation
    item_record* weapon = nullptr;
    int brand = 0;
    int weapon_skill;
    int hands_needed = 0;
    int wield_effect = 0;
    bool both_hands_bonus = false;
    FixedVector<int, RAP_NUM_PROPERTIES> weapon_props{0};
    std::string attack_verb = "bug";
    std::string verb_suffix;
    std::string pending_hit_message;
    std::string effect_message;
    std::string aux_attack_name;
    item_record* shield = nullptr;
    item_record* defender_shield = nullptr;
    int armour_hit_penalty = 0;
    bool unarmed_master = false;
    bool water_advantage = false;
    int miscast_level = -1;
    int miscast_type = 0;
    actor* miscast_target = nullptr;

    // Derives the weapon, shield, visibility and attitude fields from the
    // actors and the attack number.
    void init_attack();
    // Runs the attack: false when called off or fumbled, true when the blow
    // only struck a wall, otherwise the result of the attacker's side.
    bool attack();

    static bool was_banished(const actor* act);
    static void reveal_mimic(actor* act);
    void check_angry_weapon();

    // To-hit.
    int calc_to_hit(bool random);
    int mons_to_hit();
    int player_to_hit(bool random);
    bool player_hit_roll();

    // Damage.
    int player_weapon_base_damage();
    int player_unarmed_base_damage();
    void player_calc_damage();
    int player_stat_damage_modifier(int damage);
    int water_damage_bonus(int damage);
    int weapon_skill_modifier(int damage);
    int fighting_skill_modifier(int damage, bool aux);
    int player_condition_damage_modifier(int damage);
    int weapon_damage_modifiers(int damage);
    int stab_damage_bonus(int damage);
    int defender_armour_reduction(int damage);
    int aux_stat_damage_modifier(int damage);
    void player_check_stab();
    bool player_inflict_damage();
    int staff_skill_roll(int skill);
    int mons_calc_damage(const monster_attack_def& attack);
    int mons_defender_armour_reduction(int damage, int armour_piercing);

    // Delay.
    void player_apply_attack_delay();
    int player_weapon_delay();
    int player_unarmed_delay();
    int player_shield_delay(int delay);
    int weapon_speed();

    std::string mons_attack_verb(const monster_attack_def& attack);

    // The two sides of an attack and the effects they share.
    bool player_attack();
    bool mons_attack_player();
    bool mons_attack_monster();

    // The monsters' side: what comes before the blows, the blow of every
    // attack slot, and the bookkeeping around them.
    bool mons_attack_common();
    void mons_perform_attacks();
    // A giant spore or ball lightning goes off instead of attacking.
    bool mons_self_destructs();
    void mons_set_attack_weapon(const monster_attack_def& attack);
    void practise_dodging();
    void practise_armour();
    // The player, attacked, stops what it was doing and sends its allies.
    void note_attack_on_player();

    // A monster's hit message, and the flavour of the attack that landed
    // with its helpers.
    void mons_attack_message(const monster_attack_def& attack);
    void mons_apply_attack_flavour(const monster_attack_def& attack);
    void wasp_paralyse_defender();
    void mons_do_poison(const monster_attack_def& attack);
    void rot_defender(int amount, int immediate);
    void mons_do_napalm();
    void splash_defender_with_acid(int strength);
    void splash_monster_with_acid(int strength);

    // Chaos: the brand a chaos weapon strikes with this blow is
    // random_chaos_brand (combat/chaos_effects.h).
    void fixed_artefact_attack_effects();
    void chaos_weapon_side_effects();
    void do_miscast();
    // The chaos effect on the defender, and what a chaos kill leaves behind
    // (dead: a copy of the dead monster's record taken before its death).
    void chaos_affects_defender();
    void chaos_killed_defender(const monsters& dead);

    // The player's side: the miss, the hit message and its verb, the stab,
    // the weapon revealing its pluses, what follows a hit, a staff's extra
    // damage and the vampire's bite.
    void player_attack_missed();
    std::string player_miss_message();
    void player_announce_hit();
    // Sets attack_verb and verb_suffix by the final damage; returns the
    // damage unchanged.
    int choose_attack_verb(int damage);
    int player_apply_stab(int damage);
    void identify_weapon_pluses();
    bool player_hits_monster_effects(bool monster_died);
    void staff_damage();
    bool player_vampire_bite(monsters& mon, int damage, bool stab_bite);
    // The defender died of the player's blow: the effects of a killing hit,
    // then the death. False while it lives.
    bool player_killed_defender();
    // The monster dies of this attack.
    void monster_dies(monsters& mon, int killer_type, int killer_index);

    // The player's extra unarmed attacks after the main one; true when one
    // of them killed the defender.
    bool player_aux_unarmed();
    bool aux_attack_hits();

    // Names and punctuation of the attack's messages.
    std::string attacker_subject_name(name_detail_level level) const;
    std::string defender_object_name() const;
    std::string weapon_name(name_detail_level level, uint32_t ignore_flags) const;
    std::string defender_name(name_detail_level level) const;
    std::string mons_weapon_desc();
    std::string attack_strength_punctuation() const;
    std::string special_attack_punctuation() const;
    std::string damage_debug_suffix() const;
    static std::string actor_name_if_seen(const actor& act, name_detail_level level, bool visible,
                                          bool in_view);
    static std::string actor_pronoun_if_seen(const actor& act, int pronoun_kind, bool visible);
    void print_pending_hit_message();

    // Reactions both sides share once a blow is decided.
    bool defender_shield_blocks(bool verbose);
    bool mons_flinches();
    void no_damage_message(const monster_attack_def& attack);
    bool check_decapitation(int damage, int damage_kind);
    bool decapitate_hydra(int damage, int damage_kind, int hit_brand);
    bool distortion_affects_defender();
    void drain_defender();
    void elemental_brand_damage(beam_type flavour, int resistance, const char* verb);
    int effective_fire_resistance(int resistance) const;
    bool defender_is_unholy() const;

    // The bookkeeping of the player's own blows.
    void practise_attack_skills();
    void weapon_attack_conducts();
    void player_hit_corrosive_defender();

    // The damage brand of the weapon or attack: true when the defender was
    // banished.
    bool apply_damage_brand();

private:
    // The strength weight of the wielded item (4 with none), as the stat
    // formulas count it.
    int player_wielded_str_weight() const;
};

// The player strikes the monster of that index (0..349); false when the
// attack was declined, called off or fumbled.
bool player_attacks_monster(int monster_index, bool unarmed_allowed);
// The monster attacks the player; false only when it declines.
bool monster_attack(monsters& attacker, bool unarmed_allowed);
// One monster attacks another.
bool monsters_fight(monsters& attacker, monsters& defender, bool unarmed_allowed);
