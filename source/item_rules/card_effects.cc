/*
 * Turns a card number and a deck rarity into an effect on the player. The power is worked out
 * once, before the effect can alter the player, and goes with the card and rarity to one handler
 * per group of cards. Handlers in the other card files call back for a power level, rolled from
 * that same power. Whether the draw counted comes back up and decides if Xom or Rovirav Ezidi
 * reacts.
 */
#include "item_rules/card_effects.h"

#include <cstdlib>

#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/card_effects_battle.h"
#include "item_rules/card_effects_destruction.h"
#include "item_rules/card_effects_dungeon.h"
#include "item_rules/card_effects_escape.h"
#include "item_rules/card_effects_odd.h"
#include "item_rules/card_effects_summoning.h"
#include "item_rules/card_effects_wonder.h"
#include "items/card_effects_groups.h"
#include "items/decks.h"
#include "player/player.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "religion/xom_acts.h"

REVISION("$Rev: 10470 $");

// Penance is tested first, so a penitent follower gets no piety bonus. Evocations 10 and piety 108
// give 90 + 108 * 35 / 27 = 230 for a follower, and 380 from a rare deck.
int card_power(int rarity)
{
    const int evocations = you.skills[SK_EVOCATIONS];
    const int penance = you.penance[GOD_ROVIRAV_EZIDI];
    int power;
    if (penance > 0)
        power = 9 * evocations - penance;
    else if (you.religion == GOD_ROVIRAV_EZIDI)
        power = 9 * evocations + you.piety * (evocations + 25) / 27;
    else
        power = 9 * evocations;

    if (rarity == DECK_RARITY_RARE)
        power += 150;
    else if (rarity == DECK_RARITY_LEGENDARY)
        power += 300;
    return power;
}

// At power 350 a rare deck gives level 1 half the time. A legendary deck adds two separate rolls,
// 7 in 10 and 1 in 2, so level 2 comes up 35% of the time.
int card_power_level(int power, int rarity)
{
    switch (rarity)
    {
    case DECK_RARITY_RARE:
        return x_in_y_chance(power, 700) ? 1 : 0;
    case DECK_RARITY_LEGENDARY:
    {
        // The 500 roll comes first.
        const int first = x_in_y_chance(power, 500) ? 1 : 0;
        const int second = x_in_y_chance(power, 700) ? 1 : 0;
        return first + second;
    }
    default:
        return 0;
    }
}

// The cards that aim and announce themselves in their own prompt or spell.
static bool announces_itself(int card) { return card >= CARD_VITRIOL && card <= CARD_PAIN; }

// Runs the card's effect; false when the draw came to nothing.
static bool _perform_card(int card, int power, int rarity)
{
    // Each test is only an upper bound, so the chain depends on the order of the card numbers and
    // on the caller's range check.
    if (card <= CARD_FLIGHT)
        escape_card_effect(card, power, rarity);
    else if (card <= CARD_TORMENT)
        return destruction_card_effect(card, power, rarity);
    else if (card <= CARD_SHADOW)
        battle_card_effect(card, power, rarity);
    else if (card <= CARD_SUMMONING)
        summoning_card_effect(card, power, rarity);
    else if (card <= CARD_HELIX)
        wonder_card_effect(card, power, rarity);
    else if (card <= CARD_STAIRS)
        return dungeon_card_effect(card, power, rarity);
    else
        odd_card_effect(card, power, rarity);
    return true;
}

bool card_effect(int card, int rarity, bool tell)
{
    const int power = card_power(rarity);
    const bool god_acting = yorel_state.is_god_acting();

    if (tell && !announces_itself(card))
        mprf_channel(MSGCH_PLAIN, "You have drawn %s.", card_name(card));

    if (card == CARD_XOM && !god_acting)
    {
        if (you.religion == GOD_XOM)
        {
            god_speaks(GOD_XOM, "Xom roars with laughter!");
            you.gift_timeout = 255;
        }
        else if (you.penance[GOD_XOM] > 0)
            god_speaks(GOD_XOM, "Xom laughs nastily.");
    }

    // A number outside the card range runs no effect and still counts as a draw.
    bool result = true;
    if (card >= 0 && card < CARD_COUNT)
    {
        // Only the aimed cards and the Trowel can come to nothing.
        const bool counts = _perform_card(card, power, rarity);
        if (announces_itself(card) || card == CARD_TROWEL)
            result = counts;
    }
    else if (card == CARD_COUNT)
        mpr("You have drawn a buggy card!");

    if (!result && you.religion == GOD_XOM)
    {
        god_speaks(GOD_XOM, "\"How boring, let's spice things up a little.\"");
        // The second argument is the distance of piety from 100: 30 and 170 both give 70.
        xom_act(xom_mood_is_kind(-1), std::abs(you.piety - 100), -1);
    }
    if (!result && you.religion == GOD_ROVIRAV_EZIDI)
        god_message(" seems disappointed in you.", GOD_ROVIRAV_EZIDI);
    return result;
}
