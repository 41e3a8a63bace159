// The start-up steps that wire the program and set up the game's tables, in
// the order main runs them (main.cc, which reads the command line, the init
// file and the data between them). Every other program that runs game code
// calls these rather than listing the steps again: the benchmarks and the
// fuzz targets with the seed writer, which read no init file, call
// set_up_game_tables; the unit and window tests, whose fixtures build the
// rest per test, and the soak player need less and call the parts they
// need.
#pragma once

// Step 0 of every program: every interface through which a lower layer asks
// an upper one gets its answer (install_interface_answers in
// game/interface_answers.h), and every tag of the save files gets its body
// with the property store's item values (register_tag_bodies in
// files/tag_file.h). Nothing is wired by a static initializer: a program
// wired here has all of it, whatever the linker keeps
// (tools/check-static-registration).
void wire_program();

// The tables made from constant rows that draw no random number and index
// no record: the monsters' shared turn state (released at exit), the check
// of the branch rows' order, the command names and default key bindings.
void set_up_fixed_tables();
// The lookups the init file's options are checked against: the species
// index, the item property index and the item names by kind.
void build_lookup_tables();

// The glyph, feature and monster display tables, from the options.
void set_up_display_tables();
// The tables made from the options read so far, and an empty level: no item
// kind identified; the display tables and the spell table; the monster and
// item name caches (the item names a second time, as the first build ran
// before any glyph was set); the message channels; and every item, monster
// and grid slot and every remembered cell cleared.
void set_up_option_tables();

// The level scripts' interpreter and the level maps (read from the data, or
// from their caches in the save directory).
void load_level_maps();
// The data the game reads before its first menu: the level maps, the text
// databases, the lookups of features and spells by name, and the check of
// every book's spells.
void load_game_data();

// wire_program, set_up_fixed_tables, build_lookup_tables and
// set_up_option_tables in turn: the game's tables as a program that reads no
// init file has them, before any data is read.
void set_up_game_tables();
