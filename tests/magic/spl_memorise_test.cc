// The memorise command driven with queued keys: a spell learnt over several
// turns and lost to an interruption, the refusals in their order, the
// levels line, the blurry vision, and a dangerous book's punishment.
#include "magic/spl-book.h"

#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "config/macro.h"
#include "delay_fixture.h"
#include "foundation/stuff.h"
#include "frontend/libgui.h"
#include "game/world_turn.h"
#include "items/itemprop.h"
#include "magic/spl-cast.h"
#include "magic/spl-memorise.h"
#include "magic/spl-util.h"
#include "player/mutation.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "test_items.h"
#include "view/viewport.h"

namespace
{
// The command reads its answers from the key buffer, so each test queues all of them before the
// call and then checks the return value, the messages, the turn flag and the delay queue. The
// character set up here can learn from the book at once, and a test spoils just the condition it
// is about.
class MemoriseTest : public DelayTest
{
protected:
    void SetUp() override
    {
        DelayTest::SetUp();
        // A key left over from an earlier test would answer the first prompt of this one.
        reset_key_buffer();
        // With this option off, a failure does not throw away queued keys, so an empty buffer at
        // the end means that the prompts read them.
        options.flush[FLUSH_ON_FAILURE] = false;
        empty_player_pack();
        you.skills.init(0);
        // Magic Dart and Throw Flame cannot fail to be learnt.
        you.skills[SK_CONJURATIONS] = 27;
        you.skills[SK_FIRE_MAGIC] = 27;
        you.skills[SK_SPELLCASTING] = 2;
        you.stat_int = 50;
        you.experience_level = 5;
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        you.religion = GOD_NO_GOD;
        you.wizard = false;
        you.mutations.init(0);
        you.duration.init(0);
        // The spell list, its letters and the count describe one memory and are reset together,
        // here and in TearDown.
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        you.turn_is_over = false;
        item_record& book = you.inv[0];
        book = make_item(OBJ_BOOKS, 0, ISFLAG_IDENT_MASK); // Minor Magic
        book.pos = ITEM_IN_INVENTORY;
        // The link repeats the item's index in the pack, as it does for the second book in slot 1
        // further down.
        book.link = 0;
        book.slot = 'a';
    }
    void TearDown() override
    {
        reset_key_buffer();
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        you.wizard = false;
        you.mutations.init(0);
        empty_player_pack();
        DelayTest::TearDown();
    }

    static void keys(const std::string& typed)
    {
        // The string is typed from left to right, one key for each prompt in turn. The cast keeps
        // a byte above 127 from becoming a negative key.
        for (const char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
    }
    // The stored messages and the message window's lines (prompt answers
    // are not stored).
    static std::string all_said()
    {
        std::string all = said();
        // The bar between window lines keeps a searched text from matching across the end of one
        // line and the start of the next.
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            all += "|" + message_window_line(line);
        return all;
    }
    static bool has(const std::string& all, const std::string& text)
    {
        return all.find(text) != std::string::npos;
    }
};
} // namespace

TEST_F(MemoriseTest, ASpellIsLearntWhenTheActionCompletes)
{
    // Index 2 is the book's third spell, the one the key 'c' picks below.
    const spell_type spell = book_spells(you.inv[0], 2);
    ASSERT_EQ(spell, SPELL_THROW_FLAME);
    ASSERT_EQ(spell_failure_rate(spell), 0);
    ASSERT_GE(spell_level_of(spell), 2);

    // Read before the command runs, so the number in the prompt is checked against the state the
    // command saw.
    const int levels = player_spell_levels();
    keys("acy");
    // With -1 the command asks for the book, so \"acy\" is the book, the spell and the
    // confirmation. A pack slot in its place skips the first question.
    EXPECT_TRUE(memorise_spell_command(-1));
    EXPECT_EQ(key_buffer_size(), 0);
    const std::string asked = said();
    EXPECT_TRUE(
        has(asked, "You can memorise " + std::to_string(levels) + " more levels of spells."))
        << asked;
    EXPECT_TRUE(has(asked, "This spell is not that ")) << asked;
    // Confirming uses the turn and queues the work, but the spell is not yet known.
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(queue_types(), "memorise");
    EXPECT_FALSE(player_has_spell(spell));

    // The limit of ten turns makes a delay that never finishes fail the checks below instead of
    // hanging the test.
    for (int turn = 0; turn < 10 && delay_queue_nonempty(); ++turn)
    {
        EXPECT_FALSE(player_has_spell(spell));
        run_delay_turn();
    }
    EXPECT_TRUE(player_has_spell(spell));
    const std::string done = said();
    EXPECT_TRUE(has(done, "You start memorising the spell.")) << done;
    EXPECT_TRUE(has(done, "You finish memorising.")) << done;

    // Again from the same book: known now.
    keys("c");
    EXPECT_FALSE(memorise_spell_command(0));
    EXPECT_TRUE(has(said(), "You already know that spell!"));
}

TEST_F(MemoriseTest, AnInterruptionTeachesNothing)
{
    keys("cy");
    ASSERT_TRUE(memorise_spell_command(0));
    // A given slot asks for no book and tells no levels.
    EXPECT_FALSE(has(said(), "more level")) << said();
    // One turn is worked first, so the interruption hits a task already under way.
    run_delay_turn();
    interrupt_delays(AI_FORCE_INTERRUPT);
    EXPECT_FALSE(delay_queue_nonempty());
    EXPECT_TRUE(has(said(), "Your memorisation is interrupted.")) << said();
    // Further turns show that nothing left behind still teaches the spell later.
    for (int turn = 0; turn < 5; ++turn)
        run_delay_turn();
    EXPECT_FALSE(player_has_spell(SPELL_THROW_FLAME));
    EXPECT_EQ(you.spell_count, 0);
}

TEST_F(MemoriseTest, RefusalsComeInTheirOrder)
{
    const struct
    {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and change only
        // the global player.
        void (*setup)();
        // The keys show how far the command gets before it refuses: none when it stops before
        // asking, 'a' to choose the book, a second letter to choose the spell, and 'n' to turn
        // down the confirmation.
        const char* keys;
        const char* refusal;
    } cases[] = {
        {"no skill", [] { you.skills.init(0); }, "",
         "You can't use spell magic! I'm afraid it's "
         "scrolls only for now."},
        {"confused", [] { you.duration[DUR_CONF] = 5; }, "", "You are too confused!"},
        {"berserk", [] { you.duration[DUR_BERSERKER] = 5; }, "", "You are too berserk!"},
        {"no levels",
         []
         {
             // Both values have to drop for no spell level to be left; the part after the loop
             // asserts that this pair gives 0.
             you.experience_level = 1;
             you.skills[SK_SPELLCASTING] = 0;
         },
         "", "You can't memorise any more spells yet."},
        {"no pack", [] { empty_player_pack(); }, "", "You aren't carrying anything."},
        {"cancelled", [] {}, "\x1b", "Okay, then."},
        {"no spell there", [] {}, "ah", "Huh?"},
        {"too high", [] { you.experience_level = 2; }, "ag",
         "You're too inexperienced to learn that spell!"},
        {"declined", [] {}, "aan", "Okay, then."},
        {"head full", [] { you.spell_count = 21; }, "aa",
         "Your head is already too full of spells!"},
    };
    for (const auto& c : cases)
    {
        // The framework runs SetUp and TearDown once for the whole test, so the loop calls them by
        // hand to give each case an unspoilt character.
        SetUp();
        c.setup();
        keys(c.keys);
        EXPECT_FALSE(memorise_spell_command(-1)) << c.name;
        const std::string all = all_said();
        EXPECT_TRUE(has(all, c.refusal)) << c.name << ": " << all;
        // A refusal of this kind costs no time, unlike the failures in the last test.
        EXPECT_FALSE(you.turn_is_over) << c.name;
        EXPECT_FALSE(delay_queue_nonempty()) << c.name;
        EXPECT_EQ(key_buffer_size(), 0) << c.name;
        // Without this, a text from one case could satisfy the next; \"Okay, then.\" is expected
        // twice.
        clear_message_history();
        TearDown();
    }
    // The loop ended on a TearDown, so this call prepares the last part and pairs with the
    // framework's own TearDown.
    SetUp();

    // Knowing Delayed Fireball, no free level still lets the book be asked
    // for; the line then has no plural.
    you.experience_level = 1;
    you.skills[SK_SPELLCASTING] = 0;
    add_spell_to_memory(SPELL_DELAYED_FIREBALL);
    ASSERT_EQ(player_spell_levels(), 0);
    keys("\x1b");
    EXPECT_FALSE(memorise_spell_command(-1));
    const std::string all = all_said();
    EXPECT_TRUE(has(all, "You can memorise 0 more level of spells.")) << all;
    EXPECT_TRUE(has(all, "Okay, then.")) << all;
}

TEST_F(MemoriseTest, BlurryVisionAndADangerousBookCostTheTurn)
{
    you.mutations[MUT_BLURRY_VISION] = 3;
    // Blurring is a matter of chance, so seeds are tried until it happens, twenty at most.
    bool blurred = false;
    for (int seed = 1; seed <= 20 && !blurred; ++seed)
    {
        seed_random(seed);
        you.turn_is_over = false;
        keys("ay");
        if (memorise_spell_command(0))
        {
            // This attempt got past the blur and queued its work. Dropping the queue gives the
            // next seed a clean start and keeps the spell count at 0.
            you.delay_queue.clear();
            continue;
        }
        blurred = has(said(), "The writing blurs into unreadable gibberish.");
        EXPECT_TRUE(you.turn_is_over);
    }
    EXPECT_TRUE(blurred);
    EXPECT_EQ(you.spell_count, 0);
    // The mutation goes, so that blurred writing cannot be the reason for the failure below.
    you.mutations[MUT_BLURRY_VISION] = 0;

    // A book of Demonology for a caster who cannot learn from it.
    item_record& book = you.inv[1];
    book = make_item(OBJ_BOOKS, BOOK_DEMONOLOGY, ISFLAG_IDENT_MASK);
    book.pos = ITEM_IN_INVENTORY;
    book.link = 1;
    you.religion = GOD_VIRUVOR;
    // The high level rules out a refusal for inexperience, leaving the failure roll to decide.
    you.experience_level = 27;
    you.stat_int = 3;
    // At a rate of 100 the result does not depend on the seed. Index 5 is the spell behind the key
    // 'f'.
    ASSERT_EQ(spell_failure_rate(book_spells(book, 5)), 100);
    clear_message_history();
    // The loop above left the flag set, so without this reset the check that the failure costs a
    // turn would prove nothing.
    you.turn_is_over = false;
    keys("fy");
    EXPECT_FALSE(memorise_spell_command(1));
    std::string all = said();
    EXPECT_TRUE(has(all, "You fail to memorise the spell.")) << all;
    EXPECT_TRUE(has(all, "This book does not appreciate being disturbed by one of your "
                         "ineptitude!"))
        << all;
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_FALSE(delay_queue_nonempty());

    // A wizard may go on.
    you.wizard = true;
    // The second 'y' answers one more question, put to a wizard after the failure. The empty
    // buffer at the end shows that it was asked.
    keys("fyy");
    EXPECT_TRUE(memorise_spell_command(1));
    EXPECT_EQ(queue_types(), "memorise");
    EXPECT_EQ(key_buffer_size(), 0);
}
