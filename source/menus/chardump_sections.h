// The sentence sections of the character dump: the score entry, the
// character overview, where the character is and whom it worships, burden,
// hunger, form and gold, the notes, mutations, messages, the view, the kills,
// the dungeon overview and the monsters in view. Each appends its text to
// the dump's; the section table of the dump writer names them.
#pragma once

struct dump_params;

void dump_hiscore(dump_params& par);
void dump_stats(dump_params& par);
void dump_misc(dump_params& par);
void dump_location(dump_params& par);
void dump_religion(dump_params& par);
void dump_burden(dump_params& par);
void dump_hunger(dump_params& par);
void dump_transform(dump_params& par);
void dump_gold(dump_params& par);
void dump_notes(dump_params& par);
void dump_mutations(dump_params& par);
void dump_messages(dump_params& par);
void dump_screenshot(dump_params& par);
void dump_kills(dump_params& par);
void dump_overview(dump_params& par);
void dump_monlist(dump_params& par);
