// Skill training bookkeeping: the skill cost level that the total of the
// player's skill points reaches, which makes training dearer as the
// character learns more.
#pragma once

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
