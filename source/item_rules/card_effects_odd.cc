// The punishment and odd cards: a genie's reward or scorn, lower prices, a
// god's wrath, a lost level, an act of the chaos god, nutrition set high or
// low, and curses on the pack.
#include "item_rules/card_effects_odd.h"

#include "items/card_effects_groups.h"

#include "combat/ouch.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/acquire.h"
#include "item_rules/card_effects.h"
#include "item_rules/potion.h"
#include "items/decks.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "monster_rules/mon_corpse.h"
#include "player/player.h"
#include "player_rules/hunger_changes.h"
#include "religion/retribution.h"
#include "religion/xom.h"
#include "religion/xom_acts.h"

// Carries out the cards that punish, reward or simply meddle. The dispatcher handles the short
// ones in place and hands the genie, the wrath and the curses to helpers. Apart from the curses,
// which go by power level, the cards here use the raw power or none at all. Loops that depend on
// chance or on another system's answer have a fixed limit, so a card cannot hang the game.
REVISION("$Rev: 10540 $");

static void _genie_card()
{
    if (coinflip())
    {
        mpr("A genie takes form and thunders: \"Choose your reward, mortal!\"");
        more_prompt();
        acquirement_menu(OBJ_RANDOM, AQ_CARD_GENIE, false);
    }
    else
    {
        mpr("A genie takes form and thunders: \"You disturbed me, fool!\"");
        apply_potion(coinflip() ? POT_DEGENERATION : POT_DECAY, 40, false, false);
    }
}

static void _wrath_card()
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        // The roll gives 1 to NUM_GODS - 1, so number 0 is never drawn. A skipped god still uses
        // up one of the 100 attempts, as does one whose retribution returns false.
        const god_type god = static_cast<god_type>(random2(NUM_GODS - 1) + 1);
        // The god of cards does not punish through his own card.
        if (god == GOD_ROVIRAV_EZIDI)
            continue;
        if (divine_retribution(god))
            return;
    }
    mpr("You somehow manage to escape divine attention...");
}

// Level 2 goes on until nothing more can be cursed, level 1 curses a random number of times, and
// level 0 once or twice.
static void _curse_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    mpr("You feel a malignant aura surround you.");
    if (level == 2)
    {
        // The pack holds a bounded number of things to curse.
        for (int i = 0; i < 1000; ++i)
        {
            // The curse is tried before the 1 in 1000 chance to stop, so at least one attempt is
            // made. The one in six is rolled anew for each item.
            if (!curse_an_item(one_chance_in(6), true) || one_chance_in(1000))
                break;
        }
    }
    else if (level == 1)
    {
        for (int i = 0; i < 1000; ++i)
        {
            curse_an_item(false, false);
            // Stopping is tested after each curse, so there is at least one: exactly one has a
            // chance of 1/4, exactly two 3/16, and the average is about four.
            if (one_chance_in(4))
                break;
        }
    }
    else
    {
        curse_an_item(false, false);
        if (coinflip())
            curse_an_item(false, false);
    }
}

void odd_card_effect(int card, int power, int rarity)
{
    switch (card)
    {
    case CARD_GENIE:
        _genie_card();
        break;
    case CARD_BARGAIN:
    {
        const int first = random2(power);
        // Two rolls are added to whatever time is left. With power 100 each is 0 to 99, so the
        // card adds 2 to 200, with middling values the likeliest.
        you.duration[DUR_BARGAIN] += first + random2(power) + 2;
        break;
    }
    case CARD_WRATH:
        _wrath_card();
        break;
    case CARD_WRAITH:
        drain_experience(false);
        lose_level();
        break;
    case CARD_XOM:
    {
        const bool kind = xom_mood_is_kind(-1);
        // With power 100 the second argument is 5 to 14; a low power still gives at least 5.
        xom_act(kind, random2(power / 10) + 5, -1);
        break;
    }
    case CARD_FEAST:
        // Only the fully undead are exempt; any other state has its hunger set outright, whatever
        // it was before.
        if (you.is_undead == US_FULLY_UNDEAD)
            mpr("You feel a horrible emptiness.");
        else
            set_hunger(12000, true);
        break;
    case CARD_FAMINE:
        if (you.is_undead == US_FULLY_UNDEAD)
            mpr("You feel rather smug.");
        else
            set_hunger(500, true);
        break;
    case CARD_CURSE:
        _curse_card(power, rarity);
        break;
    default:
        break;
    }
}
