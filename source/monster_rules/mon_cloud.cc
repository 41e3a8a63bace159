/*
 * Works out what the cloud on a monster's square does to it in one call: message, side effects
 * such as poison, confusion or slowing, then damage. The cloud's type picks a case that either
 * returns early, leaving the monster unharmed, or sets the damage for the shared ending. That
 * ending wakes a sleeper, applies the damage and handles death. Blame for enchantments, poison and
 * the kill comes from the cloud's own record.
 */
#include "monster_rules/mon_cloud.h"

#include "combat/beam.h"
#include "combat/melee.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/monster.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "world/cloud.h"
#include "world/env.h"

REVISION("$Rev: 10385 $");

// A beam of an enchantment that a cloud lays on the monster, credited to
// the cloud's owner.
static void cloud_enchantment(monsters& mon, const cloud_record& cloud, beam_type flavour)
{
    beam bolt;
    bolt.flavour = flavour;
    bolt.base_flavour = flavour;
    bolt.killer = static_cast<killer_type>(cloud.killer);
    if (cloud.whose == KC_FRIENDLY)
        bolt.firer_index = ANONYMOUS_FRIEND;
    apply_enchantment_to_monster(bolt, mon);
}

// Elemental cloud damage after resistance and an armour roll.
static int elemental_hurt(const monsters& mon, beam_type flavour, int level, int damage)
{
    // The armour roll runs from 0 to the full armour class, so the result can be negative; the
    // caller's final checks treat that as no damage.
    return resisted_damage(mon, flavour, level, damage, false) - random2(mon.ac + 1);
}

void monster_in_cloud(monsters& mon)
{
    // Damage is scaled by 10 / speed, so a roll of 6 costs 6 at speed 10 but 3 at speed 20. The
    // fallback of 10 prevents division by zero.
    const int speed = mon.speed > 0 ? mon.speed : 10;

    if (mons_is_mimic(mon.type))
    {
        alert_mimic(mon);
        return;
    }

    const int slot = cgrid(mon.pos());
    if (slot == NO_CLOUD)
        return;
    // Taken by value, so the killer and owner read at the end are still this cloud's, whatever
    // happens to the slot meanwhile.
    const cloud_record cloud = env.cloud[slot];

    int hurt = 0;
    bool wake = false;
    switch (cloud.type)
    {
    case CLOUD_FIRE:
        if (mon.type == MONS_FIRE_VORTEX || mon.type == MONS_EFREET
            || mon.type == MONS_FIRE_ELEMENTAL)
        {
            return;
        }
        monster_message(mon, " is engulfed in flames!");
        hurt += elemental_hurt(mon, BEAM_FIRE, mon.res_fire(),
                               (random2avg(16, 3) * 10 + 60) / speed);
        break;

    case CLOUD_STINK:
        monster_message(mon, " is engulfed in noxious gasses!");
        if (monster_res_poison(mon) > 0)
            return;
        // The roll is 1 to 27: a monster of 10 hit dice is confused on 18 results of 27, one above
        // 27 never.
        if (mons_type_is_confusable(mon.type) && random2(27) + 1 >= mon.hit_dice)
            cloud_enchantment(mon, cloud, BEAM_CONFUSION);
        hurt += random2(3) * 10 / speed;
        break;

    case CLOUD_COLD:
        monster_message(mon, " is engulfed in freezing vapours!");
        hurt = elemental_hurt(mon, BEAM_COLD, mon.res_cold(),
                              (random2avg(16, 3) * 10 + 60) / speed);
        break;

    case CLOUD_POISON:
        monster_message(mon, " is engulfed in a cloud of poison!");
        if (monster_res_poison(mon) > 0)
            return;
        poison_monster(mon, cloud.whose, 1, false, true);
        // Poison disturbs a sleeper even when the damage rounds down to 0.
        wake = true;
        hurt = random2(8) * 10 / speed;
        if (monster_res_poison(mon) < 0)
            hurt += random2(4) * 10 / speed;
        break;

    case CLOUD_STEAM:
        monster_message(mon, " is engulfed in steam!");
        hurt = elemental_hurt(mon, BEAM_STEAM, mon.res_steam(),
                              random2avg(steam_cloud_damage(cloud), 2) * 10 / speed);
        break;

    case CLOUD_MIASMA:
        monster_message(mon, " is engulfed in a dark miasma!");
        if (monster_immune_to_miasma(mon))
            return;
        poison_monster(mon, cloud.whose, 1, false, true);
        if (mon.max_hp > 4 && coinflip())
            --mon.max_hp;
        if (one_chance_in(3))
            cloud_enchantment(mon, cloud, BEAM_SLOW);
        hurt += random2avg(12, 3) * 10 / speed;
        break;

    case CLOUD_DEBUGGING:
        mpr_literal(format_whole("Monster %s stepped on a nonexistent cloud at (%d,%d)",
                                 monster_name(mon, DESC_PLAIN, true).c_str(), mon.pos().x,
                                 mon.pos().y),
                    MSGCH_ERROR);
        return;

    default:
        return;
    }

    if (!wake && hurt <= 0)
        return;
    if (monster_is_asleep(mon))
        monster_event(mon, MEV_DISTURB, MHITNOT, mon.pos(), true);
    // The steps above may have emptied the monster's record, which must not then be hurt or
    // killed.
    if (hurt <= 0 || mon.type == MONS_NO_MONSTER)
        return;
    mon.hurt(nullptr, hurt, BEAM_MISSILE, false);
    // The temporary enchantment is never laid on the monster; it only turns the cloud's owner into
    // a kill agent.
    if (mon.hp < 1)
        monster_death(mon, cloud.killer, monster_enchantment(ENCH_NONE, 0, cloud.whose).kill_agent());
}
