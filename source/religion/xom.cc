/*
 * Two numbers drive everything here: the mood in you.piety and the interest in you.gift_timeout.
 * The remarks on lost and destroyed things pass through raise_xom_interest_msg into
 * raise_xom_interest_with, where a draw may lift the interest. The periodic update moves both
 * numbers itself, then lets xom_mood_is_kind pick a good or a bad act and hands over to xom_act.
 * Standing is compared as text, so the steps in describe_xom_favour also decide when the update
 * speaks.
 */
#include "religion/xom.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom_acts.h"
#include "religion/xom_tension.h"
#include "textdb/database.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10471 $");

static constexpr int MAX_PIETY = 200;

bool xom_is_bored() { return you.religion == GOD_XOM && you.gift_timeout == 0; }

bool xom_is_nasty() { return you.penance[GOD_XOM] || xom_is_bored(); }

bool xom_mood_is_kind(int tension)
{
    // Penance is tested before religion, so a player who has left Xom and still owes penance gets
    // no coin flip.
    if (you.penance[GOD_XOM])
        return false;
    if (you.religion != GOD_XOM)
        return coinflip();
    if (xom_is_bored())
        return false;

    const int mood = you.piety;
    int effective_piety = mood;
    if (tension == 0)
        // A quiet moment sours him a little; a good mood stays good.
        effective_piety -= std::min(mood / 10, std::abs(100 - mood) / 2);
    else if (tension != -1)
        effective_piety += std::min(random2(tension), (MAX_PIETY - mood) / 2);
    // Adding at most half the remaining distance keeps the sum in range: mood 150 can rise by 25,
    // to 175, which makes Xom kind 175 times in 200. In a quiet moment mood 120 loses min(12, 10)
    // and is drawn as 110 in 200.
    ASSERT(effective_piety >= 0 && effective_piety <= MAX_PIETY);
    return x_in_y_chance(effective_piety, MAX_PIETY);
}

// The grade of a reaction follows the interest drawn, not the amount.
static int interest_grade(int interest)
{
    if (interest <= 25)
        return 0;
    if (interest <= 50)
        return 1;
    if (interest <= 75)
        return 2;
    if (interest <= 100)
        return 3;
    return interest <= 200 ? 4 : 5;
}

void raise_xom_interest_with(int amount, const std::string (&texts)[6], bool force_message)
{
    if (you.religion != GOD_XOM || amount < 1 || yorel_state.acting_god() == GOD_XOM)
        return;

    // The draw stays below the amount, so an amount of 12 or less can never pass the threshold of
    // 11 and is heard only when forced. The top grade needs a draw above 200, hence an amount of
    // at least 202.
    const int interest = std::min(random2(amount), 255);
    bool speak = force_message;
    if (interest > you.gift_timeout && interest > 11)
    {
        you.gift_timeout = interest;
        speak = true;
    }
    if (speak)
        god_speaks(GOD_XOM, texts[interest_grade(interest)]);
}

static const std::string xom_message_sets[2][6] = {
    {"Xom is interested.", "Xom is mildly amused.", "Xom is amused.", "Xom is highly amused!",
     "Xom thinks this is hilarious!", "Xom roars with laughter!"},
    {"Xom is interested.", "Xom is very interested.", "Xom is extremely interested.",
     "Xom is intrigued!", "Xom is very intrigued!", "Xom is fascinated!"}};

void raise_xom_interest(int amount, int message_set, bool force_message)
{
    ASSERT(message_set == 0 || message_set == 1);
    raise_xom_interest_with(amount, xom_message_sets[message_set], force_message);
}

void raise_xom_interest_msg(int amount, const std::string& message, bool force_message)
{
    if (you.religion != GOD_XOM)
        return;
    const std::string texts[6] = {message, message, message, message, message, message};
    raise_xom_interest_with(amount, texts, force_message);
}

std::string describe_xom_favour(bool capitalise)
{
    const int mood = you.piety;
    // Boredom outranks the mood, and the bounds are exclusive: a mood of 180 is still a beloved
    // toy, 181 a teddy bear.
    std::string text = you.religion != GOD_XOM ? "a very buggy toy of Xom."
                       : you.gift_timeout == 0 ? "a BORING thing."
                       : mood > 180            ? "Xom's teddy bear."
                       : mood > 150            ? "a beloved toy of Xom."
                       : mood > 120            ? "a favourite toy of Xom."
                       : mood > 80             ? "a toy of Xom."
                       : mood > 50             ? "a plaything of Xom."
                       : mood > 20             ? "a special plaything of Xom."
                                               : "a very special plaything of Xom.";
    if (capitalise)
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string xom_effect_text(const std::string& act_name)
{
    std::string text = lookup_speech_string("Xom " + act_name);
    if (text.empty())
        text = lookup_speech_string("Xom general effect");
    return text.empty() ? "Xom makes something happen." : text;
}

void xom_speaks_for(const char* act_name) { god_speaks(GOD_XOM, xom_effect_text(act_name)); }

void xom_note(const std::string& text, int second)
{
    record_journal_note(make_journal_note(NOTE_XOM, you.piety, second, text, ""), true);
}

std::string xom_note_cut(std::string text, size_t buffer)
{
    // One place is kept for the terminating zero, so a buffer of 80 leaves 79 characters. The
    // buffer must be at least 1, or the unsigned subtraction wraps round and nothing is cut.
    if (text.size() > buffer - 1)
        text.resize(buffer - 1);
    return text;
}

// Deaths that Xom finds funny by their kind alone.
static bool death_kind_is_unusual(int cause)
{
    switch (cause)
    {
    case DEATH_MON:
    case DEATH_CLOUD:
    case DEATH_BEAM:
    case DEATH_TRAP:
    case DEATH_FREEZING:
    case DEATH_BURNING:
    case DEATH_SOMETHING:
    case DEATH_SELF_AIMED:
        return false;
    default:
        return true;
    }
}

void xom_death_message(int death_cause)
{
    if (you.religion != GOD_XOM && (!you.times_worshipped[GOD_XOM] || coinflip()))
        return;

    const int tension = situation_tension(GOD_XOM, false);
    if (death_kind_is_unusual(death_cause))
    {
        god_speaks(GOD_XOM, xom_effect_text("laughter"));
        return;
    }
    // Either test saves the death from being boring. Hit points of -1 pass on one draw in three
    // and -3 or lower always; tension 0 never passes and 10 or more always does.
    if (you.hp < -random2(3) || random2(10) < tension)
    {
        // A spectacular end makes him laugh; a merely violent one leaves him
        // without a word.
        if (you.hp < -9 || tension > 19)
            god_speaks(GOD_XOM, xom_effect_text("laughter"));
    }
    else
        god_speaks(GOD_XOM, xom_effect_text("boring death"));
}

void xom_check_rune_loss(int quantity)
{
    // Runes matter to him only while the Orb still waits in Zot.
    if (player_in_branch(BRANCH_REALM_OF_ZOT)
        || !(get_branch_flags(BRANCH_REALM_OF_ZOT) & BFLAG_HAS_ORB))
    {
        return;
    }
    const int runes = you.attribute[ATTR_RUNES_HELD] + you.attribute[ATTR_DEMONIC_RUNES_HELD]
                      + you.attribute[ATTR_ABYSSAL_RUNES_HELD];
    // The counts no longer hold the lost runes, so adding the quantity gives the earlier total:
    // with 2 left after losing 1 the player had 3 and Xom snickers, while 4 left after losing 1
    // passes in silence.
    if (runes + quantity > 2 && runes <= 2)
        raise_xom_interest_msg(128, "Xom snickers.", true);
}

void xom_check_lost_item(const item_record& item)
{
    if (item.base_type == OBJ_ORBS)
        raise_xom_interest_msg(255, "Xom laughs nastily.", true);
    else if (is_fixed_artefact(item))
        raise_xom_interest_msg(128, "Xom snickers.", true);
    else if (item_is_rune(item))
    {
        const bool counted = item.flags & ISFLAG_COUNTED;
        if (counted)
            xom_check_rune_loss(item.quantity);
        if (item_is_unique_rune(item))
            raise_xom_interest_msg(255, "Xom snickers loudly.", true);
        else if (you.entry_cause == ENTRY_CAUSE_SELF && !counted)
        {
            // A rune of a special level the player chose to enter, dropped
            // before it was ever counted.
            if (item.plus == RUNE_ABYSSAL && you.attribute[ATTR_ABYSSAL_RUNES_HELD] == 0
                && you.level_type != LEVEL_ABYSS)
            {
                raise_xom_interest_msg(128, "Xom snickers.", true);
            }
            else if (item.plus == RUNE_DEMONIC && you.attribute[ATTR_DEMONIC_RUNES_HELD] == 0)
                raise_xom_interest_msg(64, "Xom snickers softly.", true);
        }
    }
}

void xom_check_destroyed_item(const item_record& item, int)
{
    if (item.base_type == OBJ_ORBS)
        raise_xom_interest_msg(255, "Xom laughs nastily.", true);
    else if (is_fixed_artefact(item))
        raise_xom_interest_msg(128, "Xom snickers.", true);
    else if (item_is_rune(item))
    {
        xom_check_rune_loss(item.quantity);
        // Two ordinary runes give 128, which is not above 128 and so gets the plain snicker; three
        // give 192 and the loud one.
        const int amount =
            item_is_unique_rune(item) || item.plus == RUNE_ABYSSAL ? 255 : 64 * item.quantity;
        raise_xom_interest_msg(amount,
                               amount > 128  ? "Xom snickers loudly."
                               : amount > 64 ? "Xom snickers."
                                             : "Xom snickers softly.",
                               true);
    }
}

// The mood moves `step` further from neutral (or back, for a negative step)
// in the given direction, never more than 100 from it.
static void drift_mood(bool going_up, int step)
{
    // The cap of 100 keeps the mood within 0 to 200. A step back that is longer than the distance
    // crosses neutral: going up from 103 by -8 gives a size of -5 and a mood of 95.
    const int size = std::min(std::abs(you.piety - 100) + step, 100);
    you.piety = going_up ? 100 + size : 100 - size;
}

void xom_periodic_update()
{
    const std::string old_favour = describe_xom_favour(false);

    // The mood wanders away from neutral slightly more often than back.
    const bool going_up = you.piety == 100 ? coinflip() : you.piety > 100;
    const int step = x_in_y_chance(511, 1000) ? 1 : -1;
    drift_mood(going_up, step);
    // A one-point step into another standing is followed by eight more the same way, so 121 falls
    // to 120 and on to 112. Without that the next small steps could cross back at once and Xom
    // would announce his standing over and over.
    if (describe_xom_favour(false) != old_favour)
        drift_mood(going_up, 8 * step);

    if (you.gift_timeout && coinflip())
        --you.gift_timeout;

    // Read again after the decay, because an interest falling to 0 changes the standing as well.
    const std::string new_favour = describe_xom_favour(false);
    if (new_favour != old_favour)
        god_speaks(you.religion, "You are now " + new_favour);
    if (you.gift_timeout == 1)
        god_message(" is getting BORED.", you.religion);

    if (!one_chance_in(3))
        return;

    const int tension = situation_tension(GOD_XOM, true);
    // This scale feeds three draws: a bored Xom acts at (5 - chance) in 5, his interest grows at
    // (chance - 1) in 4, and the final act comes at chance in 5. At tension 0 these are 4 in 5,
    // never and 1 in 5; above 20 they are never, certain and certain.
    const int chance = tension == 0    ? 1
                       : tension <= 5  ? 2
                       : tension <= 10 ? 3
                       : tension <= 20 ? 4
                                       : 5;
    // The mood's distance from neutral becomes the severity. Kindness is drawn only when act runs,
    // so interest gained just before it already counts and Xom is then no longer bound to be nasty
    // out of boredom.
    const auto act = [tension]
    { xom_act(xom_mood_is_kind(tension), std::abs(you.piety - 100), tension); };

    // A bored Xom acts more readily when little is going on.
    if (xom_is_bored() && x_in_y_chance(5 - chance, 5))
    {
        act();
        return;
    }
    if (you.gift_timeout <= 1 && x_in_y_chance(chance - 1, 4))
    {
        const int gain = random2(15 * chance);
        if (gain > 0)
        {
            god_message(gain <= 24 ? " is interested." : " is intrigued.", you.religion);
            you.gift_timeout += gain;
        }
    }
    if (x_in_y_chance(chance, 5))
        act();
}

bool feat_is_deadly(int feature)
{
    if (you.airborne())
        return false;
    return feature == DNGN_LAVA || (feature == DNGN_DEEP_WATER && !player_can_swim(you));
}

bool player_is_dead()
{
    // Lava underfoot or a stat at 0 counts even with hit points left, so Xom's choosers stop there
    // before adding another act.
    return you.hp <= 0 || you.stat_str <= 0 || you.stat_int <= 0 || you.stat_dex <= 0
           || feat_is_deadly(grd(you.pos())) || you.did_escape_death();
}
