#include "frontend/console_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/files.h"
#include "foundation/version.h"

REVISION("$Rev: 10095 $");

// Points one standard descriptor at a file; a file that cannot be made
// leaves the stream where it was (freopen would close it instead). A link
// planted in the file's place is never followed, and only a plain file of
// one name is emptied: opened without O_TRUNC, it is checked before it is
// cut, so nothing the link points at is truncated.
static bool redirect_stream(FILE* stream, int fd, const std::string& path)
{
    const int file =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    struct stat st;
    if (fstat(file, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1
        || ftruncate(file, 0) != 0)
    {
        close(file);
        return false;
    }
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    fflush(stream);
    const bool moved = dup2(file, fd) == fd;
    close(file);
    return moved;
}

// The error stream the program was started with, kept while its errors go
// to a file, and that file's name: a start that fails is told to the caller
// too, who would otherwise see the program end without a word.
static int caller_error_fd = -1;
static std::string error_file_path;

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
    const std::string error_file = join_path(dir, "stderr.txt");
    const int caller = caller_error_fd < 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (redirect_stream(stderr, STDERR_FILENO, error_file) && caller >= 0)
    {
        caller_error_fd = caller;
        error_file_path = error_file;
    }
    else if (caller >= 0)
        close(caller);
}

void tell_caller_error(const char* text)
{
    if (caller_error_fd < 0 || !text)
        return;
    fflush(stderr);
    for (size_t done = 0, size = strlen(text); done < size;)
    {
        const ssize_t put = write(caller_error_fd, text + done, size - done);
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
}

int caller_error_descriptor() { return caller_error_fd; }

void echo_errors_to_caller()
{
    fflush(stderr);
    if (caller_error_fd < 0)
        return;
    // Not waited on should a FIFO have been put at the name.
    const int file = open(error_file_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file >= 0)
    {
        char buffer[4096];
        ssize_t got;
        while ((got = read(file, buffer, sizeof buffer)) > 0)
            for (ssize_t done = 0; done < got;)
            {
                const ssize_t put = write(caller_error_fd, buffer + done, got - done);
                if (put <= 0)
                    break;
                done += put;
            }
        close(file);
    }
    close(caller_error_fd);
    caller_error_fd = -1;
}

void release_console_streams()
{
    fflush(stdout);
    fflush(stderr);
}
