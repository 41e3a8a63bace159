// Monster bands: the group a leader brings along when its placement permits
// bands, and the type of each member. Pure decisions over the random number
// generator; monster placement puts the members around the leader.
#pragma once

// The kinds of band, named after what they hold. 15 is not used.
enum band_type
{
    BAND_NONE = 0,
    BAND_KOBOLDS = 1,
    BAND_ORCS = 2,
    BAND_ORC_WARRIOR = 3,
    BAND_ORC_KNIGHT = 4,
    BAND_KILLER_BEES = 5,
    BAND_FLYING_SKULLS = 6,
    BAND_SLIME_CREATURES = 7,
    BAND_YAKS = 8,
    BAND_UGLY_THINGS = 9,
    BAND_HELL_HOUNDS = 10,
    BAND_JACKALS = 11,
    BAND_HELL_KNIGHTS = 12,
    BAND_ORC_HIGH_PRIEST = 13,
    BAND_GNOLLS = 14,
    BAND_BUMBLEBEES = 16,
    BAND_CENTAURS = 17,
    BAND_YAKTAURS = 18,
    BAND_INSUBSTANTIAL_WISPS = 19,
    BAND_OGRE_MAGE = 20,
    BAND_DEATH_YAKS = 21,
    BAND_NECROMANCER = 22,
    BAND_BALRUG = 23,
    BAND_CACODEMON = 24,
    BAND_EXECUTIONER = 25,
    BAND_HELLWING = 26,
    BAND_DEEP_ELF_FIGHTER = 27,
    BAND_DEEP_ELF_KNIGHT = 28,
    BAND_DEEP_ELF_HIGH_PRIEST = 29,
    BAND_KOBOLD_DEMONOLOGIST = 30,
    BAND_NAGAS = 31,
    BAND_WAR_DOGS = 32,
    BAND_GREY_RATS = 33,
    BAND_GREEN_RATS = 34,
    BAND_ORANGE_RATS = 35,
    BAND_SHEEP = 36,
    BAND_GHOULS = 37,
    BAND_DEEP_TROLLS = 38,
    BAND_HOGS = 39,
    BAND_HELL_HOGS = 40,
    BAND_GIANT_MOSQUITOES = 41,
    BAND_BOGGARTS = 42,
    BAND_BLINK_FROGS = 43,
    BAND_SKELETAL_WARRIORS = 44,
    BAND_DRACONIANS = 45,
    BAND_PANDEMONIUM_DEMONS = 46,
    BAND_HARPIES = 47,
    BAND_MERFOLK = 48,
    BAND_AZRAEL = 49,
    NUM_BANDS = 50
};

struct band_choice
{
    band_type band;
    int members; // not counting the leader; 0 with BAND_NONE
};

// The band a leader of that type brings at that power (the request's depth).
// The member count is not cut here: placement takes a count of 0 as no band
// and places at most 19 members.
band_choice choose_band(int leader_type, int power);

// One member's type, drawn afresh for each member; MONS_PROGRAM_BUG for
// BAND_NONE, the unused 15 and any value outside the kinds, which ends the
// member list.
int band_member_type(int band, int power);
