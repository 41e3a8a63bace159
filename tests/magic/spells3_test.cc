// The player's translocations: teleport control by level, the delayed
// teleport, the instant teleport (controlled with its deviation and the
// beholders' hold, random on open, labyrinth and full levels), the directed,
// random and controlled blinks with their refusals, and the halo's reach.
#include "magic/spells3.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "foundation/command_type.h"
#include "foundation/view_geometry.h"
#include "frontend/headless_driver.h"
#include "items/randart.h"
#include "monsters/monster_type.h"
#include "religion/religion.h"
#include "view/feature_display.h"
#include "view/object_glyph.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"
#include "xom_probe.h"

namespace
{
// Keys handed to the front end one at a time, as the game asks for them:
// prompts that drop what is queued when they start or end cannot lose them.
// A prompt that asks past the list stops the tests.
std::deque<int> pending_keys;
int next_pending_key()
{
    if (pending_keys.empty())
    {
        fprintf(stderr, "a prompt asked for more keys than the test gave\n");
        std::abort();
    }
    const int key = pending_keys.front();
    pending_keys.pop_front();
    return key;
}

class TranslocationTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        // The targeting cursor starts on the player; a refusal leaves the
        // queued keys alone.
        saved_default_target = options.default_target;
        options.default_target = false;
        saved_flush = options.flush[FLUSH_ON_FAILURE];
        options.flush[FLUSH_ON_FAILURE] = false;
        saved_flush_before = options.flush[FLUSH_BEFORE_COMMAND];
        options.flush[FLUSH_BEFORE_COMMAND] = false;
        you.duration.init(0);
        you.mesmerisers.clear();
        you.pet_target = MHITNOT;
        pending_keys.clear();
        set_headless_key_source(next_pending_key);
    }
    void TearDown() override
    {
        set_headless_key_source(nullptr);
        pending_keys.clear();
        you.duration.init(0);
        you.mesmerisers.clear();
        you.level_type = LEVEL_DUNGEON;
        you.religion = GOD_NO_GOD;
        you.equip[EQ_AMULET] = -1;
        options.default_target = saved_default_target;
        options.flush[FLUSH_ON_FAILURE] = saved_flush;
        options.flush[FLUSH_BEFORE_COMMAND] = saved_flush_before;
        SpellEffectTest::TearDown();
    }

    bool saved_default_target = false;
    bool saved_flush = false;
    bool saved_flush_before = false;

    static void keys(const std::string& typed)
    {
        for (const char c : typed)
            pending_keys.push_back(static_cast<unsigned char>(c));
    }
    // The player back on the cell, with the view of it.
    static void stand_at(const coord_def& c)
    {
        you.move_to_pos(c);
        update_player_los();
    }
    // An amulet that keeps the player from teleporting, worn.
    static void wear_stasis()
    {
        item_record& amulet = give(5, OBJ_JEWELLERY, AMU_RAGE, 1);
        amulet.flags |= ISFLAG_RANDOM_ARTEFACT;
        make_artefact_vector(amulet, RANDART_PROPS_KEY, false);
        make_artefact_vector(amulet, KNOWN_PROPS_KEY, true);
        artefact_set_property(amulet, RAP_PREVENT_TELEPORTATION, 1);
        you.equip[EQ_AMULET] = 5;
    }
    static bool landable(const coord_def& c)
    {
        return (grd(c) == DNGN_FLOOR || grd(c) == DNGN_SHALLOW_WATER) && !monster_at(c)
               && cgrid(c) == NO_CLOUD;
    }
    static bool random_teleport_message(const std::string& all)
    {
        return has(all, "Your surroundings suddenly seem different.")
               || has(all, "Your surroundings seem slightly different.")
               || has(all, "Your surroundings flicker for a moment.");
    }
    // A mermaid holding the player entranced.
    static monsters& beholder(const coord_def& where)
    {
        monsters& mermaid = put_filled(MONS_MERMAID, where);
        you.mesmerisers.push_back(monster_index(mermaid));
        you.duration[DUR_MESMERISED] = 20;
        return mermaid;
    }
};

TEST_F(TranslocationTest, TeleportControlFollowsTheLevelFlag)
{
    EXPECT_TRUE(teleport_control_allowed(false));
    env.level_flags |= BFLAG_NO_TELE_CONTROL;
    // Without control of one's own there is nothing to be told.
    EXPECT_FALSE(teleport_control_allowed(false));
    EXPECT_EQ("", take());
    you.duration[DUR_CONTROL_TELEPORT] = 10;
    EXPECT_FALSE(teleport_control_allowed(true));
    EXPECT_EQ("", take());
    EXPECT_FALSE(teleport_control_allowed(false));
    EXPECT_EQ("plain:A powerful magic prevents control of your teleportation.\n", take());
    env.level_flags &= ~BFLAG_NO_TELE_CONTROL;
}

TEST_F(TranslocationTest, DelayedTeleportStartsCancelsAndMeetsStasis)
{
    toggle_delayed_teleport();
    EXPECT_EQ("plain:You feel strangely unstable.\n", take());
    EXPECT_GE(you.duration[DUR_TELEPORT], 3);
    EXPECT_LE(you.duration[DUR_TELEPORT], 5);
    toggle_delayed_teleport();
    EXPECT_EQ("plain:You feel strangely stable.\n", take());
    EXPECT_EQ(0, you.duration[DUR_TELEPORT]);

    // Stasis neither starts nor cancels one.
    wear_stasis();
    toggle_delayed_teleport();
    EXPECT_EQ("plain:You feel a weird sense of stasis.\n", take());
    EXPECT_EQ(0, you.duration[DUR_TELEPORT]);
    you.duration[DUR_TELEPORT] = 4;
    toggle_delayed_teleport();
    EXPECT_EQ(4, you.duration[DUR_TELEPORT]);
    you.equip[EQ_AMULET] = -1;
    take();

    // In the Abyss it mostly takes a while.
    you.level_type = LEVEL_ABYSS;
    int slow = 0;
    for (int i = 0; i < 20; ++i)
    {
        you.duration[DUR_TELEPORT] = 0;
        toggle_delayed_teleport();
        const std::string all = take();
        const int turns = you.duration[DUR_TELEPORT];
        if (has(all, "You have a feeling this translocation may take a while to kick in..."))
        {
            ++slow;
            EXPECT_GE(turns, 8);
            EXPECT_LE(turns, 19);
        }
        else
            EXPECT_LE(turns, 5);
    }
    EXPECT_GT(slow, 10);
    EXPECT_LT(slow, 20);
}

TEST_F(TranslocationTest, HaloRadiusByPietyAndItsEdge)
{
    you.religion = GOD_SHINING_ONE;
    const struct
    {
        int piety, radius;
    } radii[] = {{29, 0}, {30, 1}, {39, 1}, {40, 2}, {159, 7}, {160, 8}, {200, 8}};
    for (const auto& r : radii)
    {
        you.piety = r.piety;
        EXPECT_EQ(r.radius, halo_radius()) << r.piety;
    }
    you.penance[GOD_SHINING_ONE] = 3;
    EXPECT_EQ(0, halo_radius());
    EXPECT_FALSE(inside_halo(you.pos()));
    you.penance[GOD_SHINING_ONE] = 0;

    you.piety = 40; // radius 2: squared distance up to 4
    EXPECT_TRUE(inside_halo(you.pos()));
    EXPECT_TRUE(inside_halo(coord_def(42, 35)));
    EXPECT_TRUE(inside_halo(coord_def(41, 36)));
    EXPECT_FALSE(inside_halo(coord_def(42, 36)));
    EXPECT_EQ(4, halo_distance(coord_def(42, 35), 2));
    EXPECT_EQ(-1, halo_distance(coord_def(42, 36), 2));
    EXPECT_EQ(-1, halo_distance(coord_def(0, 0), 2));

    // The largest halo reaches the edge of the view, and never past it.
    you.piety = 160;
    EXPECT_EQ(64, halo_distance(coord_def(48, 35), 8));
    yorel_view.vgrdc = coord_def(36, 35);
    EXPECT_EQ(-1, halo_distance(coord_def(48, 35), 8));
    EXPECT_FALSE(inside_halo(coord_def(48, 35)));
    EXPECT_TRUE(inside_halo(coord_def(32, 35)));
    yorel_view.vgrdc = you.pos();

    // The view lights the floor inside the halo.
    init_feature_table();
    const auto floor_colour = [](const coord_def& c)
    {
        unsigned glyph = 0;
        int colour = LIGHTGREY;
        cell_object_glyph(c, DNGN_FLOOR, &glyph, &colour, false);
        return colour & 0xff;
    };
    you.piety = 40;
    EXPECT_EQ(YELLOW, floor_colour(coord_def(41, 36)));
    EXPECT_NE(YELLOW, floor_colour(coord_def(43, 35)));

    you.religion = GOD_VEZU;
    EXPECT_EQ(0, halo_radius());
    EXPECT_NE(YELLOW, floor_colour(coord_def(41, 36)));
}

TEST_F(TranslocationTest, RandomTeleportOnAnOpenLevel)
{
    you.duration[DUR_CONDENSATION_SHIELD] = 5;
    const coord_def start = you.pos();
    teleport_immediately(false, false);
    const std::string all = take();
    EXPECT_TRUE(random_teleport_message(all)) << all;
    EXPECT_TRUE(has(all, "Your icy shield evaporates.")) << all;
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);
    EXPECT_NE(start, you.pos());
    EXPECT_TRUE(in_bounds(you.pos()));
    // No monster threatens, so Xom pays no heed.
    EXPECT_EQ(0, highest_xom_interest([] { teleport_immediately(false, false); }, 20));
    take();

    // Stasis: nothing happens at all.
    wear_stasis();
    const coord_def here = you.pos();
    you.duration[DUR_CONDENSATION_SHIELD] = 5;
    teleport_immediately(true, false);
    EXPECT_EQ("plain:You feel a strange sense of stasis.\n", take());
    EXPECT_EQ(here, you.pos());
    EXPECT_EQ(5, you.duration[DUR_CONDENSATION_SHIELD]);
}

TEST_F(TranslocationTest, LabyrinthTeleportsLandFarFromTheCentre)
{
    you.level_type = LEVEL_LABYRINTH;
    const coord_def centre(40, 34);
    grd(centre) = DNGN_ESCAPE_HATCH_UP;
    for (int i = 0; i < 25; ++i)
    {
        stand_at(coord_def(40, 35));
        teleport_immediately(false, false);
        EXPECT_GT(distance_squared(you.pos(), centre), 1155) << you.pos().x << "," << you.pos().y;
        EXPECT_TRUE(landable(you.pos()));
    }
    // Xom enjoys every labyrinth teleport, a minotaur's less.
    const auto teleport = []
    {
        stand_at(coord_def(40, 35));
        teleport_immediately(false, false);
    };
    EXPECT_XOM_AMOUNT(255, teleport);
    you.species = SP_MINOTAUR;
    EXPECT_XOM_AMOUNT(128, teleport);
    take();
}

TEST_F(TranslocationTest, LevelsWithoutRoomEndTheSearch)
{
    // Landing room only near the labyrinth's centre: the distance is given
    // up rather than searched for ever.
    you.level_type = LEVEL_LABYRINTH;
    grd.init(DNGN_ROCK_WALL);
    const coord_def centre(40, 34);
    grd(centre) = DNGN_ESCAPE_HATCH_UP;
    grd(coord_def(40, 35)) = DNGN_FLOOR;
    grd(coord_def(44, 34)) = DNGN_FLOOR;
    stand_at(coord_def(40, 35));
    teleport_immediately(false, false);
    EXPECT_TRUE(you.pos() == coord_def(40, 35) || you.pos() == coord_def(44, 34));
    EXPECT_TRUE(random_teleport_message(take()));

    // No landing cell at all (the player's own lies under a cloud): the
    // player stays.
    you.level_type = LEVEL_DUNGEON;
    grd(coord_def(44, 34)) = DNGN_ROCK_WALL;
    stand_at(coord_def(40, 35));
    put_cloud(0, CLOUD_GREY_SMOKE, you.pos(), 50);
    teleport_immediately(false, false);
    EXPECT_EQ(coord_def(40, 35), you.pos());
    EXPECT_TRUE(has(take(), "plain:Your surroundings flicker for a moment.\n"));
}

TEST_F(TranslocationTest, ControlledTeleportLandsNearTheChoice)
{
    you.duration[DUR_CONTROL_TELEPORT] = 10;
    you.religion = GOD_XOM;
    you.gift_timeout = 0;
    const coord_def chosen(45, 30);
    int deviated = 0;
    for (int i = 0; i < 8; ++i)
    {
        stand_at(coord_def(40, 35));
        keys("lllllkkkkk.");
        const int contamination = you.contamination;
        teleport_immediately(true, false);
        const std::string all = take();
        EXPECT_TRUE(has(all, "plain:You may choose your destination (press '.' or delete to "
                             "select).\nplain:Expect minor deviation.\n"))
            << all;
        EXPECT_LE(grid_distance(you.pos(), chosen), 2);
        EXPECT_EQ(contamination + 1, you.contamination);
        EXPECT_FALSE(random_teleport_message(all)) << all;
        deviated += you.pos() != chosen;
    }
    EXPECT_GT(deviated, 0);
    // A controlled teleport that went where it was asked leaves Xom cold.
    EXPECT_EQ(0, you.gift_timeout);

    // Without the flag, or confused, the teleport is random.
    stand_at(coord_def(40, 35));
    teleport_immediately(false, false);
    EXPECT_TRUE(random_teleport_message(take()));
    you.duration[DUR_CONF] = 5;
    teleport_immediately(true, false);
    EXPECT_TRUE(random_teleport_message(take()));
}

TEST_F(TranslocationTest, ControlledTeleportCannotLeaveABeholder)
{
    you.duration[DUR_CONTROL_TELEPORT] = 10;
    beholder(coord_def(40, 30));
    // Ten cells from the mermaid is away from her; three is not.
    keys("jjjjj.kk.");
    teleport_immediately(true, false);
    const std::string all = take();
    EXPECT_TRUE(has(all, "plain:You cannot teleport away from the mermaid!\nplain:Choose another "
                         "destination (press '.' or delete to select).\n"))
        << all;
    EXPECT_LE(grid_distance(you.pos(), coord_def(40, 33)), 2);
}

TEST_F(TranslocationTest, ControlledTeleportOutOfTheMapOrOntoAWallGoesAstray)
{
    you.duration[DUR_CONTROL_TELEPORT] = 10;
    // The map's far corner: the deviation mostly leaves the playable area.
    int disrupted = 0;
    for (int i = 0; i < 6; ++i)
    {
        stand_at(coord_def(40, 35));
        keys(std::string(39, 'l') + std::string(34, 'j') + ".");
        teleport_immediately(true, false);
        const std::string all = take();
        if (has(all, "plain:Nearby solid objects disrupt your rematerialisation!\n"))
        {
            ++disrupted;
            EXPECT_TRUE(random_teleport_message(all)) << all;
            EXPECT_TRUE(landable(you.pos()));
        }
    }
    EXPECT_GT(disrupted, 0);

    // A wall block around the chosen cell: the player comes out somewhere
    // random.
    for (int x = 43; x <= 47; ++x)
        for (int y = 33; y <= 37; ++y)
            grd(coord_def(x, y)) = DNGN_ROCK_WALL;
    stand_at(coord_def(40, 35));
    keys("lllll.");
    teleport_immediately(true, false);
    const std::string all = take();
    EXPECT_TRUE(random_teleport_message(all)) << all;
    EXPECT_TRUE(landable(you.pos()));
}

TEST_F(TranslocationTest, TheAbyssMovesInsteadOfTheTeleport)
{
    you.level_type = LEVEL_ABYSS;
    you.pet_target = 7;
    teleport_immediately(true, false);
    EXPECT_EQ(MHITNOT, you.pet_target);
    EXPECT_TRUE(landable(you.pos()));
    EXPECT_FALSE(random_teleport_message(take()));

    you.pet_target = MHITYOU;
    teleport_immediately(true, false);
    EXPECT_EQ(MHITYOU, you.pet_target);
    take();
}

TEST_F(TranslocationTest, DirectedBlinkLandsTwoToSevenCellsThatWay)
{
    EXPECT_EQ(0, blink_toward_square(you.pos(), 100, 1, &you));
    for (int i = 0; i < 10; ++i)
    {
        const coord_def start(40, 35);
        stand_at(start);
        ASSERT_EQ(1, blink_toward_square(start + coord_def(1, 0), 100, 1, &you));
        EXPECT_GT(distance_squared(start, you.pos()), 7);
        bool near_an_aim = false;
        for (int k = 2; k <= 7; ++k)
            near_an_aim |= distance_squared(start + coord_def(k, 0), you.pos()) <= 10;
        EXPECT_TRUE(near_an_aim) << you.pos().x << "," << you.pos().y;
    }

    // Through the prompt: Escape cancels.
    stand_at(coord_def(40, 35));
    take();
    keys("\x1b");
    EXPECT_EQ(-1, blink_in_direction(100));
    keys("l");
    EXPECT_EQ(1, blink_in_direction(100));
    EXPECT_GT(you.pos().x, 40);
}

TEST_F(TranslocationTest, RandomBlinkAndItsRefusals)
{
    you.duration[DUR_CONDENSATION_SHIELD] = 5;
    const coord_def start = you.pos();
    blink_randomly(false, false);
    EXPECT_TRUE(has(take(), "plain:You blink.\n"));
    EXPECT_GT(distance_squared(start, you.pos()), 2);
    EXPECT_LE(grid_distance(start, you.pos()), 6);
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);

    // Stasis.
    wear_stasis();
    const coord_def here = you.pos();
    blink_randomly(false, false);
    EXPECT_EQ("plain:You feel a weird sense of stasis.\n", take());
    EXPECT_EQ(here, you.pos());
    you.equip[EQ_AMULET] = -1;

    // Walled in: jittery, and the shield stays.
    stand_at(coord_def(40, 35));
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
        grd(*ri) = DNGN_ROCK_WALL;
    update_player_los();
    you.duration[DUR_CONDENSATION_SHIELD] = 5;
    blink_randomly(false, false);
    EXPECT_EQ("plain:You feel jittery for a moment.\n", take());
    EXPECT_EQ(coord_def(40, 35), you.pos());
    EXPECT_EQ(5, you.duration[DUR_CONDENSATION_SHIELD]);
}

TEST_F(TranslocationTest, RandomBlinkWithControlAsksTheWay)
{
    you.duration[DUR_CONTROL_TELEPORT] = 10;
    keys("l");
    blink_randomly(true, false);
    EXPECT_TRUE(has(take(), "plain:You may select the general direction of your translocation.\n"));
    EXPECT_GT(you.pos().x, 40);

    // Not allowed partial control, or on a level that forbids it: at random.
    blink_randomly(false, false);
    EXPECT_TRUE(has(take(), "plain:You blink.\n"));
    env.level_flags |= BFLAG_NO_TELE_CONTROL;
    blink_randomly(true, false);
    EXPECT_EQ("plain:A powerful magic prevents control of your teleportation.\nplain:You blink.\n",
              take());
    env.level_flags &= ~BFLAG_NO_TELE_CONTROL;
}

TEST_F(TranslocationTest, TheAbyssHoldsMostRandomBlinks)
{
    you.level_type = LEVEL_ABYSS;
    int held = 0;
    for (int i = 0; i < 30; ++i)
    {
        stand_at(coord_def(40, 35));
        you.pet_target = 4;
        blink_randomly(false, false);
        const std::string all = take();
        if (has(all, "The power of the Abyss keeps you in your place!"))
        {
            ++held;
            EXPECT_EQ(coord_def(40, 35), you.pos());
            EXPECT_EQ(4, you.pet_target);
        }
        else
        {
            // Blinked, then moved within the Abyss.
            EXPECT_TRUE(has(all, "You blink.")) << all;
            EXPECT_EQ(MHITNOT, you.pet_target);
        }
    }
    EXPECT_GT(held, 12);
    EXPECT_LT(held, 28);

    for (int i = 0; i < 5; ++i)
    {
        blink_randomly(false, true);
        EXPECT_FALSE(has(take(), "keeps you in your place"));
    }
}

TEST_F(TranslocationTest, ControlledBlinkRefusalsSpendTheTurn)
{
    // Repetition.
    yorel_state.repeat_cmd = CMD_CAST_SPELL;
    yorel_state.cmd_repeat_goal = 3;
    yorel_state.cmd_repeat_count = 1;
    EXPECT_EQ(1, cast_controlled_blink(50, true, false));
    EXPECT_TRUE(has(take(), "You can't repeat controlled blinks."));
    EXPECT_FALSE(yorel_state.is_repeating_cmd());

    wear_stasis();
    EXPECT_EQ(1, cast_controlled_blink(50, true, false));
    EXPECT_EQ("plain:You feel a weird sense of stasis.\n", take());
    EXPECT_EQ(coord_def(40, 35), you.pos());
    you.equip[EQ_AMULET] = -1;

    // Confused: a random blink.
    you.duration[DUR_CONF] = 5;
    EXPECT_EQ(1, cast_controlled_blink(50, true, false));
    EXPECT_TRUE(has(take(), "plain:You blink.\n"));
    you.duration[DUR_CONF] = 0;

    // A level that forbids control: the spell blinks in a direction, the
    // lesser kinds at random.
    env.level_flags |= BFLAG_NO_TELE_CONTROL;
    keys("\x1b");
    EXPECT_EQ(-1, cast_controlled_blink(50, true, false));
    EXPECT_TRUE(has(take(), "A powerful magic interferes with your control of the blink."));
    EXPECT_EQ(1, cast_controlled_blink(1000, false, false));
    EXPECT_TRUE(has(take(), "plain:You blink.\n"));
    env.level_flags &= ~BFLAG_NO_TELE_CONTROL;

    // The Abyss holds the spell one time in three and a worshipper of
    // Lugonu never (on a level that forbids control, so that a blink that
    // is not held asks for a direction, which is cancelled).
    you.level_type = LEVEL_ABYSS;
    env.level_flags |= BFLAG_NO_TELE_CONTROL;
    int held = 0;
    for (int i = 0; i < 30; ++i)
    {
        stand_at(coord_def(40, 35));
        keys("\x1b");
        const int result = cast_controlled_blink(50, true, false);
        const bool was_held = has(take(), "The power of the Abyss keeps you in your place!");
        pending_keys.clear(); // a held blink asks nothing
        held += was_held;
        EXPECT_EQ(was_held ? 1 : -1, result);
    }
    EXPECT_GT(held, 3);
    EXPECT_LT(held, 20);
    you.religion = GOD_LUGONU;
    for (int i = 0; i < 5; ++i)
    {
        keys("\x1b");
        EXPECT_EQ(-1, cast_controlled_blink(50, true, false));
        EXPECT_FALSE(has(take(), "keeps you in your place"));
    }
    env.level_flags &= ~BFLAG_NO_TELE_CONTROL;
    pending_keys.clear();
}

// Escape leaves the blink: at the target prompt it asks whether to cancel,
// and Escape, Enter or a small y there cancels; a stray key asks again.
TEST_F(TranslocationTest, EscapeCancelsAControlledBlink)
{
    for (const char* typed : {"\x1b\x1b", "\x1b\r", "\x1by", "\x1bxY"})
    {
        keys(typed);
        // Keys the blink must not read: a cancelled question would go on to
        // the target prompt and take them.
        keys("l\r");
        EXPECT_EQ(-1, cast_controlled_blink(50, true, false)) << typed;
        EXPECT_EQ(2u, pending_keys.size()) << typed;
        EXPECT_EQ(coord_def(40, 35), you.pos()) << typed;
        pending_keys.clear();
    }
}

TEST_F(TranslocationTest, ControlledBlinkAsksUntilItMayGo)
{
    // The own cell is a cancel: declined once, then given.
    keys("\rn\rY");
    EXPECT_EQ(-1, cast_controlled_blink(50, true, false));
    EXPECT_EQ(coord_def(40, 35), you.pos());

    // Behind a wall out of sight (the targeting refuses it), then three
    // cells east.
    for (int y = 25; y <= 45; ++y)
        grd(coord_def(45, y)) = DNGN_ROCK_WALL;
    update_player_los();
    you.duration[DUR_CONDENSATION_SHIELD] = 5;
    const int contamination = you.contamination;
    keys(std::string(6, 'l') + "\r" + std::string(3, 'h') + "\r");
    EXPECT_EQ(1, cast_controlled_blink(50, true, false));
    EXPECT_EQ(coord_def(43, 35), you.pos());
    EXPECT_EQ(contamination + 1, you.contamination);
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);

    // Beyond a translucent wall.
    stand_at(coord_def(40, 35));
    for (int y = 25; y <= 45; ++y)
        grd(coord_def(42, y)) = DNGN_CLEAR_ROCK_WALL;
    update_player_los();
    keys("llll\r"
         "l\r");
    EXPECT_EQ(1, cast_controlled_blink(50, true, false));
    EXPECT_TRUE(has(take(), "plain:You can't blink through translucent walls.\n"));
    EXPECT_EQ(coord_def(41, 35), you.pos());

    // The wizard passes it; a wall seen is turned into floor.
    stand_at(coord_def(40, 35));
    keys("llll\r");
    EXPECT_EQ(1, cast_controlled_blink(1000, true, true));
    EXPECT_EQ(coord_def(44, 35), you.pos());
    stand_at(coord_def(40, 35));
    keys("ll\r");
    EXPECT_EQ(1, cast_controlled_blink(1000, true, true));
    EXPECT_EQ(coord_def(42, 35), you.pos());
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(42, 35)));
}

TEST_F(TranslocationTest, ControlledBlinkIntoSomethingOrAwayFromABeholder)
{
    put_filled(MONS_GOBLIN, coord_def(42, 35));
    keys("ll\r");
    EXPECT_EQ(1, cast_controlled_blink(50, true, false));
    const std::string all = take();
    EXPECT_TRUE(has(all, "plain:Oops! Maybe something was there already.\nplain:You blink.\n"))
        << all;
    EXPECT_NE(coord_def(42, 35), you.pos());

    // Held by a mermaid four cells north: south is refused, nearer her is
    // fine.
    stand_at(coord_def(40, 35));
    beholder(coord_def(40, 31));
    keys("jj\r"
         "kk\r");
    EXPECT_EQ(1, cast_controlled_blink(50, true, false));
    EXPECT_TRUE(has(take(), "plain:You cannot blink away from the mermaid!\n"));
    EXPECT_EQ(coord_def(40, 33), you.pos());
}
} // namespace

TEST_F(TranslocationTest, RecallBringsTheAlliesOfTheKindIntoSight)
{
    const struct
    {
        const char* what;
        int type;
        bool beogh_gift;
        // The kinds of recall that answer it, by kind 0, 1 and 2.
        bool answers[3];
    } cases[] = {
        {"a rat", MONS_RAT, false, {true, false, false}},
        {"a ghoul", MONS_GHOUL, false, {true, true, false}},
        {"a reaper", MONS_REAPER, false, {true, true, false}},
        {"an orc of Beogh", MONS_ORC, true, {true, false, true}},
        {"a plain orc", MONS_ORC, false, {true, false, false}},
    };
    for (const auto& c : cases)
        for (int kind = 0; kind < 3; ++kind)
        {
            SCOPED_TRACE(std::string(c.what) + " by kind " + std::to_string(kind));
            reset_level();
            grd.init(DNGN_FLOOR);
            stand_at(coord_def(40, 35));
            monsters& ally = put_filled(c.type, coord_def(10, 10), ATT_FRIENDLY);
            if (c.beogh_gift)
            {
                ally.flags |= MF_GOD_GIFT;
                ally.god = GOD_BEOGH;
            }
            // A hostile monster of the kind never comes.
            put_filled(c.type, coord_def(70, 60));
            take();
            EXPECT_EQ(c.answers[kind], recall_allies(kind));
            const std::string all = take();
            if (c.answers[kind])
            {
                EXPECT_TRUE(has(all, " is recalled.\n")) << all;
                EXPECT_LE(grid_distance(ally.pos(), you.pos()), 3);
                EXPECT_NE(you.pos(), ally.pos());
                EXPECT_TRUE(player_sees_cell(ally.pos()));
            }
            else
            {
                EXPECT_EQ("plain:Nothing appears to have answered your call.\n", all);
                EXPECT_EQ(coord_def(10, 10), ally.pos());
            }
            EXPECT_NE(nullptr, monster_at(coord_def(70, 60)));
        }
}

TEST_F(TranslocationTest, RecallWithoutRoomStopsAtTheFirstAlly)
{
    // Walls all around: no cell within three is free.
    for (radius_iterator ri(you.pos(), 3, true, false, true); ri; ++ri)
        grd(*ri) = DNGN_ROCK_WALL;
    update_player_los();
    monsters& first = put_filled(MONS_RAT, coord_def(10, 10), ATT_FRIENDLY);
    monsters& second = put_filled(MONS_RAT, coord_def(12, 10), ATT_FRIENDLY);
    take();
    EXPECT_FALSE(recall_allies(0));
    EXPECT_EQ("plain:Nothing appears to have answered your call.\n", take());
    EXPECT_EQ(coord_def(10, 10), first.pos());
    EXPECT_EQ(coord_def(12, 10), second.pos());
}

TEST_F(TranslocationTest, ProjectedNoiseCallsFromTheChosenCell)
{
    const struct
    {
        const char* what;
        const char* keys;
        bool wall, silence;
        bool made;
        const char* heard; // empty: nothing printed
    } cases[] = {
        {"in sight", "lll.", false, false, true, "sound:You hear a voice call your name.\n"},
        {"out of sight", "llllllllllll.", false, false, true,
         "sound:You hear a distant voice call your name.\n"},
        {"into a wall", "lll.", true, false, false, "sound:You hear a dull thud.\n"},
        {"into the silence", "lll.", false, true, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        grd.init(DNGN_FLOOR);
        stand_at(coord_def(40, 35));
        you.duration[DUR_SILENCE] = c.silence ? 10 : 0;
        if (c.wall)
            grd(coord_def(43, 35)) = DNGN_ROCK_WALL;
        keys(c.keys);
        take();
        EXPECT_EQ(c.made, cast_projected_noise());
        const std::string all = take();
        EXPECT_TRUE(has(all, "plain:Choose the noise's source (press '.' or delete to select).\n"))
            << all;
        if (*c.heard)
        {
            EXPECT_TRUE(has(all, c.heard)) << all;
        }
        else
        {
            EXPECT_FALSE(has(all, "sound:")) << all;
        }
    }
}

TEST_F(TranslocationTest, EntombWallsOnlyTheOpenCellsAroundThePlayer)
{
    const coord_def centre = you.pos();
    const struct
    {
        coord_def offset;
        dungeon_feature_type feature;
        bool walled;
    } cells[] = {
        {{-1, -1}, DNGN_FLOOR, true},     {{0, -1}, DNGN_SHALLOW_WATER, true},
        {{1, -1}, DNGN_OPEN_DOOR, true},  {{-1, 0}, DNGN_TRAP_MAGICAL, true},
        {{1, 0}, DNGN_DEEP_WATER, false}, {{-1, 1}, DNGN_STONE_STAIRS_DOWN_I, false},
        {{0, 1}, DNGN_FLOOR, false}, // a monster stands here
        {{1, 1}, DNGN_FLOOR, false}, // the Orb lies here
    };
    for (const auto& c : cells)
        grd(centre + c.offset) = c.feature;
    put_filled(MONS_GOBLIN, centre + coord_def(0, 1));
    put_floor_item(10, OBJ_ORBS, 0, 0, centre + coord_def(1, 1));
    // What lies on a walled cell goes with it.
    const coord_def corner = centre + coord_def(-1, -1);
    put_floor_item(11, OBJ_GOLD, 0, 0, corner);
    put_cloud(0, CLOUD_FIRE, corner, 50);
    env.trap[0].type = TRAP_ARROW;
    env.trap[0].pos = centre + coord_def(-1, 0);

    // Below power 10 no cell is ever taken.
    take();
    EXPECT_FALSE(entomb(9));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
    EXPECT_EQ(DNGN_FLOOR, grd(corner));

    EXPECT_TRUE(entomb(100000));
    EXPECT_EQ("plain:Walls emerge from the floor!\n", take());
    for (const auto& c : cells)
    {
        SCOPED_TRACE(c.offset.x * 10 + c.offset.y);
        EXPECT_EQ(c.walled ? DNGN_ROCK_WALL : c.feature, grd(centre + c.offset));
    }
    EXPECT_EQ(DNGN_FLOOR, grd(centre));
    EXPECT_EQ(NON_ITEM, igrd(corner));
    EXPECT_FALSE(is_valid_item(mitm[11]));
    EXPECT_TRUE(is_valid_item(mitm[10]));
    EXPECT_EQ(NO_CLOUD, cgrid(corner));
    EXPECT_FALSE(env.trap[0].type_is_valid());
}

TEST_F(TranslocationTest, EntombFreesTheSingersTheNewWallsHide)
{
    // One mermaid two cells east, behind the cell that becomes a wall; one
    // two cells south-east past the Orb's cell, which stays open... and so
    // keeps her song.
    const coord_def centre = you.pos();
    monsters& hidden = beholder(centre + coord_def(2, 0));
    put_floor_item(10, OBJ_ORBS, 0, 0, centre + coord_def(1, 1));
    monsters& seen = beholder(centre + coord_def(2, 2));
    take();
    EXPECT_TRUE(entomb(100000));
    EXPECT_EQ(1u, you.mesmerisers.size());
    EXPECT_EQ(monster_index(seen), you.mesmerisers[0]);
    EXPECT_GT(you.duration[DUR_MESMERISED], 0);
    (void)hidden;

    // With the last one hidden the trance ends.
    grd(centre + coord_def(1, 1)) = DNGN_ROCK_WALL;
    mitm[10].clear();
    igrd(centre + coord_def(1, 1)) = NON_ITEM;
    grd(centre + coord_def(0, 1)) = DNGN_FLOOR;
    EXPECT_TRUE(entomb(100000));
    EXPECT_TRUE(you.mesmerisers.empty());
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
}
