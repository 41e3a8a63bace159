// The monsters' side of melee attacks, the death of a monster by a blow,
// the damage brands and the chaos miscast.
// Interim: the monster's attack sequence (blocks, dodges, hydra heads,
// flavours, energy per blow), the brands and the miscast are still to come.
// Until then each blow of a monster rolls the hit and deals the damage of
// the shared formulas with a plain message, so that every entry point runs
// end to end.
#include <string>

#include "combat/melee.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "view/los.h"
#include "world/cloud.h"

REVISION("$Rev: 10430 $");

static constexpr int EUT_ATTACK = 2; // the energy kind of an attack

// An actor as the attack's messages name it: its own name when seen, else
// "it" when its cell is in view and "something" otherwise.
static std::string attack_name(const actor& act, bool seen, bool unseen_in_view, bool capital)
{
    if (seen)
        return act.name(capital ? DESC_CAP_THE : DESC_NOCAP_THE, false);
    if (unseen_in_view)
        return capital ? "It" : "it";
    return capital ? "Something" : "something";
}

// The verb for a third-person subject: "hits", "punches".
static std::string third_person(const std::string& verb)
{
    const size_t n = verb.size();
    if (n && (verb[n - 1] == 's' || verb[n - 1] == 'h' || verb[n - 1] == 'x'))
        return verb + "es";
    return verb + "s";
}

bool melee_context::mons_attack_player() { return mons_attack_actor(); }

bool melee_context::mons_attack_monster() { return mons_attack_actor(); }

bool melee_context::mons_attack_actor()
{
    // Interim: see the top of the file.
    monsters& mon = static_cast<monsters&>(*attacker);
    bool any_hit = false;
    for (int slot = 0; slot < 4; ++slot)
    {
        if (!attacker->alive() || !defender->alive() || was_banished(defender))
            break;
        attack_number = slot;
        init_attack();
        const monster_attack_def attack = mons_attack_spec(mon, slot);
        if (attack.type == ATK_NONE)
            break;

        const std::string subject =
            attack_name(*attacker, attacker_seen, attacker_unseen_in_view, true);
        const std::string target =
            defender->atype() == ACT_PLAYER
                ? "you"
                : attack_name(*defender, defender_seen, defender_unseen_in_view, false);

        to_hit = mons_to_hit();
        if (!melee_hit_roll(to_hit, defender->evasion(attacker)))
        {
            if (show_messages)
                mpr(subject + " misses " + target + ".");
            continue;
        }

        blow_landed = any_hit = true;
        damage_done = mons_calc_damage(attack);
        if (show_messages)
            mpr(subject + " " + third_person(mons_attack_verb(attack)) + " " + target
                + (damage_done > 6 ? "!" : "."));
        if (damage_done > 0)
            defender->hurt(attacker, damage_done, BEAM_MISSILE, true);
    }
    attacker->lose_energy(EUT_ATTACK, 1, 1);
    return any_hit;
}

bool melee_context::player_killed_defender()
{
    if (defender->alive())
        return false;
    player_hits_monster_effects(true);
    monster_dies(static_cast<monsters&>(*defender), KILL_PLAYER, NON_MONSTER);
    return true;
}

void melee_context::monster_dies(monsters& mon, int killer_type, int killer_index)
{
    // Interim: the aftermath of a chaos weapon's kill is still to come.
    if (&mon == defender && killer_type != KILL_BANISHED)
        mon.attitude = static_cast<monster_attitude>(defender_attitude_before);
    if (mon.type != -1)
        monster_death(mon, killer_type, killer_index);
}

// Interim: weapon brands are still to come; no brand does anything.
bool melee_context::apply_damage_brand() { return false; }

// The chaos miscast is in chaos_effects.cc.
