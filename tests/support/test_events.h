// SDL events made by hand for the key-loop and console tests, and a fixture
// that gives each test a fresh headless framework.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "config/macro.h"
#include "config/options.h"
#include "frontend/tilesdl.h"

inline SDL_Event key_event(SDLKey sym, unsigned mod = KMOD_NONE, Uint16 unicode = 0,
                           bool down = true)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = static_cast<SDLMod>(mod);
    e.key.keysym.unicode = unicode;
    return e;
}

inline SDL_Event button_event(int button, int x, int y, bool down = true)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event motion_event(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Each character typed as a plain key with its own character.
inline void queue_typed_text(const std::string& text)
{
    for (unsigned char c : text)
        vezaz_framework.queue_event(key_event(static_cast<SDLKey>(c), KMOD_NONE, c));
}

// A framework opened headless over default options, closed again after
// the test so the next one starts afresh.
struct HeadlessTest : ::testing::Test
{
    HeadlessTest()
    {
        set_default_options(options);
        vezaz_framework.shutdown();
        // A button that an earlier test pressed and never released.
        vezaz_framework.m_mouse_buttons = 0;
        mouse_mode = MOUSE_PASSIVE;
    }
    ~HeadlessTest() override
    {
        vezaz_framework.shutdown();
        vezaz_framework.m_window_width = 1024;
        vezaz_framework.m_window_height = 768;
        set_default_options(options);
        mouse_mode = MOUSE_PASSIVE;
    }
    void open(int width = 1024, int height = 768)
    {
        vezaz_framework.m_window_width = width;
        vezaz_framework.m_window_height = height;
        vezaz_framework.initialise_headless();
    }
};
