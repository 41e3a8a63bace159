// Paths, directories and data files.
#include "config/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/command_line.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "world/place.h"

// Answers questions about paths, builds save file names and finds data files, mostly as free
// functions over plain strings. A data search joins base directories with fixed sub-directories
// and takes the first candidate that exists; the containment test reuses the same bases, so both
// agree on what counts as a data directory. Save names all pass through one builder, which puts
// the configured save directory in front of a filtered character name. Failures come back as
// false, 0 or an empty string, except where a caller asks for a fatal search or a required
// directory, which end the program.
REVISION("$Rev: 10470 $");

// True for a directory as well, since any successful stat counts; links are followed, so a
// dangling one gives false.
bool file_exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool dir_exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file that cannot be examined gives 0, which is_newer_file relies on.
int file_modification_time(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<int>(st.st_mtime);
}

// Strictly newer: equal times give false, and a missing b counts as time 0, so an existing file
// with a later time than that wins.
bool is_newer_file(const std::string& a, const std::string& b)
{
    return file_modification_time(a) > file_modification_time(b);
}

// A colon anywhere counts, which covers drive letters: "C:\x" is absolute, "dat/x" is not.
bool is_absolute_path(const std::string& path)
{
    return !path.empty() && (path[0] == '/' || path.find(':') != std::string::npos);
}

FILE* open_file(const char* mode, const std::string& name) { return fopen(name.c_str(), mode); }

void fclose_unless_std(FILE* file)
{
    if (file && file != stdin)
        fclose(file);
}

std::string canonicalise_path(const std::string& path) { return path; }

std::string save_dir_file_name(const std::string& name) { return options.save_dir + name; }

// The last '/' wins; only a path without one is split at its last '\'.
static size_t _last_separator(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash != std::string::npos ? slash : path.rfind('\\');
}

// A path that ends in a separator gives an empty name.
std::string get_base_filename(const std::string& path)
{
    const size_t sep = _last_separator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// The separator stays on the result, so "a/b.txt" gives "a/" and join_path adds no second one.
std::string get_parent_directory(const std::string& path)
{
    const size_t sep = _last_separator(path);
    return sep == std::string::npos ? "" : path.substr(0, sep + 1);
}

std::string join_path(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string sibling_file_path(const std::string& path, const std::string& name)
{
    return join_path(get_parent_directory(path), name);
}

// The extension must bring its own dot: "a.txt" with ".map" becomes "a.map", and a name without a
// dot just gets it appended.
std::string change_file_extension(const std::string& name, const std::string& ext)
{
    const size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

bool make_directory_path(const std::string& role, std::string& dir, bool silent)
{
    // An empty directory counts as success and stays empty; dir.back() below needs at least one
    // character.
    if (dir.empty())
        return true;
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    // The loop below depends on this final '/': without it find would return npos, and end + 1
    // would wrap start round to 0.
    if (dir.back() != '/')
        dir += '/';
    if (dir_exists(dir))
        return true;

    std::string path;
    bool ok = true;
    size_t start = 0;
    bool first = true;
    while (start < dir.size())
    {
        const size_t end = dir.find('/', start);
        const std::string part = dir.substr(start, end - start);
        start = end + 1;
        // Leading and doubled slashes give empty parts. For "/a/b/" the first part is empty, then
        // "/a" and "/a/b" are tested and created in turn.
        if (part.empty())
            continue;
        if (first && dir[0] == '/')
            path += '/';
        first = false;
        path += part;
        // Parents come before children because mkdir creates one level only. Directories already
        // made stay in place when a later one fails.
        if (!dir_exists(path) && mkdir(path.c_str(), 0755) != 0)
        {
            ok = false;
            break;
        }
        path += '/';
    }

    if (!ok && !silent)
        fprintf(stderr, "%s \"%s\" does not exist and I can't create it.\n", role.c_str(),
                dir.c_str());
    return ok;
}

void require_directory_path(const std::string& role, std::string& dir)
{
    // Silent, so that the failure is reported once, by end_program.
    if (!make_directory_path(role, dir, true))
        end_program(EXIT_DATA_ERROR, false, "%s \"%s\" does not exist and I can't create it.",
                    role.c_str(), dir.c_str());
}

// The directory of the running executable, from the kernel's link.
std::string executable_directory()
{
    char buf[4096];
    // readlink writes no terminating zero, hence the byte kept free here and the zero set below.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return "";
    buf[n] = 0;
    return get_parent_directory(buf);
}

std::vector<std::string> data_search_bases(data_search_scope scope)
{
    std::vector<std::string> bases;
    std::string data_dir = system_environment.yorel_dir;
    if (!data_dir.empty())
    {
        // find_data_file puts base, prefix and name together without adding separators, so the
        // slash has to be here.
        if (data_dir.back() != '/')
            data_dir += '/';
        bases.push_back(data_dir);
    }
    std::string program_dir = system_environment.program_dir;
    if (program_dir.empty())
        program_dir = executable_directory();
    if (!program_dir.empty())
        bases.push_back(program_dir);

    // The checkout's own data, which the build names, so that a game built
    // from a fresh clone finds its files from wherever it is started.
    std::string checkout = YOREL_DATA_DIR;
    // With a final slash the parent would be the folder itself: "/src/dat/" must become "/src/dat"
    // to give "/src/", under which the "dat/" prefix applies.
    while (!checkout.empty() && checkout.back() == '/')
        checkout.pop_back();
    if (!checkout.empty())
    {
        const std::string root = get_parent_directory(checkout);
        // An empty root would mean the current directory, which a DATA_DIRS_ONLY search must not
        // include.
        if (!root.empty())
            bases.push_back(root);
    }

    // The empty base makes candidates relative to the current directory; it comes last, so the
    // data directories win.
    if (scope == DATA_ANYWHERE)
        bases.push_back("");
    return bases;
}

const std::vector<std::string>& data_search_prefixes()
{
    static const std::vector<std::string> prefixes = {
        "dat/",    "dat/vezaz/",    "docs/",        "settings/", "../docs/",
        "../dat/", "../dat/vezaz/", "../settings/", "../",       "",
    };
    return prefixes;
}

// The path with every link and "." or ".." resolved; empty when it does
// not exist.
static std::string resolved_path(const std::string& path)
{
    // Given a null buffer, realpath allocates the result, which must be freed after the copy is
    // taken.
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return "";
    std::string out = real;
    free(real);
    return out;
}

// The path made absolute with its "." and ".." taken out by their names,
// links left as they are.
static std::string lexical_path(const std::string& path)
{
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return failed ? "" : absolute.lexically_normal().string();
}

// The added slash makes the match end at a folder boundary: "/g/dat" does not contain "/g/data/x".
// An empty dir is refused first, as it would otherwise become "/" and match every absolute path.
static bool starts_with_folder(const std::string& path, std::string dir)
{
    if (path.empty() || dir.empty())
        return false;
    if (dir.back() != '/')
        dir += '/';
    return path.compare(0, dir.size(), dir) == 0;
}

bool is_inside_data_directories(const std::string& path)
{
    const std::string file = resolved_path(path);
    if (file.empty())
        return false;
    // Inside a base by the names the search used (a folder below it may be
    // a link to another place: a data folder whose maps are shared from
    // elsewhere), or with every link resolved.
    const std::string named = lexical_path(path);
    // Like is compared with like. If "/g/dat" links to "/m", the file "/g/dat/x" resolves to
    // "/m/x" and matches base "/g/" only by name.
    for (const std::string& base : data_search_bases(DATA_DIRS_ONLY))
        if (starts_with_folder(named, lexical_path(base))
            || starts_with_folder(file, resolved_path(base)))
            return true;
    return false;
}

// Compares the whole name, so "Bones" matches but "bones2" does not.
bool is_game_file_name(const std::string& file_name)
{
    static const char* const own[] = {"bones", "scores", "logfile", "startns", "db"};
    for (const char* name : own)
        if (strcasecmp(file_name.c_str(), name) == 0)
            return true;
    return false;
}

std::string check_file_name(const std::string& name)
{
    return name.empty() ? "Empty file name." : "";
}

std::string find_data_file(const std::string& name_in, bool fatal, bool test_name_first,
                           data_search_scope scope)
{
    const std::string name = canonicalise_path(name_in);
    // The bare name is tried first only in the wide scope; a DATA_DIRS_ONLY search ignores
    // test_name_first.
    if (test_name_first && scope == DATA_ANYWHERE && file_exists(name))
        return name;

    // The base is the outer loop: every prefix under an earlier base is tried before a later base
    // is looked at.
    for (const std::string& base : data_search_bases(scope))
        for (const std::string& prefix : data_search_prefixes())
        {
            const std::string candidate = base + prefix + name;
            if (file_exists(candidate))
                return candidate;
        }

    if (fatal)
        end_program(EXIT_DATA_ERROR, false, "Cannot find data file '%s' anywhere, aborting\n",
                    name_in.c_str());
    return "";
}

std::string filename_safe_name(const std::string& name)
{
    // Drops the characters unsafe in file names and turns every other byte
    // that is not a letter, digit, '_' or '-' into '_'.
    return strip_filename_unsafe_chars(name);
}

// Letters and digits are tested as ASCII, whatever the locale: any other
// byte could reach a file name.
static bool is_name_character(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
           || c == '.' || c == '_' || c == ' ';
}

bool name_has_valid_characters(const std::string& name, bool verbose)
{
    // The first three must match in full, so "Conan" passes, while any name beginning with "LPT"
    // is refused. An empty name passes this function.
    if (strcasecmp(name.c_str(), "con") == 0 || strcasecmp(name.c_str(), "nul") == 0
        || strcasecmp(name.c_str(), "prn") == 0 || strncasecmp(name.c_str(), "LPT", 3) == 0)
    {
        if (verbose)
            text_printf("\nSorry, that name gives your OS a headache.\n");
        return false;
    }
    for (const char c : name)
        if (!is_name_character(static_cast<unsigned char>(c)))
        {
            if (verbose)
                text_printf(
                    "\nAlpha-numerics, spaces, dashes, periods and underscores only, please.\n");
            return false;
        }
    return true;
}

std::string save_path_for(const std::string& name, const std::string& suffix,
                          const std::string& ext, bool suppress_uid)
{
    std::string path = options.save_dir;
    // The cut applies to the name alone, so the suffix and extension survive a long name. save_dir
    // is joined as it stands and must already end in a separator.
    path += filename_safe_name(name).substr(0, 250);
    // The user-id text is always empty on this platform.
    (void)suppress_uid;
    path += suffix;
    if (!ext.empty())
        path += "." + ext;
    return path;
}

std::string level_file_name(const std::string& name, int absolute_depth, int branch,
                            int level_type, bool suppress_uid)
{
    static const char* const special_extensions[] = {"lab", "abs", "pan", "ptl"};
    std::string ext;
    // Kinds 1 to 4 map to indexes 0 to 3. Otherwise a branch depth of 3 in branch 2 gives "03c".
    if (level_type >= 1 && level_type <= 4)
        ext = special_extensions[level_type - 1];
    else
    {
        char buf[16];
        snprintf(buf, sizeof buf, "%02d%c", subdungeon_depth(branch, absolute_depth),
                 static_cast<char>('a' + branch));
        ext = buf;
    }
    return save_path_for(name, "", ext, suppress_uid);
}

// Yields "startns.prf" in the save directory; "startns" is among the names is_game_file_name
// recognises.
std::string get_prefs_filename() { return save_path_for("start", "ns", "prf", false); }

std::vector<std::string> list_directory_files(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    // A directory that cannot be opened gives the same empty list as one without entries.
    if (!d)
        return names;
    while (const dirent* entry = readdir(d))
    {
        // Copied at once, because the next readdir may overwrite the entry. Names come without the
        // directory, in readdir's order, sub-directories included.
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(d);
    return names;
}

// Opens nothing, so the handle stays null. The mode is kept as a pointer, while the file name is
// copied.
file_lock::file_lock(const std::string& _filename, const char* _mode)
    : handle(nullptr), mode(_mode), filename(_filename)
{
    (void)handle;
    (void)mode;
}
