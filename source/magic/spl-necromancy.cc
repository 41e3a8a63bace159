/*
 * Turns bone, flesh, blood or the caster's own body into attacks and magic. Bone Shards and
 * Sublimation of Blood both look at the wielded item first and use up one of it, and both report a
 * corpse or chunk to the conduct code in case it came from an orc. Sublimation falls back on the
 * caster's hit points when nothing suitable is wielded. Death Channel uses no material: it only
 * lengthens a duration and notes the god behind it.
 */
#include "magic/spl-necromancy.h"

#include <algorithm>

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/zap.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/blood_ageing.h"
#include "item_rules/pack_quantity.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/player_losses.h"
#include "religion/conduct.h"

REVISION("$Rev: 10655 $");

// The magic a chunk or a flask of blood gives.
static int material_magic_points() { return 7 + random2(7); }

// Using an orc's remains offends the orcish god's followers.
static void judge_orcish_remains(const item_record& remains)
{
    // For corpses, skeletons and chunks `plus` holds the monster type the remains came from.
    if (mons_type_is_orc(remains.plus))
        apply_god_conduct(CONDUCT_DESECRATE_ORCISH_REMAINS, 2, true);
}

bool cast_bone_shards(int power, beam& bolt)
{
    item_record* wielded = you.slot_item(EQ_WEAPON);
    if (!wielded || wielded->base_type != OBJ_CORPSES)
    {
        stock_message(STOCK_SPELL_FIZZLES);
        return false;
    }
    // Copied first: the stack may be used up below.
    const item_record remains = *wielded;
    const int slot = you.equip[EQ_WEAPON];

    if (remains.sub_type != CORPSE_SKELETON)
    {
        mpr("The corpse collapses into a pulpy mess.");
        reduce_inventory_quantity(slot, 1);
        judge_orcish_remains(remains);
        return false;
    }

    // The heavier the bones, the harder the spray.
    power = power * 15 + mons_type_weight(remains.plus);
    // The aim is confirmed before anything is spent, so this has to stay ahead of the inventory
    // change. With power 20 and bones of weight 500 the tracer and the zap both get 20 * 15 + 500
    // = 800.
    if (!player_tracer(ZAP_SPRAY_OF_BONE_SHARDS, power, bolt, 0))
        return false;

    mpr("The skeleton explodes into sharp fragments of bone!");
    reduce_inventory_quantity(slot, 1);
    judge_orcish_remains(remains);
    zap_bolt(ZAP_SPRAY_OF_BONE_SHARDS, power, bolt, false, nullptr);
    return true;
}

// The caster's body pays: one magic point per hit point, with some extra
// loss at low power, until the magic is full, the body can give no more or
// the spell gives out.
static bool sublimate_own_blood(int power)
{
    // These refusals guard only the use of the caster's body; a wielded chunk or blood potion is
    // handled earlier and never reaches them.
    if (you.duration[DUR_DEATHS_DOOR])
    {
        mpr("A conflicting enchantment prevents the spell from coming into effect.");
        return false;
    }
    const bool vampire = species_lives_on_blood(you.species);
    if (species_is_alive_when_fed(you.species) && you.hunger_state <= HUNGER_SATIATED)
    {
        mpr("You don't have enough blood to draw power from your own body.");
        return false;
    }
    if (!player_has_enough_hp(2, true))
    {
        mpr("Your attempt to draw power from your own body fails.");
        return false;
    }

    mpr("You draw magical energy from your own body!");
    int food = 0;
    bool converted = false;
    // Food is only tallied in the loop and spent after it, so the test subtracts the tally itself.
    // A vampire at 7030 nutrition gets at most three rounds (7030, 7015, 7000), pays 45 and ends
    // at 6985. The hit point test, repeated before each extra loss, stops the spell from taking
    // the last point.
    while (you.mp < you.mp_max && you.hp > 1 && (!vampire || you.nutrition - food >= 7000))
    {
        converted = true;
        player_inc_mp(1);
        player_dec_hp(1, false);
        if (vampire)
            food += 15;
        // One magic point costs one to four hit points. At power 60 each extra loss has a 6 in 60
        // chance, and so has the early end of the spell below.
        for (int extra = 0; extra < 3; ++extra)
            if (you.hp > 1 && x_in_y_chance(6, power))
                player_dec_hp(1, false);
        if (x_in_y_chance(6, power))
            break;
    }
    if (food > 0)
        spend_nutrition(food);
    // Stays false when the loop never ran, for instance because the magic was already full.
    return converted;
}

bool cast_sublimation_of_blood(int power)
{
    const int slot = you.equip[EQ_WEAPON];
    item_record* wielded = you.slot_item(EQ_WEAPON);

    if (wielded && wielded->base_type == OBJ_FOOD && wielded->sub_type == FOOD_CHUNK)
    {
        const item_record chunk = *wielded;
        mpr("The chunk of flesh you are holding crumbles to dust.");
        mpr("A flood of magical energy pours into your mind!");
        player_inc_mp(material_magic_points());
        reduce_inventory_quantity(slot, 1);
        judge_orcish_remains(chunk);
        return false;
    }

    if (wielded && is_blood_potion(*wielded))
    {
        // The wording depends on the quantity before the potion is removed, so the message comes
        // first.
        mprf_channel(MSGCH_PLAIN, "The blood within %s frothes and boils.",
                     wielded->quantity == 1 ? "the flask you are holding" : "one of your flasks");
        mpr("A flood of magical energy pours into your mind!");
        player_inc_mp(material_magic_points());
        // The oldest potion is the one whose blood was drawn; it spoils.
        remove_oldest_blood_potions(slot, 1, false);
        return false;
    }

    return sublimate_own_blood(power);
}

bool cast_death_channel(int power, int god)
{
    // A reference into the player's durations: the assignment below changes the running duration
    // itself.
    int& channel = you.duration[DUR_DEATH_CHANNEL];
    if (channel >= 30)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    mpr("Malign forces permeate your being, awaiting release.");
    // With 20 turns left and power 30 the new length is 35 to 45 turns. The + 1 keeps the range of
    // the draw at one or more when power is below 3.
    channel = std::min(100, channel + 15 + random2(power / 3 + 1));
    if (god != GOD_NO_GOD)
        you.attribute[ATTR_DIVINE_DEATH_CHANNEL] = god;
    return true;
}
