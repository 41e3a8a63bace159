#include "window_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// The display stays open for the test program's life: a screenshot is
// taken after nearly every key.
Display* display()
{
    static Display* const opened = XOpenDisplay(nullptr);
    return opened;
}

int handle_error(Display*, XErrorEvent*) { return 0; }

// The offset of a colour mask's lowest bit.
int shift_of(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

bool capture_window(unsigned long window, int& w, int& h, std::vector<uint32_t>& px)
{
    Display* const d = display();
    if (!d)
        return false;
    // A window that has gone is an error of the request, not of the test
    // program: it only makes the capture fail.
    XErrorHandler kept = XSetErrorHandler(handle_error);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(d, window, &attributes) && attributes.map_state == IsViewable)
        image = XGetImage(d, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    XSync(d, False);
    XSetErrorHandler(kept);
    if (!image)
        return false;
    w = image->width;
    h = image->height;
    px.resize(static_cast<size_t>(w) * h);
    const int rs = shift_of(image->red_mask), gs = shift_of(image->green_mask),
              bs = shift_of(image->blue_mask);
    const unsigned long rm = image->red_mask >> rs, gm = image->green_mask >> gs,
                        bm = image->blue_mask >> bs;
    // The usual 24-bit visual in 32-bit pixels is copied row by row.
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000
        && image->green_mask == 0xff00 && image->blue_mask == 0xff)
    {
        for (int y = 0; y < h; ++y)
        {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(
                image->data + static_cast<size_t>(y) * image->bytes_per_line);
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] = 0xff000000u | row[x];
        }
        XDestroyImage(image);
        return true;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const unsigned long p = XGetPixel(image, x, y);
            // Each channel scaled to eight bits (a 24-bit visual has them so).
            const uint32_t r = ((p >> rs) & rm) * 255 / (rm ? rm : 1);
            const uint32_t g = ((p >> gs) & gm) * 255 / (gm ? gm : 1);
            const uint32_t b = ((p >> bs) & bm) * 255 / (bm ? bm : 1);
            px[static_cast<size_t>(y) * w + x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    XDestroyImage(image);
    return true;
}

bool ask_window_to_close(unsigned long window)
{
    Display* const shown = display();
    if (!shown)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(shown, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(shown, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(shown, window, False, NoEventMask, &event);
    XFlush(shown);
    return true;
}
