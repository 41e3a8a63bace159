// The item dump of the consistency scans: the title on the error channel,
// then the record's fields on three plain lines.
#include <string>

#include <gtest/gtest.h>

#include "items/item_dump.h"
#include "items/item_record.h"
#include "world_fixture.h"

namespace
{
using ItemDumpTest = WorldTest;

TEST_F(ItemDumpTest, TheTitleAndTheFieldsFollowEachOther)
{
    // Distinct values in most fields, so that a swapped pair would show in the text.
    item_record item;
    item.base_type = OBJ_WEAPONS;
    item.sub_type = 1;
    item.quantity = 1;
    item.plus = 3;
    item.plus2 = -2;
    item.special = 7;
    item.colour = 4;
    item.flags = ISFLAG_SUMMONED;
    item.pos = coord_def(10, 11);
    item.link = 501;

    debug_dump_item("a broken sword", 6, item);
    flush_pending_message();
    // An assertion, because the checks below read slots 0 to 3. The count of four, one title and
    // three field lines, holds only if the history was empty at the start.
    ASSERT_EQ(4, next_message_slot());
    EXPECT_EQ(MSGCH_ERROR, stored_message(0).channel);
    EXPECT_EQ("a broken sword", stored_message(0).text);
    EXPECT_EQ("    item #6:  base: 0; sub: 1; plus: 3; plus2: -2; special: 7",
              stored_message(1).text);
    // Finding the text at position 0 checks the start of the line only; the value after ident_type
    // is left open. The flags are printed in hexadecimal.
    EXPECT_EQ(0u, stored_message(2).text.find(
                      "    quant: 1; colour: 4; ident: 0x40000000; ident_type: "));
    EXPECT_EQ("    x: 10; y: 11; link: 501", stored_message(3).text);
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(MSGCH_PLAIN, stored_message(slot).channel) << slot;
    clear_message_history();
}
} // namespace
