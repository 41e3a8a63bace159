// The cast command driven with queued keys: a memorised bolt cast at a
// monster with its magic, nutrition and turn paid; the range check of 'z'
// with its overlay against the forced cast of 'Z'; the refusals; a confused
// cast; the spell list's lines and views; and the bolt cases' own steps.
#include "foundation/command_type.h"
#include "magic/spl-cast.h"

#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "foundation/state.h"
#include "frontend/libgui.h"
#include "magic/spl-cast-bolts.h"
#include "magic/spl-cast-cases.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-util.h"
#include "player/food.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player_rules/player_conditions.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "test_items.h"
#include "view/targeting.h"

namespace
{
// Gives each test a healthy human with 20 magic points, 5000 nutrition and no spells, numbers the
// tests compare against directly. A test memorises its spells, places monsters, refreshes the line
// of sight, queues the keys and then runs the command, which reads them as if typed. The messages
// are fetched with seen(), and an empty key buffer at the end shows that the command asked for
// just as many keys as expected.
class CastCommandTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the values below are laid over its setup; TearDown
        // runs in the opposite order.
        SpellTargetTest::SetUp();
        empty_player_pack();
        you.skills.init(0);
        you.skill_points.init(0);
        // Magic Dart cannot fail (its power is capped: intelligence makes
        // up the rest) and costs 50 nutrition.
        you.stat_int = 50;
        // Together with the intelligence above, this brings the failure rate of Magic Dart to 0,
        // so the casts do not hang on a die roll.
        you.skills[SK_CONJURATIONS] = 27;
        you.religion = GOD_NO_GOD;
        you.mp = you.mp_max = 20;
        you.hp = you.hp_max = 30;
        you.duration.init(0);
        you.is_undead = US_LIVING;
        you.species = SP_HUMAN;
        you.hunger_state = HUNGER_SATIATED;
        you.nutrition = 5000;
        you.experience_level = 10;
        you.spells.init(SPELL_NO_SPELL);
        // The spells, their letters and their count describe one memory and have to be cleared
        // together.
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        // Starts as false, so that a true value after the command can only come from the cast.
        you.turn_is_over = false;
        yorel_state.prev_cmd = CMD_CAST_SPELL;
        // Drops the messages of the setup, so that a test reads just its own.
        seen();
    }
    // The player and the game state are global, so what a test memorised or changed is cleared
    // before the base fixture takes its own part down.
    void TearDown() override
    {
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        you.duration.init(0);
        yorel_state.prev_cmd = CMD_NO_CMD;
        empty_player_pack();
        SpellTargetTest::TearDown();
    }

    // The text screen's rows joined by newlines.
    static std::string screen()
    {
        std::string all;
        // Screen rows are counted from 1, not 0.
        for (int y = 1; y <= 25; ++y)
            all += screen_line_text(y) + "\n";
        return all;
    }

    struct costs
    {
        int mp, nutrition;
        bool turn;
    };
    static costs now() { return {you.mp, you.nutrition, you.turn_is_over}; }
};
} // namespace

TEST_F(CastCommandTest, ACastBoltHitsTheMonsterAndIsPaidFor)
{
    add_spell_to_memory(SPELL_MAGIC_DART);
    // Stops the test at once if the cast could fail, since the checks below would then depend on
    // luck.
    ASSERT_EQ(spell_failure_rate(SPELL_MAGIC_DART), 0);
    const int hunger = spell_hunger(SPELL_MAGIC_DART);
    // With a hunger of 0, the nutrition check below would pass without anything having been paid.
    ASSERT_GT(hunger, 0);
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    // Raised well above a goblin's own hit points, so that a hit shows as a lower number.
    goblin.hp = goblin.max_hp = 50;
    // Needed after placing the monster, because the range check counts just the monsters in sight.
    update_player_los();

    // The a picks the first memorised spell, each l moves the target one cell east, three in all
    // to reach the goblin, and Return fires.
    keys("alll\r");
    EXPECT_TRUE(cast_spell_command(true));
    const std::string said = seen();
    EXPECT_TRUE(has(said, "Cast which spell? (? or * to list) ")) << said;
    EXPECT_LT(goblin.hp, 50) << said;
    // A level 1 spell costs one point: 20 - 1 = 19.
    EXPECT_EQ(you.mp, 19);
    EXPECT_EQ(you.nutrition, 5000 - hunger);
    EXPECT_TRUE(you.turn_is_over);
    // A key left over would mean that a prompt was skipped or ended early.
    EXPECT_EQ(key_buffer_size(), 0);
}

TEST_F(CastCommandTest, OutOfRangeZRefusesWithTheOverlayWhileForcedZCasts)
{
    add_spell_to_memory(SPELL_MAGIC_DART);
    update_player_los();
    // Nobody hostile is in sight, and 9 is the answer for that case, beyond the range of Magic
    // Dart.
    ASSERT_EQ(nearest_hostile_distance(), 9);

    // No target keys are queued, as the refusal has to come before a target is asked for.
    keys("a");
    EXPECT_FALSE(cast_spell_command(true));
    std::string said = seen();
    EXPECT_TRUE(has(said, "There are no visible monsters within range! (Use Z to cast anyway.)"))
        << said;
    // The range overlay has to be gone once the command returns, or it would stay on the map.
    EXPECT_EQ(options.shown_range, 0);
    EXPECT_EQ(you.mp, 20);
    EXPECT_FALSE(you.turn_is_over);

    // The forced cast opens the list at once; the spell is chosen there and
    // fired east.
    keys("al\r");
    EXPECT_TRUE(cast_spell_command(false));
    said = seen();
    EXPECT_FALSE(has(said, "Cast which spell?")) << said;
    EXPECT_EQ(you.mp, 19);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(key_buffer_size(), 0);

    // A cancelled target costs nothing.
    you.turn_is_over = false;
    // Escape comes at the target prompt, after the spell is chosen. The magic stays at the 19 left
    // by the cast before.
    keys("a\x1b");
    EXPECT_FALSE(cast_spell_command(false));
    EXPECT_EQ(you.mp, 19);
    EXPECT_FALSE(you.turn_is_over);
    seen();
}

TEST_F(CastCommandTest, TheReachCheckSparesHelpfulAndRangelessSpells)
{
    const struct
    {
        spell_type spell;
        // A distance of -1 refuses nothing: Magic Dart passes there and at 1, and falls short at
        // 9.
        int distance;
        bool short_of_it;
    } cases[] = {
        {SPELL_MAGIC_DART, -1, false},   {SPELL_MAGIC_DART, 9, true},
        {SPELL_MAGIC_DART, 1, false},    {SPELL_HASTE, 9, false},
        {SPELL_MAGIC_MAPPING, 9, false}, {SPELL_LIGHTNING_BOLT, 9, false},
        {SPELL_APPORTATION, 9, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spell_cannot_reach_nearest(c.spell, c.distance), c.short_of_it)
            << spell_name_of(c.spell) << " at " << c.distance;

    // Fireball reaches one cell beyond its range.
    const int range = spell_range_at_power(SPELL_FIREBALL, 0);
    // The limits are taken from the range table and not written out. With a range of r, Fireball
    // passes at r + 1 and fails at r + 2, while Magic Dart passes at r and fails at r + 1.
    EXPECT_FALSE(spell_cannot_reach_nearest(SPELL_FIREBALL, range + 1));
    EXPECT_TRUE(spell_cannot_reach_nearest(SPELL_FIREBALL, range + 2));
    EXPECT_FALSE(
        spell_cannot_reach_nearest(SPELL_MAGIC_DART, spell_range_at_power(SPELL_MAGIC_DART, 0)));
    EXPECT_TRUE(spell_cannot_reach_nearest(SPELL_MAGIC_DART,
                                           spell_range_at_power(SPELL_MAGIC_DART, 0) + 1));

    // Peaceful monsters and monsters out of sight do not count.
    monsters& friendly = put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    update_player_los();
    EXPECT_EQ(nearest_hostile_distance(), 9);
    // The same goblin on the same cell now counts, so the attitude is read at each call and needs
    // no new line of sight.
    friendly.attitude = ATT_HOSTILE;
    EXPECT_EQ(nearest_hostile_distance(), 2);
}

TEST_F(CastCommandTest, RefusalsTakeNoTime)
{
    add_spell_to_memory(SPELL_MAGIC_DART);
    // The spells get the letters a and b in this order, which is why c in the cases below names no
    // spell.
    add_spell_to_memory(SPELL_BOLT_OF_IRON); // level 6: 6 magic points
    put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    update_player_los();
    const struct
    {
        const char* keys;
        // A plain function pointer, which these lambdas can become because they capture nothing
        // and change only the global player.
        void (*setup)();
        const char* said;
    } cases[] = {
        {"\x1b", [] {}, "Okay, then."},
        {"c", [] {}, "You don't know that spell."},
        {"5", [] {}, "You don't know that spell."},
        {"b", [] { you.mp = 5; }, "You don't have enough magic to cast that spell."},
        {"a", [] { you.hunger_state = HUNGER_STARVING; },
         "You don't have the energy to cast that spell."},
        {"a", [] { you.nutrition = 1; }, "You don't have the energy to cast that spell."},
        {"", [] { you.duration[DUR_BERSERKER] = 5; }, "You are too berserk!"},
        {"\x1b",
         []
         {
             // Starving stops a human but not a vampire: the command gets as far as its prompt,
             // where the Escape is read and answered.
             you.hunger_state = HUNGER_STARVING;
             you.species = SP_VAMPIRE;
         },
         "Okay, then."},
    };
    for (const auto& c : cases)
    {
        // Each setup changes the global player, so the fields they touch are put back before the
        // next case.
        you.mp = 20;
        you.hunger_state = HUNGER_SATIATED;
        you.nutrition = 5000;
        you.species = SP_HUMAN;
        you.duration.init(0);
        c.setup();
        // Read after the setup, because the case with too little magic lowers it to 5, one short
        // of the 6 needed.
        const int mp = you.mp;
        keys(c.keys);
        EXPECT_FALSE(cast_spell_command(true)) << c.said;
        const std::string said = seen();
        EXPECT_TRUE(has(said, c.said)) << c.keys << ": " << said;
        EXPECT_EQ(you.mp, mp) << c.said;
        EXPECT_FALSE(you.turn_is_over) << c.said;
        // The berserk case queues no key at all, so it has to be refused before the prompt; the
        // others must use up their one key.
        EXPECT_EQ(key_buffer_size(), 0) << c.said;
    }

    // Without any spell.
    you.spells.init(SPELL_NO_SPELL);
    you.spell_letter_slots.init(-1);
    you.spell_count = 0;
    EXPECT_FALSE(cast_spell_command(true));
    EXPECT_TRUE(has(seen(), "You don't know any spells."));
    // The list command shares the refusal and returns without waiting for a key.
    display_spells_command();
    EXPECT_TRUE(has(seen(), "You don't know any spells."));
}

TEST_F(CastCommandTest, AConfusedCastIsPaidForAndDoesSomethingHarmless)
{
    add_spell_to_memory(SPELL_MAGIC_DART);
    // A hostile monster within range, so that the range check has no reason to refuse the cast.
    put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    update_player_los();
    you.duration[DUR_CONF] = 10;
    ASSERT_TRUE(you.confused());
    // A confused cast asks for no target, so the letter is the only key queued.
    keys("a");
    EXPECT_TRUE(cast_spell_command(true));
    seen();
    EXPECT_EQ(you.mp, 19);
    EXPECT_EQ(you.nutrition, 5000 - spell_hunger(SPELL_MAGIC_DART));
    EXPECT_TRUE(you.turn_is_over);
    // The points were cleared in SetUp, so a sum of 0 shows that the confused cast trained neither
    // skill.
    EXPECT_EQ(you.skill_points[SK_CONJURATIONS] + you.skill_points[SK_SPELLCASTING], 0);
    EXPECT_EQ(key_buffer_size(), 0);
}

TEST_F(CastCommandTest, AVampirePaysNutritionByItsHunger)
{
    add_spell_to_memory(SPELL_MAGIC_DART);
    const int hunger = spell_hunger(SPELL_MAGIC_DART);
    // Fixes the full price, on which the amounts below rest: 50 when satiated, half of it, 25,
    // when hungry or very hungry, and 0 beyond that.
    ASSERT_EQ(hunger, 50);
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    const struct
    {
        int state;
        int paid;
    } cases[] = {{HUNGER_SATIATED, 50},
                 {HUNGER_HUNGRY, 25},
                 {HUNGER_VERY_HUNGRY, 25},
                 {HUNGER_NEAR_STARVING, 0},
                 {HUNGER_STARVING, 0}};
    for (const auto& c : cases)
    {
        // Set by hand and not worked out from the nutrition, which starts at 5000 in each case so
        // that the difference is the price paid.
        you.hunger_state = static_cast<uint8_t>(c.state);
        you.nutrition = 5000;
        you.mp = 20;
        // No monster is placed, so the forced cast is used, which has no range check to pass.
        keys("al\r");
        EXPECT_TRUE(cast_spell_command(false)) << c.state;
        // Spending nutrition may move the hunger state; only the amount is
        // looked at.
        EXPECT_EQ(5000 - you.nutrition, c.paid) << c.state;
        seen();
    }
    // A mummy pays none.
    you.species = SP_MUMMY;
    you.is_undead = US_FULLY_UNDEAD;
    you.nutrition = 5000;
    keys("al\r");
    EXPECT_TRUE(cast_spell_command(false));
    EXPECT_EQ(you.nutrition, 5000);
    seen();
}

TEST_F(CastCommandTest, TheListLinesLineUpUnderTheirHeadings)
{
    const std::string success = spell_list_line_success(SPELL_MAGIC_DART, false);
    // The columns start at fixed places: the name at 0, the schools at 30, the success word at 60
    // and the level at 72.
    EXPECT_EQ(success, "Magic Dart                    Conjuration                   Perfect     1");
    EXPECT_EQ(spell_list_line_success(SPELL_MAGIC_DART, true),
              "<darkgrey>" + success + "</darkgrey>");
    // Two schools are joined; a long line gets no padding before the word.
    EXPECT_EQ(spell_list_line_success(SPELL_BOLT_OF_MAGMA, false).substr(30, 18),
              "Conjuration/Fire/E");

    const std::string power = spell_list_line_power(SPELL_MAGIC_DART, false);
    const std::string bars = spell_power_bars(SPELL_MAGIC_DART);
    const std::string range = spell_range_string(SPELL_MAGIC_DART);
    EXPECT_EQ(power.substr(0, 30), "Magic Dart                    ");
    EXPECT_EQ(power.substr(30, bars.size()), bars);
    EXPECT_EQ(power.substr(44, range.size()), range);
    // The hunger word starts at 60 and is padded to 12 characters, which puts the level at 72, the
    // same column as in the other view.
    EXPECT_EQ(power.substr(60),
              std::string(spell_hunger_word(SPELL_MAGIC_DART))
                  + std::string(12 - std::string(spell_hunger_word(SPELL_MAGIC_DART)).size(), ' ')
                  + "1");

    // With the " a - " prefix the columns fall under the title's headings.
    const std::string title =
        " Your Spells                       Type                          Success   Level";
    // The prefix is five characters long, so the columns move to 35, 65 and 77.
    const std::string shown = " a - " + success;
    EXPECT_EQ(title.find("Type"), shown.find("Conjuration"));
    EXPECT_EQ(shown.find("Perfect"), 65u);
    EXPECT_EQ(shown.rfind('1'), 77u);
}

TEST_F(CastCommandTest, TheDisplayListTogglesItsViewsAndDescribesASpell)
{
    add_spell_to_memory(SPELL_MAGIC_DART);
    std::vector<std::string> screens;
    // In order: to the power view, back to the success view, describe spell a, leave the
    // description, close the list.
    keys("!Ia \x1b");
    // The observer runs each time a key is waited for, before that key acts, so screens[0] is the
    // list as opened and screens[1] is what the first key made of it.
    key_wait_observer = [&screens] { screens.push_back(screen()); };
    display_spells_command();
    // The observer holds a reference to the local screens, so it must be removed before the test
    // returns.
    key_wait_observer = nullptr;
    EXPECT_EQ(key_buffer_size(), 0);
    // Checked with ASSERT because the lines below index up to screens[4].
    ASSERT_GE(screens.size(), 5u);
    const std::string power_title = "Power         Range           Hunger    Level";
    const std::string success_title = "Type                          Success   Level";
    EXPECT_TRUE(has(screens[0], success_title)) << screens[0];
    EXPECT_TRUE(has(screens[0], "Press '!' or 'I' to toggle spell view.")) << screens[0];
    EXPECT_TRUE(has(screens[0], " a - Magic Dart")) << screens[0];
    EXPECT_TRUE(has(screens[1], power_title)) << screens[1];
    EXPECT_TRUE(has(screens[2], success_title)) << screens[2];
    // The description screen, then the list again.
    EXPECT_FALSE(has(screens[3], "Your Spells")) << screens[3];
    EXPECT_TRUE(has(screens[3], "Magic Dart")) << screens[3];
    EXPECT_TRUE(has(screens[4], "Your Spells")) << screens[4];
    seen();

    // The cast command's list toggles with 'I' too, and a spell chosen there
    // is cast.
    screens.clear();
    keys("Ial\r");
    key_wait_observer = [&screens] { screens.push_back(screen()); };
    EXPECT_TRUE(cast_spell_command(false));
    key_wait_observer = nullptr;
    ASSERT_GE(screens.size(), 2u);
    EXPECT_TRUE(has(screens[1], power_title)) << screens[1];
    EXPECT_EQ(key_buffer_size(), 0);
    seen();
}

TEST_F(CastCommandTest, TheBoltCasesTakeTheirExtraSteps)
{
    beam bolt;
    target_choice target;
    // The cast context refers to the bolt declared above and does not copy it, so a change made
    // after this call reaches the cast, and the cast's own changes can be read from bolt. Each
    // call starts a new beam, so nothing carries over from the previous spell.
    auto context = [&](spell_type spell, int power)
    {
        bolt = beam();
        bolt.source = you.pos();
        bolt.target = you.pos() + coord_def(3, 0);
        bolt.range = 8;
        return spell_cast_context{spell, power, target, bolt, GOD_NO_GOD, false, -1};
    };

    // Pain at 1 hit point leaves the caster at 1; a Deep Dwarf pays none.
    you.hp = 1;
    const struct
    {
        species_type species;
        // The price is one hit point, but it never takes the last one: 10 becomes 9, while 1 stays
        // 1.
        int hp, left;
    } pains[] = {{SP_HUMAN, 1, 1}, {SP_HUMAN, 10, 9}, {SP_DEEP_DWARF, 10, 10}};
    for (const auto& p : pains)
    {
        you.species = p.species;
        you.hp = p.hp;
        spell_cast_context pain = context(SPELL_PAIN, 10);
        EXPECT_EQ(cast_pain(pain), CAST_SUCCESS);
        EXPECT_EQ(you.hp, p.left) << p.species;
    }
    you.species = SP_HUMAN;
    seen();

    // Banishment at the caster's own cell only says so.
    spell_cast_context banish = context(SPELL_BANISHMENT, 10);
    // Changed after the context was made, which works because the context refers to this bolt.
    bolt.target = you.pos();
    EXPECT_EQ(cast_banishment(banish), CAST_SUCCESS);
    const std::string banished = seen();
    EXPECT_TRUE(has(banished, "You cannot banish yourself!")) << banished;
    // The cast still counts as a success, so the words of a cancelled cast must not appear with
    // it.
    EXPECT_FALSE(has(banished, "Okay")) << banished;

    // The power passed on.
    spell_cast_context sleep = context(SPELL_ENSORCELLED_HIBERNATION, 100);
    EXPECT_EQ(cast_ensorcelled_hibernation(sleep), CAST_SUCCESS);
    // The steps change the power before it reaches the bolt: 100 becomes 48 here, and Corona turns
    // 20 into 30 below.
    EXPECT_EQ(bolt.effect_power, 48);
    spell_cast_context corona = context(SPELL_CORONA, 20);
    EXPECT_EQ(cast_corona(corona), CAST_SUCCESS);
    EXPECT_EQ(bolt.effect_power, 30);
    seen();

    // Every bolt spell has its zap and its case.
    for (spell_type spell : {SPELL_MAGIC_DART, SPELL_STRIKING, SPELL_DIG, SPELL_PETRIFY,
                             SPELL_ICE_STORM, SPELL_DEBUGGING_RAY})
    {
        EXPECT_NE(bolt_spell_zap(spell), -1) << spell;
        EXPECT_NE(spell_case_for(spell), nullptr) << spell;
    }
    // Fireball has no entry among the bolt zaps, and -1 says so.
    EXPECT_EQ(bolt_spell_zap(SPELL_FIREBALL), -1);
}
