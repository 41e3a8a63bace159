// Xom's miscasts: the note every call takes, the chance of the harmless
// effect by the highest grade, the flavour rows of the harmless effect each
// under its own conditions, and the body-part word.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/transform.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom_miscast.h"
#include "world/env.h"
#include "world/feature_names.h"

namespace
{
// Kept apart from the set below because it is asked for twice: as one of the bare-floor texts, and
// as a text that must still turn up in every row of the flavour table.
const char* const OMINOUS = "Nothing appears to happen... Ominous!";

// The messages only the harmless effect prints on a bare floor for an
// unequipped Human with an empty pack.
const std::set<std::string> bare_floor_texts = {
    OMINOUS,
    "A monocle briefly appears over your right eye.",
    "A monocle briefly appears over your left eye.",
    "Your eyebrows briefly feel incredibly bushy.",
    "Your eyebrows wriggle.",
    "You do an impromptu tapdance.",
    "A fancy cane briefly appears in your hand.",
};

// Player, terrain and journal are globals, so the fixture builds a known worshipper on an empty
// floor before each test and puts the globals back after it. bare_floor() is also called between
// cases inside a test, harmless_texts() gathers what the harmless effect says in the current
// surroundings, and pack_item() lays one item in the pack.
class XomMiscastTest : public CombatTest
{
protected:
    // Read before the journal is turned on and written back in TearDown, so a later test finds
    // journal keeping as it was.
    bool saved_notes = false;

    void SetUp() override
    {
        // The base set-up comes first, so that it cannot overwrite the religion, journal and floor
        // set below; TearDown runs the other way round.
        CombatTest::SetUp();
        saved_notes = notes_active();
        set_notes_active(true);
        journal_notes.clear();
        you.religion = GOD_XOM;
        you.piety = 100;
        you.gift_timeout = 100;
        bare_floor();
    }
    void TearDown() override
    {
        journal_notes.clear();
        set_notes_active(saved_notes);
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.gift_timeout = 0;
        you.species = SP_HUMAN;
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.duration.init(0);
        // An equipment slot holds the pack index of the worn item, and 0 is a real pack slot, so
        // an empty slot is -1 and not 0.
        you.equip.init(-1);
        for (int slot = 0; slot < ENDOFPACK; ++slot)
            you.inv[slot].clear();
        CombatTest::TearDown();
    }

    // Resets the body, equipment and pack as well as the ground, since the harmless effect depends
    // on all of them. The floor reaches 15 cells from the player each way: 40 - 15 = 25 to 40 + 15
    // = 55, and 35 - 15 = 20 to 35 + 15 = 50. Hit points, piety and the journal are left to the
    // caller.
    static void bare_floor()
    {
        you.move_to_pos(coord_def(40, 35));
        for (int x = 25; x <= 55; ++x)
            for (int y = 20; y <= 50; ++y)
                grd(coord_def(x, y)) = DNGN_FLOOR;
        // Must follow the terrain change, so that what the player sees matches the new floor and
        // not a feature left by the previous case.
        update_player_los();
        you.species = SP_HUMAN;
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.duration.init(0);
        you.equip.init(-1);
        for (int slot = 0; slot < ENDOFPACK; ++slot)
            you.inv[slot].clear();
    }

    // Every message the harmless effect printed over many draws.
    static std::set<std::string> harmless_texts(int draws = 400)
    {
        // Taken after each draw, so that repeats are not merged.
        take_messages();
        // The set drops order and counts: a caller learns which texts came up, not how often. A
        // text missing from it was merely not drawn, so the number of draws has to be large beside
        // the rarest text expected.
        std::set<std::string> seen;
        for (int i = 0; i < draws; ++i)
        {
            xom_harmless_miscast();
            const auto messages = take_messages();
            // One draw prints exactly one message: a silent draw fails here just as a draw with
            // two messages does.
            EXPECT_EQ(1u, messages.size());
            for (const auto& message : messages)
            {
                EXPECT_EQ(MSGCH_PLAIN, message.first) << message.second;
                seen.insert(message.second);
            }
        }
        return seen;
    }

    // Fills a pack slot without wearing or wielding the item. The slot is cleared first, so no
    // brand, plus or flag of an earlier item survives, and link repeats the slot number.
    static item_record& pack_item(int slot, item_class_type cls, int sub_type, int quantity)
    {
        item_record& item = you.inv[slot];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = static_cast<int16_t>(quantity);
        item.link = static_cast<int16_t>(slot);
        return item;
    }
};

// One row of the flavour table. The setup runs on a freshly reset floor; each text in present must
// then be seen at least once, and no text in absent may be seen. A text in neither list is not
// judged, so rows need not list everything their surroundings allow.
struct flavour_case
{
    const char* what;
    std::function<void()> setup;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};
} // namespace

TEST_F(XomMiscastTest, EveryCallTakesItsNoteAndTheHarmlessShareFollowsTheGrade)
{
    // The harmless effect comes 1 time in 20 of the grade-0 rolls, so
    // 1 in 20, 40, 60, 80 of the calls by the highest grade.
    seed_random(11);
    // The number of calls rises with the grade so that the expected count never falls under 100:
    // 4000 / 20 = 200, then 4000 / 40, 6000 / 60 and 8000 / 80, each 100.
    const int calls[4] = {4000, 4000, 6000, 8000};
    for (int max_level = 0; max_level <= 3; ++max_level)
    {
        journal_notes.clear();
        int harmless = 0;
        for (int i = 0; i < calls[max_level]; ++i)
        {
            // A miscast can change the body or the surroundings, and the texts counted below
            // belong to an unequipped Human on bare floor, so every call starts from that state
            // again.
            bare_floor();
            // Damage would otherwise add up over thousands of calls.
            you.hp = you.hp_max;
            // Drops whatever is still waiting, so that the loop below counts the messages of this
            // call alone.
            take_messages();
            // A death (a stat drained to nothing, say) ends the journal;
            // the next call starts it again.
            set_notes_active(true);
            EXPECT_TRUE(xom_miscast(max_level, false));
            // The harmless effect prints one message each time, so counting matching messages
            // counts the calls that ended in it.
            for (const auto& message : take_messages())
                if (bare_floor_texts.count(message.second))
                    ++harmless;
        }
        // The miscasts themselves may note what they did (a mutation, say);
        // each call takes exactly one note of Xom's.
        int xom_notes = 0;
        for (const journal_note& note : journal_notes)
        {
            if (note.type != NOTE_XOM)
                continue;
            ++xom_notes;
            EXPECT_EQ("miscast effect", note.name);
            // In the notes of Xom's spells this number is the tension; a miscast has none to give
            // and stores -1.
            EXPECT_EQ(-1, note.second);
        }
        // An exact count: one call without its note, or with two, breaks it. That is why the
        // journal is emptied for each grade and switched on again before each call.
        ASSERT_EQ(calls[max_level], xom_notes);
        // The tolerance is 30 percent of the expected count: 140 to 260 for grade 0, and 70 to 130
        // for the other three.
        const double expected = calls[max_level] / (20.0 * (max_level + 1));
        EXPECT_NEAR(expected, harmless, expected * 0.3) << "max level " << max_level;
    }
}

TEST_F(XomMiscastTest, AGradeOutsideZeroToThreeIsAnInternalError)
{
    // The call runs in a child process, so its end does not stop the test program. The string is a
    // pattern looked for in the child's error output, so rewording the asserted condition means
    // changing it here too. 4 and -1 are the nearest values outside the range.
    EXPECT_DEATH(xom_miscast(4, false), "max_level >= 0 && max_level <= 3");
    EXPECT_DEATH(xom_miscast(-1, false), "max_level >= 0 && max_level <= 3");
}

TEST_F(XomMiscastTest, TheBareFloorGivesOnlyTheBodyMessagesAndTheOminousOne)
{
    seed_random(12);
    // Comparing whole sets works both ways: a listed text that never came up fails, and so does
    // any text not on the list.
    EXPECT_EQ(bare_floor_texts, harmless_texts());
}

TEST_F(XomMiscastTest, EachFlavourRowAppearsUnderItsConditions)
{
    // Three cells east of the player: in sight, but not underfoot, so only the rows about seen
    // features are affected.
    const coord_def near = coord_def(43, 35);
    // The feature's own name as the terrain names it, with its article.
    const std::string floor_name = describe_feature_at(you.pos(), false, DESC_CAP_THE, false, false);
    // Makes a setup step for the table. The step runs later, when the loop reaches its row, so the
    // cell and the feature are captured by value.
    auto terrain = [near](dungeon_feature_type feat) {
        return [near, feat] {
            grd(near) = feat;
            update_player_los();
        };
    };
    // The armour goes in pack slot 10 and is worn from there, so it also counts as something
    // carried.
    auto wear = [](equipment_type eq, int sub_type) {
        return [eq, sub_type] { equip_item(10, eq, OBJ_ARMOUR, sub_type); };
    };
    // Neighbouring rows often differ in one condition so that the absent list means something: the
    // lurking shape needs deep water and not shallow, dust needs a dry fountain that held no
    // blood, and the tapdance is lost both in the air and on a Naga's body.
    const std::vector<flavour_case> cases = {
        {"lava", terrain(DNGN_LAVA), {"The lava spits out sparks!"}, {}},
        {"shallow water",
         terrain(DNGN_SHALLOW_WATER),
         {"The water briefly bubbles.", "The water briefly swirls.", "The water briefly glows."},
         {"From the corner of your eye you spot something lurking in the deep water."}},
        {"deep water",
         terrain(DNGN_DEEP_WATER),
         {"The water briefly glows.",
          "From the corner of your eye you spot something lurking in the deep water."},
         {}},
        {"idol to a Human",
         terrain(DNGN_ORCISH_IDOL),
         {"The orcish idol turns to glare at you."},
         {"The idol of Beogh turns to glare at you."}},
        {"idol to a Hill Orc",
         [near] {
             // The same idol as in the row above; only the species differs, and the two texts
             // change places.
             grd(near) = DNGN_ORCISH_IDOL;
             update_player_los();
             you.species = SP_HILL_ORC;
         },
         {"The idol of Beogh turns to glare at you."},
         {"The orcish idol turns to glare at you."}},
        {"statue", terrain(DNGN_GRANITE_STATUE), {"The granite statue turns to stare at you."}, {}},
        {"wax", terrain(DNGN_WAX_WALL), {"The wax wall pulsates ominously."}, {}},
        {"clear wall",
         terrain(DNGN_CLEAR_STONE_WALL),
         {"Dim shapes swim through the translucent wall."},
         {}},
        {"green crystal",
         terrain(DNGN_GREEN_CRYSTAL_WALL),
         {"Dim shapes swim through the green crystal wall."},
         {}},
        {"metal", terrain(DNGN_METAL_WALL), {"Tendrils of electricity crawl over the metal wall!"}, {}},
        {"fountain",
         terrain(DNGN_FOUNTAIN_SPARKLING),
         {"The water in the fountain briefly bubbles.", "The water in the fountain briefly glows."},
         {}},
        {"blood fountain", terrain(DNGN_FOUNTAIN_BLOOD), {}, {"The water in the fountain briefly bubbles."}},
        {"dry fountain",
         terrain(DNGN_PERMADRY_FOUNTAIN),
         {"Water briefly sprays from the dry fountain.", "Dust puffs up from the dry fountain."},
         {}},
        {"dry blood fountain",
         terrain(DNGN_DRY_FOUNTAIN_BLOOD),
         {},
         {"Dust puffs up from the dry fountain."}},
        {"arch",
         terrain(DNGN_STONE_ARCH),
         {"The stone arch briefly shows a sunny meadow on the other side."},
         {}},
        {"airborne over floor",
         [] { you.duration[DUR_LEVITATION] = 50; },
         {floor_name + " seems to fall away from under you!", floor_name + " seems to rush up at you!"},
         {"You do an impromptu tapdance."}},
        {"airborne over a staircase",
         [] {
             // Levitation is set as in the row above, but the feature underfoot is a staircase, so
             // the line naming the floor must not appear.
             you.duration[DUR_LEVITATION] = 50;
             grd(you.pos()) = DNGN_STONE_STAIRS_DOWN_I;
         },
         {},
         {floor_name + " seems to rush up at you!"}},
        {"wading",
         [] { grd(you.pos()) = DNGN_SHALLOW_WATER; },
         {"The water briefly recedes away from you.",
          "Something invisible splashes into the water beside you!"},
         {}},
        {"a single pack item",
         [] { pack_item(3, OBJ_ARMOUR, ARM_CLOAK, 1); },
         {"Your cloak falls out of your pack, then immediately jumps back in!",
          "Your cloak briefly glows.", "Your cloak briefly vibrates."},
         {}},
        {"a stack in the pack",
         [] { pack_item(4, OBJ_MISSILES, MI_DART, 5); },
         {"One of your 5 darts falls out of your pack, then immediately jumps back in!",
          "Your 5 darts briefly glow.", "Your 5 darts briefly vibrate."},
         {}},
        {"a Mummy",
         [] { you.species = SP_MUMMY; },
         {"You briefly get tangled in your bandages.", "You trip over your bandages."},
         {"Your eyebrows wriggle."}},
        {"spider form",
         [] { you.attribute[ATTR_CURRENT_FORM] = TRAN_SPIDER; },
         {},
         {"A monocle briefly appears over your left eye.", "Your eyebrows wriggle."}},
        {"a Naga", [] { you.species = SP_NAGA; }, {}, {"You do an impromptu tapdance."}},
        {"a cloak", wear(EQ_CLOAK, ARM_CLOAK), {"Your cloak billows in an unfelt wind."}, {}},
        {"a helmet",
         wear(EQ_HELMET, ARM_HELMET),
         {"Your helmet leaps into the air, briefly spins, then lands back on your head!"},
         {}},
        {"boots",
         wear(EQ_BOOTS, ARM_BOOTS),
         {"You compulsively click the heels of your boots together three times."},
         {}},
        {"a shield",
         wear(EQ_SHIELD, ARM_SHIELD),
         {"Your shield spins!", "Your shield briefly flashes a lurid colour!"},
         {}},
        {"dragon armour",
         wear(EQ_BODY_ARMOUR, ARM_DRAGON_ARMOUR),
         {"The scales on your dragon armour wiggle briefly."},
         {}},
        {"leather armour",
         wear(EQ_BODY_ARMOUR, ARM_LEATHER_ARMOUR),
         {"Your leather armour briefly grows fur, then returns to normal."},
         {}},
        {"a robe",
         wear(EQ_BODY_ARMOUR, ARM_ROBE),
         {"You briefly become tangled in your robes."},
         {}},
        {"plate mail",
         wear(EQ_BODY_ARMOUR, ARM_PLATE_MAIL),
         {"Your plate mail briefly appears rusty."},
         {}},
    };
    // Seeded once for the whole table: adding, removing or moving a row changes the draws of every
    // row after it.
    seed_random(13);
    for (const flavour_case& c : cases)
    {
        // Has to come before the setup, because it wipes the terrain, species, form and equipment
        // that the setup is about to change.
        bare_floor();
        c.setup();
        const std::set<std::string> seen = harmless_texts(600);
        EXPECT_TRUE(seen.count(OMINOUS)) << c.what;
        for (const std::string& text : c.present)
        {
            // Joined only for the failure message, to show what was printed in place of the
            // missing text.
            std::string all;
            for (const std::string& t : seen)
                all += t + "|";
            EXPECT_TRUE(seen.count(text)) << c.what << ": missing " << text << " among " << all;
        }
        for (const std::string& text : c.absent)
            EXPECT_FALSE(seen.count(text)) << c.what << ": unexpected " << text;
    }
}

TEST_F(XomMiscastTest, ThePriorityListWinsOnlyHalfTheTime)
{
    // The wax wall is the one special feature on the floor, so the share of its text among the
    // draws shows how often the priority list is used.
    grd(coord_def(43, 35)) = DNGN_WAX_WALL;
    update_player_los();
    seed_random(14);
    take_messages();
    int wax = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i)
    {
        xom_harmless_miscast();
        for (const auto& message : take_messages())
            wax += message.second == "The wax wall pulsates ominously.";
    }
    // 1000 of the 2000 draws are expected, and 800 to 1200 are accepted.
    EXPECT_NEAR(draws / 2, wax, draws / 10);
}

TEST_F(XomMiscastTest, TheBodyPartWordFitsTheBody)
{
    // An empty word set does not mean that no word is expected: it marks the spider row, which is
    // checked by its own conditions below.
    struct body_case
    {
        const char* what;
        std::function<void()> setup;
        std::set<std::string> words;
    };
    // Each row changes one thing about the Human: boots turn foot into boot, a Naga has no foot
    // word, and a Mummy loses nose and ear.
    const std::vector<body_case> cases = {
        {"a Human", [] {}, {"hand", "foot", "nose", "ear", "elbow"}},
        {"a Human in boots",
         [] { equip_item(10, EQ_BOOTS, OBJ_ARMOUR, ARM_BOOTS); },
         {"hand", "boot", "nose", "ear", "elbow"}},
        {"a Naga", [] { you.species = SP_NAGA; }, {"hand", "nose", "ear", "elbow"}},
        {"a Mummy", [] { you.species = SP_MUMMY; }, {"hand", "foot", "elbow"}},
        {"a spider", [] { you.attribute[ATTR_CURRENT_FORM] = TRAN_SPIDER; }, {}},
    };
    seed_random(15);
    for (const body_case& c : cases)
    {
        bare_floor();
        c.setup();
        std::set<std::string> seen;
        for (int i = 0; i < 300; ++i)
        {
            // Declared inside the loop, so a call that wrote nothing would show up as an empty
            // word and not as the word of the draw before.
            std::string hand;
            bool plural = false;
            xom_body_part(hand, plural);
            EXPECT_FALSE(hand.empty());
            if (hand == "nose")
            {
                EXPECT_FALSE(plural) << c.what;
            }
            seen.insert(hand);
        }
        if (c.words.empty())
        {
            // Spider form: the hand and foot words of the form, and the
            // mandible; never an ear or an elbow.
            EXPECT_TRUE(seen.count("mandible")) << c.what;
            EXPECT_FALSE(seen.count("elbow")) << c.what;
            EXPECT_FALSE(seen.count("ear")) << c.what;
            // Three words in all: the mandible and two more, whose spelling is left open here.
            EXPECT_EQ(3u, seen.size()) << c.what;
        }
        else
            EXPECT_EQ(c.words, seen) << c.what;
    }
}
