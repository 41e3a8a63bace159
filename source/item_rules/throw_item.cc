/*
 * Sends one item from the pack at a target, whether fired from a launcher, thrown properly or
 * tossed clumsily, and settles what follows. throw_item first runs a tracer along the path, which
 * can still call the shot off, then has launched_values or thrown_values adjust the numbers for
 * hit and damage and fires for real. A single copy flies while the stack stays in the pack, and
 * the stack shrinks only at the end, if the item doesn't come back. What the shot teaches is
 * written to copy and stack alike, after which stacks that have become equal are merged.
 */
#include "item_rules/throw_item.h"

#include <algorithm>
#include <memory>
#include <string>

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "config/options.h"
#include "dungeon_rules/noise.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/launch_speed.h"
#include "item_rules/missile_beam.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/wield.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player_rules/skills.h"
#include "religion/conduct.h"
#include "world/env.h"

REVISION("$Rev: 10386 $");

// Only half the distance from `stat_base` counts, and the percentage is kept within the two bounds
// before a random share of the gain or loss is applied. A stat of 23 on a base of 13 gives 18 *
// 100 / 13 = 138, so up to 37 percent is added. A stat of 5 gives 69, which a minimum of 90 raises
// to 90, so at most 9 percent is lost. The base must not be zero.
int stat_adjusted_value(int value, int stat, int stat_base, int max_pct, int min_pct)
{
    int pct = (stat_base + (stat - stat_base) / 2) * 100 / stat_base;
    pct = std::max(min_pct, std::min(max_pct, pct));
    if (pct > 100)
        return value * (100 + random2avg(pct - 100, 2)) / 100;
    if (pct < 100)
        return value * (100 - random2avg(100 - pct, 2)) / 100;
    return value;
}

int dex_adjusted_value(int value) { return stat_adjusted_value(value, you.stat_dex, 13, 160, 90); }

void identify_thrown_copies(item_record copy, uint32_t bits)
{
    // The pieces on the floor were thrown before these bits were learnt. Clearing the bits in the
    // by-value copy lets it match them, and the caller's item keeps its flags.
    copy.flags &= ~bits;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // A bounded walk: a damaged link chain cannot loop for ever.
            int steps = 0;
            for (int i = igrd[x][y]; i != NON_ITEM && i >= 0 && i < MAX_ITEMS && steps < MAX_ITEMS;
                 i = mitm[i].link, ++steps)
            {
                item_record& item = mitm[i];
                // Only pieces marked as thrown learn the bits. Items of the same sort that the
                // player never threw stay as they are.
                if ((item.flags & ISFLAG_THROWN) && items_stack(item, copy, false))
                    item.flags |= bits;
            }
        }
}

void combine_ammunition(int slot)
{
    // The last piece may just have been fired, which leaves nothing to merge into.
    if (!is_valid_item(you.inv[slot]))
        return;
    bool told = false;
    for (int other = 0; other < ENDOFPACK; ++other)
    {
        if (other == slot || !is_valid_item(you.inv[other])
            || !items_stack(you.inv[other], you.inv[slot], false))
        {
            continue;
        }
        if (!told)
        {
            mpr("You combine your ammunition.");
            told = true;
        }
        // Read once, because both calls below change quantities. The slot gains exactly what the
        // other stack loses, so the total stays the same.
        const int count = you.inv[other].quantity;
        inc_inv_item_quantity(slot, count, true);
        reduce_inventory_quantity(other, count, true);
    }
}

// While the size is above the cap the number of dice doubles and the size
// halves.
static void scale_dice(dice_def& dice, int cap)
{
    // With a cap of 24, 1d100 becomes 2d50, 4d25 and then 8d12. Odd sizes lose their half, so the
    // maximum can drop a little, here to 96, while the minimum rises with the number of dice.
    while (dice.size > cap)
    {
        dice.num *= 2;
        dice.size /= 2;
    }
}

// random2(n + 1) for n >= 0, else -random2(1 - n).
static int signed_random(int n) { return n >= 0 ? random2(n + 1) : -random2(1 - n); }

// The pairs of launcher and ammunition brand that keep the ammunition's
// kind a secret when fired.
static bool brands_hide_ammo_type(int bow, int ammo)
{
    return (bow == SPWPN_FLAME && ammo == SPMSL_FLAME)
           || (bow == SPWPN_FROST && ammo == SPMSL_FROST)
           || (bow == SPWPN_VENOM && ammo == SPMSL_POISONED)
           || (bow == SPWPN_CHAOS && ammo == SPMSL_CHAOS)
           || (bow == SPWPN_PENETRATION && ammo == SPMSL_PENETRATION)
           || (bow == SPWPN_SHADOW && ammo == SPMSL_SHADOW);
}

namespace
{
// The working values of one shot's accuracy and damage.
struct shot_values
{
    // The fixed parts. throw_item fills them from the item's weight before a launched or thrown
    // shot adjusts or replaces them.
    int base_hit = 0;
    int base_dam = 0;
    // The enchantments of missile and launcher. They are added whole at the end, after the
    // multiplier, so it doesn't enlarge them.
    int ammo_hit = 0;
    int ammo_dam = 0;
    int lnch_hit = 0;
    int lnch_dam = 0;
    // Bounds of the random parts, not amounts: the final roll draws between zero and these, and a
    // negative bound turns the draw into a loss.
    int ex_hit = 0;
    int ex_dam = 0;
    // Added after the multiplier, like the enchantments.
    int slay_dam = 0;
    // In percent. It applies to the base and random damage only.
    int multiplier = 100;
};
} // namespace

static void launched_values(shot_values& v, item_record& launcher, item_record& copy, int slot,
                            bool magical, int bow_brand, int ammo_brand, beam& bolt,
                            bool& pack_changed)
{
    item_record& pack = you.inv[slot];
    const int skill = range_skill(launcher);
    // A launcher without a valid skill counts as skill 0 and passes through the switch below
    // unchanged.
    const int eff = skill >= 0 && skill < NUM_SKILLS ? you.skills[skill] : 0;
    const int str = you.stat_str;
    const int dex = you.stat_dex;

    v.lnch_hit = launcher.plus;
    v.lnch_dam = launcher.plus2;
    v.base_hit = item_property_value(launcher, 1);
    const int launcher_dam = item_property_value(launcher, 0);
    const int ammo_damage = item_property_value(copy, 0);
    const int roll = random2(ammo_damage + 1);
    // A launcher with no damage of its own passes on the missile's damage in full. Otherwise the
    // missile adds a roll from 0 up to its damage.
    v.base_dam = launcher_dam == 0 ? ammo_damage : launcher_dam + roll;

    if (v.base_dam == 0 && is_elemental_missile(bow_brand, ammo_brand))
        v.base_dam = 4;
    if (copy.sub_type == MI_NEEDLE)
        bolt.effect_power = HIT_ALWAYS;

    // A missile's single enchantment counts for damage as well as for accuracy, so the value taken
    // from `plus2` is replaced.
    v.ammo_dam = v.ammo_hit;

    const uint32_t make = get_item_race_flags(launcher);
    // The test for non-zero keeps two items without a race from counting as a matching pair.
    if (make && make == get_item_race_flags(copy))
    {
        ++v.base_hit;
        ++v.base_dam;
        if (make == ISFLAG_ELVEN && species_in_genus(GENPC_ELVEN, you.species))
            ++v.base_hit;
    }
    if (you.attribute[ATTR_HELD])
        --v.base_hit;

    // Scales the time already set, so whatever speeds up or slows down the player stays in force.
    // At a launcher speed of 80, a turn of 10 becomes 8.
    you.time_taken = launcher_speed(launcher, player_shield()) * you.time_taken / 100;

    // Has to use the launcher's full damage bonus. The slings, bows and darts cases below cut a
    // positive bonus to 0 afterwards, so for them it counts in the random part but is not added
    // whole at the end; a penalty remains.
    v.ex_dam = signed_random(random2(v.ammo_dam + 1) + v.lnch_dam);
    v.ex_hit = signed_random(v.lnch_hit);

    if (!brands_hide_ammo_type(bow_brand, ammo_brand))
    {
        copy.flags |= ISFLAG_TYPE_KNOWN;
        // A plain missile marks only the flying copy. The stack learns its type here only when the
        // brand is a special one.
        if (ammo_brand != SPMSL_NORMAL && !(pack.flags & ISFLAG_TYPE_KNOWN))
        {
            pack.flags |= ISFLAG_TYPE_KNOWN;
            pack_changed = true;
        }
    }

    switch (skill)
    {
    case SK_SLINGS:
    {
        practise_skill(SK_SLINGS, random2avg(3, 2) + 1);
        if (copy.sub_type == MI_SLING_BULLET)
            v.base_hit += 4;
        v.ex_hit += eff * 3 / 2;
        // Strength above 10 helps and below 10 hurts, but the help is capped by the launcher's
        // bonus. Strength 19 gives s = 10; with a base damage of 10 and plain ammunition that is
        // 10 * 20 / 20 = 10, which a +0 sling cuts to 1. The penalty has no such limit.
        const int s = (10 * str - 100) / 9;
        v.ex_dam += std::min(s * (v.ammo_dam + 2 * v.base_dam) / 20, v.lnch_dam + 1);
        // At skill 14 the factor runs from 14/14 to 28/14, thus from 100 to 200 percent. Bows need
        // skill 17 and crossbows 22 for the same spread.
        v.multiplier = v.multiplier * (random2(eff + 1) + 14) / 14;
        v.lnch_dam = std::min(v.lnch_dam, 0);
        break;
    }
    case SK_BOWS:
    {
        v.base_hit -= 3;
        practise_skill(SK_BOWS, coinflip() ? 2 : 1);
        v.ex_hit += 2 * eff;
        // The same rule as for slings with a steeper scale: strength 18 gives s = 20. It too must
        // read `lnch_dam` before the cut below.
        const int s = (10 * str - 100) / 4;
        v.ex_dam += std::min(s * (v.ammo_dam + 2 * v.base_dam) / 20, v.lnch_dam + 1);
        v.multiplier = v.multiplier * (random2(eff + 1) + 17) / 17;
        v.lnch_dam = std::min(v.lnch_dam, 0);
        break;
    }
    case SK_CROSSBOWS:
        practise_skill(SK_CROSSBOWS, coinflip() ? 2 : 1);
        ++v.base_hit;
        // Crossbows take nothing from strength and keep the launcher's whole damage bonus.
        v.ex_hit += eff * 3 / 2 + 6;
        v.multiplier = v.multiplier * (random2(eff + 1) + 22) / 22;
        if (launcher.sub_type == WPN_HAND_CROSSBOW)
        {
            v.ex_hit -= 2;
            v.multiplier = v.multiplier * 26 / 30;
        }
        break;
    case SK_DARTS:
        v.base_hit -= 2;
        practise_skill(SK_DARTS, coinflip() ? 2 : 1);
        v.ex_hit += eff * 3 / 2 + dex / 2;
        v.lnch_dam = std::min(v.lnch_dam, 0);
        // Enchantment adds no damage to these missiles, though a negative one still takes some
        // away.
        v.ammo_dam = std::min(v.ammo_dam, 0);
        break;
    default:
        break;
    }
    if (skill == SK_SLINGS || skill == SK_DARTS)
    {
        if (coinflip())
            practise_skill(SK_THROWING, 1);
        v.ex_hit += you.skills[SK_THROWING] / 5;
    }

    if (bow_brand == SPWPN_VORPAL)
        v.multiplier = v.multiplier * 130 / 100;
    // The two brand factors multiply: 100 becomes 130 and then 195.
    if (ammo_brand == SPMSL_STEEL)
        v.multiplier = v.multiplier * 150 / 100;

    // Everything past this point is about learning enchantments by practice, which a magical shot
    // doesn't give.
    if (magical)
        return;
    // One thing at a time: the launcher's enchantment has to be known before shots can reveal the
    // ammunition's. Each try succeeds with the skill in percent, so skill 0 never learns.
    if (launcher.flags & ISFLAG_PLUSES_KNOWN)
    {
        if (!(pack.flags & ISFLAG_PLUSES_KNOWN) && x_in_y_chance(eff, 100))
        {
            copy.flags |= ISFLAG_PLUSES_KNOWN;
            pack.flags |= ISFLAG_PLUSES_KNOWN;
            pack_changed = true;
            // Pieces fired earlier and still lying about learn it too, so they can stack with the
            // pack again when picked up.
            identify_thrown_copies(copy, ISFLAG_PLUSES_KNOWN);
            mpr_literal(format_whole("You are firing %s.", item_name(pack, DESC_NOCAP_A).c_str()));
        }
    }
    else if (x_in_y_chance(eff, 100))
    {
        launcher.flags |= ISFLAG_PLUSES_KNOWN;
        mpr_literal(
            format_whole("You are wielding %s.", item_name(launcher, DESC_NOCAP_A).c_str()));
        more_prompt();
        you.redraw_weapon = true;
    }
}

static void thrown_values(shot_values& v, item_record& copy, int slot, bool magical,
                          bool& returning, bool& pack_changed)
{
    item_record& pack = you.inv[slot];
    const int throwing = you.skills[SK_THROWING];
    const int str = you.stat_str;

    returning = returning && !magical;
    // The chance to lose a returning weapon shrinks with skill: at a boosted skill of 9 it is one
    // in ten, at 0 it is certain.
    if (returning && one_chance_in(skill_with_low_boost(SK_THROWING) + 1))
        returning = false;

    // Drops the accuracy that throw_item derived from weight. The weight-based damage stays unless
    // the item is one of those made for throwing.
    v.base_hit = 0;
    const bool missile = copy.base_type == OBJ_MISSILES;
    if (missile)
        v.ammo_dam = v.ammo_hit;

    const bool thrown_well =
        copy.base_type == OBJ_WEAPONS
        || (missile
            && (copy.sub_type == MI_DART || copy.sub_type == MI_JAVELIN || copy.sub_type == MI_STONE
                || copy.sub_type == MI_LARGE_ROCK));
    if (thrown_well)
    {
        const uint32_t make = get_item_race_flags(copy);
        if (make == ISFLAG_ELVEN && species_in_genus(GENPC_ELVEN, you.species))
            ++v.base_hit;
        if (copy.base_type == OBJ_WEAPONS)
        {
            if (copy.sub_type == WPN_DAGGER)
                ++v.base_hit;
            else if (copy.sub_type == WPN_SPEAR)
                --v.base_hit;
            else
                v.base_hit -= 5;
        }
        else if (copy.sub_type == MI_DART)
            v.base_hit += 2;
        else if (copy.sub_type == MI_JAVELIN)
            ++v.base_hit;

        v.ex_hit = 2 * throwing;
        v.base_dam = item_property_value(copy, 0);
        if ((make == ISFLAG_DWARVEN && species_in_genus(GENPC_DWARVEN, you.species))
            || (make == ISFLAG_ORCISH && you.species == SP_HILL_ORC))
        {
            ++v.base_dam;
        }
        // Half the throwing skill counts as strength. Strength 16 with skill 12 gives s = (220 -
        // 100) / 12 = 10, and with a base damage of 4 and no enchantment the bound is 10 * 12 / 30
        // = 4.
        const int s = (10 * (str + throwing / 2) - 100) / 12;
        v.ex_dam = s * (3 * v.base_dam + v.ammo_dam) / 30;
    }

    if (missile)
    {
        // Throwing a missile by hand reveals its type whatever the brand. The flag is raised only
        // on the first such throw, as merging stacks later would be pointless.
        if (!(pack.flags & ISFLAG_TYPE_KNOWN))
            pack_changed = true;
        pack.flags |= ISFLAG_TYPE_KNOWN;
        copy.flags |= ISFLAG_TYPE_KNOWN;
        switch (copy.sub_type)
        {
        case MI_DART:
            // Replaces the values worked out above, so a dart's bounds come from skill alone and
            // strength plays no part in them. Throwing 9 and darts 6 give 6 + 12 = 18 to hit and 2
            // + 1 = 3 damage.
            v.ex_hit = (2 * throwing) / 3 + 2 * you.skills[SK_DARTS];
            v.ex_dam = you.skills[SK_DARTS] / 3 + throwing / 5;
            practise_skill(SK_DARTS, random2avg(3, 2) + 1);
            break;
        case MI_JAVELIN:
            v.ex_hit += skill_with_low_boost(SK_THROWING);
            v.ex_dam = stat_adjusted_value(v.ex_dam + 3 * throwing / 5, str, 15, 160, 90);
            v.ex_hit = dex_adjusted_value(v.ex_hit);
            // The minimum of 100 means that poor dexterity takes nothing off the damage, unlike
            // poor strength in the step before.
            v.ex_dam = stat_adjusted_value(v.ex_dam, you.stat_dex, 20, 150, 100);
            practise_skill(SK_THROWING, 1 + (coinflip() ? 1 : 0));
            break;
        case MI_LARGE_ROCK:
            if (you.is_large_build())
                v.base_hit = 1;
            break;
        case MI_THROWING_NET:
            v.base_dam = v.ex_dam = v.ammo_dam = 0;
            v.base_hit = 1;
            v.ex_hit = dex_adjusted_value(7 * skill_with_low_boost(SK_THROWING) / 2);
            practise_skill(SK_THROWING, 1);
            break;
        default:
            break;
        }
        // Comes after the bounds are set, so a stone's random damage still rests on the full base.
        // The half is rounded at random: 5 becomes 2 or 3.
        if (copy.sub_type == MI_DART || copy.sub_type == MI_STONE)
            v.base_dam = divide_random_round(v.base_dam, 2);
    }

    if (coinflip())
        practise_skill(SK_THROWING, 1);

    if (!magical && !(pack.flags & ISFLAG_PLUSES_KNOWN) && x_in_y_chance(throwing, 100))
    {
        copy.flags |= ISFLAG_PLUSES_KNOWN;
        pack.flags |= ISFLAG_PLUSES_KNOWN;
        pack_changed = true;
        identify_thrown_copies(copy, ISFLAG_PLUSES_KNOWN);
        mpr_literal(format_whole("You are throwing %s.", item_name(pack, DESC_NOCAP_A).c_str()));
    }
}

// The range of the throw and the furthest it could be, both within sight.
static void throw_range(int launch, const item_record& pack, int& range, int& max_range)
{
    const int str = you.stat_str;
    // Strength 20 throws a rock 1 to 4 squares, and a large build adds 4 to 7. An item not meant
    // for throwing goes by weight: strength 12 with a mass of 100 gives 12 - 10 + 3 = 5, and at
    // least 1.
    if (launch != 0 && pack.base_type == OBJ_MISSILES && pack.sub_type == MI_LARGE_ROCK)
    {
        range = 1 + random2(str / 5);
        max_range = str / 5;
        if (you.is_large_build())
        {
            range += random_range(4, 7);
            max_range += 7;
        }
    }
    else if (launch != 0 && pack.base_type == OBJ_MISSILES && pack.sub_type == MI_THROWING_NET)
        range = max_range = 2 + player_body_size(PSIZE_BODY, false);
    else if (launch != 0)
        range = max_range = 8;
    else
        range = max_range = std::max(1, str - item_mass(pack) / 10 + 3);
    // Each is capped on its own, so a roll that passes the sight radius is cut back to it just
    // like the maximum.
    range = std::min(range, LOS_RADIUS);
    max_range = std::min(max_range, LOS_RADIUS);
}

// True only if the missile hurt somebody on its way out. False covers a miss as well as a shot
// that was called off.
bool throw_item(beam& bolt, int slot, bool magical, int accuracy_bonus, const target_choice* target)
{
    // The exploding missile's blast lives as long as the shot.
    std::unique_ptr<beam> explosion;

    target_choice choice;
    if (target)
        choice = *target;
    else
    {
        print_current_target();
        choose_target(choice, RESTRICT_NONE, TARG_ENEMY, -1, false, true, true, false);
        if (!choice.valid)
        {
            if (choice.cancelled)
                stock_message(STOCK_OK_THEN);
            return false;
        }
    }
    bolt.set_target(choice);

    item_record& pack = you.inv[slot];
    ASSERT(is_valid_item(pack));
    item_record* wielded = you.weapon(0);
    // 1 means fired from the wielded launcher, 2 thrown as intended and 0 tossed clumsily. It is
    // settled here, before the hands may be emptied below.
    const int launch = missile_launch_type(&you, wielded, pack);
    const bool launched = launch == 1;
    const bool thrown = launch == 2;

    item_record copy = pack;
    copy.quantity = 1;
    copy.slot = index_to_letter(slot);
    // A temporary brand belongs to the weapon in the hand and doesn't fly along with it.
    if (you.duration[DUR_WEAPON_BRAND] && !launched && slot == you.equip[EQ_WEAPON])
        set_item_ego_type(copy, OBJ_WEAPONS, SPWPN_NORMAL);

    std::string ammo_name;
    bool returning = false;
    // The blast belongs to this call, but `bolt` belongs to the caller and lives on. That is why
    // each exit from here on clears `special_explosion`, which would otherwise point at freed
    // memory.
    setup_missile_beam(&you, bolt, copy, ammo_name, returning, explosion);
    const bool returning_brand = returning;
    // Noted before the shot can identify the missile, since the gods below ask what the player
    // knew when firing.
    const bool type_was_known = type_is_identified(pack);

    int range = 0, max_range = 0;
    throw_range(launch, pack, range, max_range);
    // The tracer looks as far as the throw could possibly reach; the range that was rolled is put
    // in only for the real flight.
    bolt.range = max_range;

    // Magical and confused shots go ahead without a tracer, so they can't be called off at this
    // point. The hit and damage values are there only for the tracer and are wiped again
    // afterwards.
    if (!magical && !you.confused())
    {
        bolt.to_hit = 100;
        bolt.damage = dice_def(1, 100);
        bolt.foe_tally.reset();
        bolt.friend_tally.reset();
        bolt.foe_percent_needed = 100;
        bolt.is_tracer = true;
        bolt.fire();
        if (bolt.cancelled)
        {
            stock_message(STOCK_OK_THEN);
            you.turn_is_over = false;
            bolt.special_explosion = nullptr;
            return false;
        }
        bolt.to_hit = 0;
        bolt.damage = dice_def(0, 0);
    }
    bolt.is_tracer = false;
    bolt.range = range;

    bool unwielded = false;
    // The last piece of a wielded stack must leave the hand before it leaves the pack. If the
    // weapon can't be let go, the shot ends here with nothing thrown.
    if (slot == you.equip[EQ_WEAPON] && pack.quantity == 1)
    {
        if (!wield_command(true, SLOT_BARE_HANDS, true, false, false))
        {
            bolt.special_explosion = nullptr;
            return false;
        }
        unwielded = true;
        // The old pointer still names the item that is about to go.
        wielded = you.weapon(0);
    }

    origin_reset(copy);
    if (is_blood_potion(copy) && pack.quantity > 1)
        split_thrown_blood_potion(pack, copy);

    if (you.confused())
    {
        // Each axis is off by -6 to 6 from the player's own square, and the square chosen earlier
        // is forgotten. A magical shot skips the second set_target and so keeps its aim.
        const int dx = random2(13) - 6;
        const int dy = random2(13) - 6;
        choice.target = you.pos() + coord_def(dx, dy);
        choice.is_target = true;
        choice.valid = true;
    }
    if (!magical)
        bolt.set_target(choice);

    // Accuracy and damage.
    shot_values v;
    // Starting values by weight, which a clumsy throw largely keeps: strength 15 with a mass of 80
    // gives 7 to hit.
    v.base_hit = std::max(0, you.stat_str - item_mass(copy) / 10);
    v.base_dam = copy.base_type == OBJ_WEAPONS ? std::max(0, item_property_value(copy, 0) - 4)
                                               : item_mass(copy) / 100;
    v.ammo_hit = copy.plus;
    v.ammo_dam = copy.plus2;
    // The wielded weapon's brand counts only when it fires the missile, so a chaos blade in the
    // hand has no say in a thrown dart.
    const int bow_brand = launched && wielded ? weapon_brand_of(*wielded) : SPWPN_NORMAL;
    const int ammo_brand = get_ammo_brand(copy);
    bool pack_changed = false;
    bool comes_back = false;

    if (launched)
        launched_values(v, *wielded, copy, slot, magical, bow_brand, ammo_brand, bolt,
                        pack_changed);
    else if (thrown)
    {
        comes_back = returning;
        thrown_values(v, copy, slot, magical, comes_back, pack_changed);
    }

    if (bolt.flavour != BEAM_MISSILE)
        v.multiplier = v.multiplier * 150 / 100;
    const bool rock_or_net =
        copy.base_type == OBJ_MISSILES
        && (copy.sub_type == MI_LARGE_ROCK || copy.sub_type == MI_THROWING_NET);
    if ((launched || thrown) && !rock_or_net)
    {
        // Comes after the helpers, whose switches overwrite `ex_hit` for some missiles. Fired
        // needles get the accuracy part of slaying but none of its damage.
        v.ex_hit += you.stat_dex / 2;
        if (!(launched && copy.sub_type == MI_NEEDLE))
            v.slay_dam = signed_random(player_slaying_bonus(0));
        v.ex_hit += player_slaying_bonus(1);
    }
    if (!launched && !thrown)
    {
        if (one_chance_in(20))
            practise_skill(SK_THROWING, 1);
        v.ex_hit = you.stat_dex / 4;
        if (copy.base_type == OBJ_MISSILES && copy.sub_type == MI_NEEDLE)
        {
            // Unskilled hands lose 10 at darts skill 0 and 1 at skill 27, taken from both the
            // fixed and the random part.
            const int d = (30 - you.skills[SK_DARTS]) / 3;
            v.ex_hit -= d;
            v.base_hit -= d;
        }
    }

    bolt.to_hit = v.ex_hit >= 0 ? v.base_hit + random2avg(v.ex_hit + 1, 2)
                                : v.base_hit - random2avg(1 - v.ex_hit, 2);
    const int dam = v.base_dam + signed_random(v.ex_dam);
    // Base 6 with a roll of 3 makes 9, at 150 percent 13, and slaying of 2 gives 1d15.
    // Enchantments of +3 in all then raise that to 1d18.
    bolt.damage = dice_def(1, v.multiplier * dam / 100 + v.slay_dam);
    if (launched || thrown || copy.base_type == OBJ_WEAPONS)
    {
        bolt.to_hit += v.ammo_hit + v.lnch_hit;
        bolt.damage.size += v.ammo_dam + v.lnch_dam;
    }
    if (accuracy_bonus != THROW_NO_BONUS)
        bolt.to_hit += accuracy_bonus;
    // Must follow the additions above: they enlarge a single die, and once it is split they would
    // count again for each die.
    scale_dice(bolt.damage, 24);

    mpr_literal(format_whole("%s %s%s %s.", magical ? "Magically, you" : "You",
                             launched || thrown ? "" : "awkwardly ", launched ? "shoot" : "throw",
                             ammo_name.c_str()));
    bolt.passes_through = false;
    bolt.is_tracer = false;
    // The mark by which identify_thrown_copies later finds this piece on the floor.
    if (copy.base_type == OBJ_WEAPONS || copy.base_type == OBJ_MISSILES)
        copy.flags |= ISFLAG_THROWN;

    // The tallies count the creatures the missile really hits.
    bolt.foe_tally.reset();
    bolt.friend_tally.reset();
    // A magical shot doesn't travel: it strikes the target square at once, and the item is dropped
    // there only if the caller passed an accuracy bonus.
    if (magical)
    {
        bolt.target_is_position = true;
        bolt.affect_cell();
        if (accuracy_bonus != THROW_NO_BONUS)
            bolt.drop_object();
    }
    else
    {
        if (options.tutorial.events_left > 0)
            ++options.tutorial.throw_count;
        bolt.drop_item = !comes_back;
        bolt.fire();
        // Asked only for a missile that would return. If it blows up there is nothing to come
        // back, and the pack loses it like any other.
        if (comes_back && setup_exploding_missile(copy, bolt.target, true))
            comes_back = false;
    }
    // Taken before the flight back, so creatures struck on the return don't change the result.
    const bool hit = bolt.foe_tally.hurt + bolt.friend_tally.hurt > 0;

    const bool chaos_launcher = bow_brand == SPWPN_CHAOS;
    if (chaos_launcher || ammo_brand == SPMSL_CHAOS)
        apply_god_conduct(CONDUCT_CHAOTIC_WEAPON, 2 + random2(3), chaos_launcher || type_was_known);
    const bool shadow_launcher = bow_brand == SPWPN_SHADOW;
    if (shadow_launcher || ammo_brand == SPMSL_SHADOW)
        apply_god_conduct(CONDUCT_NECROMANCY, 2, shadow_launcher || type_was_known);

    if (comes_back)
    {
        // The pack was never reduced for a returning item, so the way back only plays out the
        // flight and must not drop a second one.
        bolt.turn_back();
        redraw_dungeon_view(true, true);
        bolt.drop_item = false;
        bolt.fire();
        mpr_literal(item_name(copy, DESC_CAP_THE) + " returns to your pack!");
        if (!is_artefact(pack))
            pack.flags |= ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN;
    }
    else
    {
        // The failure is mentioned only if the player can know that the item should have returned.
        if (returning_brand && type_is_identified(pack))
            mpr_literal(item_name(copy, DESC_CAP_THE) + " fails to return to your pack!");
        reduce_inventory_quantity(slot, 1);
        if (unwielded)
            stock_message(STOCK_EMPTY_HANDED);
    }

    if (launched && wielded && wielded->sub_type != WPN_BLOWGUN)
        make_noise(6, you.pos());
    alert_monsters_seeing_player();

    // Left to the end because merging changes the stacks, and the steps above still read this one.
    if (pack_changed)
        combine_ammunition(slot);

    you.turn_is_over = true;
    bolt.special_explosion = nullptr;
    return hit;
}
