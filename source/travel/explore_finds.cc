// What an explore turn found, and how it is reported.
#include "travel/explore_finds.h"

#include <cctype>
#include <utility>

#include "config/options.h"
#include "foundation/format.h"
#include "foundation/join_strings.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "item_rules/item_knowledge.h"
#include "items/itemname.h"
#include "items/items.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/run_state.h"
#include "travel/explore.h"
#include "travel/running.h"
#include "travel/stash.h"
#include "world/branch.h"
#include "world/feature_names.h"
#include "world/shop_record.h"
#include "world/terrain.h"

REVISION("$Rev: 10612 $");

// Names and labels go into colour mark-up; a '<' of theirs stays a '<'.
static std::string escaped(const std::string& text) { return replace_all(text, "<", "<<"); }

// The text is parsed as colour mark-up, so a name that may hold a '<' has to pass through
// escaped() before it gets here.
static void say_markup(const std::string& text) { formatted_mpr(parse_formatted_text(text)); }

// ---------------------------------------------------------------------------
// Recording finds

std::string explore_finds::feature_label(const coord_def& pos)
{
    std::string label = describe_feature_at(pos, false, DESC_NOCAP_A, false, false);
    // Lower case comes before the article test below, which knows only "a " and "an ". "A stone
    // staircase leading down." ends as "stone staircase leading down", ready for
    // describe_counted_labels to put an article or a number in front.
    if (!label.empty())
        label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
    if (!label.empty() && label.back() == '.')
        label.pop_back();
    if (label.compare(0, 2, "a ") == 0)
        label.erase(0, 2);
    else if (label.compare(0, 3, "an ") == 0)
        label.erase(0, 3);
    return label;
}

// Adds one whatever entry.count holds. On false the list is unchanged and the caller has to append
// the entry itself.
bool explore_finds::bump_if_listed(std::vector<counted_label>& list, const counted_label& entry)
{
    for (counted_label& listed : list)
        if (listed.label == entry.label)
        {
            ++listed.count;
            return true;
        }
    return false;
}

void explore_finds::add_stair_like(const counted_label& entry)
{
    // The || stops at the first list that holds the label, so one find is never counted twice.
    if (bump_if_listed(stairs, entry) || bump_if_listed(portals, entry))
        return;
    if (entry.label.find("stair") != std::string::npos)
        stairs.push_back(entry);
    else
        portals.push_back(entry);
}

void explore_finds::note_feature(const coord_def& pos, int feat)
{
    // The first rule whose feature and option bit both hold decides: a
    // portal-vault entry is a gate too, so without the stairs bit it still
    // counts under the portal bit.
    const int stop = options.explore_stop;
    if (feat == DNGN_ENTER_SHOP && (stop & ES_SHOP))
    {
        // Shops are not merged by name: two of the same name stay two entries, and say_any then
        // falls back to the counted message.
        shops.push_back(shop_name(pos, false));
        stop_bits |= ES_SHOP;
    }
    else if (is_stair_or_gate(feat) && (stop & ES_STAIR))
    {
        add_stair_like(counted_label{feature_label(pos), 1});
        stop_bits |= ES_STAIR;
    }
    else if (is_portal_vault_feature(feat) && (stop & ES_PORTAL))
    {
        add_stair_like(counted_label{feature_label(pos), 1});
        stop_bits |= ES_PORTAL;
    }
    else if (is_altar(feat) && (stop & ES_ALTAR) && you.branch != BRANCH_ECUMENICAL_TEMPLE)
    {
        // The label alone is compared, so two altars with the same label on different squares
        // become one entry with count 2.
        const counted_label entry{feature_label(pos), 1};
        if (!bump_if_listed(altars, entry))
            altars.push_back(entry);
        stop_bits |= ES_ALTAR;
    }
}

// The kinds of item the options name as worth a stop on their own.
static bool item_stop_wanted(const item_record& item)
{
    const int stop = options.explore_stop;
    if (stop & ES_ITEM)
        return true;
    // A single common bit is enough here: the masks cover several flags, and one of them makes the
    // item worth a stop.
    if ((stop & ES_GLOWING_ITEM) && (item.flags & ISFLAG_COSMETIC_MASK))
        return true;
    if ((stop & ES_ARTEFACT) && (item.flags & (ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT)))
        return true;
    return (stop & ES_RUNE) && item_is_rune(item);
}

// Outside greedy explore every item is recorded without a look at explore_stop. In greedy explore
// the options filter the items, but only when the level has a stash record; without one everything
// is recorded as well.
void explore_finds::note_item(const coord_def& pos, const item_record& item)
{
    const bool greedy = running_mode() == RMODE_EXPLORE_GREEDY;
    if (greedy)
    {
        // The flag is separate from the pointer so that a lookup that found nothing is remembered
        // too and not repeated for each item of the turn.
        if (!stash_level_looked_up)
        {
            stash_level = std::as_const(stash_tracker).find_current_level();
            stash_level_looked_up = true;
        }
        if (stash_level)
        {
            // A square greedy explore means to visit is judged by ES_GREEDY_ITEM alone, any other
            // by the kind of item. With explore_stop at ES_GREEDY_ITEM | ES_RUNE, a pile still to
            // be visited is reported, while an item elsewhere is reported only if it is a rune.
            const bool wanted = greedy_explore_wants(stash_level, pos)
                                    ? (options.explore_stop & ES_GREEDY_ITEM) != 0
                                    : item_stop_wanted(item);
            if (!wanted)
                return;
        }
    }
    add_item_entry(item);
    stop_bits |= greedy ? ES_GREEDY_PICKUP : ES_PICKUP;
}

// The name two finds are compared by: plain, as if a single item.
static std::string single_plain_name(const item_record& item)
{
    // Works on a copy, since the quantity would otherwise show in the name: stacks of 3 and 5 of
    // the same thing must compare equal.
    item_record one = item;
    one.quantity = 1;
    return item_name(one, DESC_PLAIN);
}

void explore_finds::add_item_entry(const item_record& item)
{
    const std::string name = single_plain_name(item);
    for (explore_item_find& find : items)
    {
        if (single_plain_name(find.item) != name)
            continue;
        // The find keeps its first item record and only its quantity grows, 3 and then 5 giving 8.
        // The label has to be made again from the new total, and escaped, because item_name is
        // used here as plain text.
        find.item.quantity += item.quantity;
        find.label = escaped(
            item_name(find.item, DESC_NOCAP_A, false, false, true, !is_stackable_item(find.item)));
        return;
    }
    items.push_back(explore_item_find{item_name_in_pickup_colour(item, DESC_NOCAP_A), item});
    // Reached only for a new find; an item merged into an earlier one returns above and gives no
    // hint.
    tutorial_item_first_seen(item);
}

// ---------------------------------------------------------------------------
// Messages

bool has_duplicates(const std::vector<std::string>& texts)
{
    // Starting j after i keeps a text from being compared with itself; an empty list or a single
    // text falls through to false.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i] == texts[j])
                return true;
    return false;
}

// Feature names carry their qualifier after the noun ("stone staircase
// leading down", "altar of Zin", "gateway to Hell"): the noun takes the
// plural.
static const char* const feature_plural_qualifiers[] = {" leading ", " of ", " to ", " into ",
                                                       ""};

std::vector<std::string> describe_counted_labels(const std::vector<counted_label>& labels)
{
    std::vector<std::string> texts;
    for (const counted_label& entry : labels)
    {
        // Labels must come without an article, as feature_label makes them, because one is added
        // here. With count 2, "stone staircase leading down" becomes "two stone staircases leading
        // down".
        if (entry.count == 1)
            texts.push_back(article_a(entry.label));
        else
        {
            texts.push_back(number_in_words(static_cast<unsigned>(entry.count)) + " "
                            + pluralise(entry.label, feature_plural_qualifiers));
        }
    }
    return texts;
}

// The format with its "%s" replaced by the number in words.
static std::string counted_message(const std::string& format, size_t count)
{
    std::string text = format;
    const size_t at = text.find("%s");
    // Only the first "%s" is replaced, and a format without one is returned as it stands.
    if (at != std::string::npos)
        text.replace(at, 2, number_in_words(static_cast<unsigned>(count)));
    return text;
}

// Entries' texts are mark-up already: labels are escaped when they are
// made, so they are joined as they are.
void say_any(const std::vector<std::string>& texts, const std::string& format)
{
    if (texts.empty())
        return;
    // Equal texts would read as a repetition when listed, so only their number is given.
    if (has_duplicates(texts))
    {
        say_markup(counted_message(format, texts.size()));
        return;
    }
    const std::string listed =
        "Found " + join_string_array(texts.begin(), texts.end(), " and ", ", ") + ".";
    // The length is taken after parsing, so colour tags and doubled '<' do not count against the
    // width. The comparison is strict: on a screen of 80 columns a text of 79 is listed and one of
    // 80 is replaced by the counted message.
    if (formatted_text_length(parse_formatted_text(listed)) < screen_columns())
        say_markup(listed);
    else
        say_markup(counted_message(format, texts.size()));
}

void say_any(const std::vector<explore_item_find>& finds, const std::string& format)
{
    // Labels are passed on unescaped; escaping them again would show their colour tags as text.
    std::vector<std::string> labels;
    for (const explore_item_find& find : finds)
        labels.push_back(find.label);
    say_any(labels, format);
}

// The texts of counted labels and shop names, escaped for the mark-up.
static std::vector<std::string> escaped_all(const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    for (const std::string& text : texts)
        out.push_back(escaped(text));
    return out;
}

bool explore_found_message(const explore_finds& finds)
{
    if (finds.stop_bits == 0)
        return false;
    // Item labels are mark-up already, while the other four lists hold plain text and are escaped
    // on the way.
    say_any(finds.items, "Found %s items.");
    say_any(escaped_all(finds.shops), "Found %s shops.");
    say_any(escaped_all(describe_counted_labels(finds.altars)), "Found %s altars.");
    say_any(escaped_all(describe_counted_labels(finds.portals)), "Found %s gates.");
    say_any(escaped_all(describe_counted_labels(finds.stairs)), "Found %s stairs.");
    // One find outside the prompt set is enough to stop without asking. With stop_bits 0x050
    // (stair and altar) and a prompt set of 0x040, 0x010 is left over and exploring stops; with a
    // prompt set of 0x050 nothing is left and the player is asked.
    if (finds.stop_bits & ~options.explore_stop_prompt)
        return true;
    return confirm_stop_explore(finds.stop_bits);
}
