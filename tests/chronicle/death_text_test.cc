// The texts of a score entry: each death kind in its four forms, the
// heading with titles, the place, the dates and the playing time.
#include "chronicle/death_text.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "combat/ouch.h"
#include "foundation/stuff.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "world/branch.h"

namespace
{
// A std::string and not a plain literal, so that + can join it to the literals beside it in the
// expected texts.
const std::string B = "\n             "; // the continuation break

// Months count from 0 as in struct tm: local_time(2009, 6, 30) is July 30, 2009. The default hour
// of noon keeps a date well away from midnight.
time_t local_time(int year, int month, int day, int hour = 12)
{
    struct tm date = {};
    // tm_year counts from 1900, so 2009 is stored as 109.
    date.tm_year = year - 1900;
    date.tm_mon = month;
    date.tm_mday = day;
    date.tm_hour = hour;
    // A negative value lets mktime work out whether summer time holds on that date; a fixed 0
    // could move the result by an hour in summer.
    date.tm_isdst = -1;
    return mktime(&date);
}

// A complete entry for the tests to change a field or two of. Many expected texts below rest on
// these values, so a change here moves them too.
score_entry base_entry()
{
    score_entry e;
    e.score = 4321;
    e.name = "Vess";
    e.species = SP_HUMAN;
    e.job = JOB_FIGHTER;
    e.xl = 7;
    e.top_skill = SK_FIGHTING;
    e.top_skill_level = 9;
    e.death_kind = DEATH_MON;
    e.killer_monster_type = MONS_ORC;
    e.killer = "an orc";
    e.branch = BRANCH_MAIN_DUNGEON;
    e.depth = 3;
    e.hp = -3;
    e.max_hp = 40;
    // Equal to max_hp, so a heading shows "-3/40 HPs" with no second maximum in brackets.
    e.unrotted_max_hp = 40;
    e.last_damage = 12;
    e.strength = 15;
    e.dexterity = 12;
    e.god = GOD_NO_GOD;
    // Start and end fall on the same day, 9 and 18 o'clock, so the verbose texts carry no date
    // until a test moves the end.
    e.start_time = local_time(2009, 6, 30, 9);
    e.end_time = local_time(2009, 6, 30, 18);
    e.play_seconds = 3600;
    e.turns = 5000;
    return e;
}

// One row: the fields put into a base entry, then the text expected in each of the four forms. An
// undead species gets its own wording in some kinds: a mummy in lava turns to ash, a ghoul forgets
// to exist and not to breathe.
struct death_case
{
    // Only labels a failed check; it never goes into the entry.
    const char* what;
    int kind;
    const char* aux;
    const char* killer;
    int damage;
    int hp;
    int species;
    int runes;
    // Runes are counted apart from their kinds: 3 runes of 3 kinds add "(of 3 types)", while 1
    // rune of 1 kind gets no such addition.
    int rune_kinds;
    std::string terse, one_line, normal, verbose;
};

// Built once, on the first call, and handed out by reference. The rows join their texts with B,
// which is ready by the time a test body runs.
const std::vector<death_case>& death_cases()
{
    // In the monster rows the verb goes with how far hp is below zero: -3 is slain, -6 mangled,
    // -14 demolished and -22 annihilated, while the one-line form says slain for all of them. A
    // damage of 0 leaves the number out, as "orc/+0 long sword" shows against "orc/+0 long sword
    // (7)".
    static const std::vector<death_case> cases = {
        {"monster without weapon", DEATH_MON, "", "an orc", 12, -3, SP_HUMAN, 0, 0, "orc (12)",
         " slain by an orc", "Slain by an orc", "Slain by an orc (12 damage)" + B},
        {"monster with weapon", DEATH_MON, "a +0 long sword", "an orc", 7, -14, SP_HUMAN, 0, 0,
         "orc/+0 long sword (7)", " slain by an orc", "Demolished by an orc",
         "Demolished by an orc" + B + "... wielding a +0 long sword (7 damage)" + B},
        {"monster with weapon, no damage", DEATH_MON, "a +0 long sword", "an orc", 0, -22, SP_HUMAN,
         0, 0, "orc/+0 long sword", " slain by an orc", "Annihilated by an orc",
         "Annihilated by an orc" + B + "... wielding a +0 long sword" + B},
        {"mangled", DEATH_MON, "", "an orc", 3, -6, SP_HUMAN, 0, 0, "orc (3)", " slain by an orc",
         "Mangled by an orc", "Mangled by an orc (3 damage)" + B},
        {"shot missile", DEATH_BEAM, "Shot with a dart by a kobold", "a kobold", 5, -1, SP_HUMAN, 0,
         0, "kobold/ dart (5)", " shot by a kobold", "Shot with a dart by a kobold",
         "Shot with a dart by a kobold (5 damage)" + B},
        {"thrown missile", DEATH_BEAM, "Hit by an axe thrown by an orc", "an orc", 4, -1, SP_HUMAN,
         0, 0, "orc/axe (4)", " hit from afar by an orc", "Hit by an axe thrown by an orc",
         "Hit by an axe thrown by an orc (4 damage)" + B},
        {"bolt", DEATH_BEAM, "bolt of fire", "an orc wizard", 20, -1, SP_HUMAN, 0, 0,
         "orc wizard/bolt of fire (20)", " blasted by an orc wizard",
         "Killed from afar by an orc wizard",
         "Killed from afar by an orc wizard (20 damage)" + B + "... with a bolt of fire" + B},
        {"beam of an invoker", DEATH_BEAM, "by a wand of fire", "a goblin", 9, -1, SP_HUMAN, 0, 0,
         "goblin/a wand of fire (9)", " blasted by a goblin", "Killed from afar by a goblin",
         "Killed by a wand of fire" + B + "... invoked by a goblin (9 damage)" + B},
        {"beam without aux", DEATH_BEAM, "", "an orc", 2, -1, SP_HUMAN, 0, 0, "orc (2)",
         " hit from afar by an orc", "Killed from afar by an orc",
         "Killed from afar by an orc (2 damage)" + B},
        {"cloud", DEATH_CLOUD, "poison gas", "", 3, -1, SP_HUMAN, 0, 0, "cloud of poison gas (3)",
         " engulfed by a cloud of poison gas", "Engulfed by a cloud of poison gas",
         "Engulfed by a cloud of poison gas (3 damage)" + B},
        {"bare cloud", DEATH_CLOUD, "", "", 0, -1, SP_HUMAN, 0, 0, "cloud", " engulfed by a cloud",
         "Engulfed by a cloud", "Engulfed by a cloud" + B + B},
        {"trap", DEATH_TRAP, "dart", "", 4, -1, SP_HUMAN, 0, 0, "dart trap (4)",
         " killed by triggering a dart trap", "Killed by triggering a dart trap",
         "Killed by triggering a dart trap (4 damage)" + B},
        {"trap with an article", DEATH_TRAP, "n axe", "", 0, -1, SP_HUMAN, 0, 0, "axe trap",
         " killed by triggering a n axe trap", "Killed by triggering a n axe trap",
         "Killed by triggering a n axe trap" + B + B},
        {"lava, mummy", DEATH_LAVA, "", "", 0, -1, SP_MUMMY, 0, 0, "lava", " turned to ash by lava",
         "Turned to ash by lava", "Turned to ash by lava" + B},
        {"water", DEATH_WATER, "", "", 0, -1, SP_HUMAN, 0, 0, "drowned", " drowned", "Drowned",
         "Drowned" + B},
        {"stupidity", DEATH_STUPIDITY, "a potion", "", 0, -1, SP_HUMAN, 0, 0,
         "stupidity (a potion)", " forgot to breathe" + B + "... caused by a potion",
         "Forgot to breathe" + B + "... caused by a potion",
         "Forgot to breathe" + B + "... caused by a potion" + B},
        {"stupidity, undead", DEATH_STUPIDITY, "a potion", "", 0, -1, SP_GHOUL, 0, 0,
         "stupidity (a potion)", " forgot to exist" + B + "... caused by a potion",
         "Forgot to exist" + B + "... caused by a potion",
         "Forgot to exist" + B + "... caused by a potion" + B},
        {"weakness", DEATH_WEAKNESS, "a scroll", "", 0, -1, SP_HUMAN, 0, 0, "collapsed  (a scroll)",
         " collapsed under their own weight" + B + "... caused by a scroll",
         "Collapsed under their own weight" + B + "... caused by a scroll",
         "Collapsed under their own weight" + B + "... caused by a scroll" + B},
        {"winner with runes", DEATH_WINNING, "", "", 0, 50, SP_HUMAN, 3, 3, "escaped",
         " escaped with the Orb", "Escaped with the Orb!" + B,
         "Escaped with the Orb" + B + "... and 3 runes (of 3 types)!" + B + B},
        {"winner without runes", DEATH_WINNING, "", "", 0, 50, SP_HUMAN, 0, 0, "escaped!",
         " escaped with the Orb!", "Escaped with the Orb!." + B, "Escaped with the Orb!." + B},
        {"leaver with a rune", DEATH_LEAVING, "", "", 0, 50, SP_HUMAN, 1, 1, "left",
         " got out of the dungeon", "Got out of the dungeon!" + B,
         "Got out of the dungeon" + B + "... with 1 rune!" + B + B},
        {"leaver without runes", DEATH_LEAVING, "", "", 0, 50, SP_HUMAN, 0, 0, "left",
         " got out of the dungeon alive", "Got out of the dungeon alive." + B,
         "Got out of the dungeon alive." + B},
        {"undead leaver", DEATH_LEAVING, "", "", 0, 50, SP_VAMPIRE, 0, 0, "left",
         " safely got out of the dungeon", "Safely got out of the dungeon." + B,
         "Safely got out of the dungeon." + B},
        {"quitting", DEATH_QUITTING, "", "", 0, 10, SP_HUMAN, 0, 0, "quit", " quit the game",
         "Quit the game", "Quit the game"},
        {"xom", DEATH_XOM, "", "", 10, -1, SP_HUMAN, 0, 0, "xom (10)",
         " killed for Xom's enjoyment", "Killed for Xom's enjoyment",
         "Killed for Xom's enjoyment (10 damage)" + B},
        {"tso", DEATH_TSO_SMITING, "", "", 8, -1, SP_HUMAN, 0, 0, "smote by Shining One (8)",
         " smote by the Shining One", "Smote by the Shining One",
         "Smote by the Shining One (8 damage)" + B},
        {"divine wrath", DEATH_DIVINE_WRATH, "Struck by Zin", "", 8, -1, SP_HUMAN, 0, 0,
         "divine wrath (8)", " struck by Zin", "Struck by Zin", "Struck by Zin (8 damage)" + B},
        {"wild magic", DEATH_WILD_MAGIC, "by a miscast", "", 6, -1, SP_HUMAN, 0, 0, "miscast (6)",
         " killed by a miscast", "Killed by a miscast", "Killed by a miscast (6 damage)" + B},
        {"spore", DEATH_SPORE, "", "a giant spore", 15, -1, SP_HUMAN, 0, 0, "giant spore (15)",
         " killed by an exploding a giant spore", "Killed by an exploding a giant spore",
         "Killed by an exploding a giant spore (15 damage)" + B},
        {"reflected bolt", DEATH_REFLECT, "bolt of cold", "a deep elf", 6, -1, SP_HUMAN, 0, 0,
         "reflected bolt (6)", " killed by a reflected bolt of cold",
         "Killed by a reflected bolt of cold" + B + "... reflected by a deep elf",
         "Killed by a reflected bolt of cold" + B + "... reflected by a deep elf" + B},
        {"melting", DEATH_MELTING, "", "", 0, -1, SP_HUMAN, 0, 0, "melted",
         "  melted into a puddle", " melted into a puddle", " melted into a puddle" + B},
        {"starvation", DEATH_STARVATION, "", "", 0, -1, SP_HUMAN, 0, 0, "starvation",
         " starved to death", "Starved to death", "Starved to death" + B},
        {"something with aux", DEATH_SOMETHING, "Eaten by a grue", "", 0, -1, SP_HUMAN, 0, 0,
         "Eaten by a grue", " eaten by a grue", "Eaten by a grue", "Eaten by a grue" + B + B},
        {"deaths door", DEATH_DEATHS_DOOR, "", "", 5, -1, SP_HUMAN, 0, 0, "program bug",
         " nibbled to death by software bugs", "Nibbled to death by software bugs",
         "Nibbled to death by software bugs" + B},
        {"unknown", DEATH_UNKNOWN, "", "", 5, -1, SP_HUMAN, 0, 0, "program bug",
         " nibbled to death by software bugs", "Nibbled to death by software bugs",
         "Nibbled to death by software bugs" + B},
        {"no cause", NUM_DEATH_CAUSES, "", "", 5, -1, SP_HUMAN, 0, 0, "program bug",
         " nibbled to death by software bugs", "Nibbled to death by software bugs",
         "Nibbled to death by software bugs" + B},
    };
    return cases;
}
} // namespace

TEST(DeathText, EachKindInItsFourForms)
{
    init_monster_table(); // the spore's kind name
    for (const death_case& c : death_cases())
    {
        // A fresh entry for each row, so nothing carries over from the row before. What a row
        // doesn't give, such as the maximum of 40 hit points, comes from the base.
        score_entry e = base_entry();
        e.death_kind = c.kind;
        e.kill_aux = c.aux;
        e.killer = c.killer;
        // Rows with a kobold or goblin as killer still carry the orc's type, so the names expected
        // there must come from the killer text. The spore row needs its real type.
        e.killer_monster_type = c.kind == DEATH_SPORE ? MONS_GIANT_SPORE : MONS_ORC;
        e.last_damage = c.damage;
        e.hp = c.hp;
        e.species = static_cast<int8_t>(c.species);
        e.rune_count = c.runes;
        e.rune_kinds = c.rune_kinds;
        // The four checks share their source lines among all rows, so the label is what tells
        // which row failed. EXPECT lets the remaining forms and rows run after a failure.
        EXPECT_EQ(c.terse, describe_death(e, DEATH_TEXT_TERSE)) << c.what;
        EXPECT_EQ(c.one_line, describe_death(e, DEATH_TEXT_ONE_LINE)) << c.what;
        EXPECT_EQ(c.normal, describe_death(e, DEATH_TEXT_NORMAL)) << c.what;
        EXPECT_EQ(c.verbose, describe_death(e, DEATH_TEXT_VERBOSE)) << c.what;
    }
}

TEST(DeathText, RunesOnALaterDayCarryTheDate)
{
    score_entry e = base_entry();
    e.death_kind = DEATH_WINNING;
    e.rune_count = 2;
    e.rune_kinds = 1;
    // Month 8 is September, so the game ends on a later day than its July 30 start and the date
    // goes in before the "!". Two runes of a single kind get no "(of ... types)".
    e.end_time = local_time(2009, 8, 2);
    EXPECT_EQ("Escaped with the Orb" + B + "... and 2 runes on Sept 2, 2009!" + B + B,
              describe_death(e, DEATH_TEXT_VERBOSE));
    // The place of a winner is empty in every form.
    for (int form = 0; form <= 3; ++form)
        EXPECT_EQ("", death_place_text(e, form)) << form;
}

TEST(DeathText, SmallTexts)
{
    // The day is not padded to two digits, and the month names are not all cut to one length:
    // Sept, June and July.
    EXPECT_EQ("Sept 3, 2009", short_date_text(local_time(2009, 8, 3)));
    EXPECT_EQ("June 1, 2010", short_date_text(local_time(2010, 5, 1)));
    EXPECT_EQ("July 30, 2009", short_date_text(local_time(2009, 6, 30)));
    // Hours 1 and 23 are far apart but on one calendar day. The next pair shares day and month, so
    // only a comparison that includes the year tells them apart.
    EXPECT_TRUE(same_local_day(local_time(2009, 6, 30, 1), local_time(2009, 6, 30, 23)));
    EXPECT_FALSE(same_local_day(local_time(2009, 6, 30), local_time(2010, 6, 30)));

    EXPECT_EQ("orc", strip_article("an orc"));
    EXPECT_EQ("dart", strip_article("a dart"));
    // Starts with the letters of an article but has no space after them, so nothing is stripped.
    EXPECT_EQ("another", strip_article("another"));

    score_entry e = base_entry();
    // The killer field still says "an orc", so the "kobold" in the terse text must be read from
    // this phrase, as the arrow is.
    e.kill_aux = "Shot with an arrow by a kobold";
    EXPECT_EQ("arrow", missile_from_aux(e));
    EXPECT_EQ("kobold/arrow", terse_shooter_text(e));
    e.kill_aux = "Struck by lightning";
    EXPECT_EQ("", missile_from_aux(e));
    EXPECT_EQ("lightning", terse_shooter_text(e));
    e.kill_aux = "Zapped";
    EXPECT_EQ("???", terse_shooter_text(e));
    // The leading word is dropped with a capital too; the wild magic row of the table has it in
    // lower case.
    e.kill_aux = "By a scroll";
    EXPECT_EQ("a scroll", aux_without_by(e));
}

TEST(DeathText, ShortLineCutsAndPadsTheName)
{
    score_entry e = base_entry();
    // Fourteen letters, cut to the first ten so that the columns after the name stay in line.
    e.name = "Abcdefghijklmn";
    EXPECT_EQ("    4321 Abcdefghij HuFi-07", short_score_line(e));
    // Three letters, padded with seven spaces to the same ten, then one space before the code. A
    // wizard value of 1 puts a W at the end.
    e.name = "Ann";
    e.wizard = 1;
    EXPECT_EQ("    4321 Ann        HuFi-07W", short_score_line(e));
    // The override takes the place of the species and job code "HuFi". With wizard at 2 no W
    // follows, unlike with 1.
    e.char_override = "XxYy";
    e.wizard = 2;
    EXPECT_EQ("    4321 Ann        XxYy-07", short_score_line(e));
    // Numbers read from a damaged line do not index the tables.
    e.char_override.clear();
    // The override had to be cleared first, since it would hide the code built from these numbers.
    // Species 120 and job -1 each come out as two question marks.
    e.species = 120;
    e.job = -1;
    // The backslashes keep the question marks before the dash from being read as a trigraph, which
    // language modes that still have trigraphs would turn into another character.
    EXPECT_EQ("    4321 Ann        \?\?\?\?-07", short_score_line(e));
}

TEST(DeathText, Headings)
{
    score_entry e = base_entry();
    // A maximum below the unrotted one adds the second number: 5/38 (42).
    e.max_hp = 38;
    e.unrotted_max_hp = 42;
    e.hp = 5;
    EXPECT_EQ("    4321 Vess the Human Fighter (level 7, 5/38 (42) HPs)" + B,
              score_entry_heading(e, DEATH_TEXT_NORMAL));
    // In this form the heading is the short line itself, with no break after it.
    EXPECT_EQ(short_score_line(e), score_entry_heading(e, DEATH_TEXT_ONE_LINE));

    // An unrotted maximum of 0 leaves the whole hit point part out, although hp and max_hp are
    // still set. It stays 0 for the rest of this test, so the later headings show the level alone.
    e.unrotted_max_hp = 0;
    e.wizard = 1;
    EXPECT_EQ("    4321 Vess the Human Fighter (level 7) *WIZ*" + B,
              score_entry_heading(e, DEATH_TEXT_NORMAL));

    // The verbose heading: the title, how the game began and the god.
    e.wizard = 0;
    // Taken from skill_title with the entry's own fields, so this test checks that the heading
    // passes them on and doesn't fix the wording of the title.
    const std::string title =
        skill_title(e.top_skill, e.top_skill_level, e.species, e.strength, e.dexterity, e.god);
    EXPECT_EQ("    4321 Vess the " + title + " (level 7)" + B
                  + "Began as a Human Fighter on July 30, 2009." + B,
              score_entry_heading(e, DEATH_TEXT_VERBOSE));

    // The rows 161 and 160 stand on the two sides of one bound, 30 and 29 on those of another. The
    // last row also has penance, which adds "(penitent)" before the full stop.
    const struct
    {
        int piety, penance;
        const char* line;
    } gods[] = {{161, 0, "Was the Champion of Zin."},
                {160, 0, "Was a High Priest of Zin."},
                {100, 0, "Was an Elder of Zin."},
                {75, 0, "Was a Priest of Zin."},
                {50, 0, "Was a Believer of Zin."},
                {30, 0, "Was a Follower of Zin."},
                {29, 3, "Was an Initiate of Zin (penitent)."}};
    e.god = GOD_ZIN;
    for (const auto& g : gods)
    {
        e.piety = g.piety;
        e.penance = g.penance;
        const std::string heading = score_entry_heading(e, DEATH_TEXT_VERBOSE);
        // The break on both sides makes the god line match only as a whole line, with nothing
        // before or after it.
        EXPECT_NE(std::string::npos, heading.find(B + g.line + B)) << heading;
    }

    // Xom's rank goes by experience level: 20 gives the favourite, 19 the plain plaything. Penance
    // is still 3 from the last row above, yet the line expected at level 19 has no "(penitent)".
    e.god = GOD_XOM;
    e.xl = 20;
    EXPECT_NE(std::string::npos,
              score_entry_heading(e, DEATH_TEXT_VERBOSE).find("Was a Favourite Plaything of Xom."));
    e.xl = 19;
    EXPECT_NE(std::string::npos,
              score_entry_heading(e, DEATH_TEXT_VERBOSE).find(B + "Was a Plaything of Xom." + B));

    // No god line for a Demigod, for no god or an unknown one.
    for (const auto& [species, god] :
         {std::pair<int, int>{SP_DEMIGOD, GOD_ZIN}, {SP_HUMAN, GOD_NO_GOD}, {SP_HUMAN, -1}})
    {
        // The Demigod is given a real god, so the species alone must suppress the line. The god -1
        // must be caught before it is used to look up a name.
        e.species = static_cast<int8_t>(species);
        e.god = god;
        // Each god line tested above starts with "Was ", so its absence is enough to show that
        // none was written.
        EXPECT_EQ(std::string::npos, score_entry_heading(e, DEATH_TEXT_VERBOSE).find("Was "))
            << species << " " << god;
    }
    // The article follows the species name: "an Ogre" here, "a Human" above.
    e.species = SP_OGRE;
    e.god = GOD_NO_GOD;
    EXPECT_NE(std::string::npos,
              score_entry_heading(e, DEATH_TEXT_VERBOSE).find("Began as an Ogre Fighter"));
}

TEST(DeathText, PlacesAndPlayingTime)
{
    score_entry e = base_entry();
    // The one-line form names the place in short. The normal form starts with a space because it
    // goes on in the line of the death, and the verbose one starts with "..." because it stands on
    // a line of its own.
    EXPECT_EQ(" (D:3)", death_place_text(e, DEATH_TEXT_ONE_LINE));
    EXPECT_EQ(" on Level 3 of the Dungeon." + B, death_place_text(e, DEATH_TEXT_NORMAL));
    EXPECT_EQ("... on Level 3 of the Dungeon." + B, death_place_text(e, DEATH_TEXT_VERBOSE));
    // The end moves to August 1, two days after the start, so the verbose place now carries the
    // date.
    e.end_time = local_time(2009, 7, 1);
    EXPECT_EQ("... on Level 3 of the Dungeon on Aug 1, 2009." + B,
              death_place_text(e, DEATH_TEXT_VERBOSE));
    // The verbose text for quitting ends without a break, so the place goes on in the same line
    // and has a space where other kinds have "...".
    e.death_kind = DEATH_QUITTING;
    EXPECT_EQ(" on Level 3 of the Dungeon on Aug 1, 2009." + B,
              death_place_text(e, DEATH_TEXT_VERBOSE));
    e.level_type = LEVEL_ABYSS;
    // rfind from position 0 matches only at the start of the text. Just the " in " is fixed here,
    // against the " on " of a dungeon level, and not the name of the place.
    EXPECT_EQ(0u, death_place_text(e, DEATH_TEXT_NORMAL).rfind(" in ", 0))
        << death_place_text(e, DEATH_TEXT_NORMAL);

    // The playing time belongs to the verbose form only, and even there a time of 0 seconds gives
    // no line at all.
    EXPECT_EQ("", game_duration_text(e, DEATH_TEXT_NORMAL));
    EXPECT_EQ("The game lasted " + make_time_string(3600, false) + " (5000 turns)." + B,
              game_duration_text(e, DEATH_TEXT_VERBOSE));
    e.play_seconds = 0;
    EXPECT_EQ("", game_duration_text(e, DEATH_TEXT_VERBOSE));
}

TEST(DeathText, WholeEntryInItsForms)
{
    score_entry e = base_entry();
    e.kill_aux = "a +0 long sword";
    // The one-line death text and the place each bring their own leading space, so the parts join
    // with no separator between them.
    EXPECT_EQ("    4321 Vess       HuFi-07 slain by an orc (D:3)", score_entry_one_line(e));
    // The normal form leaves the weapon out and puts the place right after the killer, in the same
    // line.
    EXPECT_EQ("    4321 Vess the Human Fighter (level 7, -3/40 HPs)" + B + "Slain by an orc"
                  + " on Level 3 of the Dungeon." + B,
              score_entry_full_text(e, false));
    const std::string verbose = score_entry_full_text(e, true);
    // Heading, death, place and playing time follow each other in this order. The heading and the
    // playing time are taken from their own functions, which other tests here check, so this one
    // is about the joining.
    EXPECT_EQ(score_entry_heading(e, DEATH_TEXT_VERBOSE) + "Slain by an orc" + B
                  + "... wielding a +0 long sword (12 damage)" + B
                  + "... on Level 3 of the Dungeon." + B + game_duration_text(e, 3),
              verbose);
}
