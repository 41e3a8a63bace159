// The item record: its fixed field layout, the empty record, validity, and
// copies that are independent of their source.
#include <cstdint>
#include <type_traits>

#include <gtest/gtest.h>

#include "items/item_record.h"

// Save and level files write the fields by their widths, so a changed type
// is a changed file format.
#define FIELD_IS(field, type)                                                                      \
    static_assert(std::is_same_v<decltype(item_record::field), type>, #field)
// The comparison is for the exact type, not the size, so a swap that keeps the width, such as
// int16_t to uint16_t for plus, also stops the build. The message is the field's name.
FIELD_IS(base_type, item_class_type);
FIELD_IS(sub_type, uint8_t);
FIELD_IS(plus, int16_t);
FIELD_IS(plus2, int16_t);
FIELD_IS(special, int32_t);
FIELD_IS(colour, uint8_t);
FIELD_IS(flags, uint32_t);
FIELD_IS(quantity, int16_t);
FIELD_IS(pos, coord_def);
FIELD_IS(link, int16_t);
FIELD_IS(slot, int16_t);
FIELD_IS(orig_place, uint16_t);
FIELD_IS(orig_monnum, int16_t);
#undef FIELD_IS
// The check on base_type compares it with the enum by name and would still hold if the enum's
// width changed, so the width is pinned on its own.
static_assert(sizeof(item_class_type) == 4, "the item class is a 32-bit number");
static_assert(sizeof(coord_def) == 8, "a position is two 32-bit ints");

namespace
{
// An item with every number away from its default, so a field that a copy
// or a reset misses shows.
item_record sample_item()
{
    item_record item;
    item.base_type = OBJ_WEAPONS;
    item.sub_type = 7;
    item.plus = -3;
    item.plus2 = 4;
    // Needs more than 16 bits, so a copy that narrows it shows. In the same way orig_place has
    // both bytes set: 0x0103 is 259, and its low byte alone would be 3.
    item.special = 0x00ABCDEF;
    item.colour = 12;
    item.flags = ISFLAG_RANDOM_ARTEFACT | ISFLAG_CURSED | ISFLAG_DROPPED_BY_ALLY;
    item.quantity = 2;
    item.pos = coord_def(5, 6);
    item.link = 12;
    item.slot = 'q';
    item.orig_place = 0x0103;
    item.orig_monnum = -4;
    item.inscription = "@w1";
    return item;
}

// EXPECT_EQ carries on after a mismatch, so one run lists all fields that differ. A new field has
// to be added here by hand before the copy, assignment and clear tests can notice it. For props
// just the emptiness is compared, not the contents.
void expect_same_item(const item_record& a, const item_record& b)
{
    EXPECT_EQ(a.base_type, b.base_type);
    EXPECT_EQ(a.sub_type, b.sub_type);
    EXPECT_EQ(a.plus, b.plus);
    EXPECT_EQ(a.plus2, b.plus2);
    EXPECT_EQ(a.special, b.special);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.quantity, b.quantity);
    EXPECT_EQ(a.pos, b.pos);
    EXPECT_EQ(a.link, b.link);
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_EQ(a.orig_place, b.orig_place);
    EXPECT_EQ(a.orig_monnum, b.orig_monnum);
    EXPECT_EQ(a.inscription, b.inscription);
    EXPECT_EQ(a.props.empty(), b.props.empty());
}
} // namespace

TEST(ItemRecord, DefaultIsTheEmptyRecord)
{
    const item_record item;
    EXPECT_EQ(item.base_type, OBJ_UNASSIGNED);
    // The empty link is NON_ITEM and not 0, because 0 is itself an index into mitm.
    EXPECT_EQ(item.link, NON_ITEM);
    EXPECT_EQ(item.sub_type, 0);
    EXPECT_EQ(item.plus, 0);
    EXPECT_EQ(item.plus2, 0);
    EXPECT_EQ(item.special, 0);
    EXPECT_EQ(item.colour, 0);
    EXPECT_EQ(item.flags, 0u);
    EXPECT_EQ(item.quantity, 0);
    EXPECT_EQ(item.pos, coord_def(0, 0));
    EXPECT_EQ(item.slot, 0);
    EXPECT_EQ(item.orig_place, 0);
    EXPECT_EQ(item.orig_monnum, 0);
    EXPECT_TRUE(item.inscription.empty());
    EXPECT_TRUE(item.props.empty());
}

TEST(ItemRecord, ExistsOnlyWithAClassAndAPositiveQuantity)
{
    const struct
    {
        item_class_type base_type;
        int quantity;
        bool valid;
    } cases[] = {
        {OBJ_UNASSIGNED, 0, false}, {OBJ_UNASSIGNED, 5, false}, {OBJ_WEAPONS, 0, false},
        {OBJ_GOLD, -1, false},      {OBJ_POTIONS, 0, false},    {OBJ_WEAPONS, 1, true},
        {OBJ_GOLD, 300, true},      {OBJ_CORPSES, 1, true},
    };
    // Class and quantity are both needed: no class with 5 fails, weapons with 0 fail, weapons with
    // 1 pass.
    for (const auto& c : cases)
    {
        item_record item;
        item.base_type = c.base_type;
        item.quantity = static_cast<int16_t>(c.quantity);
        EXPECT_EQ(is_valid_item(item), c.valid) << c.base_type << " x " << c.quantity;
    }
}

TEST(ItemRecord, CopyOutlivesItsSource)
{
    // On the heap so that the source can be destroyed before the comparisons; a copy that shared
    // storage with it would then refer to freed memory. Construction and assignment are separate
    // paths, so both are tried.
    item_record* source = new item_record(sample_item());
    const item_record copy(*source);
    item_record assigned;
    assigned = *source;
    delete source;

    expect_same_item(copy, sample_item());
    expect_same_item(assigned, sample_item());
}

TEST(ItemRecord, AssignmentReplacesTheInscription)
{
    item_record target = sample_item();
    // Longer than the source's "x", so characters left over from the old text would show.
    target.inscription = "a much longer inscription than the source has";
    item_record source;
    source.inscription = "x";
    target = source;
    expect_same_item(target, source);

    // Changing the copy leaves the source alone.
    target.inscription += "y";
    EXPECT_EQ(source.inscription, "x");
}

TEST(ItemRecord, ClearGivesTheEmptyRecord)
{
    item_record item = sample_item();
    item.clear();
    // The reference is a default record, whose values DefaultIsTheEmptyRecord pins.
    expect_same_item(item, item_record());
    EXPECT_FALSE(is_valid_item(item));
}

TEST(ItemRecord, FlagMasksCoverTheirBits)
{
    // Equality fails both when a mask lacks a bit and when it has an extra one.
    EXPECT_EQ(ISFLAG_IDENT_MASK, ISFLAG_CURSE_KNOWN | ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN
                                     | ISFLAG_PROPERTIES_KNOWN);
    EXPECT_EQ(ISFLAG_COSMETIC_MASK, GLOWING_APPEARANCE | RUNED_APPEARANCE | SHINY_APPEARANCE);
    EXPECT_EQ(ISFLAG_RACIAL_MASK, ISFLAG_ORCISH | ISFLAG_DWARVEN | ISFLAG_ELVEN);
}
