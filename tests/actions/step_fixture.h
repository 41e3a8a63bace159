// The level for the door and step tests: the combat level (all floor, a
// plain Human at (40, 35) with 10 in every stat and no skills), nothing
// seen yet, a seeded generator, and every printed text (prompts included)
// read back in order.
#pragma once

#include <cstdio>
#include <string>

#include "actions/movement.h"
#include "combat_fixture.h"
#include "config/options.h"
#include "dungeon_rules/magic_mapping.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "game/main_loop.h"
#include "temp_files.h"
#include "world/map_knowledge.h"

class StepTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        dump = test_tmpfile();
        set_msg_dump_file(dump);
        you.turn_is_over = false;
        you.time_taken = 10;
        you.berserk_penalty = 0;
        you.mesmerisers.clear();
        you.attribute[ATTR_HELD] = 0;
        you.attribute[ATTR_CURRENT_FORM] = 0;
        saved_easy_open = options.easy_open;
        saved_berserk_due = berserk_penalty_due;
        yorel_state.arena_suspended = false;
        seed_random(12);
        said();
    }

    void TearDown() override
    {
        set_msg_dump_file(nullptr);
        fclose(dump);
        options.easy_open = saved_easy_open;
        berserk_penalty_due = saved_berserk_due;
        you.mesmerisers.clear();
        you.attribute[ATTR_HELD] = 0;
        you.attribute[ATTR_CURRENT_FORM] = 0;
        CombatTest::TearDown();
    }

    // Every text printed since the last call, joined by "|".
    std::string said()
    {
        flush_pending_message();
        fflush(dump);
        std::string all;
        fseek(dump, mark, SEEK_SET);
        char buf[512];
        while (fgets(buf, sizeof(buf), dump))
        {
            std::string line = buf;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            all += (all.empty() ? "" : "|") + line;
        }
        fseek(dump, 0, SEEK_END);
        mark = ftell(dump);
        clear_message_history();
        return all;
    }

    static void mark_seen(const coord_def& c)
    {
        set_remembered_cell(c, grd(c), 0);
        set_cell_seen(c);
    }

    FILE* dump = nullptr;
    long mark = 0;
    bool saved_easy_open = false;
    bool saved_berserk_due = false;
};
