// What the game's own tables of doll pieces say of each piece: the pieces it
// picks by the kind of item worn (body armours, shields, helmets, gloves,
// boots and bardings) are painted as that kind, in its material's colour and
// with the marks of its look, and the pieces it picks by the colour of the
// item worn (robes, cloaks, caps, wizard hats and a few gloves and boots)
// are painted as their kind too, undyed as its picture is, with that colour
// in a trim alone: so the doll and the item's own picture agree.
#pragma once

#include "canvas.h"

#include <string>

// Reads the doll piece tables (source/frontend/tiledoll-equip.cc); false
// when the file cannot be read or holds none of them.
bool load_doll_tables(const std::string& path);
// The colour of the items that wear this piece (part and name as in the
// tile list: "TORSO", "ROBE_RED"): the first colour other than black that
// picks it, in the game's text palette; false for a piece no colour picks.
bool doll_piece_colour(const std::string& part, const std::string& name, rgba& colour);

// For a piece the game picks by the colour of a robe, cloak, cap or wizard
// hat: the kind's own picture ("ARM_ROBE", "THELM_CAP") and the colour that
// first picks the piece (black included); false for any other piece.
bool doll_piece_dye(const std::string& part, const std::string& name, std::string& kind, rgba& dye);

// The kind of worn item a piece stands for.
struct worn_kind
{
    std::string item_tile; // the kind's own picture: "ARM_SHIELD", "THELM_HELM"
    int look = 0;          // the look it is picked for: 0 plain, 1 shiny, 2 runed,
                           // 3 glowing, 4 random artefact
    int helmet_desc = -1;  // for helmets: 0 plain, 1 winged, 2 horned, 3 crested,
                           // 4 plumed, 5 spiked, 6 visored, 7 golden
};
// The kind a piece stands for; false for a piece no kind of item picks.
bool doll_piece_kind(const std::string& part, const std::string& name, worn_kind& kind);
