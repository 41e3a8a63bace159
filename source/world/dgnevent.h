// The dungeon event dispatcher: objects register for kinds of events on the
// whole level or on one cell, and the game announces events through the one
// global router. Lua markers are the listeners in practice; the router knows
// nothing of Lua and owns no listener. Registrations are not saved.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "foundation/coord.h"

// One bit per kind; level scripts name them by the keys in dgn_event_type_name.
enum dgn_event_type
{
    DET_NONE = 0x0000,
    DET_TURN_ELAPSED = 0x0001,
    DET_MONSTER_MOVED = 0x0002,
    DET_PLAYER_MOVED = 0x0004,
    DET_LEAVING_LEVEL = 0x0008,
    DET_ENTERING_LEVEL = 0x0010,
    DET_ENTERED_LEVEL = 0x0020,
    DET_PLAYER_IN_LOS = 0x0040,
    DET_PLAYER_CLIMBS = 0x0080,
    DET_MONSTER_DIED = 0x0100,
    DET_ITEM_PICKUP = 0x0200,
    DET_ITEM_MOVED = 0x0400,
    DET_FEAT_CHANGE = 0x0800,
};
constexpr int NUM_DGN_EVENT_TYPES = 13; // "none" and the 12 bits

// The key of the i-th kind (0 "none", 1 "turn" ... 12 "feat_change").
const char* dgn_event_type_name(int index);

struct dgn_event
{
    dgn_event_type type;
    coord_def place;
    int elapsed_ticks;
    coord_def dest;
    int arg1, arg2;

    dgn_event(dgn_event_type t, const coord_def& p = coord_def(), int ticks = 0,
              const coord_def& d = coord_def(), int a1 = 0, int a2 = 0)
        : type(t), place(p), elapsed_ticks(ticks), dest(d), arg1(a1), arg2(a2)
    {
    }
};

class dgn_event_listener
{
public:
    virtual ~dgn_event_listener();
    // The result matters only to the vetoable dispatch: false stops the event.
    virtual bool notify_dgn_event(const dgn_event& e) = 0;
};

class dgn_event_router
{
public:
    dgn_event_router();
    ~dgn_event_router();

    // A position outside the playable area registers for the whole level.
    void register_listener(unsigned mask, dgn_event_listener* listener,
                           const coord_def& pos = coord_def());
    void remove_listener(dgn_event_listener* listener, const coord_def& pos = coord_def());
    void clear();

    void notify_event(dgn_event_type type);
    void dispatch_event(const dgn_event& e);
    void notify_cell_event(dgn_event_type type, const coord_def& pos);
    void dispatch_cell_event(const dgn_event& e, const coord_def& pos);
    bool notify_cell_event_vetoable(dgn_event_type type, const coord_def& pos);
    bool dispatch_cell_event_vetoable(const dgn_event& e, const coord_def& pos);

    bool has_cell_listeners(const coord_def& pos) const;
    // The record of from replaces whatever record to had.
    void move_cell_listeners(const coord_def& from, const coord_def& to);
    void remove_cell_listeners(const coord_def& pos);

    // Removes the listener from every registration, the whole level's and
    // every cell's. A listener calls it as it is destroyed, so that it is
    // never notified after its end, not even later in a dispatch in progress.
    void forget_listener(dgn_event_listener* listener);

    unsigned global_mask() const { return global_event_mask; }

private:
    struct cell_record
    {
        unsigned mask = 0;
        std::list<dgn_event_listener*> listeners;
    };
    struct global_entry
    {
        unsigned mask;
        dgn_event_listener* listener;
    };

    bool dispatch_to_cell(const dgn_event& e, const coord_def& pos, bool vetoable);
    bool listener_alive(dgn_event_listener* listener) const;

    unsigned global_event_mask;
    // Index x * GYM + y.
    std::vector<std::unique_ptr<cell_record>> cell_listeners;
    std::list<global_entry> global_listeners;
    // Listeners forgotten during the dispatch in progress.
    std::vector<dgn_event_listener*> forgotten;
    int dispatch_depth = 0;
};

extern dgn_event_router dungeon_event_dispatcher;
