// The build revision registry and the platform hooks.
#include "foundation/version.h"

#include <cstdlib>
#include <cstring>

#include "foundation/debug.h"

// Constant-initialised, so it is 0 before any module's static registration.
static int highest_registered_revision = 0;

REVISION("$Rev: 10458 $");

// The number starts after "$Rev:"; strtol skips the blank before it and
// stops at the first non-digit. A text without digits reads as 0.
static int _revision_number(const char* rev_str)
{
    long rev = 0;
    if (strlen(rev_str) > 5)
        rev = strtol(rev_str + 5, nullptr, 10);
    return rev > 0 && rev <= 0x7fffffff ? static_cast<int>(rev) : 0;
}

int register_revision(const char* rev_str)
{
    ASSERT(!strncmp("$Rev:", rev_str, 4));

    const int rev = _revision_number(rev_str);
    if (rev > highest_registered_revision)
        highest_registered_revision = rev;
    return highest_registered_revision;
}

int highest_revision() { return highest_registered_revision; }

void restore_highest_revision(int revision) { highest_registered_revision = revision; }

// Built on first use, so registrations from any module's static
// initialisation find it constructed.
static std::vector<module_revision>& _module_list()
{
    static std::vector<module_revision> modules;
    return modules;
}

const std::vector<module_revision>& registered_revision_modules() { return _module_list(); }

revision_registration::revision_registration(const char* rev_str, const char* source_file)
{
    register_revision(rev_str);
    // The path below the last "source/" directory, or the file's base name.
    std::string path = source_file;
    const size_t at = path.rfind("source/");
    if (at != std::string::npos)
        path.erase(0, at + strlen("source/"));
    else if (path.rfind('/') != std::string::npos)
        path.erase(0, path.rfind('/') + 1);
    _module_list().push_back({path, _revision_number(rev_str)});
}

std::string build_date_text() { return __DATE__; }

std::string version_stamp_text()
{
    return "SVN:" + std::to_string(highest_revision()) + ":" + build_date_text();
}

void platform_startup_hook() {}

void crash_report_platform_hook() {}

void crash_report_platform_hook_2() {}
