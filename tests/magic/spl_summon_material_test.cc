// Summons from material: the elemental's direction prompt and its
// materials, Sticks to Snakes and Simulacrum on the wielded stack, and
// Twisted Resurrection on the corpses underfoot, with their refusals, what
// each uses up and what it leaves.
#include "magic/spl-summon-material.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "frontend/headless_driver.h"
#include "items/items.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "player/skills2.h"
#include "world/los.h"
#include "world/terrain.h"

namespace
{
// The keys that a test has typed ahead, in the order the prompts will read them. The key source is
// a plain function with no state of its own, so the queue lives out here.
std::deque<int> material_keys;
int next_material_key()
{
    // A prompt that asks once too often would otherwise have nothing to read. Stopping the run
    // makes the number of questions part of what each test checks.
    if (material_keys.empty())
    {
        fprintf(stderr, "a prompt asked for more keys than the test gave\n");
        std::abort();
    }
    const int key = material_keys.front();
    material_keys.pop_front();
    return key;
}
} // namespace

// Adds scripted keys and ready-made materials to the shared fixture. A test queues its keys first
// and then casts, and the prompt inside the spell reads them through next_material_key.
class MaterialSummonTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        // The old value is read before it is overwritten, so TearDown can restore it. With
        // flushing on, keys queued ahead could be thrown away before the prompt reads them.
        saved_flush = options.flush[FLUSH_ON_FAILURE];
        options.flush[FLUSH_ON_FAILURE] = false;
        saved_flush_before = options.flush[FLUSH_BEFORE_COMMAND];
        options.flush[FLUSH_BEFORE_COMMAND] = false;
        material_keys.clear();
        // Installed after the queue is emptied, so no key of an earlier test is left to answer a
        // prompt.
        set_headless_key_source(next_material_key);
        you.religion = GOD_NO_GOD;
        you.equip[EQ_WEAPON] = -1;
        update_player_los();
        take();
    }
    void TearDown() override
    {
        // The key source is taken away first, so nothing during the rest of the clean-up can run
        // into the empty queue and abort.
        set_headless_key_source(nullptr);
        material_keys.clear();
        you.equip[EQ_WEAPON] = -1;
        options.flush[FLUSH_ON_FAILURE] = saved_flush;
        options.flush[FLUSH_BEFORE_COMMAND] = saved_flush_before;
        SpellEffectTest::TearDown();
    }
    // Hold the player options as they were before the test, from SetUp until TearDown.
    bool saved_flush = false;
    bool saved_flush_before = false;

    static void keys(const std::string& typed)
    {
        // Adds to the end, so several calls build one sequence. The cast keeps characters above
        // 127 from turning into negative key codes.
        for (const char c : typed)
            material_keys.push_back(static_cast<unsigned char>(c));
    }
    static std::vector<int> near_player()
    {
        // Must run before fill_level() or after clear_monsters(), because it cannot tell a
        // summoned monster from others that are close by.
        std::vector<int> found;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1 && grid_distance(menv[i].pos(), you.pos()) <= 8)
                found.push_back(i);
        return found;
    }
    static void clear_monsters()
    {
        // Wipes both the table and the grid that points into it; clearing one alone would leave
        // them in disagreement.
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
    }
    static void fill_level()
    {
        // Uses up the room for new monsters, so that the next summons fails at placement, after
        // its material has been found and accepted.
        for (int i = 0; i < 349; ++i)
            put_monster(MONS_RAT, coord_def(1 + i % 78, 1 + i / 78));
    }
    static item_record& wield(int slot, item_class_type cls, int sub, int quantity, int plus = 0)
    {
        // Sets the weapon slot directly, without the messages or checks of wielding. The reference
        // returned is to the pack item itself, so a test can curse or inscribe it and later see
        // what the spell took. For chunks of flesh, plus names the monster they came from.
        item_record& item = give(slot, cls, sub, quantity);
        item.plus = static_cast<int16_t>(plus);
        you.equip[EQ_WEAPON] = static_cast<int8_t>(slot);
        return item;
    }
    static item_record& corpse_here(int index, int type, int link, int rot = 200)
    {
        // Here plus holds the kind of monster and special how fresh the body is; the default of
        // 200 counts as not rotten. The link names the next corpse in the pile, or NON_ITEM for
        // the last.
        item_record& corpse = put_floor_item(index, OBJ_CORPSES, CORPSE_BODY, 0, you.pos(), link);
        corpse.plus = static_cast<int16_t>(type);
        corpse.special = static_cast<int16_t>(rot);
        return corpse;
    }
};

TEST_F(MaterialSummonTest, AnElementalComesOutOfTheMaterialInTheChosenDirection)
{
    // The square that the key "l" chooses in the prompts below.
    const coord_def east = you.pos() + coord_def(1, 0);

    // A wall opens at once for an earth elemental.
    grd(east) = DNGN_ROCK_WALL;
    // High skill in the element's own magic is what makes this elemental friendly. The air
    // elemental below comes with this skill still at 27 and is hostile all the same.
    you.skills[SK_EARTH_MAGIC] = 27;
    keys("l");
    // Fixes the luck of the friendly outcome, which the checks below depend on.
    seed_random(3);
    // MONS_PROGRAM_BUG stands for no particular kind, so the material picks the elemental. A real
    // kind here limits what is accepted.
    EXPECT_TRUE(summon_elemental(100, GOD_MAKHLEB, MONS_PROGRAM_BUG, 0));
    EXPECT_EQ(grd(east), DNGN_FLOOR);
    std::vector<int> made = near_player();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(menv[made[0]].type, MONS_EARTH_ELEMENTAL);
    EXPECT_EQ(menv[made[0]].attitude, ATT_FRIENDLY);
    EXPECT_EQ(menv[made[0]].god, GOD_MAKHLEB);
    EXPECT_EQ(get_enchantment(menv[made[0]], ENCH_SUMMON).degree, SPELL_SUMMON_ELEMENTAL);
    std::string said = take();
    EXPECT_TRUE(has(said, "An elemental appears!")) << said;
    EXPECT_FALSE(has(said, "appreciate")) << said;
    clear_monsters();

    // Open floor gives air; without the skill it turns on the summoner.
    you.skills[SK_AIR_MAGIC] = 0;
    // No material is set up here: the wall just used has turned to floor, which counts as air.
    keys("l");
    EXPECT_TRUE(summon_elemental(100, GOD_NO_GOD, MONS_PROGRAM_BUG, 0));
    made = near_player();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(menv[made[0]].type, MONS_AIR_ELEMENTAL);
    EXPECT_EQ(menv[made[0]].attitude, ATT_HOSTILE);
    EXPECT_TRUE(has(take(), "It doesn't seem to appreciate being summoned."));
    clear_monsters();

    // Water; a restricted kind refuses what it cannot use.
    grd(east) = DNGN_DEEP_WATER;
    keys("l");
    EXPECT_TRUE(summon_elemental(100, GOD_NO_GOD, MONS_PROGRAM_BUG, 0));
    made = near_player();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(menv[made[0]].type, MONS_WATER_ELEMENTAL);
    clear_monsters();
    // Clears the text of the success, so that the refusal is judged by its own message.
    take();
    keys("l");
    // The chosen square offers no fire, so asking for that kind alone ends in a refusal with
    // nothing summoned.
    EXPECT_FALSE(summon_elemental(100, GOD_NO_GOD, MONS_FIRE_ELEMENTAL, 4));
    EXPECT_TRUE(has(take(), "Nothing appears to happen."));
    EXPECT_TRUE(near_player().empty());
}

TEST_F(MaterialSummonTest, TheElementalsPromptAsksAgainOrGivesUp)
{
    const coord_def east = you.pos() + coord_def(1, 0);

    // A seen monster and oneself ask again; Escape then cancels (with
    // "Okay, then." on the prompt line, which the history does not keep).
    put_filled(MONS_GOBLIN, east);
    update_player_los();
    // All three keys belong to one cast: "l" meets the goblin, "5" picks the player's own square,
    // and Escape ends the prompt. Had either of the first two been accepted, Escape would stay
    // unread.
    keys("l5\033");
    EXPECT_FALSE(summon_elemental(100, GOD_NO_GOD, MONS_PROGRAM_BUG, 2));
    std::string said = take();
    EXPECT_TRUE(has(said, "There's something there already!")) << said;
    EXPECT_TRUE(has(said, "You can't summon an elemental from yourself!")) << said;

    // Through the spell case table a cancelled prompt aborts the cast.
    keys("\033");
    // Called directly, the function returns the same false for a cancelled prompt and a failed
    // summons. Here the caller must tell them apart.
    EXPECT_EQ(perform_spell(SPELL_SUMMON_ELEMENTAL, 50, false), CAST_ABORT);
    take();

    // An unseen one ends the spell.
    add_enchantment(menv[mgrd(east)], monster_enchantment(ENCH_INV));
    // One key is enough, because there is no second question. If the prompt asked again, that
    // would give the goblin away, and the empty queue would abort the run.
    keys("l");
    EXPECT_FALSE(summon_elemental(100, GOD_NO_GOD, MONS_PROGRAM_BUG, 2));
    said = take();
    EXPECT_TRUE(has(said, "Something seems to disrupt your summoning.")) << said;
    clear_monsters();

    // A fire cloud is used up even when the elemental cannot be placed.
    put_cloud(0, CLOUD_FIRE, east, 50);
    fill_level();
    keys("l");
    EXPECT_FALSE(summon_elemental(100, GOD_NO_GOD, MONS_PROGRAM_BUG, 2));
    // The material is spent before placement is tried, so a failure there does not bring it back.
    EXPECT_EQ(cgrid(east), NO_CLOUD);
    EXPECT_TRUE(has(take(), "Nothing appears to happen."));
}

TEST_F(MaterialSummonTest, SticksToSnakesUsesOnlyWhatBecameSnakes)
{
    // Nothing wielded.
    EXPECT_FALSE(cast_sticks_to_snakes(100, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), "Your hands feel slithery!"));

    // An inscription that spares the item from effects refuses the spell.
    item_record& kept = wield(4, OBJ_MISSILES, MI_ARROW, 1);
    kept.inscription = "!D";
    EXPECT_FALSE(cast_sticks_to_snakes(100, GOD_NO_GOD));
    // Saved because take() empties the buffer and two checks need the text. The name between "Your
    // " and the verb is left unchecked.
    const std::string refused = take();
    EXPECT_TRUE(has(refused, "Your ")) << refused;
    EXPECT_TRUE(has(refused, " feels slithery for a moment!")) << refused;
    EXPECT_EQ(kept.quantity, 1);
    EXPECT_TRUE(near_player().empty());

    // A single arrow asks for two snakes, but only the one arrow goes.
    wield(0, OBJ_MISSILES, MI_ARROW, 1);
    EXPECT_TRUE(cast_sticks_to_snakes(100, GOD_VEZU));
    const std::vector<int> made = near_player();
    EXPECT_EQ(made.size(), 2u);
    for (const int i : made)
    {
        EXPECT_EQ(menv[i].attitude, ATT_FRIENDLY);
        EXPECT_EQ(get_enchantment(menv[i], ENCH_SUMMON).degree, SPELL_STICKS_TO_SNAKES);
        EXPECT_EQ(menv[i].god, GOD_VEZU);
    }
    // The cost is limited by the stack: two snakes from one arrow leave 0, not -1. The emptied
    // stack also has to leave the weapon slot.
    EXPECT_EQ(you.inv[0].quantity, 0);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_TRUE(has(take(), "You create a snake!"));
    clear_monsters();

    // A cursed quarterstaff makes one hostile snake.
    item_record& staff = wield(1, OBJ_WEAPONS, WPN_QUARTERSTAFF, 1);
    // The curse is added through the reference, after wielding, so it is the pack item that the
    // spell sees.
    staff.flags |= ISFLAG_CURSED;
    EXPECT_TRUE(cast_sticks_to_snakes(100, GOD_NO_GOD));
    ASSERT_EQ(near_player().size(), 1u);
    EXPECT_EQ(menv[near_player()[0]].attitude, ATT_HOSTILE);
    clear_monsters();
    take();

    // Another weapon makes nothing and stays.
    item_record& dagger = wield(2, OBJ_WEAPONS, WPN_DAGGER, 1);
    EXPECT_FALSE(cast_sticks_to_snakes(100, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), "Your hands feel slithery!"));
    EXPECT_EQ(dagger.quantity, 1);

    // Arrows on a full level stay too.
    item_record& arrows = wield(3, OBJ_MISSILES, MI_ARROW, 10);
    // Filled after the arrows are in hand. The material is good this time, so only the placement
    // can fail, and no snake means no arrow spent.
    fill_level();
    EXPECT_FALSE(cast_sticks_to_snakes(100, GOD_NO_GOD));
    EXPECT_EQ(arrows.quantity, 10);
    EXPECT_TRUE(has(take(), "Your hands feel slithery!"));
}

TEST_F(MaterialSummonTest, SimulacraAreMadeOfTheWieldedFleshPieceByPiece)
{
    // The dagger shows that having something in hand is not enough; it must be flesh.
    wield(0, OBJ_WEAPONS, WPN_DAGGER, 1);
    EXPECT_FALSE(cast_simulacrum(100, GOD_NO_GOD));
    EXPECT_TRUE(
        has(take(), "You need to wield a piece of raw flesh for this spell to be effective!"));

    // Three chunks of a goblin: at most three small copies.
    wield(1, OBJ_FOOD, FOOD_CHUNK, 3, MONS_GOBLIN);
    EXPECT_TRUE(cast_simulacrum(200, GOD_NO_GOD));
    const std::vector<int> made = near_player();
    // Three chunks give three copies, so the whole stack is used and the weapon slot below is
    // empty.
    EXPECT_EQ(made.size(), 3u);
    for (const int i : made)
    {
        EXPECT_EQ(menv[i].type, MONS_SMALL_SIMULACRUM);
        // The copy has its own type and remembers the goblin here, which comes from the plus of
        // the chunk.
        EXPECT_EQ(menv[i].base_monster, MONS_GOBLIN);
        EXPECT_EQ(get_enchantment(menv[i], ENCH_ABJ).degree, 6);
        EXPECT_EQ(menv[i].attitude, ATT_FRIENDLY);
    }
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    clear_monsters();
    take();

    // None placed: the flesh stays.
    item_record& flesh = wield(2, OBJ_FOOD, FOOD_CHUNK, 5, MONS_GOBLIN);
    fill_level();
    EXPECT_FALSE(cast_simulacrum(200, GOD_NO_GOD));
    // Chunks are paid for by copies that were placed. With none placed, all five remain.
    EXPECT_EQ(flesh.quantity, 5);
    EXPECT_TRUE(has(take(), "Nothing appears to happen."));
}

TEST_F(MaterialSummonTest, TwistedResurrectionMeldsTheCorpsesUnderfoot)
{
    EXPECT_FALSE(cast_twisted_resurrection(100, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), "There are no corpses here!"));

    // One corpse always fails, and is gone.
    corpse_here(0, MONS_OGRE, NON_ITEM);
    // Power of 1000 does not help, so it is the single corpse that makes this fail.
    EXPECT_FALSE(cast_twisted_resurrection(1000, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), "The corpse collapses into a pulpy mess."));
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);
    EXPECT_TRUE(near_player().empty());

    // Many heavy corpses at great power: an abomination, permanent and
    // undead, whose colour tells that none was rotten.
    bool made_one = false;
    for (uint32_t seed = 1; seed <= 10 && !made_one; ++seed)
    {
        // Laid from the last to the first, so that the one put down at the end, item 0, heads the
        // pile and its links lead through 1, 2 and 3 to 4.
        for (int i = 4; i >= 0; --i)
            corpse_here(i, MONS_OGRE, i == 4 ? NON_ITEM : i + 1);
        seed_random(seed);
        made_one = cast_twisted_resurrection(200, GOD_NO_GOD);
        // The corpses are gone whether or not the spell worked, which is also why each seed needs
        // a new pile.
        EXPECT_EQ(igrd(you.pos()), NON_ITEM);
        const std::string said = take();
        if (!made_one)
        {
            EXPECT_TRUE(has(said, "The corpses collapse into a pulpy mess.")) << said;
            // The checks that follow need an abomination, so a failed seed goes on to the next
            // after its message is checked.
            continue;
        }
        EXPECT_TRUE(has(said, "The heap of corpses melds into an agglomeration of writhing flesh!"))
            << said;
        const std::vector<int> made = near_player();
        ASSERT_EQ(made.size(), 1u);
        const monsters& abom = menv[made[0]];
        EXPECT_TRUE(abom.type == MONS_LARGE_ABOMINATION || abom.type == MONS_SMALL_ABOMINATION);
        EXPECT_TRUE(abom.flags & MF_FAKE_UNDEAD);
        // Without this enchantment nothing limits its stay, unlike the simulacra above.
        EXPECT_FALSE(has_enchantment(abom, ENCH_ABJ));
        EXPECT_TRUE(abom.colour == RED || abom.colour == LIGHTRED);
        // The hit dice are checked for the large kind alone, which must have from 8 to 30.
        if (abom.type == MONS_LARGE_ABOMINATION)
        {
            EXPECT_GE(abom.hit_dice, 8);
            EXPECT_LE(abom.hit_dice, 30);
        }
    }
    // If all ten seeds failed, the checks on the abomination would have been skipped; this turns
    // that into a failure.
    EXPECT_TRUE(made_one);
}

TEST_F(MaterialSummonTest, OnlyCorpsesOfRaisableKindsAreAnimatable)
{
    // The item is made off the map, as the answer depends on the record alone: what the item is,
    // and the monster named in plus.
    item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY);
    corpse.plus = MONS_GOBLIN;
    EXPECT_TRUE(is_animatable_corpse(corpse));
    corpse.plus = MONS_FIRE_ELEMENTAL; // leaves no body to raise
    EXPECT_FALSE(is_animatable_corpse(corpse));
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK);
    // The same goblin that passed as a corpse fails as a chunk, so the kind of monster is not
    // enough by itself.
    chunk.plus = MONS_GOBLIN;
    EXPECT_FALSE(is_animatable_corpse(chunk));
}
