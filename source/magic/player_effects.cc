#include "magic/player_effects.h"

#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "items/blood_potions.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/player_stats.h"
#include "world/env.h"

REVISION("$Rev: 10501 $");

void sense_creatures(int range, bool quiet)
{
    // Interim: see the header.
    note_interim_call("sense_creatures(" + std::to_string(range) + "," + std::to_string(quiet)
                      + ")");
}

void end_regeneration(bool divine)
{
    // Interim: see the header.
    note_interim_call("end_regeneration(" + std::to_string(divine) + ")");
    you.attribute[ATTR_DIVINE_REGENERATION] = 0;
}

int deaths_door_hp_cap()
{
    // Interim: see the header.
    return 1;
}

void end_divine_vigour()
{
    // Interim: see the header.
    note_interim_call("end_divine_vigour()");
    you.attribute[ATTR_VIGOUR_BONUS] = 0;
    recompute_max_hp();
}

void end_divine_shield()
{
    mpr("Your divine shield disappears!", MSGCH_DURATION);
    you.duration[DUR_DIVINE_SHIELD] = 0;
    you.attribute[ATTR_DIVINE_SHIELD_BONUS] = 0;
    you.redraw_armour_class = true;
}

void end_divine_stamina()
{
    // Interim: see the header.
    note_interim_call("end_divine_stamina()");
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
}

void manage_ring_of_flames()
{
    // Interim: see the header.
    note_interim_call("manage_ring_of_flames()");
}

void banished(int gateway, const std::string& cause)
{
    // Interim: see the header.
    note_interim_call("banished(" + std::to_string(gateway) + "," + cause + ")");
}
