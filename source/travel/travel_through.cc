// The travel-through question.
#include "travel/travel_through.h"

#include <string>

#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"

REVISION("$Rev: 10590 $");

bool confirm_travel_through(travel_through_memo& memo, const travel_target& target,
                            const level_id& through)
{
    // The match leaves out the level in between, so one yes also covers later legs of the same
    // trip through other levels. After a no the question comes again.
    if (memo.target == target && memo.answer)
        return true;
    memo.target = target;
    const bool cursor_was_shown = cursor_enabled();
    set_cursor_enabled(true);
    const std::string prompt =
        "Have to go through " + level_text(through, false, true) + ". Continue?";
    memo.answer = yesno(prompt.c_str(), true, 'n', true, false);
    set_cursor_enabled(cursor_was_shown);
    return memo.answer;
}

void reset_travel_through_memo(travel_through_memo& memo, const travel_target& target)
{
    if (memo.target == target)
        return;
    // Both fields change together: the new target beside an old yes would make
    // confirm_travel_through skip its question.
    memo.target = target;
    memo.answer = false;
}
