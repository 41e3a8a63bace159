/*
 * Keeps the markers attached to cells of a level, and turns them into saved bytes and back, or
 * from text into objects. A map_markers set owns its markers through a multimap keyed by position,
 * so a marker's own position must equal its key whenever it is in the set. Saving writes each
 * marker's type first; read_marker uses that number to pick the reader of the right class, which
 * then fills in the fields in the order they were written. Read errors travel as a damaged state
 * on the reader, which callers have to test. The functions at the end query the current level's
 * set.
 */
#include "world/mapmark.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

installed_interface<lua_marker_maker_interface> lua_marker_maker("lua_marker_maker");

// The longest property key or value that a wizard-props marker reads back.
static const int WIZ_PROPS_TEXT_LIMIT = 1000;

// The type given here is what write saves and what feature_marker_at relies on before it casts, so
// it has to match the class of the object.
map_marker::map_marker(map_marker_type t, const coord_def& p) : pos(p), type(t) {}

map_marker::~map_marker() {}

void map_marker::activate(bool) {}

void map_marker::write(tag_writer& outf) const
{
    // The type goes first because read_marker needs it to choose a class. Derived writers call
    // this before adding their own fields.
    marshall_short(outf, type);
    marshall_coord(outf, pos);
}

// The type has already been taken by read_marker, so reading starts at the position. A refused
// position leaves pos alone and only marks the reader; derived readers carry on after it.
void map_marker::read(tag_reader& inf)
{
    // The position is used to index the level's grids: refuse one off the map.
    const coord_def c = unmarshall_coord(inf);
    if (!map_bounds(c))
    {
        inf.mark_damaged();
        return;
    }
    pos = c;
}

std::string map_marker::feature_description() const { return ""; }

std::string map_marker::feature_description_long() const { return ""; }

// An empty string means "no such property" to the searches in map_markers.
std::string map_marker::property(const std::string&) const { return ""; }

static map_marker* _read_lua_marker(tag_reader& inf, map_marker_type type)
{
    return lua_marker_maker->read_lua_marker(inf, type);
}

static map_marker* _parse_lua_marker(const std::string& text, const std::string& context)
{
    return lua_marker_maker->parse_lua_marker(text, context);
}

// The caller owns the result. Null with an undamaged reader means an unknown type; a marker can
// also come back from a damaged reader, and then the caller must delete it.
map_marker* map_marker::read_marker(tag_reader& inf)
{
    typedef map_marker* (*marker_reader)(tag_reader&, map_marker_type);
    // Indexed by the saved type number, so the order must follow map_marker_type. The assertion
    // below checks only the number of entries, not their order.
    static const marker_reader readers[] = {
        map_feature_marker::read,
        _read_lua_marker,
        map_corruption_marker::read,
        map_wiz_props_marker::read,
    };
    static_assert(std::size(readers) == NUM_MAP_MARKER_TYPES, "one reader per marker type");
    const int t = unmarshall_short(inf);
    // With four types, -1 and 4 both give null instead of indexing outside the table.
    if (inf.damaged() || t < 0 || t >= NUM_MAP_MARKER_TYPES)
        return nullptr;
    return readers[t](inf, static_cast<map_marker_type>(t));
}

map_marker* map_marker::parse_marker(const std::string& text, const std::string& context)
{
    typedef map_marker* (*marker_parser)(const std::string&, const std::string&);
    // Four slots, of which the last two are free.
    static const marker_parser parsers[4] = {
        map_feature_marker::parse,
        _parse_lua_marker,
        nullptr,
        nullptr,
    };
    // Parsers are tried in order and the first marker wins; null means the text is not of that
    // parser's kind. An exception from a parser ends the search, so a misspelt feature name is
    // never offered to the Lua parser.
    for (marker_parser parser : parsers)
    {
        if (!parser)
            continue;
        if (map_marker* marker = parser(text, context))
            return marker;
    }
    return nullptr;
}

map_marker* parse_map_marker(const std::string& text, const std::string& context)
{
    return map_marker::parse_marker(text, context);
}

////////////////////////////////////////////////////////////////////////////
// map_feature_marker

map_feature_marker::map_feature_marker(const coord_def& p, dungeon_feature_type f)
    : map_marker(MARKER_FEATURE, p), feat(f)
{
}

map_marker* map_feature_marker::clone() const { return new map_feature_marker(pos, feat); }

void map_feature_marker::write(tag_writer& outf) const
{
    map_marker::write(outf);
    marshall_short(outf, feat);
}

void map_feature_marker::read(tag_reader& inf)
{
    // The base part comes first, as in write. If it marks damage, the feature is still read, and
    // the caller discards the marker afterwards.
    map_marker::read(inf);
    const int f = unmarshall_short(inf);
    if (f < 0 || f >= NUM_FEATURES)
    {
        inf.mark_damaged();
        return;
    }
    feat = static_cast<dungeon_feature_type>(f);
}

std::string map_feature_marker::describe() const
{
    return make_stringf("feature (%s)", feature_key_name(feat));
}

map_marker* map_feature_marker::read(tag_reader& inf, map_marker_type)
{
    // An empty marker is made and then filled by the member read. It is returned even if that
    // failed, so the caller has to look at the reader.
    map_marker* marker = new map_feature_marker();
    marker->read(inf);
    return marker;
}

map_marker* map_feature_marker::parse(const std::string& text, const std::string&)
{
    static const std::string prefix = "feat:";
    // Text shorter than the prefix simply compares unequal, so "fea" is declined with null like
    // any other foreign text.
    if (text.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    const std::string name = text.substr(prefix.size());
    const dungeon_feature_type feat = feature_by_key_name(name);
    // DNGN_UNSEEN doubles as the answer for an unknown name, so it cannot itself be requested in a
    // marker. The text did start with "feat:", so this is an error and not a refusal.
    if (feat == DNGN_UNSEEN)
        throw make_stringf("Bad feature marker: %s (unknown feature '%s')", text.c_str(),
                           name.c_str());
    // The text names no cell; the marker starts at (0, 0) until it is given its place.
    return new map_feature_marker(coord_def(0, 0), feat);
}

////////////////////////////////////////////////////////////////////////////
// map_corruption_marker

map_corruption_marker::map_corruption_marker(const coord_def& p, int str)
    : map_marker(MARKER_CORRUPTION, p), strength(str), duration(0)
{
}

map_marker* map_corruption_marker::clone() const
{
    map_corruption_marker* copy = new map_corruption_marker(pos, strength);
    // The constructor sets the duration to 0, so it has to be copied separately.
    copy->duration = duration;
    return copy;
}

void map_corruption_marker::write(tag_writer& outf) const
{
    map_marker::write(outf);
    marshall_short(outf, strength);
    marshall_short(outf, duration);
}

void map_corruption_marker::read(tag_reader& inf)
{
    map_marker::read(inf);
    // Same order as in write: strength, then duration.
    strength = unmarshall_short(inf);
    duration = unmarshall_short(inf);
}

std::string map_corruption_marker::describe() const
{
    return make_stringf("Lugonu corrupt (%d)", strength);
}

map_marker* map_corruption_marker::read(tag_reader& inf, map_marker_type)
{
    map_marker* marker = new map_corruption_marker();
    marker->read(inf);
    return marker;
}

////////////////////////////////////////////////////////////////////////////
// map_wiz_props_marker

map_wiz_props_marker::map_wiz_props_marker(const coord_def& p) : map_marker(MARKER_WIZ_PROPS, p) {}

map_marker* map_wiz_props_marker::clone() const
{
    map_wiz_props_marker* copy = new map_wiz_props_marker(pos);
    // The constructor takes only the position; without this line a copied level would lose the
    // properties.
    copy->properties = properties;
    return copy;
}

void map_wiz_props_marker::write(tag_writer& outf) const
{
    map_marker::write(outf);
    // The count comes first because read has no end mark to stop at.
    marshall_short(outf, static_cast<int>(properties.size()));
    for (const auto& prop : properties)
    {
        marshall_string16(outf, prop.first);
        marshall_string16(outf, prop.second);
    }
}

void map_wiz_props_marker::read(tag_reader& inf)
{
    map_marker::read(inf);
    // Each pair takes at least its two 16-bit lengths.
    const int count = unmarshall_short(inf);
    // The count is held against the bytes left before any pair is read: 40 bytes can hold at most
    // 10 pairs, so a count of 11 is damage.
    if (count < 0 || static_cast<size_t>(count) > inf.remaining() / 4)
    {
        inf.mark_damaged();
        return;
    }
    for (int i = 0; i < count && !inf.damaged(); ++i)
    {
        const std::string key = unmarshall_string16(inf, WIZ_PROPS_TEXT_LIMIT + 1);
        const std::string value = unmarshall_string16(inf, WIZ_PROPS_TEXT_LIMIT + 1);
        // If a key occurs twice, the later value stays.
        set_property(key, value);
    }
}

std::string map_wiz_props_marker::describe() const
{
    return "wizard props: " + feature_description();
}

std::string map_wiz_props_marker::feature_description() const { return property("desc"); }

std::string map_wiz_props_marker::property(const std::string& key) const
{
    // A lookup with find does not create an entry, so asking for a property never adds it to what
    // is saved. A missing key and an empty value give the same answer.
    const auto it = properties.find(key);
    return it == properties.end() ? "" : it->second;
}

std::string map_wiz_props_marker::set_property(const std::string& key, const std::string& value)
{
    // The old value must be taken before the assignment; it is empty for a new key.
    std::string old = property(key);
    properties[key] = value;
    return old;
}

map_marker* map_wiz_props_marker::read(tag_reader& inf, map_marker_type)
{
    map_marker* marker = new map_wiz_props_marker();
    marker->read(inf);
    return marker;
}

////////////////////////////////////////////////////////////////////////////
// map_markers

map_markers::map_markers() : markers() {}

// Copies are deep: each set deletes its own markers, so two sets must not share a pointer.
map_markers::map_markers(const map_markers& other) : markers() { init_from(other); }

map_markers& map_markers::operator=(const map_markers& other)
{
    // Without this test, self-assignment would delete the markers before they could be cloned.
    if (this != &other)
    {
        clear();
        init_from(other);
    }
    return *this;
}

map_markers::~map_markers() { clear(); }

void map_markers::init_from(const map_markers& other)
{
    // Adds to what is there, so the caller starts from an empty set. Walking in map order keeps
    // the order of markers that share a cell.
    for (const auto& entry : other.markers)
        add_marker(entry.second->clone());
}

void map_markers::clear()
{
    // The map holds plain pointers, so the objects are deleted before the entries go. Pointers
    // obtained earlier from the set are invalid afterwards.
    for (auto& entry : markers)
        delete entry.second;
    markers.clear();
}

// Takes ownership either way: a marker refused at the limit is deleted, so the caller must not
// touch the pointer after false.
bool map_markers::add_marker(map_marker* marker)
{
    // A move takes the marker out first, so it is never refused.
    if (markers.size() >= static_cast<size_t>(MAX_LEVEL_MARKERS))
    {
        delete marker;
        return false;
    }
    // A multimap insert without a hint goes after the equal keys: insertion
    // order at one cell is kept.
    markers.insert(dgn_marker_map::value_type(marker->pos, marker));
    return true;
}

void map_markers::unlink_marker(const map_marker* marker)
{
    // Looks only under the marker's current position, so this has to run before pos is changed.
    // The object itself is not deleted, and a marker not found there changes nothing.
    const auto range = markers.equal_range(marker->pos);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == marker)
        {
            markers.erase(it);
            return;
        }
}

void map_markers::remove_marker(map_marker* marker)
{
    if (!marker)
        return;
    // Unlinking reads the marker's position and so must precede the delete.
    unlink_marker(marker);
    delete marker;
}

void map_markers::remove_markers_at(const coord_def& pos, map_marker_type type)
{
    auto range = markers.equal_range(pos);
    for (auto it = range.first; it != range.second;)
    {
        if (type == MARKER_ANY || it->second->type == type)
        {
            delete it->second;
            // Erasing invalidates only this iterator; the returned one continues the walk, and the
            // end of the range stays valid.
            it = markers.erase(it);
        }
        else
            ++it;
    }
}

void map_markers::move_marker(map_marker* marker, const coord_def& to)
{
    // Unlink, change the position, add: in any other order the marker would be sought under the
    // wrong key. It lands behind the markers already at the new cell.
    unlink_marker(marker);
    marker->pos = to;
    add_marker(marker);
}

void map_markers::move_markers_at(const coord_def& from, const coord_def& to)
{
    const std::vector<map_marker*> moving = get_markers_at(from);
    // Drops the entries but not the objects, which the list above still holds. As this happens
    // before anything is added again, equal from and to cells work too.
    markers.erase(from);
    for (map_marker* marker : moving)
    {
        marker->pos = to;
        add_marker(marker);
    }
}

map_marker* map_markers::find_marker(const coord_def& pos, map_marker_type type) const
{
    // Among several matches at the cell the one added first is returned. It still belongs to the
    // set.
    const auto range = markers.equal_range(pos);
    for (auto it = range.first; it != range.second; ++it)
        if (type == MARKER_ANY || it->second->type == type)
            return it->second;
    return nullptr;
}

map_marker* map_markers::find_marker_of_type(map_marker_type type) const
{
    for (const auto& entry : markers)
        if (type == MARKER_ANY || entry.second->type == type)
            return entry.second;
    return nullptr;
}

std::vector<map_marker*> map_markers::get_markers_at(const coord_def& pos) const
{
    // The result is a separate list, so a caller may add or remove markers while walking it.
    std::vector<map_marker*> result;
    const auto range = markers.equal_range(pos);
    for (auto it = range.first; it != range.second; ++it)
        result.push_back(it->second);
    return result;
}

std::vector<map_marker*> map_markers::get_all_markers(map_marker_type type) const
{
    std::vector<map_marker*> result;
    for (const auto& entry : markers)
        if (type == MARKER_ANY || entry.second->type == type)
            result.push_back(entry.second);
    return result;
}

std::vector<map_marker*> map_markers::in_order() const { return get_all_markers(MARKER_ANY); }

std::vector<map_marker*> map_markers::get_markers_with_property(const std::string& key,
                                                                const std::string& value) const
{
    std::vector<map_marker*> result;
    // A snapshot: a Lua property method may change the set.
    for (map_marker* marker : in_order())
    {
        const std::string answer = marker->property(key);
        // An empty value asks for any non-empty answer; otherwise the answer must be equal. Key
        // "desc" with value "" finds every marker that has a description.
        if (value.empty() ? !answer.empty() : answer == value)
            result.push_back(marker);
    }
    return result;
}

std::string map_markers::marker_property_at(const coord_def& pos, map_marker_type,
                                            const std::string& key) const
{
    for (map_marker* marker : get_markers_at(pos))
    {
        // The first marker with a non-empty answer decides, so one added earlier at the cell hides
        // the answers of later ones.
        const std::string answer = marker->property(key);
        if (!answer.empty())
            return answer;
    }
    return "";
}

void map_markers::activate_all_markers(bool verbose)
{
    // Activation may add or remove markers: walk a snapshot, and skip those
    // that are gone by the time their turn comes.
    const std::vector<map_marker*> snapshot = in_order();
    for (map_marker* marker : snapshot)
    {
        // The list is fetched anew for each marker because the previous activation may have
        // changed the set. The pointer is compared, not followed, until it is found there. Markers
        // added during the walk are not activated by this call.
        const std::vector<map_marker*> now = get_all_markers(MARKER_ANY);
        if (std::find(now.begin(), now.end(), marker) != now.end())
            marker->activate(verbose);
    }
}

void map_markers::write(tag_writer& outf) const
{
    marshall_long(outf, static_cast<int32_t>(MARKERS_COOKY));
    marshall_short(outf, static_cast<int>(markers.size()));
    for (map_marker* marker : in_order())
    {
        // The length stands before the body but is known only once the body is written, so each
        // marker goes to a buffer first.
        std::vector<unsigned char> buf;
        tag_writer tmp(&buf);
        marker->write(tmp);
        marshall_long(outf, static_cast<int32_t>(buf.size()));
        for (unsigned char byte : buf)
            marshall_byte(outf, byte);
    }
}

void map_markers::read(tag_reader& inf, int minor_version)
{
    // The old markers go first, so a failed read does not bring them back; those read before the
    // damage remain in the set.
    clear();
    // From minor version 4 on, a cookie opens the list and each marker has a length; version 3 and
    // below have neither.
    const bool framed = minor_version > 3;
    if (framed)
    {
        // A level file is outside input: a wrong cookie is damage that the
        // level reader reports, not an internal failure.
        const uint32_t cooky = static_cast<uint32_t>(unmarshall_long(inf));
        if (cooky != MARKERS_COOKY)
        {
            inf.mark_damaged();
            return;
        }
    }

    const int count = unmarshall_short(inf);
    for (int i = 0; i < count && !inf.damaged(); ++i)
    {
        if (!framed)
        {
            map_marker* marker = map_marker::read_marker(inf);
            if (!marker || inf.damaged())
            {
                // Without length words an unknown kind cannot be stepped over.
                delete marker;
                inf.mark_damaged();
                return;
            }
            add_marker(marker);
            continue;
        }

        const int32_t length = unmarshall_long(inf);
        // Tested before the buffer is allocated, so a damaged length cannot ask for more memory
        // than the input has bytes left.
        if (length < 0 || static_cast<size_t>(length) > inf.remaining())
        {
            inf.mark_damaged();
            return;
        }
        // Each marker is read from its own bytes, so that one of an unknown
        // kind is skipped by its length and a short one cannot read into the
        // next.
        std::vector<unsigned char> body(static_cast<size_t>(length));
        if (length > 0)
            unmarshall_bytes(inf, body.data(), body.size());
        if (inf.damaged())
            return;
        // The outer reader is already past this body, so bytes that the marker leaves unread do
        // not shift the next one.
        tag_reader sub(&body);
        map_marker* marker = map_marker::read_marker(sub);
        // A marker of a kind this game does not know is stepped over by its
        // length; one too short to say its kind is damage.
        if (!marker && !sub.damaged())
            continue;
        if (sub.damaged())
        {
            // The marker is not in the set yet, so nothing else would delete it.
            delete marker;
            inf.mark_damaged();
            return;
        }
        // Past the marker limit this deletes the marker, and the loop still reads the rest of the
        // list.
        add_marker(marker);
    }
}

////////////////////////////////////////////////////////////////////////////
// The current level's markers.

coord_def find_marker_position_by_prop(const std::string& key, const std::string& value)
{
    // Rows are searched from y 0 and each from x 0, so of several matches the smallest y wins,
    // then the smallest x.
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const coord_def c(x, y);
            const std::string answer = env.markers.marker_property_at(c, MARKER_ANY, key);
            // Each cell gives one answer, that of its first marker with a non-empty value; an
            // empty value argument accepts it whatever it is.
            if (!answer.empty() && (value.empty() || answer == value))
                return c;
        }
    // Off the map, so it cannot be mistaken for a found cell.
    return coord_def(-1, -1);
}

bool marker_vetoes_operation(const char* op)
{
    // The operation's name is the property key, asked at the player's own cell. Only the exact
    // answer "veto" forbids it.
    return env.markers.marker_property_at(you.pos(), MARKER_ANY, op) == "veto";
}

bool feature_marker_at(const coord_def& pos, dungeon_feature_type feat)
{
    // The type is tested before the cast, because only a map_feature_marker has feat. All markers
    // at the cell are looked at, so several with different features can share it.
    for (map_marker* marker : env.markers.get_markers_at(pos))
        if (marker->type == MARKER_FEATURE
            && static_cast<map_feature_marker*>(marker)->feat == feat)
            return true;
    return false;
}
