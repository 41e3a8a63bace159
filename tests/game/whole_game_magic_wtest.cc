// Spells through the real window: books and the spells they mark seen,
// casting and memorising, traps and blinks that move the player, a
// summoned creature's time running out and a hopeless spell miscast.
#include "items/itemprop_tables.h"
#include "whole_game_fixture.h"

// A Necromancer starts with the book of Necromancy: the saved character has
// had that book and has seen each of its spells, and no other.
TEST_F(WholeGameTest, ANecromancersStartingBookMarksItsSpellsSeen)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("q"); // Necromancer, the 17th job of the menu
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    options.save_dir = kept_dir;
    const bool read = read_saved_file(path, TAGTYPE_PLAYER);
    std::vector<int> seen;
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
        if (you.spells_seen[spell])
            seen.push_back(spell);
    const bool had_book = you.books_seen[22];
    reset_new_player();
    ASSERT_TRUE(read);

    EXPECT_TRUE(had_book);
    const std::vector<int> necromancy = {
        SPELL_PAIN,         SPELL_ANIMATE_SKELETON, SPELL_VAMPIRIC_DRAINING,
        SPELL_REGENERATION, SPELL_DISPEL_UNDEAD,    SPELL_ANIMATE_DEAD};
    std::vector<int> expected = necromancy;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

// A Conjurer's spells: 'I' lists them (a chosen spell is described and the
// list comes back), 'z' refuses a Magic Dart that reaches no hostile in view
// or aims at one, 'Z' casts it east for a magic point, and 'M' offers the
// starting book, whose Magic Dart is known already.
TEST_F(WholeGameTest, AConjurerListsCastsAndTriesToMemorise)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("n"); // Conjurer, the 14th job of the menu
    key("a"); // the first book offered
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_EQ(start.spells, 1);
    ASSERT_GE(start.mp, 1);

    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-name", name})));
    key("space");
    // The list, the description of its spell, the list again, gone.
    key("I");
    key("a");
    key("space");
    key("Escape");
    // 'z': refused for range, or aiming at a hostile in view (cancelled).
    key("z");
    key("a");
    key("Escape");
    // 'M' on the starting book's first spell.
    key("M");
    key("b");
    key("a");
    // 'Z': cast east.
    key("Z");
    key("a");
    key("l");
    key("Return");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_TRUE(log.find("There are no visible monsters within range!") != std::string::npos
                || log.find("Okay, then.") != std::string::npos)
        << log;
    EXPECT_NE(log.find("You can memorise 1 more level of spells."), std::string::npos) << log;
    EXPECT_NE(log.find("You already know that spell!"), std::string::npos) << log;
    EXPECT_EQ(after.spells, 1);
    // The cast cost its magic point, whether it went off or was miscast.
    EXPECT_LT(after.mp, start.mp) << log;
}

// A random theme book, made with the shipped random-name database, lies
// under a new character's feet (laid into the saved level file): picked up
// with 'g', it keeps its own name and spells through the save, and its name
// is a finished title of the database.
TEST_F(WholeGameTest, ARandomSpellbookIsPickedUpUnderItsOwnName)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;
    {
        text_db_sandbox names;
        names.open_shipped();
        ASSERT_TRUE(make_theme_randart_book(book, SPTYP_FIRE, 0, 5, 20));
    }
    book.flags |= ISFLAG_IDENT_MASK;
    const std::string title = book.props[RANDART_NAME_KEY].get_string();
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title.find('@'), std::string::npos) << title;

    const auto lay_book = [&]
    {
        // Alone on the cell, so that 'g' takes it without a menu.
        for (int i = igrd(start.pos); i != NON_ITEM;)
        {
            const int next = mitm[i].link;
            mitm[i] = item_record();
            i = next;
        }
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        mitm[slot] = book;
        mitm[slot].pos = start.pos;
        mitm[slot].link = NON_ITEM;
        igrd(start.pos) = static_cast<int16_t>(slot);
    };
    ASSERT_NO_FATAL_FAILURE(change_level(start.depth, lay_book));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    bool carried = false;
    for (const std::string& line : read_player().pack)
        carried = carried || line.find(title) != std::string::npos;
    EXPECT_TRUE(carried) << title << "\n" << messages();
}

// A teleport trap beside the start and a memorised Blink, written into the
// saved level and player: stepping onto the trap (and saying yes to the
// question) teleports the player away, and 'z' casts Blink from wherever
// that was.
TEST_F(WholeGameTest, ATeleportTrapAndABlinkMoveThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def trap_cell, beyond;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, trap_cell, beyond));

    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    {
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_TRAPS && env.trap[slot].type != TRAP_NONE)
            ++slot;
        ASSERT_LT(slot, MAX_TRAPS);
        env.trap[slot].type = TRAP_TELEPORT;
        env.trap[slot].pos = trap_cell;
        grd(trap_cell) = DNGN_TRAP_MAGICAL;
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        reset_level();
    }
    {
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        // A master of translocations without armour on: Blink cannot fail.
        add_spell_to_memory(SPELL_BLINK);
        you.skills[SK_SPELLCASTING] = 27;
        you.skills[SK_TRANSLOCATIONS] = 27;
        you.stat_int = you.stat_int_max = 30;
        you.equip[EQ_BODY_ARMOUR] = -1;
        you.equip[EQ_SHIELD] = -1;
        you.mp = you.mp_max = 20;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key(step_key(trap_cell - start.pos));
    key("y"); // "Really step into that teleport trap?"
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player teleported = read_player();
    ASSERT_TRUE(teleported.read) << death_story();
    std::string log = messages();
    EXPECT_NE(log.find("You enter a teleport trap!"), std::string::npos) << log;
    EXPECT_NE(log.find("Your surroundings"), std::string::npos) << log;
    EXPECT_NE(teleported.pos, trap_cell) << log;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("z");
    key("a");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player blinked = read_player();
    ASSERT_TRUE(blinked.read) << death_story();
    log = messages();
    EXPECT_NE(log.find("You blink."), std::string::npos) << log;
    EXPECT_NE(blinked.pos, teleported.pos) << log;
    EXPECT_LT(blinked.mp, 20);
}

// A Summoner casts the Summon Small Mammals it starts with, from memory with
// 'z': a friendly summoned creature stands beside the player in the saved
// level; after resting, its abjuration has run out and it is gone.
TEST_F(WholeGameTest, ASummonersSmallMammalComesAndLeavesWhenItsTimeRunsOut)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("p"); // Summoner, the 16th job of the menu
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    // No monster on the level nor any to come: a wandering one could kill
    // the new caster while it rests.
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));

    // The summoned friends of the saved level, by their distance from the
    // player.
    const auto summoned_friends = [&](const saved_player& at) {
        std::vector<int> distances;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path =
            level_file_name(name, at.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false);
        options.save_dir = kept_dir;
        init_monster_table();
        if (read_saved_file(path, TAGTYPE_LEVEL))
            for (int i = 0; i < MAX_MONSTERS; ++i)
                if (menv[i].alive() && menv[i].attitude == ATT_FRIENDLY
                    && get_enchantment(menv[i], ENCH_SUMMON).degree == SPELL_SUMMON_SMALL_MAMMALS
                    && has_enchantment(menv[i], ENCH_ABJ))
                {
                    distances.push_back(grid_distance(menv[i].pos(), at.pos));
                }
        reset_level();
        return distances;
    };

    // A cast may go wrong: a few tries, each saved and looked at.
    std::vector<int> friends;
    saved_player cast;
    for (int attempt = 0; attempt < 4 && friends.empty(); ++attempt)
    {
        ASSERT_NO_FATAL_FAILURE(restore_character());
        key("z");
        key("a");
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        cast = read_player();
        ASSERT_TRUE(cast.read) << death_story();
        friends = summoned_friends(cast);
    }
    ASSERT_FALSE(friends.empty()) << messages();
    EXPECT_LE(*std::min_element(friends.begin(), friends.end()), 3);

    // Resting long enough: its time runs out and it leaves. A hostile in
    // view refuses the rest, so single turns of searching follow.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int rest = 0; rest < 3; ++rest)
    {
        key("5");
        key("Escape");
    }
    for (int turn = 0; turn < 30; ++turn)
        key("s");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player rested = read_player();
    ASSERT_TRUE(rested.read) << death_story();
    EXPECT_TRUE(summoned_friends(rested).empty()) << messages();
}

// A spell far beyond the caster: Identify memorised without any skill is
// sure to fail, and 'z' then miscasts it. The failure is reported and the
// Divination miscast that follows shows one of its own texts.
TEST_F(WholeGameTest, AHopelessSpellIsMiscastWithItsSchoolsEffect)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    {
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
        add_spell_to_memory(SPELL_IDENTIFY);
        you.skills.init(0);
        you.stat_int = you.stat_int_max = 30;
        // Magic enough for the spell without any skill to cast it.
        you.mp_gain_offset += 20;
        you.mp = you.mp_max = 20;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("z");
    key("a");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    const size_t failed = log.find("You miscast the spell.");
    ASSERT_NE(failed, std::string::npos) << log;
    const char* const divination_texts[] = {
        "You feel completely lost.", "You get a splitting headache.", "You have damaged your brain!",
        "You have a terrible headache.", "You feel lost.", "You feel slightly disoriented.",
        "Weird images run through your mind.", "You hear strange voices.", "Your head hurts.",
        "You feel a strange surge of energy!", "Your brain hurts!",
        "Strange energies run through your body.", "Everything looks hazy for a moment.",
        "You seem to have forgotten something", "Nothing appears to happen.",
        "You feel uncomfortable.", "confused"};
    bool shown = false;
    for (const char* text : divination_texts)
        shown |= log.find(text, failed) != std::string::npos;
    EXPECT_TRUE(shown) << log;
    EXPECT_LT(after.mp, 20);
}
