/*
 * Lists the skills above level 0, then reads keys that flip training, open descriptions or change
 * what is shown. show_skill_screen holds the two display modes and redraws after every key that
 * does not close the screen. The letters are stored nowhere: draw_skill_screen deals them out as
 * it walks the display order, and skill_with_letter repeats that walk to turn a key back into a
 * skill. Both must therefore skip the same entries, or a key would reach the wrong skill.
 */
#include "menus/skill_screen.h"

#include <algorithm>
#include <iterator>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe_skills.h"
#include "help/tutorial_notes.h"
#include "player/aptitudes.h"
#include "player/player.h"
#include "player/skills2.h"

REVISION("$Rev: 10470 $");

// Entries of the display order that are no skill.
constexpr int BLANK_ROW = -1;
// Both markers are negative, which lets skill_with_letter pass over them with a single test.
constexpr int COLUMN_BREAK = -2;

static const int display_order[] = {
    SK_FIGHTING,     SK_SHORT_BLADES, SK_LONG_BLADES,    SK_AXES,           SK_MACES_FLAILS,
    SK_POLEARMS,     SK_STAVES,       SK_UNARMED_COMBAT, BLANK_ROW,         SK_BOWS,
    SK_CROSSBOWS,    SK_THROWING,     SK_SLINGS,         SK_DARTS,          BLANK_ROW,
    SK_ARMOUR,       SK_DODGING,      SK_STEALTH,        SK_STABBING,       SK_SHIELDS,
    SK_TRAPS_DOORS,  BLANK_ROW,       COLUMN_BREAK,      SK_SPELLCASTING,   SK_CONJURATIONS,
    SK_ENCHANTMENTS, SK_SUMMONINGS,   SK_NECROMANCY,     SK_TRANSLOCATIONS, SK_TRANSMUTATIONS,
    SK_DIVINATIONS,  SK_FIRE_MAGIC,   SK_ICE_MAGIC,      SK_AIR_MAGIC,      SK_EARTH_MAGIC,
    SK_POISON_MAGIC, BLANK_ROW,       SK_INVOCATIONS,    SK_EVOCATIONS,
};
// Adding or dropping an entry stops the build until the number here is changed too.
static_assert(std::size(display_order) == 39, "the two columns hold 39 entries");

// The letter of the n-th lettered skill: a..z, A..Z, then a.. again.
static int skill_letter(int n)
{
    // 0 gives 'a', 25 'z', 26 'A' and 51 'Z'; 52 starts again at 'a'.
    n %= 52;
    return n < 26 ? 'a' + n : 'A' + n - 26;
}

// Percent of the way to the next level, in steps of 5.
static int skill_progress(int skill)
{
    const int level = you.skills[skill];
    const long long apt = aptitude_of(skill, you.species);
    // The aptitude scales both thresholds as a percentage. If the levels need 200 and 300 points
    // and the aptitude is 150, they become 300 and 450. A skill with 380 points is then 80 of 150
    // along, 53 percent, shown as 50. The long long type keeps the products from overflowing.
    const long long low = skill_exp_needed(level) * apt / 100;
    const long long high = skill_exp_needed(level + 1) * apt / 100;
    // Equal thresholds give 0 instead of a division by zero.
    long long progress = high > low ? (you.skill_points[skill] - low) * 100 / (high - low) : 0;
    // Capping at 99 makes 95 the highest figure after the rounding down, so a skill is not shown
    // as complete before its level rises.
    progress = std::clamp<long long>(progress, 0, 99);
    return static_cast<int>(progress / 5 * 5);
}

static bool tutorial_running() { return options.tutorial.events_left != 0; }

// Draws the screen; the lowest row that holds a skill.
static int draw_skill_screen(bool show_aptitudes, bool describe_mode)
{
    goto_region_xy(1, 1);
    set_text_colour(LIGHTGREY);
    const std::string pool = you.exp_pool == 0 ? std::string("no")
                                               : make_stringf("%d point%s of", you.exp_pool,
                                                              you.exp_pool == 1 ? "" : "s");
    text_printf(" You have %s unallocated experience.\n\n", pool.c_str());

    // Taller screens are treated as 30 rows, which keeps the help lines near the list.
    const int bottom = std::min(screen_rows(), 30);
    int x = 1;
    int y = 3;
    int lowest = 0;
    int letters = 0;
    for (int entry : display_order)
    {
        // The second column starts at the break or earlier, when the rows above the help lines run
        // out: with 24 rows, once y passes 21. This happens once only, so a break met after an
        // early change does not send the list back to the top over lines already drawn.
        if ((entry == COLUMN_BREAK || y > bottom - 3) && x == 1)
        {
            x = 40;
            y = 3;
        }
        if (entry == COLUMN_BREAK)
            continue;
        if (entry == BLANK_ROW)
        {
            ++y;
            continue;
        }
        const int level = you.skills[entry];
        // A skill at level 0 takes neither a row nor a letter.
        if (level == 0)
            continue;

        const bool mastered = level >= MAX_SKILL_LEVEL;
        goto_region_xy(x, y);
        set_text_colour(mastered ? YELLOW : you.skill_training[entry] ? LIGHTGREY : DARKGREY);
        // A mastered skill shows a blank, and the letter count does not move on, so the next skill
        // gets the letter. skill_with_letter counts in the same way.
        put_char(mastered ? ' ' : skill_letter(letters++));
        text_printf(" %c %-14s Skill %2d",
                    mastered                    ? ' '
                    : you.skill_training[entry] ? '+'
                                                : '-',
                    skill_label(entry), level);
        if (!mastered)
        {
            if (show_aptitudes)
            {
                set_text_colour(RED);
                text_printf(" %3d  ", aptitude_of(entry, you.species));
            }
            else
            {
                set_text_colour(CYAN);
                text_printf(" (%2d%%)", skill_progress(entry));
            }
        }
        lowest = std::max(lowest, y);
        ++y;
    }

    if (!tutorial_running())
    {
        goto_region_xy(1, bottom - 2);
        set_text_colour(LIGHTGREY);
        // The shorter prompt is padded to the length of the longer one, because changing the mode
        // outside the tutorial does not clear the screen.
        text_printf("%s",
                    describe_mode
                        ? "Press the letter of a skill to read its description.                  "
                        : "Press the letter of a skill to choose whether you want to practise it.");
        goto_region_xy(1, bottom - 1);
        formatted_display(parse_formatted_text(
            describe_mode ? "Press '<w>?</w>' to choose which skills to train.  "
                          : "Press '<w>?</w>' to read the skills' descriptions."));
        if (can_show_aptitudes())
        {
            goto_region_xy(1, bottom);
            formatted_display(parse_formatted_text("<w>Right-click</w> to toggle between "
                                                   "<cyan>progress</cyan> and <red>aptitude</red> "
                                                   "display."));
        }
    }
    else if (!describe_mode && lowest < bottom - 5)
    {
        goto_region_xy(1, bottom - 5);
        tutorial_skill_training_note();
    }
    else
    {
        goto_region_xy(1, bottom - 2);
        tutorial_skill_help_note();
    }
    return lowest;
}

// The skill that carries the letter on the screen; -1 when none does.
static int skill_with_letter(int key)
{
    int letters = 0;
    for (int entry : display_order)
    {
        if (entry < 0 || you.skills[entry] == 0 || you.skills[entry] >= MAX_SKILL_LEVEL)
            continue;
        // If more than 52 skills carried letters, the first one with this letter would be taken.
        if (skill_letter(letters++) == key)
            return entry;
    }
    return -1;
}

void show_skill_screen()
{
    bool show_aptitudes = false;
    bool describe_mode = false;
    clear_screen();
    while (true)
    {
        draw_skill_screen(show_aptitudes, describe_mode);

        int key;
        {
            mouse_mode_guard any_key(MOUSE_ANY_KEY);
            key = getch_default();
        }

        // When aptitudes cannot be shown, these keys fall through to the test for letters and
        // close the screen.
        if ((key == '!' || key == MOUSE_KEY_CMD) && can_show_aptitudes())
        {
            show_aptitudes = !show_aptitudes;
            continue;
        }
        if (key == '?')
        {
            describe_mode = !describe_mode;
            // The tutorial notes for the two modes can start on different rows, so the old one has
            // to be wiped.
            if (tutorial_running())
                clear_screen();
            continue;
        }
        if (!((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z')))
            return;

        const int skill = skill_with_letter(key);
        // A letter that no skill carries leaves the screen open and changes nothing.
        if (skill < 0)
            continue;
        if (describe_mode)
        {
            describe_skill_screen(skill);
            clear_screen();
        }
        else
            you.skill_training[skill] = !you.skill_training[skill];
    }
}
