// What a monster says. Its situation becomes a list of prefix words
// ("hostile", "fleeing", "silenced", "related", "good god", ...); the speech
// database is asked for keys built from those words and the monster's
// identity, from its own name down to its genus, glyph and body shape, with
// fall-backs that drop words one class at a time and "default " keys last.
// Entries that mention what the situation lacks (no foe, no player, an
// unseen speaker) are passed over. The monster turn, monster death and the
// wizard's talk command make monsters speak.
#pragma once

#include <string>
#include <vector>

struct monsters;

// Tries to make the monster speak; true when a line was printed.
bool monster_say(monsters& mon);

// The five restrictions below are, in order: the player is not addressed
// (no_player), there is no foe (no_foe), the foe has no usable name
// (no_foe_name), the foe has no god (no_god), and the player cannot see the
// speaker (unseen).

// Adds the monster's death suffix (" killed", " banished", " unsummoned")
// to the key in place and returns a suitable entry for it, or "".
std::string get_speech_for_key(const std::vector<std::string>& prefixes, std::string& key,
                               const monsters& mon, bool no_player, bool no_foe, bool no_foe_name,
                               bool no_god, bool unseen);
// Up to ten suitable-tested draws of the prefixed key, then the "default "
// keys built from one, two or three of the prefix words (not tested).
std::string speech_lookup_with_defaults(const std::vector<std::string>& prefixes,
                                        const std::string& key, const monsters& mon, bool no_player,
                                        bool no_foe, bool no_foe_name, bool no_god, bool unseen);
// One lookup of the prefix words and the key, leaving out the classes of
// words the drop flags name; an empty result retries with one more class
// dropped.
std::string speech_lookup_prefixed(const std::vector<std::string>& prefixes, const std::string& key,
                                   bool drop_hostile, bool drop_related, bool drop_god,
                                   bool drop_silenced);
// The text mentions something the restrictions rule out.
bool speech_is_unsuitable(const std::string& text, bool no_player, bool no_foe, bool no_foe_name,
                          bool no_god, bool unseen);
