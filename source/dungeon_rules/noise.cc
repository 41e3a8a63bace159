// Noise and monster shouts.
#include "dungeon_rules/noise.h"

#include <cctype>

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/enchantments.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/mon_placeholders.h"
#include "monsters/mon_state.h"
#include "monsters/monster.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player_rules/player_move.h"
#include "textdb/database.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10461 $");

// A noise this loud drowns a mermaid's song.
static constexpr int DAZE_BREAKING_LOUDNESS = 20;

// The player hears the noise: the message, waking, and the daze broken.
static void _player_hears(int loudness, int reach, int dist, const std::string& msg, bool mermaid)
{
    if (!msg.empty())
        mpr(msg, MSGCH_SOUND);
    // The caller has checked that dist is at most reach, so this is zero or more and grows as the
    // noise gets nearer. Loudness 5 at three cells in a straight line gives 25 - 9 = 16.
    you.maybe_wake_up(reach - dist);
    // A mermaid's own song does not break the daze, however loud it is.
    if (!mermaid && loudness >= DAZE_BREAKING_LOUDNESS && you.duration[DUR_MESMERISED])
    {
        // The message counts the mermaids, so it must come before the list is cleared.
        mprf_channel(MSGCH_PLAIN, "For a moment, you cannot hear the mermaid%s!",
                     you.mesmerisers.size() == 1 ? "" : "s");
        mpr("You break out of your daze!", MSGCH_DURATION);
        // The duration and the list describe one state and are dropped together.
        you.duration[DUR_MESMERISED] = 0;
        you.mesmerisers.clear();
    }
}

// Compares squared distances with the squared loudness, first for the player and then for each
// living monster. The result tells about the player's hearing alone, and monsters may have reacted
// when it is false.
bool make_noise(int loudness, const coord_def& where, const std::string& msg, bool mermaid)
{
    if (loudness <= 0 || square_silenced(where))
        return false;

    // Loudness 8 reaches 64: a cell 5 across and 6 down lies at 61 and is within reach, one 6
    // across and 6 down lies at 72 and is not.
    const int reach = loudness * loudness;
    bool heard = false;
    const int player_dist = distance_squared(you.pos(), where);
    if (player_dist <= reach && can_hear_at(where))
    {
        _player_hears(loudness, reach, player_dist, msg, mermaid);
        heard = true;
    }

    // Tested ahead of the mermaid case, so a song made on the player's own cell still alerts
    // monsters to the player.
    const bool at_player = where == you.pos();
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[static_cast<unsigned long>(i)];
        // Empty monster slots are ruled out first, before their position is looked at. A monster
        // in silence hears nothing even if the source is outside it. The maker of the noise is not
        // left out: at distance zero it gets the event too.
        if (!mon.alive() || distance_squared(mon.pos(), where) > reach
            || square_silenced(mon.pos()))
        {
            continue;
        }
        if (at_player)
            monster_event(mon, MEV_ALERT, MHITYOU, you.pos(), true);
        else if (mermaid && monster_habitat_kind(mon) == HABITAT_WATER && !monster_is_friendly(mon))
            monster_event(mon, MEV_ALERT, NON_MONSTER, where, true);
        else
            monster_event(mon, MEV_DISTURB, NON_MONSTER, where, true);
    }
    return heard;
}

std::string shout_kind_key(int kind)
{
    // The index is the shout kind, so the order of the table must follow the kinds: 4 gives
    // "__ROAR" and 14 "__DEMON_TAUNT", while -1 or 15 falls through to "__BUGGY".
    static const char* const keys[] = {
        "",         "__SHOUT",  "__BARK",    "__TWO_SHOUTS", "__ROAR",
        "__SCREAM", "__BELLOW", "__SCREECH", "__BUZZ",       "__MOAN",
        "__WHINE",  "__CROAK",  "__GROWL",   "__HISS",       "__DEMON_TAUNT",
    };
    if (kind >= 0 && kind < static_cast<int>(sizeof keys / sizeof keys[0]))
        return keys[kind];
    return "__BUGGY";
}

// The key of the glyph entries: "'g'", or "'cap-D'" for a capital.
static std::string _glyph_key(int type)
{
    const monster_species_def* row = species_row(type);
    // A type without a species row uses '?'. The cast matters because std::isupper is undefined
    // for negative char values.
    const unsigned char glyph = row ? static_cast<unsigned char>(row->glyph) : '?';
    std::string key = "'";
    if (std::isupper(glyph))
        key += "cap-";
    key += static_cast<char>(glyph);
    key += "'";
    return key;
}

// The shout text by name, then glyph, then the default key.
static std::string _shout_text(const monsters& mon, const std::string& name_key,
                               const std::string& default_key, const std::string& suffix)
{
    std::string text = lookup_shout(name_key, suffix);
    // Either marker under the monster's name skips the glyph entry and goes straight to the
    // default text.
    if (text == "__DEFAULT" || text == "__NEXT")
        return lookup_shout(default_key, suffix);
    if (!text.empty())
        return text;
    // Reached when the name has no entry. A "__NONE" from either lookup is passed on for
    // _show_shout to judge, and the final text may still be empty.
    text = lookup_shout(_glyph_key(mon.type), suffix);
    if (text.empty() || text == "__DEFAULT")
        text = lookup_shout(default_key, suffix);
    return text;
}

// How a monster that surfaced to shout came into view.
static const char* _surfacing_context(const monsters& mon)
{
    if (mon.type == MONS_AIR_ELEMENTAL)
        return "thin air";
    if (mon.type == MONS_TRAPDOOR_SPIDER)
        return "leaps out";
    // A monster that can also live on dry floor merely surfaces.
    if (monster_habitable_grid(mon, DNGN_FLOOR))
        return "surfaces";
    return "bursts forth shouting";
}

// Shows the shout text; false when a submerged monster could not surface
// (then there is no noise either).
static bool _show_shout(monsters& mon, int kind, const std::string& default_key,
                        const std::string& text)
{
    // A kind without a text still returns true, so the caller goes on to make its noise.
    if (default_key == "__BUGGY")
    {
        mpr("You hear something buggy!", MSGCH_SOUND);
        return true;
    }
    // Having no text is fine for a silent monster. For other kinds the next two tests report it as
    // a gap in the database.
    if (kind == SHOUT_SILENT && (text.empty() || text == "__NONE"))
        return true;
    if (text.empty())
    {
        mpr("No shout entry for default shout type '" + default_key + "'", MSGCH_DIAGNOSTICS);
        mpr("You hear something buggy!", MSGCH_SOUND);
        return true;
    }
    if (text == "__NONE")
    {
        mpr("__NONE returned as shout for non-silent monster '" + default_key + "'",
            MSGCH_DIAGNOSTICS);
        mpr("You hear something buggy!", MSGCH_SOUND);
        return true;
    }

    int channel = MSGCH_TALK;
    std::string message = text;
    // Text before the first colon is a channel mark: "SOUND:You hear a roar!" shows "You hear a
    // roar!" on the sound channel. An unknown mark is cut off too, and the message stays on the
    // talk channel.
    const size_t colon = text.find(':');
    if (colon != std::string::npos)
    {
        const std::string param = text.substr(0, colon);
        message = text.substr(colon + 1);
        if (param == "VISUAL")
            channel = MSGCH_TALK_VISUAL;
        else if (param == "SOUND")
            channel = MSGCH_SOUND;
    }
    // Overrides any mark in the text, so a silent monster's shout is shown as something seen.
    if (kind == SHOUT_SILENT)
        channel = MSGCH_TALK_VISUAL;

    if (mons_is_submerged(mon))
    {
        if (!delete_enchantment(mon, ENCH_SUBMERGED))
            return false;
        if (you.can_see(&mon))
        {
            // Set before the notice below, which is how the monster's arrival gets its wording.
            mon.seen_context = _surfacing_context(mon);
            notice_monster_in_view(mon);
        }
    }

    // Asked after surfacing, which may have just brought the monster into view.
    const bool seen = you.can_see(&mon);
    // The filled shout names the monster (a given name, or a dancing
    // weapon's with its inscription) and the player: shown as written.
    if (channel != MSGCH_TALK_VISUAL || seen)
        mpr_literal(placeholder_substitution(message, mon, kind), channel);
    if (seen)
    {
        if (!(mon.flags & MF_IN_VIEW))
            notice_monster_in_view(mon);
        monster_first_seen(mon);
    }
    return true;
}

void monster_shout(monsters& mon, bool force)
{
    // Without force, 15 stealth skill suppresses the shout 15 times in 30. Force lifts these tests
    // but not the hearing test below.
    if (!force
        && (x_in_y_chance(you.skills[SK_STEALTH], 30) || monster_is_friendly(mon)
            || monster_is_neutral(mon)))
    {
        return;
    }

    int kind = mons_type_shout(mon.type, false);
    // A silent shout must be perceived, any other must be audible at the monster's cell. Failing
    // this ends everything, so other monsters are not roused either.
    if (kind == SHOUT_SILENT ? !player_can_perceive_monster(mon) : !can_hear_at(mon.pos()))
        return;

    // Paired with leave_monster_action at the end, so no return may be added in between.
    enter_monster_action(yorel_state, &mon);

    std::string default_key = shout_kind_key(kind);
    // The default key is already fixed as the taunt's. The kind chosen here governs the loudness
    // and the display, while the fallback text remains a taunt.
    if (kind == SHOUT_DEMON_TAUNT)
        kind = mons_type_shout(mon.type, true);

    std::string name_key;
    if (mon.type == MONS_PANDEMONIUM_LORD)
        name_key = "pandemonium lord";
    else if (mon.type == MONS_PLAYER_GHOST)
    {
        name_key =
            std::string(job_display_name(mon.ghost ? mon.ghost->job : 100)) + " player ghost";
        // Ghosts also swap the fallback, so a job without an entry of its own ends at the shared
        // ghost text.
        default_key = "player ghost";
    }
    else
        name_key = monster_type_name(mon.type, DESC_PLAIN);

    // Covers both directions: the monster does not see the player, or it is invisible to them.
    const bool unseen =
        !sees_target_index(mon, MHITYOU) || (mon.invisible() && !player_see_invisible());
    const std::string suffix = unseen ? " unseen" : " seen";
    const std::string text = _shout_text(mon, name_key, default_key, suffix);

    if (_show_shout(mon, kind, default_key, text))
    {
        // The message is empty because the text has been shown already. This adds the effect on
        // whoever hears it.
        const bool heard = make_noise(shout_loudness(kind), mon.pos(), "", false);
        if (options.tutorial.events_left > 0 && (heard || you.can_see(&mon)))
            tutorial_hint(TEV_MONSTER_SHOUTED, mon.pos());
    }

    // The acting monster may have changed during the shout, so the action is closed only if it is
    // still this one.
    if (yorel_state.acting_monster() == &mon)
        leave_monster_action(yorel_state, &mon);
}

void force_monster_shout(monsters& mon) { monster_shout(mon, true); }
