// Watches the level's "monster died" dungeon events for a test: each death
// or removal (banishment aside) of a monster is kept with its slot and kill
// type, as any listener of the level would hear it.
#pragma once

#include <vector>

#include "world/dgnevent.h"

class death_watch : public dgn_event_listener
{
public:
    struct death
    {
        int index;
        int kill_type;
    };

    death_watch() { dungeon_event_dispatcher.register_listener(DET_MONSTER_DIED, this); }
    ~death_watch() override { dungeon_event_dispatcher.forget_listener(this); }
    death_watch(const death_watch&) = delete;
    death_watch& operator=(const death_watch&) = delete;

    bool notify_dgn_event(const dgn_event& e) override
    {
        deaths.push_back({e.arg1, e.arg2});
        return true;
    }

    // The deaths of that kill type heard so far.
    int count(int kill_type) const
    {
        int n = 0;
        for (const death& d : deaths)
            n += d.kill_type == kill_type;
        return n;
    }

    std::vector<death> deaths;
};
