// Shops of the current level.
#include "items/shopping.h"

#include "world/env.h"

shop_struct* shop_at_square(const coord_def& pos)
{
    // Interim: see the header.
    for (int i = 0; i < MAX_SHOPS; ++i)
        if (env.shop[i].pos == pos)
            return &env.shop[i];
    return nullptr;
}
