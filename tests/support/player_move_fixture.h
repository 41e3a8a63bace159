// The small level for the movement, burden and perception tests: the
// world-model floor with the monster table, a named level 1 Human standing
// at (40, 35), a message window tall enough that no "--more--" takes a
// queued key, and the records that the interim neighbours keep of their
// calls (interrupts, hints, practice, the chaos god's
// interest, descents) emptied before and after.
#pragma once

#include <cstring>
#include <string>

#include "actions/delay.h"
#include "actions/level_change.h"
#include "actions/stairs.h"
#include "config/macro.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "help/tutorial.h"
#include "monster_fixture.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "view/view.h"
#include "world/cloud.h"
#include "world/traps.h"

class PlayerMoveTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        set_screen_size(80, 25);
        yorel_view.msg_size.y = 20;
        options.msg_condense_repeats = false;
        yorel_state.arena = false;
        std::strcpy(you.your_name, "Ilse");
        you.stat_str = you.stat_int = you.stat_dex = 10;
        clear_records();
        stored_texts();
    }
    void TearDown() override
    {
        clear_records();
        ylua.lua_execstring("ch_cross_trap = nil", "test");
        MonsterWorldTest::TearDown();
    }

    static void clear_records()
    {
        last_interrupt = offered_interrupt();
        last_descent = descent_call();
    }

    // Keys for the next prompts. Prompts are not kept in the message
    // history, so the window is read each time a key is about to be read.
    void keys(const std::string& typed)
    {
        reset_key_buffer();
        for (char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
        key_wait_observer = [this]
        {
            for (int line = 0; line < yorel_view.msg_size.y; ++line)
                if (!message_window_line(line).empty())
                    shown += message_window_line(line) + "\n";
        };
    }

    // What the window showed while keys were read, then the stored
    // messages; both are emptied.
    std::string seen()
    {
        std::string all = shown;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            if (!message_window_line(line).empty())
                all += message_window_line(line) + "\n";
        all += stored_texts();
        shown.clear();
        mesclr(true);
        return all;
    }

    std::string shown;

    // A trap in slot 0 on the cell, known to the player or hidden.
    static trap_record& put_trap(trap_type type, const coord_def& pos, bool known)
    {
        trap_record& t = env.trap[0];
        t.type = type;
        t.pos = pos;
        t.ammo_qty = 0;
        grd(pos) = known ? t.category() : DNGN_UNDISCOVERED_TRAP;
        return t;
    }

    // One step east of the player.
    coord_def east() const { return you.pos() + coord_def(1, 0); }
};
