/*
 * Collects vertices in memory and hands each buffer to OpenGL in a single array call. The add
 * methods work out positions and texture coordinates and append to m_vert, two vertices a line and
 * four a quad. Each draw then sets the full render state before pointing OpenGL at the vector, so
 * buffers can be drawn in any order without inheriting switches from one another. Tile and font
 * buffers need a texture by the time they are drawn, while coloured buffers must have none.
 */
#include "frontend/tilebuf.h"

#include <GL/gl.h>

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/version.h"
#include "frontend/tilefont.h"
#include "frontend/tiletex.h"
#include "tiledefs/tiledef_defines.h"

REVISION("$Rev: 9988 $");

void init_render_state()
{
    // Only the blend factors are set here; blending itself is switched on by apply_render_state
    // for each draw.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

static void client_state(GLenum array, bool on)
{
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
}

static void capability(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void apply_render_state(const render_state& state)
{
    client_state(GL_VERTEX_ARRAY, state.vertex_array);
    client_state(GL_TEXTURE_COORD_ARRAY, state.texcoord_array);
    client_state(GL_COLOR_ARRAY, state.colour_array);
    // A draw with the colour array leaves the current colour undefined, so it is set afresh here;
    // otherwise the next tiles could come out tinted.
    if (!state.colour_array)
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    capability(GL_TEXTURE_2D, state.texture);
    capability(GL_BLEND, state.blend);
}

bool vertex_count_valid(size_t count, int prim)
{
    switch (prim)
    {
    case PRIM_POINTS:
        return true;
    case PRIM_LINES:
        return count % 2 == 0;
    case PRIM_TRIANGLES:
        return count % 3 == 0;
    case PRIM_QUADS:
        return count % 4 == 0;
    // Strips, fans and other primitives are refused, whatever the count.
    default:
        return false;
    }
}

template <> void vertex_buffer<tile_vertex>::draw() const
{
    // The early return also keeps &m_vert[0] below from being taken on an empty vector.
    if (m_vert.empty())
        return;
    ASSERT(_valid(size(), m_prim));
    ASSERT(m_tex);

    render_state state;
    state.vertex_array = state.texcoord_array = state.blend = state.texture = true;
    apply_render_state(state);
    m_tex->bind_texture();
    // OpenGL reads the vector's own memory during glDrawArrays. The pointers are set at every draw
    // because appending may have moved that memory.
    glVertexPointer(2, GL_FLOAT, sizeof(tile_vertex), &m_vert[0].pos_x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(tile_vertex), &m_vert[0].tex_x);
    glDrawArrays(m_prim, 0, m_vert.size());
}

template <> void vertex_buffer<colour_vertex>::draw() const
{
    if (m_vert.empty())
        return;
    ASSERT(_valid(size(), m_prim));
    // Texturing stays off for this kind, so a texture set here would be ignored.
    ASSERT(!m_tex);

    render_state state;
    state.vertex_array = state.colour_array = state.blend = true;
    apply_render_state(state);
    glVertexPointer(2, GL_FLOAT, sizeof(colour_vertex), &m_vert[0].pos_x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(colour_vertex), &m_vert[0].col);
    glDrawArrays(m_prim, 0, m_vert.size());
}

template <> void vertex_buffer<font_vertex>::draw() const
{
    if (m_vert.empty())
        return;
    ASSERT(_valid(size(), m_prim));
    ASSERT(m_tex);

    render_state state;
    state.vertex_array = state.texcoord_array = state.colour_array = true;
    state.blend = state.texture = true;
    apply_render_state(state);
    m_tex->bind_texture();
    glVertexPointer(2, GL_FLOAT, sizeof(font_vertex), &m_vert[0].pos_x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(font_vertex), &m_vert[0].tex_x);
    // The four bytes r, g, b, a are read in that order and scaled, 255 becoming 1.0.
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(font_vertex), &m_vert[0].col);
    glDrawArrays(m_prim, 0, m_vert.size());
}

tile_buffer::tile_buffer(const VezazTexture* tex) : vertex_buffer(tex, PRIM_QUADS) {}

// Vertices already added keep coordinates computed from the old sheet's size, so set the sheet
// before adding tiles, or clear the buffer first.
void tile_buffer::set_texture(const VezazTexture* new_tex)
{
    ASSERT(new_tex);
    m_tex = new_tex;
}

const VezazTexture* tile_buffer::tile_texture() const
{
    // Only set_texture and the constructor set m_tex, both from a tile sheet.
    const VezazTexture* tex = static_cast<const VezazTexture*>(m_tex);
    ASSERT(tex);
    const tile_info_func m_info_func = tex->m_info_func;
    ASSERT(m_info_func);
    return tex;
}

static void add_tile_quad(std::vector<tile_vertex>& out, float left, float top, float right,
                          float bottom, float s0, float t0, float s1, float t1)
{
    out.push_back({left, top, s0, t0});
    out.push_back({left, bottom, s0, t1});
    out.push_back({right, bottom, s1, t1});
    out.push_back({right, top, s1, t0});
}

void tile_buffer::add_cell_tile(int tile, int x, int y, int ox, int oy, bool centre, int ymax)
{
    const VezazTexture* tex = tile_texture();
    const tile_rect& r = tex->m_info_func(tile);

    // A tile box 20 wide and 24 high moves by 16 - 10 = 6 pixels right and 32 - 24 = 8 down, so
    // its bottom meets the cell's.
    if (centre)
    {
        ox += 16 - r.width / 2;
        oy += 32 - r.height;
    }

    // With sy 100, ey 130, offset_y 4 and ymax 16 the cut falls at 112, leaving 12 rows. A ymax at
    // or below offset_y is clamped to sy and gives a quad of no height; oy plays no part in the
    // cut.
    int ey = r.ey;
    if (ymax >= 1)
        ey = std::max<int>(r.sy, std::min<int>(r.ey, r.sy + ymax - r.offset_y));

    // Pixels become fractions of a cell: x 3 with an offset of 8 pixels gives 3.25.
    const float left = x + (r.offset_x + ox) / 32.0f;
    const float top = y + (r.offset_y + oy) / 32.0f;
    const float right = left + (r.ex - r.sx) / 32.0f;
    const float bottom = top + (ey - r.sy) / 32.0f;

    // Coordinates are fractions of the sheet, so column 32 of a sheet 128 wide is 0.25. The bottom
    // uses the cut ey, as the quad does, so the image is cropped and not squashed.
    const float w = tex->m_tex_width, h = tex->m_tex_height;
    add_tile_quad(m_vert, left, top, right, bottom, r.sx / w, r.sy / h, r.ex / w, ey / h);
}

// Positions here are in pixels, not cells, so one buffer should not mix these tiles with those of
// add_cell_tile: a single draw gives both the same transform.
void tile_buffer::add_pixel_tile(int tile, float x, float y)
{
    const VezazTexture* tex = tile_texture();
    const tile_rect& r = tex->m_info_func(tile);

    const float left = x + r.offset_x;
    const float top = y + r.offset_y;
    const float right = left + (r.ex - r.sx);
    const float bottom = top + (r.ey - r.sy);

    const float w = tex->m_tex_width, h = tex->m_tex_height;
    add_tile_quad(m_vert, left, top, right, bottom, r.sx / w, r.sy / h, r.ex / w, r.ey / h);
    ASSERT(_valid(size(), m_prim));
}

void line_buffer::add_line(float x0, float y0, float x1, float y1, const rgba_colour& colour)
{
    m_vert.push_back({x0, y0, colour});
    m_vert.push_back({x1, y1, colour});
    ASSERT(_valid(size(), m_prim));
}

// Lines share no vertices, so the four sides take eight, with each corner stored twice.
void line_buffer::add_outline(float sx, float sy, float ex, float ey, const rgba_colour& colour)
{
    add_line(sx, sy, ex, sy, colour);
    add_line(ex, sy, ex, ey, colour);
    add_line(ex, ey, sx, ey, colour);
    add_line(sx, ey, sx, sy, colour);
}

// The corners must run round the rectangle; in a crossed order the quad would fold over itself.
void shape_buffer::add_rect(float sx, float sy, float ex, float ey, const rgba_colour& colour)
{
    m_vert.push_back({sx, sy, colour});
    m_vert.push_back({sx, ey, colour});
    m_vert.push_back({ex, ey, colour});
    m_vert.push_back({ex, sy, colour});
    ASSERT(_valid(size(), m_prim));
}

font_buffer::font_buffer(FTFont* font) : vertex_buffer(nullptr, PRIM_QUADS), m_font(font)
{
    ASSERT(m_font);
    // The base class starts with no texture because the font has to be checked before its atlas is
    // reached.
    m_tex = &m_font->m_atlas;
    // The address of the atlas is never null; what must be there is the
    // uploaded atlas itself, else every text of the buffer would draw blank.
    if (!m_font->m_atlas.m_handle)
        assertion_failed("m_tex", __FILE__, __LINE__);
}

void font_buffer::add_text(const std::string& text, const rgba_colour& colour, float x, float y)
{
    m_font->append_text(m_vert, x, y, text, colour, x);
    // The font appends straight into m_vert, so this checks that it left whole quads behind.
    ASSERT(_valid(size(), m_prim));
}

void font_buffer::add_formatted(const formatted_text& text, float x, float y)
{
    m_font->append_formatted(m_vert, x, y, text, x);
    ASSERT(_valid(size(), m_prim));
}

// It takes a plain vector, so glyph quads can be built without a font_buffer; the one colour is
// copied into all four corners.
void add_font_quad(std::vector<font_vertex>& out, float x0, float y0, float x1, float y1, float s0,
                   float t0, float s1, float t1, const rgba_colour& colour)
{
    out.push_back({x0, y0, s0, t0, colour});
    out.push_back({x0, y1, s0, t1, colour});
    out.push_back({x1, y1, s1, t1, colour});
    out.push_back({x1, y0, s1, t0, colour});
}
