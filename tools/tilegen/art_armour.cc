// Armour of every kind: body armour shows its make as its texture (rings,
// scales, links, splints, bands, plates), hides their beast's colour, and
// racial makes their own trim; the unrandom artefact armours add their marks.
#include "art.h"
#include "monster_looks.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979;
const rgba outline = make_rgba(15, 12, 10);
const rgba gold = make_rgba(230, 190, 40);

// A hide and the armour made from it take the colour of the dragon they came
// from on the text map, a little dulled.
rgba dragon_colour(const std::string& name)
{
    static const struct
    {
        const char* word;
        const char* monster;
    } dragons[] = {{"ICE", "MONS_ICE_DRAGON"},         {"STEAM", "MONS_STEAM_DRAGON"},
                   {"MOTTLED", "MONS_MOTTLED_DRAGON"}, {"STORM", "MONS_STORM_DRAGON"},
                   {"GOLD", "MONS_GOLDEN_DRAGON"},     {"SWAMP", "MONS_SWAMP_DRAGON"}};
    std::string monster = "MONS_DRAGON";
    for (const auto& d : dragons)
        if (has_word(name, d.word))
            monster = d.monster;
    rgba col = make_rgba(40, 150, 60);
    monster_colour(monster, col);
    return mix(col, make_rgba(120, 100, 80), 0.25);
}

rgba base_colour(const std::string& name)
{
    if (has_word(name, "DRAGON"))
        return dragon_colour(name);
    if (has_word(name, "TROLL"))
        return make_rgba(100, 125, 85);
    if (has_word(name, "LEATHER"))
        return make_rgba(140, 90, 50);
    if (has_word(name, "ANIMAL"))
        return make_rgba(160, 120, 70);
    if (has_word(name, "CRYSTAL"))
        return make_rgba(140, 220, 240);
    // The kinds whose colour each item has of its own (robes, cloaks, caps
    // and wizard hats; the doll wears it) are shown undyed, in no colour the
    // item might not have.
    if (has_word(name, "ROBE"))
        return make_rgba(225, 215, 190);
    if (has_word(name, "CLOAK"))
        return make_rgba(170, 165, 155);
    if (has_word(name, "CAP"))
        return make_rgba(180, 170, 150);
    if (has_word(name, "WIZARD"))
        return make_rgba(195, 195, 205);
    if (has_word(name, "RING"))
        return make_rgba(165, 160, 150);
    if (has_word(name, "SCALE"))
        return make_rgba(170, 150, 110);
    if (has_word(name, "CHAIN"))
        return make_rgba(180, 185, 195);
    if (has_word(name, "SPLINT"))
        return make_rgba(150, 140, 130);
    if (has_word(name, "BANDED"))
        return make_rgba(160, 165, 175);
    if (has_word(name, "PLATE"))
        return make_rgba(200, 205, 215);
    if (has_word(name, "GLOVES") || has_word(name, "BOOTS"))
        return make_rgba(130, 85, 45);
    return make_rgba(150, 150, 160);
}

void cuirass(Canvas& c, rgba col)
{
    c.polygon({8, 5, 24, 5, 29, 11, 25, 14, 24, 27, 8, 27, 7, 14, 3, 11}, col);
    c.ellipse(16, 5, 4, 2.5, outline);
}

// Only pixels already drawn take a texture.
void on_body(Canvas& c, int x, int y, rgba col)
{
    if (c.get(x, y).a > 200)
        c.set(x, y, col);
}

void body_texture(Canvas& c, const std::string& name, rgba col)
{
    const rgba dark = shade(col, 0.6), light = shade(col, 1.35);
    if (has_word(name, "RING"))
        for (int y = 9; y < 27; y += 4)
            for (int x = 9 + ((y / 4) % 2) * 2; x < 24; x += 4)
            {
                on_body(c, x, y, dark), on_body(c, x + 1, y, dark);
                on_body(c, x, y + 1, dark), on_body(c, x + 1, y + 1, dark);
                on_body(c, x, y, light);
            }
    else if (has_word(name, "SCALE") || (has_word(name, "DRAGON") && has_word(name, "ARMOUR")))
        for (int y = 9; y < 27; y += 3)
            for (int x = 8 + ((y / 3) % 2) * 2; x < 25; x += 4)
            {
                on_body(c, x, y + 1, dark), on_body(c, x + 1, y + 2, dark);
                on_body(c, x + 2, y + 2, dark), on_body(c, x + 3, y + 1, dark);
            }
    else if (has_word(name, "CHAIN"))
    {
        for (int y = 8; y < 27; y += 2)
            for (int x = 8 + (y / 2) % 2; x < 25; x += 2)
                on_body(c, x, y, dark);
    }
    else if (has_word(name, "SPLINT"))
        for (int x = 9; x < 24; x += 3)
            for (int y = 12; y < 27; ++y)
                on_body(c, x, y, dark);
    else if (has_word(name, "BANDED"))
        for (int y = 11; y < 27; y += 3)
            for (int x = 7; x < 26; ++x)
            {
                on_body(c, x, y, dark);
                on_body(c, x, y + 1, light);
            }
    else if (has_word(name, "PLATE"))
    {
        c.ellipse(6.5, 10.5, 4, 3, shade(col, 0.85)); // pauldrons
        c.ellipse(25.5, 10.5, 4, 3, shade(col, 0.85));
        c.line(16, 8, 16, 26, 1, dark);
        c.line(10, 18, 22, 18, 1, dark);
        c.line(11, 9, 13, 16, 1.5, with_alpha(make_rgba(255, 255, 255), 170));
        if (has_word(name, "CRYSTAL"))
            for (int i = 0; i < 4; ++i)
                c.line(9 + i * 4, 8, 13 + i * 3, 26, 1, with_alpha(light, 200));
    }
    else if (has_word(name, "LEATHER"))
    {
        for (int y = 9; y < 26; y += 2)
            on_body(c, 16, y, dark);
        c.line(8, 20, 24, 20, 1, dark);
    }
}

void hide_shape(Canvas& c, rgba col, const std::string& name)
{
    // A pelt laid flat: head at the top, four legs spread, a tail below.
    c.polygon({16, 2,  19, 5,  22, 6, 28, 3, 26, 9, 25, 14, 26, 20, 30, 27, 23, 25, 19, 27, 17,
               31, 15, 31, 13, 27, 9, 25, 2, 27, 6, 20, 7,  14, 6,  9,  4,  3,  10, 6,  13, 5},
              col);
    c.polygon({16, 6, 22, 10, 21, 22, 16, 25, 11, 22, 10, 10}, shade(col, 1.12));
    if (has_word(name, "DRAGON"))
        for (int y = 9; y < 25; y += 3)
            for (int x = 9 + (y % 2) * 2; x < 24; x += 4)
                c.set(x, y, shade(col, 0.6));
    else if (has_word(name, "TROLL"))
        for (int i = 0; i < 6; ++i)
            c.ellipse(9 + (i * 7) % 15, 10 + (i * 5) % 13, 1.5, 1.5, shade(col, 0.7));
    else
    {
        c.ellipse(12, 14, 2, 2, shade(col, 0.6));
        c.ellipse(20, 18, 2.5, 2, shade(col, 0.6));
        c.ellipse(15, 22, 1.5, 1.5, shade(col, 0.6));
    }
}

// The marks of a picture's variants over what is drawn: a sheen, pale runes,
// a glow around it, a gold edge at its foot.
void variant_marks(Canvas& c, int variant)
{
    const Canvas drawn = c;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            const rgba p = drawn.get(x, y);
            if (variant == 1 && p.a > 200 && (x - y + 64) % 6 == 0)
                c.set(x, y, shade(p, 1.3));
            else if (variant == 2 && p.a > 200 && y % 8 == 4 && x % 3 == 0)
                c.set(x, y, make_rgba(150, 220, 255));
            else if (variant == 3 && p.a == 0
                     && (drawn.get(x - 1, y).a > 200 || drawn.get(x + 1, y).a > 200
                         || drawn.get(x, y - 1).a > 200 || drawn.get(x, y + 1).a > 200))
                c.set(x, y, make_rgba(255, 240, 140, 130));
            else if (variant == 4 && p.a > 200 && drawn.get(x, y + 1).a <= 200)
                c.set(x, y, gold);
        }
}
} // namespace

rgba armour_kind_colour(const std::string& name) { return base_colour(name); }

void paint_armour(Canvas& c, const std::string& name, int variant, rgba own)
{
    // Every variant keeps the kind's colour, which the doll's piece shares;
    // the looks show as marks over it.
    rgba col = own.a ? own : armour_kind_colour(name);
    const bool orc = has_word(name, "ORC"), elf = has_word(name, "ELF"),
               dwarf = has_word(name, "DWA");
    if (orc)
        col = mix(shade(col, 0.7), make_rgba(90, 100, 60), 0.25);
    if (elf)
        col = mix(col, make_rgba(150, 210, 150), 0.35);
    if (dwarf)
        col = mix(col, make_rgba(200, 160, 80), 0.3);

    if (has_word(name, "CLOAK"))
    {
        c.polygon({11, 5, 21, 5, 27, 29, 5, 29}, col);
        c.line(16, 7, 16, 28, 1, shade(col, 0.7));
        c.ellipse(16, 6, 2, 2, gold); // the clasp
    }
    else if (has_word(name, "BARDING"))
    {
        if (has_word(name, "NAGA"))
            // A long sleeve of plates for a serpent's body, coiled in an S.
            for (int i = 0; i < 14; ++i)
            {
                const double x = 5 + i * 1.7, y = 16 + 8 * std::sin(i * 0.5);
                c.ellipse(x, y, 3.8, 3.8, col);
                c.ring(x, y, 3.8, 3.0, shade(col, 0.65));
            }
        else
        {
            c.rect(5, 10, 27, 20, col);
            c.rect(6, 20, 9, 29, col);
            c.rect(23, 20, 26, 29, col);
            c.line(5, 15, 27, 15, 1, shade(col, 0.7));
        }
    }
    else if (has_word(name, "SHIELD") || has_word(name, "BUCKLER"))
    {
        const bool large = has_word(name, "LARGE"), buckler = has_word(name, "BUCKLER");
        if (large)
        {
            // A tall kite shield.
            c.polygon({4, 3, 28, 3, 28, 16, 16, 30, 4, 16}, col);
            c.line(16, 5, 16, 26, 2, shade(col, 0.6));
            c.line(6, 11, 26, 11, 2, shade(col, 0.6));
        }
        else
        {
            const double r = buckler ? 7.5 : 11;
            c.ellipse(16, 16, r, r + 1, col);
            c.ring(16, 16, r, r - 2, shade(col, 0.6));
            if (!buckler)
                for (int i = 0; i < 8; ++i)
                    c.ellipse(16 + (r - 1) * std::cos(i * pi / 4),
                              16 + (r - 1) * std::sin(i * pi / 4), 0.8, 0.8,
                              make_rgba(230, 230, 230));
        }
        c.ellipse(16, large ? 14 : 16, 2.5, 2.5, make_rgba(220, 200, 80));
        if (variant)
            c.line(16, 6, 16, 26, 2, shade(col, 0.7 - 0.1 * variant));
    }
    else if (has_word(name, "WIZARD"))
    {
        const rgba hat = own.a ? own : col;
        c.polygon({16, 2, 25, 24, 7, 24}, hat);
        c.ellipse(16, 25, 13, 3.5, hat);
        c.ellipse(16, 26, 12, 2, shade(hat, 0.85));                        // the brim's underside
        c.polygon({14, 9, 16, 7, 18, 9, 16, 11}, make_rgba(240, 220, 90)); // a star
        if (variant)
            c.line(9, 21, 23, 21, 1.5, make_rgba(230, 190, 40)); // a gold band
    }
    else if (has_word(name, "CAP"))
    {
        const rgba cap = own.a ? own : col;
        c.ellipse(16, 19, 11, 8, cap);
        c.rect(5, 19, 27, 23, shade(cap, 0.85));
    }
    else if (has_word(name, "HELM"))
    {
        c.ellipse(16, 17, 11, 11, col);
        c.rect(5, 17, 27, 27, col);
        c.rect(10, 18, 22, 21, outline);
        c.line(16, 22, 16, 27, 2, outline);
        if (variant >= 2)
            c.polygon({16, 1, 19, 8, 13, 8}, make_rgba(200, 40, 40));
        if (variant == 3)
            c.line(5, 10, 1, 2, 2, make_rgba(230, 220, 190)),
                c.line(27, 10, 31, 2, 2, make_rgba(230, 220, 190));
    }
    else if (has_word(name, "GLOVES"))
    {
        // A pair of short gloves, each about as wide as it is long, as the
        // doll's hands wear them.
        c.rect(6, 12, 14, 23, col);
        c.rect(18, 12, 26, 23, col);
        c.ellipse(5, 15, 1.8, 2.5, col); // the thumbs
        c.ellipse(27, 15, 1.8, 2.5, col);
        c.rect(6, 21, 14, 23, shade(col, 0.7)); // the cuffs
        c.rect(18, 21, 26, 23, shade(col, 0.7));
    }
    else if (has_word(name, "BOOTS"))
    {
        c.rect(7, 6, 13, 24, col);
        c.rect(7, 22, 17, 27, col);
        c.rect(19, 6, 25, 24, shade(col, 0.85));
        c.rect(19, 22, 29, 27, shade(col, 0.85));
        c.rect(7, 6, 13, 7, shade(col, 1.3));
        c.rect(19, 6, 25, 7, shade(col, 1.2));
    }
    else if (has_word(name, "HIDE") || has_word(name, "SKIN"))
        hide_shape(c, col, name);
    else if (has_word(name, "ROBE"))
    {
        c.polygon({11, 4, 21, 4, 26, 10, 24, 29, 8, 29, 6, 10}, col);
        c.line(16, 6, 16, 28, 1, shade(col, 0.7));
        c.line(9, 16, 23, 16, 1.5, shade(col, 0.8)); // the sash
        if (variant)                                 // an embroidered hem, gold on an artefact
            c.line(8, 27, 24, 27, 1.5,
                   variant > 1 ? make_rgba(230, 190, 40) : make_rgba(150, 60, 60));
    }
    else
    {
        // Body armour: a cuirass with sleeves; the make shows as its texture.
        cuirass(c, col);
        body_texture(c, name, col);
        if (has_word(name, "DRAGON"))
            for (int i = 0; i < 4; ++i)
                c.polygon({10.0 + i * 4, 5, 12.0 + i * 4, 1, 14.0 + i * 4, 5}, shade(col, 0.8));
    }
    variant_marks(c, variant);
    // Racial trim: orcish spikes, elven leaves, dwarven gold rivets.
    if (orc)
    {
        c.polygon({3, 11, 1, 5, 6, 9}, make_rgba(70, 70, 60));
        c.polygon({29, 11, 31, 5, 26, 9}, make_rgba(70, 70, 60));
    }
    if (elf)
    {
        c.ellipse(16, 10, 2.5, 1.3, make_rgba(90, 200, 90));
        c.ellipse(16, 13, 1.3, 2.5, make_rgba(90, 200, 90));
    }
    if (dwarf)
        for (int x = 9; x <= 23; x += 7)
            c.ellipse(x, 25, 1.2, 1.2, gold);
}
