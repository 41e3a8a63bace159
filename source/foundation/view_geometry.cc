/*
 * Defines the single shared geometry record, which starts with the header's defaults.
 */
#include "foundation/view_geometry.h"

#include "foundation/version.h"

REVISION("$Rev: 10484 $");

view_geometry yorel_view;
