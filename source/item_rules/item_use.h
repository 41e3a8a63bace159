// Using items: wearing, wielding, eating, reading and the rest (rings and
// amulets in item_rules/jewellery.h, which this header brings in).
#pragma once


struct item_record;

// ---------------------------------------------------------------------------
// Wielding (item_rules/wield.cc).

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

// ---------------------------------------------------------------------------
// Artefact properties on equipping and removing (item_rules/artefact_equip.cc).

// Announces and applies what a random artefact's properties do as it is
// equipped, and teaches them; `unmeld`: it comes back into use after a
// transformation, so no new curse is rolled.
void artefact_property_messages(item_record& item, bool unmeld);
// The same as it is removed; nothing is learnt.
void artefact_property_loss_messages(const item_record& item);

// ---------------------------------------------------------------------------
// Launch speed and shield penalties (item_rules/launch_speed.cc).

// The percentage of the normal action time that a shot from the launcher
// takes with the shield (or none).
int launcher_speed(const item_record& launcher, const item_record* shield);
// How much the shield slows the launcher, in percent (100 without one).
int shield_launch_penalty(const item_record& launcher, const item_record* shield);
// "buckler" or "shield".
const char* shield_kind_word(const item_record& shield);
// "severely ", "significantly ", "" or, at 110 or below, none.
const char* penalty_severity_word(int percentage);
// Warns when the worn shield hampers the wielded launcher, rod or staff.
void warn_shield_penalties();

// ---------------------------------------------------------------------------
// Armour (item_rules/wear.cc). Armour goes on and comes off only through the
// queued actions DELAY_ARMOUR_ON and DELAY_ARMOUR_OFF.

// The wear command; slot -1 asks.
void wear_command(int slot);
// Queues putting the armour on, taking off what is in the way first (a
// cloak over body armour comes back on after it); true when queued.
bool wear_armour(int slot, bool quiet);
// Queues taking the armour off; true when queued.
bool takeoff_armour(int slot);
// can_wear_armour, the query of whether the body can wear the armour, is the
// player record's (player/player_equip.h).
// Turns to put the item on or take it off.
int armour_equip_delay(const item_record& item);
// The pack slot is held by one of the equipment slots other than the weapon.
bool item_is_worn(int slot);
// The front queued action takes the worn cloak off.
bool cloak_removal_queued();
// Asks for a piece of armour (the worn ones for 'T' unless equip_unequip
// is on); true when one was chosen.
bool prompt_armour_slot(const char* prompt, int& slot, int operation);
// What the armour's ego (and artefact properties) stop doing as it comes
// off.
void unwear_armour_effects(int slot);
// The effects of the armour in the pack slot coming into use.
void armour_wear_effects(int slot);

// The blood potions a corpse of the monster type gives: weight / 450 with
// diminishing returns (at most 6), halved for contaminated flesh (the
// corpse effect, -1 for the type's own), at least 1.
int num_blood_potions_from_corpse(int monster_type, int corpse_effect = -1);

// A vampire above experience level 5 can bottle blood from a corpse of
// this monster type: one that has blood and clean or contaminated flesh.
bool can_bottle_blood_from_corpse(int monster_type);

struct coord_def;
// Blood of the monster type (-1 the player) on the square (inside the map):
// nothing for a creature that cannot bleed; otherwise the square may be
// stained, with chance amount in 20, the neighbours spattered with amount
// / 15 and the creatures that smell blood alerted.
void splash_blood_at(const coord_def& where, int monster_type, int amount, bool spatter,
                     bool smell_alert);

// A Merfolk player takes the tail in water: an active transformation ends,
// the boots meld into the body and the evasion display is redrawn.
void merfolk_start_swimming();

// The item commands of the command loop. A slot of -1 asks for the item.
// Examining and inscribing show screens and prompts: examine_object and
// inscribe_item are in help/. Drinking is drink_command (item_rules/potion.h).
// Evoking (item_rules/evoke.cc): the item in the pack slot, -1 asking "Evoke
// which item?". True when the item did something; a refusal, a cancelled
// prompt or an item that turns out not to be evocable costs no time. A
// wand is zapped and keeps its own time (true even when the shot is
// called off).
bool evoke_command(int slot);

// ---------------------------------------------------------------------------
// Reading (item_rules/scrolls.cc, item_rules/books.cc). Time is reported through
// `you.turn_is_over`: refusals and cancels cost nothing.

// The read command: a scroll is used up (blank paper excepted) for its
// effect, a book goes to read_book_item.
void read_scroll(int slot);
// The item prompt of an unknown identify, enchant armour or recharging
// scroll; true when the scroll did something.
bool apply_unidentified_scroll(const item_record& scroll);
// A book in the pack slot: the tome of Destruction, a manual, or a
// spellbook whose spell descriptions are browsed (no time).
void read_book_item(int slot);
// A manual teaches its skill and wears out.
void read_manual(int slot);

// ---------------------------------------------------------------------------
// Zapping wands (item_rules/wands.cc).

// Fires one charge of the wand in the pack slot, -1 asking for one, at a
// chosen target; identifies its kind and charges as the shot and the
// Evocations skill allow.
void zap_wand(int slot);
// The reach of a zap, and of a wand whose kind the player does not know.
int zap_type_range(int zap);
int unidentified_wand_range();

// Firing and throwing (item_rules/fire_command.cc).
// CMD_FIRE: fires the quivered item (slot -1) with the quiver's targeting.
void throw_command(int slot);
// CMD_THROW_ITEM_NO_QUIVER: asks for any pack item and throws it.
void fire_command();
// The neighbouring pack slot of the quiver's firing order from the slot, by
// the step (+1 or -1), wrapping both ways; the first entry for -1 or a slot
// not in the order; -1 when the order is empty.
int cycle_quiver_candidate(int slot, int step);
// The item is the pack item that firing would use next.
bool item_is_quivered(const item_record& item);

// A whole corpse becomes a skeleton where it lies (nothing for a type that
// leaves none): a draconian's or rat's of the plain kind, its rot counter
// started again.
void turn_corpse_into_skeleton(item_record& corpse);

// What the wielded special item does this turn, by `you.wield_effect`
// (item_rules/wield_per_turn.cc): a talking weapon may speak, the Mace of
// Variability shifts, the Sword of Power and two staves follow their
// wielder, others harm or call shadows. The weapon is redrawn when its
// bonuses or colour changed.
void noisy_weapon_speech();

// What a finished butchering or bottling makes of the corpse (item_rules/corpses.cc).
// The corpse itself becomes chunks of flesh (its blood spilt when fresh), or
// potions of blood timed by its freshness; or it becomes a skeleton and the
// chunks or potions lie beside the player. Two times in three a corpse of a
// hide-leaving type also leaves its hide.
void turn_corpse_into_chunks(item_record& corpse);
void turn_corpse_into_skeleton_and_chunks(item_record& corpse);
void turn_corpse_into_blood_potions(item_record& corpse);
void turn_corpse_into_skeleton_and_blood_potions(item_record& corpse);
// A hide of the corpse's monster type on the player's square, named for a
// unique; none when the level's items are nearly all in use.
void create_hide_from_corpse(const item_record& corpse);

// Reads the tome of Destruction in the pack slot: its page is shown (the
// turn passes from there) and, if the player goes on, a cloud, an
// explosion, a creature or a destructive spell comes out of it.
void read_spellbook_attempt(int slot);
