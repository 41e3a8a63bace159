#include "player/player.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iterator>

#include "config/options.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "items/randart.h"
#include "player/conduct_turns.h"
#include "player/kill_records.h"
#include "player/quiver.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10367 $");

player::player()
{
    reset_player_record(*this);
    kills = new kill_records;
}

// Copying does not run the new-game reset: the reset also clears the
// game-wide table of made artefacts, and a copy taken aside (the save-file
// chooser does) must not change the game in progress. Every field is
// overwritten by the copy anyway.
player::player(const player& other) : actor(), player_data()
{
    quiver_state* own_quiver = new quiver_state;
    assign_members(other);
    quiver = own_quiver;
    kills = new kill_records(*other.kills);
    *quiver = *other.quiver;
}

player& player::operator=(const player& other)
{
    if (this == &other)
        return *this;

    // The owned records keep their addresses; only their contents change,
    // so pointers held elsewhere stay good.
    kill_records* own_kills = kills;
    quiver_state* own_quiver = quiver;
    assign_members(other);
    kills = own_kills;
    quiver = own_quiver;
    *kills = *other.kills;
    *quiver = *other.quiver;
    return *this;
}

player::~player()
{
    delete kills;
    delete quiver;
}

void player::assign_members(const player& other)
{
    actor::operator=(other);
    player_data::operator=(other);
}

bool player::did_escape_death() const { return escaped_death_cause != NUM_DEATH_CAUSES; }

void reset_player()
{
    you = player();
    // The god's once-a-turn texts belong to the old character's turns.
    reset_conduct_message_turns();
}

void reset_turn_damage_record(player& p)
{
    p.escaped_death_cause = NUM_DEATH_CAUSES;
    p.escaped_death_aux.clear();
}

void reset_player_record(player& p)
{
    // The god's once-a-turn texts belong to the old character's turns.
    if (&p == &you)
        reset_conduct_message_turns();
    p.birth_time = static_cast<int32_t>(std::time(nullptr));
    std::memset(p.your_name, 0, sizeof(p.your_name));
    // wiz_mode "yes" (2) starts the character in wizard mode; "no" and
    // "never" start it outside.
    p.wizard = options.wiz_mode == 2;

    // Timekeeping and counters.
    p.elapsed_time = 0.0;
    p.real_time = 0;
    p.num_turns = 0;
    p.periodic_countdown = 0;
    p.banished = false;
    p.banished_by.clear();
    p.entering_level = false;
    p.entry_stair = DNGN_UNSEEN;
    p.lava_in_sight = -1;
    p.water_in_sight = -1;
    p.last_clicked_grid.reset();
    p.last_clicked_item = -1;
    p.prev_targ = MHITNOT;
    p.prev_grd_targ.reset();
    p.pet_target = MHITNOT;
    p.travel_target_x = 0;
    p.travel_target_y = 0;
    p.last_step.reset();

    // Identity and place.
    p.species = SP_UNKNOWN;
    p.job = JOB_UNKNOWN;
    p.your_level = 0;
    p.level_type = LEVEL_DUNGEON;
    p.entry_cause = 1;
    p.entry_cause_god = GOD_NO_GOD;
    p.branch = BRANCH_MAIN_DUNGEON;
    p.game_direction = 1;
    p.entered_zot = false;

    // Hit points, magic points and stats.
    p.hp_max = 0;
    p.hp_rot_offset = 5000;
    p.hp_gain_offset = 5000;
    p.mp_max = 0;
    p.mp_drain_offset = 5000;
    p.mp_gain_offset = 5000;
    p.mp_regen_fraction = 0;
    p.stat_str = p.stat_int = p.stat_dex = 0;
    p.stat_str_max = p.stat_int_max = p.stat_dex_max = 0;
    p.experience = 0;
    p.experience_level = 1;
    p.max_experience_level = 1;
    p.gold = 0;
    p.nutrition = 6000;
    p.hunger_state = HUNGER_SATIATED;
    p.disease = 0;
    p.rotting = 0;
    p.berserk_penalty = 0;
    p.contamination = 0;
    p.wield_effect = 0;
    p.burden = 0;
    p.burden_state = 0;
    p.redraw_weapon = false;
    p.redraw_quiver = false;
    p.weapon_warning_given = false;

    p.run_info.initialise();

    // Religion.
    p.religion = GOD_NO_GOD;
    p.piety = 0;
    p.piety_bank = 0;
    p.gift_timeout = 0;
    p.penance.init(0);
    p.times_worshipped.init(0);
    p.num_gifts.init(0);

    p.equip.init(-1);
    p.spells.init(SPELL_NO_SPELL);
    p.spell_count = 0;
    p.spell_letter_slots.init(-1);
    p.ability_slots.init(-1);
    p.mutations.init(0);
    p.innate_levels.init(0);
    p.books_seen.init(false);
    p.fixed_artefact_states.init(0);
    for (int i = 0; i < NO_UNRANDARTS; ++i)
        set_unrandart_exist(i, false);

    p.skills.init(0);
    p.skill_order.init(100);
    p.skill_training.init(true);
    p.skill_points.init(0);
    p.skill_cost_level = 1;
    p.total_skill_points = 0;

    p.attribute.init(0);
    p.sacrificed_by_class.init(0);

    for (item_record& item : p.inv)
        item.clear();

    p.duration.init(0);
    p.exp_pool = 25;

    p.global_statistics = place_statistics();
    p.global_statistics.set_global();
    p.global_statistics.assert_valid();
    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        place_statistics& stats = p.branch_statistics[i];
        stats = place_statistics();
        stats.level_type = LEVEL_DUNGEON;
        stats.branch = i;
        stats.assert_valid();
    }
    for (int k = 0; k < NUM_SPECIAL_LEVEL_KINDS; ++k)
    {
        place_statistics& stats = p.level_type_statistics[k];
        stats = place_statistics();
        stats.level_type = k + 1;
        stats.branch = -1;
        stats.assert_valid();
    }

    delete p.quiver;
    p.quiver = new quiver_state;

    // A new game starts without the kills of the last one; the record keeps
    // its address.
    if (p.kills)
        *p.kills = kill_records();

    reset_turn_damage_record(p);
}

void set_redraw_status(uint64_t flags) { you.redraw_status_bits |= static_cast<int>(flags); }

bool level_allows_mapping()
{
    return !((env.level_flags | get_branch_flags()) & BFLAG_NOT_MAPPABLE);
}

bool spell_is_memorised(int spell)
{
    return spell > SPELL_NO_SPELL && spell < NUM_SPELLS
           && you.has_spell(static_cast<spell_type>(spell));
}

// The run state's steps that depend on the player.

void stop_repetition_no_turn(run_state& state)
{
    ASSERT(!you.turn_is_over);
    state.stop_cmd_repetition();
}

void enter_player_god_action(run_state& state) { state.enter_god_action(you.religion); }

void leave_player_god_action(run_state& state) { state.leave_god_action(you.religion); }
