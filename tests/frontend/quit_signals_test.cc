// The quit signals while the event library takes them over: a SIGTERM that
// comes between their return to the defaults and their wrapping waits, and
// is then remembered and handed to the library's quit request.
#include "frontend/quit_signals.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{
volatile sig_atomic_t requested = 0;
void library_quit_request(int sig) { requested = sig; }

TEST(QuitSignalsDeathTest, ASignalWhileTheLibraryStartsIsRememberedAndPassedOn)
{
    EXPECT_EXIT(
        {
            watch_early_quit_signals();
            stop_watching_early_quit_signals();
            // The signal comes while the library starts.
            raise(SIGTERM);
            struct sigaction library = {};
            library.sa_handler = library_quit_request;
            sigemptyset(&library.sa_mask);
            sigaction(SIGTERM, &library, nullptr);
            watch_quit_signals();
            _exit(quit_signal() == SIGTERM && requested == SIGTERM ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
