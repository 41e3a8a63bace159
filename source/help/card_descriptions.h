// The full-screen page that describes the cards on offer during a triple
// draw or while a deck is stacked.
#pragma once

#include <vector>

// Shows each card's name in white over its description ("No description
// found." when the descriptions database has none) and waits for a key.
// The list is never empty.
void describe_cards(const std::vector<int>& cards);
