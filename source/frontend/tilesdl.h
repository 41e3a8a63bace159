// The front end's framework: the one window with its OpenGL context, the
// fonts, the seven screen regions in their three layers, the screen layout,
// the redraw and the key and mouse loop. There is one instance,
// vezaz_framework, for the whole run; the console text interface reaches it.
//
// Without a window (before initialise, and in tests) the framework can run
// headless: the regions are made over a font of fixed metrics and never
// drawn, and the key loop takes its events from a queue that tests fill.
#pragma once

#include <SDL/SDL.h>

#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/display_effects.h"
#include "frontend/tilefont.h"
#include "frontend/tilereg-image.h"

class FTFont;
class Region;
class TextRegion;
class CRTRegion;
class StatRegion;
class MessageRegion;
class DungeonRegion;
class MapRegion;
class InventoryRegion;
class MenuRegion;
class TitleRegion;
struct MouseInput;
struct monsters;
struct tile_word_pair;

// The display effects (foundation/display_effects.h), answered by the window
// and the view; start-up installs it first thing.
class window_display_effects : public display_effects_interface
{
public:
    void redraw_if_needed() override;
    void redraw_window() override;
    void add_view_overlay(const coord_def& cell, int tile) override;
    void centre_view_on(const coord_def& cell, bool forced) override;
    void shift_view_with_player(const coord_def& new_pos) override;
    void lay_out_window() override;
    void set_mouse_cursor_cell(const coord_def& cell) override;
    void load_dungeon_view(const coord_def& centre) override;
    void clear_minimap() override;
    void refit_minimap() override;
    void update_minimap_cell(int x, int y) override;
    void update_inventory_panel() override;
    unsigned screen_glyph_at(const coord_def& cell) override;
    void shut_window() override;
};

enum layer_type
{
    LAYER_NORMAL = 0, // minimap, dungeon view, inventory, messages, status
    LAYER_CRT = 1,    // text screen and menu
    LAYER_TITLE = 2,  // the title picture
    LAYER_MAX
};

// One distinct font load, shared by every region that asks for it.
struct loaded_font
{
    std::string file;
    int size = 0;
    bool outline = false;
    FTFont* font = nullptr;
};

// A font rendered ahead on a worker thread while the window opens, waiting
// for its upload; the messages its rendering would have written.
struct font_rendering
{
    std::string file;
    int size = 0;
    bool outline = false;
    std::unique_ptr<FTFont> font;
    font_atlas_pixels atlas;
    bool rendered = false;
    std::string messages;
};

class VezazFramework
{
public:
    VezazFramework();
    virtual ~VezazFramework();

    // Opens the window and everything in it; false, with a message on the
    // error stream, when something the game cannot do without fails. A
    // failed start leaves SDL shut (so a video driver that took over the
    // terminal gives it back) and tells the caller's error stream too.
    bool initialise();
    // The same regions and layers without SDL, fonts or tile sheets: text
    // goes into the regions' grids and keys come from queue_event. Nothing
    // happens when the framework is already open.
    void initialise_headless();
    // Headless start for the console interface's first use.
    void ensure_open();
    bool window_open() const { return m_surface != nullptr; }
    bool is_open() const { return m_crt_region != nullptr; }

    int acquire_font(const std::string& file, int size, bool use_fallback, bool outline);
    // Renders the fonts the options ask for on a worker thread; acquire_font
    // takes them from there, in its own order and with their messages then.
    void start_rendering_fonts();
    // Waits for that worker, on a start that fails before taking the fonts.
    void finish_rendering_fonts();
    // The rendering of that font ahead, joining the worker first; null when
    // it was not rendered ahead (or has been taken).
    font_rendering* rendered_ahead(const std::string& file, int size, bool outline);

    void redraw();
    void set_need_redraw() { m_need_redraw = true; }
    bool needs_redraw() const { return m_need_redraw; }
    void show_title();
    void shutdown();

    // The dungeon view (all but show_view_at and reload_main_sheet hand the
    // call to the region). load_dungeon_view shows the game layer, loads
    // the view window's pairs centred on the cell (null empties the view)
    // and moves the minimap's view rectangle there.
    void load_dungeon_view(tile_word_pair* words, const coord_def& centre);
    // One map cell's pair into the view as it stands, the layer unchanged.
    void load_dungeon_cell(const coord_def& cell, const tile_word_pair& pair);
    void clear_view_tags(int kind);
    void clear_view_tags_at(int kind, const coord_def& cell);
    void add_view_tag(int kind, const std::string& text, const coord_def& cell);
    void add_view_overlay(const coord_def& cell, int tile);
    void clear_view_overlays();
    // The monster's name over its cell: a ghost's stored name, else the
    // name without article; a Pandemonium lord gets none.
    void add_monster_name_tag(const monsters& mon);
    // Loads the view round any cell from what the player sees and remembers
    // (the centre marked with BG_CURSOR1) and redraws at once.
    void show_view_at(const coord_def& centre);
    // Paints the main sheet with this game's item looks.
    bool reload_main_sheet();
    // The dungeon view's mouse cursor cell.
    coord_def mouse_cursor_cell() const;
    // Places a cursor slot of the dungeon view on a map cell (NO_CURSOR
    // removes it).
    void set_dungeon_cursor(int slot, const coord_def& cell);
    // The minimap (tilereg-map.cc). Every change of what the player knows of
    // a cell recomputes its kind: the remembered object's, or for a cloud the
    // feature's. set_minimap_cell stores a kind after the precedence rules
    // (the player, monsters by attitude, exclusions, cells known only by
    // mapping); nothing changes on a level that forbids mapping.
    void update_minimap_cell(int x, int y);
    void set_minimap_cell(int x, int y, int kind);
    // The bounding box anew, after cells were forgotten.
    void refit_minimap();
    void clear_minimap();
    // Refills the inventory panel from the pack and the player's cell
    // (tilereg-inv-panel.cc); nothing in arena mode.
    void update_inventory_panel();

    // The key and mouse loop; never 0.
    int get_key();
    int dispatch_mouse(const MouseInput& event);
    // True when a key press waits in the event queue.
    bool key_waiting();

    // What the console text interface hands on.
    void goto_text_region(int x, int y, int kind);
    void write_message_line(int line, int colour, const std::string& text, int start_col,
                            bool new_line);
    void clear_screen();
    void clear_message_window();
    int screen_rows() const;
    int screen_columns() const;

    // Layout (tilesdl-layout.cc).
    void place_regions();
    bool place_inventory(bool overlay, bool tall);

    // Headless input: events wait here in order for get_key. With a window
    // they go onto SDL's queue.
    void queue_event(const SDL_Event& event);
    // A finished key code, read by get_key as it is.
    void queue_key(int key);
    size_t queued_events() const { return m_queued_events.size(); }

    int m_window_width = 1024, m_window_height = 768;
    int m_tile_width = 0, m_tile_height = 0;
    SDL_Surface* m_surface = nullptr;
    bool m_need_redraw = false;
    std::vector<Region*> m_layers[LAYER_MAX];
    int m_active_layer = LAYER_CRT;

    DungeonRegion* m_dungeon_region = nullptr;
    StatRegion* m_stat_region = nullptr;
    MessageRegion* m_message_region = nullptr;
    MapRegion* m_map_region = nullptr;
    InventoryRegion* m_inventory_region = nullptr;
    CRTRegion* m_crt_region = nullptr;
    MenuRegion* m_menu_region = nullptr;
    TitleRegion* m_title_region = nullptr;
    // The title picture decoded while the window opens; waiting on it (or
    // destroying it) joins its worker.
    std::future<decoded_picture> m_title_decoding;

    std::vector<loaded_font> m_fonts;
    // Waiting on it (or destroying it) joins the font worker.
    std::future<std::vector<font_rendering>> m_font_rendering;
    std::vector<font_rendering> m_fonts_ahead;
    int m_tooltip_font = -1;
    ImageManager m_images;

    uint16_t m_mouse_buttons = 0;
    uint8_t m_key_modifiers = 0;
    int m_mouse_x = -1, m_mouse_y = -1;
    // The all-ones tick means no mouse activity since the last key.
    Uint32 m_last_mouse_activity = 0;
    std::string m_tooltip;
    int m_desktop_width = 0, m_desktop_height = 0;

private:
    bool open_window();

    // The regions and layers over the five fonts; the last step of both
    // starts is the layout.
    // with_window: an OpenGL window is up, so the title picture can be loaded.
    void create_regions(FTFont* crt, FTFont* msg, FTFont* stat, FTFont* lbl, bool with_window);
    // The next event: SDL's queue with a window, the test queue without.
    bool wait_event(SDL_Event& event);
    // The window close: save and leave when a game is running.
    [[noreturn]] void handle_quit();
    // The regions are laid out for the window's size once, at the start: a
    // window made larger or smaller from outside is given its size back, so
    // no panel is cut off.
    void keep_window_size(int w, int h);

    std::deque<SDL_Event> m_queued_events;
};

extern VezazFramework vezaz_framework;

// Full screen with tile_full_screen 1, or with 2 on a desktop narrower than
// 1024 or lower than 800 pixels.
bool want_full_screen(int desktop_w, int desktop_h);
// The window size: both size options when both are set; else the desktop in
// full screen; else the desktop less 100 pixels, at least 800 x 480.
void choose_window_size(int desktop_w, int desktop_h, bool full_screen, int& w, int& h);

struct view_geometry;
