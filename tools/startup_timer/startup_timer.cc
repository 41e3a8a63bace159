// Times the game from its start to the title screen under an X server: the
// game is started in a directory of its own, and tells through a pipe when
// it has drawn its first picture (the title) and when it first waits for a
// key (frontend/startup_report.h), each moment stamped with the monotonic
// clock as it happens. The timer never talks to the X server: it waits on
// the pipe while the game starts and on the game's exit after it, then
// leaves the server idle for a second before the next start, as a player's
// server is when the game is started (asking the server anything just
// before a start would wake it and so shorten the very start measured). "Cold" runs start in a fresh directory each time, so the text
// databases and map caches are built; "warm" runs reuse a directory that
// one untimed run has filled. Prints every run and the medians. With a
// second game (e.g. a copy of an older build), the two are timed in turn,
// run by run, so that both meet the same load, and both medians are
// printed.
//
// Usage: yorel_startup_timer GAME [RUNS [OTHER_GAME]]   (needs DISPLAY)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
using timer_clock = std::chrono::steady_clock;
const char* const WINDOW_NAME = "Dungeon Yorel Emberfold";
constexpr double GOAL_WARM_MS = 170;
constexpr double GOAL_COLD_MS = 220;
constexpr int GIVE_UP_MS = 20000;
// How long the server is left alone before each start: long enough for it
// to drop the killed game's window and fall idle.
constexpr int IDLE_BEFORE_START_MS = 1000;

// The descriptor the game writes its report to.
constexpr int REPORT_FD = 3;

// The game started in dir, its report going to report_end.
pid_t start_game(const std::string& game, const std::string& dir, int report_end)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, report_end, REPORT_FD);
    std::vector<char*> argv{const_cast<char*>(game.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

long long monotonic_ns()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The processor time the process has used so far, in milliseconds.
double cpu_ms(pid_t pid)
{
    FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!file)
        return -1;
    char text[1024] = {};
    const size_t got = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[got] = 0;
    // The fields after the command name (which may hold spaces).
    const char* after = std::strrchr(text, ')');
    unsigned long user = 0, system = 0;
    if (!after
        || std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
                       &system)
               != 2)
    {
        return -1;
    }
    return (user + system) * 1000.0 / sysconf(_SC_CLK_TCK);
}

// Milliseconds from the start to the first picture, or -1; the
// milliseconds to the first wait for a key in `waiting` (-1 if not told),
// and the processor time the game had used when the first picture was read
// in `cpu`.
double time_one_start(const std::string& game, const std::string& dir,
                      double& waiting, double& cpu)
{
    waiting = -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const long long start = monotonic_ns();
    const pid_t pid = start_game(game, dir, ends[1]);
    close(ends[1]);
    if (pid < 0)
    {
        close(ends[0]);
        return -1;
    }
    double ms = -1;
    std::string told;
    // Blocks on the pipe alone until both moments are told, the game ends
    // (the pipe's end) or the time runs out.
    while (ms < 0 || waiting < 0)
    {
        const int left_ms = GIVE_UP_MS - static_cast<int>((monotonic_ns() - start) / 1000000);
        pollfd wanted = {ends[0], POLLIN, 0};
        if (left_ms <= 0 || poll(&wanted, 1, left_ms) <= 0)
            break;
        char buffer[256];
        const ssize_t n = read(ends[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        told.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = told.find('\n')) != std::string::npos; told.erase(0, end + 1))
        {
            char what[16] = {};
            long long at = 0;
            if (std::sscanf(told.substr(0, end).c_str(), "%15s %lld", what, &at) != 2)
                continue;
            const double since = (at - start) / 1e6;
            if (std::strcmp(what, "picture") == 0 && ms < 0)
            {
                ms = since;
                cpu = cpu_ms(pid);
            }
            else if (std::strcmp(what, "waiting") == 0 && waiting < 0)
                waiting = since;
        }
    }
    // The pipe stays open until the game is gone, so that no write of its
    // meets a closed pipe.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ends[0]);
    // The server drops the window of a killed client when it sees the
    // connection close; the next start comes after a quiet second, outside
    // any timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(IDLE_BEFORE_START_MS));
    return ms;
}

std::string fresh_directory()
{
    char dir[] = "/tmp/yorel-startup-XXXXXX";
    if (!mkdtemp(dir))
        return "";
    std::filesystem::create_directories(std::string(dir) + "/saves");
    return dir;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

namespace
{
// The runs of one game, warm and cold, with the processor time of each.
struct timings
{
    std::string game;
    std::string warm_dir;
    std::vector<double> warm, cold, warm_wait, cold_wait, warm_cpu, cold_cpu;
    std::vector<std::string> cold_dirs;
};

void time_runs(timings& t, int run)
{
    // Alternate, so that both kinds meet the same load.
    double w_cpu = -1, c_cpu = -1, w_wait = -1, c_wait = -1;
    const double w = time_one_start(t.game, t.warm_dir, w_wait, w_cpu);
    t.cold_dirs.push_back(fresh_directory());
    const double c = time_one_start(t.game, t.cold_dirs.back(), c_wait, c_cpu);
    std::printf("run %d of %s: warm %.1f ms (key wait %.1f ms, processor %.0f ms), cold %.1f ms "
                "(key wait %.1f ms, processor %.0f ms)\n",
                run + 1, t.game.c_str(), w, w_wait, w_cpu, c, c_wait, c_cpu);
    if (w >= 0)
    {
        t.warm.push_back(w);
        t.warm_wait.push_back(w_wait);
        t.warm_cpu.push_back(w_cpu);
    }
    if (c >= 0)
    {
        t.cold.push_back(c);
        t.cold_wait.push_back(c_wait);
        t.cold_cpu.push_back(c_cpu);
    }
}

void print_medians(const timings& t, bool name)
{
    if (name)
        std::printf("%s: ", t.game.c_str());
    std::printf("median warm %.1f ms (goal %.0f, key wait %.1f ms, processor %.0f ms), median "
                "cold %.1f ms (goal %.0f, key wait %.1f ms, processor %.0f ms)\n",
                median(t.warm), GOAL_WARM_MS, median(t.warm_wait), median(t.warm_cpu),
                median(t.cold), GOAL_COLD_MS, median(t.cold_wait), median(t.cold_cpu));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s GAME [RUNS [OTHER_GAME]]\n", argv[0]);
        return 2;
    }
    std::vector<timings> games(argc > 3 ? 2 : 1);
    games[0].game = std::filesystem::absolute(argv[1]).string();
    if (argc > 3)
        games[1].game = std::filesystem::absolute(argv[3]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
    {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // The game's own settings only.
    for (const char* name : {"YOREL_RC", "YOREL_DIR", "YOREL_NAME"})
        unsetenv(name);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("YOREL_STARTUP_REPORT_FD", std::to_string(REPORT_FD).c_str(), 1);

    for (timings& t : games)
    {
        t.warm_dir = fresh_directory();
        double cpu = 0, waiting = 0;
        time_one_start(t.game, t.warm_dir, waiting, cpu);
    }
    for (int run = 0; run < runs; ++run)
        for (timings& t : games)
            time_runs(t, run);

    bool all_timed = true;
    std::error_code ignored;
    for (const timings& t : games)
    {
        print_medians(t, games.size() > 1);
        all_timed = all_timed && !t.warm.empty() && !t.cold.empty();
        std::filesystem::remove_all(t.warm_dir, ignored);
        for (const std::string& dir : t.cold_dirs)
            std::filesystem::remove_all(dir, ignored);
    }
    return all_timed ? 0 : 1;
}
