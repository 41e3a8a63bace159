// The cast command ('z' and 'Z'), the display command ('I') and the spell
// list they share, in its two views: success and power.
#include "magic/spl-cast-command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "magic/magic_choice.h"
#include "magic/spells1.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "magic/stat_loss.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player/stock_messages.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/player_move.h"
#include "religion/conduct.h"
#include "world/los.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10531 $");

// How long the range overlay of a refused cast stays up.
static const int RANGE_OVERLAY_PAUSE_MS = 500;

// The tests run from the hungriest state upwards and rely on the hunger states being ordered that
// way: the first one that holds decides.
int vampire_hunger_scale(int hunger)
{
    if (you.is_undead != US_SEMI_UNDEAD)
        return hunger;
    if (you.hunger_state <= HUNGER_NEAR_STARVING)
        return 0;
    // The half is rounded down, so a cost of 5 becomes 2 and a cost of 1 becomes 0, which
    // cast_spell_command then does not charge at all.
    if (you.hunger_state <= HUNGER_HUNGRY)
        return hunger / 2;
    return hunger;
}

bool spell_cannot_reach_nearest(int spell, int distance)
{
    if (distance < 0)
        return false;
    // These are never held back, whatever their range; the test has to come before the range is
    // looked at.
    switch (spell)
    {
    case SPELL_APPORTATION:
    case SPELL_CONJURE_FLAME:
    case SPELL_DIG:
    case SPELL_LIGHTNING_BOLT:
    case SPELL_SHOCK:
    case SPELL_PROJECTED_NOISE:
    case SPELL_AIRSTRIKE:
        return false;
    default:
        break;
    }
    if (spell_flags_of(spell) & SPFLAG_BENEFICIAL)
        return false;
    const int range = spell_range_at_power(spell, 0);
    if (range < 0)
        return false;
    // Fireball and the cloud spells count as reaching one cell further than their range. With a
    // range of 5, a foe at distance 6 is in reach (5 + 1 is not below 6) and one at 7 is not.
    int bonus = 0;
    switch (spell)
    {
    case SPELL_FIREBALL:
    case SPELL_FREEZING_CLOUD:
    case SPELL_MEPHITIC_CLOUD:
    case SPELL_POISONOUS_CLOUD:
    case SPELL_EVAPORATE:
        bonus = 1;
        break;
    default:
        break;
    }
    return range + bonus < distance;
}

int nearest_hostile_distance()
{
    // One more than the search radius, so it stands for nobody in sight. It is passed on as an
    // ordinary distance, and a spell whose range and bonus stay below 9 is then refused for want
    // of a target.
    int nearest = 9;
    for (radius_iterator ri(you.pos(), 8, true, false, true); ri; ++ri)
    {
        if (!player_sees_cell_no_trans(*ri))
            continue;
        const monsters* mon = monster_at(*ri);
        if (!mon || !player_can_perceive_monster(*mon) || monster_is_hidden_mimic(*mon)
            || mons_type_flag(mon->type, MSF_INERT) || monster_is_peaceful(*mon))
        {
            continue;
        }
        nearest = std::min(nearest, grid_distance(you.pos(), *ri));
    }
    return nearest;
}

// ---------------------------------------------------------------------------
// The lines of the spell list.

// The count of printed characters: colour tags are not counted.
static int printed_length(const std::string& text)
{
    return formatted_text_length(parse_formatted_text(text));
}

// Only ever adds spaces: a text already as wide as the column is not cut, and pushes the later
// columns to the right.
static void pad_to(std::string& text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
}

static std::string padded(const std::string& text, size_t width)
{
    std::string result = text;
    pad_to(result, width);
    return result;
}

std::string spell_list_line_success(int spell, bool dimmed)
{
    // Columns start at 0 (name), 30 (schools), 60 (success) and 72 (level). The power view also
    // puts the level at 72, from 30 + 14 + 16 + 12, so the two views line up.
    std::string line = padded(spell_name_of(spell), 30) + school_names(spell);
    pad_to(line, 60);
    line += padded(spell_success_word(spell_failure_rate(spell)), 12);
    line += std::to_string(spell_level_of(spell));
    return dimmed ? "<darkgrey>" + line + "</darkgrey>" : line;
}

std::string spell_list_line_power(int spell, bool dimmed)
{
    std::string line = padded(spell_name_of(spell), 30);
    line += padded(spell_power_bars(spell), 14);
    const std::string range = spell_range_string(spell);
    line += range;
    // The range text is measured by its printed characters, since colour tags would count in its
    // plain size and leave the column short. A range that prints 5 characters gets 11 spaces.
    const int shown = printed_length(range);
    if (shown < 16)
        line.append(16 - shown, ' ');
    line += padded(spell_hunger_word(spell), 12);
    line += std::to_string(spell_level_of(spell));
    return dimmed ? "<darkgrey>" + line + "</darkgrey>" : line;
}

int list_spells(bool toggle_with_i, bool viewing, int distance)
{
    return magic_choice->choose_spell(toggle_with_i, viewing, distance);
}

// ---------------------------------------------------------------------------
// The commands.

static bool is_letter(int key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }

static const char* const CAST_PROMPT = "Cast which spell? (? or * to list) ";

// The view darkens the cells the spell cannot reach for a moment.
static void show_range_overlay(int spell)
{
    options.shown_range = spell_range_at_power(spell, 0);
    redraw_dungeon_view(true, false);
    std::string text = "There are no visible monsters within range! (Use <w>Z</w> to cast anyway.)";
    print_message_lines(text, MSGCH_PLAIN);
    delay_ms(RANGE_OVERLAY_PAUSE_MS);
    // Put back before the second redraw; otherwise that redraw and later ones would still show the
    // spell's range.
    options.shown_range = 0;
    redraw_dungeon_view(true, false);
}

static bool has_energy_for(int spell)
{
    if (you.is_undead == US_FULLY_UNDEAD || species_lives_on_blood(you.species))
        return true;
    // The comparison is strict: with a cost of 100, a nutrition of 100 is refused and 101 is
    // enough. The full cost is asked for here, even where vampire_hunger_scale later lowers what
    // is paid.
    return you.hunger_state != HUNGER_STARVING && you.nutrition > spell_hunger(spell);
}

// Runs the refusals first, then the choice of a spell, then the checks on that spell, and pays
// only at the end. Each early return leaves magic, nutrition and the turn untouched.
bool cast_spell_command(bool check_range)
{
    if (you.spell_count == 0)
    {
        mpr("You don't know any spells.");
        stop_repetition_no_turn(yorel_state);
        return false;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    if (square_silenced(you.pos()))
    {
        mpr("You cannot cast spells when silenced!");
        stop_repetition_no_turn(yorel_state);
        more_prompt();
        return false;
    }

    const int distance = nearest_hostile_distance();

    // Starting with '?' sends the unchecked cast straight into the list; the checked one replaces
    // the key at the prompt.
    int key = '?';
    if (check_range)
    {
        mpr(CAST_PROMPT, MSGCH_PROMPT);
        key = prompt_getch();
    }
    while (key == '?' || key == '*')
    {
        key = list_spells(true, false, distance);
        // A list closed without a choice cancels the whole cast. Any other key that is not a
        // letter leads back to the prompt, where '?' or '*' opens the list again.
        if (key == 0)
            key = ESCAPE;
        if (!yorel_state.doing_prev_cmd_again)
            redraw_screen();
        if (is_letter(key) || key == ESCAPE)
            break;
        mesclr();
        mpr(CAST_PROMPT, MSGCH_PROMPT);
        key = prompt_getch();
    }

    if (key == ESCAPE)
    {
        stock_message(STOCK_OK_THEN);
        return false;
    }

    const int spell = is_letter(key) ? spell_for_letter(key) : SPELL_NO_SPELL;
    if (spell == SPELL_NO_SPELL)
    {
        mpr("You don't know that spell.");
        stop_repetition_no_turn(yorel_state);
        return false;
    }
    if (spell_mp_cost(spell) > you.mp)
    {
        mpr("You don't have enough magic to cast that spell.");
        return false;
    }
    if (check_range && spell_cannot_reach_nearest(spell, distance))
    {
        show_range_overlay(spell);
        return false;
    }
    if (!has_energy_for(spell))
    {
        mpr("You don't have the energy to cast that spell.");
        return false;
    }

    // Read before the spell runs, so nothing the spell changes can decide whether its nutrition is
    // charged.
    const bool staff_energy = player_energy_bonus() > 0;
    // A confused caster gets a random effect in place of the spell: no skill is practised and no
    // god judges it, but magic, nutrition and the turn are still paid below.
    if (you.confused())
        harmless_random_effect(-1);
    else
    {
        const spell_cast_result result = perform_spell(static_cast<spell_type>(spell), 0, true);
        if (result == CAST_ABORT)
        {
            stop_repetition_no_turn(yorel_state);
            return false;
        }
        // An attempt that failed is practised too; the last argument tells it from a success.
        practise_spell_skills(spell, true, result == CAST_SUCCESS);
        apply_god_conduct(CONDUCT_SPELLCASTING, 1 + random2(5), true);
    }

    player_dec_mp(spell_mp_cost(spell));

    if (!staff_energy && you.is_undead != US_FULLY_UNDEAD)
    {
        const int hunger = vampire_hunger_scale(spell_hunger(spell));
        if (hunger > 0)
        {
            spend_nutrition(hunger);
            tutorial_hint(TEV_SPELL_COST_FOOD);
        }
    }

    you.turn_is_over = true;
    alert_monsters_seeing_player();
    return true;
}

void display_spells_command()
{
    if (you.spell_count == 0)
    {
        mpr("You don't know any spells.");
        return;
    }
    // The distance of -1 means that no spell counts as out of reach while reading.
    list_spells(true, true, -1);
}
