/*
 * Picks a line for a monster and passes it on for printing. monster_say first has read_situation
 * fill the prefix words, the restrictions and the foe, then tries keys from the most specific to
 * the most general. Each key goes through get_speech_for_key (death suffix), lookup_with_defaults
 * (tested draws, then default keys) and speech_lookup_prefixed (dropping words). The reply steers
 * the search: an empty text or "__NEXT" moves on to a later key, "__NONE" normally ends it in
 * silence. The prefix list is shared by the stages and grows between them, so their order decides
 * which keys are asked for.
 */
#include "monster_rules/mon_speech.h"

#include <cctype>

#include "foundation/command_type.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_speech_lines.h"
#include "monsters/enchantments.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "textdb/database.h"
#include "world/branch.h"

REVISION("$Rev: 10562 $");

// The counted tries of one lookup, and the bound on the uncounted redraws of
// an empty draw after the first (an entry whose alternatives are sometimes
// empty would otherwise be drawn for ever).
static const int SPEECH_TRIES = 10;
static const int SPEECH_REDRAWS = 100;

// "unbeliever", which god_word can also give, is not counted here, so speech_lookup_prefixed keeps
// that word through its retries.
static bool is_god_word(const std::string& word)
{
    return word == "beogh" || word == "good god" || word == "evil god";
}

// No text, or a text that asks for the next, more general key.
static bool bad_speech(const std::string& text) { return text.empty() || text == "__NEXT"; }

// In the Abyss the banished flag alone neither forces speech nor earns the suffix.
static bool monster_banished_here(const monsters& mon)
{
    return (mon.flags & MF_BANISHED) && you.level_type != LEVEL_ABYSS;
}

static bool summons_ran_out(const monsters& mon)
{
    int duration = 0;
    return mon.is_summoned(&duration, nullptr) && duration <= 0;
}

// The first match wins, so a banished monster with no hit points left counts as killed. The
// leading space joins the suffix to the key: "orc" becomes "orc killed".
static std::string death_suffix(const monsters& mon)
{
    if (mon.hp <= 0)
        return " killed";
    if (monster_banished_here(mon))
        return " banished";
    if (summons_ran_out(mon))
        return " unsummoned";
    return "";
}

bool speech_is_unsuitable(const std::string& text, bool no_player, bool no_foe, bool no_foe_name,
                          bool no_god, bool unseen)
{
    auto has = [&text](const char* marker) { return text.find(marker) != std::string::npos; };
    if (no_player)
    {
        // ":You" finds a sentence that follows a channel prefix, as in "VISUAL:You shiver"; the
        // loop below finds the same word at the start of a line without a prefix, and "Your" with
        // it.
        if (has("@player") || has("@Player") || has(":You"))
            return true;
        for (const std::string& line : split_string("\n", text, true, false))
        {
            if (line.compare(0, 3, "You") == 0)
                return true;
            // The size test comes first because the subtraction is unsigned: on a three-letter
            // line it would wrap to a huge position and compare would throw.
            if (line.size() >= 4 && line.compare(line.size() - 4, 4, "you.") == 0)
                return true;
        }
    }
    if (no_foe && (has("@foe") || has("@Foe") || has("foe@") || has("@species")))
        return true;
    if (no_god && (has("_god@") || has("@god_")))
        return true;
    if (no_foe_name && has("@foe_name@"))
        return true;
    // One VISUAL line rules out the whole text, even when its other lines could be heard.
    if (unseen && has("VISUAL"))
        return true;
    return false;
}

// Retries by calling itself with more drop flags, and only while the database gives nothing;
// "__NEXT" counts as an answer. For "hostile silenced related evil god orc" the later keys are
// "silenced related evil god orc", "silenced related orc", "silenced evil god orc", "silenced orc"
// and, half the time, "orc". Words outside the four classes, such as "fleeing", stay in each key.
std::string speech_lookup_prefixed(const std::vector<std::string>& prefixes, const std::string& key,
                                   bool drop_hostile, bool drop_related, bool drop_god,
                                   bool drop_silenced)
{
    // These record the classes still present in this key, not those in the list. A dropped word
    // leaves its flag false, so no retry repeats the same drop and the recursion ends.
    bool hostile = false, related = false, god = false, silenced = false;
    std::string full;
    for (const std::string& word : prefixes)
    {
        if (word == "hostile")
        {
            if (drop_hostile)
                continue;
            hostile = true;
        }
        else if (word == "related")
        {
            if (drop_related)
                continue;
            related = true;
        }
        else if (word == "silenced")
        {
            if (drop_silenced)
                continue;
            silenced = true;
        }
        else if (is_god_word(word))
        {
            if (drop_god)
                continue;
            god = true;
        }
        full += word + " ";
    }
    full += key;

    const std::string text = lookup_speech_string(full);
    if (!text.empty())
        return text;

    // Each retry names exactly the classes it leaves out, so the words come
    // back and go again in a fixed order: hostile, then the god word, then
    // "related" (the god word back), then both, and last, at random, the
    // silence.
    if (hostile)
        return speech_lookup_prefixed(prefixes, key, true, false, false, false);
    if (related)
    {
        if (god)
            return speech_lookup_prefixed(prefixes, key, true, false, true, false);
        return speech_lookup_prefixed(prefixes, key, true, true, false, false);
    }
    if (god)
        return speech_lookup_prefixed(prefixes, key, true, true, true, false);
    if (silenced && coinflip())
        return speech_lookup_prefixed(prefixes, key, true, true, true, true);
    return text;
}

// The ten counted tries over a draw: an empty first draw ends at once, a
// later empty draw is drawn again (within the redraw bound), an unsuitable
// text counts as a try. A draw that marks its text unfiltered is taken as it
// is.
template <typename Draw>
static std::string suitable_draw(Draw draw, bool no_player, bool no_foe, bool no_foe_name,
                                 bool no_god, bool unseen)
{
    // The redraw count runs over the whole call and is not reset by a new try: once a text has
    // been rejected, 100 empty draws are repeated and the next one gives up.
    int redraws = 0;
    for (int tries = 0; tries < SPEECH_TRIES;)
    {
        bool unfiltered = false;
        const std::string text = draw(unfiltered);
        if (text.empty())
        {
            if (tries == 0 || ++redraws > SPEECH_REDRAWS)
                return "";
            continue;
        }
        if (unfiltered
            || !speech_is_unsuitable(text, no_player, no_foe, no_foe_name, no_god, unseen))
        {
            return text;
        }
        ++tries;
    }
    return "";
}

// The "default " keys: triples, pairs and single prefix words in list order,
// then the key alone; the first entry found.
static std::string default_speech(const std::vector<std::string>& prefixes, const std::string& key)
{
    // With prefixes a, b and c the order is "a b c", "a b", "a c", "b c", "a", "b", "c", then no
    // prefix. Words keep their list order, so an entry that names them in another order is not
    // found. Four prefixes give four triples but no key with all four.
    const size_t n = prefixes.size();
    std::string text;
    auto attempt = [&](const std::string& words)
    {
        text = lookup_speech_string("default " + words + key);
        return !text.empty();
    };
    if (n >= 3)
        for (size_t a = 0; a < n; ++a)
            for (size_t b = a + 1; b < n; ++b)
                for (size_t c = b + 1; c < n; ++c)
                    if (attempt(prefixes[a] + " " + prefixes[b] + " " + prefixes[c] + " "))
                        return text;
    if (n >= 2)
        for (size_t a = 0; a < n; ++a)
            for (size_t b = a + 1; b < n; ++b)
                if (attempt(prefixes[a] + " " + prefixes[b] + " "))
                    return text;
    for (size_t a = 0; a < n; ++a)
        if (attempt(prefixes[a] + " "))
            return text;
    attempt("");
    return text;
}

// The tested prefixed draws, then the default keys; `from_default` tells
// the caller that the text is a default entry, which no restriction filters.
static std::string lookup_with_defaults(const std::vector<std::string>& prefixes,
                                        const std::string& key, bool no_player, bool no_foe,
                                        bool no_foe_name, bool no_god, bool unseen,
                                        bool& from_default)
{
    from_default = false;
    const std::string text = suitable_draw(
        [&](bool&) { return speech_lookup_prefixed(prefixes, key, false, false, false, false); },
        no_player, no_foe, no_foe_name, no_god, unseen);
    if (!text.empty())
        return text;
    // Set even if no default entry is found; suitable_draw tests for an empty text before it looks
    // at the mark.
    from_default = true;
    return default_speech(prefixes, key);
}

// For callers that need not know whether the text came from a default key. The monster is not
// consulted, so a death suffix must already be in the key.
std::string speech_lookup_with_defaults(const std::vector<std::string>& prefixes,
                                        const std::string& key, const monsters&, bool no_player,
                                        bool no_foe, bool no_foe_name, bool no_god, bool unseen)
{
    bool from_default = false;
    return lookup_with_defaults(prefixes, key, no_player, no_foe, no_foe_name, no_god, unseen,
                                from_default);
}

std::string get_speech_for_key(const std::vector<std::string>& prefixes, std::string& key,
                               const monsters& mon, bool no_player, bool no_foe, bool no_foe_name,
                               bool no_god, bool unseen)
{
    // The caller's string is changed, so passing it in twice would give "orc killed killed".
    key += death_suffix(mon);
    // The first draw settles this loop: a prefixed text has already passed the same restrictions,
    // a default text is marked unfiltered, and an empty one ends the search.
    return suitable_draw(
        [&](bool& unfiltered)
        {
            return lookup_with_defaults(prefixes, key, no_player, no_foe, no_foe_name, no_god,
                                        unseen, unfiltered);
        },
        no_player, no_foe, no_foe_name, no_god, unseen);
}

namespace
{
// What one call of monster_say knows of the speaker's situation.
struct speech_situation
{
    // The order of the words is part of the database key, so pushing them in another order asks
    // for different entries.
    std::vector<std::string> prefixes;
    bool no_player = false;
    bool no_foe = false;
    bool no_foe_name = false;
    bool no_god = false;
    bool unseen = false;
};
} // namespace

// The speaker is made to speak whatever its state: it is dying, leaving or
// being looked at.
static bool speech_is_forced(const monsters& mon)
{
    return !mon.alive() || monster_banished_here(mon) || summons_ran_out(mon)
           || yorel_state.prev_cmd == CMD_LOOK_AROUND;
}

// Whom the speaker addresses.
static actor* speech_foe(const monsters& mon)
{
    // A peaceful monster outside the arena speaks to the player unless its foe is a monster index.
    // The others speak to their own foe, which may be null.
    if (yorel_state.arena || !monster_is_peaceful(mon) || mon.foe < MAX_MONSTERS)
        return monster_foe(mon);
    return &you;
}

static bool foe_lacks_name(const actor* foe)
{
    // A missing foe counts as nameless and the player as named. The cast below is valid only
    // because the type of actor has been checked by then.
    if (!foe)
        return true;
    if (foe->atype() != ACT_MONSTER)
        return false;
    const monsters& other = *static_cast<const monsters*>(foe);
    return !mons_is_named(other) || other.type == MONS_ROYAL_JELLY
           || (other.flags & (MF_NAME_AFTER_KIND | MF_NAME_BEFORE_KIND));
}

static bool speaker_is_related(const monsters& mon, const actor* foe)
{
    if (!foe || foe->atype() == ACT_PLAYER)
        return monster_is_player_kind(mon.type, monster_intelligence(mon) <= MIND_ANIMAL);
    return mons_genus(mon.monster_species()) == mons_genus(foe->monster_species());
}

// The word the gods add: an orc's faith under Beogh, else the goodness or
// evil of the foe's god (the player's with no foe).
static std::string god_word(const monsters& mon, const actor* foe)
{
    // A charmed or summoned orc is not judged by its faith and falls through to the god of its
    // foe.
    if (you.religion == GOD_BEOGH && mons_genus(mon.type) == MONS_ORC
        && !has_enchantment(mon, ENCH_CHARM) && !mon.is_summoned(nullptr, nullptr))
    {
        return mon.god == GOD_BEOGH ? "beogh" : "unbeliever";
    }
    const int god = foe ? foe->worshipped_god() : yorel_state.arena ? GOD_NO_GOD : you.religion;
    if (god_is_good(god))
        return "good god";
    if (god_is_evil(god))
        return "evil god";
    return "";
}

// "smart" or "stupid" by body shape and intelligence, or nothing.
static std::string wit_word(int shape, int glyph, int intel)
{
    // The tests rely on the order of the shape constants, each catching what the earlier ones let
    // through, so a shape inserted between them changes group. The word marks a mind unusual for
    // the body: MIND_ANIMAL is "stupid" up to the naga shape, while the blob group can only be
    // "smart".
    if (shape <= MON_SHAPE_NAGA)
        return intel <= MIND_ANIMAL ? "stupid" : "";
    if (shape <= MON_SHAPE_FISH)
    {
        if (glyph == 'w')
            return intel > MIND_INSECT ? "smart" : intel <= MIND_NONE ? "stupid" : "";
        return intel > MIND_ANIMAL ? "smart" : intel <= MIND_INSECT ? "stupid" : "";
    }
    if (shape <= MON_SHAPE_SNAIL)
        return intel > MIND_INSECT ? "smart" : intel <= MIND_NONE ? "stupid" : "";
    if (shape <= MON_SHAPE_BLOB)
        return intel > MIND_NONE ? "smart" : "";
    return "";
}

static std::string glyph_key(int glyph)
{
    // Gives "'o'" for o and "'cap-O'" for O, so the two keys differ by more than letter case. The
    // cast to unsigned char is needed because isupper is undefined for negative values.
    const char c = static_cast<char>(glyph);
    return std::string("'") + (std::isupper(static_cast<unsigned char>(c)) ? "cap-" : "") + c + "'";
}

// False when the monster keeps quiet; otherwise fills the situation.
static bool read_situation(monsters& mon, speech_situation& s, actor*& foe)
{
    const bool forced = speech_is_forced(mon);
    // The rolls are separate and add up: a charmed monster in a silenced cell must pass two
    // one-in-three chances, so it speaks about once in nine. A forced speaker skips them all, and
    // the coin flip for neutrals too.
    if (!forced)
    {
        if (!you.can_see(&mon) && !mon.confused())
            return false;
        if (square_silenced(mon.pos()) && mons_type_shout(mon.type) != SHOUT_SILENT
            && !one_chance_in(3))
        {
            return false;
        }
        if (has_enchantment(mon, ENCH_BERS))
            return false;
        if (has_enchantment(mon, ENCH_BLOOD_LUST) && !one_chance_in(3))
            return false;
        if (has_enchantment(mon, ENCH_CHARM) && !one_chance_in(3))
            return false;
    }

    foe = speech_foe(mon);
    if (monster_is_neutral(mon))
    {
        if (!forced && coinflip())
            return false;
        s.prefixes.push_back("neutral");
    }
    else if (monster_is_friendly(mon) && !yorel_state.arena)
        s.prefixes.push_back("friendly");
    else
        s.prefixes.push_back("hostile");
    if (monster_is_fleeing(mon))
        s.prefixes.push_back("fleeing");
    if (square_silenced(mon.pos()))
        s.prefixes.push_back("silenced");
    if (mon.confused())
        s.prefixes.push_back("confused");
    if (speaker_is_related(mon, foe))
        s.prefixes.push_back("related");
    const std::string god = god_word(mon, foe);
    if (!god.empty())
        s.prefixes.push_back(god);

    const bool foe_is_monster = foe && foe->atype() == ACT_MONSTER;
    // A hostile monster fighting another monster must not address the player; one whose foe is the
    // player may.
    s.no_player = yorel_state.arena || (!monster_is_peaceful(mon) && (!foe || foe_is_monster));
    s.no_foe = !foe;
    s.no_foe_name = foe_lacks_name(foe);
    // A player without a god does not set this; only a missing foe or a godless monster does.
    s.no_god = !foe || (foe_is_monster && foe->worshipped_god() == GOD_NO_GOD);
    s.unseen = !you.can_see(&mon);
    return true;
}

bool monster_say(monsters& mon)
{
    ASSERT(!invalid_monster_class(mon.type));

    speech_situation s;
    actor* foe = nullptr;
    if (!read_situation(mon, s, foe))
        return false;

    // The key is taken by value because get_speech_for_key appends to it. The situation is
    // captured by reference, so words added to the prefixes later on reach the later calls.
    auto say = [&](std::string key)
    {
        return get_speech_for_key(s.prefixes, key, mon, s.no_player, s.no_foe, s.no_foe_name,
                                  s.no_god, s.unseen);
    };

    std::string msg;
    if (mon.type == MONS_PLAYER_GHOST)
    {
        // A ghost's own keys are looked up as they are: no suffix, no
        // fall-backs and no filter.
        std::string words;
        for (const std::string& word : s.prefixes)
            words += word + " ";
        // The job is checked against its range before it is used for a name. Without a ghost
        // record or a valid job the text stays empty and the general ghost key is asked for.
        if (mon.ghost && mon.ghost->job >= 0 && mon.ghost->job < NUM_JOBS)
            msg = lookup_speech_string(words + job_display_name(mon.ghost->job) + " player ghost");
        if (bad_speech(msg))
            msg = lookup_speech_string(words + "player ghost");
    }
    else if (mon.type == MONS_PANDEMONIUM_LORD)
        msg = say("pandemonium lord");
    else
    {
        const int shape = monster_shape(mon);
        // A given name is used as a key only for casters, or for a monster with a mind above
        // animal, a voice and a body shape up to the naga.
        if (!mon.given_name.empty()
            && ((mons_type_flag(mon.type, MSF_WIZARD)
                 || mons_type_flag(mon.type, MSF_DIVINE_CASTER))
                || (monster_intelligence(mon) > MIND_ANIMAL
                    && mons_type_shout(mon.type) != SHOUT_SILENT && shape <= MON_SHAPE_NAGA)))
        {
            msg = say(monster_name(mon, DESC_PLAIN, true));
        }
        // "__NEXT" on the own name goes to the genus, past the base name.
        if (msg.empty())
            msg = say(monster_base_name(mon, DESC_PLAIN, true));
    }

    const int genus = mons_genus(mon.type);
    if (bad_speech(msg) && genus != mon.type)
        msg = say(monster_type_name(genus, DESC_PLAIN));
    // "__NONE" does not count as bad speech, so the later stages would not replace it; this test
    // ends the search for the name and genus keys alike.
    if (msg == "__NONE")
        return false;

    // Added only now, so the name and genus keys never hold this word, while the glyph and shape
    // keys begin with it.
    if (monster_is_stationary(mon))
        s.prefixes.insert(s.prefixes.begin(), "stationary");

    const int glyph = monster_glyph(mon.type);
    if (bad_speech(msg))
        msg = say(glyph_key(glyph));
    if (msg == "__NONE")
        return false;

    const int shape = monster_shape(mon);
    const std::string wit = wit_word(shape, glyph, monster_intelligence(mon));
    // Goes in front of "stationary" and after the glyph lookup, so only shape keys see it, as in
    // "stupid stationary hostile" and so on.
    if (!wit.empty())
        s.prefixes.insert(s.prefixes.begin(), wit);

    if (bad_speech(msg))
    {
        msg = say(shape_name(shape));
        if (msg == "__NONE")
            return false;
    }
    if (bad_speech(msg) && shape >= MON_SHAPE_WINGED_HUMANOID && shape <= MON_SHAPE_NAGA)
    {
        // A winged and tailed body tries the tailed key, then the winged one, then the plain
        // humanoid. One "__NONE" is not enough for silence here; both must say so, which is why
        // the first answer is saved before it is overwritten.
        if (shape == MON_SHAPE_WINGED_TAILED_HUMANOID)
        {
            msg = say(shape_name(MON_SHAPE_TAILED_HUMANOID));
            if (bad_speech(msg) || msg == "__NONE")
            {
                const std::string tailed = msg;
                msg = say(shape_name(MON_SHAPE_WINGED_HUMANOID));
                if (tailed == "__NONE" && msg == "__NONE")
                    return false;
                if (msg == "__NONE")
                    msg.clear();
            }
        }
        if (bad_speech(msg) || msg == "__NONE")
            msg = say(shape_name(MON_SHAPE_HUMANOID));
    }

    // No more general key is left after the shapes, so the request cannot be met and goes to the
    // diagnostics channel instead.
    if (msg == "__NEXT")
    {
        mpr_literal("__NEXT used by shape-based speech string for monster '"
                        + monster_name(mon, DESC_PLAIN, true) + "'",
                    MSGCH_DIAGNOSTICS);
        return false;
    }
    if (msg.empty() || msg == "__NONE")
        return false;

    // With the player as foe the marker stays in the text, and speech_to_channels turns a line
    // holding just that into the stock message.
    if (msg.find("__YOU_RESIST") != std::string::npos)
    {
        if (!foe)
            msg = replace_all(msg, "__YOU_RESIST", "__NOTHING_HAPPENS");
        else if (foe->atype() == ACT_MONSTER)
            msg = replace_all(msg, "__YOU_RESIST",
                              you.can_see(foe) ? "@The_monster@ resists." : "__NOTHING_HAPPENS");
    }

    // Silence at either end is enough: lines whose prefix needs hearing are then skipped, and the
    // result may be false although a text was found.
    const bool silenced = square_silenced(you.pos()) || square_silenced(mon.pos());
    return speech_to_channels(mon, msg, MSGCH_TALK, silenced);
}
