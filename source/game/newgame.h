// Making a new character: species, job, stats and starting equipment.
#pragma once

// Interim: only "not chosen yet"; the jobs and character creation are still
// to come.
enum job_type
{
    JOB_UNKNOWN = 100
};
