// What both sides of a melee attack share once a blow is decided: the
// defender's shield block, a summoned attacker flinching from a warded
// defender, the no-damage message, hydra heads, the distortion, draining
// and elemental effects of brands and flavours, a chaos weapon's side
// effects, and the bookkeeping of the player's own blows.
#include "combat/melee_reactions.h"

#include <string>

#include "combat/elemental.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "combat/ouch.h"
#include "dungeon_rules/noise.h"
#include "dungeon_rules/terrain_change.h"
#include "foundation/command_type.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "items/god_items.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "magic/holy_word_torment.h"
#include "magic/spells1.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_spells.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/player_words.h"
#include "player/species_job.h"
#include "player_rules/skills.h"
#include "religion/conduct.h"
#include "textdb/database.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include "world/traps.h"

// Most functions here are steps of one melee_context and work on its shared attacker, defender,
// weapon and damage_done. The distortion, draining and elemental steps need damage_done or the
// sight flags set beforehand, and leave their results in extra_damage, effect_message and
// effect_noticed rather than dealing the extra damage or printing that text themselves. Beheading,
// banishment, teleports and chaos side effects act on the world at once, so callers must heed a
// true result where one is returned. The last functions deal with the player: blood, skill
// practice, god conducts and acid.
REVISION("$Rev: 10431 $");

// Gives null both for a null actor and for the player, so callers test the result instead of
// checking the type first.
static monsters* as_monster(actor* act)
{
    return act && act->atype() == ACT_MONSTER ? static_cast<monsters*>(act) : nullptr;
}

// Turns a level of exactly 0 into -1 and leaves other levels alone. The chaos side effects call it
// once one of them has happened.
static void drop_level_zero_miscast(int& miscast_level)
{
    if (miscast_level == 0)
        miscast_level = -1;
}

// ---------------------------------------------------------------------------
// Reactions

bool melee_context::defender_shield_blocks(bool verbose)
{
    // Only monsters are turned away for lacking a shield; for the player the outcome rests on
    // shield_bonus.
    if (defender->atype() == ACT_MONSTER && !defender_shield)
        return false;
    if (defender->incapacitated())
        return false;

    // The attacker's side is a random roll and the defender's a fixed figure, so a higher to_hit
    // only widens the range of the roll.
    const int con_block =
        random2(attacker->shield_bypass(to_hit) + defender->shield_block_penalty());
    // An attacker the defender cannot see cuts the bonus to a third, rounded down: 10 becomes 3,
    // and the block then needs a roll of 3 or less, since a tie goes to the defender.
    int pro_block = defender->shield_bonus();
    if (!attacker->visible_to(defender))
        pro_block /= 3;
    if (pro_block < con_block)
        return false;

    defender_alerted = true;
    if (show_messages && verbose)
    {
        mpr_literal(defender->name(DESC_CAP_THE, false) + " " + defender->conjugate_verb("block")
                    + " " + attacker->name(DESC_NOCAP_ITS, false) + " attack.");
    }
    // Runs for silent blocks too, as does the alert above; verbose and show_messages control the
    // text alone.
    defender->shield_block_succeeded();
    return true;
}

bool melee_context::mons_flinches()
{
    const int ward = defender->warding();
    // Only summoned attackers can flinch, and a ward of 0 stops none. One that fails its magic
    // resistance check against the ward loses the attack.
    if (ward == 0 || !attacker->is_summoned(nullptr, nullptr))
        return false;
    const monsters* mon = as_monster(attacker);
    if (mon && monster_resists_magic(*mon, ward))
        return false;
    if (show_messages)
    {
        mpr_literal(attacker_subject_name(DESC_CAP_THE) + " tries to attack "
                    + defender_object_name() + ", but flinches away.");
    }
    return true;
}

void melee_context::no_damage_message(const monster_attack_def& attack)
{
    if (!show_messages)
        return;
    mpr_literal(attacker->name(DESC_CAP_THE, false) + " "
                + attacker->conjugate_verb(mons_attack_verb(attack)) + " " + defender_object_name()
                + " but doesn't do any damage.");
}

// True means the hydra was killed or its stump cauterised, not merely that a head came off: a cut
// followed by regrowth, or by none, gives false. A damage_kind of -1 asks the attacker for its own
// kind.
bool melee_context::check_decapitation(int damage, int damage_kind)
{
    const monsters* mon = as_monster(defender);
    if (!mon || !monster_is_hydra(*mon) || mon->type == MONS_SPECTRAL_THING)
        return false;
    if (damage_kind == -1)
        damage_kind = attacker->damage_type(-1);
    return decapitate_hydra(damage, damage_kind, attacker->damage_brand(-1));
}

bool melee_context::decapitate_hydra(int damage, int damage_kind, int hit_brand)
{
    monsters& hydra = *as_monster(defender);
    // A monster gets through this gate one time in four; the player always does.
    if (attacker->atype() == ACT_MONSTER && !one_chance_in(4))
        return false;

    // The top four bits hold the class of damage, so 0x2003 counts as 0x2000. Only three classes
    // can sever, and 0x7000 takes the claw verbs below.
    const int kind = damage_kind & 0xf000;
    if ((kind != 0x2000 && kind != 0x4000 && kind != 0x7000) || damage < 1)
        return false;
    // Blows of 1 to 3 damage sever half the time unless the brand is vorpal; from 4 up no coin is
    // tossed.
    if (damage < 4 && hit_brand != SPWPN_VORPAL && !coinflip())
        return false;

    static const char* const claw_verbs[] = {"rip", "tear", "claw"};
    static const char* const cut_verbs[] = {"slice", "lop", "chop", "hack"};
    const std::string verb = kind == 0x7000 ? claw_verbs[random2(3)] : cut_verbs[random2(4)];
    const std::string subject =
        attacker->name(DESC_CAP_THE, false) + " " + attacker->conjugate_verb(verb) + " ";

    // Losing the last head kills outright, however small the blow.
    if (hydra.number <= 1)
    {
        if (defender_seen)
            mpr_literal(subject + hydra.name(DESC_NOCAP_THE, false) + "'s last head off!");
        hydra.number = 0;
        // The blood is splashed before the hurt call because its amount is read from the hydra's
        // remaining hp.
        if (!monster_is_summoned(hydra))
            splash_blood_at(hydra.pos(), hydra.type, hydra.hp, true, true);
        hydra.hurt(attacker, hydra.hp, BEAM_MISSILE, true);
        return true;
    }

    if (defender_seen)
        mpr_literal(subject + "one of " + hydra.name(DESC_NOCAP_THE, false) + "'s heads off!");
    --hydra.number;

    // A hydra that is not natural loses the head for good, with neither cauterising nor regrowth.
    if (hydra.holiness() != MH_NATURAL)
        return false;
    if (hit_brand == SPWPN_FLAMING)
    {
        if (defender_seen)
            mpr("The flame cauterises the wound!");
        return true;
    }
    // The cap counts the heads the hydra had before this cut, so that a
    // hydra never grows past it.
    const int cap = hydra.type == MONS_LERNAEAN_HYDRA ? 26 : 19;
    // With a cap of 19, a hydra cut from 19 to 18 stays at 18, while one cut from 18 to 17 grows
    // back to 19. Below the cap each unburnt cut is thus a net gain of one head.
    if (hydra.number + 1 >= cap)
        return false;
    monster_message(hydra, " grows two more!");
    hydra.number += 2;
    monster_heal(hydra, random2(8) + 8, true);
    return false;
}

// ---------------------------------------------------------------------------
// Brand and flavour helpers

bool melee_context::distortion_affects_defender()
{
    // Returns true only when the defender was banished. The one-in-three rolls run in sequence,
    // each reached only if those before failed: out of 81 cases, 27 bend space, 18 warp it, 12
    // blink, 8 reach the banishment step and 16 teleport.
    const int type = defender->monster_type();
    if (defender->atype() == ACT_MONSTER && mons_type_feeds_on_translocation(type))
    {
        if (one_chance_in(5))
        {
            print_pending_hit_message();
            if (defender_seen)
                effect_message = defender->name(DESC_CAP_THE, false) + " "
                                 + defender->conjugate_verb("bask")
                                 + " in the translocular energy.";
            defender->heal(random2avg(7, 2) + 1, true);
        }
        return false;
    }

    if (one_chance_in(3))
    {
        if (defender_seen)
            effect_message = "Space bends around " + defender->name(DESC_NOCAP_THE, false) + ".";
        // Adds to extra_damage, where draining and elemental brands overwrite it, so the field
        // must hold a meaningful value before this call.
        extra_damage += random2avg(7, 2) + 1;
        return false;
    }
    if (one_chance_in(3))
    {
        if (defender_seen)
            effect_message =
                "Space warps horribly around " + defender->name(DESC_NOCAP_THE, false) + "!";
        extra_damage += random2avg(24, 2) + 3;
        return false;
    }
    if (one_chance_in(3))
    {
        // The held-back hit message has to come out before the defender moves, or the text would
        // follow the blink it led to. The banishment and teleport steps do the same.
        print_pending_hit_message();
        if (defender_seen)
            effect_noticed = true;
        defender->blink(true);
        return false;
    }
    if (one_chance_in(3))
    {
        // In the Abyss this step does nothing; elsewhere half of the cases end here without
        // effect.
        if (you.level_type == LEVEL_ABYSS || !coinflip())
            return false;
        print_pending_hit_message();
        // Being banished by a visible wielder teaches the player the weapon's brand: an artefact
        // learns that one property, an ordinary weapon gets its type flag. Fixed and unrandom
        // artefacts are left out and only set effect_noticed.
        if (defender->atype() == ACT_PLAYER && attacker_seen && weapon
            && !is_fixed_artefact(*weapon) && !is_unrandom_artefact(*weapon))
        {
            if (is_artefact(*weapon))
                artefact_learn_property(*weapon, RAP_BRAND);
            else
                set_item_ident_flags(*weapon, ISFLAG_TYPE_KNOWN);
        }
        else if (defender_seen)
            effect_noticed = true;
        defender->banish(attacker->name(DESC_PLAIN, true));
        return true;
    }

    print_pending_hit_message();
    if (defender_seen)
        effect_noticed = true;
    // The one-in-five roll comes first.
    const bool abyss_shift = one_chance_in(5);
    // Both rolls sit in named variables because C++ leaves the evaluation order of call arguments
    // open, which could swap the random draws.
    const bool now = coinflip();
    defender->teleport(now, abyss_shift);
    return false;
}

void melee_context::drain_defender()
{
    // Monsters escape the whole effect a third of the time; the player has no such chance.
    if (defender->atype() == ACT_MONSTER && one_chance_in(3))
        return;

    // Resistance widens the divisor: with damage_done 20 the extra is 1 to 10 at resistance 0 and
    // 1 to 7 at resistance 1.
    extra_damage = random2(damage_done) / (defender->res_negative_energy() + 2) + 1;
    // When no experience is drained the extra damage above still stands; only the message and the
    // conduct are skipped.
    if (!defender->drain_experience(attacker, true, 3))
        return;

    if (defender->atype() == ACT_PLAYER)
        effect_noticed = true;
    else if (defender_seen)
        effect_message = attacker->name(DESC_CAP_THE, false) + " "
                         + attacker->conjugate_verb("drain") + " " + defender_object_name() + "!";
    attacker->god_conduct(CONDUCT_NECROMANCY, 2);
}

void melee_context::elemental_brand_damage(beam_type flavour, int resistance, const char* verb)
{
    // Before resistance the extra is at most about half the blow: damage_done 20 gives 1 to 10.
    extra_damage =
        resisted_damage(*defender, flavour, resistance, random2(damage_done) / 2 + 1, false);
    // A null verb means the damage is set without a message. An extra of 5 ends in a full stop, 6
    // in an exclamation mark.
    if (extra_damage > 0 && verb && show_messages)
    {
        effect_message = attacker->name(DESC_CAP_THE, false) + " " + attacker->conjugate_verb(verb)
                         + " " + defender_object_name() + (extra_damage > 5 ? "!" : ".");
    }
}

int melee_context::effective_fire_resistance(int resistance) const
{
    // The Sword of Daveruv burns through one level of fire resistance.
    if (weapon && is_fixed_artefact(*weapon) && weapon->special == SPWPN_SWORD_OF_DAVERUV)
        return resistance - 1;
    return resistance;
}

bool melee_context::defender_is_unholy() const
{
    if (defender->atype() == ACT_PLAYER)
        return player_is_unholy();
    return monster_is_unholy(static_cast<const monsters&>(*defender));
}

// At most one side effect happens per call, tried in the order feature, shaft, then noise or
// smoke. Nothing happens if a miscast above level 0 is pending or the attacker is dead.
void melee_context::chaos_weapon_side_effects()
{
    if (miscast_level > 0 || !attacker->alive())
        return;

    const coord_def where = attacker->pos();

    if (one_chance_in(100))
    {
        const int feat = grd(where);
        // A notable feature the player remembers but cannot see at present is left where it is.
        const bool remembered_unseen =
            is_notable_terrain(remembered_object_at(where)) && !player_sees_cell(where);
        if (grid_stair_direction(feat) != CMD_NO_CMD && feat != DNGN_ENTER_SHOP
            && !remembered_unseen)
        {
            // The default coordinate stands for no target: there is no living defender, or it
            // shares the attacker's cell.
            const coord_def toward = !defender || !defender->alive() || defender->pos() == where
                                         ? coord_def()
                                         : defender->pos();
            // If the feature could not be moved, control goes on to the remaining effects.
            if (move_feature_nearby(where, toward))
            {
                drop_level_zero_miscast(miscast_level);
                return;
            }
        }
    }

    // An item on the floor is enough even when the attacker itself cannot fall. The roll comes
    // last, so it is drawn only where a shaft is possible.
    if (shaft_allowed_here(current_level_id())
        && (attacker->can_fall_through_shaft() || igrd(where) != NON_ITEM) && one_chance_in(1000))
    {
        attacker->fall_through_shaft();
        drop_level_zero_miscast(miscast_level);
        return;
    }

    if (!weapon)
        return;

    // Smoke takes the one case in a thousand; the other 999 may make a noise, and then only if the
    // cell is in earshot and a further one-in-200 roll succeeds.
    if (!one_chance_in(1000))
    {
        if (can_hear_at(where) && one_chance_in(200))
        {
            std::string text;
            if (you.can_see(attacker))
            {
                // Names and database text are built as text, never as a
                // format.
                text = lookup_speech_string("weapon_noises");
                const std::string name = weapon_name(DESC_CAP_YOUR, 5);
                text = replace_all(replace_all(text, "@Your_weapon@", name), "@The_weapon@", name);
            }
            else
            {
                const std::string heard = lookup_speech_string("weapon_noise");
                if (!heard.empty())
                    text = "You hear " + heard;
            }
            // Without database text there is no sound, no noise to wake others, and a level 0
            // miscast stays as it was.
            if (!text.empty())
            {
                mpr(text, MSGCH_SOUND);
                make_noise(15, where);
                drop_level_zero_miscast(miscast_level);
            }
        }
        return;
    }

    mpr_literal("Smoke pours forth from " + weapon_name(DESC_NOCAP_YOUR, 5) + "!");
    // Picked before the call so that its random draw surely precedes the random2 for the size
    // argument.
    const cloud_type smoke = random_smoke_type();
    big_cloud(smoke, KC_OTHER, where, 20, random2(8) + 4, -1);
    drop_level_zero_miscast(miscast_level);
}

// ---------------------------------------------------------------------------
// The player's blows

bool vampire_can_drink_from(const monsters& mon)
{
    if (!species_lives_on_blood(you.species) || you.hunger_state == HUNGER_ENGORGED)
        return false;
    if (monster_is_summoned(mon) || !mons_type_has_blood(mon.type))
        return false;
    const int corpse = mons_type_corpse_kind(mon.type);
    // Corpse kinds 1 and 2 will do for anyone who passed the tests above, kind 3 needs poison
    // resistance, and other kinds are refused.
    return corpse == 1 || corpse == 2 || (corpse == 3 && player_res_poison());
}

void melee_context::practise_attack_skills()
{
    // Defenders with this flag teach only beginners: weapon skill and fighting both stop gaining
    // from them at level 2. Against others, weapon skill is practised on every call and fighting
    // one time in three.
    const bool harmless = defender->has_top_species_flag();
    if (!harmless || you.skills[weapon_skill] < 2)
        practise_skill(weapon_skill, 1);
    if (!(harmless && you.skills[SK_FIGHTING] > 1) && one_chance_in(3))
        practise_skill(SK_FIGHTING, 1);
}

// The checks are independent and add up, so one blow can report several conducts; only holy and
// demonic exclude each other, with holy tested first.
void melee_context::weapon_attack_conducts()
{
    if (wield_effect == 6 && coinflip())
    {
        torment_area(-3, you.pos());
        apply_god_conduct(CONDUCT_UNHOLY, 5, true);
    }
    if (wield_effect == 7 || wield_effect == 3)
        apply_god_conduct(CONDUCT_NECROMANCY, 3, true);

    if (weapon && weapon->base_type == OBJ_WEAPONS)
    {
        if (is_holy_item(*weapon))
            apply_god_conduct(CONDUCT_HOLY, 1, true);
        else if (is_demonic_weapon(*weapon))
            apply_god_conduct(CONDUCT_UNHOLY, 1, true);
    }

    if (weapon && is_fixed_artefact(*weapon) && weapon->special >= 192 && weapon->special <= 194)
        apply_god_conduct(CONDUCT_UNHOLY, 3, true);
}

void melee_context::player_hit_corrosive_defender()
{
    const monsters* mon = as_monster(defender);
    if (mon && mons_type_flag(mon->type, MSF_ACIDIC_BODY))
        player_weapon_acid(5);
}

// The acid meets one layer only: the wielded item, else usable gloves, else bare hands.
void player_weapon_acid(int strength)
{
    const int wielded = you.equip[EQ_WEAPON];
    if (wielded != -1)
    {
        // The chance is strength + 1 in 20, so the 5 passed for an acidic body gives 6 in 20.
        if (x_in_y_chance(strength + 1, 20))
            corrode_armour(wielded);
        // Returns even when the roll fails, so whatever is wielded keeps the acid off gloves and
        // hands.
        return;
    }
    const int gloves = you.equip[EQ_GLOVES];
    if (gloves != -1 && equipment_slot_usable(EQ_GLOVES, false))
    {
        if (x_in_y_chance(strength + 1, 20))
            corrode_armour(gloves);
        return;
    }
    mpr("Your " + your_hand(true) + " burn!");
    // Bare hands get no roll to escape: strength 5 costs 1 to 5 points each time.
    damage_player(roll_dice(1, strength), NON_MONSTER, DEATH_ACID);
}
