// The `you` module in both interpreters: every reading of the character,
// the gold rule that only the game's own scripts may set it, and the
// interrupt that `stop_activity` offers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actions/delay.h"
#include "lua_modules_fixture.h"
#include "magic/spl-util.h"
#include "player/mutation.h"
#include "player/transform.h"
#include "religion/religion.h"
#include "scripting/lua_player_modules.h"

namespace
{
// Runs each parameterised test against one of two interpreters, on a character whose readings are
// set to known figures in SetUp. The tests change `you` directly from C++, run a Lua script that
// asserts what the module reports, and check the C++ state again where the script was meant to
// change it.
class LuaYouModule : public LuaModuleTest
{
protected:
    void SetUp() override
    {
        // The shared fixture goes first, so that the values below overwrite whatever it put into
        // `you`.
        LuaModuleTest::SetUp();
        std::strcpy(you.your_name, "Ilse");
        you.job = JOB_FIGHTER;
        you.num_turns = 77;
        you.gold = 50;
        you.hp = 60;
        you.hp_max = 100;
        you.mp = 2;
        you.mp_max = 5;
        // Current and maximum differ in each pair, so a reading that swapped the two or returned
        // one twice would fail.
        you.stat_str = 9;
        you.stat_str_max = 12;
        you.stat_int = 7;
        you.stat_int_max = 8;
        you.stat_dex = 14;
        you.stat_dex_max = 15;
        you.skills[SK_FIGHTING] = 3;
        you.skills[SK_LONG_BLADES] = 5;
        you.experience_level = 4;
        you.experience = 3000000000u; // past the int range
        you.hunger_state = HUNGER_SATIATED;
        add_spell_to_memory(SPELL_MAGIC_DART);
    }
};
} // namespace

TEST_P(LuaYouModule, ReadsTheCharacter)
{
    // The expected name is taken from the game and spliced between the two raw string pieces, so
    // the script holds no spell name of its own.
    const std::string spell = spell_name_of(SPELL_MAGIC_DART);
    // Some answers are fallbacks: an unknown skill name reads as Fighting, here 3, while no
    // argument or a number gives 0. God names match in any case, and an unknown one is neither
    // good nor evil. Coordinates such as 2^40, too large for a 32-bit int, must read as not seen
    // instead of wrapping round to a cell on the map.
    expect_script(R"(
        assert(you.turn_is_over() == false and you.turns() == 77)
        local spells = you.spells()
        assert(#spells == 1 and spells[1] == ')"
                  + spell + R"(')
        local abilities = you.abilities()
        assert(abilities[#abilities] == 'Renounce Religion')
        assert(you.name() == 'Ilse' and you.race() == 'Human' and you.class() == 'Fighter')
        assert(you.god() == 'Makhleb' and you.gold() == 50)
        assert(you.evil_god() and not you.good_god())
        assert(you.good_god('zin') and not you.evil_god('Zin') and not you.good_god('nobody'))
        local hp, max_hp = you.hp()
        assert(hp == 60 and max_hp == 100)
        local mp, max_mp = you.mp()
        assert(mp == 2 and max_mp == 5)
        local x, y = you.pos()
        assert(x == 40 and y == 35)
        assert(you.hunger() == 'not hungry')
        local s, ms = you.strength()
        local i, mi = you.intelligence()
        local d, md = you.dexterity()
        assert(s == 9 and ms == 12 and i == 7 and mi == 8 and d == 14 and md == 15)
        assert(you.skill('Fighting') == 3 and you.skill('Long Blades') == 5)
        assert(you.skill('Basket Weaving') == you.skill('Fighting'))
        assert(you.skill() == 0 and you.skill(2) == 0)
        assert(you.xl() == 4 and you.exp() == 3000000000)
        assert(you.res_fire() == 1 and you.res_cold() == 0 and you.res_poison() == 0)
        assert(you.res_draining() == 0 and you.res_shock() == 0 and you.res_statdrain() == 0)
        assert(you.res_mutation() == 0 and you.res_slowing() == 0)
        assert(you.saprovorous() == 0 and you.gourmand() == false)
        assert(you.levitating() == false and you.flying() == false and you.transform() == '')
        assert(you.god_likes_butchery() and not you.god_likes_butchery('Zin'))
        assert(you.can_consume_corpses() and you.can_smell() and you.has_claws() == 0)
        assert(you.taking_stairs() == false)
        local floor = you.floor_items()
        assert(#floor == 2 and floor[1] == FLOOR1 and floor[2] == FLOOR2)
        assert(item.quantity(floor[1]) == 5)
        assert(you.where() == 'D:1' and you.branch() == 'D')
        assert(you.subdepth() == 1 and you.absdepth() == 1)
        assert(you.see_grid(41, 35) and you.see_grid_no_trans(40, 30))
        assert(not you.see_grid(60, 35) and not you.see_grid(-5, 100000))
        assert(not you.see_grid(2^40, -2^40))
        raises('number expected', you.see_grid, 'x', 1)
        raises('number expected', you.see_grid_no_trans, 1)
    )");
}

// An unidentified ring does not count, nor does the gourmand's unknown
// amulet; forms, flight and mutations read through.
TEST_P(LuaYouModule, ReadingsFollowTheBodyAndWhatIsKnown)
{
    set_type_id_state(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE, IDSTATE_UNKNOWN, true);
    expect_script("assert(you.res_fire() == 0)");
    you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
    you.mutations[MUT_SAPROVOROUS] = 2;
    you.species = SP_MUMMY;
    // Only the nutrition drops; hunger_state keeps the HUNGER_SATIATED of SetUp, so the answer
    // 'hungry' has to come from the number.
    you.nutrition = 2400; // hungry
    expect_script("assert(you.transform() == 'dragon' and you.saprovorous() == 2)\n"
                  "assert(not you.can_smell() and you.hunger() == 'hungry')");
    // At the same nutrition of 2400 the wording now depends on the species: 'thirsty' where the
    // mummy was 'hungry'.
    you.species = SP_VAMPIRE;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    expect_script("assert(you.hunger() == 'thirsty' and you.transform() == 'bat')");
    // A form number with no name must give an empty string, not an error.
    you.attribute[ATTR_CURRENT_FORM] = 99;
    expect_script("assert(you.transform() == '')");
}

TEST_P(LuaYouModule, StairsAndStoppingTheQueuedActions)
{
    queue_delay(DELAY_DESCENDING_STAIRS, 1);
    expect_script("assert(you.taking_stairs())");
    // The stairs delay has to go before the rest is queued, or it would still be there when the
    // script asserts that no stairs are being taken.
    you.delay_queue.clear();
    queue_delay(DELAY_REST, 20);
    // A count of 0 means that stop_activity returns no value at all, not even nil.
    expect_script("assert(not you.taking_stairs()) assert(count(you.stop_activity()) == 0)");
    EXPECT_EQ(last_interrupt.kind, AI_FORCE_INTERRUPT);
    EXPECT_EQ(last_interrupt.count, 1);
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_P(LuaYouModule, GoldIsSetOnlyByTheGameScripts)
{
    // The user's interpreter may only read: any number is refused, even a negative one, and a nil
    // argument counts as a plain read. The return keeps the setting checks below for dungeon_lua.
    if (GetParam() == &ylua)
    {
        expect_script("raises('Operation forbidden in end-user script', you.gold, 80)\n"
                      "raises('Operation forbidden in end-user script', you.gold, -1)\n"
                      "assert(you.gold() == 50 and you.gold(nil) == 50)");
        EXPECT_EQ(you.gold, 50);
        return;
    }
    // A negative amount is held at 0, and the fall from 50 to 0 is booked as 50 of miscellaneous
    // spending.
    expect_script("assert(you.gold(-5) == 0)");
    EXPECT_EQ(you.gold, 0);
    EXPECT_EQ(you.attribute[ATTR_MISC_SPENDING], 50);
    // The rise from 0 to 80 is booked as gold found.
    expect_script("assert(you.gold(80) == 80 and you.gold() == 80)");
    EXPECT_EQ(you.attribute[ATTR_GOLD_FOUND], 80);
    // Setting the amount already held is a change of 0, and the string raises an error, so neither
    // counter may move.
    expect_script("assert(you.gold(80) == 80) raises('number expected', you.gold, 'lots')");
    EXPECT_EQ(you.attribute[ATTR_GOLD_FOUND], 80);
    EXPECT_EQ(you.attribute[ATTR_MISC_SPENDING], 50);
}

TEST(LuaYouModuleTable, GodsByName)
{
    // An exact search ignores case and surrounding blanks but needs the whole name, so "Zi" finds
    // nothing. GOD_NO_GOD is also the answer for a failed search.
    const std::pair<const char*, god_type> exact[] = {
        {"Zin", GOD_ZIN},       {"  zIN \t", GOD_ZIN}, {"the shining one", GOD_SHINING_ONE},
        {"no god", GOD_NO_GOD}, {"", GOD_NO_GOD},      {"Zi", GOD_NO_GOD},
    };
    for (const auto& c : exact)
        EXPECT_EQ(find_god_by_name(c.first, true), c.second) << c.first;
    // Without exact, a fragment that lies in one name only finds it.
    EXPECT_EQ(find_god_by_name("ezid", false), GOD_ROVIRAV_EZIDI);
    // "z" lies in more than one name, Zin among them, and an ambiguous fragment finds no god.
    EXPECT_EQ(find_god_by_name("z", false), GOD_NO_GOD);
    EXPECT_EQ(find_god_by_name("   ", false), GOD_NO_GOD);
}

// The parameter is the interpreter's address, which is what lets the gold test compare GetParam()
// with &ylua. The god name test is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(BothInterpreters, LuaYouModule, testing::Values(&ylua, &dungeon_lua),
                         interpreter_name);
