// Noise and shouts: the squared reach of a noise, silence, the mermaid's
// spell broken by loud noises, the monster events by where the noise is
// made, and a monster's shout through the key chain of the shout database
// (name, "__NEXT" and "__DEFAULT", glyph, default key, "__NONE", missing
// entries), its channels and its noise; and the shipped shout source.
#include "dungeon_rules/noise.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "config/command_line.h"
#include "files/ghost.h"
#include "foundation/format.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "temp_files.h"
#include "textdb/database.h"
#include "textdb/sqldbm.h"
#include "view_fixture.h"

namespace fs = std::filesystem;

namespace
{
// Adds nothing to ViewTest. It keeps the make_noise tests apart from the shout tests, which have
// to swap the database paths in and out.
class NoiseTest : public ViewTest
{
};

// The shout database compiled from a source of the test's own.
class ShoutTest : public ViewTest
{
protected:
    // Holds the data and save trees of the test's databases. As a member it lives until after
    // TearDown, so the databases are closed before it is destroyed.
    temp_directory dir{"yorel-shout"};

    // The environment and the save directory are program-wide settings, so both are copied before
    // a test points them elsewhere. The line of sight is worked out here because the seen or
    // unseen form of a shout depends on it.
    void SetUp() override
    {
        ViewTest::SetUp();
        saved_environment = system_environment;
        saved_save_dir = options.save_dir;
        update_player_los();
    }
    void TearDown() override
    {
        // The databases are closed while the paths still point at the directory they were opened
        // from; only then are the saved settings put back.
        close_text_databases();
        system_environment = saved_environment;
        options.save_dir = saved_save_dir;
        ViewTest::TearDown();
    }

    // Writes every database source (empty but the shout source) and opens
    // the databases.
    void open_shouts(const std::string& shout_source)
    {
        // The parts are joined as plain strings, so dir.path has to end in a separator for both
        // trees to lie inside it.
        const std::string data = dir.path + "data/", save = dir.path + "save/";
        fs::create_directories(save);
        // Every source of every database is written, not just the shouts, because
        // open_text_databases opens them all.
        for (const text_db& db : text_databases)
            for (const std::string& source : db.source_files)
            {
                // A source name may carry a directory of its own, as "database/shout.txt" does,
                // and an ofstream does not create missing directories.
                fs::create_directories(fs::path(data + source).parent_path());
                // The temporary stream closes at the end of this statement, so the text is on disk
                // before the databases are opened. Opening it also cuts off whatever an earlier
                // call wrote there.
                std::ofstream(data + source, std::ios::binary)
                    << (source == "database/shout.txt" ? shout_source : "");
            }
        // Clears what an earlier call left in the save directory, so that a database built from
        // the previous case's source cannot answer for the new one. A test that calls this twice
        // closes the databases in between.
        for (const auto& entry : fs::directory_iterator(save))
            fs::remove_all(entry.path());
        system_environment.yorel_dir = data;
        options.save_dir = save;
        open_text_databases();
    }

    // The first monster type whose row has the shout kind and, when given,
    // the glyph.
    static int type_with(int kind, char glyph = 0)
    {
        // Goes up from type 0 and rejects invalid classes before reading their row. A glyph of 0
        // matches any glyph, and mimics are passed over.
        for (int t = 0; t < NUM_MONSTERS; ++t)
            if (!invalid_monster_class(t) && species_row(t)->shout == kind
                && (!glyph || species_row(t)->glyph == glyph) && !mons_is_mimic(t))
            {
                return t;
            }
        // No type matched. The caller has to check for -1 before using the result as a monster
        // type.
        return -1;
    }

    environment_settings saved_environment;
    std::string saved_save_dir;
};
} // namespace

// A noise is heard when the squared distance is at most the loudness squared: loudness 3 reaches
// 9, so (3,0) is heard and (3,1), at 10, is not. Loudness 0 and -5 go unheard even at distance 0,
// although 0 is within 0 and -5 squared is 25, so the sign matters before squaring.
TEST_F(NoiseTest, TheReachIsTheLoudnessSquared)
{
    const struct
    {
        int loudness;
        coord_def offset;
        bool heard;
    } cases[] = {
        {3, {3, 0}, true},  // squared distance 9
        {3, {3, 1}, false}, // 10
        {3, {2, 2}, true},  // 8
        {0, {0, 0}, false}, {-5, {0, 0}, false}, {8, {8, 0}, true}, {8, {8, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(make_noise(c.loudness, you.pos() + c.offset, "Bang!"), c.heard)
            << c.loudness << " at " << c.offset.x << "," << c.offset.y;
    // Three of the seven cases are heard, and the other four must leave no message behind.
    EXPECT_EQ(take_messages(), "sound:Bang!\nsound:Bang!\nsound:Bang!\n");
}

TEST_F(NoiseTest, SilenceStopsNoisesAndWhoStandsInIt)
{
    // Silence around the player covers squared distances up to 37.
    monsters& inside = put_filled(MONS_GOBLIN, you.pos() + coord_def(6, 1));
    // The goblin at (6,1) is at squared distance 37, the last one silenced; this one at (7,0) is
    // at 49 and can hear.
    monsters& outside = put_filled(MONS_GOBLIN, you.pos() + coord_def(7, 0));
    inside.behaviour = outside.behaviour = BEH_SLEEP;
    inside.foe = outside.foe = MHITNOT; // sleepers have no foe
    you.duration[DUR_SILENCE] = 10;

    // The noise starts inside the silence, at squared distance 1. The outer goblin is 36 away,
    // well within the 400 that loudness 20 reaches, so only the silence at the source can stop it.
    EXPECT_FALSE(make_noise(20, you.pos() + coord_def(1, 0), "Bang!"));
    EXPECT_EQ(outside.behaviour, BEH_SLEEP) << "a silenced noise reaches no one";

    // At squared distance 81 this noise starts outside the silence. The player and both goblins
    // are within 400, so whoever misses it does so because of where they stand.
    EXPECT_FALSE(make_noise(20, you.pos() + coord_def(9, 0), "Bang!"));
    EXPECT_EQ(take_messages(), "") << "the player is silenced";
    EXPECT_EQ(inside.behaviour, BEH_SLEEP);
    EXPECT_EQ(outside.behaviour, BEH_WANDER);
    you.duration[DUR_SILENCE] = 0;
}

TEST_F(NoiseTest, WhereTheNoiseIsDecidesTheEvent)
{
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(4, 0));
    monsters& fish = put_filled(MONS_BIG_FISH, you.pos() + coord_def(-4, 0));
    grd(fish.pos()) = DNGN_DEEP_WATER;
    monsters& friendly_fish = put_filled(MONS_BIG_FISH, you.pos() + coord_def(0, 4), ATT_FRIENDLY);
    grd(friendly_fish.pos()) = DNGN_DEEP_WATER;
    ASSERT_EQ(monster_habitat_kind(fish), HABITAT_WATER);
    // Puts all three back to sleep before a noise, so that a behaviour seen afterwards comes from
    // that noise and not from an earlier one.
    const auto asleep = [&]
    {
        for (monsters* m : {&goblin, &fish, &friendly_fish})
        {
            m->behaviour = BEH_SLEEP;
            m->foe = MHITNOT; // sleepers have no foe
            m->foe = MHITNOT;
        }
    };

    // At the player's own cell: every monster in reach is alerted to the
    // player, the maker of the noise included.
    asleep();
    make_noise(10, you.pos());
    // A friendly monster with no path to the player may give up on it (one
    // time in eight): the noise is made again until the ally hunts.
    for (int tries = 0; tries < 20 && friendly_fish.behaviour != BEH_SEEK; ++tries)
    {
        // All three are reset, not just the ally, so the checks below describe the last noise
        // made.
        asleep();
        make_noise(10, you.pos());
    }
    for (monsters* m : {&goblin, &fish, &friendly_fish})
    {
        EXPECT_EQ(m->behaviour, BEH_SEEK);
        EXPECT_EQ(m->foe, MHITYOU);
    }

    // Elsewhere the noise disturbs; a mermaid's song alerts hostile fish.
    const coord_def song = goblin.pos();
    asleep();
    // The song comes from the goblin's cell and reaches squared distance 100; the hostile fish is
    // at 64 and the friendly one at 32, so distance explains none of the differences below.
    make_noise(10, song, "", true);
    EXPECT_EQ(goblin.behaviour, BEH_WANDER) << "the singer's cell disturbs its own";
    EXPECT_EQ(fish.behaviour, BEH_SEEK);
    // Alerted with no foe, it sees the player and hunts the player.
    EXPECT_EQ(fish.foe, MHITYOU);
    EXPECT_EQ(fish.target, you.pos());
    EXPECT_EQ(friendly_fish.behaviour, BEH_WANDER);
    asleep();
    // The same noise from the same cell without the mermaid flag: the hostile fish is now only
    // disturbed, so the flag is what alerted it.
    make_noise(10, song);
    EXPECT_EQ(fish.behaviour, BEH_WANDER);
}

// The spell breaks at loudness 20 and above, and only when the noise is not a mermaid's own.
// Loudness 19 and a mermaid's noise of 20 are both heard but leave the spell whole.
TEST_F(NoiseTest, LoudNoisesBreakTheMermaidsSpell)
{
    const struct
    {
        int loudness;
        bool mermaid;
        int mesmerisers;
        std::string said;
    } cases[] = {
        {19, false, 1, "sound:Crash!\n"},
        {20, true, 1, "sound:Crash!\n"},
        {20, false, 1,
         "sound:Crash!\nplain:For a moment, you cannot hear the mermaid!\n"
         "duration:You break out of your daze!\n"},
        {25, false, 2,
         "sound:Crash!\nplain:For a moment, you cannot hear the mermaids!\n"
         "duration:You break out of your daze!\n"},
    };
    for (const auto& c : cases)
    {
        you.duration[DUR_MESMERISED] = 10;
        // The number of entries decides between "mermaid" and "mermaids" in the message.
        you.mesmerisers.assign(static_cast<size_t>(c.mesmerisers), 3);
        EXPECT_TRUE(make_noise(c.loudness, you.pos() + coord_def(1, 0), "Crash!", c.mermaid));
        EXPECT_EQ(take_messages(), c.said) << c.loudness;
        // The expected text also tells whether the spell breaks, so the message, the duration and
        // the list are checked to agree: either all is cleared, or the 10 turns and the list stay
        // as they were.
        const bool broken = c.said.find("daze") != std::string::npos;
        EXPECT_EQ(you.duration[DUR_MESMERISED], broken ? 0 : 10);
        EXPECT_EQ(you.mesmerisers.empty(), broken);
    }
    you.duration[DUR_MESMERISED] = 0;
    you.mesmerisers.clear();
}

// Kind 0 has an empty key, and the numbers tried outside 0 to 14, a negative one among them, give
// "__BUGGY".
TEST_F(NoiseTest, ShoutKindsHaveTheirKeys)
{
    const std::map<int, std::string> keys = {
        {0, ""},         {1, "__SHOUT"},        {3, "__TWO_SHOUTS"}, {12, "__GROWL"},
        {13, "__HISS"},  {14, "__DEMON_TAUNT"}, {15, "__BUGGY"},     {20, "__BUGGY"},
        {99, "__BUGGY"}, {-1, "__BUGGY"},
    };
    for (const auto& [kind, key] : keys)
        EXPECT_EQ(shout_kind_key(kind), key) << kind;
}

TEST_F(ShoutTest, TheKeyChainFindsATextOrSaysSo)
{
    // The table below is built on one fixed key for the goblin, so its kind must not be silent,
    // random or a demon taunt.
    const int goblin_kind = species_row(MONS_GOBLIN)->shout;
    ASSERT_NE(goblin_kind, SHOUT_SILENT);
    ASSERT_NE(goblin_kind, SHOUT_RANDOM);
    ASSERT_NE(goblin_kind, SHOUT_DEMON_TAUNT);
    const std::string key = shout_kind_key(goblin_kind);
    // The glyph cases use a hobgoblin because their sources have no entry under its name; the
    // search then has to go on to 'g'.
    ASSERT_EQ(species_row(MONS_HOBGOBLIN)->glyph, 'g');

    const struct
    {
        const char* what;
        std::string source;
        int type;
        bool unseen;
        std::string said;
    } cases[] = {
        {"by name", "%%%%\ngoblin seen\n\n@The_monster@ yells!\n%%%%\n", MONS_GOBLIN, false,
         "talk:The goblin yells!\n"},
        {"by name, unseen", "%%%%\ngoblin unseen\n\nSomeone yells!\n%%%%\n", MONS_GOBLIN, true,
         "talk:Someone yells!\n"},
        {"name passes on with __NEXT",
         "%%%%\ngoblin seen\n\n__NEXT\n%%%%\n" + key + " seen\n\nA cry!\n%%%%\n", MONS_GOBLIN,
         false, "talk:A cry!\n"},
        {"name passes on with __DEFAULT",
         "%%%%\ngoblin seen\n\n__DEFAULT\n%%%%\n" + key + " seen\n\nA cry!\n%%%%\n", MONS_GOBLIN,
         false, "talk:A cry!\n"},
        {"by glyph", "%%%%\n'g' seen\n\nA g shouts!\n%%%%\n", MONS_HOBGOBLIN, false,
         "talk:A g shouts!\n"},
        {"glyph passes on", "%%%%\n'g' seen\n\n__DEFAULT\n%%%%\n" + key + " seen\n\nA cry!\n%%%%\n",
         MONS_HOBGOBLIN, false, "talk:A cry!\n"},
        {"by default key", "%%%%\n" + key + " unseen\n\nFar off, a cry!\n%%%%\n", MONS_GOBLIN, true,
         "talk:Far off, a cry!\n"},
        {"a parameter picks the channel", "%%%%\ngoblin seen\n\nSOUND:Clang!\n%%%%\n", MONS_GOBLIN,
         false, "sound:Clang!\n"},
        {"a visual shout", "%%%%\ngoblin seen\n\nVISUAL:@The_monster@ waves.\n%%%%\n", MONS_GOBLIN,
         false, "talk_visual:The goblin waves.\n"},
        {"a visual shout not seen", "%%%%\ngoblin unseen\n\nVISUAL:Something waves.\n%%%%\n",
         MONS_GOBLIN, true, ""},
        {"an unknown parameter", "%%%%\ngoblin seen\n\nLOUD:Hey!\n%%%%\n", MONS_GOBLIN, false,
         "talk:Hey!\n"},
        {"nothing at all", "%%%%\nsomething else\n\nx\n%%%%\n", MONS_GOBLIN, false,
         "diagnostic:No shout entry for default shout type '" + key
             + "'\nsound:You hear something buggy!\n"},
        {"__NONE for a shouter", "%%%%\ngoblin seen\n\n__NONE\n%%%%\n", MONS_GOBLIN, false,
         "diagnostic:__NONE returned as shout for non-silent monster '" + key
             + "'\nsound:You hear something buggy!\n"},
    };
    // One case per step of the search: the name, then the glyph, then the default key. "__NEXT"
    // and "__DEFAULT" hand the search on, and when nothing usable is found a diagnostic and a
    // stock sound are given instead.
    for (const auto& c : cases)
    {
        close_text_databases();
        open_shouts(c.source);
        // Row 33 lies between the player and the shouter. The grid outlives a case, so the floor
        // is laid again when the shouter should be seen.
        for (int x = 30; x <= 50; ++x)
            grd(coord_def(x, 33)) = c.unseen ? DNGN_ROCK_WALL : DNGN_FLOOR;
        update_player_los();
        monsters& shouter = put_filled(c.type, you.pos() + coord_def(0, -4));
        shouter.flags |= MF_IN_VIEW; // seen already: no announcement
        monsters& listener = put_filled(MONS_GOBLIN, you.pos() + coord_def(0, 4));
        listener.behaviour = BEH_SLEEP;
    listener.foe = MHITNOT; // sleepers have no foe
        listener.foe = MHITNOT; // sleepers have no foe

        monster_shout(shouter, false);
        EXPECT_EQ(take_messages(), c.said) << c.what;
        // This holds for every case, also where the player gets no text or the buggy one: the
        // noise does not depend on the message.
        EXPECT_EQ(listener.behaviour, BEH_WANDER) << c.what << ": the noise is made";
        EXPECT_EQ(yorel_state.acting_monster(), nullptr) << c.what;
        // Both monsters are removed because the next case places new ones on the same cells.
        reset_monster(shouter);
        reset_monster(listener);
    }
}

TEST_F(ShoutTest, SilentMonstersOnlyGesture)
{
    const int mute = type_with(SHOUT_SILENT);
    ASSERT_GE(mute, 0);
    const std::string name = monster_type_name(mute, DESC_PLAIN);
    // The entries are under the monster's own name, so they are found at the first step. "__NONE"
    // is a proper answer for a silent monster, whereas a shouter gets a diagnostic for it.
    open_shouts("%%%%\n" + name + " seen\n\n@The_monster@ gestures.\n%%%%\n" + name
                + " unseen\n\n__NONE\n%%%%\n");
    monsters& mon = put_filled(mute, you.pos() + coord_def(0, -4));
    mon.flags |= MF_IN_VIEW;
    monsters& listener = put_filled(MONS_GOBLIN, you.pos() + coord_def(0, 4));
    listener.behaviour = BEH_SLEEP;
    listener.foe = MHITNOT; // sleepers have no foe

    monster_shout(mon, false);
    // The entry has no "VISUAL:" in front, yet the text goes to the visual channel because the
    // monster is silent.
    EXPECT_EQ(take_messages(), "talk_visual:" + mon.name(DESC_CAP_THE, false) + " gestures.\n");
    EXPECT_EQ(listener.behaviour, BEH_SLEEP) << "a gesture makes no noise";

    // Out of the player's sight it is not perceived, so nothing happens.
    for (int x = 30; x <= 50; ++x)
        grd(coord_def(x, 33)) = DNGN_ROCK_WALL;
    update_player_los();
    monster_shout(mon, false);
    EXPECT_EQ(take_messages(), "");
}

TEST_F(ShoutTest, StealthFriendsAndGhosts)
{
    open_shouts("%%%%\ngoblin seen\n\nHey!\n%%%%\nplayer ghost seen\n\nBoo!\n%%%%\n"
                "Fighter player ghost seen\n\nHa!\n%%%%\n");
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(0, -4));

    // Stealth 15: half the shouts are escaped; force always shouts.
    you.skills[SK_STEALTH] = 15;
    int shouts = 0;
    for (int i = 0; i < 1000; ++i)
    {
        monster_shout(goblin, false);
        // Adds 1 when the shout came out. take_messages also empties the store, so each round is
        // judged by itself.
        shouts += take_messages() == "talk:Hey!\n";
    }
    // With 1000 tries at one half the standard deviation is about 0.016, so the margin of 0.06 is
    // nearly four of them and chance failures are rare.
    EXPECT_NEAR(shouts / 1000.0, 0.5, 0.06);
    force_monster_shout(goblin);
    EXPECT_EQ(take_messages(), "talk:Hey!\n");
    // With stealth back at 0, the quiet that follows can only come from the goblin's attitude.
    you.skills[SK_STEALTH] = 0;

    goblin.attitude = ATT_FRIENDLY;
    monster_shout(goblin, false);
    goblin.attitude = ATT_NEUTRAL;
    monster_shout(goblin, false);
    EXPECT_EQ(take_messages(), "");
    reset_monster(goblin);

    // A ghost's key is its job, falling back to the plain ghost forms.
    monsters& ghost = put_filled(MONS_PLAYER_GHOST, you.pos() + coord_def(0, -4));
    ghost_record record;
    record.name = "Ilse";
    record.job = JOB_FIGHTER;
    monster_set_ghost(ghost, record);
    ghost.flags |= MF_IN_VIEW;
    // The source above spells the job out, so its entry is found only while the display name is
    // "Fighter".
    ASSERT_EQ(std::string(job_display_name(JOB_FIGHTER)), "Fighter");
    force_monster_shout(ghost);
    EXPECT_EQ(take_messages(), "talk:Ha!\n");
    // The source has no entry for this job, so the search falls back to "player ghost seen".
    ghost.ghost->job = 1;
    force_monster_shout(ghost);
    EXPECT_EQ(take_messages(), "talk:Boo!\n");
}

// A monster's given name and the player's are outside text: the shout
// shows them as they are written.
TEST_F(ShoutTest, TheNamesInAShoutShowAsWritten)
{
    // Both names contain pieces that look like formatting tags, "</w>" and "<3", which would be
    // lost or change the display if they were taken as markup.
    open_shouts("%%%%\ngoblin seen\n\n@The_monster@ shouts at @player_name@!\n%%%%\n");
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(0, -4));
    goblin.flags |= MF_IN_VIEW | MF_NAME_REPLACES_KIND;
    goblin.given_name = "Bo</w>x<3";
    snprintf(you.your_name, sizeof(you.your_name), "%s", "a<3");
    force_monster_shout(goblin);
    // The shout may still be waiting to be joined with further messages; it has to be flushed
    // before it can be read from the history.
    flush_pending_message();
    ASSERT_EQ(next_message_slot(), 1);
    // The stored text is parsed and reduced to plain text, so the comparison is with what a reader
    // sees and not with the way the names are escaped in storage.
    EXPECT_EQ(formatted_plain_text(parse_formatted_text(std::string(stored_message(0).text))),
              "Bo</w>x<3 shouts at a<3!");
    take_messages();
    you.your_name[0] = 0;
}

TEST_F(ShoutTest, TheShippedSourceHasEveryDefaultKey)
{
    // The real data directory is read, while the save directory is the test's own. TearDown puts
    // both settings back.
    system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    options.save_dir = dir.path;
    open_text_databases();
    // The fetches below use this store directly, so the test stops here if it did not open.
    ASSERT_NE(text_databases[TEXT_DB_SHOUT].store, nullptr);
    // Kind 0 is left out because its key is empty. The other 14 kinds with two suffixes make 28
    // keys.
    for (int kind = 1; kind <= 14; ++kind)
        for (const char* suffix : {" seen", " unseen"})
        {
            const std::string key = shout_kind_key(kind) + suffix;
            // The raw fetch shows that an entry stands under exactly this key; lookup_shout must
            // then also get a text out of it.
            EXPECT_NE(fetch_entry_datum(text_databases[TEXT_DB_SHOUT].store, key).dptr, nullptr)
                << key;
            EXPECT_NE(lookup_shout(shout_kind_key(kind), suffix), "") << key;
        }
    // The plain ghost forms are the fallback for a ghost whose job has no entry.
    for (const char* key : {"player ghost seen", "player ghost unseen"})
        EXPECT_NE(fetch_entry_datum(text_databases[TEXT_DB_SHOUT].store, key).dptr, nullptr) << key;
}

TEST_F(ShoutTest, ASubmergedMonsterSurfacesToShout)
{
    open_shouts("%%%%\ngoblin seen\n\nGlub!\n%%%%\n");
    const coord_def pool = you.pos() + coord_def(0, -3);
    grd(pool) = DNGN_SHALLOW_WATER;
    monsters& swimmer = put_filled(MONS_GOBLIN, pool);
    // The enchantment is set directly, because shallow water alone is not relied on to submerge a
    // goblin.
    swimmer.enchantments[ENCH_SUBMERGED] = monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 0);
    ASSERT_TRUE(mons_is_submerged(swimmer));
    monsters& listener = put_filled(MONS_GOBLIN, you.pos() + coord_def(0, 4));
    listener.behaviour = BEH_SLEEP;
    listener.foe = MHITNOT; // sleepers have no foe

    force_monster_shout(swimmer);
    EXPECT_FALSE(has_enchantment(swimmer, ENCH_SUBMERGED));
    EXPECT_EQ(take_messages(), "talk:Glub!\n");
    // It can live on dry land, so it surfaces.
    EXPECT_EQ(swimmer.seen_context, "surfaces");
    EXPECT_TRUE(swimmer.flags & MF_IN_VIEW);
    EXPECT_EQ(listener.behaviour, BEH_WANDER);

    // Under water it cannot live in it cannot surface: no shout, no noise.
    reset_monster(swimmer);
    // The water is deepened before the goblin is placed. The test gives this one no enchantment
    // and only asserts that it counts as submerged there.
    grd(pool) = DNGN_DEEP_WATER;
    monsters& sinker = put_filled(MONS_GOBLIN, pool);
    ASSERT_TRUE(mons_is_submerged(sinker));
    // The first shout woke the listener, so it is put back to sleep; otherwise the last check
    // could not show that no noise was made.
    listener.behaviour = BEH_SLEEP;
    listener.foe = MHITNOT; // sleepers have no foe
    force_monster_shout(sinker);
    EXPECT_EQ(take_messages(), "");
    EXPECT_EQ(listener.behaviour, BEH_SLEEP);
}
