// A small tree for tools/check-static-registration: each shape it names, and
// the shapes beside them it leaves alone.
// static const bool in_a_comment = (register_a(), true);
#include "wiring.h"

static const bool a_registered = (register_a(), true);
namespace outer
{
namespace
{
const bool rows_ready = fill_rows();
}
} // namespace outer
static const int counted = []() { return count(); }();
static const revision_registration mark("$Rev: 1 $", __FILE__);
extern "C"
{
    int started = (start(), 3);
}

static constexpr bool fixed = checked();
static const bool plain = true;
static const int rows = 3 + 4;
static const char* const text = "static const bool x = (register_b(), true);";
bool equal(int a, int b = 3) { return a == b; }
struct holder
{
    holder& operator=(const holder&) = default;
    bool ready = checked();
};
holder::holder() : ready{checked()} {}
static const bool after_the_constructor = (register_d(), true);

void lazily()
{
    static const bool interpreter_ready = (start_interpreter(), true);
    static const bool tags_ready = (register_c(), true);
}

// A macro that makes a registering object, over two lines, and one that
// makes none.
#define MARK(text)                                                                                 \
    static const revision_registration module_revision_registration_of_this_file(text, __FILE__)
#define CHECKED_MARK(text) static_assert(sizeof(text) > 1, "a mark")
void set_up()
{
    const revision_registration here("$Rev: 2 $", __FILE__);
    revision_registration* const kept = nullptr;
}
[[maybe_unused]] static const int grown = fill_growth();
static const int read_rows = count_rows();
int rows_read() { return read_rows; }
struct wiring
{
    wiring() { install_answer<journal_answer>(journal); }
};
static wiring wired;
struct late_wiring
{
    late_wiring();
};
late_wiring::late_wiring() { answers.install(&late_answer); }
const late_wiring late;
struct counter
{
    counter() { ++made; }
};
static counter counted_only;
__attribute__((constructor)) static void before_main() { start(); }
[[gnu::constructor]] void also_before_main() { start(); }
