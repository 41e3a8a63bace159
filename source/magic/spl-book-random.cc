// Random artefact spellbooks: level books, whose spells share one spell
// level, and theme books on one or two schools. Each maker runs twice: the
// first stage stores its parameters in the book's plus and plus2 and makes
// the book an artefact; the artefact maker then calls the second stage (all
// arguments at their defaults), which picks the spells and the name and may
// be run again on the same book while the result is poor.
#include "magic/spl-book-random.h"
#include "item_rules/artefact_making.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/runtime_rand.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/artefact_names.h"
#include "items/god_spells.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/randname.h"
#include "magic/spl-book.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/skills2.h"
#include "textdb/database.h"

REVISION("$Rev: 10533 $");

// The three books of great power, whose own spells Zor Uzod may hand out.
constexpr int FIRST_GREAT_BOOK = 42;
constexpr int LAST_GREAT_BOOK = 44;
// The highest school a theme is made of (Air); Holy never is.
constexpr int LAST_THEME_SCHOOL = 11;
// The title a book gets when the name database has nothing to say.
static const char* const FALLBACK_BOOK_TITLE = "Book";

// ---------------------------------------------------------------------------
// Whose book, and for whom.

// The god whose gift the book is, else GOD_NO_GOD.
static int book_god(const item_record& book)
{
    int god = GOD_NO_GOD;
    if (!origin_is_god_gift(book, &god))
        return GOD_NO_GOD;
    return god;
}

// A book for no one in particular: Xom's gifts, and books neither given by a
// god nor acquired.
static bool book_is_completely_random(const item_record& book)
{
    // A true result switches off the tailoring in both makers: spells the player cannot cast stay
    // in, and what he has seen, memorised or trained no longer matters.
    const int god = book_god(book);
    return god == GOD_XOM || (god == GOD_NO_GOD && !origin_is_acquirement(book));
}

// Yields an empty string when the key is missing or holds another type. Existence is tested first
// because indexing props is also how this code creates entries.
static std::string stored_string(const item_record& book, const char* key)
{
    if (!book.props.exists(key) || book.props[key].get_type() != SV_STR)
        return "";
    return book.props[key].get_string();
}

static void store_spell_list(item_record& book, const spell_type (&chosen)[SPELLBOOK_SIZE])
{
    // The old list is erased so that a second run on the same book starts from a new vector. The
    // list keeps one entry per slot, empty ones included.
    book.props.erase("spell_list");
    StoreVector& list = book.props["spell_list"].new_vector(SV_LONG);
    list.resize(SPELLBOOK_SIZE);
    list.set_max_size(SPELLBOOK_SIZE);
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
        list[slot] = static_cast<int32_t>(chosen[slot]);
}

// A stable insertion sort: the order compares some different spells as
// equal, and those keep their places.
static void sort_spells(spell_type (&chosen)[SPELLBOOK_SIZE])
{
    // Empty slots sink to the end, because spell_sorts_before puts them after every real spell.
    // That is why the callers can look at the first slot afterwards to check that the book is not
    // empty.
    for (int i = 1; i < SPELLBOOK_SIZE; ++i)
    {
        const spell_type spell = chosen[i];
        int j = i;
        for (; j > 0 && spell_sorts_before(spell, chosen[j - 1]); --j)
            chosen[j] = chosen[j - 1];
        chosen[j] = spell;
    }
}

// ---------------------------------------------------------------------------
// Candidates.

void collect_book_spells(std::vector<spell_type>& spells, int level, int disc1, int disc2, int god,
                         bool avoid_uncastable, int& god_discard, int& uncastable_discard,
                         bool avoid_seen)
{
    // Zor Uzod's special spells, found in no ordinary book; walked in step
    // with the ascending spell numbers below.
    std::vector<int> special;
    // For other gods the list stays empty, and every spell of rarity -1 is then refused in the
    // loop below.
    if (god == GOD_ZOR_UZOD)
    {
        for (int book = FIRST_GREAT_BOOK; book <= LAST_GREAT_BOOK; ++book)
            for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
            {
                const int spell = book_spell_at(book, slot);
                if (spell != SPELL_NO_SPELL && spell_rarity(spell) == -1)
                    special.push_back(spell);
            }
        // The cursor moves one entry per spell number, so the list must be sorted and free of
        // duplicates. With 5, 5, 7 it would stand at the second 5 once spell 5 had passed, and 7
        // would not be matched.
        std::sort(special.begin(), special.end());
        special.erase(std::unique(special.begin(), special.end()), special.end());
    }
    size_t next_special = 0;

    // Appends to the caller's list in ascending order and adds to the caller's counters without
    // clearing them. Callers that reuse a list have to clear it and start the counters at zero.
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
    {
        if (!is_valid_spell(spell))
            continue;
        if (spell_rarity(spell) == -1)
        {
            if (next_special >= special.size() || special[next_special] != spell)
                continue;
            // Advances before the remaining filters, so a special spell rejected by one of them
            // does not hold up those after it.
            ++next_special;
        }
        if (avoid_seen && you.spells_seen[spell])
            continue;
        // A level of -1 selects by school instead; with a real level the two school arguments are
        // not looked at.
        if (level != -1)
        {
            if (spell_level_of(spell) != level)
                continue;
        }
        else
        {
            // A spell needs one school in common with either theme school and must conflict with
            // neither.
            const int schools = spell_schools_of(spell);
            if (!(schools & (disc1 | disc2)) || schools_conflict(schools, disc1)
                || schools_conflict(schools, disc2))
            {
                continue;
            }
        }
        if ((spell_flags_of(spell) & SPFLAG_IN_DEVELOPMENT) && !you.wizard)
            continue;
        // Counted before the god is asked, so a spell that is both uncastable and hated adds to
        // the first counter alone. The error report of the level books is worded from these two
        // counts.
        if (avoid_uncastable && player_cannot_use_spell(spell))
        {
            ++uncastable_discard;
            continue;
        }
        if (god_hates_spell(spell, god))
        {
            ++god_discard;
            continue;
        }
        spells.push_back(static_cast<spell_type>(spell));
    }
}

void collect_theme_spells(std::vector<spell_type>& spells, int disc1, int disc2, int god,
                          bool avoid_uncastable, int& god_discard, int& uncastable_discard,
                          bool avoid_seen)
{
    collect_book_spells(spells, -1, disc1, disc2, god, avoid_uncastable, god_discard,
                        uncastable_discard, avoid_seen);
}

// The bit number of the lowest school of the spell, or -1.
static int lowest_school_bit(spell_type spell)
{
    const int schools = spell_schools_of(spell);
    // Schools are bits of a mask: a spell with bits 1 and 3 set gives 1.
    for (int bit = 0; bit <= SPTYP_LAST_EXPONENT; ++bit)
        if (schools & (1 << bit))
            return bit;
    return -1;
}

// Orders by level, then by spell name when both have the same schools or one has none, else by the
// name of the lowest school. Two spells of one level with different schools but the same lowest
// one compare equal in both directions, hence the stable sort.
bool spell_sorts_before(spell_type a, spell_type b)
{
    // Answers false even when both are empty, so that no slot sorts before its equal.
    if (a == SPELL_NO_SPELL)
        return false;
    if (b == SPELL_NO_SPELL)
        return true;
    if (spell_level_of(a) != spell_level_of(b))
        return spell_level_of(a) < spell_level_of(b);

    const int schools_a = spell_schools_of(a);
    const int schools_b = spell_schools_of(b);
    // Spells without a school are settled here by name, which keeps a missing school name away
    // from the ASSERT below.
    if (schools_a == schools_b || schools_a == 0 || schools_b == 0)
        return std::strcmp(spell_name_of(a), spell_name_of(b)) < 0;

    const int bit_a = lowest_school_bit(a);
    const int bit_b = lowest_school_bit(b);
    const char* a_type = bit_a < 0 ? nullptr : school_name(1 << bit_a);
    const char* b_type = bit_b < 0 ? nullptr : school_name(1 << bit_b);
    ASSERT(a_type != NULL && b_type != NULL);
    return std::strcmp(a_type, b_type) < 0;
}

// ---------------------------------------------------------------------------
// Level books.

static const char* level_word(int level)
{
    static const char* const words[] = {"One", "Two",   "Three", "Four", "Five",
                                        "Six", "Seven", "Eight", "Nine"};
    return level >= 1 && level <= 9 ? words[level - 1] : "";
}

static std::string upcase_first_letter(std::string text)
{
    // std::toupper is undefined for negative values, which a plain char may hold, hence the cast.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

static bool starts_with(const std::string& text, const char* start)
{
    return text.compare(0, std::strlen(start), start) == 0;
}

static std::string level_book_title(int level, bool xom_gift, bool has_owner)
{
    std::string title;
    // This title has no owner form, though the caller still puts an owner's name in front of it.
    if (xom_gift && coinflip())
    {
        // The title is looked up before the noun.
        const std::string xom_title = lookup_random_name("Xom_book_title");
        title = lookup_random_name("book_noun") + " of " + xom_title;
        return title;
    }

    // Level 1 is starting, 2 and 3 easy, 5 and 6 moderate, 7 and up difficult; level 4 falls to
    // easy or moderate by a coin.
    std::string key;
    if (level == 1)
        key = "starting";
    else if (level <= 3 || (level == 4 && coinflip()))
        key = "easy";
    else if (level <= 6)
        key = "moderate";
    else
        key = "difficult";
    key += " level book";

    // The owner entry is tried first, and the general one stands in when the database has none.
    if (has_owner)
        title = lookup_random_name(key + " owner");
    if (!has_owner || title.empty())
        title = lookup_random_name(key);
    title = upcase_first_letter(title);
    // An article cannot follow the owner's name, so it is cut: The Primer becomes Primer, ready
    // for a possessive in front. Raising the first letter beforehand lets these tests catch an
    // article written in lower case.
    if (has_owner)
    {
        if (starts_with(title, "The "))
            title.erase(0, 4);
        else if (starts_with(title, "A "))
            title.erase(0, 2);
        else if (starts_with(title, "An "))
            title.erase(0, 3);
    }
    if (title.find("@level@") != std::string::npos)
        title = replace_all(title, "@level@", level_word(level));
    return title;
}

// The artefact maker passes no arguments to the second stage, so all that stage needs must be in
// the book before make_item_artefact is called: the level in plus, the count in plus2 and the
// owner in the properties.
static bool level_book_first_stage(item_record& book, int level, int num_spells,
                                   const std::string& owner)
{
    ASSERT(book.base_type == OBJ_BOOKS);
    if (!owner.empty())
        book.props["owner"].get_string() = owner;
    if (level == -1)
    {
        // A tailored book goes no higher than the player's experience level: at level 5 the draw
        // is 1 to 5, at level 12 it is 1 to 9.
        const int top =
            book_is_completely_random(book) ? 9 : std::min(9, std::max(1, you.experience_level));
        level = random_range(1, top);
    }
    ASSERT(level > 0 && level <= 9);
    if (num_spells == -1)
        num_spells = SPELLBOOK_SIZE;
    ASSERT(num_spells > 0 && num_spells <= SPELLBOOK_SIZE);

    book.sub_type = BOOK_RANDART_LEVEL;
    book.plus = static_cast<int16_t>(level);
    book.plus2 = static_cast<int16_t>(num_spells);
    return make_item_artefact(book);
}

// Why no spell of the level could be had, for the error report.
static std::string no_level_spells_reason(int level, int god, int god_discard,
                                          int uncastable_discard)
{
    const std::string god_name = god_display_name(god);
    char reason[200];
    // The two counters tell which filter emptied the list. When both are zero, no spell of the
    // level got as far as those filters.
    if (god_discard > 0 && uncastable_discard == 0)
        std::snprintf(reason, sizeof(reason), "%s disliked all level %d spells", god_name.c_str(),
                      level);
    else if (god_discard == 0 && uncastable_discard > 0)
        std::snprintf(reason, sizeof(reason), "No level %d spells can be cast by you", level);
    else if (god_discard > 0 && uncastable_discard > 0)
        std::snprintf(reason, sizeof(reason),
                      "All level %d spells are either disliked by %s or cannot be cast by you.",
                      level, god_name.c_str());
    else
        std::snprintf(reason, sizeof(reason), "No level %d spells?!?!?!", level);
    return reason;
}

// Gathers the candidates, fills the slots by random draws, stores the sorted list and then builds
// the name. Of the parameters in plus and plus2, only the level is ever written back.
static bool level_book_second_stage(item_record& book, std::string owner)
{
    ASSERT(book.sub_type == BOOK_RANDART_LEVEL);
    if (owner.empty())
        owner = stored_string(book, "owner");
    int level = book.plus;
    int num_spells = book.plus2;
    ASSERT(level > 0 && level <= 9);
    ASSERT(num_spells > 0 && num_spells <= SPELLBOOK_SIZE);

    const int god = book_god(book);
    const bool completely_random = book_is_completely_random(book);
    // A god's own gift keeps its number of spells and goes down a level
    // instead, as far as level 1.
    const bool keeps_count = god_judges(god);

    std::vector<spell_type> spells;
    while (true)
    {
        spells.clear();
        // New counters for each pass, so the messages speak of the level tried last.
        int god_discard = 0, uncastable_discard = 0;
        collect_book_spells(spells, level, 0, 0, god, !completely_random, god_discard,
                            uncastable_discard, false);
        // With no candidate at all the book fails at once, even when its count is to be kept;
        // going down a level is for lists that are merely too short.
        if (spells.empty())
        {
            mprf_channel(
                MSGCH_ERROR, "Could not create fixed level randart spellbook: %s",
                no_level_spells_reason(level, god, god_discard, uncastable_discard).c_str());
            return false;
        }
        // The platform's own runtime source, never the game's generator.
        runtime_shuffle(spells.data(), static_cast<int>(spells.size()));

        if (static_cast<int>(spells.size()) >= num_spells)
            break;
        if (keeps_count)
        {
            if (level <= 1)
                return false;
            --level;
            // The lower level is stored in the book, so another run starts from it and the title
            // below matches the spells.
            book.plus = static_cast<int16_t>(level);
            continue;
        }
        // Above level 7 the count is cut without a warning.
        if (level < 8)
        {
            mprf_channel(MSGCH_WARN,
                         "More spells requested for fixed level (%d) randart spellbook than there "
                         "are valid spells.",
                         level);
            mprf_channel(MSGCH_WARN,
                         "Discarded %d spells due to being uncastable and %d spells due to being "
                         "disliked by %s.",
                         uncastable_discard, god_discard, god_display_name(god).c_str());
        }
        // The drawing loop needs this many different candidates; with a larger number it would not
        // end.
        num_spells = static_cast<int>(spells.size());
        break;
    }

    const int length = static_cast<int>(spells.size());
    std::vector<bool> picked(length, false);
    // Each candidate has its own two flags, so it can be put off at most twice, once as memorised
    // and once as seen. That bounds the refusals, and the loop reaches its count even if the
    // player knows every candidate.
    std::vector<bool> avoid_memorised(length, !completely_random);
    std::vector<bool> avoid_seen(length, !completely_random);
    spell_type chosen[SPELLBOOK_SIZE];
    std::fill(chosen, chosen + SPELLBOOK_SIZE, SPELL_NO_SPELL);
    int book_pos = 0;
    while (book_pos < num_spells)
    {
        const int p = random2(length);
        if (picked[p])
            continue;
        const spell_type spell = spells[p];
        ASSERT(spell != SPELL_NO_SPELL);
        if (avoid_memorised[p] && spell_in_memorised_slots(spell))
        {
            // Skipped once; the next draw that comes back to it takes it.
            avoid_memorised[p] = false;
            continue;
        }
        // The coin is tossed only for a seen spell not yet put off on this account; when it fails,
        // the spell is taken at once.
        if (avoid_seen[p] && you.spells_seen[spell] && coinflip())
        {
            avoid_seen[p] = false;
            continue;
        }
        picked[p] = true;
        chosen[book_pos++] = spell;
    }
    sort_spells(chosen);
    ASSERT(chosen[0] != SPELL_NO_SPELL);
    store_spell_list(book, chosen);

    // A name given by the caller wins, then the god's. Otherwise one book in 30 goes to Zor Uzod
    // and a third of the others get a random name, which leaves about 64 in 100 without an owner.
    bool has_owner = true;
    std::string name;
    if (!owner.empty())
        name = owner;
    else if (god != GOD_NO_GOD)
        name = god_display_name(god);
    else if (one_chance_in(30))
        name = god_display_name(GOD_ZOR_UZOD);
    else if (one_chance_in(3))
        name = make_random_name(random_u32(), false);
    else
        has_owner = false;
    if (has_owner)
        name = possessive_form(name) + " ";
    // Set whether or not there is an owner, unlike in theme books.
    book.props["is_named"].get_bool() = true;

    std::string title = level_book_title(level, god == GOD_XOM, has_owner);
    if (title.empty())
        title = lookup_random_name("book");
    if (title.empty())
        title = FALLBACK_BOOK_TITLE;
    artefact_set_name(book, name + title);
    return true;
}

bool make_level_randart_book(item_record& book, int level, int num_spells, const std::string& owner)
{
    // Being a random artefact already is what tells the second stage from the first. A call with a
    // level or count of its own on such a book fails the ASSERT below.
    if (!is_random_artefact(book))
        return level_book_first_stage(book, level, num_spells, owner);
    ASSERT(level == -1 && num_spells == -1);
    return level_book_second_stage(book, owner);
}

// ---------------------------------------------------------------------------
// Theme books.

bool choose_theme_schools(bool completely_random, int god, int& disc1, int& disc2)
{
    std::vector<int> schools, weights;
    std::vector<int> counts;
    for (int bit = 0; bit <= LAST_THEME_SCHOOL; ++bit)
    {
        const int school = 1 << bit;
        if (god_dislikes_spell_discipline(school, god))
            continue;
        std::vector<spell_type> spells;
        int god_discard = 0, uncastable_discard = 0;
        // For a tailored book seen spells are left out here, so a school counts by what it still
        // has to teach. The second stage collects again with seen spells allowed.
        collect_theme_spells(spells, school, school, god, !completely_random, god_discard,
                             uncastable_discard, !completely_random);
        if (spells.empty())
            continue;
        schools.push_back(school);
        counts.push_back(static_cast<int>(spells.size()));
    }
    if (schools.empty())
    {
        mpr("No valid disciplines with which to make a themed randart spellbook.", MSGCH_ERROR);
        return false;
    }

    bool all_zero = true;
    for (size_t i = 0; i < schools.size(); ++i)
    {
        int weight = 1;
        if (!completely_random)
        {
            const int skill = spell_type_to_skill(schools[i]);
            // Fewer than three candidates rule a school out; otherwise skill 4 weighs 9 and skill
            // 0 still weighs 1.
            weight = counts[i] < 3 ? 0 : 2 * you.skills[skill] + 1;
        }
        weights.push_back(weight);
        all_zero = all_zero && weight == 0;
    }
    // When every school was ruled out, equal weights are used instead, since a weighted draw needs
    // something above zero to choose from.
    if (all_zero)
        std::fill(weights.begin(), weights.end(), 1);

    // Two schools that oppose each other never share a book; after many
    // tries the book keeps to its first school.
    for (int attempt = 0;; ++attempt)
    {
        disc1 = schools[choose_random_weighted(weights.begin(), weights.end())];
        disc2 = schools[choose_random_weighted(weights.begin(), weights.end())];
        if (!schools_conflict(disc1, disc2))
            break;
        // Reached when 1001 pairs in a row conflicted, which can happen when the weights leave
        // hardly any pair that agrees.
        if (attempt >= 1000)
        {
            disc2 = disc1;
            break;
        }
    }
    return true;
}

// The number of the single bit set in the value.
static int bit_number(int value)
{
    // A value of 8 gives 3 and a value of 1 gives 0.
    int bit = 0;
    while (value > 1)
    {
        value >>= 1;
        ++bit;
    }
    return bit;
}

// Settles the schools and packs the request into two 16-bit fields, two bytes in each, from which
// the second stage unpacks it. The spell to include and the owner travel in the properties.
static bool theme_book_first_stage(item_record& book, int disc1, int disc2, int num_spells,
                                   int max_levels, int incl_spell, const std::string& owner)
{
    ASSERT(book.base_type == OBJ_BOOKS);
    if (incl_spell != 0)
        book.props["spell"].get_long() = incl_spell;
    if (!owner.empty())
        book.props["owner"].get_string() = owner;
    if (num_spells == -1)
        num_spells = SPELLBOOK_SIZE;
    ASSERT(num_spells > 0 && num_spells <= SPELLBOOK_SIZE);
    // The largest number that fits the byte kept for it in plus.
    if (max_levels == -1)
        max_levels = 255;

    if (disc1 != 0 || disc2 != 0)
    {
        // One school given stands for both.
        if (disc2 == 0)
            disc2 = disc1;
        if (disc1 == 0)
            disc1 = disc2;
    }
    else
    {
        const int god = book_god(book);
        const bool completely_random = book_is_completely_random(book);
        if (!choose_theme_schools(completely_random, god, disc1, disc2))
        {
            // A tailored book that finds no school gets a second try with the player's spells and
            // skills left out of account; a random one has nothing more to relax.
            if (completely_random || !choose_theme_schools(true, god, disc1, disc2))
                return false;
        }
    }
    ASSERT(disc1 < (1 << (SPTYP_LAST_EXPONENT + 1)));
    ASSERT(disc2 < (1 << (SPTYP_LAST_EXPONENT + 1)));
    // The schools are stored below as bit numbers, which can stand for one school apiece but not
    // for a mask of several.
    ASSERT(count_bits(disc1) == 1 && count_bits(disc2) == 1);

    book.sub_type = BOOK_RANDART_THEME;
    // Five spells and 19 levels give 5 + 4864 = 4869. With 8 spells and 255 levels the sum 65288
    // does not fit a signed 16-bit field and is held as -248, but its two bytes are still 8 and
    // 255.
    book.plus = static_cast<int16_t>(num_spells + 256 * max_levels);
    // Schools at bits 3 and 5 give 3 + 1280 = 1283.
    book.plus2 = static_cast<int16_t>(bit_number(disc1) + 256 * bit_number(disc2));
    return make_item_artefact(book);
}

// The weight of a candidate of a book tailored to the player.
static int tailored_spell_weight(spell_type spell, int disc1, int disc2)
{
    const int schools = spell_schools_of(spell);
    // In a book of one school both tests ask the same thing, so all candidates are doubled alike.
    const int both = (schools & disc1) && (schools & disc2) ? 2 : 1;
    // Unseen spells weigh four times, and seen but unmemorised ones twice, as much as those
    // already memorised.
    const int novelty = !you.spells_seen[spell] ? 4 : !spell_in_memorised_slots(spell) ? 2 : 1;

    int skill_sum = 0, skill_count = 0;
    for (int bit = 0; bit <= LAST_THEME_SCHOOL; ++bit)
        if (schools & (1 << bit))
        {
            skill_sum += you.skills[spell_type_to_skill(1 << bit)];
            ++skill_count;
        }
    // About a third of the average skill in the spell's schools, and at least 1: skills of 6 and 8
    // average 7 and give 3.
    const int skill = skill_count ? std::max(1, (skill_sum / skill_count + 2) / 3) : 1;

    const int spellcasting = you.skills[SK_SPELLCASTING];
    // Favours spells whose tripled level lies near the Spellcasting skill. Level 5 against skill 8
    // differs by 7 and gives 5 - 1 = 4; unseen, in both schools and with a skill factor of 3, it
    // weighs 4 * 4 * 2 * 3 = 96. Level 9 against skill 0 still gives 5 - 3 = 2; a difference of 35
    // would bring the weight to zero and fail the ASSERT.
    const int weight =
        (5 - std::abs(3 * spell_level_of(spell) - spellcasting) / 7) * novelty * both * skill;
    ASSERT(weight > 0);
    return weight;
}

// Counts the schools of the chosen spells again and names the book after
// the one or two that most of them share.
static void recount_book_schools(const spell_type (&chosen)[SPELLBOOK_SIZE], int& disc1, int& disc2)
{
    // A spell counts once under each of its schools, so the counts can add up to more than the
    // number of spells.
    int count[SPTYP_LAST_EXPONENT + 1] = {};
    for (const spell_type spell : chosen)
    {
        if (spell == SPELL_NO_SPELL)
            continue;
        const int schools = spell_schools_of(spell);
        for (int bit = 0; bit <= SPTYP_LAST_EXPONENT; ++bit)
            if (schools & (1 << bit))
                ++count[bit];
    }

    // One pass finds the two commonest schools and how many share each place. While second equals
    // first no runner-up has been found, so the next school is accepted whatever its count.
    int first = 0, second = 0, ties1 = 1, ties2 = 0;
    for (int bit = 1; bit <= SPTYP_LAST_EXPONENT; ++bit)
    {
        const int c = count[bit];
        if (c > count[first])
        {
            second = first;
            ties2 = ties1;
            first = bit;
            ties1 = 1;
            continue;
        }
        if (c == count[first])
            ++ties1;
        if (second == first || c > count[second])
        {
            second = bit;
            ties2 = c == count[first] ? ties1 : 1;
        }
        else if (c == count[second])
            ++ties2;
    }
    // A runner-up names the book only when it stands alone in second place, or ties with the
    // first, and has at least two spells. Counts of 4, 3 and 1 keep two schools; with 4, 2 and 2
    // the second place is shared and the book falls back to one.
    if ((ties2 > 1 && count[second] < count[first]) || count[second] < 2)
        second = first;
    disc1 = 1 << first;
    disc2 = 1 << second;
}

// Drops the spells of neither school (but the included one) and closes the
// gaps.
static void drop_foreign_spells(spell_type (&chosen)[SPELLBOOK_SIZE], int incl_spell, int disc1,
                                int disc2)
{
    // Closes the gaps in the same pass. For A, x, B, C the free slot is 1 when x goes; B moves to
    // 1, C to 2, and slot 3 ends up empty. The order of the kept spells does not change.
    int free_slot = -1;
    // Stops at the first empty slot, so the spells must stand together at the front, as
    // sort_spells leaves them.
    for (int slot = 0; slot < SPELLBOOK_SIZE && chosen[slot] != SPELL_NO_SPELL; ++slot)
    {
        const spell_type spell = chosen[slot];
        if (spell != incl_spell && !spell_has_school(spell, disc1 | disc2))
        {
            chosen[slot] = SPELL_NO_SPELL;
            if (free_slot == -1)
                free_slot = slot;
        }
        else if (free_slot != -1)
        {
            chosen[free_slot] = spell;
            chosen[slot] = SPELL_NO_SPELL;
            // The slots from the old free one to this one are all empty now.
            ++free_slot;
        }
    }
}

void settle_theme_schools(spell_type (&chosen)[SPELLBOOK_SIZE], int incl_spell, int& disc1,
                          int& disc2)
{
    // The recount has to come first: it replaces the schools that were asked for, and the drop
    // then keeps the spells of the new ones.
    recount_book_schools(chosen, disc1, disc2);
    drop_foreign_spells(chosen, incl_spell, disc1, disc2);
}

// Looks up an owner entry; "__NONE" means no owner.
static std::string owner_lookup(const std::string& key)
{
    const std::string owner = lookup_random_name(key);
    return owner == "__NONE" ? "" : owner;
}

// Tries the pair of schools first, then the single school if all the spells belong to it. An empty
// result means the database offered nobody.
static std::string school_owner(int disc1, int disc2, bool one_school, int max_level, int min_level)
{
    bool high = false;
    const int r = random2(3);
    // A top level of 7 passes one time in three, 8 two times in three and 9 every time. When the
    // lowest level is 1, a coin must agree as well.
    if (max_level >= r + 7 && (min_level > 1 || coinflip()))
        high = true;

    std::string owner;
    if (disc1 != disc2)
    {
        std::string name1 = school_name(disc1), name2 = school_name(disc2);
        // Puts the two names in alphabetical order, so a pair finds the same entry whichever
        // school was drawn first.
        if (name2 < name1)
            std::swap(name1, name2);
        const std::string key = name1 + " " + name2;
        if (high)
            owner = lookup_random_name("highlevel " + key + " owner");
        // A high-level entry that is missing or says there is no owner does not settle the matter;
        // the plain entry is still asked.
        if (owner.empty() || owner == "__NONE")
            owner = owner_lookup(key + " owner");
    }
    if (owner.empty() && one_school)
    {
        const std::string key = school_name(disc1);
        if (high && disc1 == disc2)
            owner = lookup_random_name("highlevel " + key + " owner");
        if (owner.empty() || owner == "__NONE")
            owner = owner_lookup(key + " owner");
    }
    return owner;
}

// A god's book bears the god's name three times in four. Other books have one chance in five of
// trying a school owner, and may end up with none.
static std::string theme_book_owner(int god, int disc1, int disc2, bool one_school, int max_level,
                                    int min_level)
{
    bool try_school = false;
    if (god != GOD_NO_GOD)
    {
        if (!one_chance_in(4))
            return god_display_name(god);
        // The second chance is drawn only if the first fails, which makes 7 in 15 together.
        try_school = one_chance_in(3) || one_chance_in(5);
    }
    else
        try_school = one_chance_in(5);

    std::string owner;
    if (try_school)
        owner = school_owner(disc1, disc2, one_school, max_level, min_level);
    if (!owner.empty())
        return owner;

    // A god's book that got neither the god nor a school owner ends here, so it does not stay
    // without an owner.
    if (god != GOD_NO_GOD || one_chance_in(5))
        return make_random_name(random_u32(), false);
    if (one_chance_in(9))
    {
        // Zor Uzod stands unless the schools suit another god: a book purely of necromancy changes
        // hands five times in six, and one of conjurations, summonings or both three times in
        // four.
        int owner_god = GOD_ZOR_UZOD;
        if (one_school && disc1 == SPTYP_NECROMANCY && !one_chance_in(6))
            owner_god = GOD_DOVEZIZEZAVIR;
        else if ((disc1 == SPTYP_CONJURATION || disc1 == SPTYP_SUMMONING)
                 && (one_school || disc2 == SPTYP_SUMMONING || disc2 == SPTYP_CONJURATION)
                 && !one_chance_in(4))
        {
            owner_god = GOD_VIRUVOR;
        }
        return god_display_name(owner_god);
    }
    return "";
}

// The schools' part of a theme book's name: "Fire and Ice" or "Frozen Flames".
static std::string theme_schools_text(int disc1, int disc2)
{
    const std::string name1 = school_name(disc1), name2 = school_name(disc2);
    std::string adj;
    // Two books in three with a pair of schools try an adjective from the second school before a
    // noun from the first. Without an adjective the two are joined with "and", and a school that
    // the database has no word for is given by its own name.
    if (disc1 != disc2 && !one_chance_in(3))
        adj = lookup_random_name(name2 + " adj");

    if (adj.empty())
    {
        std::string word = lookup_random_name(name1);
        std::string text = word.empty() ? name1 : word;
        if (disc1 != disc2)
        {
            word = lookup_random_name(name2);
            text += " and " + (word.empty() ? name2 : word);
        }
        return text;
    }

    std::string part = adj + " ";
    std::string word = lookup_random_name(name1);
    if (word.empty())
        part += name1;
    else
    {
        // An article inside the noun moves to the front: Frozen with "the Flames" gives "the
        // Frozen Flames".
        if (word.find("the ") != std::string::npos)
        {
            word = replace_all(word, "the ", "");
            part = "the " + part;
        }
        part += word;
    }
    return part;
}

// Unpacks the request, draws spells by weight within an allowance of levels, settles the schools
// by what was drawn and then names the book. The owner and title depend on the settled schools, so
// the naming has to come last.
static bool theme_book_second_stage(item_record& book, int incl_spell, std::string owner)
{
    ASSERT(book.base_type == OBJ_BOOKS);
    if (incl_spell == 0 && book.props.exists("spell") && book.props["spell"].get_type() == SV_LONG)
        incl_spell = book.props["spell"].get_long();
    if (owner.empty())
        owner = stored_string(book, "owner");
    ASSERT(book.sub_type == BOOK_RANDART_THEME);

    // Undoes the packing of the first stage: 4869 gives 5 spells and 19 levels. The mask after the
    // shift is needed because a large allowance makes the stored value negative.
    int num_spells = book.plus & 0xFF;
    int max_levels = (book.plus >> 8) & 0xFF;
    ASSERT(num_spells > 0 && num_spells <= SPELLBOOK_SIZE);
    ASSERT(max_levels > 0);
    const int disc1_pos = book.plus2 & 0xFF;
    const int disc2_pos = (book.plus2 >> 8) & 0xFF;
    ASSERT(disc1_pos <= SPTYP_LAST_EXPONENT);
    ASSERT(disc2_pos <= SPTYP_LAST_EXPONENT);
    int disc1 = 1 << disc1_pos;
    int disc2 = 1 << disc2_pos;

    const int god = book_god(book);
    const bool completely_random = book_is_completely_random(book);
    std::vector<spell_type> spells;
    int god_discard = 0, uncastable_discard = 0;
    collect_theme_spells(spells, disc1, disc2, god, !completely_random, god_discard,
                         uncastable_discard, false);
    // No spell of the schools at all: the artefact maker tries again or
    // gives up.
    if (spells.empty())
        return false;
    // A short list makes a shorter book; no level is lowered here as in level books.
    num_spells = std::min(num_spells, static_cast<int>(spells.size()));

    // Indexed by spell number, with zero for all that are not candidates, so the index that the
    // weighted draw returns is the spell itself.
    int spell_weights[NUM_SPELLS] = {};
    for (const spell_type spell : spells)
    {
        if (!completely_random)
            spell_weights[spell] = tailored_spell_weight(spell, disc1, disc2);
        else if (god == GOD_XOM)
            spell_weights[spell] = count_bits(spell_schools_of(spell));
        else
            spell_weights[spell] = 1;
    }

    spell_type chosen[SPELLBOOK_SIZE];
    std::fill(chosen, chosen + SPELLBOOK_SIZE, SPELL_NO_SPELL);
    int book_pos = 0;
    int left = static_cast<int>(spells.size());
    // Every pass takes one candidate out of the draw, accepted or not, and left counts those
    // remaining, so a positive weight is there whenever a draw is made. A spell too high for the
    // allowance can be dropped for good, since the allowance only shrinks: with 19, levels 9 and 8
    // leave 2, a level 3 spell is refused and a level 2 one still fits.
    while (book_pos < num_spells && max_levels > 0 && left > 0)
    {
        const int spell = choose_random_weighted(spell_weights, spell_weights + NUM_SPELLS);
        ASSERT(is_valid_spell(spell));
        ASSERT(spell_weights[spell] > 0);
        const int level = spell_level_of(spell);
        if (level <= max_levels)
        {
            max_levels -= level;
            chosen[book_pos++] = static_cast<spell_type>(spell);
        }
        spell_weights[spell] = 0;
        --left;
    }
    // No candidate fitted within the levels allowed.
    if (book_pos == 0)
        return false;

    // The included spell takes the place of the first one drawn unless it was drawn itself, so the
    // number of spells stays the same. It goes in before the sort, which finds its proper slot.
    if (is_valid_spell(incl_spell))
    {
        if (std::find(chosen, chosen + SPELLBOOK_SIZE, incl_spell) == chosen + SPELLBOOK_SIZE)
            chosen[0] = static_cast<spell_type>(incl_spell);
    }
    else
        incl_spell = 0;
    sort_spells(chosen);
    ASSERT(chosen[0] != SPELL_NO_SPELL);

    // Both schools may change here, so everything from this line on speaks of the schools the book
    // really holds.
    settle_theme_schools(chosen, incl_spell, disc1, disc2);
    store_spell_list(book, chosen);

    int max_level = 0, min_level = 10;
    bool one_school = true;
    for (const spell_type spell : chosen)
    {
        // An empty slot counts as level 1. A book with room left therefore ends with a lowest
        // level of 1, and school_owner then needs its coin to call the book a high-level one.
        const int level = spell == SPELL_NO_SPELL ? 1 : spell_level_of(spell);
        if (level > max_level)
            max_level = level;
        else if (level < min_level)
            min_level = level;
        if (is_valid_spell(spell) && !spell_has_school(spell, disc1))
            one_school = false;
    }
    // An included spell of another school does not stop the book from counting as one of a single
    // school.
    if (disc1 == disc2)
        one_school = true;

    if (owner.empty())
        owner = theme_book_owner(god, disc1, disc2, one_school, max_level, min_level);

    std::string name;
    if (!owner.empty())
        name = possessive_form(owner) + " ";
    book.props["is_named"].get_bool() = !owner.empty();

    std::string title;
    // The text of the owner is compared, so a name handed in by the caller counts as well. Other
    // books get a random title one time in 20, and of those with an owner only a third.
    if (owner == "Xom" && !one_chance_in(20))
        title = lookup_random_name("Xom_book_title");
    else if (one_chance_in(20) && (owner.empty() || one_chance_in(3)))
        title = lookup_random_name("random_book_title");

    if (!title.empty())
        name += lookup_random_name("book_noun") + " of " + title;
    else
    {
        // The schools' words, then the kind of book, in this order.
        const std::string schools = theme_schools_text(disc1, disc2);
        name += lookup_random_name("book_name") + " " + schools;
    }

    artefact_set_name(book, name);
    // From here on the two fields hold the school masks themselves and no longer the packed
    // request; the school at bit 11 is stored as 2048. The failures above return before this
    // point, so the request is still intact for another try.
    book.plus = static_cast<int16_t>(disc1);
    book.plus2 = static_cast<int16_t>(disc2);
    return true;
}

bool make_theme_randart_book(item_record& book, int disc1, int disc2, int num_spells,
                             int max_levels, int incl_spell, const std::string& owner)
{
    // Tells the stages apart as in the level books, and a book that is already a random artefact
    // must come with default schools, count and levels.
    if (!is_random_artefact(book))
        return theme_book_first_stage(book, disc1, disc2, num_spells, max_levels, incl_spell,
                                      owner);
    ASSERT(book.base_type == OBJ_BOOKS);
    ASSERT(disc1 == 0 && disc2 == 0);
    ASSERT(num_spells == -1 && max_levels == -1);
    return theme_book_second_stage(book, incl_spell, owner);
}

bool make_roxanne_book(item_record& book)
{
    // The first stage changes the kind, the numbers and the properties before the making can fail,
    // so the whole record is kept and put back on failure.
    const item_record before = book;
    const int school = coinflip() ? SPTYP_TRANSMUTATION : SPTYP_EARTH;
    // The school of 0 is filled in from the first, giving a book of one school with up to 5
    // spells. Statue Form is passed as the included spell, so drop_foreign_spells keeps it
    // whichever way the recount goes.
    if (make_theme_randart_book(book, school, 0, 5, 19, SPELL_STATUE_FORM, "Roxanne"))
        return true;
    book = before;
    return false;
}
