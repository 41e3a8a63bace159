// The detections on the remembered map (traps by power and knowledge, items
// by what the map already shows, creatures unseen with their fuzzed or exact
// marks) and Corpse Rot's corpses, clouds and message.
#include "magic/spl-detection.h"

#include <gtest/gtest.h>

#include "dungeon_rules/magic_mapping.h"
#include "effect_fixture.h"
#include "frontend/tilemcache.h"
#include "game/world_turn.h"
#include "items/items.h"
#include "magic/spl-wards.h"
#include "monsters/monster_type.h"
#include "player/species_type.h"
#include "tiledefs/tiledef-main.h"
#include "view/feature_display.h"
#include "world/map_knowledge.h"
#include "world/traps.h"

namespace
{
// Places traps, items, creatures and corpses straight into the level, casts, and reads the result
// from the remembered map, which holds an object, flags and a tile for each cell. The detecting
// casts return how many things they newly marked, so a second cast also shows whether the marks of
// the first are respected. Distances are laid out from player_at, and they matter: a thing has to
// be in reach for every random draw, and creatures must also be out of sight to be marked. Corpse
// Rot is judged by the items and clouds it leaves.
class DetectionTest : public SpellEffectTest
{
protected:
    // One test turns the player into a mummy, so the species is put back here even when a check
    // fails midway.
    void TearDown() override
    {
        you.species = SP_HUMAN;
        SpellEffectTest::TearDown();
    }
    // Writes both the trap record and the grid. The undiscovered feature in the grid is what hides
    // the trap; replacing it with the trap's category makes it known.
    static trap_record& hidden_trap(int slot, const coord_def& where)
    {
        trap_record& trap = env.trap[slot];
        trap.pos = where;
        trap.type = TRAP_DART;
        grd(where) = DNGN_UNDISCOVERED_TRAP;
        return trap;
    }
    // The kind of creature goes into plus, which decides whether there is a skeleton to leave. The
    // link names the item lying beneath, so a lower corpse has to be placed before the one on top.
    static item_record& corpse(int index, int type, const coord_def& where, int link = NON_ITEM)
    {
        item_record& item = put_floor_item(index, OBJ_CORPSES, CORPSE_BODY, 0, where, link);
        item.plus = static_cast<int16_t>(type);
        return item;
    }
};

const coord_def player_at(40, 35);
} // namespace

TEST_F(DetectionTest, TrapsAreFoundWithinAPowerCappedAtFiftyAndOnlyWhenUnknown)
{
    // random2(8) + 50 + 8 at least 58: a trap 57 cells off is always found,
    // one 66 off never, whatever the power above 50.
    hidden_trap(0, player_at + coord_def(0, 30));
    hidden_trap(1, coord_def(3, 3)); // 37 columns off: found
    trap_record& known = hidden_trap(2, player_at + coord_def(1, 0));
    // Reveals the third trap by hand. It lies right beside the player, so a count of 3 below would
    // mean that known traps were being counted.
    grd(known.pos) = known.category();
    ASSERT_TRUE(known.is_known());
    EXPECT_EQ(cast_detect_traps(500), 2);
    EXPECT_EQ(grd(coord_def(3, 3)), env.trap[1].category());
    EXPECT_TRUE(cell_mapped(coord_def(3, 3)));
    EXPECT_EQ(remembered_object_at(coord_def(3, 3)), env.trap[1].category());
    // Now known, they are not found again.
    EXPECT_EQ(cast_detect_traps(500), 0);
}

TEST_F(DetectionTest, ItemsAreMarkedWhereTheMapShowsNoItem)
{
    // Four like potions in a row; only what the map remembers of their cells differs: nothing, an
    // item, a change, or plain floor already mapped.
    const coord_def plain(45, 35), shown(46, 35), changed(47, 35), mapped(48, 35);
    put_floor_item(0, OBJ_POTIONS, 0, 0, plain);
    put_floor_item(1, OBJ_POTIONS, 0, 0, shown);
    put_floor_item(2, OBJ_POTIONS, 0, 0, changed);
    put_floor_item(3, OBJ_POTIONS, 0, 0, mapped);
    set_map_cell_object(shown, DNGN_ITEM_WEAPON);
    mark_cell_changed(changed);
    set_map_cell_object(mapped, DNGN_FLOOR);
    set_cell_mapped(mapped);
    // Gives the mapped cell a foreground tile of 0, so that the later check can tell whether the
    // detection wrote over it.
    mcache_assign(env.tile_fg_memory(mapped), 0);

    // The two are plain and mapped. The remembered weapon and the changed mark each keep their
    // cell out of the count.
    EXPECT_EQ(cast_detect_items(0), 2);
    EXPECT_EQ(remembered_object_at(plain), DNGN_ITEM_DETECTED);
    EXPECT_TRUE(cell_detected_item(plain));
    EXPECT_EQ(env.tile_fg_memory(plain), static_cast<uint32_t>(TILE_UNSEEN_ITEM));
    EXPECT_EQ(remembered_object_at(shown), DNGN_ITEM_WEAPON);
    EXPECT_FALSE(cell_detected_item(changed));
    // A known cell gets the mark but keeps its tile.
    EXPECT_TRUE(cell_detected_item(mapped));
    EXPECT_EQ(env.tile_fg_memory(mapped), 0u);
    // Marked now, nothing is counted twice.
    EXPECT_EQ(cast_detect_items(0), 0);
}

TEST_F(DetectionTest, OnlyUnseenCreaturesAreMarkedAndForceMarksExactly)
{
    const coord_def far_away = player_at + coord_def(15, 0);
    put_filled(MONS_GOBLIN, player_at + coord_def(2, 0));
    monsters& hidden = put_filled(MONS_RAT, far_away);
    // Power 10 reaches at least 10 + 8 = 18 cells, so the rat at 15 is found on any draw. The
    // goblin stands in view two cells off and adds nothing to the count.
    EXPECT_EQ(cast_detect_creatures(10, true), 1);
    EXPECT_TRUE(cell_detected_monster(far_away));
    EXPECT_EQ(remembered_object_at(far_away), DNGN_START_OF_MONSTERS + hidden.type);
    EXPECT_FALSE(cell_detected_monster(player_at + coord_def(2, 0)));
    EXPECT_EQ(count_detected_monsters(), 1);

    // Force keeps the older marks; a plain cast forgets them first.
    set_detected_monster(10, 10, true);
    // No creature stands at (10, 10), so the mark there can only be the one set by hand and shows
    // whether older marks were dropped.
    cast_detect_creatures(10, true);
    EXPECT_TRUE(cell_detected_monster(coord_def(10, 10)));
    cast_detect_creatures(10, false);
    EXPECT_FALSE(cell_detected_monster(coord_def(10, 10)));
    // Forgetting a mark clears the remembered object too, so no monster stays drawn on the cell.
    EXPECT_EQ(remembered_object_at(coord_def(10, 10)), 0);
}

TEST_F(DetectionTest, TelepathyMarksExactlyEachWorldTurnAndKeepsOlderMarks)
{
    const coord_def at = player_at + coord_def(12, 3);
    monsters& rat = put_filled(MONS_RAT, at);
    set_detected_monster(10, 10, true);
    you.duration[DUR_TELEPATHY] = 20; // power 10 or 11: 18 cells at least
    world_turn();
    EXPECT_TRUE(cell_detected_monster(at));
    EXPECT_EQ(remembered_object_at(at), DNGN_START_OF_MONSTERS + rat.type);
    // The rat's mark plus the one set by hand before the turn.
    EXPECT_EQ(count_detected_monsters(), 2);
    EXPECT_TRUE(cell_detected_monster(coord_def(10, 10)));
    you.duration[DUR_TELEPATHY] = 0;
    take();
}

TEST_F(DetectionTest, WeakDetectionsShiftTheMarkStrongOnesRarely)
{
    // Out of sight, and within random2(8) + power + 8 at the weak power.
    const coord_def at = player_at + coord_def(12, 0);
    // At power 5 the reach is at least 5 + 8 = 13, so a rat 12 cells off is found by every cast.
    monsters& rat = put_filled(MONS_RAT, at);
    const struct
    {
        int power;
        int reach;                       // how far a mark may stray
        int least_shifted, most_shifted; // of 200
    } cases[] = {{5, 2, 140, 200}, {100, 1, 5, 45}};
    for (const auto& c : cases)
    {
        int shifted = 0;
        for (int i = 0; i < 200; ++i)
        {
            // Not forced, so each cast first forgets the mark of the last one. Otherwise marks
            // from several casts would pile up around the rat and the count of one would fail.
            ASSERT_EQ(cast_detect_creatures(c.power, false), 1);
            ASSERT_EQ(count_detected_monsters(), 1);
            // Starts on the rat's own cell and searches the five by five square around it. If no
            // mark lies there, mark keeps this value and the assertion after the loops fails, so a
            // mark that strayed further cannot pass.
            coord_def mark = at;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (cell_detected_monster(at + coord_def(dx, dy)))
                        mark = at + coord_def(dx, dy);
            ASSERT_TRUE(cell_detected_monster(mark));
            ASSERT_LE(grid_distance(mark, at), c.reach);
            ASSERT_FALSE(player_sees_cell(mark));
            ASSERT_EQ(remembered_object_at(mark), DNGN_START_OF_MONSTERS + rat.type);
            // Counts casts and not cells: a mark two cells off weighs the same as one beside the
            // rat.
            shifted += mark != at ? 1 : 0;
        }
        EXPECT_GE(shifted, c.least_shifted) << c.power;
        EXPECT_LE(shifted, c.most_shifted) << c.power;
    }
}

TEST_F(DetectionTest, CorpseRotTakesOneCorpsePerOpenCellInView)
{
    const coord_def skeletal(42, 35), clouded(43, 35), holy(44, 35), pile(45, 35), boneless(41, 36),
        beyond(47, 36);
    corpse(0, MONS_GOBLIN, skeletal);
    corpse(1, MONS_GOBLIN, clouded);
    put_cloud(0, CLOUD_FIRE, clouded, 50);
    corpse(2, MONS_GOBLIN, holy);
    // Sets the sanctuary flag on the map cell, which alone keeps this corpse whole; it is
    // otherwise like the one in skeletal.
    env.remembered_map(holy).flags |= MAP_SANCTUARY_2;
    corpse(4, MONS_GOBLIN, pile);
    corpse(3, MONS_GOBLIN, pile, 4); // on top of 4
    corpse(5, MONS_GIANT_COCKROACH, boneless);
    corpse(6, MONS_GOBLIN, beyond);

    cast_corpse_rot();
    EXPECT_TRUE(has(take(), "You smell decay."));
    EXPECT_EQ(mitm[0].sub_type, CORPSE_SKELETON);
    EXPECT_EQ(mitm[1].sub_type, CORPSE_BODY);
    EXPECT_EQ(mitm[2].sub_type, CORPSE_BODY);
    EXPECT_EQ(mitm[3].sub_type, CORPSE_SKELETON);
    EXPECT_EQ(mitm[4].sub_type, CORPSE_BODY); // the cell's second corpse
    EXPECT_FALSE(is_valid_item(mitm[5]));     // no skeleton to leave
    EXPECT_EQ(mitm[6].sub_type, CORPSE_BODY); // 7 cells off
    // The cockroach's cell is included: its corpse vanishes instead of becoming a skeleton, but it
    // gives off miasma all the same.
    for (const coord_def& c : {skeletal, pile, boneless})
    {
        ASSERT_NE(env.cgrid(c), NO_CLOUD);
        EXPECT_EQ(env.cloud[env.cgrid(c)].type, CLOUD_MIASMA);
    }
    // The fire was there first and is not replaced, which is also why the corpse beneath it stayed
    // whole.
    EXPECT_EQ(env.cloud[env.cgrid(clouded)].type, CLOUD_FIRE);
    EXPECT_EQ(env.cgrid(holy), NO_CLOUD);

    // A mummy smells nothing.
    you.species = SP_MUMMY;
    cast_corpse_rot();
    EXPECT_FALSE(has(take(), "You smell decay."));
}
