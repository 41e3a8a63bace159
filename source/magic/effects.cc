#include "magic/effects.h"

#include <string>

#include "foundation/coord.h"
#include "foundation/interim_log.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "view/map_knowledge.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

void shout_orders(int monster_index)
{
    // Interim: see the header.
    note_interim_call("shout_orders(" + std::to_string(monster_index) + ")");
}

void torment_area(int source, const coord_def& where)
{
    // Interim: see the header.
    note_interim_call("torment_area(" + std::to_string(source) + "," + std::to_string(where.x)
                      + "," + std::to_string(where.y) + ")");
}

int raise_corpses_around(actor*, int, int, int, bool actually)
{
    // Interim: see the header.
    note_interim_call(std::string("raise_corpses_around(") + (actually ? "1" : "0") + ")");
    return 0;
}

int raise_corpses_at(const coord_def& cell, bool, int, int, int, bool, bool, int* raised)
{
    // Interim: see the header.
    note_interim_call("raise_corpses_at(" + std::to_string(cell.x) + "," + std::to_string(cell.y)
                      + ")");
    if (raised)
        *raised = -1;
    return 0;
}

void cast_identify(int power, int slot)
{
    // Interim: see the header.
    note_interim_call("cast_identify(" + std::to_string(power) + "," + std::to_string(slot) + ")");
}

int holy_word_area(int power, int caster, const coord_def&, bool silent, actor*)
{
    // Interim: see the header.
    note_interim_call("holy_word_area(" + std::to_string(power) + "," + std::to_string(caster)
                      + "," + (silent ? "1" : "0") + ")");
    return 0;
}

bool torment_monster(const coord_def& where, int power, int caster, actor*)
{
    // Interim: see the header.
    note_interim_call("torment_monster(" + std::to_string(where.x) + "," + std::to_string(where.y)
                      + "," + std::to_string(power) + "," + std::to_string(caster) + ")");
    return false;
}

void cast_refrigeration(int power)
{
    // Interim: see the header.
    note_interim_call("cast_refrigeration(" + std::to_string(power) + ")");
}

void cast_toxic_radiance()
{
    // Interim: see the header.
    note_interim_call("cast_toxic_radiance()");
}

void dispel_timed_effects()
{
    // Interim: see the header.
    note_interim_call("dispel_timed_effects()");
}

bool vitrify_area(int radius)
{
    if (radius < 2)
        return false;
    bool changed = false;
    const coord_def centre = you.pos();
    for (int x = centre.x - radius; x <= centre.x + radius; ++x)
        for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        {
            const coord_def cell(x, y);
            if (!map_bounds(cell) || distance_squared(cell, centre) > radius * radius)
                continue;
            const int feat = grd(cell);
            // Each opaque wall kind has its clear form three numbers on.
            if (feat == DNGN_ROCK_WALL || feat == DNGN_STONE_WALL || feat == DNGN_PERMAROCK_WALL)
            {
                grd(cell) = static_cast<dungeon_feature_type>(feat + 3);
                mark_cell_changed(cell);
                changed = true;
            }
        }
    return changed;
}
