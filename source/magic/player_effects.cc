/*
 * Ends the player's timed effects, feeds the ring of flames, carries out banishment and deals
 * Hell's torments. The endings all work on you.duration and you.attribute, clearing a timer
 * together with the bonus that belongs to it. A banishment is first checked against where the
 * player is, then its cause text is turned into a number, noted in the journal and passed on with
 * the descent. Hell's torments are drawn separately, but the cause text they give a miscast is one
 * that the banishment code recognises, so the two must stay in step.
 */
#include "magic/player_effects.h"

#include "actions/level_change.h"
#include "actions/stairs.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "magic/spl-miscast.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player_rules/player_losses.h"
#include "chronicle/notes.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10501 $");

void end_regeneration(bool divine)
{
    mpr("Your skin stops crawling.", MSGCH_DURATION);
    you.duration[DUR_REGENERATION] = 0;
    // The attribute is cleared only when the caller says the regeneration was divine; it is not
    // looked up here.
    if (divine)
    {
        mpr("You feel less resistant to magic.", MSGCH_DURATION);
        you.attribute[ATTR_DIVINE_REGENERATION] = 0;
    }
}

int deaths_door_hp()
{
    // Necromancy 13 gives 6, and an unpenanced follower with piety 160 adds 10, for 16 in all.
    // Both divisions round down, so the result can be 0.
    int hp = you.skills[SK_NECROMANCY] / 2;
    if (you.religion == GOD_DOVEZIZEZAVIR && !player_has_penance())
        hp += you.piety / 15;
    return hp;
}

void end_divine_vigour()
{
    mpr("Your divine vigour fades away.", MSGCH_DURATION);
    you.duration[DUR_DIVINE_VIGOUR] = 0;
    // The bonus goes before the maxima are recomputed, since those calls take no argument and work
    // from the player's state.
    you.attribute[ATTR_VIGOUR_BONUS] = 0;
    recompute_max_hp();
    recompute_max_mp();
}

void end_divine_stamina()
{
    mpr("Your divine stamina fades away.", MSGCH_DURATION);
    // Exactly the bonus that was given comes off, whatever the skill is now.
    const int bonus = you.attribute[ATTR_STAMINA_BONUS];
    // The same amount comes off all three stats. It must be read before the attribute is cleared
    // below.
    for (int stat = STAT_STR; stat <= STAT_DEX; ++stat)
        player_modify_stat(stat, -bonus, true, "Zin's divine stamina running out");
    you.duration[DUR_DIVINE_STAMINA] = 0;
    you.attribute[ATTR_STAMINA_BONUS] = 0;
}

void manage_ring_of_flames()
{
    // The duration must be above 0 on entry: the decrement comes first, and from 0 it would skip
    // past the end. The call that brings it to 0 prints the message and places no more fire.
    ASSERT(you.duration[DUR_FIRE_SHIELD]);
    if (--you.duration[DUR_FIRE_SHIELD] == 0)
    {
        mpr("Your ring of flames gutters out.", MSGCH_DURATION);
        return;
    }
    // Tested for equality, so the warning comes once, on the step from 6 to 5.
    if (you.duration[DUR_FIRE_SHIELD] == 5)
        mpr("Your ring of flames is guttering out.", MSGCH_WARN);

    // Cells that hold any cloud, fire included, are left as they are.
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
        if (!grid_is_solid(grd(*ri)) && cgrid(*ri) == NO_CLOUD)
            place_cloud_by_whose(CLOUD_FIRE, *ri, random2(6) + 1, KC_YOU, -1);
}

namespace
{
bool contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}
} // namespace

// Sorts a free-form cause text into a number, and the first match wins, so narrower phrases must
// stand before wider ones. While a god acts the text is not read at all.
int banishment_entry_cause(const std::string& who)
{
    if (yorel_state.is_god_acting())
        return 0;
    // An empty cause is nobody's, even for a character without a name yet.
    const bool own_name = !who.empty() && who == you.your_name;
    // "self" is matched anywhere in the text, so "yourself" counts, while the name and "you" must
    // match in full. That lets "you miscast" pass on to its own test below.
    if (contains(who, "self") || own_name || who == "you" || who == "You")
        return 1;
    if (contains(who, "distortion"))
    {
        // The inner tests only refine a text that already mentions distortion: "unknowingly
        // wielding" gives 3, plain "wielding" 2, and a text with none of these words 7.
        if (contains(who, "wield"))
            return contains(who, "unknowing") ? 3 : 2;
        if (contains(who, "affixation"))
            return 3;
        if (contains(who, "branding"))
            return 2;
        return 7;
    }
    if (who == "drawing a card")
        return 2;
    if (contains(who, "you miscast"))
        return 4;
    if (who == "wizard command")
        return 1;
    // Matches the cause that hell_miscast passes on. Rewording either string alone would send such
    // banishments to the general 7.
    if (contains(who, "effects of Hell"))
        return 9;
    if (contains(who, "Zot") || contains(who, "trap"))
        return 8;
    return 7;
}

void banished(int gateway, const std::string& cause)
{
    ASSERT(!yorel_state.arena);

    const char* destination = nullptr;
    bool refused = false;
    const char* refusal = "You feel trapped.";
    // Each case decides whether the trip makes sense from here: entrances refuse a player already
    // inside, exits one who is not. Exits and the Pandemonium transit leave destination null,
    // which later means no journal note.
    switch (gateway)
    {
    case DNGN_ENTER_HELL:
    case DNGN_ENTER_DIS:
    case DNGN_ENTER_GEHENNA:
    case DNGN_ENTER_COCYTUS:
    case DNGN_ENTER_TARTARUS:
        refused = player_in_branch(BRANCH_VESTIBULE_OF_HELL) || player_in_hell_branch();
        refusal = "You feel dizzy for a moment.";
        destination = "Hell";
        break;
    case DNGN_ENTER_LABYRINTH:
        refused = you.level_type == LEVEL_LABYRINTH;
        destination = "a Labyrinth";
        break;
    case DNGN_ENTER_ABYSS:
        refused = you.level_type == LEVEL_ABYSS;
        destination = "the Abyss";
        break;
    case DNGN_EXIT_ABYSS:
        refused = you.level_type != LEVEL_ABYSS;
        refusal = "You feel dizzy for a moment.";
        break;
    case DNGN_ENTER_PANDEMONIUM:
        refused = you.level_type == LEVEL_PANDEMONIUM;
        destination = "Pandemonium";
        break;
    case DNGN_EXIT_PANDEMONIUM:
        refused = you.level_type != LEVEL_PANDEMONIUM;
        refusal = "You feel dizzy for a moment.";
        break;
    case DNGN_TRANSIT_PANDEMONIUM:
        if (you.level_type != LEVEL_PANDEMONIUM)
        {
            // A transit makes sense only within Pandemonium, so from elsewhere it becomes an
            // ordinary entry. That case does not call back, so the recursion is one level deep.
            banished(DNGN_ENTER_PANDEMONIUM, cause);
            return;
        }
        break;
    default:
        mprf_channel(MSGCH_DIAGNOSTICS, "Invalid banished() gateway %d", gateway);
        ASSERT(false);
        return;
    }
    // Refusal comes before any state is touched, so a failed banishment leaves neither a cause nor
    // a note.
    if (refused)
    {
        mpr(refusal);
        return;
    }

    const int entry_cause = banishment_entry_cause(cause);
    you.entry_cause = entry_cause;
    // Clears a god left over from an earlier entry; while a god is acting, the field is kept as it
    // stands.
    if (!yorel_state.is_god_acting())
        you.entry_cause_god = GOD_NO_GOD;

    // Self-inflicted trips are not noted. Otherwise the Abyss with the cause "a trap" reads "Cast
    // into the Abyss (a trap)", and an empty cause leaves out the brackets.
    if (destination && entry_cause != ENTRY_CAUSE_SELF)
    {
        // The cause can hold the character's name: it is only ever joined.
        std::string text = std::string("Cast into ") + destination;
        if (!cause.empty())
            text += " (" + cause + ")";
        // A plain message note shows its name: the text goes there.
        record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0, text, ""), true);
    }

    // The descent comes last, so that the entry cause and the note are in place before the level
    // changes.
    go_downstairs(you.your_level, gateway, entry_cause);
}

namespace
{
// A monster near the player of Hell's choosing, set against the player.
void hell_monster(int type)
{
    placement_request request;
    request.type = type;
    request.behaviour = BEH_HOSTILE;
    request.base_type = 250;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.power = you.your_level;
    request.level_type = you.level_type;
    create_monster_near(request, true);
}

void hell_miscast(int school)
{
    // The failure is an average of three draws, so middling values are commoner than extremes. The
    // power is 4 to 9.
    const int fail = random2avg(97, 3);
    const int power = random2(6) + 4;
    spell_miscast(&you, MISC_KNOWN_MISCAST, school, power, fail, "the effects of Hell",
                  NO_EFFECT_NEVER, 0, "", true);
}

struct hell_threat
{
    const char* text;
    int channel;
};
} // namespace

void hell_effects()
{
    // Sanctuary stops the whole visitation, before the message and before any of its draws.
    if (cell_in_sanctuary(you.pos()))
    {
        mpr("Zin's power protects you from Hell's scourges!", MSGCH_GOD);
        return;
    }

    // The size must match the random2(18) below. The entry with a null text is a marker whose
    // wording is chosen when it is shown.
    static const hell_threat threats[18] = {
        {"\"You will not leave this place.\"", MSGCH_TALK},
        {"\"Die, mortal!\"", MSGCH_TALK},
        {"\"We do not forgive those who trespass against us!\"", MSGCH_TALK},
        {"\"Trespassers are not welcome here!\"", MSGCH_TALK},
        {"\"You do not belong in this place!\"", MSGCH_TALK},
        {"\"Leave now, before it is too late!\"", MSGCH_TALK},
        {"\"We have you now!\"", MSGCH_TALK},
        {nullptr, MSGCH_PLAIN}, // brimstone, by the body's sense of smell
        {"You feel lost and a long, long way from home...", MSGCH_PLAIN},
        {"You shiver with fear.", MSGCH_PLAIN},
        {"You feel a terrible foreboding...", MSGCH_WARN},
        {"Something frightening happens.", MSGCH_WARN},
        {"You sense an ancient evil watching you...", MSGCH_WARN},
        {"You suddenly feel all small and vulnerable.", MSGCH_WARN},
        {"You sense a hostile presence.", MSGCH_WARN},
        {"A gut-wrenching scream fills the air!", MSGCH_SOUND},
        {"You hear words spoken in a strange and terrible language...", MSGCH_SOUND},
        {"You hear diabolical laughter!", MSGCH_SOUND},
    };
    const hell_threat& threat = threats[random2(18)];
    if (threat.text)
        mpr(threat.text, threat.channel);
    else
        mpr(player_not_mummy() ? "You smell brimstone." : "Brimstone rains from above.");

    // One draw splits three ways: 9 in 27 a miscast of any listed school, 10 in 27 something
    // suited to the branch, and 8 in 27 nothing further here.
    const int draw = random2(27);
    if (draw >= 18)
    {
        // Repeated entries are weights: Necromancy comes up four times in eight, Summoning twice,
        // the other two once each.
        static const int schools[8] = {SPTYP_ENCHANTMENT, SPTYP_CONJURATION, SPTYP_SUMMONING,
                                       SPTYP_SUMMONING,   SPTYP_NECROMANCY,  SPTYP_NECROMANCY,
                                       SPTYP_NECROMANCY,  SPTYP_NECROMANCY};
        hell_miscast(schools[random2(8)]);
    }
    else if (draw >= 8)
    {
        // These defaults serve wherever no branch below changes them: Gehenna keeps the fiend and
        // Tartarus keeps Necromancy.
        int monster = MONS_FIEND;
        int school = SPTYP_NECROMANCY;
        if (player_in_branch(BRANCH_DIS))
        {
            // -1 puts off the choice of demon until a monster is really wanted, so no demon is
            // drawn when the result is a miscast.
            monster = -1;
            school = SPTYP_EARTH;
        }
        else if (player_in_branch(BRANCH_GEHENNA))
            school = SPTYP_FIRE;
        else if (player_in_branch(BRANCH_COCYTUS))
        {
            monster = MONS_ICE_FIEND;
            school = SPTYP_ICE;
        }
        else if (player_in_branch(BRANCH_TARTARUS))
            monster = MONS_SHADOW_FIEND;

        // Two in five bring the monster, the rest a miscast: 4 and 6 of the 27 outcomes.
        if (x_in_y_chance(2, 5))
            hell_monster(monster == -1 ? random_demon_of_class(2) : monster);
        else
            hell_miscast(school);
    }

    // Independent of the draw above, so arrivals can come on top of a miscast or a fiend. One time
    // in three a monster comes, then four separate tries at one in three add more, giving one to
    // five.
    if (one_chance_in(3))
    {
        hell_monster(RANDOM_MONSTER);
        for (int more = 0; more < 4; ++more)
            if (one_chance_in(3))
                hell_monster(RANDOM_MONSTER);
    }
}

