#include "magic/spells1.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "view/map_knowledge.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

void end_icy_shield()
{
    you.duration[DUR_CONDENSATION_SHIELD] = 0;
    mpr("Your icy shield evaporates.", MSGCH_DURATION);
    you.redraw_armour_class = true;
}

bool restore_stats_effect(int stat, int amount, bool suppress_message, int channel)
{
    struct stat_fields
    {
        int8_t& value;
        int8_t& maximum;
        bool& redraw;
        const char* word;
    } stats[] = {{you.stat_str, you.stat_str_max, you.redraw_str, "strength"},
                 {you.stat_int, you.stat_int_max, you.redraw_int, "intelligence"},
                 {you.stat_dex, you.stat_dex_max, you.redraw_dex, "dexterity"}};
    bool changed = false;
    for (int i = 0; i < 3; ++i)
    {
        if (stat != 4 && stat != i)
            continue;
        stat_fields& s = stats[i];
        if (s.value >= s.maximum)
            continue;
        const int raised = amount <= 0 ? s.maximum : std::min<int>(s.maximum, s.value + amount);
        s.value = static_cast<int8_t>(raised);
        s.redraw = true;
        changed = true;
        if (!suppress_message)
            mprf_channel(channel, "You feel your %s returning.", s.word);
    }
    return changed;
}

void end_sanctuary(bool)
{
    env.sanctuary_time = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.remembered_map[x][y].flags &= ~(MAP_SANCTUARY_1 | MAP_SANCTUARY_2);
    env.sanctuary_pos = coord_def(-1, -1);
}

void shrink_sanctuary()
{
    // Interim: see the header.
    if (env.sanctuary_time > 0 && --env.sanctuary_time == 0)
        end_sanctuary(false);
}

int cast_healing(int power, const coord_def& where)
{
    // Interim: see the header.
    monsters* mon = monster_at(where);
    if (!mon || !mon->alive() || power <= 0)
        return 0;
    const int before = mon->hp;
    mon->heal(power, false);
    return mon->hp - before;
}

bool corona_monster(const coord_def& where, int)
{
    // Interim: see the header.
    monsters* mon = monster_at(where);
    if (!mon || !mon->alive() || mon->invisible())
        return false;
    add_enchantment(*mon, monster_enchantment(ENCH_BACKLIT, 1, KC_OTHER));
    return true;
}

bool wielding_rocks()
{
    const item_record* wielded = you.slot_item(EQ_WEAPON);
    return wielded && wielded->base_type == OBJ_MISSILES
           && (wielded->sub_type == MI_STONE || wielded->sub_type == MI_LARGE_ROCK);
}

// Stand-ins until curses and the explosions of fire have their real bodies.
#include "foundation/interim_log.h"
#include <string>

bool cast_remove_curse(bool quiet)
{
    // Interim: see the header.
    note_interim_call(std::string("cast_remove_curse(") + (quiet ? "1" : "0") + ")");
    return false;
}

bool cast_detect_curse(bool quiet)
{
    // Interim: see the header.
    note_interim_call(std::string("cast_detect_curse(") + (quiet ? "1" : "0") + ")");
    return false;
}

void immolation(int power, int cause, int, int, bool, actor*)
{
    // Interim: see the header.
    note_interim_call("immolation(" + std::to_string(power) + "," + std::to_string(cause) + ")");
}
