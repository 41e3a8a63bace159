// The monster list: gathering and ranking the monsters in view, grouping
// them and putting the groups into words.
#include "menus/monster_list.h"

#include <algorithm>

#include "actions/safety.h"
#include "combat/melee.h"
#include "config/options.h"
#include "foundation/join_strings.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"

REVISION("$Rev: 10566 $");

// The rakshasa's illusory copy ranks and groups with rakshasas.
static int ranked_type(int type) { return type == MONS_RAKSHASA_FAKE ? MONS_RAKSHASA : type; }

static bool is_draconian_type(int type)
{
    return type >= MONS_DRACONIAN && type <= MONS_PALE_DRACONIAN;
}

// The entry keeps a pointer to the monster, not a copy, so it must not outlive it. Attitude and
// difficulty are taken once here, which spares the sort from asking for them at each comparison.
monster_list_entry make_monster_list_entry(const monsters& mon)
{
    monster_list_entry entry;
    entry.monster = &mon;
    entry.attitude = monster_attitude_level(mon);
    entry.difficulty = mons_type_avg_hp(ranked_type(mon.type));
    return entry;
}

// Appends to the caller's list without clearing it, then sorts the whole of it.
void list_visible_monsters(std::vector<monster_list_entry>& out)
{
    const std::vector<monsters*> seen = collect_monsters_in_view(false, false, false, true, true);
    for (const monsters* mon : seen)
    {
        if (!options.target_zero_exp && mons_type_flag(mon->type, MSF_INERT))
            continue;
        out.push_back(make_monster_list_entry(*mon));
    }
    std::sort(out.begin(), out.end(), monster_list_less);
}

bool monster_list_less(const monster_list_entry& a, const monster_list_entry& b)
{
    return compare_monster_list_entries(a, b, true);
}

// Returns true only if a ranks strictly before b. False both ways means the two count as alike,
// and monster_list_groups builds its groups on exactly that, so a change to a tie rule here also
// changes what is counted together.
bool compare_monster_list_entries(const monster_list_entry& a, const monster_list_entry& b,
                                  bool split_kinds)
{
    const monsters& ma = *a.monster;
    const monsters& mb = *b.monster;
    const int ta = ranked_type(ma.type);
    const int tb = ranked_type(mb.type);

    if (a.attitude != b.attitude)
        return a.attitude < b.attitude;
    // Has to stand before the difficulty test, which could otherwise still separate one draconian
    // type from another.
    if (!split_kinds && is_draconian_type(ta) && is_draconian_type(tb))
        return false;
    if (a.difficulty != b.difficulty)
        return a.difficulty > b.difficulty;
    // Mimics of equal difficulty are alike even when their types differ, so this must precede the
    // type test.
    if (mons_is_mimic(ta) && mons_is_mimic(tb))
        return false;
    // The type number only breaks ties between kinds of equal difficulty. Past this line both have
    // the same ranked type.
    if (ta != tb)
        return ta < tb;
    // Dancing weapons are all alike; returning here keeps the name comparison at the end from
    // telling them apart.
    if (ta == MONS_DANCING_WEAPON)
        return false;

    if (split_kinds)
    {
        // Both sides are asked, so that the ranking stays a strict order
        // (the sort relies on it): zombies by the kind they were made from,
        // hydras by their heads, the most first.
        if (monster_is_zombified(ma) && monster_is_zombified(mb)
            && ma.base_monster != mb.base_monster)
        {
            return ma.base_monster < mb.base_monster;
        }
        if (monster_is_hydra(ma) && monster_is_hydra(mb) && ma.number != mb.number)
            return static_cast<unsigned>(ma.number) > static_cast<unsigned>(mb.number);
    }

    // Monsters of one kind but with different plain names end up in separate groups.
    return ma.name(DESC_PLAIN, false) < mb.name(DESC_PLAIN, false);
}

// Compares neighbours only, so the list must already be ranked. The groups point into the list,
// which has to stay alive and unchanged while they are used. An empty list gives no groups.
std::vector<monster_list_group> monster_list_groups(const std::vector<monster_list_entry>& list)
{
    std::vector<monster_list_group> groups;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Ranked input never puts an entry before its predecessor, so "not strictly before" can
        // only mean alike. Five entries A A B B B give two groups of sizes 2 and 3.
        if (i == 0 || compare_monster_list_entries(list[i - 1], list[i], true))
            groups.push_back({&list[i], 1});
        else
        {
            groups.back().last = &list[i];
            ++groups.back().count;
        }
    }
    return groups;
}

// The first match wins, so the order of the tests is the order of importance: a sleeping monster
// that is also burning reads " (sleeping)". Being caught in a net outranks everything else.
std::string monster_status_suffix(const monsters& mon)
{
    if (monster_is_netted(mon))
        return " (caught)";

    // Without an attention state the whole block is skipped and only the enchantments below can
    // supply a suffix.
    if (monster_has_attention_state(mon))
    {
        if (monster_is_petrified(mon))
            return " (petrified)";
        if (monster_is_paralysed(mon))
            return " (paralysed)";
        if (monster_is_petrifying(mon))
            return " (petrifying)";
        if (monster_is_confused(mon, false))
            return " (confused)";
        if (monster_is_fleeing(mon))
            return " (fleeing)";
        if (monster_is_asleep(mon))
        {
            const int holiness = monster_holiness(mon);
            if (holiness == HOLINESS_UNDEAD || holiness == HOLINESS_NONLIVING
                || holiness == HOLINESS_PLANT)
            {
                return " (dormant)";
            }
            return " (sleeping)";
        }
        // An erratic monster is not called wandering; it goes on to the later tests.
        if (monster_is_wandering(mon) && !monster_is_erratic(mon))
            return " (wandering)";
        // Having no foe is reported only for monsters that are neither neutral nor friendly, and
        // not for erratic ones.
        if (mon.foe == MHITNOT && !monster_is_erratic(mon) && !monster_is_neutral(mon)
            && !monster_is_friendly(mon))
        {
            return " (unaware)";
        }
    }

    if (has_enchantment(mon, ENCH_FIRE))
        return " (burning)";
    if (has_enchantment(mon, ENCH_ROT))
        return " (rotting)";
    if (has_enchantment(mon, ENCH_INV))
        return " (invisible)";
    return "";
}

// The name a group of several monsters is counted under.
static std::string group_kind_name(const monsters& mon)
{
    // Only an ordinary, unnamed monster lends its own name to the group. Dancing weapons,
    // draconians, mimics and monsters with a given name are counted under their type, so that one
    // individual's name is never put in the plural.
    if (mon.type != MONS_DANCING_WEAPON && !mons_type_is_draconian(mon.type)
        && !mons_is_mimic(mon.type) && mon.given_name.empty())
    {
        return mon.name(DESC_PLAIN, false);
    }
    if (!is_draconian_type(mon.type))
        return monster_type_name(mon.type, DESC_PLAIN);
    // Coloured draconians are counted as draconians.
    return monster_type_name(MONS_DRACONIAN, DESC_PLAIN);
}

std::string monster_group_text(const monster_list_entry& entry, int count)
{
    const monsters& mon = *entry.monster;
    // A group shows no state, since its members may differ in it.
    if (count > 1)
        return std::to_string(count) + " " + pluralise(group_kind_name(mon));

    std::string text = mons_is_mimic(mon.type) ? monster_type_name(mon.type, DESC_PLAIN)
                                               : monster_full_name(mon, DESC_PLAIN);
    // Berserk hides every other state in both modes. The terse mode then tries helpless,
    // distracted and invisible in that order; the verbose mode leaves the choice to
    // monster_status_suffix, which covers invisibility itself.
    if (has_enchantment(mon, ENCH_BERS))
        text += " (berserk)";
    else if (options.verbose_monster_pane)
        text += monster_status_suffix(mon);
    else if (monster_stab_helpless(mon))
        text += " (resting)";
    else if (monster_stab_distracted(mon))
        text += " (distracted)";
    else if (has_enchantment(mon, ENCH_INV))
        text += " (invisible)";
    return text;
}

// Attitude is the first key of the ranking, so the word taken from this one entry holds for its
// whole group.
std::string monster_group_phrase(const monster_list_entry& entry, int count)
{
    const monsters& mon = *entry.monster;
    std::string prefix;
    if (monster_is_friendly(mon))
        prefix = "friendly ";
    else if (monster_is_neutral(mon))
        prefix = "neutral ";

    const std::string text = monster_group_text(entry, count);
    std::string article;
    if (count == 1)
    {
        // A named monster takes no article by itself but "the" after an attitude word. For the
        // others, both attitude words begin with a consonant, so "a" fits; only a bare name needs
        // the vowel test, as in "an orc".
        if (mons_is_named(mon))
            article = prefix.empty() ? "" : "the ";
        else if (!prefix.empty())
            article = "a ";
        else
            article = !text.empty() && is_vowel(text[0]) ? "an " : "a ";
    }
    return article + prefix + text;
}

std::string monster_list_sentence(bool past)
{
    std::vector<monster_list_entry> list;
    list_visible_monsters(list);
    if (list.empty())
        return std::string("There ") + (past ? "were" : "are") + " no monsters in sight!";

    std::vector<std::string> phrases;
    // The groups point into the local list, so the phrases are made while it is still in scope.
    for (const monster_list_group& group : monster_list_groups(list))
        phrases.push_back(monster_group_phrase(*group.last, group.count));
    return std::string("You ") + (past ? "could" : "can") + " see "
           + join_string_list(phrases.begin(), phrases.end(), " and ", ", ") + ".";
}
