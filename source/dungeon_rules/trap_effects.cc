// What a trap does when it goes off under the player or a monster, the
// missiles that missile traps fire, and the player's disarm command.
#include <algorithm>
#include <string>

#include "actions/interrupts.h"
#include "combat/beam.h"
#include "combat/ouch.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/noise.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_use.h"
#include "items/itemname.h"
#include "items/items.h"
#include "magic/spl-miscast.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_conditions.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monsters.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/stock_messages.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_move.h"
#include "religion/xom.h"
#include "world/los.h"
#include "world/traps.h"

REVISION("$Rev: 10483 $");

static constexpr int TRAP_DEATH_SOURCE = 351; // no monster
static constexpr int ALARM_LOUDNESS = 12;

// Who set the trap off: the player or a monster, the monster also as its
// record.
namespace
{
struct trap_victim
{
    // mon stays null for the player, so the effects can use it as the test for a monster.
    explicit trap_victim(actor& who)
        : act(&who), mon(who.atype() == ACT_MONSTER ? static_cast<monsters*>(&who) : nullptr)
    {
    }
    actor* act;
    monsters* mon;
    bool is_player() const { return act->atype() == ACT_PLAYER; }
};
} // namespace

namespace
{
// What was true when the trap was stepped on, recorded by spring before the effect runs. The
// effects read it and set used_up when the trap must go; spring then destroys the trap as its last
// step.
struct trap_facts
{
    bool player_knew;
    bool actor_knows;
    bool by_player;
    bool in_view;
    bool used_up = false;
};
} // namespace

// The evasion roll of blades and nets against the player.
static int player_trap_dodge_roll(bool knows)
{
    // The dexterity draw is divided in whole numbers: a draw of 14 adds 4, and knowing the trap
    // adds 3 more. The callers compare the sum with different limits: a total of 10 escapes a
    // blade (over 8) but not a net (over 12).
    const int evasion = random2_limited(player_evasion(), 40);
    return evasion + random2(you.stat_dex) / 3 + (knows ? 3 : 0);
}

static bool monster_dodges(const monsters& mon, bool knows)
{
    // A monster that knows the trap gets a second roll when the first fails: a 30% chance becomes
    // 51%.
    return random2(mon.ev) > 8 || (knows && random2(mon.ev) > 8);
}

static void blade_on_player(trap_facts& f)
{
    if (f.actor_knows && one_chance_in(3))
    {
        mpr("You avoid triggering a blade trap.");
        return;
    }
    if (player_trap_dodge_roll(f.actor_knows) > 8)
    {
        mpr("A huge blade swings just past you!");
        return;
    }
    mpr("A huge blade swings out and slices into you!");
    // Depth counts twice against the player: at your_level 5, a blade draw of 14 and an armour
    // draw of 6 give 10 + 14 - 6 = 18.
    const int blade = 2 * you.your_level + random2avg(29, 2);
    const int damage = blade - random2(player_armour_total() + 1);
    damage_player(damage, TRAP_DEATH_SOURCE, DEATH_TRAP, "blade", true);
    splash_blood_at(you.pos(), -1, damage, true, true);
}

static void blade_on_monster(trap_record& trap, monsters& mon, trap_facts& f)
{
    // An unknowing monster fails to trigger the blade one time in five, a knowing one three times
    // in five (1/5 + 4/5 * 1/2). The conceal() below answers spring, which has already shown a
    // trap in view before it is clear whether it goes off.
    if (one_chance_in(5) || (f.actor_knows && coinflip()))
    {
        if (f.player_knew)
            monster_message(mon, " fails to trigger a blade trap.");
        else
            trap.conceal();
        return;
    }
    if (monster_dodges(mon, f.actor_knows))
    {
        // When monster_message returns false, the swing is still reported, without naming a
        // victim.
        if (f.in_view && !monster_message(mon, " avoids a huge, swinging blade."))
            mpr("A huge blade swings out!");
        return;
    }
    if (f.in_view)
    {
        const std::string who = player_can_perceive_monster(mon)
                                    ? " and slices into " + monster_name(mon, DESC_NOCAP_THE)
                                    : "";
        mpr_literal("A huge blade swings out" + who + "!");
    }
    const int blade = random2avg(29, 2);
    // Depth plays no part for monsters, a fixed 10 is added instead: a blade draw of 12 against an
    // armour draw of 5 gives 17. The floor of 0 matters once the armour draw exceeds the blade
    // draw by more than 10.
    const int damage = std::max(0, blade - random2(mon.ac + 1) + 10);
    // A summoned monster leaves no blood.
    if (!monster_is_summoned(mon))
        splash_blood_at(mon.pos(), mon.type, damage, true, true);
    monster_hurt(mon, nullptr, damage, BEAM_MISSILE, true);
    // The blow may have killed the monster, so its wounds are described only if it still lives.
    if (f.in_view && mon.alive())
        monster_wound_message(mon);
}

static void net_on_player(trap_record& trap, trap_facts& f)
{
    if (f.actor_knows && one_chance_in(3))
    {
        mpr("A net swings high above you.");
        return;
    }
    if (player_trap_dodge_roll(f.actor_knows) <= 12)
    {
        mpr("A large net falls onto you!");
        if (player_caught_in_net() && monsters_threaten_player())
            raise_xom_interest(64, 0, false);
    }
    else
        mpr("A net drops to the ground!");
    // The net lands on the cell whether or not it caught the player. It has to lie there before
    // set_net_holding_at, which is told only the cell. The trap still exists at this point because
    // ammo_item() is read from it.
    move_item_to_cell(trap.ammo_item(), you.pos(), 1, false);
    if (you.caught())
        set_net_holding_at(you.pos());
    // A dropped net spends the trap even when dodged; only the early return above leaves it armed.
    f.used_up = true;
}

static void net_on_monster(trap_record& trap, monsters& mon, trap_facts& f)
{
    // An unknowing monster escapes here one time in three, a knowing one two times in three (1/3 +
    // 2/3 * 1/2), and the trap stays armed.
    if (one_chance_in(3) || (f.actor_knows && coinflip()))
    {
        if (f.player_knew)
            monster_message(mon, " fails to trigger a net trap.");
        else
            trap.conceal();
        return;
    }
    if (monster_dodges(mon, f.actor_knows))
    {
        if (f.in_view && !monster_message(mon, " nimbly jumps out of the way of a falling net."))
            mpr("A large net falls down!");
    }
    else
    {
        if (f.in_view)
        {
            const std::string who = player_can_perceive_monster(mon)
                                        ? " onto " + monster_name(mon, DESC_NOCAP_THE)
                                        : "";
            mpr_literal("A large net falls down" + who + "!");
        }
        // The catching routine expects a beam, so one is filled in with no monster as its firer.
        beam net;
        net.flavour = BEAM_MISSILE;
        net.killer = KILL_MISC;
        net.firer_index = NON_MONSTER;
        net_trap_catches_monster(mon, net);
    }
    move_item_to_cell(trap.ammo_item(), mon.pos(), 1, false);
    if (monster_is_netted(mon))
        set_net_holding_at(mon.pos());
    f.used_up = true;
}

static void zot_miscast(actor* target, const std::string& cause)
{
    spell_miscast(target, ZOT_TRAP_MISCAST, SPTYP_RANDOM, 3, cause, 0, 0, "", true);
}

static void zot_effect(trap_record& trap, const trap_victim& v, trap_facts& f)
{
    if (v.is_player())
    {
        if (f.player_knew)
            mpr("You enter the Zot trap.");
        else
        {
            mpr("Oh no! You have blundered into a Zot trap!");
            raise_xom_interest(32, 0, false);
        }
        zot_miscast(&you, "a Zot trap");
        return;
    }
    if (!v.mon)
        return;
    if (!f.player_knew)
        trap.conceal();
    // Only a peaceful monster, or one in the arena, takes the miscast itself. A hostile one turns
    // it on the player one time in five when the trap is in view; otherwise there is at most a
    // sound.
    if (monster_is_peaceful(*v.mon) || yorel_state.arena)
        zot_miscast(v.act, "the power of Zot");
    else if (f.in_view && one_chance_in(5))
    {
        mpr("The power of Zot is invoked against you!");
        zot_miscast(&you, "the power of Zot");
    }
    else if (can_hear_at(trap.pos))
        mprf_channel(MSGCH_SOUND, "You hear a %s \"Zot\"!", f.in_view ? "loud" : "distant");
}

static void alarm_effect(trap_record& trap, const trap_victim& v, trap_facts& f)
{
    if (square_silenced(trap.pos))
    {
        if (!f.player_knew)
            trap.conceal();
        else if (f.in_view)
            mpr("The alarm trap is silent.");
        return;
    }
    // A friendly monster raises no alarm. This comes after the silence test, so on a silenced cell
    // the trap is still concealed or reported for it.
    if (v.mon && monster_is_friendly(*v.mon))
        return;
    const char* msg = f.by_player ? "An alarm trap emits a blaring wail!"
                      : f.in_view ? "You hear a blaring wail!"
                                  : "You hear a distant blaring wail!";
    make_noise(ALARM_LOUDNESS, trap.pos, msg);
}

static void teleport_effect(trap_record& trap, const trap_victim& v, trap_facts& f)
{
    if (v.mon && !f.player_knew)
        trap.conceal();
    v.act->teleport(true, false);
}

static void shaft_effect(trap_record& trap, const trap_victim& v, trap_facts& f)
{
    // Where shafts are not allowed the trap is removed whoever stepped on it, before knowledge or
    // the ability to fall is considered.
    if (!shaft_allowed_here(current_level_id()))
    {
        if (f.player_knew && f.in_view)
            mpr("The shaft disappears in a puff of logic!");
        f.used_up = true;
        return;
    }
    if (f.actor_knows)
    {
        if (v.is_player())
            mpr("You carefully avoid triggering the shaft.");
        return;
    }
    const bool can_fall = v.act->can_fall_through_shaft();
    if (!can_fall)
    {
        if (f.player_knew)
        {
            if (v.is_player())
                mpr("You don't fall through the shaft.");
            else if (v.mon)
                monster_message(*v.mon, " doesn't fall through the shaft.");
        }
        else
            trap.conceal();
    }
    // The fall is tried even so: the actor's own rules have the last word.
    const bool fell = v.act->fall_through_shaft();
    // A successful fall gives the shaft away; after a failed one, a shaft the player did not know
    // is concealed.
    if (!fell && !f.player_knew)
        trap.conceal();
}

// Depth raises the damage against the player only. A dart at your_level 6 rolls 1 + random2(7)
// against the player but 1 + random2(4) against a monster. Needles fall to the default and do 0,
// so poison is their whole effect.
static int missile_damage_for(trap_type type, bool player)
{
    const int d = player ? you.your_level : 0;
    switch (type)
    {
    case TRAP_DART:
        return 1 + random2((player ? d / 2 : 0) + 4);
    case TRAP_ARROW:
        return 1 + random2(d + 7);
    case TRAP_SPEAR:
        return 1 + random2(d + 10);
    case TRAP_AXE:
        return 1 + random2(d + 15);
    case TRAP_BOLT:
        return 1 + random2(d + 13);
    default:
        return 0;
    }
}

static void fire_at(trap_record& trap, const trap_victim& v, bool knows)
{
    // An empty trap is dismantled the next time it is set off, not when its last missile leaves.
    if (trap.ammo_qty <= 0)
    {
        if (v.is_player() && knows)
            mpr("The trap is out of ammunition!");
        else if (can_hear_at(trap.pos) && player_sees_cell(trap.pos))
            mpr("You hear a soft click.");
        trap.dismantle();
        return;
    }

    // Cell and missile are copied first because the hit may kill the victim, and both are needed
    // afterwards to drop the missile.
    const coord_def where = v.act->pos();
    const item_record shot = trap.ammo_item();
    const int ac = v.act->armour_class();
    const int res_poison = v.act->res_poison();
    // Armour lowers the chance of poison: an armour class of 10 leaves 50 - 15 = 35 in 100, and
    // from 34 up nothing is left. Any res_poison other than 0 rules it out.
    const bool poison =
        trap.type == TRAP_NEEDLE && res_poison == 0 && x_in_y_chance(50 - (3 * ac) / 2, 100);
    const int raw = trap.missile_damage(*v.act);
    const int damage = std::max(0, raw - random2(ac + 1));
    // Multiplied before dividing, so the fraction is cut only at the end: at your_level 5 a draw
    // of 50 gives 30 * 50 / 100 = 15.
    const int trap_hit = (20 + 2 * you.your_level) * random2(200) / 100;

    if (v.is_player())
    {
        // One time in five without knowing the trap, four times in five with it (1/5 + 4/5 * 3/4).
        // Returning here spends no ammunition.
        if (one_chance_in(5) || (knows && !one_chance_in(4)))
        {
            mpr_printf("You avoid triggering %s trap.", trap.described_name(DESC_NOCAP_A).c_str());
            return;
        }
        std::string msg = item_name(shot, DESC_CAP_A) + " shoots out and ";
        if (!knows && player_shield_class() && coinflip())
            you.exercise(SK_SHIELDS, 1);
        // The shield (which draws), then the roll, in this order.
        const int shield = you.shield_bonus();
        if (shield >= random2(you.shield_block_penalty() + 20))
        {
            you.shield_block_succeeded();
            mpr_literal(msg + "hits your shield.");
        }
        else
        {
            // With evasion 12, a dexterity draw of 9 and no missile repulsion, dodge is 12 + 3 - 2
            // = 13: a trap_hit of 12 misses and 13 hits. Deflection makes the missile miss
            // whatever the roll.
            const int dodge = you.evasion(nullptr) + random2(you.stat_dex) / 3 - 2
                              + 10 * you.duration[DUR_REPEL_MISSILES];
            if (trap_hit < dodge || you.duration[DUR_DEFLECT_MISSILES] > 0)
                mpr_literal(msg + "misses you.");
            else
            {
                mpr_literal(msg + "hits you!");
                if (poison)
                    player_poison(1 + random2(3));
                damage_player(damage, TRAP_DEATH_SOURCE, DEATH_TRAP,
                              item_name(shot, DESC_PLAIN), true);
            }
            if (!knows && body_armour_fits_skill(true) && coinflip())
                you.exercise(SK_DODGING, 1);
        }
    }
    else if (v.mon)
    {
        monsters& mon = *v.mon;
        // The evasion the monster has now: none asleep or paralysed, less
        // when netted or confused.
        const bool hit = mon.evasion(nullptr) <= trap_hit;
        if (player_sees_cell(mon.pos()))
        {
            // A needle that poisons also has damage 0, so the "no damage" ending is left out for
            // it.
            mpr_literal(format_whole("%s %s %s%s!", item_name(shot, DESC_CAP_A).c_str(),
                                     hit ? "hits" : "misses",
                                     monster_name(mon, DESC_NOCAP_THE).c_str(),
                                     hit && damage == 0 && !poison ? ", but does no damage" : ""));
        }
        if (hit)
        {
            if (poison)
                monster_poison(mon, 1 + random2(3));
            monster_hurt(mon, nullptr, damage, BEAM_MISSILE, true);
        }
    }

    // Half the missiles are left on the cell, but each shot costs ammunition, whether it hit,
    // missed or was blocked.
    if (coinflip())
        move_item_to_cell(shot, where, 1, false);
    --trap.ammo_qty;
}

// The common path of a trap going off: record the facts, show the trap, let flyers pass, run the
// effect, then train the player and remove a spent trap. flat_footed makes the victim count as
// unaware even of a known trap, which takes away its better odds of avoiding it.
static void spring(trap_record& trap, const trap_victim& v, bool flat_footed)
{
    trap_facts f;
    f.player_knew = trap.is_known(nullptr);
    // A monster's knowledge follows the monster rules (a new draw each time).
    f.actor_knows = !flat_footed && trap.is_known(v.act);
    f.by_player = v.is_player();
    f.in_view = player_sees_cell(trap.pos);
    // Shown before the effect is known; effects that leave a monster's mishap unnoticed conceal
    // the trap again.
    if (f.in_view)
        show_trap_feature(trap);

    // Flying and levitating actors pass over every trap but the magical ones.
    if (v.act->airborne() && trap.category() != DNGN_TRAP_MAGICAL)
    {
        if (f.player_knew && v.mon)
            monster_message(*v.mon, " flies safely over a trap.");
        return;
    }
    if (f.by_player)
        trap.announce_entry();
    // fire_at may dismantle the trap, so the cell is copied for the hint below.
    const coord_def where = trap.pos;

    if (trap.fires_missiles())
        fire_at(trap, v, f.actor_knows);
    else
    {
        switch (trap.type)
        {
        case TRAP_TELEPORT:
            teleport_effect(trap, v, f);
            break;
        case TRAP_ALARM:
            alarm_effect(trap, v, f);
            break;
        case TRAP_BLADE:
            if (f.by_player)
                blade_on_player(f);
            else if (v.mon)
                blade_on_monster(trap, *v.mon, f);
            break;
        case TRAP_NET:
            if (f.by_player)
                net_on_player(trap, f);
            else if (v.mon)
                net_on_monster(trap, *v.mon, f);
            break;
        case TRAP_ZOT:
            zot_effect(trap, v, f);
            break;
        case TRAP_SHAFT:
            shaft_effect(trap, v, f);
            break;
        default:
            break;
        }
    }

    if (f.by_player)
    {
        tutorial_hint(TEV_TRAP_FOUND, where);
        // Trains only when this very step revealed the trap. The type is tested first because an
        // empty missile trap has been dismantled by now.
        if (!f.player_knew && trap.type_is_valid() && trap.is_known(nullptr))
            you.exercise(SK_TRAPS_DOORS, coinflip() ? 2 : 1);
    }
    // Destruction waits until here because the effects and the checks above still read the trap.
    if (f.used_up)
        trap.destroy();
}

void trap_record::trigger(actor& triggerer, bool flat_footed)
{
    spring(*this, trap_victim(triggerer), flat_footed);
}

void trap_record::fire_missile(actor& act, bool actor_knows)
{
    // Goes straight to the shot: unlike trigger, it does not reveal the trap, let flyers pass or
    // train trap skill.
    fire_at(*this, trap_victim(act), actor_knows);
}

int trap_record::missile_damage(const actor& act) const
{
    return missile_damage_for(type, act.atype() == ACT_PLAYER);
}

void disarm_trap(const coord_def& where)
{
    if (you.duration[DUR_BERSERKER] > 0)
    {
        stock_message(STOCK_TOO_BERSERK);
        return;
    }
    trap_record* trap = trap_on_square(where);
    if (!trap)
        return;
    if (trap->category() == DNGN_TRAP_MAGICAL)
    {
        mpr("You can't disarm that trap.");
        return;
    }
    if (trap->type == TRAP_SHAFT)
    {
        mpr("You can't disarm a shaft.");
        return;
    }

    // The refusals above cost no turn; from here on the attempt does, even if it fails.
    you.turn_is_over = true;
    const int depth = you.your_level;
    const int skill = you.skills[SK_TRAPS_DOORS];
    // Naming the first draw fixes the order of the two: C++ does not say which side of a
    // comparison is evaluated first. The same form is used for the dexterity roll below.
    if (const int deftness = random2(skill + 2); deftness > random2(depth + 5))
    {
        mpr("You have disarmed the trap.");
        trap->dismantle();
        you.exercise(SK_TRAPS_DOORS, random2(5) + depth / 5 + 1);
        return;
    }
    mpr("You failed to disarm the trap.");
    // A failure the player is deft enough to survive does not set the trap off.
    if (const int deftness = random2(you.stat_dex); deftness > random2(depth + 5) + 5)
    {
        you.exercise(SK_TRAPS_DOORS, random2(depth / 5) + 1);
        return;
    }
    // net_on_player drops the net on the player's own cell, so a net trap elsewhere is not
    // triggered from a distance: half the time the player stumbles onto its cell instead. Other
    // traps go off at once with the player caught flat-footed.
    if (trap->type == TRAP_NET && where != you.pos())
    {
        if (coinflip())
        {
            mpr("You stumble into the trap!");
            move_player_to_square(where, true, false, true, false);
        }
    }
    else
        trap->trigger(you, true);
    // The trap may be gone by now, so it is not touched again.
    if (coinflip())
        you.exercise(SK_TRAPS_DOORS, 1);
}

bool actor::trigger_trap_here()
{
    trap_record* trap = trap_on_square(position);
    if (!trap)
        return false;
    trap->trigger(*this, false);
    // True means that a trap was here, not that it did anything to the actor.
    return true;
}
