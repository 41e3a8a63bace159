/*
 * Remembers the notable places the player has seen, writes them as the dungeon overview text, and
 * saves and loads them. Sightings enter through seen_notable_thing and land in maps keyed by level
 * and cell, except branch entrances, which are keyed by branch. The section functions read those
 * maps, and overview_description_string joins their text with the level annotations. Portal vaults
 * are spread over three maps with the same keys, so names, notes and colours must be added, moved
 * and erased together. Saving and loading walk the maps in one fixed order.
 */
#include "dungeon_rules/overmap.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <set>

#include "config/colours.h"
#include "dungeon_rules/annotations.h"
#include "files/tags_dungeon.h"
#include "foundation/debug.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_table.h"
#include "world/place.h"

REVISION("$Rev: 10470 $");

// Holds the level with the entrance, not its cell. One level is kept per branch.
std::map<branch_type, level_id> known_branch_entries;
std::map<level_position, int> known_shops;
std::map<level_position, god_type> known_altars;
std::map<level_position, portal_kind> known_portals;
// A vault entry has its name here and its note and colour in the two maps below, under the same
// key.
std::map<level_position, std::string> known_vault_names;
std::map<level_position, std::string> known_vault_notes;
std::map<level_position, uint8_t> known_vault_colours;

// Bounds the glyph table as well as the shop types accepted from a save, so it must grow with
// both.
constexpr int NUM_SHOP_TYPES = 12;

// The inverse of portal_kind_feature: a new portal kind needs a case in both, and a heading in
// portal_list.
portal_kind feature_portal_kind(int feature)
{
    // The overview tells these four portals apart; the map shows them all as
    // arches, so they are told by their features.
    switch (feature)
    {
    case DNGN_ENTER_LABYRINTH:
        return PK_LABYRINTH;
    case DNGN_ENTER_HELL:
        return PK_HELL;
    case DNGN_ENTER_ABYSS:
        return PK_ABYSS;
    case DNGN_ENTER_PANDEMONIUM:
        return PK_PANDEMONIUM;
    default:
        return PK_NONE;
    }
}

// The feature that enters each portal kind.
static dungeon_feature_type portal_kind_feature(int kind)
{
    switch (kind)
    {
    case PK_LABYRINTH:
        return DNGN_ENTER_LABYRINTH;
    case PK_HELL:
        return DNGN_ENTER_HELL;
    case PK_ABYSS:
        return DNGN_ENTER_ABYSS;
    case PK_PANDEMONIUM:
        return DNGN_ENTER_PANDEMONIUM;
    default:
        return DNGN_UNSEEN;
    }
}

// The tags are part of the returned text, so its length is not its width on screen. An unknown
// type shows as "x".
std::string shop_glyph(int shop_type)
{
    static const char* const glyphs[] = {"(",
                                         "[",
                                         "<yellow>(</yellow>",
                                         "<yellow>[</yellow>",
                                         "<yellow>*</yellow>",
                                         "=",
                                         "/",
                                         "+",
                                         "%",
                                         "!",
                                         "?",
                                         "*"};
    static_assert(std::size(glyphs) == NUM_SHOP_TYPES, "one glyph per shop type");
    if (shop_type < 0 || shop_type >= NUM_SHOP_TYPES)
        return "x";
    return glyphs[shop_type];
}

// The first branch whose entrance is the feature; NUM_BRANCHES for none.
static int branch_entered_by(int feature)
{
    // Running off the end leaves NUM_BRANCHES, which callers must rule out before using the result
    // as a branch.
    int i = 0;
    for (; i < NUM_BRANCHES; ++i)
        if (branches[i].entry_stairs == feature)
            break;
    return i;
}

static void record_portal_vault(dungeon_feature_type feature, const coord_def& pos,
                                const level_position& where)
{
    const map_markers& markers = env.markers;
    // Takes the first marker property that is not empty, from "overmap" through "dstname" to
    // "dst". The fixed fallback keeps the name from being empty, which the capital letter below
    // relies on.
    std::string name = markers.marker_property_at(pos, MARKER_ANY, "overmap");
    if (name.empty())
        name = markers.marker_property_at(pos, MARKER_ANY, "dstname");
    if (name.empty())
        name = markers.marker_property_at(pos, MARKER_ANY, "dst");
    if (name.empty())
        name = "buggy vault portal";
    // A marker value of "ice_cave" becomes "Ice cave".
    name = replace_all(name, "_", " ");
    name[0] = static_cast<char>(toupper(static_cast<unsigned char>(name[0])));
    known_vault_names[where] = name;

    int colour = env.grid_colours(pos);
    // Colour 0 means the cell has none of its own, so the feature's usual colour is used.
    if (colour == 0)
        colour = feature_display_entry(feature).colour;
    // An element colour is settled into a concrete one now, so the overview keeps a single colour
    // for the entry.
    if (is_element_colour(colour))
        colour = resolve_element_colour(colour);
    known_vault_colours[where] = static_cast<uint8_t>(colour);

    // Stored even when empty, so a new sighting also replaces an older note.
    known_vault_notes[where] = markers.marker_property_at(pos, MARKER_ANY, "overmap_note");
}

void seen_notable_thing(dungeon_feature_type feature, const coord_def& pos)
{
    // Sent ahead of the level check, so listeners hear of sightings on every kind of level, while
    // the maps record ordinary dungeon levels alone.
    dungeon_event_dispatcher.notify_cell_event(DET_PLAYER_IN_LOS, pos);

    if (you.level_type != LEVEL_DUNGEON)
        return;

    const level_id here = current_level_id();
    const level_position where{here, pos};

    // Zero means the feature is no altar. The chain files each feature under one heading, and
    // writing by key makes a repeated sighting harmless.
    if (const int god = altar_feature_god(feature))
        known_altars[where] = static_cast<god_type>(god);
    else if (is_branch_entrance_feature(feature))
    {
        const int i = branch_entered_by(feature);
        // Every entrance feature must appear as entry_stairs in the branch table, or this stops
        // the game.
        ASSERT(i != NUM_BRANCHES);
        known_branch_entries[static_cast<branch_type>(i)] = here;
    }
    else if (feature == DNGN_ENTER_SHOP)
    {
        // An entrance without a shop record has no kind to show; it is left
        // out rather than read through a missing record.
        if (const shop_record* shop = shop_at_square(pos))
            known_shops[where] = shop->type;
    }
    else if (feature == DNGN_ENTER_PORTAL_VAULT)
        record_portal_vault(feature, pos, where);
    else if (const portal_kind kind = feature_portal_kind(feature))
        known_portals[where] = kind;
}

// Forgets what is recorded for the cell and stops at the first kind found, reporting whether
// anything was removed.
bool forget_notable_feature(const level_position& where)
{
    if (known_portals.erase(where))
        return true;
    // These two go regardless of the name, so no note or colour is left behind without its vault.
    known_vault_colours.erase(where);
    known_vault_notes.erase(where);
    if (known_vault_names.erase(where))
        return true;
    if (known_altars.erase(where))
        return true;
    if (known_shops.erase(where))
        return true;

    // Branch entries are keyed by branch, so the cell's feature tells which
    // one to forget. Only the current level's grid can say what is there.
    if (!(where.id == current_level_id()) || !in_bounds(where.pos))
        return false;
    const int feature = grd(where.pos);
    if (!is_branch_entrance_feature(feature))
        return false;
    const int i = branch_entered_by(feature);
    // The table search may find nothing, and the first test keeps that value from being used as a
    // key.
    return i != NUM_BRANCHES && known_branch_entries.erase(static_cast<branch_type>(i)) > 0;
}

template <typename V>
static void move_entry(std::map<level_position, V>& table, const level_position& from,
                       const level_position& to)
{
    auto it = table.find(from);
    if (it == table.end())
        return;
    // Inserting into a std::map leaves `it` valid, so the old value can be read while the new
    // entry is made. An entry already at the target is overwritten.
    table[to] = it->second;
    table.erase(from);
}

// Moves the records when a feature changes cells on the current level. The grid itself is not
// touched, and the checks read it as it stood before the move, so call this while the feature is
// still at orig.
bool transfer_notable_feature(const coord_def& orig, const coord_def& dest)
{
    ASSERT(in_bounds(orig) && in_bounds(dest));
    ASSERT(orig != dest);
    // A notable feature at the target could have entries of its own, which the move would
    // overwrite.
    ASSERT(!is_notable_terrain(grd(dest)));

    if (!is_notable_terrain(grd(orig)))
        return false;

    const level_id here = current_level_id();
    const level_position from{here, orig};
    const level_position to{here, dest};
    // Each call does nothing when its map has no entry for the cell. Branch entrances need no
    // move, since they are recorded by level and the level stays the same.
    move_entry(known_shops, from, to);
    move_entry(known_altars, from, to);
    move_entry(known_portals, from, to);
    move_entry(known_vault_names, from, to);
    move_entry(known_vault_notes, from, to);
    move_entry(known_vault_colours, from, to);
    return true;
}

bool portal_feature_known(dungeon_feature_type feature)
{
    // The map is keyed by place, so finding a kind means looking through the values.
    for (const auto& entry : known_portals)
        if (portal_kind_feature(entry.second) == feature)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// The overview text.

// Key hints are for the screen; the dump written when the game has ended
// leaves them out.
static bool show_key_hints() { return yorel_state.need_save || !yorel_state.updating_scores; }

// A "<" opens a colour tag in this text, and a doubled one stands for the character itself. Vault
// names and notes come from map markers and need this before they go between tags.
static std::string escaped(const std::string& text) { return replace_all(text, "<", "<<"); }

static std::string branches_section()
{
    std::string out;
    int count = 0;
    for (int b = 0; b < NUM_BRANCHES; ++b)
    {
        const auto it = known_branch_entries.find(static_cast<branch_type>(b));
        if (it == known_branch_entries.end())
            continue;
        // The heading waits for the first known branch, so with none known the section stays an
        // empty string.
        if (count == 0)
        {
            out += "\n<green>Branches:</green>";
            if (show_key_hints())
                out += " (use <white>G</white> to reach them and <white>?/B</white> for more "
                       "information)";
            out += "\n";
        }
        char entry[100];
        snprintf(entry, sizeof entry, "<yellow>%-6s</yellow>: %-7s", branches[b].abbreviation,
                 short_level_text(it->second).c_str());
        out += entry;
        // Every fourth entry ends its row, the others are followed by spaces. Six branches give a
        // row of four and one of two.
        out += ++count % 4 == 0 ? "\n" : "   ";
    }
    // Closes a row left short. After exactly four or eight entries the newline is there already.
    if (count % 4 != 0)
        out += "\n";
    return out;
}

static std::string altars_section()
{
    // The Ecumenical Temple's altars are its whole point: not listed.
    std::map<level_position, god_type> altars;
    for (const auto& entry : known_altars)
        if (entry.first.id.branch != BRANCH_ECUMENICAL_TEMPLE)
            altars.insert(entry);
    // Tested on the filtered copy, so a player who knows temple altars alone gets no heading.
    if (altars.empty())
        return "";

    std::string out = "\n<green>Altars:</green>";
    if (show_key_hints())
        out += " (use <white>Ctrl-F \"altar\"</white> to reach them and <white>?/G</white> for "
               "information about gods)";
    out += "\n";

    std::vector<int> gods;
    // The player's own god comes first, the others follow by number without a repeat.
    if (you.religion != GOD_NO_GOD)
        gods.push_back(you.religion);
    for (int god = 1; god < NUM_GODS; ++god)
        if (god != you.religion)
            gods.push_back(god);

    for (const int god : gods)
    {
        bool any = false;
        level_id last;
        for (const auto& entry : altars)
        {
            // One pass over all altars per god. A god with none known leaves no line.
            if (entry.second != god)
                continue;
            if (!any)
                out += god_display_name(god, false) + ": " + short_level_text(entry.first.id);
            else if (entry.first.id == last)
                out += "*";
            else
                out += ", " + short_level_text(entry.first.id);
            last = entry.first.id;
            any = true;
        }
        if (any)
            out += "\n";
    }
    return out;
}

static std::string shops_section()
{
    if (known_shops.empty())
        return "";
    std::string out = "\n<green>Shops:</green>";
    if (show_key_hints())
        out += " (use <white>Ctrl-F \"shop\"</white> to reach them)";
    out += "\n";

    // The last column at which another level may still start: 63 on a screen of 80.
    const int limit = screen_columns() - 17;
    int column = 0;
    bool first = true;
    level_id last;
    for (const auto& entry : known_shops)
    {
        if (first || !(entry.first.id == last))
        {
            // Lines break between levels, so the shops of one level stay together even past the
            // limit.
            if (column > limit)
            {
                out += "\n";
                column = 0;
            }
            else if (column != 0)
            {
                // Counted as one column: the line runs a little past the
                // count before it wraps.
                out += "  ";
                ++column;
            }
            const std::string place = short_level_text(entry.first.id);
            out += "<brown>" + place + "</brown>: ";
            // Counts what is visible, leaving out the colour tags: the place and the colon with
            // its space. A three-letter place with two shops takes 3 + 2 + 2 = 7 columns.
            column += static_cast<int>(place.size()) + 2;
        }
        out += shop_glyph(entry.second);
        ++column;
        first = false;
        last = entry.first.id;
    }
    out += "\n";
    return out;
}

static std::string portal_list()
{
    // Indexed by portal kind. The empty first entry stands for no portal and is not printed, as
    // the loop starts at the labyrinth.
    static const char* const headings[] = {"", "<cyan>Labyrinth:</cyan>", "<red>Hell:</red>",
                                           "<magenta>Abyss:</magenta>", "<blue>Pan:</blue>"};
    static_assert(std::size(headings) == NUM_PORTAL_KINDS, "one heading per portal kind");
    std::string out;
    for (int kind = PK_LABYRINTH; kind < NUM_PORTAL_KINDS; ++kind)
    {
        bool any = false;
        level_id last;
        for (const auto& entry : known_portals)
        {
            if (entry.second != kind)
                continue;
            if (!any)
                out += headings[kind];
            // A further portal of this kind on the same level adds a star instead of the place
            // again.
            if (any && entry.first.id == last)
                out += "*";
            else
                out += " " + short_level_text(entry.first.id);
            last = entry.first.id;
            any = true;
        }
        if (any)
            out += "\n";
    }
    return out;
}

static std::string lookup_note(const level_position& where)
{
    // A vault without a note entry reads the same as one with an empty note.
    const auto it = known_vault_notes.find(where);
    return it == known_vault_notes.end() ? "" : escaped(it->second);
}

static std::string vault_list()
{
    // std::string orders by unsigned byte value.
    std::set<std::string> names;
    // The set merges vaults that share a name, so each name gets one line, in sorted order.
    for (const auto& entry : known_vault_names)
        names.insert(entry.second);

    std::string out;
    for (const std::string& name : names)
    {
        bool any = false;
        level_id last;
        for (const auto& entry : known_vault_names)
        {
            if (entry.second != name)
                continue;
            if (!any)
            {
                // The first vault of the name lends its colour to the whole line. Without a stored
                // colour, colour 0 is used.
                const auto col = known_vault_colours.find(entry.first);
                const std::string colour =
                    colour_name(col == known_vault_colours.end() ? 0 : col->second);
                out += "<" + colour + ">" + escaped(name) + "</" + colour + ">:";
            }
            const std::string note = lookup_note(entry.first);
            if (any && entry.first.id == last)
                out += note.empty() ? "*" : " (" + note + ")";
            else
            {
                out += " " + short_level_text(entry.first.id);
                if (!note.empty())
                    out += " (" + note + ") ";
            }
            last = entry.first.id;
            any = true;
        }
        out += "\n";
    }
    return out;
}

static std::string portals_section()
{
    // Either map alone is enough for the heading, because plain portals and portal vaults share
    // this section.
    if (known_portals.empty() && known_vault_names.empty())
        return "";
    return "\n<green>Portals:</green>\n" + portal_list() + vault_list();
}

std::string overview_description_string()
{
    std::string out = "                    <white>Overview of the Dungeon</white>\n";
    // Each section is empty when it has nothing to show, so an empty sum means nothing has been
    // found.
    const std::string found =
        branches_section() + altars_section() + shops_section() + portals_section();
    if (!found.empty())
        out += found;
    else if (!yorel_state.need_save && yorel_state.updating_scores)
        out += "You didn't discover anything interesting.";
    else
        out += "You haven't discovered anything interesting yet.";

    // Added in either case, so a player who has found nothing still sees their annotations.
    out += level_annotations_overview_text();

    // Sections end in newlines of their own. They are trimmed here so that the caller decides what
    // follows.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// ---------------------------------------------------------------------------
// Persistence.

void clear_overview()
{
    known_branch_entries.clear();
    known_shops.clear();
    known_altars.clear();
    known_portals.clear();
    known_vault_names.clear();
    known_vault_notes.clear();
    known_vault_colours.clear();
    // The annotations are saved and loaded along with the overview, so they are emptied with it
    // too.
    annotations_by_level.clear();
}

// The order of the maps and the width of each value are the save format. unmarshall_overview must
// read them in the same way, so a change here needs its match there.
void marshall_overview(tag_writer& th)
{
    const auto write_int = [](tag_writer& t, int v) { marshall_long(t, v); };
    const auto write_text = [](tag_writer& t, const std::string& text)
    { marshall_string16(t, text); };
    marshall_map(
        th, known_branch_entries, [](tag_writer& t, branch_type b) { marshall_long(t, b); },
        marshall_tag_level_id);
    marshall_map(th, known_shops, marshall_tag_level_pos, write_int);
    marshall_map(th, known_altars, marshall_tag_level_pos, write_int);
    marshall_map(th, known_portals, marshall_tag_level_pos, write_int);
    marshall_map(th, known_vault_names, marshall_tag_level_pos, write_text);
    marshall_map(th, known_vault_notes, marshall_tag_level_pos, write_text);
    marshall_map(th, known_vault_colours, marshall_tag_level_pos,
                 [](tag_writer& t, uint8_t c) { marshall_byte(t, c); });
    marshall_map(th, annotations_by_level, marshall_tag_level_id, write_text);
}

static bool valid_dungeon_level(const level_id& id)
{
    // The branch range is tested before it indexes the branch table. Depth counts from 1 up to and
    // including the branch's depth.
    return id.level_type == LEVEL_DUNGEON && id.branch >= 0 && id.branch < NUM_BRANCHES
           && id.depth >= 1 && id.depth <= branches[id.branch].depth;
}

static level_id read_level_id(tag_reader& th)
{
    const level_id id = unmarshall_tag_level_id(th);
    // A bad level marks the reader as damaged but is still returned, so reading runs on and the
    // caller of the load has to look at the mark.
    if (!valid_dungeon_level(id))
        th.mark_damaged();
    return id;
}

static level_position read_level_pos(tag_reader& th)
{
    const level_position where = unmarshall_tag_level_pos(th);
    // Also demands a cell within the map, since forget_notable_feature and others look cells up by
    // these positions.
    if (!valid_dungeon_level(where.id) || !in_bounds(where.pos))
        th.mark_damaged();
    return where;
}

// A long in [low, high), else the reader is marked damaged.
static int read_ranged(tag_reader& th, int low, int high)
{
    const int value = unmarshall_long(th);
    // The upper bound is excluded: shop types pass from 0 to 11, and 12 marks the save as damaged.
    if (value < low || value >= high)
        th.mark_damaged();
    return value;
}

void unmarshall_overview(tag_reader& th)
{
    // Loading replaces what is known, so entries from an earlier game must not remain among the
    // new ones.
    clear_overview();
    unmarshall_map(
        th, known_branch_entries,
        [](tag_reader& t) { return static_cast<branch_type>(read_ranged(t, 0, NUM_BRANCHES)); },
        read_level_id);
    unmarshall_map(th, known_shops, read_level_pos,
                   [](tag_reader& t) { return read_ranged(t, 0, NUM_SHOP_TYPES); });
    // Starts at 1 because god 0 means no altar, and seen_notable_thing does not record that.
    unmarshall_map(th, known_altars, read_level_pos,
                   [](tag_reader& t)
                   { return static_cast<god_type>(read_ranged(t, 1, NUM_GODS)); });
    // The lower bound shuts out PK_NONE, which would have no heading in portal_list.
    unmarshall_map(
        th, known_portals, read_level_pos,
        [](tag_reader& t)
        { return static_cast<portal_kind>(read_ranged(t, PK_LABYRINTH, NUM_PORTAL_KINDS)); });
    // Texts keep at most 999 characters.
    const auto read_text = [](tag_reader& t) { return unmarshall_string16(t, 1000); };
    unmarshall_map(th, known_vault_names, read_level_pos, read_text);
    unmarshall_map(th, known_vault_notes, read_level_pos, read_text);
    unmarshall_map(th, known_vault_colours, read_level_pos,
                   [](tag_reader& t) { return unmarshall_raw_byte(t); });
    unmarshall_map(th, annotations_by_level, read_level_id,
                   [&read_text](tag_reader& t)
                   {
                       std::string text = read_text(t);
                       // An empty annotation counts as damage, whereas empty vault notes are
                       // normal and pass through read_text unchecked.
                       if (text.empty())
                           t.mark_damaged();
                       return text;
                   });
}
