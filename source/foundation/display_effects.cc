/*
 * Holds the shared display_effects object and closes the window only through an installed answer.
 */
#include "foundation/display_effects.h"

#include "foundation/version.h"

REVISION("$Rev: 10484 $");

installed_interface<display_effects_interface> display_effects("display_effects");

void shut_display_window()
{
    if (display_effects.installed())
        display_effects->shut_window();
}
