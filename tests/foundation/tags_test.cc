// The persistence encoding: byte layouts of every primitive on a vector and
// on a file, the container and run-length codings, and damaged input.
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/tags_dungeon.h"
#include "foundation/tags.h"
#include "temp_files.h"
#include "travel/travel.h"

// Fixes the byte layout of saved data and what reading does when the bytes are cut short or make
// no sense. A test typically hands a lambda to written, which runs it against a vector, a
// tag_buffer and a file and returns the bytes they agree on; these are compared with a literal
// list or fed to a tag_reader. The stream carries no names or types, so reads must follow the
// order of the writes exactly. Damaged input does not stop a reader: it returns a fallback value
// and sets damaged(), which stays to be asked afterwards.
typedef std::vector<unsigned char> bytes;

namespace
{
// Writes through fn into a vector, into a buffer and, separately, into a
// temporary file, and checks that all hold the same bytes.
template <typename F> bytes written(F fn)
{
    // fn is called three times in all, so it must write the same bytes on each call and may not
    // depend on what an earlier call left behind.
    bytes buf;
    tag_writer vw(&buf);
    fn(vw);

    tag_buffer block;
    tag_writer bw(&block);
    fn(bw);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that has to return one.
    EXPECT_EQ(buf, bytes(block.data(), block.data() + block.size()))
        << "buffer and vector encodings differ";

    FILE* f = test_tmpfile();
    tag_writer fw(f);
    fn(fw);
    const bytes from_file = file_bytes(f);
    fclose(f);
    EXPECT_EQ(buf, from_file) << "file and vector encodings differ";
    return buf;
}

} // namespace

TEST(Encoding, PrimitivesWriteTheirBytesHighFirst)
{
    // Only the low eight bits are kept: 0x1AB is written as 0xAB.
    EXPECT_EQ(written([](tag_writer& w) { marshall_byte(w, 0x1AB); }), bytes({0xAB}));
    EXPECT_EQ(written([](tag_writer& w) { marshall_boolean(w, true); }), bytes({1}));
    // 40000 is 0x9C40 and too large for a signed 16-bit number. The bits are written unchanged,
    // and reading them gives 40000 - 65536 = -25536.
    EXPECT_EQ(written([](tag_writer& w) { marshall_short(w, 40000); }), bytes({0x9C, 0x40}));
    EXPECT_EQ(written([](tag_writer& w) { marshall_long(w, 0x12345678); }),
              bytes({0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(written([](tag_writer& w) { marshall_long(w, -2); }),
              bytes({0xFF, 0xFF, 0xFF, 0xFE}));
    // The float is stored as the bits of its IEEE single form, 0x3F800000 for 1.0, in the same
    // byte order as a long.
    EXPECT_EQ(written([](tag_writer& w) { marshall_float(w, 1.0f); }),
              bytes({0x3F, 0x80, 0x00, 0x00}));
    // A coordinate takes two shorts, x first.
    EXPECT_EQ(written([](tag_writer& w) { marshall_coord(w, coord_def(-1, 5)); }),
              bytes({0xFF, 0xFF, 0x00, 0x05}));
    // The two string forms differ in their length field: four bytes here, two for
    // marshall_string16. No terminator is written.
    EXPECT_EQ(written([](tag_writer& w) { marshall_string(w, ""); }), bytes({0, 0, 0, 0}));
    EXPECT_EQ(written([](tag_writer& w) { marshall_string16(w, ""); }), bytes({0, 0}));
    EXPECT_EQ(written([](tag_writer& w) { marshall_string(w, "ab"); }),
              bytes({0, 0, 0, 2, 'a', 'b'}));

    level_id id;
    id.branch = 3;
    id.depth = 7;
    id.level_type = 1;
    // One byte of branch, four of depth and one of level type, six in all.
    EXPECT_EQ(written([&](tag_writer& w) { marshall_tag_level_id(w, id); }),
              bytes({3, 0, 0, 0, 7, 1}));
    level_position pos;
    pos.id = id;
    pos.pos = coord_def(2, -1);
    // The position comes before the id, and its x and y take four bytes each, not the two that
    // marshall_coord uses; with the six of the id that makes fourteen.
    EXPECT_EQ(written([&](tag_writer& w) { marshall_tag_level_pos(w, pos); }),
              bytes({0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 7, 1}));
}

TEST(Encoding, EveryPrimitiveRoundTripsThroughFileAndVector)
{
    level_position pos;
    pos.id.branch = -2;
    pos.id.depth = 123456;
    pos.id.level_type = 4;
    pos.pos = coord_def(79, 69);
    // Longer than a 16-bit length can express, so this passes only with the four-byte length of
    // marshall_string.
    const std::string long_text(70000, 'q');
    // This list and the one in check_all must stay in step, call for call; a change in one alone
    // shifts every later value.
    auto write_all = [&](tag_writer& w)
    {
        marshall_byte(w, -5);
        marshall_boolean(w, false);
        marshall_short(w, -32768);
        marshall_long(w, INT32_MIN);
        // A value with an exact binary form, so the comparison after reading can ask for equality.
        marshall_float(w, -2.75f);
        marshall_coord(w, coord_def(-300, 32767));
        marshall_string(w, long_text);
        marshall_string16(w, "hello");
        marshall_raw_bytes(w, "xyz", 3);
        marshall_tag_level_pos(w, pos);
    };
    auto check_all = [&](tag_reader& r)
    {
        EXPECT_EQ(unmarshall_byte(r), -5);
        EXPECT_FALSE(unmarshall_boolean(r));
        EXPECT_EQ(unmarshall_short(r), -32768);
        EXPECT_EQ(unmarshall_long(r), INT32_MIN);
        EXPECT_EQ(unmarshall_float(r), -2.75f);
        EXPECT_EQ(unmarshall_coord(r), coord_def(-300, 32767));
        EXPECT_EQ(unmarshall_string(r), long_text);
        EXPECT_EQ(unmarshall_string16(r, 100), "hello");
        // Raw bytes carry neither length nor terminator. The reader has to know that there are
        // three, and the string below is built with that length.
        char raw[3];
        unmarshall_bytes(r, raw, 3);
        EXPECT_EQ(std::string(raw, 3), "xyz");
        EXPECT_EQ(unmarshall_tag_level_pos(r), pos);
        EXPECT_FALSE(r.damaged());
    };
    const bytes data = written(write_all);
    tag_reader vr(&data);
    check_all(vr);
    // Shows that the reads used up every byte, which equal values alone would not prove.
    EXPECT_TRUE(vr.at_end());

    FILE* f = file_with(data);
    tag_reader fr(f);
    check_all(fr);
    fclose(f);
}

// A buffer keeps every byte written through its growth, however the room
// was made, and hands its bytes on whole when moved or swapped.
TEST(TagBuffer, KeepsItsBytesThroughGrowthMovesAndSwaps)
{
    // The second term shifts the pattern every 251 bytes. With the first alone it would repeat
    // every 256, and a block copied to a place off by such a multiple would go unnoticed.
    const auto pattern = [](size_t i) { return static_cast<unsigned char>(i * 131 + i / 251); };
    const auto holds = [&](const tag_buffer& block, size_t count)
    {
        if (block.size() != count)
            return false;
        for (size_t i = 0; i < count; ++i)
            if (block.data()[i] != pattern(i))
                return false;
        return true;
    };
    const size_t count = 300000;
    // No room beforehand, hardly any, a third of it, and all of it.
    for (const size_t reserved : {size_t(0), size_t(10), count / 3, count})
    {
        SCOPED_TRACE(reserved);
        tag_buffer block;
        block.reserve(reserved);
        EXPECT_GE(block.capacity(), reserved);
        // Single bytes and runs, so that both ways of growing are taken,
        // with little written and with the room full.
        for (size_t i = 0; i < count;)
        {
            if (i % 7)
                block.put(pattern(i++));
            else
            {
                // Runs begin where i is a multiple of 7 and grow with i: one byte at 0, eight at
                // 7. The minimum keeps the last run from going past count. extend already counts
                // the new bytes in the size, so the loop below has to fill them all.
                const size_t run = std::min<size_t>(count - i, 1 + i % 5000);
                unsigned char* at = block.extend(run);
                for (size_t j = 0; j < run; ++j)
                    at[j] = pattern(i + j);
                i += run;
            }
        }
        EXPECT_TRUE(holds(block, count));
        // Asking for more room must change neither the size nor the bytes.
        block.reserve(2 * count);
        EXPECT_TRUE(holds(block, count));

        tag_buffer moved(std::move(block));
        EXPECT_TRUE(holds(moved, count));
        EXPECT_TRUE(block.empty());
        tag_buffer other;
        // One byte of its own lets the swap be checked in both directions.
        other.put(1);
        other.swap(moved);
        EXPECT_TRUE(holds(other, count));
        ASSERT_EQ(1u, moved.size());
        EXPECT_EQ(1, moved.data()[0]);
        // The target still holds that byte, which the move has to replace and not add to.
        moved = std::move(other);
        EXPECT_TRUE(holds(moved, count));
        moved.truncate(5);
        EXPECT_TRUE(holds(moved, 5));
        // After release the buffer has no room left but can still be written to; the next put
        // starts it afresh.
        moved.release();
        EXPECT_EQ(0u, moved.capacity());
        moved.put(pattern(0));
        EXPECT_TRUE(holds(moved, 1));
    }
}

TEST(Encoding, ReadersSignExtendAndTakeOnlyOneAsTrue)
{
    // Read in turn: two bytes with the top bit set, giving a negative short; a 2, which is not
    // taken as true; a 1, which is; and a byte that unmarshall_raw_byte leaves unsigned.
    const bytes data = {0x9C, 0x40, 2, 1, 0xFF};
    tag_reader r(&data);
    EXPECT_EQ(unmarshall_short(r), 40000 - 65536);
    EXPECT_FALSE(unmarshall_boolean(r));
    EXPECT_TRUE(unmarshall_boolean(r));
    EXPECT_EQ(unmarshall_raw_byte(r), 255);
}

TEST(Encoding, String16LimitsCountTheTerminator)
{
    // The writer cuts 25 characters to the limit of 20. A reader with the same limit returns only
    // 19, since its limit includes a terminator, yet it must step over all 20. The 0x42 behind
    // them tells whether it did.
    const std::string text(25, 'n');
    bytes data = written(
        [&](tag_writer& w)
        {
            marshall_string16(w, text, 20);
            marshall_byte(w, 0x42);
        });
    ASSERT_EQ(data.size(), 2u + 20 + 1);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[1], 20);

    tag_reader r(&data);
    EXPECT_EQ(unmarshall_string16(r, 20), std::string(19, 'n'));
    EXPECT_EQ(unmarshall_byte(r), 0x42) << "the skipped byte was not consumed";

    tag_reader rb(&data);
    // Room for the terminator only: the text comes out empty, but the stored characters are still
    // passed over.
    char one[1] = {'x'};
    EXPECT_EQ(unmarshall_string16_buf(rb, one, 1), 0);
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(unmarshall_byte(rb), 0x42);

    tag_reader rz(&data);
    char untouched[1] = {'u'};
    EXPECT_EQ(unmarshall_string16_buf(rz, untouched, 0), 0);
    EXPECT_EQ(untouched[0], 'u') << "a buffer of no size is never written";
    EXPECT_EQ(unmarshall_byte(rz), 0x42);

    tag_reader rc(&data);
    char buf[8];
    // The result is the number of characters kept, here 7 and a terminator in 8 bytes.
    EXPECT_EQ(unmarshall_string16_buf(rc, buf, sizeof(buf)), 7);
    EXPECT_STREQ(buf, "nnnnnnn");
}

TEST(Encoding, String16WithoutLimitStopsAtWhatItsLengthCanSay)
{
    // The length is a signed 16-bit number, at most 32767. The writer cuts both the length and the
    // characters there, so nothing is left over for the next read to stumble on.
    const std::string huge(40000, 'h');
    const bytes data = written([&](tag_writer& w) { marshall_string16(w, huge); });
    tag_reader r(&data);
    EXPECT_EQ(unmarshall_string16(r, 0x80000), std::string(32767, 'h'));
    EXPECT_TRUE(r.at_end());
    EXPECT_FALSE(r.damaged());
}

TEST(Encoding, FileEndReadsAsMinusOne)
{
    // Each missing byte reads as 255, and all bits set make -1 in either width. A stored -1 looks
    // the same, so only damaged() tells them apart.
    FILE* f = file_with({});
    tag_reader r(f);
    EXPECT_EQ(unmarshall_short(r), -1);
    EXPECT_EQ(unmarshall_long(r), -1);
    EXPECT_TRUE(r.damaged());
    fclose(f);
}

TEST(Encoding, NumbersCutShortByTheEndFillWith255)
{
    // The bytes that exist keep their places at the high end and the missing ones count as 255:
    // 0x12 alone becomes 0x12FF as a short. Vector and file readers must agree on this.
    const struct
    {
        bytes data;
        bool is_long;
        int32_t value;
    } cases[] = {
        {{0x12}, false, 0x12FF},
        {{0x12, 0x34, 0x56}, true, 0x123456FF},
        {{0x80}, true, static_cast<int32_t>(0x80FFFFFF)},
    };
    for (const auto& c : cases)
    {
        tag_reader vr(&c.data);
        EXPECT_EQ(c.is_long ? unmarshall_long(vr) : unmarshall_short(vr), c.value);
        EXPECT_TRUE(vr.damaged());

        FILE* f = file_with(c.data);
        tag_reader fr(f);
        EXPECT_EQ(c.is_long ? unmarshall_long(fr) : unmarshall_short(fr), c.value);
        EXPECT_TRUE(fr.damaged());
        fclose(f);
    }
}

TEST(Encoding, FileWritersAndReadersMixWithDirectFileAccess)
{
    // Once this writer is gone, its two bytes must be in the stream and the position behind them,
    // as the next write goes to the file directly.
    FILE* f = test_tmpfile();
    {
        tag_writer a(f);
        marshall_short(a, 0x0102);
    }
    const unsigned char middle[2] = {0x03, 0x04};
    marshall_bytes(f, middle, sizeof(middle));
    tag_writer b(f);
    marshall_long(b, 0x05060708);
    // b still exists here, so its bytes have to reach the file without waiting for its destructor.
    EXPECT_EQ(file_bytes(f), (bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    rewind(f);
    tag_reader first(f);
    EXPECT_EQ(unmarshall_short(first), 0x0102);
    // The reader may not fetch ahead: after a short, the file must stand exactly at the third
    // byte. The same holds below, where two readers take turns on one file.
    EXPECT_EQ(fgetc(f), 3);
    tag_reader second(f);
    EXPECT_EQ(unmarshall_raw_byte(second), 4);
    EXPECT_EQ(unmarshall_long(first), 0x05060708);
    EXPECT_TRUE(first.at_end());
    EXPECT_FALSE(first.damaged());
    fclose(f);
}

TEST(Encoding, SetsAndMapsRoundTrip)
{
    const std::set<std::string> names = {"b", "a", "cc"};
    std::map<int, std::string> m = {{3, "three"}, {1, "one"}};
    bytes data = written(
        [&](tag_writer& w)
        {
            marshall_set(w, names,
                         [](tag_writer& th, const std::string& s) { marshall_string16(th, s); });
            marshall_map(
                w, m, [](tag_writer& th, int k) { marshall_long(th, k); },
                [](tag_writer& th, const std::string& v) { marshall_string16(th, v); });
        });
    // The set: count, then its elements in order.
    EXPECT_EQ(bytes(data.begin(), data.begin() + 7), bytes({0, 0, 0, 3, 0, 1, 'a'}));

    tag_reader r(&data);
    // The old element must be gone afterwards: unlike the map below, a set is emptied before it is
    // filled.
    std::set<std::string> names_in = {"stale"};
    unmarshall_set(r, names_in, [](tag_reader& th) { return unmarshall_string16(th, 1000); });
    EXPECT_EQ(names_in, names);

    // The map is not emptied first, and a key already there keeps its value.
    std::map<int, std::string> m_in = {{1, "kept"}, {9, "nine"}};
    unmarshall_map(
        r, m_in, [](tag_reader& th) { return static_cast<int>(unmarshall_long(th)); },
        [](tag_reader& th) { return unmarshall_string16(th, 1000); });
    EXPECT_EQ(m_in, (std::map<int, std::string>{{1, "kept"}, {3, "three"}, {9, "nine"}}));
    EXPECT_FALSE(r.damaged());
}

namespace
{
// The cells are shorts, but the two functions below store each value as one byte, so only 0 to 255
// survive the trip.
struct colour_grid
{
    short cells[80][70];
};

void write_cell(tag_writer& th, unsigned char v) { marshall_byte(th, v); }
unsigned char read_cell(tag_reader& th) { return unmarshall_raw_byte(th); }
} // namespace

TEST(RunLength, UniformGridIsTwentyTwoRuns)
{
    // 80 x 70 is 5600 cells. A run holds at most 255, so there are 21 full runs (5355 cells) and
    // one of 245. With a count byte and a value byte for each, that is 44 bytes.
    colour_grid g = {};
    bytes data =
        written([&](tag_writer& w) { marshall_run_length(w, write_cell, g.cells, 80, 70); });
    ASSERT_EQ(data.size(), 44u);
    for (int run = 0; run < 21; ++run)
        EXPECT_EQ(data[run * 2], 255);
    EXPECT_EQ(data[42], 245);

    colour_grid back;
    // Filled with another value first, so that each zero found later was really stored by the
    // reader.
    for (auto& col : back.cells)
        for (short& c : col)
            c = 9;
    tag_reader r(&data);
    unmarshall_run_length(r, read_cell, back.cells, 80, 70);
    EXPECT_FALSE(r.damaged());
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 70; ++y)
            ASSERT_EQ(back.cells[x][y], 0);
}

TEST(RunLength, AlternatingCellsAreRunsOfOneAndRoundTrip)
{
    colour_grid g;
    // Cells are coded with x running fastest, so neighbours in the stream always differ, even from
    // one row to the next: x = 79 holds 2 and x = 0 holds 1.
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 70; ++y)
            g.cells[x][y] = 1 + x % 2;
    // Its neighbours at x = 4 and 6 hold 1, so the changed cell is still a run of its own and the
    // number of runs stays the same.
    g.cells[5][3] = 127;
    bytes data =
        written([&](tag_writer& w) { marshall_run_length(w, write_cell, g.cells, 80, 70); });
    ASSERT_EQ(data.size(), 80u * 70 * 2);
    EXPECT_EQ(bytes(data.begin(), data.begin() + 4), bytes({1, 1, 1, 2}));

    colour_grid back = {};
    tag_reader r(&data);
    unmarshall_run_length(r, read_cell, back.cells, 80, 70);
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 70; ++y)
            ASSERT_EQ(back.cells[x][y], g.cells[x][y]) << x << "," << y;
}

TEST(RunLength, RunPastTheGridIsRefused)
{
    // Eight cells: the first run fills five, and the second asks for four where three are left.
    // Cell [1][1] is the sixth in coding order, the first that the second run would have reached.
    short small[4][2] = {};
    const bytes data = {5, 7, 4, 7};
    tag_reader r(&data);
    unmarshall_run_length(r, read_cell, small, 4, 2);
    EXPECT_TRUE(r.damaged());
    EXPECT_EQ(small[1][1], 0) << "a refused run must not be stored";
}

TEST(DamagedInput, LengthsAndCountsAreCappedByWhatIsLeft)
{
    // The lengths are chosen to be wrong in both directions: 0x7FFFFFFF and 0x1000 are far more
    // than the bytes that follow, while 0xFFFFFFF0 and 0x8000 are negative as signed numbers.
    const struct
    {
        const char* what;
        bytes data;
        // 0 string, 1 string16, 2 set count, 3 past end, 4 from past the
        // end, 5 a long of three bytes
        int read;
    } cases[] = {
        {"string longer than the data", {0x7F, 0xFF, 0xFF, 0xFF, 'a'}, 0},
        {"negative string length", {0xFF, 0xFF, 0xFF, 0xF0}, 0},
        {"string16 longer than the data", {0x10, 0x00, 'a', 'b'}, 1},
        {"negative string16 length", {0x80, 0x00}, 1},
        {"set count beyond the data", {0x7F, 0, 0, 0, 1, 2}, 2},
        {"byte past the end", {}, 3},
        {"reader started past the end", {1, 2, 3}, 4},
        {"number cut short", {1, 2, 3}, 5},
    };
    for (const auto& c : cases)
    {
        // Case 4 starts at offset 5 of three bytes. What is left must count as 0 there and not
        // wrap round to a huge unsigned number.
        tag_reader r(&c.data, c.read == 4 ? 5 : 0);
        switch (c.read)
        {
        case 0:
            EXPECT_EQ(unmarshall_string(r), "") << c.what;
            break;
        case 1:
            EXPECT_EQ(unmarshall_string16(r, 1000), "") << c.what;
            break;
        case 2:
        {
            std::set<int> s;
            // The count claims over two thousand million elements with two bytes left, and not
            // even those two are stored.
            unmarshall_set(r, s,
                           [](tag_reader& th) { return static_cast<int>(unmarshall_byte(th)); });
            EXPECT_TRUE(s.empty()) << c.what;
            break;
        }
        case 3:
            EXPECT_EQ(unmarshall_raw_byte(r), 255) << c.what;
            break;
        case 4:
            EXPECT_EQ(0u, r.remaining()) << c.what;
            EXPECT_EQ(nullptr, r.take(1)) << c.what;
            EXPECT_EQ(-1, r.peek()) << c.what;
            EXPECT_EQ(0xFFFF, unmarshall_short(r) & 0xFFFF) << c.what;
            break;
        case 5:
            // The three bytes are used and the fourth counts as 255, which leaves nothing to read.
            EXPECT_EQ(0x010203FF, unmarshall_long(r)) << c.what;
            EXPECT_EQ(0u, r.remaining()) << c.what;
            break;
        }
        EXPECT_TRUE(r.damaged()) << c.what;
    }
}

TEST(DamagedInput, FileStringsGrowOnlyAsFarAsTheirBytes)
{
    // The length claims 2147483647 characters and the file has two. The short text is given up
    // whole: the result is empty, not "ab".
    FILE* f = file_with({0x7F, 0xFF, 0xFF, 0xFF, 'a', 'b'});
    tag_reader r(f);
    EXPECT_EQ(unmarshall_string(r), "");
    EXPECT_TRUE(r.damaged());
    fclose(f);
}

TEST(Encoding, TellIsTheFilePosition)
{
    FILE* f = test_tmpfile();
    tag_writer w(f);
    marshall_long(w, 1);
    marshall_short(w, 1);
    // Four bytes of long and two of short, counted from the start of the new file.
    EXPECT_EQ(w.tell(), 6);
    fclose(f);
}

TEST(EncodingDeathTest, TellOnAVectorWriterAsserts)
{
    bytes buf;
    tag_writer w(&buf);
    // The call runs in a child process, so the failed assertion does not end the test program. The
    // pattern is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(w.tell(), "ASSERT\\(_file\\)");
}
