// Skill numbers, names, aptitudes and titles.
#pragma once

// Interim: only the first skill, the weapon skills and the count that sizes the tables indexed
// by skill (skills 0..39 are in use); names, aptitudes and titles are still
// to come.
enum skill_type
{
    SK_FIGHTING = 0,
    SK_SHORT_BLADES = 1,
    SK_LONG_BLADES = 2,
    SK_AXES = 4,
    SK_MACES_FLAILS = 5,
    SK_POLEARMS = 6,
    SK_STAVES = 7,
    SK_SLINGS = 8,
    SK_BOWS = 9,
    SK_CROSSBOWS = 10,
    SK_DARTS = 11,
    SK_THROWING = 12,
    SK_TRANSLOCATIONS = 30,
    NUM_SKILLS = 50
};

// The highest level a skill reaches.
constexpr int MAX_SKILL_LEVEL = 27;
