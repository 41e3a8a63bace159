// The species kind queries over every species id: which ids each holds, and
// that the draconian genus of the player queries is the same set.
#include "player/species.h"

#include <gtest/gtest.h>
#include <set>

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

TEST(SpeciesKinds, OnlyNagasAndCentaursWearBardings)
{
    for (int species = -1; species <= SP_UNKNOWN; ++species)
        EXPECT_EQ(species_wears_barding(species), species == SP_NAGA || species == SP_CENTAUR)
            << species;
}
