// The tutorial's first and last words: the introduction of a new tutorial
// game, the closing text at experience level 7 with a last playing hint,
// and the advice after a tutorial character died.
#include "help/tutorial_start_end.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/safety.h"
#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "help/tutorial.h"
#include "help/tutorial_hints.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_words.h"

// Builds tagged strings from the player's state and from options.tutorial, and prints them with a
// wait for a key in between. The welcome goes page by page and stops at the first Escape. The two
// endings share one order: the event count drops to zero, the text is chosen and shown, and the
// event flags are set up anew at the very end. The functions that choose a text only read the
// tutorial's counters and flags and return a string; printing and waiting are left to their
// callers.
REVISION("$Rev: 10322 $");

namespace
{
void print_tutorial_text(const std::string& text)
{
    // Wrapping happens here, so callers pass one long string and put in a newline only where a
    // paragraph must start.
    mpr_wrapped(text, MSGCH_TUTORIAL, 0, tutorial_message_width());
}

// The first page is written on the cleared screen, wider than the message
// area when the status area lies beside it.
int welcome_page_width()
{
    // A message area of 60 columns beside a status area of 30 gives 90, cut to 80; 40 beside 30
    // gives 70. With no status area at the side the message width stands, and a width of 80 or
    // more skips the addition but is still cut to 80.
    int width = tutorial_message_width();
    if (width < 80 && yorel_view.hud_size.x > 0)
        width += yorel_view.hud_size.x;
    return std::min(width, 80);
}

// The page as one tagged string, not yet broken into lines. The backslash in the doubled question
// mark matters: two question marks followed by < form a trigraph, which a compiler that honours
// trigraphs would turn into an opening brace, spoiling the closing tag.
std::string welcome_page_text()
{
    std::string text = "<white>Welcome to Dungeon Yorel!</white>\n\n";
    // The species and class names come from outside this literal, so they are escaped before they
    // join text that is later parsed for tags.
    text += "Your object is to lead a <w>"
            + tutorial_markup_escape(species_display_name(you.species, 1)) + " "
            + tutorial_markup_escape(you.class_name);
    text += "</w> safely through the depths of the dungeon, retrieving the fabled Ziv or Aru and "
            "returning it to the surface. Before that, though, let discovery be your aim: see "
            "how deep you can go while keeping your character alive.\n"
            "Three keys are always worth remembering:\n"
            "  <white>?\?</white> - shows the items and the commands\n"
            "  <white>S</white>  - saves the game, to be resumed later (but note that death is "
            "permanent)\n"
            "  <white>x</white>  - examines something in your vicinity\n\n"
            "This tutorial explains the game as you play, so you need not read anything first. "
            "When you want to know more, the <w>docs</w> folder holds:\n"
            "  <lightblue>quickstart.txt</lightblue>    - a short guide for your first games\n"
            "  <lightblue>yorel_manual.txt</lightblue>  - the full manual of the game\n"
            "  <lightblue>options_guide.txt</lightblue> - every option of the init file "
            "explained\n\n"
            "Press <white>Space</white> to proceed to the basics (the screen division and "
            "movement).\nPress <white>Esc</white> to fast forward to the game start.";
    return text;
}

void show_welcome_page()
{
    clear_screen();
    goto_region_xy(1, 1, TEXT_REGION_KEEP);
    std::string text = welcome_page_text();
    // Breaks the string in place while the tags are still in it, so this has to come before the
    // parsing below, which turns the tags into colours.
    linebreak_tagged_string(text, welcome_page_width());
    formatted_display(parse_formatted_lines(text));
    // Sets a known colour, so that later output does not depend on the last tag of the page.
    set_text_colour(LIGHTGREY);
}

// Waits for a key after a page, in the mouse mode of a more prompt; true
// when the player pressed Escape to skip the rest.
bool page_skipped()
{
    // Brings out any message still held back, so the player is not asked for a key before the page
    // can be read.
    flush_pending_message();
    int key;
    {
        // The guard lives only in this block: the earlier mouse mode is back before the screen is
        // redrawn and before the caller goes on.
        mouse_mode_guard any_key(MOUSE_ANY_KEY);
        key = getch_with_keymap(KMC_NONE, cio_getch);
    }
    // Done for either answer, since the page may have covered the whole screen, as the welcome
    // page does.
    redraw_screen();
    if (key != ESCAPE)
        return false;
    // Only the Escape path clears the messages, because the caller then returns at once. After
    // another key the page's text stays until the caller clears it.
    mesclr(true);
    return true;
}

std::string chat_hint()
{
    const std::string& channel = options.tutorial_chat_channel;
    const std::string& host = options.tutorial_chat_host;
    // A channel without a host, or a host without a channel, is of no use to the player, so either
    // one empty leads to the read-me text.
    if (channel.empty() || host.empty())
    {
        return "Stuck, or curious how others play? The contact section of the read-me file "
               "(<w>README.txt</w>) tells you where to ask other players and the developers for "
               "advice.";
    }
    return "Stuck, or curious how others play? Other players gather in the chat channel <w>"
           + tutorial_markup_escape(channel) + "</w> on <w>" + tutorial_markup_escape(host)
           + "</w>, and most of them are glad to give advice.";
}

// Picks one hint in a fixed order: a tip still pending wins over the random ones, auto-explore
// before travel before item search. The flags are read but not cleared. tutorial_game_restored
// sets the travel and search flags, and the auto-explore flag only if that advice is still
// pending.
std::string last_playing_hint()
{
    const tutorial_state& tut = options.tutorial;
    if (tut.autoexplore_tip_pending)
    {
        return "Walking around and exploring levels gets easier by using auto-explore "
               "(<w>o</w>). Yorel will let you automatically move to and pick up interesting "
               "items.";
    }
    if (tut.travel_tip_pending)
    {
        return "There is a convenient way for travelling between far away dungeon levels: press "
               "<w>Ctrl-G</w> or <w>G</w> and enter the desired destination. If your travel gets "
               "interrupted, issuing <w>Ctrl-G Enter</w> or <w>G Enter</w> will continue it.";
    }
    if (tut.find_items_tip_pending)
    {
        return "You can search among all items existing in the dungeon with the <w>Ctrl-F</w> "
               "command. For example, <w>Ctrl-F \"knife\"</w> will list all knives. You can then "
               "travel to one of the spots. It is even possible to enter words like "
               "<w>\"shop\"</w> or <w>\"altar\"</w>.";
    }
    // Reached only when none of the three tips is pending. The draw gives 0 to 3, and 3 falls to
    // the default, the chat hint.
    switch (random2(4))
    {
    case 0:
        return "The game keeps an automated logbook for your characters. Use <w>?:</w> to read "
               "it. You can add notes of your own to it with the <w>:</w> command. When a "
               "character's game ends, two morgue files are left in the <w>morgue</w> "
               "directory; the one ending in .txt holds a copy of the logbook. During play you "
               "can also write such a dump file at any time with <w>#</w>.";
    case 1:
        return "Yorel has a macro function built in: press <w>~m</w> to define a macro by first "
               "specifying a trigger key (say, <w>F1</w>) and a command sequence, for example "
               "<w>za+.</w>. From then on <w>F1</w> zaps the spell in slot a at the nearest "
               "monster. Press <w>?~</w> to read more about macros.";
    case 2:
        return "The interface can be greatly customised. All options are explained in the file "
               "<w>options_guide.txt</w> which can be found in the <w>docs</w> directory. The "
               "options themselves are set in <w>init.txt</w> or <w>.yorelrc</w>. Yorel will "
               "complain if it can't find either file.";
    default:
        return chat_hint();
    }
}

// The general advice after a death: mostly at random, but the advice on
// ranged attacks only for a player who fought mostly in melee, and the one
// on corridors only for a death facing two threats or more.
std::string general_death_advice()
{
    const tutorial_state& tut = options.tutorial;
    int advice = random2(6);
    bool redrawn = false;
    // Equal counts also give up this advice: 3 spells and 2 throws against 5 melee attacks lead to
    // a new draw from 1 to 5, which may land on the corridor advice and so must come before the
    // test below.
    if (advice == 0 && tut.spell_count + tut.throw_count >= tut.melee_count)
    {
        advice = 1 + random2(5);
        redrawn = true;
    }
    // The monsters are collected only when the corridor advice was drawn. With fewer than two in
    // view a new number is taken, and neither draw can give 5 again, the highest being 4.
    if (advice == 5 && collect_monsters_in_view(false, false, true, false, true, 8).size() < 2)
    {
        advice = redrawn ? 1 + random2(4) : random2(5);
    }

    switch (advice)
    {
    case 0:
        return "Always consider using projectiles, wands or spells before engaging monsters in "
               "close combat.";
    case 1:
        return "Learn when to run away from things you can't handle - this is important! It is "
               "often wise to skip a particularly dangerous level. But don't overdo this as "
               "monsters will only get harder the deeper you delve.";
    case 2:
        return "Rest between encounters, if possible in an area already explored and cleared of "
               "monsters. In Yorel, searching and resting are one and the same. To search for "
               "one turn, press <w>s</w>, <w>.</w>, <w>delete</w> or <w>keypad-5</w>. Pressing "
               "<w>5</w> or <w>shift-and-keypad-5</w>, or clicking into the stat area, lets you "
               "rest for a longer time (you will stop resting after 100 turns, or when fully "
               "healed).";
    case 3:
        return "Remember to use those scrolls, potions or wands you've found. Very often, you "
               "cannot expect to identify everything with the scroll only. Learn to improvise: "
               "identify through usage.";
    case 4:
        return "If a particular encounter feels overwhelming don't forget to use emergency items "
               "early on. A scroll of teleportation or a potion of speed can really save your "
               "bacon.";
    default:
        return "Never fight more than one monster, if you can help it. Always back into a "
               "corridor so that they are forced to fight you one on one.";
    }
}

// Tries advice fitted to the character first and falls back on the general kind. The order decides
// when several tests hold: a hunter who worships Vezu and seldom went berserk hears about
// berserking, not about the bow.
std::string death_advice()
{
    const tutorial_state& tut = options.tutorial;
    // Kind 1 is the conjurer and kind 2 the hunter, as in the first-monster text of the triggers.
    // Equal counts of spells and melee attacks do not bring this advice.
    if (tut.tutorial_kind == 1 && tut.spell_count < tut.melee_count)
    {
        return "As a Conjurer your main weapon should be offensive magic. Cast spells more "
               "often! Remember to rest when your Magic is low.";
    }
    if (you.religion == GOD_VEZU && tut.berserk_count <= 3 && !you.duration[DUR_EXHAUSTED])
    {
        std::string text = "Don't forget to go berserk when fighting particularly difficult "
                           "foes. It is risky, but makes you faster and beefier.";
        // Hunger states count downwards as hunger grows, so this covers hungry and everything
        // worse.
        if (you.hunger_state <= HUNGER_HUNGRY)
        {
            text += " Berserking is impossible while hungry or worse, so make sure to keep some "
                    "food with you that you can eat when you need to go berserk.";
        }
        return text;
    }
    // Doubling the throws avoids the rounding of a halved melee count: with 11 melee attacks, 5
    // throws give 10 and bring the advice, while 6 give 12 and do not.
    if (tut.tutorial_kind == 2 && 2 * tut.throw_count < tut.melee_count)
    {
        return "Your bow and arrows are extremely powerful against distant monsters. Be sure to "
               "collect all arrows lying around in the dungeon.";
    }
    return general_death_advice();
}
} // namespace

// Reads the current health and magic into the second page, so the character must be set up before
// this is called.
void tutorial_welcome()
{
    show_welcome_page();
    if (page_skipped())
        return;

    // The first page after the introduction's own is left empty.
    print_tutorial_text(
        "To the upper right, important properties of the character are displayed. The most "
        "basic one is Health, shown as <w>Health: "
        + std::to_string(you.hp) + "/" + std::to_string(you.hp_max)
        + "</w> and meaning current out of maximum health points. When Health drops to zero, "
          "you die.\n<w>Magic: "
        + std::to_string(you.mp) + "/" + std::to_string(you.mp_max)
        + "</w> represents your energy for casting spells, although other actions often draw "
          "from Magic, too.\n<w>Str</w>ength, <w>Int</w>elligence, <w>Dex</w>terity below "
          "provide an all-around account of the character's attributes. Don't worry about the "
          "rest for now.");
    if (page_skipped())
        return;

    // A key other than Escape leaves the previous page's text in place, so it is removed here
    // before the next page is printed.
    mesclr(true);
    // The more prompt in this string is plain text; the real wait is the page_skipped call that
    // follows. With its leading space it takes 9 columns, and the 31 spaces bring the Escape
    // notice to column 41.
    print_tutorial_text("This lower part of the screen is reserved for messages. Everything "
                        "related to the tutorial is shown in this colour. If you missed "
                        "something, previous messages can be read again with <w>Ctrl-P</w> or "
                        "by <w>clicking into the message area</w>.\n<lightgrey> --more--"
                        + std::string(31, ' ')
                        + "Press <white>Escape</white> to skip the basics.</lightgrey>");
    if (page_skipped())
        return;

    mesclr(true);
    print_tutorial_text(
        "To move your character, use the numpad; try Numlock both on and off. If your system has "
        "no number pad, or if you are familiar with the vi keys, movement is also possible with "
        "<w>hjklyubn</w>. You can also move by clicking somewhere on the map. If this is "
        "considered safe, i.e. there are no monsters around, you'll move towards the chosen "
        "square.\nA basic command list can be found under <w>?\?</w>, and the most important "
        "commands will be explained to you as it becomes necessary.");
    // Nothing is left to skip after this page, so an ordinary prompt takes the place of the Escape
    // test.
    more_prompt();
    mesclr(true);
}

void tutorial_hints::tutorial_completed()
{
    // The triggers take a zero count as a tutorial that is not running, so this comes first to
    // keep them quiet during the prompts below. The choice of the last hint does not look at the
    // count.
    options.tutorial.events_left = 0;
    print_tutorial_text("Congrats! You survived until the end of this tutorial - be sure to try "
                        "the other ones as well. Note that the command help screen (<w>?\?</w>) "
                        "will look very different from now on. Here's a last playing hint:");
    more_prompt();
    print_tutorial_text(last_playing_hint());
    more_prompt();
    // Left until the hint has been chosen, because that choice reads the tips in the same tutorial
    // state.
    init_tutorial_event_flags(false);
}

void tutorial_hints::character_died()
{
    options.tutorial.events_left = 0;
    mpr("Condolences! Your character's premature death is a sad, but common occurrence in "
        "Yorel. Rest assured that with diligence and playing experience your characters will "
        "last longer.",
        MSGCH_TUTORIAL);
    mpr("Perhaps the following advice can improve your playing style:", MSGCH_TUTORIAL);
    more_prompt();
    // The advice depends on the attack counters, hunger, exhaustion and the monsters in view, so
    // the level and the character must still be as they were at death, and the flags must not be
    // set up anew before this point.
    print_tutorial_text(death_advice());
    more_prompt();
    mpr("See you next game!", MSGCH_TUTORIAL);
    init_tutorial_event_flags(false);
}
