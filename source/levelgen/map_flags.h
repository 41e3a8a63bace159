// The bits that a level map sets and clears: of its level (LFLAGS), of the
// level's branch (BFLAGS) and of the map mask under a keyed glyph (KMASK),
// each written as "/"-separated names with "!" for a bit to clear.
#pragma once

#include <cstdint>
#include <string>

struct map_flags
{
    uint32_t flags_set = 0;
    uint32_t flags_unset = 0;

    // The i-th name of the list (ended by an empty name) stands for bit
    // 1 << (i mod 32). An unknown name throws "Unknown flag: '%s'" as a
    // std::string.
    static map_flags parse(const char* const* names, const std::string& text);

    bool operator==(const map_flags& o) const
    {
        return flags_set == o.flags_set && flags_unset == o.flags_unset;
    }
};
