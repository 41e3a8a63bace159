// The ability table and its costs, the letters a god's powers take on
// joining, and the talent lists of characters of several species, forms,
// mutations, gods and items with their failure rates.
#include "magic/abl-show.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "magic/magic_choice.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-cast.h"
#include "menus/magic_menus.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/religion.h"
#include "test_items.h"
#include "world_fixture.h"

namespace
{
// Every test works on the one global player, so this fixture gives each of them a bare character
// and a known random seed. The helpers below read letters, put items on and flatten the talent
// list for comparison.
class AbilityTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The state is saved before seeding. Seeding first would make TearDown put back the fixed
        // seed 147 rather than the sequence that was running before the test.
        save_rng_state();
        seed_random(147);
        fresh();
    }
    // A character with no talent of any source.
    static void fresh()
    {
        // Species and experience level are left as they are, so a case whose talents depend on
        // them must set both after this call.
        empty_player_pack();
        you.mutations.init(0);
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.ability_slots.init(ABIL_NON_ABILITY);
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.penance.init(0);
        you.num_gifts.init(0);
        you.skills.init(0);
        you.duration.init(0);
        you.hunger_state = HUNGER_SATIATED;
        you.is_undead = US_LIVING;
        you.stat_str = you.stat_int = you.stat_dex = 10;
    }
    void TearDown() override
    {
        // The pack, letters, god, durations and mutations live in the global player and outlast
        // the fixture object, so they are emptied here.
        empty_player_pack();
        you.ability_slots.init(ABIL_NON_ABILITY);
        you.religion = GOD_NO_GOD;
        you.duration.init(0);
        you.mutations.init(0);
        restore_rng_state();
        WorldTest::TearDown();
    }

    // Gives the ability stored on a letter, or ABIL_NON_ABILITY when the letter is free. It reads
    // the stored table only and does not run the talent list, which can hand out letters itself.
    static int slot(char letter) { return you.ability_slots[letter_to_index(letter)]; }

    // Puts the item on in the equipment slot from the pack slot.
    static void wear(int eq, int pack, const item_record& item)
    {
        // The equipment slot holds just the pack index, so two worn items need two different pack
        // slots. With the same one, the second item would overwrite the first and both equipment
        // slots would point at it.
        you.inv[pack] = item;
        you.equip[eq] = static_cast<int8_t>(pack);
    }

    // The list as (ability, failure) pairs.
    static std::vector<std::pair<int, int>> listed(bool check_confused = false)
    {
        // The order of the list is kept, so comparing the result also checks the order of the
        // talents. The hotkeys are dropped, but the call to player_talents may still have stored
        // letters in the player's slots.
        std::vector<std::pair<int, int>> out;
        for (const talent& t : player_talents(check_confused))
            out.emplace_back(t.which, t.fail);
        return out;
    }
};
} // namespace

TEST_F(AbilityTest, TheTableHasItsRowsAndFallsBackToNoAbility)
{
    std::set<std::string> seen;
    int rows = 0;
    // The ids have gaps, so the whole range is scanned and the real rows are counted.
    for (int id = 1; id <= 250; ++id)
    {
        const ability_def& row = get_ability_def(id);
        // An id without a row yields the fallback row and not an error, so a gap is known by the
        // ability inside the row.
        if (row.ability == ABIL_NON_ABILITY)
            continue;
        // A row must carry the id it was looked up by. This catches a lookup that returns a
        // neighbouring row.
        EXPECT_EQ(row.ability, id);
        EXPECT_EQ(row.piety.rolls, 1) << row.name;
        ++rows;
    }
    EXPECT_EQ(rows, 89);
    // These are the ways to miss the table: zero, a negative id, one past the scanned range, and
    // 100, a gap inside it.
    for (const int id : {0, -1, 251, 100})
    {
        const ability_def& row = get_ability_def(id);
        EXPECT_EQ(ability_name(id), "No ability") << id;
        // The fallback row must cost nothing in magic, health, food or piety.
        EXPECT_EQ(row.mp_cost + row.hp_cost + row.food_cost + row.piety.base + row.piety.add, 0);
    }
    // The two names that repeat an earlier row.
    EXPECT_EQ(ability_name(ABIL_FLY_II), "Fly");
    EXPECT_EQ(ability_name(ABIL_RECALL_UNDEAD_SLAVES_II), "Recall Undead Slaves");
    EXPECT_EQ(ability_name(ABIL_VEZUS_HAND), "Vezu's Hand");

    // The search text is in lower case while the name is "Vezu's Hand", so case is ignored and
    // part of a name is enough.
    EXPECT_TRUE(ability_name_matches("heal"));
    EXPECT_TRUE(ability_name_matches("vezu's"));
    // The fallback's own name must not be found, or a search could end at an ability that does not
    // exist.
    EXPECT_FALSE(ability_name_matches("no ability"));
}

TEST_F(AbilityTest, TheGodTableHoldsEachGodsPowersInOrder)
{
    int powers = 0;
    // The table has room for more gods than exist. Rows from NUM_GODS on hold a plain 0, so they
    // are checked apart and add nothing to the count.
    for (int god = 0; god < MAX_NUM_GODS; ++god)
        for (int power = 0; power < 5; ++power)
        {
            const int ability = god_ability_table[god][power];
            if (god >= NUM_GODS)
                EXPECT_EQ(ability, 0);
            else if (ability != ABIL_NON_ABILITY)
            {
                // A god's power without a row in the ability table would show up here under the
                // fallback name.
                EXPECT_NE(ability_name(ability), "No ability") << god << " " << power;
                ++powers;
            }
        }
    // Filled cells are counted, so a power held by two gods would count twice.
    EXPECT_EQ(powers, 42);
    EXPECT_EQ(god_ability_table[GOD_ZIN][4], ABIL_SANCTUARY);
    EXPECT_EQ(god_ability_table[GOD_VEDIREDI][0], ABIL_LESSER_HEALING);
    EXPECT_EQ(god_ability_table[GOD_BEOGH][3], ABIL_RECALL_ORCISH_FOLLOWERS);
    // Gods without powers have all five cells set to ABIL_NON_ABILITY.
    for (const int god : {GOD_NO_GOD, GOD_XOM, GOD_VIRUVOR})
        for (int power = 0; power < 5; ++power)
            EXPECT_EQ(god_ability_table[god][power], ABIL_NON_ABILITY);
}

TEST_F(AbilityTest, CostTextsFollowTheRowAndTheEater)
{
    // The parts are joined by commas in a fixed order: magic, health, food, piety, then extras
    // such as Breath, Delay, Pain or Instant. A row without any of them reads "None" and not an
    // empty text.
    const struct
    {
        int ability;
        const char* text;
    } cases[] = {
        {ABIL_BREATHE_FIRE, "Food, Breath"},
        {ABIL_CORRUPT, "7 MP, 5 HP, Food, Piety"},
        {ABIL_SELF_RESTORATION, "1 Permanent MP"},
        {ABIL_RENOUNCE_RELIGION, "None"},
        {ABIL_ENTER_THE_ABYSS, "9 MP, Food, Piety, Pain"},
        {ABIL_PEEK_AT_TWO, "3 MP, Piety, Instant"},
        {ABIL_RECITE, "3 MP, Food, Delay"},
        {ABIL_SUSTENANCE, "Piety"},
        {ABIL_TURN_VISIBLE, "None"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ability_cost_text(c.ability), c.text) << ability_name(c.ability);

    // Food is not shown to those who cannot spend it.
    you.is_undead = US_SEMI_UNDEAD;
    // For the semi-undead the limit lies between two hunger states: starving hides the food cost,
    // near starving still shows it.
    you.hunger_state = HUNGER_STARVING;
    EXPECT_EQ(ability_cost_text(ABIL_BREATHE_FIRE), "Breath");
    you.hunger_state = HUNGER_NEAR_STARVING;
    EXPECT_EQ(ability_cost_text(ABIL_BREATHE_FIRE), "Food, Breath");
    // Being fully undead hides food whatever the hunger, so the fullest state is used to show that
    // hunger plays no part here.
    you.is_undead = US_FULLY_UNDEAD;
    you.hunger_state = HUNGER_ENGORGED;
    EXPECT_EQ(ability_cost_text(ABIL_CORRUPT), "7 MP, 5 HP, Piety");
}

TEST_F(AbilityTest, PietyCostsRollInTheirRangeAndDrawOnlyWithARandomPart)
{
    // A fixed cost leaves the generator where it was.
    seed_random(5);
    // This is the first number after seed 5. The generator is then seeded again and two fixed
    // costs are rolled. If either had drawn a number, the next random2(1000) would come from later
    // in the sequence.
    const int expected_next = random2(1000);
    seed_random(5);
    EXPECT_EQ(roll_piety_cost(get_ability_def(ABIL_HASTE).piety), 5);
    EXPECT_EQ(roll_piety_cost(get_ability_def(ABIL_LESSER_HEALING).piety), 0);
    EXPECT_EQ(random2(1000), expected_next);

    // The sets are ordered and drop repeats, so begin() is the lowest cost seen and rbegin() the
    // highest. With the fixed seed, the 400 rolls are the same on each run.
    std::set<int> sanctuary, self_healing;
    for (int i = 0; i < 400; ++i)
    {
        sanctuary.insert(roll_piety_cost(get_ability_def(ABIL_SANCTUARY).piety));
        self_healing.insert(roll_piety_cost(get_ability_def(ABIL_LESSER_SELF_HEALING).piety));
    }
    // Only the two ends are checked: 15 and 23 must both turn up, and nothing may fall outside
    // them.
    EXPECT_EQ(*sanctuary.begin(), 15);
    EXPECT_EQ(*sanctuary.rbegin(), 23);
    // The whole set is compared here, so this healing must sometimes be free and sometimes cost 1,
    // and never more.
    EXPECT_EQ(self_healing, (std::set<int>{0, 1}));
}

TEST_F(AbilityTest, JoiningAGodGivesItsPowersTheirLetters)
{
    // One letter and the ability on it, used both for what is placed beforehand and for what is
    // expected afterwards.
    struct letter
    {
        char key;
        int ability;
    };
    const struct
    {
        const char* what;
        int previous_god; // whose letters were given first, or none
        // Written after the previous god's letters and before the new god's, so a case can put its
        // own ability on any slot.
        std::vector<letter> before;
        int god;
        std::vector<letter> after;
    } cases[] = {
        {"Zin, fresh",
         GOD_NO_GOD,
         {},
         GOD_ZIN,
         {{'a', ABIL_RECITE},
          {'b', ABIL_VITALISATION},
          {'c', ABIL_SANCTUARY},
          {'d', ABIL_NON_ABILITY},
          {'X', ABIL_RENOUNCE_RELIGION}}},
        {"Lugonu after Vezu",
         GOD_VEZU,
         {{'f', ABIL_BURN_SPELLBOOKS}},
         GOD_LUGONU,
         {{'a', ABIL_DEPART_THE_ABYSS},
          {'b', ABIL_BEND_SPACE},
          {'c', ABIL_BANISH},
          {'d', ABIL_CORRUPT},
          {'e', ABIL_ENTER_THE_ABYSS},
          {'f', ABIL_BURN_SPELLBOOKS},
          {'X', ABIL_RENOUNCE_RELIGION}}},
        {"Vediredi over a Blink on 'b'",
         GOD_NO_GOD,
         {{'b', ABIL_BLINK}},
         GOD_VEDIREDI,
         {{'a', ABIL_LESSER_HEALING},
          {'b', ABIL_BLINK},
          {'c', ABIL_PURIFICATION},
          {'d', ABIL_GREATER_HEALING},
          {'e', ABIL_GREATER_SELF_HEALING},
          {'f', ABIL_RESTORATION},
          {'g', ABIL_DIVINE_VIGOUR}}},
        {"Makhleb skips the empty first power",
         GOD_NO_GOD,
         {{'X', ABIL_BLINK}},
         GOD_MAKHLEB,
         {{'a', ABIL_MINOR_DESTRUCTION},
          {'d', ABIL_GREATER_SERVANT_OF_MAKHLEB},
          {'e', ABIL_NON_ABILITY},
          {'X', ABIL_BLINK}}},
    };
    // Powers take letters from 'a' on and empty table cells use none up: Zin's Sanctuary sits in
    // the fifth cell yet gets 'c'. A letter already taken is not replaced, and its power does not
    // move on. With Blink on 'b', Vediredi's third power still gets 'c'. Renounce Religion goes to
    // 'X' only if that is free.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        you.ability_slots.init(ABIL_NON_ABILITY);
        if (c.previous_god != GOD_NO_GOD)
        {
            you.religion = static_cast<god_type>(c.previous_god);
            set_god_ability_slots();
            // These stop the test at once if the first god gave no letters, since the later check
            // that Berserk is gone would then prove nothing.
            ASSERT_EQ(slot('a'), ABIL_BERSERK);
            ASSERT_EQ(slot('c'), ABIL_BROTHERS_IN_ARMS);
        }
        for (const letter& l : c.before)
            you.ability_slots[letter_to_index(l.key)] = l.ability;
        you.religion = static_cast<god_type>(c.god);
        set_god_ability_slots();
        for (const letter& l : c.after)
            EXPECT_EQ(slot(l.key), l.ability) << l.key;
        // Whatever was not asked for holds no other god's power.
        for (int index = 0; index < NUM_LETTER_SLOTS; ++index)
            EXPECT_NE(you.ability_slots[index], ABIL_BERSERK);
    }
    // The self-healing that found 'b' taken has no letter yet; the talent
    // list gives it the next free one from 'h', after "Destroy Weapons".
    you.ability_slots.init(ABIL_NON_ABILITY);
    you.ability_slots[letter_to_index('b')] = ABIL_BLINK;
    you.religion = GOD_VEDIREDI;
    set_god_ability_slots();
    // Piety is raised so that the healing is listed at all; the letters above were given while it
    // was still 0.
    you.piety = 200;
    // Without this flag the test would pass when the healing is missing from the list, because the
    // hotkey check would never run.
    bool found = false;
    for (const talent& t : player_talents(false))
        if (t.which == ABIL_LESSER_SELF_HEALING)
        {
            found = true;
            EXPECT_EQ(t.hotkey, 'i');
        }
    EXPECT_TRUE(found);
}

TEST_F(AbilityTest, SettingGodLettersWithoutAGodIsAnInternalFault)
{
    you.religion = GOD_NO_GOD;
    // The death check runs the call in a child process, so the failed assertion does not end the
    // test program. The text is the condition that the assertion prints.
    EXPECT_DEATH(set_god_ability_slots(), "you.religion != GOD_NO_GOD");
}

TEST_F(AbilityTest, TalentListsFollowSpeciesFormsMutationsGodsAndItems)
{
    struct fixture
    {
        const char* what;
        int species;
        int level;
        // A plain function pointer, so the lambdas cannot capture anything and work on the global
        // player alone.
        void (*more)();
        std::vector<std::pair<int, int>> talents; // ability, failure rate
    };
    const fixture cases[] = {
        {"Human", SP_HUMAN, 10, [] {}, {}},
        {"Red Draconian 7", SP_RED_DRACONIAN, 7, [] {}, {{ABIL_BREATHE_FIRE, 23}}},
        {"Red Draconian 7 as a dragon",
         SP_RED_DRACONIAN,
         7,
         []
         {
             // The form adds End Transformation in front and takes 20 off the breath's failure,
             // from 23 down to 3 at the same level.
             you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
             you.duration[DUR_TRANSFORMATION] = 20;
         },
         {{ABIL_END_TRANSFORMATION, 0}, {ABIL_BREATHE_FIRE, 3}}},
        {"Human 10 as a dragon",
         SP_HUMAN,
         10,
         []
         {
             // A Human has no breath of its own, so here the fire comes from the form alone.
             you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
             you.duration[DUR_TRANSFORMATION] = 20;
         },
         {{ABIL_END_TRANSFORMATION, 0}, {ABIL_BREATHE_FIRE, 20}}},
        {"Grey Draconian 10", SP_GREY_DRACONIAN, 10, [] {}, {}},
        {"Pale Draconian 27", SP_PALE_DRACONIAN, 27, [] {}, {{ABIL_BREATHE_STEAM, 1}}},
        {"Naga 5", SP_NAGA, 5, [] {}, {{ABIL_SPIT_POISON, 15}}},
        {"Naga 5 breathing poison",
         SP_NAGA,
         5,
         [] { you.mutations[MUT_BREATHE_POISON] = 1; },
         {{ABIL_BREATHE_POISON_GAS, 25}}},
        {"Mummy 13", SP_MUMMY, 13, [] {}, {{ABIL_SELF_RESTORATION, 0}}},
        {"Deep Dwarf 5", SP_DEEP_DWARF, 5, [] {}, {{ABIL_DEVICE_RECHARGING, 35}}},
        {"Kenku 5", SP_KENKU, 5, [] {}, {{ABIL_FLY, 30}}},
        {"Vampire 3", SP_VAMPIRE, 3, [] {}, {{ABIL_BAT_FORM, 39}}},
        {"Vampire 3, too full", SP_VAMPIRE, 3, [] { you.hunger_state = HUNGER_FULL; }, {}},
        {"Human with the demonic powers",
         SP_HUMAN,
         5,
         []
         {
             // The list follows the mutations in a fixed order. The smiting mutation shows as Bolt
             // of Draining.
             you.mutations[MUT_THROW_FLAMES] = 1;
             you.mutations[MUT_SMITE] = 1;
             you.mutations[MUT_BLINK] = 1;
             you.mutations[MUT_TELEPORT_AT_WILL] = 2;
         },
         {{ABIL_THROW_FLAME, 5},
          {ABIL_BOLT_OF_DRAINING, 25},
          {ABIL_BLINK, 15},
          {ABIL_TELEPORTATION, 25}}},
        {"Vezu at piety 100",
         SP_HUMAN,
         1,
         []
         {
             you.religion = GOD_VEZU;
             you.piety = 100;
         },
         {{ABIL_BURN_SPELLBOOKS, 1},
          {ABIL_BERSERK, 1},
          {ABIL_VEZUS_HAND, 1},
          {ABIL_BROTHERS_IN_ARMS, 60},
          {ABIL_RENOUNCE_RELIGION, 0}}},
        {"Vezu under penance",
         SP_HUMAN,
         1,
         []
         {
             you.religion = GOD_VEZU;
             you.piety = 100;
             // Piety is the same as in the case before, so it is the penance that removes the
             // three other powers. Burn Spellbooks and Renounce Religion stay.
             you.penance[GOD_VEZU] = 10;
         },
         {{ABIL_BURN_SPELLBOOKS, 1}, {ABIL_RENOUNCE_RELIGION, 0}}},
        {"Rovirav Ezidi, Evocations 10, piety 200",
         SP_HUMAN,
         1,
         []
         {
             you.religion = GOD_ROVIRAV_EZIDI;
             you.piety = 200;
             // The rates are compared as they are computed, without a lower limit: Draw One comes
             // out at -10.
             you.skills[SK_EVOCATIONS] = 10;
         },
         {{ABIL_DRAW_ONE, -10},
          {ABIL_PEEK_AT_TWO, 1},
          {ABIL_TRIPLE_DRAW, 1},
          {ABIL_MARK_FOUR, 17},
          {ABIL_STACK_FIVE, 32},
          {ABIL_RENOUNCE_RELIGION, 0}}},
        {"Zin at piety 170, no gift yet",
         SP_HUMAN,
         1,
         []
         {
             you.religion = GOD_ZIN;
             // The gift counter is 0 after fresh(), which is why Cure All Mutations is listed as
             // well.
             you.piety = 170;
             you.skills[SK_INVOCATIONS] = 3;
         },
         {{ABIL_RECITE, 4},
          {ABIL_VITALISATION, 17},
          {ABIL_SANCTUARY, 62},
          {ABIL_CURE_ALL_MUTATIONS, 1},
          {ABIL_RENOUNCE_RELIGION, 0}}},
        {"Amulet of rage on a Troll",
         SP_TROLL,
         1,
         [] { wear(EQ_AMULET, 0, make_item(OBJ_JEWELLERY, AMU_RAGE)); },
         {{ABIL_EVOKE_BERSERK_RAGE, 20}}},
        {"Ring of levitation, levitating",
         SP_HUMAN,
         1,
         []
         {
             wear(EQ_LEFT_RING, 0, make_item(OBJ_JEWELLERY, RING_LEVITATION));
             // While the levitation lasts, the ring offers only the way to end it and not a second
             // evocation.
             you.duration[DUR_LEVITATION] = 10;
         },
         {{ABIL_STOP_LEVITATING, 0}}},
        {"Rings of invisibility and teleportation",
         SP_HUMAN,
         1,
         []
         {
             wear(EQ_LEFT_RING, 0, make_item(OBJ_JEWELLERY, RING_INVISIBILITY));
             wear(EQ_RIGHT_RING, 1, make_item(OBJ_JEWELLERY, RING_TELEPORTATION));
             you.skills[SK_EVOCATIONS] = 5;
         },
         {{ABIL_EVOKE_INVISIBILITY, 50}, {ABIL_EVOKE_TELEPORTATION, 50}}},
    };
    for (const fixture& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The order matters: fresh() clears the state, then species and level are set, and the
        // case's own changes come last because fresh() would wipe them.
        fresh();
        you.species = static_cast<species_type>(c.species);
        you.experience_level = c.level;
        c.more();
        EXPECT_EQ(listed(), c.talents);
    }
}

TEST_F(AbilityTest, LettersAreGivenFromFAndKeptWhilePowersComeAndGo)
{
    // 'f' is taken, so the mutation's Blink goes to 'g'.
    you.ability_slots[letter_to_index('f')] = ABIL_EVOKE_BLINK;
    you.mutations[MUT_BLINK] = 1;
    std::vector<talent> list = player_talents(false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].hotkey, 'g');
    // Building the list also stores the new letter in the player's slots, so the next listing
    // finds it again.
    EXPECT_EQ(slot('g'), ABIL_BLINK);

    // A god power keeps its letter while it is lost to low piety.
    you.mutations.init(0);
    you.religion = GOD_ZADAVIZ;
    set_god_ability_slots();
    you.piety = 150;
    EXPECT_EQ(player_talents(false)[1].hotkey, 'b'); // Haste
    // At 40 piety Haste drops out of the list, while Might and Renounce Religion remain.
    you.piety = 40;
    EXPECT_EQ(player_talents(false).size(), 2u); // Might and Renounce Religion
    you.ability_slots[letter_to_index('b')] = ABIL_HASTE;
    you.piety = 150;
    EXPECT_EQ(player_talents(false)[1].hotkey, 'b');
    // The count covers Might, Haste and Renounce Religion.
    EXPECT_EQ(player_talent_count(), 3);

    // With every slot taken, a new talent takes the last letter no talent
    // shows.
    for (int index = 0; index < NUM_LETTER_SLOTS; ++index)
        if (you.ability_slots[index] == ABIL_NON_ABILITY)
            you.ability_slots[index] = ABIL_SUSTENANCE;
    // Sustenance fills the free slots but is no talent of this character, so its letters may be
    // taken. The search runs from the end, and 'Z' goes to the new mutation power.
    you.mutations[MUT_MAPPING] = 1;
    list = player_talents(false);
    ASSERT_EQ(list.size(), 4u);
    // Mutation powers come before the god's, so the newcomer stands first although it got its
    // letter last.
    EXPECT_EQ(list[0].which, ABIL_SENSE_SURROUNDINGS);
    EXPECT_EQ(list[0].hotkey, 'Z');
    EXPECT_EQ(slot('Z'), ABIL_SENSE_SURROUNDINGS);
}

TEST_F(AbilityTest, ConfusionLeavesOnlyTheClearHeadedPowers)
{
    you.religion = GOD_VEDIREDI;
    you.piety = 200;
    you.mutations[MUT_BLINK] = 1;
    you.duration[DUR_CONF] = 5;
    ASSERT_TRUE(you.confused());
    // Blink must be in the unfiltered list. Otherwise its absence below would not show that
    // confusion removed it.
    const std::vector<std::pair<int, int>> all = listed(false);
    ASSERT_EQ(all.front().first, ABIL_BLINK);
    std::vector<int> clear;
    for (const talent& t : player_talents(true))
        clear.push_back(t.which);
    // Besides Blink, Renounce Religion is left out as well: a confused follower of Vediredi keeps
    // only these seven.
    EXPECT_EQ(clear,
              (std::vector<int>{ABIL_LESSER_HEALING, ABIL_LESSER_SELF_HEALING, ABIL_PURIFICATION,
                                ABIL_GREATER_HEALING, ABIL_GREATER_SELF_HEALING, ABIL_RESTORATION,
                                ABIL_DIVINE_VIGOUR}));
}

TEST_F(AbilityTest, TheNamesListAndTheMenuLineShowTheTalents)
{
    you.species = SP_RED_DRACONIAN;
    you.experience_level = 7;
    you.mutations[MUT_BLINK] = 1;
    // The species power comes before the one from the mutation.
    EXPECT_EQ(player_ability_names(), (std::vector<std::string>{"Breathe Fire", "Blink"}));
    EXPECT_EQ(ability_overview_line(), "\n<w>a:</w> Breathe Fire, Blink");
    you.species = SP_HUMAN;
    you.mutations.init(0);
    // The line is still written when there are no talents, with a fixed text in place of the
    // names.
    EXPECT_EQ(ability_overview_line(), "\n<w>a:</w> no special abilities");

    talent t;
    t.which = ABIL_CORRUPT;
    t.fail = 50;
    const std::string line = talent_menu_line(t);
    // The line has three padded columns of 32, 24 and 10 characters, 66 in all. "Corrupt" gets 25
    // spaces, and its cost text of 23 characters gets one.
    EXPECT_EQ(line.substr(0, 32), "Corrupt                         ");
    EXPECT_EQ(line.substr(32, 24), "7 MP, 5 HP, Food, Piety ");
    EXPECT_EQ(line.size(), 66u);
    // The padding is worked out from the word's own length, so this only holds for words of at
    // most 10 characters. With a longer one the unsigned subtraction would wrap round.
    EXPECT_EQ(line.substr(56),
              std::string(spell_success_word(50))
                  + std::string(10 - std::string(spell_success_word(50)).size(), ' '));
}

// The ability menu and the spell list are asked of the menus through the
// magic choice interface: the installed answer gets the call and gives its
// answer, and without one the program stops naming the interface.
namespace
{
struct answering_menus : magic_choice_interface
{
    int choose_talent(const std::vector<talent>& talents) override
    {
        // The index of the last talent, so the answer shows that the whole list arrived: two
        // talents give 1, an empty list gives -1.
        return static_cast<int>(talents.size()) - 1;
    }
    int choose_spell(bool toggle_with_i, bool viewing, int distance) override
    {
        // Answers 'c' only when all three arguments arrive with the expected values. Swapping the
        // two flags or losing the distance would give 0.
        return toggle_with_i && !viewing && distance == 3 ? 'c' : 0;
    }
};
} // namespace

TEST_F(AbilityTest, TheMenusAreAskedThroughTheMagicChoiceTable)
{
    // Outside the block below, the table must hold the real menus.
    EXPECT_NE(dynamic_cast<magic_menus*>(magic_choice.get()), nullptr);

    // Declared outside the inner block so that it outlives the installation which points at it.
    answering_menus answers;
    {
        scoped_install<magic_choice_interface> use(magic_choice, &answers);
        EXPECT_EQ(ability_menu(std::vector<talent>(2)), 1);
        EXPECT_EQ(list_spells(true, false, 3), 'c');
    }

    // The null is installed inside the child process, so the table of the running test program
    // keeps its menus for the next check.
    EXPECT_DEATH(
        {
            magic_choice.install(nullptr);
            ability_menu(std::vector<talent>(1));
        },
        "magic_choice was used before start-up installed it");
    EXPECT_DEATH(
        {
            magic_choice.install(nullptr);
            list_spells(false, false, -1);
        },
        "magic_choice was used before start-up installed it");
}
