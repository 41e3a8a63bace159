// Level annotations: a line of text the player attaches to a dungeon level.
// It is shown on arrival, listed at the end of the dungeon overview, saved
// with the player, and one containing "!" makes the stairs command ask before
// taking the player there.
#pragma once

#include <map>
#include <string>

#include "world/level_id.h"

// Never holds an empty text: storing one removes the level's entry.
extern std::map<level_id, std::string> annotations_by_level;

// "" when the level has none.
std::string get_level_annotation(const level_id& level);
void store_level_annotation(const std::string& text, const level_id& level);
void erase_level_annotation(const level_id& level);
// Whether the level's annotation holds the text; a level without one holds
// only the empty text.
bool annotation_contains(const std::string& text, const level_id& level);

// The stairs warning: when the next level is another dungeon-kind level
// whose annotation holds "!", shows "Warning: level annotation for next
// level is:" and the annotation, and marks it shown
// (`level_annotation_shown`) so that arriving there does not show it again.
// True when it warned; the caller asks whether to go on.
bool warn_of_annotated_destination(const level_id& next);

// On an ordinary arrival (not a visit): the current level's annotation,
// unless the stairs warning already showed it ("Level annotation: %s"),
// then clears that mark.
void show_arrival_annotation();

// The annotate command.
void annotate_level();

// The overview's closing section: the annotated levels of each branch under
// its name, "" when no level has an annotation. Annotation texts are escaped
// for the mark-up.
std::string level_annotations_overview_text();
