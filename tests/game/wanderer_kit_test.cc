// The Wanderer's random kit over a long seeded run for every species: the
// limits of the raises, the levels moved away from skills the species
// cannot use, and the weapon, armour and potion that follow from the
// skills; plus a few kits replayed from their draws.
#include "game/wanderer_kit.h"

#include <gtest/gtest.h>

#include <set>

#include "items/itemprop.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "starting_kit_fixture.h"

namespace
{
using WandererKitTest = StartingKitTest;

// Invocations and Evocations also lie above 24, so a caller that means only the spell schools must
// exclude them itself.
bool is_magic(int sk) { return sk > 24; }

// Counts the weapon skills that have any level, not their levels: two skills at 2 and 1 give 2.
int weapon_skills_trained()
{
    int n = 0;
    for (int sk = SK_SHORT_BLADES; sk <= SK_STAVES; ++sk)
        n += you.skills[sk] > 0;
    return n;
}

TEST_F(WandererKitTest, ALongRunOfEverySpeciesStaysWithinTheLimits)
{
    // One kit shows only a few outcomes, so these gather what the whole run produced and are
    // checked after the loops.
    std::set<int> potions_seen, weapons_seen;
    bool ghoul_berserk = false, shield_seen = false, ring_mail_seen = false;
    for (int species = SP_HUMAN; species <= SP_DEEP_DWARF; ++species)
    {
        for (uint32_t seed = 1; seed <= 150; ++seed)
        {
            // Seeds stay below 1000, so the number names one kit: species 3 with seed 42 shows as
            // 3042.
            SCOPED_TRACE(species * 1000 + seed);
            make(species, JOB_WANDERER, seed);
            give_wanderer_kit();
            // True for the species that may have to give up a level: a Demigod its Invocations,
            // one that cannot wear body armour its Armour. A level of 2 moves as a whole, which is
            // how a magic school can get past the limit of 1.
            const bool moves =
                species == SP_DEMIGOD || !player_can_wear_armour_kind(EQ_BODY_ARMOUR, false);
            int total = 0;
            for (int sk = 0; sk < NUM_SKILLS; ++sk)
            {
                const int level = you.skills[sk];
                total += level;
                EXPECT_LE(level, 2) << sk;
                // Only a moved level can put a magic school at 2.
                if (is_magic(sk) && sk != SK_INVOCATIONS && sk != SK_EVOCATIONS && !moves)
                {
                    EXPECT_LE(level, 1) << sk;
                }
            }
            // The kit makes 2 + 3 + 3 + 2 raises, and moving a level to another skill leaves the
            // sum unchanged.
            EXPECT_EQ(total, 10);
            if (species == SP_DEMIGOD)
            {
                EXPECT_EQ(you.skills[SK_INVOCATIONS], 0);
            }
            if (!player_can_wear_armour_kind(EQ_BODY_ARMOUR, false))
            {
                EXPECT_EQ(you.skills[SK_ARMOUR], 0);
            }

            // The robe, worn, becomes ring mail only with Armour.
            const item_record& body = you.inv[2];
            EXPECT_EQ(you.equip[EQ_BODY_ARMOUR], 2);
            EXPECT_EQ(body.base_type, OBJ_ARMOUR);
            // Armour alone is not enough. With Armour 1, Fighting 0 and one weapon skill the robe
            // stays; with Armour 1 and Fighting 1 it becomes ring mail.
            EXPECT_EQ(body.sub_type,
                      you.skills[SK_ARMOUR] > 0
                              && !(you.skills[SK_FIGHTING] == 0 && weapon_skills_trained() <= 2)
                          ? ARM_RING_MAIL
                          : ARM_ROBE);
            ring_mail_seen |= body.sub_type == ARM_RING_MAIL;

            const item_record& weapon = you.inv[0];
            EXPECT_EQ(you.equip[EQ_WEAPON], 0);
            ASSERT_TRUE(is_valid_item(weapon));
            EXPECT_EQ(weapon.base_type, OBJ_WEAPONS);
            weapons_seen.insert(weapon.sub_type);
            // The weapon trains the best weapon skill, or is a short sword.
            const int trains = weapon_skill(weapon);
            // The short sword is left out because it is also given when another skill is best,
            // such as Long Blades. For the other weapons a tie is allowed, hence "at most" and not
            // "less than".
            if (weapon.sub_type != WPN_SHORT_SWORD)
            {
                for (int sk = SK_SHORT_BLADES; sk <= SK_STAVES; ++sk)
                {
                    EXPECT_LE(you.skills[sk], you.skills[trains]);
                }
            }

            const item_record& potion = you.inv[3];
            if (species == SP_MUMMY)
            {
                EXPECT_FALSE(is_valid_item(potion));
            }
            if (is_valid_item(potion))
            {
                EXPECT_EQ(potion.base_type, OBJ_POTIONS);
                potions_seen.insert(potion.sub_type);
                if (species == SP_GHOUL && potion.sub_type == POT_BERSERK_RAGE)
                    ghoul_berserk = true;
            }
            // A shield comes only with the Shields skill, takes the potion's place and never goes
            // with a quarterstaff.
            if (is_valid_item(you.inv[4]))
            {
                shield_seen = true;
                EXPECT_EQ(you.equip[EQ_SHIELD], 4);
                EXPECT_GT(you.skills[SK_SHIELDS], 0);
                EXPECT_NE(weapon.sub_type, WPN_QUARTERSTAFF);
                EXPECT_FALSE(is_valid_item(potion));
            }
            EXPECT_FALSE(is_valid_item(you.inv[6]));
            EXPECT_EQ(you.religion, GOD_NO_GOD);
        }
    }
    EXPECT_FALSE(ghoul_berserk);
    // The shield checks above run only when a shield turns up, so this makes sure that they ran at
    // all.
    EXPECT_TRUE(shield_seen);
    EXPECT_TRUE(ring_mail_seen);
    // Comparing whole sets catches both an unexpected kind and a listed kind that never came up.
    EXPECT_EQ(potions_seen, (std::set<int>{POT_HEALING, POT_HEAL_WOUNDS, POT_SPEED, POT_MIGHT,
                                           POT_BERSERK_RAGE}));
    EXPECT_EQ(weapons_seen, (std::set<int>{WPN_DAGGER, WPN_HAND_AXE, WPN_CLUB, WPN_SPEAR,
                                           WPN_QUARTERSTAFF, WPN_SHORT_SWORD}));
}

// Each weapon-and-armour case, set up by hand from chosen skills: the
// outcome does not depend on how the raises fell.
TEST_F(WandererKitTest, WeaponAndArmourFollowTheFirstCaseThatApplies)
{
    // Skills not listed in a row stay untrained. The longest rows hold three skills, which with
    // the end mark fill all four places.
    struct
    {
        const char* what;
        int species;
        int skills[4][2]; // skill, level; -1 ends
        int weapon;
        bool ring_mail, shield, secondary, potion;
    } const cases[] = {
        {"nothing trained: short sword, secondary armour, potion",
         SP_HUMAN,
         {{-1, 0}},
         WPN_SHORT_SWORD,
         false,
         false,
         true,
         true},
        {"long blades with fighting: short sword",
         SP_HUMAN,
         {{SK_LONG_BLADES, 2}, {SK_FIGHTING, 1}, {-1, 0}},
         WPN_SHORT_SWORD,
         false,
         false,
         true,
         false},
        {"armour: ring mail, no potion",
         SP_HUMAN,
         {{SK_ARMOUR, 1}, {SK_FIGHTING, 1}, {SK_AXES, 1}, {-1, 0}},
         WPN_HAND_AXE,
         true,
         false,
         false,
         false},
        {"shields with a spear",
         SP_HUMAN,
         {{SK_SHIELDS, 1}, {SK_FIGHTING, 1}, {SK_POLEARMS, 2}, {-1, 0}},
         WPN_SPEAR,
         false,
         true,
         false,
         false},
        {"shields with staves: no shield, keeps nothing",
         SP_HUMAN,
         {{SK_SHIELDS, 1}, {SK_FIGHTING, 1}, {SK_STAVES, 2}, {-1, 0}},
         WPN_QUARTERSTAFF,
         false,
         false,
         true,
         false},
        {"a dagger keeps the potion",
         SP_HUMAN,
         {{SK_FIGHTING, 1}, {SK_SHORT_BLADES, 1}, {-1, 0}},
         WPN_DAGGER,
         false,
         false,
         true,
         true},
        {"a mummy has no potion", SP_MUMMY, {{-1, 0}}, WPN_SHORT_SWORD, false, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        make(c.species, JOB_WANDERER);
        for (const auto& entry : c.skills)
        {
            if (entry[0] < 0)
                break;
            you.skills[entry[0]] = static_cast<unsigned char>(entry[1]);
        }
        // Only the equipment step is called, not the whole kit, so no random raises are added to
        // the row's skills.
        give_wanderer_equipment();

        EXPECT_EQ(you.inv[0].base_type, OBJ_WEAPONS);
        EXPECT_EQ(you.inv[0].sub_type, c.weapon);
        EXPECT_EQ(you.equip[EQ_WEAPON], 0);
        EXPECT_EQ(you.inv[2].sub_type, c.ring_mail ? ARM_RING_MAIL : ARM_ROBE);
        EXPECT_EQ(you.equip[EQ_BODY_ARMOUR], 2);
        EXPECT_EQ(is_valid_item(you.inv[4]), c.shield);
        if (c.shield)
        {
            EXPECT_EQ(you.inv[4].sub_type, ARM_SHIELD);
            EXPECT_EQ(you.equip[EQ_SHIELD], 4);
        }
        EXPECT_EQ(is_valid_item(you.inv[5]), c.secondary);
        if (c.secondary)
        {
            EXPECT_EQ(you.inv[5].base_type, OBJ_ARMOUR);
            int worn_at = 0;
            // The kind of secondary armour is not fixed, so this counts the places that wear
            // inventory slot 5 and expects exactly one.
            for (const int e : {EQ_BOOTS, EQ_HELMET, EQ_GLOVES, EQ_CLOAK})
                worn_at += you.equip[e] == 5;
            EXPECT_EQ(worn_at, 1);
        }
        EXPECT_EQ(is_valid_item(you.inv[3]), c.potion);
    }
}

TEST_F(WandererKitTest, LevelsTheSpeciesCannotUseMoveToAnUntrainedSkill)
{
    struct
    {
        int species, skill, level;
    } const cases[] = {
        {SP_DEMIGOD, SK_INVOCATIONS, 2},
        {SP_TROLL, SK_ARMOUR, 2},
        {SP_OGRE, SK_ARMOUR, 1},
        {SP_SPRIGGAN, SK_ARMOUR, 1},
        {SP_GREEN_DRACONIAN, SK_ARMOUR, 2},
    };
    for (const auto& c : cases)
    {
        for (uint32_t seed = 1; seed <= 20; ++seed)
        {
            SCOPED_TRACE(c.species * 100 + seed);
            make(c.species, JOB_WANDERER, seed);
            // Fighting is trained beforehand, so it must not receive the moved level and has to
            // stay at 1.
            you.skills[SK_FIGHTING] = 1;
            you.skills[c.skill] = static_cast<unsigned char>(c.level);
            give_wanderer_equipment();
            EXPECT_EQ(you.skills[c.skill], 0);
            EXPECT_EQ(you.skills[SK_FIGHTING], 1);
            int moved_to = 0, total = 0;
            for (int sk = 0; sk < NUM_SKILLS; ++sk)
            {
                total += you.skills[sk];
                // Looks for the level arriving in one piece. For a Demigod with Invocations 2 the
                // total is 3 and one other skill holds 2; a split into 1 and 1 would keep the
                // total but leave this count at 0.
                if (sk != SK_FIGHTING && you.skills[sk] == c.level)
                    ++moved_to;
            }
            EXPECT_EQ(total, 1 + c.level);
            EXPECT_EQ(moved_to, 1);
            EXPECT_EQ(you.inv[2].sub_type, ARM_ROBE);
        }
    }
}

// Every draw of the kit in its order, replayed from the seed.
TEST_F(WandererKitTest, TheRaisesAreDrawnInListOrderWithRefusalsDrawnAgain)
{
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(kit(SP_HUMAN, JOB_WANDERER, "", seed));
        // The copy has to be taken here, because the next call sets up the same global player
        // again.
        const FixedVector<unsigned char, NUM_SKILLS> made = you.skills;

        // The same seed restarts the random numbers, so the draws below repeat those the kit used.
        // One draw too many or too few would shift every later one.
        make(SP_HUMAN, JOB_WANDERER, seed);
        static const int list_1[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 38, 39};
        std::vector<int> l1(std::begin(list_1), std::end(list_1));
        // Each longer list puts its own skills before the earlier ones, giving sizes of 11, 16, 28
        // and 34. A draw picks a position, so the order within a list matters as much as its
        // contents.
        std::vector<int> l2 = {0, 1, 4, 5, 6};
        l2.insert(l2.end(), l1.begin(), l1.end());
        std::vector<int> l3 = {8, 9, 10, 25, 26, 27, 33, 34, 35, 36, 0, 1, 2, 4, 5, 6, 7};
        l3.insert(l3.end(), l1.begin(), l1.end());
        std::vector<int> l4 = {28, 29, 30, 31, 32, 37};
        l4.insert(l4.end(), l3.begin(), l3.end());
        int skills[NUM_SKILLS] = {};
        const auto raise = [&](const std::vector<int>& list, int n, bool magic)
        {
            while (n > 0)
            {
                const int sk = list[random2(static_cast<int>(list.size()))];
                // A refused draw uses up a random number but not a raise. With the magic limit on,
                // skill 25 at level 1 is refused while skill 12 at level 1 goes to 2; without it,
                // skills 38 and 39 can reach 2 as well.
                if (skills[sk] > 1 || (magic && sk > 24 && skills[sk] != 0))
                    continue;
                ++skills[sk];
                --n;
            }
        };
        // The calls must stay in this order, since the limits depend on the levels already given.
        raise(l1, 2, false);
        raise(l2, 3, false);
        raise(l3, 3, true);
        raise(l4, 2, true);
        for (int sk = 0; sk < NUM_SKILLS; ++sk)
        {
            EXPECT_EQ(made[sk], skills[sk]) << sk;
        }
    }
}
} // namespace
