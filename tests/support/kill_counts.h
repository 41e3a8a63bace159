// The plain kills of a monster type in one kill list, for tests that check
// where a death was credited.
#pragma once

#include "chronicle/kills.h"

inline int plain_kills(const kill_list& list, int type)
{
    const auto found = list.entries.find(kill_key{type, KILL_MOD_NONE});
    return found == list.entries.end() ? 0 : found->second.count;
}
