#include "religion/religion.h"

int god_colour(int)
{
    // Interim: see the header.
    return 14;
}

std::string god_display_name(int god, bool)
{
    // Interim: see the header.
    static const char* const names[NUM_GODS] = {
        "No God", "Zin",           "The Shining One", "Dovezizezavir", "Deroverided",
        "Xom",    "Viruvor",       "Zadaviz",         "Makhleb",       "Zor Uzod",
        "Vezu",   "Rovirav Ezidi", "Vediredi",        "Lugonu",        "Beogh"};
    if (god < 0 || god >= NUM_GODS)
        return "illegal god";
    return names[god];
}
