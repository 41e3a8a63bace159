// The texts of the tutorial's one-time hints and what the dispatcher and the
// texts share: the outcome of a composition, the display steps that point a
// hint at a cell, and the player states several hints ask about.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "help/tutorial.h"

// How the composition of a hint ended. Shown: the text (possibly empty, when
// the composition printed its own messages) is to be printed. Deferred: the
// hint cannot be given yet; its flag and the count are put back. Spent: the
// hint is used up without a text.
enum class hint_outcome
{
    shown,
    deferred,
    spent
};

// The text of the spare event slots 80 to 84.
extern const char* const TUTORIAL_DEFAULT_HINT;

// Shows another event's hint before the caller's own text, as its own
// message, although a hint was given in this input cycle.
void nested_tutorial_hint(tutorial_event event);

// The display steps of a hint that points at a cell: the tutorial cursor on
// it, a tutorial label there, and a redraw of the view without the per-turn
// updates so that both are on screen before the text.
void tutorial_cursor_at(const coord_def& cell);
void tutorial_label_at(const coord_def& cell, const std::string& label);
void tutorial_view_redraw();
// The three together: the cursor and the label on the cell, then the redraw.
void tutorial_point_at(const coord_def& cell, const std::string& label);

// Outside text made safe inside colour mark-up: each '<' is written "<<".
std::string tutorial_markup_escape(const std::string& text);

// The player worships Vezu and could go berserk now: neither berserk nor
// exhausted, and fed better than hungry.
bool vezu_berserk_available();
