// The record of one finished game: what killed the character, and the
// character's state at the end.
#pragma once

#include <ctime>
#include <string>

// Interim: only the fields that the end of a game reads and the death texts
// need; the score line, its reading and the rest of the fields are still to
// come.
struct score_entry
{
    int death_kind = 38;    // death_cause_type; 38 for none
    int death_source = 351; // the monster responsible, NON_MONSTER for none
    int last_damage = 0;
    std::string kill_aux;
    std::string killer; // the responsible monster's name
    std::string name;
    int hp = 0;
    int max_hp = 0;
    int xl = 1;
    bool wizard = false;
    time_t end_time = 0;

    score_entry() = default;
    // Stores the death fields; unless `cause_only` the rest is filled in from
    // the character, with the time of death now.
    score_entry(int damage, int death_source, int death_kind, const char* aux,
                bool cause_only = false);
};

// How the character died, in form 0 (a few words), 1 (one line), 2 (the
// normal sentence) or 3 (the long form).
// Interim: the texts of each cause and the monster's description are still
// to come; the cause's key with the aux text stands for them.
std::string describe_death(const score_entry& entry, int form);

// The entry as the long text of the score list; verbose takes form 3.
// Interim: only the heading and the death text.
std::string score_entry_full_text(const score_entry& entry, bool verbose);

// Adds the entry to the score file and appends it to the log file.
// Interim: one plain line each, appended to "scores" and "logfile" in the
// save directory; the ordering, the 100-entry limit and the score line's
// fields are still to come.
void add_hiscore_entry(const score_entry& entry);
void add_logfile_entry(const score_entry& entry);
