// An inscription is the player's own text: every message that names an
// inscribed item shows it exactly as typed, never read as colour mark-up,
// whether or not the line also holds a "</".
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "actions/delay_completion.h"
#include "combat/beam.h"
#include "equip_fixture.h"
#include "foundation/format.h"
#include "foundation/message_history.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "game/world_turn.h"
#include "help/describe_item_text.h"
#include "help/describe_print.h"
#include "item_rules/drop.h"
#include "item_rules/enchant.h"
#include "item_rules/jewellery.h"
#include "item_rules/potion.h"
#include "item_rules/throw_item.h"
#include "item_rules/wield.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/spl-self-enchant.h"
#include "magic/spl-strikes.h"
#include "player/quiver.h"
#include "player_rules/butcher.h"
#include "view/targeting.h"

namespace
{
// Two static helpers, one for plain substring search and one that drains the message history,
// serve the tests below. They work on the shared player and message state, so each test builds its
// item in pack slot 0, acts, and then reads what was said.
class InscribedNamesTest : public EquipTest
{
protected:
    static bool has(const std::string& text, const std::string& part)
    {
        // An empty part is found in any text, so the expected string must hold something for the
        // check to mean anything.
        return text.find(part) != std::string::npos;
    }
    // The messages since the last look as the player reads them: the
    // history keeps mark-up, so each is shown as its plain text.
    static std::string read_messages()
    {
        // The flush has to come before the loop: a message still held back would be missing from
        // this reading and could turn up in the next one.
        flush_pending_message();
        std::string all;
        // Each stored message gets its own newline. A line that was split over several slots
        // therefore comes back with newlines inside the name, and callers strip them with
        // without_blanks before searching.
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += formatted_plain_text(parse_formatted_text(std::string(stored_message(slot).text))) + "\n";
        // Clearing here is what makes the next reading start empty. The loops below depend on it:
        // without it a case could pass on the text of the case before.
        clear_message_history();
        return all;
    }
};

// Both the text read and the text expected go through this, so the place where a long line was
// broken makes no difference: "You drop a dart {" becomes "Youdropadart{". The price is that a
// lost or doubled blank goes unnoticed. The string is taken by value, so the caller's stays as it
// was.
static std::string without_blanks(std::string text)
{
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
        text.end());
    return text;
}

// The set-ups and the acts stand in two arrays joined by index: entry i of actions prepares pack
// slot 0, entry i of do_it acts on it. Each pair runs with five inscriptions, and the message must
// hold the lead-up, the inscription and the closing brace in one unbroken run.
TEST_F(InscribedNamesTest, EveryActionShowsTheInscriptionAsTyped)
{
    struct action
    {
        const char* name;
        // Despite its name this does no more than prepare the item; the act under test is the
        // function at the same index in do_it.
        std::function<void()> run;
        const char* before; // the text that leads up to the inscribed name
    };
    // The order must match do_it entry for entry. A new row has to go in at the same place in both
    // arrays, or an item is prepared for one act and put through another.
    const action actions[] = {
        {"drop", [this] { give(0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN)); },
         "You drop a dagger {"},
        {"throw", [this] { give(0, make_item(OBJ_MISSILES, MI_DART, ISFLAG_TYPE_KNOWN)); },
         "You throw a dart {"},
        {"wear", [this] { give(0, make_item(OBJ_ARMOUR, ARM_CLOAK, ISFLAG_IDENT_MASK)); },
         "You finish putting on your +0 cloak {"},
        {"remove",
         [this] {
             // The ring has to be worn and not merely carried, since the act takes it off; the 0
             // is the pack slot that remove_jewellery is given later.
             equip(EQ_LEFT_RING, 0,
                   make_item(OBJ_JEWELLERY, RING_SEE_INVISIBLE, ISFLAG_IDENT_MASK));
         },
         "You remove your ring of see invisible {"},
        {"quiver", [this] { give(0, make_item(OBJ_MISSILES, MI_DART, ISFLAG_TYPE_KNOWN)); },
         "Quivering a - a dart {"},
        {"quaff",
         [this]
         {
             // The amulet is made without identification flags and the kind table is emptied
             // first, so it starts out unknown. The expected line gives the kind's full name,
             // which the quaff has to bring out. The reset is needed in each round because an
             // earlier one may have left the kind known.
             reset_type_id_table();
             equip(EQ_AMULET, 0, make_item(OBJ_JEWELLERY, AMU_CONTROLLED_FLIGHT));
             // An earlier round's potion leaves the player levitating; setting this to zero makes
             // each quaff start the effect afresh.
             you.duration[DUR_LEVITATION] = 0;
         },
         "You are wearing: a - an amulet of controlled flight (around neck) {"},
        {"put on a ring",
         [this] { give(0, make_item(OBJ_JEWELLERY, RING_SEE_INVISIBLE, ISFLAG_IDENT_MASK)); },
         "a - a ring of see invisible (left hand) {"},
        {"butcher", [this] { give(0, make_item(OBJ_WEAPONS, WPN_CLUB, ISFLAG_TYPE_KNOWN)); },
         "Switching back to a - a club (quivered) {"},
    };
    // Each act names slot 0, or the letter of that slot, because that is where the matching set-up
    // leaves the item.
    const std::function<void()> do_it[] = {
        [] { drop_item(0, 1, false); },
        []
        {
            // The target is filled in by hand, four cells along x from the player and marked
            // valid, so the throw has its target ready and need not ask for one.
            beam bolt;
            target_choice t;
            t.valid = t.is_target = true;
            t.target = you.pos() + coord_def(4, 0);
            throw_item(bolt, 0, false, 0, &t);
        },
        [] { finish_wearing_armour(0); },
        [] { remove_jewellery(0); },
        []
        {
            // The key goes into the buffer before the quiver is asked for, so the choice finds its
            // answer waiting; "a" is the letter of slot 0, as the expected "a - a dart" shows.
            add_key_to_buffer('a');
            choose_quiver_item();
        },
        [] { apply_potion(POT_LEVITATION, 40, true, true); },
        [] { puton_jewellery(0); },
        [] { restore_weapon_after_butchering(0); },
    };
    // This compares the number of entries and not their order, so two rows swapped in one array
    // still compile.
    static_assert(sizeof actions / sizeof actions[0] == sizeof do_it / sizeof do_it[0], "");
    // The last is longer than any buffer a line might be formatted in.
    for (const std::string& inscription :
         {std::string("Bo</w>x<3"), std::string("a<3"), std::string("$x"), std::string(200, 'q'),
          std::string(450, 'q')})
        for (size_t i = 0; i < sizeof actions / sizeof actions[0]; ++i)
        {
            SCOPED_TRACE(std::string(actions[i].name) + " " + inscription);
            // Each round needs slot 0 free for its own item; the previous act may have left a
            // dagger, a ring or a club there.
            empty_player_pack();
            new_action();
            actions[i].run();
            // The inscription can go on only after the set-up, which puts a whole new item into
            // the slot. Written earlier, it would be replaced along with the old item.
            you.inv[0].inscription = inscription;
            said();
            do_it[i]();
            // A long line is shown as several; the name runs on whole
            // across them.
            const std::string text = read_messages();
            // For the dagger inscribed "a<3" the text sought is "Youdropadagger{a<3}". The closing
            // brace belongs to it: without it a name cut short at the end of the inscription could
            // still match the beginning of a longer one.
            EXPECT_TRUE(
                has(without_blanks(text), without_blanks(actions[i].before + inscription + "}")))
                << text;
        }
    // The pack and the kind table are shared with whatever test runs next, and the rounds above
    // may have left kinds known, so both are put back.
    empty_player_pack();
    reset_type_id_table();
}

// The inscriptions a player may type: mark-up, a lone "<", the description
// screen's line break, and one long enough to pass any fixed buffer.
static const std::string typed_inscriptions[] = {"Bo</w>x<3", "a<3", "$x", std::string(200, 'q')};

// Unlike the paired arrays above, each row here carries its own set-up and act, so a row can be
// added or moved alone. The text after the name is checked as well, which shows that the message
// goes on correctly once the inscription has ended.
TEST_F(InscribedNamesTest, SpellsBrandsAndTimedActionsShowTheWholeInscription)
{
    struct action
    {
        const char* name;
        std::function<void()> set_up; // puts the item in pack slot 0
        std::function<void()> act;
        const char* before; // the text that leads up to the inscribed name
        const char* after;  // the text that follows it
    };
    // A wielded weapon whose cast brand runs, for vorpalise weapon to make
    // it lasting.
    const auto running_brand = [this](int sub_type, int brand)
    {
        // The inner function runs long after the outer call has returned, so sub_type and brand
        // are captured by value; references to them would be dangling by then.
        return [this, sub_type, brand]
        {
            equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, sub_type, ISFLAG_IDENT_MASK));
            set_item_ego_type(you.inv[0], OBJ_WEAPONS, brand);
            // Any time above zero marks the brand as one still running. The loop sets this to zero
            // before the set-up, so rows that leave it alone start with none.
            you.duration[DUR_WEAPON_BRAND] = 10;
        };
    };
    const std::function<void()> vorpalise = [] { vorpalise_weapon(); };
    const action actions[] = {
        {"read enchant weapon",
         [this] { equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK)); },
         [] { enchant_weapon_effect(ENCHANT_TO_HIT, false, you.inv[0]); }, "dagger {",
         "} glows green for a moment."},
        {"read enchant weapon to damage",
         [this] { equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK)); },
         [] { enchant_weapon_effect(ENCHANT_TO_DAM, false, you.inv[0]); }, "dagger {",
         "} glows red for a moment."},
        {"read enchant weapon on darts",
         [this]
         {
             // The reference leads to the item in the pack slot, so the quantity is changed there.
             // Five darts make the name plural and the verb with it: "darts {...} glow" where a
             // single weapon "glows".
             item_record& darts =
                 equip(EQ_WEAPON, 0, make_item(OBJ_MISSILES, MI_DART, ISFLAG_IDENT_MASK));
             darts.quantity = 5;
         },
         [] { enchant_weapon_effect(ENCHANT_TO_HIT, false, you.inv[0]); }, "darts {",
         "} glow red for a moment."},
        {"read enchant weapon on a cursed weapon at its limit",
         [this]
         {
             // The row needs both the curse and the plus of 9. The same scroll on a plain dagger
             // glows green, and here the expected line is the silver glow instead.
             item_record& dagger =
                 equip(EQ_WEAPON, 0,
                       make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK | ISFLAG_CURSED));
             dagger.plus = 9;
         },
         [] { enchant_weapon_effect(ENCHANT_TO_HIT, false, you.inv[0]); }, "dagger {",
         "} glows silver for a moment."},
        {"read enchant weapon III",
         [this] { equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK)); },
         [] { enchant_weapon_three(); }, "dagger {", "} glows bright yellow for a while."},
        {"read enchant armour",
         [this] { equip(EQ_CLOAK, 0, make_item(OBJ_ARMOUR, ARM_CLOAK, ISFLAG_IDENT_MASK)); },
         []
         {
             // The call needs a variable to write the change of armour class into; the row judges
             // the message and leaves the number unread.
             int ac_change = 0;
             enchant_armour_effect(ac_change, false, you.inv[0]);
         },
         "cloak {", "} glows green for a moment."},
        {"read enchant armour on a hide",
         [this]
         { equip(EQ_BODY_ARMOUR, 0, make_item(OBJ_ARMOUR, ARM_TROLL_HIDE, ISFLAG_IDENT_MASK)); },
         []
         {
             // The line names the hide although the act changes the armour, so the name has to be
             // formed while the item is still a hide.
             int ac_change = 0;
             enchant_armour_effect(ac_change, false, you.inv[0]);
         },
         "hide {", "} glows purple and changes!"},
        {"read vorpalise weapon on a plain weapon",
         [this] { equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK)); },
         [] { vorpalise_weapon(); }, "dagger {", "} emits a brilliant flash of light!"},
        {"make a flame brand last", running_brand(WPN_DAGGER, SPWPN_FLAMING), vorpalise,
         "dagger of flaming {", "} is engulfed in an explosion of flames!"},
        {"make a freezing brand last", running_brand(WPN_DAGGER, SPWPN_FREEZING), vorpalise,
         "dagger of freezing {", "} glows brilliantly blue for a moment."},
        {"make a venom brand last", running_brand(WPN_DAGGER, SPWPN_VENOM), vorpalise,
         "dagger of venom {", "} seems more permanently poisoned."},
        {"make a draining brand last", running_brand(WPN_DAGGER, SPWPN_DRAINING), vorpalise,
         "dagger of draining {", "} thirsts for the lives of mortals!"},
        {"make a sharp vorpal brand last", running_brand(WPN_DAGGER, SPWPN_VORPAL), vorpalise,
         "dagger of stabbing {", "}'s sharpness seems more permanent."},
        {"make a heavy vorpal brand last", running_brand(WPN_CLUB, SPWPN_VORPAL), vorpalise,
         "club of crushing {", "}'s heaviness feels very stable."},
        {"make a pain brand last", running_brand(WPN_DAGGER, SPWPN_PAIN), vorpalise,
         "dagger of pain {", "} shrieks out in agony!"},
        {"make a distortion brand last", running_brand(WPN_DAGGER, SPWPN_DISTORTION), vorpalise,
         "dagger of distortion {", "} twongs alarmingly."},
        {"cast a flame brand",
         [this] { equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK)); },
         [] { brand_weapon(SPWPN_FLAMING, 50); }, "dagger {", "} bursts into flame!"},
        {"cast a flame brand while it runs",
         [this]
         {
             // Brand and running time are both set, so the cast meets its own brand already at
             // work and answers with a flash. On the bare dagger of the row before, it bursts into
             // flame.
             equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK));
             set_item_ego_type(you.inv[0], OBJ_WEAPONS, SPWPN_FLAMING);
             you.duration[DUR_WEAPON_BRAND] = 10;
         },
         [] { brand_weapon(SPWPN_FLAMING, 50); }, "dagger of flaming {", "} flashes."},
        {"unwield a flaming weapon",
         [this]
         {
             // The brand is given without any running time, so it counts as the weapon's own and
             // not as one left by a spell.
             equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK));
             set_item_ego_type(you.inv[0], OBJ_WEAPONS, SPWPN_FLAMING);
         },
         [] { unwield_effects(true); }, "dagger of flaming {", "} stops flaming."},
        {"put on armour over several turns",
         [this] { give(0, make_item(OBJ_ARMOUR, ARM_CLOAK, ISFLAG_IDENT_MASK)); },
         []
         {
             // Three turns are queued and one is run, which stops the work halfway: the expected
             // line is "You continue", not the "You finish" of a completed delay.
             queue_delay(DELAY_ARMOUR_ON, 3, 0);
             run_delay_turn();
             // The turns left over must go, or a later row that runs a delay or a world turn would
             // meet the unfinished work of this one.
             you.delay_queue.clear();
         },
         "You continue putting on your +0 cloak {", "}."},
        {"take off armour over several turns",
         [this] { equip(EQ_CLOAK, 0, make_item(OBJ_ARMOUR, ARM_CLOAK, ISFLAG_IDENT_MASK)); },
         []
         {
             // The cloak starts out worn this time. As above, one turn of three is run so that the
             // line for work still going on is the one that appears.
             queue_delay(DELAY_ARMOUR_OFF, 3, 0);
             run_delay_turn();
             you.delay_queue.clear();
         },
         "You continue taking off your +0 cloak {", "}."},
        {"blood potions coagulating",
         [this]
         {
             item_record& blood = give(0, make_item(OBJ_POTIONS, POT_BLOOD, ISFLAG_IDENT_MASK));
             // Two potions, with the same 2 passed as the number changing, make the whole stack
             // change at once; the line then reads "Your 2 potions of blood".
             blood.quantity = 2;
         },
         []
         {
             // With both potions changing, the %s comes out empty, and the line ends in
             // "coagulate." with nothing added to the verb.
             std::string verb = "coagulate%s";
             announce_potion_stack_change(you.inv[0], 2, verb);
         },
         "Your 2 potions of blood {", "} coagulate."},
        {"the brand running out",
         [this]
         {
             equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK));
             set_item_ego_type(you.inv[0], OBJ_WEAPONS, SPWPN_FLAMING);
             // With one unit of time left, a single world turn ends the brand. The expected name
             // is "dagger {" and not "dagger of flaming {", so the message must name the weapon
             // without the brand it has just lost.
             you.duration[DUR_WEAPON_BRAND] = 1;
         },
         [] { world_turn(); }, "dagger {", "} goes out."},
        {"cast poison ammunition",
         [this] { equip(EQ_WEAPON, 0, make_item(OBJ_MISSILES, MI_DART, ISFLAG_IDENT_MASK)); },
         [] { cast_poison_ammunition(); }, "dart {", "} is covered in a thin film of poison."},
    };
    for (const std::string& inscription : typed_inscriptions)
        for (const action& a : actions)
        {
            SCOPED_TRACE(std::string(a.name) + " " + inscription);
            empty_player_pack();
            new_action();
            // This must stand before the set-up. Rows with a running brand set their own time
            // there, and rows without one must not inherit what an earlier cast left behind.
            you.duration[DUR_WEAPON_BRAND] = 0;
            a.set_up();
            you.inv[0].inscription = inscription;
            said();
            a.act();
            // A long line is shown as several; the name runs on whole
            // across them.
            const std::string text = read_messages();
            // For the first row and "$x" the text sought is "dagger{$x}glowsgreenforamoment." in
            // one piece, so anything lost or added on either side of the inscription makes the
            // search fail.
            EXPECT_TRUE(has(without_blanks(text), without_blanks(a.before + inscription + a.after)))
                << text;
        }
    empty_player_pack();
}

// Dropping one dart and then another says the same line twice: the window,
// wide enough for the line, shows it once with its count, the long
// inscription whole before it.
TEST_F(InscribedNamesTest, ARepeatedMessageShowsTheWholeInscriptionAndItsCount)
{
    options.msg_condense_repeats = true;
    // The whole line is 17 characters up to the brace, 200 of inscription and 7 for "}. (x2)", 224
    // in all. It fits into 300 columns in one piece but would be broken up at 80.
    set_screen_size(300, 25);
    const std::string inscription(200, 'q');
    item_record& darts = give(0, make_item(OBJ_MISSILES, MI_DART, ISFLAG_TYPE_KNOWN));
    // With three darts, two can be dropped and one is still left, so both drops work on the same
    // inscribed stack in slot 0 and say the same thing.
    darts.quantity = 3;
    darts.inscription = inscription;
    mesclr(true);
    said();
    drop_item(0, 1, false);
    drop_item(0, 1, false);
    // The repeated line has to reach the window before the window is read, so whatever is pending
    // is flushed first.
    flush_pending_message();
    std::string window;
    // The rows are joined without a separator, so it does not matter which of them holds the line.
    for (int line = 0; line < yorel_view.msg_size.y; ++line)
        window += message_window_line(line);
    EXPECT_TRUE(has(window, "You drop a dart {" + inscription + "}. (x2)")) << window;
    // The screen size is shared state; 80 by 25 is put back so that later tests do not run on the
    // wide screen.
    set_screen_size(80, 25);
    empty_player_pack();
}

// An inscribed item keeps its database description, and its name shows
// whole on the description screen, a "$" in it breaking no line.
TEST_F(InscribedNamesTest, TheDescriptionOfAnInscribedItemIsItsKinds)
{
    for (const std::string& inscription : typed_inscriptions)
    {
        SCOPED_TRACE(inscription);
        item_record dagger = make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK);
        // The description is taken once before the inscription is written, as the text against
        // which the inscribed one is measured.
        const std::string plain = item_description_text(dagger, true, false, true);
        dagger.inscription = inscription;
        const std::string text = item_description_text(dagger, true, false, true);
        // The title names the item as typed; all below it is the kind's.
        EXPECT_TRUE(has(text, "{" + inscription + "}$$")) << text;
        // The first text is cut at its first "$$". The second is cut at "}$$", one character
        // further on to step over the brace. Both then begin with "$$" and must agree to the end.
        EXPECT_EQ(plain.substr(plain.find("$$")), text.substr(text.find("}$$") + 1));

        // On the screen the title is one line as typed (the long one runs
        // on whole over the next), and the empty line follows it.
        description_parts parts;
        item_description_record(dagger, true, true, parts);
        struct screen : description_processor
        {
            // The list starts with one empty line because print appends to the last line, and
            // back() on an empty vector is undefined.
            std::vector<std::string> lines{""};
            int width() const override { return 79; }
            int height() const override { return 24; }
            void print(const std::string& piece) override { lines.back() += piece; }
            void next_line() override { lines.emplace_back(); }
        } shown;
        print_description_wrapped(shown, parts);
        const std::string title = "A +0,+0 dagger {" + inscription + "}";
        size_t rows = 0;
        std::string first;
        // The title is read from the first line up to the first empty one. The bound is tested
        // before the line is looked at, so a screen with no empty line ends the loop instead of
        // running past the list.
        while (rows < shown.lines.size() && !shown.lines[rows].empty())
            first += shown.lines[rows++];
        EXPECT_EQ(without_blanks(first), without_blanks(title));
        // "A +0,+0 dagger {" is 16 characters, so "$x" gives a title of 19 and one row. The long
        // one has 217, which would fit into three rows of 79 if cut anywhere. Broken at the blank,
        // it leaves "A +0,+0 dagger" alone on the first row and spreads the remaining 202
        // characters over 79, 79 and 44: four rows.
        EXPECT_EQ(rows, title.size() <= 79 ? 1u : 4u);
        // This is an ASSERT because the next check indexes the list at rows + 1. Line rows is the
        // empty one, and the line after it must hold text, so exactly one empty line follows the
        // title.
        ASSERT_LT(rows + 1, shown.lines.size());
        EXPECT_NE(shown.lines[rows + 1], "");
    }
}
} // namespace
