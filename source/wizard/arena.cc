#include "wizard/arena.h"

#include "combat/beam.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randname.h"
#include "levelgen/level_connectivity.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "magic/spl-util.h"
#include "monsters/enchantments.h"
#include "monsters/ench_effects.h"
#include "monsters/mon-util.h"
#include "monsters/mon_names.h"
#include "monsters/mon_shape.h"
#include "monsters/monster.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "travel/level_id.h"
#include "wizard/arena_spec.h"
#include "world/env.h"

#include <algorithm>
#include <string>

REVISION("$Rev: 10492 $");

namespace arena
{
int turn_count = 0;
int item_drop_turn[500] = {};
std::vector<int> spawners_a;
std::vector<int> spawners_b;
std::vector<int> unique_types;
int cycle_position = -1;

void strip_monster_spells(monsters& mon, bool strip_summoning, bool strip_animate)
{
    for (int& spell : mon.spells)
    {
        if (strip_summoning && (spell_schools_of(spell) & SPTYP_SUMMONING))
            spell = 0;
        else if (strip_animate && spell == SPELL_ANIMATE_DEAD)
            spell = 0;
    }
}

namespace
{
bool glyph_banned(int type) { return banned_glyphs[monster_glyph(type) & 0xFF]; }

bool missile_to_cull(const item_record& item)
{
    return item.base_type == OBJ_MISSILES && item.sub_type != MI_JAVELIN
           && item.sub_type != MI_THROWING_NET;
}

void cull(int index, int& count, int& first)
{
    destroy_item(index, true);
    item_drop_turn[index] = 0;
    if (first == NON_ITEM)
        first = index;
    ++count;
}
} // namespace
} // namespace arena

void run_arena()
{
    resize_level_connectivity();
    // Interim: see the header.
}

int arena_cull_items()
{
    using namespace arena;
    std::vector<int> lying;
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (is_valid_item(mitm[i]) && in_bounds(mitm[i].pos))
            lying.push_back(i);
    std::stable_sort(lying.begin(), lying.end(),
                     [](int a, int b) { return item_drop_turn[a] < item_drop_turn[b]; });
    const int target = static_cast<int>(lying.size()) / 2;

    int count = 0, first = NON_ITEM;
    bool reached = false;
    std::vector<int> spare;
    for (const int i : lying)
    {
        if (item_drop_turn[i] != 0)
            cull(i, count, first);
        else
        {
            item_drop_turn[i] = turn_count;
            if (!missile_to_cull(mitm[i]))
            {
                spare.push_back(i);
                continue;
            }
            cull(i, count, first);
        }
        if (count >= target)
        {
            reached = true;
            break;
        }
    }

    if (reached)
        mprf_channel(MSGCH_DIAGNOSTICS, "On turn #%d culled %d items dropped by monsters, done.",
                     turn_count, count);
    else
    {
        mprf_channel(MSGCH_DIAGNOSTICS,
                     "On turn #%d culled %d items dropped by monsters, culling some more.",
                     turn_count, count);
        int from_spare = 0;
        for (size_t s = 0; s < spare.size() && count < target; ++s, ++from_spare)
            cull(spare[s], count, first);
        if (count >= target)
            mprf_channel(MSGCH_DIAGNOSTICS, "Culled %d (probably) ammo items, done.", from_spare);
        else
            mprf_channel(MSGCH_DIAGNOSTICS, "Culled %d items total, short of target %d.", count,
                         target);
    }
    return first;
}

bool arena_veto_random_monster(int type)
{
    using namespace arena;
    if (!allow_immobile && mons_type_is_stationary(type))
        return true;
    if (!allow_zero_xp && mons_type_flag(type, MSF_INERT))
        return true;
    return glyph_banned(type);
}

int arena_random_monster(const level_id& place)
{
    using namespace arena;
    if (random_uniques)
    {
        // With no unique left to the arena's rules, the normal choice runs.
        if (unique_types.empty())
            return RANDOM_MONSTER;
        const int type = unique_types[random2(static_cast<int>(unique_types.size()))];
        you.uniques_placed[type] = false;
        return type;
    }
    if (!cycle_random)
        return RANDOM_MONSTER;
    for (int tries = 0; tries < NUM_MONSTER_TYPES + 1; ++tries)
    {
        cycle_position = cycle_position >= NUM_MONSTER_TYPES - 1 ? 0 : cycle_position + 1;
        if (mons_rarity_for_place(cycle_position, place) != 0
            && !arena_veto_random_monster(cycle_position))
            return cycle_position;
    }
    const std::string name = level_text(arena_place, false, true);
    end_program(1, false, "No random monsters for place '%s'", name.c_str());
}

bool arena_veto_place_monster(const placement_request& request, bool first_band_member,
                              const coord_def&)
{
    using namespace arena;
    if (request.abj > 0)
    {
        if (request.behaviour == BEH_FRIENDLY && faction_a.alive_count > summon_throttle)
            return true;
        if (request.behaviour == BEH_HOSTILE && faction_b.alive_count > summon_throttle)
            return true;
    }
    if (!allow_bands && !first_band_member)
        return true;
    return request.type >= 0 && request.type < NUM_MONSTER_TYPES && glyph_banned(request.type);
}

void arena_placed_monster(monsters& mon)
{
    using namespace arena;
    if (mon.attitude == ATT_FRIENDLY)
    {
        ++faction_a.alive_count;
        faction_b.won = false;
    }
    else if (mon.attitude == ATT_HOSTILE)
    {
        ++faction_b.alive_count;
        faction_a.won = false;
    }
    if (mon.type == MONS_TEST_SPAWNER)
    {
        if (mon.attitude == ATT_FRIENDLY)
            spawners_a.push_back(mon.monster_index());
        else if (mon.attitude == ATT_HOSTILE)
            spawners_b.push_back(mon.monster_index());
    }
    mpr(monster_full_name(mon, DESC_CAP_A) + " enters the arena!");

    for (const short index : mon.inv)
    {
        if (index == NON_ITEM)
            continue;
        item_record& item = mitm[index];
        item.flags |= ISFLAG_IDENT_MASK;
        if (item.base_type == OBJ_WANDS || item.base_type == OBJ_POTIONS)
            item.colour = static_cast<uint8_t>(random_plain_colour());
        item_drop_turn[index] = turn_count;
    }

    if (random_names && !mons_is_named(mon))
        mon.given_name = make_random_name(random_u32(), false);

    if (mon.is_summoned(nullptr, nullptr))
    {
        if (real_summons)
        {
            delete_enchantment(mon, ENCH_ABJ, true, false);
            for (const short index : mon.inv)
                if (index != NON_ITEM)
                    mitm[index].flags &= ~static_cast<uint32_t>(ISFLAG_SUMMONED);
        }
        if (move_summons)
            teleport_monster(mon, true);
        if (!allow_chain_summons || !allow_animate)
            strip_monster_spells(mon, !allow_chain_summons, !allow_animate);
    }
}

void arena_monster_died(const monsters& mon, int killer, int, bool, int corpse)
{
    using namespace arena;
    if (mon.attitude == ATT_FRIENDLY)
        --faction_a.alive_count;
    else if (mon.attitude == ATT_HOSTILE)
        --faction_b.alive_count;

    const int a = faction_a.alive_count, b = faction_b.alive_count;
    const bool by_monster = killer == KILL_MONSTER || killer == KILL_MONSTER_MISSILE;
    if (a > 0 && b <= 0)
        faction_a.won = true;
    else if (a <= 0 && b > 0)
        faction_b.won = true;
    else if (a <= 0 && b <= 0)
    {
        // The removal mark: taken away without dying.
        if ((mon.flags & MF_HARD_RESET) && !by_monster)
            end_program(1, false, "Last arena monster was dismissed.");
        if ((mon.type == MONS_GIANT_SPORE || mon.type == MONS_BALL_LIGHTNING) && by_monster)
        {
            if (mon.attitude == ATT_FRIENDLY)
                faction_a.won = true;
            else if (mon.attitude == ATT_HOSTILE)
                faction_b.won = true;
        }
    }

    if (corpse != -1 && corpse != NON_ITEM)
        item_drop_turn[corpse] = turn_count;
    if (mon.flags & MF_HARD_RESET)
        return;
    for (const short index : mon.inv)
        if (index != NON_ITEM && !(mitm[index].flags & ISFLAG_SUMMONED))
            item_drop_turn[index] = turn_count;
}
