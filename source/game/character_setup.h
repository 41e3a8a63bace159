// Turning a chosen species and job into a starting character: the species'
// base stats, innate mutations and hit-point bonus; the job's stats, hit and
// magic points, gold and first spell; the item types known from the start;
// this game's random item appearances; the conversion of the kit's skill
// levels (written on the Human scale) to the species' aptitudes; and the
// three ways the starting kit puts an item into the pack. Beginning and
// finishing a new character call these in their fixed order.
#pragma once

// The player record as a new game starts it.
void reset_new_player();

void set_species_base_stats(int species);
// The job's stat additions; its hit and magic points become both the current
// values and the maxima.
void set_job_stats(int job);
void roll_starting_gold(int job);
// The species' mutation levels, also recorded as its innate levels.
void give_species_mutations(int species);
// The species' change of the maximum hit points, for `you.species`.
void apply_species_hp_bonus();
// Reads the Conjurations skill and the god, so it runs after the kit.
void give_starting_spell(int job);
void give_starting_item_knowledge(int job);

// Rolls this game's appearance of every wand, potion, scroll, jewellery,
// staff and rod kind into `you.item_appearance`: distinct within each row,
// with the fixed potions of water, porridge and the two bloods.
void init_item_descriptions();
// Skill levels to skill points for the species, once every skill is given.
void rescale_starting_skills();

// Puts an item into the pack: into `slot`, or with -1 onto a pack stack it
// joins, else into the lowest free slot. Armour that the body cannot wear
// in `equip_slot` becomes `replacement` (when not -1). A given equipment
// slot 0..9 then holds the item.
void make_starting_item(int slot, int equip_slot, int base_type, int sub_type, int replacement,
                        int quantity, int plus, int plus2);
// Boots, a helmet, gloves or a cloak, the first one the body can wear from a
// random start, worn.
void make_random_secondary_armour(int slot);
// A plain weapon that trains the skill; true for a hand axe, a quarterstaff
// or a short sword.
bool make_weapon_for_skill(int slot, int skill);
