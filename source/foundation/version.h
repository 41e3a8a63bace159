// The build revision registry and the platform hooks. Every source module
// registers the revision of its last change with REVISION("$Rev: N $"); the
// highest one identifies the build in the crash report and the save stamp.
#pragma once

#include <string>
#include <vector>

// The game's identity texts, shared by the window, the version screen and
// the records that name the game.
constexpr const char* GAME_VERSION_TEXT = "0.5.1";
constexpr const char* GAME_LONG_NAME = "Dungeon Yorel Emberfold";
constexpr const char* GAME_WINDOW_CAPTION = "Dungeon Yorel Emberfold 0.5.1 (yorel-ref)";
// The first line of the character dump names the game with its version.
constexpr const char* GAME_VERSION_LINE = "Dungeon Yorel Emberfold version 0.5.1 (yorel-ref)";
// The crash report names the front end the build was made with.
constexpr const char* GAME_FRONT_END_LINE = "Vezaz: yes";
// The first line of the arena's header names the game with a fixed date.
constexpr const char* ARENA_HEADER_TEXT = "Yorel 0.5.1 Jul 30 2009";

// Registers a "$Rev: N $" keyword text and returns the new highest revision.
int register_revision(const char* rev_str);
// The highest revision registered so far; 0 before any registration.
int highest_revision();
// Sets the highest revision back to a value it had before; tests that
// register texts of their own restore the build's revision with it.
void restore_highest_revision(int revision);
// One module's registration: its source file as a path below source/
// ("world/traps.cc") and the revision its text gives.
struct module_revision
{
    std::string source;
    int revision;
};
// Every module registered so far, in registration order.
const std::vector<module_revision>& registered_revision_modules();

// The date of the build as the compiler gives it: "Mmm dd yyyy", the day
// padded with a blank.
std::string build_date_text();
// The version stamp that ends the player block of a save: "SVN:", the highest
// revision in decimal, ":" and the build date. The save writer stores it as a
// 16-bit-length string, followed by highest_revision() as a 32-bit integer.
std::string version_stamp_text();

// Registers its module's revision, and the module's source file, during
// static initialisation.
struct revision_registration
{
    revision_registration(const char* rev_str, const char* source_file);
};

#define REVISION(text)                                                                             \
    static const revision_registration module_revision_registration(text, __FILE__)

// Called at the very start of main, before the command line is read. Nothing
// to do on this platform.
void platform_startup_hook();
// The crash report calls these one after the other right after its version
// lines. Both are empty on this platform.
void crash_report_platform_hook();
void crash_report_platform_hook_2();
