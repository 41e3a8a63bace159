// The Lua watchdogs' alarm: a POSIX timer aimed at the thread that armed it
// and a signal handler that sets the due states' hooks (lua_sethook is one
// of the calls a signal handler may make).
#include "config/lua_alarm.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <lua.hpp>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "foundation/version.h"

REVISION("$Rev: 1 $");

namespace
{
constexpr int ALARM_SLOTS = 4;
// Rings with nothing armed before the timer stops itself.
constexpr int IDLE_RINGS_BEFORE_STOP = 3;

struct alarm_slot
{
    std::atomic<lua_State*> state{nullptr};
    std::atomic<lua_Hook> hook{nullptr};
    std::atomic<long long> deadline_ns{0};
    std::atomic<bool> rang{false};
};

alarm_slot slots[ALARM_SLOTS];
std::atomic<bool> timer_running{false};
std::atomic<int> idle_rings{0};
timer_t timer;
bool timer_made = false;
// The thread the timer signals.
pid_t timer_thread = 0;

static_assert(std::atomic<lua_State*>::is_always_lock_free
                  && std::atomic<long long>::is_always_lock_free
                  && std::atomic<bool>::is_always_lock_free,
              "the signal handler reads the slots");

int alarm_signal() { return SIGRTMIN + 4; }

// The monotonic clock, which stands still while the machine sleeps.
long long now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// ---------------------------------------------------------------------------
// The time the process stood stopped (SIGSTOP, a suspended job, a
// debugger's stop), which no call has worked. A stop itself cannot be
// caught, but the SIGCONT that ends it can, and the timer's rings show when
// the process last ran: the stop began after the last ring and ended at the
// SIGCONT. The SIGCONT may be handled on another thread, and after the ring
// that ends the gap, so a ring that comes late leaves the gap open instead
// of counting it as work; the gap is closed as work only when no SIGCONT
// explains it within a grace (a wait for a processor, a page read from
// disk), and the decision to kill waits while one is open. Under a tracer,
// which continues a stopped process without SIGCONT, a late ring is counted
// as a stop at once.

constexpr long long MS_NS = 1000000LL;
// A ring this much later than the last sign of life opens a gap.
constexpr long long GAP_NS = 5 * LUA_ALARM_PERIOD_MS * MS_NS;
// How long an open gap waits for its SIGCONT.
constexpr long long GAP_GRACE_NS = 10 * LUA_ALARM_PERIOD_MS * MS_NS;

// The last moment the process was known to run, with no gap open.
std::atomic<long long> alive_ns{0};
// When a ring found a gap that no SIGCONT has explained yet; 0 for none.
std::atomic<long long> gap_seen_ns{0};
// The stops counted so far.
std::atomic<long long> stopped_total_ns{0};
struct sigaction earlier_continue_action;

static_assert(std::atomic<long long>::is_always_lock_free, "the signal handlers count stops");

// Whether a tracer is attached (/proc/self/status, read with the calls a
// signal handler may make).
bool traced()
{
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[4096];
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return false;
    text[got] = '\0';
    const char* field = strstr(text, "TracerPid:");
    if (!field)
        return false;
    field += strlen("TracerPid:");
    while (*field == ' ' || *field == '\t')
        ++field;
    return *field >= '1' && *field <= '9';
}

void count_stop_until(long long now)
{
    const long long began = alive_ns.exchange(now);
    if (began > 0 && now > began)
        stopped_total_ns.fetch_add(now - began);
    gap_seen_ns.store(0);
}

void on_continue_signal(int signo, siginfo_t* info, void* context)
{
    const int saved_errno = errno;
    count_stop_until(now_ns());
    errno = saved_errno;
    if (earlier_continue_action.sa_flags & SA_SIGINFO)
    {
        if (earlier_continue_action.sa_sigaction)
            earlier_continue_action.sa_sigaction(signo, info, context);
    }
    else if (earlier_continue_action.sa_handler != SIG_DFL
             && earlier_continue_action.sa_handler != SIG_IGN)
    {
        earlier_continue_action.sa_handler(signo);
    }
}

// A ring of the timer, before the slots are looked at.
void note_ring(long long now)
{
    const long long gap = gap_seen_ns.load();
    const long long alive = alive_ns.load();
    if (gap == 0)
    {
        if (alive > 0 && now - alive > GAP_NS)
        {
            if (traced())
                count_stop_until(now);
            else
                gap_seen_ns.store(now);
            return;
        }
        // A SIGCONT handled meanwhile has moved the mark on already.
        long long expected = alive;
        alive_ns.compare_exchange_strong(expected, now);
    }
    else if (now - gap > GAP_GRACE_NS)
    {
        // No SIGCONT came: the process ran all along.
        gap_seen_ns.store(0);
        alive_ns.store(now);
    }
}

void set_timer_period(long milliseconds)
{
    itimerspec spec{};
    spec.it_value.tv_sec = milliseconds / 1000;
    spec.it_value.tv_nsec = (milliseconds % 1000) * 1000000L;
    spec.it_interval = spec.it_value;
    timer_settime(timer, 0, &spec, nullptr);
}

void on_alarm_signal(int)
{
    const int saved_errno = errno;
    const long long now = now_ns();
    note_ring(now);
    bool armed = false;
    for (alarm_slot& slot : slots)
    {
        lua_State* ls = slot.state.load();
        if (!ls)
            continue;
        armed = true;
        if (slot.rang.load() || now < slot.deadline_ns.load())
            continue;
        slot.rang.store(true);
        lua_sethook(ls, slot.hook.load(), LUA_MASKCOUNT | LUA_MASKCALL, 1);
    }
    if (armed)
        idle_rings.store(0);
    else if (idle_rings.fetch_add(1) + 1 >= IDLE_RINGS_BEFORE_STOP)
    {
        set_timer_period(0);
        timer_running.store(false);
    }
    errno = saved_errno;
}

// The thread's id, asked once a thread (and again in a child made by fork,
// whose one thread has an id of its own).
thread_local pid_t known_thread_id = 0;

pid_t this_thread_id()
{
    if (known_thread_id == 0)
        known_thread_id = static_cast<pid_t>(syscall(SYS_gettid));
    return known_thread_id;
}

// A child made by fork has no timer and no armed call of its own.
void forget_timer_in_child()
{
    known_thread_id = 0;
    timer_made = false;
    timer_running.store(false);
    gap_seen_ns.store(0);
    alive_ns.store(0);
    for (alarm_slot& slot : slots)
        slot.state.store(nullptr);
}

// Makes the timer on first use, aimed at the thread that arms it (made
// again when another thread arms one, or in a child made by fork).
bool have_timer()
{
    const pid_t thread = this_thread_id();
    if (timer_made && timer_thread == thread)
        return true;
    if (timer_made)
    {
        timer_delete(timer);
        timer_made = false;
        timer_running.store(false);
    }
    static bool handler_set = false;
    if (!handler_set)
    {
        struct sigaction action;
        memset(&action, 0, sizeof action);
        action.sa_handler = on_alarm_signal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (sigaction(alarm_signal(), &action, nullptr) != 0)
            return false;
        struct sigaction on_continue;
        memset(&on_continue, 0, sizeof on_continue);
        on_continue.sa_sigaction = on_continue_signal;
        on_continue.sa_flags = SA_RESTART | SA_SIGINFO;
        sigemptyset(&on_continue.sa_mask);
        sigaction(SIGCONT, &on_continue, &earlier_continue_action);
        pthread_atfork(nullptr, nullptr, forget_timer_in_child);
        handler_set = true;
    }
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = alarm_signal();
    event._sigev_un._tid = thread;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    timer_made = true;
    timer_thread = thread;
    timer_running.store(false);
    return true;
}
} // namespace

int arm_lua_alarm(lua_State* ls, void (*hook)(lua_State*, lua_Debug*), long milliseconds)
{
    if (milliseconds <= 0 || !have_timer())
        return -1;
    for (int i = 0; i < ALARM_SLOTS; ++i)
    {
        alarm_slot& slot = slots[i];
        if (slot.state.load())
            continue;
        slot.hook.store(hook);
        slot.rang.store(false);
        slot.deadline_ns.store(now_ns() + milliseconds * 1000000LL);
        slot.state.store(ls);
        idle_rings.store(0);
        // The process runs now: a gap left open when the timer last stopped
        // is over.
        if (!timer_running.exchange(true))
        {
            gap_seen_ns.store(0);
            alive_ns.store(now_ns());
            set_timer_period(LUA_ALARM_PERIOD_MS);
        }
        else if (gap_seen_ns.load() == 0)
            alive_ns.store(now_ns());
        return i;
    }
    return -1;
}

void rearm_lua_alarm(int slot, long milliseconds)
{
    if (slot < 0 || slot >= ALARM_SLOTS)
        return;
    slots[slot].deadline_ns.store(now_ns() + milliseconds * 1000000LL);
    slots[slot].rang.store(false);
}

void disarm_lua_alarm(int slot)
{
    if (slot < 0 || slot >= ALARM_SLOTS)
        return;
    slots[slot].state.store(nullptr);
    slots[slot].rang.store(false);
}

long long lua_stopped_nanoseconds() { return stopped_total_ns.load(); }

bool lua_stop_unexplained() { return gap_seen_ns.load() != 0; }

bool take_lua_alarm(int slot)
{
    if (slot < 0 || slot >= ALARM_SLOTS)
        return false;
    return slots[slot].rang.exchange(false);
}
