/*
 * Builds the sentences that tell the player about a god, from constant tables and from conditions
 * on the god's number. Power texts are looked up by god and power index, and the first letter of
 * an entry decides whether it is used as it stands or completed into a sentence. Likes and
 * dislikes are gathered phrase by phrase, in the order in which the conditions stand, and joined
 * at the end. The piety description takes its input from the player's record and the program state
 * instead of from arguments.
 */
#include "religion/god_texts.h"

#include <cctype>
#include <iterator>
#include <vector>

#include "foundation/join_strings.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "player/gods.h"
#include "player/player.h"
#include "textdb/database.h"

REVISION("$Rev: 10470 $");

// What each god's powers give, by power index 0..4 (piety 30, 50, 75, 100
// and 120). A text beginning with a capital letter is a whole sentence;
// any other is the rest of "You can now ...". Empty: nothing is said.
static const char* const god_powers_table[][5] = {
    // no god
    {"", "", "", "", ""},
    // Zin
    {"recite Zin's Axioms of Law", "call upon Zin for vitalisation", "", "",
     "call upon Zin to create a sanctuary"},
    // the Shining One
    {"You and your allies can gain power from killing evil.",
     "call upon the Shining One for a divine shield", "", "hurl blasts of cleansing flame",
     "summon a divine warrior"},
    // Dovezizezavir
    {"recall your undead slaves",
     "Dovezizezavir is protecting you from some side-effects of death magic.",
     "permanently enslave the undead", "", "summon an emissary of Death"},
    // Deroverided
    {"animate remains", "recall your undead slaves", "animate legions of the dead",
     "drain ambient lifeforce", "enslave living souls"},
    // Xom
    {"", "", "", "", ""},
    // Viruvor
    {"gain magical power from killing", "Viruvor is aiding your destructive magics.",
     "Viruvor is shielding you from summoned creatures.", "", ""},
    // Zadaviz
    {"give your body great, but temporary strength", "", "", "", "haste yourself"},
    // Makhleb
    {"gain power from killing", "harness Makhleb's destructive might",
     "summon a lesser servant of Makhleb", "hurl Makhleb's greater destruction",
     "summon a greater servant of Makhleb"},
    // Zor Uzod
    {"tap ambient magical fields", "freely open your mind to new spells", "",
     "Zor Uzod is protecting you from some side-effects of spellcasting.", ""},
    // Vezu
    {"go berserk at will", "call upon Vezu for regeneration and magic resistance", "",
     "call in reinforcements", ""},
    // Rovirav Ezidi
    {"draw cards from decks in your inventory", "peek at two random cards from a deck",
     "choose one out of three cards", "mark four cards in a deck",
     "order the top five cards of a deck, losing the rest"},
    // Vediredi
    {"provide lesser healing for yourself and others", "purify yourself",
     "provide greater healing for yourself and others", "restore your abilities",
     "call upon Vediredi for divine vigour"},
    // Lugonu
    {"depart the Abyss", "bend space around yourself", "banish your foes",
     "corrupt the fabric of space", "gate yourself to the Abyss - for a price"},
    // Beogh
    {"Beogh supports the use of orcish gear.", "smite your foes", "gain orcish followers",
     "recall your orcish followers", "walk on water"},
};

// The same when a power is lost: "You can no longer ..." or a sentence.
static_assert(std::size(god_powers_table) == NUM_GODS, "one row of power texts per god");

// Rows and columns match the table of gained powers, so one pair of indices serves both. The
// wording may differ where the loss needs another phrase: Zor Uzod's second power is gained as
// "freely open your mind to new spells" and lost as "forget spells at will". A slot that is empty
// in one table is empty in the other, so a power that was announced is also taken back.
static const char* const god_lost_powers_table[][5] = {
    // no god
    {"", "", "", "", ""},
    // Zin
    {"recite Zin's Axioms of Law", "call upon Zin for vitalisation", "", "",
     "call upon Zin to create a sanctuary"},
    // the Shining One
    {"You and your allies can no longer gain power from killing evil.",
     "call upon the Shining One for a divine shield", "", "hurl blasts of cleansing flame",
     "summon a divine warrior"},
    // Dovezizezavir
    {"recall your undead slaves",
     "Dovezizezavir is no longer shielding you from miscast death magic.",
     "permanently enslave the undead", "", "summon an emissary of Death"},
    // Deroverided
    {"animate remains", "recall your undead slaves", "animate legions of the dead",
     "drain ambient lifeforce", "enslave living souls"},
    // Xom
    {"", "", "", "", ""},
    // Viruvor
    {"gain magical power from killing", "Viruvor will no longer aid your destructive magics.",
     "Viruvor will no longer shield you from summoned creatures.", "", ""},
    // Zadaviz
    {"give your body great, but temporary strength", "", "", "", "haste yourself"},
    // Makhleb
    {"gain power from killing", "harness Makhleb's destructive might",
     "summon a lesser servant of Makhleb", "hurl Makhleb's greater destruction",
     "summon a greater servant of Makhleb"},
    // Zor Uzod
    {"tap ambient magical fields", "forget spells at will", "",
     "Zor Uzod is no longer protecting you from miscast magic.", ""},
    // Vezu
    {"go berserk at will", "call upon Vezu for regeneration and magic resistance", "",
     "call in reinforcements", ""},
    // Rovirav Ezidi
    {"draw cards from decks in your inventory", "peek at random cards",
     "choose one out of three cards", "mark decks", "stack decks"},
    // Vediredi
    {"provide lesser healing", "purify yourself", "provide greater healing",
     "restore your abilities", "call upon Vediredi for divine vigour"},
    // Lugonu
    {"depart the Abyss at will", "bend space around yourself", "banish your foes",
     "corrupt the fabric of space", "gate yourself to the Abyss"},
    // Beogh
    {"Beogh no longer supports the use of orcish gear.", "smite your foes", "gain orcish followers",
     "recall your orcish followers", "walk on water"},
};

// The assertion counts rows but can't see their order. The rows must follow the numbering of the
// gods, or one god would be described with the powers of another; a new god needs a row at the
// same place in both tables.
static_assert(std::size(god_lost_powers_table) == NUM_GODS, "one row of lost power texts per god");

// Picks the entry from one of the two tables and completes it if needed. For Vezu's power 0 the
// gain reads "You can now go berserk at will." and the loss "You can no longer go berserk at
// will.", while Beogh's power 0 starts with a capital and comes back unchanged.
std::string god_power_sentence(int god, int power_index, bool gained)
{
    // The tables are plain arrays without bounds checks, so both indices are tested before either
    // is used. The limit of 5 is the number of columns and must change with them.
    if (god < 0 || god >= NUM_GODS || power_index < 0 || power_index >= 5)
        return "";
    const std::string text =
        gained ? god_powers_table[god][power_index] : god_lost_powers_table[god][power_index];
    // This must come before the look at the first character, which an empty entry does not have.
    if (text.empty())
        return "";
    // The cast matters because isupper is undefined for negative values, which a plain char can
    // hold. As the capital marks a whole sentence, a phrase that is to follow "You can now" must
    // not begin with a name or any other capital letter.
    if (std::isupper(static_cast<unsigned char>(text[0])))
        return text;
    return (gained ? "You can now " : "You can no longer ") + text + ".";
}

std::string god_power_text(int god, int power_index)
{
    // The same limits as for the sentences. Only the table of gained powers is read here, so the
    // caller has to look at the first letter itself to tell a sentence from a phrase.
    if (god < 0 || god >= NUM_GODS || power_index < 0 || power_index >= 5)
        return "";
    return god_powers_table[god][power_index];
}

std::string piety_mood(int piety)
{
    // The steps are tested from the top down and each bound is exclusive: a piety of 130 is still
    // "extremely pleased with you" and 131 is "exalted by your worship". At the lower end 6 is
    // "noncommittal", while 5 and anything below it, negative values included, is "displeased".
    return piety > 130   ? "exalted by your worship"
           : piety > 100 ? "extremely pleased with you"
           : piety > 70  ? "greatly pleased with you"
           : piety > 40  ? "most pleased with you"
           : piety > 20  ? "pleased with you"
           : piety > 5   ? "noncommittal"
                         : "displeased";
}

std::string piety_description()
{
    // Both conditions are needed for the past tense: scores are being updated and no save is
    // wanted any more. While a save is still needed the text stays in the present.
    const bool finished = yorel_state.updating_scores && !yorel_state.need_save;
    return god_display_name(you.religion) + (finished ? " was " : " is ") + piety_mood(you.piety)
           + ".";
}

std::string god_powers_description(int god)
{
    if (god == GOD_NO_GOD)
        return "";
    // The name forms the database key, so a god without a name ends here instead of looking up the
    // bare word "powers".
    const std::string name = god_display_name(god);
    if (name.empty())
        return "";
    return lookup_long_description(name + " powers");
}

// A like whose phrase ends in "%s" takes its hint there when verbose.
static std::string with_hint(const char* phrase, const char* hint, bool verbose)
{
    std::string text = phrase;
    // Only the first slot is filled. A hint brings its own leading blank, so without the verbose
    // flag the slot vanishes and leaves no stray blank before the comma or full stop that follows.
    const size_t slot = text.find("%s");
    if (slot != std::string::npos)
        text.replace(slot, 2, verbose ? hint : "");
    // The phrases were written for a buffer of 200 characters.
    if (text.size() > 199)
        text.resize(199);
    return text;
}

// The two callers differ only in the last separator: " and " for likes, as each deed pleases by
// itself, and " or " for dislikes.
static std::string joined(const std::vector<std::string>& phrases, const char* final_separator)
{
    return join_string_list(phrases.begin(), phrases.end(), final_separator, ", ");
}

// Collects ordinary likes and special ones in two lists and turns each list into a sentence. The
// blocks below run one after another and a god may match several, so their order is the order of
// the phrases in the text. Each god that has a row in the power tables, except Xom, adds at least
// one ordinary like; a new god needs one too, or its first sentence would have nothing after
// "when".
std::string god_likes_text(int god, bool verbose)
{
    if (!god_judges(god) || god_display_name(god).empty())
        return "";

    std::vector<std::string> likes;
    std::vector<std::string> special;

    switch (god)
    {
    case GOD_ZOR_UZOD:
        likes.push_back("you train your various spell casting skills");
        break;
    case GOD_VEZU:
        likes.push_back(with_hint("you destroy spellbooks (especially ones you've never read)%s",
                                  " via the <w>a</w> command", verbose));
        break;
    case GOD_ROVIRAV_EZIDI:
        likes.push_back(with_hint("you draw unmarked cards and use up decks%s",
                                  " (by <w>w</w>ielding and e<w>v</w>oking them)", verbose));
        break;
    case GOD_VEDIREDI:
        likes.push_back(with_hint("you destroy weapons (especially evil ones)%s",
                                  " via the <w>a</w> command (inscribe items with <w>!D</w> to "
                                  "prevent their accidental destruction)",
                                  verbose));
        break;
    default:
        break;
    }

    // A second switch for gifts and sacrifices, apart from the first because Rovirav Ezidi has a
    // phrase in both: drawing cards comes first, sacrificing items after it.
    switch (god)
    {
    case GOD_ZIN:
        likes.push_back(with_hint("you donate money%s", " (by praying at an altar)", verbose));
        break;
    case GOD_SHINING_ONE:
        likes.push_back(with_hint("you sacrifice evil items%s",
                                  " (by dropping them on an altar and praying)", verbose));
        break;
    case GOD_ROVIRAV_EZIDI:
        likes.push_back(with_hint("you sacrifice items%s",
                                  " (by standing over them and <w>p</w>raying)", verbose));
        break;
    case GOD_BEOGH:
        likes.push_back(with_hint("you bless dead orcs%s",
                                  " (by standing over their remains and <w>p</w>raying)", verbose));
        break;
    default:
        break;
    }

    // Butchery is asked of a shared predicate instead of being listed by god, so the text follows
    // the rule that the predicate holds.
    if (god_likes_butchery(god))
        likes.push_back(with_hint("you butcher corpses while praying%s",
                                  " (press <w>pc</w> to do so)", verbose));

    // Here the killing phrases begin, with one block for each kind of victim: the living, the
    // undead, demons and holy beings. The wording also says whose kills count. Zadaviz is pleased
    // by the player's own kills, Vezu also by those of god-given allies, and Makhleb by those of
    // any ally.
    switch (god)
    {
    case GOD_DOVEZIZEZAVIR:
        likes.push_back("you kill living beings");
        likes.push_back("your god-given allies kill living beings");
        likes.push_back("your undead slaves kill living beings");
        break;
    case GOD_DEROVERIDED:
        likes.push_back("you or your undead slaves kill living beings");
        break;
    case GOD_VIRUVOR:
    case GOD_MAKHLEB:
    case GOD_LUGONU:
        likes.push_back("you or your allies kill living beings");
        break;
    case GOD_ZADAVIZ:
        likes.push_back("you kill living beings");
        break;
    case GOD_VEZU:
        likes.push_back("you or your god-given allies kill living beings");
        break;
    case GOD_BEOGH:
        likes.push_back("you or your allied orcs kill living beings");
        break;
    default:
        break;
    }

    // The Shining One is kept out of the block above because only evil beings count among the
    // living; the undead and demons follow below without that limit.
    if (god == GOD_SHINING_ONE)
        likes.push_back("you or your allies kill living evil beings");

    switch (god)
    {
    case GOD_SHINING_ONE:
    case GOD_VIRUVOR:
    case GOD_MAKHLEB:
    case GOD_LUGONU:
        likes.push_back("you or your allies kill the undead");
        break;
    case GOD_BEOGH:
        likes.push_back("you or your allied orcs kill the undead");
        break;
    case GOD_ZADAVIZ:
        likes.push_back("you kill the undead");
        break;
    default:
        break;
    }

    switch (god)
    {
    case GOD_SHINING_ONE:
    case GOD_MAKHLEB:
        likes.push_back("you or your allies kill demons");
        break;
    case GOD_ZADAVIZ:
        likes.push_back("you kill demons");
        break;
    case GOD_VEZU:
        likes.push_back("you or your god-given allies kill demons");
        break;
    case GOD_BEOGH:
        likes.push_back("you or your allied orcs kill demons");
        break;
    default:
        break;
    }

    // Deroverided has only the kills of undead slaves here. The player's own kills of holy beings
    // stand among the special likes below, so the two phrases end up in different sentences.
    switch (god)
    {
    case GOD_DOVEZIZEZAVIR:
        likes.push_back("you kill holy beings");
        likes.push_back("your god-given allies kill holy beings");
        likes.push_back("your undead slaves kill holy beings");
        break;
    case GOD_DEROVERIDED:
        likes.push_back("your undead slaves kill holy beings");
        break;
    case GOD_MAKHLEB:
    case GOD_LUGONU:
        likes.push_back("you or your allies kill holy beings");
        break;
    case GOD_BEOGH:
        likes.push_back("you or your allied orcs kill holy beings");
        break;
    default:
        break;
    }

    // These phrases go to the second list and make a sentence of their own. For Beogh it ends in
    // "especially likes it when you kill the priests of other religions."
    switch (god)
    {
    case GOD_ZIN:
        special.push_back("you kill chaotic monsters");
        break;
    case GOD_DEROVERIDED:
        special.push_back("you kill holy beings");
        break;
    case GOD_VEZU:
        special.push_back("you kill wizards and other users of magic");
        break;
    case GOD_BEOGH:
        special.push_back("you kill the priests of other religions");
        break;
    default:
        break;
    }

    const std::string name = god_display_name(god);
    std::string text = name + " likes it when " + joined(likes, " and ") + ".";
    if (!special.empty())
        text += " " + name + " especially likes it when " + joined(special, " and ") + ".";
    return text;
}

// Works like the text of likes but with a single list: general rules asked of predicates come
// first, then those of single gods. Phrases from several blocks add up, so a phrase put into a
// god's own case should not repeat one that a predicate already gives.
std::string god_dislikes_text(int god)
{
    if (!god_judges(god) || god_display_name(god).empty())
        return "";

    std::vector<std::string> dislikes;
    if (god_hates_butchery(god))
        dislikes.push_back("you butcher corpses while praying");
    if (god_hates_cannibalism(god))
        dislikes.push_back("you perform cannibalism");
    // The good gods share this whole set, so that a change to their common code of conduct is made
    // in one place.
    if (god_is_good(god))
    {
        for (const char* phrase :
             {"you drink blood", "you use necromancy", "you use unholy magic or items",
              "you attack non-hostile holy beings",
              "you or your allies kill non-hostile holy beings", "you attack neutral beings"})
        {
            dislikes.push_back(phrase);
        }
    }
    // Beogh's narrower phrase is used only when the general one does not apply, so the text does
    // not name allies and allied orcs side by side.
    if (god_protects_allies(god))
        dislikes.push_back("you attack allies");
    else if (god == GOD_BEOGH)
        dislikes.push_back("you attack allied orcs");
    // This is about allies dying, not about attacking them, and is tested separately; a god may
    // get this phrase together with the one before it.
    if (god == GOD_ZIN || god == GOD_ZADAVIZ || god == GOD_VEDIREDI)
        dislikes.push_back("you allow allies to die");

    switch (god)
    {
    case GOD_ZIN:
        dislikes.push_back("you deliberately mutate yourself");
        dislikes.push_back("you polymorph monsters");
        dislikes.push_back("you eat the flesh of sentient beings");
        dislikes.push_back("you use weapons or missiles of chaos");
        break;
    case GOD_SHINING_ONE:
        dislikes.push_back("you poison monsters");
        dislikes.push_back("you attack intelligent monsters in an unchivalric manner");
        break;
    case GOD_DEROVERIDED:
        dislikes.push_back("you use holy magic or items");
        break;
    case GOD_VEZU:
        dislikes.push_back("you memorise spells");
        dislikes.push_back("you attempt to cast spells");
        break;
    case GOD_VEDIREDI:
        dislikes.push_back("you kill living things while praying");
        break;
    case GOD_BEOGH:
        dislikes.push_back("you desecrate orcish remains");
        dislikes.push_back("you destroy orcish idols");
        break;
    default:
        break;
    }

    // Unlike the likes, this list may well stay empty, and the sentence would then break off after
    // "when".
    if (dislikes.empty())
        return "";
    return god_display_name(god) + " dislikes it when " + joined(dislikes, " or ") + ".";
}
