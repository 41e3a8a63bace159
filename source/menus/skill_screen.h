// The skill screen: the character's trained skills in two columns with
// their levels and either the progress to the next level or the species
// aptitude; a skill's letter switches its training on and off or, in
// describe mode, opens its description. The command loop opens it.
#pragma once

// Runs the screen until the player presses a key that is no letter and no
// toggle; training changes take effect at once.
void show_skill_screen();
