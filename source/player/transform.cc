#include "player/transform.h"

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

int transform_size()
{
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
    case TRAN_BAT:
        return SIZE_TINY;
    case TRAN_ICE_BEAST:
        return SIZE_LARGE;
    case TRAN_DRAGON:
        return SIZE_HUGE;
    default:
        return TRANSFORM_NO_SIZE;
    }
}

void unmeld_one_equip(equipment_type)
{
    // Interim: see the header.
}

void end_transformation(bool)
{
    // Interim: see the header.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.duration[DUR_TRANSFORMATION] = 0;
}
