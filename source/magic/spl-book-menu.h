// The one-page list of the spells in a book or rod: shown to read a spell's
// description, to memorise one or to evoke one, and kept as text for item
// descriptions. Reading a book, and evoking a spell from a wielded rod,
// which spends the rod's charge and never fails.
// Used by help/describe_item_screen, item_rules/books, item_rules/evoke, magic/spl-memorise and
// menus/stash_menus.
#pragma once

struct item_record;
struct formatted_text;

// The list of the spells of a book or rod, coloured for the action. With
// `out` the list is stored there and 0 returned; without it the list is
// shown and the key pressed comes back lower-cased.
int spellbook_menu(item_record& item, int action, formatted_text* out);
// The player opens the book or rod: a book beyond his understanding says so
// (key 0); otherwise the list is shown, the book marked as had and the item
// fully identified. The key pressed.
int read_book(item_record& item, int action);
// Evokes a spell from the rod in the pack slot at the power of the
// Evocations skill, paying the rod's charge and nutrition instead of magic.
// -1 when nothing was done (no time), 0 for a rod without spells, else how
// much the Evocations skill is then exercised.
int evoke_rod_spell(int slot);
