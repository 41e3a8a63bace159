// The wizard's actions on the monster under the targeting cursor, called
// as the targeting loop calls them, with typed answers: shouting and
// talking, polymorph, summoning marks, blessings, moves and swaps with
// their guard, miscasts with their refusals, and gifts by class and
// inscription.
#include <string>

#include <gtest/gtest.h>

#include "items/item_record.h"
#include "items/itemprop.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "wizard/wizard_target_actions.h"
#include "wizard_fixture.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

namespace
{
// The fixture empties the pack and the worn slots around each test, as the player record is shared
// by all of them. Its helpers build items by hand, one in the pack and one held by a monster, with
// the links that the gift command follows in both directions.
class WizardTargetTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        init_monster_name_cache();
        for (int i = 0; i < ENDOFPACK; ++i)
            you.inv[i].clear();
        // -1 means that nothing is worn; any other value is a pack slot, and 0 is a real one.
        you.equip.init(-1);
    }
    void TearDown() override
    {
        for (int i = 0; i < ENDOFPACK; ++i)
            you.inv[i].clear();
        you.equip.init(-1);
        // The arena flag and the silence are set by single tests and would change later ones, so
        // they are put back here even when a test stopped early.
        yorel_state.arena_suspended = false;
        you.duration[DUR_SILENCE] = 0;
        WizardTest::TearDown();
    }

    // A pack item in the slot, not worn.
    static item_record& pack_item(int slot, item_class_type cls, int sub_type)
    {
        item_record& item = you.inv[slot];
        // Clearing first drops an inscription or a plus left by an earlier item in the same slot.
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        // An item in the pack is marked by this position, and its link repeats the number of its
        // own slot.
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        // The reference lets a test go on to set an inscription or a plus on the item in place.
        return item;
    }

    // A weapon in the monster's slot, held by it.
    static int hand_weapon(monsters& mon, int slot, int sub_type)
    {
        // Each monster gets a block of ten item numbers from 400 on, so two monsters never share
        // one while the slot is below 10: monster 2 with slot 1 gives 421.
        const int index = 400 + 10 * mon.monster_index() + slot;
        item_record& item = mitm[index];
        item.clear();
        item.base_type = OBJ_WEAPONS;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        // The item must know its holder and the holder's slot must name the item; both sides are
        // set, or the two records would disagree.
        item.set_holding_monster(mon.monster_index());
        mon.inv[slot] = static_cast<short>(index);
        return index;
    }
};

TEST_F(WizardTargetTest, ShoutAndTalkAskHowOftenAndWarnOfSilence)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35));
    const struct
    {
        // The first key chooses shouting or talking, in either case of the letter for shouting,
        // and the line after it says how often. Zero and an empty line are refused like an unknown
        // key.
        const char* answers;
        bool invisible;
        bool silenced;
        // The texts are listed in the order in which they have to appear.
        std::vector<const char*> texts;
    } cases[] = {
        {"x", false, false, {"Okay, then."}},
        {"s0\r", false, false, {"Okay, then."}},
        {"s\r", false, false, {"Okay, then."}},
        {"S2\r", false, false, {"== Done =="}},
        {"s1\r", false, true, {"You are silenced and likely won't hear any shouts.", "== Done =="}},
        {"t1\r",
         true,
         true,
         {"The monster is invisible and likely won't speak.",
          "Both you and the monster are silenced, so you likely won't hear anything.",
          "== Done =="}},
    };
    for (const auto& c : cases)
    {
        // The same orc serves all the cases, so invisibility from one must not reach the next; the
        // silence is likewise written each time, also when it is 0.
        orc.enchantments.clear();
        if (c.invisible)
            add_enchantment(orc, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
        you.duration[DUR_SILENCE] = c.silenced ? 10 : 0;
        said();
        typed(c.answers);
        wizard_make_monster_shout(orc);
        const std::string text = said();
        size_t at = 0;
        for (const char* part : c.texts)
        {
            // Each search begins where the last text was found, which checks the order as well.
            // After a miss the place is kept, so the remaining texts are still looked for.
            const size_t found = text.find(part, at);
            EXPECT_NE(found, std::string::npos) << c.answers << ": " << part << "\n" << text;
            at = found == std::string::npos ? at : found;
        }
        // The closing line may appear only in the cases that end with it. The std::string makes
        // this a comparison of characters and not of pointers.
        EXPECT_EQ(has(text, "== Done =="), c.texts.back() == std::string("== Done ==")) << text;
    }
}

TEST_F(WizardTargetTest, PolymorphRefusesTheSameTypeOrSpeciesAndInvalidTypes)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35));
    const struct
    {
        const char* answer;
        // "orc" fails on the type itself, while "orc warrior" is another type and fails only
        // because its species is the orc's.
        const char* text;
    } cases[] = {
        {"\x1b", "Okay, then."},
        {"orc\r", "Old type and new type are the same, not polymorphing."},
        {"orc warrior\r", "Target species must be different from current species."},
        {"program bug\r", "Invalid monster type."},
    };
    for (const auto& c : cases)
    {
        said();
        typed(c.answer);
        wizard_polymorph_monster(orc);
        EXPECT_TRUE(has(said(), c.text)) << c.answer;
        EXPECT_EQ(orc.type, MONS_ORC) << c.answer;
    }
    typed("rat\r");
    wizard_polymorph_monster(orc);
    // The change is made in place: the same reference now reads as a rat, and it is alive.
    EXPECT_EQ(orc.type, MONS_RAT);
    EXPECT_TRUE(orc.alive());
}

TEST_F(WizardTargetTest, MakeSummonedTakesEachCodeOnce)
{
    const struct
    {
        // The line gives the number that becomes the abjuration degree, and the key after it the
        // kind of summoning; "s" asks for a spell name in addition. Both 0 and 7 are refused
        // before a kind counts.
        const char* answers;
        int kind; // 1: refused with "Okay, then."
    } cases[] = {
        {"3\ra", -10000}, {"3\rb", -9999}, {"3\rc", -9998},
        {"3\rd", -9997},  {"3\re", -9996}, {"3\rf", -9995},
        {"3\rG", -9994},  {"3\rm", 0},     {"3\rsmagic dart\r", SPELL_MAGIC_DART},
        {"0\r", 1},       {"7\r", 1},      {"\r", 1},
        {"3\rz", 1},      {"3\rs\r", 1},
    };
    for (const auto& c : cases)
    {
        monsters& mon = put_fighter(MONS_GOBLIN, coord_def(42, 35));
        said();
        typed(c.answers);
        wizard_make_monster_summoned(mon);
        const std::string text = said();
        // Clones and animated things count as not summoned, so the marks
        // themselves are read.
        const bool marked = has_enchantment(mon, ENCH_ABJ);
        if (c.kind == 1)
        {
            EXPECT_TRUE(has(text, "Okay, then.")) << c.answers;
            EXPECT_FALSE(marked) << c.answers;
        }
        else
        {
            EXPECT_TRUE(has(text, "Monster is now summoned.")) << c.answers << text;
            EXPECT_TRUE(marked) << c.answers;
            // The two answers end in two marks: "3" and "a" give degree 3 on the abjuration and
            // -10000 on the summoning, and "b" gives -9999 there.
            EXPECT_EQ(get_enchantment(mon, ENCH_ABJ).degree, 3) << c.answers;
            EXPECT_EQ(get_enchantment(mon, ENCH_SUMMON).degree, c.kind) << c.answers;
            // A second try is refused before anything is asked.
            wizard_make_monster_summoned(mon);
            EXPECT_TRUE(has(said(), "Monster is already summoned.")) << c.answers;
        }
        // No typed key may be left over. The check does not stop the test, so the queue is emptied
        // as well, or a leftover would answer the next case.
        EXPECT_TRUE(pending_keys().empty()) << c.answers;
        pending_keys().clear();
        // The cell is emptied while the monster still has its position; then the record is reset,
        // and the next case can use the same cell.
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }
    monsters& mon = put_fighter(MONS_GOBLIN, coord_def(42, 35));
    typed("3\rsno such spell at all\r");
    wizard_make_monster_summoned(mon);
    EXPECT_TRUE(has(said(), "No such spell."));
    // The unknown spell is found out after the number was accepted, and still no part of the
    // summoning may be left on the goblin.
    EXPECT_FALSE(mon.is_summoned(nullptr, nullptr));
}

TEST_F(WizardTargetTest, BlessingAsksForAGod)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35), ATT_FRIENDLY);
    said();
    typed("x");
    wizard_apply_monster_blessing(orc);
    EXPECT_TRUE(has(said(), "Okay, then."));
    // A rat at full strength, with nothing to wear, heal or lengthen, gets
    // nothing from either god, who refuses by name.
    monsters& rat = put_fighter(MONS_RAT, coord_def(43, 35), ATT_FRIENDLY);
    // At full hit points there is nothing to heal, which would otherwise count as a blessing.
    rat.hp = rat.max_hp;
    const struct
    {
        const char* key;
        const char* text;
    } refusals[] = {
        {"b", "Beogh won't bless this monster for you!"},
        {"S", "The Shining One won't bless this monster for you!"},
    };
    for (const auto& r : refusals)
    {
        // The key chooses the god, and the refusal has to name that same god.
        typed(r.key);
        wizard_apply_monster_blessing(rat);
        const std::string text = said();
        EXPECT_TRUE(has(text, r.text)) << text;
    }
}

TEST_F(WizardTargetTest, MovesSwapMonstersAndMoveThePlayerOntoEmptyCells)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35));
    monsters& rat = put_fighter(MONS_RAT, coord_def(44, 35));
    update_player_los();

    // The cursor starts on the player: four steps right reach the rat.
    typed("llll.");
    wizard_move_monster(orc.pos());
    EXPECT_EQ(orc.pos(), coord_def(44, 35));
    EXPECT_EQ(rat.pos(), coord_def(42, 35));
    // A swap has to change the grid as well as the positions, so that each cell names the monster
    // that stands on it.
    EXPECT_EQ(mgrd(coord_def(44, 35)), orc.monster_index());
    EXPECT_EQ(mgrd(coord_def(42, 35)), rat.monster_index());

    // To an empty cell: the old one is left empty.
    typed("lll.");
    // The player stands at (40, 35), so three steps lead to (43, 35), one cell right of the rat.
    wizard_move_monster(rat.pos());
    EXPECT_EQ(rat.pos(), coord_def(43, 35));
    EXPECT_EQ(mgrd(coord_def(42, 35)), NON_MONSTER);

    // Deep water is no place for a rat.
    grd[41][35] = DNGN_DEEP_WATER;
    said();
    typed("l.");
    // One step right of the player is the water at (41, 35); the refusal leaves the rat on its
    // cell.
    wizard_move_monster(rat.pos());
    EXPECT_TRUE(has(said(), "The monster can't live there."));
    EXPECT_EQ(rat.pos(), coord_def(43, 35));

    // A second move from inside the first is refused; the first goes on.
    typed("m"
          "\x1b");
    // The "m" is pressed while the target is being chosen and so asks for a move within the move.
    // Escape then ends the outer one, and the rat has not moved.
    wizard_move_monster(rat.pos());
    EXPECT_TRUE(has(said(), "Already doing a move command."));
    EXPECT_EQ(rat.pos(), coord_def(43, 35));

    // An empty wall cell: the player goes there and the wall is floor.
    grd[40][30] = DNGN_ROCK_WALL;
    // There is no monster at (40, 30), so the call moves the player; no keys are typed because the
    // given cell is already the goal.
    wizard_move_monster(coord_def(40, 30));
    EXPECT_EQ(you.pos(), coord_def(40, 30));
    EXPECT_EQ(grd[40][30], DNGN_FLOOR);

    // Not into the suspended arena; afterwards moves work again.
    yorel_state.arena_suspended = true;
    wizard_move_monster(coord_def(40, 31));
    EXPECT_TRUE(has(said(), "You can't move yourself into the arena."));
    EXPECT_EQ(you.pos(), coord_def(40, 30));
    yorel_state.arena_suspended = false;
    // The same call now succeeds, which shows that the flag alone caused the refusal.
    wizard_move_monster(coord_def(40, 31));
    EXPECT_EQ(you.pos(), coord_def(40, 31));
}

TEST_F(WizardTargetTest, MiscastsBySpellOrSchoolWithEachRefusal)
{
    monsters& ogre = put_fighter(MONS_ORC, coord_def(42, 35));
    // With 10000 hit points the target outlives the miscast effects, and the later cases still
    // find it alive.
    ogre.hp = ogre.max_hp = 10000;
    const int index = ogre.monster_index();
    const struct
    {
        // The first line names a spell or school. One number after it is a fixed level, for
        // schools only and at most 3; a pair such as "10,10" is accepted for spells too. Another
        // number follows, and 0 is refused there. "conj" equals the school's short name and is
        // taken at once, while "conju" fits a spell and a school and is ambiguous.
        const char* answers;
        const char* text;
    } cases[] = {
        {"\r", "Okay, then."},
        {"\x1b", "Okay, then."},
        {"xyzzy\r", "No matching spell or spell school."},
        // The school bit that names no school counts as no school: the
        // text only names the spell it is part of.
        {"bug\r", "Miscasting spell Debugging Ray."},
        {"holy\r", "Can't miscast holy spells."},
        {"conju\r", "Ambiguous: can be spell 'Conjure Ball Lightning' or school 'Conj'."},
        {"conj\r\x1b", "Miscasting school Conjuration."},
        {"conj\r4\r", "Miscast level can be at most 3."},
        {"conj\r-1\r", "Okay, then."},
        {"conj\r2,0\r", "Okay, then."},
        {"conj\r5,5\r0\r", "Okay, then."},
        {"magic dart\r2\r", "Can only enter fixed miscast level for schools, not spells."},
        {"conjuration\r0\r2\r", "Miscasting school Conjuration."},
        {"magic dart\r10,10\r1\r", "Miscasting spell Magic Dart."},
    };
    for (const auto& c : cases)
    {
        said();
        typed(c.answers);
        wizard_miscast(index);
        const std::string text = said();
        EXPECT_TRUE(has(text, c.text)) << c.answers << "\n" << text;
        // The damage of one case must not add up with that of the next.
        ogre.hp = ogre.max_hp;
    }

    mgrd(ogre.pos()) = NON_MONSTER;
    reset_monster(ogre);
    typed("conj\r");
    // The index still names the table slot, but the monster in it has been reset, and the command
    // has to notice this before it miscasts.
    wizard_miscast(index);
    EXPECT_TRUE(has(said(), "Can't make already dead target miscast."));
}

TEST_F(WizardTargetTest, GiftsGoByClassInscriptionAndWhatIsHeld)
{
    monsters& rat = put_fighter(MONS_RAT, coord_def(44, 35));
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35));
    said();
    // Nothing is typed here: the rat is turned down before an item is asked for.
    wizard_give_monster_item(rat);
    EXPECT_TRUE(has(said(), "That type of monster can't use any items."));

    const struct
    {
        item_class_type cls;
        int sub_type;
        bool equipped;
        const char* text;
    } refusals[] = {
        {OBJ_WEAPONS, WPN_DAGGER, true, "Can't give equipped items to a monster."},
        {OBJ_JEWELLERY, AMU_RAGE, false, "You can't give that type of item to a monster."},
        {OBJ_CORPSES, 0, false, "That type of monster doesn't eat corpses."},
    };
    for (const auto& r : refusals)
    {
        pack_item(0, r.cls, r.sub_type);
        // The dagger in pack slot 0 becomes the wielded weapon; the 0 is the slot's number and
        // does not mean an empty hand.
        if (r.equipped)
            you.equip[EQ_WEAPON] = 0;
        typed("a");
        wizard_give_monster_item(orc);
        EXPECT_TRUE(has(said(), r.text)) << r.text;
        // A refused gift must still be in the pack.
        EXPECT_EQ(you.inv[0].quantity, 1) << r.text;
        you.equip.init(-1);
    }

    // "alt" in the inscription puts a weapon into the second slot, beside
    // the bow of an archer.
    monsters& archer = put_fighter(MONS_ORC, coord_def(43, 36));
    const int bow = hand_weapon(archer, MSLOT_WEAPON, WPN_BOW);
    pack_item(0, OBJ_WEAPONS, WPN_SHORT_SWORD).inscription = "alt";
    typed("a");
    wizard_give_monster_item(archer);
    EXPECT_TRUE(has(said(), "Putting weapon into alt slot by inscription"));
    // The test stops if the slot is empty, since NON_ITEM must not be used as an index into the
    // item table.
    ASSERT_NE(archer.inv[MSLOT_ALT_WEAPON], NON_ITEM);
    EXPECT_EQ(mitm[archer.inv[MSLOT_ALT_WEAPON]].sub_type, WPN_SHORT_SWORD);
    // The bow stays in the first slot under its old item number, so the sword was added and
    // replaced nothing.
    EXPECT_EQ(archer.inv[MSLOT_WEAPON], bow);
    EXPECT_FALSE(is_valid_item(you.inv[0]));

    // A second sword replaces the one in hand, which comes to the pack.
    const int old_sword = hand_weapon(orc, MSLOT_WEAPON, WPN_LONG_SWORD);
    // Both weapons are long swords, so the plus tells them apart: 3 for the gift and 0 for the
    // sword in hand.
    pack_item(1, OBJ_WEAPONS, WPN_LONG_SWORD).plus = 3;
    typed("b");
    wizard_give_monster_item(orc);
    const std::string text = said();
    EXPECT_TRUE(has(text, "Replacing primary slot with similar weapon")) << text;
    EXPECT_TRUE(has(text, "Fetching monster's old item.")) << text;
    ASSERT_NE(orc.inv[MSLOT_WEAPON], NON_ITEM);
    // The gift occupies an item number of its own and not the one of the sword it replaces.
    EXPECT_NE(orc.inv[MSLOT_WEAPON], old_sword);
    EXPECT_EQ(mitm[orc.inv[MSLOT_WEAPON]].plus, 3);
    // The slot in which the old sword arrives is not fixed, so the whole pack is searched. The
    // plus of 0 keeps the gift itself from counting as the returned sword.
    bool back_in_pack = false;
    for (int i = 0; i < ENDOFPACK; ++i)
        back_in_pack = back_in_pack
                       || (you.inv[i].quantity > 0 && you.inv[i].base_type == OBJ_WEAPONS
                           && you.inv[i].sub_type == WPN_LONG_SWORD && you.inv[i].plus == 0);
    EXPECT_TRUE(back_in_pack);
}
} // namespace
