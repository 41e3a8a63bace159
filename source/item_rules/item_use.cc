#include "item_rules/item_use.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/bloodstains.h"
#include "actions/delay.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "help/artefact_inscription.h"
#include "help/describe.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "player_rules/transformation.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

void merfolk_start_swimming()
{
    if (you.attribute[ATTR_CURRENT_FORM] != TRAN_NONE)
        untransform();
    remove_equipment({EQ_BOOTS}, true, false);
    you.redraw_evasion = true;
}

void examine_object()
{
    const int slot =
        choose_inventory_item("Examine which item?", 0, SELECT_ANY, true, true, true, 0, -1, nullptr, 'x');
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    describe_item_screen(you.inv[slot], true);
    redraw_screen();
    mesclr(true);
}

void inscribe_item()
{
    if (inv_count() < 1)
    {
        mpr("You don't have anything to inscribe.");
        return;
    }
    const int slot = choose_inventory_item("Inscribe which item?", 0, SELECT_ANY);
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    inscribe_prompt(you.inv[slot], true);
}
