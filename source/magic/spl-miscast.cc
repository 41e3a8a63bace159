// The miscast object: construction, blame, the choice of school and
// severity, the display of effect texts and the lethality re-roll.
#include "magic/spl-miscast.h"

#include <algorithm>

#include "combat/beam.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/mon_placeholders.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10345 $");

// A single hook serves the whole program: setting a new observer replaces the previous one, and
// null means that nobody is told.
static spell_miscast_observer miscast_observer = nullptr;

void set_spell_miscast_observer(spell_miscast_observer observer) { miscast_observer = observer; }

// The entire miscast takes place inside the constructor, so its effects are already applied when
// the caller gets the object back. This form leaves level at -1, which marks the severity as
// something to be rolled from pow and fail.
spell_miscast::spell_miscast(actor* target_, int source_, int _school, int pow_, int fail_,
                             const std::string& _cause, int no_effect_rule_, int lethality_margin_,
                             const std::string& hand_text_, bool hand_has_plural_)
    : target(target_), source(source_), cause_text(_cause), spell(SPELL_NO_SPELL), school(_school),
      pow(pow_), fail(fail_), level(-1), kc(KC_NCATEGORIES), kt(KILL_NONE),
      no_effect_rule(no_effect_rule_), lethality_margin(lethality_margin_), hand_text(hand_text_),
      hand_has_plural(hand_has_plural_)
{
    ASSERT(!_cause.empty());
    ASSERT(count_bits(_school) == 1);
    // Together with the one-bit test this admits a single ordinary school or the random marker,
    // and keeps holy out.
    ASSERT(_school < SPTYP_HOLY || _school == SPTYP_RANDOM);
    check_and_run();
}

spell_miscast::spell_miscast(actor* target_, int source_, int _school, int level_,
                             const std::string& _cause, int no_effect_rule_, int lethality_margin_,
                             const std::string& hand_text_, bool hand_has_plural_)
    : target(target_), source(source_), cause_text(_cause), spell(SPELL_NO_SPELL), school(_school),
      pow(-1), fail(-1), level(level_), kc(KC_NCATEGORIES), kt(KILL_NONE),
      no_effect_rule(no_effect_rule_), lethality_margin(lethality_margin_), hand_text(hand_text_),
      hand_has_plural(hand_has_plural_)
{
    ASSERT(!_cause.empty());
    ASSERT(count_bits(_school) == 1);
    ASSERT(_school < SPTYP_HOLY || _school == SPTYP_RANDOM);
    // Severity is fixed here, with pow and fail at -1 so that setup() can tell the two modes
    // apart.
    ASSERT(level >= 0 && level <= 3);
    check_and_run();
}

spell_miscast::spell_miscast(actor* target_, int source_, spell_type _spell, int pow_, int fail_,
                             const std::string& _cause, int no_effect_rule_, int lethality_margin_,
                             const std::string& hand_text_, bool hand_has_plural_)
    : target(target_), source(source_), cause_text(_cause), spell(_spell), school(SPTYP_NONE),
      pow(pow_), fail(fail_), level(-1), kc(KC_NCATEGORIES), kt(KILL_NONE),
      no_effect_rule(no_effect_rule_), lethality_margin(lethality_margin_), hand_text(hand_text_),
      hand_has_plural(hand_has_plural_)
{
    // With a spell given, school stays SPTYP_NONE and each run draws one of the spell's schools.
    // The spell must therefore have at least one, and holy may not be among them.
    ASSERT(is_valid_spell(_spell));
    const int schools = spell_schools_of(_spell);
    ASSERT(schools != SPTYP_NONE);
    ASSERT(!(schools & SPTYP_HOLY));
    check_and_run();
}

// Every run puts the depth back on leaving, so a nonzero value here would mean that the object is
// being destroyed in the middle of a run.
spell_miscast::~spell_miscast() { ASSERT(recursion_depth == 0); }

void spell_miscast::check_and_run()
{
    setup();
    // The observer is called once per object, after blame and the beam are settled but before any
    // school or severity is drawn. Re-rolls do not call it again.
    if (miscast_observer)
        miscast_observer(*this);
    do_miscast();
}

// ---------------------------------------------------------------------------
// Setup: who is to blame and what the player knows of it.

static bool is_death_curse(const std::string& cause)
{
    return cause.find("death curse") != std::string::npos;
}

// "a mummy death curse" becomes "an indirect mummy death curse".
static std::string indirect_death_curse(const std::string& cause)
{
    // For "a mummy death curse", substr(1) keeps the leading space and gives "an indirect mummy
    // death curse". A cause without an article gets the word inserted in front of "death curse"
    // instead.
    if (cause.rfind("a ", 0) == 0)
        return "an indirect" + cause.substr(1);
    if (cause.rfind("an ", 0) == 0)
        return "an indirect" + cause.substr(2);
    return replace_all(cause, "death curse", "indirect death curse");
}

static bool monster_target_confused_by_player(const actor* who)
{
    // The type test must come first, because the cast is valid only for a monster.
    return who->atype() == ACT_MONSTER
           && monster_confused_by_player(*static_cast<const monsters*>(who));
}

// Turns source into a blamed index, a kill category and type, and the visibility flags, then
// copies the result into the beam. It runs once, so all re-rolls share the same blame.
void spell_miscast::setup()
{
    // These two keep their texts without the grouping parentheses.
    if (!((spell != SPELL_NO_SPELL && school == SPTYP_NONE)
          || (spell == SPELL_NO_SPELL && school != SPTYP_NONE)))
        assertion_failed("spell != SPELL_NO_SPELL && school == SPTYP_NONE || "
                         "spell == SPELL_NO_SPELL && school != SPTYP_NONE",
                         __FILE__, __LINE__);
    if (!((pow != -1 && fail != -1 && level == -1)
          || (pow == -1 && fail == -1 && level >= 0 && level <= 3)))
        assertion_failed("pow != -1 && fail != -1 && level == -1 || "
                         "pow == -1 && fail == -1 && level >= 0 && level <= 3",
                         __FILE__, __LINE__);
    ASSERT(target != NULL);
    ASSERT(target->alive());
    // The margin is compared with the player's hit points in reroll_if_lethal(), so it has no
    // meaning for a monster target.
    ASSERT(lethality_margin == 0 || target->atype() == ACT_PLAYER);

    recursion_depth = 0;
    target_visible = false;
    source_visible = false;
    act_source = nullptr;
    const bool death_curse = is_death_curse(cause_text);

    target_visible = target->atype() == ACT_PLAYER || you.can_see(target);

    // The two self markers resolve to the target's own index, with NON_MONSTER standing for the
    // player. Any other source is used as it is.
    blamed_index = source;
    if (source == SELF_KNOWN_MISCAST || source == SELF_UNKNOWN_MISCAST)
        blamed_index = target->atype() == ACT_PLAYER ? NON_MONSTER : target->monster_index();

    if (blamed_index == NON_MONSTER)
    {
        kc = KC_YOU;
        kt = KILL_PLAYER_MISSILE;
        act_source = &you;
        source_visible = true;
    }
    else if (monster_index_invalid(blamed_index))
    {
        // With no creature to blame, source must be one of the known markers or a negated god
        // number.
        ASSERT(source == ZOT_TRAP_MISCAST || source == MISC_KNOWN_MISCAST
               || source == MISC_UNKNOWN_MISCAST || (source < 0 && -source < NUM_GODS));
        kc = KC_OTHER;
        kt = KILL_MISC;
        // The target stands in as the acting source here, so act_source is non-null after each of
        // the three branches.
        act_source = target;
        if (source == ZOT_TRAP_MISCAST)
        {
            source_visible = target_visible;
            if (monster_target_confused_by_player(target))
                kt = KILL_PLAYER_OTHER;
        }
        else
            source_visible = source != MISC_UNKNOWN_MISCAST;
    }
    else
    {
        monsters* mon_source = &menv[blamed_index];
        ASSERT(mon_source->type != -1);
        act_source = mon_source;
        // For a death curse the player's credit depends on the target being confused by the
        // player. Otherwise it depends on the source monster being confused by the player and not
        // friendly.
        if (death_curse)
            kt = monster_target_confused_by_player(target) ? KILL_PLAYER_OTHER
                                                           : KILL_MONSTER_MISSILE;
        else
            kt = monster_confused_by_player(*mon_source) && !monster_is_friendly(*mon_source)
                     ? KILL_PLAYER_OTHER
                     : KILL_MONSTER_MISSILE;
        kc = monster_is_friendly(*mon_source) ? KC_FRIENDLY : KC_OTHER;
        source_visible = you.can_see(mon_source) || (death_curse && target_visible);
    }

    ASSERT(kc != KC_NCATEGORIES && kt != KILL_NONE);

    // The rewording must precede the copy into beam.cause_text below, or the beam would carry the
    // old wording.
    if (death_curse && !monster_index_invalid(blamed_index))
        cause_text = indirect_death_curse(cause_text);

    // This has to follow the branches above, since blaming the player sets source_visible to true.
    if (source == SELF_UNKNOWN_MISCAST)
        source_visible = false;

    // Called only for its out parameter. When the caller supplied a hand text, the plural flag it
    // passed is kept.
    if (hand_text.empty())
        target->hand_name(true, &hand_has_plural);

    beam.is_explosion = true;
    // Only the spell constructor accepts an empty cause. default_cause() reads act_source, so it
    // cannot be called before blame is settled.
    if (cause_text.empty())
        cause_text = default_cause();
    beam.cause_text = cause_text;
    beam.firer_index = blamed_index;
    beam.killer = static_cast<killer_type>(kt);
}

std::string spell_miscast::default_cause() const
{
    ASSERT(source >= 0 && source <= NON_MONSTER);
    ASSERT(spell != SPELL_NO_SPELL);
    ASSERT(school == SPTYP_NONE);

    if (source == NON_MONSTER)
    {
        ASSERT(target->atype() == ACT_PLAYER);
        return std::string("your miscasting ") + spell_name_of(spell);
    }
    ASSERT(act_source->atype() == ACT_MONSTER);
    // A default cause describes a caster harmed by its own spell, so source and target must be the
    // same monster.
    ASSERT(act_source == target);
    if (!you.can_see(act_source))
        return "something's spell miscasting";
    return possessive_form(act_source->name(DESC_PLAIN, false)) + " spell miscasting";
}

// ---------------------------------------------------------------------------
// One run.

// Restores the run depth however a run ends.
namespace
{
struct depth_guard
{
    int& depth;
    int saved;
    // A nested run entered at depth 1 works at depth 2 and puts 1 back, on early returns as well.
    explicit depth_guard(int& d) : depth(d), saved(d) { ++depth; }
    ~depth_guard() { depth = saved; }
};
} // namespace

// The twelve schools that miscast, Conjuration .. Air.
static bool miscast_school_bit(int bit) { return bit >= SPTYP_CONJURATION && bit <= SPTYP_AIR; }

int spell_miscast::choose_school() const
{
    if (spell != SPELL_NO_SPELL)
    {
        const int schools = spell_schools_of(spell);
        int count = 0;
        int chosen = SPTYP_NONE;
        // A one-pass fair draw: the nth matching school replaces the current choice with chance 1
        // in n. With three schools the first is taken, the second replaces it half the time and
        // the third one time in three, so each ends up with a third.
        for (int bit = SPTYP_CONJURATION; miscast_school_bit(bit); bit <<= 1)
            if ((schools & bit) && one_chance_in(++count))
                chosen = bit;
        return chosen;
    }
    if (school == SPTYP_RANDOM)
        return 1 << random2(12);
    return school;
}

int miscast_severity(int pow, int fail)
{
    // The integer divisions truncate in this order, and rearranging them shifts the odds. For pow
    // 2 and fail 2, 48 / 7 is 6, times 150 is 900, and n is 9.
    const int n = ((pow * fail * (pow + 10)) / 7 * 150) / 100;
    // Nothing happens only if both rolls of 0 to 39 exceed n: with n at 9 that is 30/40 squared,
    // about 56%. From n = 39 upward some effect is certain.
    if (random2(40) > n && random2(40) > n)
        return -1;
    // Severity 3 needs n of at least 400, and higher rolls are capped to it.
    return std::min(random2(n / 100), 3);
}

int spell_miscast::choose_level() const
{
    // A fixed level survives re-rolls, while a rolled one is drawn afresh each run and may come
    // out as -1.
    return level != -1 ? level : miscast_severity(pow, fail);
}

void spell_miscast::reset_run()
{
    // Clears what an abandoned run may have left in the beam and texts, and reads the target's
    // position again. The blame fields written by setup() are left alone.
    beam.ex_size = 1;
    beam.name.clear();
    beam.flavour = BEAM_NONE;
    beam.damage = dice_def(0, 0);
    beam.in_explosion_phase = false;
    beam.effect_noticed = false;
    beam.source = target->pos();
    beam.target = target->pos();
    beam.target_is_position = true;

    text_for_all.clear();
    text_for_player.clear();
    text_for_monster.clear();
    text_for_seen_monster.clear();
    text_for_unseen_monster.clear();
    text_channel = MSGCH_PLAIN;
}

// Performs one run, and is entered again from reroll_if_lethal() while an outer run is still
// active.
void spell_miscast::do_miscast()
{
    ASSERT(recursion_depth >= 0 && recursion_depth < MAX_RECURSE);
    // Only the outermost run clears the flag, so the one-message rule spans all nested runs.
    if (recursion_depth == 0)
        did_msg = false;
    depth_guard guard(recursion_depth);

    if (!target->alive())
        return;

    const int chosen_school = choose_school();
    const int chosen_level = choose_level();
    // A nested run overwrites these two members. The locals keep this run's own values for the
    // code after the effects.
    run_school = chosen_school;
    run_level = chosen_level;
    if (chosen_level == -1)
    {
        if (target->atype() == ACT_PLAYER)
            mpr("Nothing appears to happen.");
        return;
    }

    reset_run();
    run_school_effects(chosen_school, chosen_level);

    // Interest grows by 50 per severity step, so level 3 gives 150.
    if (target->atype() == ACT_PLAYER)
        raise_xom_interest(chosen_level * 50, 0, false);
}

void spell_miscast::run_school_effects(int which_school, int severity)
{
    switch (which_school)
    {
    case SPTYP_CONJURATION:
        conjuration_effects(severity);
        break;
    case SPTYP_ENCHANTMENT:
        enchantment_effects(severity);
        break;
    case SPTYP_FIRE:
        fire_effects(severity);
        break;
    case SPTYP_ICE:
        ice_effects(severity);
        break;
    case SPTYP_TRANSMUTATION:
        transmutation_effects(severity);
        break;
    case SPTYP_NECROMANCY:
        necromancy_effects(severity);
        break;
    case SPTYP_SUMMONING:
        summoning_effects(severity);
        break;
    case SPTYP_DIVINATION:
        if (target->atype() == ACT_MONSTER)
            divination_effects_monster(severity);
        else
            divination_effects_player(severity);
        break;
    case SPTYP_TRANSLOCATION:
        translocation_effects(severity);
        break;
    case SPTYP_POISON:
        poison_effects(severity);
        break;
    case SPTYP_EARTH:
        earth_effects(severity);
        break;
    case SPTYP_AIR:
        air_effects(severity);
        break;
    // Anything other than a single known school bit ends up here, including SPTYP_NONE.
    default:
        fatal_internal_error("Invalid miscast spell discipline.");
    }
}

// ---------------------------------------------------------------------------
// The effect text and the lethality re-roll.

void spell_miscast::show_message(bool suppress_nothing_happens)
{
    // At most one text may be shown per miscast, nested runs included.
    ASSERT(!did_msg);
    // Returning here leaves did_msg false, so a re-roll is still possible afterwards.
    if (target->atype() == ACT_MONSTER && !yorel_state.arena
        && !sees_target_index(*target, MHITYOU))
        return;
    // Set even when the text turns out to be empty, and from then on reroll_if_lethal() refuses.
    did_msg = true;

    // The first match wins: the text for all, then the player's, then the general monster text,
    // then the seen or unseen one.
    std::string msg;
    bool monster_only_text = false;
    if (!text_for_all.empty())
        msg = text_for_all;
    else if (target->atype() == ACT_PLAYER)
        msg = text_for_player;
    else if (!text_for_monster.empty())
    {
        msg = text_for_monster;
        monster_only_text = true;
    }
    else if (target_visible)
        msg = text_for_seen_monster;
    else
    {
        msg = text_for_unseen_monster;
        monster_only_text = true;
    }
    if (monster_only_text)
        ASSERT(msg.find("@hand") == std::string::npos);

    if (msg.empty())
    {
        // The always rule reports regardless of sight, while the default rule needs both source
        // and target visible. The suppress argument overrides both.
        if (!suppress_nothing_happens
            && (no_effect_rule == NO_EFFECT_ALWAYS
                || (no_effect_rule == NO_EFFECT_DEFAULT && source_visible && target_visible)))
            mpr("Nothing appears to happen.");
        return;
    }

    bool plural = hand_has_plural;
    if (hand_text.empty())
    {
        // This call also sets plural, which the verb ending below depends on.
        msg = replace_all(msg, "@hand@", target->hand_name(false, &plural));
        msg = replace_all(msg, "@hands@", target->hand_name(true, nullptr));
    }
    else
    {
        msg = replace_all(msg, "@hand@", hand_text);
        msg = replace_all(msg, "@hands@", hand_has_plural ? pluralise(hand_text) : hand_text);
    }
    // The ending is "s" for a singular hand word and empty for a plural one.
    msg = replace_all(msg, "@hand_conj@", plural ? "" : "s");

    if (target->atype() == ACT_MONSTER)
        msg = placeholder_substitution(msg, *static_cast<const monsters*>(target), 0);

    mpr_literal(msg, text_channel);
}

bool spell_miscast::reroll_if_lethal(int damage)
{
    // With a margin of 5 and 20 hit points, 12 damage leaves 8 and is let through, while 16 leaves
    // 4 and triggers a re-roll. A margin of zero turns this off, and so does a message already
    // shown. The depth test keeps the assertion in do_miscast() true.
    if (lethality_margin <= 0 || you.hp - damage > lethality_margin
        || recursion_depth == MAX_RECURSE || did_msg)
        return false;
    // The replacement run has finished by the time true is returned, so the damage passed in
    // belongs to an abandoned effect.
    do_miscast();
    return true;
}

// The school effects live in spl-miscast-schools.cc and
// spl-miscast-elements.cc.
