/*
 * Keeps memorised spells in two linked tables of the player record: one holds the spell in each
 * slot, the other the slot each letter names, with -1 for a free letter. Learning and forgetting
 * change both tables and the spell count together.
 */
#include "magic/spl-util.h"

#include <cctype>
#include <map>
#include <vector>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "chronicle/notes.h"

REVISION("$Rev: 10470 $");

// ---------------------------------------------------------------------------
// The memorised spells and their letters.

int spell_letter_to_slot(int letter)
{
    ASSERT(isalpha(letter));
    return you.spell_letter_slots[letter_to_index(letter)];
}

int spell_for_letter(int letter)
{
    ASSERT(isalpha(letter));
    // The letter leads to a slot and the slot to the spell, so a free letter must be caught before
    // -1 is used as an index.
    const int slot = you.spell_letter_slots[letter_to_index(letter)];
    if (slot == -1)
        return SPELL_NO_SPELL;
    return you.spells[slot];
}

bool forget_spell_slot(int slot)
{
    ASSERT(slot >= 0 && slot < MAX_KNOWN_SPELLS);
    you.spells[slot] = SPELL_NO_SPELL;
    // The whole letter table is searched, so no letter still names the slot when another spell
    // takes it.
    for (int& entry : you.spell_letter_slots)
        if (entry == slot)
            entry = -1;
    --you.spell_count;
    return true;
}

bool add_spell_to_memory(spell_type spell)
{
    int slot = 0;
    while (you.spells[slot] != SPELL_NO_SPELL)
        ++slot; // past the last slot, the array's bound check stops the game
    int letter = 0;
    while (you.spell_letter_slots[letter] != -1)
        ++letter;

    you.spells[slot] = spell;
    you.spell_letter_slots[letter] = slot;
    ++you.spell_count;
    record_journal_note(make_journal_note(NOTE_LEARN_SPELL, spell, 0, "", ""));
    return true;
}
