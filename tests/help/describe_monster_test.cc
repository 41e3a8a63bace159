// The monster describer over a descriptions database of the test's own: the
// database texts by kind and map symbol with their quotations, mimics, the
// generated sentences of ghosts, demon lords and draconians, the remarks that
// depend on the player, the resistance and ability sentences, and the screen.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "config/macro.h"
#include "description_db_fixture.h"
#include "files/ghost.h"
#include "frontend/libgui.h"
#include "help/describe.h"
#include "help/describe_print.h"
#include "items/item_record.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/enchantments.h"
#include "monsters/mon_body_words.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"

namespace
{
// Entries sit between "%%%%" lines as a key, a blank line and the text. Keys are a kind's name or
// "__", the map symbol and a part name, with "cap-" marking an upper-case symbol. The upper- and
// lower-case t entries, and the "player ghost" text, exist so that picking the wrong entry shows
// up in a comparison.
const std::string MONSTERS = "%%%%\ngoblin\n\nA small humanoid.\n"
                             "%%%%\n__g_prefix\n\nG-prefix.\n"
                             "%%%%\n__g_suffix\n\nG-suffix.\n"
                             "%%%%\n__g_suffix_examine\n\nG-examine.\n"
                             "%%%%\n__cap-t_prefix\n\nBig T.\n"
                             "%%%%\n__t_prefix\n\nSmall t.\n"
                             "%%%%\nmimic\n\nA mimic.\n"
                             "%%%%\npile of gold coins\n\nGold mimic.\n"
                             "%%%%\npandemonium lord\n\nA lord.\n"
                             "%%%%\nplayer ghost\n\nNever shown.\n"
                             "%%%%\n";
// These quotations reuse the keys of the descriptions above, with different texts, so a mix-up
// between the two databases is visible.
const std::string QUOTES = "%%%%\ngoblin\n\nQ-goblin.\n"
                           "%%%%\n__g_prefix\n\nQ-prefix.\n"
                           "%%%%\n__g_suffix\n\nQ-suffix.\n"
                           "%%%%\n";

const char* const SUMMONED = "This monster has been summoned, and is thus only temporary.";
// The subject is left off so that a check can put its own in front. The closing "$" is the line
// break of the describer's text, and matching it pins the end of the sentence.
const char* const STAIRS = " is incapable of using stairs.$";

// Gives each test freshly opened text databases on top of the monster world, plus helpers that
// turn a description into plain strings.
class MonsterScreenTextTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        options.tutorial.events_left = 0;
        databases = std::make_unique<test_text_databases>();
        // Pairs each database path with the text to serve for it, so expectations depend on the
        // two constants above and not on the game's real description files.
        databases->open({{"descript/monsters.txt", MONSTERS}, {"database/quotes.txt", QUOTES}});
    }
    void TearDown() override
    {
        // The databases go before the base class takes its world down, the reverse of the order in
        // SetUp.
        databases.reset();
        // The player is global state and the remarks test sets a mutation, so the levels are
        // zeroed here to keep them out of the next test.
        you.mutations.init(0);
        MonsterWorldTest::TearDown();
    }

    // A plain copy of the description parts, with the body stream already turned into a string, so
    // that results can be returned and compared.
    struct parts_text
    {
        std::string title, prefix, body, suffix, quote;
    };
    // Starts from empty parts on every call, so the title is the one the describer makes up
    // itself. The force_seen flag matters for mimics, which are otherwise described as their item.
    static parts_text describe(const monsters& mon, bool force_seen = false)
    {
        description_parts parts;
        monster_description_text(mon, parts, force_seen);
        return {parts.title, parts.prefix, parts.body.str(), parts.suffix, parts.quote};
    }
    // Empties a cell so that a table loop can put its next monster there. The grid is cleared
    // first because the position is read from the record, which the second line resets.
    static void remove(monsters& mon)
    {
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    std::unique_ptr<test_text_databases> databases;
};
} // namespace

TEST_F(MonsterScreenTextTest, KindAndSymbolTextsWithTheirQuotations)
{
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(42, 35));
    // The prefix and suffix keys are built from this symbol. Checking it first makes a changed
    // glyph fail here and not as a puzzling text mismatch below.
    ASSERT_EQ(species_row(MONS_GOBLIN)->glyph, 'g');
    const parts_text text = describe(goblin);
    EXPECT_EQ(text.title, "A goblin");
    EXPECT_EQ(text.prefix, "G-prefix.\n");
    // A goblin has nothing to compute: no "$" is written for traits.
    EXPECT_EQ(text.body, "A small humanoid.\n");
    // The suffix is two entries run together, the plain one and then the "_examine" one, with no
    // "$" between them.
    EXPECT_EQ(text.suffix, "G-suffix.\nG-examine.\n");
    // Unlike the suffix texts, quotations are joined with "$": the kind's own first, then the
    // symbol's prefix and suffix quotations.
    EXPECT_EQ(text.quote, "Q-goblin.\n$Q-prefix.\n$Q-suffix.\n");

    // A given name heads the title, but the entry is the kind's; a title
    // the caller set is kept.
    goblin.given_name = "Grel";
    EXPECT_EQ(describe(goblin).title, "Grel, the goblin");
    EXPECT_EQ(describe(goblin).body, "A small humanoid.\n");
    description_parts parts;
    parts.title = "Mine";
    // Title and quote are treated differently: a title already present is kept, while a quote
    // already present is replaced, so this text must be gone afterwards.
    parts.quote = "dropped";
    monster_description_text(goblin, parts, false);
    EXPECT_EQ(parts.title, "Mine");
    EXPECT_EQ(parts.quote, "Q-goblin.\n$Q-prefix.\n$Q-suffix.\n");

    // An upper-case symbol has entries of its own, apart from its letter's.
    const monsters& troll = put_monster(MONS_TROLL, coord_def(43, 35));
    // The symbol 'T' must lead to the "__cap-t_prefix" entry. Losing the case would give "Small
    // t." instead.
    ASSERT_EQ(species_row(MONS_TROLL)->glyph, 'T');
    EXPECT_EQ(describe(troll).prefix, "Big T.\n");
}

TEST_F(MonsterScreenTextTest, SummonedAndStairsSentences)
{
    // Each row sets up one monster and says which of the two sentences its body must hold. The
    // false rakshasa gets no summoning sentence even with the enchantment, while the real one
    // does; a spectral thing loses the stairs sentence once its soul is bound.
    const struct
    {
        int type;
        int base;      // a zombie's kind
        bool summoned; // carries the summoning enchantment
        bool bound;    // a bound soul
        bool summon_sentence;
        bool stairs_sentence;
    } cases[] = {
        {MONS_GOBLIN, MONS_PROGRAM_BUG, true, false, true, false},
        {MONS_RAKSHASA_FAKE, MONS_PROGRAM_BUG, true, false, false, false},
        {MONS_RAKSHASA, MONS_PROGRAM_BUG, true, false, true, false},
        {MONS_SMALL_ZOMBIE, MONS_GOBLIN, false, false, false, true},
        {MONS_SPECTRAL_THING, MONS_GOBLIN, false, false, false, true},
        {MONS_SPECTRAL_THING, MONS_GOBLIN, false, true, false, false},
    };
    for (const auto& c : cases)
    {
        monsters& mon = put_monster(c.type, coord_def(42, 36));
        // The base kind and the flags are set before describing, since the text is worked out from
        // the record as it stands at that moment.
        mon.base_monster = c.base;
        if (c.bound)
            mon.flags |= MF_BOUND_SOUL;
        if (c.summoned)
            add_enchantment(mon, monster_enchantment(ENCH_ABJ, 1, KC_OTHER, 100));
        const std::string body = describe(mon).body;
        // Comparing the search result with the expected flag tests absence as well as presence.
        // The leading "$" requires the sentence to start on a new line.
        EXPECT_EQ(has(body, std::string("$") + SUMMONED), c.summon_sentence) << c.type << body;
        EXPECT_EQ(has(body, "$It" + std::string(STAIRS)), c.stairs_sentence) << c.type << body;
        remove(mon);
    }
}

TEST_F(MonsterScreenTextTest, MimicsAreTheirItemUntilSeen)
{
    monsters& mimic = put_monster(MONS_WEAPON_MIMIC, coord_def(44, 37));
    item_record shown;
    // Asks for the item the mimic poses as and describes that directly, so the expected text
    // follows the item code and need not be spelled out here.
    mimic_item(mimic, shown);
    std::ostringstream item_text;
    write_item_description(shown, item_text, false);

    description_parts parts;
    monster_description_text(mimic, parts, false);
    // An undiscovered mimic must read exactly like its item. A title, prefix, suffix or quotation
    // would give it away, so those parts have to stay empty.
    EXPECT_EQ(parts.body.str(), item_text.str());
    EXPECT_EQ(parts.title, "");
    EXPECT_EQ(parts.prefix, "");
    EXPECT_EQ(parts.suffix, "");
    EXPECT_EQ(parts.quote, "");

    // Seen through, every item mimic shares one entry; the gold mimic has
    // its own.
    EXPECT_EQ(describe(mimic, true).body.substr(0, 9), "A mimic.\n");
    // There are two ways to see through a mimic: the caller's force_seen argument, used just
    // above, or this flag on the monster. Both must lead to the same entry.
    mimic.flags |= MF_MIMIC_REVEALED;
    EXPECT_EQ(describe(mimic).body.substr(0, 9), "A mimic.\n");
    const monsters& gold = put_monster(MONS_GOLD_MIMIC, coord_def(45, 37));
    // The lengths given to substr are those of the expected entries with their newline, 9 for "A
    // mimic." and 12 for "Gold mimic.", so generated text may follow without failing the check.
    EXPECT_EQ(describe(gold, true).body.substr(0, 12), "Gold mimic.\n");
}

TEST_F(MonsterScreenTextTest, GhostsDemonLordsAndDraconiansGetTheirSentences)
{
    // The record behind both monsters below. The ghost and the demon lord draw their sentences
    // from it, so it has to be attached before they are described.
    ghost_record ghost;
    ghost.name = "Blork";
    ghost.species = SP_HILL_ORC;
    ghost.job = 0;
    ghost.experience_level = 5;

    monsters& spirit = put_monster(MONS_PLAYER_GHOST, coord_def(42, 33));
    monster_set_ghost(spirit, ghost);
    const std::string ghost_body = describe(spirit).body;
    // Cuts the body after its first ".$", keeping those two characters. If no ".$" is found, npos
    // + 2 wraps round to 1 and the one-letter result fails the comparison.
    EXPECT_EQ(ghost_body.substr(0, ghost_body.find(".$") + 2),
              "The apparition of " + ghost_description(spirit, false) + ".$");
    EXPECT_FALSE(has(ghost_body, "Never shown."));

    monsters& lord = put_monster(MONS_PANDEMONIUM_LORD, coord_def(43, 33));
    ghost.name = "Zorgat";
    monster_set_ghost(lord, ghost);
    // A demon lord keeps its database text and gets the generated sentence after it, whereas a
    // ghost's sentence takes the place of its entry.
    const std::string lord_text = "A lord.\n" + demon_lord_description(lord) + "$";
    EXPECT_EQ(describe(lord).body.substr(0, lord_text.size()), lord_text);

    const monsters& dragon = put_monster(MONS_DRACONIAN_SCORCHER, coord_def(44, 33));
    EXPECT_TRUE(has(describe(dragon).body, "$" + draconian_description(dragon)));
}

TEST_F(MonsterScreenTextTest, RemarksFollowThePlayer)
{
    // Most remarks are matched with a "$" on both sides, so they must stand as whole lines and not
    // as part of a longer sentence.
    const std::string ATTRACTIVE = "$It is particularly attractive.$";
    const std::string REPULSIVE = "$It is strange and repulsive.$";
    const std::string BLOOD = "$It wants to drink your blood!$";
    const std::string GREAT = "$It smells great!$";
    const std::string STINKS = "$It stinks.$";
    const std::string SOUL = "$It has come for your soul!$";
    const std::string PLAIN = "$This one is remarkably plain looking.$";
    const std::string HORRIBLE = "$It smells horrible.$";
    const std::string TERRIBLE = "$He smells terrible.$";
    const std::string* const remarks[] = {&ATTRACTIVE, &REPULSIVE, &BLOOD,    &GREAT,   &STINKS,
                                          &SOUL,       &PLAIN,     &HORRIBLE, &TERRIBLE};
    // Rows for one kind differ in what decides the remark: the player's species, being undead, the
    // monster's attitude or the saprovorous level. For the rotting devil, level 2 still gives "It
    // stinks." and level 3 turns it into "It smells great!", unless the player is undead, when
    // nothing is said.
    const struct
    {
        int type;
        int species;
        undead_kind undead;
        monster_attitude attitude;
        int saprovorous;
        const std::string* remark; // null: none
    } cases[] = {
        {MONS_NAGA_MAGE, SP_NAGA, US_LIVING, ATT_HOSTILE, 0, &ATTRACTIVE},
        {MONS_GUARDIAN_NAGA, SP_HUMAN, US_LIVING, ATT_HOSTILE, 0, &REPULSIVE},
        {MONS_GREATER_NAGA, SP_NAGA, US_LIVING, ATT_FRIENDLY, 0, &ATTRACTIVE},
        {MONS_VAMPIRE, SP_HUMAN, US_LIVING, ATT_HOSTILE, 0, &BLOOD},
        {MONS_VAMPIRE_MAGE, SP_HUMAN, US_FULLY_UNDEAD, ATT_HOSTILE, 0, nullptr},
        {MONS_VAMPIRE_KNIGHT, SP_HUMAN, US_LIVING, ATT_GOOD_NEUTRAL, 0, nullptr},
        {MONS_ROTTING_DEVIL, SP_HUMAN, US_LIVING, ATT_HOSTILE, 0, &STINKS},
        {MONS_ROTTING_DEVIL, SP_HUMAN, US_LIVING, ATT_HOSTILE, 2, &STINKS},
        {MONS_ROTTING_DEVIL, SP_HUMAN, US_LIVING, ATT_HOSTILE, 3, &GREAT},
        {MONS_ROTTING_DEVIL, SP_MUMMY, US_FULLY_UNDEAD, ATT_HOSTILE, 3, nullptr},
        {MONS_REAPER, SP_HUMAN, US_LIVING, ATT_HOSTILE, 0, &SOUL},
        {MONS_REAPER, SP_MUMMY, US_FULLY_UNDEAD, ATT_HOSTILE, 0, nullptr},
        {MONS_REAPER, SP_HUMAN, US_LIVING, ATT_FRIENDLY, 0, nullptr},
        {MONS_ELF, SP_MUMMY, US_FULLY_UNDEAD, ATT_HOSTILE, 0, &PLAIN},
        {MONS_SWAMP_DRAKE, SP_HUMAN, US_LIVING, ATT_HOSTILE, 0, &HORRIBLE},
        {MONS_SWAMP_DRAKE, SP_MUMMY, US_FULLY_UNDEAD, ATT_HOSTILE, 0, nullptr},
        {MONS_URUG, SP_HUMAN, US_LIVING, ATT_HOSTILE, 0, &TERRIBLE},
        {MONS_URUG, SP_MUMMY, US_FULLY_UNDEAD, ATT_HOSTILE, 0, nullptr},
        {MONS_GOBLIN, SP_NAGA, US_LIVING, ATT_HOSTILE, 3, nullptr},
    };
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        you.is_undead = c.undead;
        // All levels are cleared before the one under test is set, so no row depends on the row
        // before it.
        you.mutations.init(0);
        you.mutations[MUT_SAPROVOROUS] = static_cast<uint8_t>(c.saprovorous);
        monsters& mon = put_monster(c.type, coord_def(42, 37), c.attitude);
        const std::string body = describe(mon).body;
        // All nine remarks are looked for in every row, comparing pointers to decide which one is
        // due. This also proves that no second remark slips in; a null pointer matches none, so
        // then all nine must be absent.
        for (const std::string* remark : remarks)
            EXPECT_EQ(has(body, *remark), remark == c.remark)
                << c.type << " species " << c.species << ": " << body;
        remove(mon);
    }

    // The program bug's plea has no line break in front.
    const monsters& bug = put_monster(MONS_PROGRAM_BUG, coord_def(42, 38));
    // The comparison starts at the first character, so a "$" in front would shift the text and
    // fail. The 24 characters end inside the quoted word.
    EXPECT_EQ(describe(bug).body.substr(0, 24), "If this monster is a \"pr");
}

TEST_F(MonsterScreenTextTest, ResistanceSentencesForEveryMix)
{
    // Builds a resistance record from plain numbers in the order in which the sentences name them,
    // with hellfire last and zero unless given.
    const auto resists =
        [](int elec, int poison, int fire, int steam, int cold, int acid, int hellfire = 0)
    {
        monster_resist_def r;
        r.elec = static_cast<int16_t>(elec);
        r.poison = static_cast<int16_t>(poison);
        r.fire = static_cast<int16_t>(fire);
        r.steam = static_cast<int16_t>(steam);
        r.cold = static_cast<int16_t>(cold);
        r.acid = static_cast<int16_t>(acid);
        r.hellfire = static_cast<int16_t>(hellfire);
        return r;
    };
    // Levels 1, 2 and 3 read "resistant", "very" and "extremely", strongest group first, and 5
    // reads like 3. In the second row fire 3, cold 2, and poison and acid 1 make three groups
    // parted by semicolons. Hellfire gives extreme fire resistance even when fire is -1. Negative
    // levels form a sentence of their own, worded the same for -1 and -3, and all zeros give an
    // empty string.
    const struct
    {
        monster_resist_def r;
        const char* expected;
    } cases[] = {
        {resists(0, 0, 0, 0, 0, 0), ""},
        {resists(0, 1, 3, 0, 2, 1),
         "It is extremely resistant to fire; very resistant to cold; and resistant to poison and "
         "acid.$"},
        {resists(1, 1, 1, 1, 1, 1),
         "It is resistant to electricity, poison, fire, steam, cold and acid.$"},
        {resists(2, 0, 0, 0, 0, 0), "It is very resistant to electricity.$"},
        {resists(3, 0, 0, 3, 0, 0), "It is extremely resistant to electricity and steam.$"},
        {resists(0, 0, 2, 0, 1, 0), "It is very resistant to fire; and resistant to cold.$"},
        {resists(0, 0, 1, 0, 0, 0, 1), "It is extremely resistant to fire.$"},
        {resists(0, 0, -1, 0, 0, 0, 1), "It is extremely resistant to fire.$"},
        {resists(0, 0, 5, 0, 0, 0), "It is extremely resistant to fire.$"},
        {resists(0, 0, -2, 0, 0, 0), "It is susceptible to fire.$"},
        {resists(-1, 0, 0, 0, -3, 0), "It is susceptible to electricity and cold.$"},
        {resists(0, 2, -1, 0, 0, 0), "It is very resistant to poison.$It is susceptible to fire.$"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monster_resistance_text(c.r, "It"), c.expected);
}

TEST_F(MonsterScreenTextTest, AbilitySentences)
{
    // The imp regenerates quickly; a zombie is slower than its kind.
    const monsters& imp = put_monster(MONS_IMP, coord_def(42, 39));
    EXPECT_TRUE(has(monster_trait_text(imp), "It regenerates quickly.$"));

    monsters& zombie = put_monster(MONS_SMALL_ZOMBIE, coord_def(43, 39));
    zombie.base_monster = MONS_GOBLIN;
    // The speed comes from the base kind, so that is set first. A goblin zombie has 8, which the
    // next check expects to be worded as slow.
    EXPECT_EQ(monster_type_speed(zombie), 8);
    EXPECT_TRUE(has(monster_trait_text(zombie), "It is slow.$"));
    monsters& spectre = put_monster(MONS_SPECTRAL_THING, coord_def(44, 39));
    spectre.base_monster = MONS_GOBLIN;
    spectre.flags |= MF_BOUND_SOUL;
    // The same base kind as a bound soul moves at 10, against the zombie's 8.
    EXPECT_EQ(monster_type_speed(spectre), 10);

    // A Deep Dwarf's ghost cannot heal; its own resistances are not shown.
    ghost_record ghost;
    ghost.name = "Dwalin";
    ghost.species = 32;
    // Level 3 would be worded "extremely resistant to fire", so the later check that "fire" is
    // absent has something real to catch.
    ghost.resistances.fire = 3;
    monsters& spirit = put_monster(MONS_PLAYER_GHOST, coord_def(45, 39));
    monster_set_ghost(spirit, ghost);
    const std::string traits = monster_trait_text(spirit);
    EXPECT_TRUE(has(traits, "cannot regenerate.$")) << traits;
    EXPECT_FALSE(has(traits, "fire")) << traits;
}

TEST_F(MonsterScreenTextTest, TheScreenShowsTheTextAndTakesOneKey)
{
    set_screen_size(80, 24);
    const monsters& goblin = put_monster(MONS_GOBLIN, coord_def(42, 35));
    std::string first_line;
    int mode = -1;
    // Looks at the screen while it is waiting for its key. The mouse mode has to be caught at that
    // moment, because it is put back before the call returns.
    key_wait_observer = [&]
    {
        first_line = screen_line_text(1);
        mode = mouse_mode;
    };
    reset_key_buffer();
    // Two keys are queued so that the count can tell one key read from two. After the screen
    // closes, one must be left.
    add_key_to_buffer('x');
    add_key_to_buffer('y');
    const int saved_mode = mouse_mode;
    describe_monster_screen(goblin, false);
    // The observer holds references to this test's local variables, so it is removed before they
    // go out of scope.
    key_wait_observer = nullptr;
    EXPECT_EQ(first_line, "G-prefix.");
    EXPECT_EQ(mode, MOUSE_ANY_KEY);
    EXPECT_EQ(mouse_mode, saved_mode);
    EXPECT_EQ(key_buffer_size(), 1);
    // Drops the key left over from the check above, so that later tests do not read it.
    reset_key_buffer();
}
