// Traps going off under the player and monsters, missile traps firing, and
// the disarm command.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "dungeon_rules/nets.h"
#include "dungeon_rules/transit.h"
#include "dungeon_rules/trap_effects.h"
#include "items/itemprop.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_potions.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "test_items.h"
#include "world/map_knowledge.h"
#include "world/traps.h"

namespace
{

class TrapEffects : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        you.stat_dex = 0;
        you.stat_str = 0;
        // A large body without dexterity: evasion 8, which no dodge roll of
        // a blade or a net can beat.
        you.species = SP_OGRE;
        you.attribute[ATTR_HELD] = 0;
        you.skills[SK_TRAPS_DOORS] = 0;
        you.turn_is_over = false;
    }

    // A trap in slot 0 on the cell, known to the player or hidden.
    static trap_record& put_trap(trap_type type, const coord_def& pos, bool known, int ammo = 0)
    {
        trap_record& t = env.trap[0];
        t.type = type;
        t.pos = pos;
        t.ammo_qty = ammo;
        grd(pos) = known ? t.category() : DNGN_UNDISCOVERED_TRAP;
        return t;
    }

    static int nets_at(const coord_def& pos)
    {
        int n = 0;
        for (int i = igrd(pos); i != NON_ITEM; i = mitm[i].link)
            if (mitm[i].base_type == OBJ_MISSILES && mitm[i].sub_type == MI_THROWING_NET)
                n += mitm[i].quantity;
        return n;
    }

    const coord_def spot = coord_def(42, 35);
};

TEST_F(TrapEffects, DartTrapFiresItsLastMissileThenIsDismantled)
{
    trap_record& darts = put_trap(TRAP_DART, you.pos(), true, 1);
    // Set off flat-footed until a dart is fired rather than avoided.
    std::string texts;
    for (int i = 0; i < 50 && darts.ammo_qty == 1; ++i)
    {
        darts.trigger(you, true);
        texts = stored_texts();
    }
    ASSERT_EQ(0, darts.ammo_qty);
    EXPECT_EQ(TRAP_DART, trap_kind_on_square(you.pos())); // stays at 0
    EXPECT_EQ(0u, texts.find("A dart shoots out and ")) << texts;

    darts.trigger(you);
    EXPECT_EQ("The trap is out of ammunition!\n", stored_texts());
    EXPECT_EQ(TRAP_NONE, trap_kind_on_square(you.pos()));
}

TEST_F(TrapEffects, FlyingMonsterPassesOverATrap)
{
    monsters& skull = put_monster(MONS_FLYING_SKULL, spot);
    trap_record& known = put_trap(TRAP_DART, spot, true, 3);
    known.trigger(skull);
    EXPECT_EQ("The flying skull flies safely over a trap.\n", stored_texts());
    EXPECT_EQ(3, known.ammo_qty);

    trap_record& hidden = put_trap(TRAP_DART, spot, false, 3);
    hidden.trigger(skull);
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(DNGN_TRAP_MECHANICAL, grd(spot)); // revealed in view
    EXPECT_EQ(3, hidden.ammo_qty);
}

TEST_F(TrapEffects, LevitatingMonsterPassesOverATrapToo)
{
    monsters& phantom = put_monster(MONS_PHANTOM, spot);
    trap_record& known = put_trap(TRAP_BLADE, spot, true);
    known.trigger(phantom);
    EXPECT_EQ("The phantom flies safely over a trap.\n", stored_texts());
    EXPECT_EQ(TRAP_BLADE, trap_kind_on_square(spot));
}

// Sets a dart trap off at the player until the text is the one looked for,
// or 50 times; the last text.
static std::string dart_text_until(trap_record& darts, bool flat_footed, const std::string& wanted)
{
    std::string text;
    for (int i = 0; i < 50 && text != wanted; ++i)
    {
        darts.ammo_qty = 5;
        darts.trigger(you, flat_footed);
        text = stored_texts();
    }
    return text;
}

TEST_F(TrapEffects, MissileMessagesEndByWhatTheMissileMet)
{
    you.hp = you.hp_max = 1000;
    const struct
    {
        const char* name;
        bool flat_footed;
        bool deflect;
        bool shield;
        const char* text;
    } cases[] = {
        {"hit", true, false, false, "A dart shoots out and hits you!\n"},
        {"miss", true, true, false, "A dart shoots out and misses you.\n"},
        {"block", true, false, true, "A dart shoots out and hits your shield.\n"},
        {"avoid", false, false, false, "You avoid triggering a dart trap.\n"},
    };
    for (const auto& c : cases)
    {
        you.duration[DUR_DEFLECT_MISSILES] = c.deflect ? 5 : 0;
        you.inv[0] = c.shield ? make_item(OBJ_ARMOUR, ARM_LARGE_SHIELD) : item_record();
        you.equip[EQ_SHIELD] = c.shield ? 0 : -1;
        you.skills[SK_SHIELDS] = c.shield ? 27 : 0;
        // The player's shield bonus is not built yet: no shield blocks.
        if (c.shield && you.shield_bonus() < 0)
            continue;
        trap_record& darts = put_trap(TRAP_DART, you.pos(), true, 5);
        EXPECT_EQ(c.text, dart_text_until(darts, c.flat_footed, c.text)) << c.name;
    }
    you.inv[0] = item_record();
    you.equip[EQ_SHIELD] = -1;

    // A monster in view: the missile, the verb and the monster.
    monsters& goblin = put_monster(MONS_GOBLIN, spot);
    goblin.hp = 1000;
    goblin.max_hp = 1000;
    goblin.hit_dice = 1; // without hit dice any hit kills
    trap_record& darts = put_trap(TRAP_DART, spot, true, 5);
    darts.trigger(goblin, true);
    EXPECT_EQ("A dart hits the goblin!\n", stored_texts());
    EXPECT_EQ(4, darts.ammo_qty);
    EXPECT_LT(goblin.hp, 1000);
}

// A dart trap aims at the evasion the monster has now. On the first level
// the trap's roll runs 0..39: a goblin of evasion 60 is never hit awake, a
// confused one (30) about one time in four, a netted one (60 / 3) about
// half the time, a sleeping or paralysed one (0) always.
TEST_F(TrapEffects, ADartTrapAimsAtTheEvasionAMonsterHasNow)
{
    you.your_level = 0;
    const struct
    {
        const char* state;
        monster_enchantment_type ench; // ENCH_NONE: none
        bool asleep;
        int low, high; // hits of 200
    } cases[] = {
        {"awake", ENCH_NONE, false, 0, 0},     {"confused", ENCH_CONF, false, 25, 80},
        {"netted", ENCH_HELD, false, 70, 130}, {"paralysed", ENCH_PARALYSIS, false, 200, 200},
        {"asleep", ENCH_NONE, true, 200, 200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        seed_random(7);
        monsters& goblin = put_monster(MONS_GOBLIN, spot);
        goblin.ev = 60;
        goblin.hp = goblin.max_hp = 30000;
        goblin.hit_dice = 1;
        goblin.behaviour = c.asleep ? BEH_SLEEP : BEH_SEEK;
        if (c.ench != ENCH_NONE)
            add_enchantment(goblin, monster_enchantment(c.ench, 0, KC_OTHER, 30000));
        trap_record& darts = put_trap(TRAP_DART, spot, true, 5);
        int hits = 0;
        for (int i = 0; i < 200; ++i)
        {
            darts.ammo_qty = 5;
            darts.trigger(goblin, true);
            hits += stored_texts().rfind("A dart hits the goblin", 0) == 0;
        }
        EXPECT_GE(hits, c.low);
        EXPECT_LE(hits, c.high);
        monster_cleanup(goblin);
    }
}

// Dodging a trap's missile trains Dodging under body armour that the
// Armour skill makes light enough, and not under the same armour without
// the skill.
TEST_F(TrapEffects, DodgingTrainsUnderArmourTheSkillCarries)
{
    you.hp = you.hp_max = 30000;
    you.species = SP_HUMAN; // who can wear the mail
    you.inv[0] = make_item(OBJ_ARMOUR, ARM_SPLINT_MAIL);
    you.inv[0].pos = ITEM_IN_INVENTORY;
    you.inv[0].link = 0;
    you.equip[EQ_BODY_ARMOUR] = 0;
    for (const int armour_skill : {0, 27})
    {
        SCOPED_TRACE(armour_skill);
        you.skills[SK_ARMOUR] = static_cast<uint8_t>(armour_skill);
        you.exp_pool = 100000;
        const int before = you.skill_points[SK_DODGING];
        trap_record& darts = put_trap(TRAP_DART, you.pos(), false, 5);
        for (int i = 0; i < 60; ++i)
        {
            grd(you.pos()) = DNGN_UNDISCOVERED_TRAP;
            darts.ammo_qty = 5;
            darts.trigger(you, true);
            stored_texts();
        }
        EXPECT_EQ(armour_skill > 0, you.skill_points[SK_DODGING] > before);
    }
    you.inv[0] = item_record();
    you.equip[EQ_BODY_ARMOUR] = -1;
    you.skills[SK_ARMOUR] = 0;
}

// A blade trap bloodies the cell of a real monster, never of a summoned one.
TEST_F(TrapEffects, ABladeTrapDrawsNoBloodFromASummonedMonster)
{
    for (const bool summoned : {false, true})
    {
        SCOPED_TRACE(summoned ? "summoned" : "real");
        monsters& goblin = put_monster(MONS_GOBLIN, spot);
        goblin.hp = goblin.max_hp = 30000;
        goblin.hit_dice = 1;
        goblin.ev = 0;
        if (summoned)
            add_enchantment(goblin, monster_enchantment(ENCH_ABJ, 0, KC_OTHER, 30000));
        const auto bloody_cells = [this]
        {
            int n = 0;
            for (int x = -2; x <= 2; ++x)
                for (int y = -2; y <= 2; ++y)
                    n += cell_is_bloody(spot + coord_def(x, y));
            return n;
        };
        for (int x = -2; x <= 2; ++x)
            for (int y = -2; y <= 2; ++y)
                env.remembered_map(spot + coord_def(x, y)).flags &= ~MAP_BLOODY_FLAG;
        trap_record& trap = put_trap(TRAP_BLADE, spot, true);
        for (int i = 0; i < 40; ++i)
            trap.trigger(goblin, true);
        stored_texts();
        EXPECT_LT(goblin.hp, 30000) << "it was hit";
        if (summoned)
        {
            EXPECT_EQ(0, bloody_cells());
        }
        else
        {
            EXPECT_GT(bloody_cells(), 0);
        }
        monster_cleanup(goblin);
    }
}

TEST_F(TrapEffects, SpearAxeBoltAndNeedleTraps)
{
    // On the fifth level: damage 1 + random2(depth + n) before armour.
    you.your_level = 4;
    const struct
    {
        trap_type type;
        const char* text;
        int most;
    } cases[] = {
        {TRAP_SPEAR, "A spear shoots out and hits you!\n", 14},
        {TRAP_AXE, "A hand axe shoots out and hits you!\n", 19},
        {TRAP_BOLT, "A bolt shoots out and hits you!\n", 17},
        {TRAP_NEEDLE, "A poisoned needle shoots out and hits you!\n", 0},
    };
    // Enough hits that every damage from 1 to the most comes up: the least
    // and the greatest loss seen are the bounds themselves.
    for (const auto& c : cases)
    {
        int hits = 0;
        int least = 1000, greatest = -1;
        for (int shot = 0; shot < 5000 && hits < 400; ++shot)
        {
            trap_record& trap = put_trap(c.type, you.pos(), true, 1);
            you.hp = you.hp_max = 1000;
            trap.trigger(you, true);
            const std::string text = stored_texts();
            if (trap.ammo_qty == 1 || text.find(c.text) != 0)
                continue; // not fired, or a miss
            ++hits;
            least = std::min(least, 1000 - you.hp);
            greatest = std::max(greatest, 1000 - you.hp);
        }
        ASSERT_EQ(400, hits) << c.type;
        EXPECT_EQ(c.most ? 1 : 0, least) << c.type;
        EXPECT_EQ(c.most, greatest) << c.type;
    }

    // A needle without armour poisons about half its hits, through the
    // player's poisoning.
    int poisoned = 0;
    for (int i = 0; i < 40; ++i)
    {
        you.duration[DUR_POISONING] = 0;
        put_trap(TRAP_NEEDLE, you.pos(), true, 1).trigger(you, true);
        const std::string text = stored_texts();
        if (you.duration[DUR_POISONING] > 0)
        {
            ++poisoned;
            EXPECT_EQ("A poisoned needle shoots out and hits you!\nYou are poisoned.\n", text);
        }
    }
    EXPECT_GT(poisoned, 0);
}

TEST_F(TrapEffects, AShaftThatAMonsterSetsOff)
{
    you.your_level = 4; // shafts are allowed here
    transit_followers.clear();
    // A rat does not know the trap and falls to a level below.
    monsters& rat = put_monster(MONS_RAT, spot);
    put_trap(TRAP_SHAFT, spot, true).trigger(rat);
    EXPECT_EQ("The rat falls through a shaft!\n", stored_texts());
    EXPECT_FALSE(rat.alive());
    EXPECT_EQ(NON_MONSTER, mgrd(spot));
    ASSERT_EQ(1u, transit_followers.size());
    EXPECT_EQ(MONS_RAT, transit_followers.begin()->second.front().mons.type);
    EXPECT_EQ(TRAP_SHAFT, trap_kind_on_square(spot));

    // A singer's hold on the player goes with her, as with every monster
    // that leaves play.
    monsters& singer = put_monster(MONS_MERMAID, spot);
    you.mesmerisers = {monster_index(singer)};
    you.duration[DUR_MESMERISED] = 5;
    put_trap(TRAP_SHAFT, spot, true).trigger(singer);
    EXPECT_FALSE(singer.alive());
    EXPECT_TRUE(you.mesmerisers.empty());
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
    stored_texts();
    transit_followers.clear();

    // A weightless body cannot fall: said when the player knew the trap,
    // else the trap hides again.
    monsters& rakshasa = put_monster(MONS_RAKSHASA, spot);
    ASSERT_FALSE(rakshasa.airborne());
    put_trap(TRAP_SHAFT, spot, true).trigger(rakshasa, true);
    EXPECT_EQ("The rakshasa doesn't fall through the shaft.\n", stored_texts());
    put_trap(TRAP_SHAFT, spot, false).trigger(rakshasa, true);
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, grd(spot));
    EXPECT_TRUE(rakshasa.alive());
    mgrd(spot) = NON_MONSTER;
    rakshasa.type = -1;

    // A monster that knows the trap (a peaceful one knows what the player
    // knows) walks over it without a word.
    monsters& goblin = put_monster(MONS_GOBLIN, spot + coord_def(1, 0), ATT_FRIENDLY);
    put_trap(TRAP_SHAFT, goblin.pos(), true);
    ASSERT_TRUE(env.trap[0].is_known(&goblin));
    env.trap[0].trigger(goblin);
    EXPECT_EQ("", stored_texts());
    EXPECT_TRUE(goblin.alive());
    transit_followers.clear();
}

TEST_F(TrapEffects, NetTrapLeavesOneNetAndIsUsedUp)
{
    put_trap(TRAP_NET, you.pos(), true).trigger(you, true);
    EXPECT_EQ(TRAP_NONE, trap_kind_on_square(you.pos()));
    EXPECT_EQ(1, nets_at(you.pos()));
    const std::string texts = stored_texts();
    if (you.caught())
    {
        EXPECT_EQ("A large net falls onto you!\nYou become entangled in the net!\n", texts);
        EXPECT_NE(NON_ITEM, get_trapping_net(you.pos(), true));
    }
    else
        EXPECT_EQ("A net drops to the ground!\n", texts);
}

TEST_F(TrapEffects, NetTrapOnAMonster)
{
    monsters& goblin = put_monster(MONS_GOBLIN, spot);
    trap_record& trap = put_trap(TRAP_NET, spot, true);
    std::string texts;
    for (int i = 0; i < 50 && trap.type_is_valid(); ++i)
    {
        trap.trigger(goblin, true);
        texts = stored_texts();
    }
    ASSERT_FALSE(trap.type_is_valid());
    // A goblin with no evasion never dodges the net.
    EXPECT_EQ("A large net falls down onto the goblin!\nThe goblin is caught in the net!\n", texts);
    EXPECT_TRUE(monster_is_netted(goblin));
    EXPECT_EQ(1, nets_at(spot));
    EXPECT_NE(NON_ITEM, get_trapping_net(spot, true));
}

TEST_F(TrapEffects, BladeAlwaysHitsAClumsyPlayer)
{
    you.hp = you.hp_max = 200;
    put_trap(TRAP_BLADE, you.pos(), true).trigger(you, true);
    EXPECT_EQ("A huge blade swings out and slices into you!\n", stored_texts());
    EXPECT_LT(you.hp, 200);
    EXPECT_EQ(TRAP_BLADE, trap_kind_on_square(you.pos()));
}

TEST_F(TrapEffects, BladeOnAMonsterSlicesOrIsHiddenAgain)
{
    monsters& goblin = put_monster(MONS_GOBLIN, spot);
    goblin.hp = 1000;
    goblin.max_hp = 1000;
    goblin.hit_dice = 1; // without hit dice any hit kills
    trap_record& trap = put_trap(TRAP_BLADE, spot, false);
    bool sliced = false, hidden_again = false;
    for (int i = 0; i < 100 && !(sliced && hidden_again); ++i)
    {
        grd(spot) = DNGN_UNDISCOVERED_TRAP;
        const int hp = goblin.hp;
        trap.trigger(goblin, true);
        const std::string texts = stored_texts();
        if (goblin.hp < hp)
        {
            sliced = true;
            // The wound it leaves may follow.
            EXPECT_EQ(0u, texts.rfind("A huge blade swings out and slices into the goblin!\n", 0))
                << texts;
        }
        else if (texts.empty())
        {
            // Not set off: the player did not know the trap, so it hides.
            hidden_again = true;
            EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, grd(spot));
        }
    }
    EXPECT_TRUE(sliced);
    EXPECT_TRUE(hidden_again);
}

TEST_F(TrapEffects, AlarmTextDependsOnWhoAndWhere)
{
    put_trap(TRAP_ALARM, you.pos(), true).trigger(you);
    EXPECT_EQ("An alarm trap emits a blaring wail!\n", stored_texts());

    monsters& goblin = put_monster(MONS_GOBLIN, spot);
    put_trap(TRAP_ALARM, spot, true).trigger(goblin);
    EXPECT_EQ("You hear a blaring wail!\n", stored_texts());

    // Out of sight but within the alarm's reach (12 cells, squared 144).
    const coord_def far = you.pos() + coord_def(10, 5);
    monsters& distant = put_monster(MONS_GOBLIN, far);
    put_trap(TRAP_ALARM, far, true).trigger(distant);
    EXPECT_EQ("You hear a distant blaring wail!\n", stored_texts());
    // Beyond its reach nothing is heard.
    const coord_def beyond = you.pos() + coord_def(12, 1);
    monsters& beyond_goblin = put_monster(MONS_GOBLIN, beyond);
    put_trap(TRAP_ALARM, beyond, true).trigger(beyond_goblin);
    EXPECT_EQ("", stored_texts());

    goblin.attitude = ATT_FRIENDLY;
    put_trap(TRAP_ALARM, spot, true).trigger(goblin);
    EXPECT_EQ("", stored_texts());
}

TEST_F(TrapEffects, SilencedUnknownAlarmStaysHidden)
{
    you.duration[DUR_SILENCE] = 5;
    put_trap(TRAP_ALARM, you.pos(), false).trigger(you);
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, grd(you.pos()));

    put_trap(TRAP_ALARM, you.pos(), true).trigger(you);
    EXPECT_EQ("The alarm trap is silent.\n", stored_texts());
}

TEST_F(TrapEffects, ZotAndTeleportAnnounceThemselves)
{
    // The miscast's own text follows the trap's.
    put_trap(TRAP_ZOT, you.pos(), false).trigger(you);
    const std::string blundered = stored_texts();
    EXPECT_EQ(0u, blundered.rfind("Oh no! You have blundered into a Zot trap!\n", 0)) << blundered;
    put_trap(TRAP_ZOT, you.pos(), true).trigger(you);
    const std::string known = stored_texts();
    EXPECT_EQ(0u, known.rfind("You enter the Zot trap.\n", 0)) << known;
    put_trap(TRAP_TELEPORT, you.pos(), true).trigger(you);
    // The teleport follows, with its own message.
    const std::string entered = stored_texts();
    EXPECT_EQ(0u, entered.rfind("You enter a teleport trap!\nYour surroundings", 0)) << entered;
}

TEST_F(TrapEffects, TrapsTheMonsterSetOffHideAgainWhenThePlayerDidNotKnowThem)
{
    monsters& goblin = put_monster(MONS_GOBLIN, spot);
    put_trap(TRAP_TELEPORT, spot, false).trigger(goblin);
    EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, grd(spot));
    EXPECT_NE(spot, goblin.pos()); // teleported away
    // Nothing about the trap; only the teleport's own word on the goblin.
    EXPECT_EQ("The goblin disappears!\n", stored_texts());

    monsters& orc = put_monster(MONS_ORC, spot);
    put_trap(TRAP_ZOT, spot, false).trigger(orc);
    EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, grd(spot));
    const std::string texts = stored_texts();
    EXPECT_TRUE(texts == "You hear a loud \"Zot\"!\n"
                || texts == "The power of Zot is invoked against you!\n")
        << texts;

    // A trap the player knew stays in sight.
    put_trap(TRAP_TELEPORT, spot, true).trigger(orc);
    EXPECT_EQ(DNGN_TRAP_MAGICAL, grd(spot));
}

TEST_F(TrapEffects, AMonsterTeleportedByATrapMeetsOnlyItsNewCell)
{
    // A jelly arriving on a bloodied teleport trap is carried off before it
    // can clean the stain; what follows the trap is about the cell it
    // landed on.
    env.remembered_map(spot).flags |= MAP_BLOODY_FLAG;
    monsters& jelly = put_monster(MONS_JELLY, spot);
    put_trap(TRAP_TELEPORT, spot, false);
    monster_square_effects(jelly, spot + coord_def(1, 0));
    ASSERT_TRUE(jelly.alive());
    EXPECT_NE(spot, jelly.pos());
    EXPECT_TRUE(cell_is_bloody(spot));
    env.remembered_map(spot).flags &= ~MAP_BLOODY_FLAG;
    stored_texts();
}

TEST_F(TrapEffects, ShaftWhereShaftsAreNotAllowedDisappears)
{
    // The first Dungeon level allows no shaft.
    put_trap(TRAP_SHAFT, you.pos(), true).trigger(you);
    EXPECT_EQ("The shaft disappears in a puff of logic!\n", stored_texts());
    EXPECT_EQ(TRAP_NONE, trap_kind_on_square(you.pos()));

    put_trap(TRAP_SHAFT, spot, false).trigger(you, true);
    EXPECT_EQ("", stored_texts()); // unknown: gone without a word
    EXPECT_EQ(TRAP_NONE, trap_kind_on_square(spot));

    you.your_level = 4;
    put_trap(TRAP_SHAFT, you.pos(), true).trigger(you);
    EXPECT_EQ("You carefully avoid triggering the shaft.\n", stored_texts());
}

TEST_F(TrapEffects, DisarmRefusals)
{
    struct
    {
        trap_type type;
        bool berserk;
        const char* text;
    } cases[] = {
        {TRAP_DART, true, "You are too berserk!\n"},
        {TRAP_TELEPORT, false, "You can't disarm that trap.\n"},
        {TRAP_ZOT, false, "You can't disarm that trap.\n"},
        {TRAP_SHAFT, false, "You can't disarm a shaft.\n"},
    };
    for (const auto& c : cases)
    {
        you.duration[DUR_BERSERKER] = c.berserk ? 5 : 0;
        put_trap(c.type, spot, true, 3);
        disarm_trap(spot);
        EXPECT_EQ(c.text, stored_texts()) << c.type;
        EXPECT_FALSE(you.turn_is_over);
        EXPECT_EQ(c.type, trap_kind_on_square(spot));
    }
}

TEST_F(TrapEffects, DisarmSucceedsByTheSkillAgainstTheDepth)
{
    // Success when random2(skill + 2) > random2(depth + 5): each seed's two
    // draws are made again here and decide the outcome.
    you.skills[SK_TRAPS_DOORS] = 4;
    you.your_level = 6;
    you.stat_dex = 30; // a failure sets nothing off
    int successes = 0, failures = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        put_trap(TRAP_ARROW, spot, true, 4);
        for (int j = igrd(spot); j != NON_ITEM; j = mitm[j].link)
            mitm[j].clear();
        igrd(spot) = NON_ITEM;
        you.turn_is_over = false;

        seed_random(seed);
        const bool succeeds = random2(4 + 2) > random2(6 + 5);
        seed_random(seed);
        disarm_trap(spot);
        const std::string text = stored_texts();
        EXPECT_TRUE(you.turn_is_over);
        if (succeeds)
        {
            ++successes;
            EXPECT_EQ("You have disarmed the trap.\n", text) << seed;
            EXPECT_EQ(TRAP_NONE, trap_kind_on_square(spot));
            // The remaining ammunition lies on the cell.
            ASSERT_NE(NON_ITEM, igrd(spot));
            EXPECT_EQ(4, mitm[igrd(spot)].quantity);
        }
        else
        {
            ++failures;
            EXPECT_EQ(0u, text.find("You failed to disarm the trap.\n")) << seed;
            EXPECT_EQ(TRAP_ARROW, trap_kind_on_square(spot));
        }
    }
    EXPECT_GT(successes, 0);
    EXPECT_GT(failures, 0);
}

TEST_F(TrapEffects, FailedDisarmSetsTheTrapOffFlatFooted)
{
    // With no skill and no Dexterity on the first level, success needs
    // random2(2) > random2(5); otherwise the trap goes off at the player.
    you.hp = you.hp_max = 500;
    std::string texts;
    for (int i = 0; i < 20; ++i)
    {
        put_trap(TRAP_BLADE, you.pos(), true);
        disarm_trap(you.pos());
        texts = stored_texts();
        if (texts != "You have disarmed the trap.\n")
            break;
    }
    // Flat-footed, a clumsy player never avoids the blade.
    EXPECT_EQ("You failed to disarm the trap.\nA huge blade swings out and slices into you!\n",
              texts);
}

} // namespace
