// The travel-through question: asked once per destination after a yes.
#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/view_geometry.h"
#include "message_fixture.h"
#include "travel/travel_through.h"

namespace
{
class TravelThroughTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        yorel_view.msg_size.y = 20;
        reset_key_buffer();
    }
    void TearDown() override { reset_key_buffer(); }

    // Answers with the key, if one is asked; whether the question was
    // asked (the key was taken).
    bool ask(travel_through_memo& memo, const travel_target& target, char key, bool& answer)
    {
        reset_key_buffer();
        add_key_to_buffer(key);
        answer = confirm_travel_through(memo, target, via);
        const bool asked = key_buffer_pop() == -1;
        reset_key_buffer();
        return asked;
    }

    level_id via;
};
} // namespace

TEST_F(TravelThroughTest, AskedAgainAfterNoButNotAfterYes)
{
    via.branch = 0;
    via.depth = 3;
    travel_target lair;
    lair.pos.id.depth = 5;
    lair.pos.id.branch = 2;
    travel_through_memo memo;
    bool answer = true;

    EXPECT_TRUE(ask(memo, lair, 'n', answer));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(ask(memo, lair, 'y', answer));
    EXPECT_TRUE(answer);
    EXPECT_FALSE(ask(memo, lair, 'n', answer));
    EXPECT_TRUE(answer);

    // Another destination, or the same one with the entrance-only flag,
    // asks again.
    travel_target entrance = lair;
    entrance.entrance_only = true;
    EXPECT_TRUE(ask(memo, entrance, 'y', answer));
    reset_travel_through_memo(memo, entrance);
    EXPECT_TRUE(memo.answer) << "same destination: the answer stays";
    reset_travel_through_memo(memo, lair);
    EXPECT_FALSE(memo.answer);
    EXPECT_TRUE(memo.target == lair);
}
