// The tutorial's notes under the item screen: one for every class with the
// pick-up hint it settles, and the notes that follow the character and the
// item: wielded or not, skills trained, species, god, tutorial kind, curse,
// rot, pack or floor; names keep their "<" as text.
#include <gtest/gtest.h>

#include <string>

#include "config/macro.h"
#include "frontend/libgui.h"
#include "help/tutorial.h"
#include "help/tutorial_notes_items.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "message_fixture.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "test_items.h"

namespace
{
// Sets up a bare human character with an empty pack and the tutorial hints pending, so a test
// changes only what its expected note depends on. The helpers put items into the pack, draw a note
// on the cleared screen and read it back as one string, and count the hints still pending. Items,
// character and tutorial options are globals that the note code reads, so tests steer it by
// writing to them first and calling note() afterwards.
class ItemNoteTest : public MessageWindowTest
{
protected:
    // The base fixture goes first because it provides the window the notes are drawn in. The order
    // at the end matters too: assigning a new tutorial_state replaces the whole struct, so the
    // event flags and the count of events left have to be filled in after it or they would be
    // lost.
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        build_item_prop_index();
        saved_ids = get_typeid_array();
        empty_player_pack();
        you.species = SP_HUMAN;
        you.skills.init(0);
        you.spell_count = 0;
        options.tutorial = tutorial_state();
        init_tutorial_event_flags(true);
        options.tutorial.events_left = TUTORIAL_EVENTS;
    }
    // Undoes the shared state before the base fixture closes down. The identification table is
    // written back from the copy taken in SetUp, so nothing a test identifies leaks into the next
    // one.
    void TearDown() override
    {
        options.tutorial = tutorial_state();
        get_typeid_array() = saved_ids;
        empty_player_pack();
        MessageWindowTest::TearDown();
    }

    // Returns a reference into the pack, not to the argument, so later changes such as setting
    // flags or quantity reach the item the game sees. The link must equal the array index, because
    // notes derive the item's letter from its slot: slot 2 is shown as c and slot 3 as d.
    static item_record& carry(int slot, item_record item)
    {
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        you.inv[slot] = item;
        return you.inv[slot];
    }

    // The note as the screen shows it, rows joined by blanks.
    static std::string note(const item_record& item)
    {
        // Without the clearing, rows left by an earlier and longer note would be read back as part
        // of this one.
        clear_screen();
        goto_region_xy(1, 1);
        tutorial_item_note(item);
        std::string text;
        for (int y = 1; y <= screen_rows(); ++y)
            if (!screen_line_text(y).empty())
                text += screen_line_text(y) + " ";
        // Each non-empty row adds its text and one blank, so a sentence wrapped over two rows can
        // be matched as a single string, and a note's last full stop is followed by a blank. With
        // no rows written the result is the empty string, which is how tests recognise "no note".
        return text;
    }
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    // Pending flags add one each, so comparing the sum with the number of slots shows how many
    // hints a note has settled, not just whether the expected one went.
    static int pending_count()
    {
        int count = 0;
        for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
            count += options.tutorial.event_pending[event];
        return count;
    }

    // Copy of the global identification table as it was before the test.
    type_id_array saved_ids;
};
} // namespace

TEST_F(ItemNoteTest, EachClassHasItsNoteAndSettlesItsHint)
{
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK);
    // This value keeps the chunk fresh, as it does for the corpse below; the corpse test uses 50
    // to get a rotten one.
    chunk.special = 200;
    item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY);
    corpse.special = 200;
    item_record arrows = make_item(OBJ_MISSILES, MI_ARROW);
    // More than one, so the note speaks of "these arrows"; a single one gives "this arrow".
    arrows.quantity = 5;
    // The event is the index of the hint that looking at the item must clear. Some rows share one,
    // such as manual and book with 4, or staff and rod with 7, because the hint belongs to the
    // item class while the wording depends on the kind within it.
    const struct
    {
        const char* what;
        item_record item;
        int event;
        const char* text;
    } cases[] = {
        {"potion", make_item(OBJ_POTIONS, POT_HEALING), 1,
         "Type q to quaff this potion or simply click on it with your left mouse button."},
        {"scroll", make_item(OBJ_SCROLLS, SCR_IDENTIFY), 2,
         "Type r to read this scroll or simply click on it with your left mouse button."},
        {"wand", make_item(OBJ_WANDS, WAND_FLAME), 3,
         "The magic within can be unleashed by evoking (V) it. Alternatively, simply click on "
         "its tile."},
        {"manual", make_item(OBJ_BOOKS, BOOK_MANUAL), 4, "A manual can greatly help you"},
        {"book", make_item(OBJ_BOOKS, 0), 4,
         "It's a book, you can read it, something that can also be achieved by clicking on its "
         "tile in your inventory. "},
        {"ring", make_item(OBJ_JEWELLERY, RING_STRENGTH), 5,
         "Jewellery can be Put on or Removed again"},
        {"misc", make_item(OBJ_MISCELLANY, MISC_BOX_OF_BEASTS), 6,
         "Miscellaneous items sometimes harbour magical powers that can be harnessed by "
         "eVoking the item."},
        {"staff", make_item(OBJ_STAVES, STAFF_CONJURATION), 7,
         "This staff can enhance your spellcasting of specific spell schools."},
        {"rod", make_item(OBJ_STAVES, STAFF_FIRST_ROD), 7,
         "To find out what this rod might do, you have to wield and evoke it"},
        {"weapon", make_item(OBJ_WEAPONS, WPN_LONG_SWORD), 8,
         "You can wield this weapon with w, or use ' to switch between the weapons in slot a and "
         "b. (Use =i to adjust item slots.)"},
        {"missile", arrows, 9,
         "To shoot these arrows, first you need to wield an appropriate launcher."},
        {"armour", make_item(OBJ_ARMOUR, ARM_ROBE), 10,
         "simply click on their tiles to perform either action. "},
        {"food", chunk, 12,
         "Food can simply be eaten, something you can also do by left clicking on it. Note that "
         "most species refuse to eat raw meat unless really hungry. "},
        {"corpse", corpse, 13, "Corpses lying on the floor can be chopped up"},
        {"skeleton", make_item(OBJ_CORPSES, CORPSE_SKELETON), 13,
         "Skeletons can be used as components for certain necromantic spells."},
    };
    for (const auto& c : cases)
    {
        // Needed in every round: a hint cleared by an earlier row would spoil the count, and the
        // second of two rows sharing an event would pass without settling anything.
        init_tutorial_event_flags(true);
        const std::string text = note(c.item);
        EXPECT_TRUE(has(text, c.text)) << c.what << ": " << text;
        // Catches notes whose pieces are joined so that a sentence ends in two full stops.
        EXPECT_FALSE(has(text, "..")) << c.what << ": " << text;
        EXPECT_FALSE(options.tutorial.event_pending[c.event]) << c.what;
        // Together with the check before it, this proves that the expected hint was settled and no
        // other.
        EXPECT_EQ(pending_count(), TUTORIAL_EVENT_SLOTS - 1) << c.what;
        // Settling a hint by looking at an item must not use up one of the remaining events.
        EXPECT_EQ(options.tutorial.events_left, TUTORIAL_EVENTS) << c.what;
    }

    // Gold has no note and settles nothing.
    init_tutorial_event_flags(true);
    EXPECT_EQ(note(make_item(OBJ_GOLD, 0)), "");
    EXPECT_EQ(pending_count(), TUTORIAL_EVENT_SLOTS);
}

TEST_F(ItemNoteTest, IdentifiedArtefactWeapons)
{
    item_record plain =
        make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_RANDOM_ARTEFACT | ISFLAG_TYPE_KNOWN);
    // Creates the property vector that the copies below write into by index, so it must exist
    // before they are made.
    make_artefact_vector(plain, RANDART_PROPS_KEY, false);
    // Neither an ability nor a resistance: no note, and the weapon hint
    // stays pending.
    EXPECT_EQ(note(plain), "");
    EXPECT_TRUE(options.tutorial.event_pending[8]);

    // Both variants are copied from the plain sword, not from each other, so each has just the one
    // property added here and its note can be traced to it.
    item_record fiery = plain;
    fiery.props[RANDART_PROPS_KEY].get_vector()[RAP_FIRE].get_short() = 1;
    EXPECT_TRUE(has(note(fiery), "This weapon offers its wearer protection from certain sources. "
                                 "For an overview of your resistances"));
    item_record blinking = plain;
    blinking.props[RANDART_PROPS_KEY].get_vector()[RAP_BLINK].get_short() = 1;
    EXPECT_TRUE(has(note(blinking), "When wielded, some weapons (such as this one) offer certain "
                                    "abilities you can activate. To do this, first wield it, then "
                                    "enter the ability menu with a"));
    // The flags are not reset within this test, so this covers the resistance and ability notes as
    // well: neither settles the weapon hint.
    EXPECT_TRUE(options.tutorial.event_pending[8]);
}

TEST_F(ItemNoteTest, WeaponsFollowTheWieldingAndTheSkills)
{
    item_record& sword = carry(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    // Axes at 5 against Long Blades at 0 is a wide enough lead for the note to advise against the
    // sword.
    you.skills[SK_AXES] = 5;
    std::string text = note(sword);
    EXPECT_TRUE(has(text, "On second look, you've been training in Axes for a while, so maybe you "
                          "should continue training that rather than Long Blades."))
        << text;
    // With Unarmed Combat at 6 and Axes still at 5, the advice must name the higher of the two.
    you.skills[SK_UNARMED_COMBAT] = 6;
    EXPECT_TRUE(has(note(sword), "training in Unarmed Combat for a while"));
    // The best skill is still ahead, 6 against 4, but a lead of two is too small for the advice to
    // appear.
    you.skills[SK_LONG_BLADES] = 4;
    EXPECT_FALSE(has(note(sword), "On second look"));

    // The equipment entry holds a pack slot, so 0 means the sword carried in slot 0 and not an
    // empty hand.
    you.equip[EQ_WEAPON] = 0;
    text = note(sword);
    EXPECT_TRUE(has(text, "To attack a monster, you can simply walk into it.")) << text;
    EXPECT_FALSE(has(text, "You can wield this weapon"));

    // A wielded launcher fires its ammunition; the arrows say so.
    item_record& bow = carry(1, make_item(OBJ_WEAPONS, WPN_BOW));
    // Moves the wielding from the sword to the bow in slot 1, which also makes it the matching
    // launcher for the arrow below.
    you.equip[EQ_WEAPON] = 1;
    EXPECT_TRUE(has(note(bow), "To attack a monster, you only need to fire the appropriate type "
                               "of ammunition. You'll then be taken to target mode"));
    item_record& arrow = carry(2, make_item(OBJ_MISSILES, MI_ARROW));
    text = note(arrow);
    EXPECT_TRUE(has(text, "As you're already wielding the appropriate launcher, you can simply "
                          "fire this arrow. You'll then be taken to target mode"))
        << text;
    EXPECT_TRUE(has(text, "If you miss, ff fires at the same target again."));
}

TEST_F(ItemNoteTest, ThrowableAndCursedWeapons)
{
    // Slot 3 is what makes the expected text say "then d". The curse is both present and known, so
    // a missing curse note cannot be put down to the character not knowing about it.
    item_record& dagger = carry(3, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_CURSE_KNOWN));
    dagger.flags |= ISFLAG_CURSED;
    // A precondition: if the dagger could not be thrown, the fire text would not compete with the
    // curse note and the checks below would mean nothing, so the test stops here.
    ASSERT_TRUE(is_throwable(&you, dagger, false));
    // The fire text takes the extra place, so the curse note is left out.
    std::string text = note(dagger);
    EXPECT_TRUE(has(text, "Some weapons (including this one), can also be fired. To do this, type "
                          "f to fire, then d for this dagger. You'll then"))
        << text;
    EXPECT_FALSE(has(text, "Once wielded, a cursed weapon"));

    item_record& sword = carry(4, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_CURSE_KNOWN));
    sword.flags |= ISFLAG_CURSED;
    // The dagger's note has been shown already, so the flags are renewed to make sure that the
    // sword itself clears both hints checked below.
    init_tutorial_event_flags(true);
    text = note(sword);
    EXPECT_TRUE(has(text, "Once wielded, a cursed weapon won't leave your hands again")) << text;
    EXPECT_FALSE(has(text, "(Throwing it is safe, though.)"));
    // One look can settle two hints: the known curse clears 54 in addition to the weapon hint 8.
    EXPECT_FALSE(options.tutorial.event_pending[54]);
    EXPECT_FALSE(options.tutorial.event_pending[8]);
}

TEST_F(ItemNoteTest, MissilesNameThemselvesAndKeepTheirMarkUp)
{
    item_record& darts = carry(2, make_item(OBJ_MISSILES, MI_DART));
    darts.quantity = 3;
    // This looks like a colour tag. It has to be escaped on its way to the screen, or the tag
    // would be taken as a colour change and its text would be missing from the row.
    darts.inscription = "<red>x";
    const std::string text = note(darts);
    EXPECT_TRUE(has(text, "<red>x")) << text;
    EXPECT_TRUE(has(text, "can be fired without the use of a launcher. To do this, type f to "
                          "fire, then c for these darts. You'll then be taken"))
        << text;
}

TEST_F(ItemNoteTest, ArmourByCharacter)
{
    item_record boots = make_item(OBJ_ARMOUR, ARM_BOOTS, ISFLAG_CURSE_KNOWN);
    boots.flags |= ISFLAG_CURSED;
    EXPECT_TRUE(has(note(boots), "A cursed piece of armour, once worn, cannot be removed"));
    // The same boots are used again, so only the species differs. Being unable to wear them
    // replaces both the curse warning and the general advice on wearing armour.
    you.species = SP_CENTAUR;
    std::string text = note(boots);
    EXPECT_TRUE(has(text, "As a Centaur you cannot wear boots. (Type A to see a list of your "
                          "mutations and innate abilities.)"))
        << text;
    EXPECT_FALSE(has(text, "cursed"));
    EXPECT_FALSE(has(text, "You can wear pieces"));

    you.species = SP_MINOTAUR;
    EXPECT_TRUE(has(note(make_item(OBJ_ARMOUR, ARM_HELMET)), "As a Minotaur you cannot wear "
                                                             "helmets."));
    you.species = SP_HUMAN;
    // Here the refusal names the species the armour is made for, not the character's own as in the
    // two cases above.
    EXPECT_TRUE(
        has(note(make_item(OBJ_ARMOUR, ARM_NAGA_BARDING)), "Only nagas can wear naga barding."));

    // The tutorial kind picks the warning: with 1 the shield note is about casting spells, with 2
    // about shooting arrows. The robe is the counter-example, body armour that must not bring up
    // the evasion warning.
    options.tutorial.tutorial_kind = 1;
    EXPECT_TRUE(has(note(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL)),
                    "Note that body armour with high evasion penalties may hinder your ability"));
    EXPECT_FALSE(has(note(make_item(OBJ_ARMOUR, ARM_ROBE)), "evasion penalties"));
    EXPECT_TRUE(has(note(make_item(OBJ_ARMOUR, ARM_SHIELD)),
                    "Note that shields will hinder your ability to cast spells; the larger the "
                    "shield, the bigger the penalty."));
    options.tutorial.tutorial_kind = 2;
    EXPECT_TRUE(has(note(make_item(OBJ_ARMOUR, ARM_SHIELD)),
                    "greatly decrease the speed at which you can shoot arrows."));

    // An unusual look settles the hint on unusual items too.
    options.tutorial.tutorial_kind = 0;
    // The armour notes above have already been shown, so hint 10 must be made pending again before
    // its clearing proves anything.
    init_tutorial_event_flags(true);
    item_record shiny = make_item(OBJ_ARMOUR, ARM_LEATHER_ARMOUR);
    shiny.flags |= GLOWING_APPEARANCE;
    EXPECT_TRUE(has(note(shiny), "Weapons and armour that have unusual descriptions like this"));
    EXPECT_FALSE(options.tutorial.event_pending[11]);
    EXPECT_FALSE(options.tutorial.event_pending[10]);
}

TEST_F(ItemNoteTest, BooksByGodAndSpellcasting)
{
    item_record unknown = make_item(OBJ_BOOKS, 0);
    item_record destruction = make_item(OBJ_BOOKS, BOOK_DESTRUCTION, ISFLAG_TYPE_KNOWN);
    // Same book as the unknown one apart from the identification flag, so any difference between
    // their notes comes from that flag.
    item_record known = make_item(OBJ_BOOKS, 0, ISFLAG_TYPE_KNOWN);

    you.religion = GOD_VEZU;
    std::string text = note(unknown);
    EXPECT_TRUE(has(text, "It's a book, you can read it. As a worshipper of Vezu, though, you "
                          "might instead wish to burn this tome of hated magic"))
        << text;
    EXPECT_TRUE(has(note(known), "A spellbook! You could Memorise some spells and then cast them "
                                 "with z. As a worshipper of Vezu"));
    // The religion is still Vezu at this point, so the burning advice is missing because of the
    // book and not because the god has changed.
    EXPECT_TRUE(has(note(destruction), "This magical item can cause great destruction"));
    EXPECT_FALSE(has(note(destruction), "burn this tome"));

    // Without the god the note for the identified book turns to Spellcasting, which is still 0
    // from SetUp, and tells the player to wait.
    you.religion = GOD_NO_GOD;
    EXPECT_TRUE(has(note(known), "For now, however, that will have to wait until you've learned "
                                 "the basics of Spellcasting"));
    // The skill and the number of known spells are raised together; with both at 1 the note
    // explains casting with z instead of telling the player to wait.
    you.skills[SK_SPELLCASTING] = 1;
    you.spell_count = 1;
    text = note(known);
    EXPECT_TRUE(has(text, "To do magic, type z and choose a spell, e.g. a (check with ?). For "
                          "attack spells you'll then be taken"))
        << text;
    EXPECT_TRUE(has(text, "If you miss, zap fires at the same target again."));
}

TEST_F(ItemNoteTest, CorpsesByRotPlaceAndGod)
{
    item_record fresh = make_item(OBJ_CORPSES, CORPSE_BODY);
    // Fresh, and not put into the pack, so the note offers the sacrifice and leaves out the drop
    // menu.
    fresh.special = 200;
    you.religion = GOD_MAKHLEB;
    std::string text = note(fresh);
    EXPECT_TRUE(has(text, "(though they may not be healthy), or as a sacrifice to Makhleb (while "
                          "praying). "))
        << text;
    EXPECT_TRUE(has(text, "For an individual corpse in your inventory, the most practical way"));
    EXPECT_FALSE(has(text, "drop menu"));

    // Differs from the first corpse in two ways, carried and rotten. The god stays the same, so
    // the sacrifice offer disappears because of the rot.
    item_record& rotten = carry(5, make_item(OBJ_CORPSES, CORPSE_BODY));
    rotten.special = 50;
    text = note(rotten);
    EXPECT_TRUE(has(text, "(though they may not be healthy). Rotten corpses won't be of any use to "
                          "you, though, so you might just as well drop this. Use d& to select"))
        << text;
    EXPECT_TRUE(has(text, "No god will accept such rotten sacrifice, either."));
    EXPECT_TRUE(has(text, "use the drop menu."));
    EXPECT_FALSE(has(text, "Makhleb"));
}

TEST_F(ItemNoteTest, TheNoteIsFramedInTheTutorialColourTwoRowsDown)
{
    clear_screen();
    // Drawn directly because note() starts at row 1 and drops empty rows, which would hide the
    // gap. From row 3 the text has to begin on row 5, with row 4 blank.
    goto_region_xy(1, 3);
    tutorial_item_note(make_item(OBJ_POTIONS, POT_HEALING));
    EXPECT_EQ(screen_line_text(4), "");
    EXPECT_EQ(screen_line_text(5).substr(0, 8), "Type q t");
    // These functions return the text before it is drawn, so the colour tags are still in it; the
    // same words read back from the screen, as in the other tests, have none.
    EXPECT_TRUE(has(tutorial_target_text(false), "<w>ff</w> fires"));
    // The way to put the item to use follows its class: jewellery is "Put on" here, where the
    // blinking sword's note says "wield it".
    EXPECT_TRUE(has(tutorial_ability_text(make_item(OBJ_JEWELLERY, RING_INVISIBILITY)),
                    "first <w>P</w>ut it on, then enter"));
}
