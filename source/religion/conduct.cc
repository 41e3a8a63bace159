/*
 * Turns a reported deed into the current god's answer. apply_god_conduct has a conduct_judge fill
 * a god_reaction, and apply_reaction then turns that into piety, penance or the end of the
 * religion; a holy being's death or a destroyed idol afterwards brings on an avenging god as well.
 * Attacks reach the same entry later: record_attack_conducts fills three triggers, and their
 * destructors report the deeds. The per-slot attack flags that steer this filling hold for one
 * step and must be cleared by reset_attack_conduct_flags before the next. Texts limited to once a
 * turn share the stamps in conduct_turns_shown.
 */
#include "religion/conduct.h"
#include "foundation/string_utils.h"
#include "player/conduct_turns.h"
#include "player/gods.h"
#include "religion/religion.h"

#include "combat/melee.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "items/item_record.h"
#include "items/items.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "religion/offering.h"
#include "religion/piety.h"
#include "religion/retribution.h"
#include "textdb/database.h"
#include "world/env.h"

REVISION("$Rev: 10540 $");

// --- What a god makes of a deed -----------------------------------------------------

namespace
{
// One god's answer to one deed: a gain, or a loss with penance. `reacted`
// is the result the callers see.
struct god_reaction
{
    // When this is positive, apply_reaction ignores the loss and the penance.
    int gain = 0;
    int loss = 0;
    // Added only if some piety is left after the loss; at piety 0 the religion ends instead.
    int penance = 0;
    // Stays true when an accepting god's roll failed and nothing was gained.
    bool reacted = false;
};

// The judgement of one deed by the player's god, with the texts it says on
// the way; the piety and penance it asks for are applied by the caller.
class conduct_judge
{
public:
    // The victim is borrowed, not copied, and may be null; it has to outlive the call to judge.
    conduct_judge(god_type god, int level, bool known, const monsters* victim)
        : god(god), level(level), known(known), victim(victim)
    {
    }

    // Meant for one deed per object: r starts empty and is not cleared between calls.
    god_reaction judge(conduct_type conduct);

private:
    bool is(std::initializer_list<god_type> gods) const
    {
        for (god_type g : gods)
            if (g == god)
                return true;
        return false;
    }
    bool good() const { return god_is_good(god); }
    // The victim was made a friend or made neutral; no victim is unflagged.
    bool victim_flagged() const
    {
        return victim && (victim->flags & (MF_BORN_FRIENDLY | MF_NO_REWARD));
    }
    // False without a victim, so a kill reported with none can still be rewarded.
    bool offending() const { return killing_ally_offends_god(god, victim); }

    void loss(int amount, int penance_amount = 0)
    {
        // Overwrites instead of adding, so one call must carry the whole price of the deed. An
        // amount of 0 still counts as a reaction.
        r.loss = amount;
        r.penance = penance_amount;
        r.reacted = true;
    }
    // The god forgives an unknowing deed: a word and nothing else.
    void forgive(const char* text) { god_message(text, god); }
    // The god accepts the deed: the text, and one point when the roll won.
    void accept(const char* text, bool roll_won)
    {
        god_message(text, god);
        r.reacted = true;
        // Sets the gain to 1 rather than adding to it, so two accepted texts for one deed still
        // give at most one point.
        if (roll_won)
            r.gain = 1;
    }
    void glow_message();

    god_type god;
    int level;
    bool known;
    const monsters* victim;
    god_reaction r;
};
} // namespace

// Shows a once-per-turn text unless it was shown in this player turn.
static bool first_this_turn(int& last_turn)
{
    // Each text has its own stamp, passed by reference, so showing one text does not silence
    // another in the same turn.
    if (last_turn == you.num_turns)
        return false;
    last_turn = you.num_turns;
    return true;
}

void conduct_judge::glow_message()
{
    // Both mutation deeds share this stamp: a second one in the same turn shows no text but still
    // costs piety.
    if (first_this_turn(conduct_turns_shown.glow))
        god_message(" does not appreciate the mutagenic glow surrounding you!", god);
}

god_reaction conduct_judge::judge(conduct_type conduct)
{
    const int L = level;
    // Experience shrinks the range of many kill rolls by XL / 2 or XL / 3, so a veteran gains
    // piety less often for the same kill.
    const int XL = you.experience_level;
    static const char* const kill_text = " accepts your kill.";
    static const char* const slave_text = " accepts your slave's kill.";
    static const char* const collateral_text = " accepts your collateral kill.";

    switch (conduct)
    {
    case CONDUCT_NECROMANCY:
    case CONDUCT_UNHOLY:
        if (god_is_good(god))
        {
            // A known deed of level 4 costs 4 piety under each good god, with 8 penance under the
            // Shining One and 4 under the others.
            if (known)
                loss(L, god == GOD_SHINING_ONE ? 2 * L : L);
            else
                forgive(" forgives your inadvertent unholy act, just this once.");
        }
        break;

    case CONDUCT_HOLY:
        if (god == GOD_DEROVERIDED)
        {
            if (known)
                loss(L, 2 * L);
            else
                forgive(" forgives your inadvertent holy act, just this once.");
        }
        break;

    case CONDUCT_ATTACK_HOLY:
        // The known argument plays no part here: what matters is whether the victim carries one of
        // the two flags. A holy being without them can be attacked with no answer from the god.
        if (god_is_good(god) && victim_flagged())
            loss(L, god == GOD_SHINING_ONE ? 2 * L : L);
        break;

    case CONDUCT_ATTACK_NEUTRAL:
        if (god_is_good(god))
        {
            // At level 5, as record_attack_conducts reports it, the loss is 5 / 2 + 1 = 3 piety
            // and 3 penance, with Zin asking for no penance. The + 1 keeps a deed of level 0 or 1
            // from being free.
            if (known)
                loss(L / 2 + 1, god == GOD_ZIN ? 0 : L / 2 + 1);
            else
                forgive(" forgives your inadvertent attack on a neutral, just this once.");
        }
        break;

    case CONDUCT_ATTACK_FRIEND:
        if (offending())
        {
            // An attack recorded at level 5 costs 5 piety and 15 penance.
            if (known)
                loss(L, 3 * L);
            else
                forgive(" forgives your inadvertent attack on an ally, just this once.");
        }
        break;

    case CONDUCT_ALLY_DIED:
        // Under Vediredi the penance is L while none is pending, but just 1 when some is already
        // owed. Zin and Zadaviz take piety alone.
        if (is({GOD_ZIN, GOD_ZADAVIZ}))
            loss(L);
        else if (god == GOD_VEDIREDI)
            loss(L, you.penance[god] ? 1 : L);
        break;

    case CONDUCT_UNCHIVALRIC_ATTACK:
        // With no victim given, the attack counts as dishonourable, since there is nothing to
        // excuse it.
        if (god == GOD_SHINING_ONE && !(victim && safe_from_unchivalric_attack(*victim)))
        {
            if (known)
                loss(L, 2 * L);
            else
                forgive(" forgives your inadvertent dishonourable attack, just this once.");
        }
        break;

    case CONDUCT_POISON:
        if (god == GOD_SHINING_ONE)
            loss(L, 2 * L);
        break;

    case CONDUCT_BUTCHER:
        // offer_corpse reports level 10, so the roll is random2(20) > 5. The text appears whether
        // or not the roll wins the point.
        if (god_likes_butchery(god))
            accept(" accepts your offering.", random2(L + 10) > 5);
        else if (god_hates_butchery(god))
        {
            god_message(" does not appreciate your butchering the dead during prayer!", god);
            // A fixed price, whatever the level of the deed.
            loss(10, 10);
        }
        break;

    case CONDUCT_KILL_LIVING:
        if (is({GOD_DOVEZIZEZAVIR, GOD_DEROVERIDED, GOD_VIRUVOR, GOD_ZADAVIZ, GOD_MAKHLEB, GOD_VEZU,
                GOD_LUGONU, GOD_BEOGH}))
        {
            // Killing one's own protected ally earns no piety here. The price for harming it comes
            // from CONDUCT_ATTACK_FRIEND, not from this case.
            if (!offending())
                accept(kill_text, random2(L - XL / 2 + 18) > 5);
        }
        else if (god == GOD_VEDIREDI && you.duration[DUR_PRAYER])
        {
            god_message(" does not appreciate your shedding blood during prayer!", god);
            loss(L, 2 * L);
        }
        break;

    case CONDUCT_KILL_UNDEAD:
        if (is({GOD_SHINING_ONE, GOD_VIRUVOR, GOD_ZADAVIZ, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH})
            && !offending())
            accept(kill_text, random2(L + 18 - (good() ? 0 : XL / 2)) > 4);
        break;

    case CONDUCT_KILL_DEMON:
        if (is({GOD_SHINING_ONE, GOD_ZADAVIZ, GOD_MAKHLEB, GOD_VEZU, GOD_BEOGH}) && !offending())
            accept(kill_text, random2(L + 18 - (good() ? 0 : XL / 2)) > 3);
        break;

    case CONDUCT_KILL_NATURAL_EVIL:
        if (god == GOD_SHINING_ONE && !offending())
            accept(kill_text, random2(L + 18) > 3);
        break;

    case CONDUCT_KILL_CHAOTIC:
        if (god == GOD_ZIN && !offending())
            accept(" appreciates your killing of a spawn of chaos.", random2(L + 18) > 3);
        break;

    case CONDUCT_KILL_WIZARD:
        if (god == GOD_VEZU && !offending())
            accept(" appreciates your killing of a magic user.", random2(L + 10) > 5);
        break;

    case CONDUCT_KILL_PRIEST:
        if (god == GOD_BEOGH && !offending())
            accept(" appreciates your killing of a heretic priest.", random2(L + 10) > 5);
        break;

    case CONDUCT_KILL_HOLY:
        // Evil gods reward the kill; good gods punish it, but only for a flagged victim. At level
        // 8 that costs 24 piety and 24 penance.
        if (god_is_evil(god))
        {
            if (!offending())
            {
                accept(kill_text, random2(L + 18) > 2);
                // Deroverided speaks twice and rolls twice. The second roll can win the point the
                // first one missed, but the gain stays at 1.
                if (god == GOD_DEROVERIDED)
                    accept(" appreciates your killing of a holy being.", random2(L + 10) > 5);
            }
        }
        else if (god_is_good(god) && victim_flagged())
            loss(3 * L, 3 * L);
        break;

    case CONDUCT_SLAVE_KILL_LIVING:
        if (is({GOD_DOVEZIZEZAVIR, GOD_DEROVERIDED, GOD_VIRUVOR, GOD_MAKHLEB, GOD_LUGONU,
                GOD_BEOGH}))
            accept(slave_text, random2(L - XL / 3 + 10) > 5);
        break;

    case CONDUCT_COLLATERAL_KILL_LIVING:
        if (is({GOD_DOVEZIZEZAVIR, GOD_VIRUVOR, GOD_MAKHLEB, GOD_VEZU, GOD_LUGONU, GOD_BEOGH}))
            accept(collateral_text, random2(L - XL / 3 + 10) > 5);
        break;

    case CONDUCT_SLAVE_KILL_UNDEAD:
        if (is({GOD_VIRUVOR, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}))
            accept(slave_text, random2(L - XL / 3 + 10) > 5);
        break;

    case CONDUCT_COLLATERAL_KILL_UNDEAD:
        // As with direct kills, experience makes the roll harder for the other gods here but not
        // for the Shining One.
        if (is({GOD_SHINING_ONE, GOD_VIRUVOR, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}))
            accept(collateral_text, random2(L + 10 - (good() ? 0 : XL / 3)) > 5);
        break;

    case CONDUCT_SLAVE_KILL_DEMON:
        if (is({GOD_MAKHLEB, GOD_BEOGH}))
            accept(slave_text, random2(L - XL / 3 + 10) > 5);
        break;

    case CONDUCT_COLLATERAL_KILL_DEMON:
        if (is({GOD_SHINING_ONE, GOD_MAKHLEB, GOD_VEZU, GOD_BEOGH}))
            accept(collateral_text, random2(L + 10 - (good() ? 0 : XL / 3)) > 5);
        break;

    case CONDUCT_COLLATERAL_KILL_NATURAL_EVIL:
        if (god == GOD_SHINING_ONE)
            accept(collateral_text, random2(L + 10) > 5);
        break;

    case CONDUCT_SLAVE_KILL_HOLY:
        if (god_is_evil(god) && !offending())
            accept(slave_text, random2(L + 18) > 2);
        break;

    case CONDUCT_COLLATERAL_KILL_HOLY:
        if (is({GOD_DOVEZIZEZAVIR, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}))
        {
            // These gods stay silent when the victim was a protected ally, and the good gods'
            // branch below is not tried for them.
            if (!offending())
                accept(collateral_text, random2(L + 18) > 2);
        }
        else if (god_is_good(god) && victim_flagged())
            loss(3 * L, 3 * L);
        break;

    case CONDUCT_SPELLCASTING:
        if (god == GOD_VEZU)
            loss(L, 5 * L);
        break;

    case CONDUCT_SPELL_PRACTISE:
        if (god == GOD_ZOR_UZOD)
        {
            // The share is small: level 6 asks for 16 / 80 of a point, so the gain can be 0 while
            // the deed still counts as noticed.
            r.gain = divide_random_round(L + 10, 80);
            r.reacted = true;
        }
        break;

    case CONDUCT_CARDS:
        if (god == GOD_ROVIRAV_EZIDI)
        {
            // A level of 0 gives neither piety nor a shorter wait, yet counts as a reaction.
            r.gain = L;
            r.reacted = true;
            // The more a card pleased him, the sooner the next gift.
            const int chance = L == 0 ? 0 : L == 1 ? 40 : L == 2 ? 70 : 100;
            // The test for a positive countdown keeps it from dropping below 0 here.
            if (x_in_y_chance(chance, 100) && you.attribute[ATTR_GIFT_COUNTDOWN] > 0)
                --you.attribute[ATTR_GIFT_COUNTDOWN];
        }
        break;

    case CONDUCT_DRINK_BLOOD:
        if (god_is_good(god))
        {
            // Piety falls by twice the level under each good god, but penance comes from the
            // Shining One alone: level 2 costs 4 piety, and 2 penance under him.
            if (known)
                loss(2 * L, god == GOD_SHINING_ONE ? L : 0);
            else
                forgive(" forgives your inadvertent blood-drinking, just this once.");
        }
        break;

    case CONDUCT_CANNIBALISM:
        if (god_hates_cannibalism(god))
            loss(L, L);
        break;

    case CONDUCT_EAT_SENTIENT:
        // Level 1 costs 5 piety and no penance; level 2 costs 10 piety and 5 penance. The penance
        // does not grow further with the level.
        if (god == GOD_ZIN)
            loss(5 * L, L > 1 ? 5 : 0);
        break;

    case CONDUCT_DELIBERATE_MUTATION:
        if (god == GOD_ZIN)
        {
            if (!known)
                forgive(" forgives your inadvertent chaotic act, just this once.");
            else
            {
                // The glow text is limited to one a turn, but the loss below it is charged for
                // each such deed.
                glow_message();
                loss(L);
            }
        }
        break;

    case CONDUCT_CAUSE_GLOWING:
        if (god == GOD_ZIN)
        {
            // Unlike a deliberate mutation, this is charged even when the player did not know.
            glow_message();
            loss(L);
        }
        break;

    case CONDUCT_CHAOTIC_WEAPON:
        if (god == GOD_ZIN)
        {
            if (known)
                loss(L, L);
            else
            {
                // Zin forgives, but counts the deed as noticed.
                god_message(" forgives your inadvertent chaotic act, just this once.", god);
                r.reacted = true;
            }
        }
        break;

    case CONDUCT_DESECRATE_ORCISH_REMAINS:
        if (god == GOD_BEOGH)
            loss(L);
        break;

    case CONDUCT_DESTROY_ORCISH_IDOL:
        if (god == GOD_BEOGH)
            loss(L, 3 * L);
        break;

    default:
        // Deeds no god cares about, and values outside the table.
        break;
    }
    return r;
}

// Each result brings its own spaces, so the caller can set it straight between "You feel" and
// "guilty.". A loss of 1 is a little, 2 to 4 plain, 5 to 9 very, 10 and up extremely. The loss
// must be positive.
static const char* guilt_degree(int loss)
{
    if (loss == 1)
        return " a little ";
    if (loss < 5)
        return " ";
    if (loss < 10)
        return " very ";
    return " extremely ";
}

// The piety and penance of the god's answer.
static void apply_reaction(god_type god, const god_reaction& r)
{
    // A gain settles the matter, and the loss and penance are not looked at.
    if (r.gain > 0)
    {
        gain_piety(r.gain);
        return;
    }
    if (r.loss <= 0 && r.penance <= 0)
        return;
    if (r.loss > 0)
    {
        // The first loss of a turn chooses the wording; a heavier one later in that turn takes its
        // piety without a word.
        if (first_this_turn(conduct_turns_shown.guilt))
            mpr(std::string("You feel") + guilt_degree(r.loss) + "guilty.");
        lose_piety(r.loss);
    }
    // Tested after the loss, because that loss may be what used up the piety. When it did, the
    // religion ends and the penance of this deed is not added.
    if (you.piety == 0)
        abandon_religion(GOD_NO_GOD);
    else if (r.penance > 0)
    {
        if (first_this_turn(conduct_turns_shown.threat))
            god_speaks(god, "\"You will pay for your transgression, mortal!\"");
        increase_penance(god, r.penance);
    }
}

// The Shining One avenges a holy being, whatever god the player serves.
static void shining_one_revenge()
{
    // The enter and leave calls must stay paired, which is why the cases below choose whether to
    // strike without returning early.
    yorel_state.enter_god_action(GOD_SHINING_ONE, true);
    if (!god_is_good(you.religion))
    {
        const bool evil = god_is_evil(you.religion);
        // Followers of evil gods are struck with chance 1/3 + 2/3 * 1/4 = 1/2, those of the
        // remaining gods and of none with 1/4. The key passed on below picks the matching speech.
        const bool strikes = evil ? one_chance_in(3) || one_chance_in(4) : one_chance_in(4);
        if (strikes)
            shining_one_cleansing_flame(tso_holy_kill_speech(evil ? "holy evil" : "holy other"));
    }
    yorel_state.leave_god_action(GOD_SHINING_ONE);
}

// Beogh avenges a destroyed idol of his, on his own followers always.
static void beogh_idol_revenge()
{
    yorel_state.enter_god_action(GOD_BEOGH, true);
    // An empty key means that no blow falls.
    std::string key;
    if (you.religion == GOD_BEOGH)
        key = "idol follower";
    else if (you.species == SP_HILL_ORC)
    {
        // A hill orc who does not follow Beogh is struck with chance 1/2 + 1/2 * 1/3 = 2/3, anyone
        // else with 1/3.
        if (coinflip() || one_chance_in(3))
            key = "idol hill orc";
    }
    else if (one_chance_in(3))
        key = "idol other";
    if (!key.empty())
        god_smites_player(GOD_BEOGH, beogh_idol_speech(key), NUM_DEATH_CAUSES);
    yorel_state.leave_god_action(GOD_BEOGH);
}

bool apply_god_conduct(conduct_type conduct, int level, bool known, const monsters* victim)
{
    ASSERT(!yorel_state.arena);

    bool reacted = false;
    // Kept in a local because apply_reaction may end the religion, and the leave call must name
    // the same god as the enter call.
    const god_type god = you.religion;
    // With a god that does not judge, the deed skips the verdict but still reaches the avenging
    // gods below.
    if (god_judges(god))
    {
        yorel_state.enter_god_action(god, false);
        const god_reaction r = conduct_judge(god, level, known, victim).judge(conduct);
        reacted = r.reacted;
        apply_reaction(god, r);
        yorel_state.leave_god_action(god);
    }

    // Comes after the god's own answer and outside its god action, since the avengers open one of
    // their own. They look at the religion as it stands by then, so an excommunication just now
    // can cost the player a good god's protection. Their revenge does not change the result.
    switch (conduct)
    {
    case CONDUCT_KILL_HOLY:
    case CONDUCT_SLAVE_KILL_HOLY:
    case CONDUCT_COLLATERAL_KILL_HOLY:
        shining_one_revenge();
        break;
    case CONDUCT_DESTROY_ORCISH_IDOL:
        beogh_idol_revenge();
        break;
    default:
        break;
    }
    return reacted;
}

// --- Triggers for attacks -----------------------------------------------------------

static std::unique_ptr<monsters> copy_of(const monsters* mon)
{
    // A full copy rather than a pointer, because the monster's slot may be emptied or reused
    // before the trigger fires.
    return mon ? std::make_unique<monsters>(*mon) : nullptr;
}

conduct_trigger::conduct_trigger(conduct_type c, int lvl, bool is_known, const monsters* vict)
    : conduct(c), level(lvl), known(is_known), armed(true), victim(copy_of(vict))
{
}

conduct_trigger::~conduct_trigger()
{
    // Triggers in an array are destroyed last element first, so the deeds recorded in slots 2, 1
    // and 0 are judged in that order.
    if (armed && conduct != CONDUCT_NONE)
        apply_god_conduct(conduct, level, known, victim.get());
}

void conduct_trigger::set(conduct_type c, int lvl, bool is_known, const monsters* vict)
{
    // A trigger holds a single deed, so a refill drops the earlier one without having it judged.
    conduct = c;
    level = lvl;
    known = is_known;
    victim = copy_of(vict);
}

// The filled deeds are kept, so enabling the triggers again before they are destroyed brings the
// judgement back.
void disable_conduct_triggers(conduct_trigger (&triggers)[3])
{
    for (conduct_trigger& trigger : triggers)
        trigger.armed = false;
}

void enable_conduct_triggers(conduct_trigger (&triggers)[3])
{
    for (conduct_trigger& trigger : triggers)
        trigger.armed = true;
}

// Per monster slot, for the current step: attacked already, first attacked
// unchivalrously, first attacked as a friend. All clear: nobody attacked.
static bool attacked_this_step[MAX_MONSTERS];
// While set, later blows of the same step on this slot go on filling trigger 1.
static bool first_attack_unchivalric[MAX_MONSTERS];
static bool first_attack_on_friend[MAX_MONSTERS];

void reset_attack_conduct_flags()
{
    // The flags belong to slots, not monsters: without this reset, a newcomer in a used slot would
    // inherit the record of the one before it.
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        attacked_this_step[i] = false;
        first_attack_unchivalric[i] = false;
        first_attack_on_friend[i] = false;
    }
}

// Only records; nothing is judged until the triggers are destroyed, and the caller may disarm them
// before that.
void record_attack_conducts(conduct_trigger (&triggers)[3], const monsters& victim, bool known)
{
    const int i = victim.monster_index();
    // Only monsters of the level are attacked; anything else has no flags.
    if (i < 0 || i >= MAX_MONSTERS)
        return;

    if (monster_is_friendly(victim))
    {
        // No trigger is filled for such a gift, so this blow brings no penalty for attacking a
        // friend, though it is still noted as one on a friend.
        if ((victim.flags & MF_GOD_GIFT) && (victim.flags & MF_JUST_PLACED)
            && victim.god != GOD_XOM)
        {
            mpr_literal("Newly created friendly god gift '" + monster_name(victim, DESC_PLAIN, true)
                            + "' was hurt by you, shouldn't be possible; please file a bug report.",
                        MSGCH_ERROR);
            first_attack_on_friend[i] = true;
        }
        else if (!attacked_this_step[i] || first_attack_on_friend[i])
        {
            triggers[0].set(CONDUCT_ATTACK_FRIEND, 5, known, &victim);
            first_attack_on_friend[i] = true;
        }
    }
    else if (monster_is_neutral(victim))
        triggers[0].set(CONDUCT_ATTACK_NEUTRAL, 5, known, &victim);

    // A monster first struck in fair fight and made helpless during the step can be struck again
    // without this charge.
    if (stab_category(&you, victim) != 0 && (!attacked_this_step[i] || first_attack_unchivalric[i]))
    {
        triggers[1].set(CONDUCT_UNCHIVALRIC_ATTACK, 4, known, &victim);
        first_attack_unchivalric[i] = true;
    }

    // The level is the victim's hit dice, so stronger beings cost more: 8 hit dice under the
    // Shining One mean 8 piety and 16 penance. The judge checks the victim's flags later.
    if (monster_holiness(victim) == HOLINESS_HOLY)
        triggers[2].set(CONDUCT_ATTACK_HOLY, victim.hit_dice, known, &victim);

    // Set last, because the tests above need to know whether an earlier blow was struck in this
    // step.
    attacked_this_step[i] = true;
}

// --- Offerings ---------------------------------------------------------------------

void offer_corpse(int item_index)
{
    ASSERT(item_index >= 0 && item_index < MAX_ITEMS);
    // A reference into the item array, so the item may be destroyed only after its last use below.
    const item_record& corpse = mitm[item_index];
    offering_message(you.religion, corpse, 1);
    apply_god_conduct(CONDUCT_BUTCHER, 10, true);
    // For a corpse this field holds the monster type, which decides the amount of blood: a weight
    // of 1500 gives 1500 / 150 = 10.
    const int kind = corpse.plus;
    splash_blood_at(you.pos(), kind, mons_type_weight(kind) / 150, true, false);
    destroy_item(item_index);
}

// --- Monster judgements ------------------------------------------------------------

bool god_hates_killing(int god, const monsters& mon)
{
    switch (monster_holiness(mon))
    {
    case HOLINESS_HOLY:
        return god_is_good(god);
    case HOLINESS_NATURAL:
        return god == GOD_VEDIREDI;
    default:
        return false;
    }
}

bool safe_from_unchivalric_attack(const monsters& mon)
{
    const int holiness = monster_holiness(mon);
    // One excuse is enough. A thinking holy or natural creature without the evil flag is the kind
    // that is protected.
    return monster_intelligence(mon) <= MIND_ANIMAL || mons_type_flag(mon.type, MSF_EVIL_NATURE)
           || (holiness != HOLINESS_HOLY && holiness != HOLINESS_NATURAL);
}

bool killing_ally_offends_god(int god, const monsters* mon)
{
    // The null test has to come first, as the kill category is read from the monster.
    if (!mon || mon->kill_category() != KC_FRIENDLY)
        return false;
    // These gods protect any friendly monster, whatever its type; under Beogh the type decides.
    if (god_protects_allies(god))
        return true;
    return god == GOD_BEOGH && mons_type_is_orc(mon->type);
}

// --- Speech of the avenging gods ---------------------------------------------------

std::string tso_holy_kill_speech(const std::string& key)
{
    // The key gets a prefix for the lookup, so "holy evil" is searched as "TSO holy evil".
    const std::string text = lookup_speech_string("TSO " + key);
    return text.empty() ? "The Shining One is angry!" : text;
}

std::string beogh_idol_speech(const std::string& key)
{
    const std::string text = lookup_speech_string("Beogh " + key);
    return text.empty() ? "Beogh is angry!" : text;
}
