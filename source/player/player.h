// The player record and its one instance, `you`: the whole state of the
// character. Every subsystem reads and writes its fields directly; the save
// file writes them field by field, so their order and widths are fixed.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "items/spell_table.h"
#include "player/actor.h"
#include "player/death_cause.h"
#include "player/delay_record.h"
#include "player/food.h"
#include "player/gods.h"
#include "player/mutation.h"
#include "player/place_stats.h"
#include "player/run_state.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "world/branch.h"
#include "world/terrain.h"

class kill_records;
struct quiver_state;
struct run_state;

// The timed conditions: turns left of each, in you.duration.
enum duration_type
{
    DUR_INVIS = 0,
    DUR_CONF,
    DUR_PARALYSIS,
    DUR_SLOW,
    DUR_MESMERISED,
    DUR_HASTE,
    DUR_MIGHT,
    DUR_LEVITATION,
    DUR_BERSERKER,
    DUR_POISONING,
    DUR_CONFUSING_TOUCH, // 10
    DUR_SURE_BLADE,
    DUR_BACKLIGHT,
    DUR_DEATHS_DOOR,
    DUR_FIRE_SHIELD,
    DUR_BUILDING_RAGE,
    DUR_EXHAUSTED,
    DUR_LIQUID_FLAMES,
    DUR_ICY_ARMOUR,
    DUR_REPEL_MISSILES,
    DUR_PRAYER, // 20
    DUR_PIETY_POOL,
    DUR_DIVINE_VIGOUR,
    DUR_DIVINE_STAMINA,
    DUR_DIVINE_SHIELD,
    DUR_REGENERATION,
    DUR_SWIFTNESS,
    DUR_STONEMAIL,
    DUR_CONTROLLED_FLIGHT,
    DUR_TELEPORT,
    DUR_CONTROL_TELEPORT, // 30
    DUR_BREATH_WEAPON,
    DUR_TRANSFORMATION,
    DUR_DEATH_CHANNEL,
    DUR_DEFLECT_MISSILES,
    DUR_FORESCRY,
    DUR_SEE_INVISIBLE,
    DUR_WEAPON_BRAND,
    DUR_SILENCE,
    DUR_CONDENSATION_SHIELD,
    DUR_STONESKIN, // 40
    DUR_GOURMAND,
    DUR_BARGAIN,
    DUR_INSULATION,
    DUR_RESIST_POISON,
    DUR_RESIST_FIRE,
    DUR_RESIST_COLD,
    DUR_SLAYING,
    DUR_STEALTH,
    DUR_MAGIC_SHIELD,
    DUR_SLEEP, // 50
    DUR_SAGE,
    DUR_TELEPATHY,
    DUR_PETRIFIED,
    DUR_LOWERED_MR,
    DUR_REPEL_STAIRS_MOVE,
    DUR_REPEL_STAIRS_CLIMB,
    NUM_DURATIONS // 57
};

// The lasting counters and states in you.attribute. 7 and 17 are unused.
enum attribute_type
{
    ATTR_LIGHTNING_WARD = 0, // surviving a god's killing lightning
    ATTR_DIVINE_REGENERATION = 1,
    ATTR_DIVINE_DEATH_CHANNEL = 2,
    ATTR_CURRENT_FORM = 3,   // the transformation in force
    ATTR_GIFT_COUNTDOWN = 4, // no further gift while above 0
    ATTR_DEMONIC_POWER_COUNT = 5,
    ATTR_WAS_SILENCED = 6, // silence was in force last turn
    ATTR_DELAYED_FIREBALL = 8,
    ATTR_HELD = 9, // held in a net
    ATTR_ABYSS_ENTOURAGE = 10,
    ATTR_VIGOUR_BONUS = 11,
    ATTR_STAMINA_BONUS = 12,
    ATTR_DIVINE_SHIELD_BONUS = 13,
    ATTR_RUNES_HELD = 14,         // runes other than the two kinds below
    ATTR_DEMONIC_RUNES_HELD = 15, // runes of kind 50
    ATTR_ABYSSAL_RUNES_HELD = 16, // runes of kind 51
    ATTR_WEAPON_SWAP_INTERRUPTED = 18,
    ATTR_GOLD_FOUND = 19,
    ATTR_PURCHASES = 20,
    ATTR_DONATIONS = 21,
    ATTR_MISC_SPENDING = 22,
    ATTR_RANDOM_BOOK_LEVELS = 23, // bit n: a random book of level n was seen
    NUM_ATTRIBUTES = 24
};

// How undead the species is; the species decides it at character creation.
enum undead_kind
{
    US_LIVING = 0,
    US_HUNGRY_UNDEAD = 1, // Ghoul
    US_FULLY_UNDEAD = 2,  // Mummy
    US_SEMI_UNDEAD = 3    // Vampire
};

// How the player came to the current level, 0..9. The banishment code
// stores further causes below 10; cause 2 is the one Xom's interest tells
// apart.
enum entry_cause_type
{
    ENTRY_CAUSE_NONE = 0, // not yet known
    ENTRY_CAUSE_SELF = 1, // the player's own doing
    ENTRY_CAUSE_GOD_RETRIBUTION = 5,
    ENTRY_CAUSE_GOD_ACT = 6,
    NUM_ENTRY_CAUSE_TYPES = 10 // never a valid cause
};

// Sizes of the record's tables.
constexpr int MAX_KNOWN_SPELLS = 25;
constexpr int NUM_BOOKS = 45;
constexpr int NUM_FIXED_ARTEFACT_STATES = 50; // specials 181..230
constexpr int NUM_SACRIFICE_CLASSES = 17;
constexpr int NUM_APPEARANCE_ROWS =
    6; // wands, potions, scrolls (1), jewellery, scrolls (2), staves
constexpr int NUM_APPEARANCE_COLUMNS = 50;
constexpr int NUM_MONSTER_TYPES = 462; // one entry per monster type
constexpr int NUM_LETTER_SLOTS = 52;   // a..z, A..Z
constexpr int NUM_SPECIAL_LEVEL_KINDS = NUM_LEVEL_AREA_TYPES - 1;
constexpr int PLAYER_NAME_SIZE = 30;

// The fields of the player, in their fixed order. They sit in a base of
// their own so that copying every field is the compiler's member-wise copy
// and no field can be forgotten; `player` adds the ownership rules.
struct player_data
{
    bool turn_is_over = false;
    bool banished = false;
    std::string banished_by;
    std::vector<int> mesmerisers; // menv indices
    int friendly_pickup = 0;      // what allies may pick up, 0..3
    int16_t prev_targ = MHITNOT;
    coord_def prev_grd_targ;
    char your_name[PLAYER_NAME_SIZE] = {};
    species_type species = SP_UNKNOWN;
    job_type job = JOB_UNKNOWN;
    int16_t travel_target_x = 0;
    int16_t travel_target_y = 0;
    runrest run_info;
    uint8_t wield_effect = 0;
    double elapsed_time = 0.0; // in time units; each turn adds time_taken
    uint8_t periodic_countdown = 0;
    uint8_t disease = 0;
    int8_t max_experience_level = 1;
    coord_def last_step; // (0, 0) when the last move was not a step
    int nutrition = 6000;
    FixedVector<int8_t, NUM_EQUIP> equip{-1}; // pack slot per equipment slot
    int hp = 0;
    int hp_max = 0;
    // Lasting changes of the maxima, biased by 5000.
    int hp_rot_offset = 5000;
    int hp_gain_offset = 5000;
    int mp = 0;
    int mp_max = 0;
    int mp_drain_offset = 5000;
    int mp_gain_offset = 5000;
    int8_t stat_str = 0;
    int8_t stat_int = 0;
    int8_t stat_dex = 0;
    int8_t stat_str_max = 0;
    int8_t stat_int_max = 0;
    int8_t stat_dex_max = 0;
    uint8_t hunger_state = HUNGER_SATIATED; // hunger_state_type
    bool redraw_weapon = false;
    bool redraw_quiver = false;
    bool weapon_warning_given = false;
    int redraw_status_bits = 0;
    int glyph = '@';
    int glyph_colour = 7;
    bool redraw_hp = false;
    bool redraw_mp = false;
    bool redraw_str = false;
    bool redraw_int = false;
    bool redraw_dex = false;
    bool redraw_experience = false;
    bool redraw_armour_class = false;
    bool redraw_evasion = false;
    uint8_t flash_colour = 0;
    uint8_t hp_regen_fraction = 0;
    uint8_t mp_regen_fraction = 0;
    uint32_t experience = 0;
    int experience_level = 1;
    int gold = 0;
    char class_name[PLAYER_NAME_SIZE] = {};
    int time_taken = 0;
    int shield_blocks = 0;
    FixedVector<item_record, ENDOFPACK> inv;
    int burden = 0;
    int burden_state = 0;
    FixedVector<spell_type, MAX_KNOWN_SPELLS> spells{SPELL_NO_SPELL};
    uint8_t spell_count = 0;
    int game_direction = 1; // 0 from the Abyss, 1 descending, 2 with the Orb
    bool entered_zot = false;
    int16_t pet_target = MHITNOT;
    int your_level = 0; // absolute depth, 0-based
    FixedVector<int, NUM_DURATIONS> duration;
    int rotting = 0;
    int berserk_penalty = 0; // -1 switches the penalty off
    FixedVector<int, NUM_ATTRIBUTES> attribute;
    FixedVector<int, NUM_SACRIFICE_CLASSES> sacrificed_by_class;
    undead_kind is_undead = US_LIVING;
    std::vector<delay_queue_entry> delay_queue; // the current action first
    FixedVector<unsigned char, NUM_SKILLS> skills;
    FixedVector<bool, NUM_SKILLS> skill_training{true};
    FixedVector<int, NUM_SKILLS> skill_points;
    FixedVector<unsigned char, NUM_SKILLS> skill_order{100};
    skill_type sage_skill = SK_FIGHTING;
    int sage_bonus_percent = 0;
    int skill_cost_level = 1;
    int total_skill_points = 0;
    int exp_pool = 25;
    FixedArray<unsigned char, NUM_APPEARANCE_ROWS, NUM_APPEARANCE_COLUMNS> item_appearance;
    FixedVector<int, NUM_FIXED_ARTEFACT_STATES> fixed_artefact_states;
    FixedVector<bool, NUM_MONSTER_TYPES> uniques_placed;
    kill_records* kills = nullptr; // owned
    level_kind_type level_type = LEVEL_DUNGEON;
    std::string level_type_name;
    std::string level_type_ext;
    std::string level_type_name_abbrev;
    std::string level_type_origin;
    std::string level_type_tag;
    int entry_cause = 1;
    god_type entry_cause_god = GOD_NO_GOD;
    branch_type branch = BRANCH_MAIN_DUNGEON;
    god_type religion = GOD_NO_GOD;
    uint8_t piety = 0;
    uint8_t piety_bank = 0; // 0..1: the piety loss held back
    uint8_t gift_timeout = 0;
    FixedVector<unsigned char, MAX_NUM_GODS> penance;
    FixedVector<unsigned char, MAX_NUM_GODS> times_worshipped; // counted up to 100
    FixedVector<short, MAX_NUM_GODS> num_gifts;
    FixedVector<unsigned char, NUM_MUTATIONS> mutations;
    FixedVector<unsigned char, NUM_MUTATIONS> innate_levels;
    uint8_t contamination = 0; // 0..250
    FixedVector<bool, NUM_BOOKS> books_seen;
    FixedVector<bool, NUM_SPELLS> spells_seen;
    uint8_t base_view_radius = LOS_RADIUS;
    uint8_t view_radius = LOS_RADIUS;
    uint8_t hell_exit_depth = 0;
    bool wizard = false;
    int32_t birth_time = 0;
    int32_t play_start_time = 0;
    int real_time = 0; // seconds played
    int num_turns = 0;
    int last_view_update = 0; // the turn of the last drawn full view update
    dungeon_feature_type entry_stair = DNGN_UNSEEN;
    bool entering_level = false;
    int lava_in_sight = -1; // -1: not counted since the player last moved
    int water_in_sight = -1;
    coord_def last_clicked_grid;
    int last_clicked_item = -1;
    FixedVector<int, NUM_LETTER_SLOTS> spell_letter_slots{-1};
    FixedVector<int, NUM_LETTER_SLOTS> ability_slots{-1};
    std::set<std::string> used_unique_map_tags;
    std::set<std::string> used_unique_map_names;
    place_statistics global_statistics;
    quiver_state* quiver = nullptr;                    // owned
    death_cause_type escaped_death_cause = NUM_DEATH_CAUSES; // NUM_DEATH_CAUSES: none
    std::string escaped_death_aux;
    FixedVector<place_statistics, NUM_BRANCHES> branch_statistics;
    FixedVector<place_statistics, NUM_SPECIAL_LEVEL_KINDS> level_type_statistics;
};

class player : public actor, public player_data
{
public:
    player();
    player(const player& other);
    player& operator=(const player& other);
    ~player() override;

    // Copies every field, the actor part first; the two owned pointers are
    // copied as pointers, so callers put their own back.
    void assign_members(const player& other);

    // A death was escaped this turn.
    bool did_escape_death() const;

    // The actor operations.
    int monster_type() const override;
    int monster_index() const override;
    actor_kind atype() const override;
    enum kill_category kill_category() const override;
    god_type worshipped_god() const override;
    bool alive() const override;
    bool is_summoned(int* duration_out, int* summon_kind_out) const override;
    void move_to_pos(const coord_def& c) override;
    bool swimming() const override;
    bool submerged() const override;
    bool floundering() const override;
    bool is_serpentine() const override;
    int get_experience_level() const override;
    bool can_pass_through_feat(dungeon_feature_type feat) const override;
    bool can_stand_on_feat(dungeon_feature_type feat) const override;
    size_type body_size(size_part_type psize, bool ignore_transformation) const override;
    int body_weight() const override;
    int total_weight() const override;
    int damage_type(int attack_number) override;
    int damage_brand(int attack_number) override;
    item_record* weapon(int attack_number) override;
    item_record* shield() override;
    item_record* slot_item(equipment_type eq) override;
    bool can_wield_item(const item_record& item, bool ignore_curse, bool ignore_brand,
                        bool ignore_shield, bool ignore_transform) const override;
    bool item_suits_body(const item_record& item, bool ignore_brand) const override;
    int hunger_level() const override;
    std::string name(name_detail_level detail, bool force_visible) const override;
    std::string pronoun(int pronoun_kind, bool force_visible) const override;
    std::string conjugate_verb(const std::string& verb) const override;
    std::string hand_name(bool plural, bool* can_plural) const override;
    std::string foot_name(bool plural, bool* can_plural) const override;
    std::string arm_name(bool plural, bool* can_plural) const override;
    bool fumbles_in_water(bool verbose) override;
    bool has_top_species_flag() const override;
    void react_to_attack(const actor* attacker) override;
    bool can_go_berserk() const override;
    bool can_see_invisible() const override;
    bool invisible() const override;
    bool visible_to(const actor* looker) const override;
    bool can_see(const actor* target) const override;
    bool is_ice_bodied() const override;
    bool in_special_type_list() const override;
    void go_berserk(bool intentional) override;
    bool can_mutate() const override;
    bool can_safely_mutate() const override;
    bool can_bleed() const override;
    bool polymorph() override;
    bool drain_experience(actor* agent, bool quiet, int power) override;
    bool rot(actor* agent, int amount, int immediate, bool quiet) override;
    void hurt(const actor* agent, int amount, beam_type flavour, bool cleanup_dead) override;
    void heal(int amount, bool max_too) override;
    void banish(const std::string& who) override;
    void blink(bool allow_partial_control) override;
    void teleport(bool now, bool abyss_shift) override;
    void poison(actor* agent, int amount) override;
    bool sicken(int amount) override;
    void paralyse(actor* agent, int strength) override;
    void petrify(actor* agent, int strength) override;
    void slow_down(actor* agent, int strength) override;
    void confuse(actor* agent, int strength) override;
    void expose_to_element(beam_type flavour, int strength) override;
    void maybe_wake_up(int disturbance) override;
    int skill(skill_type sk, bool boosted) const override;
    int hit_points() const override;
    int max_hit_points() const override;
    bool is_large_build() const override;
    int armour_class() const override;
    int evasion(const actor* attacker) const override;
    int shield_bonus() const override;
    int shield_block_penalty() const override;
    int shield_bypass(int to_hit) const override;
    int monster_species() const override;
    holiness_kind holiness() const override;
    int res_fire() const override;
    int res_steam() const override;
    int res_cold() const override;
    int res_elec() const override;
    int res_rotting() const override;
    int res_poison() const override;
    int res_sticky_flame() const override;
    int res_holy_energy(const actor* attacker) const override;
    int res_negative_energy() const override;
    int is_unliving() const override;
    bool res_torment() const override;
    flight_type flight_kind() const override;
    bool is_levitating() const override;
    bool paralysed() const override;
    bool cannot_move() const override;
    bool cannot_act() const override;
    bool confused() const override;
    bool caught() const override;
    bool backlit(bool check_haloed) const override;
    bool in_halo() const override;
    bool has_spell(spell_type spell) const override;
    bool fall_through_shaft() override;
    bool armour_fits_skill(int skill) const override;
    int warding() const override;
    void change_nutrition(int amount, bool quiet) override;
    void drain_stat(int stat, int amount, actor* agent) override;
    void put_to_sleep() override;
    void exercise(skill_type sk, int amount) override;
    void shield_block_succeeded() override;
    bool asleep() const override;
    void god_conduct(conduct_type thing_done, int level) override;
};

// The new-game state of every field that a new game starts from; the fields
// that start-up, character creation or loading fill are left alone. Also
// replaces the quiver with a fresh one and empties the kill records.
void reset_player_record(player& p);

// Returns `you` to the record a program starts with: the new-game reset
// together with the defaults of the fields that character creation or
// loading fill. The quiver and kill records keep their addresses. Tests
// start from it.
void reset_player();

// Forgets a death escaped this turn; run at every step of the main loop.
void reset_turn_damage_record(player& p);

extern player you;

// Whether the current level can be mapped and remembered: neither its own
// flags nor its branch's carry "not_mappable".
bool level_allows_mapping();
// Adds the bits to those of the status lights to redraw
// (redraw_status_bits).
void set_redraw_status(uint64_t flags);


// The player has the spell in memory.
bool spell_is_memorised(int spell);

// Ends the command repetition of the run state for a command that took no
// turn (the player cancelled it or it could not be done); no turn may have
// passed.
void stop_repetition_no_turn(run_state& state);
// The player's god acts now, or is done acting, in the run state.
void enter_player_god_action(run_state& state);
void leave_player_god_action(run_state& state);
