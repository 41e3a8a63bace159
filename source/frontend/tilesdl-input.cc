// The key and mouse loop of the framework and the translation of SDL events
// into the game's key codes.
#include "frontend/tilesdl-input.h"

#include <SDL/SDL_syswm.h>
#include <poll.h>

#include <cstdio>

#include "config/macro.h"
#include "config/options.h"
#include "files/savefile.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "frontend/headless_driver.h"
#include "frontend/input_report.h"
#include "frontend/quit_signals.h"
#include "frontend/screen_text_dump.h"
#include "frontend/startup_report.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "player/player.h"

REVISION("$Rev: 10425 $");

int key_modifier_value(unsigned int sdl_mod)
{
    int m = 0;
    if (sdl_mod & KMOD_SHIFT)
        m |= KEY_MOD_SHIFT;
    if (sdl_mod & KMOD_CTRL)
        m |= KEY_MOD_CTRL;
    // The right Alt is AltGr on many keyboards: it types characters.
    if (sdl_mod & KMOD_LALT)
        m |= KEY_MOD_ALT;
    return m;
}

// The cursor-key offset of a key (Up 0 .. Page Down 9), or -1.
static int cursor_key_offset(SDLKey sym)
{
    switch (sym)
    {
    case SDLK_UP:
    case SDLK_KP8:
        return 0;
    case SDLK_DOWN:
    case SDLK_KP2:
        return 1;
    case SDLK_LEFT:
    case SDLK_KP4:
        return 2;
    case SDLK_RIGHT:
    case SDLK_KP6:
        return 3;
    case SDLK_INSERT:
    case SDLK_KP0:
        return 4;
    case SDLK_HOME:
    case SDLK_KP7:
        return 5;
    case SDLK_END:
    case SDLK_KP1:
        return 6;
    case SDLK_CLEAR:
    case SDLK_KP5:
        return 7;
    case SDLK_PAGEUP:
    case SDLK_KP9:
        return 8;
    case SDLK_PAGEDOWN:
    case SDLK_KP3:
        return 9;
    default:
        return -1;
    }
}

static bool is_function_key(SDLKey sym)
{
    return (sym >= SDLK_F1 && sym <= SDLK_F15) || (sym >= SDLK_HELP && sym <= SDLK_UNDO);
}

int key_press_code(const SDL_keysym& keysym)
{
    const int m = key_modifier_value(keysym.mod);
    const int base = m == 0 ? 0 : CK_MODIFIED_BASE + 256 * m;

    switch (keysym.sym)
    {
    case SDLK_BACKSPACE:
        return base + CK_BKSP;
    case SDLK_RETURN:
        return base + CK_ENTER;
    case SDLK_ESCAPE:
        return base + CK_ESCAPE;
    case SDLK_DELETE:
        return base + CK_DELETE;
    case SDLK_NUMLOCK:
    case SDLK_CAPSLOCK:
    case SDLK_SCROLLOCK:
    case SDLK_RMETA:
    case SDLK_LMETA:
    case SDLK_LSUPER:
    case SDLK_RSUPER:
    case SDLK_MODE:
    case SDLK_COMPOSE:
        return 0;
    default:
        break;
    }

    const int cursor = cursor_key_offset(keysym.sym);
    if (cursor >= 0)
    {
        const int dir_base = m == KEY_MOD_CTRL ? 20 : m == KEY_MOD_SHIFT ? 10 : base;
        return dir_base + CK_UP + cursor;
    }

    if (is_function_key(keysym.sym))
    {
        // 41 codes from F1 to Undo per modifier value: the blocks of the
        // eight values lie side by side from 282 to 609.
        ASSERT(keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_UNDO);
        return keysym.sym + 41 * m;
    }

    if (keysym.unicode >= 128)
        return 0;
    int key = keysym.unicode;
    // A key without a character under the left Alt (the Alt key itself, most
    // often) stays 0 rather than 3000: 3000 would end the wait as a command,
    // so holding Alt for a click would first send the game a key of its own,
    // while Shift and Ctrl held alone send nothing.
    if (key != 0 && (m & KEY_MOD_ALT))
        key += CK_ALT_CHAR;
    return key;
}

int modifier_key_bit(SDLKey sym)
{
    switch (sym)
    {
    case SDLK_RSHIFT:
    case SDLK_LSHIFT:
        return KEY_MOD_SHIFT;
    case SDLK_RCTRL:
    case SDLK_LCTRL:
        return KEY_MOD_CTRL;
    case SDLK_RALT:
    case SDLK_LALT:
        return KEY_MOD_ALT;
    default:
        return 0;
    }
}

MouseInput mouse_button_to_input(const SDL_MouseButtonEvent& event)
{
    MouseInput input;
    input.kind = event.type == SDL_MOUSEBUTTONDOWN ? MOUSE_PRESS : MOUSE_RELEASE;
    switch (event.button)
    {
    case SDL_BUTTON_LEFT:
        input.button = MOUSE_LEFT;
        break;
    case SDL_BUTTON_MIDDLE:
        input.button = MOUSE_MIDDLE;
        break;
    case SDL_BUTTON_RIGHT:
        input.button = MOUSE_RIGHT;
        break;
    case SDL_BUTTON_WHEELUP:
        input.button = MOUSE_SCROLL_UP;
        break;
    case SDL_BUTTON_WHEELDOWN:
        input.button = MOUSE_SCROLL_DOWN;
        break;
    default:
        input.button = 0;
        break;
    }
    input.x = event.x;
    input.y = event.y;
    return input;
}

Uint32 tooltip_timer(Uint32)
{
    SDL_Event event;
    event.type = TOOLTIP_TIMER_EVENT;
    event.user.code = 0;
    event.user.data1 = nullptr;
    event.user.data2 = nullptr;
    SDL_PushEvent(&event);
    return options.tile_tooltip_ms;
}

// Unsigned tick arithmetic: the all-ones "no activity" tick is never before
// now, and a tick before now stays so across the counter's wrap.
static bool tick_before(Uint32 tick, Uint32 now) { return tick < now; }

int VezazFramework::dispatch_mouse(const MouseInput& event)
{
    int result = 0;
    for (Region* region : m_layers[m_active_layer])
    {
        const int key = region->on_mouse_event(event);
        if (key)
            result = key;
    }

    if (result == 0 && mouse_mode == MOUSE_ANY_KEY && event.kind == MOUSE_PRESS)
    {
        if (event.button == MOUSE_LEFT)
            result = MOUSE_KEY_CLICK;
        else if (event.button == MOUSE_RIGHT)
            result = MOUSE_KEY_CMD;
    }
    return result;
}

// The descriptor of the connection to the X server that the window's
// events come on; -1 when there is none (another video driver).
static int x_events_descriptor()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

// The longest a wait sleeps between looks at the event queue: events put
// there from another thread (the tooltip's timer) or by a signal's handler
// wake nothing, so they are found within this time, as SDL's own wait
// finds every event.
static const int EVENT_LOOK_MS = 10;

// The next event, waited for. SDL's own wait looks at the queue and sleeps
// 10 ms while it is empty, so a key pressed during the sleep waits for its
// end; here the sleep ends as soon as the X server sends anything, so a key
// is seen the moment it comes, and an idle game still wakes no more often.
static bool wait_for_sdl_event(SDL_Event& event)
{
    const int fd = x_events_descriptor();
    if (fd < 0)
        return SDL_WaitEvent(&event) == 1;
    for (;;)
    {
        // Pumping reads everything the server has sent, so nothing lies
        // read but unhandled while the poll below waits for more.
        SDL_PumpEvents();
        const int got = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS);
        if (got != 0)
            return got == 1;
        pollfd x_events = {fd, POLLIN, 0};
        poll(&x_events, 1, EVENT_LOOK_MS);
    }
}

static headless_key_source _headless_key_source = nullptr;

void set_headless_key_source(headless_key_source source) { _headless_key_source = source; }

bool VezazFramework::wait_event(SDL_Event& event)
{
    if (window_open())
    {
        report_first_key_wait();
        if (input_report_wanted())
        {
            // Waiting with nothing queued: every press so far is answered
            // and its answer drawn.
            SDL_PumpEvents();
            SDL_Event pending;
            if (SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0)
                report_input_waiting();
        }
        if (!wait_for_sdl_event(event))
            return false;
        if ((event.type == SDL_KEYDOWN && !modifier_key_bit(event.key.keysym.sym))
            || event.type == SDL_MOUSEBUTTONDOWN)
        {
            report_input_read();
        }
        else if (event.type == SDL_KEYUP && !modifier_key_bit(event.key.keysym.sym))
            report_key_released();
        return true;
    }

    // Without a window only the queue can answer; an empty one means the
    // caller wants more keys than the test gave.
    if (m_queued_events.empty() && _headless_key_source)
        queue_key(_headless_key_source());
    if (m_queued_events.empty())
        fatal_internal_error("The game waits for a key, but no input is queued.");
    event = m_queued_events.front();
    m_queued_events.pop_front();
    return true;
}

void VezazFramework::queue_event(const SDL_Event& event)
{
    if (window_open())
    {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    else
        m_queued_events.push_back(event);
}

void VezazFramework::queue_key(int key)
{
    SDL_Event event;
    event.type = KEY_CODE_EVENT;
    event.user.code = key;
    event.user.data1 = nullptr;
    event.user.data2 = nullptr;
    queue_event(event);
}

bool VezazFramework::key_waiting()
{
    if (!window_open())
    {
        for (const SDL_Event& event : m_queued_events)
            if (event.type == SDL_KEYDOWN || event.type == KEY_CODE_EVENT)
                return true;
        return false;
    }

    SDL_PumpEvents();
    SDL_Event event;
    const int count = SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_KEYDOWNMASK);
    ASSERT(count != -1);
    if (count == 0)
        report_input_polled();
    return count == 1;
}

void VezazFramework::handle_quit()
{
    // An end that the player did not ask for in the window says why, before
    // the save's own farewell; so does any end before there was a game.
    const bool game_began = yorel_state.need_save;
    const std::string why = quit_reason_text(quit_signal(), game_began);
    if (!why.empty())
    {
        fprintf(stderr, "%s\n", why.c_str());
        fflush(stderr);
    }
    if (game_began)
    {
        // Undo what temporary displays changed, so the save holds the game
        // as it really is.
        for (yorel_exit_hook* hook : yorel_state.exit_hooks)
            hook->restore();
        yorel_state.exit_hooks.clear();
        write_saved_game(true, nullptr);
    }
    end_program(EXIT_ORDINARY, false);
}

int VezazFramework::get_key()
{
    flush_pending_message();

    const bool targeting_display = mouse_mode == MOUSE_DIRECTION || mouse_mode == MOUSE_TARGET_PATH;

    Region* mouse_region = nullptr;
    coord_def mouse_cell(-1, -1);
    Region* prev_region = nullptr;
    coord_def prev_cell(-1, -1);
    Region* tip_region = nullptr;
    coord_def tip_cell(-1, -1);
    Uint32 last_redraw = 0;

    const bool timer = window_open() && options.tile_tooltip_ms > 0;
    if (timer)
        SDL_SetTimer(options.tile_tooltip_ms, tooltip_timer);

    m_tooltip.clear();
    if (m_message_region)
        m_message_region->m_hover_text.clear();

    if (m_need_redraw)
    {
        redraw();
        last_redraw = SDL_GetTicks();
    }

    // The whole-game tests read what a screen shows from this file.
    dump_screen_text(*this);

    int result = 0;
    while (!result)
    {
        prev_region = mouse_region;
        prev_cell = mouse_cell;
        Uint32 now = 0;

        SDL_Event event;
        if (wait_event(event))
        {
            now = SDL_GetTicks();

            if (!targeting_display)
            {
                if (event.type != TOOLTIP_TIMER_EVENT)
                {
                    if (m_dungeon_region)
                        m_dungeon_region->clear_view_tags(VIEW_TAG_HOVER);
                    if (m_message_region)
                        m_message_region->m_hover_text.clear();
                }
                // The hover text follows the pointer: it is looked for only
                // once the pointer has moved during this wait, so the
                // messages of the last command are not covered by the
                // description of the cell the pointer was left on.
                const bool moved_on =
                    mouse_region && (mouse_region != tip_region || mouse_cell != tip_cell);
                if (moved_on && tick_before(m_last_mouse_activity, now) && now - last_redraw > 30
                    && m_message_region)
                {
                    m_message_region->m_hover_text.clear();
                    for (Region* region : m_layers[m_active_layer])
                    {
                        if (!region->inside(m_mouse_x, m_mouse_y))
                            continue;
                        if (region->hover_description(m_message_region->m_hover_text))
                        {
                            set_need_redraw();
                            break;
                        }
                    }
                }
            }

            switch (event.type)
            {
            case SDL_ACTIVEEVENT:
                if ((event.active.state & SDL_APPINPUTFOCUS) && event.active.gain)
                {
                    SDL_SetModState(KMOD_NONE);
                    set_need_redraw();
                }
                break;
            case SDL_KEYDOWN:
                m_key_modifiers |= modifier_key_bit(event.key.keysym.sym);
                result = key_press_code(event.key.keysym);
                if (m_dungeon_region)
                    m_dungeon_region->set_cursor_slot(VIEW_CURSOR_MOUSE, NO_CURSOR);
                m_last_mouse_activity = ~0U;
                break;
            case SDL_KEYUP:
                m_key_modifiers &= ~modifier_key_bit(event.key.keysym.sym);
                m_last_mouse_activity = ~0U;
                break;
            case SDL_MOUSEMOTION:
            {
                if (event.motion.x != m_mouse_x || event.motion.y != m_mouse_y)
                    m_last_mouse_activity = now;
                m_mouse_x = event.motion.x;
                m_mouse_y = event.motion.y;

                MouseInput input;
                input.kind = MOUSE_MOVE;
                input.button = 0;
                input.held = m_mouse_buttons;
                input.modifiers = m_key_modifiers;
                input.x = m_mouse_x;
                input.y = m_mouse_y;
                result = dispatch_mouse(input);

                for (Region* region : m_layers[m_active_layer])
                {
                    int col, row;
                    const bool hit = region->pixel_to_cell(m_mouse_x, m_mouse_y, col, row);
                    mouse_cell = coord_def(col, row);
                    if (hit)
                    {
                        mouse_region = region;
                        break;
                    }
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            {
                MouseInput input = mouse_button_to_input(event.button);
                if (input.kind == MOUSE_PRESS)
                    m_mouse_buttons |= input.button;
                else
                    m_mouse_buttons &= ~input.button;
                input.held = m_mouse_buttons;
                input.modifiers = m_key_modifiers;
                result = dispatch_mouse(input);
                m_last_mouse_activity = now;
                break;
            }
            case KEY_CODE_EVENT:
                result = event.user.code;
                m_last_mouse_activity = ~0U;
                break;
            case SDL_VIDEORESIZE:
                keep_window_size(event.resize.w, event.resize.h);
                break;
            case SDL_VIDEOEXPOSE:
                set_need_redraw();
                break;
            case SDL_QUIT:
                if (timer)
                    SDL_SetTimer(0, nullptr);
                handle_quit();
            default:
                break;
            }
        }

        if (targeting_display || mouse_mode == MOUSE_TARGETING)
        {
            if (mouse_cursor_cell() == you.pos())
            {
                redraw();
                last_redraw = now;
            }
            continue;
        }

        if (tick_before(m_last_mouse_activity, now)
            && now - m_last_mouse_activity > static_cast<Uint32>(options.tile_tooltip_ms))
        {
            tip_region = mouse_region;
            tip_cell = mouse_cell;
            if (m_dungeon_region)
                m_dungeon_region->clear_view_tags(VIEW_TAG_HOVER);
            if (options.tile_tooltip_ms > 0 && m_tooltip.empty())
            {
                for (Region* region : m_layers[m_active_layer])
                {
                    if (!region->inside(m_mouse_x, m_mouse_y))
                        continue;
                    if (region->tooltip_text(m_tooltip))
                    {
                        set_need_redraw();
                        break;
                    }
                }
            }
        }
        else
        {
            if ((!mouse_region || mouse_region != prev_region || mouse_cell != prev_cell)
                && tick_before(last_redraw, now) && now - last_redraw > 30)
            {
                set_need_redraw();
            }
            m_tooltip.clear();
            tip_region = nullptr;
            tip_cell = coord_def(-1, -1);
        }

        if (m_need_redraw
            || (tick_before(last_redraw, now)
                && now - last_redraw > static_cast<Uint32>(options.tile_update_rate)))
        {
            redraw();
            last_redraw = now;
        }
    }

    // What the key sets off says so in the message area, not under a
    // description of what the pointer hovered over.
    if (m_message_region)
        m_message_region->m_hover_text.clear();
    set_need_redraw();
    if (timer)
        SDL_SetTimer(0, nullptr);
    return result;
}
