#include "magic/player_effects.h"

#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/blood_potions.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "religion/retribution.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10501 $");

void sense_creatures(int range, bool quiet)
{
    // Interim: see the header.
    note_interim_call("sense_creatures(" + std::to_string(range) + "," + std::to_string(quiet) + ")");
}

void end_regeneration(bool divine)
{
    mpr("Your skin stops crawling.", MSGCH_DURATION);
    you.duration[DUR_REGENERATION] = 0;
    if (divine)
    {
        mpr("You feel less resistant to magic.", MSGCH_DURATION);
        you.attribute[ATTR_DIVINE_REGENERATION] = 0;
    }
}

int deaths_door_hp()
{
    int hp = you.skills[SK_NECROMANCY] / 2;
    if (you.religion == GOD_DOVEZIZEZAVIR && !player_has_penance())
        hp += you.piety / 15;
    return hp;
}

void end_divine_vigour()
{
    mpr("Your divine vigour fades away.", MSGCH_DURATION);
    you.duration[DUR_DIVINE_VIGOUR] = 0;
    you.attribute[ATTR_VIGOUR_BONUS] = 0;
    recompute_max_hp();
    recompute_max_mp();
}

void end_divine_stamina()
{
    mpr("Your divine stamina fades away.", MSGCH_DURATION);
    // Exactly the bonus that was given comes off, whatever the skill is now.
    const int bonus = you.attribute[ATTR_STAMINA_BONUS];
    for (int stat = STAT_STR; stat <= STAT_DEX; ++stat)
        player_modify_stat(stat, -bonus, true, "Zin's divine stamina running out");
    you.duration[DUR_DIVINE_STAMINA] = 0;
    you.attribute[ATTR_STAMINA_BONUS] = 0;
}

void periodic_player_effects(int time_delta)
{
    // Interim: see the header.
    note_interim_call("periodic_player_effects(" + std::to_string(time_delta) + ")");

    // Blood potions age, in the pack and on the level.
    bool lighter = false;
    for (item_record& item : you.inv)
        if (is_valid_item(item) && is_blood_potion(item))
            lighter |= update_blood_potions_in_pack(item);
    if (lighter)
        update_burden_state();
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (is_valid_item(mitm[i]) && is_blood_potion(mitm[i]))
            update_blood_potions_on_floor(i);

    periodic_god_update();
}

void manage_ring_of_flames()
{
    ASSERT(you.duration[DUR_FIRE_SHIELD]);
    if (--you.duration[DUR_FIRE_SHIELD] == 0)
    {
        mpr("Your ring of flames gutters out.", MSGCH_DURATION);
        return;
    }
    if (you.duration[DUR_FIRE_SHIELD] == 5)
        mpr("Your ring of flames is guttering out.", MSGCH_WARN);

    // Cells that hold any cloud, fire included, are left as they are.
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
        if (!grid_is_solid(grd(*ri)) && cgrid(*ri) == NO_CLOUD)
            place_cloud_by_whose(CLOUD_FIRE, *ri, random2(6) + 1, KC_YOU, -1);
}

void banished(int gateway, const std::string& cause)
{
    // Interim: see the header.
    note_interim_call("banished(" + std::to_string(gateway) + "," + cause + ")");
}

void shift_labyrinth(bool verbose)
{
    // Interim: see the header.
    note_interim_call("shift_labyrinth(" + std::to_string(verbose) + ")");
}
