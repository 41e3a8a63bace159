// Records every miscast constructed while a watch is alive: its target,
// source, school or spell, power, failure and level, and its cause as setup
// left it.
#pragma once

#include <string>
#include <vector>

#include "magic/spl-miscast.h"

struct watched_miscast
{
    actor* target;
    int source, spell, school, pow, fail, level;
    std::string cause;
};

class miscast_watch
{
public:
    miscast_watch()
    {
        seen().clear();
        set_spell_miscast_observer(record);
    }
    ~miscast_watch() { set_spell_miscast_observer(nullptr); }
    miscast_watch(const miscast_watch&) = delete;
    miscast_watch& operator=(const miscast_watch&) = delete;

    std::vector<watched_miscast>& calls() { return seen(); }
    void clear() { seen().clear(); }
    // How many were of the school with that power.
    int count(int school, int pow) const
    {
        int n = 0;
        for (const watched_miscast& m : seen())
            n += m.school == school && m.pow == pow;
        return n;
    }

private:
    static std::vector<watched_miscast>& seen()
    {
        static std::vector<watched_miscast> all;
        return all;
    }
    static void record(const spell_miscast& m)
    {
        seen().push_back(
            {m.target, m.source, m.spell, m.school, m.pow, m.fail, m.level, m.cause_text});
    }
};
