/*
 * Looks each "/"-separated name up in a table of bits built from the caller's list and gathers two
 * masks, one to set and one to clear.
 */
#include "levelgen/map_flags.h"

#include <map>
#include <vector>

#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10431 $");

map_flags map_flags::parse(const char* const* names, const std::string& text)
{
    std::map<std::string, uint32_t> bits;
    // A repeated name keeps its first bit, as emplace never overwrites.
    for (int i = 0; names && names[i] && names[i][0]; ++i)
        bits.emplace(names[i], 1u << (i % 32));

    map_flags mf;
    for (std::string piece : split_string("/", text))
    {
        bool clearing = false;
        if (!piece.empty() && piece[0] == '!')
        {
            clearing = true;
            piece.erase(0, 1);
        }
        const auto found = bits.find(piece);
        if (found == bits.end())
            throw "Unknown flag: '" + piece + "'";
        (clearing ? mf.flags_unset : mf.flags_set) |= found->second;
    }
    return mf;
}
