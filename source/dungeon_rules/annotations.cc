/*
 * Keeps one text per level in a map and lets the player edit, see and list those texts. The
 * annotate command asks for a line and stores it, and the other functions read it back through one
 * lookup, for which a missing entry and an empty text are the same. A text with an exclamation
 * mark is shown ahead of a move to its level. That warning sets a flag in the shared game state,
 * which the arrival message reads and clears so the same text is not shown twice.
 */
#include "dungeon_rules/annotations.h"

#include <cstdio>

#include "config/console_input.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

std::map<level_id, std::string> annotations_by_level;

// The longest annotation the command reads.
constexpr int MAX_ANNOTATION_LENGTH = 77;

std::string get_level_annotation(const level_id& level)
{
    // Looked up with find, since operator[] would add an empty entry for each level merely asked
    // about.
    const auto it = annotations_by_level.find(level);
    return it == annotations_by_level.end() ? "" : it->second;
}

void store_level_annotation(const std::string& text, const level_id& level)
{
    if (text.empty())
        erase_level_annotation(level);
    else
        annotations_by_level[level] = text;
}

void erase_level_annotation(const level_id& level) { annotations_by_level.erase(level); }

// True means only that the text was shown; nothing here asks the player to confirm the move.
bool warn_of_annotated_destination(const level_id& next)
{
    if (!annotation_contains("!", next) || next == current_level_id()
        || next.level_type != LEVEL_DUNGEON)
    {
        return false;
    }
    mpr("Warning: level annotation for next level is:", MSGCH_PROMPT);
    mpr_literal(get_level_annotation(next), MSGCH_PLAIN, YELLOW);
    yorel_state.level_annotation_shown = true;
    return true;
}

void show_arrival_annotation()
{
    const std::string text = get_level_annotation(current_level_id());
    if (!text.empty() && !yorel_state.level_annotation_shown)
        mpr_literal(format_whole("Level annotation: %s", text.c_str()), MSGCH_PLAIN, YELLOW);
    // Cleared whether or not a text was shown, so one warning silences one arrival at most.
    yorel_state.level_annotation_shown = false;
}

bool annotation_contains(const std::string& text, const level_id& level)
{
    // An empty search text is found in every annotation, even a missing one.
    return get_level_annotation(level).find(text) != std::string::npos;
}

// The level that the player's stairs lead to, when travel knows a dungeon
// level there; otherwise the current level.
static level_id level_across_stairs(const level_id& here)
{
    // Returning the current level tells the caller that there is no other end to offer.
    if (!is_stair_or_gate(grd(you.pos())))
        return here;
    const level_id there = stair_destination_level(you.pos());
    if (there.level_type != LEVEL_DUNGEON || there.depth <= 0)
        return here;
    return there;
}

void annotate_level()
{
    const level_id here = current_level_id();
    level_id level = here;
    const level_id other = level_across_stairs(here);

    if (here.level_type != LEVEL_DUNGEON)
    {
        if (other.level_type != LEVEL_DUNGEON || other == here)
        {
            mpr("You can't annotate this level.");
            return;
        }
        // Taken without asking, since the level the player stands on can't be annotated.
        level = other;
    }
    else if (!(other == here) && yesno("Annotate level on other end of current stairs?", true, 'n'))
        level = other;

    const std::string old = get_level_annotation(level);
    if (!old.empty())
    {
        mpr("Current level annotation is:", MSGCH_PROMPT);
        mpr_literal(old, MSGCH_PLAIN);
    }

    mpr("Set level annotation to what (using ! forces prompt)? ", MSGCH_PROMPT);
    std::string line;
    // A nonzero result leaves before anything is stored, so the old annotation stays.
    if (read_line_with_prompt(line, MAX_ANNOTATION_LENGTH + 1, screen_columns()) != 0)
    {
        // Escape: the question is answered, not left on the screen.
        stock_message(STOCK_OK_THEN);
        return;
    }

    if (line.empty())
    {
        if (old.empty())
        {
            stock_message(STOCK_OK_THEN);
            return;
        }
        if (!yesno("Really clear the annotation?", true, 0))
            return;
    }
    // An empty line gets here only after the player agreed to clear, and storing it erases the
    // entry.
    store_level_annotation(line, level);
}

std::string level_annotations_overview_text()
{
    std::string out;
    for (int b = 0; b < NUM_BRANCHES; ++b)
    {
        std::string listed;
        for (int depth = 1; depth <= branches[b].depth; ++depth)
        {
            level_id level;
            level.branch = b;
            level.depth = depth;
            level.level_type = LEVEL_DUNGEON;
            const std::string text = get_level_annotation(level);
            if (text.empty())
                continue;
            char number[16];
            // Padded to two places so the colons line up: depth 3 gives " 3", depth 12 gives "12".
            snprintf(number, sizeof number, "%2d", depth);
            // Doubling each "<" keeps the player's text from being read as a colour tag: "a<b"
            // becomes "a<<b".
            listed += std::string("<white>") + number + ":</white> " + replace_all(text, "<", "<<")
                      + "\n";
        }
        if (listed.empty())
            continue;
        // The title waits for the first branch with an entry, so without annotations the result is
        // an empty string.
        if (out.empty())
            out = "\n\n                    <white>Level Annotations</white>\n";
        out += std::string("\n<yellow>") + branches[b].short_name + "</yellow>\n" + listed;
    }
    return out;
}
