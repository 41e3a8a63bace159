// Skill training: practising a skill turns experience from the player's
// pool into skill points, raises the skill's level when enough points are
// gathered, and keeps the cost level (which makes training dearer as the
// character learns more), the ranking of skills and the title up to date.
// Every use of a skill anywhere in the game trains it only through
// practise_skill.
#pragma once

// Exercises the skill (0..49) count times, each time drawing on the pool;
// the sum of the skill points added, 0 when nothing changed.
int practise_skill(int skill, int count);

// The total of skill points from which a cost level 1..27 applies.
int skill_cost_needed(int level);
// Sums the points of the skills 0..39 into `you.total_skill_points` and sets
// `you.skill_cost_level` from the total; at character creation, after
// loading and by wizard commands.
void calc_total_skill_points();
// Ranks each skill among the skills of its level by its progress towards
// the next level (aptitude-scaled points; ties by skill number) into
// `you.skill_order`, 0 the furthest on; the skill screens show it.
void compute_skill_order();
