/*
 * Builds the tutorial's advice about one item and prints it below the cursor. tutorial_item_note
 * gets a body of marked-up text from item_note_text, which branches on the item's class, then
 * wraps it in the tutorial colour, breaks the lines and displays them. The wording depends on the
 * global you and options, and building it also changes options, because pick-up hints are switched
 * off along the way. The sentence builders at the end, on activating, targeting and firing, settle
 * no hint and return pieces to be joined into a longer text. An item without a note leaves the
 * screen untouched.
 */
#include "help/tutorial_notes_items.h"

#include "config/options.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/tutorial.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/spl-book.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"

REVISION("$Rev: 10713 $");

namespace
{
// A note on an item settles the pick-up hint of its class.
void settle(tutorial_event hint) { options.tutorial.event_pending[hint] = false; }

// Names inside the colour mark-up keep their "<" as text.
std::string escaped(const std::string& text) { return replace_all(text, "<", "<<"); }

// God names go into the same mark-up as the colour tags, so they pass through escaped like item
// names do.
std::string god_name(int god) { return escaped(god_display_name(god)); }

// Carries no leading space or newline: the weapon, armour, jewellery and staff notes put it
// straight after a sentence that already ends in a space.
const char* const resistance_overview =
    "For an overview of your resistances (among other things) type <w>%</w> or click on your "
    "avatar with the <w>right mouse button</w>.";

// Brings its own blank line in front, so the weapon and armour notes append it without a
// separator.
const char* const unusual_description_text =
    "\n\nWeapons and armour that have unusual descriptions like this are much more likely to be "
    "of higher enchantment or have special properties, good or bad. The rarer the description, "
    "the greater the potential value of an item.";

// Decides whether the weapon and armour notes add unusual_description_text and settle the hint on
// unusual items.
bool looks_unusual(const item_record& item)
{
    // Identification ends the unusual look whatever else holds. Before that, an artefact qualifies
    // even when its description flags are 0, and an ordinary item needs at least one flag set.
    return !type_is_identified(item) && (is_artefact(item) || get_item_desc_flags(item) != 0);
}

int known_spell_count() { return you.spell_count; }

// Regular plural ending for a base name: a quantity of 1 adds nothing, 12 adds "s". Callers pair
// it with this_or_these so that the two words agree.
std::string plural(const item_record& item) { return item.quantity > 1 ? "s" : ""; }
std::string this_or_these(const item_record& item, bool above_one)
{
    return (above_one ? item.quantity > 1 : item.quantity >= 2) ? "these" : "this";
}

// The item is what the player wields: the weapon slot holds the same pack
// letter.
bool is_wielded(const item_record& item)
{
    // An empty weapon slot gives null and is tested first. The pack test comes before the letters
    // are compared, so an item outside the pack can't pass for the wielded one through an equal
    // link number.
    const item_record* wielded = you.slot_item(EQ_WEAPON);
    return wielded && is_in_pack(item) && wielded->link == item.link;
}

// Gives an identified artefact weapon one paragraph at most, and only if the rows left on the
// screen allow it. An empty result makes tutorial_item_note draw nothing.
std::string identified_artefact_weapon_note(const item_record& item)
{
    // This must be read while the cursor still stands where the caller left it. tutorial_item_note
    // moves it only after the text has been built, so the limits below count from the row before
    // that move.
    const int y = wherey();
    const int rows = screen_rows();
    if (item_grants_ability(item) && y <= rows - 5)
        return "When wielded, some weapons (such as this one) offer certain abilities you can "
               "activate. "
               + tutorial_ability_text(item);
    // Needs less room than the ability text and so also serves as its fallback. With 24 rows the
    // ability text needs y up to 19 and this one y up to 21: at row 20, a weapon granting both
    // gets only the resistance paragraph.
    if (item_grants_resistance(item) && y <= rows - 3)
        return std::string("\nThis weapon offers its wearer protection from certain sources. ")
               + resistance_overview;
    return "";
}

// The skill whose training the player has put first, for the weapon's kind.
int best_trained_skill(bool launcher)
{
    if (launcher)
        return highest_skill(SK_SLINGS, SK_DARTS, 99);
    // Unarmed combat is compared separately from the range searched here. The comparison is
    // strict, so on a tie the weapon skill stays the best one.
    int best = highest_skill(SK_SHORT_BLADES, SK_STAVES, 99);
    if (you.skills[SK_UNARMED_COMBAT] > you.skills[best])
        best = SK_UNARMED_COMBAT;
    return best;
}

// Puts together how to attack or wield, then optional paragraphs on skill, firing, unusual looks
// and curses. Unlike the identified artefact's note, it does not look at the rows left.
std::string weapon_note(const item_record& item)
{
    std::string text;
    // Keeps the note short. The skill advice and the firing paragraph both set it, and once it is
    // set the firing and curse paragraphs are left out. The paragraph on unusual looks ignores it.
    bool extra = false;
    const bool wielded = is_wielded(item);
    const bool launcher = is_range_weapon(item);
    if (wielded)
    {
        // A wielded launcher and a wielded melee weapon differ only in how to attack. The skill
        // comparison belongs to the other branch, so a weapon already in hand never brings advice
        // to train something else.
        if (launcher)
            text += "To attack a monster, you only need to <w>f</w>ire the appropriate type of "
                    "ammunition. You'll "
                    + tutorial_target_text(false);
        else
            text += "To attack a monster, you can simply walk into it.";
    }
    else
    {
        text += "You can wield this weapon with <w>w</w>, or use <w>'</w> to switch between the "
                "weapons in slot a and b. (Use <w>=i</w> to adjust item slots.)";
        const int own = launcher ? range_skill(item) : weapon_skill(item);
        const int best = best_trained_skill(launcher);
        // A label can be null, and adding a null pointer to a std::string is undefined. The
        // condition below therefore tests both labels before it compares the skills.
        const char* own_name = skill_label(own);
        const char* best_name = skill_label(best);
        // The lead has to be more than two levels. With 3 in this weapon's skill, a best skill of
        // 5 stays silent (3 + 2 is not below 5), while 6 brings the advice. If this weapon's skill
        // is itself the best, the test can't succeed.
        if (own_name && best_name && you.skills[own] + 2 < you.skills[best])
        {
            text += std::string("\nOn second look, you've been training in <w>") + best_name
                    + "</w> for a while, so maybe you should continue training that rather than <w>"
                    + own_name
                    + "</w>. (Type <w>m</w> to see the skill management screen for the actual "
                      "numbers.)";
            extra = true;
        }
    }

    const bool throwable = is_throwable(&you, item, false);
    if (throwable && !extra)
    {
        text += "\n\nSome weapons (including this one), can also be <w>f</w>ired. "
                + tutorial_fire_text(item);
        extra = true;
    }
    if (looks_unusual(item))
    {
        text += unusual_description_text;
        settle(TEV_UNUSUAL_ITEM_PICKED);
    }
    // The cursed-item hint is settled only when this paragraph is really shown. If extra held it
    // back, the hint stays pending.
    if (item_known_cursed(item) && !extra)
    {
        text +=
            "\n\nOnce wielded, a cursed weapon won't leave your hands again until the curse has "
            "been lifted by reading a scroll of remove curse or one of the enchantment "
            "scrolls.";
        if (!wielded && throwable)
            text += " (Throwing it is safe, though.)";
        settle(TEV_CURSED_ITEM);
    }
    settle(TEV_WEAPON_PICKED);
    return text;
}

// Throwing is tested before the launcher, so missiles that can be thrown get the throwing text
// whatever is wielded. The other two texts depend on whether the weapon in hand launches this kind
// of missile.
std::string missile_note(const item_record& item)
{
    std::string text;
    if (is_throwable(&you, item, false))
        text = escaped(item_name(item, DESC_CAP_YOUR))
               + " can be <w>f</w>ired without the use of a launcher. " + tutorial_fire_text(item);
    else if (missile_launch_type(&you, you.weapon(0), item) != 0)
        text = "As you're already wielding the appropriate launcher, you can simply <w>f</w>ire "
               + this_or_these(item, true) + " " + escaped(item_base_name(item)) + plural(item)
               + ". You'll " + tutorial_target_text(false);
    else
        text = "To shoot " + this_or_these(item, true) + " " + escaped(item_base_name(item))
               + plural(item) + ", first you need to <w>w</w>ield an appropriate launcher.";
    settle(TEV_MISSILE_PICKED);
    return text;
}

std::string armour_note(const item_record& item)
{
    std::string text;
    // Becomes true only in the last branch of the chain below. While it is false, the paragraphs
    // on curses, resistances and abilities are left out, since they describe what happens once the
    // piece is worn.
    bool wearable = false;
    // Shared by the two species refusals. Both put std::string around their first literal because
    // two plain character pointers can't be added.
    const char* mutations_pointer =
        " (Type <w>A</w> to see a list of your mutations and innate abilities.)";
    if (you.species == SP_CENTAUR && item.sub_type == ARM_BOOTS)
        text += std::string("As a Centaur you cannot wear boots.") + mutations_pointer;
    else if (you.species == SP_MINOTAUR && is_plain_helmet(item))
        text += std::string("As a Minotaur you cannot wear helmets.") + mutations_pointer;
    else if (item.sub_type == ARM_CENTAUR_BARDING)
        text += "Only centaurs can wear centaur barding.";
    else if (item.sub_type == ARM_NAGA_BARDING)
        text += "Only nagas can wear naga barding.";
    else
    {
        text += "You can wear pieces of armour with <w>W</w> and take them off again with "
                "<w>T</w>, or, alternatively, simply click on their tiles to perform either "
                "action.";
        wearable = true;
    }

    // The tutorial kind picks at most one warning. Kind 1 hears about spellcasting, for body
    // armour that isn't light or for a shield; kind 2 hears about shooting speed, for a shield
    // only. The slot test keeps helmets, boots and the like out of the body armour warning. None
    // of this depends on wearable.
    const int kind = options.tutorial.tutorial_kind;
    if (kind == 1 && !is_light_armour(item) && get_armour_slot(item) == EQ_BODY_ARMOUR)
        text += "\nNote that body armour with high evasion penalties may hinder your ability to "
                "learn and cast spells. Light armour such as robes, leather armour or any elven "
                "armour will be generally safe for any aspiring spellcaster.";
    else if (kind == 1 && is_shield(item))
        text += "\nNote that shields will hinder your ability to cast spells; the larger the "
                "shield, the bigger the penalty.";
    else if (kind == 2 && is_shield(item))
        text += "\nNote that wearing a shield will greatly decrease the speed at which you can "
                "shoot arrows.";

    if (looks_unusual(item))
    {
        text += unusual_description_text;
        settle(TEV_UNUSUAL_ITEM_PICKED);
    }
    if (wearable)
    {
        if (item_known_cursed(item))
            text +=
                "\nA cursed piece of armour, once worn, cannot be removed again until the curse "
                "has been lifted by reading a scroll of remove curse or enchant armour.";
        if (item_grants_resistance(item))
            text += std::string("\n\nThis armour offers its wearer protection from certain "
                                "sources. ")
                    + resistance_overview;
        if (item_grants_ability(item))
            text += "\n\nWhen worn, some types of armour (such as this one) offer certain "
                    "abilities you can activate. "
                    + tutorial_ability_text(item);
    }
    settle(TEV_ARMOUR_PICKED);
    return text;
}

// The curse, resistance and ability paragraphs are independent here, so one ring can show all
// three. No species check stands in front of them, unlike in armour_note.
std::string jewellery_note(const item_record& item)
{
    std::string text = "Jewellery can be <w>P</w>ut on or <w>R</w>emoved again, though in Vezaz, "
                       "either can be done by clicking on the item in your inventory.";
    if (item_known_cursed(item))
        text += "\nA cursed piece of jewellery will cling to its unfortunate wearer's neck or "
                "fingers until the curse is finally lifted when he or she reads a scroll of "
                "remove curse.";
    if (item_grants_resistance(item))
        text += std::string("\n\nThis ")
                + (jewellery_is_amulet(item) ? "amulet" : "ring")
                + " offers its wearer protection from certain sources. " + resistance_overview;
    if (item_grants_ability(item))
        text += "\n\nWhen worn, some types of jewellery (such as this one) offer certain abilities "
                "you can activate. "
                + tutorial_ability_text(item);
    settle(TEV_JEWELLERY_PICKED);
    return text;
}

// The order of the branches matters: manuals come first, then the religion's view of books, then
// unidentified books, and only after that the advice that needs an identified book.
std::string book_note(const item_record& item)
{
    std::string text;
    // Keeps the note from giving the book's type away. A worshipper of GOD_VEZU gets the burning
    // advice for an unidentified BOOK_DESTRUCTION as for other unknown books; once it is
    // identified, the religion branch lets it pass to its own warning.
    const bool known = type_is_identified(item);
    if (item.sub_type == BOOK_MANUAL)
    {
        text += "A manual can greatly help you in training a skill. To use it, <w>r</w>ead it "
                "while your experience pool (the number in brackets) is large. Note that this will "
                "drain said pool, so only use this manual if you think you need the skill in "
                "question.\n";
    }
    else if (you.religion == GOD_VEZU && !(known && item.sub_type == BOOK_DESTRUCTION))
    {
        text += known ? "A spellbook! You could <w>M</w>emorise some spells and then cast them "
                        "with <w>z</w>."
                      : "It's a book, you can <w>r</w>ead it.";
        text += "\nAs a worshipper of " + god_name(GOD_VEZU)
                + ", though, you might instead wish to burn this tome of hated magic by using the "
                  "corresponding <w>a</w>bility. Note that this only works on books that are lying "
                  "on the floor and not on your current square. \n";
    }
    else if (!known)
        text += "It's a book, you can <w>r</w>ead it, something that can also be achieved by "
                "clicking on its tile in your inventory.\n";
    else if (item.sub_type == BOOK_DESTRUCTION)
        text += "This magical item can cause great destruction - to you, or your surroundings. Use "
                "with care!\n";
    else if (you.skills[SK_SPELLCASTING] == 0)
        text += "A spellbook! You could <w>M</w>emorise some spells and then cast them with "
                "<w>z</w>. \nFor now, however, that will have to wait until you've learned the "
                "basics of Spellcasting by reading lots of scrolls.\n";
    else
    {
        // Used twice below. With 0 known spells the text says "any spells" and leaves out how to
        // cast; with 3 it says "any more spells" and adds the casting and targeting paragraph.
        const int spells = known_spell_count();
        if (book_has_learnable_spell(item))
            text += "Such a <lightblue>highlighted spell</lightblue> can be <w>M</w>emorised right "
                    "away. ";
        else
            text += std::string("You cannot memorise any ") + (spells > 0 ? "more " : "")
                    + "spells right now. This will change as you grow in levels and Spellcasting "
                      "proficiency. ";
        if (spells > 0)
            text += "\n\nTo do magic, type <w>z</w> and choose a spell, e.g. <w>a</w> (check with "
                    "<w>?</w>). For attack spells you'll "
                    + tutorial_target_text(true);
        text += "\n";
    }
    settle(TEV_BOOK_PICKED);
    return text;
}

// Rods and enhancing staves share the class but not the advice. A rod's text depends only on
// whether its type is identified; a staff's also on known spells, resistances and religion.
std::string staff_note(const item_record& item)
{
    std::string text;
    if (item_is_rod(item))
    {
        if (type_is_identified(item))
            text += "\n\nYou can use this rod's magic by <w>w</w>ielding and e<w>v</w>oking it, "
                    "both of which can be achieved by clicking on it.";
        else
            text += "\n\nTo find out what this rod might do, you have to <w>w</w>ield and "
                    "e<w>v</w>oke it to see if you can use the spells hidden within, both of which "
                    "can be done by clicking on it.";
    }
    else
    {
        text += "This staff can enhance your spellcasting of specific spell schools. ";
        // The staff shows its school by reacting to spells, so the tip is given only to a player
        // who knows at least one spell, and only while the type is still unidentified.
        if (known_spell_count() > 0 && !type_is_identified(item))
            text += "You can find out which one by casting spells while wielding this staff. "
                    "Eventually, the staff might react to a spell of its school and identify "
                    "itself.";
        // Resistance takes precedence over religion: a staff that protects its wielder is still
        // worth keeping, so a worshipper of GOD_VEZU is told to drop only a staff without that
        // protection.
        if (item_grants_resistance(item))
            text += std::string("It also offers its wielder protection from certain sources. ")
                    + resistance_overview;
        else if (you.religion == GOD_VEZU)
            text += "\n\nSeeing how " + god_name(GOD_VEZU)
                    + " frowns upon the use of magic, this staff will be of little use to you and "
                      "you might just as well <w>d</w>rop it now.";
    }
    settle(TEV_STAFF_PICKED);
    return text;
}

std::string corpse_note(const item_record& item)
{
    // Settled first because the function has two exits, and skeletons leave by the early one.
    settle(TEV_CORPSE_FOUND);
    const bool in_pack = is_in_pack(item);
    if (item.sub_type == CORPSE_SKELETON)
    {
        std::string text = "Skeletons can be used as components for certain necromantic spells. "
                           "Apart from that, they are largely useless.";
        if (in_pack)
            text += " In the drop menu you can select all skeletons and rotten chunks or corpses "
                    "in your inventory at once with <w>d&</w>.";
        return text;
    }

    const bool rotten = food_is_rotten(item);
    // The sentence is left without its full stop so that the sacrifice clause can follow. The full
    // stop is added afterwards in both cases.
    std::string text = "Corpses lying on the floor can be <w>c</w>hopped up with a sharp implement "
                       "to produce chunks for food (though they may not be healthy)";
    if (!rotten && god_likes_butchery(you.religion))
        text += ", or as a sacrifice to " + god_name(you.religion) + " (while <w>p</w>raying)";
    text += ". ";
    if (rotten)
    {
        text += "Rotten corpses won't be of any use to you, though, so you might just as well ";
        text += in_pack ? "<w>d</w>rop this. Use <w>d&</w> to select all skeletons and rotten "
                          "chunks or corpses in your inventory. "
                        : "ignore them. ";
        text += "No god will accept such rotten sacrifice, either.";
    }
    else
        text += " For an individual corpse in your inventory, the most practical way to chop it up "
                "is to drop it by clicking on it with your <w>left mouse button</w> while "
                "<w>Shift</w> is pressed, and then repeat that command for the corpse tile now "
                "lying on the floor.";
    // Reached by fresh and rotten corpses alike, but not by skeletons, which have already returned
    // with a drop tip of their own.
    if (in_pack)
        text += "\n\nIf there are several items in your inventory you'd like to drop, the most "
                "convenient way is to use the <w>d</w>rop menu. On a related note, butchering "
                "several corpses on a floor square is facilitated by using the <w>c</w>hop prompt "
                "where <w>c</w> is a valid synonym for <w>y</w>es or you can directly chop "
                "<w>a</w>ll corpses.";
    return text;
}

// The note's text by the item's class; empty for a class without one.
std::string item_note_text(const item_record& item)
{
    // Besides choosing the text, most cases settle the pick-up hint of their class, either here or
    // in the helper they call, so asking for the text is not free of side effects.
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        // Both conditions are needed. An artefact that is not yet identified goes to weapon_note,
        // where it counts as unusual.
        if (is_artefact(item) && type_is_identified(item))
            return identified_artefact_weapon_note(item);
        return weapon_note(item);
    case OBJ_MISSILES:
        return missile_note(item);
    case OBJ_ARMOUR:
        return armour_note(item);
    case OBJ_WANDS:
        settle(TEV_WAND_PICKED);
        return "The magic within can be unleashed by evoking (<w>V</w>) it. Alternatively, simply "
               "click on its tile.";
    case OBJ_FOOD:
    {
        std::string text = "Food can simply be <w>e</w>aten, something you can also do by "
                           "<w>left clicking</w> on it. ";
        if (item.sub_type == FOOD_CHUNK)
        {
            text += "Note that most species refuse to eat raw meat unless really hungry. ";
            // Nested in the chunk case, so other food brings no warning about rot.
            if (food_is_rotten(item))
                text += "Even fewer can safely digest rotten meat, and you're probably not part "
                        "of that group.";
        }
        settle(TEV_FOOD_PICKED);
        return text;
    }
    case OBJ_SCROLLS:
        settle(TEV_SCROLL_PICKED);
        return "Type <w>r</w> to read this scroll or simply click on it with your <w>left mouse "
               "button</w>.";
    case OBJ_POTIONS:
        settle(TEV_POTION_PICKED);
        return "Type <w>q</w> to quaff this potion or simply click on it with your <w>left mouse "
               "button</w>.";
    case OBJ_JEWELLERY:
        return jewellery_note(item);
    case OBJ_BOOKS:
        return book_note(item);
    case OBJ_STAVES:
        return staff_note(item);
    case OBJ_MISCELLANY:
        settle(TEV_MISC_PICKED);
        // The hint was settled before this test, so decks and other miscellaneous items use up the
        // same one.
        if (is_deck(item))
            return "Decks of cards are powerful magical items. Try <w>w</w>ielding and "
                   "e<w>v</w>oking it, either of which can be done by clicking on it. You can read "
                   "about the effect of a card by searching the game's database with "
                   "<w>?/c</w>.";
        return "Miscellaneous items sometimes harbour magical powers that can be harnessed by "
               "e<w>V</w>oking the item.";
    case OBJ_CORPSES:
        return corpse_note(item);
    default:
        return "";
    }
}
} // namespace

// Expects the cursor at the end of the item's description, since the position of the note is taken
// from it.
void tutorial_item_note(const item_record& item)
{
    // Called once and kept, because building the text also settles hints. An empty body returns
    // before the cursor is moved.
    const std::string body = item_note_text(item);
    if (body.empty())
        return;
    const std::string colour = colour_name(channel_to_colour(MSGCH_TUTORIAL, 0));
    std::string text = "<" + colour + ">" + body + "</" + colour + ">";
    // Rewrites text in place. The colour tags are already around the body, so the breaking has to
    // cope with mark-up and must come before parsing.
    linebreak_tagged_string(text, tutorial_message_width());
    // Starts at the left edge with one row skipped: from row 10 the note begins on row 12.
    goto_region_xy(1, wherey() + 2);
    formatted_display(parse_formatted_lines(text, false));
}

// Names the step that is still missing before the ability can be used. An unworn ring gives "To do
// this, first Put it on, then enter the ability menu"; a worn one goes straight to the menu.
std::string tutorial_ability_text(const item_record& item)
{
    std::string text = "To do this, ";
    if (!item_is_equipped(item, false))
    {
        // Null for classes that have no equipping step in this list. It is tested before being
        // turned into a std::string, which must not be built from a null pointer.
        const char* step = item.base_type == OBJ_WEAPONS     ? "first <w>w</w>ield it"
                           : item.base_type == OBJ_ARMOUR    ? "first <w>W</w>ear it"
                           : item.base_type == OBJ_JEWELLERY ? "first <w>P</w>ut it on"
                                                             : nullptr;
        if (step)
            text += std::string(step) + ", then ";
    }
    return text
           + "enter the ability menu with <w>a</w>, and then choose the corresponding "
             "ability. Note that such an attempt of activation, especially by the untrained, "
             "is likely to fail.";
}

// Starts in lower case in the middle of a sentence: callers supply "You'll " or "you'll " in
// front. The flag changes only the command named for repeating the attack, zap for spells and ff
// for missiles.
std::string tutorial_target_text(bool for_spell)
{
    return std::string("then be taken to target mode with the nearest monster or previous target "
                       "already targeted. You can also cycle through all hostile monsters in "
                       "sight with <w>+</w> or <w>-</w>. Once you're aiming at the correct "
                       "monster, simply hit <w>f</w>, <w>Enter</w> or <w>.</w> to shoot at it. If "
                       "you miss, <w>")
           + (for_spell ? "zap" : "ff") + "</w> fires at the same target again.";
}

std::string tutorial_fire_text(const item_record& item)
{
    const int slot = item.link;
    // A pack letter exists only for an item in the pack with a slot from 0 to ENDOFPACK - 1.
    // Anything else, such as an item on the floor, shows "?", and index_to_letter is never called
    // with an index outside that range.
    const std::string letter = is_in_pack(item) && slot >= 0 && slot < ENDOFPACK
                                   ? std::string(1, index_to_letter(slot))
                                   : "?";
    return "To do this, type <w>f</w> to fire, then <w>" + letter + "</w> for "
           + this_or_these(item, false) + " " + escaped(item_base_name(item)) + plural(item)
           + ". You'll " + tutorial_target_text(false);
}
