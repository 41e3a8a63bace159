// The prompt that lets the player inscribe an item from the message window
// or from its description screen, and the inscribe command that asks for the
// item first. The automatic part of an artefact's inscription, which the
// prompt offers, is items/artefact_inscription.
#pragma once

#include "items/artefact_inscription.h"

struct item_record;

// Asks what to do with the item's inscription (add, replace, autoinscribe or
// clear) and does it; `in_message_window` for the inscribe command, false
// on the item's description screen.
void inscribe_prompt(item_record& item, bool in_message_window);

// The inscribe command ("Inscribe which item?"): asks for a pack item, then
// for its inscription in the message window. Takes no time; an empty pack
// has nothing to inscribe.
void inscribe_item();
