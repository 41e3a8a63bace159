/*
 * Rasterises shapes, text and pasted pictures into a row-major vector of RGBA pixels, and supplies
 * repeatable noise and seeds for textures. Shape routines walk a bounding box or scanlines, test
 * pixel centres (x + 0.5, y + 0.5), and hand the covered pixels to Canvas::blend, which does the
 * clipping and compositing for them. Text goes through rect to the same place, so later drawing
 * lies over earlier drawing. Canvas::set and Canvas::fill bypass blending and overwrite alpha too.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

rgba make_rgba(int r, int g, int b, int a)
{
    // Clamping must come before the narrowing cast: 300 becomes 255 here, where a bare cast would
    // wrap it to 44.
    auto clamp = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return {clamp(r), clamp(g), clamp(b), clamp(a)};
}

rgba shade(rgba c, double f)
{
    // Up to 1 the factor scales the channels towards black, and a negative factor clamps to black.
    // Alpha is kept on both paths.
    if (f <= 1.0)
        return make_rgba(int(c.r * f), int(c.g * f), int(c.b * f), c.a);
    // Above 1 the excess is the fraction of the way to white: factor 1.25 takes a channel of 100
    // to 100 + 155 * 0.25 = 138.75, cut to 138. From 2 upwards the result is white.
    const double t = std::min(1.0, f - 1.0);
    return make_rgba(int(c.r + (255 - c.r) * t), int(c.g + (255 - c.g) * t),
                     int(c.b + (255 - c.b) * t), c.a);
}

rgba mix(rgba x, rgba y, double t)
{
    // t is not limited to 0..1: values outside extrapolate, and make_rgba clamps each channel.
    // Fractions are cut, so halfway from 0 to 255 gives 127.
    return make_rgba(int(x.r + (y.r - x.r) * t), int(x.g + (y.g - x.g) * t),
                     int(x.b + (y.b - x.b) * t), int(x.a + (y.a - x.a) * t));
}

rgba with_alpha(rgba c, int a)
{
    c.a = static_cast<uint8_t>(std::clamp(a, 0, 255));
    return c;
}

// The cast makes the product a size_t rather than an int. Pixels start as transparent black
// through the defaults of rgba. Neither size may be negative.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

rgba Canvas::get(int x, int y) const
{
    // Outside the canvas reads as transparent black, so callers may sample past the edges.
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return {};
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, rgba c)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::blend(int x, int y, rgba c)
{
    // Skipping zero alpha also guards the division below: with sa above 0, oa cannot be 0 even
    // over a transparent pixel.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0)
        return;
    rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    const double sa = c.a / 255.0, da = d.a / 255.0;
    // Colours are stored without alpha multiplied in, hence the division by oa. Alpha 128 with
    // channel 200 over an opaque 100 gives 200 * 0.502 + 100 * 0.498, about 150; over a
    // transparent pixel the source channel comes through unchanged.
    const double oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t t)
    { return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa)); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

void Canvas::fill(rgba c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::rect(int x0, int y0, int x1, int y1, rgba c)
{
    // Corners may come in either order, and equal corners paint one pixel.
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            blend(x, y, c);
}

// Unlike rect, this expects x0 <= x1 and y0 <= y1.
void Canvas::frame(int x0, int y0, int x1, int y1, rgba c)
{
    for (int x = x0; x <= x1; ++x)
    {
        blend(x, y0, c);
        blend(x, y1, c);
    }
    // The sides leave out rows y0 and y1, which the loop above has painted; a translucent colour
    // would otherwise be blended twice at the corners.
    for (int y = y0 + 1; y < y1; ++y)
    {
        blend(x0, y, c);
        blend(x1, y, c);
    }
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, rgba c)
{
    if (rx <= 0 || ry <= 0)
        return;
    // The box is widened by a pixel on each side because int() cuts towards zero; the test inside
    // decides what is painted.
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x)
        {
            // Offsets are scaled by the radii so that the edge lies at distance 1. With cx = 8 and
            // rx = 8, pixel 0 gives dx = -0.9375 and pixel -1 gives -1.0625, so the shape spans
            // columns 0 to 15.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                blend(x, y, c);
        }
}

void Canvas::ring(double cx, double cy, double r_out, double r_in, rgba c)
{
    for (int y = int(cy - r_out) - 1; y <= int(cy + r_out) + 1; ++y)
        for (int x = int(cx - r_out) - 1; x <= int(cx + r_out) + 1; ++x)
        {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Both edges count as inside; an r_in of 0 or less gives a full disc.
            if (d <= r_out && d >= r_in)
                blend(x, y, c);
        }
}

// Paints each pixel whose centre lies within thick / 2 of the segment, which gives round ends.
// Whole coordinates fall between pixel centres: a horizontal line at y = 3 with thick 1 covers
// rows 2 and 3, while y = 3.5 covers row 3 alone.
void Canvas::line(double x0, double y0, double x1, double y1, double thick, rgba c)
{
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double r = thick / 2.0;
    const int minx = int(std::min(x0, x1) - r) - 1, maxx = int(std::max(x0, x1) + r) + 1;
    const int miny = int(std::min(y0, y1) - r) - 1, maxy = int(std::max(y0, y1) + r) + 1;
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x)
        {
            const double px = x + 0.5, py = y + 0.5;
            double t = 0;
            // t is the pixel's projection along the segment, clamped so that points beyond an end
            // measure to that end. A zero length keeps t at 0, avoiding the division and leaving a
            // round dot.
            if (len > 0)
                t = std::clamp(((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (len * len), 0.0,
                               1.0);
            const double qx = x0 + t * (x1 - x0), qy = y0 + t * (y1 - y0);
            if (std::hypot(px - qx, py - qy) <= r)
                blend(x, y, c);
        }
}

void Canvas::polygon(const std::vector<double>& xy, rgba c)
{
    // An odd trailing value is ignored.
    const size_t n = xy.size() / 2;
    if (n < 3)
        return;
    double miny = xy[1], maxy = xy[1];
    for (size_t i = 0; i < n; ++i)
    {
        miny = std::min(miny, xy[2 * i + 1]);
        maxy = std::max(maxy, xy[2 * i + 1]);
    }
    for (int y = int(miny); y <= int(maxy); ++y)
    {
        const double py = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < n; ++i)
        {
            const double ax = xy[2 * i], ay = xy[2 * i + 1];
            const double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // One end is tested with <= and the other with >, so a vertex exactly on the scanline
            // is not counted for both edges passing through it, and the crossings stay even in
            // number. Horizontal edges never pass, so by - ay is not 0.
            if ((ay <= py && by > py) || (by <= py && ay > py))
                xs.push_back(ax + (py - ay) * (bx - ax) / (by - ay));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit, so areas overlapped twice by the outline
        // stay empty. Crossings at 2.0 and 5.0 fill pixels 2 to 4, whose centres lie between them.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x <= int(std::floor(xs[i + 1] - 0.5)); ++x)
                blend(x, y, c);
    }
}

namespace
{
// 5 x 7 block glyphs, one string of 7 rows of 5 columns each.
const std::map<char, const char*>& font()
{
    // Built once, on the first call. Pixel (column, row) is character row * 5 + column, so row 2,
    // column 3 is character 13; a dropped space would shift everything after it.
    static const std::map<char, const char*> glyphs = {
        {'A', " ### #   ##   #######   ##   ##   #"},
        {'B', "#### #   ##   ##### #   ##   ##### "},
        {'C', " ### #   ##    #    #    #   # ### "},
        {'D', "#### #   ##   ##   ##   ##   ##### "},
        {'E', "######    #### #    #    #    #####"},
        {'F', "######    #### #    #    #    #    "},
        {'G', " ### #   ##    # ####   ##   # ### "},
        {'H', "#   ##   #######   ##   ##   ##   #"},
        {'I', " ###   #    #    #    #    #   ### "},
        {'J', "  ###   #    #    # #  # #  #  ##  "},
        {'K', "#   ##  # ###  #  # #   ##   ##   #"},
        {'L', "#    #    #    #    #    #    #####"},
        {'M', "#   ### ### # ##   ##   ##   ##   #"},
        {'N', "#   ###  ## # ##  ###   ##   ##   #"},
        {'O', " ### #   ##   ##   ##   ##   # ### "},
        {'P', "#### #   ##   ##### #    #    #    "},
        {'Q', " ### #   ##   ##   ## # ##  #  ## #"},
        {'R', "#### #   ##   ##### # #  #  # #   #"},
        {'S', " #####    #     ###     #    ##### "},
        {'T', "#####  #    #    #    #    #    #  "},
        {'U', "#   ##   ##   ##   ##   ##   # ### "},
        {'V', "#   ##   ##   ##   # # #  # #   #  "},
        {'W', "#   ##   ##   ## # ## # ### ###   #"},
        {'X', "#   # # #   #   # # #   ##   ##   #"},
        {'Y', "#   # # #   #    #    #    #    #  "},
        {'Z', "#####    #   #   #   #   #    #####"},
        {'0', " ### #   ##  ### # ###  ##   # ### "},
        {'1', "  #   ##    #    #    #    #   ### "},
        {'2', " ### #   #    #   #   #   #   #####"},
        {'3', "#####   #   #     #     ##   # ### "},
        {'4', "   #   ##  # # #  # #####   #    # "},
        {'5', "######    ####     #    ##   # ### "},
        {'6', "  ##  #   #    #### #   ##   # ### "},
        {'7', "#####    #   #   #    #    #    #  "},
        {'8', " ### #   ##   # ### #   ##   # ### "},
        {'9', " ### #   ##   # ####    #   #  ##  "},
        {'?', " ### #   #    #   #   #         #  "},
        {'!', "  #    #    #    #    #         #  "},
        {'+', "       #    #  #####  #    #       "},
        {'-', "               #####               "},
        {'*', "       # # # ### ##### ### # # #   "},
        {'=', "          #####     #####          "},
        {'/', "    #    #   #   #   #   #    #    "},
        {'~', "           ## ## # ##              "},
        {'^', "  #   # # #   #                    "},
        {'>', " #     #     #   #   #   #         "},
        {'<', "   #   #   #     #     #     #     "},
        {'.', "                                #  "},
        {':', "       #         #                 "},
        {'&', " ##  #  # # #   #   # # # #  #  # #"},
        {'%', "##   ##  #   #   #   #   #  ##   ##"},
        {'#', " # # ##### # #  # # ##### # #      "},
        {' ', "                                   "},
        {'(', "   #   #   #    #    #     #     # "},
        {')', " #     #     #    #    #   #   #   "},
        // The small letters and the rest of the map's signs, so that a
        // monster's letter reads as on the text map ('b' a bat, 'B' a beetle).
        {'a', "           ###     # #####   # ####"},
        {'b', "#    #    # ## ##  ##   ##   ##### "},
        {'c', "           ### #    #    #   # ### "},
        {'d', "    #    # ## ##  ###   ##   # ####"},
        {'e', "           ### #   #######     ### "},
        {'f', "  ##  #  # #   ###   #    #    #   "},
        {'g', "      #####   ##   # ####    # ### "},
        {'h', "#    #    # ## ##  ##   ##   ##   #"},
        {'i', "  #        ##    #    #    #   ### "},
        {'j', "   #        ##    #    # #  #  ##  "},
        {'k', "#    #    #  # # #  ##   # #  #  # "},
        {'l', " ##    #    #    #    #    #   ### "},
        {'m', "          ## # # # ## # ##   ##   #"},
        {'n', "          # ## ##  ##   ##   ##   #"},
        {'o', "           ### #   ##   ##   # ### "},
        {'p', "     #### #   ##   ##### #    #    "},
        {'q', "      ## ##  ###   # ####    #    #"},
        {'r', "          # ## ##  ##    #    #    "},
        {'s', "           #####     ###     ##### "},
        {'t', " #    #   ###   #    #    #  #  ## "},
        {'u', "          #   ##   ##   ##  ## ## #"},
        {'v', "          #   ##   ##   # # #   #  "},
        {'w', "          #   ##   ## # ## # # # # "},
        {'x', "          #   # # #   #   # # #   #"},
        {'y', "     #   ##   ##   # ####    # ### "},
        {'z', "          #####   #   #   #   #####"},
        {'@', " ### #   ## #### # ## ####     ### "},
        {';', "       #              #    #   #   "},
        {'$', "  #   ##### #   ###   # #####   #  "},
        {'[', " ###  #    #    #    #    #    ### "},
    };
    return glyphs;
}
} // namespace

int text_width(const std::string& s, int scale)
{
    // Each character advances 6 * scale: five columns and a gap. The last gap is taken off, so
    // three characters at scale 2 give 36 - 2 = 34; an empty string would otherwise come out
    // negative.
    return s.empty() ? 0 : static_cast<int>(s.size()) * 6 * scale - scale;
}

void Canvas::text(int x, int y, const std::string& s, int scale, rgba c)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        auto it = font().find(s[i]);
        // The exact character is tried first, then its upper case, then '?', so ']' is drawn as
        // '?'.
        if (it == font().end())
            it = font().find(static_cast<char>(std::toupper(static_cast<unsigned char>(s[i]))));
        if (it == font().end())
            it = font().find('?');
        const std::string rows = it->second;
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
            {
                const size_t k = static_cast<size_t>(gy) * 5 + gx;
                // The size check leaves the rest of a short glyph blank instead of reading past
                // its end.
                if (k < rows.size() && rows[k] == '#')
                    rect(x + static_cast<int>(i) * 6 * scale + gx * scale, y + gy * scale,
                         x + static_cast<int>(i) * 6 * scale + gx * scale + scale - 1,
                         y + gy * scale + scale - 1, c);
            }
    }
}

void Canvas::text_outlined(int x, int y, const std::string& s, int scale, rgba c, rgba edge)
{
    // The edge copies go down first so that the final text covers them inside the strokes. The
    // offset is one pixel at any scale, so the result reaches one pixel beyond the plain text on
    // each side.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                text(x + dx, y + dy, s, scale, edge);
    text(x, y, s, scale, c);
}

void Canvas::paste(const Canvas& src, int dx, int dy)
{
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            blend(x + dx, y + dy, src.get(x, y));
}

// Period is the repeat length in the units passed to at(), and cells the number of random values
// along each axis. Both must be positive.
TileNoise::TileNoise(uint32_t seed, int period, int cells)
    : period_(period), cells_(cells), grid_(static_cast<size_t>(cells) * cells)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(0.0, 1.0);
    for (double& v : grid_)
        v = d(rng);
}

double TileNoise::at(double x, double y) const
{
    const double cell = double(period_) / cells_;
    // With period 32 and 4 cells, a cell is 8 wide, so x = 20 lies halfway through cell 2. Floor
    // keeps tx in 0..1 for negative x as well: -4 gives cell -1 and tx 0.5.
    const double fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    auto g = [&](int a, int b)
    {
        // The remainder of a negative number is negative, so cells_ is added and the remainder
        // taken again: with 4 cells, -1 becomes 3 and 4 becomes 0. This wrap makes opposite edges
        // meet.
        a = ((a % cells_) + cells_) % cells_;
        b = ((b % cells_) + cells_) % cells_;
        return grid_[static_cast<size_t>(b) * cells_ + a];
    };
    // The curve is flat at 0 and 1, which avoids visible creases along cell borders; 0.25 becomes
    // 0.15625.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double sx = smooth(tx), sy = smooth(ty);
    const double top = g(ix, iy) * (1 - sx) + g(ix + 1, iy) * sx;
    const double bot = g(ix, iy + 1) * (1 - sx) + g(ix + 1, iy + 1) * sx;
    return top * (1 - sy) + bot * sy;
}

uint32_t name_seed(const std::string& name, int variant)
{
    // FNV-1a: stable across runs and platforms, so the sheets are reproducible.
    uint32_t h = 2166136261u;
    // Unsigned bytes keep the hash the same whether or not plain char is signed.
    for (unsigned char ch : name)
        h = (h ^ ch) * 16777619u;
    // The variant goes in as one whole value; as the multiplier is odd, different variants of one
    // name always get different seeds.
    h = (h ^ static_cast<uint32_t>(variant + 1)) * 16777619u;
    return h;
}
