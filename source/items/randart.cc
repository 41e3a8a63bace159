#include "items/randart.h"

#include "foundation/debug.h"
#include "foundation/store.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

// A plain array, zero before any constructor runs: the player record, built
// during static initialisation, clears it through its reset.
static bool unrandart_exist[NO_UNRANDARTS];

bool unrandart_exists(int index)
{
    ASSERT(index >= 0 && index < NO_UNRANDARTS);
    return unrandart_exist[index];
}

void set_unrandart_exist(int index, bool exists)
{
    ASSERT(index >= 0 && index < NO_UNRANDARTS);
    unrandart_exist[index] = exists;
}

bool is_random_artefact(const item_record& item)
{
    return item.flags & (ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT);
}

bool is_unrandom_artefact(const item_record& item) { return item.flags & ISFLAG_UNRANDOM_ARTEFACT; }

bool is_fixed_artefact(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS && !is_random_artefact(item)
           && item.special >= SPWPN_START_FIXEDARTS;
}

bool is_artefact(const item_record& item)
{
    return is_random_artefact(item) || is_fixed_artefact(item);
}

bool is_known_artefact(const item_record& item)
{
    return is_artefact(item) && type_is_identified(item);
}

int artefact_property(const item_record& item, artefact_prop_type prop)
{
    ASSERT(is_random_artefact(item));
    ASSERT(prop >= 0 && prop < RAP_NUM_PROPERTIES);
    // Interim: see the header; the unrandart rows and the seeded roll are
    // still to come.
    if (!item.props.exists("randart_props"))
        return 0;
    const YorelStoreValue& cell = item.props["randart_props"];
    if (cell.get_type() != SV_VEC)
        return 0;
    const StoreVector& values = cell.get_vector();
    ASSERT(values.get_type() == SV_SHORT);
    ASSERT(values.size() == RAP_NUM_PROPERTIES);
    return values[prop].get_short();
}

std::string artefact_display_name(const item_record& item)
{
    ASSERT(is_artefact(item));
    const char* key = type_is_identified(item) ? "randart_name" : "randart_appearance";
    if (item.props.exists(key) && item.props[key].get_type() == SV_STR)
        return item.props[key].get_string();
    // Interim: the artefact name generator is still to come.
    const std::string base = item_base_name(item);
    return base.empty() ? "artefact" : base;
}

void set_fixed_artefact_state(int base_type, int special, int state)
{
    if (base_type != OBJ_WEAPONS || special < 181 || special > 191)
        return;
    you.fixed_artefact_states[special - 181] = state;
}

int find_unrandart_index(const item_record&)
{
    // Interim: see the header.
    return -1;
}
