// The ordinary build's main for a fuzz target: feeds every file named on the
// command line, or found in a directory named there, to the target once.
// A crash or a failed assertion ends the run as it would under libFuzzer;
// reaching the end means the whole corpus was read safely.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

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

    for (const std::string& name : files)
    {
        std::ifstream in(name, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        fprintf(stdout, "%s (%zu bytes)\n", name.c_str(), bytes.size());
        fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    fprintf(stdout, "%zu inputs read\n", files.size());
    return 0;
}
