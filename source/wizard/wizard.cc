#include "wizard/wizard.h"

#include <string>

#include "files/ghost.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spl-util.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_spells.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "religion/religion.h"
#include "view/directn.h"
#include "view/targeting.h"
#include "world/cloud.h"
#include "world/env.h"

REVISION("$Rev: 10653 $");

void wizard_command_dispatch(int key, bool silent_fail)
{
    // Interim: see the header.
    note_interim_call("wizard_command_dispatch(" + std::to_string(key) + ","
                      + std::to_string(silent_fail) + ")");
}

// Interim: see the header for these.
static void _note_monster_call(const char* name, int index)
{
    note_interim_call(std::string(name) + "(" + std::to_string(index) + ")");
}

void wizard_apply_monster_blessing(monsters& mon)
{
    _note_monster_call("wizard_apply_monster_blessing", mon.monster_index());
}
void wizard_make_monster_shout(monsters& mon)
{
    _note_monster_call("wizard_make_monster_shout", mon.monster_index());
}
void wizard_give_monster_item(monsters& mon)
{
    _note_monster_call("wizard_give_monster_item", mon.monster_index());
}
void wizard_make_monster_summoned(monsters& mon)
{
    _note_monster_call("wizard_make_monster_summoned", mon.monster_index());
}
void wizard_polymorph_monster(monsters& mon)
{
    _note_monster_call("wizard_polymorph_monster", mon.monster_index());
}
void wizard_miscast(int monster_index) { _note_monster_call("wizard_miscast", monster_index); }
void wizard_move_monster(const coord_def& cell)
{
    note_interim_call("wizard_move_monster(" + std::to_string(cell.x) + ","
                      + std::to_string(cell.y) + ")");
}
void wizard_path_test(int monster_index) { _note_monster_call("wizard_path_test", monster_index); }
static const char* _attitude_word(int attitude)
{
    switch (attitude)
    {
    case ATT_HOSTILE:
        return "hostile";
    case ATT_NEUTRAL:
        return "neutral";
    case ATT_GOOD_NEUTRAL:
        return "good neutral";
    case ATT_FRIENDLY:
        return "friendly";
    default:
        return "unknown alignment";
    }
}

static const char* _habitat_word(int habitat)
{
    switch (habitat)
    {
    case HABITAT_LAND:
        return "land";
    case HABITAT_AMPHIBIOUS_LAND:
        return "land (amphibious)";
    case HABITAT_AMPHIBIOUS_WATER:
        return "water (amphibious)";
    case HABITAT_WATER:
        return "water";
    case HABITAT_LAVA:
        return "lava";
    case HABITAT_ROCK:
        return "rock";
    default:
        return "unknown";
    }
}

static const char* _behaviour_word(const monsters& mon)
{
    if (monster_is_asleep(mon))
        return "sleep";
    if (monster_is_wandering(mon))
        return "wander";
    if (monster_is_seeking(mon))
        return "seek";
    if (monster_is_fleeing(mon))
        return "flee";
    if (monster_is_cornered(mon))
        return "cornered";
    if (monster_is_panicking(mon))
        return "panic";
    if (monster_is_lurking(mon))
        return "lurk";
    return "unknown";
}

static std::string _foe_word(const monsters& mon)
{
    const int foe = mon.foe;
    if (foe == MHITYOU)
        return "you";
    if (foe == MHITNOT)
        return "none";
    // Any other value that is no monster slot says so rather than reading
    // past the monster array.
    if (monster_index_invalid(foe))
        return "invalid monster index";
    if (menv[foe].type == MONS_NO_MONSTER)
        return "unassigned monster";
    return menv[foe].name(DESC_PLAIN, true);
}

// Asks for a cell; the index of the monster there, or -1 after the cell's
// cloud and item lines when none stands there (or no cell was chosen).
static int _ask_for_monster()
{
    mpr("Which monster?", MSGCH_PROMPT);
    target_choice choice;
    choose_target(choice, RESTRICT_NONE, TARG_ANY, -1, false, false, false, false, nullptr);
    if (!choice.valid)
        return -1;
    const coord_def cell = choice.is_target ? choice.target : you.pos() + choice.delta;
    if (!map_bounds(cell))
        return -1;
    if (cgrid(cell) != NO_CLOUD)
        mprf_channel(MSGCH_DIAGNOSTICS, "cloud type: %d delay: %d",
                     static_cast<int>(env.cloud[cgrid(cell)].type), env.cloud[cgrid(cell)].decay);
    if (mgrd(cell) == NON_MONSTER)
    {
        mprf_channel(MSGCH_DIAGNOSTICS, "item grid = %d", igrd(cell));
        return -1;
    }
    return mgrd(cell);
}

void debug_monster_info(int monster_index)
{
    if (monster_index == ASK_FOR_MONSTER)
        monster_index = _ask_for_monster();
    if (monster_index_invalid(monster_index))
        return;
    const monsters& mon = menv[monster_index];

    mprf_channel(MSGCH_DIAGNOSTICS, "%s (id #%d; type=%d loc=(%d,%d) align=%s)",
                 mon.name(DESC_CAP_THE, true).c_str(), monster_index, mon.type, mon.pos().x,
                 mon.pos().y, _attitude_word(mon.attitude));

    const bool has_base = mon.base_monster != MONS_PROGRAM_BUG;
    mprf_channel(MSGCH_DIAGNOSTICS,
                 "HD=%d (%lu) HP=%d/%d AC=%d EV=%d MR=%d SP=%d energy=%d%s%s num=%d flags=%04lx",
                 mon.hit_dice, static_cast<unsigned long>(mon.experience), mon.hp, mon.max_hp,
                 mon.ac, mon.ev, monster_magic_resistance(mon), mon.speed, mon.energy,
                 has_base ? " base=" : "",
                 has_base ? monster_type_name(mon.base_monster, DESC_PLAIN).c_str() : "",
                 mon.number, static_cast<unsigned long>(mon.flags));

    const coord_def target = mon.target;
    mprf_channel(MSGCH_DIAGNOSTICS, "hab=%s beh=%s(%d) foe=%s(%d) mem=%d target=(%d,%d) god=%s",
                 _habitat_word(mons_type_habitat(mon.type)), _behaviour_word(mon),
                 static_cast<int>(mon.behaviour), _foe_word(mon).c_str(), mon.foe, mon.foe_memory,
                 target.x, target.y, god_display_name(mon.god).c_str());

    mprf_channel(MSGCH_DIAGNOSTICS, "resist: fire=%d cold=%d elec=%d pois=%d neg=%d",
                 monster_res_fire(mon), monster_res_cold(mon), monster_res_elec(mon),
                 monster_res_poison(mon), monster_res_negative_energy(mon));

    mprf_channel(MSGCH_DIAGNOSTICS, "ench: %s", describe_enchantments(mon).c_str());

    std::string spells;
    for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
    {
        const int spell = mon.spells[slot];
        if (spell == SPELL_NO_SPELL)
            continue;
        if (!spells.empty())
            spells += ", ";
        const bool buggy = spell >= NUM_SPELLS || !is_valid_spell(spell);
        spells +=
            make_stringf("%d: %s (%d)", slot, buggy ? "buggy spell" : spell_name_of(spell), spell);
    }
    if (!spells.empty())
        mprf_channel(MSGCH_DIAGNOSTICS, "spells: %s", spells.c_str());

    if ((mon.type == MONS_PLAYER_GHOST || mon.type == MONS_PANDEMONIUM_LORD) && mon.ghost)
        mprf_channel(MSGCH_DIAGNOSTICS, "Ghost damage: %d; brand: %d", mon.ghost->damage,
                     mon.ghost->brand);
}
