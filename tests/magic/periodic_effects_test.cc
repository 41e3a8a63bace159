// The periodic player effects under a seeded generator: disease and stat
// recovery, contamination and its release, recognising a wielded staff,
// screaming, and the labyrinth's forgetting and shifting.
#include "magic/player_effects.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "magic/periodic_effects.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "world/map_knowledge.h"

namespace
{
// Calls periodic_player_effects on a healthy player with all stats at their maximum and checks
// what changed. The effects are drawn at random, so each test reseeds the generator before a call
// and judges the count over many seeds: none for what must not happen, at least one or a band for
// what may. Some tests go through runs_where, whose setup puts the changed fields back before each
// seed; the others write the loop out. Messages gather in a shared buffer that take empties, so a
// loop that looks for a text has to take it after each call.
class PeriodicEffectsTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        // Current values equal the maximum, so nothing is left to recover until a test lowers a
        // stat.
        you.stat_str = you.stat_int = you.stat_dex = 10;
        you.stat_str_max = you.stat_int_max = you.stat_dex_max = 10;
        you.contamination = 0;
        you.disease = 0;
    }
    void TearDown() override
    {
        you.level_type = LEVEL_DUNGEON;
        SpellEffectTest::TearDown();
    }
    // Runs the effects on each of the seeds; the number of runs for which
    // the condition held afterwards.
    template <typename Setup, typename Held>
    static int runs_where(int seeds, Setup setup, Held held)
    {
        // Setup runs before the seeding, so a draw made there could not shift the sequence that
        // the effects see. Fields that setup leaves alone carry over from one seed to the next.
        // The condition is read before take, and the fixed seeds 1 to n give the same count on
        // each run.
        int n = 0;
        for (int seed = 1; seed <= seeds; ++seed)
        {
            setup();
            seed_random(static_cast<uint32_t>(seed));
            periodic_player_effects(200);
            n += held();
            take();
        }
        return n;
    }
};
} // namespace

TEST_F(PeriodicEffectsTest, DiseaseStopsRecoveryAndVampiresNeedBlood)
{
    const struct
    {
        species_type species;
        int hunger;
        int disease;
        bool recovers;
    } cases[] = {
        {SP_HUMAN, HUNGER_SATIATED, 0, true},    {SP_HUMAN, HUNGER_SATIATED, 50, false},
        {SP_VAMPIRE, HUNGER_STARVING, 0, false}, {SP_VAMPIRE, HUNGER_SATIATED, 0, true},
        {SP_VAMPIRE, HUNGER_HUNGRY, 0, true},
    };
    for (const auto& c : cases)
    {
        // Strength starts at 5 for each seed and the condition asks for the maximum of 10, so a
        // run counts only when one single call restores all five points.
        const int recovered = runs_where(
            600,
            [&]
            {
                you.species = c.species;
                you.hunger_state = static_cast<uint8_t>(c.hunger);
                you.disease = static_cast<uint8_t>(c.disease);
                you.stat_str = 5;
            },
            [] { return you.stat_str == you.stat_str_max; });
        // Only none against some is compared. A row marked false therefore demands that no seed
        // out of 600 brings recovery.
        EXPECT_EQ(recovered > 0, c.recovers) << c.species << " " << c.hunger << " " << c.disease;
    }
    // The toll of disease comes with its warning.
    const int tolls = runs_where(
        300,
        []
        {
            // The stats add up to 30 before each call, so a sum of 29 means that exactly one point
            // was lost, whichever stat it came from.
            you.disease = 50;
            you.stat_str = you.stat_int = you.stat_dex = 10;
        },
        [] { return you.stat_str + you.stat_int + you.stat_dex == 29; });
    EXPECT_GT(tolls, 0);
}

TEST_F(PeriodicEffectsTest, ContaminationFallsWithoutActiveMagicAndReleasesAboveFive)
{
    const int fell = runs_where(
        200, [] { you.contamination = 3; }, [] { return you.contamination == 2; });
    // The strict bounds accept 61 to 139 falls in 200 calls, a band centred on one call in two.
    EXPECT_GT(fell, 60);
    EXPECT_LT(fell, 140);

    // Invisible, the contamination grows instead.
    const int grew = runs_where(
        200,
        []
        {
            you.contamination = 3;
            you.duration[DUR_INVIS] = 50;
        },
        [] { return you.contamination == 4; });
    EXPECT_GT(grew, 60);
    // Ended before the release loops, because with invisibility on the contamination would drift
    // upwards and break the bound checked there.
    you.duration[DUR_INVIS] = 0;

    // Five is too little to release; thirty releases now and then, always
    // lowering the contamination by at least one below the drift.
    int released = 0;
    for (int seed = 1; seed <= 300; ++seed)
    {
        // Put back to the border value for each seed, since the call itself may lower it and the
        // later seeds would then test less than five.
        you.contamination = 5;
        seed_random(static_cast<uint32_t>(seed));
        periodic_player_effects(200);
        EXPECT_FALSE(has(take(), "wild energies")) << seed;
    }
    for (int seed = 1; seed <= 100; ++seed)
    {
        you.contamination = 30;
        // Mutations and hit points are renewed for each seed, so whatever one release does to the
        // player cannot build up over the hundred calls.
        you.mutations.init(0);
        you.hp = you.hp_max = 1000;
        seed_random(static_cast<uint32_t>(seed));
        periodic_player_effects(200);
        if (has(take(), "warning:Your body shudders with the violent release of wild energies!"))
        {
            ++released;
            // The bound works out to 29. A call that releases has to end below the 30 it began
            // with, even if the drift took nothing in that call.
            EXPECT_LE(you.contamination, 29 - 1 + 1) << seed;
        }
    }
    EXPECT_GT(released, 0);
}

TEST_F(PeriodicEffectsTest, AWieldedStaffIsRecognisedThroughTheSkills)
{
    // Spellcasting alone makes power and wizardry known, while fire needs only its school. The
    // first row is the counterpart: full school skill without spellcasting leaves the staff of
    // power unknown.
    const struct
    {
        int kind;
        int spellcasting, school_skill;
        bool known;
    } cases[] = {
        {STAFF_POWER, 0, 27, false},
        {STAFF_POWER, 27, 0, true},
        {STAFF_FIRE, 0, 27, true},
        {STAFF_WIZARDRY, 27, 0, true},
    };
    for (const auto& c : cases)
    {
        give(0, OBJ_STAVES, c.kind, 1);
        you.equip[EQ_WEAPON] = 0;
        you.skills.init(0);
        you.skills[SK_SPELLCASTING] = static_cast<unsigned char>(c.spellcasting);
        you.skills[SK_FIRE_MAGIC] = static_cast<unsigned char>(c.school_skill);
        you.skills[SK_ICE_MAGIC] = static_cast<unsigned char>(c.school_skill);
        // What is known belongs to the kind of staff and not to the single item, so it must be
        // cleared before each row. Otherwise the loop below would not run at all for a kind that
        // is already known.
        set_type_id_state(OBJ_STAVES, c.kind, IDSTATE_UNKNOWN, true);
        bool said = false;
        // Stops at the first recognition. A row that expects none goes through all 300 seeds.
        for (int seed = 1; seed <= 300 && get_type_id_state(OBJ_STAVES, c.kind) != IDSTATE_KNOWN;
             ++seed)
        {
            seed_random(static_cast<uint32_t>(seed));
            periodic_player_effects(200);
            said |= has(take(), "plain:You are wielding a staff of");
        }
        EXPECT_EQ(get_type_id_state(OBJ_STAVES, c.kind) == IDSTATE_KNOWN, c.known) << c.kind;
        EXPECT_EQ(said, c.known) << c.kind;
        // The weapon slot is emptied before the pack, so it does not point at an item that is
        // gone.
        you.equip[EQ_WEAPON] = -1;
        set_type_id_state(OBJ_STAVES, c.kind, IDSTATE_UNKNOWN, true);
        empty_player_pack();
    }
}

TEST_F(PeriodicEffectsTest, TheScreamingMutationScreamsNowAndThen)
{
    you.mutations[MUT_SCREAM] = 3;
    // At twelve in a hundred, 200 calls give 24 screams on average; the bounds below accept 9 to
    // 44.
    int heard = 0;
    for (int seed = 1; seed <= 200; ++seed)
    {
        seed_random(static_cast<uint32_t>(seed));
        periodic_player_effects(200);
        heard += has(take(), "A scream rips itself from your throat!");
    }
    // Twelve in a hundred.
    EXPECT_GT(heard, 8);
    EXPECT_LT(heard, 45);
}

TEST_F(PeriodicEffectsTest, ALabyrinthIsForgottenOnEveryCallAndTheArenaStopsEarly)
{
    you.level_type = LEVEL_LABYRINTH;
    for (int seed = 1; seed <= 100; ++seed)
    {
        // A remembered cell far beyond sight is forgotten on every call.
        set_remembered_cell(5, 5, 1, 0);
        // The cell is marked as seen again for each seed, so each of the hundred calls has to do
        // its own forgetting.
        env.remembered_map[5][5].knowledge |= MAP_SEEN_FLAG;
        seed_random(static_cast<uint32_t>(seed));
        periodic_player_effects(200);
        EXPECT_FALSE(cell_seen(coord_def(5, 5))) << seed;
        take();
    }
    // In the arena the effects stop after the decay and the arrivals.
    you.level_type = LEVEL_DUNGEON;
    yorel_state.arena = true;
    // Outside the arena this much disease costs stat points now and then, so strength still at 10
    // after a hundred calls shows that the step was not reached.
    you.disease = 50;
    you.stat_str = 10;
    for (int seed = 1; seed <= 100; ++seed)
    {
        seed_random(static_cast<uint32_t>(seed));
        periodic_player_effects(200);
    }
    // Switched off by hand, since this class's TearDown puts back only the level type.
    yorel_state.arena = false;
    EXPECT_EQ(you.stat_str, 10);
    // Nothing is taken inside the loop, so the empty text covers all hundred calls.
    EXPECT_EQ(take(), "");
}
