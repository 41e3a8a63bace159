// The spell case table: one row per player spell with an effect of its own,
// naming the function that carries it out. Bolts and beams, the spells on
// the caster, items and knowledge, and the spells on creatures and places add
// their rows here as their effects are written; a spell without a row ends in
// the default case of the dispatch.
#include "magic/spl-cast-cases.h"

#include "magic/spl-cast-perform.h"

#include "magic/spl-cast-bolts.h"
#include "magic/spl-cast-knowledge.h"
#include "magic/spl-cast-places.h"
#include "magic/spl-cast-self.h"
#include "magic/spl-cast-summon.h"
#include "magic/spl-cast-transmute.h"

#include "foundation/version.h"

REVISION("$Rev: 10531 $");

// Many spells share one function, which then tells them apart by the spell in the cast context,
// through a switch or a table of its own. A new row that names such a function therefore needs its
// partner there as well. SPELL_FIRE_BRAND, for example, goes to cast_weapon_brand_spell, which
// finds SPWPN_FLAMING in the spell_brands table of spl-cast-knowledge.cc; with a row here alone,
// the lookup there would run into its assertion. The bolt spells depend in the same way on the
// bolt_rows table of spl-cast-bolts.cc.
static const spell_case_row spell_case_table[] = {
    // {SPELL_..., cast_...},
    // Bolts and beams.
    {SPELL_MAGIC_DART, cast_bolt_spell},
    {SPELL_STRIKING, cast_bolt_spell},
    {SPELL_DIG, cast_bolt_spell},
    {SPELL_BOLT_OF_FIRE, cast_bolt_spell},
    {SPELL_BOLT_OF_COLD, cast_bolt_spell},
    {SPELL_LIGHTNING_BOLT, cast_bolt_spell},
    {SPELL_BOLT_OF_MAGMA, cast_bolt_spell},
    {SPELL_POLYMORPH_OTHER, cast_polymorph_other},
    {SPELL_SLOW, cast_bolt_spell},
    {SPELL_HASTE, cast_bolt_spell},
    {SPELL_PARALYSE, cast_bolt_spell},
    {SPELL_CONFUSE, cast_bolt_spell},
    {SPELL_INVISIBILITY, cast_bolt_spell},
    {SPELL_THROW_FLAME, cast_bolt_spell},
    {SPELL_THROW_FROST, cast_bolt_spell},
    {SPELL_VENOM_BOLT, cast_bolt_spell},
    {SPELL_TELEPORT_OTHER, cast_bolt_spell},
    {SPELL_BOLT_OF_DRAINING, cast_bolt_spell},
    {SPELL_VIRADEVS_CRYSTAL_SPEAR, cast_bolt_spell},
    {SPELL_BOLT_OF_INACCURACY, cast_bolt_spell},
    {SPELL_VUDOREDARES_MYSTIC_BLAST, cast_bolt_spell},
    {SPELL_ENSLAVEMENT, cast_bolt_spell},
    {SPELL_PAIN, cast_pain},
    {SPELL_STICKY_FLAME, cast_bolt_spell},
    {SPELL_DISPEL_UNDEAD, cast_bolt_spell},
    {SPELL_POISON_ARROW, cast_bolt_spell},
    {SPELL_BANISHMENT, cast_banishment},
    {SPELL_VUDODEROS_DEGENERATION, cast_bolt_spell},
    {SPELL_STING, cast_bolt_spell},
    {SPELL_HELLFIRE, cast_bolt_spell},
    {SPELL_BOLT_OF_IRON, cast_bolt_spell},
    {SPELL_STONE_ARROW, cast_bolt_spell},
    {SPELL_SHOCK, cast_bolt_spell},
    {SPELL_DEBUGGING_RAY, cast_bolt_spell},
    {SPELL_AGONY, cast_bolt_spell},
    {SPELL_DISRUPT, cast_bolt_spell},
    {SPELL_DISINTEGRATE, cast_bolt_spell},
    {SPELL_ICE_BOLT, cast_bolt_spell},
    {SPELL_ICE_STORM, cast_bolt_spell},
    {SPELL_FLAME_TONGUE, cast_bolt_spell},
    {SPELL_ENSORCELLED_HIBERNATION, cast_ensorcelled_hibernation},
    {SPELL_CORONA, cast_corona},
    {SPELL_PETRIFY, cast_bolt_spell},
    // Timed protections and enhancements of the caster.
    {SPELL_RING_OF_FLAMES, cast_self_enchantment},
    {SPELL_VADADARS_ARMOUR, cast_self_enchantment},
    {SPELL_REPEL_MISSILES, cast_self_enchantment},
    {SPELL_REGENERATION, cast_self_enchantment},
    {SPELL_STONEMAIL, cast_self_enchantment},
    {SPELL_SWIFTNESS, cast_self_enchantment},
    {SPELL_FLIGHT, cast_self_enchantment},
    {SPELL_INSULATION, cast_self_enchantment},
    {SPELL_CONTROL_TELEPORT, cast_self_enchantment},
    {SPELL_RESIST_POISON, cast_self_enchantment},
    {SPELL_DEFLECT_MISSILES, cast_self_enchantment},
    {SPELL_CONFUSING_TOUCH, cast_self_enchantment},
    {SPELL_SURE_BLADE, cast_self_enchantment},
    // Moving the caster.
    {SPELL_TELEPORT_SELF, cast_teleport_self},
    {SPELL_CONTROLLED_BLINK, cast_controlled_blink_spell},
    {SPELL_BLINK, cast_blink},
    // Summonings.
    {SPELL_SUMMON_SMALL_MAMMALS, cast_summoning},
    {SPELL_SUMMON_SCORPIONS, cast_summoning},
    {SPELL_SUMMON_SWARM, cast_summoning},
    {SPELL_SUMMON_HORRIBLE_THINGS, cast_summoning},
    {SPELL_SUMMON_WRAITHS, cast_summoning},
    {SPELL_SUMMON_ICE_BEAST, cast_summoning},
    {SPELL_CALL_IMP, cast_summoning},
    {SPELL_SHADOW_CREATURES, cast_summoning},
    {SPELL_CALL_CANINE_FAMILIAR, cast_summoning},
    {SPELL_SUMMON_DRAGON, cast_summoning},
    {SPELL_SUMMON_BUTTERFLIES, cast_summoning},
    {SPELL_CONJURE_BALL_LIGHTNING, cast_summoning},
    {SPELL_SUMMON_UGLY_THING, cast_summoning},
    {SPELL_SUMMON_DEMON, cast_summoning},
    {SPELL_DEMONIC_HORDE, cast_summoning},
    {SPELL_SUMMON_GREATER_DEMON, cast_summoning},
    {SPELL_SUMMON_ELEMENTAL, cast_summon_elemental_spell},
    {SPELL_STICKS_TO_SNAKES, cast_summoning},
    {SPELL_SIMULACRUM, cast_summoning},
    {SPELL_TWISTED_RESURRECTION, cast_summoning},
    // Spells on the caster's running effects, items and knowledge: extension,
    // identify, temporary brands, detections and corpse rot.
    {SPELL_EXTENSION, cast_caster_effect},
    {SPELL_LEVITATION, cast_caster_effect},
    {SPELL_DEATHS_DOOR, cast_caster_effect},
    {SPELL_SEE_INVISIBLE, cast_caster_effect},
    {SPELL_FORESCRY, cast_caster_effect},
    {SPELL_SILENCE, cast_caster_effect},
    {SPELL_CONDENSATION_SHIELD, cast_caster_effect},
    {SPELL_STONESKIN, cast_caster_effect},
    {SPELL_ZIDARAVES_REVIVIFICATION, cast_caster_effect},
    {SPELL_CURE_POISON, cast_caster_effect},
    {SPELL_POISON_AMMUNITION, cast_caster_effect},
    {SPELL_REMOVE_CURSE, cast_caster_effect},
    {SPELL_DETECT_CURSE, cast_caster_effect},
    {SPELL_BERSERKER_RAGE, cast_berserker_rage},
    {SPELL_SPIDER_FORM, cast_transformation_spell},
    {SPELL_BLADE_HANDS, cast_transformation_spell},
    {SPELL_STATUE_FORM, cast_transformation_spell},
    {SPELL_ICE_FORM, cast_transformation_spell},
    {SPELL_DRAGON_FORM, cast_transformation_spell},
    {SPELL_NECROMUTATION, cast_transformation_spell},
    {SPELL_ALTER_SELF, cast_alter_self},
    {SPELL_TUKIMAS_VORPAL_BLADE, cast_weapon_brand_spell},
    {SPELL_FIRE_BRAND, cast_weapon_brand_spell},
    {SPELL_FREEZING_AURA, cast_weapon_brand_spell},
    {SPELL_LETHAL_INFUSION, cast_weapon_brand_spell},
    {SPELL_POISON_WEAPON, cast_weapon_brand_spell},
    {SPELL_WARP_WEAPON, cast_weapon_brand_spell},
    {SPELL_MAXWELLS_SILVER_HAMMER, cast_weapon_brand_spell},
    {SPELL_EXCRUCIATING_WOUNDS, cast_weapon_brand_spell},
    {SPELL_IDENTIFY, cast_identify_spell},
    {SPELL_SELECTIVE_AMNESIA, cast_selective_amnesia_spell},
    {SPELL_DELAYED_FIREBALL, cast_delayed_fireball},
    {SPELL_DETECT_TRAPS, cast_detection_spell},
    {SPELL_DETECT_ITEMS, cast_detection_spell},
    {SPELL_DETECT_CREATURES, cast_detection_spell},
    {SPELL_DETECT_SECRET_DOORS, cast_detection_spell},
    {SPELL_MAGIC_MAPPING, cast_magic_mapping},
    {SPELL_CORPSE_ROT, cast_corpse_rot_spell},

    // (end of the knowledge spells)
    // Necromancy on the caster, translocations of things and alchemy.
    {SPELL_BONE_SHARDS, cast_bone_shards_spell},
    {SPELL_SUBLIMATION_OF_BLOOD, cast_sublimation_spell},
    {SPELL_DEATH_CHANNEL, cast_death_channel_spell},
    {SPELL_APPORTATION, cast_apportation_spell},
    {SPELL_PORTAL_PROJECTILE, cast_portal_projectile_spell},
    {SPELL_DISPERSAL, cast_dispersal_spell},
    {SPELL_PASSWALL, cast_passwall_spell},
    {SPELL_PORTAL, cast_portal_spell},
    {SPELL_RECALL, cast_recall_spell},
    {SPELL_PROJECTED_NOISE, cast_projected_noise_spell},
    {SPELL_FULSOME_DISTILLATION, cast_distillation_spell},
    {SPELL_EVAPORATE, cast_evaporate_spell},
    // (end of the necromancy, translocation and alchemy spells)
    // Spells on creatures and places: the dance, abjuration, arcs, the
    // refrigeration and radiance, deconstruction and mass enchantments.
    {SPELL_TUKIMAS_DANCE, cast_dance_spell},
    {SPELL_ANIMATE_DEAD, cast_animate_spell},
    {SPELL_ANIMATE_SKELETON, cast_animate_spell},
    {SPELL_CAUSE_FEAR, cast_mass_enchantment},
    {SPELL_MASS_CONFUSION, cast_mass_enchantment},
    {SPELL_CONTROL_UNDEAD, cast_mass_enchantment},
    {SPELL_DUVADIS_TOXIC_RADIANCE, cast_on_view},
    {SPELL_VADADARS_REFRIGERATION, cast_on_view},
    {SPELL_SYMBOL_OF_TORMENT, cast_on_view},
    {SPELL_ABJURATION, cast_on_view},
    {SPELL_IGNITE_POISON, cast_on_view},
    {SPELL_TAME_BEASTS, cast_on_view},
    {SPELL_METABOLIC_ENGLACIATION, cast_on_view},
    {SPELL_ZIDARURAS_INTOXICATION, cast_on_view},
    {SPELL_SHATTER, cast_on_view},
    {SPELL_STATIC_DISCHARGE, cast_on_view},
    {SPELL_CHAIN_LIGHTNING, cast_on_view},
    {SPELL_FIREBALL, cast_on_target},
    {SPELL_CONJURE_FLAME, cast_on_target},
    {SPELL_FREEZING_CLOUD, cast_on_target},
    {SPELL_POISONOUS_CLOUD, cast_on_target},
    {SPELL_MEPHITIC_CLOUD, cast_on_target},
    {SPELL_FIRE_STORM, cast_on_target},
    {SPELL_MINOR_HEALING, cast_on_target},
    {SPELL_MAJOR_HEALING, cast_on_target},
    {SPELL_SMITING, cast_on_target},
    {SPELL_VAMPIRIC_DRAINING, cast_on_target},
    {SPELL_FREEZE, cast_on_target},
    {SPELL_AIRSTRIKE, cast_on_target},
    {SPELL_LEES_RAPID_DECONSTRUCTION, cast_on_target},
    {SPELL_SANDBLAST, cast_on_target},
    // (end of the spells on creatures and places)
    {SPELL_NO_SPELL, nullptr}, // ends the table
};

// Finds the function by a plain walk down the table and returns it without calling it. SPELL_PAIN
// gives cast_pain, while SPELL_SLOW and SPELL_HASTE both give cast_bolt_spell, so the result does
// not identify the spell and the caller still has to pass the spell along in the cast context. A
// null result is an ordinary answer, so it must be tested before it is called.
spell_case spell_case_for(int spell)
{
    // SPELL_NO_SPELL is also the mark in the table's last row. Letting it through would match that
    // row and return its null effect, the same answer after a full walk; leaving here keeps the
    // answer free of what the end row holds.
    if (spell == SPELL_NO_SPELL)
        return nullptr;
    // The loop is bounded by the size of the array and not by the end row, so it would also visit
    // rows placed after that mark. The first match wins: if a spell were listed twice, the later
    // row would have no effect. Since the order matters in no other way, rows can be grouped by
    // kind of spell.
    for (const spell_case_row& row : spell_case_table)
        if (row.spell == spell)
            return row.effect;
    // Reached by a number that matches no row, whether it is a spell without an effect of its own
    // or no spell at all. Both get the same null, so the caller cannot tell them apart from this
    // result.
    return nullptr;
}
