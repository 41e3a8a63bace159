// The doll's pieces that stand for a kind of worn item: each is painted as
// that kind, in the colour of the kind's own item picture (its material:
// brown leather, grey rings, steel plates, a dragon's colour) and with the
// kind's shape and texture, so that the doll wears what the inventory shows.
// The pieces the game picks by the item's colour (a robe, cloak, cap or
// wizard hat of each colour, a lightblue pair of gloves, blue boots) keep
// the kind's undyed or material colour, as the item's picture does, and show
// that colour in a trim. A piece picked for a look (shiny, runed, glowing, a
// random artefact) carries that look's marks.
#include "art.h"
#include "doll_tables.h"

#include <cmath>

namespace
{
const rgba gold = make_rgba(230, 190, 40);
const rgba bone = make_rgba(230, 220, 190);

bool any(const std::string& name, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (has_word(name, w))
            return true;
    return false;
}

// Only pixels already drawn take a texture.
void on_piece(Canvas& c, int x, int y, rgba col)
{
    if (c.get(x, y).a > 200)
        c.set(x, y, col);
}

// The marks of a look over what is drawn within the box: a sheen for a
// shiny piece, pale runes, a glow around a glowing one, a gold edge for a
// random artefact.
void look_marks(Canvas& c, int look, int x0, int y0, int x1, int y1)
{
    if (look == 1)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if ((x - y) % 5 == 0 && c.get(x, y).a > 200)
                    c.set(x, y, shade(c.get(x, y), 1.4));
    if (look == 2)
    {
        const int y = (y0 + y1) / 2;
        for (int x = x0; x <= x1; x += 3)
            on_piece(c, x, y, make_rgba(150, 220, 255));
    }
    if (look == 3)
    {
        const Canvas drawn = c;
        for (int y = y0 - 1; y <= y1 + 1; ++y)
            for (int x = x0 - 1; x <= x1 + 1; ++x)
                if (drawn.get(x, y).a == 0
                    && (drawn.get(x - 1, y).a > 200 || drawn.get(x + 1, y).a > 200
                        || drawn.get(x, y - 1).a > 200 || drawn.get(x, y + 1).a > 200))
                    c.set(x, y, make_rgba(255, 240, 140, 130));
    }
    if (look == 4)
        for (int x = x0; x <= x1; ++x)
            for (int y = y1; y >= y0; --y)
                if (c.get(x, y).a > 200)
                {
                    c.set(x, y, gold);
                    break;
                }
}

// Body armour over the doll's chest: a tunic for leather and hides, a longer
// coat for mail, a breastplate with pauldrons for plate; the make shows as
// the texture.
void body_armour(Canvas& c, const std::string& kind, const std::string& piece, rgba col)
{
    const rgba dark = shade(col, 0.6), light = shade(col, 1.35);
    const bool mail = any(kind, {"RING", "SCALE", "CHAIN", "SPLINT", "BANDED"});
    if (has_word(kind, "ANIMAL"))
    {
        // A beast's pelt slung over the left shoulder, its paws hanging.
        c.polygon({10, 11, 15, 11, 21.5, 19, 21, 23, 16, 22, 11, 20}, col);
        c.line(10, 12, 8, 16, 2.2, col);
        c.polygon({19, 22, 21, 22, 20.5, 26}, dark);
        c.polygon({11, 20, 13, 20, 11.5, 24}, dark);
        c.ellipse(13.5, 15, 1.3, 1.1, dark);
        c.ellipse(17.5, 19, 1.5, 1.1, dark);
        c.ellipse(14, 19.5, 0.9, 0.9, dark);
        return;
    }
    const double hem = mail ? 23.5 : 21.5;
    if (has_word(kind, "TROLL")) // a ragged hem
        c.polygon({11, 12, 21, 12, 21, 21, 19.5, 23, 18, 21, 16, 23, 14, 21, 12.5, 23, 11, 21},
                  col);
    else
        c.polygon({11, 12, 21, 12, 21.5, hem, 10.5, hem}, col);
    c.line(11, 13, 9, 18, 2.6, col); // sleeves
    c.line(21, 13, 23, 18, 2.6, col);

    if (has_word(kind, "LEATHER"))
    {
        for (int y = 13; y < 21; y += 2)
            on_piece(c, 16, y, dark); // the lacing
        c.line(11, 19, 21, 19, 1, dark);
        on_piece(c, 16, 19, gold); // the buckle
    }
    else if (has_word(kind, "RING"))
        for (int y = 13; y < 23; y += 3)
            for (int x = 11 + (y / 3) % 2; x < 22; x += 3)
            {
                on_piece(c, x, y, dark);
                on_piece(c, x + 1, y, light);
            }
    else if (has_word(kind, "SCALE"))
        for (int y = 13; y < 23; y += 2)
            for (int x = 11 + (y / 2) % 2 * 2; x < 22; x += 4)
            {
                on_piece(c, x, y + 1, dark);
                on_piece(c, x + 1, y + 1, dark);
                on_piece(c, x + 2, y, dark);
            }
    else if (has_word(kind, "CHAIN"))
        for (int y = 13; y < 23; ++y)
            for (int x = 11 + y % 2; x < 22; x += 2)
                on_piece(c, x, y, dark);
    else if (any(kind, {"SPLINT", "BANDED"}))
        for (int y = 13; y < 23; y += 2)
            for (int x = 9; x < 24; ++x)
            {
                on_piece(c, x, y, dark);
                on_piece(c, x, y + 1, light);
            }
    else if (has_word(kind, "PLATE"))
    {
        c.ellipse(10, 13, 2.8, 2.2, shade(col, 0.85)); // pauldrons
        c.ellipse(22, 13, 2.8, 2.2, shade(col, 0.85));
        c.line(16, 13, 16, 21, 1, dark);
        c.line(12, 17, 20, 17, 1, dark);
        c.line(13, 13, 14, 16, 1, with_alpha(make_rgba(255, 255, 255), 190)); // the sheen
        if (has_word(kind, "CRYSTAL"))
            for (int i = 0; i < 3; ++i)
                c.line(12 + i * 3, 13, 14 + i * 3, 21, 1, with_alpha(light, 200));
    }
    else if (has_word(kind, "TROLL"))
        for (int i = 0; i < 5; ++i)
            c.ellipse(12.5 + (i * 5) % 8, 14 + (i * 3) % 7, 0.9, 0.9, dark);
    if (has_word(kind, "DRAGON"))
    {
        // Scales in rows; the armour made of them has spikes at the shoulders.
        for (int y = 13; y < 21; y += 2)
            for (int x = 12 + (y / 2) % 2; x < 21; x += 2)
                on_piece(c, x, y, light);
        if (has_word(kind, "ARMOUR"))
            for (int x : {10, 22})
                c.polygon({x - 1.5, 12, x + 0.0, 8.5, x + 1.5, 12}, dark);
    }
    (void)piece;
}

// A shield on the left arm, shaped as the kind's own picture: a small round
// buckler, a round studded shield, a tall kite-shaped large shield.
void shield(Canvas& c, const std::string& kind, rgba col)
{
    const rgba rim = shade(col, 0.6);
    if (has_word(kind, "LARGE"))
    {
        c.polygon({1, 11, 13, 11, 13, 21, 7, 29, 1, 21}, col);
        c.line(7, 12, 7, 26, 1, rim);
        c.line(2, 15, 12, 15, 1, rim);
    }
    else
    {
        const double r = has_word(kind, "BUCKLER") ? 3.8 : 5.5;
        c.ellipse(7, 19, r, r + 0.5, col);
        c.ring(7, 19, r, r - 1.1, rim);
        if (!has_word(kind, "BUCKLER"))
            for (int i = 0; i < 6; ++i)
                c.set(int(7 + (r - 0.6) * std::cos(i * 1.047)),
                      int(19 + (r - 0.4) * std::sin(i * 1.047)), make_rgba(230, 230, 230));
    }
    c.ellipse(7, has_word(kind, "LARGE") ? 17 : 19, 1.3, 1.3, make_rgba(220, 200, 80)); // the boss
}

// A steel helmet over the head, decorated as its description says.
void helmet(Canvas& c, int desc, rgba col)
{
    const rgba rim = shade(col, 0.75);
    c.ellipse(16, 5, 5.5, 3.8, col);
    c.rect(10, 5, 22, 6, rim);
    c.line(16, 6, 16, 10, 1.4, rim); // the nose guard
    switch (desc)
    {
    case 1: // winged
        c.polygon({10, 4, 5, -1, 7, 5, 10, 6}, make_rgba(240, 240, 240));
        c.polygon({22, 4, 27, -1, 25, 5, 22, 6}, make_rgba(240, 240, 240));
        break;
    case 2: // horned
        c.line(11.5, 4, 8, -1, 1.6, bone);
        c.line(20.5, 4, 24, -1, 1.6, bone);
        break;
    case 3: // crested: a ridge from brow to nape
        c.polygon({12, 2, 20, 2, 18.5, 0, 13.5, 0}, shade(col, 1.3));
        break;
    case 4: // plumed
        c.line(16, 2, 20, -2, 2, make_rgba(200, 40, 40));
        break;
    case 5: // spiked
        for (int x : {12, 16, 20})
            c.polygon({x - 1.2, 3.0, x + 0.0, -1.0, x + 1.2, 3.0}, shade(col, 0.9));
        break;
    case 6: // visored: a plate over the face with an eye slit
        c.rect(12, 6, 20, 11, shade(col, 0.9));
        c.rect(13, 8, 19, 8, make_rgba(20, 15, 15));
        break;
    case 7: // golden: gold bands on the steel
        c.rect(10, 5, 22, 5, gold);
        c.line(16, 1.5, 16, 5, 1.2, gold);
        break;
    default:
        break;
    }
}

void gloves(Canvas& c, rgba col, rgba cuff)
{
    c.ellipse(8, 21.5, 2.2, 2.2, col);
    c.ellipse(24, 21.5, 2.2, 2.2, col);
    c.line(8.5, 18.5, 7.8, 19.8, 2, cuff);
    c.line(23.5, 18.5, 24.2, 19.8, 2, cuff);
}

void boots(Canvas& c, rgba col, rgba top)
{
    for (int x : {10, 18})
    {
        c.rect(x, 25, x + 4, 31, col);
        c.rect(x, 30, x + 4, 31, shade(col, 0.55)); // the sole
        c.rect(x, 25, x + 4, 25, top);              // the turned top
    }
}

// The pieces of the kinds each item of which has a colour of its own. The
// item's picture is one for every colour and shows the cloth undyed; the
// doll's piece has that picture's cloth and cut, and the colour it is
// picked for only in a trim (a sash and hem, a hem, a hat's band).
void dyed_piece(Canvas& c, const std::string& kind, rgba cloth, rgba dye)
{
    const rgba fold = shade(cloth, 0.7);
    if (has_word(kind, "ROBE"))
    {
        // Long to the feet, with sleeves; a centre seam as on the picture.
        c.polygon({11, 12, 21, 12, 23, 29, 9, 29}, cloth);
        c.line(11, 13, 9, 18, 2.6, cloth);
        c.line(21, 13, 23, 18, 2.6, cloth);
        c.line(16, 13, 16, 28, 1, fold);
        c.line(11.5, 18, 20.5, 18, 1.2, dye);  // the sash
        c.line(9.5, 28.5, 22.5, 28.5, 1, dye); // the hem
    }
    else if (has_word(kind, "CLOAK"))
    {
        // Hung from the shoulders and widening to the calves, clasped at the
        // neck in gold as on the picture.
        c.polygon({10, 11, 22, 11, 25, 28, 7, 28}, cloth);
        c.line(16, 12, 16, 27, 1, fold);
        c.line(7.5, 27.5, 24.5, 27.5, 1, dye);
        c.ellipse(16, 11.5, 1.5, 1.2, gold);
    }
    else if (has_word(kind, "WIZARD"))
    {
        // A tall cone on a narrow brim, with the picture's star.
        c.polygon({16, 0, 21.5, 6, 10.5, 6}, cloth);
        c.ellipse(16, 6, 6.5, 1.2, cloth);
        c.line(12.5, 4.5, 19.5, 4.5, 1, dye); // the band
        c.rect(15, 2, 16, 2, make_rgba(240, 220, 90));
    }
    else if (has_word(kind, "CAP"))
    {
        // A round crown over a band, as on the picture.
        c.ellipse(16, 4.5, 5.5, 3.5, cloth);
        c.rect(10, 5, 22, 7, shade(cloth, 0.85));
        c.rect(10, 6, 22, 6, dye);
    }
}

void barding(Canvas& c, const std::string& kind, rgba col)
{
    if (has_word(kind, "NAGA"))
        for (int i = 0; i < 8; ++i)
        {
            c.ellipse(14 + i * 1.5, 22 + i, 4.2, 3.2, col);
            c.ring(14 + i * 1.5, 22 + i, 4.2, 3.4, shade(col, 0.65));
        }
    else
    {
        c.ellipse(16, 23, 9.5, 5, col);
        c.line(7, 23, 25, 23, 1, shade(col, 0.65));
    }
}
} // namespace

bool paint_worn_kind(Canvas& c, const std::string& part, const std::string& name, int variant)
{
    std::string dyed_kind;
    rgba dye;
    if (doll_piece_dye(part, name, dyed_kind, dye))
    {
        dyed_piece(c, dyed_kind, armour_kind_colour(dyed_kind), dye);
        return true;
    }
    worn_kind kind;
    if (!doll_piece_kind(part, name, kind))
        return false;
    // The kind's material, as its item picture shows it; a piece picked by
    // the item's colour shows that colour in its trim.
    const rgba col = armour_kind_colour(kind.item_tile);
    rgba trim;
    const bool trimmed = doll_piece_colour(part, name, trim);
    if (part == "TORSO")
    {
        body_armour(c, kind.item_tile, name, col);
        look_marks(c, kind.look, 9, 11, 23, 24);
    }
    else if (part == "OFFHAND")
    {
        shield(c, kind.item_tile, col);
        look_marks(c, kind.look, 1, 11, 13, 29);
    }
    else if (part == "HEADGEAR")
    {
        helmet(c, kind.helmet_desc, col);
        look_marks(c, kind.look, 10, 1, 22, 6);
    }
    else if (part == "HANDWEAR")
    {
        gloves(c, col, trimmed ? trim : shade(col, 0.75));
        look_marks(c, kind.look, 5, 18, 27, 24);
    }
    else if (part == "FOOTWEAR")
    {
        if (has_text(kind.item_tile, "BARDING"))
            barding(c, kind.item_tile, col);
        else
            boots(c, col, trimmed ? trim : shade(col, 1.25));
        look_marks(c, kind.look, 7, 17, 25, 31);
    }
    else
        return false;
    (void)variant;
    return true;
}
