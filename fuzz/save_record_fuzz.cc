// The save family's commit record read at a character's start
// (`recover_save_family`), from a save directory of its own that holds a
// small family with a staged generation (the player file, a level file and a
// side file, each with its ".pending" copy), another character's files and,
// beside the save directory, a folder the record must never reach. After the
// start the family must be one generation whole, the old or the new (a
// record that is taken or salvaged gives the new one, a refusal leaves every
// file as it was), the other character's files and the folder beside must
// be untouched, and no record or staged copy may be left, but for a record
// set aside (damaged, or whole and not finished) and staged copies set aside
// (of a record not finished, or unreadable), each under its own name with
// the warning naming it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "config/options.h"
#include "files/save_family.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace
{
const char* const NAME = "Fuzz";

struct family_file
{
    const char* file;
    const char* old_text;
    const char* new_text;
};
const family_file FAMILY[] = {{"Fuzz.sav", "old player\n", "new player\n"},
                              {"Fuzz.01a", "old level one\n", "new level one\n"},
                              {"Fuzz.msg", "old messages\n", "new messages\n"}};
// Files that are not of this character's family, in the save directory and
// beside it.
const family_file UNTOUCHED[] = {{"Other.sav", "other player\n", nullptr},
                                 {"Other.sav.pending", "other staged\n", nullptr},
                                 {"Fuzzy.sav", "fuzzy player\n", nullptr},
                                 // The play lock of the running game is no
                                 // member of the family.
                                 {"Fuzz.lock", "4242\n", nullptr}};
const char* const OUTSIDE_TEXT = "outside\n";

std::string text_of(const std::string& path, bool& exists)
{
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

[[noreturn]] void fail(const std::string& what)
{
    fprintf(stderr, "%s\n", what.c_str());
    abort();
}

std::set<std::string> entries_of(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

void check_text(const std::string& path, const std::string& expected)
{
    bool exists = false;
    const std::string text = text_of(path, exists);
    if (!exists || text != expected)
        fail(path + " was touched");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string root = fuzz::scratch_dir();
    const std::string save = root + "save/";
    const std::string outside = root + "outside/";
    fs::remove_all(save);
    fs::remove_all(outside);
    fs::create_directories(save);
    fs::create_directories(outside);
    for (const family_file& f : FAMILY)
    {
        put(save + f.file, f.old_text);
        put(save + f.file + ".pending", f.new_text);
    }
    for (const family_file& f : UNTOUCHED)
        put(save + f.file, f.old_text);
    put(outside + "x", OUTSIDE_TEXT);
    put(root + "x", OUTSIDE_TEXT);
    put(save + "Fuzz.commit", fuzz::as_string(data, size));

    const std::string kept_dir = options.save_dir;
    options.save_dir = save;
    std::string warning;
    const bool finished = fuzz::run_reader([&] { warning = recover_save_family(NAME); });
    options.save_dir = kept_dir;

    // Nothing outside the save directory changes.
    if (entries_of(root) != std::set<std::string>{"save", "outside", "x"}
        || entries_of(outside) != std::set<std::string>{"x"})
        fail("a file outside the save directory was made or removed");
    check_text(root + "x", OUTSIDE_TEXT);
    check_text(outside + "x", OUTSIDE_TEXT);
    for (const family_file& f : UNTOUCHED)
        check_text(save + f.file, f.old_text);

    // The family is one generation whole: every file the old one, or every
    // file the new one or removed (a record's removal); the new one only
    // when the start finished.
    bool all_old = true, all_new = true;
    for (const family_file& f : FAMILY)
    {
        bool exists = false;
        const std::string text = text_of(save + f.file, exists);
        all_old = all_old && exists && text == f.old_text;
        all_new = all_new && (!exists || text == f.new_text);
    }
    if (!all_old && !(finished && all_new))
        fail("the family is neither generation whole");

    // A start that finished leaves no record and no staged copy of the
    // family, but the record and staged copies it set aside, which its
    // warning names, each holding what it held before; one that ended keeps
    // the record for the next start.
    if (finished)
    {
        std::set<std::string> expected;
        for (const family_file& f : UNTOUCHED)
            expected.insert(f.file);
        for (const family_file& f : FAMILY)
            if (fs::exists(save + f.file))
                expected.insert(f.file);
        const auto named = [&](const std::string& file)
        { return warning.find("\"" + save + file + "\"") != std::string::npos; };
        for (const char* suffix : {".damaged", ".unfinished"})
        {
            const std::string aside = std::string("Fuzz.commit") + suffix;
            if (named(aside))
            {
                expected.insert(aside);
                check_text(save + aside, fuzz::as_string(data, size));
            }
        }
        for (const family_file& f : FAMILY)
            for (const char* suffix : {".pending.unfinished", ".pending.unreadable"})
            {
                const std::string aside = std::string(f.file) + suffix;
                if (named(aside))
                {
                    expected.insert(aside);
                    check_text(save + aside, f.new_text);
                }
            }
        if (entries_of(save) != expected)
            fail("the save directory holds a leftover record or staged copy");
    }
    return 0;
}
