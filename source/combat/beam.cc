#include "combat/beam.h"

#include "foundation/version.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10470 $");

void destroy_zap_calculators()
{
    // Interim: no calculators exist yet.
}

std::vector<beam_effect_call> beam_effect_calls;
std::vector<beam> beam_explosions;

bool beam::explode(bool, bool)
{
    // Interim: see the header. A bound keeps a long game from growing the
    // record without limit.
    if (beam_explosions.size() >= 100)
        beam_explosions.erase(beam_explosions.begin());
    beam_explosions.push_back(*this);
    return false;
}

bool poison_monster(monsters& mon, int kill_category, int strength, bool force, bool verbose)
{
    // Interim: see the header.
    beam_effect_call call;
    call.target = &mon;
    call.flavour = BEAM_POISON;
    call.strength = strength;
    call.category = kill_category;
    call.force = force;
    call.verbose = verbose;
    beam_effect_calls.push_back(call);
    return false;
}

bool enchant_actor_by_flavour(actor* target, actor* agent, beam_type flavour, int strength)
{
    // Interim: see the header.
    beam_effect_call call;
    call.target = target;
    call.agent = agent;
    call.flavour = flavour;
    call.strength = strength;
    beam_effect_calls.push_back(call);
    return false;
}
