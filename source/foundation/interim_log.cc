#include "foundation/interim_log.h"

#include <algorithm>

#include "foundation/version.h"

REVISION("$Rev: 10521 $");

std::vector<std::string> interim_calls;

// A bound keeps a long game from growing the log without limit.
static const size_t MAX_INTERIM_CALLS = 1000;

void note_interim_call(const std::string& call)
{
    if (interim_calls.size() >= MAX_INTERIM_CALLS)
        interim_calls.erase(interim_calls.begin());
    interim_calls.push_back(call);
}

void clear_interim_calls() { interim_calls.clear(); }

int interim_call_count(const std::string& call)
{
    return static_cast<int>(std::count(interim_calls.begin(), interim_calls.end(), call));
}
