/*
 * Takes a monster out of play and settles what its end brings. monster_death first gives the gods
 * a chance to save it, then works out who gets the credit, lets bursting and vanishing kinds act,
 * and hands out messages and rewards. After that it leaves a corpse, counts experience, drops or
 * destroys the items and frees the slot. It rewrites killer and silent on the way, so later steps
 * depend on earlier ones. Death by lava or water and leaving through an exit both end in it, while
 * nearest_level_exit is a separate search.
 */
#include "monster_rules/mon_death.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "actions/interrupts.h"
#include "actions/safety.h"
#include "combat/beam.h"
#include "dungeon_rules/transit.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_corpse.h"
#include "monster_rules/mon_experience.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_speech.h"
#include "monster_rules/mon_spells.h"
#include "monsters/arena_events.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_setup.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/kill_records.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_mesmer.h"
#include "player/player_stats.h"
#include "player_rules/experience.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_move.h"
#include "chronicle/notes.h"
#include "religion/conduct.h"
#include "religion/followers.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10610 $");

// The species flag of the priestly kinds.
static const uint32_t PRIEST_SPECIES_FLAG = 0x4;

static bool is_player_kill(int killer)
{
    // KILL_PLAYER_OTHER belongs here too: monster_death sets it when a charmed monster is killed
    // by another monster, or when one confused by the player kills itself.
    return killer == KILL_PLAYER || killer == KILL_PLAYER_MISSILE || killer == KILL_PLAYER_OTHER;
}

static bool is_monster_kill(int killer) { return killer == KILL_MONSTER || killer == KILL_MONSTER_MISSILE; }

static bool is_removal(int killer) { return killer == KILL_BANISHED || killer == KILL_REMOVED; }

// A killer index that names a live slot of the monster array.
static monsters* valid_killer(int killer_index)
{
    // The index is tested first because the second half reads the array with it. Callers get null
    // for a bad index and for an emptied slot alike.
    if (monster_index_invalid(killer_index) || menv[killer_index].type == MONS_NO_MONSTER)
        return nullptr;
    return &menv[killer_index];
}

// Gives is_god_follower the shape of a filter that can be passed to bless_follower.
static bool follows_your_god(const monsters& mon) { return is_god_follower(mon); }

// The range test guards the array read, so a god number outside the table counts as not being free
// of penance.
static bool no_penance(int god) { return god >= 0 && god < MAX_NUM_GODS && !you.penance[god]; }

// --- The gods' rescues ----------------------------------------------------------------

static bool vediredi_protects(monsters& mon)
{
    const int holiness = monster_holiness(mon);
    if (you.religion != GOD_VEDIREDI || (holiness != HOLINESS_HOLY && holiness != HOLINESS_NATURAL)
        || !monster_is_friendly(mon) || !you.can_see(&mon) || !one_chance_in(20))
        return false;
    // One hit point is enough: god_saves_monster reports the rescue, and monster_death returns
    // before it has changed anything that needs undoing.
    mon.hp = 1;
    const std::string suffix = coinflip() ? "" : " You feel responsible.";
    god_message(" protects " + monster_name(mon, DESC_NOCAP_THE) + " from harm!" + suffix,
                GOD_VEDIREDI);
    lose_piety(1);
    return true;
}

static bool vediredi_penance_heals(monsters& mon, int killer, int killer_index)
{
    if (you.religion == GOD_VEDIREDI || !you.penance[GOD_VEDIREDI]
        || !god_hates_your_god(GOD_VEDIREDI, you.religion) || monster_is_friendly(mon)
        || !one_chance_in(10))
        return false;
    if (!is_player_kill(killer))
    {
        if (!is_monster_kill(killer))
            return false;
        // A kill by another monster counts only if that monster is friendly and the player's
        // position is in sight, and then passes a further one in three. With the one in ten above,
        // that makes one in thirty.
        const monsters* by = valid_killer(killer_index);
        if (!by || !monster_is_friendly(*by) || !one_chance_in(3)
            || !sees_target_index(mon, MHITYOU))
            return false;
    }
    // The healing grows with the penance but stops at the monster's maximum. A penance of 30 gives
    // a roll from 1 to 10.
    mon.hp = std::min(random2(you.penance[GOD_VEDIREDI] / 3) + 1, mon.max_hp);
    god_speaks(GOD_VEDIREDI, god_display_name(GOD_VEDIREDI) + " heals "
                                 + monster_name(mon, DESC_NOCAP_THE)
                                 + (mon.hp > mon.max_hp / 2 ? "!" : "."));
    // Works from the hit points just set, so a stronger healing can pay off more penance: 8 hit
    // points take off 1 to 4.
    reduce_penance(GOD_VEDIREDI, random2(mon.hp / 2) + 1);
    return true;
}

static bool beogh_converts(monsters& mon, int killer, int killer_index)
{
    if (you.religion != GOD_BEOGH || !mons_type_is_orc(mon.type) || monster_is_summoned(mon)
        || monster_is_shapeshifter(mon) || you.penance[GOD_BEOGH] || you.piety < piety_threshold(2)
        || !sees_target_index(mon, MHITYOU))
        return false;
    if (!is_player_kill(killer))
    {
        if (!is_monster_kill(killer))
            return false;
        const monsters* by = valid_killer(killer_index);
        // The killing monster must itself follow the god, and even then one try in three fails.
        if (!by || !is_god_follower(*by) || one_chance_in(3))
            return false;
    }
    // One draw a statement, in this order.
    if (random2(you.piety) < piety_threshold(0))
        return false;
    // The two rolls are drawn in separate statements because C++ does not fix which side of a
    // comparison is evaluated first; joined into one, the order of the random numbers could differ
    // between compilers.
    const int level_roll = random2(you.experience_level);
    const int hit_dice_roll = random2(mon.hit_dice);
    // The last roll must exceed 2, so an orc of 3 hit dice or fewer is never converted.
    if (level_roll < hit_dice_roll || random2(mon.hit_dice) <= 2)
        return false;
    convert_orc_to_beogh(mon, true, !is_player_kill(killer));
    return true;
}

// The first rescue that holds, if any. Nothing saves a monster hurt far
// beyond its strength.
static bool god_saves_monster(monsters& mon, int killer, int killer_index)
{
    // With a maximum of 10, a monster at -11 is past saving although it is above -25. The tests on
    // the maximum and the hit dice also keep the rolls in the rescues from working with values
    // below 1.
    if (mon.hp < -25 || mon.hp < -mon.max_hp || mon.max_hp < 1 || mon.hit_dice < 1)
        return false;
    // The order matters: evaluation stops at the first rescue that succeeds, so the later gods
    // neither act nor draw random numbers.
    return vediredi_protects(mon) || vediredi_penance_heals(mon, killer, killer_index)
           || deroverided_reaps_soul(mon, killer) || beogh_converts(mon, killer, killer_index);
}

// --- The kinds that act as they die ---------------------------------------------------

// A giant spore or ball lightning bursts; true when it exploded (so it gets
// no death message).
static bool spore_explodes(monsters& mon, int killer, bool pet_kill)
{
    beam blast;
    std::string message;
    if (mon.type == MONS_GIANT_SPORE)
    {
        blast.flavour = BEAM_SPORES;
        blast.damage = dice_def(3, 15);
        blast.colour = LIGHTGREY;
        blast.ex_size = 2;
        blast.name = "explosion of spores";
        message = "The giant spore explodes!";
    }
    else if (mon.type == MONS_BALL_LIGHTNING)
    {
        blast.flavour = BEAM_ELECTRICITY;
        blast.damage = dice_def(3, 20);
        blast.colour = LIGHTCYAN;
        blast.ex_size = coinflip() ? 3 : 2;
        blast.name = "blast of lightning";
        message = "The ball lightning explodes!";
    }
    else
    {
        std::cerr << "Unknown spore type: " << mon.type << std::endl;
        return false;
    }
    blast.is_explosion = true;
    blast.firer_index = mon.monster_index();
    blast.source = blast.target = mon.pos();
    blast.glyph = display_char_glyph(DCHAR_FIRED_BURST);
    // An unattributed death is passed on as a monster's kill, which makes the burst count as the
    // exploding monster's own work, in line with firer_index above.
    blast.killer = killer == KILL_MISC ? KILL_MONSTER : static_cast<killer_type>(killer);
    if (is_player_kill(killer))
        blast.cause_text = "set off by themselves";
    else if (pet_kill)
        blast.cause_text = "set off by their pet";

    const bool seen = you.can_see(&mon);
    if (seen)
    {
        // In a sanctuary the burst is held back. Returning false leaves the monster on its cell,
        // so the ordinary death messages and rewards in monster_death follow as for other kinds.
        if (cell_in_sanctuary(mon.pos()))
        {
            const std::string who = mon.type == MONS_GIANT_SPORE ? "giant spore" : "ball lightning";
            mpr("By Zin's power, the " + who + "'s explosion is contained.", MSGCH_GOD);
            return false;
        }
        redraw_dungeon_view(true, false);
        mpr(message, MSGCH_MONSTER_DAMAGE, 6);
    }
    else if (cell_in_sanctuary(mon.pos()))
        return false;

    // Off the grid first, so that its own blast cannot reach it again.
    if (in_bounds(mon.pos()) && mgrd(mon.pos()) == mon.monster_index())
        mgrd(mon.pos()) = NON_MONSTER;
    mon.position = coord_def(0, 0);
    // Lies below the -14 that monster_death still accepts for a burst, so a second death call for
    // this monster, perhaps brought on by its own blast, cannot set it off again.
    mon.hp = -16;
    if (seen)
        redraw_dungeon_view(true, false);
    blast.explode(true);
    return true;
}

// A vortex or simulacrum melts into its cloud; true when it was announced.
static bool vanishes_into_cloud(monsters& mon, const std::string& verb, cloud_type cloud,
                                bool silent, bool removal, bool no_side_effects, bool submerged)
{
    // The caller turns silent on when this comes back true, which keeps the usual death message
    // from following the one given here.
    bool announced = false;
    if (!silent && !removal)
    {
        monster_message(mon, verb, MSGCH_MONSTER_DAMAGE, 6);
        announced = true;
    }
    // The cloud does not depend on silent: a death without messages still leaves it. It is
    // credited to the side of the dying monster and given a strength of 2 to 5.
    if (cloud != CLOUD_NONE && !no_side_effects && !removal && !submerged)
        place_cloud_by_whose(cloud, mon.pos(), random2(4) + 2, mon.kill_category());
    return announced;
}

// --- Rewards ---------------------------------------------------------------------------

static void gain_magic_from_kill(const monsters& mon)
{
    mpr("You feel your power returning.");
    // Grows with the victim: 10 hit dice give 1 to 5 points, and the 1 added at the end means that
    // even the weakest gives something.
    player_inc_mp(random2(mon.hit_dice / 2) + 1);
}

// The player's god judges the player's own kill.
static void player_kill_conducts(const monsters& mon, bool real_kill)
{
    // Summoned, inert or born-friendly victims are normally of no interest to the gods. A god who
    // hates this killing still judges it, which is why that test comes first.
    if (!god_hates_killing(you.religion, mon) && ((mon.flags & MF_BORN_FRIENDLY) || !real_kill))
        return;
    const int level = mon.hit_dice;
    switch (monster_holiness(mon))
    {
    case HOLINESS_NATURAL:
        // The conducts add up. One victim can count as living, as naturally evil, as a spellcaster
        // and as a priest, each reported on its own with the victim's hit dice as the level.
        apply_god_conduct(CONDUCT_KILL_LIVING, level, true, &mon);
        if (monster_has_evil_flag(mon))
            apply_god_conduct(CONDUCT_KILL_NATURAL_EVIL, level, true, &mon);
        break;
    case HOLINESS_UNDEAD:
        apply_god_conduct(CONDUCT_KILL_UNDEAD, level, true, &mon);
        break;
    case HOLINESS_DEMONIC:
        apply_god_conduct(CONDUCT_KILL_DEMON, level, true, &mon);
        break;
    default:
        break;
    }
    if (monster_is_chaotic(mon))
        apply_god_conduct(CONDUCT_KILL_CHAOTIC, level, true, &mon);
    if (monster_is_spellcaster(mon))
        apply_god_conduct(CONDUCT_KILL_WIZARD, level, true, &mon);
    if (mons_type_flag(mon.type, PRIEST_SPECIES_FLAG))
        apply_god_conduct(CONDUCT_KILL_PRIEST, level, true, &mon);
    if (monster_holiness(mon) == HOLINESS_HOLY)
        apply_god_conduct(CONDUCT_KILL_HOLY, level, true, &mon);
}

// The new monster carries the old one's given name.
static void monster_inherit_name(monsters& heir, const monsters& mon)
{
    heir.given_name = mon.given_name;
    // The flag that tells how the name is shown moves over with the name; the heir's other flags
    // stay as its creation set them.
    heir.flags = (heir.flags & ~MF_NAME_REPLACES_KIND) | (mon.flags & MF_NAME_REPLACES_KIND);
}

static void death_channel(const monsters& mon, bool real_kill, bool seen)
{
    // Needs the player's running effect and a natural victim with a soul, killed for real. A hydra
    // whose number is 0 gives no spectre.
    if (!you.duration[DUR_DEATH_CHANNEL] || monster_holiness(mon) != HOLINESS_NATURAL
        || !monster_soul_can_be_enslaved(mon) || !real_kill
        || (mons_species(mon.type) == MONS_HYDRA && mon.number == 0))
        return;
    placement_request request;
    request.type = MONS_SPECTRAL_THING;
    request.base_type = mons_species(mon.type);
    request.behaviour = BEH_FRIENDLY;
    request.pos = mon.pos();
    request.foe = MHITYOU;
    request.god = you.attribute[ATTR_DIVINE_DEATH_CHANNEL];
    request.number = mon.number;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    const int spectre = create_monster_near(request, true);
    // When the spectre could not be created there is no slot to name, so the message and the
    // naming are both skipped.
    if (spectre < 0)
        return;
    if (seen)
        mpr("A glowing mist starts to gather...");
    monster_inherit_name(menv[spectre], mon);
}

static void player_kill_rewards(monsters& mon, int killer, int killer_index, bool real_kill,
                                bool seen)
{
    if (seen)
    {
        const bool lifeless = monster_type_is_lifeless(mon.type);
        // When another creature struck the blow but the player gets the credit, the message is
        // worded without \"You\".
        if (killer == KILL_PLAYER_OTHER
            && (killer_index == ANONYMOUS_FRIEND || valid_killer(killer_index)))
            mpr_literal(monster_name(mon, DESC_CAP_THE) + " is "
                            + (lifeless ? "destroyed" : "killed") + "!",
                        MSGCH_MONSTER_DAMAGE, 6);
        else
            mpr_literal(std::string("You ") + (lifeless ? "destroy" : "kill") + " "
                            + monster_name(mon, DESC_NOCAP_THE) + "!",
                        MSGCH_MONSTER_DAMAGE, 6);
        if ((mon.flags & (MF_BORN_FRIENDLY | MF_NO_REWARD)) && real_kill)
            mpr("That felt strangely unrewarding.");
    }
    // Everything below deals with the player's gods and health, which play no part in arena
    // fights.
    if (yorel_state.arena)
        return;
    if (real_kill)
        tutorial_hint(TEV_FIRST_KILL);
    player_kill_conducts(mon, real_kill);

    const bool rewarded = !(mon.flags & MF_BORN_FRIENDLY) && real_kill;
    const bool evil_for_tso = you.religion == GOD_SHINING_ONE && monster_is_evil(mon);
    // The mutation heals on its own, whatever the victim was. The gods' healing needs a rewarded
    // kill, no penance and a piety roll, so higher piety makes it more frequent.
    if (you.mutations[MUT_DEATH_STRENGTH]
        || (rewarded && (you.religion == GOD_MAKHLEB || evil_for_tso) && no_penance(you.religion)
            && random2(you.piety) >= piety_threshold(0)))
    {
        if (you.hp < you.hp_max)
        {
            mpr("You feel a little better.");
            player_inc_hp(mon.hit_dice + random2(mon.hit_dice));
        }
    }
    // A separate roll from the healing above: one kill for Makhleb can restore health, magic, both
    // or neither. Checking the magic points last means the roll is drawn even when they are full.
    if (rewarded && (you.religion == GOD_MAKHLEB || you.religion == GOD_VIRUVOR || evil_for_tso)
        && no_penance(you.religion) && random2(you.piety) >= piety_threshold(0)
        && you.mp < you.mp_max)
        gain_magic_from_kill(mon);
    if (rewarded && you.religion == GOD_BEOGH && random2(you.piety) >= piety_threshold(2)
        && no_penance(GOD_BEOGH))
        bless_follower(nullptr, you.religion, follows_your_god);
    death_channel(mon, real_kill, seen);
}

// The conducts of a kill by the player's side, and the gods' thanks to the
// killer.
static void pet_kill_rewards(const monsters& mon, int killer_index)
{
    // Stays null for an anonymous friend or for a killer whose slot has since been emptied. The
    // conducts still apply then, but there is nobody to bless or heal, so uses of it below test it
    // first.
    monsters* by = nullptr;
    if (killer_index != ANONYMOUS_FRIEND)
    {
        if (monster_index_invalid(killer_index))
            return;
        if (menv[killer_index].type != MONS_NO_MONSTER)
            by = &menv[killer_index];
    }
    const int level = mon.hit_dice;
    const bool undead_ally =
        by && monster_holiness(*by) == HOLINESS_UNDEAD && monster_is_friendly(*by);
    const int god = you.religion;
    bool accepted = false;
    // Only these gods, or whichever god gave the killing ally, care about ordinary kills by
    // followers. Holy victims are judged further down, outside this test, whatever the god.
    if (god == GOD_SHINING_ONE || god == GOD_DEROVERIDED || god == GOD_DOVEZIZEZAVIR
        || god == GOD_VIRUVOR || god == GOD_MAKHLEB || god == GOD_LUGONU
        || (by && is_gift_of_god(*by, god)))
    {
        switch (monster_holiness(mon))
        {
        case HOLINESS_NATURAL:
            // An undead friend counts as a slave and other killers as collateral. The |= still
            // makes every call, so an earlier acceptance does not stop a later conduct from being
            // reported.
            accepted |= apply_god_conduct(undead_ally ? CONDUCT_SLAVE_KILL_LIVING
                                                      : CONDUCT_COLLATERAL_KILL_LIVING,
                                          level, true, &mon);
            if (monster_has_evil_flag(mon))
                accepted |=
                    apply_god_conduct(CONDUCT_COLLATERAL_KILL_NATURAL_EVIL, level, true, &mon);
            break;
        case HOLINESS_UNDEAD:
            accepted |= apply_god_conduct(undead_ally ? CONDUCT_SLAVE_KILL_UNDEAD
                                                      : CONDUCT_COLLATERAL_KILL_UNDEAD,
                                          level, true, &mon);
            break;
        case HOLINESS_DEMONIC:
            accepted |= apply_god_conduct(undead_ally ? CONDUCT_SLAVE_KILL_DEMON
                                                      : CONDUCT_COLLATERAL_KILL_DEMON,
                                          level, true, &mon);
            break;
        default:
            break;
        }
    }
    if (monster_holiness(mon) == HOLINESS_HOLY)
        accepted |=
            apply_god_conduct(undead_ally ? CONDUCT_SLAVE_KILL_HOLY : CONDUCT_COLLATERAL_KILL_HOLY,
                              level, true, &mon);

    // Uses what the conducts above answered: magic comes back only if at least one of them was
    // accepted.
    if (god == GOD_VIRUVOR && accepted)
        gain_magic_from_kill(mon);

    if (god == GOD_SHINING_ONE && monster_is_evil(mon) && no_penance(god)
        && random2(you.piety) >= piety_threshold(0) && by)
    {
        const bool living = by->alive();
        // A living ally is blessed two times in three. If that roll or the blessing itself fails,
        // a wounded ally gets a little healing instead: a victim of 12 hit dice gives 1 to 3
        // points.
        if (!one_chance_in(3) && living && bless_follower(by, god, follows_your_god))
            return;
        if (living && by->hp < by->max_hp)
        {
            monster_message(*by, " looks invigorated.");
            monster_heal(*by, random2(mon.hit_dice / 4) + 1);
        }
    }
    if (god == GOD_BEOGH && random2(you.piety) >= piety_threshold(2) && no_penance(god)
        && !one_chance_in(3) && by)
        bless_follower(by, god, follows_your_god);
}

static void monster_kill_rewards(const monsters& mon, int killer_index, bool silent, bool pet_kill,
                                 bool real_kill)
{
    if (!silent)
        monster_message(mon, monster_type_is_lifeless(mon.type) ? " is destroyed!" : " dies!",
                        MSGCH_MONSTER_DAMAGE, 6);
    if (yorel_state.arena)
        return;
    // Losing an ally weighs about half its level: 9 hit dice count as 5. The god's own gifts and
    // dancing weapons are excepted.
    if (monster_is_friendly(mon) && !is_gift_of_god(mon, you.religion)
        && mon.type != MONS_DANCING_WEAPON)
        apply_god_conduct(CONDUCT_ALLY_DIED, mon.hit_dice / 2 + 1, true, &mon);
    if (pet_kill && real_kill && !(mon.flags & MF_BORN_FRIENDLY))
        pet_kill_rewards(mon, killer_index);
}

// A banished monster goes to the Abyss with its items when it can.
// True when it is in transit.
static bool banish_monster(monsters& mon, bool summoned)
{
    if (!monster_is_pacified(mon) && monster_kept_in_transit(mon))
    {
        mon.flags |= MF_BANISHED;
        // Handed over while it still carries its items; destroying the inventory first would send
        // it to the Abyss with nothing.
        add_monster_to_transit(level_id{0, -1, LEVEL_ABYSS}, mon);
        monster_destroy_inventory(mon);
        mon.patrol_point = coord_def(0, 0);
        mon.travel_path.clear();
        mon.travel_target = TRAVEL_NONE;
        return true;
    }
    // A summoned monster keeps its items for now, and the later steps of monster_death deal with
    // them.
    if (!summoned)
        monster_destroy_inventory(mon);
    return false;
}

// Experience for the kill, and the killer's side in the place statistics.
static void reward_experience(monsters& mon, int killer, int killer_index, bool pet_kill)
{
    // The worth is worked out once and serves both the player's gain and a killing monster's. A
    // victim with the ENCH_ABJ enchantment is worth nothing to either.
    int value = monster_exp_value(mon);
    if (has_enchantment(mon, ENCH_ABJ))
        value = 0;
    unsigned gained = 0;
    unsigned skill_gained = 0;
    if (value > 0 && !(mon.flags & (MF_BORN_FRIENDLY | MF_NO_REWARD)))
    {
        unsigned amount = 0;
        // For a worth of 100, the player's own kill gives 100, or 50 if the victim was pacified.
        // An ally's kill gives 51, and nothing for a pacified victim.
        if (is_player_kill(killer))
            amount = (mon.flags & MF_PACIFIED) ? value / 2 : value;
        else if (pet_kill && !(mon.flags & MF_PACIFIED))
            amount = value / 2 + 1;
        if (amount > 0)
        {
            const int old_level = you.experience_level;
            player_gain_experience(amount, &gained, &skill_gained);
            // Tells of a gain the player could not otherwise notice, so it is left out when the
            // victim was in view, was of an exploding kind, or when the gain raised the level.
            if (you.experience_level == old_level && !monster_is_exploder(mon) && !you.can_see(&mon)
                && !yorel_state.arena)
                mpr("You feel a bit more experienced.");
        }
    }

    if (value > 0 && is_monster_kill(killer))
    {
        monsters* by = valid_killer(killer_index);
        // A monster does not learn from killing itself or one on its own side. The blessing hangs
        // on the same chain, so it is considered only after monster_gain_exp has returned true.
        if (by && by->alive() && by != &mon
            && !((mon.flags & MF_BORN_FRIENDLY) && monster_is_friendly(*by))
            && !attitudes_allied(mon.attitude, by->attitude)
            && monster_gain_exp(*by, static_cast<uint32_t>(value))
            && (you.religion == GOD_SHINING_ONE || you.religion == GOD_BEOGH)
            && no_penance(you.religion) && one_chance_in(3))
        {
            const int needed = piety_threshold(you.religion == GOD_SHINING_ONE ? 0 : 2);
            if (random2(you.piety) >= needed)
                bless_follower(by, you.religion, follows_your_god);
        }
    }

    place_statistics stats;
    stats.exp_gained = static_cast<int>(gained);
    stats.skill_exp_gained = static_cast<int>(skill_gained);
    // pet_kill is worked out for monster kills alone, so a KILL_PLAYER_OTHER death is counted
    // under KC_OTHER here although it earned the player experience.
    const int side = (killer == KILL_PLAYER || killer == KILL_PLAYER_MISSILE) ? KC_YOU
                     : pet_kill                                         ? KC_FRIENDLY
                                                                        : KC_OTHER;
    stats.mon_kills[side] = 1;
    you.global_statistics += stats;
    you.global_statistics.assert_valid();
    place_statistics& here = current_place_statistics();
    here += stats;
    here.assert_valid();
}

// --- monster_death ---------------------------------------------------------------------

int monster_death(monsters& mon, int killer, int killer_index, bool silent, bool no_side_effects)
{
    // Returns the item index of the corpse. -1 stands for several outcomes: no valid monster, a
    // monster saved by a god, or a death without a body. Callers that need to know which must look
    // at the monster itself.
    if (invalid_monster(&mon))
        return -1;
    // build_monster_corpse refuses a monster marked as banished. Without this, one that had been
    // sent to the Abyss and was killed there would leave no body.
    if (you.level_type == LEVEL_ABYSS)
        mon.flags &= ~MF_BANISHED;

    // Must come before enter_monster_action, since this return does not pass the matching
    // leave_monster_action at the end. Silent deaths get no rescue.
    if (!silent && god_saves_monster(mon, killer, killer_index))
        return -1;

    enter_monster_action(yorel_state, &mon);
    monster_release_net(mon);
    update_mesmeriser(mon, true);

    // Sight is recorded now because the steps below may move the monster off its cell, as
    // spore_explodes does. Later messages and the autopickup pause rely on these early answers.
    const bool saw_player = sees_target_index(mon, MHITYOU);
    const bool perceived = player_can_perceive_monster(mon);
    if (saw_player || no_side_effects)
        drop_auto_exclusion(mon, false);

    int summon_duration = -1;
    const bool summoned = monster_is_summoned(mon, &summon_duration);
    const int index = mon.monster_index();
    // False for summoned and inert monsters, which keeps them from counting for conducts, rewards
    // and the death channel below.
    const bool real_kill = !summoned && !mons_type_flag(mon.type, MSF_INERT);
    const bool submerged = has_enchantment(mon, ENCH_SUBMERGED);

    if (is_monster_kill(killer))
    {
        // Both changes give the player the credit. They come before pet_kill is worked out, so
        // such a death goes through the player's rewards and not through those for allies.
        if (killer_index == index)
        {
            if (monster_confused_by_player(mon))
                killer = KILL_PLAYER_OTHER;
        }
        else if (has_enchantment(mon, ENCH_CHARM))
            killer = KILL_PLAYER_OTHER;
    }

    if (!is_removal(killer) && !yorel_state.arena && (mon.flags & MF_INTERESTING))
        record_journal_note(make_journal_note(NOTE_DEFEAT_MONSTER, mon.type,
                                              monster_is_friendly(mon) ? 1 : 0,
                                              monster_full_name(mon, DESC_NOCAP_A), ""));

    if (killer == KILL_PLAYER && you.duration[DUR_BERSERKER])
    {
        // The chance is the piety in 1000, so a piety of 150 succeeds in 15 kills of 100. When it
        // fails, the amulet below still gets its own one in thirty.
        if (you.religion == GOD_VEZU && !you.penance[GOD_VEZU] && random2(1000) < you.piety)
        {
            const int bonus = random2avg(10, 2) + 3;
            you.duration[DUR_BERSERKER] += bonus;
            you.duration[DUR_MIGHT] += bonus;
            player_haste(bonus);
            mpr("You feel the power of Vezu in you as your rage grows.", MSGCH_GOD, GOD_VEZU);
        }
        else if (player_wearing_amulet(AMU_RAGE) && one_chance_in(30))
        {
            const int bonus = random2(4) + 2;
            you.duration[DUR_BERSERKER] += bonus;
            you.duration[DUR_MIGHT] += bonus;
            player_haste(bonus);
            mpr("Your amulet glows a violent red.");
        }
    }

    // The slot is about to be emptied and may later hold another monster, which the remembered
    // target would then wrongly name.
    if (you.prev_targ == index)
    {
        you.prev_targ = MHITNOT;
        yorel_state.stop_cmd_repetition();
    }
    if (killer == KILL_PLAYER)
        yorel_state.stop_cmd_repetition();

    bool pet_kill = false;
    if (is_monster_kill(killer))
    {
        if (killer_index == ANONYMOUS_FRIEND)
            pet_kill = true;
        else if (const monsters* by = valid_killer(killer_index))
        {
            pet_kill = monster_is_friendly(*by);
            // An unfriendly killer still counts as the player's side if its confusion was caused
            // by a side ranked before KC_OTHER.
            if (!pet_kill && has_enchantment(*by, ENCH_CONF))
                pet_kill = get_enchantment(*by, ENCH_CONF).who < KC_OTHER;
        }
    }

    // From here on the monster is dying or leaving: its cell shows what lies
    // under it before any message about it can wait at a "--more--".
    redraw_view_cell(mon.pos(), &mon);

    // The kinds that act as they die.
    bool exploded = false;
    bool removal = is_removal(killer);
    if (monster_is_exploder(mon))
    {
        // Only a death between 0 and -14 hit points bursts. One beaten further down just dies, and
        // so does one that spore_explodes has already set to -16.
        if (mon.hp >= -14 && mon.hp <= 0 && !no_side_effects && !removal)
            exploded = spore_explodes(mon, killer, pet_kill);
    }
    else if (mon.type == MONS_FIRE_VORTEX || mon.type == MONS_SPATIAL_VORTEX)
    {
        if (vanishes_into_cloud(mon, " dissipates!",
                                mon.type == MONS_FIRE_VORTEX ? CLOUD_FIRE : CLOUD_NONE, silent,
                                removal, no_side_effects, submerged))
            silent = true;
        // As KILL_REMOVED it skips banish_monster, so a vortex vanishes for good and does not turn
        // up in the Abyss. The simulacrum below is treated in the same way.
        if (killer == KILL_BANISHED)
            killer = KILL_REMOVED;
    }
    else if (mons_type_is_simulacrum(mon.type))
    {
        if (vanishes_into_cloud(mon, " vapourises!", CLOUD_COLD, silent, removal, no_side_effects,
                                submerged))
            silent = true;
        if (killer == KILL_BANISHED)
            killer = KILL_REMOVED;
    }
    else if (mon.type == MONS_DANCING_WEAPON)
    {
        if (!(mon.flags & MF_HARD_RESET) && killer == KILL_BANISHED)
            killer = KILL_REMOVED;
        if (!silent && !(mon.flags & MF_HARD_RESET))
        {
            const int weapon = mon.inv[MSLOT_WEAPON];
            // A real weapon drops with its own message, after which the death goes on silently. A
            // summoned one, or none, turns the death into a banishment, so no corpse or experience
            // follows.
            if (weapon != NON_ITEM && !(mitm[weapon].flags & ISFLAG_SUMMONED))
            {
                monster_message(mon, " falls from the air.", MSGCH_MONSTER_DAMAGE, 6);
                silent = true;
            }
            else
                killer = KILL_BANISHED;
        }
    }
    // Worked out again because the branches above may have changed killer, and the corpse,
    // experience and message steps below go by this value.
    removal = is_removal(killer);

    // Messages and rewards by kind of kill.
    const bool seen = !silent && !exploded && saw_player && (perceived || yorel_state.arena);
    bool in_transit = false;
    if (is_player_kill(killer))
        player_kill_rewards(mon, killer, killer_index, real_kill, seen);
    else if (is_monster_kill(killer))
        monster_kill_rewards(mon, killer_index, silent, pet_kill, real_kill);
    else if (killer == KILL_MISC)
    {
        if (!silent)
            monster_message(mon, monster_type_is_lifeless(mon.type) ? " is destroyed!" : " dies!",
                            MSGCH_MONSTER_DAMAGE, 6);
    }
    else if (killer == KILL_BANISHED)
        in_transit = banish_monster(mon, summoned);
    else if (killer != KILL_REMOVED)
        monster_destroy_inventory(mon);

    // A foe to address its last words to.
    if (mon.foe == MHITNOT)
    {
        // Peaceful monsters, and all of them in the arena, take their killer as foe if it still
        // exists; the others turn to the player.
        if (!monster_is_peaceful(mon) && !yorel_state.arena)
            mon.foe = MHITYOU;
        else if (valid_killer(killer_index))
            mon.foe = static_cast<uint16_t>(killer_index);
    }
    if (!silent && !no_side_effects && player_sees_cell(mon.pos()))
    {
        // A monster removed while still healthy is marked as dead before it speaks. One in transit
        // to the Abyss lives on, and a summons whose time has run out is also left as it was.
        if (mon.alive() && !in_transit && !(summoned && summon_duration <= 0))
            mon.hp = -1;
        monster_say(mon);
    }

    if (mon.type == MONS_BORIS)
    {
        // On the way to the Abyss he still exists, so his place as a unique must not be opened up
        // yet.
        if (!in_transit)
            forget_departed_unique(mon);
    }
    else if (!summoned && mons_genus(mon.type) == MONS_MUMMY)
        mummy_death_curse(mon, killer, killer_index);

    if (!no_side_effects && !submerged)
        summoned_monster_vanishes(mon, !removal, silent, summoned);

    int corpse = -1;
    // Decided before the items are dropped, and the index is kept because the arena report, the
    // shapeshifter message and the return value all use it.
    if (!removal && !summoned)
        corpse = monster_leave_corpse(mon, silent);

    if (!removal && !yorel_state.arena)
    {
        if (you.kills)
            you.kills->record_kill(mon, killer, pet_kill);
        reward_experience(mon, killer, killer_index, pet_kill);
    }

    monster_death_event(mon, killer, killer_index, false);
    if (yorel_state.arena)
        arena_monster_died(mon, killer, killer_index, silent, corpse);

    // A monster marked MF_HARD_RESET takes its items with it. monster_leaves_level sets that mark
    // so that one walking off the level leaves nothing behind.
    if (mon.flags & MF_HARD_RESET)
        monster_destroy_inventory(mon);
    else
        drop_monster_inventory(mon, is_player_kill(killer) || pet_kill);

    // Speaks of a change of shape, so it waits until there really is a body on the floor to show
    // it.
    if (!silent && !no_side_effects && !removal && corpse != -1 && !(mon.flags & MF_MIMIC_REVEALED)
        && monster_is_shapeshifter(mon))
        monster_message(mon, "'s shape twists and changes as it dies.");

    if (saw_player && !perceived)
        pause_autopickup(false);

    // Saved because monster_cleanup ends the monster's record, and the redraw below needs the
    // cell. After the cleanup, callers must treat the monster as gone.
    const coord_def last_cell = mon.pos();
    leave_monster_action(yorel_state, &mon);
    monster_cleanup(mon);
    if (in_bounds(last_cell) && player_sees_cell(last_cell))
    {
        redraw_view_cell(last_cell);
        set_need_redraw();
    }
    return corpse;
}

// --- Terrain, leaving the level, exits -------------------------------------------------

bool monster_terrain_death(monsters& mon, const coord_def& old_pos, int killer, int killer_index)
{
    if (!in_bounds(mon.pos()))
        return false;
    // The cell first: working out whether the monster flies weighs its
    // items and enchantments, and most cells are neither lava nor water.
    const int feat = grd(mon.pos());
    if (!is_deep_liquid_feature(feat) || mon.airborne() || monster_habitable_grid(mon, feat))
    {
        return false;
    }

    const bool seen = sees_target_index(mon, MHITYOU);
    // Moving from one cell of lava to another is no new fall, so the message is held back; a
    // monster that has not moved does get it.
    const bool same_feature = old_pos != mon.pos() && in_bounds(old_pos) && grd(old_pos) == feat;
    if (seen && !same_feature)
        mpr_literal(monster_name(mon, DESC_CAP_THE) + " falls into the "
                    + (feat == DNGN_LAVA ? "lava" : "water") + "!");

    bool in_lava = feat == DNGN_LAVA;
    // A fire resistance above 1 makes lava no worse than water, so the monster then dies only if
    // it can drown.
    if (in_lava && monster_res_fire(mon) > 1)
        in_lava = false;
    if (!in_lava && !monster_can_drown(mon))
        return false;

    if (seen)
    {
        const char* text = in_lava                              ? " is incinerated."
                           : mons_genus(mon.type) == MONS_MUMMY ? " falls apart."
                                                                : " drowns.";
        monster_message(mon, text, MSGCH_MONSTER_DAMAGE, 6);
    }
    // Without a killer the monster is blamed for its own death. monster_death then finds the
    // killer's index equal to the victim's, and credits the player if the player had confused it.
    if (killer == KILL_NONE)
    {
        killer = KILL_MONSTER;
        killer_index = mon.monster_index();
    }
    // Asked here because the call below is silent, and monster_death skips the gods' rescues for
    // silent deaths.
    if (deroverided_reaps_soul(mon, killer))
        return false;
    // Silent because the end has been described above. True tells the caller that the monster is
    // gone and must not be used again.
    monster_death(mon, killer, killer_index, true, false);
    return true;
}

void forget_departed_unique(const monsters& mon)
{
    if (mon.type == MONS_BORIS)
        you.uniques_placed[MONS_BORIS] = false;
}

void monster_leaves_level(monsters& mon)
{
    // A monster that is not pacified stays: the call does nothing for it, so a caller need not
    // test first.
    if (!monster_is_pacified(mon))
        return;
    if (you.can_see(&mon) && in_bounds(mon.pos()))
    {
        const int feat = grd(mon.pos());
        if (is_gate(feat))
            monster_message(mon, " passes through the gate.");
        else if (is_stair(static_cast<dungeon_feature_type>(feat)))
        {
            const command_type dir = grid_stair_direction(feat);
            const std::string verb = dir == CMD_GO_UPSTAIRS     ? "goes up"
                                     : dir == CMD_GO_DOWNSTAIRS ? "goes down"
                                                                : "takes";
            monster_message(mon, " " + verb + " the "
                                     + (is_hatch_feature(feat) ? "escape hatch" : "stairs") + ".");
        }
        else if (trap_kind_on_square(mon.pos()) == TRAP_SHAFT)
            monster_message(mon, std::string(" ")
                                     + (monster_flight_kind(mon, true) ? "goes down" : "jumps into")
                                     + " the shaft.");
    }
    // Set before the death call, which reads it: it prevents a corpse and has the items destroyed
    // instead of dropped. KILL_REMOVED in turn keeps the departure out of the kill records and
    // experience.
    mon.flags |= MF_HARD_RESET;
    monster_death(mon, KILL_REMOVED, NON_MONSTER, false, false);
}

int nearest_level_exit(const monsters& mon, std::vector<monstuff::level_exit>& exits, bool rebuild)
{
    // The list belongs to the caller and is kept between calls, so the level is scanned only when
    // it is empty or a rebuild is asked for. A rebuild also forgets which exits were marked
    // unreachable.
    if (exits.empty() || rebuild)
    {
        exits.clear();
        for (rectangle_iterator ri(1); ri; ++ri)
            if (is_level_exit_cell(*ri))
                exits.push_back({*ri, false});
    }
    int best = -1;
    int best_distance = -1;
    const bool native = monster_is_native_to_branch(mon, you.branch);
    for (int i = 0; i < static_cast<int>(exits.size()); ++i)
    {
        if (exits[i].unreachable)
            continue;
        const int distance = grid_distance(mon.pos(), exits[i].cell);
        // Only a longer distance is passed over, so of two exits equally near the later one in the
        // list wins.
        if (best_distance != -1 && best_distance < distance)
            continue;
        // An undiscovered trap counts as an exit only for monsters native to the branch. It is
        // tested before best_distance changes, so a trap ruled out here does not hide a farther
        // exit.
        if (native || grd(exits[i].cell) != DNGN_UNDISCOVERED_TRAP)
        {
            best_distance = distance;
            best = i;
        }
    }
    // An index into exits, valid only until the list is next rebuilt; -1 when no exit can be used.
    return best;
}
