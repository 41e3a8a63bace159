// The descriptions of skills and spells: the text from the descriptions
// database under the skill's or spell's name, and for skills the notes
// that depend on the character (the unarmed attacks its body allows, what
// its god thinks of the skill). The skills screen, the spell list, a
// book's page and the tutorial use them.
#pragma once

#include <string>

// The skill's description, after its name and an empty line when
// `with_heading` is set, with the character's notes on new lines.
std::string skill_description_text(int skill, bool with_heading);

// Shows the skill's description with its heading on a description screen
// and waits for a key (a click ends the wait only in the caller's mouse
// mode).
void describe_skill_screen(int skill);
// Shows the spell's name and description (or a note that it has none) on
// a description screen and waits for a key or a click.
void describe_spell_screen(int spell);
