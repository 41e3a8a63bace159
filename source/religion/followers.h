// Monsters and the gods: which monsters follow the player's god or are a
// god's gift, how a monster becomes a gift, the conversions (orcs to Beogh,
// souls to Deroverided, holy beings turned good neutral), the mass changes
// of attitude when the player joins, leaves or angers a god (here and on
// every stored level), the completion of god-sent monsters and two small
// aids of the blessing of followers. The view's monster pass, monster death,
// piety and penance, prayer and the wrath of the gods call them.
#pragma once

#include "monsters/monster_record.h" // the follower kinds
#include "player/gods.h"

struct monsters;
struct monster_enchantment;
struct placement_request;

// --- Who follows whom -------------------------------------------------------
// Each needs the monster alive.
bool mons_soul_is_ripe(const monsters& mon);           // carries "soul-ripe"
bool is_deroverided_undead_slave(const monsters& mon); // and a gift of Deroverided

// The only way a monster becomes a god's gift: the god given, or the god
// acting now when GOD_NO_GOD is given (no god at all: nothing happens). A
// given god must be the acting one, if any, and the monster must not belong
// to another god; a second marking by the same god is reported on the
// diagnostic channel.
void mark_god_gift(monsters& mon, god_type god);

// --- Conversions --------------------------------------------------------------
// An orc becomes Beogh's follower: on seeing his worshipper, or (emergency)
// instead of dying to the player or, by_follower, to one of the player's
// followers. A convert at 0 hit points gets back 1 to 4.
void convert_orc_to_beogh(monsters& orc, bool emergency, bool by_follower);
// Deroverided takes the soul of the monster. Unless unrestricted, the other
// bound souls on every level are freed first and the soul may twist into an
// abomination; an intact one with a corpse becomes a spectral thing. The new
// servant fights the player when hostile, else it is the player's.
void enslave_soul(monsters& mon, bool hostile, bool quiet, bool unrestricted);
// A holy being turns good neutral and belongs to the Shining One from now on,
// or refuses to; both may speak when seen.
void make_holy_monster_good_neutral(monsters& mon);
void holy_being_refuses_neutrality(monsters& mon);

// --- Mass changes of attitude ----------------------------------------------------
// Each answers whether any monster changed; the ones with a `messages` flag
// speak only of monsters the player sees.
// On every level: under a good god, hostile holy beings may judge the player
// again; under any other god, peaceful holy beings of good gods turn hostile.
bool holy_beings_reconsider();
// Per-level callbacks for joining a god (run_on_every_level): peaceful evil
// monsters under a good god, chaotic ones under Zin and spellcasters under
// Vezu turn hostile.
bool evil_allies_forsake();
bool chaotic_allies_forsake();
bool magic_allies_forsake();
// The acting god's summoned followers leave, here with " abandons you!" and,
// unless only_here, silently on every other level.
bool summoned_followers_abandon(bool only_here);
// The acting god's holy gifts here become good neutral; the per-level form
// says nothing.
bool holy_gifts_become_indifferent(bool messages);
bool holy_gifts_become_indifferent_quietly();
// The acting god's gifts here turn hostile; with messages, only those whose
// message was shown count.
bool gifts_turn_against_you(bool messages);
// The same with messages here and, unless only_here, silently everywhere.
bool gifts_turn_against_you_everywhere(bool only_here);
// Per-level callbacks of the wrath of the gods: the bound souls are freed;
// Beogh's gifts turn hostile; Deroverided takes back ripe souls and undead
// slaves.
bool free_bound_souls();
bool beogh_gifts_turn_hostile();
bool deroverided_reclaim_souls();

// --- God-sent monsters ----------------------------------------------------------
// The callback of every orc Beogh sends: a second try when it found no
// place, then the orc is judged already and may get a name.
void beogh_orc_placed(const placement_request& request, int& monster_index, int placed_so_far);
// The group callback of Deroverided's servants: when any arrived, the gift is
// recorded.
void deroverided_servant_placed(const placement_request& request, int& monster_index,
                                int placed_so_far);

// --- Aids of the blessing of followers ----------------------------------------------
// Heals a follower by about a quarter of its maximum; true when healed.
bool heal_follower(monsters& mon);
// Lengthens the monster's enchantment by extra turns (at most 32767 in all);
// false when that would not make it longer.
bool extend_enchantment(monsters& mon, const monster_enchantment& ench, int extra);
