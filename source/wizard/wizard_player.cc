/*
 * Edits the player character directly, from skills, experience and stats through god, hunger,
 * species and health to durations and mutations. Most commands ask a question, turn the answer
 * into a number or a table entry, and then either write fields of `you` themselves or hand the
 * work to an ordinary game routine. Where fields are written directly, the totals, maxima and
 * redraw flags that depend on them have to be brought up to date afterwards, so that order matters
 * throughout. Names are compared in lower case, usually by partial match. Some commands also end a
 * running command repetition, so that a failed or finished answer isn't played again.
 */
#include "wizard/wizard_player.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "combat/ouch.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "dungeon_rules/terrain_change.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "frontend/tiledoll.h"
#include "game/character_setup.h"
#include "item_rules/card_effects.h"
#include "item_rules/item_knowledge.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "magic/spl-cast-perform.h"
#include "monsters/monster_record.h"
#include "player/aptitudes.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/mutation_table.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player_rules/demonic_powers.h"
#include "player_rules/experience.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/mutate.h"
#include "player_rules/skills.h"
#include "religion/piety.h"
#include "religion/prayer.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "wizard/wizard.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10654 $");

static const int WIZARD_LINE_SIZE = 80;
// The highest experience level the level command takes; a larger target is turned away, not
// lowered to this.
static const int MAX_LEVEL = 27;
// The skill level is kept in one byte.
static const int MAX_STORED_SKILL_LEVEL = 255;

static void okay_then() { stock_message(STOCK_OK_THEN); }
static void stop_repetition() { yorel_state.stop_cmd_repetition(""); }

// A line with the prompt's own history of ten lines; false when cancelled.
static bool read_history_line(input_history& history, std::string& line,
                              int size = WIZARD_LINE_SIZE)
{
    // Only a result of 0 counts as a finished line. A true result says nothing about the text
    // being non-empty, so callers that need some text test for that themselves.
    return read_line_with_prompt(line, size, screen_columns(), &history) == 0;
}

// Gives back only the text, so an empty line is the callers' one sign that nothing was chosen.
static std::string read_plain_line()
{
    std::string line;
    get_input_line(line, WIZARD_LINE_SIZE);
    return line;
}

static void redraw_player_title() { redraw_title_line(you.your_name, title_of_player()); }

// ---- skills

void wizard_practise_skill()
{
    const int skill = wizard_prompt_skill("Which skill (by name)? ");
    if (skill == -1)
    {
        mpr("That skill doesn't seem to exist.");
        return;
    }
    mpr("Exercising...");
    // Goes through the ordinary practice routine, unlike the commands below, which overwrite
    // points and level by way of set_skill_level.
    practise_skill(skill, 100);
}

// The points of a skill level for the player's species.
static void set_skill_level(int skill, int level)
{
    // Multiplying before dividing keeps the fraction until the end, and the added point makes up
    // for what the division cuts off. With 25 points needed and an aptitude of 110, 2750 / 100
    // gives 27, and the result is 28, not less than the exact 27.5.
    you.skill_points[skill] = skill_exp_needed(level) * aptitude_of(skill, you.species) / 100 + 1;
    // The cast keeps only one byte, so callers must limit the level to 0 to 255 beforehand; both
    // do.
    you.skills[skill] = static_cast<unsigned char>(level);
}

void wizard_all_skills_to_level()
{
    int level = wizard_prompt_int("Set all skills to what level? ", true);
    if (level < 0)
    {
        okay_then();
        return;
    }
    // A level that is too high is lowered here, whereas wizard_skill_to_level takes anything that
    // fits the byte.
    level = std::min(level, MAX_SKILL_LEVEL);
    for (int skill = 0; skill < NUM_SKILLS; ++skill)
        if (!is_invalid_skill(skill))
            set_skill_level(skill, level);
    redraw_player_title();
    // Runs once after the loop, when all points are final. The maxima and flags that follow are
    // those the single-skill command refreshes case by case.
    calc_total_skill_points();
    recompute_max_hp();
    recompute_max_mp();
    you.redraw_armour_class = true;
    you.redraw_evasion = true;
}

void wizard_skill_to_level()
{
    const int skill = wizard_prompt_skill("Which skill (by name)? ");
    if (skill == -1)
    {
        mpr("That skill doesn't seem to exist.");
        return;
    }
    mpr(skill_label(skill));
    const int level = wizard_prompt_int("To what level? ", true);
    // 256 would be stored as 0 in the byte of you.skills, so anything above 255 is treated like a
    // cancelled prompt.
    if (level < 0 || level > MAX_STORED_SKILL_LEVEL)
    {
        okay_then();
        return;
    }

    // Must be read before set_skill_level overwrites it, since the closing message compares the
    // two levels.
    const int old_level = you.skills[skill];
    set_skill_level(skill, level);
    calc_total_skill_points();
    redraw_player_title();

    // Refreshes only what hangs on the changed skill. A skill that gains an influence on hit
    // points, magic points, armour class or evasion needs a case here, or the old value stays in
    // use.
    switch (skill)
    {
    case SK_FIGHTING:
        recompute_max_hp();
        break;
    case SK_ARMOUR:
        you.redraw_armour_class = true;
        you.redraw_evasion = true;
        break;
    case SK_DODGING:
        you.redraw_evasion = true;
        break;
    case SK_SPELLCASTING:
    case SK_INVOCATIONS:
    case SK_EVOCATIONS:
        recompute_max_mp();
        break;
    default:
        break;
    }

    // Setting a skill to the level it already has still does something: its points go back to the
    // start of that level, hence "Reset".
    const char* change = level > old_level ? "Increased" : level < old_level ? "Lowered" : "Reset";
    mprf_channel(MSGCH_PLAIN, "%s %s to skill level %d.", change, skill_label(skill), level);
    if (skill == SK_STEALTH && level == MAX_SKILL_LEVEL)
        mpr("If you set the stealth skill to a value higher than 27, hide mode is activated, and "
            "monsters won't notice you.");
}

// ---- experience and stats

void wizard_change_experience_level()
{
    // Static, so that earlier answers can be recalled at the next call; the commands that keep a
    // history each have their own.
    static input_history history(10);
    mpr("Enter new experience level: ", MSGCH_PROMPT);
    std::string line;
    if (!read_history_line(history, line, 30))
    {
        okay_then();
        return;
    }
    const int target = wizard_parse_int(line, false);
    // The present level is refused along with those out of range, so the code below has only a
    // rise or a drop to deal with.
    if (target < 1 || target > MAX_LEVEL || target == you.experience_level)
    {
        okay_then();
        return;
    }

    bool saved = false;
    // Pairs with restore_messages at the end, which takes `saved` back. A return added between the
    // two would leave the messages suppressed.
    suppress_messages(saved);
    if (target > you.experience_level)
    {
        while (you.experience_level < target)
        {
            // The experience is put past a threshold and the ordinary routine then makes the level
            // change, so its gains are not jumped over. The loop relies on that call to raise
            // you.experience_level; at one level a pass, going from 5 to 8 looks up 7, 8 and 9.
            you.experience = experience_for_level(you.experience_level + 2) + 1;
            experience_level_change(true);
        }
    }
    else
    {
        you.hp = you.hp_max;
        while (you.experience_level > target)
        {
            // Both values are lifted to at least 5 before each lost level, and to at least 1 after
            // the last, so a character with few hit points comes through a long drop without
            // ending at 0 or below.
            you.hp = std::max(you.hp, 5);
            you.hp_max = std::max(you.hp_max, 5);
            lose_level();
        }
        you.hp = std::max(you.hp, 1);
        you.hp_max = std::max(you.hp_max, 1);
        you.hp_rot_offset = std::max(you.hp_rot_offset, 5000);
        // Comes after hp_max has its final value, because the floor is built from it: with an
        // hp_max of 30, the offset ends at 5030 or more.
        you.hp_gain_offset = std::max(you.hp_gain_offset, you.hp_max + 5000);
    }
    restore_messages(saved);
}

// Limits the value while it is still an int. 200 becomes 127 and -3 becomes 1; cast first, 200
// would turn into a negative stat.
static int8_t clamp_stat(int value) { return static_cast<int8_t>(std::clamp(value, 1, 127)); }

void wizard_set_str_int_dex()
{
    static input_history history(10);
    mpr("Enter values for Str, Int, Dex (space separated): ", MSGCH_PROMPT);
    std::string line;
    if (!read_history_line(history, line))
        return;

    // The present stats are the defaults, as sscanf leaves alone what it can't read: "18 12" sets
    // Str and Int and keeps Dex, and a line without numbers keeps all three.
    int values[3] = {you.stat_str, you.stat_int, you.stat_dex};
    std::sscanf(line.c_str(), "%d %d %d", &values[0], &values[1], &values[2]);
    // Current and maximum value are written together, so the two are equal afterwards, also for a
    // stat that wasn't typed.
    you.stat_str = you.stat_str_max = clamp_stat(values[0]);
    you.stat_int = you.stat_int_max = clamp_stat(values[1]);
    you.stat_dex = you.stat_dex_max = clamp_stat(values[2]);
    you.redraw_str = you.redraw_int = you.redraw_dex = true;
    you.redraw_evasion = true;
}

// ---- cards, gods, hunger

void wizard_card_effect()
{
    static input_history history(10);
    mpr("Which card? ", MSGCH_PROMPT);
    std::string line;
    if (!read_history_line(history, line))
    {
        mpr("Unknown card.");
        return;
    }
    const std::string wanted = lowercase_string(line);
    // The first card in number order whose name contains the text is used, so a short text may
    // find an earlier card than the one wanted.
    for (int card = 0; card < CARD_COUNT; ++card)
    {
        if (lowercase_string(card_name(card)).find(wanted) != std::string::npos)
        {
            card_effect(card, 2, true);
            return;
        }
    }
    mpr("Unknown card.");
}

void wizard_choose_god()
{
    mpr("Which god (by name)? ", MSGCH_PROMPT);
    const std::string line = read_plain_line();
    if (line.empty())
        return;
    const std::string wanted = lowercase_string(line);
    for (int god = GOD_ZIN; god < NUM_GODS; ++god)
    {
        if (lowercase_string(god_display_name(god)).find(wanted) == std::string::npos)
            continue;
        // The religion isn't set here. The player's square becomes an altar of the god and the
        // prayer then does the rest, so the altar must be in place before pray() is called.
        // Nothing here puts the old terrain back.
        terrain_changed_at(you.pos(), altar_for_god(god), false, false, false);
        pray();
        return;
    }
    mpr("That god doesn't seem to be taking followers today.");
}

void wizard_choose_hunger()
{
    // Ghouls aren't offered Full and Engorged, but the switch below takes those keys from them
    // too; the check at the end answers that case.
    const bool ghoul = you.species == SP_GHOUL;
    mprf_channel(MSGCH_PROMPT, "Set hunger state to s(T)arving, (N)ear starving, (H)ungry%s? ",
                 ghoul ? " or (S)atiated" : ", (S)atiated, (F)ull or (E)ngorged");
    const int key = getch_default();
    // Folds only A to Z, so 'T' works like 't' while any other key code passes through unchanged.
    const int c = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    switch (c)
    {
    case 't':
        you.nutrition = 500;
        break;
    case 'n':
        you.nutrition = 1200;
        break;
    case 'h':
        you.nutrition = 2400;
        break;
    case 's':
        you.nutrition = 5000;
        break;
    case 'f':
        you.nutrition = 8000;
        break;
    case 'e':
        you.nutrition = 12000;
        break;
    default:
        okay_then();
        break;
    }
    // Brings you.hunger_state in line with the new nutrition; the ghoul check below reads that
    // state and so has to come after.
    update_hunger_state(false);
    if (ghoul && you.hunger_state > HUNGER_HUNGRY)
        mpr("Ghouls can never be full or above!");
}

void wizard_raise_piety()
{
    if (you.religion == GOD_NO_GOD)
    {
        mpr("You are not religious!");
        return;
    }
    if (you.religion == GOD_XOM)
    {
        // Xom's piety is rolled anew, from 0 to 200, instead of being raised. The gift timeout is
        // 0 one time in five and otherwise the sum of two rolls of 0 to 39, at most 78, so both
        // values fit their byte.
        you.piety = static_cast<uint8_t>(random2(201));
        int timeout = 0;
        if (!one_chance_in(5))
        {
            timeout = random2(40);
            timeout += random2(40);
        }
        you.gift_timeout = static_cast<uint8_t>(timeout);
        god_speaks(GOD_XOM, "You are now " + describe_xom_favour(false));
        return;
    }

    // The values from before the gain decide when the loop below may stop and which message
    // follows it.
    const int old_piety = you.piety;
    const int old_penance = you.penance[you.religion];
    if (old_penance == 0 && old_piety >= 200)
        mprf_channel(MSGCH_PLAIN, "Your piety (%d) is already %s maximum.", old_piety,
                     old_piety == 200 ? "at" : "above");
    // Piety rises in steps that may each be lost to the god's chance.
    for (int tries = 0; tries < 10000; ++tries)
    {
        gain_piety(50);
        // From a piety of 200 up, a single try is made. Below that the loop goes on until piety or
        // penance has moved, and the limit of 10000 tries ends it when neither ever does.
        if (old_piety > 199 || you.piety != old_piety || you.penance[you.religion] != old_penance)
            break;
    }

    if (old_penance)
        mprf_channel(MSGCH_PLAIN, "Congratulations, your penance was decreased from %d to %d!",
                     old_penance, you.penance[you.religion]);
    else if (you.piety > old_piety)
        mprf_channel(MSGCH_PLAIN, "Congratulations, your piety went from %d to %d!", old_piety,
                     you.piety);
}

// ---- spells

// A spell cast that came to nothing ends a repetition.
static void cast_wizard_spell(spell_type spell)
{
    if (perform_spell(spell, 0, false) == CAST_ABORT)
        stop_repetition();
}

void wizard_cast_by_number()
{
    const int number = wizard_prompt_int("Cast which spell by number? ", true);
    // The number has to be in range before it is cast, so that perform_spell gets only values of
    // the spell list.
    if (number < 0 || number >= NUM_SPELLS)
    {
        okay_then();
        return;
    }
    cast_wizard_spell(static_cast<spell_type>(number));
}

void wizard_cast_by_name()
{
    static input_history history(10);
    mpr("Cast which spell by name? ", MSGCH_PROMPT);
    std::string line;
    // An empty line counts as cancelled, and the repetition ends with it, or a repeated command
    // would go on with the same useless answer.
    if (!read_history_line(history, line) || line.empty())
    {
        okay_then();
        stop_repetition();
        return;
    }
    const spell_type spell = spell_by_name(line, true);
    if (spell == SPELL_NO_SPELL)
    {
        if (one_chance_in(20))
            mpr("Maybe you should go back to WIZARD school.");
        else
            mpr("I couldn't find that spell.");
        stop_repetition();
        return;
    }
    cast_wizard_spell(spell);
}

// ---- identification

static void set_known(item_record& item, bool known)
{
    // Lets callers run over whole arrays of slots, empty ones included.
    if (!is_valid_item(item))
        return;
    // What is known of an item is held in two places, its id state and its own identification
    // flags. Both change together here, or the item would be left half known.
    if (known)
    {
        set_item_id_state(item, IDSTATE_KNOWN);
        set_item_ident_flags(item, ISFLAG_IDENT_MASK);
    }
    else
    {
        set_item_id_state(item, IDSTATE_UNKNOWN, true);
        unset_ident_flags(item, ISFLAG_IDENT_MASK);
    }
}

void wizard_identify_inventory()
{
    mpr("You feel a rush of knowledge.");
    for (item_record& item : you.inv)
        set_known(item, true);
    you.redraw_weapon = you.redraw_quiver = true;
}

void wizard_unidentify_inventory()
{
    mpr("You feel a rush of antiknowledge.");
    for (item_record& item : you.inv)
        set_known(item, false);
    you.redraw_weapon = you.redraw_quiver = true;

    // The items of living monsters in the player's view are forgotten as well. Items on the floor
    // and those of monsters out of sight aren't visited.
    for (int index = 0; index < MAX_MONSTERS; ++index)
    {
        monsters& mon = menv[index];
        // The slots of menv are reused, so one without a live monster is dropped before its sight
        // is asked for.
        if (!mon.alive() || !sees_target_index(mon, MHITYOU))
            continue;
        // A monster holds indexes into mitm, not items, and NON_ITEM marks an empty place; it must
        // be ruled out before it is used as an index.
        for (const short slot : mon.inv)
            if (slot != NON_ITEM)
                set_known(mitm[slot], false);
    }
}

// ---- species

void wizard_switch_species()
{
    mpr("What species would you like to be now? ", MSGCH_PROMPT);
    const std::string line = read_plain_line();
    if (line.empty())
        return;
    const std::string wanted = lowercase_string(line);

    // A name that begins with the text wins at once. Failing that, each later name with the text
    // further inside replaces the one before, so of three such names the third is taken.
    int chosen = -1;
    for (int sp = SP_HUMAN; sp < NUM_SPECIES; ++sp)
    {
        // The name is asked for at the player's own level, so the text is matched against what the
        // species is called at that level.
        const std::string name = lowercase_string(species_display_name(sp, you.experience_level));
        const size_t at = name.find(wanted);
        if (at == 0)
        {
            chosen = sp;
            break;
        }
        if (at != std::string::npos)
            chosen = sp;
    }
    if (chosen == -1)
    {
        mpr("That species isn't available.");
        return;
    }

    // Has to run before you.species changes, because the old aptitude is looked up through it.
    for (int skill = 0; skill < NUM_SKILLS; ++skill)
    {
        // A species without aptitudes keeps the points it has: there is
        // nothing to scale them from.
        const int old_apt = aptitude_of(skill, you.species);
        if (old_apt == 0)
            continue;
        // Rescales the points from the old aptitude to the new one: 1401 points at an aptitude of
        // 140 become 140100 / 140 = 1000 at 100. The product is formed first to keep precision,
        // and unsigned arithmetic gives it twice the room of a signed int.
        const uint32_t points = static_cast<uint32_t>(you.skill_points[skill])
                                * static_cast<uint32_t>(aptitude_of(skill, chosen))
                                / static_cast<uint32_t>(old_apt);
        you.skill_points[skill] = static_cast<int>(points);
    }

    you.species = static_cast<species_type>(chosen);
    you.is_undead = static_cast<undead_kind>(undead_state_of_species(chosen));
    // Starts the count afresh before the demonspawn case further down grants its powers.
    you.attribute[ATTR_DEMONIC_POWER_COUNT] = 0;

    // What the player gained besides the old species' own levels stays, and
    // only what the new species brings counts as innate.
    unsigned char acquired[NUM_MUTATIONS];
    for (int m = 0; m < NUM_MUTATIONS; ++m)
    {
        const int innate = you.innate_levels[m];
        // A mutation at 3 of which 1 was innate leaves 2 as acquired. Where the present level is
        // below the innate one, the limit makes it 0 instead of letting the byte wrap round.
        you.mutations[m] = static_cast<unsigned char>(std::max(0, you.mutations[m] - innate));
        you.innate_levels[m] = 0;
        acquired[m] = you.mutations[m];
    }
    // Must come after the old innate levels are taken off and the acquired ones noted, or old and
    // new species levels could no longer be told apart.
    give_species_mutations(chosen);
    // Takes the noted levels out of the innate count again: an innate level of 3 over 2 acquired
    // ones leaves 1 as innate, and a smaller one leaves 0.
    for (int m = 0; m < NUM_MUTATIONS; ++m)
        you.innate_levels[m] =
            static_cast<unsigned char>(std::max(0, you.innate_levels[m] - acquired[m]));

    const int level = you.experience_level;
    // Grants what belongs to levels the player has already passed. `level > 13` means from 14 on,
    // so red and white draconians start at 14, green ones at 7 and black ones at 18.
    switch (chosen)
    {
    case SP_RED_DRACONIAN:
        if (level > 13)
            grant_innate_mutation(MUT_HEAT_RESISTANCE, 1);
        break;
    case SP_WHITE_DRACONIAN:
        if (level > 13)
            grant_innate_mutation(MUT_COLD_RESISTANCE, 1);
        break;
    case SP_GREEN_DRACONIAN:
        if (level > 6)
            grant_innate_mutation(MUT_POISON_RESISTANCE, 1);
        break;
    case SP_BLACK_DRACONIAN:
        if (level > 17)
            grant_innate_mutation(MUT_SHOCK_RESISTANCE, 1);
        break;
    case SP_DEMONSPAWN:
        // Each power is granted with you.experience_level set for the moment to the level it
        // belongs to. A level 15 character passes 4, 9 and 14 and stops at 19; the early break
        // needs the list in rising order.
        for (const int power_level : {4, 9, 14, 19, 27})
        {
            if (level < power_level)
                break;
            you.experience_level = power_level;
            grant_demonic_power();
        }
        // Puts the true level back after the loop has changed it; leaving this out would lower the
        // character for good.
        you.experience_level = level;
        break;
    default:
        break;
    }

    // Comes last, when species, level and mutations all have their final values.
    load_player_doll();
    redraw_screen();
}

// ---- health

void wizard_restore_health(bool super)
{
    if (super)
    {
        you.contamination = 0;
        you.duration[DUR_LIQUID_FLAMES] = 0;
        // The list of mesmerisers belongs to this duration, so the two are cleared together.
        if (you.duration[DUR_MESMERISED])
        {
            you.duration[DUR_MESMERISED] = 0;
            you.mesmerisers.clear();
        }
        // A repeated super heal gives all of its gain at once.
        int gain = 10;
        if (yorel_state.cmd_repeat_goal != 0)
        {
            // A repeat goal of 5 gives 50 at once. Without ending the repetition, the remaining
            // runs would each add their own gain on top.
            gain = yorel_state.cmd_repeat_goal * 10;
            stop_repetition();
        }
        // Done before hit points are filled further down, so that a higher maximum is filled up
        // too.
        player_inc_hp(gain, true);
    }
    you.rotting = 0;
    you.duration[DUR_CONF] = 0;
    you.duration[DUR_POISONING] = 0;
    you.disease = 0;
    player_set_hp(you.hp_max, false);
    player_set_mp(you.mp_max, false);
    set_hunger(10999, true);
    you.redraw_hp = true;
}

// ---- durations

static const char* const DURATION_NAMES[] = {
    "invis",
    "conf",
    "paralysis",
    "slow",
    "mesmerised",
    "haste",
    "might",
    "levitation",
    "berserker",
    "poisoning",
    "confusing touch",
    "sure blade",
    "backlight",
    "deaths door",
    "fire shield",
    "building rage",
    "exhausted",
    "liquid flames",
    "icy armour",
    "repel missiles",
    "prayer",
    "piety pool",
    "divine vigour",
    "divine stamina",
    "divine shield",
    "regeneration",
    "swiftness",
    "stonemail",
    "controlled flight",
    "teleport",
    "control teleport",
    "breath weapon",
    "transformation",
    "death channel",
    "deflect missiles",
    "forescry",
    "see invisible",
    "weapon brand",
    "silence",
    "condensation shield",
    "stoneskin",
    "gourmand",
    "bargain",
    "insulation",
    "resist poison",
    "resist fire",
    "resist cold",
    "slaying",
    "stealth",
    "magic shield",
    "sleep",
    "sage",
    "telepathy",
    "petrified",
    "lowered mr",
    "repel stairs move",
    "repel stairs climb",
};
// Finds a missing or surplus name but not a swapped one: the index is the duration's number, so a
// new duration needs its name at the same position.
static_assert(sizeof(DURATION_NAMES) / sizeof(DURATION_NAMES[0]) == NUM_DURATIONS,
              "one name for each duration");

// The range is tested before the table is read, so any number may be passed in.
const char* wizard_duration_name(int duration)
{
    return duration >= 0 && duration < NUM_DURATIONS ? DURATION_NAMES[duration] : "";
}

// The duration the text names: letters choose from the listed ones, longer
// texts by name; -1 after the message of a failed choice.
static int choose_duration(const std::string& text, const std::vector<int>& listed)
{
    if (text.size() == 1)
    {
        if (listed.empty())
        {
            mpr("No existing durations to choose from.", MSGCH_PROMPT);
            return -1;
        }
        // The caller has lowered the text already, so 'C' and 'c' both give 2, the third listed
        // duration. A character before 'a' gives a negative number, and one past the list is
        // refused as well.
        const int choice = text[0] - 'a';
        if (choice >= 0 && choice < static_cast<int>(listed.size()))
            return listed[choice];
        mpr("Invalid choice.", MSGCH_PROMPT);
        return -1;
    }

    std::vector<int> matches;
    for (int dur = 0; dur < NUM_DURATIONS; ++dur)
    {
        const std::string name = DURATION_NAMES[dur];
        // An equal name wins over longer ones that contain it: "conf" is found at once although
        // "confusing touch" holds it too. "stone" equals no name and fits both "stonemail" and
        // "stoneskin", so it ends in the list of possible matches.
        if (name == text)
            return dur;
        if (name.find(text) != std::string::npos)
            matches.push_back(dur);
    }
    if (matches.size() == 1)
        return matches[0];
    if (matches.empty())
    {
        mprf_channel(MSGCH_PROMPT, "No durations matching '%s'.", text.c_str());
        return -1;
    }
    std::vector<std::string> names;
    for (const int dur : matches)
        names.push_back(DURATION_NAMES[dur]);
    mpr_comma_list("No exact match for duration '" + text + "', possible matches are: ", names,
                   " and ", ", ", MSGCH_DIAGNOSTICS);
    return -1;
}

// The longest duration the editor sets: ten times the longest any effect
// of the game gives, far from where the countdown's sums could overflow.
static const int WIZARD_DURATION_MAX = 20000;

void wizard_duration_editor()
{
    static input_history history(10);
    std::vector<int> listed;
    size_t longest = 0;
    for (int dur = 0; dur < NUM_DURATIONS; ++dur)
    {
        if (you.duration[dur] == 0)
            continue;
        listed.push_back(dur);
        longest = std::max(longest, std::string(DURATION_NAMES[dur]).size());
    }

    const char* prompt = "Edit which duration (name)? ";
    if (!listed.empty())
    {
        // The letters end at 'z', so a 27th active duration isn't shown, though it can still be
        // edited by name. The `*` in the format takes `longest` as the width, which lines up the
        // values.
        for (size_t i = 0; i < listed.size() && i < 26; ++i)
            mprf_channel(MSGCH_PROMPT, "%c) %-*s : %d", static_cast<char>('a' + i),
                         static_cast<int>(longest), DURATION_NAMES[listed[i]],
                         you.duration[listed[i]]);
        mpr("", MSGCH_PROMPT);
        prompt = "Edit which duration (letter or name)? ";
    }
    mpr(prompt, MSGCH_PROMPT);

    std::string line;
    if (!read_history_line(history, line) || trimmed_string(line).empty())
    {
        okay_then();
        return;
    }
    // Trimmed and lowered because the comparison is exact about case and the table is in lower
    // case. A name may also pick a duration that isn't running.
    const int dur = choose_duration(lowercase_string(trimmed_string(line)), listed);
    if (dur == -1)
        return;

    int value = wizard_prompt_int(make_stringf("Set '%s' to: ", DURATION_NAMES[dur]), false);
    // Only what the turns count down from 1 to 0: a negative duration never
    // ends (a paralysis below 0 froze the game) and one near the int range
    // overflows the countdown's arithmetic.
    if (value == 0)
    {
        mpr("Can't set duration directly to 0, setting it to 1 instead.", MSGCH_PROMPT);
        value = 1;
    }
    else if (value < 0)
    {
        mpr("Can't set a duration below 1, setting it to 1 instead.", MSGCH_PROMPT);
        value = 1;
    }
    else if (value > WIZARD_DURATION_MAX)
    {
        mprf_channel(MSGCH_PROMPT, "Can't set a duration above %d, setting it to %d instead.",
                     WIZARD_DURATION_MAX, WIZARD_DURATION_MAX);
        value = WIZARD_DURATION_MAX;
    }
    // Only the counter is written; whatever else an effect sets up when it starts in play is not
    // done here.
    you.duration[dur] = value;
}

// ---- mutations

static bool yes_or_no(const char* question) { return yesno(question, true, 'n'); }

// The mutation the name gives: an equal short name, else the only one that
// contains it; -1 after the message when none or several do.
static int mutation_by_wizard_name(const std::string& text)
{
    std::vector<int> matches;
    const mutation_definition* rows = mutation_table_rows();
    // Goes through the rows of the table and returns def.id, since a row's position need not be
    // the mutation's number.
    for (int row = 0; row < NUM_MUTATION_ROWS; ++row)
    {
        const mutation_definition& def = rows[row];
        // A row without a short name can't be chosen, and is skipped before it can be compared.
        if (def.wizard_name.empty())
            continue;
        if (def.wizard_name == text)
            return def.id;
        if (def.wizard_name.find(text) != std::string::npos)
            matches.push_back(def.id);
    }
    if (matches.size() == 1)
        return matches[0];
    // Past this point the choice has failed either way, so the repetition ends before the reason
    // is shown.
    stop_repetition();
    if (matches.empty())
    {
        mpr("No matching mutation names.");
        return -1;
    }
    std::vector<std::string> names;
    for (const int id : matches)
        names.push_back(mutation_definition_of(id).wizard_name);
    mpr_comma_list("No exact match for mutation '" + text + "', possible matches are: ", names,
                   " and ", ", ", MSGCH_DIAGNOSTICS);
    return -1;
}

bool wizard_choose_mutation()
{
    const int resistance = you.mutations[MUT_MUTATION_RESISTANCE];
    if (resistance > 0 && !yorel_state.is_replaying_keys())
    {
        const char* question = resistance == 3
                                   ? "You are immune to mutations, remove immunity?"
                                   : "You are resistant to mutations, remove resistance?";
        if (yes_or_no(question))
        {
            // Written directly instead of through remove_mutation, so the removal doesn't wait for
            // the force question that follows.
            you.mutations[MUT_MUTATION_RESISTANCE] = 0;
            stop_repetition();
        }
    }

    const bool force = yes_or_no("Force mutation to happen?");
    // Reads the level again instead of using `resistance`, because the answer above may have
    // cleared it. Level 3 is full immunity.
    if (you.mutations[MUT_MUTATION_RESISTANCE] == 3 && !force)
    {
        mpr("Can't mutate when immune to mutations without forcing it.");
        stop_repetition();
        return false;
    }
    const bool god_gift = yes_or_no("Treat mutation as god gift?");

    mpr("Which mutation (name, 'good', 'bad', 'any', 'xom')? ", MSGCH_PROMPT);
    const std::string line = read_plain_line();
    if (line.empty())
        return false;
    const std::string text = lowercase_string(line);

    // Stays -1 unless the text is one of the four words. These are tested before the names, so
    // typing "good" picks a random good mutation even if some name contains it.
    int random_kind = -1;
    if (text == "good")
        random_kind = MUT_RANDOM_GOOD;
    else if (text == "bad")
        random_kind = MUT_RANDOM_BAD;
    else if (text == "any")
        random_kind = MUT_RANDOM_ANY;
    else if (text == "xom")
        random_kind = MUT_RANDOM_XOM;
    if (random_kind != -1)
    {
        // Kept to notice when the random mutation itself raised the resistance. Later runs could
        // then be resisted, so the repetition ends, unless force makes that irrelevant.
        const int old_resistance = you.mutations[MUT_MUTATION_RESISTANCE];
        const bool result = mutate(random_kind, true, force, god_gift, false, false, false);
        if (you.mutations[MUT_MUTATION_RESISTANCE] > old_resistance && !force)
            yorel_state.stop_cmd_repetition("Your mutation resistance has increased.");
        return result;
    }

    const int mutation = mutation_by_wizard_name(text);
    if (mutation == -1)
        return false;

    mprf_channel(MSGCH_PLAIN, "Found #%d: %s (\"%s\")", mutation,
                 mutation_definition_of(mutation).wizard_name.c_str(),
                 describe_mutation(mutation, 1, false).c_str());
    const int levels = wizard_prompt_int("How many levels to increase or decrease? ", false);
    if (levels == 0)
    {
        okay_then();
        return false;
    }
    // More calls than a mutation has levels can change nothing.
    const int calls = levels > 0 ? std::min(levels, 100) : (levels < -100 ? 100 : -levels);
    // The sign of `levels` picks the direction and `calls` holds the number of steps: 3 means
    // three calls of mutate, -2 two of remove_mutation, and -500 stops at 100. Testing for values
    // below -100 first also means the lowest int is never negated.
    bool changed = false;
    for (int i = 0; i < calls; ++i)
    {
        // `|=` makes the call on every pass, even once `changed` is true, and a step that fails
        // doesn't end the loop. The result is true if at least one step succeeded.
        if (levels > 0)
            changed |= mutate(mutation, true, force, god_gift, false, false, false);
        else
            changed |= remove_mutation(mutation, true, force, god_gift, false, false);
    }
    return changed;
}
