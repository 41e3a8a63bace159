// Gods through the real window: a starting god, divine favours, a kill
// accepted, a gift, Xom's boredom and acts, and the altars: joining,
// converting, praying, donating, leaving and sacrificing.
#include "whole_game_fixture.h"

#include <string>
#include <vector>

#include "foundation/state.h"
#include "items/itemprop_tables.h"
#include "player/player_stats.h"
#include "religion/followers.h"
#include "religion/religion.h"

// A Berserker starts as Vezu's: the god's greeting reaches the god channel,
// the saved character keeps the god and its piety, and turns of play (which
// end each step with the gods' turn end) leave both in their ranges.
TEST_F(WholeGameTest, ABerserkerStartsWithVezu)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("d"); // Berserker, the fourth job of the menu
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    for (int turn = 0; turn < 5; ++turn)
        key("s"); // search a turn
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    EXPECT_NE(messages().find("Vezu says: Kill them all!"), std::string::npos) << messages();
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    options.save_dir = kept_dir;
    const bool read = read_saved_file(path, TAGTYPE_PLAYER);
    const int god = you.religion, piety = you.piety, penance = you.penance[GOD_VEZU];
    const int turns = you.num_turns;
    reset_new_player();
    ASSERT_TRUE(read);
    EXPECT_EQ(god, GOD_VEZU);
    EXPECT_GE(piety, 30);
    EXPECT_LE(piety, 200);
    EXPECT_EQ(penance, 0);
    EXPECT_GE(turns, 1);
}

// The divine favours run out in the world turn: a character saved with
// Vediredi's vigour and Zin's stamina about to end, and at Death's Door
// with more hit points than the door leaves, is played a few turns. The
// vigour's bonus leaves the maxima, the stamina's leaves each stat, and the
// door lets go; the message history tells of all three, and the saved
// stats are those from before the stamina.
TEST_F(WholeGameTest, DivineFavoursAndDeathsDoorEndInTheWorldTurn)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    int str = 0, dex = 0;
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    const auto load = [&] { return read_saved_file(path, TAGTYPE_PLAYER); };
    {
        ASSERT_TRUE(load());
        str = you.stat_str;
        dex = you.stat_dex;
        // Vigour of 3 tenths more, ending on the next turn.
        you.attribute[ATTR_VIGOUR_BONUS] = 3;
        you.duration[DUR_DIVINE_VIGOUR] = 2;
        recompute_max_hp();
        you.hp = you.hp_max;
        // Stamina of 2 to each stat.
        you.attribute[ATTR_STAMINA_BONUS] = 2;
        you.duration[DUR_DIVINE_STAMINA] = 2;
        you.stat_str += 2;
        you.stat_str_max += 2;
        you.stat_int += 2;
        you.stat_int_max += 2;
        you.stat_dex += 2;
        you.stat_dex_max += 2;
        // Necromancy 0: the door leaves no hit points, so full health is past it.
        you.duration[DUR_DEATHS_DOOR] = 10;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 4; ++turn)
    {
        key("s"); // a turn spent searching
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("Your divine vigour fades away."), std::string::npos) << log;
    EXPECT_NE(log.find("Your divine stamina fades away."), std::string::npos) << log;
    EXPECT_NE(log.find("Your life is in your own hands once again."), std::string::npos) << log;
    options.save_dir = save_dir();
    const bool read = load();
    options.save_dir = kept_dir;
    const int str_now = you.stat_str, dex_now = you.stat_dex;
    const int vigour = you.attribute[ATTR_VIGOUR_BONUS], door = you.duration[DUR_DEATHS_DOOR];
    reset_new_player();
    ASSERT_TRUE(read);
    EXPECT_EQ(vigour, 0);
    EXPECT_EQ(door, 0);
    EXPECT_EQ(str_now, str);
    EXPECT_EQ(dex_now, dex);
}

// A worshipper's kill is judged by the god: a Berserker of Vezu walks to the
// nearest hostile monster and fights it until something dies, and Vezu
// speaks of the kill.
TEST_F(WholeGameTest, VezuAcceptsABerserkersKill)
{
    // A Berserker may die, or find no monster it can reach, before a kill:
    // a new one on a new level is made then, in an emptied save directory.
    bool killed = false;
    for (int character = 0; character < 3 && !killed; ++character)
    {
        stop_game();
        if (character > 0)
        {
            std::filesystem::remove_all(save_dir());
            std::filesystem::create_directories(save_dir());
        }
        ASSERT_NO_FATAL_FAILURE(start_game(args()));
        key("space"); // the title picture
        type(name);
        key("Return");
        key("a"); // Human
        key("d"); // Berserker
        ASSERT_TRUE(
            game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
            << err();
        ASSERT_NO_FATAL_FAILURE(save_and_leave());

        for (int round = 0; round < 20 && !killed; ++round)
        {
            const saved_player you_now = read_player();
            if (!you_now.read)
                break; // killed on the way
            const saved_level level = read_level(you_now.depth);
            ASSERT_TRUE(level.read) << level.why;
            coord_def next_to(-1, -1);
            for (const coord_def& m : level.hostiles)
                if (m != you_now.pos && std::abs(m.x - you_now.pos.x) <= 1
                    && std::abs(m.y - you_now.pos.y) <= 1)
                    next_to = m;
            ASSERT_NO_FATAL_FAILURE(restore_character());
            if (next_to.x < 0)
            {
                const std::vector<coord_def> to_monster = walk_to(
                    level, you_now.pos,
                    [&](const coord_def& c) {
                        return std::find(level.hostiles.begin(), level.hostiles.end(), c)
                               != level.hostiles.end();
                    },
                    true);
                if (to_monster.empty())
                    break;
                walk(level, you_now.pos, to_monster);
            }
            else
            {
                for (int blow = 0; blow < 4; ++blow)
                    key(step_key(next_to - you_now.pos));
            }
            ASSERT_NO_FATAL_FAILURE(save_and_leave());
            killed = read_player().read && messages().find("You kill ") != std::string::npos;
        }
    }
    ASSERT_TRUE(killed) << "no kill in three games: " << messages();
    EXPECT_NE(messages().find("Vezu accepts your kill."), std::string::npos) << messages();
}

// A worshipper of Rovirav Ezidi who has never had a gift draws from a deck
// (laid alone under a new Fighter's feet, the god set in the saved player),
// wielded and drawn with 'v' and 'V': the card pleases the god, and with the piety gained comes his
// first gift, a deck at the player's feet. Every card is the Sage, which
// asks nothing and harms nobody: a random card could kill the character
// (then the save is gone and a later start makes a new one of the keys),
// and the level holds no monster to come near.
TEST_F(WholeGameTest, ACardDrawnForRoviravEzidiBringsHisFirstGift)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.religion = GOD_ROVIRAV_EZIDI;
        you.piety = 60;
        you.gift_timeout = 0;
        you.num_gifts.init(0);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        options.save_dir = kept_dir;
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));
    const auto lay_deck = [&]
    {
        // Whatever lay there goes, so that 'g' takes the deck without a menu.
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
        item_record& deck = mitm[slot];
        deck = item_record();
        deck.base_type = OBJ_MISCELLANY;
        deck.sub_type = MISC_DECK_OF_WONDERS;
        deck.plus = 6;
        deck.special = DECK_RARITY_COMMON;
        deck.quantity = 1;
        init_deck(deck);
        for (int i = 0; i < 6; ++i)
            set_card_and_flags(deck, i, CARD_SAGE, 0);
        deck.pos = start.pos;
        deck.link = NON_ITEM;
        igrd(start.pos) = static_cast<int16_t>(slot);
    };
    ASSERT_NO_FATAL_FAILURE(change_level(start.depth, lay_deck));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string letter;
    for (const std::string& line : read_player().pack)
        if (line.find("deck of") != std::string::npos)
            letter = line.substr(0, 1);
    ASSERT_FALSE(letter.empty()) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("w");
    key(letter);
    key("v");
    // The gift waits at a --more-- before it appears.
    key("space");
    key("V");
    key(letter);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    // Both draws, the wielded deck's and the one chosen from the pack.
    const std::string drawn = "You draw a card... It is the Sage.";
    const size_t first = log.find(drawn);
    ASSERT_NE(first, std::string::npos) << "no card was drawn: " << log;
    EXPECT_NE(log.find(drawn, first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("Rovirav Ezidi grants you a gift!"), std::string::npos) << log;
    EXPECT_NE(log.find("Something appears at your feet!"), std::string::npos) << log;
}

TEST_F(WholeGameTest, XomGrowsBoredWithAWorshipperWhoOnlyWaits)
{
    // A worshipper of Xom whose interest is nearly gone: the periodic god
    // update of the world turns lets it run out, and Xom says so.
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.religion = GOD_XOM;
        you.piety = 100;
        you.gift_timeout = 3;
        // A bored Xom's acts, or a monster wandering up to a worshipper who
        // only searches, can kill a new character in 300 turns; the gain
        // offset carries the extra hit points through the restore.
        player_set_hp(400, true);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        options.save_dir = kept_dir;
        reset_new_player();
    }
    // Nor is there any monster on the level, or one to come.
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 300; ++turn)
        key("s");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    ASSERT_FALSE(log.empty()) << death_story();
    EXPECT_NE(log.find("Xom is getting BORED."), std::string::npos) << log;
}

// The scenes of the altar tests: the saved character of a new game is put on
// an altar (or plain floor) with a god, piety and gold of the test's
// choosing, maybe with a friendly orc of Beogh's beside it; what the game
// saved afterwards is read back as the player's standing with the gods.
struct AltarGameTest : WholeGameTest
{
    struct scene
    {
        scene(int altar_god = 0, god_type worshipped = GOD_NO_GOD, int piety_ = 0, int gold_ = 0)
            : altar(altar_god), god(worshipped), piety(piety_), gold(gold_)
        {
        }
        int altar; // the altar's god; 0 for plain floor
        god_type god;
        int piety;
        int gold;
        bool undead = false;
        bool beogh_orc = false;
        int hp = 0;                     // hit points to set; 0 keeps them
        std::vector<item_record> floor; // laid under the player
    };
    struct standing
    {
        bool read = false;
        int religion = 0, piety = 0, gold = 0, donated = 0;
        int penance[NUM_GODS] = {};
        int friends = 0; // friendly orcs on the level
    };

    saved_player start;

    void begin()
    {
        build_item_prop_index();
        ASSERT_NO_FATAL_FAILURE(new_character());
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        start = read_player();
        ASSERT_TRUE(start.read);
    }

    void set_scene(const scene& s)
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.religion = s.god;
        you.piety = static_cast<uint8_t>(s.piety);
        you.gift_timeout = 0;
        you.gold = s.gold;
        you.attribute[ATTR_DONATIONS] = 0;
        you.is_undead = s.undead ? US_FULLY_UNDEAD : US_LIVING;
        you.duration[DUR_PRAYER] = 0;
        // The maximum is worked out again on restore from the gain offset,
        // so the offset is what must carry the extra hit points.
        if (s.hp)
            player_set_hp(s.hp, true);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();

        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        grd(start.pos) = s.altar ? altar_for_god(s.altar) : DNGN_FLOOR;
        for (const item_record& laid : s.floor)
        {
            int slot = 0;
            while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
                ++slot;
            ASSERT_LT(slot, MAX_ITEMS);
            mitm[slot] = laid;
            mitm[slot].pos = start.pos;
            mitm[slot].link = static_cast<int16_t>(igrd(start.pos));
            igrd(start.pos) = static_cast<int16_t>(slot);
        }
        if (s.beogh_orc)
        {
            // A friendly orc that Beogh gave, on a free floor cell beside.
            coord_def beside(-1, -1);
            for (int dx = -1; dx <= 1 && beside.x < 0; ++dx)
                for (int dy = -1; dy <= 1 && beside.x < 0; ++dy)
                {
                    const coord_def c = start.pos + coord_def(dx, dy);
                    if (c != start.pos && grd(c) == DNGN_FLOOR && mgrd(c) == NON_MONSTER)
                        beside = c;
                }
            if (beside.x < 0)
            {
                beside = start.pos + coord_def(1, 0);
                grd(beside) = DNGN_FLOOR;
            }
            int slot = 0;
            while (slot < MAX_MONSTERS && menv[slot].alive())
                ++slot;
            ASSERT_LT(slot, MAX_MONSTERS);
            monsters& orc = menv[slot];
            orc = monsters();
            orc.type = MONS_ORC;
            fill_monster_from_species(orc);
            orc.position = beside;
            orc.attitude = ATT_FRIENDLY;
            orc.behaviour = BEH_SEEK;
            orc.foe = MHITNOT;
            mgrd(beside) = static_cast<uint16_t>(slot);
            yorel_state.enter_god_action(GOD_BEOGH);
            mark_god_gift(orc, GOD_BEOGH);
            yorel_state.leave_god_action(GOD_BEOGH);
        }
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    standing read_standing()
    {
        standing s;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        if (read_saved_file(save_path_for(name, "", "sav"), TAGTYPE_PLAYER))
        {
            s.read = true;
            s.religion = you.religion;
            s.piety = you.piety;
            s.gold = you.gold;
            s.donated = you.attribute[ATTR_DONATIONS];
            for (int god = 0; god < NUM_GODS; ++god)
                s.penance[god] = you.penance[god];
        }
        reset_new_player();
        init_monster_table();
        if (read_saved_file(
                level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
                TAGTYPE_LEVEL))
        {
            for (int i = 0; i < MAX_MONSTERS; ++i)
                if (menv[i].alive() && menv[i].type == MONS_ORC)
                    s.friends += menv[i].attitude == ATT_FRIENDLY;
        }
        options.save_dir = kept_dir;
        reset_level();
        return s;
    }

    // 'p' and the keys after it, in a restored game that is then saved.
    void pray_with(const std::vector<std::string>& keys)
    {
        ASSERT_NO_FATAL_FAILURE(restore_character());
        key("p");
        for (const std::string& k : keys)
        {
            key(k);
        }
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
    }
};

// A god is joined at its altar only after its screen and two yeses: a no
// leaves the character godless; the yes gives Zin with 15 piety.
TEST_F(AltarGameTest, AnAltarIsJoinedOnlyAfterItsScreenAndBothYeses)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_NO_FATAL_FAILURE(set_scene({GOD_ZIN}));
    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "n"}));
    standing now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_NO_GOD);
    std::string log = messages();
    EXPECT_NE(log.find("You kneel at the altar of Zin."), std::string::npos) << log;

    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "y", "y", "space"}));
    now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_ZIN);
    // A good god's piety may drift up a point or two in the turns that
    // pass after joining.
    EXPECT_GE(now.piety, 15);
    EXPECT_LE(now.piety, 17);
    log = messages();
    EXPECT_NE(log.find("Zin welcomes you!"), std::string::npos) << log;
}

// Converting from the Shining One to Zin keeps some piety and owes no
// penance to a good god; the undead are turned away from a good altar.
TEST_F(AltarGameTest, ConvertingBetweenGoodGodsAndTheUndeadTurnedAway)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_NO_FATAL_FAILURE(set_scene({GOD_ZIN, GOD_SHINING_ONE, 60}));
    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "y", "y", "space", "space"}));
    standing now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_ZIN);
    // The new god's 15 and 30 of the old piety above 15; Zin's may drift up
    // a point or two in the turns that pass after converting.
    EXPECT_GE(now.piety, 45);
    EXPECT_LE(now.piety, 47);
    EXPECT_EQ(now.penance[GOD_SHINING_ONE], 0);
    EXPECT_NE(messages().find("You have lost your religion!"), std::string::npos) << messages();

    scene undead{GOD_SHINING_ONE, GOD_NO_GOD, 0};
    undead.undead = true;
    ASSERT_NO_FATAL_FAILURE(set_scene(undead));
    ASSERT_NO_FATAL_FAILURE(pray_with({"space"}));
    now = read_standing();
    ASSERT_TRUE(now.read);
    EXPECT_EQ(now.religion, GOD_NO_GOD);
    EXPECT_NE(messages().find("The Shining One does not accept worship from those such as you!"),
              std::string::npos)
        << messages();
}

// Away from an altar: no god, a moment's thought; Makhleb takes the
// prayer; the Shining One ignores it.
TEST_F(AltarGameTest, PrayersAwayFromAnAltar)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    const struct
    {
        god_type god;
        const char* said;
    } cases[] = {
        {GOD_NO_GOD, "You spend a moment contemplating the meaning of life."},
        {GOD_MAKHLEB, "You offer a prayer to Makhleb."},
        {GOD_SHINING_ONE, "The Shining One ignores your prayer."},
    };
    for (const auto& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(set_scene({0, c.god, 60}));
        ASSERT_NO_FATAL_FAILURE(pray_with({}));
        EXPECT_NE(messages().find(c.said), std::string::npos) << c.god << ": " << messages();
        EXPECT_EQ(read_standing().religion, c.god);
    }
}

// Zin's altar takes half the gold: 1000 gives 501 and a promise, 2 gives
// both pieces and Zin finds it lacking.
TEST_F(AltarGameTest, ZinTakesDonationsAtHisAltar)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    const struct
    {
        int gold, left;
        const char* said;
    } cases[] = {
        {1000, 499, "You feel that Zin will soon be most pleased with you."},
        {2, 0, "Zin finds your generosity lacking."},
    };
    for (const auto& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(set_scene({GOD_ZIN, GOD_ZIN, 50, c.gold}));
        ASSERT_NO_FATAL_FAILURE(pray_with({"y"}));
        const standing now = read_standing();
        ASSERT_TRUE(now.read);
        EXPECT_EQ(now.gold, c.left) << c.gold;
        EXPECT_EQ(now.donated, c.gold - c.left) << c.gold;
        EXPECT_NE(messages().find(c.said), std::string::npos) << messages();
    }
}

// Leaving Beogh for Makhleb at Makhleb's altar: Beogh's orc turns on the
// player, Beogh's penance begins, his wrath strikes and Makhleb has the
// player.
TEST_F(AltarGameTest, LeavingBeoghTurnsHisOrcAndStartsHisPenance)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    scene s{GOD_MAKHLEB, GOD_BEOGH, 80};
    s.beogh_orc = true;
    // Beogh strikes at once; a smiting must not end a new character's game.
    s.hp = 400;
    ASSERT_NO_FATAL_FAILURE(set_scene(s));
    const standing before = read_standing();
    EXPECT_EQ(before.friends, 1);
    ASSERT_NO_FATAL_FAILURE(pray_with({"space", "space", "y", "y", "space", "space"}));
    const standing now = read_standing();
    ASSERT_TRUE(now.read) << death_story();
    EXPECT_EQ(now.religion, GOD_MAKHLEB);
    // Beogh may already have struck once in the turns that pass after the
    // conversion, and each strike takes a little of the debt off.
    EXPECT_LE(now.penance[GOD_BEOGH], 50);
    EXPECT_GE(now.penance[GOD_BEOGH], 44);
    EXPECT_EQ(now.friends, 0);
    const std::string log = messages();
    EXPECT_NE(log.find("Beogh does not appreciate desertion!"), std::string::npos) << log;
    EXPECT_NE(log.find("All of your followers decide to abandon you."), std::string::npos) << log;
    // Beogh's retribution follows at once: a smiting (or Makhleb turning it
    // aside), an army of orcs, sent or still gathering, or weapons thrown
    // at the player that dance on their own.
    bool struck = false;
    for (const char* act :
         {"Beogh smites you!", "averted the wrath of Beogh", "Beogh sends forth an army of orcs.",
          "Beogh is still gathering forces against you.", "Beogh throws "})
        struck |= log.find(act) != std::string::npos;
    EXPECT_TRUE(struck) << log;
}

// At their own altars the Shining One takes an evil blade, Rovirav Ezidi a
// dagger and Beogh an orc's corpse, each with its offering message; the
// Shining One's piety rises by one.
TEST_F(AltarGameTest, EachGodTakesItsSacrificeAtItsAltar)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    item_record blade;
    blade.base_type = OBJ_WEAPONS;
    blade.sub_type = WPN_DEMON_BLADE;
    blade.quantity = 1;
    item_record dagger = blade;
    dagger.sub_type = WPN_DAGGER;
    item_record corpse;
    corpse.base_type = OBJ_CORPSES;
    corpse.sub_type = CORPSE_BODY;
    corpse.plus = MONS_ORC;
    corpse.orig_monnum = MONS_ORC + 1;
    corpse.special = 150;
    corpse.quantity = 1;
    // Rovirav Ezidi's words for a single item follow its name and tell how
    // pleased he was: not, pleased, or much pleased (an artefact's two
    // points of piety).
    const struct
    {
        god_type god;
        item_record offered;
        std::vector<std::string> said; // one of these
    } cases[] = {
        {GOD_SHINING_ONE, blade, {" glows a golden colour and disappears."}},
        {GOD_ROVIRAV_EZIDI,
         dagger,
         {"dagger disappears without a glow.", "dagger glows slightly and disappears.",
          "dagger glows with a rainbow of weird colours and disappears."}},
        {GOD_BEOGH, corpse, {" into the ground."}},
    };
    for (const auto& c : cases)
    {
        scene s{c.god, c.god, 60};
        s.floor = {c.offered};
        ASSERT_NO_FATAL_FAILURE(set_scene(s));
        ASSERT_NO_FATAL_FAILURE(pray_with({"space"}));
        const standing now = read_standing();
        ASSERT_TRUE(now.read);
        const std::string log = messages();
        EXPECT_NE(log.find("You prostrate yourself in front of the altar and pray."),
                  std::string::npos)
            << log;
        int found = 0;
        for (const std::string& words : c.said)
            found += log.find(words) != std::string::npos;
        EXPECT_EQ(1, found) << c.god << ": " << log;
        if (c.god == GOD_SHINING_ONE)
        {
            // One for the blade, and maybe a point or two of the good
            // god's drift in the turns that pass.
            EXPECT_GE(now.piety, 61);
            EXPECT_LE(now.piety, 63);
        }
    }
}

// A bored worshipper of Xom who spends many turns searching sees Xom act
// on the way (his speech or one of his acts' messages), and the game goes
// on to a clean save without hanging. Xom's acts come by chance, so the
// turns are played in rounds of 150, saved after each, until the history
// names him; many hit points keep his bad acts from ending the game.
TEST_F(AltarGameTest, XomActsOnABoredWorshipperWhileTurnsPass)
{
    ASSERT_NO_FATAL_FAILURE(begin());
    scene s{GOD_NO_GOD, GOD_XOM, 100};
    s.hp = 400;
    ASSERT_NO_FATAL_FAILURE(set_scene(s));
    std::string log;
    for (int round = 0; round < 5 && log.find("Xom") == std::string::npos; ++round)
    {
        ASSERT_NO_FATAL_FAILURE(restore_character());
        for (int turn = 0; turn < 150; ++turn)
        {
            key("s");
            key("Escape"); // past any --more-- or prompt an act leaves
        }
        ASSERT_NO_FATAL_FAILURE(save_and_leave());
        log = messages();
        ASSERT_FALSE(log.empty()) << death_story();
    }
    EXPECT_NE(log.find("Xom"), std::string::npos) << log;
    const standing now = read_standing();
    ASSERT_TRUE(now.read) << death_story();
    EXPECT_EQ(now.religion, GOD_XOM);
}
