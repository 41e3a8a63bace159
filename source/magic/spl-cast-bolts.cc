/*
 * Turns a chosen spell into a zap and fires it from the player. A static table pairs spells with
 * zaps, and one shared helper looks up the zap, fires it through the bolt held in the cast context
 * and turns the outcome into a cast result. The public functions differ in what they do around
 * that shot: a god's judgement before it, a hit point paid after it, a refused target or a changed
 * power.
 */
#include "magic/spl-cast-bolts.h"

#include "combat/beam.h"
#include "combat/zap.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/species_type.h"
#include "player_rules/player_losses.h"
#include "religion/conduct.h"

REVISION("$Rev: 10531 $");

namespace
{
struct bolt_row
{
    spell_type spell;
    zap_type zap;
};

// A spell that the case table in spl-cast-cases.cc sends to a function here needs a row here too,
// or the lookup yields -1 in place of a zap. The order of rows is free, but only the first row of
// a spell is ever found.
const bolt_row bolt_rows[] = {
    {SPELL_MAGIC_DART, ZAP_MAGIC_DART},
    {SPELL_STRIKING, ZAP_FORCE_BOLT},
    {SPELL_DIG, ZAP_DIGGING},
    {SPELL_BOLT_OF_FIRE, ZAP_BOLT_OF_FIRE},
    {SPELL_BOLT_OF_COLD, ZAP_BOLT_OF_COLD},
    {SPELL_LIGHTNING_BOLT, ZAP_BOLT_OF_LIGHTNING},
    {SPELL_BOLT_OF_MAGMA, ZAP_BOLT_OF_MAGMA},
    {SPELL_POLYMORPH_OTHER, ZAP_POLYMORPH},
    {SPELL_SLOW, ZAP_SLOW},
    {SPELL_HASTE, ZAP_HASTE},
    {SPELL_PARALYSE, ZAP_PARALYSIS},
    {SPELL_CONFUSE, ZAP_CONFUSION},
    {SPELL_INVISIBILITY, ZAP_INVISIBILITY},
    {SPELL_THROW_FLAME, ZAP_PUFF_OF_FLAME},
    {SPELL_THROW_FROST, ZAP_PUFF_OF_FROST},
    {SPELL_VENOM_BOLT, ZAP_BOLT_OF_POISON},
    {SPELL_TELEPORT_OTHER, ZAP_TELEPORTATION},
    {SPELL_BOLT_OF_DRAINING, ZAP_BOLT_OF_NEGATIVE_ENERGY},
    {SPELL_VIRADEVS_CRYSTAL_SPEAR, ZAP_CRYSTAL_SPEAR},
    {SPELL_BOLT_OF_INACCURACY, ZAP_NARROW_BEAM_OF_ENERGY},
    {SPELL_VUDOREDARES_MYSTIC_BLAST, ZAP_ORB_OF_ENERGY},
    {SPELL_ENSLAVEMENT, ZAP_ENSLAVE},
    {SPELL_PAIN, ZAP_PAIN},
    {SPELL_STICKY_FLAME, ZAP_STICKY_FLAME},
    {SPELL_DISPEL_UNDEAD, ZAP_DISPEL_UNDEAD},
    {SPELL_POISON_ARROW, ZAP_POISON_ARROW},
    {SPELL_BANISHMENT, ZAP_BANISHMENT},
    {SPELL_VUDODEROS_DEGENERATION, ZAP_DEGENERATION},
    {SPELL_STING, ZAP_STING},
    {SPELL_HELLFIRE, ZAP_HELLFIRE},
    {SPELL_BOLT_OF_IRON, ZAP_IRON_BOLT},
    {SPELL_STONE_ARROW, ZAP_STONE_ARROW},
    {SPELL_SHOCK, ZAP_ZAP},
    {SPELL_DEBUGGING_RAY, ZAP_DEBUGGING_RAY},
    {SPELL_AGONY, ZAP_AGONY},
    {SPELL_DISRUPT, ZAP_DISINTEGRATION},
    {SPELL_DISINTEGRATE, ZAP_DISINTEGRATION_BEAM},
    {SPELL_ICE_BOLT, ZAP_BOLT_OF_ICE},
    {SPELL_ICE_STORM, ZAP_GREAT_BLAST_OF_COLD},
    {SPELL_FLAME_TONGUE, ZAP_FLAME},
    {SPELL_ENSORCELLED_HIBERNATION, ZAP_SLEEP},
    {SPELL_CORONA, ZAP_BACKLIGHT},
    {SPELL_PETRIFY, ZAP_PETRIFY},
};

spell_cast_result fire(spell_cast_context& cast, int power)
{
    // A false return is taken as the player calling the shot off, so it becomes CAST_ABORT, for
    // which cast_spell_command charges neither magic, nutrition nor a turn.
    if (!zap_bolt(bolt_spell_zap(cast.spell), power, cast.bolt, true, nullptr))
        return CAST_ABORT;
    return CAST_SUCCESS;
}
} // namespace

int bolt_spell_zap(int spell)
{
    for (const bolt_row& row : bolt_rows)
        if (row.spell == spell)
            return row.zap;
    return -1;
}

spell_cast_result cast_bolt_spell(spell_cast_context& cast) { return fire(cast, cast.power); }

spell_cast_result cast_polymorph_other(spell_cast_context& cast)
{
    // Judged before the shot, so a cast that is then cancelled at the target has been judged all
    // the same.
    apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 10, true);
    return fire(cast, cast.power);
}

spell_cast_result cast_pain(spell_cast_context& cast)
{
    const spell_cast_result result = fire(cast, cast.power);
    // Tested after the shot: a cancelled zap costs no hit point, and a Deep Dwarf pays none even
    // when it fires.
    if (result == CAST_SUCCESS && you.species != SP_DEEP_DWARF)
        player_dec_hp(1, false);
    return result;
}

spell_cast_result cast_banishment(spell_cast_context& cast)
{
    if (cast.bolt.target == you.pos())
    {
        mpr("You cannot banish yourself!");
        // Success although nothing was fired: the result is not an abort, so the attempt is not
        // handed back as a cancelled cast.
        return CAST_SUCCESS;
    }
    return fire(cast, cast.power);
}

spell_cast_result cast_ensorcelled_hibernation(spell_cast_context& cast)
{
    // Multiplying before dividing keeps the integer arithmetic from dropping to zero: a power of
    // 55 gives 495 / 10 = 49 before it is diminished.
    return fire(cast, diminishing_value(cast.power * 9 / 10, 5, 35, 45, 50));
}

spell_cast_result cast_corona(spell_cast_context& cast) { return fire(cast, cast.power + 10); }
