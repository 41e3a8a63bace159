/*
 * Prepares the player's body and equipment for swimming; neither species nor terrain is checked
 * here, so the caller must have settled both.
 */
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
    // The form ends before the boots are touched, so that they meld from the player's own shape.
    // Without an active form there is nothing to undo.
    if (you.attribute[ATTR_CURRENT_FORM] != TRAN_NONE)
        untransform();
    remove_equipment({EQ_BOOTS}, true, false);
    you.redraw_evasion = true;
}
