// The summary of one saved character that the saved-game chooser lists: its
// one-line description and the order the list is sorted in.
#pragma once

#include <string>

class player;

struct save_summary
{
    std::string name;
    int experience = 0;
    int experience_level = 0;
    bool wizard = false;
    int species = 0;
    std::string class_name; // the job title
    int religion = 0;       // 0 none

    // By experience, then by name in byte order.
    bool operator<(const save_summary& other) const;
};

// "Bob, a level 1 Human Fighter of Zin (WIZ)".
std::string save_game_summary(const save_summary& summary);

// Fills the summary from a player record (read from a save) and returns a
// copy of it. The name and title are taken up to their terminator, never
// past the end of their fields.
save_summary save_summary_from_player(save_summary& summary, const player& p);
