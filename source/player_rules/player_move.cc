/*
 * Puts the player on a square and carries out what follows from it, and answers related questions
 * about perception, reach and map memory. move_player_to_square asks its cloud and trap questions
 * first, while the player still stands on the old square, then handles water and lava, stores the
 * new position, and last springs a trap and lets repelled stairs slide away. Refusals return false
 * before the position changes. The position setters at the end keep the last step and the cached
 * liquid sightings in line with the square.
 */
#include "player_rules/player_move.h"

#include "actions/interrupts.h"
#include "combat/beam.h"
#include "config/options.h"
#include "config/ylua.h"
#include "dungeon_rules/cloud_effects.h"
#include "dungeon_rules/noise.h"
#include "dungeon_rules/terrain_change.h"
#include "foundation/command_type.h"
#include "foundation/display_effects.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/merfolk_tail.h"
#include "items/itemprop.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/stock_messages.h"
#include "player_rules/transformation.h"
#include "religion/xom.h"
#include "travel/running.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10480 $");

// Loudness of a splash into shallow water.
constexpr int SPLASH_LOUDNESS = 8;

// The cloud prompt: false when the player declines to step into it.
static bool confirm_cloud_step(const coord_def& target)
{
    const int index = cgrid(target);
    if (index == NO_CLOUD || you.confused())
        return true;
    const cloud_type type = env.cloud[index].type;
    if (!is_damaging_cloud(type, true))
        return true;
    // Moving on within one kind of cloud brings no new question, while a step from one harmful
    // kind into another asks again.
    const int here = cgrid(you.pos());
    if (here != NO_CLOUD && env.cloud[here].type == type)
        return true;

    const std::string prompt =
        make_stringf("Really step into that cloud of %s?", cloud_type_name(type).c_str());
    if (yesno(prompt.c_str(), false, 'n'))
        return true;
    stock_message(STOCK_OK_THEN);
    you.turn_is_over = false;
    return false;
}

// A trap not yet found may be noticed at the last moment: then the step is
// called off.
static bool noticed_hidden_trap(const coord_def& target)
{
    const int sense = you.skills[SK_TRAPS_DOORS] + player_mutation_degree(MUT_ACUTE_VISION)
                      - 2 * player_mutation_degree(MUT_BLURRY_VISION) + 4;
    // The roll gives 0 to sense - 1 and must reach 7. With skill 3 and no mutations sense is 7, so
    // the trap is never noticed; with skill 10 it is 14 and half the rolls succeed. Blurry vision
    // costs twice per level what acute vision gives.
    if (random2(sense) <= 6)
        return false;

    if (const trap_record* trap = trap_on_square(target))
        show_trap_feature(*trap);
    redraw_dungeon_view(true, false);
    mpr_literal(std::string("Wait a moment, ") + you.your_name + "! Do you really want to step there?",
                MSGCH_WARN);
    if (running_mode() >= 0)
        more_prompt();
    you.exercise(SK_TRAPS_DOORS, 3);
    you.redraw_status_bits = ~0; // the whole status panel
    you.turn_is_over = false;
    return true;
}

// The prompt for stepping onto a known trap; false when the player declines.
static bool confirm_trap_step(const coord_def& target, dungeon_feature_type feat)
{
    const trap_record* trap = trap_on_square(target);
    const trap_type type = trap ? trap->type : TRAP_NONE;

    // The answer stays yes unless a question is asked. A Zot trap asks even a flying player, and
    // so does a magical trap; other traps ask only a player on the ground. The script hook is
    // consulted just for mechanical traps and shafts, and its consent skips the prompt.
    bool go = true;
    if (type == TRAP_ZOT)
        go = yes_confirm("Do you really want to step into the Zot trap");
    else if (feat == DNGN_TRAP_MAGICAL || !you.airborne())
    {
        // The user's script may wave the player over a mechanical trap or a
        // shaft; a missing or failing hook counts as no.
        const std::string name = trap ? trap->described_name(DESC_PLAIN) : "";
        const bool waved = (feat == DNGN_TRAP_MECHANICAL || type == TRAP_SHAFT)
                           && ylua.lua_call_boolean(false, "ch_cross_trap", "s", name.c_str());
        if (!waved)
        {
            const std::string prompt =
                format_whole("Really step %s that %s?", type == TRAP_ALARM ? "onto" : "into",
                             describe_feature_at(target, false, DESC_PLAIN, false, false).c_str());
            go = yesno(prompt.c_str(), true, 'n');
        }
    }
    if (go)
        return true;
    stock_message(STOCK_OK_THEN);
    halt_running();
    you.turn_is_over = false;
    return false;
}

// Repelled stairs may slide away from a player who steps onto them.
static void maybe_repel_stairs(const coord_def& target)
{
    const dungeon_feature_type feat = grd(target);
    if (grid_stair_direction(feat) == CMD_NO_CMD || feat == DNGN_ENTER_SHOP
        || !you.duration[DUR_REPEL_STAIRS_MOVE])
        return;

    // The chance starts at 29 percent and rises by one point for every 10 of the duration above
    // 700, with 21 more when the climbing variant is not active. A duration of 900 gives 20 + 29 =
    // 49 percent, or 70 without the climbing variant.
    const int moves = you.duration[DUR_REPEL_STAIRS_MOVE];
    int pct = std::max(moves - 700, 0) / 10 + 29;
    if (!you.duration[DUR_REPEL_STAIRS_CLIMB])
        pct += 21;
    if (!x_in_y_chance(pct, 100))
        return;

    // Named before the staircase moves away from under the player.
    const std::string name = describe_feature_at(you.pos(), false, DESC_CAP_THE, false, false);
    const std::string prep = feature_preposition(feat, true, &you);
    if (!move_feature_nearby(you.pos(), coord_def(), false))
        return;
    mpr_literal(format_whole("%s slides away as you move %s it!", name.c_str(), prep.c_str()));
    if (monsters_threaten_player() && one_chance_in(5))
        raise_xom_interest(32);
}

bool move_player_to_square(const coord_def& target, bool stepped, bool allow_shift, bool force,
                           bool swapping)
{
    ASSERT(!yorel_state.arena);
    ASSERT(in_bounds(target));
    const dungeon_feature_type new_grid = grd(target);
    ASSERT(you.can_pass_through_feat(new_grid));
    ASSERT(
        (swapping && mgrd(target) != NON_MONSTER)
        || (!swapping && (mgrd(target) == NON_MONSTER || mons_is_submerged(menv[mgrd(target)]))));

    const coord_def old_pos = you.pos();
    // A move onto the player's own square counts as coming from floor. Otherwise a player who
    // comes down into water on the spot would seem to have been in it already, and the tail change
    // and the entry messages would not happen.
    const dungeon_feature_type old_grid = target == old_pos ? DNGN_FLOOR : grd(old_pos);

    // The questions come before any change to the player, so declining needs nothing undone. The
    // cloud prompt also covers moves that are not steps, whereas the trap checks below apply only
    // to unforced steps of a player who is not confused.
    if (!force && !confirm_cloud_step(target))
        return false;

    if (stepped && !force && !you.confused())
    {
        if (new_grid == DNGN_UNDISCOVERED_TRAP)
        {
            if (noticed_hidden_trap(target))
                return false;
        }
        else if ((new_grid == DNGN_TRAP_MAGICAL || new_grid == DNGN_TRAP_NATURAL
                  || (new_grid == DNGN_TRAP_MECHANICAL && options.trap_prompt))
                 && !confirm_trap_step(target, new_grid))
            return false;
    }

    if (!you.airborne())
    {
        bool merfolk_swims = false;
        if (you.species == SP_MERFOLK)
        {
            if (is_water_feature(new_grid) && !is_water_feature(old_grid))
            {
                if (!can_use_merfolk_tail(false))
                {
                    halt_running();
                    you.turn_is_over = false;
                    return false;
                }
                mpr(stepped ? "Your legs become a tail as you enter the water."
                            : "Your legs become a tail as you dive into the water.");
                merfolk_start_swimming();
            }
            else if (!is_water_feature(new_grid) && is_water_feature(old_grid))
            {
                unmeld_one_equip(EQ_BOOTS);
                you.redraw_evasion = true;
            }
            // Set for deep and shallow water alike, so a swimming Merfolk skips both the fall and
            // the slow wading below. Lava is not water and stays dangerous to it.
            merfolk_swims = is_water_feature(new_grid);
        }

        if (!merfolk_swims && grid_dangerous_for_player(new_grid))
        {
            if (stepped && !force && !you.confused())
            {
                stock_message(STOCK_UNTHINKING_ACT);
                return false;
            }
            // The player must stand in the liquid for the fall to work on.
            const coord_def entry = stepped ? old_pos : target;
            you.move_to_pos(target);
            redraw_dungeon_view(true, false);
            // A true result means the fall has settled where the player ends up, so the rest of
            // the move, which would put the player back on the target, must not run. On false the
            // move continues on the target square.
            if (fall_into_feature(entry, allow_shift, new_grid))
                return true;
        }
        else if (!merfolk_swims && new_grid == DNGN_SHALLOW_WATER
                 && !player_can_cross_deep_water(false))
        {
            if (!stepped)
                make_noise(SPLASH_LOUDNESS, target, "Splash!");
            // Wading multiplies the time by 1.3 to 2.0, rounded down: a move of 10 takes 13 to 20.
            // This applies to every wading move, while the messages below appear only on coming
            // from another feature.
            you.time_taken = you.time_taken * (random2(8) + 13) / 10;
            if (old_grid != DNGN_SHALLOW_WATER)
            {
                mpr_printf("You %s the shallow water.", stepped ? "enter" : "fall into");
                mpr("Moving in this stuff is going to be slow.");
                if (you.backlit(false))
                    mpr("... and don't expect to remain undetected.");
            }
        }
    }

    you.move_to_pos(target);
    redraw_dungeon_view(true, false);

    // The fall above is for players who are not airborne, so one flying over lava arrives here
    // unharmed by it but with the carried items exposed to the heat.
    if (grd(target) == DNGN_LAVA)
        expose_items_to_element(BEAM_MAGMA, 14);

    if (trap_record* trap = trap_on_square(target))
        trap->trigger(you, !stepped);

    if (stepped)
        maybe_repel_stairs(target);

    return true;
}

bool actor_habitable_at(const actor& act, const coord_def& square)
{
    return act.can_stand_on_feat(grd(square));
}

bool player_can_perceive_monster(const monsters& mon)
{
    if (mon.invisible() && !player_see_invisible(true))
        return false;
    if (!mons_is_submerged(mon))
        return true;
    // A creature drowning or burning in the liquid can't hide in it.
    return is_deep_liquid_feature(grd(mon.pos())) && monster_perishes_in_liquid(mon);
}

bool player_can_strike_actor(const actor& act)
{
    const bool submerged = act.atype() == ACT_MONSTER
                               ? mons_is_submerged(static_cast<const monsters&>(act))
                               : act.submerged();
    if (!submerged)
        return true;
    if (grd(act.pos()) != DNGN_SHALLOW_WATER)
        return false;
    const item_record* weapon = you.slot_item(EQ_WEAPON);
    return weapon && weapon->base_type == OBJ_WEAPONS && weapon_skill(*weapon) == SK_POLEARMS;
}

void forget_level_map(int chance_percent, bool ask)
{
    ASSERT(!yorel_state.arena);
    if (ask && !yesno("Really forget level map?", true, 'n'))
        return;

    // Distance matters only when the roll can fail; at 100 percent every unseen square goes
    // anyway. Squared distances are compared, so 26 squares straight away gives 676 against 625
    // and is forgotten, but is kept by a Minotaur's 1600 unless the roll takes it.
    const bool by_distance = !ask && you.level_type == LEVEL_LABYRINTH && chance_percent < 100;
    const int radius_squared = you.species == SP_MINOTAUR ? 40 * 40 : 25 * 25;

    for (int x = 1; x <= GXM - 2; ++x)
        for (int y = 1; y <= GYM - 2; ++y)
        {
            const coord_def p(x, y);
            if (player_sees_cell(p))
                continue;
            if (ask || x_in_y_chance(chance_percent, 100)
                || (by_distance && distance_squared(p, you.pos()) > radius_squared))
            {
                forget_map_cell(p);
            }
        }
    // Each forgotten cell left the mini-map already; its frame shrinks to
    // what is still known.
    display_effects->refit_minimap();
}

void player_set_position(const coord_def& c)
{
    ASSERT(!yorel_state.arena);
    const bool moved = c != you.position;
    // The new square is stored before the listeners are told, so a listener that reads the
    // position finds the player already there. Setting the same square again sends no event and
    // keeps the last step and the sightings.
    you.position = c;
    if (!moved)
        return;
    you.last_step.reset();
    dungeon_event_dispatcher.notify_cell_event(DET_PLAYER_MOVED, c);
    you.lava_in_sight = -1;
    you.water_in_sight = -1;
}

void player_shift_with_view(const coord_def& c)
{
    // The view is shifted while the stored position is still the old one; player_set_position then
    // sends the move event.
    display_effects->shift_view_with_player(c);
    player_set_position(c);
}

void clear_last_step() { you.last_step.reset(); }

void player_wake_up()
{
    ASSERT(!yorel_state.arena);
    you.duration[DUR_SLEEP] = 0;
    mpr("You wake up.");
    // The flash colour has to be cleared before the redraw, or the view would be drawn with it
    // once more.
    you.flash_colour = 0;
    redraw_dungeon_view(true, false);
}
