// The description screen of one database key that the describe-anything
// command chose: a god with its likes and dislikes, a monster's full screen,
// an item or spell with its statistics and where the spell is found, or the
// database text alone.
#pragma once

#include <string>

struct item_record;

// Shows the screen for the key under the kind word ("monster", "spell",
// "skill", "item", "feature", "god", "ability", "branch" or "card") with the
// footer (wrapped in place). Never waits for a key, except that a monster's
// screen waits by itself: then the answer is false, otherwise true.
bool describe_key(std::string key, const std::string& kind_word, std::string& footer);

// Appends the spell's schools, level and the books and rods that hold it,
// naming them through the scratch item (which it changes); false when the
// name finds no spell. A spell that nothing holds gets the note of
// spell_unavailable_note instead of a location.
bool append_spell_location(std::string& description, item_record& scratch, const std::string& name);

// Appends why the spell of that exact name is in no ordinary book; nothing
// when no spell has the name.
void spell_unavailable_note(std::string& description, const std::string& name);
