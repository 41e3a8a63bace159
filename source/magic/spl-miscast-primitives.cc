// The building blocks of the miscast effects: damage, the explosion of the
// miscast's beam, an area cloud, stat loss, potion-like effects, a summon
// near the target, banishment, and the sound, hair and glow routines. Each
// acts on the miscast's target with its blame and lethality margin, and
// shows the run's text itself.
#include "magic/spl-miscast-primitives.h"

#include "magic/spl-miscast.h"

#include <algorithm>
#include <vector>

#include "actions/misc_lookups.h"
#include "combat/beam.h"
#include "combat/beam_monster.h"
#include "combat/elemental.h"
#include "combat/ouch.h"
#include "dungeon_rules/cloud_effects.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "levelgen/mon_create.h"
#include "magic/spells1.h"
#include "magic/stat_loss.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_death.h"
#include "monsters/enchantments.h"
#include "monsters/mon_move.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "world/branch.h"

// Carries out what a miscast does to its target once an effect method has chosen the outcome and
// filled in the texts or the beam. Damage to the player, explosions and clouds first put their
// loss to reroll_if_lethal(), and show the text only when it declines; a false result tells the
// caller that the planned effect did not happen. The blame fields kc, kt and blamed_index travel
// on to clouds, enchantments and deaths. The routines that set texts print nothing, so their
// caller must still call show_message().
REVISION("$Rev: 10345 $");

void add_contamination_saturating(int amount)
{
    // The sum is made in int because the field holds one byte: 240 + 19 = 259 would wrap to 3, but
    // here becomes 250. A negative amount stops at 0.
    const int raised = std::clamp(static_cast<int>(you.contamination) + amount, 0, 250);
    you.contamination = static_cast<uint8_t>(raised);
}

// The kill method of the player's death by this miscast.
static death_cause_type miscast_death_kind(const spell_miscast& m)
{
    // Single values are tested before the ranges, so a special source that is also non-negative
    // keeps its own kind of death. Negative sources are god numbers with the sign turned.
    if (m.source == NON_MONSTER && m.spell != SPELL_NO_SPELL)
        return DEATH_WILD_MAGIC;
    if (m.source == ZOT_TRAP_MISCAST)
        return DEATH_TRAP;
    if (m.source >= 0 && m.source < MAX_MONSTERS)
        return DEATH_MON;
    if (m.source >= 0)
        return DEATH_SOMETHING;
    if (m.source == -GOD_XOM && you.penance[GOD_XOM] == 0)
        return DEATH_XOM;
    return DEATH_DIVINE_WRATH;
}

// True means the damage was dealt, which for a monster can include its death, so callers test
// alive() before moving the target. False means a re-roll took the place of this hit.
bool spell_miscast::hurt_target(int damage, int flavour)
{
    if (target->atype() == ACT_MONSTER)
    {
        monsters& mon = *static_cast<monsters*>(target);
        show_message(true);
        ::beam bolt;
        bolt.flavour = static_cast<beam_type>(flavour);
        const int dealt = monster_flavoured_damage(mon, bolt, damage, true);
        // The hit itself names no attacker; credit for a kill goes through monster_death(), which
        // receives kt and blamed_index.
        mon.hurt(nullptr, dealt, BEAM_MISSILE, false);
        if (!mon.alive())
            monster_death(mon, kt, blamed_index, false, false);
        return true;
    }

    const int dealt = player_element_damage(damage, static_cast<beam_type>(flavour));
    // Judged on the damage after the flavour adjustment and before the text, so an outcome given
    // up for a re-roll is not announced.
    if (reroll_if_lethal(dealt))
        return false;
    show_message(true);
    const bool see_source = act_source && you.can_see(act_source);
    damage_player(dealt, blamed_index, miscast_death_kind(*this), cause_text, see_source);
    return true;
}

bool spell_miscast::explode_beam()
{
    ASSERT(!beam.name.empty());
    ASSERT(beam.damage.num != 0 && beam.damage.size != 0);
    ASSERT(beam.flavour != BEAM_NONE);

    // The dice are not rolled yet, so the highest total is judged: 3d12 counts as 36.
    if (reroll_if_lethal(player_element_damage(beam.damage.num * beam.damage.size, beam.flavour)))
        return false;
    show_message(true);
    // Source and target are the same square, which centres the explosion on the victim.
    beam.source = target->pos();
    beam.target = target->pos();
    beam.explode(true, false);
    return true;
}

bool spell_miscast::make_cloud(cloud_type type, int power, int size, int spread_rate)
{
    // Twice the highest cloud damage is judged, leaving room for more than one dose.
    if (reroll_if_lethal(2 * max_player_cloud_damage(type, power)))
        return false;
    show_message(true);
    place_area_cloud(type, static_cast<kill_category>(kc), kt, target->pos(), power, size,
                     spread_rate);
    return true;
}

bool spell_miscast::stat_loss(int stat, int amount)
{
    // Without a margin no re-roll is possible, so the loss is applied directly, even if it empties
    // the stat.
    if (lethality_margin <= 0)
        return reduce_stat(stat, amount, false, cause_text, source_visible);

    if (stat == STAT_ANY)
    {
        std::vector<int> candidates;
        // The 5 points lent by might do not count: strength 12 under might with a loss of 7 gives
        // 7 > 7, so strength is not a candidate.
        const int strength = you.stat_str - (you.duration[DUR_MIGHT] ? 5 : 0);
        if (strength > amount)
            candidates.push_back(STAT_STR);
        if (you.stat_int > amount)
            candidates.push_back(STAT_INT);
        if (you.stat_dex > amount)
            candidates.push_back(STAT_DEX);
        if (candidates.empty())
        {
            // No stat can bear the loss. Passing all hit points makes the re-roll test treat it as
            // a death.
            if (reroll_if_lethal(you.hp))
                return false;
            return reduce_stat(STAT_ANY, amount, false, cause_text, source_visible);
        }
        stat = candidates[random2(static_cast<int>(candidates.size()))];
    }

    // A stat picked from the candidates is above the amount, so the test after the switch matters
    // for a stat the caller named.
    int current = 0;
    switch (stat)
    {
    case STAT_STR:
        current = you.stat_str;
        break;
    case STAT_INT:
        current = you.stat_int;
        break;
    case STAT_DEX:
        current = you.stat_dex;
        break;
    default:
        fatal_internal_error("Invalid stat type.");
    }
    // Losing a stat down to zero counts as lethal.
    if (current <= amount && reroll_if_lethal(you.hp))
        return false;
    return reduce_stat(stat, amount, false, cause_text, source_visible);
}

void spell_miscast::apply_potion_effect(int potion_type, int power)
{
    if (target->atype() == ACT_PLAYER)
    {
        apply_potion(potion_type, power, false, false);
        return;
    }

    monsters& mon = *static_cast<monsters*>(target);
    switch (potion_type)
    {
    case POT_LEVITATION:
        // A monster gets the backlit enchantment in place of levitation.
        add_enchantment(mon, monster_enchantment(ENCH_BACKLIT, power, kc));
        break;
    case POT_PARALYSIS:
        mon.paralyse(act_source, power);
        break;
    case POT_CONFUSION:
        mon.confuse(act_source, power);
        break;
    case POT_BERSERK_RAGE:
        // A monster that cannot go berserk is slowed instead, so the effect is not lost.
        if (mon.can_go_berserk())
            mon.go_berserk(false);
        else
            mon.slow_down(act_source, power);
        break;
    case POT_SLOWING:
        mon.slow_down(act_source, power);
        break;
    // Monsters support just the five potions above; a new one needs its own case here.
    default:
        ASSERT(false);
    }
}

bool spell_miscast::summon_near_target(int monster_type, int abjuration, bool alert)
{
    const god_type god = yorel_state.is_god_acting() ? yorel_state.acting_god() : GOD_NO_GOD;
    const bool wrath = god != GOD_NO_GOD && you.penance[god] > 0;

    placement_request request;
    request.type = monster_type;
    request.base_type = 250;
    request.behaviour = BEH_HOSTILE;
    request.abj = abjuration;
    request.summon_type = 0;
    request.pos = target->pos();
    request.foe = alert ? MHITYOU : MHITNOT;
    request.flags = 0;
    request.god = god;
    request.number = 0;
    request.colour = 0;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    request.map_mask = 0;

    // Around a monster the summon takes the side opposed to it: a friendly target draws hostile
    // monsters, a hostile one draws friendly ones. Divine wrath and Zot traps skip this and stay
    // hostile.
    if (target->atype() == ACT_MONSTER && !wrath && source != ZOT_TRAP_MISCAST)
    {
        const monsters& mon = *static_cast<const monsters*>(target);
        switch (monster_effective_attitude(mon))
        {
        case ATT_FRIENDLY:
            request.behaviour = BEH_HOSTILE;
            break;
        case ATT_HOSTILE:
            request.behaviour = BEH_FRIENDLY;
            break;
        default:
            request.behaviour = BEH_NEUTRAL;
            break;
        }
        if (alert)
            request.foe = mon.monster_index();
        // Keeps a friendly summon from having abjuration 0: a request of 0 near a hostile monster
        // becomes 6.
        if (request.behaviour == BEH_FRIENDLY && request.abj == 0)
            request.abj = 6;
    }

    // Must follow the block above, which can turn abjuration 0 into 6 and so make a summon type
    // necessary.
    if (request.abj != 0)
        request.summon_type = wrath                        ? MON_SUMM_WRATH
                              : source == ZOT_TRAP_MISCAST ? MON_SUMM_ZOT
                                                           : MON_SUMM_MISCAST;

    return create_monster_near(request, true) != -1;
}

void spell_miscast::banish_or_distort()
{
    // The target is already in the Abyss, so only a text is shown. Elsewhere banish() runs and no
    // miscast text is printed here.
    if (you.level_type == LEVEL_ABYSS)
    {
        text_for_player = "The world appears momentarily distorted.";
        text_for_seen_monster = "@The_monster@ wobbles for a moment.";
        text_for_unseen_monster = "An empty piece of space momentarily distorts.";
        show_message(false);
        return;
    }
    target->banish(cause_text);
}

bool spell_miscast::sound_reaches_player() const
{
    // Silence at either end is enough to stop the sound.
    if (square_silenced(you.pos()))
        return false;
    return !square_silenced(target->pos());
}

bool spell_miscast::player_has_hair(const actor* who)
{
    // Mummies are not excluded, because hair_word() gives them bandages.
    return who->atype() == ACT_PLAYER && !transform_form_class(false) && you.species != SP_GHOUL
           && you.species != SP_KENKU && !species_is_draconian(you.species);
}

std::string spell_miscast::hair_word(const actor* target, bool& plural)
{
    ASSERT(target->atype() == ACT_PLAYER);
    plural = you.species == SP_MUMMY;
    return plural ? "bandages" : "hair";
}

void spell_miscast::set_glow_texts()
{
    const std::string verb = hand_has_plural ? "glow" : "glows";
    text_for_player = "Your @hands@ " + verb + " momentarily.";
    text_for_seen_monster = "@The_monster@'s @hands@ " + verb + " momentarily.";
}

void spell_miscast::set_strange_energies_texts()
{
    text_for_player = "Strange energies run through your body.";
    text_for_seen_monster = "@The_monster@ glows " + random_glowing_colour() + " for a moment.";
}

void spell_miscast::saturate_with_energies()
{
    // A monster target gets neither text nor effect.
    if (target->atype() != ACT_PLAYER)
        return;
    mpr("You feel saturated with unharnessed energies!");
    add_contamination_saturating(random2avg(19, 3));
}
