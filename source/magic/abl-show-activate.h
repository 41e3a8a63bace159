// Using one talent: the checks, the failure roll, the effect and, only when
// the effect went through, the costs. The use-ability command calls it.
#pragma once

struct talent;

// True when the ability was used and paid for. A failed roll uses the turn;
// every other false answer (a refusal, a cancelled target) uses nothing.
bool activate_ability(const talent& tal);

// The beam range of a breath ability before targeting; -2 for the others.
int breath_range(int ability);
