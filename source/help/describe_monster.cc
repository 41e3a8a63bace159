#include "help/describe_monster.h"

#include <algorithm>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/join_strings.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "help/describe.h"
#include "help/describe_print.h"
#include "help/tutorial_notes.h"
#include "items/item_record.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/species_type.h"
#include "textdb/database.h"

REVISION("$Rev: 10632 $");

namespace
{
// The resistances a description names, in the order it names them.
struct resist_word
{
    uint32_t kind;
    const char* word;
};
const resist_word resist_words[] = {
    {RESIST_ELEC, "electricity"}, {RESIST_POISON, "poison"}, {RESIST_FIRE, "fire"},
    {RESIST_STEAM, "steam"},      {RESIST_COLD, "cold"},     {RESIST_ACID, "acid"},
};

std::string join_words(const std::vector<std::string>& words)
{
    return join_string_list(words.begin(), words.end(), " and ", ", ");
}

const char* speed_word(int speed)
{
    if (speed <= 6)
        return "very slow";
    if (speed <= 9)
        return "slow";
    if (speed <= 15)
        return "fast";
    if (speed <= 20)
        return "very fast";
    return "extremely fast";
}

bool is_naga_type(int type)
{
    return type == MONS_GUARDIAN_NAGA || type == MONS_NAGA || type == MONS_NAGA_MAGE
           || type == MONS_NAGA_WARRIOR || type == MONS_GREATER_NAGA;
}

// The one remark some kinds get, often hanging on who the player is: a
// Mummy smells nothing, and the undead have no blood or soul to lose.
std::string monster_remark(const monsters& mon)
{
    const int type = mon.type;
    const bool alive = you.is_undead == US_LIVING;
    const bool hostile = !monster_is_peaceful(mon);
    const bool can_smell = you.species != SP_MUMMY;

    if (is_naga_type(type))
        return you.species == SP_NAGA ? "$It is particularly attractive.$"
                                      : "$It is strange and repulsive.$";
    switch (type)
    {
    case MONS_VAMPIRE:
    case MONS_VAMPIRE_KNIGHT:
    case MONS_VAMPIRE_MAGE:
        return alive && hostile ? "$It wants to drink your blood!$" : "";
    case MONS_ROTTING_DEVIL:
        if (!can_smell)
            return "";
        return player_mutation_degree(MUT_SAPROVOROUS) == 3 ? "$It smells great!$" : "$It stinks.$";
    case MONS_REAPER:
        return alive && hostile ? "$It has come for your soul!$" : "";
    case MONS_ELF:
        return "$This one is remarkably plain looking.$";
    case MONS_SWAMP_DRAKE:
        return can_smell ? "$It smells horrible.$" : "";
    case MONS_PROGRAM_BUG:
        return "If this monster is a \"program bug\", then it's recommended that you save your "
               "game and reload.  Please report monsters who masquerade as program bugs or run "
               "around the dungeon without a proper description to the authorities.$";
    case MONS_URUG:
        return can_smell ? "$He smells terrible.$" : "";
    case MONS_PLAYER_GHOST:
        return mon.ghost ? "The apparition of " + ghost_description(mon, false) + ".$" : "";
    case MONS_PANDEMONIUM_LORD:
        return mon.ghost ? demon_lord_description(mon) + "$" : "";
    default:
        break;
    }
    if (type >= MONS_DRACONIAN && type <= MONS_DRACONIAN_SCORCHER)
        return "$" + draconian_description(mon);
    return "";
}

// Appends a quotation, on a line of its own when there is one already.
void append_quote(std::string& quote, const std::string& more)
{
    if (!quote.empty() && !more.empty())
        quote += "$";
    quote += more;
}
} // namespace

std::string monster_resistance_text(const monster_resist_def& resists, const std::string& pronoun)
{
    std::vector<std::string> by_level[4]; // levels 1, 2, 3 and -1
    for (const resist_word& rw : resist_words)
    {
        int level = resists.level_of(rw.kind);
        if (rw.kind == RESIST_FIRE && resists.hellfire != 0)
            level = 3;
        level = std::clamp(level, -1, 3);
        if (level != 0)
            by_level[level > 0 ? level - 1 : 3].push_back(rw.word);
    }

    std::string text;
    std::vector<std::string> phrases;
    if (!by_level[2].empty())
        phrases.push_back("extremely resistant to " + join_words(by_level[2]));
    if (!by_level[1].empty())
        phrases.push_back("very resistant to " + join_words(by_level[1]));
    if (!by_level[0].empty())
        phrases.push_back("resistant to " + join_words(by_level[0]));
    if (!phrases.empty())
        text += pronoun + " is " + join_string_list(phrases.begin(), phrases.end(), "; and ", "; ")
                + ".$";
    if (!by_level[3].empty())
        text += pronoun + " is susceptible to " + join_words(by_level[3]) + ".$";
    return text;
}

std::string monster_trait_text(const monsters& mon)
{
    const int type = mon.type;
    const bool generated = mons_type_has_ghost_record(type);
    const std::string pronoun = mons_pronoun(type, PRONOUN_CAP, true);

    // A ghost's or demon lord's own record is not shown: only its row's.
    std::string text = monster_resistance_text(
        generated ? mons_type_resists(type) : monster_resists(mon), pronoun);

    if (monster_magic_immune(mon))
        text += pronoun + " is immune to magical enchantments.$";

    if (!generated)
    {
        if (mons_type_flag(type, MSF_SEES_INVISIBLE))
            text += pronoun + " can see invisible.$";
        else if (mons_type_flag(type, MSF_SENSES_INVISIBLE))
            text += pronoun + " can sense the presence of invisible creatures.$";

        const int speed = monster_type_speed(mon);
        if (speed != 10)
            text += pronoun + " is " + speed_word(speed) + ".$";
    }

    const int flight = monster_flight_kind(mon, false);
    if (flight != 0)
        text += pronoun + " can " + (flight == 2 ? "fly" : "levitate") + ".$";

    if (!monster_can_regenerate(mon))
        text += pronoun + " cannot regenerate.$";
    else if (monster_type_in_kind_set(type, 1))
        text += pronoun + " regenerates quickly.$";
    return text;
}

void monster_description_text(const monsters& mon, description_parts& record, bool force_seen)
{
    // An undiscovered mimic is only the item it pretends to be.
    if (!force_seen && monster_is_hidden_mimic(mon))
    {
        item_record shown;
        mimic_item(mon, shown);
        write_item_description(shown, record.body, false);
        return;
    }

    const int type = mon.type;
    // A given name heads the title with a comma: "Grel, the goblin".
    if (record.title.empty())
        record.title = monster_full_name(mon, DESC_CAP_A, true);

    std::string name = monster_base_name(mon, DESC_DATABASE_NAME, force_seen);
    // The item mimics share one entry; the gold mimic keeps its own.
    if (mons_is_mimic(type) && type != MONS_GOLD_MIMIC)
    {
        name = "mimic";
        if (record.title.empty())
            record.title = "A mimic";
    }

    // A player ghost's text is all its own.
    if (type != MONS_PLAYER_GHOST)
        record.body << lookup_long_description(name);
    record.quote = lookup_quote(name);

    // Texts for every monster of one map symbol. The lookups lower-case
    // their keys, so an upper-case letter is marked to keep its entries
    // apart from its lower-case letter's.
    std::string symbol;
    if (const monster_species_def* row = species_row(type))
    {
        symbol = std::string(1, row->glyph);
        if (isupper(static_cast<unsigned char>(row->glyph)))
            symbol = "cap-" + symbol;
    }
    const std::string prefix_key = "__" + symbol + "_prefix";
    record.prefix = lookup_long_description(prefix_key);
    append_quote(record.quote, lookup_quote(prefix_key));

    record.body << monster_remark(mon);

    const std::string traits = monster_trait_text(mon);
    if (!traits.empty())
        record.body << "$" << traits;

    if (!monster_is_not_mindless(mon))
        record.body << "$" << mons_pronoun(type, PRONOUN_CAP, true)
                    << " is incapable of using stairs.$";

    // The rakshasa's images are summoned too, but the player is not to be
    // told they are images.
    if (monster_is_summoned(mon) && type != MONS_RAKSHASA_FAKE)
        record.body << "$"
                    << "This monster has been summoned, and is thus only temporary. Killing it "
                       "yields no experience, nutrition or items.$";

    const std::string suffix_key = "__" + symbol + "_suffix";
    record.suffix += lookup_long_description(suffix_key);
    record.suffix += lookup_long_description(suffix_key + "_examine");
    append_quote(record.quote, lookup_quote(suffix_key));
}

void describe_monster_screen(const monsters& mon, bool force_seen)
{
    description_parts record;
    monster_description_text(mon, record, force_seen);
    show_description(record);

    // A click ends the wait like a key; a two-part key code is read whole.
    mouse_mode_guard more_mode(MOUSE_ANY_KEY);
    if (options.tutorial.events_left != 0)
        tutorial_monster_note(mon);
    if (getch_default() == 0)
        getch_default();
}
