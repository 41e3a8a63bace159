// Stat loss with sustain abilities and death below 1, the cause texts of
// monsters and items, forgetting a spell or item knowledge, and the harmless
// random effects with their words from the shipped miscellaneous database.
#include "items/itemname.h"
#include "magic/spells1.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "combat/ouch.h"
#include "config/command_line.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "game_over_catch.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "magic/spl-util.h"
#include "magic/stat_loss.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "player/mutation.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "temp_files.h"
#include "test_items.h"
#include "textdb/database.h"
#include "view_fixture.h"

namespace
{
// These tests take stats, spells and item knowledge away from the global player and check the
// fields left behind, the drained messages and, for deaths, the record held by game_over_catch.
// The fixture starts each test with an empty pack, all stats at 10, no spells and no pending
// messages. Fixed cases run from tables whose loops rebuild the state they depend on for every
// row. Random outcomes are gathered in a set over many passes, and the test demands that each
// possible one turned up. The last test also redirects the global data and save directories and
// puts them back at the end.
class StatLossTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        empty_player_pack();
        you.stat_str = you.stat_int = you.stat_dex = 10;
        you.redraw_str = you.redraw_int = you.redraw_dex = false;
        you.spells.init(SPELL_NO_SPELL);
        // Spell memory has three parts that must agree: the list of spells, the letter table,
        // where -1 marks a free letter, and the count. They are reset together, here and in
        // TearDown.
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        you.mutations.init(0);
        you.species = SP_HUMAN;
        // Draining comes last, so that text printed during the setup cannot end up in a test's
        // first message check.
        take_messages();
    }
    void TearDown() override
    {
        empty_player_pack();
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        ViewTest::TearDown();
    }

    // Worn, known rings of sustain abilities, one per hand.
    static void wear_sustain(int rings)
    {
        // There is one entry per hand, so rings must be 0, 1 or 2.
        const equipment_type hands[] = {EQ_LEFT_RING, EQ_RIGHT_RING};
        for (int i = 0; i < rings; ++i)
        {
            item_record& ring = you.inv[i];
            ring = make_item(OBJ_JEWELLERY, RING_SUSTAIN_ABILITIES, ISFLAG_IDENT_MASK);
            ring.pos = ITEM_IN_INVENTORY;
            // The link repeats the item's own pack index, and the equipment table below stores the
            // same index to mark the ring as worn.
            ring.link = static_cast<int16_t>(i);
            ring.slot = index_to_letter(i);
            you.equip[hands[i]] = static_cast<int8_t>(i);
        }
    }
};
} // namespace

TEST_F(StatLossTest, SustainHalvesTheLossAndForceIgnoresIt)
{
    // Each ring halves the loss, rounding down: 3 becomes 1 with one ring (10 to 9) and 0 with two
    // (10 stays 10). Force skips the halving, so the full 3 is lost. When nothing is left to lose,
    // the message gains "for a moment" and the call returns false.
    const struct
    {
        int stat, amount, rings;
        bool force;
        int left; // the stat afterwards
        const char* message;
    } cases[] = {
        {STAT_STR, 3, 0, false, 7, "You feel weakened."},
        {STAT_INT, 1, 1, false, 10, "You feel dopey for a moment."},
        {STAT_DEX, 3, 1, false, 9, "You feel clumsy."},
        {STAT_STR, 3, 2, false, 10, "You feel weakened for a moment."},
        {STAT_STR, 3, 2, true, 7, "You feel weakened."},
        {STAT_INT, 0, 0, true, 10, "You feel dopey for a moment."},
    };
    for (const auto& c : cases)
    {
        // The pack is emptied before the rings go on, so that a row never keeps rings from the row
        // before it.
        empty_player_pack();
        wear_sustain(c.rings);
        you.stat_str = you.stat_int = you.stat_dex = 10;
        int lowered = -1;
        const bool fell = reduce_stat(c.stat, c.amount, c.force, "test", true, &lowered);
        // Indexing by stat relies on the STAT_ constants running strength, intelligence, dexterity
        // from 0.
        const int8_t values[] = {you.stat_str, you.stat_int, you.stat_dex};
        EXPECT_EQ(values[c.stat], c.left) << c.message;
        EXPECT_EQ(fell, c.left < 10) << c.message;
        // The stat is reported through the pointer even when sustain abilities cancelled the whole
        // loss.
        EXPECT_EQ(lowered, c.stat);
        EXPECT_EQ(take_messages(), std::string("plain:") + c.message + "\n");
    }
    // The flags are not reset between rows, so they sum up the whole table. Intelligence is left
    // out because neither of its rows loses a point.
    EXPECT_TRUE(you.redraw_str && you.redraw_dex);
}

TEST_F(StatLossTest, ARandomStatIsDrawnAndReported)
{
    std::set<int> drawn;
    for (int seed = 1; seed <= 30; ++seed)
    {
        you.stat_str = you.stat_int = you.stat_dex = 10;
        int lowered = -1;
        // STAT_ANY leaves the choice to the function, and the out parameter is the one direct
        // report of which stat it took. From 10 a loss of 1 leaves 9, well above death, so no
        // cause text is needed.
        ASSERT_TRUE(reduce_stat(STAT_ANY, 1, false, nullptr, true, &lowered));
        ASSERT_TRUE(lowered >= 0 && lowered < NUM_STATS);
        const int8_t values[] = {you.stat_str, you.stat_int, you.stat_dex};
        // Exactly the reported stat may have dropped; the two others must still be 10.
        for (int s = 0; s < NUM_STATS; ++s)
            EXPECT_EQ(values[s], s == lowered ? 9 : 10);
        drawn.insert(lowered);
    }
    // If the draw is even, one given stat is missed thirty times in a row with a chance of
    // (2/3)^30, about five in a million.
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(StatLossTest, AStatBelowOneKillsWithItsKillMethodAndCause)
{
    // Death comes at 0 as well as below it: 2 - 2 and 3 - 3 end at 0, while 1 - 5 goes to -4. Each
    // stat has its own kill method.
    const struct
    {
        int stat;
        int start, amount;
        int kill;
    } cases[] = {
        {STAT_STR, 2, 2, DEATH_WEAKNESS},
        {STAT_INT, 1, 5, DEATH_STUPIDITY},
        {STAT_DEX, 3, 3, DEATH_CLUMSINESS},
        // Already at 0, nothing is lost (a sustained loss), and still death.
        {STAT_DEX, 0, 0, DEATH_CLUMSINESS},
    };
    for (const auto& c : cases)
    {
        // The catcher must exist before the stat is lowered, since the game ends inside that call.
        // A new one per row keeps an earlier death from satisfying ended().
        game_over_catch caught;
        you.stat_str = you.stat_int = you.stat_dex = 10;
        // Pointers are used here, unlike the copies in the tests above, because the starting value
        // is written through them.
        int8_t* values[] = {&you.stat_str, &you.stat_int, &you.stat_dex};
        *values[c.stat] = static_cast<int8_t>(c.start);
        reduce_stat(c.stat, c.amount, false, "a test potion", true);
        // The message comes before the death.
        EXPECT_NE(take_messages().find("You feel"), std::string::npos);
        ASSERT_TRUE(caught.ended()) << c.stat;
        EXPECT_EQ(caught.entry.death_kind, c.kill);
        // A cause given as plain text is recorded with the non-monster source, so the text alone
        // explains the death.
        EXPECT_EQ(caught.entry.killer_monster_type, DEATH_SOURCE_NON_MONSTER);
        EXPECT_EQ(caught.entry.kill_aux, "a test potion");
    }

    // The causes of monsters and items.
    monsters& shifter = put_filled(MONS_GOBLIN, you.pos() + coord_def(1, 0));
    // The enchantment is what adds "(shapeshifter)" to the goblin's name in the expected cause.
    add_enchantment(shifter, monster_enchantment(ENCH_SHIFTER, 1, KC_OTHER));
    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_IDENT_MASK);
    item_record potion = make_item(OBJ_POTIONS, 0, ISFLAG_IDENT_MASK);
    const struct
    {
        // The lambdas hold references to the monster and the items, which are declared before the
        // table and so outlive it. For a weapon, the first flag after the item switches the text
        // from "wielding" to "unwielding"; a potion is described as drunk.
        std::function<void()> lose;
        std::string aux;
    } causes[] = {
        {[&] { reduce_stat_by_monster(STAT_STR, 1, &shifter, false); }, "a goblin (shapeshifter)"},
        {[&] { reduce_stat(STAT_STR, 1, sword, false, false); },
         "wielding the " + item_name(sword, DESC_PLAIN)},
        {[&] { reduce_stat(STAT_STR, 1, sword, true, false); },
         "unwielding the " + item_name(sword, DESC_PLAIN)},
        {[&] { reduce_stat(STAT_STR, 1, potion, false, false); },
         "drinking the " + item_name(potion, DESC_PLAIN)},
    };
    for (const auto& c : causes)
    {
        game_over_catch caught;
        // At 1, a loss of a single point gives 0, so every cause leads to a death whose record can
        // be read.
        you.stat_str = 1;
        c.lose();
        ASSERT_TRUE(caught.ended()) << c.aux;
        EXPECT_EQ(caught.entry.kill_aux, c.aux);
        EXPECT_EQ(caught.entry.death_kind, DEATH_WEAKNESS);
    }
    // The loop over causes never reads its messages, so they are discarded here.
    take_messages();
}

TEST_F(StatLossTest, ARandomSpellIsForgotten)
{
    // With nothing memorised the call returns false and stays silent.
    EXPECT_FALSE(forget_random_spell());
    EXPECT_EQ(take_messages(), "");

    add_spell_to_memory(SPELL_MAGIC_DART);
    EXPECT_TRUE(forget_random_spell());
    EXPECT_EQ(you.spell_count, 0);
    // The letter has to be freed along with the spell, or it would still point at something
    // forgotten.
    EXPECT_EQ(spell_for_letter('a'), SPELL_NO_SPELL);
    std::string said = take_messages();
    // The long message is wrapped over several lines, each with its own channel prefix. Replacing
    // the 7 characters of "\nplain:" with a space joins them again; the first prefix has no
    // newline before it and stays.
    for (size_t at; (at = said.find("\nplain:")) != std::string::npos;)
        said.replace(at, 7, " ");
    EXPECT_EQ(said, "plain:Your knowledge of Magic Dart becomes hazy all of a sudden, and you "
                    "forget the spell!\n");

    // Of several, each may go.
    std::set<int> forgotten;
    for (int seed = 1; seed <= 40; ++seed)
    {
        seed_random(seed);
        // Each pass starts from the same three spells, so a count of 2 afterwards means that
        // exactly one was lost.
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        for (spell_type s : {SPELL_MAGIC_DART, SPELL_STRIKING, SPELL_SLOW})
            add_spell_to_memory(s);
        ASSERT_TRUE(forget_random_spell());
        EXPECT_EQ(you.spell_count, 2);
        // The forgotten spell is found by asking which of the three is no longer known, since the
        // function returns just true or false.
        for (spell_type s : {SPELL_MAGIC_DART, SPELL_STRIKING, SPELL_SLOW})
            if (!player_has_spell(s))
                forgotten.insert(s);
    }
    EXPECT_EQ(forgotten.size(), 3u);
    take_messages();
}

TEST_F(StatLossTest, CarriedItemsForgetWhatIsKnownOfThem)
{
    const uint32_t all = ISFLAG_IDENT_MASK;
    // Items start fully known, and left holds the bits that survive. A wielded sword keeps them
    // all while a carried one keeps only its properties. The deck loses its type when plus2 is 0
    // but keeps it at 3, and the artefact armour loses everything.
    const struct
    {
        item_class_type cls;
        int sub;
        uint32_t extra; // artefact flags
        int plus2;
        bool equipped;
        uint32_t left; // the knowledge bits kept
    } cases[] = {
        {OBJ_WEAPONS, WPN_LONG_SWORD, 0, 0, false, ISFLAG_PROPERTIES_KNOWN},
        {OBJ_WEAPONS, WPN_LONG_SWORD, 0, 0, true, all},
        {OBJ_WANDS, 0, 0, 0, false,
         ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN | ISFLAG_PROPERTIES_KNOWN},
        {OBJ_POTIONS, 0, 0, 0, false, ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN},
        {OBJ_MISCELLANY, MISC_DECK_OF_WONDERS, 0, 0, false,
         ISFLAG_PLUSES_KNOWN | ISFLAG_PROPERTIES_KNOWN},
        {OBJ_MISCELLANY, MISC_DECK_OF_WONDERS, 0, 3, false,
         ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN | ISFLAG_PROPERTIES_KNOWN},
        {OBJ_ARMOUR, 0, ISFLAG_RANDOM_ARTEFACT, 0, false, 0},
        {OBJ_JEWELLERY, RING_PROTECTION, ISFLAG_RANDOM_ARTEFACT, 0, false,
         ISFLAG_TYPE_KNOWN | ISFLAG_PROPERTIES_KNOWN},
    };
    for (const auto& c : cases)
    {
        // All rows share slot 3, so the wielded state of the second row must be gone before the
        // wand takes its place there.
        empty_player_pack();
        item_record& item = you.inv[3];
        item = make_item(c.cls, c.sub, all | c.extra);
        item.plus2 = static_cast<int16_t>(c.plus2);
        item.pos = ITEM_IN_INVENTORY;
        item.link = 3;
        if (c.equipped)
            you.equip[EQ_WEAPON] = 3;
        const bool changed = forget_inventory_knowledge();
        // Masking leaves the artefact flag out of the comparison, so that only the knowledge bits
        // count.
        EXPECT_EQ(item.flags & all, c.left) << c.cls << "/" << c.sub;
        // The return value and the message both depend on whether a bit was really lost, so the
        // wielded sword gives false and no text.
        EXPECT_EQ(changed, c.left != all);
        EXPECT_EQ(take_messages(), changed ? "plain:Wait, did you forget something?\n" : "");
    }
}

TEST_F(StatLossTest, EveryHarmlessEffectSpeaksWithShippedWords)
{
    temp_directory dir{"yorel-harmless"};
    // Both settings are global and are copied before they change, for restoring at the end. They
    // have to be in place before the databases are opened.
    const environment_settings saved_env = system_environment;
    const std::string saved_save_dir = options.save_dir;
    system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    options.save_dir = dir.path;
    open_text_databases();

    // The shipped alternatives, as lines of the source file.
    std::ifstream file(std::string(YOREL_DATA_DIR) + "/database/miscname.txt");
    std::stringstream source;
    source << file.rdbuf();
    // The added newline lets the first line of the file match too, since the lookup wants a
    // newline on both sides of a word.
    const std::string words = "\n" + source.str();
    ASSERT_GT(words.size(), 100u);
    // Only a whole line counts as a match, so part of a longer entry is not enough. Empty text is
    // refused because it would match any blank line.
    auto shipped = [&words](const std::string& word)
    { return !word.empty() && words.find("\n" + word + "\n") != std::string::npos; };
    // A glowing colour may be built of a basic colour: its last word is
    // enough to find it.
    auto shipped_colour = [&](const std::string& colour)
    {
        if (colour.empty())
            return false;
        // For "dark red" the part after the last space is "red". Without a space rfind gives npos,
        // and npos + 1 wraps to 0, so the whole word is looked up again.
        const size_t space = colour.rfind(' ');
        return shipped(colour) || shipped(colour.substr(space + 1));
    };
    // A missing opening text gives "?", which then fails the lookup. If the closing text is
    // missing, the length is huge and substr stops at the end of the string.
    auto between = [](const std::string& text, const std::string& before, const std::string& after)
    {
        const size_t start = text.find(before);
        if (start == std::string::npos)
            return std::string("?");
        const size_t from = start + before.size();
        return text.substr(from, text.find(after, from) - from);
    };

    item_record& scroll = you.inv[5];
    scroll = make_item(OBJ_SCROLLS, 0);
    scroll.pos = ITEM_IN_INVENTORY;
    scroll.link = 5;

    std::set<std::string> kinds;
    for (int seed = 1; seed <= 200; ++seed)
    {
        seed_random(seed);
        // Even seeds offer the scroll and every seventh makes the player a Mummy, so seed 14
        // combines the two and seed 7 has a Mummy without a scroll.
        const bool with_scroll = seed % 2 == 0;
        you.species = seed % 7 == 0 ? SP_MUMMY : SP_HUMAN;
        // The stack is never reset and grows over the loop, so the quantity is compared with its
        // value just before the call.
        const int before = scroll.quantity;
        harmless_random_effect(with_scroll ? 5 : -1);
        const std::string said = take_messages();
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type == MONS_BUTTERFLY)
            {
                // Butterflies made by an effect are removed so that they do not pile up over 200
                // passes. The map square is cleared first, while the monster's position can still
                // be read.
                mgrd(menv[i].position) = NON_MONSTER;
                reset_monster(menv[i]);
            }
        ASSERT_FALSE(said.empty());
        if (!with_scroll)
        {
            // The dust and the reassembled scroll both need a scroll, so neither may appear when
            // -1 was passed.
            EXPECT_EQ(said.find("The dust"), std::string::npos) << said;
            EXPECT_EQ(said.find("reassembles"), std::string::npos) << said;
        }
        // The comparison adds 1 if the scroll reassembled and 0 otherwise, so no other effect may
        // change the stack.
        EXPECT_EQ(scroll.quantity, before + (said.find("reassembles") != std::string::npos));

        if (said.find("The dust glows ") != std::string::npos)
        {
            kinds.insert("dust");
            EXPECT_TRUE(shipped_colour(between(said, "The dust glows ", "!"))) << said;
        }
        else if (said.find("reassembles itself in your hands!") != std::string::npos)
            kinds.insert("scroll");
        else if (said.find("Your hands glow ") != std::string::npos)
        {
            kinds.insert("hands");
            EXPECT_TRUE(shipped_colour(between(said, "Your hands glow ", " for a moment.")))
                << said;
        }
        else if (said.find("You smell ") != std::string::npos)
        {
            kinds.insert("smell");
            EXPECT_TRUE(shipped(between(said, "plain:You smell ", ".\n"))) << said;
        }
        else if (said == "plain:Your bandages flutter.\n")
            kinds.insert("bandages");
        else if (said == "plain:You experience a momentary feeling of inescapable doom!\n")
            kinds.insert("doom");
        else if (said == "plain:Your brain hurts!\n" || said == "plain:Your ears itch!\n"
                 || said == "plain:Your nose twitches suddenly!\n")
            kinds.insert("itch");
        else if (said.find("sound:You hear the tinkle of a tiny bell.\n") == 0)
            kinds.insert("bell");
        else if (said.find("sound:You hear ") == 0)
        {
            // This branch has to follow the bell's, whose line also begins with "sound:You hear "
            // and would otherwise be counted and looked up as an ordinary sound.
            kinds.insert("sound");
            EXPECT_TRUE(shipped(between(said, "sound:You hear ", ".\n"))) << said;
        }
        else
            ADD_FAILURE() << "unexpected: " << said;
    }
    // The nine are dust, scroll, hands, smell, bandages, doom, itch, bell and sound; the brain,
    // ears and nose messages share the one label "itch".
    EXPECT_EQ(kinds.size(), 9u);

    // The databases are closed while the temporary directories are still set, and the saved
    // settings return after that.
    close_text_databases();
    system_environment = saved_env;
    options.save_dir = saved_save_dir;
}
