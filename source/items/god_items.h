// What the gods think of items: the evil, holy and chaotic kinds, and the
// items the player's god hates or dislikes. Monsters' item use, wielding,
// the inventory colours and item descriptions ask these.
#pragma once

struct item_record;

// A demonic weapon, an evil fixed artefact or a weapon of draining, pain,
// vampiricism or shadows; missiles of shadows; the wand of draining; the
// scrolls of summoning and torment; blood potions; books and rods of mostly
// evil spells, the staff of death; the bottled efreet and the lantern of
// shadows.
bool is_evil_item(const item_record& item);
// A blessed blade or a weapon of holy wrath; the scroll of holy word; books
// and rods of mostly holy spells.
bool is_holy_item(const item_record& item);
// A weapon or missile of chaos; the wand of polymorph other; the potion of
// mutation; books and rods of mostly chaotic spells; a mutagenic artefact.
bool is_chaotic_item(const item_record& item);

// The player's good god hates the evil item: a demonic weapon, or any evil
// item whose type the player knows.
bool good_god_hates_evil_item(const item_record& item);
// The player's god dislikes the item: what the god cares about, once known
// (Vezu dislikes every book but manuals and the tome of Destruction, known
// or not), and known books and rods full of spells the god forbids.
bool god_dislikes_item(const item_record& item);
