// The destruction cards: six aimed cards that fire a bolt of the zap table
// chosen by the card and its power level, Venom's radiance, Pain's drain of
// everything in view and Torment. An aimed card called off at the prompt or
// at the tracer, or fired with no dangerous monster in view, did not count.
// Used by item_rules/card_effects.
#pragma once

// Vitriol to Torment; false when an aimed card was called off or fired with
// no dangerous monster in view.
bool destruction_card_effect(int card, int power, int rarity);
