// The quit signals while the event library takes them over: a SIGTERM that
// comes between their return to the defaults and their wrapping waits, and
// is then remembered and handed to the library's quit request; a worker
// started meanwhile never takes one.
#include "frontend/quit_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <future>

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

// A quit request the start does not answer (stuck where it reads no
// events: a file that blocks, a wait on a worker that does) still ends the
// program, its grace later (here a second), saying why: before the game
// began there is nothing to save.
TEST(QuitSignalsDeathTest, AStartStuckWhereItReadsNoEventsStillEndsOnTheSignal)
{
    EXPECT_EXIT(
        {
            set_quit_grace_seconds(1);
            struct sigaction library = {};
            library.sa_handler = library_quit_request;
            sigemptyset(&library.sa_mask);
            sigaction(SIGTERM, &library, nullptr);
            watch_quit_signals();
            raise(SIGTERM);
            for (;;)
                pause();
        },
        testing::ExitedWithCode(128 + SIGTERM),
        "^Ended by signal 15 before the game began; nothing was saved.\n$");
}

// A worker started while the signals are held back keeps them held back for
// good, so a signal sent to the program is always left to the main thread;
// the main thread's own mask is put back as it was.
TEST(QuitSignals, AWorkerStartedWhileHeldBackNeverTakesThem)
{
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, nullptr, &before);
    ASSERT_EQ(sigismember(&before, SIGTERM), 0);
    std::future<bool> worker;
    {
        const quit_signals_held_back for_the_worker;
        worker = std::async(std::launch::async,
                            []()
                            {
                                sigset_t mine;
                                pthread_sigmask(SIG_BLOCK, nullptr, &mine);
                                return sigismember(&mine, SIGTERM) == 1
                                       && sigismember(&mine, SIGINT) == 1
                                       && sigismember(&mine, SIGHUP) == 1;
                            });
    }
    EXPECT_TRUE(worker.get());
    sigset_t after;
    pthread_sigmask(SIG_BLOCK, nullptr, &after);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << sig;
}
} // namespace
