// Feature names in every name form, their variants by place and species,
// trap names, names at a cell (doors, traps, shops, portals), the arrival
// message, the per-level replacement names with their saved form, and the
// search by pattern.
#include <set>

#include <gtest/gtest.h>

#include "config/textpattern.h"
#include "dungeon_rules/magic_mapping.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "item_rules/shopping.h"
#include "items/items.h"
#include "player/player_queries.h"
#include "player/species_type.h"
#include "test_items.h"
#include "view/feature_display.h"
#include "world/feature_names.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/traps.h"
#include "world_fixture.h"

namespace
{
// The replacement names live in a global map outside the level record, so the fixture empties it
// itself, both before and after each test, around the base class's own set-up and tear-down.
class FeatureNames : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        feature_short_desc_overrides.clear();
    }
    void TearDown() override
    {
        feature_short_desc_overrides.clear();
        WorldTest::TearDown();
    }

    // Names a feature by its number alone, without trap type or blood; stop asks for a closing
    // full stop. No cell is involved, so doors have no size and secret doors no neighbours to
    // imitate.
    static std::string type_name(int feature, name_detail_level level, bool stop = false)
    {
        return describe_feature_type(feature, TRAP_TYPE_UNKNOWN, false, level, stop, false);
    }
    // Names what stands on a cell, so neighbouring doors, trap and shop records and markers count.
    // Blood is passed as false and has to be tested by calling describe_feature_at directly.
    static std::string name_at(const coord_def& c, name_detail_level level, bool stop = false)
    {
        return describe_feature_at(c, false, level, stop, false);
    }
    // The messages since the last call, each with its channel number.
    static std::string channel_texts()
    {
        // Without the flush, a message still waiting to be stored would be missing from this call
        // and turn up in the next.
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::to_string(stored_message(slot).channel) + ":" + std::string(stored_message(slot).text)
                   + "\n";
        // Emptying the history is what makes each call return only the messages since the last
        // one.
        clear_message_history();
        return all;
    }

    // The tests step up to five cells to the right of this cell and one cell left, up and down, so
    // it must lie at least that far from the map's edges.
    const coord_def spot{45, 35};
};

struct name_row
{
    // Both ends are inclusive: {82, 84} gives features 82, 83 and 84 the same name, and a single
    // feature repeats its number.
    int first, last;
    const char* name;
};

// Every named feature; the rest are nameless.
const name_row expected_names[] = {
    {1, 1, "closed door"},
    {2, 2, "rock wall"},
    {3, 3, "wall of solid wax"},
    {4, 4, "metal wall"},
    {5, 5, "wall of green crystal"},
    {6, 6, "rock wall"},
    {7, 7, "stone wall"},
    {8, 8, "unnaturally hard rock wall"},
    {9, 9, "translucent rock wall"},
    {10, 10, "translucent stone wall"},
    {11, 11, "translucent unnaturally hard rock wall"},
    {12, 12, "orcish idol"},
    {21, 21, "granite statue"},
    {61, 61, "Some lava"},
    {62, 62, "Some deep water"},
    {65, 65, "Some shallow water"},
    {67, 68, "Floor"},
    {70, 70, "gateway back into the Dungeon"},
    {71, 71, "gateway to Hell"},
    {72, 72, "open door"},
    {75, 75, "mechanical trap"},
    {76, 76, "magical trap"},
    {77, 77, "natural trap"},
    {78, 78, "Floor"},
    {80, 80, "shop"},
    {81, 81, "labyrinth entrance"},
    {82, 84, "stone staircase leading down"},
    {85, 85, "escape hatch in the floor"},
    {86, 88, "stone staircase leading up"},
    {89, 89, "escape hatch in the ceiling"},
    {92, 92, "gateway to the Iron City of Dis"},
    {93, 93, "gateway to Gehenna"},
    {94, 94, "gateway to the freezing wastes of Cocytus"},
    {95, 95, "gateway to the decaying netherworld of Tartarus"},
    {96, 96, "one-way gate to the infinite horrors of the Abyss"},
    {97, 97, "gateway leading out of the Abyss"},
    {98, 98, "empty arch of ancient stone"},
    {99, 99, "one-way gate leading to the halls of Pandemonium"},
    {100, 100, "gate leading out of Pandemonium"},
    {101, 101, "gate leading to another region of Pandemonium"},
    {110, 110, "staircase to the Orcish Mines"},
    {111, 111, "staircase to the Hive"},
    {112, 112, "staircase to the Lair"},
    {113, 113, "staircase to the Slime Pits"},
    {114, 114, "staircase to the Vaults"},
    {115, 115, "staircase to the Crypt"},
    {116, 116, "staircase to the Hall of Blades"},
    {117, 117, "gate to the Realm of Zot"},
    {118, 118, "staircase to the Ecumenical Temple"},
    {119, 119, "staircase to the Snake Pit"},
    {120, 120, "staircase to the Elven Halls"},
    {121, 121, "staircase to the Tomb"},
    {122, 122, "staircase to the Swamp"},
    {123, 123, "staircase to the Shoals"},
    {130, 132, "staircase back to the Dungeon"},
    {133, 133, "staircase back to the Lair"},
    {134, 134, "staircase back to the Dungeon"},
    {135, 136, "staircase back to the Vaults"},
    {137, 137, "gate leading back out of this place"},
    {138, 138, "staircase back to the Dungeon"},
    {139, 139, "staircase back to the Lair"},
    {140, 140, "staircase back to the Mines"},
    {141, 141, "staircase back to the Crypt"},
    {142, 143, "staircase back to the Lair"},
    {160, 160, "gate leading to a distant place"},
    {161, 161, "gate leading back to the Dungeon"},
    {180, 180, "glowing white marble altar of Zin"},
    {181, 181, "glowing golden altar of the Shining One"},
    {182, 182, "ancient bone altar of Dovezizezavir"},
    {183, 183, "basalt altar of Deroverided"},
    {184, 184, "shimmering altar of Xom"},
    {185, 185, "shining altar of Viruvor"},
    {186, 186, "iron altar of Zadaviz"},
    {187, 187, "burning altar of Makhleb"},
    {188, 188, "deep blue altar of Zor Uzod"},
    {189, 189, "bloodstained altar of Vezu"},
    {190, 190, "sparkling altar of Rovirav Ezidi"},
    {191, 191, "silver altar of Vediredi"},
    {192, 192, "corrupted altar of Lugonu"},
    {193, 193, "roughly hewn altar of Beogh"},
    {200, 200, "fountain of clear blue water"},
    {201, 201, "fountain of sparkling water"},
    {202, 202, "fountain of blood"},
    {203, 206, "dry fountain"},
    {207, 207, "abandoned shop"},
};

// Takes the first row whose range holds the number. A number in no row, such as 0 or 13, gives an
// empty string, which the test reads as "nameless".
std::string expected_name(int feature)
{
    for (const name_row& row : expected_names)
        if (feature >= row.first && feature <= row.last)
            return row.name;
    return "";
}

std::string lower_first(std::string s)
{
    // The guard keeps an empty name from being written to. The cast to unsigned char is needed
    // because tolower is undefined for negative values other than EOF.
    if (!s.empty())
        s[0] = static_cast<char>(tolower(static_cast<unsigned char>(s[0])));
    return s;
}
} // namespace

TEST_F(FeatureNames, EveryNameInEveryForm)
{
    // The range runs past 207, the last named feature, so the gaps in the table and the numbers
    // after it are checked to be nameless too.
    for (int feature = 0; feature < 300; ++feature)
    {
        const std::string name = expected_name(feature);
        SCOPED_TRACE(feature);
        EXPECT_EQ(name, base_feature_name(feature, TRAP_TYPE_UNKNOWN));
        EXPECT_EQ(name, plain_feature_name(feature, TRAP_TYPE_UNKNOWN, false));
        // A nameless feature must stay empty in every form, not turn into a lone article such as
        // "The ".
        if (name.empty())
        {
            for (name_detail_level level : {DESC_CAP_THE, DESC_NOCAP_A, DESC_PLAIN, DESC_EMPTY})
                EXPECT_EQ("", type_name(feature, level));
            continue;
        }
        // A name spelt with a capital never takes an article.
        const bool capital = isupper(static_cast<unsigned char>(name[0]));
        const bool trap = feature >= 75 && feature <= 77;
        // "rock wall" becomes "The rock wall", but "Floor" stays "Floor".
        EXPECT_EQ(capital ? name : "The " + name, type_name(feature, DESC_CAP_THE));
        // The lower-case forms drop the capital instead of adding an article: "Some lava" becomes
        // "some lava", while "rock wall" becomes "the rock wall".
        EXPECT_EQ(capital ? lower_first(name) : "the " + name, type_name(feature, DESC_NOCAP_THE));
        // The second argument of article_a asks for a lower-case article: false gives "A rock
        // wall", true "a rock wall".
        EXPECT_EQ(capital ? name : article_a(name, false), type_name(feature, DESC_CAP_A));
        EXPECT_EQ(capital ? lower_first(name) : article_a(name, true),
                  type_name(feature, DESC_NOCAP_A));
        EXPECT_EQ(lower_first(name), type_name(feature, DESC_PLAIN));
        // DESC_EMPTY returns only names spelt with a capital: "Floor" comes back whole, "rock
        // wall" as an empty string.
        EXPECT_EQ(capital ? name : "", type_name(feature, DESC_EMPTY));
        // Forms that feature names do not support return the name untouched, with its capital kept
        // and no article added.
        for (name_detail_level other : {DESC_CAP_YOUR, DESC_NOCAP_ITS, DESC_DATABASE_NAME})
            EXPECT_EQ(name, type_name(feature, other));
        EXPECT_EQ((capital ? name : article_a(name, false)) + ".",
                  type_name(feature, DESC_CAP_A, true));
        (void)trap;
    }
}

TEST_F(FeatureNames, ArticlesStopsAndBlood)
{
    EXPECT_EQ("some lava.", type_name(DNGN_LAVA, DESC_NOCAP_A, true));
    EXPECT_EQ("Some lava.", type_name(DNGN_LAVA, DESC_CAP_A, true));
    EXPECT_EQ("Some lava.", type_name(DNGN_LAVA, DESC_CAP_THE, true));
    // The blood text goes between the name and the full stop, so the stop still ends the whole
    // phrase.
    EXPECT_EQ(
        "a rock wall, spattered with blood.",
        describe_feature_type(DNGN_ROCK_WALL, TRAP_TYPE_UNKNOWN, true, DESC_NOCAP_A, true, false));
    EXPECT_EQ("an abandoned shop", type_name(DNGN_ABANDONED_SHOP, DESC_NOCAP_A));
    // A name that already ends in a full stop does not get a second one.
    EXPECT_EQ("already.", name_with_article(DESC_PLAIN, true, false, "already."));
    // An empty name still gets the stop when one is asked for, so callers that want silence must
    // test for the empty name first.
    EXPECT_EQ(".", name_with_article(DESC_PLAIN, true, false, ""));
    // The third argument marks a trap name. With it "Zot trap" takes an article despite its
    // capital; without it the capital suppresses the article as for any other feature.
    EXPECT_EQ("A Zot trap", name_with_article(DESC_CAP_A, false, true, "Zot trap"));
    EXPECT_EQ("Zot trap", name_with_article(DESC_CAP_A, false, false, "Zot trap"));
}

TEST_F(FeatureNames, TrapNamesKeepTheirCapitals)
{
    // Indexed by trap type, so the order must follow the trap enumeration. The loop below reads up
    // to NUM_TRAPS - 1, and a new trap type without a name here would read past the end.
    const char* const names[] = {"dart trap",          "arrow trap", "spear trap",  "axe trap",
                                 "teleportation trap", "alarm trap", "blade trap",  "bolt trap",
                                 "net trap",           "Zot trap",   "needle trap", "shaft"};
    // The trap type alone decides the name; which of the three trap features carries it makes no
    // difference.
    for (int type = 0; type < NUM_TRAPS; ++type)
        for (int feature : {DNGN_TRAP_MECHANICAL, DNGN_TRAP_MAGICAL, DNGN_TRAP_NATURAL})
            EXPECT_EQ(names[type], base_feature_name(feature, type));
    // Trap names keep their capital behind an article, not plainly.
    auto trap = [](name_detail_level level)
    { return describe_feature_type(DNGN_TRAP_MAGICAL, TRAP_ZOT, false, level, false, false); };
    EXPECT_EQ("a Zot trap", trap(DESC_NOCAP_A));
    EXPECT_EQ("The Zot trap", trap(DESC_CAP_THE));
    // The plain form lowers the first letter of every name, so even "Zot" loses its capital here.
    EXPECT_EQ("zot trap", trap(DESC_PLAIN));
    // A trap type only names trap features.
    EXPECT_EQ("Floor", base_feature_name(DNGN_UNDISCOVERED_TRAP, TRAP_DART));
    EXPECT_EQ("rock wall", base_feature_name(DNGN_ROCK_WALL, TRAP_DART));

    // A trap feature without its trap is a broken level.
    for (int bad : {static_cast<int>(TRAP_NONE), 13, -1})
    {
        // Each pass expects the warning exactly once, which holds only because reading
        // stored_texts also uses up what it returns.
        EXPECT_EQ("undefined trap", base_feature_name(DNGN_TRAP_NATURAL, bad));
        EXPECT_EQ("Oh dear. There appears to be a bug in the program.\n"
                  "I suggest you leave this level then save as soon as possible.\n",
                  stored_texts());
    }
    // No trap record lies on this cell yet, so the lookup by position fails and the name falls
    // back. The article is chosen from the final text, hence "an".
    grd(spot) = DNGN_TRAP_MECHANICAL;
    EXPECT_EQ("an undefined trap", name_at(spot, DESC_NOCAP_A));
    EXPECT_NE("", stored_texts());
    // Once a record has this position, its type supplies the name and no warning is stored.
    env.trap[0].pos = spot;
    env.trap[0].type = TRAP_BLADE;
    EXPECT_EQ("a blade trap.", name_at(spot, DESC_NOCAP_A, true));
    EXPECT_EQ("", stored_texts());
}

TEST_F(FeatureNames, VariantsByPlaceAndSpecies)
{
    // In Pandemonium only features that look like rock change their name, the secret door among
    // them; the stone wall keeps its own.
    you.level_type = LEVEL_PANDEMONIUM;
    for (int wall : {DNGN_SECRET_DOOR, DNGN_ROCK_WALL})
        EXPECT_EQ("wall of the weird stuff which makes up Pandemonium",
                  base_feature_name(wall, TRAP_TYPE_UNKNOWN));
    EXPECT_EQ("stone wall", base_feature_name(DNGN_STONE_WALL, TRAP_TYPE_UNKNOWN));
    // Put back before the next checks, since the level type takes part in the choice of wall name.
    you.level_type = LEVEL_DUNGEON;

    // The idol's name depends on who looks at it: a hill orc sees "idol of Beogh", others the
    // "orcish idol" of the table.
    you.species = SP_HILL_ORC;
    EXPECT_EQ("the idol of Beogh", type_name(DNGN_ORCISH_IDOL, DESC_NOCAP_THE));
    you.species = SP_HUMAN;

    you.branch = BRANCH_SLIME_PITS;
    EXPECT_EQ("slime covered rock wall", plain_feature_name(DNGN_ROCK_WALL, 12, false));
    // With the last argument true the plain base name comes back, without the variant for the
    // branch.
    EXPECT_EQ("rock wall", plain_feature_name(DNGN_ROCK_WALL, 12, true));
    // By number alone a secret door is just "rock wall"; the slime variant reaches it only through
    // a cell whose neighbours can be looked at.
    EXPECT_EQ("rock wall", plain_feature_name(DNGN_SECRET_DOOR, 12, false));
    // A secret door between rock walls is named as the wall it imitates.
    grd(spot) = DNGN_SECRET_DOOR;
    // The rock wall to the right is the only wall beside the door so far, so its name, slime
    // included, is the one shown.
    grd(spot + coord_def(1, 0)) = DNGN_ROCK_WALL;
    EXPECT_EQ("a slime covered rock wall", name_at(spot, DESC_NOCAP_A));
    // With a rock wall to the right and a metal wall below, the door takes the metal wall's name.
    grd(spot + coord_def(0, 1)) = DNGN_METAL_WALL;
    EXPECT_EQ("a metal wall", name_at(spot, DESC_NOCAP_A));
    // The branch is still the Slime Pits, yet the variant is gone: it needs an ordinary dungeon
    // level as well as the right branch.
    you.level_type = LEVEL_PORTAL_VAULT;
    EXPECT_EQ("rock wall", plain_feature_name(DNGN_ROCK_WALL, 12, false));
}

TEST_F(FeatureNames, DoorsByTheirSize)
{
    struct door_case
    {
        // Length of the row of joined door cells. One is a plain door, two a "large" door, three a
        // "gate", and four or more a "huge" gate.
        int cells;
        dungeon_feature_type feature;
        name_detail_level level;
        const char* expected;
    };
    const door_case cases[] = {
        {1, DNGN_CLOSED_DOOR, DESC_CAP_THE, "The closed door"},
        {2, DNGN_OPEN_DOOR, DESC_NOCAP_A, "a large open door"},
        {3, DNGN_CLOSED_DOOR, DESC_NOCAP_A, "a closed gate"},
        {4, DNGN_OPEN_DOOR, DESC_CAP_A, "A huge open gate"},
        {6, DNGN_CLOSED_DOOR, DESC_PLAIN, "huge closed gate"},
    };
    for (const door_case& c : cases)
    {
        // Clears the doors of the previous case, which would otherwise join this row and change
        // its size.
        grd.init(DNGN_FLOOR);
        for (int i = 0; i < c.cells; ++i)
            grd(spot + coord_def(i, 0)) = c.feature;
        // A diagonal neighbour and a door of the other kind do not join.
        grd(spot + coord_def(-1, 1)) = c.feature;
        // An open door beside closed ones, or the reverse, counts as a separate door. For a row of
        // three closed doors the size must stay three, giving "closed gate".
        grd(spot + coord_def(0, -1)) =
            c.feature == DNGN_OPEN_DOOR ? DNGN_CLOSED_DOOR : DNGN_OPEN_DOOR;
        // Asks at the far end of the row, so the count has to spread through all the cells and not
        // just look at direct neighbours. With six cells this is spot plus five.
        EXPECT_EQ(c.expected, name_at(spot + coord_def(c.cells - 1, 0), c.level)) << c.cells;
    }
    // Uses the layout left by the last case: its row was closed, so the cell above spot holds a
    // single open door.
    EXPECT_EQ("an open door, spattered with blood.",
              describe_feature_at(spot + coord_def(0, -1), true, DESC_NOCAP_A, true, false));

    // A cell marked "connected_exclude" stands alone.
    grd.init(DNGN_FLOOR);
    // Without the marker these two cells would join into a "large closed door".
    grd(spot) = grd(spot + coord_def(1, 0)) = DNGN_CLOSED_DOOR;
    // Only the right-hand cell is marked, but both must come out single: a marked cell neither
    // joins its neighbours nor is joined by them.
    auto* marker = new map_wiz_props_marker(spot + coord_def(1, 0));
    marker->set_property("connected_exclude", "1");
    // The marker list takes the marker over; the test never deletes it.
    env.markers.add_marker(marker);
    EXPECT_EQ("a closed door", name_at(spot, DESC_NOCAP_A));
    EXPECT_EQ("a closed door", name_at(spot + coord_def(1, 0), DESC_NOCAP_A));
    std::set<coord_def> cells;
    // The set contains the starting cell itself, so a door that stands alone gives one cell, not
    // zero.
    connected_door_cells(spot, DNGN_CLOSED_DOOR, cells);
    EXPECT_EQ(1u, cells.size());
}

TEST_F(FeatureNames, ShopsPortalsAndAbandonedShops)
{
    grd(spot) = DNGN_ENTER_SHOP;
    // Shop terrain without a shop record falls back to this name and stores a message, which the
    // next line also clears.
    EXPECT_EQ("Buggy Shop.", name_at(spot, DESC_NOCAP_A, true));
    EXPECT_EQ("Help! Non-existent shop.\n", stored_texts());
    env.shop[0].type = SHOP_WEAPON;
    env.shop[0].pos = spot;
    // A shop's name takes no article, so the requested form changes nothing; only the stop is
    // passed on, as the second argument of shop_name.
    EXPECT_EQ(shop_name(spot, false), name_at(spot, DESC_CAP_THE));
    EXPECT_EQ(shop_name(spot, true), name_at(spot, DESC_NOCAP_A, true));
    // A cell without a shop gives an empty name here, unlike the cell with shop terrain above.
    EXPECT_EQ("", shop_name(spot + coord_def(1, 0), false));

    const coord_def portal = spot + coord_def(2, 0);
    grd(portal) = DNGN_ENTER_PORTAL_VAULT;
    // A portal gets its name only from a marker, so without one it is nameless.
    EXPECT_EQ("", name_at(portal, DESC_NOCAP_A));
    // This marker has no "desc" and is added first, so the search must go on past it to the one
    // that describes the portal.
    auto* plain = new map_wiz_props_marker(portal);
    env.markers.add_marker(plain);
    auto* described = new map_wiz_props_marker(portal);
    described->set_property("desc", "frozen archway");
    env.markers.add_marker(described);
    EXPECT_EQ("a frozen archway.", name_at(portal, DESC_NOCAP_A, true));
    EXPECT_EQ("The frozen archway", name_at(portal, DESC_CAP_THE));

    const coord_def closed = spot + coord_def(3, 0);
    grd(closed) = DNGN_ABANDONED_SHOP;
    EXPECT_EQ("an abandoned shop", name_at(closed, DESC_NOCAP_A));
    // At a cell an abandoned shop takes the indefinite article even when "The" is asked for. By
    // number alone the same form gives "The abandoned shop".
    EXPECT_EQ("An abandoned shop.", name_at(closed, DESC_CAP_THE, true));
}

TEST_F(FeatureNames, ArrivalMessages)
{
    // Puts the feature under the player, throws away older messages, then returns only what the
    // announcement stored. Without the first channel_texts call, messages from the steps before
    // would be counted too.
    auto arrive = [&](dungeon_feature_type feature)
    {
        grd(you.pos()) = feature;
        channel_texts();
        announce_feature_here();
        return channel_texts();
    };
    // channel_texts puts the channel number and a colon before each text, so comparing with this
    // prefix checks the channel as well as the words.
    const std::string examine = std::to_string(MSGCH_EXAMINE) + ":";
    EXPECT_EQ("", arrive(DNGN_FLOOR));
    EXPECT_EQ("", arrive(DNGN_FLOOR_SPECIAL));
    EXPECT_EQ(examine + "There is a fountain of blood here.\n", arrive(DNGN_FOUNTAIN_BLOOD));
    // The name stands inside a sentence, so the capital of "Some deep water" is lowered.
    EXPECT_EQ(examine + "There is some deep water here.\n", arrive(DNGN_DEEP_WATER));
    // A swimmer's water goes to "examine_filter", which the history keeps
    // out.
    you.species = SP_MERFOLK;
    // Checks the condition the next lines rest on; if the species could not cross deep water, the
    // missing message would mean something else.
    ASSERT_TRUE(player_can_cross_deep_water(false));
    EXPECT_EQ("", arrive(DNGN_DEEP_WATER));
    EXPECT_EQ("", arrive(DNGN_SHALLOW_WATER));
    // Back to a human, so the silence of the following portal cannot come from the swimmer's rule.
    you.species = SP_HUMAN;
    EXPECT_EQ("", arrive(DNGN_ENTER_PORTAL_VAULT)); // no marker describes it
    // Two messages on the same channel: the usual announcement and then the warning about hunger.
    EXPECT_EQ(examine + "There is a labyrinth entrance here.\n" + examine
                  + "Beware, for starvation awaits!\n",
              arrive(DNGN_ENTER_LABYRINTH));
    // A fully undead player does not starve, so the warning is left out and the announcement
    // stays.
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_EQ(examine + "There is a labyrinth entrance here.\n", arrive(DNGN_ENTER_LABYRINTH));
    you.is_undead = US_LIVING;
    env.shop[0].type = SHOP_GENERAL;
    env.shop[0].pos = you.pos();
    // The terrain goes down before shop_name is asked for the expected text; arrive would set it
    // only afterwards.
    grd(you.pos()) = DNGN_ENTER_SHOP;
    const std::string name_of_shop = shop_name(you.pos(), false);
    EXPECT_EQ(examine + "There is an entrance to " + name_of_shop + " here.\n",
              arrive(DNGN_ENTER_SHOP));
    // The announcement takes blood from the remembered map, not from an argument. The flag stays
    // on this cell for the rest of the test, so this check comes last.
    env.remembered_map(you.pos()).flags |= MAP_BLOODY_FLAG;
    EXPECT_EQ(examine + "There is a dry fountain, spattered with blood here.\n",
              arrive(DNGN_DRY_FOUNTAIN_BLUE));
}

TEST_F(FeatureNames, LevelOverridesAreSavedWithTheLevel)
{
    // $BASE stands for the name being replaced, so the result is "crumbling rock wall". The key is
    // the name and not a feature number, which is why two features change at once.
    set_feature_desc_short("rock wall", "crumbling $BASE");
    // Every feature named "rock wall" takes the new name, in every form.
    for (int wall : {DNGN_SECRET_DOOR, DNGN_ROCK_WALL})
    {
        // The article is added after the replacement, so it follows the new first word.
        EXPECT_EQ("a crumbling rock wall", type_name(wall, DESC_NOCAP_A));
        EXPECT_EQ("The crumbling rock wall.", type_name(wall, DESC_CAP_THE, true));
        EXPECT_EQ("crumbling rock wall", type_name(wall, DESC_PLAIN));
        // The base form ignores replacements, just as it ignores the branch variants.
        EXPECT_EQ("rock wall", plain_feature_name(wall, 12, true));
    }
    EXPECT_EQ("a stone wall", type_name(DNGN_STONE_WALL, DESC_NOCAP_A));
    // The search sees the replaced names, and its result lists features by ascending number.
    EXPECT_EQ((std::vector<int>{DNGN_SECRET_DOOR, DNGN_ROCK_WALL}),
              features_matching_pattern(basic_text_pattern("crumbling")));
    // Given a feature number, the call finds the key through that feature's own name, here "Some
    // lava".
    set_feature_desc_short(DNGN_LAVA, "Molten rock");
    EXPECT_EQ("molten rock", type_name(DNGN_LAVA, DESC_NOCAP_THE)); // its capital: no article

    // The level goes to its file ...
    std::vector<unsigned char> bytes;
    // The writer appends to bytes. The remembered map goes in first and the properties second, and
    // the reader below must take them in the same order.
    tag_writer out(&bytes);
    set_remembered_cell(spot, DNGN_ROCK_WALL, LIGHTGREY);
    set_cell_seen(spot);
    env.remembered_map(spot).flags = MAP_BLOODY_FLAG;
    marshall_remembered_map(out);
    env.properties.write(out);

    // ... another level knows nothing of its names ...
    reset_level();
    // Rebuilds the names in use from the level's properties. The reset level has none, so this
    // also has to drop the names of the level just left.
    load_feature_short_descs();
    EXPECT_EQ("a rock wall", type_name(DNGN_ROCK_WALL, DESC_NOCAP_A));
    EXPECT_FALSE(is_cell_remembered(spot));

    // ... and coming back brings them back.
    tag_reader in(&bytes);
    ASSERT_TRUE(unmarshall_remembered_map(in));
    env.properties.read(in);
    // Checked before the values are used, since a damaged stream would make the comparisons below
    // meaningless.
    ASSERT_FALSE(in.damaged());
    // Reading the properties restores only the saved table; this call turns it back into the names
    // in use.
    load_feature_short_descs();
    EXPECT_EQ("a crumbling rock wall", type_name(DNGN_ROCK_WALL, DESC_NOCAP_A));
    EXPECT_EQ("molten rock", type_name(DNGN_LAVA, DESC_NOCAP_A));
    EXPECT_TRUE(cell_seen(spot));
    EXPECT_EQ(DNGN_ROCK_WALL, remembered_object_at(spot));
    EXPECT_EQ(LIGHTGREY, remembered_colour_at(spot));
    EXPECT_TRUE(cell_is_bloody(spot));

    // An empty description removes the name from the level too.
    set_feature_desc_short("rock wall", "");
    EXPECT_EQ("a rock wall", type_name(DNGN_ROCK_WALL, DESC_NOCAP_A));
    // Reloading from the properties shows that the saved table lost the entry too; had only the
    // map in memory changed, the old name would come back here.
    load_feature_short_descs();
    EXPECT_EQ("a rock wall", type_name(DNGN_ROCK_WALL, DESC_NOCAP_A));
    EXPECT_EQ("molten rock", type_name(DNGN_LAVA, DESC_NOCAP_A));
}

TEST_F(FeatureNames, NamesAreTrimmedAndBlankOnesNameNothing)
{
    // A script's name may carry blanks at its ends, which the level's table
    // takes as no key; once trimmed it names the feature.
    set_feature_desc_short("rock wall\t", "crumbling $BASE");
    // Trimming leaves nothing, so there is no key and the call changes nothing, as with the empty
    // name below.
    set_feature_desc_short(" \r\n", "nothing");
    set_feature_desc_short("", "nothing");
    set_feature_desc_short(0, "nothing"); // a feature without a name
    EXPECT_EQ("a crumbling rock wall", type_name(DNGN_ROCK_WALL, DESC_NOCAP_A));
    set_feature_desc_short("stone wall", "hewn stone");
    // Just "rock wall" and "stone wall" are stored; the three calls without a usable name added no
    // entry.
    EXPECT_EQ(2u, env.properties[SHORT_DESC_KEY].get_table().size());
    // Removal trims its name as well, so " rock wall" finds the entry stored from "rock wall\t"
    // and the count drops from two to one.
    set_feature_desc_short(" rock wall", "");
    EXPECT_EQ("a rock wall", type_name(DNGN_ROCK_WALL, DESC_NOCAP_A));
    EXPECT_EQ(1u, env.properties[SHORT_DESC_KEY].get_table().size());
}

TEST_F(FeatureNames, TheSlimeWallIsReplacedUnderItsOwnName)
{
    you.branch = BRANCH_SLIME_PITS;
    // Replacements are looked up by the finished name, after the branch variant is chosen. The
    // slime wall is therefore not touched by a new "rock wall", and needs an entry under its own
    // full name.
    set_feature_desc_short("rock wall", "plain rock");
    EXPECT_EQ("slime covered rock wall", plain_feature_name(DNGN_ROCK_WALL, 12, false));
    set_feature_desc_short("slime covered rock wall", "oozing rock");
    EXPECT_EQ("oozing rock", plain_feature_name(DNGN_ROCK_WALL, 12, false));
    // The secret door is still called "rock wall" by number, so it follows the first replacement
    // and not the second.
    EXPECT_EQ("plain rock", plain_feature_name(DNGN_SECRET_DOOR, 12, false));
}

TEST_F(FeatureNames, ALevelKeepsAtMost255Names)
{
    // Offers 300 different names, of which "name 0" to "name 254" are kept and the rest refused. A
    // key does not have to be the name of a real feature.
    for (int i = 0; i < 300; ++i)
        set_feature_desc_short("name " + std::to_string(i), "text");
    EXPECT_EQ(255u, feature_short_desc_overrides.size());
    // The map in use and the saved table must stop at the same size, or a reload would change the
    // names.
    EXPECT_EQ(255u, env.properties[SHORT_DESC_KEY].get_table().size());
    // The limit counts entries, so a full table still accepts a new text under a key it already
    // holds.
    set_feature_desc_short("name 0", "changed"); // an existing name may change
    EXPECT_EQ("changed", feature_short_desc_overrides["name 0"]);

    std::vector<unsigned char> bytes;
    tag_writer out(&bytes);
    env.properties.write(out);
    // Empties the level between writing and reading, so the 255 names counted at the end can come
    // only from the saved bytes.
    reset_level();
    tag_reader in(&bytes);
    env.properties.read(in);
    ASSERT_FALSE(in.damaged());
    load_feature_short_descs();
    EXPECT_EQ(255u, feature_short_desc_overrides.size());
}

TEST_F(FeatureNames, DamagedLevelNamesAreIgnored)
{
    // A level file whose key holds something other than a table of texts.
    env.properties[SHORT_DESC_KEY] = "not a table";
    load_feature_short_descs();
    EXPECT_TRUE(feature_short_desc_overrides.empty());
    // The key still holds a text, so it is erased before a table is put under it.
    env.properties.erase(SHORT_DESC_KEY);
    StoreHashTable& table = env.properties[SHORT_DESC_KEY].new_table();
    // One entry of the wrong type is skipped alone: the number under "rock wall" is dropped, and
    // "stone wall" beside it still loads.
    table["rock wall"] = static_cast<int32_t>(5);
    table["stone wall"] = "hewn stone";
    load_feature_short_descs();
    EXPECT_EQ(1u, feature_short_desc_overrides.size());
    EXPECT_EQ("hewn stone", plain_feature_name(DNGN_STONE_WALL, 12, false));

    // A table typed for numbers takes no text: a level script's name
    // replaces it with a table of texts.
    env.properties.erase(SHORT_DESC_KEY);
    // Here the type belongs to the whole table and not to one entry, so no text could be added
    // beside the number.
    env.properties[SHORT_DESC_KEY].new_table(SV_LONG)["rock wall"] = static_cast<int32_t>(5);
    set_feature_desc_short("rock wall", "crumbling $BASE");
    EXPECT_EQ("crumbling rock wall", plain_feature_name(DNGN_ROCK_WALL, 12, false));
    EXPECT_EQ(SV_STR, env.properties[SHORT_DESC_KEY].get_table().get_type());
}

TEST_F(FeatureNames, PatternSearchOverDescriptions)
{
    // The pattern is matched against a full sentence form with a capital and a full stop, such as
    // "Some deep water.", so anchors must allow for the final stop. "Some lava." fails at the word
    // "water".
    EXPECT_EQ((std::vector<int>{DNGN_DEEP_WATER, DNGN_SHALLOW_WATER}),
              features_matching_pattern(basic_text_pattern("^Some .* water\\.$")));
    EXPECT_EQ((std::vector<int>{DNGN_ENTER_SHOP, DNGN_ABANDONED_SHOP}),
              features_matching_pattern(basic_text_pattern("shop\\.$")));
    // Nameless features are left out of the search; otherwise their empty names would show up as
    // an article followed by a stop.
    EXPECT_TRUE(features_matching_pattern(basic_text_pattern("^A \\.$")).empty());
    // A lone "[" is not a valid pattern and must match nothing, not stop the program or match
    // everything.
    EXPECT_TRUE(features_matching_pattern(basic_text_pattern("[")).empty());
}
