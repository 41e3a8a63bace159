/*
 * Pulls a distant item stack to the player, throws a missile at a chosen cell, and queues a walk
 * through rock. The first two refuse with false when a translucent wall lies in the way, before
 * anything is changed. Passwall works through a callback: cast_passwall has spell_direction_prompt
 * ask for a direction and call passwall_in_direction, whose 0 makes the prompt report that nothing
 * happens, while 1 means that the cast took hold.
 */
#include "magic/spl-translocations.h"
#include "items/item_choice.h"

#include <string>

#include "actions/delay.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/ouch.h"
#include "foundation/coord.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/fire_command.h"
#include "item_rules/throw_item.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/skills2.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10655 $");

bool cast_apportation(int power, const coord_def& target)
{
    if (is_deep_liquid_feature(grd(you.pos())))
    {
        mpr("That would be silly while over this terrain!");
        return false;
    }
    if (player_sees_cell_through_trans(target))
    {
        mpr("A translucent wall is in the way.");
        return false;
    }

    const int top = igrd(target);
    if (top != NON_ITEM)
    {
        item_record& item = mitm[top];
        // Drawn whatever the item weighs.
        const int pull = random2(power * 20);
        const int unit_mass = item_mass(item);
        // A unit mass below 1 takes the whole stack and avoids a division by zero. Power 10 pulls
        // 300 plus 0 to 199, so 3 or 4 items of mass 100 come along.
        const int most = unit_mass < 1 ? item.quantity : (power * 30 + pull) / unit_mass;
        if (most < 1)
        {
            mpr("The mass is resisting your pull.");
            return true;
        }
        mprf_channel(MSGCH_PLAIN, "Yoink! You pull the item%s to yourself.",
                     item.quantity > 1 ? "s" : "");
        // What exceeds the limit is lost, not left behind: of 10 items with most at 4, 6 are gone.
        // The trim comes before the move, so only the smaller stack travels.
        if (most < item.quantity)
        {
            item.quantity = static_cast<int16_t>(most);
            mpr("You feel that some mass got lost in the cosmic void.");
        }
        // A net pulled away lets go of whatever it held.
        if (is_stationary_net(item))
            item.plus2 = 0;
        if (monsters* held = monster_at(target))
            if (monster_is_netted(*held))
                delete_enchantment(*held, ENCH_HELD);
        move_top_item(target, you.pos());
        return true;
    }

    monsters* mon = monster_at(target);
    if (mon && mons_is_mimic(mon->type) && mon->visible_to_you())
    {
        mpr_literal(format_whole("%s twitches.", monster_name(*mon, DESC_CAP_THE).c_str()),
                    MSGCH_PLAIN);
        mon->flags |= MF_MIMIC_REVEALED;
        return true;
    }

    mpr("There are no items there.");
    return false;
}

bool cast_portal_projectile(int power)
{
    target_choice target;
    const int slot = choose_missile_and_target(-1, target, true);
    if (slot == -1)
        return false;
    if (grid_is_solid_at(target.target))
    {
        mpr("You can't shoot at gazebos.");
        return false;
    }
    if (player_sees_cell_through_trans(target.target))
    {
        mpr("A translucent wall is in the way.");
        return false;
    }
    // Asked after the target tests, so the player is not made to confirm a throw that they refuse.
    if (!confirm_inscribed_action(you.inv[slot], 'f'))
        return false;

    beam bolt;
    throw_item(bolt, slot, true, random2(power / 4), &target);
    return true;
}

// The features a player can meditate his way through.
static bool is_passwall_rock(int feat)
{
    return feat == DNGN_SECRET_DOOR || grid_is_rock_wall(feat) || feat == DNGN_ORCISH_IDOL
           || feat == DNGN_GRANITE_STATUE;
}

int passwall_in_direction(const coord_def& where, int power, int, actor*)
{
    // The first cell has to be a rock wall proper; secret doors, idols and statues count only
    // further along the run.
    if (!grid_is_rock_wall(grd(where)))
    {
        mpr("That's not a passable wall.");
        return 0;
    }

    // where must differ from the player's cell, since a zero step would never carry end out of the
    // rock.
    const coord_def step = where - you.pos();
    coord_def end = where;
    int rock = 0;
    while (in_bounds(end) && is_passwall_rock(grd(end)))
    {
        ++rock;
        end += step;
    }
    if (!in_bounds(end))
    {
        mpr("You sense an overwhelming volume of rock.");
        return 0;
    }

    const bool solid = grid_is_solid(grd(end));
    const int depth_draw = random2(power);
    // With Earth Magic 16 reach is 3, and at power 60 the draw adds 0 to 2. Rock 3 cells deep is
    // then walked without a question; 4 cells ask first, and a yes kills if the draw was under 25.
    // A solid cell behind the rock is deadly at any depth.
    const int reach = you.skills[SK_EARTH_MAGIC] / 8 + 1;
    const int deep_limit = reach + depth_draw / 25;
    const bool deadly = solid || rock > deep_limit;

    if (solid || rock > reach)
    {
        mprf_channel(MSGCH_WARN, "This rock feels %sdeep.", deadly ? "extremely " : "");
        if (!yesno("Try anyway?", true, 'n'))
        {
            mpr(one_chance_in(30) ? "Wuss." : "Okay, then.");
            // Declining still returns 1, as a 0 would make the prompt add that nothing happens.
            return 1;
        }
        if (deadly)
        {
            damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_PETRIFICATION, "", true);
            return 1;
        }
    }

    // The player comes out on the first cell past the rock.
    queue_delay(DELAY_PASSWALL, rock + 1, end.x, end.y);
    return 1;
}

int cast_passwall(int power)
{
    return spell_direction_prompt(passwall_in_direction, power, nullptr);
}
