// The spell dispatch driven with queued keys: its refusals, the target
// request and a cancelled target, ring identification and the enhancer
// messages, the failure roll with contamination and the miscast, divine
// spite, the warped levels, the default case and the wizard's stand-in
// caster; each path's result, and nothing changed where the cast is off.
#include "foundation/command_type.h"
#include "magic/spl-cast-perform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/command.h"
#include "foundation/state.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "magic/spl-cast.h"
#include "magic/spl-miscast.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "test_items.h"
#include "world/branch.h"
#include "world/cloud.h"

namespace
{
// The arguments of each miscast constructed, as its setup left them.
struct spell_miscast_call
{
    actor* target;
    // Here power receives the spell's level, not its casting power, and failure the margin by
    // which the roll missed: the failure chance minus the roll.
    int source, spell, power, failure;
    std::string cause;
    int nothing_happens, lethality_margin;
    std::string hand_text;
    bool plural_hands;
};
// Filled by watch_miscast while a test runs, so its size is the number of miscasts since the last
// clear() and back() is the latest one.
std::vector<spell_miscast_call> miscasts;
// Copies the fields out, because the record has to outlive the spell_miscast it was called with.
void watch_miscast(const spell_miscast& m)
{
    miscasts.push_back({m.target, m.source, m.spell, m.pow, m.fail, m.cause_text, m.no_effect_rule,
                        m.lethality_margin, m.hand_text, m.hand_has_plural});
}

// What a cast could spend or change on the player.
struct player_snapshot
{
    int mp, nutrition, contamination, time_taken, penance;
    bool turn_is_over;
    int skill_points;

    static player_snapshot take()
    {
        // One total stands in for the whole array, so practice gained in whichever skill shows up
        // as a difference.
        int points = 0;
        for (int sk = 0; sk < NUM_SKILLS; ++sk)
            points += you.skill_points[sk];
        // The values fill the struct in the order its fields are declared; a field added or moved
        // there must be added or moved here too.
        return {you.mp,
                you.nutrition,
                you.contamination,
                you.time_taken,
                you.penance[GOD_ZOR_UZOD],
                you.turn_is_over,
                points};
    }
    bool operator==(const player_snapshot& o) const
    {
        // Compares field by field, so a field missing from this list would be recorded but never
        // checked.
        return mp == o.mp && nutrition == o.nutrition && contamination == o.contamination
               && time_taken == o.time_taken && penance == o.penance
               && turn_is_over == o.turn_is_over && skill_points == o.skill_points;
    }
};

// The default caster is deliberately poor: no skills and an intelligence of 10 give a failure rate
// of 100 for the spells whose miscasts are tested. Tests that need a sure cast call make_expert().
class PerformSpellTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        empty_player_pack();
        you.skills.init(0);
        you.skill_points.init(0);
        you.stat_int = 10;
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.penance.init(0);
        you.contamination = 0;
        you.mp = you.mp_max = 20;
        you.wield_effect = 0;
        you.duration.init(0);
        you.is_undead = US_LIVING;
        you.hunger_state = HUNGER_SATIATED;
        you.wizard = false;
        yorel_state.prev_cmd = CMD_NO_CMD;
        env.level_flags = 0;
        miscasts.clear();
        // From here on watch_miscast hears of each spell_miscast constructed. The list is emptied
        // first, so a test counts only its own.
        set_spell_miscast_observer(watch_miscast);
        seen();
    }
    void TearDown() override
    {
        // The observer is a global hook into this file's list, so it is removed before the rest of
        // the teardown and before other suites run.
        set_spell_miscast_observer(nullptr);
        you.wizard = false;
        yorel_state.prev_cmd = CMD_NO_CMD;
        env.level_flags = 0;
        you.mutations.init(0);
        empty_player_pack();
        SpellTargetTest::TearDown();
    }

    // A ring on a hand; its properties known unless asked otherwise.
    static item_record& wear_ring(equipment_type hand, int slot, int type, bool known = true)
    {
        item_record& ring = you.inv[slot];
        // A known ring gets the whole identification mask. An unknown one gets no flags, which
        // leaves ISFLAG_PROPERTIES_KNOWN clear for the ring identification test to watch.
        ring =
            make_item(OBJ_JEWELLERY, type, known ? static_cast<uint32_t>(ISFLAG_IDENT_MASK) : 0u);
        ring.pos = ITEM_IN_INVENTORY;
        ring.link = static_cast<int16_t>(slot);
        ring.slot = index_to_letter(slot);
        // The equipment table holds the pack slot, not the item, so the ring has to stay in that
        // slot while worn.
        you.equip[hand] = static_cast<int8_t>(slot);
        return ring;
    }

    // A caster for whom Magic Dart cannot fail.
    static void make_expert()
    {
        // This also brings Magic Mapping down to a failure rate of 0, which the warped level and
        // divine spite tests assert before relying on it.
        you.stat_int = 30;
        you.skills[SK_SPELLCASTING] = 27;
        you.skills[SK_CONJURATIONS] = 27;
        you.skills[SK_DIVINATIONS] = 27;
        you.skills[SK_EARTH_MAGIC] = 27;
    }

    static std::string not_castable(const char* name)
    {
        return std::string("Spell '") + name + "' is not a player castable spell.";
    }
};
} // namespace

TEST_F(PerformSpellTest, RefusalsSpeakAndSpendNothing)
{
    // Rows come in contrasts. A mummy is refused Minor Healing and Stoneskin with different words
    // but may cast Necromutation. A vampire is refused Stoneskin while satiated and allowed it
    // when full, so there the blood level alone decides.
    const struct
    {
        species_type species;
        undead_kind state;
        int hunger;
        bool torment_resistant;
        spell_type spell;
        const char* refusal; // nullptr: no refusal, the spell's own case answers
    } cases[] = {
        {SP_MUMMY, US_FULLY_UNDEAD, HUNGER_SATIATED, false, SPELL_MINOR_HEALING,
         "You can't use this type of magic!"},
        {SP_MUMMY, US_FULLY_UNDEAD, HUNGER_SATIATED, false, SPELL_STONESKIN,
         "You cannot cast that spell in your current form!"},
        {SP_MUMMY, US_FULLY_UNDEAD, HUNGER_SATIATED, false, SPELL_NECROMUTATION, nullptr},
        {SP_HUMAN, US_LIVING, HUNGER_SATIATED, true, SPELL_SYMBOL_OF_TORMENT,
         "To torment others, one must first know what torment means. \n"},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_SATIATED, false, SPELL_STONESKIN,
         "Your current blood level is not sufficient to cast that spell."},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_SATIATED, false, SPELL_TAME_BEASTS,
         "Your current blood level is not sufficient to cast that spell."},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_FULL, false, SPELL_STONESKIN, nullptr},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_SATIATED, false, SPELL_MAGIC_MAPPING, nullptr},
        {SP_DEEP_DWARF, US_LIVING, HUNGER_SATIATED, false, SPELL_REGENERATION,
         "You cannot cast that spell in your current form!"},
    };
    for (const auto& c : cases)
    {
        // Species and undead state are separate fields that plain assignment does not keep in
        // step, so each row sets both.
        you.species = c.species;
        you.is_undead = c.state;
        you.hunger_state = static_cast<uint8_t>(c.hunger);
        you.mutations[MUT_TORMENT_RESISTANCE] = c.torment_resistant ? 1 : 0;
        // Taken after the row's setup, so a difference afterwards can only come from the cast.
        const player_snapshot before = player_snapshot::take();

        // Without the failure roll a miscast cannot stand in for the refusal, although this caster
        // has no skills.
        const spell_cast_result result = perform_spell(c.spell, 10, false);
        const std::string said = seen();
        if (c.refusal)
        {
            EXPECT_EQ(result, CAST_ABORT) << spell_name_of(c.spell);
            EXPECT_TRUE(has(said, c.refusal)) << spell_name_of(c.spell) << ": " << said;
            EXPECT_TRUE(player_snapshot::take() == before) << spell_name_of(c.spell);
        }
        else
        {
            // Rows without a refusal check only that none of the four refusals is spoken; what the
            // spell itself then does or returns is left open.
            for (const char* refusal :
                 {"You can't use this type of magic!",
                  "You cannot cast that spell in your current form!",
                  "Your current blood level is not sufficient to cast that spell.",
                  "To torment others"})
            {
                EXPECT_FALSE(has(said, refusal)) << spell_name_of(c.spell) << ": " << said;
            }
        }
        // A row that goes through, such as Necromutation, may leave a running effect or a changed
        // form, and the next row must be judged in its own state.
        you.duration.init(0);
        you.attribute[ATTR_CURRENT_FORM] = 0;
    }

    // Knowing torment, the player may spread it.
    you.species = SP_HUMAN;
    you.is_undead = US_LIVING;
    you.mutations[MUT_TORMENT_RESISTANCE] = 0;
    // Same spell as in the refused row, with the torment resistance gone: now it succeeds.
    EXPECT_EQ(perform_spell(SPELL_SYMBOL_OF_TORMENT, 10, false), CAST_SUCCESS);
    EXPECT_FALSE(has(seen(), "one must first know")) << "no refusal";

    // A wizard's cast skips the refusals.
    you.species = SP_MUMMY;
    you.is_undead = US_FULLY_UNDEAD;
    // Two things together make the refusals fall away: the previous command is CMD_WIZARD and
    // failure is not allowed. The second cast changes only the latter and is refused again.
    yorel_state.prev_cmd = CMD_WIZARD;
    perform_spell(SPELL_STONESKIN, 0, false);
    std::string said = seen();
    EXPECT_FALSE(has(said, "You cannot cast that spell in your current form!")) << said;
    // Not when failure is allowed.
    EXPECT_EQ(perform_spell(SPELL_STONESKIN, 0, true), CAST_ABORT);
    said = seen();
    EXPECT_TRUE(has(said, "You cannot cast that spell in your current form!")) << said;
}

TEST_F(PerformSpellTest, ACancelledTargetEndsTheCastWithNothingSpent)
{
    const player_snapshot before = player_snapshot::take();
    keys("\x1b");
    // Failure is allowed and the caster unskilled, yet no miscast may be recorded: giving up at
    // the target prompt ends the cast before the roll can punish it.
    EXPECT_EQ(perform_spell(SPELL_MAGIC_DART, 0, true), CAST_ABORT);
    std::string said = seen();
    EXPECT_TRUE(has(said, "Okay, then.")) << said;
    EXPECT_FALSE(has(said, "miscast"));
    EXPECT_TRUE(miscasts.empty());
    EXPECT_TRUE(player_snapshot::take() == before);
    // The escape was taken by the target prompt, not left for the next cast.
    EXPECT_EQ(key_buffer_size(), 0);

    // A spell aimed by direction only says so first.
    keys("\x1b");
    EXPECT_EQ(perform_spell(SPELL_FREEZE, 5, false), CAST_ABORT);
    said = seen();
    EXPECT_TRUE(has(said, "Which direction? \n")) << said;
    EXPECT_TRUE(has(said, "Okay, then.")) << said;

    // A chosen target goes on: here to the default case.
    keys("l\r");
    // Steam Ball asks for a target but has no case of its own, so reaching the default message
    // proves that the chosen target was accepted.
    EXPECT_EQ(perform_spell(SPELL_STEAM_BALL, 5, false), CAST_ABORT);
    said = seen();
    EXPECT_TRUE(has(said, not_castable("Steam Ball"))) << said;
}

TEST_F(PerformSpellTest, MephiticCloudOnOneselfAsksUnlessAnEnemyIsAdjacent)
{
    // No enemy next to the player (one farther away): the question, no by
    // default.
    put_filled(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    update_player_los();
    // The return accepts the player's own cell as target and n answers the question that follows.
    keys("\rn");
    EXPECT_EQ(perform_spell(SPELL_MEPHITIC_CLOUD, 10, false), CAST_ABORT);
    std::string said = seen();
    EXPECT_TRUE(has(said, "Really target yourself?")) << said;
    // Declining must end the cast before the dispatch picks a case, so the default message may not
    // appear either.
    EXPECT_FALSE(has(said, not_castable("Mephitic Cloud"))) << said;
    EXPECT_EQ(key_buffer_size(), 0);

    // An enemy adjacent: no question, the cloud bursts at the player's feet.
    put_filled(MONS_GOBLIN, you.pos() + coord_def(1, 1));
    update_player_los();
    // Only the return is queued: a question asked here would find no answer waiting.
    keys("\r");
    EXPECT_EQ(perform_spell(SPELL_MEPHITIC_CLOUD, 10, false), CAST_SUCCESS);
    said = seen();
    EXPECT_FALSE(has(said, "Really target yourself?")) << said;
    // The cloud grid holds NO_CLOUD for a cell without one, so another value shows that the burst
    // landed on the player.
    EXPECT_NE(env.cgrid(you.pos()), NO_CLOUD) << said;
}

TEST_F(PerformSpellTest, TheEnhancerMessageFollowsTheSchoolsEnhancement)
{
    // Each fire ring and the fire shield count one up, each ice ring and the lantern one down, and
    // the sum picks the message. Two fire rings and the shield make 3, a huge surge; two ice rings
    // and the lantern make -3, an extraordinarily numb sensation; fire against ice makes 0 and
    // stays silent.
    const struct
    {
        // Ring types for the two hands, with -1 for a bare hand.
        int left, right;
        bool fire_shield, lantern;
        const char* message; // nullptr: none
    } cases[] = {
        {RING_FIRE, -1, false, false, "You feel a surge of power!"},
        {RING_FIRE, RING_FIRE, false, false, "You feel a strong surge of power!"},
        {RING_FIRE, RING_FIRE, true, false, "You feel a huge surge of power!"},
        {RING_ICE, -1, false, false, "You feel a numb sensation."},
        {RING_ICE, RING_ICE, false, false, "You feel an extremely numb sensation."},
        {RING_ICE, RING_ICE, false, true, "You feel an extraordinarily numb sensation."},
        {RING_FIRE, RING_ICE, false, false, nullptr},
    };
    for (const auto& c : cases)
    {
        // Takes off the previous row's rings, which would otherwise add to this row's sum.
        empty_player_pack();
        if (c.left != -1)
            wear_ring(EQ_LEFT_RING, 0, c.left);
        if (c.right != -1)
            wear_ring(EQ_RIGHT_RING, 1, c.right);
        you.duration[DUR_FIRE_SHIELD] = c.fire_shield ? 10 : 0;
        you.wield_effect = c.lantern ? WIELD_EFFECT_LANTERN : 0;

        // Power 0 or allowed failure: the message (then the ring burns).
        EXPECT_EQ(perform_spell(SPELL_RING_OF_FLAMES, 0, false), CAST_SUCCESS);
        const std::string said = seen();
        if (c.message)
        {
            EXPECT_TRUE(has(said, std::string(c.message) + "\n")) << c.message << ": " << said;
        }
        else
        {
            // "You feel a" begins all six messages in the table, including those that go on with
            // "an", so one check rules them all out.
            EXPECT_FALSE(has(said, "You feel a")) << said;
        }

        // A fixed power without failure (a rod, an ability): none.
        EXPECT_EQ(perform_spell(SPELL_RING_OF_FLAMES, 30, false), CAST_SUCCESS);
        EXPECT_FALSE(has(seen(), "You feel a"));
    }
    you.duration[DUR_FIRE_SHIELD] = 0;
    you.wield_effect = 0;
}

TEST_F(PerformSpellTest, AFireSpellIdentifiesTheOnlyUnknownRing)
{
    // Which ring types are known is kept outside the ring itself, so the old state is saved here
    // and put back at the end.
    const item_type_id_state was = get_type_id_state(OBJ_JEWELLERY, RING_FIRE);
    set_type_id_state(OBJ_JEWELLERY, RING_FIRE, IDSTATE_UNKNOWN, true);

    // Two unknown rings: neither is given away.
    item_record& fire = wear_ring(EQ_LEFT_RING, 0, RING_FIRE, false);
    item_record& other = wear_ring(EQ_RIGHT_RING, 1, RING_ICE, false);
    perform_spell(SPELL_RING_OF_FLAMES, 0, false);
    EXPECT_FALSE(has(seen(), "You are wearing:"));
    // With two candidates the spell's behaviour does not tell which ring is which, so the flag
    // must stay clear.
    EXPECT_FALSE(fire.flags & ISFLAG_PROPERTIES_KNOWN);

    // A spell of another school, or a rod's fixed power: nothing either.
    other.flags |= ISFLAG_IDENT_MASK;
    // The ice ring is known by now, which leaves the fire ring as the only candidate. What holds
    // identification back in these two casts is therefore the other school in one and the fixed
    // power in the other.
    perform_spell(SPELL_MAGIC_MAPPING, 0, false);
    perform_spell(SPELL_RING_OF_FLAMES, 30, false);
    EXPECT_FALSE(has(seen(), "You are wearing:"));
    EXPECT_FALSE(fire.flags & ISFLAG_PROPERTIES_KNOWN);

    // The only unknown one is recognised.
    perform_spell(SPELL_RING_OF_FLAMES, 0, false);
    const std::string said = seen();
    // The a is the letter of pack slot 0, where the fire ring was put.
    EXPECT_TRUE(has(said, "You are wearing: a - ")) << said;
    EXPECT_TRUE(fire.flags & ISFLAG_PROPERTIES_KNOWN);
    // Recognition reaches beyond this ring: its type becomes known as well.
    EXPECT_EQ(get_type_id_state(OBJ_JEWELLERY, RING_FIRE), IDSTATE_KNOWN);

    set_type_id_state(OBJ_JEWELLERY, RING_FIRE, was, true);
}

TEST_F(PerformSpellTest, AMiscastContaminatesAndStrikesWithTheFailureMargin)
{
    // Magic Mapping on a warped level: the roll becomes fail / 2 - 1, here
    // 100 / 2 - 1 = 49 against a failure chance of 100.
    ASSERT_EQ(spell_failure_rate(SPELL_MAGIC_MAPPING), 100);
    // This flag marks the level as warped. It acts twice: on the failure roll when failure is
    // allowed, and on the mapping itself when the cast gets through.
    env.level_flags |= BFLAG_NO_MAGIC_MAP;
    EXPECT_EQ(perform_spell(SPELL_MAGIC_MAPPING, 0, true), CAST_FAIL);
    const std::string said = seen();
    EXPECT_TRUE(has(said, "The warped magic of this place twists your spell in on itself!\n"
                          "You miscast the spell.\n"))
        << said;
    ASSERT_EQ(miscasts.size(), 1u);
    const spell_miscast_call& m = miscasts[0];
    EXPECT_EQ(m.target, &you);
    EXPECT_EQ(m.source, NON_MONSTER);
    EXPECT_EQ(m.spell, SPELL_MAGIC_MAPPING);
    EXPECT_EQ(m.power, 4);    // the spell's level
    EXPECT_EQ(m.failure, 51); // 100 - 49
    EXPECT_EQ(m.cause, "your miscasting Magic Mapping");
    EXPECT_EQ(m.nothing_happens, 0);
    EXPECT_EQ(m.lethality_margin, 0);
    EXPECT_EQ(m.hand_text, "");
    EXPECT_TRUE(m.plural_hands);
    // 4 x 4 x 51 + 250 = 1066 over 500, rounded at random.
    EXPECT_TRUE(you.contamination == 2 || you.contamination == 3) << int(you.contamination);

    // Even a caster who cannot fail fails there (roll -1 against 0); without
    // the failure roll the spell goes on.
    make_expert();
    ASSERT_EQ(spell_failure_rate(SPELL_MAGIC_MAPPING), 0);
    miscasts.clear();
    EXPECT_EQ(perform_spell(SPELL_MAGIC_MAPPING, 0, true), CAST_FAIL);
    ASSERT_EQ(miscasts.size(), 1u);
    // The roll is 0 / 2 - 1 = -1, so the margin is 0 - (-1) = 1, the smallest one that still
    // fails.
    EXPECT_EQ(miscasts[0].failure, 1);
    seen();
    EXPECT_EQ(perform_spell(SPELL_MAGIC_MAPPING, 0, false), CAST_SUCCESS);
    const std::string unrolled = seen();
    EXPECT_FALSE(has(unrolled, "warped")) << unrolled;
    // The cast gets past the roll but still maps nothing: the level's flag also stops the spell's
    // own case, which reports it this way and counts as a success.
    EXPECT_TRUE(has(unrolled, "You feel momentarily disoriented.")) << unrolled;
    EXPECT_EQ(miscasts.size(), 1u);
}

TEST_F(PerformSpellTest, ASeededFailureNeverPassesTheContaminationCap)
{
    // At a failure rate of 100 each cast below fails, with margins from 1 to 100.
    ASSERT_EQ(spell_failure_rate(SPELL_RING_OF_FLAMES), 100);
    // A fixed seed gives the same twenty rolls on each run.
    seed_random(3);
    std::string said;
    for (int i = 0; i < 20; ++i)
    {
        // Contamination builds up over the loop, so each cast is judged by its own rise.
        const int before = you.contamination;
        ASSERT_EQ(perform_spell(SPELL_RING_OF_FLAMES, 0, true), CAST_FAIL);
        const std::string this_cast = seen();
        said += this_cast;
        // A miscast that saturates the caster adds to the contamination
        // on its own.
        const bool saturated = has(this_cast, "saturated with unharnessed energies");
        // An assertion that stops the test, because the lines below read the last record.
        ASSERT_EQ(miscasts.size(), static_cast<size_t>(i + 1));
        const int margin = miscasts.back().failure;
        EXPECT_GE(margin, 1);
        EXPECT_LE(margin, 100);
        EXPECT_EQ(miscasts.back().power, 8);
        // 8 x 8 x margin + 250 over 500, rounded either way.
        const int rise = you.contamination - before;
        // With a margin of 51 this is 64 x 51 + 250 = 3514. Over 500 that rounds down to 7 or up,
        // through (3514 + 499) / 500, to 8, and either rise is accepted.
        const int exact = 64 * margin + 250;
        // Casts that reach the cap of 250 are left out, since the rise is cut short there, and so
        // are those where the miscast added contamination of its own.
        if (you.contamination < 250 && !saturated)
        {
            EXPECT_TRUE(rise == exact / 500 || rise == (exact + 499) / 500) << rise;
        }
    }
    EXPECT_TRUE(has(said, "You miscast the spell."));

    // One below the cap, so that further miscasts press against it and the total must stop at
    // exactly 250.
    you.contamination = 249;
    perform_spell(SPELL_RING_OF_FLAMES, 0, true);
    perform_spell(SPELL_RING_OF_FLAMES, 0, true);
    EXPECT_EQ(you.contamination, 250);
}

TEST_F(PerformSpellTest, ADevoutZorUzodWorshipperIsSparedTheMiscast)
{
    you.religion = GOD_ZOR_UZOD;
    you.piety = 149; // x_in_y_chance(150, 150)
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(perform_spell(SPELL_RING_OF_FLAMES, 0, true), CAST_FAIL);
    const std::string said = seen();
    EXPECT_TRUE(has(said, "You miscast the spell.\nNothing appears to happen.\n")) << said;
    // The god steps in before a spell_miscast is constructed and before contamination is added;
    // the result is still CAST_FAIL.
    EXPECT_TRUE(miscasts.empty());
    EXPECT_EQ(you.contamination, 0);

    // With penance the god does not help.
    you.penance[GOD_ZOR_UZOD] = 5;
    EXPECT_EQ(perform_spell(SPELL_RING_OF_FLAMES, 0, true), CAST_FAIL);
    // Piety is unchanged at 149, so the penance alone makes the difference between this miscast
    // and the ten spared ones.
    EXPECT_EQ(miscasts.size(), 1u);
    you.penance.init(0);
}

TEST_F(PerformSpellTest, DivineSpiteFailsASpellThatCannotFail)
{
    make_expert();
    // With an ordinary failure chance of 0, each failure in the loop must be the spite's doing.
    ASSERT_EQ(spell_failure_rate(SPELL_MAGIC_MAPPING), 0);
    you.penance[GOD_ZOR_UZOD] = 200;
    int spited = 0;
    for (int i = 0; i < 300; ++i)
    {
        const spell_cast_result result = perform_spell(SPELL_MAGIC_MAPPING, 0, true);
        const std::string said = seen();
        const bool spite = has(said, "You feel a surge of divine spite.");
        if (spite)
        {
            ++spited;
            EXPECT_EQ(result, CAST_FAIL) << said;
            EXPECT_TRUE(has(said, "You miscast the spell.")) << said;
            // The roll is the negated penance (which may just have dropped by one).
            const int margin = miscasts.back().failure;
            const int penance = you.penance[GOD_ZOR_UZOD];
            // The margin is 0 minus the negated penance, so 200 at first. Penance is read after
            // the cast: if this spite lowered it to 199, the margin is still 200, which is why one
            // more is accepted.
            EXPECT_TRUE(margin == penance || margin == penance + 1) << margin;
        }
        else
        {
            EXPECT_EQ(result, CAST_SUCCESS) << said;
        }
    }
    // Guards the loop against passing emptily: without a single spite, the checks inside that
    // branch would never have run.
    EXPECT_GT(spited, 0);
    EXPECT_EQ(static_cast<int>(miscasts.size()), spited);
    // One spite in twelve softens the penance.
    EXPECT_LE(you.penance[GOD_ZOR_UZOD], 200);

    // A worshipper of Zor Uzod is never spited.
    miscasts.clear();
    // The penance from the first half still stands, so only the change of religion can account for
    // the missing spite.
    you.religion = GOD_ZOR_UZOD;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(perform_spell(SPELL_MAGIC_MAPPING, 0, true), CAST_SUCCESS);
    EXPECT_FALSE(has(seen(), "divine spite"));
    EXPECT_TRUE(miscasts.empty());
    you.penance.init(0);
}

TEST_F(PerformSpellTest, SpellsWithoutACaseEndInTheDefaultCase)
{
    const struct
    {
        // A plain int, so that ids such as 170 and 500 can be listed and cast to spell_type at the
        // call.
        int spell;
        const char* message;
    } cases[] = {
        {SPELL_NO_SPELL, "Invalid spell!"},
        {170, "Invalid spell!"},
        {500, "Invalid spell!"},
        {SPELL_VAMPIRE_SUMMON, "Spell 'Vampire Summon' is not a player castable spell."},
        {SPELL_SUMMON_UFETUBUS, "Spell 'Summon Ufetubus' is not a player castable spell."},
    };
    for (const auto& c : cases)
    {
        const player_snapshot before = player_snapshot::take();
        EXPECT_EQ(perform_spell(static_cast<spell_type>(c.spell), 0, false), CAST_ABORT);
        const std::string said = seen();
        EXPECT_TRUE(has(said, c.message)) << c.spell << ": " << said;
        // Ending in the default case is an abort, so none of the values in the snapshot may move.
        EXPECT_TRUE(player_snapshot::take() == before) << c.spell;
    }
    // An id without a row is never rolled for, even with failure allowed.
    EXPECT_EQ(perform_spell(static_cast<spell_type>(170), 0, true), CAST_ABORT);
    EXPECT_TRUE(has(seen(), "Invalid spell!"));
    // The last cast allowed failure to a caster without skills, so an empty list shows that the
    // invalid id was turned away before the roll.
    EXPECT_TRUE(miscasts.empty());
}

TEST_F(PerformSpellTest, AWizardTriesAMonsterSpellThroughAStandInCaster)
{
    // This is the wizard mode flag, a different switch from the CMD_WIZARD previous command: it
    // opens the monster spell fallback in the default case.
    you.wizard = true;
    EXPECT_EQ(perform_spell(SPELL_VAMPIRE_SUMMON, 0, false), CAST_SUCCESS);
    std::string said = seen();
    EXPECT_TRUE(has(said, "Invalid player spell, attempting to cast it as monster spell.")) << said;
    // The stand-in is gone again; what it summoned stays.
    EXPECT_EQ(mgrd(you.pos()), NON_MONSTER);
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type != -1)
        {
            // The summoning enchantment carries the spell's id as its degree, which ties each
            // monster left on the level to this cast.
            EXPECT_EQ(SPELL_VAMPIRE_SUMMON, get_enchantment(menv[i], ENCH_SUMMON).degree) << i;
            EXPECT_EQ(ATT_FRIENDLY, menv[i].attitude) << i;
            // The cell is looked up through the monster's own position, so it is cleared while the
            // record still holds that position.
            mgrd(menv[i].pos()) = NON_MONSTER;
            reset_monster(menv[i]);
        }

    // A monster on the player's cell.
    monsters& under = put_monster(MONS_GOBLIN, you.pos());
    EXPECT_EQ(perform_spell(SPELL_VAMPIRE_SUMMON, 0, false), CAST_SUCCESS);
    said = seen();
    EXPECT_TRUE(has(said, "Couldn't try casting monster spell because you're on top of a "
                          "monster."))
        << said;
    // The grid must still point to the goblin: the failed attempt may not overwrite or clear the
    // entry.
    EXPECT_EQ(mgrd(you.pos()), monster_index(under));
    reset_monster(under);

    // No free slot.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        menv[i].type = MONS_GOBLIN;
    EXPECT_EQ(perform_spell(SPELL_VAMPIRE_SUMMON, 0, false), CAST_SUCCESS);
    said = seen();
    EXPECT_TRUE(has(said, "Couldn't try casting monster spell because there is no empty "
                          "monster slot."))
        << said;
    EXPECT_EQ(mgrd(you.pos()), NON_MONSTER);
    // Frees the slots again; only their types were set, so there are no grid cells to clear.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        menv[i].type = -1;

    // Outside wizard mode, or with failure allowed, the spell is refused.
    you.wizard = false;
    EXPECT_EQ(perform_spell(SPELL_VAMPIRE_SUMMON, 0, false), CAST_ABORT);
    EXPECT_TRUE(has(seen(), "Spell 'Vampire Summon' is not a player castable spell."));
}

TEST_F(PerformSpellTest, ATestingSpellIsForTheWizardCommandOnly)
{
    // From the wizard command it goes on to its target.
    yorel_state.prev_cmd = CMD_WIZARD;
    keys("\x1b");
    // The target prompt is reached, which shows that the check on testing spells let the wizard
    // command through; the abort comes from the escape.
    EXPECT_EQ(perform_spell(SPELL_DEBUGGING_RAY, 0, false), CAST_ABORT);
    EXPECT_TRUE(has(seen(), "Okay, then."));
}

using PerformSpellDeathTest = PerformSpellTest;

// The alias reuses the fixture under a name ending in DeathTest, which GoogleTest runs ahead of
// the other suites.
TEST_F(PerformSpellDeathTest, InternalErrorsStopTheGame)
{
    // The cast runs in a child process, so its end does not stop the test. The second argument is
    // a regular expression for the error output, hence the escaped bars and brackets around the
    // condition's text.
    EXPECT_DEATH(perform_spell(SPELL_DEBUGGING_RAY, 0, false),
                 "wiz_cast \\|\\| !\\(flags & SPFLAG_TESTING\\)");
    EXPECT_DEATH(perform_spell(SPELL_DEBUGGING_RAY, 0, true),
                 "wiz_cast \\|\\| !\\(flags & SPFLAG_TESTING\\)");
    // Set in this process so that the child inherits it, and reset by hand below because the
    // fixture's own TearDown does not touch it.
    yorel_state.arena = true;
    EXPECT_DEATH(perform_spell(SPELL_MAGIC_DART, 0, true), "!yorel_state.arena");
    yorel_state.arena = false;
}
