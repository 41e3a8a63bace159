/*
 * Implements the overrides of base_answers and derived_answers, nearly all by handing straight on
 * to a single free function, static function or member, so a virtual call made through
 * asker_interface ends in one of those.
 */
#include "high/answers.h"

// Kept as written: its type on the line before its name.
// clang-format off
int
declared_alone(int x)
{
    return x + 1;
}
// clang-format on

void base_answers::lonely(int x) { declared_alone(x); }

// Needs external linkage, since helper() in high/helpers.cc calls it too.
int used_twice() { return 2; }

int base_answers::shared() { return used_twice(); }

int only_tested() { return 3; }

int base_answers::tested() { return only_tested(); }

static void pointed_to() {}
// Takes the function's address, so pointed() is not its only use.
static void (*const hook)() = pointed_to;

void base_answers::pointed() { pointed_to(); }

static void busy_work() {}

void base_answers::busy()
{
    busy_work();
    busy_work();
}

struct panel
{
    void redraw() {}
};
static panel the_panel;

void base_answers::member() { the_panel.redraw(); }

// Internal linkage keeps this name apart from the static bool shown in high/helpers.cc.
static void shown() {}

void base_answers::shown_message() { shown(); }

int one_alone() { return 4; }

static void derived_alone() {}

void derived_answers::derived_lonely() { ::derived_alone(); }

static void kept_alone() {}

void base_answers::kept_lonely() { kept_alone(); }

struct factory
{
    static int make() { return 5; }
};

int base_answers::maker() { return factory::make(); }

static int paren_alone() { return 6; }

int base_answers::paren_lonely() { return (paren_alone()); }

template <typename T> static void template_alone() {}

// T appears in no parameter and cannot be deduced, so the call must name it.
void base_answers::template_lonely() { template_alone<int>(); }

int macro_used() { return 7; }

int base_answers::macro_shared() { return macro_used(); }
