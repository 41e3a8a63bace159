// A level for the tests of prayer, altars and offerings: the view test's
// floor and headless front end, the shipped text databases, note taking on,
// a seeded generator, and helpers to put items on the floor, feed answers to
// the questions and check that every god action was closed.
#pragma once

#include <string>

#include "test_items.h"
#include "text_db_fixture.h"
#include "view_fixture.h"
#include "config/macro.h"
#include "files/savefile.h"
#include "foundation/state.h"
#include "items/items.h"
#include "magic/abl-show.h"
#include "chronicle/notes.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "world/level_id.h"

class WorshipTest : public ViewTest
{
protected:
    void SetUp() override
    {
        // The character is this fixture's own, not what an earlier test
        // left (a test of another area may leave any species or hit points).
        reset_player();
        ViewTest::SetUp();
        // Joining and leaving a god visit every stored level: here only this
        // one, stored under the character's name (earlier tests' levels have
        // no files here).
        saved_levels = existing_levels;
        existing_levels = {current_level_id()};
        databases.open_shipped();
        snprintf(you.your_name, sizeof you.your_name, "%s", "Wo");
        empty_player_pack();
        set_notes_active(true);
        journal_notes.clear();
        reset_key_buffer();
        save_rng_state();
        seed_random(157);
    }
    void TearDown() override
    {
        restore_rng_state();
        reset_key_buffer();
        empty_player_pack();
        journal_notes.clear();
        set_notes_active(false);
        options.tutorial.god_left = 0;
        reset_level();
        reset_player();
        existing_levels = saved_levels;
        ViewTest::TearDown();
    }

    static void worship(god_type god, int piety)
    {
        you.religion = god;
        you.piety = static_cast<uint8_t>(piety);
    }

    // Puts the item on the cell (the player's by default); its level index.
    static int put_item(item_record item, int quantity = 1, coord_def where = coord_def(-1, -1))
    {
        if (where.x < 0)
            where = you.pos();
        item.quantity = static_cast<int16_t>(quantity);
        EXPECT_TRUE(move_item_to_cell(item, where));
        return igrd(where);
    }

    static int items_at(const coord_def& where)
    {
        int n = 0;
        for (int i = igrd(where); i != NON_ITEM; i = mitm[i].link)
            ++n;
        return n;
    }

    static void answer(const std::string& keys)
    {
        for (char key : keys)
            add_key_to_buffer(key);
    }

    // Every god action that was entered has been left.
    static bool god_actions_closed()
    {
        return !yorel_state.is_god_acting() && yorel_state.god_act_stack.empty();
    }

    text_db_sandbox databases;
    std::set<level_id> saved_levels;

    static int notes_of_kind(int kind)
    {
        int n = 0;
        for (const journal_note& note : journal_notes)
            n += note.type == kind;
        return n;
    }
};
