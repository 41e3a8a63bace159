// Opening and closing doors: door groups by size and with exclusions,
// secret doors, creaks and bangs, refusals, blockers and the directed act
// on an adjacent square.
#include "actions/doors.h"

#include <gtest/gtest.h>

#include "dungeon_rules/nets.h"
#include "frontend/tilepick.h"
#include "items/items.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/transform.h"
#include "step_fixture.h"
#include "world/cloud.h"
#include "world/mapmark.h"
#include "world/traps.h"

namespace
{

// A swing at nothing and the hunger it costs.
const char* const swing_text = "You swing at nothing.|You feel slightly more hungry.";

// The player stands at (40, 35), so the direction (1, 0) means the square (41, 35) and (0, 1)
// means (40, 36). The coordinates in the cases below rest on this.
class DoorTest : public StepTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first so that the dexterity set here is the value that counts.
        StepTest::SetUp();
        // No creak unless a test asks for one: the odds are one in 127.
        you.stat_dex = 127;
    }

    // A row of closed doors eastwards from (41, 35), beside the player.
    static void door_row(int length, dungeon_feature_type feat = DNGN_CLOSED_DOOR)
    {
        // Only the squares of the row are written. A shorter row after a longer one would keep the
        // old tail, so a caller that changes the length has to clear the grid in between.
        for (int i = 0; i < length; ++i)
            grd(coord_def(41 + i, 35)) = feat;
    }

    static void exclude(const coord_def& c)
    {
        // The marker is not deleted here, as env.markers keeps it after add_marker. The property
        // is set before it is handed over.
        map_wiz_props_marker* mark = new map_wiz_props_marker(c);
        mark->set_property("connected_exclude", "1");
        env.markers.add_marker(mark);
    }
};

TEST_F(DoorTest, DoorGroupsTakeTheirWordsFromTheirSize)
{
    const struct
    {
        int squares;
        const char* opened;
        const char* closed;
    } cases[] = {
        {1, "You open the door.", "You close the door."},
        {2, "You open the large door.", "You close the large door."},
        {3, "You open the gate.", "You close the gate."},
        {5, "You open the huge gate.", "You close the huge gate."},
    };
    for (const auto& c : cases)
    {
        // Removes the longer or shorter row of the previous case, as leftover doors would join the
        // group and change its word.
        grd.init(DNGN_FLOOR);
        door_row(c.squares);
        you.turn_is_over = false;
        // Acting on the nearest square is enough: the joined squares open with it, five of them in
        // the last case.
        open_door(1, 0);
        EXPECT_EQ(said(), c.opened) << c.squares;
        EXPECT_TRUE(you.turn_is_over);
        for (int i = 0; i < c.squares; ++i)
            EXPECT_EQ(grd(coord_def(41 + i, 35)), DNGN_OPEN_DOOR) << c.squares << " " << i;

        // Opening has set the flag, so it must be lowered for the check after closing to mean
        // anything.
        you.turn_is_over = false;
        close_door(1, 0);
        EXPECT_EQ(said(), c.closed) << c.squares;
        EXPECT_TRUE(you.turn_is_over);
        for (int i = 0; i < c.squares; ++i)
            EXPECT_EQ(grd(coord_def(41 + i, 35)), DNGN_CLOSED_DOOR) << c.squares << " " << i;
    }
}

TEST_F(DoorTest, SquaresAreOrderedByXThenY)
{
    // The squares are laid out of order on purpose, and the search below starts from (41, 36),
    // which is third in the result. The order therefore comes from sorting and not from the walk
    // or the starting point.
    grd(coord_def(41, 36)) = DNGN_CLOSED_DOOR;
    grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
    grd(coord_def(42, 35)) = DNGN_SECRET_DOOR;
    grd(coord_def(41, 34)) = DNGN_CLOSED_DOOR;
    const std::vector<coord_def> want = {{41, 34}, {41, 35}, {41, 36}, {42, 35}};
    EXPECT_EQ(door_squares(coord_def(41, 36), true), want);
}

TEST_F(DoorTest, AnExcludedSquareOpensAlone)
{
    door_row(3);
    exclude(coord_def(41, 35));
    open_door(1, 0);
    // Three doors in a row would be a gate. The singular word shows that the excluded square
    // formed a group of one.
    EXPECT_EQ(said(), "You open the door.");
    EXPECT_EQ(grd(coord_def(41, 35)), DNGN_OPEN_DOOR);
    EXPECT_EQ(grd(coord_def(42, 35)), DNGN_CLOSED_DOOR);

    // Reached from its neighbour, the excluded square is not joined.
    grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
    // From (42, 34) the direction (0, 1) leads to (42, 35). Its group is that square and (43, 35),
    // two squares and so a large door, with the excluded one left shut.
    you.position = coord_def(42, 34);
    open_door(0, 1);
    EXPECT_EQ(said(), "You open the large door.");
    EXPECT_EQ(grd(coord_def(41, 35)), DNGN_CLOSED_DOOR);
    EXPECT_EQ(grd(coord_def(43, 35)), DNGN_OPEN_DOOR);
}

TEST_F(DoorTest, SeenSecretDoorsAreToldOnceAndRemembered)
{
    // closed, secret, secret: walls of stone around the secret ones.
    door_row(1);
    grd(coord_def(42, 35)) = DNGN_SECRET_DOOR;
    grd(coord_def(43, 35)) = DNGN_SECRET_DOOR;
    for (int x = 42; x <= 43; ++x)
    {
        // The stone to the north and south is what the secret doors pass for, and the message
        // below names that wall.
        grd(coord_def(x, 34)) = DNGN_STONE_WALL;
        grd(coord_def(x, 36)) = DNGN_STONE_WALL;
    }
    mark_seen(coord_def(41, 35));
    mark_seen(coord_def(42, 35));
    mark_seen(coord_def(43, 35));
    open_door(1, 0);
    // The group has three squares, secret ones included, hence a gate. Two secret doors are
    // revealed but the discovery is told once.
    EXPECT_EQ(said(), "You open the gate.|That stone wall was a secret door!");
    for (int x = 41; x <= 43; ++x)
    {
        const coord_def c(x, 35);
        EXPECT_EQ(grd(c), DNGN_OPEN_DOOR);
        // Opening has to update three things for a seen square: the grid, the remembered feature
        // and the remembered tile. If one lagged behind, the map would show something other than
        // the dungeon.
        EXPECT_EQ(remembered_object_at(c), DNGN_OPEN_DOOR);
        EXPECT_EQ(env.tile_bg_memory(c),
                  static_cast<uint32_t>(feature_tile(DNGN_OPEN_DOOR, c.x, c.y)));
    }

    // Closed again, the seen squares are remembered closed.
    close_door(1, 0);
    // said() hands over the messages so far and forgets them. The result is dropped here because
    // the words of closing are checked elsewhere.
    said();
    EXPECT_EQ(remembered_object_at(coord_def(42, 35)), DNGN_CLOSED_DOOR);
    EXPECT_EQ(env.tile_bg_memory(coord_def(42, 35)),
              static_cast<uint32_t>(feature_tile(DNGN_CLOSED_DOOR, 42, 35)));
}

TEST_F(DoorTest, UnseenSecretDoorsOpenSilently)
{
    door_row(1);
    grd(coord_def(42, 35)) = DNGN_SECRET_DOOR;
    grd(coord_def(42, 34)) = DNGN_STONE_WALL;
    // Only the ordinary door has been seen. The secret square next to it still opens and counts
    // for the size, two squares making a large door, but it gets no message.
    mark_seen(coord_def(41, 35));
    open_door(1, 0);
    EXPECT_EQ(said(), "You open the large door.");
    EXPECT_EQ(grd(coord_def(42, 35)), DNGN_OPEN_DOOR);
    // Zero is an empty memory: opening a square out of the player's knowledge must not put it on
    // the remembered map.
    EXPECT_EQ(remembered_object_at(coord_def(42, 35)), 0);
    EXPECT_EQ(env.tile_bg_memory(coord_def(42, 35)), 0u);
}

TEST_F(DoorTest, CreaksComeOneTimeInDexterityPlusHalfTheSkills)
{
    // Dexterity 10, no skills: one chance in 10, drawn once per door use.
    you.stat_dex = 10;
    int creaks = 0;
    for (int seed = 1; seed <= 60; ++seed)
    {
        // The draw is made once to learn its outcome, then the seed is set again so that the door
        // code gets the same draw. This holds only while the creak is the first random number that
        // using a door asks for.
        seed_random(seed);
        const bool creak = one_chance_in(10);
        creaks += creak;

        door_row(1);
        seed_random(seed);
        open_door(1, 0);
        // A message may still be held back, and its sound would then be missing from the channel.
        flush_pending_message();
        const std::string sound = take_channel(MSGCH_SOUND);
        EXPECT_EQ(sound, creak ? "As you open the door, it creaks loudly!\n" : "") << seed;
        // Seeded once more, closing meets the same draw as opening, so the one prediction serves
        // for both.
        seed_random(seed);
        close_door(1, 0);
        EXPECT_EQ(take_channel(MSGCH_SOUND),
                  creak ? "As you close the door, it creaks loudly!\n" : "")
            << seed;
        said();
    }
    // Guards against a set of seeds without any creak, with which the comparisons above would
    // prove only the silent side.
    EXPECT_GT(creaks, 0);

    // The skills count half: 10 + (6 + 4) / 2 = 15.
    you.skills[SK_TRAPS_DOORS] = 6;
    you.skills[SK_STEALTH] = 4;
    for (int seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        const bool creak = one_chance_in(15);
        seed_random(seed);
        open_door(1, 0);
        // The creaking line takes the place of the plain one. It does not come in addition to it.
        EXPECT_EQ(said(), creak ? "As you open the door, it creaks loudly!" : "You open the door.")
            << seed;
        // The door is shut by writing the grid, since only the opening is compared in this loop.
        grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
    }
}

TEST_F(DoorTest, SilenceBerserkAndLevitationChangeTheWords)
{
    you.stat_dex = 1; // a creak every time, unless silenced
    // The levitation row is silenced because with dexterity 1 the creak would otherwise replace
    // the plain words it is meant to show. The two berserk rows differ only in silence, which
    // takes away the bang and with it the entry on the sound channel.
    const struct
    {
        bool silenced, berserk, airborne;
        const char* opened;
        const char* closed;
        const char* sound;
    } cases[] = {
        {true, false, false, "You open the door.", "You close the door.", ""},
        {false, false, false, "As you open the door, it creaks loudly!",
         "As you close the door, it creaks loudly!",
         "As you open the door, it creaks loudly!\nAs you close the door, it creaks loudly!\n"},
        {true, false, true, "You reach down and open the door.",
         "You reach down and close the door.", ""},
        {true, true, false, "The door flies open!", "You slam the door shut!", ""},
        {false, true, false, "The door flies open with a bang!",
         "You slam the door shut with an echoing bang!",
         "The door flies open with a bang!\nYou slam the door shut with an echoing bang!\n"},
    };
    for (const auto& c : cases)
    {
        // All three durations are written for each case, so nothing carries over from the row
        // before.
        you.duration[DUR_SILENCE] = c.silenced ? 10 : 0;
        you.duration[DUR_BERSERKER] = c.berserk ? 10 : 0;
        you.duration[DUR_LEVITATION] = c.airborne ? 10 : 0;
        door_row(1);
        open_door(1, 0);
        close_door(1, 0);
        flush_pending_message();
        // The sound channel holds the noises of both acts, one to a line, while said() below has
        // the same texts joined by a bar.
        EXPECT_EQ(take_channel(MSGCH_SOUND), c.sound) << c.opened;
        EXPECT_EQ(said(), std::string(c.opened) + "|" + c.closed);
    }
    you.duration[DUR_SILENCE] = 0;
    you.duration[DUR_BERSERKER] = 0;
    you.duration[DUR_LEVITATION] = 0;
}

TEST_F(DoorTest, RefusalsTakeNoTime)
{
    // The lambdas capture nothing, which lets them convert to plain function pointers. They can
    // therefore work only on the global game state.
    const struct
    {
        const char* what;
        void (*setup)();
        void (*act)();
        const char* text;
    } cases[] = {
        {"nothing to open", [] {}, [] { open_door(0, 0); }, "There's nothing to open nearby."},
        {"nothing to close", [] {}, [] { close_door(0, 0); }, "There's nothing to close nearby."},
        {"bat opening",
         []
         {
             grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
             you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
         },
         [] { open_door(1, 0); }, "You can't open doors in your present form."},
        {"bat closing",
         []
         {
             // The door is open, so the refusal can come only from the form and not from a door
             // that is already closed.
             grd(coord_def(41, 35)) = DNGN_OPEN_DOOR;
             you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
         },
         [] { close_door(1, 0); }, "You can't close doors in your present form."},
        {"netted closing",
         []
         {
             // Closing in a net is refused and costs nothing, unlike opening, which turns into a
             // struggle that takes the turn.
             grd(coord_def(41, 35)) = DNGN_OPEN_DOOR;
             you.attribute[ATTR_HELD] = 5;
         },
         [] { close_door(1, 0); }, "You can't close doors while held in a net."},
        {"already closed", [] { grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR; },
         [] { close_door(1, 0); }, "It's already closed!"},
        {"nothing to close there", [] {}, [] { close_door(1, 0); },
         "There isn't anything that you can close there!"},
        {"closing on oneself", [] { grd(you.pos()) = DNGN_OPEN_DOOR; }, [] { close_door(0, 0); },
         "You can't close doors on yourself!"},
        {"in the doorway",
         []
         {
             // The player's own square is part of the same doorway as the one aimed at, so the
             // thick-headed creature is the player.
             grd(you.pos()) = DNGN_OPEN_DOOR;
             grd(coord_def(41, 35)) = DNGN_OPEN_DOOR;
         },
         [] { close_door(1, 0); }, "There's a thick-headed creature in the doorway!"},
        {"an item in the way",
         []
         {
             grd(coord_def(41, 35)) = DNGN_OPEN_DOOR;
             grd(coord_def(42, 35)) = DNGN_OPEN_DOOR;
             // The item lies on the second square while the player acts on the first: the whole
             // group has to be free before any of it closes.
             igrd(coord_def(42, 35)) = 3;
         },
         [] { close_door(1, 0); }, "There's something blocking the doorway."},
        {"a seen creature",
         []
         {
             grd(coord_def(41, 35)) = DNGN_OPEN_DOOR;
             grd(coord_def(41, 36)) = DNGN_OPEN_DOOR;
             // The third square makes this a gate, so the text says gateway, and the goblin stands
             // at the far end of it.
             grd(coord_def(41, 37)) = DNGN_OPEN_DOOR;
             put_fighter(MONS_GOBLIN, coord_def(41, 37));
         },
         [] { close_door(1, 0); }, "There's a creature in the gateway!"},
    };
    for (const auto& c : cases)
    {
        // The three grids and the two attributes start afresh for each case, or an item, monster
        // or form left by one refusal could cause the next.
        grd.init(DNGN_FLOOR);
        igrd.init(NON_ITEM);
        mgrd.init(NON_MONSTER);
        you.attribute[ATTR_CURRENT_FORM] = 0;
        you.attribute[ATTR_HELD] = 0;
        c.setup();
        // Sight is worked out after the set-up, because a creature must be in view to be named as
        // one.
        update_player_los();
        // This is a full copy of the grid and not a reference, so it keeps the state from before
        // the act.
        const auto before = grd;
        you.turn_is_over = false;
        c.act();
        EXPECT_EQ(said(), c.text) << c.what;
        EXPECT_FALSE(you.turn_is_over) << c.what;
        // The window covers every square the set-ups touch, which lie between (40, 35) and (42,
        // 37), with a margin around them.
        for (int x = 38; x <= 43; ++x)
            for (int y = 33; y <= 38; ++y)
                EXPECT_EQ(grd(coord_def(x, y)), before(coord_def(x, y))) << c.what;
    }
    igrd.init(NON_ITEM);
}

TEST_F(DoorTest, AnUnseenBlockerTakesTheTurn)
{
    grd(coord_def(41, 35)) = DNGN_OPEN_DOOR;
    monsters& ghost = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    // Invisibility is the difference from the seen creature among the refusals. The player learns
    // of the blocker only by trying, so this attempt costs the turn, though the door stays open.
    add_enchantment(ghost, monster_enchantment(ENCH_INV, 0, KC_OTHER));
    update_player_los();
    close_door(1, 0);
    EXPECT_EQ(said(), "Something is blocking the doorway!");
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(grd(coord_def(41, 35)), DNGN_OPEN_DOOR);
}

TEST_F(DoorTest, SeveralDoorsAskForADirection)
{
    // The doorway the player stands in counts among the doors nearby.
    grd(you.pos()) = DNGN_OPEN_DOOR;
    grd(coord_def(39, 34)) = DNGN_OPEN_DOOR;
    // The choice is cancelled (by Escape, should the targeting read it):
    // nothing happens and no time passes, and "Okay, then." answers the
    // question, which does not stay on the screen.
    type_keys("\x1b");
    close_door(0, 0);
    // The escape may not have been read. Left in the buffer, it would answer a later question.
    reset_key_buffer();
    EXPECT_EQ(said(), "Which direction? |Okay, then.");
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(grd(coord_def(39, 34)), DNGN_OPEN_DOOR);

    // Two closed doors now lie next to the player, so opening has to ask as well. The open ones
    // from before do not count for it.
    grd(coord_def(41, 36)) = DNGN_CLOSED_DOOR;
    grd(coord_def(39, 36)) = DNGN_CLOSED_DOOR;
    type_keys("\x1b");
    open_door(0, 0);
    reset_key_buffer();
    EXPECT_EQ(said(), "Which direction? |Okay, then.");
    EXPECT_FALSE(you.turn_is_over);

    // One door is found by itself.
    grd(coord_def(39, 36)) = DNGN_FLOOR;
    // With one closed door left at (41, 36), the call without a direction finds it and opens it,
    // and nothing is asked.
    open_door(0, 0);
    EXPECT_EQ(said(), "You open the door.");
    EXPECT_EQ(grd(coord_def(41, 36)), DNGN_OPEN_DOOR);
}

TEST_F(DoorTest, TheDirectedActOnOtherSquares)
{
    // Floor: a swing at nothing costs the turn and 3 nutrition.
    you.nutrition = 5000;
    open_door(1, 0);
    EXPECT_EQ(said(), swing_text);
    EXPECT_TRUE(you.turn_is_over);
    // 5000 less the 3 that the swing costs.
    EXPECT_EQ(you.nutrition, 4997);

    // An open door is closed.
    grd(coord_def(41, 35)) = DNGN_OPEN_DOOR;
    you.turn_is_over = false;
    // Opening works as a toggle when it is aimed at an open door.
    open_door(1, 0);
    EXPECT_EQ(said(), "You close the door.");
    EXPECT_EQ(grd(coord_def(41, 35)), DNGN_CLOSED_DOOR);

    // An undiscovered trap is as good as floor.
    grd(coord_def(39, 35)) = DNGN_UNDISCOVERED_TRAP;
    // A trap is made of a feature on the grid and a record in env.trap that carries its position,
    // so both have to be set for the same square.
    trap_record& trap = env.trap[0];
    trap.type = TRAP_DART;
    trap.pos = coord_def(39, 35);
    open_door(-1, 0);
    EXPECT_EQ(said(), swing_text);
}

TEST_F(DoorTest, AKnownTrapIsDisarmedUnlessOutOfReach)
{
    const coord_def c(39, 35);
    trap_record& trap = env.trap[0];
    trap.type = TRAP_DART;
    trap.pos = c;
    // The trap's own feature in place of the undiscovered one makes it known, and a known trap
    // turns the directed act into disarming.
    grd(c) = DNGN_TRAP_MECHANICAL;

    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    open_door(-1, 0);
    EXPECT_EQ(said(), "You can't disarm traps in your present form.");
    EXPECT_FALSE(you.turn_is_over);
    // Back to the normal form, or the next refusal would again be about the form and not about the
    // cloud.
    you.attribute[ATTR_CURRENT_FORM] = 0;

    place_cloud_by_whose(CLOUD_GREY_SMOKE, c, 10, KC_OTHER);
    open_door(-1, 0);
    EXPECT_EQ(said(), "You can't get to that trap right now.");
    EXPECT_FALSE(you.turn_is_over);
    // The cloud is found through its index on the cell. It has to go before the last attempt,
    // which would otherwise be refused too.
    delete_cloud(cgrid(c));

    // The disarm attempt itself takes the turn.
    open_door(-1, 0);
    EXPECT_TRUE(you.turn_is_over);
    // Whether the attempt works is left to chance, so only the spent turn and the presence of some
    // message are checked.
    EXPECT_NE(said(), "");
}

TEST_F(DoorTest, TheDirectedActOnAMonster)
{
    monsters& foe = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    // So many hit points let the goblin survive the blow, as the rest of the test needs it alive.
    foe.hp = foe.max_hp = 500;
    update_player_los();
    you.berserk_penalty = 4;
    open_door(1, 0);
    EXPECT_TRUE(you.turn_is_over);
    // Attacking resets the count from 4 to 0. The refused cases below use the same count to show
    // that no attack took place.
    EXPECT_EQ(you.berserk_penalty, 0);
    EXPECT_NE(said().find("goblin"), std::string::npos);

    // A netted ally is offered help; a yes tries to free it.
    foe.attitude = ATT_FRIENDLY;
    item_record net;
    net.base_type = OBJ_MISSILES;
    net.sub_type = MI_THROWING_NET;
    net.quantity = 1;
    // Holding a monster takes three steps: the net lies on its square, that net is marked as
    // holding, and the monster has the held enchantment.
    ASSERT_TRUE(move_item_to_cell(net, foe.pos()));
    set_net_holding_at(foe.pos());
    add_enchantment(foe, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
    // The answer is typed ahead, since the question is asked inside open_door and reads from the
    // buffer.
    type_keys("y");
    you.turn_is_over = false;
    open_door(1, 0);
    // Kept in a variable because said() gives its messages only once, and the text is wanted again
    // if the check fails.
    const std::string text = said();
    EXPECT_EQ(text.rfind("Do you want to try to take the net off your goblin?", 0), 0u) << text;
    EXPECT_TRUE(you.turn_is_over);
    // An empty buffer shows that the single key was used.
    EXPECT_EQ(key_buffer_size(), 0);

    // A "no", typed or by Enter, ends the command too: no attack question,
    // no turn, the berserk count as it was.
    for (const char* answer : {"n", "\r"})
    {
        SCOPED_TRACE(answer[0] == 'n' ? "n" : "Enter");
        // The help given above may have freed the goblin, so it is netted again only where needed.
        // The question depends on the net.
        if (!monster_is_netted(foe))
        {
            ASSERT_TRUE(move_item_to_cell(net, foe.pos()));
            set_net_holding_at(foe.pos());
            add_enchantment(foe, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
        }
        // Taken anew in each pass, so that the comparison shows whether this very command did any
        // harm.
        const int hp = foe.hp;
        you.berserk_penalty = 4;
        type_keys(answer);
        you.turn_is_over = false;
        open_door(1, 0);
        const std::string refused = said();
        EXPECT_EQ(refused.find("Really attack"), std::string::npos) << refused;
        EXPECT_FALSE(you.turn_is_over);
        EXPECT_EQ(you.berserk_penalty, 4);
        EXPECT_EQ(foe.hp, hp);
        EXPECT_TRUE(monster_is_netted(foe));
        EXPECT_EQ(key_buffer_size(), 0);
    }
}

TEST_F(DoorTest, NetsHoldThePlayer)
{
    grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
    you.attribute[ATTR_HELD] = 5; // no net lies here: the struggle frees the player
    // The held player struggles in place of opening, which is why the turn is spent and the door
    // stays closed.
    open_door(1, 0);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.attribute[ATTR_HELD], 0);
    EXPECT_EQ(grd(coord_def(41, 35)), DNGN_CLOSED_DOOR);
}

TEST_F(DoorTest, ConfusionMayTurnTheDirection)
{
    // Seeded, the outcome follows the draws: one chance in three to keep
    // the direction, else random offsets until one is not (0, 0).
    you.duration[DUR_CONF] = 10;
    int opened = 0;
    for (int seed = 1; seed <= 40; ++seed)
    {
        seed_random(seed);
        // The starting value is the direction of the only door, (40, 36) seen from (40, 35). It
        // stays if the first draw keeps the direction.
        coord_def d(0, 1);
        if (!one_chance_in(3))
            do
            {
                // random2(3) gives 0 to 2, so each offset is -1 to 1. The draws must come in the
                // same order as in the door code, x before y, or the prediction drifts. A random
                // turn can also hit the door again, so the chance of opening is 1/3 + 2/3 * 1/8 =
                // 5/12, about 17 of the 40 seeds.
                d.x = random2(3) - 1;
                d.y = random2(3) - 1;
            } while (d.x == 0 && d.y == 0);

        // An earlier pass may have left the door open, so the floor and the closed door are laid
        // again.
        grd.init(DNGN_FLOOR);
        grd(coord_def(40, 36)) = DNGN_CLOSED_DOOR;
        you.turn_is_over = false;
        seed_random(seed);
        open_door(0, 0);
        const bool hit = d == coord_def(0, 1);
        opened += hit;
        EXPECT_EQ(said(), hit ? "You open the door." : swing_text) << seed;
        EXPECT_TRUE(you.turn_is_over);
    }
    EXPECT_GT(opened, 0);
    // Together with the check before it, this makes sure that both the kept and the turned
    // direction came up.
    EXPECT_LT(opened, 40);

    // A confused directed open never opens a door: it swings at nothing.
    grd(coord_def(40, 36)) = DNGN_CLOSED_DOOR;
    // A fixed seed makes the confused swing the same on each run.
    seed_random(3);
    open_door(0, 1);
    EXPECT_EQ(said(), swing_text);
    EXPECT_EQ(grd(coord_def(40, 36)), DNGN_CLOSED_DOOR);

    // Closing at no door while confused becomes the directed open.
    grd.init(DNGN_FLOOR);
    close_door(1, 0);
    EXPECT_EQ(said(), swing_text);
    you.duration[DUR_CONF] = 0;
}

} // namespace
