// The texts that describe a god to the player: its powers as they are gained
// and lost, its view of the player's piety, what it likes and dislikes. The
// piety changes speak the power texts; the religion screen, prayer and the
// character dump quote the rest.
#pragma once

#include <string>

// The sentence spoken when the god's power of index 0..4 is gained (or
// lost): a whole sentence as the table holds it, or the table's phrase put
// into "You can now %s." ("You can no longer %s."). Empty when nothing is
// said for that power, and for gods or indices outside the tables.
std::string god_power_sentence(int god, int power_index, bool gained);
// The table's text of the god's power 0..4 as it stands: a whole sentence,
// the rest of "You can ...", or empty (also outside the tables).
std::string god_power_text(int god, int power_index);

// "<god> is <mood>.", by the player's piety; "was" while a finished game is
// recorded.
std::string piety_description();
// The mood word of piety_description for a piety ("pleased with you").
std::string piety_mood(int piety);
// The description database's account of the god's powers (key: the short
// name and " powers"); empty for no god or when the database has none.
std::string god_powers_description(int god);
// "<god> likes it when ...", and what it especially likes; with `verbose`
// the likes carry hints on how to do them. Empty for no god and for Xom.
std::string god_likes_text(int god, bool verbose);
// "<god> dislikes it when ..."; empty for no god, for Xom and for a god
// with no dislikes.
std::string god_dislikes_text(int god);
