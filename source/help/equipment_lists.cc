#include "help/equipment_lists.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10527 $");

void show_weapon_list() { note_interim_call("show_weapon_list()"); }
void show_armour_list() { note_interim_call("show_armour_list()"); }
void show_jewellery_list() { note_interim_call("show_jewellery_list()"); }
void adjust_letters() { note_interim_call("adjust_letters()"); }
