// Tagged files: the version check, the framing and order of tags, the tags
// that each kind of file accepts, missing tags, and damaged files.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/beam.h"
#include "files/ghost.h"
#include "files/ghost_make.h"
#include "files/item_tags.h"
#include "files/monster_tags.h"
#include "files/store_item_value.h"
#include "files/tag_file.h"
#include "files/tags_dungeon.h"
#include "files/tags_level.h"
#include "files/tags_player.h"
#include "files/transit_tags.h"
#include "foundation/store.h"
#include "foundation/tags.h"
#include "frontend/tileflavour.h"
#include "frontend/tilemcache.h"
#include "frontend/tilepick.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "temp_files.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tilewords.h"
#include "wizard/level_consistency.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/tile_flavour.h"

using testing::ExitedWithCode;
using testing::HasSubstr;

typedef std::vector<unsigned char> bytes;

namespace
{

// Fake tag bodies: each writer puts its id and a marker, each reader records
// what it saw.
std::vector<int> tags_seen;
std::vector<int> minors_seen;
bool empty_bodies[NUM_TAGS];

template <int ID> void fake_writer(tag_writer& th)
{
    if (empty_bodies[ID])
        return;
    marshall_byte(th, ID);
    marshall_short(th, ID * 100);
}

template <int ID> void fake_reader(tag_reader& th, int minor)
{
    const int id = unmarshall_byte(th);
    const int check = unmarshall_short(th);
    if (id != ID || check != ID * 100)
        th.mark_damaged();
    tags_seen.push_back(ID);
    minors_seen.push_back(minor_version_being_read == minor ? minor : -99);
}

template <int... IDS> void install(std::integer_sequence<int, IDS...>)
{
    (set_tag_handlers(IDS + 1, fake_writer<IDS + 1>, fake_reader<IDS + 1>), ...);
}

class TagFile : public testing::Test
{
protected:
    void SetUp() override
    {
        install(std::make_integer_sequence<int, NUM_TAGS - 1>());
        tags_seen.clear();
        minors_seen.clear();
        for (bool& e : empty_bodies)
            e = false;
    }
    // The game's own bodies are put back for the tests that follow.
    void TearDown() override
    {
        for (int id = 1; id < NUM_TAGS; ++id)
            set_tag_handlers(id, nullptr, nullptr);
        register_tag_bodies();
    }

    bytes written(int kind, bool extended)
    {
        FILE* f = test_tmpfile();
        write_tag_file(f, kind, extended);
        bytes b = file_bytes(f);
        fclose(f);
        return b;
    }

    // Reads a file's tags after checking its version bytes.
    bool read_back(const bytes& data, int kind, std::string* reason = nullptr)
    {
        FILE* f = file_with(data);
        unsigned char major, minor;
        std::string why;
        bool ok = check_save_version(f, major, minor, &why);
        if (ok)
            ok = read_tags(f, kind, minor, &why);
        if (reason)
            *reason = why;
        fclose(f);
        return ok;
    }
};

bytes tag(int id, const bytes& body)
{
    bytes t;
    tag_writer w(&t);
    marshall_short(w, id);
    marshall_long(w, static_cast<int32_t>(body.size()));
    marshall_raw_bytes(w, body.data(), body.size());
    return t;
}

bytes body(int id)
{
    return {static_cast<unsigned char>(id), static_cast<unsigned char>((id * 100) >> 8),
            static_cast<unsigned char>(id * 100)};
}

bytes cat(std::initializer_list<bytes> parts)
{
    bytes out;
    for (const bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
} // namespace

TEST(SaveVersion, AcceptsAndRefusesWithItsMessages)
{
    const struct
    {
        bytes data;
        bool ok;
        const char* reason;
    } cases[] = {
        {{5, 15}, true, "unchanged"},
        {{5, 16}, true, "unchanged"},
        {{5, 17}, true, "unchanged"},
        {{5, 18}, false, "Minor version mismatch: 18 (want <= 17)."},
        {{5, 14}, false, "Sorry, but 0.4.x save and bones files are incompatible with 0.5!"},
        {{5, 200}, false, "Sorry, but 0.4.x save and bones files are incompatible with 0.5!"},
        {{4, 16}, false, "Major version mismatch: 4 (want 5)."},
        {{250, 16}, false, "Major version mismatch: -6 (want 5)."},
        {{5}, false, "File is corrupt."},
        {{}, false, "File is corrupt."},
    };
    for (const auto& c : cases)
    {
        FILE* f = file_with(c.data);
        unsigned char major = 0, minor = 0;
        std::string reason = "unchanged";
        EXPECT_EQ(check_save_version(f, major, minor, &reason), c.ok);
        EXPECT_EQ(reason, c.reason);
        if (c.data.size() < 2)
        {
            EXPECT_EQ(major, 255);
            EXPECT_EQ(minor, 255);
        }
        fclose(f);
    }
}

TEST_F(TagFile, LevelFileHoldsItsTagsInOrder)
{
    const bytes expected = cat({{5, 17},
                                tag(4, body(4)),
                                tag(5, body(5)),
                                tag(6, body(6)),
                                tag(8, body(8)),
                                tag(10, body(10))});
    EXPECT_EQ(written(TAGTYPE_LEVEL, false), expected);
}

TEST_F(TagFile, BonesFileHasTheExtendedHeader)
{
    const bytes expected =
        cat({{5, 17, 0xDC, 0x55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, tag(7, body(7))});
    EXPECT_EQ(written(TAGTYPE_GHOST, true), expected);
}

TEST_F(TagFile, RoundTripReadsEveryTagWithTheFileMinorVersion)
{
    ASSERT_TRUE(read_back(written(TAGTYPE_PLAYER, false), TAGTYPE_PLAYER));
    EXPECT_EQ(tags_seen, (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(minors_seen, (std::vector<int>{17, 17, 17, 17}));
    EXPECT_EQ(minor_version_being_read, -1);

    bytes older = written(TAGTYPE_LEVEL, false);
    older[1] = 15;
    tags_seen.clear();
    minors_seen.clear();
    ASSERT_TRUE(read_back(older, TAGTYPE_LEVEL));
    EXPECT_EQ(tags_seen, (std::vector<int>{4, 5, 6, 8, 10}));
    EXPECT_EQ(minors_seen, (std::vector<int>(5, 15)));
}

TEST_F(TagFile, PlayerNameReadsOnlyTheFirstTag)
{
    ASSERT_TRUE(read_back(written(TAGTYPE_PLAYER, false), TAGTYPE_PLAYER_NAME));
    EXPECT_EQ(tags_seen, std::vector<int>{1});
}

TEST_F(TagFile, MissingAttitudeAndTileTagsAreRebuilt)
{
    empty_bodies[TAG_LEVEL_ATTITUDE] = true;
    empty_bodies[TAG_LEVEL_VEZAZ] = true;
    const bytes data = written(TAGTYPE_LEVEL, false);
    EXPECT_EQ(data, cat({{5, 17}, tag(4, body(4)), tag(5, body(5)), tag(6, body(6))}));
    EXPECT_TRUE(read_back(data, TAGTYPE_LEVEL));
    EXPECT_EQ(tags_seen, (std::vector<int>{4, 5, 6}));
}

TEST_F(TagFile, AMissingTileTagIsRebuiltFromTheRememberedMap)
{
    // What the player remembers: a wall, a floor and a detected monster, and
    // a cell never seen whose tile words are stale.
    const auto remember = [](int x, int y, int object, uint16_t knowledge)
    {
        remembered_cell& cell = env.remembered_map[x][y];
        cell.object = static_cast<short>(object);
        cell.knowledge = knowledge;
    };
    grd[10][10] = DNGN_ROCK_WALL;
    remember(10, 10, DNGN_ROCK_WALL, MAP_SEEN_FLAG);
    remember(11, 10, DNGN_FLOOR, MAP_MAPPED_FLAG);
    remember(12, 10, DNGN_START_OF_MONSTERS + MONS_ORC, MAP_SEEN_FLAG | MAP_DETECTED_MONSTER);
    env.tile_bg_memory[13][10] = TILE_DNGN_LAVA;
    // A remembered figure from the cache, which the rebuild cannot keep.
    monsters& orc = menv[0];
    orc = monsters();
    orc.type = MONS_ORC;
    orc.position = coord_def(12, 10);
    mitm[0].base_type = OBJ_WEAPONS;
    mitm[0].sub_type = WPN_CLUB;
    mitm[0].quantity = 1;
    orc.inv[MSLOT_WEAPON] = 0;
    mitm[0].set_holding_monster(0);
    init_monster_table();
    mcache_assign(env.tile_fg_memory[12][10], mcache_create_for_monster(orc));
    ASSERT_EQ(mcache_entries.size(), 1u);

    empty_bodies[TAG_LEVEL_VEZAZ] = true;
    ASSERT_TRUE(read_back(written(TAGTYPE_LEVEL, false), TAGTYPE_LEVEL));

    EXPECT_TRUE(mcache_entries.empty());
    EXPECT_EQ(env.tile_fg_memory[10][10], 0u);
    EXPECT_EQ(env.tile_bg_memory[10][10],
              static_cast<uint32_t>(feature_tile(DNGN_ROCK_WALL, 10, 10)));
    EXPECT_EQ(tile_word_number(env.tile_bg_memory[11][10]),
              static_cast<uint32_t>(TILE_FLOOR_NORMAL));
    EXPECT_EQ(env.tile_fg_memory[12][10], static_cast<uint32_t>(TILE_UNSEEN_MONSTER));
    EXPECT_EQ(env.tile_bg_memory[12][10], static_cast<uint32_t>(TILE_FLOOR_NORMAL));
    EXPECT_EQ(env.tile_bg_memory[13][10], 0u);
    EXPECT_EQ(env.tile_fg_memory[13][10], 0u);
    // The level's families and the flavour were chosen afresh.
    tile_flavour families;
    choose_level_wall_floor(you.level_type, you.branch, families);
    EXPECT_EQ(env.tile_default_flavour.floor, families.floor);
    EXPECT_EQ(env.tile_default_flavour.wall, families.wall);
    EXPECT_NE(env.tile_flavours[11][10].floor, 0);
}

TEST_F(TagFile, AMissingTagThatCannotBeRebuiltRefusesTheFile)
{
    bytes truncated = cat({{5, 16}, tag(4, body(4)), tag(5, body(5))});
    truncated.resize(truncated.size() - 1);
    empty_bodies[TAG_PLAYER_DUNGEON] = true;
    const struct
    {
        const char* what;
        bytes data;
        int kind;
    } cases[] = {
        // Tag 5 and all that follow it are missing; the level could rebuild
        // 8 and 10 but cannot do without 5 and 6.
        {"a truncated level file", truncated, TAGTYPE_LEVEL},
        {"a player file without its dungeon tag", written(TAGTYPE_PLAYER, false), TAGTYPE_PLAYER},
        {"a bones file without its ghost tag", {5, 16}, TAGTYPE_GHOST},
    };
    for (const auto& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(read_back(c.data, c.kind, &reason)) << c.what;
        EXPECT_EQ(reason, "Tag is missing; file is likely corrupt.") << c.what;
    }
}

TEST_F(TagFile, AFileWithAMissingTagEndsTheGameNamingIt)
{
    bytes data = cat({tag(4, body(4)), tag(5, body(5))});
    data.resize(data.size() - 1);
    FILE* f = file_with(data);
    // The file's name, never the system error's text.
    EXPECT_EXIT(read_tag_file(f, "saves/Grey-01-01.lev", TAGTYPE_LEVEL, 16), ExitedWithCode(255),
                testing::AllOf(HasSubstr("Damaged file: saves/Grey-01-01.lev"),
                               testing::Not(HasSubstr("Success")),
                               testing::Not(HasSubstr("Tag is missing"))));
    fclose(f);
}

TEST_F(TagFile, RefusesTagsOutsideItsKindAndUnknownIds)
{
    const struct
    {
        const char* what;
        bytes data;
        int kind;
    } cases[] = {
        {"a bones file with a player tag", cat({{5, 16}, tag(1, body(1)), tag(7, body(7))}),
         TAGTYPE_GHOST},
        {"a level file with a ghost tag", cat({{5, 16}, tag(4, body(4)), tag(7, body(7))}),
         TAGTYPE_LEVEL},
        {"tag id 0", cat({{5, 16}, tag(0, body(1))}), TAGTYPE_PLAYER},
        {"the tag id past the tags", cat({{5, 16}, tag(NUM_TAGS, body(1))}), TAGTYPE_PLAYER},
        {"a body its reader refuses", cat({{5, 16}, tag(7, {7, 0, 0})}), TAGTYPE_GHOST},
    };
    for (const auto& c : cases)
    {
        tags_seen.clear();
        std::string reason;
        EXPECT_FALSE(read_back(c.data, c.kind, &reason)) << c.what;
        EXPECT_EQ(reason, "Damaged file.") << c.what;
        if (c.kind == TAGTYPE_GHOST && c.data[3] == 1)
        {
            EXPECT_TRUE(tags_seen.empty()) << "the player reader ran for " << c.what;
        }
    }
}

TEST_F(TagFile, HugeLengthDoesNotAllocateBeyondTheFile)
{
    // A bones file: refused, and the game goes on.
    const bytes data = {5, 16, 0, 7, 0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3};
    std::string reason;
    EXPECT_FALSE(read_back(data, TAGTYPE_GHOST, &reason));
    EXPECT_EQ(reason, "Tag is missing; file is likely corrupt.");
}

TEST_F(TagFile, DamagedBonesAreRefusedAndPlayGoesOn)
{
    const bytes bodies[] = {
        {0, 7, 0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3}, // a length past the end
        {},                                      // no ghost tag at all
        tag(7, {7, 0, 0}),                       // a body its reader refuses
        cat({tag(1, body(1)), tag(7, body(7))}), // a tag bones never hold
        tag(12, body(1)),                        // an unknown id
    };
    for (const bytes& b : bodies)
    {
        FILE* f = file_with(b);
        EXPECT_FALSE(read_tag_file(f, "saves/bones.dgn", TAGTYPE_GHOST, 16));
        fclose(f);
    }
    FILE* f = file_with(tag(7, body(7)));
    EXPECT_TRUE(read_tag_file(f, "saves/bones.dgn", TAGTYPE_GHOST, 16));
    fclose(f);
}

TEST_F(TagFile, DamagedSaveEndsTheGameNamingTheFile)
{
    FILE* f = file_with(cat({tag(12, body(1))}));
    EXPECT_EXIT(read_tag_file(f, "saves/Grey.sav", TAGTYPE_PLAYER, 16), ExitedWithCode(255),
                HasSubstr("Damaged file: saves/Grey.sav"));
    fclose(f);
}

// Random and truncated files: every tag read ends cleanly (a tag read, the
// end of the file, or a refusal); never a crash, a hang or a huge allocation.
TEST_F(TagFile, RandomAndTruncatedFilesAreRefusedCleanly)
{
    std::mt19937 rng(1234);
    const bytes good = cat({written(TAGTYPE_LEVEL, false)});
    int refused = 0;
    for (int round = 0; round < 3000; ++round)
    {
        bytes data;
        if (round % 3 == 0)
            data.assign(good.begin(), good.begin() + rng() % (good.size() + 1));
        else if (round % 3 == 1)
        {
            data = good;
            for (int k = 0; k < 3; ++k)
                data[rng() % data.size()] = rng();
        }
        else
            for (int n = rng() % 64; n > 0; --n)
                data.push_back(rng());

        FILE* f = file_with(data);
        unsigned char major, minor;
        if (check_save_version(f, major, minor, nullptr))
            for (int n = 0; n < 20; ++n)
            {
                tag_read_result result;
                read_tag(f, minor, TAGTYPE_LEVEL, &result);
                refused += result == TAG_READ_DAMAGED;
                if (result != TAG_READ_OK)
                    break;
            }
        fclose(f);
        ASSERT_EQ(minor_version_being_read, -1);
    }
    EXPECT_GT(refused, 0);
}

// Files made by the game's own writers (a level's property table, item
// records with nested properties) and then cut, bit-flipped or replaced by
// random bytes: every read ends in a file read whole or a refusal with its
// reason; a player or level file is then refused by name, a bones file is
// refused and play goes on.
namespace
{
StoreHashTable sample_properties()
{
    StoreHashTable t;
    t["depth"] = 12;
    t["name"] = std::string(1200, 'n');
    t["spot"] = coord_def(40, 30);
    t["flags"].new_vector(SV_BYTE).push_back(YorelStoreValue(static_cast<int8_t>(3)));
    t["deep"].new_table()["inner"] = 2.5f;
    item_record held;
    held.base_type = OBJ_POTIONS;
    held.sub_type = 4;
    held.quantity = 2;
    held.props["charges"] = static_cast<int16_t>(7);
    t["stored_item"] = store_item_value(held);
    return t;
}

bytes mutated(const bytes& good, int round, std::mt19937& rng)
{
    bytes data;
    switch (round % 4)
    {
    case 0: // cut anywhere
        data.assign(good.begin(), good.begin() + rng() % good.size());
        break;
    case 1: // a few bits flipped
        data = good;
        for (int k = 1 + rng() % 3; k > 0; --k)
            data[2 + rng() % (data.size() - 2)] ^= static_cast<unsigned char>(1 << (rng() % 8));
        break;
    case 2: // a few bytes replaced
        data = good;
        for (int k = 1 + rng() % 4; k > 0; --k)
            data[2 + rng() % (data.size() - 2)] = static_cast<unsigned char>(rng());
        break;
    default: // random bytes after good version bytes
        data = {good[0], good[1]};
        for (int n = rng() % 200; n > 0; --n)
            data.push_back(static_cast<unsigned char>(rng()));
        break;
    }
    return data;
}

// The tags of a file whose version bytes the caller has read.
bytes after_version(const bytes& data)
{
    return data.size() < 2 ? bytes() : bytes(data.begin() + 2, data.end());
}

bool tags_read(const bytes& data, int kind, std::string* reason)
{
    const size_t skip = std::min<size_t>(data.size(), 2);
    FILE* f = memory_file_over(data.data() + skip, data.size() - skip);
    const bool ok = read_tags(f, kind, 16, reason);
    fclose(f);
    return ok;
}

// Mutated files through the game's own tag bodies, over a small level with a
// floor, an item, a monster, a cloud and properties, and a bones file with
// a ghost.
class SavedDataMutation : public TagFile
{
protected:
    void SetUp() override
    {
        TagFile::SetUp();
        TagFile::TearDown();
        init_monster_table();
        reset_level();
        for (int x = 5; x < 20; ++x)
            for (int y = 5; y < 20; ++y)
                grd[x][y] = DNGN_FLOOR;
        item_record& item = mitm[0];
        item.base_type = OBJ_FOOD;
        item.sub_type = FOOD_CHUNK;
        item.plus = MONS_GOBLIN;
        item.quantity = 2;
        item.pos = coord_def(8, 8);
        item.link = NON_ITEM;
        igrd(item.pos) = 0;
        monsters& mon = menv[0];
        reset_monster(mon);
        mon.type = MONS_GOBLIN;
        fill_monster_from_species(mon);
        mon.position = coord_def(10, 10);
        mgrd(mon.position) = 0;
        cloud_record& cloud = env.cloud[0];
        cloud.type = CLOUD_FIRE;
        cloud.pos = coord_def(12, 12);
        cloud.decay = 50;
        cloud.whose = KC_OTHER;
        cloud.killer = KILL_MISC;
        cgrid(cloud.pos) = 0;
        env.cloud_no = 1;
        env.properties = sample_properties();
        ghost_records = bones_ghost_list();
        kept_pos = you.pos();
        you.move_to_pos(coord_def(6, 6));
    }
    void TearDown() override
    {
        reset_level();
        ghost_records.clear();
        you.move_to_pos(kept_pos);
        TagFile::TearDown();
    }
    coord_def kept_pos;
};
} // namespace

TEST_F(SavedDataMutation, DamagedLevelFilesAreRefusedByName)
{
    const bytes good = written(TAGTYPE_LEVEL, false);
    ASSERT_TRUE(read_back(good, TAGTYPE_LEVEL));

    std::mt19937 rng(2024);
    std::vector<bytes> refused;
    for (int round = 0; round < 4000; ++round)
    {
        const bytes data = mutated(good, round, rng);
        std::string reason;
        if (tags_read(data, TAGTYPE_LEVEL, &reason))
        {
            // A level taken keeps the invariants that play relies on, once
            // its floor stacks are linked as on arrival.
            link_items();
            const std::vector<std::string> problems = level_consistency_problems(1);
            ASSERT_TRUE(problems.empty()) << "round " << round << ": " << problems[0];
        }
        else
        {
            ASSERT_THAT(reason,
                        testing::AnyOf("Damaged file.", "Tag is missing; file is likely corrupt."));
            // A few of each kind of damage for the path that ends the game.
            if (refused.size() < 12 && static_cast<size_t>(round % 4) == refused.size() % 4)
                refused.push_back(data);
        }
    }
    EXPECT_EQ(refused.size(), 12u);

    // Through the game's entry the program ends naming the file.
    for (const bytes& data : refused)
    {
        FILE* f = file_with(after_version(data));
        EXPECT_EXIT(read_tag_file(f, "saves/Mutant-01-02.lev", TAGTYPE_LEVEL, 16),
                    ExitedWithCode(255), HasSubstr("Damaged file: saves/Mutant-01-02.lev"));
        fclose(f);
    }
}

TEST_F(SavedDataMutation, DamagedBonesAreRefusedAndPlayGoesOn)
{
    // After the version bytes, the bones' extended header; the reader that
    // gets here has read both.
    const bytes whole = written(TAGTYPE_GHOST, true);
    const bytes good(whole.begin() + 16, whole.end());
    const bytes framed = cat({{5, 16}, good});

    std::mt19937 rng(77);
    int refused = 0;
    for (int round = 0; round < 4000; ++round)
    {
        const bytes data = mutated(framed, round, rng);
        const size_t skip = std::min<size_t>(data.size(), 2);
        FILE* f = memory_file_over(data.data() + skip, data.size() - skip);
        // Any end of the program here fails the whole test run.
        refused += !read_tag_file(f, "saves/bones.dgn", TAGTYPE_GHOST, 16);
        fclose(f);
    }
    EXPECT_GT(refused, 1000);
}
