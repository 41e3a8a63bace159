// The tutorial hints on items picked up or seen, dungeon features coming
// into view and monsters (events 0 to 28).
#include "help/tutorial_hints_items.h"

#include "help/tutorial_hints.h"

#include "config/options.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "help/tutorial_notes.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10641 $");

namespace
{
std::string god_name(int god) { return god_display_name(god, false); }

// Appends a shared opening, at most one remark that depends on the player, and a shared closing
// paragraph. Like the other helpers that take a string here, it only adds to the end of text, so
// whatever the caller has already put there survives.
void book_hint(std::string& text)
{
    // The stray blank before the full stop stands where the book's name
    // was once told.
    text += "You have picked up a book ";
    text += ". You can read it doing a <w>right click</w> with your mouse, and memorise "
            "spells with a <w>left click</w>. ";
    // Religion is tested before skill, so the two remarks exclude each other. A worshipper of
    // GOD_VEZU with Spellcasting 0 is told about burning books and not about reading scrolls,
    // because advice on learning spells would contradict the faith.
    if (you.religion == GOD_VEZU)
    {
        text += "\nAs a worshipper of " + god_name(you.religion)
                + ", though, you might instead wish to burn those tomes of hated magic by "
                  "using the corresponding <w>a</w>bility.";
    }
    else if (you.skills[SK_SPELLCASTING] == 0)
    {
        text += "\nHowever, first you will have to get accustomed to spellcasting by reading "
                "lots of scrolls.";
    }
    text += "\nDuring the tutorial you can reread this information at any time by clicking on "
            "it with your <w>right mouse button</w>.";
}

// The general paragraph is followed by a remark for tutorial_kind 0 or 1. Any other kind gets the
// general paragraph alone; kind 2 has its own remark in missile_hint instead.
void weapon_hint(std::string& text)
{
    text += "This is the first weapon you've picked up. Use <w>w</w> or click on it with your "
            "<w>left mouse button</w> to wield it, but be aware that this weapon might train a "
            "different skill from your current one. You can view the weapon's properties from "
            "your <w>i</w>nventory or by <w>right-clicking</w> on it.";
    if (options.tutorial.tutorial_kind == 0)
    {
        text += "\nAs you're already trained in Axes you should stick with these. Checking other "
                "axes can be worthwhile.";
    }
    else if (options.tutorial.tutorial_kind == 1)
    {
        // Even a character who fights with spells is told to carry a blade, because corpse_hint
        // later explains that chopping needs one.
        text += "\nAs a spellslinger you don't need a weapon to fight. However, you should still "
                "carry at least one knife, dagger, sword or axe so that you can chop up corpses.";
    }
}

void missile_hint(std::string& text)
{
    text += "This is the first stack of missiles you've picked up. Missiles like darts and "
            "throwing nets can be thrown by hand, but other missiles like arrows and needles "
            "require a launcher and training in using it to be really effective. "
            "<w>Right-clicking</w> on the item in your <w>i</w>nventory will give more "
            "information about both missiles and launcher.";
    // Each path adds exactly one remark. Kind 0 has no case of its own and takes the default, so a
    // newly added kind would also be told to stick to darts or stones until it gets a case here.
    switch (options.tutorial.tutorial_kind)
    {
    case 2:
        text += "\nAs you're already trained in Bows you should stick with arrows and collect "
                "more of them in the dungeon.";
        break;
    case 1:
        text += "\nHowever, as a spellslinger, you don't really need another type of ranged "
                "attack, unless there's another effect in addition to damage.";
        break;
    default:
        text += "\nFor now you might be best off with sticking to darts or stones for ranged "
                "attacks.";
        break;
    }
}

// Adds a warning for the two species tested below, and otherwise leaves the general text as it is.
void armour_hint(std::string& text)
{
    text += "This is the first piece of armour you've picked up. You can click on it to wear "
            "it, and click a second time to take it off again. Doing a <w>right mouse "
            "click</w> will show you its properties.";
    if (you.species == SP_CENTAUR || you.species == SP_MINOTAUR)
    {
        text += "\nNote that as a " + species_display_name(you.species)
                + " you will be unable to wear ";
        // The enclosing test lets through only SP_CENTAUR and SP_MINOTAUR, so "not a centaur"
        // means minotaur here. A third species added to that test would be told it can't wear
        // helmets unless this choice is extended too.
        text += you.species == SP_CENTAUR ? "boots" : "helmets";
        text += ".";
    }
}

// The first corpse of the cell's stack, or NON_ITEM.
int first_corpse_at(const coord_def& cell)
{
    // The bounds test must come before igrd is indexed. A cell with a zero or negative coordinate,
    // such as (0, 0), is treated as no place at all and gives NON_ITEM, which makes corpse_hint
    // fall back to its wording without a location.
    if (cell.x <= 0 || cell.y <= 0 || !in_bounds(cell))
        return NON_ITEM;
    // Items on one square form a chain of indices into mitm, joined by link and ended by NON_ITEM.
    // If igrd gives 12, item 12 links to 7 and only 7 is a corpse, the result is 7; an empty
    // square starts at NON_ITEM and skips the loop.
    for (int index = igrd(cell); index != NON_ITEM; index = mitm[index].link)
        if (mitm[index].base_type == OBJ_CORPSES)
            return index;
    return NON_ITEM;
}

// Builds one long sentence about chopping with an optional aside in brackets, then adds the eating
// advice and, for some gods, the sacrifice advice. It works without a corpse on the cell, so it
// never defers.
void corpse_hint(const coord_def& cell, std::string& text)
{
    const int corpse = first_corpse_at(cell);
    if (corpse != NON_ITEM)
    {
        text += "That ";
        tutorial_cursor_at(cell);
        // The item's name goes into the label on the map and not into text, so the message itself
        // still reads "That is a corpse."
        tutorial_label_at(cell, item_name(mitm[corpse], DESC_CAP_A));
        text += "is a corpse.";
    }
    else
        text += "Ah, a corpse!";

    text += " When a corpse is lying on the ground, you can <w>c</w>hop it up with a sharp "
            "implement";
    // The cursed weapon is tested first because it outweighs the contents of the pack: a knife in
    // the pack is no help while the wielded weapon can't be let go. With no such weapon and at
    // least one cutting tool, neither aside is added.
    if (cursed_blunt_weapon_wielded())
    {
        text += " (though unfortunately you can't do that right now, since the cursed weapon "
                "you're wielding can't slice up meat, and you can't let go of it to wield one "
                "that can)";
    }
    else if (count_cutting_weapons_in_pack() == 0)
    {
        text += " (but you currently possess nothing which can do this, so you should pick up "
                "the first knife, dagger, sword or axe you find)";
    }
    // This full stop ends the sentence begun before the asides. Both asides therefore close with a
    // bracket and no stop of their own, and the sentence is also complete when neither was added.
    text += ". Once hungry you can then <w>e</w>at the resulting chunks (though they may not "
            "be healthful).";
    text += " With tiles, you can also chop up any corpse that shows up in the floor part of "
            "your inventory region, simply by doing a <w>left mouse click</w> while pressing "
            "<w>Shift</w>, and then eat the resulting chunks with <w>Shift + right mouse "
            "click</w>.";
    // Offering corpses is mentioned only if the player's present god likes butchery, so the god
    // named in the sentence is the one who would receive them.
    if (god_likes_butchery(you.religion))
    {
        text += " During prayer you can offer corpses to " + god_name(you.religion)
                + " by chopping them up, as well. Note that the gods will ";
        text += "not accept rotting flesh.";
    }
    text += "\nDuring the tutorial you can reread this information at any time by selecting "
            "the item in question in your <w>i</w>nventory.";
}

// Marks the door on the map, then explains opening and closing it, by key and by mouse. The advice
// on exclusions is added only under the condition below.
void door_hint(const coord_def& cell, std::string& text)
{
    tutorial_point_at(cell, "Closed door");
    text += "That is a closed door. You can open it by walking into it. Sometimes it is useful "
            "to close a door. Do so by pressing <w>C</w> while standing next to it. If there "
            "are several doors, you will then be prompted for a direction. Alternatively, you "
            "can also use <w>Ctrl-Direction</w>.";
    text += "\nIn Vezaz, the same can be achieved by clicking on an adjacent door square.";
    // The exclusion advice mentions travel and autoexplore, so it is held back while
    // autoexplore_tip_pending is set. tutorial_describe_feature uses the same flag for its closed
    // door note; the two should change together.
    if (!options.tutorial.autoexplore_tip_pending)
    {
        text += "\nTo avoid accidentally opening a door you'd rather remain closed during travel "
                "or autoexplore, you can mark it with an exclusion from the map view "
                "(<w>X</w>) with <w>ee</w> while your cursor is on the grid in question.";
        text += " Such an exclusion can be removed again the same way, by pressing <w>e</w> "
                "on it once more in the map view.";
    }
}

// Unlike door_hint, this one has no condition: it marks the cell and gives the full advice on
// searching, including what to do when the stairs down can't be found.
void secret_door_hint(const coord_def& cell, std::string& text)
{
    tutorial_cursor_at(cell);
    tutorial_label_at(cell, "Secret door");
    text += "That was a secret door. You can actively try to find secret doors by searching.";
    text += " To search for one turn, press <w>s</w>; to search for up to 100 turns, press "
            "<w>5</w> or click into the stats area, and the search stops early when something "
            "interesting happens.";
    text += "\n\nIf you cannot find the stairs down on a level even though you have explored "
            "all of it, they may well be hidden behind a secret door. Searching along walls "
            "and at dead ends is the best way to find them.";
}

void branded_monster_hint(const coord_def& cell, std::string& text)
{
    tutorial_cursor_at(cell);
    // A cell without a monster only loses its label. The hint is still composed, whereas
    // friendly_monster_hint and shout_hint defer in that case.
    if (const monsters* mon = monster_at(cell))
        tutorial_label_at(cell, monster_name(*mon, DESC_CAP_A));
    tutorial_view_redraw();
    text += "That monster looks a bit unusual. You might wish to examine it a bit more closely "
            "by hovering your mouse over its tile";
}

// Without a monster on the cell it returns deferred before the map or text has been touched, so
// the caller gets its string back unchanged.
hint_outcome friendly_monster_hint(const coord_def& cell, std::string& text)
{
    const monsters* mon = monster_at(cell);
    if (!mon)
        return hint_outcome::deferred;
    tutorial_cursor_at(cell);
    tutorial_label_at(cell, monster_name(*mon, DESC_CAP_A));
    text += "That monster is friendly to you and will attack your enemies, though you'll get "
            "only half the experience for monsters killed by allies of what you'd get for "
            "killing them yourself. You can command your allies by pressing <w>t</w> to talk "
            "to them.";
    // The event treats the monster as friendly, but the attitude stored in it may still be one
    // that attacks. That mismatch is what marks the friendship as temporary; tutorial_monster_note
    // makes the same test and gives the same warning.
    if (!attitude_wont_attack(mon->attitude))
    {
        text += "\nHowever, it is only <w>temporarily</w> friendly, and will become dangerous "
                "again when this friendliness wears off.";
    }
    return hint_outcome::shown;
}

// Chooses between three texts: the monster can't be seen, it is seen and silent, or it is seen and
// noisy. It defers, with nothing appended, if no monster is on the cell.
hint_outcome shout_hint(const coord_def& cell, std::string& text)
{
    const monsters* mon = monster_at(cell);
    if (!mon)
        return hint_outcome::deferred;
    // The answer is kept because it is needed twice. It stops the cursor and label from giving
    // away the place and name of a monster the player can't see, and it selects the text
    // afterwards.
    const bool seen = you.can_see(mon);
    if (seen)
    {
        tutorial_cursor_at(cell);
        tutorial_label_at(cell, monster_name(*mon, DESC_CAP_A));
    }
    tutorial_view_redraw();
    if (!seen)
    {
        // Visibility is tested before the shout type, so an unseen monster gets this text whatever
        // its type. Naming its silence would tell the player something about a monster that is out
        // of view.
        text += "Uh-oh, some monster noticed you, either one that's around a corner or one "
                "that's invisible. Plus, the noise it made will alert other monsters in the "
                "vicinity, who will come to check out what the commotion was about.";
    }
    else if (mons_type_shout(mon->type) == SHOUT_SILENT)
    {
        text += "Uh-oh, that monster noticed you! Fortunately, it didn't make any noise, but "
                "many monsters <w>do</w> make noise when they notice you, which alerts other "
                "monsters in the area, who will come to check out what the commotion was "
                "about.";
    }
    else
    {
        text += "Uh-oh, that monster noticed you! Plus, the noise it made will alert other "
                "monsters in the vicinity, who will come to check out what the commotion was "
                "about.";
    }
    return hint_outcome::shown;
}

// Needs a monster on the cell for which can_see holds. If either condition fails, it defers before
// redrawing the view or appending anything.
hint_outcome out_of_sight_hint(const coord_def& cell, std::string& text)
{
    const monsters* mon = monster_at(cell);
    if (!mon || !you.can_see(mon))
        return hint_outcome::deferred;
    tutorial_view_redraw();
    // Here the monster's name becomes part of the message, which is read for colour tags, so any
    // tag characters in it must be escaped first. The other monster hints pass the name to the map
    // label instead.
    text += tutorial_markup_escape(monster_name(*mon, DESC_CAP_THE, true));
    text += " didn't vanish, but merely moved onto a square which you can't currently see. "
            "It's still nearby, unless something happens to it in the short amount of time "
            "it's out of sight.";
    return hint_outcome::shown;
}
} // namespace

// Picks the text for one event and reports what came of it: shown when text was appended, spent
// when the event needs no text from here, and deferred when the moment or the cell doesn't suit.
// Each deferred return comes before the first append, so a deferred hint leaves text as it was.
// Keep that order when adding a case, or half a sentence is left in the caller's string.
hint_outcome compose_place_hint(tutorial_event event, const coord_def& cell, std::string& text)
{
    switch (event)
    {
    case TEV_ITEM_IN_VIEW:
    case TEV_MONSTER_IN_VIEW:
        // Their triggers print their own texts.
        return hint_outcome::spent;
    case TEV_POTION_PICKED:
        text += "You have picked up your first potion. Simply click on it with your <w>left "
                "mouse button</w>, or press <w>q</w> to quaff it.";
        break;
    case TEV_SCROLL_PICKED:
        text += "You have picked up your first scroll. Simply click on it with your <w>left "
                "mouse button</w>, or type <w>r</w> to read it.";
        break;
    case TEV_WAND_PICKED:
        text += "You have picked up your first wand. Simply click on it with your <w>left "
                "mouse button</w>, or type <w>V</w> to evoke it.";
        break;
    case TEV_BOOK_PICKED:
        book_hint(text);
        break;
    case TEV_JEWELLERY_PICKED:
        text += "You have picked up a piece of jewellery, either a ring";
        text += " or an amulet";
        text += ". You can click on it to put it on, and click a second time remove it off "
                "again. By clicking on it with your <w>right mouse button</w> you can view its "
                "properties";
        text += ", though often magic is necessary to reveal its true nature.";
        break;
    case TEV_MISC_PICKED:
        text += "This is a curious object indeed. You can play around with it to find out what "
                "it does by clicking on it to e<w>V</w>oke it. Some items need to be wielded "
                "first before you can e<w>v</w>oke them. As usual, selecting it from your "
                "<w>i</w>nventory might give you more information.";
        break;
    case TEV_STAFF_PICKED:
        text += "You have picked up a magic staff or a rod. Both must be <w>w</w>ielded to be of "
                "use. Magicians use staves to increase their power in certain spell schools. By "
                "contrast, a rod allows the casting of certain spells even without magic "
                "knowledge simply by e<w>v</w>oking it. For the latter the power depends on "
                "your Evocations skill.";
        text += " Both wielding and evoking a wielded item can be achieved by clicking on it "
                "with your <w>left mouse button</w>.";
        text += "\nDuring the tutorial you can reread this information at any time by "
                "selecting the item in question in your <w>i</w>nventory.";
        break;
    case TEV_WEAPON_PICKED:
        weapon_hint(text);
        break;
    case TEV_MISSILE_PICKED:
        missile_hint(text);
        break;
    case TEV_ARMOUR_PICKED:
        armour_hint(text);
        break;
    case TEV_UNUSUAL_ITEM_PICKED:
        text += "Weapons and armour that have unusual descriptions like this are much more "
                "likely to be of higher enchantment or have special properties, good or bad. "
                "The rarer the description, the greater the potential value of an item.";
        break;
    case TEV_FOOD_PICKED:
        text += "You have picked up some food. You can eat it by typing <w>e</w> or by clicking "
                "on it with your <w>left mouse button</w>. However, it is usually best to "
                "conserve rations and fruit until you are hungry or even starving.";
        break;
    case TEV_CORPSE_FOUND:
        corpse_hint(cell, text);
        break;
    case TEV_GOLD_PICKED:
        text += "You have picked up your first pile of gold. Unlike all other objects in Yorel "
                "it doesn't show up in your inventory, takes up no space in your inventory, "
                "weighs nothing and can't be dropped. Gold can be used to buy items from shops, "
                "and can also be sacrificed to some gods. ";
        // With show_gold_turns on, this reminder about where to look up one's wealth is left out
        // and the hint ends after the general remarks on gold.
        if (!options.show_gold_turns)
        {
            text += "Whenever you pick up some gold, your current amount will be mentioned. If "
                    "you'd like to check your wealth at other times, it will be listed on the "
                    "<w>%</w> screen.";
        }
        break;
    case TEV_DOWNSTAIRS_IN_VIEW:
        // Until the first turn has passed the hint is held back, so a staircase already in view
        // when the game starts doesn't set it off at once. Hatches and doors follow the same rule.
        if (you.num_turns == 0)
            return hint_outcome::deferred;
        text += "These ";
        tutorial_point_at(cell, "Stairs");
        // In these texts a single less-than sign opens a colour tag, so the key of that name is
        // written doubled. Writing it once would make the parser take it for the start of a tag.
        text += "are some downstairs. You can enter the next (deeper) level by following them "
                "down (<w>></w>). To get back to this level again, press <w><<</w> while "
                "standing on the upstairs.";
        text += "\nAlternatively, clicking on your <w>left mouse button</w> while pressing the "
                "<w>Shift key</w> will let you follow any stairs you're standing on.";
        break;
    case TEV_HATCH_IN_VIEW:
        // A monster standing on the hatch also defers the hint, since the marker and the words
        // "These are" would then point at the monster's square.
        if (you.num_turns == 0 || monster_at(cell))
            return hint_outcome::deferred;
        text += "These ";
        tutorial_point_at(cell, "Escape hatch");
        text += "are some kind of escape hatch. You can use them to quickly leave a level with "
                "<w><<</w> and <w>></w>, respectively (or by using your <w>left mouse "
                "button</w> in combination with the <w>Shift key</w>), but will usually be "
                "unable to return right away.";
        break;
    case TEV_BRANCH_ENTRY_IN_VIEW:
        text += "This ";
        tutorial_point_at(cell, "Branch stairs");
        text += "is the entrance to a different branch of the dungeon, which might have "
                "different terrain, level layout and monsters from the current main branch "
                "you're in.";
        text += " Branches are found at certain depths of the main dungeon, and some of them "
                "are much more dangerous than the level you find their entrance on. The first "
                "three you are likely to meet are the Orcish Mines, the Lair of Beasts and the "
                "Ecumenical Temple; the Temple is safe and holds altars to many gods, while the "
                "other two are better left until you feel strong enough.";
        break;
    case TEV_PORTAL_IN_VIEW:
        // The hint points at a portal some way off, so it is deferred while the player stands on
        // the cell itself.
        if (cell == you.pos())
            return hint_outcome::deferred;
        text += "This ";
        tutorial_point_at(cell, "Portal");
        // tutorial_portal_text starts with the verb "is", which completes the "This " appended
        // above. tutorial_describe_feature builds its sentence in the same way.
        text += tutorial_portal_text(cell);
        break;
    case TEV_TRAP_FOUND:
        // The same event serves for a trap that was sprung and one that was noticed. A trap on the
        // player's own square counts as triggered, and one on any other square as discovered.
        text += cell == you.pos() ? "Oops... you just triggered a trap. "
                                  : "You just discovered a trap. ";
        text += "An unwary adventurer will occasionally stumble into one of these nasty "
                "constructions";
        text += ". They can do physical damage (with darts or needles, for example) or have "
                "other, more magical effects, like teleportation.";
        break;
    case TEV_ALTAR_IN_VIEW:
        text += "That ";
        // The god is derived from the feature on the grid, so the cell must really hold an altar
        // for the label to name the right one.
        tutorial_point_at(cell, "An altar to " + god_name(altar_feature_god(grd(cell))));
        text += "is an altar. You can get information about it by pressing <w>p</w> while "
                "standing on the square. Before taking up the corresponding faith you'll be "
                "asked for confirmation.";
        // The recommendation is only for a player of kind 1 who has no god yet. Someone who
        // already worships a god isn't encouraged to switch.
        if (you.religion == GOD_NO_GOD && options.tutorial.tutorial_kind == 1)
        {
            text += "\n\nThe best god for an unexperienced conjurer is probably Viruvor, though "
                    "Zor Uzod is a good second choice.";
        }
        break;
    case TEV_SHOP_IN_VIEW:
        tutorial_point_at(cell, shop_name(cell, false));
        text += "That is a shop. You can enter it by typing <w><<</w> , or by pressing "
                "<w>Shift</w> and clicking on it with your <w>left mouse button</w> while "
                "standing on the square.";
        break;
    case TEV_DOOR_IN_VIEW:
        if (you.num_turns == 0)
            return hint_outcome::deferred;
        door_hint(cell, text);
        break;
    case TEV_SECRET_DOOR_FOUND:
        secret_door_hint(cell, text);
        break;
    case TEV_BRANDED_MONSTER:
        branded_monster_hint(cell, text);
        break;
    case TEV_FRIENDLY_MONSTER:
        // This helper and the next two can defer, so their outcome is returned directly. Using
        // break here, as the cases above do, would report shown even when nothing had been
        // appended.
        return friendly_monster_hint(cell, text);
    case TEV_MONSTER_SHOUTED:
        return shout_hint(cell, text);
    case TEV_MONSTER_OUT_OF_SIGHT:
        return out_of_sight_hint(cell, text);
    default:
        // An event without a case, such as one of the character hints numbered from 29, gets the
        // stock text and still counts as shown.
        text += TUTORIAL_DEFAULT_HINT;
        break;
    }
    return hint_outcome::shown;
}
