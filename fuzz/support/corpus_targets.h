// The table of the fuzz targets compiled into the ordinary build's corpus
// program. Each <target>_fuzz.cc is compiled there with its libFuzzer entry
// points renamed to yorel_fuzz_one_<target> and yorel_fuzz_init_<target>;
// the build writes the table from the list of targets. A target's own
// helpers stay in an anonymous namespace, so that targets sharing the
// program cannot clash.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz
{
struct corpus_target
{
    const char* name;
    int (*test_one_input)(const uint8_t* data, size_t size);
    // Null for a target without LLVMFuzzerInitialize.
    int (*initialize)(int* argc, char*** argv);
};

extern const corpus_target corpus_targets[];
extern const size_t corpus_target_count;
} // namespace fuzz
