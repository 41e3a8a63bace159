// A connection of the game's own to the X display, held while SDL opens
// the window.
#include "frontend/x_display_hold.h"

#include <X11/Xlib.h>

#include "foundation/version.h"

REVISION("$Rev: 10822 $");

x_display_hold::x_display_hold() : m_display(XOpenDisplay(nullptr)) {}

x_display_hold::~x_display_hold()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}
