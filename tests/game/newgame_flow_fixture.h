// The new-game screens on a headless 80 x 30 text screen: keys queued on the
// front end (the screens read it directly), an end of the program caught as
// an exception with its code, fixture saves written into the scratch save
// directory, and the name, environment and init-file report put back.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/macro.h"
#include "files/tag_file.h"
#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "game/newgame.h"
#include "newgame_fixture.h"
#include "player/player_words.h"
#include "world/globals.h"

// What end_program was called with.
struct program_ended
{
    int code;
    std::string text;
};

[[noreturn]] inline void throw_program_end(int code, const std::string& text)
{
    throw program_ended{code, text};
}

class NewGameScreenTest : public NewCharacterTest
{
protected:
    void SetUp() override
    {
        NewCharacterTest::SetUp();
        saved_env = system_environment;
        saved_error_text = init_file_error_text;
        saved_init_name = options.init_file_name;
        saved_errors = yorel_state.startup_errors;
        system_environment.player_name.clear();
        init_file_error_text.clear();
        yorel_state.startup_errors.clear();
        vezaz_framework.shutdown();
        reset_key_buffer();
        vezaz_framework.initialise_headless();
        vezaz_framework.m_crt_region->set_grid_size(80, 30);
        clear_screen();
        set_end_program_interceptor(throw_program_end);
    }
    void TearDown() override
    {
        set_end_program_interceptor(nullptr);
        vezaz_framework.shutdown();
        reset_key_buffer();
        system_environment = saved_env;
        init_file_error_text = saved_error_text;
        yorel_state.startup_errors = saved_errors;
        set_default_options(options);
        options.init_file_name = saved_init_name;
        options.last_name.clear();
        options.last_species = options.last_job = 0;
        options.last_random_pick = false;
        options.last_weapon = 1000;
        options.tutorial = tutorial_state();
        reset_new_player();
        NewCharacterTest::TearDown();
    }

    static void keys(std::initializer_list<int> queued)
    {
        for (const int key : queued)
            vezaz_framework.queue_key(key);
    }
    static void keys(const std::string& typed)
    {
        for (const unsigned char c : typed)
            vezaz_framework.queue_key(c);
    }
    // Keys queued and not read, also those read ahead into the key buffer.
    static size_t keys_left() { return vezaz_framework.queued_events() + key_buffer_size(); }

    static std::string row(int y) { return screen_line_text(y, TEXT_REGION_CRT); }
    static int colour_at(int x, int y) { return screen_cell_colour(x, y, TEXT_REGION_CRT) & 0xF; }
    // Every row of the text screen, each followed by a line end.
    static std::string screen_text()
    {
        std::string text;
        for (int y = 1; y <= 30; ++y)
            text += row(y) + "\n";
        return text;
    }
    static bool on_screen(const std::string& text)
    {
        return screen_text().find(text) != std::string::npos;
    }

    // The code end_program was called with; -100 when the call returned.
    template <class F> static int exit_code_of(F call)
    {
        try
        {
            call();
        }
        catch (const program_ended& end)
        {
            return end.code;
        }
        return -100;
    }
    // The text end_program was called with; "(returned)" when the call
    // returned.
    template <class F> static std::string exit_text_of(F call)
    {
        try
        {
            call();
        }
        catch (const program_ended& end)
        {
            return end.text;
        }
        return "(returned)";
    }

    // A player file for a character, as a save leaves it.
    // The file is named after the character unless `file_name` is given.
    void write_save(const std::string& name, int experience, int species = SP_HUMAN,
                    int job = JOB_FIGHTER, const std::string& file_name = "")
    {
        const player kept = you;
        reset_new_player();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        you.species = static_cast<species_type>(species);
        you.job = static_cast<job_type>(job);
        snprintf(you.class_name, sizeof(you.class_name), "%s", job_display_name(job));
        you.experience = experience;
        you.experience_level = 1;
        // Placed as every saved player is: inside the map's border.
        you.move_to_pos(coord_def(10, 10));
        FILE* file =
            fopen(save_path_for(file_name.empty() ? name : file_name, "", "sav").c_str(), "wb");
        ASSERT_TRUE(file);
        write_tag_file(file, TAGTYPE_PLAYER, false);
        fclose(file);
        you = kept;
    }

    // The menu letter of a species or job in the menu order in use.
    static char species_letter(int species)
    {
        for (int p = 0; p < NUM_SPECIES_MENU_POSITIONS; ++p)
            if (species_at_menu_position(p) == species)
                return index_to_letter(p);
        return 0;
    }
    static char job_letter(int job)
    {
        for (int p = 0; p < NUM_JOB_MENU_POSITIONS; ++p)
            if (job_at_menu_position(p) == job)
                return index_to_letter(p);
        return 0;
    }

private:
    environment_settings saved_env;
    std::string saved_error_text;
    std::string saved_init_name;
    std::vector<std::string> saved_errors;
};
