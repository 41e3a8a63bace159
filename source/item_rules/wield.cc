// Wielding: the wield and swap command, what may be wielded, the effects
// that start when an item comes into the hand and end when it leaves, and
// the refusal of any equipment change that would bring a stat to zero.
#include "item_rules/wield.h"

#include <string>

#include "actions/interrupts.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/artefact_equip.h"
#include "item_rules/item_curses.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/launch_speed.h"
#include "items/artefact_inscription.h"
#include "items/decks.h"
#include "items/god_items.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/abl-show.h"
#include "magic/spl-cast.h"
#include "magic/spl-miscast.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/quiver.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "chronicle/notes.h"
#include "religion/xom.h"
#include "world/los.h"

// Moves items into and out of the weapon slot and runs what that sets off. wield_command calls
// wield_or_refuse, which settles on a pack slot, tests it with can_wield and equip_change_is_safe,
// ends the old item's effects with unwield_effects, then fills you.equip[EQ_WEAPON] and calls
// wield_effects, which picks a handler by base type. The slot is emptied before the old item's
// effects end and filled before the new one's begin. The view radius is changed on wielding and
// changed back on unwielding, so the two calls must stay paired. equip_change_is_safe also serves
// the armour commands.
REVISION("$Rev: 10470 $");

namespace
{
// The source of a miscast that the player's own item casts on the player.
constexpr int SCHOOL_TRANSLOCATION = 256;
constexpr int SCHOOL_DIVINATION = 128;

// origin_is_god_gift reports the giver through its second argument, so a gift from another god
// does not count.
bool is_xom_gift(const item_record& item)
{
    int god = GOD_NO_GOD;
    return origin_is_god_gift(item, &god) && god == GOD_XOM;
}

// Shared by wielding and unwielding, so the staff miscasts on the player both as it comes into the
// hand and as it leaves.
void vedav_mu_miscast()
{
    spell_miscast(&you, SELF_KNOWN_MISCAST, SCHOOL_DIVINATION, 9, 90, "the Staff of Vedav Mu", 0, 0, "",
                  true);
}

// The player may have no quiver, hence the test. A swap calls this twice: once with the hand
// empty, once with the new weapon in it.
void tell_quiver_weapon_changed()
{
    if (you.quiver)
        you.quiver->on_weapon_changed();
}

// The message and action of a weapon's brand or fixed artefact as it comes
// into the hand. `known_before` and `old_name` were taken before the
// wielding identified it.
void brand_wield_effect(item_record& item, int effect, bool show, bool known_before,
                        const std::string& old_name)
{
    auto say = [show](const std::string& text, int channel = MSGCH_PLAIN)
    {
        // A message may name the weapon, inscription and all.
        if (show)
            mpr_literal(text, channel);
    };
    const bool fully_undead = you.is_undead == US_FULLY_UNDEAD;
    // Brands and fixed artefacts share one range of numbers, so one switch serves both. The show
    // flag silences what goes through say and nothing else: the armour class redraw, Xom's
    // interest, the curse and the miscast happen either way.
    switch (effect)
    {
    case SPWPN_FLAMING:
    case SPWPN_FLAME:
    case SPWPN_SWORD_OF_DAVERUV:
        say("It bursts into flame!");
        break;
    case SPWPN_FREEZING:
        say("It glows with a cold blue light!");
        break;
    case SPWPN_HOLY_WRATH:
        say("It softly glows with a divine radiance!");
        break;
    case SPWPN_ELECTROCUTION:
        // In silence the sparks are seen, and the message goes to the plain channel rather than
        // the sound one.
        if (square_silenced(you.pos()))
            say("You see sparks fly.");
        else
            say("You hear the crackle of electricity.", MSGCH_SOUND);
        break;
    case SPWPN_ORC_SLAYING:
        say(you.species == SP_HILL_ORC ? "You feel a sudden desire to commit suicide."
                                       : "You feel a sudden desire to kill orcs!");
        break;
    case SPWPN_DRAGON_SLAYING:
        say(species_is_draconian(you.species) || you.attribute[ATTR_CURRENT_FORM] == TRAN_DRAGON
                ? "You feel a sudden desire to commit suicide."
                : "You feel a sudden desire to slay dragons!");
        break;
    case SPWPN_VENOM:
        say("It begins to drip with poison!");
        break;
    case SPWPN_PROTECTION:
        say("You feel protected!");
        you.redraw_armour_class = true;
        break;
    case SPWPN_DRAINING:
        say("You sense an unholy aura.");
        break;
    case SPWPN_SPEED:
        say("Your hands tingle!");
        break;
    case SPWPN_FROST:
        say("It is covered in frost.");
        break;
    case SPWPN_VAMPIRICISM:
        say(fully_undead ? "You feel strangely empty." : "You feel a strange hunger.");
        break;
    case SPWPN_PAIN:
        say("A searing pain shoots up your arm!");
        break;
    case SPWPN_DISTORTION:
        // The warp is felt whether or not wield messages are wanted.
        mpr("Space warps around you for a moment!");
        // Xom is amused just when the brand came as a surprise, and at 255 rather than 128 if the
        // weapon was Xom's own gift.
        if (!known_before)
            raise_xom_interest(is_xom_gift(item) ? 255 : 128);
        break;
    case SPWPN_RETURNING:
        say("It wiggles slightly.");
        break;
    case SPWPN_CHAOS:
        say("It is briefly surrounded by a scintillating aura of random colours.");
        break;
    case SPWPN_PENETRATION:
        say(make_stringf("Your %s briefly pass through it before you manage to get a firm grip "
                         "on it.",
                         you.hand_name(true, nullptr).c_str()));
        break;
    case SPWPN_SHADOW:
        say("It is briefly surrounded by shifting shadows.");
        break;
    case 181:
        // old_name was taken before the type flag was set, so the first greeting uses the name the
        // player knew the weapon by.
        if (!known_before)
            say(old_name + " says, \"Hi! I'm the Singing Sword!\"", MSGCH_TALK);
        else
            say("The Singing Sword hums in delight!", MSGCH_TALK);
        break;
    case 182:
        say("You feel bloodthirsty!");
        break;
    case 183:
        say("A shiver runs down your spine.");
        // An uncursed weapon has one chance in three of becoming cursed here. weapon_wield_effects
        // tests for a curse after this returns, so a curse laid now is announced as sticking to
        // the hand in the same wielding.
        if (!item_cursed(item) && one_chance_in(3))
            do_curse_item(item, false);
        break;
    case 185:
        say("You feel pruney.");
        break;
    case 186:
        say("A terribly searing pain shoots up your arm!");
        break;
    case 187:
        say("You sense an extremely unholy aura.");
        break;
    case 188:
        say("You sense an aura of extreme power.");
        break;
    case SPWPN_STAFF_OF_DUVADI:
        say(you.species == SP_MUMMY ? "The staff glows slightly green." : "You smell chlorine.");
        break;
    case SPWPN_VAMPIRES_TOOTH:
        say(fully_undead ? "You feel strangely empty."
                         : "You feel a strange hunger, and smell blood in the air...");
        break;
    case 191:
        vedav_mu_miscast();
        break;
    default:
        break;
    }
}

// Works in a fixed order: note what the player knew, identify the weapon, run its brand, then deal
// with a curse. The brand messages and Xom's amusement depend on the knowledge held before, so
// those reads must stay ahead of set_item_ident_flags.
void weapon_wield_effects(item_record& item, bool show)
{
    const bool was_randart = is_random_artefact(item);
    const bool curse_known_before = item_known_cursed(item);

    if (show)
    {
        // At most one rebuke is given: an item that fits several tests gets the first that matches
        // the player's religion.
        if (is_holy_item(item) && you.religion == GOD_DEROVERIDED)
            mpr("You really shouldn't be using a holy item like this.");
        else if (is_evil_item(item) && god_is_good(you.religion))
            mpr("You really shouldn't be using an evil item like this.");
        else if (is_chaotic_item(item) && you.religion == GOD_ZIN)
            mpr("You really shouldn't be using a chaotic item like this.");
    }

    const bool known_before = type_is_identified(item);
    const std::string old_name = item_name(item, DESC_CAP_THE);
    set_item_ident_flags(item, ISFLAG_CURSE_KNOWN | ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN);

    // A random artefact keeps its brand among its properties. Other weapons keep brand or fixed
    // artefact number in the low byte of special, so 0x0105 would yield 5.
    const int effect = was_randart ? artefact_property(item, RAP_BRAND) : (item.special & 0xff);
    if (was_randart)
    {
        artefact_property_messages(item, false);
        // An artefact already known is not inscribed or noted in the journal again. By this point
        // the type is marked known, so known_before is the one record of the earlier state.
        if (!known_before)
        {
            item.flags |= ISFLAG_NOTED_ID;
            if (options.autoinscribe_randarts)
                add_artefact_inscription(item, artefact_inscription(item));
            record_journal_note(make_journal_note(NOTE_IDENTIFY, 0, 0, item_name(item, DESC_NOCAP_A),
                                                  origin_desc(item)));
        }
    }

    // Zero means no brand, so there is nothing to announce. For a fixed artefact its number is
    // kept in you.wield_effect until unwield_effects clears it.
    if (effect != 0)
    {
        brand_wield_effect(item, effect, show, known_before, old_name);
        if (is_fixed_artefact(item))
            you.wield_effect = static_cast<uint8_t>(which_fixed_artefact(item));
    }

    if (item_cursed(item))
    {
        mpr("It sticks to your hand!");
        int amount;
        // A curse the player could expect is worth 16, a surprise 32, and a surprise in Xom's own
        // gift 64. Having no skill with the weapon doubles that, so an unskilled player stuck to
        // such a gift gives 128.
        if (curse_known_before || (known_before && effect == 183))
            amount = 16;
        else
            amount = is_xom_gift(item) ? 64 : 32;
        const int skill = is_range_weapon(item) ? range_skill(item) : weapon_skill(item);
        if (skill != SK_FIGHTING && you.skills[skill] == 0)
            amount *= 2;
        raise_xom_interest(amount);
    }
}

void staff_wield_effects(item_record& item)
{
    // The staff of power shows itself through the larger mana pool, so it is fully identified and
    // returns here. Other staves go on to identify_staff_by_casting, with SPELL_NO_SPELL since
    // wielding casts nothing.
    if (item.sub_type == STAFF_POWER)
    {
        recompute_max_mp();
        set_item_id_state(item, IDSTATE_KNOWN);
        set_item_ident_flags(item,
                             ISFLAG_CURSE_KNOWN | ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN);
        mpr("You feel your mana capacity increase.");
        return;
    }
    identify_staff_by_casting(item, SPELL_NO_SPELL);
    // A staff that keeps its secret still shows whether it is cursed.
    set_item_ident_flags(item, ISFLAG_CURSE_KNOWN);
}

void miscellany_wield_effects(item_record& item, bool show)
{
    if (item.sub_type == MISC_LANTERN_OF_SHADOWS)
    {
        if (show)
            mpr("The area is filled with flickering shadows.");
        // Narrows the view by two, and unwield_effects adds the two back: a radius of 8 goes to 6
        // and returns to 8. set_los_radius must follow each change to keep line of sight in step
        // with the field.
        you.view_radius = static_cast<uint8_t>(you.view_radius - 2);
        set_los_radius(you.view_radius);
        you.wield_effect = WIELD_EFFECT_LANTERN;
    }
    else if (item.sub_type == MISC_HORN_OF_GERYON)
        set_item_ident_flags(item, ISFLAG_IDENT_MASK);
}

// The known stat changes an item makes while equipped.
void known_stat_changes(const item_record& item, int& str, int& intel, int& dex)
{
    str = intel = dex = 0;
    // A ring whose plus is not yet known adds nothing, so the safety check judges by what the
    // player knows and can pass a ring that turns out harmful.
    if (item.base_type == OBJ_JEWELLERY && (item.flags & ISFLAG_PLUSES_KNOWN))
    {
        if (item.sub_type == RING_STRENGTH)
            str += item.plus;
        else if (item.sub_type == RING_DEXTERITY)
            dex += item.plus;
        else if (item.sub_type == RING_INTELLIGENCE)
            intel += item.plus;
    }
    if (is_random_artefact(item))
    {
        str += artefact_known_property(item, RAP_STRENGTH);
        intel += artefact_known_property(item, RAP_INTELLIGENCE);
        dex += artefact_known_property(item, RAP_DEXTERITY);
    }
}
} // namespace

// Tests the three stats after the change, each of which must stay above zero. On removal the
// item's bonus is subtracted: strength 3 with a known +3 ring gives 3 > 3, which is false, so
// taking it off is refused. Putting on a known -4 at strength 4 gives 0 and is refused too. quiet
// drops the warning and leaves the answer the same.
bool equip_change_is_safe(const item_record& item, bool removing, bool quiet)
{
    int str = 0, intel = 0, dex = 0;
    known_stat_changes(item, str, intel, dex);
    bool safe;
    if (removing)
        safe = you.stat_str > str && you.stat_int > intel && you.stat_dex > dex;
    else
    {
        safe = you.stat_str + str > 0 && you.stat_int + intel > 0 && you.stat_dex + dex > 0;
        // This makes the function more than a query: a known eyesight property reaches
        // pause_autopickup whether or not the change is then allowed.
        if (is_random_artefact(item) && artefact_known_property(item, RAP_EYESIGHT))
            pause_autopickup(false);
    }
    if (safe)
        return true;
    if (!quiet)
    {
        const bool weapon = item.base_type == OBJ_WEAPONS;
        const char* verb =
            removing ? (weapon ? "Unwielding" : "Removing") : (weapon ? "Wielding" : "Wearing");
        mpr(make_stringf("%s this item would be fatal, so you refuse to do that.", verb),
            MSGCH_WARN);
    }
    return false;
}

// Decides what the automatic path of wield_or_refuse may take up; anything else there becomes bare
// hands. Ammunition, skeletons, chunks and blood potions qualify through a memorised spell that
// goes with them, so the answer can change as spells are learnt or forgotten. can_wield does not
// consult this.
bool item_is_wieldable(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_STAVES:
        return true; // rods are staves
    case OBJ_MISCELLANY:
        return is_deck(item) || item.sub_type == MISC_LANTERN_OF_SHADOWS;
    case OBJ_MISSILES:
        return (item.sub_type == MI_STONE && spell_is_memorised(SPELL_SANDBLAST))
               || (item.sub_type == MI_ARROW && spell_is_memorised(SPELL_STICKS_TO_SNAKES));
    case OBJ_CORPSES:
        return item.sub_type == CORPSE_SKELETON && spell_is_memorised(SPELL_BONE_SHARDS);
    case OBJ_FOOD:
        return item.sub_type == FOOD_CHUNK && spell_is_memorised(SPELL_SUBLIMATION_OF_BLOOD);
    case OBJ_POTIONS:
        // An unidentified blood potion does not qualify, even with the spell memorised.
        return is_blood_potion(item) && type_is_identified(item)
               && spell_is_memorised(SPELL_SUBLIMATION_OF_BLOOD);
    default:
        return false;
    }
}

// With a null item this asks just whether the hand is free to change: no berserk rage, a form that
// can wield, no cursed weapon held. ignore_temporary skips the rage, the cursed weapon and the
// shield, leaving the limits of body and item. Shape, size and holiness are tested either way.
bool can_wield(const item_record* item, bool say_reason, bool ignore_temporary)
{
    auto refuse = [say_reason](const char* why)
    {
        if (say_reason)
            mpr(why);
        return false;
    };
    if (!ignore_temporary && you.duration[DUR_BERSERKER])
    {
        if (say_reason)
            stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    if (!can_equip_slot(EQ_WEAPON, ignore_temporary))
        return refuse("You can't wield anything in your present form.");
    const int held = you.equip[EQ_WEAPON];
    // Just a cursed item of the weapon class blocks the change; a cursed staff or other object in
    // hand does not.
    if (!ignore_temporary && held != -1 && you.inv[held].base_type == OBJ_WEAPONS
        && item_cursed(you.inv[held]))
    {
        return refuse("You can't unwield your weapon to draw a new one!");
    }
    if (!item)
        return true;
    // For an item in the pack, link is its pack slot, which is what the equipment slots hold. The
    // -1 test keeps empty equipment slots out of the comparison.
    if (is_in_pack(*item))
        for (int eq = EQ_CLOAK; eq <= EQ_AMULET; ++eq)
            if (you.equip[eq] != -1 && you.equip[eq] == item->link)
                return refuse("You are wearing that object!");

    const auto shield_check = [&]()
    {
        if (ignore_temporary)
            return true;
        if (weapon_blocks_shield(*item, nullptr))
            return refuse("You can't wield that with a shield.");
        return true;
    };
    // Size, weight and holiness are asked of weapons alone; other items have just the shield left
    // to pass.
    if (item->base_type != OBJ_WEAPONS)
        return shield_check();

    // Two size tests apply: a mass of 300 or more needs a large torso, while the second measures
    // the whole body and concerns small bodies and below.
    if (player_body_size(PSIZE_TORSO, false) < SIZE_LARGE && item_mass(*item) >= 300)
        return refuse("That's too large and heavy for you to wield.");
    const int body = player_body_size(PSIZE_BODY, false);
    if (body <= SIZE_SMALL && !weapon_wieldable_at_size(*item, body))
        return refuse("That's too large for you to wield.");

    if (player_is_unholy() && is_holy_item(*item))
    {
        if (say_reason)
        {
            mpr("This weapon is holy and will not allow you to wield it.");
            // Artefacts, blessed weapons and weapons already identified learn nothing from the
            // refusal. With say_reason off the item is left untouched, so a silent query reveals
            // nothing.
            if (!is_artefact(*item) && !is_blessed_weapon(*item) && !type_is_identified(*item))
            {
                // The refusal gives its nature away.
                item_record& known = const_cast<item_record&>(*item);
                // The write goes through a const pointer, so a caller that passes say_reason must
                // hand over a real, modifiable item.
                set_item_ident_flags(known, ISFLAG_TYPE_KNOWN);
                if (is_in_pack(known))
                    mpr_literal(item_name(known, DESC_INVENTORY_EQUIP));
            }
        }
        return false;
    }
    return shield_check();
}

// Expects the weapon slot to hold this item already, as wield_or_refuse arranges. Base types
// without a case get no effects of their own but still reach the shield warning and the reset
// below.
void wield_effects(int slot, bool show)
{
    item_record& item = you.inv[slot];
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        weapon_wield_effects(item, show);
        break;
    case OBJ_STAVES:
        staff_wield_effects(item);
        break;
    case OBJ_MISCELLANY:
        miscellany_wield_effects(item, show);
        break;
    default:
        break;
    }
    if (show)
        warn_shield_penalties();
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
}

// Empties the hand and ends what the item was doing. False means that nothing changed: the hand
// was empty, the player is berserk, or a stat would fall to zero. A curse is not tested here;
// wield_or_refuse has done that through can_wield before it calls.
bool unwield_effects(bool show)
{
    const int slot = you.equip[EQ_WEAPON];
    if (slot == -1)
        return false;
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    item_record& item = you.inv[slot];
    if (!equip_change_is_safe(item, true, false))
        return false;

    // The slot is emptied first, so that the quiver and the mana total below are worked out
    // without the item. The reference stays good because the item itself remains in the pack.
    you.equip[EQ_WEAPON] = -1;
    you.wield_effect = 0;
    you.redraw_weapon = true;
    tell_quiver_weapon_changed();

    if (item.base_type == OBJ_MISCELLANY && item.sub_type == MISC_LANTERN_OF_SHADOWS)
    {
        you.view_radius = static_cast<uint8_t>(you.view_radius + 2);
        set_los_radius(you.view_radius);
    }
    else if (item.base_type == OBJ_STAVES && item.sub_type == STAFF_POWER)
    {
        recompute_max_mp();
        mpr("You feel your mana capacity decrease.");
    }

    // Fixed artefacts finish inside this block and skip the brand handling below, since their
    // special field holds an artefact number.
    if (is_fixed_artefact(item))
    {
        switch (item.special)
        {
        case 181:
            if (show)
                mpr("The Singing Sword sighs.", MSGCH_TALK);
            break;
        case 182:
            if (show)
                mpr("You feel less violent.");
            break;
        case SPWPN_STAFF_OF_DUVADI:
            // The pluses are cleared on leaving the hand, here and for 191 below, so nothing
            // stored in them lasts to the next wielding.
            item.plus = 0;
            item.plus2 = 0;
            break;
        case 191:
            item.plus = 0;
            item.plus2 = 0;
            vedav_mu_miscast();
            break;
        default:
            break;
        }
        // The swap-back the action queue remembers stays as it was.
        return true;
    }

    if (item.base_type == OBJ_WEAPONS)
    {
        // Brand and name are both read before the temporary brand is wiped further down; read
        // later, they would describe the plain weapon.
        const int brand = weapon_brand_of(item);
        if (is_random_artefact(item))
            artefact_property_loss_messages(item);
        if (brand != SPWPN_NORMAL)
        {
            const std::string name = item_name(item, DESC_CAP_YOUR);
            // The end of the brand, told with the weapon's name or about
            // the player.
            std::string told;
            // A brand without a case leaves told empty and nothing is printed. Distortion is such
            // a brand, and makes itself felt through the miscast below instead.
            switch (brand)
            {
            case SPWPN_FLAMING:
            case SPWPN_SWORD_OF_DAVERUV:
                told = name + " stops flaming.";
                break;
            case SPWPN_FREEZING:
            case SPWPN_HOLY_WRATH:
                told = name + " stops glowing.";
                break;
            case SPWPN_ELECTROCUTION:
                told = name + " stops crackling.";
                break;
            case SPWPN_VENOM:
                told = name + " stops dripping with poison.";
                break;
            case SPWPN_PROTECTION:
                told = "You feel less protected.";
                break;
            case SPWPN_VAMPIRICISM:
                told = "You feel the strange hunger wane.";
                break;
            default:
                break;
            }
            if (show && !told.empty())
                mpr_literal(told);
            // These consequences do not depend on show: hiding the messages spares the player
            // neither the redraw nor the distortion miscast.
            if (brand == SPWPN_PROTECTION)
                you.redraw_armour_class = true;
            else if (brand == SPWPN_DISTORTION)
                spell_miscast(&you, SELF_KNOWN_MISCAST, SCHOOL_TRANSLOCATION, 9, 90, "distortion unwield",
                              0, 0, "", true);
            // A temporary brand is written on the weapon itself, so ending the timer is not
            // enough: the ego must be set back to normal, or the brand would become permanent.
            if (you.duration[DUR_WEAPON_BRAND])
            {
                you.duration[DUR_WEAPON_BRAND] = 0;
                set_item_ego_type(item, OBJ_WEAPONS, SPWPN_NORMAL);
                mpr("Your branding evaporates.");
            }
        }
    }

    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
    return true;
}

// True means go ahead, which is also the answer when no inscription warns against the operation.
// The question defaults to no. Operations other than 'w' and 'P' are worded as taking off.
bool confirm_unequip_warning(const item_record& item, int operation)
{
    if (!inscription_warns(item, operation))
        return true;
    const char* verb = operation == 'w' ? "unwield" : operation == 'P' ? "remove" : "take off";
    const std::string question =
        std::string("Really ") + verb + " " + item_name(item, DESC_INVENTORY) + "?";
    return yesno(question.c_str(), false, 'n');
}

// Speaks up about a melee weapon that suits the player's stats badly. Empty hands, launchers,
// other kinds of item and a preference of -3 or better all pass in silence.
void wield_warning(bool new_weapon)
{
    const int slot = wielded_weapon_slot();
    if (slot < 0)
        return;
    const item_record& wpn = you.inv[slot];
    if (wpn.base_type != OBJ_WEAPONS || is_range_weapon(wpn))
        return;
    if (weapon_stat_preference(-1) >= -3)
        return;

    const std::string name = item_name(wpn, DESC_BASE_NAME);
    const std::string weapon = (is_artefact(wpn) ? "the " : new_weapon ? "this " : "your ") + name;
    const int str = you.stat_str;
    const int dex = you.stat_dex;
    // The lower stat gets the blame, and a tie counts against dexterity. With strength 8 and
    // dexterity 12 the player has a little trouble swinging the weapon; at strength 6 it is plain
    // trouble, and at 11 the milder hint about being stronger.
    if (str < dex)
    {
        if (str > 10)
            mpr_literal(format_whole("You'd be more effective with %s if you were stronger.",
                                     weapon.c_str()),
                        MSGCH_WARN);
        else
            mpr_literal(format_whole("You have %strouble swinging %s.", str < 7 ? "" : "a little ",
                                     weapon.c_str()),
                        MSGCH_WARN);
    }
    else
    {
        if (dex > 10)
            mpr_literal(format_whole("You'd be more effective with %s if you were nimbler.",
                                     weapon.c_str()),
                        MSGCH_WARN);
        else
            mpr_literal(format_whole("Wielding %s is %s awkward.", weapon.c_str(),
                                     dex < 7 ? "fairly" : "a little"),
                        MSGCH_WARN);
    }
}

namespace
{
// Settles on a slot, then tests, then changes. The new item's refusals come before
// unwield_effects, so a refused swap leaves the old weapon in hand. True can also mean that
// nothing needed doing, as when the chosen item is already wielded; no turn is spent then.
bool wield_or_refuse(bool auto_wield, int slot, bool show_weff_messages, bool force,
                     bool show_unwield_msg)
{
    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return false;
    }
    // Asked before the menu opens, so a player whose hand cannot change is not made to choose
    // first.
    if (!can_wield(nullptr, true, false))
        return false;

    int chosen = 0;
    if (auto_wield)
    {
        // Without a slot the automatic wield swaps between pack slots 0 and 1: holding 0 picks 1,
        // and anything else in hand, or nothing, picks 0. A slot given by the caller overrides
        // this.
        chosen = you.equip[EQ_WEAPON] == 0 ? 1 : 0;
        if (slot != -1)
            chosen = slot;
    }

    if (chosen != SLOT_BARE_HANDS)
    {
        if (!auto_wield)
        {
            chosen = choose_inventory_item("Wield which item (- for none, * to show all)?", 0,
                                           SELECT_WIELD, true, options.auto_list, true, '-', -1,
                                           nullptr, 'w');
        }
        else
        {
            // An empty or unwieldable slot turns the automatic wield into emptying the hands, not
            // into a refusal. The bounds come first to keep a bad slot from indexing the pack.
            const bool valid = chosen >= 0 && chosen < ENDOFPACK && is_valid_item(you.inv[chosen]);
            if (!valid || !item_is_wieldable(you.inv[chosen]))
                chosen = SLOT_BARE_HANDS;
        }
    }

    if (report_prompt_cancel(chosen))
        return false;

    if (chosen == you.equip[EQ_WEAPON])
    {
        mpr("You are already wielding that!");
        return true;
    }

    if (you.duration[DUR_SURE_BLADE])
    {
        mpr("The bond with your blade fades away.");
        you.duration[DUR_SURE_BLADE] = 0;
    }
    you.weapon_warning_given = false;

    if (chosen == SLOT_BARE_HANDS)
    {
        const int held = you.equip[EQ_WEAPON];
        if (held == -1)
        {
            mpr("You are already empty-handed.");
            return true;
        }
        // Asked while the weapon is still in hand, so answering no costs neither the turn nor the
        // weapon.
        if (inscription_warns(you.inv[held], 'w'))
        {
            const std::string question =
                "Really unwield " + item_name(you.inv[held], DESC_INVENTORY) + "?";
            if (!yesno(question.c_str(), false, 'n'))
                return false;
        }
        if (!unwield_effects(show_weff_messages))
            return false;
        if (show_unwield_msg)
            stock_message(STOCK_EMPTY_HANDED);
        you.turn_is_over = true;
        // Emptying the hands takes three tenths of the usual time: 10 becomes 3. Multiplying first
        // matters, because 3 / 10 in whole numbers is 0.
        you.time_taken = you.time_taken * 3 / 10;
        return true;
    }

    item_record& item = you.inv[chosen];
    if (!can_wield(&item, true, false))
        return false;
    // The automatic path has shown no menu, so a warning inscription is raised here; force skips
    // the question.
    if (auto_wield && !force && !confirm_inscribed_action(item, 'w'))
        return false;
    if (!equip_change_is_safe(item, false, false))
        return false;
    if (you.equip[EQ_WEAPON] != -1 && !unwield_effects(show_weff_messages))
        return false;

    // Counted after the old item has left the hand, so a rise beyond this number comes from the
    // new item.
    const int talents_before = player_talent_count();
    // Must come before wield_effects, whose handlers work on an item already in the weapon slot,
    // as with the staff of power's mana.
    you.equip[EQ_WEAPON] = static_cast<int8_t>(chosen);
    wield_effects(chosen, show_weff_messages);
    mpr_literal(item_name(item, DESC_INVENTORY_EQUIP));
    if (show_weff_messages)
        wield_warning(true);
    if (options.tutorial.events_left > 0 && player_talent_count() > talents_before)
        tutorial_hint(TEV_ITEM_ABILITY);
    you.redraw_weapon = true;
    // Wielding halves the time of the turn, 10 becoming 5, on top of nothing for the unwielding
    // done on the way.
    you.time_taken /= 2;
    tell_quiver_weapon_changed();
    you.turn_is_over = true;
    return true;
}
} // namespace

// Adds the handling of repeated commands to wield_or_refuse and returns its answer unchanged. A
// harmless no-op counts as done, so it does not stop the repetition.
bool wield_command(bool auto_wield, int slot, bool show_weff_messages, bool force,
                   bool show_unwield_msg)
{
    const bool done =
        wield_or_refuse(auto_wield, slot, show_weff_messages, force, show_unwield_msg);
    // A refusal or a cancel ends a repeated command.
    if (!done && !you.turn_is_over)
        yorel_state.stop_cmd_repetition();
    return done;
}

