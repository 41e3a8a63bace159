/*
 * Turns a corpse underfoot into a potion, and throws a carried potion that bursts into a cloud.
 * Distilling asks distilled_potion for the kind, may pass it once through weakened_potion on a bad
 * roll, then rewrites the corpse's own item record in place. Evaporating asks evaporation_of for
 * one outcome and copies it into the caller's beam, which is fired twice: a tracer run that the
 * player may decline, then the real throw. evaporation_of draws random numbers, so a single call
 * has to serve both runs.
 */
#include "magic/spl-alchemy.h"

#include <algorithm>
#include <cstdio>

#include "combat/beam.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/pickup.h"
#include "items/blood_potions.h"
#include "items/item_colour.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/chunk_effects.h"
#include "player_rules/skills.h"
#include "religion/conduct.h"
#include "world/env.h"
#include "world/feature_glyphs.h"

REVISION("$Rev: 10655 $");

// The most the distillation's power can be.
static const int DISTILL_POWER_CAP = 50;

// Creatures named in the first switch are settled there; the others break out of it and are judged
// by the kind of their corpse. A big, rotten snake gives poison and any other snake confusion.
int distilled_potion(int monster_type, bool big_and_rotten)
{
    const auto pick = [big_and_rotten](int big, int otherwise)
    { return big_and_rotten ? big : otherwise; };
    switch (monster_type)
    {
    case MONS_GIANT_ANT:
    case MONS_SNAKE:
        return pick(POT_POISON, POT_CONFUSION);
    case MONS_GIANT_BAT:
    case MONS_GIANT_BLOWFLY:
        return POT_CONFUSION;
    case MONS_YELLOW_WASP:
    case MONS_RED_WASP:
        return POT_PARALYSIS;
    case MONS_SPINY_WORM:
        return pick(POT_DECAY, POT_STRONG_POISON);
    case MONS_ORANGE_RAT:
        return pick(POT_DECAY, POT_POISON);
    default:
        break;
    }
    switch (mons_type_corpse_kind(monster_type))
    {
    case CORPSE_EFFECT_CLEAN:
        return pick(POT_CONFUSION, POT_WATER);
    case CORPSE_EFFECT_CONTAMINATED:
        return pick(POT_DEGENERATION, POT_POISON);
    case CORPSE_EFFECT_POISONOUS:
        return pick(POT_STRONG_POISON, POT_POISON);
    case CORPSE_EFFECT_ROT:
    case CORPSE_EFFECT_BAD_MUTAGEN:
    case CORPSE_EFFECT_ROTTEN:
        return pick(POT_DECAY, POT_STRONG_POISON);
    case CORPSE_EFFECT_MUTAGEN:
    case 6: // the unused kinds count as mutagenic
    case 8:
        return POT_MUTATION;
    default:
        return POT_WATER;
    }
}

// Kinds without a case of their own, confusion among them, drop to water. By this table decay
// sinks to poison, poison to confusion and confusion to water, but a distillation takes at most
// one such step.
int weakened_potion(int potion)
{
    switch (potion)
    {
    case POT_DEGENERATION:
    case POT_DECAY:
    case POT_STRONG_POISON:
        return POT_POISON;
    case POT_POISON:
    case POT_MUTATION:
        return POT_CONFUSION;
    case POT_PARALYSIS:
        return POT_SLOWING;
    default:
        return POT_WATER;
    }
}

// The first whole corpse underfoot that the player agrees to distil; -1 for
// none.
static int choose_corpse_to_distil()
{
    // Items on a cell form a linked list through mitm, so the value returned is an index into
    // mitm. Declining one corpse moves on to the next.
    for (int i = igrd(you.pos()); i != NON_ITEM; i = mitm[i].link)
    {
        const item_record& item = mitm[i];
        if (item.base_type != OBJ_CORPSES || item.sub_type != CORPSE_BODY)
            continue;
        // The corpse's name may carry the player's inscription: whole.
        const std::string question =
            "Distill a potion from " + item_name(item, DESC_NOCAP_THE) + "?";
        if (yesno(question.c_str(), true, 0))
            return i;
    }
    return -1;
}

void cast_fulsome_distillation(int power)
{
    power = std::min(power, DISTILL_POWER_CAP);

    const int index = choose_corpse_to_distil();
    if (index == -1)
    {
        stock_message(STOCK_SPELL_FIZZLES);
        return;
    }
    item_record& corpse = mitm[index];
    // The monster type and the rot are read before the record is overwritten below, where plus is
    // zeroed.
    const int type = corpse.plus;
    const bool rotten = food_is_rotten(corpse);
    const bool big_and_rotten = rotten && mons_type_hit_dice_safe(type) > 4;

    int potion = distilled_potion(type, big_and_rotten);
    // The roll is 0 to 49. Power 20 on a fresh corpse is weakened by rolls of 21 to 49, 29 in 50;
    // a rotten one counts as 30 and is weakened by 19 in 50. At the cap of 50 no roll is high
    // enough.
    if (power + (rotten ? 10 : 0) < random2(50))
        potion = weakened_potion(potion);

    const bool orcish = mons_type_is_orc(type);

    // The corpse itself becomes the potion.
    corpse.base_type = OBJ_POTIONS;
    corpse.sub_type = static_cast<uint8_t>(potion);
    corpse.quantity = 1;
    corpse.plus = 0;
    corpse.plus2 = 0;
    corpse.flags = 0;
    corpse.inscription.clear();
    // Comes after the fields above are rewritten, so it works on a potion and not on a corpse. The
    // message below names the potion for the same reason.
    item_colour(corpse);

    mpr_literal(
        format_whole("You extract %s from the corpse.", item_name(corpse, DESC_NOCAP_A).c_str()),
        MSGCH_PLAIN);
    // By now the corpse is gone, so a failed pickup is reported but undoes nothing, and the
    // conduct below applies either way.
    if (move_item_to_player(index, 1, false) < 1)
        mpr("Unfortunately, you can't carry it right now!");

    if (orcish)
        apply_god_conduct(CONDUCT_DESECRATE_ORCISH_REMAINS, 2, true);
}

// The known field is false in the cases that draw their cloud with coinflip or random2. Changing
// the number or order of the draws shifts the shared generator for whatever draws next.
evaporation evaporation_of(int potion, int power)
{
    switch (potion)
    {
    case POT_GAIN_STRENGTH:
    case POT_GAIN_DEXTERITY:
    case POT_GAIN_INTELLIGENCE:
    case POT_EXPERIENCE:
    case POT_MAGIC:
    case POT_MUTATION:
    {
        static const int clouds[5] = {BEAM_POTION_FIRE, BEAM_POTION_COLD, BEAM_POTION_POISON,
                                      BEAM_POTION_MIASMA, BEAM_POTION_RANDOM};
        return {clouds[random2(5)], BEAM_RANDOM, power, false};
    }
    case POT_POISON:
        return {BEAM_POTION_POISON, BEAM_POISON, power, true};
    case POT_STRONG_POISON:
        return {BEAM_POTION_POISON, BEAM_POISON, power * 2, true};
    case POT_SLOWING:
    case POT_CONFUSION:
        return {BEAM_POTION_STINKING_CLOUD, BEAM_POTION_STINKING_CLOUD, power, true};
    case POT_PARALYSIS:
        return {BEAM_POTION_STINKING_CLOUD, BEAM_POTION_STINKING_CLOUD, power * 2, true};
    case POT_PORRIDGE:
    case POT_WATER:
        return {BEAM_POTION_STEAM, BEAM_POTION_STEAM, power, true};
    case POT_DECAY:
        return {BEAM_POTION_MIASMA, BEAM_MIASMA, power * 2, true};
    case POT_DEGENERATION:
        return {coinflip() ? BEAM_POTION_POISON : BEAM_POTION_MIASMA, BEAM_MIASMA, power * 2,
                false};
    case POT_BERSERK_RAGE:
        return {coinflip() ? BEAM_POTION_FIRE : BEAM_POTION_STEAM, BEAM_FIRE, power, false};
    case POT_BLOOD:
    case POT_COAGULATED_BLOOD:
        // One chance in three for the stinking cloud, then a coin for the rest, so the three
        // clouds come out equally likely.
        if (one_chance_in(3))
            return {BEAM_POTION_STINKING_CLOUD, BEAM_MAGIC_MISSILE, power, true};
        return {coinflip() ? BEAM_POTION_FIRE : BEAM_POTION_STEAM, BEAM_RANDOM, power, false};
    default:
    {
        // Draws 8 to 11 all give steam.
        static const int clouds[12] = {
            BEAM_POTION_FIRE,        BEAM_POTION_STINKING_CLOUD, BEAM_POTION_COLD,
            BEAM_POTION_POISON,      BEAM_POTION_RANDOM,         BEAM_POTION_BLUE_SMOKE,
            BEAM_POTION_BLACK_SMOKE, BEAM_POTION_PURPLE_SMOKE,   BEAM_POTION_STEAM,
            BEAM_POTION_STEAM,       BEAM_POTION_STEAM,          BEAM_POTION_STEAM};
        return {clouds[random2(12)], BEAM_RANDOM, power, false};
    }
    }
}

// The slot must hold potions. Nothing is used up until the tracer run has been accepted.
bool cast_evaporate(int power, beam& bolt, int pack_slot)
{
    ASSERT(you.inv[pack_slot].base_type == OBJ_POTIONS);
    item_record& potion = you.inv[pack_slot];

    bolt.name = "potion";
    bolt.colour = potion.colour;
    bolt.glyph = static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_FLASK));
    bolt.firer_index = MHITYOU;
    bolt.killer = KILL_PLAYER_MISSILE;
    bolt.cause_text.clear();
    bolt.passes_through = false;
    bolt.is_explosion = true;
    bolt.range = 8;
    bolt.damage = dice_def(1, 0);
    bolt.effect_power = power;
    // With dexterity 14 and Throwing 6 this is 7 plus two dice of size 4.
    bolt.to_hit = you.stat_dex / 2 + roll_dice(2, you.skills[SK_THROWING] / 2 + 1);
    bolt.known_effect = true;

    // Replaces the provisional power and known_effect set above. The result is kept so that the
    // tracer and the throw belong to the same outcome.
    const evaporation outcome = evaporation_of(potion.sub_type, power);
    bolt.effect_power = outcome.power;
    bolt.known_effect = outcome.known;

    bolt.source = you.pos();
    bolt.flavour = static_cast<beam_type>(outcome.tracer);
    bolt.is_tracer = true;
    bolt.firer_attitude = ATT_FRIENDLY;
    bolt.firer_is_clever = true;
    bolt.firer_sees_invisible = player_see_invisible() != 0;
    // The beam comes from the caller, so tallies and a cancellation left from earlier use must be
    // cleared before the tracer run.
    bolt.foe_tally.reset();
    bolt.friend_tally.reset();
    bolt.cancelled = false;
    bolt.fire();
    // Returning here skips the Throwing practice and leaves the potion in the pack.
    if (bolt.cancelled)
    {
        stock_message(STOCK_OK_THEN);
        return false;
    }

    if (coinflip())
        practise_skill(SK_THROWING, 1);

    bolt.flavour = static_cast<beam_type>(outcome.cloud);
    bolt.is_tracer = false;
    bolt.fire();

    // Done while the slot still holds the thrown potion: the reference points into the pack, and
    // the last one may be about to go.
    if (is_blood_potion(potion))
        check_blood_potion_timers(potion);
    reduce_inventory_quantity(pack_slot, 1, false);
    return true;
}
