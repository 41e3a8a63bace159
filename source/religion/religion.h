// The gods, piety and the deeds the gods judge. Prayer is in
// religion/prayer.h.
#pragma once

#include "player/gods.h"

#include <string>

struct item_record;
struct monsters;

// The player's god takes what it wants of the player's square: Zin half of
// the gold, asked first; the Shining One, Rovirav Ezidi and Beogh the items
// they like, each with its offering message. Nothing without a god.
void offer_items();

// The only way out of a religion: the player leaves the current god (there
// must be one) for the new one, or for none (GOD_NO_GOD, excommunication).
// Piety and prayer end at once; the old god's penance and wrath begin, and
// its followers turn on the player.
void abandon_religion(god_type new_god);

// The god would take the player as a worshipper: never a Demigod, no good
// god an undead or demonic player, and Beogh only a Hill Orc.
bool player_can_worship(int god);
// The star rank of a piety, 0..7; -1 asks for the current piety.
int piety_rank(int piety = -1);

// Zin keeps the player fed: piety at the first power's threshold and, when
// `actual`, the player starving. The caller has checked that the god is Zin;
// penance does not matter.
bool zin_sustains(bool actual);

// Every god text reaches the god channel here. The monster placeholders of
// the text are filled against a speaking monster of the god's that is built
// on the stack and never enters the level; the monster grid is left as it
// was. Gods never speak in the arena.
void god_speaks(god_type god, const std::string& text);
// The god's short name followed by the text, possessives fixed ("Xom's"
// but "Makhleb'"), spoken by god_speaks. Texts begin with a blank or an
// apostrophe.
void god_message(const std::string& text, god_type god);

// The Shining One or Beogh blesses a follower: the given monster when it
// passes the test (or force is set), else for Beogh now and then one he
// finds, or reinforcements; true when blessed or reinforced. Refusals are
// silent unless forced (religion/blessing.cc).
bool bless_follower(monsters* mon, int god, bool (*follower_test)(const monsters&) = nullptr,
                    bool force = false);

// Whether the god saves the player from a blow that would kill: 0 for no,
// else the kind of protection (2 plain, 3 and 4 Vediredi's by piety). With
// `actual` clear it describes the protection rather than rolling for it.
int god_protects_from_harm(god_type god, bool actual);
// Deroverided turns the player's injury back on its source: worshipped in
// good standing at the second power's piety and, when `actual`, while the
// player prays.
bool deroverided_mirrors_injury(bool actual);

// What the gods say of themselves and of the player, how piety and penance
// change, how deeds are judged and what the gods think of items.
