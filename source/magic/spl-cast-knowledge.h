// The spell cases of the spells on the caster's running effects, items and
// knowledge: Extension, Identify, the temporary weapon brands, the
// detections and Corpse Rot; with them the wards, restorations, forms,
// Alter Self, the curse spells, Selective Amnesia, Delayed Fireball and
// Magic Mapping. Rows of the spell case table name them.
#pragma once

#include "magic/spl-cast-perform.h"

// The spells that call one effect at the cast's power and always count as
// cast: Extension, Levitation, Death's Door, the wards of sight, silence,
// condensation and stone, Revivification, Cure Poison, Poison Ammunition,
// Remove Curse and Detect Curse.
spell_cast_result cast_caster_effect(spell_cast_context& cast);
// CAST_ABORT when the player would rather not rage with the wielded item.
spell_cast_result cast_berserker_rage(spell_cast_context& cast);
// The six forms; CAST_ABORT when the change was refused.
spell_cast_result cast_transformation_spell(spell_cast_context& cast);
// Judged as a deliberate mutation; CAST_FAIL (cost paid) for a body at half
// its hit points or below.
spell_cast_result cast_alter_self(spell_cast_context& cast);
// The eight temporary brands; a brand that does not take fizzles, and the
// spell is spent all the same.
spell_cast_result cast_weapon_brand_spell(spell_cast_context& cast);
spell_cast_result cast_identify_spell(spell_cast_context& cast);
// CAST_ABORT when no spell was forgotten.
spell_cast_result cast_selective_amnesia_spell(spell_cast_context& cast);
// Charges the caster with one fireball for later.
spell_cast_result cast_delayed_fireball(spell_cast_context& cast);
// Detect Traps, Items, Creatures and Secret Doors, each after the level's
// mapping check, with what they found.
spell_cast_result cast_detection_spell(spell_cast_context& cast);
spell_cast_result cast_magic_mapping(spell_cast_context& cast);
spell_cast_result cast_corpse_rot_spell(spell_cast_context& cast);
