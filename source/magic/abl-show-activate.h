// Using one talent: the checks, the failure roll, the effect and, only when
// the effect went through, the costs. The use-ability command calls it.
#pragma once

struct beam;
struct talent;
struct target_choice;

// True when the ability was used and paid for. A failed roll uses the turn;
// every other false answer (a refusal, a cancelled target) uses nothing.
bool activate_ability(const talent& tal);

// The beam range of a breath ability before targeting; -2 for the others.
int breath_range(int ability);

// Aims the ability's beam, its range set first unless `range` is 0 (the
// beam keeps its own); false (after "Okay, then.") when the player
// cancelled.
bool aim_ability(beam& bolt, target_choice& spelld, int range);
