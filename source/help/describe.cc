#include "help/describe.h"

#include <algorithm>

#include "config/macro.h"
#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "help/describe_armour.h"
#include "help/describe_weapons.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "magic/spl-util.h"
#include "menus/menu.h"
#include "monsters/mon_names.h"
#include "monsters/monsters.h"
#include "view/feature_names.h"
#include "world/env.h"

REVISION("$Rev: 10184 $");

void set_level_feature_description(const std::string& name, const std::string& text)
{
    // The level's table takes only keys without blanks at either end: a
    // level script's name is trimmed, and a blank one names nothing.
    const std::string raw_name = trimmed_string(name);
    if (raw_name.empty())
        return;
    // A level file may have left something else under the key, which
    // takes no texts: it gives way to a table of texts.
    if (env.properties.exists(LONG_DESC_KEY))
    {
        const YorelStoreValue& old = env.properties[LONG_DESC_KEY];
        if (old.get_type() != SV_HASH
            || (old.get_table().get_type() != SV_STR && old.get_table().get_type() != SV_NONE))
            env.properties.erase(LONG_DESC_KEY);
    }
    if (!env.properties.exists(LONG_DESC_KEY))
        env.properties[LONG_DESC_KEY].new_table(SV_STR);
    StoreHashTable& table = env.properties[LONG_DESC_KEY].get_table();
    if (text.empty())
    {
        table.erase(raw_name);
        return;
    }
    if (!table.exists(raw_name) && table.size() == 255)
        return;
    table[raw_name] = text;
}

std::string artefact_inscription(const item_record&)
{
    // Interim: see the header.
    return "";
}

void add_artefact_inscription(item_record& item, const std::string& text)
{
    // Interim: see the header.
    if (text.empty() || item.inscription.find(text) != std::string::npos)
        return;
    if (!item.inscription.empty())
        item.inscription += ", ";
    item.inscription += text;
}

describe_skill_call describe_skill_calls;

void describe_skill_screen(int skill)
{
    // Interim: see the header.
    ++describe_skill_calls.count;
    describe_skill_calls.skill = skill;
}

void describe_spell_screen(int spell)
{
    // Interim: see the header.
    clear_screen();
    text_printf("%s", spell_name_of(spell));
    mouse_mode_guard mode(MOUSE_ANY_KEY);
    if (getch_default() == 0)
        getch_default();
}

void describe_god_screen(int god, bool give_title)
{
    // Interim: see the header.
    note_interim_call("describe_god_screen(" + std::to_string(god) + ","
                      + std::to_string(give_title) + ")");
}

void write_item_description(const item_record& item, std::ostream& out, bool)
{
    // Interim: see the header.
    out << item_name(item, DESC_CAP_A) << ".";
}

void describe_monster_screen(const monsters& mon, bool force_seen)
{
    // Interim: see the header.
    note_interim_call("describe_monster_screen(" + std::to_string(mon.pos().x) + ","
                      + std::to_string(mon.pos().y) + "," + std::to_string(force_seen) + ")");
}

void describe_feature_screen(const coord_def& cell)
{
    // Interim: see the header.
    note_interim_call("describe_feature_screen(" + std::to_string(cell.x) + ","
                      + std::to_string(cell.y) + ")");
}

// The class paragraph of the item screen; empty for the classes whose
// texts are still to come.
static std::string item_class_paragraph(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return weapon_description(item, true);
    case OBJ_MISSILES:
        return missile_description(item);
    case OBJ_ARMOUR:
        return armour_description(item, true);
    case OBJ_JEWELLERY:
        return jewellery_description(item, true);
    default:
        return "";
    }
}

void describe_item_screen(const item_record& item, bool)
{
    // Interim: see the header.
    description_parts parts;
    parts.title = item_name(item, DESC_INVENTORY_EQUIP, false, false, true);
    parts.body << item_class_paragraph(item);
    show_description(parts);

    // A click ends the wait like a key; a two-part key code is read whole.
    mouse_mode_guard more_mode(MOUSE_ANY_KEY);
    if (getch_default() == 0)
        getch_default();
}

std::string ghost_description(const monsters& mon, bool)
{
    // Interim: see the header.
    return monster_full_name(mon, DESC_CAP_A);
}

void monster_description_text(const monsters& mon, description_parts& record, bool)
{
    // Interim: see the header.
    if (record.title.empty())
        record.title = monster_full_name(mon, DESC_CAP_A);
}

void feature_description_text(const coord_def& cell, description_parts& record)
{
    // Interim: see the header.
    record.body << uppercase_first(describe_feature_at(cell, false, DESC_PLAIN, false, false))
                << ".";
}
