// The words of melee messages: the attacker, the defender and the weapon as
// the player may see them, the punctuation of a hit by its strength and the
// description of a monster's weapon.
// Used by its tests besides its own .cc.
#pragma once

#include "foundation/string_utils.h"

// An actor the player cannot see, in messages: "it" or "something" by
// whether its cell is in view, or the possessive words.
std::string unseen_actor_name(name_detail_level level, bool in_view);
std::string unseen_actor_pronoun(int pronoun_kind);
