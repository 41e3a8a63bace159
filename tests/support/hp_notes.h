// The journal's notes of lost hit points, as the player damage routine
// takes them while notes are on.
#pragma once

#include <string>

#include "combat/ouch.h"
#include "chronicle/notes.h"
#include "chronicle/score_entry.h"

// A copy of the last note of lost hit points, or null when there is none,
// good until the next call. Its first number is the hit points left.
inline const journal_note* last_hp_note()
{
    static journal_note found{journal_note::unstamped()};
    for (size_t i = journal_notes.size(); i-- > 0;)
        if (journal_notes[i].type == NOTE_HP)
        {
            found = journal_notes[i];
            return &found;
        }
    return nullptr;
}

// The name such a note gives a blow whose source the player perceived: the
// shortest death text of its cause.
inline std::string hp_note_name(int damage, int source, death_cause_type method,
                                const std::string& aux = "")
{
    return describe_death(score_entry(damage, source, method, aux.c_str(), true), 0);
}
