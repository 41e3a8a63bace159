// The species aptitude table as text.
#include "help/aptitude_table.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/version.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species.h"

REVISION("$Rev: 10530 $");

// Short column heads, one per skill number; the numbers that name no skill
// have none.
static const char* const skill_abbreviations[SK_EVOCATIONS + 1] = {
    "Fght",  "SBld",  "LBld",  nullptr, "Axes",  "Mace", "Plrm", "Stav", "Slng", "Bows",
    "Xbow",  "Dart",  "Thrw",  "Armr",  "Dodg",  "Stlh", "Stab", "Shld", "Trap", "UnAr",
    nullptr, nullptr, nullptr, nullptr, nullptr, "Spel", "Conj", "Ench", "Summ", "Necr",
    "Tloc",  "Tmut",  "Divn",  "Fire",  "Ice",   "Air",  "Erth", "Pois", "Invo", "Evok"};

// Columns in one block: a row of 16 characters of name and 12 numbers of 5
// stays within 80 columns.
static constexpr int SKILLS_PER_BLOCK = 12;
// Names are padded to this width but never cut. One that fills all 16 columns still has two blanks
// before a three-digit number, which is right-aligned in 5.
static constexpr int LABEL_WIDTH = 16;
// Also the limit at which the legend wraps. A full row of numbers runs to 16 + 12 * 5 = 76 columns
// and is not held to it.
static constexpr int RULE_WIDTH = 72;

std::string aptitude_row_label(int species)
{
    if (species_is_coloured_draconian(species))
    {
        // "Red Draconian" at a level where the colour shows: keep the colour.
        const std::string name = species_display_name(species, MAX_SKILL_LEVEL);
        // Cuts at the first blank, so "Red Draconian" gives "Red"; a name without a blank would be
        // kept whole.
        return name.substr(0, name.find(' '));
    }
    return species_display_name(species, MAX_SKILL_LEVEL);
}

// The species a player can be, in number order: the plain draconian (whose
// colour is not yet known) is never the species of a character.
static std::vector<int> listed_species(bool draconians)
{
    std::vector<int> list;
    // A species numbered outside this range gets no row.
    for (int species = SP_HUMAN; species <= SP_DEEP_DWARF; ++species)
        if (species != SP_DRACONIAN && species_is_coloured_draconian(species) == draconians)
            list.push_back(species);
    return list;
}

static std::vector<int> valid_skills()
{
    std::vector<int> skills;
    // Each number kept here later indexes skill_abbreviations and is printed as text, so a skill
    // that passes this test must have a head there, not a null.
    for (int skill = 0; skill <= SK_EVOCATIONS; ++skill)
        if (!is_invalid_skill(skill))
            skills.push_back(skill);
    return skills;
}

static std::string padded(const std::string& text, size_t width)
{
    // The sizes are compared first because the subtraction is unsigned and would wrap to a huge
    // count for a text longer than the width.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The bounds are positions in the skills list, last excluded, not skill numbers. Species 0 asks
// for the row of heads, so no listed species can have that number.
static std::string table_row(const std::string& label, const std::vector<int>& skills, size_t first,
                             size_t last, int species)
{
    std::string row = padded(label, LABEL_WIDTH);
    for (size_t i = first; i < last; ++i)
    {
        char cell[16];
        if (species)
            snprintf(cell, sizeof cell, "%5d", aptitude_of(skills[i], species));
        else
            snprintf(cell, sizeof cell, "%5s", skill_abbreviations[skills[i]]);
        row += cell;
    }
    return row + "\n";
}

static std::string abbreviation_legend(const std::vector<int>& skills)
{
    std::string text;
    std::string line;
    for (int skill : skills)
    {
        const std::string item = std::string(skill_abbreviations[skill]) + " " + skill_label(skill);
        // The 3 counts the ", " before the item and the comma or full stop that ends the line.
        // With 60 characters in the line, an item of 9 makes exactly 72 and stays; one of 10
        // starts a new line.
        if (!line.empty() && line.size() + 3 + item.size() > RULE_WIDTH)
        {
            text += line + ",\n";
            line.clear();
        }
        line += (line.empty() ? "  " : ", ") + item;
    }
    return text + line + ".\n";
}

std::string aptitude_table_text()
{
    const std::vector<int> skills = valid_skills();
    std::string text = "Aptitudes of the species\n"
                       "------------------------\n"
                       "\n"
                       "Each number is what a level of the skill costs the species, in percent\n"
                       "of the ordinary cost: 100 is ordinary, 70 learns the skill quickly and\n"
                       "150 slowly. The cost is paid in experience, so a low number means the\n"
                       "skill climbs faster for the same fighting and exploring. The rows of\n"
                       "your own species are shown in white; a draconian's rows light up once\n"
                       "the colour of its scales shows, at experience level 7.\n"
                       "\n"
                       "The columns:\n";
    text += abbreviation_legend(skills);

    // If the 34 skills with a head are the valid ones, the blocks hold 12, 12 and 10 of them.
    for (size_t first = 0; first < skills.size(); first += SKILLS_PER_BLOCK)
    {
        const size_t last = std::min(skills.size(), first + SKILLS_PER_BLOCK);
        text += "\n" + std::string(RULE_WIDTH, '-') + "\n";
        // The empty label still takes its 16 blanks, which puts the heads above their numbers.
        text += table_row("", skills, first, last, 0);
        for (int species : listed_species(false))
            text += table_row(aptitude_row_label(species), skills, first, last, species);
        text += "Draconians, by the colour of their scales:\n";
        for (int species : listed_species(true))
            text += table_row(aptitude_row_label(species), skills, first, last, species);
    }
    return text;
}
