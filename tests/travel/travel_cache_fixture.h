// The travel tests' level (travel_fixture.h) with an empty travel cache on
// D:3, queued keys, and every text printed captured, prompts included.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "config/macro.h"
#include "dungeon_rules/overmap.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "temp_files.h"
#include "travel/interlevel.h"
#include "travel/travel_cache.h"
#include "travel_fixture.h"

class TravelCacheTest : public TravelTest
{
protected:
    // The base fixture is set up first, so the values assigned here are the ones the test starts
    // with.
    void SetUp() override
    {
        TravelTest::SetUp();
        you.your_level = 2; // D:3
        travel_cache.clear();
        known_branch_entries.clear();
        translevel_target = travel_target();
        target_stairs.clear();
        travel_level_limit = -1;
        travel_through_answer = travel_through_memo();
        yorel_state.startup_errors.clear();
        reset_key_buffer();
        dump = test_tmpfile();
        set_msg_dump_file(dump);
        options.show_more_prompt = false;
    }
    void TearDown() override
    {
        // Messages stop going to the dump before it is closed, so nothing is written to a closed
        // file.
        set_msg_dump_file(nullptr);
        fclose(dump);
        reset_key_buffer();
        travel_cache.clear();
        known_branch_entries.clear();
        translevel_target = travel_target();
        travel_target_text.clear();
        target_stairs.clear();
        you.delay_queue.clear();
        yorel_state.startup_errors.clear();
        TravelTest::TearDown();
    }

    // Depth counts from one while you.your_level counts from zero, so dlvl(3) is the level where
    // your_level is 2.
    static level_id dlvl(int depth, int branch = 0) { return level_id{branch, depth, 0}; }
    static level_position at(const level_id& id, int x, int y) { return {id, coord_def(x, y)}; }

    static void keys(const std::string& text)
    {
        for (const char c : text)
            add_key_to_buffer(static_cast<unsigned char>(c));
    }

    // Every text printed since the last call, joined by "|".
    std::string said()
    {
        // A message still held back is put out first, then the stream's buffer, so that the read
        // from mark finds both.
        flush_pending_message();
        fflush(dump);
        fseek(dump, mark, SEEK_SET);
        std::string all;
        char buf[512];
        // A line longer than 511 characters comes back in pieces, which are then joined by "|"
        // like separate lines.
        while (fgets(buf, sizeof(buf), dump))
        {
            std::string line = buf;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            all += (all.empty() ? "" : "|") + line;
        }
        // Going to the end lets the stream be written again after reading, and gives the next call
        // its starting offset.
        fseek(dump, 0, SEEK_END);
        mark = ftell(dump);
        return all;
    }

    FILE* dump = nullptr;
    // Offset in dump where the next said() starts reading; text before it has been returned
    // already.
    long mark = 0;
};
