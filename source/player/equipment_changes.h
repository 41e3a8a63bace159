// What the records ask of the equipment rules: the weapon leaving the hand
// when the item record uses it up or loses it (a stack eaten or thrown to
// the last, a deck that vanishes). Wielding and its effects are rules,
// above the records, and fill the table at start-up.
#pragma once

// The answers. Every program that plays the game fills all of them before
// the first turn; an empty entry is an internal error that names it.
struct equipment_change_table
{
    bool (*unwield)(bool show) = nullptr;
};

extern equipment_change_table equipment_changes;

// Empties the weapon slot and undoes what the item did, saying so when
// `show`; false when nothing is wielded or the item cannot leave the hand.
bool unwield_weapon_effects(bool show);
