// The procedural painters: one picture per tile and variant, drawn from the
// tile's name, plus the title picture and the window icon.
#pragma once

#include "canvas.h"
#include "tile_list.h"

#include <string>
#include <vector>

// Names are split at '_' into words; colour words pick the tile's colour.
std::vector<std::string> name_words(const std::string& name);
bool has_word(const std::string& name, const char* word);
bool has_text(const std::string& name, const char* text);
bool starts_with(const std::string& name, const char* prefix);
// The first colour word in the name, or fallback.
rgba named_colour(const std::string& name, rgba fallback);
// A bright, stable colour made from the name itself.
rgba hashed_colour(const std::string& name);

void paint_dungeon_tile(Canvas& c, const std::string& name, int variant, int variants);
void paint_main_tile(Canvas& c, const std::string& name, int variant, int variants);
void paint_player_tile(Canvas& c, const std::string& name, const std::string& part, int variant,
                       int variants);

// Shared item shapes, also used for monsters' weapons and the doll.
// Armour of any kind; own, when not transparent, replaces the kind's colour.
void paint_armour(Canvas& c, const std::string& name, int variant, rgba own = rgba{});
// The colour an armour kind's picture (ARM_LEATHER_ARMOUR, THELM_HELM) is
// painted in, in every variant: its material's colour.
rgba armour_kind_colour(const std::string& name);
// A piece of the player's doll that stands for a kind of worn item, painted
// as that kind (see doll_tables.h); false for the other pieces.
bool paint_worn_kind(Canvas& c, const std::string& part, const std::string& name, int variant);
// The doll's worn layers (torso, leg wear, gloves, hair, headgear); false
// for the other parts.
bool paint_doll_clothing(Canvas& c, const std::string& part, const std::string& name, int variant,
                         int variants, rgba col);
// A weapon of any kind, artefact or doll piece, at full cell size.
void weapon_at_full_size(Canvas& c, const std::string& name, int variant);
void draw_weapon_shape(Canvas& c, const std::string& name, int variant, double scale, double dx,
                       double dy);
// A monster's picture; letter adds its map letter in the corner.
void draw_creature(Canvas& c, const std::string& name, int variant, bool letter = true);

Canvas paint_title(const std::vector<Canvas>& samples);
Canvas paint_icon();
