/*
 * Prints an item's raw fields to the message area, then stops command repetition so that a
 * repeated command does not run on past the report. The index is printed as given and is not
 * checked against the item.
 */
#include "items/item_dump.h"

#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"

REVISION("$Rev: 10651 $");

void debug_dump_item(const std::string& title, int index, const item_record& item)
{
    mpr_literal(title, MSGCH_ERROR);
    // The casts give the variadic call the exact types that %d and %ld expect.
    mprf_channel(MSGCH_PLAIN, "    item #%d:  base: %d; sub: %d; plus: %d; plus2: %d; special: %ld",
                 index, static_cast<int>(item.base_type), item.sub_type, item.plus, item.plus2,
                 static_cast<long>(item.special));
    mprf_channel(MSGCH_PLAIN, "    quant: %d; colour: %d; ident: 0x%08lx; ident_type: %d",
                 item.quantity, item.colour, static_cast<unsigned long>(item.flags),
                 static_cast<int>(item_type_ident_state(item)));
    mprf_channel(MSGCH_PLAIN, "    x: %d; y: %d; link: %d", item.pos.x, item.pos.y, item.link);
    yorel_state.stop_cmd_repetition();
}
