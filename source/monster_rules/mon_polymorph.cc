/*
 * Decides whether a monster may become a given kind, rewrites its record in place as that kind,
 * and picks a draconian's breath attack. A random target is drawn until one passes both the
 * validity test and a hit-dice band that slowly widens; a fixed target faces the validity test
 * alone. The change then runs in a strict order: read everything the old kind must pass on,
 * overwrite the record, put the saved parts back, and only then handle messages, hit points, notes
 * and nets.
 */
#include "monster_rules/mon_polymorph.h"

#include "actions/interrupts.h"
#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "dungeon_rules/nets.h"
#include "foundation/debug.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_resists.h"
#include "chronicle/notes.h"
#include "religion/xom.h"
#include "world/env.h"

REVISION("$Rev: 10561 $");

// Flags a new kind does not inherit: interest, sightings, what the player
// knows of it, attitude attempts, view and band membership, fake undeath.
static constexpr uint32_t POLY_DROPPED_FLAGS
    = MF_INTERESTING | MF_SEEN | MF_MIMIC_REVEALED | 0x400 | MF_IN_VIEW | MF_IN_BAND | MF_FAKE_UNDEAD;

static bool species_flag(int type, uint32_t flag) { return mons_type_flag(type, flag); }

// The draconian roll makes the answer random, so two calls with the same arguments can disagree.
// The type is accepted only if it can live on the cell the monster stands on now, as the change
// does not move it.
bool valid_polymorph_target(const monsters& mon, int type)
{
    const int new_species = mons_species(type);
    // Tests the type as passed, not its species: outside Zot, any draconian type other than
    // MONS_DRACONIAN gets past this point one time in ten.
    if (mons_type_is_draconian(type) && type != MONS_DRACONIAN && you.branch != BRANCH_REALM_OF_ZOT
        && !one_chance_in(10))
    {
        return false;
    }
    if (mons_type_holiness(new_species) != monster_holiness(mon))
        return false;
    if (species_flag(new_species, MSF_UNIQUE) || species_flag(new_species, MSF_INERT))
        return false;
    if (new_species == mons_species(mon.type))
        return false;
    switch (new_species)
    {
    case MONS_PROGRAM_BUG:
    case MONS_SHAPESHIFTER:
    case MONS_GLOWING_SHAPESHIFTER:
    case MONS_MERFOLK:
    case MONS_MERMAID:
    case MONS_SIREN:
    case MONS_HARPY:
    case MONS_SHARK:
    case MONS_PLAYER_GHOST:
    case MONS_PANDEMONIUM_LORD:
    case MONS_TEST_SPAWNER:
    case MONS_ORB_GUARDIAN:
        return false;
    default:
        break;
    }
    if (mons_class_is_zombified(new_species) || mons_type_is_statue(new_species))
        return false;
    return class_habitable_grid(new_species, grd(mon.pos()));
}

// Compares the target's hit dice t with the source's s; r is the slack, starting at 1, and the
// halves round down. For s = 10 and r = 1, PPT_MORE accepts only 11 and the default case 9 to 11;
// at r = 2 these become 10 to 12 and 8 to 13.
static bool power_in_band(int relation, int s, int t, int r)
{
    switch (relation)
    {
    case PPT_LESS:
        return t >= s - r / 2 && t <= s + 3 * r / 2 - 3;
    case PPT_MORE:
        return t >= s - r + 2 && t <= s + r;
    default:
        return t >= s - r && t <= s + 3 * r / 2;
    }
}

// The result tells whether a message was shown, not whether the monster changed: an unseen change
// can return false.
bool polymorph_monster(monsters& mon, int target_type, int relation, bool force_behaviour)
{
    ASSERT(!(mon.flags & MF_TAKING_STAIRS));
    ASSERT(!(mon.flags & MF_BANISHED) || you.level_type == LEVEL_ABYSS);

    // A copy outside the level's monster slots has no place to change in.
    if (mon.monster_index() == NON_MONSTER)
        return false;

    const int source_power = mon.hit_dice;
    int relax = 1;
    int tries = 1000;
    int target = target_type;
    if (target == RANDOM_MONSTER)
    {
        while (true)
        {
            // Each draw uses up a try, even one rejected as invalid, and has a 1 in 200 chance of
            // widening the band.
            target = mons_species(random_monster_for_cell(mon.pos()));
            const int target_power = mons_type_hit_dice(target);
            if (one_chance_in(200))
                ++relax;
            if (relax > 50)
                return monster_message(mon, " shudders.");
            // When the tries run out, the last draw stands without a band check, which is why
            // validity is tested again after the loop.
            if (--tries < 0)
                break;
            if (!valid_polymorph_target(mon, target))
                continue;
            if (power_in_band(relation, source_power, target_power, relax))
                break;
        }
    }
    if (!valid_polymorph_target(mon, target))
        return monster_message(mon, " looks momentarily different.");

    // Sight and the old name must be read before the type changes, since the message and the note
    // both describe the monster as it was.
    const bool could_see = you.can_see(&mon);
    const bool can_see_new = !species_flag(target, MSF_INVISIBLE) || player_see_invisible();
    const std::string old_name = monster_full_name(mon, DESC_CAP_A);
    const bool note_wanted = could_see && (mon.flags & MF_INTERESTING);
    const bool was_shifter = monster_is_shapeshifter(mon);

    std::string text;
    std::string note_name;
    if (mon.type == MONS_OGRE && target == MONS_TWO_HEADED_OGRE)
        text = " grows a second head";
    else
    {
        if (was_shifter)
            text = " changes into ";
        else if (target == MONS_PULSATING_LUMP)
            text = " degenerates into ";
        else
            text = " evaporates and reforms as ";
        if (can_see_new)
        {
            text += monster_type_name(target, DESC_NOCAP_A);
            if (target == MONS_PULSATING_LUMP)
                text += " of flesh";
        }
        else
        {
            text += "something you cannot see";
            note_name = "something unseen";
        }
    }
    text += "!";
    bool messaged = could_see && monster_message(mon, text);

    // Both calls need the record while it still holds the old kind.
    update_mesmeriser(mon, true);
    monster_death_event(mon, KILL_MISC, NON_MONSTER, true);

    // What carries over.
    std::string name = mon.given_name;
    uint32_t flags = mon.flags & ~POLY_DROPPED_FLAGS;
    // A unique stays worth noting in its new form, whatever name it takes,
    // and so does a former unique that carries its name into a further form.
    if (mons_type_unique(mon.type) || (!name.empty() && (mon.flags & MF_INTERESTING)))
        flags |= MF_INTERESTING;
    // Only a nameless monster gets a name here, so one named earlier keeps it through further
    // changes. A unique called "Ann the Brave" would carry on as "Ann".
    if (name.empty())
    {
        if (mon.type == MONS_ROYAL_JELLY)
        {
            name = "shaped Royal Jelly";
            flags |= MF_NAME_AFTER_KIND;
        }
        else if (mon.type == MONS_LERNAEAN_HYDRA)
        {
            name = "shaped Lernaean hydra";
            flags |= MF_NAME_AFTER_KIND;
        }
        else if (mons_type_unique(mon.type))
        {
            name = mon.name(DESC_PLAIN, true);
            const size_t the = name.find(" the ");
            if (the != std::string::npos)
                name = name.substr(0, the);
        }
    }

    int god = mon.god;
    // A shapeshifter is judged by its true kind rather than the shape it takes, so its god does
    // not depend on the current form.
    int kind_for_god = target;
    if (has_enchantment(mon, ENCH_GLOSHIFTER))
        kind_for_god = MONS_GLOWING_SHAPESHIFTER;
    else if (has_enchantment(mon, ENCH_SHIFTER))
        kind_for_god = MONS_SHAPESHIFTER;
    if (mons_type_offends_god(kind_for_god, nullptr, nullptr, nullptr, nullptr))
        god = GOD_NO_GOD;
    else if (you.religion == GOD_BEOGH)
        god = mons_type_is_orc(kind_for_god) ? mon.god : GOD_NO_GOD;
    if (god == GOD_NO_GOD)
        flags &= ~MF_GOD_GIFT;

    const int old_hp = mon.hp;
    // At least 1, because the hit point scaling below divides by it.
    const int old_max = std::max(1, mon.max_hp);
    const bool netted = monster_is_netted(mon);
    const int8_t countdown = mon.ench_countdown;
    const int carried_types[] = {ENCH_ABJ, ENCH_CHARM, ENCH_NEUTRAL, ENCH_SUMMON, ENCH_TP};
    std::vector<monster_enchantment> carried;
    for (int type : carried_types)
        carried.push_back(get_enchantment(mon, type));
    // Looks for either shapeshifter enchantment, so that a shapeshifter is still one after the
    // change.
    carried.push_back(get_enchantment(mon, ENCH_GLOSHIFTER, ENCH_SHIFTER));
    // Has to be worked out before mon.type is overwritten. The name may be one given just above,
    // so a unique qualifies on its first change.
    const bool old_spells_kept = !name.empty()
                                 && (!species_flag(mon.type, MSF_HAS_SPELLS)
                                     || species_flag(mon.type, MSF_WIZARD));
    const FixedVector<int, NUM_MONSTER_SPELL_SLOTS> spells = mon.spells;

    // The change itself.
    mon.number = 0;
    mon.type = target;
    mon.base_monster = MONS_PROGRAM_BUG;
    // Works on the monster's slot index, hence the early return for NON_MONSTER. Name, flags, god
    // and spells are written after it so that the saved values win.
    define_monster_at(mon.monster_index());
    mon.given_name = name;
    mon.flags = flags;
    mon.god = god;
    // Both kinds must be wizards or have no spells of their own; a named wizard turned into a
    // non-wizard caster takes the new kind's spells.
    if (old_spells_kept
        && (!species_flag(target, MSF_HAS_SPELLS) || species_flag(target, MSF_WIZARD)))
    {
        mon.spells = spells;
    }
    // Enchantments the old form lacked were saved as ENCH_NONE and are skipped.
    for (const monster_enchantment& e : carried)
        if (e.type != ENCH_NONE)
            add_enchantment(mon, e);
    mon.ench_countdown = countdown;
    if (species_flag(target, MSF_INVISIBLE))
        add_enchantment(mon, monster_enchantment(ENCH_INV, 0, KC_OTHER, 0));

    // Covers a monster that was unseen before and is visible in its new form.
    if (!messaged && you.can_see(&mon))
    {
        mpr_literal(mon.name(DESC_CAP_A, false) + " appears out of thin air!");
        pause_autopickup(false);
        messaged = true;
    }

    const int new_max = std::max(1, mon.max_hp);
    // Keeps the old share of health plus a random bonus. With 15 of 40 the share is 37 percent; a
    // new maximum of 60 gives 22 plus 0 to 59, which the next line caps at 60.
    mon.hp = new_max * (old_hp * 100 / old_max) / 100 + random2(new_max);
    mon.hp = std::max(1, std::min(mon.hp, new_max));
    mon.energy = 67 + random2(6);

    drop_monster_inventory(mon, false);
    // Must come before the note test below, which reads MF_INTERESTING for the new form.
    mark_interesting_monster(mon, 0);

    if (note_name.empty())
        note_name = monster_full_name(mon, DESC_NOCAP_A);
    if (note_wanted || (could_see && you.can_see(&mon) && (mon.flags & MF_INTERESTING)))
    {
        record_journal_note(make_journal_note(NOTE_MONSTER_CHANGED, 0, 0, old_name, note_name));
        if (you.can_see(&mon))
            mon.flags |= MF_SEEN;
    }
    if (you.can_see(&mon))
    {
        monster_first_seen(mon);
        // Seeing a shapeshifter both before and after the change gives it away.
        if (could_see && was_shifter)
            mon.flags |= MF_MIMIC_REVEALED;
    }

    // The net was noted before the rewrite and is applied again to the new form.
    if (netted)
        monster_caught_in_net(mon);
    if (!force_behaviour)
        check_aura_enrage(mon);

    // A shapeshifter's own change interests Xom least, whatever the relation; a friendly monster
    // counts like PPT_LESS.
    if (was_shifter)
        raise_xom_interest(16);
    else if (relation == PPT_LESS || monster_is_friendly(mon))
        raise_xom_interest(32);
    else
        raise_xom_interest(relation == PPT_SAME ? 64 : 128);
    return messaged;
}

// Only chooses the spell and fires nothing. The beam must be set up before the tracer runs, and
// the tracer's findings decide whether breathing is worthwhile.
int draconian_breath_spell(monsters& mon)
{
    if (!mons_type_is_draconian(mon.type))
        return SPELL_NO_SPELL;
    const int colour = draconian_subspecies(mon);
    // These two kinds get no breath from here.
    if (colour == MONS_DRACONIAN || colour == MONS_YELLOW_DRACONIAN)
        return SPELL_NO_SPELL;
    beam breath;
    setup_monster_cast(mon, breath, SPELL_DRACONIAN_BREATH);
    monster_tracer(mon, breath, false);
    return monster_should_fire_beam(breath) ? SPELL_DRACONIAN_BREATH : SPELL_NO_SPELL;
}
