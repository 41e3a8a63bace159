// The monster list: the monsters the player sees, ranked hostile before
// neutral before friendly and the most dangerous first, grouped by kind and
// put into words ("3 orcs", "a neutral elf (resting)", "You can see 3 orcs
// and a giant bat."). The list of visible things and the character dump use
// it.
#pragma once

#include <string>
#include <vector>

struct monsters;

// One visible monster with the two keys of its ranking.
struct monster_list_entry
{
    const monsters* monster = nullptr;
    // 0 hostile, 1 neutral, 2 good neutral, 3 friendly.
    int attitude = 0;
    // The average hit points of its kind; the rakshasa's illusory copy
    // counts as a rakshasa.
    int difficulty = 0;
};

monster_list_entry make_monster_list_entry(const monsters& mon);

// Fills the list with the monsters in view that the player perceives (not
// submerged, no undiscovered mimic; monsters that give no experience only
// with "target_zero_exp"), ranked by monster_list_less. Equal entries may
// end in any order.
void list_visible_monsters(std::vector<monster_list_entry>& out);

// a ranks before b: compare_monster_list_entries with kinds split.
bool monster_list_less(const monster_list_entry& a, const monster_list_entry& b);
// The ranking: attitude, then (unless all draconians count as one kind
// because split_kinds is off) difficulty, then kind, then for zombies their
// base kind and for hydras their heads (more first), then the plain names.
bool compare_monster_list_entries(const monster_list_entry& a, const monster_list_entry& b,
                                  bool split_kinds);

// One group of alike monsters in a ranked list: its last entry and size.
struct monster_list_group
{
    const monster_list_entry* last = nullptr;
    int count = 0;
};
// The groups of a ranked list in order: a group starts wherever the entry
// before ranks strictly before the entry.
std::vector<monster_list_group> monster_list_groups(const std::vector<monster_list_entry>& list);

// "3 orcs" or, for one monster, its name with at most one state suffix.
std::string monster_group_text(const monster_list_entry& entry, int count);
// The group text with the attitude word and, for one monster, its article:
// "a neutral elf", "friendly 2 orcs", "the neutral Sigmund".
std::string monster_group_phrase(const monster_list_entry& entry, int count);
// "You can see 3 orcs and a giant bat." or "There are no monsters in
// sight!"; past: "could" and "were".
std::string monster_list_sentence(bool past);
// The verbose state suffix: " (caught)", " (sleeping)", " (fleeing)" ...,
// empty when nothing applies.
std::string monster_status_suffix(const monsters& mon);
