/*
 * Resolves harm that strikes a spot without a bolt having to fly there. A monster's direct spells
 * go through smite_target, which acts on a target already picked. The explosions come in two
 * halves: a builder fills a beam with its look, flavour, dice, cause and firer, and a thin wrapper
 * asserts that this is not an arena game, builds that beam and explodes it at once. Both builders
 * share set_explosion_firer, but each reads the caster code by its own set of constants, and the
 * two sets reuse numbers.
 */
#include "magic/smiting.h"

#include "combat/beam.h"
#include "combat/ouch.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spells1.h"
#include "magic/stat_loss.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player_stats.h"
#include "religion/xom.h"
#include "world/feature_glyphs.h"

REVISION("$Rev: 10564 $");

// The target must not be null, and one that is not a monster is taken to be the player. Only
// Smiting rewrites pbolt; Brain Feed leaves it as it came.
void smite_target(monsters& caster, int spell, beam& pbolt, actor* target)
{
    ASSERT(target);
    monsters* mon = target->atype() == ACT_MONSTER ? static_cast<monsters*>(target) : nullptr;
    // The victim knows who struck it before anything else happens.
    if (mon)
        monster_event(*mon, MEV_ANNOY, caster.monster_index(), coord_def(0, 0), false);

    if (spell == SPELL_SMITING)
    {
        if (mon)
            monster_message(*mon, " is smitten.");
        else
            mpr("Something smites you!", MSGCH_PLAIN);
        pbolt.name = "smiting";
        pbolt.flavour = BEAM_MISSILE;
        pbolt.cause_text = "by divine providence";
        // Averaging two draws makes a middling blow near 12 likelier than the extremes 7 and 17.
        const int damage = random2avg(11, 2) + 7;
        if (mon)
            mon->hurt(&caster, damage, BEAM_MISSILE, true);
        else
            damage_player(damage, caster.monster_index(), DEATH_BEAM, pbolt.cause_text, true);
        return;
    }

    // Smiting has already returned, so only Brain Feed may get this far.
    if (spell != SPELL_BRAIN_FEED)
        ASSERT(false);
    // For a monster victim the annoyance above is the whole effect: no stat is touched and no
    // message is shown.
    if (mon)
        return;
    // The chance comes first; the loss is tried only when it succeeds.
    if (one_chance_in(3) && reduce_stat_by_monster(STAT_INT, 1, &caster, false))
    {
        mpr("Something feeds on your intellect!");
        raise_xom_interest(50, 0);
    }
    else
        mpr("Something tries to feed on your intellect!");
}

// The firer of an explosion: nobody for the miscellaneous sources, else the
// player or the attacking monster.
static void set_explosion_firer(beam& bolt, bool misc_source, actor* attacker)
{
    if (misc_source)
    {
        bolt.killer = KILL_MISC;
        bolt.firer_index = NON_MONSTER;
    }
    else if (attacker && attacker->atype() == ACT_PLAYER)
    {
        bolt.killer = KILL_PLAYER;
        // The player has no monster index, so only the killer field tells this case from the
        // miscellaneous one.
        bolt.firer_index = NON_MONSTER;
    }
    else
    {
        bolt.killer = KILL_MONSTER;
        // A null attacker lands here too: the kill counts as a monster's, but the index names no
        // monster.
        bolt.firer_index = attacker ? attacker->monster_index() : NON_MONSTER;
    }
}

beam cleansing_flame_beam(int pow, int caster, const coord_def& where, actor* attacker)
{
    beam bolt;
    bolt.glyph = static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_BURST));
    bolt.colour = YELLOW;
    bolt.flavour = BEAM_HOLY_ENERGY;
    bolt.target = where;
    bolt.damage = dice_def(2, pow);
    bolt.ex_size = 2;
    bolt.is_explosion = true;
    bolt.name = "golden flame";
    bolt.cause_text = caster == CLEANSING_FLAME_SHINING_ONE ? "the Shining One's cleansing flame"
                                                            : "cleansing flame";
    // The caster code decides only whether anybody is credited; who it is comes from attacker. The
    // player's own power therefore needs the player passed as attacker.
    set_explosion_firer(bolt, caster == EFFECT_SOURCE_MISC || caster == CLEANSING_FLAME_SHINING_ONE,
                        attacker);
    return bolt;
}

void cleansing_flame(int pow, int caster, const coord_def& where, actor* attacker)
{
    ASSERT(!yorel_state.arena);
    beam bolt = cleansing_flame_beam(pow, caster, where, attacker);
    bolt.explode(true, false);
}

beam immolation_beam(int pow, int caster, const coord_def& where, bool known, actor* attacker)
{
    beam bolt;
    bolt.glyph = static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_BURST));
    bolt.colour = RED;
    bolt.flavour = BEAM_FIRE;
    bolt.target = where;
    bolt.damage = dice_def(3, pow);
    bolt.ex_size = 2;
    bolt.is_explosion = true;
    bolt.name = "fiery explosion";
    switch (caster)
    {
    case IMMOLATION_TOME:
        bolt.cause_text = "an exploding Tome of Destruction";
        break;
    case IMMOLATION_BRAND:
        bolt.cause_text = "a fiery explosion";
        break;
    case IMMOLATION_SCROLL:
        bolt.cause_text = "scroll of immolation";
        break;
    default:
        bolt.cause_text = "immolation";
        break;
    }
    bolt.harms_items = caster != IMMOLATION_SCROLL;
    bolt.known_effect = known;
    // Only -1 means nobody here. The -4 that credits nobody for a cleansing flame is the tome in
    // this function, so a tome's blast is credited to attacker.
    set_explosion_firer(bolt, caster == EFFECT_SOURCE_MISC, attacker);
    return bolt;
}

void immolation(int pow, int caster, const coord_def& where, bool known, actor* attacker)
{
    ASSERT(!yorel_state.arena);
    beam bolt = immolation_beam(pow, caster, where, known, attacker);
    bolt.explode(true, false);
}
