// Clouds: the cloud kinds and the cloud slot record of the level's 180
// cloud slots.
#pragma once

#include <cstdint>

#include "foundation/coord.h"
#include "player/actor.h"

enum cloud_type
{
    CLOUD_NONE = 0,
    CLOUD_FIRE = 1,
    CLOUD_STINK = 2,
    CLOUD_COLD = 3,
    CLOUD_POISON = 4,
    CLOUD_BLACK_SMOKE = 5,
    CLOUD_GREY_SMOKE = 6,
    CLOUD_BLUE_SMOKE = 7,
    CLOUD_PURP_SMOKE = 8,
    CLOUD_STEAM = 9,
    CLOUD_MIASMA = 10,
    CLOUD_MIST = 11,
    CLOUD_CHAOS = 12,
    CLOUD_RANDOM = 98,
    CLOUD_DEBUGGING = 99,
};

constexpr int MAX_LEVEL_CLOUDS = 180;
// One more than the slots: the cloud grid's "no cloud".
constexpr int NO_CLOUD = 181;

// One cloud slot; a free slot has type CLOUD_NONE.
struct cloud_record
{
    coord_def pos;
    cloud_type type = CLOUD_NONE;
    int decay = 0; // tenths of a normal turn
    uint8_t spread_rate = 0;
    kill_category whose = KC_OTHER;
    int killer = 0; // the killer type credited with kills; 0 none
};
