// The ghost record's defaults and its disk form; ghosts made from the
// character and random Pandemonium lords, the bones list and its
// validation, and the ghosts tag.
#include "files/ghost.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "dungeon_rules/transit.h"
#include "files/ghost_make.h"
#include "files/tag_file.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "items/itemprop_brands.h"
#include "items/randname.h"
#include "magic/spl-util.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"
#include "player/skills2.h"
#include "player_fixture.h"
#include "religion/religion.h"

// Checks a ghost's whole path: the record and its disk bytes, its making from the character or as
// a random lord, the gathering of the bones list, the rules that list must pass, and the tag that
// stores it. The code under test works on globals (you, menv, ghost_records, transit_followers),
// so a test sets those first, calls, then compares. Tests on the GhostMaking fixture have ghosts,
// followers and random state put back afterwards; the plain tests tidy ghost_records themselves.
// Most expectations are worked numbers, so a changed formula, bound or field width shows up here.
typedef std::vector<unsigned char> bytes;

TEST(GhostRecord, DefaultsAndReset)
{
    ghost_record g;
    EXPECT_EQ(100, g.species);
    EXPECT_EQ(100, g.job);
    EXPECT_EQ(10, g.speed);
    EXPECT_EQ(0, g.flight);
    g.name = "Wendel";
    g.speed = 13;
    g.spells[1] = 48;
    // Only part of the record goes back to its defaults: a spell set before reset is still there
    // after it. Code that needs empty spell slots must clear them or start from a new record.
    g.reset();
    EXPECT_EQ("", g.name);
    EXPECT_EQ(10, g.speed);
    EXPECT_EQ(48, g.spells[1]) << "reset leaves the spells";
}

TEST(GhostRecord, DiskFormRoundTripsAndCutsTheName)
{
    ghost_record g;
    g.name = "Wendel";
    g.species = 32;
    g.religion = 5;
    g.top_skill = 19;
    g.top_skill_level = 27;
    g.experience_level = 14;
    g.max_hit_points = 400;
    g.evasion = 60;
    g.armour_class = -4;
    g.damage = 50;
    g.speed = 13;
    g.sees_invisible = true;
    g.brand = 22;
    // One resistance, one vulnerability and one flag, so that a positive, a negative and a boolean
    // value all pass through the byte form.
    g.resistances = monster_resist_def(RESIST_FIRE | VULN_COLD | RESIST_STICKY_FLAME);
    g.casts_spells = true;
    g.shifting_colour = true;
    g.flight = 1;
    g.spells[0] = 5;
    g.spells[5] = NUM_SPELLS - 1;

    bytes b;
    tag_writer w(&b);
    marshall_ghost(w, g);
    // The fixed fields take 54 bytes, the name's two-byte length among them, and the name adds its
    // own: 54 + 6 = 60 for "Wendel".
    EXPECT_EQ(54u + g.name.size(), b.size());
    // The twelve resistance bytes follow the brand: fire 1, cold -1, the
    // sticky-flame flag set.
    const size_t resists = 2 + 6 + 2 + 2 + 1 + 2 * 8 + 1 + 2;
    // The offset comes to 32 with the six-letter name. Cold is -1 and so stands as 0xFF, a signed
    // byte; the reader has to restore the sign, which the check on back.resistances.cold confirms.
    EXPECT_EQ(bytes({0, 0, 1, 0, 0xFF, 0, 0, 0, 1, 0, 0, 0}),
              bytes(b.begin() + resists, b.begin() + resists + 12));

    tag_reader r(&b);
    const ghost_record back = unmarshall_ghost(r, 16);
    ASSERT_FALSE(r.damaged());
    EXPECT_TRUE(r.at_end());
    bytes again;
    tag_writer w2(&again);
    marshall_ghost(w2, back);
    // Writing the read record again and comparing bytes covers each stored field at once, without
    // an equality operator on the record.
    EXPECT_EQ(b, again);
    EXPECT_EQ(-1, back.resistances.cold);
    EXPECT_TRUE(back.resistances.sticky_flame);
    EXPECT_EQ(NUM_SPELLS - 1, back.spells[5]);

    // A name of 20 characters is written whole and read back as 19.
    g.name = std::string(25, 'g');
    bytes longer;
    tag_writer w3(&longer);
    marshall_ghost(w3, g);
    // The writer's limit is one more than the reader's: of 25 characters 20 reach the disk and 19
    // come back. The reader must still step over the twentieth, or the fields after the name would
    // shift by a byte.
    EXPECT_EQ(54u + 20, longer.size());
    tag_reader r3(&longer);
    EXPECT_EQ(std::string(19, 'g'), unmarshall_ghost(r3, 16).name);

    // Cut short, the reader is damaged.
    bytes part(b.begin(), b.begin() + 30);
    // Thirty bytes stop two short of the resistances, so the name is complete and the fixed fields
    // run out.
    tag_reader r4(&part);
    unmarshall_ghost(r4, 16);
    EXPECT_TRUE(r4.damaged());
}

namespace
{

// Gives each test a known character (Wendel, a level 10 fighter with 50 hit points) and undoes
// what the tests do to the global lists and the random state.
class GhostMaking : public PlayerQueryTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the values below are laid over its character and not
        // overwritten by it.
        PlayerQueryTest::SetUp();
        save_rng_state();
        snprintf(you.your_name, sizeof you.your_name, "%s", "Wendel");
        you.hp_max = 50;
        you.experience_level = 10;
        you.job = JOB_FIGHTER;
    }
    void TearDown() override
    {
        // Both lists are globals that outlive the test. Followers left here would turn up in a
        // later test's bones list, and ghosts left here in its validation.
        ghost_records.clear();
        transit_followers.clear();
        restore_rng_state();
        PlayerQueryTest::TearDown();
    }

    // Starts from a new record on each call, so a second ghost in the same test carries nothing
    // over from the first. Changes to you between calls are therefore the only difference.
    static ghost_record from_player()
    {
        ghost_record g;
        ghost_from_player(g);
        return g;
    }

    // Fills the character's spell slots from 0 upwards and leaves the slots past the list alone; a
    // caller that wants exactly these spells must clear the slots first.
    static void know(std::initializer_list<int> spells)
    {
        int slot = 0;
        for (const int spell : spells)
            you.spells[slot++] = static_cast<spell_type>(spell);
    }
};

TEST_F(GhostMaking, CapsAndSpeed)
{
    you.hp_max = 500;
    EXPECT_EQ(400, from_player().max_hit_points);
    you.hp_max = 50;
    EXPECT_LE(from_player().evasion, 60);

    // The mutation adds its level plus one, and nothing at level 0: a naga at level 2 gets 8 + 3 =
    // 11. The last row would reach 14 and is held at 13, the highest speed validation accepts.
    const struct
    {
        int species;
        int fast;
        int speed;
    } cases[] = {
        {SP_HUMAN, 0, 10},
        {SP_NAGA, 0, 8},
        {SP_NAGA, 2, 11},
        {SP_HUMAN, 3, 13}, // 10 + 4, capped
    };
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        you.mutations[MUT_FAST] = static_cast<unsigned char>(c.fast);
        EXPECT_EQ(c.speed, from_player().speed) << c.species << " fast " << c.fast;
    }
}

TEST_F(GhostMaking, UnarmedDamageFollowsSkillsAndStrength)
{
    you.species = SP_TROLL;
    you.skills[SK_UNARMED_COMBAT] = 5;
    you.skills[SK_FIGHTING] = 0;
    you.stat_str = 18;
    ghost_record g = from_player();
    // Base 4, 10 for the troll and 5 for the skill make 19; fighting 0 scales it by 30/30;
    // strength adds 18 / 4 = 4 in whole numbers. The result is 23.
    EXPECT_EQ((4 + 10 + 5) * 30 / 30 + 18 / 4, g.damage);
    EXPECT_EQ(0, g.brand);

    you.species = SP_HUMAN;
    you.skills[SK_FIGHTING] = 27;
    you.skills[SK_UNARMED_COMBAT] = 27;
    you.stat_str = 40;
    // Without any species bonus the sum is (4 + 27) * 57 / 30 = 58, plus 40 / 4 = 10, so 68 before
    // the limit of 50 applies.
    EXPECT_EQ(50, from_player().damage) << "capped";
}

TEST_F(GhostMaking, AWieldedWeaponGivesItsDamageAndBrandButNotHolyWrath)
{
    item_record club = make_item(OBJ_WEAPONS, WPN_CLUB);
    club.quantity = 1;
    ASSERT_TRUE(set_item_ego_type(club, OBJ_WEAPONS, SPWPN_FLAMING));
    wear(EQ_WEAPON, club, 0);
    const int base = item_property_value(you.inv[0], 0);
    // The skill is looked up from the wielded item, so the test holds whichever skill the club
    // trains.
    you.skills[weapon_skill(you.inv[0])] = 5;
    you.skills[SK_FIGHTING] = 10;
    you.stat_str = 13;
    // Skill 5 scales the base by (25 + 5) / 25, fighting 10 by (30 + 10) / 30, and strength 13
    // adds 3. Each division drops its remainder before the next step, so reordering the factors
    // can change the result.
    const int expected = base * 30 / 25 * 40 / 30 + 13 / 4;
    ghost_record g = from_player();
    EXPECT_EQ(std::min(expected, 50), g.damage);
    EXPECT_EQ(SPWPN_FLAMING, g.brand);

    // The change is made to the pack's item, not to club, because the ghost is made from what the
    // character holds.
    ASSERT_TRUE(set_item_ego_type(you.inv[0], OBJ_WEAPONS, SPWPN_HOLY_WRATH));
    EXPECT_EQ(0, from_player().brand);

    // Something wielded that is no weapon or staff leaves the base of 4.
    you.inv[0] = make_item(OBJ_POTIONS, 1);
    you.inv[0].quantity = 1;
    // The base of 4 still gets the fighting factor and the strength bonus, but no weapon skill
    // factor: 160 / 30 = 5, plus 3, gives 8.
    EXPECT_EQ(4 * 40 / 30 + 13 / 4, from_player().damage);
}

TEST_F(GhostMaking, AGoodGodIsDroppedAndTheRecordDescribesTheCharacter)
{
    you.religion = GOD_ZIN;
    ghost_record g = from_player();
    EXPECT_EQ(0, g.religion);
    EXPECT_EQ("Wendel", g.name);
    EXPECT_EQ(SP_HUMAN, g.species);
    EXPECT_EQ(JOB_FIGHTER, g.job);
    EXPECT_EQ(10, g.experience_level);
    // Xom is not one of the good gods, so this religion is carried over where Zin's became 0.
    you.religion = GOD_XOM;
    EXPECT_EQ(GOD_XOM, from_player().religion);
}

TEST_F(GhostMaking, SpellsArePickedFromTheTablesAndSubstituted)
{
    // Expected slots hold spells after substitution, so 8 shows up as 6. The order of learning
    // does not decide the slots: 5 is known before 8, yet 8 takes slot 0. One spell may fill two
    // slots, as 6 does in the dig row.
    const struct
    {
        const char* what;
        std::initializer_list<int> known;
        int slots[6];
    } cases[] = {
        {"nothing", {}, {0, 0, 0, 0, 0, 0}},
        // Agony is an attack and a disabling spell; both become torment.
        {"agony", {SPELL_AGONY}, {120, 0, 0, 120, 0, 0}},
        {"controlled blink only", {SPELL_CONTROLLED_BLINK}, {0, 0, 48, 0, 0, 48}},
        {"teleport beats blink", {SPELL_BLINK, SPELL_TELEPORT_SELF}, {0, 0, 48, 0, 0, 2}},
        // Dig never takes slot 3 but always slot 4.
        {"dig", {SPELL_DIG, 5, 6}, {6, 5, 0, 6, 11, 0}},
        {"two attacks, a horde, two disablers",
         {5, 8, SPELL_DEMONIC_HORDE, 17, 19},
         {6, 5, 69, 19, 17, 0}},
    };
    for (const auto& c : cases)
    {
        // Needed because know leaves later slots untouched: a short list after a longer one would
        // otherwise keep the tail of the longer one.
        you.spells.init(SPELL_NO_SPELL);
        know(c.known);
        const ghost_record g = from_player();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.slots[i], g.spells[i]) << c.what << " slot " << i;
    }
}

TEST(GhostSpells, Substitutes)
{
    // The first five pairs are real replacements; 48 and 0 stand for spells that come back
    // unchanged, an empty slot included.
    const int pairs[][2] = {{85, 69}, {8, 6}, {24, 48}, {110, 120}, {160, 19}, {48, 48}, {0, 0}};
    for (const auto& p : pairs)
        EXPECT_EQ(p[1], ghost_spell_substitute(p[0])) << p[0];
    // Pins the place of a closing 0 in each of the three tables. A spell inserted ahead of it
    // moves the 0 and fails here, so the index has to change along with the table.
    EXPECT_EQ(0, ghost_attack_spells[27]);
    EXPECT_EQ(0, ghost_support_spells[16]);
    EXPECT_EQ(0, ghost_disabling_spells[12]);
}

TEST_F(GhostMaking, ValidationFollowsTheRules)
{
    // A ghost made from the fixture character passes as it is.
    const ghost_record base = from_player();
    ghost_records = {base};
    ASSERT_TRUE(ghosts_are_valid());

    // Each row spoils one field of a valid ghost. Many values lie just past what the maker can
    // produce: damage 51 against its cap of 50, evasion 61 against 60, speed 14 against 13.
    const struct
    {
        const char* what;
        void (*change)(ghost_record&);
    } breaks[] = {
        {"damage 51", [](ghost_record& g) { g.damage = 51; }},
        {"no hit points", [](ghost_record& g) { g.max_hit_points = 0; }},
        {"level 28", [](ghost_record& g) { g.experience_level = 28; }},
        {"evasion 61", [](ghost_record& g) { g.evasion = 61; }},
        {"speed 5", [](ghost_record& g) { g.speed = 5; }},
        {"speed 14", [](ghost_record& g) { g.speed = 14; }},
        {"fire 4", [](ghost_record& g) { g.resistances.fire = 4; }},
        {"cold -4", [](ghost_record& g) { g.resistances.cold = -4; }},
        {"negative electricity", [](ghost_record& g) { g.resistances.elec = -1; }},
        {"holy wrath", [](ghost_record& g) { g.brand = 3; }},
        {"brand 20", [](ghost_record& g) { g.brand = 20; }},
        {"unknown species", [](ghost_record& g) { g.species = 100; }},
        {"the job past the jobs", [](ghost_record& g) { g.job = NUM_JOBS; }},
        {"skill 40", [](ghost_record& g) { g.top_skill = 40; }},
        {"skill level 28", [](ghost_record& g) { g.top_skill_level = 28; }},
        {"good god", [](ghost_record& g) { g.religion = GOD_SHINING_ONE; }},
        {"the god past the gods", [](ghost_record& g) { g.religion = NUM_GODS; }},
        {"shifting colour", [](ghost_record& g) { g.shifting_colour = true; }},
        {"empty name", [](ghost_record& g) { g.name.clear(); }},
        {"trailing blank", [](ghost_record& g) { g.name = "Wendel "; }},
        {"device name", [](ghost_record& g) { g.name = "con"; }},
        {"bad character", [](ghost_record& g) { g.name = "We<ndel"; }},
        {"30 characters", [](ghost_record& g) { g.name = std::string(30, 'a'); }},
        {"the spell past the spells", [](ghost_record& g) { g.spells[5] = NUM_SPELLS; }},
    };
    for (const auto& b : breaks)
    {
        // A fresh copy for each row, so a refusal can only come from the field that row changed.
        ghost_record bad = base;
        b.change(bad);
        // The sound ghost stands first, so the check has to look past the first record to find the
        // bad one.
        ghost_records = {base, bad};
        EXPECT_FALSE(ghosts_are_valid()) << b.what;
    }
    ghost_records.clear();
    EXPECT_TRUE(ghosts_are_valid()) << "an empty list";
}

// The bones checks keep bounds of their own on the job, the species, the god
// and the spells: a ghost of every job, species and god the game has, and
// with every spell a ghost may cast, passes both.
TEST_F(GhostMaking, EveryKindTheGameHasPassesTheBonesChecks)
{
    const ghost_record base = from_player();
    // Puts one value into a copy of the base ghost and asks both checks, the one on a single
    // record and the one on the list. With valid false the list check is skipped, not expected to
    // fail.
    const auto passes = [&base](void (*change)(ghost_record&, int), int value, bool valid)
    {
        ghost_record g = base;
        change(g, value);
        ghost_records = {g};
        return ghost_record_is_sound(g) && (!valid || ghosts_are_valid());
    };
    for (int job = 0; job < NUM_JOBS; ++job)
        EXPECT_TRUE(passes([](ghost_record& g, int v) { g.job = v; }, job, true)) << "job " << job;
    for (int species = SP_HUMAN; species < NUM_SPECIES; ++species)
        EXPECT_TRUE(passes([](ghost_record& g, int v) { g.species = v; }, species, true))
            << "species " << species;
    // The bones list refuses a follower of a good god; a ghost record read
    // with a level or a monster may be one.
    for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
        EXPECT_TRUE(passes([](ghost_record& g, int v) { g.religion = v; }, god, !god_is_good(god)))
            << "god " << god;
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
    {
        // Spells outside the casting rule are left out here; the tag test below shows one of them
        // being refused.
        if (!ghost_may_cast(spell))
            continue;
        EXPECT_TRUE(passes([](ghost_record& g, int v) { g.spells[0] = v; }, spell, true))
            << "spell " << spell;
    }
}

TEST_F(GhostMaking, DemonLordsAreDrawnWithinTheirRanges)
{
    // A fixed seed makes the 300 draws the same on each run, so a failure can be repeated.
    seed_random(97);
    int with_spells = 0;
    for (int i = 0; i < 300; ++i)
    {
        ghost_record lord;
        random_demon_lord(lord);
        ASSERT_FALSE(lord.name.empty());
        EXPECT_GE(lord.max_hit_points, 103);
        EXPECT_LE(lord.max_hit_points, 250);
        EXPECT_GE(lord.damage, 22);
        EXPECT_LE(lord.damage, 60);
        EXPECT_GE(lord.experience_level, 12);
        EXPECT_LE(lord.experience_level, 30);
        // Holy wrath is number 3, which the bones rules refuse as well; the other excluded numbers
        // are brands a lord is not given.
        EXPECT_TRUE(lord.brand >= 0 && lord.brand < 19 && lord.brand != 3 && lord.brand != 8
                    && lord.brand != 12 && lord.brand != 13 && lord.brand != 5 && lord.brand != 6)
            << lord.brand;
        EXPECT_GE(lord.resistances.fire, -1);
        EXPECT_LE(lord.resistances.fire, 2);
        EXPECT_EQ(100, lord.species) << "kept from the fresh record";
        if (lord.casts_spells)
        {
            ++with_spells;
            EXPECT_NE(0, lord.spells[3]) << "slot 3 is never left empty";
            for (const int spell : lord.spells)
                EXPECT_TRUE(ghost_may_cast(spell)) << spell;
        }
        else
        {
            for (const int spell : lord.spells)
                EXPECT_EQ(0, spell);
        }
        // A lord has no species or job, so the bones rules refuse it.
        ghost_records = {lord};
        // Species 100 alone is enough for refusal. A lord's damage may also reach 60 and its level
        // 30, past the 50 and 27 that the list allows.
        EXPECT_FALSE(ghosts_are_valid());
    }
    // Guards the loop itself: were casters rare, the spell checks above would hardly run and would
    // prove little.
    EXPECT_GT(with_spells, 200);
}

TEST_F(GhostMaking, TheBonesListTakesTheLevelsGhostsUpToItsCount)
{
    // Dungeon level 5: the player's ghost alone.
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
    // your_level counts from 0, so 4 is the fifth level. No extra ghosts are allowed there, and
    // the list holds one place plus the extra count.
    you.your_level = 4;
    EXPECT_EQ(0, bones_extra_ghost_count());
    monsters& other = menv[3];
    reset_monster(other);
    other.type = MONS_PLAYER_GHOST;
    ghost_record old;
    old.name = "Old";
    old.max_hit_points = 10;
    monster_set_ghost(other, old);
    other.hp = other.max_hp = 10;
    std::vector<ghost_record> list = bones_ghost_list();
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("Wendel", list[0].name);

    // A vampire leaves no ghost of its own; the level's ghost takes its place.
    you.is_undead = US_SEMI_UNDEAD;
    // The list still has a single place at this depth. As the character no longer fills it, the
    // ghost standing on the level does.
    list = bones_ghost_list();
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("Old", list[0].name);

    // Deeper in the Dungeon one more may go; a lord never does.
    you.is_undead = US_LIVING;
    you.your_level = 11;
    // Level 12 allows one extra, which makes two places: the character's ghost first, then one
    // from the level.
    EXPECT_EQ(1, bones_extra_ghost_count());
    menv[4] = menv[3];
    menv[4].type = MONS_PANDEMONIUM_LORD;
    list = bones_ghost_list();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("Old", list[1].name);

    // The followers waiting for the level fill what the level lacks.
    menv[3].type = -1;
    follower f;
    f.mons.type = MONS_PLAYER_GHOST;
    old.name = "Waiting";
    monster_set_ghost(f.mons, old);
    // Followers are kept by level, so the entry goes under the current place; changing you.branch
    // or you.your_level after this would hide it from the list.
    transit_followers[current_level_id()].push_back(f);
    list = bones_ghost_list();
    ASSERT_EQ(2u, list.size());
    // The lord is still in menv[4] and comes before the follower if it counts at all, so finding
    // "Waiting" here also shows that lords are passed over.
    EXPECT_EQ("Waiting", list[1].name);
}

TEST(BonesGhostCount, ByPlace)
{
    // Place outranks depth: the Abyss gives 9 even at depth 1, and the Temple gives 0. In the main
    // Dungeon the count grows with depth, from 0 at 8 to 1 at 14 and 9 at 23.
    const struct
    {
        int branch;
        int level_type;
        int absolute_depth;
        int count;
    } cases[] = {
        {BRANCH_MAIN_DUNGEON, LEVEL_ABYSS, 1, 9},
        {BRANCH_MAIN_DUNGEON, LEVEL_PANDEMONIUM, 1, 9},
        {BRANCH_CRYPT, LEVEL_DUNGEON, 15, 9},
        {BRANCH_DIS, LEVEL_DUNGEON, 20, 9},
        {BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 23, 9},
        {BRANCH_ECUMENICAL_TEMPLE, LEVEL_DUNGEON, 5, 0},
        {BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 8, 0},
        {BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 14, 1},
    };
    for (const auto& c : cases)
    {
        you.branch = static_cast<branch_type>(c.branch);
        you.level_type = static_cast<level_kind_type>(c.level_type);
        // The table counts depth from 1, the character's level from 0.
        you.your_level = c.absolute_depth - 1;
        EXPECT_EQ(c.count, bones_extra_ghost_count()) << c.branch << " " << c.absolute_depth;
    }
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
    you.your_level = 19;
    // At depth 20 the count may vary between calls, so fifty results are held to the range 1 to 3
    // and not to one value.
    for (int i = 0; i < 50; ++i)
    {
        const int n = bones_extra_ghost_count();
        EXPECT_TRUE(n >= 1 && n <= 3) << n;
    }
}

// Fills in just enough for the record to pass validation: the default species and job of 100 would
// be refused, while the default speed of 10 and the empty religion and spells are fine.
ghost_record bones_ghost(const char* name)
{
    ghost_record g;
    g.name = name;
    g.species = 1;
    g.job = 0;
    g.experience_level = 3;
    g.max_hit_points = 20;
    g.damage = 7;
    return g;
}

// Writes the count apart from the records, so a body can promise more or fewer ghosts than it
// holds, which write_ghost_tag cannot be made to do.
bytes ghost_tag_body(int count, const std::vector<ghost_record>& records)
{
    bytes b;
    tag_writer w(&b);
    marshall_short(w, count);
    for (const ghost_record& g : records)
        marshall_ghost(w, g);
    return b;
}

TEST(GhostTag, WritesTheRecordsAndReadsOnlySensibleCounts)
{
    ghost_records = {bones_ghost("Ana"), bones_ghost("Bo")};
    bytes body;
    tag_writer w(&body);
    write_ghost_tag(w);
    EXPECT_EQ(bytes({0, 2}), bytes(body.begin(), body.begin() + 2));
    // The count, then two records with names of 3 and 2 letters: 2 + 57 + 56 = 115 bytes.
    EXPECT_EQ(2u + 54 + 3 + 54 + 2, body.size());

    // Emptied first, so the two ghosts found afterwards must have come from the bytes.
    ghost_records.clear();
    tag_reader r(&body);
    read_ghost_tag(r, SAVE_VERSION_MINOR);
    ASSERT_FALSE(r.damaged());
    ASSERT_EQ(2u, ghost_records.size());
    EXPECT_EQ("Bo", ghost_records[1].name);
    EXPECT_TRUE(ghosts_are_valid());

    // Counts outside 1..10 read nothing and keep what was there.
    for (int count : {0, 11, -1})
    {
        const bytes b = ghost_tag_body(count, {bones_ghost("Cy")});
        tag_reader rc(&b);
        read_ghost_tag(rc, SAVE_VERSION_MINOR);
        EXPECT_FALSE(rc.damaged()) << count;
        // The two ghosts are those of the good read above. A count out of range leaves the list
        // alone and does not mark the reader damaged, unlike the bodies below.
        EXPECT_EQ(2u, ghost_records.size()) << count;
    }

    // More records promised than present, a cut record, or a value no ghost
    // could have are refused.
    ghost_record wild = bones_ghost("Di");
    wild.species = 900;
    ghost_record spell = bones_ghost("Ed");
    spell.spells[0] = 5000;
    // A real spell, but none a ghost is ever given: a monster cannot cast it.
    ghost_record player_only = bones_ghost("Fa");
    player_only.spells[1] = SPELL_CONJURE_FLAME;
    // The first body promises ten records and holds one; the second loses its last three bytes,
    // inside the second ghost. The other three are complete in length and fail on a value alone.
    const bytes damaged[] = {
        ghost_tag_body(10, {bones_ghost("Cy")}),
        bytes(body.begin(), body.end() - 3),
        ghost_tag_body(1, {wild}),
        ghost_tag_body(1, {spell}),
        ghost_tag_body(1, {player_only}),
    };
    for (const bytes& b : damaged)
    {
        ghost_records.clear();
        tag_reader rd(&b);
        read_ghost_tag(rd, SAVE_VERSION_MINOR);
        EXPECT_TRUE(rd.damaged());
        // Damage need not leave the list empty: a record read before the fault may remain. Callers
        // have to look at the reader's state, not at the list, to know whether the tag was good.
        EXPECT_LE(ghost_records.size(), 1u);
    }
    // No fixture cleans up after this test, so it empties the global list itself.
    ghost_records.clear();
}

} // namespace
