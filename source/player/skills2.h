// Skill numbers, names, aptitudes and titles.
#pragma once

// Interim: only the first skill and the count that sizes the tables indexed
// by skill (skills 0..39 are in use); names, aptitudes and titles are still
// to come.
enum skill_type
{
    SK_FIGHTING = 0,
    NUM_SKILLS = 50
};

// The highest level a skill reaches.
constexpr int MAX_SKILL_LEVEL = 27;
