// Reading the monster name of a map's monster specification: special words,
// derived monsters (zombies, skeletons, simulacra, spectral things), hydras
// with a head count, draconians by colour and job, mimics and demon classes.
// No header of its own: these are methods of mons_list, declared with the class
// in levelgen/mons_spec.h.
#include <cstdlib>

#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "levelgen/mons_spec.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/mon_shape.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"

REVISION("$Rev: 1 $");

static int type_by_exact_name(std::string name) { return monster_type_by_name(name, true); }

// On a match both outputs are set; otherwise they are left untouched. The bare word and "weapon
// mimic" share a type and differ only in fix, which is how pick_from_slot knows whether it may
// still roll another kind.
bool mons_list::mimic_type_from_name(const std::string& text, int& type, bool& fix)
{
    static const struct
    {
        const char* word;
        int type;
        bool fix;
    } mimics[] = {{"mimic", MONS_WEAPON_MIMIC, false},      {"gold mimic", MONS_GOLD_MIMIC, true},
                  {"weapon mimic", MONS_WEAPON_MIMIC, true}, {"armour mimic", MONS_ARMOUR_MIMIC, true},
                  {"scroll mimic", MONS_SCROLL_MIMIC, true}, {"potion mimic", MONS_POTION_MIMIC, true}};
    for (const auto& mimic : mimics)
        if (text == mimic.word)
        {
            type = mimic.type;
            fix = mimic.fix;
            return true;
        }
    return false;
}

// Tries the readings from the most special to the plainest and returns the first that applies; a
// mid of MONS_PROGRAM_BUG means that the name was not understood. The text is normalised first, so
// "Random_Demon" is looked up as "any demon", and the table below needs no entries with "random".
mons_spec mons_list::spec_from_name(std::string text)
{
    lowercase(text);
    text = replace_all_of(text, "_", " ");
    text = replace_all(text, "random", "any");

    static const struct
    {
        const char* word;
        int type;
    } specials[] = {
        {"nothing", MONS_SPEC_NOTHING},
        {"pandemonium demon", MONS_PANDEMONIUM_LORD},
        {"any", RANDOM_MONSTER},
        {"any monster", RANDOM_MONSTER},
        {"any demon", MONS_SPEC_ANY_DEMON},
        {"any lesser demon", MONS_SPEC_LESSER_DEMON},
        {"lesser demon", MONS_SPEC_LESSER_DEMON},
        {"any common demon", MONS_SPEC_COMMON_DEMON},
        {"common demon", MONS_SPEC_COMMON_DEMON},
        {"any greater demon", MONS_SPEC_GREATER_DEMON},
        {"greater demon", MONS_SPEC_GREATER_DEMON},
        {"small zombie", MONS_SMALL_ZOMBIE},
        {"large zombie", MONS_LARGE_ZOMBIE},
        {"small skeleton", MONS_SMALL_SKELETON},
        {"large skeleton", MONS_LARGE_SKELETON},
        {"spectral thing", MONS_SPECTRAL_THING},
        {"small simulacrum", MONS_SMALL_SIMULACRUM},
        {"large simulacrum", MONS_LARGE_SIMULACRUM},
        {"small abomination", MONS_SMALL_ABOMINATION},
        {"large abomination", MONS_LARGE_ABOMINATION},
    };
    // Whole phrases go before the rules for endings and prefixes; otherwise "spectral thing" would
    // be taken as the spectral form of a monster called "thing".
    for (const auto& special : specials)
        if (text == special.word)
            return mons_spec(special.type);

    const std::string hydra_end = "-headed hydra";
    // The size test keeps the subtraction from wrapping below zero on short text. Once the ending
    // matches, the hydra reader's answer is final, even a refusal.
    if (text.size() >= hydra_end.size()
        && text.compare(text.size() - hydra_end.size(), hydra_end.size(), hydra_end) == 0)
        return hydra_spec_from_name(text);

    mons_spec derived(RANDOM_MONSTER);
    // Runs before the draconian test so that a name such as "red draconian zombie" is first tried
    // as a zombie with a draconian base. The call overwrites mid in every case, so the starting
    // value does not survive.
    derived_spec_from_name(text, derived);
    if (derived.mid != MONS_PROGRAM_BUG)
        return derived;

    if (text.find("draconian") != std::string::npos)
        return draconian_spec_from_name(text);

    return mons_spec(type_by_exact_name(text));
}

mons_spec mons_list::hydra_spec_from_name(const std::string& text)
{
    // The caller has matched the "-headed hydra" ending, so a dash is there to be found. Both
    // "7-headed hydra" and "seven-headed hydra" give 7.
    const std::string head_text = text.substr(0, text.find('-'));
    int count = 0;
    for (char ch : head_text)
    {
        if (ch < '0' || ch > '9')
            break;
        // Stopping once the count passes 1000 keeps a long run of digits from overflowing: the
        // largest value reached is 1000 * 10 + 9.
        count = count * 10 + (ch - '0');
        if (count > 1000)
            break; // clamped below in any case
    }
    // Words are tried only when no digits gave a count; a literal "0" skips them and is refused
    // below.
    if (count == 0 && head_text != "0")
        for (unsigned n = 0; n <= 20; ++n)
            if (head_text == number_in_words(n))
            {
                count = static_cast<int>(n);
                break;
            }
    if (count > 20)
    {
        mprf_channel(MSGCH_DIAGNOSTICS, "Hydra spec wants %d heads, clamping to 20.", count);
        count = 20;
    }
    // A hydra needs a head: no count (or zero) is no monster name.
    if (count < 1)
        return mons_spec(MONS_PROGRAM_BUG);
    return mons_spec(MONS_HYDRA, MONS_PROGRAM_BUG, count);
}

// Reports through mid: MONS_PROGRAM_BUG means no derived monster, and monbase may then still hold
// the base that was found, so callers must test mid first.
void mons_list::derived_spec_from_name(const std::string& text, mons_spec& spec)
{
    static const char* const endings[] = {" zombie", " skeleton", " simulacrum", " spectre",
                                          nullptr};
    // Both type tables run parallel to the endings, so a new ending needs an entry at the same
    // position in each. Spectral things have a single type for both sizes.
    static const int small_types[] = {MONS_SMALL_ZOMBIE, MONS_SMALL_SKELETON,
                                      MONS_SMALL_SIMULACRUM, MONS_SPECTRAL_THING};
    static const int large_types[] = {MONS_LARGE_ZOMBIE, MONS_LARGE_SKELETON,
                                      MONS_LARGE_SIMULACRUM, MONS_SPECTRAL_THING};
    // The result is one-based, with 0 for no match, hence the - 1 at each use.
    const int which = ends_with_any(text, endings);
    if (which)
    {
        std::string base = text.substr(0, text.size() - std::string(endings[which - 1]).size());
        trim_string(base);
        spec.monbase = type_by_exact_name(base);
        // A base of size 0 cannot become a zombie and refuses the name. For "orc zombie" the first
        // ending matches, "orc" is looked up, and its size 1 or 2 selects the small or large
        // zombie.
        const int size = spec.monbase == MONS_PROGRAM_BUG ? 0 : mons_type_zombie_size(spec.monbase);
        spec.mid = size == 1   ? small_types[which - 1]
                   : size == 2 ? large_types[which - 1]
                               : MONS_PROGRAM_BUG;
        return;
    }
    if (text.compare(0, 9, "spectral ") == 0)
    {
        spec.mid = MONS_SPECTRAL_THING;
        spec.monbase = type_by_exact_name(text.substr(9));
        if (spec.monbase == MONS_PROGRAM_BUG || mons_type_zombie_size(spec.monbase) == 0)
            spec.mid = MONS_PROGRAM_BUG;
        return;
    }
    spec.mid = MONS_PROGRAM_BUG;
}

// Reads names in three forms: an exact monster name, a random group with an optional base, or a
// colour followed by a job. Prefixes are cut in the order any, then base or nonbase, so "any
// nonbase draconian" shrinks to "draconian" with the nonbase code already chosen.
mons_spec mons_list::draconian_spec_from_name(std::string text)
{
    const int known = type_by_exact_name(text);
    if (known != MONS_PROGRAM_BUG)
        return mons_spec(known);

    int type = MONS_SPEC_RANDOM_DRACONIAN;
    if (text.compare(0, 4, "any ") == 0)
        text.erase(0, 4);
    if (text.compare(0, 5, "base ") == 0)
        return mons_spec(MONS_SPEC_RANDOM_BASE_DRACONIAN);
    if (text.compare(0, 8, "nonbase ") == 0)
    {
        type = MONS_SPEC_RANDOM_NONBASE_DRACONIAN;
        text.erase(0, 8);
    }
    trim_string(text);
    if (text == "draconian")
        return mons_spec(type);

    // What is left after the prefixes may name a monster, which then becomes the base of the
    // random code: "any red draconian" keeps the random type and takes the red one as monbase.
    const int base = type_by_exact_name(text);
    if (base != MONS_PROGRAM_BUG)
        return mons_spec(type, base);

    const size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return mons_spec(MONS_PROGRAM_BUG);
    // The first word must be a colour and the rest a job: "red draconian knight" is split into
    // "red" and "draconian knight".
    const int colour = draconian_colour_by_name(text.substr(0, blank));
    if (colour == MONS_PROGRAM_BUG)
        return mons_spec(MONS_PROGRAM_BUG);
    std::string job_name = text.substr(blank + 1);
    trim_string(job_name);
    const int job = type_by_exact_name(job_name);
    // Plain and coloured draconians are no jobs, so two colours in a row are refused. The range
    // test relies on the coloured types lying together from black to pale.
    if (job == MONS_PROGRAM_BUG || !mons_type_is_draconian(job) || job == MONS_DRACONIAN
        || (job >= MONS_BLACK_DRACONIAN && job <= MONS_PALE_DRACONIAN))
        return mons_spec(MONS_PROGRAM_BUG);
    // The job is the monster's type and the colour its base.
    return mons_spec(job, colour);
}
