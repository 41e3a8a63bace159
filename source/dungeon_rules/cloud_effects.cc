// What a cloud does to the player who stands in it at the end of a turn and
// to the items on its floor each turn, whether a kind would hurt the player,
// the steam strength of a cloud and an upper estimate of one turn's damage.
#include "dungeon_rules/cloud_effects.h"

#include <algorithm>

#include "combat/beam.h"
#include "combat/ouch.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "magic/spells1.h"
#include "player/player.h"
#include "player/player_rates.h"
#include "player/player_resists.h"
#include "player/stock_messages.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_losses.h"
#include "world/cloud.h"
#include "world/env.h"

// Each turn goes through two separate paths over the shared env.cloud array: manage_clouds ages
// every live slot, while affect_player_by_cloud looks up the slot under the player and picks the
// effect by cloud kind. Damage scales with you.time_taken, where 10 leaves a roll unchanged, and
// reaches the player through hurt_by_cloud. is_damaging_cloud and max_player_cloud_damage roll
// nothing and change nothing; they restate the resistance thresholds and top rolls of the effect
// code, so a change to one side has to be carried to the other.
REVISION("$Rev: 10470 $");

void manage_clouds()
{
    // Clouds born during the pass in later slots get their turn too.
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type != CLOUD_NONE)
        {
            const cloud_record& cloud = env.cloud[i];
            // Exposure comes before ageing because age_cloud may dissipate the cloud, and this
            // reference would then show a changed slot.
            expose_floor_items_to_element(cloud2beam(cloud.type), cloud.pos, 2);
            age_cloud(i);
        }
}

bool is_damaging_cloud(cloud_type type, bool temp)
{
    switch (type)
    {
    case CLOUD_FIRE:
        // The flame shield is a temporary protection, so it counts only when temp is set; without
        // temp, fire is reported as harmful even while the shield is up.
        return !(temp && you.duration[DUR_FIRE_SHIELD] > 0);
    case CLOUD_STINK:
    case CLOUD_POISON:
        return !player_res_poison(false, temp);
    case CLOUD_COLD:
    case CLOUD_CHAOS:
        return true;
    case CLOUD_STEAM:
        return player_res_steam_level(false, temp) <= 0;
    case CLOUD_MIASMA:
        // Level 3 is the first that counts as immune, matching the 3-in-3 chance of escape in
        // miasma_on_player.
        return player_res_negative_energy(false, temp) <= 2;
    default:
        return false;
    }
}

int steam_cloud_damage(int decay)
{
    // The clamp sets the range of the result: decay 10 or less gives 150 / 50 = 3, decay 35 gives
    // 475 / 50 = 9, and 60 or more gives 800 / 50 = 16.
    const int v = std::min(60, std::max(10, decay));
    return (v * 13 + 20) / 50;
}

int steam_cloud_damage(const cloud_record& cloud) { return steam_cloud_damage(cloud.decay); }

// Fire and cold: the base, cut by a resistance and raised by a
// vulnerability.
static int elemental_estimate(int speed, int res)
{
    // At speed 10 this is 32, the top roll of 22 plus 10 in elemental_cloud_damage. Resistance 1
    // cuts it to 16, 2 to 6 and 3 to 3; a vulnerability adds 16. Armour is left out, since its
    // roll may be 0.
    int dam = speed * 32 / 10;
    if (res > 0)
        dam /= res * res + 1;
    else if (res < 0)
        dam += speed * 16 / 10;
    return dam;
}

int max_player_cloud_damage(cloud_type type, int power)
{
    const int speed = player_speed_factor();
    int dam = 0;
    switch (type)
    {
    case CLOUD_FIRE:
        if (!you.duration[DUR_FIRE_SHIELD])
            dam = elemental_estimate(speed, player_res_fire(false));
        break;
    case CLOUD_COLD:
        dam = elemental_estimate(speed, player_res_cold(false));
        break;
    case CLOUD_STINK:
        dam = player_res_poison(false) ? 0 : speed / 5;
        break;
    case CLOUD_POISON:
        dam = player_res_poison(false) ? 0 : speed * 9 / 10;
        break;
    case CLOUD_STEAM:
    {
        ASSERT(power >= 0);
        if (player_res_steam_level(false) > 0 || power == 0)
            break;
        // Power is turned into a decay of ten times its value. At speed 10, power 3 gives decay 30
        // and base 8, so 7 damage; fire vulnerability adds 4, and fire resistance 2 halves it to
        // 3.
        const int base = steam_cloud_damage(10 * power);
        const int res = player_res_fire(false);
        dam = speed * (base - 1) / 10;
        if (res < 0)
            dam += speed * (base / 2) / 10;
        else if (res > 0)
            dam /= res / 2 + 1;
        break;
    }
    case CLOUD_MIASMA:
        dam = player_res_negative_energy(false) > 2 ? 0 : speed * 11 / 10;
        break;
    default:
        break;
    }
    return std::max(0, dam);
}

// The cloud is no monster: its slot number must not reach the death source,
// which other rules read as a monster index.
static void hurt_by_cloud(int damage, const char* aux)
{
    damage_player(damage, DEATH_SOURCE_NON_MONSTER, DEATH_CLOUD, aux);
}

// Flames and freezing vapour: the strong base, cut by a resistance, raised
// by a vulnerability and soaked by armour.
static int elemental_cloud_damage(int res, int time)
{
    if (res > 0)
    {
        stock_message(STOCK_YOU_RESIST);
        // A resistant player returns here, so armour is not subtracted. With time 10, a roll of 12
        // and resistance 1, the damage is 22 / 2 = 11.
        return (random2avg(23, 3) + 10) * time / 10 / (res * res + 1);
    }
    int dam = (random2avg(23, 3) + 10) * time / 10;
    if (res < 0)
        dam += (random2avg(14, 2) + 3) * time / 10;
    dam -= random2(you.armour_class());
    // The armour roll can exceed the damage, so the result is held at zero.
    return std::max(0, dam);
}

static void steam_on_player(const cloud_record& cloud, int time)
{
    mpr("You are engulfed in a cloud of scalding steam!");
    if (player_res_steam_level() > 0)
    {
        mpr("It doesn't seem to affect you.");
        return;
    }
    // Strength follows the cloud's current decay, not its strength when it was created.
    const int base = steam_cloud_damage(cloud);
    int dam = random2avg(base, 2) * time / 10;
    const int res = player_res_fire();
    if (res < 0)
        dam += random2(base / 2 + 1) * time / 10;
    else if (res > 0)
        dam /= res / 2 + 1;
    // The action time counts twice, as for the fumes.
    hurt_by_cloud(time * std::max(dam, 0) / 10, "steam");
}

static void miasma_on_player(int time)
{
    mpr("You are engulfed in a dark miasma.");
    // One draw decides the whole effect: at resistance 1, a third of turns skip poison, damage,
    // slowing and rot together.
    if (x_in_y_chance(player_res_negative_energy(), 3))
        return;
    player_poison(1);
    hurt_by_cloud(std::max(random2avg(12, 3) * time / 10, 0), "foul pestilence");
    apply_potion(POT_SLOWING, 5, false, true);
    // Rot stops once maximum hit points are 4 or fewer.
    if (you.hp_max > 4 && coinflip())
        player_rot_max_hp(1);
}

void affect_player_by_cloud()
{
    const int slot = cgrid(you.pos());
    // The caller must have checked that the player's cell holds a cloud; NO_CLOUD is no valid
    // index into env.cloud.
    ASSERT(slot != NO_CLOUD);
    const cloud_record& cloud = env.cloud[slot];
    const int time = you.time_taken;

    // Done before the kind is looked at, so even plain smoke ends the icy shield.
    if (you.duration[DUR_CONDENSATION_SHIELD] > 0)
        end_icy_shield();

    switch (cloud.type)
    {
    case CLOUD_FIRE:
        // Leaves without a message, and spares the carried items as well as the player.
        if (you.duration[DUR_FIRE_SHIELD])
            return;
        mpr("You are engulfed in roaring flames!");
        hurt_by_cloud(elemental_cloud_damage(player_res_fire(), time), "flame");
        expose_items_to_element(BEAM_FIRE, 7);
        break;

    case CLOUD_COLD:
        mpr("You are engulfed in freezing vapours!");
        hurt_by_cloud(elemental_cloud_damage(player_res_cold(), time), "freezing vapour");
        expose_items_to_element(BEAM_COLD, 7);
        break;

    case CLOUD_STINK:
    {
        mpr("You are engulfed in noxious fumes!");
        if (player_res_poison())
            break;
        // Integer division drops small amounts: at time 4 the best roll gives 2 * 4 / 10 = 0, so
        // very quick actions take no damage.
        const int k = random2(3) * time / 10;
        if (k > 0)
            hurt_by_cloud(time * k / 10, "noxious fumes");
        // The roll runs from 1 to 27, so a level 1 player always chokes, level 14 does so 14 times
        // in 27 and level 27 once in 27. This is independent of whether the fumes did damage.
        if (random2(27) + 1 >= you.experience_level)
        {
            mpr("You choke on the stench!");
            player_confuse(coinflip() ? 3 : 2);
        }
        break;
    }

    case CLOUD_POISON:
        mpr("You are engulfed in poison gas!");
        // Resistance stops both the direct damage and the poisoning, but not the message.
        if (player_res_poison())
            break;
        hurt_by_cloud(random2(10) * time / 10, "poison gas");
        player_poison(1);
        break;

    case CLOUD_BLACK_SMOKE:
    case CLOUD_GREY_SMOKE:
    case CLOUD_BLUE_SMOKE:
    case CLOUD_PURP_SMOKE:
        mpr("You are engulfed in a cloud of smoke!");
        break;

    case CLOUD_STEAM:
        steam_on_player(cloud, time);
        break;

    case CLOUD_MIASMA:
        miasma_on_player(time);
        break;

    default:
        break;
    }
}
