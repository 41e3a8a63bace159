// The spell miscast: magic gone wrong on the player or a monster. Failed
// casts, memorising from dangerous books, traps, chaotic weapons, a dying
// mummy's curse, the gods' wrath and Xom construct a spell_miscast; the
// construction itself chooses a school and a severity and runs one effect,
// built from the primitives below. The object then only carries the context
// (who is blamed, the texts, one beam) to the effect routines, and lets an
// effect that would kill the player beyond the allowed margin replace itself
// by a fresh miscast.
#pragma once

#include <string>

#include "combat/beam.h"
#include "world/cloud.h"

class actor;

// Sources besides a monster index (0..349), NON_MONSTER (the player) and a
// god as its negated number.
constexpr int ZOT_TRAP_MISCAST = 352;
constexpr int SELF_KNOWN_MISCAST = 353;   // the target is its own source
constexpr int SELF_UNKNOWN_MISCAST = 354; // the same, unknown to the player
constexpr int MISC_KNOWN_MISCAST = 355;   // some other cause the player knows
constexpr int MISC_UNKNOWN_MISCAST = 356; // some other cause the player does not know

// How deep the lethality re-rolls may nest.
constexpr int MAX_RECURSE = 100;

// When an empty effect text says "Nothing appears to happen.".
enum nothing_happens_when_type
{
    NO_EFFECT_DEFAULT = 0, // when the source is known and the target seen
    NO_EFFECT_NEVER = 1,
    NO_EFFECT_ALWAYS = 2
};

// The message channel of heard effect texts.
constexpr int MISCAST_SOUND_CHANNEL = 10;

class spell_miscast
{
public:
    // A miscast of one school with power and failure margin.
    spell_miscast(actor* target, int source, int school, int pow, int fail,
                  const std::string& cause, int no_effect_rule = NO_EFFECT_DEFAULT,
                  int lethality_margin = 0, const std::string& hand_text = "",
                  bool hand_has_plural = true);
    // A miscast of one school at a fixed severity 0..3.
    spell_miscast(actor* target, int source, int school, int level, const std::string& cause,
                  int no_effect_rule = NO_EFFECT_DEFAULT, int lethality_margin = 0,
                  const std::string& hand_text = "", bool hand_has_plural = true);
    // A miscast of one of the spell's schools with power and failure margin;
    // an empty cause gets the default one.
    spell_miscast(actor* target, int source, spell_type spell, int pow, int fail,
                  const std::string& cause = "", int no_effect_rule = NO_EFFECT_DEFAULT,
                  int lethality_margin = 0, const std::string& hand_text = "",
                  bool hand_has_plural = true);
    ~spell_miscast();

    spell_miscast(const spell_miscast&) = delete;
    spell_miscast& operator=(const spell_miscast&) = delete;

    // Runs the miscast once more with the stored context: a new school for
    // the spell and random forms, a new severity for the power form.
    void do_miscast();

    // The effect routines' services: shows the run's text once, and replaces
    // an effect that would leave the player within the lethality margin.
    void show_message(bool suppress_nothing_happens);
    bool reroll_if_lethal(int damage);

    // The primitives the school effects are built from; those answering a
    // bool answer false when the lethality re-roll replaced the effect.
    bool hurt_target(int damage, int flavour);
    bool explode_beam();
    bool make_cloud(cloud_type type, int power, int size, int spread_rate);
    bool stat_loss(int stat, int amount);
    void apply_potion_effect(int potion_type, int power);
    bool summon_near_target(int monster_type, int abjuration, bool alert);
    void banish_or_distort();
    bool sound_reaches_player() const;
    static bool player_has_hair(const actor* who);
    static std::string hair_word(const actor* target, bool& plural);
    void set_glow_texts();
    // The two recurring text patterns: strange energies (player and seen
    // monster texts) and saturation (player only, printed at once, adding to
    // the contamination without its messages).
    void set_strange_energies_texts();
    void saturate_with_energies();

    actor* target;
    int source;
    std::string cause_text;
    int spell;
    int school;
    int pow;
    int fail;
    int level;
    int kc;
    int kt;
    int no_effect_rule;
    int lethality_margin;
    std::string hand_text;
    bool hand_has_plural;
    int blamed_index = NON_MONSTER;
    actor* act_source = nullptr;
    bool source_visible = false;
    bool target_visible = false;
    ::beam beam;
    std::string text_for_all;
    std::string text_for_player;
    std::string text_for_monster;
    std::string text_for_seen_monster;
    std::string text_for_unseen_monster;
    int text_channel = 0;
    int recursion_depth = 0;
    // The school and severity of the latest run (-1 before any, or for a
    // severity roll of nothing).
    int run_school = -1;
    int run_level = -1;
    bool did_msg = false;

private:
    void check_and_run();
    void setup();
    std::string default_cause() const;
    int choose_school() const;
    // -1 when the severity roll comes out as nothing.
    int choose_level() const;
    void reset_run();
    void run_school_effects(int which_school, int severity);

    // The effects of each school at a severity 0..3.
    void conjuration_effects(int severity);
    void enchantment_effects(int severity);
    void translocation_effects(int severity);
    void summoning_effects(int severity);
    void divination_effects_player(int severity);
    void divination_effects_monster(int severity);
    void necromancy_effects(int severity);
    void transmutation_effects(int severity);
    void fire_effects(int severity);
    void ice_effects(int severity);
    void earth_effects(int severity);
    void air_effects(int severity);
    void poison_effects(int severity);
};

// The severity of a miscast from power and failure margin: -1 when it comes
// to nothing, else 0..3.
int miscast_severity(int pow, int fail);

// Tests watch every miscast as it is constructed, after its blame and cause
// are settled and before its first run; none is set in the game.
typedef void (*spell_miscast_observer)(const spell_miscast& miscast);
void set_spell_miscast_observer(spell_miscast_observer observer);
