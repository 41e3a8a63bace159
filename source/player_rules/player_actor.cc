// The player's side of the actor operations.
// No header of its own: these are the player record's overrides of the actor
// operations, declared with the record in player/player.h.
#include "player/player.h"

#include <algorithm>

#include "actions/delay.h"
#include "actions/level_change.h"
#include "actions/player_rules.h"
#include "actions/stairs.h"
#include "combat/beam.h"
#include "combat/ouch.h"
#include "dungeon_rules/nets.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/god_items.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "magic/spells1.h"
#include "magic/spells3.h"
#include "magic/stat_loss.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/hint_events.h"
#include "player/player_equip.h"
#include "player/player_mesmer.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/mutate.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_losses.h"
#include "player_rules/player_move.h"
#include "player_rules/skills.h"
#include "religion/conduct.h"
#include "world/env.h"
#include "world/los.h"
#include "world/traps.h"

// Answers questions about the player and applies harm and effects to it, so that code holding only
// an actor can treat the player like a monster. The answers are mostly read from shared state in
// the record: the duration counters, where non-zero means active, the current form in attribute,
// species, is_undead and hunger_state. Size and holiness are each worked out in one method, and
// weight, wielding, holy resistance and sleep build on those. Many effect methods only pass on to
// free functions with fixed flags, and those flags decide whether resistance counts. Holding
// still, sleep, rage under attack, shield rolls and shafts are settled here.
REVISION("$Rev: 10470 $");

// These answer from the record's own fields alone, so that the player can be
// handed to code that takes an actor.
int player::monster_type() const { return -1; }

// can_see passes this same index when it asks whether a target is in the player's sight.
int player::monster_index() const { return MHITYOU; }

actor_kind player::atype() const { return ACT_PLAYER; }

enum kill_category player::kill_category() const { return KC_YOU; }

god_type player::worshipped_god() const { return religion; }

int player::get_experience_level() const { return experience_level; }

int player::hit_points() const { return hp; }

int player::max_hit_points() const { return hp_max; }

item_record* player::slot_item(equipment_type eq)
{
    ASSERT(eq >= EQ_WEAPON && eq <= EQ_AMULET);
    // equip holds an index into inv, with -1 for an empty slot, so callers must test the result
    // for null before using it.
    const int slot = equip[eq];
    return slot == -1 ? nullptr : &inv[slot];
}

int player::hunger_level() const { return hunger_state; }

// With the boost, a low level counts for more.
int player::skill(skill_type sk, bool boosted) const
{
    return boosted ? skill_with_low_boost(sk) : skills[sk];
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
        // A form that sets a size sets it for every part, so psize matters only when the species
        // decides below.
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
        // The part asked about matters for nagas and centaurs: the wielding checks ask for the
        // torso and get medium, while body_weight asks for the body and gets large.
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
    // Undeath is tested before species, so an undead demonspawn counts as undead. A semi-undead
    // body is undead here however well fed it is, unlike in is_unliving.
    if (is_undead != US_LIVING)
        return MH_UNDEAD;
    return species == SP_DEMONSPAWN ? MH_DEMONIC : MH_NATURAL;
}

bool player::swimming() const { return player_standing_in_water(*this) && player_can_swim(*this); }

bool player::is_levitating() const { return duration[DUR_LEVITATION] != 0; }

bool player::paralysed() const { return duration[DUR_PARALYSIS] != 0; }

bool player::cannot_move() const
{
    // Sleep is left out on purpose of this test; cannot_act adds it.
    return duration[DUR_PARALYSIS] != 0 || duration[DUR_PETRIFIED] != 0;
}

// Hit points and timed conditions, through the player's own operations.
void player::heal(int amount, bool max_too) { player_inc_hp(amount, max_too); }

// Only a monster hurts the player through the actor interface; every other
// harm has its own kill method and goes to damage_player directly.
void player::hurt(const actor* agent, int amount, beam_type, bool)
{
    // The cast below is valid only for an agent of kind ACT_MONSTER, so callers must never pass
    // null or the player.
    if (!agent || agent->atype() != ACT_MONSTER)
        ASSERT(false);
    const monsters& mon = static_cast<const monsters&>(*agent);
    damage_player(amount, mon.monster_index(), DEATH_MON, "", player_can_perceive_monster(mon));
}

// The false means not forced, so poison resistance can still stop it.
void player::poison(actor*, int amount) { player_poison(amount, false); }

// The result is false for a non-positive amount and for a body that is not fully living.
bool player::sicken(int amount) { return player_sicken(amount); }

void player::slow_down(actor*, int strength) { player_slow(strength); }

// The true lets an amulet of clarity stop the confusion.
void player::confuse(actor*, int strength) { player_confuse(strength, true); }

// The resistances, with every source counted.
bool player::can_see_invisible() const { return player_see_invisible(true) > 0; }

int player::res_fire() const { return player_res_fire(true, true, true); }

int player::res_steam() const { return player_res_steam_level(true, true, true); }

int player::res_cold() const { return player_res_cold(true, true, true); }

// Electricity resistance is doubled for the actor scale, so one level from the player's own count
// is reported as 2.
int player::res_elec() const { return 2 * player_res_electricity(true, true, true); }

int player::res_poison() const { return player_res_poison(true, true, true); }

int player::res_sticky_flame() const { return player_res_sticky_flame_level(true, true, true); }

int player::res_negative_energy() const { return player_res_negative_energy(true, true, true); }

// The undead are not truly alive, except a vampire full of blood.
int player::is_unliving() const
{
    // The result is 0 or 1, so callers may use it as a truth value. Feeding can change it: a
    // semi-undead body turns from 1 to 0 once its hunger state rises above hungry.
    if (is_undead == US_LIVING)
        return 0;
    return is_undead == US_SEMI_UNDEAD && hunger_state > HUNGER_HUNGRY ? 0 : 1;
}

bool player::alive() const { return true; }

bool player::is_summoned(int* duration_out, int* summon_kind_out) const
{
    // Either pointer may be null. The ones given are filled in even though the answer is no, so a
    // caller never reads an unset value.
    if (duration_out)
        *duration_out = -1;
    if (summon_kind_out)
        *summon_kind_out = 0;
    return false;
}

// Position and view.
void player::move_to_pos(const coord_def& c)
{
    // The old square has to be compared before player_set_position runs. A net is shed only by a
    // real change of square, so a move to the same position keeps the player caught.
    if (c != position)
        clear_trapping_net();
    display_effects->centre_view_on(c, false);
    player_set_position(c);
}

bool player::submerged() const { return false; }

bool player::floundering() const
{
    // Wading counts as unstable only for a body that can neither swim nor slither, so a naga in
    // its own shape, or with blade hands, keeps its footing.
    return player_standing_in_water(*this) && !player_can_swim(*this) && !is_serpentine();
}

bool player::is_serpentine() const
{
    const int form = attribute[ATTR_CURRENT_FORM];
    return species == SP_NAGA && (form == TRAN_NONE || form == TRAN_BLADE_HANDS);
}

bool player::can_pass_through_feat(dungeon_feature_type feat) const { return !grid_is_solid(feat); }

bool player::can_stand_on_feat(dungeon_feature_type feat) const
{
    if (!can_pass_through_feat(feat))
        return false;
    // Flying crosses both hazards. Swimming helps in deep water but not in lava, and solid
    // features were already refused above.
    return airborne() || (feat != DNGN_LAVA && (feat != DNGN_DEEP_WATER || player_can_swim(*this)));
}

// Body weight by size class, smallest first.
static const int body_weights[] = {150, 300, 425, 550, 1300, 1500, 1800, 2200};
// The size is used directly as the index, so a new size class needs its own entry here at the
// matching place.
static_assert(sizeof(body_weights) / sizeof(body_weights[0]) == SIZE_HUGE + 1,
              "one weight per body size");

int player::body_weight() const
{
    // The current form counts, so changing shape can change the weight even before the statue and
    // lich rules below.
    const int size = body_size(PSIZE_BODY, false);
    // This test guards the table index; a size outside it ends the program instead of reading past
    // the array.
    if (size < SIZE_TINY || size > SIZE_HUGE)
    {
        mpr("ERROR: invalid player body weight");
        end_program(EXIT_DATA_ERROR, false, "player::body_weight(): invalid player body weight");
    }
    int weight = body_weights[size];
    // A size listed at 550 weighs 1100 as a statue and 275 as a lich.
    if (attribute[ATTR_CURRENT_FORM] == TRAN_STATUE)
        weight *= 2;
    else if (attribute[ATTR_CURRENT_FORM] == TRAN_LICH)
        weight /= 2;
    return weight;
}

int player::total_weight() const { return body_weight() + burden; }

// The unarmed claw attack's damage type.
constexpr int DAMV_CLAWING = 0x7000;

// The attack number is ignored, so each blow gets the same answer. A wielded weapon decides alone,
// then blade hands, then claws, and bare fists crush.
int player::damage_type(int)
{
    // A weapon's whole damage type: its kind bits and, in the high nibble,
    // the kind of wound that hydra heads and blood depend on.
    if (const item_record* wpn = slot_item(EQ_WEAPON))
        return get_damage_type(*wpn) | get_damage_modifier_bits(*wpn);
    if (attribute[ATTR_CURRENT_FORM] == TRAN_BLADE_HANDS)
        return DAMV_SLICING;
    if (player_has_usable_claws(*this, true))
        return DAMV_CLAWING;
    return DAMV_CRUSHING;
}

int player::damage_brand(int)
{
    // A weapon in hand hides every brand of the body below. Hitting with a launcher carries no
    // brand, whatever the launcher has.
    if (const item_record* wpn = slot_item(EQ_WEAPON))
        return is_range_weapon(*wpn) ? SPWPN_NORMAL : weapon_brand_of(*wpn);

    // The order settles clashes between unarmed brands: confusing touch beats the draining
    // mutation, and both beat the brand of the current form.
    if (duration[DUR_CONFUSING_TOUCH])
        return SPWPN_CONFUSE;
    if (mutations[MUT_DRAIN_LIFE])
        return SPWPN_DRAINING;
    switch (attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
        return SPWPN_VENOM;
    case TRAN_ICE_BEAST:
        return SPWPN_FREEZING;
    case TRAN_LICH:
        return SPWPN_DRAINING;
    case TRAN_BAT:
        // This is rolled afresh on every call, so two calls for one blow can disagree; take the
        // answer once and keep it. A blood-drinking species in bat form gets the vampiric brand
        // one time in eight.
        if (species_lives_on_blood(species) && one_chance_in(8))
            return SPWPN_VAMPIRICISM;
        return SPWPN_NORMAL;
    default:
        return SPWPN_NORMAL;
    }
}

item_record* player::weapon(int) { return slot_item(EQ_WEAPON); }

bool player::can_wield_item(const item_record& item, bool ignore_curse, bool ignore_brand,
                            bool ignore_shield, bool) const
{
    const int wielded = equip[EQ_WEAPON];
    // The -1 test must come before the inventory lookup. A cursed weapon blocks any change of
    // weapon unless the caller says to ignore the curse.
    if (!ignore_curse && wielded != -1 && item_cursed(inv[wielded]))
        return false;

    if (equip[EQ_SHIELD] != -1 && !ignore_shield)
    {
        // A shield leaves one hand free.
        return item.base_type != OBJ_UNASSIGNED
               && weapon_hands_at_size(item, body_size(PSIZE_TORSO, false)) != HANDS_TWO;
    }
    return item_suits_body(item, ignore_brand);
}

bool player::item_suits_body(const item_record& item, bool ignore_brand) const
{
    // The torso is what counts for handling a weapon, so nagas and centaurs are judged as medium
    // although their bodies are large.
    if (!weapon_wieldable_at_size(item, body_size(PSIZE_TORSO, false)))
        return false;
    const holiness_kind kind = holiness();
    // Undead and demonic bodies refuse holy items; ignore_brand lifts that refusal but not the
    // size limit above.
    return ignore_brand || !(kind == MH_UNDEAD || kind == MH_DEMONIC) || !is_holy_item(item);
}

void player::change_nutrition(int amount, bool quiet)
{
    // The sign runs against the name: a positive amount uses nutrition up and a negative one feeds
    // the player. So 50 makes the player hungrier, -50 less hungry, and 0 does nothing.
    if (amount > 0)
        spend_nutrition(amount, quiet);
    else if (amount < 0)
        add_nutrition(-amount, quiet);
}

// Unstable footing in water spoils an attack now and then.
bool player::fumbles_in_water(bool verbose)
{
    // Two chances are tried in turn, 4 in stat_dex and then a flat 1 in 5. With dexterity 10 that
    // is 40% plus a fifth of the remaining 60%, or 52%; with 20 it is 36%. The flat part keeps the
    // chance from falling below 20%.
    if (!floundering() || (!x_in_y_chance(4, stat_dex) && !one_chance_in(5)))
        return false;
    if (verbose)
        mpr("Unstable footing causes you to fumble your attack.");
    return true;
}

bool player::has_top_species_flag() const { return false; }

void player::react_to_attack(const actor* attacker)
{
    ASSERT(!yorel_state.arena);
    if (attacker && attacker->atype() == ACT_MONSTER)
    {
        const monsters& mon = static_cast<const monsters&>(*attacker);
        // The player's allies are pointed at the attacker, but not when it is friendly or its
        // attitude is other than hostile.
        if (!monster_is_friendly(mon) && mon.attitude == ATT_HOSTILE)
            pet_target = mon.monster_index();
    }

    const int rage = mutations[MUT_BERSERK];
    // Mutation levels 1, 2 and 3 give 5%, 15% and 25%. The rage > 0 test comes first because level
    // 0 would give a negative chance.
    bool berserk = rage > 0 && x_in_y_chance(10 * rage - 5, 100);
    // Each worn or wielded artefact with the angry property gets its own 1 in 20 roll, and the
    // loop stops at the first success, so rage starts at most once per attack.
    for (int eq = EQ_WEAPON; !berserk && eq <= EQ_AMULET; ++eq)
    {
        const item_record* item = slot_item(static_cast<equipment_type>(eq));
        if (item && is_random_artefact(*item) && artefact_property(*item, RAP_ANGRY)
            && one_chance_in(20))
            berserk = true;
    }
    // The false marks this rage as not chosen by the player.
    if (berserk)
        go_berserk(false);
}

bool player::can_go_berserk() const { return player_can_go_berserk(false); }

// Any glow undoes invisibility, and so does a halo, because backlit is asked to count it.
bool player::invisible() const { return duration[DUR_INVIS] && !backlit(true); }

bool player::visible_to(const actor* looker) const
{
    // Settling the player and a null looker here leaves only monsters for the cast below.
    if (looker == this || !looker || looker->atype() == ACT_PLAYER)
        return true;
    return player_visible_to_monster(static_cast<const monsters&>(*looker));
}

bool player::can_see(const actor* target) const
{
    if (!target)
        return false;
    // In the arena, and for the player itself, line of sight is skipped and only visibility
    // counts.
    if (yorel_state.arena || target == this)
        return target->visible_to(this);
    return sees_target_index(*target, MHITYOU) && target->visible_to(this);
}

bool player::is_ice_bodied() const { return attribute[ATTR_CURRENT_FORM] == TRAN_ICE_BEAST; }

bool player::in_special_type_list() const { return false; }

void player::go_berserk(bool intentional) { player_go_berserk(intentional); }

bool player::can_mutate() const { return true; }

bool player::can_safely_mutate() const
{
    // Stricter than can_mutate: a semi-undead body must be engorged, not merely fed, and other
    // undead never qualify.
    return can_mutate()
           && (is_undead == US_LIVING
               || (is_undead == US_SEMI_UNDEAD && hunger_state == HUNGER_ENGORGED));
}

bool player::can_bleed() const
{
    // A species that lives when fed bleeds only above satiated, a higher bar than the one
    // is_unliving uses. So a semi-undead body that is just satiated is not unliving and yet does
    // not bleed.
    if (is_undead != US_LIVING
        && !(species_is_alive_when_fed(species) && hunger_state > HUNGER_SATIATED))
        return false;
    // These forms stop bleeding even in a living body.
    const int form = attribute[ATTR_CURRENT_FORM];
    return form != TRAN_STATUE && form != TRAN_ICE_BEAST && form != TRAN_LICH
           && form != TRAN_SPIDER;
}

bool player::polymorph()
{
    ASSERT(!yorel_state.arena);
    if (!can_mutate())
        return false;
    // One time in five any mutation may come. If that attempt is refused or resisted, control
    // falls through to the harmful one, so a single call can make two attempts.
    if (one_chance_in(5) && mutate(MUT_RANDOM_ANY, true))
    {
        tutorial_hint(TEV_MUTATED);
        return true;
    }
    return give_random_bad_mutation(true, false, false);
}

// The leading :: is needed; without it the name would find this method instead of the free
// function.
bool player::drain_experience(actor*, bool, int) { return ::drain_experience(true); }

bool player::rot(actor*, int amount, int immediate, bool)
{
    // The amount gates the whole effect: with amount 0 the immediate loss of maximum hit points is
    // skipped too.
    if (is_unliving() > 0 || amount <= 0)
        return false;
    if (immediate > 0)
        player_rot_max_hp(immediate);
    player_rot_flesh(amount);
    // The sickness lasts 50 to 149. player_sicken refuses any body that is not fully living, so a
    // well-fed semi-undead can rot here without falling ill.
    if (one_chance_in(4))
        player_sicken(random2(100) + 50);
    return true;
}

void player::banish(const std::string& who)
{
    ASSERT(!yorel_state.arena);
    // Only the mark and the culprit are recorded; the player is not moved by this call.
    banished = true;
    banished_by = who;
}

void player::blink(bool allow_partial_control) { blink_randomly(allow_partial_control, false); }

void player::teleport(bool now, bool abyss_shift)
{
    ASSERT(!yorel_state.arena);
    // abyss_shift matters only for an immediate teleport; the delayed one drops it.
    if (now)
        teleport_immediately(true, abyss_shift);
    else
        toggle_delayed_teleport();
}

// Paralysis and petrification share their message and their cap; a longer
// spell replaces a short one at once, a long one only by chance.
static void player_hold_still(int& turns, int strength)
{
    ASSERT(!yorel_state.arena);
    // The message is chosen from the old count, so it has to come before the change, and it
    // appears even if the count then stays as it was.
    mpr_printf("You %s the ability to move!", turns ? "still haven't" : "suddenly lose");
    // With 2 turns left, strength 5 sets 5 at once. With 8 left, strength 10 takes over only one
    // time in eight, and a weaker spell never shortens the hold. Turns are replaced, not added.
    if (turns < strength && (turns <= 2 || one_chance_in(turns)))
        turns = strength;
    // The cap comes last, so strength 20 on a free player gives 13.
    turns = std::min(turns, 13);
}

void player::paralyse(actor*, int strength)
{
    player_hold_still(duration[DUR_PARALYSIS], strength);
}

void player::petrify(actor*, int strength) { player_hold_still(duration[DUR_PETRIFIED], strength); }

void player::expose_to_element(beam_type flavour, int strength)
{
    expose_items_to_element(flavour, strength);
}

void player::drain_stat(int stat, int amount, actor* agent)
{
    // A monster's drain goes through its own function, which takes the monster itself. Otherwise
    // an agent can only be the player, recorded as suicide, while no agent leaves the cause empty.
    if (agent && agent->atype() == ACT_MONSTER)
        reduce_stat_by_monster(stat, amount, static_cast<const monsters*>(agent), false);
    else
        reduce_stat(stat, amount, false, agent ? "suicide" : "", true);
}

void player::put_to_sleep()
{
    ASSERT(!yorel_state.arena);
    // Sleep cannot be prolonged by a second spell, and a berserk player does not fall asleep at
    // all.
    if (duration[DUR_BERSERKER] || asleep())
        return;
    const holiness_kind kind = holiness();
    if (kind == MH_UNDEAD || kind == MH_NONLIVING)
    {
        mpr("You feel weary for a moment.");
        return;
    }
    mpr("You fall asleep.");
    abort_current_delay();
    // The colour is set before the view is redrawn so that the redraw can use it.
    flash_colour = 8;
    redraw_dungeon_view(true, false);
    // The sleep lasts 3 to 7, mostly near the middle because two rolls are averaged.
    duration[DUR_SLEEP] = random2avg(5, 2) + 3;
}

void player::maybe_wake_up(int disturbance)
{
    // The chance is disturbance + 1 in 50: 0 gives 2%, 24 gives 50%, and 49 or more always wakes.
    // player_confuse passes 500 to be certain.
    if (asleep() && x_in_y_chance(disturbance + 1, 50))
        player_wake_up();
}

void player::exercise(skill_type sk, int amount) { practise_skill(sk, amount); }

bool player::is_large_build() const
{
    return species == SP_TROLL || species_in_genus(GENPC_OGRE, species);
}

int player::shield_bonus() const
{
    const int shield_class = player_shield_class();
    // The -100 sets having no shield at all apart from a poor roll; a helpless player with a
    // shield gets 0 instead.
    if (shield_class == 0)
        return -100;
    if (incapacitated())
        return 0;

    int stat = stat_int / 2; // a shield spell, with no shield worn
    if (equip[EQ_SHIELD] != -1)
    {
        // With strength 16 and dexterity 8, a buckler uses 8, a large shield (48 + 8) / 4 = 14,
        // and other shields 12. Heavier shields lean on strength.
        switch (inv[equip[EQ_SHIELD]].sub_type)
        {
        case ARM_BUCKLER:
            stat = stat_dex;
            break;
        case ARM_LARGE_SHIELD:
            stat = (3 * stat_str + stat_dex) / 4;
            break;
        default:
            stat = (stat_str + stat_dex) / 2;
            break;
        }
    }
    // Three separate rolls are added, so the bonus changes on each call. With shield class 13,
    // stat 12 and a boosted skill of 8 they reach at most 12, 2 and 1, and the final -1 makes the
    // range -1 to 14.
    const int from_shield = random2(shield_class);
    const int from_stat = random2(stat) / 4;
    return from_shield + from_stat + random2(skill_with_low_boost(SK_SHIELDS)) / 4 - 1;
}

// The penalty grows with the square of the blocks made: 5 after one, 20 after two, 45 after three.
int player::shield_block_penalty() const { return shield_blocks * shield_blocks * 5; }

// A to-hit of 20 gives 25, and so does 21, since the half is rounded down.
int player::shield_bypass(int to_hit) const { return to_hit / 2 + 15; }

void player::shield_block_succeeded()
{
    // This count feeds shield_block_penalty, so each success makes the next block harder.
    ++shield_blocks;
    if (coinflip())
        exercise(SK_SHIELDS, 1);
}

int player::monster_species() const
{
    // Draconians are recognised by a test on the species, ahead of the switch. Species without a
    // case, such as trolls, are reported as human.
    if (species_is_draconian(species))
        return MONS_DRACONIAN;
    switch (species)
    {
    case SP_HIGH_ELF:
    case SP_DEEP_ELF:
    case SP_SLUDGE_ELF:
        return MONS_ELF;
    case SP_HILL_ORC:
        return MONS_ORC;
    default:
        return MONS_HUMAN;
    }
}

int player::res_rotting() const { return player_res_rotting_level(); }

int player::res_holy_energy(const actor*) const
{
    if (god_is_evil(religion))
        return -1;
    const holiness_kind kind = holiness();
    if (kind == MH_UNDEAD || kind == MH_DEMONIC)
        return -2;
    return god_is_good(religion) ? 1 : 0;
}

bool player::res_torment() const { return player_res_torment(); }

bool player::cannot_act() const { return asleep() || cannot_move(); }

bool player::confused() const { return duration[DUR_CONF] != 0; }

// Held while the net's struggle counter runs.
bool player::caught() const { return attribute[ATTR_HELD] != 0; }

bool player::asleep() const { return duration[DUR_SLEEP] > 0; }

bool player::backlit(bool check_haloed) const
{
    // A glow level above 0 needs contamination over 5. The halo counts only on request, so callers
    // choose whether holy light matters.
    return player_glow_level() > 0 || duration[DUR_BACKLIGHT] || (check_haloed && in_halo());
}

bool player::in_halo() const { return halo_radius() != 0; }

void player::god_conduct(conduct_type thing_done, int level)
{
    apply_god_conduct(thing_done, level, true);
}

bool player::fall_through_shaft()
{
    // The level is checked first because neither an existing shaft nor a new one may be used where
    // shafts are not allowed.
    if (!shaft_allowed_here(current_level_id()))
        return false;

    const trap_record* trap = trap_on_square(position);
    if (trap && trap->type == TRAP_SHAFT)
    {
        // On a real shaft no stair feature is forced; the opened one below passes
        // DNGN_TRAP_NATURAL, as there is no shaft trap on the square.
        go_downstairs(your_level, 0, 0);
        return true;
    }

    if (!shaft_can_open_in(grd(position)))
        return false;
    mpr("A shaft briefly opens up underneath you!");
    // The items must be handled before go_downstairs, while position still refers to this square
    // on this level.
    handle_items_on_shaft(position, false);
    // True means that a shaft opened, not that the player fell: a flying player stays while the
    // items are dealt with.
    if (airborne() || total_weight() <= 0)
        return true;
    go_downstairs(your_level, DNGN_TRAP_NATURAL, 0);
    return true;
}
