#include "religion/religion.h"

void raise_xom_interest(int, int, bool)
{
    // Interim: no interest is kept until the chaos god exists.
}

bool god_is_good(int god)
{
    return god == 1 || god == 2 || god == 12;
}

int piety_threshold(int power_index)
{
    static const int thresholds[] = {30, 50, 75, 100, 120};
    if (power_index < 0 || power_index >= static_cast<int>(sizeof(thresholds) / sizeof(int)))
        return thresholds[0];
    return thresholds[power_index];
}

bool good_god_hates_evil_item(const item_record&)
{
    return false;
}

bool god_dislikes_item(const item_record&)
{
    return false;
}
