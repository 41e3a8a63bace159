#include "player/skills2.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

const char* skill_label(int skill)
{
    // Numbers 3 and 20..24 name no skill.
    static const char* const names[] = {
        "Fighting",       "Short Blades",   "Long Blades",  nullptr,         "Axes",
        "Maces & Flails", "Polearms",       "Staves",       "Slings",        "Bows",
        "Crossbows",      "Darts",          "Throwing",     "Armour",        "Dodging",
        "Stealth",        "Stabbing",       "Shields",      "Traps & Doors", "Unarmed Combat",
        nullptr,          nullptr,          nullptr,        nullptr,         nullptr,
        "Spellcasting",   "Conjurations",   "Enchantments", "Summonings",    "Necromancy",
        "Translocations", "Transmutations", "Divinations",  "Fire Magic",    "Ice Magic",
        "Air Magic",      "Earth Magic",    "Poison Magic", "Invocations",   "Evocations"};
    static_assert(std::size(names) == SK_EVOCATIONS + 1, "one label per skill number");
    if (skill < 0 || skill > SK_EVOCATIONS)
        return nullptr;
    return names[skill];
}

std::string title_of_player()
{
    // Interim: see the header.
    return you.class_name;
}

practice_call last_practice;

void practise_skill(int skill, int amount)
{
    // Interim: see the header.
    ++last_practice.count;
    last_practice.skill = skill;
    last_practice.amount = amount;
}

void calc_total_skill_points()
{
    long total = 0;
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
        total += you.skill_points[sk];
    you.total_skill_points = static_cast<int>(std::min<long>(total, INT_MAX));
}
