/*
 * Supplies the separate steps from which a level change is put together. Before leaving, the
 * stairs may ask for confirmation or slide away, and markers on the player's cell may forbid the
 * change, name another destination or name a portal vault. Afterwards the cause of entry, the
 * trackers and the journal are brought up to date. The steps share the player record: the vault
 * names stored there before departure are read again when the entry is noted.
 */
#include "actions/stairs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "actions/delay.h"
#include "dungeon_rules/annotations.h"
#include "dungeon_rules/terrain_change.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "chronicle/notes.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10480 $");

// The mutation that makes the player teleport at random.
constexpr int MUTATION_TELEPORT = 23;
// The longest abbreviation of a portal vault's name, and of its extension.
constexpr size_t MAX_ABBREV_LENGTH = 7;
constexpr size_t MAX_EXT_LENGTH = 3;

// Always returns false, so a prompt can hand the refusal straight back to its caller.
static bool _declined()
{
    stock_message(STOCK_OK_THEN);
    interrupt_delays(AI_FORCE_INTERRUPT);
    return false;
}

bool confirm_stair_use()
{
    // The labyrinth question stands alone: whichever way it is answered, the annotation and
    // exclusion checks below are skipped.
    if (grd(you.pos()) == DNGN_ENTER_LABYRINTH && player_mutation_degree(MUTATION_TELEPORT) > 0)
    {
        mpr("Within the labyrinth you'll only be able to teleport away from the exit!");
        if (yesno("Continue anyway?", false, 'N', true, false))
            return true;
        return _declined();
    }

    const level_id next = stair_destination_level(you.pos());
    // Cleared before the warning, and again if the player declines, so that a refused attempt does
    // not leave it set.
    yorel_state.level_annotation_shown = false;
    bool ask = warn_of_annotated_destination(next);
    // Looked at only when the annotation gave no warning, so the player sees one reason and one
    // question.
    if (!ask && is_exclude_root(you.pos()))
    {
        mpr("This staircase is marked as excluded!", MSGCH_WARN);
        ask = true;
    }
    if (!ask)
        return true;

    if (yesno("Enter next level anyway?", true, 'n', true, false))
        return true;
    yorel_state.level_annotation_shown = false;
    return _declined();
}

bool stair_slides_away(int stair)
{
    // The stair passed in must be the feature under the player, since the code below moves
    // whatever is on that cell.
    if (yorel_state.prev_cmd == CMD_WIZARD || stair != grd(you.pos())
        || grid_stair_direction(stair) == CMD_NO_CMD || you.duration[DUR_REPEL_STAIRS_CLIMB] == 0)
    {
        return false;
    }

    int chance = you.duration[DUR_REPEL_STAIRS_MOVE] ? 29 : 50;
    // Integer division, so each full 20 above 200 adds one percent: a climb duration of 300 gives
    // 50 + 5 = 55, while 219 still gives 50. Durations below 200 take nothing off.
    chance += std::max(0, you.duration[DUR_REPEL_STAIRS_CLIMB] - 200) / 20;
    if (!x_in_y_chance(chance, 100))
        return false;

    // Named before it moves: afterwards the cell holds what it swapped with.
    const std::string name = describe_feature_at(you.pos(), false, DESC_CAP_THE, false, false);
    // When the feature cannot be moved, the climb goes on with no message and no turn used.
    if (!move_feature_nearby(you.pos(), coord_def(-1, -1), false))
        return false;
    mpr_literal(format_whole("%s moves away as you attempt to %s it!", name.c_str(),
                             stair_climb_verb(stair).c_str()),
                MSGCH_PLAIN);
    you.turn_is_over = true;
    return true;
}

bool level_change_vetoed() { return marker_vetoes_operation("veto_level_change"); }

level_id destination_override()
{
    level_id none;
    // A depth of -1 marks the id as invalid, which is how apply_destination_override knows that
    // there is nothing to apply.
    none.branch = BRANCH_MAIN_DUNGEON;
    none.depth = -1;
    none.level_type = LEVEL_DUNGEON;

    const std::string place = env.markers.marker_property_at(you.pos(), MARKER_ANY, "dstplace");
    if (place.empty())
        return none;
    try
    {
        return parse_level_id(place);
    }
    catch (const std::string&)
    {
        end_program(EXIT_DATA_ERROR, false, "Marker set with invalid level name: %s",
                    place.c_str());
    }
}

bool apply_destination_override(const level_id& place)
{
    if (!place.is_valid())
        return false;
    // A special kind leaves branch and depth untouched, so the record keeps the player's place in
    // the dungeon. Only the record changes here; no level is loaded.
    if (place.level_type != LEVEL_DUNGEON)
        you.level_type = static_cast<level_kind_type>(place.level_type);
    else
    {
        you.branch = static_cast<branch_type>(place.branch);
        you.your_level = place.absolute_depth();
        you.level_type = LEVEL_DUNGEON;
    }
    return true;
}

// A field takes its marker value, except that inside a portal vault a
// marker without a value leaves a field that has one as it is.
static void _take_marker_value(std::string& field, const std::string& value)
{
    // On any other kind of level an empty value does clear the field, so the names of an earlier
    // vault do not linger.
    if (you.level_type == LEVEL_PORTAL_VAULT && !field.empty() && value.empty())
        return;
    field = value;
}

static bool _contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// "in the Sewer", "on level 3 of the pit", "in lava pit".
static std::string _origin_from_name(const std::string& name)
{
    // The name must not be empty, because its first character is read. "Sewer:2" gives "on
    // Sewer:2", "Sewer" gives "in the Sewer" because of its capital, and "ice cave" gives "in an
    // ice cave".
    const std::string lower = lowercase_string(name);
    const std::string preposition =
        _contains(lower, "level ") || _contains(lower, ":") ? "on " : "in ";
    std::string article;
    if (!_contains(lower, "a ") && !_contains(lower, "an ") && !_contains(lower, "the ")
        && !_contains(lower, "level ") && !_contains(lower, ":"))
    {
        // Kept as unsigned char because isupper and tolower are undefined for negative values
        // other than EOF.
        const unsigned char first = name[0];
        if (isupper(first))
            article = "the ";
        else if (strchr("aeiou", tolower(first)))
            article = "an ";
        else
            article = "a ";
    }
    return preposition + article + name;
}

void set_portal_vault_names()
{
    const coord_def here = you.pos();
    // The markers and the present names are copied before the events fire, so a script's rename
    // can be told by comparing afterwards.
    std::string dst = env.markers.marker_property_at(here, MARKER_ANY, "dst");
    std::string dstext = env.markers.marker_property_at(here, MARKER_ANY, "dstext");
    std::string dstname = env.markers.marker_property_at(here, MARKER_ANY, "dstname");
    std::string dstorigin = env.markers.marker_property_at(here, MARKER_ANY, "dstorigin");
    std::string dstname_abbrev = env.markers.marker_property_at(here, MARKER_ANY, "dstname_abbrev");
    const std::string old_name = you.level_type_name;
    const std::string old_abbrev = you.level_type_name_abbrev;

    // A level script listening to these may rename the vault through the
    // dgn functions; its names then win over the markers'.
    dungeon_event_dispatcher.notify_cell_event(DET_PLAYER_CLIMBS, here);
    dungeon_event_dispatcher.notify_event(DET_LEAVING_LEVEL);
    if (you.level_type_name != old_name)
        dstname = you.level_type_name;
    if (you.level_type_name_abbrev != old_abbrev)
        dstname_abbrev = you.level_type_name_abbrev;

    // Comes after the script has had its say, so an abbreviation set by a script is cut as well.
    if (dstname_abbrev.length() > MAX_ABBREV_LENGTH)
    {
        mprf_channel(MSGCH_ERROR,
                     "'%s' is too long for a portal vault name abbreviation, truncating",
                     dstname_abbrev.c_str());
        dstname_abbrev.resize(MAX_ABBREV_LENGTH);
    }

    you.level_type_origin.clear();
    _take_marker_value(you.level_type_name, dstname);
    _take_marker_value(you.level_type_name_abbrev, dstname_abbrev);
    _take_marker_value(you.level_type_tag, dst);

    // These are references, so the assignments below write to the player record. The name has to
    // be settled first, since the abbreviation and the origin are built from it.
    std::string& name = you.level_type_name;
    std::string& abbrev = you.level_type_name_abbrev;
    const std::string& tag = you.level_type_tag;
    const std::string spaced_tag = replace_all(tag, "_", " ");
    if (!tag.empty() && name.empty())
        name = spaced_tag;

    if (!name.empty() && abbrev.empty())
    {
        // The name is used whole if it fits, then the tag, and otherwise the shorter of the two is
        // cut. Name "frozen garden" with tag "garden" gives "garden"; tag "ice_cave" without a
        // name gives "ice cav".
        if (name.length() <= MAX_ABBREV_LENGTH)
            abbrev = name;
        else if (tag.length() <= MAX_ABBREV_LENGTH)
            abbrev = spaced_tag;
        else
        {
            const std::string& shorter = name.length() < spaced_tag.length() ? name : spaced_tag;
            abbrev = shorter.substr(0, MAX_ABBREV_LENGTH);
        }
    }

    // The tag "ice_cave" gives the extension "ice". With neither a marker value nor a tag, the
    // previous extension stays.
    if (!dstext.empty())
        you.level_type_ext = dstext;
    else if (!tag.empty())
        you.level_type_ext = lowercase_string(tag);
    if (you.level_type_ext.length() > MAX_EXT_LENGTH)
        you.level_type_ext.resize(MAX_EXT_LENGTH);

    // A marker's origin is taken word for word, so it should begin with its preposition:
    // note_level_entry drops the first word.
    if (!dstorigin.empty())
        you.level_type_origin = dstorigin;
    else if (!name.empty())
        you.level_type_origin = _origin_from_name(name);
}

void reset_targets_on_level_change()
{
    you.prev_targ = MHITNOT;
    // MHITYOU means the player, who comes along to the new level, so that target stays valid.
    if (you.pet_target != MHITYOU)
        you.pet_target = MHITNOT;
    you.prev_grd_targ = coord_def(0, 0);
}

void announce_climb(int stair, bool going_up, int old_level_type)
{
    if (old_level_type != LEVEL_DUNGEON)
        return;
    if (is_portal_vault_feature(stair))
    {
        mpr("The world spins around you as you enter the gateway.");
        return;
    }
    // Left null when the player is on foot, so that stairs and hatches can each fall back on their
    // own verb, "climb" or "slide".
    const char* airborne_verb = you.flight_kind() == FL_FLY ? "fly"
                                : you.airborne()            ? "float"
                                                            : nullptr;
    if (!is_hatch_feature(stair))
        mprf_channel(MSGCH_PLAIN, "You %s %swards.", airborne_verb ? airborne_verb : "climb",
                     going_up ? "up" : "down");
    else if (going_up)
        mpr("A mysterious force pulls you upwards.");
    else
        mprf_channel(MSGCH_PLAIN, "You %s downwards.", airborne_verb ? airborne_verb : "slide");
}

void announce_hatch_closing(int stair)
{
    if (is_hatch_feature(stair))
        mpr("The hatch slams shut behind you.");
}

void record_entry_cause(int default_cause, int old_level_type)
{
    ASSERT(default_cause != NUM_ENTRY_CAUSE_TYPES);
    // Compares the old kind with the one now in the record, so the record must already describe
    // the new level. Going from one ordinary dungeon level to another therefore keeps the cause
    // first recorded.
    if (old_level_type == you.level_type && you.entry_cause != ENTRY_CAUSE_NONE)
        return;
    // An acting god takes precedence over the caller's default cause.
    if (yorel_state.is_god_acting())
    {
        you.entry_cause =
            yorel_state.is_god_retribution() ? ENTRY_CAUSE_GOD_RETRIBUTION : ENTRY_CAUSE_GOD_ACT;
        you.entry_cause_god = yorel_state.acting_god();
    }
    else
    {
        you.entry_cause = default_cause ? default_cause : ENTRY_CAUSE_SELF;
        // Clears the god of an earlier entry, so that it is not linked with this cause.
        you.entry_cause_god = GOD_NO_GOD;
    }
}

void reset_trackers_for_new_level(bool transit)
{
    travel_init_new_level();
    if (!transit)
        return;
    for (int kind : {LEVEL_PANDEMONIUM, LEVEL_PORTAL_VAULT})
    {
        level_id level;
        // Branch and depth are the same fixed values for both kinds; only level_type tells the two
        // ids apart.
        level.branch = BRANCH_MAIN_DUNGEON;
        level.depth = -1;
        level.level_type = kind;
        stash_tracker.remove_level(level);
    }
}

void note_level_entry()
{
    std::string desc;
    if (you.level_type == LEVEL_PORTAL_VAULT)
    {
        // "in the Sewer" becomes "Entered the Sewer."
        const std::string& origin = you.level_type_origin;
        // Relies on set_portal_vault_names having filled the origin. "on level 3 of the pit"
        // becomes "Entered level 3 of the pit.", and an origin without a blank is used whole.
        const size_t blank = origin.find(' ');
        desc = "Entered " + (blank == std::string::npos ? origin : origin.substr(blank + 1)) + ".";
    }
    record_journal_note(make_journal_note(NOTE_ENTER_LEVEL, 0, 0, "", desc), false);
    redraw_place_line();
}
