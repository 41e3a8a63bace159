// A starting kit in the making: the new-game screen fixture with the
// species and job set up, keys queued for the choice screens, and a seeded
// generator. The count of god ability calls is put back afterwards.
#pragma once

#include <string>

#include "foundation/stuff.h"
#include "game/starting_kit.h"
#include "magic/abl-show.h"
#include "newgame_flow_fixture.h"

class StartingKitTest : public NewGameScreenTest
{
protected:
    void SetUp() override
    {
        NewGameScreenTest::SetUp();
        // The screens themselves are under test here.
        set_default_options(options);
        options.save_dir = dir.path;
        options.tile_title_screen = false;
        you.your_name[0] = 0;
        snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
    }
    void TearDown() override
    {
        NewGameScreenTest::TearDown();
    }

public:
    // The species and job begun afresh, the name kept.
    static void make(int species, int job, uint32_t seed = 1)
    {
        const std::string name = you.your_name;
        reset_new_player();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        seed_random(seed);
        begin(species, job);
        clear_screen();
    }

    // The kit made with the keys queued; true when it was completed.
    static bool kit(int species, int job, const std::string& typed = "", uint32_t seed = 1)
    {
        make(species, job, seed);
        reset_key_buffer();
        keys(typed);
        return give_starting_kit();
    }

private:
};
