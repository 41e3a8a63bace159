// The gods as the records know them: their numbers, names and colours, and
// the fixed facts of each god (good or evil, what it hates, its piety
// thresholds, its altar and titles), all read from one row per god in
// gods.cc. What the gods do (prayer, piety changes, judging deeds) is in
// religion/.
#pragma once

#include <string>

// The gods by number. The numbers index the per-god arrays of the player
// record, order the altar features and, negated, mark an item's origin as a
// god's gift; GOD_RANDOM and GOD_NAMELESS occur only in character creation,
// option files and monster definitions.
enum god_type : int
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

// The god's display name, short or with its title; Xom's title is drawn
// afresh at every call. Unknown numbers give the empty string.
std::string god_display_name(int god, bool long_name = false);
// The display colour of a god; yellow for no god and unknown numbers.
int god_colour(int god);
// The alternate colour of the god and prayer channels for the god's
// messages, drawn from the god's own colours (one draw where it has
// several; Xom's is any plain colour); yellow for no god and unknown numbers.
int god_message_colour(int god);
// The good gods: 1, 2 and 12.
bool god_is_good(int god);
// A god that keeps piety, judges its follower's deeds and chooses its own
// gifts: any but no god and Xom.
bool god_judges(int god);
// The gods whose gift after a piety gain is a spellbook (Dovezizezavir,
// Viruvor and Zor Uzod), and those whose gift is a weapon or armour (Zadaviz
// and Vezu), an undead servant (Deroverided) or a deck of cards (Rovirav
// Ezidi). Such a god never gives what its gift kind excludes.
bool god_gives_books(int god);
bool god_gives_arms(int god);
bool god_gives_servants(int god);
bool god_gives_decks(int god);
// The gods who forbid attacking or killing any ally: the good gods and
// Zadaviz (Beogh forbids it for his orcs alone).
bool god_protects_allies(int god);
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
// The gods a new priest may serve: Zin, Deroverided and Beogh.
bool is_priest_god(int god);
// The piety needed for the god's power of index 0..4; 255 for any other
// index, so that no piety reaches it.
int piety_threshold(int power_index);
// The evil gods: Dovezizezavir, Deroverided, Makhleb, Lugonu and Beogh.
bool god_is_evil(int god);
// The first god dislikes the followers of the second, which must be another
// god: every god that is not good, a good god those of the evil gods, and Zin
// also those of the chaotic ones.
bool god_hates_your_god(int god, int your_god);
// The god takes items sacrificed at prayer (Zin, the Shining One, Rovirav
// Ezidi, Beogh). A value that names no god is reported on the error channel
// and answered false.
bool god_accepts_sacrifices(int god);
// Xom, Viruvor, Vezu and Rovirav Ezidi: their followers' invocations title
// is "Prodigal".
bool god_has_prodigal_invokers(int god);
// The follower's title under the god by piety rank 0..7 ("%s" stands for the
// species); empty for no god, another number or rank.
std::string god_piety_title(int god, int rank);
// The name of the god's altar ("iron altar of Zadaviz"), which is also the
// key of its description; empty for no god and unknown numbers.
std::string god_altar_name(int god);
// The draws of the level builder over the gods' altars: the common one (off
// the main levels, and one time in five on them), the default of a branch
// level, and the Abyss's.
enum altar_draw
{
    ALTAR_DRAW_COMMON,
    ALTAR_DRAW_BRANCH,
    ALTAR_DRAW_ABYSS
};
// The god's altar may come from the draw: the common one holds Zin, the
// Shining One, Dovezizezavir, Xom, Zadaviz, Makhleb, Zor Uzod, Vezu and
// Vediredi; a branch level's any god but Rovirav Ezidi, Lugonu and Beogh; the
// Abyss's any but the good gods.
bool god_altar_drawn(int god, altar_draw draw);
