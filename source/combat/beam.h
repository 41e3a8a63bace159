// Bolts, beams and explosions: the beam record that every bolt, ray,
// missile, breath and explosion is filled into and fired as, the flavours
// and kill types, the firing loop and its tracer dry run, and the zap table
// they are set up from. The free functions of the beam's parts have headers
// of their own name: enchantments on monsters (beam_enchant.h), explosions
// (beam_explode.h), a beam meeting a monster (beam_monster.h), terrain
// (beam_terrain.h) and tracers (beam_tracer.h).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "world/beam_flavours.h"
#include "world/los_ray.h"

// A firer index standing for an unnamed friendly source.
constexpr int ANONYMOUS_FRIEND = -1999;
// A to-hit value that never misses.
constexpr int HIT_ALWAYS = 1500;

// The items on a cell meet the flavour: each item of the class it threatens
// loses one unit with `chance` in 100; true when anything was destroyed.
bool expose_floor_items_to_element(beam_type flavour, const coord_def& where, int chance);
// The pack meets the flavour: units of the threatened class are destroyed
// one at a time with `chance` in 100; true when anything was destroyed.
bool expose_items_to_element(beam_type flavour, int chance);

// A tracer's count of one side of the firer (its foes or its friends): the
// creatures met in the path, their summed power, how many would be harmed
// and how many helped, and whether the player has agreed to go on.
struct tracer_info
{
    int count = 0;
    int power = 0;
    int hurt = 0;
    int helped = 0;
    bool agreed = false;

    void reset() { *this = tracer_info(); }
    tracer_info& operator+=(const tracer_info& other)
    {
        count += other.count;
        power += other.power;
        hurt += other.hurt;
        helped += other.helped;
        agreed = agreed || other.agreed;
        return *this;
    }
};

// How an enchantment fared on a monster.
enum enchant_result
{
    ER_RESISTED = 0,   // its magic resistance won
    ER_UNAFFECTED = 1, // the effect cannot apply
    ER_AFFECTED = 2,   // applied, or nothing left to report
    ER_HANDLED = 3,    // the effect printed its own outcome
};

class actor;
struct monsters;
struct item_record;
struct target_choice;
struct beam;

// The largest explosion radius.
constexpr int EXPLOSION_RADIUS_CAP = 9;
// The cheapest path cost from an explosion's centre to each offset,
// indexed [x + 9][y + 9] for offsets -9..9; INT_MAX marks an unreached cell.
typedef int explosion_cost_map[2 * EXPLOSION_RADIUS_CAP + 1][2 * EXPLOSION_RADIUS_CAP + 1];

// Hooks a caller may hang on a beam, called in vector order.
// A range hook may change the range cost of hitting an actor; true stops
// asking the later hooks.
typedef bool (*beam_range_hook)(beam& bolt, actor* victim, int& cost);
// A damage hook may change the damage and fill the message; true cancels
// the hit.
typedef bool (*beam_damage_hook)(beam& bolt, actor* victim, int& damage, std::string& message);
// A hit hook is told of every hit: the damage done and the corpse left (-1
// none).
typedef bool (*beam_hit_hook)(beam& bolt, actor* victim, int damage, int corpse);

// A beam filled in by its caller and fired, or traced as a dry run. A plain
// value: copying copies every field, the item and the special explosion as
// pointers (the beam owns neither).
struct beam
{
    int range = -2;           // -1: not set, LOS_RADIUS when fired
    unsigned int glyph = '*'; // 0: cannot be seen
    int colour = 0;
    beam_type flavour = BEAM_MAGIC;
    beam_type base_flavour = BEAM_MAGIC;
    bool drop_item = false;      // the item lands where the flight ends
    item_record* item = nullptr; // the thrown or fired item
    coord_def source;
    coord_def target;
    dice_def damage;
    int effect_power = 0; // power of enchantments
    int to_hit = 0;
    killer_type killer = KILL_MISC;
    int ex_size = 0; // explosion radius
    int firer_index = NON_MONSTER;
    std::string name;
    std::string brief_name;
    bool passes_through = false; // goes on through the creatures it hits
    bool is_explosion = false;
    bool bursts_into_cloud = false;
    bool aimed_at_spot = false;   // never passes the target cell
    std::string cause_text;       // death cause when it kills the player
    bool touches_nothing = false; // only drawn
    bool harms_items = true;
    bool known_effect = true;
    int draw_delay_ms = 15;
    beam* special_explosion = nullptr; // explodes where this one stops
    std::vector<beam_range_hook> range_hooks;
    std::vector<beam_damage_hook> damage_hooks;
    std::vector<beam_hit_hook> hit_hooks;
    bool effect_noticed = false; // an obvious effect happened
    bool seen_by_player = false;
    std::vector<coord_def> path; // the cells visited, in order
    int range_spent = 0;
    bool is_tracer = false; // a dry run that only counts
    bool aimed_at_feet = false;
    bool message_shown = false;
    bool reached_target = false;
    bool in_explosion_phase = false;
    bool firer_is_clever = false;
    bool firer_sees_invisible = false;
    int firer_attitude = 0;     // 0 hostile, 1 neutral, 2 good neutral, 3 friendly
    int foe_percent_needed = 0; // share of foes a monster requires to fire
    tracer_info foe_tally;
    tracer_info friend_tally;
    bool ray_chosen = false; // targeting chose the ray
    bool cancelled = false;  // the player declined a prompt
    bool player_agreed_self_hit = false;
    int bounce_count = 0;
    coord_def last_bounce_cell;
    int reflection_count = 0;
    int last_reflector = -1;
    bool target_is_position = false; // pos() answers target
    bool always_hits = false;
    los_ray ray;
    int tile = -1;
    std::set<std::string> shown_messages;

    // Firing.
    void fire();
    void initialise_fire();
    void affect_cell();
    void affect_cell_at(const coord_def& cell);
    void draw_at(const coord_def& cell);
    void find_path_ray();
    void apply_firing_conduct();
    void restore_after_trace(const beam& saved);

    // Queries.
    coord_def pos() const;
    bool is_enchantment() const;
    bool is_invisible() const;
    bool is_blockable() const;
    bool is_fiery() const;
    bool affects_wall(int feature) const;
    bool bounces_off(int feature) const;
    bool stops_at_target() const;
    int kill_category() const;
    actor* agent() const;
    killer_type effect_killer() const;
    bool is_players() const; // killer 1, 3 or 5
    int source_index() const;

    // Modifiers.
    void stop() { range_spent = range; }
    void roll_flavour();
    void message_once(int channel, const std::string& text);
    bool apply_damage_hooks(actor* victim, int& dmg, std::vector<std::string>& messages);

    // Aiming and tracing.
    void set_target(const target_choice& choice);
    void turn_back();
    void set_agent(actor* who);
    bool is_helpful() const;
    bool harms_monster(const monsters& mon) const;
    bool monster_immune(const monsters& mon) const;
    bool harmless_to_player() const;
    void tally_effect(const monsters& mon);
    void confirm_first_hit(const monsters& mon);
    void trace_monster(monsters& mon);
    void trace_monster_damage(monsters& mon);
    void trace_monster_enchantment(monsters& mon);
    void trace_player();
    bool reaches_player() const;
    bool guess_invisible_player();

    // Effects on monsters.
    void affect_monster(monsters& mon);
    bool reaches_monster_in_wall(const monsters& mon) const;
    bool damage_to_monster(monsters& mon, int& rolled, int& after_armour, int& final_damage,
                           std::vector<std::string>& messages);
    int range_cost_of_hit(actor* victim);
    bool run_hit_hooks(actor* victim, int dmg, int corpse);
    void after_monster_damage(monsters& mon, int dmg);
    // Disintegration and nukes crumble the crystal and silver statues; true
    // when the beam dealt with the monster.
    bool destroy_statue(monsters& mon);
    void enchantment_hits_monster(monsters& mon);
    enchant_result try_enchant_monster(monsters& mon);
    // Magic resistance may turn the enchantment away.
    bool is_resistible() const;
    void paralyse_monster(monsters& mon);
    void petrify_monster(monsters& mon);

    // Effects on the player, shields and reflection.
    void affect_player();
    void affect_player_enchantment();
    // Dodged, blocked or reflected: the beam then does nothing to the player.
    bool player_blocks();
    // The monster's shield blocked or reflected the beam.
    bool monster_blocks(monsters& mon);
    // Sends the beam back where it came from.
    void reflect();
    // The shield reflects while the beam still has range left.
    bool shield_reflects(const item_record* shield) const;
    // Damages the player with the death cause that names who is to blame.
    void hurt_player(int dmg);

    // Walls, the floor, and the end of flight.
    void affect_wall();
    void affect_floor();
    void finish_beam();
    bool explode(bool show_more = true, bool skip_centre = false);

    // Explosions and what beams leave on the floor.
    void explosion_message();
    void map_explosion(explosion_cost_map& map, const coord_def& offset, int cost, int radius,
                       bool stop_at_statues, bool stop_at_walls) const;
    // The cells an explosion of the radius around target reaches, in the
    // order they are drawn and affected.
    std::vector<coord_def> explosion_cells(int radius, bool skip_centre) const;
    void floor_clouds_at();
    void explosion_clouds_at();

    // Walls, bounces and the landing missile.
    void affect_special_wall();
    void bounce();
    void drop_object();

    // Names.
    std::string display_name() const;
    std::string firer_name() const;
};

// The firing loop itself: set-up, flight, end of flight.
void fire_beam(beam& bolt);

// Dice that roll about max in total over num dice, the remainder rounded up
// at random in proportion.
dice_def calc_dice(int num, int max);

// A one-cell flash of the colour on the actor's cell (the player's for
// null); a monster's only when forced or perceived. Colour -1 is 39.
void flash_at_actor(int colour, const actor* who, bool force);
// The flash of the element colour that belongs to an enchantment flavour.
void flash_enchantment_at_actor(int flavour, const actor* who, bool force);

// A temporary beam of the flavour and power from the agent, applied to the
// monster as an enchantment; true when its effect was noticed.
bool enchant_monster_by_flavour(monsters& mon, actor* agent, beam_type flavour, int power);
// A needle poisons the monster by the levels and may make it convulse;
// true when convulsion damage was rolled.
bool poison_needle_hits_monster(actor* agent, monsters& mon, int kill_category, int levels);
