// A player for the tests of hit points, stats, resistances, conditions and
// rates: the query fixture's level 1 Human, with the records that the
// interim neighbours keep of their calls (interrupts, notes, god conducts,
// the chaos god's interest, tutorial hints) emptied before and after, the
// journal on, the arena off and a seeded generator. The end of a game is
// caught with its score entry. Messages are read back as "channel:text"
// lines.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "actions/delay.h"
#include "combat/ouch.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "game_over_catch.h"
#include "help/tutorial.h"
#include "hp_notes.h"
#include "items/randart.h"
#include "player/transform.h"
#include "player_fixture.h"
#include "chronicle/notes.h"
#include "religion/religion.h"

class PlayerStateTest : public PlayerQueryTest
{
protected:
    void SetUp() override
    {
        PlayerQueryTest::SetUp();
        saved_notes_on = notes_active();
        saved_arena = yorel_state.arena;
        saved_mp_warning = options.mp_warning;
        clear_records();
        ended.emplace();
        set_notes_active(true);
        // Every loss of hit points is noted, so a test reads the cause
        // that the damage code reported.
        options.note_hp_percent = 100;
        yorel_state.arena = false;
        seed_random(30);
        you.time_taken = 10;
        you.experience_level = 1;
        you.hunger_state = HUNGER_SATIATED;
        messages();
    }
    void TearDown() override
    {
        ended.reset();
        clear_records();
        set_notes_active(saved_notes_on);
        yorel_state.arena = saved_arena;
        options.mp_warning = saved_mp_warning;
        PlayerQueryTest::TearDown();
    }

    static void clear_records()
    {
        last_interrupt = offered_interrupt();
        journal_notes.clear();
    }

    // The games ended during the test, with how the first one ended.
    std::optional<game_over_catch> ended;

    // The messages since the last call, "channel:text" a line (a repeated
    // message once for each time), the channel by its option name; the
    // history is emptied.
    static std::string messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            for (int i = 0; i < entry.repeats; ++i)
                all += std::string(channel_name(entry.channel)) + ":" + std::string(entry.text) + "\n";
        }
        clear_message_history();
        return all;
    }

    static const char* channel_name(int channel)
    {
#define CHANNEL_NAME(enumerator, name) name,
        static const char* const names[] = {MESSAGE_CHANNEL_LIST(CHANNEL_NAME)};
#undef CHANNEL_NAME
        return channel >= 0 && channel < NUM_MESSAGE_CHANNELS ? names[channel] : "?";
    }

    // Wields an item in the weapon slot.
    static item_record& wield(const item_record& item, int slot = 0)
    {
        return wear(EQ_WEAPON, item, slot);
    }
    static item_record& wear_amulet(int sub)
    {
        return wear(EQ_AMULET, make_item(OBJ_JEWELLERY, sub), EQ_AMULET);
    }
    static item_record& wear_ego(equipment_type eq, int sub, int ego)
    {
        return wear(eq, make_item(OBJ_ARMOUR, sub, 0, ego), eq);
    }

    // A random artefact whose stored properties are the given pairs.
    static item_record randart(item_class_type cls, int sub,
                               std::initializer_list<std::pair<int, int>> props)
    {
        item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT);
        make_artefact_vector(item, RANDART_PROPS_KEY, false);
        StoreVector& values = item.props[RANDART_PROPS_KEY].get_vector();
        for (const auto& [prop, value] : props)
            values[prop] = static_cast<int16_t>(value);
        return item;
    }

    bool saved_notes_on = false;
    bool saved_arena = false;
    int saved_mp_warning = 0;
};
