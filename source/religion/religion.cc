#include "religion/religion.h"

static const char* const god_short_names[] = {
    "No God",   "Zin",     "The Shining One", "Dovezizezavir", "Deroverided", "Xom",
    "Viruvor",  "Zadaviz", "Makhleb",         "Zor Uzod",      "Vezu",        "Rovirav Ezidi",
    "Vediredi", "Lugonu",  "Beogh",           "Buggy"};

std::string god_display_name(int god, bool)
{
    // Interim: the long names, with their titles, are still to come.
    if (god >= 0 && god <= NUM_GODS)
        return god_short_names[god];
    if (god == GOD_RANDOM)
        return "random";
    if (god == GOD_NAMELESS)
        return "nameless";
    return "";
}

void raise_xom_interest(int, int, bool)
{
    // Interim: no interest is kept until the chaos god exists.
}

int god_colour(int)
{
    // Interim: see the header.
    return 14;
}
