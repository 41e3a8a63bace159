// The battle cards: healing, might and rage, a change of form, wards and
// resistances, a weapon enchanted through the wield prompt, and stealth.
#include "item_rules/card_effects_battle.h"

#include "items/card_effects_groups.h"

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/card_effects.h"
#include "item_rules/potion.h"
#include "item_rules/wield.h"
#include "items/decks.h"
#include "items/itemprop.h"
#include "magic/spl-dance.h"
#include "magic/spl-self-enchant.h"
#include "magic/spl-wards.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/player_words.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/transformation.h"

REVISION("$Rev: 10540 $");

// Level 1 needs hit points at half or less: 25 of 50 keeps it, 30 of 50 drops to level 0. Full
// healing at level 1 costs all magic points, while level 2 fills both.
static void _elixir_card(int power, int rarity)
{
    int level = card_power_level(power, rarity);
    // Only a badly hurt player gets the full healing of the middle level.
    if (level == 1 && you.hp * 2 > you.hp_max)
        level = 0;

    // The lowest level heals through a potion effect or a spell of regeneration, with even odds.
    if (level == 0)
    {
        if (coinflip())
            apply_potion(POT_HEAL_WOUNDS, 40, false, false);
        else
            cast_regeneration(random2(quarter_of(power)), false);
    }
    else
    {
        player_set_hp(you.hp_max, false);
        you.mp = level == 2 ? you.mp_max : 0;
    }
    you.redraw_hp = true;
    you.redraw_mp = true;
}

static void _battlelust_card(int power, int rarity)
{
    // The level picks one of three boons, never a mixture. Slaying is set rather than added to, so
    // a new draw replaces what was left; the + 1 keeps it from being zero. At power 600 it lies
    // between 1 and 100.
    const int level = card_power_level(power, rarity);
    if (level == 2)
    {
        you.duration[DUR_SLAYING] = random2(power / 6) + 1;
        mpr("You feel deadly.");
    }
    else if (level == 1)
    {
        you.duration[DUR_BUILDING_RAGE] = 1;
        mpr("You feel your rage building.");
    }
    else
        apply_potion(POT_MIGHT, random2(quarter_of(power)), false, false);
}

// Each level has its own set of forms. At the lowest, one chance in three for the spider and a
// coin flip for the rest make all three forms equally likely.
static void _metamorphosis_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    int form;
    if (level == 2)
        form = coinflip() ? TRAN_DRAGON : TRAN_LICH;
    else if (level == 1)
        form = coinflip() ? TRAN_STATUE : TRAN_BLADE_HANDS;
    else if (one_chance_in(3))
        form = TRAN_SPIDER;
    else
        form = coinflip() ? TRAN_ICE_BEAST : TRAN_BAT;

    // A refused change of form still uses up the card, with only a message to show for it.
    if (!transform_player(random2(quarter_of(power)), form, true))
        stock_message(STOCK_NOTHING_HAPPENS);
}

// The three wards are first collected as flags and then cast once each, however many rolls chose
// them. Only level 2 can give resistances.
static void _helm_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    bool forescry = false, stoneskin = false, shield = false;
    int resistances = 0;
    if (level == 2)
    {
        forescry = coinflip();
        stoneskin = coinflip();
        shield = coinflip();
        // Gives 0 to 3, so the four elements never all come from one card.
        resistances = random2(4);
    }
    // Level 2 passes through here as well, so each ward has had two flips and stands at 3 in 4.
    // The flip is written first so that it is rolled even when the flag is already set.
    if (level >= 1)
    {
        forescry = coinflip() || forescry;
        stoneskin = coinflip() || stoneskin;
        shield = coinflip() || shield;
    }
    // Guarantees at least one of these two wards at every level. At level 0 it is the only roll,
    // so exactly one of them is cast and no shield.
    if (coinflip())
        forescry = true;
    else
        stoneskin = true;

    if (forescry)
        cast_forescry(random2(quarter_of(power)));
    if (stoneskin)
        cast_stoneskin(random2(quarter_of(power)));

    // Exactly `resistances` distinct elements, every set equally likely.
    static const struct
    {
        duration_type duration;
        const char* element;
    } elements[] = {
        {DUR_RESIST_POISON, "poison"},
        {DUR_INSULATION, "electricity"},
        {DUR_RESIST_FIRE, "fire"},
        {DUR_RESIST_COLD, "cold"},
    };
    // The chance is those still owed over the rows still left. With 2 owed the first row has 2 in
    // 4; if it is passed over the next has 2 in 3, and two owed with two rows left are certain.
    for (int i = 0; i < 4 && resistances > 0; ++i)
        if (x_in_y_chance(resistances, 4 - i))
        {
            you.duration[elements[i].duration] += random2(power / 7) + 1;
            mprf_channel(MSGCH_PLAIN, "You feel resistant to %s.", elements[i].element);
            --resistances;
        }

    if (shield)
    {
        // The old duration has to be read before the addition below, or the message would never
        // appear.
        if (you.duration[DUR_MAGIC_SHIELD] == 0)
            mpr("A magical shield forms in front of you.");
        you.duration[DUR_MAGIC_SHIELD] += random2(power / 6) + 1;
    }
}

static void _blade_card(int power, int rarity)
{
    // The card's own message is read before the inventory menu covers it.
    if (options.auto_list)
        more_prompt();
    // The weapon is chosen before the level is rolled, so the effects below fall on whatever is in
    // hand after the prompt.
    wield_command(false, -1, true);

    const int level = card_power_level(power, rarity);
    if (level == 2)
        cast_weapon_dance(random2(quarter_of(power)), false, 0);
    else if (level == 1)
        bond_with_weapon(random2(quarter_of(power)));
    else
    {
        // The random index below is drawn from 8, which must match the number of brands listed
        // here.
        static const int brands[] = {
            SPWPN_FLAMING, SPWPN_FREEZING,   SPWPN_VENOM, SPWPN_DRAINING,
            SPWPN_VORPAL,  SPWPN_DISTORTION, SPWPN_PAIN,  BRAND_CRUSHING_VORPAL,
        };
        const int brand_power = random2(quarter_of(power));
        const int brand = brands[random2(8)];
        if (!brand_weapon(brand, brand_power))
        {
            // Slot -1 means no weapon is wielded, so the message speaks of the hands instead.
            if (wielded_weapon_slot() != -1)
                mpr("Your weapon vibrates for a moment.");
            else
                mprf_channel(MSGCH_PLAIN, "Your %s twitch.", your_hand(true).c_str());
        }
    }
}

// Invisibility comes at every level; stealth is an extra from level 1 up and adds to any stealth
// still running.
static void _shadow_card(int power, int rarity)
{
    const int level = card_power_level(power, rarity);
    if (level >= 1)
    {
        mpr(you.duration[DUR_STEALTH] ? "You feel more catlike." : "You feel stealthy.");
        you.duration[DUR_STEALTH] += random2(quarter_of(power)) + 1;
    }
    apply_potion(POT_INVISIBILITY, random2(quarter_of(power)), false, false);
}

// Each handler rolls its own level from the power passed in. A card outside this group does
// nothing.
void battle_card_effect(int card, int power, int rarity)
{
    switch (card)
    {
    case CARD_ELIXIR:
        _elixir_card(power, rarity);
        break;
    case CARD_BATTLELUST:
        _battlelust_card(power, rarity);
        break;
    case CARD_METAMORPHOSIS:
        _metamorphosis_card(power, rarity);
        break;
    case CARD_HELM:
        _helm_card(power, rarity);
        break;
    case CARD_BLADE:
        _blade_card(power, rarity);
        break;
    case CARD_SHADOW:
        _shadow_card(power, rarity);
        break;
    default:
        break;
    }
}
