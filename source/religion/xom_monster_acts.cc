/*
 * Carries out Xom's acts on monsters, on their gear and on the stairs in view. An act looks for
 * something to work on and returns false when it finds none, so that its caller can tell a refusal
 * from an act done. The summons share one roll for the kind of monster and one placing routine,
 * then settle attitude, speech and note from what was placed. Monsters are changed directly in
 * menv, with mgrd kept in step when two of them trade cells, and the stairs are moved by walking a
 * ray and swapping grid features.
 */
#include "religion/xom_monster_acts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/interrupts.h"
#include "actions/movement.h"
#include "combat/beam.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/terrain_change.h"
#include "foundation/command_type.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/god_items.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "magic/spl-dance.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_polymorph.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/stock_messages.h"
#include "player_rules/player_move.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/rays.h"
#include "world/terrain.h"

REVISION("$Rev: 10474 $");

namespace
{
// The summons treat a kind as holy whenever this is false, whatever its actual holiness, and the
// choice of speech and attitude rests on that.
bool is_demonic_kind(int kind) { return mons_type_holiness(kind) == MH_DEMONIC; }

// A summons of Xom: near the player, against the player as foe, serving
// Xom, with a puff of smoke for one placed out of sight.
int xom_place(int kind, int behaviour, int abj, int summon_type, int flags)
{
    placement_request request;
    request.type = kind;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = behaviour;
    // The lasting summons of xom_major_summon passes 0 here and as the summon type; the other
    // summons pass 3, 4 or 6 with a MON_SUMM type.
    request.abj = abj;
    request.summon_type = summon_type;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.flags = flags;
    request.god = GOD_XOM;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    // Callers use the answer as an index into menv and take -1 to mean that nothing was placed.
    return create_monster_near(request, true);
}

// n = severity, then three times a draw below n + 1.
int dwindled_count(int severity)
{
    // Each draw halves the average, so the result averages about an eighth of the severity while
    // ranging from 0 up to all of it. Severity 40 may go 25, 10, 4, and averages 5.
    int n = severity;
    for (int i = 0; i < 3; ++i)
        n = random2(n + 1);
    return n;
}

// Every live monster whose cell the player sees.
std::vector<monsters*> monsters_in_sight()
{
    // The pointers lead into menv itself, so the swap act moves the real monsters through them.
    // Friendly monsters are included.
    std::vector<monsters*> seen;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive() && player_sees_cell(menv[i].pos()))
            seen.push_back(&menv[i]);
    return seen;
}
} // namespace

// The roll runs from 0 to 399 + 3 * severity, so class 2 is out of reach until severity passes
// 150. At severity 200 the roll is 0 to 999: 34% give class 0, 51% class 1 and 15% class 2.
int xom_random_demon(int severity, bool allow_greater)
{
    const int roll = random2(400 + 3 * severity);
    int demon_class = roll > 849 ? 2 : roll > 339 ? 1 : 0;
    // This comes before the test of `allow_greater`, so an angel or daeva can appear even when
    // greater demons are not allowed.
    if (demon_class == 2 && coinflip())
        return coinflip() ? MONS_ANGEL : MONS_DAEVA;
    // A class 2 roll that is not allowed drops to class 1, and so gets the 1 in 10 chance of a
    // chaos spawn as well.
    if (demon_class == 2 && !allow_greater)
        demon_class = 1;
    if (demon_class == 1 && one_chance_in(10))
        return MONS_CHAOS_SPAWN;
    return random_demon_of_class(demon_class);
}

// The quiet form used by the swap act: no speech and no note, only a message when the enchantment
// took.
void xom_confuse_monster(monsters& mon, int severity)
{
    if (!mons_type_is_confusable(mon.type))
        return;
    // Must be read before the enchantment is added, or "more confused" would be printed for a
    // monster that was not confused until now.
    const bool was_confused = has_enchantment(mon, ENCH_CONF);
    if (add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_FRIENDLY, random2(severity))))
        monster_message(mon, was_confused ? " looks rather more confused." : " looks rather confused.");
}

// Works through the live monsters that pass the sight test towards the player, leaving out
// peaceful and unconfusable ones. The 1 in 20 escape is rolled last, so only for a monster that
// would otherwise be affected.
bool xom_confuse_monsters(int severity)
{
    bool any = false;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        if (!mon.alive() || !sees_target_index(mon, MHITYOU) || monster_is_peaceful(mon) ||
            !mons_type_is_confusable(mon.type) || one_chance_in(20))
        {
            continue;
        }
        if (!add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_FRIENDLY, random2(severity))))
            continue;
        // Xom speaks once, at the first success and ahead of its message. When no monster is
        // affected he stays silent, no note is taken and the act returns false.
        if (!any)
            xom_speaks_for("confusion");
        any = true;
        monster_message(mon, " looks rather confused.");
    }
    if (any)
        xom_note("confuse monster(s)");
    return any;
}

bool xom_single_summon(int severity)
{
    const int kind = xom_random_demon(severity, true);
    const bool demonic = is_demonic_kind(kind);
    // The kind is rolled first because the attitude depends on it: a demon comes as a friend,
    // while any other kind is hostile 1 time in 4.
    const bool hostile = !demonic && one_chance_in(4);
    const int index = xom_place(kind, hostile ? BEH_HOSTILE : BEH_FRIENDLY, 6, MON_SUMM_AID,
                                PLACE_FORCE_BEHAVIOUR);
    if (index == -1)
        return false;
    // Speech waits until the monster has been placed, so a failed summons is not announced.
    xom_speaks_for(demonic ? "single summon" : "single holy summon");
    check_aura_enrage(menv[index]);
    xom_note(xom_note_cut(std::string("summons ") + (hostile ? "hostile" : "friendly") + " " +
                     monster_name(menv[index], DESC_PLAIN, true),
                 80));
    return true;
}

bool xom_major_summon(int severity)
{
    const bool demonic = is_demonic_kind(xom_random_demon(severity, true));
    const bool hostile = !demonic && one_chance_in(4);
    // Greater demons are allowed here in only 1 call out of 8, where the other summons allow them
    // at each roll.
    const int kind = xom_random_demon(severity, one_chance_in(8));
    const int index =
        xom_place(kind, hostile ? BEH_HOSTILE : BEH_FRIENDLY, 0, 0, PLACE_FORCE_BEHAVIOUR);
    if (index == -1)
        return false;
    xom_speaks_for(demonic ? "single major demon summon" : "single major holy summon");
    check_aura_enrage(menv[index]);
    xom_note(xom_note_cut(std::string("sends permanent ") + (hostile ? "hostile" : "friendly") + " " +
                     monster_name(menv[index], DESC_PLAIN, true),
                 80));
    return true;
}

bool xom_multiple_summons(int severity)
{
    // Between 2 and 16 attempts; severity 40 averages about 7. Failed placements are not retried,
    // so fewer monsters may arrive.
    const int count = std::min(dwindled_count(severity) + 2, 16);
    // Weight and value pairs, ended by a 0. Out of 12: 3 for code 0, all friendly; 4 for code 1,
    // demons hostile; 4 for code 2, the others hostile; 1 for code 3, all hostile.
    int hostility = choose_weighted(3, 0, 4, 1, 4, 2, 1, 3, 0);

    std::vector<int> placed;
    std::vector<bool> demonic;
    int holy = 0;
    for (int i = 0; i < count; ++i)
    {
        const int kind = xom_random_demon(severity, true);
        // All are placed as friends, because who turns hostile depends on the mix of the finished
        // group. The loop further down turns them.
        const int index = xom_place(kind, BEH_FRIENDLY, 3, MON_SUMM_AID, PLACE_FORCE_BEHAVIOUR);
        // A failed placement is added to neither list, which keeps `placed` and `demonic` matched
        // index by index.
        if (index == -1)
            continue;
        placed.push_back(index);
        demonic.push_back(is_demonic_kind(kind));
        holy += !is_demonic_kind(kind);
    }
    const int placed_count = static_cast<int>(placed.size());
    if (placed_count == 0)
        return false;

    // A group with no demon keeps the rolled code, except that 1 time in 4 it becomes 2, which
    // turns the whole group hostile. Code 1 leaves such a group friendly.
    if (holy == placed_count)
    {
        xom_speaks_for("multiple holy summons");
        if (one_chance_in(4))
            hostility = 2;
    }
    else if (holy == 0)
    {
        xom_speaks_for("multiple summons");
        // A group of demons only is friendly whatever was rolled, so codes 1 to 3 matter only when
        // something else came too.
        hostility = 0;
    }
    else
        xom_speaks_for("multiple mixed summons");

    for (int i = 0; i < placed_count; ++i)
    {
        monsters& mon = menv[placed[i]];
        if (hostility == 3 || (hostility == 1 && demonic[i]) || (hostility == 2 && !demonic[i]))
        {
            // The monster was placed as a friend, so its attitude is switched first and the alert
            // then points it at the player's cell.
            mon.attitude = ATT_HOSTILE;
            monster_event(mon, MEV_ALERT, MHITYOU, you.pos(), false);
        }
        check_aura_enrage(mon);
    }

    // Codes 1 and 2 name no attitude, and "demon" is used only when nothing else came. Three
    // demons read "summons 3 friendly demons".
    xom_note(xom_note_cut("summons " + std::to_string(placed_count) + " " +
                     (hostility == 0   ? "friendly "
                      : hostility == 3 ? "hostile "
                                       : "") +
                     (holy == 0 ? "demon" : "monster") + (placed_count >= 2 ? "s" : ""),
                 80));
    return true;
}

bool xom_hostile_monsters(int severity)
{
    // The speech is fetched at the start but spoken only at the end if something happened, so here
    // Xom comments after the weapon or the monsters have appeared.
    const std::string speech = xom_effect_text("hostile monster");
    bool happened = false;
    if (player_wielding_weapon_or_staff() && one_chance_in(4))
    {
        // The wielded weapon dances against its owner; a dance that fails
        // fails the act (no demons instead).
        const int slot = wielded_weapon_slot();
        // Named before the dance, which may take the weapon out of its slot. The test for -1 keeps
        // the pack from being read at a slot that does not exist.
        const std::string weapon =
            slot == -1 ? std::string() : item_name(you.inv[slot], DESC_PLAIN);
        happened = cast_weapon_dance(100, true, GOD_XOM);
        if (happened)
            xom_note("animates weapon (" + weapon + ")");
    }
    else
    {
        // Between 1 and 14 attempts, and a single success is enough for the act to count. Unlike
        // the friendly summons, these do not force the behaviour.
        const int count = std::min(dwindled_count(severity) + 1, 14);
        int placed = 0;
        for (int i = 0; i < count; ++i)
        {
            if (xom_place(xom_random_demon(severity, true), BEH_HOSTILE, 4, MON_SUMM_WRATH, 0) != -1)
                ++placed;
        }
        if (placed > 0)
        {
            xom_note("summons " + std::to_string(placed) + " hostile demon" + (placed > 1 ? "s" : ""));
            happened = true;
        }
    }
    if (happened)
        god_speaks(GOD_XOM, speech);
    return happened;
}

// The test handed to the target picker below, so a dead, submerged or unsuitable monster is not
// chosen.
bool xom_polymorph_target_ok(const monsters& mon)
{
    return mon.alive() && mon.can_safely_mutate() && !mons_is_submerged(mon);
}

bool xom_polymorph_monster(bool helpful)
{
    if (!monsters_in_view_exist(false, true, false))
        return false;
    monsters* target = pick_weighted_nearby_monster(0, xom_polymorph_target_ok, true, false, false);
    if (!target)
        return false;
    monsters& mon = *target;

    xom_speaks_for(helpful ? "good monster polymorph" : "bad monster polymorph");
    // Sight and name are read before the change, since the polymorph can alter both and the note
    // needs the old ones.
    const bool seen_before = you.can_see(&mon);
    const std::string old_name = monster_full_name(mon, DESC_PLAIN);

    // One natural monster in eight that is not yet a shapeshifter is made one before it changes: 1
    // in 24 gets ENCH_GLOSHIFTER and 1 in 12 ENCH_SHIFTER.
    if (one_chance_in(8) && !monster_is_shapeshifter(mon) && monster_holiness(mon) == MH_NATURAL)
    {
        add_enchantment(mon, monster_enchantment(one_chance_in(3) ? ENCH_GLOSHIFTER : ENCH_SHIFTER,
                                                 0, KC_OTHER, 0));
    }

    // Helping strengthens a peaceful monster and weakens any other; harming does the reverse. A
    // helpful act on a hostile one compares true with false, so it gets PPT_LESS.
    const bool stronger = helpful == monster_is_peaceful(mon);
    polymorph_monster(mon, RANDOM_MONSTER, stronger ? PPT_MORE : PPT_LESS);

    const bool seen_after = you.can_see(&mon);
    // The note tells only what the player saw. A monster that drops out of sight as it changes is
    // noted as its old name "-> something unseen", and one unseen both times is not noted.
    if (seen_before || seen_after)
    {
        const std::string new_name = monster_full_name(mon, DESC_PLAIN);
        xom_note(xom_note_cut("polymorph " + (seen_before ? old_name : std::string("something unseen")) +
                         " -> " + (seen_after ? new_name : std::string("something unseen")),
                     120));
    }
    return true;
}

bool xom_swap_monsters(int severity)
{
    if (delay_is_stair_climb())
        return false;
    std::vector<monsters*> seen = monsters_in_sight();
    if (seen.empty())
        return false;

    // From here on the act counts as done, even if none of the further swaps below comes about.
    xom_speaks_for("rearrange the pieces");
    monsters& partner = *seen[random2(static_cast<int>(seen.size()))];
    swap_places_with_monster(partner);
    if (coinflip())
        xom_confuse_monster(partner, severity);

    const int count = static_cast<int>(seen.size());
    // The chance grows with severity: even at 35, certain from 70 on. Two monsters are needed, or
    // there would be no second one to draw.
    if (count > 1 && x_in_y_chance(severity, 70))
    {
        // At severity 45 the draw gives 1 to 4 swaps, but five monsters in view cap it at 2, and 8
        // is the limit for any crowd.
        const int swaps = std::min(random2(severity / 10) + 1, std::min(count / 2, 8));
        bool announced = false;
        for (int i = 0; i < swaps; ++i)
        {
            const int a_index = random2(count);
            // Draws a partner other than `a` with equal chances. With 4 monsters and a_index 1,
            // the draws 0, 1 and 2 become 0, 2 and 3.
            int b_index = random2(count - 1);
            if (b_index >= a_index)
                ++b_index;
            monsters& a = *seen[a_index];
            monsters& b = *seen[b_index];
            const bool a_netted = monster_is_netted(a);
            const bool b_netted = monster_is_netted(b);
            const coord_def a_pos = a.pos();
            const coord_def b_pos = b.pos();
            // Both must be able to live where the other stands. A pair that fails uses up its turn
            // and is not drawn again.
            if (!actor_habitable_at(a, b_pos) || !actor_habitable_at(b, a_pos))
                continue;

            // Both are brought to the surface, so that neither arrives submerged in a cell that
            // may not allow it.
            delete_enchantment(a, ENCH_SUBMERGED);
            delete_enchantment(b, ENCH_SUBMERGED);
            // Positions and grid must change together, from the coordinates saved above. Otherwise
            // mgrd would name a monster that stands elsewhere.
            a.position = b_pos;
            b.position = a_pos;
            mgrd(a_pos) = static_cast<uint16_t>(b.monster_index());
            mgrd(b_pos) = static_cast<uint16_t>(a.monster_index());

            // A net stays on its cell and catches whoever stands there now.
            if (a_netted && !b_netted)
            {
                // The newcomer is caught and the one that left is freed. When both or neither were
                // netted, nothing needs to change.
                monster_caught_in_net(b);
                delete_enchantment(a, ENCH_HELD);
            }
            else if (b_netted && !a_netted)
            {
                monster_caught_in_net(a);
                delete_enchantment(b, ENCH_HELD);
            }

            if (!announced)
            {
                mpr("Some monsters swap places.");
                announced = true;
            }
            if (one_chance_in(3))
                xom_confuse_monster(a, severity);
            if (one_chance_in(3))
                xom_confuse_monster(b, severity);
        }
    }
    xom_note("swap monsters");
    return true;
}

namespace
{
// The order matters: both weapon slots come before the missiles, so that a branded launcher is
// known by the time its ammunition is judged.
const int chaos_slots[] = {MSLOT_WEAPON, MSLOT_ALT_WEAPON, MSLOT_MISSILE};

// An empty slot and an invalid item both give null, so callers need only one test.
item_record* monster_slot_item(const monsters& mon, int slot)
{
    const int index = mon.inv[slot];
    return index == NON_ITEM || !is_valid_item(mitm[index]) ? nullptr : &mitm[index];
}

// A launcher whose brand already covers what it fires.
bool launcher_brands_its_ammo(const item_record& item)
{
    if (item.base_type != OBJ_WEAPONS || !is_range_weapon(item))
        return false;
    const int brand = weapon_brand_of(item);
    return brand == SPWPN_VENOM || brand == SPWPN_FLAME || brand == SPWPN_FROST;
}
} // namespace

// Accepts unbranded weapons and missiles only, so that no existing brand is overwritten. Random
// artefacts may pass, other artefacts may not.
bool is_chaos_upgradeable(const item_record& item, const monsters& mon)
{
    if (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_MISSILES)
        return false;
    if (is_artefact(item) && !is_random_artefact(item))
        return false;
    // The belongings of monsters dismissed in wizard mode, and anything a
    // good god or Beogh gave, stay as they are.
    if (item.flags & ISFLAG_SUMMONED)
        return false;
    if (item.orig_monnum < 0)
    {
        // A negative orig_monnum is read as the negated number of the god who gave the item.
        const int giver = -item.orig_monnum;
        if (god_is_good(giver) || giver == GOD_BEOGH)
            return false;
    }
    if (item.base_type == OBJ_MISSILES)
    {
        return item.sub_type != MI_LARGE_ROCK && item.sub_type != MI_THROWING_NET
               && get_ammo_brand(item) == SPMSL_NORMAL;
    }
    if (is_blessed_weapon(item))
        return false;
    // A launcher only when the monster carries missiles a launcher fires.
    if (is_range_weapon(item))
    {
        const item_record* missile = monster_slot_item(mon, MSLOT_MISSILE);
        if (missile == nullptr || !has_launcher(*missile))
            return false;
    }
    return weapon_brand_of(item) == SPWPN_NORMAL;
}

// Picks out hostile monsters fit to fight with better gear. The coin toss for common orcs makes
// the answer random, so asking twice about the same orc can give two answers.
bool chaos_upgrade_target_ok(const monsters& mon)
{
    if (!mon.alive() || mon.attitude != ATT_HOSTILE || monster_is_fleeing(mon)
        || monster_is_panicking(mon) || monster_item_use(mon) < ITEM_USE_STARTING_GEAR)
    {
        return false;
    }
    if (mons_is_holy(mon) && !is_chaotic_god(mon.god))
        return false;
    if (god_is_good(mon.god))
        return false;
    if (mons_type_is_orc(mon.type) && (mons_type_unique(mon.type) || !coinflip()))
        return false;

    bool ammo_covered = false;
    bool upgradeable = false;
    for (const int slot : chaos_slots)
    {
        const item_record* item = monster_slot_item(mon, slot);
        if (item == nullptr)
            continue;
        // One chaotic item in any of the three slots rules out the whole monster, even if an
        // earlier slot could have been upgraded.
        if (is_chaotic_item(*item))
            return false;
        if (launcher_brands_its_ammo(*item))
            ammo_covered = true;
        if (!is_chaos_upgradeable(*item, mon))
            continue;
        // Ammunition does not count when the launcher already brands it. A monster with a venom
        // bow and plain arrows fails here: the bow has a brand and the arrows are covered.
        if (slot == MSLOT_MISSILE && has_launcher(*item) && ammo_covered)
            continue;
        upgradeable = true;
    }
    return upgradeable;
}

bool xom_chaos_upgrade()
{
    monsters* target =
        pick_weighted_nearby_monster(0, chaos_upgrade_target_ok, true, false, false);
    if (target == nullptr)
        return false;
    monsters& mon = *target;

    xom_speaks_for("chaos upgrade");

    item_record* chosen = nullptr;
    // Takes the first slot that qualifies, without looking at launcher brands again. That is
    // enough because missiles come last: they are reached only when neither weapon qualifies, and
    // a monster with covered ammunition alone was refused by the target test.
    for (const int slot : chaos_slots)
    {
        item_record* item = monster_slot_item(mon, slot);
        if (item != nullptr && is_chaos_upgradeable(*item, mon))
        {
            chosen = item;
            break;
        }
    }
    ASSERT(chosen != nullptr);
    item_record& item = *chosen;
    ASSERT(item.base_type == OBJ_MISSILES || item.base_type == OBJ_WEAPONS);
    ASSERT(!is_unrandom_artefact(item) && !is_fixed_artefact(item));

    const bool seen = you.can_see(&mon);
    // Printed before the brand is set, so the message shows the weapon under its old name.
    if (seen && item.base_type == OBJ_WEAPONS)
    {
        const std::string owner =
            monster_full_name(mon, monster_is_friendly(mon) ? DESC_CAP_YOUR : DESC_CAP_THE);
        mpr_literal(possessive_form(owner) + " " + item_name(item, DESC_PLAIN)
                    + " is briefly surrounded by a scintillating aura of random colours.");
    }

    // Weapons and missiles have separate brand numbers, so the value must match the base type.
    const int chaos = item.base_type == OBJ_WEAPONS ? static_cast<int>(SPWPN_CHAOS)
                                                    : static_cast<int>(SPMSL_CHAOS);
    // A random artefact keeps its brand among its properties, other items in their ego type. In
    // both cases the player learns of it only if the monster was seen.
    if (is_random_artefact(item))
    {
        artefact_set_property(item, RAP_BRAND, chaos);
        if (seen)
            artefact_learn_property(item, RAP_BRAND);
    }
    else
    {
        const bool rc = set_item_ego_type(item, item.base_type, chaos);
        ASSERT(rc);
        if (seen)
            set_item_ident_flags(item, ISFLAG_TYPE_KNOWN);
    }
    // An item that already has a cosmetic look keeps it.
    if ((item.flags & ISFLAG_COSMETIC_MASK) == 0)
        item.flags |= GLOWING_APPEARANCE;
    // Each bonus rises by 0 to 4, on its own roll.
    item.plus += random2(5);
    item.plus2 += random2(5);

    monster_event(mon, MEV_ALERT, MHITYOU, you.pos(), false);
    xom_note("chaos upgrade");
    return true;
}

namespace
{
bool has_stair_direction(int feat) { return grid_stair_direction(feat) != CMD_NO_CMD; }

// The cell a stair under the player moves off to: a neighbouring floor
// cell, preferring one whose next cell on in the same direction is floor
// too; (-1, -1) when there is none.
coord_def stair_escape_cell()
{
    // The first pass wants floor two cells deep, because xom_move_stair later needs at least one
    // more open cell beyond the stair. The second settles for any neighbouring floor.
    for (int pass = 0; pass < 2; ++pass)
    {
        coord_def chosen(-1, -1);
        int candidates = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const coord_def step(dx, dy);
                const coord_def cell = you.pos() + step;
                if ((!dx && !dy) || !in_bounds(cell) || grd(cell) != DNGN_FLOOR)
                    continue;
                if (pass == 0 && (!in_bounds(cell + step) || grd(cell + step) != DNGN_FLOOR))
                    continue;
                // Gives each candidate an equal chance without a list: the first is taken for
                // certain, the second replaces it 1 time in 2, the third 1 time in 3, so each of
                // three ends with a third.
                if (one_chance_in(++candidates))
                    chosen = cell;
            }
        if (candidates > 0)
            return chosen;
    }
    return coord_def(-1, -1);
}

// The walk ends at the map's edge, at an unseen or solid cell, or at the player. The bounds test
// comes first because the grid reads depend on it.
bool walk_goes_on(const los_ray& ray)
{
    const coord_def cell = ray.pos();
    return in_bounds(cell) && player_sees_cell(cell) && !grid_is_solid(grd(cell)) &&
           cell != you.pos();
}
} // namespace

// Follows a ray through the stair and the player as far as it stays open, backs up to the nearest
// floor and swaps that floor with the stair. The caller must pass a cell whose feature has a stair
// direction. False means that the slide was not completed.
bool xom_move_stair(coord_def stair_pos, bool away)
{
    ASSERT(grid_stair_direction(grd(stair_pos)) != CMD_NO_CMD);

    los_ray ray;
    if (!away)
    {
        // A stair on the player's cell or next to it cannot come any closer.
        if (grid_distance(stair_pos, you.pos()) <= 1)
            return false;
        if (!find_ray(stair_pos, you.pos(), true, ray, 0, true, false))
        {
            mpr("Couldn't find ray between player and stairs.", MSGCH_ERROR);
            return false;
        }
    }
    else
    {
        if (stair_pos == you.pos())
        {
            // A direction needs two different cells, so a stair underfoot is first moved onto a
            // neighbouring cell.
            const coord_def dest = stair_escape_cell();
            if (!in_bounds(dest) || !move_feature_nearby(stair_pos, dest, false))
                return false;
            // The stair now stands on its new cell, whichever the move chose.
            stair_pos = dest;
            if (!has_stair_direction(grd(stair_pos)))
                return false;
        }
        if (!find_ray(you.pos(), stair_pos, true, ray, 0, true, false))
        {
            mpr("Couldn't find ray between player and stairs.", MSGCH_ERROR);
            return false;
        }
        // The ray starts on the player's own cell, where walk_goes_on would end the walk at once.
        ray_advance(ray);
    }

    bool past_stair = false;
    int steps_past = 0;
    while (walk_goes_on(ray))
    {
        // Tested before the flag is set, so the stair's own cell is not counted. With the stair on
        // cell 2 and open ground up to cell 5, steps_past ends at 3.
        if (past_stair)
            ++steps_past;
        if (ray.pos() == stair_pos)
            past_stair = true;
        ray_advance(ray);
    }
    const coord_def stop = ray.pos();
    const bool stopped_solid = in_bounds(stop) && grid_is_solid(grd(stop));

    if (!away && stopped_solid)
        return false;
    if (away)
    {
        // A solid cell before the stair is a plain refusal. Otherwise the message is printed, and
        // the next test refuses as well because steps_past is still 0.
        if (!past_stair)
        {
            if (stopped_solid)
                return false;
            mpr("Ray didn't cross stairs.", MSGCH_ERROR);
        }
        if (steps_past < 1)
            return false;
    }

    // The player may be standing on floor, which the loop below would accept, so a walk that ended
    // there first goes back one cell.
    if (!in_bounds(stop) || stop == you.pos())
        ray_regress(ray);
    // Backs up to the nearest floor cell in sight. If the wall is at cell 6 and cell 5 is floor,
    // the stair goes to 5. Getting back to the stair or the player means that there is no room.
    while (!in_bounds(ray.pos()) || !player_sees_cell(ray.pos()) || grd(ray.pos()) != DNGN_FLOOR)
    {
        ray_regress(ray);
        if (ray.pos() == stair_pos || ray.pos() == you.pos())
            return false;
    }
    ASSERT(stair_pos != ray.pos());
    const coord_def dest = ray.pos();

    // Read now, because after the swap this cell holds floor and the stair's name and looks are
    // gone from it.
    const int feat = grd(stair_pos);
    const std::string name = describe_feature_at(stair_pos, false, DESC_CAP_THE, false, false);
    mpr_literal(format_whole("%s slides %s you!", name.c_str(), away ? "away from" : "towards"));

    // A beam for show only: it carries the stair's glyph and colour from the old cell to the new
    // one, so the stair seems to slide before the grid changes.
    beam stair_beam;
    stair_beam.range = 30000;
    stair_beam.flavour = BEAM_VISUAL_EFFECTS;
    const feature_display_row& look = feature_display_entry(feat);
    stair_beam.glyph = static_cast<unsigned>(look.glyph);
    stair_beam.colour = look.colour;
    stair_beam.name = "STAIR BEAM";
    stair_beam.draw_delay_ms = 50;
    stair_beam.source = stair_pos;
    stair_beam.target = dest;
    stair_beam.fire();
    redraw_dungeon_view(true, false);

    if (!swap_features(stair_pos, dest, false, false))
    {
        mpr_literal(format_whole("_move_stair(): failed to move %s", name.c_str()), MSGCH_ERROR);
        return false;
    }
    return true;
}

bool xom_repel_stairs()
{
    // Refused while either effect of an earlier act still runs, so the durations do not stack.
    if (you.duration[DUR_REPEL_STAIRS_MOVE] || you.duration[DUR_REPEL_STAIRS_CLIMB])
        return false;

    std::vector<coord_def> stairs;
    bool real_staircase = false;
    for (radius_iterator ri(you.pos(), 8, false, true, false); ri; ++ri)
    {
        const int feat = grd(*ri);
        if (!has_stair_direction(feat) || feat == DNGN_ENTER_SHOP)
            continue;
        stairs.push_back(*ri);
        real_staircase |= grid_is_staircase(feat);
    }
    if (stairs.empty())
        return false;

    std::string speech = xom_effect_text("repel stairs");
    if (speech.find("@staircase@") != std::string::npos)
    {
        // One real staircase in view settles the word. Otherwise the first feature found decides
        // between hatch and gate, which is why this stands before the shuffle.
        const std::string word = real_staircase                     ? "staircase"
                                 : is_hatch_feature(grd(stairs[0])) ? "escape hatch"
                                                                    : "gate";
        speech = replace_all(speech, "@staircase@", word);
    }
    god_speaks(GOD_XOM, speech);

    you.duration[DUR_REPEL_STAIRS_MOVE] = 1000;
    const int underfoot = grd(you.pos());
    // The second effect lasts half as long. It is certain when the player stands on stairs other
    // than a shop, and otherwise comes 1 time in 5.
    if (one_chance_in(5) || (has_stair_direction(underfoot) && underfoot != DNGN_ENTER_SHOP))
        you.duration[DUR_REPEL_STAIRS_CLIMB] = 500;

    // A uniform shuffle of the stairs in view.
    for (int i = static_cast<int>(stairs.size()) - 1; i > 0; --i)
        std::swap(stairs[i], stairs[random2(i + 1)]);
    // The order of the stairs can matter, since each move changes the grid that the next ray walks
    // over.
    int moved = 0;
    for (const coord_def& stair : stairs)
        moved += xom_move_stair(stair, true);

    if (moved > 0)
        xom_note("repel stairs");
    else if (one_chance_in(8))
        mpr("Nothing appears to happen... Ominous!");
    else
        stock_message(STOCK_NOTHING_HAPPENS);
    // True even when no stair moved: Xom has spoken and the durations are set, so later movement
    // can still be affected.
    return true;
}
