// The help texts of the data folder as the help screens read them: the
// same bytes stand as every documentation file behind the help menu (the
// manual with its section keys, the read-me, the aptitudes, the guides, the
// window's key help) and as the change log and key changes of the version
// screen. The help page opens with the menu and is paged through by the
// documents' and sections' keys, the version screen is opened from it
// (`show_help_page`, `show_version_screen`), and the change log's
// highlights are read for the version screen (`version_highlights_text`).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "foundation/format.h"
#include "fuzz_support.h"
#include "help/help_page.h"
#include "help/help_screens.h"

namespace
{
// The files the help screens read, relative to the data folder.
const char* const HELP_FILES[] = {
    "docs/yorel_manual.txt",  "README.txt",          "docs/aptitudes.txt",
    "docs/quickstart.txt",    "docs/macros_guide.txt", "docs/options_guide.txt",
    "docs/vezaz_help.txt",    "docs/changelog.txt",  "docs/key_changes.txt",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    // A data folder of its own, searched before the checkout's.
    const std::string folder = fuzz::scratch_dir() + "help-data/";
    std::filesystem::create_directories(folder + "docs");
    for (const char* file : HELP_FILES)
        fuzz::write_scratch_file(std::string("help-data/") + file, data, size);
    const std::string kept_folder = system_environment.yorel_dir;
    system_environment.yorel_dir = folder;

    fuzz::run_reader(
        [&]
        {
            version_highlights_text();
            // Each document's key, section keys of the manual, paging, and
            // the version screen paged once; Escapes then leave both.
            fuzz::type_keys("*!%^~&TA1X5G+ -V+");
            show_help_page({formatted_text_from_text("the keys")}, true, false);
            fuzz::stop_typing();
        });
    fuzz::stop_typing();
    system_environment.yorel_dir = kept_folder;
    return 0;
}
