// The beams of the monsters' travelling spells: what each bolt, ball, cloud
// and breath looks like and does at a power, for the casting code and for
// the wands a monster zaps.
#include "monster_rules/mon_spell_beams.h"

#include "combat/beam.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/spl-clouds.h"
#include "monster_rules/mon_cast.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/actor.h"
#include "world/feature_glyphs.h"

// Turns a caster, a spell number and a power into a filled beam record. The entry function writes
// neutral defaults, translates a draconian's breath into the spell of its colour, and has one big
// table of spells write the fields that the spell needs. It then adjusts the result for
// enchantments, for breaths and for the weapon the foe holds. The order matters: table rows write
// just what differs from the defaults, and the later steps rename or scale what a row has set.
// Some rows roll dice, so two beams built for the same cast can differ.
REVISION("$Rev: 10562 $");

// The spell a draconian's breath becomes by the colour of the caster.
static int breath_spell_of_colour(int colour_kind)
{
    // Every kind that can use the general breath spell needs a case here, because anything else
    // ends in the fatal error.
    switch (colour_kind)
    {
    case MONS_BLACK_DRACONIAN:
        return SPELL_LIGHTNING_BOLT;
    case MONS_MOTTLED_DRACONIAN:
        return SPELL_STICKY_FLAME_SPLASH;
    case MONS_YELLOW_DRACONIAN:
        return SPELL_ACID_SPLASH;
    case MONS_GREEN_DRACONIAN:
        return SPELL_POISONOUS_CLOUD;
    case MONS_PURPLE_DRACONIAN:
        return SPELL_VUDOREDARES_MYSTIC_BLAST;
    case MONS_RED_DRACONIAN:
        return SPELL_FIRE_BREATH;
    case MONS_WHITE_DRACONIAN:
        return SPELL_COLD_BREATH;
    case MONS_PALE_DRACONIAN:
        return SPELL_STEAM_BALL;
    // The ghost's breath maps to itself, so the spell number passes through unchanged and
    // spell_row needs a row of its own for it.
    case MONS_PLAYER_GHOST:
        return SPELL_DRACONIAN_BREATH;
    default:
        fatal_internal_error("Invalid monster using draconian breath spell");
    }
}

// A draconian is judged by its subspecies and any other caster by its own type, which is how a
// player ghost reaches its case in breath_spell_of_colour.
static int breath_colour_kind(const monsters& mon)
{
    return mons_type_is_draconian(mon.type) ? draconian_subspecies(mon) : mon.type;
}

// A travelling attack: its name, flavour, dice, to-hit and colour.
static void attack(beam& b, const char* name, beam_type flavour, int num, int size, int to_hit,
                   int colour)
{
    // Only these five fields are written. Range, glyph, piercing, explosion and effect power keep
    // what monster_spell_bolt set earlier, so a row that needs another value must set it itself.
    b.name = name;
    b.flavour = flavour;
    b.damage = dice_def(num, size);
    b.to_hit = to_hit;
    b.colour = colour;
}

// Fills the row of the spell; false for a spell without one.
static bool spell_row(const monsters& mon, beam& b, int spell, int p)
{
    // The pain, acid and breath rows scale with the caster's hit dice, so equal power can still
    // give different beams to different casters.
    const int hd = mon.hit_dice;
    switch (spell)
    {
    // Rows that set little more than a flavour leave the defaults in place: damage 1d0, to-hit -1
    // and a placeholder name, which monster_spell_bolt replaces if the beam turns out to be an
    // enchantment.
    case SPELL_TELEPORT_SELF:
        b.flavour = BEAM_TELEPORTATION;
        break;
    case SPELL_MAGIC_DART:
        attack(b, "magic dart", BEAM_MAGIC_MISSILE, 3, p / 100 + 4, HIT_ALWAYS, LIGHTMAGENTA);
        break;
    case SPELL_FIREBALL:
        // Only the damage grows with power: at 120 the dice are 3d19, while to-hit stays at 40.
        attack(b, "fireball", BEAM_FIRE, 3, p / 10 + 7, 40, RED);
        b.is_explosion = true;
        b.foe_percent_needed = 60;
        break;
    case SPELL_DIG:
        b.flavour = BEAM_DIGGING;
        b.passes_through = true;
        break;
    case SPELL_BOLT_OF_FIRE:
        // Fire, cold, magma and ice bolts share these formulas. At power 110 they roll 3d18 (110 /
        // 11 + 8) with to-hit 21 (110 / 25 + 17, rounded down).
        attack(b, "bolt of fire", BEAM_FIRE, 3, p / 11 + 8, p / 25 + 17, RED);
        b.passes_through = true;
        break;
    case SPELL_BOLT_OF_COLD:
        attack(b, "bolt of cold", BEAM_COLD, 3, p / 11 + 8, p / 25 + 17, WHITE);
        b.passes_through = true;
        break;
    case SPELL_LIGHTNING_BOLT:
        // Starts higher than the fire bolt but grows more slowly: 12 sides against 11 at power 34,
        // but 20 against 23 at power 170.
        attack(b, "bolt of lightning", BEAM_ELECTRICITY, 3, p / 17 + 10, p / 40 + 16, LIGHTCYAN);
        b.passes_through = true;
        break;
    case SPELL_BOLT_OF_MAGMA:
        attack(b, "bolt of magma", BEAM_MAGMA, 3, p / 11 + 8, p / 25 + 17, RED);
        b.passes_through = true;
        break;
    case SPELL_POLYMORPH_OTHER:
        b.flavour = BEAM_POLYMORPH;
        b.passes_through = true;
        b.foe_percent_needed = 1000; // never at a friend
        break;
    case SPELL_SLOW:
        b.flavour = BEAM_SLOW;
        b.passes_through = true;
        break;
    case SPELL_HASTE:
        b.flavour = BEAM_HASTE;
        break;
    case SPELL_PARALYSE:
        b.flavour = BEAM_PARALYSIS;
        b.passes_through = true;
        break;
    case SPELL_CONFUSE:
        b.flavour = BEAM_CONFUSION;
        b.passes_through = true;
        break;
    case SPELL_INVISIBILITY:
        b.flavour = BEAM_INVISIBILITY;
        break;
    case SPELL_THROW_FLAME:
        attack(b, "puff of flame", BEAM_FIRE, 3, p / 40 + 5, p / 40 + 25, RED);
        break;
    case SPELL_THROW_FROST:
        attack(b, "puff of frost", BEAM_COLD, 3, p / 40 + 5, p / 40 + 25, WHITE);
        break;
    case SPELL_FREEZING_CLOUD:
        attack(b, "freezing blast", BEAM_COLD, 2, p / 11 + 9, p / 25 + 17, WHITE);
        b.passes_through = true;
        b.bursts_into_cloud = true;
        break;
    case SPELL_MEPHITIC_CLOUD:
        // The dice have size zero, so power does not show in the damage; it travels in
        // effect_power instead.
        attack(b, "foul vapour", BEAM_POTION_STINKING_CLOUD, 1, 0, p / 30 + 14, GREEN);
        b.is_explosion = true;
        b.bursts_into_cloud = true;
        b.effect_power = p;
        break;
    case SPELL_VENOM_BOLT:
        attack(b, "bolt of poison", BEAM_POISON, 3, p / 13 + 6, p / 20 + 19, LIGHTGREEN);
        b.passes_through = true;
        break;
    case SPELL_TELEPORT_OTHER:
        b.flavour = BEAM_TELEPORTATION;
        b.passes_through = true;
        break;
    case SPELL_MINOR_HEALING:
        b.flavour = BEAM_HEALING;
        // With no damage dice set, the power shows only here: 45 at power 100.
        b.to_hit = p / 5 + 25;
        break;
    case SPELL_BOLT_OF_DRAINING:
        attack(b, "bolt of negative energy", BEAM_NEGATIVE_ENERGY, 3, p / 13 + 6, p / 35 + 16,
               DARKGREY);
        b.passes_through = true;
        break;
    case SPELL_VIRADEVS_CRYSTAL_SPEAR:
        attack(b, "crystal spear", BEAM_MAGIC_MISSILE, 3, p / 10 + 16, p / 20 + 22, WHITE);
        b.glyph = display_char_glyph(DCHAR_FIRED_MISSILE);
        break;
    case SPELL_POISONOUS_CLOUD:
        attack(b, "blast of poison", BEAM_POISON, 3, p / 25 + 3, p / 25 + 18, LIGHTGREEN);
        b.passes_through = true;
        b.bursts_into_cloud = true;
        break;
    case SPELL_FIRE_STORM:
        // The same storm as the player's, at half the casting power.
        cast_fire_storm(&mon, p / 2, b);
        // Set after the call, so this value stands whatever the storm code put into the beam. It
        // is rolled afresh for each beam.
        b.foe_percent_needed = random_range(40, 55);
        break;
    case SPELL_VUDOREDARES_MYSTIC_BLAST:
        attack(b, "orb of energy", BEAM_MAGIC_MISSILE, 3, p / 14 + 7, p / 20 + 20, LIGHTMAGENTA);
        b.brief_name = "energy";
        break;
    case SPELL_PAIN:
        b.flavour = BEAM_PAIN;
        b.damage = dice_def(1, p / 20 + 7);
        // The effect power follows hit dice with a floor of 50: 5 hit dice give 40, raised to 50,
        // and 10 give 80. The damage die above follows the casting power instead.
        b.effect_power = std::max(8 * hd, 50);
        b.passes_through = true;
        break;
    case SPELL_STICKY_FLAME:
    case SPELL_STICKY_FLAME_SPLASH:
        attack(b, "sticky flame", BEAM_FIRE, 3, p / 50 + 3, p / 15 + 18, RED);
        break;
    case SPELL_DISPEL_UNDEAD:
        b.flavour = BEAM_DISPEL_UNDEAD;
        // The cap of 40 sides is reached at power 340 (340 / 10 + 6); more power adds no damage.
        b.damage = dice_def(3, std::min(p / 10 + 6, 40));
        b.passes_through = true;
        break;
    case SPELL_POISON_ARROW:
        attack(b, "poison arrow", BEAM_POISON_ARROW, 3, p / 12 + 7, p / 25 + 20, LIGHTGREEN);
        b.glyph = display_char_glyph(DCHAR_FIRED_MISSILE);
        break;
    case SPELL_BANISHMENT:
        b.flavour = BEAM_BANISHMENT;
        b.passes_through = true;
        break;
    case SPELL_STING:
        attack(b, "sting", BEAM_POISON, 1, p / 25 + 6, 60, GREEN);
        break;
    case SPELL_HELLFIRE:
        // Power plays no part in this row: the dice are 3d25 and to-hit 24 for every caster.
        attack(b, "blast of hellfire", BEAM_HELLFIRE, 3, 25, 24, RED);
        b.cause_text = "blast of hellfire";
        b.passes_through = true;
        b.is_explosion = true;
        break;
    case SPELL_BOLT_OF_IRON:
        attack(b, "iron bolt", BEAM_MAGIC_MISSILE, 3, p / 9 + 8, p / 25 + 20, LIGHTCYAN);
        b.glyph = display_char_glyph(DCHAR_FIRED_MISSILE);
        break;
    case SPELL_STONE_ARROW:
        attack(b, "stone arrow", BEAM_MAGIC_MISSILE, 3, p / 10 + 5, p / 35 + 14, LIGHTGREY);
        b.glyph = display_char_glyph(DCHAR_FIRED_MISSILE);
        break;
    case SPELL_SHOCK:
        attack(b, "zap", BEAM_ELECTRICITY, 1, p / 20 + 8, p / 20 + 17, LIGHTCYAN);
        b.passes_through = true;
        break;
    case SPELL_DISINTEGRATE:
        b.flavour = BEAM_DISINTEGRATION;
        // Damage grows with power, a single die of 40 sides at power 100, but the effect power is
        // fixed.
        b.damage = dice_def(1, p / 10 + 30);
        b.effect_power = 50;
        b.passes_through = true;
        break;
    case SPELL_ICE_BOLT:
        attack(b, "bolt of ice", BEAM_ICE, 3, p / 11 + 8, p / 25 + 17, WHITE);
        b.passes_through = true;
        break;
    case SPELL_ICE_STORM:
        // The fields are set one by one because the dice come from calc_dice, while attack() takes
        // only a plain count and size. At power 100 calc_dice is given 10 and 68.
        b.name = "great blast of cold";
        b.flavour = BEAM_ICE;
        b.damage = calc_dice(10, p / 2 + 18);
        b.to_hit = p / 10 + 20;
        b.colour = BLUE;
        b.is_explosion = true;
        b.effect_power = p;
        b.foe_percent_needed = random_range(40, 55);
        break;
    case SPELL_ENSORCELLED_HIBERNATION:
        b.flavour = BEAM_SLEEP;
        b.passes_through = true;
        break;
    case SPELL_CORONA:
        b.flavour = BEAM_BACKLIGHT;
        b.passes_through = true;
        break;
    case SPELL_SANDBLAST:
        attack(b, "rocky blast", BEAM_FRAGMENTS, 3, p / 40 + 5, p / 40 + 20, BROWN);
        // The only source of this spell's range, since monster_spell_bolt leaves sandblast out
        // when it asks for spell_range.
        b.range = 2;
        break;
    case SPELL_HELLFIRE_BURST:
        // Against another monster the dice are 5d7, at most 35; against the player, or with no foe
        // at all, 3d20, at most 60.
        if (monster_foe_is_monster(mon))
            attack(b, "burst of hellfire", BEAM_HELLFIRE, 5, 7, 20, RED);
        else
            attack(b, "burst of hellfire", BEAM_HELLFIRE, 3, 20, 20, RED);
        b.is_explosion = true;
        b.ex_size = 1;
        b.is_tracer = false;
        break;
    case SPELL_STEAM_BALL:
        attack(b, "ball of steam", BEAM_STEAM, 3, p / 15 + 7, p / 20 + 20, LIGHTGREY);
        break;
    case SPELL_ENERGY_BOLT:
        // Power raises only the to-hit here; the damage is 3d20 throughout.
        attack(b, "bolt of energy", BEAM_NUKE, 3, 20, p / 30 + 15, YELLOW);
        b.brief_name = "energy";
        b.passes_through = true;
        break;
    case SPELL_POISON_SPLASH:
        attack(b, "splash of poison", BEAM_POISON, 1, p / 10 + 4, p / 20 + 16, GREEN);
        break;
    case SPELL_QUICKSILVER_BOLT:
        attack(b, "bolt of energy", BEAM_MAGIC_MISSILE, 3, 25, p / 25 + 16, random_plain_colour());
        b.brief_name = "energy";
        break;
    case SPELL_METAL_SPLINTERS:
        attack(b, "spray of metal splinters", BEAM_FRAGMENTS, 3, p / 20 + 20, p / 30 + 19, CYAN);
        b.brief_name = "metal splinters";
        b.passes_through = true;
        break;
    case SPELL_MIASMA:
        attack(b, "foul vapour", BEAM_MIASMA, 3, p / 24 + 5, p / 20 + 17, DARKGREY);
        b.passes_through = true;
        b.bursts_into_cloud = true;
        break;
    case SPELL_BLINK_OTHER:
        b.flavour = BEAM_BLINK;
        b.passes_through = true;
        break;
    case SPELL_ACID_SPLASH:
        // To-hit follows the caster's hit dice, 50 at 10 hit dice, and the damage is a fixed 3d7.
        attack(b, "splash of acid", BEAM_ACID, 3, 7, 3 * hd + 20, YELLOW);
        break;
    case SPELL_FIRE_BREATH:
        // Power is ignored: a caster with 9 hit dice rolls 3d18. When the row stands in for a red
        // draconian's breath, monster_spell_bolt cuts the dice and renames the blast afterwards.
        // The cold row works the same way for white ones.
        attack(b, "blast of flame", BEAM_FIRE, 3, 2 * hd, 30, RED);
        b.cause_text = "blast of fiery breath";
        b.passes_through = true;
        break;
    case SPELL_COLD_BREATH:
        attack(b, "blast of cold", BEAM_COLD, 3, 2 * hd, 30, WHITE);
        b.brief_name = "frost";
        b.cause_text = "blast of icy breath";
        b.passes_through = true;
        break;
    case SPELL_DRACONIAN_BREATH:
        // Only the player ghost keeps this row; its name comes afterwards.
        b.damage = dice_def(3, 2 * hd);
        b.to_hit = 30;
        b.passes_through = true;
        break;
    default:
        // The caller treats this as fatal, so a new monster spell that needs a beam must get a row
        // here first.
        return false;
    }
    return true;
}

beam monster_spell_bolt(const monsters& mon, int spell, int power)
{
    // Power must be positive; the row formulas are not meant to run on zero or less.
    ASSERT(power > 0);
    beam b;
    // Fallback values for whatever a row leaves out. An effect power of -1 tells the user of the
    // beam that the spell set none.
    b.name = "****";
    b.colour = 1000;
    b.to_hit = -1;
    b.damage = dice_def(1, 0);
    b.flavour = BEAM_NONE;
    b.effect_power = -1;
    b.glyph = 0;
    b.killer = KILL_MISC;
    b.passes_through = false;
    b.is_explosion = false;

    // Checked before the number is used to look up a range or a row.
    if (!is_valid_spell(spell))
        fatal_internal_error("Invalid spell #%d cast by %s", spell,
                             mon.name(DESC_PLAIN, true).c_str());

    // Taken while `spell` is still the one asked for, so a breath gets the range of the general
    // breath spell and not that of the colour's spell it becomes below.
    if (spell != SPELL_SANDBLAST)
        b.range = spell_range(spell, power);

    // `spell` may be overwritten next, and the renaming and weakening near the end apply only to a
    // cast of the general breath. A draconian casting SPELL_FIRE_BREATH directly keeps the row as
    // it is.
    const int requested = spell;
    int colour_kind = 0;
    if (spell == SPELL_DRACONIAN_BREATH)
    {
        colour_kind = breath_colour_kind(mon);
        spell = breath_spell_of_colour(colour_kind);
    }

    // Set before the row is filled, so that rows for solid missiles such as the crystal spear can
    // replace the glyph.
    b.glyph = display_char_glyph(DCHAR_FIRED_ZAP);
    b.killer = KILL_MONSTER_MISSILE;

    if (!spell_row(mon, b, spell, power))
        fatal_internal_error("Unknown monster spell '%s' cast by %s", spell_name_of(spell),
                             mon.name(DESC_PLAIN, true).c_str());

    // Has to follow the row, which sets the flavour. An enchantment is drawn as a blank and loses
    // any name it had.
    if (b.is_enchantment())
    {
        b.glyph = display_char_glyph(DCHAR_SPACE);
        b.name = "0";
    }

    if (requested == SPELL_DRACONIAN_BREATH)
    {
        // Assumed true and cleared in the default case, so only red, white and ghost breath lose
        // damage; other colours keep their row's name and full dice.
        bool weaker = true;
        switch (colour_kind)
        {
        case MONS_RED_DRACONIAN:
            b.name = "searing blast";
            b.cause_text = "blast of searing breath";
            break;
        case MONS_WHITE_DRACONIAN:
            b.name = "chilling blast";
            b.cause_text = "blast of chilling breath";
            b.brief_name = "frost";
            break;
        // The ghost's row set only dice, to-hit and piercing, so its name, flavour and colour are
        // supplied here.
        case MONS_PLAYER_GHOST:
            b.name = "blast of negative energy";
            b.cause_text = "blast of draining breath";
            b.flavour = BEAM_NEGATIVE_ENERGY;
            b.colour = DARKGREY;
            break;
        default:
            weaker = false;
            break;
        }
        // Multiplying before dividing keeps the integer result useful: 10 hit dice give 20 sides,
        // cut to 13.
        if (weaker)
            b.damage.size = b.damage.size * 65 / 100;
    }

    // A dragon slayer in the foe's hands makes dragons breathe less surely.
    if (actor_is_dragon_kind(&mon))
    {
        // With no foe, or nothing in the foe's first weapon slot, to-hit is unchanged. Otherwise a
        // breath's 30 becomes 22. The test covers whatever spell a dragon-kind caster uses, not
        // just breath.
        actor* foe = monster_foe(mon);
        const item_record* weapon = foe ? foe->weapon(0) : nullptr;
        if (weapon && weapon_brand_of(*weapon) == SPWPN_DRAGON_SLAYING)
            b.to_hit = b.to_hit * 3 / 4;
    }
    return b;
}
