// Items used through the real window: armour and weapons taken off and put
// back, potions, scrolls, wands and cards of the starting kits, a ring
// burning down, the equipment lists and the inventory panel.
#include "items/itemprop_tables.h"
#include "screen_text.h"
#include "whole_game_fixture.h"

// The Fighter's shield comes off with 'T' and goes on again with 'W', each
// a queued action of some turns; 'w' '-' empties the hands and 'w' with the
// weapon's letter wields it again. The player file keeps the equipment and
// the turns spent, the message history what was said.
TEST_F(WholeGameTest, TheShieldOffAndOnAndTheWeaponAwayAndBack)
{
    struct equipment
    {
        bool read = false;
        int weapon = -1, shield = -1, turns = 0;
    };
    const auto read_equipment = [&]
    {
        equipment e;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        options.save_dir = kept_dir;
        if (read_saved_file(path, TAGTYPE_PLAYER))
        {
            e.read = true;
            e.weapon = you.equip[EQ_WEAPON];
            e.shield = you.equip[EQ_SHIELD];
            e.turns = you.num_turns;
        }
        reset_new_player();
        return e;
    };

    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const equipment start = read_equipment();
    ASSERT_TRUE(start.read);
    ASSERT_GE(start.weapon, 0) << "the Fighter wields a weapon";
    ASSERT_GE(start.shield, 0) << "the Fighter wears a shield";
    const std::string weapon_letter(1, index_to_letter(start.weapon));
    const std::string shield_letter(1, index_to_letter(start.shield));

    // The shield off: the take-off action runs its turns by itself.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("T");
    key(shield_letter);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const equipment off = read_equipment();
    ASSERT_TRUE(off.read);
    EXPECT_EQ(off.shield, -1) << messages();
    EXPECT_GT(off.turns, start.turns);

    // On again, then bare hands and the weapon back.
    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("W");
    key(shield_letter);
    key("w");
    key("minus"); // '-' at the wield prompt: bare hands
    key("w");
    key(weapon_letter);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const equipment back = read_equipment();
    ASSERT_TRUE(back.read);
    EXPECT_EQ(back.shield, start.shield) << messages();
    EXPECT_EQ(back.weapon, start.weapon) << messages();
    EXPECT_GT(back.turns, off.turns);

    const std::string log = messages();
    EXPECT_NE(log.find("You finish taking off your "), std::string::npos) << log;
    EXPECT_NE(log.find("You finish putting on your "), std::string::npos) << log;
    EXPECT_NE(log.find("You are now empty-handed."), std::string::npos) << log;
    EXPECT_NE(log.find(weapon_letter + " - "), std::string::npos) << log;
}

// A Healer drinks the potion of healing of the kit with 'q' and its letter:
// the effect is in the message file, and the saved pack has lost the potion.
TEST_F(WholeGameTest, AHealerDrinksThePotionOfTheKit)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("g"); // Healer
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const auto healing = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("potion of healing") != std::string::npos)
                return line;
        return std::string();
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const std::string potion = healing(start);
    ASSERT_FALSE(potion.empty()) << "the Healer's kit carries a potion of healing";

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("q");
    key(potion.substr(0, 1));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(healing(after), "") << messages();
    EXPECT_EQ(after.pack.size() + 1, start.pack.size());
    EXPECT_NE(messages().find("You feel better."), std::string::npos) << messages();
}

// A deck lies under a new Fighter's feet (laid into the saved level file,
// as no kit carries one): picked up with ',', wielded with 'w' and its
// letter, and drawn from with 'v' (the wielded item) and 'V' with the
// letter. The message history tells of both draws and the saved deck
// shows two cards drawn.
TEST_F(WholeGameTest, AFighterDrawsTwoCardsFromAWieldedDeck)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    // No monster comes near while the cards are drawn.
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));

    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        // Alone on the cell, so that 'g' takes it without a menu.
        for (int i = igrd(start.pos); i != NON_ITEM;)
        {
            const int next = mitm[i].link;
            mitm[i] = item_record();
            i = next;
        }
        item_record& deck = mitm[slot];
        deck = item_record();
        deck.base_type = OBJ_MISCELLANY;
        deck.sub_type = MISC_DECK_OF_WONDERS;
        deck.plus = 6;
        deck.special = DECK_RARITY_COMMON;
        deck.quantity = 1;
        init_deck(deck);
        // The Sage asks nothing and harms nobody: a random card could kill
        // the Fighter or ask a question that takes the keys after it.
        for (int i = 0; i < 6; ++i)
            set_card_and_flags(deck, i, CARD_SAGE, 0);
        deck.pos = start.pos;
        deck.link = NON_ITEM;
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const auto deck_line = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("deck of") != std::string::npos)
                return line;
        return std::string();
    };
    const std::string picked = deck_line(read_player());
    ASSERT_FALSE(picked.empty()) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("w");
    key(picked.substr(0, 1));
    key("v");
    key("V");
    key(picked.substr(0, 1));
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    size_t draws = 0;
    for (size_t at = log.find("You draw a card... It is "); at != std::string::npos;
         at = log.find("You draw a card... It is ", at + 1))
        ++draws;
    EXPECT_EQ(draws, 2u) << log;
    const std::string after = deck_line(read_player());
    EXPECT_NE(after.find("drawn: 2"), std::string::npos) << after << "\n" << log;
}

// A ring of flames in the restored player file burns through the world
// turns: the warning as it falls to 5 turns, the end as it reaches 0.
TEST_F(WholeGameTest, ARingOfFlamesBurnsDownTurnByTurn)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        ASSERT_TRUE(read_saved_file(path, TAGTYPE_PLAYER));
        you.duration[DUR_FIRE_SHIELD] = 7;
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        options.save_dir = kept_dir;
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    for (int turn = 0; turn < 10; ++turn)
    {
        key("s"); // a turn spent searching
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const std::string log = messages();
    const size_t warned = log.find("Your ring of flames is guttering out.");
    const size_t ended = log.find("Your ring of flames gutters out.");
    ASSERT_NE(warned, std::string::npos) << log;
    ASSERT_NE(ended, std::string::npos) << log;
    EXPECT_LT(warned, ended);
    EXPECT_TRUE(read_player().read) << err();
}

// A royal jelly eaten with 'e' restores the stats a saved character had
// lost, each with its message.
TEST_F(WholeGameTest, ARoyalJellyRestoresLostStats)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    int str_max = 0, slot = 0;
    const std::string kept_dir = options.save_dir;
    options.save_dir = save_dir();
    const std::string path = save_path_for(name, "", "sav");
    const auto load = [&] { return read_saved_file(path, TAGTYPE_PLAYER); };
    {
        ASSERT_TRUE(load());
        while (slot < ENDOFPACK && is_valid_item(you.inv[slot]))
            ++slot;
        ASSERT_LT(slot, ENDOFPACK);
        item_record& jelly = you.inv[slot];
        jelly = item_record();
        jelly.base_type = OBJ_FOOD;
        jelly.sub_type = FOOD_ROYAL_JELLY;
        jelly.quantity = 1;
        jelly.pos = coord_def(-1, -1);
        jelly.link = static_cast<int16_t>(slot);
        str_max = you.stat_str_max;
        you.stat_str = static_cast<int8_t>(str_max - 3);
        EXPECT_TRUE(write_file_atomically(
            path, [](FILE* f, void*) { write_tag_file(f, TAGTYPE_PLAYER, false); }, nullptr));
        reset_new_player();
    }
    options.save_dir = kept_dir;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("e");
    key(std::string(1, index_to_letter(slot)));
    for (int turn = 0; turn < 3; ++turn)
    {
        key("s");
    }
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("That royal jelly was delicious!"), std::string::npos) << log;
    EXPECT_NE(log.find("You feel your strength returning."), std::string::npos) << log;
    options.save_dir = save_dir();
    const bool read = load();
    options.save_dir = kept_dir;
    const int str_now = you.stat_str;
    reset_new_player();
    ASSERT_TRUE(read);
    EXPECT_EQ(str_now, str_max);
}

// A Warper's kit carries a scroll of blinking: 'r' and its letter read it.
// The message history tells of the scroll crumbling, the player blinks to
// the cell chosen, and the saved pack holds the scroll no more.
TEST_F(WholeGameTest, AWarperReadsTheScrollOfTheKit)
{
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("l"); // Warper, the twelfth job of the menu
    key("a"); // the first weapon of the kit's screen
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const auto scroll = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("scroll") != std::string::npos)
                return line;
        return std::string();
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const std::string carried = scroll(start);
    ASSERT_FALSE(carried.empty()) << "the Warper's kit carries a scroll";

    // The scroll of blinking asks where to: two cells of bare floor away.
    const saved_level level = read_level(start.depth);
    ASSERT_TRUE(level.read) << level.why;
    const auto bare_floor = [&](const coord_def& c)
    {
        return level.feat(c) == DNGN_FLOOR
               && std::find(level.things.begin(), level.things.end(), c) == level.things.end();
    };
    coord_def first, second;
    ASSERT_TRUE(floor_steps(start.pos, bare_floor, first, second));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("r");
    key(carried.substr(0, 1));
    key(step_key(first - start.pos)); // the blink's cursor
    key(step_key(second - first));
    key("period");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(scroll(after), "") << messages();
    EXPECT_EQ(after.pack.size() + 1, start.pack.size());
    EXPECT_EQ(after.pos, second) << messages();
    const std::string log = messages();
    EXPECT_NE(log.find("As you read the scroll, it crumbles to dust."), std::string::npos) << log;
}

// An Artificer evokes the wand of the kit: "V", the wand's letter and a
// direction key fire one charge east, the game tells the charges left, and
// the saved pack holds the wand with one charge fewer.
TEST_F(WholeGameTest, AnArtificerEvokesTheWandOfTheKit)
{
    build_item_prop_index();
    stop_game();
    ASSERT_NO_FATAL_FAILURE(start_game(args()));
    key("space"); // the title picture
    type(name);
    key("Return");
    key("a"); // Human
    key("B"); // Artificer, the 28th job of the menu
    key("c"); // the wand of magic darts among the tools
    ASSERT_TRUE(
        game_window::wait_for([&] { return file_exists(save_dir() + "startns.prf"); }, 20000))
        << err();
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const auto wand = [](const saved_player& p)
    {
        for (const std::string& line : p.pack)
            if (line.find("wand of magic darts") != std::string::npos)
                return line;
        return std::string();
    };
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);
    const std::string carried = wand(start);
    ASSERT_NE(carried.find("(15)"), std::string::npos) << "the kit's wand: " << carried;

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("V");
    key(carried.substr(0, 1));
    key("L"); // fire east, whatever the cursor is on
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const saved_player after = read_player();
    ASSERT_TRUE(after.read) << death_story();
    const std::string log = messages();
    EXPECT_NE(wand(after).find("(14)"), std::string::npos) << wand(after) << "\n" << log;
    EXPECT_NE(log.find("This wand has 14 charges left."), std::string::npos) << log;
}

// The equipment lists and the letter adjustment from the keyboard: "}", "[",
// the double quote and "=" print their lines, and the wielded weapon of
// letter a moves to the free letter z (the saved pack names it there).
TEST_F(WholeGameTest, TheEquipmentListsAndALetterAdjustment)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player before = read_player();
    ASSERT_TRUE(before.read);
    ASSERT_FALSE(before.pack.empty());
    ASSERT_EQ(before.pack[0].substr(0, 4), "a - ");
    const std::string weapon = before.pack[0].substr(4);

    // The list lines go to the message area only (the history keeps no
    // equipment lines): each list changes what the window shows, and its
    // lines stand in the message area's words.
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(restore_character());
    picture shown = screenshot();
    ASSERT_GT(shown.w, 0) << "no screenshot of the window";
    const struct
    {
        const char* key;
        std::vector<std::string> lines;
    } lists[] = {
        {"braceright", {"Current : a - " + weapon, "Firing : "}},
        {"bracketleft",
         {"Cloak : ", "Helmet : ", "Gloves : ", "Boots : ", "Shield : ", "Armour : "}},
        {"quotedbl", {"Left ring : none", "Right ring : none", "Amulet : none"}},
    };
    for (const auto& list : lists)
    {
        key(list.key);
        const picture now = screenshot();
        EXPECT_NE(now.px, shown.px) << list.key << " printed nothing";
        shown = now;
        const std::string words = screen.words();
        for (const std::string& line : list.lines)
            EXPECT_NE(words.find(line), std::string::npos)
                << list.key << " did not print \"" << line << "\":\n"
                << screen.text();
    }
    key("equal");
    key("i");
    key("a");
    key("z");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    bool moved = false;
    for (const std::string& line : after.pack)
    {
        EXPECT_NE(line.substr(0, 4), "a - ") << line;
        moved = moved || line == "z - " + weapon;
    }
    EXPECT_TRUE(moved) << "the weapon is not under z: " << log;
}

// A scroll of torment put under the player: picked up with "g" and read
// with "r", it wracks the reader with pain, who keeps a little more than
// half the hit points.
TEST_F(WholeGameTest, AScrollOfTormentReadWracksTheReaderWithPain)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    {
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
        init_monster_table();
        ASSERT_TRUE(read_saved_file(
            level_file_name(name, start.depth, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false),
            TAGTYPE_LEVEL));
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& scroll = mitm[slot];
        scroll = item_record();
        scroll.base_type = OBJ_SCROLLS;
        scroll.sub_type = SCR_TORMENT;
        scroll.quantity = 1;
        scroll.pos = start.pos;
        scroll.link = igrd(start.pos);
        igrd(start.pos) = static_cast<int16_t>(slot);
        write_level_file(start.depth, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
        options.save_dir = kept_dir;
        reset_level();
        reset_new_player();
    }

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string letter;
    for (const std::string& line : read_player().pack)
        if (line.find("scroll") != std::string::npos)
            letter = line.substr(0, 1);
    ASSERT_FALSE(letter.empty()) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("r");
    key(letter);
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("Your body is wracked with pain!"), std::string::npos) << log;
    const saved_player after = read_player();
    ASSERT_TRUE(after.read);
    EXPECT_EQ(after.hp, start.hp - (start.hp / 2 - 1)) << log;
}

// A left press on an equipped item of the inventory panel lets the weapon
// go or takes the armour off, and '{' inscribes the first pack item; the
// player file keeps both.
TEST_F(WholeGameTest, APressOnTheInventoryPanelAndAnInscription)
{
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    struct equipment
    {
        bool read = false;
        int worn = 0;
        std::string inscription;
    };
    const auto read_equipment = [&]
    {
        equipment e;
        const std::string kept_dir = options.save_dir;
        options.save_dir = save_dir();
        const std::string path = save_path_for(name, "", "sav");
        options.save_dir = kept_dir;
        if (read_saved_file(path, TAGTYPE_PLAYER))
        {
            e.read = true;
            for (int eq = 0; eq < NUM_EQUIP; ++eq)
                e.worn += you.equip[eq] != -1;
            e.inscription = you.inv[0].inscription;
        }
        reset_new_player();
        return e;
    };
    const equipment before = read_equipment();
    ASSERT_TRUE(before.read);
    ASSERT_GT(before.worn, 0);

    ASSERT_NO_FATAL_FAILURE(restore_character());
    const tile_sheet main_sheet{load_picture(data_file("main.png")), 0, TILE_MAIN_MAX,
                                main_tile_rect};
    const picture screen = screenshot();
    // An equipped item's cell of the panel shows the equipped slot's frame
    // around the item: the tile's pixels along the cell's edges, which the
    // item's own tile leaves uncovered.
    const tile_rect& frame = main_tile_rect(TILE_ITEM_SLOT_EQUIP);
    const auto shows_frame = [&](int x, int y)
    {
        int edge = 0, missed = 0;
        for (int j = 0; j < frame.ey - frame.sy; ++j)
            for (int i = 0; i < frame.ex - frame.sx; ++i)
            {
                if (i >= 3 && j >= 3 && i < CELL - 3 && j < CELL - 3)
                    continue;
                // The frame is nearly opaque, and blended over black.
                const uint32_t s = main_sheet.pic.at(frame.sx + i, frame.sy + j);
                if ((s >> 24) < 200)
                    continue;
                ++edge;
                if (!close_colour(s, screen.at(x + frame.offset_x + i, y + frame.offset_y + j))
                    && ++missed > 8)
                    return false;
            }
        return edge >= 40;
    };
    int press_x = -1, press_y = -1;
    for (int y = screen.h / 2; y + CELL <= screen.h && press_x < 0; ++y)
        for (int x = screen.w / 3; x + CELL <= screen.w && press_x < 0; ++x)
            if (shows_frame(x, y))
            {
                press_x = x;
                press_y = y;
            }
    ASSERT_GE(press_x, 0) << "no equipped item shows on the inventory panel";
    // Armour takes some turns to come off; the click waits for them.
    click(press_x + 16, press_y + 16);
    key("braceleft");
    key("a");
    type("mine");
    key("Return");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const equipment after = read_equipment();
    ASSERT_TRUE(after.read) << death_story();
    EXPECT_LT(after.worn, before.worn) << messages();
    EXPECT_NE(after.inscription.find("mine"), std::string::npos) << messages();
}
