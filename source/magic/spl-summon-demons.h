// The single-creature summons that the demon spells, demonic abilities and
// gods share: demons of a class or a given type (friendly, charmed or
// hostile), the berserkers of Vezu and the holy beings of the Shining One.
// The spell case table, ability activation, god powers and god wrath call
// these.
#pragma once

// The one placement of every demon: behaviour friendly, else charmed, else
// hostile. "A demon appears!", then the aura check, then the demon's mood
// when it was not asked for friendly. False, silently, when it could not be
// placed.
bool summon_demon_monster(int god, int summon_type, int type, int abj, bool friendly, bool charmed);
// The same with a random demon of the class (0 lesser, 1 common, 2 greater).
bool summon_demon_of_class(int god, int summon_type, int demon_class, int abj, bool friendly,
                           bool charmed);
bool summon_lesser_demon(int power, int god, int summon_type);
bool summon_common_demon(int power, int god, int summon_type);
// Never friendly: charmed or hostile.
bool summon_greater_demon(int power, int god, int summon_type);
// A demon of the given type, friendly by the power.
bool summon_demon_type(int type, int power, int god, int summon_type);

bool cast_summon_demon(int power, int god);
bool cast_demonic_horde(int power, int god);
bool cast_summon_greater_demon(int power, int god);

// A berserk bear, ogre, troll or giant by the power, its berserk and its
// lifetime stretched to half as long again.
bool summon_berserker(int power, int god, int summon_type, bool force_hostile);
// A Daeva or an Angel; a permanent one never leaves, a quiet one is not
// announced.
bool summon_holy_being(int power, int god, int summon_type, bool force_hostile, bool permanent,
                       bool quiet);
