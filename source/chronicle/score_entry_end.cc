// The score entry of a game that ends: the cause of the end, with the
// killer and its weapon, and the score and the rest of the character's state
// taken from the player record.
#include "chronicle/score_entry_end.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "item_rules/item_value.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/kill_records.h"
#include "player/play_time.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "chronicle/score_entry.h"
#include "world/env.h"
#include "world/place.h"

REVISION("$Rev: 10531 $");

// The highest score an entry holds.
static constexpr int32_t MAX_SCORE = 99999999;
// Bounds the tally by kind in record_player_state: a rune's plus from 0 to 63 has a slot there,
// any other value takes the warning branch.
static constexpr int NUM_RUNE_KINDS = 64;
// The last skill number included, as the loop over the skills runs up to and with it.
static constexpr int LAST_SCORED_SKILL = 39;

// The cause has to be set first, because record_player_state reads death_kind to tell a won game
// from the rest. With cause_only the player's fields keep their reset values.
score_entry::score_entry(int damage, int death_source, int kind, const char* aux, bool cause_only)
{
    set_death_cause(damage, death_source, kind, aux);
    if (!cause_only)
        record_player_state();
}

// ---------------------------------------------------------------------------
// The cause.

static bool monster_can_kill_by(int death_kind)
{
    return death_kind == DEATH_MON || death_kind == DEATH_BEAM || death_kind == DEATH_SPORE
           || death_kind == DEATH_REFLECT;
}

void score_entry::set_death_cause(int damage, int death_source, int kind, const char* aux)
{
    // Holds the bare source for now; it gives way to the monster's type below once the source
    // proves to be a monster that is still in its slot.
    killer_monster_type = death_source;
    death_kind = kind;
    last_damage = damage;
    kill_aux = aux ? aux : "";

    const bool dead = you.hp <= 0;
    // The index is checked before menv is read with it, since other kinds of death pass sources
    // that are no monster index.
    if (monster_can_kill_by(kind) && !monster_index_invalid(death_source)
        && menv[death_source].type != MONS_NO_MONSTER)
    {
        monsters& mon = menv[death_source];
        killer_monster_type = mon.type;
        killer_number = mon.number;

        // The monster's inventory holds an index into mitm, so it is checked against both ends of
        // that array before use.
        const int weapon = mon.inv[MSLOT_WEAPON];
        if (kind == DEATH_MON && weapon != NON_ITEM && weapon >= 0 && weapon < MAX_ITEMS)
        {
            // The dead see what killed them for what it is.
            if (dead)
                set_item_ident_flags(mitm[weapon], ISFLAG_IDENT_MASK);
            // The weapon's name replaces the aux text passed in. A dancing weapon is itself the
            // killer, so its entry keeps the passed text.
            if (mon.type != MONS_DANCING_WEAPON)
                kill_aux = item_name(mitm[weapon], DESC_NOCAP_A, false, false, true, false, 0);
        }

        const name_detail_level form = kind == DEATH_SPORE ? DESC_PLAIN : DESC_NOCAP_A;
        // This name lasts only when a living player can't see the monster; otherwise the full name
        // replaces it. The shapeshifter suffix comes after both so that neither assignment drops
        // it.
        killer = mon.name(form, dead);
        if (dead || you.can_see(&mon))
            killer = monster_full_name(mon, form, true);

        if (has_enchantment(mon, ENCH_SHIFTER))
            killer += " (shapeshifter)";
        else if (has_enchantment(mon, ENCH_GLOSHIFTER))
            killer += " (glowing shapeshifter)";
    }
    else
    {
        // Clears what an earlier cause may have left in the entry; killer_monster_type still holds
        // the source.
        killer_number = 0;
        killer.clear();
    }

    if ((kind == DEATH_STUPIDITY || kind == DEATH_WEAKNESS || kind == DEATH_CLUMSINESS)
        && kill_aux.empty())
    {
        kill_aux = "unknown source";
    }
}

// ---------------------------------------------------------------------------
// The player's state.

int32_t experience_score(uint32_t experience)
{
    // Each band of experience is worth less than the one below it; the
    // bands meet at 175000, 475000 and 875000 points.
    const int64_t x = experience;
    // Integer division drops the fraction in each band. 1000000 points give y = 750000 and so
    // 300000 + 175000 = 475000; 3500000 give z = 2750000 - 250000 + 0 = 2500000 and so 50000 +
    // 875000 = 925000.
    if (x <= 250000)
        return static_cast<int32_t>(x * 7 / 10);
    const int64_t y = x - 250000;
    if (y <= 750000)
        return static_cast<int32_t>(y * 4 / 10 + 175000);
    const int64_t z = y - 750000;
    if (z <= 2000000)
        return static_cast<int32_t>(z / 5 + 475000);
    return static_cast<int32_t>((z - 2000000) / 10 + 875000);
}

static bool is_rune(const item_record& item)
{
    return item.base_type == OBJ_MISCELLANY && item.sub_type == MISC_RUNE_OF_ZOT;
}

void score_entry::record_player_state()
{
    version = GAME_VERSION_TEXT;
    name = you.your_name;
    uid = 0;

    // The score is summed in double precision and capped before it is
    // stored: a very short won game would overflow 32 bits.
    double points = static_cast<double>(you.gold) + experience_score(you.experience);

    rune_kinds = 0;
    rune_count = 0;
    int runes_of_kind[NUM_RUNE_KINDS] = {};
    const bool won = death_kind == DEATH_WINNING;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item))
            continue;
        // Only a won game counts the pack's worth. This stands before the rune test, so runes add
        // their price as well.
        if (won)
            points += shop_price_of(item, true);
        if (!is_rune(item))
            continue;
        rune_count += item.quantity;
        // Two runes of kind 3 and one of kind 5 give a rune_count of 3 and a rune_kinds of 2.
        if (item.plus >= 0 && item.plus < NUM_RUNE_KINDS)
        {
            if (runes_of_kind[item.plus] == 0)
                ++rune_kinds;
            runes_of_kind[item.plus] += item.quantity;
        }
        else
        {
            // The plus can't index the tally, so each such stack counts as a kind of its own.
            mpr("WARNING: Buggy rune in pack!", MSGCH_ERROR);
            ++rune_kinds;
        }
    }

    if (won)
    {
        // A double, so that the products below can't overflow an int. Three kinds add (3000 +
        // 2000) * 5 = 25000 here.
        const double n = rune_kinds;
        if (rune_kinds > 2)
            points += (n * 1000 + 2000) * (n + 2);
        // The fewer the turns, the larger the bonus: three kinds in 74999 turns add 750000 *
        // (75000 / 75000) = 750000. The added 1 keeps a count of 0 turns from dividing by zero.
        points += n * 250000 * (n * 25000 / (static_cast<double>(you.num_turns) + 1));
    }
    // The cap comes before the cast, because casting a double that int32_t can't hold is
    // undefined.
    score = static_cast<int32_t>(std::trunc(std::min(points, static_cast<double>(MAX_SCORE))));

    species = static_cast<int8_t>(you.species);
    job = static_cast<int8_t>(you.job);
    char_override.clear();
    xl = static_cast<int8_t>(you.experience_level);

    top_skill = static_cast<int8_t>(highest_skill(0, LAST_SCORED_SKILL, -1));
    top_skill_level = static_cast<int8_t>(you.skills[top_skill]);

    skills_at_max.clear();
    for (int skill = 0; skill <= LAST_SCORED_SKILL; ++skill)
    {
        // A skill number without a label is passed over, so the null text never reaches the
        // string.
        if (you.skills[skill] != MAX_SKILL_LEVEL || !skill_label(skill))
            continue;
        if (!skills_at_max.empty())
            skills_at_max += ",";
        skills_at_max += skill_label(skill);
    }

    kills = you.kills ? static_cast<int32_t>(you.kills->total_kills()) : 0;

    hp = you.hp;
    max_hp = you.hp_max;
    unrotted_max_hp = player_max_hp_value(true, true);

    // Stores the stat without its modifier, but at least 1: 12 with a modifier of 4 gives 8, and 3
    // with a modifier of 5 gives 1.
    strength = std::max(1, you.stat_str - player_stat_modifier(STAT_STR));
    intelligence = std::max(1, you.stat_int - player_stat_modifier(STAT_INT));
    dexterity = std::max(1, you.stat_dex - player_stat_modifier(STAT_DEX));

    god = you.religion;
    // Without a god both fields stay as they were, which is -1 in a fresh entry.
    if (you.religion != GOD_NO_GOD)
    {
        piety = you.piety;
        penance = you.penance[you.religion];
    }

    depth = static_cast<int8_t>(player_branch_depth());
    branch = you.branch;
    level_type = you.level_type;

    start_time = you.birth_time;
    end_time = time(nullptr);
    play_seconds = static_cast<int32_t>(kept_play_seconds(you, play_clock_now()));

    turns = you.num_turns;
    wizard = you.wizard ? 1 : 0;

    gold = you.gold;
    gold_collected = you.attribute[ATTR_GOLD_FOUND];
    gold_shop_spent = you.attribute[ATTR_PURCHASES];
}
