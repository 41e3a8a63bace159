// The numbers of the player's casting: power with and without enhancers,
// the failure chance and its words, nutrition, the spell list's bars and
// ranges; and what a cast trains and sets off, on a fixture player with a
// seeded generator.
#include "magic/spl-cast.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "equip_fixture.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "game/startup.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "magic/spl-util.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/env.h"

namespace
{
// A Human of stats 10 without skills or equipment, with a large pool of
// experience for practice.
class SpellCastTest : public EquipTest
{
protected:
    void SetUp() override
    {
        EquipTest::SetUp();
        you.skills.init(0);
        you.skill_points.init(0);
        you.skill_training.init(true);
        you.exp_pool = 0;
        you.duration.init(0);
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.wield_effect = 0;
        you.piety = 0;
        you.penance.init(0);
        seed_random(7);
    }

    static item_record staff(int type) { return make_item(OBJ_STAVES, type); }
    static item_record armour(int type, uint32_t flags = 0)
    {
        return make_item(OBJ_ARMOUR, type, flags);
    }
};
} // namespace

TEST_F(SpellCastTest, PowerFromSkillsIntelligenceAndTheCurve)
{
    const struct
    {
        int spell, spellcasting, school_a, school_b, intel, power;
    } cases[] = {
        // 5 + 20 = 25, by intelligence 37, then the cap of 25.
        {SPELL_MAGIC_DART, 10, 10, 0, 15, 25},
        // Two schools share: 0 + 20 / 2 + 20 / 2.
        {SPELL_BOLT_OF_FIRE, 0, 10, 10, 10, 20},
        {SPELL_BOLT_OF_FIRE, 1, 10, 10, 10, 20}, // Spellcasting counts by halves
        {SPELL_BOLT_OF_FIRE, 2, 10, 10, 10, 21},
        // 13 + 27 + 27 = 67, by intelligence 201, along the curve 112.
        {SPELL_BOLT_OF_FIRE, 27, 27, 27, 30, 112},
        // 50 by intelligence 100 becomes 75 on the curve.
        {SPELL_BOLT_OF_FIRE, 0, 25, 25, 20, 75},
        // A school-less spell takes Spellcasting alone.
        {SPELL_SMITING, 20, 0, 0, 10, 10},
    };
    for (const auto& c : cases)
    {
        you.skills.init(0);
        you.skills[SK_SPELLCASTING] = c.spellcasting;
        you.skills[SK_CONJURATIONS] = c.school_a;
        you.skills[SK_FIRE_MAGIC] = c.school_b;
        you.stat_int = c.intel;
        EXPECT_EQ(c.power, spell_power_of(c.spell, true, false)) << c.spell << " " << c.intel;
    }
    // Unscaled, the raw sum.
    you.skills.init(0);
    you.skills[SK_CONJURATIONS] = 10;
    you.stat_int = 20;
    EXPECT_EQ(20, spell_power_of(SPELL_MAGIC_DART, false, true));
}

TEST_F(SpellCastTest, EnhancersMultiplyAndWizardryAdds)
{
    you.skills[SK_FIRE_MAGIC] = 10;
    you.skills[SK_TRANSMUTATIONS] = 10;
    // Ignite Poison (Fire and Transmutation): 10 + 10 = 20.
    EXPECT_EQ(20, spell_power_of(SPELL_IGNITE_POISON, true, false));

    // Three fire enhancers: 20, 30, 45, 67, then the curve 58.
    equip(EQ_WEAPON, 0, staff(STAFF_FIRE));
    equip(EQ_LEFT_RING, 1, make_item(OBJ_JEWELLERY, RING_FIRE));
    equip(EQ_RIGHT_RING, 2, make_item(OBJ_JEWELLERY, RING_FIRE));
    EXPECT_EQ(3, school_enhancement(SPTYP_FIRE));
    EXPECT_EQ(58, spell_power_of(SPELL_IGNITE_POISON, true, false));
    EXPECT_EQ(20, spell_power_of(SPELL_IGNITE_POISON, true, true)); // raw: no enhancers
    // Ice pays for fire.
    EXPECT_EQ(-3, school_enhancement(SPTYP_ICE));
    EXPECT_EQ(0, school_enhancement(SPTYP_FIRE | SPTYP_ICE));

    // A staff of fire and a ring of ice cancel for a fire spell.
    equip(EQ_RIGHT_RING, 2, make_item(OBJ_JEWELLERY, RING_ICE));
    you.equip[EQ_LEFT_RING] = -1;
    EXPECT_EQ(0, school_enhancement(SPTYP_FIRE));
    EXPECT_EQ(20, spell_power_of(SPELL_IGNITE_POISON, true, false));

    // The lantern of shadows takes two; a negative enhancement halves.
    you.equip[EQ_RIGHT_RING] = -1;
    you.wield_effect = WIELD_EFFECT_LANTERN;
    EXPECT_EQ(-1, school_enhancement(SPTYP_FIRE));
    EXPECT_EQ(10, spell_power_of(SPELL_IGNITE_POISON, true, false));
    EXPECT_EQ(-2, school_enhancement(SPTYP_TRANSLOCATION));
    you.wield_effect = 0;

    // A staff of wizardry adds its 4 points before the scaling.
    equip(EQ_WEAPON, 0, staff(STAFF_WIZARDRY));
    you.stat_int = 20;
    EXPECT_EQ(48, spell_power_of(SPELL_IGNITE_POISON, true, false));
    EXPECT_EQ(40, spell_power_of(SPELL_IGNITE_POISON, true, true));
}

TEST_F(SpellCastTest, PowerNeverPassesTwoHundred)
{
    you.skills.init(27);
    you.stat_int = 127;
    equip(EQ_WEAPON, 0, staff(STAFF_CONJURATION));
    equip(EQ_BODY_ARMOUR, 1, make_item(OBJ_ARMOUR, ARM_ROBE, 0, SPARM_ARCHMAGI));
    for (int spell = 1; spell < NUM_SPELLS; ++spell)
    {
        if (is_valid_spell(spell))
        {
            const int power = spell_power_of(spell, true, false);
            EXPECT_LE(power, 200) << spell;
            if (spell_power_cap(spell) > 0)
            {
                EXPECT_LE(power, spell_power_cap(spell)) << spell;
            }
        }
    }
    EXPECT_EQ(200, spell_power_of(SPELL_BOLT_OF_FIRE, true, false));
}

TEST_F(SpellCastTest, FailureTable)
{
    // 60 - 0 - 20 + 3 = 43, mapped to 45.
    EXPECT_EQ(45, spell_failure_rate(SPELL_MAGIC_DART));
    EXPECT_STREQ("Fair", spell_success_word(spell_failure_rate(SPELL_MAGIC_DART)));

    // Conjurations 8 gives a raw power of 16: 43 - 96 = -53, mapped to 14.
    you.skills[SK_CONJURATIONS] = 8;
    EXPECT_EQ(14, spell_failure_rate(SPELL_MAGIC_DART));
    // Plate mail with no Armour skill adds 20 x 6 - 15 = 105: 52 stays.
    equip(EQ_BODY_ARMOUR, 1, armour(ARM_PLATE_MAIL));
    EXPECT_EQ(52, spell_failure_rate(SPELL_MAGIC_DART));
    // Armour skill and strength take some off: 10 x 15 / 15 = 10.
    you.skills[SK_ARMOUR] = 10;
    you.stat_str = 15;
    EXPECT_EQ(45, spell_failure_rate(SPELL_MAGIC_DART)); // 42 maps to 45
    // Elven make takes 20 off; dwarven adds 10, less 10 for a dwarf.
    you.skills[SK_ARMOUR] = 0;
    equip(EQ_BODY_ARMOUR, 1, armour(ARM_PLATE_MAIL, ISFLAG_ELVEN));
    EXPECT_EQ(40, spell_failure_rate(SPELL_MAGIC_DART)); // 32 maps to 40
    equip(EQ_BODY_ARMOUR, 1, armour(ARM_PLATE_MAIL, ISFLAG_DWARVEN));
    EXPECT_EQ(62, spell_failure_rate(SPELL_MAGIC_DART));
    you.species = SP_MOUNTAIN_DWARF;
    EXPECT_EQ(52, spell_failure_rate(SPELL_MAGIC_DART));
    you.species = SP_HUMAN;
    // A robe costs nothing (20 x 0 - 15 is below 0).
    equip(EQ_BODY_ARMOUR, 1, armour(ARM_ROBE));
    EXPECT_EQ(14, spell_failure_rate(SPELL_MAGIC_DART));
    you.equip[EQ_BODY_ARMOUR] = -1;

    // Slow weapons: an executioner's axe (speed 20) adds 12; a dagger
    // nothing.
    equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_EXECUTIONERS_AXE));
    EXPECT_EQ(16, spell_failure_rate(SPELL_MAGIC_DART)); // -41 maps to 16
    equip(EQ_WEAPON, 0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    EXPECT_EQ(14, spell_failure_rate(SPELL_MAGIC_DART));
    you.equip[EQ_WEAPON] = -1;

    // Shields.
    const struct
    {
        int shield, species, fail;
    } shields[] = {
        {ARM_BUCKLER, SP_HUMAN, 14},      // -48
        {ARM_SHIELD, SP_HUMAN, 18},       // -38
        {ARM_LARGE_SHIELD, SP_HUMAN, 22}, // -23
        {ARM_LARGE_SHIELD, SP_OGRE, 18},  // -33
        {ARM_LARGE_SHIELD, SP_TROLL, 18}, {ARM_LARGE_SHIELD, SP_RED_DRACONIAN, 18},
    };
    for (const auto& c : shields)
    {
        you.species = static_cast<species_type>(c.species);
        equip(EQ_SHIELD, 3, armour(c.shield));
        EXPECT_EQ(c.fail, spell_failure_rate(SPELL_MAGIC_DART)) << c.shield << " " << c.species;
    }
    you.species = SP_HUMAN;
    you.equip[EQ_SHIELD] = -1;

    // Forms add after the table.
    const struct
    {
        int form, fail;
    } forms[] = {{TRAN_SPIDER, 24}, {TRAN_BAT, 24}, {TRAN_BLADE_HANDS, 34}, {TRAN_STATUE, 14}};
    for (const auto& c : forms)
    {
        you.attribute[ATTR_CURRENT_FORM] = c.form;
        EXPECT_EQ(c.fail, spell_failure_rate(SPELL_MAGIC_DART)) << c.form;
    }
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;

    // Higher levels: Fireball (6) adds 150.
    you.skills.init(0);
    EXPECT_EQ(100, spell_failure_rate(SPELL_FIREBALL)); // 190 stops at 100
    EXPECT_STREQ("Useless", spell_success_word(100));
}

TEST_F(SpellCastTest, FailureMultiplierOfWizardryAndTheGods)
{
    // The staff's 4 points: 100, 87, 79, 74, 71.
    equip(EQ_WEAPON, 0, staff(STAFF_WIZARDRY));
    EXPECT_EQ(45 * 71 / 100, spell_failure_rate(SPELL_MAGIC_DART));

    // Viruvor's favour for Conjuration and Summoning starts at 67; the
    // multiplier stops at 50.
    you.religion = GOD_VIRUVOR;
    you.piety = 50;
    EXPECT_EQ(45 * 50 / 100, spell_failure_rate(SPELL_MAGIC_DART));
    EXPECT_EQ(45 * 71 / 100, spell_failure_rate(SPELL_STRIKING)); // no school
    you.equip[EQ_WEAPON] = -1;
    EXPECT_EQ(45 * 67 / 100, spell_failure_rate(SPELL_SUMMON_SMALL_MAMMALS));
    you.piety = 49;
    EXPECT_EQ(45, spell_failure_rate(SPELL_MAGIC_DART));
    you.piety = 100;
    you.penance[GOD_VIRUVOR] = 3;
    EXPECT_EQ(45, spell_failure_rate(SPELL_MAGIC_DART));
    you.religion = GOD_NO_GOD;

    // Draconians take Dragon Form more easily: a raw power of 13 + 27 + 27
    // = 67, 58 on the curve, gives 60 - 348 - 20 + 260 = -48, mapped to 14,
    // then x 70 / 100.
    you.skills[SK_SPELLCASTING] = 27;
    you.skills[SK_FIRE_MAGIC] = 27;
    you.skills[SK_TRANSMUTATIONS] = 27;
    EXPECT_EQ(14, spell_failure_rate(SPELL_DRAGON_FORM));
    you.species = SP_RED_DRACONIAN;
    EXPECT_EQ(9, spell_failure_rate(SPELL_DRAGON_FORM));
    // Statue Form (level 6): 13 + 27 = 40; 60 - 240 - 20 + 150 = -50.
    EXPECT_EQ(14, spell_failure_rate(SPELL_STATUE_FORM));
}

TEST_F(SpellCastTest, WordsForChancesAndHunger)
{
    const struct
    {
        int fail;
        const char* word;
    } words[] = {
        {100, "Useless"},  {99, "Terrible"}, {78, "Terrible"}, {77, "Cruddy"},
        {72, "Cruddy"},    {71, "Bad"},      {65, "Bad"},      {64, "Very Poor"},
        {60, "Very Poor"}, {59, "Poor"},     {51, "Poor"},     {50, "Fair"},
        {41, "Fair"},      {40, "Good"},     {36, "Good"},     {35, "Very Good"},
        {29, "Very Good"}, {28, "Great"},    {23, "Great"},    {22, "Excellent"},
        {1, "Excellent"},  {0, "Perfect"},   {-5, "Perfect"},
    };
    for (const auto& c : words)
        EXPECT_STREQ(c.word, spell_success_word(c.fail)) << c.fail;

    const struct
    {
        int spell, intel, spellcasting, hunger;
        const char* word;
    } hunger[] = {
        {SPELL_MAGIC_DART, 10, 5, 0, "None"},     {SPELL_MAGIC_DART, 10, 0, 50, "Apple"},
        {SPELL_MAGIC_DART, 10, 3, 20, "Grape"},   {SPELL_MAGIC_DART, 10, 4, 10, "Grape"},
        {SPELL_FIREBALL, 10, 0, 550, "Ration"},   {SPELL_FIREBALL, 10, 10, 450, "Choko"},
        {SPELL_ICE_STORM, 10, 0, 1000, "Ration"}, {SPELL_STING, 1, 0, 50, "Apple"},
        {SPELL_BONE_SHARDS, 10, 1, 150, "Choko"}, {SPELL_BONE_SHARDS, 10, 2, 140, "Apple"},
    };
    for (const auto& c : hunger)
    {
        you.stat_int = c.intel;
        you.skills[SK_SPELLCASTING] = c.spellcasting;
        EXPECT_EQ(c.hunger, spell_hunger(c.spell)) << c.spell << " " << c.spellcasting;
        EXPECT_STREQ(c.word, spell_hunger_word(c.spell)) << c.spell << " " << c.spellcasting;
    }
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_STREQ("N/A", spell_hunger_word(SPELL_FIREBALL));
    you.is_undead = US_SEMI_UNDEAD;
    EXPECT_STREQ("Ration", spell_hunger_word(SPELL_FIREBALL));
}

TEST_F(SpellCastTest, BarsAndRangeTexts)
{
    const struct
    {
        int power, bars;
    } bars[] = {{-1, -1}, {0, 1},  {4, 1},  {5, 2},   {14, 3},  {15, 4},   {25, 5},
                {49, 6},  {50, 7}, {75, 8}, {100, 9}, {149, 9}, {150, 10}, {200, 10}};
    for (const auto& c : bars)
        EXPECT_EQ(c.bars, power_to_bars(c.power)) << c.power;
    static const int thresholds[] = {3, 6, 9};
    EXPECT_EQ(0, threshold_index(2, thresholds, 3));
    EXPECT_EQ(2, threshold_index(6, thresholds, 3));
    EXPECT_EQ(3, threshold_index(99, thresholds, 3));

    // Magic Dart (cap 25: five bars) at power 25 and at 12.
    you.skills[SK_CONJURATIONS] = 13; // 26, capped at 25
    EXPECT_EQ(5, spell_power_bar_count(SPELL_MAGIC_DART));
    EXPECT_EQ("#####", spell_power_bars(SPELL_MAGIC_DART));
    you.skills[SK_CONJURATIONS] = 6;
    EXPECT_EQ("###..", spell_power_bars(SPELL_MAGIC_DART));
    EXPECT_EQ(-1, spell_power_bar_count(SPELL_IDENTIFY));
    EXPECT_EQ("N/A", spell_power_bars(SPELL_IDENTIFY));

    EXPECT_EQ("@------->", spell_range_string(SPELL_MAGIC_DART));
    EXPECT_EQ("N/A", spell_range_string(SPELL_IDENTIFY));
    EXPECT_EQ("@>", spell_range_string(SPELL_FREEZE));

    // Lightning Bolt at power 100 (50 by intelligence 30, on the curve)
    // reaches 9 of its 12.
    you.skills[SK_CONJURATIONS] = 25;
    you.skills[SK_AIR_MAGIC] = 25;
    you.stat_int = 30;
    EXPECT_EQ(9, spell_range_at_power(SPELL_LIGHTNING_BOLT));
    EXPECT_EQ(12, spell_range_at_power(SPELL_LIGHTNING_BOLT, 200));
    EXPECT_EQ("@-------->...", spell_range_string(SPELL_LIGHTNING_BOLT));
    // Flame Tongue at power 20: 3 of 4.
    you.skills.init(0);
    you.skills[SK_CONJURATIONS] = 5;
    you.skills[SK_FIRE_MAGIC] = 5;
    you.stat_int = 20;
    EXPECT_EQ("@-->.", spell_range_string(SPELL_FLAME_TONGUE));
}

// The draws of practice come in the order of the rules: with an empty pool
// the skills take none, so the generator stands where a replay of those
// draws leaves it.
TEST_F(SpellCastTest, PracticeDrawsInItsOrder)
{
    you.exp_pool = 0;
    const struct
    {
        int spell;
        bool spellcasting, success;
    } cases[] = {
        {SPELL_FIREBALL, true, true},    {SPELL_FIREBALL, false, true},
        {SPELL_MAGIC_DART, true, false}, {SPELL_MINOR_HEALING, true, true}, // Holy: no skill
        {SPELL_SMITING, true, false},
    };
    for (const auto& c : cases)
    {
        for (int seed = 1; seed <= 20; ++seed)
        {
            seed_random(seed);
            practise_spell_skills(c.spell, c.spellcasting, c.success);
            const uint32_t after = random_u32();

            seed_random(seed);
            const int level = spell_level_of(c.spell);
            if (!c.success)
                random2(10);
            const int schools = spell_schools_of(c.spell) & ~SPTYP_HOLY;
            for (int bit = 0; bit <= SPTYP_LAST_EXPONENT; ++bit)
                if (schools & (1 << bit))
                {
                    random2(level + 1);
                    one_chance_in(5);
                }
            if (c.spellcasting && !one_chance_in(3))
                random2(random2(level) + 1);
            EXPECT_EQ(random_u32(), after) << c.spell << " " << seed;
        }
    }
}

TEST_F(SpellCastTest, PracticeTrainsTheSchoolsAndSpellcasting)
{
    you.exp_pool = 20000;
    seed_random(3);
    for (int i = 0; i < 10; ++i)
        practise_spell_skills(SPELL_FIREBALL, true, true);
    EXPECT_GT(you.skill_points[SK_CONJURATIONS], 0);
    EXPECT_GT(you.skill_points[SK_FIRE_MAGIC], 0);
    EXPECT_GT(you.skill_points[SK_SPELLCASTING], 0);
    EXPECT_EQ(0, you.skill_points[SK_ICE_MAGIC]);

    // A failed level 1 cast of one school trains by the bonus point alone:
    // never more than one pass a cast.
    you.skill_points.init(0);
    int trained = 0;
    for (int i = 0; i < 100; ++i)
    {
        const int before = you.skill_points[SK_NECROMANCY];
        practise_spell_skills(SPELL_PAIN, false, false);
        const int gain = you.skill_points[SK_NECROMANCY] - before;
        EXPECT_LE(gain, 10);
        trained += gain > 0;
    }
    EXPECT_GT(trained, 60);
    EXPECT_LT(trained, 95);
    EXPECT_EQ(0, you.skill_points[SK_SPELLCASTING]);
}

TEST_F(SpellCastTest, AFireSpellDriesTheIcyShieldUnlessItFailed)
{
    you.duration[DUR_CONDENSATION_SHIELD] = 12;
    spell_cast_side_effects(SPELL_THROW_FLAME, true);
    EXPECT_EQ(12, you.duration[DUR_CONDENSATION_SHIELD]);
    spell_cast_side_effects(SPELL_THROW_FROST, false);
    EXPECT_EQ(12, you.duration[DUR_CONDENSATION_SHIELD]);
    said();
    spell_cast_side_effects(SPELL_THROW_FLAME, false);
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);
    EXPECT_EQ("Your icy shield evaporates.\n", said());
}

TEST_F(SpellCastTest, NecromutationCostsAGoodGod)
{
    const struct
    {
        int god;
        bool god_acting;
        int spell;
        bool kept;
    } cases[] = {
        {GOD_ZIN, false, SPELL_NECROMUTATION, false},
        {GOD_SHINING_ONE, false, SPELL_NECROMUTATION, false},
        {GOD_VEDIREDI, false, SPELL_NECROMUTATION, false},
        {GOD_ZIN, true, SPELL_NECROMUTATION, true},
        {GOD_MAKHLEB, false, SPELL_NECROMUTATION, true},
        {GOD_ZIN, false, SPELL_PAIN, true},
    };
    for (const auto& c : cases)
    {
        you.religion = static_cast<god_type>(c.god);
        you.piety = 80;
        if (c.god_acting)
            yorel_state.enter_god_action(GOD_XOM, false);
        said();
        spell_cast_side_effects(c.spell, false);
        if (c.god_acting)
            yorel_state.leave_god_action(GOD_XOM);
        EXPECT_EQ(c.kept ? c.god : GOD_NO_GOD, you.religion) << c.god << " " << c.spell;
        // The god judges the necromancy first; a good god then casts the
        // necromutant out.
        const std::string text = said();
        const std::string lost = "You have lost your religion!\n";
        const bool lost_said =
            text.size() >= lost.size() && text.compare(text.size() - lost.size(), lost.size(), lost) == 0;
        EXPECT_EQ(!c.kept, lost_said) << c.god << ": " << text;
    }
    // A failed cast does nothing of it.
    you.religion = GOD_ZIN;
    spell_cast_side_effects(SPELL_NECROMUTATION, true);
    EXPECT_EQ(GOD_ZIN, you.religion);
}

TEST_F(SpellCastTest, MonstersThatSeeTheCasterNotice)
{
    update_player_los();
    monsters& watcher = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    watcher.behaviour = BEH_WANDER;
    watcher.foe = MHITNOT;
    spell_cast_side_effects(SPELL_BLINK, true);
    EXPECT_EQ(BEH_WANDER, watcher.behaviour); // a failed cast stops early
    spell_cast_side_effects(SPELL_BLINK, false);
    EXPECT_EQ(BEH_SEEK, watcher.behaviour);
    EXPECT_EQ(MHITYOU, watcher.foe);
}

TEST_F(SpellCastTest, StavesTellThemselvesBySkill)
{
    const struct
    {
        int type, skill, level;
        bool known;
    } cases[] = {
        {STAFF_WIZARDRY, SK_SPELLCASTING, 4, true},
        {STAFF_WIZARDRY, SK_SPELLCASTING, 3, false},
        {STAFF_ENERGY, SK_SPELLCASTING, 27, false}, // only by casting
        {STAFF_FIRE, SK_FIRE_MAGIC, 4, true},
        {STAFF_FIRE, SK_ICE_MAGIC, 27, false},
        {STAFF_COLD, SK_ICE_MAGIC, 5, true},
        {STAFF_POISON, SK_POISON_MAGIC, 4, true},
        {STAFF_DEATH, SK_NECROMANCY, 4, true},
        {STAFF_CONJURATION, SK_CONJURATIONS, 4, true},
        {STAFF_ENCHANTMENT, SK_ENCHANTMENTS, 4, true},
        {STAFF_SUMMONING, SK_SUMMONINGS, 4, true},
        {STAFF_AIR, SK_AIR_MAGIC, 4, true},
        {STAFF_EARTH, SK_EARTH_MAGIC, 4, true},
        {STAFF_EARTH, SK_AIR_MAGIC, 4, false},
        {STAFF_CHANNELING, SK_SPELLCASTING, 27, false},
    };
    for (const auto& c : cases)
    {
        clear_item_type_ids();
        you.skills.init(0);
        you.skills[c.skill] = c.level;
        item_record& held = equip(EQ_WEAPON, 0, staff(c.type));
        said();
        EXPECT_EQ(c.known, identify_staff_by_casting(held, SPELL_NO_SPELL)) << c.type;
        EXPECT_EQ(c.known, type_is_identified(held)) << c.type;
        if (c.known)
        {
            EXPECT_TRUE(item_fully_identified(held)) << c.type;
            EXPECT_TRUE(you.redraw_weapon);
            EXPECT_EQ("You are wielding " + item_name(held, DESC_NOCAP_A) + ".\n", said());
        }
        you.redraw_weapon = false;
    }
    // Known already: true, and nothing said.
    clear_item_type_ids();
    item_record& held = equip(EQ_WEAPON, 0, staff(STAFF_AIR));
    set_item_id_state(held, IDSTATE_KNOWN);
    said();
    EXPECT_TRUE(identify_staff_by_casting(held, SPELL_NO_SPELL));
    EXPECT_EQ("", said());
}

// With a spell the staff is told with a chance of the better of its skill
// and Spellcasting, in percent.
TEST_F(SpellCastTest, StavesTellThemselvesByCasting)
{
    const struct
    {
        int type, spell, skill, spellcasting, chance;
    } cases[] = {
        {STAFF_FIRE, SPELL_THROW_FROST, 20, 0, 0}, // Fire Magic does not count
        {STAFF_FIRE, SPELL_THROW_FROST, 0, 0, 0},
        {STAFF_COLD, SPELL_THROW_FLAME, 0, 15, 15}, // Spellcasting raises it
        {STAFF_ENERGY, SPELL_MAGIC_DART, 0, 25, 25},
        {STAFF_AIR, SPELL_STONE_ARROW, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        for (int seed = 1; seed <= 10; ++seed)
        {
            clear_item_type_ids();
            you.skills.init(0);
            you.skills[SK_SPELLCASTING] = c.spellcasting;
            you.skills[SK_FIRE_MAGIC] = c.skill;
            item_record& held = equip(EQ_WEAPON, 0, staff(c.type));
            seed_random(seed);
            const bool expected = x_in_y_chance(c.chance, 100);
            seed_random(seed);
            EXPECT_EQ(expected, identify_staff_by_casting(held, c.spell)) << c.type << " " << seed;
        }
    }

    // Casting with a wielded staff tries it, even when the cast failed.
    clear_item_type_ids();
    you.skills.init(0);
    you.skills[SK_SPELLCASTING] = 27;
    item_record& held = equip(EQ_WEAPON, 0, staff(STAFF_CONJURATION));
    for (int i = 0; i < 200 && !type_is_identified(held); ++i)
        spell_cast_side_effects(SPELL_MAGIC_DART, true);
    EXPECT_TRUE(type_is_identified(held));
}

TEST_F(SpellCastTest, DispatchSupports)
{
    EXPECT_EQ(BEAM_COLD, touch_spell_flavour(SPELL_FREEZE));
    EXPECT_EQ(BEAM_NONE, touch_spell_flavour(SPELL_CONFUSING_TOUCH));

    EXPECT_TRUE(check_mapping_allowed());
    EXPECT_EQ("", said());
    env.level_flags |= BFLAG_NOT_MAPPABLE;
    EXPECT_FALSE(check_mapping_allowed());
    EXPECT_EQ("You feel momentarily disoriented.\n", said());
    env.level_flags &= ~BFLAG_NOT_MAPPABLE;
}

TEST_F(SpellCastTest, EvaporateTakesAPotion)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    give(1, make_item(OBJ_WEAPONS, WPN_DAGGER));

    keys("a");
    EXPECT_EQ(0, evaporate_choose_potion());
    EXPECT_NE(std::string::npos, seen().find("Where do you want to aim your"));

    keys("b");
    EXPECT_EQ(-1, evaporate_choose_potion());
    EXPECT_NE(std::string::npos, seen().find("This spell works only on potions!"));

    keys("\x1b");
    EXPECT_EQ(-1, evaporate_choose_potion());
    EXPECT_NE(std::string::npos, seen().find("Okay, then."));
}
