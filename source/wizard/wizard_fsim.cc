/*
 * Measures combat by playing many rounds against one specially created monster and appending
 * tables of averages to the statistics file. wizard_fight_simulation makes the target and picks
 * the attacking side; run_fight_simulation opens the file, swaps the player's stats and skills for
 * the configured ones, runs a simulation and puts them back. The simulations write one row for
 * each skill level and rely on that swap, because they overwrite skills without restoring them. A
 * false result travels up from them and ends a run over several weapon kits.
 */
#include "wizard/wizard_fsim.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/melee.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/throw_item.h"
#include "item_rules/wield.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "levelgen/mon_create.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_rates.h"
#include "player/player_words.h"
#include "player/quiver.h"
#include "player/skills2.h"
#include "world/env.h"

REVISION("$Rev: 10654 $");

// The worm, the target when the option names no monster.
static const int DEFAULT_TARGET_TYPE = 22;
// Counts as no monster when a name is looked up, and fills the request's base type when the target
// is created.
static const int NO_MONSTER_TYPE = 250;
static const int MAX_SKILL_ROW = 27;
// Given to the target as current and maximum hit points, so that a single attack is unlikely to
// kill it; player attacks refill it before each round.
static const int TARGET_HIT_POINTS = 500;
static const int ESCAPE_KEY = 27;

// Keeps a stat between 1 and 127, the largest value an int8_t holds, since the result is cast to
// that type. 0 and -5 become 1, 18 stays 18, and 200 becomes 127 instead of wrapping to a negative
// number.
int fsim_clamp_stat(int value) { return value <= 0 ? 1 : value < 128 ? value : 127; }

std::string fsim_timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a usable clock the text is empty, and the heading is written with nothing between
    // its last brackets.
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return "";
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The hour is padded with a
    // blank and not a zero, as in " 9:07:02".
    return make_stringf("%4d%02d%02d/%2d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// Null means that nothing is wielded; a slot outside the pack counts as that too. The pointer
// leads into the pack itself, so it should be fetched again after the weapon changes.
static const item_record* wielded_item()
{
    const int slot = you.equip[EQ_WEAPON];
    return slot >= 0 && slot < ENDOFPACK ? &you.inv[slot] : nullptr;
}

static std::string plain_name(const item_record& item) { return item_name(item, DESC_PLAIN); }

// The pack slot of the missiles a launcher fires: the given slot, else the
// quiver's next one.
static int missile_for_launcher(int missile_slot)
{
    return missile_slot != -1 ? missile_slot : quiver_next_item(you.quiver, nullptr);
}

// The text for the heading and the progress messages: "unarmed", the name of the item, or launcher
// and missile joined by "with". Without a wielded item a slot other than -1 is used as a pack
// index unchecked, so it must be a valid one.
std::string fsim_weapon_text(int missile_slot)
{
    const item_record* weapon = wielded_item();
    if (!weapon)
        return missile_slot == -1 ? "unarmed" : plain_name(you.inv[missile_slot]);
    std::string text = plain_name(*weapon);
    if (is_launcher(weapon))
    {
        const int missile = missile_for_launcher(missile_slot);
        // The quiver may have nothing to offer, so its answer is checked before it is used as an
        // index; the launcher is then named alone.
        if (missile >= 0 && missile < ENDOFPACK)
            text += " with " + plain_name(you.inv[missile]);
    }
    return text;
}

// The skill the rows vary.
static int simulated_skill(int missile_slot)
{
    // Serves only the label in the heading; the rows set the skills on their own. For a launcher
    // it is the launcher's skill that counts, not the missile's, and a wielded item that is no
    // weapon is labelled as unarmed combat.
    const item_record* weapon = wielded_item();
    if (!weapon)
        return missile_slot != -1 ? range_skill(you.inv[missile_slot]) : SK_UNARMED_COMBAT;
    if (weapon->base_type != OBJ_WEAPONS)
        return SK_UNARMED_COMBAT;
    return is_launcher(weapon) ? range_skill(*weapon) : weapon_skill(*weapon);
}

static std::string species_name()
{
    // The name depends on the experience level, so during a run it follows the simulated level and
    // not the player's own.
    return species_display_name(you.species, you.experience_level);
}

void write_target_block(std::FILE* file, const monsters& target)
{
    std::fprintf(file, "Monster   : %s\n", target.name(DESC_PLAIN, true).c_str());
    std::fprintf(file, "HD        : %d\n", target.hit_dice);
    std::fprintf(file, "AC        : %d\n", target.ac);
    std::fprintf(file, "EV        : %d\n", target.ev);
    std::fprintf(file, "\n");
}

// Must run after run_fight_simulation has put the configured stats in place, because it prints
// whatever you holds at that moment. The column titles differ by side and belong to the rows of
// the matching simulation.
static void write_section_head(std::FILE* file, const monsters& target, bool player_attacks,
                               int missile_slot)
{
    std::fprintf(file, "%s\n\n", GAME_VERSION_LINE);
    const std::string stamp = fsim_timestamp();
    if (player_attacks)
        std::fprintf(file, "Combat simulation: %s %s vs. %s (%ld rounds) (%s)\n",
                     species_name().c_str(), you.class_name, target.name(DESC_PLAIN, true).c_str(),
                     static_cast<long>(options.fsim_rounds), stamp.c_str());
    else
        std::fprintf(file, "Combat simulation: %s vs. %s %s (%ld rounds) (%s)\n",
                     target.name(DESC_PLAIN, false).c_str(), species_name().c_str(), you.class_name,
                     static_cast<long>(options.fsim_rounds), stamp.c_str());
    std::fprintf(file, "Experience: %d\n", you.experience_level);
    std::fprintf(file, "Strength  : %d\n", you.stat_str);
    std::fprintf(file, "Intel.    : %d\n", you.stat_int);
    std::fprintf(file, "Dexterity : %d\n", you.stat_dex);
    std::fprintf(file, "Base speed: %d\n", player_speed_factor());
    std::fprintf(file, "\n");
    write_target_block(file, target);
    if (player_attacks)
    {
        std::fprintf(file, "Weapon    : %s\n", fsim_weapon_text(missile_slot).c_str());
        std::fprintf(file, "Skill     : %s\n", skill_label(simulated_skill(missile_slot)));
        std::fprintf(file, "\n");
        std::fprintf(file, "Skill | Accuracy | Av.Dam | Av.HitDam | Eff.Dam | Max.Dam | Av.Time\n");
    }
    else
        std::fprintf(
            file, "AC | EV | Dod | Arm | Acc | Av.Dam | Av.HitDam | Eff.Dam | Max.Dam | Av.Time\n");
}

// Escape waiting between rows ends the run.
static bool cancel_requested()
{
    // Asks for a key only when one is waiting, so the simulation never stops to wait for input.
    // Any other key is read and dropped, and the run goes on.
    if (!key_waiting() || get_key() != ESCAPE_KEY)
        return false;
    mpr("Canceling simulation\n");
    return true;
}

namespace
{
// The running sums for one table row. Averages are worked out only when the row is written, so
// nothing is rounded between rounds.
struct attack_totals
{
    long hits = 0;
    long damage = 0;
    long time = 0;
    int max_damage = 0;

    void add(bool hit, int dealt, int taken)
    {
        // A hit adds 1 and a miss 0. Damage and time are summed for misses as well, since the
        // averages per round need them.
        hits += hit;
        damage += dealt;
        time += taken;
        max_damage = std::max(max_damage, dealt);
    }
};
} // namespace

// One attack of the player on the target: whether it hit.
static bool player_attack_once(int target, int missile_slot, bool launcher)
{
    monsters& mon = menv[target];
    if (!launcher)
        return player_attacks_monster(target, true);

    beam bolt;
    // Adds a missile to make up for the one about to be fired, so that thousands of rounds do not
    // use up the stack.
    inc_inv_item_quantity(missile_slot, 1, false);
    // The target is filled in beforehand so that throw_item has its aim and need not ask for one
    // in every round.
    target_choice aim;
    aim.valid = true;
    aim.is_target = true;
    aim.target = mon.pos();
    bolt.target = mon.pos();
    return throw_item(bolt, missile_slot, true, THROW_NO_BONUS, &aim);
}

// Writes a row for each skill level from 0 to 27. Returns false when there are no missiles or
// Escape was pressed; the rows finished by then stay in the file. The skills are left at the last
// row's values for the caller to restore.
bool simulate_player_attacks(std::FILE* file, int target, int missile_slot)
{
    monsters& mon = menv[target];
    write_section_head(file, mon, true, missile_slot);
    const std::string weapon_text = fsim_weapon_text(missile_slot);
    const item_record* weapon = wielded_item();
    const bool launcher = is_launcher(weapon);
    const long rounds = options.fsim_rounds;

    for (int level = 0; level <= MAX_SKILL_ROW; ++level)
    {
        mesclr(true);
        mpr_literal(format_whole("Calculating average damage for %s at skill %d",
                                 weapon_text.c_str(), level),
                    MSGCH_PLAIN);

        int slot = missile_slot;
        if (launcher)
        {
            // The slot is worked out anew for each row, as the quiver may name another item after
            // the shots of the row before.
            slot = missile_for_launcher(missile_slot);
            if (slot == ENDOFPACK || slot == -1)
            {
                mpr("No suitable missiles for combat simulation.");
                return false;
            }
            you.skills[range_skill(*weapon)] = static_cast<unsigned char>(level);
            // The supporting skill grows along with the main one but reaches only 15 when that
            // reaches 27. The division drops the fraction: level 9 gives 5, and level 10 gives 150
            // / 27, also 5.
            you.skills[SK_THROWING] = static_cast<unsigned char>(level * 15 / 27);
        }
        else
        {
            const int skill = weapon ? weapon_skill(*weapon) : SK_UNARMED_COMBAT;
            you.skills[skill] = static_cast<unsigned char>(level);
            you.skills[SK_FIGHTING] = static_cast<unsigned char>(level * 15 / 27);
        }

        attack_totals totals;
        // Attacks can make the player hungrier, so the value from before the row is put back after
        // each round.
        const int nutrition = you.nutrition;
        bool saved = false;
        // Silences the messages of all the rounds. They must be turned on again before the row
        // ends, or the cancel message and the progress text would be lost.
        suppress_messages(saved);
        for (long round = 0; round < rounds && mon.alive(); ++round)
        {
            // Refilling the target each round keeps it alive and makes max_hp - hp the damage of
            // this one attack alone.
            mon.hp = mon.max_hp;
            // The time has to start afresh each round because an attack may change it; what it
            // holds afterwards is added as the time of that attack.
            you.time_taken = player_speed_factor();
            const bool hit = player_attack_once(target, slot, launcher);
            totals.add(hit, mon.max_hp - mon.hp, you.time_taken);
            you.nutrition = nutrition;
        }
        restore_messages(saved);

        // Whole-number division: 750 units over 100 rounds give an average of 7. The effective
        // damage uses this rounded figure, so it agrees with the time shown in the row.
        const long average_time = totals.time / rounds;
        // The damage dealt in one turn of the player's normal length. With a speed factor of 10,
        // 1500 damage in 100 rounds and an average time of 7, it is 10 * 1500 / 7 / 100, about
        // 21.43. An average time of 0 gives 0 instead of a division by zero.
        const double eff = average_time ? static_cast<double>(player_speed_factor()) * totals.damage
                                              / average_time / rounds
                                        : 0.0;
        // The accuracy is a whole percentage with the fraction dropped, so 2 hits in 3 rounds show
        // as 66. The damage per hit is 0 when nothing hit.
        std::fprintf(file, " %-5s|  %3ld%%    |  %5.2f |    %5.2f  |   %5.2f |   %3d   |   %2ld\n",
                     make_stringf("%2d", level).c_str(), totals.hits * 100 / rounds,
                     static_cast<double>(totals.damage) / rounds,
                     totals.hits ? static_cast<double>(totals.damage) / totals.hits : 0.0, eff,
                     totals.max_damage, average_time);
        // Each row is flushed as it is finished, so the results so far are in the file even if the
        // rest of a long run is lost.
        std::fflush(file);
        if (cancel_requested())
            return false;
    }
    mpr_literal(format_whole("Done fight simulation with %s", weapon_text.c_str()), MSGCH_PLAIN);
    return true;
}

// Sets both skills each time, so that the one not being varied is really at 0. The player's hit
// points are borrowed for the row and given back before it is written.
static void write_defence_row(std::FILE* file, monsters& mon, int dodging, int armour)
{
    you.skills[SK_DODGING] = static_cast<unsigned char>(dodging);
    you.skills[SK_ARMOUR] = static_cast<unsigned char>(armour);
    const int hp = you.hp;
    const int hp_max = you.hp_max;
    const long rounds = options.fsim_rounds;

    attack_totals totals;
    bool saved = false;
    suppress_messages(saved);
    for (long round = 0; round < rounds && mon.alive(); ++round)
    {
        // Filling up before each attack keeps the player alive, and makes 5000 - hp the damage of
        // this attack alone.
        you.hp = you.hp_max = 5000;
        monster_attack(mon, true);
        const int dealt = 5000 - you.hp;
        // A hit is recognised only by its damage, so an attack that lands but deals none counts as
        // a miss. The time is passed as 0 because the row derives it from the monster's speed.
        totals.add(dealt != 0, dealt, 0);
    }
    restore_messages(saved);
    you.hp = hp;
    you.hp_max = hp_max;

    const double average = static_cast<double>(totals.damage) / rounds;
    // Armour and evasion are read here while this row's skills are still set, so they show their
    // effect. Damage is scaled to 10 units of time: an average of 6 at speed 15 gives 9.00, and
    // the time column shows 100 / 15, cut to 6. Speed 0 shows a time of 0.
    std::fprintf(
        file, "%2d   %2d    %2d   %2d   %3ld%%   %5.2f      %5.2f      %5.2f      %3d       %2d\n",
        player_armour_total(), player_evasion(), dodging, armour, totals.hits * 100 / rounds,
        average, totals.hits ? static_cast<double>(totals.damage) / totals.hits : 0.0,
        mon.speed * average / 10, totals.max_damage, mon.speed ? 100 / mon.speed : 0);
    std::fflush(file);
}

// Makes two passes of 28 rows, first dodging with armour at 0, then armour with dodging at 0. The
// slot goes unused and is there only so that both simulations fit the same function type.
bool simulate_target_attacks(std::FILE* file, int target, int /*missile_slot*/)
{
    monsters& mon = menv[target];
    write_section_head(file, mon, false, -1);
    const std::string name = mon.name(DESC_PLAIN, false);
    for (const bool by_dodging : {true, false})
    {
        for (int level = 0; level <= MAX_SKILL_ROW; ++level)
        {
            mesclr(true);
            mpr_literal(format_whole("Calculating average damage for %s at %s %d", name.c_str(),
                                     by_dodging ? "dodging" : "armour", level),
                        MSGCH_PLAIN);
            write_defence_row(file, mon, by_dodging ? level : 0, by_dodging ? 0 : level);
            if (cancel_requested())
                return false;
        }
    }
    mpr_literal(format_whole("Done defence simulation with %s", name.c_str()), MSGCH_PLAIN);
    return true;
}

// Returns whether the simulation ran to its end. The file is opened before the player is touched,
// so a failure to open it has nothing to undo.
bool run_fight_simulation(int target, int missile_slot, fight_simulation simulation)
{
    std::string why;
    std::FILE* file = append_file_safely(FIGHT_STAT_FILE, &why);
    if (!file)
    {
        mprf_channel(MSGCH_ERROR, "Can't write fight.stat: %s", why.c_str());
        return false;
    }

    // Only skills, stats and level are kept here. A simulation that changes anything else, such as
    // hit points or nutrition, must put it back itself.
    const FixedVector<unsigned char, NUM_SKILLS> skills = you.skills;
    const int8_t str = you.stat_str, intel = you.stat_int, dex = you.stat_dex;
    const int level = you.experience_level;

    // Clearing the skills makes the table depend on the rows' own levels and not on what this
    // player has trained.
    for (int skill = 0; skill < 40; ++skill)
        you.skills[skill] = 0;
    // A configured level of 0 becomes 1 and one of 40 becomes 27.
    you.experience_level = std::clamp(options.fsim_xl, 1, 27);
    you.stat_str = static_cast<int8_t>(fsim_clamp_stat(options.fsim_str));
    you.stat_int = static_cast<int8_t>(fsim_clamp_stat(options.fsim_int));
    you.stat_dex = static_cast<int8_t>(fsim_clamp_stat(options.fsim_dex));

    const bool finished = simulation(file, target, missile_slot);

    // Runs for a finished and a cancelled simulation alike, so a simulation must always come back
    // by returning. The closing line is then written in both cases and keeps the sections of the
    // file apart.
    you.skills = skills;
    you.stat_str = str;
    you.stat_int = intel;
    you.stat_dex = dex;
    you.experience_level = level;
    std::fprintf(file, "-----------------------------------\n\n");
    std::fclose(file);
    return finished;
}

// The first pack slot holding an item whose name contains the text.
static int pack_slot_named(const std::string& text)
{
    // The lowest slot wins and case matters. An empty text would match the first item of the pack,
    // so the caller must not pass one.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (is_valid_item(you.inv[slot])
            && plain_name(you.inv[slot]).find(text) != std::string::npos)
            return slot;
    return -1;
}

// Takes an entry of the form weapon/missile: "bow / arrow" wields the bow and returns the slot of
// the arrows. Without a slash the whole entry is the weapon, and with nothing before the slash the
// hands are emptied.
int equip_kit_entry(const std::string& entry)
{
    const size_t slash = entry.find('/');
    const std::string weapon = trimmed_string(entry.substr(0, slash));
    const std::string missile =
        slash == std::string::npos ? "" : trimmed_string(entry.substr(slash + 1));

    if (weapon.empty())
        unwield_effects(false);
    else
    {
        const int slot = pack_slot_named(weapon);
        if (slot != -1 && you.equip[EQ_WEAPON] != slot)
        {
            wield_command(true, slot, false, false, true);
            // Success is judged by what is in hand afterwards, so a refusal for whatever reason is
            // caught here.
            if (you.equip[EQ_WEAPON] != slot)
                return FSIM_CANNOT_WIELD;
        }
    }
    // -1 covers both a missile that was not named and one that is not in the pack. With a launcher
    // the quiver then chooses.
    return missile.empty() ? -1 : pack_slot_named(missile);
}

// Creates the one target that every run of this command shares, and removes it at the end.
// target_attacks is tested first, so with_kit has no effect when both are set.
void wizard_fight_simulation(bool with_kit, bool target_attacks)
{
    std::string wanted = options.fsim_mons;
    int type = monster_type_by_name(wanted, false);
    // An unknown name is no error; the simulation goes ahead against the default monster.
    if (type == -1 || type == NO_MONSTER_TYPE)
        type = DEFAULT_TARGET_TYPE;

    placement_request request;
    request.type = type;
    request.base_type = NO_MONSTER_TYPE;
    request.behaviour = BEH_HOSTILE;
    request.pos = you.pos();
    // The target starts out hostile but without a foe.
    request.foe = MHITNOT;
    request.power = you.your_level;
    request.proximity = 0;
    request.level_type = you.level_type;
    const int target = create_monster_near(request, true);
    if (target == -1)
    {
        mpr("Failed to create punching bag");
        return;
    }
    monsters& mon = menv[target];
    mon.hp = mon.max_hp = TARGET_HIT_POINTS;
    // The simulated attacks must train nothing.
    you.exp_pool = 0;

    if (target_attacks)
        run_fight_simulation(target, -1, simulate_target_attacks);
    else if (with_kit)
    {
        // The entries run in the order given, and each adds its own section to the file. A weapon
        // that cannot be wielded ends the whole series, as does a run that was cancelled or found
        // no missiles.
        for (const std::string& entry : options.fsim_kit)
        {
            const int slot = equip_kit_entry(entry);
            if (slot == FSIM_CANNOT_WIELD)
            {
                mprf_channel(MSGCH_PLAIN, "Aborting sim on %s", entry.c_str());
                break;
            }
            if (!run_fight_simulation(target, slot, simulate_player_attacks))
                break;
        }
    }
    else
        run_fight_simulation(target, -1, simulate_player_attacks);

    // The target is taken off the level only if it outlived the attacks; otherwise it is already
    // dead and must not die a second time.
    if (mon.alive())
        monster_death(mon, KILL_REMOVED, MHITNOT, false, false);
}
