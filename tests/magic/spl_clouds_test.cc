// The cloud and fire spells: blobs of clouds in the counts and lifetimes
// asked for, the ring of flames turn by turn to its end, Conjure Flame's
// refusals and its feeding of an old fire, Mephitic Cloud with and without
// its tracer, and the fire storm's beam.
#include "foundation/view_geometry.h"
#include "magic/spl-clouds.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "config/macro.h"
#include "effect_fixture.h"
#include "magic/player_effects.h"
#include "magic/spells1.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "world/radius_iterator.h"

namespace
{
class CloudSpellTest : public SpellEffectTest
{
protected:
    // Walks every slot of the cloud table and counts by type instead of reading env.cloud_no, so
    // clouds of other types left by an earlier step of the same test don't disturb the count.
    static int clouds_of(cloud_type type)
    {
        int n = 0;
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            n += env.cloud[i].type == type;
        return n;
    }
};

TEST_F(CloudSpellTest, BlobsComeInTheCountsAsked)
{
    // Nine clouds are asked for on open floor. With all of them within one cell of the centre,
    // they must fill the whole 3 x 3 block.
    big_cloud(CLOUD_COLD, KC_YOU, coord_def(30, 30), 20, 9);
    EXPECT_EQ(9, clouds_of(CLOUD_COLD));
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type == CLOUD_COLD)
        {
            // Decay runs at ten to the turn, so the bounds 30 and 150 are three and fifteen turns.
            EXPECT_GE(env.cloud[i].decay, 30);  // 3 turns
            EXPECT_LE(env.cloud[i].decay, 150); // 3 x 4 + 3 turns
            EXPECT_EQ(KC_YOU, env.cloud[i].whose);
            EXPECT_EQ(killer_type_for_whose(KC_YOU), env.cloud[i].killer);
            EXPECT_LE(grid_distance(env.cloud[i].pos, coord_def(30, 30)), 1);
        }

    // Walled into a 2 x 2 pocket, a blob gets no more than the room.
    grd.init(DNGN_ROCK_WALL);
    for (int x = 60; x <= 61; ++x)
        for (int y = 20; y <= 21; ++y)
            grd(coord_def(x, y)) = DNGN_FLOOR;
    // Twelve clouds are asked for, but only the four floor cells can hold one. This variant is
    // given a killer instead of an owner, and the owner is worked out from it: a monster's missile
    // gives KC_OTHER.
    big_cloud_by_killer(CLOUD_POISON, KILL_MONSTER_MISSILE, coord_def(60, 20), 8, 12);
    EXPECT_EQ(4, clouds_of(CLOUD_POISON));
    EXPECT_EQ(KC_OTHER, env.cloud[cgrid(coord_def(61, 21))].whose);

    // The spell: eight to ten clouds at the chosen cell.
    grd.init(DNGN_FLOOR);
    beam aim;
    aim.target = coord_def(50, 40);
    EXPECT_TRUE(cast_big_cloud(30, CLOUD_STINK, KC_YOU, aim));
    EXPECT_GE(clouds_of(CLOUD_STINK), 8);
    EXPECT_LE(clouds_of(CLOUD_STINK), 10);
    EXPECT_EQ(CLOUD_STINK, cloud_type_at(coord_def(50, 40)));
}

TEST_F(CloudSpellTest, RingOfFlamesBurnsToItsEnd)
{
    // The player stands at (40, 35), so the ring covers the eight cells around it. Three are
    // prepared as exceptions: a wall, an old fire and a steam cloud. The old fire's decay of 7
    // lies below the 10 a new flame starts with at least, so a refresh would show.
    grd(coord_def(41, 34)) = DNGN_ROCK_WALL;
    put_cloud(0, CLOUD_FIRE, coord_def(39, 36), 7);
    put_cloud(1, CLOUD_STEAM, coord_def(41, 36), 40);

    you.duration[DUR_FIRE_SHIELD] = 6;
    manage_ring_of_flames();
    EXPECT_EQ(5, you.duration[DUR_FIRE_SHIELD]);
    EXPECT_EQ("warning:Your ring of flames is guttering out.\n", take());
    // The last argument leaves out the centre. The player's own cell must stay free of fire and is
    // checked after the loop.
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
    {
        const coord_def c = *ri;
        if (c == coord_def(41, 34))
        {
            EXPECT_EQ(NO_CLOUD, cgrid(c));
            continue;
        }
        if (c == coord_def(41, 36))
        {
            EXPECT_EQ(CLOUD_STEAM, cloud_type_at(c));
            continue;
        }
        // This has to be an ASSERT, because the next line uses the cell's cloud number as an index
        // into env.cloud, and an empty cell has no valid one.
        ASSERT_EQ(CLOUD_FIRE, cloud_type_at(c)) << c.x << "," << c.y;
        const cloud_record& fire = env.cloud[cgrid(c)];
        if (c == coord_def(39, 36))
        {
            EXPECT_EQ(7, fire.decay); // not refreshed
            continue;
        }
        EXPECT_GE(fire.decay, 10);
        EXPECT_LE(fire.decay, 60);
        EXPECT_EQ(KC_YOU, fire.whose);
    }
    EXPECT_EQ(NO_CLOUD, cgrid(you.pos()));

    // The last turn puts out the ring and places nothing.
    reset_level();
    // The wall at (41, 34) goes too, so all eight neighbours are open floor and an empty cloud
    // table can only mean that the ring placed nothing.
    grd.init(DNGN_FLOOR);
    you.duration[DUR_FIRE_SHIELD] = 1;
    manage_ring_of_flames();
    EXPECT_EQ(0, you.duration[DUR_FIRE_SHIELD]);
    EXPECT_EQ("duration:Your ring of flames gutters out.\n", take());
    EXPECT_EQ(0, env.cloud_no);

    // The duration is now 0, and calling the function without a burning ring trips its assertion.
    // Callers must test the duration first.
    EXPECT_DEATH(manage_ring_of_flames(), "you.duration\\[DUR_FIRE_SHIELD\\]");
}

TEST_F(CloudSpellTest, ConjureFlameRefusals)
{
    // Taken at the same power of 50 as the casts below, so the first case lies exactly one cell
    // out of range whatever the range is.
    const int range = spell_range(SPELL_CONJURE_FLAME, 50);
    grd(coord_def(38, 35)) = DNGN_ROCK_WALL;
    grd(coord_def(38, 36)) = DNGN_WAX_WALL;
    put_cloud(0, CLOUD_STEAM, coord_def(41, 36), 40);
    sturdy(MONS_ORC, coord_def(42, 36));
    // The walls just placed change what the player can see, so the line of sight is worked out
    // again before any cast depends on it.
    update_player_los();
    struct
    {
        coord_def where;
        const char* message;
    } cases[] = {
        {coord_def(40 + range + 1, 35), "plain:That's too far away.\n"},
        {coord_def(0, 0), "plain:That's too far away.\n"},
        {coord_def(38, 35), "plain:You can't ignite solid rock!\n"},
        {coord_def(38, 36), "plain:The flames aren't hot enough to melt wax walls!\n"},
        {coord_def(41, 36), "plain:There's already a cloud there!\n"},
        {coord_def(42, 36), "plain:You can't place the cloud on a creature.\n"},
    };
    const int clouds = env.cloud_no;
    for (const auto& c : cases)
    {
        EXPECT_FALSE(cast_conjure_flame(50, c.where)) << c.message;
        // Taking the messages also empties them, so each case is compared with its own refusal
        // alone.
        EXPECT_EQ(c.message, take());
    }
    EXPECT_EQ(clouds, env.cloud_no);

    // Seen only through glass.
    grd(coord_def(40, 33)) = DNGN_CLEAR_ROCK_WALL;
    update_player_los();
    EXPECT_FALSE(cast_conjure_flame(50, coord_def(40, 32)));
    EXPECT_EQ("plain:A translucent wall is in the way.\n", take());

    // An unseen creature spends the cast.
    monsters& ghost = sturdy(MONS_ORC, coord_def(43, 36));
    add_enchantment(ghost, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    // True although no flame appears. The visible orc in the table above gives false instead, so
    // the result depends on whether the player could have known of the creature.
    EXPECT_TRUE(cast_conjure_flame(50, ghost.pos()));
    EXPECT_EQ("plain:You see a ghostly outline there, and the spell fizzles.\n", take());
    EXPECT_EQ(NO_CLOUD, cgrid(ghost.pos()));
}

TEST_F(CloudSpellTest, ConjuredFlameAndMoreFuel)
{
    int longest = 0;
    // The lifetime varies from cast to cast, so the longest of thirty is kept. At power 1000 at
    // least one of them has to reach the cap exactly, and none may pass it.
    for (int i = 0; i < 30; ++i)
    {
        reset_level();
        grd.init(DNGN_FLOOR);
        ASSERT_TRUE(cast_conjure_flame(1000, coord_def(41, 35)));
        const cloud_record& fire = env.cloud[cgrid(coord_def(41, 35))];
        EXPECT_EQ(CLOUD_FIRE, fire.type);
        EXPECT_EQ(KC_YOU, fire.whose);
        longest = std::max(longest, fire.decay);
    }
    EXPECT_EQ(230, longest); // never more than 23 turns

    reset_level();
    grd.init(DNGN_FLOOR);
    put_cloud(0, CLOUD_FIRE, coord_def(41, 35), 50);
    // Another owner is set first, so that the checks below can show the fire passing to the player
    // when it is fed.
    env.cloud[0].set_whose(KC_OTHER);
    EXPECT_TRUE(cast_conjure_flame(10, coord_def(41, 35)));
    EXPECT_EQ("plain:The fire roars with new energy!\n", take());
    EXPECT_EQ(1, env.cloud_no);
    // From 50, the lowest roll gives 50 + 2 x 5 = 60 and the highest 50 + 6 x 5 = 80.
    EXPECT_GE(env.cloud[0].decay, 60); // (0..4 + 2) x 5 more
    EXPECT_LE(env.cloud[0].decay, 80);
    EXPECT_EQ(KC_YOU, env.cloud[0].whose);
    EXPECT_EQ(killer_type_for_whose(KC_YOU), env.cloud[0].killer);
}

TEST_F(CloudSpellTest, MephiticCloudAtOwnCellNeedsNoTracer)
{
    beam bolt;
    bolt.source = bolt.target = you.pos();
    bolt.draw_delay_ms = 0;
    EXPECT_TRUE(cast_stinking_cloud(20, bolt));
    EXPECT_EQ("stinking cloud", bolt.name);
    EXPECT_FALSE(bolt.is_tracer);
    EXPECT_GT(clouds_of(CLOUD_STINK), 0);
}

TEST_F(CloudSpellTest, MephiticCloudRefusedAtTheLineOfFire)
{
    // A burst next to the player would reach him: the tracer asks.
    beam bolt;
    bolt.source = you.pos();
    bolt.target = coord_def(41, 35);
    bolt.draw_delay_ms = 0;
    std::string asked;
    // Runs while the cast waits for its key, which is when the question is on screen. It holds a
    // reference to the local string, so it must be cleared before the test ends.
    key_wait_observer = [&asked]
    {
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            asked += message_window_line(line) + "|";
    };
    // Queued before the cast, since the prompt reads its answer from inside the call.
    add_key_to_buffer('n');
    EXPECT_FALSE(cast_stinking_cloud(20, bolt));
    key_wait_observer = nullptr;
    EXPECT_TRUE(has(asked, "That beam is likely to hit you. Continue anyway?")) << asked;
    // The answer goes to the prompt line, which the history does not keep.
    std::string window;
    for (int line = 0; line < yorel_view.msg_size.y; ++line)
        window += message_window_line(line) + "|";
    EXPECT_TRUE(has(window, "Okay, then.")) << window;
    EXPECT_EQ(0, clouds_of(CLOUD_STINK));
}

TEST_F(CloudSpellTest, FireStormBeam)
{
    beam storm;
    for (int i = 0; i < 50; ++i)
    {
        // The same beam is reused for every cast. At power 76 the radius has to be 2 each time,
        // never 3.
        cast_fire_storm(&you, 76, storm);
        EXPECT_EQ(2, storm.ex_size);
    }
    EXPECT_EQ("great blast of fire", storm.name);
    EXPECT_EQ(BEAM_MAGMA, storm.flavour);
    EXPECT_EQ(KILL_PLAYER_MISSILE, storm.killer);
    EXPECT_EQ(MHITYOU, storm.firer_index);
    EXPECT_EQ(27, storm.to_hit);
    EXPECT_TRUE(storm.is_explosion);
    EXPECT_FALSE(storm.is_tracer);
    // Eight dice, with a maximum five above the power: 76 + 5 = 81.
    EXPECT_EQ(calc_dice(8, 81).num, storm.damage.num);
    EXPECT_EQ(calc_dice(8, 81).size, storm.damage.size);

    monsters& caster = sturdy(MONS_ORC, coord_def(30, 30));
    bool three = false;
    for (int i = 0; i < 20; ++i)
    {
        // At power 200 a radius of 3 need only turn up once in twenty casts. The beam still
        // carries the player's values from above, so the killer and firer checks also show that
        // each cast overwrites them.
        cast_fire_storm(&caster, 200, storm);
        three = three || storm.ex_size == 3;
    }
    EXPECT_TRUE(three);
    EXPECT_EQ(KILL_MONSTER, storm.killer);
    EXPECT_EQ(monster_index(caster), storm.firer_index);
}

TEST_F(CloudSpellTest, PlayersFireStormExplodesAtTheTarget)
{
    monsters& orc = sturdy(MONS_ORC, coord_def(46, 35));
    beam storm;
    storm.source = you.pos();
    storm.target = orc.pos();
    storm.draw_delay_ms = 0;
    cast_fire_storm_player(60, storm);
    EXPECT_TRUE(has(take(), "A raging storm of fire appears!"));
    EXPECT_LT(orc.hp, 1000);
}
} // namespace
