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
#include "player/aptitudes.h"

#include "player/skills2.h"

#include <iterator>

#include "foundation/version.h"
#include "player/species_type.h"

REVISION("$Rev: 10470 $");

namespace
{
struct aptitude_row
{
    species_type species;
    int aptitude[SK_EVOCATIONS + 1];
};
} // namespace

// clang-format off
// Columns:
//  Fig  SBl  LBl  --   Axe  Mac  Pol  Stv  Sli  Bow
//  Xbw  Drt  Thr  Arm  Ddg  Sth  Stb  Shd  T&D  UC
//  --   --   --   --   --   Spc  Cnj  Enc  Sum  Nec
//  Trl  Tmt  Div  Fir  Ice  Air  Ear  Poi  Inv  Evo
static const aptitude_row aptitude_rows[] = {
    {SP_HUMAN, {
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 130, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 100, 100, 100,  75,  75}},
    {SP_HIGH_ELF, {
        100,  70,  70, 100, 130, 150, 150, 100, 140,  60,
        100,  90,  80, 120,  90,  80, 110, 120, 100, 130,
        100, 100, 100, 100, 100,  70,  90,  70, 110, 130,
         90,  90, 110, 100, 100,  70, 130, 130, 100,  90}},
    {SP_DEEP_ELF, {
        150, 100, 105, 120, 150, 165, 165, 100, 135,  75,
         75,  75,  80, 140,  70,  65,  80, 140, 100, 130,
        100, 100, 100, 100, 100,  71,  80,  50,  80,  70,
         75,  75,  75,  90,  90,  80, 100,  80,  75,  67}},
    {SP_SLUDGE_ELF, {
         80, 110, 110, 100, 130, 130, 130, 110, 100, 100,
        100,  80,  70, 140,  70,  80, 100, 130, 100,  80,
        100, 100, 100, 100, 100, 110, 130, 130,  90,  90,
        110,  60, 130,  80,  80,  80,  80,  80, 110,  90}},
    {SP_MOUNTAIN_DWARF, {
         70,  80,  80, 100,  60,  70, 110, 120, 130, 150,
         70, 120, 120,  60, 110, 130, 130,  70,  80, 110,
        100, 100, 100, 100, 100, 160, 120, 150, 150, 160,
        150, 120, 130,  70, 130, 150,  70, 130, 100,  80}},
    {SP_HALFLING, {
        120,  60, 100, 100, 120, 150, 160, 130,  50,  70,
         90,  60,  60, 150,  70,  60,  70, 130,  90, 140,
        100, 100, 100, 100, 100, 130, 130, 100, 120, 150,
        100, 150, 140, 100, 100,  90, 100, 120, 100,  90}},
    {SP_HILL_ORC, {
         70, 100,  80, 100,  70,  80,  80, 110, 130, 120,
        120, 130, 130,  90, 140, 150, 100,  80, 100,  90,
        100, 100, 100, 100, 100, 150, 100, 120, 120, 100,
        150, 160, 160, 100, 100, 150, 100, 110, 100, 100}},
    {SP_KOBOLD, {
         80,  60, 100, 100, 110, 140, 150, 110,  70,  80,
         90,  60,  60, 140,  70,  60,  70, 130, 100, 100,
        100, 100, 100, 100, 100, 110, 110, 110, 100, 100,
        100, 110, 130, 100, 100, 100, 100,  90, 100,  80}},
    {SP_MUMMY, {
        100, 140, 140, 100, 140, 140, 140, 140, 140, 140,
        140, 140, 140, 140, 140, 140, 140, 140, 140, 140,
        100, 100, 100, 100, 100, 100, 140, 140, 140,  50,
        140, 140, 140, 140, 140, 140, 140, 140, 140, 140}},
    {SP_NAGA, {
        100, 100, 100, 100, 100, 100, 100, 120, 120, 120,
        120, 120, 120, 150, 150,  50, 100, 140, 100, 100,
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 100, 100,  60, 100, 100}},
    {SP_OGRE, {
         70, 200, 180, 100, 180,  90, 110, 120, 180, 180,
        180, 180,  80, 150, 120, 150, 150, 120, 150, 110,
        100, 100, 100, 100, 100,  91, 160, 160, 160, 160,
        160, 160, 160, 160, 160, 160, 160, 160,  75, 120}},
    {SP_TROLL, {
        100, 150, 150, 100, 150, 110, 150, 150, 180, 180,
        180, 180, 100, 150, 130, 200, 150, 150, 200,  80,
        100, 100, 100, 100, 100, 200, 160, 200, 160, 150,
        160, 160, 200, 160, 160, 200, 120, 160, 150, 180}},
#define DRACONIAN_ROW(species, fire, ice, air, earth, poison, spc, enc, evo)                       \
    {species, {                                                                                    \
         90, 100,  90, 100, 100, 100, 100, 100, 120, 120,                                          \
        120, 120, 120, 200, 120, 120, 100, 100, 100, 100,                                          \
        100, 100, 100, 100, 100, spc, 100, enc, 100, 100,                                          \
        100, 100, 100, fire, ice, air, earth, poison, 100, evo}}
    //                                fire ice  air  earth poison spc  enc  evo
    DRACONIAN_ROW(SP_RED_DRACONIAN,      70, 140, 100, 100, 100, 100, 120, 100),
    DRACONIAN_ROW(SP_WHITE_DRACONIAN,   140,  70, 100, 100, 100, 100, 120, 100),
    DRACONIAN_ROW(SP_GREEN_DRACONIAN,   100, 100, 100, 100,  70, 100, 120, 100),
    DRACONIAN_ROW(SP_YELLOW_DRACONIAN,  100, 100, 100,  90,  90, 100, 120, 100),
    DRACONIAN_ROW(SP_GREY_DRACONIAN,    100, 100, 100, 100, 100, 100, 120, 100),
    DRACONIAN_ROW(SP_BLACK_DRACONIAN,   100, 100,  70, 130, 100, 100, 120, 100),
    DRACONIAN_ROW(SP_PURPLE_DRACONIAN,  100, 100, 100, 100, 100,  80,  80,  90),
    DRACONIAN_ROW(SP_MOTTLED_DRACONIAN,  80, 100, 100, 100, 100, 100, 120, 100),
    DRACONIAN_ROW(SP_PALE_DRACONIAN,     90, 100,  90, 100, 100, 100, 120,  80),
    DRACONIAN_ROW(SP_DRACONIAN,         100, 100, 100, 100, 100, 100, 120, 100),
#undef DRACONIAN_ROW
    {SP_CENTAUR, {
        100, 120, 110, 100, 110, 110, 110, 110,  70,  60,
         80,  80,  70, 180, 170, 200, 170, 100, 150, 100,
        100, 100, 100, 100, 100, 140, 120, 110, 120, 120,
        120, 120, 130, 120, 120, 120, 120, 130, 100, 110}},
    {SP_DEMIGOD, {
        110, 110, 110, 110, 110, 110, 110, 110, 110, 110,
        110, 110, 110, 110, 110, 110, 110, 110, 110, 110,
        110, 110, 110, 110, 110, 143, 110, 110, 110, 110,
        110, 110, 110, 110, 110, 110, 110, 110,  82,  82}},
    {SP_SPRIGGAN, {
        150,  90, 150, 100, 160, 160, 180, 150,  70,  80,
        180,  60,  90, 200,  50,  50,  50, 200,  60, 130,
        100, 100, 100, 100, 100,  60, 160,  50, 130, 150,
         50,  60,  70, 140, 140, 120, 150, 120, 130,  70}},
    {SP_MINOTAUR, {
         70,  70,  70, 100,  70,  70,  70,  70,  90,  90,
         90,  90,  90,  80,  80, 130, 100,  80, 120,  80,
        100, 100, 100, 100, 100, 180, 170, 200, 170, 170,
        170, 170, 200, 170, 170, 170, 170, 170, 130, 170}},
    {SP_DEMONSPAWN, {
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 100,  90, 110,  90,  90,
        100, 100, 110,  90, 100, 100, 100, 100,  80, 100}},
    {SP_GHOUL, {
         80, 110, 110, 100, 110, 110, 110, 110, 130, 130,
        130, 130, 130, 110, 110,  80, 100, 110, 120,  80,
        100, 100, 100, 100, 100, 120, 130, 130, 120,  80,
        120, 120, 160, 150,  90, 150,  90, 100, 110, 130}},
    {SP_KENKU, {
        100,  75,  75, 100,  75,  75,  75,  75, 100,  80,
         80,  90,  90,  90,  90, 100,  80, 100, 100,  80,
        100, 100, 100, 100, 100,  60,  60, 160,  70,  80,
        150, 150, 160,  90, 120,  90, 120, 100, 160, 100}},
    {SP_MERFOLK, {
         80,  70,  90, 100, 140, 150,  50, 130, 150, 140,
        140, 100, 100, 160,  60,  90,  80, 140, 150,  90,
        100, 100, 100, 100, 100, 100, 140, 100, 100, 130,
         90,  60,  80, 160,  80, 150, 150,  70, 100, 100}},
    {SP_VAMPIRE, {
        110,  90, 100, 100, 110, 140, 110, 140, 140, 140,
        140, 140, 140, 110,  90,  50,  90, 110, 100,  90,
        100, 100, 100, 100, 100, 100, 160,  90, 100,  90,
        140,  90, 100, 140, 100, 100, 100, 120, 160, 120}},
    {SP_DEEP_DWARF, {
         70,  80,  80, 100,  60,  60, 100, 110, 100, 160,
         90, 100, 100,  60, 120, 100, 100,  70,  70, 100,
        100, 100, 100, 100, 100, 150, 120, 150, 130,  70,
        150, 150, 100, 120, 120, 150,  60, 100, 100,  60}},
};
// clang-format on
static_assert(std::size(aptitude_rows) == SP_DEEP_DWARF, "one row for each species 1..32");

int aptitude_of(int skill, int species)
{
    // Species without a row (33..37 are never chosen) and numbers that name
    // no skill train at the ordinary cost.
    if (skill < 0 || skill > SK_EVOCATIONS || species < SP_HUMAN || species > SP_DEEP_DWARF)
        return 100;
    return aptitude_rows[species - 1].aptitude[skill];
}

bool aptitude_rows_in_species_order()
{
    for (int i = 0; i < static_cast<int>(std::size(aptitude_rows)); ++i)
        if (aptitude_rows[i].species != i + 1)
            return false;
    return true;
}
