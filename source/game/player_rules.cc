/*
 * Answers small questions about the player from the current form, claws and speed. Each function
 * stands alone; they share no state but `you` and the message log.
 */
#include "game/player_rules.h"

#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/transform.h"

REVISION("$Rev: 10470 $");

std::string your_hand(bool plural)
{
    std::string word;
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
        word = "front leg";
        break;
    case TRAN_BLADE_HANDS:
        word = "scythe-like blade";
        break;
    case TRAN_ICE_BEAST:
        word = "hand";
        break;
    case TRAN_DRAGON:
    case TRAN_BAT:
        word = "foreclaw";
        break;
    // Untransformed, statue and lich forms share this case, where claws decide the word. An
    // unknown form reports an error but still gets a word, so callers never receive an empty one.
    default:
        if (you.attribute[ATTR_CURRENT_FORM] != TRAN_NONE
            && you.attribute[ATTR_CURRENT_FORM] != TRAN_STATUE
            && you.attribute[ATTR_CURRENT_FORM] != TRAN_LICH)
            mpr("ERROR: unknown transformation in your_hand() (spells4)", MSGCH_ERROR);
        word = player_has_usable_claws(you, false) ? "claw" : "hand";
        break;
    }
    return plural ? word + "s" : word;
}

bool player_go_berserk(bool)
{
    // Interim: see the header.
    if (!player_can_go_berserk(true))
        return false;
    mpr("You feel mighty!");
    // Sets the duration outright, so rage time already running is replaced, not added to.
    you.duration[DUR_BERSERKER] = 10;
    return true;
}

int speed_to_duration(int speed)
{
    // Clamping comes first, as a speed of 0 would divide by zero. A speed of 30 gives 3 or 4, and
    // 150 counts as 100 and gives 1.
    if (speed <= 0)
        speed = 10;
    else if (speed > 100)
        speed = 100;
    return divide_random_round(100, speed);
}

void search_for_hidden_features() { note_interim_call("search_for_hidden_features()"); }
