/*
 * Answers what a form permits and what a change into it would cost, without altering the player.
 * Functions that take a form can be asked about one not yet entered, while the others read the
 * current form from you.attribute. For a planned change, equipment_removal_set applies the wield
 * and wear tests to what is equipped, and its result goes to check_fatal_stat_loss, which adds up
 * the stat bonuses that would go with those items.
 */
#include "player/transform.h"

#include <algorithm>
#include <string>

#include "foundation/message.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"

REVISION("$Rev: 10470 $");

const char* transform_lua_word(int form)
{
    switch (form)
    {
    case TRAN_SPIDER: return "spider";
    case TRAN_BLADE_HANDS: return "blade";
    case TRAN_STATUE: return "statue";
    case TRAN_ICE_BEAST: return "ice";
    case TRAN_DRAGON: return "dragon";
    case TRAN_LICH: return "lich";
    case TRAN_BAT: return "bat";
    default: return "";
    }
}

// Caps and wizard hats: head armour other than the plain helmet.
static bool is_soft_headgear(const item_record& item)
{
    return get_armour_slot(item) == EQ_HELMET && !is_plain_helmet(item);
}

bool transform_allows_wearing_item(const item_record& item, int form)
{
    // Jewellery is settled before any armour slot is looked up. Amulets stay on in every form,
    // even dragon and bat; rings come off only for the bat.
    if (item.base_type == OBJ_JEWELLERY)
        return jewellery_is_amulet(item) || form != TRAN_BAT;

    const int slot = get_armour_slot(item);
    switch (form)
    {
    case TRAN_NONE:
    case TRAN_LICH:
        return true;
    case TRAN_SPIDER:
        return is_soft_headgear(item);
    case TRAN_BLADE_HANDS:
        return slot != EQ_GLOVES && slot != EQ_SHIELD;
    // A statue keeps any headgear, a plain helmet included, whereas the spider and the ice beast
    // keep only the soft kind.
    case TRAN_STATUE:
        return slot == EQ_CLOAK || slot == EQ_HELMET;
    case TRAN_ICE_BEAST:
        return slot == EQ_CLOAK || is_soft_headgear(item);
    case TRAN_DRAGON:
    case TRAN_BAT:
        return false;
    default:
        // An unknown form is reported but permits everything, so a bad value never strips the
        // player's equipment.
        mprf_channel(MSGCH_ERROR, "Unknown transformation type %d in transform_allows_wearing_item",
                     form);
        return true;
    }
}

bool transform_allows_wearing_item(const item_record& item)
{
    return transform_allows_wearing_item(item, you.attribute[ATTR_CURRENT_FORM]);
}

bool can_equip_slot(int slot, bool ignore_temporary)
{
    // What the body itself forbids, whatever the form.
    if (slot == EQ_HELMET && (you.mutations[MUT_HORNS] || you.mutations[MUT_BEAK]))
        return false;
    if (slot == EQ_BOOTS && !player_has_feet())
        return false;
    // Claws of degree 1 or 2 still fit into gloves; degree 3 does not.
    if (slot == EQ_GLOVES && player_claws_level(you, false) > 2)
        return false;
    if (ignore_temporary)
        return true;

    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_NONE:
    case TRAN_LICH:
        return true;
    case TRAN_BLADE_HANDS:
        // The weapon slot is refused here as well, in agreement with form_can_wield, which leaves
        // blade hands out.
        return slot != EQ_WEAPON && slot != EQ_GLOVES && slot != EQ_SHIELD;
    case TRAN_STATUE:
        return slot == EQ_WEAPON || slot == EQ_CLOAK || slot == EQ_HELMET;
    case TRAN_ICE_BEAST:
        return slot == EQ_CLOAK;
    default:
        return false;
    }
}

bool form_can_wield(int form)
{
    return form == TRAN_NONE || form == TRAN_STATUE || form == TRAN_LICH;
}

int transform_size(const player& p)
{
    switch (p.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
    case TRAN_BAT:
        return SIZE_TINY;
    case TRAN_ICE_BEAST:
        return SIZE_LARGE;
    case TRAN_DRAGON:
        return SIZE_HUGE;
    // No form, blade hands, statue and lich all keep the size of the species.
    default:
        return TRANSFORM_NO_SIZE;
    }
}

int transform_size() { return transform_size(you); }

bool transform_form_class(bool physiology_only)
{
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_NONE:
    case TRAN_BLADE_HANDS:
        return false;
    case TRAN_STATUE:
    case TRAN_LICH:
        return !physiology_only;
    default:
        return true;
    }
}

bool form_can_butcher_barehanded(int form)
{
    return form == TRAN_BLADE_HANDS || form == TRAN_DRAGON;
}

std::set<equipment_type> equipment_removal_set(int form)
{
    std::set<equipment_type> slots;
    // Equipment slots hold an index into the pack, with -1 for an empty slot.
    const int weapon = you.equip[EQ_WEAPON];
    if (weapon != -1)
    {
        // A form that cannot wield drops whatever is in hand. A lich can wield, yet must let go of
        // a holy wrath weapon; the base type is checked first so that the brand is asked only of
        // real weapons.
        if (!form_can_wield(form))
            slots.insert(EQ_WEAPON);
        else if (form == TRAN_LICH && you.inv[weapon].base_type == OBJ_WEAPONS
                 && weapon_brand_of(you.inv[weapon]) == SPWPN_HOLY_WRATH)
            slots.insert(EQ_WEAPON);
    }
    // The weapon was dealt with above, so the walk starts at the cloak. It relies on the slot
    // numbers running without a gap up to the amulet.
    for (int eq = EQ_CLOAK; eq <= EQ_AMULET; ++eq)
    {
        const int slot = you.equip[eq];
        if (slot != -1 && !transform_allows_wearing_item(you.inv[slot], form))
            slots.insert(static_cast<equipment_type>(eq));
    }
    return slots;
}

bool check_fatal_stat_loss(const std::set<equipment_type>& removed, bool quiet, int str_loss,
                           int dex_loss, int int_loss)
{
    // Might's 5 points count as already lost, because they are only lent. With strength 12 and a
    // str_loss of 3, the loss becomes 8 and 4 points remain; taking off a +4 ring of strength then
    // makes it 12, which is fatal.
    if (you.duration[DUR_MIGHT])
        str_loss += 5;

    // Captures by reference, so each call sees the losses added so far. Equality counts as fatal
    // because it leaves the stat at 0.
    auto fatal = [&] {
        return you.stat_str <= str_loss || you.stat_int <= int_loss || you.stat_dex <= dex_loss;
    };
    bool dies = fatal();
    for (auto it = removed.begin(); !dies && it != removed.end(); ++it)
    {
        const int slot = you.equip[*it];
        if (slot == -1)
            continue;
        const item_record& item = you.inv[slot];
        // Something merely held in hand, neither weapon nor staff, gives no bonus that could be
        // lost.
        if (*it == EQ_WEAPON && item.base_type != OBJ_WEAPONS && item.base_type != OBJ_STAVES)
            continue;

        if (item.base_type == OBJ_JEWELLERY)
        {
            // Only a ring whose plus is known counts, so the warning cannot give away an
            // unidentified one. A negative plus lowers the loss, as taking that ring off raises
            // the stat.
            if (item.flags & ISFLAG_PLUSES_KNOWN)
            {
                if (item.sub_type == RING_STRENGTH)
                    str_loss += item.plus;
                else if (item.sub_type == RING_DEXTERITY)
                    dex_loss += item.plus;
                else if (item.sub_type == RING_INTELLIGENCE)
                    int_loss += item.plus;
            }
        }
        else if (item.base_type == OBJ_ARMOUR
                 && (!is_random_artefact(item) || is_unrandom_artefact(item)))
        {
            switch (get_armour_ego_type(item))
            {
            case SPARM_STRENGTH: str_loss += 3; break;
            case SPARM_DEXTERITY: dex_loss += 3; break;
            case SPARM_INTELLIGENCE: int_loss += 3; break;
            default: break;
            }
        }
        // Not an alternative to the branches above: an artefact's own stat properties add to
        // whatever they counted.
        if (is_random_artefact(item))
        {
            str_loss += artefact_known_property(item, RAP_STRENGTH);
            int_loss += artefact_known_property(item, RAP_INTELLIGENCE);
            dex_loss += artefact_known_property(item, RAP_DEXTERITY);
        }
        dies = fatal();
    }

    if (dies && !quiet)
        mpr("This transformation would result in fatal stat loss!", MSGCH_WARN);
    return dies;
}
