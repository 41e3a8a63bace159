// The special abilities of monster kinds used on their turn: breath
// weapons, spitting lava, the eel's bolt, tail spikes, gazes, blinking,
// the bursting ball lightning, the berserk rage, the fiends, and the song
// and pull of the singers.
#include "monster_rules/mon_abilities.h"

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "dungeon_rules/noise.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_cast_abilities.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_potions.h"
#include "monster_rules/mon_spell_choice.h"
#include "monster_rules/mon_spells.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player_rules/player_move.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10564 $");

// One step from `from` towards `to`: each coordinate -1, 0 or +1.
static coord_def step_towards(const coord_def& from, const coord_def& to)
{
    // From (10,10) to (13,9) the difference is (3,-1) and the step (1,-1). Equal cells give (0,0).
    const coord_def d = to - from;
    return coord_def((d.x > 0) - (d.x < 0), (d.y > 0) - (d.y < 0));
}

// Shared by the breathing kinds: roll the chance, set up the bolt, trace it, and cast only if the
// trace finds the shot worthwhile. False means that nothing was breathed, and the caller then
// charges no energy.
static bool breath_weapon(monsters& mon, beam& pbolt, int spell, bool need_visible_player)
{
    if (monster_is_confused(mon) || (need_visible_player && !player_visible_to_monster(mon)))
        return false;
    // Hell hounds breathe one time in ten. For the rest either roll will do: 3/13 + 10/13 * 1/10 =
    // 4/13, a little under a third.
    const bool chance = mon.type == MONS_HELL_HOUND ? one_chance_in(10)
                                                     : x_in_y_chance(3, 13) || one_chance_in(10);
    if (!chance)
        return false;
    // The order matters: the setup fills the bolt for this spell, the tracer tries it out without
    // harm, and the verdict is read from the traced bolt.
    setup_monster_cast(mon, pbolt, spell);
    monster_tracer(mon, pbolt, false);
    if (!monster_should_fire_beam(pbolt))
        return false;
    fleeing_monster_cornered(mon);
    monster_cast_spell(mon, pbolt, spell, true);
    // Clears the step planned for this turn, so that the breath takes the place of the move.
    monstuff::chosen_move = coord_def();
    return true;
}

// The fixed data of a bolt that is no spell. fire_innate_bolt copies it into the beam, so another
// such attack needs only a new record and a case in the switch.
struct innate_bolt
{
    const char* name;
    int range;
    dice_def damage;
    int to_hit;
    int colour;
    int glyph_kind; // a glyph-table kind, read when the bolt is fired
    beam_type flavour;
    int passes; // -1 as passed in
    const char* message;
};

// The -1 leaves passes_through as the caller's beam has it, while the eel's bolt sets it and the
// spikes clear it.
static const innate_bolt lava_spit = {"glob of lava",   6,          dice_def(3, 10),
                                      20,               4,          DCHAR_FIRED_ZAP,
                                      BEAM_MAGMA,       -1,         " spits lava!"};
static const innate_bolt eel_bolt = {"bolt of electricity", 8,  dice_def(3, 6),
                                     50,                    11, DCHAR_FIRED_ZAP,
                                     BEAM_ELECTRICITY,      1,  " shoots out a bolt of electricity!"};
static const innate_bolt spike_volley = {"volley of spikes", 6, dice_def(2, 10),
                                         14,                 7, DCHAR_FIRED_MISSILE,
                                         BEAM_MISSILE,       0, " flicks its tail!"};

// Fills the caller's beam from the record, traces it and fires if the trace approves. Fields not
// set here keep what the caller put in them, the target included. False means that nothing was
// shot and no message shown.
static bool fire_innate_bolt(monsters& mon, beam& pbolt, const innate_bolt& bolt)
{
    pbolt.name = bolt.name;
    pbolt.cause_text = bolt.name;
    pbolt.range = bolt.range;
    pbolt.damage = bolt.damage;
    pbolt.to_hit = bolt.to_hit;
    pbolt.colour = bolt.colour;
    pbolt.glyph = static_cast<unsigned>(display_char_glyph(bolt.glyph_kind));
    pbolt.flavour = bolt.flavour;
    if (bolt.passes >= 0)
        pbolt.passes_through = bolt.passes != 0;
    // Firer, source and killer are set before the trace, so that the trial run and the real shot
    // start from the same cell and belong to the same monster.
    pbolt.firer_index = mon.monster_index();
    pbolt.source = mon.pos();
    pbolt.killer = KILL_MONSTER;
    monster_tracer(mon, pbolt, false);
    if (!monster_should_fire_beam(pbolt))
        return false;
    fleeing_monster_cornered(mon);
    monster_message(mon, bolt.message);
    // The beam has just served as a tracer; with the flag still set, fire() would only repeat the
    // trial.
    pbolt.is_tracer = false;
    pbolt.fire();
    return true;
}

static bool in_sanctuary_either(const monsters& mon)
{
    return cell_in_sanctuary(you.pos()) || cell_in_sanctuary(mon.pos());
}

// Decides whether the ball goes off, and does so by setting its hit points to -1; the explosion
// itself is not made here. The player is tried first, then the other monsters in index order, and
// the first suitable target ends the search.
static bool ball_lightning_bursts(monsters& mon)
{
    if (cell_in_sanctuary(mon.pos()))
        return false;
    if (mon.attitude == ATT_HOSTILE && (mon.pos() - you.pos()).abs() <= 5)
    {
        mon.hp = -1;
        return true;
    }
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& target = menv[i];
        // Empty slots, the ball itself and the dead are passed over before any position is
        // compared.
        if (target.type == -1 || &target == &mon || !target.alive())
            continue;
        if ((mon.pos() - target.pos()).abs() > 4 || attitudes_allied(mon.attitude, target.attitude))
            continue;
        // Only the first cell towards the target is tested. A wall right beside the ball on that
        // side rules the target out, one further along does not.
        const coord_def step = mon.pos() + step_towards(mon.pos(), target.pos());
        if (in_bounds(step) && !grid_is_solid(grd(step)))
        {
            mon.hp = -1;
            return true;
        }
    }
    return false;
}

// One call in four gets past the first test. A hostile fiend then uses torment in a quarter of
// those cases (1/16 of all) and tries hellfire in the rest (3/16). A friendly one is always sent
// to the hellfire branch.
static bool fiend_ability(monsters& mon, beam& pbolt)
{
    if (monster_is_confused(mon) || in_sanctuary_either(mon) || !one_chance_in(4))
        return false;
    bool used = false;
    if (random2(4) == 0 && !monster_is_friendly(mon))
    {
        fleeing_monster_cornered(mon);
        monster_cast_spell(mon, pbolt, SPELL_SYMBOL_OF_TORMENT, true);
        used = true;
    }
    else
    {
        // Unlike torment, hellfire is aimed, so it is traced first and may be held back.
        setup_monster_cast(mon, pbolt, SPELL_HELLFIRE);
        monster_tracer(mon, pbolt, false);
        if (monster_should_fire_beam(pbolt))
        {
            fleeing_monster_cornered(mon);
            monster_cast_spell(mon, pbolt, SPELL_HELLFIRE, true);
            used = true;
        }
    }
    monstuff::chosen_move = coord_def();
    return used;
}

static bool monster_can_swap(const monsters& mon)
{
    if (!monster_is_peaceful(mon) || monster_is_stationary(mon) || monster_cannot_act(mon)
        || monster_is_asleep(mon))
    {
        return false;
    }
    // A copy of the player's position for the search to work on; only the yes or no is used here.
    coord_def cell = you.pos();
    return find_swap_cell_for_monster(mon, cell, true);
}

// The siren's pull: true when the player resisted it.
static bool siren_pull(monsters& siren)
{
    // Being held counts as resisting, and the roll is then skipped.
    if (you.attribute[ATTR_HELD] || player_resists_enchantment(70))
        return true;
    const coord_def step = you.pos() + step_towards(you.pos(), siren.pos());
    // An impassable or dangerous cell ends the pull as if resisted, so the song cannot drag the
    // player into deep water or lava.
    if (!in_bounds(step) || grid_dangerous_for_player(grd(step))
        || !you.can_pass_through_feat(grd(step)))
    {
        return true;
    }
    monsters* blocker = monster_at(step);
    if (blocker && !monster_can_swap(*blocker))
    {
        if (!mons_is_submerged(*blocker))
            return true;
        blocker = nullptr; // a submerged monster that cannot swap is ignored
    }
    mpr("The pull of her song draws you forwards.");
    // Kept because you.pos() changes with the move, and the blocker needs the cell the player
    // leaves.
    const coord_def old_pos = you.pos();
    if (blocker)
    {
        // A third monster may share the player's cell, and then the swap has no room. This returns
        // false, so the caller does not report it as resistance.
        if (monster_at(old_pos) && monster_at(old_pos) != blocker)
        {
            mpr_literal("Something prevents you from swapping places with "
                        + blocker->name(DESC_NOCAP_THE, false) + ".");
            return false;
        }
        // The blocker goes first and empties the cell that the player is about to enter.
        blocker->move_to_pos(old_pos);
        mpr_literal("You swap places with " + blocker->name(DESC_NOCAP_THE, false) + ".");
    }
    move_player_to_square(step, false, false, true, blocker != nullptr);
    // Left until both have moved, so the effects of the new cell meet the final positions.
    if (blocker)
        monster_square_effects(*blocker, step);
    return false;
}

static bool player_on_stairs()
{
    // The emptiness test protects front(), which must not be called on an empty queue.
    if (you.delay_queue.empty())
        return false;
    const int delay = you.delay_queue.front().type;
    return delay == DELAY_ASCENDING_STAIRS || delay == DELAY_DESCENDING_STAIRS;
}

// True when the monster spent its turn singing, even if the player resisted or only heard it. The
// silencing conditions come first, then the odds, the noise, the siren's pull and last the
// mesmerising, which has its own resistance roll.
static bool singer_sings(monsters& mon)
{
    if (yorel_state.arena || player_on_stairs() || monster_is_confused(mon)
        || monster_is_fleeing(mon) || monster_is_pacified(mon) || monster_is_friendly(mon)
        || !can_hear_at(mon.pos()) || you.duration[DUR_BERSERKER])
    {
        return false;
    }
    if (you.species == SP_MERFOLK && !one_chance_in(4))
        return false;
    // An invisible singer at half its hit points or less keeps quiet two times in three.
    if (mon.invisible() && mon.hp * 2 <= mon.max_hp && !one_chance_in(3))
        return false;
    const bool already = player_mesmerised_by(mon);
    // A singer whose foe is the player and who has not yet mesmerised them sings with chance 1/5 +
    // 4/5 * 1/2 = 3/5; otherwise the chance is 1/5.
    if (!one_chance_in(5) && !(mon.foe == MHITYOU && !already && coinflip()))
        return false;

    make_noise(12, mon.pos());
    bool resisted = false;
    if (you.can_see(&mon))
    {
        monster_message(mon, std::string(" chants ") + (already ? "her luring" : "a haunting")
                                 + " song.",
                        MSGCH_MONSTER_SPELL);
        // Only the siren pulls. Resisting the pull does not end the song: the flag merely prevents
        // a second resistance message below.
        if (mon.type == MONS_SIREN && siren_pull(mon))
        {
            stock_message(STOCK_YOU_RESIST);
            resisted = true;
        }
    }
    else
    {
        if (already)
            mpr("You hear a luring song.", MSGCH_SOUND);
        else if (one_chance_in(4))
        {
            mpr(coinflip() ? "You hear a haunting song." : "You hear an eerie melody.",
                MSGCH_SOUND);
            stock_message(STOCK_YOU_RESIST);
        }
        // An unseen singer can neither pull nor mesmerise, but the song still uses her turn.
        return true;
    }

    // Someone already under this singer's spell gets no new roll, so her song simply prolongs it.
    // Merfolk not yet under it always resist.
    if (!already && (you.species == SP_MERFOLK || player_resists_enchantment(100)))
    {
        if (!resisted)
            stock_message(STOCK_YOU_RESIST);
        return true;
    }

    const int index = mon.monster_index();
    // The first song sets 7 and announces itself. Later ones add 5 without a message, and the
    // limit at the end holds the total to 12: 7 becomes 12, and 9 + 5 = 14 is cut to 12.
    if (you.duration[DUR_MESMERISED] == 0)
    {
        you.duration[DUR_MESMERISED] = 7;
        you.mesmerisers.push_back(index);
        mpr_literal("You are mesmerised by " + mon.name(DESC_NOCAP_THE, false) + "!", MSGCH_WARN);
    }
    else
    {
        you.duration[DUR_MESMERISED] += 5;
        // Several singers can hold the player at once; the search keeps each index in the list
        // only once.
        if (std::find(you.mesmerisers.begin(), you.mesmerisers.end(), index)
            == you.mesmerisers.end())
        {
            you.mesmerisers.push_back(index);
        }
    }
    you.duration[DUR_MESMERISED] = std::min(you.duration[DUR_MESMERISED], 12);
    return true;
}

// Picks the ability by kind and reports whether it was used. Each helper makes its own rolls, and
// a failed one leaves used false, so the monster is free to do something else this turn.
bool monster_special_ability(monsters& mon, beam& pbolt)
{
    if (!sees_target_index(mon, MHITYOU) || monster_is_asleep(mon) || mons_is_submerged(mon))
        return false;
    // Draconians are switched on their subspecies, so one with another type of its own still
    // breathes or spits according to its colour.
    const int kind = mons_type_is_draconian(mon.type) ? draconian_subspecies(mon) : mon.type;
    bool used = false;
    switch (kind)
    {
    case MONS_ORC_WARLORD:
    case MONS_ORC_KNIGHT:
    case MONS_VUROV_IDUV:
        if (!cell_in_sanctuary(mon.pos()))
            used = monster_battle_cry(mon);
        break;
    case MONS_BALL_LIGHTNING:
        used = ball_lightning_bursts(mon);
        break;
    case MONS_MOTH_OF_WRATH:
        if (one_chance_in(3))
            used = monster_goads_allies(mon);
        break;
    case MONS_PLAYER_GHOST:
    {
        if (!mon.ghost)
            break;
        const int species = mon.ghost->species;
        const int level = mon.ghost->experience_level;
        // The level test comes first and keeps the argument of one_chance_in at 2 or more. A level
        // 7 ghost passes half the time, a level 15 one nine times in ten; breath_weapon then rolls
        // its own chance on top.
        if (species_is_coloured_draconian(species) && species != SP_GREY_DRACONIAN && level >= 7
            && !one_chance_in(level - 5))
        {
            used = breath_weapon(mon, pbolt, SPELL_DRACONIAN_BREATH, true);
        }
        break;
    }
    case MONS_RED_DRACONIAN:
    case MONS_WHITE_DRACONIAN:
        used = breath_weapon(mon, pbolt, SPELL_DRACONIAN_BREATH, true);
        break;
    case MONS_ICE_DRAGON:
        used = breath_weapon(mon, pbolt, SPELL_COLD_BREATH, true);
        break;
    case MONS_HELL_HOUND:
    case MONS_DRAGON:
    case MONS_LINDWURM:
    case MONS_FIREDRAKE:
    case MONS_XTAHUA:
        used = breath_weapon(mon, pbolt, SPELL_FIRE_BREATH, true);
        break;
    case MONS_LAVA_SNAKE:
    case MONS_ELECTRICAL_EEL:
        if (!monster_is_confused(mon) && player_visible_to_monster(mon) && !coinflip())
            used = fire_innate_bolt(mon, pbolt, kind == MONS_LAVA_SNAKE ? lava_spit : eel_bolt);
        break;
    case MONS_MANTICORE:
        if (!monster_is_confused(mon) && player_visible_to_monster(mon)
            && random2(16) < mon.number)
        {
            used = fire_innate_bolt(mon, pbolt, spike_volley);
            // Paid only for a volley that was really fired, not for one the tracer held back.
            if (used)
                --mon.number;
        }
        break;
    case MONS_ORANGE_CRYSTAL_STATUE:
        if (!in_sanctuary_either(mon))
            used = monster_gaze_attack(mon);
        break;
    case MONS_SILVER_STATUE:
        if (!in_sanctuary_either(mon))
            used = monster_eyes_glow(mon);
        break;
    case MONS_PRINCE_RIBBIT:
    case MONS_KILLER_KLOWN:
    case MONS_INSUBSTANTIAL_WISP:
    case MONS_BLINK_FROG:
    case MONS_IMP:
    case MONS_PHANTOM:
        // One in seven normally. In a net the second roll raises it to 1/7 + 6/7 * 1/3 = 3/7.
        if (one_chance_in(7) || (monster_is_netted(mon) && one_chance_in(3)))
            used = monster_blink(mon, false);
        break;
    case MONS_ACID_BLOB:
    case MONS_YELLOW_DRACONIAN:
    case MONS_OKLOB_PLANT:
        // Follows the steps of breath_weapon, but heeds the sanctuary and does not ask that the
        // monster can see the player.
        if (!monster_is_confused(mon) && !in_sanctuary_either(mon) && one_chance_in(3))
        {
            setup_monster_cast(mon, pbolt, SPELL_ACID_SPLASH);
            monster_tracer(mon, pbolt, false);
            if (monster_should_fire_beam(pbolt))
            {
                fleeing_monster_cornered(mon);
                monster_cast_spell(mon, pbolt, SPELL_ACID_SPLASH, true);
                monstuff::chosen_move = coord_def();
                used = true;
            }
        }
        break;
    case MONS_SNORG:
        if (!monster_is_confused(mon) && mon.foe != MHITNOT
            && !(monster_is_friendly(mon) && mon.foe == MHITYOU)
            && (mon.hp < mon.max_hp || one_chance_in(4)) && one_chance_in(5))
        {
            mon.go_berserk(true);
            used = true;
        }
        break;
    case MONS_PIT_FIEND:
        // The pit fiend drops out a third of the time before the shared odds, which leaves it 1/24
        // for torment when hostile.
        if (one_chance_in(3))
            break;
        used = fiend_ability(mon, pbolt);
        break;
    case MONS_FIEND:
        used = fiend_ability(mon, pbolt);
        break;
    case MONS_MERMAID:
    case MONS_SIREN:
        used = singer_sings(mon);
        break;
    default:
        break;
    }
    // The one place where energy is charged, so a new case only has to set used correctly.
    if (used)
        mon.lose_energy(5, 1, 1);
    return used;
}
