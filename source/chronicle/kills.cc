/*
 * Counts dead monsters by who gets the credit, renders the counts as the list of vanquished
 * creatures, and saves and loads them. A death enters through kill_records::record_kill, which
 * picks the kill_list of a category; the list reduces the monster to a kill_key and updates that
 * key's kill_entry, or adds a kill_ghost for a player ghost. kill_info merges the categories into
 * groups, exports them as sorted rows and lets the script hooks replace the default text. save()
 * and load() must agree field for field on the byte layout, and load() ends in settle() to bring
 * the entries back into key order. load_kill_records reads into a separate object and replaces the
 * contents of you.kills once the outcome is known.
 */
#include "chronicle/kills.h"

#include <algorithm>
#include <cstdio>

#include "chronicle/kills_hook.h"
#include "chronicle/kills_lua.h"
#include "config/options.h"
#include "files/ghost.h"
#include "foundation/debug.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"

REVISION("$Rev: 10531 $");

// ---------------------------------------------------------------------------
// Keys.

kill_key kill_key_of(const monsters& mon)
{
    // Relies on a new key starting with KILL_MOD_NONE, since the default case leaves the modifier
    // alone.
    kill_key key;
    key.monster_class = mon.type;
    switch (mon.type)
    {
    case MONS_SMALL_ZOMBIE:
    case MONS_LARGE_ZOMBIE:
        key.modifier = KILL_MOD_ZOMBIE;
        break;
    case MONS_SMALL_SKELETON:
    case MONS_LARGE_SKELETON:
        key.modifier = KILL_MOD_SKELETON;
        break;
    case MONS_SMALL_SIMULACRUM:
    case MONS_LARGE_SIMULACRUM:
        key.modifier = KILL_MOD_SIMULACRUM;
        break;
    case MONS_SPECTRAL_THING:
        key.modifier = KILL_MOD_SPECTRE;
        break;
    default:
        break;
    }
    // The type of these monsters says just small, large or spectral; the creature they were made
    // from is in base_monster. Small and large zombies of one base would therefore share a key.
    if (key.modifier != KILL_MOD_NONE)
        key.monster_class = mon.base_monster;
    // Comes after the switch, so that for a shapeshifter this modifier wins over one set there.
    if (monster_is_shapeshifter(mon))
        key.modifier = KILL_MOD_SHAPESHIFTER;
    // All mimic kinds are counted under one class, whichever item they posed as.
    if (mons_is_mimic(key.monster_class))
        key.monster_class = MONS_WEAPON_MIMIC;
    return key;
}

// Gives the bare singular name, without article, count or places; describe() adds those. A
// shapeshifter gets no word here, so its text is told apart from the plain kind's in describe()
// alone.
std::string kill_key::description() const
{
    // The demon lord is tested before the validity check, as load() also accepts that class apart
    // from the valid ones.
    std::string name = monster_class == MONS_PANDEMONIUM_LORD ? "demon lord"
                       : invalid_monster_class(monster_class)
                           ? "unknown monster"
                           : monster_type_name(monster_class, DESC_PLAIN);
    switch (modifier)
    {
    case KILL_MOD_ZOMBIE:
        name += " zombie";
        break;
    case KILL_MOD_SKELETON:
        name += " skeleton";
        break;
    case KILL_MOD_SIMULACRUM:
        name += " simulacrum";
        break;
    case KILL_MOD_SPECTRE:
        name = "spectral " + name;
        break;
    default:
        break;
    }
    if (monster_class == MONS_LARGE_ABOMINATION)
        name = "large " + name;
    else if (monster_class == MONS_RAKSHASA_FAKE)
        name = "illusory " + name;
    return name;
}

static bool unique_kind(int monster_class)
{
    // The range test comes first, so a class outside the monster table counts as not unique and is
    // never looked up.
    return monster_class >= 0 && monster_class < NUM_MONSTERS && mons_type_unique(monster_class);
}

// ---------------------------------------------------------------------------
// Entries and ghosts.

void kill_entry::add_kill(const monsters& mon, packed_place place)
{
    ++count;
    add_place(place, unique_kind(mon.type));
}

// Keeps distinct places in the order first seen. Past MAX_KILL_PLACES a new place is dropped
// unless `force` is set, which the callers do for unique kinds; the kill itself is counted either
// way.
void kill_entry::add_place(packed_place place, bool force)
{
    if (std::find(places.begin(), places.end(), place) != places.end())
        return;
    if (!force && places.size() >= MAX_KILL_PLACES)
        return;
    places.push_back(place);
}

// Starts with a space so that it can be appended directly to a name. The caller must rule out an
// empty list, which would give " ()".
static std::string place_list(const kill_places& places)
{
    std::string text = " (";
    for (size_t i = 0; i < places.size(); ++i)
    {
        if (i)
            text += " ";
        text += short_place_name(places[i]);
    }
    return text + ")";
}

// A unique keeps its bare name and gets the count behind it: 1 adds nothing, 3 gives " (thrice)",
// 5 gives " (5 times)". Other kinds take the count in front with the plural, or an article for a
// single kill.
std::string kill_entry::describe(const kill_key& key) const
{
    const std::string base = key.description();
    const bool unique = unique_kind(key.monster_class);
    std::string text = base;
    if (unique)
    {
        if (count == 2)
            text += " (twice)";
        else if (count == 3)
            text += " (thrice)";
        else if (count >= 4)
            text += " (" + std::to_string(count) + " times)";
    }
    else
    {
        text = count > 1 ? std::to_string(count) + " " + pluralise(base) : article_a(base, true);
        // The note is left out when the class is itself a shapeshifter kind, where it would repeat
        // the name.
        if (key.modifier == KILL_MOD_SHAPESHIFTER && !mons_type_is_shapeshifter(key.monster_class))
        {
            text += " (shapeshifter)";
        }
    }

    // 0 hides the places and 2 shows them for all entries; other values show them for uniques and
    // for entries with a single place. A common monster killed in two places thus lists them at 2
    // but not at 1.
    const int shown = options.dump_kill_places;
    if (shown != 0 && !places.empty() && (places.size() == 1 || unique || shown == 2))
        text += place_list(places);
    return text;
}

std::string kill_ghost::info() const
{
    if (options.dump_kill_places == 0)
        return ghost_name;
    return ghost_name + " (" + short_place_name(place) + ")";
}

// ---------------------------------------------------------------------------
// Lists.

void kill_list::record_kill(const monsters& mon)
{
    const packed_place place = current_packed_place();
    // Ghosts are kept one by one with their own name, outside the keyed entries, so two ghosts
    // never merge into one count.
    if (mon.type == MONS_PLAYER_GHOST)
    {
        ASSERT(mon.ghost.get());
        kill_ghost ghost;
        ghost.ghost_name = "The ghost of " + ghost_character_line(*mon.ghost, true);
        ghost.exp = monster_exp_value(mon);
        ghost.place = place;
        ghosts.push_back(std::move(ghost));
        return;
    }

    // The lookup creates a missing entry with a count of 0, which the next test takes as the sign
    // of a first kill.
    kill_entry& entry = entries[kill_key_of(mon)];
    if (entry.count == 0)
    {
        // A fresh entry, or one whose count wrapped: the first kill sets
        // the experience value and starts the places anew.
        entry = kill_entry();
        entry.exp = monster_exp_value(mon);
    }
    entry.add_kill(mon, place);
}

// A shapeshifter's total also takes in the plain kills of the shape it wears: 2 under the
// shapeshifter key and 5 under the plain one give 7. A plain monster does not count the
// shapeshifters in return. Ghosts in the separate list are not looked at.
int kill_list::num_kills(const monsters& mon) const
{
    const kill_key key = kill_key_of(mon);
    int total = 0;
    const auto found = entries.find(key);
    if (found != entries.end())
        total += found->second.count;
    if (key.modifier == KILL_MOD_SHAPESHIFTER)
    {
        const auto plain = entries.find(kill_key{key.monster_class, KILL_MOD_NONE});
        if (plain != entries.end())
            total += plain->second.count;
    }
    return total;
}

// Appends to `rows` and sorts just the part it added, leaving earlier rows in place. The result is
// the number of kills, not of rows: one entry of 12 and one ghost give 2 rows and a total of 13.
long kill_list::export_kills(std::vector<kill_export>& rows) const
{
    const size_t first = rows.size();
    long total = 0;
    for (const auto& [key, entry] : entries)
    {
        kill_export row;
        row.nkills = entry.count;
        row.exp = entry.exp;
        row.base_name = key.description();
        row.desc = entry.describe(key);
        row.monnum = key.monster_class;
        row.modifier = key.modifier;
        row.places = entry.places.to_vector();
        rows.push_back(row);
        total += entry.count;
    }
    for (const kill_ghost& ghost : ghosts)
    {
        // base_name stays unset for a ghost, so at equal experience its row sorts ahead of the
        // named monsters.
        kill_export row;
        row.nkills = 1;
        row.exp = ghost.exp;
        row.desc = ghost.info();
        row.places.push_back(ghost.place);
        rows.push_back(row);
        ++total;
    }
    // Highest experience first, then by name. Rows equal in both may come out in either order, as
    // std::sort is not stable.
    std::sort(rows.begin() + static_cast<long>(first), rows.end(),
              [](const kill_export& a, const kill_export& b)
              {
                  if (a.exp != b.exp)
                      return a.exp > b.exp;
                  return a.base_name < b.base_name;
              });
    return total;
}

// Restores strictly ascending keys after load() has appended entries in file order. Keys read as
// 5, 3, 5 are sorted to 3, 5, 5, and of the two fives the later one read is kept.
void kill_entry_map::settle()
{
    const auto by_key = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    const auto out_of_order = [](const value_type& a, const value_type& b)
    { return !(a.first < b.first); };
    // An equal pair counts as out of order too, so finding none proves both the order and the
    // absence of duplicates, and the usual file costs one pass.
    if (std::adjacent_find(_entries.begin(), _entries.end(), out_of_order) == _entries.end())
        return;
    // Must be stable: equal keys have to stay in reading order for the loop below to find the last
    // one read at the end of its run.
    std::stable_sort(_entries.begin(), _entries.end(), by_key);
    // Of each run of one key, the last one read stays.
    auto kept = _entries.begin();
    for (auto at = _entries.begin(); at != _entries.end(); ++at)
    {
        const auto next = std::next(at);
        if (next != _entries.end() && next->first == at->first)
            continue;
        // Skips moving an entry onto itself, which could leave its places emptied.
        if (kept != at)
            *kept = std::move(*at);
        ++kept;
    }
    _entries.erase(kept, _entries.end());
}

// Adds the other list to this one and leaves the other unchanged. For a key both hold, the counts
// are added and this list's experience value stays.
void kill_list::merge(const kill_list& other)
{
    ghosts.insert(ghosts.end(), other.ghosts.begin(), other.ghosts.end());
    for (const auto& [key, theirs] : other.entries)
    {
        kill_entry& ours = entries[key];
        if (ours.count == 0)
        {
            ours = theirs;
            continue;
        }
        // The sum is cut to 16 bits, so it wraps past 65535.
        ours.count = static_cast<uint16_t>(ours.count + theirs.count);
        for (const packed_place place : theirs.places)
            ours.add_place(place, unique_kind(key.monster_class));
    }
}

// ---------------------------------------------------------------------------
// The records.

static int kill_category_of(int killer, bool pet_kill)
{
    // The player's own blow, the player's missile or spell, and a death the
    // monster code credits to the player.
    if (killer == 1 || killer == 3 || killer == 5)
        return KC_YOU;
    // The pet flag is consulted just for deaths not credited to the player; a killer of 1, 3 or 5
    // gives KC_YOU whatever the flag says.
    return pet_kill ? KC_FRIENDLY : KC_OTHER;
}

void kill_records::record_kill(const monsters& mon, int killer, bool pet_kill)
{
    categories[kill_category_of(killer, pet_kill)].record_kill(mon);
}

int kill_records::num_kills(const monsters& mon) const
{
    int total = 0;
    for (const kill_list& list : categories)
        total += list.num_kills(mon);
    return total;
}

int kill_records::num_kills(const monsters& mon, int category) const
{
    if (category < 0 || category >= KC_NCATEGORIES)
        return 0;
    return categories[category].num_kills(mon);
}

long kill_records::total_kills() const
{
    long total = 0;
    for (const kill_list& list : categories)
    {
        if (list.empty())
            continue;
        for (const auto& [key, entry] : list.entries)
            total += entry.count;
        total += static_cast<long>(list.ghosts.size());
    }
    return total;
}

bool kill_records::empty() const
{
    return std::all_of(std::begin(categories), std::end(categories),
                       [](const kill_list& list) { return list.empty(); });
}

// Null for a number that is no category. kill_info does not ask for the name of group 0, whose
// heading carries no label.
const char* kill_category_name(int category)
{
    switch (category)
    {
    case KC_YOU:
        return "you";
    case KC_FRIENDLY:
        return "collateral kills";
    case KC_OTHER:
        return "others";
    default:
        return nullptr;
    }
}

// The block of one group: the user hook's, or the default one.
static void describe_kill_category(std::string& text, const std::vector<kill_export>& rows,
                                   long total, const char* label, bool separator)
{
    // When the hook returns true it has dealt with this block, and nothing of the default text is
    // added.
    if (call_kill_list_hook(text, rows, label, separator))
        return;

    // Asked after the refused call, so that a script's error shows in the list itself, above the
    // default block that stands in for it.
    const std::string& error = kill_hook_error();
    if (!error.empty())
        text += "Lua error:\n" + error + "\n\n";
    if (separator)
        text += "\n";
    text += "Vanquished Creatures";
    if (label)
        text += std::string(" (") + label + ")";
    text += "\n";
    for (const kill_export& row : rows)
        text += "  " + row.desc + "\n";
    char line[100];
    snprintf(line, sizeof line, "%ld creature%s vanquished.\n", total, total > 1 ? "s" : "");
    text += line;
}

std::string kill_records::kill_info() const
{
    if (empty())
        return "";

    // The merging is done on copies, so regrouping for display never alters the stored categories.
    // With a kill_map of 0, 0, 2 the first two categories share group 0, group 1 stays empty and
    // two blocks are shown.
    kill_list groups[KC_NCATEGORIES];
    for (int category = 0; category < KC_NCATEGORIES; ++category)
    {
        // A target outside the categories falls back to the category's own group, which keeps the
        // index below in range.
        int target = options.kill_map[category];
        if (target < 0 || target >= KC_NCATEGORIES)
            target = category;
        groups[target].merge(categories[category]);
    }

    // Declared before the session, as the rows are: locals are destroyed in reverse order, so the
    // session ends while the text and rows its handles refer to still exist.
    std::string text;
    // Every group's rows live until the end, so that a row a script kept
    // from one call can never pass for a row of a later one.
    std::vector<kill_export> rows[KC_NCATEGORIES];
    // Raises the watchdog's interval for the hook calls and takes the
    // script's handles on the text and the rows back on every way out.
    const kill_hook_session session(text);
    long grand_total = 0;
    int shown = 0;
    for (int group = 0; group < KC_NCATEGORIES; ++group)
    {
        if (groups[group].empty())
            continue;
        const long total = groups[group].export_kills(rows[group]);
        grand_total += total;
        describe_kill_category(text, rows[group], total,
                               group == 0 ? nullptr : kill_category_name(group), shown > 0);
        ++shown;
    }

    std::string grand_total_text;
    // With a single group the total would repeat that block's own count, so the line is left
    // empty.
    if (shown > 1)
    {
        char line[200];
        snprintf(line, sizeof line, "Grand Total: %ld creatures vanquished", grand_total);
        grand_total_text = line;
    }
    // The hook stands first in the condition so that it is called even for a single group, then
    // with an empty line. Returning true suppresses the default total.
    if (!call_kill_list_total_hook(grand_total_text) && shown > 1)
        text += "\n" + grand_total_text + "\n";
    return text;
}

// ---------------------------------------------------------------------------
// Possessives.

// ---------------------------------------------------------------------------
// The ".kil" file.

static constexpr int KILLS_MAJOR_VERSION = 4;
// Minor version 1 holds the lists of all categories and is the one written; 0 holds the player's
// list alone and is still read.
static constexpr int KILLS_MINOR_VERSION = 1;

void kill_list::save(tag_writer& th) const
{
    // The order of fields from here on is the file format: entry count, then per entry the class,
    // modifier, count, experience, number of places and the places, then the ghosts. A change here
    // needs the same change in both reading branches of load() and in KILL_ENTRY_BYTES.
    marshall_long(th, static_cast<int32_t>(entries.size()));
    // Each entry's shorts are packed and appended at once; a unique kind
    // may keep more places than the block holds, which go in further blocks.
    unsigned char block[64];
    byte_packer out(block);
    for (const auto& [key, entry] : entries)
    {
        out.short16(key.monster_class);
        out.short16(key.modifier);
        out.short16(entry.count);
        out.short16(entry.exp);
        out.short16(static_cast<int>(entry.places.size()));
        for (const packed_place place : entry.places)
        {
            // The five leading shorts take 10 of the 64 bytes, leaving room for 27 places; the
            // 28th causes a flush first.
            if (out.size() + 2 > sizeof block)
                out.flush_to(th);
            out.short16(place);
        }
        // Flushing after each entry lets the next one start on an empty block, which is why its
        // five leading shorts need no room check.
        out.flush_to(th);
    }
    marshall_short(th, static_cast<int>(ghosts.size()));
    for (const kill_ghost& ghost : ghosts)
    {
        marshall_string(th, ghost.ghost_name);
        marshall_short(th, ghost.exp);
        marshall_short(th, ghost.place);
    }
}

// The bytes of an entry without its places, and of a ghost without its name.
static constexpr size_t KILL_ENTRY_BYTES = 10;
// The least a ghost can take up, used to bound the ghost count; the second 4 is its experience and
// place, two bytes each.
static constexpr size_t KILL_GHOST_BYTES = 4 + 4;

// A count read from the file: negative counts read as none; one that the
// bytes left cannot hold at `element_bytes` an element damages the reader.
static int read_kill_count(tag_reader& th, int count, size_t element_bytes)
{
    if (th.damaged())
        return 0;
    if (count < 0)
        return 0;
    // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 30
    // bytes left and 10 an element, 3 passes and 4 marks the reader as damaged, before anything is
    // reserved for it.
    if (static_cast<size_t>(count) > th.remaining() / element_bytes)
    {
        th.mark_damaged();
        return 0;
    }
    return count;
}

// Replaces the list's contents. On false the list may hold a partly read entry, so the caller must
// discard it.
bool kill_list::load(tag_reader& th)
{
    entries.clear();
    ghosts.clear();

    const int num_entries = read_kill_count(th, unmarshall_long(th), KILL_ENTRY_BYTES);
    // Room once for the entries, when the bytes in hand show they are there
    // (a file's count alone is no bound).
    if (th.in_memory())
        entries.reserve(static_cast<size_t>(num_entries));
    for (int i = 0; i < num_entries && !th.damaged(); ++i)
    {
        // The entry's five shorts are taken whole when they are in memory;
        // a file, or bytes cut short, reads them one by one.
        kill_key key;
        int count, exp, places_count;
        if (const unsigned char* head = th.take(KILL_ENTRY_BYTES))
        {
            byte_unpacker in(head);
            key.monster_class = in.short16();
            key.modifier = in.short16();
            count = in.short16();
            exp = in.short16();
            places_count = in.short16();
        }
        else
        {
            key.monster_class = unmarshall_short(th);
            key.modifier = unmarshall_short(th);
            count = unmarshall_short(th);
            exp = unmarshall_short(th);
            places_count = unmarshall_short(th);
        }
        // A class the game does not know has no name to list it by: the
        // file is damaged.
        if (!th.damaged() && key.monster_class != MONS_PANDEMONIUM_LORD
            && invalid_monster_class(key.monster_class))
            th.mark_damaged();
        // The file holds the keys in order; a key written twice keeps its
        // last entry.
        kill_entry& entry = entries.append(key);
        // Brings a count above 32767 back if the short was read as negative: -25536 becomes 40000.
        entry.count = static_cast<uint16_t>(count);
        entry.exp = exp;
        // The places are taken as written, without the cap and duplicate test of add_place, since
        // a unique kind may have saved more than MAX_KILL_PLACES.
        const int num_places = read_kill_count(th, places_count, 2);
        const unsigned char* places = th.damaged() ? nullptr : th.take(2 * num_places);
        if (places)
        {
            byte_unpacker at(places);
            packed_place* place = entry.places.overwrite(static_cast<size_t>(num_places));
            for (int p = 0; p < num_places; ++p)
                place[p] = static_cast<packed_place>(at.short16());
        }
        else
        {
            entry.places.reserve(static_cast<size_t>(num_places));
            for (int p = 0; p < num_places && !th.damaged(); ++p)
                entry.places.push_back(static_cast<packed_place>(unmarshall_short(th)));
        }
    }
    // Has to run before the entries are looked up by key, as append() takes them in whatever order
    // the file has.
    entries.settle();

    const int num_ghosts = read_kill_count(th, unmarshall_short(th), KILL_GHOST_BYTES);
    for (int i = 0; i < num_ghosts && !th.damaged(); ++i)
    {
        kill_ghost ghost;
        ghost.ghost_name = unmarshall_string(th);
        ghost.exp = unmarshall_short(th);
        ghost.place = static_cast<packed_place>(unmarshall_short(th));
        ghosts.push_back(std::move(ghost));
    }
    return !th.damaged();
}

void save_kill_records(tag_writer& th)
{
    // Stands in when there are no records, so the file still gets its version and an empty list
    // per category.
    const kill_records none;
    const kill_records& records = you.kills ? *you.kills : none;
    marshall_byte(th, KILLS_MAJOR_VERSION);
    marshall_byte(th, KILLS_MINOR_VERSION);
    for (const kill_list& list : records.categories)
        list.save(th);
}

void load_kill_records(tag_reader& th)
{
    if (!you.kills)
        return;
    const int major = unmarshall_raw_byte(th);
    const int minor = unmarshall_raw_byte(th);
    // An unknown version returns without marking the reader, so load_kill_records_bytes reports no
    // damage and the present records stay.
    if (th.damaged() || major != KILLS_MAJOR_VERSION || (minor != 0 && minor != 1))
        return;

    // Read aside: a damaged file leaves no half-read list behind. A file of
    // the player's list alone keeps the other two lists as they are.
    kill_records read;
    // Starts from the present records because load() will clear and refill the first list alone.
    if (minor == 0)
        read = *you.kills;
    const int lists = minor == 0 ? 1 : KC_NCATEGORIES;
    for (int category = 0; category < lists; ++category)
        if (!read.categories[category].load(th))
            break;
    // Damage in any list empties all the records, including what you.kills held before the call.
    if (th.damaged())
        *you.kills = kill_records();
    else
        *you.kills = std::move(read);
}

// Hands the outcome of the read on unjudged; load_kill_records_bytes decides what a missing or
// refused file means.
bool load_kill_records_file(const std::string& path)
{
    kept_file_buffer buffer;
    std::vector<unsigned char>& content = buffer.bytes;
    const whole_file_read got = read_whole_file(path, MAX_KILLS_FILE_BYTES, content);
    return load_kill_records_bytes(path, got, content.data(), content.size());
}

bool load_kill_records_bytes(const std::string& path, whole_file_read got,
                             const unsigned char* data, size_t size)
{
    // A missing file is not an error: there is nothing to restore, and the records stay as they
    // are.
    if (got == whole_file_read::missing)
        return true;
    // Any outcome but a complete read is treated like damaged content.
    bool ok = got == whole_file_read::read;
    if (ok)
    {
        tag_reader th(data, size);
        load_kill_records(th);
        ok = !th.damaged();
    }
    if (!ok)
    {
        // Needed for a failed read, which never reached load_kill_records and its own clearing.
        if (you.kills)
            *you.kills = kill_records();
        yorel_state.add_startup_error("The kill records in \"" + path
                                      + "\" are damaged and were not restored.");
    }
    return ok;
}
