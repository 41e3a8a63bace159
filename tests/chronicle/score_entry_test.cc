// The score entry's line: the fields in order, escaping, left-out fields and
// dates, and reading a line back, also lines from a damaged score file.
#include "chronicle/score_entry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "combat/ouch.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "world/branch.h"

namespace
{
// A finished game as the end of a game fills one in.
score_entry fixture_entry()
{
    // uid, wizard, the runes and skills_at_max are left at their defaults. The tests rely on this:
    // uid still writes "uid=0", while the other three write nothing until a test sets them.
    score_entry e;
    e.version = "0.5.1";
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
    e.kill_aux = "a +0 hand axe";
    e.depth = 3;
    e.branch = BRANCH_ORCISH_MINES;
    e.level_type = 0;
    e.hp = -2;
    e.max_hp = 40;
    e.unrotted_max_hp = 42;
    e.last_damage = 11;
    e.strength = 15;
    e.intelligence = 8;
    e.dexterity = 12;
    e.god = GOD_NO_GOD;
    e.start_time = 1240000000;
    e.end_time = 1240090000;
    e.play_seconds = 3600;
    e.turns = 5000;
    e.kills = 23;
    e.gold = 120;
    e.gold_collected = 300;
    e.gold_shop_spent = 180;
    return e;
}

// Goes through the real parser, so the result holds the keys in line order. An empty field that
// had been left out of the line simply does not appear.
std::vector<std::string> keys_of(const std::string& line)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : score_fields(line).entries)
        keys.push_back(key);
    return keys;
}
} // namespace

// Compares the complete key list, so a field that is added, dropped or moved fails here even when
// its text is right.
TEST(ScoreLine, FieldsInOrderWithEmptyAndConditionalOnesLeftOut)
{
    score_entry e = fixture_entry();
    const std::string line = e.line_text();
    const std::vector<std::string> expected = {
        "v",         "lv",    "name",  "uid",    "race", "cls",  "char",  "xl",   "sk",
        "sklev",     "title", "place", "br",     "lvl",  "ltyp", "hp",    "mhp",  "mmhp",
        "str",       "int",   "dex",   "start",  "dur",  "turn", "kills", "gold", "goldfound",
        "goldspent", "sc",    "ktyp",  "killer", "dam",  "kaux", "end"};
    EXPECT_EQ(expected, keys_of(line)) << line;
    // Position 0 makes this a prefix check. "HuFi" joins the short forms of the race and the
    // class, Human and Fighter.
    EXPECT_EQ(0u, line.find("v=0.5.1:lv=0.1:name=Vess:uid=0:race=Human:cls=Fighter:char=HuFi:xl=7"))
        << line;
    // The colons at both ends are part of the search, which proves that these fields are
    // neighbours. Level type 0 comes out as "D".
    EXPECT_NE(std::string::npos, line.find(":br=Orc:lvl=3:ltyp=D:hp=-2:mhp=40:mmhp=42:"));
    EXPECT_NE(std::string::npos,
              line.find(":sc=4321:ktyp=mon:killer=an orc:dam=11:kaux=a +0 hand axe:"));
    // No empty field, no separator at either end.
    EXPECT_EQ(std::string::npos, line.find("=:"));
    EXPECT_NE(':', line.front());
    EXPECT_NE(':', line.back());

    // The fields added only now and then.
    e.god = 1;
    // Piety and penance get keys only along with a god; the key list above, made with GOD_NO_GOD,
    // has neither.
    e.piety = 80;
    e.penance = 3;
    e.wizard = 1;
    e.rune_kinds = 2;
    e.rune_count = 3;
    e.skills_at_max = "Fighting,Axes";
    const std::string more = e.line_text();
    // Each text carries its separators, so the order is checked too: "nrune" directly follows
    // "urune", and "pen" is the last field before "end". The god's name is not pinned, only that
    // the key is there.
    for (const char* field : {":god=", ":wiz=1:", ":urune=2:nrune=3:", ":maxskills=Fighting,Axes:",
                              ":piety=80:pen=3:end="})
        EXPECT_NE(std::string::npos, more.find(field)) << field << " in " << more;

    // God 0 writes an empty (so no) field, -1 adds none.
    e.god = -1;
    EXPECT_EQ(std::string::npos, e.line_text().find(":god="));
    EXPECT_EQ(std::string::npos, fixture_entry().line_text().find(":god="));
}

TEST(ScoreLine, KillerOnlyForMonsterAndBeamDeaths)
{
    init_monster_table(); // the kind's name
    score_entry e = fixture_entry();
    e.death_kind = DEATH_CLOUD;
    // The entry still holds "an orc" as its killer here, so it is the death kind alone that keeps
    // the field out.
    EXPECT_EQ(std::string::npos, e.line_text().find("killer="));
    // A beam death without a name takes the kind's name.
    e.death_kind = DEATH_BEAM;
    // With the name cleared, the only source left for the text is killer_monster_type, which is
    // looked up in the monster table.
    e.killer.clear();
    e.killer_monster_type = MONS_GOBLIN;
    EXPECT_NE(std::string::npos, e.line_text().find(":killer=a goblin:"));
    // Kind 38 writes no "ktyp".
    e.death_kind = NUM_DEATH_CAUSES;
    EXPECT_EQ(std::string::npos, e.line_text().find("ktyp="));
}

TEST(ScoreLine, EscapingJoinAndSplit)
{
    score_fields f;
    f.add_field("name", "A:b");
    f.add_field("kaux", "");
    f.add_field("xl", 5);
    // A colon in a value is doubled so that it can't be taken for a separator, the empty "kaux"
    // adds nothing, and the number is written in decimal.
    EXPECT_EQ("name=A::b:xl=5", f.join());

    const struct
    {
        const char* line;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a=1:b=2", {"a=1", "b=2"}},
        {"kaux=x::y:z=1", {"kaux=x::y", "z=1"}},
        // A value ending in ":" then another field: three in a row.
        {"kaux=end:::z=1", {"kaux=end::", "z=1"}},
        {"a=1:", {"a=1"}},
        {"abc:=7", {"abc", "=7"}},
        {":", {""}},
        {"", {}},
    };
    // Splitting leaves doubled colons as they are; undoubling comes later, when a piece becomes a
    // key and value. Colons pair up from the left, so in "end:::z" the first two belong to the
    // value and the third separates. A separator at the end adds no empty piece, yet a lone ":"
    // gives one and the empty line none.
    for (const auto& c : cases)
        EXPECT_EQ(c.pieces, score_fields::split_line(c.line)) << c.line;

    // Pieces without "=" are dropped; "=7" has the empty key.
    score_fields parsed("abc:=7");
    // A second parse does not clear what the first one stored. The ":" yields one empty piece
    // without "=", which is dropped, so the entry from "=7" is still the only one.
    parsed.parse(":");
    ASSERT_EQ(1u, parsed.entries.size());
    EXPECT_EQ("", parsed.entries[0].first);
    EXPECT_EQ("7", parsed.entries[0].second);

    // Colons inside values come back single.
    score_entry e = fixture_entry();
    e.kill_aux = "wand:fire";
    // A value ending in a colon is the hard case: it is written as "ender::" and the separator
    // before "dam" makes three in a row.
    e.killer = "Ugh the ender:";
    score_entry back;
    back.parse_line(e.line_text());
    EXPECT_EQ("wand:fire", back.kill_aux);
    EXPECT_EQ("Ugh the ender:", back.killer);

    // Percent signs are plain characters, and values are cut at 499.
    score_fields cut;
    // The cut drops the "%s" along with the last 101 of the 600 letters.
    cut.add_field("name", std::string(600, 'x') + "%s");
    EXPECT_EQ(499u, cut.text_of("name").size());
    cut.add_field("killer", "100%s %d");
    EXPECT_EQ("100%s %d", cut.text_of("killer"));
}

TEST(ScoreLine, ReadsBackFieldForField)
{
    // Fills in the conditional fields too, with values that differ from what an absent key would
    // give, so a field lost on the way can't pass by accident.
    score_entry e = fixture_entry();
    e.god = 2;
    e.piety = 50;
    e.penance = 4;
    e.wizard = 1;
    e.rune_kinds = 3;
    e.rune_count = 4;
    e.skills_at_max = "Fighting";
    e.play_seconds = -1;
    e.uid = 77;
    const std::string line = e.line_text();

    score_entry r;
    // Stops here on failure, since comparing fields of a line that was not read would only add
    // noise. The killer's kind is not compared below because the line has no key for it.
    ASSERT_TRUE(r.parse_line(line));
    EXPECT_EQ(e.version, r.version);
    EXPECT_EQ(e.score, r.score);
    EXPECT_EQ(e.name, r.name);
    EXPECT_EQ(e.uid, r.uid);
    EXPECT_EQ(e.species, r.species);
    EXPECT_EQ(e.job, r.job);
    EXPECT_EQ(e.xl, r.xl);
    EXPECT_EQ(e.top_skill, r.top_skill);
    EXPECT_EQ(e.top_skill_level, r.top_skill_level);
    EXPECT_EQ(e.death_kind, r.death_kind);
    EXPECT_EQ(e.killer, r.killer);
    EXPECT_EQ(e.kill_aux, r.kill_aux);
    EXPECT_EQ(e.depth, r.depth);
    EXPECT_EQ(e.branch, r.branch);
    EXPECT_EQ(e.level_type, r.level_type);
    EXPECT_EQ(e.hp, r.hp);
    EXPECT_EQ(e.max_hp, r.max_hp);
    EXPECT_EQ(e.unrotted_max_hp, r.unrotted_max_hp);
    EXPECT_EQ(e.last_damage, r.last_damage);
    EXPECT_EQ(e.strength, r.strength);
    EXPECT_EQ(e.intelligence, r.intelligence);
    EXPECT_EQ(e.dexterity, r.dexterity);
    EXPECT_EQ(e.god, r.god);
    EXPECT_EQ(e.piety, r.piety);
    EXPECT_EQ(e.penance, r.penance);
    EXPECT_EQ(e.wizard, r.wizard);
    EXPECT_EQ(e.start_time, r.start_time);
    EXPECT_EQ(e.end_time, r.end_time);
    // A play time of -1 must survive as a negative number and not turn into 0, which is what a
    // missing "dur" gives.
    EXPECT_EQ(-1, r.play_seconds);
    EXPECT_EQ(e.turns, r.turns);
    EXPECT_EQ(e.rune_kinds, r.rune_kinds);
    EXPECT_EQ(e.rune_count, r.rune_count);
    EXPECT_EQ(e.kills, r.kills);
    EXPECT_EQ(e.skills_at_max, r.skills_at_max);
    EXPECT_EQ(e.gold, r.gold);
    EXPECT_EQ(e.gold_collected, r.gold_collected);
    EXPECT_EQ(e.gold_shop_spent, r.gold_shop_spent);
    // And writes the same line again.
    EXPECT_EQ(line, r.line_text());
}

TEST(ScoreLine, DatesAndTheirAbsence)
{
    score_entry e = fixture_entry();
    const std::string line = e.line_text();
    const std::string start = score_fields(line).text_of("start");
    // Fourteen digits and one closing letter. The digits are not compared with a fixed text; what
    // counts is that reading them gives back the same second.
    ASSERT_EQ(15u, start.size());
    EXPECT_TRUE(start.back() == 'S' || start.back() == 'D');
    EXPECT_EQ(e.start_time, parse_score_date(start));

    // Time 0 stands for no date: the field is left out, and its absence reads back as 0.
    e.start_time = 0;
    EXPECT_EQ(std::string::npos, e.line_text().find("start="));
    score_entry r;
    r.parse_line(e.line_text());
    EXPECT_EQ(0, r.start_time);

    // Under fifteen characters is no date; an end-of-line after it is.
    EXPECT_EQ(0, parse_score_date("20090630140509"));
    EXPECT_EQ(parse_score_date(start), parse_score_date(start + "\n"));
}

TEST(ScoreLine, MissingUnknownAndOddFields)
{
    // The empty line: every keyed field at its absent value.
    score_entry empty;
    // Set to a value that no parsing would produce, to show that parse_line leaves alone what the
    // line can't carry.
    empty.killer_number = 9;
    empty.parse_line("");
    EXPECT_EQ("", empty.version);
    EXPECT_EQ(0, empty.score);
    EXPECT_EQ(SP_HUMAN, empty.species);
    EXPECT_EQ(0, empty.job);
    EXPECT_EQ(NUM_DEATH_CAUSES, empty.death_kind);
    EXPECT_EQ(0, empty.hp);
    EXPECT_EQ(0, empty.play_seconds);
    EXPECT_EQ(0, empty.god);
    EXPECT_EQ(0, empty.branch);
    EXPECT_EQ(9, empty.killer_number); // no key: kept
    // The next line made from it names the game's version.
    EXPECT_EQ(0u, empty.line_text().find("v=0.5.1:"));

    const struct
    {
        const char* line;
        int xl, hp, score;
    } numbers[] = {
        {"xl=12abc:hp=  -5:sc=7", 12, -5, 7},
        {"xl=abc:hp=+3:sc=-0", 0, 3, 0},
        {"xl=300:hp=99999999999:sc=-99999999999", 127, INT_MAX, INT_MIN},
        {"xl=-300:hp=2147483648:sc=12\n", -128, INT_MAX, 12},
        {"sc=1:sc=2:foo=bar:=3:junk", 0, 0, 2},
    };
    // Reading skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so "12abc" is 12 and "abc" is 0. Values out of range stop at the limits of the field
    // instead of wrapping: xl 300 becomes 127 and -300 becomes -128. In the last line the later
    // "sc" wins, and the unknown key, the empty key and the piece without "=" change nothing.
    for (const auto& c : numbers)
    {
        score_entry r;
        r.parse_line(c.line);
        EXPECT_EQ(c.xl, r.xl) << c.line;
        EXPECT_EQ(c.hp, r.hp) << c.line;
        EXPECT_EQ(c.score, r.score) << c.line;
    }

    // Names that match nothing take their defaults; a job that matches
    // nothing reads as -1 and is shown as "Unknown", never indexing a table.
    score_entry r;
    // Job is the only one of these fields whose fallback is not a valid value, so code that uses a
    // job read from a file must allow for -1.
    r.parse_line("race=Nothing:cls=Zzqx:sk=Juggling:ktyp=boredom:br=Nowhere:ltyp=Void:god=Nobody");
    EXPECT_EQ(SP_HUMAN, r.species);
    EXPECT_EQ(-1, r.job);
    EXPECT_EQ(0, r.top_skill);
    EXPECT_EQ(NUM_DEATH_CAUSES, r.death_kind);
    EXPECT_EQ(0, r.branch);
    EXPECT_EQ(0, r.level_type);
    EXPECT_EQ(0, r.god);
    const std::string shown = r.line_text();
    EXPECT_NE(std::string::npos, shown.find(":cls=Unknown:char=Hu??:")) << shown;
    score_entry long_job;
    // A text of 200 letters must be handled like any other name without a match.
    long_job.parse_line("cls=" + std::string(200, 'q'));
    EXPECT_EQ(-1, long_job.job);
    // Job texts are matched without regard to case, by their beginning.
    score_entry partial;
    partial.parse_line("cls=fig");
    EXPECT_EQ(JOB_FIGHTER, partial.job);
}

TEST(ScoreLineDeathTest, OldFormatLineEndsTheProgram)
{
    score_entry e;
    // The check runs in a child process, so the exit does not end the test run. A leading colon
    // marks the old format, which is why a written line must never start with one.
    EXPECT_EXIT(e.parse_line(":name=old"), testing::ExitedWithCode(1),
                "Cannot read 4.0-style scorefiles");
}

TEST(ScoreEntry, CopiesLeaveTheFieldListOut)
{
    score_entry e = fixture_entry();
    e.make_fields();
    ASSERT_NE(nullptr, e.field_list);
    const score_entry copy(e);
    EXPECT_EQ(nullptr, copy.field_list);
    EXPECT_EQ(e.name, copy.name);

    score_entry target;
    target.parse_line("name=Other");
    // The address is kept only for comparison; target still owns the list. Assignment must copy
    // the plain fields and leave target with its own list, neither sharing nor dropping it.
    const score_fields* kept = target.field_list.get();
    target = e;
    EXPECT_EQ(kept, target.field_list.get());
    EXPECT_EQ("Vess", target.name);

    // Reset keeps the list and puts every field back.
    target.reset();
    EXPECT_EQ(kept, target.field_list.get());
    // A reset score is -1, while a line without "sc" reads as 0, so a reset entry and one read
    // from an empty line are not the same.
    EXPECT_EQ(-1, target.score);
    EXPECT_EQ(27, target.death_kind);
    EXPECT_EQ(351, target.killer_monster_type);
    EXPECT_EQ("", target.name);

    // add_player_fields starts a list when there is none.
    score_entry fresh;
    fresh.add_player_fields();
    ASSERT_NE(nullptr, fresh.field_list);
    EXPECT_EQ("v", fresh.field_list->entries.front().first);
}

TEST(ScoreLine, WrittenWithALineFeed)
{
    score_entry e = fixture_entry();
    FILE* file = test_tmpfile();
    ASSERT_NE(nullptr, file);
    write_score_line(file, e);
    // Going back to the start is needed before reading: the position is at the end after the
    // write, and C requires a repositioning or flush between writing and reading the same stream.
    rewind(file);
    std::string text;
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    fclose(file);
    // Comparing the whole file also proves that nothing comes before the line and that just one
    // line feed follows it.
    EXPECT_EQ(e.line_text() + "\n", text);
}
