/*
 * Judges whether the player can rest or travel undisturbed, and keeps travel exclusions around
 * monsters that the options name. One walk over the cells in view collects monsters and can put
 * them through a threat test, whose verdict a user script may replace. The full safety check adds
 * the cloud and the sanctuary under the player and can print why it refuses. A separate estimate
 * weighs the experience value of foes anywhere on the level against the player's own experience.
 * The threat test takes a const monster but may still write to its travel state.
 */
#include "actions/safety.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actions/interrupts.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/ylua.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "levelgen/mon_pathfind.h"
#include "levelgen/mon_place.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "player/hint_events.h"
#include "player/skills2.h"
#include "player_rules/player_move.h"
#include "travel/travel_exclude.h"
#include "world/cloud.h"
#include "world/map_knowledge.h"

#include "dungeon_rules/cloud_effects.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10447 $");

// Whether the monster could come to the player: asleep monsters and those
// that know a path can; otherwise a path search decides, and a failure is
// remembered so that later checks skip the search.
static bool monster_has_path_to_player(monsters& mon)
{
    if (monster_is_asleep(mon) || mon.travel_target == 1)
        return true;
    if (mon.travel_target == 6)
        return false;
    monster_pathfind search;
    const int range = monster_tracking_range(mon);
    // A range of zero or less leaves the search unlimited.
    if (range > 0)
        search.limit_range(range);
    if (search.search_to(&mon, you.pos().x, you.pos().y, true, false, true))
        return true;
    // The test for 6 above now answers without a search, even if a way opens later, until
    // something else changes travel_target.
    mon.travel_target = 6;
    return false;
}

bool monster_poses_no_threat(const monsters& cmon, bool want_move, bool consider_user_options)
{
    // The path check may store its failure in the monster, so the const has to be cast away.
    monsters& mon = const_cast<monsters&>(cmon);
    const int d = grid_distance(you.pos(), mon.pos());

    // The path search comes last because it costs most: it runs only for a monster without a
    // ranged attack on a cell the player cannot see. Taken alone, the distance tests excuse a
    // pacified monster at 2 cells but not at 1, and with stealth 28 any monster at 3 cells but not
    // at 2.
    bool safe = monster_is_peaceful(mon) || mons_type_flag(mon.type, 0x80000000)
                || (monster_is_pacified(mon) && d > 1) || (you.skills[SK_STEALTH] > 27 && d > 2)
                || (!player_sees_cell_no_trans(mon.pos()) && !monster_has_ranged_attack(mon)
                    && !monster_has_path_to_player(mon));

    if (consider_user_options)
    {
        const int current = current_delay_type();
        // The planned move affects only what the script is told; the built-in tests above ignore
        // it.
        const bool moving = (is_running_delay(current) && current != DELAY_REST)
                            || running_mode() < 0 || want_move;
        // Starts as the built-in answer, and replaces it only when the script call succeeds.
        bool verdict = safe;
        if (ylua.has_state()
            && ylua.lua_call_signature("ch_mon_is_safe", "Mbbd>b", &cmon, safe, moving, d,
                                       &verdict))
        {
            safe = verdict;
        }
    }
    return safe;
}

// The pointers lead to the level's own monster records, not to copies. With `stop_at_first` the
// result holds at most one monster, which is enough to learn whether there are any.
std::vector<monsters*> collect_monsters_in_view(bool want_move, bool stop_at_first,
                                                bool dangerous_only, bool consider_user_options,
                                                bool require_visible, int range)
{
    std::vector<monsters*> found;
    if (range < 0)
        range = 8;
    for (radius_iterator ri(you.pos(), range, true, true, false); ri; ++ri)
    {
        monsters* mon = monster_at(*ri);
        if (!mon || !mon->alive())
            continue;
        if (require_visible && !player_can_perceive_monster(*mon))
            continue;
        if (mons_is_submerged(*mon) || monster_is_hidden_mimic(*mon))
            continue;
        // The threat test goes last, so its possible path search and script call are spent only on
        // monsters that passed the other filters.
        if (dangerous_only && monster_poses_no_threat(*mon, want_move, consider_user_options))
            continue;
        found.push_back(mon);
        if (stop_at_first)
            break;
    }
    return found;
}

bool monsters_in_view_exist(bool dangerous_only, bool require_visible, bool consider_user_options)
{
    return !collect_monsters_in_view(false, true, dangerous_only, consider_user_options,
                                     require_visible, -1)
                .empty();
}

bool check_player_safety(bool announce, bool want_move, bool just_monsters, int range)
{
    if (!just_monsters)
    {
        if (in_bounds(you.pos()))
        {
            const int cloud = cgrid(you.pos());
            // NO_CLOUD must be ruled out first, since the value is then used as an index into
            // env.cloud.
            if (cloud != NO_CLOUD && is_damaging_cloud(env.cloud[cloud].type, want_move))
            {
                if (announce)
                {
                    mprf_channel(MSGCH_WARN, "You're standing in a cloud of %s!",
                                 cloud_type_name(env.cloud[cloud].type).c_str());
                }
                return false;
            }
        }
        // This follows the cloud test, so a harmful cloud makes even a sanctuary unsafe.
        if (cell_in_sanctuary(you.pos()) && env.sanctuary_time > 4)
            return true;
    }

    // A silent check stops at the first threat. An announced one collects them all, because the
    // wording depends on whether there is one or several.
    const std::vector<monsters*> danger =
        collect_monsters_in_view(want_move, !announce, true, true, true, range);
    if (danger.empty())
        return true;
    if (danger.size() == 1)
    {
        const monsters& mon = *danger.front();
        if (announce)
        {
            const std::string name =
                mons_is_mimic(mon.type) ? std::string("a mimic") : monster_name(mon, DESC_NOCAP_A);
            mpr_literal(format_whole("Not with %s in view!", name.c_str()), MSGCH_WARN);
        }
        else
            tutorial_monster_first_seen(mon);
        return false;
    }
    if (announce)
        mpr("Not with these monsters around!", MSGCH_WARN);
    return false;
}

// Scans the whole monster table, not just the view. The pointer may be null; otherwise it is reset
// first, so the caller gets a definite answer on every path.
bool monsters_threaten_player(bool* any_unseen)
{
    // Experience below 1 counts as 1, so a new character is not threatened
    // by an empty level.
    const double player_log = std::log(std::max<double>(1.0, you.experience));
    if (any_unseen)
        *any_unseen = false;

    double sum = 0.0;
    bool seen_any = false;
    int largest = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        if (!mon.alive() || !sees_target_index(mon, MHITYOU) || monster_is_friendly(mon))
            continue;
        // Raised to at least 1 so that the logarithm is defined; a value of 1 adds nothing to the
        // sum.
        const int value = std::max(1, monster_exp_value(mon));
        sum += std::log(static_cast<double>(value));
        if (!seen_any || value > largest)
            largest = value;
        seen_any = true;
        if (any_unseen && !you.can_see(&mon))
            *any_unseen = true;
    }
    if (!seen_any)
        return false;
    // The sum of logarithms is the logarithm of the product. With experience 100, danger means a
    // product above about 398 (100 to the power 1.3) or one monster worth more than 10 (the square
    // root).
    return sum > 1.3 * player_log || std::log(static_cast<double>(largest)) > 0.5 * player_log;
}

bool monster_wants_auto_exclusion(const monsters& mon, bool sleepy)
{
    std::string name = lowercase_string(monster_name(mon, DESC_BASE_NAME));
    bool listed = false;
    for (const basic_text_pattern& pattern : options.auto_exclude)
        if (pattern.matches(name))
        {
            listed = true;
            break;
        }
    if (!listed)
        return false;
    // For a stationary monster `sleepy` turns the wish off; for any other monster it has no effect
    // and only being asleep counts.
    if (monster_is_stationary(mon))
        return !sleepy && !(mons_is_mimic(mon.type) && !(mon.flags & MF_MIMIC_REVEALED));
    return monster_is_asleep(mon);
}

void add_auto_exclusion(const monsters& mon)
{
    // toggle_exclude flips the state, so without the root test a second call would remove the
    // exclusion.
    if (!monster_wants_auto_exclusion(mon, false) || is_exclude_root(mon.pos()))
        return;
    toggle_exclude(mon.pos());
    redraw_dungeon_view(true, false);
    tutorial_hint(TEV_EXCLUSION_SET, mon.pos());
}

// The wish is judged on the monster's present state, so a mobile monster must still count as
// asleep when this is called, or its exclusion stays.
void drop_auto_exclusion(const monsters& mon, bool sleepy)
{
    if (!monster_wants_auto_exclusion(mon, sleepy) || !is_exclude_root(mon.pos()))
        return;
    toggle_exclude(mon.pos());
    redraw_dungeon_view(true, false);
}

bool monster_is_safe(const monsters& mon)
{
    return monster_poses_no_threat(mon, false, true);
}
