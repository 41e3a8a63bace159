// The character overview screen: stats, resistances and equipment on one
// scrolling page.
#pragma once

// Interim: the screen is still to come; the call is only noted in the
// interim call log.
void show_character_overview();
