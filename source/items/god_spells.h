// What the gods think of spells: the spells a god forbids its followers,
// the wider set it will not put into a book it gives, and the schools it
// will not make a theme of. The random book makers and the judgement of
// carried books ask these.
#pragma once

// Evil: unholy or necromantic. Holy: of the Holy school. Chaotic: Alter
// Self and Polymorph Other.
bool spell_is_evil(int spell);
bool spell_is_holy(int spell);
bool spell_is_chaotic(int spell);

// The god forbids the spell: evil spells for a good god, chaotic ones for
// Zin, poison for the Shining One (but its cures and Ignite Poison), holy
// ones for Deroverided.
bool god_forbids_spell(int spell, int god);
// A forbidden spell, or one the god simply dislikes.
bool god_hates_spell(int spell, int god);
// The god dislikes the school bits; `discipline` holds real school bits only.
bool god_dislikes_spell_discipline(int discipline, int god);
