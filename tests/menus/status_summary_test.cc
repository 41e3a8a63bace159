// The status sentence: the "@:" states with their expiry marks and degrees,
// the form and death's-door sentences, and the "A:" abilities, mutations
// and their sums.
#include <algorithm>
#include <functional>

#include "character_fixture.h"
#include "foundation/string_utils.h"
#include "menus/status_summary.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/transform.h"
#include "player_rules/player_move.h"

namespace
{
using texts = std::vector<std::string>;

// Sets up a player through the global you, asks status_mutation_summary() for its text and checks
// the entries found in it. states() and traits() build the summary anew at each call, so they show
// the player as it is at that moment, and entries_of() picks the entries behind "@:" or "A:".
// varying_states() cuts the last two states, so the tables name just what a case adds. Tables
// whose cases touch different fields reset the player before each case, so that nothing carries
// over.
struct StatusSummary : CharacterTest
{
    static texts states() { return entries_of(status_mutation_summary(), "@:"); }
    static texts traits() { return entries_of(status_mutation_summary(), "A:"); }
    // The states without the two that are always there.
    static texts varying_states()
    {
        texts all = states();
        EXPECT_GE(all.size(), 2u);
        // EXPECT_GE records the failure but lets the code run on, and the fatal ASSERT form can't
        // be used in a function that returns a value. Without this test a list of one entry would
        // make size() - 2 wrap round to a huge unsigned number for resize().
        if (all.size() >= 2)
            all.resize(all.size() - 2);
        return all;
    }
    static bool has(const texts& list, const std::string& text)
    {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
};
} // namespace

TEST_F(StatusSummary, PlainCharacterHasOnlyMagicResistanceAndStealth)
{
    const std::string summary = status_mutation_summary();
    const texts all = states();
    // Fatal, since the next lines index both entries.
    ASSERT_EQ(2u, all.size()) << summary;
    EXPECT_EQ("not resistant to magic", all[0]);
    // Looks at the last eight letters, the length of "stealthy", so a degree word in front of it
    // doesn't matter.
    EXPECT_EQ("stealthy", all[1].substr(all[1].size() - 8));
    EXPECT_NE(std::string::npos, summary.find("\n<w>A:</w> no striking features\n"));
    // The expected ending is 31 characters long, counting the line break as one, so the summary
    // has to stop right there with no break after it.
    EXPECT_EQ(summary.substr(summary.size() - 31), "\n<w>a:</w> no special abilities");
}

TEST_F(StatusSummary, StatesInOrderWithTheirMarks)
{
    // The whole list is compared, so order counts and an extra entry fails as much as a missing
    // one. Some values sit on both sides of a limit: poisoning 3 is mild and 4 is quite, disease
    // 40 is mild and 41 plain, 120 plain and 121 bad.
    const struct
    {
        std::function<void()> set;
        texts expected;
    } cases[] = {
        {[] { you.duration[DUR_PARALYSIS] = 3; }, {"paralysed"}},
        {[] { you.duration[DUR_PETRIFIED] = 3; }, {"petrified"}},
        {[] { you.burden_state = BURDEN_BURDENED; }, {"burdened", "slow"}},
        {[] { you.burden_state = BURDEN_OVERLOADED; }, {"overloaded", "slow"}},
        {[] { you.duration[DUR_ICY_ARMOUR] = 20; }, {"icy armour"}},
        {[] { you.duration[DUR_ICY_ARMOUR] = 6; }, {"icy armour (expiring)"}},
        {[]
         {
             // Repelling has far longer to run, yet it gets no entry of its own while deflection
             // lasts.
             you.duration[DUR_DEFLECT_MISSILES] = 2;
             you.duration[DUR_REPEL_MISSILES] = 50;
         },
         {"deflect missiles (expiring)"}},
        {[] { you.duration[DUR_REPEL_MISSILES] = 50; }, {"repel missiles"}},
        {[]
         {
             // Three states with the same 5 left, but the expiry mark goes with invisibility
             // alone.
             you.duration[DUR_INVIS] = 5;
             you.duration[DUR_CONF] = 5;
             you.duration[DUR_MIGHT] = 5;
         },
         {"invisible (expiring)", "confused", "mighty"}},
        {[] { you.duration[DUR_POISONING] = 3; }, {"mildly poisoned"}},
        {[] { you.duration[DUR_POISONING] = 4; }, {"quite poisoned"}},
        {[] { you.duration[DUR_POISONING] = 6; }, {"very poisoned"}},
        {[] { you.duration[DUR_POISONING] = 11; }, {"extremely poisoned"}},
        {[] { you.disease = 40; }, {"non-regenerating", "mildly diseased"}},
        {[] { you.disease = 41; }, {"non-regenerating", "diseased"}},
        {[] { you.disease = 120; }, {"non-regenerating", "diseased"}},
        {[] { you.disease = 121; }, {"non-regenerating", "badly diseased"}},
        {[]
         {
             // With regeneration running, the "non-regenerating" that disease brings becomes
             // "recuperating", and the mark is worded "(expires)".
             you.disease = 50;
             you.duration[DUR_REGENERATION] = 4;
         },
         {"recuperating (expires)", "diseased"}},
        {[] { you.duration[DUR_REGENERATION] = 40; }, {"regenerating"}},
        {[] { you.mutations[MUT_SLOW_HEALING] = 3; }, {"non-regenerating"}},
        {[] { you.rotting = 2; }, {"rotting"}},
        {[] { you.duration[DUR_HASTE] = 30; }, {"very quick", "hasted"}},
        {[] { you.duration[DUR_HASTE] = 3; }, {"very quick", "hasted (expiring)"}},
        {[] { you.duration[DUR_SLOW] = 30; }, {"slow", "slowed"}},
        {[]
         {
             // Both together cancel out: no speed word is shown, and neither "slowed" nor "hasted"
             // is listed.
             you.duration[DUR_SLOW] = 30;
             you.duration[DUR_HASTE] = 30;
         },
         {}},
        {[] { you.attribute[ATTR_HELD] = 4; }, {"held"}},
        {[] { you.duration[DUR_LEVITATION] = 50; }, {"levitating"}},
        {[] { you.duration[DUR_LEVITATION] = 5; }, {"levitating (expires)"}},
        {[]
         {
             you.duration[DUR_SAGE] = 100;
             you.sage_skill = SK_FIGHTING;
         },
         {"studying Fighting"}},
        {[] { you.contamination = 3; }, {"very slightly glowing"}},
        {[] { you.contamination = 20; }, {"glowing"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        reset_player();
        you.species = SP_HUMAN;
        // The setter goes last so that it works on a fresh Human.
        cases[i].set();
        EXPECT_EQ(cases[i].expected, varying_states()) << "case " << i;
    }
}

TEST_F(StatusSummary, VampireRegenerationFollowsItsBlood)
{
    const struct
    {
        int hunger;
        const char* entry; // null for no regeneration entry
    } cases[] = {
        {HUNGER_STARVING, "non-regenerating"},
        {HUNGER_HUNGRY, "regenerating slowly"},
        {HUNGER_SATIATED, nullptr},
        {HUNGER_FULL, "regenerating quickly"},
        {HUNGER_VERY_FULL, "regenerating quickly"},
        {HUNGER_ENGORGED, "regenerating very quickly"},
    };
    // No reset is needed between these cases, as each overwrites the same two fields.
    for (const auto& c : cases)
    {
        you.species = SP_VAMPIRE;
        you.hunger_state = static_cast<uint8_t>(c.hunger);
        const texts got = varying_states();
        // A null entry asks for an empty list, so no other state may slip in either.
        if (c.entry)
            EXPECT_EQ(texts{c.entry}, got) << c.hunger;
        else
            EXPECT_TRUE(got.empty()) << c.hunger;
    }
}

TEST_F(StatusSummary, VerySlowCharacterIsStillSlow)
{
    // A statue takes half as long again; a slowed statue even longer.
    you.duration[DUR_TRANSFORMATION] = 50;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
    // Looks for single entries and leaves the rest of the list open. The form alone gives the
    // speed word "slow"; "slowed" comes with the duration set below.
    EXPECT_TRUE(has(states(), "slow"));
    you.duration[DUR_SLOW] = 30;
    EXPECT_TRUE(has(states(), "slow"));
    EXPECT_TRUE(has(states(), "slowed"));
}

TEST_F(StatusSummary, MagicResistanceWords)
{
    const struct
    {
        int level;
        const char* text;
    } cases[] = {
        {0, "not resistant to magic"},
        {1, "somewhat resistant to magic"},
        {2, "quite resistant to magic"},
        {3, "very resistant to magic"},
    };
    for (const auto& c : cases)
    {
        you.mutations[MUT_MAGIC_RESISTANCE] = static_cast<uint8_t>(c.level);
        const texts all = states();
        ASSERT_GE(all.size(), 2u);
        // Magic resistance is the last but one state, with stealth behind it, which is why the
        // size is checked first.
        EXPECT_EQ(c.text, all[all.size() - 2]);
    }
}

TEST_F(StatusSummary, FormAndDeathsDoorSentences)
{
    // The same bat-form with 5 turns left is marked as expiring for a Human and not for a vampire.
    const struct
    {
        int species;
        int form;
        int turns;
        bool deaths_door;
        // Each text runs up to the "A:" heading, which pins the sentence directly in front of the
        // abilities. In the last case that also fixes the order: the form first, then death's
        // door.
        std::string text;
    } cases[] = {
        {SP_HUMAN, TRAN_SPIDER, 50, false, "\nYou are in spider-form.\n<w>A:"},
        {SP_HUMAN, TRAN_DRAGON, 5, false, "\nYou are in dragon-form. (Expiring.)\n<w>A:"},
        {SP_HUMAN, TRAN_BAT, 5, false, "\nYou are in bat-form. (Expiring.)\n<w>A:"},
        {SP_VAMPIRE, TRAN_BAT, 5, false, "\nYou are in vampire bat-form.\n<w>A:"},
        {SP_HUMAN, TRAN_NONE, 0, true, "\nYou are standing in death's doorway.\n<w>A:"},
        {SP_HUMAN, TRAN_ICE_BEAST, 50, true,
         "\nYou are an ice creature.\nYou are standing in death's doorway.\n<w>A:"},
    };
    for (const auto& c : cases)
    {
        reset_player();
        you.species = static_cast<species_type>(c.species);
        you.attribute[ATTR_CURRENT_FORM] = c.form;
        you.duration[DUR_TRANSFORMATION] = c.turns;
        you.duration[DUR_DEATHS_DOOR] = c.deaths_door ? 20 : 0;
        EXPECT_NE(std::string::npos, status_mutation_summary().find(c.text)) << c.text;
    }
}

TEST_F(StatusSummary, SpeciesAbilitiesAndMutationSums)
{
    const struct
    {
        std::function<void()> set;
        texts expected;
    } cases[] = {
        {[]
         {
             // With the mutation the naga lists the same words twice; without it, in the next
             // case, there is one entry and it is spitting.
             you.species = SP_NAGA;
             you.mutations[MUT_BREATHE_POISON] = 1;
         },
         {"breathe poison", "breathe poison"}},
        {[] { you.species = SP_NAGA; }, {"spit poison"}},
        {[]
         {
             // These mutations get no entry by name: their effects are added up into one total for
             // each value, here AC and Dex.
             you.mutations[MUT_BLACK_SCALES] = 2;
             you.mutations[MUT_AGILE] = 1;
         },
         {"AC +6", "Dex -1"}},
        {[]
         {
             you.species = SP_YELLOW_DRACONIAN;
             you.experience_level = 7;
         },
         {"spit acid", "acid resistance", "unfitting armour"}},
        {[]
         {
             // At level 6 this draconian lists neither breath nor resistance; the yellow one
             // above, at 7, has both.
             you.species = SP_RED_DRACONIAN;
             you.experience_level = 6;
         },
         {"unfitting armour"}},
        {[]
         {
             you.species = SP_KENKU;
             you.experience_level = 15;
         },
         {"able to fly continuously"}},
        {[]
         {
             // Totals come behind the named entries. The repulsion field counts EV +3 at level 2;
             // at 3, in the next case, it gives EV +5 and "repel missiles" besides.
             you.mutations[MUT_REPULSION_FIELD] = 2;
             you.mutations[MUT_FRAIL] = 2;
             you.mutations[MUT_HORNS] = 3;
         },
         {"horns 3", "-20% hp", "EV +3"}},
        {[] { you.mutations[MUT_REPULSION_FIELD] = 3; }, {"repel missiles", "EV +5"}},
        {[]
         {
             you.mutations[MUT_METALLIC_SCALES] = 1;
             you.mutations[MUT_WEAK] = 2;
             you.mutations[MUT_CLEVER] = 1;
         },
         {"AC +3", "Str -2", "Int +1", "Dex -2"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        reset_player();
        you.species = SP_HUMAN;
        you.experience_level = 1;
        // Runs after the species and level defaults, so that a case can replace them, as the naga
        // and draconian ones do.
        cases[i].set();
        EXPECT_EQ(cases[i].expected, traits()) << "case " << i;
    }
}

TEST_F(StatusSummary, WeakenedMutationShowsDarkAndSumsItsEffectiveLevel)
{
    // A well-fed vampire has its acquired non-physical mutations at 2 at
    // most; physical ones (scales) count in full.
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    you.hunger_state = HUNGER_FULL;
    you.mutations[MUT_REGENERATION] = 3;
    you.mutations[MUT_HORNS] = 3;
    you.mutations[MUT_TOUGH_SKIN] = 3;
    // The regeneration mutation doesn't change this state: it is the one a full vampire has
    // anyway.
    EXPECT_EQ(texts({"regenerating quickly"}), varying_states());
    // Regeneration is stored as 3 and shown as 2 in dark grey, while horns and skin keep their 3.
    EXPECT_EQ(texts({"<darkgrey>regeneration 2</darkgrey>", "horns 3", "AC +3"}), traits());
    // Short of blood the weakened ones vanish; a weakened sum uses the
    // effective level too.
    you.hunger_state = HUNGER_HUNGRY;
    you.mutations[MUT_STRONG] = 3;
    // Asks the rules for the effective degree instead of fixing a number here. At 0 no Str entry
    // may appear; above 0 the sum has to show that degree.
    const int strong = player_mutation_degree(MUT_STRONG);
    texts expected = {"horns 3", "AC +3"};
    if (strong > 0)
        expected.push_back("Str +" + std::to_string(strong));
    EXPECT_EQ(expected, traits());
}

TEST_F(StatusSummary, BrokenToTheScreenWidth)
{
    set_screen_size(40, 25);
    for (int mutation : {MUT_HORNS, MUT_CLAWS, MUT_FANGS, MUT_STINGER, MUT_TALONS, MUT_BEAK})
        you.mutations[mutation] = 1;
    const std::string summary = status_mutation_summary();
    for (const std::string& line : split_string("\n", summary, false, true))
    {
        // The colour tags take up no room on screen, so they are removed before the line is
        // measured. Around the heading "A:" they add 7 characters to the 2 that show.
        std::string shown = line;
        for (const char* tag : {"<w>", "</w>"})
            shown = replace_all(shown, tag, "");
        EXPECT_LE(shown.size(), 40u) << line;
    }
}
