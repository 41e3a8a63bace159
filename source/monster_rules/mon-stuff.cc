/*
 * Provides the shared services of monster upkeep: hit points and their wording, nets, dropped
 * items, vanishing summons and what follows a death. The wound texts come from one grading
 * function, so the returned text and the shown message agree. The vanish phrases come from one
 * chooser, and a vanishing monster's cloud is picked by searching that phrase, which ties the
 * wording to the effect. A death is first sent out as a dungeon event; the royal jelly's then
 * clears the Slime Pits walls, at once on the current level or through a callback on a stored one.
 */
#include "monster_rules/mon-stuff.h"

#include <algorithm>

#include "files/enter_level.h"
#include "files/savefile.h"
#include "files/tags_dungeon.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_leaving.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "levelgen/dungeon.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/actor.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "religion/followers.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

int monster_index(const monsters* mon) { return mon->monster_index(); }

bool monster_habitat_okay(const monsters& mon, int feature)
{
    return monster_habitable_grid(mon, feature);
}

bool monster_type_is_lifeless(int type)
{
    const int h = mons_type_holiness(type);
    return h == MH_UNDEAD || h == MH_NONLIVING || h == MH_PLANT;
}

bool monster_sanctuary_blocks(const monsters& mon)
{
    return cell_in_sanctuary(you.pos()) || cell_in_sanctuary(mon.pos());
}

bool any_monster(const monsters&) { return true; }

bool monster_heal(monsters& mon, int amount, bool raise_max)
{
    if (mons_type_is_statue(mon.type) || amount < 1)
        return false;
    if (!raise_max && mon.hp >= mon.max_hp)
        return false;
    const int healed = mon.hp + amount;
    if (healed <= mon.max_hp)
    {
        mon.hp = healed;
        return true;
    }
    // True here means that hit points were gained: a monster already at its maximum was turned
    // away above.
    if (!raise_max)
    {
        mon.hp = mon.max_hp;
        return true;
    }
    // The maximum grows the more readily the further it lies below what the
    // species' hit dice could give.
    int most = 0;
    if (const monster_species_def* row = species_row(mon.type))
        most = row->hit_dice * (row->hp_per_die + row->hp_random_per_die) + row->hp_fixed;
    // With most at 40 and a maximum of 30, random2(120) must exceed 60, so 59 of its 120 values
    // raise the maximum. From a maximum of 60 on, one and a half times most, no value is high
    // enough and growth ends.
    if (random2(3 * most) > 2 * mon.max_hp)
    {
        ++mon.max_hp;
        mon.hp = mon.max_hp;
        return true;
    }
    // The monster is full now, yet the result is false. With raise_max, false therefore does not
    // prove that the hit points stayed the same.
    mon.hp = mon.max_hp;
    return false;
}

int monster_regen_chance(const monsters& mon)
{
    // More hit dice mean a smaller divider and faster healing: 7 hit dice give 8 / 4 = 2. At 15
    // the quotient is 0, and the lower limit of 1 prevents a division by zero below.
    int divider = std::max(1, divide_random_round(15 - mon.hit_dice, 4));
    const holiness_kind h = mon.holiness();
    if (h == MH_UNDEAD)
        divider *= monster_is_bound_soul(mon) ? 2 : 4;
    else if (h == MH_NONLIVING)
        divider *= 5;
    // A living monster with 7 hit dice and divider 2 gets 3 or 4, the rounding being random. An
    // undead one that is no bound soul divides by 8 and ends at 1, because the lower limit keeps
    // even the slowest monster healing.
    return std::max(1, divide_random_round(mon.hit_dice, divider));
}

void monster_wound_level(const monsters& mon, std::string& text, int& level)
{
    const int h = mon.hp;
    const int m = mon.max_hp;
    const bool lifeless = monster_type_is_lifeless(mon.type);
    // The limits are integer quotients, tested from the worst wound up, so the first match
    // decides. For a maximum of 40 they are 6, 10, 13 and 30: 10 hit points read "severely
    // wounded" at level 4, 11 read "heavily wounded" at level 3.
    if (h <= m / 6)
    {
        text += "almost ";
        text += lifeless ? "destroyed" : "dead";
        level = 5;
        return;
    }
    if (h <= m / 4)
        text += "severely ", level = 4;
    else if (h <= m / 3)
        text += "heavily ", level = 3;
    else if (h <= m * 3 / 4)
        text += "moderately ", level = 2;
    else if (h < m)
        text += "lightly ", level = 1;
    else
        text += "not ", level = 0;
    text += lifeless ? "damaged" : "wounded";
}

// Wounds are told of monsters that are hurt, alive and of a kind that shows
// them.
static bool wounds_are_told(const monsters& mon)
{
    return mon.alive() && mon.hp < mon.max_hp && !monster_type_in_kind_set(mon.type, 2);
}

std::string monster_wound_description(const monsters& mon)
{
    if (!wounds_are_told(mon))
        return "";
    std::string text;
    int level = 0;
    monster_wound_level(mon, text, level);
    return " is " + text + ".";
}

void monster_wound_message(const monsters& mon)
{
    if (!wounds_are_told(mon))
        return;
    std::string text;
    int level = 0;
    monster_wound_level(mon, text, level);
    monster_message(mon, " is " + text + ".", MSGCH_MONSTER_DAMAGE, level, DESC_CAP_THE);
}

void monster_release_net(monsters& mon)
{
    if (!monster_is_netted(mon))
        return;
    const int net = get_trapping_net(mon.pos(), true);
    if (net != NON_ITEM)
        remove_item_stationary(mitm[net]);
    // Runs even when no net item was found on the cell, so the monster is not left held by a net
    // that is gone.
    delete_enchantment(mon, ENCH_HELD, true);
}

int weapon_damage_rating(const item_record& weapon)
{
    return item_property_value(weapon, 0) + weapon.plus2;
}

std::string summoned_item_vanish_verb(const monsters* mon, const item_record& item)
{
    ASSERT(item.flags & ISFLAG_SUMMONED);
    return summoned_vanish_verb(mon, item.quantity > 1);
}

std::string summoned_item_vanish_verb(int mon_index, const item_record& item)
{
    // An index outside menv, NON_MONSTER among them, becomes a null holder; the range is tested
    // before the array is touched.
    const monsters* mon = mon_index >= 0 && mon_index < MAX_MONSTERS ? &menv[mon_index] : nullptr;
    return summoned_item_vanish_verb(mon, item);
}

void drop_monster_inventory(monsters& mon, bool mark_origin)
{
    const coord_def pos = mon.pos();
    const bool in_liquid = in_bounds(pos) && is_deep_liquid_feature(grd(pos));
    bool lost_in_liquid = false;
    for (int slot = NUM_MONSTER_SLOTS - 1; slot >= 0; --slot)
    {
        int item = mon.inv[slot];
        if (item == NON_ITEM)
            continue;
        const bool summoned = mitm[item].flags & ISFLAG_SUMMONED;
        if (in_liquid || summoned)
        {
            // Only real belongings count for the splash; a summoned item would have gone on dry
            // land as well.
            if (!summoned)
                lost_in_liquid = true;
            item_was_destroyed(mitm[item]);
            destroy_item(item);
        }
        else
        {
            // Marked before the item is placed, while the index still surely names this item.
            if (monster_is_friendly(mon))
                mitm[item].flags |= ISFLAG_DROPPED_BY_ALLY;
            copy_item_to_cell(item, pos);
            // The index is tested again after the placing, since an origin must not be written
            // through NON_ITEM.
            if (mark_origin && item != NON_ITEM)
                origin_set_monster(mitm[item], &mon);
        }
        // Cleared in both branches, so the monster keeps no reference to an item that is destroyed
        // or lies on the floor.
        mon.inv[slot] = NON_ITEM;
    }
    if (lost_in_liquid)
        mpr(item_fall_sound(grd(pos)), MSGCH_SOUND);
}

std::string summoned_vanish_verb(const monsters* mon, bool plural)
{
    // A record of type -1 is treated like a null pointer: its god and type are not read, and the
    // plain smoke phrase remains.
    const bool valid = mon && mon->type != -1;
    std::string format = "disappear%s in a puff of smoke";
    int summon_type = 0;
    if (valid)
        mon->is_summoned(nullptr, &summon_type);

    bool shadows_or_lights = false;
    switch (summon_type)
    {
    case SPELL_SHADOW_CREATURES:
        format = "dissolve%s into shadows";
        shadows_or_lights = true;
        break;
    case MON_SUMM_CHAOS:
        format = "degenerate%s into a cloud of primal chaos";
        break;
    case MON_SUMM_WRATH:
    case MON_SUMM_AID:
        // Wrath and aid summons change their phrase only when the god is a good one; for the
        // others the smoke stays.
        if (valid && god_is_good(mon->god))
        {
            format = "dissolve%s into sparkling lights";
            shadows_or_lights = true;
        }
        break;
    default:
        break;
    }

    if (valid)
    {
        // These two tests run after the switch and override it. Shadows and sparkling lights are
        // shielded from the one-in-ten chance of Xom's creatures, but not from the chaos spawn's
        // own phrase.
        if ((mon->god == GOD_XOM && !shadows_or_lights && one_chance_in(10))
            || mon->type == MONS_CHAOS_SPAWN)
        {
            format = "degenerate%s into a cloud of primal chaos";
        }
        // Tested last, so a holy creature gets the lights even where the chaos phrase was just
        // chosen, unless it came from Shadow Creatures or a chaos summoning.
        if (mons_is_holy(*mon) && summon_type != SPELL_SHADOW_CREATURES
            && summon_type != MON_SUMM_CHAOS)
        {
            format = "dissolve%s into sparkling lights";
        }
    }

    // Each format above holds exactly one %s, which the replacement relies on; a new phrase must
    // have it too. "dissolve%s into shadows" becomes "dissolves into shadows" for one and
    // "dissolve into shadows" for several.
    const std::string::size_type at = format.find("%s");
    return format.replace(at, 2, plural ? "" : "s");
}

void summoned_monster_vanishes(monsters& mon, bool corpse, bool quiet, bool force)
{
    const bool chaos_spawn = mon.type == MONS_CHAOS_SPAWN;
    if (!force && !chaos_spawn)
        return;
    std::string text = " ";
    if (!chaos_spawn && corpse)
    {
        // A type of weight 0 has no corpse to vanish, so neither message nor cloud follows.
        if (mons_type_weight(mon.type) == 0)
            return;
        text = "'s corpse ";
    }
    // Drawn once and kept: the choice can be random, and a second call could name smoke where the
    // message spoke of chaos. The searches below depend on the words "smoke" and "chaos", so
    // rewording a phrase can change or remove its cloud.
    const std::string phrase = summoned_vanish_verb(&mon);
    text += phrase + "!";

    cloud_type cloud = CLOUD_NONE;
    if (phrase.find("smoke") != std::string::npos)
        cloud = random_smoke_type();
    else if (phrase.find("chaos") != std::string::npos)
        cloud = CLOUD_CHAOS;

    if (!quiet)
        monster_message(mon, text);
    // The last random term gives the cloud a strength of 1 to 3. A quiet vanishing still leaves
    // the cloud.
    if (cloud != CLOUD_NONE)
        place_cloud_by_whose(cloud, mon.pos(), 1 + random2(3), mon.kill_category(), -1);
}

// The level whose walls the royal jelly holds coloured.
static level_id royal_jelly_level()
{
    level_id lid;
    lid.branch = BRANCH_SLIME_PITS;
    lid.depth = 6;
    lid.level_type = LEVEL_DUNGEON;
    return lid;
}

void monster_death_event(monsters& mon, int kill_type, int killer_index, bool quiet)
{
    (void)killer_index; // the event carries the kill type only
    // A monster of another type that bears the jelly's name counts as the jelly too, except for a
    // player ghost, which may merely share the name.
    const bool royal_jelly =
        mon.type == MONS_ROYAL_JELLY
        || (mon.given_name == "shaped Royal Jelly" && mon.type != MONS_PLAYER_GHOST);

    if (kill_type != KILL_BANISHED)
    {
        dungeon_event_dispatcher.dispatch_event(
            dgn_event(DET_MONSTER_DIED, mon.pos(), 0, coord_def(), mon.monster_index(), kill_type));
        // The event has gone out by now even for a quiet death; quiet only holds back the change
        // to the walls.
        if (!royal_jelly || quiet)
            return;
        const level_id lid = royal_jelly_level();
        // The level in memory is cleared in place, whether or not it has
        // been stored yet; another one only when its level file exists.
        if (lid == current_level_id())
            clear_stone_walls_loudly();
        else if (is_existing_level(lid))
            run_on_level(lid, true, clear_stone_walls_quietly);
        return;
    }
    // Banishment sends no event and leaves the walls alone; the player only gets a message, which
    // depends on whether the jelly was in view.
    if (royal_jelly)
        mpr(you.can_see(&mon) ? "You feel a great sense of loss."
                              : "You feel a great sense of loss, and the brush of the Abyss.");
}

bool clear_stone_walls(bool quiet)
{
    unset_level_flags(BFLAG_NO_TELE_CONTROL, quiet);
    bool seen = false;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const coord_def c(x, y);
            const int feat = grd(c);
            // Must come before the cell is overwritten, as the wall's old feature is what is
            // tested. One wall in view is enough to choose the message after the loop.
            if (!quiet && (feat == DNGN_STONE_WALL || feat == DNGN_CLEAR_ROCK_WALL)
                && player_sees_cell(c))
                seen = true;
            if (grid_is_stone_wall(feat))
                grd(c) = DNGN_CLEAR_ROCK_WALL;
        }
    if (!quiet)
        mpr(seen ? "Suddenly, all colour oozes out of the stone walls."
                 : "You feel a strange vibration for a moment.",
            MSGCH_MONSTER_ENCHANT);
    return true;
}

bool clear_stone_walls_quietly() { return clear_stone_walls(true); }
bool clear_stone_walls_loudly() { return clear_stone_walls(false); }

bool deroverided_reaps_soul(monsters& mon, int kill_type)
{
    // A banished or removed monster yields no soul, even with the enchantment on it and in view of
    // the player.
    if (you.religion != GOD_DEROVERIDED || !monster_has_ripe_soul(mon)
        || !sees_target_index(mon, MHITYOU) || kill_type == KILL_BANISHED
        || kill_type == KILL_REMOVED)
        return false;
    enslave_soul(mon, player_has_penance(), false, false);
    return true;
}
