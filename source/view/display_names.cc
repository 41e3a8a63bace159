// The display's look-up of glyph kinds by name.
#include "view/display_names.h"

#include "foundation/version.h"
#include "view/feature_display.h"

REVISION("$Rev: 10512 $");

int dchar_by_name(const std::string& name)
{
    for (int kind = 0; kind < NUM_NAMED_DCHAR_KINDS; ++kind)
        if (name == glyph_kind_name(kind))
            return kind;
    return NUM_DCHAR_KINDS;
}
