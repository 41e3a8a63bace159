// Wielding: the wield and swap command, what may be wielded, the effects
// that start when an item comes into the hand and end when it leaves, and
// the refusal of any equipment change that would bring a stat to zero.
// Used by 23 files of actions, game, item_rules, magic, main.cc, player_rules, scripting and
// wizard.
#pragma once

struct item_record;

// The pack slot that wield_command takes for letting go of the weapon.
constexpr int SLOT_BARE_HANDS = -2;

// Values of `you.wield_effect` beyond the fixed artefacts' 1..10: the
// running effect of the wielded lantern of shadows, and of an equipped
// artefact that makes noises.
constexpr int WIELD_EFFECT_LANTERN = 50;
constexpr int WIELD_EFFECT_NOISY = 51;

// Warns when the wielded weapon's weighting of strength and dexterity suits
// the player's stats badly; new_weapon words it for a weapon just taken up.
void wield_warning(bool new_weapon);

// The wield and swap commands. The slot is a pack slot, -1 to choose (the
// swap: slot b when slot a is wielded, else slot a) or SLOT_BARE_HANDS.
// True when the command is finished (also when the item was already in
// hand, which takes no time), false when refused or cancelled. Wielding
// takes half an action, letting go three tenths.
bool wield_command(bool auto_wield, int slot, bool show_weff_messages = true, bool force = false,
                   bool show_unwield_msg = true);
// Whether the player can wield the item (null: whether the hands may change
// at all), printing the reason with `say_reason`; `ignore_temporary` passes
// over rage, a cursed weapon in hand and the shield.
bool can_wield(const item_record* item, bool say_reason, bool ignore_temporary);
// Whether the swap command takes the item as a proper swap target.
bool item_is_wieldable(const item_record& item);
// What starts as the item in the pack slot comes into the hand (the weapon
// slot is already set): identification, brand and artefact messages, the
// fixed artefacts, the lantern, curses sticking, god warnings.
void wield_effects(int slot, bool show);
// Empties the weapon slot and undoes what the item did; false when nothing
// is wielded or the item cannot leave the hand.
bool unwield_effects(bool show);
// Refuses (false, with the warning unless quiet) an equipment change that
// would bring Str, Int or Dex to 0 or below by the stat changes the player
// knows the item to make.
bool equip_change_is_safe(const item_record& item, bool removing, bool quiet);
// Asks before an equipped item inscribed against the operation ("!w",
// "!P", "!W" or "!*") comes off or is replaced; false when the player says
// no.
bool confirm_unequip_warning(const item_record& item, int operation);
