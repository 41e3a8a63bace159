// Beams meeting terrain over a small level: the line-of-fire question,
// digging, wax, statues, bounces, the landing missile, and the names of
// flavours, beams and firers.
#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "combat/beam_terrain.h"
#include "config/macro.h"
#include "frontend/libgui.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "player/player.h"
#include "religion/religion.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/los_ray.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

namespace
{
// Fixture for beams that meet walls. The player stands at (40, 35), so the cells from (41, 35)
// eastwards are the flight path that the tests block with one feature or another.
class BeamTerrain : public MonsterLevelTest
{
protected:
    // A bolt of the player's eastwards along row 35 from the player.
    static beam bolt_east(beam_type flavour, const std::string& name, int range = 12)
    {
        beam b;
        b.name = name;
        // Both flavours are set because bounces_off() also reads base_flavour, and one test calls
        // bounce() directly without going through fire().
        b.flavour = b.base_flavour = flavour;
        b.source = you.pos();
        // The target lies as many cells away as the range: the default 12 aims at (52, 35). A test
        // that moves the target afterwards keeps the range it passed here.
        b.target = you.pos() + coord_def(range, 0);
        b.range = range;
        b.draw_delay_ms = 0;
        b.killer = KILL_PLAYER_MISSILE;
        return b;
    }

    static item_record missile(int sub_type, int quantity = 3)
    {
        item_record it;
        it.base_type = OBJ_MISSILES;
        it.sub_type = static_cast<uint8_t>(sub_type);
        it.quantity = static_cast<int16_t>(quantity);
        it.plus = 100; // hardly ever breaks
        return it;
    }

    static int items_at(const coord_def& cell)
    {
        // Quantities are summed, not links, because missiles of one kind may join into a single
        // stack. The chain starts at the cell's igrd entry and ends at NON_ITEM, so an empty cell
        // gives 0.
        int n = 0;
        for (int link = igrd(cell); link != NON_ITEM; link = mitm[link].link)
            n += mitm[link].quantity;
        return n;
    }
};
} // namespace

// The answer is queued before the shot, and an empty key buffer afterwards proves that the
// question was really asked: n cancels the beam, Y lets it go on.
TEST_F(BeamTerrain, TheLineOfFireQuestion)
{
    // A wall cell in the way of a seen, open target.
    // The shot takes a ray through the wall; others round it would show
    // the target.
    grd(coord_def(42, 35)) = DNGN_ROCK_WALL;
    // Sight has to be worked out again after the wall is placed, or the check below would still be
    // judging the open floor.
    update_player_los();
    const coord_def target(46, 36);
    ASSERT_TRUE(player_sees_cell(target));
    // The ray leaves the centre of (40, 35) and falls one row in six columns. Between x 42 and 43
    // its y goes from 35.75 to 35.92, still row 35, so it crosses the wall; at x 46.5 it is at
    // 36.5, the centre of the target.
    const auto through_wall = [&](beam& shot) {
        shot.ray.x = 40.5;
        shot.ray.y = 35.5;
        shot.ray.slope = 1.0 / 6;
        shot.ray.quadrant = 0;
        shot.ray.ray_index = -1;
        // Marks the ray as settled, so that fire() uses it instead of picking one that goes round
        // the wall.
        shot.ray_chosen = true;
    };
    beam b = bolt_east(BEAM_FIRE, "bolt of fire");
    b.target = target;
    b.is_tracer = true;
    through_wall(b);
    add_key_to_buffer('n');
    b.fire();
    EXPECT_TRUE(b.cancelled);
    EXPECT_EQ(0, key_buffer_size());

    // A fresh beam, so that the cancelled flag left by the first shot cannot colour the result.
    beam yes = bolt_east(BEAM_FIRE, "bolt of fire");
    yes.target = target;
    yes.is_tracer = true;
    through_wall(yes);
    add_key_to_buffer('Y');
    yes.fire();
    EXPECT_FALSE(yes.cancelled);
    EXPECT_EQ(0, key_buffer_size());

    // No question for a digging beam, a monster's tracer, a real bolt, or
    // a solid target.
    struct quiet_case
    {
        const char* what;
        beam_type flavour;
        killer_type killer;
        bool tracer;
        coord_def target;
    };
    // Each row differs from the shot that asked in one respect: flavour, killer, tracer flag or
    // target. A row that fails therefore names the condition that was lost.
    const quiet_case quiet[] = {
        {"digging", BEAM_DIGGING, KILL_PLAYER_MISSILE, true, target},
        {"a monster's tracer", BEAM_FIRE, KILL_MONSTER_MISSILE, true, target},
        {"a real bolt", BEAM_FIRE, KILL_PLAYER_MISSILE, false, target},
        {"a wall as target", BEAM_FIRE, KILL_PLAYER_MISSILE, true, coord_def(42, 35)},
    };
    for (const quiet_case& c : quiet)
    {
        SCOPED_TRACE(c.what);
        beam q = bolt_east(c.flavour, "bolt");
        q.killer = c.killer;
        q.is_tracer = c.tracer;
        q.target = c.target;
        through_wall(q);
        q.fire();
        EXPECT_FALSE(q.cancelled);
        // Reading the messages also empties the store, so one case's text does not reach the next.
        stored_texts();
    }
}

// The walls are, from x 42: three of rock, one of clear rock, one of metal and one more of rock.
// Range 12 would carry the beam to x 52, so the rock left at 47 shows that the metal stopped it,
// not a spent range.
TEST_F(BeamTerrain, DiggingTurnsRockToFloorUntilAnotherWall)
{
    for (int x = 42; x <= 44; ++x)
        grd(coord_def(x, 35)) = DNGN_ROCK_WALL;
    grd(coord_def(45, 35)) = DNGN_CLEAR_ROCK_WALL;
    grd(coord_def(46, 35)) = DNGN_METAL_WALL;
    grd(coord_def(47, 35)) = DNGN_ROCK_WALL;
    // The blood mark is set in the player's map memory, not on the level, to show that digging a
    // cell also clears what is remembered of it.
    env.remembered_map(coord_def(43, 35)).flags |= MAP_BLOODY_FLAG;
    beam dig = bolt_east(BEAM_DIGGING, "digging beam");
    dig.fire();
    for (int x = 42; x <= 45; ++x)
        EXPECT_EQ(DNGN_FLOOR, grd(coord_def(x, 35))) << x;
    EXPECT_EQ(DNGN_METAL_WALL, grd(coord_def(46, 35)));
    EXPECT_EQ(DNGN_ROCK_WALL, grd(coord_def(47, 35)));
    EXPECT_FALSE(env.remembered_map(coord_def(43, 35)).flags & MAP_BLOODY_FLAG);
    EXPECT_TRUE(dig.effect_noticed);
    // The whole text is compared, so four dug cells must give a single message.
    EXPECT_EQ("You hear a grinding noise.\n", stored_texts());

    // A tracer digs nothing and flies through.
    grd(coord_def(42, 35)) = DNGN_ROCK_WALL;
    // With range 4 the tracer ends at x 44. It has to pass the new wall at 42 to get there, and
    // the wall must still stand afterwards.
    beam traced = bolt_east(BEAM_DIGGING, "digging beam", 4);
    traced.is_tracer = true;
    traced.fire();
    EXPECT_EQ(DNGN_ROCK_WALL, grd(coord_def(42, 35)));
    EXPECT_EQ(coord_def(44, 35), traced.path.back());
}

TEST_F(BeamTerrain, WaxBurnsOrSoftens)
{
    struct wax_case
    {
        const char* name;
        beam_type flavour;
        bool explosion;
        bool burns;
        const char* message;
    };
    // The explosion flag can reverse the outcome for one flavour: plain fire burns the wax as a
    // bolt but softens it as an explosion, while hellfire burns it as an explosion and leaves it
    // as a bolt.
    const wax_case cases[] = {
        {"bolt of fire", BEAM_FIRE, false, true, "The wax bubbles and burns!\n"},
        {"bolt of magma", BEAM_MAGMA, false, true, "The wax bubbles and burns!\n"},
        {"fireball", BEAM_FIRE, true, false, "The wax appears to soften slightly.\n"},
        {"hellfire", BEAM_HELLFIRE, false, false, ""},
        {"hellfire", BEAM_HELLFIRE, true, true, ""},
    };
    for (const wax_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A burnt wall leaves floor and a cloud behind, so the level is built anew for each case.
        reset_level();
        grd.init(DNGN_FLOOR);
        grd(coord_def(43, 35)) = DNGN_WAX_WALL;
        update_player_los();
        beam b = bolt_east(c.flavour, c.name);
        b.is_explosion = c.explosion;
        // The target is two cells beyond the wax at x 43, which puts the wall in the way instead
        // of at the aimed cell.
        b.target = coord_def(45, 35);
        b.fire();
        EXPECT_EQ(c.burns ? DNGN_FLOOR : DNGN_WAX_WALL, grd(coord_def(43, 35)));
        const std::string texts = stored_texts();
        // Position 0 means that the text starts with the expected message; anything said after it
        // is accepted.
        EXPECT_EQ(0u, texts.find(c.message)) << texts;
        if (c.burns)
        {
            // This has to be an ASSERT: the next line uses the cell's cgrid entry as an index into
            // env.cloud, which makes no sense when the cell holds no cloud.
            ASSERT_EQ(CLOUD_FIRE, cloud_type_at(coord_def(43, 35)));
            const int decay = env.cloud[cgrid(coord_def(43, 35))].decay;
            EXPECT_GE(decay, 150);
            EXPECT_LE(decay, 240);
        }
    }
}

TEST_F(BeamTerrain, DisintegrationCrumblesStatuesAndIdols)
{
    grd(coord_def(42, 35)) = DNGN_ORCISH_IDOL;
    beam b = bolt_east(BEAM_DISINTEGRATION, "disintegration");
    // The number of dice matters to this flavour: affects_wall() refuses a rock wall at two dice
    // and accepts it at three.
    b.damage = dice_def(3, 10);
    b.firer_index = NON_MONSTER;
    // Beogh takes 8 in piety and three times that in penance, and smites
    // his own idol-breaker at once, which pays one point of it back.
    you.religion = GOD_BEOGH;
    you.piety = 100;
    you.piety_bank = 0;
    you.penance.init(0);
    b.fire();
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(42, 35)));
    // Part of the loss may sit in the bank, so the difference is compared: 100 - 8 = 92. The
    // penance below is 3 * 8 - 1 = 23.
    EXPECT_EQ(100 - 8, you.piety - you.piety_bank);
    EXPECT_EQ(3 * 8 - 1, you.penance[GOD_BEOGH]);
    EXPECT_EQ(coord_def(42, 35), b.path.back()); // it stops in the cell
    EXPECT_EQ(0u, stored_texts().find("The statue screams as its substance crumbles away!\n"));
    // The player record is global, so the god and the penance are put back by hand.
    you.religion = GOD_NO_GOD;
    you.penance.init(0);
}

TEST_F(BeamTerrain, BouncesOffTheirOwnWalls)
{
    struct bounce_case
    {
        beam_type flavour;
        dungeon_feature_type wall;
        bool bounces;
    };
    // Electricity bounces off rock and green crystal but not off metal; fire and cold need the
    // crystal. Magic and slow stand for flavours that stop at the wall.
    const bounce_case cases[] = {
        {BEAM_ELECTRICITY, DNGN_ROCK_WALL, true},
        {BEAM_ELECTRICITY, DNGN_GREEN_CRYSTAL_WALL, true},
        {BEAM_ELECTRICITY, DNGN_METAL_WALL, false},
        {BEAM_FIRE, DNGN_GREEN_CRYSTAL_WALL, true},
        {BEAM_FIRE, DNGN_ROCK_WALL, false},
        {BEAM_COLD, DNGN_GREEN_CRYSTAL_WALL, true},
        {BEAM_MAGIC, DNGN_GREEN_CRYSTAL_WALL, false},
        {BEAM_SLOW, DNGN_ROCK_WALL, false},
    };
    for (const bounce_case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flavour) + " " + std::to_string(c.wall));
        grd.init(DNGN_FLOOR);
        // The wall is eleven cells tall and the flight runs along row 20, through its middle.
        for (int y = 15; y <= 25; ++y)
            grd(coord_def(44, y)) = c.wall;
        // Away from the player, so that the way back crosses nobody.
        beam b = bolt_east(c.flavour, "bolt", 10);
        b.source = coord_def(40, 20);
        b.target = coord_def(50, 20);
        b.killer = KILL_MONSTER_MISSILE;
        b.fire();
        EXPECT_EQ(c.bounces, b.bounce_count > 0);
        // A beam that does not bounce has the wall cell itself, x 44, as the end of its path.
        if (c.bounces)
        {
            // The bounce is recorded at the open cell before the wall, not at the wall.
            EXPECT_EQ(coord_def(43, 20), b.last_bounce_cell);
            // Each bounce costs 2 range on top of the cells flown.
            EXPECT_EQ(static_cast<int>(b.path.size()) + 2 * b.bounce_count, b.range_spent);
            // One bounce and eight cells in the path make 8 + 2 = 10, the whole range. The test
            // allows more because a bounce takes 2 at once and can overshoot.
            EXPECT_GE(b.range_spent, 10);
            EXPECT_LT(b.path.back().x, 43);
        }
        else
            EXPECT_EQ(coord_def(44, 20), b.path.back());
        stored_texts();
    }
}

TEST_F(BeamTerrain, ABounceBetweenWallsEndsAndChaosKeepsItsRange)
{
    // A narrow corridor along the flight: every bounce spends range.
    grd.init(DNGN_ROCK_WALL);
    grd(coord_def(40, 35)) = DNGN_FLOOR;
    grd(coord_def(41, 35)) = DNGN_FLOOR;
    // With two open cells between the walls, the bounce cost is what ends the flight: at 2 a
    // bounce, ten bounces alone use up a range of 20.
    beam b = bolt_east(BEAM_ELECTRICITY, "lightning", 20);
    b.fire();
    EXPECT_GT(b.bounce_count, 0);
    EXPECT_GE(b.range_spent, b.range);

    grd.init(DNGN_FLOOR);
    for (int y = 15; y <= 25; ++y)
        grd(coord_def(44, y)) = DNGN_ROCK_WALL;
    // Chaos bounces off rock whatever flavour it has rolled for the moment, since bounces_off()
    // also looks at the base flavour.
    beam chaos = bolt_east(BEAM_CHAOS, "chaos bolt", 10);
    chaos.source = coord_def(40, 20);
    chaos.target = coord_def(50, 20);
    chaos.killer = KILL_MONSTER_MISSILE;
    chaos.fire();
    EXPECT_GT(chaos.bounce_count, 0);
    // The range grows by the 2 that a bounce costs, so bouncing does not shorten the flight: after
    // one bounce the range is 12, after two it is 14.
    EXPECT_EQ(10 + 2 * chaos.bounce_count, chaos.range);
    stored_texts();
}

TEST_F(BeamTerrain, AnExplosionOrMissileStopsInFrontOfTheWall)
{
    grd(coord_def(44, 35)) = DNGN_ROCK_WALL;
    beam ball = bolt_east(BEAM_FIRE, "fireball");
    ball.is_explosion = true;
    // The aim is behind the wall, so fire() has to pull the target back to x 43, where the
    // explosion then takes place.
    ball.target = coord_def(47, 35);
    ball.fire();
    EXPECT_EQ(coord_def(43, 35), ball.target);
    EXPECT_TRUE(ball.in_explosion_phase);
    stored_texts();

    item_record dart = missile(MI_DART);
    beam thrown = bolt_east(BEAM_MISSILE, "dart");
    // The beam holds a pointer to the record, so the dart has to outlive the flight.
    thrown.item = &dart;
    thrown.drop_item = true;
    thrown.fire();
    // One dart of the stack of three lands, and it lies in the open cell before the wall.
    EXPECT_EQ(1, items_at(coord_def(43, 35)));
    EXPECT_EQ(0, items_at(coord_def(44, 35)));
}

TEST_F(BeamTerrain, LandingMissiles)
{
    // A summoned missile vanishes.
    item_record summoned = missile(MI_ARROW);
    summoned.flags |= ISFLAG_SUMMONED;
    beam b = bolt_east(BEAM_MISSILE, "arrow");
    b.item = &summoned;
    b.target = coord_def(42, 35);
    // With this flag the drop happens at the target, so drop_object() can be called without a
    // flight or a ray.
    b.target_is_position = true;
    b.drop_object();
    EXPECT_EQ(0, items_at(coord_def(42, 35)));
    EXPECT_NE(std::string::npos, stored_texts().find("!"));

    // Deep water swallows it; a tracer or a magic flavour drops nothing.
    grd(coord_def(43, 35)) = DNGN_DEEP_WATER;
    item_record arrow = missile(MI_ARROW);
    b.item = &arrow;
    b.target = coord_def(43, 35);
    b.drop_object();
    EXPECT_EQ(0, items_at(coord_def(43, 35)));
    EXPECT_EQ("You hear a splash.\n", stored_texts());
    // Back to the open floor cell, where nothing but the beam itself can prevent the drop. The
    // tracer flag is cleared before the flavour changes, so the two reasons are tested apart.
    b.target = coord_def(42, 35);
    b.is_tracer = true;
    b.drop_object();
    b.is_tracer = false;
    b.flavour = BEAM_MAGIC;
    b.drop_object();
    EXPECT_EQ(0, items_at(coord_def(42, 35)));

    // A net on a monster held in a net holds it, unless a net already does.
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(45, 35));
    // The goblin is held while its cell has no net, which is the state the first net has to
    // complete.
    add_enchantment(goblin, monster_enchantment(ENCH_HELD));
    item_record net = missile(MI_THROWING_NET, 1);
    b.flavour = BEAM_MISSILE;
    b.item = &net;
    b.target = coord_def(45, 35);
    b.drop_object();
    ASSERT_NE(NON_ITEM, igrd(coord_def(45, 35)));
    EXPECT_TRUE(is_stationary_net(mitm[igrd(coord_def(45, 35))]));
    item_record second = missile(MI_THROWING_NET, 1);
    b.item = &second;
    b.drop_object();
    // Both nets land, but the loop below finds one stationary net among them; the second stays an
    // ordinary item.
    EXPECT_EQ(2, items_at(coord_def(45, 35)));
    int stationary = 0;
    for (int link = igrd(coord_def(45, 35)); link != NON_ITEM; link = mitm[link].link)
        stationary += is_stationary_net(mitm[link]);
    EXPECT_EQ(1, stationary);

    // Darts of plus 1 break one time in three; steel ones far less; nets
    // never.
    const auto landed_of = [&](int sub_type, int brand) {
        // Clears the goblin and its nets as well, so the counts start from an empty cell.
        reset_level();
        grd.init(DNGN_FLOOR);
        int landed = 0;
        for (int i = 0; i < 300; ++i)
        {
            item_record it = missile(sub_type, 1);
            it.plus = 1;
            it.special = brand;
            b.item = &it;
            b.target = coord_def(50, 30);
            // The cell keeps what earlier rounds dropped, so a landing is counted as the change in
            // its quantity.
            const int before = items_at(b.target);
            b.drop_object();
            landed += items_at(b.target) - before;
        }
        return landed;
    };
    const int darts = landed_of(MI_DART, 0);
    // Two darts in three survive, about 200 of 300. The bounds lie 40 to either side, nearly five
    // standard deviations, so chance hardly ever fails the test.
    EXPECT_GT(darts, 160);
    EXPECT_LT(darts, 240);
    EXPECT_GT(landed_of(MI_DART, SPMSL_STEEL), 280);
    EXPECT_EQ(300, landed_of(MI_THROWING_NET, 0));

    // A default record is no valid item, which drop_object() refuses by stopping the game.
    item_record bad;
    b.item = &bad;
    EXPECT_DEATH(b.drop_object(), "item != NULL && is_valid_item\\(\\*item\\)");
}

TEST_F(BeamTerrain, FlavourNames)
{
    // Plain numbers tie the names to the values themselves, so a flavour added in the middle of
    // the enum shows up here. Two values, 46 and 47, share the name poison.
    const std::pair<int, const char*> names[] = {
        {0, "none"},           {2, "magic missile"},   {8, "negative energy"},
        {13, "hellfire"},      {22, "random"},         {30, "digging"},
        {37, "enslave soul"},  {45, "sleep"},          {46, "poison"},
        {47, "poison"},        {49, "steam"},          {52, "black smoke"},
        {55, "purple smoke"},  {56, "random potion"},  {57, "visual effects"},
        {58, "torment damage"}, {59, "steal food"},
    };
    for (const auto& n : names)
        EXPECT_EQ(n.second, beam_type_name(n.first)) << n.first;
    for (int f = 0; f < NUM_BEAM_TYPES; ++f)
        EXPECT_FALSE(beam_type_name(f).empty()) << f;
    // Two different failures: the count itself is called invalid, while a number beyond it is
    // called unknown.
    EXPECT_DEATH(beam_type_name(NUM_BEAM_TYPES), "invalid beam type");
    EXPECT_DEATH(beam_type_name(61), "unknown beam type");
}

TEST_F(BeamTerrain, DisplayAndFirerNames)
{
    struct name_case
    {
        beam_type flavour, base;
        const char* name;
        const char* brief;
        bool passes;
        const char* expected;
    };
    // A brief name wins over the rest. Without one, the base flavour counts before the rolled one:
    // a chaos bolt that is fire at the moment is still called chaos. Electricity is called
    // lightning when the beam passes through and its name says so.
    const name_case cases[] = {
        {BEAM_FIRE, BEAM_FIRE, "bolt of fire", "", false, "fire"},
        {BEAM_FIRE, BEAM_FIRE, "sticky fire", "", false, "sticky fire"},
        {BEAM_FIRE, BEAM_FIRE, "bolt of fire", "flames", false, "flames"},
        {BEAM_ELECTRICITY, BEAM_ELECTRICITY, "bolt of lightning", "", true, "lightning"},
        {BEAM_ELECTRICITY, BEAM_ELECTRICITY, "orb", "", false, "electricity"},
        {BEAM_MAGIC_MISSILE, BEAM_MAGIC_MISSILE, "magic dart", "", false, "magic dart"},
        {BEAM_FIRE, BEAM_CHAOS, "bolt of chaos", "", false, "chaos"},
        {BEAM_COLD, BEAM_RANDOM, "bolt", "", false, "random"},
    };
    for (const name_case& c : cases)
    {
        beam b;
        b.flavour = c.flavour;
        b.base_flavour = c.base;
        b.name = c.name;
        b.brief_name = c.brief;
        b.passes_through = c.passes;
        EXPECT_EQ(c.expected, b.display_name()) << c.name;
    }

    beam b;
    b.killer = KILL_PLAYER;
    EXPECT_EQ("self", b.firer_name());
    b.killer = KILL_MISC;
    EXPECT_EQ("", b.firer_name());
    monsters& orc = put_monster(MONS_ORC, coord_def(45, 35));
    b.killer = KILL_MONSTER_MISSILE;
    // The index leads firer_name() to the monster; with a player's killer type the answer was self
    // without any index.
    b.firer_index = monster_index(orc);
    EXPECT_EQ("orc", b.firer_name());
}

TEST_F(BeamTerrain, ABounceWithNoOpenCellBehindEndsTheBeam)
{
    // A ray buried in rock finds no open cell to bounce from: the beam
    // stops where it was rather than stepping back for ever.
    grd.init(DNGN_ROCK_WALL);
    beam b = bolt_east(BEAM_ELECTRICITY, "bolt", 10);
    ray_init(b.ray);
    b.ray.x = 40.5;
    b.ray.y = 20.5;
    b.ray.ray_index = -1;
    const coord_def start = ray_cell(b.ray);
    // Called directly, so that the step back is tested without a flight leading up to it.
    b.bounce();
    // Setting the spent range to the full 10 is what ends the beam. The count stays 0 because no
    // bounce took place.
    EXPECT_EQ(b.range, b.range_spent);
    EXPECT_EQ(0, b.bounce_count);
    EXPECT_EQ(start, ray_cell(b.ray));
    grd.init(DNGN_FLOOR);
}
