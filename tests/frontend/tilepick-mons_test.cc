// Monster tiles: the name rule over the whole species table, the kinds drawn
// otherwise, the status flags of the word, and placing monsters into the
// view window and the remembered words with their name labels.
#include <set>

#include <gtest/gtest.h>

#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "frontend/tile_tags.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "chronicle/kills.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"
#include "world/los.h"

namespace
{
// Fixture for the tests that need a level and the species table. Tests put a monster into a slot
// with healthy, adjust its fields, then ask monster_tile for the tile or monster_tile_word for the
// tile plus its status flags.
class MonsterTileTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
    }

    // A monster with full hit points, so that it shows no wound.
    static monsters& healthy(int type, const coord_def& where, int slot = 0)
    {
        // The slot is the monster index that monster_view_tile takes later. With the default, a
        // second call puts its monster into slot 0 again, so a reference from an earlier call then
        // no longer means the earlier monster.
        monsters& mon = put_monster(type, where, slot);
        // Tests that want a wound lower hp afterwards; those that need another maximum must set
        // max_hp as well, since it is 20 here.
        mon.hp = mon.max_hp = 20;
        return mon;
    }

    // Writes the weapon straight into the item array and links it from the monster's weapon slot.
    // The index is fixed unless given, so a second call overwrites the first item. It is returned
    // so that a caller can change the item while the monster holds it.
    static int give_weapon(monsters& mon, int sub_type, int index = 10)
    {
        item_record& item = mitm[index];
        item.base_type = OBJ_WEAPONS;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        mon.inv[MSLOT_WEAPON] = static_cast<short>(index);
        return index;
    }
};

// The kinds whose tile does not come from the name rule.
const std::set<int> exception_kinds = {
    MONS_SMALL_ABOMINATION,
    MONS_LARGE_ABOMINATION,
    MONS_SMALL_ZOMBIE,
    MONS_LARGE_ZOMBIE,
    MONS_SMALL_SKELETON,
    MONS_LARGE_SKELETON,
    MONS_SMALL_SIMULACRUM,
    MONS_LARGE_SIMULACRUM,
    MONS_RAKSHASA_FAKE,
    MONS_BUTTERFLY,
    MONS_HYDRA,
    MONS_CENTAUR,
    MONS_CENTAUR_WARRIOR,
    MONS_YAKTAUR,
    MONS_YAKTAUR_CAPTAIN,
    MONS_MERFOLK,
    MONS_MERMAID,
    MONS_SIREN,
    MONS_ILSUIW,
    MONS_DRACONIAN,
    MONS_PANDEMONIUM_LORD,
    MONS_DANCING_WEAPON,
    MONS_GOLD_MIMIC,
    MONS_WEAPON_MIMIC,
    MONS_ARMOUR_MIMIC,
    MONS_SCROLL_MIMIC,
    MONS_POTION_MIMIC,
};

// The rows pin the odd cases. The six separators in "a  --  b" shrink to one underscore, an
// apostrophe vanishes without leaving one, and a leading "the" is dropped as a whole word, so
// "theory" keeps its first letters.
TEST(MonsterTileName, TheRuleTurnsNamesIntoAtlasKeys)
{
    const struct
    {
        const char* name;
        const char* key;
    } cases[] = {
        {"giant ant", "MONS_GIANT_ANT"},
        {"hell-hog", "MONS_HELL_HOG"},
        {"the royal jelly", "MONS_ROYAL_JELLY"},
        {"the Lernaean hydra", "MONS_LERNAEAN_HYDRA"},
        {"Mnoleg's servant", "MONS_MNOLEGS_SERVANT"},
        {"a  --  b", "MONS_A_B"},
        {"theory", "MONS_THEORY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monster_tile_key(c.name), c.key) << c.name;
}

TEST_F(MonsterTileTest, TheWholeSpeciesTableThroughTheNameRule)
{
    int by_name = 0;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        // MONS_DRACONIAN is in the set itself; the range covers the kinds numbered after it. Two
        // of those are checked among the exception rows instead.
        if (exception_kinds.count(type)
            || (type > MONS_DRACONIAN && type <= MONS_DRACONIAN_SCORCHER))
            continue;
        monsters& mon = healthy(type, coord_def(40, 36));
        const int name_tile = monster_tile_by_name(type);
        // Zero means the name rule found no tile, and then the PROGRAM_BUG tile is expected.
        // MONS_PROGRAM_BUG itself goes to the other branch, so it is not counted as found by name.
        if (name_tile && type != MONS_PROGRAM_BUG)
        {
            ++by_name;
            EXPECT_EQ(monster_tile(mon, false), name_tile) << type;
        }
        else
            EXPECT_EQ(monster_tile(mon, false), TILEP_MONS_PROGRAM_BUG) << type;
    }
    // The loop alone would not notice a species losing its tile: name_tile would be zero,
    // monster_tile would fall back, and the second expectation would hold. The exact count catches
    // that, so it has to change whenever a kind gains or loses a tile found by name.
    EXPECT_EQ(by_name, 331);

    // Type numbers off the table.
    for (const int type : {-1, int(NUM_MONSTERS), 500, int(MONS_RANDOM_DRACONIAN)})
    {
        monsters& mon = healthy(MONS_GOBLIN, coord_def(40, 36));
        // The bad number is written after placing a valid goblin, so that put_monster is not given
        // a type off the table.
        mon.type = type;
        EXPECT_EQ(monster_tile(mon, false), TILEP_MONS_PROGRAM_BUG) << type;
    }
}

TEST_F(MonsterTileTest, TheExceptionRows)
{
    const coord_def spot(41, 35);
    const struct
    {
        int type;
        // Some kinds pick a variant by one of these. For the hydra, number 3 gives offset 2, 9
        // gives offset 6 and 0 gives offset 0, which fits number minus one held between 0 and 6.
        int colour, number;
        int tile;
    } cases[] = {
        {MONS_SMALL_ABOMINATION, 3, 0, TILEP_MONS_ABOMINATION_SMALL},
        {MONS_LARGE_ABOMINATION, 9, 0, TILEP_MONS_ABOMINATION_LARGE + 2},
        {MONS_SMALL_ZOMBIE, 0, 0, TILEP_MONS_ZOMBIE_SMALL},
        {MONS_LARGE_ZOMBIE, 0, 0, TILEP_MONS_ZOMBIE_LARGE},
        {MONS_SMALL_SKELETON, 0, 0, TILEP_MONS_SKELETON_SMALL},
        {MONS_LARGE_SKELETON, 0, 0, TILEP_MONS_SKELETON_LARGE},
        {MONS_SMALL_SIMULACRUM, 0, 0, TILEP_MONS_SIMULACRUM_SMALL},
        {MONS_LARGE_SIMULACRUM, 0, 0, TILEP_MONS_SIMULACRUM_LARGE},
        {MONS_RAKSHASA, 0, 0, TILEP_MONS_RAKSHASA},
        {MONS_RAKSHASA_FAKE, 0, 0, TILEP_MONS_RAKSHASA_FAKE},
        {MONS_BUTTERFLY, 13, 0, TILEP_MONS_BUTTERFLY + 6},
        {MONS_HYDRA, 0, 3, TILEP_MONS_HYDRA + 2},
        {MONS_HYDRA, 0, 9, TILEP_MONS_HYDRA + 6},
        {MONS_HYDRA, 0, 0, TILEP_MONS_HYDRA},
        {MONS_MERFOLK, 0, 0, TILEP_MONS_MERFOLK_FIGHTER},
        {MONS_MERMAID, 0, 0, TILEP_MONS_MERMAID},
        {MONS_SIREN, 0, 0, TILEP_MONS_SIREN},
        {MONS_ILSUIW, 0, 0, TILEP_MONS_ILSUIW},
        {MONS_DRACONIAN, 0, 0, TILEP_DRACO_BASE},
        {MONS_RED_DRACONIAN, 0, 0, TILEP_MONS_PROGRAM_BUG},
        {MONS_DRACONIAN_KNIGHT, 0, 0, TILEP_MONS_PROGRAM_BUG},
        {MONS_PANDEMONIUM_LORD, 0, 0, TILEP_MONS_PANDEMONIUM_DEMON},
        {MONS_CENTAUR, 0, 0, TILEP_MONS_CENTAUR_MELEE},
        {MONS_CENTAUR_WARRIOR, 0, 0, TILEP_MONS_CENTAUR_WARRIOR_MELEE},
        {MONS_YAKTAUR_CAPTAIN, 0, 0, TILEP_MONS_YAKTAUR_CAPTAIN_MELEE},
    };
    for (const auto& c : cases)
    {
        monsters& mon = healthy(c.type, spot);
        // Set after placing, so that the row's values are the ones monster_tile reads.
        mon.colour = c.colour;
        mon.number = c.number;
        EXPECT_EQ(monster_tile(mon, false), c.tile) << c.type << " " << c.number;
    }

    // In water the merfolk and the water forms change.
    grd(spot) = DNGN_DEEP_WATER;
    // The same four kinds on the same cell appear in the table above with their dry tiles. The
    // terrain must therefore change after that loop, and it is the one thing that differs here.
    const struct
    {
        int type, tile;
    } wet[] = {
        {MONS_MERFOLK, TILEP_MONS_MERFOLK_FIGHTER_WATER},
        {MONS_MERMAID, TILEP_MONS_MERMAID_WATER},
        {MONS_SIREN, TILEP_MONS_SIREN_WATER},
        {MONS_ILSUIW, TILEP_MONS_ILSUIW_WATER},
    };
    for (const auto& c : wet)
        EXPECT_EQ(monster_tile(healthy(c.type, spot), false), c.tile) << c.type;
}

TEST_F(MonsterTileTest, ArchersShowTheirLauncher)
{
    const struct
    {
        int sub_type;
        // Whether the weapon leaves the archer without a launcher. The sling counts as lacking
        // one, just like the war axe; the two bows and two crossbows do not.
        bool lacks;
    } cases[] = {
        {WPN_CROSSBOW, false},      {WPN_BOW, false},    {WPN_LONGBOW, false},
        {WPN_HAND_CROSSBOW, false}, {WPN_WAR_AXE, true}, {WPN_SLING, true},
    };
    for (const auto& c : cases)
    {
        monsters& mon = healthy(MONS_YAKTAUR, coord_def(41, 35));
        give_weapon(mon, c.sub_type);
        EXPECT_EQ(monster_lacks_launcher(mon), c.lacks) << c.sub_type;
        // The two functions must agree: an archer judged to lack a launcher is drawn with the
        // melee tile.
        EXPECT_EQ(monster_tile(mon, false), c.lacks ? TILEP_MONS_YAKTAUR_MELEE : TILEP_MONS_YAKTAUR)
            << c.sub_type;
    }
    monsters& unarmed = healthy(MONS_YAKTAUR, coord_def(41, 35));
    EXPECT_TRUE(monster_lacks_launcher(unarmed));
    // A launcher-numbered item of another class is no launcher.
    const int index = give_weapon(unarmed, WPN_CROSSBOW);
    // The monster still holds the item and its sub_type is still that of a crossbow. The sub_type
    // alone must not decide, because the same number means something else in another item class.
    mitm[index].base_type = OBJ_ARMOUR;
    EXPECT_TRUE(monster_lacks_launcher(unarmed));
}

TEST_F(MonsterTileTest, DancingWeaponsAndMimicsShowTheirItems)
{
    monsters& dancer = healthy(MONS_DANCING_WEAPON, coord_def(41, 35));
    const int index = give_weapon(dancer, WPN_LONG_SWORD);
    // The result is more than a tile number here: monster_tile already carries the dancing flag on
    // top of the item's tile.
    EXPECT_EQ(monster_tile(dancer, false),
              static_cast<int>(item_tile(mitm[index]) | FG_DANCING_WEAPON));

    monsters& gold = healthy(MONS_GOLD_MIMIC, coord_def(42, 35));
    EXPECT_EQ(monster_tile(gold, false), TILE_GOLD);
    // Slot 1 leaves the gold mimic in slot 0 alone. The check is a lower bound, so the test does
    // not depend on which potion the mimic looks like.
    monsters& potion = healthy(MONS_POTION_MIMIC, coord_def(43, 35), 1);
    EXPECT_GE(monster_tile(potion, false), TILE_POTION_OFFSET);
}

TEST_F(MonsterTileTest, AnEmptyDancingWeaponSlotIsAnInternalError)
{
    monsters& dancer = healthy(MONS_DANCING_WEAPON, coord_def(41, 35));
    // The statement runs in a child process, which must die with this text in its error output.
    // Rewording the bounds check message would therefore fail the test.
    EXPECT_DEATH(monster_tile(dancer, false), "index < SIZE");
}

TEST_F(MonsterTileTest, DetectedMonstersShowTheirGenus)
{
    monsters& warrior = healthy(MONS_ORC_WARRIOR, coord_def(41, 35));
    EXPECT_EQ(monster_tile(warrior, false), monster_tile_by_name(MONS_ORC_WARRIOR));
    EXPECT_EQ(monster_tile(warrior, true), monster_tile_by_name(mons_genus(MONS_ORC_WARRIOR)));
    // Names the genus outright, since the line above would also hold if mons_genus gave a wrong
    // answer that monster_tile shared.
    EXPECT_EQ(monster_tile(warrior, true), monster_tile_by_name(MONS_ORC));
}

TEST_F(MonsterTileTest, TheFlagsOfEachState)
{
    // The stab flags are only for monsters the player sees.
    update_player_los();
    const coord_def spot(41, 35);
    const uint32_t goblin = static_cast<uint32_t>(monster_tile_by_name(MONS_GOBLIN));
    // The baseline for the rest of the test: a healthy, awake, hostile goblin has the bare tile
    // number and no flag.
    EXPECT_EQ(monster_tile_word(healthy(MONS_GOBLIN, spot), false), goblin);

    const struct
    {
        int enchantment;
        uint32_t flag;
    } enchantments[] = {
        // A netted monster is also open to a stab.
        {ENCH_HELD, FG_NETTED | FG_DISTRACTED},
        {ENCH_POIS, FG_POISONED},
        {ENCH_FIRE, FG_BURNING},
        {ENCH_CHARM, FG_FRIENDLY},
        {ENCH_NEUTRAL, FG_NEUTRAL},
        {ENCH_PARALYSIS, FG_STABBABLE},
        {ENCH_CONF, FG_DISTRACTED},
    };
    for (const auto& c : enchantments)
    {
        // A new goblin for each row, so that enchantments do not add up from one row to the next.
        monsters& mon = healthy(MONS_GOBLIN, spot);
        add_enchantment(mon, monster_enchantment(c.enchantment, 1));
        // The whole word is compared without a mask, so an extra flag fails as well as a missing
        // one.
        EXPECT_EQ(monster_tile_word(mon, false), goblin | c.flag) << c.enchantment;
    }

    // The attitude field: friendly first, then neutral, stabbable,
    // distracted.
    monsters& mon = healthy(MONS_GOBLIN, spot);
    mon.attitude = ATT_FRIENDLY;
    // The monster stays asleep while its attitude changes three times. Sleep makes it stabbable
    // only once it is hostile, which shows that the attitude is looked at first.
    mon.behaviour = BEH_SLEEP;
    // FG_FRIENDLY lies outside the attitude field, so a friendly monster leaves the field at zero.
    // FG_NEUTRAL, FG_STABBABLE and FG_DISTRACTED are values within it.
    EXPECT_EQ(monster_tile_word(mon, false) & FG_ATTITUDE_MASK, 0u);
    EXPECT_TRUE(monster_tile_word(mon, false) & FG_FRIENDLY);
    mon.attitude = ATT_GOOD_NEUTRAL;
    EXPECT_EQ(monster_tile_word(mon, false) & (FG_FRIENDLY | FG_ATTITUDE_MASK), FG_NEUTRAL);
    mon.attitude = ATT_HOSTILE;
    EXPECT_EQ(monster_tile_word(mon, false) & FG_ATTITUDE_MASK, FG_STABBABLE);

    // Fliers are airborne.
    monsters& bat = healthy(MONS_GIANT_BAT, spot);
    EXPECT_TRUE(monster_tile_word(bat, false) & FG_AIRBORNE);
}

TEST_F(MonsterTileTest, WoundLevelsStopAtAlmostDead)
{
    const coord_def spot(41, 35);
    const struct
    {
        int hp;
        // Expected level out of 60 hit points: 45 is three quarters and already moderate, 20 is a
        // third and heavy, 15 is a quarter and severe, 10 is a sixth and almost dead. Zero and
        // negative hit points stay at that last level.
        uint32_t wound;
    } cases[] = {
        {60, 0},
        {59, FG_WOUND_LIGHT},
        {45, FG_WOUND_MODERATE},
        {20, FG_WOUND_HEAVY},
        {15, FG_WOUND_SEVERE},
        {10, FG_WOUND_ALMOST_DEAD},
        {0, FG_WOUND_ALMOST_DEAD},
        {-40, FG_WOUND_ALMOST_DEAD},
    };
    for (const auto& c : cases)
    {
        monsters& mon = healthy(MONS_GOBLIN, spot);
        mon.max_hp = 60;
        mon.hp = c.hp;
        const uint32_t word = monster_tile_word(mon, false);
        EXPECT_EQ(word & FG_WOUND_MASK, c.wound) << c.hp;
        // Shifted down, the field runs from 0 for unhurt to 5 for almost dead. Hit points far
        // below zero must not push it higher.
        EXPECT_LE((word & FG_WOUND_MASK) >> FG_WOUND_SHIFT, 5u);
    }
    // Zombies, skeletons, simulacra and rakshasas never show wounds; the
    // spectral thing does.
    for (const int type : {int(MONS_SMALL_ZOMBIE), int(MONS_LARGE_SKELETON),
                           int(MONS_SMALL_SIMULACRUM), int(MONS_RAKSHASA), int(MONS_RAKSHASA_FAKE)})
    {
        monsters& mon = healthy(type, spot);
        // One hit point of 20 would count as almost dead, as the spectral thing below shows, so a
        // zero field here is due to the kind of monster.
        mon.hp = 1;
        EXPECT_EQ(monster_tile_word(mon, false) & FG_WOUND_MASK, 0u) << type;
    }
    monsters& thing = healthy(MONS_SPECTRAL_THING, spot);
    thing.hp = 1;
    EXPECT_EQ(monster_tile_word(thing, false) & FG_WOUND_MASK, FG_WOUND_ALMOST_DEAD);
}

TEST(TagModes, NamesAndTheOptionReader)
{
    const struct
    {
        const char* text;
        int mode;
    } cases[] = {
        {"none", TAG_MODE_NONE},   {"Tutorial", TAG_MODE_TUTORIAL}, {"NAMED", TAG_MODE_NAMED},
        {"enemy", TAG_MODE_ENEMY}, {"all", TAG_MODE_ENEMY},         {"", TAG_MODE_ENEMY},
    };
    // Case does not matter, and text that names no mode, the empty string included, gives
    // TAG_MODE_ENEMY.
    for (const auto& c : cases)
        EXPECT_EQ(tag_mode_from_name(c.text), c.mode) << c.text;
    for (int mode = 0; mode < TAG_MODE_MAX; ++mode)
        EXPECT_EQ(tag_mode_from_name(tag_mode_name(mode)), mode);
    // A number without a name gives an empty string instead of failing.
    EXPECT_EQ(tag_mode_name(4), "");
}

// Adds what drawing into the view needs: the window framework, the player's line of sight, and a
// private copy of the kill records, which the label tests overwrite.
class MonsterViewTest : public MonsterTileTest
{
protected:
    void SetUp() override
    {
        MonsterTileTest::SetUp();
        // Must come before the test body, since name_tags reads through the framework's dungeon
        // region.
        vezaz_framework.initialise_headless();
        update_player_los();
        // Copies the records themselves, not the pointer, so a test may replace the contents of
        // you.kills freely.
        saved_kills = *you.kills;
    }
    // The kill records go back before the base fixture tears down, so one test's kills do not
    // decide another's labels.
    void TearDown() override
    {
        *you.kills = saved_kills;
        MonsterTileTest::TearDown();
    }

    // Returns the region's own list, not a copy, so it shows the labels added by later drawing.
    static const std::vector<view_tag>& name_tags()
    {
        return vezaz_framework.m_dungeon_region->m_text_tags[VIEW_TAG_MONSTER_NAME];
    }

    kill_records saved_kills;
};

TEST_F(MonsterViewTest, LabelsByTagMode)
{
    const coord_def spot(42, 35);
    const struct
    {
        int mode;
        // Enemy mode labels named monsters that are not friendly; named mode labels named ones
        // even when friendly. Tutorial mode also labels an unnamed hostile, until its kind has
        // been killed once; a given name keeps the label after that.
        bool named, friendly, killed_before;
        bool labelled;
    } cases[] = {
        {TAG_MODE_NONE, true, false, false, false},
        {TAG_MODE_ENEMY, true, false, false, true},
        {TAG_MODE_ENEMY, true, true, false, false},
        {TAG_MODE_ENEMY, false, false, false, false},
        {TAG_MODE_NAMED, true, true, false, true},
        {TAG_MODE_NAMED, false, false, false, false},
        {TAG_MODE_TUTORIAL, false, false, false, true},
        {TAG_MODE_TUTORIAL, false, false, true, false},
        {TAG_MODE_TUTORIAL, true, false, true, true},
        {TAG_MODE_TUTORIAL, false, true, false, false},
    };
    for (const auto& c : cases)
    {
        // Drawing adds to the list, so without this a label from an earlier row would be counted
        // again.
        vezaz_framework.clear_view_tags(VIEW_TAG_MONSTER_NAME);
        *you.kills = kill_records();
        if (c.killed_before)
            you.kills->categories[KC_OTHER].entries[kill_key{MONS_ORC, KILL_MOD_NONE}].count = 1;
        options.tile_tag_pref = c.mode;
        monsters& orc = healthy(MONS_ORC, spot);
        if (c.named)
            orc.given_name = "Grisha";
        if (c.friendly)
            orc.attitude = ATT_FRIENDLY;
        // Index 0 is the slot healthy fills by default. The last two arguments select the view
        // window and a monster that is not merely detected; the test of detected monsters passes
        // them the other way round.
        monster_view_tile(spot.x, spot.y, 0, true, false);
        EXPECT_EQ(name_tags().size(), c.labelled ? 1u : 0u)
            << c.mode << c.named << c.friendly << c.killed_before;
        // A failed EXPECT does not stop the test, so the list is checked again before its first
        // element is read.
        if (c.labelled && !name_tags().empty())
        {
            EXPECT_EQ(name_tags()[0].cell, spot);
            EXPECT_EQ(name_tags()[0].text, orc.name(DESC_PLAIN, false));
        }
    }
}

TEST_F(MonsterViewTest, LurkersMimicsAndScenery)
{
    // In this mode an ordinary unnamed hostile gets a label, so an empty list is due to the
    // monsters drawn. The list is not cleared between the draws, which lets one check cover the
    // three.
    options.tile_tag_pref = TAG_MODE_TUTORIAL;
    const coord_def spot(42, 35);
    monsters& lurker = healthy(MONS_GOBLIN, spot);
    lurker.behaviour = BEH_LURK;
    monster_view_tile(spot.x, spot.y, 0, true, false);
    healthy(MONS_FUNGUS, spot);
    monster_view_tile(spot.x, spot.y, 0, true, false);
    healthy(MONS_PANDEMONIUM_LORD, spot);
    monster_view_tile(spot.x, spot.y, 0, true, false);
    EXPECT_TRUE(name_tags().empty());

    // Nor is a monster the player cannot perceive (invisible, and the
    // player does not see invisible).
    monsters& unseen = healthy(MONS_GOBLIN, spot);
    add_enchantment(unseen, monster_enchantment(ENCH_INV, 1));
    monster_view_tile(spot.x, spot.y, 0, true, false);
    EXPECT_TRUE(name_tags().empty());
    // Map cell (42, 35) is view cell (11, 9) here. The goblin's tile is still written to the
    // window; it is the label that is withheld.
    EXPECT_EQ(tile_fg_view(11, 9), static_cast<uint32_t>(monster_tile_by_name(MONS_GOBLIN)));
}

TEST_F(MonsterViewTest, AnUndiscoveredMimicShowsTheAutopickupCursor)
{
    const coord_def spot(42, 35);
    const coord_def view = map_to_view_cell(spot);
    // The option is a set of bits, one per item class, with just the potion bit set here.
    options.autopickup = 1 << OBJ_POTIONS;
    monsters& mimic = healthy(MONS_POTION_MIMIC, spot);
    monster_view_tile(spot.x, spot.y, 0, true, false);
    // Kept by value, to be compared after the mimic has been drawn again.
    const uint32_t shown = tile_fg_view(view.x, view.y);
    EXPECT_GE(tile_word_number(shown), static_cast<uint32_t>(TILE_POTION_OFFSET));
    EXPECT_EQ(tile_bg_view(view.x, view.y) & BG_CURSOR_MASK, BG_CURSOR3);
    EXPECT_TRUE(name_tags().empty());

    // Cleared by hand, so that a cursor left from the first draw cannot be mistaken for one set by
    // the second.
    tile_bg_view(view.x, view.y) = 0;
    // Once revealed, the mimic keeps its item tile but no longer gets the autopickup cursor.
    mimic.flags |= MF_MIMIC_REVEALED;
    monster_view_tile(spot.x, spot.y, 0, true, false);
    EXPECT_EQ(tile_word_number(tile_fg_view(view.x, view.y)), tile_word_number(shown));
    EXPECT_EQ(tile_bg_view(view.x, view.y) & BG_CURSOR_MASK, 0u);

    // An item under a hidden mimic or a plant is marked.
    mimic.flags = 0;
    // Item 0 becomes a pile of three gold, and igrd then makes it the item lying on the mimic's
    // cell.
    mitm[0].base_type = OBJ_GOLD;
    mitm[0].quantity = 3;
    igrd(spot) = 0;
    monster_view_tile(spot.x, spot.y, 0, true, false);
    EXPECT_TRUE(tile_fg_view(view.x, view.y) & FG_SOMETHING_UNDER);
    // The plant takes the mimic's slot while the gold stays on the floor, so the same mark is
    // expected for another reason.
    healthy(MONS_PLANT, spot);
    monster_view_tile(spot.x, spot.y, 0, true, false);
    EXPECT_TRUE(tile_fg_view(view.x, view.y) & FG_SOMETHING_UNDER);
}

TEST_F(MonsterViewTest, DetectedMonstersGoIntoTheRememberedWords)
{
    const coord_def spot(60, 20);
    monsters& warrior = healthy(MONS_ORC_WARRIOR, spot);
    // With 2 of 20 hit points and poison, a monster in view would carry wound and poison flags.
    // The bare orc number expected below shows that detection gives away the genus but not the
    // state.
    warrior.hp = 2;
    add_enchantment(warrior, monster_enchantment(ENCH_POIS, 1));
    monster_view_tile(spot.x, spot.y, 0, false, true);
    EXPECT_EQ(env.tile_fg_memory(spot), static_cast<uint32_t>(monster_tile_by_name(MONS_ORC)));
    // Nothing is known of this cell yet, so no background is remembered for it.
    EXPECT_EQ(env.tile_bg_memory(spot), 0u);

    // A mapped cell gets its background from the feature's glyph.
    env.remembered_map(spot).knowledge = MAP_MAPPED_FLAG;
    monster_view_tile(spot.x, spot.y, 0, false, true);
    EXPECT_NE(env.tile_bg_memory(spot), 0u);
}

TEST_F(MonsterViewTest, NoMonsterAndTheFreeSlot)
{
    // NON_MONSTER means there is nothing to draw and leaves the window empty. View cells count
    // from 1, so the loops cover a 17 by 17 window.
    monster_view_tile(42, 35, NON_MONSTER, true, false);
    for (int x = 1; x <= 17; ++x)
        for (int y = 1; y <= 17; ++y)
            EXPECT_EQ(tile_fg_view(x, y), 0u);
    // Unlike NON_MONSTER, an index of -1 is treated as a caller's error and stops the program with
    // this message.
    EXPECT_DEATH(monster_view_tile(42, 35, -1, true, false), "mon_idx != -1");
}
} // namespace
