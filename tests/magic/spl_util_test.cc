// The spell queries the monster code asks before the spell table exists:
// names, flags, the Summoning school and the utility spells; and memorising
// a spell.
#include "magic/spl-util.h"

#include <gtest/gtest.h>

#include "foundation/stuff.h"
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

TEST(SpellQueries, NamesAndFlags)
{
    EXPECT_STREQ("Magic Dart", spell_name_of(SPELL_MAGIC_DART));
    EXPECT_STREQ("Vudoredare's Mystic Blast", spell_name_of(SPELL_VUDOREDARES_MYSTIC_BLAST));
    EXPECT_STREQ("Summon Water Elementals", spell_name_of(197));
    // No spell, an unused number and numbers outside the table.
    for (int spell : {0, 165, 198, -1})
        EXPECT_STREQ("nonexistent spell", spell_name_of(spell)) << spell;

    EXPECT_EQ(SPFLAG_AIM_PATH | SPFLAG_MONSTER_ONLY | SPFLAG_NATURAL | SPFLAG_AUDIBLE,
              spell_flags_of(SPELL_POISON_SPLASH));
    EXPECT_EQ(SPFLAG_TESTING, spell_flags_of(0));
    EXPECT_EQ(0u, spell_flags_of(198));

    const struct
    {
        int spell;
        bool targeted, area;
    } cases[] = {
        {SPELL_MAGIC_DART, true, false},
        {SPELL_SMITING, true, false},           // aimed at a spot
        {SPELL_HASTE, false, false},            // aimed, but beneficial
        {SPELL_DIG, false, false},              // aimed, but indifferent
        {SPELL_POISONOUS_CLOUD, true, true},    // aimed at a square, area
        {SPELL_SYMBOL_OF_TORMENT, false, true}, // area only
        {SPELL_ANIMATE_DEAD, false, false},     // area, but indifferent
        {SPELL_BLINK, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.targeted, spell_is_hostile_targeted(c.spell)) << c.spell;
        EXPECT_EQ(c.area, spell_is_hostile_area(c.spell)) << c.spell;
    }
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

// Only letters name spells: a digit's code would pass for the slot of 'X'.
TEST(SpellMemory, SpellsByLetter)
{
    const player saved = you;
    reset_player_record(you);
    you.spells[3] = SPELL_MAGIC_DART;
    you.spell_letter_slots[letter_to_index('X')] = 3;
    EXPECT_EQ(spell_for_letter('X'), SPELL_MAGIC_DART);
    ASSERT_EQ(letter_to_index('X'), '1');
    EXPECT_EQ(spell_for_letter('1'), SPELL_NO_SPELL);
    EXPECT_EQ(spell_for_letter('a'), SPELL_NO_SPELL);
    you.spell_letter_slots[0] = 40; // a damaged slot number names nothing
    EXPECT_EQ(spell_for_letter('a'), SPELL_NO_SPELL);
    you = saved;
}
