// The prompt that lets the player inscribe an item from the message window
// or from its description screen. The automatic part of an artefact's
// inscription is the item record's (items/artefact_abbreviations.h).
#pragma once

#include "items/artefact_abbreviations.h"

struct item_record;

// Asks what to do with the item's inscription (add, replace, autoinscribe or
// clear) and does it; `in_message_window` for the inscribe command, false
// on the item's description screen.
void inscribe_prompt(item_record& item, bool in_message_window);
