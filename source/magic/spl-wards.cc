/*
 * Turns spell power into timed effects, kept as counters in the player record, and into two
 * searches of the level that act at once. A timed cast picks its message from the state it finds
 * and then writes the new duration, so the tests have to stay ahead of the writes. A cast that is
 * refused returns before it changes anything. Recasting adds to the time left, up to a cap, except
 * for the divine shield, whose length is set afresh.
 */
#include "magic/spl-wards.h"

#include <algorithm>

#include "actions/interrupts.h"
#include "actions/player_rules.h"
#include "dungeon_rules/magic_mapping.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10613 $");

void cast_forescry(int power)
{
    if (you.duration[DUR_FORESCRY])
        mpr("Your vision of the future intensifies.");
    else
        mpr("You begin to receive glimpses of the immediate future...");
    // At power 20 a cast adds 5 to 24, and the total stops at 30 however often it is renewed.
    you.duration[DUR_FORESCRY] = std::min(30, you.duration[DUR_FORESCRY] + random2(power) + 5);
    you.redraw_evasion = true;
}

void cast_see_invisible(int power)
{
    // Asked before the duration below is set; afterwards this very cast could make the answer yes.
    if (player_see_invisible(true))
        mpr("Nothing seems to happen.");
    else
    {
        mpr("Your vision seems to sharpen.");
        // An unseen attacker had paused autopickup; now it can be seen.
        pause_autopickup(false);
    }
    // The + 2 keeps the draw from being empty at power 0, where a cast still adds 10 or 11.
    you.duration[DUR_SEE_INVISIBLE] =
        std::min(100, you.duration[DUR_SEE_INVISIBLE] + random2(power / 2 + 2) + 10);
}

void cast_condensation_shield(int power)
{
    if (you.shield() || you.duration[DUR_FIRE_SHIELD])
    {
        stock_message(STOCK_SPELL_FIZZLES);
        return;
    }
    // A reference, so the changes to dur below, the final cap included, go straight into the
    // player record.
    int& dur = you.duration[DUR_CONDENSATION_SHIELD];
    if (dur > 0)
    {
        mpr("The disc of vapour around you crackles some more.");
        // Power plays no part in a renewal: two three-sided dice plus 5 add 7 to 11.
        dur += roll_dice(2, 3) + 5;
    }
    else
    {
        mpr("A crackling disc of dense vapour forms in the air!");
        you.redraw_armour_class = true;
        // At power 50 this is two ten-sided dice plus 10, so 12 to 30; higher rolls from more
        // power are cut by the cap below.
        dur = roll_dice(2, power / 5) + 10;
    }
    dur = std::min(30, dur);
}

void cast_divine_shield()
{
    if (you.duration[DUR_DIVINE_SHIELD])
        mpr("Your divine shield is renewed.");
    else if (you.shield() || you.duration[DUR_FIRE_SHIELD] || you.duration[DUR_CONDENSATION_SHIELD])
        mpr("Your shield is strengthened by " + god_display_name(you.religion)
            + "'s divine power.");
    else
        mpr("A divine shield forms around you!");

    // With Shields 6 and Invocations 12 the length is (6 + 48) / 3 + 35 = 53 and the bonus below
    // is 6 / 5 + 3 = 4, since the divisions drop the remainder.
    you.duration[DUR_DIVINE_SHIELD] =
        (you.skills[SK_SHIELDS] + 4 * you.skills[SK_INVOCATIONS]) / 3 + 35;
    you.attribute[ATTR_DIVINE_SHIELD_BONUS] = you.skills[SK_SHIELDS] / 5 + 3;
    you.redraw_armour_class = true;
}

// Duration and bonus are cleared together, so that the bonus does not outlast the shield.
void end_divine_shield()
{
    mpr("Your divine shield disappears!", MSGCH_DURATION);
    you.duration[DUR_DIVINE_SHIELD] = 0;
    you.attribute[ATTR_DIVINE_SHIELD_BONUS] = 0;
    you.redraw_armour_class = true;
}

void cast_stoneskin(int power)
{
    // A living character passes at once. An undead one passes only if its species counts as alive
    // when fed and its hunger state is 4 or more.
    if (you.is_undead != US_LIVING
        && !(species_is_alive_when_fed(you.species) && you.hunger_state > 3))
    {
        mpr("This spell does not affect your undead flesh.");
        return;
    }
    const int form = you.attribute[ATTR_CURRENT_FORM];
    if (form != TRAN_NONE && form != TRAN_BLADE_HANDS && form != TRAN_STATUE)
    {
        mpr("This spell does not affect your current form.");
        return;
    }
    if (you.duration[DUR_STONEMAIL] || you.duration[DUR_ICY_ARMOUR])
    {
        mpr("This spell conflicts with another spell still in effect.");
        return;
    }

    if (you.duration[DUR_STONESKIN])
        mpr("Your skin feels harder.");
    else
    {
        if (form == TRAN_STATUE)
            mpr("Your stone body feels more resilient.");
        else
            mpr("Your skin hardens.");
        you.redraw_armour_class = true;
    }
    // Two separate draws make middling sums likelier than extreme ones. At power 30 each gives 0
    // to 29, so a cast adds 10 to 68 before the cap of 50.
    const int a = random2(power);
    const int b = random2(power);
    you.duration[DUR_STONESKIN] = std::min(50, you.duration[DUR_STONESKIN] + a + b + 10);
}

void cast_silence(int power)
{
    // The attribute, not the duration, decides on the message, so a recast while it is set
    // lengthens the silence without a word.
    if (!you.attribute[ATTR_WAS_SILENCED])
        mpr("A profound silence engulfs you.");
    you.attribute[ATTR_WAS_SILENCED] = 1;
    you.duration[DUR_SILENCE] =
        std::min(100, you.duration[DUR_SILENCE] + random2avg(power, 2) + 10);

    // No song reaches a silenced player.
    if (you.duration[DUR_MESMERISED])
    {
        mpr("You break out of your daze!", MSGCH_RECOVERY);
        you.duration[DUR_MESMERISED] = 0;
        // The list goes with the duration, so no monster is still recorded as holding a player who
        // is free.
        you.mesmerisers.clear();
    }
}

void cast_detect_secret_doors(int power)
{
    int found = 0;
    for (radius_iterator ri(you.pos(), 8, true, true, false); ri; ++ri)
    {
        if (grd(*ri) != DNGN_SECRET_DOOR)
            continue;
        // Strength is drawn anew for each door. At power 15 it is 0 to 14, 7 on average, which
        // finds a door 7 times in 15; a strength of 0 finds none and 15 or more cannot miss.
        const int strength = random2(power);
        if (random2(15) < strength)
        {
            open_found_secret_door(*ri);
            ++found;
        }
    }
    // One redraw after the loop serves however many doors were opened to view.
    if (found)
        redraw_screen();
    mpr(std::string("You detect ") + (found ? "secret doors!" : "nothing."));
}

int cast_detect_traps(int power)
{
    // Drawn once, so one range holds for the whole search. Power 20 gives 28 to 35, and a trap
    // exactly at that distance is missed; power above 50 adds nothing.
    const int range = random2(8) + std::min(power, 50) + 8;
    int found = 0;
    for (const trap_record& trap : env.trap)
    {
        if (!trap.type_is_valid() || grid_distance(trap.pos, you.pos()) >= range || trap.is_known())
        {
            continue;
        }
        ++found;
        show_trap_feature(trap);
        // The cell's feature is read after the trap has been shown, so the map records what the
        // cell holds from then on.
        set_map_cell_object(trap.pos, grd(trap.pos));
        set_cell_mapped(trap.pos);
    }
    return found;
}
