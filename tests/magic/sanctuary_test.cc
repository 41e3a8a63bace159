// Zin's sanctuary on the open fixture level: its mark patterns and the one
// draw per cell, monsters scared or called back, clouds, blood and hidden
// traps with the god's messages, the shrinking over turns to its end, its
// removal when revoked, and its round trip through the level's save tag.
#include "magic/sanctuary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "files/tag_file.h"
#include "files/tags_level.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "magic/spells3.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/traps.h"

// Casts, shrinks, ends and saves the sanctuary, and reads the outcome from the marks on the map
// cells together with env.sanctuary_pos and env.sanctuary_time. Casting marks a disc around the
// player, each shrinking turn runs the time down and near the end narrows the disc, and ending it
// clears everything at once. A cast is refused while a sanctuary is running, so a test that needs
// a second one ends the first before it. All of this state is global, which is why it is reset
// around each test.
class SanctuaryTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        env.sanctuary_pos = coord_def(-1, -1);
        env.sanctuary_time = 0;
        you.religion = GOD_ZIN;
        you.piety = 100;
        you.penance.init(0);
        // The skill sets the length: 0 gives the 7 turns that the shrinking test counts down from,
        // 27 gives 20.
        you.skills[SK_INVOCATIONS] = 0;
        update_player_los();
        take();
    }
    void TearDown() override
    {
        // The marks sit in the map cells, apart from the position and the time, so resetting those
        // two would leave them behind.
        clear_all_marks();
        env.sanctuary_pos = coord_def(-1, -1);
        env.sanctuary_time = 0;
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        SpellEffectTest::TearDown();
    }

    // Goes over the whole grid and not just the disc, so it works even when the centre is no
    // longer known.
    static void clear_all_marks()
    {
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                clear_sanctuary_marks(coord_def(x, y));
    }
    // Counts over the whole grid, so a mark outside the disc shows up as a wrong total.
    static int marked_cells()
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += cell_in_sanctuary(coord_def(x, y));
        return n;
    }
};

TEST_F(SanctuaryTest, TheFourMarkPatterns)
{
    // Each row gives an offset from the centre and expects exactly one of the two marks. The
    // casting test relies on this when it compares both mark bits of a cell with the result of the
    // same function.
    const struct
    {
        int pattern, dx, dy;
        uint32_t mark;
    } cases[] = {
        {0, 0, 3, MAP_SANCTUARY_1}, {0, 2, -2, MAP_SANCTUARY_1}, {0, 1, 2, MAP_SANCTUARY_2},
        {1, 4, 0, MAP_SANCTUARY_1}, {1, 1, 1, MAP_SANCTUARY_1},  {1, 0, 0, MAP_SANCTUARY_2},
        {1, 2, 2, MAP_SANCTUARY_2}, {2, 1, 3, MAP_SANCTUARY_2},  {2, -1, -1, MAP_SANCTUARY_2},
        {2, 2, 1, MAP_SANCTUARY_1}, {3, 1, 2, MAP_SANCTUARY_1},  {3, 1, 1, MAP_SANCTUARY_2},
        {3, 0, 5, MAP_SANCTUARY_2}, {3, 0, 0, MAP_SANCTUARY_2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mark, sanctuary_pattern_mark(c.pattern, c.dx, c.dy))
            << c.pattern << ": " << c.dx << "," << c.dy;
}

TEST_F(SanctuaryTest, CastingMarksTheDiscWithOneDrawPerCell)
{
    seed_random(11);
    // Saved right after the seeding, so the replay below starts from the very draw the cast began
    // with.
    save_rng_state();
    ASSERT_TRUE(cast_sanctuary());
    EXPECT_EQ(you.pos(), env.sanctuary_pos);
    EXPECT_EQ(7, env.sanctuary_time); // Invocations 0
    EXPECT_EQ(MHITYOU, you.pet_target);
    EXPECT_EQ("sound:You hear a choir sing!\n", take());

    // Replaying the draws gives every cell of the disc its mark.
    restore_rng_state();
    int cells = 0;
    // The draws are matched to the cells by order alone, so this walk has to visit them in the
    // same order as the cast. Cells outside the disc are skipped before random2, as a draw spent
    // on them would shift all the later ones.
    for (radius_iterator ri(you.pos(), 5, false, false); ri; ++ri)
    {
        if (halo_distance(*ri, 5) == -1)
            continue;
        ++cells;
        const coord_def d = *ri - you.pos();
        EXPECT_EQ(sanctuary_pattern_mark(random2(4), d.x, d.y),
                  env.remembered_map(*ri).flags & (MAP_SANCTUARY_1 | MAP_SANCTUARY_2))
            << d.x << "," << d.y;
    }
    // The marks inside the disc were compared one by one; equal totals add that no cell outside it
    // is marked.
    EXPECT_EQ(cells, marked_cells());
    EXPECT_GT(cells, 60);

    // A second one is refused and changes nothing.
    EXPECT_FALSE(cast_sanctuary());
    EXPECT_EQ("", take());
}

TEST_F(SanctuaryTest, MonstersFleeAndAlliesComeBack)
{
    monsters& orc = sturdy(MONS_ORC, you.pos() + coord_def(3, 0));
    monsters& ally = sturdy(MONS_ORC, you.pos() + coord_def(0, 2));
    ally.attitude = ATT_FRIENDLY;
    // Starts without a foe, so that the player as its foe afterwards can only come from the cast.
    ally.foe = MHITNOT;
    update_player_los();
    ASSERT_TRUE(cast_sanctuary());
    EXPECT_TRUE(orc.flags & MF_FLEEING_SANCTUARY);
    // The target of a fleeing monster is the centre of the sanctuary, the place it flees from.
    EXPECT_EQ(env.sanctuary_pos, orc.target);
    EXPECT_FALSE(ally.flags & MF_FLEEING_SANCTUARY);
    EXPECT_EQ(MHITYOU, ally.foe);
    const std::string said = take();
    EXPECT_TRUE(has(said, "The orc turns to flee the light!")) << said;

    // Two scared: they scatter.
    end_sanctuary(false);
    // The flag is gone with the sanctuary, so the orc can be scared anew and makes two together
    // with the goblin.
    EXPECT_FALSE(orc.flags & MF_FLEEING_SANCTUARY);
    sturdy(MONS_GOBLIN, you.pos() + coord_def(-2, 0));
    update_player_los();
    take();
    ASSERT_TRUE(cast_sanctuary());
    EXPECT_TRUE(has(take(), "The monsters scatter in all directions!"));
}

TEST_F(SanctuaryTest, CloudsBloodAndTrapsWithTheGodsMessages)
{
    put_cloud(0, CLOUD_POISON, you.pos() + coord_def(1, 0), 100);
    put_cloud(1, CLOUD_FIRE, you.pos() + coord_def(0, 1), 100);
    put_cloud(2, CLOUD_GREY_SMOKE, you.pos() + coord_def(-1, 0), 100); // harmless
    const coord_def bloody = you.pos() + coord_def(2, 2);
    env.remembered_map(bloody).flags |= MAP_BLOODY_FLAG;
    ASSERT_TRUE(cast_sanctuary());
    EXPECT_EQ(NO_CLOUD, env.cgrid(you.pos() + coord_def(1, 0)));
    EXPECT_EQ(NO_CLOUD, env.cgrid(you.pos() + coord_def(0, 1)));
    EXPECT_NE(NO_CLOUD, env.cgrid(you.pos() + coord_def(-1, 0)));
    EXPECT_FALSE(cell_is_bloody(bloody));
    // The whole text is compared: two clouds swept away give one message in the plural, and the
    // harmless smoke adds none.
    EXPECT_EQ("sound:You hear a choir sing!\n"
              "god:By Zin's power all foul fumes within the sanctuary are swept away.\n"
              "god:By Zin's power all blood is cleared from the sanctuary.\n",
              take());

    end_sanctuary(false);
    // A single foul cloud this time, which selects the message in the singular.
    put_cloud(3, CLOUD_POISON, you.pos() + coord_def(1, 0), 100);
    ASSERT_TRUE(cast_sanctuary());
    EXPECT_TRUE(
        has(take(), "god:By Zin's power the foul cloud within the sanctuary is swept away.\n"));
}

TEST_F(SanctuaryTest, ItShrinksOverTurnsToNothing)
{
    ASSERT_TRUE(cast_sanctuary());
    take();
    const coord_def centre = env.sanctuary_pos;
    // The time falls from 7 to 5 by one each turn, without chance.
    for (const int t : {6, 5})
    {
        shrink_sanctuary();
        EXPECT_EQ(t, env.sanctuary_time);
    }
    const int full = marked_cells();
    shrink_sanctuary();
    ASSERT_EQ(4, env.sanctuary_time);
    EXPECT_LT(marked_cells(), full);
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y)
        {
            // At time 4 nothing beyond radius 4 may keep its mark: the offset 4,1 gives 16 + 1 =
            // 17 and must be clear, while 4,0 gives just 16 and is not checked.
            if (x * x + y * y > 16)
            {
                EXPECT_FALSE(cell_in_sanctuary(centre + coord_def(x, y))) << x << "," << y;
            }
        }

    // Below 5 it goes on with chance 2 in 3 a turn.
    int turns = 0;
    // The cap keeps the test from hanging should the time stop falling.
    while (env.sanctuary_time > 0 && turns < 1000)
    {
        shrink_sanctuary();
        ++turns;
    }
    EXPECT_EQ(0, env.sanctuary_time);
    // Four turns would be the fastest way down from 4, so more than four shows that at least one
    // turn did not lower the time. At 2 in 3 the average is 6.
    EXPECT_GT(turns, 4);
    EXPECT_EQ(0, marked_cells());
    EXPECT_EQ(centre, env.sanctuary_pos); // kept after a natural end
    EXPECT_TRUE(has(take(), "duration:The sanctuary disappears.\n"));
}

TEST_F(SanctuaryTest, RevokedByTheGodAndEndedWithoutOne)
{
    ASSERT_TRUE(cast_sanctuary());
    take();
    EXPECT_TRUE(end_sanctuary(true));
    EXPECT_EQ(0, env.sanctuary_time);
    EXPECT_EQ(coord_def(-1, -1), env.sanctuary_pos);
    EXPECT_EQ(0, marked_cells());
    EXPECT_TRUE(has(take(), "god:Zin revokes the gift of sanctuary.\n"));

    // A time with neither a place nor marks: the call clears it, but returns false and says
    // nothing.
    env.sanctuary_time = 9;
    EXPECT_FALSE(end_sanctuary(true));
    EXPECT_EQ(0, env.sanctuary_time);
    EXPECT_EQ("", take());
}

TEST_F(SanctuaryTest, TheSanctuaryRoundTripsThroughTheLevelTag)
{
    you.skills[SK_INVOCATIONS] = 27;
    ASSERT_TRUE(cast_sanctuary());
    const coord_def centre = env.sanctuary_pos;
    const int time = env.sanctuary_time;
    ASSERT_EQ(20, time);
    const int cells = marked_cells();

    std::vector<unsigned char> body;
    {
        tag_writer w(&body);
        write_level_tag(w);
    }
    // Everything is wiped between writing and reading, so the values checked below can only come
    // from the tag.
    clear_all_marks();
    env.sanctuary_pos = coord_def(-1, -1);
    env.sanctuary_time = 0;
    tag_reader r(&body);
    read_level_tag(r, SAVE_VERSION_MINOR);
    // Checked first, because values read from a damaged body would say nothing.
    ASSERT_FALSE(r.damaged());
    EXPECT_EQ(centre, env.sanctuary_pos);
    EXPECT_EQ(time, env.sanctuary_time);
    // Compares how many cells are marked, not which of the two marks each one bears.
    EXPECT_EQ(cells, marked_cells());
}
