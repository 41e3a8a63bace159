// The talent list, the player's ability letters, the menu lines, the
// use-ability command and its ability menu, which the menus show.
#include "magic/abl-show.h"

#include <string>
#include <vector>

#include "config/macro.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "magic/abl-show-activate.h"
#include "magic/magic_choice.h"
#include "magic/spl-cast.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player/transform.h"

// Works out from the player's present state which abilities can be used, gives each a letter and a
// failure chance, and lets the player pick one. The add_..._talents helpers test the conditions
// and pass each ability to add_talent, which takes the chance from raw_talent_failure and reserves
// a slot in you.ability_slots. The list is rebuilt at every call, so even counting or naming the
// talents can write to that letter table. use_ability_command passes the chosen talent to
// activate_ability. set_god_ability_slots needs you.religion to be set already, and
// give_missing_letters needs the finished list.
REVISION("$Rev: 10532 $");

// ---------------------------------------------------------------------------
// Letters for the god's powers.

// The god whose row of the god table first holds the ability; GOD_NO_GOD
// when no row does.
static int god_of_power(int ability)
{
    // No id stands in two rows, because the second Recall Undead Slaves has an id of its own, so
    // the first match is the only one. Abilities outside the table, such as Burn Spellbooks,
    // belong to no god here.
    for (int god = 0; god < NUM_GODS; ++god)
        for (int power = 0; power < 5; ++power)
            if (god_ability_table[god][power] == ability)
                return god;
    return GOD_NO_GOD;
}

// The steps depend on their order: set_ability_slot fills only free slots, so the letters of other
// gods' powers must be released before the new god's powers ask for theirs.
void set_god_ability_slots()
{
    ASSERT(you.religion != GOD_NO_GOD);

    // Does nothing if the ability already has a letter, or if 'X' belongs to another ability;
    // add_talent then finds it a slot when it is next listed.
    set_ability_slot(ABIL_RENOUNCE_RELIGION, 'X');

    // Another god's powers give up their letters; species, equipment and the
    // other special abilities keep theirs.
    for (int index = 0; index < NUM_LETTER_SLOTS; ++index)
    {
        const int ability = you.ability_slots[index];
        // A free slot must be skipped before the lookup, since the god table uses the same value
        // for its gaps and god_of_power would match one of them.
        if (ability == ABIL_NON_ABILITY)
            continue;
        const int god = god_of_power(ability);
        if (god != GOD_NO_GOD && god != you.religion)
            you.ability_slots[index] = ABIL_NON_ABILITY;
    }

    // The letter counter moves on even where a letter is taken, so the
    // later powers keep their places.
    int letter = 'a';
    // A gap in the row uses up no letter. Makhleb's row begins with a gap, so Minor Destruction
    // asks for 'a', Lesser Servant of Makhleb for 'b', Major Destruction for 'c' and Greater
    // Servant of Makhleb for 'd'.
    for (int power = 0; power < 5; ++power)
    {
        const int ability = god_ability_table[you.religion][power];
        if (ability == ABIL_NON_ABILITY)
            continue;
        set_ability_slot(ability, letter++);
        // The god table holds one ability per power, so the self-healing twins are slotted in
        // here, each right after its partner. The letters asked for run: lesser healing 'a', its
        // twin 'b', Purification 'c', greater healing 'd', its twin 'e', Restoration 'f', Divine
        // Vigour 'g'.
        if (you.religion != GOD_VEDIREDI)
            continue;
        if (ability == ABIL_LESSER_HEALING)
            set_ability_slot(ABIL_LESSER_SELF_HEALING, letter++);
        else if (ability == ABIL_GREATER_HEALING)
            set_ability_slot(ABIL_GREATER_SELF_HEALING, letter++);
    }
}

// ---------------------------------------------------------------------------
// Failure rates.

static int mut(int mutation) { return player_mutation_degree(mutation); }

// Gives the failure chance in percent before any limit: the result may be negative or above 100,
// and add_talent brings it into range. The first switch covers inborn, form and item abilities,
// which rest mainly on level or Evocations; the second covers god powers, which rest mainly on
// Invocations, Evocations or piety. is_invocation is set on every path.
int raw_talent_failure(int ability, bool& is_invocation)
{
    const int xl = you.experience_level;
    const int inv = you.skills[SK_INVOCATIONS];
    const int evo = you.skills[SK_EVOCATIONS];
    const int piety = you.piety;
    const bool dragon = you.attribute[ATTR_CURRENT_FORM] == TRAN_DRAGON;
    const int dragon_bonus = dragon ? 20 : 0;

    is_invocation = false;
    switch (ability)
    {
    // Species, mutations, forms and items.
    case ABIL_SPIT_POISON:
        // A Naga of level 5 without the mutation has 20 - 0 - 5 = 15; another species at that
        // level with one degree of it has 40 - 10 - 5 = 25.
        return (you.species == SP_NAGA ? 20 : 40) - 10 * mut(MUT_SPIT_POISON) - xl;
    case ABIL_SENSE_SURROUNDINGS:
        return 40 - 10 * mut(MUT_MAPPING) - xl;
    case ABIL_TELEPORTATION:
        return (mut(MUT_TELEPORT_AT_WILL) < 2 ? 50 : 30) - xl;
    case ABIL_BREATHE_FIRE:
        // A red draconian of level 10 in dragon form, without the mutation, gets 30 - 0 - 10 - 20
        // = 0, which add_talent raises to 1.
        return (you.species == SP_RED_DRACONIAN ? 30 : 50) - 10 * mut(MUT_BREATHE_FLAMES) - xl
               - dragon_bonus;
    case ABIL_BLINK:
        return 30 - 10 * mut(MUT_BLINK) - xl;
    case ABIL_BREATHE_FROST:
    case ABIL_BREATHE_POISON_GAS:
    case ABIL_BREATHE_LIGHTNING:
    case ABIL_SPIT_ACID:
    case ABIL_BREATHE_POWER:
    case ABIL_BREATHE_STICKY_FLAME:
        return 30 - xl - dragon_bonus;
    case ABIL_BREATHE_STEAM:
        return 20 - xl - dragon_bonus;
    case ABIL_EVOKE_BERSERK_RAGE:
        if (you.species == SP_TROLL)
            return 20 - 2 * evo;
        if (species_in_genus(GENPC_DWARVEN, you.species) || you.species == SP_HILL_ORC
            || species_in_genus(GENPC_OGRE, you.species))
        {
            return 40 - 2 * evo;
        }
        return 50 - 2 * evo;
    case ABIL_FLY:
        // Falls by three a level, so it reaches 0 at level 15.
        return 45 - 3 * xl;
    case ABIL_SUMMON_MINOR_DEMON:
        return 27 - xl;
    case ABIL_SUMMON_DEMON:
        return 40 - xl;
    case ABIL_HELLFIRE:
    case ABIL_RAISE_DEAD:
        return 50 - xl;
    case ABIL_TORMENT:
        return 60 - xl;
    case ABIL_CONTROL_DEMON:
        return 35 - xl;
    case ABIL_CHANNELING:
    case ABIL_BOLT_OF_DRAINING:
        return 30 - xl;
    case ABIL_THROW_FLAME:
    case ABIL_THROW_FROST:
        return 10 - xl;
    case ABIL_FLY_II:
        return 45 - you.stat_str - xl;
    case ABIL_EVOKE_SENSE_SURROUNDINGS:
        return 30 - evo;
    case ABIL_EVOKE_TELEPORTATION:
    case ABIL_EVOKE_INVISIBILITY:
        return 60 - 2 * evo;
    case ABIL_EVOKE_BLINK:
    case ABIL_EVOKE_LEVITATION:
        return 40 - 2 * evo;
    case ABIL_DEVICE_RECHARGING:
    case ABIL_BAT_FORM:
        return 45 - 2 * xl;
    default:
        break;
    }

    // Only ids without a case in the first switch get here. The flag is set ahead of the second
    // switch so that each of its returns reports an invocation.
    is_invocation = true;
    switch (ability)
    {
    case ABIL_RECITE:
    case ABIL_RECALL_UNDEAD_SLAVES:
    case ABIL_MIGHT:
    case ABIL_LESSER_SELF_HEALING:
    case ABIL_LESSER_HEALING:
    case ABIL_DEPART_THE_ABYSS:
    case ABIL_RECALL_ORCISH_FOLLOWERS:
        // The division drops the remainder, so piety counts in whole steps of 20: with Invocations
        // 3 and piety 119 this is 30 - 18 - 5 = 7.
        return 30 - 6 * inv - piety / 20;
    case ABIL_VITALISATION:
    case ABIL_DIVINE_SHIELD:
    case ABIL_ENSLAVE_UNDEAD:
    case ABIL_ANIMATE_DEAD:
    case ABIL_MINOR_DESTRUCTION:
    case ABIL_LESSER_SERVANT_OF_MAKHLEB:
    case ABIL_FORGET_SPELL:
    case ABIL_GREATER_SELF_HEALING:
    case ABIL_GREATER_HEALING:
    case ABIL_BEND_SPACE:
    case ABIL_SMITING:
        return 40 - 5 * inv - piety / 20;
    case ABIL_SANCTUARY:
    case ABIL_SUMMON_DIVINE_WARRIOR:
    case ABIL_INVOKE_DEATH:
    case ABIL_ENSLAVE_SOUL:
    case ABIL_DIVINE_VIGOUR:
    case ABIL_ENTER_THE_ABYSS:
        return 80 - 4 * inv - piety / 25;
    case ABIL_CLEANSING_FLAME:
    case ABIL_HASTE:
    case ABIL_GREATER_SERVANT_OF_MAKHLEB:
    case ABIL_RESTORATION:
    case ABIL_CORRUPT:
        return 70 - 4 * inv - piety / 25;
    case ABIL_ANIMATE_REMAINS:
        return 40 - 3 * inv - piety / 20;
    case ABIL_RECALL_UNDEAD_SLAVES_II:
        return 50 - 4 * inv - piety / 20;
    case ABIL_DRAIN_LIFE:
    case ABIL_MAJOR_DESTRUCTION:
        return 60 - 4 * inv - piety / 25;
    case ABIL_CHANNEL_ENERGY:
        // Intelligence takes the place of piety here: Invocations 5 and intelligence 20 give 40 -
        // 5 - 20 = 15.
        return 40 - inv - you.stat_int;
    case ABIL_BERSERK:
        // Berserk and the two powers after it depend on piety alone. At piety 120 they come to
        // -90, -40 and 40, and add_talent turns the first two into 1.
        return 30 - piety;
    case ABIL_VEZUS_HAND:
        return 80 - piety;
    case ABIL_BROTHERS_IN_ARMS:
        return 160 - piety;
    case ABIL_PURIFICATION:
        return 20 - 5 * inv - piety / 20;
    case ABIL_BANISH:
        return 60 - 5 * inv - piety / 20;
    case ABIL_DRAW_ONE:
        // These five powers use Evocations instead of Invocations but are still reported as
        // invocations.
        return 50 - 5 * evo - piety / 20;
    case ABIL_PEEK_AT_TWO:
        return 40 - 5 * evo - piety / 20;
    case ABIL_TRIPLE_DRAW:
        return 60 - 5 * evo - piety / 20;
    case ABIL_MARK_FOUR:
        // Multiplying before dividing keeps the half points: with Evocations 5 and piety 100 this
        // is 70 - 45 / 2 - 200 / 45 = 70 - 22 - 4 = 44, whereas 9 / 2 taken first would give 20 in
        // place of 22.
        return 70 - (9 * evo) / 2 - (2 * piety) / 45;
    case ABIL_STACK_FIVE:
        return 80 - 4 * evo - piety / 25;
    case ABIL_BURN_SPELLBOOKS:
    case ABIL_DESTROY_WEAPONS:
        return 1;
    default:
        break;
    }

    // Overwrites the flag set before the second switch: of the ids that neither switch names, only
    // Renounce Religion counts as an invocation.
    is_invocation = ability == ABIL_RENOUNCE_RELIGION;
    return 1;
}

// For these add_talent sets the failure chance to 0. The list is separate from ABFLAG_INSTANT:
// Peek at Two carries that flag but is not here, so it keeps its ordinary chance.
bool is_free_action(int ability)
{
    switch (ability)
    {
    case ABIL_RELEASE_DELAYED_FIREBALL:
    case ABIL_SELF_RESTORATION:
    case ABIL_TURN_VISIBLE:
    case ABIL_STOP_LEVITATING:
    case ABIL_END_TRANSFORMATION:
    case ABIL_RENOUNCE_RELIGION:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// The talent list.

// The slot of the ability in the letter table, -1 when it has none.
static int ability_slot_of(int ability)
{
    for (int index = 0; index < NUM_LETTER_SLOTS; ++index)
        if (you.ability_slots[index] == ability)
            return index;
    return -1;
}

// A free slot for an ability without a letter: upwards from 'f' ('h' under
// Vediredi, whose seven abilities fill 'a' to 'g'), then downwards from just
// below that start; -1 when all are taken.
static int find_free_ability_slot()
{
    // The slots below the start are those set_god_ability_slots hands to the god's powers, which
    // is why other abilities take them only when everything above is full.
    const int start = you.religion == GOD_VEDIREDI ? 7 : 5;
    for (int index = start; index < NUM_LETTER_SLOTS; ++index)
        if (you.ability_slots[index] == ABIL_NON_ABILITY)
            return index;
    for (int index = start - 1; index >= 0; --index)
        if (you.ability_slots[index] == ABIL_NON_ABILITY)
            return index;
    return -1;
}

// Being listed is what gives an ability a lasting letter: the slot is written to the player's
// table and found again the next time. The ability must have passed its own conditions already;
// the confusion flag is the only one tested here.
void add_talent(std::vector<talent>& talents, int ability, bool check_confused)
{
    ASSERT(ability != ABIL_NON_ABILITY);
    // Done before the slot search, so an ability left out because of confusion does not take up a
    // letter.
    if (check_confused && you.confused()
        && !(get_ability_def(ability).flags & ABFLAG_WHILE_CONFUSED))
    {
        return;
    }

    talent tal;
    tal.which = ability;
    int slot = ability_slot_of(ability);
    if (slot < 0)
    {
        slot = find_free_ability_slot();
        if (slot >= 0)
            you.ability_slots[slot] = ability;
    }
    // Zero marks a talent that found no free slot; give_missing_letters looks for that value
    // later.
    tal.hotkey = slot >= 0 ? index_to_letter(slot) : 0;

    tal.fail = raw_talent_failure(ability, tal.is_invocation);
    // The lower limit leaves an ordinary ability at least a 1 in 100 chance to fail, while free
    // actions cannot fail. Draw One is exempt and keeps a figure below 1: Evocations 10 and piety
    // 100 give 50 - 50 - 5 = -5.
    if (is_free_action(ability))
        tal.fail = 0;
    else if (ability != ABIL_DRAW_ONE && tal.fail < 1)
        tal.fail = 1;
    // Brothers in Arms, with its 160 - piety, would pass 100 at any piety below 60.
    if (tal.fail > 100)
        tal.fail = 100;
    talents.push_back(tal);
}

static bool is_draconian() { return species_is_draconian(you.species); }

// The breath of a draconian's colour; ABIL_NON_ABILITY for grey and plain.
static int draconian_breath(int species)
{
    switch (species)
    {
    case SP_RED_DRACONIAN:
        return ABIL_BREATHE_FIRE;
    case SP_WHITE_DRACONIAN:
        return ABIL_BREATHE_FROST;
    case SP_GREEN_DRACONIAN:
        return ABIL_BREATHE_POISON_GAS;
    case SP_YELLOW_DRACONIAN:
        return ABIL_SPIT_ACID;
    case SP_BLACK_DRACONIAN:
        return ABIL_BREATHE_LIGHTNING;
    case SP_PURPLE_DRACONIAN:
        return ABIL_BREATHE_POWER;
    case SP_MOTTLED_DRACONIAN:
        return ABIL_BREATHE_STICKY_FLAME;
    case SP_PALE_DRACONIAN:
        return ABIL_BREATHE_STEAM;
    default:
        return ABIL_NON_ABILITY;
    }
}

static void add_species_talents(std::vector<talent>& list, bool check_confused)
{
    const int form = you.attribute[ATTR_CURRENT_FORM];
    const bool changed_body = transform_form_class(false);
    const int xl = you.experience_level;

    if (you.species == SP_MUMMY && xl > 12)
        add_talent(list, ABIL_SELF_RESTORATION, check_confused);
    if (you.species == SP_DEEP_DWARF)
        add_talent(list, ABIL_DEVICE_RECHARGING, check_confused);

    // The species test comes first so that a Naga in a changed body other than a spider gets no
    // poison ability, even with one of the mutations. A Naga with Breathe Poison breathes instead
    // of spitting, while other species spit with either mutation.
    if (you.species == SP_NAGA)
    {
        if (!changed_body || form == TRAN_SPIDER)
            add_talent(list,
                       mut(MUT_BREATHE_POISON) > 0 ? ABIL_BREATHE_POISON_GAS : ABIL_SPIT_POISON,
                       check_confused);
    }
    else if (mut(MUT_SPIT_POISON) > 0 || mut(MUT_BREATHE_POISON) > 0)
        add_talent(list, ABIL_SPIT_POISON, check_confused);

    // Breath starts at level 7 and needs the natural body. In a changed form only a green
    // draconian turned spider keeps anything from this branch, and it spits instead of breathing.
    if (is_draconian() && xl > 6)
    {
        if (!changed_body)
        {
            const int breath = draconian_breath(you.species);
            if (breath != ABIL_NON_ABILITY)
                add_talent(list, breath, check_confused);
        }
        else if (you.species == SP_GREEN_DRACONIAN && form == TRAN_SPIDER)
            add_talent(list, ABIL_SPIT_POISON, check_confused);
    }

    // explain_no_talents repeats the species and level part of this test to tell a character that
    // it is too full, so the two must change together.
    if (species_takes_bat_form(you.species) && xl > 2 && you.hunger_state <= HUNGER_SATIATED
        && form != TRAN_BAT)
    {
        add_talent(list, ABIL_BAT_FORM, check_confused);
    }

    // A species that can already fly at this level gets Fly, and only otherwise do a draconian's
    // big wings give the second form, so the two are never both listed. The messages about flying
    // in explain_no_talents rely on these conditions.
    if (!player_airborne() && !changed_body)
    {
        if (species_flies_at(you.species, xl))
            add_talent(list, ABIL_FLY, check_confused);
        else if (is_draconian() && mut(MUT_BIG_WINGS) > 0)
            add_talent(list, ABIL_FLY_II, check_confused);
    }
}

static void add_mutation_talents(std::vector<talent>& list, bool check_confused)
{
    // Mutation powers that need nothing but a degree above 0. The row order is the order in the
    // list, and it also decides who reserves a free letter first. Blink, Teleportation and Breathe
    // Fire are added by player_talents itself.
    static const struct
    {
        int mutation;
        int ability;
    } powers[] = {
        {MUT_MAPPING, ABIL_SENSE_SURROUNDINGS},
        {MUT_SUMMON_MINOR_DEMONS, ABIL_SUMMON_MINOR_DEMON},
        {MUT_SUMMON_DEMONS, ABIL_SUMMON_DEMON},
        {MUT_HURL_HELLFIRE, ABIL_HELLFIRE},
        {MUT_CALL_TORMENT, ABIL_TORMENT},
        {MUT_RAISE_DEAD, ABIL_RAISE_DEAD},
        {MUT_CONTROL_DEMONS, ABIL_CONTROL_DEMON},
        {MUT_CHANNEL_HELL, ABIL_CHANNELING},
        {MUT_THROW_FLAMES, ABIL_THROW_FLAME},
        {MUT_THROW_FROST, ABIL_THROW_FROST},
        {MUT_SMITE, ABIL_BOLT_OF_DRAINING},
    };
    for (const auto& p : powers)
        if (mut(p.mutation) > 0)
            add_talent(list, p.ability, check_confused);
}

static void add_god_talents(std::vector<talent>& list, bool check_confused)
{
    // Stands before the tests for penance and silence, so these two stay listed when the god's
    // ordinary powers are withheld.
    if (you.religion == GOD_VEDIREDI)
        add_talent(list, ABIL_DESTROY_WEAPONS, check_confused);
    else if (you.religion == GOD_VEZU)
        add_talent(list, ABIL_BURN_SPELLBOOKS, check_confused);

    // Silence takes away the powers of every god but Rovirav Ezidi; penance takes them away
    // whoever the god is.
    const bool silenced = square_silenced(you.pos());
    if (you.religion != GOD_NO_GOD && !player_has_penance()
        && (!silenced || you.religion == GOD_ROVIRAV_EZIDI))
    {
        // Each power is tested against its own threshold and a failed test moves on to the next,
        // so gaps in the row do not end the search.
        for (int power = 0; power < 5; ++power)
        {
            const int ability = god_ability_table[you.religion][power];
            if (ability == ABIL_NON_ABILITY || you.piety < piety_threshold(power))
                continue;
            add_talent(list, ability, check_confused);
            // The twins are not in the god table, so they are tied to their partner here and share
            // its piety threshold.
            if (ability == ABIL_LESSER_HEALING)
                add_talent(list, ABIL_LESSER_SELF_HEALING, check_confused);
            else if (ability == ABIL_GREATER_HEALING)
                add_talent(list, ABIL_GREATER_SELF_HEALING, check_confused);
        }
        // Needs piety of 161 or more and a gift count of zero. Being inside the block, it is also
        // withheld under penance or silence.
        if (you.religion == GOD_ZIN && you.num_gifts[GOD_ZIN] == 0 && you.piety > 160)
            add_talent(list, ABIL_CURE_ALL_MUTATIONS, check_confused);
    }

    // Tested apart from the powers: penance does not hide it, but silence does, even for a
    // follower of Rovirav Ezidi.
    if (you.religion != GOD_NO_GOD && !silenced)
        add_talent(list, ABIL_RENOUNCE_RELIGION, check_confused);
}

static void add_equipment_talents(std::vector<talent>& list, bool check_confused)
{
    if (equipment_property_total(RAP_BLINK) > 0)
        add_talent(list, ABIL_EVOKE_BLINK, check_confused);
    // Several sources of the same power are joined in one test, here and below, so wearing two of
    // them still lists it once.
    if (player_wearing_amulet(AMU_RAGE) || equipment_property_total(RAP_BERSERK) > 0)
        add_talent(list, ABIL_EVOKE_BERSERK_RAGE, check_confused);
    if (equipment_property_total(RAP_MAPPING) > 0)
        add_talent(list, ABIL_EVOKE_SENSE_SURROUNDINGS, check_confused);

    if (player_equip_count(EQ_BOTH_RINGS, RING_INVISIBILITY) > 0
        || player_equip_ego_count(EQ_EVERY_ARMOUR, SPARM_DARKNESS) > 0
        || equipment_property_total(RAP_INVISIBLE) > 0)
    {
        // One entry switches between starting and ending the effect. Each has its own id and
        // therefore its own letter.
        add_talent(list, you.duration[DUR_INVIS] ? ABIL_TURN_VISIBLE : ABIL_EVOKE_INVISIBILITY,
                   check_confused);
    }

    // Controlled flight hides both choices, so the entry to stop levitating is missing then as
    // well, whatever is worn.
    if ((player_equip_count(EQ_BOTH_RINGS, RING_LEVITATION) > 0
         || player_equip_ego_count(EQ_BOOTS, SPARM_LEVITATION) > 0
         || equipment_property_total(RAP_LEVITATE) > 0)
        && !player_controlled_flight())
    {
        add_talent(list,
                   you.duration[DUR_LEVITATION] ? ABIL_STOP_LEVITATING : ABIL_EVOKE_LEVITATION,
                   check_confused);
    }

    if (player_equip_count(EQ_BOTH_RINGS, RING_TELEPORTATION) > 0
        || equipment_property_total(RAP_CAN_TELEPORT) > 0)
    {
        add_talent(list, ABIL_EVOKE_TELEPORTATION, check_confused);
    }
}

// Talents that found every slot taken take the last letters that no talent
// of the list shows, from 'Z' down.
static void give_missing_letters(std::vector<talent>& list)
{
    // Runs over the finished list, because a letter counts as free here when no listed talent
    // shows it, even if the table still reserves it for an ability that is not usable now.
    for (talent& tal : list)
    {
        if (tal.hotkey != 0)
            continue;
        for (int index = NUM_LETTER_SLOTS - 1; index >= 0; --index)
        {
            const int letter = index_to_letter(index);
            bool shown = false;
            // Letters given out earlier in this loop are already in the list, so two talents
            // without a letter cannot receive the same one.
            for (const talent& other : list)
                shown = shown || other.hotkey == letter;
            if (shown)
                continue;
            tal.hotkey = letter;
            // Replaces the slot's former owner, which loses its letter and must find a new one
            // when it is next listed.
            you.ability_slots[index] = tal.which;
            break;
        }
    }
}

// With check_confused set, a confused player gets only abilities flagged for use while confused;
// otherwise confusion is ignored. Since add_talent reserves letters as it goes, the order of the
// steps sets both the menu order and who takes the free letters first, so moving a step can change
// the letters of a new character.
std::vector<talent> player_talents(bool check_confused)
{
    std::vector<talent> list;
    add_species_talents(list, check_confused);
    add_mutation_talents(list, check_confused);

    if (you.duration[DUR_TRANSFORMATION])
        add_talent(list, ABIL_END_TRANSFORMATION, check_confused);
    if (mut(MUT_BLINK) > 0)
        add_talent(list, ABIL_BLINK, check_confused);
    if (mut(MUT_TELEPORT_AT_WILL) > 0)
        add_talent(list, ABIL_TELEPORTATION, check_confused);

    add_god_talents(list, check_confused);

    // Either source is enough: the form gives the breath without the mutation, and the mutation
    // gives it outside the form.
    if (you.attribute[ATTR_CURRENT_FORM] == TRAN_DRAGON || mut(MUT_BREATHE_FLAMES) > 0)
        add_talent(list, ABIL_BREATHE_FIRE, check_confused);
    if (you.attribute[ATTR_DELAYED_FIREBALL])
        add_talent(list, ABIL_RELEASE_DELAYED_FIREBALL, check_confused);

    add_equipment_talents(list, check_confused);
    // Must stay last, since it hands out any letter that the list does not show and later
    // additions could clash with it.
    give_missing_letters(list);
    return list;
}

// Confusion is ignored, so the count does not drop while the player is confused. Like any call of
// player_talents, it may reserve letters.
int player_talent_count() { return static_cast<int>(player_talents(false).size()); }

std::vector<std::string> player_ability_names()
{
    std::vector<std::string> names;
    for (const talent& tal : player_talents(false))
        names.push_back(ability_name(tal.which));
    return names;
}

// The "a:" is a fixed label and not an ability's letter. Fly and Blink would come out after it as
// "Fly, Blink".
std::string ability_overview_line()
{
    const std::vector<std::string> names = player_ability_names();
    std::string line = "\n<w>a:</w> ";
    if (names.empty())
        return line + "no special abilities";
    for (size_t i = 0; i < names.size(); ++i)
        line += (i ? ", " : "") + names[i];
    return line;
}

// ---------------------------------------------------------------------------
// The menu and the descriptions.

static std::string padded(const std::string& text, size_t width)
{
    // Text longer than the width is kept whole, which pushes the later columns to the right
    // instead of cutting a name or cost short.
    std::string result = text;
    if (result.size() < width)
        result.append(width - result.size(), ' ');
    return result;
}

// The columns take 32 + 24 + 10 = 66 places. The cost column is nearly full at its widest: "7 MP,
// 5 HP, Food, Piety" for Corrupt is 23 characters, so a longer cost text would break the
// alignment.
std::string talent_menu_line(const talent& tal)
{
    ASSERT(tal.which != ABIL_NON_ABILITY);
    return padded(ability_name(tal.which), 32) + padded(ability_cost_text(tal.which), 24)
           + padded(spell_success_word(tal.fail), 10);
}

// The result is used as an index into the same list that was passed in; use_ability_command takes
// a negative one as a cancelled choice.
int ability_menu(const std::vector<talent>& talents)
{
    return magic_choice->choose_talent(talents);
}

// ---------------------------------------------------------------------------
// The command.

static bool is_letter(int key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }

// Says why a character without talents has none.
static void explain_no_talents()
{
    // Relies on the talent list being empty and goes through the conditions of add_species_talents
    // in turn: bat form, then the ability to fly, then being in the air already. If none of the
    // branches fits, nothing is printed.
    if (species_takes_bat_form(you.species) && you.experience_level > 2)
        mpr("Sorry, you're too full to transform right now.");
    else if (!(species_flies_at(you.species, you.experience_level) || mut(MUT_BIG_WINGS) > 0))
        mpr("Sorry, you're not good enough to have a special ability.");
    else if (you.flight_kind() == FL_LEVITATE)
        mpr("You can only start flying from the ground.");
    else if (you.flight_kind() == FL_FLY)
        mpr("You're already flying!");
}

// Returns false whenever no ability was started: berserk, no talents, too confused, cancelled or a
// wrong letter. Otherwise the result is that of activate_ability.
bool use_ability_command()
{
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }

    // Built without regard to confusion first, so that a character with no abilities at all hears
    // a different reason from one who is only too confused to use them.
    std::vector<talent> talents = player_talents(false);
    if (talents.empty())
    {
        explain_no_talents();
        stop_repetition_no_turn(yorel_state);
        return false;
    }
    if (you.confused())
    {
        // From here on the shorter list is the one in use, so both the menu and the letter search
        // offer only what confusion allows.
        talents = player_talents(true);
        if (talents.empty())
        {
            mpr("You're too confused!");
            stop_repetition_no_turn(yorel_state);
            return false;
        }
    }

    int chosen = -1;
    // Only a key that is neither a letter, a cancel key nor a request for the menu asks again; a
    // letter settles the matter, even a wrong one.
    for (;;)
    {
        mpr("Use which ability? (? or * to list) ", MSGCH_PROMPT);
        const int key = prompt_getch();
        if (key == '?' || key == '*')
        {
            chosen = ability_menu(talents);
            if (chosen < 0)
            {
                stock_message(STOCK_OK_THEN);
                return false;
            }
            break;
        }
        if (key == ESCAPE || key == ' ' || key == CK_ENTER || key == '\n')
        {
            stock_message(STOCK_OK_THEN);
            return false;
        }
        if (!is_letter(key))
            continue;
        // Upper and lower case are different letters. The search covers the current list and not
        // the letter table, so a letter reserved for an ability that is not usable now is refused.
        for (size_t i = 0; i < talents.size() && chosen < 0; ++i)
            if (talents[i].hotkey == key)
                chosen = static_cast<int>(i);
        if (chosen < 0)
        {
            mpr("You can't do that.");
            stop_repetition_no_turn(yorel_state);
            return false;
        }
        break;
    }
    // Passes on the whole talent, with the failure chance already limited and the invocation flag
    // set when the list was built.
    return activate_ability(talents[chosen]);
}
