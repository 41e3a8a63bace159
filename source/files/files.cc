#include "files/files.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

static bool file_exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

static std::string program_directory()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return "";
    const std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string find_data_file(const std::string& name, bool fatal, bool test_name_first)
{
    if (test_name_first && file_exists(name))
        return name;

    // Interim: the "dir" option and YOREL_DIR are not read yet; the bases are
    // the checkout that the build names and the program's own directory. The
    // current directory is never searched.
    static const char* const prefixes[] = {
        "dat/",    "dat/vezaz/",    "docs/",        "settings/", "../docs/",
        "../dat/", "../dat/vezaz/", "../settings/", "../",       ""};
    const std::string data_dir = YOREL_DATA_DIR;
    const size_t slash = data_dir.rfind('/');
    std::vector<std::string> bases;
    if (slash != std::string::npos)
        bases.push_back(data_dir.substr(0, slash + 1));
    const std::string program_dir = program_directory();
    if (!program_dir.empty())
        bases.push_back(program_dir);

    for (const std::string& base : bases)
        for (const char* prefix : prefixes)
        {
            const std::string candidate = base + prefix + name;
            if (file_exists(candidate))
                return candidate;
        }

    if (fatal)
        end_program(EXIT_DATA_ERROR, false, "Cannot find data file '%s' anywhere, aborting\n",
                    name.c_str());
    return "";
}
