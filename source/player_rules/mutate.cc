// Gaining and losing mutation levels: every change of you.mutations and
// you.innate_levels goes through here, with its refusals, resistances,
// conflicts, side effects, notes and hints.
#include "player_rules/mutate.h"

#include <algorithm>
#include <string>

#include "actions/interrupts.h"
#include "combat/ouch.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "magic/abl-show.h"
#include "magic/spells1.h"
#include "magic/stat_loss.h"
#include "player/hint_events.h"
#include "player/mutation.h"
#include "player/mutation_table.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player_rules/player_losses.h"
#include "player_rules/transformation.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

namespace
{
// Two mutation ids that work against each other. The order of the sides carries no meaning, since
// other_side looks from either one.
struct mutation_pair
{
    int a, b;
};

// Cleared completely by a god gift or a forced gain of either side.
const mutation_pair clearing_pairs[] = {{MUT_REGENERATION, MUT_SLOW_METABOLISM},
                                        {MUT_REGENERATION, MUT_SLOW_HEALING},
                                        {MUT_ACUTE_VISION, MUT_BLURRY_VISION}};
// Never held together.
const mutation_pair exclusive_pairs[] = {{MUT_REGENERATION, MUT_SLOW_METABOLISM},
                                         {MUT_FANGS, MUT_BEAK},
                                         {MUT_HOOVES, MUT_TALONS}};
// Gaining one side first takes a level of the other away.
const mutation_pair opposite_pairs[] = {
    {MUT_STRONG, MUT_WEAK},           {MUT_CLEVER, MUT_DOPEY},
    {MUT_AGILE, MUT_CLUMSY},          {MUT_STRONG_STIFF, MUT_FLEXIBLE_WEAK},
    {MUT_ROBUST, MUT_FRAIL},          {MUT_HIGH_MP, MUT_LOW_MP},
    {MUT_CARNIVOROUS, MUT_HERBIVOROUS}, {MUT_SLOW_METABOLISM, MUT_FAST_METABOLISM},
    {MUT_REGENERATION, MUT_SLOW_HEALING}, {MUT_ACUTE_VISION, MUT_BLURRY_VISION}};

// The chaos god's favourites.
const int xom_favourites[] = {MUT_SLOW_HEALING, MUT_WEAK,          MUT_DOPEY,
                              MUT_CLUMSY,       MUT_DEFORMED,      MUT_SCREAM,
                              MUT_DETERIORATION, MUT_BLURRY_VISION, MUT_FRAIL};
// give_random_bad_mutation draws evenly from these 14 entries, without regard to rarity. The draw
// uses a literal 14, so it must change together with the list.
const int bad_mutations[] = {MUT_CARNIVOROUS,   MUT_HERBIVOROUS, MUT_FAST_METABOLISM,
                             MUT_SLOW_HEALING,  MUT_WEAK,        MUT_DOPEY,
                             MUT_CLUMSY,        MUT_TELEPORT,    MUT_DEFORMED,
                             MUT_SCREAM,        MUT_DETERIORATION, MUT_BLURRY_VISION,
                             MUT_FRAIL,         MUT_LOW_MP};

// The range tests depend on the scale ids lying next to each other in the enum; an id inserted
// into either run would count as a covering.
bool is_covering_mutation(int id)
{
    return id == MUT_SHAGGY_FUR || id == MUT_BONEY_PLATES
           || (id >= MUT_GREEN_SCALES && id <= MUT_GREY_SCALES)
           || (id >= MUT_RED_SCALES && id <= MUT_PATTERNED_SCALES);
}

// Gives the partner of id, or -1 when id is not in the pair. Callers test for that before using
// the result as an index.
int other_side(const mutation_pair& p, int id)
{
    return p.a == id ? p.b : p.b == id ? p.a : -1;
}

// The god_gift flag follows a god's action in progress.
bool god_is_acting() { return yorel_state.is_god_acting() && yorel_state.acting_god() != 0; }

// The parts of the three stats owed to mutations and the rest, in the order
// the changes are made: Strength, Dexterity, Intelligence.
struct stat_snapshot
{
    int str, dex, intel;
};

// Must be taken before a mutation level changes; apply_stat_changes then works out the difference
// by itself.
stat_snapshot take_stat_snapshot()
{
    return {player_stat_modifier(STAT_STR), player_stat_modifier(STAT_DEX),
            player_stat_modifier(STAT_INT)};
}

// Compares the modifiers now with the snapshot and passes on only the difference, so a mutation
// that touches several stats needs no case of its own. If the Strength modifier went from 2 to 3,
// Strength rises by 1. It works only after the level in you.mutations has changed.
void apply_stat_changes(const stat_snapshot& before, bool quiet)
{
    const stat_snapshot after = take_stat_snapshot();
    if (after.str != before.str)
        player_modify_stat(STAT_STR, after.str - before.str, quiet, "losing a mutation", true);
    if (after.dex != before.dex)
        player_modify_stat(STAT_DEX, after.dex - before.dex, quiet, "losing a mutation", true);
    if (after.intel != before.intel)
        player_modify_stat(STAT_INT, after.intel - before.intel, quiet, "losing a mutation", true);
}

// Called after the level has changed, because the maxima are recomputed from current mutations.
void recompute_pools_for(int id)
{
    if (id == MUT_FRAIL || id == MUT_ROBUST)
        recompute_max_hp();
    if (id == MUT_HIGH_MP || id == MUT_LOW_MP)
        recompute_max_mp();
}

// Whether an undead body rots instead of mutating.
bool body_decomposes(int which, bool demonspawn)
{
    if (you.is_undead == US_LIVING || demonspawn)
        return false;
    // Only the semi-undead can mutate at all; other undead bodies rot whenever this is asked.
    if (you.is_undead != US_SEMI_UNDEAD)
        return true;
    const int hunger = you.hunger_state;
    // Here which may still be a random request, because mutate asks before it has picked an id.
    if (is_stat_mutation(which))
        return hunger <= HUNGER_SATIATED;
    // The better fed the vampire, the less likely the rot: two in three when satiated, one in two
    // when full, one in three when very full, none when engorged. Below satiated it is certain.
    switch (hunger)
    {
    case HUNGER_SATIATED: return !one_chance_in(3);
    case HUNGER_FULL: return coinflip();
    case HUNGER_VERY_FULL: return one_chance_in(3);
    case HUNGER_ENGORGED: return false;
    default: return true;
    }
}

void decompose_body()
{
    mpr("Your body decomposes!", MSGCH_MUTATION);
    // Half the time a random stat loses a point; otherwise the player takes 3 damage and loses 1
    // to 3 maximum hit points to rot.
    if (coinflip())
        reduce_stat(STAT_ANY, 1, false, "mutating", true);
    else
    {
        damage_player(3, NON_MONSTER, DEATH_ROTTING);
        player_rot_max_hp(roll_dice(1, 3));
    }
    raise_xom_interest(64, 0, false);
}

// Refusals that depend on the species; none of them can be forced.
bool species_refuses(int id)
{
    const bool naga = you.species == SP_NAGA;
    const bool draconian = species_is_draconian(you.species);
    switch (id)
    {
    // True means refused: stingers are left to nagas and draconians.
    case MUT_STINGER: return !naga && !draconian;
    case MUT_HOOVES:
    case MUT_TALONS: return !player_has_feet();
    case MUT_BREATHE_POISON: return !naga;
    case MUT_BREATHE_FLAMES: return you.species == SP_RED_DRACONIAN;
    case MUT_SPIT_POISON: return you.species == SP_GREEN_DRACONIAN;
    case MUT_BIG_WINGS: return !draconian;
    // Diet, healing and metabolism changes are refused to those who live on blood.
    case MUT_CARNIVOROUS:
    case MUT_HERBIVOROUS:
    case MUT_REGENERATION:
    case MUT_SLOW_HEALING:
    case MUT_FAST_METABOLISM:
    case MUT_SLOW_METABOLISM: return species_lives_on_blood(you.species);
    default: return false;
    }
}

void replace_ability(int from, int to)
{
    // Rewrites the letter slots in place, so the new ability answers to the letter the player had
    // for the old one.
    for (int i = 0; i < NUM_LETTER_SLOTS; ++i)
        if (you.ability_slots[i] == from)
            you.ability_slots[i] = to;
}

// The chaos god's interest in a gained mutation: rarer ones please more;
// the helpful halve it, the harmful double it.
int xom_interest_of(int id)
{
    // Rarity 10 gives 16 and rarity 1 gives 160; the switch then turns that 160 into 80 or 320.
    int amount = 16 * (11 - mutation_definition_of(id).rarity);
    switch (id)
    {
    // The labels are raw mutation ids, so these lists must follow any renumbering of the enum.
    case 1: case 2: case 3: case 9: case 14: case 15: case 18: case 22: case 24: case 28:
    case 30: case 38: case 42: case 44: case 69:
        amount /= 2;
        break;
    case 10: case 11: case 16: case 17: case 19: case 20: case 21: case 23: case 25:
    case 27: case 29: case 31: case 32: case 33: case 34: case 37: case 39: case 40:
    case 41: case 43: case 59: case 60: case 61: case 62: case 63: case 64: case 65:
    case 70:
        amount *= 2;
        break;
    default:
        break;
    }
    return amount;
}

// A random id for a gain: the loop of MUT_RANDOM_ANY and MUT_RANDOM_XOM.
// NUM_MUTATIONS when it gave up.
int choose_random_gain(bool xom, bool non_fatal)
{
    while (true)
    {
        // A one in a thousand chance per pass ends the loop even when the player can gain nothing
        // more.
        if (one_chance_in(1000))
            return NUM_MUTATIONS;
        int id = random2(NUM_MUTATIONS);
        // A fifth of the chaos god's draws are replaced by a favourite, which must still pass the
        // same test below.
        if (xom && one_chance_in(5))
            id = xom_favourites[random2(9)];
        // This includes a rarity roll, so the even draw above ends up weighted towards mutations
        // with a high rarity value.
        if (mutation_acceptable(id, false, non_fatal, false))
            return id;
    }
}
} // namespace

// Judges the stats as they are before the change: true when gaining, or losing, one level would
// leave the player dead or a stat too low.
bool mutation_would_be_fatal(int id, bool removing)
{
    if (removing)
    {
        // Losing the resistance is fatal to a player standing in lava whose total fire resistance
        // is exactly 1 and who is not airborne.
        if (id == MUT_HEAT_RESISTANCE && grd(you.position) == DNGN_LAVA
            && player_res_fire(true, true, true) == 1 && !you.airborne())
            return true;
        // Losing a helpful stat mutation costs the same stat as gaining its opposite, so the id is
        // swapped and the tests below serve both directions. Losing one of the harmful ones or the
        // listed scales is not treated as fatal.
        switch (id)
        {
        case MUT_STRONG: id = MUT_WEAK; break;
        case MUT_CLEVER: id = MUT_DOPEY; break;
        case MUT_AGILE: id = MUT_CLUMSY; break;
        case MUT_STRONG_STIFF: id = MUT_FLEXIBLE_WEAK; break;
        case MUT_FLEXIBLE_WEAK: id = MUT_STRONG_STIFF; break;
        case MUT_WEAK: case MUT_DOPEY: case MUT_CLUMSY: case MUT_GREY2_SCALES:
        case MUT_METALLIC_SCALES: case MUT_YELLOW_SCALES: case MUT_RED2_SCALES:
            return false;
        default: break;
        }
    }

    // The level before the gain. It matters only for the scales, whose cost depends on which level
    // comes next.
    const int level = you.mutations[id];
    switch (id)
    {
    case MUT_WEAK:
    case MUT_FLEXIBLE_WEAK:
        // The 5 points lent by might are left out, as they will run out: a displayed Strength of 6
        // under might counts as 1 and is refused.
        return you.stat_str - (you.duration[DUR_MIGHT] ? 5 : 0) <= 1;
    case MUT_DOPEY:
        return you.stat_int <= 1;
    case MUT_CLUMSY:
    case MUT_STRONG_STIFF:
        return you.stat_dex <= 1;
    case MUT_GREY2_SCALES:
        return you.stat_dex <= (level == 1 ? 0 : 1);
    case MUT_METALLIC_SCALES:
        // The first level needs Dexterity of at least 3, later ones at least 2.
        return you.stat_dex <= (level == 0 ? 2 : 1);
    case MUT_YELLOW_SCALES:
    case MUT_RED2_SCALES:
        return you.stat_dex <= (level == 0 ? 0 : 1);
    default:
        return false;
    }
}

bool mutation_acceptable(int id, bool ignore_rarity, bool non_fatal, bool removing)
{
    // The random request is not a row of the table, so it must be turned away before the lookups
    // below.
    if (id == MUT_RANDOM_ANY)
        return false;
    // For a removal only the danger is judged. Whether there is a level to lose, and the rarity
    // roll, are left to remove_mutation.
    if (removing)
        return !(non_fatal && mutation_would_be_fatal(id, true));
    const mutation_definition& row = mutation_definition_of(id);
    if (you.mutations[id] >= row.max_level)
        return false;
    if (non_fatal && mutation_would_be_fatal(id, false))
        return false;
    if (ignore_rarity)
        return true;
    // Innate levels make further levels likelier: rarity 3 with 2 innate levels passes 5 times in
    // 10.
    return x_in_y_chance(row.rarity + you.innate_levels[id], 10);
}

// Picks in one pass without storing the candidates: each row replaces the choice with a chance of
// its weight over the sum so far. With weights 10 and then 30, the second wins 30 times in 40,
// which leaves the first its fair quarter.
int pick_weighted_mutation(bool prefer_good, int multiplier, bool non_fatal)
{
    const mutation_definition* rows = mutation_table_rows();
    int sum = 0;
    int chosen = NUM_MUTATIONS;
    for (int i = 0; i < NUM_MUTATION_ROWS; ++i)
    {
        const mutation_definition& row = rows[i];
        if (row.rarity == 0 || !mutation_acceptable(row.id, true, non_fatal, false))
            continue;
        // The preferred kind is scaled by multiplier percent: with 500, rarity 4 weighs 20. The
        // other kind keeps its plain weight, so asking for a good mutation can still yield a bad
        // one.
        const int weight = row.is_bad == prefer_good ? row.rarity : row.rarity * multiplier / 100;
        sum += weight;
        if (x_in_y_chance(weight, sum))
            chosen = row.id;
    }
    // Still NUM_MUTATIONS when no row qualified, which mutate takes as a failure.
    return chosen;
}

// The single place where a level goes down. It makes no resistance or danger checks, which belong
// to remove_mutation, but it does protect innate levels.
bool remove_one_mutation_level(int id)
{
    if (you.mutations[id] == 0 || you.mutations[id] <= you.innate_levels[id])
        return false;

    const stat_snapshot before = take_stat_snapshot();
    const bool stat_mut = is_stat_mutation(id);
    if (you.species == SP_NAGA && id == MUT_BREATHE_POISON)
        replace_ability(ABIL_BREATHE_POISON_GAS, ABIL_SPIT_POISON);

    you.redraw_armour_class = true;
    --you.mutations[id];
    // The last argument silences the stat change unless this is a stat mutation. Those are
    // reported by the stat change itself, others by their own text below, so the player is told
    // once.
    apply_stat_changes(before, !stat_mut);
    if (!stat_mut)
    {
        // Indexed by the level that remains: falling from 3 to 2 reads entry 2.
        const std::string& text = mutation_definition_of(id).lose_text[you.mutations[id]];
        if (!text.empty())
            mpr(text, MSGCH_MUTATION);
    }
    recompute_pools_for(id);
    record_journal_note(make_journal_note(NOTE_LOSE_MUTATION, id, you.mutations[id], "", ""));
    return true;
}

bool remove_mutation(int which, bool fail_message, bool force, bool god_gift,
                     bool disallow_mismatch, bool non_fatal)
{
    const int which_mutation = which;
    // Only the random search looks at non_fatal. A caller with a fixed id must check the danger
    // beforehand.
    ASSERT(!non_fatal || _is_random(which_mutation));
    if (!god_gift && god_is_acting())
        god_gift = true;

    if (!force && !god_gift)
    {
        // Resistance at level 3 blocks every unforced loss, level 2 half of them, and level 1
        // none.
        const int res = player_mutation_degree(MUT_MUTATION_RESISTANCE);
        if (res == 3 || (res == 2 && coinflip()))
        {
            if (fail_message)
                mpr("You feel rather odd for a moment.", MSGCH_MUTATION);
            return false;
        }
    }

    if (_is_random(which))
    {
        while (true)
        {
            // Without this exit the search would not end for a player who has nothing removable.
            if (one_chance_in(1000))
                return false;
            const int id = random2(NUM_MUTATIONS);
            if (!mutation_acceptable(id, false, non_fatal, true))
                continue;
            // Innate levels cannot be taken, so a mutation with nothing above them is skipped.
            if (you.mutations[id] <= you.innate_levels[id])
                continue;
            // The rarity roll of the removal: rarity 3 passes on 0, 1 and 2, three times in ten.
            if (random2(10) >= mutation_definition_of(id).rarity)
                continue;
            const bool bad = mutation_definition_of(id).is_bad;
            if (which == MUT_RANDOM_ANY || which == MUT_RANDOM_XOM
                || (which == MUT_RANDOM_GOOD && !bad) || (which == MUT_RANDOM_BAD && bad))
            {
                which = id;
                break;
            }
            // A candidate of the wrong kind is still taken one time in ten, unless the caller
            // forbids it.
            if (!disallow_mismatch && one_chance_in(10))
            {
                which = id;
                break;
            }
        }
    }
    return remove_one_mutation_level(which);
}

// Goes straight to remove_one_mutation_level, so neither resistance nor chance interferes; each
// inner loop stops at the innate levels.
bool remove_all_mutations()
{
    for (int id = 0; id < NUM_MUTATIONS; ++id)
        while (remove_one_mutation_level(id))
        {
        }
    return count_mutations(false, false) == 0;
}

// The order of the stages matters: resistance and divine protection first, then rotting, then a
// possible loss instead of a gain, and only then the choice of an id and the checks that depend on
// it. True means that something happened, which may be rotting or the loss of an opposite rather
// than the gain asked for.
bool mutate(int which, bool fail_message, bool force, bool god_gift, bool stat_gain_potion,
            bool demonspawn, bool non_fatal)
{
    const int which_mutation = which;
    ASSERT(!non_fatal || _is_random(which_mutation));
    if (!god_gift && god_is_acting())
        god_gift = true;
    if (demonspawn)
        force = true;

    if (!force)
    {
        if (!god_gift)
        {
            // The amulet refuses nine times in ten, but not against stat gain potions. The
            // mutation's own resistance applies to those too: always at level 3, two times in
            // three at levels 1 and 2.
            bool refused = player_wearing_amulet(AMU_RESIST_MUTATION) && !one_chance_in(10)
                           && !stat_gain_potion;
            const int res = player_mutation_degree(MUT_MUTATION_RESISTANCE);
            if (!refused && (res == 3 || ((res == 1 || res == 2) && !one_chance_in(3))))
                refused = true;
            if (refused)
            {
                if (fail_message)
                    mpr("You feel odd for a moment.", MSGCH_MUTATION);
                return false;
            }
        }
        // Protection grows with piety: 150 gives 150 in 200, or three times in four. A gift from a
        // god does not bypass it, but force does.
        if (you.religion == GOD_ZIN && x_in_y_chance(you.piety, 200) && !stat_gain_potion)
        {
            god_message(" protects your body from chaos!", GOD_ZIN);
            return false;
        }
    }

    if (body_decomposes(which, demonspawn))
    {
        decompose_body();
        return true;
    }

    // The more mutations the player has, the likelier a random gain turns into a loss: 5 counted
    // mutations give 5 in 15.
    if ((which == MUT_RANDOM_ANY || which == MUT_RANDOM_XOM)
        && x_in_y_chance(count_mutations(false, true), 15))
    {
        // Two thirds of those cases come to nothing unless a god or force is behind them. With 5
        // mutations, an ordinary attempt thus reaches the removal once in nine.
        if (!one_chance_in(3) && !god_gift && !force)
            return false;
        return remove_mutation(MUT_RANDOM_ANY, fail_message, force, false, false, non_fatal);
    }

    int id = which;
    switch (which)
    {
    case MUT_RANDOM_ANY:
    case MUT_RANDOM_XOM:
        id = choose_random_gain(which == MUT_RANDOM_XOM, non_fatal);
        break;
    case MUT_RANDOM_GOOD:
    case MUT_RANDOM_BAD:
        // 500 percent, so the requested kind weighs five times its rarity.
        id = pick_weighted_mutation(which == MUT_RANDOM_GOOD, 500, non_fatal);
        break;
    default:
        break;
    }
    // Catches the NUM_MUTATIONS of a failed pick as well as ids outside the table, before id is
    // used as an index.
    if (id < 0 || id >= NUM_MUTATIONS)
        return false;

    if ((id == MUT_SAPROVOROUS || id == MUT_GOURMAND) && !force)
        return false;
    if (is_covering_mutation(id) && body_covering_level() >= 3 && !god_gift && !force)
        return false;
    // A naga gains the breath in place of the spit, half the time. The swap must come before
    // species_refuses, which allows the breath to nagas alone.
    if (you.species == SP_NAGA && id == MUT_SPIT_POISON)
    {
        if (coinflip())
            return false;
        id = MUT_BREATHE_POISON;
        replace_ability(ABIL_SPIT_POISON, ABIL_BREATHE_POISON_GAS);
    }
    if (species_refuses(id))
        return false;
    if (you.mutations[id] >= mutation_definition_of(id).max_level)
        return false;

    if (god_gift || force)
        for (const mutation_pair& p : clearing_pairs)
        {
            const int other = other_side(p, id);
            // Forced, so resistance cannot stop it, and repeated until nothing can be removed.
            // Innate levels survive.
            if (other >= 0)
                while (remove_mutation(other, true, true, false, false, false))
                {
                }
        }
    // Applies to forced gains too: innate slow metabolism outlasts the clearing above and still
    // blocks regeneration.
    for (const mutation_pair& p : exclusive_pairs)
    {
        const int other = other_side(p, id);
        if (other >= 0 && you.mutations[other])
            return false;
    }
    // One level of the opposite is the whole effect of this call. With two levels of weakness, two
    // calls for strength go into removing them, and the third adds the first level.
    for (const mutation_pair& p : opposite_pairs)
    {
        const int other = other_side(p, id);
        if (other >= 0 && you.mutations[other] > 0)
        {
            remove_mutation(other, true, false, false, false, false);
            return true;
        }
    }

    // Talents and stats are recorded before the level rises, as both are compared with their later
    // values.
    const int talents_before = player_talent_count();
    const stat_snapshot before = take_stat_snapshot();
    const bool stat_mut = is_stat_mutation(id);
    const mutation_definition& row = mutation_definition_of(id);
    // Bound while the level is still the old one, so going from 0 to 1 uses entry 0. The reference
    // keeps to that entry after the increment below.
    const std::string& gain_text = row.gain_text[you.mutations[id]];
    bool said = false;
    // Sets said even when the text is empty, so the general call after the increment does not
    // speak a second time.
    auto say_gain = [&] {
        if (!gain_text.empty())
            mpr(gain_text, MSGCH_MUTATION);
        said = true;
    };

    // These cases announce the mutation first, so that the player reads the cause before the item
    // comes off.
    switch (id)
    {
    case MUT_ACUTE_VISION:
        say_gain();
        pause_autopickup(false);
        break;
    case MUT_HORNS:
    case MUT_BEAK:
        say_gain();
        // The slot is tested against -1 before it is used as an index into the pack. Only a plain
        // helmet is forced off.
        if (you.equip[EQ_HELMET] != -1 && is_plain_helmet(you.inv[you.equip[EQ_HELMET]])
            && equipment_slot_usable(EQ_HELMET, false))
            remove_one_equip(EQ_HELMET, false, true);
        break;
    case MUT_CLAWS:
        say_gain();
        // The level is still the old one here, so 2 means the third level is being gained, and
        // that one pushes the gloves off.
        if (you.mutations[MUT_CLAWS] == 2 && equipment_slot_usable(EQ_GLOVES, false))
            remove_one_equip(EQ_GLOVES, false, true);
        break;
    case MUT_HOOVES:
    case MUT_TALONS:
        say_gain();
        if (equipment_slot_usable(EQ_BOOTS, false))
            remove_one_equip(EQ_BOOTS, false, true);
        break;
    default:
        break;
    }

    you.redraw_armour_class = true;
    ++you.mutations[id];
    apply_stat_changes(before, !stat_mut);
    // Stat mutations are left out because apply_stat_changes has already reported them.
    if (!said && !stat_mut)
        say_gain();
    recompute_pools_for(id);
    raise_xom_interest(xom_interest_of(id), 0, false);
    record_journal_note(make_journal_note(NOTE_GAIN_MUTATION, id, you.mutations[id], "", ""));
    // The hint is for gains that brought a new talent, not for each gain.
    if (options.tutorial.events_left > 0 && player_talent_count() > talents_before)
        tutorial_hint(TEV_MUTATION_ABILITY);
    return true;
}

bool give_random_bad_mutation(bool fail_message, bool force, bool non_fatal)
{
    int id = bad_mutations[random2(14)];
    // Rerolls with rarity ignored until the id can still rise and would not be fatal.
    if (non_fatal)
        while (!mutation_acceptable(id, true, true, false))
            id = bad_mutations[random2(14)];
    // non_fatal is passed as false because the id is now fixed and mutate asserts that the flag
    // comes only with random requests; the loop above has done that check.
    const bool gained = mutate(id, fail_message, force, false, false, false, false);
    if (gained)
        tutorial_hint(TEV_MUTATED);
    return gained;
}

bool grant_innate_mutation(int which, int levels)
{
    // Kept within the table's maximum, and the loop below stops at 3 in any case.
    levels = std::min<int>(levels, mutation_definition_of(which).max_level);
    // Counts the calls that reported success. With one ordinary level held and one gained here,
    // the level is 2 and the innate level 1, so the ordinary one can still be lost.
    int gained = 0;
    for (int i = 0; i < std::min(levels, 3); ++i)
        if (mutate(which, false, true, false, false, true, false))
            ++gained;
    // The levels gained add to those already innate, so earlier innate
    // levels stay unremovable; never more than the level itself.
    you.innate_levels[which] = static_cast<unsigned char>(
        std::min<int>(you.innate_levels[which] + gained, you.mutations[which]));
    return gained > 0;
}
