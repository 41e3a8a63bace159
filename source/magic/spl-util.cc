#include "magic/spl-util.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "foundation/interim_log.h"
#include "world/env.h"
#include "world/terrain.h"
#include "records/notes.h"

REVISION("$Rev: 10470 $");

void spell_miscast(actor*, int, int, int, const std::string&, int, int, const std::string&, bool)
{
    // Interim: see the header.
}

void spell_miscast(actor*, int, int school, int power, int, const std::string&, int, int,
                   const std::string&, bool)
{
    // Interim: see the header.
    note_interim_call("spell_miscast(" + std::to_string(school) + "," + std::to_string(power)
                      + ")");
}

int spell_level_of(int)
{
    return 1; // Interim: see the header.
}

namespace
{
struct spell_name_row
{
    spell_type spell;
    const char* name;
};

// The spells carrying one flag, ascending.
struct spell_flag_list
{
    unsigned flag;
    std::vector<int> spells;
};
} // namespace

static const spell_name_row spell_names[] = {
    {SPELL_NO_SPELL, "nonexistent spell"},
    {SPELL_IDENTIFY, "Identify"},
    {SPELL_TELEPORT_SELF, "Teleport Self"},
    {SPELL_CAUSE_FEAR, "Cause Fear"},
    {SPELL_REMOVE_CURSE, "Remove Curse"},
    {SPELL_MAGIC_DART, "Magic Dart"},
    {SPELL_FIREBALL, "Fireball"},
    {SPELL_APPORTATION, "Apportation"},
    {SPELL_DELAYED_FIREBALL, "Delayed Fireball"},
    {SPELL_STRIKING, "Striking"},
    {SPELL_CONJURE_FLAME, "Conjure Flame"},
    {SPELL_DIG, "Dig"},
    {SPELL_BOLT_OF_FIRE, "Bolt of Fire"},
    {SPELL_BOLT_OF_COLD, "Bolt of Cold"},
    {SPELL_LIGHTNING_BOLT, "Lightning Bolt"},
    {SPELL_BOLT_OF_MAGMA, "Bolt of Magma"},
    {SPELL_POLYMORPH_OTHER, "Polymorph Other"},
    {SPELL_SLOW, "Slow"},
    {SPELL_HASTE, "Haste"},
    {SPELL_PARALYSE, "Paralyse"},
    {SPELL_CONFUSE, "Confuse"},
    {SPELL_INVISIBILITY, "Invisibility"},
    {SPELL_THROW_FLAME, "Throw Flame"},
    {SPELL_THROW_FROST, "Throw Frost"},
    {SPELL_CONTROLLED_BLINK, "Controlled Blink"},
    {SPELL_FREEZING_CLOUD, "Freezing Cloud"},
    {SPELL_MEPHITIC_CLOUD, "Mephitic Cloud"},
    {SPELL_RING_OF_FLAMES, "Ring of Flames"},
    {SPELL_VENOM_BOLT, "Venom Bolt"},
    {SPELL_DUVADIS_TOXIC_RADIANCE, "Duvadi's Toxic Radiance"},
    {SPELL_TELEPORT_OTHER, "Teleport Other"},
    {SPELL_MINOR_HEALING, "Minor Healing"},
    {SPELL_MAJOR_HEALING, "Major Healing"},
    {SPELL_DEATHS_DOOR, "Death's Door"},
    {SPELL_SELECTIVE_AMNESIA, "Selective Amnesia"},
    {SPELL_MASS_CONFUSION, "Mass Confusion"},
    {SPELL_SMITING, "Smiting"},
    {SPELL_DETECT_CURSE, "Detect Curse"},
    {SPELL_SUMMON_SMALL_MAMMALS, "Summon Small Mammals"},
    {SPELL_ABJURATION, "Abjuration"},
    {SPELL_SUMMON_SCORPIONS, "Summon Scorpions"},
    {SPELL_LEVITATION, "Levitation"},
    {SPELL_BOLT_OF_DRAINING, "Bolt of Draining"},
    {SPELL_VIRADEVS_CRYSTAL_SPEAR, "Viradev's Crystal Spear"},
    {SPELL_BOLT_OF_INACCURACY, "Bolt of Inaccuracy"},
    {SPELL_POISONOUS_CLOUD, "Poisonous Cloud"},
    {SPELL_FIRE_STORM, "Fire Storm"},
    {SPELL_DETECT_TRAPS, "Detect Traps"},
    {SPELL_BLINK, "Blink"},
    {SPELL_VUDOREDARES_MYSTIC_BLAST, "Vudoredare's Mystic Blast"},
    {SPELL_SUMMON_SWARM, "Summon Swarm"},
    {SPELL_SUMMON_HORRIBLE_THINGS, "Summon Horrible Things"},
    {SPELL_ENSLAVEMENT, "Enslavement"},
    {SPELL_MAGIC_MAPPING, "Magic Mapping"},
    {SPELL_ANIMATE_DEAD, "Animate Dead"},
    {SPELL_PAIN, "Pain"},
    {SPELL_EXTENSION, "Extension"},
    {SPELL_CONTROL_UNDEAD, "Control Undead"},
    {SPELL_ANIMATE_SKELETON, "Animate Skeleton"},
    {SPELL_VAMPIRIC_DRAINING, "Vampiric Draining"},
    {SPELL_SUMMON_WRAITHS, "Summon Wraiths"},
    {SPELL_DETECT_ITEMS, "Detect Items"},
    {SPELL_ZIDARAVES_REVIVIFICATION, "Zidarave's Revivification"},
    {SPELL_FREEZE, "Freeze"},
    {SPELL_SUMMON_ELEMENTAL, "Summon Elemental"},
    {SPELL_VADADARS_REFRIGERATION, "Vadadar's Refrigeration"},
    {SPELL_STICKY_FLAME, "Sticky Flame"},
    {SPELL_SUMMON_ICE_BEAST, "Summon Ice Beast"},
    {SPELL_VADADARS_ARMOUR, "Vadadar's Armour"},
    {SPELL_CALL_IMP, "Call Imp"},
    {SPELL_REPEL_MISSILES, "Repel Missiles"},
    {SPELL_BERSERKER_RAGE, "Berserker Rage"},
    {SPELL_DISPEL_UNDEAD, "Dispel Undead"},
    {SPELL_FULSOME_DISTILLATION, "Fulsome Distillation"},
    {SPELL_POISON_ARROW, "Poison Arrow"},
    {SPELL_TWISTED_RESURRECTION, "Twisted Resurrection"},
    {SPELL_REGENERATION, "Regeneration"},
    {SPELL_BONE_SHARDS, "Bone Shards"},
    {SPELL_BANISHMENT, "Banishment"},
    {SPELL_VUDODEROS_DEGENERATION, "Vudodero's Degeneration"},
    {SPELL_STING, "Sting"},
    {SPELL_SUBLIMATION_OF_BLOOD, "Sublimation of Blood"},
    {SPELL_TUKIMAS_DANCE, "Tukima's Dance"},
    {SPELL_HELLFIRE, "Hellfire"},
    {SPELL_SUMMON_DEMON, "Summon Demon"},
    {SPELL_DEMONIC_HORDE, "Demonic Horde"},
    {SPELL_SUMMON_GREATER_DEMON, "Summon Greater Demon"},
    {SPELL_CORPSE_ROT, "Corpse Rot"},
    {SPELL_TUKIMAS_VORPAL_BLADE, "Tukima's Vorpal Blade"},
    {SPELL_FIRE_BRAND, "Fire Brand"},
    {SPELL_FREEZING_AURA, "Freezing Aura"},
    {SPELL_LETHAL_INFUSION, "Lethal Infusion"},
    {SPELL_BOLT_OF_IRON, "Bolt of Iron"},
    {SPELL_STONE_ARROW, "Stone Arrow"},
    {SPELL_STONEMAIL, "Stonemail"},
    {SPELL_SHOCK, "Shock"},
    {SPELL_SWIFTNESS, "Swiftness"},
    {SPELL_FLIGHT, "Flight"},
    {SPELL_INSULATION, "Insulation"},
    {SPELL_DETECT_CREATURES, "Detect Creatures"},
    {SPELL_CURE_POISON, "Cure Poison"},
    {SPELL_CONTROL_TELEPORT, "Control Teleport"},
    {SPELL_POISON_AMMUNITION, "Poison Ammunition"},
    {SPELL_POISON_WEAPON, "Poison Weapon"},
    {SPELL_RESIST_POISON, "Resist Poison"},
    {SPELL_PROJECTED_NOISE, "Projected Noise"},
    {SPELL_ALTER_SELF, "Alter Self"},
    {SPELL_DEBUGGING_RAY, "Debugging Ray"},
    {SPELL_RECALL, "Recall"},
    {SPELL_PORTAL, "Portal"},
    {SPELL_AGONY, "Agony"},
    {SPELL_SPIDER_FORM, "Spider Form"},
    {SPELL_DISRUPT, "Disrupt"},
    {SPELL_DISINTEGRATE, "Disintegrate"},
    {SPELL_BLADE_HANDS, "Blade Hands"},
    {SPELL_STATUE_FORM, "Statue Form"},
    {SPELL_ICE_FORM, "Ice Form"},
    {SPELL_DRAGON_FORM, "Dragon Form"},
    {SPELL_NECROMUTATION, "Necromutation"},
    {SPELL_DEATH_CHANNEL, "Death Channel"},
    {SPELL_SYMBOL_OF_TORMENT, "Symbol of Torment"},
    {SPELL_DEFLECT_MISSILES, "Deflect Missiles"},
    {SPELL_ICE_BOLT, "Ice Bolt"},
    {SPELL_ICE_STORM, "Ice Storm"},
    {SPELL_AIRSTRIKE, "Airstrike"},
    {SPELL_SHADOW_CREATURES, "Shadow Creatures"},
    {SPELL_CONFUSING_TOUCH, "Confusing Touch"},
    {SPELL_SURE_BLADE, "Sure Blade"},
    {SPELL_FLAME_TONGUE, "Flame Tongue"},
    {SPELL_PASSWALL, "Passwall"},
    {SPELL_IGNITE_POISON, "Ignite Poison"},
    {SPELL_STICKS_TO_SNAKES, "Sticks to Snakes"},
    {SPELL_CALL_CANINE_FAMILIAR, "Call Canine Familiar"},
    {SPELL_SUMMON_DRAGON, "Summon Dragon"},
    {SPELL_TAME_BEASTS, "Tame Beasts"},
    {SPELL_ENSORCELLED_HIBERNATION, "Ensorcelled Hibernation"},
    {SPELL_METABOLIC_ENGLACIATION, "Metabolic Englaciation"},
    {SPELL_DETECT_SECRET_DOORS, "Detect Secret Doors"},
    {SPELL_SEE_INVISIBLE, "See Invisible"},
    {SPELL_FORESCRY, "Forescry"},
    {SPELL_SUMMON_BUTTERFLIES, "Summon Butterflies"},
    {SPELL_WARP_WEAPON, "Warp Weapon"},
    {SPELL_SILENCE, "Silence"},
    {SPELL_SHATTER, "Shatter"},
    {SPELL_DISPERSAL, "Dispersal"},
    {SPELL_STATIC_DISCHARGE, "Static Discharge"},
    {SPELL_CORONA, "Corona"},
    {SPELL_ZIDARURAS_INTOXICATION, "Zidarura's Intoxication"},
    {SPELL_EVAPORATE, "Evaporate"},
    {SPELL_LEES_RAPID_DECONSTRUCTION, "Lee's Rapid Deconstruction"},
    {SPELL_SANDBLAST, "Sandblast"},
    {SPELL_MAXWELLS_SILVER_HAMMER, "Maxwell's Silver Hammer"},
    {SPELL_CONDENSATION_SHIELD, "Condensation Shield"},
    {SPELL_STONESKIN, "Stoneskin"},
    {SPELL_SIMULACRUM, "Simulacrum"},
    {SPELL_CONJURE_BALL_LIGHTNING, "Conjure Ball Lightning"},
    {SPELL_CHAIN_LIGHTNING, "Chain Lightning"},
    {SPELL_EXCRUCIATING_WOUNDS, "Excruciating Wounds"},
    {SPELL_PORTAL_PROJECTILE, "Portal Projectile"},
    {SPELL_SUMMON_UGLY_THING, "Summon Ugly Thing"},
    {SPELL_PETRIFY, "Petrify"},
    {SPELL_HELLFIRE_BURST, "Hellfire Burst"},
    {SPELL_VAMPIRE_SUMMON, "Vampire Summon"},
    {SPELL_BRAIN_FEED, "Brain Feed"},
    {SPELL_RAKSHASA_SUMMON, "Rakshasa Summon"},
    {SPELL_STEAM_BALL, "Steam Ball"},
    {SPELL_SUMMON_UFETUBUS, "Summon Ufetubus"},
    {SPELL_SUMMON_BEAST, "Summon Beast"},
    {SPELL_ENERGY_BOLT, "Energy Bolt"},
    {SPELL_POISON_SPLASH, "Poison Splash"},
    {SPELL_SUMMON_UNDEAD, "Summon Undead"},
    {SPELL_CANTRIP, "Cantrip"},
    {SPELL_QUICKSILVER_BOLT, "Quicksilver Bolt"},
    {SPELL_METAL_SPLINTERS, "Metal Splinters"},
    {SPELL_MIASMA, "Miasma"},
    {SPELL_SUMMON_DRAKES, "Summon Drakes"},
    {SPELL_BLINK_OTHER, "Blink Other"},
    {SPELL_SUMMON_MUSHROOMS, "Summon Mushrooms"},
    {SPELL_ACID_SPLASH, "Acid Splash"},
    {SPELL_STICKY_FLAME_SPLASH, "Sticky Flame Splash"},
    {SPELL_FIRE_BREATH, "Fire Breath"},
    {SPELL_COLD_BREATH, "Cold Breath"},
    {SPELL_DRACONIAN_BREATH, "Draconian Breath"},
    {SPELL_SUMMON_WATER_ELEMENTALS, "Summon Water Elementals"},
};

static const spell_flag_list spell_flag_lists[] = {
    {SPFLAG_AIM_PATH, {5, 6, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 28, 30, 42, 43, 44, 49, 52, 55, 66, 72, 74, 77, 78, 79, 80, 83, 92, 93, 95, 107, 110, 112, 113, 122, 123, 128, 135, 146, 148, 150, 160, 175, 179, 182, 183, 186, 187, 188, 190, 192, 193, 194, 195, 196}},
    {SPFLAG_AIM_SPOT, {36, 124, 158, 177}},
    {SPFLAG_AIM_SQUARE, {7, 10, 25, 45, 46, 149}},
    {SPFLAG_AIM_DIRECTION, {59, 63}},
    {SPFLAG_BENEFICIAL, {18, 21, 31, 32, 88, 89, 90, 91, 100, 101, 102, 103, 104, 111, 114, 115, 116, 117, 118, 119, 121, 127, 138, 139, 141, 151, 152, 153, 157}},
    {SPFLAG_INDIFFERENT, {11, 39, 54, 87}},
    {SPFLAG_OTHERS_ONLY, {7, 10, 11, 16, 30, 36, 52, 59, 63, 79, 110, 113, 124, 128, 135, 146, 150}},
    {SPFLAG_UNHOLY_MAGIC, {51, 69, 78, 83, 84, 85, 86, 125, 175, 176, 177, 178, 180, 181}},
    {SPFLAG_MAPPING, {47, 53, 61, 99}},
    {SPFLAG_GETAWAY, {2, 24, 30, 39, 48, 109, 129, 144, 190}},
    {SPFLAG_RESTORATIVE, {31, 32, 100}},
    {SPFLAG_AREA_EFFECT, {3, 25, 26, 27, 29, 35, 39, 45, 46, 54, 65, 87, 120, 123, 130, 134, 136, 142, 143, 144, 145, 148, 156}},
    {SPFLAG_COMBAT, {9, 29, 38, 40, 50, 51, 55, 59, 60, 63, 64, 67, 69, 84, 85, 86, 88, 89, 90, 91, 102, 103, 112, 114, 124, 127, 130, 131, 141, 150, 151, 157, 158}},
    {SPFLAG_CARD_EFFECT, {113}},
    {SPFLAG_MONSTER_ONLY, {19, 31, 32, 83, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197}},
    {SPFLAG_NATURAL, {183, 192, 193, 194, 195, 196}},
    {SPFLAG_AUDIBLE, {183, 192, 193, 194, 195, 196}},
    {SPFLAG_TESTING, {0, 107}},
    {SPFLAG_IN_DEVELOPMENT, {112}},
};

const char* spell_name_of(int spell)
{
    for (const spell_name_row& row : spell_names)
        if (row.spell == spell)
            return row.name;
    return spell_names[0].name;
}

unsigned spell_flags_of(int spell)
{
    unsigned flags = 0;
    for (const spell_flag_list& list : spell_flag_lists)
        if (std::binary_search(list.spells.begin(), list.spells.end(), spell))
            flags |= list.flag;
    return flags;
}

static bool helps_or_indifferent(unsigned flags)
{
    return flags & (SPFLAG_BENEFICIAL | SPFLAG_INDIFFERENT);
}

bool spell_is_hostile_targeted(int spell)
{
    const unsigned flags = spell_flags_of(spell);
    return (flags & SPFLAG_TARGETING_MASK) && !helps_or_indifferent(flags);
}

bool spell_is_hostile_area(int spell)
{
    const unsigned flags = spell_flags_of(spell);
    return (flags & SPFLAG_AREA_EFFECT) && !helps_or_indifferent(flags);
}

// Interim: see the header. The spells of the Summoning school, ascending.
static const int summoning_spells[] = {38,  39,  40,  50,  51,  60,  64,  67,  69,
                                       84,  85,  86,  108, 125, 131, 132, 133, 140,
                                       159, 176, 178, 180, 181, 184, 189, 191, 197};

// Interim: see the header. The utility spells, ascending.
static const int utility_spells[] = {
    1,   2,   4,   8,   11,  18,  21,  24,  31,  32,  34,  37,  41,  47,  48,  53,  54,  56,  58,
    61,  62,  73,  75,  76,  81,  88,  89,  90,  91,  94,  96,  97,  98,  100, 101, 102, 103, 104,
    108, 109, 111, 114, 115, 116, 117, 118, 119, 121, 127, 129, 137, 138, 139, 141, 151, 152, 153};

int spell_schools_of(int spell)
{
    return std::binary_search(std::begin(summoning_spells), std::end(summoning_spells), spell)
               ? SPTYP_SUMMONING
               : 0;
}

bool spell_has_school(int spell, int schools) { return (spell_schools_of(spell) & schools) != 0; }

bool spell_lacks_utility_flag(int spell)
{
    return !std::binary_search(std::begin(utility_spells), std::end(utility_spells), spell);
}

bool spell_needs_tracer(int spell)
{
    // Interim: see the header.
    return spell != SPELL_NO_SPELL && spell_lacks_utility_flag(spell)
           && !spell_has_school(spell, SPTYP_SUMMONING);
}

bool add_spell_to_memory(spell_type spell)
{
    int slot = 0;
    while (you.spells[slot] != SPELL_NO_SPELL)
        ++slot; // past the last slot, the array's bound check stops the game
    int letter = 0;
    while (you.spell_letter_slots[letter] != -1)
        ++letter;

    you.spells[slot] = spell;
    you.spell_letter_slots[letter] = slot;
    ++you.spell_count;
    record_journal_note(make_journal_note(NOTE_LEARN_SPELL, spell, 0, "", ""));
    return true;
}

int spell_for_letter(int letter)
{
    // letter_to_index gives other characters back unchanged, and some of
    // those codes would pass for slot numbers.
    if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')))
        return SPELL_NO_SPELL;
    const int index = letter_to_index(letter);
    const int slot = you.spell_letter_slots[index];
    if (slot < 0 || slot >= MAX_KNOWN_SPELLS)
        return SPELL_NO_SPELL;
    return you.spells[slot];
}

void spread_cloud_area(cloud_cell_action action, const coord_def& centre, int power, int number,
                       int type, int whose, int killer, int spread_rate)
{
    // Interim: see the header. Straight steps first, then the diagonals.
    static const int step_order[8] = {2, 6, 4, 0, 1, 3, 5, 7};
    static const coord_def steps[8] = {coord_def(0, -1), coord_def(1, -1), coord_def(1, 0),
                                       coord_def(1, 1),  coord_def(0, 1),  coord_def(-1, 1),
                                       coord_def(-1, 0), coord_def(-1, -1)};
    if (number <= 0 || !in_bounds(centre))
        return;
    std::vector<bool> visited(GXM * GYM, false);
    std::vector<coord_def> queue(1, centre);
    visited[centre.x * GYM + centre.y] = true;
    for (size_t i = 0; i < queue.size() && number > 0; ++i)
    {
        const coord_def here = queue[i];
        const bool open = !grid_is_solid(grd(here)) && cgrid(here) == NO_CLOUD;
        if (open)
        {
            action(here, power, spread_rate, type, whose, killer);
            --number;
        }
        // Clouds spread on only from cells that took one (and the centre),
        // so they never pass through walls.
        if (!open && i > 0)
            continue;
        for (int k : step_order)
        {
            const coord_def next = here + steps[k];
            if (!in_bounds(next) || visited[next.x * GYM + next.y])
                continue;
            visited[next.x * GYM + next.y] = true;
            queue.push_back(next);
        }
    }
}
