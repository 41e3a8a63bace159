// The world-model test level with monsters, over the text databases the
// game compiles at start-up from its own shipped sources.
#pragma once

#include "text_db_fixture.h"
#include "monster_fixture.h"
#include "config/options.h"

class ShippedMonsterWorldTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        options.tutorial.events_left = 0;
        databases.open_shipped();
    }
    text_db_sandbox databases;
};
