#include "frontend/console_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "config/files.h"
#include "foundation/version.h"

REVISION("$Rev: 10095 $");

// Points one standard descriptor at a file; a file that cannot be made
// leaves the stream where it was (freopen would close it instead). A link
// planted in the file's place is never followed, and only a plain file of
// one name is emptied: opened without O_TRUNC, it is checked before it is
// cut, so nothing the link points at is truncated.
static void redirect_stream(FILE* stream, int fd, const std::string& path)
{
    const int file =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    struct stat st;
    if (fstat(file, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1
        || ftruncate(file, 0) != 0)
    {
        close(file);
        return;
    }
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    fflush(stream);
    dup2(file, fd);
    close(file);
}

// The directory given, else the one YOREL_CONSOLE_DIR names (a test runs
// many games side by side from one build, each with streams of its own),
// else the executable's.
void attach_console_streams(const std::string& dir_in)
{
    if (isatty(STDOUT_FILENO))
        return;
    const char* from_env = getenv("YOREL_CONSOLE_DIR");
    const std::string dir = !dir_in.empty()                ? dir_in
                            : from_env && from_env[0] != 0 ? std::string(from_env)
                                                           : executable_directory();
    if (dir.empty() || access(dir.c_str(), W_OK) != 0)
        return;
    redirect_stream(stdout, STDOUT_FILENO, join_path(dir, "stdout.txt"));
    redirect_stream(stderr, STDERR_FILENO, join_path(dir, "stderr.txt"));
}

void release_console_streams()
{
    fflush(stdout);
    fflush(stderr);
}
