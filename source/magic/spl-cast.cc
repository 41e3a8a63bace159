#include "magic/spl-cast.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/skills2.h"

REVISION("$Rev: 10529 $");

int identify_staff_calls = 0;

void maybe_identify_staff(item_record&, int)
{
    // Interim: see the header.
    ++identify_staff_calls;
}

int rod_shield_penalty()
{
    const item_record* shield = player_shield();
    if (!shield)
        return 100;
    const int base = shield->sub_type == ARM_BUCKLER  ? 125
                     : shield->sub_type == ARM_SHIELD ? 150
                                                      : 200;
    return base - ((base * 5 - 500) / 10) * you.skills[SK_SHIELDS] / 27;
}

bool cast_spell_command(bool check_range)
{
    // Interim: see the header.
    note_interim_call("cast_spell_command(" + std::to_string(check_range) + ")");
    return false;
}

void display_spells_command() { note_interim_call("display_spells_command()"); }
