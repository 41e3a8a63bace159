// The player's forms (held in you.attribute[ATTR_CURRENT_FORM]): what each
// form lets the player wear and wield, the slots the body can use, the size
// and body class of the form, and what a change would take off or cost.
// Changing into a form and back, with the equipment taken off and put back,
// is player_rules/transformation.h.
#pragma once

#include <set>

#include "items/item_record.h"
#include "player/actor.h"

struct item_record;
class player;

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

// The word the user scripts see for a form ("" for none, "spider", ...).
const char* transform_lua_word(int form);

// Whether the form lets the player wear the armour or jewellery item.
bool transform_allows_wearing_item(const item_record& item, int form);
bool transform_allows_wearing_item(const item_record& item);

// Whether the player's body (and, unless ignore_temporary, the current
// form) lets the player use the equipment slot at all.
bool can_equip_slot(int slot, bool ignore_temporary);

bool form_can_wield(int form);

// The body size the current form imposes, or TRANSFORM_NO_SIZE.
int transform_size();
int transform_size(const player& p);

// Whether the current form changes the body; statue and lich count only
// when the whole body is asked about, not its physiology.
bool transform_form_class(bool physiology_only);

bool form_can_butcher_barehanded(int form);

// The slots whose items a change into the form takes off.
std::set<equipment_type> equipment_removal_set(int form);

// Whether the form change, taking off the slots' items, would bring a stat
// to 0 or below; said on the warning channel unless quiet.
bool check_fatal_stat_loss(const std::set<equipment_type>& removed, bool quiet, int str_loss,
                           int dex_loss, int int_loss);
