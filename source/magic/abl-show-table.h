// The ability table: every ability's name and costs, the cost text that the
// ability menu and the religion screen show, and the abilities of each
// god's five powers.
#pragma once

#include <string>

constexpr int ABIL_NON_ABILITY = -1;

// Cost flags of an ability row.
enum ability_flag
{
    ABFLAG_BREATH = 0x1,
    ABFLAG_DELAY = 0x2,
    ABFLAG_PAIN = 0x4,
    ABFLAG_PIETY = 0x8,
    ABFLAG_EXHAUSTION = 0x10,
    ABFLAG_INSTANT = 0x20, // takes no turn
    ABFLAG_PERMANENT_HP = 0x40,
    ABFLAG_PERMANENT_MP = 0x80,
    ABFLAG_WHILE_CONFUSED = 0x100
};

// Piety always lost, and a random part averaged over `rolls` draws.
struct piety_cost
{
    int base;
    int add;
    int rolls;
};

struct ability_def
{
    int ability;
    const char* name;
    int mp_cost;
    int hp_cost;
    int food_cost;
    piety_cost piety;
    unsigned flags;
};

// The row of the ability; the "No ability" row for an unknown id.
const ability_def& get_ability_def(int ability);
std::string ability_name(int ability);
// Some ability 1..250 with a row has a lower-cased name that holds the text
// (given in lower case).
bool ability_name_matches(const std::string& text);
// The ability's costs as a list ("7 MP, 5 HP, Food, Piety"); "None" when it
// costs nothing. Food is not mentioned to a character that needs none.
std::string ability_cost_text(int ability);

// The ability of each god's power 0..4 (ABIL_NON_ABILITY for a power that
// is not used); rows 15 to 20 are unused and hold 0.
extern const int god_ability_table[21][5];
