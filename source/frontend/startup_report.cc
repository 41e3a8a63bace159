#include "frontend/startup_report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "foundation/version.h"

REVISION("$Rev: 10820 $");

namespace
{
struct startup_report
{
    int fd = -1;
    bool picture_told = false;
    bool waiting_told = false;
};

// The descriptor named by the variable: a decimal number above 2 (never
// one of the standard streams), else none.
int descriptor_from_environment()
{
    const char* text = getenv("YOREL_STARTUP_REPORT_FD");
    if (!text || !*text)
        return -1;
    char* end = nullptr;
    errno = 0;
    const long fd = strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || fd < 3 || fd > 1 << 20)
        return -1;
    return static_cast<int>(fd);
}

startup_report& report()
{
    static startup_report r = []
    {
        startup_report made;
        made.fd = descriptor_from_environment();
        return made;
    }();
    return r;
}

// One line, written whole (a pipe takes a write this short at once).
void tell(const char* what, bool& told)
{
    startup_report& r = report();
    if (told || r.fd < 0)
        return;
    told = true;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int n = snprintf(line, sizeof line, "%s %lld\n", what,
                           static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (n > 0 && write(r.fd, line, static_cast<size_t>(n)) < 0)
        r.fd = -1;
}
} // namespace

void report_first_picture() { tell("picture", report().picture_told); }

void report_first_key_wait() { tell("waiting", report().waiting_told); }

void restart_startup_report(int fd)
{
    startup_report& r = report();
    r = startup_report();
    r.fd = fd;
}
