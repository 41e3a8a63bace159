// What the monster enchantments do: the effect of a newly added record, the
// end effect of a deleted one (with the care a submerged monster needs when
// it comes up under the player or another monster), and the catch-up after
// the player was away from the level. The ticks are in
// monster_rules/ench_ticks.h.
#pragma once

#include <string>

#include "monsters/monster_events.h"

struct monsters;
struct monster_enchantment;

// The start effect of a newly added record (speed, hit points, attitude,
// hiding); add_enchantment (monster_rules/ench_changes.h) runs it.
void add_enchantment_effect(monsters& mon, const monster_enchantment& e, bool quiet);
// Removes the record of the type, with its end effect unless `effect` is
// false; true when there was one. Coming up from under the surface may be
// refused, and then the record stays.
bool delete_enchantment(monsters& mon, int type, bool quiet = false, bool effect = true);
// The end effect of a record already gone from the map; `quiet` suppresses
// most of the messages.
void remove_enchantment_effect(monsters& mon, const monster_enchantment& e, bool quiet);

// The monster rules' answer to the monster record's events
// (monsters/monster_events.h): the message about a monster
// (monster_message) and the noticing of a monster in view
// (notice_monster_in_view). Start-up installs it.
class monster_rule_events : public monster_events_interface
{
public:
    bool message(const monsters& mon, const std::string& text, int channel, int param,
                 name_detail_level desc) override;
    void noticed_in_view(monsters& mon) override;
};
