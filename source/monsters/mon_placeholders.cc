/*
 * Fills the @...@ placeholders of a monster's speech text with names, pronouns, body words, gods,
 * insults and a verb. The work is a chain of in-place replacements on one string, and their order
 * matters because early steps write placeholders that later steps fill. The foe comes first, by
 * one routine for a monster and another for the player, each handing back the genus word from
 * which insults are picked. Then come the speaker's names, which depend on whether the player sees
 * it, and the verb last. Foe placeholders stay in the text when the speaker has no foe.
 */
#include "monsters/mon_placeholders.h"

#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_words.h"
#include "player/species_type.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10495 $");

// The verbs of speech by shout kind; 15 has none.
static const char* const speech_verbs[] = {
    "says",      "shouts", "barks",    "shouts",   "roars",  "screams", "bellows",
    "screeches", "buzzes", "moans",    "whines",   "croaks", "growls",  "hisses",
    "sneers",    nullptr,  "breathes", "whispers", "says",   "shouts",  "screams"};
// The assertion below ties the table to kinds 0..20, so that a verb added or dropped by mistake
// stops the build instead of shifting the later kinds.
constexpr int NUM_SPEECH_KINDS = sizeof(speech_verbs) / sizeof(speech_verbs[0]);
static_assert(NUM_SPEECH_KINDS == 21, "one verb per speech kind 0..20");

static bool valid_speech_kind(int kind)
{
    // Kind 15 lies inside the range but has a null entry, so it must be refused before the table
    // is used as text.
    return kind >= 0 && kind < NUM_SPEECH_KINDS && kind != 15;
}

const char* says_verb(int speech_kind)
{
    return valid_speech_kind(speech_kind) ? speech_verbs[speech_kind] : nullptr;
}

std::string speech_verb_for(int speech_kind)
{
    if (const char* verb = says_verb(speech_kind))
        return verb;
    mpr("Invalid @says@ type.", MSGCH_DIAGNOSTICS);
    return "buggily says";
}

std::string god_name_for_speech(int god, bool with_verb, bool capital)
{
    std::string text;
    if (god == GOD_NO_GOD)
        text = "you";
    else if (god == GOD_NAMELESS)
        text = "your god";
    else
        text = god_display_name(god, false);
    // Only "you" takes "are": without a god the result is "you are", for the nameless god "your
    // god is".
    if (with_verb)
        text += god == GOD_NO_GOD ? " are" : " is";
    return capital ? uppercase_first(text) : text;
}

// Replaces every occurrence in place; later steps see the result.
static void replace(std::string& text, const std::string& find, const std::string& with)
{
    text = replace_all(text, find, with);
}

// The foe of a speaking monster: a peaceful one without a monster to fight
// talks to the player.
static actor* speech_foe(const monsters& mon)
{
    // The result may be null when the monster has no foe; the caller tests for that.
    if (!monster_is_peaceful(mon) || mon.foe < MAX_MONSTERS)
        return monster_foe(mon);
    return &you;
}

// The foe's placeholders when the foe is a monster; returns the insult word.
static std::string fill_monster_foe(std::string& text, const monsters& foe, int kind)
{
    std::string foe_name;
    if (!you.can_see(&foe) && !yorel_state.arena)
        foe_name = "something";
    else if (monster_is_friendly(foe) && !mons_type_unique(foe.type) && !yorel_state.arena)
    {
        // "your goblin", without the possessive ending.
        foe_name = foe.name(DESC_NOCAP_YOUR, false);
        // The name is cut at its first apostrophe; without one, find gives npos and substr keeps
        // the whole name.
        foe_name = foe_name.substr(0, foe_name.find('\''));
    }
    else
        foe_name = foe.name(DESC_NOCAP_THE, false);

    // Saying and shouting go "to" the foe, the other kinds "at" it: kind 4 turns "@says@ @to_foe@"
    // into "roars at the goblin". This pair must be handled before the plain " @to_foe@" below,
    // which would otherwise consume it and write "to" for every kind.
    const std::string link = (kind == 0 || kind == 1 || kind == 18) ? "to" : "at";
    replace(text, "@says@ @to_foe@", "@says@ " + link + " @foe@");
    replace(text, " @to_foe@", " to @foe@");
    replace(text, " @at_foe@", " at @foe@");
    replace(text, "@foe,@", "@foe@,");
    // The steps up to here only rewrite other forms into @foe@, so the name itself must be filled
    // in after them.
    replace(text, "@foe_possessive@", "@foe@'s");
    replace(text, "@foe@", foe_name);
    replace(text, "@Foe@", uppercase_first(foe_name));
    if (mons_is_named(foe))
        replace(text, "@foe_name@", foe.name(DESC_PLAIN, true));

    replace(text, "@foe_species@", monster_type_name(mons_species(foe.type), DESC_PLAIN));
    const std::string genus = monster_type_name(mons_genus(foe.type), DESC_PLAIN);
    replace(text, "@foe_genus@", genus);
    replace(text, "@foe_genus_plural@", pluralise(genus));
    return genus;
}

// The foe's placeholders when the foe is the player; returns the insult word.
static std::string fill_player_foe(std::string& text)
{
    const std::string genus = species_display_name(you.species, 1, true);
    // Speech to the player names no addressee, so the placeholder goes together with the space
    // before it.
    replace(text, " @to_foe@", "");
    replace(text, " @at_foe@", "");
    // This marker must go before "@player" is rewritten below, or it would become "@foe_only@" and
    // stay in the text.
    replace(text, "@player_only@", "");
    replace(text, " @foe,@", ",");
    // Matching without the closing @ turns a whole family at once: "@player_genus@" becomes
    // "@foe_genus@", which a later step fills. The rewrite therefore has to come before the @foe
    // steps.
    replace(text, "@player", "@foe");
    replace(text, "@Player", "@Foe");
    replace(text, "@foe_possessive@", "your");
    replace(text, "@foe@", "you");
    replace(text, "@Foe@", "You");
    replace(text, "@foe_name@", you.your_name);
    replace(text, "@foe_species@", species_display_name(you.species, 1));
    replace(text, "@foe_genus@", genus);

    std::string plural;
    if (species_in_genus(GENPC_ELVEN, you.species) || species_in_genus(GENPC_DWARVEN, you.species))
        plural = genus.substr(0, genus.find('f')) + "ves";
    else if (you.species == SP_DEMONSPAWN)
        plural = genus;
    else
        plural = genus + "s";
    replace(text, "@foe_genus_plural@", plural);
    return genus;
}

// The features a creature can stand on: the first one that is not a wall,
// statue or idol up to the last shop.
constexpr int FIRST_STANDING_FEATURE = 31;
constexpr int LAST_STANDING_FEATURE = DNGN_ABANDONED_SHOP;

static std::string surface_word(int feat)
{
    if (feat < FIRST_STANDING_FEATURE || feat > LAST_STANDING_FEATURE)
        return "buggy surface";
    if (feat == DNGN_LAVA)
        return "lava";
    if (is_water_feature(feat))
        return "water";
    if (is_altar_feature(feat))
        return "altar";
    // Whatever else lies in the range counts as ground, shops included.
    return "ground";
}

// A body word and its plural; the plural placeholder shows `no_plural` when
// the word has none.
static void fill_body_word(std::string& text, const std::string& singular_key,
                           const std::string& plural_key, const std::string& no_plural,
                           std::string (monsters::*word)(bool, bool*) const, const monsters& mon)
{
    // Starts as true, so a word counts as having a plural unless the singular call clears the
    // flag. For the key "hand" the four steps below fill @hand@, @Hand@, @hands@ and @Hands@.
    bool can_plural = true;
    const std::string singular = (mon.*word)(false, &can_plural);
    const std::string plural = can_plural ? (mon.*word)(true, nullptr) : no_plural;
    replace(text, "@" + singular_key + "@", singular);
    replace(text, "@" + uppercase_first(singular_key) + "@", uppercase_first(singular));
    replace(text, "@" + plural_key + "@", plural);
    replace(text, "@" + uppercase_first(plural_key) + "@", uppercase_first(plural));
}

std::string placeholder_substitution(const std::string& source, const monsters& mon,
                                     int speech_kind)
{
    std::string text = source;

    actor* foe = speech_foe(mon);
    // The kind must be settled before the foe is filled in, because the choice between "to" and
    // "at" depends on it. The monster's own shout kind takes the place of an invalid one.
    if (!valid_speech_kind(speech_kind))
        speech_kind = mons_type_shout(mon.type, false);

    std::string insult_word;
    name_detail_level the_kind = DESC_NOCAP_THE;
    name_detail_level The_kind = DESC_CAP_THE;

    if (foe && foe->atype() == ACT_MONSTER)
        insult_word = fill_monster_foe(text, *static_cast<const monsters*>(foe), speech_kind);
    else if (foe)
        insult_word = fill_player_foe(text);

    const bool seen = you.can_see(&mon);
    if (mons_is_named(mon) && seen)
    {
        const std::string name = mon.name(DESC_CAP_THE, false);
        // A named monster that is seen takes these four forms here, so the later steps for them
        // find nothing left to replace.
        for (const char* key :
             {"@the_something@", "@The_something@", "@the_monster@", "@The_monster@"})
        {
            replace(text, key, name);
        }
    }
    else if (mon.attitude == ATT_FRIENDLY && !mons_type_unique(mon.type) && !yorel_state.arena
             && seen)
    {
        // The plain form drops the article, since "your" now stands before the name:
        // "@the_monster@" ends as "your goblin".
        the_kind = The_kind = DESC_PLAIN;
        replace(text, "@the_something@", "your @the_something@");
        replace(text, "@The_something@", "Your @The_something@");
        replace(text, "@the_monster@", "your @the_monster@");
        // This has to follow the step for "@the_monster@": the other way round, the lower-case
        // form written here would get a second "your" and end as "Your your goblin".
        replace(text, "@The_monster@", "Your @the_monster@");
    }

    // The cell's visibility is asked apart from the monster's, so an unseen monster on a visible
    // cell still gets its real surface and feature.
    if (player_sees_cell(mon.pos()))
    {
        const int feat = grd(mon.pos());
        replace(text, "@surface@", surface_word(feat));
        replace(text, "@feature@", plain_feature_name(feat, TRAP_TYPE_UNKNOWN, false));
    }
    else
    {
        replace(text, "@surface@", "buggy unseen surface");
        replace(text, "@feature@", "buggy unseen feature");
    }

    if (seen)
    {
        replace(text, "@something@", mon.name(DESC_PLAIN, false));
        replace(text, "@a_something@", mon.name(DESC_NOCAP_A, false));
        // The article form was chosen above: plain for a friendly monster that already has its
        // "your", otherwise with "the".
        replace(text, "@the_something@", mon.name(the_kind, false));
        replace(text, "@Something@", uppercase_first(mon.name(DESC_PLAIN, false)));
        replace(text, "@A_something@", mon.name(DESC_CAP_A, false));
        replace(text, "@The_something@", mon.name(The_kind, false));
    }
    else
    {
        replace(text, "@something@", "something");
        replace(text, "@a_something@", "something");
        replace(text, "@the_something@", "something");
        replace(text, "@Something@", "Something");
        replace(text, "@A_something@", "Something");
        replace(text, "@The_something@", "Something");
    }

    // When the player is the foe this has already been rewritten and filled as @foe_name@; the
    // step serves a monster foe or none.
    replace(text, "@player_name@", you.your_name);

    // Unlike the @something@ family, these forms ask for the monster's name even when the player
    // does not see it.
    replace(text, "@monster@", mon.name(DESC_PLAIN, false));
    replace(text, "@a_monster@", mon.name(DESC_NOCAP_A, false));
    replace(text, "@the_monster@", mon.name(the_kind, false));
    replace(text, "@Monster@", uppercase_first(mon.name(DESC_PLAIN, false)));
    replace(text, "@A_monster@", mon.name(DESC_CAP_A, false));
    replace(text, "@The_monster@", mon.name(The_kind, false));

    replace(text, "@Pronoun@", mon.pronoun(PRONOUN_CAP, false));
    replace(text, "@pronoun@", mon.pronoun(PRONOUN_NOCAP, false));
    replace(text, "@Possessive@", mon.pronoun(PRONOUN_CAP_POSSESSIVE, false));
    replace(text, "@possessive@", mon.pronoun(PRONOUN_NOCAP_POSSESSIVE, false));

    fill_body_word(text, "hand", "hands", "NO PLURAL HANDS", &monsters::hand_name, mon);
    fill_body_word(text, "arm", "arms", "NO PLURAL ARMS", &monsters::arm_name, mon);
    fill_body_word(text, "foot", "feet", "NO PLURAL FOOT", &monsters::foot_name, mon);

    if (foe)
    {
        // These three speak of the god of the foe, while @God@ and @possessive_God@ below speak of
        // the speaker's own.
        const int god = foe->worshipped_god();
        replace(text, "@god_is@", god_name_for_speech(god, true, false));
        replace(text, "@God_is@", god_name_for_speech(god, true, true));
        replace(text, "@foe_god@", god_name_for_speech(god, false, false));
    }

    if (mon.god == GOD_NO_GOD)
    {
        replace(text, "@God@", "NO GOD");
        replace(text, "@possessive_God@", "NO GOD");
    }
    else if (mon.god == GOD_NAMELESS)
    {
        replace(text, "@God@", "a god");
        // The nameless god is told through the speaker's possessive pronoun, giving for example
        // "his god".
        replace(text, "@possessive_God@", mon.pronoun(PRONOUN_NOCAP_POSSESSIVE, false) + " god");
    }
    else
    {
        const std::string god = god_display_name(mon.god, false);
        replace(text, "@God@", god);
        replace(text, "@possessive_God@", god);
    }

    // Insults are drawn only when the text asks for one. Each placeholder is drawn once, so
    // repeats of the same one in a text show the same word.
    if (text.find("@species_insult_") != std::string::npos)
    {
        replace(text, "@species_insult_adj1@", monster_insult(insult_word, "adj1"));
        replace(text, "@species_insult_adj2@", monster_insult(insult_word, "adj2"));
        replace(text, "@species_insult_noun@", monster_insult(insult_word, "noun"));
    }

    // The verb comes last because the foe step looks for "@says@ @to_foe@" and needs the
    // placeholder intact. It is looked up even when the text has no @says@, so an invalid kind
    // prints its diagnostic either way.
    replace(text, "@says@", speech_verb_for(speech_kind));
    // Possessives are put right only now, when the names they belong to are all in the text.
    return fix_possessives(text);
}
