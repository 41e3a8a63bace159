// A headless 80 x 24 text screen for menu tests, keys queued in the key
// buffer, and a look at the screen each time the menu waits for a key.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "test_events.h"
#include "config/macro.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "menus/menu.h"

struct MenuTest : HeadlessTest
{
    MenuTest()
    {
        open();
        vezaz_framework.m_crt_region->set_grid_size(80, 24);
        clear_screen();
        reset_key_buffer();
    }
    ~MenuTest() override
    {
        key_wait_observer = nullptr;
        reset_key_buffer();
    }

    static void keys(const std::vector<int>& queued)
    {
        for (const int key : queued)
            add_key_to_buffer(key);
    }
    static void keys(const std::string& typed)
    {
        for (unsigned char c : typed)
            add_key_to_buffer(c);
    }

    // Runs the check each time a key is about to be read.
    static void on_each_key(std::function<void()> check) { key_wait_observer = std::move(check); }

    static std::string row(int y) { return screen_line_text(y, TEXT_REGION_CRT); }
    // The whole screen, rows joined by "\n".
    static std::string whole_screen()
    {
        std::string all;
        for (int y = 1; y <= 24; ++y)
            all += row(y) + "\n";
        return all;
    }
};

// Items "a - apple" and so on, each with its letter and a quantity.
inline void add_items(Menu& menu, const std::vector<std::string>& names, int quantity = 1)
{
    for (size_t i = 0; i < names.size(); ++i)
        menu.menu_add_entry(
            new MenuEntry(names[i], MENU_LEVEL_ITEM, quantity, static_cast<int>('a' + i)));
}

inline std::vector<std::string> texts_of(const std::vector<MenuEntry*>& entries)
{
    std::vector<std::string> out;
    for (const MenuEntry* entry : entries)
        out.push_back(entry->text);
    return out;
}
