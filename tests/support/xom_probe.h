// Xom's interest as tests see it. Deeds that amuse Xom raise his interest
// (the gift timeout of a worshipper) to a draw below the amount the deed
// asks for, and only when the draw beats 11; so a test runs the deed many
// times for a bored worshipper and reads the highest interest it left,
// which lies just below the amount.
#pragma once

#include <algorithm>

#include "config/options.h"
#include "foundation/stuff.h"
#include "player/player.h"
#include "religion/religion.h"

// Runs the deed `tries` times from a fixed seed, each time for a bored
// worshipper of Xom, and returns the highest interest left. The player's
// god and gift timeout are put back afterwards. So many deeds in a row say
// too much for the message window: no "--more--" waits for a key meanwhile.
template <typename Deed> int highest_xom_interest(Deed deed, int tries = 100)
{
    const god_type god = you.religion;
    const int timeout = you.gift_timeout;
    const bool more = options.show_more_prompt;
    options.show_more_prompt = false;
    seed_random(165);
    int highest = 0;
    for (int i = 0; i < tries; ++i)
    {
        you.religion = GOD_XOM;
        you.gift_timeout = 0;
        deed();
        highest = std::max<int>(highest, you.gift_timeout);
    }
    you.religion = god;
    you.gift_timeout = timeout;
    options.show_more_prompt = more;
    return highest;
}

// Whether the highest interest of many tries fits a raise by the amount:
// nothing below 13, else above three quarters of the largest draw (capped
// at 255) and never above it.
inline bool interest_fits_amount(int highest, int amount)
{
    if (amount <= 12)
        return highest == 0;
    const int top = std::min(amount - 1, 255);
    return highest <= top && highest >= std::max(12, top - top / 4);
}

#define EXPECT_XOM_AMOUNT(amount, ...)                                                             \
    do                                                                                             \
    {                                                                                              \
        const int xom_highest_ = highest_xom_interest(__VA_ARGS__);                                \
        EXPECT_TRUE(interest_fits_amount(xom_highest_, (amount)))                                  \
            << "highest interest " << xom_highest_ << " for an amount of " << (amount);            \
    } while (0)
