// The player record: new-game values, copies that own their kill records and
// quiver, assignment that keeps them in place, and the reset.
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/options.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/quiver.h"
#include "chronicle/kills.h"

// Widths the save file relies on.
#define FIELD_IS(field, type)                                                                      \
    static_assert(std::is_same_v<decltype(player_data::field), type>, #field)
// Fixes field types and table sizes of the player record at compile time, then checks how the
// record is built, reset, copied and assigned. play_a_while() moves a record away from its
// starting values, and expect_same_player() compares two records by content. The reset, copy and
// assignment tests combine the two, so a new field needs a line in both helpers before those tests
// can notice it. Some tests also touch state outside the record, the made-artefact flags and
// options.wiz_mode, and leave it cleared or restored.
FIELD_IS(prev_targ, int16_t);
// An array of 30 holds 29 characters and the terminating null. The whole array type is compared,
// so another length fails the build just as another element type does.
FIELD_IS(your_name, char[30]);
FIELD_IS(travel_target_x, int16_t);
FIELD_IS(max_experience_level, int8_t);
FIELD_IS(stat_str, int8_t);
FIELD_IS(stat_dex_max, int8_t);
FIELD_IS(hunger_state, uint8_t);
FIELD_IS(experience, uint32_t);
FIELD_IS(class_name, char[30]);
FIELD_IS(pet_target, int16_t);
FIELD_IS(contamination, uint8_t);
FIELD_IS(birth_time, int32_t);
FIELD_IS(elapsed_time, double);
#undef FIELD_IS
// size() is evaluated at compile time, so growing or shrinking one of these tables stops the build
// until the number here is changed with it.
static_assert(decltype(player_data::duration)::size() == 57, "57 timed conditions");
static_assert(decltype(player_data::attribute)::size() == 24, "24 lasting counters");
static_assert(decltype(player_data::inv)::size() == 52, "52 pack slots");
static_assert(decltype(player_data::mutations)::size() == 87, "87 mutations");
// 56 is the last index of the 57 durations. An entry inserted before either of these two moves its
// number and fails the build.
static_assert(DUR_SILENCE == 38 && DUR_REPEL_STAIRS_CLIMB == 56, "duration numbers are saved");

namespace
{
// Every field of two records, in the record's order. Owned records are
// compared by content.
void expect_same_player(const player& a, const player& b)
{
// EXPECT rather than ASSERT lets the comparison go on after a difference, so one run names all the
// differing fields.
#define SAME(field) EXPECT_EQ(a.field, b.field) << #field
// The bound comes from the table's own size(), and the index goes into the message so that a
// single differing entry can be found.
#define SAME_ARRAY(field)                                                                          \
    for (int i = 0; i < a.field.size(); ++i)                                                       \
    EXPECT_EQ(a.field[i], b.field[i]) << #field << "[" << i << "]"
    SAME(position);
    SAME(turn_is_over);
    SAME(banished);
    SAME(banished_by);
    SAME(mesmerisers);
    SAME(friendly_pickup);
    SAME(prev_targ);
    SAME(prev_grd_targ);
    // Comparing the whole buffer includes the bytes after the terminating null. After "Tester",
    // clearing just the first character would leave "ester" behind and fail here.
    EXPECT_EQ(0, std::memcmp(a.your_name, b.your_name, sizeof(a.your_name)));
    SAME(species);
    SAME(job);
    SAME(travel_target_x);
    SAME(travel_target_y);
    SAME(run_info.mode);
    SAME(run_info.start_mp);
    SAME(run_info.start_hp);
    SAME(run_info.target);
    SAME(wield_effect);
    SAME(elapsed_time);
    SAME(periodic_countdown);
    SAME(disease);
    SAME(max_experience_level);
    SAME(last_step);
    SAME(nutrition);
    SAME_ARRAY(equip);
    SAME(hp);
    SAME(hp_max);
    SAME(hp_rot_offset);
    SAME(hp_gain_offset);
    SAME(mp);
    SAME(mp_max);
    SAME(mp_drain_offset);
    SAME(mp_gain_offset);
    SAME(stat_str);
    SAME(stat_int);
    SAME(stat_dex);
    SAME(stat_str_max);
    SAME(stat_int_max);
    SAME(stat_dex_max);
    SAME(hunger_state);
    SAME(redraw_weapon);
    SAME(redraw_quiver);
    SAME(weapon_warning_given);
    SAME(redraw_status_bits);
    SAME(glyph);
    SAME(glyph_colour);
    SAME(redraw_hp);
    SAME(redraw_mp);
    SAME(redraw_str);
    SAME(redraw_int);
    SAME(redraw_dex);
    SAME(redraw_experience);
    SAME(redraw_armour_class);
    SAME(redraw_evasion);
    SAME(flash_colour);
    SAME(hp_regen_fraction);
    SAME(mp_regen_fraction);
    SAME(experience);
    SAME(experience_level);
    SAME(gold);
    EXPECT_EQ(0, std::memcmp(a.class_name, b.class_name, sizeof(a.class_name)));
    SAME(time_taken);
    SAME(shield_blocks);
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        SAME(inv[i].base_type);
        SAME(inv[i].quantity);
        SAME(inv[i].link);
        SAME(inv[i].plus);
        SAME(inv[i].flags);
        SAME(inv[i].inscription);
    }
    SAME(burden);
    SAME(burden_state);
    SAME_ARRAY(spells);
    SAME(spell_count);
    SAME(game_direction);
    SAME(entered_zot);
    SAME(pet_target);
    SAME(your_level);
    SAME_ARRAY(duration);
    SAME(rotting);
    SAME(berserk_penalty);
    SAME_ARRAY(attribute);
    SAME_ARRAY(sacrificed_by_class);
    SAME(is_undead);
    // The queues are compared by length, not entry by entry.
    SAME(delay_queue.size());
    SAME_ARRAY(skills);
    SAME_ARRAY(skill_training);
    SAME_ARRAY(skill_points);
    SAME_ARRAY(skill_order);
    SAME(sage_skill);
    SAME(sage_bonus_percent);
    SAME(skill_cost_level);
    SAME(total_skill_points);
    SAME(exp_pool);
    // The row is passed as the field, so SAME_ARRAY walks its columns with an index of its own.
    for (int r = 0; r < NUM_APPEARANCE_ROWS; ++r)
        SAME_ARRAY(item_appearance[r]);
    SAME_ARRAY(fixed_artefact_states);
    SAME_ARRAY(uniques_placed);
    // kills is a pointer, and two independent records hold different ones. Following it compares
    // the entries and ghosts themselves; the quiver further down is treated in the same way.
    for (int c = 0; c < KC_NCATEGORIES; ++c)
    {
        SAME(kills->categories[c].entries);
        SAME(kills->categories[c].ghosts);
    }
    SAME(level_type);
    SAME(level_type_name);
    SAME(level_type_ext);
    SAME(level_type_name_abbrev);
    SAME(level_type_origin);
    SAME(level_type_tag);
    SAME(entry_cause);
    SAME(entry_cause_god);
    SAME(branch);
    SAME(religion);
    SAME(piety);
    SAME(piety_bank);
    SAME(gift_timeout);
    SAME_ARRAY(penance);
    SAME_ARRAY(times_worshipped);
    SAME_ARRAY(num_gifts);
    SAME_ARRAY(mutations);
    SAME_ARRAY(innate_levels);
    SAME(contamination);
    SAME_ARRAY(books_seen);
    SAME_ARRAY(spells_seen);
    SAME(base_view_radius);
    SAME(view_radius);
    SAME(hell_exit_depth);
    SAME(wizard);
    SAME(real_time);
    SAME(num_turns);
    SAME(entry_stair);
    SAME(entering_level);
    SAME(lava_in_sight);
    SAME(water_in_sight);
    SAME(last_clicked_grid);
    SAME(last_clicked_item);
    SAME_ARRAY(spell_letter_slots);
    SAME_ARRAY(ability_slots);
    SAME(used_unique_map_tags);
    SAME(used_unique_map_names);
    SAME(quiver->m_last_used_type);
    SAME(quiver->m_last_wielded.base_type);
    for (int t = 0; t < NUM_AMMO; ++t)
    {
        SAME(quiver->m_last_used_of_type[t].base_type);
        SAME(quiver->m_last_used_of_type[t].sub_type);
        SAME(quiver->m_last_used_of_type[t].quantity);
    }
    SAME(escaped_death_cause);
    SAME(escaped_death_aux);
    // The same six fields are checked for the global record, the branches and the level kinds;
    // `what` tells these apart when a check fails.
    auto same_stats = [](const place_statistics& s, const place_statistics& t, const char* what)
    {
        EXPECT_EQ(s.level_type, t.level_type) << what;
        EXPECT_EQ(s.branch, t.branch) << what;
        EXPECT_EQ(s.num_visits, t.num_visits) << what;
        EXPECT_EQ(s.levels_seen, t.levels_seen) << what;
        EXPECT_EQ(s.turns_total, t.turns_total) << what;
        EXPECT_EQ(s.elapsed_total, t.elapsed_total) << what;
    };
    same_stats(a.global_statistics, b.global_statistics, "global");
    for (int i = 0; i < NUM_BRANCHES; ++i)
        same_stats(a.branch_statistics[i], b.branch_statistics[i], "branch");
    for (int k = 0; k < NUM_SPECIAL_LEVEL_KINDS; ++k)
        same_stats(a.level_type_statistics[k], b.level_type_statistics[k], "level kind");
#undef SAME
#undef SAME_ARRAY
}

// Changes every field that the reset sets, so that a reset that misses one
// shows against a fresh record.
void play_a_while(player& p)
{
    std::strcpy(p.your_name, "Tester");
    p.species = static_cast<species_type>(3);
    p.job = static_cast<job_type>(5);
    p.prev_targ = 17;
    p.prev_grd_targ = coord_def(4, 4);
    p.banished = true;
    p.banished_by = "a demon";
    p.travel_target_x = 9;
    p.run_info.mode = -2;
    p.wield_effect = 50;
    p.elapsed_time = 1234.0;
    p.periodic_countdown = 120;
    p.disease = 3;
    p.max_experience_level = 9;
    p.last_step = coord_def(1, -1);
    p.nutrition = 100;
    // 0 is a real pack slot, that of the weapon put into inv[0] below, whereas an empty equipment
    // slot holds -1.
    p.equip[EQ_WEAPON] = 0;
    p.hp_max = 40;
    p.hp_rot_offset = 4990;
    p.hp_gain_offset = 5003;
    p.mp_max = 8;
    p.mp_drain_offset = 4999;
    p.mp_gain_offset = 5001;
    p.stat_str = p.stat_int = p.stat_dex = 12;
    p.stat_str_max = p.stat_int_max = p.stat_dex_max = 13;
    p.hunger_state = HUNGER_HUNGRY;
    p.redraw_weapon = p.redraw_quiver = p.weapon_warning_given = true;
    p.mp_regen_fraction = 40;
    p.experience = 5000;
    p.experience_level = 9;
    p.gold = 77;
    p.inv[0].base_type = OBJ_WEAPONS;
    p.inv[0].quantity = 1;
    p.inv[0].link = 0;
    p.inv[0].inscription = "mine";
    p.burden = 300;
    p.burden_state = 2;
    p.spells[0] = static_cast<spell_type>(4);
    p.spell_count = 1;
    p.game_direction = 2;
    p.entered_zot = true;
    p.pet_target = 20;
    p.your_level = 12;
    p.duration[DUR_SILENCE] = 10;
    p.duration[DUR_REPEL_STAIRS_CLIMB] = 2;
    p.rotting = 4;
    p.berserk_penalty = -1;
    p.attribute[ATTR_GOLD_FOUND] = 77;
    p.sacrificed_by_class[OBJ_GOLD] = 50;
    p.skills[SK_FIGHTING] = 5;
    // Some fields do not start at zero, so the changed value must differ from the real start:
    // training begins as true, skill_order at 100 and exp_pool at 25. Writing a starting value
    // here would hide a reset that misses the field.
    p.skill_training[SK_FIGHTING] = false;
    p.skill_points[SK_FIGHTING] = 900;
    p.skill_order[SK_FIGHTING] = 0;
    p.skill_cost_level = 4;
    p.total_skill_points = 900;
    p.exp_pool = 0;
    p.fixed_artefact_states[3] = 1;
    // Indexing creates the entry. CopyOwnsItsOwnRecords looks up the same key and expects this
    // count of 2, so the two have to change together.
    p.kills->categories[KC_YOU].entries[kill_key{5, KILL_MOD_NONE}].count = 2;
    p.kills->categories[KC_OTHER].ghosts.push_back(kill_ghost{"Ghost", 0, 0});
    p.level_type = LEVEL_ABYSS;
    p.entry_cause = 7;
    p.entry_cause_god = static_cast<god_type>(2);
    p.branch = static_cast<branch_type>(4);
    p.religion = static_cast<god_type>(2);
    p.piety = 100;
    p.piety_bank = 5;
    p.gift_timeout = 30;
    p.penance[3] = 10;
    p.times_worshipped[2] = 1;
    p.num_gifts[2] = 3;
    p.mutations[MUT_TOUGH_SKIN] = 2;
    p.innate_levels[MUT_TOUGH_SKIN] = 1;
    p.contamination = 200;
    p.books_seen[1] = true;
    p.real_time = 600;
    p.num_turns = 9000;
    p.entry_stair = DNGN_STONE_STAIRS_DOWN_I;
    p.entering_level = true;
    p.lava_in_sight = 3;
    // 0 is a change here, because the field starts at -1. The same goes for spell_letter_slots[0]
    // below.
    p.water_in_sight = 0;
    p.last_clicked_grid = coord_def(30, 30);
    p.last_clicked_item = 4;
    p.spell_letter_slots[0] = 0;
    p.ability_slots[1] = 6;
    // The counts are set in matching pairs, since place_statistics::assert_valid() refuses a turn
    // total that differs from its parts and a visit without a level seen.
    p.global_statistics.num_visits = p.global_statistics.levels_seen = 3;
    p.branch_statistics[0].turns_total = p.branch_statistics[0].turns_other = 50;
    p.level_type_statistics[1].num_visits = p.level_type_statistics[1].levels_seen = 1;
    p.quiver->m_last_used_type = AMMO_SLING;
    p.quiver->m_last_used_of_type[AMMO_SLING].base_type = OBJ_MISSILES;
    p.quiver->m_last_used_of_type[AMMO_SLING].quantity = 1;
    p.escaped_death_cause = DEATH_MON;
    p.escaped_death_aux = "an ogre";
}
} // namespace

TEST(PlayerRecord, StartsWithTheNewGameValues)
{
    const player p;
    EXPECT_EQ(p.your_name[0], '\0');
    EXPECT_EQ(p.species, SP_UNKNOWN);
    EXPECT_EQ(p.job, JOB_UNKNOWN);
    EXPECT_EQ(p.experience_level, 1);
    EXPECT_EQ(p.max_experience_level, 1);
    EXPECT_EQ(p.nutrition, 6000);
    EXPECT_EQ(p.hunger_state, HUNGER_SATIATED);
    EXPECT_EQ(p.exp_pool, 25);
    EXPECT_EQ(p.skill_cost_level, 1);
    // 5000 is the zero point of the four offsets: 4990 stands for 10 points lost and 5010 for 10
    // gained. An offset left at 0 would read as a loss of 5000.
    EXPECT_EQ(p.hp_rot_offset, 5000);
    EXPECT_EQ(p.hp_gain_offset, 5000);
    EXPECT_EQ(p.mp_drain_offset, 5000);
    EXPECT_EQ(p.mp_gain_offset, 5000);
    EXPECT_EQ(p.prev_targ, MHITNOT);
    EXPECT_EQ(p.pet_target, MHITNOT);
    EXPECT_EQ(p.game_direction, 1);
    EXPECT_EQ(p.entry_cause, 1);
    EXPECT_EQ(p.level_type, LEVEL_DUNGEON);
    EXPECT_EQ(p.religion, GOD_NO_GOD);
    EXPECT_EQ(p.lava_in_sight, -1);
    EXPECT_EQ(p.water_in_sight, -1);
    EXPECT_EQ(p.last_clicked_item, -1);
    // The count of causes, one past the real ones, stands for no escape, and did_escape_death()
    // answers accordingly.
    EXPECT_EQ(p.escaped_death_cause, NUM_DEATH_CAUSES);
    EXPECT_FALSE(p.did_escape_death());
    EXPECT_FALSE(p.wizard);
    // There is no fixed value to expect, so the check is just that the field was filled in.
    // expect_same_player() does not compare it.
    EXPECT_NE(p.birth_time, 0);

    // The tables and their fill values.
    for (int8_t slot : p.equip)
        EXPECT_EQ(slot, -1);
    for (int d : p.duration)
        EXPECT_EQ(d, 0);
    for (int a : p.attribute)
        EXPECT_EQ(a, 0);
    for (spell_type s : p.spells)
        EXPECT_EQ(s, SPELL_NO_SPELL);
    for (int s : p.spell_letter_slots)
        EXPECT_EQ(s, -1);
    for (int s : p.ability_slots)
        EXPECT_EQ(s, -1);
    for (int i = 0; i < NUM_SKILLS; ++i)
    {
        EXPECT_EQ(p.skills[i], 0);
        EXPECT_EQ(p.skill_order[i], 100);
        EXPECT_TRUE(p.skill_training[i]);
    }
    for (const item_record& item : p.inv)
    {
        EXPECT_EQ(item.base_type, OBJ_UNASSIGNED);
        EXPECT_EQ(item.quantity, 0);
        EXPECT_EQ(item.link, NON_ITEM);
        EXPECT_TRUE(item.inscription.empty());
    }

    // Owned records exist from the start.
    ASSERT_NE(p.kills, nullptr);
    ASSERT_NE(p.quiver, nullptr);
    EXPECT_EQ(p.quiver->m_last_used_type, AMMO_THROW);
    for (const item_record& item : p.quiver->m_last_used_of_type)
        EXPECT_FALSE(is_valid_item(item));
}

TEST(PlayerRecord, StatisticsRecordsKnowTheirPlaces)
{
    const player p;
    EXPECT_TRUE(p.global_statistics.is_global());
    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        EXPECT_EQ(p.branch_statistics[i].level_type, LEVEL_DUNGEON);
        EXPECT_EQ(p.branch_statistics[i].branch, i);
    }
    // Level kind k has the record k - 1; portal vaults are the fourth.
    for (int k = 0; k < NUM_SPECIAL_LEVEL_KINDS; ++k)
    {
        // Index 0 holds kind 1 and index 3 holds kind 4. These levels belong to no branch, hence
        // the -1, which must not be used as an index into the branch records.
        EXPECT_EQ(p.level_type_statistics[k].level_type, k + 1);
        EXPECT_EQ(p.level_type_statistics[k].branch, -1);
    }
    EXPECT_EQ(p.level_type_statistics[3].level_type, LEVEL_PORTAL_VAULT);
}

TEST(PlayerRecord, ResetGivesANewGame)
{
    const player fresh;
    player p;
    // Without this step the comparison would pass even if the reset did nothing.
    play_a_while(p);
    reset_player_record(p);
    expect_same_player(p, fresh);
}

TEST(PlayerRecord, ResetLeavesWhatStartUpFills)
{
    player p;
    // These fields keep their values through reset_player_record(), so a caller that wants them
    // fresh has to set them itself. play_a_while() leaves them alone; if it changed them, the
    // comparison with a fresh record in ResetGivesANewGame would fail.
    p.hp = 12;
    p.glyph = 'X';
    p.friendly_pickup = 3;
    p.time_taken = 15;
    p.base_view_radius = 6;
    p.spells_seen[10] = true;
    p.uniques_placed[20] = true;
    p.delay_queue.push_back(delay_queue_entry());
    reset_player_record(p);
    EXPECT_EQ(p.hp, 12);
    EXPECT_EQ(p.glyph, 'X');
    EXPECT_EQ(p.friendly_pickup, 3);
    EXPECT_EQ(p.time_taken, 15);
    EXPECT_EQ(p.base_view_radius, 6);
    EXPECT_TRUE(p.spells_seen[10]);
    EXPECT_TRUE(p.uniques_placed[20]);
    EXPECT_EQ(p.delay_queue.size(), 1u);
}

TEST(PlayerRecord, ResetReplacesTheQuiverAndEmptiesTheKills)
{
    player p;
    play_a_while(p);
    // The address shows that the kill records are emptied in place, so a pointer to them stays
    // usable across a reset. For the quiver the test looks at the contents alone, so don't rely on
    // its address.
    const kill_records* kills_before = p.kills;
    reset_player_record(p);
    EXPECT_EQ(p.kills, kills_before);
    EXPECT_TRUE(p.kills->categories[KC_YOU].entries.empty());
    EXPECT_TRUE(p.kills->categories[KC_OTHER].ghosts.empty());
    EXPECT_EQ(p.quiver->m_last_used_type, AMMO_THROW);
    EXPECT_FALSE(is_valid_item(p.quiver->m_last_used_of_type[AMMO_SLING]));
}

TEST(PlayerRecord, ResetForgetsTheMadeArtefacts)
{
    // The flags live outside the record. Constructing a player clears them just as the reset does,
    // so the flag has to be set before p is built.
    set_unrandart_exist(5, true);
    player p;
    EXPECT_FALSE(get_unrandart_exist(5));
    // The highest index is used, so a clearing loop that ended one short would be noticed.
    set_unrandart_exist(NO_UNRANDARTS - 1, true);
    reset_player_record(p);
    EXPECT_FALSE(get_unrandart_exist(NO_UNRANDARTS - 1));
}

TEST(PlayerRecord, CopyOwnsItsOwnRecords)
{
    player source;
    play_a_while(source);
    // Holding the copy by pointer allows it to be destroyed in the middle of the test.
    auto copy = std::make_unique<player>(source);
    expect_same_player(*copy, source);
    EXPECT_NE(copy->kills, source.kills);
    EXPECT_NE(copy->quiver, source.quiver);

    // Changing or destroying the copy leaves the source alone.
    copy->kills->categories[KC_YOU].entries[kill_key{5, KILL_MOD_NONE}].count = 99;
    copy->quiver->m_last_used_type = AMMO_BOW;
    copy->inv[0].inscription = "theirs";
    // Destroying the copy frees the records it owns. If it shared them with the source, the checks
    // below would read freed memory.
    copy.reset();
    // The parentheses around the key are needed: braces do not shield a comma from the
    // preprocessor, which would split the macro's argument there.
    EXPECT_EQ(source.kills->categories[KC_YOU].entries[(kill_key{5, KILL_MOD_NONE})].count, 2);
    EXPECT_EQ(source.quiver->m_last_used_type, AMMO_SLING);
    EXPECT_EQ(source.inv[0].inscription, "mine");
}

TEST(PlayerRecord, CopyingLeavesTheGameAlone)
{
    // The save-file chooser copies the player aside; that must not forget
    // which artefacts the game in progress has made.
    set_unrandart_exist(7, true);
    // Default construction clears the flags, so the copy constructor must not take over that step.
    // The assignment back to `you` is held to the same rule.
    const player aside(you);
    EXPECT_TRUE(get_unrandart_exist(7));
    you = aside;
    EXPECT_TRUE(get_unrandart_exist(7));
    // The flags are global, so this one is taken back for the tests that follow.
    set_unrandart_exist(7, false);
}

TEST(PlayerRecord, AssignmentKeepsTheOwnedRecordsInPlace)
{
    player source;
    play_a_while(source);
    player target;
    kill_records* kills = target.kills;
    quiver_state* quiver = target.quiver;

    // Assignment fills the records that the target already owns. Taking over the source's pointers
    // instead would give one record two owners and lose the target's own.
    target = source;
    EXPECT_EQ(target.kills, kills);
    EXPECT_EQ(target.quiver, quiver);
    expect_same_player(target, source);
}

TEST(PlayerRecord, SelfAssignmentChangesNothing)
{
    player p;
    play_a_while(p);
    // The reference copy has to be made first, since p is both source and target below.
    const player before(p);
    kill_records* kills = p.kills;
    quiver_state* quiver = p.quiver;
    // Going through a reference keeps compilers from warning about a plain p = p.
    player& alias = p;
    // An assignment that emptied the target's records before reading the source would lose the
    // kills and the quiver here.
    p = alias;
    EXPECT_EQ(p.kills, kills);
    EXPECT_EQ(p.quiver, quiver);
    expect_same_player(p, before);
}

TEST(PlayerRecord, CopiedAndResetTwiceIsFresh)
{
    const player fresh;
    player played;
    play_a_while(played);
    player copy(played);
    // The second reset works on what the first one left, in a record whose owned parts came from a
    // copy. It must find them usable and change nothing more.
    reset_player_record(copy);
    reset_player_record(copy);
    expect_same_player(copy, fresh);

    player assigned;
    // The same is repeated for a record filled by assignment, which reaches its contents by
    // another path than the copy constructor.
    assigned = played;
    reset_player_record(assigned);
    reset_player_record(assigned);
    expect_same_player(assigned, fresh);
}

TEST(PlayerRecord, EscapedDeathLastsOneTurn)
{
    player p;
    p.escaped_death_cause = DEATH_MON;
    p.escaped_death_aux = "a dragon";
    EXPECT_TRUE(p.did_escape_death());
    // This ends the escape without a full reset and clears the text together with the cause, so no
    // old text can be shown with a later escape.
    reset_turn_damage_record(p);
    EXPECT_FALSE(p.did_escape_death());
    EXPECT_TRUE(p.escaped_death_aux.empty());
}

TEST(PlayerRecordDeathTest, TablesCheckTheirIndex)
{
    player p;
    // NUM_DURATIONS is one past the last entry; without the check the write would land outside the
    // table.
    EXPECT_DEATH(p.duration[NUM_DURATIONS] = 1, testing::HasSubstr("index < SIZE"));
    EXPECT_DEATH(p.inv[ENDOFPACK].quantity = 1, testing::HasSubstr("index < SIZE"));
    // An index below zero is refused with the same message as one past the end. This matters for
    // equip, whose stored values use -1 for an empty slot.
    EXPECT_DEATH(p.equip[-1] = 0, testing::HasSubstr("index < SIZE"));
    EXPECT_DEATH(p.level_type_statistics[NUM_SPECIAL_LEVEL_KINDS].branch = 0,
                 testing::HasSubstr("index < SIZE"));
}

TEST(PlaceStatisticsDeathTest, ChecksPlaceAndCounts)
{
    place_statistics unset;
    // A new record is neither global nor tied to a place, and is refused as it stands. HasSubstr
    // compares plain text, so the brackets need no escaping.
    EXPECT_DEATH(unset.assert_valid(), testing::HasSubstr("is_global()"));
    unset.set_global();
    // A global record with its counts at 0 is valid. This call runs outside EXPECT_DEATH, so a
    // failed check would abort the whole test program.
    unset.assert_valid();

    place_statistics labyrinth;
    labyrinth.level_type = LEVEL_LABYRINTH;
    labyrinth.branch = -1;
    // For a labyrinth the visits and the levels seen must agree, so 3 against 2 is refused.
    labyrinth.num_visits = 3;
    labyrinth.levels_seen = 2;
    EXPECT_DEATH(labyrinth.assert_valid(), testing::HasSubstr("num_visits == levels_seen"));

    place_statistics turns;
    turns.set_global();
    // The total must equal the sum of its parts. turns_other is the one part set, so 5 stands
    // against 4.
    turns.turns_total = 5;
    turns.turns_other = 4;
    EXPECT_DEATH(turns.assert_valid(), testing::HasSubstr("turns_total =="));

    place_statistics visits;
    visits.set_global();
    // One visit with no level seen is a contradiction, for the global record too.
    visits.num_visits = 1;
    EXPECT_DEATH(visits.assert_valid(), testing::HasSubstr("num_visits == 0"));
}

TEST(PlayerRecord, WizardModeFollowsTheWizModeOption)
{
    // The options are shared by the whole program, so the old value is kept and put back at the
    // end.
    const int saved = options.wiz_mode;
    const struct
    {
        int wiz_mode; // 0 "never", 1 "no", 2 "yes"
        bool wizard;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases)
    {
        options.wiz_mode = c.wiz_mode;
        player p;
        // The field first gets the opposite of the expected value; otherwise a reset that left it
        // alone could pass by chance.
        p.wizard = !c.wizard;
        reset_player_record(p);
        EXPECT_EQ(p.wizard, c.wizard) << c.wiz_mode;
    }
    options.wiz_mode = saved;
}
