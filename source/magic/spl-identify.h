// Identification of pack items by the Identify spell and the scroll of
// identify; reading the scroll, the spell dispatch and item use call it.
#pragma once

// The power of a scroll of identify read from the pack.
constexpr int IDENTIFY_SCROLL_POWER = -1;

// Fully identifies an item of the pack: the one in `slot` first when it is
// not -1, else the one the player chooses ("Identify which item?"). The
// scroll (IDENTIFY_SCROLL_POWER) now and then does two or three, asking for
// each further one, and makes its own kind known. Esc ends the prompting.
void cast_identify(int power, int slot);
