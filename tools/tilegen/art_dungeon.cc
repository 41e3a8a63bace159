// Backgrounds of map cells: walls and floors as seamless textures, liquids,
// doors, traps, stairs, shops, portals, altars, fountains and the overlays.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979;

// One row of the colour table in family_colour: a word to look for in a tile name, and the base
// colour that word selects.
struct family
{
    const char* word;
    rgba colour;
};

// Base colours of the wall and floor families by branch or level kind.
rgba family_colour(const std::string& name)
{
    // The rows are tried from the top and the first match ends the search, so a name holding two
    // of these words takes the colour of the earlier row. A new row must stand above any other row
    // that could match the same names.
    static const family families[] = {
        {"NORMAL", make_rgba(115, 100, 85)}, {"HALL", make_rgba(120, 110, 100)},
        {"HIVE", make_rgba(200, 150, 40)},   {"ICE", make_rgba(140, 200, 235)},
        {"LAIR", make_rgba(120, 85, 50)},    {"ORC", make_rgba(120, 60, 45)},
        {"SLIME", make_rgba(70, 150, 50)},   {"SNAKE", make_rgba(120, 130, 60)},
        {"SWAMP", make_rgba(60, 90, 50)},    {"TOMB", make_rgba(190, 170, 120)},
        {"VAULT", make_rgba(130, 130, 140)}, {"FLESH", make_rgba(190, 90, 100)},
        {"VINES", make_rgba(50, 120, 40)},   {"PEBBLE", make_rgba(170, 70, 50)},
        {"ROUGH", make_rgba(150, 60, 45)},   {"SAND", make_rgba(200, 175, 120)},
        {"YELLOW", make_rgba(190, 170, 70)}, {"BRICK", make_rgba(125, 125, 130)},
        {"STONE", make_rgba(110, 110, 115)}, {"GRASS", make_rgba(60, 130, 50)},
        {"UNDEAD", make_rgba(90, 95, 100)},  {"NERVES", make_rgba(150, 60, 70)},
        {"DIRT", make_rgba(120, 90, 60)},
    };
    // Zot walls are settled before the table is searched, through named_colour with a grey passed
    // along, so a table word in such a name has no effect.
    if (starts_with(name, "WALL_ZOT"))
        return named_colour(name, make_rgba(150, 150, 150));
    for (const family& f : families)
        if (has_word(name, f.word))
            return f.colour;
    // A name that matches no row still gets a usable brownish grey, so callers need no failure
    // check.
    return make_rgba(110, 100, 90);
}

// Lays the grained ground that most of the textures here start from. It sets every pixel, so
// whatever the canvas held before is lost, and details have to be drawn after this call.
void noise_fill(Canvas& c, rgba base, uint32_t seed, double contrast, int cells)
{
    // The xor gives the fine layer a seed that differs from the coarse one, so the two do not
    // simply repeat one pattern at two scales.
    TileNoise coarse(seed, 32, cells), fine(seed ^ 0x9e3779b9u, 32, 16);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            // The weights add up to 1, so n stays within the range of the two noises.
            const double n = 0.65 * coarse.at(x, y) + 0.35 * fine.at(x, y);
            // The brightness factor is centred on 1: with contrast 0.35, n = 0 gives 0.825, n =
            // 0.5 gives 1.0 and n = 1 gives 1.175. A higher contrast widens the spread without
            // moving the middle.
            c.set(x, y, shade(base, 1.0 - contrast / 2 + contrast * n));
        }
}

// Paints rows of bricks over a noise ground, with odd rows shifted by half a brick. Both bw and bh
// should divide 32: the row count 32 / bh is rounded down, so another height would leave a strip
// of bare noise at the bottom, and another width would put the wrapped joints out of step. The
// callers use 16 by 16 and 16 by 8.
void bricks(Canvas& c, rgba base, uint32_t seed, int bw, int bh)
{
    std::mt19937 rng(seed);
    noise_fill(c, base, seed, 0.35, 4);
    for (int row = 0; row < 32 / bh; ++row)
    {
        const int shift = (row % 2) * bw / 2;
        // The columns start one brick left of the tile and run past its right side, so shifted
        // rows are covered as well. For bw = 16 an odd row starts its bricks at x = -8, 8, 24 and
        // 40.
        for (int col = -1; col < 32 / bw + 1; ++col)
        {
            // Drawn once per pass of the column loop, from 0.80 to 1.19, so the shade varies from
            // brick to brick and not from pixel to pixel.
            const double f = 0.8 + (rng() % 40) / 100.0;
            const int x0 = col * bw + shift, y0 = row * bh;
            for (int y = y0; y < y0 + bh; ++y)
                for (int x = x0; x < x0 + bw; ++x)
                {
                    // In C++ the remainder of a negative number is negative or zero, hence the
                    // added 32: x = -3 becomes 29, and x = 35 becomes 3. A brick that leaves the
                    // tile on one side thus continues on the other, which hides the seam.
                    const int wx = ((x % 32) + 32) % 32;
                    rgba p = shade(c.get(wx, y), f);
                    // Mortar covers just the top row and left column of a brick; the bricks below
                    // and to the right supply the other two joints, also across tile borders. This
                    // test has to come before the lit edge, or the highlight would cut into the
                    // joints where they meet.
                    if (y == y0 || x == x0)
                        p = shade(base, 0.45); // mortar
                    else if (y == y0 + 1 || x == x0 + 1)
                        p = shade(p, 1.15); // lit edge
                    c.set(wx, y, p);
                }
        }
    }
}

// Strong contrast, with factors of 0.55 to 1.45 for noise from 0 to 1, makes the surface look
// uneven, and dark cracks are then laid on top.
void rough_rock(Canvas& c, rgba base, uint32_t seed)
{
    noise_fill(c, base, seed, 0.9, 4);
    TileNoise cracks(seed + 7, 32, 8);
    // Pixels where the second noise lies between 0.465 and 0.535 are darkened. Such a narrow band
    // around one level follows the contour lines of the noise, which gives thin winding cracks
    // instead of spots. Widening the 0.035 thickens them.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::fabs(cracks.at(x, y) - 0.5) < 0.035)
                c.set(x, y, shade(base, 0.35));
}

// Covers a noise ground with six groups of marks: dark strokes when veins is true, otherwise
// lighter translucent blobs. The ground is filled anew here, so a caller's earlier painting is
// replaced.
void organic(Canvas& c, rgba base, uint32_t seed, bool veins)
{
    noise_fill(c, base, seed, 0.6, 4);
    std::mt19937 rng(seed);
    for (int i = 0; i < 6; ++i)
    {
        const double x = rng() % 32, y = rng() % 32, r = 2 + rng() % 4;
        // Each mark is repeated at offsets of -32, 0 and 32 both ways. A blob at x = 30 with
        // radius 4 spills over the right edge, and its copy at x = -2 supplies the missing part on
        // the left.
        for (int dx = -32; dx <= 32; dx += 32)
            for (int dy = -32; dy <= 32; dy += 32)
            {
                if (veins)
                    c.line(x + dx, y + dy, x + dx + (rng() % 16) - 8, y + dy + (rng() % 16) - 8,
                           1.5, shade(base, 0.55));
                else
                    c.ellipse(x + dx, y + dy, r, r * 0.8, with_alpha(shade(base, 1.25), 170));
            }
    }
}

// Draws the cell borders as the top row and left column of 8 by 8 blocks. The pattern meets itself
// at the tile edges because 32 holds four such blocks and an even number of rows keeps the
// half-cell offset alternating.
void honeycomb(Canvas& c, rgba base, uint32_t seed)
{
    noise_fill(c, base, seed, 0.3, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // Hexagonal cells 8 wide, rows offset by half a cell.
            const int row = y / 8, lx = (x + (row % 2) * 4) % 8, ly = y % 8;
            // In row 1 the offset moves the borders: at x = 4, lx is (4 + 4) % 8 = 0, so the
            // upright lines fall midway between those of row 0.
            if (ly == 0 || lx == 0)
                c.set(x, y, shade(base, 0.5));
        }
}

// Picks a texture by the words in the name, then adds marks on top. The branches are tried in
// order and the first match wins, so FLESH and UNDEAD come before any rock or brick word. The
// variant enters through the seed, and once more through the direction of the final crack.
void paint_wall(Canvas& c, const std::string& name, int variant)
{
    const rgba base = family_colour(name);
    const uint32_t seed = name_seed(name, variant);
    if (has_word(name, "FLESH") || has_word(name, "UNDEAD"))
        organic(c, base, seed, has_word(name, "UNDEAD"));
    else if (has_word(name, "VINES"))
    {
        // Pale temple stone with dark vines climbing it: the walls stand
        // out at a glance from the green floor they rise from.
        rough_rock(c, make_rgba(185, 175, 145), seed);
        std::mt19937 vines(seed);
        for (int i = 0; i < 5; ++i)
        {
            const double x = vines() % 32;
            // A vine starts at the bottom edge, climbs to a height between y = 8 and y = 23 and
            // leans at most 6 pixels sideways. It uses the green family colour, while the rock
            // behind it has a colour of its own.
            c.line(x, 32, x + (vines() % 12) - 6.0, 8.0 + vines() % 16, 1.5, shade(base, 0.8));
        }
    }
    else if (has_word(name, "HIVE"))
        honeycomb(c, base, seed);
    else if (has_word(name, "LAIR") || has_word(name, "YELLOW") || has_word(name, "PEBBLE")
             || has_word(name, "SLIME") || has_word(name, "SWAMP") || has_word(name, "ICE"))
        rough_rock(c, base, seed);
    else if (has_word(name, "VAULT") || has_word(name, "TOMB") || has_word(name, "STONE"))
        bricks(c, base, seed, 16, 16);
    else
        bricks(c, base, seed, 16, 8);
    // A glaze over the finished wall. Each line shifts 8 pixels to the right on its way down,
    // which is also the spacing between lines, so it leaves the bottom where a line of the tile
    // below begins.
    if (has_word(name, "ZOT"))
        for (int i = 0; i < 32; i += 8)
            c.line(i, 0, i + 8, 32, 1, with_alpha(shade(base, 1.5), 90));
    // A variant-specific crack or stain keeps the variants apart.
    std::mt19937 rng(seed);
    // Starting between 6 and 25 on both axes keeps the crack within the tile: it moves 5 pixels
    // sideways and 6 down, so its end lies in x from 1 to 30 and y from 12 to 31. It therefore
    // needs no wrapping.
    const double x = 6 + rng() % 20, y = 6 + rng() % 20;
    c.line(x, y, x + (variant % 2 ? 5 : -5), y + 6, 1, shade(base, 0.4));
}

void paint_floor(Canvas& c, const std::string& name, int variant)
{
    // Floors take 0.6 of the family colour, so they are darker than a wall of the same family
    // painted from the full colour.
    rgba base = shade(family_colour(name), 0.6);
    const uint32_t seed = name_seed(name, variant);
    noise_fill(c, base, seed, 0.35, 4);
    std::mt19937 rng(seed);
    if (has_word(name, "GRASS"))
    {
        for (int i = 0; i < 40; ++i)
        {
            const double x = rng() % 32, y = rng() % 32;
            // A blade rises 3 pixels and leans by -1, 0 or 1. Its brightness of 1.30 to 1.49 lifts
            // it off the ground colour.
            c.line(x, y, x + (rng() % 3) - 1, y - 3, 1, shade(base, 1.3 + (rng() % 20) / 100.0));
        }
    }
    else if (has_word(name, "NERVES") || has_word(name, "VINES"))
        organic(c, base, seed, true);
    else if (has_word(name, "SLIME"))
        organic(c, base, seed, false);
    else if (has_word(name, "VAULT") || has_word(name, "TOMB") || has_word(name, "HALL"))
    {
        // Flagstones.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (y % 16 == 0 || (x + (y / 16) * 8) % 16 == 0)
                    c.set(x, y, shade(base, 0.6));
    }
    else
    {
        // Higher variants get more specks: 10 for variant 0, 14 for variant 2. Factors from 0.70
        // to 1.29 make some darker and some lighter than the floor.
        for (int i = 0; i < 10 + variant * 2; ++i)
        {
            const double x = rng() % 32, y = rng() % 32;
            c.ellipse(x, y, 1.2, 1.0, shade(base, 0.7 + (rng() % 60) / 100.0));
        }
    }
    // Added after the chosen texture, so icy floors keep their specks and gain a pale scratch on
    // top. It moves 5 pixels to the right with each variant.
    if (has_word(name, "ICE"))
        c.line(4 + variant * 5, 4, 14 + variant * 5, 14, 1,
               with_alpha(make_rgba(255, 255, 255), 110));
}

// Paints one piece of a larger glow over a matching floor. The variant is a position in the block,
// not a free choice of look: pieces must be laid out with variant = column + 3 * row, and variant
// 4 is the middle.
void paint_halo(Canvas& c, const std::string& name, int variant)
{
    const std::string floor = has_word(name, "VAULT")  ? "FLOOR_VAULT"
                              : has_word(name, "DIRT") ? "FLOOR_DIRT"
                                                       : "FLOOR_GRASS";
    paint_floor(c, floor, variant % 3);
    // The nine pieces are a 3 by 3 block; the glow is centred on the block, so
    // pieces laid around a feature join into one halo.
    const int px = variant % 3, py = variant / 3;
    const rgba light =
        has_word(name, "GRASS2") ? make_rgba(200, 255, 150) : make_rgba(255, 240, 170);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // The pixel is placed in the 96 by 96 block and measured from its centre at (48, 48).
            // Adding 0.5 takes the middle of the pixel, which keeps the glow symmetric.
            const double d = std::hypot(px * 32 + x + 0.5 - 48, py * 32 + y + 0.5 - 48);
            // The clamp gives full strength out to a distance of 4.8 and nothing from 52.8 on.
            // Halfway, at a distance of 24, t is 0.6 and the alpha about 84. The outer corners of
            // the block stay plain floor.
            const double t = std::clamp(1.1 - d / 48, 0.0, 1.0);
            c.blend(x, y, with_alpha(light, int(140 * t)));
        }
}

// Chooses a dark and a bright colour, then lets noise decide where each shows. LAVA is tested
// first, so the depth and murk words matter just for water, and MURKY tints whichever depth was
// chosen.
void paint_liquid(Canvas& c, const std::string& name, int variant)
{
    const uint32_t seed = name_seed(name, variant);
    rgba base, hi;
    if (has_word(name, "LAVA"))
    {
        base = make_rgba(190, 40, 10);
        hi = make_rgba(255, 200, 40);
    }
    else
    {
        const bool deep = has_word(name, "DEEP");
        base = deep ? make_rgba(20, 45, 130) : make_rgba(50, 110, 170);
        hi = deep ? make_rgba(70, 110, 200) : make_rgba(140, 200, 230);
        if (has_word(name, "MURKY"))
        {
            base = mix(base, make_rgba(70, 80, 30), 0.6);
            hi = mix(hi, make_rgba(140, 150, 70), 0.6);
        }
    }
    TileNoise n1(seed, 32, 4), n2(seed + 1, 32, 8);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const double v = 0.6 * n1.at(x, y) + 0.4 * n2.at(x, y);
            // The sine turns smooth noise into repeated light and dark ripples: as v goes from 0
            // to 1 the angle covers 14 radians, a little over two full waves. The cube in the next
            // step narrows the bright crests, since a band of 0.5 becomes 0.125.
            const double band = 0.5 + 0.5 * std::sin(v * 14.0);
            c.set(x, y, mix(base, hi, std::pow(band, 3.0)));
        }
    if (has_word(name, "DISTURBANCE"))
    {
        c.ring(16, 16, 10, 8.8, with_alpha(make_rgba(230, 240, 255), 200));
        c.ring(16, 16, 5, 3.8, with_alpha(make_rgba(230, 240, 255), 200));
    }
}

// The common ground for features. A fixed name and variant give them all the same floor, so their
// tiles match one another.
void plain_floor(Canvas& c) { paint_floor(c, "FLOOR_NORMAL", 0); }

// Draws the stone shape first and the smaller opening over it, which leaves a rim of stone around
// the inside colour. The order cannot be swapped, or the stone would cover the opening. Anything
// meant to appear within the arch is drawn after this call.
void arch(Canvas& c, rgba stone, rgba inside)
{
    plain_floor(c);
    c.rect(5, 10, 26, 31, stone);
    c.ellipse(16, 11, 11, 9, stone);
    c.rect(9, 13, 22, 31, inside);
    c.ellipse(16, 13, 7, 6, inside);
    c.frame(5, 30, 26, 31, shade(stone, 0.6));
}

// Sets 60 dots along a spiral of two turns (4 * pi) whose radius grows from 1 to just under 7. The
// centre (16, 19) and that reach keep it inside the opening made by arch, and the dots brighten
// outwards from 1.0 to about 1.49.
void swirl(Canvas& c, rgba colour)
{
    for (int i = 0; i < 60; ++i)
    {
        const double t = i / 60.0 * 4 * pi, r = 1 + i / 60.0 * 6;
        c.ellipse(16 + r * std::cos(t), 19 + r * std::sin(t), 1.2, 1.2,
                  shade(colour, 1.0 + i / 120.0));
    }
}

// Draws the trap's emblem alone. No floor is laid first, unlike for altars or shops, so the rest
// of the canvas keeps what it held. The first matching word decides the picture.
void paint_trap(Canvas& c, const std::string& name)
{
    const rgba metal = make_rgba(190, 190, 200), dark = make_rgba(60, 60, 70);
    if (has_word(name, "DART") || has_word(name, "NEEDLE"))
    {
        c.line(6, 26, 24, 8, 2, metal);
        c.polygon({24, 5, 27, 12, 20, 9}, metal);
        // The needle shares the dart's drawing, and the green drop at its tail is what tells them
        // apart. The dark block on the bolt does the same for arrow and bolt.
        if (has_word(name, "NEEDLE"))
            c.ellipse(8, 24, 3, 3, make_rgba(90, 200, 40));
    }
    else if (has_word(name, "ARROW") || has_word(name, "BOLT"))
    {
        c.line(4, 28, 25, 7, 2, make_rgba(150, 100, 50));
        c.polygon({22, 4, 29, 3, 28, 10}, metal);
        c.line(4, 28, 8, 28, 2, make_rgba(220, 220, 220));
        if (has_word(name, "BOLT"))
            c.rect(14, 16, 18, 20, dark);
    }
    else if (has_word(name, "SPEAR"))
        for (int i = 0; i < 3; ++i)
        {
            c.line(8 + i * 8, 30, 8 + i * 8, 8, 2, make_rgba(150, 100, 50));
            c.polygon({5.0 + i * 8, 9, 8.0 + i * 8, 2, 11.0 + i * 8, 9}, metal);
        }
    else if (has_word(name, "AXE"))
    {
        c.line(16, 30, 16, 4, 2, make_rgba(150, 100, 50));
        c.polygon({17, 6, 29, 2, 29, 18, 17, 14}, metal);
    }
    else if (has_word(name, "TELEPORT"))
    {
        c.ring(16, 16, 13, 10, make_rgba(200, 60, 220));
        swirl(c, make_rgba(230, 120, 250));
    }
    else if (has_word(name, "ALARM"))
    {
        c.ellipse(16, 15, 10, 11, make_rgba(230, 190, 40));
        c.rect(5, 22, 27, 25, make_rgba(230, 190, 40));
        c.ellipse(16, 28, 3, 3, make_rgba(160, 120, 20));
    }
    else if (has_word(name, "BLADE"))
    {
        c.ellipse(16, 16, 15, 15, metal);
        for (int i = 0; i < 8; ++i)
        {
            const double a = i * pi / 4;
            c.line(16, 16, 16 + 14 * std::cos(a), 16 + 14 * std::sin(a), 1, dark);
        }
        c.ellipse(16, 16, 4, 4, dark);
    }
    else if (has_word(name, "NET"))
        for (int i = 2; i <= 30; i += 7)
        {
            c.line(i, 2, i, 30, 1, make_rgba(200, 180, 140));
            c.line(2, i, 30, i, 1, make_rgba(200, 180, 140));
        }
    else if (has_word(name, "ZOT"))
    {
        for (int i = 0; i < 5; ++i)
        {
            // Five spokes lie 72 degrees apart. Since y grows downwards, starting at -pi / 2
            // points the first one straight up.
            const double a = -pi / 2 + i * 2 * pi / 5;
            c.line(16, 16, 16 + 14 * std::cos(a), 16 + 14 * std::sin(a), 3,
                   make_rgba(230, 60, 230));
        }
        c.ellipse(16, 16, 5, 5, make_rgba(255, 180, 255));
    }
    else // shaft
    {
        c.ellipse(16, 17, 14, 12, make_rgba(40, 30, 25));
        c.ellipse(16, 18, 11, 9, make_rgba(5, 5, 5));
    }
}

// Altars share one shape and differ by the colour derived from the name and by a letter, the first
// of the name's last word. The name must therefore yield at least one word, because back() on an
// empty list is undefined. The letter comes last so that the disc does not cover it.
void paint_altar(Canvas& c, const std::string& name)
{
    plain_floor(c);
    const rgba col = hashed_colour(name);
    c.rect(4, 14, 27, 29, make_rgba(150, 145, 140));
    c.rect(2, 11, 29, 14, make_rgba(185, 180, 175));
    c.frame(4, 14, 27, 29, make_rgba(80, 78, 75));
    c.ellipse(16, 22, 6, 5, col);
    c.ellipse(16, 7, 4, 5, with_alpha(shade(col, 1.4), 220)); // the offering's flame
    const std::string letter = name_words(name).back().substr(0, 1);
    c.text(14, 19, letter, 1, make_rgba(20, 20, 20));
}

void paint_shop(Canvas& c, const std::string& name)
{
    plain_floor(c);
    const rgba col = has_word(name, "ABANDONED") ? make_rgba(90, 90, 90) : hashed_colour(name);
    c.rect(3, 12, 28, 31, make_rgba(110, 75, 45));
    c.rect(9, 19, 22, 31, make_rgba(30, 20, 15));
    // Six awning strips of 5 pixels start at x = 1, 6, 11, 16, 21 and 26. Even ones are near white
    // and odd ones carry the shop's colour, which is grey for an abandoned shop.
    for (int i = 0; i < 6; ++i)
        c.rect(1 + i * 5, 6, 5 + i * 5, 12, i % 2 ? col : make_rgba(240, 240, 230));
    const std::string w = name_words(name).back();
    c.text_outlined(13, 21, w.substr(0, 1), 1, col, make_rgba(0, 0, 0));
}

void paint_stairs(Canvas& c, const std::string& name)
{
    plain_floor(c);
    // Anything without DOWN is drawn as leading up, so no separate word for up is needed.
    const bool down = has_word(name, "DOWN");
    if (has_word(name, "HATCH"))
    {
        c.rect(6, 6, 25, 25, make_rgba(100, 70, 40));
        c.frame(6, 6, 25, 25, make_rgba(50, 35, 20));
        c.line(8, 16, 23, 16, 1, make_rgba(50, 35, 20));
        c.text_outlined(13, 9, down ? ">" : "<", 1, make_rgba(240, 220, 150), make_rgba(0, 0, 0));
        return;
    }
    for (int i = 0; i < 5; ++i)
    {
        const int y = 4 + i * 5;
        // Going down, the steps shrink and darken from top to bottom: step 0 spans x = 4 to 27 at
        // full brightness, step 4 spans 8 to 23 at 0.4. Going up, the same sizes and shades run in
        // the opposite order.
        const double f = down ? 1.0 - i * 0.15 : 0.4 + i * 0.15;
        c.rect(4 + (down ? i : 4 - i), y, 27 - (down ? i : 4 - i), y + 4,
               shade(make_rgba(170, 165, 155), f));
    }
    // The way the stairs lead, as on the text map, so up and down read at a
    // glance.
    c.text_outlined(down ? 24 : 3, 1, down ? ">" : "<", 1, make_rgba(255, 240, 170),
                    make_rgba(0, 0, 0));
}

// Handles single doors and the pieces of wide gates. Single doors return early, so the code after
// that block deals with gates alone, first open and then closed.
void paint_door(Canvas& c, const std::string& name)
{
    plain_floor(c);
    const rgba wood = make_rgba(135, 90, 45), metal = make_rgba(150, 150, 160);
    const bool gate = has_word(name, "GATE");
    const bool open = has_word(name, "OPEN");
    if (!gate)
    {
        c.rect(2, 1, 29, 31, make_rgba(70, 60, 50));
        if (open)
        {
            c.rect(5, 4, 26, 31, make_rgba(15, 12, 10));
            c.polygon({5, 4, 10, 7, 10, 31, 5, 31}, wood);
        }
        else
        {
            c.rect(5, 4, 26, 31, wood);
            for (int x = 10; x < 26; x += 5)
                c.line(x, 4, x, 31, 1, shade(wood, 0.6));
            c.ellipse(22, 18, 1.5, 1.5, metal);
        }
        return;
    }
    // Gates are three cells wide; the open pieces are drawn as a lintel only,
    // so the floor under them shows.
    if (open)
    {
        // Replaces the floor painted at the top of the function, which the other doors and gates
        // here keep.
        c.fill({});
        const bool middle = has_word(name, "MIDDLE");
        c.rect(0, 0, 31, middle ? 7 : 9, metal);
        c.line(0, 3, 31, 3, 1, shade(metal, 0.6));
        if (!middle)
        {
            // A piece that is neither MIDDLE nor LEFT counts as the right end, so its post stands
            // at x = 24 instead of 2.
            const int x = has_word(name, "LEFT") ? 2 : 24;
            c.rect(x, 0, x + 5, 31, metal);
        }
        return;
    }
    c.rect(0, 2, 31, 5, metal);
    for (int x = 3; x < 32; x += 6)
        c.rect(x, 2, x + 1, 31, metal);
    // The end posts are drawn after the rail and bars so that they cover them at the edge. A
    // middle piece matches neither test and gets no post, so the rail runs on into its neighbours.
    if (has_word(name, "LEFT"))
        c.rect(0, 0, 3, 31, shade(metal, 0.7));
    if (has_word(name, "RIGHT"))
        c.rect(28, 0, 31, 31, shade(metal, 0.7));
}

// Statue and idol share plinth, body and arms; the idol has greener stone, a wider head, red eyes
// and a horn. No floor is painted, so the canvas around the figure is left as it was.
void paint_statue(Canvas& c, const std::string& name)
{
    const bool idol = has_word(name, "IDOL");
    const rgba stone = idol ? make_rgba(110, 140, 70) : make_rgba(150, 150, 155);
    c.rect(6, 26, 25, 31, shade(stone, 0.7));
    c.rect(11, 12, 20, 26, stone);
    c.ellipse(15.5, 8, idol ? 6 : 4.5, 5, stone);
    c.line(11, 14, 5, 22, 3, stone);
    c.line(20, 14, 26, 22, 3, stone);
    if (idol)
    {
        c.ellipse(13, 7, 1.2, 1.2, make_rgba(255, 40, 20));
        c.ellipse(18, 7, 1.2, 1.2, make_rgba(255, 40, 20));
        c.polygon({10, 4, 8, 0, 12, 3}, stone);
    }
}

void paint_fountain(Canvas& c, const std::string& name)
{
    plain_floor(c);
    rgba water = make_rgba(50, 100, 220);
    if (has_word(name, "BLOOD"))
        water = make_rgba(170, 10, 20);
    else if (has_word(name, "SPARKLING"))
        water = make_rgba(80, 190, 230);
    c.ellipse(16, 20, 14, 9, make_rgba(160, 155, 150));
    // The smaller ellipse sits inside the stone one and leaves a rim visible. A dry fountain shows
    // dull stone here and gets no jets below, whatever water colour was chosen.
    c.ellipse(16, 19, 11, 6.5, has_word(name, "DRY") ? make_rgba(90, 85, 80) : water);
    c.rect(14, 6, 17, 18, make_rgba(170, 165, 160));
    if (!has_word(name, "DRY"))
    {
        c.line(15.5, 5, 9, 14, 1, with_alpha(shade(water, 1.5), 200));
        c.line(15.5, 5, 22, 14, 1, with_alpha(shade(water, 1.5), 200));
    }
    if (has_word(name, "SPARKLING"))
        for (int i = 0; i < 6; ++i)
            c.set(8 + i * 3, 17 + (i % 3), make_rgba(255, 255, 255));
}

// Draws gateways, and also any DNGN_ name that no earlier branch of paint_dungeon_tile claimed.
// The colour starts as one derived from the name, so an unlisted portal still has its own look,
// and the listed words replace it. The first match wins.
void paint_portal(Canvas& c, const std::string& name)
{
    const rgba stone = make_rgba(120, 115, 110);
    rgba inside = hashed_colour(name);
    if (has_word(name, "HELL"))
        inside = make_rgba(200, 40, 10);
    else if (has_word(name, "GEHENNA"))
        inside = make_rgba(240, 120, 20);
    else if (has_word(name, "COCYTUS"))
        inside = make_rgba(150, 210, 250);
    else if (has_word(name, "DIS"))
        inside = make_rgba(90, 100, 120);
    else if (has_word(name, "TARTARUS"))
        inside = make_rgba(40, 90, 50);
    else if (has_word(name, "ZOT"))
        inside = make_rgba(200, 40, 200);
    else if (has_word(name, "ABYSS"))
        inside = make_rgba(60, 20, 70);
    else if (has_word(name, "ARCH"))
        inside = make_rgba(30, 28, 25);
    // The opening is darkened to 0.6 so that the swirl in the full colour stands out against it. A
    // plain ARCH gets no swirl and looks like an empty passage.
    arch(c, stone, shade(inside, 0.6));
    if (!has_word(name, "ARCH"))
        swirl(c, inside);
    if (has_word(name, "LABYRINTH"))
        for (int i = 0; i < 4; ++i)
            c.frame(10 + i * 2, 14 + i * 2, 21 - i * 2, 29 - i * 2, make_rgba(220, 200, 120));
    if (has_word(name, "GEHENNA"))
        for (int i = 0; i < 3; ++i)
        {
            // The flames of Gehenna licking at the arch's foot.
            c.ellipse(11 + i * 5, 27, 2, 3.5, make_rgba(250, 150, 30, 230));
            c.ellipse(11 + i * 5, 28, 1, 2, make_rgba(255, 235, 120));
        }
    if (has_word(name, "EXIT") || has_word(name, "RETURN"))
        c.text_outlined(13, 17, "<", 1, make_rgba(255, 255, 255), make_rgba(0, 0, 0));
}

// Paints overlays and the item slot. Names are compared whole here, not by word, and a name that
// matches none leaves the canvas untouched. Most fills carry a low alpha so that the cell beneath
// can show through.
void paint_mark(Canvas& c, const std::string& name, int variant)
{
    if (name == "BLOOD")
    {
        std::mt19937 rng(name_seed(name, variant));
        const rgba red = make_rgba(150, 0, 10, 210);
        c.ellipse(8 + rng() % 16, 8 + rng() % 16, 5 + rng() % 4, 4 + rng() % 3, red);
        // The variant adds splashes as well as changing the seed: variant 0 has four small drops
        // around the main pool, variant 3 has seven.
        for (int i = 0; i < 4 + variant; ++i)
            c.ellipse(3 + rng() % 26, 3 + rng() % 26, 1 + rng() % 3, 1 + rng() % 2, red);
        return;
    }
    if (name == "HALO")
        c.fill(make_rgba(255, 240, 160, 70));
    else if (name == "RAY")
        c.fill(make_rgba(255, 255, 255, 70));
    else if (name == "RAY_OUT_OF_RANGE")
        c.fill(make_rgba(40, 40, 40, 110));
    else if (name == "TRAVEL_EXCLUSION_BG")
        c.fill(make_rgba(200, 30, 30, 60));
    else if (name == "TRAVEL_EXCLUSION_CENTRE_BG")
        c.fill(make_rgba(200, 30, 30, 120));
    else if (name == "SANCTUARY")
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                c.set(x, y, make_rgba(255, 250, 200, ((x + y) / 4) % 2 ? 50 : 90));
    }
    else if (name == "ITEM_SLOT")
    {
        c.fill(make_rgba(25, 25, 30));
        c.frame(0, 0, 31, 31, make_rgba(80, 80, 90));
        c.frame(1, 1, 30, 30, make_rgba(45, 45, 55));
    }
}
} // namespace

// Sends a tile name to its painter. The order of the tests is part of the logic: whole names and
// prefixes come first, then single words, and the DNGN_ prefix near the end catches the rest as
// portals. A new dungeon feature needs its branch above that one. The bare name HALO lacks the
// underscore of HALO_, so it passes on to paint_mark.
void paint_dungeon_tile(Canvas& c, const std::string& name, int variant, int /*variants*/)
{
    if (name == "DNGN_UNSEEN")
        c.fill(make_rgba(0, 0, 0));
    else if (name == "DNGN_ERROR")
    {
        c.fill(make_rgba(0, 0, 0));
        c.frame(0, 0, 31, 31, make_rgba(255, 0, 0));
        c.text(14, 12, "!", 1, make_rgba(255, 0, 0));
    }
    else if (starts_with(name, "HALO_"))
        paint_halo(c, name, variant);
    else if (starts_with(name, "WALL_"))
        paint_wall(c, name, variant);
    else if (starts_with(name, "FLOOR_"))
        paint_floor(c, name, variant);
    else if (has_word(name, "LAVA") || has_word(name, "WATER"))
        paint_liquid(c, name, variant);
    else if (name == "DNGN_STONE_WALL")
        bricks(c, make_rgba(105, 105, 110), name_seed(name, variant), 16, 16);
    else if (name == "DNGN_METAL_WALL")
    {
        // The seed uses 0 in place of the variant, so every variant of this wall comes out the
        // same; the crystal, wax and transparent walls below do likewise.
        noise_fill(c, make_rgba(120, 130, 145), name_seed(name, 0), 0.2, 2);
        c.frame(0, 0, 31, 31, make_rgba(60, 65, 75));
        // Both loops take the values 4 and 28, which puts one rivet in each corner.
        for (int i = 4; i < 32; i += 24)
            for (int j = 4; j < 32; j += 24)
                c.ellipse(i, j, 1.5, 1.5, make_rgba(200, 205, 215));
    }
    else if (has_word(name, "CRYSTAL") || has_word(name, "WAX") || has_word(name, "TRANSPARENT"))
    {
        const rgba base = has_word(name, "CRYSTAL") ? make_rgba(40, 170, 80)
                          : has_word(name, "WAX")   ? make_rgba(220, 190, 60)
                                                    : make_rgba(160, 200, 220);
        noise_fill(c, base, name_seed(name, 0), 0.5, 4);
        // Starting at -32 lets slanted lines enter from the left edge too. Beginning at 0 would
        // leave the lower left half of the tile without streaks.
        for (int i = -32; i < 32; i += 11)
            c.line(i, 0, i + 32, 32, 1, with_alpha(shade(base, 1.5), 160));
    }
    else if (has_word(name, "DOOR") || has_word(name, "GATE"))
        paint_door(c, name);
    else if (has_word(name, "IDOL") || has_word(name, "STATUE"))
        paint_statue(c, name);
    else if (has_word(name, "TRAP"))
        paint_trap(c, name);
    else if (has_word(name, "STAIRS") || has_word(name, "HATCH"))
        paint_stairs(c, name);
    else if (starts_with(name, "SHOP_") || has_word(name, "SHOP"))
        paint_shop(c, name);
    else if (has_word(name, "ALTAR"))
        paint_altar(c, name);
    else if (has_word(name, "FOUNTAIN"))
        paint_fountain(c, name);
    else if (starts_with(name, "DNGN_"))
        paint_portal(c, name);
    else
        paint_mark(c, name, variant);
}
