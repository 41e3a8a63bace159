/*
 * Each function appends its section to the text in the dump parameters, reading the global player
 * record and leaving it as it is. Whether a score entry is attached decides the tense, so one set
 * of sentences serves both a running and a finished game. A section with nothing to report mostly
 * returns before it writes, heading included. Each section brings its own line feeds, so the
 * spacing of the dump depends on the order in which sections are appended.
 */
#include "menus/chardump_sections.h"

#include <cstdio>

#include "config/options.h"
#include "dungeon_rules/overmap.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "menus/chardump.h"
#include "menus/chardump_places.h"
#include "menus/monster_list.h"
#include "menus/mutation_screen.h"
#include "menus/overview.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/kill_records.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/transform.h"
#include "chronicle/notes.h"
#include "chronicle/score_entry.h"
#include "religion/god_texts.h"
#include "religion/xom.h"
#include "view/screenshot.h"
#include "world/branch.h"
#include "world/place.h"

REVISION("$Rev: 10562 $");

// A finished game's sections speak in the past tense.
static bool finished(const dump_params& par) { return par.se != nullptr; }

// Fits "You" and plural subjects: "You are encumbered." during play, "You were encumbered." once a
// score entry exists. A singular subject needs its own pair, as the god does in dump_religion.
static const char* were_or_are(const dump_params& par) { return finished(par) ? "were" : "are"; }

// Takes its text by value, so the caller's string is not changed and a temporary can be passed.
// Callers then add the closing blank line themselves.
static std::string trimmed(std::string text) { return trim_string(text); }

void dump_hiscore(dump_params& par)
{
    // A game still being played has no score entry, and the pointer is dereferenced below.
    if (!par.se)
        return;
    par.text += trimmed(score_entry_full_text(*par.se, true)) + "\n\n";
}

void dump_stats(dump_params& par) { par.text += character_overview_text(par.full_id) + "\n\n"; }

void dump_location(dump_params& par)
{
    // All three tests must hold for an escape; a depth of -1 alone does not count. This sentence
    // is in the past in either tense, and the full stop below serves both branches.
    if (you.your_level == -1 && you.branch == BRANCH_MAIN_DUNGEON
        && you.level_type == LEVEL_DUNGEON)
    {
        par.text += "You escaped";
    }
    else
    {
        par.text +=
            std::string("You ") + were_or_are(par) + " " + current_place_name_with_preposition();
    }
    par.text += ".\n";
}

void dump_religion(dump_params& par)
{
    if (you.religion == GOD_NO_GOD)
        return;
    const std::string god = god_display_name(you.religion);
    par.text += std::string("You ") + (finished(par) ? "worshipped " : "worship ") + god + ".\n";
    // Xom is tested before penance, so a follower of Xom gets the favour line and never the
    // penance line. Piety is described only when neither applies.
    if (you.religion == GOD_XOM)
        par.text +=
            std::string("You ") + were_or_are(par) + " " + describe_xom_favour(false) + "\n";
    else if (player_has_penance())
        par.text += god + " " + (finished(par) ? "was" : "is") + " demanding penance.\n";
    else
        par.text += piety_description() + "\n";
}

void dump_burden(dump_params& par)
{
    // Any other burden state adds no sentence.
    if (you.burden_state == BURDEN_BURDENED)
        par.text += std::string("You ") + were_or_are(par) + " encumbered.\n";
    else if (you.burden_state == BURDEN_OVERLOADED)
        par.text += std::string("You ") + were_or_are(par) + " overloaded with stuff.\n";
}

void dump_hunger(dump_params& par)
{
    // Written in every state. Location, religion and burden end with a single line feed, so the
    // blank line added here is what closes their paragraph in the misc section.
    par.text += std::string("You ") + were_or_are(par) + " " + hunger_level_name() + ".\n\n";
}

void dump_transform(dump_params& par)
{
    const int form = you.attribute[ATTR_CURRENT_FORM];
    // Without a form nothing is added, not even the closing blank line.
    if (form == TRAN_NONE)
        return;
    const std::string word = were_or_are(par);
    switch (form)
    {
    case TRAN_SPIDER:
        par.text += "You " + word + " in spider-form.";
        break;
    case TRAN_BLADE_HANDS:
        par.text += "Your hands " + word + " blades.";
        break;
    case TRAN_STATUE:
        par.text += "You " + word + " a stone statue.";
        break;
    case TRAN_ICE_BEAST:
        par.text += "You " + word + " a creature of crystalline ice.";
        break;
    case TRAN_DRAGON:
        par.text += "You " + word + " a fearsome dragon!";
        break;
    case TRAN_LICH:
        par.text += "You " + word + " in lich-form.";
        break;
    case TRAN_BAT:
        // The brackets are needed because + and == bind tighter than the conditional operator. A
        // vampire gets "You are in vampire bat-form.", any other species "You are in bat-form."
        par.text +=
            "You " + word + " in " + (you.species == SP_VAMPIRE ? "vampire " : "") + "bat-form.";
        break;
    default:
        break;
    }
    par.text += "\n\n";
}

void dump_gold(dump_params& par)
{
    // Fills the %s of each format: 120 gold found reads "You have collected 120 gold pieces."
    // during play and "You collected 120 gold pieces." afterwards.
    const char* const filler = finished(par) ? "" : "have ";
    static const struct
    {
        int attribute;
        const char* format;
    } lines[] = {
        {ATTR_GOLD_FOUND, "You %scollected %d gold pieces.\n"},
        {ATTR_PURCHASES, "You %sspent %d gold pieces at shops.\n"},
        {ATTR_DONATIONS, "You %sdonated %d gold pieces.\n"},
        {ATTR_MISC_SPENDING, "You %sused %d gold pieces for miscellaneous purposes.\n"},
    };
    bool any = false;
    for (const auto& line : lines)
    {
        const int amount = you.attribute[line.attribute];
        if (amount == 0)
            continue;
        char buf[200];
        // Each format in the table must take a string and then an int, in that order, because this
        // one call serves all the rows.
        snprintf(buf, sizeof buf, line.format, filler, amount);
        par.text += buf;
        any = true;
    }
    // The blank line depends on a row having been written, so a character without gold dealings
    // leaves no gap.
    if (any)
        par.text += "\n";
}

// The most bytes of note lines the dump's notes section holds.
static const size_t DUMP_NOTES_MAX_BYTES = 1024 * 1024;

void dump_notes(dump_params& par)
{
    if (journal_notes.empty())
        return;
    par.text += "\nNotes\nTurn   | Place   | Note\n" + std::string(62, '-') + "\n";
    // The section is held to a bound, the oldest notes first: a journal
    // that a script filled would make a dump of hundreds of megabytes.
    size_t written = 0;
    size_t shown = 0;
    for (const note_view note : journal_notes)
    {
        const std::string line = describe_note(note, true, true, true) + "\n";
        // The line is counted before the test, so the one that would cross the bound is left out
        // whole, while a total of exactly 1048576 bytes still fits.
        written += line.size();
        if (written > DUMP_NOTES_MAX_BYTES)
            break;
        par.text += line;
        ++shown;
    }
    // The loop stops at the first line that does not fit, so the notes shown are an unbroken run
    // from the start. With 10 notes and 7 shown, the line reports 3.
    if (shown < journal_notes.size())
        par.text += make_stringf("(%zu more notes are not shown)\n", journal_notes.size() - shown);
    par.text += "\n";
}

void dump_mutations(dump_params& par)
{
    if (count_mutations(true, false) == 0)
        return;
    par.text += "\n" + formatted_plain_text(mutation_screen_text()) + "\n\n";
}

void dump_messages(dump_params& par)
{
    // Zero or a negative count switches the section off, heading included.
    if (options.dump_message_count <= 0)
        return;
    par.text += "Message History\n\n";
    par.text += get_last_messages(options.dump_message_count);
}

void dump_screenshot(dump_params& par) { par.text += screenshot() + "\n\n"; }

void dump_kills(dump_params& par)
{
    if (you.kills)
        par.text += you.kills->kill_info();
}

void dump_overview(dump_params& par)
{
    // The overview comes as colour mark-up. It is parsed and then flattened, so that no tags end
    // up in the dump.
    const formatted_text overview =
        parse_formatted_text(overview_description_string(), true, nullptr, LIGHTGREY);
    par.text += trimmed(formatted_plain_text(overview)) + "\n\n";
}

void dump_monlist(dump_params& par)
{
    par.text += trimmed(monster_list_sentence(finished(par))) + "\n\n";
}

// The "misc" section gathers the short sentence sections in one.
void dump_misc(dump_params& par)
{
    // The order of the calls is the order of the sentences in the dump.
    dump_location(par);
    dump_religion(par);
    dump_burden(par);
    dump_hunger(par);
    dump_transform(par);
    dump_visits(par);
    dump_gold(par);
}
