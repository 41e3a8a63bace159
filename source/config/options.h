// The options record: every setting the player can change, the runtime
// switches that commands flip, the option machinery's own tables and the
// choices remembered from the previous new game. Built with its defaults
// before main() starts, changed by the init file and the command line, and
// read everywhere.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/message_channel.h"
#include "player/delay_record.h"
#include "player/tutorial_state.h"

// The reasons for flushing typed-ahead keys that the options can switch.
constexpr int NUM_FLUSH_REASONS = 8;
// Character sets of the text glyph layer, and the dungeon character kinds.
constexpr int NUM_CSET = 4;
constexpr int NUM_DCHAR_TYPES = 47;

// The pattern rules and the menu sort rules are kept in vectors, which may
// hold types declared but not defined here: a file that makes or destroys an
// option set, or reads those rules, includes their records
// (config/option_patterns.h, config/menu_sort_rule.h).
class basic_text_pattern;
struct menu_sort_rule;
struct channel_filter;
struct menu_colour_mapping;
struct message_colour_mapping;
struct sound_mapping;

// A display override of a dungeon feature.
struct feature_override
{
    int feature = 0;
    int unused = 0;
    int symbol = 0;
    int magic_symbol = 0;
    unsigned short colour = 0;
    unsigned short map_colour = 0;
    unsigned short seen_colour = 0;
    unsigned short em_colour = 0;
    unsigned short seen_em_colour = 0;
};

// A glyph and colour override of a monster type (0 keeps either).
struct mon_glyph_entry
{
    int type = 0;
    int glyph = 0;
    int colour = 0;
};

struct option_set
{
    option_set();
    option_set(const option_set&) = delete;
    option_set& operator=(const option_set&) = delete;

    // The path of an included file searched beside the file being read, in
    // the -rcdir directories and among the data files; the empty path, with
    // a report, when there is none. `kind` goes before "file" in the
    // reports ("" for includes, "macro " for extra macro files).
    std::string resolve_include_file(const std::string& name, const std::string& kind);
    // An option warning: on the start-up error list before a game is under
    // way, afterwards "Warning: %s" on the error channel.
    void report_option_problem(const std::string& message);

    // --- Files and directories
    std::string init_file_name; // the file being read; includes are looked for beside it
    std::string save_dir;
    std::string macro_dir;
    std::string morgue_dir;
    std::vector<std::string> additional_macro_file;
    std::string map_file_name;

    // --- Character choices for the next new character
    std::string name;
    char species;
    char job;
    int weapon;
    int book;
    int wand;
    int chaos_knight;
    int death_knight;
    int priest;
    bool random_pick;
    bool good_random;
    bool use_old_selection_order;
    bool remember_name;
    bool suppress_startup_errors; // start-up shows no list of option errors
    std::string last_name;
    char last_species = 0;
    char last_job = 0;
    int last_chaos_knight = 0;
    int last_death_knight = 0;
    int last_priest = 0;
    int last_weapon = 1000;
    int last_book = 0;
    int last_wand = 0;
    bool last_random_pick = false;

    // --- Screen layout and view
    int view_max_width;
    int view_max_height;
    int mlist_min_height;
    int msg_max_height;
    bool mlist_allow_alternate_layout;
    bool classic_hud;
    bool verbose_monster_pane;
    bool view_lock_x;
    bool view_lock_y;
    bool center_on_scroll;
    bool symmetric_scroll;
    int scroll_margin_x;
    int scroll_margin_y;
    bool colour_map;
    bool clean_map;
    bool level_map_title;
    int level_map_cursor_step;
    bool use_fake_cursor;
    bool show_gold_turns;
    bool dos_use_background_intensity;

    // --- Messages and input
    bool msg_condense_repeats;
    bool delay_message_clear;
    bool show_more_prompt = true; // runtime: the more-prompt commands flip it
    std::vector<channel_filter> force_more_message;
    std::vector<message_colour_mapping> message_colour;
    std::vector<sound_mapping> sound;
    int item_stack_summary_minimum;
    FixedVector<bool, NUM_FLUSH_REASONS> flush;
    bool mouse_input;
    bool macro_meta_entry;

    // --- Colours
    FixedVector<int, 16> colour; // colour i is drawn as colour[i]
    int background;
    FixedVector<int, NUM_MESSAGE_CHANNELS> channel;
    std::vector<std::pair<int, int>> hp_colour; // {percent, colour}
    std::vector<std::pair<int, int>> mp_colour;
    std::vector<std::pair<int, int>> stat_colour;
    int status_caption_colour;
    int detected_monster_colour;
    int detected_item_colour;
    int evil_colour = -1; // from the init file's "evil" variable; -1 unset
    bool item_colour;
    bool classic_item_colours;
    std::vector<menu_colour_mapping> menu_colour;
    bool menu_colour_prefix_class;
    bool menu_colour_shops;
    int friend_brand;
    int neutral_brand;
    int stab_brand;
    int may_stab_brand;
    int heap_brand;
    int feature_item_brand;
    int trap_item_brand;
    bool no_dark_brand;
    int tc_reachable;
    int tc_excluded;
    int tc_exclude_circle;
    int tc_dangerous;
    int tc_disconnected;

    // --- Pickup, items and menus
    int autopickup; // bit n: item class n
    // The automatic pick-up switch: positive on, 0 off, -1 off for the
    // moment; the toggle command sets 1 when it is 0 or less, else 0.
    int autopickup_on;
    int default_autopickup;
    int default_friendly_pickup;
    bool autopickup_no_burden;
    // "autopickup_exceptions" and "ban_pickup": {pattern, take}, first match wins.
    std::vector<std::pair<basic_text_pattern, bool>> autopickup_rules;
    bool pickup_thrown;
    bool pickup_dropped;
    bool chunks_autopickup;
    std::vector<basic_text_pattern> drop_filter;
    int drop_mode;
    int pickup_mode;
    std::vector<std::pair<basic_text_pattern, std::string>> autoinscribe;
    bool autoinscribe_randarts;
    int assign_item_slot;
    bool show_uncursed;
    bool show_inventory_weights;
    bool list_rotten;
    bool auto_list;
    bool easy_quit_item_prompts;
    bool easy_exit_menu;
    std::vector<menu_sort_rule> sort_menus;

    // --- Commands and prompts
    bool easy_open;
    bool easy_unequip;
    bool equip_unequip;
    bool easy_butcher;
    bool always_confirm_butcher;
    bool prompt_for_swap;
    int easy_confirm;
    bool easy_eat_chunks;
    bool easy_eat_gourmand;
    bool easy_eat_contaminated;
    bool prefer_safe_chunks;
    bool trap_prompt;
    bool rest_wait_both;
    bool zap_evoke_reminder;
    int hp_warning;
    int mp_warning;
    int fire_items_start;
    std::vector<int> fire_order; // bit sets of fire-order words

    // --- Targeting
    bool default_target;
    bool target_unshifted_dirs;
    bool target_zero_exp;
    bool target_oos;
    bool target_los_first;
    bool target_wrap;
    int allow_self_target;
    int shown_range = 0; // runtime: the range the targeting display marks

    // --- Travel, exploration and stashes
    int travel_delay;
    int explore_stop;
    int explore_stop_prompt;
    bool explore_greedy;
    int explore_item_greed;
    bool explore_improved;
    std::vector<channel_filter> stop_travel;
    std::vector<basic_text_pattern> auto_exclude;
    int stash_tracking;
    int stair_travel_cost;
    bool show_waypoints;

    // --- Notes, records and character dumps
    std::vector<basic_text_pattern> note_items;
    std::vector<basic_text_pattern> note_monsters;
    std::vector<basic_text_pattern> note_messages;
    std::vector<int> note_skill_levels;
    bool note_all_skill_levels;
    bool note_skill_max;
    bool note_all_spells;
    bool note_xom_effects;
    int note_hp_percent;
    std::string user_note_prefix;
    int ood_interesting;
    int rare_interesting;
    FixedVector<int, 3> kill_map; // kills of category i count as kill_map[i]'s
    std::vector<std::string> dump_order;
    int dump_message_count;
    int dump_kill_places;
    int dump_item_origins;
    int dump_item_origin_price;
    bool dump_book_spells;

    // --- Activity interrupts: [delay_type][interrupt_kind]
    FixedVector<FixedVector<bool, NUM_AINTERRUPTS>, NUM_DELAYS> activity_interrupts;

    // --- Display characters and glyphs
    int char_set; // 0 ascii, 1 ibm, 2 dec, 3 unicode
    FixedVector<FixedVector<int, NUM_DCHAR_TYPES>, NUM_CSET> cset_override;
    FixedVector<int, NUM_DCHAR_TYPES> char_table; // filled by the display code
    std::vector<feature_override> feature_overrides;
    std::vector<mon_glyph_entry> mon_glyph_overrides;

    // --- Vezaz front end
    char tile_show_items[20]; // at most 18 characters, always terminated
    bool tile_title_screen;
    bool tile_menu_icons;
    int tile_full_screen;
    int tile_window_width;
    int tile_window_height;
    int tile_map_pixels;
    int tile_update_rate;
    int tile_key_repeat_delay;
    int tile_tooltip_ms;
    int tile_tag_pref;
    std::string tile_font_crt_file;
    std::string tile_font_msg_file;
    std::string tile_font_stat_file;
    std::string tile_font_tip_file;
    std::string tile_font_lbl_file;
    int tile_font_crt_size;
    int tile_font_msg_size;
    int tile_font_stat_size;
    int tile_font_lbl_size;
    int tile_font_tip_size;
    // Mini-map colours, as indexes into the 24 map colour names.
    unsigned char tile_player_col;
    unsigned char tile_monster_col;
    unsigned char tile_neutral_col;
    unsigned char tile_friendly_col;
    unsigned char tile_plant_col;
    unsigned char tile_item_col;
    unsigned char tile_unseen_col;
    unsigned char tile_floor_col;
    unsigned char tile_wall_col;
    unsigned char tile_mapped_wall_col;
    unsigned char tile_door_col;
    unsigned char tile_downstairs_col;
    unsigned char tile_upstairs_col;
    unsigned char tile_feature_col;
    unsigned char tile_trap_col;
    unsigned char tile_water_col;
    unsigned char tile_lava_col;
    unsigned char tile_excluded_col;
    unsigned char tile_excl_centre_col;
    unsigned char tile_window_col;

    // --- Arena, wizard mode and the fight simulator
    int arena_delay;
    bool arena_dump_msgs;
    bool arena_dump_msgs_all;
    bool arena_list_eq;
    bool arena_force_ai;
    int wiz_mode;
    int fsim_rounds;
    int fsim_str;
    int fsim_int;
    int fsim_dex;
    int fsim_xl;
    std::string fsim_mons;
    std::vector<std::string> fsim_kit;

    // --- Where the tutorial's last hint sends a player for advice: a chat
    // channel and its host. Left empty, the hint names the read-me's contact
    // section instead.
    std::string tutorial_chat_channel;
    std::string tutorial_chat_host;

    // --- Score listing, set by the command line only
    int score_list_count = 0; // -1 all entries
    int score_list_format = -1;

    // --- Option machinery
    std::map<std::string, std::string> variables;
    std::set<std::string> constants;
    std::map<std::string, std::string> aliases;
    std::set<std::string> included_files;             // canonical paths
    std::map<std::string, std::string> named_options; // keys no field knows
    // One read of the init file: how deeply includes nest now, and the bytes
    // that variables have put into its lines so far (expansion stops past
    // MAX_EXPANSION_PER_READ).
    int include_depth = 0;
    long expanded_bytes = 0;
    bool expansion_exhausted = false;
    // Bytes of the files included so far by the read of one option file,
    // held to MAX_INCLUDED_OPTION_BYTES.
    uintmax_t included_bytes = 0;
    std::string pizza;

    // --- The tutorial's state, which the tutorial owns, saves and loads.
    tutorial_state tutorial;
};

extern option_set options;

// Gives every field its default; the init-file reader calls it before every
// read. Leaves alone the file being read, the runtime targeting range, the
// display characters, the remembered name, the "evil" colour and the
// tutorial's state.
void set_default_options(option_set& opts);
// Every interrupt switch on, then the built-in "interrupt_" lines.
void apply_default_interrupts(option_set& opts);
// The character choices back to "none chosen".
void reset_startup_options(option_set& opts);

// The prefix by which the option parser recognises interrupt lines.
extern const std::string interrupt_prefix;

// The colour of the first "menu_colour" rule that applies to the menu kind
// and whose pattern matches the prefix followed directly by the text; -1
// for none. A rule of kind "" or "any" applies to every menu, a rule of kind
// "inventory" also to "pickup" menus, any other only to its own kind.
int entry_matches_pattern(const std::string& text, const std::string& prefix,
                          const std::string& tag);
