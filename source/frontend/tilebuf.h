// Render state and vertex buffers. Everything the front end shows is drawn
// from client-side vertex arrays, one buffer a kind of drawing: tile quads
// from a tile sheet, coloured lines, filled rectangles and text. Building the
// vertices is plain memory work; only draw() and apply_render_state talk to
// OpenGL. Regions own their buffers, refill them when their contents change
// and draw them on every redraw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FTFont;
class GenericTexture;
class VezazTexture;
struct formatted_text;

// OpenGL primitives, by their GL values.
enum vertex_primitive
{
    PRIM_POINTS = 0,
    PRIM_LINES = 1,
    PRIM_TRIANGLES = 4,
    PRIM_QUADS = 7
};

// The five switches every draw sets, in the order they are issued.
struct render_state
{
    bool vertex_array = false;
    bool texcoord_array = false;
    bool colour_array = false;
    bool blend = false;
    bool texture = false;
};

// Once the OpenGL context exists: alpha blending and an opaque black clear.
void init_render_state();
// Issues all five switches every time; nothing is cached. With the colour
// array off the current colour becomes opaque white, so textures are untinted.
void apply_render_state(const render_state& state);

struct rgba_colour
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
    rgba_colour() = default;
    rgba_colour(uint8_t _r, uint8_t _g, uint8_t _b, uint8_t _a = 255) : r(_r), g(_g), b(_b), a(_a)
    {
    }
    bool operator==(const rgba_colour& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

// The layouts go to OpenGL unconverted, with their size as the stride.
struct tile_vertex
{
    float pos_x, pos_y;
    float tex_x, tex_y;
};
struct colour_vertex
{
    float pos_x, pos_y;
    rgba_colour col;
};
struct font_vertex
{
    float pos_x, pos_y;
    float tex_x, tex_y;
    rgba_colour col;
};
static_assert(sizeof(tile_vertex) == 16, "tile_vertex layout");
static_assert(sizeof(colour_vertex) == 12, "colour_vertex layout");
static_assert(sizeof(font_vertex) == 20, "font_vertex layout");

// True when count vertices make whole primitives of prim.
bool vertex_count_valid(size_t count, int prim);

template <class V> class vertex_buffer
{
public:
    vertex_buffer(const GenericTexture* tex, int prim) : m_tex(tex), m_prim(prim) {}

    size_t size() const { return m_vert.size(); }
    // The vertices go; the texture and the primitive stay.
    void clear() { m_vert.clear(); }
    // One array draw of the whole buffer; an empty buffer touches no state.
    void draw() const;

    static bool _valid(size_t count, int prim) { return vertex_count_valid(count, prim); }

    // Open to the owner, who may append vertices of this kind itself.
    std::vector<V> m_vert;
    const GenericTexture* m_tex;
    int m_prim;
};

class tile_buffer : public vertex_buffer<tile_vertex>
{
public:
    explicit tile_buffer(const VezazTexture* tex = nullptr);
    void set_texture(const VezazTexture* new_tex);

    // A tile at cell (x, y) in cell units of 32 pixels, moved by (ox, oy)
    // pixels; centre stands it centred on the cell's bottom edge; ymax of 1 or
    // more keeps only the rows above ymax pixels below the top of its box.
    void add_cell_tile(int tile, int x, int y, int ox = 0, int oy = 0, bool centre = false,
                       int ymax = -1);
    // A tile at a pixel position, uncut and uncentred.
    void add_pixel_tile(int tile, float x, float y);

private:
    const VezazTexture* tile_texture() const;
};

class line_buffer : public vertex_buffer<colour_vertex>
{
public:
    line_buffer() : vertex_buffer(nullptr, PRIM_LINES) {}
    void add_line(float x0, float y0, float x1, float y1, const rgba_colour& colour);
    // Top, right, bottom, left.
    void add_outline(float sx, float sy, float ex, float ey, const rgba_colour& colour);
};

class shape_buffer : public vertex_buffer<colour_vertex>
{
public:
    shape_buffer() : vertex_buffer(nullptr, PRIM_QUADS) {}
    void add_rect(float sx, float sy, float ex, float ey, const rgba_colour& colour);
};

class font_buffer : public vertex_buffer<font_vertex>
{
public:
    explicit font_buffer(FTFont* font);
    void add_text(const std::string& text, const rgba_colour& colour, float x, float y);
    void add_formatted(const formatted_text& text, float x, float y);

    FTFont* m_font;
};

// Appends one quad of four vertices in the order the buffers use: (left,
// top), (left, bottom), (right, bottom), (right, top).
void add_font_quad(std::vector<font_vertex>& out, float x0, float y0, float x1, float y1, float s0,
                   float t0, float s1, float t1, const rgba_colour& colour);
