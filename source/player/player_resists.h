// The player's resistances and protections, each a small sum of species,
// level, mutations, durations, forms, worn items and artefact properties,
// and the magic-resistance roll. Combat, spells, clouds and traps read them
// (mostly through the actor's resistance slots, which ask these with every
// flag set); the character screens pass the player's knowledge.
//
// The three flags: calc_unid counts unidentified worn items as if known;
// temp counts temporary sources (durations, forms, a vampire's blood,
// divine effects); items counts what is worn and wielded.
#pragma once

// -3..3; below 0 a vulnerability.
int player_res_fire(bool calc_unid = true, bool temp = true, bool items = true);
int player_res_cold(bool calc_unid = true, bool temp = true, bool items = true);
// 0 and up; the actor slot answers twice this.
int player_res_electricity(bool calc_unid = true, bool temp = true, bool items = true);
// At most 1; 0 none.
int player_res_poison(bool calc_unid = true, bool temp = true, bool items = true);
int player_res_steam_level(bool calc_unid = true, bool temp = true, bool items = true);
// 0..3; 3 full protection.
int player_res_negative_energy(bool calc_unid = true, bool temp = true, bool items = true);
// 0..1.
int player_res_sticky_flame_level(bool calc_unid = true, bool temp = true, bool items = true);
int player_res_acid(bool calc_unid = true, bool items = true);
// The percentage of acid damage that gets through.
int player_acid_damage_percent();
// 0..1.
int player_see_invisible(bool calc_unid = true);
bool player_teleport_control(bool calc_unid = true, bool temp = true, bool items = true);
// 0..3.
int player_mental_clarity(bool calc_unid = true, bool items = true);
bool player_has_conservation(bool calc_unid = true);
// Rings of sustain abilities worn, 0..2.
int player_sust_abil(bool calc_unid = true);
int player_magic_resistance();
// One roll of the player's magic resistance against an enchantment's power;
// true when resisted.
bool player_resists_enchantment(int power);
// Chunks are a treat: the gourmand or carnivorous mutation, or (unless only
// permanent sources count) the gourmand's amulet worn or its effect had
// without it.
bool player_likes_chunks(bool permanent_only = false);
