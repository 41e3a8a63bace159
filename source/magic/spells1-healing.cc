/*
 * Heals whatever stands in one cell and applies Vediredi's rules about peace on top. cast_healing
 * rolls the amount first, then settles the cell through healing_target, and treats the player's
 * own cell apart from a monster's. For a monster it decides on pacification before healing,
 * because the divine power stops there if peace would be refused. Making peace and restoring hit
 * points are separate results, and either one alone counts as success.
 */
#include "magic/spells1-healing.h"

#include <algorithm>
#include <string>

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "religion/followers.h"
#include "religion/piety.h"
#include "religion/religion.h"

REVISION("$Rev: 10620 $");

// Piety never passes this.
static const int MAX_PIETY = 200;

// The target cell, asked for when none was given; false when none was
// chosen.
static bool healing_target(const coord_def& where, int mode, coord_def& target)
{
    // The cell (0, 0) stands for no cell given. A cell that was given skips the prompt, and one
    // out of bounds is reported like a cancelled prompt.
    if (where != coord_def(0, 0))
    {
        target = where;
        return in_bounds(where);
    }
    if (mode == HEAL_TARGET_BY_GOD)
        mode = you.religion == GOD_VEDIREDI ? TARG_ANY : TARG_FRIEND;
    target_choice spelld;
    beam bolt;
    if (!spell_direction(spelld, bolt, RESTRICT_CELL, mode, 8, false, true, true, "Heal whom?",
                         false)
        || !spelld.valid)
    {
        return false;
    }
    target = spelld.target;
    return true;
}

// Vediredi's test of whether the healed monster would accept peace; the
// one draw is made only when the monster qualifies at all.
static bool can_pacify(const monsters& mon, int healed)
{
    const int intel = monster_intelligence(mon);
    const int holiness = monster_holiness(mon);
    // The comparison relies on the order of the holiness values: MH_NONLIVING and whatever follows
    // it can never be pacified.
    if (intel <= MIND_NONE || holiness >= MH_NONLIVING || monster_is_stationary(mon)
        || mon.asleep())
    {
        return false;
    }

    // A larger factor makes peace easier: 3 for minds up to animal level, 2 for the player's own
    // kind, 1 for other thinking monsters.
    int factor = 3;
    if (intel > MIND_ANIMAL)
        factor = monster_is_player_kind(mon.type, false) ? 2 : 1;
    const int divisor = holiness == MH_HOLY      ? 2
                        : holiness == MH_NATURAL ? 3
                        : holiness == MH_UNDEAD  ? 4
                                                 : 5;
    // With Invocations 9, 30 points healed and a natural animal, the value is 10 * 30 / 3 = 100.
    // The draw is 0..99 and is tripled, so a maximum of 40 hit points needs a draw of 14 or more.
    const int value = (you.skills[SK_INVOCATIONS] + 1) * healed / divisor;
    return mon.max_hp < random2(value) * factor;
}

static void offer_peace(monsters& mon)
{
    const bool holy = monster_holiness(mon) == MH_HOLY;
    int gain = 0;
    // Holy and summoned monsters can still be won over, but they earn no piety.
    if (!holy && !monster_is_summoned(mon) && you.piety < MAX_PIETY)
    {
        // Two draws, the inner first.
        const int inner = random2(mon.max_hp / (you.piety / 20 + 2));
        // With piety 100 and a maximum of 70 hit points, the inner draw is below 70 / 7 = 10 and
        // the gain runs from 0 up to that draw. More piety enlarges the divisor and so shrinks the
        // gain. The + 1 lets the gain reach the inner draw itself.
        gain = random2(inner + 1);
    }
    god_message(gain > 0 ? " approves of your offer of peace." : " supports your offer of peace.",
                GOD_VEDIREDI);
    if (holy)
        make_holy_monster_good_neutral(mon);
    else
    {
        monster_message(mon, " turns neutral.");
        monster_pacify(mon);
        if (gain > 0)
            gain_piety(gain);
    }
}

int cast_healing(int amount, bool divine_ability, const coord_def& where, bool not_self, int mode)
{
    const int m = std::min(amount, 50);
    // Two dice show at least 2, so the result is never below m, and any amount from 1 up satisfies
    // the assertion. An amount of 10 heals 10..28; the cap of 50 makes the most 148.
    const int healed = roll_dice(2, m) + m - 2;
    ASSERT(healed >= 1);

    coord_def target;
    if (!healing_target(where, mode, target))
        return -1;

    if (target == you.pos())
    {
        if (not_self)
        {
            mpr("You can only heal others!");
            return -1;
        }
        mpr("You are healed.");
        player_inc_hp(healed);
        // Counts as a success even if the player had nothing to heal.
        return 1;
    }

    monsters* mon = monster_at(target);
    if (!mon)
    {
        mpr("There isn't anything there!");
        return 0;
    }

    const bool vediredi = you.religion == GOD_VEDIREDI;
    // The peace draw is made once and kept, since both the refusal and the offer below depend on
    // it. It is made for monsters that are already peaceful too.
    const bool pacifiable = vediredi && healed > 0 && can_pacify(*mon, healed);
    // Taken before offer_peace can change the monster's attitude, so one pacified just now does
    // not also count as a fellow creature below and earn piety twice.
    const bool hostile = !monster_is_peaceful(*mon) && !monster_is_neutral(*mon);

    if (divine_ability && vediredi && !pacifiable)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return 0;
    }

    bool did_something = false;
    if (vediredi && pacifiable && hostile)
    {
        offer_peace(*mon);
        did_something = true;
    }

    // A refusal here does not undo a peace already made; did_something then still gives 1.
    if (monster_heal(*mon, healed, false))
    {
        did_something = true;
        mpr_literal("You heal " + monster_name(*mon, DESC_NOCAP_THE) + ".");
        if (mon->hp == mon->max_hp)
            monster_message(*mon, " is completely healed.");
        else
            monster_wound_message(*mon);

        if (vediredi && !hostile)
        {
            // The one in eight draw comes first, so it is made even when piety is already at its
            // limit.
            const int gain = one_chance_in(8) && you.piety < MAX_PIETY ? 1 : 0;
            god_message(gain ? " approves of your healing of a fellow creature."
                             : " appreciates your healing of a fellow creature.",
                        GOD_VEDIREDI);
            if (gain)
                gain_piety(gain);
        }
    }

    if (!did_something)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return 0;
    }
    return 1;
}
