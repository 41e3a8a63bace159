#include "game/safety.h"

bool check_player_safety(bool)
{
    // Interim: see the header.
    return true;
}
