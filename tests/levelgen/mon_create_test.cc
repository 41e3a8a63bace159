// Monster placement through its four entry points: slot limits, bands and
// their leaders, given cells and proximity rules, arrivals by stairs with
// their messages, creation attitudes, gods, the aura check and the smoke of
// a failed summons.
#include "levelgen/mon_create.h"

#include <gtest/gtest.h>

#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/string_utils.h"
#include "levelgen/dgn_grid.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "placement_fixture.h"
#include "religion/religion.h"
#include "travel/travel.h"
#include "view/view.h"
#include "world/branch.h"

// Wandering requests are cut off at a lower occupancy than the rest: at 301 monsters the wanderer
// is refused, while a random request on the same level still goes through.
TEST_F(PlacementTest, SlotLimitsForWanderingAndOtherRequests)
{
    fill_slots(301);
    EXPECT_EQ(place_monster_request(request_for(WANDERING_MONSTER)), -1);
    const int index = place_monster_request(request_for(RANDOM_MONSTER));
    ASSERT_NE(index, -1);
    EXPECT_NE(menv[index].type, -1);

    // One more monster already stands on the level from the request above, so this call has to
    // bring the total to 348 and not add 348. The counts of 349 below depend on that.
    fill_slots(348);
    EXPECT_NE(place_monster_request(request_for(MONS_GOBLIN)), -1); // the 349th
    EXPECT_EQ(monsters_on_level(), 349);
    // A named kind and a random one are both refused at 349, so the full limit does not depend on
    // how the kind is chosen.
    EXPECT_EQ(place_monster_request(request_for(MONS_GOBLIN)), -1);
    EXPECT_EQ(place_monster_request(request_for(RANDOM_MONSTER)), -1);
}

TEST_F(PlacementTest, AnOccupiedRequestedCellFailsBeforeAnyDraw)
{
    put_monster(MONS_RAT, coord_def(20, 20));
    // The same seed is set twice. The first number drawn after the failed request must equal the
    // first number of a fresh sequence; a single draw inside the request would shift the sequence
    // and the two would differ.
    seed_random(5);
    EXPECT_EQ(place_monster_request(request_for(RANDOM_MONSTER, coord_def(20, 20))), -1);
    const uint32_t after = random_u32();
    seed_random(5);
    EXPECT_EQ(after, random_u32());
    EXPECT_EQ(monsters_on_level(), 1);
}

TEST_F(PlacementTest, AGivenCellIsNeverMovedByTheLeadersPlacement)
{
    grd(coord_def(20, 20)) = DNGN_ROCK_WALL;
    mark_sanctuary(coord_def(22, 20));
    put_trap(coord_def(24, 20), TRAP_TELEPORT);
    // Each cell is barred for its own reason: a wall, a sanctuary closed to a hostile goblin, and
    // a teleport trap. A leader shifted to a neighbouring cell would return a slot instead of -1
    // and would also show in the count of monsters.
    for (const coord_def& bad : {coord_def(20, 20), coord_def(22, 20), coord_def(24, 20)})
        EXPECT_EQ(place_monster_with_band(request_for(MONS_GOBLIN, bad), false), -1)
            << bad.x << "," << bad.y;
    EXPECT_EQ(monsters_on_level(), 0);

    // A friendly one may stand in the sanctuary.
    const int friendly =
        place_monster_request(request_for(MONS_GOBLIN, coord_def(22, 20), BEH_FRIENDLY));
    ASSERT_NE(friendly, -1);
    EXPECT_EQ(menv[friendly].pos(), coord_def(22, 20));

    const int goblin = place_monster_request(request_for(MONS_GOBLIN, coord_def(26, 20)));
    ASSERT_NE(goblin, -1);
    EXPECT_EQ(menv[goblin].pos(), coord_def(26, 20));
    // Position is kept twice, in the monster's record and in the grid. Both must agree, or lookups
    // by cell and by slot would find different monsters.
    EXPECT_EQ(mgrd(coord_def(26, 20)), goblin);
    EXPECT_TRUE(menv[goblin].flags & MF_JUST_PLACED);
}

TEST_F(PlacementTest, ProximityRulesForCellsSearchedAtRandom)
{
    // Nothing is removed between rounds, so the level fills up as the loop goes on. The cells near
    // the player may run out, which is why only the near request is allowed to fail.
    for (int i = 0; i < 40; ++i)
    {
        placement_request near = request_for(MONS_GOBLIN);
        near.proximity = PROXIMITY_NEAR_PLAYER;
        const int n = place_monster_request(near);
        placement_request away = request_for(MONS_GOBLIN);
        away.proximity = PROXIMITY_AWAY_FROM_PLAYER;
        const int a = place_monster_request(away);
        placement_request any = request_for(MONS_GOBLIN);
        const int x = place_monster_request(any);
        if (n != -1)
        {
            // Near and away share one border on the squared distance. An offset of (7, 3) gives 49
            // + 9 = 58 and counts as near; (8, 0) gives 64 and counts as away.
            EXPECT_LE(distance_squared(menv[n].pos(), you.pos()), 63);
        }
        ASSERT_NE(a, -1);
        EXPECT_GT(distance_squared(menv[a].pos(), you.pos()), 63);
        ASSERT_NE(x, -1);
        // With no proximity set the cell may be at any range, but it must still not be right
        // beside the player.
        EXPECT_GE(grid_distance(menv[x].pos(), you.pos()), 2);
    }
}

TEST_F(PlacementTest, CreationAttitudes)
{
    const struct
    {
        // The behaviour passed in the request; the other members are what the finished monster
        // must show for it.
        int behaviour;
        monster_attitude attitude;
        // Zero means that the row makes no claim about flags: the check below is skipped, and
        // other bits may be set.
        uint32_t flag;
        // A charmed monster keeps ATT_HOSTILE in its record and differs from a hostile one by the
        // enchantment, so attitude alone does not tell the two apart.
        bool charmed;
    } cases[] = {
        {BEH_FRIENDLY, ATT_FRIENDLY, MF_BORN_FRIENDLY, false},
        {BEH_GOOD_NEUTRAL, ATT_GOOD_NEUTRAL, MF_NO_REWARD, false},
        {BEH_NEUTRAL, ATT_NEUTRAL, MF_NO_REWARD, false},
        {BEH_CHARMED, ATT_HOSTILE, 0, true},
        {BEH_HOSTILE, ATT_HOSTILE, 0, false},
    };
    int x = 10;
    for (const auto& c : cases)
    {
        // The step inside the argument gives each case its own cell, x = 12, 14, 16, 18 and 20, so
        // no request meets a cell taken by an earlier one.
        const int index =
            place_monster_request(request_for(MONS_GOBLIN, coord_def(x += 2, 10), c.behaviour));
        ASSERT_NE(index, -1);
        const monsters& mon = menv[index];
        EXPECT_EQ(mon.attitude, c.attitude) << c.behaviour;
        // Created monsters are alerted by the player; neutrals do not take
        // the player as their foe and wander.
        const bool neutral = c.attitude == ATT_NEUTRAL || c.attitude == ATT_GOOD_NEUTRAL;
        EXPECT_EQ(mon.behaviour, neutral ? BEH_WANDER : BEH_SEEK) << c.behaviour;
        if (c.flag)
        {
            EXPECT_TRUE(mon.flags & c.flag) << c.behaviour;
        }
        // Checked for every row, so it also proves that the other four behaviours do not add the
        // charm.
        EXPECT_EQ(has_enchantment(mon, ENCH_CHARM), c.charmed) << c.behaviour;
    }
    // A plain behaviour state is kept as it is.
    const int sleeper =
        place_monster_request(request_for(MONS_GOBLIN, coord_def(30, 10), BEH_SLEEP));
    ASSERT_NE(sleeper, -1);
    EXPECT_EQ(menv[sleeper].behaviour, BEH_SLEEP);
    EXPECT_EQ(menv[sleeper].attitude, ATT_HOSTILE);
}

TEST_F(PlacementTest, BandsComeWithTheirLeaderAndItsGod)
{
    placement_request r = request_for(MONS_ORC_HIGH_PRIEST, coord_def(20, 20));
    r.flags = PLACE_PERMIT_BANDS;
    const int leader = place_monster_with_band(r, false);
    ASSERT_NE(leader, -1);
    EXPECT_TRUE(menv[leader].flags & MF_IN_BAND);
    EXPECT_EQ(menv[leader].god, GOD_BEOGH);
    // The level held nothing before the leader, so all the other monsters on it came with the
    // band.
    const int members = monsters_on_level() - 1;
    EXPECT_GE(members, 4);
    EXPECT_LE(members, 7);
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type != -1 && i != leader)
        {
            EXPECT_TRUE(menv[i].flags & MF_IN_BAND);
            EXPECT_EQ(menv[i].god, GOD_BEOGH); // the priest's god
            // Members need not stand next to the leader, but the search for their cells must stay
            // within three of it.
            EXPECT_LE(grid_distance(menv[i].pos(), coord_def(20, 20)), 3);
        }

    // Without the permission the leader comes alone.
    const int alone =
        place_monster_with_band(request_for(MONS_KILLER_BEE, coord_def(50, 50)), false);
    ASSERT_NE(alone, -1);
    EXPECT_FALSE(menv[alone].flags & MF_IN_BAND);
    // The earlier band, its leader and the lone bee. With five members this makes 5 + 1 + 1 = 7.
    EXPECT_EQ(monsters_on_level(), members + 2);
}

TEST_F(PlacementTest, ALeaderInAHighSlotBringsNoBand)
{
    fill_slots(BAND_SLOT_LIMIT);
    placement_request r = request_for(MONS_KILLER_BEE, coord_def(20, 20));
    r.flags = PLACE_PERMIT_BANDS;
    const int leader = place_monster_with_band(r, false);
    // The filled slots run from 0 to BAND_SLOT_LIMIT - 1, so the leader gets the first number that
    // is already too high. The count below then allows for the leader and nobody else.
    EXPECT_EQ(leader, BAND_SLOT_LIMIT);
    EXPECT_EQ(monsters_on_level(), BAND_SLOT_LIMIT + 1);

    // Below the limit the same request brings its bees.
    menv[leader].type = -1;
    // Freeing the slot is not enough. The same request is used again for this cell, and a stale
    // index in the grid would leave it occupied.
    mgrd(coord_def(20, 20)) = NON_MONSTER;
    // Slot 0 is opened so that the next leader lands well below the limit. Its position is still
    // readable after the type is cleared, and the next line uses it to free the cell.
    menv[0].type = -1;
    mgrd(menv[0].pos()) = NON_MONSTER;
    EXPECT_EQ(place_monster_with_band(r, false), 0);
    // Two monsters were taken away, which leaves BAND_SLOT_LIMIT - 1. The new leader brings that
    // to BAND_SLOT_LIMIT, so this bound asks for at least two bees.
    EXPECT_GE(monsters_on_level(), BAND_SLOT_LIMIT + 2);
}

// Random requests near stairs: only the cells beside a staircase close to
// the player pass the map mask, so the arrival is always in view.
class StairArrivalTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        PlacementTest::SetUp();
        // Every cell is barred first, then those within seven of the player are opened again. The
        // bit has to be the one that arrive() passes in its request, or the mask would hold
        // nothing back.
        map_mask.init(MMT_NO_MONS);
        for (int x = 1; x < GXM - 1; ++x)
            for (int y = 1; y < GYM - 1; ++y)
                if (distance_squared(coord_def(x, y), you.pos()) <= 49)
                    map_mask(coord_def(x, y)) = 0;
    }
    void TearDown() override
    {
        // The mask is shared by all tests and not owned by this object. Left as it is, it would
        // bar cells for whichever test runs next.
        map_mask.init(0);
        PlacementTest::TearDown();
    }

    // Staircases on every other cell of the open area round the player, so
    // every cell there is beside one.
    static void lay_stairs(dungeon_feature_type feature)
    {
        // Cells that get no staircase are turned back to floor, so a second call with another
        // feature leaves nothing of the first layout.
        for (int x = 1; x < GXM - 1; ++x)
            for (int y = 1; y < GYM - 1; ++y)
            {
                const coord_def c(x, y);
                grd(c) = DNGN_FLOOR;
                // A checkerboard: (20, 20) has an even sum and gets stairs, (21, 20) stays floor
                // for a monster to stand on. The player's own cell is left as floor.
                if (map_mask(c) == 0 && (x + y) % 2 == 0 && c != you.pos())
                    grd(c) = feature;
            }
    }

    int arrive()
    {
        placement_request r = request_for(RANDOM_MONSTER);
        r.proximity = PROXIMITY_NEAR_STAIRS;
        r.map_mask = MMT_NO_MONS;
        // Bands are permitted on purpose. A lone arrival then shows that coming by stairs
        // suppresses the band, not that the permission was lacking.
        r.flags = PLACE_PERMIT_BANDS;
        return place_monster_request(r);
    }
};

TEST_F(StairArrivalTest, ArrivalsByStairsAreAnnouncedAndComeAlone)
{
    const struct
    {
        dungeon_feature_type feature;
        int depth;
        const char* text;
    } cases[] = {
        {DNGN_STONE_STAIRS_DOWN_I, 0, " comes up the stairs."},
        {DNGN_STONE_STAIRS_UP_II, 5, " comes down the stairs."},
        {DNGN_ENTER_ABYSS, 3, " comes through the gate."},
    };
    for (const auto& c : cases)
    {
        reset_level_monsters();
        lay_stairs(c.feature);
        you.your_level = c.depth;
        // Reading the texts also empties the store, so this bare call throws away older messages
        // and the check below sees those of this arrival alone.
        stored_texts();
        const int index = arrive();
        ASSERT_NE(index, -1) << c.text;
        const monsters& mon = menv[index];
        // These two exist to receive results from the search; the test looks only at its return
        // value.
        int kind = 0, branch = you.branch;
        EXPECT_NE(find_stairs_near(mon.pos(), 1, kind, branch), 0);
        EXPECT_TRUE(player_sees_cell(mon.pos()));
        const std::string texts = stored_texts();
        EXPECT_NE(texts.find(mon.name(DESC_CAP_A, false) + c.text), std::string::npos) << texts;
        // The request names no kind, so the message must be built after a real one has been
        // picked, not from the placeholder.
        EXPECT_EQ(texts.find("Random"), std::string::npos);
        EXPECT_FALSE(mon.flags & MF_IN_BAND);
        EXPECT_EQ(monsters_on_level(), 1);
    }
}

TEST_F(StairArrivalTest, WithoutStairsNoArrivalOutOfViewNoMessage)
{
    // No staircase anywhere: the monster comes away from the player, unseen.
    arrive();
    EXPECT_EQ(stored_texts().find("stairs"), std::string::npos);

    // Stairs the player does not see: the monster comes, nothing is said.
    reset_level_monsters();
    // This closes the area round the player that SetUp opened. Only the nine cells around (10, 10)
    // remain, so the arrival can only be beside that one staircase.
    map_mask.init(MMT_NO_MONS);
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y)
            map_mask(coord_def(x, y)) = 0;
    grd(coord_def(10, 10)) = DNGN_STONE_STAIRS_DOWN_I;
    const int far = arrive();
    ASSERT_NE(far, -1);
    EXPECT_LE(grid_distance(menv[far].pos(), coord_def(10, 10)), 1);
    EXPECT_EQ(stored_texts().find("stairs"), std::string::npos);
}

TEST_F(PlacementTest, AuraEnragesPeacefulMonstersTheGodHates)
{
    you.religion = GOD_SHINING_ONE;
    stored_texts();
    const int lich = place_monster_request(request_for(MONS_LICH, coord_def(42, 35), BEH_FRIENDLY));
    ASSERT_NE(lich, -1);
    EXPECT_EQ(menv[lich].attitude, ATT_HOSTILE);
    EXPECT_NE(stored_texts().find("The lich is enraged by your holy aura!"), std::string::npos);

    // Forced behaviour skips the check.
    placement_request forced = request_for(MONS_LICH, coord_def(44, 35), BEH_FRIENDLY);
    // The same kind under the same god as above, so the flag alone accounts for the lich staying
    // friendly.
    forced.flags = PLACE_FORCE_BEHAVIOUR;
    const int kept = place_monster_request(forced);
    ASSERT_NE(kept, -1);
    EXPECT_EQ(menv[kept].attitude, ATT_FRIENDLY);

    // Other gods' auras.
    const struct
    {
        int god;
        int type;
        const char* word;
    } auras[] = {
        {GOD_MAKHLEB, MONS_ANGEL, "unholy"},
    };
    for (const auto& a : auras)
    {
        you.religion = static_cast<god_type>(a.god);
        const int index =
            place_monster_request(request_for(a.type, coord_def(40, 37), BEH_FRIENDLY));
        ASSERT_NE(index, -1);
        EXPECT_NE(stored_texts().find(std::string("enraged by your ") + a.word + " aura!"),
                  std::string::npos);
    }
    // A hostile monster is not enraged again.
    you.religion = GOD_SHINING_ONE;
    // The god is set back to the one who enraged this lich, so the refusal can only come from the
    // lich being hostile already.
    EXPECT_FALSE(check_aura_enrage(menv[lich]));
}

TEST_F(PlacementTest, SummonsNearAPointOrAPuffOfSmoke)
{
    // A shark has no water near the player: no cell, and no smoke either.
    placement_request shark = request_for(MONS_SHARK, you.pos());
    stored_texts();
    // The position is only a point to search around, which is why the player's own cell can be
    // given here.
    EXPECT_EQ(create_monster_near(shark, true), -1);
    EXPECT_EQ(stored_texts(), "");

    // A cell in view, but the level is full: smoke, when asked for.
    fill_slots(349);
    EXPECT_EQ(create_monster_near(request_for(MONS_GOBLIN, you.pos()), true), -1);
    EXPECT_NE(stored_texts().find("You see a puff of smoke."), std::string::npos);
    // The same failing request without the smoke flag: the result is the same and the failure is
    // silent.
    EXPECT_EQ(create_monster_near(request_for(MONS_GOBLIN, you.pos()), false), -1);
    EXPECT_EQ(stored_texts(), "");
    // The level is still full at this point, and every request below would fail without the reset.
    reset_level_monsters();

    // A goblin comes within two of the point; a forced position is kept.
    const int near = create_monster_near(request_for(MONS_GOBLIN, coord_def(30, 30)), true);
    ASSERT_NE(near, -1);
    EXPECT_LE(grid_distance(menv[near].pos(), coord_def(30, 30)), 2);
    placement_request forced = request_for(MONS_GOBLIN, coord_def(33, 33));
    forced.flags = PLACE_FORCE_POSITION;
    const int kept = create_monster_near(forced, true);
    ASSERT_NE(kept, -1);
    EXPECT_EQ(menv[kept].pos(), coord_def(33, 33));
}

TEST_F(PlacementTest, RecordFieldsOfCreation)
{
    // Uniques are recorded, manticores get their spikes, shapeshifters
    // never keep their own form, invisible kinds are invisible.
    const int ijyb = place_monster_request(request_for(MONS_IJYB, coord_def(20, 20)));
    ASSERT_NE(ijyb, -1);
    EXPECT_TRUE(you.uniques_placed[MONS_IJYB]);
    EXPECT_TRUE(menv[ijyb].flags & MF_INTERESTING);

    // The number of spikes varies, so twenty manticores are sampled. Both ends, 8 and 16, are
    // allowed.
    for (int i = 0; i < 20; ++i)
    {
        const int m = place_monster_request(request_for(MONS_MANTICORE, coord_def(10 + i * 3, 50)));
        ASSERT_NE(m, -1);
        EXPECT_GE(menv[m].number, 8);
        EXPECT_LE(menv[m].number, 16);
    }

    for (int i = 0; i < 10; ++i)
    {
        const int s =
            place_monster_request(request_for(MONS_SHAPESHIFTER, coord_def(10 + i * 3, 60)));
        ASSERT_NE(s, -1);
        // The type is replaced at creation, so the enchantment checked next is what still marks
        // the monster as a shapeshifter.
        EXPECT_NE(menv[s].type, MONS_SHAPESHIFTER);
        EXPECT_TRUE(has_enchantment(menv[s], ENCH_SHIFTER));
    }

    const int horror = place_monster_request(request_for(MONS_UNSEEN_HORROR, coord_def(25, 25)));
    ASSERT_NE(horror, -1);
    EXPECT_TRUE(has_enchantment(menv[horror], ENCH_INV));

    placement_request gift = request_for(MONS_GOBLIN, coord_def(27, 25), BEH_FRIENDLY);
    gift.god = GOD_ZIN;
    gift.colour = 5;
    gift.foe = MHITNOT;
    const int g = place_monster_request(gift);
    ASSERT_NE(g, -1);
    EXPECT_EQ(menv[g].god, GOD_ZIN);
    // Naming a god in the request does two things: it becomes the monster's god, and the monster
    // is marked as a gift.
    EXPECT_TRUE(menv[g].flags & MF_GOD_GIFT);
    EXPECT_EQ(menv[g].colour, 5);
    // The creation alert gives a friend the player to follow.
    EXPECT_EQ(menv[g].foe, MHITYOU);

    placement_request summon = request_for(MONS_GOBLIN, coord_def(29, 25));
    // Each of these fields adds its own enchantment. Only their presence is checked, not the
    // strength or the type stored with them.
    summon.abj = 3;
    summon.summon_type = 7;
    const int sm = place_monster_request(summon);
    ASSERT_NE(sm, -1);
    EXPECT_TRUE(has_enchantment(menv[sm], ENCH_ABJ));
    EXPECT_TRUE(has_enchantment(menv[sm], ENCH_SUMMON));
}

TEST_F(PlacementTest, ANewArcherPutsItsBowAwayForMelee)
{
    // A centaur is given only a bow: it goes to the second weapon slot, to
    // be swapped back in for shooting.
    for (int i = 0; i < 5; ++i)
    {
        const int c = place_monster_request(request_for(MONS_CENTAUR, coord_def(10 + i * 3, 40)));
        ASSERT_NE(c, -1);
        const monsters& centaur = menv[c];
        EXPECT_EQ(centaur.inv[MSLOT_WEAPON], NON_ITEM);
        // This has to stop the test on failure, because the slot's value is used as an index into
        // the item array on the next line.
        ASSERT_NE(centaur.inv[MSLOT_ALT_WEAPON], NON_ITEM);
        const item_record& bow = mitm[centaur.inv[MSLOT_ALT_WEAPON]];
        EXPECT_EQ(bow.base_type, OBJ_WEAPONS);
        EXPECT_EQ(bow.sub_type, WPN_BOW);
    }
}

TEST_F(PlacementTest, HolyMonstersOfTheAbyssSometimesWorshipXom)
{
    int xom = 0, shining = 0;
    for (int i = 0; i < 700; ++i)
    {
        // Every round uses the same cell, so the previous angel must go first or the next request
        // would fail.
        reset_level_monsters();
        placement_request r = request_for(MONS_ANGEL, coord_def(20, 20));
        r.level_type = LEVEL_ABYSS;
        const int a = place_single_monster(r, true, false);
        ASSERT_NE(a, -1);
        xom += menv[a].god == GOD_XOM;
        shining += menv[a].god == GOD_SHINING_ONE;
    }
    // Each angel must worship one of these two gods; a third god or none would leave the sum short
    // of 700.
    EXPECT_EQ(xom + shining, 700);
    // One in seven gives 700 / 7 = 100, with a standard deviation of about 9. The bounds lie more
    // than four deviations away on either side, so chance alone hardly ever breaks them.
    EXPECT_GT(xom, 60); // about 100
    EXPECT_LT(xom, 145);
    reset_level_monsters();
    EXPECT_EQ(
        menv[place_single_monster(request_for(MONS_ANGEL, coord_def(20, 20)), true, false)].god,
        GOD_SHINING_ONE);
}

TEST_F(PlacementTest, TheOrbRunBringsDemons)
{
    you.game_direction = 2;
    for (int i = 0; i < 40; ++i)
    {
        const int d = place_monster_request(request_for(RANDOM_MONSTER));
        // A random request may find no place, and such a round has nothing to check.
        if (d == -1)
            continue;
        const int t = menv[d].type;
        // Both numeric ranges are half open: 220 to 234 and 80 to 89 count as demons, 235 and 90
        // do not.
        const bool demon = t == MONS_PANDEMONIUM_LORD || (t >= 220 && t < 235)
                           || (t >= 80 && t < 90) || t == MONS_HELL_HOUND
                           || t == MONS_LARGE_ABOMINATION || t == MONS_SMALL_ABOMINATION
                           || t == MONS_PIT_FIEND || t == MONS_RED_DEVIL;
        // A band member may be of another kind; the leader in slot order
        // comes first.
        EXPECT_TRUE(demon || (menv[d].flags & MF_IN_BAND)) << t;
        reset_level_monsters();
    }
}

TEST_F(PlacementTest, NotedMonstersAreInteresting)
{
    // The pattern is matched against the monster's name, so the goblin below is marked while the
    // rat, placed in the same way, is not.
    options.note_monsters.emplace_back("goblin");
    const int g = place_monster_request(request_for(MONS_GOBLIN, coord_def(20, 20)));
    ASSERT_NE(g, -1);
    EXPECT_TRUE(menv[g].flags & MF_INTERESTING);
    const int r = place_monster_request(request_for(MONS_RAT, coord_def(22, 20)));
    ASSERT_NE(r, -1);
    EXPECT_FALSE(menv[r].flags & MF_INTERESTING);
    // Friendly ones are not noted for their kind.
    const int f = place_monster_request(request_for(MONS_GOBLIN, coord_def(24, 20), BEH_FRIENDLY));
    ASSERT_NE(f, -1);
    EXPECT_FALSE(menv[f].flags & MF_INTERESTING);
}

TEST_F(StairArrivalTest, ArrivalsThroughBranchStairsUseThatBranch)
{
    // Stairs into the Lair from D:8: the monster comes from the Lair.
    you.your_level = 7;
    lay_stairs(DNGN_ENTER_LAIR);
    level_id lair;
    lair.branch = BRANCH_LAIR;
    lair.depth = 8;
    for (int i = 0; i < 15; ++i)
    {
        reset_level_monsters();
        const int index = arrive();
        ASSERT_NE(index, -1);
        // The kind is not compared with a fixed list: any monster with a rarity above zero in the
        // Lair will do, so the test follows changes to that table.
        EXPECT_GT(mons_rarity_for_place(menv[index].type, lair), 0) << menv[index].type;
    }

    // Stairs into the Temple are never used: the monster comes from
    // elsewhere, unannounced.
    lay_stairs(DNGN_ENTER_TEMPLE);
    // The arrivals from the Lair may have left messages about stairs, which would spoil the search
    // below, so they are dropped here.
    stored_texts();
    for (int i = 0; i < 10; ++i)
    {
        reset_level_monsters();
        // The result is ignored because only the silence matters. The texts of all ten rounds pile
        // up and are searched once after the loop.
        arrive();
    }
    EXPECT_EQ(stored_texts().find("stairs"), std::string::npos);
}
