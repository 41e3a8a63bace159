// The ghost record's defaults and its disk form.
#include "files/ghost.h"

#include <vector>

#include <gtest/gtest.h>

#include "files/tags.h"

typedef std::vector<unsigned char> bytes;

TEST(GhostRecord, DefaultsAndReset)
{
    ghost_record g;
    EXPECT_EQ(100, g.species);
    EXPECT_EQ(100, g.job);
    EXPECT_EQ(10, g.speed);
    EXPECT_EQ(0, g.flight);
    g.name = "Wendel";
    g.speed = 13;
    g.spells[1] = 48;
    g.reset();
    EXPECT_EQ("", g.name);
    EXPECT_EQ(10, g.speed);
    EXPECT_EQ(48, g.spells[1]) << "reset leaves the spells";
}

TEST(GhostRecord, DiskFormRoundTripsAndCutsTheName)
{
    ghost_record g;
    g.name = "Wendel";
    g.species = 32;
    g.religion = 5;
    g.top_skill = 19;
    g.top_skill_level = 27;
    g.experience_level = 14;
    g.max_hit_points = 400;
    g.evasion = 60;
    g.armour_class = -4;
    g.damage = 50;
    g.speed = 13;
    g.sees_invisible = true;
    g.brand = 22;
    g.resistances = monster_resist_def(RESIST_FIRE | VULN_COLD | RESIST_STICKY_FLAME);
    g.casts_spells = true;
    g.shifting_colour = true;
    g.flight = 1;
    g.spells[0] = 5;
    g.spells[5] = 197;

    bytes b;
    tag_writer w(&b);
    marshall_ghost(w, g);
    EXPECT_EQ(54u + g.name.size(), b.size());
    // The twelve resistance bytes follow the brand: fire 1, cold -1, the
    // sticky-flame flag set.
    const size_t resists = 2 + 6 + 2 + 2 + 1 + 2 * 8 + 1 + 2;
    EXPECT_EQ(bytes({0, 0, 1, 0, 0xFF, 0, 0, 0, 1, 0, 0, 0}),
              bytes(b.begin() + resists, b.begin() + resists + 12));

    tag_reader r(&b);
    const ghost_record back = unmarshall_ghost(r, 16);
    ASSERT_FALSE(r.damaged());
    EXPECT_TRUE(r.at_end());
    bytes again;
    tag_writer w2(&again);
    marshall_ghost(w2, back);
    EXPECT_EQ(b, again);
    EXPECT_EQ(-1, back.resistances.cold);
    EXPECT_TRUE(back.resistances.sticky_flame);
    EXPECT_EQ(197, back.spells[5]);

    // A name of 20 characters is written whole and read back as 19.
    g.name = std::string(25, 'g');
    bytes longer;
    tag_writer w3(&longer);
    marshall_ghost(w3, g);
    EXPECT_EQ(54u + 20, longer.size());
    tag_reader r3(&longer);
    EXPECT_EQ(std::string(19, 'g'), unmarshall_ghost(r3, 16).name);

    // Cut short, the reader is damaged.
    bytes part(b.begin(), b.begin() + 30);
    tag_reader r4(&part);
    unmarshall_ghost(r4, 16);
    EXPECT_TRUE(r4.damaged());
}
