// The beam record and its flight over a small open level: the cells
// visited, the range spent, where flights stop, beams aimed at their own
// cell, unset ranges, flavours rolled per cell, clouds, the messages of a
// beam coming into view, the tracer's restore, and the small queries.
#include "combat/beam.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "monster_level_fixture.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"

namespace
{
// Kept outside the fixture because the hook below is a plain function with no access to it. The
// list outlives a test, so SetUp() empties it.
std::vector<int> rolled_flavours;
// Notes the flavour at the moment of the hit. A tracer restores its flavour when it ends, so the
// rolls could not be read from the beam afterwards.
bool note_flavour(beam& bolt, actor*, int, int)
{
    rolled_flavours.push_back(bolt.flavour);
    return false;
}

class BeamFlight : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        // The level and the player have to exist first, since bolt_to() reads the player's
        // position.
        MonsterLevelTest::SetUp();
        rolled_flavours.clear();
    }

    // A visible bolt of the player's from the player's cell, drawn without
    // pauses.
    static beam bolt_to(const coord_def& target, int range)
    {
        // The flavour stays at its default, magic, unless a test sets another.
        beam b;
        b.name = "bolt of testing";
        b.source = you.pos();
        b.target = target;
        b.range = range;
        b.draw_delay_ms = 0;
        b.killer = KILL_PLAYER_MISSILE;
        return b;
    }

    static std::vector<coord_def> row(int from_x, int to_x, int y)
    {
        // Both ends are included: row(41, 43, 35) gives x 41, 42 and 43. A start beyond the end
        // gives an empty list.
        std::vector<coord_def> cells;
        for (int x = from_x; x <= to_x; ++x)
            cells.push_back(coord_def(x, y));
        return cells;
    }
};
} // namespace

TEST_F(BeamFlight, ABoltFliesItsRangeAndPassesItsTarget)
{
    // The player is at (40, 35) and his own cell is not part of the path. Range 6 therefore covers
    // x 41 to 46, two cells past the target at 44.
    beam b = bolt_to(coord_def(44, 35), 6);
    b.fire();
    EXPECT_EQ(row(41, 46, 35), b.path);
    EXPECT_EQ(6, b.range_spent);
    // Stays set although the beam has flown on past the target.
    EXPECT_TRUE(b.reached_target);
    EXPECT_EQ(coord_def(46, 35), b.pos());
    EXPECT_EQ(BEAM_MAGIC, b.base_flavour);
}

TEST_F(BeamFlight, WhereFlightsStop)
{
    struct stop_case
    {
        const char* what;
        bool aimed_at_spot, explosion, cloud;
        int wall_x;
        int last_x;
    };
    // Range 8 would reach x 48, so an earlier end is due to the flag or the wall. A wall_x of 0
    // means no wall. The last row ends at 43 because the wall cell itself belongs to the path.
    const stop_case cases[] = {
        {"aimed at a spot", true, false, false, 0, 44},
        {"an explosion", false, true, false, 0, 44},
        {"a cloud burst", false, false, true, 0, 44},
        {"a wall before the target", false, false, false, 43, 43},
    };
    for (const stop_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removes the wall of the case before.
        grd.init(DNGN_FLOOR);
        if (c.wall_x)
            grd(coord_def(c.wall_x, 35)) = DNGN_ROCK_WALL;
        beam b = bolt_to(coord_def(44, 35), 8);
        b.aimed_at_spot = c.aimed_at_spot;
        b.is_explosion = c.explosion;
        b.bursts_into_cloud = c.cloud;
        b.fire();
        EXPECT_EQ(row(41, c.last_x, 35), b.path);
    }
}

TEST_F(BeamFlight, ABoltStopsAtTheFirstMonsterItMeets)
{
    put_monster(MONS_GOBLIN, coord_def(43, 35));
    // The goblin stands before the target, and its cell is the last in the path although five
    // cells of range are left.
    beam b = bolt_to(coord_def(46, 35), 8);
    b.fire();
    EXPECT_EQ(row(41, 43, 35), b.path);
}

TEST_F(BeamFlight, AtTheMapEdgeTheBeamEndsOnTheLastCellInside)
{
    // From x 76 a range of 8 would lead to 84, but 78 is the last column inside the map, so the
    // path has two cells.
    you.move_to_pos(coord_def(76, 35));
    update_player_los();
    beam b = bolt_to(coord_def(78, 35), 8);
    b.fire();
    EXPECT_EQ(row(77, 78, 35), b.path);
    EXPECT_EQ(coord_def(78, 35), b.pos());
}

TEST_F(BeamFlight, ABeamAimedAtItsOwnCellHandlesOnlyThatCell)
{
    // Source and target are the same cell, so there is no direction to fly in. The beam gives up
    // its range of 5 and sets the three flags itself; unlike a tracer, it keeps them afterwards.
    beam b = bolt_to(you.pos(), 5);
    b.fire();
    EXPECT_EQ(std::vector<coord_def>{you.pos()}, b.path);
    EXPECT_EQ(0, b.range);
    EXPECT_TRUE(b.aimed_at_feet);
    EXPECT_TRUE(b.always_hits);
    EXPECT_TRUE(b.aimed_at_spot);
}

TEST_F(BeamFlight, AnUnsetRangeBecomesTheSightRadiusButATracerIsNotFired)
{
    // A range of -1 means unset. A real beam complains and takes the sight radius; a tracer is
    // skipped with its -1 left in place.
    beam b = bolt_to(coord_def(44, 35), -1);
    b.fire();
    EXPECT_EQ(LOS_RADIUS, b.range);
    EXPECT_EQ(static_cast<size_t>(LOS_RADIUS), b.path.size());
    // The long complaint is stored in two lines.
    std::string said = stored_texts();
    // Joining the lines again lets the search match the complaint wherever it was broken.
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_NE(std::string::npos,
              said.find("beam 'bolt of testing' (source 'player', item 'none') has "
                        "range -1; setting to LOS_RADIUS"));

    // An unseen firer is still named plainly.
    monsters& hidden = put_monster(MONS_GOBLIN, coord_def(60, 50));
    update_player_los();
    // The name in the complaint has to come out although the player cannot see the goblin, so this
    // is checked before the shot.
    ASSERT_FALSE(you.can_see(&hidden));
    beam m = bolt_to(coord_def(60, 45), -1);
    // bolt_to() starts beams at the player, so source, firer and killer are all replaced to make
    // this the goblin's beam.
    m.source = hidden.pos();
    m.firer_index = monster_index(hidden);
    m.killer = KILL_MONSTER_MISSILE;
    m.fire();
    said = stored_texts();
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_NE(std::string::npos, said.find("(source 'goblin', item 'none')")) << said;

    beam t = bolt_to(coord_def(44, 35), -1);
    t.is_tracer = true;
    t.fire();
    EXPECT_TRUE(t.path.empty());
    EXPECT_EQ(-1, t.range);
    EXPECT_EQ("Tracer with range == -1, skipping.\n", stored_texts());
}

TEST_F(BeamFlight, ChaosRollsInEveryCellAndRandomKeepsItsLastRoll)
{
    // A passing tracer meets a monster in every cell and notes its flavour.
    for (int x = 41; x <= 48; ++x)
        put_monster(MONS_GOBLIN, coord_def(x, 35));
    // The flavours that a chaos roll may give; a change to the roll has to be matched here.
    const std::set<int> chaos_flavours = {BEAM_FIRE,
                                          BEAM_COLD,
                                          BEAM_ELECTRICITY,
                                          BEAM_POISON,
                                          BEAM_NEGATIVE_ENERGY,
                                          BEAM_ACID,
                                          BEAM_HELLFIRE,
                                          BEAM_STICKY_FIRE,
                                          BEAM_SLOW,
                                          BEAM_HASTE,
                                          BEAM_HEALING,
                                          BEAM_PARALYSIS,
                                          BEAM_CONFUSION,
                                          BEAM_INVISIBILITY,
                                          BEAM_POLYMORPH,
                                          BEAM_BANISHMENT,
                                          BEAM_DISINTEGRATION};

    // Each goblin costs the tracer one more range.
    beam chaos = bolt_to(coord_def(48, 35), 16);
    chaos.killer = KILL_MISC;
    chaos.is_tracer = true;
    chaos.passes_through = true;
    chaos.flavour = BEAM_CHAOS;
    chaos.hit_hooks.push_back(note_flavour);
    chaos.fire();
    // One note per goblin, hence one per cell. ASSERT is used because the checks below mean little
    // with fewer rolls.
    ASSERT_EQ(8u, rolled_flavours.size());
    for (int f : rolled_flavours)
        EXPECT_EQ(1u, chaos_flavours.count(f)) << f;
    // More than two different flavours among eight shows that the roll is repeated; a single roll
    // for the whole flight would give one.
    EXPECT_GT(std::set<int>(rolled_flavours.begin(), rolled_flavours.end()).size(), 2u);
    EXPECT_EQ(BEAM_CHAOS, chaos.flavour); // restored after the trace

    rolled_flavours.clear();
    beam random = chaos;
    random.flavour = BEAM_RANDOM;
    random.is_tracer = false;
    // The copy brought the hook along, so it is removed before the real shot.
    random.hit_hooks.clear();
    random.fire(); // stops at the first goblin
    // A real beam is not restored, so the rolled flavour remains, while base_flavour still tells
    // that it began as random.
    EXPECT_GE(random.flavour, BEAM_FIRE);
    EXPECT_LE(random.flavour, BEAM_ACID);
    EXPECT_EQ(BEAM_RANDOM, random.base_flavour);
}

TEST_F(BeamFlight, CloudsLowerTheToHitByTwoACellNotBelowZero)
{
    // A cgrid value other than NO_CLOUD counts as a cloud, so index 0 is enough to mark the cell.
    cgrid(coord_def(41, 35)) = 0;
    cgrid(coord_def(42, 35)) = 0;
    beam b = bolt_to(coord_def(44, 35), 4);
    b.to_hit = 5;
    b.fire();
    // Two clouded cells on the way: 5 - 2 - 2 = 1.
    EXPECT_EQ(1, b.to_hit);
    cgrid(coord_def(43, 35)) = 0;
    b.to_hit = 3;
    b.fire();
    // Three clouded cells now: 3 - 2 = 1, and the next step would give -1 but is held at 0.
    EXPECT_EQ(0, b.to_hit);
    // The indexes were written by hand, so they are taken out by hand as well.
    cgrid.init(NO_CLOUD);
}

TEST_F(BeamFlight, AMonstersBeamAnnouncesItselfOnceWhenItComesIntoView)
{
    // From an empty seen cell: out of thin air.
    beam b = bolt_to(coord_def(44, 35), 3);
    b.killer = KILL_MONSTER_MISSILE;
    // The cell next to the player is in view and holds no monster, so the beam has no visible
    // origin.
    b.source = coord_def(41, 35);
    b.fire();
    EXPECT_EQ("A bolt of testing appears from out of thin air!\n", stored_texts());
    // The first flight set seen_by_player, and fire() does not clear it, so the second is silent.
    b.fire(); // already seen
    EXPECT_EQ("", stored_texts());

    // From beyond sight: where it first enters the view.
    beam far = bolt_to(coord_def(41, 35), 12);
    far.killer = KILL_MONSTER_MISSILE;
    // Thirteen cells from the player, out of sight. Range 12 brings the beam from x 53 to 41,
    // right beside him.
    far.source = coord_def(53, 35);
    far.fire();
    EXPECT_EQ("A bolt of testing appears from out of your range of vision.\n", stored_texts());
    EXPECT_TRUE(far.seen_by_player);

    // Never for tracers or invisible beams.
    for (int kind = 0; kind < 2; ++kind)
    {
        beam quiet = far;
        // Without this reset the copy would be silent because it had been seen, and the test would
        // prove nothing.
        quiet.seen_by_player = false;
        quiet.is_tracer = kind == 0;
        // A glyph of 0 makes the beam invisible; the first round keeps the star and relies on the
        // tracer flag.
        quiet.glyph = kind == 1 ? 0 : '*';
        quiet.fire();
        EXPECT_EQ("", stored_texts()) << kind;
    }
}

TEST_F(BeamFlight, ThePlayersEnchantmentWithNoVisibleEffectSaysSo)
{
    beam b = bolt_to(coord_def(44, 35), 4);
    // Slow is an enchantment that finds nobody on the way here. The message belongs to that case
    // alone in this test: chaos and fire with the same empty path say nothing.
    b.flavour = BEAM_SLOW;
    b.fire();
    EXPECT_EQ("Nothing appears to happen.\n", stored_texts());
    for (beam_type f : {BEAM_CHAOS, BEAM_FIRE})
    {
        beam other = bolt_to(coord_def(44, 35), 4);
        other.flavour = f;
        other.fire();
        EXPECT_EQ("", stored_texts()) << f;
    }
}

// The caller's settings get values unlike the defaults, so a field that is reset instead of
// restored is caught. What the trace found out, its path, its tally and having been seen, has to
// survive.
TEST_F(BeamFlight, ATracerRestoresWhatTheCallerSetAndKeepsWhatItLearned)
{
    put_monster(MONS_GOBLIN, coord_def(42, 35));
    beam b = bolt_to(coord_def(44, 35), 8);
    b.killer = KILL_MISC;
    b.is_tracer = true;
    b.flavour = BEAM_CHAOS;
    b.colour = 5;
    b.damage = dice_def(3, 6);
    // For a friendly firer the goblin is a foe, which gives the tally its first entry.
    b.firer_attitude = ATT_FRIENDLY;
    b.range_spent = 3;
    beam special;
    // The attached explosion starts with a tally of 2 and a target far from the flight, so that
    // both adding the tally and leaving the target alone can be seen.
    special.is_explosion = true;
    special.foe_tally.count = 2;
    special.target = coord_def(9, 9);
    b.special_explosion = &special;
    const los_ray ray_before = b.ray;

    b.fire();
    EXPECT_EQ(coord_def(44, 35), b.target);
    EXPECT_EQ(you.pos(), b.source);
    EXPECT_EQ(3, b.range_spent);
    EXPECT_EQ(BEAM_CHAOS, b.flavour);
    // A real beam ends with the flavour it was fired with in base_flavour; a tracer puts back the
    // value from before the flight.
    EXPECT_EQ(BEAM_MAGIC, b.base_flavour); // as the caller left it
    EXPECT_EQ(5, b.colour);
    EXPECT_FALSE(b.aimed_at_spot);
    EXPECT_FALSE(b.always_hits);
    EXPECT_EQ(ray_before.x, b.ray.x);
    EXPECT_EQ(ray_before.y, b.ray.y);
    EXPECT_FALSE(b.path.empty());
    EXPECT_TRUE(b.seen_by_player);
    // The goblin and the special explosion's tally.
    EXPECT_EQ(3, b.foe_tally.count);
    // The explosion is made a tracer along with its owner and remains one.
    EXPECT_TRUE(special.is_tracer);
    EXPECT_EQ(coord_def(9, 9), special.target);
    EXPECT_EQ(nullptr, special.special_explosion);
}

TEST_F(BeamFlight, CopiesShareOnlyTheItemAndTheSpecialExplosion)
{
    beam special;
    beam a;
    a.special_explosion = &special;
    a.path.push_back(coord_def(1, 2));
    a.shown_messages.insert("seen");
    // The path and the shown messages are copied by value, so adding to b leaves a alone. The
    // explosion is a plain pointer, so both beams lead to the same object, which must outlive
    // them.
    beam b = a;
    b.path.push_back(coord_def(3, 4));
    b.shown_messages.insert("more");
    EXPECT_EQ(1u, a.path.size());
    EXPECT_EQ(1u, a.shown_messages.size());
    EXPECT_EQ(&special, b.special_explosion);

    const beam fresh;
    // Not the same as -1: fire() replaces -1 by the sight radius, but a range still at -2 stops
    // the game. Forgetting to set the range is thus noticed.
    EXPECT_EQ(-2, fresh.range);
    EXPECT_EQ('*', static_cast<int>(fresh.glyph));
    EXPECT_EQ(KILL_MISC, fresh.killer);
    EXPECT_EQ(NON_MONSTER, fresh.firer_index);
    EXPECT_EQ(15, fresh.draw_delay_ms);
    EXPECT_EQ(-1, fresh.last_reflector);
    EXPECT_TRUE(fresh.harms_items);
    EXPECT_TRUE(fresh.known_effect);
}

TEST_F(BeamFlight, WhoseBeamItIs)
{
    monsters& pet = put_monster(MONS_GOBLIN, coord_def(50, 50), ATT_FRIENDLY);
    monsters& orc = put_monster(MONS_ORC, coord_def(51, 50));
    struct side_case
    {
        killer_type killer;
        int firer;
        int category;
        const actor* agent;
        int source_index;
    };
    // A player's killer type outweighs the firer index, as the row with index 3 shows. An
    // anonymous friend counts as friendly without an actor behind it. For KILL_MISC the agent is
    // still found through the index, but category and source ignore the pet.
    const side_case cases[] = {
        {KILL_PLAYER, NON_MONSTER, KC_YOU, &you, MHITYOU},
        {KILL_PLAYER_MISSILE, 3, KC_YOU, &you, MHITYOU},
        {KILL_PLAYER_OTHER, NON_MONSTER, KC_YOU, &you, MHITYOU},
        {KILL_MONSTER_MISSILE, monster_index(pet), KC_FRIENDLY, &pet, monster_index(pet)},
        {KILL_MONSTER, monster_index(orc), KC_OTHER, &orc, monster_index(orc)},
        {KILL_MONSTER_MISSILE, ANONYMOUS_FRIEND, KC_FRIENDLY, nullptr, ANONYMOUS_FRIEND},
        {KILL_MONSTER_MISSILE, NON_MONSTER, KC_OTHER, nullptr, NON_MONSTER},
        {KILL_MISC, monster_index(pet), KC_OTHER, &pet, MHITNOT},
    };
    for (const side_case& c : cases)
    {
        beam b;
        b.killer = c.killer;
        b.firer_index = c.firer;
        EXPECT_EQ(c.category, b.kill_category()) << c.killer << " " << c.firer;
        EXPECT_EQ(c.agent, b.agent()) << c.killer << " " << c.firer;
        EXPECT_EQ(c.source_index, b.source_index()) << c.killer << " " << c.firer;
    }

    struct effect_case
    {
        killer_type killer;
        beam_type flavour;
        killer_type effect;
    };
    // Banishment replaces the killer. Paralysis and petrification turn a player's missile into a
    // direct kill, while slow leaves it as it is, and so does KILL_PLAYER_OTHER. KILL_MISC becomes
    // a monster's missile.
    const effect_case effects[] = {
        {KILL_MONSTER, BEAM_BANISHMENT, KILL_BANISHED},
        {KILL_PLAYER, BEAM_PARALYSIS, KILL_PLAYER},
        {KILL_PLAYER_MISSILE, BEAM_PETRIFY, KILL_PLAYER},
        {KILL_PLAYER_MISSILE, BEAM_SLOW, KILL_PLAYER_MISSILE},
        {KILL_PLAYER_OTHER, BEAM_PARALYSIS, KILL_PLAYER_OTHER},
        {KILL_MISC, BEAM_FIRE, KILL_MONSTER_MISSILE},
    };
    for (const effect_case& c : effects)
    {
        beam b;
        b.killer = c.killer;
        b.flavour = c.flavour;
        EXPECT_EQ(c.effect, b.effect_killer()) << c.killer << " " << c.flavour;
    }
}

TEST_F(BeamFlight, WallsThatBeamsChangeOrBounceOff)
{
    struct wall_case
    {
        beam_type flavour;
        beam_type base;
        int dice;
        int feature;
        bool affects, bounces;
    };
    // No row has both answers true. The dice count matters to disintegration, which needs three
    // for rock. The two slow rows differ in the base flavour alone, and chaos there is enough to
    // bounce.
    const wall_case cases[] = {
        {BEAM_DIGGING, BEAM_DIGGING, 0, DNGN_ROCK_WALL, true, false},
        {BEAM_DISINTEGRATION, BEAM_DISINTEGRATION, 2, DNGN_ROCK_WALL, false, false},
        {BEAM_DISINTEGRATION, BEAM_DISINTEGRATION, 3, DNGN_ROCK_WALL, true, false},
        {BEAM_MAGMA, BEAM_MAGMA, 0, DNGN_WAX_WALL, true, false},
        {BEAM_FIRE, BEAM_FIRE, 0, DNGN_ROCK_WALL, false, false},
        {BEAM_FIRE, BEAM_FIRE, 0, DNGN_GREEN_CRYSTAL_WALL, false, true},
        {BEAM_COLD, BEAM_COLD, 0, DNGN_GREEN_CRYSTAL_WALL, false, true},
        {BEAM_ELECTRICITY, BEAM_ELECTRICITY, 0, DNGN_ROCK_WALL, false, true},
        {BEAM_ELECTRICITY, BEAM_ELECTRICITY, 0, DNGN_METAL_WALL, false, false},
        {BEAM_NUKE, BEAM_NUKE, 0, DNGN_STONE_WALL, true, false},
        {BEAM_SLOW, BEAM_CHAOS, 0, DNGN_ROCK_WALL, false, true},
        {BEAM_SLOW, BEAM_SLOW, 0, DNGN_ROCK_WALL, false, false},
    };
    for (const wall_case& c : cases)
    {
        beam b;
        b.flavour = c.flavour;
        b.base_flavour = c.base;
        b.damage = dice_def(c.dice, 6);
        EXPECT_EQ(c.affects, b.affects_wall(c.feature)) << c.flavour << " " << c.feature;
        EXPECT_EQ(c.bounces, b.bounces_off(c.feature)) << c.flavour << " " << c.feature;
    }
    // A default beam can be blocked; electricity cannot.
    beam b;
    EXPECT_TRUE(b.is_blockable());
    b.flavour = BEAM_ELECTRICITY;
    EXPECT_FALSE(b.is_blockable());
}

TEST(CalcDice, SpreadsTheTotalOverTheDice)
{
    EXPECT_EQ(1, calc_dice(1, 10).num);
    EXPECT_EQ(10, calc_dice(1, 10).size);
    // A total of 10 is too small for 12 dice, so the number of dice drops to 10, with one side
    // each.
    EXPECT_EQ(10, calc_dice(12, 10).num);
    EXPECT_EQ(1, calc_dice(12, 10).size);
    int bigger = 0;
    for (int i = 0; i < 3000; ++i)
    {
        // 9 divides evenly by 3, so the size is 3 in each round and nothing is left to chance.
        const dice_def nine = calc_dice(3, 9);
        ASSERT_EQ(3, nine.size);
        // 10 over 3 dice gives 3 with 1 left over. The remainder becomes a chance of one in three
        // for a size of 4, which keeps the average right.
        const dice_def ten = calc_dice(3, 10);
        ASSERT_EQ(3, ten.num);
        ASSERT_TRUE(ten.size == 3 || ten.size == 4);
        bigger += ten.size == 4;
    }
    // One third of 3000 is 1000. The margin of 120 is more than four standard deviations of about
    // 26.
    EXPECT_NEAR(1000, bigger, 120);
}

using BeamFlightDeathTest = BeamFlight;

TEST_F(BeamFlightDeathTest, BrokenSetUpStopsTheGame)
{
    struct broken_case
    {
        const char* pattern;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*spoil)(beam&);
    };
    // The patterns are regular expressions, hence the doubled backslashes before brackets and
    // bars. They quote the checks word for word, so renaming a member that a check uses means
    // changing its row.
    const broken_case cases[] = {
        {"ASSERT\\(!name.empty\\(\\) \\|\\| is_tracer\\) in 'beam.cc'",
         [](beam& b) { b.name.clear(); }},
        {"ASSERT\\(in_bounds\\(source\\)\\) in 'beam.cc'",
         [](beam& b) { b.source = coord_def(0, 5); }},
        {"ASSERT\\(flavour > BEAM_NONE && flavour < BEAM_FIRST_PSEUDO\\) in 'beam.cc'",
         [](beam& b) { b.flavour = BEAM_TORMENT_DAMAGE; }},
        {"ASSERT\\(!drop_item \\|\\| item && is_valid_item\\(\\*item\\)\\) in 'beam.cc'",
         [](beam& b) { b.drop_item = true; }},
        {"ASSERT\\(range >= 0\\) in 'beam.cc'", [](beam& b) { b.range = -2; }},
        {"ASSERT\\(!aimed_at_feet \\|\\| source == target\\) in 'beam.cc'",
         [](beam& b) { b.aimed_at_feet = true; }},
    };
    for (const broken_case& c : cases)
    {
        // The beam is sound until one thing is spoiled, so the check named in the row is the one
        // that fails.
        beam b = bolt_to(coord_def(44, 35), 4);
        c.spoil(b);
        // A death test runs the shot in a child process, so the game state of this process is not
        // touched.
        EXPECT_DEATH(b.fire(), c.pattern);
    }
}

TEST_F(BeamFlightDeathTest, TheFlightsOwnChecksNameTheBeamsMembers)
{
    // Only a tracer of a wall-affecting beam may stand in a solid cell: a
    // beam that touches nothing flies on into the rock.
    grd(coord_def(43, 35)) = DNGN_ROCK_WALL;
    // The rock at x 43 lies before the target at 44 and well within range 6, so the flight has to
    // enter it.
    beam b = bolt_to(coord_def(44, 35), 6);
    // The flag takes away the usual stop at the wall. The beam is then in a solid cell without
    // being a tracer, which the check in the flight forbids.
    b.touches_nothing = true;
    EXPECT_DEATH(b.fire(), "ASSERT\\(!grid_is_solid\\(grd\\(pos\\(\\)\\)\\) \\|\\| is_tracer && "
                           "affects_wall\\(grd\\(pos\\(\\)\\)\\)\\) in 'beam.cc'");
    grd(coord_def(43, 35)) = DNGN_FLOOR;
}
