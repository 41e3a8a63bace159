// Colour names read and named back.
#include <gtest/gtest.h>

#include "config/colours.h"

TEST(ColourFromName, NamesElementsAndNumbers)
{
    const struct
    {
        const char* name;
        bool allow_number;
        int colour;
    } cases[] = {
        {"black", false, 0},    {"white", false, 15},    {"lightgray", false, 7},
        {"darkgray", false, 8}, {"lightgrey", false, 7}, {"fire", false, 32},
        {"random", false, 70},  {"bone", false, 69},     {"grey", false, -1},
        {"Red", false, -1},     {"12", false, -1},       {"12", true, 12},
        {" 3x", true, 3},       {"16", true, -1},        {"-1", true, -1},
        {"   ", true, -1},      {"", true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colour_from_name(c.name, -1, c.allow_number), c.colour) << '"' << c.name << '"';
}

TEST(ColourName, TextColoursElseLightGrey)
{
    EXPECT_EQ(colour_name(0), "black");
    EXPECT_EQ(colour_name(13), "lightmagenta");
    EXPECT_EQ(colour_name(16), "lightgrey");
    EXPECT_EQ(colour_name(255), "lightgrey");
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(colour_from_name(colour_name(c), -1, false), c);
}
