/*
 * Checks map_flags::parse, which turns a slash-separated list of flag names into a mask of bits to
 * set and a mask of bits to clear, and throws a std::string for a name it does not know.
 */
#include "levelgen/map_flags.h"

#include <gtest/gtest.h>

#include "levelgen/luadgn.h"

TEST(MapFlagsTest, ParsesNamesIntoSetAndClearMasks)
{
    // A name's place in the table gives its bit: the three flags here are 1, 2 and 4, so all of
    // them together make 7. A leading "!" puts the bit in the unset mask, and a flag named both
    // ways lands in both masks.
    const struct
    {
        const char* text;
        uint32_t set, unset;
    } cases[] = {
        {"no_tele_control / !no_magic_map", 1, 4},
        {"", 0, 0},
        {" / / ", 0, 0},
        {"not_mappable", 2, 0},
        {"no_tele_control/not_mappable/no_magic_map", 7, 0},
        {"!not_mappable / not_mappable", 2, 2},
        {"!no_tele_control/!no_tele_control", 0, 1},
    };
    for (const auto& c : cases)
    {
        const map_flags f = map_flags::parse(level_flag_names, c.text);
        EXPECT_EQ(c.set, f.flags_set) << c.text;
        EXPECT_EQ(c.unset, f.flags_unset) << c.text;
        EXPECT_EQ(f, map_flags::parse(branch_flag_names, c.text)) << c.text;
    }
}

TEST(MapFlagsTest, UnknownNamesThrowTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"no_tele_control no_magic_map", "Unknown flag: 'no_tele_control no_magic_map'"},
        {"!bogus", "Unknown flag: 'bogus'"},
        {"No_Magic_Map", "Unknown flag: 'No_Magic_Map'"},
        {"!", "Unknown flag: ''"},
    };
    for (const auto& c : cases)
    {
        try
        {
            map_flags::parse(level_flag_names, c.first);
            ADD_FAILURE() << c.first;
        }
        catch (const std::string& err)
        {
            EXPECT_EQ(c.second, err);
        }
    }
}

TEST(MapFlagsTest, NamesBeyondThirtyTwoWrapAround)
{
    std::vector<std::string> storage;
    for (int i = 0; i < 34; ++i)
        storage.push_back("f" + std::to_string(i));
    // Pointers are taken only once storage is full, since a growing vector moves its strings and
    // would leave them dangling.
    std::vector<const char*> names;
    for (const std::string& s : storage)
        names.push_back(s.c_str());
    names.push_back("");
    names.push_back("after_the_end");

    // The bit is the index modulo 32, so f33 gives 1 << 1. The empty name ends the table, and a
    // name behind it is unknown.
    EXPECT_EQ(1u << 31, map_flags::parse(names.data(), "f31").flags_set);
    EXPECT_EQ(2u, map_flags::parse(names.data(), "f33").flags_set);
    EXPECT_THROW(map_flags::parse(names.data(), "after_the_end"), std::string);
}
