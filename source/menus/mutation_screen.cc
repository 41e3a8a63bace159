/*
 * Builds the mutation list as mark-up text and shows it, with a second page for species that live
 * on blood. The list is put together from the player's current state in one pass: species lines,
 * temporary effects, then innate and acquired mutations, while a flag records whether anything was
 * written. The mark-up is kept apart from its parsed form, so the texts can be used without the
 * screen. Ordinary species read the list in a menu; blood drinkers get it drawn directly and
 * switch between list and blood table by key, with the mouse mode saved and restored around each
 * wait.
 */
#include "menus/mutation_screen.h"

#include <algorithm>

#include "config/macro.h"
#include "foundation/defines.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "menus/menu.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"

REVISION("$Rev: 10184 $");

// Shared by the list and the blood table. It contains colour tags, so it has to be parsed before
// it is drawn.
static const char* const toggle_hint =
    "<w>Right-click</w> to toggle between mutations and properties depending on your\n"
    "hunger status.\n";

// The species lines; true when the species has any to show now.
static bool add_species_texts(std::string& text)
{
    const int xl = you.experience_level;
    const int sp = you.species;
    // Starts as true because most species have a fixed line. Cases that may stay silent set it
    // themselves.
    bool written = true;
    switch (sp)
    {
    case SP_KOBOLD:
        text += "You recuperate from illness quickly.\n";
        break;
    case SP_MUMMY:
        text += "Your flesh is vulnerable to fire.\n";
        // The second line depends on level: nothing below 13, "in touch" from 13 to 25, "strongly
        // in touch" from 26.
        if (xl >= 13)
        {
            text += "You are";
            if (xl >= 26)
                text += " strongly";
            text += " in touch with the powers of death.\n";
            text += "You can restore your body by infusing magical energy.\n";
        }
        break;
    case SP_NAGA:
        text += "You cannot wear boots.\n";
        // The trait is described here only while the mutation level is 0. Once it is above 0 the
        // mutation loop in mutation_screen_markup lists it, and printing it here as well would
        // show it twice.
        if (you.mutations[MUT_FAST] == 0)
            text += describe_mutation(MUT_FAST, -1, true) + "\n";
        // The plain spit line gives way in the same manner once the poison breath mutation is
        // present.
        if (you.mutations[MUT_BREATHE_POISON] == 0)
            text += "You can spit poison.\n";
        break;
    case SP_TROLL:
        // A troll that has the claws mutation adds nothing here but still returns true; the
        // mutation loop supplies the line.
        if (you.mutations[MUT_CLAWS] == 0)
            text += describe_mutation(MUT_CLAWS, -1, true) + "\n";
        break;
    case SP_RED_DRACONIAN:
    case SP_WHITE_DRACONIAN:
    case SP_GREEN_DRACONIAN:
    case SP_YELLOW_DRACONIAN:
    case SP_GREY_DRACONIAN:
    case SP_BLACK_DRACONIAN:
    case SP_PURPLE_DRACONIAN:
    case SP_MOTTLED_DRACONIAN:
    case SP_PALE_DRACONIAN:
    {
        // Below level 7 a draconian has no line and does not count as having one.
        written = xl >= 7;
        if (!written)
            break;
        static const char* const breaths[] = {"You can breathe fire.\n",
                                              "You can breathe cold.\n",
                                              "You can breathe poison.\n",
                                              "You can spit acid.\nYou are resistant to acid.\n",
                                              "Your tail is studded with spikes.\n",
                                              "You can breathe lightning.\n",
                                              "You can breathe power.\n",
                                              "You can breathe sticky flames.\n",
                                              "You can breathe steam.\n"};
        // The table is indexed by distance from the red draconian, so its rows must keep the order
        // of the species constants. The fourth row, for example, serves the species three places
        // after red. A new colour needs a case label and a row together.
        text += breaths[sp - SP_RED_DRACONIAN];
        break;
    }
    case SP_GHOUL:
        text += "Your body is rotting away.\n";
        text += "You have sharp claws for hands.\n";
        break;
    case SP_KENKU:
        // Flight starts at level 5 and becomes continuous at 15, so level 14 reads "You can fly."
        // and level 4 adds nothing.
        written = xl >= 5;
        if (written)
        {
            text += "You can fly";
            if (xl >= 15)
                text += " continuously";
            text += ".\n";
        }
        break;
    case SP_MERFOLK:
        text += "You revert to your normal form in water.\n";
        break;
    case SP_VAMPIRE:
        // Vampires start from false because a satiated one has no healing line: below level 6 such
        // a vampire adds nothing at all.
        written = false;
        switch (you.hunger_state)
        {
        case HUNGER_STARVING:
            text += "<green>You do not heal naturally.</green>\n";
            written = true;
            break;
        case HUNGER_NEAR_STARVING:
        case HUNGER_VERY_HUNGRY:
        case HUNGER_HUNGRY:
            text += "<green>You heal slowly.</green>\n";
            written = true;
            break;
        case HUNGER_FULL:
        case HUNGER_VERY_FULL:
            text += "<green>Your natural rate of healing is unusually fast.</green>\n";
            written = true;
            break;
        case HUNGER_ENGORGED:
            text += "<green>Your natural rate of healing is extremely fast.</green>\n";
            written = true;
            break;
        // Satiated ends up here, as normal healing needs no remark.
        default:
            break;
        }
        // Independent of the blood state, so it can follow a healing line or stand alone.
        if (xl >= 6)
        {
            text += "You can bottle blood from corpses with 'c'.\n";
            written = true;
        }
        break;
    case SP_DEEP_DWARF:
        text += "You are resistant to damage.\n";
        text += "You can recharge devices by infusing magical energy.\n";
        break;
    default:
        written = false;
        break;
    }
    return written;
}

std::string mutation_screen_markup()
{
    const std::string title = "Innate Abilities, Weirdness & Mutations";
    // Centres the title around column 39. It is 39 characters long, so 39 - 19 gives 20 spaces.
    // The tags are added afterwards and do not enter the width. The lower bound of 0 matters
    // because a negative count would turn into a huge unsigned length.
    std::string text(std::max(0, 39 - static_cast<int>(title.size()) / 2), ' ');
    text += "<white>" + title + "</white>\n\n";

    // The species lines share this colour. The tag is closed below even when no line was added,
    // which keeps the mark-up balanced.
    text += "<lightblue>";
    bool written = add_species_texts(text);
    if (species_wears_robes_only(you.species))
    {
        text += "Your body does not fit into most forms of armour.\n";
        written = true;
    }
    text += "</lightblue>";

    // The next two lines describe present conditions and not mutations, yet they count as content
    // and keep the "mundane" line away.
    if (beogh_grants_water_walking())
    {
        text += "<green>You can walk on water.</green>\n";
        written = true;
    }
    if (you.duration[DUR_FIRE_SHIELD])
    {
        text += "<green>You are immune to clouds of flame.</green>\n";
        written = true;
    }

    set_text_colour(LIGHTGREY);

    // Innate mutations first, then the acquired ones, each in id order.
    for (int innate = 1; innate >= 0; --innate)
    {
        for (int id = 0; id < NUM_MUTATIONS; ++id)
        {
            // Skips mutations at level 0 and those belonging to the other pass. One with any
            // innate level is shown in the first pass only, even if its present level is higher,
            // so each active mutation appears exactly once.
            if (you.mutations[id] == 0 || (you.innate_levels[id] > 0) != (innate == 1))
                continue;
            text += describe_mutation(id, -1, true) + "\n";
            written = true;
        }
    }

    // Reached with nothing written only when species, conditions and mutations all had nothing to
    // add.
    if (!written)
        text += "You are rather mundane.\n";

    if (species_lives_on_blood(you.species))
        text += std::string("\n\n") + "\n\n" + toggle_hint;
    return text;
}

formatted_text mutation_screen_text()
{
    return parse_formatted_text(mutation_screen_markup(), true, nullptr, LIGHTGREY);
}

// Row label and the six states Alive, Full, Satiated, Thirsty, Near
// bloodless and Bloodless, padded to line up.
static const char* const blood_table[14][7] = {
    {"                     ", "<lightgreen>Alive</lightgreen>      ", "<green>Full</green>    ",
     "Satiated  ", "<yellow>Thirsty</yellow>  ", "<yellow>Near...</yellow>  ",
     "<lightred>Bloodless</lightred>"},
    {"Metabolism           ", "very fast  ", "fast    ", "fast      ", "normal   ", "slow     ",
     "none  "},
    {"Regeneration         ", "very fast  ", "fast    ", "normal    ", "slow     ", "slow     ",
     "none  "},
    {"Stealth boost        ", "none       ", "none    ", "none      ", "minor    ", "major    ",
     "large "},
    {"Spell hunger         ", "full       ", "full    ", "full      ", "halved   ", "none     ",
     "none  "},
    {"\n<w>Resistances</w>\nPoison resistance    ", "           ", "        ", "          ",
     " +       ", " +       ", " +    "},
    {"Cold resistance      ", "           ", "        ", "          ", " +       ", " +       ",
     " ++   "},
    {"Negative resistance  ", "           ", "        ", " +        ", " ++      ", " +++     ",
     " +++  "},
    {"Torment resistance   ", "           ", "        ", "          ", "         ", "         ",
     " +    "},
    {"\n<w>Other effects</w>\nMutation chance      ", "always     ", "often   ", "sometimes ",
     "never    ", "never    ", "never "},
    {"Non-physical \nmutation effects     ", "full       ", "capped  ", "capped    ", "none     ",
     "none     ", "none  "},
    {"Potion effects       ", "full       ", "full    ", "full      ", "halved   ", "halved   ",
     "halved"},
    {"Bat Form             ", "no         ", "no      ", "yes       ", "yes      ", "yes      ",
     "yes   "},
    {"Other transformation \nor going berserk     ", "yes        ", "yes     ", "no        ",
     "no       ", "no       ", "no    "},
};

// The table column of a hunger state.
static int blood_column(int state)
{
    switch (state)
    {
    case HUNGER_ENGORGED:
        return 1;
    // Two hunger states share one column here, and again for thirsty. The healing lines in
    // add_species_texts divide the states differently, so the two places have to be changed
    // separately.
    case HUNGER_VERY_FULL:
    case HUNGER_FULL:
        return 2;
    case HUNGER_SATIATED:
        return 3;
    case HUNGER_HUNGRY:
    case HUNGER_VERY_HUNGRY:
        return 4;
    case HUNGER_NEAR_STARVING:
        return 5;
    // Starving falls here, as does any state not named above.
    default:
        return 6;
    }
}

// The loop bounds 14 and 7 repeat the table's dimensions and must follow them if a row or a state
// is added.
std::string vampire_blood_table_text()
{
    const int column = blood_column(you.hunger_state);
    std::string text;
    for (int row = 0; row < 14; ++row)
    {
        for (int cell = 0; cell < 7; ++cell)
        {
            // The heading row is left alone because its cells already carry their own colour tags.
            // The tags around a marked cell take no width on screen, so the columns still line up.
            if (row > 0 && cell == column)
                text += std::string("<w>") + blood_table[row][cell] + "</w>";
            else
                text += blood_table[row][cell];
        }
        text += "\n";
    }
    return text + "\n" + toggle_hint;
}

static bool is_toggle_key(int key) { return key == '!' || key == MOUSE_KEY_CMD; }

// Waits for a key before returning. The list text is built afresh on each call, so it shows the
// player's state at that moment.
void show_mutation_screen()
{
    clear_screen();
    goto_region_xy(1, 1, TEXT_REGION_CRT);
    const formatted_text text = mutation_screen_text();

    // Ordinary species have no second page; the menu displays the text and this path ends here.
    if (!species_lives_on_blood(you.species))
    {
        Menu menu(text);
        menu.menu_show();
        return;
    }

    formatted_display(text);
    // The previous mode is put back on the way out, so the any-key mode lasts only as long as the
    // screen.
    const int saved_mode = mouse_mode;
    mouse_mode = MOUSE_ANY_KEY;
    if (is_toggle_key(getch_default()))
    {
        // Holds because other species returned above.
        ASSERT(species_lives_on_blood(you.species));
        clear_screen();
        goto_region_xy(1, 1, TEXT_REGION_CRT);
        formatted_display(
            parse_formatted_text(vampire_blood_table_text(), true, nullptr, LIGHTGREY));
        const int table_mode = mouse_mode;
        mouse_mode = MOUSE_ANY_KEY;
        // Toggling back to the list calls this function again, so every round trip from list to
        // table and back nests one level deeper. Any other key returns through all levels, and
        // each puts back the mouse mode it found, the outermost last.
        if (is_toggle_key(getch_default()))
            show_mutation_screen();
        mouse_mode = table_mode;
    }
    mouse_mode = saved_mode;
}
