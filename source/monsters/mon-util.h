// Questions asked of a monster type over its species row: its fields, its
// flags and the fixed sets it belongs to, the random parts a row leaves open
// (shouts, speeds, draconian colours), habitats and flight, and the choice of
// a random monster for a terrain feature. A query about a type without a row
// (above 461 or negative) stops with the assertion "smc" unless it names a
// default. The questions asked of one monster record are in
// monsters/monster_queries.h.
#pragma once

#include <cstdint>

struct coord_def;
struct monster_resist_def;

// --- Plain fields -----------------------------------------------------------

// The row's species; 250 (the program bug) for a type without a row.
int mons_species(int type);
// An orc of any kind, the uniques among them: the row's species is the orc.
bool mons_type_is_orc(int type);
int mons_type_holiness(int type);
int mons_type_corpse_kind(int type);
int mons_type_zombie_size(int type);
int mons_type_item_use(int type);
int mons_type_intelligence(int type);
int mons_type_hit_dice(int type);
// The row's hit dice; 0 for a type without a row.
int mons_type_hit_dice_safe(int type);
// The row's habitat; land (0) for a type without a row.
int mons_type_habitat(int type);
// The row's speed.
int mons_type_speed(int type);
// The damage of the type's own attack n; n above 3 reads attack 0.
int mons_type_attack_damage(int type, int n);
// The row's magic resistance is below immunity (5000).
bool mons_type_not_magic_immune(int type);
// (hp per die + random hp per die / 2) x hit dice + fixed hp.
int mons_type_avg_hp(int type);
// The type's resistance record; the program-bug row's all-zero one for a type
// without a row of its own.
const monster_resist_def& mons_type_resists(int type);

// --- Species flags (false for a type without a row) -------------------------

bool mons_type_is_stationary(int type);
bool mons_type_incorporeal(int type);
bool mons_type_unique(int type);
bool mons_type_dual_wielder(int type);
bool mons_type_can_regenerate(int type);
bool mons_type_leaves_skeleton(int type);
bool mons_type_has_blood(int type);

// --- Fixed sets of types ----------------------------------------------------

// Zombies, skeletons, simulacra and the spectral thing.
bool mons_class_is_zombified(int type);
bool mons_class_is_not_zombified(int type);
// The two crystal and silver statues; unless narrow, also the ice statue and
// Roxanne.
bool mons_type_is_statue(int type, bool narrow = false);
// The player ghost and the Pandemonium lord: a monster of either kind is
// made from a ghost record (its name, attack, resistances and spells),
// which its save carries.
bool mons_type_has_ghost_record(int type);
// The giant spore and the ball lightning: it attacks by exploding, and its
// death is that explosion.
bool mons_type_is_exploder(int type);
// The ghoul and the necrophage, which eat the corpses they find.
bool mons_type_eats_corpses(int type);
// The shapeshifter and the glowing shapeshifter, born to change shape.
bool mons_type_is_shapeshifter(int type);
// The blink frog and Prince Ribbit, which feed on translocation: a
// distorting weapon heals them and dispersal leaves them where they are.
bool mons_type_feeds_on_translocation(int type);
// The electric eel and the lava snake, which lie under their liquid and
// come up to strike from afar.
bool mons_type_surfaces_to_strike(int type);
// The gold-pile mimic and the four item mimics.
bool mons_is_mimic(int type);
bool mons_type_is_icy(int type);
bool mons_type_is_skeletal(int type);
// A skeleton of either size, raised from a corpse; mons_type_is_skeletal
// also takes in the skeletal dragon and warrior.
bool mons_type_is_skeleton(int type);
// A simulacrum of either size.
bool mons_type_is_simulacrum(int type);
// Displayed as a digit or '&' and demonic.
bool mons_type_demon_glyph(int type);
// Attacks from afar without spells: the two Fiends of fire, the eyes, the
// statues that shoot and the mermaid genus.
bool mons_type_attacks_from_afar(int type);
// The type's species leaves a corpse that can be raised.
bool mons_type_zombifiable(int type);
// Enchantments can confuse it: not magic immune, neither nonliving nor plant.
bool mons_type_is_confusable(int type);
bool mons_type_amphibious(int type);
bool mons_type_rock_habitat(int type);
// A monster of the type can move through the feature: one that is not solid,
// and for a rock dweller also secret doors, the walls of rock, stone and
// clear rock, idols and statues, but never permanent rock.
bool mons_type_can_pass(int type, int feature);
// It can follow the player through stairs: not a zombified class.
bool mons_type_can_use_stairs(int type);

// --- Random parts -----------------------------------------------------------

// The shout kind; a random kind for the types that shout at random, and with
// `alternative` also for a type whose kind is the demon taunt. Drawn anew at
// every call.
int mons_type_shout(int type, bool alternative = false);
// The noise a shout of the kind makes.
int shout_loudness(int kind);
// The speed a new monster of the type gets: the abominations and the beast
// draw theirs, every other type has its row's speed.
int mons_type_random_speed(int type);
// The speed of a zombie made from the type: 2 slower, at least 3.
int mons_type_zombie_speed(int type);
// The sum over count dice of base + random2(random + 1); 0 for no dice.
int hit_points_roll(int count, int base, int random);
// One of the eight coloured draconians 313..320.
int random_draconian_colour();
// A draconian of a class that cannot come in the colour: only the scorcher
// is never white.
bool draconian_colour_incompatible(int class_type, int colour_type);

// --- Habitats and flight ----------------------------------------------------

// The habitat that lives in a grid feature: water, rock, lava or land.
int feature_habitat(int feature);
// The feature a habitat lives in best: deep water, lava, rock wall or floor.
int habitat_preferred_feature(int habitat);
// The row's habitat with the amphibious ones read as land and water.
int mons_type_primary_habitat(int type);
// Where an amphibious or rock-dwelling type may also stand.
int mons_type_secondary_habitat(int type);
// 1 levitates, 2 flies, 0 neither.
int mons_type_flight_kind(int type);

// A cell of the actual feature suits a creature whose habitat feature is the
// wanted one: floor takes the floor-like features and shallow water, a rock
// wall the walls (permanent rock only for a permanent-rock habitat), deep
// water also shallow water and the blue fountain.
bool feature_compatible(int wanted, int actual);

// A monster of the type may stand on the feature: it suits the feature of the
// type's primary or secondary habitat, or the monster is over deep water or
// lava by flying (flight kind 1) or by levitating (2) while it is not
// paralysed. A flight of -1 means the type's own. The fire elemental never
// stands on a watery feature.
bool class_habitable_grid(int type, int feature, int flight = -1, bool paralysed = false);

// A random type that lives in the habitat of the feature, every type of that
// habitat with equal chance. The lists are built on the first call.
int random_monster_for_feature(int feature);
// The same for the feature at a cell of the level.
int random_monster_for_cell(const coord_def& cell);

// --- Spells and attitudes ---------------------------------------------------

// Smiting, or a spell of the Summoning school: cast without a beam.
bool spell_needs_no_beam(int spell);
// Neither a utility spell nor a summoning.
bool monster_spell_is_offensive(int spell);
// Good neutral and friendly monsters do not attack the player.
bool attitude_wont_attack(int attitude);
bool attitudes_allied(int a, int b);

// Membership of a type in one of three fixed sets: 0 the types whose corpses
// give extra blood, 1 the fast-regenerating types, 2 the types whose wounds
// are never shown (the zombified types but the spectral thing, and both
// rakshasas). Any other set: false.
bool monster_type_in_kind_set(int type, int set);
