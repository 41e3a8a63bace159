// The remembered map's cell accessors and its saved form.
#include "world/map_knowledge.h"

#include "foundation/display_effects.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "monsters/monster_type.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/level_look.h"

// Tagged separately from the accessors below, which share env.remembered_map and keep no state of
// their own.
REVISION("$Rev: 10512 $");

static remembered_cell& cell_at(const coord_def& pos) { return env.remembered_map(pos); }

void forget_cell(const coord_def& pos) { forget_cell(pos.x, pos.y); }

remembered_cell& forget_cell(int x, int y)
{
    // The property flags stay: blood and sanctuary outlive the forgetting. The minimap is not
    // told, and the cell is returned so that a caller can fill it in again.
    remembered_cell& cell = env.remembered_map[x][y];
    cell.object = 0;
    cell.knowledge = 0;
    cell.colour = 0;
    return cell;
}

bool cell_mapped(const coord_def& pos) { return cell_at(pos).knowledge & MAP_MAPPED_FLAG; }
bool cell_seen(const coord_def& pos) { return cell_at(pos).knowledge & MAP_SEEN_FLAG; }
bool cell_changed(const coord_def& pos) { return cell_at(pos).knowledge & MAP_CHANGED_FLAG; }

void mark_cell_changed(const coord_def& pos)
{
    // The flag is set before the event goes out, so a listener that looks at the cell already
    // finds it changed. The event is raised even if the flag was set before.
    cell_at(pos).knowledge |= MAP_CHANGED_FLAG;
    dungeon_event_dispatcher.notify_cell_event(DET_FEAT_CHANGE, pos);
}

bool cell_detected_monster(const coord_def& pos)
{
    return cell_at(pos).knowledge & MAP_DETECTED_MONSTER;
}

static void set_knowledge_bit(remembered_cell& cell, uint16_t bit, bool on)
{
    // The complement is an int, hence the cast back to 16 bits: clearing 0x8 in 0x0b leaves 0x03.
    if (on)
        cell.knowledge |= bit;
    else
        cell.knowledge &= static_cast<uint16_t>(~bit);
}

void set_detected_monster(int x, int y, bool on)
{
    // Only the mark changes; the object to show there is set separately.
    set_knowledge_bit(env.remembered_map[x][y], MAP_DETECTED_MONSTER, on);
}

bool cell_detected_item(const coord_def& pos) { return cell_at(pos).knowledge & MAP_DETECTED_ITEM; }

void set_detected_item(const coord_def& pos, bool on)
{
    set_knowledge_bit(cell_at(pos), MAP_DETECTED_ITEM, on);
}

// A mark alone is not enough: with object 0 the answer is false whatever the knowledge bits say.
bool is_cell_remembered(const coord_def& pos) { return cell_at(pos).known(); }

short remembered_object_at(const coord_def& pos) { return cell_at(pos).object; }

uint16_t remembered_colour_at(const coord_def& pos) { return cell_at(pos).colour; }

void set_remembered_colour(int x, int y, uint16_t colour)
{
    env.remembered_map[x][y].colour = colour;
}

void set_map_cell_object(const coord_def& pos, int object)
{
    // Colour and knowledge stay as they were. The object is stored first, so the minimap update
    // finds the new one in the cell.
    cell_at(pos).object = static_cast<short>(object);
    display_effects->update_minimap_cell(pos.x, pos.y);
}

void set_remembered_cell(int x, int y, int object, uint16_t colour)
{
    // Object and colour are both in place before the minimap is told. No knowledge bit is set
    // here, so known() stays false until a caller sets one.
    remembered_cell& cell = env.remembered_map[x][y];
    cell.object = static_cast<short>(object);
    cell.colour = colour;
    display_effects->update_minimap_cell(x, y);
}

void set_remembered_cell(const coord_def& pos, int object, uint16_t colour)
{
    set_remembered_cell(pos.x, pos.y, object, colour);
}

bool cell_remembers_monster(int x, int y)
{
    // Monster objects are the top range, open upwards: 297 is monster type 0 and 300 is type 3.
    return env.remembered_map[x][y].object >= DNGN_START_OF_MONSTERS;
}

bool cell_remembers_item(const coord_def& pos)
{
    // Half-open range: the orb counts as an item and the cloud does not, so item objects must stay
    // between the two in the enumeration.
    const int object = cell_at(pos).object;
    return object >= DNGN_ITEM_ORB && object < DNGN_CLOUD;
}

bool cell_is_bloody(const coord_def& pos) { return cell_at(pos).flags & MAP_BLOODY_FLAG; }

bool cell_in_sanctuary(const coord_def& pos)
{
    // The bounds test has to come first, since cell_at asserts on a position outside the array.
    return map_bounds(pos) && (cell_at(pos).flags & (MAP_SANCTUARY_1 | MAP_SANCTUARY_2));
}

int count_detected_monsters()
{
    int count = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const uint16_t known = env.remembered_map[x][y].knowledge;
            // Knowledge 0x8 counts and 0xc does not.
            if ((known & MAP_DETECTED_MONSTER) && !(known & MAP_CHANGED_FLAG))
                ++count;
        }
    return count;
}

void forget_detected_monsters()
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            remembered_cell& cell = env.remembered_map[x][y];
            // A cell with only a detected item is skipped and keeps its item mark.
            if (!(cell.knowledge & MAP_DETECTED_MONSTER))
                continue;
            cell.knowledge &= static_cast<uint16_t>(~(MAP_DETECTED_MONSTER | MAP_DETECTED_ITEM));
            const coord_def pos(x, y);
            // The detection bits are gone by now, so this asks for other knowledge: 0x0a leaves
            // 0x02 and the feature returns, 0x18 leaves 0 and the cell goes blank.
            const bool known = cell.knowledge & (MAP_SEEN_FLAG | MAP_MAPPED_FLAG);
            set_map_cell_object(pos, known ? static_cast<int>(grd(pos)) : 0);
            level_look->set_remembered_word(env.tile_fg_memory(pos), 0);
        }
}

// ---------------------------------------------------------------------------
// The saved form

// A display object that a map can hold: nothing, a table row, or a monster.
bool is_valid_remembered_object(int object)
{
    // Numbers between the end of the table and 297 fit neither range and are refused, as are
    // negative ones.
    if (object >= 0 && object < NUM_FEATURE_DISPLAY_ROWS)
        return true;
    return object >= DNGN_START_OF_MONSTERS && object - DNGN_START_OF_MONSTERS < NUM_MONSTERS;
}

void marshall_remembered_map(tag_writer& th)
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // The fields carry no labels or count, so their order and the map's size must match
            // unmarshall_remembered_map exactly.
            const remembered_cell& cell = env.remembered_map[x][y];
            marshall_short(th, cell.object);
            marshall_short(th, cell.colour);
            marshall_short(th, cell.knowledge);
            marshall_long(th, static_cast<int32_t>(cell.flags));
        }
}

bool unmarshall_remembered_map(tag_reader& th)
{
    // Read into a copy first: a damaged map leaves the level's as it was.
    FixedArray<remembered_cell, GXM, GYM> map;
    // Both loops test for damage, so one bad cell ends the whole read.
    for (int x = 0; x < GXM && !th.damaged(); ++x)
        for (int y = 0; y < GYM && !th.damaged(); ++y)
        {
            remembered_cell& cell = map[x][y];
            cell.object = unmarshall_short(th);
            // The short comes back signed; the cast restores a set top bit, so -16 becomes 0xfff0
            // again.
            cell.colour = static_cast<uint16_t>(unmarshall_short(th));
            cell.knowledge = static_cast<uint16_t>(unmarshall_short(th));
            cell.flags = static_cast<uint32_t>(unmarshall_long(th));
            if (!is_valid_remembered_object(cell.object))
                th.mark_damaged();
        }
    if (th.damaged())
        return false;
    // Reached only when every cell was read and its object accepted.
    env.remembered_map = map;
    return true;
}
