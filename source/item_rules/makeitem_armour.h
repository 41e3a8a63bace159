// Armour generation: the kinds of new armour by item level, their artefacts,
// bardings, racial makes, egos and enchantment. Item creation runs it; god
// gifts and acquirement ask for random body armour kinds.
#pragma once

struct item_record;

// Fills a new armour record; `special` already holds the forced ego (-1 for
// none allowed). `allow_artefacts` is false when an ego was forced.
void generate_armour(item_record& item, bool allow_artefacts, int force_type, int item_level,
                     int item_race);
// A random armour kind for that item level.
int random_armour_type(int item_level);
// A random body armour kind: the first of up to 100 draws of
// random_armour_type that is worn on the body, else a robe.
int random_body_armour_type(int item_level);
// An ego for the armour's kind, or its own ego when it already has one.
// Only a robe asked for with `type_hint` OBJ_RANDOM may be of the Archmagi.
int choose_armour_ego(const item_record& item, int type_hint, int level);
