// The level types that are not ordinary branch levels: the Labyrinth, the
// Abyss, Pandemonium (a room plan with a demon-realm map, or the level of a
// demon lord) and portal vaults (the maps made for the kind of portal).
#include "levelgen/dgn_special.h"

#include <string>

#include "config/console_input.h"
#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/items.h"
#include "levelgen/abyss.h"
#include "levelgen/dgn_labyrinth.h"
#include "levelgen/dgn_layout.h"
#include "levelgen/dgn_plans.h"
#include "levelgen/dgn_support.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "levelgen/maps.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/branch.h"

REVISION("$Rev: 10612 $");

// The demon lords' own level maps, in lord order.
static const char* const demon_lord_maps[] = {"mnoleg", "lom_lobon", "daveruv", "gloorx_vloq"};
constexpr int DEMON_LORDS = 4;
// Every repetition of the lord draw gives up with one chance in four, so
// the loop ends long before this; the bound keeps it finite for certain.
constexpr int LORD_DRAWS = 1000;
// The longest answer the wizard's portal prompt reads.
constexpr int PORTAL_ANSWER_SIZE = 80;

// A lord not yet generated in this game, or -1 for none.
static int choose_demon_lord()
{
    if (!one_chance_in(4))
        return -1;
    for (int draw = 0; draw < LORD_DRAWS; ++draw)
    {
        const int lord = random2(DEMON_LORDS);
        if (one_chance_in(4))
            return -1;
        if (!you.uniques_placed[MONS_MNOLEG + lord])
            return lord;
    }
    return -1;
}

static void build_pandemonium(int level_number)
{
    const int lord = choose_demon_lord();
    if (lord == -1)
    {
        plan_main(level_number, 0);
        const map_def* vault = needed_map(random_map_for_tag("pan", true), "tagged \"pan\"");
        if (vault)
            place_and_link(level_number, vault, -1, false, false);
        return;
    }

    const map_def* vault = needed_map(random_map_for_tag(demon_lord_maps[lord], false),
                                      make_stringf("tagged \"%s\"", demon_lord_maps[lord]));
    if (vault)
        require_vault_placed(place_map_at(level_number, vault, -1, false, false, false), true);
}

// The portal tag of the player's level type tag: trimmed, with "_" for
// every inner blank.
std::string portal_tag_of(const std::string& level_type_tag)
{
    return replace_all(trimmed_string(level_type_tag), " ", "_");
}

// The wizard names the portal map; none when the answer is Escape or empty.
static const map_def* ask_wizard_for_portal_map(const std::string& portal_tag)
{
    while (true)
    {
        mprf_channel(MSGCH_PROMPT, "Which %s (ESC or ENTER for random): ", portal_tag.c_str());
        std::string answer;
        if (read_line_with_prompt(answer, PORTAL_ANSWER_SIZE + 1, PORTAL_ANSWER_SIZE) != 0)
            return nullptr;
        answer = trimmed_string(answer);
        if (answer.empty())
            return nullptr;
        const std::string name =
            you.level_type_tag + "_" + replace_all(lowercase_string(answer), " ", "_");
        if (const map_def* map = find_map_by_name(name))
            return map;
        mprf_channel(MSGCH_DIAGNOSTICS, "No such %s, try again.", portal_tag.c_str());
    }
}

static void build_portal_vault(int level_number)
{
    dgn_Build_Method += make_stringf(" portal_vault_level [%d]", level_number);
    dgn_Layout_Type = "portal vault";

    const std::string trimmed_name = portal_tag_of(you.level_type_tag);
    ASSERT(!trimmed_name.empty());

    const map_def* vault = random_map_for_place(current_level_id());
    if (!vault && you.wizard && map_count_for_tag(trimmed_name, false) > 1)
        vault = ask_wizard_for_portal_map(trimmed_name);
    if (!vault)
        vault = random_map_for_tag(trimmed_name, false);

    if (vault)
        require_vault_placed(place_map_at(level_number, vault, -1, false, false, false), true);
    else
    {
        plan_main(level_number, 0);
        place_minivaults(trimmed_name, 1, 1);
        if (placed_maps.empty())
        {
            mprf_channel(MSGCH_ERROR, "No maps or tags named '%s'.", trimmed_name.c_str());
            ASSERT(false);
        }
    }

    link_items();
    const auto callback = level_type_callbacks.find(you.level_type_tag);
    // The callback a map's Lua named is a map's Lua too: should it fail
    // (a missing function is no failure), what it did to the level may be
    // half done, and the attempt fails.
    if (callback != level_type_callbacks.end()
        && !dungeon_lua.lua_call_function(callback->second.c_str(), 0, 0)
        && !dungeon_lua.error.empty())
    {
        mpr_literal("Lua error: " + dungeon_lua.error, MSGCH_ERROR);
        level_vetoed = true;
    }
}

int build_special_level_type(int level_number, int level_type)
{
    switch (level_type)
    {
    case LEVEL_LABYRINTH:
        labyrinth_level(level_number);
        return -1;
    case LEVEL_ABYSS:
        generate_abyss();
        return 1;
    case LEVEL_PANDEMONIUM:
        build_pandemonium(level_number);
        return 1;
    case LEVEL_PORTAL_VAULT:
        build_portal_vault(level_number);
        return -1;
    default:
        return 0;
    }
}
