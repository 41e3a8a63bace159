/*
 * Shows one god on two alternating full-screen pages. Each page clears the screen, prints its text
 * and then waits for a key, returning true when the player asks for the other page; the two public
 * screen functions loop on that answer and differ only in the page they start with. Most text is
 * written at the cursor, so the order of the calls is the order on the screen, while the closing
 * notes and the hint are placed by row and therefore come last. The helpers that print power lines
 * report whether they printed, which lets the overview page write "None." under an empty list.
 * Favour, title and powers are read from the global player state.
 */
#include "help/describe_god.h"

#include <algorithm>
#include <cctype>

#include "config/macro.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "magic/abl-show-table.h"
#include "magic/spells3.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_words.h"
#include "religion/god_texts.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "textdb/database.h"

REVISION("$Rev: 10712 $");

namespace
{
const char* const toggle_hint =
    "<w>Right-click</w> to toggle between the overview and the more detailed description.";

// The row of the hint: the foot of the screen, but never below row 30.
int hint_row() { return std::min(screen_rows(), 30); }

// Both pages pass hint_row(), so the hint stays in the same place when the player toggles. The
// text holds colour tags, hence the parsing instead of a plain print.
void show_toggle_hint(int row)
{
    goto_region_xy(1, row);
    formatted_display(parse_formatted_text(toggle_hint, true, nullptr, LIGHTGREY));
}

// Waits for the key that ends a page: true for "!" or a right click, which
// turn to the other page.
bool page_toggled()
{
    // The guard has to exist before the key is read and live until the read is over, or a click
    // could not end the wait.
    mouse_mode_guard more_mode(MOUSE_ANY_KEY);
    const int key = getch_default();
    // Any other key gives false, which ends the caller's loop and closes the screen.
    return key == '!' || key == MOUSE_KEY_CMD;
}

// How watchful the god is at the piety, by the steps of the shielding lines.
const char* shielding_adverb(int piety)
{
    // The first test that holds decides, so the steps must stay in falling order: a piety of 100
    // gives "often", 99 gives "sometimes".
    return piety >= 150   ? "carefully"
           : piety >= 100 ? "often"
           : piety >= 50  ? "sometimes"
                          : "occasionally";
}

// The protection line of a god that protects from harm; false when it
// does not.
bool print_protection_line(int god, const std::string& name)
{
    // The kind decides both the strength and the wording: 0 means no protection and no line, 3 and
    // 4 depend on prayer and earn the bonus below, and other values get the plain sentence.
    const int kind = god_protects_from_harm(static_cast<god_type>(god), false);
    if (kind == 0)
        return false;
    const int piety = you.piety;
    // The test for a piety above 0 keeps the division from dividing by zero. The quotient is a
    // whole number: piety 60 with kind 4 gives 100 - 50 = 50.
    const int bonus = (kind == 3 || kind == 4) && piety > 0 ? 100 - 3000 / piety : 0;
    // With that bonus of 50, piety 60 gives 6 + 10 + 50 = 66 and the word "often"; without a bonus
    // the same piety gives 16 and "occasionally".
    const int chance = piety / 10 + 10 + bonus;
    const char* adverb = chance >= 85   ? "carefully"
                         : chance >= 55 ? "often"
                         : chance >= 25 ? "sometimes"
                                        : "occasionally";
    const char* ending = kind == 3   ? ", especially during prayer"
                         : kind == 4 ? ", and always does so during prayer"
                                     : "";
    // Kind 4 is looked up under its own ability, so the cost shown belongs to the protection
    // described.
    return print_god_power_line(name + " " + adverb + " watches over you" + ending + ".",
                                kind == 4 ? ABIL_RELIABLE_PROTECTION_FROM_HARM : ABIL_PROTECTION_FROM_HARM);
}

// The lines a god gives of itself besides its table of powers.
bool print_own_god_lines(int god, const std::string& name)
{
    // Stays false until a line is printed; the overview page relies on it to decide whether
    // "None." is needed.
    bool listed = false;
    switch (god)
    {
    case GOD_ZIN:
        if (zin_sustains(false))
            listed |= print_god_power_line(
                "Praying to " + name + " will provide sustenance if starving.", ABIL_SUSTENANCE);
        // Printed directly, without a cost column, so no helper reports the line and the flag has
        // to be set by hand. The Shining One's line works the same way.
        text_printf("%s %s shields you from mutagenic effects.\n", name.c_str(),
                    shielding_adverb(you.piety));
        listed = true;
        break;
    case GOD_SHINING_ONE:
        text_printf("%s %s shields you from negative energy.\n", name.c_str(),
                    shielding_adverb(you.piety));
        listed = true;
        break;
    case GOD_VEZU:
        listed |= print_god_power_line("You can call upon " + name
                                           + " to burn spellbooks in your surroundings.",
                                       ABIL_BURN_SPELLBOOKS);
        break;
    case GOD_VEDIREDI:
        listed |= print_god_power_line(
            "You can destroy weapons on the ground in " + name + "'s name.", ABIL_DESTROY_WEAPONS);
        break;
    case GOD_DEROVERIDED:
        if (deroverided_mirrors_injury(false))
            listed |= print_god_power_line(
                name + " mirrors your injuries on your foes during prayer.", ABIL_INJURY_MIRROR);
        break;
    default:
        break;
    }
    return listed;
}

// The powers of the god's table that the piety has reached.
bool print_granted_powers(int god)
{
    // Under penance no power of the table is listed, whatever the piety.
    if (player_has_penance())
        return false;
    bool listed = false;
    for (int i = 0; i < 5; ++i)
    {
        // The index i ties three things together: the power's text, its piety threshold and its
        // ability in the table. They must keep the same order, or a power would show at the wrong
        // piety or with another's cost. A power out of reach or without text is skipped and the
        // search goes on.
        const std::string text = god_power_text(god, i);
        if (piety_threshold(i) > you.piety || text.empty())
            continue;
        // A text starting with a capital is a complete sentence and is printed as it stands; any
        // other is a phrase to follow "You can " and gets the full stop here. Reading the first
        // character relies on the empty texts having been skipped above.
        const bool sentence = std::isupper(static_cast<unsigned char>(text[0]));
        listed |= print_god_power_line(sentence ? text : "You can " + text + ".",
                                       god_ability_table[god][i]);
    }
    return listed;
}

// How another god than the player's own regards the player.
std::string other_god_standing(int god)
{
    // A local copy, softened below for display only; the stored penance is not changed. A good god
    // that does not hate the player's god turns a penance of 30 into 2, which reads as "ready to
    // forgive your sins".
    int penance = you.penance[god];
    if (penance != 0 && god_is_good(god))
    {
        // The good gods forgive the followers of another good god, and
        // most sins of anyone whose god they do not hate.
        if (god_is_good(you.religion))
            penance = 0;
        else if (!god_hates_your_god(god, you.religion) && penance > 4)
            penance = 2;
    }
    // Tested from the highest step down: 20 reads as annoyed, 19 as well remembering. Past worship
    // matters only when no penance is left, where it separates "ambivalent" from "neutral".
    const char* format = penance >= 50               ? "%s's wrath is upon you!"
                         : penance >= 20             ? "%s is annoyed with you."
                         : penance >= 5              ? "%s well remembers your sins."
                         : penance >= 1              ? "%s is ready to forgive your sins."
                         : you.times_worshipped[god] ? "%s is ambivalent towards you."
                                                     : "%s is neutral towards you.";
    return replace_all(format, "%s", god_display_name(god));
}

// True only above a piety of 160, without penance and before the god's first counted gift, so the
// offers that depend on it vanish once that count rises.
bool no_gift_yet(int god)
{
    return !player_has_penance() && you.piety > 160 && you.num_gifts[god] == 0;
}

// The notes under the overview of the player's god, as one text.
std::string god_notes(int god, const std::string& name)
{
    std::string block;
    // Puts a space between sentences but none before the first, so the block stays empty when no
    // note applies and the page can skip it.
    const auto add = [&block](const std::string& sentence)
    {
        if (!block.empty())
            block += " ";
        block += sentence;
    };

    switch (god)
    {
    case GOD_ZIN:
        add("You can pray at an altar to donate your money.");
        if (no_gift_yet(god))
            add("You can have all your mutations cured.");
        break;
    case GOD_SHINING_ONE:
        add("You can pray at an altar to sacrifice evil items.");
        if (you.in_halo())
        {
            // A radius below 4 is "small", 7 or more is "large", and 4 to 6 gets no word of size,
            // giving "You radiate a righteous aura".
            const int radius = halo_radius();
            const char* size = radius < 4 ? "small " : radius >= 7 ? "large " : "";
            add(std::string("You radiate a ") + size
                + "righteous aura, and all beings within it are easier to hit.");
        }
        if (no_gift_yet(god))
            add("You can pray at an altar to have your weapon blessed, especially a long blade.");
        break;
    case GOD_VIRUVOR:
        if (you.piety >= piety_threshold(1))
            add(name + " assists you in casting Conjurations and Summonings.");
        break;
    case GOD_ROVIRAV_EZIDI:
        add("You can pray to sacrifice all items on your square. Inscribe items with !p, !* or =p "
            "to avoid sacrificing them accidentally.");
        break;
    case GOD_LUGONU:
        if (no_gift_yet(god))
            add("You can pray at an altar to have your weapon blessed.");
        break;
    default:
        break;
    }
    // Kept outside the switch because it holds for whichever god likes butchery, and it follows
    // that god's own notes.
    if (god_likes_butchery(god))
        add("You can sacrifice corpses by dissecting them during prayer.");
    return block;
}

// The overview page; true when the player turns to the detailed page.
bool god_overview_page(int god, bool show_heading)
{
    clear_screen();
    if (show_heading)
    {
        set_text_colour(WHITE);
        text_printf("%s", "                                  Religion\n");
        set_text_colour(LIGHTGREY);
    }

    // Having no god ends here with false, before any text, colour or favour is looked up for a
    // god, and so no detailed page is offered.
    if (god == GOD_NO_GOD)
    {
        text_printf("%s", "\nYou are not religious.");
        prompt_getch();
        return false;
    }

    const int colour = god_colour(god);
    const std::string name = god_display_name(god);
    set_text_colour(colour);
    text_printf("%s\n\n", god_display_name(god, true).c_str());
    set_text_colour(LIGHTGREY);
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    text_printf("%s",
                linebreak_tagged_copy(lookup_long_description(name), screen_columns()).c_str());

    const bool own = god == you.religion;
    if (own)
    {
        text_printf("%s", "\nTitle - ");
        set_text_colour(colour);
        text_printf("%s", god_title_for_player(god).c_str());
    }

    set_text_colour(LIGHTGREY);
    text_printf("%s", "\n\nFavour - ");
    set_text_colour(colour);

    if (own)
    {
        text_printf("%s", god_favour_line(god).c_str());
        set_text_colour(LIGHTGREY);
        // The empty string padded to 58 columns follows the 15 characters of "Granted powers:", so
        // "(Cost)" fills columns 74 to 79 and ends where the costs of the power lines end.
        text_printf("\n\nGranted powers:%58s(Cost)\n", "");
        set_text_colour(colour);

        bool listed = print_protection_line(god, name);
        // The |= runs its right-hand call even when listed is already true. A short-circuiting ||
        // would leave out the remaining lines after the first group that printed something.
        listed |= print_own_god_lines(god, name);
        listed |= print_granted_powers(god);
        if (!listed)
            text_printf("%s", "None.\n");
    }
    else
        text_printf("%s", other_god_standing(god).c_str());

    const int bottom = hint_row();
    if (own)
    {
        const std::string block = linebreak_tagged_copy(god_notes(god, name), screen_columns());
        if (!block.empty())
        {
            // Counting the line breaks places the block just above the hint: with the hint on row
            // 24 and two breaks, it starts on row 21 and its third line is on row 23.
            const int lines = static_cast<int>(std::count(block.begin(), block.end(), '\n'));
            // On a short screen the block starts at the top rather than
            // above it.
            goto_region_xy(1, std::max(1, bottom - lines - 1));
            set_text_colour(LIGHTGREY);
            text_printf("%s", block.c_str());
        }
    }

    show_toggle_hint(bottom);
    return page_toggled();
}

// A text of the detailed page: wrapped to the width and shown line by line.
void show_block(std::string text, int width)
{
    // Wraps the function's own copy in place, so the caller's string stays as it was.
    linebreak_tagged_string(text, width);
    formatted_display(parse_formatted_lines(text));
}

// An empty result means the god has no note; the page then leaves out the blank lines before it as
// well.
std::string detailed_note(int god)
{
    switch (god)
    {
    case GOD_VEZU:
        return "Note that Vezu does not demand training of the Invocations skill. All abilities "
               "are purely based on piety.";
    case GOD_ZIN:
        return "Zin will feed starving followers upon <w>p</w>rayer.";
    case GOD_ROVIRAV_EZIDI:
        // This note is shown to the god's own followers only, unlike the others here.
        if (you.religion != GOD_ROVIRAV_EZIDI)
            return "";
        return "The piety increase when sacrificing mostly depends on the value of the item. "
               "To keep a whole stack of items from being sacrificed, inscribe it with "
               "<w>!p</w>; to keep back only the one item, inscribe it with <w>=p</w>. An "
               "inscription of <w>!D</w> is not heeded when sacrificing.\n"
               "Decks come in three levels of power: plain, ornate and legendary. The strength "
               "of the abilities Rovirav Ezidi grants depends on your Evocations skill rather "
               "than on Invocations.\n"
               "The decks you are given depend on the kind of item you have mostly sacrificed: "
               "armour brings decks of Escape; weapons and ammunition decks of Destruction; "
               "jewellery, books and miscellaneous items decks of Dungeons; corpses, chunks and "
               "blood decks of Summoning; and food, potions, scrolls and wands decks of Wonders.";
    case GOD_VEDIREDI:
        return "Using your healing abilities on monsters may pacify hostile ones, turning them "
               "neutral. Pacification works best on natural beasts, less well on humanoids of "
               "your own species, worse on other humanoids, and worst of all on demons and the "
               "undead. The ability's costs are spent whether the attempt succeeds or not. A "
               "pacified monster is healed, and you gain half of the experience it was worth "
               "and possibly some piety. Pacified monsters try to leave the level.";
    default:
        return "";
    }
}

// The detailed page; true when the player turns back to the overview.
bool god_details_page(int god)
{
    clear_screen();
    const int width = std::min(80, screen_columns());
    const std::string long_name = god_display_name(god, true);

    set_text_colour(god_colour(god));
    // Centres the name on the full screen width, not on the wrapped width: 20 characters on 80
    // columns get an indent of 30. The lower limit of 0 matters for a name wider than the screen,
    // since a negative count would turn into a huge string length.
    const int indent = std::max(0, (screen_columns() - static_cast<int>(long_name.size())) / 2);
    text_printf("%s%s\n", std::string(indent, ' ').c_str(), long_name.c_str());
    set_text_colour(LIGHTGREY);
    text_printf("%s", "\n");

    // Each block brings its own spacing: the powers are followed by a blank line, while the
    // dislikes and the note are preceded by one, so an empty block leaves no gap.
    if (god != GOD_ROVIRAV_EZIDI)
    {
        const std::string powers = god_powers_description(god);
        if (!powers.empty())
        {
            show_block(powers, width);
            text_printf("%s", "\n\n");
        }
    }

    // Xom's page has neither likes, dislikes nor a note, and goes from the powers straight to the
    // hint.
    if (god != GOD_XOM)
    {
        show_block(god_likes_text(god, true), width);
        const std::string dislikes = god_dislikes_text(god);
        if (!dislikes.empty())
        {
            text_printf("%s", "\n\n");
            show_block(dislikes, width);
        }
        const std::string note = detailed_note(god);
        if (!note.empty())
        {
            text_printf("%s", "\n\n");
            show_block(note, width);
        }
    }

    show_toggle_hint(hint_row());
    return page_toggled();
}
} // namespace

std::string god_title_for_player(int god)
{
    // The piety rank picks a title pattern, and the species name then replaces its "%s".
    return replace_all(god_piety_title(god, piety_rank(you.piety)), "%s",
                       species_display_name(you.species, you.experience_level, true, false));
}

std::string god_favour_line(int god)
{
    // Penance is tested first, so it hides the piety line and also Xom's favour, which does not
    // come from the piety steps below.
    if (player_has_penance())
    {
        const int penance = you.penance[god];
        // The steps match those for other gods: 50, 20 and 5 are the lowest values of the upper
        // three lines.
        return penance > 49   ? "Godly wrath is upon you!"
               : penance > 19 ? "You've transgressed heavily! Be penitent!"
               : penance > 4  ? "You are under penance."
                              : "You should show more discipline.";
    }
    if (god == GOD_XOM)
        return describe_xom_favour(true);

    const std::string name = god_display_name(god);
    const int piety = you.piety;
    // The limits themselves belong to the lower line: a piety of 100 is still "a rising star", 101
    // is "a shining star".
    if (piety > 130)
        return "A prized avatar of " + name + ".";
    if (piety > 100)
        return "A shining star in the eyes of " + name + ".";
    if (piety > 70)
        return "A rising star in the eyes of " + name + ".";
    if (piety > 40)
        return name + " is most pleased with you.";
    if (piety > 20)
        return name + " has noted your presence.";
    if (piety > 5)
        return name + " is noncommittal.";
    return "You are beneath notice.";
}

bool print_god_power_line(const std::string& text, int ability)
{
    if (text.empty())
        return false;
    // The brackets are added before the comparison, so a cost text of "None" is recognised as
    // "(None)" and the line is printed without a cost.
    const std::string cost = "(" + ability_cost_text(ability) + ")";
    std::string line = text;
    if (cost != "(None)")
    {
        // The cost ends in column 79; a longer one simply follows the text.
        const int field = 79 - static_cast<int>(text.size());
        // A text of 40 characters leaves a field of 39; a cost of 6 is then preceded by 33 spaces
        // and ends in column 79. The cost's size is cast to int because the field is negative for
        // texts over 79 characters, and an unsigned comparison would take that for a huge number.
        if (field > static_cast<int>(cost.size()))
            line += std::string(field - cost.size(), ' ');
        line += cost;
    }
    text_printf("%s\n", line.c_str());
    return true;
}

void describe_god_screen(int god, bool show_heading)
{
    // The pages take turns for as long as the player toggles; the overview
    // reached from the detailed page always has its heading.
    while (god_overview_page(god, show_heading))
    {
        // Leaving the detailed page ends the whole screen and does not return to the overview.
        if (!god_details_page(god))
            return;
        show_heading = true;
    }
}

void describe_god_details_screen(int god)
{
    // The same exchange begun from the other page: the loop goes on only while both pages report a
    // toggle.
    while (god_details_page(god))
        if (!god_overview_page(god, true))
            return;
}
