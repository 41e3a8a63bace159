// The game's own shouts: every kind of monster that shouts, seen and
// unseen, finds a text in the shipped shout database through the real
// shout, and no text keeps a placeholder or falls back to the bug message.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "config/command_line.h"
#include "dungeon_rules/noise.h"
#include "files/ghost.h"
#include "foundation/string_utils.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/species_job.h"
#include "temp_files.h"
#include "textdb/database.h"
#include "view_fixture.h"

namespace
{
// Runs real shouts against the text databases in the game's data directory. SetUp points the
// global settings at that directory and at a temporary save folder, then opens the databases;
// TearDown undoes this in reverse. The tests place a monster near the player, force it to shout,
// and inspect the messages this leaves, removing the monster before the next one takes its cell.
class ShippedShoutText : public ViewTest
{
protected:
    // As a member it outlives TearDown, so the databases are closed before the folder object is
    // destroyed.
    temp_directory dir{"yorel-shipped-shout"};

    void SetUp() override
    {
        ViewTest::SetUp();
        saved_environment = system_environment;
        saved_save_dir = options.save_dir;
        update_player_los();
        std::filesystem::create_directories(dir.path + "save/");
        system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
        options.save_dir = dir.path + "save/";
        // Opened last, once both paths are set and the save folder exists.
        open_text_databases();
    }
    void TearDown() override
    {
        // Closed while the paths still point to where the databases were opened.
        close_text_databases();
        system_environment = saved_environment;
        options.save_dir = saved_save_dir;
        ViewTest::TearDown();
    }

    static void remove(monsters& mon)
    {
        // The cell is found through mon.pos(), so it is cleared before the monster is reset.
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }

    environment_settings saved_environment;
    std::string saved_save_dir;
};
} // namespace

TEST_F(ShippedShoutText, EveryShoutingKindIsSeenAndHeard)
{
    std::ostringstream wrong;
    int shouts = 0;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        // The validity check stands first because species_row is dereferenced without a null
        // check.
        if (invalid_monster_class(type) || type == MONS_PROGRAM_BUG || mons_is_mimic(type)
            || species_row(type)->shout == SHOUT_SILENT)
        {
            continue;
        }
        for (const bool unseen : {false, true})
        {
            monsters& mon = put_filled(type, you.pos() + coord_def(0, -3));
            // A ghost's name and job come from a record and not from its kind, so it gets one
            // before it shouts.
            if (type == MONS_PLAYER_GHOST)
            {
                ghost_record record;
                record.name = "Ilse";
                record.job = JOB_FIGHTER;
                monster_set_ghost(mon, record);
            }
            // Seen and unseen monsters may use different texts. Invisibility gives the unseen
            // case, and the in-view flag, set by hand, the seen one.
            if (unseen)
                add_enchantment(mon, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
            else
                mon.flags |= MF_IN_VIEW;
            // Several times, so each of an entry's random texts has a chance.
            for (int i = 0; i < 4; ++i)
            {
                ++shouts;
                force_monster_shout(mon);
                const std::string said = take_messages();
                const std::string what =
                    monster_type_name(type, DESC_PLAIN) + (unseen ? " unseen: " : " seen: ") + said;
                // An empty result means no text was found, "buggy" marks the fallback message, and
                // a remaining @ is a placeholder that was not filled in.
                if (said.empty() || said.find("buggy") != std::string::npos
                    || said.find('@') != std::string::npos)
                {
                    // Failures are gathered instead of asserted one by one, so a single run lists
                    // the kinds and texts that are wrong.
                    wrong << what;
                }
            }
            remove(mon);
        }
    }
    // Guards against a filter that skips nearly everything. A kind gives 2 x 4 = 8 shouts, so
    // passing 500 takes at least 63 kinds.
    EXPECT_GT(shouts, 500);
    EXPECT_EQ("", wrong.str());
}

TEST_F(ShippedShoutText, AUniqueShoutsInItsOwnWords)
{
    // The kinds' own texts quote no one; these uniques speak.
    for (const int type : {MONS_IJYB, MONS_BLORK_THE_ORC})
    {
        monsters& mon = put_filled(type, you.pos() + coord_def(0, -3));
        mon.flags |= MF_IN_VIEW;
        for (int i = 0; i < 4; ++i)
        {
            force_monster_shout(mon);
            const std::string said = take_messages();
            // Checked after each shout, so one text without a quotation mark among those drawn is
            // enough to fail.
            EXPECT_NE(std::string::npos, said.find('"')) << said;
        }
        remove(mon);
    }
}
