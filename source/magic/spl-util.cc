#include "magic/spl-util.h"

#include <algorithm>
#include <iterator>

#include "foundation/version.h"
#include "player/player.h"
#include "records/notes.h"

REVISION("$Rev: 10470 $");

void spell_miscast(actor*, int, int, int, const std::string&, int, int, const std::string&, bool)
{
    // Interim: see the header.
}

int spell_level_of(int)
{
    return 1; // Interim: see the header.
}

// Interim: see the header. The spells of the Summoning school, ascending.
static const int summoning_spells[] = {38,  39,  40,  50,  51,  60,  64,  67,  69,
                                       84,  85,  86,  108, 125, 131, 132, 133, 140,
                                       159, 176, 178, 180, 181, 184, 189, 191, 197};

// Interim: see the header. The utility spells, ascending.
static const int utility_spells[] = {
    1,   2,   4,   8,   11,  18,  21,  24,  31,  32,  34,  37,  41,  47,  48,  53,  54,  56,  58,
    61,  62,  73,  75,  76,  81,  88,  89,  90,  91,  94,  96,  97,  98,  100, 101, 102, 103, 104,
    108, 109, 111, 114, 115, 116, 117, 118, 119, 121, 127, 129, 137, 138, 139, 141, 151, 152, 153};

int spell_schools_of(int spell)
{
    return std::binary_search(std::begin(summoning_spells), std::end(summoning_spells), spell)
               ? SPTYP_SUMMONING
               : 0;
}

bool spell_has_school(int spell, int schools) { return (spell_schools_of(spell) & schools) != 0; }

bool spell_lacks_utility_flag(int spell)
{
    return !std::binary_search(std::begin(utility_spells), std::end(utility_spells), spell);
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
