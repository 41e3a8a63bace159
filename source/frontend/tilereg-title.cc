#include "frontend/tilereg-title.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10184 $");

TitleRegion::TitleRegion(int width, int height, bool with_window) : m_picture_quad(&m_picture)
{
    dx = dy = 1;
    if (!with_window)
        return;
    // The tile sheets are required; the title picture is not.
    if (!m_picture.load_from_file("title.png", true, nullptr, true, false))
        return;
    place_picture(width, height, m_picture.m_image_width, m_picture.m_image_height,
                  m_picture.m_tex_width, m_picture.m_tex_height);
}

void TitleRegion::place_picture(int width, int height, int image_w, int image_h, unsigned tex_w,
                                unsigned tex_h)
{
    tx = width;
    ty = height;
    // Negative when the picture is larger than the window: it then passes
    // both edges alike.
    bx = (width - image_w) / 2;
    by = (height - image_h) / 2;
    const float w = static_cast<float>(tex_w), h = static_cast<float>(tex_h);
    m_picture_quad.clear();
    m_picture_quad.m_vert.push_back({0, 0, 0, 0});
    m_picture_quad.m_vert.push_back({0, h, 0, 1});
    m_picture_quad.m_vert.push_back({w, h, 1, 1});
    m_picture_quad.m_vert.push_back({w, 0, 1, 0});
}

int TitleRegion::on_mouse_event(const MouseInput&) { return 0; }

void TitleRegion::draw()
{
    if (m_picture_quad.size() == 0)
        return;
    set_cell_transform();
    m_picture_quad.draw();
}

void TitleRegion::clear_contents() {}

void TitleRegion::after_resize() {}
