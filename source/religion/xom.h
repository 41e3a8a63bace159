// The chaos god's mood and interest. For a worshipper of Xom the piety byte
// is Xom's mood (100 neutral, higher kinder) and the gift timeout his
// interest (0 bored). Everything that reads or moves them outside Xom's acts
// lives here: the chance that Xom is kind, the raises of his interest with
// their graded reactions, his periodic update, the standing phrases, the
// texts of his acts, and his comments on losses and on the player's death.
// Callers all over the game raise his interest; the periodic god update runs
// his periodic update; Xom's acts (xom_acts.h) speak through xom_effect_text.
#pragma once

#include <cstddef>
#include <string>

struct item_record;

// The player worships Xom and his interest is 0.
bool xom_is_bored();
// The player owes Xom penance, or Xom is bored.
bool xom_is_nasty();
// A random draw: whether Xom is kind now, by his mood as the tension moves
// it (-1: the mood alone; 0: lowered by at most a tenth; more: raised by a
// draw of the tension). Never kind under penance or while bored; a coin
// flip for a player who does not worship Xom.
bool xom_mood_is_kind(int tension = -1);

// Raises Xom's interest: the interest drawn from the amount replaces the
// old one when it is higher and above 11, and Xom then speaks the text of
// the six graded by that draw; with `force_message` he speaks even when the
// interest stays. Nothing for a non-worshipper, an amount below 1, or while
// Xom himself acts: Xom is never amused by his own deeds.
void raise_xom_interest_with(int amount, const std::string (&texts)[6], bool force_message);
// The same with the amusement (0) or interest (1) texts.
void raise_xom_interest(int amount, int message_set = 0, bool force_message = false);
// The same with one text in all six places.
void raise_xom_interest_msg(int amount, const std::string& message, bool force_message = false);

// How Xom regards the player ("a toy of Xom.", by mood and interest); with
// `capitalise` the first letter is upper case. A player who does not
// worship Xom is "a very buggy toy of Xom.".
std::string describe_xom_favour(bool capitalise = false);

// What Xom says for the act: the speech entry "Xom " and the act name, else
// "Xom general effect", else "Xom makes something happen.".
std::string xom_effect_text(const std::string& act_name);
// Xom speaks `xom_effect_text` of the act.
void xom_speaks_for(const char* act_name);
// Every act of Xom takes a journal note of his kind with his mood and the
// second value, recorded with force.
void xom_note(const std::string& text, int second = -1);
// A text cut to what a note's fixed buffer of `buffer` characters (the
// terminating zero included) holds.
std::string xom_note_cut(std::string text, size_t buffer);

// Xom's comment on the player's death by the cause: a laugh at an unusual or
// a spectacular death, a yawn at a boring one; a former worshipper hears him
// half the time.
void xom_death_message(int death_cause);

// Xom's snicker at a stack of runes lost or destroyed when it leaves the
// player short of three (outside the Realm of Zot, while the Orb still lies
// there).
void xom_check_rune_loss(int quantity);
// Xom's reactions to the Orb, a fixed artefact or a rune lost or destroyed
// (by the creature `cause`, or -1); other items leave him cold. The item
// model calls these after taking the item's runes out of the counts.
void xom_check_lost_item(const item_record& item);
void xom_check_destroyed_item(const item_record& item, int cause = -1);

// One periodic update for a worshipper of Xom: the mood drifts, interest
// decays, changes of standing and boredom are announced, interest may grow
// by itself, and Xom may act.
void xom_periodic_update();

// Death is already certain: no hit points or a stat at 0, deadly terrain
// underfoot, or a death escaped this turn.
bool player_is_dead();
// Lava, or deep water to a player who cannot swim, while not airborne.
bool feat_is_deadly(int feature);
