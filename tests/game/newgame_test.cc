// The two-letter species and job codes.
#include <gtest/gtest.h>

#include "game/newgame.h"
#include "player/species.h"

TEST(NewGameCodes, SpeciesAndJobAbbreviations)
{
    const struct
    {
        int species;
        const char* code;
    } species[] = {{SP_HUMAN, "Hu"},      {SP_HIGH_ELF, "HE"}, {SP_RED_DRACONIAN, "Dr"},
                   {SP_DRACONIAN, "Dr"},  {SP_DEMIGOD, "DG"},  {SP_VAMPIRE, "Vp"},
                   {SP_DEEP_DWARF, "DD"}, {33, "El"},          {37, "Gn"}};
    for (const auto& s : species)
        EXPECT_EQ(species_abbreviation(s.species), s.code) << s.species;
    const struct
    {
        int job;
        const char* code;
    } jobs[] = {{0, "Fi"}, {1, "Wz"}, {9, "Hu"}, {18, "DK"}, {27, "Wn"}, {28, "Ar"}};
    for (const auto& j : jobs)
        EXPECT_EQ(job_abbreviation(j.job), j.code) << j.job;
    EXPECT_EQ(job_abbreviation(JOB_UNKNOWN), "");
}

TEST(NewGameCodesDeathTest, NumbersOutsideTheTablesFail)
{
    EXPECT_DEATH(species_abbreviation(0), "which_species > 0");
    EXPECT_DEATH(species_abbreviation(NUM_SPECIES), "which_species > 0");
    EXPECT_DEATH(job_abbreviation(29), "which_job");
}
