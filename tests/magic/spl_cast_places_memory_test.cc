// The spells on creatures and places cast from memory with the keys of the
// cast command: a seeded cast of each with its letter (and its direction or
// target where it asks for one), its effect on a small fixture level, and
// the magic and the turn it costs.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "config/command.h"
#include "foundation/command_type.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "item_rules/makeitem.h"
#include "items/itemprop.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "test_items.h"
#include "world/los.h"

namespace
{
// Casts one spell per table row through cast_spell_command, with the answers to its prompts queued
// beforehand. The fixture raises the caster's skills and empties the pack and the spell memory;
// each row then learns its single spell, builds a small scene, casts, and is judged by messages,
// monsters, magic and turn. The rows share the global player, monster array and random generator,
// so these are reset before a row builds its scene. A second test breaks off at the prompt and
// expects nothing to be spent.
class PlacesFromMemoryTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        empty_player_pack();
        // Full skills and an intelligence of 50 keep the failure chance within the 15 that the
        // table test asserts for its rows.
        you.skills.init(27);
        you.skill_points.init(0);
        you.stat_int = 50;
        you.religion = GOD_NO_GOD;
        you.hp = you.hp_max = 1000;
        you.duration.init(0);
        you.is_undead = US_LIVING;
        you.species = SP_HUMAN;
        you.hunger_state = HUNGER_SATIATED;
        you.nutrition = 9000;
        you.experience_level = 27;
        yorel_state.prev_cmd = CMD_NO_CMD;
        forget_spells();
        seen();
    }
    void TearDown() override
    {
        forget_spells();
        you.duration.init(0);
        // The weapon slot holds an index into the pack, so it is cleared before the pack is
        // emptied and cannot point at an item that is gone.
        you.equip[EQ_WEAPON] = -1;
        yorel_state.prev_cmd = CMD_NO_CMD;
        empty_player_pack();
        clear_level();
        SpellTargetTest::TearDown();
    }

    // List, letter table and count describe the same memory and are reset together. With nothing
    // known, the next spell learnt gets the letter 'a', with which the keys of the rows begin.
    static void forget_spells()
    {
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
    }
    // Array and grid go together: clearing the monsters alone would leave cells naming monsters
    // that are no longer there.
    static void clear_level()
    {
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
        for (item_record& item : mitm)
            item.clear();
    }
    // The 1000 hit points let the monster outlive an ordinary hit and make a loss visible to
    // hurt(), which compares with the same number.
    static monsters& hostile(int type, const coord_def& offset, int hit_dice = 1)
    {
        monsters& mon = put_filled(type, you.pos() + offset);
        mon.hp = mon.max_hp = 1000;
        mon.hit_dice = hit_dice;
        update_player_los();
        return mon;
    }
};

// One cast: what stands about, the keys after 'Z' (the spell's letter first),
// and what must hold afterwards (a message to find, or a check of its own).
struct memory_case
{
    spell_type spell;
    const char* keys;
    std::function<void()> set_up;
    std::function<bool()> took_effect;
    const char* said;
};

// Dead slots are skipped, so nullptr also tells that the last monster of the type is gone, which
// the Abjuration row relies on.
monsters* first_of(int type)
{
    for (monsters& mon : menv)
        if (mon.alive() && mon.type == type)
            return &mon;
    return nullptr;
}

// Some monster of the type has lost hit points.
bool hurt(int type)
{
    // One wounded survivor is enough. A killed monster does not count, so the deconstruction row
    // asks separately whether its golem is gone.
    for (const monsters& mon : menv)
        if (mon.alive() && mon.type == type && mon.hp < 1000)
            return true;
    return false;
}

bool enchanted(int type, int enchantment)
{
    return first_of(type) && has_enchantment(*first_of(type), enchantment);
}
} // namespace

TEST_F(PlacesFromMemoryTest, EachSpellIsCastFromMemoryAndTakesEffect)
{
    const coord_def east(1, 0);
    const coord_def two_east(2, 0);
    // Keys run letter, then direction or cursor steps, then Enter to confirm a target. "al" casts
    // spell a to the east; "all\r" moves the cursor two cells east and confirms, matching
    // two_east; Fireball's goblin stands three cells off and so needs "alll\r".
    const memory_case cases[] = {
        {SPELL_FREEZE, "al", [&] { hostile(MONS_GOBLIN, east); },
         [] { return hurt(MONS_GOBLIN); }, nullptr},
        {SPELL_VADADARS_REFRIGERATION, "a", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return hurt(MONS_GOBLIN); }, "The goblin is frozen."},
        {SPELL_DUVADIS_TOXIC_RADIANCE, "a", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return enchanted(MONS_GOBLIN, ENCH_POIS); }, "The goblin is poisoned."},
        {SPELL_CAUSE_FEAR, "a", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return enchanted(MONS_GOBLIN, ENCH_FEAR); }, " looks frightened!"},
        {SPELL_MASS_CONFUSION, "a", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return enchanted(MONS_GOBLIN, ENCH_CONF); }, " looks rather confused."},
        {SPELL_CONTROL_UNDEAD, "a", [&] { hostile(MONS_SMALL_ZOMBIE, two_east); },
         [] { return enchanted(MONS_SMALL_ZOMBIE, ENCH_CHARM); }, " submits to your will."},
        {SPELL_TAME_BEASTS, "a", [&] { hostile(MONS_JACKAL, two_east); },
         [] {
             const monsters* jackal = first_of(MONS_JACKAL);
             return jackal
                    && (jackal->attitude == ATT_FRIENDLY || has_enchantment(*jackal, ENCH_CHARM));
         },
         " is tamed!"},
        {SPELL_METABOLIC_ENGLACIATION, "a", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return first_of(MONS_GOBLIN) && first_of(MONS_GOBLIN)->asleep(); }, nullptr},
        {SPELL_ZIDARURAS_INTOXICATION, "a", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return you.duration[DUR_CONF] > 0 && enchanted(MONS_GOBLIN, ENCH_CONF); },
         nullptr},
        {SPELL_CHAIN_LIGHTNING, "a",
         [&] {
             hostile(MONS_GOBLIN, two_east);
             hostile(MONS_GOBLIN, coord_def(-2, 0));
         },
         [] { return hurt(MONS_GOBLIN); }, nullptr},
        {SPELL_STATIC_DISCHARGE, "a", [&] { hostile(MONS_GOBLIN, east); },
         [] { return hurt(MONS_GOBLIN); }, "The goblin is struck by lightning."},
        {SPELL_ABJURATION, "a",
         [&] {
             // With 30 turns left the summon is within the smallest reduction of 40, so it
             // vanishes whatever the seed draws.
             monsters& summon = hostile(MONS_GOBLIN, two_east);
             add_enchantment(summon, monster_enchantment(ENCH_ABJ, 1, KC_OTHER, 30));
         },
         [] { return first_of(MONS_GOBLIN) == nullptr; }, "Send 'em back where they came from!"},
        {SPELL_TUKIMAS_DANCE, "a",
         [&] {
             // The dagger is wielded by pointing the weapon slot at pack slot 0. The dance must
             // both create the monster and set that slot back to -1.
             item_record& dagger = you.inv[0];
             dagger = make_item(OBJ_WEAPONS, WPN_DAGGER, 0, 0);
             dagger.quantity = 1;
             dagger.pos = coord_def(-1, -1);
             dagger.link = 0;
             you.equip[EQ_WEAPON] = 0;
         },
         [] { return first_of(MONS_DANCING_WEAPON) && you.equip[EQ_WEAPON] == -1; },
         " dances into the air!"},
        {SPELL_LEES_RAPID_DECONSTRUCTION, "all\r",
         [&] { hostile(MONS_CRYSTAL_GOLEM, two_east, 10); },
         [] { return !first_of(MONS_CRYSTAL_GOLEM) || hurt(MONS_CRYSTAL_GOLEM); },
         "The crystal golem shatters!"},
        // Cases of this section whose effects are written elsewhere.
        {SPELL_SYMBOL_OF_TORMENT, "a", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return hurt(MONS_GOBLIN); }, nullptr},
        {SPELL_FIREBALL, "alll\r", [&] { hostile(MONS_GOBLIN, coord_def(3, 0)); },
         [] { return hurt(MONS_GOBLIN); }, nullptr},
        {SPELL_SMITING, "all\r", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return hurt(MONS_GOBLIN); }, nullptr},
        {SPELL_AIRSTRIKE, "all\r", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return hurt(MONS_GOBLIN); }, nullptr},
        {SPELL_SUMMON_SMALL_MAMMALS, "a", [] {},
         [] {
             // This row places nothing and the level was cleared, so a friendly monster can only
             // have come from the cast.
             for (const monsters& mon : menv)
                 if (mon.alive() && mon.attitude == ATT_FRIENDLY)
                     return true;
             return false;
         },
         nullptr},
        // The backlight beam of Corona reaches the outlining of one monster.
        {SPELL_CORONA, "all\r", [&] { hostile(MONS_GOBLIN, two_east); },
         [] { return enchanted(MONS_GOBLIN, ENCH_BACKLIT); }, "The goblin is outlined in light."},
        {SPELL_ANIMATE_SKELETON, "a", [] {}, [] { return true; },
         "There is no skeleton here to animate!"},
    };

    for (const memory_case& c : cases)
    {
        SCOPED_TRACE(spell_name_of(c.spell));
        // Seeding inside the loop gives each row the same start of the random sequence, so adding
        // or moving a row does not change the draws of the others.
        seed_random(150);
        clear_level();
        forget_spells();
        you.duration.init(0);
        you.mp = you.mp_max = 60;
        you.turn_is_over = false;
        ASSERT_TRUE(add_spell_to_memory(c.spell));
        // At most a small chance to fail, which the seed does not meet.
        ASSERT_LE(spell_failure_rate(c.spell), 15);
        c.set_up();

        keys(c.keys);
        EXPECT_TRUE(cast_spell_command(false));
        // Reading the messages also empties them, so they are kept in one string for the checks
        // below.
        const std::string said = seen();
        // A miscast would make the remaining checks meaningless, so it ends the test at once.
        ASSERT_FALSE(has(said, "You miscast the spell.")) << "the seed no longer suits";
        EXPECT_TRUE(c.took_effect()) << said;
        if (c.said)
        {
            EXPECT_TRUE(has(said, c.said)) << said;
        }
        EXPECT_EQ(you.mp, 60 - spell_mp_cost(c.spell));
        EXPECT_TRUE(you.turn_is_over);
        // The prompts must use up exactly the queued keys; a leftover one would answer the next
        // row's prompt.
        EXPECT_EQ(key_buffer_size(), 0);
        // The pack is not cleared between rows, so the weapon is put away here in case the dance
        // left it wielded.
        you.equip[EQ_WEAPON] = -1;
    }
}

TEST_F(PlacesFromMemoryTest, ACancelledTargetCostsNothing)
{
    // One spell asks for a direction and the other for a target, so both kinds of prompt are
    // cancelled.
    const spell_type spells[] = {SPELL_FREEZE, SPELL_LEES_RAPID_DECONSTRUCTION};
    for (const spell_type spell : spells)
    {
        SCOPED_TRACE(spell_name_of(spell));
        forget_spells();
        you.mp = you.mp_max = 60;
        you.turn_is_over = false;
        ASSERT_TRUE(add_spell_to_memory(spell));
        // The letter picks the spell and Escape answers its prompt. The command must then return
        // false with all 60 points left.
        keys("a\x1b");
        EXPECT_FALSE(cast_spell_command(false));
        seen();
        EXPECT_EQ(you.mp, 60);
        EXPECT_FALSE(you.turn_is_over);
    }
}
