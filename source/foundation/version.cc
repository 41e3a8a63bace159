// The build revision registry and the platform hooks.
#include "foundation/version.h"

#include <cstdlib>
#include <cstring>

#include "foundation/debug.h"

// Constant-initialised, so it is 0 before any module's static registration.
static int highest_registered_revision = 0;

REVISION("$Rev: 10458 $");

int register_revision(const char* rev_str)
{
    ASSERT(!strncmp("$Rev:", rev_str, 4));

    // The number starts after "$Rev:"; strtol skips the blank before it and
    // stops at the first non-digit. A text without digits reads as 0.
    long rev = 0;
    if (strlen(rev_str) > 5)
        rev = strtol(rev_str + 5, nullptr, 10);
    if (rev > highest_registered_revision && rev <= 0x7fffffff)
        highest_registered_revision = static_cast<int>(rev);
    return highest_registered_revision;
}

int highest_revision()
{
    return highest_registered_revision;
}

std::string build_date_text()
{
    return __DATE__;
}

std::string version_stamp_text()
{
    return "SVN:" + std::to_string(highest_revision()) + ":" + build_date_text();
}

void platform_startup_hook()
{
}

void crash_report_platform_hook()
{
}

void crash_report_platform_hook_2()
{
}
