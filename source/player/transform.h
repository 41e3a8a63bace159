// The player's forms (held in you.attribute[ATTR_CURRENT_FORM]) and the rules
// that follow from the form in force.
#pragma once

#include "player/actor.h"

enum transformation_type
{
    TRAN_NONE = 0,
    TRAN_SPIDER = 1,
    TRAN_BLADE_HANDS = 2,
    TRAN_STATUE = 3,
    TRAN_ICE_BEAST = 4,
    TRAN_DRAGON = 5,
    TRAN_LICH = 6,
    TRAN_BAT = 7
};

// The form answers this size for none: the species decides.
constexpr int TRANSFORM_NO_SIZE = 9;

// The body size the current form imposes, or TRANSFORM_NO_SIZE.
// Interim: the forms' sizes only; what each form may wear, melding and
// unmelding, and taking on and leaving forms are still to come.
int transform_size();

// Puts the melded item of the slot back into use.
// Interim: melding is still to come; nothing was melded, so nothing changes.
void unmeld_one_equip(equipment_type eq);

// The current form ends; unless quiet, the player is told.
// Interim: leaving forms is still to come; the form and its duration end
// silently.
void end_transformation(bool quiet);
