/*
 * Answers what a god thinks of a single spell or of a set of school bits, from the spell table's
 * flags and schools. god_hates_spell starts from god_forbids_spell and only adds to it, so a
 * forbidden spell is also a hated one. god_dislikes_spell_discipline sees schools alone and cannot
 * make exceptions for single spells.
 */
#include "items/god_spells.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "items/spell_table.h"
#include "player/gods.h"

REVISION("$Rev: 10533 $");

bool spell_is_evil(int spell)
{
    return (spell_flags_of(spell) & SPFLAG_UNHOLY_MAGIC)
           || spell_has_school(spell, SPTYP_NECROMANCY);
}

bool spell_is_chaotic(int spell)
{
    return spell == SPELL_ALTER_SELF || spell == SPELL_POLYMORPH_OTHER;
}

bool spell_is_holy(int spell) { return spell_has_school(spell, SPTYP_HOLY); }

bool god_forbids_spell(int spell, int god)
{
    // Comes before the switch so that a good god with a case of its own still forbids evil spells
    // as well.
    if (god_is_good(god) && spell_is_evil(spell))
        return true;
    switch (god)
    {
    case GOD_ZIN:
        return spell_is_chaotic(spell);
    case GOD_SHINING_ONE:
        return spell_has_school(spell, SPTYP_POISON) && spell != SPELL_CURE_POISON
               && spell != SPELL_RESIST_POISON && spell != SPELL_IGNITE_POISON;
    case GOD_DEROVERIDED:
        return spell_has_school(spell, SPTYP_HOLY);
    default:
        return false;
    }
}

bool god_hates_spell(int spell, int god)
{
    if (god_forbids_spell(spell, god))
        return true;
    const unsigned flags = spell_flags_of(spell);
    switch (god)
    {
    case GOD_SHINING_ONE:
        // Attacks on a foe's mind are unworthy of a knight.
        return spell == SPELL_CAUSE_FEAR || spell == SPELL_PARALYSE || spell == SPELL_CONFUSE
               || spell == SPELL_MASS_CONFUSION || spell == SPELL_ENSORCELLED_HIBERNATION
               || spell == SPELL_METABOLIC_ENGLACIATION;
    case GOD_XOM:
        // Nothing helpful, calm or safe.
        return (flags
                & (SPFLAG_BENEFICIAL | SPFLAG_INDIFFERENT | SPFLAG_MAPPING | SPFLAG_GETAWAY
                   | SPFLAG_RESTORATIVE))
               || spell_has_school(spell, SPTYP_DIVINATION | SPTYP_HOLY);
    case GOD_VEDIREDI:
        return spell_has_school(spell, SPTYP_CONJURATION) || (flags & SPFLAG_COMBAT);
    default:
        return false;
    }
}

bool god_dislikes_spell_discipline(int discipline, int god)
{
    // The limit is one past all school bits set: with a last exponent of 3 it would be 16, and the
    // largest mask allowed 15.
    ASSERT(discipline < (1 << (SPTYP_LAST_EXPONENT + 1)));
    if (god_is_good(god) && (discipline & SPTYP_NECROMANCY))
        return true;
    switch (god)
    {
    case GOD_SHINING_ONE:
        // One shared bit is enough, so poison combined with another school is disliked too.
        return discipline & SPTYP_POISON;
    case GOD_DEROVERIDED:
        return discipline & SPTYP_HOLY;
    case GOD_XOM:
        return discipline & (SPTYP_DIVINATION | SPTYP_HOLY);
    case GOD_VEDIREDI:
        // Summoning counts here but not in god_hates_spell, where a summoning spell is hated only
        // if it is also a conjuration or flagged for combat.
        return discipline & (SPTYP_CONJURATION | SPTYP_SUMMONING);
    default:
        return false;
    }
}
