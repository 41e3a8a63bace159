#include "player/skills2.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "foundation/interim_log.h"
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

// Interim: see the header.
static const int human_aptitudes[SK_EVOCATIONS + 1] = {
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, // Fighting .. Bows
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, // Crossbows .. Unarmed Combat
    100, 100, 100, 100, 100, 130, 100, 100, 100, 100, // 20..24, Spellcasting .. Necromancy
    100, 100, 100, 100, 100, 100, 100, 100, 75,  75,  // Translocations .. Evocations
};
static const int deep_elf_aptitudes[SK_EVOCATIONS + 1] = {
    150, 100, 105, 120, 150, 165, 165, 100, 135, 75,  //
    75,  75,  80,  140, 70,  65,  80,  140, 100, 130, //
    100, 100, 100, 100, 100, 71,  80,  50,  80,  70,  //
    75,  75,  75,  90,  90,  80,  100, 80,  75,  67,  //
};
static const int ogre_aptitudes[SK_EVOCATIONS + 1] = {
    70,  200, 180, 100, 180, 90,  110, 120, 180, 180, //
    180, 180, 80,  150, 120, 150, 150, 120, 150, 110, //
    100, 100, 100, 100, 100, 91,  160, 160, 160, 160, //
    160, 160, 160, 160, 160, 160, 160, 160, 75,  120, //
};
static const int demigod_aptitudes[SK_EVOCATIONS + 1] = {
    110, 110, 110, 110, 110, 110, 110, 110, 110, 110, //
    110, 110, 110, 110, 110, 110, 110, 110, 110, 110, //
    110, 110, 110, 110, 110, 143, 110, 110, 110, 110, //
    110, 110, 110, 110, 110, 110, 110, 110, 82,  82,  //
};

int aptitude_of(int skill, int species)
{
    if (skill < 0 || skill > SK_EVOCATIONS)
        return 100;
    switch (species)
    {
    case SP_DEEP_ELF:
        return deep_elf_aptitudes[skill];
    case SP_OGRE:
        return ogre_aptitudes[skill];
    case SP_DEMIGOD:
        return demigod_aptitudes[skill];
    default:
        return human_aptitudes[skill];
    }
}

int skill_exp_needed(int level)
{
    static const int points[] = {0,    200,  300,  500,  750,  1050, 1350,
                                 1700, 2100, 2550, 3150, 3750, 4400, 5250};
    if (level < 0)
        return 0;
    if (level < static_cast<int>(std::size(points)))
        return points[level];
    return 1800 * level - 19000;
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

void show_skill_screen() { note_interim_call("show_skill_screen()"); }

unsigned experience_for_level(int level)
{
    // Interim: see the header.
    const int reached = level - 1;
    if (reached <= 1)
        return 0;
    return (10u << (std::min(reached, 28) - 2)) - 1;
}
