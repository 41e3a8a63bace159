#include "frontend/tilereg-title.h"

#include <system_error>

#include "config/files.h"
#include "foundation/version.h"
#include "frontend/quit_signals.h"

REVISION("$Rev: 10184 $");

static const char* const TITLE_PICTURE_FILE = "title.png";

std::future<decoded_picture> TitleRegion::start_decoding_picture()
{
    // The file is looked for here, on the calling thread.
    const std::string path = find_data_file(TITLE_PICTURE_FILE, false, false);
    if (path.empty())
        return {};
    try
    {
        const quit_signals_held_back for_the_worker;
        return std::async(std::launch::async,
                          [path]()
                          {
                              decoded_picture picture;
                              decode_rgba_png(path, true, picture);
                              return picture;
                          });
    }
    catch (const std::system_error&)
    {
        return {};
    }
}

// The picture decoded ahead, or an empty one when there is none or the
// worker failed.
static decoded_picture take_decoded(std::future<decoded_picture>* ahead)
{
    if (!ahead || !ahead->valid())
        return {};
    try
    {
        return ahead->get();
    }
    catch (const std::exception&)
    {
        // Memory ran short on the worker: the ordinary way follows.
        return {};
    }
}

TitleRegion::TitleRegion(int width, int height, bool with_window,
                         std::future<decoded_picture>* ahead)
    : m_picture_quad(&m_picture)
{
    dx = dy = 1;
    decoded_picture picture = take_decoded(ahead);
    if (!with_window)
        return;
    // The tile sheets are required; the title picture is not. A picture
    // decoded ahead is used only when it is the file the ordinary load would
    // read now; any other case goes the ordinary way, with its messages.
    bool loaded = false;
    if (!picture.path.empty() && picture.path == find_data_file(TITLE_PICTURE_FILE, false, false))
        loaded = m_picture.load_from_decoded(picture, true);
    if (!loaded && !m_picture.load_from_file(TITLE_PICTURE_FILE, true, nullptr, true, false))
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
