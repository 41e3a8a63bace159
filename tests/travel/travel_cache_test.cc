// The travel cache: a level's stairs read from the map with their guessed
// destinations and flood distances, what taking stairs teaches it, the
// hell-stair destination, and the ".tc" file byte for byte, read back and
// refused when damaged.
#include <gtest/gtest.h>

#include "dungeon_rules/magic_mapping.h"
#include "foundation/tags.h"
#include "temp_files.h"
#include "travel_cache_fixture.h"
#include "world/map_knowledge.h"

namespace
{
class TravelCacheFileTest : public TravelCacheTest
{
protected:
    static std::vector<unsigned char> written()
    {
        std::vector<unsigned char> bytes;
        tag_writer th(&bytes);
        write_travel_cache(th);
        return bytes;
    }

    static bool load(const std::vector<unsigned char>& bytes)
    {
        temp_directory dir("yorel-tc");
        const std::string path = dir.path + "x.tc";
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return load_travel_cache_file(path);
    }

    // D:3 with a guessed stair, a certain one and a placeholder, their
    // distances and an exclusion; D:4 with nothing; a labyrinth entry; and
    // waypoint 2.
    static void fill_cache()
    {
        level_travel_info& d3 = get_level_info(dlvl(3));
        travel_stair down;
        down.position = coord_def(12, 10);
        down.feature = DNGN_STONE_STAIRS_DOWN_I;
        down.destination = at(dlvl(4), 30, 31);
        down.guessed = false;
        travel_stair up;
        up.position = coord_def(14, 10);
        up.feature = DNGN_STONE_STAIRS_UP_I;
        up.destination.id = dlvl(2);
        travel_stair spot;
        spot.position = coord_def(5, 6);
        spot.destination = at(dlvl(2), 7, 8);
        spot.type = travel_stair::PLACEHOLDER;
        spot.distance = 77; // scratch: never saved
        d3.stairs = {down, up, spot};
        d3.distances = {-1, 2, -1, 2, -1, -1, -1, -1, -1};
        d3.exclusions.emplace_back(coord_def(20, 21), 8);
        get_level_info(dlvl(4));
        get_level_info(level_id{0, -1, 1}).stairs = {down};
        travel_cache.waypoints[2] = at(dlvl(3), 40, 35);
    }
};
} // namespace

TEST_F(TravelCacheTest, UpdateFindsTheStairsWithGuessesAndDistances)
{
    ASSERT_EQ(current_level_id(), dlvl(3));
    draw({"#######", "#>...<#", "###.###", "###@###", "#######"});
    grd(coord_def(15, 11)) = DNGN_STONE_STAIRS_UP_I;
    remember(coord_def(15, 11));
    level_travel_info& info = get_level_info(current_level_id());
    info.update();
    ASSERT_EQ(info.stairs.size(), 2u);
    const travel_stair& down = info.stairs[0];
    EXPECT_EQ(down.position, coord_def(11, 11));
    EXPECT_EQ(down.destination.id, dlvl(4));
    EXPECT_EQ(down.destination.pos, coord_def(-1, -1));
    EXPECT_TRUE(down.guessed);
    EXPECT_FALSE(down.destination_known());
    EXPECT_EQ(info.stairs[1].destination.id, dlvl(2));
    // One flood per stair: four moves apart, none to itself.
    EXPECT_EQ(info.stair_distance(coord_def(11, 11), coord_def(15, 11)), 4);
    EXPECT_EQ(info.distances[0], -1);
    EXPECT_EQ(info.stair_distance(coord_def(11, 11), coord_def(11, 11)), 0);
    EXPECT_EQ(info.stair_distance(coord_def(11, 11), coord_def(30, 30)), 0);

    // What was learnt survives the next update; a stair gone from the map
    // is dropped, a placeholder is kept.
    info.update_stair(coord_def(11, 11), at(dlvl(4), 30, 31));
    info.update_stair(coord_def(13, 13), at(dlvl(2), 9, 9), true);
    grd(coord_def(15, 11)) = DNGN_FLOOR;
    info.update();
    ASSERT_EQ(info.stairs.size(), 2u);
    EXPECT_TRUE(info.destination_known(coord_def(11, 11)));
    EXPECT_EQ(info.stairs[1].type, travel_stair::PLACEHOLDER);
    EXPECT_EQ(info.stairs[1].feature, DNGN_FLOOR);
    EXPECT_EQ(info.distances.size(), 4u);
}

TEST_F(TravelCacheTest, AMappedStairOutOfTheBranchCountsOnlyOnceSeen)
{
    draw({"#####", "#.@.#", "#####"});
    grd(coord_def(20, 20)) = DNGN_ENTER_LAIR;
    grd(coord_def(22, 20)) = DNGN_STONE_STAIRS_DOWN_I;
    for (const coord_def c : {coord_def(20, 20), coord_def(22, 20)})
    {
        env.remembered_map(c).object = static_cast<short>(grd(c));
        env.remembered_map(c).knowledge = MAP_MAPPED_FLAG;
    }
    level_travel_info& info = get_level_info(current_level_id());
    info.update();
    ASSERT_EQ(info.stairs.size(), 1u);
    EXPECT_EQ(info.stairs[0].position, coord_def(22, 20));
    set_cell_seen(coord_def(20, 20));
    info.update();
    EXPECT_EQ(info.stairs.size(), 2u);
}

TEST_F(TravelCacheTest, AGuessNeverReplacesACertainty)
{
    level_travel_info& info = get_level_info(dlvl(4));
    travel_stair stair;
    stair.position = coord_def(20, 20);
    stair.feature = DNGN_STONE_STAIRS_UP_I;
    info.stairs.push_back(stair);

    info.update_stair(coord_def(20, 20), at(dlvl(3), 5, 5), true);
    EXPECT_TRUE(info.stairs[0].guessed);
    EXPECT_EQ(info.stairs[0].destination, at(dlvl(3), 5, 5));
    info.update_stair(coord_def(20, 20), at(dlvl(3), 6, 6));
    EXPECT_FALSE(info.stairs[0].guessed);
    info.update_stair(coord_def(20, 20), at(dlvl(3), 7, 7), true);
    EXPECT_EQ(info.stairs[0].destination, at(dlvl(3), 6, 6));
    EXPECT_FALSE(info.stairs[0].guessed);

    // No stair there: a certainty changes nothing, a guess leaves a
    // placeholder, and a second guess of the same far end replaces it.
    info.update_stair(coord_def(30, 30), at(dlvl(3), 8, 8));
    EXPECT_EQ(info.stairs.size(), 1u);
    info.update_stair(coord_def(30, 30), at(dlvl(3), 8, 8), true);
    info.update_stair(coord_def(31, 30), at(dlvl(3), 8, 8), true);
    ASSERT_EQ(info.stairs.size(), 2u);
    EXPECT_EQ(info.stairs[1].position, coord_def(31, 30));
    EXPECT_EQ(info.stairs[1].type, travel_stair::PLACEHOLDER);
    EXPECT_EQ(info.distances.size(), 4u);
}

TEST_F(TravelCacheTest, BranchDestinationsAndHellGatesAreShared)
{
    // Seeing where one hell gate leads tells every other gate of the
    // Dungeon whose far end is unknown, on this level and on others.
    level_travel_info& d3 = get_level_info(dlvl(3));
    travel_stair gate;
    gate.feature = DNGN_ENTER_HELL;
    gate.destination.id = dlvl(1, BRANCH_VESTIBULE_OF_HELL);
    gate.position = coord_def(10, 10);
    d3.stairs.push_back(gate);
    gate.position = coord_def(20, 10);
    d3.stairs.push_back(gate);
    level_travel_info& d5 = get_level_info(dlvl(5));
    d5.stairs.push_back(gate);

    d3.update_stair(coord_def(10, 10), at(dlvl(1, BRANCH_VESTIBULE_OF_HELL), 40, 40));
    EXPECT_EQ(hell_stair_destination, at(dlvl(1, BRANCH_VESTIBULE_OF_HELL), 40, 40));
    EXPECT_EQ(d3.stairs[1].destination, hell_stair_destination);
    EXPECT_TRUE(d3.stairs[1].guessed);
    EXPECT_FALSE(d5.stairs[0].destination_known());
    travel_cache.fill_hell_stairs();
    EXPECT_EQ(d5.stairs[0].destination, hell_stair_destination);

    // Forgetting the Vestibule's exits keeps their level's branch only.
    level_travel_info& vestibule = get_level_info(dlvl(1, BRANCH_VESTIBULE_OF_HELL));
    travel_stair exit;
    exit.feature = DNGN_EXIT_HELL;
    exit.position = coord_def(40, 40);
    exit.destination = at(dlvl(3), 10, 10);
    exit.guessed = false;
    vestibule.stairs = {exit, exit};
    vestibule.forget_destinations(DNGN_EXIT_HELL);
    for (const travel_stair& s : vestibule.stairs)
    {
        EXPECT_EQ(s.destination.id.depth, -1);
        EXPECT_EQ(s.destination.id.branch, 0);
        EXPECT_EQ(s.destination.pos, coord_def(-1, -1));
        EXPECT_TRUE(s.guessed);
    }
}

TEST_F(TravelCacheFileTest, TheFileHoldsTheOrdinaryLevelsAndWaypointsByteForByte)
{
    fill_cache();
    const std::vector<unsigned char> bytes = written();
    // Versions 4.9 and two levels (the labyrinth is left out).
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 9);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 2);
    // D:3: id, three stairs of 18 bytes, nine distances, one exclusion.
    const std::vector<unsigned char> d3_head = {0, 0, 0, 3, 0, 0, 0, 3};
    EXPECT_TRUE(std::equal(d3_head.begin(), d3_head.end(), bytes.begin() + 4));
    const size_t stair0 = 12;
    EXPECT_EQ(bytes[stair0 + 1], 12);
    EXPECT_EQ(bytes[stair0 + 3], 10);
    EXPECT_EQ((bytes[stair0 + 4] << 8) | bytes[stair0 + 5], DNGN_STONE_STAIRS_DOWN_I);
    // Destination D:4 (30, 31), certain, physical.
    const std::vector<unsigned char> dest = {0, 0, 0, 4, 0, 0, 0, 30, 0, 31, 0, 0};
    EXPECT_TRUE(std::equal(dest.begin(), dest.end(), bytes.begin() + stair0 + 6));
    const size_t distances = stair0 + 3 * 18;
    EXPECT_EQ(bytes[distances], 0xff);
    EXPECT_EQ(bytes[distances + 3], 2);
    const size_t exclusions = distances + 9 * 2;
    const std::vector<unsigned char> ex = {0, 1, 0, 20, 0, 21, 0, 8};
    EXPECT_TRUE(std::equal(ex.begin(), ex.end(), bytes.begin() + exclusions));
    // D:4: no stairs, so no distance block, then no exclusions.
    const std::vector<unsigned char> d4 = {0, 0, 0, 4, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(d4.begin(), d4.end(), bytes.begin() + exclusions + 8));
    EXPECT_EQ(bytes.size(), exclusions + 8 + 10 + 10 * 10);

    // Read back: everything but the scratch distance and the labyrinth.
    const auto kept = travel_cache.levels;
    travel_cache.clear();
    ASSERT_TRUE(load(bytes));
    EXPECT_EQ(travel_cache.levels.size(), 2u);
    const level_travel_info& d3 = travel_cache.levels.at(dlvl(3));
    const level_travel_info& was = kept.at(dlvl(3));
    ASSERT_EQ(d3.stairs.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(d3.stairs[i].position, was.stairs[i].position);
        EXPECT_EQ(d3.stairs[i].feature, was.stairs[i].feature);
        EXPECT_EQ(d3.stairs[i].destination, was.stairs[i].destination);
        EXPECT_EQ(d3.stairs[i].guessed, was.stairs[i].guessed);
        EXPECT_EQ(d3.stairs[i].type, was.stairs[i].type);
        EXPECT_EQ(d3.stairs[i].distance, -1);
    }
    EXPECT_EQ(d3.distances, was.distances);
    ASSERT_EQ(d3.exclusions.size(), 1u);
    EXPECT_EQ(d3.exclusions[0].pos, coord_def(20, 21));
    EXPECT_EQ(d3.exclusions[0].radius, 8);
    EXPECT_EQ(d3.level, dlvl(3));
    EXPECT_EQ(travel_cache.waypoints[2], at(dlvl(3), 40, 35));
    EXPECT_EQ(written(), bytes);
}

TEST_F(TravelCacheFileTest, ReadingRebuildsTheHellStairDestination)
{
    level_travel_info& d3 = get_level_info(dlvl(3));
    travel_stair gate;
    gate.feature = DNGN_ENTER_HELL;
    gate.position = coord_def(10, 10);
    gate.destination = at(dlvl(1, BRANCH_VESTIBULE_OF_HELL), 40, 40);
    d3.stairs.push_back(gate);
    gate.destination.pos = coord_def(-1, -1);
    get_level_info(dlvl(9)).stairs.push_back(gate);
    const std::vector<unsigned char> bytes = written();
    travel_cache.clear();
    ASSERT_TRUE(load(bytes));
    EXPECT_EQ(hell_stair_destination, at(dlvl(1, BRANCH_VESTIBULE_OF_HELL), 40, 40));
    EXPECT_EQ(travel_cache.levels.at(dlvl(9)).stairs[0].destination, hell_stair_destination);
}

TEST_F(TravelCacheFileTest, AnotherVersionIsIgnoredAndADamagedFileRefused)
{
    fill_cache();
    const std::vector<unsigned char> good = written();
    const level_position waypoint = at(dlvl(7), 3, 4);

    std::vector<unsigned char> old = good;
    old[1] = 8;
    travel_cache.waypoints[0] = waypoint;
    EXPECT_TRUE(load(old));
    EXPECT_TRUE(travel_cache.levels.empty());
    EXPECT_EQ(travel_cache.waypoints[0], waypoint);
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    // Offsets of the first level record (at 4) and its first stair (at 12).
    const struct
    {
        const char* what;
        size_t at;
        std::vector<unsigned char> bytes;
    } damage[] = {
        {"negative level count", 2, {0xff, 0xff}},  {"more levels than bytes", 2, {0x7f, 0xff}},
        {"a labyrinth's record", 8, {0, 1}},        {"a level of depth 0", 6, {0, 0}},
        {"a branch past the last", 4, {0, 20}},     {"too many stairs", 10, {0x15, 0xe1}},
        {"negative stairs", 10, {0xff, 0xfe}},      {"a stair off the map", 12, {0, 80}},
        {"a stair at y 70", 14, {0, 70}},           {"a stair that is a wall", 16, {0, 1}},
        {"a guessed flag of 2", 28, {2}},           {"a stair kind of 2", 29, {2}},
        {"a distance below -1", 66, {0xff, 0xfe}},  {"an exclusion radius of 0", 90, {0, 0}},
        {"an exclusion radius of 40", 90, {0, 40}}, {"an exclusion off the map", 86, {0, 90}},
    };
    for (const auto& d : damage)
    {
        std::vector<unsigned char> bad = good;
        std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + static_cast<long>(d.at));
        travel_cache.clear();
        travel_cache.waypoints[0] = waypoint;
        yorel_state.startup_errors.clear();
        EXPECT_FALSE(load(bad)) << d.what;
        EXPECT_TRUE(travel_cache.levels.empty()) << d.what;
        EXPECT_EQ(travel_cache.waypoints[0], waypoint) << d.what;
        EXPECT_EQ(yorel_state.startup_errors.size(), 1u) << d.what;
    }
    // The same level twice, and every cut short.
    std::vector<unsigned char> twice = good;
    twice[7] = 4;
    EXPECT_FALSE(load(twice));
    for (size_t cut = 1; cut < good.size(); cut += 7)
    {
        travel_cache.clear();
        EXPECT_FALSE(load(std::vector<unsigned char>(good.begin(), good.begin() + cut))) << cut;
        EXPECT_TRUE(travel_cache.levels.empty());
    }
}

// A reader over bytes in memory takes whole records at once; a reader over
// a file, and the last record of bytes cut short, go number by number. Both
// must leave the same cache and find the same damage.
TEST_F(TravelCacheFileTest, BytesInMemoryAndAFileReadTheSameRecords)
{
    fill_cache();
    // A second exclusion and a level on another branch make more records.
    get_level_info(dlvl(3)).exclusions.emplace_back(coord_def(30, 31), 2);
    get_level_info(dlvl(2, BRANCH_LAIR)).stairs = get_level_info(dlvl(3)).stairs;
    get_level_info(dlvl(2, BRANCH_LAIR)).distances = get_level_info(dlvl(3)).distances;
    // Five stairs: 25 distances, more than one block of eight and a rest,
    // each a value of its own.
    level_travel_info& d6 = get_level_info(dlvl(6));
    for (int i = 0; i < 5; ++i)
    {
        travel_stair stair = get_level_info(dlvl(3)).stairs[0];
        stair.position = coord_def(10 + i, 20);
        d6.stairs.push_back(stair);
    }
    for (int i = 0; i < 25; ++i)
        d6.distances.push_back(static_cast<int16_t>(i == 0 ? -1 : i * 300 + i));
    const std::vector<unsigned char> good = written();

    struct outcome
    {
        bool damaged;
        std::vector<unsigned char> cache;
        level_position hell;
    };
    const auto read_from = [](tag_reader& th)
    {
        travel_cache.clear();
        read_travel_cache(th);
        return outcome{th.damaged(), written(), hell_stair_destination};
    };
    const auto compare = [&](const std::vector<unsigned char>& bytes, const std::string& what)
    {
        tag_reader in_memory(&bytes);
        const outcome a = read_from(in_memory);
        FILE* f = file_with(bytes);
        tag_reader from_file(f);
        const outcome b = read_from(from_file);
        fclose(f);
        EXPECT_EQ(a.damaged, b.damaged) << what;
        EXPECT_EQ(a.cache, b.cache) << what;
        EXPECT_EQ(a.hell, b.hell) << what;
        return a;
    };

    const outcome whole = compare(good, "whole");
    EXPECT_FALSE(whole.damaged);
    EXPECT_EQ(whole.cache, good);
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        const outcome part = compare(std::vector<unsigned char>(good.begin(), good.begin() + cut),
                                     "cut " + std::to_string(cut));
        EXPECT_TRUE(part.damaged) << cut;
    }
    // A bad byte anywhere: a destination out of range, a bad flag or kind,
    // a distance below -1, an exclusion off the map, and the rest.
    for (size_t at = 2; at < good.size(); ++at)
        for (const unsigned char value : {0x00, 0x02, 0x50, 0xfe, 0xff})
        {
            std::vector<unsigned char> bad = good;
            bad[at] = value;
            compare(bad, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
}

// The file holds its levels in key order, but one out of order still reads
// into its place; a level that comes again, in order or not, damages it.
TEST_F(TravelCacheFileTest, LevelsOutOfOrderReadAndARepeatIsRefused)
{
    const std::vector<unsigned char> empty = written();
    const std::vector<unsigned char> version(empty.begin(), empty.begin() + 2);
    const auto file_of = [&](const std::vector<int>& depths)
    {
        std::vector<unsigned char> bytes = version;
        tag_writer th(&bytes);
        marshall_short(th, static_cast<int>(depths.size()));
        for (const int depth : depths)
        {
            marshall_level_id(th, dlvl(depth));
            marshall_short(th, 0); // no stairs
            marshall_short(th, 0); // no exclusions
        }
        for (int i = 0; i < NUM_WAYPOINTS; ++i)
            marshall_level_pos(th, level_position());
        return bytes;
    };
    const struct
    {
        std::vector<int> depths;
        bool read;
    } cases[] = {
        {{2, 5}, true},  {{5, 2}, true},     {{5, 2, 3}, true},
        {{2, 2}, false}, {{5, 2, 5}, false}, {{2, 5, 2}, false},
    };
    for (const auto& c : cases)
    {
        travel_cache.clear();
        yorel_state.startup_errors.clear();
        EXPECT_EQ(c.read, load(file_of(c.depths))) << c.depths.size() << " " << c.depths[1];
        std::vector<level_id> want;
        if (c.read)
            for (const int depth : c.depths)
                want.push_back(dlvl(depth));
        std::sort(want.begin(), want.end());
        std::vector<level_id> got;
        for (const auto& entry : travel_cache.levels)
            got.push_back(entry.first);
        EXPECT_EQ(want, got) << c.depths.size() << " " << c.depths[1];
    }
}
