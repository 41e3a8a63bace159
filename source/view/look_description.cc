/*
 * Turns a map cell, and whatever stands or lies on it, into text for the player: messages on
 * several channels, a description record, or a one-line name. The entry points that take a cell
 * check map bounds and sight, then look at monster, item and terrain in that order. The record and
 * the one-line name stop at the first thing they can tell, while the messages report the layers
 * together and keep flags that decide whether the closing terrain line is printed. Names that may
 * hold a "<" are escaped before they are joined to colour mark-up.
 */
#include "view/look_description.h"
#include "foundation/message_literal.h"
#include "help/describe_feature.h"
#include "help/describe_print.h"

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "help/describe.h"
#include "help/tutorial.h"
#include "item_rules/item_knowledge.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "view/monster_description.h"
#include "view/target_search.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10452 $");

// Holds a colour tag, so text joined to it must be escaped first.
static const char* const RIGHT_CLICK_NOTE = "(<w>Right-click</w> for more information.)";

// Outside text (names, inscriptions, level-script descriptions) as it
// stands inside colour mark-up.
static std::string _escaped(const std::string& text) { return replace_all(text, "<", "<<"); }

// A message that carries escaped outside text and perhaps colour tags: the
// message window reads mark-up only where a tag closes, so an untagged
// text gets its escapes undone.
static void _mpr_markup(const std::string& text, int channel)
{
    // For example, "a <<b" has no closing tag and is shown as "a <b", while "<w>a <<b</w>" goes
    // through unchanged and the window resolves its escapes.
    if (text.find("</") == std::string::npos)
        mpr(replace_all(text, "<<", "<"), channel);
    else
        mpr(text, channel);
}

static bool _tutorial_active() { return options.tutorial.events_left != 0; }

void print_monster_look_messages(const monsters& mon)
{
    std::string text = _escaped(monster_equipment_text(mon, true, DESC_CAP_A, false)) + ".";
    print_message_lines(text, MSGCH_PLAIN);

    monster_wound_message(mon);

    // Every line becomes one message; a last line end adds no empty one.
    std::string status = monster_status_lines(mon);
    trim_string_right(status);
    // A monster with nothing to report leaves an empty string here, and then no examine message is
    // sent.
    if (!status.empty())
    {
        status = _escaped(status);
        print_message_lines(status, MSGCH_EXAMINE);
    }
}

// The look messages of a cell out of view: the remembered stash and the
// current feature, for a cell the player has seen.
static void _print_unseen_cell(const coord_def& cell)
{
    mpr("You can't see that place.", MSGCH_EXAMINE_FILTER);
    // The refusal above is printed even for cells off the map; the lookups below need a cell
    // within bounds that was seen before.
    if (!in_bounds(cell) || !cell_seen(cell))
        return;
    stash_description_at(cell.x, cell.y);
    int feat = grd(cell);
    // A secret door is named as the neighbouring wall, so looking at it does not give the door
    // away.
    if (feat == DNGN_SECRET_DOOR)
        feat = adjacent_wall_feature(cell);
    const std::string name = describe_feature_type(feat, 12, false, DESC_CAP_A, true, false);
    if (!name.empty())
        mpr_literal("[" + name + "]", MSGCH_EXAMINE_FILTER);
}

void print_cell_look_messages(const coord_def& cell, bool in_range)
{
    if (!map_bounds(cell) || !player_sees_cell(cell))
    {
        _print_unseen_cell(cell);
        return;
    }
    // A cell can pass map_bounds and be in view yet fail in_bounds; such a cell prints nothing.
    if (!in_bounds(cell))
        return;

    // mimic_shown changes how the item pile is worded. The three "described" flags serve only to
    // drop the plain floor line at the end.
    bool mimic_shown = false;
    bool monster_described = false;
    bool cloud_described = false;
    bool item_described = false;

    if (cell == you.pos() && !yorel_state.arena_suspended)
        mpr("You.", MSGCH_EXAMINE_FILTER);

    if (const monsters* mon = monster_at(cell))
    {
        // Stands before the perception test, so a monster the player cannot perceive still betrays
        // itself in water.
        if (monster_disturbs_water(mon))
            mpr("There is a strange disturbance in the water here.", MSGCH_EXAMINE_FILTER);

        if (player_can_perceive_monster(*mon))
        {
            if (!mons_is_mimic(mon->type))
            {
                print_monster_look_messages(*mon);
                if (!in_range)
                    mpr(mon->pronoun(PRONOUN_CAP, false) + " is out of range.",
                        MSGCH_EXAMINE_FILTER);
                monster_described = true;
            }
            else if (monster_is_known_mimic(*mon))
            {
                print_monster_look_messages(*mon);
                // A known mimic is described as a monster but counts as an item from here on.
                mimic_shown = item_described = true;
            }
            else
            {
                // A mimic not yet known is turned into the item it imitates and announced in the
                // same words as a real top item.
                item_record shown;
                mimic_item(*mon, shown);
                _mpr_markup("You see " + item_name_in_pickup_colour(shown, DESC_NOCAP_A) + " here.",
                            MSGCH_PLAIN);
                mimic_shown = item_described = true;
            }

            if (_tutorial_active() && tutorial_monster_notable(*mon))
            {
                std::string note = RIGHT_CLICK_NOTE;
                print_message_lines(note, MSGCH_PLAIN);
            }
        }
    }

    if (cell_in_sanctuary(cell))
        mpr("This square lies inside a sanctuary.", MSGCH_PLAIN);

    const int cloud = cgrid(cell);
    // NO_CLOUD is not an index into env.cloud, so it has to be ruled out before the lookup.
    if (cloud != NO_CLOUD)
    {
        mpr("There is a cloud of " + cloud_type_name(env.cloud[cloud].type) + " here.",
            MSGCH_EXAMINE);
        cloud_described = true;
    }

    const int top = igrd(cell);
    if (top != NON_ITEM)
    {
        // The mimic already stands for the top item, so a real pile beneath it is only hinted at
        // and its top item stays unnamed.
        if (mimic_shown)
            mpr("There is something else lying underneath.", MSGCH_FLOOR_ITEMS);
        else
        {
            const item_record& item = mitm[top];
            if (item.base_type == OBJ_GOLD)
                mpr("A pile of gold coins.", MSGCH_FLOOR_ITEMS);
            else
                _mpr_markup("You see " + item_name_in_pickup_colour(item, DESC_NOCAP_A) + " here.",
                            MSGCH_FLOOR_ITEMS);
            // Items on a cell form a chain through link; a further link means more lies below the
            // one just named.
            if (item.link != NON_ITEM)
                mpr("There is something else lying underneath.", MSGCH_FLOOR_ITEMS);
        }
        item_described = true;
    }

    // Kept in a variable because blood both enters the description and keeps the floor line from
    // being dropped below.
    const bool bloody = cell_is_bloody(cell);
    std::string text = describe_feature_at(cell, bloody, DESC_CAP_A, true, false);
    if (_tutorial_active() && tutorial_cell_notable(cell.x, cell.y))
    {
        // The note brings mark-up with it, hence the escape. Returning here also skips the floor
        // test, so a notable cell is described even when it is plain floor.
        std::string line = _escaped(text) + " " + RIGHT_CLICK_NOTE;
        print_message_lines(line, MSGCH_PLAIN);
        return;
    }

    const int feat = grd(cell);
    if (feature_display_entry(feat).flags & FFT_LOOK_HINT)
        text += " (Right-click for more information.)";

    const bool floor = feat == DNGN_FLOOR || feat == DNGN_FLOOR_SPECIAL;
    // Clean floor under a described monster, item or cloud adds nothing and is left out; bloody
    // floor, or a door in the same place, is still reported.
    if (floor && !bloody && (monster_described || item_described || cloud_described))
        return;
    mpr_literal(text, floor || is_water_feature(feat) ? MSGCH_EXAMINE_FILTER : MSGCH_EXAMINE);
}

void cell_description_info(const coord_def& cell, description_parts& record, bool examine_monsters)
{
    // The record is left untouched for a cell off the map or out of view, so callers must not rely
    // on it being filled.
    if (!map_bounds(cell) || !player_sees_cell(cell))
        return;

    const monsters* mon = monster_at(cell);
    // A monster that fails this test is passed over silently, and the item or terrain is described
    // as if it were not there.
    if (mon && mon->alive() && player_can_perceive_monster(*mon))
    {
        // A hidden mimic gets no title, since its name and status lines would expose it.
        if (examine_monsters && !monster_is_hidden_mimic(*mon))
        {
            std::string title = monster_equipment_text(*mon, true, DESC_CAP_A, false) + ".\n";
            const std::string wounds = monster_wound_description(*mon);
            // No space is put between pronoun and wounds, so the wound text has to begin with its
            // own.
            if (!wounds.empty())
                title += mon->pronoun(PRONOUN_CAP, false) + wounds + "\n";
            record.title = title + monster_status_lines(*mon);
        }
        monster_description_text(*mon, record, false);
        return;
    }

    const int top = igrd(cell);
    if (top == NON_ITEM)
        feature_description_text(cell, record);
    else if (is_valid_item(mitm[top]))
        write_item_description(mitm[top], record, examine_monsters);
}

std::string terse_cell_description(const coord_def& cell)
{
    // Tested before everything else, so the player's own cell never names an item or feature
    // there.
    if (cell == you.pos())
        return you.your_name;
    if (!map_bounds(cell))
        return "[unseen terrain]";
    if (!player_sees_cell(cell))
    {
        if (!cell_seen(cell))
            return "[unseen terrain]";
        return "[" + describe_feature_at(cell, false, DESC_PLAIN, false, false) + "]";
    }
    if (const monsters* mon = monster_at(cell))
    {
        // An unseen monster falls through to the item and feature below, which keeps its presence
        // hidden.
        if (mon->alive() && you.can_see(mon))
        {
            if (!mons_is_mimic(mon->type) || monster_is_known_mimic(*mon))
                return monster_full_name(*mon, DESC_PLAIN);
            item_record shown;
            mimic_item(*mon, shown);
            return item_name(shown, DESC_PLAIN);
        }
    }
    const int top = igrd(cell);
    // An invalid top item yields an empty string, not the feature beneath it.
    if (top != NON_ITEM)
        return is_valid_item(mitm[top]) ? item_name(mitm[top], DESC_PLAIN) : "";
    return describe_feature_at(cell, false, DESC_PLAIN, false, false);
}
