// The player's side of a melee attack on a monster: the hit test and the
// shield block, the damage with its stab stage and verb, the hit and miss
// messages, a wielded staff's extra damage, the vampire's bite, what follows
// a hit, and the swings of the two fixed artefacts that act before every
// attack.
// No header of its own: these are methods of melee_context, declared with the
// class in combat/melee.h.
#include <algorithm>
#include <string>

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "combat/melee_reactions.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "item_rules/item_knowledge.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/spl-miscast.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player/transform.h"
#include "player/tutorial_state.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/skills.h"
#include "religion/conduct.h"
#include "world/los.h"

// Carries out one attack by the player on a monster. player_attack sets the damage range, delay
// and stab state, rolls to hit, deals the damage, and then runs the effects that follow a hit. The
// steps share melee_context fields: damage_done, extra_damage, attack_verb, verb_suffix, and two
// message buffers that hold text back until the outcome is known. A return of true from the effect
// steps ends the attack early. The defender may die, move or wake at several points, so the order
// of these steps matters.
REVISION("$Rev: 10431 $");

// The assert keeps the cast valid: this side of the attack handles monster defenders only.
static monsters& defender_monster(actor* defender)
{
    ASSERT(defender && defender->atype() == ACT_MONSTER);
    return *static_cast<monsters*>(defender);
}

// Relies on the hunger states being ordered from the hungriest up.
static bool hungry_or_worse() { return you.hunger_state <= HUNGER_HUNGRY; }

bool melee_context::player_attack()
{
    if (called_off)
        return false;

    damage_range = weapon ? player_weapon_base_damage() : player_unarmed_base_damage();
    player_apply_attack_delay();
    player_check_stab();

    monsters& mon = defender_monster(defender);
    // Remembered so that the unarmed follow-up and the wound message are dropped if the hit has
    // moved the defender elsewhere.
    const coord_def where = defender->pos();
    bool blocked = false;
    bool conversion = false;

    if (!player_hit_roll())
        player_attack_missed();
    else
    {
        blow_landed = true;
        count_tutorial_action(options.tutorial.melee_count);

        if (defender_shield_blocks(true))
        {
            // A blocked blow does no damage, but stays marked as landed until line-by-line
            // handling below has dealt with the death check and the conversion.
            damage_done = 0;
            blocked = true;
        }
        else
            player_calc_damage();

        // Asked before the attack event and the damage, so asleep() tells how the blow found the
        // orc and not how it left it.
        conversion = you.religion == GOD_BEOGH && defender->monster_species() == MONS_ORC
                     && !defender->is_summoned(nullptr, nullptr) && !monster_is_shapeshifter(mon)
                     && !player_has_penance() && you.piety >= piety_threshold(2)
                     && sees_target_index(*defender, MHITYOU) && defender->asleep();

        monster_event(mon, MEV_ATTACKED, MHITYOU, coord_def(), !stab_tried);

        if (damage_done > 0)
        {
            // Summoned and submerged monsters leave no blood. The amount is capped by the hit
            // points left, so it has to be worked out before the damage is dealt.
            if (defender->can_bleed() && !defender->is_summoned(nullptr, nullptr)
                && !defender->submerged())
            {
                const int blood = blood_from_damage(damage_done, you.damage_type(-1));
                splash_blood_at(where, mon.type, std::min(blood, defender->hit_points()), true,
                                true);
            }
            player_announce_hit();
        }
        else if (!blocked)
        {
            // The words for a harmless hit on a seen monster are held back, because a staff or
            // brand may still hurt it. player_hits_monster_effects then chooses the ending.
            if (defender_seen)
                pending_hit_message =
                    "You " + attack_verb + " " + defender_name(DESC_NOCAP_THE) + ".";
            else
                player_announce_hit();
        }

        player_inflict_damage();
        // A harmless or blocked blow teaches no weapon skill.
        if (damage_done != 0)
            practise_attack_skills();

        // On a kill the after-effects have already run inside this call, so nothing below may run
        // them again.
        if (player_killed_defender())
            return true;

        player_hit_corrosive_defender();
        if (species_lives_on_blood(you.species) && hungry_or_worse() && stab_tried
            && stab_quality > 0)
            player_vampire_bite(mon, damage_done, true);

        // Clearing the flag this late makes a blocked blow skip the staff and brand effects below,
        // while the unarmed follow-up can still be tried.
        if (blocked)
            blow_landed = false;
        if (conversion)
        {
            orc_conversion_check(mon, true);
            return true;
        }
    }

    if (blow_landed && player_hits_monster_effects(false))
        return true;

    // Kept apart, because the follow-up may change blow_landed, and a first hit must still count
    // for the result.
    const bool hit_before = blow_landed;
    if (unarmed_allowed && defender->alive() && defender->pos() == where && player_aux_unarmed())
        return true;

    if ((hit_before || blow_landed) && mon.type != -1 && defender->alive()
        && defender->pos() == where)
    {
        monster_wound_message(mon);
    }
    return hit_before || blow_landed;
}

void melee_context::player_attack_missed()
{
    blow_landed = false;
    // A sleeping monster that is missed sleeps on and is not told.
    if (!defender->asleep())
        monster_event(defender_monster(defender), MEV_ATTACKED, MHITYOU, coord_def(), true);
    // player_miss_message ends with a space, so the name can follow it directly.
    mpr_literal(player_miss_message() + defender_name(DESC_NOCAP_THE) + ".");
}

std::string melee_context::player_miss_message()
{
    // The armour is blamed only if half its penalty would have turned the miss into a hit. With a
    // penalty of 6, a to_hit of 12 and an evasion of 15, 3 + 12 reaches 15 and it is blamed; with
    // an evasion of 16 it is a plain miss.
    if (armour_hit_penalty > 0 && armour_hit_penalty / 2 + to_hit >= defender->evasion(attacker))
        return "Your armour prevents you from hitting ";
    return "You miss ";
}

void melee_context::player_announce_hit()
{
    // The suffix comes straight after the defender's name, so it needs a leading space; one that
    // already has it is left alone.
    if (!verb_suffix.empty() && verb_suffix[0] != ' ')
        verb_suffix = " " + verb_suffix;
    mpr_literal("You " + attack_verb + " " + defender_name(DESC_NOCAP_THE) + verb_suffix
                + damage_debug_suffix() + attack_strength_punctuation());
}

// The verb of an unarmed blow in a transformation, by damage band (up to
// 17, 18 to 35, 36 and more).
static std::string form_attack_verb(int form, int damage, const actor* defender)
{
    // The band is the index into the three-word tables: 17 gives 0, 18 gives 1, and 36 gives 2.
    const int band = damage < 18 ? 0 : damage < 36 ? 1 : 2;
    static const char* const bite[] = {"bite", "bite", "maul"};
    static const char* const blades[] = {"slash", "slice", "shred"};
    static const char* const claws[] = {"claw", "mangle", "eviscerate"};
    static const char* const fists[] = {"punch", "pummel", "pummel"};
    static const char* const dragon[] = {"claw", "bite", "maul"};
    switch (form)
    {
    case TRAN_SPIDER:
    case TRAN_BAT:
        return bite[band];
    case TRAN_BLADE_HANDS:
        return blades[band];
    case TRAN_STATUE:
    case TRAN_LICH:
        return player_has_usable_claws(you, true) ? claws[band] : fists[band];
    case TRAN_ICE_BEAST:
        return fists[band];
    case TRAN_DRAGON:
        // The trample needs the top band and a body of medium size or less, and then happens half
        // the time. Otherwise the table's "maul" is used.
        if (band == 2 && defender && defender->body_size(PSIZE_BODY, false) <= SIZE_MEDIUM
            && coinflip())
        {
            return "trample on";
        }
        return dragon[band];
    default:
        return "hit";
    }
}

// Sets attack_verb, and for some heavy blows verb_suffix, and returns the damage unchanged on
// every path. The tests go from the most general to the most special: weak blows, unarmed forms,
// ordinary fists or claws, then the weapon's kind of damage.
int melee_context::choose_attack_verb(int damage)
{
    enum wielded_class
    {
        UNARMED,
        STAFF,
        WEAPON,
        OTHER
    };
    const wielded_class held = !weapon                            ? UNARMED
                               : item_is_staff(*weapon)           ? STAFF
                               : weapon->base_type == OBJ_WEAPONS ? WEAPON
                                                                  : OTHER;

    // Below 7 the weapon does not matter, except that an object that is neither weapon nor staff
    // bashes clumsily. A bat is let through, so that even its weakest unarmed blow is a bite.
    if (damage < 7 && !player_in_bat_form())
    {
        attack_verb = held == OTHER ? "clumsily bash" : "hit";
        return damage;
    }

    const int form = you.attribute[ATTR_CURRENT_FORM];
    if (held == UNARMED && form != TRAN_NONE)
    {
        attack_verb = form_attack_verb(form, damage, defender);
        return damage;
    }

    const int band = damage < 18 ? 0 : damage < 36 ? 1 : 2;
    // -1 stands for a blow without a weapon; it keeps random_damage_type from being given a null
    // weapon.
    const int kind = held == UNARMED ? -1 : random_damage_type(*weapon);
    if (kind == -1)
    {
        static const char* const fists[] = {"punch", "pummel", "pummel"};
        static const char* const claws[] = {"claw", "mangle", "eviscerate"};
        const bool clawing = (you.damage_type(-1) & 0xf000) == 0x7000;
        attack_verb = clawing ? claws[band] : fists[band];
        return damage;
    }

    switch (kind)
    {
    case DAM_BASH:
    {
        static const char* const verbs[] = {"", "bludgeon", "crush"};
        // The first entry of the table is never read, since the lowest band picks one of two words
        // at random here.
        attack_verb = band == 0 ? (one_chance_in(4) ? "thump" : "sock") : verbs[band];
        if (band == 2)
            verb_suffix = " like a grape";
        break;
    }
    case DAM_SLICE:
    {
        static const char* const verbs[] = {"slash", "slice", "open"};
        attack_verb = verbs[band];
        // Only the top band adds a suffix. A damage of 40 throughout reads "You open the orc like
        // a pillowcase!!!".
        if (band == 2)
            verb_suffix = " like a pillowcase";
        break;
    }
    case DAM_PIERCE:
    {
        static const char* const verbs[] = {"puncture", "impale", "spit"};
        attack_verb = verbs[band];
        if (band == 2)
        {
            // The hog wording needs a defender the player can see, so an unseen hog is not given
            // away.
            const bool hog = defender->atype() == ACT_MONSTER && defender_seen
                             && mons_genus(defender->monster_type()) == MONS_HOG;
            verb_suffix = hog ? " like the proverbial pig" : " like a pig";
        }
        break;
    }
    case DAM_WHIP:
    {
        static const char* const verbs[] = {"whack", "thrash", "thrash"};
        attack_verb = verbs[band];
        break;
    }
    default:
        attack_verb = "hit";
        break;
    }
    return damage;
}

int melee_context::player_apply_stab(int damage)
{
    // Without a stab the damage passes through untouched, and monsters that see the player are
    // alerted. The stab path below does not call for that.
    if (!stab_tried)
    {
        stab_quality = 0;
        alert_monsters_seeing_player();
        return damage;
    }

    const std::string target = defender->name(DESC_NOCAP_THE, false);
    switch (stab_quality)
    {
    case 1:
        mpr_literal(defender->name(DESC_CAP_THE, false) + " fails to defend "
                    + defender->pronoun(4, false) + ".");
        break;
    case 2:
        if (one_chance_in(3))
            mpr_literal("You strike " + target + " from behind!");
        else
            mpr_literal("You catch " + target + " completely off-guard!");
        break;
    case 3:
        if (coinflip())
            mpr_literal("You strike " + target + " from a blind spot!");
        else
            mpr_literal("You catch " + target + " momentarily off-guard.");
        break;
    default:
        break;
    }

    // Practice and the god's judgement follow the attempt, so they apply even if stab_quality is 0
    // and the damage gets no bonus.
    practise_skill(SK_STABBING, 1 + random2avg(5, 4));
    apply_god_conduct(CONDUCT_STAB, 4, true);

    if (stab_quality != 0)
    {
        // Raised to at least 1 first, so a successful stab never enters the bonus with nothing to
        // build on.
        damage = std::max(1, damage);
        // With a stabbing skill of 10 and a dexterity of 15 the chance is 26 in 200.
        if (defender->asleep() && x_in_y_chance(you.skills[SK_STABBING] + you.stat_dex + 1, 200))
        {
            monsters& mon = defender_monster(defender);
            mon.energy = std::max(0, mon.energy - random2(you.stat_dex + 1));
        }
        damage = stab_damage_bonus(damage);
    }
    return damage;
}

void melee_context::identify_weapon_pluses()
{
    // Bare hands, other objects and launchers have nothing to learn here, and pluses that are
    // already known are not announced twice.
    if (!weapon || weapon->base_type != OBJ_WEAPONS || is_range_weapon(*weapon)
        || (weapon->flags & ISFLAG_PLUSES_KNOWN))
    {
        return;
    }
    // The skill is the chance in percent: at 20, one call in five succeeds.
    if (!x_in_y_chance(you.skills[weapon_skill], 100))
        return;
    // Set before the message, so that the name shown can include what was just learnt.
    set_item_ident_flags(*weapon, ISFLAG_PLUSES_KNOWN);
    mpr_literal("You are wielding " + item_name(*weapon, DESC_NOCAP_A) + ".");
    more_prompt();
    you.redraw_weapon = true;
}

// Runs in two ways. For a defender that has just died it gives only the feeding effects and
// returns true; for a living one it applies beheading, staff and brand, and returns whether the
// attack is over.
bool melee_context::player_hits_monster_effects(bool monster_died)
{
    weapon_attack_conducts();
    monsters& mon = defender_monster(defender);

    if (monster_died)
    {
        // A successful bite ends the step here, so one kill never feeds the player by both the
        // bite and the weapon's drain.
        if (species_lives_on_blood(you.species) && hungry_or_worse() && stab_tried
            && stab_quality > 0 && player_vampire_bite(mon, damage_done, true))
        {
            return true;
        }
        // Only natural creatures that are not summoned feed the weapon, and only a wounded player
        // gains. Even then, one time in five it gives nothing.
        if (brand == SPWPN_VAMPIRICISM && you.equip[EQ_WEAPON] != -1
            && defender->holiness() == MH_NATURAL && !defender->is_summoned(nullptr, nullptr)
            && damage_done > 0 && you.hp < you.hp_max && !one_chance_in(5))
        {
            mpr("You feel better.");
            player_inc_hp(random2(damage_done) + 1);
            if (you.hunger_state != HUNGER_ENGORGED)
                add_nutrition(30 + random2avg(59, 2));
            apply_god_conduct(CONDUCT_NECROMANCY, 2, true);
        }
        return true;
    }

    // A blow that cuts off a head is used up by it: no staff or brand effect follows.
    if (check_decapitation(damage_done, you.damage_type(-1)))
        return !defender->alive();

    staff_damage();
    // The brand is tried only if the staff added no damage, so the two never add up.
    if (extra_damage == 0 && apply_damage_brand())
        return true;

    if (!pending_hit_message.empty())
    {
        // The held-back words are completed now: with extra damage they print as they stand,
        // without it the player is told the hit did nothing. This comes before the effect message,
        // so that the blow is reported first.
        if (extra_damage <= 0)
        {
            mpr_literal("You " + attack_verb + " " + defender_name(DESC_NOCAP_THE)
                        + ", but do no damage.");
            pending_hit_message.clear();
        }
        else
            print_pending_hit_message();
    }

    if (show_messages && !effect_message.empty())
    {
        mpr_literal(effect_message);
        if (miscast_level == 0)
            miscast_level = -1;
    }

    if (extra_damage > 0)
        defender->hurt(&you, extra_damage, BEAM_MISSILE, true);
    return !defender->alive();
}

void melee_context::staff_damage()
{
    extra_damage = 0;
    // random2(15) gives 0 to 14, so an evocations skill of 4 works 5 times in 15 and a skill of 14
    // never fails.
    if (!weapon || !item_is_staff(*weapon) || random2(15) > you.skills[SK_EVOCATIONS])
        return;

    monsters& mon = defender_monster(defender);
    switch (weapon->sub_type)
    {
    case STAFF_FIRE:
        extra_damage = resisted_damage(*defender, BEAM_FIRE, defender->res_fire(),
                                       staff_skill_roll(SK_FIRE_MAGIC), false);
        // The message is set only if some damage got through, so a fully resisted hit stays
        // silent.
        if (extra_damage)
            effect_message = "You burn " + defender_name(DESC_NOCAP_THE) + "!";
        break;
    case STAFF_COLD:
        extra_damage = resisted_damage(*defender, BEAM_COLD, defender->res_cold(),
                                       staff_skill_roll(SK_ICE_MAGIC), false);
        if (extra_damage)
            effect_message = "You freeze " + defender_name(DESC_NOCAP_THE) + "!";
        break;
    case STAFF_POISON:
        // Skill and damage add up to a percentage with a ceiling of 30: a skill of 12 and a damage
        // of 9 give 21. This staff sets no extra_damage, so it is not identified at the end of
        // this method.
        if (x_in_y_chance(std::min(30, you.skills[SK_POISON_MAGIC] + damage_done), 100))
        {
            // The poison's own message follows the blow's.
            if (!pending_hit_message.empty())
            {
                mpr_literal("You " + attack_verb + " " + defender_name(DESC_NOCAP_THE)
                            + ", but do no damage.");
                pending_hit_message.clear();
            }
            poison_monster(mon, KC_YOU, 1, false, true);
        }
        break;
    case STAFF_DEATH:
        // The chance grows with skill, from one in eight at 0 to certainty at 7.
        if (defender->res_negative_energy() == 0 && x_in_y_chance(you.skills[SK_NECROMANCY] + 1, 8))
        {
            extra_damage = staff_skill_roll(SK_NECROMANCY);
            if (extra_damage)
            {
                effect_message = defender_name(DESC_CAP_THE) + " convulses in agony!";
                apply_god_conduct(CONDUCT_NECROMANCY, 4, true);
            }
        }
        break;
    case STAFF_AIR:
        // A skill of 5 and a damage of 7 succeed 12 times in 20; from a sum of 20 on it is
        // certain.
        if (random2(20) < you.skills[SK_AIR_MAGIC] + damage_done)
        {
            extra_damage = resisted_damage(*defender, BEAM_ELECTRICITY, defender->res_elec(),
                                           staff_skill_roll(SK_AIR_MAGIC), false);
            if (extra_damage)
                effect_message = defender_name(DESC_CAP_THE) + " is jolted!";
        }
        break;
    case STAFF_EARTH:
        // Unlike the elements, this is met by the defender's armour and not by a resistance.
        extra_damage = defender_armour_reduction(staff_skill_roll(SK_EARTH_MAGIC));
        if (extra_damage <= 0)
        {
            // The armour took it all: nothing shows, nothing is learnt.
            extra_damage = 0;
            return;
        }
        effect_message = "You crush " + defender_name(DESC_NOCAP_THE) + "!";
        break;
    default:
        break;
    }

    // Only a staff that visibly did damage gives itself away. The type is marked as known before
    // the name is built for the message.
    if (extra_damage > 0 && !type_is_identified(*weapon))
    {
        set_item_ident_flags(*weapon, ISFLAG_TYPE_KNOWN);
        set_item_id_state(*weapon, IDSTATE_KNOWN);
        mpr_literal("You are wielding " + item_name(*weapon, DESC_NOCAP_A) + ".");
        more_prompt();
        you.redraw_weapon = true;
    }
}

// Returns false, with nothing changed, if there is nothing to drink. Otherwise the bite heals,
// feeds and is judged by the god, and the result is true even if the player gained nothing. The
// species must be checked by the caller.
bool melee_context::player_vampire_bite(monsters& mon, int damage, bool stab_bite)
{
    ASSERT(species_lives_on_blood(you.species));
    if (!vampire_can_drink_from(mon))
        return false;

    const int blood = mons_type_corpse_kind(mon.type);
    const bool bat = player_in_bat_form();
    const std::string target = mon.name(DESC_NOCAP_THE, false);
    if (!stab_bite || bat)
        mpr_literal("You draw " + target + "'s blood!");
    else
        mpr_literal("You bite " + target + ", and draw " + mon.pronoun(3, false) + " blood!");

    if (you.hp < you.hp_max)
    {
        // The experience level caps only the first roll. With a damage of 10 at level 3 it gives 1
        // to 3, and blood of kind 1 adds another 1 to 10 beyond the cap.
        int heal = std::min(random2(damage) + 1, you.experience_level);
        if (blood == 1)
            heal += random2(damage) + 1;
        if (bat)
            heal /= 2;
        // Halving for a bat can turn a heal of 1 into 0, and then no message is shown.
        if (heal > 0)
        {
            player_inc_hp(heal);
            mpr(std::string("You feel ") + (you.hp == you.hp_max ? "much " : "") + "better.");
        }
    }

    if (you.hunger_state != HUNGER_ENGORGED)
    {
        // Kind 1 feeds 30 to 88, kinds 2 and 3 feed 15 to 43, and other kinds nothing. A bat gets
        // half of it.
        int food = blood == 1                 ? 30 + random2avg(59, 2)
                   : blood == 2 || blood == 3 ? 15 + random2avg(29, 2)
                                              : 0;
        if (bat)
            food /= 2;
        add_nutrition(food);
    }

    apply_god_conduct(CONDUCT_DRINK_BLOOD, 5 + random2(4), true);
    return true;
}

// Acts on the attacker, not the defender, and does nothing for a wield_effect without a case.
void melee_context::fixed_artefact_attack_effects()
{
    switch (wield_effect)
    {
    case 2: // the Wrath of Vezu
        if (coinflip())
            attacker->go_berserk(false);
        break;
    case 9: // the Staff of Vedav Mu
        if (one_chance_in(9))
        {
            // Rolled into locals one after the other, because C++ does not fix the order in which
            // the arguments of a call are evaluated, and the random rolls would otherwise have no
            // certain order.
            const int power = random2(9);
            const int margin = random2(70);
            spell_miscast(attacker, SELF_UNKNOWN_MISCAST, SPTYP_DIVINATION, power, margin,
                          "the Staff of Vedav Mu");
        }
        break;
    default:
        break;
    }
}
