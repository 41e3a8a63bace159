// A vampire drinking the blood of a fresh corpse over several turns.
#pragma once

struct item_record;

// Starts drinking from a corpse: a pack slot when from_pack, else a level
// item index. A corpse without blood or a rotten one is refused with a
// message (false); otherwise the first drink is taken and the feeding
// action queued for the corpse's feeding length (true).
bool start_vampire_feeding(int index, bool from_pack);

// The turns a vampire drinks from a corpse of that monster type: weight /
// 450 + 1, the turns past 6 counting half, at most 12.
int vampire_feeding_turns(int monster_type);

// One slice of the blood's effect: the start of the drink (stage below 0),
// a turn of the feeding action (0) or its completion (above 0). Human and
// elf blood heal; other blood acts as the flesh would (clean, contaminated,
// poisonous, rot-inducing, mutagenic). False when the blood ended the drink
// (poisonous or rot-inducing blood); a turn call then stops the feeding
// action itself.
bool vampire_blood_effect(const item_record& corpse, int stage);
