// A level for the view tests: the world-model floor with the monster table,
// the player at (40, 35) with a 17 x 17 view centred on it, the headless
// front end open with its dungeon view, no tutorial, no "--more--", and
// messages read back with their channels. The runtime fields the option
// defaults leave alone (the shown range) and the turn's stealth are put back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/colours.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "game/world_turn.h"
#include "monster_fixture.h"
#include "player/player_rates.h"
#include "tiledefs/tilewords.h"
#include "view/view.h"

class ViewTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        saved_range = options.shown_range;
        saved_stealth = turn_stealth;
        yorel_state.arena = false;
        options.show_more_prompt = false;
        options.tutorial.events_left = 0;
        set_screen_size(80, 25);
        yorel_view.msg_size.y = 20;
        vezaz_framework.initialise_headless();
        vezaz_framework.m_dungeon_region->set_grid_size(17, 17);
        yorel_view.view_size = coord_def(17, 17);
        yorel_view.view_half = coord_def(8, 8);
        yorel_view.view_buffer.assign(17 * 17, view_screen_cell());
        yorel_view.vgrdc = you.pos();
        you.skills.init(0);
        turn_stealth = 100;
        take_messages();
    }
    void TearDown() override
    {
        options.shown_range = saved_range;
        turn_stealth = saved_stealth;
        clear_message_history();
        MonsterWorldTest::TearDown();
    }

    // A monster on the cell with its species row filled in, as put_monster
    // leaves it otherwise (awake, seeking the player).
    static monsters& put_filled(int type, const coord_def& where,
                                monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, where, att);
        fill_monster_from_species(mon);
        mon.behaviour = BEH_SEEK;
        mon.foe = MHITYOU;
        return mon;
    }

    // An item on the floor in slot `index`, linked to `link`, at the top of
    // its cell.
    static item_record& put_floor_item(int index, item_class_type cls, int sub, uint8_t colour,
                                       const coord_def& where, int link = NON_ITEM)
    {
        item_record& item = mitm[index];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub);
        item.quantity = 1;
        item.colour = colour;
        item.pos = where;
        item.link = static_cast<int16_t>(link);
        igrd(where) = index;
        return item;
    }

    static void put_cloud(int slot, cloud_type type, const coord_def& where, int decay)
    {
        env.cloud[slot].type = type;
        env.cloud[slot].pos = where;
        env.cloud[slot].decay = decay;
        cgrid(where) = static_cast<uint16_t>(slot);
        ++env.cloud_no;
    }

    // Show-grid entries by map cell.
    static int shown_object(const coord_def& cell)
    {
        return env.player_los_grid(cell - you.pos() + coord_def(9, 9));
    }
    static int shown_colour(const coord_def& cell)
    {
        return env.view_colours(cell - you.pos() + coord_def(9, 9));
    }
    static int shown_background(const coord_def& cell)
    {
        return env.view_backgrounds(cell - you.pos() + coord_def(9, 9));
    }
    // The text view cell and the tile pair the redraw built for a map cell.
    static const view_screen_cell& text_cell(const coord_def& cell)
    {
        const coord_def d = cell - yorel_view.vgrdc + yorel_view.view_half;
        return yorel_view.view_buffer.at(static_cast<size_t>(d.x + d.y * yorel_view.view_size.x));
    }
    // The pair handed to the dungeon view.
    static tile_word_pair handed_tiles(const coord_def& cell)
    {
        const DungeonRegion& view = *vezaz_framework.m_dungeon_region;
        const coord_def d = cell - view.m_window_origin;
        const size_t at = static_cast<size_t>(2 * (d.x + d.y * view.mx));
        tile_word_pair pair;
        pair.fg = view.m_cell_words.at(at);
        pair.bg = view.m_cell_words.at(at + 1);
        return pair;
    }

    // The messages stored since the last call as "channel:text" lines.
    static std::string take_messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            for (int i = 0; i < entry.repeats; ++i)
                all += channel_to_name(entry.channel) + ":" + std::string(entry.text) + "\n";
        }
        clear_message_history();
        return all;
    }

    int saved_range = 0;
    int saved_stealth = 0;
};
