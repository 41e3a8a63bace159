// The list of keys of the main help screen, the tutorial's shorter list and
// the targeting keys, each composed in two columns for the help page.
#include "help/command_help.h"

#include <sstream>
#include <string>

#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/help_page.h"
#include "menus/column_layout.h"
#include "player/player.h"
#include "player/species_job.h"
#include "world/feature_table.h"

REVISION("$Rev: 10367 $");

namespace
{
// The display table's entries of books and staves.
constexpr int BOOK_DISPLAY_ENTRY = 267;
// Used by the tutorial's list; the main list has the glyph of its staves written into the text.
constexpr int STAFF_DISPLAY_ENTRY = 269;

// The result goes into tagged text as it is, so the entry's glyph has to fit in one char and must
// not be '<', which would begin a tag.
std::string glyph_char(int entry)
{
    return std::string(1, static_cast<char>(feature_glyph(entry)));
}

// All the text of these screens passes through here. The defaults suit the main list: its blocks
// give only the column and the text. A caller that wants another margin must name the filter as
// well, since the margin comes after it.
void add_block(ColumnLayout& cols, int column, const std::string& text,
               const formatted_text_condition& filter = help_text_filter, int margin = -1)
{
    cols.add_column_text(column, text, true, true, filter, margin);
}

std::string movement_block()
{
    // The tags take no room on the screen and a doubled backslash prints as one character, so the
    // drawing has to be judged by what is shown, not by how the source lines up.
    return "<h>Movement:\n"
           "To move in a direction or to attack, \n"
           "use the numpad (try Numlock off and \n"
           "on) or vi keys:\n"
           "                 <w>y  k  u</w>\n"
           "    <w>7 8 9</w>         \\ | /\n"
           "    <w>4 5 6</w>       <w>h</w> -<w>.</w>- <w>l</w>\n"
           "    <w>1 2 3</w>         / | \\\n"
           "                 <w>b  j  n</w>\n";
}

// Composed at each call because the glyph of the books is looked up in the display table. The
// other glyphs are fixed in the text.
std::string item_types_block()
{
    // Begins with a line break, which sets an empty line above the heading. The glyph is a
    // std::string, and that is what lets the pieces be joined with +; two bare literals could not
    // be added. The colour tag is closed straight after the glyph, so the colour does not run on
    // into the description.
    return "\n<h>Item types (and common commands)\n"
           "<cyan>)</cyan> : hand weapons (<w>w</w>ield)\n"
           "<brown>(</brown> : missiles (<w>Q</w>uiver, <w>f</w>ire, <w>(</w>/<w>)</w> cycle)\n"
           "<cyan>[</cyan> : armour (<w>W</w>ear and <w>T</w>ake off)\n"
           "<brown>%</brown> : corpses and food (<w>c</w>hop up and <w>e</w>at)\n"
           "<lightgrey>?</lightgrey> : scrolls (<w>r</w>ead)\n"
           "<magenta>!</magenta> : potions (<w>q</w>uaff)\n"
           "<blue>=</blue> : rings (<w>P</w>ut on and <w>R</w>emove)\n"
           "<red>\"</red> : amulets (<w>P</w>ut on and <w>R</w>emove)\n"
           "<lightgrey>/</lightgrey> : wands (e<w>v</w>oke)\n"
           "<lightcyan>"
           + glyph_char(BOOK_DISPLAY_ENTRY)
           + "</lightcyan> : books (<w>r</w>ead, <w>M</w>emorise, <w>z</w>ap, <w>Z</w>ap)\n"
             "<brown>\\</brown> : staves and rods (<w>w</w>ield and e<w>v</w>oke)\n"
             "<lightgreen>}</lightgreen> : miscellaneous items (e<w>v</w>oke)\n"
             "<yellow>$</yellow> : gold (<w>$</w> counts your gold)\n"
             "<lightmagenta>0</lightmagenta> : the Ziv or Aru\n";
}

// Fills the left column (0) first and then the right one (1). The blocks of a column are handed
// over in the order in which they should be read, so moving a call moves its section. Nearly all
// the text is fixed; the lines for eating and for chopping up corpses depend on the player, which
// is why the list is built anew each time it is shown.
void add_command_blocks(ColumnLayout& cols)
{
    // Read once for the two blocks on items in the right column, so that both describe the same
    // diet.
    const bool vampire = species_lives_on_blood(you.species);

    add_block(cols, 0, movement_block());
    add_block(cols, 0,
              "<h>Rest/Search:\n"
              "<w>s</w> : rest and search for one turn\n"
              "<w>5</w> : rest and search until rested\n");
    add_block(cols, 0,
              "<h>Extended Movement:\n"
              "<w>o</w> : explore the level automatically\n"
              "<w>G</w> : travel to another level\n"
              "<w>Ctrl-F</w> : travel to an item or feature\n"
              "<w>Ctrl-W</w> : set a waypoint\n"
              "<w>Ctrl-E</w> : forget the stash you stand on\n"
              "<w>/ Dir.</w>, <w>Shift-Dir.</w> : run that way\n"
              "<w>* Dir.</w>, <w>Ctrl-Dir.</w> : open/close/attack\n"
              "(/ and * are a console's keypad keys;\n"
              " in this window use Shift and Ctrl)\n");
    // The left column's blocks are separate calls, but this one also carries an empty line of its
    // own at the top.
    add_block(cols, 0, item_types_block());
    add_block(cols, 0,
              "<h>Other Gameplay Actions:\n"
              "<w>a</w> : use a special ability\n"
              "<w>p</w> : pray to your god\n"
              "<w>z</w> : cast a spell\n"
              "<w>Z</w> : cast a spell without a range check\n"
              "<w>I</w> : list the memorised spells\n"
              "<w>t</w> : tell your allies what to do\n"
              "<w>`</w> : repeat the last command\n"
              "<w>0</w> : repeat the next command n times\n");
    add_block(cols, 0,
              "<h>Non-Gameplay Commands / Info\n"
              "<w>Ctrl-P</w> : show the previous messages\n"
              "<w>Ctrl-R</w> : redraw the screen\n"
              "<w>Ctrl-C</w> : forget monsters out of sight\n"
              "<w>!</w> : annotate the current level\n"
              "<w>#</w> : write a character dump file\n"
              "<w>:</w> : add a note to the notes\n"
              "<w>~</w> : add or change a macro or keymap\n"
              "<w>=</w> : change an item's or spell's letter\n"
              "<w>-</w> : edit your character's tile\n");

    // From here on the blocks go to the right column.
    add_block(cols, 1,
              "<h>Game Saving and Quitting:\n"
              "<w>S</w> : save the game and leave\n"
              "<w>Ctrl-S</w> : save and leave without asking\n"
              "<w>Ctrl-Q</w> : quit (the character dies)\n");
    add_block(cols, 1,
              "<h>Player Character Information:\n"
              "<w>@</w> : show the character's status\n"
              "<w>m</w> : show the skills, set their training\n"
              "<w>%</w> : show the character overview\n"
              "<w>^</w> : show your religion\n"
              "<w>A</w> : show the mutations\n"
              "<w>\\</w> : show the item kinds you know\n"
              "<w>[</w> : show the armour you wear\n"
              "<w>}</w> : show the weapon you wield\n"
              "<w>\"</w> : show the jewellery you wear\n"
              "<w>$</w> : show your gold\n"
              "<w>E</w> : show your experience\n");
    // In tagged text a '<' that should be seen is written twice, while '>' stands alone: the
    // staircase line shows "</>" for its two keys. A single '<' would be read as the start of a
    // tag.
    add_block(cols, 1,
              "<h>Dungeon Interaction and Information:\n"
              "<w>O</w>/<w>C</w> : open or close a door\n"
              "<w><<</w>/<w>></w> : use a staircase (<w><<</w> enter shop)\n"
              "<w>;</w> : tell what lies where you stand\n"
              "<w>x</w> : look around\n"
              "<w>X</w> : show the level map\n"
              "<w>Ctrl-X</w> : list monsters and items in view\n"
              "<w>Ctrl-O</w> : show the dungeon overview\n"
              "<w>Ctrl-A</w> : toggle autopickup\n"
              "<w>Ctrl-T</w> : set what your allies pick up\n");
    // Starts from a std::string so that the word chosen at run time can be joined to the literals.
    // The choice needs its brackets, because + binds tighter than ?:. The line reads "e : Drain
    // corpses (tries floor first)" for a species that lives on blood and "e : Eat food (tries
    // floor first)" for the others.
    add_block(cols, 1,
              std::string("<h>Item Interaction (inventory):\n"
                          "<w>i</w> : show the inventory\n"
                          "<w>]</w> : show the worn armour and jewellery\n"
                          "<w>{</w> : inscribe an item\n"
                          "<w>f</w> : fire the quivered missile\n"
                          "<w>F</w> : fire a missile you choose\n"
                          "<w>Q</w> : choose the missile to quiver\n"
                          "<w>(</w>/<w>)</w> : cycle the quivered missile\n"
                          "<w>e</w> : ")
                  + (vampire ? "Drain corpses" : "Eat food")
                  + " (tries floor first)\n"
                    "<w>q</w> : quaff a potion\n"
                    "<w>r</w> : read a scroll or book\n"
                    "<w>M</w> : memorise a spell from a book\n"
                    "<w>w</w> : wield an item (<w>-</w> for none)\n"
                    "<w>'</w> : wield a, or b while a is in hand\n"
                    "<w>v</w> : evoke the wielded item\n"
                    "<w>V</w> : evoke a wand, rod or other item\n"
                    "<w>W</w>/<w>T</w> : wear or take off armour\n"
                    "<w>P</w>/<w>R</w> : put on or remove jewellery\n");
    // Both conditions are needed for the extra words: a blood drinker with you.experience at 5
    // sees "Chop up a corpse", at 6 "Chop up a corpse or bottle its blood". Neither form ends its
    // line, so the line break comes at the start of the literal that follows.
    add_block(cols, 1,
              std::string("<h>Item Interaction (floor):\n"
                          "<w>,</w> : pick up items (also <w>g</w>)\n"
                          "<w>d</w> : drop an item\n"
                          "<w>d#</w> : drop part of a stack\n"
                          "<w>c</w> : Chop up a corpse")
                  + (vampire && you.experience > 5 ? " or bottle its blood" : "")
                  + "\n<w>e</w> : Eat food from floor\n");
    add_block(cols, 1,
              "<h>Additional help:\n"
              "Many commands have context help, shown\n"
              "by <w>?</w>: the level map (<w>X</w>), looking around\n"
              "(<w>x</w>), firing (<w>f</w>) and any targeting,\n"
              "travel (<w>Ctrl-G</w> or <w>G</w>) and finding\n"
              "(<w>Ctrl-F</w>). Spells (<w>I</w>), skills (<w>m?</w>)\n"
              "and abilities (<w>a!</w>) have description\n"
              "screens.\n");
}
} // namespace

// Adds to the layout it is given and neither sets the page size nor composes the lines; that is
// left to the caller. The layout must have both columns, 0 and 1. Nothing is cleared first, so a
// second call on the same layout would add the list again.
void add_tutorial_help_text(ColumnLayout& cols)
{
    // A stream is used because two glyphs from the display table, for books and for staves, fall
    // in the middle of the text.
    std::ostringstream left;
    left << "<h>Item types (and common commands)\n"
         << "<cyan>)</cyan> : hand weapons (<w>w</w>ield)\n"
         << "<brown>(</brown> : missiles (<w>Q</w>uiver, <w>f</w>ire,\n"
         << "    <w>()</w> to cycle ammo)\n"
         << "<cyan>[</cyan> : armour (<w>W</w>ear and <w>T</w>ake off)\n"
         << "<brown>%</brown> : corpses, food (<w>c</w>hop up, <w>e</w>at)\n"
         << "<lightgrey>?</lightgrey> : scrolls (<w>r</w>ead)\n"
         << "<magenta>!</magenta> : potions (<w>q</w>uaff)\n"
         << "<blue>=</blue> : rings (<w>P</w>ut on and <w>R</w>emove)\n"
         << "<red>\"</red> : amulets (<w>P</w>ut on and <w>R</w>emove)\n"
         << "<darkgrey>/</darkgrey> : wands (e<w>v</w>oke)\n"
         << "<lightcyan>" << glyph_char(BOOK_DISPLAY_ENTRY)
         << "</lightcyan> : books (<w>r</w>ead, <w>M</w>emorise and <w>z</w>ap)\n"
         << "<brown>" << glyph_char(STAFF_DISPLAY_ENTRY)
         << "</brown> : staves, rods (<w>w</w>ield and e<w>v</w>oke)\n"
         << "\n"
         << "<h>Movement and attacking\n"
         << "Use the <w>numpad</w> for movement (try both\n"
         << "Numlock on and off). You can also use\n"
         << "     <w>hjkl</w> : left, down, up, right and\n"
         << "     <w>yubn</w> : diagonal movement.\n"
         << "Walking into a monster attacks it\n"
         << "with the wielded weapon or barehanded.\n"
         << "For ranged attacks use either\n"
         << "<w>f</w> to launch missiles (like arrows)\n"
         << "or <w>z</w>/<w>Z</w> for spells (<w>z?</w> lists spells).\n";
    // The whole left column is a single block; the empty lines between its sections are part of
    // the text.
    add_block(cols, 0, left.str());

    // The filter is the default one, named only because the margin of 40 follows it in the
    // parameter list. As in the left column, an empty line within the text parts the two sections.
    add_block(cols, 1,
              "<h>Additional important commands\n"
              "<w>S</w> : Save the game and exit\n"
              "<w>s</w> : search for one turn (also <w>.</w> and <w>Del</w>)\n"
              "<w>5</w> : rest full/search longer (<w>Shift-Num 5</w>)\n"
              "<w>x</w> : examine surroundings\n"
              "<w>i</w> : list inventory (select item to view)\n"
              "<w>g</w> : pick up item from ground (also <w>,</w>)\n"
              "<w>d</w> : drop item\n"
              "<w><<</w> or <w>></w> : ascend/descend the stairs\n"
              "<w>Ctrl-P</w> : show previous messages\n"
              "<w>X</w> : show the level map\n"
              "<w>Ctrl-X</w> : list monsters and items in view\n"
              "\n"
              "<h>Targeting (for spells and missiles)\n"
              "Use <w>+</w> (or <w>=</w>) and <w>-</w> to cycle between\n"
              "hostile monsters. <w>Enter</w>, <w>.</w> or <w>Del</w>\n"
              "all fire at the selected target.\n"
              "If the previous target is still alive\n"
              "and in sight, one of <w>f</w> or <w>p</w> fires at it\n"
              "again (without selecting).\n",
              help_text_filter, 40);
}

// Only composes: nothing is drawn here, so the lines can be had without opening the page. Either
// list goes into the same layout of two columns, and the caller receives the finished lines.
std::vector<formatted_text> help_screen_lines()
{
    ColumnLayout cols(2, 41);
    // One row less than the screen has, 23 on a screen of 24. It is set before the blocks go in,
    // and the targeting page keeps the same order.
    cols.set_page_size(screen_rows() - 1);
    // Any value other than zero counts as a running tutorial and replaces the full list; the two
    // are never mixed.
    if (options.tutorial.events_left)
        add_tutorial_help_text(cols);
    else
        add_command_blocks(cols);
    return cols.composed_lines();
}

// The lines are composed at each call, so a change of species, of tutorial state or of screen
// height shows the next time the help is opened.
void show_help_screen(int first_key, bool redraw_after)
{
    // The two flags ask for the help menu and against the easy exit; the targeting page passes
    // them the other way round.
    show_help_page(help_screen_lines(), true, false, first_key);

    // Without redraw_after the help page's remains are left on the screen, and the caller has to
    // draw over them.
    if (redraw_after)
    {
        clear_screen();
        redraw_screen();
    }
}

// Takes nothing from the player or the tutorial, so the text is the same in every game; only the
// page size follows the screen. It does not redraw the game afterwards, which is the caller's
// task.
void show_target_keys_help()
{
    ColumnLayout cols(2, 41);
    cols.set_page_size(screen_rows() - 1);
    // Passes null for the filter in place of help_text_filter, as the block in the right column
    // does. The sections are parted by lines holding one blank. The wizard commands belong to the
    // same text and are listed without a test of the mode.
    add_block(cols, 0,
              "<h>Examine surroundings ('<w>x</w><h>' in main):\n"
              "<w>Esc</w> : cancel (also <w>Space</w>, <w>x</w>)\n"
              "<w>Dir.</w>: move cursor in that direction\n"
              "<w>.</w> : move to cursor (also <w>Enter</w>, <w>Del</w>)\n"
              "<w>v</w> : describe monster under cursor\n"
              "<w>+</w> : cycle monsters forward (also <w>=</w>)\n"
              "<w>-</w> : cycle monsters backward\n"
              "<w>*</w> : cycle objects forward\n"
              "<w>/</w> : cycle objects backward (also <w>;</w>)\n"
              "<w>^</w> : cycle through traps\n"
              "<w>_</w> : cycle through altars\n"
              "<w><<</w>/<w>></w> : cycle through up/down stairs\n"
              "<w>Tab</w> : cycle through shops and portals\n"
              "<w>Ctrl-F</w> : change the monster targeting mode\n"
              "<w>Ctrl-P</w> : repeat the prompt\n"
              " \n"
              "<h>Targeting (zapping wands, casting spells, etc.):\n"
              "The keys from examine surroundings also work here.\n"
              "<w>Enter</w> : fire at target (<w>Space</w>, <w>Del</w>)\n"
              "<w>.</w> : fire at target and stop there (may hit submerged creatures)\n"
              "<w>!</w> : fire at the cell even when it is empty\n"
              "<w>@</w> : target yourself\n"
              "<w>p</w> : fire at the previous target (also <w>f</w>)\n"
              "<w>:</w> : show or hide the beam's path\n"
              "<w>Shift-Dir.</w> : fire straight-line beam\n"
              " \n"
              "<h>Wizard targeting commands:</h>\n"
              "<w>g</w> : give the monster an item\n"
              "<w>s</w> : make the monster shout\n"
              "<w>S</w> : make the monster a summoned one\n"
              "<w>F</w> : cycle the monster's attitude\n"
              "<w>P</w> : bless the monster\n"
              "<w>m</w> : move the monster or yourself there\n"
              "<w>M</w> : make the monster (or yourself) miscast\n"
              "<w>w</w> : test the monster's path-finding\n"
              "<w>D</w> : show the monster's debug details\n"
              "<w>~</w> : polymorph the monster\n",
              nullptr);
    // The only block on the right: the keys that matter just while a missile is being chosen.
    add_block(cols, 1,
              "<h>Firing or throwing a missile:\n"
              "<w>(</w> : cycle to the next suitable missile\n"
              "<w>)</w> : cycle to the previous suitable missile\n"
              "<w>i</w> : choose a missile from the inventory\n",
              nullptr);
    // No help menu and an easy exit. With no first key given, the page opens at the default that
    // show_help_page declares.
    show_help_page(cols.composed_lines(), false, true);
}
