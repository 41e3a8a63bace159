// A tutorial game on the open test level: every hint pending, the player
// at (40, 35) with an empty pack and no god, a turn count past the start,
// and the tutorial channel's messages read back one a line, their colour
// tags taken off. Nothing is wrapped, so a text is one message per line it
// holds. Everything is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "help/tutorial.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/items.h"
#include "monster_fixture.h"
#include "player/food.h"
#include "religion/religion.h"
#include "test_items.h"
#include "view/viewport.h"

// Puts a tutorial in its opening state on the monster test level and gives tests the means to
// raise hints, read them back, drop items and feed keys. SetUp saves the options, the view width
// and the screen size before it changes them, and clears the message history last. A test reads
// its hints through hint_messages, which empties the history again, and calls next_cycle between
// events that must not share one input cycle. TearDown writes the saved values back before the
// base class takes its own level down.
class TutorialGameTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        // The copy must come before start_tutorial, which replaces the whole structure; taken
        // later, it would hold the test's own state.
        saved_tutorial = options.tutorial;
        // TearDown reads this list back by position, 0 for friend_brand up to 5 for heap_brand, so
        // a change of order here needs the same change there.
        saved_brands = {options.friend_brand,       options.stab_brand,      options.may_stab_brand,
                        options.feature_item_brand, options.trap_item_brand, options.heap_brand};
        saved_choice = {options.species, options.job, options.book, options.weapon,
                        options.random_pick};
        saved_chat = {options.tutorial_chat_channel, options.tutorial_chat_host};
        saved_width = yorel_view.msg_size.x;
        saved_columns = screen_columns();
        saved_rows = screen_rows();
        yorel_view.msg_size.x = 10000;
        set_screen_size(10000, 25);
        start_tutorial(0);
        empty_player_pack();
        you.num_turns = 10;
        you.religion = GOD_NO_GOD;
        you.hunger_state = HUNGER_SATIATED;
        // Whatever the steps above printed is dropped here, or the first hint_messages call of a
        // test could return it.
        clear_message_history();
    }
    void TearDown() override
    {
        options.tutorial = saved_tutorial;
        options.friend_brand = saved_brands[0];
        options.stab_brand = saved_brands[1];
        options.may_stab_brand = saved_brands[2];
        options.feature_item_brand = saved_brands[3];
        options.trap_item_brand = saved_brands[4];
        options.heap_brand = saved_brands[5];
        options.species = saved_choice.species;
        options.job = saved_choice.job;
        options.book = saved_choice.book;
        options.weapon = saved_choice.weapon;
        options.random_pick = saved_choice.random_pick;
        options.tutorial_chat_channel = saved_chat[0];
        options.tutorial_chat_host = saved_chat[1];
        yorel_view.msg_size.x = saved_width;
        set_screen_size(saved_columns, saved_rows);
        empty_player_pack();
        you.religion = GOD_NO_GOD;
        // Keys that a test queued but the game did not read would otherwise reach the next test.
        // The count is checked before each get_key, so the loop ends once the queue is empty.
        while (vezaz_framework.queued_events() > 0)
            vezaz_framework.get_key();
        reset_key_buffer();
        MonsterWorldTest::TearDown();
    }

    static void start_tutorial(int kind)
    {
        // A fresh structure also drops counters and the mark for the current cycle. The total is
        // set to match the pending flags, so given_count starts at 0.
        options.tutorial = tutorial_state();
        init_tutorial_event_flags(true);
        options.tutorial.events_left = TUTORIAL_EVENTS;
        options.tutorial.tutorial_kind = kind;
        options.tutorial.autoexplore_tip_pending = true;
        options.tutorial.find_items_tip_pending = true;
        options.tutorial.travel_tip_pending = true;
    }
    // The dispatcher sets this mark when it handles an event and then holds back events outside
    // the burst set; clearing it stands for the next input cycle.
    static void next_cycle() { options.tutorial.hint_shown_this_turn = false; }
    // A cleared flag means used up, which also covers a hint that was spent without printing a
    // text.
    static bool given(int event) { return !options.tutorial.event_pending[event]; }
    static int given_count() { return TUTORIAL_EVENTS - options.tutorial.events_left; }

    // The tutorial channel's messages since the last call.
    static std::vector<std::string> hint_messages()
    {
        flush_pending_message();
        std::vector<std::string> out;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            if (entry.channel != MSGCH_TUTORIAL)
                continue;
            std::string plain;
            bool in_tag = false;
            for (size_t i = 0; i < entry.text.size(); ++i)
            {
                const char c = entry.text[i];
                // Outside a tag a doubled bracket is an escaped one: a<<b comes out as a<b, with
                // the second bracket skipped so that it cannot open a tag.
                if (c == '<' && i + 1 < entry.text.size() && entry.text[i + 1] == '<' && !in_tag)
                {
                    plain += '<';
                    ++i;
                }
                else if (c == '<')
                    in_tag = true;
                else if (c == '>' && in_tag)
                    in_tag = false;
                else if (!in_tag)
                    plain += c;
            }
            out.push_back(plain);
        }
        clear_message_history();
        return out;
    }
    static std::string joined_hints()
    {
        std::string all;
        for (const std::string& line : hint_messages())
            all += line + "\n";
        return all;
    }
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // An item put on top of the cell's stack; its level index.
    static int put_item(const item_record& item, const coord_def& cell)
    {
        const int slot = get_item_slot();
        mitm[slot] = item;
        mitm[slot].pos = cell;
        // The old top of the stack must go into link before igrd is overwritten, or the items
        // beneath would drop out of the cell's chain.
        mitm[slot].link = static_cast<int16_t>(igrd(cell));
        igrd(cell) = slot;
        return slot;
    }

    static void queue_keys(const std::vector<int>& keys)
    {
        for (int key : keys)
            vezaz_framework.queue_key(key);
    }

    tutorial_state saved_tutorial;
    std::vector<int> saved_brands;
    struct
    {
        char species, job;
        int book, weapon;
        bool random_pick;
    } saved_choice{};
    std::vector<std::string> saved_chat;
    int saved_width = 0;
    int saved_columns = 80;
    int saved_rows = 25;
};
