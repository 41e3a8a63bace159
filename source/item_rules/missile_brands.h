// The brand effects of missiles, run by the beam when it meets a creature.
// Used by item_rules/missile_beam.
#pragma once

#include <memory>

class actor;
struct beam;

// The brand effects on the beam's hook lists.
bool poison_on_hit(beam& bolt, actor* victim, int damage, int corpse);
bool reaping_on_hit(beam& bolt, actor* victim, int damage, int corpse);
bool disperse_on_hit(beam& bolt, actor* victim, int damage, int corpse);
bool penetrate_on_hit(beam& bolt, actor* victim, int& range_used);
bool silver_on_damage(beam& bolt, actor* victim, int& damage, std::string& message);
