// The beam a thrown or fired item flies as: its look, flavour, names and the
// brand effects hung on the beam's hooks, and what becomes of the missile
// where its flight ends. The brand effects themselves are in
// item_rules/missile_brands.h.
#pragma once

#include <memory>
#include <string>

#include "foundation/coord.h"

class actor;
struct beam;
struct item_record;

// Prepares the beam for the item that the thrower launches. The item is the
// copy that flies and lands, and may be changed (a venom launcher poisons
// plain ammunition; a chaos launcher strips penetration and curare).
// `ammo_name` gets the name of the shot for the launch message, `returning`
// whether the item is a returning weapon or missile. An exploding missile's
// explosion beam is made in `explosion`, which the caller owns for the whole
// shot; the beam only points at it.
void setup_missile_beam(const actor* thrower, beam& bolt, item_record& item, std::string& ammo_name,
                        bool& returning, std::unique_ptr<beam>& explosion);

// True when the item is used up where it lands and must not be dropped: an
// exploding item always, a missile by the chance of its kind and brand, and
// anything falling into deep water or lava (with the sound of its fall).
bool setup_exploding_missile(const item_record& item, const coord_def& where, bool returning);

// The launcher and ammunition brands make an elemental (or chaos) shot.
bool is_elemental_missile(int bow_brand, int ammo_brand);
