// The escape cards: teleports and blinks, a swap with a monster, speed,
// walls around the player, fear, banishment, dispersal of the monsters next
// to him, a teleport trap and flight.
#include "item_rules/card_effects_escape.h"

#include "items/card_effects_groups.h"

#include "actions/movement.h"
#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/card_effects.h"
#include "item_rules/potion.h"
#include "items/decks.h"
#include "items/itemprop.h"
#include "levelgen/dgn_population.h"
#include "magic/player_effects.h"
#include "magic/spells3.h"
#include "magic/spl-self-enchant.h"
#include "monsters/enchantments.h"
#include "monsters/mon_choice.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/transformation.h"
#include "world/env.h"
#include "world/level_id.h"
#include "world/terrain.h"
#include "world/traps.h"

// Carries out the cards that move the player or the monsters around him. One dispatcher picks the
// card; most of the helpers first turn power and rarity into a power level of 0, 1 or 2, choose
// the outcome by it, and then use the raw power again for durations and strengths. Results go
// straight into the player, the monsters and the level's traps, and nothing is returned, so a card
// that comes to nothing can only say so in a message.
REVISION("$Rev: 10540 $");

// Level 2 gives both an instant teleport and control, level 1 one of the two on a coin flip, and
// level 0 neither. Without the instant teleport the card toggles the delayed one instead, so
// control won at level 1 comes with a delayed teleport.
static void _portal_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    bool teleport_now = false, grant_control = false;
    if (level == 2)
        teleport_now = grant_control = true;
    else if (level == 1)
    {
        if (coinflip())
            teleport_now = true;
        else
            grant_control = true;
    }

    const bool had_control = player_teleport_control();
    const int control = you.duration[DUR_CONTROL_TELEPORT];
    // Never shortens a longer spell of control.
    if (grant_control && (!had_control || (control >= 1 && control <= 5)))
        you.duration[DUR_CONTROL_TELEPORT] = 6;

    if (teleport_now)
        teleport_immediately(true, false);
    else
        toggle_delayed_teleport();
}

static void _warp_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    if (level == 2)
        cast_controlled_blink(1000, false, false);
    else if (level == 1)
        blink_in_direction(quarter_of(power));
    else
        blink_randomly(false, false);
}

static bool _any_monster(const monsters&) { return true; }

// The pick may come back null, in which case the player only spins.
static void _swap_card()
{
    monsters* mon = pick_weighted_nearby_monster(0, _any_monster, true, false, false);
    if (mon)
        swap_places_with_monster(*mon);
    else
        mpr("You spin around.");
}

static void _velocity_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    if (level == 2)
        apply_potion(POT_SPEED, random2(quarter_of(power)), false, false);
    else
    {
        // Level 1 adds levitation to the swiftness that level 0 gives alone; the two durations are
        // rolled separately.
        if (level == 1)
            levitate_player(random2(quarter_of(power)));
        cast_swiftness(random2(quarter_of(power)));
    }
}

static void _damnation_card(int power, int rarity)
{
    if (you.level_type != LEVEL_DUNGEON)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return;
    }
    const int level = card_power_level(power, rarity);
    const int bonus =
        you.religion == GOD_ROVIRAV_EZIDI && you.penance[you.religion] == 0 ? you.piety / 20 : 0;
    // With piety 100 the bonus is 5; with Evocations 20 the roll is 0 to 24, which adds 0 to 2
    // picks. At level 2 that makes 3 to 5 picks in all.
    const int picks = level + random2(bonus + you.skills[SK_EVOCATIONS]) / 12 + 1;

    for (int pick = 0; pick < picks; ++pick)
    {
        // The player is one candidate among the monsters in view.
        monsters* mon = pick_weighted_nearby_monster(1, _any_monster, true, false, false);
        if (!mon)
        {
            // A null pick stands for the player. He is banished only on the first pick, which ends
            // the card; on a later pick it just uses up that turn of the loop.
            if (pick == 0)
            {
                banished(DNGN_ENTER_ABYSS, "drawing a card");
                return;
            }
            continue;
        }
        mon->banish("");
    }
}

static void _warpwright_card(int power, int rarity)
{
    if (you.level_type == LEVEL_ABYSS)
    {
        mpr("The power of the Abyss blocks your magic.");
        return;
    }
    coord_def chosen;
    int candidates = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = you.pos() + coord_def(dx, dy);
            if (c == you.pos() || !in_bounds(c))
                continue;
            // Picks evenly in one pass: the first fit square is always taken, the second replaces
            // it one time in two, the third one time in three, so each of three ends at 1/3. The
            // chance must stay last in the condition, because it also counts the candidates.
            if (grd(c) == DNGN_FLOOR && !trap_on_square(c) && one_chance_in(++candidates))
                chosen = c;
        }
    if (candidates == 0 || !place_trap_at(chosen, TRAP_TELEPORT))
        return;
    // At level 0 the trap is placed but not shown to the player.
    if (card_power_level(power, rarity) > 0)
        if (const trap_record* trap = trap_on_square(chosen))
            show_trap_feature(*trap);
}

static void _flight_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    bool failed = false;
    if (level == 0)
    {
        const int form = coinflip() ? TRAN_SPIDER : TRAN_BAT;
        failed = !transform_player(random2(quarter_of(power)), form, true);
    }
    else
    {
        levitate_player(random2(quarter_of(power)));
        cast_swiftness(random2(quarter_of(power)));
    }

    // The placement comes last because it changes the level; the tests before it must all hold
    // first.
    if (level == 2 && shaft_allowed_here(current_level_id()) && grd(you.pos()) == DNGN_FLOOR
        && place_trap_at(you.pos(), TRAP_SHAFT))
    {
        if (const trap_record* trap = trap_on_square(you.pos()))
            show_trap_feature(*trap);
        mpr("A shaft materialises beneath you!");
    }

    // The chance of invisibility is 1/4, 1/3 or 1/2 at levels 0, 1 and 2. A failed transformation,
    // possible only at level 0, is reported only if invisibility did not come instead.
    if (one_chance_in(4 - level))
        apply_potion(POT_INVISIBILITY, random2(power) / 4, false, false);
    else if (failed)
        stock_message(STOCK_NOTHING_HAPPENS);
}

void escape_card_effect(int card, int power, int rarity)
{
    switch (card)
    {
    case CARD_PORTAL:
        _portal_card(power, rarity);
        break;
    case CARD_WARP:
        _warp_card(power, rarity);
        break;
    case CARD_SWAP:
        _swap_card();
        break;
    case CARD_VELOCITY:
        _velocity_card(power, rarity);
        break;
    case CARD_TOMB:
        entomb(power);
        break;
    case CARD_BANSHEE:
        enchant_visible_monsters(ENCH_FEAR, power, MHITYOU);
        break;
    case CARD_DAMNATION:
        _damnation_card(power, rarity);
        break;
    case CARD_SOLITUDE:
        cast_dispersal(quarter_of(power));
        break;
    case CARD_WARPWRIGHT:
        _warpwright_card(power, rarity);
        break;
    case CARD_FLIGHT:
        _flight_card(power, rarity);
        break;
    default:
        break;
    }
}
