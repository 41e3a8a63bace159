// Generation of the item classes other than weapons, missiles and armour:
// wands, food, scrolls, jewellery, potions, books, staves and rods, orbs,
// miscellany and gold. Item creation runs them; god gifts, potion effects and
// the new character's kit use the random ring and amulet choosers and the
// rod charges.
#pragma once

struct item_record;

void generate_wand(item_record& item, int force_type);
void generate_food(item_record& item, int force_type);
void generate_scroll(item_record& item, int force_type, int item_level, int gift_god);
void generate_jewellery(item_record& item, bool allow_artefacts, int force_type, int item_level,
                        int gift_god);
void generate_potion(item_record& item, int force_type, int item_level, int gift_god);
void generate_book(item_record& item, bool allow_artefacts, int force_type, int item_level);
void generate_staff(item_record& item, int force_type);
void generate_orb(item_record& item, int force_type);
// `rune_kind` is the rune's kind when a rune is made.
void generate_misc(item_record& item, int force_type, int rune_kind);
void generate_gold(item_record& item, int item_level);

int get_random_ring_type();
int get_random_amulet_type();
// Sets a rod's charge and maximum charge (hundredths of a charge) from
// `charges`, or by its kind for -1; anything but a rod is left alone.
void init_rod_charges(item_record& item, int charges);
// The kinds the chaos god never gives: they would undo its fun.
bool is_xom_unwanted_gift(int base_type, int sub_type);
