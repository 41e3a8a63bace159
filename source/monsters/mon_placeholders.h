// Message templates about a monster: speech and shouts of the speech
// database, spell-miscast texts and god messages write words between "@"
// signs that stand for the monster, its foe, the player, body parts, gods and
// the verb of speech. The monster speech and shout code, miscasts and
// religion fill them here and print the result.
#pragma once

#include <string>

struct monsters;

// The template filled for one monster. The speech kind is a shout kind
// 0..20 (0 the plain "says"); any other kind, -1 included, and 15 take the
// monster's own shout kind. Placeholders that are not known, and the foe's
// when the monster has no foe, stay in the text.
std::string placeholder_substitution(const std::string& text, const monsters& mon, int speech_kind);

// The verb of a speech kind ("says", "roars"), or null for 15 and kinds
// outside 0..20.
const char* says_verb(int speech_kind);
// The verb that replaces "@says@": for a kind without a verb "buggily says",
// with a diagnostic message.
std::string speech_verb_for(int speech_kind);

// A god as speech names it: "you" (no god), "your god" (the nameless god) or
// the god's short name; with_verb adds " are" or " is"; capital upper-cases
// the first letter.
std::string god_name_for_speech(int god, bool with_verb, bool capital);
