// The ordinary build's one program for every fuzz target: it runs the target
// its name chooses over the files named on the command line, or found in a
// directory named there, each once in order and once in the reverse order,
// which must end each input as the first pass did. The target is the program's own name
// without "_fuzz" (the build links <target>_fuzz to it), or else its first
// argument. A crash or a failed assertion ends the run as it would under
// libFuzzer; reaching the end means the whole corpus was read safely.
//
// Every target is compiled into this one program with its entry points
// renamed (corpus_targets.h), so the game is linked once for all of them.
#include "corpus_targets.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
const fuzz::corpus_target* find_target(const std::string& name)
{
    for (size_t i = 0; i < fuzz::corpus_target_count; ++i)
        if (name == fuzz::corpus_targets[i].name)
            return &fuzz::corpus_targets[i];
    return nullptr;
}

// The target named by the program's own name, "<target>_fuzz".
const fuzz::corpus_target* target_by_program_name(const char* argv0)
{
    std::string name = std::filesystem::path(argv0).filename().string();
    const std::string suffix = "_fuzz";
    if (name.size() <= suffix.size()
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nullptr;
    name.resize(name.size() - suffix.size());
    return find_target(name);
}

int usage(const char* argv0)
{
    fprintf(stderr, "usage: %s <target> <corpus file or directory>...\ntargets:", argv0);
    for (size_t i = 0; i < fuzz::corpus_target_count; ++i)
        fprintf(stderr, " %s", fuzz::corpus_targets[i].name);
    fprintf(stderr, "\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    const fuzz::corpus_target* target = target_by_program_name(argv[0]);
    if (!target)
    {
        if (argc < 2 || !(target = find_target(argv[1])))
            return usage(argv[0]);
        // The target's own name stands where the program's would.
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    if (target->initialize)
        target->initialize(&argc, &argv);

    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file())
                    files.push_back(entry.path().string());
        }
        else
            files.push_back(arg.string());
    }
    std::sort(files.begin(), files.end());
    if (files.empty())
    {
        fprintf(stdout, "no corpus files given\n");
        return 1;
    }

    // Every input once in order, then once more in the reverse order in the
    // same process: each then follows other inputs than before. Every input
    // starts from the same state (fuzz_support.h), so each must end as it
    // ended the first time, refused or read with the same messages; a state
    // one input leaves to the next shows here as it would in a long
    // fuzzing run, where a finding would then fail only after others.
    std::map<std::string, std::string> first_outcome;
    std::vector<std::string> order = files;
    order.insert(order.end(), files.rbegin(), files.rend());
    for (size_t i = 0; i < order.size(); ++i)
    {
        const std::string& name = order[i];
        const bool again = i >= files.size();
        std::ifstream in(name, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        fprintf(stdout, "%s (%zu bytes)%s\n", name.c_str(), bytes.size(), again ? ", again" : "");
        fflush(stdout);
        const long refusals_before = fuzz::refusals();
        target->test_one_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const std::string outcome = fuzz::input_outcome(refusals_before);
        if (!again)
            first_outcome[name] = outcome;
        else if (outcome != first_outcome[name])
        {
            fprintf(stdout, "%s ended otherwise after other inputs.\nFirst:\n%s\nThen:\n%s\n",
                    name.c_str(), first_outcome[name].c_str(), outcome.c_str());
            return 1;
        }
    }
    fprintf(stdout, "%zu inputs read\n", files.size());
    return 0;
}
