// Times the game from its start to the title screen under an X server: the
// game is started in a directory of its own, and the time runs until its
// window first shows anything but black (the title picture is the first
// thing it draws). "Cold" runs start in a fresh directory each time, so the
// text databases and map caches are built; "warm" runs reuse a directory
// that one untimed run has filled. Prints every run and the medians. With a
// second game (e.g. a copy of an older build), the two are timed in turn,
// run by run, so that both meet the same load, and both medians are printed.
//
// Usage: yorel_startup_timer GAME [RUNS [OTHER_GAME]]   (needs DISPLAY)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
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

pid_t start_game(const std::string& game, const std::string& dir)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(game.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool named_window(Display* display, Window w)
{
    char* name = nullptr;
    if (!XFetchName(display, w, &name) || !name)
        return false;
    const bool match = std::strncmp(name, WINDOW_NAME, std::strlen(WINDOW_NAME)) == 0;
    XFree(name);
    return match;
}

// Whether a viewable window of the game shows a pixel that is not black, on
// a few rows across it; with `any_window`, whether the game has a window.
bool window_shows_something(Display* display, bool any_window = false)
{
    Window root_back, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_back, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes)
            || attributes.map_state != IsViewable || !named_window(display, children[i]))
        {
            continue;
        }
        shown = any_window;
        for (int row = 1; row <= 7 && !shown; ++row)
        {
            const int y = attributes.height * row / 8;
            XImage* image =
                XGetImage(display, children[i], 0, y, attributes.width, 1, AllPlanes, ZPixmap);
            if (!image)
                continue;
            for (int x = 0; x < attributes.width && !shown; ++x)
                shown = (XGetPixel(image, x, 0) & 0xffffff) != 0;
            XDestroyImage(image);
        }
    }
    if (children)
        XFree(children);
    return shown;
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

// Milliseconds from the start to the first drawing, or -1; the processor
// time the game had used by then in `cpu`.
double time_one_start(Display* display, const std::string& game, const std::string& dir,
                      double& cpu)
{
    const auto start = timer_clock::now();
    const pid_t pid = start_game(game, dir);
    if (pid < 0)
        return -1;
    double ms = -1;
    while (true)
    {
        const double elapsed =
            std::chrono::duration<double, std::milli>(timer_clock::now() - start).count();
        int status = 0;
        if (elapsed > GIVE_UP_MS || waitpid(pid, &status, WNOHANG) == pid)
            break;
        if (window_shows_something(display))
        {
            ms = elapsed;
            cpu = cpu_ms(pid);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // The server drops the window of a killed client a little later.
    for (int wait = 0; wait < 2000 && window_shows_something(display, true); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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

// A window of a game just killed may be gone between two requests.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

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
    std::vector<double> warm, cold, warm_cpu, cold_cpu;
    std::vector<std::string> cold_dirs;
};

void time_runs(Display* display, timings& t, int run)
{
    // Alternate, so that both kinds meet the same load.
    double w_cpu = -1, c_cpu = -1;
    const double w = time_one_start(display, t.game, t.warm_dir, w_cpu);
    t.cold_dirs.push_back(fresh_directory());
    const double c = time_one_start(display, t.game, t.cold_dirs.back(), c_cpu);
    std::printf("run %d of %s: warm %.1f ms (processor %.0f ms), cold %.1f ms (processor %.0f "
                "ms)\n",
                run + 1, t.game.c_str(), w, w_cpu, c, c_cpu);
    if (w >= 0)
    {
        t.warm.push_back(w);
        t.warm_cpu.push_back(w_cpu);
    }
    if (c >= 0)
    {
        t.cold.push_back(c);
        t.cold_cpu.push_back(c_cpu);
    }
}

void print_medians(const timings& t, bool name)
{
    if (name)
        std::printf("%s: ", t.game.c_str());
    std::printf("median warm %.1f ms (goal %.0f, processor %.0f ms), median cold %.1f ms (goal "
                "%.0f, processor %.0f ms)\n",
                median(t.warm), GOAL_WARM_MS, median(t.warm_cpu), median(t.cold), GOAL_COLD_MS,
                median(t.cold_cpu));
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
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    // The game's own settings only.
    for (const char* name : {"YOREL_RC", "YOREL_DIR", "YOREL_NAME"})
        unsetenv(name);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    for (timings& t : games)
    {
        t.warm_dir = fresh_directory();
        double cpu = 0;
        time_one_start(display, t.game, t.warm_dir, cpu);
    }
    for (int run = 0; run < runs; ++run)
        for (timings& t : games)
            time_runs(display, t, run);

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
    XCloseDisplay(display);
    return all_timed ? 0 : 1;
}
