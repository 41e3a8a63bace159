#include "records/chardump_sections.h"

#include "foundation/version.h"
#include "records/chardump.h"
#include "records/chardump_places.h"

REVISION("$Rev: 10534 $");

// Interim: the sentence sections are still to come; each of them writes
// nothing yet, as a section whose subject is absent does.
void dump_hiscore(dump_params&) {}
void dump_stats(dump_params&) {}
void dump_location(dump_params&) {}
void dump_religion(dump_params&) {}
void dump_burden(dump_params&) {}
void dump_hunger(dump_params&) {}
void dump_transform(dump_params&) {}
void dump_gold(dump_params&) {}
void dump_notes(dump_params&) {}
void dump_mutations(dump_params&) {}
void dump_messages(dump_params&) {}
void dump_screenshot(dump_params&) {}
void dump_kills(dump_params&) {}
void dump_overview(dump_params&) {}
void dump_monlist(dump_params&) {}

// The "misc" section gathers the short sentence sections in one.
void dump_misc(dump_params& par)
{
    dump_location(par);
    dump_religion(par);
    dump_burden(par);
    dump_hunger(par);
    dump_transform(par);
    dump_visits(par);
    dump_gold(par);
}
