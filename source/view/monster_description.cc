/*
 * Puts a monster's condition into words. The status text is a run of lines, each closed by a line
 * end, followed by one sentence that joins the enchantments and has no line end. Some enchantments
 * silence others, so that the sentence does not contradict or repeat itself. Callers that print
 * the status as messages should expect a trailing line end when the monster has no enchantment to
 * tell.
 */
#include "view/monster_description.h"

#include <vector>

#include "foundation/join_strings.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "monsters/enchantments.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "view/target_search.h"
#include "world/feature_names.h"

REVISION("$Rev: 10416 $");

// The adjective of each enchantment type; null for none.
static const char* _condition_adjective(int type)
{
    switch (type)
    {
    case ENCH_SLOW:
        return "moving slowly";
    case ENCH_HASTE:
        return "moving very quickly";
    case ENCH_CONF:
        return "bewildered and confused";
    case ENCH_INV:
        return "slightly transparent";
    case ENCH_POIS:
        return "poisoned";
    case ENCH_BERS:
        return "berserk";
    case ENCH_ROT:
        return "rotting away";
    case ENCH_BACKLIT:
        return "softly glowing";
    case ENCH_CHARM:
        return "in your thrall";
    case ENCH_FIRE:
        return "covered in liquid flames";
    case ENCH_SICK:
        return "sick";
    case ENCH_HELD:
        return "entangled in a net";
    case ENCH_BLOOD_LUST:
        return "consumed by blood-lust";
    case ENCH_PETRIFYING:
        return "slowly petrifying";
    case ENCH_PETRIFIED:
        return "petrified";
    case ENCH_MAGIC_VULNERABLE:
        return "susceptible to magic";
    default:
        return nullptr;
    }
}

// An empty result means there is nothing to tell, either because the type has no adjective or
// because another condition silences it.
std::string enchantment_adjective(const monsters& mon, const monster_enchantment& ench,
                                  bool paralysed)
{
    const int t = ench.type;
    // A paralysed monster neither moves nor goes on turning to stone.
    if (paralysed
        && (t == ENCH_SLOW || t == ENCH_HASTE || t == ENCH_PETRIFYING || t == ENCH_PETRIFIED))
    {
        return "";
    }
    // Berserk already implies both, so only "berserk" is told.
    if ((t == ENCH_HASTE || t == ENCH_BLOOD_LUST) && has_enchantment(mon, ENCH_BERS))
        return "";
    // Haste and slowness silence each other: a monster with both is described as neither quick nor
    // slow.
    if (t == ENCH_HASTE && has_enchantment(mon, ENCH_SLOW))
        return "";
    if (t == ENCH_SLOW && has_enchantment(mon, ENCH_HASTE))
        return "";
    // While the monster is still turning to stone, only the slower stage is named.
    if (t == ENCH_PETRIFIED && has_enchantment(mon, ENCH_PETRIFYING))
        return "";
    const char* adjective = _condition_adjective(t);
    // A std::string must not be built from a null pointer, so a missing adjective becomes an empty
    // string.
    return adjective ? adjective : "";
}

std::string monster_enchantments_sentence(const monsters& mon)
{
    const bool paralysed = monster_is_paralysed(mon);
    std::vector<std::string> conditions;
    for (const auto& entry : mon.enchantments)
    {
        const std::string adjective = enchantment_adjective(mon, entry.second, paralysed);
        if (!adjective.empty())
            conditions.push_back(adjective);
    }
    // Paralysis is asked of the monster and not read from the adjective table, so it is added
    // last: a sick, slowed and paralysed monster "is sick and paralysed", as paralysis silences
    // the slowness.
    if (paralysed)
        conditions.push_back("paralysed");
    if (conditions.empty())
        return "";
    return mon.pronoun(PRONOUN_CAP, false) + " is "
           + join_string_list(conditions.begin(), conditions.end(), " and ", ", ") + ".";
}

// What the monster watches, for the status lines: empty when it is nothing
// worth telling.
static std::string _watching_line(const monsters& mon, const std::string& who)
{
    const actor* foe = monster_foe(mon);
    const bool fleeing = monster_is_fleeing(mon);
    // Only an invisible foe is worth a line of its own. A foe in plain sight of a monster that is
    // not fleeing falls through to the empty result.
    if (foe && foe->invisible() && !fleeing)
    {
        if (!you.can_see(foe))
            return who + " is looking at something unseen.";
        const bool is_you = foe->atype() == ACT_PLAYER;
        // The caller lets in monsters that see the invisible and those that merely sense it; the
        // first kind watches its foe, the second only looks its way.
        if (monster_can_see_invisible(mon))
            return who + " is watching " + (is_you ? "you" : foe->name(DESC_NOCAP_THE, false))
                   + ".";
        return who + " is looking in "
               + (is_you ? std::string("your") : foe->name(DESC_NOCAP_THE, false) + "'s")
               + " general direction.";
    }
    // Reached with no foe, or by a fleeing monster whatever its foe.
    if (!foe || fleeing)
        return who + " seems to be peering into the shadows.";
    return "";
}

std::string monster_status_lines(const monsters& mon)
{
    const std::string who = mon.pronoun(PRONOUN_CAP, false);
    // Guards the tests on behaviour, both here and in the watching line further down.
    const bool attentive = monster_has_attention_state(mon);
    std::string lines;
    auto line = [&lines](const std::string& text) { lines += text + "\n"; };

    if (player_mesmerised_by(mon))
        line("You are mesmerised by her song.");

    if (attentive)
    {
        if (mon.behaviour == BEH_SLEEP)
        {
            // A sleeping monster that is also confused is said to be sleepwalking.
            line(who + " appears to be "
                 + (has_enchantment(mon, ENCH_CONF) ? "sleepwalking" : "resting") + ".");
        }
        else if (mon.behaviour == BEH_FLEE)
            line(who + " is retreating.");
        else if (!monster_is_friendly(mon) && !monster_is_neutral(mon) && mon.foe != MHITYOU
                 && !yorel_state.arena_suspended && !monster_is_erratic(mon))
        {
            // Told only when the monster is awake, not retreating, has a foe other than the
            // player, and is neither friendly, neutral nor erratic. The arena, where the player
            // takes no part, suppresses it too.
            line(who + " doesn't appear to have noticed you.");
        }
    }

    if (mon.attitude == ATT_FRIENDLY)
        line(who + " is friendly.");
    else if (monster_is_neutral(mon))
        line(who + " is indifferent to you.");

    // A monster of the excluded type never gets this line, even when it counts as summoned.
    if (monster_is_summoned(mon) && mon.type != MONS_RAKSHASA_FAKE)
        line(who + " has been summoned.");
    if (mon.in_halo())
        line(who + " is illuminated by a divine halo.");
    if (monster_intelligence(mon) <= MIND_NONE)
        line(who + " is mindless.");

    // Sleeping and confused monsters watch nothing, and the line is meant for those able to notice
    // the invisible.
    if (attentive && mon.behaviour != BEH_SLEEP && !monster_is_confused(mon)
        && (monster_can_see_invisible(mon) || monster_senses_invisible(mon)))
    {
        const std::string watching = _watching_line(mon, who);
        if (!watching.empty())
            line(watching);
    }

    // The two soul lines exclude each other, and a ripe soul takes precedence.
    if (has_enchantment(mon, ENCH_SOUL_RIPE))
        line(mon.pronoun(PRONOUN_CAP_POSSESSIVE, false) + " soul is ripe for the taking.");
    else if (monster_is_bound_soul(mon))
        line(who + " is a disembodied soul.");

    // Filled by the call below and read only when that reports a blocked line; the feature number
    // is then put into words.
    int blocker = 0;
    if (line_of_fire_blocked(mon.pos(), &blocker))
    {
        lines += "Your line of fire to " + mon.pronoun(PRONOUN_OBJECTIVE, false) + " is blocked by "
                 + describe_feature_type(blocker, 12, false, DESC_NOCAP_A, true, false) + "\n";
    }

    // The sentence comes last because it carries no line end; a line added after it would run on
    // from it.
    return lines + monster_enchantments_sentence(mon);
}
