#include "religion/xom_monster_acts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/delay.h"
#include "game/interrupts.h"
#include "game/movement.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "monsters/ench_effects.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_behaviour.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_messages.h"
#include "monsters/mon_names.h"
#include "monsters/mon_polymorph.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/player_queries.h"
#include "records/notes.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "view/los.h"
#include "world/env.h"
#include "world/nets.h"

REVISION("$Rev: 10474 $");

namespace
{
void xom_note(const std::string& text, int second = -1)
{
    record_journal_note(make_journal_note(NOTE_XOM, you.piety, second, text, ""), true);
}

void xom_speaks_for(const char* act_name) { god_speaks(GOD_XOM, xom_effect_text(act_name)); }

std::string cut(std::string text, size_t buffer)
{
    if (text.size() > buffer - 1)
        text.resize(buffer - 1);
    return text;
}

bool is_demonic_kind(int kind) { return mons_type_holiness(kind) == MH_DEMONIC; }

// A summons of Xom: near the player, against the player as foe, serving
// Xom, with a puff of smoke for one placed out of sight.
int xom_place(int kind, int behaviour, int abj, int summon_type, int flags)
{
    placement_request request;
    request.type = kind;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = behaviour;
    request.abj = abj;
    request.summon_type = summon_type;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.flags = flags;
    request.god = GOD_XOM;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    return create_monster_near(request, true);
}

// n = severity, then three times a draw below n + 1.
int dwindled_count(int severity)
{
    int n = severity;
    for (int i = 0; i < 3; ++i)
        n = random2(n + 1);
    return n;
}

// Every live monster whose cell the player sees.
std::vector<monsters*> monsters_in_sight()
{
    std::vector<monsters*> seen;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive() && player_sees_cell(menv[i].pos()))
            seen.push_back(&menv[i]);
    return seen;
}
} // namespace

int xom_random_demon(int severity, bool allow_greater)
{
    const int roll = random2(400 + 3 * severity);
    int demon_class = roll > 849 ? 2 : roll > 339 ? 1 : 0;
    if (demon_class == 2 && coinflip())
        return coinflip() ? MONS_ANGEL : MONS_DAEVA;
    if (demon_class == 2 && !allow_greater)
        demon_class = 1;
    if (demon_class == 1 && one_chance_in(10))
        return MONS_CHAOS_SPAWN;
    return random_demon_of_class(demon_class);
}

void xom_confuse_monster(monsters& mon, int severity)
{
    if (!mons_type_is_confusable(mon.type))
        return;
    const bool was_confused = has_enchantment(mon, ENCH_CONF);
    if (add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_FRIENDLY, random2(severity))))
        monster_message(mon, was_confused ? " looks rather more confused." : " looks rather confused.");
}

bool xom_confuse_monsters(int severity)
{
    bool any = false;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        if (!mon.alive() || !sees_target_index(mon, MHITYOU) || monster_is_peaceful(mon) ||
            !mons_type_is_confusable(mon.type) || one_chance_in(20))
        {
            continue;
        }
        if (!add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_FRIENDLY, random2(severity))))
            continue;
        if (!any)
            xom_speaks_for("confusion");
        any = true;
        monster_message(mon, " looks rather confused.");
    }
    if (any)
        xom_note("confuse monster(s)");
    return any;
}

bool xom_single_summon(int severity)
{
    const int kind = xom_random_demon(severity, true);
    const bool demonic = is_demonic_kind(kind);
    const bool hostile = !demonic && one_chance_in(4);
    const int index = xom_place(kind, hostile ? BEH_HOSTILE : BEH_FRIENDLY, 6, MON_SUMM_AID,
                                PLACE_FORCE_BEHAVIOUR);
    if (index == -1)
        return false;
    xom_speaks_for(demonic ? "single summon" : "single holy summon");
    check_aura_enrage(menv[index]);
    xom_note(cut(std::string("summons ") + (hostile ? "hostile" : "friendly") + " " +
                     monster_name(menv[index], DESC_PLAIN, true),
                 80));
    return true;
}

bool xom_major_summon(int severity)
{
    const bool demonic = is_demonic_kind(xom_random_demon(severity, true));
    const bool hostile = !demonic && one_chance_in(4);
    const int kind = xom_random_demon(severity, one_chance_in(8));
    const int index =
        xom_place(kind, hostile ? BEH_HOSTILE : BEH_FRIENDLY, 0, 0, PLACE_FORCE_BEHAVIOUR);
    if (index == -1)
        return false;
    xom_speaks_for(demonic ? "single major demon summon" : "single major holy summon");
    check_aura_enrage(menv[index]);
    xom_note(cut(std::string("sends permanent ") + (hostile ? "hostile" : "friendly") + " " +
                     monster_name(menv[index], DESC_PLAIN, true),
                 80));
    return true;
}

bool xom_multiple_summons(int severity)
{
    const int count = std::min(dwindled_count(severity) + 2, 16);
    int hostility = choose_weighted(3, 0, 4, 1, 4, 2, 1, 3, 0);

    std::vector<int> placed;
    std::vector<bool> demonic;
    int holy = 0;
    for (int i = 0; i < count; ++i)
    {
        const int kind = xom_random_demon(severity, true);
        const int index = xom_place(kind, BEH_FRIENDLY, 3, MON_SUMM_AID, PLACE_FORCE_BEHAVIOUR);
        if (index == -1)
            continue;
        placed.push_back(index);
        demonic.push_back(is_demonic_kind(kind));
        holy += !is_demonic_kind(kind);
    }
    const int placed_count = static_cast<int>(placed.size());
    if (placed_count == 0)
        return false;

    if (holy == placed_count)
    {
        xom_speaks_for("multiple holy summons");
        if (one_chance_in(4))
            hostility = 2;
    }
    else if (holy == 0)
    {
        xom_speaks_for("multiple summons");
        hostility = 0;
    }
    else
        xom_speaks_for("multiple mixed summons");

    for (int i = 0; i < placed_count; ++i)
    {
        monsters& mon = menv[placed[i]];
        if (hostility == 3 || (hostility == 1 && demonic[i]) || (hostility == 2 && !demonic[i]))
        {
            mon.attitude = ATT_HOSTILE;
            monster_event(mon, MEV_ALERT, MHITYOU, you.pos(), false);
        }
        check_aura_enrage(mon);
    }

    xom_note(cut("summons " + std::to_string(placed_count) + " " +
                     (hostility == 0   ? "friendly "
                      : hostility == 3 ? "hostile "
                                       : "") +
                     (holy == 0 ? "demon" : "monster") + (placed_count >= 2 ? "s" : ""),
                 80));
    return true;
}

bool xom_hostile_monsters(int severity)
{
    const std::string speech = xom_effect_text("hostile monster");
    bool happened = false;
    if (player_wielding_weapon_or_staff() && one_chance_in(4))
    {
        // Interim: the weapon dance on Xom's behalf is still to come; the
        // dance fails and, as with any failed dance, so does the act.
        happened = false;
    }
    else
    {
        const int count = std::min(dwindled_count(severity) + 1, 14);
        int placed = 0;
        for (int i = 0; i < count; ++i)
        {
            if (xom_place(xom_random_demon(severity, true), BEH_HOSTILE, 4, MON_SUMM_WRATH, 0) != -1)
                ++placed;
        }
        if (placed > 0)
        {
            xom_note("summons " + std::to_string(placed) + " hostile demon" + (placed > 1 ? "s" : ""));
            happened = true;
        }
    }
    if (happened)
        god_speaks(GOD_XOM, speech);
    return happened;
}

bool xom_polymorph_target_ok(const monsters& mon)
{
    return mon.alive() && mon.can_safely_mutate() && !mons_is_submerged(mon);
}

bool xom_polymorph_monster(bool helpful)
{
    if (!monsters_in_view_exist(false, true, false))
        return false;
    monsters* target = pick_weighted_nearby_monster(0, xom_polymorph_target_ok, true, false, false);
    if (!target)
        return false;
    monsters& mon = *target;

    xom_speaks_for(helpful ? "good monster polymorph" : "bad monster polymorph");
    const bool seen_before = you.can_see(&mon);
    const std::string old_name = monster_full_name(mon, DESC_PLAIN);

    if (one_chance_in(8) && !monster_is_shapeshifter(mon) && monster_holiness(mon) == MH_NATURAL)
    {
        add_enchantment(mon, monster_enchantment(one_chance_in(3) ? ENCH_GLOSHIFTER : ENCH_SHIFTER,
                                                 0, KC_OTHER, 0));
    }

    const bool stronger = helpful == monster_is_peaceful(mon);
    polymorph_monster(mon, RANDOM_MONSTER, stronger ? PPT_MORE : PPT_LESS);

    const bool seen_after = you.can_see(&mon);
    if (seen_before || seen_after)
    {
        const std::string new_name = monster_full_name(mon, DESC_PLAIN);
        xom_note(cut("polymorph " + (seen_before ? old_name : std::string("something unseen")) +
                         " -> " + (seen_after ? new_name : std::string("something unseen")),
                     120));
    }
    return true;
}

bool xom_swap_monsters(int severity)
{
    if (delay_is_stair_climb())
        return false;
    std::vector<monsters*> seen = monsters_in_sight();
    if (seen.empty())
        return false;

    xom_speaks_for("rearrange the pieces");
    monsters& partner = *seen[random2(static_cast<int>(seen.size()))];
    swap_places_with_monster(partner);
    if (coinflip())
        xom_confuse_monster(partner, severity);

    const int count = static_cast<int>(seen.size());
    if (count > 1 && x_in_y_chance(severity, 70))
    {
        const int swaps = std::min(random2(severity / 10) + 1, std::min(count / 2, 8));
        bool announced = false;
        for (int i = 0; i < swaps; ++i)
        {
            const int a_index = random2(count);
            int b_index = random2(count - 1);
            if (b_index >= a_index)
                ++b_index;
            monsters& a = *seen[a_index];
            monsters& b = *seen[b_index];
            const bool a_netted = monster_is_netted(a);
            const bool b_netted = monster_is_netted(b);
            const coord_def a_pos = a.pos();
            const coord_def b_pos = b.pos();
            if (!actor_habitable_at(a, b_pos) || !actor_habitable_at(b, a_pos))
                continue;

            delete_enchantment(a, ENCH_SUBMERGED);
            delete_enchantment(b, ENCH_SUBMERGED);
            a.position = b_pos;
            b.position = a_pos;
            mgrd(a_pos) = static_cast<uint16_t>(b.monster_index());
            mgrd(b_pos) = static_cast<uint16_t>(a.monster_index());

            // A net stays on its cell and catches whoever stands there now.
            if (a_netted && !b_netted)
            {
                monster_caught_in_net(b);
                delete_enchantment(a, ENCH_HELD);
            }
            else if (b_netted && !a_netted)
            {
                monster_caught_in_net(a);
                delete_enchantment(b, ENCH_HELD);
            }

            if (!announced)
            {
                mpr("Some monsters swap places.");
                announced = true;
            }
            if (one_chance_in(3))
                xom_confuse_monster(a, severity);
            if (one_chance_in(3))
                xom_confuse_monster(b, severity);
        }
    }
    xom_note("swap monsters");
    return true;
}

bool xom_chaos_upgrade()
{
    // Interim: the chaos brand on a monster's weapon is still to come; the
    // answer is false, so the chooser picks another act.
    return false;
}

bool xom_repel_stairs()
{
    // Interim: the repelling and sliding of staircases is still to come; the
    // answer is false, so the chooser picks another act.
    return false;
}
