// Monsters noticing the player, monsters coming into view, blood smell and
// the religious reactions of monsters in view.
#include "monster_rules/monsters_in_view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/god_items.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "levelgen/mon_pathfind.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player_rules/player_move.h"
#include "player_rules/skills.h"
#include "religion/followers.h"
#include "religion/xom.h"
#include "travel/running.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10460 $");

// The special wield effect of the item that darkens its surroundings.
static constexpr int WIELD_EFFECT_SHADOW = 50;
// The brand of weapons that slay orcs.
static constexpr int BRAND_ORC_SLAYING = 5;
// Beogh's second power, the piety an orc convert asks for.
static constexpr int BEOGH_CONVERSION_POWER = 2;

// A monster of a type that gives no experience (scenery and the like).
static bool _gives_no_experience(const monsters& mon)
{
    return mons_type_flag(mon.type, MSF_INERT);
}

bool monster_notices_player(monsters& mon)
{
    if (has_enchantment(mon, ENCH_SLEEP))
        return false;
    if (you.duration[DUR_BERSERKER])
        return true;

    int perception = 10 + monster_intelligence(mon) * 4 + mon.hit_dice;
    if (monster_senses_invisible(mon))
        perception += 5;
    if (monster_is_wandering(mon) && mon.foe == MHITYOU)
        perception += 15;

    bool stealthy_by_invisibility = false;
    const bool visible = player_visible_to_monster(mon);
    if (!visible)
    {
        perception -= 75;
        stealthy_by_invisibility = true;
    }
    // A natural creature asleep is harder to rouse only while it sleeps
    // warily; an unnatural one never really sleeps and is on its guard.
    if (monster_is_asleep(mon))
    {
        if (monster_holiness(mon) == HOLINESS_NATURAL)
        {
            if (has_enchantment(mon, ENCH_WARY))
                perception -= 10;
        }
        else
            perception += 10;
    }
    if (you.backlit(true) && visible)
        perception += 50;

    perception = std::max(0, perception);
    if (x_in_y_chance(perception + 1, turn_stealth))
        return true;

    // Sneaking past trains Stealth, in light armour and unburdened, and not
    // by the darkness of a wielded item.
    if (body_armour_fits_skill(true) && you.can_see(&mon) && you.burden_state == 0
        && you.wield_effect != WIELD_EFFECT_SHADOW && !monster_is_peaceful(mon)
        && !_gives_no_experience(mon))
    {
        if ((!stealthy_by_invisibility && one_chance_in(25)) || one_chance_in(100))
            practise_skill(SK_STEALTH, 1);
    }
    return false;
}

// The monsters whose coming into view is being announced: what an
// announcement sets off (a tutorial hint alerting the monster, its shout)
// must not announce the same monster again before it is marked as in view.
static std::vector<const monsters*> monsters_being_noticed;

void notice_monster_in_view(monsters& mon)
{
    if (monster_is_hidden_mimic(mon))
        return;
    if (std::find(monsters_being_noticed.begin(), monsters_being_noticed.end(), &mon)
        != monsters_being_noticed.end())
    {
        return;
    }
    monsters_being_noticed.push_back(&mon);

    std::string context = mon.seen_context;
    if (context.empty())
        context = (mon.flags & MF_IN_VIEW) ? "already seen" : "newly seen";

    if (!monster_poses_no_threat(mon, false, true) && !_gives_no_experience(mon))
    {
        interrupt_argument arg;
        arg.kind = INTERRUPT_DATA_MONSTER;
        arg.data = &mon;
        arg.context = context;
        interrupt_delays(AI_SEE_MONSTER, arg);
    }
    monster_first_seen(mon);
    monsters_being_noticed.pop_back();
}

void update_monsters_in_view()
{
    unsigned int hostile = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[static_cast<unsigned long>(i)];
        if (!mon.alive())
            continue;
        if (sees_target_index(mon, MHITYOU))
        {
            if (mon.attitude == ATT_HOSTILE)
                ++hostile;
            if (monster_is_hidden_mimic(mon))
                mon.flags |= MF_IN_VIEW;
            else if (player_can_perceive_monster(mon))
            {
                notice_monster_in_view(mon);
                monster_first_seen(mon);
            }
            else
                mon.flags &= ~MF_IN_VIEW;
        }
        else
            mon.flags &= ~MF_IN_VIEW;
        mon.seen_context.clear();
    }

    unsigned int& record = reinterpret_cast<unsigned int&>(you.attribute[ATTR_ABYSS_ENTOURAGE]);
    if (you.level_type == LEVEL_ABYSS && hostile > record)
    {
        record = hostile;
        raise_xom_interest(static_cast<int>(hostile) * 16, 0, false);
    }
}

// Guards the announcement against the messages it prints itself.
static bool flushing_monster_in_view = false;

void flush_monster_in_view()
{
    if (flushing_monster_in_view)
        return;
    if (!you.turn_is_over || (!delay_queue_nonempty() && !yorel_state.is_repeating_cmd()))
        return;
    monsters* mon = yorel_state.acting_monster();
    if (!mon || !mon->alive() || (mon->flags & MF_IN_VIEW) || !you.can_see(mon))
        return;
    flushing_monster_in_view = true;
    notice_monster_in_view(*mon);
    flushing_monster_in_view = false;
}

// The vampire player's nose; the range shrinks with hunger.
static void _player_smells_blood(int strength, const coord_def& where)
{
    if (!species_lives_on_blood(you.species))
        return;
    const int range = strength - 2 * you.hunger_state + 2;
    const int dist = distance_squared(you.pos(), where);
    if (range <= 0 || dist > range * range)
        return;
    you.maybe_wake_up(strength * strength - dist);
    if (player_sees_cell(where))
        return;
    const char* suffix = "";
    if (you.hunger_state > HUNGER_HUNGRY)
        suffix = "";
    else if (dist < 16)
        suffix = " near-by";
    else if (you.hunger_state <= HUNGER_NEAR_STARVING && dist > 64)
        suffix = " in the distance";
    mprf_channel(MSGCH_PLAIN, "You smell fresh blood%s.", suffix);
}

// A shark that can swim to the blood goes into a frenzy, or a deeper one.
static void _shark_blood_frenzy(monsters& shark, const coord_def& where)
{
    monster_pathfind mp;
    if (!mp.search_to(&shark, where.x, where.y))
        return;
    const coord_def delta = shark.pos() - where;
    const int range = 15 - std::max(std::abs(delta.x), std::abs(delta.y));
    // The turns, then their length (which rounds at random), in this order.
    const int turns = random_range(range, 2 * range);
    const int duration = turns * speed_to_duration(shark.speed);
    if (has_enchantment(shark, ENCH_BLOOD_LUST))
    {
        monster_enchantment lust = get_enchantment(shark, ENCH_BLOOD_LUST);
        if (lust.degree < 4 && one_chance_in(lust.degree * 2))
            ++lust.degree;
        lust.duration = std::max(lust.duration, duration);
        update_enchantment(shark, lust);
    }
    else
    {
        add_enchantment(shark, monster_enchantment(ENCH_BLOOD_LUST, 1, KC_OTHER, duration));
        monster_message(shark, " is consumed with blood-lust!");
    }
}

void blood_smell(int strength, const coord_def& where)
{
    _player_smells_blood(strength, where);

    const int reach = strength * strength;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[static_cast<unsigned long>(i)];
        if (mon.type < 0 || !mons_type_flag(mon.type, MSF_SMELLS_BLOOD))
            continue;
        if (distance_squared(mon.pos(), where) > reach)
            continue;
        const bool keen = mons_species(mon.type) == MONS_VAMPIRE || mon.type == MONS_SHARK;
        if (monster_is_asleep(mon) && !keen && !one_chance_in(3))
        {
            if (coinflip())
                monster_event(mon, MEV_DISTURB, NON_MONSTER, where, true);
            continue;
        }
        monster_event(mon, MEV_ALERT, NON_MONSTER, where, true);
        if (mon.type == MONS_SHARK)
            _shark_blood_frenzy(mon, where);
    }
}

// The weapon the player wields, when it is a weapon.
static const item_record* _wielded_weapon()
{
    const item_record* item = you.weapon(0);
    return item && item->base_type == OBJ_WEAPONS ? item : nullptr;
}

// A monster in a state to change its mind about the player.
static bool _can_reconsider(const monsters& mon)
{
    return mon.foe == MHITYOU && !(mon.flags & MF_ATT_CHANGE_ATTEMPT)
           && player_visible_to_monster(mon) && !monster_is_asleep(mon) && !monster_is_confused(mon)
           && !monster_is_paralysed(mon);
}

void holy_attitude_check(monsters& mon)
{
    if (player_is_unholy() || yorel_state.arena)
        return;
    if (!god_is_good(you.religion) || !mons_is_holy(mon) || monster_is_peaceful(mon)
        || !_can_reconsider(mon))
    {
        return;
    }

    mon.flags |= MF_ATT_CHANGE_ATTEMPT;
    if (x_in_y_chance(you.piety, 200) && !you.penance[you.religion])
    {
        const item_record* weapon = _wielded_weapon();
        if (weapon && is_evil_item(*weapon) && coinflip())
            mpr_literal(mon.name(DESC_CAP_THE, false) + " glares at your weapon.");
        else
        {
            make_holy_monster_good_neutral(mon);
            halt_running();
            return;
        }
    }
    holy_being_refuses_neutrality(mon);
}

void orc_conversion_check(monsters& mon, bool orc_hit)
{
    if (you.species != SP_HILL_ORC || you.religion != GOD_BEOGH || yorel_state.arena)
        return;
    if (!mons_type_is_orc(mon.type) || monster_is_summoned(mon) || monster_is_shapeshifter(mon)
        || monster_is_friendly(mon) || !_can_reconsider(mon))
    {
        return;
    }

    mon.flags |= MF_ATT_CHANGE_ATTEMPT;
    if (you.piety < piety_threshold(BEOGH_CONVERSION_POWER) || you.penance[GOD_BEOGH])
        return;
    const int from_piety = random2(you.piety / 15);
    const int player_side = from_piety + random2(you.experience_level / 3 + 4);
    const int from_hit_dice = random2(mon.hit_dice);
    const int orc_side = from_hit_dice + mon.hit_dice + random2(5);
    if (player_side <= orc_side)
        return;
    const item_record* weapon = _wielded_weapon();
    if (weapon && weapon_brand_of(*weapon) == BRAND_ORC_SLAYING && coinflip())
    {
        mpr_literal(mon.name(DESC_CAP_THE, false) + " flinches from your weapon.");
        return;
    }
    convert_orc_to_beogh(mon, orc_hit, false);
    halt_running();
}
