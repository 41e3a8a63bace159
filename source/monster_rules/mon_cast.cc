/*
 * Carries out a monster's spell and words the message for it. monster_cast_spell has
 * setup_monster_cast fill the caller's beam, then sends the spell one way: a strike on the spot, a
 * summons, an effect in the switch, or the beam itself, exploded or fired. The message comes
 * before the effect, and its noise may already change the caster's foe. For the message,
 * view_of_cast settles how the cast looks and sounds, cast_keys and choose_cast_entry find a text
 * by that view, and fill_cast_words puts the names in, tracing a copy of the beam.
 */
#include "monster_rules/mon_cast.h"

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "dungeon_rules/noise.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/holy_word_torment.h"
#include "magic/raise_dead.h"
#include "magic/smiting.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_speech_lines.h"
#include "monster_rules/mon_spell_beams.h"
#include "monster_rules/mon_summons.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "textdb/database.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10560 $");

// Spells that act at the target with no bolt flying there. monster_cast_spell splits them again:
// those in explodes_at_target go off as explosions, the rest go to cast_direct_strike, so a spell
// added here alone ends in smite_target.
bool is_direct_effect_spell(int spell)
{
    return spell == SPELL_SMITING || spell == SPELL_BRAIN_FEED || spell == SPELL_FIRE_STORM
           || spell == SPELL_AIRSTRIKE || spell == SPELL_HELLFIRE_BURST;
}

// Exploded at the target without a travelling bolt.
static bool explodes_at_target(int spell)
{
    return spell == SPELL_HELLFIRE_BURST || spell == SPELL_FIRE_STORM;
}

// Blinks, healing, rage, raising, torment, the cantrip and the summons have
// no beam of their own.
static bool cast_needs_no_beam(int spell)
{
    switch (spell)
    {
    case SPELL_CONTROLLED_BLINK:
    case SPELL_MAJOR_HEALING:
    case SPELL_BLINK:
    case SPELL_ANIMATE_DEAD:
    case SPELL_BERSERKER_RAGE:
    case SPELL_SYMBOL_OF_TORMENT:
    case SPELL_CANTRIP:
        return true;
    default:
        // Summons are asked of the same predicate that monster_cast_spell uses to route them, so a
        // new summon needs no case here.
        return is_monster_summon_spell(spell);
    }
}

// Prepares the caller's beam for the spell. A target the caller has already set is kept, and (0,0)
// counts as unset. The early returns leave the other beam fields as the caller had them, since
// those spells never fire the beam.
void setup_monster_cast(monsters& mon, beam& pbolt, int spell)
{
    // The default power, which the spell's own bolt may replace below. A caster with 10 hit dice
    // gets 40.
    pbolt.effect_power = spell == SPELL_TELEPORT_SELF ? 2000 : 4 * mon.hit_dice;
    pbolt.firer_index = mon.monster_index();
    if (pbolt.target.origin())
        pbolt.target = mon.target;

    if (spell == SPELL_SMITING || spell == SPELL_BRAIN_FEED)
    {
        pbolt.range = 0;
        return;
    }
    if (cast_needs_no_beam(spell))
        return;

    // The bolt is built from three times the default power: 10 hit dice give 120 here against 40
    // above.
    const beam theirs = monster_spell_bolt(mon, spell, 12 * mon.hit_dice);
    pbolt.colour = theirs.colour;
    pbolt.range = theirs.range;
    pbolt.to_hit = theirs.to_hit;
    pbolt.damage = theirs.damage;
    // A power of -1 means the bolt sets none of its own, so the default from the hit dice stays.
    if (theirs.effect_power != -1)
        pbolt.effect_power = theirs.effect_power;
    pbolt.glyph = theirs.glyph;
    pbolt.flavour = theirs.flavour;
    pbolt.killer = theirs.killer;
    pbolt.name = theirs.name;
    pbolt.brief_name = theirs.brief_name;
    pbolt.passes_through = theirs.passes_through;
    pbolt.is_explosion = theirs.is_explosion;
    // The cloud spells leave their cloud where they end.
    pbolt.bursts_into_cloud = theirs.bursts_into_cloud;
    pbolt.ex_size = theirs.ex_size;
    pbolt.foe_percent_needed = theirs.foe_percent_needed;
    pbolt.source = mon.pos();
    // The caller may have used the same beam for tracing; the flag must be off for the real shot.
    pbolt.is_tracer = false;
    // The death cause names the bolt; enchantments kill no one by name.
    if (pbolt.is_enchantment())
        pbolt.cause_text.clear();
    else
        pbolt.cause_text = pbolt.name;

    // These spells work on the caster, so its own cell replaces even a target the caller had set.
    if (spell == SPELL_HASTE || spell == SPELL_INVISIBILITY || spell == SPELL_MINOR_HEALING
        || spell == SPELL_TELEPORT_SELF)
    {
        pbolt.target = mon.pos();
    }
}

// The harmless cantrip: a flourish seen on the caster, or a feeling of
// unease for the player.
static void cast_cantrip(monsters& mon, bool near)
{
    if (!near)
        return;
    const bool friendly = monster_is_friendly(mon);
    const int channel = friendly ? MSGCH_FRIEND_ENCHANT : MSGCH_MONSTER_ENCHANT;
    // A hostile caster in the arena, or with the player in a sanctuary, shows only the glow.
    // Otherwise the glow has two chances in three, and the last third is split evenly between the
    // two feelings, one in six each.
    if (!friendly && (cell_in_sanctuary(you.pos()) || yorel_state.arena || x_in_y_chance(2, 3)))
    {
        static const char* const glows[] = {" glows brightly for a moment.", " looks stronger.",
                                            " becomes somewhat translucent.",
                                            "'s eyes start to glow."};
        // The roll must match the number of entries in glows.
        monster_message(mon, glows[random2(4)], channel);
    }
    else if (friendly)
        monster_message(mon, " shimmers for a moment.", channel);
    else
        mpr(coinflip() ? "You feel troubled." : "You feel a wave of unholy energy pass over you.",
            MSGCH_PLAIN);
}

// What a caster of Blink Other may say first.
static void blink_other_speech(monsters& mon)
{
    // The key is the monster's plain name followed by " blink_other"; an empty entry or "__NONE"
    // means that it says nothing.
    const std::string text = lookup_speech_string(mon.name(DESC_PLAIN, false) + " blink_other");
    if (text.empty() || text == "__NONE")
        return;
    // Silence on either side, at the player's cell or the caster's, makes the speech a silent one.
    speech_to_channels(mon, text, MSGCH_TALK,
                       square_silenced(you.pos()) || square_silenced(mon.pos()));
}

// Smiting, Brain Feed and Airstrike strike their target where it stands.
static void cast_direct_strike(monsters& mon, beam& pbolt, int spell, bool near, bool say)
{
    actor* target = nullptr;
    // A caster without a foe is treated as striking the player. If the player is not near, the
    // cast ends with neither message nor effect.
    if (mon.foe == MHITNOT || mon.foe == MHITYOU)
    {
        if (!near)
            return;
        if (say)
            monster_cast_message(mon, pbolt, spell);
        target = &you;
    }
    else
    {
        // The foe is looked up before the message: the message's noise may
        // make the caster pick a new foe, but the spell was cast at the old.
        target = monster_foe(mon);
        if (say)
            monster_cast_message(mon, pbolt, spell);
    }
    // A foe that was gone when the spell was cast leaves nothing to strike.
    if (target)
        smite_target(mon, spell, pbolt, target);
}

// Casts the spell at once; choosing it is the caller's task. The beam is set up first because the
// message, the target check and the effect all read it.
void monster_cast_spell(monsters& mon, beam& pbolt, int spell, bool do_cast_message)
{
    setup_monster_cast(mon, pbolt, spell);
    // In the arena the player always counts as near, whatever the caster sees.
    const bool near = yorel_state.arena || sees_target_index(mon, MHITYOU);
    // The cantrip words itself in cast_cantrip, so the general message is left out for it.
    const bool say = do_cast_message && spell != SPELL_CANTRIP;

    if (is_direct_effect_spell(spell) && !explodes_at_target(spell))
    {
        cast_direct_strike(mon, pbolt, spell, near, say);
        return;
    }

    const unsigned flags = spell_flags_of(spell);
    ASSERT(!(flags & (SPFLAG_TESTING | SPFLAG_MAPPING)));
    // A spell that takes a target needs one on the map. setup_monster_cast has by now replaced an
    // unset target with the monster's own.
    ASSERT(!(flags & SPFLAG_TARGETING_MASK) || in_bounds(pbolt.target));

    if (say)
        monster_cast_message(mon, pbolt, spell);

    // Priests and innate casters lend their god to what they call; a
    // wizard's magic is its own.
    const int god =
        (mons_type_flag(mon.type, MSF_DIVINE_CASTER) || !mons_type_flag(mon.type, MSF_WIZARD))
            ? mon.god
            : GOD_NO_GOD;

    if (is_monster_summon_spell(spell))
    {
        monster_cast_summon(mon, near, spell, god);
        return;
    }
    switch (spell)
    {
    case SPELL_MAJOR_HEALING:
        // The healing is at least 50 plus a random part that grows with hit dice: 10 hit dice pass
        // 100 to random2avg. The message appears only if monster_heal reports success.
        if (monster_heal(mon, 50 + random2avg(10 * mon.hit_dice, 2)))
            monster_message(mon, " is healed.", MSGCH_PLAIN);
        return;
    case SPELL_BERSERKER_RAGE:
        mon.go_berserk(true);
        return;
    case SPELL_ANIMATE_DEAD:
        raise_corpses_around(&mon, monster_summon_behaviour(mon), mon.foe, god, true);
        return;
    case SPELL_SYMBOL_OF_TORMENT:
        // A friendly caster, or one that is not near the player, has its torment come to nothing,
        // though the cast message has already been given.
        if (near && !monster_is_friendly(mon))
            torment_area(mon.monster_index(), mon.pos());
        return;
    case SPELL_CANTRIP:
        cast_cantrip(mon, near);
        return;
    // Only the speech is special here: the case breaks instead of returning, so the beam is still
    // fired below.
    case SPELL_BLINK_OTHER:
        blink_other_speech(mon);
        break;
    default:
        break;
    }

    redraw_dungeon_view(true, true);
    if (explodes_at_target(spell))
    {
        const actor* foe = monster_foe(mon);
        // The explosion is shown if the foe is the player or stands in a cell the player sees.
        // With no foe it still goes off, but unshown.
        const bool show = foe && (foe == &you || player_sees_cell(foe->pos()));
        pbolt.in_explosion_phase = false;
        pbolt.explode(show);
        return;
    }
    pbolt.fire();
}

// ---------------------------------------------------------------------------
// Casting messages

namespace
{
// How the cast looks and sounds, worked out before any key is built.
struct cast_view
{
    // May differ from the spell actually cast, see spell_for_cast_keys.
    int spell = SPELL_NO_SPELL; // the spell whose keys and noise apply
    bool silent = false;
    bool unseen = false;
    bool innate = false;
    bool beam_visible = false;
    // Whether the text may name a target; if not, no tracer is run for it.
    bool targeted = false;
    int loudness = 0;
};
} // namespace

// A draconian's breath is the splash of its colour for the yellow and the
// mottled ones.
static int spell_for_cast_keys(const monsters& mon, int spell)
{
    if (spell != SPELL_DRACONIAN_BREATH)
        return spell;
    // A breather that is not a draconian is compared by its own type and normally keeps the breath
    // spell.
    const int colour = mons_type_is_draconian(mon.type) ? draconian_subspecies(mon) : mon.type;
    if (colour == MONS_YELLOW_DRACONIAN)
        return SPELL_ACID_SPLASH;
    if (colour == MONS_MOTTLED_DRACONIAN)
        return SPELL_STICKY_FLAME_SPLASH;
    return spell;
}

static cast_view view_of_cast(const monsters& mon, const beam& pbolt, int spell)
{
    cast_view v;
    v.spell = spell_for_cast_keys(mon, spell);
    // These tests read the spell as cast, not v.spell, which may already hold a splash in place of
    // the breath.
    const bool casts_silently =
        (mon.type == MONS_PLAYER_GHOST && spell == SPELL_DRACONIAN_BREATH)
        || (mon.type == MONS_SHADOW_DRAGON && spell != SPELL_DRACONIAN_BREATH);
    v.silent = casts_silently || square_silenced(mon.pos());
    v.unseen = !you.can_see(&mon);

    const unsigned flags = spell_flags_of(v.spell);
    const bool priest = mons_type_flag(mon.type, MSF_DIVINE_CASTER);
    const bool wizard = mons_type_flag(mon.type, MSF_WIZARD);
    const bool demon_caster = mons_type_flag(mon.type, MSF_NEEDS_VOICE);
    // A cast is innate if the monster has none of the three caster flags, or if the spell itself
    // is flagged natural, whoever casts it.
    v.innate = !(priest || wizard || demon_caster) || (flags & SPFLAG_NATURAL);

    // Innate casts make no noise unless the monster or the spell is flagged loud. A dragon is the
    // exception: unless silent, it roars at the same loudness for whatever it casts.
    const bool dragon = mons_genus(mon.type) == MONS_DRAGON;
    if (v.silent)
        v.loudness = 0;
    else if (v.innate && !mons_type_flag(mon.type, MSF_LOUD_INNATE) && !(flags & SPFLAG_AUDIBLE)
             && !dragon)
    {
        v.loudness = 0;
    }
    else
        v.loudness = dragon ? shout_loudness(SHOUT_ROAR) : spell_noise(v.spell);

    // A beam is visible if it has a glyph other than a blank, is no enchantment and has no name
    // starting with '0'. An empty name does not hide it, and the test for it must come before
    // name[0] is read.
    v.beam_visible = pbolt.glyph != 0 && pbolt.glyph != ' '
                     && (pbolt.name.empty() || pbolt.name[0] != '0') && !pbolt.is_enchantment();
    // A spell aimed at the caster's own cell counts as targeted only when its beam can be seen.
    v.targeted = (flags & SPFLAG_TARGETING_MASK) && (pbolt.target != mon.pos() || v.beam_visible);
    return v;
}

// The keys in the order they are tried; `spell_keys` is how many of the
// first ones name the spell.
static std::vector<std::string> cast_keys(const monsters& mon, const beam& pbolt,
                                          const cast_view& v, size_t& spell_keys)
{
    // Keys run from the most specific to the most general: the spell, then the kind of monster,
    // then the beam. choose_cast_entry relies on this order and on the grouping.
    std::vector<std::string> keys;
    const std::string spell_name = spell_name_of(v.spell);
    // The comparison depends on the order of the shape enumerators: those up to and including the
    // naga may get the "real" and "gestures" keys.
    if (monster_shape(mon) <= MON_SHAPE_NAGA)
    {
        const bool real =
            (mons_type_flag(mon.type, MSF_WIZARD) || mons_type_flag(mon.type, MSF_DIVINE_CASTER));
        if (!v.innate && real)
            keys.push_back(spell_name + " cast real");
        if (monster_intelligence(mon) > MIND_ANIMAL)
            keys.push_back(spell_name + " cast gestures");
    }
    keys.push_back(spell_name + " cast");
    // Must be taken before the identity keys are added. It is 1 to 3: a wizard of body and mind
    // fit for gestures, casting a spell that is not innate, has 3.
    spell_keys = keys.size();

    std::vector<std::string> identity = {
        monster_type_name(mon.type, DESC_PLAIN) + " cast",
        monster_type_name(mons_species(mon.type), DESC_PLAIN) + " cast",
        monster_type_name(mons_genus(mon.type), DESC_PLAIN) + " cast"};
    if (mons_type_flag(mon.type, MSF_WIZARD))
        identity.push_back("wizard cast");
    else if (mons_type_flag(mon.type, MSF_DIVINE_CASTER))
        identity.push_back("priest cast");
    else if (mons_type_demon_glyph(mon.type))
        identity.push_back("demon cast");
    // The targeted key stands directly before its plain twin; choose_cast_entry counts on that
    // when it skips the pair.
    for (const std::string& key : identity)
    {
        if (v.targeted)
            keys.push_back(key + " targeted");
        keys.push_back(key);
    }

    if (v.beam_visible)
    {
        // Two blanks between "beam" and "cast": the key is the short name,
        // " beam " and " cast".
        keys.push_back(pbolt.display_name() + " beam " + " cast");
        keys.push_back("beam catchall cast");
    }
    return keys;
}

static bool is_targeted_twin(const std::string& key)
{
    static const std::string suffix = " targeted";
    // The size test comes first so that the subtraction cannot wrap around on a key shorter than
    // the suffix.
    return key.size() >= suffix.size()
           && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first entry of the keys; empty for none or "__NONE".
static std::string choose_cast_entry(const std::vector<std::string>& keys, size_t spell_keys,
                                     const cast_view& v)
{
    // Silence wins over being unseen when both hold.
    const std::string prefix = v.silent ? "silent " : v.unseen ? "unseen " : "";
    for (size_t i = 0; i < keys.size(); ++i)
    {
        std::string text = lookup_speech_string(prefix + keys[i]);
        // A silent cast falls back to the key without prefix; an unseen one does not and moves on
        // to the next key.
        if (text.empty() && v.silent)
            text = lookup_speech_string(keys[i]);
        // "__NONE" ends the whole search, so more general keys cannot supply a text after it.
        if (text == "__NONE")
            return "";
        if (text == "__NEXT")
        {
            // "__NEXT" leaves the whole group. With 3 spell keys, a hit at index 0 sets i to 2 and
            // the loop's own step leads to 3, the first identity key. For a targeted key the extra
            // step passes over its plain twin too.
            if (i < spell_keys)
                i = spell_keys - 1;
            else if (is_targeted_twin(keys[i]))
                ++i;
            continue;
        }
        if (!text.empty())
            return text;
    }
    return "";
}

// Looks at the creatures the player can see around the beam's target (the
// target cell and the caster left out): the player ends the look as the
// target, and of the monsters a random one is taken. True when any was seen.
static bool look_around_target(const monsters& mon, const coord_def& centre, bool monsters_only,
                               std::string& target)
{
    bool seen_any = false;
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = centre + coord_def(dx, dy);
            if ((dx == 0 && dy == 0) || !in_bounds(c))
                continue;
            // The player takes precedence even over a monster picked earlier in the look.
            if (c == you.pos() && !monsters_only)
            {
                target = "you";
                return true;
            }
            const monsters* other = monster_at(c);
            if (!other || other == &mon || !you.can_see(other))
                continue;
            seen_any = true;
            // Keeps a fair pick without a list: the first creature is taken for certain, the
            // second replaces it with chance 1/2, the third with 1/3, so three seen creatures have
            // 1/3 each. With none seen, target is left untouched.
            if (one_chance_in(++count))
                target = other->name(DESC_NOCAP_THE, false);
        }
    return seen_any;
}

static bool cell_seen_on_path(const beam& traced)
{
    // An empty path counts as unseen. The bounds test guards the visibility query against path
    // cells off the map.
    for (const coord_def& c : traced.path)
        if (in_bounds(c) && player_sees_cell(c))
            return true;
    return false;
}

// Fills "@at@", "@target@" and "@beam@" for the cast.
static std::string fill_cast_words(monsters& mon, const beam& pbolt, const cast_view& v,
                                   std::string msg)
{
    // Lower-case words need a leading blank so that they match only at the start of a word. A
    // gesture gives the target away even when the beam is invisible.
    const bool gestures =
        msg.find("Gesture") != std::string::npos || msg.find(" gesture") != std::string::npos
        || msg.find("Point") != std::string::npos || msg.find(" point") != std::string::npos;

    // Tracing changes the beam, so it is done on a copy and the real shot keeps its own values.
    beam traced = pbolt;
    if (v.targeted)
    {
        // Smiting and Brain Feed have range 0; the copy gets 19 so that the tracer has a line to
        // follow.
        if (traced.range == 0 && traced.target != mon.pos())
            traced.range = 19;
        monster_tracer(mon, traced, false);
    }

    // "nothing" means not yet found, and the steps below try to replace it. The capitalised words
    // mark cases with no proper target, and they stop that search.
    std::string at = "at", target = "nothing";
    if (!v.targeted)
        target = "NO TARGET";
    else if (pbolt.target == you.pos())
        target = "you";
    else if (pbolt.target == mon.pos())
        target = mon.pronoun(PRONOUN_REFLEXIVE, false);
    else if (mon.foe == MHITNOT && !mon.confused())
        target = "NONEXISTENT FOE";
    else if (mon.foe < MAX_MONSTERS && menv[mon.foe].type == -1)
        target = "DEAD FOE";
    else if (in_bounds(pbolt.target) && player_sees_cell(pbolt.target))
    {
        // An occupant the player can't see is not named; the target stays "nothing" and the path
        // is searched instead.
        const monsters* there = monster_at(pbolt.target);
        if (there && you.can_see(there))
            target = there->name(DESC_NOCAP_THE, false);
    }

    if (target == "nothing" && v.targeted)
    {
        if (pbolt.aimed_at_spot && look_around_target(mon, pbolt.target, false, target))
            at = "next to";

        // Marks the pick as provisional. An ally of the caster on the path is named only until a
        // non-ally turns up: with an ally, then enemies A and B, the ally gives way to A, and B
        // changes nothing.
        bool pick_is_ally = false;
        for (const coord_def& c : traced.path)
        {
            if (c == mon.pos())
                continue;
            if (c == you.pos())
            {
                // If the caster is not peaceful, a path through the player settles the matter,
                // whatever was picked before. For a peaceful one the player is only a provisional
                // pick, like an ally.
                if (!monster_is_peaceful(mon))
                {
                    at = "at";
                    target = "you";
                    break;
                }
                if (target == "nothing")
                {
                    at = "at";
                    target = "you";
                    pick_is_ally = true;
                }
                continue;
            }
            // Monsters on the path are considered only if the player could follow the aim, by a
            // visible beam or a gesture.
            if (!v.beam_visible && !gestures)
                continue;
            const monsters* there = monster_at(c);
            if (there && you.can_see(there))
            {
                const bool ally =
                    monsters_allied_by_index(there->monster_index(), mon.monster_index());
                if (target == "nothing" || (pick_is_ally && !ally))
                {
                    at = "at";
                    target = there->name(DESC_NOCAP_THE, false);
                    pick_is_ally = ally;
                }
            }
            else if (target == "nothing" && look_around_target(mon, pbolt.target, true, target))
                at = "past";
        }
    }

    // Last resort when the path named nobody and the tracer counted neither foe nor friend: the
    // shot is described by the foe it misses, if the player can see that foe. A confused caster is
    // left out, as its aim says nothing about its foe.
    if (v.targeted && target == "nothing" && traced.foe_tally.count == 0
        && traced.friend_tally.count == 0 && !mon.confused() && (v.beam_visible || gestures))
    {
        const actor* foe = monster_foe(mon);
        if (foe && you.can_see(foe))
        {
            target = foe->name(DESC_NOCAP_THE, false);
            at = pbolt.aimed_at_spot ? "next to" : "past";
        }
    }
    // "next to" and "past" describe a beam's flight, so a gesture, or a target of "nothing", goes
    // back to plain "at".
    if (gestures || target == "nothing")
        at = "at";

    msg = replace_all(msg, "@at@", at);
    msg = replace_all(msg, "@target@", target);

    // The beam is named only if it has a name and at least one cell of its traced path is in the
    // player's view.
    std::string beam_word;
    if (!v.targeted)
        beam_word = "NON TARGETED BEAM";
    else if (pbolt.name.empty())
        beam_word = "INVALID BEAM";
    else if (!cell_seen_on_path(traced))
        beam_word = "UNSEEN BEAM";
    else
        beam_word = pbolt.display_name();
    return replace_all(msg, "@beam@", beam_word);
}

void monster_cast_message(monsters& mon, const beam& pbolt, int spell)
{
    const cast_view v = view_of_cast(mon, pbolt, spell);
    // Neither seen nor heard.
    if (v.unseen && v.silent)
        return;

    size_t spell_keys = 0;
    const std::vector<std::string> keys = cast_keys(mon, pbolt, v, spell_keys);
    std::string msg = choose_cast_entry(keys, spell_keys, v);
    if (msg.empty())
    {
        // A cast without a text still makes its noise, so other creatures can react to it.
        if (!v.silent)
            make_noise(v.loudness, mon.pos());
        return;
    }

    msg = fill_cast_words(mon, pbolt, v, msg);
    int channel = monster_has_friendly_attitude(mon) ? MSGCH_FRIEND_SPELL : MSGCH_MONSTER_SPELL;
    if (v.unseen)
        channel = MSGCH_SOUND;

    if (v.silent)
    {
        // Returns before make_noise, so a silent cast can be described without being heard.
        speech_to_channels(mon, msg, channel, true);
        return;
    }
    // The noise is made whether or not a message follows. A caster out of sight is reported only
    // if the noise was heard; a visible one always is.
    const bool heard = make_noise(v.loudness, mon.pos());
    if (!v.unseen || heard)
        speech_to_channels(mon, msg, channel, false);
}
