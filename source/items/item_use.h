// Using items: wearing, wielding, eating, reading and the rest.
#pragma once

struct item_record;

// The player can put the armour on now; refusals speak only when verbose.
// Interim: only the body-shape check of the armour kind; the equipment
// slots, curses, transformations and temporary conditions are still to come.
bool can_wear_armour(const item_record& item, bool verbose, bool ignore_temporary);

// The effects of letting go of the wielded weapon (`showing_effects` prints
// them).
// Interim: the weapon effects (brands, artefact properties, contamination)
// are still to come; nothing happens.
void unwield_effects(bool showing_effects);

// The pack slot that wield_command takes for letting go of the weapon.
constexpr int SLOT_BARE_HANDS = -2;

// Whether the player can wield the item (null: anything at all in the
// present form, the general test whether the hands may change), printing
// the reason with `say_reason`; `ignore_temporary` passes over rage and a
// cursed weapon in hand.
// Interim: berserk rage, the form, a cursed weapon in hand, an item worn
// elsewhere and the body's size; the shield conflicts and the holy-weapon
// refusal are still to come.
bool can_wield(const item_record* item, bool say_reason, bool ignore_temporary);

// Wields the pack slot (or SLOT_BARE_HANDS) without a prompt when `auto_wield`;
// true when the wielding happened.
// Interim: letting go: a cursed weapon (or staff) in hand refuses with
// "You can't let go of it!"; otherwise the hand is emptied with the unwield
// effects and "You are now empty-handed.", and the turn is over. A pack
// slot is wielded when `can_wield` agrees: the slot is stored, its name
// printed, the time halved; the prompt, inscription and safety checks and
// the wield effects are still to come.
// Every call is noted in the interim call log.
bool wield_command(bool auto_wield, int slot, bool show_wield_msg = true, bool force = false,
                   bool show_unwield_msg = true);
// Takes off the ring or amulet in the pack slot; false when it cannot.
// Interim: a cursed item refuses with "It's stuck to you!"; otherwise the
// equipment slot is emptied, "You remove <name>." is printed and the turn is
// over; the effects of taking it off are still to come.
// Slot -1 asks which.
// Interim: asking is still to come; with slot -1 the call is only noted in
// the interim call log (false).
bool remove_jewellery(int slot, bool force = false);
// Starts taking off the armour in the pack slot (an action of several
// turns); false when it cannot.
// Interim: a cursed item refuses with "<Name> is stuck to your body!";
// otherwise the taking off is queued as an action of one turn and the turn
// is over; how long each kind takes and the effects are still to come.
bool takeoff_armour(int slot);

// Gives a blood potion stack one decay timer per potion under "timer", each
// the current turn plus `age` (-1: 2500 turns for blood, 500 for coagulated
// blood), and clears its special. The item must be a blood potion.
void init_blood_potion_timers(item_record& stack, int age);

// Moves the decay timers of `quantity` potions from the source's "timer"
// property to the destination's, keeping the destination's in order.
// Interim: blood potions keep no timers yet; nothing is moved.
void merge_blood_potion_timers(item_record& source, item_record& dest, int quantity);

// Trims the "timer" property of a blood potion stack: `count` timers off
// its end, or with -1 every timer beyond one per potion.
// Interim: blood potions keep no timers yet; nothing changes.
void merge_blood_potion_stacks(item_record& stack, int count);
// Takes the last timer off a blood potion stack and returns it (making the
// property first if the stack has none).
// Interim: blood potions keep no timers yet; 0 is returned.
int check_blood_potion_timers(item_record& stack);
// `amount` potions of the pack stack in `slot` (not potions of decay)
// become potions of decay: they join a decay stack of the pack, or the
// whole stack changes in place, or the part moves to an empty pack slot.
// Interim: the message, the blood timers, the status-panel marks and the
// floor stack of the last resort are still to come; with no room in the
// pack the potions are only taken from the stack. The call is noted as
// "remove_oldest_blood_potions(slot,amount)".
void remove_oldest_blood_potions(int slot, int amount, bool need_message);

// The blood potions a corpse of the monster type gives: weight / 450 with
// diminishing returns (at most 6), halved for contaminated flesh (the
// corpse effect, -1 for the type's own), at least 1.
int num_blood_potions_from_corpse(int monster_type, int corpse_effect = -1);

// A vampire above experience level 5 can bottle blood from a corpse of
// this monster type: one that has blood and clean or contaminated flesh.
bool can_bottle_blood_from_corpse(int monster_type);

struct coord_def;
// Blood of the monster type (-1 the player) spatters the cell and around it
// by the amount of damage.
// Interim: which monster types bleed, and how much, is still to come; every
// splash stains by the amount.
void splash_blood_at(const coord_def& where, int monster_type, int amount, bool spatter,
                     bool smell_alert);

// A Merfolk player takes the tail in water: an active transformation ends,
// the boots are melded and the evasion display is redrawn.
// Interim: transformations and melding are still to come; only the redraw
// flag is set.
void merfolk_start_swimming();

// A Merfolk player may grow the tail here: it is already out while standing
// (not airborne) in water; otherwise taking the boots off must not be fatal.
// Interim: the stat check of removing the boots is still to come; away from
// water the answer is always yes.
bool can_use_merfolk_tail(bool quiet);

// The item commands of the command loop. A slot of -1 asks for the item.
// Interim: examining, evoking, firing and throwing, wearing, putting on,
// zapping, drinking, reading and inscribing are still to come; each call is
// only noted in the interim call log, and the commands that answer say
// false (cancelled) and take no time.
void examine_object();
bool evoke_command(int slot);
// CMD_FIRE: fires the quivered item (slot -1) with the quiver's targeting.
void throw_command(int slot);
// CMD_THROW_ITEM_NO_QUIVER: asks for any pack item and throws it.
void fire_command();
bool wear_command(int slot);
// Puts on the armour in the pack slot without a prompt (`quiet` keeps the
// refusals silent); true on success.
// Interim: wearing is still to come; the call is only noted in the interim
// call log (false, no time).
bool wear_armour(int slot, bool quiet);
// Asks for a worn armour slot with the prompt; true when one was chosen.
// `operation` is the inventory operation key ('T' to take off).
bool prompt_armour_slot(const char* prompt, int& slot, int operation);
bool puton_jewellery(int slot);
void zap_wand(int slot);
void drink_command(int slot);
void read_scroll(int slot);
void inscribe_item();
// The neighbouring pack slot of the quiver's firing order from the slot (or
// -1), by the step (+1 or -1); -1 when the order is empty.
// Interim: the step over the quiver's fire order only; the rest of the
// cycle command's checks are still to come.
int cycle_quiver_candidate(int slot, int step);
// The item is the pack item that firing would use next.
bool is_next_quivered_item(const item_record& item);

// A whole corpse becomes a skeleton where it lies.
// Interim: the skeleton's own rot timer is still to come; the corpse keeps
// its timer.
void turn_corpse_into_skeleton(item_record& corpse);

// What taking off and putting on again does beyond the slot itself: the
// armour's and jewellery's own effects (stat rings, see invisible, the
// artefact properties and their messages).
// Interim: the effects of each kind are still to come; every call is noted
// in the interim call log ("unwear_armour_effects(3)" and the like).
void unwear_armour_effects(int slot);
void remove_ring_effects(const item_record& item, bool mesg);
void jewellery_wear_effects(const item_record& item);
void armour_wear_effects(int slot);
// Asks before an inscribed item ("!w", "!P", "!W" and "!*") is taken off by
// the operation ('w', 'P', 'W'); true when the player agrees or nothing asks.
// Interim: the inscription prompts are still to come; the call is noted in
// the interim call log and the answer is yes.
bool confirm_unequip_warning(const item_record& item, int operation);

// The wielded speaking weapon may say something this turn.
// Interim: speaking weapons are still to come; the call is only noted.
void noisy_weapon_speech();

// What a finished butchering or bottling makes of the corpse: chunks, or a
// skeleton with the chunks beside it; potions of blood, or a skeleton with
// the potions beside it.
// Interim: the chunk and potion items are still to come; the corpse is used
// up (a skeleton is left for the skeleton forms) and the call is noted in
// the interim call log ("butcher_corpse_to_chunks" and the like).
void butcher_corpse_to_chunks(item_record& corpse);
void butcher_corpse_to_skeleton(item_record& corpse);
void bottle_corpse_blood(item_record& corpse);
void bottle_corpse_blood_to_skeleton(item_record& corpse);
// The properties an artefact tells of when it is put on.
// Interim: the property messages are still to come; the call is noted.
void artefact_property_messages(const item_record& item, bool melded);
// Tells the player how a shield hampers the wielded weapon.
// Interim: the penalties are still to come; the call is noted.
void warn_shield_penalties();
