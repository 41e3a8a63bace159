// Names of the multi-turn actions and of what interrupts them.
#include "game/delay.h"

#include "foundation/state.h"
#include "foundation/version.h"
#include "game/interrupts.h"
#include "player/player.h"

REVISION("$Rev: 10441 $");

#define DELAY_KIND_NAME(enumerator, name) name,
// Both this table and the enum expand DELAY_KIND_LIST, so a name's index is its enumerator's
// value: DELAY_EAT is 1 and delay_names[1] is "eat". There is no entry for NUM_DELAYS.
static const char* const delay_names[] = {DELAY_KIND_LIST(DELAY_KIND_NAME)};
#undef DELAY_KIND_NAME

#define INTERRUPT_KIND_NAME(enumerator, name) name,
static const char* const interrupt_names[] = {INTERRUPT_KIND_LIST(INTERRUPT_KIND_NAME)};
#undef INTERRUPT_KIND_NAME

delay_type delay_type_by_name(const std::string& name)
{
    for (int i = 0; i < NUM_DELAYS; ++i)
        if (name == delay_names[i])
            return static_cast<delay_type>(i);
    // The table holds "armour_on", so this spelling falls through the loop and is matched by hand.
    if (name == "armor_on")
        return DELAY_ARMOUR_ON;
    if (name == "armor_off")
        return DELAY_ARMOUR_OFF;
    if (name == "memorize")
        return DELAY_MEMORISE;
    if (name == "jewelry_on")
        return DELAY_JEWELLERY_ON;
    return NUM_DELAYS;
}

std::string delay_name(int delay)
{
    // Both bounds are tested before indexing, so -1 and 24 (NUM_DELAYS) give the empty text.
    return delay >= 0 && delay < NUM_DELAYS ? delay_names[delay] : "";
}

interrupt_kind interrupt_kind_by_name(const std::string& name)
{
    for (int i = 0; i < NUM_AINTERRUPTS; ++i)
        if (name == interrupt_names[i])
            return static_cast<interrupt_kind>(i);
    return NUM_AINTERRUPTS;
}

offered_interrupt last_interrupt;

bool interrupt_delays(interrupt_kind kind, const interrupt_argument& arg)
{
    // Interim: see the header.
    last_interrupt.kind = kind;
    // The argument's kind decides which member is read: a monster gives its context, while a
    // string's data is cast to C text. A null string or any other kind stores the empty text,
    // which clears the previous offer's.
    if (arg.kind == INTERRUPT_DATA_MONSTER)
        last_interrupt.text = arg.context;
    else
        last_interrupt.text =
            arg.kind == INTERRUPT_DATA_STRING && arg.data ? static_cast<const char*>(arg.data) : "";
    ++last_interrupt.count;
    // The result is the command repetition's alone; you.delay_queue is neither read nor changed
    // here.
    return interrupt_cmd_repeat(kind, arg);
}

bool interrupt_delays(interrupt_kind kind) { return interrupt_delays(kind, interrupt_argument()); }

void abort_current_delay()
{
    // Interim: see the header.
}

void queue_delay(int type, int duration, int parm1, int parm2)
{
    // New entries go to the back while the front is the current action, so this one becomes
    // current at once only if the queue was empty.
    you.delay_queue.push_back({type, duration, parm1, parm2});
}

bool delay_queue_nonempty() { return !you.delay_queue.empty(); }

delay_type current_delay_type()
{
    // Emptiness is tested first because front() on an empty container is undefined.
    return you.delay_queue.empty() ? DELAY_NOT_DELAYED
                                   : static_cast<delay_type>(you.delay_queue.front().type);
}

// Interim: see the header for these three.
void run_delay_turn() {}

void drop_key_request_delay() {}

void step_lua_macro(const std::string&) {}
