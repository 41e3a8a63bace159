// Regular expressions through PCRE, the glob family and the sound hook.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <pcre.h>
#include <unistd.h>

#include "foundation/pattern.h"
#include "foundation/sound.h"
#include "temp_files.h"
#include "time_limited_child.h"

static bool regex_matches(const char* pattern, const std::string& text, bool ignore_case = false)
{
    compiled_regex* regex = compile_pattern(pattern, ignore_case);
    EXPECT_NE(regex, nullptr) << pattern;
    const bool matched = pattern_match(regex, text.c_str(), static_cast<int>(text.size()));
    free_compiled_pattern(regex);
    return matched;
}

TEST(CompilePattern, BadPatternGivesNoHandleAndNoReport)
{
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (const char* bad : {"(unbalanced", "a)", "[z-a]", "*lead", "x{2,1}"})
    {
        compiled_regex* regex = compile_pattern(bad, false);
        EXPECT_EQ(regex, nullptr) << bad;
        EXPECT_FALSE(pattern_match(regex, "anything", 8));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    free_compiled_pattern(nullptr);
}

TEST(PatternMatch, UnanchoredCaselessAndLength)
{
    EXPECT_TRUE(regex_matches("orc", "You see an orc priest."));
    EXPECT_TRUE(regex_matches("^You", "You die..."));
    EXPECT_FALSE(regex_matches("^die", "You die..."));
    EXPECT_TRUE(regex_matches("ORC", "an orc", true));
    EXPECT_FALSE(regex_matches("ORC", "an orc", false));
    EXPECT_TRUE(regex_matches("\\bgold\\b", "7 gold pieces"));
    EXPECT_FALSE(regex_matches("\\bgold\\b", "golden"));

    // Only the given length is searched; bytes after it are not seen.
    compiled_regex* regex = compile_pattern("tail", false);
    EXPECT_FALSE(pattern_match(regex, "head tail", 5));
    EXPECT_TRUE(pattern_match(regex, "head tail", 9));
    free_compiled_pattern(regex);
}

TEST(PatternMatch, BytesAboveAsciiAreSingleBytes)
{
    // Built without UTF-8: "." is one byte, so two dots span a two-byte code.
    EXPECT_TRUE(regex_matches("^a..b$", "a\xC3\xA9"
                                        "b"));
    EXPECT_FALSE(regex_matches("^a.b$", "a\xC3\xA9"
                                        "b"));
}

TEST(PatternMatch, CatastrophicBacktrackingStopsAsNoMatch)
{
    // It is stopped by its budget of steps, the count the search keeps.
    const std::string text = std::string(40, 'a') + "!";
    take_pattern_search_steps();
    EXPECT_FALSE(regex_matches("^(a+)+$", text));
    const unsigned long steps = take_pattern_search_steps();
    EXPECT_GT(steps, 0u);
    EXPECT_LE(steps, 2000000u);
}

TEST(WildcardMatch, StarsQuestionMarksAndEscapes)
{
    const struct
    {
        const char* pattern;
        const char* text;
        bool ignore_case;
        bool matches;
    } cases[] = {
        {"a*c", "abc", false, true},     {"a*c", "ac", false, true},
        {"a*c", "abd", false, false},    {"a?c", "abc", false, true},
        {"a?c", "ac", false, false},     {"a\\*c", "a*c", false, true},
        {"a\\*c", "abc", false, false},  {"a\\?c", "abc", false, false},
        {"ab*", "ab", false, true},      {"AB*", "abc", true, true},
        {"AB*", "abc", false, false},    {"a\\", "a\\", false, true},
        {"", "", false, true},           {"", "x", false, false},
        {"*", "", false, true},          {"*b*b*", "abcab", false, true},
        {"*b*b*", "abca", false, false}, {"a*b*c", "aXbYbZc", false, true},
        {"a*", "b", false, false},       {"?", "", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.text, c.ignore_case), c.matches)
            << c.pattern << " / " << c.text;
}

TEST(WildcardMatch, ManyStarsStayFast)
{
    const std::string pattern = std::string(30, '*').insert(0, "a") + "a*a*a*a*a*a*a*a*b";
    // A match that backtracked to every star would try some 5000^38 ways
    // and never end; the one that backtracks to the last star alone ends
    // after at most pattern length times text length steps. That it ends
    // is the test (a hang is its failure), not how fast.
    const std::string text(5000, 'a');
    EXPECT_FALSE(wildcard_match(pattern.c_str(), text.c_str(), false));
}

TEST(GlobPattern, MatchesAnywhere)
{
    compiled_glob* glob = compile_glob_pattern("bc", false);
    EXPECT_EQ(glob->pattern, "*bc*");
    EXPECT_TRUE(glob_pattern_match(glob, "abcd", 0));
    EXPECT_FALSE(glob_pattern_match(glob, "aBcd", 0));
    free_compiled_glob(glob);

    glob = compile_glob_pattern("B?", true);
    EXPECT_TRUE(glob_pattern_match(glob, "abcd", 4));
    free_compiled_glob(glob);
    free_compiled_glob(nullptr);
}

// An 8-bit mono WAV file of silence at 8,000 samples a second, made for the
// test: half a second unless `samples` says otherwise. The file goes in the
// test's own directory (`dir`).
static std::string write_test_wav(const own_test_directory& dir, const std::string& name,
                                  uint32_t samples = 4000)
{
    const std::string path = dir.path + name;
    const uint32_t rate = 8000;
    std::vector<uint8_t> bytes;
    auto put32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    tag("data");
    put32(samples);
    bytes.insert(bytes.end(), samples, 0x80);
    FILE* f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
}

TEST(PlaySound, EmptyOrMissingNamesPlayNothing)
{
    play_sound(nullptr);
    play_sound("");
    EXPECT_FALSE(sound_device_open());
    play_sound("/nonexistent/dir/none.wav");
    EXPECT_FALSE(sound_playing());
    const own_test_directory dir;
    const std::string not_wav = dir.path + "not_a_sound.wav";
    FILE* f = fopen(not_wav.c_str(), "w");
    fputs("plain text, no RIFF header", f);
    fclose(f);
    play_sound(not_wav.c_str());
    EXPECT_FALSE(sound_playing());
    sound_shutdown();
}

TEST(PlaySound, PlaysAsynchronouslyOnTheDummyDevice)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const own_test_directory dir;
    // A minute of sound: a call that played it to its end before returning
    // would return with nothing playing, however fast the machine.
    const std::string path = write_test_wav(dir, "yorel_sound_test.wav", 60 * 8000);
    play_sound(path.c_str());
    ASSERT_TRUE(sound_device_open());
    EXPECT_TRUE(sound_playing());
    // A second sound replaces the first.
    play_sound(path.c_str());
    EXPECT_TRUE(sound_playing());
    sound_shutdown();
    EXPECT_FALSE(sound_playing());
    remove(path.c_str());
}

TEST(PlaySound, NoAudioDeviceIsSilent)
{
    const char* driver = getenv("SDL_AUDIODRIVER");
    const std::string saved_driver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const own_test_directory dir;
    const std::string path = write_test_wav(dir, "yorel_sound_nodev.wav");
    play_sound(path.c_str());
    EXPECT_FALSE(sound_device_open());
    EXPECT_FALSE(sound_playing());
    play_sound(path.c_str());
    sound_shutdown();
    remove(path.c_str());

    // After the shutdown a working driver is tried again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string good = write_test_wav(dir, "yorel_sound_again.wav");
    play_sound(good.c_str());
    EXPECT_TRUE(sound_device_open());
    sound_shutdown();
    remove(good.c_str());
    if (driver)
        setenv("SDL_AUDIODRIVER", saved_driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// A wave file of 8000 mono samples a second: RIFF, a format chunk of the
// encoding with its extra bytes, a chunk of another name with its claimed
// length and its bytes (none when both are 0), then the data chunk with its
// claimed length and its bytes.
static std::vector<uint8_t> claims_wave(uint16_t encoding, uint16_t block_align, uint16_t bits,
                                        uint16_t samples_a_block, uint32_t other_claimed,
                                        size_t other_bytes, uint32_t data_claimed,
                                        size_t data_bytes)
{
    std::vector<uint8_t> b;
    auto le = [&b](uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    le(0, 4);
    tag("WAVE");
    tag("fmt ");
    le(samples_a_block ? 20 : 16, 4);
    le(encoding, 2);
    le(1, 2);
    le(8000, 4);
    le(8000 * block_align, 4);
    le(block_align, 2);
    le(bits, 2);
    if (samples_a_block)
    {
        le(2, 2);
        le(samples_a_block, 2);
    }
    if (other_claimed || other_bytes)
    {
        tag("LIST");
        le(other_claimed, 4);
        b.insert(b.end(), other_bytes, 0);
    }
    tag("data");
    le(data_claimed, 4);
    b.insert(b.end(), data_bytes, 0x11);
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return b;
}

static std::string write_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f)
    {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    return path;
}

// Wave files whose headers claim more than their bytes hold are refused
// before they reach the audio library: no device opens for them.
TEST(PlaySound, WavesClaimingMoreThanTheirBytesAreNotPlayed)
{
    const char* saved = getenv("SDL_AUDIODRIVER");
    const std::string saved_driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool plays;
    } cases[] = {
        {"plain samples", claims_wave(1, 1, 8, 0, 0, 0, 400, 400), true},
        {"a chunk of its own before them", claims_wave(1, 1, 8, 0, 6, 6, 400, 400), true},
        {"blocks of 65 samples in 36 bytes", claims_wave(0x11, 36, 4, 65, 0, 0, 72, 72), true},
        {"35 samples in a block of 23 bytes", claims_wave(2, 23, 4, 35, 0, 0, 46, 46), false},
        {"a chunk claiming gigabytes", claims_wave(1, 1, 8, 0, 0xcec00000u, 16, 400, 400), false},
        {"data claiming more than is there", claims_wave(1, 1, 8, 0, 0, 0, 0x7fffffffu, 400),
         false},
        {"65535 samples in a block of 36 bytes", claims_wave(0x11, 36, 4, 65535, 0, 0, 72, 72),
         false},
    };
    const own_test_directory dir;
    for (const auto& c : cases)
    {
        EXPECT_EQ(wave_claims_fit(c.bytes), c.plays) << c.what;
        const std::string path = write_bytes(dir.path + "claims.wav", c.bytes);
        play_sound(path.c_str());
        EXPECT_EQ(sound_device_open(), c.plays) << c.what;
        sound_shutdown();
        remove(path.c_str());
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", saved_driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// The device plays a buffer at a time and is closed after the one in hand:
// a file of 64 samples a second must not make that buffer last sixteen
// seconds, for the next sound of another format or the end of the game.
TEST(PlaySound, ASlowRateLeavesTheDeviceAtOnce)
{
    const own_test_directory dir;
    std::vector<uint8_t> slow = claims_wave(1, 1, 8, 0, 0, 0, 64, 64);
    slow[24] = 64; // samples a second
    slow[25] = 0;
    slow[28] = 64; // bytes a second
    slow[29] = 0;
    const std::string path = write_bytes(dir.path + "slow.wav", slow);
    const child_outcome child = run_in_time_limited_child(
        [&]
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            play_sound(path.c_str());
            const bool opened = sound_device_open();
            // The device's thread has taken its first buffer by now.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            sound_shutdown();
            return std::string(opened ? "played" : "not played");
        },
        8);
    EXPECT_TRUE(child.finished);
    EXPECT_NE(child.output.find("played"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("not played"), std::string::npos) << child.output;
    remove(path.c_str());
}

// The most memory the process has mapped at once, in kilobytes.
static long peak_mapped_kb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 7, "VmPeak:") == 0)
            return std::stol(line.substr(7));
    return 0;
}

// A file of a few hundred bytes whose chunk claims 3.4 GB: the audio library
// would map that much before finding the bytes missing.
TEST(PlaySoundDeathTest, AChunkClaimingGigabytesIsNeverAllocated)
{
    const own_test_directory dir;
    const std::string path = write_bytes(dir.path + "gigabytes.wav",
                                         claims_wave(1, 1, 8, 0, 0xcec00000u, 16, 400, 400));
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const long before = peak_mapped_kb();
            play_sound(path.c_str());
            sound_shutdown();
            const long grown = peak_mapped_kb() - before;
            fprintf(stderr, "peak grew by %ld kB\n", grown);
            exit(grown < 512 * 1024 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(PatternMatch, OneBudgetForTheWholeUnanchoredSearch)
{
    // Each start position costs PCRE's whole per-position limit; the search
    // as a whole must still end at once.
    const std::string text(20000, 'a');
    take_pattern_search_steps();
    EXPECT_FALSE(regex_matches("(a?){15}a{15}[^a]", text));
    // One budget of 2,000,000 steps for every start position together, not
    // one for each of the 20,000 (the steps are the search's own count).
    EXPECT_LE(take_pattern_search_steps(), 2000000u);
    // Plain searches through a long text still find what is at its end.
    EXPECT_TRUE(regex_matches("needle", std::string(1000000, 'x') + "needle"));
    EXPECT_TRUE(regex_matches("(ab|cd)+e", std::string(100000, 'y') + "abcde"));
    EXPECT_EQ(pcre_callout, nullptr); // the callout hook is PCRE's again
}

TEST(PlaySound, FilesPastTheBoundAreNotRead)
{
    const char* saved = getenv("SDL_AUDIODRIVER");
    const std::string saved_driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const own_test_directory dir;
    const std::string path = write_test_wav(dir, "yorel_sound_big.wav");
    EXPECT_TRUE(sound_file_acceptable(path.c_str()));
    ASSERT_EQ(0, truncate(path.c_str(), SOUND_FILE_MAX_BYTES));
    EXPECT_TRUE(sound_file_acceptable(path.c_str()));
    ASSERT_EQ(0, truncate(path.c_str(), SOUND_FILE_MAX_BYTES + 1));
    EXPECT_FALSE(sound_file_acceptable(path.c_str()));
    play_sound(path.c_str());
    EXPECT_FALSE(sound_device_open());
    EXPECT_FALSE(sound_playing());
    EXPECT_FALSE(sound_file_acceptable("/dev/zero"));
    EXPECT_FALSE(sound_file_acceptable("/"));
    sound_shutdown();
    remove(path.c_str());
    if (saved)
        setenv("SDL_AUDIODRIVER", saved_driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
