#include "magic/abl-show-table.h"

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "player/food.h"
#include "player/player.h"

REVISION("$Rev: 10711 $");

namespace
{
constexpr unsigned BREATH = ABFLAG_BREATH;
constexpr unsigned DELAY = ABFLAG_DELAY;
constexpr unsigned PAIN = ABFLAG_PAIN;
constexpr unsigned PIETY = ABFLAG_PIETY;
constexpr unsigned INSTANT = ABFLAG_INSTANT;
constexpr unsigned PERM_MP = ABFLAG_PERMANENT_MP;
constexpr unsigned CONFUSED = ABFLAG_WHILE_CONFUSED;

// id, name, MP, HP, food, piety (base, add, rolls), flags. The first row is
// the fallback of every lookup.
const ability_def ability_table[] = {
    {ABIL_NON_ABILITY, "No ability", 0, 0, 0, {0, 0, 1}, 0},
    {1, "Spit Poison", 0, 0, 40, {0, 0, 1}, BREATH},
    {2, "Sense Surroundings", 0, 0, 30, {0, 0, 1}, 0},
    {3, "Teleportation", 3, 0, 200, {0, 0, 1}, 0},
    {4, "Breathe Fire", 0, 0, 125, {0, 0, 1}, BREATH},
    {5, "Blink", 1, 0, 50, {0, 0, 1}, 0},
    {6, "Breathe Frost", 0, 0, 125, {0, 0, 1}, BREATH},
    {7, "Breathe Poison Gas", 0, 0, 125, {0, 0, 1}, BREATH},
    {8, "Breathe Lightning", 0, 0, 125, {0, 0, 1}, BREATH},
    {9, "Spit Acid", 0, 0, 125, {0, 0, 1}, 0},
    {10, "Breathe Power", 0, 0, 125, {0, 0, 1}, BREATH},
    {11, "Evoke Berserk Rage", 0, 0, 0, {0, 0, 1}, 0},
    {12, "Breathe Sticky Flame", 0, 0, 125, {0, 0, 1}, BREATH},
    {13, "Breathe Steam", 0, 0, 75, {0, 0, 1}, BREATH},
    {14, "Fly", 3, 0, 100, {0, 0, 1}, 0},
    {15, "Summon Minor Demon", 3, 3, 75, {0, 0, 1}, 0},
    {16, "Summon Demon", 5, 5, 150, {0, 0, 1}, 0},
    {17, "Hellfire", 8, 8, 200, {0, 0, 1}, 0},
    {18, "Torment", 9, 0, 250, {0, 0, 1}, PAIN},
    {19, "Raise Dead", 5, 5, 150, {0, 0, 1}, 0},
    {20, "Control Demon", 4, 4, 100, {0, 0, 1}, 0},
    {21, "Channeling", 1, 0, 30, {0, 0, 1}, 0},
    {22, "Throw Flame", 1, 1, 50, {0, 0, 1}, 0},
    {23, "Throw Frost", 1, 1, 50, {0, 0, 1}, 0},
    {24, "Bolt of Draining", 4, 4, 100, {0, 0, 1}, 0},
    {25, "Fly", 0, 0, 25, {0, 0, 1}, 0},
    {26, "Release Delayed Fireball", 0, 0, 0, {0, 0, 1}, INSTANT},
    {27, "Self-Restoration", 1, 0, 0, {0, 0, 1}, PERM_MP},
    {28, "Evoke Sense Surroundings", 0, 0, 30, {0, 0, 1}, 0},
    {29, "Evoke Teleportation", 3, 0, 200, {0, 0, 1}, 0},
    {30, "Evoke Blink", 1, 0, 50, {0, 0, 1}, 0},
    {31, "Device Recharging", 1, 0, 0, {0, 0, 1}, PERM_MP},
    {51, "Evoke Invisibility", 2, 0, 250, {0, 0, 1}, 0},
    {52, "Turn Visible", 0, 0, 0, {0, 0, 1}, 0},
    {53, "Evoke Levitation", 1, 0, 100, {0, 0, 1}, 0},
    {54, "Stop Levitating", 0, 0, 0, {0, 0, 1}, 0},
    {55, "End Transformation", 0, 0, 0, {0, 0, 1}, 0},
    {109, "Sustenance", 0, 0, 0, {0, 0, 1}, PIETY},
    {110, "Recite", 3, 0, 120, {0, 0, 1}, DELAY},
    {111, "Vitalisation", 0, 0, 100, {2, 2, 1}, CONFUSED},
    {112, "Sanctuary", 7, 0, 150, {15, 9, 1}, 0},
    {113, "Cure All Mutations", 0, 0, 0, {0, 0, 1}, 0},
    {120, "Divine Shield", 3, 0, 50, {2, 2, 1}, 0},
    {121, "Cleansing Flame", 5, 0, 100, {2, 2, 1}, 0},
    {122, "Summon Divine Warrior", 8, 0, 150, {4, 3, 1}, 0},
    {130, "Recall Undead Slaves", 2, 0, 50, {0, 0, 1}, 0},
    {132, "Enslave Undead", 4, 0, 150, {3, 3, 1}, 0},
    {133, "Invoke Death", 4, 0, 250, {3, 3, 1}, 0},
    {139, "Injury Mirror", 0, 0, 0, {0, 0, 1}, PIETY},
    {140, "Animate Remains", 1, 0, 100, {0, 0, 1}, 0},
    {141, "Recall Undead Slaves", 2, 0, 50, {0, 0, 1}, 0},
    {142, "Animate Dead", 3, 0, 100, {1, 2, 1}, 0},
    {143, "Drain Life", 6, 0, 200, {2, 2, 1}, 0},
    {144, "Enslave Soul", 8, 0, 150, {4, 3, 1}, 0},
    {170, "Might", 2, 0, 50, {1, 2, 1}, 0},
    {172, "Haste", 5, 0, 100, {5, 0, 1}, 0},
    {180, "Minor Destruction", 1, 0, 20, {0, 0, 1}, 0},
    {181, "Lesser Servant of Makhleb", 2, 0, 50, {1, 2, 1}, 0},
    {182, "Major Destruction", 4, 0, 100, {2, 2, 1}, 0},
    {183, "Greater Servant of Makhleb", 6, 0, 100, {3, 3, 1}, 0},
    {190, "Channel Energy", 0, 0, 100, {0, 0, 1}, 0},
    {191, "Forget Spell", 5, 0, 0, {8, 5, 1}, 0},
    {199, "Burn Spellbooks", 0, 0, 10, {0, 0, 1}, 0},
    {200, "Berserk", 0, 0, 200, {0, 0, 1}, 0},
    {201, "Vezu's Hand", 0, 0, 50, {2, 2, 1}, 0},
    {202, "Brothers in Arms", 0, 0, 100, {5, 2, 1}, 0},
    {219, "Destroy Weapons", 0, 0, 0, {0, 0, 1}, 0},
    {220, "Lesser Self-Healing", 1, 0, 100, {0, 2, 1}, CONFUSED},
    {221, "Lesser Healing", 1, 0, 100, {0, 0, 1}, CONFUSED},
    {222, "Purification", 2, 0, 150, {1, 2, 1}, CONFUSED},
    {223, "Greater Self-Healing", 2, 0, 250, {2, 2, 1}, CONFUSED},
    {224, "Greater Healing", 2, 0, 250, {2, 2, 1}, CONFUSED},
    {225, "Restoration", 3, 0, 400, {3, 3, 1}, CONFUSED},
    {226, "Divine Vigour", 0, 0, 600, {6, 4, 1}, CONFUSED},
    {227, "Depart the Abyss", 1, 0, 150, {10, 6, 1}, 0},
    {228, "Bend Space", 1, 0, 50, {0, 0, 1}, PAIN},
    {229, "Banish", 4, 0, 200, {3, 2, 1}, 0},
    {230, "Corrupt", 7, 5, 500, {10, 5, 1}, 0},
    {231, "Enter the Abyss", 9, 0, 500, {35, 0, 1}, PAIN},
    {232, "Draw One", 2, 0, 0, {0, 0, 1}, 0},
    {233, "Peek at Two", 3, 0, 0, {1, 2, 1}, INSTANT},
    {234, "Triple Draw", 2, 0, 100, {2, 2, 1}, 0},
    {235, "Mark Four", 4, 0, 125, {5, 4, 1}, 0},
    {236, "Stack Five", 5, 0, 250, {10, 6, 1}, 0},
    {237, "Smiting", 3, 0, 80, {3, 0, 1}, 0},
    {238, "Recall Orcish Followers", 2, 0, 50, {0, 0, 1}, 0},
    {240, "Bat Form", 2, 0, 0, {0, 0, 1}, 0},
    {241, "Protection From Harm", 0, 0, 0, {0, 0, 1}, 0},
    {242, "Reliable Protection From Harm", 0, 0, 0, {0, 0, 1}, PIETY},
    {250, "Renounce Religion", 0, 0, 0, {0, 0, 1}, 0},
};
static_assert(sizeof(ability_table) / sizeof(ability_table[0]) == 90, "ninety ability rows");

constexpr int NO = ABIL_NON_ABILITY;
} // namespace

const int god_ability_table[21][5] = {
    {NO, NO, NO, NO, NO},      // no god
    {110, 111, NO, NO, 112},   // Zin
    {NO, 120, NO, 121, 122},   // the Shining One
    {130, NO, 132, NO, 133},   // Dovezizezavir
    {140, 141, 142, 143, 144}, // Deroverided
    {NO, NO, NO, NO, NO},      // Xom
    {NO, NO, NO, NO, NO},      // Viruvor
    {170, NO, NO, NO, 172},    // Zadaviz
    {NO, 180, 181, 182, 183},  // Makhleb
    {190, 191, NO, NO, NO},    // Zor Uzod
    {200, 201, NO, 202, NO},   // Vezu
    {232, 233, 234, 235, 236}, // Rovirav Ezidi
    {221, 222, 224, 225, 226}, // Vediredi
    {227, 228, 229, 230, 231}, // Lugonu
    {NO, 237, NO, 238, NO},    // Beogh
    {0, 0, 0, 0, 0},           {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},           {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
};

const ability_def& get_ability_def(int ability)
{
    for (const ability_def& row : ability_table)
        if (row.ability == ability)
            return row;
    return ability_table[0];
}

std::string ability_name(int ability) { return get_ability_def(ability).name; }

bool ability_name_matches(const std::string& text)
{
    for (const ability_def& row : ability_table)
        if (row.ability >= 1 && row.ability <= 250
            && lowercase_string(row.name).find(text) != std::string::npos)
        {
            return true;
        }
    return false;
}

std::string ability_cost_text(int ability)
{
    const ability_def& row = get_ability_def(ability);
    std::string text;
    const auto add = [&text](const std::string& piece)
    {
        if (!text.empty())
            text += ", ";
        text += piece;
    };

    if (row.mp_cost)
        add(std::to_string(row.mp_cost) + ((row.flags & ABFLAG_PERMANENT_MP) ? " Permanent" : "")
            + " MP");
    if (row.hp_cost)
        add(std::to_string(row.hp_cost) + ((row.flags & ABFLAG_PERMANENT_HP) ? " Permanent" : "")
            + " HP");
    // The fully undead never eat, and a bloodless vampire has nothing to
    // spend.
    const bool needs_no_food =
        you.is_undead == US_FULLY_UNDEAD
        || (you.is_undead == US_SEMI_UNDEAD && you.hunger_state <= HUNGER_STARVING);
    if (row.food_cost && !needs_no_food)
        add("Food");
    if (row.piety.base >= 1 || row.piety.add >= 1)
        add("Piety");

    static const struct
    {
        unsigned flag;
        const char* word;
    } flag_words[] = {
        {ABFLAG_BREATH, "Breath"}, {ABFLAG_DELAY, "Delay"},           {ABFLAG_PAIN, "Pain"},
        {ABFLAG_PIETY, "Piety"},   {ABFLAG_EXHAUSTION, "Exhaustion"}, {ABFLAG_INSTANT, "Instant"},
    };
    for (const auto& f : flag_words)
        if (row.flags & f.flag)
            add(f.word);

    return text.empty() ? "None" : text;
}
