// A player for the tests of chunks, blood, butchering and the food offers:
// the state fixture's level 1 Human with an empty pack on an empty floor
// cell, satiated, with keys queued through the key buffer and monster types
// picked from the species table by their corpse kind.
#pragma once

#include <string>
#include <vector>

#include "frontend/libgui.h"
#include "view/viewport.h"

#include "actions/delay.h"
#include "config/macro.h"
#include "config/options.h"
#include "config/ylua.h"
#include "help/tutorial.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player_stats.h"
#include "player_state_fixture.h"
#include "world/env.h"

class FoodTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        empty_player_pack();
        options.show_more_prompt = false;
        options.tutorial.events_left = 0;
        set_screen_size(80, 25);
        yorel_view.msg_size.y = 20;
        reset_level();
        grd(you.position) = DNGN_FLOOR;
        feed(5000);
        // The option matrix decides which messages stop a queued action,
        // as in the game, which always has its interpreter.
        ylua.lua_state();
        // Forty hit points at most, whatever the level.
        you.hp_gain_offset = HP_MP_OFFSET_BIAS + 40;
        recompute_max_hp();
        you.hp = you.hp_max;
    }
    void TearDown() override
    {
        reset_key_buffer();
        PlayerStateTest::TearDown();
    }

    static void feed(int nutrition)
    {
        you.nutrition = nutrition;
        you.hunger_state = static_cast<uint8_t>(hunger_state_for(nutrition));
    }
    static item_record& carry(int slot, const item_record& item)
    {
        you.inv[slot] = item;
        you.inv[slot].link = static_cast<short>(slot);
        you.inv[slot].pos = coord_def(-1, -1);
        return you.inv[slot];
    }
    // Puts the item on the player's cell (on top of the stack); its index.
    static int drop_here(const item_record& item)
    {
        EXPECT_TRUE(move_item_to_cell(item, you.pos()));
        return igrd(you.pos());
    }
    static item_record corpse_of(int type, int freshness = 200)
    {
        item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY, 0, freshness);
        corpse.plus = static_cast<short>(type);
        return corpse;
    }
    static item_record chunk_of(int type, int freshness = 200, int quantity = 1)
    {
        item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK, 0, freshness);
        chunk.plus = static_cast<short>(type);
        chunk.quantity = static_cast<short>(quantity);
        return chunk;
    }
    // The first monster type of the species table whose corpse has that
    // kind (and blood, when asked), that is not the player's kind and not
    // intelligent enough for the gods to mind.
    static int type_with(int corpse_kind, bool blood = true)
    {
        for (int type = 0; type < NUM_MONSTERS; ++type)
        {
            if (!species_row(type) || mons_type_corpse_kind(type) != corpse_kind)
                continue;
            if (blood && !mons_type_has_blood(type))
                continue;
            if (mons_type_intelligence(type) > 2 || type == MONS_HUMAN)
                continue;
            return type;
        }
        ADD_FAILURE() << "no monster type with corpse kind " << corpse_kind;
        return 0;
    }
    // Keys for the next prompts. Prompts are not kept in the message
    // history: the message window is taken down each time a key is about to
    // be read.
    void type(const std::string& keys)
    {
        reset_key_buffer();
        for (char key : keys)
            add_key_to_buffer(static_cast<unsigned char>(key));
        key_wait_observer = [this] { asked.push_back(window()); };
    }
    // The message window's lines, one per line of text.
    static std::string window()
    {
        std::string all;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            if (!message_window_line(line).empty())
                all += message_window_line(line) + "\n";
        return all;
    }
    // What the window showed each time a key was read, since the last call;
    // emptied.
    std::string prompts()
    {
        std::string all;
        for (const std::string& line : asked)
            all += line + "\n";
        asked.clear();
        return all;
    }

    std::vector<std::string> asked;
    static void make_vampire(int level)
    {
        you.species = SP_VAMPIRE;
        you.is_undead = US_SEMI_UNDEAD;
        you.experience_level = static_cast<uint8_t>(level);
    }
};
