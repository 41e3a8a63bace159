// The arena contest's own screen and prompts: the header in the status
// area, the centred lines it is made of, the "--more--" that waits for a
// key while the arena runs, the miscasts of the "miscasts" switch, and the
// sides placed at their starts for each round.
#include "wizard/arena.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mon_inventory_fixture.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version_texts.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "magic/spl-miscast.h"
#include "monster_rules/mon_names.h"
#include "monsters/species.h"
#include "view/viewport.h"
#include "wizard/arena_spec.h"
#include "world/env.h"
#include "world/mapmark.h"

namespace
{
class ArenaContestTest : public MonsterItemsTest
{
protected:
    static constexpr int width = 30;

    void SetUp() override
    {
        MonsterItemsTest::SetUp();
        vezaz_framework.ensure_open();
        kept_hud = yorel_view.hud_size;
        kept_mx = vezaz_framework.m_stat_region->mx;
        kept_my = vezaz_framework.m_stat_region->my;
        vezaz_framework.m_stat_region->set_grid_size(width, 12);
        yorel_view.hud_size = coord_def(width, 12);
        vezaz_framework.m_stat_region->clear_contents();
        arena::reset_spec_state();
        reset_scores();
        kept_delay = options.arena_delay;
        kept_more = options.show_more_prompt;
        yorel_state.arena = true;
    }
    void TearDown() override
    {
        yorel_state.arena = false;
        options.arena_delay = kept_delay;
        options.show_more_prompt = kept_more;
        skip_more_prompts = false;
        set_spell_miscast_observer(nullptr);
        flush_input_buffer(FLUSH_ON_FAILURE);
        arena::reset_spec_state();
        reset_scores();
        vezaz_framework.m_stat_region->set_grid_size(kept_mx, kept_my);
        yorel_view.hud_size = kept_hud;
        MonsterItemsTest::TearDown();
    }
    static void reset_scores()
    {
        arena::rounds_played = arena::faction_a_wins = arena::ties = 0;
    }
    static std::string row(int y) { return screen_line_text(y, TEXT_REGION_STAT); }
    // The row centred as the header centres it: right-aligned in a field of
    // its length and half the room left.
    static std::string centred(const std::string& text)
    {
        const int length = static_cast<int>(text.size());
        return std::string((width - length) / 2, ' ') + text;
    }

    coord_def kept_hud;
    int kept_mx = 0, kept_my = 0;
    int kept_delay = 0;
    bool kept_more = true;
};

TEST_F(ArenaContestTest, PrintCentredNumbersCutsAndCentres)
{
    struct centred_case
    {
        int width;
        const char* text;
        int number;
        const char* shown;
    } cases[] = {
        {20, "vs", -1, "         vs"},           // 2 + 18 / 2
        {10, "orc", 3, " (3) orc"},              // "(3) orc" is 7 long
        {10, "orc", 0, " (0) orc"},              // a number of 0 is shown
        {5, "goblin warrior", -1, "gobli"},      // cut to the width
        {6, "ogre", 12, "(12) o"},               // the number counts in the cut
        {0, "orc", -1, ""},                      // no room at all
        {-3, "orc", -1, ""},                     // before any layout
    };
    for (const centred_case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        goto_region_xy(1, 8, TEXT_REGION_STAT);
        clear_to_line_end();
        arena::print_centred(c.width, c.text, c.number);
        EXPECT_EQ(row(8), c.shown);
        EXPECT_EQ(wherex(), 1 + static_cast<int>(std::string(c.shown).size()));
    }
}

TEST_F(ArenaContestTest, TheHeaderShowsTheSidesTheScoreAndTheRound)
{
    arena::faction_a.description = "orc, goblin";
    arena::faction_b.description = "kobold";

    // A single round without scores: no numbers and no round line.
    goto_region_xy(1, 6, TEXT_REGION_STAT);
    text_printf("left from before");
    arena::draw_arena_header(false);
    EXPECT_EQ(row(1), centred(ARENA_HEADER_TEXT));
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), centred("orc, goblin"));
    EXPECT_EQ(row(4), centred("vs"));
    EXPECT_EQ(row(5), centred("kobold"));
    EXPECT_EQ(row(6), "");
    const int first = static_cast<int>(centred(ARENA_HEADER_TEXT).find('Y')) + 1;
    EXPECT_EQ(screen_cell_colour(first, 1, TEXT_REGION_STAT) & 0x0F, WHITE);
    EXPECT_EQ(screen_cell_colour(width / 2, 3, TEXT_REGION_STAT) & 0x0F, YELLOW);
    EXPECT_EQ(screen_cell_colour(width / 2, 4, TEXT_REGION_STAT) & 0x0F, LIGHTGREY);
    EXPECT_EQ(screen_cell_colour(width / 2, 5, TEXT_REGION_STAT) & 0x0F, YELLOW);

    // Round 3 of 5 under way after two rounds, one won by each side; what a
    // longer text left on a row is cleared behind the new one.
    goto_region_xy(1, 3, TEXT_REGION_STAT);
    text_printf("%s", std::string(width, '#').c_str());
    arena::rounds_total = 5;
    arena::rounds_played = 2;
    arena::faction_a_wins = 1;
    arena::draw_arena_header(false);
    EXPECT_EQ(row(3), centred("(1) orc, goblin"));
    EXPECT_EQ(row(5), centred("(1) kobold"));
    EXPECT_EQ(row(6), centred("Round 3 of 5"));
    EXPECT_EQ(screen_cell_colour(width / 2, 6, TEXT_REGION_STAT) & 0x0F, BROWN);
    // The same round once finished, with a tie in it.
    arena::rounds_played = 3;
    arena::ties = 1;
    arena::draw_arena_header(true);
    EXPECT_EQ(row(5), centred("(1) kobold"));
    EXPECT_EQ(row(6), centred("Round 3 of 5"));

    // The last round finished, and a contest of one scored round: no round
    // line.
    arena::rounds_played = 5;
    arena::draw_arena_header(true);
    EXPECT_EQ(row(6), "");
    arena::rounds_total = 1;
    arena::rounds_played = arena::faction_a_wins = arena::ties = 0;
    arena::draw_arena_header(false);
    EXPECT_EQ(row(3), centred("(0) orc, goblin"));
    EXPECT_EQ(row(6), "");
}

// The ordinary "--more--" only pauses in the arena; the arena's own waits
// for its key and leaves the arena flag as it was.
TEST_F(ArenaContestTest, TheArenaMoreWaitsForAKey)
{
    options.arena_delay = 0;
    options.show_more_prompt = true;
    skip_more_prompts = false;
    add_key_to_buffer(' ');
    more_prompt();
    EXPECT_EQ(key_buffer_size(), 1);
    arena::arena_more();
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_TRUE(yorel_state.arena);
}

std::vector<std::string> miscasts_seen;

void note_miscast(const spell_miscast& m)
{
    miscasts_seen.push_back(std::to_string(m.source) + " " + std::to_string(m.school) + " "
                            + std::to_string(m.level) + " " + m.cause_text + " "
                            + std::to_string(m.no_effect_rule) + " "
                            + (m.hand_has_plural ? "plural" : "single"));
}

TEST_F(ArenaContestTest, MiscastsStrikeEveryLivingMonsterButTheSpawners)
{
    monsters& orc = monster_at(MONS_ORC, coord_def(30, 30), ATT_FRIENDLY);
    monster_at(MONS_TEST_SPAWNER, coord_def(32, 30), ATT_HOSTILE);
    monsters& goblin = monster_at(MONS_GOBLIN, coord_def(34, 30), ATT_HOSTILE);
    orc.hp = orc.max_hp = goblin.hp = goblin.max_hp = 5000;
    miscasts_seen.clear();
    set_spell_miscast_observer(note_miscast);

    arena::cast_arena_miscasts();
    EXPECT_TRUE(miscasts_seen.empty()) << "without the switch";

    arena::miscasts = true;
    arena::cast_arena_miscasts();
    // A miscast may summon, and what it summons comes later in the array.
    ASSERT_GE(miscasts_seen.size(), 2u);
    const std::string spawner = std::to_string(monster_index(menv[mgrd(coord_def(32, 30))]));
    for (const std::string& seen : miscasts_seen)
        EXPECT_NE(seen.substr(0, seen.find(' ')), spawner) << seen;
    const std::string tail = " arena miscast 1 plural";
    const std::vector<int> sources = {monster_index(orc), monster_index(goblin)};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(miscasts_seen[i]);
        int source = -1, school = -1, level = -1;
        ASSERT_EQ(sscanf(miscasts_seen[i].c_str(), "%d %d %d", &source, &school, &level), 3);
        EXPECT_EQ(source, sources[i]);
        EXPECT_EQ(school, SPTYP_RANDOM);
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 3);
        EXPECT_NE(miscasts_seen[i].find(tail), std::string::npos);
    }
}

// A side larger than its room is placed as far as it fits, and the player is
// told how many came: the arena no longer ends at the first one left over.
TEST_F(ArenaContestTest, ASideLargerThanItsRoomPlacesWhatFitsAndSaysHowMany)
{
    const coord_def start_a(30, 30), start_b(50, 30), spectator(40, 34);
    grd.init(DNGN_ROCK_WALL);
    for (const coord_def& centre : {start_a, start_b, spectator})
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                grd(centre + coord_def(dx, dy)) = DNGN_FLOOR;
    env.markers.clear();
    env.markers.add_marker(new map_feature_marker(start_a, DNGN_STONE_STAIRS_UP_I));
    env.markers.add_marker(new map_feature_marker(start_b, DNGN_STONE_STAIRS_DOWN_I));
    env.markers.add_marker(new map_feature_marker(spectator, DNGN_ESCAPE_HATCH_UP));
    init_monster_name_cache();
    arena::faction_a.init("30 rat");
    arena::faction_b.init("goblin");
    clear_monster_name_cache();
    arena::place_factions();
    EXPECT_GE(arena::faction_a.alive_count, 1);
    EXPECT_LT(arena::faction_a.alive_count, 30);
    EXPECT_EQ(arena::faction_b.alive_count, 1);
    flush_pending_message();
    int position = 0;
    const std::vector<std::string> said = get_recent_messages(position, false, nullptr);
    const std::string want = "Only " + std::to_string(arena::faction_a.alive_count)
                             + " of the 30 monsters asked for at (30,30) fit in the arena.";
    EXPECT_NE(std::find(said.begin(), said.end(), want), said.end()) << want;
    for (monsters& mon : menv)
        if (mon.alive())
        {
            mgrd(mon.pos()) = NON_MONSTER;
            mon = monsters();
        }
}

// A round's sides stand at the map's two start markers, the side placed
// first (in the lower monster slots) alternating by round; a map without
// one of its three markers is a set-up error, told as a text.
TEST_F(ArenaContestTest, TheSidesArePlacedAtTheirStartsInTurn)
{
    const coord_def start_a(30, 30), start_b(50, 30), spectator(40, 34);
    env.markers.clear();
    env.markers.add_marker(new map_feature_marker(start_a, DNGN_STONE_STAIRS_UP_I));
    env.markers.add_marker(new map_feature_marker(start_b, DNGN_STONE_STAIRS_DOWN_I));
    init_monster_name_cache();
    arena::faction_a.init("orc");
    arena::faction_b.init("goblin");
    clear_monster_name_cache();
    const auto living = []
    {
        std::vector<monsters*> found;
        for (monsters& mon : menv)
            if (mon.alive())
                found.push_back(&mon);
        return found;
    };
    const auto clear_level = [&]
    {
        for (monsters* mon : living())
        {
            mgrd(mon->pos()) = NON_MONSTER;
            *mon = monsters();
        }
    };
    clear_level();
    try
    {
        arena::place_factions();
        ADD_FAILURE() << "placed on a map without the spectator's place";
    }
    catch (const std::string& error)
    {
        EXPECT_EQ(error, "Arena map \"default\" lacks a start marker");
    }
    EXPECT_TRUE(living().empty());

    env.markers.add_marker(new map_feature_marker(spectator, DNGN_ESCAPE_HATCH_UP));
    for (const int played : {0, 1, 2})
    {
        SCOPED_TRACE(played);
        clear_level();
        arena::rounds_played = played;
        arena::faction_a.alive_count = arena::faction_b.alive_count = 7;
        arena::faction_a.won = arena::faction_b.won = true;
        arena::place_factions();
        EXPECT_EQ(arena::faction_a.alive_count, 1);
        EXPECT_EQ(arena::faction_b.alive_count, 1);
        EXPECT_FALSE(arena::faction_a.won || arena::faction_b.won);
        const std::vector<monsters*> placed = living();
        ASSERT_EQ(placed.size(), 2u);
        // Rounds 1, 3, ... (an even number finished) place the second side first.
        const monsters& first = *placed[0];
        EXPECT_EQ(first.type, played % 2 == 0 ? MONS_GOBLIN : MONS_ORC);
        for (const monsters* mon : placed)
        {
            const bool orc = mon->type == MONS_ORC;
            EXPECT_EQ(mon->attitude, orc ? ATT_FRIENDLY : ATT_HOSTILE);
            EXPECT_LE(grid_distance(mon->pos(), orc ? start_a : start_b), 2);
            EXPECT_EQ(mon->target, orc ? start_b : start_a);
        }
    }
    clear_level();
    env.markers.clear();
}
} // namespace
