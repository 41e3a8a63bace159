/*
 * Links what is known of item kinds to what the player gets to see: the journal, the known-items
 * list and the colours of names. Knowledge is held per kind, by class and sub-type, so the list
 * can be built from blank sample items and changing one item's state changes it for its whole
 * kind. The two colouring functions differ in how they find a colour and share wrap_in_colour for
 * the mark-up.
 */
#include "item_rules/item_knowledge.h"

#include <algorithm>

#include "config/colours.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "chronicle/notes.h"

REVISION("$Rev: 10470 $");

// The classes of the known-items screen with the number of kinds each lists.
static const struct
{
    item_class_type cls;
    // An exclusive bound: 45 means that sub-types 0 to 44 are tried.
    int kinds;
} known_item_classes[] = {
    {OBJ_WANDS, NUM_WANDS},     {OBJ_SCROLLS, NUM_SCROLLS}, {OBJ_JEWELLERY, 45},
    {OBJ_POTIONS, NUM_POTIONS}, {OBJ_STAVES, 24},
};

void set_item_id_state(item_record& item, item_type_id_state state, bool force)
{
    if (is_artefact(item) || yorel_state.arena)
        return;
    // The old state has to be read before it is overwritten, as the note is due only on the step
    // from not known to known. Setting a known kind again writes nothing.
    const item_type_id_state old = item_type_ident_state(item);
    set_type_id_state(item.base_type, item.sub_type, state, force);
    // Either flag alone is enough to suppress the note, so an item noted when picked up is not
    // noted again here.
    if (state != IDSTATE_KNOWN || old == IDSTATE_KNOWN || !notes_active()
        || !is_noteworthy_item(item) || (item.flags & (ISFLAG_NOTED_ID | ISFLAG_NOTED_GET)))
    {
        return;
    }
    record_journal_note(make_journal_note(
        NOTE_IDENTIFY, 0, 0, item_name(item, DESC_NOCAP_A, false, false, true), origin_desc(item)));
    // Neither an identification nor a pick-up note again for this item.
    item.flags |= ISFLAG_NOTED_ID | ISFLAG_NOTED_GET;
}

std::vector<item_record> known_item_kinds()
{
    std::vector<item_record> items;
    for (const auto& row : known_item_classes)
        for (int sub = 0; sub < row.kinds; ++sub)
        {
            item_record item;
            item.base_type = row.cls;
            item.sub_type = static_cast<uint8_t>(sub);
            item.quantity = 1;
            item.colour = 1;
            if (item_type_ident_state(item) == IDSTATE_KNOWN)
                items.push_back(item);
        }
    // Stable, so items that compare equal stay in the order of the class table.
    std::stable_sort(items.begin(), items.end(), item_name_less);
    return items;
}

// The name between the tags of a colour, or alone without one. The result is
// colour mark-up and the name carries the player's inscription, so every '<'
// of the name is written "<<" and can never open a tag.
static std::string wrap_in_colour(const std::string& name, int colour)
{
    const std::string text = replace_all(name, "<", "<<");
    // A negative colour means none, but the name is still escaped, so callers can treat both
    // results as mark-up.
    if (colour < 0)
        return text;
    // For a colour named red, "ring {<3}" becomes "<red>ring {<<3}</red>".
    const std::string word = colour_name(static_cast<unsigned char>(colour));
    return "<" + word + ">" + text + "</" + word + ">";
}

std::string item_name_in_message_colour(const item_record& item, name_detail_level descrip,
                                        int channel)
{
    const std::string name = item_name(item, descrip, false, false, true);
    // Rules are matched against the menu prefix and the name together, while only the name is
    // returned.
    const std::string text = item_prefix_for_menu(item, true) + " " + name;
    for (const message_colour_mapping& rule : options.message_colour)
    {
        // The first rule that fits decides, so their order matters. A rule for channel -1 applies
        // on every channel, and one with an empty pattern fits any text.
        if (rule.message.channel != channel && rule.message.channel != -1)
            continue;
        if (!rule.message.pattern.tostring().empty() && !rule.message.pattern.matches(text))
            continue;
        return wrap_in_colour(name, rule.colour);
    }
    return wrap_in_colour(name, -1);
}

std::string item_name_in_pickup_colour(const item_record& item, name_detail_level descrip)
{
    const std::string name = item_name(item, descrip, false, false, true);
    return wrap_in_colour(name,
                          entry_matches_pattern(name, item_prefix_for_menu(item, true), "pickup"));
}

int item_specialness(const item_record& item)
{
    // Jewellery is never ordinary here, whether or not its kind is known.
    if (item.base_type == OBJ_JEWELLERY)
        return is_artefact(item) ? 2 : 1;
    if (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_MISSILES
        && item.base_type != OBJ_ARMOUR)
    {
        return 0;
    }
    // For an identified kind the real brand or ego decides. Otherwise the answer must rest on
    // appearance, so that the colour does not give away a hidden brand.
    if (type_is_identified(item))
    {
        if (is_artefact(item))
            return 2;
        const bool egoed = item.base_type == OBJ_WEAPONS    ? weapon_brand_of(item) != 0
                           : item.base_type == OBJ_MISSILES ? get_ammo_brand(item) != 0
                                                            : get_armour_ego_type(item) != 0;
        return egoed ? 1 : 0;
    }
    if (item.base_type == OBJ_MISSILES)
        return 0;
    std::string name = item_name(item, DESC_PLAIN, false, false, false);
    lowercase(name);
    // "runed dagger" gives 1 here. "heavily runed dagger" fails this part of the test and, unless
    // one of the others holds, goes on to the artefact check below, ending as 2 or 0.
    if (name.find("glowing") != std::string::npos
        || (name.find("runed ") != std::string::npos && name.find("heavily ") == std::string::npos)
        || get_item_desc_flags(item) == SHINY_APPEARANCE)
    {
        return 1;
    }
    return is_artefact(item) ? 2 : 0;
}
