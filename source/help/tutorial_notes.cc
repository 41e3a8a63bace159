/*
 * Composes the tutorial's longer notes: those under monster, cell and feature descriptions, and
 * those on the inscription, skill and ability screens. Each body is text with colour tags, framed
 * in the colour of the tutorial message channel and parsed before it is displayed. Description
 * notes and whole-screen notes have a shared helper each, which also wraps them, while the
 * inscription note builds its own text to suit the rows left on the screen. Describing a cell ends
 * by describing its feature, and that step also clears entries of options.tutorial.event_pending,
 * the state shared with the tutorial's event hints.
 */
#include "help/tutorial_notes.h"

#include "combat/melee.h"
#include "config/options.h"
#include "dungeon_rules/cloud_effects.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/tutorial.h"
#include "levelgen/mon_pick.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/level_id.h"
#include "world/terrain.h"

REVISION("$Rev: 10632 $");

namespace
{
// The colour is looked up by name from the message channel on each call, so notes follow whatever
// colour the tutorial channel has. The opening and closing tags both come from here and therefore
// match.
std::string note_colour() { return colour_name(channel_to_colour(MSGCH_TUTORIAL, 0)); }

std::string open_frame() { return "<" + note_colour() + ">"; }
std::string close_frame() { return "</" + note_colour() + ">"; }

// A note under a monster or cell description: framed, wrapped to the
// tutorial's width and written one line per row from the cursor.
void display_description_note(const std::string& body)
{
    // The two leading line breaks set the note apart from the description above it. screen_note
    // omits them because its text doesn't follow a description.
    std::string text = "\n\n" + open_frame() + body + close_frame();
    // Wrapping works on the string while it still holds its tags and changes it in place, so it
    // has to happen before the parse into lines.
    linebreak_tagged_string(text, tutorial_message_width());
    formatted_display(parse_formatted_lines(text, false));
}

// A note a screen shows of itself: framed, wrapped, and parsed whole.
formatted_text screen_note(const std::string& body)
{
    std::string text = open_frame() + body + close_frame();
    linebreak_tagged_string(text, tutorial_message_width());
    return parse_formatted_text(text, false, nullptr, LIGHTGREY);
}

// Marks an event as dealt with, because the note just composed covers the same ground as its hint.
// The number is used directly as an index, so it must be a valid event.
void settle_event(int event) { options.tutorial.event_pending[event] = false; }
} // namespace

// Works in two stages. The first collects warnings and records in dangerous whether any applied;
// the second adds at most one piece of advice, chosen by friendliness, danger and then the
// monster's alertness. Everything is shown as a single note at the end.
void tutorial_monster_note(const monsters& mon)
{
    std::string text;
    bool dangerous = false;

    // Unique, ghost and depth are alternatives, so a unique monster isn't also judged by its
    // depth. The depth test is further limited to monsters whose own attitude is hostile and to
    // LEVEL_DUNGEON, as it relies on your_level.
    if (mons_type_unique(mon.type))
    {
        text += "Did you think you were the only adventurer in the dungeon? Well, you thought "
                "wrong! These unique adversaries often possess skills that normal monster "
                "wouldn't, so be careful.\n\n";
        dangerous = true;
    }
    else if (mon.type == MONS_PLAYER_GHOST)
    {
        text += "The ghost of a deceased adventurer, it would like nothing better than to send "
                "you the same way.\n\n";
        dangerous = true;
    }
    else if (!attitude_wont_attack(mon.attitude) && you.level_type == LEVEL_DUNGEON)
    {
        // How far below the player's depth the kind is at home.
        const int depth = mons_level_for_place(mon.type, current_level_id()) - (you.your_level + 8);
        // The margin of 8 is already subtracted. With your_level 2, a kind at home on level 9
        // gives -1 and no warning, level 10 gives 0 and a warning, and level 16 gives 6, which
        // selects the stronger wording below.
        if (depth >= 0)
        {
            // The stronger wording starts above 5, so a difference of exactly 5 still reads "very
            // dangerous". "much " carries its own trailing blank so that the sentence stays well
            // spaced when it is left out.
            text += std::string("This kind of monster is usually only encountered ")
                    + (depth > 5 ? "much " : "") + "deeper in the dungeon, so it's probably "
                    + (depth > 5 ? "extremely" : "very") + " dangerous!\n\n";
            dangerous = true;
        }
    }

    // Berserking is checked separately from the chain above, so its warning can follow any of the
    // others, and it can make an otherwise ordinary monster count as dangerous.
    if (has_enchantment(mon, ENCH_BERS))
    {
        text += "A berserking monster is bloodthirsty and fighting madly. Such a blood rage makes "
                "it particularly dangerous!\n\n";
        dangerous = true;
    }

    const tutorial_state& tut = options.tutorial;
    // Friendliness is tested before danger, so an ally that is unique or berserk keeps its warning
    // but doesn't prompt advice to run away.
    if (monster_is_friendly(mon))
    {
        text += "Friendly monsters will follow you around and attempt to aid you in battle. You "
                "can order your allies by <w>t</w>alking to them.";
        if (!attitude_wont_attack(mon.attitude))
            text += "\n\nHowever, it is only <w>temporarily</w> friendly, and will become "
                    "dangerous again when this friendliness wears off.";
    }
    else if (dangerous && (tut.autoexplore_tip_pending || mon.foe == MHITYOU))
    {
        // Flight is advised when the monster is after the player (foe is MHITYOU), and also while
        // autoexplore_tip_pending is set, because the alternative advice below is about
        // auto-explore.
        text += "This might be a good time to run away";
        // Berserk is suggested only if it could be used now: the right god, no berserk or
        // exhaustion running, and a hunger state strictly above HUNGER_HUNGRY. A player who is
        // exactly at HUNGER_HUNGRY isn't offered it.
        if (you.religion == GOD_VEZU && you.duration[DUR_BERSERKER] == 0
            && you.duration[DUR_EXHAUSTED] == 0 && you.hunger_state > HUNGER_HUNGRY)
        {
            text += " or apply your Berserk <w>a</w>bility";
        }
        text += ".";
    }
    else if (dangerous)
    {
        // Reached when the monster is dangerous, isn't after the player and the autoexplore tip is
        // no longer pending. There is time to mark the square then, so avoiding it in later travel
        // is the useful advice.
        text += "You can easily mark its square as dangerous to avoid accidentally entering into "
                "its field of view when using auto-explore or auto-travel. To do so, enter the "
                "level map with <w>X</w> and then press <w>e</w> when your cursor is hovering "
                "over the monster's grid. Doing so will mark this grid and all surrounding ones "
                "within a radius of 8 as \"excluded\" ones that explore or travel modus won't "
                "enter.\nUpon returning to the main map, you'll even find all surrounding grids "
                "visibly highlighted.";
    }
    else if (options.stab_brand != 0 && monster_stab_helpless(mon))
    {
        // Given only for monsters that are neither friendly nor dangerous, and only while
        // stab_brand is set. The helpless test precedes the distracted one, so a monster that
        // meets both gets this text; with stab_brand at 0 it can still reach the distracted text
        // if may_stab_brand is set.
        text += "Apparently " + mons_pronoun(mon.type, PRONOUN_NOCAP, true)
                + " has not noticed you - yet. Note that you do not have to engage every monster "
                  "you meet. Sometimes, discretion is the better part of valour.";
    }
    else if (options.may_stab_brand != 0 && monster_stab_distracted(mon))
    {
        text += "Apparently " + mons_pronoun(mon.type, PRONOUN_NOCAP, true)
                + " has been distracted by something. You could use this opportunity to sneak up "
                  "on this monster - or to sneak away.";
    }

    display_description_note(text);
}

// Can write up to three separate notes for one cell, in a fixed order: a submerged monster, a
// cloud, and then the feature itself. Each has its own frame, and none of them suppresses the
// others.
void tutorial_describe_cell(int x, int y)
{
    const coord_def cell(x, y);
    if (unseen_submerged_monster_at(x, y))
    {
        display_description_note(
            "The strange disturbance means that there's a monster hiding under the surface of "
            "the shallow water. Other than non-submerged monsters, a submerged monster will not "
            "be autotargeted when doing a ranged attack while there are other, visible targets "
            "in sight. Of course you can still target it manually if you wish to.");
    }

    // A cell out of bounds counts as having no cloud. That also protects the later read of
    // env.cgrid, which is reached only when a cloud was found.
    const cloud_type cloud = in_bounds(cell) ? cloud_type_at(cell) : CLOUD_NONE;
    if (cloud != CLOUD_NONE)
    {
        const std::string name = cloud_type_name(cloud);
        // The verb follows the last letter of the name: one ending in s takes "are", another takes
        // "is". The empty test has to come first because back() on an empty string is undefined.
        std::string text =
            "The " + name + " " + (!name.empty() && name.back() == 's' ? "are " : "is ");
        bool third_verdict = false;
        // The smoke test is a range over the enum, so it depends on the order of the cloud types.
        // A type inserted between CLOUD_BLACK_SMOKE and CLOUD_PURP_SMOKE would be described as
        // harmless.
        if ((cloud >= CLOUD_BLACK_SMOKE && cloud <= CLOUD_PURP_SMOKE) || cloud == CLOUD_MIST)
            text += "harmless. ";
        else if (is_damaging_cloud(cloud, true))
            text += "probably dangerous, and you should stay out of it if you can. ";
        else
        {
            text += "currently harmless, but that could change at some point. Check the overview "
                    "screen (<w>%</w>) to view your resistances.";
            // The first two verdicts end in a blank and the remark on opacity can follow them with
            // "It". This one ends in a full stop after a sentence about the overview screen, so
            // the remark must start a new line and name the cloud again.
            third_verdict = true;
        }
        if (is_opaque_cloud(env.cgrid(cell)))
            text += std::string(third_verdict ? "\nThis cloud" : "It")
                    + " is opaque. If two or more opaque clouds are between you and a square you "
                      "won't be able to see anything in that square.";
        display_description_note(text);
    }

    // Called for every cell, even one out of bounds, since the function makes its own bounds
    // check.
    tutorial_describe_feature(x, y);
}

// The remark on a staircase the player has not used yet.
static std::string new_stair_remark(int feat, const coord_def& cell)
{
    // Returns an empty string for anything that isn't a stair or whose destination is known, so
    // callers can append the result without testing it.
    if (is_stair(static_cast<dungeon_feature_type>(feat)) && !stair_destination_known(cell))
        return "\n\nYou have not yet passed through this particular set of stairs. ";
    return "";
}

// Distinguishes a player without a god, one facing another god's altar, and one at an altar of
// their own god. In the last case the result is empty if that god accepts no sacrifices.
static std::string altar_note(int feat)
{
    const int altar_god = altar_feature_god(feat);
    const std::string altar_name = god_display_name(altar_god);
    // The player without a god is handled first, because the later texts all name the player's
    // present god.
    if (you.religion == GOD_NO_GOD)
    {
        return "This is your chance to join a religion! In general, the gods will help their "
               "followers, bestowing powers of all sorts upon them, but many of them demand a "
               "life of dedication, constant tributes or entertainment in return. \nYou can get "
               "information about <w>"
               + altar_name
               + "</w> by pressing <w>p</w> while standing on the altar. Before taking up the "
                 "responding faith you'll be asked for confirmation.";
    }
    const std::string own_name = god_display_name(you.religion);
    // From here on the player has a god. The text names both: altar_name for the faith on offer,
    // and own_name for the one that would be abandoned.
    if (you.religion != altar_god)
    {
        return own_name
               + " probably won't like it if you switch allegiance, but having a look won't "
                 "hurt: to get information on <w>"
               + altar_name
               + "</w>, press <w>p</w> while standing on the altar. Before taking up the "
                 "responding faith (and abandoning your current one!) you'll be asked for "
                 "confirmation.\nTo see your current standing with "
               + own_name
               + " press <w>^</w>, or press <w>Shift</w> while clicking with your <w>right mouse "
                 "button</w> on your avatar.";
    }
    if (god_accepts_sacrifices(you.religion))
    {
        return "If " + own_name
               + " likes to have certain items or corpses sacrificed on altars, any appropriate "
                 "item <w>d</w>ropped on an altar during prayer, or already lying on an altar "
                 "when you start <w>p</w>raying will be automatically sacrificed to "
               + own_name + ".";
    }
    return "";
}

// Chooses a body by feature, settles the matching event where there is one, and displays the note
// once after the switch. Features without a text, cells out of bounds and some closed doors return
// early, so no empty frame is written for them.
void tutorial_describe_feature(int x, int y)
{
    const coord_def cell(x, y);
    if (!in_bounds(cell))
        return;
    const int feat = grd(cell);
    const std::string trap_start = "These nasty constructions can do physical damage (with darts "
                                   "or needles, for example) or have other, more magical "
                                   "effects. ";
    std::string text;

    switch (feat)
    {
    case DNGN_CLOSED_DOOR:
        // Returns rather than breaks, so that no note at all appears while the tip is pending. No
        // event is settled for doors either: this text deals only with exclusions, and door_hint
        // is still needed to explain opening and closing.
        if (options.tutorial.autoexplore_tip_pending)
            return;
        text = "\nTo avoid accidentally opening a door you'd rather remain closed during travel "
               "or autoexplore, you can mark it with an exclusion from the map view (<w>X</w>) "
               "with <w>ee</w> while your cursor is on the grid in question. Auto-travel and "
               "auto-explore will then keep out of that grid until you lift the exclusion again "
               "with <w>Xe</w>.";
        break;
    case DNGN_ORCISH_IDOL:
    case DNGN_GRANITE_STATUE:
        text = "It's just a harmless statue - or is it?\nEven if not a danger by themselves, "
               "statues often mark special areas, dangerous ones or ones harbouring treasure.";
        break;
    case DNGN_TRAP_MECHANICAL:
        text = trap_start
               + "You can attempt to deactivate the mechanical type by standing next to it and "
                 "then pressing <w>Ctrl</w> and the direction of the trap. Be warned that this "
                 "will more often than not set the trap off. A flying or levitating character, "
                 "on the other hand, floats over such a trap without springing it.";
        // All three kinds of trap settle the same event, so reading about one kind also settles
        // the hint for the others.
        settle_event(TEV_TRAP_FOUND);
        break;
    case DNGN_TRAP_MAGICAL:
        text = trap_start
               + "Magical traps can't be disarmed, and unlike mechanical traps you can't avoid "
                 "tripping them by levitating or flying over them.";
        settle_event(TEV_TRAP_FOUND);
        break;
    case DNGN_TRAP_NATURAL:
        text = "The dungeon contains a number of natural obstacles such as shafts, which lead one "
               "to three levels down. They can't be disarmed, but you can safely pass over them "
               "if you're levitating or flying.";
        settle_event(TEV_TRAP_FOUND);
        break;
    case DNGN_STONE_STAIRS_DOWN_I:
    case DNGN_STONE_STAIRS_DOWN_II:
    case DNGN_STONE_STAIRS_DOWN_III:
        text = "You can enter the next (deeper) level by following them down (<w>></w>). To get "
               "back to this level again, press <w><<</w> while standing on the upstairs. In "
               "Vezaz, you can achieve the same, in either direction, by clicking the <w>left "
               "mouse button</w> while pressing <w>Shift</w>. "
               + new_stair_remark(feat, cell);
        settle_event(TEV_DOWNSTAIRS_IN_VIEW);
        break;
    case DNGN_STONE_STAIRS_UP_I:
    case DNGN_STONE_STAIRS_UP_II:
    case DNGN_STONE_STAIRS_UP_III:
        // your_level counts from 0 at the top of the dungeon, so stairs up from there leave it and
        // end the game. The remark on unused stairs is added only in the other case.
        if (you.your_level == 0)
            text = "These stairs lead out of the dungeon. Following them will end the game. The "
                   "only way to win is to transport the fabled Ziv or Aru outside.";
        else
        {
            text = "You can enter the previous (shallower) level by following these up "
                   "(<w><<</w>). This is a good way to get away from a fight that is going "
                   "badly: fewer monsters wait on a level you have already cleared, and only "
                   "those right next to you can follow you up the stairs, so you can rest there "
                   "in relative safety. To come back down again, press <w>></w> on the "
                   "downstairs you arrive on. In Vezaz, you can perform either action simply "
                   "by clicking the <w>left mouse button</w> while pressing <w>Shift</w> "
                   "instead. "
                   + new_stair_remark(feat, cell);
        }
        // Stairs up settle the same event as stairs down, on the top level as well. Looking at
        // either kind therefore clears the pending hint on downstairs.
        settle_event(TEV_DOWNSTAIRS_IN_VIEW);
        break;
    case DNGN_ESCAPE_HATCH_DOWN:
    case DNGN_ESCAPE_HATCH_UP:
        text = "Escape hatches can be used to quickly leave a level with <w><<</w> and <w>></w>, "
               "respectively. Note that you will usually be unable to return right away.";
        settle_event(TEV_HATCH_IN_VIEW);
        break;
    case DNGN_ENTER_PORTAL_VAULT:
        // The portal text opens with its verb and relies on this word for a subject.
        text = "This " + tutorial_portal_text(cell);
        settle_event(TEV_PORTAL_IN_VIEW);
        break;
    default:
        // Branch entrances and altars cover many feature values, so they are recognised by
        // function here instead of by case. The branch note settles no event, while the altar note
        // does.
        if (is_branch_stair_down_feature(feat))
        {
            text = "An entryway into one of the many dungeon branches in Yorel. ";
            // The Temple is the one branch entrance shown without the warning, in keeping with the
            // branch hint, which calls it safe.
            if (feat != DNGN_ENTER_TEMPLE)
                text += "Beware, sometimes these can be deadly!";
        }
        else if (is_altar_feature(feat))
        {
            text = altar_note(feat);
            settle_event(TEV_ALTAR_IN_VIEW);
        }
        else
            return;
        break;
    }
    display_description_note(text);
}

// Returns a sentence without its subject, so the caller must put "This " in front. Each of the
// three openings breaks off where the player is about to enter, and the shared ending supplies the
// instructions.
std::string tutorial_portal_text(const coord_def& cell)
{
    const std::string name = describe_feature_at(cell, false, DESC_PLAIN, false, false);
    std::string text;
    // The kind of portal is recognised by a lower-case fragment of its description. If that
    // wording changed and lost the fragment, the portal would fall through to the general text and
    // the warning about cost or the advice to hurry would be lost.
    if (name.find("zig") != std::string::npos)
    {
        text = "is a portal to a set of special levels filled with very tough monsters; you "
               "probably shouldn't even think of going in here. Additionally, entering a "
               "ziggurat costs a lot of gold, a lot more than you'd have right now; and as you "
               "gain more gold you'll want to spend it on useful items.\n\nIf you <w>still</w> "
               "want to enter (and somehow have gathered enough gold to do so) ";
    }
    else if (name.find("bazaar") != std::string::npos)
    {
        text = "is a portal to an inter-dimensional bazaar filled with shops.  It will disappear "
               "if you don't enter it soon, so hurry.  To enter ";
    }
    else
    {
        text = "is a portal to a special level where you'll have to fight your way back to the "
               "exit through some tougher than average monsters (the monsters around the "
               "portal should give a good indication as to how tough), but with the reward of "
               "some good loot.  There's no penalty for skipping it, but if you do skip it the "
               "portal will disappear, so you have to decide now if you want to risk it.  To "
               "enter ";
    }
    // This ending continues the opening's last words, so a new opening must also end in an
    // unfinished phrase with a trailing blank.
    return text
           + "stand over the portal and press <w>></w>.  To return find a similar looking portal "
             "tile and press <w><<</w>."
           + "\nAlternatively, clicking on your <w>left mouse button</w> while pressing the "
             "<w>Shift key</w> will let you enter any portal you're standing on.";
}

// Shows as much as fits below the cursor and drops the longer paragraphs first. On 24 rows, an
// artefact gets everything from row 14 or above, only the artefact paragraph and the pointer to
// the help screen down to row 18, and the pointer alone down to row 22. From row 23 on it writes
// nothing.
void tutorial_inscription_note(bool is_artefact, const std::string& prompt)
{
    const int rows = screen_rows();
    // The row is read once, before anything is written. All the tests below compare against this
    // starting row and not against where the cursor stands after the note.
    const int y = wherey();
    if (y >= rows - 1)
        return;

    std::string text = open_frame();
    // Records whether a paragraph was added. The prompt is repeated only then; when just the
    // one-line pointer is shown, it stays as it was.
    bool explained = false;
    // An artefact needs two rows more because its own paragraph follows this one. On 24 rows the
    // limit is row 14 for an artefact and row 16 for other items.
    if (y <= rows - (is_artefact ? 10 : 8))
    {
        text += "\nInscriptions are a powerful concept of Dungeon Yorel.\nYou can inscribe items "
                "to differentiate them, or to comment on them, \nbut also to set rules for item "
                "interaction. If you are new to Yorel, \nyou can safely ignore this feature, "
                "though.";
        explained = true;
    }
    if (is_artefact && y <= rows - 6)
    {
        text += "\nArtefacts can be autoinscribed to give a brief overview of their \nknown "
                "properties.";
        explained = true;
    }
    text += "\n(In the main screen, press <w>?6</w> for more information.)\n" + close_frame();
    // This text isn't passed through the wrapping helper. Its line breaks are set by hand in the
    // strings above, so a longer line or an extra one has to be matched in the row limits.
    formatted_display(parse_formatted_text(text, true, nullptr, LIGHTGREY));

    // The prompt goes below the note so that it is the last thing read.
    if (explained && !prompt.empty() && y <= rows - 2)
        formatted_display(
            parse_formatted_text("<cyan>" + prompt + "</cyan>", true, nullptr, LIGHTGREY));
}

void tutorial_skill_help_note()
{
    // Sets the plain text colour to the same channel colour that the note's frame uses, before the
    // note is written.
    set_text_colour(channel_to_colour(MSGCH_TUTORIAL, 0));
    formatted_display(screen_note(
        "This screen shows the skill set of your character. Press the letter of a skill to read "
        "its description, or press <w>?</w> again to return to the skill selection."));
}

void tutorial_skill_training_note()
{
    set_text_colour(channel_to_colour(MSGCH_TUTORIAL, 0));
    // The cyan and dark grey tags sit inside the frame and colour their words like the parts of
    // the skill screen they describe. Each must be closed again so that the rest returns to the
    // frame's colour.
    formatted_display(screen_note(
        "This screen shows the skill set of your character. The number next to the skill is "
        "your current level, the higher the better. The <cyan>cyan percent value</cyan> shows "
        "your progress towards the next skill level. You can toggle which skills to train by "
        "pressing their slot letters. A <darkgrey>greyish</darkgrey> skill will increase at a "
        "decidedly slower rate and ease training of others. Press <w>?</w> to read your skills' "
        "descriptions."));
}

// Hands the note back instead of displaying it as the skill notes do, so the caller decides where
// on the menu it goes.
formatted_text tutorial_hints::ability_menu_note()
{
    return screen_note("This screen shows your character's set of talents. You can gain new "
                       "abilities via certain items, through religion or by way of mutations. "
                       "Activation of an ability usually comes at a cost, e.g. nutrition or Magic "
                       "power. Press '<w>!</w>' or '<w>?</w>' to toggle between ability "
                       "selection and description.");
}
