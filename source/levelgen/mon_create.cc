/*
 * Turns a placement request into a live monster on the current level by handing it down a chain:
 * finding a cell near a point, applying level-wide limits and power, choosing type, band and
 * leader cell, then filling one monster slot. The request travels by value, so each stage may
 * rewrite its copy without touching the caller's. Results come back as an index into menv, with -1
 * for failure, and a free slot is one whose type is -1. Creation-only behaviours, those above
 * NUM_BEHAVIOURS, are handled in two places: attitude while the record is filled, flags, charm and
 * the aura check once the leader exists.
 */
#include "levelgen/mon_create.h"

#include <vector>

#include "config/options.h"
#include "config/textpattern.h"
#include "files/ghost.h"
#include "files/ghost_make.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_zombie.h"
#include "levelgen/monster_bands.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_inventory.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_polymorph.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/arena_events.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_setup.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/gods.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "religion/conduct.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_mask.h"
#include "world/terrain.h"

REVISION("$Rev: 10518 $");

// The player's direction while carrying the Orb out.
static constexpr int DIRECTION_WITH_ORB = 2;

// The type whose habitat decides where a monster may stand: a zombie stands
// where its body could.
static int habitat_type_of(int type, int base_type)
{
    return mons_class_is_zombified(type) ? base_type : type;
}

// The requested cell is used as it stands only under PLACE_FORCE_POSITION, and then only if it is
// on the map, empty and passable for the monster's habitat type. In that case the god and cloud
// checks are skipped too; otherwise a nearby cell replaces it.
int create_monster_near(placement_request request, bool fail_message)
{
    const int htype = habitat_type_of(request.type, request.base_type);
    const bool keep_cell = (request.flags & PLACE_FORCE_POSITION) && in_bounds(request.pos)
                           && !actor_on_square(request.pos)
                           && mons_type_can_pass(htype, grd(request.pos));
    if (!keep_cell)
    {
        request.pos = find_spot_for_type_near(htype, request.pos);

        if (god_judges(request.god))
        {
            // A god gift is not sent into a cloud that would hurt it.
            monsters temp;
            // The cloud test needs a concrete monster, but a random type is resolved only later in
            // place_monster_with_band, so a human is tested in its place.
            temp.type =
                request.type == RANDOM_MONSTER ? static_cast<int>(MONS_HUMAN) : request.type;
            temp.base_monster = request.base_type;
            temp.god = request.god;
            if (request.friendly())
                temp.attitude = ATT_FRIENDLY;
            int cloud_kind = 0;
            // Each retry searches from the cell found last, so the position can drift from the
            // original point. When all 50 tries fail, the last cell found has not been tested yet,
            // which is why the bounds and cloud tests are repeated below.
            for (int tries = 0; tries < 50; ++tries)
            {
                if (in_bounds(request.pos)
                    && !monster_avoids_cloud(temp, env.cgrid(request.pos), cloud_kind, true))
                {
                    break;
                }
                request.pos = find_spot_for_type_near(htype, request.pos);
            }
            if (!in_bounds(request.pos))
                return -1;

            const int cloud = env.cgrid(request.pos);
            // A harmful cloud that is still there after the retries does not by itself stop the
            // placement. It is refused only for a friendly monster whose death would offend the
            // player's god, in a cloud credited to the player. These early returns also bypass the
            // smoke message.
            if (monster_avoids_cloud(temp, cloud, cloud_kind, true) && request.friendly()
                && killing_ally_offends_god(you.religion, &temp) && cloud != NO_CLOUD)
            {
                const int killer = env.cloud[cloud].killer;
                if (killer == KILL_PLAYER || killer == KILL_PLAYER_MISSILE || killer == KILL_PLAYER_OTHER)
                    return -1;
            }
        }
    }

    int index = -1;
    if (in_bounds(request.pos))
    {
        index = place_monster_request(request);
        // The arena never shows the smoke message, whatever the caller asked for.
        if (yorel_state.arena)
            fail_message = false;
    }

    if (fail_message && index == -1 && player_sees_cell(request.pos))
        mpr("You see a puff of smoke.", MSGCH_PLAIN);
    return index;
}

// One time in eleven the result is a pandemonium lord. Otherwise n is 0 to 275 and the thresholds
// are tested from the top down, so each range ends where the previous one began: 185 to 275 gives
// a common demon (91 of 276), 105 to 184 a devil (80 of 276), and 14 to 33, matched by no test,
// falls through to the red devil.
int orb_run_demon()
{
    if (one_chance_in(11))
        return MONS_PANDEMONIUM_LORD;
    const int n = random2(276);
    if (n > 184)
        return 220 + random2(15); // the common demons, white imp to shadow imp
    if (n > 104)
        return 80 + random2(10); // the devils, hellion to iron devil
    if (n > 78)
        return MONS_HELL_HOUND;
    if (n > 54)
        return MONS_LARGE_ABOMINATION;
    if (n > 33)
        return MONS_SMALL_ABOMINATION;
    if (n < 14)
        return MONS_PIT_FIEND;
    return MONS_RED_DEVIL;
}

int place_monster_request(placement_request request)
{
    // Counted once per request, before any band is drawn, so band members are not held to these
    // limits; for them only the free slots and BAND_SLOT_LIMIT matter.
    int used = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type != -1)
            ++used;

    if (request.type == WANDERING_MONSTER)
    {
        // Wandering monsters stop at a lower count than other requests, leaving slots for the
        // rest: with 310 in use a wanderer is refused while a summon still goes ahead. The type
        // must then become RANDOM_MONSTER, which the tests below look for.
        if (used > 300)
            return -1;
        request.type = RANDOM_MONSTER;
    }
    if (used > 348)
        return -1;

    // Requests with a positive abj keep their random type, so random summons are not turned into
    // demons during the Orb run.
    if (you.game_direction == DIRECTION_WITH_ORB && request.type == RANDOM_MONSTER
        && you.level_type == LEVEL_DUNGEON && request.abj <= 0)
    {
        request.type = orb_run_demon();
        request.flags |= PLACE_PERMIT_BANDS;
    }
    else if (request.type == RANDOM_MONSTER || request.level_type == LEVEL_PANDEMONIUM)
        request.flags |= PLACE_PERMIT_BANDS;

    // Any power the caller set is overwritten here. The Abyss and Pandemonium take it from their
    // own absolute depth, other places from the player's current level.
    if (request.level_type == LEVEL_ABYSS || request.level_type == LEVEL_PANDEMONIUM)
    {
        level_id place;
        place.level_type = request.level_type;
        request.power = place.absolute_depth();
    }
    else
        request.power = you.your_level;

    const int index = place_monster_with_band(request, false);
    if (index == -1)
        return -1;

    // Ordinary behaviours were stored by place_single_monster and need nothing more. The rest of
    // the function runs only for the creation-only values, and acts on the leader alone.
    if (request.behaviour <= NUM_BEHAVIOURS)
        return index;

    monsters& mon = menv[index];
    if (request.behaviour == BEH_FRIENDLY)
        mon.flags |= MF_BORN_FRIENDLY;
    if (request.behaviour == BEH_GOOD_NEUTRAL || request.behaviour == BEH_NEUTRAL)
        mon.flags |= MF_NO_REWARD;
    // A charmed monster stays hostile underneath, with the enchantment on top, so it is an enemy
    // again when the charm ends.
    if (request.behaviour == BEH_CHARMED)
    {
        mon.attitude = ATT_HOSTILE;
        add_enchantment(mon, monster_enchantment(ENCH_CHARM, 0, KC_OTHER, 0));
    }
    // Two out of three of these illusions start invisible.
    if (mon.type == MONS_RAKSHASA_FAKE && !one_chance_in(3))
        add_enchantment(mon, monster_enchantment(ENCH_INV, 0, KC_OTHER, 0));

    // Has to come after the attitude and charm are in place, because check_aura_enrage acts only
    // on a monster that already counts as peaceful.
    if (!(request.flags & PLACE_FORCE_BEHAVIOUR) && !yorel_state.arena)
        check_aura_enrage(mon);

    // Outside the arena the new monster is alerted to the player; in the arena it gets an event
    // without a target, since the player is not a combatant.
    if (!yorel_state.arena)
        monster_event(mon, 3, MHITYOU, you.pos(), true);
    else
        monster_event(mon, 0, MHITNOT, coord_def(), true);
    return index;
}

// A candidate cell for a monster without a given one passes the proximity
// rule of the request; the anywhere rule draws its distance afresh each time.
static bool proximity_allows(int proximity, const coord_def& cell)
{
    switch (proximity)
    {
    case PROXIMITY_ANYWHERE:
        // The least distance is 2, 3 or 4, drawn per cell, so cells at distance 2 or 3 pass only
        // some of the time and the edge around the player is blurred.
        return grid_distance(cell, you.pos()) >= 2 + random2(3);
    case PROXIMITY_NEAR_PLAYER:
        // Near and away split at the same squared distance, so a cell passes exactly one of them:
        // an offset of (7, 3) gives 58 and is near, (8, 0) gives 64 and is away.
        return distance_squared(cell, you.pos()) <= 63;
    case PROXIMITY_AWAY_FROM_PLAYER:
        return distance_squared(cell, you.pos()) > 63;
    case PROXIMITY_NEAR_STAIRS:
        return false; // the cell comes from the type's choice
    default:
        return true;
    }
}

static const char* arrival_text(int stair_kind)
{
    switch (stair_kind)
    {
    case STAIR_ARRIVAL_DOWN:
        return " comes up the stairs.";
    case STAIR_ARRIVAL_UP:
        return " comes down the stairs.";
    case STAIR_ARRIVAL_GATE:
        return " comes through the gate.";
    default:
        return nullptr;
    }
}

// A given cell must be usable exactly as it is, or the request fails; without one, a random cell
// is searched for. The type has to be resolved first, because both the band and the cell's
// validity depend on it.
int place_monster_with_band(placement_request request, bool force_position)
{
    if (in_bounds(request.pos) && monster_at(request.pos))
        return -1;

    int stair_kind = STAIR_ARRIVAL_NONE;
    request.type = resolve_monster_type(request.type, request.proximity, request.base_type,
                                        request.pos, request.map_mask, stair_kind, request.power);
    if (request.type == MONS_PROGRAM_BUG)
        return -1;

    // The band, its members drawn now in order.
    std::vector<int> band_types;
    if (request.flags & PLACE_PERMIT_BANDS)
    {
        const band_choice band = choose_band(request.type, request.power);
        if (band.band != BAND_NONE && band.members > 0)
        {
            // The leader takes one of the MAX_BAND_SIZE places, so a band of 25 members is cut to
            // 19.
            const int members = std::min(band.members, MAX_BAND_SIZE - 1);
            for (int i = 0; i < members; ++i)
                band_types.push_back(band_member_type(band.band, request.power));
        }
    }

    // A stationary monster cannot arrive by stairs. Changing the proximity also turns off the
    // arrival message and the band cut-off below, both of which test for PROXIMITY_NEAR_STAIRS.
    if (mons_type_is_stationary(request.type) && request.proximity == PROXIMITY_NEAR_STAIRS)
        request.proximity = PROXIMITY_AWAY_FROM_PLAYER;

    if (in_bounds(request.pos))
    {
        if (!valid_monster_location(request, request.pos))
            return -1;
    }
    else
    {
        // Stair arrivals get their cell while the type is resolved. If none was set there is
        // nothing to search for, since proximity_allows refuses every cell for this rule.
        if (request.proximity == PROXIMITY_NEAR_STAIRS)
            return -1;
        bool found = false;
        // After 45 failed draws the request is given up, so on a crowded or small level a valid
        // request can still return -1.
        for (int tries = 0; tries < 45 && !found; ++tries)
        {
            const coord_def cell = random_inner_square();
            if (valid_monster_location(request, cell) && map_mask_allows(cell, request.map_mask)
                && proximity_allows(request.proximity, cell))
            {
                request.pos = cell;
                found = true;
            }
        }
        if (!found)
            return -1;
    }

    const int index = place_single_monster(request, true, force_position);
    if (index == -1)
        return -1;
    monsters& leader = menv[index];

    // Uses the cell the leader really got, which may differ from the requested one. Band members
    // receive no patrol point, although they share the request's flags.
    if (request.flags & PLACE_PATROLLING)
        leader.patrol_point = leader.pos();

    if (player_sees_cell(leader.pos()) && request.proximity == PROXIMITY_NEAR_STAIRS)
    {
        // The text needs a leader the player can perceive, but the view is redrawn even for an
        // unseen arrival on a visible cell.
        if (player_can_perceive_monster(leader))
            if (const char* text = arrival_text(stair_kind))
                mpr_literal(leader.name(DESC_CAP_A, false) + text, MSGCH_PLAIN);
        redraw_dungeon_view(true, false);
    }

    // Slots are handed out lowest first, so an index of 320 means all the slots below it were
    // taken; leaving out the band then saves the last ones. Monsters arriving by stairs come
    // alone, even if members were drawn above.
    if (index >= BAND_SLOT_LIMIT || request.proximity == PROXIMITY_NEAR_STAIRS)
        return index;

    if (!band_types.empty())
        leader.flags |= MF_IN_BAND;
    const bool priest = mons_type_flag(leader.type, MSF_DIVINE_CASTER);
    const int leader_god = leader.god;

    for (int member_type : band_types)
    {
        // An invalid member type ends the band, but members already placed stay. A member that
        // merely finds no cell is skipped and the next one is tried.
        if (member_type == MONS_PROGRAM_BUG)
            break;
        // Members inherit everything but the type from the leader's request, including behaviour,
        // foe and summon duration, and are scattered around the requested position.
        placement_request member = request;
        member.type = member_type;
        const int m = place_single_monster(member, false, false);
        if (m == -1 || m == NON_MONSTER)
            continue;
        menv[m].flags |= MF_IN_BAND;
        // A priest's followers share its god, replacing whatever natural_god picked for them, so
        // an orc that drew no god still follows its priest's.
        if (priest)
            menv[m].god = leader_god;
    }
    return index;
}

// The god of a monster that is not a god's gift, by its kind.
static int natural_god(const monsters& mon, const placement_request& request)
{
    // The holy priests (Angels, Daevas) serve by their holiness, below; any
    // other priest of a genus without a god is an internal error.
    const bool holy = mons_type_holiness(mon.type) == MH_HOLY;
    if (mons_type_flag(mon.type, MSF_DIVINE_CASTER) && !holy)
    {
        switch (mons_genus(mon.type))
        {
        case MONS_ORC:
            return GOD_BEOGH;
        case MONS_MUMMY:
        case MONS_ELF:
        case MONS_DRACONIAN:
        case MONS_JELLY:
            return GOD_NAMELESS;
        default:
            mpr_literal(format_whole("ERROR: Invalid monster priest '%s'",
                                     mon.name(DESC_PLAIN, false).c_str()),
                        MSGCH_ERROR);
            ASSERT(!"Invalid monster priest");
            return GOD_NO_GOD;
        }
    }
    // Orc priests were already settled above and always follow Beogh; of the other orcs, one in
    // seven has no god.
    if (mons_genus(mon.type) == MONS_ORC)
        return one_chance_in(7) ? GOD_NO_GOD : GOD_BEOGH;
    if (mon.type == MONS_ROYAL_JELLY)
        return GOD_NAMELESS;
    if (holy)
    {
        // The level type comes from the request, not from where the player is.
        if (request.level_type == LEVEL_ABYSS)
            return one_chance_in(7) ? GOD_XOM : GOD_SHINING_ONE;
        return GOD_SHINING_ONE;
    }
    return GOD_NO_GOD;
}

static void add_innate(monsters& mon, int type)
{
    add_enchantment(mon, monster_enchantment(type, 0, KC_OTHER, 0));
}

// Fills the record in a fixed order: cell, type, base definition, god, innate enchantments, shape,
// equipment, attitude, then notice. The type is written only after a cell is found and the arena
// has agreed, so a failure before that leaves the slot free.
int place_single_monster(placement_request request, bool first_band_member, bool force_position)
{
    int index = -1;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type == -1)
        {
            index = i;
            break;
        }
    if (index == -1)
        return -1;
    monsters& mon = menv[index];
    reset_monster(mon);

    const int htype = habitat_type_of(request.type, request.base_type);
    coord_def cell = request.pos;
    // Only the leader may take the requested cell directly. Forcing the position waives just the
    // habitat test; an occupied cell, or a sanctuary for a non-friendly monster, still sends it to
    // the search below.
    const bool take_requested =
        first_band_member && in_bounds(cell) && (request.friendly() || !cell_in_sanctuary(cell))
        && !actor_on_square(cell)
        && (force_position || class_habitable_grid(htype, grd(cell), -1, false));
    if (!take_requested)
    {
        bool found = false;
        // Draws from the 7 by 7 square centred on the requested cell, the centre included. Cells
        // are drawn with repetition, so a single free cell is very likely but not certain to be
        // found in 1000 tries.
        for (int tries = 0; tries < 1000 && !found; ++tries)
        {
            const int dx = random_range(-3, 3);
            const int dy = random_range(-3, 3);
            cell = request.pos + coord_def(dx, dy);
            found = valid_monster_location(request, cell);
        }
        if (!found)
            return -1;
    }

    ASSERT(mgrd(cell) == NON_MONSTER); // mgrd(fpos) == NON_MONSTER

    if (yorel_state.arena && arena_veto_place_monster(request, first_band_member, cell))
        return -1;

    mon.type = request.type;
    mon.base_monster = request.base_type;
    mon.number = request.number;
    mon.move_to_pos(cell);

    if (mons_class_is_zombified(request.type))
    {
        if (!define_zombie_at(index, request.base_type, request.type, request.power, cell))
        {
            // No body for the cell: the slot is given back.
            reset_monster(mon);
            return -1;
        }
    }
    else
        define_monster_at(index);

    if (request.god != GOD_NO_GOD)
    {
        mon.god = request.god;
        mon.flags |= MF_GOD_GIFT;
    }
    else
        mon.god = natural_god(mon, request);

    // Zero means no colour was asked for, so the one from the monster's definition stays.
    if (request.colour != 0)
        mon.colour = request.colour;

    if (mons_type_unique(mon.type))
        you.uniques_placed[mon.type] = true;

    // These tests use the type as requested. The shapeshifter enchantments must be added before
    // the polymorph below gives the monster another form, or its nature would be lost.
    if (mons_type_flag(mon.type, MSF_INVISIBLE))
        add_innate(mon, ENCH_INV);
    if (mons_type_flag(mon.type, MSF_ALWAYS_CONFUSED))
        add_innate(mon, ENCH_CONF);
    if (mon.type == MONS_SHAPESHIFTER)
        add_innate(mon, ENCH_SHIFTER);
    if (mon.type == MONS_GLOWING_SHAPESHIFTER)
        add_innate(mon, ENCH_GLOSHIFTER);
    // A monster able to submerge in this terrain starts submerged four times in five.
    if (monster_can_submerge(mon, grd(cell)) && !one_chance_in(5))
        add_innate(mon, ENCH_SUBMERGED);

    mon.flags |= MF_JUST_PLACED;

    // Takes the first shape silently and then restores the message setting. The equipment and type
    // checks that follow see the new form, not the shapeshifter.
    if (mons_type_is_shapeshifter(mon.type))
    {
        bool saved = false;
        suppress_messages(saved);
        polymorph_monster(mon, RANDOM_MONSTER, 2, 0);
        restore_messages(saved);
        mon.flags &= ~MF_MIMIC_REVEALED;
    }

    // Only durations 1 to 6 count as a summon; 0, negative and larger values create a lasting
    // monster.
    const bool summoned = request.abj >= 1 && request.abj <= 6;
    if (mon.type == MONS_DANCING_WEAPON)
    {
        give_monster_equipment(index, request.power, summoned);
        const item_record* weapon = mon.weapon(0);
        // A dancing weapon is nothing without its weapon, so creation is undone: the inventory
        // goes first, then the grid entry, which would otherwise point at a freed slot, and last
        // the record.
        if (!weapon)
        {
            monster_destroy_inventory(mon);
            mgrd(cell) = NON_MONSTER;
            reset_monster(mon);
            return -1;
        }
        // The weapon's colour wins over one given in the request.
        mon.colour = weapon->colour;
    }
    else if (mons_type_item_use(mon.type) > 2)
    {
        give_monster_equipment(index, request.power, summoned);
        // A dual wielder goes through the equipment step a second time to get a chance at another
        // weapon.
        if (mons_type_flag(mon.type, MSF_DUAL_WIELDER))
            give_monster_equipment(index, request.power, summoned);
        // Readying the melee weapon costs a new monster no energy.
        const int energy = mon.energy;
        monster_wield_melee_weapon(mon, 0);
        mon.energy = energy;
    }

    if (mon.type == MONS_MANTICORE)
        mon.number = 8 + random2(9);

    mon.attitude = ATT_HOSTILE;
    mon.behaviour = mons_type_is_statue(mon.type, false)
                        ? BEH_WANDER
                        : static_cast<monster_behaviour>(request.behaviour);
    mon.foe_memory = 0;
    // A creation-only value is not a state a monster can act on, so it is translated into an
    // attitude and the stored behaviour becomes wandering. BEH_CHARMED matches none of the three
    // and stays hostile here.
    if (request.behaviour > NUM_BEHAVIOURS)
    {
        if (request.behaviour == BEH_FRIENDLY)
            mon.attitude = ATT_FRIENDLY;
        else if (request.behaviour == BEH_GOOD_NEUTRAL)
            mon.attitude = ATT_GOOD_NEUTRAL;
        else if (request.behaviour == BEH_NEUTRAL)
            mon.attitude = ATT_NEUTRAL;
        mon.behaviour = BEH_WANDER;
    }

    if (summoned)
        mark_monster_summoned(mon, request.abj, true, request.summon_type);

    mon.foe = static_cast<uint16_t>(request.foe);

    if (mon.type == MONS_PANDEMONIUM_LORD)
    {
        ghost_record ghost;
        random_demon_lord(ghost);
        monster_set_ghost(mon, ghost);
        monster_pandemonium_lord_setup(mon);
    }

    // Has to precede the notice below, so that MF_INTERESTING is already set when the monster
    // comes into view.
    mark_interesting_monster(mon, request.behaviour);

    if (you.can_see(&mon))
        notice_monster_in_view(mon);
    if (yorel_state.arena)
        arena_placed_monster(mon);
    return index;
}

// Does nothing unless the monster both offends the player's god and is peaceful, so an already
// hostile one gives false and no message.
bool check_aura_enrage(monsters& mon)
{
    bool evil = false, holy = false, chaotic = false, magical = false;
    if (!monster_offends_god(mon, &evil, &holy, &chaotic, &magical) || !monster_is_peaceful(mon))
        return false;

    mon.attitude = ATT_HOSTILE;
    // The charm must go as well: a charmed monster's attitude is hostile already, so changing the
    // attitude alone would leave it under the charm.
    delete_enchantment(mon, ENCH_CHARM, false, true);
    monster_event(mon, 3, MHITYOU, you.pos(), true);

    if (you.can_see(&mon))
    {
        // The aura named is the opposite of the monster's offending trait. If several apply the
        // first in this order is used, so one both evil and chaotic is enraged by a holy aura.
        const char* aura = evil ? "holy" : holy ? "unholy" : chaotic ? "lawful" : "anti-magical";
        mpr_literal(format_whole("%s is enraged by your %s aura!",
                                 mon.name(DESC_CAP_THE, false).c_str(), aura));
    }
    return true;
}

// Uniques qualify regardless of behaviour; friendly monsters qualify in no other way. The
// remaining tests run in order and stop at the first match, and the flag is only ever added, not
// cleared.
void mark_interesting_monster(monsters& mon, int behaviour)
{
    if (yorel_state.arena)
        return;

    const int type = mon.type;
    bool interesting = mons_type_unique(type);
    if (!interesting && behaviour != BEH_FRIENDLY)
    {
        const level_id place = current_level_id();
        const int level = mons_level_for_place(type, place);
        const int rarity = mons_rarity_for_place(type, place);
        // Out of depth means the type's usual level is at least ood_interesting below the
        // player's: with your_level 5 and a margin of 8, it starts at 13. Levels above 98, the
        // elementals and inert types are left out.
        if (you.branch == BRANCH_MAIN_DUNGEON && you.level_type == LEVEL_DUNGEON
            && level >= you.your_level + options.ood_interesting && level <= 98
            && (type < MONS_EARTH_ELEMENTAL || type > MONS_AIR_ELEMENTAL)
            && !mons_type_flag(type, MSF_INERT))
        {
            interesting = true;
        }
        else if ((you.level_type == LEVEL_DUNGEON || you.level_type == LEVEL_ABYSS) && rarity > 0
                 && rarity <= options.rare_interesting && mon.hit_dice > 2)
        {
            // The player's note patterns are tried last, against the type's name rather than that
            // of the individual monster.
            interesting = true;
        }
        else if (!options.note_monsters.empty())
        {
            const std::string name = monster_type_name(type, DESC_NOCAP_A);
            for (const basic_text_pattern& pattern : options.note_monsters)
                if (pattern.matches(name))
                {
                    interesting = true;
                    break;
                }
        }
    }
    if (interesting)
        mon.flags |= MF_INTERESTING;
}
