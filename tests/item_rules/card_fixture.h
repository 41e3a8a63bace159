// Drawing single cards on the open deck-test level: the power level is
// fixed by the deck's rarity and the player's standing with the god of
// cards (level 0 from a common deck, 1 and 2 from rare and legendary decks
// whose power passes 700), stand-in calls are recorded, deaths are caught,
// and the Stairs card starts by pulling.
#pragma once

#include <string>

#include "combat/ouch.h"
#include "deck_fixture.h"
#include "item_rules/card_effects.h"
#include "item_rules/card_effects_dungeon.h"
#include "items/card_effects_groups.h"
#include "player/skills2.h"
#include "chronicle/score_entry.h"

inline score_entry card_death;
inline int card_deaths = 0;
inline void catch_card_death(const score_entry& entry)
{
    card_death = entry;
    ++card_deaths;
}

class CardTest : public DeckTest
{
protected:
    void SetUp() override
    {
        DeckTest::SetUp();
        reset_stairs_card_count();
        game_over_handler = catch_card_death;
        card_deaths = 0;
        card_death = score_entry();
        you.skills[SK_EVOCATIONS] = 10;
        update_player_los();
    }
    void TearDown() override
    {
        game_over_handler = nullptr;
        DeckTest::TearDown();
    }

    // The rarity that gives the power level for certain, with the standing
    // it needs: Evocations 27 and piety 200 make 778 for a rare deck and
    // 928 for a legendary one.
    static int at_level(int level)
    {
        if (level == 0)
        {
            you.religion = GOD_NO_GOD;
            you.skills[SK_EVOCATIONS] = 10;
            return DECK_RARITY_COMMON;
        }
        you.religion = GOD_ROVIRAV_EZIDI;
        you.piety = 200;
        you.skills[SK_EVOCATIONS] = 27;
        return level == 1 ? DECK_RARITY_RARE : DECK_RARITY_LEGENDARY;
    }
    // Draws the card at the power level, unannounced; what it said is in
    // seen().
    static bool draw(int card, int level)
    {
        const int rarity = at_level(level);
        return card_effect(card, rarity, false);
    }
    static int power_at(int level) { return card_power(at_level(level)); }

    static bool said_contains(const std::string& all, const std::string& part)
    {
        return all.find(part) != std::string::npos;
    }
};
