/*
 * Answers how strongly each mutation acts on the player, how mutated the player is, and how a
 * mutation reads on screen. The raw and innate levels come from the global player record, which
 * these functions read but do not change, and the fixed facts come from the table row found by id.
 * Two tests, one for mutations blood cannot touch and one for those it switches off, steer the
 * effective level and the description, so both must agree with the hunger steps in
 * player_mutation_degree.
 */
#include "player/mutation.h"

#include <algorithm>
#include <array>

#include "foundation/debug.h"
#include "foundation/version.h"
#include "player/mutation_table.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"

REVISION("$Rev: 10432 $");

const mutation_definition& mutation_definition_of(int id)
{
    // The marker row puts every later row one place past its id. Each id's
    // row is found once, the first with the id; the rows stay in place
    // (species fitting changes their values, never their ids), so a row's
    // values are read from it each time.
    const mutation_definition* rows = mutation_table_rows();
    // Built on the first call and kept. It holds pointers, not copies, so later fitting of the
    // rows still shows through. With the marker row in between, id 71 is found at row 72.
    static const std::array<const mutation_definition*, NUM_MUTATIONS> rows_by_id = [rows]
    {
        // Null marks an id without a row. The walk runs from the last row to the first, so for a
        // duplicate id the earliest row is written last and wins.
        std::array<const mutation_definition*, NUM_MUTATIONS> made{};
        for (int i = NUM_MUTATION_ROWS; i-- > 0;)
            if (rows[i].id >= 0 && rows[i].id < NUM_MUTATIONS)
                made[static_cast<size_t>(rows[i].id)] = &rows[i];
        return made;
    }();
    if (id >= 0 && id < NUM_MUTATIONS && rows_by_id[static_cast<size_t>(id)])
        return *rows_by_id[static_cast<size_t>(id)];
    // Serves ids outside the array, such as the marker row's 100.
    for (int i = 0; i < NUM_MUTATION_ROWS; ++i)
        if (rows[i].id == id)
            return rows[i];
    // Where the assertion lets execution go on, the caller still gets a valid reference.
    ASSERT(0);
    return rows[0];
}

bool _is_random(int id)
{
    return id == MUT_RANDOM_ANY || id == MUT_RANDOM_XOM || id == MUT_RANDOM_GOOD
           || id == MUT_RANDOM_BAD;
}

// One reason is enough. This is not the opposite of mutation_suppressed_by_blood: for a satiated
// vampire's acquired, non-physical mutation both are false, meaning weakened but not gone.
bool mutation_unaffected_by_blood(int id)
{
    return you.is_undead != US_SEMI_UNDEAD || you.innate_levels[id] != 0
           || you.hunger_state == HUNGER_ENGORGED || mutation_definition_of(id).is_physical;
}

// All four conditions must hold. The hunger limit matches the states for which
// player_mutation_degree gives 0.
bool mutation_suppressed_by_blood(int id)
{
    return you.is_undead == US_SEMI_UNDEAD && you.hunger_state <= HUNGER_HUNGRY
           && you.innate_levels[id] == 0 && !mutation_definition_of(id).is_physical;
}

int player_mutation_degree(int mutation)
{
    const int raw = you.mutations[mutation];
    if (mutation_unaffected_by_blood(mutation))
        return raw;

    // A vampire's acquired, non-physical mutations weaken with its blood.
    ASSERT(you.is_undead == US_SEMI_UNDEAD);
    // Blood caps the level rather than subtracting from it. A raw level of 3 acts as 2 when full
    // or very full, 1 when satiated and 0 below that, while a raw level of 1 stays 1 down to
    // satiated.
    switch (you.hunger_state)
    {
    case HUNGER_ENGORGED:
        return raw;
    case HUNGER_VERY_FULL:
    case HUNGER_FULL:
        return std::min(raw, 2);
    case HUNGER_SATIATED:
        return std::min(raw, 1);
    default:
        return 0;
    }
}

bool is_stat_mutation(int id)
{
    return id == MUT_STRONG || id == MUT_CLEVER || id == MUT_AGILE || id == MUT_WEAK
           || id == MUT_DOPEY || id == MUT_CLUMSY;
}

// Works on raw levels, so a vampire's blood makes no difference.
int count_mutations(bool include_innate, bool weighted)
{
    int count = 0;
    for (int id = 0; id < NUM_MUTATIONS; ++id)
    {
        const int level = you.mutations[id];
        if (level == 0)
            continue;
        // Skips a mutation only when nothing was gained beyond the innate part. Once something
        // was, the whole level counts: innate 1 raised to 3 adds 3 when weighted. A stat mutation
        // at 14 adds 14 / 5 + 1 = 3.
        if (!include_innate && level <= you.innate_levels[id])
            continue;
        if (!weighted)
            ++count;
        else
            count += is_stat_mutation(id) ? level / 5 + 1 : level;
    }
    return count;
}

// Fur, bone plates and every colour of scales.
static const mutation_type covering_mutations[] = {
    MUT_SHAGGY_FUR,      MUT_BONEY_PLATES,  MUT_GREEN_SCALES,    MUT_BLACK_SCALES,
    MUT_GREY_SCALES,     MUT_RED_SCALES,    MUT_NACREOUS_SCALES, MUT_GREY2_SCALES,
    MUT_METALLIC_SCALES, MUT_BLACK2_SCALES, MUT_WHITE_SCALES,    MUT_YELLOW_SCALES,
    MUT_BROWN_SCALES,    MUT_BLUE_SCALES,   MUT_PURPLE_SCALES,   MUT_SPECKLED_SCALES,
    MUT_ORANGE_SCALES,   MUT_INDIGO_SCALES, MUT_RED2_SCALES,     MUT_IRIDESCENT_SCALES,
    MUT_PATTERNED_SCALES};
static_assert(sizeof(covering_mutations) / sizeof(covering_mutations[0]) == 21,
              "fur, plates and nineteen scales");

// Sums raw levels on top of the species' own hide: a draconian with shaggy fur at 2 gives 3 + 2 =
// 5.
int body_covering_level()
{
    int level = 0;
    if (you.species == SP_NAGA)
        level += 1;
    if (species_is_draconian(you.species))
        level += 3;
    for (const mutation_type id : covering_mutations)
        level += you.mutations[id];
    return level;
}

bool mutation_levels_valid(int id, int level, int innate)
{
    // The range test must come first, since looking up an id that no row carries would fail an
    // assertion instead of returning false.
    if (id < 0 || id >= NUM_MUTATIONS || level < 0 || innate < 0)
        return false;
    return level <= mutation_definition_of(id).max_level && innate <= level;
}

// Species words for two mutations that every member of the species has in
// some degree, by level 0..3.
static const char* const troll_claw_texts[4] = {
    "You have claws for hands.", "You have sharp claws for hands.",
    "You have very sharp claws for hands.", "You have claws sharper than steel for hands."};
static const char* const naga_speed_texts[4] = {
    "You cover ground very slowly.", "You cover ground rather slowly.",
    "You cover ground rather quickly.", "You cover ground quickly."};

static bool is_species_trait(int id)
{
    if (id == MUT_CLAWS)
        return species_claws_level(you.species) > 0;
    if (id == MUT_FAST || id == MUT_BREATHE_POISON)
        return you.species == SP_NAGA;
    return false;
}

std::string describe_mutation(int id, int level, bool colour)
{
    ASSERT(id >= 0 && id < NUM_MUTATIONS);
    const bool fully_active = mutation_unaffected_by_blood(id);
    const bool fully_inactive = !fully_active && mutation_suppressed_by_blood(id);

    // A suppressed mutation is described at its raw level, because its effective level of 0 would
    // select no ordinary text. A merely weakened one shows the effective level, so raw 3 reads as
    // level 1 when satiated.
    if (level == -1)
        level = fully_inactive ? you.mutations[id] : player_mutation_degree(id);

    const bool species_trait = is_species_trait(id);
    std::string text;
    // These texts also cover level 0, for which the table row has no line.
    if (species_trait && you.species == SP_TROLL && level >= 0 && level <= 3)
        text = troll_claw_texts[level];
    else if (species_trait && id == MUT_FAST && level >= 0 && level <= 3)
        text = naga_speed_texts[level];

    const mutation_definition& row = mutation_definition_of(id);
    // A stat mutation has a single text that is completed with the number, so its levels above 3
    // never reach the three-slot lookup below.
    if (is_stat_mutation(id))
        text = row.have_text[0] + std::to_string(level) + ").";
    else if (text.empty() && level > 0)
    {
        ASSERT(level <= 3);
        text = row.have_text[level - 1];
    }

    if (fully_inactive)
        text = "(" + text + ")";

    if (!colour)
        return text;

    const bool demonspawn = you.species == SP_DEMONSPAWN;
    // Kept for a mutation with no innate part that is not a species trait; if blood suppresses it,
    // only the parentheses show that.
    const char* name = "lightgrey";
    if (species_trait)
        name = level > 0 ? "cyan" : "lightblue";
    else if (you.innate_levels[id] > 0)
    {
        if (fully_inactive)
            name = "darkgrey";
        else if (!fully_active)
            name = demonspawn ? "yellow" : "blue";
        else if (you.mutations[id] > you.innate_levels[id])
            name = demonspawn ? "lightred" : "cyan";
        else
            name = demonspawn ? "red" : "lightblue";
    }
    return std::string("<") + name + ">" + text + "</" + name + ">";
}
