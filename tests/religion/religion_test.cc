// Which gods take the player.
#include <gtest/gtest.h>

#include "player/player.h"
#include "religion/religion.h"

// Gods and species are crossed so that a refusal can be pinned on one of them: Beogh takes the
// Hill Orc but not the human, and Zin turns away the Demonspawn whom Deroverided takes.
TEST(Religion, PlayerCanWorship)
{
    const struct
    {
        int species;
        undead_kind undead;
        int god;
        bool accepted;
    } cases[] = {
        {SP_HUMAN, US_LIVING, GOD_ZIN, true},
        {SP_HUMAN, US_LIVING, GOD_MAKHLEB, true},
        {SP_HUMAN, US_LIVING, GOD_BEOGH, false},
        {SP_HILL_ORC, US_LIVING, GOD_BEOGH, true},
        {SP_DEMIGOD, US_LIVING, GOD_XOM, false},
        {SP_DEMIGOD, US_LIVING, GOD_ZIN, false},
        // The good gods refuse the undead and the demonic.
        {SP_MUMMY, US_FULLY_UNDEAD, GOD_SHINING_ONE, false},
        {SP_VAMPIRE, US_SEMI_UNDEAD, GOD_VEDIREDI, false},
        {SP_MUMMY, US_FULLY_UNDEAD, GOD_LUGONU, true},
        {SP_DEMONSPAWN, US_LIVING, GOD_ZIN, false},
        {SP_DEMONSPAWN, US_LIVING, GOD_DEROVERIDED, true},
        {SP_GHOUL, US_HUNGRY_UNDEAD, GOD_BEOGH, false},
    };
    for (const auto& c : cases)
    {
        // The call below is given only the god, so the character must first be set on the global
        // player.
        you.species = static_cast<species_type>(c.species);
        you.is_undead = c.undead;
        EXPECT_EQ(player_can_worship(c.god), c.accepted) << c.species << " " << c.god;
    }
}

TEST(Religion, PietyRankThresholds)
{
    // Neighbouring values pin the borders: 5 is still rank 0 and 6 is rank 1, 160 is rank 6 and
    // 161 is rank 7.
    const struct
    {
        int piety, rank;
    } cases[] = {
        {0, 0},   {5, 0},   {6, 1},   {29, 1},  {30, 2},  {50, 3},  {75, 4},
        {100, 5}, {119, 5}, {120, 6}, {160, 6}, {161, 7}, {255, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rank, piety_rank(c.piety)) << c.piety;
    // Both -1 and no argument mean the player's own piety, here 75 and so rank 4 as in the table.
    // The player is shared, hence the restore.
    const uint8_t saved = you.piety;
    you.piety = 75;
    EXPECT_EQ(4, piety_rank(-1));
    EXPECT_EQ(4, piety_rank());
    you.piety = saved;
}
