// The words messages need about a monster besides its name: its gender and
// pronouns, the pronoun table that descriptions share, and the insults of
// the speech database by genus or species. The monster's own pronoun, verb
// and hand, foot and arm operations are defined with them.
#pragma once

#include <string>

// The pronoun forms callers ask for.
enum pronoun_kind
{
    PRONOUN_CAP = 0,              // "It", "He", "She"
    PRONOUN_NOCAP = 1,            // "it"
    PRONOUN_CAP_POSSESSIVE = 2,   // "Its"
    PRONOUN_NOCAP_POSSESSIVE = 3, // "its"
    PRONOUN_REFLEXIVE = 4,        // "itself"
    PRONOUN_OBJECTIVE = 5         // "it", "him", "her"
};

enum monster_gender_type
{
    GENDER_NEUTER = 0,
    GENDER_MALE = 1,
    GENDER_FEMALE = 2
};

// The gender of a monster type; a type without a row is neuter.
monster_gender_type monster_gender(int type);
// The form of the type's pronoun; the neuter one when not visible. Unknown
// forms give "".
std::string mons_pronoun(int type, int form, bool visible = true);
// An insult word of the speech database for a genus or species word and a
// slot ("adj1", "adj2", "noun"); the general insult when there is none for
// the word or the word is empty; "" when the database has neither.
std::string monster_insult(const std::string& word, const std::string& slot);
