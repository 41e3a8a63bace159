// Bolts, beams and explosions, and the zap table they are set up from.
#pragma once

// Interim: the zap table and its calculators are still to come; this only
// gives exit-time clean-up its entry point.
void destroy_zap_calculators();

// Interim: only "no flavour"; the beam flavours are still to come.
enum beam_type
{
    BEAM_NONE = 0
};
