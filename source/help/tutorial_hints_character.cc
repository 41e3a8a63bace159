// The tutorial hints on the character, gods and advice (events 29 to 79):
// experience and skills, corpses, gods, the character's condition, and the
// advice on resting, running, the level map and exploring.
#include "help/tutorial_hints_character.h"

#include "help/tutorial_hints.h"

#include <vector>

#include "actions/safety.h"
#include "config/options.h"
#include "foundation/join_strings.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "magic/abl-show.h"
#include "monsters/monster_record.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_type.h"

REVISION("$Rev: 10642 $");

namespace
{
// Fixes the second argument of god_display_name in one place, so that the hints below name gods in
// the same form.
std::string god_name(int god) { return god_display_name(god, false); }

// By the rows of tutorial_characters in help/tutorial.cc, 0 is the Minotaur Berserker, 1 the Deep
// Elf Conjurer and 2 the Centaur Hunter. The hints below compare with these bare numbers, so a
// change to the table's order has to be carried through here.
int tutorial_kind() { return options.tutorial.tutorial_kind; }

// Names the skills that the chosen character's way of fighting trains; the last branch serves kind
// 1. The sentence on Vezu goes by the religion at the moment of the kill and not by the kind, so a
// conjurer who has joined Vezu gets it and a berserker who has left does not.
void first_kill_hint(std::string& text)
{
    text += "Congratulations, your character just gained some experience by killing this "
            "monster! Every action will use up some of it to train certain skills. For "
            "example, fighting monsters ";
    if (tutorial_kind() == 0)
        text += "in melee battle will raise your Axes and Fighting skills.";
    else if (tutorial_kind() == 2)
        text += "using bow and arrows will raise your Bows skill.";
    else
        text += "with offensive magic will raise your Conjurations and Spellcasting skills.";
    if (you.religion == GOD_VEZU)
    {
        text += " Also, kills of living creatures are automatically dedicated to "
                + god_name(you.religion) + ".";
    }
}

void level_gained_hint(std::string& text)
{
    text += "Well done! Reaching a new experience level is always a nice event: you get more "
            "health and magic points, and occasionally increases to your attributes (strength, "
            "dexterity, intelligence).";
    // The spell advice speaks of the starting book and its second spell, which suits the
    // conjurer's equipment, so the other two kinds get the first paragraph alone.
    if (tutorial_kind() == 1)
    {
        text += "\nAlso, new experience levels let you learn more spells (the Spellcasting skill "
                "also does this). For now, you should try to memorise the second spell of your "
                "starting book with <w>Mbb</w>, which can then be zapped with <w>zb</w>.";
        text += " Memorising is also possible by doing a <w>left click</w> on the book in your "
                "inventory.";
    }
}

// Builds one sentence in pieces. The opening has no full stop, a bracketed remark follows if the
// player cannot chop at present, and the full stop comes with the sentence about chunks. A piece
// moved or ended differently breaks the grammar of the others.
void corpse_to_eat_hint(std::string& text)
{
    text += "How lucky! That monster left a corpse which you can now <w>c</w>hop up";
    // The cursed weapon is asked about before the pack is counted: a knife in the pack does not
    // help while the wielded weapon cannot be let go, so the advice to pick one up would be wrong
    // for this player.
    if (cursed_blunt_weapon_wielded())
    {
        text += "(or which you <w>could</w> chop up if it weren't for the fact that you can't "
                "let go of your cursed non-chopping weapon)";
    }
    else if (count_cutting_weapons_in_pack() == 0)
    {
        text += "(or which you <w>could</w> chop up if you had a chopping weapon; you should "
                "pick up the first knife, dagger, sword or axe you find if you want to be able "
                "to chop up corpses)";
    }
    text += ". One or more chunks will appear that you can then <w>e</w>at.";
    text += " Beware that some chunks are hazardous: poisonous, contaminated or even mutagenic "
            "flesh can do you more harm than good. You can find out more about a chunk by "
            "clicking on it with your <w>right mouse button</w>.";
    // While a prayer lasts, chopping gives the corpse to the god and leaves no chunks to eat, so
    // the warning is added only when both the prayer and a fitting god are there. GOD_VEDIREDI is
    // tested by name besides god_likes_butchery.
    if (you.duration[DUR_PRAYER]
        && (god_likes_butchery(you.religion) || you.religion == GOD_VEDIREDI))
    {
        text += "\nRemember, though, to wait until your prayer is over, or the corpse will "
                "instead be sacrificed to "
                + god_name(you.religion) + ".";
    }
}

// Offers the corpse to the god instead of the cooking pot, so it applies only to a god who likes
// butchery and to a player better fed than hungry. It returns its own outcome because, unlike most
// hints here, it may end without a text.
hint_outcome corpse_to_sacrifice_hint(std::string& text)
{
    // Spent rather than deferred: the dispatcher leaves the flag cleared, so a player who is
    // hungry at this moment does not get this hint from a later corpse either.
    if (!god_likes_butchery(you.religion) || you.hunger_state <= HUNGER_HUNGRY)
        return hint_outcome::spent;
    text += "Hey, that monster left a corpse! If you don't need it for food or other purposes, "
            "you can sacrifice it to "
            + god_name(you.religion) + " by <w>c</w>hopping it while <w>p</w>raying. ";
    // The same order of tests as in corpse_to_eat_hint, with remarks that are whole sentences
    // here, because the text before them already ends in a full stop and a space.
    if (cursed_blunt_weapon_wielded())
    {
        text += "(Or you <w>could</w> sacrifice it if it weren't for the fact that you can't "
                "let go of your cursed non-chopping weapon)";
    }
    else if (count_cutting_weapons_in_pack() == 0)
    {
        text += "(Or you <w>could</w> sacrifice it if you had a chopping weapon; you should "
                "pick up the first knife, dagger, sword or axe you find if you want to be able "
                "to chop up corpses)";
    }
    return hint_outcome::shown;
}

// Chooses which key to teach. For the gods listed the text names the ability menu, while for the
// rest it names the religion screen. A god added to the game falls under the second text until its
// case is listed.
void divine_ability_hint(std::string& text)
{
    switch (you.religion)
    {
    case GOD_ZIN:
    case GOD_DOVEZIZEZAVIR:
    case GOD_DEROVERIDED:
    case GOD_ZADAVIZ:
    case GOD_ZOR_UZOD:
    case GOD_VEZU:
    case GOD_ROVIRAV_EZIDI:
    case GOD_VEDIREDI:
    case GOD_LUGONU:
        text += "You just gained a divine ability. Press <w>a</w> to take a look at your "
                "abilities or to use one of them.";
        break;
    default:
        text += "You just gained a divine ability. Press <w>^</w> or press <w>Shift</w> and "
                "<w>right-click</w> on the player tile to take a look at your abilities.";
        break;
    }
}

// Prints the two messages of joining a god (one for Xom) itself.
void god_joined_hint()
{
    // The text goes out from here through mpr_wrapped, since there are two messages and the
    // dispatcher prints one. The caller's text stays empty, which tells the dispatcher in
    // help/tutorial.cc to print nothing more.
    const std::string god = god_name(you.religion);
    std::string first = "You've just converted to worshipping <w>" + god + "</w>. ";
    // Xom's page returns early because the paragraphs on piety and on avoiding excommunication do
    // not fit a god who wants only amusement.
    if (you.religion == GOD_XOM)
    {
        first += "You can keep Xom happy by keeping him amused; you do absolutely not want this "
                 "god to grow bored with you! Xom does not care for worship in the usual sense: "
                 "to him you are a plaything, to be rewarded with gifts when you entertain him "
                 "and tormented when you do not, and sometimes both for no reason at all.";
        mpr_wrapped(first, MSGCH_TUTORIAL, 0, tutorial_message_width());
        return;
    }
    // Both branches must stop at "runs out " with its trailing space: the sentence goes on below
    // with the god's name and "will excommunicate you", whichever branch was taken.
    if (god_is_good(you.religion))
    {
        first += "From now on, " + god
                 + " will watch over you and judge your behaviour. Thus, your actions will "
                   "greatly influence your piety (divine favour). If your piety runs out ";
    }
    else
        first +=
            "Your piety (divine favour) will gradually decrease over time, and if it runs out ";
    first += god
             + " will excommunicate you and punish you. You can prevent this, however, and even "
               "gain enough piety to get powers and divine gifts, by doing things to please "
             + god
             + ". But don't panic: you start out with a decent amount of piety, so any danger "
               "of excommunication is far off.\n";
    mpr_wrapped(first, MSGCH_TUTORIAL, 0, tutorial_message_width());
    // A separate message, so it wraps on its own, and the line end at its start sets it apart from
    // the first. It is reached for gods other than Xom only.
    mpr_wrapped("\nYou can check your god's likes and dislikes, as well as your current standing "
                "and divine abilities, by typing <w>^</w> (alternatively press <w>Shift</w> "
                "while <w>right-clicking</w> on your avatar).",
                MSGCH_TUTORIAL, 0, tutorial_message_width());
}

// The first sentence is left open after "heretic acts" and closed further down. For a god who is
// not good the middle part adds two more possible causes, lacking worship or both together; for a
// good god the full stop follows at once.
void piety_low_hint(std::string& text)
{
    const std::string god = god_name(you.religion);
    text += "Uh-oh, " + god
            + " is growing displeased because your piety is running low. Possibly this is the "
              "case because you're committing heretic acts";
    if (!god_is_good(you.religion))
        text += ", because " + god + " finds your worship lacking, or a combination of the two";
    text += ". If your piety goes to zero, then you'll be excommunicated. Better get cracking "
            "on raising your piety, and/or stop annoying your god. ";
    text += "In any case, you'd better reread the religious description. To do so, press "
            "<w>Shift</w> and <w>right-click</w> on your avatar.";
}

// The god left is the one the religion code named just before raising the
// event; the cell carries the new god and the piety before the change.
void god_left_hint(const coord_def& cell, std::string& text)
{
    // The event carries a cell, not a god, so the god left travels in the tutorial state. It is
    // read and then set to 0, so that the value serves this one hint; take the copy before the
    // reset, as every text below needs it.
    const int old_god = options.tutorial.god_left;
    options.tutorial.god_left = 0;
    // The cell is no place on the map here: x is the new god's number and y the piety held before
    // the change. Neither may be used to look up the grid.
    const int new_god = cell.x;
    const int piety = cell.y;
    const std::string old_name = god_name(old_god);
    const std::string new_name = god_name(new_god);
    // Made ahead of the branches because two of them end with it: leaving a god who is not good,
    // and leaving a good god for an evil one that hates it. With no new god it is not used.
    const std::string stuck = "Unfortunately, while converting back would appease " + old_name
                              + ", it would annoy " + new_name
                              + ", so you're stuck with having to suffer the wrath of one god or "
                                "another.";

    // The order of the tests carries the meaning. No new god with piety below 1 is an
    // excommunication, no new god with piety left is the player's own choice, and after these two
    // a new god is known to exist. The branches that follow can therefore name it.
    if (new_god == GOD_NO_GOD && piety < 1)
    {
        text += "Uh-oh, " + old_name
                + " just excommunicated you for running out of piety (your divine favour went "
                  "to nothing). Maybe you repeatedly violated the religious rules, or maybe you "
                  "failed to please your deity often enough, or some combination of the two.";
        text += " Either way, your former god is now angry with you and may punish you for a "
                "while. If you can find an altar dedicated to ";
        text += old_name
                + " you can re-convert, and all will be well. Otherwise you'll have to weather "
                  "this god's displeasure until all divine wrath is spent.";
    }
    else if (new_god == GOD_NO_GOD)
    {
        // Reached with piety of 1 or more, so this text speaks of abandoning the god, where the
        // branch before speaks of being thrown out. Both give the same remedy, an altar of the old
        // god.
        text += "Should you decide that abandoning " + old_name;
        text += " wasn't such a smart move after all, and you'd like to return to your old "
                "faith, you'll have to find an altar dedicated to ";
        text += old_name + " where";
        text += " you can re-convert, and all will be well. Otherwise you'll have to weather "
                "this god's displeasure until all divine wrath is spent.";
    }
    else if (!god_is_good(old_god))
    {
        // From here on the god left is not one of the good gods, and the kind of the new god does
        // not matter: the old one is angry in any case.
        text += "Looks like " + old_name + " didn't appreciate your converting to " + new_name
                + "! (Actually, only the three good gods will sometimes be forgiving about this "
                  "kind of faithlessness.) ";
        text += stuck;
    }
    else if (!god_is_good(new_god) && god_hates_your_god(old_god, new_god))
    {
        // A good god left for one that is not good and that counts as an enemy. The test for
        // hatred is what separates this angry answer from the forgiving one in the next branch.
        text += "Looks like " + old_name + " didn't appreciate your converting to " + new_name
                + "! But really, changing from one of the good gods to an evil one, what did "
                  "you expect!? For any god not on the opposing side of the faith, "
                + old_name + " would have been much more forgiving. ";
        text += stuck;
    }
    else if (!god_is_good(new_god))
    {
        // A good god left for a god that is neither good nor hated by it: no wrath follows, and
        // the text explains why, with a warning about evil gods.
        text += "Fortunately, it seems that " + old_name + " didn't mind your converting to "
                + new_name + ". That's because " + old_name
                + " is one of the good gods who generally are rather forgiving about change of "
                  "faith - unless you switch over to the path of evil, in which case their "
                  "retribution can be nasty indeed!";
    }
    else
    {
        text += "Fortunately, it seems that " + old_name + " didn't mind your converting to "
                + new_name + ". ";
        // Both gods are good. The piety tested is the amount before the change, so 31 brings the
        // sentence about keeping some of it and 30 does not.
        if (piety > 30)
            text += "You even kept some of your piety! ";
        text += "Note that this kind of alliance only exists between the three good gods, so "
                "don't expect this to be the norm.";
    }
}

// Gives the possible cause first, if there is one, and then what a miscast costs. The part about
// armour appears only for a player wearing something that hinders casting, so that a robed
// conjurer is not told to take off armour.
void miscast_hint(std::string& text)
{
    text += "You just miscast a spell. ";
    const int body = you.equip[EQ_BODY_ARMOUR];
    // An empty armour slot holds -1, which must be ruled out before it indexes the pack. Body
    // armour counts only when it is not light, while a shield of whatever size counts.
    if ((body != -1 && !is_light_armour(you.inv[body])) || you.equip[EQ_SHIELD] != -1)
    {
        text += "Wearing heavy body armour or using a shield, especially a large one, can "
                "severely hamper your spellcasting abilities.";
        text += " You can compare the success rates of your spells on the spell screen "
                "(<w>I</w>) with and without that equipment to see how much it costs you.\n\n";
    }
    text += "If the spellcasting success chance is high (which can be checked by entering "
            "<w>z?</w> or <w>I</w>) then a miscast merely means the spell is not working, "
            "along with a harmless side effect.";
    text += " However, if you try to cast spells with a low success chance, a miscast can have "
            "far nastier side effects, and every miscast also leaves some magical "
            "contamination behind.\n\n";
    text += "Note that a miscast spell will still consume the full amount of MP and nutrition "
            "that a successfully cast spell would.";
}

void contamination_hint(std::string& text)
{
    // The redraw takes place while the text is still being composed; the message is printed after
    // the return to the dispatcher, so the view is up to date by then.
    tutorial_view_redraw();
    text += "You've accumulated so much magical contamination that you're glowing!";
    text += " Strong enchantments such as haste and invisibility, and miscast spells, are the "
            "usual causes. ";
    // Below 5 the status is described as grey and harmless so far; from 5 on the player is told
    // that it has gone too far. So 4 gives the first text and 5 the second. Each ends in the
    // middle of a sentence, which the common ending "can have nasty effects" completes.
    if (you.contamination < 5)
    {
        text += "As long as the status only shows in grey nothing will actually happen as a "
                "result of it, but as you continue suffusing yourself with magical "
                "contamination you'll eventually start glowing for real, which ";
    }
    else
    {
        text += "This normally isn't a problem as contamination slowly bleeds off on its own, "
                "but it seems that you've accumulated so much contamination over a short amount "
                "of time that it ";
    }
    text += "can have nasty effects, such as mutate you or deal direct damage. In addition, "
            "glowing is going to make you much more noticeable.";
}

// "find a quiet corner and " while a hostile monster is in view.
std::string quiet_corner() { return check_player_safety(false) ? "" : "find a quiet corner and "; }

// Explains how to get chunks, then fits the advice on a cutting tool to what the player has, and
// closes with the advice to save permanent food. Four cases are tried in order, and the first that
// holds decides the text.
void hungry_hint(std::string& text)
{
    text += "There are two ways to overcome hunger: food you started with or found, and "
            "self-made chunks from corpses. To get the latter, all you need to do is "
            "<w>c</w>hop up a corpse with a sharp implement. ";
    const int cutting = count_cutting_weapons_in_pack();
    // A cursed blunt weapon outranks the count taken above: even with two knives in the pack the
    // player cannot butcher, so this text must win.
    if (cursed_blunt_weapon_wielded())
    {
        text += "Unfortunately you can't butcher corpses right now, since the cursed weapon "
                "you're wielding can't slice up meat, and you can't let go of it to wield one "
                "that can.";
    }
    else if (cutting == 0)
    {
        text += "However, you currently possess no sharp implements, so you should pick up the "
                "first knife, dagger, sword or axe you find. ";
    }
    else if (tutorial_kind() == 1)
    {
        // The count is at least 1 here, as zero was answered by the branch before, so a single
        // comparison settles singular or plural: 1 gives "The slicing weapon", 3 gives "One of the
        // slicing weapons".
        text += cutting == 1 ? "The slicing weapon you picked up will do nicely. "
                             : "One of the slicing weapons you picked up will do nicely. ";
    }
    else
        text += "Your starting weapon will do nicely. ";
    text += "Try to dine on chunks in order to save permanent food.";
    // Only the berserker is told this. It agrees with vezu_berserk_available, which asks for a
    // hunger state above HUNGER_HUNGRY.
    if (tutorial_kind() == 0)
        text += "\nNote that you cannot Berserk while hungry or worse.";
}

// One text for all three kinds with two places that vary: the berserker reads that berserking
// frees him faster, and the conjurer that spells still work. The sentence about the blade is left
// without a full stop so that the first addition fits in before it.
void held_by_net_hint(std::string& text)
{
    tutorial_view_redraw();
    text += "While you are held in a net, you cannot move around or engage monsters in combat. "
            "Instead, any movement you take is counted as an attempt to struggle free from the "
            "net. With a wielded bladed weapon you will be able to cut the net faster";
    if (tutorial_kind() == 0)
        text += ", especially if you're berserking while doing so";
    text += ". Small species may also wriggle out of a net, only damaging it a bit, so as to "
            "then <w>f</w>ire it at a monster.";
    if (tutorial_kind() == 1)
    {
        text += " Note that casting spells is still very much possible, as is using wands, "
                "scrolls and potions.";
    }
    else
        text += " Note that using wands, scrolls and potions is still very much possible.";
}

void low_hp_hint(std::string& text)
{
    text += "Whenever you've got only a few hitpoints left and you're in danger of dying, check "
            "your options carefully. Often, retreat or use of some item might be a viable "
            "alternative to fighting on.";
    // Asks for the species and not for the tutorial kind, as the speed comes from being a centaur.
    if (you.species == SP_CENTAUR)
        text += " As a four-legged centaur you are particularly quick - running is an option!";
    text += " If retreating to another level, keep in mind that monsters may follow you if "
            "they're standing right next to you when you start climbing or descending the "
            "stairs. And even if you've managed to shake them off, they'll still be there when "
            "you come back, so you might want to use a different set of stairs when you "
            "return.";
    // The advice is given only if the ability would work at this moment: a worshipper who is
    // already berserk, exhausted or hungry would otherwise be told, close to death, to rely on
    // something that cannot be used.
    if (vezu_berserk_available())
    {
        text += "\nAlso, with " + possessive_form(god_name(you.religion));
        text += " support you can use your Berserk ability (<w>a</w>) to temporarily gain more "
                "hitpoints and greater strength. ";
    }
}

// Lists the wands that do not harm a monster; whatever is not listed counts as an attack. A new
// harmless kind of wand has to be added here, or no_magic_hint would recommend it for dealing
// damage.
bool is_attack_wand(int sub_type)
{
    switch (sub_type)
    {
    case WAND_HASTING:
    case WAND_HEALING:
    case WAND_INVISIBILITY:
    case WAND_DIGGING:
    case WAND_POLYMORPH_OTHER:
        return false;
    default:
        return true;
    }
}

// A wand in the pack that may still deal damage: of an unknown kind or an
// attacking one, not known to be empty.
bool pack_has_useful_wand()
{
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        // A slot may be empty, so validity is tested before the class of the item is relied on.
        if (!is_valid_item(item) || item.base_type != OBJ_WANDS)
            continue;
        // A kind is ruled out only once the player knows it. An unidentified wand of healing
        // passes this test, since to the player it may still be an attacking wand.
        if (type_is_identified(item) && !is_attack_wand(item.sub_type))
            continue;
        // Charges count against a wand only when they are known: with ISFLAG_PLUSES_KNOWN set,
        // plus 0 is passed over and plus 3 accepted, while without the flag a wand with plus 0
        // still qualifies. A plus2 of -1 rules the wand out whatever the flag says.
        if (item.plus2 != -1 && (!(item.flags & ISFLAG_PLUSES_KNOWN) || item.plus > 0))
            return true;
    }
    return false;
}

void no_magic_hint(std::string& text)
{
    text += "Without magical power you're unable to cast spells. While melee is a possibility, "
            "that's not where your strengths lie, so retreat (if possible) might be the better "
            "option.";
    // The remark stands only if a wand is worth trying; without one the advice remains to retreat.
    if (pack_has_useful_wand())
        text += "\n\nOr you could e<w>V</w>oke a wand to deal damage.";
}

hint_outcome weapon_switch_hint(std::string& text)
{
    const item_record* wielded = you.weapon(-1);
    // With a cursed weapon in hand the player cannot switch, so the key would seem not to work.
    // Deferring puts the flag and the count back, and the hint can come once the curse is gone.
    // The null test covers empty hands.
    if (wielded && wielded->base_type == OBJ_WEAPONS && item_cursed(*wielded))
        return hint_outcome::deferred;
    // Slots a and b are named together only for a hunter who holds the bow at this moment. The
    // other characters, and a hunter with something else in hand, learn how to get back to slot a
    // and how to assign slots.
    if (tutorial_kind() == 2 && wielded && wielded->base_type == OBJ_WEAPONS
        && wielded->sub_type == WPN_BOW)
    {
        text += "You can easily switch between weapons in slots a and b by pressing <w>'</w>.";
    }
    else
    {
        text += "You can easily switch back to your weapon in slot a by pressing <w>'</w>. To "
                "change the slot of an item, type <w>=i</w> and choose the appropriate slots.";
    }
    return hint_outcome::shown;
}

void overloaded_hint(std::string& text)
{
    tutorial_view_redraw();
    // The event has two causes, and the burden state tells them apart: an unencumbered player can
    // only have run out of slots, so the text speaks of the 52 items; otherwise weight is the
    // trouble. The advice on dropping things that follows serves both.
    if (you.burden_state == BURDEN_UNENCUMBERED)
    {
        text += "Sadly, your inventory is limited to 52 items, and it appears your knapsack is "
                "full.";
    }
    else
    {
        text += "It is not usually a good idea to run around encumbered; it slows you down and "
                "increases your hunger.";
    }
    text += " However, this is easy enough to rectify: simply <w>d</w>rop some of the stuff you "
            "don't need or that's too heavy to lug around permanently.";
    text += " In the drop menu you can then comfortably select which items to drop by pressing "
            "their inventory letter, or by clicking on them.";
    tutorial_state& tut = options.tutorial;
    // The search command is explained together with the first advice to leave things lying about.
    // The flag lives in the tutorial state and is cleared below, so that other code that reads it
    // can tell that the tip has been given.
    if (tut.find_items_tip_pending)
    {
        text += "\n\nYou can easily find items you've left on the floor with the <w>Ctrl-F</w> "
                "command, which will let you search for all known items in the dungeon.";
        text += " For example, <w>Ctrl-F</w> followed by \"knife\" lists every knife you have "
                "seen and where it lies.";
        tut.find_items_tip_pending = false;
    }
    text += "\n\nBe warned that items that you leave on the floor can be picked up and used by "
            "monsters.";
}

hint_outcome autoexplore_hint(std::string& text)
{
    // The tip has a flag of its own besides the event's: exclusion_hint reads it to decide whether
    // auto-explore still needs explaining. If it has been given already, the event is used up
    // without a text.
    tutorial_state& tut = options.tutorial;
    if (!tut.autoexplore_tip_pending)
        return hint_outcome::spent;
    text += "Fully exploring a level and picking up all the interesting looking items can be "
            "tedious. To save on this tedium you can press <w>o</w> to auto-explore, which "
            "will automatically explore unmapped regions, automatically pick up interesting "
            "items, and stop if a monster or interesting dungeon feature (stairs, altar, etc.) "
            "is encountered.";
    // Cleared in the same step that makes the text, so the tip and its flag cannot disagree. The
    // nested call from exclusion_hint relies on this as well.
    tut.autoexplore_tip_pending = false;
    return hint_outcome::shown;
}

void level_explored_hint(std::string& text)
{
    text += "Hey, you've finished exploring the dungeon on this level!";
    text += " You can now head on: in the level map (<w>X</w>) press <w>></w> to jump to the "
            "nearest staircase down and then <w>.</w> to travel there. Once you stand on it, "
            "<w>></w> takes you to the next level. ";
    // The event flag serves as a memory here: once the hint on a staircase down has been given,
    // its flag is cleared, so the player has seen one and reads about the layout of levels. While
    // it is still pending, the text explains what to do when no way down has been found.
    if (!options.tutorial.event_pending[TEV_DOWNSTAIRS_IN_VIEW])
    {
        text += "Each level of Yorel has three up and three down stairs. Unexplored parts can "
                "often be accessed via another level or through secret doors.";
        text += " To find secret doors, <w>s</w>earch next to walls that look as if something "
                "might be behind them.\n\n";
    }
    else
    {
        text += "In rare cases, you may have found no downstairs at all.";
        text += " Then the way down is hidden behind a secret door, and you should "
                "<w>s</w>earch along the walls and at dead ends until you find it.";
    }
}

void exclusion_hint(std::string& text)
{
    tutorial_view_redraw();
    // The text below speaks of autoexplore, so the tip that explains it goes first, as a message
    // of its own. A plain call would be stopped by the rule of one hint per cycle, since this hint
    // has already claimed the cycle; nested_tutorial_hint lifts that for one event.
    if (options.tutorial.autoexplore_tip_pending)
        nested_tutorial_hint(TEV_AUTOEXPLORE_ADVICE);
    text += "\nTo prevent autotravel or autoexplore taking you into dangerous territory, you can "
            "set travel exclusions by entering the map view (<w>X</w>) and then toggling the "
            "exclusion radius on the monster position with <w>e</w>.";
    text += " To make this easier, some monsters listed in the <w>auto_exclude</w> option (such "
            "as this one) get an exclusion set automatically as soon as you see them, and it is "
            "cleared again when the monster dies. You can also remove an exclusion yourself by "
            "pressing <w>e</w> on it once more in the map view.";
}

// Reminds a returning player where to look, naming only screens that have something to show. The
// entries are collected first and joined afterwards, so that commas and the final "and" come out
// right for whatever number of them applies.
void welcome_back_hint(std::string& text)
{
    tutorial_view_redraw();
    text += "Welcome back! If it's been a while since you last played this character, you "
            "should take some time to refresh your memory of your character's progress. It is "
            "recommended to at least have a look through your <w>i</w>nventory, but you should "
            "also check ";
    std::vector<std::string> screens;
    // Spells are suggested to the conjurer alone. The mutation screen below works the other way
    // round: the other two kinds read of it in any case, the conjurer only with at least one
    // mutation counted.
    if (tutorial_kind() == 1)
        screens.push_back("your spells (<w>z?</w>)");
    if (player_talent_count() > 0)
        screens.push_back("your <w>a</w>bilities");
    if (tutorial_kind() != 1 || count_mutations(true, false) > 0)
        screens.push_back("your set of mutations (<w>A</w>)");
    if (you.religion != GOD_NO_GOD)
        screens.push_back("your religious standing (<w>^</w>)");
    // This entry and the next are added without a condition, so the list is never empty when it is
    // joined. A conjurer without abilities, mutations or a god gets just these two.
    screens.push_back("the message history (<w>Ctrl-P</w>)");
    screens.push_back("the character overview screen (<w>%</w>)");
    text += join_string_list(screens.begin(), screens.end(), " and ", ", ");
    text += ".";
    text += "\nAlternatively, you can dump all information pertaining to your character into a "
            "text file with the <w>#</w> command. You can then find said file in the "
            "<w>morgue/</w> folder (<w>";
    // The name is the player's own text inside mark-up. Without the escape, a '<' in it would be
    // taken for the start of a tag and spoil the rest of the message.
    text += tutorial_markup_escape(you.your_name);
    text += ".txt</w>) and read it at your leisure.";
    text += " Should your character die, a file of the same kind is written there for you "
            "automatically.";
}
// The heap hints wait until the cell is neither the player's nor a
// monster's, whose tiles would hide the mark.
bool monster_at_cell_or_player(const coord_def& cell)
{
    // A pointer to a monster counts as true and null as false, so an occupied cell, by the player
    // or by a monster, gives true and the caller defers its hint.
    return cell == you.pos() || monster_at(cell);
}
} // namespace

// Composes the text for one event and reports how that ended; the caller has already cleared the
// event's flag and lowered the count. Cases that break end in the outcome shown, while cases that
// may be deferred or spent return directly. Text is appended to the string passed in, which the
// caller hands over empty. The cell matters to three events only: the two item marks, where it is
// a place, and the god left, where it carries two numbers.
hint_outcome compose_character_hint(tutorial_event event, const coord_def& cell, std::string& text)
{
    tutorial_state& tut = options.tutorial;
    switch (event)
    {
    case TEV_FIRST_KILL:
        first_kill_hint(text);
        break;
    case TEV_LEVEL_GAINED:
        level_gained_hint(text);
        break;
    case TEV_SKILL_RAISED:
        text += "One of your skills just got raised. You can train your skills or pick up new "
                "ones by performing the corresponding actions. To view or manage your skill "
                "set, type <w>m</w>.";
        break;
    case TEV_MAGIC_SKILL_GAINED:
        text += "Being skilled in a magical \"school\" makes it easier to learn and cast spells "
                "of this school.";
        text += " Spells that belong to several schools use the average of your skills in all "
                "of them.";
        break;
    case TEV_WEAPON_SKILL_GAINED:
        text += "Being skilled with a particular type of weapon will make it easier to fight "
                "with all weapons of this type, and make you deal more damage with them.";
        text += " Some weapon skills are related, so that training one of them also helps a "
                "little with the other. The related pairs are Short Blades/Long Blades, "
                "Axes/Polearms, Polearms/Staves, Axes/Maces, and (though not strictly a weapon "
                "skill) Slings/Throwing.";
        break;
    case TEV_RANGED_SKILL_GAINED:
        text += "Being skilled in a particular type of ranged attack will let you deal more "
                "damage when using the appropriate weapons. It is usually best to concentrate "
                "on one type of ranged attack (including spells), and to add another one as "
                "back-up.";
        break;
    case TEV_STAT_CHOICE:
        text += "Every third level you may choose what stat to invest in, Strength, Dexterity, "
                "or Intelligence.";
        text += " <w>Strength</w> lets you deal more damage in melee and carry more without "
                "being burdened.";
        text += " <w>Dexterity</w> makes you hit more often, dodge better and cast spells in "
                "armour more easily.";
        text += " <w>Intelligence</w> improves your spellcasting and lets you learn more "
                "spells.";
        text += "\nNote that it is generally recommended to raise all your stats to a minimum of "
                "8, so as to prevent death by stat loss.";
        break;
    case TEV_CORPSE_TO_EAT:
        corpse_to_eat_hint(text);
        break;
    case TEV_CORPSE_TO_SACRIFICE:
        // Returned, not followed by a break: the helper may answer spent, and falling through to
        // the common return would turn that into shown.
        return corpse_to_sacrifice_hint(text);
    case TEV_DIVINE_ABILITY:
        divine_ability_hint(text);
        break;
    case TEV_MUTATION_ABILITY:
        text += "That mutation granted you a new ability. Press <w>a</w> to take a look at your "
                "abilities or to use one of them.";
        break;
    case TEV_ITEM_ABILITY:
        text += "That item you just equipped granted you a new ability (un-equipping the item "
                "will remove the ability). Press <w>a</w> to take a look at your abilities or "
                "to use one of them.";
        break;
    case TEV_MONSTER_FLEES:
        // The advice to throw daggers or hand axes is meant for the berserker, so for the other
        // two kinds the event is used up in silence. The test stands before the redraw, which
        // would be wasted on them.
        if (tutorial_kind() != 0)
            return hint_outcome::spent;
        tutorial_view_redraw();
        text += "Now that monster is scared of you!";
        text += " Frightened monsters run away, and many of them come back once they have "
                "recovered. You can simply let it run, or you can throw daggers or hand axes "
                "after it with <w>F</w> so that it doesn't get away to heal.";
        break;
    case TEV_INVENTORY_ROTS:
        text += "One or more of the chunks or corpses you carry has started to rot. Few species "
                "can digest these safely, so you might just as well <w>d</w>rop them now. When "
                "selecting items from a menu, there's a shortcut (<w>&</w>) to select all "
                "skeletons and rotten chunks or corpses in the stash at once.";
        break;
    case TEV_GOD_JOINED:
        // Takes no text, because it prints its two messages itself; the string stays empty and the
        // dispatcher then prints nothing.
        god_joined_hint();
        break;
    case TEV_PIETY_LOW:
        piety_low_hint(text);
        break;
    case TEV_GOD_LEFT:
        // Hands on the cell for the two numbers in it, the new god and the former piety.
        god_left_hint(cell, text);
        break;
    case TEV_MISCAST:
        miscast_hint(text);
        break;
    case TEV_SPELL_COST_FOOD:
        text += "The spell you just cast made you hungrier; you can see how hungry spells make "
                "you by entering <w>z?!</w> or <w>II</w>.";
        text += " The higher a spell's level, the more nutrition it takes. A high Intelligence "
                "and a good Spellcasting skill both lower that cost.";
        break;
    case TEV_CONTAMINATION_GLOW:
        contamination_hint(text);
        break;
    case TEV_RESISTED:
        text += "There are many dangers in Yorel.";
        text += " Luckily, your character has some innate magic resistance that lets you shrug "
                "off enchantments now and then, and there are specific resistances, to fire, "
                "cold, poison and more, that items, mutations or your species can give you. You "
                "can see which resistances you have by clicking on your avatar with your "
                "<w>right mouse button</w>.";
        break;
    case TEV_STATUS_EFFECT:
        tutorial_view_redraw();
        text += "Enchantments of all types can befall you temporarily. Brief descriptions of "
                "these appear at the lower end of the stats area. Press <w>@</w> for more "
                "details. A list of all possible enchantments is in the manual (<w>?5</w>).";
        break;
    case TEV_SICK:
        // The general explanation of status effects goes first, as its own message. It appears
        // once at most: if poison has already brought it up, its flag is cleared and this call
        // prints nothing, leaving only the text on sickness. It also redraws the view, so this
        // case has no redraw of its own.
        nested_tutorial_hint(TEV_STATUS_EFFECT);
        text += "Corpses can be spoiled or inedible, making you sick. Also, some monsters' flesh "
                "is less palatable than others'. While sick, your hitpoints won't regenerate "
                "and sometimes an attribute may decrease. It wears off with time (";
        // Fills the gap inside the bracket. With a hostile monster in view the player reads "(find
        // a quiet corner and wait with", otherwise "(wait with".
        text += quiet_corner();
        text += "wait with <w>5</w> or by clicking into the stats area), or you could quaff a "
                "potion of healing.";
        break;
    case TEV_POISONED:
        nested_tutorial_hint(TEV_STATUS_EFFECT);
        text += "Poison will slowly reduce your HP. It wears off with time (";
        text += quiet_corner();
        text += "wait with <w>5</w> or by clicking onto the stats area), or you could quaff a "
                "potion of healing. ";
        break;
    case TEV_ROTTING:
        // As for sickness and poison: whichever of the three conditions strikes first brings the
        // explanation of status effects along, and the later ones come without it.
        nested_tutorial_hint(TEV_STATUS_EFFECT);
        text += "Ugh, your flesh is rotting!";
        text += " Rotting lowers your maximum hitpoints; while it is lowered, the stats area "
                "shows your full maximum in parentheses. A potion of healing will restore "
                "what you have lost.";
        break;
    case TEV_CURSED_ITEM:
        tutorial_view_redraw();
        text += "Curses are comparatively harmless, but they do mean that you cannot remove "
                "cursed equipment and will have to suffer the (possibly) bad effects until you "
                "find and read a scroll of remove curse (though if you're wielding a cursed "
                "non-slicing weapon, you'll be unable to <w>c</w>hop up corpses into chunks).";
        text += " Scrolls of enchant weapon or enchant armour may also lift the curse from the "
                "item they work on.";
        break;
    case TEV_HUNGRY:
        hungry_hint(text);
        break;
    case TEV_STARVING:
        text += "You are now suffering from terrible hunger.";
        text += " You should <w>e</w>at something from your inventory as soon as you can. If you "
                "have nothing to eat, some potions can still the worst of it. Failing that, "
                "quaffing from a fountain is worth a try.";
        // Only the conjurer depends on spells enough to need this warning, so the other kinds are
        // spared it.
        if (tutorial_kind() == 1)
            text += "\nNote that you cannot cast spells while starving.";
        break;
    case TEV_MUTATED:
        text += "Mutations can be obtained from several sources, among them potions, spell "
                "miscasts, and overuse of strong enchantments like Invisibility.";
        text += " Some mutations are helpful, others are harmful, and a few of them grant "
                "abilities of their own. A potion of cure mutation removes them again. Check "
                "your mutations with <w>A</w>.";
        break;
    case TEV_BERSERK_ADVICE:
        // A player who has gone berserk before knows the ability, so the advice is used up without
        // a text.
        if (tut.berserk_count != 0)
            return hint_outcome::spent;
        text += "Against particularly difficult foes, you should use your Berserk <w>a</w>bility. "
                "Berserk will last longer if you kill a lot of monsters.";
        break;
    case TEV_EXHAUSTED:
        tutorial_view_redraw();
        text += "Berserking is extremely exhausting! It burns a lot of nutrition, and afterwards "
                "you are slowed down and occasionally even pass out. Press <w>@</w> to see your "
                "current exhaustion status.";
        break;
    case TEV_HELD_BY_NET:
        held_by_net_hint(text);
        break;
    case TEV_LOW_HP:
        low_hp_hint(text);
        break;
    case TEV_NO_MAGIC:
        no_magic_hint(text);
        break;
    case TEV_WEAPON_SWITCH_ADVICE:
        // The helper defers the hint while a cursed weapon is wielded, so its outcome has to reach
        // the dispatcher unchanged.
        return weapon_switch_hint(text);
    case TEV_REST_ADVICE:
        text += "If you're low on hitpoints or magic and there's no urgent need to move, you can "
                "rest for a bit.";
        text += " Ideally, rest in a corridor or a dead end that you have already explored, "
                "away from the monsters still roaming the level, so that nothing can surprise "
                "you from several sides. Press <w>5</w> or <w>shift-numpad-5</w>, or click into "
                "the stat area to do so.";
        break;
    case TEV_POISON_DANGER:
        text += "Your poisoning could easily kill you, so now would be a good time to "
                "<w>q</w>uaff a potion of heal wounds or, better yet, a potion of healing. If "
                "you have seen neither of these so far, try unknown ones in your inventory. "
                "Good luck!";
        break;
    case TEV_UNSEEN_ATTACKER:
        text += "Fighting against a monster you cannot see is difficult. Your best bet is "
                "probably a strategic retreat, be it via teleportation or by getting off the "
                "level. Or else, luring the monster into a corridor should at least make it "
                "easier for you to hit it.";
        // Dates the last rest reminder 30 turns back. Early in a game the unsigned value wraps: at
        // turn 10 it is 4294967276, and subtracting that from 10 in uint32_t still gives 30.
        tut.last_rest_reminder_turn = static_cast<uint32_t>(you.num_turns) - 30;
        break;
    case TEV_UNSAFE_REST:
        text += "You recently noticed an invisible monster, so unless you killed it or left the "
                "scene resting might not be safe. If you still need to replenish your hitpoints "
                "or magic, you'll have to quaff an appropriate potion. For normal resting you "
                "will first have to get away from the danger.";
        // Here the reminder is dated to the present turn, as this text is itself a warning about
        // resting.
        tut.last_rest_reminder_turn = static_cast<uint32_t>(you.num_turns);
        break;
    case TEV_ENTERED_ABYSS:
        text += "Uh-oh, you've wound up in the Abyss! The Abyss is a special place where you "
                "cannot remember or map where you've been; it is filled with nasty monsters, "
                "and you're probably going to die.\n";
        text += "To increase your chances of survival until you can find the exit, keep moving, "
                "don't fight any of the monsters, and don't bother picking up any items on the "
                "ground.";
        text += " If you have any means of speeding yourself up, such as a potion of speed or a "
                "wand of hasting, now is the time to use it. Also, moving slightly off the "
                "compass directions, rather than straight along them, tends to bring you to "
                "new ground faster.";
        break;
    case TEV_MANY_ITEMS:
        text += "There's a more comfortable way to pick up several items at the same time.";
        text += " If you press <w>g</w> or <w>,</w> twice, you get a menu of everything lying "
                "here, in which you can select the items you want by their letters and then "
                "press <w>Enter</w>. Picking up several items takes about as many turns as the "
                "items you chose, and a monster coming into view interrupts it, so that you "
                "are not caught unawares.";
        break;
    case TEV_OVERLOADED:
        overloaded_hint(text);
        break;
    case TEV_RUN_ADVICE:
        text += "Walking around takes fewer keystrokes if you press <w>Shift-direction</w> or "
                "<w>/ direction</w>. That will let you run until a monster comes into sight or "
                "your character sees something interesting.";
        break;
    case TEV_LEVEL_MAP_ADVICE:
        text += "As you explore a level, orientation can become difficult. Press <w>X</w> to "
                "bring up the level map.";
        // In mark-up a literal '<' has to be written twice, or the parser would take it for a tag;
        // '>' outside a tag needs no such care, so the two stair keys look uneven in the source.
        text += " There, <w><<</w> and <w>></w> move the cursor to the nearest staircase, "
                "<w>_</w> to an altar and <w>?</w> lists all commands. Pressing <w>.</w> on "
                "any known square makes your character travel there.";
        text += "\nAlso, clicking on the right-side minimap with your <w>right mouse button</w> "
                "will zoom into that dungeon area. Clicking with the <w>left mouse button</w> "
                "instead will let you move there.";
        break;
    case TEV_AUTOEXPLORE_ADVICE:
        return autoexplore_hint(text);
    case TEV_LEVEL_EXPLORED:
        level_explored_hint(text);
        break;
    case TEV_EXCLUSION_SET:
        exclusion_hint(text);
        break;
    case TEV_ITEMS_ON_STAIRS:
        // Asked before the redraw and the text: someone standing on the stairs hides the mark that
        // the hint describes. Deferred, the event stays pending and can be raised again when the
        // cell is free.
        if (monster_at_cell_or_player(cell))
            return hint_outcome::deferred;
        tutorial_view_redraw();
        text += "A small question mark on a stair tile signifies that there are items in that "
                "position that you may want to check out.";
        break;
    case TEV_ITEM_HEAP:
        // The same wait as for items on stairs, with the mark on the item tile.
        if (monster_at_cell_or_player(cell))
            return hint_outcome::deferred;
        tutorial_view_redraw();
        text += "A small question mark on an item tile signifies that there is at least one "
                "other item in the same heap that you may want to check out.";
        break;
    case TEV_ITEMS_ON_TRAP:
        // Uses up the event without a word: the flag stays cleared and the count of events left
        // stays lowered.
        return hint_outcome::spent;
    case TEV_WELCOME_BACK:
        welcome_back_hint(text);
        break;
    default:
        // Catches an event in the character range that has no case above, so that a forgotten one
        // shows up in play as a visible message instead of vanishing.
        text += TUTORIAL_DEFAULT_HINT;
        break;
    }
    // Reached by the cases that break, including the one for joining a god, whose empty text the
    // dispatcher recognises.
    return hint_outcome::shown;
}
