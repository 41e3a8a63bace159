// Which monsters live in each branch and how common they are there: a level
// function (monster type -> the absolute depth it belongs at) and a rarity
// function (monster type -> weight, 0 = never drawn) for every branch, which
// the branch table's rows point at, plus the Abyss set with its rarities and
// the Pandemonium set. Random monster choice, zombie bodies, descriptions and
// the tutorial read them; the tables and their design note are in
// monster_tables.cc.
#pragma once

// The Dungeon's pair also serves the Ecumenical Temple, the Vaults and the
// Vestibule of Hell.
int mons_dungeon_level(int monster_type);
int mons_dungeon_rarity(int monster_type);
int mons_mines_level(int monster_type);
int mons_mines_rarity(int monster_type);
int mons_elf_level(int monster_type);
int mons_elf_rarity(int monster_type);
int mons_lair_level(int monster_type);
int mons_lair_rarity(int monster_type);
int mons_swamp_level(int monster_type);
int mons_swamp_rarity(int monster_type);
int mons_shoals_level(int monster_type);
int mons_shoals_rarity(int monster_type);
int mons_slime_level(int monster_type);
int mons_slime_rarity(int monster_type);
int mons_snake_level(int monster_type);
int mons_snake_rarity(int monster_type);
int mons_hive_level(int monster_type);
int mons_hive_rarity(int monster_type);
int mons_blade_level(int monster_type);
int mons_blade_rarity(int monster_type);
int mons_crypt_level(int monster_type);
int mons_crypt_rarity(int monster_type);
int mons_tomb_level(int monster_type);
int mons_tomb_rarity(int monster_type);
int mons_zot_level(int monster_type);
int mons_zot_rarity(int monster_type);
int mons_dis_level(int monster_type);
int mons_dis_rarity(int monster_type);
int mons_gehenna_level(int monster_type);
int mons_gehenna_rarity(int monster_type);
int mons_cocytus_level(int monster_type);
int mons_cocytus_rarity(int monster_type);
int mons_tartarus_level(int monster_type);
int mons_tartarus_rarity(int monster_type);

// The Abyss: 113 types, each with a rarity of its own; every other type has
// rarity 0 there.
bool mons_type_in_abyss(int monster_type);
int mons_abyss_rarity(int monster_type);
// Pandemonium: 64 types.
bool mons_type_in_pandemonium(int monster_type);
