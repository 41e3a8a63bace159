// Key and mouse input: SDL key events to the game's key codes with their
// modifier blocks, modifier keys and mouse buttons, the dispatch of mouse
// events to the regions of the shown layer, and the key loop run headless
// over queued events (modifiers carried into mouse events, the mouse cursor
// hidden by a key, codes that do not end the wait, the window close).
#include "frontend/tilesdl-input.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "config/options.h"
#include "foundation/state.h"
#include "frontend/headless_driver.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-text.h"
#include "player/player.h"
#include "test_events.h"

namespace
{
SDL_keysym keysym(SDLKey sym, unsigned mod, Uint16 unicode = 0)
{
    SDL_keysym k{};
    k.sym = sym;
    k.mod = static_cast<SDLMod>(mod);
    k.unicode = unicode;
    return k;
}

// A region that records the last mouse event it got and answers with a
// fixed code.
struct recording_region : Region
{
    explicit recording_region(int answer_in) : answer(answer_in) {}
    int on_mouse_event(const MouseInput& event) override
    {
        last = event;
        ++events;
        return answer;
    }
    void draw() override {}
    void clear_contents() override {}
    void after_resize() override {}
    int answer;
    int events = 0;
    MouseInput last;
};
// A region over the whole window that describes whatever the pointer is on.
struct describing_region : recording_region
{
    describing_region() : recording_region(0)
    {
        px = py = 0;
        qx = qy = 5000;
        // Cells of 10 pixels, for the pointer's cell.
        dx = dy = 10;
        mx = my = 500;
    }
    bool hover_description(std::string& desc) override
    {
        desc = "Floor. Bare ground.";
        ++described;
        return true;
    }
    int described = 0;
};
} // namespace

TEST(KeyCodes, SpecialKeysTakeTheirModifierBlocks)
{
    const struct
    {
        SDLKey sym;
        unsigned mod;
        Uint16 unicode;
        int code;
    } cases[] = {
        {SDLK_UP, KMOD_NONE, 0, 130},
        {SDLK_KP8, KMOD_NONE, 0, 130},
        {SDLK_UP, KMOD_LSHIFT, 0, 140},
        {SDLK_UP, KMOD_RCTRL, 0, 150},
        {SDLK_UP, KMOD_LCTRL | KMOD_RSHIFT, 0, 2666},
        {SDLK_UP, KMOD_LALT, 0, 1386},
        {SDLK_UP, KMOD_RALT, 0, 130}, // the right Alt does not count
        {SDLK_KP3, KMOD_NONE, 0, 139},
        {SDLK_PAGEDOWN, KMOD_LSHIFT, 0, 149},
        {SDLK_KP5, KMOD_NONE, 0, 137},
        {SDLK_CLEAR, KMOD_LCTRL, 0, 157},
        {SDLK_KP0, KMOD_NONE, 0, 134},
        {SDLK_BACKSPACE, KMOD_LCTRL, 8, 1520},
        {SDLK_RETURN, KMOD_LSHIFT, 13, 2037},
        {SDLK_RETURN, KMOD_NONE, 13, 13},
        {SDLK_ESCAPE, KMOD_NONE, 27, 27},
        {SDLK_DELETE, KMOD_NONE, 127, 129},
        {SDLK_DELETE, KMOD_RSHIFT, 127, 2153},
        {SDLK_F1, KMOD_NONE, 0, 282},
        {SDLK_F1, KMOD_LSHIFT, 0, 446},
        {SDLK_F1, KMOD_LCTRL, 0, 364},
        {SDLK_F15, KMOD_NONE, 0, 296},
        {SDLK_HELP, KMOD_NONE, 0, 315},
        {SDLK_UNDO, KMOD_LSHIFT | KMOD_LCTRL | KMOD_LALT, 0, 609},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_press_code(keysym(c.sym, c.mod, c.unicode)), c.code)
            << "sym " << c.sym << " mod " << c.mod;
}

TEST(KeyCodes, OtherKeysGiveTheirCharacter)
{
    const struct
    {
        SDLKey sym;
        unsigned mod;
        Uint16 unicode;
        int code;
    } cases[] = {
        {SDLK_a, KMOD_NONE, 'a', 'a'},
        {SDLK_a, KMOD_LSHIFT, 'A', 'A'},
        {SDLK_x, KMOD_LALT, 'x', 3120},
        {SDLK_x, KMOD_RALT, 'x', 'x'},
        {SDLK_p, KMOD_LCTRL, 16, 16}, // the same code a message-area click gives
        {SDLK_TAB, KMOD_NONE, 9, 9},
        {SDLK_SPACE, KMOD_NONE, ' ', ' '},
        {SDLK_KP_PERIOD, KMOD_NONE, '.', '.'},
        {SDLK_KP_ENTER, KMOD_NONE, 13, 13},
        {SDLK_KP_MINUS, KMOD_NONE, '-', '-'},
        {SDLK_e, KMOD_NONE, 233, 0}, // characters of 128 and above are ignored
        {SDLK_LSHIFT, KMOD_LSHIFT, 0, 0},
        {SDLK_LALT, KMOD_LALT, 0, 0}, // no character: no Alt block either
        {SDLK_NUMLOCK, KMOD_NONE, 0, 0},
        {SDLK_CAPSLOCK, KMOD_NONE, 0, 0},
        {SDLK_LSUPER, KMOD_NONE, 0, 0},
        {SDLK_COMPOSE, KMOD_NONE, 0, 0},
        {SDLK_MODE, KMOD_NONE, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_press_code(keysym(c.sym, c.mod, c.unicode)), c.code)
            << "sym " << c.sym << " mod " << c.mod;
}

TEST(KeyCodes, FunctionKeyBlocksDoNotOverlap)
{
    std::vector<bool> seen(700, false);
    for (int m = 0; m < 8; ++m)
    {
        const unsigned mod =
            ((m & 4) ? KMOD_LSHIFT : 0) | ((m & 2) ? KMOD_LCTRL : 0) | ((m & 1) ? KMOD_LALT : 0);
        for (int sym = SDLK_F1; sym <= SDLK_UNDO; ++sym)
        {
            if (sym > SDLK_F15 && sym < SDLK_HELP)
                continue;
            const int code = key_press_code(keysym(static_cast<SDLKey>(sym), mod));
            ASSERT_GE(code, 282);
            ASSERT_LE(code, 609);
            EXPECT_FALSE(seen[code]) << code;
            seen[code] = true;
        }
    }
}

TEST(KeyCodes, ModifierKeysAndMouseButtons)
{
    EXPECT_EQ(modifier_key_bit(SDLK_LSHIFT), KEY_MOD_SHIFT);
    EXPECT_EQ(modifier_key_bit(SDLK_RSHIFT), KEY_MOD_SHIFT);
    EXPECT_EQ(modifier_key_bit(SDLK_LCTRL), KEY_MOD_CTRL);
    EXPECT_EQ(modifier_key_bit(SDLK_RCTRL), KEY_MOD_CTRL);
    EXPECT_EQ(modifier_key_bit(SDLK_RALT), KEY_MOD_ALT);
    EXPECT_EQ(modifier_key_bit(SDLK_LALT), KEY_MOD_ALT);
    EXPECT_EQ(modifier_key_bit(SDLK_a), 0);
    EXPECT_EQ(modifier_key_bit(SDLK_LMETA), 0);

    const struct
    {
        int sdl_button;
        int button;
    } buttons[] = {
        {SDL_BUTTON_LEFT, MOUSE_LEFT},
        {SDL_BUTTON_MIDDLE, MOUSE_MIDDLE},
        {SDL_BUTTON_RIGHT, MOUSE_RIGHT},
        {SDL_BUTTON_WHEELUP, MOUSE_SCROLL_UP},
        {SDL_BUTTON_WHEELDOWN, MOUSE_SCROLL_DOWN},
        {6, 0},
    };
    for (const auto& b : buttons)
    {
        const SDL_Event down = button_event(b.sdl_button, 12, 34);
        const MouseInput in = mouse_button_to_input(down.button);
        EXPECT_EQ(in.kind, MOUSE_PRESS);
        EXPECT_EQ(in.button, b.button);
        EXPECT_EQ(in.x, 12);
        EXPECT_EQ(in.y, 34);
        const SDL_Event up = button_event(b.sdl_button, 1, 2, false);
        EXPECT_EQ(mouse_button_to_input(up.button).kind, MOUSE_RELEASE);
    }
}

using KeyLoopTest = HeadlessTest;

TEST_F(KeyLoopTest, MouseEventsReachEveryRegionAndTheLastAnswerWins)
{
    open();
    recording_region first(7), silent(0), last(9);
    vezaz_framework.m_layers[LAYER_CRT] = {&first, &silent, &last};

    MouseInput click;
    click.kind = MOUSE_PRESS;
    click.button = MOUSE_LEFT;
    click.x = click.y = 5000; // over none of them
    EXPECT_EQ(vezaz_framework.dispatch_mouse(click), 9);
    EXPECT_EQ(first.events, 1);
    EXPECT_EQ(silent.events, 1);

    vezaz_framework.m_layers[LAYER_CRT].clear();
}

TEST_F(KeyLoopTest, FallbackCodesOnlyWhileAnyKeyIsAwaited)
{
    open();
    goto_region_xy(1, 1, TEXT_REGION_MESSAGE); // the game layer
    const struct
    {
        int mode, button, kind, code;
    } cases[] = {
        {MOUSE_ANY_KEY, MOUSE_LEFT, MOUSE_PRESS, MOUSE_KEY_CLICK},
        {MOUSE_ANY_KEY, MOUSE_RIGHT, MOUSE_PRESS, MOUSE_KEY_CMD},
        {MOUSE_ANY_KEY, MOUSE_MIDDLE, MOUSE_PRESS, 0},
        {MOUSE_ANY_KEY, MOUSE_LEFT, MOUSE_RELEASE, 0},
        {MOUSE_PASSIVE, MOUSE_LEFT, MOUSE_PRESS, 0},
        {MOUSE_COMMAND, MOUSE_RIGHT, MOUSE_PRESS, 0},
    };
    for (const auto& c : cases)
    {
        mouse_mode = c.mode;
        MouseInput in;
        in.kind = c.kind;
        in.button = c.button;
        // Below every region of the game layer.
        in.x = 5;
        in.y = 5000;
        EXPECT_EQ(vezaz_framework.dispatch_mouse(in), c.code) << c.mode << " " << c.button;
    }
}

TEST_F(KeyLoopTest, TextScreenClickIsAKeyInEveryMode)
{
    open();
    for (int mode : {MOUSE_PASSIVE, MOUSE_COMMAND, MOUSE_ANY_KEY, MOUSE_MACRO_EDIT})
    {
        mouse_mode = mode;
        vezaz_framework.queue_event(button_event(SDL_BUTTON_LEFT, 100, 100));
        EXPECT_EQ(vezaz_framework.get_key(), MOUSE_KEY_CLICK) << mode;
    }
}

TEST_F(KeyLoopTest, ZeroCodesDoNotEndTheWait)
{
    open();
    vezaz_framework.queue_event(key_event(SDLK_LSHIFT, KMOD_LSHIFT));
    vezaz_framework.queue_event(key_event(SDLK_e, KMOD_NONE, 233));
    vezaz_framework.queue_event(key_event(SDLK_a, KMOD_NONE, 'a', false));
    vezaz_framework.queue_event(motion_event(10, 10));
    vezaz_framework.queue_event(key_event(SDLK_b, KMOD_NONE, 'b'));
    EXPECT_EQ(vezaz_framework.get_key(), 'b');
    EXPECT_EQ(vezaz_framework.queued_events(), 0u);
}

TEST_F(KeyLoopTest, HeldModifiersAndButtonsGoWithMouseEvents)
{
    open();
    recording_region watcher(0);
    vezaz_framework.m_layers[LAYER_CRT].push_back(&watcher);

    vezaz_framework.queue_event(key_event(SDLK_LSHIFT, KMOD_LSHIFT));
    vezaz_framework.queue_event(button_event(SDL_BUTTON_RIGHT, 40, 50));
    vezaz_framework.queue_event(motion_event(41, 52));
    vezaz_framework.queue_event(key_event(SDLK_LSHIFT, KMOD_NONE, 0, false));
    vezaz_framework.queue_event(button_event(SDL_BUTTON_RIGHT, 41, 52, false));
    vezaz_framework.queue_key('q');
    EXPECT_EQ(vezaz_framework.get_key(), 'q');

    // The release came after Shift went up; the motion before it.
    EXPECT_EQ(watcher.events, 3);
    EXPECT_EQ(watcher.last.kind, MOUSE_RELEASE);
    EXPECT_EQ(watcher.last.held, 0);
    EXPECT_EQ(watcher.last.modifiers, 0);
    EXPECT_EQ(vezaz_framework.m_mouse_x, 41);
    EXPECT_EQ(vezaz_framework.m_mouse_y, 52);

    vezaz_framework.queue_event(key_event(SDLK_RCTRL, KMOD_RCTRL));
    vezaz_framework.queue_event(button_event(SDL_BUTTON_MIDDLE, 3, 4));
    vezaz_framework.queue_event(motion_event(5, 6));
    vezaz_framework.queue_key('q');
    vezaz_framework.get_key();
    EXPECT_EQ(watcher.last.kind, MOUSE_MOVE);
    EXPECT_EQ(watcher.last.button, 0);
    EXPECT_EQ(watcher.last.held, MOUSE_MIDDLE);
    EXPECT_EQ(watcher.last.modifiers, KEY_MOD_CTRL);

    vezaz_framework.m_layers[LAYER_CRT].pop_back();
}

TEST_F(KeyLoopTest, AKeyHidesTheMouseCursorAndStopsTooltips)
{
    open();
    vezaz_framework.m_dungeon_region->set_cursor_slot(VIEW_CURSOR_MOUSE, coord_def(5, 6));
    vezaz_framework.queue_event(key_event(SDLK_UP));
    EXPECT_EQ(vezaz_framework.get_key(), CK_UP);
    EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), NO_CURSOR);
    EXPECT_EQ(vezaz_framework.m_last_mouse_activity, ~0U);
    // The next call starts with a redraw.
    EXPECT_TRUE(vezaz_framework.needs_redraw());
}

// The pointer left resting on the map since before the last command (a
// click that moved the player, say) brings back no description over the
// messages that command printed; nor does a key leave one standing while
// the command it starts prints its messages.
TEST_F(KeyLoopTest, NewMessagesAreNotCoveredByAHoverText)
{
    open();
    goto_region_xy(1, 1, TEXT_REGION_MESSAGE); // the game layer
    describing_region describer;
    std::vector<Region*>& layer = vezaz_framework.m_layers[LAYER_NORMAL];
    layer.insert(layer.begin(), &describer);
    vezaz_framework.m_mouse_x = vezaz_framework.m_mouse_y = 100;

    SDL_Event tick{};
    tick.type = TOOLTIP_TIMER_EVENT;
    for (const bool with_timer_tick : {true, false})
    {
        vezaz_framework.m_last_mouse_activity = SDL_GetTicks() - 2000;
        // Drawn long ago: nothing holds the hover text back for a redraw.
        vezaz_framework.m_need_redraw = false;
        if (with_timer_tick)
            vezaz_framework.queue_event(tick);
        vezaz_framework.queue_event(key_event(SDLK_a, KMOD_NONE, 'a'));
        EXPECT_EQ(vezaz_framework.get_key(), 'a');
        EXPECT_EQ(vezaz_framework.m_message_region->m_hover_text, "") << with_timer_tick;
    }

    // Read between the events: the key comes from the key source once the
    // queued ones are handled, and the source reads the hover text then.
    static std::string hover_before_key;
    static bool moved_long_ago;
    set_headless_key_source(
        []
        {
            hover_before_key = vezaz_framework.m_message_region->m_hover_text;
            // The key comes a while after the pointer's move and the redraw
            // it brought (more than the 30 ms between hover redraws): the
            // key's own event looks at the pointer again.
            if (moved_long_ago)
                SDL_Delay(40);
            return static_cast<int>('a');
        });
    // The pointer resting since before this wait: the timer's tick brings
    // no description.
    vezaz_framework.m_last_mouse_activity = SDL_GetTicks() - 2000;
    vezaz_framework.m_need_redraw = false;
    moved_long_ago = false;
    hover_before_key = "unread";
    vezaz_framework.queue_event(tick);
    EXPECT_EQ(vezaz_framework.get_key(), 'a');
    EXPECT_EQ(hover_before_key, "") << "the tick described the cell the pointer rested on";

    // The pointer moved during the wait: the key's event describes its
    // cell, and the key leaves no description over what it sets off. (No
    // timed redraw comes between the move and the key.)
    options.tile_update_rate = 1000000;
    vezaz_framework.m_last_mouse_activity = SDL_GetTicks() - 2000;
    vezaz_framework.m_need_redraw = false;
    moved_long_ago = true;
    describer.described = 0;
    vezaz_framework.queue_event(motion_event(200, 200));
    EXPECT_EQ(vezaz_framework.get_key(), 'a');
    EXPECT_GT(describer.described, 0) << "the key's event looked at the pointer";
    EXPECT_EQ(vezaz_framework.m_message_region->m_hover_text, "");
    set_headless_key_source(nullptr);
    layer.erase(layer.begin());
}

TEST_F(KeyLoopTest, KeyWaitingCountsOnlyKeyPresses)
{
    open();
    vezaz_framework.queue_event(button_event(SDL_BUTTON_LEFT, 1, 1));
    vezaz_framework.queue_event(key_event(SDLK_a, KMOD_NONE, 'a', false));
    EXPECT_FALSE(vezaz_framework.key_waiting());
    vezaz_framework.queue_event(key_event(SDLK_a, KMOD_NONE, 'a'));
    EXPECT_TRUE(vezaz_framework.key_waiting());
}

TEST_F(KeyLoopTest, AnEmptyQueueIsAFaultOfTheTest)
{
    open();
    EXPECT_DEATH(vezaz_framework.get_key(), "no input is queued");
}

namespace
{
struct announcing_hook : yorel_exit_hook
{
    void restore() override { fprintf(stderr, "restored the display\n"); }
};
} // namespace

TEST_F(KeyLoopTest, ClosingTheWindowWithoutAGameEndsAtOnce)
{
    open();
    yorel_state.need_save = false;
    announcing_hook hook;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    vezaz_framework.queue_event(quit);
    EXPECT_EXIT(vezaz_framework.get_key(), ::testing::ExitedWithCode(0), "");
}

TEST_F(KeyLoopTest, ClosingTheWindowMidGameRestoresTheHooksAndSaves)
{
    open();
    announcing_hook hook;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    vezaz_framework.queue_event(quit);
    EXPECT_EXIT(
        {
            yorel_state.need_save = true;
            vezaz_framework.get_key();
        },
        ::testing::ExitedWithCode(0), "restored the display(.|\n)*See you soon");
}
