// The looks of unidentified items: for each class whose name tells its look
// by a colour or a material (potions, wands, rings, amulets), the word of
// each look together with the colour its picture is painted in; and the
// sixteen plain text colours as the window shows them. The item names read
// the words, the tile painter in tools/tilegen reads the colours, and the
// text front end reads the plain colours, so a name and its picture cannot
// drift apart. The header depends on nothing, for the painter's sake.
#pragma once

#include <cstddef>

struct appearance_rgb
{
    unsigned char r, g, b;
};

struct appearance_word
{
    const char* word;
    appearance_rgb rgb;
};

// By a potion's appearance number modulo 14.
inline constexpr appearance_word potion_colour_words[] = {
    {"clear", {215, 225, 235}},   {"blue", {50, 90, 230}},    {"black", {35, 30, 40}},
    {"silvery", {190, 195, 205}}, {"cyan", {40, 200, 210}},   {"purple", {130, 60, 190}},
    {"orange", {240, 140, 30}},   {"inky", {30, 35, 120}},    {"red", {210, 35, 35}},
    {"yellow", {230, 210, 50}},   {"green", {40, 170, 60}},   {"brown", {130, 80, 35}},
    {"pink", {250, 150, 190}},    {"white", {240, 240, 240}},
};

// By a wand's appearance number modulo 12.
inline constexpr appearance_word wand_material_words[] = {
    {"iron", {120, 125, 135}},   {"brass", {200, 170, 60}},  {"bone", {225, 215, 190}},
    {"wooden", {140, 95, 50}},   {"copper", {190, 100, 50}}, {"gold", {235, 195, 50}},
    {"silver", {200, 205, 215}}, {"bronze", {165, 115, 55}}, {"ivory", {235, 230, 205}},
    {"glass", {175, 215, 230}},  {"lead", {85, 85, 95}},     {"fluorescent", {150, 255, 90}},
};

// By a ring's appearance number modulo 13.
inline constexpr appearance_word ring_material_words[] = {
    {"wooden", {140, 95, 50}},  {"silver", {200, 205, 215}}, {"golden", {230, 190, 40}},
    {"iron", {120, 125, 135}},  {"steel", {160, 175, 190}},  {"bronze", {165, 115, 55}},
    {"brass", {200, 170, 60}},  {"copper", {190, 100, 50}},  {"granite", {125, 120, 120}},
    {"ivory", {235, 230, 205}}, {"bone", {225, 215, 190}},   {"marble", {225, 225, 230}},
    {"jade", {60, 160, 100}},
};

// By an amulet's appearance number modulo 13.
inline constexpr appearance_word amulet_material_words[] = {
    {"zirconium", {215, 225, 240}}, {"sapphire", {40, 70, 200}}, {"golden", {230, 190, 40}},
    {"emerald", {30, 170, 80}},     {"garnet", {150, 20, 40}},   {"bronze", {165, 115, 55}},
    {"brass", {200, 170, 60}},      {"copper", {190, 100, 50}},  {"ruby", {210, 20, 50}},
    {"ivory", {235, 230, 205}},     {"bone", {225, 215, 190}},   {"platinum", {220, 222, 228}},
    {"jade", {60, 160, 100}},
};

// The sixteen plain text colours, BLACK to WHITE, as the window draws them.
// A paperback or hardcover book and a random artefact ring or amulet show
// their item colour, so their pictures are painted in these.
inline constexpr appearance_rgb plain_colour_rgb[] = {
    {0, 0, 0},     {0, 82, 255},    {100, 185, 70}, {0, 180, 180},   {255, 48, 0},  {238, 92, 238},
    {165, 91, 0},  {162, 162, 162}, {82, 82, 82},   {82, 102, 255},  {82, 255, 82}, {82, 255, 255},
    {255, 82, 82}, {255, 82, 255},  {255, 255, 82}, {255, 255, 255},
};

// The word of look i of a table, or the fallback outside it.
template <size_t N>
constexpr const char* appearance_word_at(const appearance_word (&table)[N], int i,
                                         const char* fallback)
{
    return i < 0 || i >= static_cast<int>(N) ? fallback : table[i].word;
}
