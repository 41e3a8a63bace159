// The gods, piety and the deeds the gods judge.
#pragma once

#include <string>

struct item_record;
struct monsters;

// The gods by number. The numbers index the per-god arrays of the player
// record, order the altar features and, negated, mark an item's origin as a
// god's gift; GOD_RANDOM and GOD_NAMELESS occur only in character creation,
// option files and monster definitions.
enum god_type
{
    GOD_NO_GOD = 0,
    GOD_ZIN = 1,
    GOD_SHINING_ONE = 2,
    GOD_DOVEZIZEZAVIR = 3,
    GOD_DEROVERIDED = 4,
    GOD_XOM = 5,
    GOD_VIRUVOR = 6,
    GOD_ZADAVIZ = 7,
    GOD_MAKHLEB = 8,
    GOD_ZOR_UZOD = 9,
    GOD_VEZU = 10,
    GOD_ROVIRAV_EZIDI = 11,
    GOD_VEDIREDI = 12,
    GOD_LUGONU = 13,
    GOD_BEOGH = 14,
    NUM_GODS = 15,
    MAX_NUM_GODS = 21, // rows of the per-god tables (penance, gifts, ...)
    GOD_RANDOM = 100,
    GOD_NAMELESS = 101
};

// The deeds a god may judge. The numbers are fixed: the callers pass them
// through the actor interface and a god's reaction table is keyed by them.
enum conduct_type
{
    CONDUCT_NOTHING = 0,
    CONDUCT_NECROMANCY = 1,
    CONDUCT_HOLY = 2,
    CONDUCT_UNHOLY = 3,
    CONDUCT_ATTACK_HOLY = 4,
    CONDUCT_ATTACK_NEUTRAL = 5,
    CONDUCT_ATTACK_FRIEND = 6,
    CONDUCT_ALLY_DIED = 7,
    CONDUCT_STAB = 8,
    CONDUCT_UNCHIVALRIC_ATTACK = 9,
    CONDUCT_POISON = 10,
    CONDUCT_BUTCHER = 11,
    CONDUCT_KILL_LIVING = 12,
    CONDUCT_KILL_UNDEAD = 13,
    CONDUCT_KILL_DEMON = 14,
    CONDUCT_KILL_NATURAL_EVIL = 15,
    CONDUCT_KILL_CHAOTIC = 16,
    CONDUCT_KILL_WIZARD = 17,
    CONDUCT_KILL_PRIEST = 18,
    CONDUCT_KILL_HOLY = 19,
    CONDUCT_SLAVE_KILL_LIVING = 20,
    CONDUCT_COLLATERAL_KILL_LIVING = 21,
    CONDUCT_SLAVE_KILL_UNDEAD = 22,
    CONDUCT_COLLATERAL_KILL_UNDEAD = 23,
    CONDUCT_SLAVE_KILL_DEMON = 24,
    CONDUCT_COLLATERAL_KILL_DEMON = 25,
    CONDUCT_COLLATERAL_KILL_NATURAL_EVIL = 26,
    CONDUCT_SLAVE_KILL_HOLY = 27,
    CONDUCT_COLLATERAL_KILL_HOLY = 28,
    CONDUCT_SPELL_STUDY = 29,
    CONDUCT_SPELLCASTING = 30,
    CONDUCT_SPELL_PRACTISE = 31,
    CONDUCT_NONUTILITY_SPELL = 32,
    CONDUCT_CARDS = 33,
    CONDUCT_STIMULANT = 34,
    CONDUCT_DRINK_BLOOD = 35,
    CONDUCT_CANNIBALISM = 36,
    CONDUCT_SPARE_37 = 37,
    CONDUCT_EAT_SENTIENT = 38,
    CONDUCT_DELIBERATE_MUTATION = 39,
    CONDUCT_CAUSE_GLOWING = 40,
    CONDUCT_CHAOTIC_WEAPON = 41,
    CONDUCT_DESECRATE_ORCISH_REMAINS = 42,
    CONDUCT_DESTROY_ORCISH_IDOL = 43,
    CONDUCT_SPARE_44 = 44,
    CONDUCT_NONE = 45 // an empty trigger
};

// The player's god takes what it wants of the player's square: Zin half of
// the gold, asked first; the Shining One, Rovirav Ezidi and Beogh the items
// they like, each with its offering message. Nothing without a god.
void offer_items();

// The god's display name, short or with its title; Xom's title is drawn
// afresh at every call. Unknown numbers give the empty string.
std::string god_display_name(int god, bool long_name = false);

// The display colour of a god; yellow for no god and unknown numbers.
int god_colour(int god);

// The only way out of a religion: the player leaves the current god (there
// must be one) for the new one, or for none (GOD_NO_GOD, excommunication).
// Piety and prayer end at once; the old god's penance and wrath begin, and
// its followers turn on the player.
void abandon_religion(god_type new_god);

// The good gods: 1, 2 and 12.
bool god_is_good(int god);

// The gods who take corpses butchered during prayer: Zadaviz, Makhleb,
// Vezu and Lugonu.
bool god_likes_butchery(int god);
// Vediredi forbids butchering corpses while praying.
bool god_hates_butchery(int god);
// The god of a name, trimmed and compared ignoring case with the short
// names of gods 0..14; unless `exact`, a text that lies inside exactly one
// name finds that god too. GOD_NO_GOD when none (or several) match.
god_type find_god_by_name(const std::string& text, bool exact);
// The gods who forbid eating one's own kind: the good gods and Beogh.
bool god_hates_cannibalism(int god);
// The chaotic gods: Xom, Makhleb and Lugonu.
bool is_chaotic_god(int god);
// The god would take the player as a worshipper: never a Demigod, no good
// god an undead or demonic player, and Beogh only a Hill Orc.
bool player_can_worship(int god);
// The gods a new priest may serve: Zin, Deroverided and Beogh.
bool is_priest_god(int god);
// The piety needed for the god's power of index 0..4; 255 for any other
// index, so that no piety reaches it.
int piety_threshold(int power_index);
// The star rank of a piety, 0..7; -1 asks for the current piety.
int piety_rank(int piety = -1);

// Beogh lets the player walk on deep water: worshipped in good standing at
// the fifth power's piety.
bool beogh_grants_water_walking();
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

// The evil gods: Dovezizezavir, Deroverided, Makhleb, Lugonu and Beogh.
bool god_is_evil(int god);

// The pray command; `you.turn_is_over` is set exactly when it took the turn.
void pray();
// "Your prayer is over."; the praying state ends.
void end_prayer();
// A prayer to the god does something at the player's piety: Vediredi's
// protection at its higher kinds, the gods of butchery, Zin while he would
// sustain, Deroverided while he would mirror injury, Rovirav Ezidi and Beogh.
bool prayer_has_effect(god_type god);

// The Shining One or Beogh blesses a follower: the given monster when it
// passes the test (or force is set), else for Beogh now and then one he
// finds, or reinforcements; true when blessed or reinforced. Refusals are
// silent unless forced (religion/blessing.cc).
bool bless_follower(monsters* mon, int god, bool (*follower_test)(const monsters&) = nullptr,
                    bool force = false);
// The first god dislikes the followers of the second, which must be another
// god: every god that is not good, a good god those of the evil gods, and Zin
// also those of the chaotic ones.
bool god_hates_your_god(int god, int your_god);

// Whether the god saves the player from a blow that would kill: 0 for no,
// else the kind of protection (2 plain, 3 and 4 Vediredi's by piety). With
// `actual` clear it describes the protection rather than rolling for it.
int god_protects_from_harm(god_type god, bool actual);
// Deroverided turns the player's injury back on its source: worshipped in
// good standing at the second power's piety and, when `actual`, while the
// player prays.
bool deroverided_mirrors_injury(bool actual);
// The god takes items sacrificed at prayer (Zin, the Shining One, Rovirav
// Ezidi, Beogh). A value that names no god is reported on the error channel
// and answered false.
bool god_accepts_sacrifices(int god);

// What the gods say of themselves and of the player, how piety and penance
// change, how deeds are judged and what the gods think of items.
#include "religion/conduct.h"
#include "religion/followers.h"
#include "religion/god_gifts.h"
#include "religion/god_items.h"
#include "religion/god_texts.h"
#include "religion/offering.h"
#include "religion/piety.h"
#include "religion/xom.h"
