// Launching missiles: the beam a missile flies as and its brands, what
// breaks where it lands, the shot's range, accuracy and damage, its
// identification and time, returning weapons, the tracer that calls a shot
// off, and the fire and throw commands with the quiver.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "equip_fixture.h"
#include "foundation/string_utils.h"
#include "item_rules/fire_command.h"
#include "item_rules/launch_speed.h"
#include "item_rules/missile_beam.h"
#include "item_rules/missile_brands.h"
#include "item_rules/throw_item.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/items.h"
#include "monsters/monster_type.h"
#include "player/player_queries.h"
#include "player/quiver.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "view/targeting.h"
#include "world/env.h"
#include "world/los.h"

namespace
{
// The tests drive missile launching at two levels. The lower ones hand an item straight to
// setup_missile_beam, setup_exploding_missile or a single hook and check what comes back. The
// higher ones put items in the pack with give or equip, build a target with aim_at, call
// throw_item or a command, then read the beam, the pack and the messages. Reading said() also
// drains it, so each check sees only what was said since the last one. Random results are checked
// as bounds over several seeds or many rolls, and tests that read turn_is_over call new_action
// first.
class ThrowTest : public EquipTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so that the skills and experience set here are laid over
        // its state and not under it.
        EquipTest::SetUp();
        you.skills.init(0);
        // No experience to train with: skills stay where the test puts them.
        you.exp_pool = 0;
    }

    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    static item_record missiles(int sub, int count, int brand = 0)
    {
        // The type is known from the start but the pluses are not asked for, which leaves plus
        // identification to the tests that are about it.
        item_record item = make_item(OBJ_MISSILES, sub, ISFLAG_TYPE_KNOWN, brand);
        item.quantity = static_cast<int16_t>(count);
        return item;
    }

    // A target choice at the cell.
    static target_choice aim_at(const coord_def& cell)
    {
        // A finished choice handed to throw_item stands in for the targeting prompt, so the tests
        // that pass one need no queued keys for aiming.
        target_choice t;
        t.valid = true;
        t.is_target = true;
        t.target = cell;
        return t;
    }

    // The number of thrown-marked items lying anywhere on the level.
    static int thrown_on_floor()
    {
        int n = 0;
        // Every slot is scanned, not just one cell, because a missile's landing square varies.
        // Quantities are summed, so two arrows merged into one stack still count as 2.
        for (int i = 0; i < MAX_ITEMS; ++i)
            if (is_valid_item(mitm[i]) && (mitm[i].flags & ISFLAG_THROWN))
                n += mitm[i].quantity;
        return n;
    }
};

bool has_hook(const std::vector<beam_hit_hook>& hooks, beam_hit_hook hook)
{
    // Hooks are compared by equality, so a test can ask whether a given effect is attached without
    // running it.
    return std::find(hooks.begin(), hooks.end(), hook) != hooks.end();
}

// ---------------------------------------------------------------------------
// The missile beam.

TEST_F(ThrowTest, LauncherAndAmmunitionBrandsMakeTheBeam)
{
    // Fire and frost cancel: a flame bow with a frost arrow stays BEAM_MISSILE, while either brand
    // alone turns the beam to BEAM_FIRE or BEAM_COLD. Only the venom bow writes its brand onto a
    // plain arrow. The penetrating arrow shot from a chaos bow loses its brand and ends as
    // SPMSL_NORMAL.
    const struct
    {
        int bow_brand;
        int ammo_brand;
        beam_type flavour;
        const char* name;      // the beam's name
        const char* ammo_name; // the launch message's name
        int item_brand_after;  // the flying copy's brand afterwards
    } cases[] = {
        {SPWPN_NORMAL, SPMSL_NORMAL, BEAM_MISSILE, "arrow", "an arrow", SPMSL_NORMAL},
        // A plain arrow takes its names before the venom bow brands it: it
        // flies as a "poison arrow" and lands as a poisoned one.
        {SPWPN_VENOM, SPMSL_NORMAL, BEAM_MISSILE, "poison arrow", "a poisoned arrow",
         SPMSL_POISONED},
        {SPWPN_VENOM, SPMSL_POISONED, BEAM_MISSILE, "poisoned arrow", "a poisoned arrow",
         SPMSL_POISONED},
        {SPWPN_VENOM, SPMSL_CURARE, BEAM_MISSILE, "curare-tipped arrow", "a curare-tipped arrow",
         SPMSL_CURARE},
        {SPWPN_FLAME, SPMSL_FROST, BEAM_MISSILE, "arrow of frost", "an arrow of frost",
         SPMSL_FROST},
        {SPWPN_FLAME, SPMSL_NORMAL, BEAM_FIRE, "bolt of flame", "an arrow of flame", SPMSL_NORMAL},
        {SPWPN_NORMAL, SPMSL_FROST, BEAM_COLD, "bolt of frost", "an arrow of frost", SPMSL_FROST},
        {SPWPN_CHAOS, SPMSL_PENETRATION, BEAM_CHAOS, "bolt of penetrating chaos",
         "a penetrating arrow of chaos", SPMSL_NORMAL},
        {SPWPN_SHADOW, SPMSL_NORMAL, BEAM_MISSILE, "shadowy arrow", "a shadowy arrow",
         SPMSL_NORMAL},
        {SPWPN_NORMAL, SPMSL_SILVER, BEAM_MISSILE, "silver arrow", "a silver arrow", SPMSL_SILVER},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bow_brand) + "/" + std::to_string(c.ammo_brand));
        // The pack is emptied for each case so that the bow from the case before can't lend its
        // brand to this one.
        empty_player_pack();
        equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_BOW, ISFLAG_IDENT_MASK, c.bow_brand));
        item_record arrow = missiles(MI_ARROW, 1, c.ammo_brand);
        beam bolt;
        std::string ammo_name;
        // It starts as true on purpose: the later check for false then shows that
        // setup_missile_beam writes the value and doesn't merely leave it alone.
        bool returning = true;
        std::unique_ptr<beam> blast;
        setup_missile_beam(&you, bolt, arrow, ammo_name, returning, blast);
        EXPECT_EQ(bolt.flavour, c.flavour);
        EXPECT_EQ(bolt.name, c.name);
        EXPECT_EQ(ammo_name, c.ammo_name);
        // The brand is read from the same item that was passed in, since setup changes it in
        // place. The stack a caller wants unchanged must therefore not be passed directly.
        EXPECT_EQ(arrow.special, c.item_brand_after);
        EXPECT_FALSE(returning);
        EXPECT_EQ(bolt.killer, KILL_PLAYER_MISSILE);
        // The beam points at the caller's item and holds no copy, so the item has to outlive the
        // beam.
        EXPECT_EQ(bolt.item, &arrow);
        // The glyph follows the flavour and not the brand. A plain arrow from a flame bow is
        // BEAM_FIRE and flies as '#', but a frost arrow from that bow is BEAM_MISSILE and flies as
        // '`'.
        EXPECT_EQ(bolt.glyph, static_cast<unsigned>(c.flavour == BEAM_MISSILE ? '`' : '#'));
        EXPECT_EQ(blast, nullptr);
        EXPECT_EQ(bolt.special_explosion, nullptr);
    }
}

TEST_F(ThrowTest, EachBrandHangsItsEffectOnTheBeam)
{
    // The brands hook in at different stages: poison, shadow and dispersal act on a hit,
    // penetration acts on the range used, and silver acts on the damage. Steel hangs nothing on
    // the beam.
    const struct
    {
        int ammo_brand;
        bool poison, reaping, dispersal, penetration, silver;
    } cases[] = {
        {SPMSL_POISONED, true, false, false, false, false},
        {SPMSL_SHADOW, false, true, false, false, false},
        {SPMSL_DISPERSAL, false, false, true, false, false},
        {SPMSL_PENETRATION, false, false, false, true, false},
        {SPMSL_SILVER, false, false, false, false, true},
        {SPMSL_STEEL, false, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ammo_brand);
        item_record dart = missiles(MI_DART, 1, c.ammo_brand);
        beam bolt;
        std::string ammo_name;
        bool returning = false;
        std::unique_ptr<beam> blast;
        setup_missile_beam(&you, bolt, dart, ammo_name, returning, blast);
        EXPECT_EQ(has_hook(bolt.hit_hooks, poison_on_hit), c.poison);
        EXPECT_EQ(has_hook(bolt.hit_hooks, reaping_on_hit), c.reaping);
        EXPECT_EQ(has_hook(bolt.hit_hooks, disperse_on_hit), c.dispersal);
        // Here the size of the whole list is checked, so a stray hook from another brand would
        // also fail the test.
        EXPECT_EQ(bolt.range_hooks.size(), c.penetration ? 1u : 0u);
        EXPECT_EQ(bolt.damage_hooks.size(), c.silver ? 1u : 0u);
    }

    // A returning dagger says so.
    item_record dagger = make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN, SPWPN_RETURNING);
    beam bolt;
    std::string ammo_name;
    bool returning = false;
    std::unique_ptr<beam> blast;
    setup_missile_beam(&you, bolt, dagger, ammo_name, returning, blast);
    EXPECT_TRUE(returning);
    // The glyph comes from the kind of item: a thrown weapon shows as ')' where a plain arrow
    // shows as '`'.
    EXPECT_EQ(bolt.glyph, static_cast<unsigned>(')'));
}

TEST_F(ThrowTest, AnExplodingDartCarriesItsOwnBlastNamedAsItLooks)
{
    item_record dart = missiles(MI_DART, 1, SPMSL_EXPLODING);
    beam bolt;
    std::string ammo_name;
    bool returning = false;
    std::unique_ptr<beam> blast;
    setup_missile_beam(&you, bolt, dart, ammo_name, returning, blast);
    ASSERT_NE(blast, nullptr);
    // The unique_ptr owns the blast and the beam holds only a plain pointer to it, so blast must
    // stay alive for as long as bolt or a copy of it may explode.
    EXPECT_EQ(bolt.special_explosion, blast.get());
    EXPECT_TRUE(blast->is_explosion);
    EXPECT_EQ(blast->ex_size, 1);
    // The blast is 2d5, that is 2 to 10 damage.
    EXPECT_EQ(blast->damage.num, 2);
    EXPECT_EQ(blast->damage.size, 5);
    EXPECT_EQ(blast->flavour, BEAM_FRAGMENTS);
    // The fragments take the dart's unidentified name.
    EXPECT_EQ(blast->name, "explosion of dart fragments");
    // The launch message does name the brand, unlike the fragments, so the two names can't be
    // built from one string.
    EXPECT_EQ(ammo_name, "an exploding dart");
    // A copy of the beam for a tracer shares the blast and frees nothing.
    beam copy = bolt;
    EXPECT_EQ(copy.special_explosion, blast.get());
}

TEST_F(ThrowTest, ElementalPairs)
{
    // The launcher's brand comes first and the ammunition's second. One elemental brand on either
    // side is enough, unless the other side carries its opposite, as flame and frost do below.
    EXPECT_TRUE(is_elemental_missile(SPWPN_CHAOS, SPMSL_NORMAL));
    EXPECT_TRUE(is_elemental_missile(SPWPN_NORMAL, SPMSL_CHAOS));
    EXPECT_TRUE(is_elemental_missile(SPWPN_FLAME, SPMSL_NORMAL));
    EXPECT_TRUE(is_elemental_missile(SPWPN_NORMAL, SPMSL_FROST));
    EXPECT_FALSE(is_elemental_missile(SPWPN_FLAME, SPMSL_FROST));
    EXPECT_FALSE(is_elemental_missile(SPWPN_VENOM, SPMSL_POISONED));
}

// ---------------------------------------------------------------------------
// Breakage where the missile lands.

TEST_F(ThrowTest, MissilesBreakByKindAndBrand)
{
    const struct
    {
        item_record item;
        // The bounds leave room for chance. At 1 in 3, 3000 landings give about 1000 breakages
        // with a standard deviation near 26, so 850 to 1150 is over five deviations each way. The
        // other random rows allow at least four.
        int low, high; // breakages in 3000 landings
    } cases[] = {
        {missiles(MI_THROWING_NET, 1), 0, 0},
        {missiles(MI_DART, 1), 850, 1150},                   // 1 in 3
        {missiles(MI_DART, 1, SPMSL_STEEL), 60, 150},        // 1 in 30
        {missiles(MI_JAVELIN, 1), 220, 390},                 // 1 in 10
        {missiles(MI_DART, 1, SPMSL_EXPLODING), 3000, 3000}, // always
        {make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN), 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(item_name(c.item, DESC_PLAIN));
        int broken = 0;
        // A true result means the missile is gone and adds 1 to the count, so an exploding dart
        // reaches exactly 3000 and a net or dagger stays at 0.
        for (int i = 0; i < 3000; ++i)
            broken += setup_exploding_missile(c.item, you.pos(), false);
        EXPECT_GE(broken, c.low);
        EXPECT_LE(broken, c.high);
    }
}

TEST_F(ThrowTest, DeepWaterKeepsOnlyAReturningWeapon)
{
    // A net is used because it never breaks by itself, as the breakage table shows, so its loss
    // here can only come from the water. The last argument says whether the item is returning, and
    // when it is, the water is passed over without a message.
    const coord_def pool = you.pos() + coord_def(2, 0);
    grd(pool) = DNGN_DEEP_WATER;
    const item_record net = missiles(MI_THROWING_NET, 1);
    EXPECT_FALSE(setup_exploding_missile(net, pool, true));
    EXPECT_EQ(said(), "");
    EXPECT_TRUE(setup_exploding_missile(net, pool, false));
    EXPECT_EQ(said(), "You hear a splash.\n");
}

// ---------------------------------------------------------------------------
// The brand effects.

TEST_F(ThrowTest, SilverSearsTheChangedButNotBladeHands)
{
    const struct
    {
        int form;
        int damage_after;
    } cases[] = {{TRAN_NONE, 7}, {TRAN_LICH, 14}, {TRAN_BLADE_HANDS, 7}, {TRAN_BAT, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.form);
        you.attribute[ATTR_CURRENT_FORM] = c.form;
        beam bolt;
        int damage = 7;
        std::string message;
        // The hook returns false even when it has doubled the damage from 7 to 14. Its effect is
        // passed back through the damage and message arguments, so the return value doesn't tell
        // whether silver worked.
        EXPECT_FALSE(silver_on_damage(bolt, &you, damage, message));
        EXPECT_EQ(damage, c.damage_after);
        EXPECT_EQ(message.empty(), c.damage_after == 7);
    }
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}

TEST_F(ThrowTest, PenetrationCostsNoRangeAndSaysSo)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    // Sight is worked out again once the goblin stands there, since the expected message names it.
    update_player_los();
    beam bolt;
    bolt.name = "arrow";
    // The range used starts at a large value, so that 0 afterwards proves the hook overwrote it.
    int used = 1000;
    EXPECT_TRUE(penetrate_on_hit(bolt, &goblin, used));
    EXPECT_EQ(used, 0);
    EXPECT_EQ(said(), "The arrow passes through the goblin!\n");
    // A beam aimed at the feet is meant to stop there. The hook must then decline, leaving the
    // 1000 as it was, or the missile would fly on past its target.
    bolt.aimed_at_feet = true;
    used = 1000;
    EXPECT_FALSE(penetrate_on_hit(bolt, &goblin, used));
    EXPECT_EQ(used, 1000);
}

TEST_F(ThrowTest, PoisonSparesTheResistantAndAlwaysPassesATracer)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    beam bolt;
    bolt.killer = KILL_PLAYER_MISSILE;
    bolt.is_tracer = true;
    EXPECT_TRUE(poison_on_hit(bolt, &goblin, 5, -1));
    // Death is decided ahead of the tracer's answer: is_tracer is still set here, yet 0 hit points
    // turn the result to false.
    goblin.hp = 0;
    EXPECT_FALSE(poison_on_hit(bolt, &goblin, 5, -1));
}

TEST_F(ThrowTest, DispersalBlinksTheVictimAwayAndReapingNeedsACorpse)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    update_player_los();
    beam bolt;
    bolt.killer = KILL_PLAYER_MISSILE;
    // The position is copied before the hook runs, because the blink changes the goblin's own.
    const coord_def before = goblin.pos();
    EXPECT_TRUE(disperse_on_hit(bolt, &goblin, 3, -1));
    EXPECT_NE(goblin.pos(), before);
    // The monster's position and the monster grid have to move together. The new square must hold
    // its index and the old one must be empty, or the goblin would be found in two places or none.
    EXPECT_EQ(mgrd(goblin.pos()), monster_index(goblin));
    EXPECT_EQ(mgrd(before), NON_MONSTER);
    EXPECT_EQ(said(), "The goblin blinks!\n");
    // The firer itself is never dispersed.
    EXPECT_FALSE(disperse_on_hit(bolt, &you, 3, -1));

    // A living victim or no corpse raises nothing.
    EXPECT_FALSE(reaping_on_hit(bolt, &goblin, 3, 5));
    // With the goblin at 0 hit points, only the corpse index of -1 is left to cause a refusal. The
    // call before is the reverse: its index 5 is acceptable and the living goblin is the obstacle.
    goblin.hp = 0;
    EXPECT_FALSE(reaping_on_hit(bolt, &goblin, 3, -1));
}

// ---------------------------------------------------------------------------
// Throwing and firing.

TEST_F(ThrowTest, ABowShotFollowsTheRulesOfTheLauncher)
{
    // Bow damage 3, to-hit 1; arrows 7. At Bows 0 and Str 10 no bonus
    // applies: damage 1d(3 + random2(8)), to-hit 1 - 3 + random2avg(Dex/2 + 1, 2).
    const coord_def wall = you.pos() + coord_def(5, 0);
    // The wall five squares off stops the arrow, so that it comes down on the level near the
    // player in each run.
    grd(wall) = DNGN_ROCK_WALL;
    int landed = 0;
    for (int seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        seed_random(seed);
        empty_player_pack();
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        // The item array and the item grid are cleared together, since a grid entry left behind
        // would point at an emptied slot. It also means that thrown_on_floor counts only this
        // seed's arrow.
        igrd.init(NON_ITEM);
        equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_BOW, ISFLAG_IDENT_MASK));
        give(1, missiles(MI_ARROW, 10));
        // This resets turn_is_over, so finding it true afterwards is the work of this shot and not
        // of the seed before.
        new_action();
        // The launcher's speed acts as a percentage of a 10-unit action and is rounded down: 100
        // would give 10, and 95 would give 9.
        const int time = launcher_speed(you.inv[0], nullptr) * 10 / 100;
        beam bolt;
        const target_choice t = aim_at(wall);
        throw_item(bolt, 1, false, 0, &t);
        EXPECT_TRUE(you.turn_is_over);
        EXPECT_EQ(you.inv[1].quantity, 9);
        EXPECT_EQ(you.time_taken, time);
        EXPECT_EQ(bolt.damage.num, 1);
        // random2(8) yields 0 to 7, so the die has 3 to 10 sides. The number of dice stays 1.
        EXPECT_GE(bolt.damage.size, 3);
        EXPECT_LE(bolt.damage.size, 10);
        // The fixed part is 1 - 3 = -2. With Dex 10 the random part is random2avg(6, 2), which
        // yields 0 to 5, hence -2 to 3.
        EXPECT_GE(bolt.to_hit, -2);
        EXPECT_LE(bolt.to_hit, 3);
        // The range is the full sight radius although the wall is nearer: the wall ends the flight
        // but doesn't shorten the range stored in the beam.
        EXPECT_EQ(bolt.range, LOS_RADIUS);
        // The arrow lands with the thrown mark unless it broke.
        EXPECT_LE(thrown_on_floor(), 1);
        landed += thrown_on_floor();
        EXPECT_TRUE(has(said(), "You shoot an arrow.\n"));
    }
    // An arrow may break on any one shot, so landing is required only of half the 20 shots taken
    // together.
    EXPECT_GE(landed, 10);
}

TEST_F(ThrowTest, HandCrossbowsAndSlingsAndThrownDarts)
{
    const coord_def wall = you.pos() + coord_def(5, 0);
    grd(wall) = DNGN_ROCK_WALL;
    const struct
    {
        int launcher; // -1 none
        int missile;
        const char* message;
        // For the hand crossbow, 3 + random2(6) is 3 to 8; 3 * 26 / 30 rounds down to 2 and 8 * 26
        // / 30 to 6. Its to-hit is 5 plus 0 to 9, giving 5 to 14. The sling and the thrown dart
        // add 0 to 5 to their fixed 6 and 2.
        int dam_low, dam_high, hit_low, hit_high;
    } cases[] = {
        // Hand crossbow 3 + random2(6) darts, x 26 / 30; to-hit 4 + 1 +
        // random2avg(4 + 5 + 1, 2).
        {WPN_HAND_CROSSBOW, MI_DART, "You shoot a dart.\n", 2, 6, 5, 14},
        // Sling 0: the bullet's 6 alone; to-hit 2 + 4 + random2avg(5 + 1, 2).
        {WPN_SLING, MI_SLING_BULLET, "You shoot a sling bullet.\n", 6, 6, 6, 11},
        // A dart thrown: 5 halved at random; to-hit 2 + random2avg(5 + 1, 2).
        {-1, MI_DART, "You throw a dart.\n", 2, 3, 2, 7},
    };
    for (const auto& c : cases)
        for (int seed = 1; seed <= 10; ++seed)
        {
            SCOPED_TRACE(std::string(c.message) + std::to_string(seed));
            seed_random(seed);
            // The emptied pack also empties the hand. The last case depends on it, because a dart
            // is thrown and not shot only when no hand crossbow is left from before.
            empty_player_pack();
            if (c.launcher >= 0)
                equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, c.launcher, ISFLAG_IDENT_MASK));
            give(1, missiles(c.missile, 10));
            new_action();
            beam bolt;
            const target_choice t = aim_at(wall);
            throw_item(bolt, 1, false, 0, &t);
            EXPECT_EQ(bolt.damage.num, 1);
            EXPECT_GE(bolt.damage.size, c.dam_low);
            EXPECT_LE(bolt.damage.size, c.dam_high);
            EXPECT_GE(bolt.to_hit, c.hit_low);
            EXPECT_LE(bolt.to_hit, c.hit_high);
            EXPECT_TRUE(has(said(), c.message));
        }
}

TEST_F(ThrowTest, RangesOfRocksNetsAndAwkwardThrows)
{
    const coord_def far = you.pos() + coord_def(8, 0);
    // This is the 12 in the large rock's sum below: 12 - 60 + 3 is -45, which the lower limit
    // raises to 1.
    you.stat_str = 12;
    const struct
    {
        item_record item;
        int range;
        const char* message;
    } cases[] = {
        // A Human cannot throw a large rock well: max(1, 12 - 60 + 3).
        {missiles(MI_LARGE_ROCK, 1), 1, "You awkwardly throw a large rock.\n"},
        // A net: 2 + the medium body size 3.
        {missiles(MI_THROWING_NET, 1), 5, "You throw a throwing net.\n"},
        {missiles(MI_ARROW, 1), 8, "You awkwardly throw an arrow.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        empty_player_pack();
        give(0, c.item);
        beam bolt;
        const target_choice t = aim_at(far);
        throw_item(bolt, 0, false, 0, &t);
        // No seed is set in this test because the ranges don't depend on a roll, so exact values
        // can be expected.
        EXPECT_EQ(bolt.range, c.range);
        EXPECT_TRUE(has(said(), c.message));
        EXPECT_FALSE(is_valid_item(you.inv[0]));
    }
}

TEST_F(ThrowTest, ThrowingTheOnlyWieldedDaggerLetsGoOfIt)
{
    const coord_def far = you.pos() + coord_def(4, 0);
    equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN));
    beam bolt;
    const target_choice t = aim_at(far);
    throw_item(bolt, 0, false, 0, &t);
    // The hand must be freed when the last dagger leaves, or the equipment slot would go on naming
    // an empty pack slot.
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    const std::string text = said();
    EXPECT_TRUE(has(text, "You throw a dagger.\n")) << text;
    EXPECT_TRUE(has(text, "You are now empty-handed.\n")) << text;

    // With two in the stack the hand keeps the other.
    item_record two = make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN);
    two.quantity = 2;
    equip(EQ_WEAPON, 0, two);
    beam again;
    throw_item(again, 0, false, 0, &t);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.inv[0].quantity, 1);
    // The message belongs to emptying the hand and not to throwing a wielded weapon, so it must
    // stay away while one dagger remains.
    EXPECT_FALSE(has(said(), "empty-handed"));
}

TEST_F(ThrowTest, AReturningDaggerComesBackOrFailsTo)
{
    const coord_def far = you.pos() + coord_def(4, 0);
    // At Throwing 0 the return roll never succeeds.
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN, SPWPN_RETURNING));
    beam bolt;
    const target_choice t = aim_at(far);
    throw_item(bolt, 0, false, 0, &t);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_TRUE(has(said(), "The dagger of returning fails to return to your pack!\n"));

    // A skilled thrower gets it back nearly every time, learning what it is.
    you.skills[SK_THROWING] = 27;
    int returned = 0;
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        // Only the pluses are known beforehand, so a known type afterwards must have been learnt
        // from the return. The dagger is given anew for each seed because a failed return leaves
        // the slot empty.
        give(0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_PLUSES_KNOWN, SPWPN_RETURNING));
        beam shot;
        throw_item(shot, 0, false, 0, &t);
        if (is_valid_item(you.inv[0]))
        {
            ++returned;
            EXPECT_TRUE(you.inv[0].flags & ISFLAG_TYPE_KNOWN);
            EXPECT_TRUE(you.inv[0].flags & ISFLAG_PROPERTIES_KNOWN);
            EXPECT_TRUE(has(said(), " returns to your pack!\n"));
        }
        // On a failed return nothing has read the messages yet. They are thrown away here so that
        // the next seed's check can't match them.
        said();
        you.inv[0].clear();
    }
    // Even at skill 27 the return is still a roll, so three failures in ten are allowed.
    EXPECT_GE(returned, 7);
}

TEST_F(ThrowTest, FiringTeachesThePlusesOfAmmunitionAndLauncher)
{
    const coord_def wall = you.pos() + coord_def(5, 0);
    grd(wall) = DNGN_ROCK_WALL;
    you.skills[SK_BOWS] = 27;
    // The launcher's pluses are learnt first, then the arrows'.
    equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_BOW, ISFLAG_TYPE_KNOWN));
    // At most 50 shots are taken from 60 arrows, so at least 10 remain and slot 1 still holds
    // flags to read at the end.
    item_record arrows = missiles(MI_ARROW, 60);
    arrows.flags = ISFLAG_TYPE_KNOWN;
    give(1, arrows);
    std::string text;
    const target_choice t = aim_at(wall);
    // The loop ends once the arrows' pluses are known. As the launcher's are learnt before them,
    // both flags should be set by then.
    for (int shot = 0; shot < 50 && !(you.inv[1].flags & ISFLAG_PLUSES_KNOWN); ++shot)
    {
        beam bolt;
        throw_item(bolt, 1, false, 0, &t);
        // The messages are gathered over all shots, since the launcher's and the arrows' may come
        // from different ones.
        text += said();
    }
    EXPECT_TRUE(you.inv[0].flags & ISFLAG_PLUSES_KNOWN);
    EXPECT_TRUE(you.inv[1].flags & ISFLAG_PLUSES_KNOWN);
    EXPECT_TRUE(has(text, "You are wielding a +0,+0 bow.\n")) << text;
    EXPECT_TRUE(has(text, "You are firing ")) << text;
}

TEST_F(ThrowTest, AMagicalThrowIdentifiesNothingAndSkipsTheTracer)
{
    // High skill would normally favour learning the pluses, so their staying unknown is put down
    // to the magical throw and not to a poor thrower.
    you.skills[SK_THROWING] = 27;
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER, 0));
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        // One of the two daggers is thrown each time. The refill to 2 keeps a dagger in the slot,
        // so that its flags can still be checked after the throw.
        you.inv[0].quantity = 2;
        beam bolt;
        const target_choice t = aim_at(you.pos() + coord_def(3, 0));
        throw_item(bolt, 0, true, THROW_NO_BONUS, &t);
        EXPECT_FALSE(you.inv[0].flags & ISFLAG_PLUSES_KNOWN);
        EXPECT_TRUE(has(said(), "Magically, you throw a dagger.\n"));
    }
}

TEST_F(ThrowTest, AShotCalledOffAtTheTracerCostsNothing)
{
    // The friend stands two squares along the five-square line to the target, so the tracer meets
    // it before the shot is made.
    monsters& friend_mon = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    (void)friend_mon;
    update_player_los();
    equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_BOW, ISFLAG_IDENT_MASK));
    give(1, missiles(MI_ARROW, 10));
    new_action();
    // The answer has to be queued before the call, because throw_item asks its question while it
    // runs.
    keys("n");
    beam bolt;
    const target_choice t = aim_at(you.pos() + coord_def(5, 0));
    EXPECT_FALSE(throw_item(bolt, 1, false, 0, &t));
    EXPECT_FALSE(you.turn_is_over);
    // Ammunition, turn and time must all be spent after the tracer has agreed. Taking any of them
    // earlier would charge the player for a shot that was refused.
    EXPECT_EQ(you.inv[1].quantity, 10);
    EXPECT_EQ(you.time_taken, 10);
    EXPECT_TRUE(has(seen(), "Okay, then.")) << seen();
}

TEST_F(ThrowTest, AHitIsReported)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    // A goblin this tough outlives the 20 javelins, so each blow is reported as a hit and the
    // target is still there for the next.
    goblin.hp = 1000;
    update_player_los();
    give(0, missiles(MI_JAVELIN, 20));
    bool any_hit = false;
    for (int shot = 0; shot < 20 && !any_hit; ++shot)
    {
        beam bolt;
        const target_choice t = aim_at(goblin.pos());
        any_hit = throw_item(bolt, 0, false, 100, &t);
        // The return value and the message are compared on every shot, so a miss that claims a hit
        // fails just as a silent hit does.
        EXPECT_EQ(any_hit, has(said(), "hits the goblin"));
    }
    EXPECT_TRUE(any_hit);
}

TEST_F(ThrowTest, ThrownCopiesLearnAndAmmunitionCombines)
{
    item_record dart = missiles(MI_DART, 3);
    dart.flags = ISFLAG_TYPE_KNOWN | ISFLAG_THROWN;
    const coord_def spot = you.pos() + coord_def(1, 1);
    ASSERT_TRUE(move_item_to_cell(dart, spot));
    const int idx = igrd(spot);
    ASSERT_NE(idx, NON_ITEM);
    // The flag is set on the local dart only, after its copy was laid on the floor. Finding it on
    // mitm[idx] then shows that identify_thrown_copies carried it over.
    dart.flags |= ISFLAG_PLUSES_KNOWN;
    identify_thrown_copies(dart, ISFLAG_PLUSES_KNOWN);
    EXPECT_TRUE(mitm[idx].flags & ISFLAG_PLUSES_KNOWN);

    give(0, missiles(MI_DART, 4));
    give(3, missiles(MI_DART, 5));
    // The slot passed in gathers the others: 4 in slot 0 and 5 in slot 3 become 9 in slot 0, and
    // slot 3 is left empty.
    combine_ammunition(0);
    EXPECT_EQ(you.inv[0].quantity, 9);
    EXPECT_FALSE(is_valid_item(you.inv[3]));
    EXPECT_EQ(said(), "You combine your ammunition.\n");
}

TEST_F(ThrowTest, StatAdjustedValues)
{
    // A stat equal to the base of 13 leaves the value unchanged, with no random part, so one exact
    // check is enough.
    EXPECT_EQ(stat_adjusted_value(50, 13, 13, 160, 90), 50);
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        // The last two arguments cap the percentage at 160 above and 90 below. The result is then
        // rolled between the plain value and the capped one, so 100 to 160 is expected and not a
        // fixed 160.
        const int strong = stat_adjusted_value(100, 33, 13, 160, 90); // 176% -> 160%
        EXPECT_GE(strong, 100);
        EXPECT_LE(strong, 160);
        const int weak = stat_adjusted_value(100, 1, 13, 160, 90); // 53% -> 90%
        EXPECT_GE(weak, 90);
        EXPECT_LE(weak, 100);
    }
}

// ---------------------------------------------------------------------------
// The commands.

TEST_F(ThrowTest, RefusalsToFireOrThrow)
{
    const struct
    {
        int form;
        int held_weapon; // -1 no net; -2 netted and empty-handed
        bool berserk;
        const char* message; // "" proceeds
    } cases[] = {
        {TRAN_BAT, -1, false, "You can't do that in your present form.\n"},
        {TRAN_SPIDER, -1, false, "You can't do that in your present form.\n"},
        {TRAN_LICH, -1, false, ""},
        {TRAN_STATUE, -1, false, ""},
        {TRAN_NONE, -2, false, "You cannot throw anything while held in a net!\n"},
        {TRAN_NONE, WPN_BOW, false, "You cannot shoot with your bow while held in a net!\n"},
        {TRAN_NONE, WPN_BLOWGUN, false, ""},
        {TRAN_NONE, -1, true, "You are too berserk!\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        empty_player_pack();
        you.attribute[ATTR_CURRENT_FORM] = c.form;
        // Any value but -1 means held, so -2 gives a net without a weapon, while the later test
        // for 0 or more equips only real weapon types.
        you.attribute[ATTR_HELD] = c.held_weapon != -1;
        you.duration[DUR_BERSERKER] = c.berserk ? 10 : 0;
        if (c.held_weapon >= 0)
            equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, c.held_weapon, ISFLAG_IDENT_MASK));
        // An empty message begins with the terminating zero, so this expects a refusal exactly
        // when the case has text. The exact comparison after it also requires a permitted action
        // to say nothing.
        EXPECT_EQ(cannot_fire_or_throw(), *c.message != 0);
        EXPECT_EQ(said(), c.message);
    }
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.attribute[ATTR_HELD] = 0;
    you.duration[DUR_BERSERKER] = 0;
}

TEST_F(ThrowTest, CursedOrWornItemsStayPut)
{
    std::string reason;
    equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN | ISFLAG_CURSED));
    EXPECT_FALSE(can_throw_pack_item(0, reason));
    EXPECT_EQ(reason, "That weapon is stuck to your hand!");
    equip(EQ_BODY_ARMOUR, 1, make_item(OBJ_ARMOUR, ARM_ROBE, ISFLAG_IDENT_MASK));
    EXPECT_FALSE(can_throw_pack_item(1, reason));
    EXPECT_EQ(reason, "You are wearing that object!");
    // Only the curse is lifted and the dagger stays wielded, which shows that being wielded alone
    // doesn't keep an item from being thrown.
    you.inv[0].flags &= ~ISFLAG_CURSED;
    EXPECT_TRUE(can_throw_pack_item(0, reason));
}

TEST_F(ThrowTest, TheFireCommandCyclesTheQuiverAndTellsItOfTheShot)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    goblin.hp = 1000;
    update_player_los();
    give(0, missiles(MI_DART, 5));
    give(1, missiles(MI_STONE, 5));
    std::vector<int> order;
    you.quiver->fire_order(order);
    ASSERT_EQ(order.size(), 2u);
    // Backwards from the first candidate comes the last.
    EXPECT_EQ(cycle_quiver_candidate(order.front(), -1), order.back());
    // Cycling wraps at both ends, so stepping forward from the last candidate leads to the first.
    EXPECT_EQ(cycle_quiver_candidate(order.back(), 1), order.front());

    // Which missile comes first is left to the quiver. The test works out the other slot from the
    // answer, so a change in the preferred order doesn't break it.
    const int first = quiver_next_item(you.quiver, nullptr);
    const int other = first == 0 ? 1 : 0;
    // ')' offers the other missile, '.' fires at the goblin.
    keys(").");
    new_action();
    // The -1 names no slot and leaves the choice to the quiver prompt. Despite their names,
    // throw_command is the one that starts from the quiver, and fire_command asks for an item.
    throw_command(-1);
    const std::string text = seen();
    EXPECT_TRUE(you.turn_is_over) << text;
    EXPECT_EQ(you.inv[other].quantity, 4) << text;
    EXPECT_EQ(you.inv[first].quantity, 5);
    EXPECT_TRUE(has(text, "Throwing (i - inventory. (,) - cycle): ")) << text;
    // The quiver remembers the chosen missile.
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), other);
}

TEST_F(ThrowTest, NothingQuiveredFiresNothing)
{
    // A robe is no missile, so the pack isn't empty and yet the quiver has nothing to offer.
    give(0, make_item(OBJ_ARMOUR, ARM_ROBE, ISFLAG_IDENT_MASK));
    std::string reason;
    EXPECT_EQ(quiver_next_item(you.quiver, &reason), -1);
    // A cell two steps east, then select it.
    keys("ll.");
    new_action();
    target_choice t;
    EXPECT_EQ(choose_missile_and_target(-1, t, false), -1);
    const std::string text = seen();
    // The prompt must show the same reason that quiver_next_item gave above, whatever its wording.
    // Selecting a square then ends in a refusal, since there is still nothing to fire.
    EXPECT_TRUE(has(text, "Firing (i - inventory): " + reason)) << text;
    EXPECT_TRUE(has(text, "Okay, then.")) << text;
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ThrowTest, TheThrowCommandAsksForAnyItemThenTheTarget)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    goblin.hp = 1000;
    update_player_los();
    give(0, make_item(OBJ_WEAPONS, WPN_SPEAR, ISFLAG_TYPE_KNOWN));
    // Both keys are read within one command: 'a' picks the spear in slot 0 and '.' confirms the
    // goblin as the target.
    keys("a.");
    new_action();
    fire_command();
    const std::string text = seen();
    EXPECT_TRUE(has(text, "Fire/throw which item?")) << text;
    EXPECT_TRUE(has(text, "You throw a spear.")) << text;
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_TRUE(you.turn_is_over);

    // An empty pack says so and takes no time.
    new_action();
    // The second call relies on the first: the spear was the only item, so throwing it is what
    // emptied the pack.
    fire_command();
    EXPECT_EQ(said(), "You aren't carrying anything.\n");
    EXPECT_FALSE(you.turn_is_over);
}
} // namespace
