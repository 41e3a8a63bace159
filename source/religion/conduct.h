// The gods' judgement of the player's deeds: every deed a god may care about
// is reported here (directly, through the player's god_conduct, or through
// the three triggers an attack fills), and the current god answers with
// piety, penance, a forgiving word or excommunication. The Shining One and
// Beogh may also punish certain deeds whatever god the player serves.
// Asked by combat, monster death, eating, item use and spell casting; the
// main loop resets the per-monster attack flags every step.
#pragma once

#include <memory>
#include <string>

#include "player/gods.h"

struct monsters;

// The current god judges the deed of the given weight; `known` is whether
// the player knew what the deed was, `victim` the monster it was done to,
// if any. True when the god reacted (gain, loss, penance or acceptance; a
// forgiving word is no reaction). Never in arena mode.
bool apply_god_conduct(conduct_type conduct, int level, bool known,
                       const monsters* victim = nullptr);

// A conduct held back until an attack is over: an armed trigger that names a
// conduct applies it when it is destroyed, judged on its own copy of the
// victim as it was when the trigger was filled, so a victim that dies or
// leaves during the attack is still judged.
struct conduct_trigger
{
    // Fills the trigger and arms it.
    explicit conduct_trigger(conduct_type c = CONDUCT_NONE, int lvl = 0, bool is_known = true,
                             const monsters* vict = nullptr);
    conduct_trigger(const conduct_trigger&) = delete;
    conduct_trigger& operator=(const conduct_trigger&) = delete;
    ~conduct_trigger();

    // Refills the trigger, replacing any earlier copy of a victim; whether
    // it is armed stays as it was.
    void set(conduct_type c, int lvl, bool is_known, const monsters* vict);

    conduct_type conduct = CONDUCT_NONE;
    int level = 0;
    bool known = true;
    bool armed = true;
    std::unique_ptr<monsters> victim;
};

void disable_conduct_triggers(conduct_trigger (&triggers)[3]);
void enable_conduct_triggers(conduct_trigger (&triggers)[3]);

// Fills the triggers for the player's attack on the monster: trigger 0 an
// attack on a friend or a neutral, trigger 1 an unchivalric attack on a
// vulnerable monster, trigger 2 an attack on a holy being. Only the first
// blow of a turn on a monster decides whether the turn's blows on it are
// unchivalric or on a friend.
void record_attack_conducts(conduct_trigger (&triggers)[3], const monsters& victim, bool known);
// Every monster slot starts the step not yet attacked; the main loop calls
// this before each command.
void reset_attack_conduct_flags();
// reset_conduct_message_turns (player/conduct_turns.h) forgets the turns of
// the once-a-turn texts below.

// The player offers the corpse of the level item to the god while praying.
void offer_corpse(int item_index);

// The god forbids killing the monster: a holy being for a good god, a
// natural one for Vediredi.
bool god_hates_killing(int god, const monsters& mon);
// The Shining One does not mind an unchivalric attack on the monster: it is
// mindless or an animal, evil by nature, or neither holy nor natural.
bool safe_from_unchivalric_attack(const monsters& mon);
// Harming the monster offends the god: a friendly monster of the player's
// side, under Zin, the Shining One, Zadaviz or Vediredi, or an orc under
// Beogh. False with no monster.
bool killing_ally_offends_god(int god, const monsters* mon);

// The words of the Shining One's revenge for a holy being's death and of
// Beogh's for a destroyed idol, by key ("holy evil", "holy other"; "idol
// follower", "idol hill orc", "idol other"), from the speech database, with
// a plain fallback when it has none.
std::string tso_holy_kill_speech(const std::string& key);
std::string beogh_idol_speech(const std::string& key);
