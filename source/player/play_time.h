// The play time: the seconds a game has been played, kept in the player
// record (`real_time`, with `play_start_time` the moment of the last
// count). It is counted at every command, so the save, the title, the
// experience report, the dump and the score entry all show the time
// played; a stretch with nobody at the keys counts no more than the idle
// limit.
#pragma once

#include <ctime>
#include <functional>

class player;

// The longest stretch that counts in full: a longer wait for a key, or a
// longer time since the last count, counts as this many seconds.
constexpr long MAX_COUNTED_IDLE_SECONDS = 300;

// The clock the play time is read from: the system's, unless a test sets its
// own; restore_play_clock puts the system's back.
extern std::function<time_t()> play_clock;
void restore_play_clock();
long play_clock_now();

// At a command: adds the time from the last count to the prompt and the
// wait for the key, each at most MAX_COUNTED_IDLE_SECONDS, and moves the
// count to the key's time. A play time of -1 (not counted) stays -1.
void count_play_time(player& p, long prompt_time, long key_time);

// The seconds played by `now`: the count so far plus the time since it, at
// most MAX_COUNTED_IDLE_SECONDS; -1 when the play time is not counted. The
// save keeps this figure and every screen shows it.
long kept_play_seconds(const player& p, long now);
