// The attack flavours of monsters' blows, one row each over many seeded
// blows: the extra damage and what cuts it, the messages seen and unseen,
// and the side effects on a player defender and on a monster defender.
// Also the hit message of a monster's blow.
#include <climits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat/melee_flavours.h"
#include "combat/ouch.h"
#include "combat_fixture.h"
#include "foundation/format.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player_rules/player_conditions.h"
#include "world/los.h"

namespace
{
// Where the fights of the table stand: next to the player, or out of its
// sight.
const coord_def player_cell(40, 35);
// The attacker stands next to both the player at (40, 35) and the monster defender at (42, 35), so
// one cell serves for either kind of fight.
const coord_def attacker_cell(41, 35);
const coord_def defender_cell(42, 35);
const coord_def far_attacker_cell(10, 10);
const coord_def far_defender_cell(11, 10);

// No monster type can clash with this value, because -1 in a monster's type field marks an empty
// slot; see clear_monsters and refresh.
constexpr int PLAYER = -1; // the defender column: the player

// How many of a row's blows must change the probed value: none, at least one, or every one.
// SOMETIMES sets no upper limit, so a row where every blow happens to land still passes.
enum how_often
{
    NEVER,
    SOMETIMES,
    ALWAYS
};

// run_row calls the setup before each blow, after both fighters are restored. It reads the probe
// just before and just after the blow, and any difference counts as one change, whichever way the
// value moved.
typedef void (*setup_fn)(monsters& attacker, actor& defender);
typedef int (*probe_fn)(const monsters& attacker, const actor& defender);

// Rows without special needs still name a function, because run_row calls the setup and probe
// pointers without testing them for null.
void no_setup(monsters&, actor&) {}
// Being constant, it can never report a change, so its rows say NEVER and rest on their damage
// bounds and texts instead.
int no_probe(const monsters&, const actor&) { return 0; }

// Messages must then say "It" instead of the attacker's name. refresh clears all enchantments, so
// this one is added anew for each blow.
void make_invisible(monsters& attacker, actor&)
{
    add_enchantment(attacker, monster_enchantment(ENCH_INV, 1, KC_OTHER, 100));
}
// Fixes the hit dice behind the electricity and fire rows' bounds: with 12, fire on the player is
// expected to add 12 to 23 and electricity 12 to 17.
void strong_attacker(monsters& attacker, actor&) { attacker.hit_dice = 12; }
void one_hit_die(monsters& attacker, actor&) { attacker.hit_dice = 1; }
// The attacker is hurt too: refresh leaves it at 100 of 100, and only below its maximum can
// healing show in attacker_hp. The player drops to 2500 of 5000, a monster to 50 of 100.
void hurt_defender(monsters& attacker, actor& defender)
{
    attacker.hp = 50;
    if (defender.atype() == ACT_PLAYER)
        you.hp = you.hp_max / 2;
    else
        static_cast<monsters&>(defender).hp = 50;
}
// Same wounds as in the plain vampiric rows, so the added enchantment is the only reason left for
// the attacker not to heal. The cast requires a row whose defender is a monster.
void summoned_hurt_defender(monsters& attacker, actor& defender)
{
    hurt_defender(attacker, defender);
    add_enchantment(static_cast<monsters&>(defender),
                    monster_enchantment(ENCH_ABJ, 0, KC_OTHER, 100));
}
// Runs before every blow, so the stack is back at 20 each time and repeated thefts cannot empty
// it. The slot is cleared first so that nothing from the previous blow lingers in it.
void food_in_pack(monsters&, actor&)
{
    item_record& food = you.inv[0];
    food.clear();
    food.base_type = OBJ_FOOD;
    food.sub_type = FOOD_BREAD_RATION;
    food.quantity = 20;
    food.link = 0;
}

// The player probes ignore their arguments and read the global player, so they only make sense in
// rows whose defender is PLAYER. refresh_player resets the values they watch before each blow.
int player_poison(const monsters&, const actor&) { return you.duration[DUR_POISONING]; }
int player_confusion(const monsters&, const actor&) { return you.duration[DUR_CONF]; }
int player_disease(const monsters&, const actor&) { return you.disease; }
int player_str(const monsters&, const actor&) { return you.stat_str; }
int player_dex(const monsters&, const actor&) { return you.stat_dex; }
int player_experience(const monsters&, const actor&) { return static_cast<int>(you.experience); }
int player_nutrition(const monsters&, const actor&) { return you.nutrition; }
int player_rot(const monsters&, const actor&) { return you.rotting; }
int player_flames(const monsters&, const actor&) { return you.duration[DUR_LIQUID_FLAMES]; }
// A sting may paralyse or slow, and the row accepts either. Both durations start at 0, so the sum
// rises whichever one is set.
int player_held(const monsters&, const actor&)
{
    return you.duration[DUR_PARALYSIS] + you.duration[DUR_SLOW];
}
// Which mutation appears is random, so the levels of all of them are added up. refresh_player
// zeroes them, so a single gained level moves the total from 0 to 1.
int player_mutations(const monsters&, const actor&)
{
    int total = 0;
    for (int level : you.mutations)
        total += level;
    return total;
}
int player_food(const monsters&, const actor&) { return you.inv[0].quantity; }
int player_hp(const monsters&, const actor&) { return you.hp; }
int attacker_hp(const monsters& attacker, const actor&) { return attacker.hp; }
int attacker_hit_dice(const monsters& attacker, const actor&) { return attacker.hit_dice; }
// Packs the cell into one number so that a move shows as a changed int: (41, 35) gives 4135.
// Different cells give different numbers as long as y stays below 100.
int attacker_place(const monsters& attacker, const actor&)
{
    return attacker.pos().x * 100 + attacker.pos().y;
}
// The cast is unchecked, so this probe and defender_sick belong only in rows with a monster
// defender.
int defender_berserk(const monsters&, const actor& defender)
{
    return has_enchantment(static_cast<const monsters&>(defender), ENCH_BERS);
}
int defender_sick(const monsters&, const actor& defender)
{
    return has_enchantment(static_cast<const monsters&>(defender), ENCH_SICK);
}
int defender_max_hp(const monsters&, const actor& defender) { return defender.max_hit_points(); }

// One fight and what is demanded of it. The rows are filled by position, so a field added or moved
// here must be added or moved in every row of the table too.
struct flavour_row
{
    const char* label;
    int flavour;
    int attack_type;
    int attacker_type;
    int defender_type; // PLAYER or a monster type
    // Used both as the damage already done by the blow and as the attack's own damage; 0 tests a
    // flavour that works without a wound.
    int damage;
    setup_fn setup;
    probe_fn probe;
    how_often effect;
    // Inclusive limits that no blow may break. They need not be reached, so a row passes if its
    // blows stay well inside them.
    int extra_least;
    int extra_most;
    const char* must;  // seen in some blow ("" for no demand)
    const char* never; // seen in no blow; "" for no text at all, null for no demand
    bool far;          // the fight happens out of the player's sight
};

// What many blows of one row did.
struct outcome
{
    // Starts at the far ends of int, so the first blow replaces both whatever its extra damage is.
    int extra_least = INT_MAX;
    int extra_most = INT_MIN;
    // The number of blows that moved the probed value, not the size of the change.
    int changed = 0;
    // A set, so a message repeated by many blows is kept once and a failure prints a short list.
    std::set<std::string> texts;
};

// Runs one table row as many separate blows: run_row restores both fighters, applies the row's
// setup, strikes through mons_apply_attack_flavour alone, and gathers extra damage, probe changes
// and texts into an outcome. The helpers are static and work on the global player, monster list
// and grid, so whatever a blow leaves behind must be undone by the refresh functions or
// clear_monsters.
class MeleeFlavoursTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        you.hp = you.hp_max = 5000;
        // Throws away whatever the set-up itself posted, so that the first blow is not credited
        // with it.
        take_messages();
    }

    void TearDown() override { CombatTest::TearDown(); }

    // All rows run inside one test, so SetUp does not come between them and the previous row's
    // fighters have to be removed by hand.
    static void clear_monsters()
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1)
            {
                // The cell is freed only if it still points back at this monster, so another
                // monster's entry is never wiped. The bounds test comes first because the position
                // is used as a grid index.
                if (in_bounds(menv[i].pos()) && mgrd(menv[i].pos()) == i)
                    mgrd(menv[i].pos()) = NON_MONSTER;
                menv[i] = monsters();
            }
    }

    // A monster of the type as its species row makes it, on its cell, with
    // 100 hit points to heal or lose; one that died or left comes back.
    static void refresh(monsters& mon, int type, const coord_def& where)
    {
        // A type of -1 means the last blow killed or removed the monster. It is rebuilt in the
        // same slot, which keeps run_row's references valid, and is written into the grid here
        // because the position already matches and the move below is skipped.
        if (mon.type == -1)
        {
            mon = monsters();
            mon.type = type;
            mon.position = where;
            mgrd(where) = monster_index(mon);
        }
        // Must come after the type is set and before the hit points, which replace whatever the
        // species row gave.
        fill_monster_from_species(mon);
        mon.enchantments.clear();
        mon.hp = mon.max_hp = 100;
        mon.behaviour = BEH_SEEK;
        if (mon.pos() != where)
            mon.move_to_pos(where);
    }

    // Undoes what a blow may do to the player, so that blows stay independent and each probe
    // starts from a known value. A new flavour that touches another player field needs a reset
    // here as well.
    static void refresh_player()
    {
        you.duration.init(0);
        you.disease = 0;
        you.rotting = 0;
        // Current and maximum are set together, so drained strength comes back in full before the
        // next blow.
        you.stat_str = you.stat_str_max = 10;
        you.stat_dex = you.stat_dex_max = 10;
        you.hp = you.hp_max = 5000;
        you.nutrition = 6000;
        you.experience = 2000;
        you.mutations.init(0);
        you.banished = false;
        // Distortion may have sent the player elsewhere.
        if (you.pos() != player_cell)
        {
            you.move_to_pos(player_cell);
            // Sight depends on where the player stands, and the seen and unseen messages depend on
            // sight, so it is worked out again after the move.
            update_player_los();
        }
    }

    // Plays the given number of independent blows of one row. The order inside the loop matters:
    // refresh, setup, new context, first probe, blow, second probe.
    static outcome run_row(const flavour_row& r, int blows)
    {
        clear_monsters();
        const coord_def from = r.far ? far_attacker_cell : attacker_cell;
        const coord_def to = r.far ? far_defender_cell : defender_cell;
        monsters& attacker = put_fighter(r.attacker_type, from);
        monsters* defender_mon =
            r.defender_type == PLAYER ? nullptr : &put_fighter(r.defender_type, to);
        // Lets setups and probes take either kind of defender. The cast gives both arms of the
        // choice the common type actor.
        actor& defender = defender_mon ? static_cast<actor&>(*defender_mon) : you;
        update_player_los();

        outcome out;
        for (int blow = 0; blow < blows; ++blow)
        {
            refresh_player();
            refresh(attacker, r.attacker_type, from);
            if (defender_mon)
                refresh(*defender_mon, r.defender_type, to);
            // After the refreshes, which would otherwise wipe out what it sets.
            r.setup(attacker, defender);

            // A new context for each blow, so extra damage and the effect message never carry
            // over, and built after the setup so that it starts from the prepared fighters.
            melee_context attk(&attacker, &defender, true);
            // No to-hit or damage roll happens here; the flavour is handed a finished blow of
            // exactly this damage.
            attk.damage_done = r.damage;
            monster_attack_def attack;
            attack.type = r.attack_type;
            attack.flavour = r.flavour;
            attack.damage = r.damage;

            // Read after the setup, so that wounds or food given by the setup do not count as an
            // effect of the blow.
            const int before = r.probe(attacker, defender);
            attk.mons_apply_attack_flavour(attack);
            out.changed += r.probe(attacker, defender) != before;
            out.extra_least = std::min(out.extra_least, attk.extra_damage);
            out.extra_most = std::max(out.extra_most, attk.extra_damage);
            for (const auto& message : take_messages())
                out.texts.insert(message.second);
            // A flavour may post its message or leave it in the context for the caller to show.
            // Both are collected, so a row's texts need not say which way was used.
            if (!attk.effect_message.empty())
                out.texts.insert(attk.effect_message);
        }
        return out;
    }

    // Finds part of a message, so a row can forbid a single word such as "wraith" in anything that
    // was said.
    static bool any_text_has(const outcome& out, const std::string& part)
    {
        for (const std::string& text : out.texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
};
} // namespace

TEST_F(MeleeFlavoursTest, EveryFlavourDoesWhatItSays)
{
    // clang-format off
    const flavour_row rows[] = {
        // label, flavour, attack, attacker, defender, damage, setup, probe, effect,
        // extra least, most, must, never, far
        {"plain", AF_PLAIN, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_poison, NEVER, 0, 0, "", "", false},
        {"unused", AF_UNUSED_13, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_poison, NEVER, 0, 0, "", "", false},
        {"klown", AF_KLOWN, ATK_HIT, MONS_ORC, MONS_GOBLIN, 10, no_setup, defender_max_hp, NEVER, 0, 0, "", "", false},
        {"acid on the player", AF_ACID, ATK_HIT, MONS_JELLY, PLAYER, 10, no_setup, player_hp, SOMETIMES, 0, 0, "You are splashed with acid!", nullptr, false},
        {"acid on a monster", AF_ACID, ATK_HIT, MONS_JELLY, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 2, 8, "The goblin is splashed with acid.", nullptr, false},
        {"acid out of sight", AF_ACID, ATK_HIT, MONS_JELLY, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 2, 8, "", "", true},
        {"a spiny worm's acid poisons", AF_ACID, ATK_BITE, MONS_SPINY_WORM, PLAYER, 10, no_setup, player_poison, ALWAYS, 0, 0, "", nullptr, false},
        {"blink", AF_BLINK, ATK_HIT, MONS_GOBLIN, PLAYER, 10, no_setup, attacker_place, SOMETIMES, 0, 0, "The goblin blinks!", nullptr, false},
        {"cold", AF_COLD, ATK_HIT, MONS_FREEZING_WRAITH, PLAYER, 10, no_setup, no_probe, NEVER, 12, 35, "The freezing wraith freezes you!", nullptr, false},
        {"cold, unseen attacker", AF_COLD, ATK_HIT, MONS_FREEZING_WRAITH, PLAYER, 10, make_invisible, no_probe, NEVER, 12, 35, "It freezes you!", "wraith", false},
        {"cold on the cold-proof", AF_COLD, ATK_HIT, MONS_FREEZING_WRAITH, MONS_SMALL_SIMULACRUM, 10, no_setup, no_probe, NEVER, 0, 0, "", "", false},
        {"confusion", AF_CONFUSE, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_confusion, SOMETIMES, 0, 0, "", nullptr, false},
        {"a last spore", AF_CONFUSE, ATK_SPORE, MONS_WANDERING_MUSHROOM, PLAYER, 10, one_hit_die, attacker_hp, ALWAYS, 0, 0, "You are engulfed in a cloud of spores!", nullptr, false},
        {"spores on the poison-proof", AF_CONFUSE, ATK_SPORE, MONS_WANDERING_MUSHROOM, MONS_KILLER_BEE_LARVA, 10, no_setup, attacker_hit_dice, NEVER, 0, 0, "", "", false},
        {"disease", AF_DISEASE, ATK_BITE, MONS_GIANT_MOSQUITO, PLAYER, 10, no_setup, player_disease, ALWAYS, 0, 0, "", nullptr, false},
        {"disease on a monster", AF_DISEASE, ATK_BITE, MONS_GIANT_MOSQUITO, MONS_GOBLIN, 10, no_setup, defender_sick, ALWAYS, 0, 0, "", nullptr, false},
        {"dexterity", AF_DRAIN_DEX, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_dex, SOMETIMES, 0, 0, "", nullptr, false},
        {"strength", AF_DRAIN_STR, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_str, SOMETIMES, 0, 0, "", nullptr, false},
        {"experience", AF_DRAIN_XP, ATK_HIT, MONS_WRAITH, PLAYER, 10, no_setup, player_experience, SOMETIMES, 0, 5, "", nullptr, false},
        {"electricity", AF_ELEC, ATK_HIT, MONS_ORC, PLAYER, 10, strong_attacker, no_probe, NEVER, 12, 17, "The orc shocks you!", nullptr, false},
        {"electricity in the air", AF_ELEC, ATK_HIT, MONS_ORC, MONS_GIANT_MOSQUITO, 10, strong_attacker, no_probe, NEVER, 8, 11, "The orc shocks the giant mosquito!", nullptr, false},
        {"fire", AF_FIRE, ATK_HIT, MONS_ORC, PLAYER, 10, strong_attacker, no_probe, NEVER, 12, 23, "You are engulfed in flames!", nullptr, false},
        {"a fire vortex spends itself", AF_FIRE, ATK_ENGULF, MONS_FIRE_VORTEX, MONS_FIRE_ELEMENTAL, 10, no_setup, attacker_hp, ALWAYS, 0, 0, "", "", false},
        {"hunger", AF_HUNGER, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_nutrition, SOMETIMES, 0, 0, "", nullptr, false},
        {"mutation", AF_MUTATE, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_mutations, SOMETIMES, 0, 0, "", nullptr, false},
        {"sting", AF_PARALYSE, ATK_STING, MONS_YELLOW_WASP, PLAYER, 10, no_setup, player_held, ALWAYS, 0, 0, "", nullptr, false},
        {"poison bite", AF_POISON, ATK_BITE, MONS_KILLER_BEE_LARVA, PLAYER, 10, no_setup, player_poison, SOMETIMES, 0, 0, "The killer bee larva's bite was poisonous!", nullptr, false},
        {"poison bite, unseen", AF_POISON, ATK_BITE, MONS_KILLER_BEE_LARVA, PLAYER, 10, make_invisible, player_poison, SOMETIMES, 0, 0, "", "poisonous", false},
        {"nasty poison, no damage", AF_POISON_NASTY, ATK_HIT, MONS_ORC, PLAYER, 0, no_setup, player_poison, ALWAYS, 0, 0, "The orc poisons you!", nullptr, false},
        {"medium poison", AF_POISON_MEDIUM, ATK_HIT, MONS_ORC, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "The orc poisons the goblin!", nullptr, false},
        {"strong poison on the poison-proof", AF_POISON_STRONG, ATK_STING, MONS_ORC, MONS_KILLER_BEE_LARVA, 10, no_setup, no_probe, NEVER, 0, 0, "", "", false},
        {"strength poison", AF_POISON_STR, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_poison, ALWAYS, 0, 0, "", nullptr, false},
        {"strength poison drains", AF_POISON_STR, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_str, SOMETIMES, 0, 0, "", nullptr, false},
        {"rot", AF_ROT, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_rot, SOMETIMES, 0, 0, "", nullptr, false},
        {"rot on a monster", AF_ROT, ATK_HIT, MONS_ORC, MONS_GOBLIN, 10, no_setup, defender_max_hp, SOMETIMES, 0, 0, "The goblin rots!", nullptr, false},
        {"vampiric, unhurt defender", AF_VAMPIRIC, ATK_BITE, MONS_ORC, PLAYER, 10, no_setup, attacker_hp, NEVER, 0, 0, "", "", false},
        {"vampiric", AF_VAMPIRIC, ATK_BITE, MONS_ORC, PLAYER, 10, hurt_defender, attacker_hp, ALWAYS, 0, 0, "The orc draws strength from your injuries!", nullptr, false},
        {"vampiric on a monster", AF_VAMPIRIC, ATK_BITE, MONS_ORC, MONS_GOBLIN, 10, hurt_defender, attacker_hp, ALWAYS, 0, 0, "The orc draws strength from the goblin's injuries!", nullptr, false},
        {"vampiric, summoned defender", AF_VAMPIRIC, ATK_BITE, MONS_ORC, MONS_GOBLIN, 10, summoned_hurt_defender, attacker_hp, NEVER, 0, 0, "", "", false},
        {"distortion", AF_DISTORT, ATK_HIT, MONS_ORC, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 30, "Space bends around the goblin.", nullptr, false},
        {"rage", AF_RAGE, ATK_BITE, MONS_ORC, MONS_GOBLIN, 10, no_setup, defender_berserk, SOMETIMES, 0, 0, "The orc infuriates the goblin!", nullptr, false},
        {"napalm", AF_NAPALM, ATK_HIT, MONS_ORC, PLAYER, 10, no_setup, player_flames, SOMETIMES, 0, 0, "You are covered in liquid flames.", "You are covered in liquid flames!", false},
        {"napalm on the flame-proof", AF_NAPALM, ATK_HIT, MONS_ORC, MONS_MOTTLED_DRAGON, 10, no_setup, no_probe, NEVER, 0, 0, "", "", false},
        {"chaos", AF_CHAOS, ATK_HIT, MONS_ORC, PLAYER, 10, hurt_defender, no_probe, NEVER, 0, 35, "", nullptr, false},
        {"food", AF_STEAL_FOOD, ATK_CLAW, MONS_HARPY, PLAYER, 10, food_in_pack, player_food, SOMETIMES, 0, 0, "The harpy steals some of your food!", nullptr, false},
        {"food from a monster", AF_STEAL_FOOD, ATK_CLAW, MONS_HARPY, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", "", false},
    };
    // clang-format on
    for (const flavour_row& r : rows)
    {
        // This count must agree with the 100 that stands for ALWAYS below; change both together.
        const outcome out = run_row(r, 100);
        // Joined for the failure output, and also the test for silence: it stays empty only if no
        // blow said anything.
        std::string texts;
        for (const std::string& text : out.texts)
            texts += "[" + text + "]";
        EXPECT_GE(out.extra_least, r.extra_least) << r.label;
        EXPECT_LE(out.extra_most, r.extra_most) << r.label;
        // The -1 stands for SOMETIMES, which has no exact count and is checked below as more than
        // 0 changes.
        const int expected_changes = r.effect == NEVER ? 0 : r.effect == ALWAYS ? 100 : -1;
        if (expected_changes >= 0)
        {
            EXPECT_EQ(expected_changes, out.changed) << r.label;
        }
        else
        {
            EXPECT_GT(out.changed, 0) << r.label;
        }
        // An empty string means no demand. The pointer is read without a null test, so unlike
        // never this column must not be null.
        if (*r.must)
        {
            EXPECT_TRUE(any_text_has(out, r.must)) << r.label << ": " << texts;
        }
        // Three cases: a text must appear in no blow, an empty string demands complete silence,
        // and null skips the check. The napalm row uses the first to tell a full stop from an
        // exclamation mark.
        if (r.never && *r.never)
        {
            EXPECT_FALSE(any_text_has(out, r.never)) << r.label << ": " << texts;
        }
        else if (r.never)
        {
            EXPECT_EQ("", texts) << r.label;
        }
    }
}

// The name of an inscribed weapon is shown as the player typed it.
TEST_F(MeleeFlavoursTest, TheHitMessageShowsAnInscriptionAsTyped)
{
    monsters& orc = put_fighter(MONS_ORC, attacker_cell);
    item_record& sword = mitm[1];
    sword.clear();
    sword.base_type = OBJ_WEAPONS;
    sword.sub_type = WPN_LONG_SWORD;
    sword.quantity = 1;
    // The index of the item in mitm, so it has to match the slot filled above.
    orc.inv[MSLOT_WEAPON] = 1;
    // The orc was placed after the last sight update; it must be seen for the message to call it
    // by name.
    update_player_los();
    monster_attack_def hit;
    hit.type = ATK_HIT;
    // One inscription holds something shaped like a closing mark-up tag, the other a lone "<".
    // Either would lose or alter text if the name were put into the message without escaping.
    for (const std::string inscription : {"Bo</w>x<3", "a<3"})
    {
        sword.inscription = inscription;
        melee_context attk(&orc, &you, true, 0);
        // With 6 the sentence ends in a full stop, which the expected line relies on; 7 would end
        // it with an exclamation mark.
        attk.damage_done = 6;
        attk.mons_attack_message(hit);
        // The history keeps mark-up: read the line as it is shown.
        EXPECT_EQ("The orc hits you with a long sword {" + inscription + "}.\n",
                  formatted_plain_text(parse_formatted_text(take_channel(MSGCH_PLAIN))));
    }
}

TEST_F(MeleeFlavoursTest, AChaosDrawNeverChains)
{
    // Collects the distinct results only; how often each flavour comes up is not checked.
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i)
        drawn.insert(random_chaos_attack_flavour());
    // Equality works both ways: no flavour outside the list may be drawn, and each one in it must
    // turn up within 400 draws. A rare new entry could need more draws.
    EXPECT_EQ((std::set<int>{AF_FIRE, AF_COLD, AF_ELEC, AF_POISON_NASTY, AF_VAMPIRIC, AF_DISTORT,
                             AF_CONFUSE, AF_CHAOS}),
              drawn);
}

TEST_F(MeleeFlavoursTest, TheHitMessageNamesTheWeaponAndTheWater)
{
    monsters& orc = put_fighter(MONS_ORC, attacker_cell);
    item_record& sword = mitm[1];
    sword.clear();
    sword.base_type = OBJ_WEAPONS;
    sword.sub_type = WPN_LONG_SWORD;
    sword.quantity = 1;
    orc.inv[MSLOT_WEAPON] = 1;
    update_player_los();

    monster_attack_def hit;
    hit.type = ATK_HIT;
    // The first two rows sit on either side of the step from full stop to exclamation mark,
    // between 6 and 7 damage. The third expects the water line ahead of the hit line.
    struct row
    {
        int damage;
        bool water;
        const char* text;
    } const rows[] = {
        {6, false, "The orc hits you with a long sword.\n"},
        {7, false, "The orc hits you with a long sword!\n"},
        {3, true,
         "The orc uses the watery terrain to its advantage.\n"
         "The orc hits you with a long sword.\n"},
    };
    for (const row& r : rows)
    {
        // Built anew for each row, so the water advantage of one row cannot reach another.
        melee_context attk(&orc, &you, true, 0);
        attk.damage_done = r.damage;
        attk.water_advantage = r.water;
        attk.mons_attack_message(hit);
        // Taking the channel also empties it for the next row, so each comparison covers the lines
        // of one blow, including their order and line ends.
        EXPECT_EQ(r.text, take_channel(MSGCH_PLAIN)) << r.damage;
    }
}
