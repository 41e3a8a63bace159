// The title picture shown centred at start-up until a key is pressed.
#pragma once

#include <future>

#include "frontend/tilebuf.h"
#include "frontend/tilereg.h"
#include "frontend/tiletex.h"

// The region works in pixels (cell size 1, no cells) and covers the window;
// the picture keeps its natural size, centred, and may pass the window's
// edges. A missing or unreadable "title.png" is no failure: the region then
// shows nothing.
class TitleRegion : public Region
{
public:
    // Loads the picture only with_window (an OpenGL context to upload to),
    // taking the one decoded ahead when it came from the file the ordinary
    // load would read now.
    TitleRegion(int width, int height, bool with_window = true,
                std::future<decoded_picture>* ahead = nullptr);

    // Starts decoding "title.png" on a worker thread, so that the decoding
    // overlaps the opening of the window; the worker touches nothing but the
    // file and its own buffer. Without a thread to be had the result is not
    // valid and the picture is loaded the ordinary way.
    static std::future<decoded_picture> start_decoding_picture();

    int on_mouse_event(const MouseInput& event) override;
    void draw() override;
    void clear_contents() override;
    void after_resize() override;

    VezazTexture m_picture;
    tile_buffer m_picture_quad;

    // The quad and borders for a picture of image_w x image_h pixels held in
    // a texture of tex_w x tex_h in a window of width x height.
    void place_picture(int width, int height, int image_w, int image_h, unsigned tex_w,
                       unsigned tex_h);
};
