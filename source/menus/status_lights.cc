#include "menus/status_lights.h"

#include <cstring>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "items/itemprop.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/species_job.h"

REVISION("$Rev: 10496 $");

// The lights drawn by the last call that drew; survives between calls so
// that the area is cleared once when the last light goes out.
static int lights_last_drawn = 0;

int light_colour(int colour, bool expiring)
{
    if (expiring)
        return colour;
    switch (colour)
    {
    case BLUE:
        return LIGHTBLUE;
    case GREEN:
        return LIGHTGREEN;
    case MAGENTA:
        return LIGHTMAGENTA;
    case LIGHTGREY:
        return WHITE;
    default:
        return colour;
    }
}

int severity_colour(int value, int low, int high)
{
    if (value > high)
        return RED;
    if (value <= low)
        return YELLOW;
    return LIGHTRED;
}

bool hunger_light(int hunger_level, bool vampire, panel_light& light)
{
    // level: colour, word, vampire word; level 4 has no light.
    static const struct
    {
        int colour;
        const char* word;
        const char* vampire_word;
    } words[] = {
        {RED, "Starving", "Bloodless"},          {YELLOW, "Near Starving", "Near Bloodless"},
        {YELLOW, "Very Hungry", "Very Thirsty"}, {YELLOW, "Hungry", "Thirsty"},
        {LIGHTGREY, nullptr, nullptr},           {GREEN, "Full", "Full"},
        {GREEN, "Very Full", "Very Full"},       {LIGHTGREEN, "Engorged", "Alive"},
    };
    static_assert(sizeof(words) / sizeof(words[0]) == HUNGER_ENGORGED + 1,
                  "one row per hunger level");

    if (hunger_level < 0 || hunger_level > HUNGER_ENGORGED)
        hunger_level = HUNGER_STARVING;
    if (!words[hunger_level].word)
        return false;
    light.colour = words[hunger_level].colour;
    light.text = vampire ? words[hunger_level].vampire_word : words[hunger_level].word;
    return true;
}

static bool _runs(int dur) { return you.duration[dur] != 0; }

// The colour of a light for a duration: brighter unless it runs out soon.
static int _lc(int colour, int dur) { return light_colour(colour, duration_expiring(dur)); }

std::vector<panel_light> build_status_lights()
{
    std::vector<panel_light> lights;
    const auto add = [&lights](int colour, const char* text) { lights.push_back({colour, text}); };

    if (you.burden_state == BURDEN_BURDENED)
        add(LIGHTRED, "Encumbered");
    else if (you.burden_state == BURDEN_OVERLOADED)
        add(RED, "Overloaded");

    panel_light hunger{};
    if (hunger_light(you.hunger_state, species_lives_on_blood(you.species), hunger))
        lights.push_back(hunger);

    if (_runs(DUR_PRAYER))
        add(WHITE, "Pray");
    if (_runs(DUR_TELEPORT))
        add(LIGHTBLUE, "Tele");

    if (_runs(DUR_DEFLECT_MISSILES))
        add(_lc(MAGENTA, DUR_DEFLECT_MISSILES), "DMsl");
    else if (_runs(DUR_REPEL_MISSILES))
        add(_lc(BLUE, DUR_REPEL_MISSILES), "RMsl");

    if (_runs(DUR_REGENERATION))
    {
        add(_lc(BLUE, DUR_REGENERATION),
            you.attribute[ATTR_DIVINE_REGENERATION] ? "Regen MR" : "Regen");
    }

    if (_runs(DUR_INSULATION))
        add(_lc(BLUE, DUR_INSULATION), "Ins");

    if (player_airborne())
    {
        // Controlled flight does not run out.
        const bool expiring = !player_controlled_flight() && duration_expiring(DUR_LEVITATION);
        if (player_wearing_amulet(AMU_CONTROLLED_FLIGHT, true))
            add(light_colour(player_flies_fast(you) ? BLUE : MAGENTA, expiring), "Fly");
        else
            add(light_colour(BLUE, expiring), "Lev");
    }

    if (_runs(DUR_INVIS))
        add(_lc(BLUE, DUR_INVIS), "Invis");
    if (_runs(DUR_SILENCE))
        add(_lc(BLUE, DUR_SILENCE), "Sil");
    if (_runs(DUR_CONFUSING_TOUCH))
        add(_lc(BLUE, DUR_CONFUSING_TOUCH), "Touch");
    if (_runs(DUR_BARGAIN))
        add(_lc(BLUE, DUR_BARGAIN), "Brgn");
    if (_runs(DUR_SAGE))
        add(_lc(BLUE, DUR_SAGE), "Sage");
    if (_runs(DUR_FIRE_SHIELD))
        add(_lc(BLUE, DUR_FIRE_SHIELD), "RoF");
    if (_runs(DUR_SURE_BLADE))
        add(BLUE, "Blade");

    if (you.confused())
        add(RED, "Conf");
    if (_runs(DUR_LOWERED_MR))
        add(RED, "-MR");
    if (_runs(DUR_MESMERISED))
        add(RED, "Mesm");
    if (_runs(DUR_LIQUID_FLAMES))
        add(RED, "Fire");
    if (_runs(DUR_POISONING))
        add(severity_colour(you.duration[DUR_POISONING], 5, 10), "Pois");
    if (you.disease)
        add(severity_colour(you.disease, 40, 120), "Sick");
    if (you.rotting)
        add(severity_colour(you.rotting, 4, 8), "Rot");
    if (you.attribute[ATTR_HELD])
        add(RED, "Held");

    if (you.contamination || you.backlit(false))
    {
        int colour = LIGHTBLUE;
        if (you.contamination > 5)
            colour = severity_colour(you.contamination, 15, 25);
        else if (you.contamination > 0)
            colour = DARKGREY;
        add(colour, "Glow");
    }

    if (_runs(DUR_SWIFTNESS))
        add(_lc(BLUE, DUR_SWIFTNESS), "Swift");

    // Slow and haste together cancel out: no speed light.
    if (_runs(DUR_SLOW) && !_runs(DUR_HASTE))
        add(RED, "Slow");
    else if (_runs(DUR_HASTE) && !_runs(DUR_SLOW))
        add(_lc(BLUE, DUR_HASTE), "Fast");

    if (_runs(DUR_BREATH_WEAPON))
        add(YELLOW, "BWpn");

    return lights;
}

void redraw_status_lights(int row)
{
    const std::vector<panel_light> lights = build_status_lights();
    if (lights.empty() && lights_last_drawn == 0)
        return; // the area is already clear

    lights_last_drawn = static_cast<int>(lights.size());
    const int width = yorel_view.hud_size.x;
    const int last_row = yorel_view.hud_size.y;
    if (row > last_row)
        return; // a panel too short for any light

    goto_region_xy(1, row, TEXT_REGION_STAT);
    // The check's text is the panel's own wording.
    // clang-format off
    ASSERT(wherex()-yorel_view.hudp.x == 0);
    // clang-format on

    // One step past the last light: an end that never fits, which clears
    // the rest of its line and every row below.
    size_t next = 0;
    int y = row;
    while (true)
    {
        const bool past_end = next == lights.size();
        const int col = wherex() - yorel_view.hudp.x;
        const int end = past_end ? width + 1 : col + static_cast<int>(strlen(lights[next].text));
        if (end <= width)
        {
            set_text_colour(lights[next].colour);
            text_printf("%s", lights[next].text);
            if (end < width)
                put_char(' ');
            ++next;
            continue;
        }

        set_text_colour(LIGHTGREY);
        clear_to_line_end();
        // Every pass either writes a light or moves down a row, so the loop
        // ends at the panel's last row whatever the texts are.
        if (++y > last_row)
            break;
        goto_region_xy(1, y, TEXT_REGION_STAT);
    }
    set_text_colour(LIGHTGREY);
}

int last_light_count() { return lights_last_drawn; }

void reset_status_lights() { lights_last_drawn = 0; }
