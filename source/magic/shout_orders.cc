// The shout command and its orders to allies, and the involuntary scream of
// the screaming mutation.
#include "magic/shout_orders.h"

#include <string>

#include "actions/target_choice.h"
#include "dungeon_rules/noise.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "monsters/enchantments.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_words.h"
#include "player/stock_messages.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10532 $");

// "__NONE" stands for having no voice and gives 0, which the shout command treats as silence.
// Verbs not listed here get the middle level of 12.
int shout_noise_level(const std::string& verb)
{
    if (verb == "__NONE")
        return 0;
    if (verb == "roar")
        return 18;
    if (verb == "scream")
        return 16;
    if (verb == "yell")
        return 14;
    if (verb == "hiss")
        return 8;
    if (verb == "squeak")
        return 4;
    return 12;
}

// Allies take orders only while they can see the player; a berserk one
// hears nothing.
static bool takes_orders(const monsters& mon)
{
    return mon.alive() && sees_target_index(mon, MHITYOU) && monster_has_friendly_attitude(mon)
           && !has_enchantment(mon, ENCH_BERS);
}

void set_allies_patrol(bool follow)
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        if (!takes_orders(mon))
            continue;
        // The point (0,0) stands for no patrol. Otherwise each ally's post is the cell it stands
        // on at this moment.
        if (follow)
            mon.patrol_point = coord_def(0, 0);
        else
        {
            mon.patrol_point = mon.pos();
            mon.behaviour = BEH_WANDER;
        }
    }
}

// Every ally takes the pet target as its foe; on "stop" and "wait" a
// patrolling ally keeps to its post with no foe at all.
static void give_order(bool keep_patrols_off)
{
    // The caller must have set you.pet_target already, because the loop copies it to the allies.
    // Giving an order uses up the turn even if no ally can take it.
    you.turn_is_over = true;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        if (!takes_orders(mon))
            continue;
        // After "stop" the pet target is MHITYOU: a patrolling ally gets MHITNOT, the others turn
        // to the player. An attack order passes false, so patrolling allies get the target too.
        mon.foe = keep_patrols_off && monster_is_patrolling(mon) ? MHITNOT : you.pet_target;
    }
    // Shouted only when the target is a real monster, not for stop, wait or follow.
    if (you.pet_target != MHITNOT && you.pet_target != MHITYOU)
        mpr("Attack!");
    // Orders carry at a fixed 10, whatever the player's voice; only shouting for attention uses
    // the verb's own level.
    make_noise(10, you.pos());
}

static bool previous_target_visible()
{
    const int prev = you.prev_targ;
    // The range test must come before menv is indexed, as the stored target may be one of the
    // special values.
    if (prev == MHITNOT || prev == MHITYOU || prev < 0 || prev >= MAX_MONSTERS)
        return false;
    return menv[prev].alive() && you.can_see(&menv[prev]);
}

// "a": the player points at the monster that the allies should gang up on.
static void order_attack()
{
    // Asks while any sanctuary time remains, wherever the player stands. Refusing returns before
    // give_order, so it costs no turn and leaves the pet target as it was.
    if (env.sanctuary_time > 0
        && !yesno("An ally attacking under your orders might violate sanctuary; order anyway?",
                  true, 'n'))
    {
        stock_message(STOCK_OK_THEN);
        return;
    }

    mpr("Gang up on whom?", MSGCH_PROMPT);
    target_choice choice;
    choose_target(choice, RESTRICT_NONE, TARG_ENEMY, -1, false, false, true, false);
    if (choice.cancelled)
    {
        stock_message(STOCK_OK_THEN);
        return;
    }
    // The order of the tests matters: the cell must be in bounds before mgrd is read, and hold a
    // monster before menv is indexed.
    if (!choice.valid || !in_bounds(choice.target) || mgrd(choice.target) == NON_MONSTER
        || !you.can_see(&menv[mgrd(choice.target)]))
    {
        mpr("Yeah, whatever.");
        return;
    }
    you.pet_target = mgrd(choice.target);
    give_order(false);
}

void shout_orders(bool forced)
{
    ASSERT(!yorel_state.arena);
    const std::string verb = player_shout_verb();
    int noise = shout_noise_level(verb);
    // Silence, being unable to move and having no voice all come down to noise 0, so one branch
    // below handles the three.
    if (square_silenced(you.pos()) || you.cannot_move())
        noise = 0;

    if (noise == 0)
    {
        if (!forced)
            mpr("You are unable to make a sound!");
        else if (verb == "__NONE" || you.paralysed())
            mprf_channel(MSGCH_PLAIN,
                         "You feel a strong urge to %s, but you are unable to make a sound!",
                         verb == "__NONE" ? "scream" : verb.c_str());
        else
            mprf_channel(MSGCH_PLAIN,
                         "You feel a %s rip itself from your throat, but you make no sound!",
                         verb.c_str());
        return;
    }

    if (forced)
    {
        mprf_channel(MSGCH_PLAIN, "A %s rips itself from your throat!", verb.c_str());
        make_noise(noise, you.pos());
        return;
    }

    const bool berserk = you.duration[DUR_BERSERKER] > 0;
    // Stays false for a berserk player, who is not shown the orders. The answer is kept so that
    // the menu and the 'p' key agree.
    bool previous = false;
    mpr("What do you say?", MSGCH_PROMPT);
    mprf_channel(MSGCH_PLAIN, " t - %s!", uppercase_first(verb).c_str());
    if (!berserk)
    {
        previous = previous_target_visible();
        mprf_channel(MSGCH_PLAIN, "Orders for allies: a - Attack new target.%s",
                     previous ? "   p - Attack previous target." : "");
        mpr("                   s - Stop attacking.");
        mpr("                   w - Wait here.           f - Follow me.");
    }
    mprf_channel(MSGCH_PLAIN, " Anything else - Stay silent%s.",
                 one_chance_in(20) ? " (and be thought a fool)" : "");

    const int key = prompt_getch();
    mesclr();

    switch (key)
    {
    case 't':
    case '!':
        mprf_channel(MSGCH_SOUND, "You %s for attention!", verb.c_str());
        make_noise(noise, you.pos());
        you.turn_is_over = true;
        return;
    case 'p':
        if (berserk)
        {
            stock_message(STOCK_TOO_BERSERK);
            return;
        }
        if (previous)
        {
            you.pet_target = you.prev_targ;
            give_order(false);
            return;
        }
        // With no visible previous target, 'p' acts like 'a' and asks for a new one.
        order_attack();
        return;
    case 'a':
        if (berserk)
        {
            stock_message(STOCK_TOO_BERSERK);
            return;
        }
        order_attack();
        return;
    case 's':
        mpr("Stop fighting!");
        you.pet_target = MHITYOU;
        give_order(true);
        return;
    case 'w':
        mpr("Wait here!");
        set_allies_patrol(false);
        // Both branches in give_order now yield MHITNOT, so a waiting ally loses its foe whether
        // or not it counts as patrolling.
        you.pet_target = MHITNOT;
        give_order(true);
        return;
    case 'f':
        // Patrol points are cleared first and false is passed below, so each ally that takes
        // orders gets the player as its foe.
        set_allies_patrol(true);
        mpr("Follow me!");
        you.pet_target = MHITYOU;
        give_order(false);
        return;
    // Keeping silent makes no noise and does not end the turn.
    default:
        mpr("Okely-dokely.");
        return;
    }
}
