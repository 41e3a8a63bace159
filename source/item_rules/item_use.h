// A Merfolk player taking the tail in water, which the player's move onto a
// square and the level change call. The item commands each have a header of
// their own name: wielding (wield.h), wearing (wear.h), artefact properties
// on equipping (artefact_equip.h), launch speed (launch_speed.h), reading
// (scrolls.h, books.h), wands (wands.h), evoking (evoke.h), firing and
// throwing (fire_command.h), corpses (corpses.h), rings and amulets
// (jewellery.h), potions (potion.h).
#pragma once

// A Merfolk player takes the tail in water: an active transformation ends,
// the boots meld into the body and the evasion display is redrawn.
void merfolk_start_swimming();
