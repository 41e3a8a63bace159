/*
 * Adds clamped stretches of clock time to the player's stored total, and answers queries by adding
 * the open stretch without storing it.
 */
#include "player/play_time.h"

#include <algorithm>

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10821 $");

std::function<time_t()> play_clock = [] { return time(nullptr); };

void restore_play_clock()
{
    play_clock = [] { return time(nullptr); };
}

long play_clock_now()
{
    // Calling an empty std::function throws, so the system clock goes back in first.
    if (!play_clock)
        restore_play_clock();
    return static_cast<long>(play_clock());
}

// A stretch of time as it counts: never below zero (a clock set back), never
// above the idle limit.
static long counted_stretch(long from, long to)
{
    return std::clamp(to - from, 0L, MAX_COUNTED_IDLE_SECONDS);
}

void count_play_time(player& p, long prompt_time, long key_time)
{
    if (p.real_time == -1)
        return;
    const long since = counted_stretch(static_cast<long>(p.play_start_time), prompt_time);
    // Clamped apart from the first stretch: last count 1000, prompt 1010, key 1500 adds 10 + 300 =
    // 310.
    const long wait = counted_stretch(prompt_time, key_time);
    p.real_time = static_cast<int>(p.real_time + since + wait);
    // Moves on even when a stretch was cut, so the excess is never counted later.
    p.play_start_time = static_cast<int32_t>(key_time);
}

long kept_play_seconds(const player& p, long now)
{
    if (p.real_time == -1)
        return -1;
    return p.real_time + counted_stretch(static_cast<long>(p.play_start_time), now);
}
