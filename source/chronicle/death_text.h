// Score entries as readable English: how the character died, where and when,
// what the character was and how long the game lasted. All of these read the
// entry only and return a new text.
#pragma once

#include <ctime>
#include <string>

#include "chronicle/score_entry.h"

// The forms of a death text.
enum death_text_form
{
    DEATH_TEXT_TERSE = 0,    // a few lower-case words: "orc/+0 long sword (7)"
    DEATH_TEXT_ONE_LINE = 1, // one phrase after a blank, for one-line lists
    DEATH_TEXT_NORMAL = 2,   // one sentence
    DEATH_TEXT_VERBOSE = 3,  // the full text over several lines
};

// A line feed and the 13 blanks that indent every further line of a score
// text.
const std::string& continuation_break();

// The heading, the death, the place and the playing time, each in the form
// (1, 2 or 3).
std::string score_entry_text(const score_entry& entry, int form);
std::string score_entry_one_line(const score_entry& entry);
std::string score_entry_heading(const score_entry& entry, int form);
// "   12345 Name       HuFi-03": score, name, character code and level.
std::string short_score_line(const score_entry& entry);
std::string death_place_text(const score_entry& entry, int form);
std::string game_duration_text(const score_entry& entry, int form);

std::string killer_text(const score_entry& entry);
std::string damage_text(const score_entry& entry, bool terse);
std::string damage_verb(const score_entry& entry);
bool same_local_day(time_t a, time_t b);
// "July 30, 2009" in local time.
std::string short_date_text(time_t when);
std::string strip_article(const std::string& text);
std::string aux_without_by(const score_entry& entry);
std::string missile_from_aux(const score_entry& entry);
std::string terse_shooter_text(const score_entry& entry);
std::string terse_trap_text(const score_entry& entry);
