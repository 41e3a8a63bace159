/*
 * Makes creatures out of what lies at hand: a neighbouring cell, the wielded stack or the corpses
 * underfoot. Each spell first checks its material, then fixes the creature's type and lifetime,
 * and places it through summon_request and place_summon, where -1 means failure. When the material
 * is spent differs, and matters for any change: Summon Elemental and Twisted Resurrection use it
 * up before placing and do not give it back, while Sticks to Snakes and Simulacrum pay for
 * creatures that were really placed.
 */
#include "magic/spl-summon-material.h"
#include "foundation/string_utils.h"
#include "items/item_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/target_choice.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/pack_quantity.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "levelgen/mon_create.h"
#include "magic/spl-summon.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "religion/conduct.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

// The direction prompt is asked again after a few answers that cannot be
// used; past this many the summoning is given up as cancelled.
static constexpr int MAX_DIRECTION_ASKS = 50;

// For a corpse item, plus holds the monster type it came from. The sub_type is not tested here,
// unlike in cast_twisted_resurrection.
bool is_animatable_corpse(const item_record& item)
{
    return item.base_type == OBJ_CORPSES && mons_type_zombifiable(item.plus);
}

// ---------------------------------------------------------------------------
// Summon Elemental.

static bool elemental_allowed(int restricted_type, int kind)
{
    // MONS_PROGRAM_BUG serves as the wildcard for no restriction.
    return restricted_type == MONS_PROGRAM_BUG || restricted_type == kind;
}

// The kind of elemental the chosen cell gives, with the material used up
// (a wall opened, a fire cloud put out); -1 to ask again, 0 to give up.
static int elemental_from_cell(const coord_def& cell, const coord_def& step, int restricted_type)
{
    const int mon = mgrd(cell);
    if (mon != NON_MONSTER)
    {
        // A creature the player sees costs another question; an unseen one ends the attempt with
        // 0, without saying what is there.
        if (you.can_see(&menv[mon]))
        {
            mpr("There's something there already!");
            return -1;
        }
        mpr("Something seems to disrupt your summoning.");
        return 0;
    }
    // The monster grid check above does not cover the player's own cell, so a zero step needs its
    // own test.
    if (step == coord_def(0, 0))
    {
        mpr("You can't summon an elemental from yourself!");
        return -1;
    }

    const int feat = grd(cell);
    if (elemental_allowed(restricted_type, MONS_EARTH_ELEMENTAL) && grid_is_rock_wall(feat))
    {
        // The caller has checked map_bounds alone. A rock wall can pass that and still fail
        // in_bounds, and such a wall must not be opened.
        if (!in_bounds(cell))
        {
            mpr("That wall won't yield to your beckoning.");
            return -1;
        }
        // Opened before the placement, because the elemental is to stand on this very cell.
        grd(cell) = DNGN_FLOOR;
        return MONS_EARTH_ELEMENTAL;
    }

    const int cloud = cgrid(cell);
    const bool fire = elemental_allowed(restricted_type, MONS_FIRE_ELEMENTAL);
    // A fire cloud is tried before lava and is used up, while lava and water stay as they are.
    if (fire && cloud != NO_CLOUD && env.cloud[cloud].type == CLOUD_FIRE)
    {
        delete_cloud(cloud);
        return MONS_FIRE_ELEMENTAL;
    }
    if (fire && feat == DNGN_LAVA)
        return MONS_FIRE_ELEMENTAL;
    if (elemental_allowed(restricted_type, MONS_WATER_ELEMENTAL) && is_watery_feature(feat))
        return MONS_WATER_ELEMENTAL;
    // Air comes last, for a cell that gave nothing else; a cloud of any type rules it out. The
    // comparison relies on the order of the feature numbers.
    if (elemental_allowed(restricted_type, MONS_AIR_ELEMENTAL) && feat >= DNGN_FLOOR
        && cloud == NO_CLOUD)
    {
        return MONS_AIR_ELEMENTAL;
    }
    stock_message(STOCK_NOTHING_HAPPENS);
    return 0;
}

// The elemental obeys a summoner skilled in its element.
static bool elemental_obeys(int kind)
{
    switch (kind)
    {
    case MONS_FIRE_ELEMENTAL:
        return x_in_y_chance(you.skills[SK_FIRE_MAGIC], 10);
    case MONS_WATER_ELEMENTAL:
        // With Ice Magic 5 a merfolk passes at 5 in 5, anyone else at 5 in 15.
        return x_in_y_chance(you.skills[SK_ICE_MAGIC], you.species == SP_MERFOLK ? 5 : 15);
    case MONS_AIR_ELEMENTAL:
        return x_in_y_chance(you.skills[SK_AIR_MAGIC], 15);
    // Earth is the one kind left, since the caller passes none but the four elementals; skill 5 is
    // enough for certainty.
    default:
        return x_in_y_chance(you.skills[SK_EARTH_MAGIC], 5);
    }
}

bool summon_elemental(int power, int god, int restricted_type, int unfriendly_percent)
{
    // At power 30 the sum runs from 2 to 7, and the cap turns 7 into 6.
    const int abj = std::min(6, 2 + random2(power) / 5);

    coord_def cell;
    int kind = -1;
    for (int asks = 0; kind == -1; ++asks)
    {
        if (asks >= MAX_DIRECTION_ASKS)
        {
            stock_message(STOCK_OK_THEN);
            return false;
        }
        mpr("Summon from material in which direction? ", MSGCH_PROMPT);
        target_choice choice;
        choose_target(choice, RESTRICT_DIRECTION, TARG_ANY, -1, false, false, false, true);
        if (!choice.valid)
        {
            stock_message(STOCK_OK_THEN);
            return false;
        }
        cell = you.pos() + choice.delta;
        // Has to precede elemental_from_cell, which reads the map grids at this cell without a
        // check of its own.
        if (!map_bounds(cell))
        {
            stock_message(STOCK_OK_THEN);
            return false;
        }
        kind = elemental_from_cell(cell, choice.delta, restricted_type);
    }
    // The reason has already been printed by elemental_from_cell.
    if (kind == 0)
        return false;

    // Both tests must pass: with unfriendly_percent 20, a fifth of the elementals that would obey
    // still turn hostile.
    const bool friendly = elemental_obeys(kind) && random2(100) >= unfriendly_percent;
    placement_request request = summon_request(kind, friendly ? BEH_FRIENDLY : BEH_HOSTILE, abj,
                                               SPELL_SUMMON_ELEMENTAL, 0, god);
    request.pos = cell;
    if (place_summon(request) == -1)
    {
        // An opened wall stays open.
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    mpr("An elemental appears!");
    if (!friendly)
        mpr("It doesn't seem to appreciate being summoned.");
    return true;
}

// ---------------------------------------------------------------------------
// Sticks to Snakes.

static bool snake_stick(const item_record& item)
{
    // Sub-type numbers have meaning only within a base type, so this test must come before the
    // switch.
    if (item.base_type != OBJ_WEAPONS)
        return false;
    switch (item.sub_type)
    {
    case WPN_CLUB:
    case WPN_SPEAR:
    case WPN_HALBERD:
    case WPN_GLAIVE:
    case WPN_BLOWGUN:
    case WPN_BOW:
    case WPN_LONGBOW:
    case WPN_ANKUS:
    case WPN_GIANT_CLUB:
    case WPN_GIANT_SPIKED_CLUB:
    case WPN_SCYTHE:
    case WPN_QUARTERSTAFF:
        return true;
    default:
        return false;
    }
}

static int arrow_snake(int power, bool poisoned)
{
    // The cap of 4 keeps the argument below at 1 or more. At power 25, r is 2 and the chance of a
    // big snake 1 in 3; from power 50 it is certain. Poison makes it certain at any power.
    const int r = divide_random_round(2 * power, 25);
    const bool big = one_chance_in(5 - std::min(r, 4)) || poisoned;
    if (!big)
        return MONS_SMALL_SNAKE;
    // The chance is power / 3 in a hundred: 20 at power 60.
    return x_in_y_chance(power / 3, 100) ? MONS_BROWN_SNAKE : MONS_SNAKE;
}

static int stick_snake(int power, const item_record& item)
{
    // Above power 90 the last test wins most often: grey 1/3, black 2/9, yellow 4/27, and the
    // remaining 8/27 are brown or the type set here by weight.
    int type = item_mass(item) > 299 ? MONS_BROWN_SNAKE : MONS_SNAKE;
    // Each later test overrides the earlier ones.
    if (power > 20 && one_chance_in(3))
        type = MONS_BROWN_SNAKE;
    if (power > 40 && one_chance_in(3))
        type = MONS_YELLOW_SNAKE;
    if (power > 70 && one_chance_in(3))
        type = MONS_BLACK_SNAKE;
    if (power > 90 && one_chance_in(3))
        type = MONS_GREY_SNAKE;
    return type;
}

static void hands_feel_slithery() { mpr("Your " + your_hand(true) + " feel slithery!"); }

bool cast_sticks_to_snakes(int power, int god)
{
    const int slot = you.equip[EQ_WEAPON];
    if (slot == -1 || !you.weapon(0))
    {
        hands_feel_slithery();
        return false;
    }
    const item_record& item = you.inv[slot];
    if (!confirm_inscribed_action(item, 'D'))
    {
        mpr_literal(item_name(item, DESC_CAP_YOUR) + " feel" + (item.quantity == 1 ? "s" : "")
                    + " slithery for a moment!");
        return false;
    }

    // At power 60 the draw adds 0 to 2, giving 3 to 5; higher powers are cut to 5.
    const int duration = std::min(5, 3 + random2(power) / 20);
    // The + 1 inside the draw keeps its bound above zero for an unskilled player. Skill 12 gives 1
    // to 4.
    const int most = 1 + random2(you.skills[SK_TRANSMUTATIONS] + 1) / 4;
    const int behaviour = item_cursed(item) ? BEH_HOSTILE : BEH_FRIENDLY;
    const int quantity = item.quantity;

    std::vector<int> types;
    if (item.base_type == OBJ_MISSILES && item.sub_type == MI_ARROW)
    {
        const bool poisoned = get_ammo_brand(item) == SPMSL_POISONED;
        const int n = std::min(quantity, most);
        // One snake more than the arrows counted: only the stack limits
        // what is used up.
        for (int i = 0; i <= n; ++i)
            types.push_back(arrow_snake(power, poisoned));
    }
    else if (snake_stick(item))
        types.push_back(stick_snake(power, item));

    int made = 0;
    for (const int type : types)
        if (place_summon(summon_request(type, behaviour, duration, SPELL_STICKS_TO_SNAKES, 0, god))
            != -1)
        {
            ++made;
        }

    // Snakes that found no room cost nothing. With 2 arrows and most at 3, three snakes are tried;
    // if all appear, the count is held to the 2 arrows there are. An unsuitable item leaves types
    // empty and ends here with 0.
    const int count = std::min(made, quantity);
    if (count == 0)
    {
        hands_feel_slithery();
        return false;
    }
    reduce_inventory_quantity(slot, count);
    mpr(std::string("You create ") + (count > 1 ? "some" : "a") + " snake" + (count > 1 ? "s" : "")
        + "!");
    return true;
}

// ---------------------------------------------------------------------------
// Simulacrum.

bool cast_simulacrum(int power, int god)
{
    const int slot = you.equip[EQ_WEAPON];
    const item_record* flesh = slot == -1 ? nullptr : you.weapon(0);
    if (!flesh
        || !(flesh->base_type == OBJ_CORPSES
             || (flesh->base_type == OBJ_FOOD && flesh->sub_type == FOOD_CHUNK)))
    {
        mpr("You need to wield a piece of raw flesh for this spell to be effective!");
        return false;
    }

    // Copied out now, because the loop below shrinks the stack and may use it up; flesh is not
    // read after that.
    const int mons = flesh->plus;
    const int type =
        mons_type_zombie_size(mons) == 2 ? MONS_LARGE_SIMULACRUM : MONS_SMALL_SIMULACRUM;
    // Power 100 allows 4 to 8 copies, but a stack of 3 chunks gives at most 3.
    const int count = std::min<int>(flesh->quantity, std::min(8, 4 + random2(power) / 20));

    bool made = false;
    for (int i = 0; i < count; ++i)
    {
        placement_request request =
            summon_request(type, BEH_FRIENDLY, 6, SPELL_SIMULACRUM, PLACE_FORCE_BEHAVIOUR, god);
        // The simulacrum type tells only the size; this carries the creature it copies.
        request.base_type = mons;
        const int index = place_summon(request);
        if (index == -1)
            continue;
        made = true;
        // Each copy takes one piece of the flesh.
        reduce_inventory_quantity(slot, 1);
        check_aura_enrage(menv[index]);
    }
    if (!made)
        stock_message(STOCK_NOTHING_HAPPENS);
    return made;
}

// ---------------------------------------------------------------------------
// Twisted Resurrection.

static void orc_remains_conduct(int orcs)
{
    if (orcs > 0)
        apply_god_conduct(CONDUCT_DESECRATE_ORCISH_REMAINS, 2 * orcs, true, nullptr);
}

bool cast_twisted_resurrection(int power, int god)
{
    int mass = 0;
    int corpses = 0;
    int orcs = 0;
    int rotten = 0;
    for (int i = igrd(you.pos()); i != NON_ITEM;)
    {
        // The link is read before destroy_item can take the item out of the floor list. Items
        // other than whole bodies are stepped over and stay.
        const int next = mitm[i].link;
        const item_record& item = mitm[i];
        if (item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY)
        {
            mass += mons_type_weight(item.plus);
            if (mons_type_is_orc(item.plus))
                ++orcs;
            if (food_is_rotten(item))
                ++rotten;
            ++corpses;
            destroy_item(i);
        }
        i = next;
    }
    if (corpses == 0)
    {
        mpr("There are no corpses here!");
        return false;
    }

    // Power adds to the flesh: 20 dice of 50 sides give 20 to 1000 at power 50.
    mass += roll_dice(20, power);
    // Too little flesh, or too few bodies, fall apart; the bodies are gone.
    if (mass < 400 + roll_dice(2, 500) || (coinflip() ? corpses < 3 : corpses < 2))
    {
        mpr(corpses > 1 ? "The corpses collapse into a pulpy mess."
                        : "The corpse collapses into a pulpy mess.");
        orc_remains_conduct(orcs);
        return false;
    }

    // A mass of 2000 makes a large one when the three dice total less than 1500; at 503 or below
    // it is small.
    const int type =
        500 + roll_dice(3, 1000) < mass ? MONS_LARGE_ABOMINATION : MONS_SMALL_ABOMINATION;
    // All rotten gives BROWN. With 4 corpses and 1 rotten, draws of 2 and 3 give LIGHTRED and
    // draws of 0 and 1 give RED, so fresher heaps tend to the better colour.
    const int colour = rotten == corpses ? BROWN : random2(corpses) > rotten ? LIGHTRED : RED;

    placement_request request =
        summon_request(type, BEH_FRIENDLY, 0, 0, PLACE_FORCE_BEHAVIOUR, god);
    request.colour = colour;
    const int index = place_summon(request);
    // The bodies are destroyed by now, so the conduct for orcish remains applies on this way out
    // as well.
    if (index == -1)
    {
        mpr("The corpses collapse into a pulpy mess.");
        orc_remains_conduct(orcs);
        return false;
    }

    monsters& mon = menv[index];
    mon.flags |= MF_FAKE_UNDEAD;
    mpr("The heap of corpses melds into an agglomeration of writhing flesh!");
    orc_remains_conduct(orcs);
    if (type == MONS_LARGE_ABOMINATION)
    {
        // A mass of 6000 gives 6000 / 500 + 8 = 20 hit dice for LIGHTRED, 14 for RED and 10 for
        // BROWN. The cap of 30 is reached by LIGHTRED at 11000.
        const int per_hd = colour == LIGHTRED ? 500 : colour == RED ? 1000 : 2500;
        mon.hit_dice = std::min(30, mass / per_hd + 8);
        // Rolled again because the hit dice have changed since the placement; a small abomination
        // keeps what it was placed with.
        mon.hp = mon.max_hp = hit_points_roll(mon.hit_dice, 2, 5);
        if (colour == LIGHTRED)
            mon.ac += mass / 1000;
    }
    check_aura_enrage(mon);
    return true;
}
