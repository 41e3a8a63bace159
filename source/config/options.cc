// The options record and its defaults.
#include "config/options.h"

#include <cstring>

#include "config/colours.h"
#include "config/glyph_overrides.h"
#include "config/option_line.h"
#include "config/option_parsers.h"
#include "config/option_patterns.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "world/travel_terrain_table.h"

// Holds the program's one global option record and gives any option_set its defaults. The
// constructor clears what the defaults leave alone and then calls set_default_options, which
// empties the tables of the previous read, sets the plain fields group by group and fills the list
// options. Interrupts, menu sorting, fire order and dump order get their defaults as option text
// through the same parsers that serve the player's settings. Since the defaults are applied again
// before every read, a list that is appended to must be emptied first. The menu colour lookup at
// the end reads the global record.
REVISION("$Rev: 10442 $");

// Must stay above the definition of options: objects in one source file are constructed in order
// of definition, and the constructor of options already applies interrupt lines, which the parser
// recognises by this string.
const std::string interrupt_prefix = "interrupt_";

// Constructed before main() starts, so whatever set_default_options calls has to work that early.
option_set options;

// The built-in interrupt lines, applied in this order; a word that names
// another "interrupt_" option stands for that option's row as it is then.
static const char* const default_interrupt_lines[] = {
    "interrupt_armour_on = hp_loss, monster_attack",
    "interrupt_armour_off = interrupt_armour_on",
    "interrupt_drop_item = interrupt_armour_on",
    "interrupt_jewellery_on = interrupt_armour_on",
    "interrupt_memorise = interrupt_armour_on, stat",
    "interrupt_butcher = interrupt_armour_on, teleport, stat",
    "interrupt_bottle_blood = interrupt_butcher",
    "interrupt_offer_corpse = interrupt_butcher, hungry",
    "interrupt_vampire_feed = interrupt_butcher",
    "interrupt_passwall = interrupt_butcher",
    "interrupt_multidrop = interrupt_butcher",
    "interrupt_macro = interrupt_multidrop",
    "interrupt_travel = interrupt_butcher, statue, hungry, burden, monster, hit_monster",
    "interrupt_run = interrupt_travel, message",
    "interrupt_rest = interrupt_run, full_hp, full_mp",
    "interrupt_ascending_stairs = teleport",
    "interrupt_descending_stairs = teleport",
    "interrupt_recite = teleport",
    "interrupt_uninterruptible =",
    "interrupt_weapon_swap =",
};

// Commas separate the groups and slashes join words within one, so this makes four groups, the
// third holding nine kinds of equal rank.
static const char* const default_fire_order =
    "launcher, return, javelin / dart / stone / rock / spear / net / handaxe / dagger / club, "
    "inscribed";

static const char* const default_dump_order =
    "header,hiscore,stats,misc,inventory,skills,spells,overview,mutations,messages,screenshot,"
    "monlist,kills,notes";

option_set::option_set()
{
    // The scalars the defaults give no value to start cleared, so a scratch
    // record never reads uninitialised memory.
    memset(tile_show_items, 0, sizeof tile_show_items);
    // Set here because set_default_options does not give char_table a value; the display code
    // fills it later.
    cset_override.init(FixedVector<int, NUM_DCHAR_TYPES>(0));
    char_table.init(0);
    set_default_options(*this);
}

void apply_default_interrupts(option_set& opts)
{
    // A delay that no built-in line names keeps this row, so everything interrupts it.
    for (int d = 0; d < NUM_DELAYS; ++d)
        opts.activity_interrupts[d].init(true);
    // The order of the lines matters: "interrupt_armour_off = interrupt_armour_on" copies the row
    // that the line before it has just cut down. Placed first, it would copy a row with every flag
    // still on.
    for (const char* line : default_interrupt_lines)
        apply_option_line(opts, line, false);
}

void reset_startup_options(option_set& opts)
{
    // No weapon chosen is 1000 here, not 0, and last_weapon starts with the same value. The name
    // is not reset here but in set_file_defaults.
    opts.weapon = 1000;
    opts.book = 0;
    opts.wand = 0;
    opts.chaos_knight = 0;
    opts.death_knight = 0;
    opts.priest = 0;
    opts.species = 0;
    opts.job = 0;
    opts.random_pick = false;
    opts.good_random = true;
}

static unsigned char tile_colour_index(std::string name)
{
    // The tile colour fields are unsigned char, which has room for the indexes 0 to 23.
    return static_cast<unsigned char>(tile_colour_from_name(name));
}

static void set_file_defaults(option_set& o)
{
    o.save_dir = "saves/";
    o.morgue_dir = "morgue/";
    o.macro_dir = "settings/";
    o.additional_macro_file.clear();
    o.name.clear();
    o.map_file_name.clear();
}

static void set_choice_and_view_defaults(option_set& o)
{
    o.use_old_selection_order = false;
    o.remember_name = true;
    o.suppress_startup_errors = false;

    o.view_max_width = 33;
    o.view_max_height = 21;
    o.mlist_min_height = 5;
    o.msg_max_height = 10;
    o.mlist_allow_alternate_layout = false;
    o.classic_hud = false;
    o.verbose_monster_pane = true;
    o.view_lock_x = o.view_lock_y = true;
    o.center_on_scroll = false;
    o.symmetric_scroll = true;
    o.scroll_margin_x = o.scroll_margin_y = 2;
    o.colour_map = true;
    o.clean_map = false;
    o.level_map_title = true;
    o.level_map_cursor_step = 7;
    o.use_fake_cursor = false;
    o.show_gold_turns = false;
    o.dos_use_background_intensity = true;

    o.msg_condense_repeats = true;
    o.delay_message_clear = false;
    o.item_stack_summary_minimum = 5;
    // This writes all eight reasons, so the two that start switched on have to be set after it.
    o.flush.init(false);
    o.flush[0] = true; // failure
    o.flush[7] = true; // lua
    o.mouse_input = false;
    o.macro_meta_entry = true;
}

static void set_colour_defaults(option_set& o)
{
    o.background = 0;
    o.status_caption_colour = 6;    // brown
    o.detected_monster_colour = 12; // lightred
    o.detected_item_colour = 2;     // green
    o.item_colour = true;
    o.classic_item_colours = true;
    o.menu_colour_prefix_class = true;
    o.menu_colour_shops = true;
    // The colour sits above the low byte and the attribute is added below it: green gives 2 * 256
    // = 512, plus CHATTR_HILITE.
    o.friend_brand = 2 * 256 + CHATTR_HILITE;    // green highlight
    o.neutral_brand = 7 * 256 + CHATTR_HILITE;   // lightgrey highlight
    o.stab_brand = 1 * 256 + CHATTR_HILITE;      // blue highlight
    o.may_stab_brand = 14 * 256 + CHATTR_HILITE; // yellow highlight
    o.heap_brand = o.feature_item_brand = o.trap_item_brand = CHATTR_REVERSE;
    o.no_dark_brand = true;
    o.tc_reachable = 1;      // blue
    o.tc_excluded = 13;      // lightmagenta
    o.tc_exclude_circle = 4; // red
    o.tc_dangerous = 3;      // cyan
    o.tc_disconnected = 8;   // darkgrey
}

static void set_item_and_command_defaults(option_set& o)
{
    // Bits 3, 4, 6, 7, 8, 10 and 15 are set, so items of these seven classes are picked up.
    o.autopickup = 0x85d8;
    o.default_autopickup = 1;
    // The toggle command changes this field during play, so applying the defaults again switches
    // automatic pick-up back on.
    o.autopickup_on = 1;
    o.default_friendly_pickup = 1;
    o.autopickup_no_burden = false;
    o.pickup_thrown = true;
    o.pickup_dropped = false;
    o.chunks_autopickup = true;
    o.drop_mode = 1;
    o.pickup_mode = -1;
    o.autoinscribe_randarts = true;
    o.assign_item_slot = 0;
    o.show_uncursed = true;
    o.show_inventory_weights = false;
    o.list_rotten = true;
    o.auto_list = true;
    o.easy_quit_item_prompts = true;
    o.easy_exit_menu = true;

    o.easy_open = true;
    o.easy_unequip = true;
    o.equip_unequip = false;
    o.easy_butcher = true;
    o.always_confirm_butcher = false;
    o.prompt_for_swap = true;
    o.easy_confirm = 1;
    o.easy_eat_chunks = o.easy_eat_gourmand = o.easy_eat_contaminated = false;
    o.prefer_safe_chunks = true;
    o.trap_prompt = true;
    o.hp_warning = 10;
    o.mp_warning = 0;
    o.fire_items_start = 0;

    o.default_target = true;
    o.target_unshifted_dirs = false;
    o.target_zero_exp = false;
    o.target_oos = true;
    o.target_los_first = true;
    o.target_wrap = true;
    o.allow_self_target = 1;

    o.travel_delay = 20;
    o.explore_stop = 0xf5;
    o.explore_stop_prompt = 0;
    o.explore_greedy = true;
    o.explore_item_greed = 10;
    o.explore_improved = false;
    o.stash_tracking = 3;
    o.stair_travel_cost = 500;
    o.show_waypoints = true;
}

static void set_record_and_misc_defaults(option_set& o)
{
    o.note_all_skill_levels = false;
    o.note_skill_max = true;
    o.note_all_spells = true;
    o.note_xom_effects = true;
    o.note_hp_percent = 5;
    o.user_note_prefix.clear();
    o.ood_interesting = 8;
    o.rare_interesting = 9;
    o.dump_message_count = 7;
    o.dump_kill_places = 1;
    o.dump_item_origins = 1 | 32; // artefacts and rods
    o.dump_item_origin_price = -1;
    o.dump_book_spells = true;

    o.char_set = 1;

    // These 14 characters and the terminator take 15 of the 20 bytes; strcpy checks no length, so
    // a longer default must still fit.
    strcpy(o.tile_show_items, "!?/%=([)x}+\\_.");
    o.tile_title_screen = true;
    o.tile_menu_icons = true;
    o.tile_full_screen = 2;
    o.tile_window_width = o.tile_window_height = 0;
    o.tile_map_pixels = 0;
    o.tile_update_rate = 1000;
    o.tile_key_repeat_delay = 200;
    o.tile_tooltip_ms = 500;
    // TAG_MODE_NAMED in the arena, else TAG_MODE_ENEMY. The arena flag is read at this moment, so
    // setting it later does not change the mode until the defaults are applied again.
    o.tile_tag_pref = yorel_state.arena ? 2 : 3;
    o.tile_font_crt_file = o.tile_font_msg_file = "VeraMono.ttf";
    o.tile_font_stat_file = o.tile_font_tip_file = "VeraMono.ttf";
    o.tile_font_lbl_file = "Vera.ttf";
    o.tile_font_crt_size = o.tile_font_msg_size = o.tile_font_stat_size = 0;
    o.tile_font_lbl_size = o.tile_font_tip_size = 0;

    // Indexes into the 24 map colour names.
    o.tile_player_col = tile_colour_index("white");
    o.tile_monster_col = tile_colour_index("red");
    o.tile_neutral_col = tile_colour_index("red");
    o.tile_friendly_col = tile_colour_index("lightred");
    o.tile_plant_col = tile_colour_index("darkgreen");
    o.tile_item_col = tile_colour_index("green");
    o.tile_unseen_col = tile_colour_index("black");
    o.tile_floor_col = tile_colour_index("lightgrey");
    o.tile_wall_col = tile_colour_index("darkgrey");
    o.tile_mapped_wall_col = tile_colour_index("blue");
    o.tile_door_col = tile_colour_index("brown");
    o.tile_downstairs_col = tile_colour_index("magenta");
    o.tile_upstairs_col = tile_colour_index("blue");
    o.tile_feature_col = tile_colour_index("cyan");
    o.tile_trap_col = tile_colour_index("yellow");
    o.tile_water_col = tile_colour_index("grey");
    o.tile_lava_col = tile_colour_index("grey");
    o.tile_excluded_col = tile_colour_index("darkcyan");
    o.tile_excl_centre_col = tile_colour_index("darkblue");
    o.tile_window_col = tile_colour_index("yellow");

    o.arena_delay = 600;
    o.arena_dump_msgs = o.arena_dump_msgs_all = o.arena_list_eq = false;
    o.arena_force_ai = true;
    o.wiz_mode = 1;
    o.fsim_rounds = 40000;
    o.fsim_str = o.fsim_int = o.fsim_dex = 15;
    o.fsim_xl = 10;
    o.fsim_mons = "worm";
    o.tutorial_chat_channel.clear();
    o.tutorial_chat_host.clear();
    o.fsim_kit.clear();
    o.pizza.clear();
}

void set_default_options(option_set& opts)
{
    // The tables of the previous read go first, so that none of its aliases
    // can redirect the built-in interrupt lines.
    opts.included_files.clear();
    opts.aliases.clear();
    opts.variables.clear();
    opts.constants.clear();
    opts.include_depth = 0;
    // The next read gets the full expansion budget again, and expand_option_variables works once
    // more if the last read had used it up.
    opts.expanded_bytes = 0;
    opts.expansion_exhausted = false;
    opts.included_bytes = 0;

    // The previous new game's choices, all but the name, go back to their
    // defaults too (the new-game preferences file is read into them, and the
    // character is made, before the second read of the init file); the
    // more-prompt switch starts on.
    opts.last_species = 0;
    opts.last_job = 0;
    opts.last_chaos_knight = 0;
    opts.last_death_knight = 0;
    opts.last_priest = 0;
    opts.last_weapon = 1000;
    opts.last_book = 0;
    opts.last_wand = 0;
    opts.last_random_pick = false;
    opts.show_more_prompt = true;

    apply_default_interrupts(opts);
    reset_startup_options(opts);

    set_file_defaults(opts);
    set_choice_and_view_defaults(opts);
    set_colour_defaults(opts);
    set_item_and_command_defaults(opts);
    set_record_and_misc_defaults(opts);

    // Rules are added to the list, so without the clearing each further read would leave one more
    // copy of the default.
    opts.sort_menus.clear();
    add_menu_sort_rule(opts, "pickup: true");

    // With add false this call empties the list itself. The dump order below is only appended to,
    // so it needs its own clear, or a second read would list each section twice.
    set_fire_order(opts, default_fire_order, false);
    opts.dump_order.clear();
    change_dump_order(opts, default_dump_order, true);

    for (int i = 0; i < 16; ++i)
        opts.colour[i] = i;
    opts.channel.init(MSGCOL_DEFAULT);

    // The hp and mp limits are percentages and run from high to low, while the stat limits run
    // upwards. Assigning the whole list drops the player's earlier entries.
    opts.hp_colour = {{50, 14}, {25, 4}}; // yellow, red
    opts.mp_colour = {{50, 14}, {25, 4}};
    opts.stat_colour = {{1, 12}, {3, 4}}; // lightred, red

    // These lists have no built-in entries. Emptying them keeps rules of the previous read from
    // staying in force after the player has removed them.
    opts.autopickup_rules.clear();
    opts.note_monsters.clear();
    opts.note_messages.clear();
    opts.autoinscribe.clear();
    opts.note_items.clear();
    opts.note_skill_levels.clear();
    opts.stop_travel.clear();
    opts.force_more_message.clear();
    opts.auto_exclude.clear();
    opts.sound.clear();
    opts.menu_colour.clear();
    opts.message_colour.clear();
    opts.drop_filter.clear();
    opts.named_options.clear();
    opts.map_file_name.clear();

    clear_cset_overrides(opts);
    clear_feature_overrides(opts);
    opts.mon_glyph_overrides.clear();

    // Each category counts as itself: 0 you, 1 friend, 2 other.
    opts.kill_map[0] = 0;
    opts.kill_map[1] = 1;
    opts.kill_map[2] = 2;
    opts.rest_wait_both = false;
    opts.zap_evoke_reminder = true;

    // This call is not given the record, so it also runs when a scratch option_set is built.
    init_travel_terrain();
}

int entry_matches_pattern(const std::string& text, const std::string& prefix,
                          const std::string& tag)
{
    // Patterns see the prefix and the text as one string, so a pattern can match across the point
    // where they meet.
    const std::string subject = prefix + text;
    for (const menu_colour_mapping& rule : options.menu_colour)
    {
        // The last case works one way only: an "inventory" rule colours "pickup" menus, but a
        // "pickup" rule does not colour "inventory" ones.
        const bool applies = rule.tag.empty() || rule.tag == "any" || rule.tag == tag
                             || (rule.tag == "inventory" && tag == "pickup");
        // A rule whose pattern is not valid is passed over, and later rules still get their turn.
        // The first match ends the search, so the order of the rules decides between overlapping
        // patterns.
        if (applies && rule.pattern.valid() && rule.pattern.matches(subject))
            return rule.colour;
    }
    return -1;
}
