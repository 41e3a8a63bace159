// Vadadar's Refrigeration and Duvadi's Toxic Radiance: cold or poison on the
// caster and on every creature in sight, summed up in one line that names
// the monsters affected by kind. The spell cases and the freezing and venom
// weapon enchantments call them.
#pragma once

#include <string>
#include <vector>

struct monsters;

// Monsters grouped by their plain name, in the order their kinds were first
// added, each kind with its count.
struct counted_monster
{
    const monsters* mon;
    int count;
};
typedef std::vector<counted_monster> counted_monster_list;

void add_counted_monster(counted_monster_list& list, const monsters& mon);
int counted_monster_total(const counted_monster_list& list);
// "The goblins, the orc and the rat": singular or plural by count, the first
// capitalised, the last joined by " and ".
std::string describe_counted_monsters(const counted_monster_list& list);
// The summary line with the verb ("frozen", "poisoned"), or "The monsters
// around you are <verb>!" when the line would not fit the screen; nothing
// for an empty list.
void print_counted_monsters(const counted_monster_list& list, const std::string& verb);

void cast_refrigeration(int power);
void cast_toxic_radiance();
