// The destruction cards: six aimed cards that fire a bolt of the zap table
// chosen by the card and its power level, Venom's radiance, Pain's drain of
// everything in view and Torment. An aimed card called off at the prompt or
// at the tracer, or fired with no dangerous monster in view, did not count.
#include "item_rules/card_effects_destruction.h"

#include "items/card_effects_groups.h"

#include <string>

#include "actions/interrupts.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/ouch.h"
#include "combat/zap.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/card_effects.h"
#include "items/decks.h"
#include "magic/holy_word_torment.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "monster_rules/mon_messages.h"
#include "monsters/monster_record.h"
#include "player/player.h"

REVISION("$Rev: 10540 $");

// The zap an aimed card fires at the power level; the random choices of
// Vitriol and Flame are drawn here, after the level.
static int _aimed_card_zap(int card, int level)
{
    switch (card)
    {
    case CARD_VITRIOL:
        return one_chance_in(3) ? ZAP_DEGENERATION : ZAP_ACID;
    case CARD_FLAME:
        if (coinflip())
            return ZAP_FIREBALL;
        return level == 2 ? ZAP_BOLT_OF_FIRE : level == 1 ? ZAP_STICKY_FLAME : ZAP_PUFF_OF_FLAME;
    case CARD_FROST:
        return level == 2 ? ZAP_BOLT_OF_COLD : level == 1 ? ZAP_BOLT_OF_ICE : ZAP_PUFF_OF_FROST;
    case CARD_VENOM:
        return level == 2 ? ZAP_POISON_ARROW : level == 1 ? ZAP_BOLT_OF_POISON : ZAP_STING;
    case CARD_HAMMER:
        return level == 2 ? ZAP_CRYSTAL_SPEAR : level == 1 ? ZAP_STONE_ARROW : ZAP_FORCE_BOLT;
    case CARD_SPARK:
        return level == 2 ? ZAP_ORB_OF_ELECTRICITY : level == 1 ? ZAP_BOLT_OF_LIGHTNING : ZAP_ZAP;
    case CARD_PAIN:
        return level == 1 ? ZAP_BOLT_OF_NEGATIVE_ENERGY : ZAP_AGONY;
    default:
        return ZAP_DEBUGGING_RAY;
    }
}

// Pain's drain of one cell: the player, or the monster standing there.
static int _drain_cell(const coord_def& where, int power, int, actor*)
{
    if (where == you.pos())
    {
        drain_experience(true);
        return 1;
    }
    monsters* mon = monster_at(where);
    if (!mon)
        return 0;
    if (!mon->drain_experience(&you, false, power / 50))
        monster_message(*mon, " is unaffected.");
    return 1;
}

static bool _aimed_card(int card, int power, int rarity)
{
    const bool dangerous = monsters_in_view_exist(true, true, false);
    const int level = card_power_level(power, rarity);
    const int zap = _aimed_card_zap(card, level);

    if (card == CARD_PAIN && level == 2)
    {
        mprf_channel(MSGCH_PLAIN, "You have drawn %s.", card_name(card));
        apply_to_visible_squares(_drain_cell, power, false, nullptr);
        return true;
    }

    // The card's name is an argument of the prompt, never its format.
    const std::string prompt = std::string("You have drawn ") + card_name(card) + ".  Aim where? ";
    beam bolt;
    bolt.range = 8;
    target_choice target;
    if (!spell_direction(target, bolt, RESTRICT_NONE, TARG_ENEMY, 8, true, true, false,
                         prompt.c_str(), false))
    {
        return false;
    }
    if (!player_tracer(ZAP_DEBUGGING_RAY, quarter_of(power), bolt, 0))
        return false;

    zap_bolt(zap, random2(quarter_of(power)), bolt, false, nullptr);
    return dangerous;
}

bool destruction_card_effect(int card, int power, int rarity)
{
    switch (card)
    {
    case CARD_VENOM:
        if (coinflip())
        {
            mprf_channel(MSGCH_PLAIN, "You have drawn %s.", card_name(card));
            perform_spell(SPELL_DUVADIS_TOXIC_RADIANCE, random2(quarter_of(power)), false);
            return true;
        }
        return _aimed_card(card, power, rarity);
    case CARD_TORMENT:
        // The cards' caster code: the player's death reads "Symbol of Torment".
        torment_area(-2, you.pos());
        return true;
    default:
        return _aimed_card(card, power, rarity);
    }
}
