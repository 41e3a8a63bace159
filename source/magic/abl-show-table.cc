/*
 * Answers lookups on a fixed set of ability rows (name, cost text, name search, piety roll) and
 * holds the rule for giving an ability a letter. A second table maps each god and power column to
 * an ability id, and that id is the link between the two tables. Name and cost text both go
 * through get_ability_def, which scans the rows and falls back to the first one. The tables are
 * constant, so the shared state is the player record: ability_cost_text reads its undead and
 * hunger state, and set_ability_slot writes its letter table.
 */
#include "magic/abl-show-table.h"

#include <iterator>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/food.h"
#include "player/gods.h"
#include "player/player.h"

REVISION("$Rev: 10711 $");

namespace
{
constexpr unsigned BREATH = ABFLAG_BREATH;
constexpr unsigned DELAY = ABFLAG_DELAY;
constexpr unsigned PAIN = ABFLAG_PAIN;
// Makes ability_cost_text print the word Piety for a row whose piety triple is {0, 0, 1}. A row
// with both this flag and a nonzero base or add would show the word twice.
constexpr unsigned PIETY = ABFLAG_PIETY;
constexpr unsigned INSTANT = ABFLAG_INSTANT;
// Changes the MP part of the cost text, so Self-Restoration reads "1 Permanent MP", instead of
// adding a word of its own at the end.
constexpr unsigned PERM_MP = ABFLAG_PERMANENT_MP;
// Keeps an ability in the list of a confused character (see add_talent). The cost text has no word
// for it.
constexpr unsigned CONFUSED = ABFLAG_WHILE_CONFUSED;

// id, name, MP, HP, food, piety (base, add, rolls), flags. The first row is
// the fallback of every lookup.
const ability_def ability_table[] = {
    {ABIL_NON_ABILITY, "No ability", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_SPIT_POISON, "Spit Poison", 0, 0, 40, {0, 0, 1}, BREATH},
    {ABIL_SENSE_SURROUNDINGS, "Sense Surroundings", 0, 0, 30, {0, 0, 1}, 0},
    {ABIL_TELEPORTATION, "Teleportation", 3, 0, 200, {0, 0, 1}, 0},
    {ABIL_BREATHE_FIRE, "Breathe Fire", 0, 0, 125, {0, 0, 1}, BREATH},
    {ABIL_BLINK, "Blink", 1, 0, 50, {0, 0, 1}, 0},
    {ABIL_BREATHE_FROST, "Breathe Frost", 0, 0, 125, {0, 0, 1}, BREATH},
    {ABIL_BREATHE_POISON_GAS, "Breathe Poison Gas", 0, 0, 125, {0, 0, 1}, BREATH},
    {ABIL_BREATHE_LIGHTNING, "Breathe Lightning", 0, 0, 125, {0, 0, 1}, BREATH},
    {ABIL_SPIT_ACID, "Spit Acid", 0, 0, 125, {0, 0, 1}, 0},
    {ABIL_BREATHE_POWER, "Breathe Power", 0, 0, 125, {0, 0, 1}, BREATH},
    {ABIL_EVOKE_BERSERK_RAGE, "Evoke Berserk Rage", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_BREATHE_STICKY_FLAME, "Breathe Sticky Flame", 0, 0, 125, {0, 0, 1}, BREATH},
    {ABIL_BREATHE_STEAM, "Breathe Steam", 0, 0, 75, {0, 0, 1}, BREATH},
    {ABIL_FLY, "Fly", 3, 0, 100, {0, 0, 1}, 0},
    {ABIL_SUMMON_MINOR_DEMON, "Summon Minor Demon", 3, 3, 75, {0, 0, 1}, 0},
    {ABIL_SUMMON_DEMON, "Summon Demon", 5, 5, 150, {0, 0, 1}, 0},
    {ABIL_HELLFIRE, "Hellfire", 8, 8, 200, {0, 0, 1}, 0},
    {ABIL_TORMENT, "Torment", 9, 0, 250, {0, 0, 1}, PAIN},
    {ABIL_RAISE_DEAD, "Raise Dead", 5, 5, 150, {0, 0, 1}, 0},
    {ABIL_CONTROL_DEMON, "Control Demon", 4, 4, 100, {0, 0, 1}, 0},
    {ABIL_CHANNELING, "Channeling", 1, 0, 30, {0, 0, 1}, 0},
    {ABIL_THROW_FLAME, "Throw Flame", 1, 1, 50, {0, 0, 1}, 0},
    {ABIL_THROW_FROST, "Throw Frost", 1, 1, 50, {0, 0, 1}, 0},
    {ABIL_BOLT_OF_DRAINING, "Bolt of Draining", 4, 4, 100, {0, 0, 1}, 0},
    {ABIL_FLY_II, "Fly", 0, 0, 25, {0, 0, 1}, 0},
    {ABIL_RELEASE_DELAYED_FIREBALL, "Release Delayed Fireball", 0, 0, 0, {0, 0, 1}, INSTANT},
    {ABIL_SELF_RESTORATION, "Self-Restoration", 1, 0, 0, {0, 0, 1}, PERM_MP},
    {ABIL_EVOKE_SENSE_SURROUNDINGS, "Evoke Sense Surroundings", 0, 0, 30, {0, 0, 1}, 0},
    {ABIL_EVOKE_TELEPORTATION, "Evoke Teleportation", 3, 0, 200, {0, 0, 1}, 0},
    {ABIL_EVOKE_BLINK, "Evoke Blink", 1, 0, 50, {0, 0, 1}, 0},
    {ABIL_DEVICE_RECHARGING, "Device Recharging", 1, 0, 0, {0, 0, 1}, PERM_MP},
    {ABIL_EVOKE_INVISIBILITY, "Evoke Invisibility", 2, 0, 250, {0, 0, 1}, 0},
    {ABIL_TURN_VISIBLE, "Turn Visible", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_EVOKE_LEVITATION, "Evoke Levitation", 1, 0, 100, {0, 0, 1}, 0},
    {ABIL_STOP_LEVITATING, "Stop Levitating", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_END_TRANSFORMATION, "End Transformation", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_SUSTENANCE, "Sustenance", 0, 0, 0, {0, 0, 1}, PIETY},
    {ABIL_RECITE, "Recite", 3, 0, 120, {0, 0, 1}, DELAY},
    {ABIL_VITALISATION, "Vitalisation", 0, 0, 100, {2, 2, 1}, CONFUSED},
    {ABIL_SANCTUARY, "Sanctuary", 7, 0, 150, {15, 9, 1}, 0},
    {ABIL_CURE_ALL_MUTATIONS, "Cure All Mutations", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_DIVINE_SHIELD, "Divine Shield", 3, 0, 50, {2, 2, 1}, 0},
    {ABIL_CLEANSING_FLAME, "Cleansing Flame", 5, 0, 100, {2, 2, 1}, 0},
    {ABIL_SUMMON_DIVINE_WARRIOR, "Summon Divine Warrior", 8, 0, 150, {4, 3, 1}, 0},
    {ABIL_RECALL_UNDEAD_SLAVES, "Recall Undead Slaves", 2, 0, 50, {0, 0, 1}, 0},
    {ABIL_ENSLAVE_UNDEAD, "Enslave Undead", 4, 0, 150, {3, 3, 1}, 0},
    {ABIL_INVOKE_DEATH, "Invoke Death", 4, 0, 250, {3, 3, 1}, 0},
    {ABIL_INJURY_MIRROR, "Injury Mirror", 0, 0, 0, {0, 0, 1}, PIETY},
    {ABIL_ANIMATE_REMAINS, "Animate Remains", 1, 0, 100, {0, 0, 1}, 0},
    {ABIL_RECALL_UNDEAD_SLAVES_II, "Recall Undead Slaves", 2, 0, 50, {0, 0, 1}, 0},
    {ABIL_ANIMATE_DEAD, "Animate Dead", 3, 0, 100, {1, 2, 1}, 0},
    {ABIL_DRAIN_LIFE, "Drain Life", 6, 0, 200, {2, 2, 1}, 0},
    {ABIL_ENSLAVE_SOUL, "Enslave Soul", 8, 0, 150, {4, 3, 1}, 0},
    {ABIL_MIGHT, "Might", 2, 0, 50, {1, 2, 1}, 0},
    {ABIL_HASTE, "Haste", 5, 0, 100, {5, 0, 1}, 0},
    {ABIL_MINOR_DESTRUCTION, "Minor Destruction", 1, 0, 20, {0, 0, 1}, 0},
    {ABIL_LESSER_SERVANT_OF_MAKHLEB, "Lesser Servant of Makhleb", 2, 0, 50, {1, 2, 1}, 0},
    {ABIL_MAJOR_DESTRUCTION, "Major Destruction", 4, 0, 100, {2, 2, 1}, 0},
    {ABIL_GREATER_SERVANT_OF_MAKHLEB, "Greater Servant of Makhleb", 6, 0, 100, {3, 3, 1}, 0},
    {ABIL_CHANNEL_ENERGY, "Channel Energy", 0, 0, 100, {0, 0, 1}, 0},
    {ABIL_FORGET_SPELL, "Forget Spell", 5, 0, 0, {8, 5, 1}, 0},
    {ABIL_BURN_SPELLBOOKS, "Burn Spellbooks", 0, 0, 10, {0, 0, 1}, 0},
    {ABIL_BERSERK, "Berserk", 0, 0, 200, {0, 0, 1}, 0},
    {ABIL_VEZUS_HAND, "Vezu's Hand", 0, 0, 50, {2, 2, 1}, 0},
    {ABIL_BROTHERS_IN_ARMS, "Brothers in Arms", 0, 0, 100, {5, 2, 1}, 0},
    {ABIL_DESTROY_WEAPONS, "Destroy Weapons", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_LESSER_SELF_HEALING, "Lesser Self-Healing", 1, 0, 100, {0, 2, 1}, CONFUSED},
    {ABIL_LESSER_HEALING, "Lesser Healing", 1, 0, 100, {0, 0, 1}, CONFUSED},
    {ABIL_PURIFICATION, "Purification", 2, 0, 150, {1, 2, 1}, CONFUSED},
    {ABIL_GREATER_SELF_HEALING, "Greater Self-Healing", 2, 0, 250, {2, 2, 1}, CONFUSED},
    {ABIL_GREATER_HEALING, "Greater Healing", 2, 0, 250, {2, 2, 1}, CONFUSED},
    {ABIL_RESTORATION, "Restoration", 3, 0, 400, {3, 3, 1}, CONFUSED},
    {ABIL_DIVINE_VIGOUR, "Divine Vigour", 0, 0, 600, {6, 4, 1}, CONFUSED},
    {ABIL_DEPART_THE_ABYSS, "Depart the Abyss", 1, 0, 150, {10, 6, 1}, 0},
    {ABIL_BEND_SPACE, "Bend Space", 1, 0, 50, {0, 0, 1}, PAIN},
    {ABIL_BANISH, "Banish", 4, 0, 200, {3, 2, 1}, 0},
    {ABIL_CORRUPT, "Corrupt", 7, 5, 500, {10, 5, 1}, 0},
    {ABIL_ENTER_THE_ABYSS, "Enter the Abyss", 9, 0, 500, {35, 0, 1}, PAIN},
    {ABIL_DRAW_ONE, "Draw One", 2, 0, 0, {0, 0, 1}, 0},
    {ABIL_PEEK_AT_TWO, "Peek at Two", 3, 0, 0, {1, 2, 1}, INSTANT},
    {ABIL_TRIPLE_DRAW, "Triple Draw", 2, 0, 100, {2, 2, 1}, 0},
    {ABIL_MARK_FOUR, "Mark Four", 4, 0, 125, {5, 4, 1}, 0},
    {ABIL_STACK_FIVE, "Stack Five", 5, 0, 250, {10, 6, 1}, 0},
    {ABIL_SMITING, "Smiting", 3, 0, 80, {3, 0, 1}, 0},
    {ABIL_RECALL_ORCISH_FOLLOWERS, "Recall Orcish Followers", 2, 0, 50, {0, 0, 1}, 0},
    {ABIL_BAT_FORM, "Bat Form", 2, 0, 0, {0, 0, 1}, 0},
    {ABIL_PROTECTION_FROM_HARM, "Protection From Harm", 0, 0, 0, {0, 0, 1}, 0},
    {ABIL_RELIABLE_PROTECTION_FROM_HARM,
     "Reliable Protection From Harm",
     0,
     0,
     0,
     {0, 0, 1},
     PIETY},
    {ABIL_RENOUNCE_RELIGION, "Renounce Religion", 0, 0, 0, {0, 0, 1}, 0},
};
// The count includes the "No ability" row, so adding or removing a row means changing this number
// too.
static_assert(sizeof(ability_table) / sizeof(ability_table[0]) == 90, "ninety ability rows");

// Fills the column of a power a god lacks, so that the later powers stay in their own column. The
// column matters: add_god_talents passes it to piety_threshold, so closing the two gaps before
// Sanctuary would change the piety it needs.
constexpr int NO = ABIL_NON_ABILITY;
} // namespace

// clang-format off
const int god_ability_table[][5] = {
    // no god
    {NO, NO, NO, NO, NO},
    // Zin
    {ABIL_RECITE, ABIL_VITALISATION, NO, NO, ABIL_SANCTUARY},
    // the Shining One
    {NO, ABIL_DIVINE_SHIELD, NO, ABIL_CLEANSING_FLAME, ABIL_SUMMON_DIVINE_WARRIOR},
    // Dovezizezavir
    {ABIL_RECALL_UNDEAD_SLAVES, NO, ABIL_ENSLAVE_UNDEAD, NO, ABIL_INVOKE_DEATH},
    // Deroverided
    {ABIL_ANIMATE_REMAINS, ABIL_RECALL_UNDEAD_SLAVES_II, ABIL_ANIMATE_DEAD, ABIL_DRAIN_LIFE,
     ABIL_ENSLAVE_SOUL},
    // Xom
    {NO, NO, NO, NO, NO},
    // Viruvor
    {NO, NO, NO, NO, NO},
    // Zadaviz
    {ABIL_MIGHT, NO, NO, NO, ABIL_HASTE},
    // Makhleb
    {NO, ABIL_MINOR_DESTRUCTION, ABIL_LESSER_SERVANT_OF_MAKHLEB, ABIL_MAJOR_DESTRUCTION,
     ABIL_GREATER_SERVANT_OF_MAKHLEB},
    // Zor Uzod
    {ABIL_CHANNEL_ENERGY, ABIL_FORGET_SPELL, NO, NO, NO},
    // Vezu
    {ABIL_BERSERK, ABIL_VEZUS_HAND, NO, ABIL_BROTHERS_IN_ARMS, NO},
    // Rovirav Ezidi
    {ABIL_DRAW_ONE, ABIL_PEEK_AT_TWO, ABIL_TRIPLE_DRAW, ABIL_MARK_FOUR, ABIL_STACK_FIVE},
    // Vediredi
    {ABIL_LESSER_HEALING, ABIL_PURIFICATION, ABIL_GREATER_HEALING, ABIL_RESTORATION,
     ABIL_DIVINE_VIGOUR},
    // Lugonu
    {ABIL_DEPART_THE_ABYSS, ABIL_BEND_SPACE, ABIL_BANISH, ABIL_CORRUPT, ABIL_ENTER_THE_ABYSS},
    // Beogh
    {NO, ABIL_SMITING, NO, ABIL_RECALL_ORCISH_FOLLOWERS, NO},
};
// clang-format on
static_assert(std::size(god_ability_table) == NUM_GODS, "one row of powers per god");

// The reference points into the constant table and stays valid for the whole run. A caller that
// must tell an unknown id from a real one has to compare the row's ability field with the id it
// asked for.
const ability_def& get_ability_def(int ability)
{
    for (const ability_def& row : ability_table)
        if (row.ability == ability)
            return row;
    // An id that falls in a gap of the numbering, such as 32, ends here and reads as "No ability"
    // with no costs.
    return ability_table[0];
}

std::string ability_name(int ability) { return get_ability_def(ability).name; }

// Only the table's names are lowered here, so a text with a capital letter finds nothing. "heal"
// matches through "Lesser Self-Healing", and an empty text matches at the first real row.
bool ability_name_matches(const std::string& text)
{
    // The lower bound keeps out the fallback row with its id of -1, so "no ability" is not found
    // as a name. The upper bound is the id of Renounce Religion, the highest in use; an ability
    // numbered above it would not be searched.
    for (const ability_def& row : ability_table)
        if (row.ability >= 1 && row.ability <= 250
            && lowercase_string(row.name).find(text) != std::string::npos)
        {
            return true;
        }
    return false;
}

// Pieces come in a fixed order: MP, HP, Food, Piety, then the flag words. Enter the Abyss, with 9
// MP, food 500, piety {35, 0, 1} and the pain flag, gives "9 MP, Food, Piety, Pain".
std::string ability_cost_text(int ability)
{
    const ability_def& row = get_ability_def(ability);
    std::string text;
    // Puts the comma before every piece but the first, so no caller has to know whether something
    // was already written.
    const auto add = [&text](const std::string& piece)
    {
        if (!text.empty())
            text += ", ";
        text += piece;
    };

    // MP and HP are shown with their amounts, while food and piety below appear as bare words
    // whatever their size.
    if (row.mp_cost)
        add(std::to_string(row.mp_cost) + ((row.flags & ABFLAG_PERMANENT_MP) ? " Permanent" : "")
            + " MP");
    if (row.hp_cost)
        add(std::to_string(row.hp_cost) + ((row.flags & ABFLAG_PERMANENT_HP) ? " Permanent" : "")
            + " HP");
    // The fully undead never eat, and a bloodless vampire has nothing to
    // spend.
    const bool needs_no_food =
        you.is_undead == US_FULLY_UNDEAD
        || (you.is_undead == US_SEMI_UNDEAD && you.hunger_state <= HUNGER_STARVING);
    if (row.food_cost && !needs_no_food)
        add("Food");
    // Either part is enough: Lesser Self-Healing has a base of 0 but an add of 2, so a use may
    // still cost piety.
    if (row.piety.base >= 1 || row.piety.add >= 1)
        add("Piety");

    // The order of these entries is the order of the words in the text. The permanent MP and HP
    // flags are left out because they were already worked into the amounts above.
    static const struct
    {
        unsigned flag;
        const char* word;
    } flag_words[] = {
        {ABFLAG_BREATH, "Breath"}, {ABFLAG_DELAY, "Delay"},           {ABFLAG_PAIN, "Pain"},
        {ABFLAG_PIETY, "Piety"},   {ABFLAG_EXHAUSTION, "Exhaustion"}, {ABFLAG_INSTANT, "Instant"},
    };
    for (const auto& f : flag_words)
        if (row.flags & f.flag)
            add(f.word);

    // Reached with no text by Turn Visible, and also by Spit Acid for a character that needs no
    // food, since food is its only cost.
    return text.empty() ? "None" : text;
}

// Haste, {5, 0, 1}, costs exactly 5; Sanctuary, {15, 9, 1}, costs 15 plus random2avg(9, 1).
int roll_piety_cost(const piety_cost& cost)
{
    // Returning here keeps fixed costs from using up a random number and random2avg from being
    // asked for a range of 0.
    if (cost.add <= 0)
        return cost.base;
    return cost.base + random2avg(cost.add, cost.rolls);
}

// Nothing is reported back: a caller cannot tell whether the ability got this letter, kept an
// older one or went without.
void set_ability_slot(int ability, int letter)
{
    // The whole table is searched before anything is written, so an ability never gets a second
    // letter here and a letter it already holds is not moved.
    for (int index = 0; index < NUM_LETTER_SLOTS; ++index)
        if (you.ability_slots[index] == ability)
            return;
    // The index is checked against the table before it is used, so a letter that maps outside it
    // is ignored. A taken slot keeps its present ability.
    const int index = letter_to_index(letter);
    if (index >= 0 && index < NUM_LETTER_SLOTS && you.ability_slots[index] == ABIL_NON_ABILITY)
        you.ability_slots[index] = ability;
}
