#include "monster_rules/mon_speech_lines.h"

#include <vector>

#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/mon_placeholders.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "world/los.h"

REVISION("$Rev: 10562 $");

namespace
{
// What a recognised line prefix does: where the line goes and whether the
// line still shows when the speaker cannot be heard.
struct line_route
{
    int channel;
    bool visual; // shown even when silenced
};

// Pops the acting-monster mark on every way out of the call.
class acting_monster_scope
{
public:
    explicit acting_monster_scope(monsters& mon) : speaker(mon)
    {
        enter_monster_action(yorel_state, &speaker);
    }
    ~acting_monster_scope() { leave_monster_action(yorel_state, &speaker); }
    acting_monster_scope(const acting_monster_scope&) = delete;
    acting_monster_scope& operator=(const acting_monster_scope&) = delete;

private:
    monsters& speaker;
};
} // namespace

// The route of a prefix, or false when the prefix is none of the known ones.
static bool route_for_prefix(const std::string& prefix, const monsters& mon, line_route& route)
{
    const bool friendly = monster_is_friendly(mon);
    const int spell = friendly ? MSGCH_FRIEND_SPELL : MSGCH_MONSTER_SPELL;
    const int enchant = friendly ? MSGCH_FRIEND_ENCHANT : MSGCH_MONSTER_ENCHANT;
    const struct
    {
        const char* prefix;
        line_route route;
    } routes[] = {
        {"DANGER", {MSGCH_DANGER, true}},      {"WARN", {MSGCH_WARN, false}},
        {"VISUAL WARN", {MSGCH_WARN, true}},   {"SOUND", {MSGCH_SOUND, true}},
        {"VISUAL", {MSGCH_TALK_VISUAL, true}}, {"SPELL", {spell, false}},
        {"VISUAL SPELL", {spell, true}},       {"ENCHANT", {enchant, false}},
        {"VISUAL ENCHANT", {enchant, true}},   {"PLAIN", {MSGCH_PLAIN, true}},
    };
    for (const auto& row : routes)
        if (prefix == row.prefix)
        {
            route = row.route;
            return true;
        }
    return false;
}

bool speech_to_channels(monsters& mon, const std::string& text, int default_channel, bool silenced)
{
    if (!yorel_state.arena && !sees_target_index(mon, MHITYOU))
        return false;

    acting_monster_scope acting(mon);

    const std::string filled = placeholder_substitution(text, mon, -1);
    bool printed = false;
    for (std::string line : split_string("\n", filled, true, false))
    {
        int channel = default_channel;
        bool visual_prefix = false;
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            line_route route;
            const std::string prefix = line.substr(0, colon);
            if (route_for_prefix(prefix, mon, route))
            {
                // Lines that need to be heard say nothing in silence: the
                // speaker cannot be heard, and showing them on another
                // channel would tell the player what was said.
                if (silenced && !route.visual)
                    continue;
                channel = route.channel;
                visual_prefix = prefix == "VISUAL";
                line.erase(0, colon + 1);
            }
        }

        if (line == "__YOU_RESIST" || line == "__NOTHING_HAPPENS" || line == "__MORE")
        {
            if (silenced && !visual_prefix)
                continue;
            if (line == "__MORE")
                more_prompt();
            else
                stock_message(line == "__YOU_RESIST" ? STOCK_YOU_RESIST : STOCK_NOTHING_HAPPENS);
            printed = true;
            continue;
        }

        const bool seen = you.can_see(&mon);
        if (channel == MSGCH_TALK_VISUAL && !seen)
            continue;
        if (seen)
            notice_monster_in_view(mon);
        // Speech holds names and database text: never colour mark-up.
        mpr_literal(line, channel, 0);
        printed = true;
    }
    return printed;
}
