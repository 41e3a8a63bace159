// The seeds of the games a window test starts. Every start of the game is
// seeded (YOREL_SEED) from the running test's full name and the start's
// count within the test, so a test plays the same levels, monsters and
// rolls at every run and a failure replays exactly; a restore gets a seed of
// its own, never the rolls of the start before it. A test that chose its
// seed itself (YOREL_SEED set in its own environment) keeps it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace start_seeds
{
// The running test's "Suite.Name" (with its parameter's index, if any).
inline std::string test_name()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "";
}

// The seed of the test's start number `start` (1 for the first): a 32-bit
// FNV-1a hash of the name and the number, which the game reads in full.
inline uint32_t seed_of(const std::string& name, int start)
{
    uint32_t hash = 2166136261u;
    for (const char c : name + "#" + std::to_string(start))
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The seeds given to one test's starts, in order, and the environment entry
// for a start: "YOREL_SEED=<seed>", or nothing when the test set YOREL_SEED
// itself (the game inherits it). A start tried `again` (the X server refused
// the one before) takes the seed of the start it repeats.
class counter
{
public:
    std::vector<std::string> start_env(bool again = false)
    {
        const char* own = getenv("YOREL_SEED");
        if (!again || seeds_.empty())
        {
            ++starts_;
            seeds_.push_back(own       ? static_cast<uint32_t>(strtoul(own, nullptr, 10))
                             : chosen_ ? *chosen_
                                       : seed_of(test_name(), starts_));
            chosen_.reset();
        }
        if (own)
            return {};
        return {"YOREL_SEED=" + std::to_string(seeds_.back())};
    }

    // For a failed test's report: its starts' seeds and how to replay it.
    std::string report() const
    {
        std::string text = "seeds of the game's starts (YOREL_SEED, from the test's name):";
        for (size_t i = 0; i < seeds_.size() && i < 8; ++i)
            text += " " + std::to_string(seeds_[i]);
        if (seeds_.size() > 8)
            text += " ... (" + std::to_string(seeds_.size()) + " starts)";
        return text + "\nreplay: ctest -R '^" + test_name() + "$' --output-on-failure";
    }

    bool any() const { return !seeds_.empty(); }

    // The next start (not one tried again) is seeded with `seed`.
    void choose_next(uint32_t seed) { chosen_ = seed; }

private:
    int starts_ = 0;
    std::optional<uint32_t> chosen_;
    std::vector<uint32_t> seeds_;
};
} // namespace start_seeds
