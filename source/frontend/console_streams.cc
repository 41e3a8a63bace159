#include "frontend/console_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "files/files.h"
#include "foundation/version.h"

REVISION("$Rev: 10095 $");

// Points one standard descriptor at a file; a file that cannot be made
// leaves the stream where it was (freopen would close it instead).
static void redirect_stream(FILE* stream, int fd, const std::string& path)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    fflush(stream);
    dup2(file, fd);
    close(file);
}

void attach_console_streams(const std::string& dir_in)
{
    if (isatty(STDOUT_FILENO))
        return;
    const std::string dir = dir_in.empty() ? executable_directory() : dir_in;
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
