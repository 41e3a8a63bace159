// Making a new character: species, job, stats and starting equipment.
#pragma once

#include <string>

// Interim: only "not chosen yet"; the jobs and character creation are still
// to come.
enum job_type
{
    JOB_UNKNOWN = 100
};

// Positions in the species and job selection menus, -1 when none.
// Interim: the species and job lists are still to come, so no text names a
// menu position yet.
int species_position_by_abbrev(const std::string& abbrev);
int species_position_by_name(const std::string& name);
int job_position_by_abbrev(const std::string& abbrev);
int job_position_by_name(const std::string& name);
