// The build's revision, served from the table the build writes, and the
// platform hooks.
#include "foundation/version.h"

#include "foundation/revision_table.h"

REVISION("$Rev: 10458 $");

int highest_revision() { return highest_revision_mark; }

// Built on first use from the constant table.
const std::vector<module_revision>& revision_modules()
{
    static const std::vector<module_revision> modules = []
    {
        std::vector<module_revision> list;
        list.reserve(revision_mark_count);
        for (int i = 0; i < revision_mark_count; ++i)
            list.push_back({revision_marks[i].source, revision_marks[i].revision});
        return list;
    }();
    return modules;
}

std::string build_date_text() { return __DATE__; }

std::string version_stamp_text()
{
    return "SVN:" + std::to_string(highest_revision()) + ":" + build_date_text();
}

void platform_startup_hook() {}

void crash_report_platform_hook() {}

void crash_report_platform_hook_2() {}
