// The monster-level queries: validity, holiness and mind with the rules for
// zombies, bound souls and ghosts, attacks with the hydra and zombie rules,
// the experience of a kill worked through by hand, draconian colours, flight
// of derived monsters, branch natives, who may move past whom, the
// sanctuary flag and items against a monster's nature.
#include "monsters/monster.h"

#include <set>

#include <gtest/gtest.h>

#include "world/map_knowledge.h"

#include "files/ghost.h"
#include "items/god_items.h"
#include "magic/spl-util.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "world/branch.h"

namespace
{
// Builds monster records one at a time with make_monster, changes a flag, spell, slot or ghost
// record, and holds the answers of the monster queries against values written out by hand. Derived
// monsters (zombies, simulacra, spectral things) are made by passing a second type, the one they
// were made from, and many checks turn on which of the two types decides. Where a rule covers many
// kinds, a table of cases is walked in a loop and the failing row is streamed into the message.
// Queries that draw at random are called many times and the set of results is compared. The
// sanctuary case also writes to the shared env, because the functions it calls read the map as
// well as the monster.
class MonsterQueries : public MonsterQueryTest
{
};

using MonsterQueriesDeathTest = MonsterQueries;

// Makes a ghost record that differs from a default one only in its damage, so an attack read back
// from the ghost can be traced to that one field.
ghost_record ghost_with(int damage)
{
    ghost_record g;
    // The cast narrows to 16 bits, so a caller has to stay within 32767; the test below passes 17.
    g.damage = static_cast<int16_t>(damage);
    return g;
}
} // namespace

TEST_F(MonsterQueries, RowAccessAndValidity)
{
    // A default-constructed record stands for an unused slot. It has to count as invalid just as a
    // null pointer does, and to yield no species row.
    monsters free_slot;
    EXPECT_TRUE(invalid_monster(nullptr));
    EXPECT_TRUE(invalid_monster(&free_slot));
    EXPECT_EQ(monster_species_row(free_slot), nullptr);
    const monsters orc = make_monster(MONS_ORC);
    EXPECT_FALSE(invalid_monster(&orc));
    // This compares pointers, so the query must return the very row of the species table and not a
    // copy with the same contents.
    EXPECT_EQ(monster_species_row(orc), species_row(MONS_ORC));
    // This type has a number but no row, so callers of monster_species_row must be ready for null
    // even when the record was filled in.
    EXPECT_EQ(monster_species_row(make_monster(MONS_PROGRAM_BUG)), nullptr);
    // The pairs sit on both sides of the limit: 349 is the last good index and 350 the first bad
    // one. A negative index must be refused too, not only one that is too large.
    for (const auto& [index, invalid] :
         {std::pair{0, false}, {349, false}, {350, true}, {NON_MONSTER, true}, {-1, true}})
        EXPECT_EQ(monster_index_invalid(index), invalid) << index;
}

TEST_F(MonsterQueries, HolinessMindAndItemUseOfDerivedMonsters)
{
    monsters orc = make_monster(MONS_ORC);
    EXPECT_EQ(monster_holiness(orc), HOLINESS_NATURAL);
    // The flag outranks the species: the same orc turns from natural to undead, and the unholy,
    // evil and living answers have to follow from that. The flag stays set for the suffocation
    // check further down.
    orc.flags |= MF_FAKE_UNDEAD;
    EXPECT_EQ(monster_holiness(orc), HOLINESS_UNDEAD);
    EXPECT_TRUE(monster_is_unholy(orc));
    EXPECT_TRUE(monster_is_evil(orc));
    EXPECT_FALSE(monster_is_living(orc));

    EXPECT_TRUE(monster_is_evil(make_monster(MONS_ORC_WIZARD))); // by its flag
    EXPECT_TRUE(mons_is_holy(make_monster(MONS_ANGEL)));
    EXPECT_TRUE(monster_is_living(make_monster(MONS_PLANT)));
    EXPECT_TRUE(monster_is_unnatural(make_monster(MONS_DEATH_DRAKE)));
    EXPECT_FALSE(monster_is_unnatural(make_monster(MONS_ORC)));

    // Who a poison needle can choke: not the undead, demons or the
    // never-living; the living, plants included, breathe.
    const struct
    {
        int type;
        bool cannot_suffocate;
    } breathing[] = {
        {MONS_ORC, false},        {MONS_PLANT, false}, {MONS_IMP, true},
        {MONS_FIRE_VORTEX, true}, {MONS_GHOUL, true},
    };
    // Each row makes a new monster, so the flagged orc from above does not leak into the plain
    // orc's row.
    for (const auto& b : breathing)
        EXPECT_EQ(monster_cannot_suffocate(make_monster(b.type)), b.cannot_suffocate) << b.type;
    // This is the orc still carrying the flag from above. The table expects false for an unflagged
    // one, so the answer must come from the monster's holiness and not from its type alone.
    EXPECT_TRUE(monster_cannot_suffocate(orc)) << "made undead";

    // A zombie has no mind and its own type's intelligence; a bound spectre
    // thinks and uses items as what it was made from; a bound abomination
    // is of normal mind and opens doors.
    monsters zombie = make_monster(MONS_SMALL_ZOMBIE, MONS_ORC);
    EXPECT_TRUE(monster_is_zombified(zombie));
    EXPECT_FALSE(monster_is_not_mindless(zombie));
    EXPECT_EQ(monster_intelligence(zombie), MIND_NONE);
    EXPECT_EQ(monster_base_type(zombie), MONS_ORC);
    monsters spectre = make_monster(MONS_SPECTRAL_THING, MONS_ORC);
    EXPECT_FALSE(monster_is_not_mindless(spectre));
    // The same record is asked before and after the flag is set, which shows that the flag alone
    // gives the spectre back the mind of the orc it was made from.
    spectre.flags |= MF_BOUND_SOUL;
    EXPECT_TRUE(monster_is_bound_soul(spectre));
    EXPECT_TRUE(monster_is_not_mindless(spectre));
    EXPECT_EQ(monster_intelligence(spectre), MIND_NORMAL);
    EXPECT_EQ(monster_item_use(spectre), ITEM_USE_ANY);
    monsters abomination = make_monster(MONS_LARGE_ABOMINATION);
    EXPECT_EQ(monster_intelligence(abomination), MIND_INSECT);
    // No base type was given here, so the normal mind must come from the flag itself and not from
    // another species' row.
    abomination.flags |= MF_BOUND_SOUL;
    EXPECT_EQ(monster_intelligence(abomination), MIND_NORMAL);
    EXPECT_EQ(monster_item_use(abomination), ITEM_USE_DOORS);
    // A plant has no intelligence but is not mindless in this sense.
    EXPECT_TRUE(monster_is_not_mindless(make_monster(MONS_PLANT)));

    // Both monsters are friendly, so the different answers for orc and jackal come from their kind
    // and not from their attitude.
    monsters friend_orc = make_monster(MONS_ORC);
    friend_orc.attitude = ATT_FRIENDLY;
    EXPECT_TRUE(monster_is_smart_friend(friend_orc));
    monsters friend_jackal = make_monster(MONS_JACKAL);
    friend_jackal.attitude = ATT_FRIENDLY;
    EXPECT_FALSE(monster_is_smart_friend(friend_jackal));
}

TEST_F(MonsterQueries, AttitudeBehaviourAndRecordFields)
{
    monsters mon = make_monster(MONS_ORC);
    // Pacified needs both halves. Neutral without the flag fails, neutral with it passes, and good
    // neutral fails although the flag is still set.
    mon.attitude = ATT_NEUTRAL;
    EXPECT_FALSE(monster_is_pacified(mon));
    mon.flags |= MF_PACIFIED;
    EXPECT_TRUE(monster_is_pacified(mon));
    mon.attitude = ATT_GOOD_NEUTRAL;
    EXPECT_TRUE(monster_is_good_neutral(mon));
    EXPECT_FALSE(monster_is_pacified(mon));

    // A predicate's position must equal the number of the behaviour it tests. The inner loop
    // indexes up to NUM_BEHAVIOURS, so a new behaviour needs an entry here at its own place, or
    // the loop reads past the end of the array.
    bool (*const tests[])(const monsters&) = {
        monster_is_asleep,   monster_is_wandering, monster_is_seeking, monster_is_fleeing,
        monster_is_cornered, monster_is_panicking, monster_is_lurking};
    for (int beh = 0; beh < NUM_BEHAVIOURS; ++beh)
    {
        // For each behaviour exactly one predicate may hold, so one that also accepts a
        // neighbouring behaviour fails here.
        mon.behaviour = static_cast<monster_behaviour>(beh);
        for (int t = 0; t < NUM_BEHAVIOURS; ++t)
            EXPECT_EQ(tests[t](mon), t == beh) << beh << " " << t;
    }

    monsters mimic = make_monster(MONS_POTION_MIMIC);
    EXPECT_TRUE(monster_is_hidden_mimic(mimic));
    // Revealing moves the mimic from hidden to known but does not mark it as seen; the last check
    // keeps those two states apart.
    mimic.flags |= MF_MIMIC_REVEALED;
    EXPECT_TRUE(monster_is_known_mimic(mimic));
    EXPECT_FALSE(monster_is_hidden_mimic(mimic));
    EXPECT_FALSE(monster_has_been_seen(mimic));

    for (int type : {MONS_FUNGUS, MONS_GOLD_MIMIC, MONS_ICE_STATUE, MONS_OKLOB_PLANT})
        EXPECT_FALSE(monster_shows_awareness(make_monster(type))) << type;
    EXPECT_TRUE(monster_shows_awareness(make_monster(MONS_ORC)));

    // Hit dice alone give no power: the answer is 0 until a god is set. After that, 7 hit dice
    // give 7 x 14 = 98.
    mon.hit_dice = 7;
    EXPECT_EQ(monster_god_power(mon), 0);
    mon.god = 14;
    EXPECT_EQ(monster_god_power(mon), 98);
    mon.colour = 9;
    EXPECT_EQ(monster_get_colour(mon), 9);

    monsters ghost = make_monster(MONS_PLAYER_GHOST);
    ghost_record record;
    // The brand is kept in the ghost record and not in the monster, so the orc, which was given no
    // such record, has to answer 0.
    record.brand = 4;
    monster_set_ghost(ghost, record);
    EXPECT_EQ(monster_ghost_brand(ghost), 4);
    EXPECT_EQ(monster_ghost_brand(mon), 0);
}

TEST_F(MonsterQueries, InventoryItemsBySlot)
{
    monsters mon = make_monster(MONS_ORC);
    // An empty slot and the slot number just past the last one both give null. Numbers further out
    // stop the program instead, as the death test below shows.
    EXPECT_EQ(monster_inventory_item(mon, MSLOT_WEAPON), nullptr);
    EXPECT_EQ(monster_inventory_item(mon, NUM_MONSTER_SLOTS), nullptr);
    // The helper returns a reference to the item it placed, so the next check can compare
    // addresses and prove that no copy is handed out.
    item_record& sword = give(mon, MSLOT_ALT_WEAPON, make_item(OBJ_WEAPONS, 5));
    EXPECT_EQ(monster_inventory_item(mon, MSLOT_ALT_WEAPON), &sword);
    EXPECT_EQ(monster_alt_weapon_index(mon), mon.inv[MSLOT_ALT_WEAPON]);
}

// GoogleTest runs suites whose names end in DeathTest before the others. Each EXPECT_DEATH
// statement runs in a child process, so the record in this process can be changed and used again
// afterwards.
TEST_F(MonsterQueriesDeathTest, InventoryIndicesOutOfTheArraysStop)
{
    monsters mon = make_monster(MONS_ORC);
    EXPECT_DEATH(monster_inventory_item(mon, 11), "index < SIZE");
    // Here the slot is good but the item index stored in it is not, so the check must also guard
    // the second lookup, from slot to item.
    mon.inv[MSLOT_WEAPON] = 500;
    EXPECT_DEATH(monster_inventory_item(mon, MSLOT_WEAPON), "index < SIZE");
    // The weapon slot is emptied first so that 777 in the armour slot is the only bad index left.
    // The stop then shows that the fire resistance query reads the armour through the same check.
    mon.inv[MSLOT_WEAPON] = NON_ITEM;
    mon.inv[MSLOT_ARMOUR] = 777;
    EXPECT_DEATH(monster_res_fire(mon), "index < SIZE");
}

TEST_F(MonsterQueries, SpellTests)
{
    monsters wizard = make_monster(MONS_ORC_WIZARD);
    EXPECT_FALSE(monster_is_spellcaster(wizard)); // no spell in its slots
    EXPECT_FALSE(monster_has_ranged_spell(wizard));
    // Slot 3 is filled while the slots before it are empty, so a search that stopped at the first
    // empty slot would miss the spell.
    wizard.spells[3] = SPELL_MAGIC_DART;
    EXPECT_TRUE(monster_is_spellcaster(wizard));
    EXPECT_TRUE(monster_has_ranged_spell(wizard));
    EXPECT_FALSE(monster_can_smite(wizard));

    // A priest casts, but not as a wizard.
    monsters priest = make_monster(MONS_ORC_PRIEST);
    priest.spells[0] = SPELL_SMITING;
    EXPECT_FALSE(monster_is_spellcaster(priest));
    EXPECT_TRUE(monster_can_smite(priest));
    EXPECT_TRUE(monster_has_indirect_attack(priest));
    // No spell was placed in this monster's slots; the kind alone is enough to smite.
    EXPECT_TRUE(monster_can_smite(make_monster(MONS_FIEND)));

    // The three results are for the default arguments, for the second argument set and for the
    // third set. The second takes away SPELL_SUMMON_SMALL_MAMMALS and SPELL_ANIMATE_DEAD, the
    // third adds SPELL_PARALYSE and SPELL_TELEPORT_OTHER, and SPELL_BLINK counts under none of
    // them.
    const struct
    {
        int spell;
        bool plain, no_summons, with_disablers;
    } spells[] = {
        {SPELL_SMITING, true, true, true},          {SPELL_SUMMON_SMALL_MAMMALS, true, false, true},
        {SPELL_ANIMATE_DEAD, true, false, true},    {SPELL_PARALYSE, false, false, true},
        {SPELL_TELEPORT_OTHER, false, false, true}, {SPELL_BLINK, false, false, false},
        {SPELL_CANTRIP, false, false, false},       {SPELL_MAJOR_HEALING, false, false, false},
        {SPELL_BOLT_OF_IRON, true, true, true},
    };
    for (const auto& s : spells)
    {
        // A new caster for each row keeps the tested spell the only one placed, so an earlier
        // ranged spell cannot make a later row pass.
        monsters caster = make_monster(MONS_ORC_PRIEST);
        caster.spells[5] = s.spell;
        EXPECT_EQ(monster_has_ranged_spell(caster), s.plain) << s.spell;
        EXPECT_EQ(monster_has_ranged_spell(caster, true), s.no_summons) << s.spell;
        EXPECT_EQ(monster_has_ranged_spell(caster, false, true), s.with_disablers) << s.spell;
    }
    // Types that attack from afar count without spells; others need the
    // spell flag.
    EXPECT_TRUE(monster_has_ranged_spell(make_monster(MONS_GIANT_EYEBALL)));
    EXPECT_TRUE(monster_has_indirect_attack(make_monster(MONS_SIREN)));
    monsters orc = make_monster(MONS_ORC);
    orc.spells[0] = SPELL_MAGIC_DART;
    EXPECT_FALSE(monster_has_ranged_spell(orc));
}

TEST_F(MonsterQueries, DraconianSubspecies)
{
    // For a draconian with a profession the answer is the second type, the one it was made from.
    // Those made without a profession answer with their own type, the plain MONS_DRACONIAN
    // included.
    EXPECT_EQ(draconian_subspecies(make_monster(MONS_DRACONIAN_CALLER, MONS_YELLOW_DRACONIAN)),
              MONS_YELLOW_DRACONIAN);
    EXPECT_EQ(draconian_subspecies(make_monster(MONS_RED_DRACONIAN)), MONS_RED_DRACONIAN);
    EXPECT_EQ(draconian_subspecies(make_monster(MONS_DRACONIAN)), MONS_DRACONIAN);
    // For this monster the colour decides. All rows are made with the same pale base, yet RED
    // still gives the red subspecies, and two colours, BLUE and DARKGREY, share the black one.
    const struct
    {
        int colour;
        int subspecies;
    } tiamat[] = {{BLUE, MONS_BLACK_DRACONIAN},     {DARKGREY, MONS_BLACK_DRACONIAN},
                  {GREEN, MONS_GREEN_DRACONIAN},    {RED, MONS_RED_DRACONIAN},
                  {MAGENTA, MONS_PURPLE_DRACONIAN}, {WHITE, MONS_WHITE_DRACONIAN},
                  {CYAN, MONS_PALE_DRACONIAN},      {YELLOW, MONS_PALE_DRACONIAN}};
    for (const auto& t : tiamat)
    {
        monsters mon = make_monster(MONS_TIAMAT, MONS_PALE_DRACONIAN);
        // The colour has to be set after the monster is made and before the query, since the query
        // reads it from the record.
        mon.colour = t.colour;
        EXPECT_EQ(draconian_subspecies(mon), t.subspecies) << t.colour;
    }
}

TEST_F(MonsterQueriesDeathTest, DraconianSubspeciesOfANonDraconianStops)
{
    // The pattern is a regular expression, which is why the brackets are escaped. It matches the
    // text of the asserted condition, so rewording that assertion means changing this line too.
    EXPECT_DEATH(draconian_subspecies(make_monster(MONS_ORC)),
                 "ASSERT\\(mons_genus\\(mon->type\\) == MONS_DRACONIAN\\)");
}

TEST_F(MonsterQueries, AttacksOfHydrasGhostsAndZombies)
{
    // A hydra's attack number does not matter: 1, 2, 3 and even 7 all give the first bite of 18,
    // so a caller may count up once per head.
    const monsters hydra = make_monster(MONS_HYDRA);
    const monster_attack_def first = mons_attack_spec(hydra, 0);
    EXPECT_EQ(first.type, ATK_BITE);
    EXPECT_EQ(first.damage, 18);
    for (int n : {1, 2, 3, 7})
        EXPECT_EQ(mons_attack_spec(hydra, n).damage, first.damage) << n;
    // Attack 7 of any monster is its attack 0.
    const monsters fiend = make_monster(MONS_FIEND);
    EXPECT_EQ(mons_attack_spec(fiend, 7).damage, 25);
    EXPECT_EQ(mons_attack_spec(fiend, 1).damage, 15);
    // An ordinary monster differs from the hydra: a number beyond its own attacks gives ATK_NONE
    // and not a repeat of the first.
    EXPECT_EQ(mons_attack_spec(fiend, 3).type, ATK_NONE);
    // A hydra zombie is a hydra.
    EXPECT_TRUE(monster_is_hydra(make_monster(MONS_LARGE_ZOMBIE, MONS_HYDRA)));

    monsters ghost = make_monster(MONS_PLAYER_GHOST);
    // The 17 can come only from the ghost record, so this shows that attack 0 is built from the
    // record and not from the species row.
    monster_set_ghost(ghost, ghost_with(17));
    const monster_attack_def hit = mons_attack_spec(ghost, 0);
    EXPECT_EQ(hit.type, ATK_HIT);
    EXPECT_EQ(hit.flavour, AF_PLAIN);
    EXPECT_EQ(hit.damage, 17);
    for (int n = 1; n < 4; ++n)
    {
        const monster_attack_def none = mons_attack_spec(ghost, n);
        // One sum checks three fields. It is 0 only if type, flavour and damage are all 0, as long
        // as none of them is negative.
        EXPECT_EQ(none.type + none.flavour + none.damage, 0) << n;
    }

    // The queen bee stings for 20 with strong poison: a zombie made from it
    // hits for 16 without poison, a simulacrum with cold.
    const monster_attack_def zombie =
        mons_attack_spec(make_monster(MONS_SMALL_ZOMBIE, MONS_QUEEN_BEE), 0);
    EXPECT_EQ(zombie.type, ATK_HIT);
    EXPECT_EQ(zombie.flavour, AF_PLAIN);
    EXPECT_EQ(zombie.damage, 16);
    const monster_attack_def simulacrum =
        mons_attack_spec(make_monster(MONS_SMALL_SIMULACRUM, MONS_QUEEN_BEE), 0);
    EXPECT_EQ(simulacrum.type, ATK_HIT);
    EXPECT_EQ(simulacrum.flavour, AF_COLD);
    // A spectral thing drains on half its hits.
    std::set<int> flavours;
    // With even odds, a hundred calls that all give the same flavour have a chance of about 2 in
    // 2^100, so a failure means the rule changed. Comparing whole sets also rules out a third
    // flavour.
    for (int i = 0; i < 100; ++i)
        flavours.insert(mons_attack_spec(make_monster(MONS_SPECTRAL_THING, MONS_ORC), 0).flavour);
    EXPECT_EQ(flavours, (std::set<int>{AF_PLAIN, AF_DRAIN_XP}));
    // Bites and claws stay what they are.
    EXPECT_EQ(mons_attack_spec(make_monster(MONS_SMALL_ZOMBIE, MONS_JACKAL), 0).type, ATK_BITE);

    // The loss grows in steps and is no fixed share: 0 and 1 lose nothing, 2 and 5 lose 1, 6 and
    // 12 lose 2, 15 loses 3 and 20 loses 4. The 20 is the queen bee's sting, which is why her
    // zombie hits for 16 above.
    const int damage[][2] = {{0, 0}, {1, 1}, {2, 1}, {5, 4}, {6, 4}, {12, 10}, {15, 12}, {20, 16}};
    for (const auto& d : damage)
        EXPECT_EQ(zombie_attack_damage(d[0]), d[1]) << d[0];
}

TEST_F(MonsterQueries, RandomFlavoursAndPoison)
{
    // The Killer Klown's flavour is drawn from six at every call.
    std::set<int> flavours;
    // If the six are equally likely, one given flavour stays away for 300 calls with a chance of
    // (5/6)^300, far below one in a billion. Fewer rounds would make the test less steady.
    for (int i = 0; i < 300; ++i)
        flavours.insert(mons_attack_spec(make_monster(MONS_KILLER_KLOWN), 0).flavour);
    EXPECT_EQ(flavours,
              (std::set<int>{AF_POISON_NASTY, AF_ROT, AF_DRAIN_XP, AF_FIRE, AF_COLD, AF_BLINK}));
    EXPECT_TRUE(monster_is_poisonous(make_monster(MONS_QUEEN_BEE)));
    EXPECT_TRUE(monster_has_attack_flavour(make_monster(MONS_QUEEN_BEE), AF_POISON_STRONG));
    EXPECT_FALSE(monster_is_poisonous(make_monster(MONS_ORC)));
    // A zombie's attacks lose their poison.
    EXPECT_FALSE(monster_has_attack_flavour(make_monster(MONS_SMALL_ZOMBIE, MONS_QUEEN_BEE),
                                            AF_POISON_STRONG));
}

TEST_F(MonsterQueries, SpeedsOfTheKind)
{
    EXPECT_EQ(monster_speed(make_monster(MONS_JACKAL)), 14);
    // Being a zombie costs the jackal 2 of its speed of 14. The spectral thing pays the same price
    // until the bound soul flag gives it the full speed of its base type.
    EXPECT_EQ(monster_speed(make_monster(MONS_SMALL_ZOMBIE, MONS_JACKAL)), 12);
    monsters spectre = make_monster(MONS_SPECTRAL_THING, MONS_JACKAL);
    EXPECT_EQ(monster_speed(spectre), 12);
    spectre.flags |= MF_BOUND_SOUL;
    EXPECT_EQ(monster_speed(spectre), 14);
}

TEST_F(MonsterQueries, ExperienceValuesWorkedByHand)
{
    monsters statue = make_monster(MONS_SILVER_STATUE);
    statue.hit_dice = 10;
    monsters nothing = make_monster(MONS_ORC);
    // Zero hit dice must still be worth 1. That differs from the fungus, whose kind is worth
    // nothing at all.
    nothing.hit_dice = 0;
    monsters jackal = make_monster(MONS_JACKAL);
    jackal.hit_dice = 1;
    // By the same first step as the wizard's: 1 x (16 + 5) / 10 = 2.
    jackal.max_hp = 5;
    monsters fiend = make_monster(MONS_FIEND);
    fiend.hit_dice = 18;
    fiend.max_hp = 100;
    // h 3, 20 hp: 9 x 36 / 10 = 32; spells 10 + 25 + 10 and 30 for items
    // give a bonus of 75: 32 x 175 / 100 = 56, unchanged by speed 10 and
    // modifier 10.
    monsters wizard = make_monster(MONS_ORC_WIZARD);
    // The 36 in the sum is these 20 hp plus 16, just as the golem's 76 further down is 60 plus 16.
    // The 3 hit dice come with the record and are not set here, so a change to the wizard's row
    // would change the expected value.
    wizard.max_hp = 20;
    wizard.spells[0] = SPELL_LIGHTNING_BOLT;
    wizard.spells[1] = SPELL_PARALYSE;
    // The same spell in a second slot is counted again: it is the second 10 in 10 + 25 + 10.
    wizard.spells[4] = SPELL_LIGHTNING_BOLT;
    // A troll regenerates quickly (15).
    const monsters fungus = make_monster(MONS_FUNGUS);
    monsters spawner = make_monster(MONS_TEST_SPAWNER);
    // By the wizard's first step this would be 1000 x 1000 x 1000016 / 10, about 10^11, more than
    // a 32-bit int can hold. The expected value is 15000, so huge monsters must neither overflow
    // nor run away.
    spawner.hit_dice = 1000;
    spawner.max_hp = 1000000;

    const struct
    {
        const char* what;
        // The table refers to the monsters above and does not copy them, so they must outlive the
        // loop, and a change made to one before the loop would show in its row.
        const monsters& mon;
        int value;
    } cases[] = {
        {"statue", statue, 150},     {"fungus", fungus, 0},  {"no dice", nothing, 1},
        {"jackal", jackal, 2},       {"Fiend", fiend, 3733}, {"wizard", wizard, 56},
        {"spawner", spawner, 15000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monster_exp_value(c.mon), c.value) << c.what;

    // Slow monsters without spells or gear give half: a clay golem (speed 8,
    // 12 dice, two blows of 11) with 60 hp: 144 x 76 / 10 = 1094, x 8 / 10 =
    // 875, halved 437, then (1311 - 300) / 4 + 100 = 352.
    monsters golem = make_monster(MONS_CLAY_GOLEM);
    golem.hit_dice = 12;
    golem.max_hp = 60;
    EXPECT_EQ(monster_exp_value(golem), 352);
}

TEST_F(MonsterQueries, HabitatsAndFlightOfDerivedMonsters)
{
    // The zombie is made from a shark, and its habitat comes from that base type. The hydra zombie
    // below keeps being amphibious in the same way.
    const monsters eel_zombie = make_monster(MONS_LARGE_ZOMBIE, MONS_SHARK);
    EXPECT_EQ(monster_habitat_kind(eel_zombie), HABITAT_WATER);
    EXPECT_EQ(monster_raw_habitat(make_monster(MONS_HYDRA)), HABITAT_AMPHIBIOUS_LAND);
    EXPECT_EQ(monster_secondary_habitat(make_monster(MONS_HYDRA)), HABITAT_WATER);
    EXPECT_TRUE(monster_is_amphibious(make_monster(MONS_SMALL_ZOMBIE, MONS_HYDRA)));
    EXPECT_TRUE(mons_wall_shielded(make_monster(MONS_ROCK_WORM)));
    EXPECT_FALSE(mons_wall_shielded(make_monster(MONS_ORC)));

    // The results are kinds of flight: 0 is none, and 1 and 2 are two different ways. The spectral
    // thing gets 1 although an orc cannot fly, while the bat zombie keeps the bat's 2.
    EXPECT_EQ(monster_flight_kind(make_monster(MONS_SPECTRAL_THING, MONS_ORC)), 1);
    EXPECT_EQ(monster_flight_kind(make_monster(MONS_SMALL_ZOMBIE, MONS_GIANT_BAT)), 2);
    EXPECT_EQ(monster_flight_kind(make_monster(MONS_SMALL_ZOMBIE, MONS_ORC)), 0);
    monsters abomination = make_monster(MONS_SMALL_ABOMINATION);
    EXPECT_EQ(monster_flight_kind(abomination), 0);
    abomination.flags |= MF_BOUND_SOUL;
    EXPECT_EQ(monster_flight_kind(abomination), 1);

    monsters lord = make_monster(MONS_PANDEMONIUM_LORD);
    ghost_record record;
    // As with its attacks, a monster with a ghost record takes its flight from the record, so two
    // lords may differ.
    record.flight = 2;
    monster_set_ghost(lord, record);
    EXPECT_EQ(monster_flight_kind(lord), 2);

    // Boots of levitation as an artefact armour lift only a monster that
    // uses its gear, and only when counting items.
    monsters orc = make_monster(MONS_ORC);
    give(orc, MSLOT_ARMOUR, randart(OBJ_ARMOUR, 0, {{RAP_LEVITATE, 1}}));
    EXPECT_EQ(monster_flight_kind(orc), 1);
    // The second argument leaves items out of the answer. The orc drops to 0, so the 1 before it
    // came from the armour alone.
    EXPECT_EQ(monster_flight_kind(orc, false), 0);
    monsters mummy = make_monster(MONS_MUMMY);
    // The same armour on a monster that does not use items changes nothing, so having an item in a
    // slot is not enough.
    give(mummy, MSLOT_ARMOUR, randart(OBJ_ARMOUR, 0, {{RAP_LEVITATE, 1}}));
    EXPECT_EQ(monster_flight_kind(mummy), 0);
}

TEST_F(MonsterQueries, Regeneration)
{
    EXPECT_TRUE(monster_can_regenerate(make_monster(MONS_ORC)));
    EXPECT_FALSE(monster_can_regenerate(make_monster(MONS_SMALL_ZOMBIE, MONS_ORC)));
    monsters ghost = make_monster(MONS_PLAYER_GHOST);
    ghost_record record;
    record.species = 32;
    monster_set_ghost(ghost, record);
    EXPECT_FALSE(monster_can_regenerate(ghost));
    // The changed record is handed to the ghost again, so the check does not depend on whether the
    // ghost keeps its own copy. Only the species differs between the two answers.
    record.species = 1;
    monster_set_ghost(ghost, record);
    EXPECT_TRUE(monster_can_regenerate(ghost));
}

TEST_F(MonsterQueries, NativesOfBranches)
{
    const struct
    {
        int type;
        int branch;
    } natives[] = {
        {MONS_ORC_WIZARD, BRANCH_ORCISH_MINES},
        {MONS_DEEP_ELF_PRIEST, BRANCH_ELVEN_HALLS},
        {MONS_CYCLOPS, BRANCH_SHOALS},
        {MONS_MERFOLK, BRANCH_SHOALS},
        {MONS_SIREN, BRANCH_SHOALS},
        {MONS_HARPY, BRANCH_SHOALS},
        {MONS_JELLY, BRANCH_SLIME_PITS},
        {MONS_GREATER_NAGA, BRANCH_SNAKE_PIT},
        {MONS_SNAKE, BRANCH_SNAKE_PIT},
        {MONS_KILLER_BEE_LARVA, BRANCH_HIVE},
        {MONS_QUEEN_BEE, BRANCH_HIVE},
        {MONS_DANCING_WEAPON, BRANCH_HALL_OF_BLADES},
        {MONS_MUMMY, BRANCH_CRYPT},
        {MONS_GREATER_MUMMY, BRANCH_TOMB},
        {MONS_DRACONIAN_KNIGHT, BRANCH_REALM_OF_ZOT},
        {MONS_ORB_GUARDIAN, BRANCH_REALM_OF_ZOT},
        {MONS_ORB_OF_FIRE, BRANCH_REALM_OF_ZOT},
        {MONS_DEATH_COB, BRANCH_REALM_OF_ZOT},
    };
    // The mummies are undead and of the mummy genus, the death cob undead:
    // each is native to a second branch.
    const std::set<std::pair<int, int>> second = {{MONS_MUMMY, BRANCH_TOMB},
                                                  {MONS_GREATER_MUMMY, BRANCH_CRYPT},
                                                  {MONS_DEATH_COB, BRANCH_CRYPT}};
    // Each type is tried against all branches and not only its own, so being native to a branch
    // too many fails just like a missing one.
    for (const auto& n : natives)
        for (int branch = 0; branch < NUM_BRANCHES; ++branch)
            EXPECT_EQ(monster_is_native_to_branch(make_monster(n.type), branch),
                      branch == n.branch || second.count({n.type, branch}) == 1)
                << n.type << " in " << branch;
    // The Crypt takes in the undead by holiness and not by type, so an orc with the flag becomes a
    // native there.
    monsters undead_orc = make_monster(MONS_ORC);
    undead_orc.flags |= MF_FAKE_UNDEAD;
    EXPECT_TRUE(monster_is_native_to_branch(undead_orc, BRANCH_CRYPT));
    EXPECT_FALSE(monster_is_native_to_branch(make_monster(MONS_ORC), BRANCH_MAIN_DUNGEON));
}

TEST_F(MonsterQueries, PushingPast)
{
    const struct
    {
        int type;
        // MONS_PROGRAM_BUG stands here for "no base type"; only the zombie row needs a real one.
        // That row shows that a zombie may not push past even when its base type may.
        int base;
        bool can;
    } cases[] = {
        {MONS_ORC, MONS_PROGRAM_BUG, true},         {MONS_EFREET, MONS_PROGRAM_BUG, false},
        {MONS_CURSE_TOE, MONS_PROGRAM_BUG, false},  {MONS_SMALL_ZOMBIE, MONS_ORC, false},
        {MONS_FIEND, MONS_PROGRAM_BUG, false},      {MONS_DRAGON, MONS_PROGRAM_BUG, false},
        {MONS_HILL_GIANT, MONS_PROGRAM_BUG, false}, {MONS_GIANT_EYEBALL, MONS_PROGRAM_BUG, false},
        {MONS_WORM, MONS_PROGRAM_BUG, false},       {MONS_VAPOUR, MONS_PROGRAM_BUG, false},
        {MONS_JACKAL, MONS_PROGRAM_BUG, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monster_can_push_past(make_monster(c.type, c.base)), c.can) << c.type;
    // NUM_MONSTERS is one past the last type. The query must answer false for it and not look for
    // a row.
    EXPECT_FALSE(monster_can_push_past(make_monster(NUM_MONSTERS)));
}

TEST_F(MonsterQueries, OutrankingPairs)
{
    auto mon = [](int type, int hd)
    {
        monsters m = make_monster(type);
        // Hit dice are set by hand because most of the rules below compare them; the species' own
        // values would hide which side is meant to win.
        m.hit_dice = hd;
        return m;
    };
    const struct
    {
        monsters mover, other;
        // The two results are for the third argument false and true. In these rows flight lifts
        // the need for higher rank but not the need to be related: gnolls of 3 against 3 pass only
        // when fleeing, while an orc never passes a jackal.
        bool calm, fleeing;
    } pairs[] = {
        // '1' over '3', and the '3' over the '1' only in flight.
        {mon(MONS_FIEND, 1), mon(MONS_NEQOXEC, 20), true, true},
        {mon(MONS_NEQOXEC, 20), mon(MONS_FIEND, 1), false, true},
        // A lord over numbered demons by hit dice; Geryon never.
        {mon(MONS_MNOLEG, 17), mon(MONS_FIEND, 16), true, true},
        {mon(MONS_MNOLEG, 16), mon(MONS_FIEND, 16), false, true},
        {mon(MONS_GERYON, 30), mon(MONS_FIEND, 1), false, false},
        // Gnolls compare hit dice; a gnoll never outranks an orc.
        {mon(MONS_GNOLL, 5), mon(MONS_GNOLL, 3), true, true},
        {mon(MONS_GNOLL, 3), mon(MONS_GNOLL, 3), false, true},
        {mon(MONS_GNOLL, 9), mon(MONS_ORC, 1), false, false},
        // The queen over her bees whatever their dice, bees over larvae.
        {mon(MONS_QUEEN_BEE, 1), mon(MONS_KILLER_BEE, 20), true, true},
        {mon(MONS_KILLER_BEE, 1), mon(MONS_KILLER_BEE_LARVA, 5), true, true},
        {mon(MONS_KILLER_BEE, 5), mon(MONS_QUEEN_BEE, 1), false, true},
        // Same glyph: hit dice; different glyphs: never.
        {mon(MONS_ORC_KNIGHT, 9), mon(MONS_ORC, 1), true, true},
        {mon(MONS_ORC, 9), mon(MONS_JACKAL, 1), false, false},
        // Of one holiness, a mind over a zombie whatever the glyphs.
        {mon(MONS_MUMMY, 1), make_monster(MONS_SMALL_ZOMBIE, MONS_ORC), true, true},
        {mon(NUM_MONSTERS, 5), mon(MONS_ORC, 1), false, false},
    };
    for (const auto& p : pairs)
    {
        EXPECT_EQ(monster_outranks(p.mover, p.other, false), p.calm)
            << p.mover.type << " " << p.other.type;
        EXPECT_EQ(monster_outranks(p.mover, p.other, true), p.fleeing)
            << p.mover.type << " " << p.other.type << " fleeing";
    }
}

TEST_F(MonsterQueries, SanctuaryFlagAndTheEventsItSends)
{
    env.sanctuary_pos = coord_def(30, 30);
    // The player stands in the sanctuary, so a monster fleeing it keeps on
    // fleeing.
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_2;
    monsters orc = make_monster(MONS_ORC);
    orc.behaviour = BEH_SEEK;
    // The foe is set to the player so that its change to MHITNOT can be seen; fleeing the
    // sanctuary has to drop the target of the hunt as well as change the behaviour.
    orc.foe = MHITYOU;
    monster_flee_sanctuary(orc);
    EXPECT_TRUE(orc.flags & MF_FLEEING_SANCTUARY);
    // The target becomes the sanctuary's centre set at the top, so sanctuary_pos must be filled in
    // before this call.
    EXPECT_EQ(orc.target, coord_def(30, 30));
    EXPECT_EQ(orc.behaviour, BEH_FLEE);
    EXPECT_EQ(orc.foe, MHITNOT);
    monster_stop_fleeing_sanctuary(orc);
    EXPECT_FALSE(orc.flags & MF_FLEEING_SANCTUARY);

    // A stationary monster only loses its fear.
    monsters plant = make_monster(MONS_OKLOB_PLANT);
    plant.behaviour = BEH_SEEK;
    // The fear is put on beforehand so that its removal can be seen. The behaviour stays at
    // seeking, yet the flag is set as for a monster that can move.
    add_enchantment(plant, monster_enchantment(ENCH_FEAR, 1));
    monster_flee_sanctuary(plant);
    EXPECT_EQ(plant.behaviour, BEH_SEEK);
    EXPECT_FALSE(has_enchantment(plant, ENCH_FEAR));
    EXPECT_TRUE(plant.flags & MF_FLEEING_SANCTUARY);
}

TEST_F(MonsterQueries, ItemsAgainstTheMonstersNature)
{
    // An Angel with a demon blade; an orc with the same counts it but minds
    // nothing.
    monsters angel = make_monster(MONS_ANGEL);
    EXPECT_FALSE(monster_has_opposed_item(angel));
    give(angel, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DEMON_BLADE));
    // The predicate is passed in, so one counting function serves both holy and evil items and
    // also decides which slots and which monsters count.
    EXPECT_EQ(monster_count_items(angel, is_evil_item), 1);
    EXPECT_TRUE(monster_has_opposed_item(angel));
    monsters orc = make_monster(MONS_ORC);
    give(orc, MSLOT_ALT_WEAPON, make_item(OBJ_WEAPONS, WPN_DEMON_BLADE));
    give(orc, MSLOT_SCROLL, make_item(OBJ_SCROLLS, SCR_TORMENT));
    // Armour never counts, whatever it is.
    give(orc, MSLOT_ARMOUR, make_item(OBJ_SCROLLS, SCR_TORMENT));
    // Three evil items are carried but only two count: the blade in the second weapon slot and the
    // scroll in its own. The same scroll in the armour slot is passed over because of the slot,
    // not because of the item.
    EXPECT_EQ(monster_count_items(orc, is_evil_item), 2);
    EXPECT_FALSE(monster_has_opposed_item(orc));
    // A mummy opens doors but uses no items: nothing counts.
    monsters mummy = make_monster(MONS_MUMMY);
    give(mummy, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_BLESSED_FALCHION));
    // The blade is holy and its holder undead, but the count of 0 comes first, so the mummy is not
    // opposed to it.
    EXPECT_EQ(monster_count_items(mummy, is_holy_item), 0);
    EXPECT_FALSE(monster_has_opposed_item(mummy));
    // A lich with a holy scroll, and a vampire whatever potion it holds.
    monsters lich = make_monster(MONS_LICH);
    give(lich, MSLOT_SCROLL, make_item(OBJ_SCROLLS, SCR_HOLY_WORD));
    EXPECT_TRUE(monster_has_opposed_item(lich));
    // An undead item user holding a potion it cannot drink: the lich can
    // drink none.
    monsters lich2 = make_monster(MONS_LICH);
    give(lich2, MSLOT_POTION, make_item(OBJ_POTIONS, POT_HEALING));
    EXPECT_TRUE(monster_has_opposed_item(lich2));
    monsters vampire = make_monster(MONS_VAMPIRE);
    give(vampire, MSLOT_POTION, make_item(OBJ_POTIONS, POT_BLOOD));
    EXPECT_FALSE(monster_has_opposed_item(vampire));
}

TEST_F(MonsterQueries, KindSets)
{
    // The sets hold bare type numbers, so inserting a type in the middle of the enumeration shifts
    // them and this table must follow. They may overlap: 45 is in the first two.
    const std::set<int> sets[3] = {
        {29, 45, 50, 75, 101, 122, 132, 146, 155, 171},
        {8, 45, 76, 106, 135, 160, 168, 221, 227, 234, 292, 378, 459, 460},
        {25, 51, 107, 108, 191, 192, 43, 78},
    };
    // The loop starts one below the first type and ends one past the last, so numbers out of range
    // must give false and not read outside a table.
    for (int type = -1; type <= NUM_MONSTERS; ++type)
    {
        for (int set = 0; set < 3; ++set)
            EXPECT_EQ(monster_type_in_kind_set(type, set), sets[set].count(type) == 1)
                << type << " in " << set;
        // Only sets 0 to 2 exist; a set number past them holds nothing for any type.
        EXPECT_FALSE(monster_type_in_kind_set(type, 3));
    }
}

// The fiends, the two eyes, the two gazing statues and the mermaid genus
// attack by looking, whatever the record adds to the type.
TEST_F(MonsterQueries, SightAttackersAreTheKindsThatAttackFromAfar)
{
    const std::set<int> listed = {MONS_FIEND,
                                  MONS_PIT_FIEND,
                                  MONS_GIANT_EYEBALL,
                                  MONS_EYE_OF_DRAINING,
                                  MONS_ORANGE_CRYSTAL_STATUE,
                                  MONS_SILVER_STATUE};
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        // Numbers without a species row are passed over, so the test claims nothing about gaps in
        // the numbering.
        if (!species_row(type))
            continue;
        // The mermaids are found by genus and not listed, so a new member of the genus is expected
        // to attack by sight without a change here.
        const bool sight = listed.count(type) == 1 || mons_genus(type) == MONS_MERMAID;
        EXPECT_EQ(sight, monster_has_sight_attack(make_monster(type))) << type;
    }
    // The siren is asked for by name so that the genus part is checked even if mons_genus changed
    // and the loop's expectation changed with it.
    EXPECT_TRUE(monster_has_sight_attack(make_monster(MONS_SIREN)));
}

TEST_F(MonsterQueries, HolyAndEvilItems)
{
    // Holy and evil are separate questions and both are asked of each item. No row is both, and
    // the mace and the healing potion are neither, so "not holy" must not be read as "evil".
    const struct
    {
        item_record item;
        bool holy, evil;
    } items[] = {
        {make_item(OBJ_WEAPONS, WPN_BLESSED_FALCHION), true, false},
        {make_item(OBJ_WEAPONS, WPN_DEMON_BLADE), false, true},
        {make_item(OBJ_WEAPONS, WPN_MACE), false, false},
        {make_item(OBJ_SCROLLS, SCR_HOLY_WORD), true, false},
        {make_item(OBJ_SCROLLS, SCR_SUMMONING), false, true},
        {make_item(OBJ_WANDS, WAND_DRAINING), false, true},
        {make_item(OBJ_POTIONS, POT_COAGULATED_BLOOD), false, true},
        {make_item(OBJ_POTIONS, POT_HEALING), false, false},
        {make_item(OBJ_STAVES, STAFF_DEATH), false, true},
    };
    for (const auto& i : items)
    {
        EXPECT_EQ(is_holy_item(i.item), i.holy) << i.item.base_type << "/" << i.item.sub_type;
        EXPECT_EQ(is_evil_item(i.item), i.evil) << i.item.base_type << "/" << i.item.sub_type;
    }
}
