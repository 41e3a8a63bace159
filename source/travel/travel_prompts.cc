#include "travel/travel_prompts.h"

#include "foundation/version.h"
#include "travel/interlevel.h"
#include "world/branch.h"

REVISION("$Rev: 10601 $");

std::string level_target_text(const travel_target& target, bool depth_only, bool no_coordinates)
{
    const int branch = target.pos.id.branch;
    if (branch < 0 || branch >= NUM_BRANCHES || !branches[branch].abbreviation
        || !*branches[branch].abbreviation)
    {
        return "";
    }
    std::string text;
    if (!depth_only)
        text = branches[branch].abbreviation;
    if (branches[branch].depth != 1)
    {
        if (!depth_only)
            text += ":";
        text += std::to_string(target.pos.id.depth);
    }
    if (target.pos.pos.x != -1 && !no_coordinates)
        text += " @ (" + std::to_string(target.pos.pos.x) + "," + std::to_string(target.pos.pos.y)
                + ")";
    else if (target.entrance_only)
        text += " (entrance)";
    return text;
}

travel_target prompt_travel_depth(int)
{
    // Interim: see the header.
    return translevel_target;
}
