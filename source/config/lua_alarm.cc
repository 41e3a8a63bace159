// The Lua watchdogs' alarm: a POSIX timer aimed at the thread that armed it
// and a signal handler that sets the due states' hooks (lua_sethook is one
// of the calls a signal handler may make).
#include "config/lua_alarm.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <lua.hpp>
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
// The process the timer belongs to: a child made by fork has no timer.
pid_t timer_pid = 0;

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

// Makes the timer of this process on first use, aimed at this thread.
bool have_timer()
{
    const pid_t pid = getpid();
    if (timer_pid == pid)
        return true;
    struct sigaction action{};
    action.sa_handler = on_alarm_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(alarm_signal(), &action, nullptr) != 0)
        return false;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = alarm_signal();
    event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    timer_pid = pid;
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
