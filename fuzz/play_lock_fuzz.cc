// The contents of a character's lock file as a second start of the game
// reads them: the bytes lie in "Fuzz.lock" in the save directory while
// another open file of it holds the lock, so `take_play_lock` refuses and
// may name the holder's process from the file. The refusal must name the
// lock file, show no other byte of it than the digits it starts with (the
// process number) and leave it as it was. Once the
// lock is free, taking it must write this process's number over whatever
// the file held, and letting it go must free it for the next taker.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "files/play_lock.h"
#include "fuzz_support.h"

namespace
{
[[noreturn]] void unsound(const char* what, const std::string& text)
{
    fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    abort();
}

std::string file_text(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb"))
    {
        char buffer[256];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, got);
        fclose(f);
    }
    return text;
}

// The process number a holder's file names: the digits it starts with,
// within the first 31 bytes the game reads.
std::string leading_digits(const std::string& bytes)
{
    const std::string head = bytes.substr(0, 31);
    return head.substr(0, head.find_first_not_of("0123456789"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string bytes = fuzz::as_string(data, size);
    const std::string name = "Fuzz";
    const std::string path = play_lock_path(name);
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f)
            unsound("the lock file cannot be written", path);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

    // Another game holds the lock through an open file of its own.
    const int holder = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (holder < 0 || flock(holder, LOCK_EX | LOCK_NB) != 0)
        unsound("the lock cannot be held for the test", path);
    const std::string refusal = take_play_lock(name);
    if (refusal.empty())
        unsound("a held lock was taken", path);
    if (refusal.find(path) == std::string::npos)
        unsound("the refusal does not name the lock file", refusal);
    // The holder is named by its process number alone: no other byte of
    // the file reaches the message.
    std::string words = refusal;
    words.erase(words.find(path), path.size());
    for (const char c : words)
        if (c < ' ' || c > '~')
            unsound("the refusal shows a byte of the lock file", refusal);
    const size_t process = words.find("(process ");
    if (process != std::string::npos)
    {
        const size_t start = process + strlen("(process ");
        const std::string number = words.substr(start, words.find(')', start) - start);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos
            || number != leading_digits(bytes))
        {
            unsound("the refusal names another holder than the file's digits", refusal);
        }
    }
    if (file_text(path) != bytes)
        unsound("a refused start changed the lock file", file_text(path));

    // The holder ends: the lock is free, and the next start takes it.
    flock(holder, LOCK_UN);
    close(holder);
    if (!take_play_lock(name).empty())
        unsound("a free lock was refused", path);
    if (file_text(path) != std::to_string(getpid()) + "\n")
        unsound("the lock file does not name its holder alone", file_text(path));
    release_play_lock();
    const int next = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (next < 0 || flock(next, LOCK_EX | LOCK_NB) != 0)
        unsound("a released lock is still held", path);
    close(next);
    remove(path.c_str());
    return 0;
}
