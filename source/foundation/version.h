// The build's revision and the platform hooks. Every source module marks
// the revision of its last change with REVISION("$Rev: N $"); the build
// reads the marks into a table (foundation/revision_table.h), and the
// highest one identifies the build in the crash report and the save stamp.
#pragma once

#include <string>
#include <vector>

// The highest revision of the modules' marks.
int highest_revision();
// One module: its source file as a path below source/ ("world/traps.cc")
// and the revision its mark gives.
struct module_revision
{
    std::string source;
    int revision;
};
// Every module of the game, main.cc first and then the library's files in
// the build's order.
const std::vector<module_revision>& revision_modules();

// The date of the build as the compiler gives it: "Mmm dd yyyy", the day
// padded with a blank.
std::string build_date_text();
// The version stamp that ends the player block of a save: "SVN:", the highest
// revision in decimal, ":" and the build date. The save writer stores it as a
// 16-bit-length string, followed by highest_revision() as a 32-bit integer.
std::string version_stamp_text();

// Whether a mark's text starts as "$Rev: N $" does.
constexpr bool is_revision_mark(const char* text)
{
    return text[0] == '$' && text[1] == 'R' && text[2] == 'e' && text[3] == 'v' && text[4] == ':';
}

// A module's revision mark. It makes no object and runs nothing: the build
// reads the marks from the files (tools/revisions/make_revision_table), and
// the compiler only checks the text's form.
#define REVISION(text) static_assert(is_revision_mark(text), "a revision mark reads \"$Rev: N $\"")

// Called at the very start of main, before the command line is read. Nothing
// to do on this platform.
void platform_startup_hook();
// The crash report calls these one after the other right after its version
// lines. Both are empty on this platform.
void crash_report_platform_hook();
void crash_report_platform_hook_2();
