// Alchemy: Fulsome Distillation turns a corpse underfoot into a potion by
// the creature and the corpse's freshness, and Evaporate throws a carried
// potion that bursts into a cloud by the potion's kind. The spell cases call
// them; the tables are open to the tests.
#pragma once

struct beam;

// The potion distilled from a corpse of the monster type, before any
// weakening; `big_and_rotten` picks the second column of the table.
int distilled_potion(int monster_type, bool big_and_rotten);
// The potion one step weaker, for a distillation that went badly.
int weakened_potion(int potion);
// Asks about each whole corpse underfoot in turn and turns the first one
// accepted into a potion for the player's pack ("The spell fizzles." when
// none is).
void cast_fulsome_distillation(int power);

// What an evaporated potion becomes: the cloud it bursts into, the flavour
// its aiming tracer uses, its power and whether its effect shows.
struct evaporation
{
    int cloud;
    int tracer;
    int power;
    bool known;
};
// The evaporation of the potion kind at the power; draws from the shared
// generator for the kinds whose cloud is chosen at random.
evaporation evaporation_of(int potion, int power);
// Throws one potion of the pack slot along the aimed beam, where it bursts
// into its cloud. False when the player declined at the line of fire
// ("Okay, then."; the potion is kept).
bool cast_evaporate(int power, beam& bolt, int pack_slot);
