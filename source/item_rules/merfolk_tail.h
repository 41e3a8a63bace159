// A Merfolk player taking the tail in water, which the player's move onto a
// square and a fall into deep water call.
#pragma once

// A Merfolk player takes the tail in water: an active transformation ends,
// the boots meld into the body and the evasion display is redrawn.
void merfolk_start_swimming();
