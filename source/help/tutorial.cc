/*
 * Decides whether a tutorial hint may be shown, has its text composed and prints it, and lets a
 * new player pick one of three ready-made characters. choose_tutorial starts options.tutorial
 * afresh; hint then uses up pending events from that same state, choosing the composer by the
 * event's number. The small helpers between them answer questions about the player, monsters and
 * cells, or move the tile cursor and labels. Zero in events_left is read as no tutorial running.
 */
#include "help/tutorial.h"

#include "combat/melee.h"
#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "help/tutorial_hints.h"
#include "help/tutorial_hints_character.h"
#include "help/tutorial_hints_items.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "levelgen/mon_pick.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/species_job.h"
#include "travel/running.h"
#include "view/target_search.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

// An event not listed here has to wait: hint drops the call without clearing the event's flag, so
// the same event can still be shown when it is raised in a later cycle.
bool is_burst_tutorial_event(int event)
{
    switch (event)
    {
    case TEV_SECRET_DOOR_FOUND:
    case TEV_FIRST_KILL:
    case TEV_LEVEL_GAINED:
    case TEV_MAGIC_SKILL_GAINED:
    case TEV_STAT_CHOICE:
    case TEV_DIVINE_ABILITY:
    case TEV_MUTATION_ABILITY:
    case TEV_ITEM_ABILITY:
    case TEV_GOD_JOINED:
    case TEV_PIETY_LOW:
    case TEV_GOD_LEFT:
    case TEV_CONTAMINATION_GLOW:
    case TEV_STATUS_EFFECT:
    case TEV_SICK:
    case TEV_POISONED:
    case TEV_ROTTING:
    case TEV_CURSED_ITEM:
    case TEV_HUNGRY:
    case TEV_STARVING:
    case TEV_MUTATED:
    case TEV_HELD_BY_NET:
    case TEV_LOW_HP:
    case TEV_NO_MAGIC:
    case TEV_POISON_DANGER:
    case TEV_UNSEEN_ATTACKER:
    case TEV_UNSAFE_REST:
    case TEV_ENTERED_ABYSS:
        return true;
    default:
        return false;
    }
}

const char* const TUTORIAL_DEFAULT_HINT = "You've found something new (but I don't know what)!";

void tutorial_hints::hint(tutorial_event event, const coord_def& cell)
{
    tutorial_state& tut = options.tutorial;
    // The flag vector's own index check stops an event past its end.
    if (!tut.event_pending[static_cast<unsigned>(event)])
        return;
    if (tut.hint_shown_this_turn && !is_burst_tutorial_event(event))
        return;

    // Settled before the text is made, so that a hint raising another event,
    // or the same one again, finds this one done.
    tut.hint_shown_this_turn = true;
    --tut.events_left;
    tut.event_pending[event] = false;

    std::string text;
    hint_outcome outcome = hint_outcome::shown;
    // The split depends on the order of the enum: place events lie before TEV_FIRST_KILL,
    // character events from there up to TUTORIAL_EVENTS, and the spare slots after that.
    if (event < TEV_FIRST_KILL)
        outcome = compose_place_hint(event, cell, text);
    else if (event < TUTORIAL_EVENTS)
        outcome = compose_character_hint(event, cell, text);
    else
        text = TUTORIAL_DEFAULT_HINT;

    // A deferred hint takes back both changes, for example 40 to 39 and back to 40, and drops any
    // text begun, so the event can be raised again.
    if (outcome == hint_outcome::deferred)
    {
        ++tut.events_left;
        tut.event_pending[event] = true;
        return;
    }
    // An empty text with the outcome shown comes from a composer that printed its own messages, as
    // joining a god does, so nothing is left to print.
    if (outcome == hint_outcome::spent || text.empty())
        return;
    mpr_wrapped(text, MSGCH_TUTORIAL, 0, tutorial_message_width());
    halt_running();
}

void nested_tutorial_hint(tutorial_event event)
{
    tutorial_state& tut = options.tutorial;
    // Clearing the mark lets a non-burst event pass the once-per-cycle test in hint. It is set
    // again afterwards even if the nested event was no longer pending, because the caller's own
    // hint counts for this cycle.
    tut.hint_shown_this_turn = false;
    tutorial_hint(event);
    tut.hint_shown_this_turn = true;
}

void tutorial_cursor_at(const coord_def& cell)
{
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MARK, cell);
}

void tutorial_label_at(const coord_def& cell, const std::string& label)
{
    vezaz_framework.add_view_tag(VIEW_TAG_MARKER, label, cell);
}

void tutorial_view_redraw() { redraw_dungeon_view(true, false); }

void tutorial_point_at(const coord_def& cell, const std::string& label)
{
    tutorial_cursor_at(cell);
    tutorial_label_at(cell, label);
    tutorial_view_redraw();
}

std::string tutorial_markup_escape(const std::string& text)
{
    // With '<' doubled, a name such as "a<b" becomes "a<<b", which the mark-up parser shows as a
    // plain '<' instead of reading a tag.
    std::string out;
    for (const char c : text)
    {
        out += c;
        if (c == '<')
            out += '<';
    }
    return out;
}

bool vezu_berserk_available()
{
    return you.religion == GOD_VEZU && !you.duration[DUR_BERSERKER] && !you.duration[DUR_EXHAUSTED]
           && you.hunger_state > HUNGER_HUNGRY;
}

bool monster_brand_highlighted(const monsters& mon)
{
    return (monster_is_friendly(mon) && options.friend_brand != 0)
           || (monster_stab_helpless(mon) && options.stab_brand != 0)
           || (monster_stab_distracted(mon) && options.may_stab_brand != 0);
}

bool tutorial_monster_notable(const monsters& mon)
{
    if (mons_type_flag(mon.type, MSF_UNIQUE) || mon.type == MONS_PLAYER_GHOST
        || monster_brand_highlighted(mon))
    {
        return true;
    }
    // Out of its depth: native at least eight levels below the player.
    return you.level_type == LEVEL_DUNGEON
           && mons_level_for_place(mon.type, current_level_id()) >= you.your_level + 8;
}

bool unseen_submerged_monster_at(int x, int y)
{
    const coord_def cell(x, y);
    // The bounds test comes first so that a cell off the map is not looked up.
    return in_bounds(cell) && monster_disturbs_water(monster_at(cell));
}

bool tutorial_cell_notable(int x, int y)
{
    const coord_def cell(x, y);
    if (!in_bounds(cell))
        return false;
    if (cloud_type_at(cell) != CLOUD_NONE || unseen_submerged_monster_at(x, y))
        return true;
    const int feat = grd(cell);
    // The trap test is a range over the feature enum, so a trap added outside DNGN_TRAP_MECHANICAL
    // to DNGN_TRAP_NATURAL would not count.
    return feat == DNGN_ORCISH_IDOL || feat == DNGN_GRANITE_STATUE
           || (feat >= DNGN_TRAP_MECHANICAL && feat <= DNGN_TRAP_NATURAL)
           || is_stair_or_hatch_feature(feat) || is_branch_stair_down_feature(feat)
           || feat == DNGN_ENTER_PORTAL_VAULT || is_altar_feature(feat);
}

bool cursed_blunt_weapon_wielded()
{
    const item_record* wielded = you.weapon(-1);
    // A null weapon gives false, and so does a cursed wielded item that is not of class
    // OBJ_WEAPONS.
    return wielded && wielded->base_type == OBJ_WEAPONS && item_cursed(*wielded)
           && !can_cut_meat(*wielded);
}

int count_cutting_weapons_in_pack()
{
    int count = 0;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (is_valid_item(item) && item.base_type == OBJ_WEAPONS && can_cut_meat(item))
            ++count;
    }
    return count;
}

int tutorial_message_width() { return yorel_view.msg_size.x; }

void tutorial_override_options()
{
    // Without a running tutorial the player's own settings stay untouched.
    if (options.tutorial.events_left == 0)
        return;
    options.delay_message_clear = false;
    options.auto_list = true;
    options.tile_tag_pref = TAG_MODE_TUTORIAL;
}

void reveal_nearby_secret_doors()
{
    for (radius_iterator ri(you.pos(), 10, true, false, false); ri; ++ri)
        if (grd(*ri) == DNGN_SECRET_DOOR)
            grd(*ri) = DNGN_CLOSED_DOOR;
}

// ---------------------------------------------------------------------------
// Choosing a tutorial character.

namespace
{
struct tutorial_character
{
    int species;
    int job;
    const char* description;
};

// The index is the tutorial kind, which the hint texts test as 0, 1 or 2; with the first two rows
// swapped, the conjurer would get the berserker's advice.
const tutorial_character tutorial_characters[] = {
    {SP_MINOTAUR, JOB_BERSERKER, "(Melee oriented character with divine support)"},
    {SP_DEEP_ELF, JOB_CONJURER, "(Magic oriented character)"},
    {SP_CENTAUR, JOB_HUNTER, "(Ranged fighter)"},
};
} // namespace

int tutorial_species(int kind)
{
    ASSERT(kind >= 0 && kind < NUM_TUTORIAL_KINDS);
    return tutorial_characters[kind].species;
}

int tutorial_job(int kind)
{
    ASSERT(kind >= 0 && kind < NUM_TUTORIAL_KINDS);
    return tutorial_characters[kind].job;
}

static void show_tutorial_markup(const std::string& text)
{
    formatted_display(parse_formatted_text(text, true, nullptr, LIGHTGREY));
    set_text_colour(LIGHTGREY);
}

void print_tutorial_choices(int type)
{
    const tutorial_character& c = tutorial_characters[type];
    text_printf("%c - %s %s %s\n", 'a' + type, species_display_name(c.species, 1).c_str(),
                job_display_name(c.job), c.description);
}

bool choose_tutorial(int* back_key)
{
    clear_screen();
    goto_region_xy(1, 1, TEXT_REGION_KEEP);
    show_tutorial_markup(
        "<white>You must be new here indeed!</white>\n\n<cyan>You can be:</cyan>\n\n");
    for (int type = 0; type < NUM_TUTORIAL_KINDS; ++type)
        print_tutorial_choices(type);
    show_tutorial_markup("\n<brown>SPACE - Back to job selection; Bksp - Back to species "
                         "selection; X - Quit\n* - Random tutorial</brown>\n");

    int kind = -1;
    while (kind < 0)
    {
        // No keymap; keys read ahead into the key buffer come first.
        int key = getch_with_keymap(KMC_NONE, cio_getch);
        // A random key becomes a letter and then takes the same branch as a typed one: a draw of 1
        // gives 'b', hence kind 1, the Deep Elf Conjurer.
        if (key == '*' || key == '+' || key == '!' || key == '#')
            key = 'a' + random2(NUM_TUTORIAL_KINDS);
        if (key >= 'a' && key < 'a' + NUM_TUTORIAL_KINDS)
            kind = key - 'a';
        else if (key == ' ' || key == 8 || key == 27)
        {
            if (back_key)
                *back_key = key;
            // The presets are cleared along with the character, so that the calling menu does not
            // find half a choice left over.
            options.species = 0;
            options.job = 0;
            you.species = SP_UNKNOWN;
            you.job = JOB_UNKNOWN;
            return false;
        }
        else if (key == 'X')
        {
            text_printf("\nGoodbye!");
            end_program(EXIT_ORDINARY, false, NEW_GAME_QUIT_TEXT);
        }
    }

    you.species = static_cast<species_type>(tutorial_characters[kind].species);
    you.job = static_cast<job_type>(tutorial_characters[kind].job);

    tutorial_state& tut = options.tutorial;
    // The reset comes first, since it would wipe the kind, flags and counters set after it.
    tut = tutorial_state();
    tut.tutorial_kind = kind;
    init_tutorial_event_flags(true);
    tut.events_left = TUTORIAL_EVENTS;
    tut.autoexplore_tip_pending = true;
    tut.find_items_tip_pending = true;
    tut.travel_tip_pending = true;

    options.random_pick = false;
    // Only the book values 0 and 3 are replaced; another preset is kept. The weapon is set
    // whatever the kind.
    if (options.book == 0 || options.book == 3)
        options.book = 4;
    options.weapon = WPN_HAND_AXE;
    return true;
}
