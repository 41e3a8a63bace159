// The framework: opening and closing the window, the fonts, the regions and
// their layers, the redraw and the title screen.
#include "frontend/tilesdl.h"

#include <GL/gl.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iterator>
#include <link.h>
#include <optional>
#include <system_error>
#include <utility>

#include "config/files.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "foundation/view_geometry.h"
#include "frontend/console_streams.h"
#include "frontend/headless_driver.h"
#include "frontend/input_report.h"
#include "frontend/quit_signals.h"
#include "frontend/startup_report.h"
#include "frontend/tilebuf.h"
#include "frontend/tilefont.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-inv.h"
#include "frontend/tilereg-map.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilereg-title.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/x_display_hold.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "tiledefs/tilewords.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10425 $");

#if defined(__SANITIZE_ADDRESS__)
// Sanitised builds check for leaks at exit, but closing the window unloads
// the OpenGL driver SDL loaded, and a leak inside an unloaded library cannot
// be named, so no suppression can match it. Every driver loaded is marked
// never to be unloaded, which keeps it mapped (and nameable) to the end.
static int _keep_gl_driver_loaded(struct dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && strstr(info->dlpi_name, "_dri.so"))
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
#endif

static void keep_gl_driver_loaded()
{
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(_keep_gl_driver_loaded, nullptr);
#endif
}

VezazFramework vezaz_framework;

// The cell of the headless font: the regions' arithmetic works on it as on
// a real font's, and nothing is ever drawn with it.
constexpr int HEADLESS_CHAR_WIDTH = 8;
constexpr int HEADLESS_LINE_HEIGHT = 16;

VezazFramework::VezazFramework() = default;

// The regions and fonts are released by shutdown, not here: at exit the
// OpenGL context they belong to is long gone.
VezazFramework::~VezazFramework() = default;

void VezazFramework::create_regions(FTFont* crt, FTFont* msg, FTFont* stat, FTFont* lbl,
                                    bool with_window)
{
    const int map_pixels = options.tile_map_pixels > 0 ? options.tile_map_pixels : 1;
    m_dungeon_region = new DungeonRegion(&m_images, lbl, 32, 32);
    m_map_region = new MapRegion(map_pixels);
    m_inventory_region = new InventoryRegion(&m_images, lbl, 32, 32);
    m_message_region = new MessageRegion(msg);
    m_stat_region = new StatRegion(stat);
    m_crt_region = new CRTRegion(crt);
    m_menu_region = new MenuRegion(&m_images, crt);

    // Draw and mouse order within each layer.
    m_layers[LAYER_NORMAL] = {m_map_region, m_dungeon_region, m_inventory_region, m_message_region,
                              m_stat_region};
    m_layers[LAYER_CRT] = {m_crt_region, m_menu_region};
    m_layers[LAYER_TITLE].clear();
    if (options.tile_title_screen)
    {
        m_title_region =
            new TitleRegion(m_window_width, m_window_height, with_window, &m_title_decoding);
        m_layers[LAYER_TITLE].push_back(m_title_region);
    }

    goto_text_region(1, 1, TEXT_REGION_CRT);
}

void VezazFramework::initialise_headless()
{
    if (is_open())
        return;

    set_font_size_defaults();
    FTFont* font = new FTFont;
    font->m_glyph_table.reset(new glyph_metrics[256]);
    for (int c = 32; c < 256; ++c)
    {
        font->m_glyph_table[c].advance = HEADLESS_CHAR_WIDTH;
        font->m_glyph_table[c].ink_width = HEADLESS_CHAR_WIDTH;
    }
    font->m_widest_advance = HEADLESS_CHAR_WIDTH;
    font->m_line_height = HEADLESS_LINE_HEIGHT;
    loaded_font entry;
    entry.file = "(headless)";
    entry.font = font;
    m_fonts.push_back(entry);
    m_tooltip_font = static_cast<int>(m_fonts.size()) - 1;

    // A window opens before anything random happens in the game; the
    // headless stand-in may open late, at the first console call, so the
    // flavour that the layout draws for the inventory panel must not move
    // the game's random sequence.
    save_rng_state();
    create_regions(font, font, font, font, false);
    vezaz_layout();
    // Without a window the text screen is a terminal's 80 x 25, the size the
    // game's text screens are written for.
    m_crt_region->set_grid_size(80, 25);
    restore_rng_state();
}

void VezazFramework::ensure_open()
{
    if (!is_open())
        initialise_headless();
}

bool want_full_screen(int desktop_w, int desktop_h)
{
    return options.tile_full_screen == 1
           || (options.tile_full_screen == 2 && (desktop_w < 1024 || desktop_h < 800));
}

void choose_window_size(int desktop_w, int desktop_h, bool full_screen, int& w, int& h)
{
    if (options.tile_window_width && options.tile_window_height)
    {
        w = options.tile_window_width;
        h = options.tile_window_height;
    }
    else if (full_screen)
    {
        w = desktop_w;
        h = desktop_h;
    }
    else
    {
        w = std::max(800, desktop_w - 100);
        h = std::max(480, desktop_h - 100);
    }
}

static bool _window_suppressed = false;

void set_window_suppressed(bool suppressed) { _window_suppressed = suppressed; }
bool window_suppressed() { return _window_suppressed; }

bool VezazFramework::initialise()
{
    if (_window_suppressed)
    {
        initialise_headless();
        return true;
    }

    // A headless start made before the window is replaced by the real one.
    if (is_open())
        shutdown();

    setenv("SDL_VIDEO_WINDOW_POS", "center", 1);
    setenv("SDL_VIDEO_CENTERED", "1", 1);
    attach_console_streams();
    if (open_window())
        return true;
    // A video driver other than X's (one the player named) that started
    // without giving a window mode is shut, so whatever it took over (a
    // terminal, say) is given back before the program ends.
    const char* driver = getenv("SDL_VIDEODRIVER");
    if (!m_surface && SDL_WasInit(SDL_INIT_VIDEO) != 0 && driver && strcmp(driver, "x11") != 0)
        SDL_Quit();
    echo_errors_to_caller();
    return false;
}

// The window is drawn through OpenGL in an X window. Unless the player
// names another video driver, SDL is kept to X: without a display it would
// otherwise fall back to a driver that draws in the terminal and takes it
// over (its screen, cursor and mouse) before the window mode fails.
static bool video_needs_x_display()
{
    setenv("SDL_VIDEODRIVER", "x11", 0);
    const char* driver = getenv("SDL_VIDEODRIVER");
    return driver && strcmp(driver, "x11") == 0;
}

bool VezazFramework::open_window()
{
    const bool x_display = video_needs_x_display();
    if (x_display)
    {
        const char* display = getenv("DISPLAY");
        if (!display || !*display)
        {
            fprintf(stderr, "No display: DISPLAY is not set, and the game opens its window on "
                            "an X display. Start it from a desktop session.\n");
            return false;
        }
    }

    // The sheets' pictures, and the title's, are decoded while SDL and the
    // window start.
    m_images.start_decoding_fixed_sheets();
    if (options.tile_title_screen && !m_title_decoding.valid())
        m_title_decoding = TitleRegion::start_decoding_picture();

    // Until the window is up, the X server has a client of the game's own
    // (x_display_hold.h).
    std::optional<x_display_hold> display_hold;
    if (x_display)
        display_hold.emplace();

    // The event library turns SIGTERM and SIGINT into a quit request only
    // when it finds them at their defaults.
    stop_watching_early_quit_signals();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0)
    {
        // With the X driver SDL finds no video device when the display that
        // DISPLAY names cannot be opened (no server there, or no access):
        // named, as the start without any display is.
        const char* display = getenv("DISPLAY");
        if (x_display && display && strstr(SDL_GetError(), "No available video device"))
        {
            fprintf(stderr,
                    "Failed to open the display \"%s\" that DISPLAY names: no X server "
                    "answers there, or it refuses the game. The game opens its window on an X "
                    "display; start it from a desktop session.\n",
                    display);
        }
        else
            fprintf(stderr, "Failed to initialise SDL: %s\n", SDL_GetError());
        watch_quit_signals();
        return false;
    }
    // The event library now turns SIGTERM and SIGINT into a quit request.
    watch_quit_signals();

    const SDL_VideoInfo* video_info = SDL_GetVideoInfo();
    m_desktop_width = video_info ? video_info->current_w : 0;
    m_desktop_height = video_info ? video_info->current_h : 0;

    SDL_EnableUNICODE(1);
    SDL_WM_SetCaption(GAME_WINDOW_CAPTION, GAME_LONG_NAME);

    // The icon is one of the game's data files, wherever the game is started
    // from.
    const std::string icon_file = find_data_file("emberfold_icon-win32.png");
    std::string icon_error = "emberfold_icon-win32.png not found";
    SDL_Surface* icon = icon_file.empty() ? nullptr : load_picture_file(icon_file, &icon_error);
    if (!icon)
    {
        fprintf(stderr, "Failed to load icon: %s\n", icon_error.c_str());
        return false;
    }
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);

    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Nothing is drawn with a depth test: the window has no depth buffer to
    // clear at every picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    if (options.tile_key_repeat_delay > 0
        && SDL_EnableKeyRepeat(options.tile_key_repeat_delay, 30) != 0)
    {
        printf("Failed to set key repeat mode: %s\n", SDL_GetError());
    }

    const bool full_screen = want_full_screen(m_desktop_width, m_desktop_height);
    choose_window_size(m_desktop_width, m_desktop_height, full_screen, m_window_width,
                       m_window_height);

    // The font sizes follow from the window's; the fonts are rendered while
    // the window opens.
    set_font_size_defaults();
    start_rendering_fonts();

    const Uint32 flags = SDL_OPENGL | (full_screen ? SDL_FULLSCREEN : 0);
    m_surface = SDL_SetVideoMode(m_window_width, m_window_height, 0, flags);
    if (!m_surface)
    {
        fprintf(stderr, "Failed to set video mode: %s\n", SDL_GetError());
        finish_rendering_fonts();
        return false;
    }
    keep_gl_driver_loaded();

    // The sheets' smaller levels are built once the first picture shows.
    if (!m_images.load_fixed_sheets(true))
    {
        finish_rendering_fonts();
        return false;
    }

    set_font_size_defaults();

    const int crt =
        acquire_font(options.tile_font_crt_file, options.tile_font_crt_size, true, true);
    const int msg =
        acquire_font(options.tile_font_msg_file, options.tile_font_msg_size, true, false);
    const int stat =
        acquire_font(options.tile_font_stat_file, options.tile_font_stat_size, true, false);
    m_tooltip_font =
        acquire_font(options.tile_font_tip_file, options.tile_font_tip_size, true, false);
    const int lbl =
        acquire_font(options.tile_font_lbl_file, options.tile_font_lbl_size, true, true);
    if (crt == -1 || msg == -1 || stat == -1 || m_tooltip_font == -1 || lbl == -1)
        return false;

    m_fonts_ahead.clear();
    create_regions(m_fonts[crt].font, m_fonts[msg].font, m_fonts[stat].font, m_fonts[lbl].font,
                   true);
    init_render_state();
    vezaz_layout();
    report_window_open();
    return true;
}

int VezazFramework::acquire_font(const std::string& file, int size, bool use_fallback, bool outline)
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
    {
        const loaded_font& f = m_fonts[i];
        if (f.font && f.file == file && f.size == size && f.outline == outline)
            return static_cast<int>(i);
    }

    if (font_rendering* ahead = rendered_ahead(file, size, outline))
    {
        // The rendering's messages are said where its own rendering would
        // have said them.
        fputs(ahead->messages.c_str(), stderr);
        std::unique_ptr<FTFont> font = std::move(ahead->font);
        if (ahead->rendered && font->upload_atlas(ahead->atlas))
        {
            loaded_font entry;
            entry.file = file;
            entry.size = size;
            entry.outline = outline;
            entry.font = font.release();
            m_fonts.push_back(entry);
            return static_cast<int>(m_fonts.size()) - 1;
        }
        if (use_fallback)
            return acquire_font("VeraMono.ttf", 12, false, outline);
        return -1;
    }

    FTFont* font = new FTFont;
    if (font->open_font(file.c_str(), size, outline))
    {
        loaded_font entry;
        entry.file = file;
        entry.size = size;
        entry.outline = outline;
        entry.font = font;
        m_fonts.push_back(entry);
        return static_cast<int>(m_fonts.size()) - 1;
    }

    delete font;
    if (use_fallback)
        return acquire_font("VeraMono.ttf", 12, false, outline);
    return -1;
}

void VezazFramework::start_rendering_fonts()
{
    if (m_font_rendering.valid())
        return;
    m_fonts_ahead.clear();
    // The fonts initialise asks for, each once; the options are read here,
    // on the calling thread.
    const std::pair<const std::string*, int> asked[] = {
        {&options.tile_font_crt_file, options.tile_font_crt_size},
        {&options.tile_font_msg_file, options.tile_font_msg_size},
        {&options.tile_font_stat_file, options.tile_font_stat_size},
        {&options.tile_font_tip_file, options.tile_font_tip_size},
        {&options.tile_font_lbl_file, options.tile_font_lbl_size}};
    const bool outlined[] = {true, false, false, false, true};
    std::vector<font_rendering> wanted;
    for (size_t i = 0; i < std::size(asked); ++i)
    {
        bool known = false;
        for (const font_rendering& r : wanted)
            known = known
                    || (r.file == *asked[i].first && r.size == asked[i].second
                        && r.outline == outlined[i]);
        if (known)
            continue;
        font_rendering r;
        r.file = *asked[i].first;
        r.size = asked[i].second;
        r.outline = outlined[i];
        wanted.push_back(std::move(r));
    }
    try
    {
        m_font_rendering =
            std::async(std::launch::async,
                       [wanted = std::move(wanted)]() mutable
                       {
                           for (font_rendering& r : wanted)
                           {
                               r.font.reset(new FTFont);
                               r.rendered = r.font->render_font(r.file.c_str(), r.size, r.outline,
                                                                r.atlas, &r.messages);
                           }
                           return std::move(wanted);
                       });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: each font is rendered when it is asked for.
    }
}

void VezazFramework::finish_rendering_fonts()
{
    // The program ends after a failed start: the worker reads the data
    // directories and the options, which the end of the program tears down.
    if (m_font_rendering.valid())
        m_font_rendering.wait();
}

font_rendering* VezazFramework::rendered_ahead(const std::string& file, int size, bool outline)
{
    if (m_font_rendering.valid())
    {
        try
        {
            m_fonts_ahead = m_font_rendering.get();
        }
        catch (const std::exception&)
        {
            // Memory ran short on the worker: the fonts are rendered here.
            m_fonts_ahead.clear();
        }
    }
    for (font_rendering& r : m_fonts_ahead)
        if (r.font && r.file == file && r.size == size && r.outline == outline)
            return &r;
    return nullptr;
}

void VezazFramework::redraw()
{
    m_need_redraw = false;
    const bool tooltip_drawn = options.tile_tooltip_ms > 0 && !m_tooltip.empty();
    if (m_inventory_region)
        m_inventory_region->under_tooltip = tooltip_drawn;
    if (!window_open())
        return;

    // The whole window is drawn now: a request to redraw it that the X
    // server sent before (the window shown, uncovered) is answered by this
    // picture, so it is dropped rather than drawn a second time. A request
    // that comes later still brings its own picture.
    SDL_PumpEvents();
    SDL_Event exposed;
    while (SDL_PeepEvents(&exposed, 1, SDL_GETEVENT, SDL_VIDEOEXPOSEMASK) > 0)
    {
    }

    // The title draws nothing from the tile sheets; any other layer may draw
    // them minified, so their smaller levels must be there.
    if (m_active_layer != LAYER_TITLE)
        m_images.build_pending_mipmaps();

    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(m_tile_width, m_tile_height, 1.0f);

    for (Region* region : m_layers[m_active_layer])
        region->draw();

    if (tooltip_drawn && m_tooltip_font >= 0 && m_fonts[m_tooltip_font].font)
    {
        const coord_def min_pos(0, 0);
        const coord_def max_pos(m_window_width, m_window_height);
        m_fonts[m_tooltip_font].font->draw_label(m_mouse_x, m_mouse_y - 2, m_tooltip, min_pos,
                                                 max_pos, 15, false, 220, 1, 5);
    }

    SDL_GL_SwapBuffers();
    report_first_picture();
    // The first picture is on its way to the screen: the sheets' smaller
    // levels are built while it is looked at.
    m_images.build_pending_mipmaps();
}

namespace
{
// Puts the mouse mode back on every way out of a wait.
struct mouse_mode_saver
{
    explicit mouse_mode_saver(int mode) : saved(mouse_mode) { mouse_mode = mode; }
    ~mouse_mode_saver() { mouse_mode = saved; }
    int saved;
};
} // namespace

void VezazFramework::show_title()
{
    ensure_open();
    m_active_layer = LAYER_TITLE;
    set_need_redraw();
    {
        mouse_mode_saver any_key(MOUSE_ANY_KEY);
        get_key();
    }

    // The picture is shown once: its memory is not kept for the run.
    m_layers[LAYER_TITLE].clear();
    delete m_title_region;
    m_title_region = nullptr;
    // The text screen comes next (the welcome and the name screen write on
    // it and measure its width); no layer would be shown otherwise.
    m_active_layer = LAYER_CRT;
    set_need_redraw();
}

void VezazFramework::keep_window_size(int w, int h)
{
    if (!m_surface || (w == m_window_width && h == m_window_height))
        return;
    const Uint32 flags = SDL_OPENGL | (m_surface->flags & SDL_FULLSCREEN);
    // The same mode again keeps the OpenGL context: only the window's size
    // changes back.
    if (SDL_Surface* surface = SDL_SetVideoMode(m_window_width, m_window_height, 0, flags))
        m_surface = surface;
    set_need_redraw();
}

void VezazFramework::shutdown()
{
    delete m_dungeon_region;
    delete m_stat_region;
    delete m_message_region;
    delete m_map_region;
    delete m_inventory_region;
    delete m_crt_region;
    delete m_menu_region;
    delete m_title_region;
    m_dungeon_region = nullptr;
    m_stat_region = nullptr;
    m_message_region = nullptr;
    m_map_region = nullptr;
    m_inventory_region = nullptr;
    m_crt_region = nullptr;
    m_menu_region = nullptr;
    m_title_region = nullptr;
    for (std::vector<Region*>& layer : m_layers)
        layer.clear();

    // The shared text state must not point at a region that is gone.
    TextRegion::current_text_region = nullptr;
    TextRegion::text_cursor_region = nullptr;

    for (loaded_font& f : m_fonts)
    {
        delete f.font;
        f.font = nullptr;
    }

    if (window_open())
    {
        m_images.release_sheets();
        m_surface = nullptr;
        SDL_Quit();
        release_console_streams();
    }
    m_queued_events.clear();
}

void VezazFramework::load_dungeon_view(tile_word_pair* words, const coord_def& centre)
{
    // Without a front end (a test that never opened one) there is no view
    // to load.
    if (!m_dungeon_region)
        return;
    m_active_layer = LAYER_NORMAL;
    const coord_def half(m_dungeon_region->mx / 2, m_dungeon_region->my / 2);
    m_dungeon_region->load_cells(words, centre.x - half.x, centre.y - half.y);
    if (m_map_region)
        m_map_region->set_view_rect(centre - half, centre + half + coord_def(1, 1));
}

void VezazFramework::load_dungeon_cell(const coord_def& cell, const tile_word_pair& pair)
{
    if (m_dungeon_region)
        m_dungeon_region->load_cell(cell, pair);
}

void VezazFramework::clear_view_tags_at(int kind, const coord_def& cell)
{
    if (m_dungeon_region)
        m_dungeon_region->clear_view_tags_at(kind, cell);
}

void VezazFramework::clear_view_tags(int kind)
{
    if (m_dungeon_region)
        m_dungeon_region->clear_view_tags(kind);
}

void VezazFramework::add_view_tag(int kind, const std::string& text, const coord_def& cell)
{
    if (m_dungeon_region)
        m_dungeon_region->add_view_tag(kind, text, cell);
}

void VezazFramework::add_view_overlay(const coord_def& cell, int tile)
{
    if (m_dungeon_region)
        m_dungeon_region->add_view_overlay(cell, tile);
}

void VezazFramework::clear_view_overlays()
{
    if (m_dungeon_region)
        m_dungeon_region->clear_view_overlays();
}

void VezazFramework::add_monster_name_tag(const monsters& mon)
{
    if (mon.type == MONS_PANDEMONIUM_LORD)
        return;
    const std::string text =
        mon.type == MONS_PLAYER_GHOST ? mon.given_name : mon.name(DESC_PLAIN, false);
    add_view_tag(VIEW_TAG_MONSTER_NAME, text, mon.pos());
}

// What the player sees of a cell, else what the player remembers of it,
// meshed.
static tile_word_pair _shown_cell_words(const coord_def& cell)
{
    tile_word_pair pair;
    if (!map_bounds(cell))
        return pair;
    const coord_def offset = cell - show_grid_centre();
    const coord_def show = offset + coord_def(ENV_SHOW_OFFSET, ENV_SHOW_OFFSET);
    if (std::abs(offset.x) <= LOS_RADIUS && std::abs(offset.y) <= LOS_RADIUS
        && env.player_los_grid(show))
    {
        pair.fg = tile_fg_view(show.x, show.y);
        pair.bg = tile_bg_view(show.x, show.y);
        return pair;
    }
    return remembered_cell_words(cell);
}

void VezazFramework::show_view_at(const coord_def& centre)
{
    if (!m_dungeon_region)
        return;
    // The view's pairs are laid out in the view size, which is the region's
    // grid.
    const int w = yorel_view.view_size.x;
    const int h = yorel_view.view_size.y;
    std::vector<tile_word_pair> cells(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const coord_def cell(centre.x - w / 2 + x, centre.y - h / 2 + y);
            tile_word_pair& pair = cells[static_cast<size_t>(x + y * w)];
            pair = _shown_cell_words(cell);
            if (cell == centre)
                pair.bg |= BG_CURSOR1;
        }
    load_dungeon_view(cells.data(), centre);
    redraw();
}

// Without a window there is no OpenGL context to upload a sheet to, so a
// headless game has nothing to paint.
bool VezazFramework::reload_main_sheet() { return !window_open() || m_images.load_main_sheet(); }

coord_def VezazFramework::mouse_cursor_cell() const
{
    return m_dungeon_region ? m_dungeon_region->cursor_slot(VIEW_CURSOR_MOUSE) : NO_CURSOR;
}

void VezazFramework::set_dungeon_cursor(int slot, const coord_def& cell)
{
    ensure_open();
    if (m_dungeon_region)
        m_dungeon_region->set_cursor_slot(slot, cell);
}

void VezazFramework::goto_text_region(int x, int y, int kind)
{
    ensure_open();
    switch (kind)
    {
    case TEXT_REGION_CRT:
        TextRegion::current_text_region = m_crt_region;
        m_active_layer = LAYER_CRT;
        break;
    case TEXT_REGION_MESSAGE:
        TextRegion::current_text_region = m_message_region;
        m_active_layer = LAYER_NORMAL;
        break;
    case TEXT_REGION_STAT:
        TextRegion::current_text_region = m_stat_region;
        m_active_layer = LAYER_NORMAL;
        break;
    default:
        break;
    }
    TextRegion::move_to(x, y);
}

void VezazFramework::write_message_line(int line, int colour, const std::string& text,
                                        int start_col, bool new_line)
{
    if (start_col == 0)
        start_col = options.delay_message_clear ? 2 : 1;
    goto_text_region(start_col, line + 1, TEXT_REGION_MESSAGE);
    TextRegion::set_colour(colour);
    m_message_region->write_text(text);
    if (new_line && line + 1 == yorel_view.msg_size.y)
        m_message_region->scroll_up();
}

void VezazFramework::clear_screen()
{
    ensure_open();
    // No region shows the cursor until the write position moves again.
    TextRegion::text_cursor_region = nullptr;
    TextRegion::text_cursor_col = TextRegion::text_cursor_row = -1;
    m_stat_region->clear_contents();
    m_message_region->clear_contents();
    m_crt_region->clear_contents();
    m_menu_region->clear_contents();
    goto_text_region(1, 1, TEXT_REGION_CRT);
}

void VezazFramework::clear_message_window()
{
    ensure_open();
    m_message_region->clear_contents();
    m_active_layer = LAYER_NORMAL;
}

int VezazFramework::screen_rows() const { return m_crt_region ? m_crt_region->my : 0; }

int VezazFramework::screen_columns() const
{
    switch (m_active_layer)
    {
    case LAYER_NORMAL:
        return m_message_region ? m_message_region->mx : 0;
    case LAYER_CRT:
        return m_crt_region ? m_crt_region->mx : 0;
    default:
        return 0;
    }
}
