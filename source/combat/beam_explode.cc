// The end of a beam's flight: explosions, bursts and what the beam leaves
// on the floor.
#include "combat/beam.h"

#include "foundation/version.h"

REVISION("$Rev: 10385 $");

void beam::finish_beam()
{
    // Interim: explosions, cloud bursts and dropped missiles at the end of
    // the flight are still to come; nothing happens.
}

std::vector<beam> beam_explosions;

bool beam::explode(bool, bool)
{
    // Interim: explosions are still to come; nothing is affected or seen.
    // The beam is recorded in beam_explosions; a bound keeps a long game
    // from growing the record without limit.
    if (beam_explosions.size() >= 100)
        beam_explosions.erase(beam_explosions.begin());
    beam_explosions.push_back(*this);
    return false;
}

void beam::affect_floor()
{
    // Interim: items meeting the beam's element and the clouds it leaves
    // are still to come; nothing happens.
}
