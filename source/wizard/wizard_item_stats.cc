// The item generation statistics: many acquirements of one class, or every
// random artefact seed on one pack item, counted and appended to
// "items.stat" in the current directory.
#include "wizard/wizard_item_stats.h"
#include "foundation/text_console.h"
#include "item_rules/artefact_making.h"
#include "items/item_choice.h"
#include "items/item_slots.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "foundation/message.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/acquire.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "wizard/wizard.h"
#include "wizard/wizard_items.h"
#include "world/env.h"
#include "world/terrain.h"

// Gathers statistics on generated items and appends a text report to a file. One run makes items
// of a chosen class by repeated acquirement, counting and then destroying them one at a time; the
// other recomputes the properties of a scratch artefact for one seed after another. Both fill a
// struct of counters first and write the report from it at the end, so a run stopped by a key
// still reports what it had counted. The command opens the file before it asks anything, and the
// file closes when the command returns.
REVISION("$Rev: 10802 $");

namespace
{
// How a property that is not zero is counted: as good, as bad, or as good above zero and bad below
// it. For the first two the sign of the value plays no part.
enum prop_worth
{
    WORTH_GOOD,
    WORTH_BAD,
    WORTH_BY_SIGN
};

struct prop_stat_row
{
    const char* name;
    prop_worth worth;
};

// A file that is closed however the command ends.
struct stat_file
{
    std::FILE* file;
    // The null test is needed because a failed open also leaves through here, and fclose must not
    // be given a null pointer. The struct is the one owner of the stream: a copy of it would close
    // the same stream twice.
    ~stat_file()
    {
        if (file)
            std::fclose(file);
    }
};
} // namespace

// In artefact_prop_type order.
static const prop_stat_row PROP_STATS[] = {
    {"RAP_BRAND", WORTH_GOOD},
    {"RAP_AC", WORTH_BY_SIGN},
    {"RAP_EVASION", WORTH_BY_SIGN},
    {"RAP_STRENGTH", WORTH_BY_SIGN},
    {"RAP_INTELLIGENCE", WORTH_BY_SIGN},
    {"RAP_DEXTERITY", WORTH_BY_SIGN},
    {"RAP_FIRE", WORTH_BY_SIGN},
    {"RAP_COLD", WORTH_BY_SIGN},
    {"RAP_ELECTRICITY", WORTH_GOOD},
    {"RAP_POISON", WORTH_GOOD},
    {"RAP_NEGATIVE_ENERGY", WORTH_GOOD},
    {"RAP_MAGIC", WORTH_GOOD},
    {"RAP_EYESIGHT", WORTH_GOOD},
    {"RAP_INVISIBLE", WORTH_GOOD},
    {"RAP_LEVITATE", WORTH_GOOD},
    {"RAP_BLINK", WORTH_GOOD},
    {"RAP_CAN_TELEPORT", WORTH_GOOD},
    {"RAP_BERSERK", WORTH_GOOD},
    {"RAP_MAPPING", WORTH_GOOD},
    {"RAP_NOISES", WORTH_BAD},
    {"RAP_PREVENT_SPELLCASTING", WORTH_BAD},
    {"RAP_CAUSE_TELEPORTATION", WORTH_BAD},
    {"RAP_PREVENT_TELEPORTATION", WORTH_BAD},
    {"RAP_ANGRY", WORTH_BAD},
    {"RAP_METABOLISM", WORTH_BAD},
    {"RAP_MUTAGENIC", WORTH_BAD},
    {"RAP_ACCURACY", WORTH_BY_SIGN},
    {"RAP_DAMAGE", WORTH_BY_SIGN},
    {"RAP_CURSED", WORTH_BAD},
    {"RAP_STEALTH", WORTH_BY_SIGN},
    {"RAP_MAGICAL_POWER", WORTH_BY_SIGN},
};
// Rows are looked up by property number, so the order matters as well as the count, and the count
// is all that is checked here.
static_assert(sizeof(PROP_STATS) / sizeof(PROP_STATS[0]) == RA_PROPERTIES, "one row per property");

static const char* const BRAND_NAMES[] = {
    "normal",         "flaming", "freezing",    "holy wrath", "electrocution", "orc slaying",
    "dragon slaying", "venom",   "protection",  "draining",   "speed",         "vorpal",
    "flame",          "frost",   "vampiricism", "pain",       "distortion",    "reaching",
    "returning",      "chaos",   "confusion",
};
static const char* const ARMOUR_EGO_NAMES[] = {
    "normal",     "running",         "fire resistance",  "cold resistance", "poison resistance",
    "see invis",  "darkness",        "strength",         "dexterity",       "intelligence",
    "ponderous",  "levitation",      "magic resistance", "protection",      "stealth",
    "resistance", "positive energy", "archmagi",         "preservation",    "reflection",
};
static const int BRANDS_SHOWN = sizeof(BRAND_NAMES) / sizeof(BRAND_NAMES[0]);
static const int EGOS_SHOWN = sizeof(ARMOUR_EGO_NAMES) / sizeof(ARMOUR_EGO_NAMES[0]);
// The names are looked up by brand or ego number. A name added to a table must come with a new
// number here and sit at the index of its value.
static_assert(BRANDS_SHOWN == 21 && EGOS_SHOWN == 20, "brands 0..20, egos 0..19");

// Larger than both name tables, so the report loops, which run to the length of a name table, stay
// inside the counters.
static const int EGO_COUNTERS = 25;
// One counter for each value an 8-bit sub type can have, so the sub type is used as an index
// without a range check.
static const int SUB_TYPES = 256;
// A start below ordinary pluses, so that the first item sets the maximum even when it is negative.
// Starting from 0 would hide a best result of -3.
static const int LOWEST_PLUSES = -127;
static const uint32_t PROGRESS_STEP = 16777;

static void okay_then() { stock_message(STOCK_OK_THEN); }

// A key pressed during a run stops it; the key is used up.
static bool stopped_by_key()
{
    // Asking first keeps the run going when no key is waiting; get_key is called once there is one
    // to take.
    if (!key_waiting())
        return false;
    get_key();
    mpr("Stopping early due to keyboard input.");
    return true;
}

// ---- acquirement

namespace
{
// The totals of one acquirement run. Calls, artefacts and egos count items, while the per-sub-type
// table adds up quantities: a stack of 20 adds 1 to calls and 20 to its sub type.
struct acquirement_counts
{
    int calls = 0;
    int total_quantity = 0;
    std::vector<int> per_sub_type = std::vector<int>(SUB_TYPES, 0);
    int max_pluses = LOWEST_PLUSES;
    int sum_pluses = 0;
    int artefacts = 0;
    std::vector<int> egos = std::vector<int>(EGO_COUNTERS, 0);
};
} // namespace

static void count_acquired(acquirement_counts& counts, const item_record& item, int item_class)
{
    ++counts.calls;
    counts.total_quantity += item.quantity;
    counts.per_sub_type[item.sub_type] += item.quantity;
    // Both pluses are added together, so a weapon of +3 and +5 counts as 8.
    const int pluses = item.plus + item.plus2;
    counts.max_pluses = std::max(counts.max_pluses, pluses);
    counts.sum_pluses += pluses;
    if (is_artefact(item))
        ++counts.artefacts;
    // Stays -1 for classes other than weapons and armour, which the range test below then leaves
    // out of the ego counters.
    int ego = -1;
    if (item_class == OBJ_WEAPONS)
        ego = weapon_brand_of(item);
    else if (item_class == OBJ_ARMOUR)
        ego = get_armour_ego_type(item);
    if (ego >= 0 && ego < EGO_COUNTERS)
        ++counts.egos[ego];
}

// Needs at least one call and a total quantity above zero, because it divides by both;
// acquirement_stats returns before this when either is zero.
static void write_acquirement_report(std::FILE* file, const acquirement_counts& counts,
                                     int item_class)
{
    // Held as a float so that the averages keep their fraction: pluses of 3 over 2 calls print as
    // 1.50, not 1.
    const float calls = static_cast<float>(counts.calls);
    std::fprintf(file, "acquirement called %d times, total quantity = %d\n\n", counts.calls,
                 counts.total_quantity);
    std::fprintf(file, "%5.2f%% artefacts.\n", counts.artefacts * 100.0f / calls);
    if (item_class == OBJ_WEAPONS)
    {
        std::fprintf(file, "Maximum combined pluses: %d\n", counts.max_pluses);
        std::fprintf(file, "Average combined pluses: %5.2f\n\n", counts.sum_pluses / calls);
        std::fprintf(file, "Egos (including artefacts):\n");
        // Brands that did not turn up are skipped. The share is of all calls, artefacts included:
        // 30 flaming weapons in 200 calls print as 15.00.
        for (int brand = 0; brand < BRANDS_SHOWN; ++brand)
            if (counts.egos[brand])
                std::fprintf(file, "%14s: %5.2f\n", BRAND_NAMES[brand],
                             counts.egos[brand] * 100.0f / calls);
        std::fprintf(file, "\n\n");
    }
    else if (item_class == OBJ_ARMOUR)
    {
        // Artefacts count as ego 0; the shares are of the plain items, and
        // a run of nothing but artefacts has no share to show.
        const float plain = static_cast<float>(counts.calls - counts.artefacts);
        std::fprintf(file, "Maximum plus: %d\n", counts.max_pluses);
        std::fprintf(file, "Average plus: %5.2f\n\n", counts.sum_pluses / calls);
        std::fprintf(file, "Egos (excluding artefacts):\n");
        for (int ego = 0; ego < EGOS_SHOWN; ++ego)
            if (counts.egos[ego] && plain > 0)
                std::fprintf(file, "%17s: %5.2f\n", ARMOUR_EGO_NAMES[ego],
                             counts.egos[ego] * 100.0f / plain);
        std::fprintf(file, "\n\n");
    }

    // Two passes are made over the sub types. The first collects the names and the longest length,
    // which the second needs to right-align the names.
    std::vector<std::string> names(SUB_TYPES);
    int width = 0;
    for (int sub = 0; sub < SUB_TYPES; ++sub)
    {
        if (!counts.per_sub_type[sub])
            continue;
        // No generated item is left by now, so a bare item of the kind is built just to get its
        // name.
        item_record kind;
        kind.base_type = static_cast<item_class_type>(item_class);
        kind.sub_type = static_cast<uint8_t>(sub);
        kind.quantity = 1;
        // The kind's name without pluses, which differ from item to item.
        kind.flags = ISFLAG_TYPE_KNOWN;
        names[sub] = item_name(kind, DESC_PLAIN);
        width = std::max(width, static_cast<int>(names[sub].size()));
    }
    // These are shares of the total quantity, not of the calls: 30 pieces out of 120 print as
    // 25.00.
    for (int sub = 0; sub < SUB_TYPES; ++sub)
        if (counts.per_sub_type[sub])
            std::fprintf(file, "%*s: %6.2f\n", width, names[sub].c_str(),
                         counts.per_sub_type[sub] * 100.0f / counts.total_quantity);
    std::fprintf(file, "----------------------\n");
}

static void acquirement_stats(std::FILE* file)
{
    if (is_deep_liquid_feature(grd(you.pos())))
    {
        mpr("You must stand on a square which doesn't destroy items in order to do this.");
        return;
    }
    if (get_item_slot(11) == NON_ITEM)
    {
        mpr("Too many items on level.");
        return;
    }
    mesclr(true);
    mpr("[a] Weapons [b] Armours [c] Jewellery      [d] Books");
    mpr("[e] Staves  [f] Food    [g] Miscellaneous");
    mpr("What kind of item would you like to get acquirement stats on? ", MSGCH_PROMPT);
    // In the order of the menu letters above, since the key is the index: "c" gives 2, jewellery.
    // A new class needs a place here, a menu entry and a wider key test.
    static const item_class_type classes[] = {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_JEWELLERY, OBJ_BOOKS,
                                              OBJ_STAVES,  OBJ_FOOD,   OBJ_MISCELLANY};
    const int key = std::tolower(prompt_getch());
    if (key < 'a' || key > 'g')
    {
        okay_then();
        return;
    }
    const item_class_type item_class = classes[key - 'a'];
    const int iterations = wizard_prompt_int("How many iterations? ", true);
    // Zero ends the command silently, while a negative number also gets the stock reply.
    if (iterations <= 0)
    {
        if (iterations < 0)
            okay_then();
        return;
    }

    acquirement_counts counts;
    int last_percent = 0;
    for (int i = 0; i < iterations; ++i)
    {
        if (stopped_by_key())
            break;
        // Reset for each call, so an acquirement that leaves it alone is seen as a failure. The
        // tests run left to right, and NON_ITEM is ruled out before the index is used on mitm.
        int index = NON_ITEM;
        if (!acquirement_menu(item_class, AQ_WIZMODE, true, &index) || index == NON_ITEM
            || !is_valid_item(mitm[index]))
        {
            mpr("Acquirement failed, stopping early.");
            // Leaves the loop rather than the function, so the items counted so far still reach
            // the report.
            break;
        }
        // Counting must come before destroy_item, as it reads the item in its slot. Destroying it
        // straight away keeps a long run from filling the item list of the level.
        count_acquired(counts, mitm[index], item_class);
        destroy_item(index);
        // The long long constant keeps the product from overflowing an int, which it would do from
        // 21,474,837 iterations on.
        const int percent = static_cast<int>((i + 1) * 100LL / iterations);
        // A message appears only when the whole percentage has grown. With 300 iterations the
        // first comes after the third item, and a run shows at most 100 of them.
        if (percent > last_percent)
        {
            last_percent = percent;
            mesclr(true);
            mprf_channel(MSGCH_PLAIN, "%2d%% done.", percent);
        }
    }
    // A key or a failure before the first item leaves nothing to report, and either zero would
    // become a divisor in the report.
    if (counts.calls == 0 || counts.total_quantity == 0)
    {
        mpr("No items generated.");
        return;
    }
    write_acquirement_report(file, counts, item_class);
}

// ---- random artefact properties

namespace
{
// The totals of one run over the seeds. For each property, `had` is the sum of `good` and `bad`;
// unsuitable results add to `invalid` alone.
struct randart_counts
{
    int valid = 0;
    int invalid = 0;
    int had[RA_PROPERTIES] = {};
    int good[RA_PROPERTIES] = {};
    int bad[RA_PROPERTIES] = {};
    // The number of properties, of good ones, of bad ones and good - bad.
    int max_of[4] = {};
    int sum_of[4] = {};
};
} // namespace

static void count_randart(randart_counts& counts, const artefact_properties_t& values)
{
    ++counts.valid;
    // Holds the figures of this one artefact, in the order of max_of. AC +3, Str -2 and noises 1
    // give 3 properties, 1 good, 2 bad and a difference of -1.
    int found[4] = {};
    for (int prop = 0; prop < RA_PROPERTIES; ++prop)
    {
        const int value = values[prop];
        if (!value)
            continue;
        ++counts.had[prop];
        ++found[0];
        const prop_worth worth = PROP_STATS[prop].worth;
        const bool good = worth == WORTH_GOOD || (worth == WORTH_BY_SIGN && value > 0);
        // Picks one of the two arrays and then raises the counter of this property in it, so a
        // property counts as good or bad but not both.
        ++(good ? counts.good : counts.bad)[prop];
        ++found[good ? 1 : 2];
    }
    found[3] = found[1] - found[2];
    for (int i = 0; i < 4; ++i)
    {
        counts.max_of[i] = std::max(counts.max_of[i], found[i]);
        counts.sum_of[i] += found[i];
    }
}

static void write_randart_report(std::FILE* file, const randart_counts& counts)
{
    std::fprintf(file, "Randarts generated: %d valid, %d invalid\n\n", counts.valid,
                 counts.invalid);
    // A run stopped before its first valid artefact has no average.
    const float valid = static_cast<float>(std::max(counts.valid, 1));
    // In the order of max_of and sum_of. Each format takes an int and then a floating-point
    // average, and a changed line must keep that pair.
    static const char* const lines[] = {
        "max # of props = %d, avg # = %5.2f\n",
        "max # of good props = %d, avg # = %5.2f\n",
        "max # of bad props = %d, avg # = %5.2f\n",
        "max (good - bad) props = %d, avg # = %5.2f\n\n",
    };
    for (int i = 0; i < 4; ++i)
        std::fprintf(file, lines[i], counts.max_of[i], counts.sum_of[i] / valid);
    std::fprintf(file, "                            All    Good   Bad\n");
    std::fprintf(file, "                           --------------------\n");
    // The shares are of the valid artefacts. With 500 valid, a property found 50 times, 30 of them
    // good, prints as 10.00%, 6.00% and 4.00%.
    const double total = std::max(counts.valid, 1);
    for (int prop = 0; prop < RA_PROPERTIES; ++prop)
        if (counts.had[prop])
            std::fprintf(file, "%-25s: %5.2f%% %5.2f%% %5.2f%%\n", PROP_STATS[prop].name,
                         counts.had[prop] * 100.0 / total, counts.good[prop] * 100.0 / total,
                         counts.bad[prop] * 100.0 / total);
    std::fprintf(file, "\n-----------------------------------------\n\n");
}

// Tries the seeds from 0 up to but not including `seeds` on a copy, so the pack item stays as it
// was. False means that no artefact can be made of the item and no report was written; a run
// stopped by a key still writes its report and returns true.
bool write_randart_stats(const item_record& item, std::FILE* file, uint32_t seeds)
{
    item_record copy = item;
    // The copy is stripped of its artefact flags, special and properties first, so that an item
    // which is already an artefact starts the conversion as a plain one.
    copy.flags &= ~(ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT);
    copy.special = 0;
    copy.props.clear();
    if (!make_item_artefact(copy))
    {
        mpr("Can't make a randart out of that type of item.");
        return false;
    }
    randart_counts counts;
    artefact_properties_t values;
    for (uint32_t seed = 0; seed < seeds; ++seed)
    {
        if (stopped_by_key())
            break;
        // The copy became an artefact once, before the loop. From here on a new seed in special
        // and a fresh roll into `values` stand for a new artefact.
        copy.special = static_cast<int32_t>(seed);
        generate_artefact_properties(copy, values);
        // An unsuitable set of properties is counted apart and skipped, so it affects neither the
        // averages nor the shares.
        if (artefact_properties_unsuitable(copy, values))
        {
            ++counts.invalid;
            continue;
        }
        count_randart(counts, values);
        // Keeps the display from slowing the loop: seeds 0, 16777, 33554 and so on may show
        // progress, the rest do not.
        if (seed % PROGRESS_STEP == 0)
        {
            mesclr(true);
            mprf_channel(MSGCH_PLAIN, "%4.1f%% done.", seed * 100.0f / RANDART_SEEDS);
        }
    }
    write_randart_report(file, counts);
    return true;
}

void wizard_item_generation_stats()
{
    std::string why;
    // From here on the destructor closes the file on every return, including a cancelled prompt.
    // `why` receives the reason shown when the open fails.
    stat_file out{append_file_safely("items.stat", &why)};
    if (!out.file)
    {
        mprf_channel(MSGCH_ERROR, "Can't write items.stat: %s", why.c_str());
        return;
    }
    mpr("Generate stats for: [a] acquirement [b] randart properties");
    const int key = std::tolower(prompt_getch());
    if (key == 'a')
        acquirement_stats(out.file);
    else if (key == 'b')
    {
        const int slot = choose_inventory_item("Generate randart stats on which item?", 0, -1);
        if (report_prompt_cancel(slot) || slot < 0)
            return;
        // The result can be dropped, because a failure has already been reported to the player
        // inside the call.
        write_randart_stats(you.inv[slot], out.file, RANDART_SEEDS);
    }
    else
        okay_then();
}
