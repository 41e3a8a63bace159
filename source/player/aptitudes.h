// The species aptitudes: how many skill points each species needs for a
// level of each skill, in percent of the ordinary cost (100); a higher value
// trains more slowly.
//
// How the rows were set: the Human, Deep Elf, Ogre and Demigod rows are the
// fixed points, and every other row keeps within their range (50..200) so
// that no skill is out of any species' reach. Each species leans to what it
// is: elves are quick with magic, bows and stealth and slow with heavy
// weapons and armour; dwarves are strong with axes, maces and armour and
// poor at magic of the air; the small species (halflings, kobolds,
// spriggans) are good at stealth, dodging, stabbing and short blades and
// poor with polearms, big armour and shields, the large ones (trolls,
// centaurs, minotaurs) the reverse; the undead (mummies, ghouls, vampires)
// are quick at necromancy. Draconians share one row and their colour
// favours the element of their breath. Columns 3 and 20..24 name no skill;
// the rows set here keep 100 there.
// Used by 7 files of game, help, magic, menus, player, player_rules and wizard.
#pragma once

// The species' cost of the skill in percent: 100 is ordinary, more is
// slower (more points for each level).
int aptitude_of(int skill, int species);

// The aptitude table has its rows in species order 1..32.
bool aptitude_rows_in_species_order();
