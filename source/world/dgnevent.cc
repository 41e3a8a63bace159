/*
 * Passes dungeon events from the game to registered listeners, through one list for the whole
 * level and one optional record per cell. An event is first tested against a combined mask, then
 * handed to a copy of the matching list, so registrations may change meanwhile. A listener being
 * destroyed must call forget_listener: that takes it off every list and, during a dispatch, also
 * keeps its address in forgotten, which the running loops consult before each call. The router
 * holds bare pointers and deletes no listener.
 */
#include "world/dgnevent.h"

#include <algorithm>
#include <iterator>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

dgn_event_router dungeon_event_dispatcher;

static const char* const event_type_names[] = {
    "none",           "turn",          "mons_move",   "player_move",  "leave_level",
    "entering_level", "entered_level", "player_los",  "player_climb", "monster_dies",
    "item_pickup",    "item_moved",    "feat_change",
};
static_assert(std::size(event_type_names) == NUM_DGN_EVENT_TYPES, "one name per event kind");

// Set when the global router has been destroyed at program end, so that
// listeners destroyed after it do not reach into it.
static bool router_destroyed = false;

// Gives each cell its own slot: (2, 3) goes to 2 * GYM + 3. It tests no range, so callers check
// in_bounds first.
static int cell_index(const coord_def& pos) { return pos.x * GYM + pos.y; }

// The index counts kinds and is not the event bit: bit 1 << (i - 1) has index i, so
// DET_FEAT_CHANGE, 0x0800 or 1 << 11, is index 12.
const char* dgn_event_type_name(int index)
{
    return index >= 0 && index < NUM_DGN_EVENT_TYPES ? event_type_names[index] : "";
}

dgn_event_listener::~dgn_event_listener() {}

dgn_event_router::dgn_event_router() : global_event_mask(0), cell_listeners(GXM * GYM) {}

dgn_event_router::~dgn_event_router()
{
    clear();
    if (this == &dungeon_event_dispatcher)
        router_destroyed = true;
}

void dgn_event_router::register_listener(unsigned mask, dgn_event_listener* listener,
                                         const coord_def& pos)
{
    // A new listener may be built at the address of one forgotten earlier in this dispatch; left
    // in the list, it would be skipped until the outermost dispatch ends.
    forgotten.erase(std::remove(forgotten.begin(), forgotten.end(), listener), forgotten.end());
    if (in_bounds(pos))
    {
        std::unique_ptr<cell_record>& rec = cell_listeners[cell_index(pos)];
        if (!rec)
            rec.reset(new cell_record);
        // The cell keeps one mask for all its listeners: after one registers 0x0004 and another
        // 0x0400 it is 0x0404, and both hear both kinds. Global entries keep their own masks.
        rec->mask |= mask;
        if (std::find(rec->listeners.begin(), rec->listeners.end(), listener)
            == rec->listeners.end())
            rec->listeners.push_back(listener);
        return;
    }

    global_event_mask |= mask;
    for (global_entry& entry : global_listeners)
        if (entry.listener == listener)
        {
            entry.mask |= mask;
            return;
        }
    global_listeners.push_back({mask, listener});
}

void dgn_event_router::remove_listener(dgn_event_listener* listener, const coord_def& pos)
{
    // Masks are left as they are: an event nobody hears just finds no one.
    if (in_bounds(pos))
    {
        std::unique_ptr<cell_record>& rec = cell_listeners[cell_index(pos)];
        if (!rec)
            return;
        const auto it = std::find(rec->listeners.begin(), rec->listeners.end(), listener);
        if (it != rec->listeners.end())
            rec->listeners.erase(it);
        return;
    }
    for (auto it = global_listeners.begin(); it != global_listeners.end(); ++it)
        if (it->listener == listener)
        {
            global_listeners.erase(it);
            return;
        }
}

void dgn_event_router::forget_listener(dgn_event_listener* listener)
{
    if (router_destroyed && this == &dungeon_event_dispatcher)
        return;
    global_listeners.remove_if([listener](const global_entry& e)
                               { return e.listener == listener; });
    for (std::unique_ptr<cell_record>& rec : cell_listeners)
        if (rec)
            rec->listeners.remove(listener);
    // Only a running dispatch holds copies that may still name the listener, so outside one there
    // is nothing to remember.
    if (dispatch_depth > 0)
        forgotten.push_back(listener);
}

bool dgn_event_router::listener_alive(dgn_event_listener* listener) const
{
    return std::find(forgotten.begin(), forgotten.end(), listener) == forgotten.end();
}

void dgn_event_router::clear()
{
    global_event_mask = 0;
    global_listeners.clear();
    for (std::unique_ptr<cell_record>& rec : cell_listeners)
        rec.reset();
}

void dgn_event_router::notify_event(dgn_event_type type)
{
    dispatch_event(dgn_event(type, coord_def(), you.time_taken));
}

void dgn_event_router::dispatch_event(const dgn_event& e)
{
    // DET_NONE is 0 and shares no bit with a mask, so it always ends here.
    if (!(e.type & global_event_mask))
        return;
    // The copy lets listeners register and remove listeners, themselves
    // included, while they are notified; changes count from the next event.
    const std::vector<global_entry> copy(global_listeners.begin(), global_listeners.end());
    ++dispatch_depth;
    for (const global_entry& entry : copy)
        if ((entry.mask & e.type) && listener_alive(entry.listener))
            entry.listener->notify_dgn_event(e);
    // Dispatches nest when a listener announces an event; the outer copies may still name
    // forgotten listeners, so only the outermost clears the list.
    if (--dispatch_depth == 0)
        forgotten.clear();
}

bool dgn_event_router::dispatch_to_cell(const dgn_event& e, const coord_def& pos, bool vetoable)
{
    const std::unique_ptr<cell_record>& rec = cell_listeners[cell_index(pos)];
    if (!rec || !(rec->mask & e.type))
        return true;
    const std::vector<dgn_event_listener*> copy(rec->listeners.begin(), rec->listeners.end());
    bool accepted = true;
    ++dispatch_depth;
    for (dgn_event_listener* listener : copy)
    {
        if (!listener_alive(listener))
            continue;
        // The listener is called first in either mode; vetoable only decides whether a false
        // result ends the loop, leaving later listeners unnotified.
        if (!listener->notify_dgn_event(e) && vetoable)
        {
            accepted = false;
            break;
        }
    }
    if (--dispatch_depth == 0)
        forgotten.clear();
    return accepted;
}

void dgn_event_router::notify_cell_event(dgn_event_type type, const coord_def& pos)
{
    dispatch_cell_event(dgn_event(type, pos, you.time_taken), pos);
}

void dgn_event_router::dispatch_cell_event(const dgn_event& e, const coord_def& pos)
{
    if (in_bounds(pos))
        dispatch_to_cell(e, pos, false);
}

bool dgn_event_router::notify_cell_event_vetoable(dgn_event_type type, const coord_def& pos)
{
    return dispatch_cell_event_vetoable(dgn_event(type, pos, you.time_taken), pos);
}

bool dgn_event_router::dispatch_cell_event_vetoable(const dgn_event& e, const coord_def& pos)
{
    return !in_bounds(pos) || dispatch_to_cell(e, pos, true);
}

// A record outlives its last listener, so a cell emptied through remove_listener still gives true.
bool dgn_event_router::has_cell_listeners(const coord_def& pos) const
{
    return in_bounds(pos) && cell_listeners[cell_index(pos)] != nullptr;
}

void dgn_event_router::move_cell_listeners(const coord_def& from, const coord_def& to)
{
    if (!in_bounds(from) || !in_bounds(to) || from == to)
        return;
    // The move leaves from with no record; if from had none, to loses its own as well.
    cell_listeners[cell_index(to)] = std::move(cell_listeners[cell_index(from)]);
}

void dgn_event_router::remove_cell_listeners(const coord_def& pos)
{
    if (in_bounds(pos))
        cell_listeners[cell_index(pos)].reset();
}
