// The spell queries the monster code asks before the spell table exists:
// the Summoning school and the utility spells; and memorising a spell.
#include "magic/spl-util.h"

#include <gtest/gtest.h>

#include "player/player.h"
#include "records/notes.h"

TEST(SpellQueries, SummoningSchoolAndUtilitySpells)
{
    for (int spell : {38, 39, 60, 108, 178, 197})
        EXPECT_TRUE(spell_has_school(spell, SPTYP_SUMMONING)) << spell;
    for (int spell : {0, 5, 36, 54, 198})
        EXPECT_FALSE(spell_has_school(spell, SPTYP_SUMMONING)) << spell;
    for (int spell : {2, 18, 31, 48, 153})
        EXPECT_FALSE(spell_lacks_utility_flag(spell)) << spell;
    for (int spell : {0, 5, 36, 71, 185})
        EXPECT_TRUE(spell_lacks_utility_flag(spell)) << spell;
}

TEST(SpellMemory, LearntSpellsTakeTheFirstFreeSlotAndLetterWithANote)
{
    const size_t notes = note_list.size();
    const bool was_active = notes_active();
    set_notes_active(true);
    you.spells.init(SPELL_NO_SPELL);
    you.spell_letter_slots.init(-1);
    you.spell_count = 0;
    you.spells[0] = SPELL_FREEZE;  // slot 0 taken
    you.spell_letter_slots[0] = 0; // letter a taken
    you.spell_count = 1;

    EXPECT_TRUE(add_spell_to_memory(SPELL_PAIN));
    EXPECT_EQ(you.spells[1], SPELL_PAIN);
    EXPECT_EQ(you.spell_letter_slots[1], 1);
    EXPECT_EQ(you.spell_count, 2);
    ASSERT_EQ(note_list.size(), notes + 1);
    EXPECT_EQ(note_list.back().type, NOTE_LEARN_SPELL);
    EXPECT_EQ(note_list.back().first, SPELL_PAIN);
    note_list.resize(notes);
    set_notes_active(was_active);
}
