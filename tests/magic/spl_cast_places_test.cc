// The spell cases of the spells on creatures and places, through the real
// dispatch with a fixed power and no failure: every case has its row, what
// each passes on, and which refusals cancel the cast.
#include "foundation/command_type.h"
#include "magic/spl-cast-places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "config/command.h"
#include "foundation/state.h"
#include "items/itemprop.h"
#include "magic/spl-cast-cases.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "world/los.h"

namespace
{
// Calls perform_spell directly with a chosen power, so neither the caster's skills nor the magic
// cost play a part. Two tests look only at the case table, asking which spells have a row; the
// others place monsters, queue keys where a spell prompts, and compare the returned cast result
// with messages and monster state. CAST_ABORT is expected where a prompt is cancelled, while a
// spell that finds nothing to work on still returns CAST_SUCCESS. Messages are read and emptied by
// seen(), so each cast's text is collected before the next one.
class PlacesCaseTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        you.duration.init(0);
        you.religion = GOD_NO_GOD;
        you.is_undead = US_LIVING;
        you.hp = you.hp_max = 1000;
        yorel_state.prev_cmd = CMD_NO_CMD;
        update_player_los();
        seen();
    }
    void TearDown() override
    {
        // The dance test leaves the cast command here, which would make a later test's cast look
        // like a repetition.
        yorel_state.prev_cmd = CMD_NO_CMD;
        you.duration.init(0);
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
        SpellTargetTest::TearDown();
    }
    // Takes a cell of the level, not an offset from the player. The hit points are set after the
    // species data is filled in, so that the 1000 stands, and sight is refreshed last, when the
    // monster is in place.
    static monsters& seen_monster(int type, const coord_def& where)
    {
        monsters& mon = put_monster(type, where);
        fill_monster_from_species(mon);
        mon.behaviour = BEH_SEEK;
        mon.foe = MHITYOU;
        mon.hp = mon.max_hp = 1000;
        update_player_los();
        return mon;
    }
};

TEST_F(PlacesCaseTest, EverySpellOnCreaturesAndPlacesHasItsCase)
{
    const spell_type spells[] = {
        SPELL_TUKIMAS_DANCE,     SPELL_ANIMATE_DEAD,         SPELL_ANIMATE_SKELETON,
        SPELL_CAUSE_FEAR,        SPELL_MASS_CONFUSION,       SPELL_CONTROL_UNDEAD,
        SPELL_DUVADIS_TOXIC_RADIANCE, SPELL_VADADARS_REFRIGERATION, SPELL_SYMBOL_OF_TORMENT,
        SPELL_ABJURATION,        SPELL_IGNITE_POISON,        SPELL_TAME_BEASTS,
        SPELL_METABOLIC_ENGLACIATION, SPELL_ZIDARURAS_INTOXICATION, SPELL_SHATTER,
        SPELL_STATIC_DISCHARGE,  SPELL_CHAIN_LIGHTNING,      SPELL_FIREBALL,
        SPELL_CONJURE_FLAME,     SPELL_FREEZING_CLOUD,       SPELL_POISONOUS_CLOUD,
        SPELL_MEPHITIC_CLOUD,    SPELL_FIRE_STORM,           SPELL_MINOR_HEALING,
        SPELL_MAJOR_HEALING,     SPELL_SMITING,              SPELL_VAMPIRIC_DRAINING,
        SPELL_FREEZE,            SPELL_AIRSTRIKE,            SPELL_LEES_RAPID_DECONSTRUCTION,
        SPELL_SANDBLAST,
    };
    // EXPECT lets the loop run on, so one run names each spell without a row.
    for (const spell_type spell : spells)
        EXPECT_NE(spell_case_for(spell), nullptr) << spell_name_of(spell);
}

// Every spell a player can learn has its row in the case table: 1 to 160,
// and every later spell that is not for monsters only, so that a spell added
// at the end cannot fall to "not a player castable spell" unnoticed.
TEST_F(PlacesCaseTest, EveryPlayerSpellHasItsCase)
{
    std::string missing;
    for (int spell = 1; spell < NUM_SPELLS; ++spell)
    {
        // Up to 160 a row is demanded without asking whether the number is valid. Beyond that,
        // validity is tested first, so flags are read only for a number that names a spell.
        const bool players =
            spell <= 160
            || (is_valid_spell(spell) && !(spell_flags_of(spell) & SPFLAG_MONSTER_ONLY));
        if (!players || spell_case_for(spell) != nullptr)
            continue;
        missing += std::to_string(spell) + " " + spell_name_of(static_cast<spell_type>(spell))
                   + "\n";
    }
    EXPECT_EQ(missing, "");
    // A number without a row gives nullptr. 161 lies just past the range demanded outright, so the
    // loop above accepts its absence only because it is invalid or for monsters only.
    EXPECT_EQ(spell_case_for(SPELL_NO_SPELL), nullptr);
    EXPECT_EQ(spell_case_for(161), nullptr);
}

// One cast meets every situation side by side: long and short summons, an ally, one out of sight,
// three gifts of gods and a monster that was never summoned. The time left on each afterwards
// shows which rule applied to it.
TEST_F(PlacesCaseTest, AbjurationShortensHostileSummonsInSightAndTheGodsShieldTheirOwn)
{
    const auto summon = [](int type, const coord_def& where, int left,
                           monster_attitude att = ATT_HOSTILE) -> monsters& {
        monsters& mon = put_monster(type, where, att);
        fill_monster_from_species(mon);
        mon.hp = mon.max_hp = 1000;
        // The last argument is the time left, the number that left() reads back after the cast.
        add_enchantment(mon, monster_enchantment(ENCH_ABJ, 6, KC_OTHER, left));
        return mon;
    };
    const auto left = [](const monsters& mon) { return get_enchantment(mon, ENCH_ABJ).duration; };

    // 10000 turns outlast the largest reduction, so the loss can be measured instead of ending in
    // the summon's disappearance.
    monsters& lasting = summon(MONS_GOBLIN, you.pos() + coord_def(2, 0), 10000);
    // 40 is exactly the smallest reduction, the edge at which a summon must still vanish.
    monsters& brief = summon(MONS_GOBLIN, you.pos() + coord_def(-2, 0), 40);
    monsters& ally = summon(MONS_GOBLIN, you.pos() + coord_def(0, 2), 40, ATT_FRIENDLY);
    monsters& far = summon(MONS_GOBLIN, you.pos() + coord_def(12, 0), 40);
    monsters& warrior = summon(MONS_ANGEL, you.pos() + coord_def(0, -2), 100);
    warrior.hit_dice = 30;
    warrior.god = GOD_SHINING_ONE;
    warrior.flags |= MF_GOD_GIFT;
    // Past thirty hit dice the reduction is below nothing.
    monsters& elder = summon(MONS_ANGEL, you.pos() + coord_def(2, -2), 100);
    elder.hit_dice = 40;
    elder.god = GOD_SHINING_ONE;
    elder.flags |= MF_GOD_GIFT;
    monsters& berserker = summon(MONS_HUMAN, you.pos() + coord_def(1, 1), 10000);
    berserker.god = GOD_VEZU;
    berserker.flags |= MF_GOD_GIFT;
    // Without the summoning enchantment there is nothing to shorten, so this orc must stay.
    monsters& plain = put_filled(MONS_ORC, you.pos() + coord_def(-1, -1));
    // Sight is computed after the last placement, since the spell tells the near goblins from the
    // far one by it.
    update_player_los();

    // Power 10: a reduction of 48 to 156, at least 40.
    EXPECT_EQ(perform_spell(SPELL_ABJURATION, 10, false), CAST_SUCCESS);
    const std::string said = seen();
    EXPECT_TRUE(has(said, "Send 'em back where they came from!")) << said;

    EXPECT_GE(left(lasting), 10000 - 156);
    // Together the bounds allow 9844 to 9952 turns.
    EXPECT_LE(left(lasting), 10000 - 48);
    EXPECT_FALSE(brief.alive()) << "at most 40 turns left: gone at once";
    EXPECT_TRUE(ally.alive());
    EXPECT_EQ(left(ally), 40);
    EXPECT_TRUE(far.alive()) << "out of sight";
    EXPECT_EQ(left(far), 40);
    EXPECT_TRUE(plain.alive());

    // Thirty hit dice bring the Shining One's reduction to nothing.
    EXPECT_TRUE(warrior.alive());
    EXPECT_EQ(left(warrior), 100);
    EXPECT_TRUE(elder.alive());
    EXPECT_EQ(left(elder), 100) << "abjuring never lengthens a summon's life";
    EXPECT_TRUE(has(said, " protects a fellow warrior from your evil magic!")) << said;
    // Vezu's ally loses only 8/15 of it.
    EXPECT_GE(left(berserker), 10000 - 156 * 8 / 15);
    // Integer division gives 156 * 8 / 15 = 83 and 48 * 8 / 15 = 25, so 9917 to 9975 turns remain.
    EXPECT_LE(left(berserker), 10000 - 48 * 8 / 15);
    EXPECT_TRUE(has(said, " shields an ally from your puny magic!")) << said;
    // Only the unshielded survivor shudders.
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (has(line, " shudders."))
        {
            // Any shudder by an angel, the human or the orc fails here. The loop also passes when
            // nobody shudders, so the check after it demands the goblin's line.
            EXPECT_EQ(line, "The goblin shudders.");
        }
    EXPECT_TRUE(has(said, "The goblin shudders.")) << said;
}

TEST_F(PlacesCaseTest, FreezeStrikesTheNeighbourOrFindsNothingButIsSpent)
{
    monsters& goblin = seen_monster(MONS_GOBLIN, you.pos() + coord_def(1, 0));
    keys("l");
    EXPECT_EQ(perform_spell(SPELL_FREEZE, 50, false), CAST_SUCCESS);
    seen();
    EXPECT_LT(goblin.hp, 1000);

    // West of the player is empty. The spell is spent all the same, unlike the cancelled prompt
    // below, which aborts.
    keys("h");
    EXPECT_EQ(perform_spell(SPELL_FREEZE, 50, false), CAST_SUCCESS);
    EXPECT_TRUE(has(seen(), "There isn't anything close enough!"));

    keys("\x1b");
    EXPECT_EQ(perform_spell(SPELL_FREEZE, 50, false), CAST_ABORT);
    seen();
}

TEST_F(PlacesCaseTest, AnimateSkeletonWithoutABoneIsStillCast)
{
    EXPECT_EQ(perform_spell(SPELL_ANIMATE_SKELETON, 50, false), CAST_SUCCESS);
    const std::string said = seen();
    EXPECT_TRUE(has(said, "You attempt to give life to the dead...")) << said;
    EXPECT_TRUE(has(said, "There is no skeleton here to animate!")) << said;
}

TEST_F(PlacesCaseTest, TheMassEnchantmentsReachEveryMonsterInView)
{
    const struct
    {
        spell_type spell;
        int type;
        int enchantment;
        const char* said;
    } cases[] = {
        {SPELL_CAUSE_FEAR, MONS_GOBLIN, ENCH_FEAR, " looks frightened!"},
        {SPELL_MASS_CONFUSION, MONS_GOBLIN, ENCH_CONF, " looks rather confused."},
        {SPELL_CONTROL_UNDEAD, MONS_SMALL_ZOMBIE, ENCH_CHARM, " submits to your will."},
    };
    for (const auto& c : cases)
    {
        // Monsters of the previous case are removed together with their grid entries, because the
        // next case uses the same two cells.
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
        monsters& a = seen_monster(c.type, coord_def(42, 35));
        monsters& b = seen_monster(c.type, coord_def(38, 34));
        // One hit die against a power of 1000 leaves resistance little room, so both monsters are
        // expected to succumb.
        a.hit_dice = b.hit_dice = 1;
        EXPECT_EQ(perform_spell(c.spell, 1000, false), CAST_SUCCESS);
        const std::string said = seen();
        EXPECT_TRUE(has(said, c.said)) << said;
        // Both monsters are checked, since the message alone could come from just one of them.
        EXPECT_TRUE(has_enchantment(a, c.enchantment)) << spell_name_of(c.spell);
        EXPECT_TRUE(has_enchantment(b, c.enchantment)) << spell_name_of(c.spell);
    }
}

TEST_F(PlacesCaseTest, CancelledHealingAbortsAndTheDanceAlwaysCounts)
{
    keys("\x1b");
    EXPECT_EQ(perform_spell(SPELL_MINOR_HEALING, 50, false), CAST_ABORT);
    seen();
    // Tukima's Dance with nothing wielded still counts, and a repetition of
    // the cast command stops at it.
    yorel_state.prev_cmd = CMD_CAST_SPELL;
    // The twitching hands are the whole effect, yet the result is a success, so the caller treats
    // the spell as cast.
    EXPECT_EQ(perform_spell(SPELL_TUKIMAS_DANCE, 50, false), CAST_SUCCESS);
    const std::string said = seen();
    EXPECT_TRUE(has(said, "Your hands twitch.")) << said;
}
} // namespace
