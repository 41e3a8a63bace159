// The species kind queries over every species id: which ids each holds, and
// that the draconian genus of the player queries is the same set.
#include "player/species_type.h"

#include <gtest/gtest.h>
#include <set>

#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"

TEST(SpeciesKinds, DraconiansAndColouredDraconiansOverEveryId)
{
    const std::set<int> draconians = {SP_RED_DRACONIAN,    SP_WHITE_DRACONIAN,   SP_GREEN_DRACONIAN,
                                      SP_YELLOW_DRACONIAN, SP_GREY_DRACONIAN,    SP_BLACK_DRACONIAN,
                                      SP_PURPLE_DRACONIAN, SP_MOTTLED_DRACONIAN, SP_PALE_DRACONIAN,
                                      SP_DRACONIAN};
    for (int species = -1; species <= SP_UNKNOWN; ++species)
    {
        const bool draconian = draconians.count(species) == 1;
        EXPECT_EQ(species_is_draconian(species), draconian) << species;
        EXPECT_EQ(species_is_coloured_draconian(species), draconian && species != SP_DRACONIAN)
            << species;
        if (species != SP_UNKNOWN)
        {
            EXPECT_EQ(species_in_genus(GENPC_DRACONIAN, species), draconian) << species;
        }
    }
}

// The boots slot of a Naga (species 10) and of a Centaur (23) holds their
// own barding, and the slot is named for it; every other id, the unknown
// species (100) and ids no species has included, wears boots there.
TEST(SpeciesKinds, OnlyNagasAndCentaursWearBardings)
{
    const std::set<int> barded = {10, 23};
    const int saved = you.species;
    for (int species = -1; species <= 100; ++species)
    {
        const bool wears = barded.count(species) == 1;
        EXPECT_EQ(wears, species_wears_barding(species)) << species;
        if (species < 1 || species > 32)
            continue;
        you.species = static_cast<species_type>(species);
        EXPECT_STREQ(wears ? "Barding" : "Boots", equipment_slot_name(4)) << species;
    }
    you.species = static_cast<species_type>(saved);
}
