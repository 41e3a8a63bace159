// The worn layers of the player's doll: body armour and clothes, leg wear,
// gloves, hair and headgear. Every piece is read from its name's words: the
// first colour word is its colour, a second one its trim, and the other
// words its cut, so two pieces of one colour still differ.
#include "art.h"

#include <cmath>

namespace
{
const rgba skin = make_rgba(235, 190, 150);
const rgba gold = make_rgba(230, 190, 40);

// The colour of the nth colour word of the name, or a transparent colour.
rgba nth_colour(const std::string& name, int n)
{
    // Each word is looked up alone, with a transparent fallback that marks it as no colour.
    for (const std::string& w : name_words(name))
    {
        const rgba c = named_colour(w, rgba{});
        // The alpha test comes first so that only colour words count n down. For ROBE_RED_GOLD and
        // n = 1, ROBE is passed over, RED lowers n to 0 and GOLD is returned.
        if (c.a && n-- == 0)
            return c;
    }
    return rgba{};
}

// Matches whole words, so a list holding PLATE does not catch BPLATE; such spellings must be
// listed too.
bool any(const std::string& name, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (has_word(name, w))
            return true;
    return false;
}

// A staggered grid with inclusive bounds: every other row shifts right by one pixel. Only pixels
// that are already nearly opaque take a dot, whichever layer drew them, so the garment must be
// painted first.
void dots(Canvas& c, int x0, int y0, int x1, int y1, int step, rgba col)
{
    for (int y = y0; y <= y1; y += step)
        for (int x = x0 + (y / step) % 2; x <= x1; x += step)
            if (c.get(x, y).a > 200)
                c.set(x, y, col);
}

// Layers go on in order: the cut, the sleeves, the texture of the make, the details, and last the
// trim, which therefore covers the texture.
void torso(Canvas& c, const std::string& name, int variant, int variants, rgba col)
{
    // With several variants, variant 0 is darker (0.8), variant 1 keeps the colour and variant 2
    // is lighter (1.2).
    rgba body = variants > 1 ? shade(col, 0.8 + 0.2 * variant) : col;
    const rgba trim = nth_colour(name, 1);
    // Also places the trim's lower line further down. DRESS is listed here for that reason, though
    // its wider skirt has its own branch just below.
    const bool long_cut = any(name, {"ROBE", "DRESS", "MONK", "GANDALF", "SARUMAN"});
    if (has_word(name, "DRESS"))
        c.polygon({11, 12, 21, 12, 25, 29, 7, 29}, body);
    else if (long_cut)
        c.polygon({11, 12, 21, 12, 23, 29, 9, 29}, body);
    else if (has_word(name, "COAT"))
        c.polygon({11, 12, 21, 12, 22, 25, 10, 25}, body);
    else if (has_word(name, "BIKINI"))
        c.rect(12, 15, 20, 17, body);
    else
        c.polygon({11, 12, 21, 12, 20.5, 21, 11.5, 21}, body);
    if (!any(name, {"VEST", "BIKINI", "SUSP", "BREAST"}))
    {
        c.line(11, 13, 9, 18, 2.6, body); // sleeves
        c.line(21, 13, 23, 18, 2.6, body);
    }
    // Taken from the shaded body colour, so the texture keeps its contrast in each variant.
    const rgba dark = shade(body, 0.65), light = shade(body, 1.35);
    if (any(name, {"PLATE", "BANDED", "SPLINT", "RING", "METAL", "BPLATE"}))
        for (int y = 14; y < 21; y += 2)
            c.line(12, y, 20, y, 1, dark);
    // A mesh gets a wider grid than chain or scale.
    if (any(name, {"CHAIN", "MESH", "SCALE"}))
        dots(c, 12, 13, 20, 20, has_word(name, "MESH") ? 3 : 2, dark);
    if (any(name, {"DRAGONSC", "DRAGONARM"}))
    {
        dots(c, 11, 13, 21, 20, 2, light);
        // Adding 0.0 makes x a double, because a braced list of doubles refuses a non-constant
        // int.
        if (has_word(name, "DRAGONARM"))
            for (int x : {10, 22})
                c.polygon({x - 1.5, 12, x + 0.0, 8, x + 1.5, 12}, dark); // shoulder spikes
    }
    if (has_word(name, "BREAST") || has_word(name, "METAL"))
        c.line(13, 13, 14, 19, 1, with_alpha(make_rgba(255, 255, 255), 170));
    if (has_word(name, "LEATHER"))
        for (int y = 13; y < 21; y += 2)
            c.set(16, y, dark);
    if (has_word(name, "SUSP"))
    {
        c.line(13, 12, 13, 21, 1, dark);
        c.line(19, 12, 19, 21, 1, dark);
    }
    if (has_word(name, "SLIT"))
        c.line(16, 12, 16, 18, 1, make_rgba(20, 15, 15));
    if (has_word(name, "CHINA"))
    {
        c.rect(14, 12, 18, 13, light); // a standing collar
        c.line(16, 13, 20, 18, 1, light);
    }
    if (has_word(name, "SHIRT"))
        c.polygon({14, 12, 18, 12, 16, 15}, skin); // open neck
    if (has_word(name, "VEST"))
        c.line(16, 12, 16, 21, 1, dark);
    if (has_word(name, "COAT"))
        for (int y = 14; y < 24; y += 3)
            c.set(17, y, gold);
    if (has_word(name, "MONK"))
        c.rect(11, 18, 21, 19, make_rgba(60, 40, 30)); // a rope belt
    if (has_word(name, "HOOD"))
        c.ring(16, 8, 6.5, 4.8, shade(body, 0.85));
    if (has_word(name, "CLOTH"))
        c.line(11, 14, 21, 20, 2, make_rgba(200, 190, 160));
    // Transparent when the name has fewer than two colour words, and then no trim is drawn.
    if (trim.a)
    {
        // The second colour: a sash and the hem.
        c.line(12, 18, 20, 18, 1.5, trim);
        // Long cuts end at y 29 and take the line just above that edge; the others take it along
        // their top edge at y 12.
        if (long_cut)
            c.line(9, 28, 23, 28, 1.5, trim);
        else
            c.line(12, 12, 20, 12, 1, trim);
    }
}

// The leg length is settled first, because the legs, mesh and side stripes all end at it.
void legwear(Canvas& c, const std::string& name, int variant, rgba col)
{
    const bool shorts = any(name, {"SHORT", "BIKINI", "LOINCLOTH", "BELT"});
    // The first match wins, so a bikini or loincloth never reaches the shorts case. The has_word
    // result counts as 0 or 1: SHORT in variant 1 ends at 24, and with PANTS as well at 25.
    const double bottom = has_word(name, "BIKINI")      ? 22 + variant
                          : has_word(name, "LOINCLOTH") ? 22
                          : shorts                      ? 23 + variant + has_word(name, "PANTS")
                                                        : 29;
    // A skirt replaces the legs, and a belt without a skirt leaves only the waistband below.
    if (has_word(name, "SKIRT"))
        c.polygon({12, 20, 20, 20, 23, 27, 9, 27}, col);
    else if (!has_word(name, "BELT"))
    {
        c.line(13.5, 20, 12.8, bottom, 3.4, col);
        c.line(18.5, 20, 19.2, bottom, 3.4, col);
    }
    // Drawn after the legs or skirt to cover their top edge.
    c.rect(12, 20, 20, 21, shade(col, 0.7));
    if (has_word(name, "BELT"))
        c.rect(15, 20, 17, 21, gold); // the buckle
    if (has_word(name, "LOINCLOTH"))
        c.polygon({14, 21, 18, 21, 17.5, 27, 14.5, 27}, shade(col, 1.15));
    // The length is a whole number in every case, so the cast loses nothing.
    if (has_word(name, "MESH"))
        dots(c, 11, 21, 21, int(bottom), 2, shade(col, 0.5));
    // Runs down to y 29 whatever the leg length; dots skips the pixels where nothing opaque lies.
    if (has_word(name, "LEGCHAIN"))
        dots(c, 11, 22, 21, 29, 2, shade(col, 0.55));
    if (has_word(name, "METAL"))
    {
        c.ellipse(13, 25, 1.5, 1.2, shade(col, 1.4)); // knee plates
        c.ellipse(19, 25, 1.5, 1.2, shade(col, 1.4));
    }
    // A second colour word in the name becomes a stripe down the outside of each leg.
    const rgba stripe = nth_colour(name, 1);
    if (stripe.a)
    {
        c.line(12, 21, 12, bottom, 1, stripe);
        c.line(20, 21, 20, bottom, 1, stripe);
    }
}

void handwear(Canvas& c, const std::string& name, rgba col)
{
    // The first match wins, so a name with both GAUNTLET and SHORT gets the large hand.
    const double r = has_word(name, "GAUNTLET") ? 2.6 : has_word(name, "SHORT") ? 1.6 : 2;
    c.ellipse(8, 21.5, r, r, col);
    c.ellipse(24, 21.5, r, r, col);
    if (has_word(name, "GAUNTLET") || has_word(name, "WRIST"))
    {
        // A wristband is darker than the hand and a gauntlet's cuff lighter; WRIST decides if the
        // name has both.
        const rgba cuff = has_word(name, "WRIST") ? shade(col, 0.6) : shade(col, 1.3);
        c.line(8.5, 18.5, 7.5, 19.5, 2, cuff);
        c.line(23.5, 18.5, 24.5, 19.5, 2, cuff);
    }
    // Three claws to a hand, mirrored about x 16, with the tips leaning outwards.
    if (has_word(name, "CLAWS"))
        for (int i = 0; i < 3; ++i)
        {
            c.line(7 + i, 23, 6 + i, 26, 1, make_rgba(230, 230, 220));
            c.line(23 + i, 23, 24 + i, 26, 1, make_rgba(230, 230, 220));
        }
}

void hair(Canvas& c, const std::string& name, rgba col)
{
    c.ellipse(16, 5.5, 5, 3, col);
    if (any(name, {"LONG", "FEM", "ARWEN"}))
    {
        // The side locks hang two pixels lower when the name has the word FEM.
        c.rect(11, 5, 12, has_word(name, "FEM") ? 16 : 14, col);
        c.rect(20, 5, 21, has_word(name, "FEM") ? 16 : 14, col);
    }
    if (has_word(name, "FEM"))
        c.rect(13, 5, 19, 6, shade(col, 1.2)); // a fringe
    if (has_word(name, "PIGTAIL"))
    {
        c.line(11, 7, 8, 14, 2, col);
        c.line(21, 7, 24, 14, 2, col);
        c.set(8, 14, make_rgba(200, 40, 40));
        c.set(24, 14, make_rgba(200, 40, 40));
    }
    // Drawn last so that the ears lie over the side locks.
    if (has_word(name, "ELF"))
    {
        c.polygon({11.5, 8, 9, 5, 12, 9.5}, skin); // pointed ears
        c.polygon({20.5, 8, 23, 5, 20, 9.5}, skin);
    }
}

// Draws a pair mirrored about x 16. The kind is the last digit of HORNS1 to HORNS3, or 1 for horns
// added to other headgear; values other than 2 and 3 get the short straight pair.
void horns(Canvas& c, int kind, rgba col)
{
    switch (kind)
    {
    case 2: // curled back like a ram's
        c.ring(10, 4, 2.5, 1.2, col);
        c.ring(22, 4, 2.5, 1.2, col);
        break;
    case 3: // long and swept
        c.line(12, 5, 6, -1, 1.5, col);
        c.line(20, 5, 26, -1, 1.5, col);
        c.line(6, -1, 5, 2, 1, col);
        c.line(26, -1, 27, 2, 1, col);
        break;
    default:
        c.line(12, 5, 9, 0, 1.5, col);
        c.line(20, 5, 23, 0, 1.5, col);
        break;
    }
}

// The first matching branch draws the base shape, so the order matters: a name with WIZARD and HAT
// gets the cone, not the cap. Horns and a plume are added afterwards over whichever base was
// drawn.
void headgear(Canvas& c, const std::string& name, int variant, int variants, rgba col)
{
    // Variant 5 has the colour unchanged; lower variants are darker and higher ones lighter.
    rgba hat = variants > 1 ? shade(col, 0.75 + 0.05 * variant) : col;
    const rgba bone = make_rgba(230, 220, 190);
    if (has_word(name, "WIZARD") || has_word(name, "GANDALF"))
    {
        // The tip's height cycles through y -2, -1 and 0 with the variant.
        c.polygon({16, -2.0 + (variant % 3), 21, 5, 11, 5}, hat);
        c.rect(9, 4, 23, 5, hat);
    }
    else if (has_word(name, "CORN"))
    {
        c.polygon({16, 1, 19, 5, 13, 5}, hat); // a short cone over a broad brim
        c.ellipse(16, 5, 9, 1.5, shade(hat, 0.85));
    }
    else if (any(name, {"HOOD", "MASK"}))
    {
        // The ring leaves the face open, and the ellipse closes the hood over the crown.
        c.ring(16, 8, 6.5, 4.5, hat);
        c.ellipse(16, 4.5, 6, 3, hat);
    }
    else if (has_word(name, "TURBAN"))
    {
        c.ellipse(16, 4.5, 6, 3.5, hat);
        c.line(11, 5, 21, 3, 1, shade(hat, 0.75));
        c.ellipse(16, 4, 1.2, 1.2, make_rgba(200, 30, 60)); // a jewel
    }
    else if (name == "HORNS1" || name == "HORNS2" || name == "HORNS3")
        horns(c, name.back() - '0', bone);
    else if (has_word(name, "FEATHER"))
    {
        // A cap in the worn cap's colour, a pale feather in its band.
        c.ellipse(16, 4.5, 5.5, 3, col);
        c.rect(10, 5, 22, 6, shade(col, 0.75));
        // Here the variant changes only the feather: its tip cycles through four heights and its
        // shade brightens slowly. Variant 5 puts the tip at y 0 with the shade at 1.0.
        c.line(19, 4, 24, -1 + variant % 4, 1.5,
               shade(make_rgba(235, 230, 215), 0.9 + 0.02 * variant));
    }
    else if (any(name, {"CAP", "HAT", "BANDANA", "STRAW"}))
    {
        c.ellipse(16, 5, 5.5, 3, hat);
        c.rect(9, 5, 23, 6, shade(hat, 0.8));
        if (has_word(name, "STRAW"))
            c.ellipse(16, 5.5, 9, 1.5, shade(hat, 1.2));
    }
    else
    {
        // Helmets: a dome and a rim, full helms over the face.
        c.ellipse(16, 5, 5.5, 3.5, hat);
        c.rect(10, 5, 22, 6, shade(hat, 0.8));
        // Slightly transparent, so the face still shows faintly through the helm.
        if (has_word(name, "FHELM"))
            c.rect(12, 6, 20, 11, with_alpha(hat, 200));
        if (has_word(name, "IRON"))
            c.line(16, 5, 16, 11, 1.5, shade(hat, 0.6)); // a nose guard
        // Covers only the upper row of the two-row rim, leaving a shaded row beneath it.
        if (has_word(name, "GOLD"))
            c.rect(10, 5, 22, 5, gold);
        if (has_word(name, "WING"))
        {
            c.polygon({10, 4, 6, 0, 9, 6}, make_rgba(240, 240, 240));
            c.polygon({22, 4, 26, 0, 23, 6}, make_rgba(240, 240, 240));
        }
    }
    // HORNS1 to HORNS3 are different whole words, so they do not get a second pair here.
    if (has_word(name, "HORN") || has_word(name, "HORNED"))
        horns(c, 1, bone);
    if (has_word(name, "PLUME"))
        c.line(16, 2, 20, -2, 2, make_rgba(200, 40, 40));
}
} // namespace

// Hands the canvas to the one painter for the part, and draws nothing when it returns false.
// Gloves and hair look the same in every variant, as their painters are not given it.
bool paint_doll_clothing(Canvas& c, const std::string& part, const std::string& name, int variant,
                         int variants, rgba col)
{
    if (part == "TORSO")
        torso(c, name, variant, variants, col);
    else if (part == "LEGWEAR")
        legwear(c, name, variant, col);
    else if (part == "HANDWEAR")
        handwear(c, name, col);
    else if (part == "HAIRSTYLE")
        hair(c, name, col);
    else if (part == "HEADGEAR")
        headgear(c, name, variant, variants, col);
    else
        return false;
    return true;
}
