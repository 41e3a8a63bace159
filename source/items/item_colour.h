// Item colours: the colour each new item shows, under the plain and the
// classic schemes, and the per-game appearance numbers of the kinds whose
// look is shuffled for every game.
// Used by 10 files of dungeon_rules, game, item_rules, magic, monsters, wizard and world.
#pragma once

struct item_record;

// Chooses the colour an item shows (by the options' colour scheme for
// weapons, missiles and armour) and copies the per-game appearance number
// of wands, potions, scrolls, jewellery, staves and rods into the record.
void item_colour(item_record& item);
// The armours of cloth and hide (robes, cloaks, caps, hats, bardings) that
// the classic scheme dyes: a random plain colour, or a new character's job
// colour.
bool armour_takes_dye(int sub_type);
