/*
 * Applies the effects of potions, whether drunk from the pack or from a fountain. The drink
 * command tries a fountain underfoot when no slot was given, then picks and checks a pack potion;
 * both ways meet in apply_potion, which works out the divisors and hands over to one effect per
 * type. The effects change the player's durations, hit points, stats and nutrition directly.
 * Whether the type was known is read before the effect, because it weighs on the gods' reactions
 * and the type is marked as known afterwards.
 */
#include "item_rules/potion.h"

#include <algorithm>
#include <string>

#include "actions/interrupts.h"
#include "actions/player_rules.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/pack_quantity.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/spells1.h"
#include "magic/stat_loss.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/hint_events.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_mesmer.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/experience.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/mutate.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_losses.h"
#include "religion/conduct.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

// ---------------------------------------------------------------------------
// The effects.

namespace
{
// The two divisors of one application: `d` for the amounts (a thirsty
// vampire gets half), `x` for the chaos god's interest in harm.
struct potion_divisors
{
    int d = 1;
    int x = 1;
};
} // namespace

static void xom_interest(int amount)
{
    // Division can bring a small amount down to 0, and then the god is not called at all.
    if (amount > 0)
        raise_xom_interest(amount);
}

static void drink_heal_wounds(const potion_divisors& div)
{
    // The roll and its constant are divided together, so a divisor of 2 halves the whole healing
    // and not just the random part.
    player_inc_hp((random2avg(28, 3) + 10) / div.d);
    mpr("You feel much better.");
    if (you.hp >= you.hp_max)
    {
        player_restore_rotted_hp((random2avg(5, 2) + 2) / div.d);
        // The points are set to the maximum after the rot is restored, so a maximum raised by that
        // is filled as well.
        player_set_hp(you.hp_max, false);
    }
}

static void drink_healing(const potion_divisors& div)
{
    // This heals 5 to 11 points before division.
    player_inc_hp((random2(7) + 5) / div.d);
    mpr("You feel better.");
    if (you.hp >= you.hp_max)
    {
        player_restore_rotted_hp(1);
        player_set_hp(you.hp_max, false);
    }
    // The cures are complete whatever the divisor; a halved potion still ends poison, confusion,
    // disease and rotting.
    you.disease = 0;
    you.duration[DUR_POISONING] = 0;
    you.rotting = 0;
    you.duration[DUR_CONF] = 0;
    you.redraw_hp = true;
}

static void drink_might(int power, const potion_divisors& div, bool was_known)
{
    // Read before the duration grows, since it decides between the strength bonus and
    // contamination. A second potion thus lengthens the might without adding another 5 strength.
    const bool mighty = you.duration[DUR_MIGHT] > 0;
    mprf_channel(MSGCH_DURATION, "You feel %s all of a sudden.",
                 mighty ? "mightier" : "very mighty");
    if (!mighty)
        player_modify_stat(STAT_STR, 5, true);
    else
        magic_contamination(1, was_known, false);
    // With 60 turns left and 40 more rolled, the sum of 100 is cut to 80.
    you.duration[DUR_MIGHT] = std::min(you.duration[DUR_MIGHT] + (random2(power) + 35) / div.d, 80);
    apply_god_conduct(CONDUCT_STIMULANT, random2(4) + 4, was_known);
}

static void drink_stat_gain(int mutation)
{
    // The hint is given when the mutation took hold, not for each potion drunk.
    if (mutate(mutation, true, false, false, true))
        tutorial_hint(TEV_MUTATED);
}

static void drink_levitation(int power)
{
    mprf_channel(MSGCH_DURATION, "You feel %s buoyant.", you.airborne() ? "more" : "very");
    if (!you.airborne())
        mpr("You gently float upwards from the floor.");

    // The amulet that steers the flight shows itself as the flight begins.
    const int amulet = you.equip[EQ_AMULET];
    const bool own_control = player_has_intrinsic_amulet_effect(AMU_CONTROLLED_FLIGHT);
    // This must run before the duration is raised, as a duration of 0 marks the start of the
    // flight. A player who has the control without the amulet would notice nothing new, so the
    // amulet then stays unknown.
    if (you.duration[DUR_LEVITATION] == 0 && amulet != -1 && !own_control)
    {
        item_record& item = you.inv[amulet];
        if (item.base_type == OBJ_JEWELLERY && item.sub_type == AMU_CONTROLLED_FLIGHT
            && !is_artefact(item) && !type_is_identified(item))
        {
            set_type_id_state(OBJ_JEWELLERY, AMU_CONTROLLED_FLIGHT, IDSTATE_KNOWN);
            set_item_ident_flags(item, ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN);
            mpr_literal(
                format_whole("You are wearing: %s", item_name(item, DESC_INVENTORY_EQUIP).c_str()));
        }
    }
    // The extra time is 25 turns or more, but 90 turns left still end at 100.
    you.duration[DUR_LEVITATION] =
        std::min(you.duration[DUR_LEVITATION] + random2(power) + 25, 100);
    update_burden_state();
}

static void drink_poison(int type, const potion_divisors& div)
{
    const bool strong = type == POT_STRONG_POISON;
    // Resistance ends it here, so the god sees no harm worth his interest.
    if (player_res_poison())
    {
        mpr_printf("You feel %s nauseous.", strong ? "quite" : "slightly");
        return;
    }
    mprf_channel(MSGCH_WARN, "That liquid tasted %s nasty...", strong ? "extremely" : "very");
    player_poison(strong ? random2avg(13, 2) + 3 : random2avg(5, 2) + 1);
    xom_interest(128 / div.x);
}

static void drink_invisibility(int power)
{
    const bool invisible = you.duration[DUR_INVIS] > 0;
    mpr(invisible ? "You fade further into invisibility." : "You fade into invisibility!",
        MSGCH_DURATION);
    // Invisibility and a glowing outline do not go together.
    you.duration[DUR_BACKLIGHT] = 0;
    // The first potion lasts at least 15 turns; a further one adds a bare roll, which may be 0.
    // Both are held to 100.
    const int turns = invisible ? you.duration[DUR_INVIS] + random2(power) : random2(power) + 15;
    you.duration[DUR_INVIS] = std::min(turns, 100);
    you.duration[DUR_BACKLIGHT] = 0;
}

static void drink_porridge()
{
    // Drinkers of blood and full carnivores, at level 3, get the message but no nutrition.
    if (species_lives_on_blood(you.species) || you.mutations[MUT_CARNIVOROUS] == 3)
    {
        mpr("Blech - that potion was really gluggy!");
        return;
    }
    mpr("That potion was really gluggy!");
    add_nutrition(6000);
}

static void drink_experience()
{
    if (you.experience_level >= MAX_EXPERIENCE_LEVEL)
    {
        mpr("A flood of memories washes over you.");
        return;
    }
    mpr("You feel more experienced!");
    // The total is replaced, not added to, and must be set before the level change is worked out
    // from it.
    you.experience = experience_for_level(you.experience_level + 2) + 1;
    experience_level_change(false);
}

static void drink_restore_abilities()
{
    bool breath = false;
    if (you.duration[DUR_BREATH_WEAPON])
    {
        you.duration[DUR_BREATH_WEAPON] = 0;
        mpr("You have got your breath back.", MSGCH_RECOVERY);
        breath = true;
    }
    // Stat 4 restores all three.
    const bool restored = restore_stats_effect(4, 0, false, MSGCH_PLAIN);
    // Said when neither the breath nor a stat had anything to restore, so the potion is never
    // silent.
    if (!restored && !breath)
        mpr("You feel refreshed.");
}

// Three outcomes are tried in order: a blood drinker who is not well fed just loses nutrition, a
// rage that is building up is called off, and otherwise the player goes berserk. The god's
// interest belongs to the last, and only if it works.
static void drink_berserk_rage()
{
    if (species_lives_on_blood(you.species) && you.hunger_state <= HUNGER_SATIATED)
    {
        mpr("You feel slightly irritated.");
        spend_nutrition(100);
        return;
    }
    if (you.duration[DUR_BUILDING_RAGE])
    {
        you.duration[DUR_BUILDING_RAGE] = 0;
        mpr("Your blood cools.");
        return;
    }
    if (player_go_berserk(true))
        xom_interest(64);
}

static void drink_cure_mutation()
{
    mpr("It has a very clean taste.");
    // The seven tries grow less likely: the first removes a mutation 9 times in 10, the last 3
    // times in 10, for about 4 attempts on average.
    for (int i = 0; i < 7; ++i)
        if (random2(10) > i)
            remove_mutation(MUT_RANDOM_ANY, false);
}

static void drink_mutation(bool was_known)
{
    mpr("You feel extremely strange.");
    // The results are not looked at, so the hint and both conducts follow even if none of the
    // three mutations took hold.
    for (int i = 0; i < 3; ++i)
        mutate(MUT_RANDOM_ANY);
    tutorial_hint(TEV_MUTATED);
    apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 10, was_known);
    apply_god_conduct(CONDUCT_STIMULANT, random2(4) + 4, was_known);
}

static void drink_resistance(int power, const potion_divisors& div, bool was_known)
{
    mpr("You feel protected.", MSGCH_DURATION);
    // Each resistance has its own roll, so they end at different times. The turns are added to
    // what is left, without an upper bound here.
    for (int dur : {DUR_RESIST_FIRE, DUR_RESIST_COLD, DUR_RESIST_POISON, DUR_INSULATION})
        you.duration[dur] += (random2(power) + 10) / div.d;
    magic_contamination(1, was_known, false);
}

static void drink_blood(int type, const potion_divisors& div, bool was_known)
{
    if (species_lives_on_blood(you.species))
    {
        if (type == POT_BLOOD)
        {
            mpr("Yummy - fresh blood!");
            add_nutrition(1000);
        }
        else
        {
            mpr("This tastes delicious!");
            add_nutrition(800);
        }
    }
    else
    {
        // Blood feeds others less, and a high herbivorous level bars the good outcome even for
        // someone who likes chunks.
        const int herbivorous = you.mutations[MUT_HERBIVOROUS];
        if (herbivorous <= 2 && player_likes_chunks())
        {
            mpr("This tastes like blood.");
            add_nutrition(200);
            // Only the amulet gives the taste: it may show itself.
            if (!you.mutations[MUT_GOURMAND] && !you.mutations[MUT_CARNIVOROUS])
                gourmand_amulet_applies(false);
        }
        else
        {
            mpr("Yuck - this tastes like blood.");
            // At level 0 the drinker falls ill 1 time in 4, at level 3 every time. Sickness and
            // nutrition exclude each other.
            if (x_in_y_chance(herbivorous + 1, 4))
            {
                player_sicken(random2(100) + 50);
                xom_interest(32 / div.x);
            }
            else
                add_nutrition(200);
        }
    }
    apply_god_conduct(CONDUCT_DRINK_BLOOD, random2(3) + 1, was_known);
}

bool apply_potion(int potion_type, int power, bool drank_it, bool was_known)
{
    // Power is capped once here, so no effect below needs its own limit on it.
    power = std::min(power, POTION_POWER_MAX);

    potion_divisors div;
    if (drank_it && species_lives_on_blood(you.species) && you.hunger_state <= HUNGER_HUNGRY)
        div.d = 2;
    div.x = div.d;
    // Harm the player chose knowingly amuses the god less, and least when nothing threatens. A
    // known poison gives 128 / 6 = 21 with no monsters about and 128 / 2 = 64 with them; for a
    // hungry blood drinker the divisors are 12 and 4.
    if (drank_it && was_known)
        div.x = monsters_threaten_player() ? 2 * div.d : 6 * div.d;
    const int d = div.d;

    switch (potion_type)
    {
    case POT_HEALING:
        drink_healing(div);
        break;
    case POT_HEAL_WOUNDS:
        drink_heal_wounds(div);
        break;
    case POT_SPEED:
        player_haste((random2(power) + 40) / d);
        break;
    case POT_MIGHT:
        drink_might(power, div, was_known);
        break;
    case POT_GAIN_STRENGTH:
        drink_stat_gain(MUT_STRONG);
        break;
    case POT_GAIN_DEXTERITY:
        drink_stat_gain(MUT_AGILE);
        break;
    case POT_GAIN_INTELLIGENCE:
        drink_stat_gain(MUT_CLEVER);
        break;
    case POT_LEVITATION:
        drink_levitation(power);
        break;
    case POT_POISON:
    case POT_STRONG_POISON:
        drink_poison(potion_type, div);
        break;
    case POT_SLOWING:
        // The interest depends on the effect taking hold, as it does for confusion, degeneration
        // and decay.
        if (player_slow((random2(power) + 10) / d))
            xom_interest(64 / div.x);
        break;
    case POT_PARALYSIS:
        // Paralysis already running widens the roll: from 0 it gives 2 to 7 turns, from 10 it
        // gives 2 to 17, before division.
        you.paralyse(nullptr, (random2(you.duration[DUR_PARALYSIS] + 6) + 2) / d);
        xom_interest(64 / div.x);
        break;
    case POT_CONFUSION:
        if (player_confuse((random2(8) + 3) / d))
            xom_interest(128 / div.x);
        break;
    case POT_INVISIBILITY:
        drink_invisibility(power);
        break;
    case POT_PORRIDGE:
        drink_porridge();
        break;
    case POT_DEGENERATION:
        if (drank_it)
            mpr("There was something very wrong with that liquid!");
        if (reduce_stat(STAT_ANY, (random2avg(4, 2) + 1) / d, false,
                        "drinking a potion of degeneration", true))
        {
            xom_interest(64 / div.x);
        }
        break;
    case POT_DECAY:
        if (player_rot_flesh((random2(10) + 10) / d))
            xom_interest(64 / div.x);
        break;
    case POT_WATER:
        if (species_lives_on_blood(you.species))
            mpr("Blech - this tastes like water.");
        else
        {
            mpr("This tastes like water.");
            add_nutrition(20);
        }
        break;
    case POT_EXPERIENCE:
        drink_experience();
        break;
    case POT_MAGIC:
        // Magic is not divided, so a hungry blood drinker gets the full amount.
        player_inc_mp(random2avg(28, 3) + 10);
        mpr("Magic courses through your body.");
        break;
    case POT_RESTORE_ABILITIES:
        drink_restore_abilities();
        break;
    case POT_BERSERK_RAGE:
        drink_berserk_rage();
        break;
    case POT_CURE_MUTATION:
        drink_cure_mutation();
        break;
    case POT_MUTATION:
        drink_mutation(was_known);
        break;
    case POT_RESISTANCE:
        drink_resistance(power, div, was_known);
        break;
    case POT_BLOOD:
    case POT_COAGULATED_BLOOD:
        drink_blood(potion_type, div, was_known);
        break;
    default:
        mpr("You feel bugginess flow through your body.");
        break;
    }
    // Each type ends here, an unknown one included, so the caller treats every potion drunk as
    // identified.
    return true;
}

// ---------------------------------------------------------------------------
// Fountains.

int sparkling_fountain_potion()
{
    // Each pair is a weight and its potion, and the final 0 closes the list. The weights add up to
    // 1021, not 1000, so plain water comes up 467 times in 1021, a little under half.
    return choose_weighted(
        467, POT_WATER, 48, POT_DECAY, 40, POT_MUTATION, 40, POT_HEALING, 40, POT_HEAL_WOUNDS, 40,
        POT_SPEED, 40, POT_MIGHT, 32, POT_DEGENERATION, 27, POT_LEVITATION, 27, POT_POISON, 27,
        POT_SLOWING, 27, POT_PARALYSIS, 27, POT_CONFUSION, 27, POT_INVISIBILITY, 20, POT_MAGIC, 20,
        POT_RESTORE_ABILITIES, 20, POT_RESISTANCE, 20, POT_STRONG_POISON, 20, POT_BERSERK_RAGE, 4,
        POT_GAIN_STRENGTH, 4, POT_GAIN_INTELLIGENCE, 4, POT_GAIN_DEXTERITY, 0);
}

static bool is_drinkable_fountain(int feat)
{
    return feat == DNGN_FOUNTAIN_BLUE || feat == DNGN_FOUNTAIN_SPARKLING
           || feat == DNGN_FOUNTAIN_BLOOD;
}

static void change_fountain(dungeon_feature_type feat)
{
    grd(you.pos()) = feat;
    // The map must hear of the new feature, since the grid is written directly.
    mark_cell_changed(you.pos());
}

// Drinks from the fountain underfoot: true when the turn is over, false to
// go on to the pack.
static bool drink_from_fountain()
{
    const int feat = grd(you.pos());
    // Levitating returns false, so the player may still drink from the pack in the air.
    if (you.flight_kind() == FL_LEVITATE)
    {
        mpr("You're floating high above the fountain.");
        return false;
    }
    if (you.duration[DUR_BERSERKER])
    {
        // True ends the command here without using up a turn.
        stock_message(STOCK_TOO_BERSERK);
        return true;
    }

    const char* question = feat == DNGN_FOUNTAIN_SPARKLING ? "Drink from the sparkling fountain?"
                           : feat == DNGN_FOUNTAIN_BLOOD   ? "Drink from the fountain of blood?"
                                                           : "Drink from the fountain?";
    // Declining the fountain is not a cancel: the command goes on to ask for a potion.
    if (!yesno(question, true, 0))
        return false;

    int potion = POT_WATER;
    if (feat == DNGN_FOUNTAIN_SPARKLING)
    {
        mpr("You drink the sparkling water.");
        potion = sparkling_fountain_potion();
    }
    else if (feat == DNGN_FOUNTAIN_BLOOD)
    {
        mpr("You drink the blood.");
        potion = POT_BLOOD;
    }
    else
        mpr("You drink the pure, clear water.");

    if (potion != POT_WATER && potion != POT_BLOOD)
        raise_xom_interest(64);
    // The sparkling fountain counts as unknown, since its potion was drawn at random; the other
    // two count as known.
    apply_potion(potion, POTION_POWER_FOUNTAIN, true, feat != DNGN_FOUNTAIN_SPARKLING);

    const int dry_chance = feat == DNGN_FOUNTAIN_BLUE ? 20 : feat == DNGN_FOUNTAIN_BLOOD ? 3 : 10;
    // A blue fountain dries up 1 time in 20, a blood one 1 in 3 and a sparkling one 1 in 10. A
    // sparkling one that stays wet turns blue 9 times in 50.
    if (one_chance_in(dry_chance))
    {
        mpr("The fountain dries up!");
        // This relies on the order of the features: each dry fountain must stand exactly three
        // places after its flowing kind.
        change_fountain(static_cast<dungeon_feature_type>(feat + 3));
        yorel_state.stop_cmd_repetition();
    }
    else if (feat == DNGN_FOUNTAIN_SPARKLING && random2(50) > 40)
        change_fountain(DNGN_FOUNTAIN_BLUE);

    you.turn_is_over = true;
    return true;
}

// ---------------------------------------------------------------------------
// The drink command.

void drink_command(int slot)
{
    if (you.is_undead == US_FULLY_UNDEAD)
    {
        mpr("You can't drink.");
        return;
    }
    // A slot given by the caller skips the fountain. This stands before the tests of the pack and
    // the bat form, so neither an empty pack nor that form keeps the player from a fountain.
    if (slot == -1 && is_drinkable_fountain(grd(you.pos())) && drink_from_fountain())
        return;

    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return;
    }
    if (you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT)
    {
        stock_message(STOCK_PRESENT_FORM);
        return;
    }

    if (slot == -1)
    {
        slot = choose_inventory_item("Drink which item?", 0, OBJ_POTIONS, true, true, true, 0, -1,
                                     nullptr, 'q');
        // A cancelled prompt leaves before any potion is touched, and no turn is spent.
        if (report_prompt_cancel(slot) || slot < 0)
            return;
    }
    if (slot >= ENDOFPACK)
        return;
    item_record& potion = you.inv[slot];
    // The prompt is not trusted alone, because a slot given by the caller has not been checked
    // yet.
    if (!is_valid_item(potion) || potion.base_type != OBJ_POTIONS)
    {
        mpr("You can't drink that!");
        return;
    }

    const int type = potion.sub_type;
    const bool was_known = type_is_identified(potion);
    // These refusals are for known types; on an unknown potion they would give its type away.
    if (was_known)
    {
        if (you.hunger_state == HUNGER_ENGORGED
            && (is_blood_potion(potion) || type == POT_PORRIDGE))
        {
            mpr("You are much too full right now.");
            return;
        }
        if (type == POT_BERSERK_RAGE && !confirm_berserk_weapon())
            return;
    }

    // Taken before the effect, which can change both the level and the monsters' threat.
    const bool dangerous = you.experience_level > 1 && monsters_threaten_player();
    if (apply_potion(type, POTION_POWER_DRUNK, true, was_known))
    {
        set_item_ident_flags(potion, ISFLAG_IDENT_MASK);
        set_type_id_state(OBJ_POTIONS, type, IDSTATE_KNOWN);
    }
    else
        set_type_id_state(OBJ_POTIONS, type, IDSTATE_TRIED);

    if (!was_known && dangerous)
        raise_xom_interest(255);

    // The effect may have moved or used up the pack's items; only a potion
    // still in the slot is taken.
    if (is_valid_item(potion) && potion.base_type == OBJ_POTIONS && potion.sub_type == type)
    {
        // One blood timer goes before the stack loses one potion, so that timers and potions stay
        // equal in number.
        if (is_blood_potion(potion))
            check_blood_potion_timers(potion);
        reduce_inventory_quantity(slot, 1);
    }
    you.turn_is_over = true;
    // The liquid itself feeds a little, on top of whatever nutrition the effect gave.
    if (!species_lives_on_blood(you.species))
        add_nutrition(40);
}
