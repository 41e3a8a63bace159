// An RGBA picture and the few drawing primitives the tile painters use:
// filled shapes, lines, tiling noise and a small block font for glyphs.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline bool operator==(rgba x, rgba y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

rgba make_rgba(int r, int g, int b, int a = 255);
rgba shade(rgba c, double factor);  // darker below 1, lighter above
rgba mix(rgba x, rgba y, double t); // t = 0 gives x, 1 gives y
rgba with_alpha(rgba c, int a);

class Canvas
{
public:
    Canvas(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    rgba get(int x, int y) const;
    // Plain store, clipped to the canvas.
    void set(int x, int y, rgba c);
    // Source-over blend, clipped to the canvas.
    void blend(int x, int y, rgba c);

    void fill(rgba c);
    void rect(int x0, int y0, int x1, int y1, rgba c); // inclusive corners, blended
    void frame(int x0, int y0, int x1, int y1, rgba c);
    void ellipse(double cx, double cy, double rx, double ry, rgba c);
    void ring(double cx, double cy, double r_out, double r_in, rgba c);
    void line(double x0, double y0, double x1, double y1, double thick, rgba c);
    void polygon(const std::vector<double>& xy, rgba c); // x0,y0,x1,y1,...
    // Glyphs of the block font, each pixel drawn as a scale x scale square.
    void text(int x, int y, const std::string& s, int scale, rgba c);
    void text_outlined(int x, int y, const std::string& s, int scale, rgba c, rgba edge);
    void paste(const Canvas& src, int dx, int dy);

    const std::vector<rgba>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<rgba> px_;
};

// Width in pixels of a text drawn at the given scale.
int text_width(const std::string& s, int scale);
constexpr int glyph_height = 7;

// Value noise that wraps around a period, so a texture drawn from it tiles
// seamlessly when cells are laid side by side.
class TileNoise
{
public:
    TileNoise(uint32_t seed, int period, int cells);
    double at(double x, double y) const; // 0..1
private:
    int period_, cells_;
    std::vector<double> grid_;
};

uint32_t name_seed(const std::string& name, int variant);
