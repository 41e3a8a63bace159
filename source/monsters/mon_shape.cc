/*
 * Turns a monster into a body shape in steps: monster_shape picks the type or ghost species that
 * stands for the body, monster_type_shape switches on that type's display glyph, and flight,
 * attacks or the exact type settle glyphs that cover several bodies. shape_name gives the word of
 * the result. The rest are tests of names and a two-way lookup between the coloured draconian
 * types and their colour words. Both word tables are indexed by position, so they must follow the
 * order of their enums.
 */
#include "monsters/mon_shape.h"

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/species_type.h"

REVISION("$Rev: 10492 $");

// The shape's value is the index, so a new shape needs its word at the same place; the assertion
// below checks the count but not the order.
static const char* const shape_names[] = {"humanoid",
                                          "winged humanoid",
                                          "tailed humanoid",
                                          "winged tailed humanoid",
                                          "centaur",
                                          "naga",
                                          "quadruped",
                                          "tailless quadruped",
                                          "winged quadruped",
                                          "bat",
                                          "snake",
                                          "fish",
                                          "insect",
                                          "winged insect",
                                          "arachnid",
                                          "centipede",
                                          "snail",
                                          "plant",
                                          "fungus",
                                          "orb",
                                          "blob",
                                          "misc"};
static_assert(sizeof(shape_names) / sizeof(shape_names[0]) == MON_SHAPE_MISC + 1,
              "one word per body shape");

std::string shape_name(int shape)
{
    ASSERT(shape >= MON_SHAPE_HUMANOID && shape <= MON_SHAPE_MISC);
    return shape_names[shape];
}

// A sting or a tail-slap among its four attacks means a tail.
static bool type_has_tail(const monster_species_def& row)
{
    for (const monster_attack_def& attack : row.attacks)
        if (attack.type == ATK_STING || attack.type == ATK_TAIL_SLAP)
            return true;
    return false;
}

// The shapes of the demons, the lesser demons by digit and the humans ('@'):
// wings from flight, a tail from the attacks.
static monster_body_shape demonic_shape(int type, const monster_species_def& row)
{
    // A flying type with a sting becomes a winged tailed humanoid; the same type without flight
    // would be a tailed humanoid.
    const bool tailed = type_has_tail(row);
    if (mons_type_flag(type, MSF_FLYING))
        return tailed ? MON_SHAPE_WINGED_TAILED_HUMANOID : MON_SHAPE_WINGED_HUMANOID;
    return tailed ? MON_SHAPE_TAILED_HUMANOID : MON_SHAPE_HUMANOID;
}

monster_body_shape monster_type_shape(int type)
{
    // Settled before the row and the glyph are looked at. The + 1 lets the draw reach
    // MON_SHAPE_MISC, so 22 values, 0..21, can come up. Two calls may differ, so a caller that
    // needs one lasting shape has to keep the result.
    if (type == MONS_CHAOS_SPAWN)
        return static_cast<monster_body_shape>(random2(MON_SHAPE_MISC + 1));
    // A type without a row of its own reads the program bug's row, and its
    // glyph decides like any other.
    const monster_species_def* row = species_row(type);
    // Needed before the switch, because the demonic glyphs dereference the row.
    if (!row)
        return MON_SHAPE_MISC;

    const bool flies = mons_type_flag(type, MSF_FLYING);
    // Case matters: 'D' and 'd' are separate groups. A glyph without a case here, such as one set
    // by an override, ends as MON_SHAPE_MISC.
    switch (monster_glyph(type))
    {
    case 'C':
    case 'E':
    case 'K':
    case 'L':
    case 'M':
    case 'O':
    case 'R':
    case 'T':
    case 'V':
    case 'e':
    case 'm':
    case 'n':
    case 'o':
    case 't':
    case 'u':
        return MON_SHAPE_HUMANOID;
    case 'p':
        // A player ghost gets the misc shape only when asked about by type; monster_shape takes
        // ghosts aside before they come here.
        return type == MONS_INSUBSTANTIAL_WISP || type == MONS_PLAYER_GHOST ? MON_SHAPE_MISC
                                                                            : MON_SHAPE_HUMANOID;
    case 'A':
        return MON_SHAPE_WINGED_HUMANOID;
    case 'q':
        return MON_SHAPE_TAILED_HUMANOID;
    case 'c':
        return MON_SHAPE_CENTAUR;
    case 'N':
        return MON_SHAPE_NAGA;
    case 'g':
        return type == MONS_GARGOYLE ? MON_SHAPE_WINGED_TAILED_HUMANOID : MON_SHAPE_HUMANOID;
    case 'W':
        return type == MONS_SPECTRAL_THING ? MON_SHAPE_MISC : MON_SHAPE_HUMANOID;
    case 'z':
        return type == MONS_SKELETAL_WARRIOR ? MON_SHAPE_HUMANOID : MON_SHAPE_MISC;
    case '&':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '8':
    case '@':
        return demonic_shape(type, *row);
    case 'I':
    case 'h':
    case 'l':
    case 'r':
        return MON_SHAPE_QUADRUPED;
    case 'F':
    case 'U':
        return MON_SHAPE_TAILLESS_QUADRUPED;
    case 'Y':
        return type == MONS_SHEEP ? MON_SHAPE_TAILLESS_QUADRUPED : MON_SHAPE_QUADRUPED;
    case 'H':
        return type == MONS_MANTICORE ? MON_SHAPE_QUADRUPED : MON_SHAPE_WINGED_QUADRUPED;
    case 'D':
        return flies ? MON_SHAPE_WINGED_QUADRUPED : MON_SHAPE_QUADRUPED;
    case 'd':
        // Two body plans share this glyph: draconians are tailed humanoids, the others quadrupeds.
        // Flight adds wings to either.
        if (mons_type_is_draconian(type))
            return flies ? MON_SHAPE_WINGED_TAILED_HUMANOID : MON_SHAPE_TAILED_HUMANOID;
        return flies ? MON_SHAPE_WINGED_QUADRUPED : MON_SHAPE_QUADRUPED;
    case 'b':
        return type == MONS_BUTTERFLY ? MON_SHAPE_WINGED_INSECT : MON_SHAPE_BAT;
    case 'S':
    case 'w':
        return MON_SHAPE_SNAKE;
    case ';':
        return type == MONS_ELECTRICAL_EEL ? MON_SHAPE_SNAKE : MON_SHAPE_FISH;
    case 'B':
    case 'a':
        return MON_SHAPE_INSECT;
    case 'Q':
        return type == MONS_QUEEN_BEE ? MON_SHAPE_WINGED_INSECT : MON_SHAPE_INSECT;
    case 'k':
    case 'y':
        return MON_SHAPE_WINGED_INSECT;
    case 's':
        return type == MONS_GIANT_CENTIPEDE ? MON_SHAPE_CENTIPEDE : MON_SHAPE_ARACHNID;
    case 'j':
        return MON_SHAPE_SNAIL;
    case 'P':
        return MON_SHAPE_PLANT;
    case 'f':
        return MON_SHAPE_FUNGUS;
    case 'G':
        return MON_SHAPE_ORB;
    case 'J':
        return MON_SHAPE_BLOB;
    default:
        return MON_SHAPE_MISC;
    }
}

// A player ghost keeps the body of the character it was.
static monster_body_shape ghost_shape(int species)
{
    if (species == SP_NAGA)
        return MON_SHAPE_NAGA;
    if (species_is_draconian(species))
        return MON_SHAPE_TAILED_HUMANOID;
    if (species == SP_CENTAUR)
        return MON_SHAPE_CENTAUR;
    if (species == SP_KENKU)
        return MON_SHAPE_WINGED_HUMANOID;
    // Also the result for SP_UNKNOWN, which monster_shape passes when the ghost has no record.
    return MON_SHAPE_HUMANOID;
}

monster_body_shape monster_shape(const monsters& mon)
{
    if (mon.type == MONS_PLAYER_GHOST)
        return ghost_shape(mon.ghost ? mon.ghost->species : SP_UNKNOWN);
    // Tested before the monster's own type is used, whose glyph would describe the kind of zombie
    // and not the body. A zombie whose base type shows 'N' thus has the naga shape.
    if (monster_is_zombified(mon))
        return monster_type_shape(mon.base_monster);
    return monster_type_shape(mon.type);
}

// --- Naming tests ------------------------------------------------------------------

bool mons_is_named(const monsters& mon)
{
    return !mon.given_name.empty() || mons_type_unique(mon.type);
}

// Stricter than mons_is_named: a unique without a given name fails here, and so does a monster
// that holds a ghost record.
bool monster_has_own_name(const monsters& mon) { return !mon.given_name.empty() && !mon.ghost; }

// The colour words of the coloured draconians, in type order from black.
static const char* const draconian_colour_words[] = {"black",  "mottled", "yellow", "green",
                                                     "purple", "red",     "white",  "pale"};
static_assert(sizeof(draconian_colour_words) / sizeof(draconian_colour_words[0])
                  == MONS_PALE_DRACONIAN - MONS_BLACK_DRACONIAN + 1,
              "one word per draconian colour");

int draconian_colour_by_name(const std::string& word)
{
    // The comparison is exact, so "Red" finds nothing. The word "red" is at index 5 and black is
    // type 313, which makes 318.
    for (int i = 0; i <= MONS_PALE_DRACONIAN - MONS_BLACK_DRACONIAN; ++i)
        if (word == draconian_colour_words[i])
            return MONS_BLACK_DRACONIAN + i;
    return MONS_PROGRAM_BUG;
}

std::string draconian_colour_name(int base_type)
{
    // The range test keeps the index below inside the table: type 318 gives 318 - 313 = 5, the
    // word "red".
    if (base_type < MONS_BLACK_DRACONIAN || base_type > MONS_PALE_DRACONIAN)
        return "buggy";
    return draconian_colour_words[base_type - MONS_BLACK_DRACONIAN];
}
