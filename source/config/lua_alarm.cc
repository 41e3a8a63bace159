// The Lua watchdogs' alarm: a POSIX timer aimed at the thread that armed it
// and a signal handler that sets the due states' hooks (lua_sethook is one
// of the calls a signal handler may make).
#include "config/lua_alarm.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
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

long long now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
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
    const long long now = now_ns();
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
        if (!timer_running.exchange(true))
            set_timer_period(LUA_ALARM_PERIOD_MS);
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

bool take_lua_alarm(int slot)
{
    if (slot < 0 || slot >= ALARM_SLOTS)
        return false;
    return slots[slot].rang.exchange(false);
}
