// Monsters, demon and draconian pieces and the layers of the player's doll;
// also the title picture and the window icon.
#include "art.h"
#include "doll_tables.h"
#include "monster_looks.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979;
// This near-black serves for pupils and for the outline of the map letters, which keeps both
// readable on a body of any colour.
const rgba ink = make_rgba(10, 8, 8);

// The doll's figure: every layer is drawn on the same body geometry so the
// parts line up when stacked.
constexpr double head_x = 16, head_y = 8, head_r = 4.5;

// The tests run from the top and the first match returns, so a longer name must stand above a
// shorter one it contains. OGRE_MAGE comes before OGRE and DEEP_DWARF before DWARF; swapped, the
// longer name would never get its own tone.
rgba skin_of(const std::string& species)
{
    // A draconian's tone comes from the colour word in its name, and the tan given here is the
    // fallback handed to named_colour.
    if (has_text(species, "DRACONIAN"))
        return named_colour(species, make_rgba(150, 130, 90));
    if (has_text(species, "ORC"))
        return make_rgba(120, 150, 80);
    if (has_text(species, "OGRE_MAGE"))
        return make_rgba(150, 160, 215);
    if (has_text(species, "OGRE"))
        return make_rgba(200, 150, 100);
    if (has_text(species, "TROLL"))
        return make_rgba(110, 140, 110);
    if (has_text(species, "MUMMY"))
        return make_rgba(220, 210, 170);
    if (has_text(species, "GHOUL"))
        return make_rgba(140, 160, 150);
    if (has_text(species, "VAMPIRE"))
        return make_rgba(230, 230, 240);
    if (has_text(species, "KOBOLD"))
        return make_rgba(170, 120, 70);
    if (has_text(species, "DEMONSPAWN"))
        return make_rgba(200, 110, 110);
    if (has_text(species, "KENKU"))
        return make_rgba(120, 90, 70);
    if (has_text(species, "MERFOLK"))
        return make_rgba(170, 200, 220);
    if (has_text(species, "DEEP_DWARF"))
        return make_rgba(175, 170, 185);
    if (has_text(species, "DWARF") || has_text(species, "GNOME"))
        return make_rgba(220, 170, 130);
    if (has_text(species, "DEMIGOD"))
        return make_rgba(240, 215, 140);
    if (has_text(species, "SPRIGGAN"))
        return make_rgba(200, 210, 150);
    if (has_text(species, "DEEP_ELF"))
        return make_rgba(170, 160, 210);
    // Any species without a row above gets this tone, including the "HUMAN" that paint_player_tile
    // passes for the plain player picture.
    return make_rgba(235, 190, 150);
}

// Paints back to front: lower body, torso, arms, head, eyes, then the marks of the species. Later
// shapes cover the joints of earlier ones, so a reordering shows the limb ends. A nonzero variant
// changes the undershirt and adds the cap of hair.
void body_figure(Canvas& c, const std::string& species, int variant)
{
    const rgba skin = skin_of(species);
    const rgba under = variant ? make_rgba(200, 200, 190) : make_rgba(110, 110, 120);
    // The ogre and troll test comes first, so a name that matched both groups would be enlarged. A
    // name in neither group keeps scale 1.
    const double scale = has_text(species, "OGRE") || has_text(species, "TROLL") ? 1.1
                         : has_text(species, "HALFLING") || has_text(species, "SPRIGGAN")
                                 || has_text(species, "KOBOLD") || has_text(species, "GNOME")
                             ? 0.85
                             : 1.0;
    // Scaling is about column 16 and row 31, so a figure of any size stays centred with its feet
    // on the floor. At 0.85 the head centre moves from row 8 down to 11.45; at 1.1 it rises to
    // 5.7, while row 31 stays 31 in both.
    auto X = [&](double x) { return 16 + (x - 16) * scale; };
    auto Y = [&](double y) { return 31 - (31 - y) * scale; };
    if (has_text(species, "NAGA"))
        for (int i = 0; i < 8; ++i)
            c.ellipse(X(14 + i * 1.5), Y(22 + i), 4, 3, make_rgba(90, 140, 70));
    else if (has_text(species, "CENTAUR"))
    {
        // The horse's barrel is drawn under the torso that follows, and its four legs run to row
        // 31 whatever the scale.
        c.ellipse(X(16), Y(23), 9, 4.5, make_rgba(140, 90, 50));
        for (int lx : {9, 13, 19, 23})
            c.rect(int(X(lx)), int(Y(25)), int(X(lx)) + 1, 31, make_rgba(120, 75, 40));
    }
    else if (has_text(species, "MERFOLK_WATER"))
        c.polygon(
            {X(12), Y(20), X(20), Y(20), X(18), Y(29), X(22), Y(31), X(10), Y(31), X(14), Y(29)},
            make_rgba(60, 140, 170));
    else
    {
        // Legs are for species without a lower body of their own. A MERFOLK name lacking the
        // _WATER ending lands here too, so it stands on two legs.
        c.line(X(13.5), Y(20), X(12.5), Y(30), 3, skin);
        c.line(X(18.5), Y(20), X(19.5), Y(30), 3, skin);
    }
    c.polygon({X(11), Y(12), X(21), Y(12), X(20), Y(21), X(12), Y(21)}, under);
    c.line(X(11), Y(13), X(8), Y(21), 2.5, skin);
    c.line(X(21), Y(13), X(24), Y(21), 2.5, skin);
    c.ellipse(X(head_x), Y(head_y), head_r * scale, head_r * scale + 0.5, skin);
    // The casts drop the fraction. At the three scales used, 0.85, 1 and 1.1, the eyes still fall
    // in columns 14 and 17; only their row changes, to 11, 8 and 5.
    c.set(int(X(14.5)), int(Y(8)), ink);
    c.set(int(X(17.5)), int(Y(8)), ink);
    if (has_text(species, "MINOTAUR"))
    {
        c.line(X(12), Y(5), X(9), Y(1), 1.5, make_rgba(230, 220, 190));
        c.line(X(20), Y(5), X(23), Y(1), 1.5, make_rgba(230, 220, 190));
    }
    if (has_text(species, "ELF"))
    {
        c.line(X(11.5), Y(8), X(9.5), Y(5.5), 1, skin);
        c.line(X(20.5), Y(8), X(22.5), Y(5.5), 1, skin);
    }
    if (has_text(species, "KENKU"))
        c.polygon({X(16), Y(9), X(21), Y(10), X(16), Y(11)}, make_rgba(230, 190, 40));
    if (variant)
        c.ellipse(X(16), Y(4), 4.5, 2, shade(skin, 0.7)); // the second figure of a kind
}

// Picks the painter for one doll layer. paint_worn_kind and then paint_doll_clothing get the first
// chance, and a true result from either ends the work; otherwise the chain on part draws a simple
// shape. A part that no branch names adds nothing to the canvas.
void paint_part(Canvas& c, const std::string& part, const std::string& name, int variant,
                int variants)
{
    // A piece the game picks for a kind of worn item is painted as that kind.
    if (paint_worn_kind(c, part, name, variant))
        return;
    // A piece the game picks by the worn item's colour has that colour; a
    // flame's colour is the word after "FIRE".
    rgba col;
    // The colour is settled in steps: the piece's own colour, then a colour word in the name, then
    // purple for DARK names or a colour hashed from the name. FIRE_GREEN is looked up as GREEN,
    // since substr(5) drops the prefix, but the DARK test and the hash still use the whole name.
    if (!doll_piece_colour(part, name, col))
        col = named_colour(starts_with(name, "FIRE_") ? name.substr(5) : name,
                           has_word(name, "DARK") ? make_rgba(110, 40, 150) : hashed_colour(name));
    // This needs col, so it must follow the colour choice. It must also precede the chain, or the
    // plain shapes below would be painted over a finished garment.
    if (paint_doll_clothing(c, part, name, variant, variants, col))
        return;
    if (part == "SPECIES")
        body_figure(c, name, variant);
    else if (part == "SHADOW")
        c.ellipse(16, 30, 9, 2, make_rgba(0, 0, 0, 110));
    else if (part == "AURA")
        c.ring(16, 16, 15, 13, make_rgba(255, 240, 150, 150));
    else if (part == "EFFECT")
        for (int i = 0; i < 5; ++i)
        {
            // The five flames stand at columns 8, 12, 16, 20 and 24, the second and fourth 4 rows
            // higher. The yellow core goes on after the orange and sits one row lower, so the
            // orange still shows as a rim and a tip.
            c.ellipse(8 + i * 4, 26 - (i % 2) * 4, 3, 6, make_rgba(240, 100, 20, 180));
            c.ellipse(8 + i * 4, 27 - (i % 2) * 4, 1.5, 3, make_rgba(255, 220, 80, 200));
        }
    else if (part == "CAPE")
        c.polygon({10, 11, 22, 11, 25, 28, 7, 28}, with_alpha(col, 230));
    else if (part == "FOOTWEAR")
    {
        // Footwear for a naga or a centaur wraps the same tail and barrel that body_figure draws,
        // with slightly larger radii so that the covering reaches past the body. It is
        // translucent, so the body shows through.
        if (has_text(name, "NAGA"))
            for (int i = 0; i < 8; ++i)
                c.ellipse(14 + i * 1.5, 22 + i, 4.2, 3.2, with_alpha(col, 200));
        else if (has_text(name, "CENTAUR"))
            c.ellipse(16, 23, 9.5, 5, with_alpha(col, 200));
        else if (has_text(name, "HOOVES"))
        {
            c.rect(11, 29, 14, 31, make_rgba(60, 40, 30));
            c.rect(18, 29, 21, 31, make_rgba(60, 40, 30));
        }
        else
        {
            // A smaller row means a taller boot, because the foot is fixed at row 31. LONG starts
            // at 24, MESH at 25, MIDDLE at 26 and a plain shoe at 28. LONG is tested first and
            // wins over the other two words.
            const int top = has_word(name, "LONG")     ? 24
                            : has_word(name, "MIDDLE") ? 26
                            : has_word(name, "MESH")   ? 25
                                                       : 28;
            c.rect(10, top, 14, 31, col);
            c.rect(18, top, 22, 31, col);
            if (has_word(name, "MESH")) // laced sandals
                for (int y = top + 1; y < 31; y += 2)
                {
                    // The laces fall on every second row below the top edge: with top at 25 they
                    // are rows 26, 28 and 30. They stop one column short on each side, so the
                    // sandal's own colour frames them.
                    c.rect(11, y, 13, y, shade(col, 0.45));
                    c.rect(19, y, 21, y, shade(col, 0.45));
                }
            if (has_word(name, "GOLD") && has_word(name, "BLUE")) // a gold cuff
            {
                // The cuff replaces the top row of each boot, so it has to come after the boots
                // are filled.
                c.rect(10, top, 14, top, make_rgba(230, 190, 40));
                c.rect(18, top, 22, top, make_rgba(230, 190, 40));
            }
        }
    }
    else if (part == "WEAPON")
        draw_weapon_shape(c, name, variant, 0.75, 14, 3); // held at the right hand
    else if (part == "OFFHAND")
    {
        if (name == "PJ")
            return; // the empty off hand: nothing to draw
        // KNIGHT is tested before SHIELD, so a shield whose name has both gets the kite shape and
        // not the round one.
        if (has_word(name, "KNIGHT"))
        {
            c.polygon({2, 13, 12, 13, 12, 20, 7, 26, 2, 20}, col); // a kite shield
            c.line(7, 14, 7, 23, 1, shade(col, 0.6));
        }
        else if (has_text(name, "SHIELD") || name == "BULLSEYE" || name == "BOROMIR")
        {
            const double r = has_word(name, "MIDDLE") ? 4.5 : 5.5;
            c.ellipse(7, 19, r, r + 1, col);
            c.ring(7, 19, r, r - 1, shade(col, 0.6));
        }
        else if (has_text(name, "BOOK"))
        {
            // The cover is filled first, then a pale strip for the page edges over its right side.
            // The strip starts one row lower, which leaves the cover visible along the top. A DIM
            // book has a darker cover.
            c.rect(3, 16, 10, 24, has_text(name, "DIM") ? shade(col, 0.6) : col);
            c.rect(9, 17, 10, 24, make_rgba(235, 230, 210));
        }
        else if (has_text(name, "FIRE") || has_text(name, "LIGHT") || has_text(name, "SPARK")
                 || has_text(name, "TORCH") || has_text(name, "LANTERN"))
        {
            c.line(7, 25, 7, 18, 2, make_rgba(140, 95, 50));
            c.ellipse(7, 16, 3, 4, with_alpha(col, 220));
        }
        else
        {
            // Whatever matched nothing above is treated as a hand weapon. It is drawn on a canvas
            // of its own so that the finished shape can be moved two columns left in one step,
            // without touching the layers already on c.
            Canvas held(32, 32);
            draw_weapon_shape(held, name, variant, 0.7, 0, 5);
            c.paste(held, -2, 0);
        }
    }
    else if (part == "FACIALHAIR")
        c.polygon({13, 10, 19, 10, 16, has_text(name, "LONG") ? 17.0 : 13.5}, col);
    else if (part == "DRACOWINGS")
    {
        // The two wings mirror each other about column 16: 11 pairs with 21, 2 with 30 and 4 with
        // 28. Change both together.
        c.polygon({11, 13, 2, 6, 4, 20}, with_alpha(col, 220));
        c.polygon({21, 13, 30, 6, 28, 20}, with_alpha(col, 220));
    }
    else if (part == "DRACOHEAD")
    {
        // The name ERROR gets a red mark in place of a head, and the return keeps the head shapes
        // from covering it.
        if (name == "ERROR")
        {
            c.text(13, 12, "!", 1, make_rgba(255, 0, 0));
            return;
        }
        // The head is centred on the same point as the doll's own head, with the snout pointing
        // right, so this layer lines up with the body beneath.
        c.ellipse(16, 8, 5, 4.5, col);
        c.polygon({16, 7, 23, 9, 16, 11}, col);
        c.line(13, 4, 11, 0, 1, shade(col, 0.6));
        c.line(19, 4, 21, 0, 1, shade(col, 0.6));
        c.set(15, 7, make_rgba(255, 220, 40));
    }
}

// The map letter stands in the cell's lower left corner, the one corner the
// dungeon view's marks leave free (attitude at the top, poison and flames at
// the right, the wound bar along the foot), just inside the cursor's frame.
constexpr int map_letter_x = 2, map_letter_y = 20;

// The outline takes a pixel around the glyph. paint_player_tile copies a window that starts one
// pixel outside map_letter_x and map_letter_y, so a change of position, scale or outline here has
// to be matched there.
void draw_map_letter(Canvas& c, const std::string& glyph, rgba col)
{
    c.text_outlined(map_letter_x, map_letter_y, glyph, 1, shade(col, 1.4), ink);
}

// The creature's map letter, as the species table gives it: 'b' for the
// giant bat, 'g' for the goblin and the hobgoblin, 'B' for the giant
// cockroach. A picture no species row names has none.
std::string creature_letter(const std::string& name)
{
    // An empty string stands for "no letter". The callers test for it before drawing, so a picture
    // without a table row simply has a bare corner.
    char glyph = 0;
    return monster_glyph(name, glyph) ? std::string(1, glyph) : std::string();
}

bool any_word(const std::string& name, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (has_word(name, w))
            return true;
    return false;
}

// A standing figure, dressed by what its name says it is; a figure with a
// colour of its own keeps it, else the bony ones are bone-white.
void humanoid(Canvas& c, const std::string& name, rgba col, bool own_colour)
{
    // These flags are independent and several can hold at once; the order of the later tests
    // decides between them. An EXECUTIONER is both big and a fighter, and a LICH is both bony and
    // a caster.
    const bool big = any_word(name, {"GIANT", "TITAN", "CYCLOPS", "ETTIN", "OGRE", "TROLL", "GOLEM",
                                     "ANTAEUS", "POLYPHEMUS", "HULK", "BALRUG", "EXECUTIONER"});
    const bool small = any_word(name, {"IMP", "GOBLIN", "KOBOLD", "QUASIT", "MANES", "LEMURE",
                                       "MIDGE", "BOGGART", "UFETUBUS", "SMALL"});
    const bool ghostly =
        any_word(name, {"GHOST", "WRAITH", "PHANTOM", "SHADOW", "SPECTRAL", "WISP", "UNSEEN"});
    const bool bony = any_word(name, {"SKELETON", "SKELETAL", "LICH", "CURSE", "REAPER"});
    const bool caster =
        any_word(name, {"WIZARD", "MAGE", "SORCERER", "PRIEST", "CONJURER", "SUMMONER",
                        "DEMONOLOGIST", "NECROMANCER", "ANNIHILATOR", "LICH", "SHAMAN"});
    // HUMAN is in this list, so a person whose name has no caster's word is given a sword and a
    // helmet.
    const bool fighter =
        any_word(name, {"WARRIOR", "KNIGHT", "FIGHTER", "SOLDIER", "WARLORD", "BLADEMASTER",
                        "GUARD", "CAPTAIN", "EXECUTIONER", "MELEE", "GUARDIAN", "HUMAN"});
    const bool fiendish = any_word(name, {"DEVIL", "FIEND", "DEMON", "IMP", "BALRUG", "HELLION",
                                          "TORMENTOR", "QUASIT", "DEMONIC", "CACODEMON", "SUN"});
    // Big wins over small when a name has words from both lists. As on the doll, X and Y scale
    // about column 16 and the floor at row 31: the head centre, row 7 at normal size, goes to 2.2
    // when big and 13 when small.
    const double s = big ? 1.2 : small ? 0.75 : 1.0;
    auto X = [&](double x) { return 16 + (x - 16) * s; };
    auto Y = [&](double y) { return 31 - (31 - y) * s; };
    // Bone white is chosen before the ghost's transparency is applied, so a bony spirit is both
    // pale and see-through. The dark shade is taken after both steps and thus follows the final
    // colour.
    if (bony && !own_colour)
        col = make_rgba(225, 220, 200);
    if (ghostly)
        col = with_alpha(col, 150);
    const rgba dark = shade(col, 0.55);
    // The lower body is chosen once. The ghost test comes last in the chain, so a ghostly centaur
    // or naga keeps its barrel or tail, while other ghosts get no legs and end in the ragged hem
    // drawn below.
    if (any_word(name, {"CENTAUR", "YAKTAUR", "NESSOS"}))
    {
        c.ellipse(X(18), Y(22), 9 * s, 4.5 * s, dark);
        for (int lx : {11, 15, 21, 25})
            c.rect(int(X(lx)), int(Y(24)), int(X(lx)) + 1, 31, dark);
    }
    else if (any_word(name, {"NAGA"}))
        for (int i = 0; i < 8; ++i)
            c.ellipse(X(14 + i * 1.6), Y(22 + i), 4, 3, dark);
    else if (any_word(name, {"MERFOLK", "MERMAID", "SIREN", "ILSUIW"}))
        c.polygon(
            {X(12), Y(21), X(20), Y(21), X(17), Y(29), X(22), Y(31), X(10), Y(31), X(15), Y(29)},
            make_rgba(60, 150, 170));
    else if (!ghostly)
    {
        c.line(X(13), Y(21), X(11), Y(30), 3.5 * s, dark);
        c.line(X(19), Y(21), X(21), Y(30), 3.5 * s, dark);
    }
    // The caster test is first, so a ghostly caster wears the whole robe and not the torn hem. The
    // robe reaches row 30 and covers the legs; the plain torso stops at row 23 and leaves them in
    // view.
    if (caster)
        c.polygon({X(11), Y(11), X(21), Y(11), X(24), Y(30), X(8), Y(30)}, col);
    else if (ghostly)
        c.polygon({X(10), Y(11), X(22), Y(11), X(24), Y(30), X(19), Y(26), X(16), Y(31), X(13),
                   Y(26), X(8), Y(30)},
                  col);
    else
        c.polygon({X(10), Y(11), X(22), Y(11), X(21), Y(23), X(11), Y(23)}, col);
    // Ribs go on rows 13, 16 and 19 before scaling. They follow the torso because the torso fill
    // would hide them.
    if (bony)
        for (int y = 13; y < 22; y += 3)
            c.line(X(12), Y(y), X(20), Y(y), 1, make_rgba(40, 35, 30));
    c.line(X(10), Y(12), X(6), Y(21), 3 * s, col);
    c.line(X(22), Y(12), X(26), Y(21), 3 * s, col);
    // Living faces are a little lighter than the torso so that the head stands out from it. Bone
    // keeps one tone and relies on its dark eyes and ribs instead.
    const rgba face = bony ? col : shade(col, 1.15);
    c.ellipse(X(16), Y(7), 5 * s, 5 * s, face);
    // The second head overlaps the first and reaches back to about column 18, where an eye
    // belongs, so it is drawn before the eyes.
    if (has_word(name, "TWO") || has_word(name, "ETTIN"))
        c.ellipse(X(22), Y(7), 4 * s, 4 * s, face);
    c.set(int(X(14)), int(Y(7)), bony ? ink : make_rgba(255, 255, 255));
    c.set(int(X(18)), int(Y(7)), bony ? ink : make_rgba(255, 255, 255));
    if (has_word(name, "CYCLOPS") || has_word(name, "POLYPHEMUS"))
        c.ellipse(X(16), Y(7), 1.5, 1.5, make_rgba(255, 255, 255));
    // The marks of a people: orcish tusks, elven and goblin ears, a gnoll's
    // muzzle, a troll's claws.
    if (has_word(name, "ORC"))
    {
        c.set(int(X(14)), int(Y(10)), make_rgba(245, 240, 220));
        c.set(int(X(18)), int(Y(10)), make_rgba(245, 240, 220));
    }
    if (has_word(name, "ELF"))
    {
        c.polygon({X(11.5), Y(6), X(8.5), Y(3), X(11.5), Y(8.5)}, face);
        c.polygon({X(20.5), Y(6), X(23.5), Y(3), X(20.5), Y(8.5)}, face);
    }
    if (any_word(name, {"GOBLIN", "HOBGOBLIN"}))
    {
        // Goblin ears stick out nearly level, with tips at column 7 and row 5. The elven ones
        // above rise to row 3, which tells the two peoples apart at this size.
        c.polygon({X(11.5), Y(6), X(7), Y(5), X(11.5), Y(8.5)}, face);
        c.polygon({X(20.5), Y(6), X(25), Y(5), X(20.5), Y(8.5)}, face);
    }
    if (has_word(name, "GNOLL"))
        c.polygon({X(19), Y(6), X(25), Y(8), X(19), Y(10)}, face);
    if (has_word(name, "TROLL"))
        for (int side : {-1, 1})
            for (int k = -1; k <= 1; ++k)
                c.line(X(16 + side * 10), Y(21), X(16 + side * 10 + k), Y(24), 0.8,
                       make_rgba(230, 225, 200));
    // At normal size the horn tips lie at row -1, above the cell, so these lines rely on Canvas
    // taking coordinates outside its bounds. The last line is a tail.
    if (fiendish)
    {
        c.line(X(12.5), Y(4), X(10), Y(-1), 1.5, make_rgba(230, 220, 190));
        c.line(X(19.5), Y(4), X(22), Y(-1), 1.5, make_rgba(230, 220, 190));
        c.line(X(20), Y(23), X(27), Y(28), 1.2, dark);
    }
    if (any_word(name, {"ANGEL", "DAEVA", "HARPY", "GARGOYLE", "AZRAEL", "HELLWING"}))
    {
        // The wings are painted after the torso and lie over the shoulders, translucent so that
        // the arms still show behind them.
        c.polygon({X(11), Y(13), X(1), Y(4), X(4), Y(20)}, with_alpha(shade(col, 1.3), 210));
        c.polygon({X(21), Y(13), X(31), Y(4), X(28), Y(20)}, with_alpha(shade(col, 1.3), 210));
    }
    // A figure carries one kind of gear, the first that fits: a staff, then a sword, then a great
    // club, then a bow. A big fighter therefore has a sword and no club. The bow is eight short
    // strokes that follow an arc from -1.2 to 1.2 radians, 5 columns by 8 rows, beside the right
    // hand.
    if (caster)
    {
        c.line(X(26), Y(29), X(27), Y(6), 1.5, make_rgba(140, 95, 50));
        c.ellipse(X(27), Y(5), 2, 2, shade(col, 1.5));
        c.polygon({X(16), Y(-2), X(21), Y(4), X(11), Y(4)}, shade(col, 0.8));
    }
    else if (fighter)
    {
        c.line(X(26), Y(21), X(30), Y(9), 2, make_rgba(200, 205, 215));
        c.ellipse(X(16), Y(4.5), 5.2 * s, 3 * s, make_rgba(170, 170, 180));
    }
    else if (big && !any_word(name, {"GOLEM", "BALRUG", "CYCLOPS", "POLYPHEMUS"}))
        c.line(X(25), Y(22), X(29), Y(8), 3, make_rgba(130, 90, 50)); // a great club
    else if (any_word(name, {"ARCHER"})
             || (any_word(name, {"CENTAUR", "YAKTAUR"}) && !has_word(name, "MELEE")))
        for (int i = 0; i < 8; ++i)
            c.line(X(27) + 5 * std::cos(-1.2 + i * 0.3), Y(16) + 8 * std::sin(-1.2 + i * 0.3),
                   X(27) + 5 * std::cos(-0.9 + i * 0.3), Y(16) + 8 * std::sin(-0.9 + i * 0.3), 1.2,
                   make_rgba(150, 100, 50));
}

// plan_of picks one of these from the name, and the switch in draw_creature draws it. A new plan
// needs a case there as well as a word list in plan_of.
enum class body_plan
{
    crawler,
    flyer,
    swimmer,
    serpent,
    blob,
    biped,
    quadruped,
};

// The lists are tried in order and the first hit decides, so the order is part of the result. A
// name with both BRAIN and WORM is a serpent, because that list stands above the blobs.
body_plan plan_of(const std::string& name)
{
    if (any_word(name, {"BAT", "BUTTERFLY", "BEE", "BUMBLEBEE", "WASP", "BLOWFLY", "MOSQUITO",
                        "MOTH", "MIDGE", "HELLWING"}))
        return body_plan::flyer;
    if (any_word(name, {"FISH", "EEL", "SHARK", "JELLYFISH", "GOLDFISH"}))
        return body_plan::swimmer;
    if (any_word(name, {"SNAKE", "WORM", "LARVA", "CENTIPEDE", "SLUG", "SNAIL", "SERPENT"}))
        return body_plan::serpent;
    if (any_word(name, {"ANT", "BEETLE", "COCKROACH", "SPIDER", "SCORPION", "MITE", "REDBACK",
                        "CRAWLER", "BUG"}))
        return body_plan::crawler;
    // Besides the listed words, a name that ends in _DEATH counts as a blob. The length test comes
    // first because size() is unsigned: for a name under six letters, size() - 6 would wrap to a
    // huge position and compare would throw.
    if (any_word(name,
                 {"VORTEX",  "VAPOUR",   "ELEMENTAL",   "LIGHTNING", "ORB",         "EYE",
                  "EYEBALL", "OOZE",     "JELLY",       "BRAIN",     "SPAWN",       "AMOEBA",
                  "FUNGUS",  "PLANT",    "COB",         "THING",     "BLOB",        "LUMP",
                  "SPORE",   "MUSHROOM", "DISSOLUTION", "HORROR",    "ABOMINATION", "MONSTROSITY",
                  "SKULL",   "TOE",      "CREATURE",    "CACODEMON", "NEQOXEC",     "LOROCYPROCA",
                  "MNOLEG",  "GLOORX"})
        || (name.size() > 6 && name.compare(name.size() - 6, 6, "_DEATH") == 0))
        return body_plan::blob;
    if (any_word(name, {"JACKAL", "HOUND",     "WARG",    "DOG",        "WOLF",      "HOG",
                        "RAT",    "QUOKKA",    "BEAR",    "SHEEP",      "YAK",       "LIZARD",
                        "GECKO",  "IGUANA",    "NEWT",    "GILA",       "KOMODO",    "DRAGON",
                        "DRAKE",  "FIREDRAKE", "HYDRA",   "FROG",       "RIBBIT",    "SALAMANDER",
                        "WYVERN", "LINDWURM",  "GRIFFON", "HIPPOGRIFF", "MANTICORE", "SPHINX",
                        "BEAST",  "XTAHUA",    "TIAMAT"}))
        return body_plan::quadruped;
    // Everything unlisted is drawn as a person, so a new animal needs a word in one of the lists
    // above or it will stand on two legs.
    return body_plan::biped;
}
} // namespace

// How big a creature stands in its cell, against the usual 1.
static double creature_size(const std::string& name)
{
    // These words give 0.65, or 0.82 if the name also has a word for a large kind: a plain RAT
    // stands at 0.65 and a GIANT_BAT at 0.82. This list is read before the next one, so it decides
    // for names that match both.
    static const char* tiny[] = {
        "RAT",       "BAT",      "NEWT",    "GECKO",     "MITE",      "BEE",    "BUMBLEBEE",
        "BLOWFLY",   "MOSQUITO", "LARVA",   "BUTTERFLY", "QUOKKA",    "IMP",    "WASP",
        "FROG",      "EYEBALL",  "WORM",    "ANT",       "COCKROACH", "LIZARD", "IGUANA",
        "CENTIPEDE", "SPIDER",   "REDBACK", "SCORPION",  "BEETLE",    "SNAIL",  "SLUG"};
    static const char* small[] = {"KOBOLD",   "GOBLIN",   "JACKAL", "GNOME",
                                  "HALFLING", "SPRIGGAN", "HOG",    "SHEEP"};
    // The scale is meant for monsters alone; every other picture stays at full size.
    if (!starts_with(name, "MONS_"))
        return 1.0;
    for (const char* w : tiny)
        if (has_word(name, w))
            return has_word(name, "GIANT") || has_word(name, "KILLER") || has_word(name, "SOLDIER")
                           || has_word(name, "QUEEN") || has_word(name, "BOULDER")
                           || has_word(name, "ELEPHANT")
                       ? 0.82
                       : 0.65;
    for (const char* w : small)
        if (has_word(name, w))
            return has_word(name, "BIG") ? 0.9 : 0.8;
    return 1.0;
}

// Picks a colour, draws the body for its plan, adds the grain, then the letter. Coordinates are
// for a 32 by 32 cell. The drawing depends only on its arguments and the species table, and
// paint_player_tile counts on that when it draws the same creature twice.
void draw_creature(Canvas& c, const std::string& name, int variant, bool letter)
{
    // The species table's colour; a monster without one (or with a random
    // one) takes the colour its name says, else one of its own.
    rgba col;
    // The flag matters beyond the colour itself: with it, bony figures are not whitened, variants
    // are not tinted, and the grain at the end is applied.
    const bool own_colour = monster_colour(name, col);
    if (!own_colour)
    {
        // Variant 0 keeps the base colour. Any other variant is mixed with a colour hashed from
        // the name and the variant number, so variants of a creature without a table colour differ
        // in hue.
        col = named_colour(name, hashed_colour(name));
        if (variant)
            col = mix(col, hashed_colour(name + std::to_string(variant)), 0.6);
    }
    const rgba dark = shade(col, 0.55);
    std::mt19937 rng(name_seed(name, variant));
    switch (plan_of(name))
    {
    case body_plan::flyer:
        // The wings, the most of a flier, in its colour; the body darker.
        c.polygon({16, 14, 3, 5, 5, 22}, with_alpha(col, 220));
        c.polygon({16, 14, 29, 5, 27, 22}, with_alpha(col, 220));
        // The body comes after the wings and covers the point where they meet at row 14.
        c.ellipse(16, 17, 4, 8, shade(col, 0.8));
        break;
    case body_plan::swimmer:
        c.ellipse(15, 16, 11, 6.5, col);
        c.polygon({24, 16, 31, 9, 31, 23}, dark);
        break;
    case body_plan::serpent:
        // Fourteen overlapping ellipses follow a sine wave, alternating in tone to suggest rings.
        // The head continues the wave at step 14, row 23.1, so it meets the end of the body;
        // change the 0.6 in both places.
        for (int i = 0; i < 14; ++i)
            c.ellipse(4 + i * 1.8, 18 + 6 * std::sin(i * 0.6), 3.6, 3.6,
                      i % 2 ? col : shade(col, 0.9));
        c.ellipse(28, 18 + 6 * std::sin(14 * 0.6), 4, 3.5, col);
        break;
    case body_plan::crawler:
        for (int i = 0; i < 3; ++i)
        {
            // Each pass draws one lower and one upper leg from a shared root at column 10, 16 or
            // 22. The legs come before the body, which hides the roots.
            c.line(10 + i * 6, 17, 5 + i * 8, 28, 1.2, dark);
            c.line(10 + i * 6, 17, 7 + i * 8, 7, 1.2, dark);
        }
        c.ellipse(10, 17, 5, 4.5, col);
        c.ellipse(19, 17, 6, 5, col);
        c.ellipse(26, 16, 3.5, 3.5, dark);
        break;
    case body_plan::blob:
        c.ellipse(16, 17, 12, 12, with_alpha(col, 230));
        c.ellipse(12, 12, 3, 3, with_alpha(shade(col, 1.4), 200));
        break;
    case body_plan::quadruped:
    {
        if (has_word(name, "HYDRA"))
        {
            // One neck and head for each head the hydra has.
            const int heads = variant + 1;
            for (int i = 0; i < heads; ++i)
            {
                // A single head goes to column 16, and treating it apart also avoids a division by
                // zero. Otherwise the heads spread evenly from column 6 to 26: three heads stand
                // at 6, 16 and 26, on rows 5, 8 and 5.
                const double hx = 6 + (heads == 1 ? 10 : i * 20.0 / (heads - 1));
                const double hy = 5 + (i % 2) * 3;
                c.line(16, 18, hx, hy, 2, dark);
                c.ellipse(hx, hy, 2.5, 2, col);
            }
            // The body covers the point at row 18 where all the necks begin, so it has to follow
            // them.
            c.ellipse(16, 21, 9, 6, col);
            for (int lx : {9, 13, 18, 22})
                c.rect(lx, 25, lx + 2, 30, dark);
            // This leaves the switch and not the function, so the hydra still gets its grain and
            // its letter. The lizard and frog branches end the same way.
            break;
        }
        if (any_word(name, {"LIZARD", "GECKO", "IGUANA", "NEWT", "GILA", "KOMODO", "SALAMANDER"}))
        {
            // Low and long, legs splayed, a tapering tail.
            c.polygon({2, 20, 9, 18, 9, 22}, col);
            c.ellipse(16, 20, 9, 4, col);
            for (int lx : {9, 20})
            {
                // Each pass makes a pair of legs that lean apart: from 9 the feet land at columns
                // 6 and 14, from 20 at 17 and 25.
                c.line(lx, 21, lx - 3, 27, 1.6, dark);
                c.line(lx + 2, 21, lx + 5, 27, 1.6, dark);
            }
            c.ellipse(26, 18, 4.5, 3, col);
            c.set(27, 17, ink);
            if (has_word(name, "GILA") || has_word(name, "SALAMANDER"))
                for (int x = 10; x < 23; x += 4)
                    c.ellipse(x, 19, 1.3, 1, shade(col, 1.5));
            break;
        }
        if (any_word(name, {"FROG", "RIBBIT"}))
        {
            // Squat, with folded hind legs and bulging eyes.
            c.ellipse(16, 21, 9, 6, col);
            c.ellipse(7, 25, 4, 3, dark);
            c.ellipse(25, 25, 4, 3, dark);
            c.ellipse(12, 14, 2.5, 2.5, col);
            c.ellipse(20, 14, 2.5, 2.5, col);
            c.set(12, 14, ink);
            c.set(20, 14, ink);
            break;
        }
        // What follows is the shared four-legged build, facing right with its head at column 25,
        // row 12. The ears, muzzles and horns below are placed by that head, so moving it means
        // moving them.
        const bool bulky = any_word(name, {"BEAR", "YAK", "BEAST", "SPHINX"});
        c.ellipse(15, 18, bulky ? 11 : 10, bulky ? 7.5 : 6, col);
        for (int lx : {8, 12, 18, 22})
            c.rect(lx, 22, lx + 2, bulky ? 30 : 29, dark);
        c.ellipse(25, 12, 5, 4.5, col);
        c.set(26, 11, ink); // the eye
        if (any_word(name, {"JACKAL", "HOUND", "WARG", "DOG", "WOLF"}))
        {
            c.polygon({22, 9, 23, 3, 26, 8}, col);        // pointed ears
            c.polygon({25.5, 12, 31, 13, 26, 15.5}, col); // the muzzle
            c.line(5, 16, 1, 11, 1.8, col);               // a raised tail
        }
        else if (has_word(name, "RAT"))
        {
            c.ellipse(23, 8.5, 1.8, 1.8, shade(col, 1.2)); // round ears
            // Six short strokes step down and to the left, from column 5, row 19 to about column
            // 0.8, row 25. Each one overlaps the next, so the tail has no gaps.
            for (int i = 0; i < 6; ++i)
                c.line(5 - i * 0.6, 19 + i, 4.4 - (i + 1) * 0.6, 20 + i, 1, shade(col, 1.2));
        }
        else if (has_word(name, "BEAR"))
        {
            c.ellipse(22, 8, 2, 2, col);
            c.ellipse(28, 8, 2, 2, col);
            c.ellipse(29, 13.5, 2, 1.5, shade(col, 0.7)); // the snout
        }
        else if (any_word(name, {"YAK", "SHEEP"}))
        {
            const rgba horn = make_rgba(230, 220, 190);
            if (has_word(name, "YAK"))
            {
                c.line(22, 9, 19, 4, 1.5, horn);
                c.line(28, 9, 31, 4, 1.5, horn);
                c.rect(10, 22, 20, 25, shade(col, 0.8)); // shaggy fringe
            }
            else
            {
                // A sheep has one curled horn, then six tufts along the back at columns 8 to 23,
                // alternating between rows 14 and 16.
                c.ring(21.5, 10, 2.5, 1.3, horn);
                for (int i = 0; i < 6; ++i)
                    c.ellipse(8 + i * 3, 14 + (i % 2) * 2, 2.5, 2.5, shade(col, 1.2)); // fleece
            }
        }
        else if (has_word(name, "HOG"))
        {
            c.ellipse(30, 13.5, 2, 2, shade(col, 0.75));         // the snout
            c.line(27, 15, 29, 12, 1, make_rgba(240, 240, 230)); // a tusk
            c.polygon({22, 9, 23, 5, 25, 8.5}, col);
        }
        else if (any_word(name, {"QUOKKA"}))
        {
            c.ellipse(23, 8, 1.8, 2.2, col);
            c.line(5, 22, 2, 27, 2, col); // a short heavy tail
        }
        // Wings are added apart from the chain above, so they do not depend on which head marks
        // were drawn. The test is has_text and not has_word, so that a joined name such as
        // FIREDRAKE can match DRAKE.
        if (has_text(name, "DRAGON") || has_text(name, "DRAKE") || has_text(name, "WYVERN")
            || has_text(name, "GRIFFON") || has_text(name, "HIPPOGRIFF")
            || has_text(name, "MANTICORE"))
            c.polygon({14, 13, 5, 1, 20, 10}, with_alpha(shade(col, 1.3), 220));
        break;
    }
    case body_plan::biped:
        humanoid(c, name, col, own_colour);
        break;
    }
    // Two kinds of one colour and build differ in a few darker flecks of
    // their own on the body, too small to change the colour it shows; and
    // the whole body has a grain of light and shade, so it is never one flat
    // colour of the text palette, which the minimap and the panels use.
    if (own_colour)
    {
        // Each variant has a grain of its own, so that variants of one
        // colour differ without a tint over the letter.
        const uint32_t marks = name_seed(name, variant);
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
            {
                const rgba p = c.get(x, y);
                // The hash depends only on the seed and the pixel's place, so a tile comes out the
                // same on every run. Unsigned arithmetic is used because its overflow is defined
                // to wrap.
                uint32_t h = marks ^ (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
                h = (h ^ (h >> 13)) * 0x5bd1e995u;
                // Empty pixels are skipped so that the background stays clear, and the old alpha
                // is put back after shading. The factor runs from 0.84 to just under 1: a
                // remainder of 500 gives 0.92.
                if (p.a != 0)
                    c.set(x, y,
                          with_alpha(shade(p, 0.84 + 0.16 * ((h >> 8) % 1000) / 1000.0), p.a));
            }
        for (int i = 0; i < 4; ++i)
        {
            // Each fleck takes its place from other bits of the seed: columns 8 to 23, rows 10 to
            // 23. The largest shift is 28, within the 32 bits; a fifth fleck would shift too far.
            const int x = 8 + int((marks >> (i * 8)) % 16),
                      y = 10 + int((marks >> (i * 8 + 4)) % 14);
            // A fleck that falls on an empty or thin pixel is dropped, so a creature may show
            // fewer than four.
            if (c.get(x, y).a > 200)
                c.set(x, y, shade(c.get(x, y), 0.7));
        }
    }
    // The letter it shows on the text map keeps every monster nameable at a
    // glance.
    const std::string glyph = creature_letter(name);
    // The letter goes on last so that neither the body nor the grain touches it. Passing false
    // gives the bare body that paint_player_tile shrinks.
    if (letter && !glyph.empty())
    {
        draw_map_letter(c, glyph, col);
    }
    (void)rng;
}

namespace
{
// A draconian's body in its colour, the variants in the order the monster
// tile cache picks them: plain, black, yellow, green, mottled, pale, purple,
// red, white. The colour is the species' own on the text map (a black
// draconian's blue there is drawn nearly black), and the corner shows the
// draconians' map letter.
void draconian_body(Canvas& c, int variant)
{
    static const char* species[] = {
        "MONS_DRACONIAN",        "MONS_BLACK_DRACONIAN",   "MONS_YELLOW_DRACONIAN",
        "MONS_GREEN_DRACONIAN",  "MONS_MOTTLED_DRACONIAN", "MONS_PALE_DRACONIAN",
        "MONS_PURPLE_DRACONIAN", "MONS_RED_DRACONIAN",     "MONS_WHITE_DRACONIAN"};
    // The remainder keeps the index inside the nine entries, so variant 10 is the black draconian
    // again. An added species must change the 9 too.
    const std::string kind = species[variant % 9];
    rgba col = make_rgba(150, 110, 60);
    // The result is not checked: the brown set above is what shows if the table leaves col alone.
    monster_colour(kind, col);
    if (kind == "MONS_BLACK_DRACONIAN")
        col = shade(col, 0.45);
    body_figure(c, "DRACONIAN", 0);
    // This has the same corners as the undershirt in body_figure at scale 1, so it covers it
    // exactly. A change to the doll's torso must be made here as well.
    c.polygon({11, 12, 21, 12, 20, 21, 12, 21}, col);
    c.ellipse(head_x, head_y, head_r + 0.5, head_r, col);
    c.polygon({16, 7, 22, 9, 16, 11}, col);
    // Three spots: two on row 14.5 at columns 13 and 17.5, and one on row 18 at column 15.
    if (kind == "MONS_MOTTLED_DRACONIAN")
        for (const double x : {13.0, 17.5, 15.0})
            c.ellipse(x, x == 15.0 ? 18 : 14.5, 1.2, 1.2, shade(col, 0.6));
    const std::string glyph = creature_letter(kind);
    if (!glyph.empty())
        draw_map_letter(c, glyph, col);
}

// A draconian's calling, drawn over its body: the gear of the calling,
// leaving the body's colour to show at the head, the arms and the legs.
void draconian_job(Canvas& c, const std::string& name)
{
    // The first calling word found decides the gear, and a name with none of them leaves the
    // canvas as it was.
    const rgba gold = make_rgba(230, 190, 40), steel = make_rgba(175, 180, 190);
    // The robe starts at row 17 with a darker belt, so the chest stays free for a sign. Each
    // caster calls this first and draws its own mark afterwards, or the robe would cover part of
    // it.
    auto robe = [&](rgba col)
    {
        c.polygon({12, 17, 20, 17, 22, 28, 10, 28}, col); // a robe from the waist down
        c.rect(12, 17, 20, 18, shade(col, 0.6));
    };
    if (has_word(name, "KNIGHT"))
    {
        c.polygon({11, 12, 21, 12, 20, 21, 12, 21}, steel); // breastplate and helm
        c.line(16, 12, 16, 21, 1, shade(steel, 0.7));
        c.ellipse(16, 5, 5, 2.5, steel);
        c.line(24, 8, 24, 22, 1.5, steel); // a sword at the right hand
        c.line(22, 18, 26, 18, 1.5, gold);
    }
    else if (has_word(name, "MONK"))
    {
        c.line(11, 12, 21, 21, 2, make_rgba(230, 120, 30)); // a sash
        c.rect(11, 20, 21, 21, make_rgba(230, 120, 30));
        c.ellipse(8, 21.5, 2, 2, make_rgba(240, 235, 220)); // wrapped fists
        c.ellipse(24, 21.5, 2, 2, make_rgba(240, 235, 220));
    }
    else if (has_word(name, "CALLER"))
    {
        robe(make_rgba(40, 110, 60));
        c.line(24, 21, 28, 14, 2, make_rgba(230, 220, 190)); // a calling horn
        c.ellipse(28, 13.5, 1.8, 1.8, make_rgba(230, 220, 190));
    }
    else if (has_word(name, "ZEALOT"))
    {
        robe(make_rgba(235, 235, 225));
        c.line(16, 13, 16, 19, 1.5, gold); // a holy sign on the chest
        c.line(14, 15, 18, 15, 1.5, gold);
    }
    else if (has_word(name, "SHIFTER"))
    {
        robe(make_rgba(120, 60, 170));
        c.ring(16, 16, 3.5, 2.3, make_rgba(230, 160, 255)); // a twist of space
    }
    else if (has_word(name, "ANNIHILATOR"))
    {
        robe(make_rgba(45, 30, 40));
        c.ellipse(25, 18, 2.5, 2.5, make_rgba(255, 240, 120)); // a crackle of force
        c.line(25, 18, 29, 13, 1, make_rgba(255, 240, 120));
    }
    else if (has_word(name, "SCORCHER"))
    {
        robe(make_rgba(150, 30, 20));
        c.ellipse(25, 18, 2.5, 3.5, make_rgba(240, 110, 20)); // a flame in the hand
        c.ellipse(25, 19, 1.2, 1.8, make_rgba(255, 220, 80));
    }
}
} // namespace

// A named part means a doll layer and goes to paint_part. Without one the name decides: demon and
// draconian pieces by prefix, then a few exact names, and everything left is drawn as a creature.
// The special names must be caught before that last step, which would make figures of them.
void paint_player_tile(Canvas& c, const std::string& name, const std::string& part, int variant,
                       int variants)
{
    if (!part.empty())
    {
        paint_part(c, part, name, variant, variants);
        return;
    }
    if (starts_with(name, "DEMON_"))
    {
        // Demon pieces stand in a 32 by 48 cell: wings behind, body, head on top.
        const rgba col = hashed_colour(name + std::to_string(variant));
        if (has_text(name, "WINGS"))
        {
            // Higher variants have wider wings with lower tips. Variant 0 spans columns 6 to 26
            // with tips at row 6; variant 4 spans 0 to 32 with tips at row 10.
            const double span = 10 + variant * 1.5;
            c.polygon({16, 22, 16 - span, 6.0 + variant, 5, 34}, with_alpha(col, 220));
            c.polygon({16, 22, 16 + span, 6.0 + variant, 27, 34}, with_alpha(col, 220));
        }
        else if (has_text(name, "BODY"))
        {
            // The hem changes with the variant in a cycle of three, from columns 8 to 24 up to 6
            // to 26. Legs and arms keep their places.
            c.polygon({9, 20, 23, 20, 24.0 + variant % 3, 36, 8.0 - variant % 3, 36}, col);
            c.line(12, 36, 10, 47, 3.5, shade(col, 0.7));
            c.line(20, 36, 22, 47, 3.5, shade(col, 0.7));
            c.line(9, 21, 4, 33, 3, col);
            c.line(23, 21, 28, 33, 3, col);
        }
        else
        {
            // The radius cycles through 5 to 9, and odd variants also have horns, so ten variants
            // pass before size and horns repeat together.
            const double r = 5 + (variant % 5);
            c.ellipse(16, 14, r, r * 0.9, col);
            c.ellipse(14, 13, 1, 1, make_rgba(255, 230, 60));
            c.ellipse(18, 13, 1, 1, make_rgba(255, 230, 60));
            if (variant % 2)
            {
                c.line(12, 10, 9, 3, 1.5, make_rgba(230, 220, 190));
                c.line(20, 10, 23, 3, 1.5, make_rgba(230, 220, 190));
            }
        }
        return;
    }
    if (starts_with(name, "DRACO_"))
    {
        // For the base, variant picks the species and so the colour. The other pieces are
        // callings, chosen by name alone, and are meant to be stacked on it.
        if (name == "DRACO_BASE")
            draconian_body(c, variant);
        else
            draconian_job(c, name);
        return;
    }
    if (name == "PLAYER")
    {
        body_figure(c, "HUMAN", 0);
        return;
    }
    // These names are no creatures with a look of their own, so they get a grey disc with a sign:
    // a star for the test spawner and a question mark for the rest.
    if (name == "MONS_UNKNOWN" || name == "MCACHE_START" || name == "MONS_PROGRAM_BUG"
        || name == "MONS_TEST_SPAWNER")
    {
        c.ellipse(16, 16, 11, 11, make_rgba(90, 90, 100, 200));
        c.text_outlined(14, 13, name == "MONS_TEST_SPAWNER" ? "*" : "?", 1,
                        make_rgba(255, 255, 255), ink);
        return;
    }
    // Small creatures stand smaller in their cell, so a rat never looks as
    // big as a bear; the letter stays full size.
    const double size = creature_size(name);
    if (size >= 1.0)
    {
        draw_creature(c, name, variant);
        return;
    }
    // The creature is drawn twice, without and with its letter. The two drawings are otherwise
    // identical, so pixels that differ belong to the letter and can be copied at full size after
    // the body has been shrunk. Any randomness in draw_creature between two calls would leak body
    // pixels into the corner.
    Canvas body(32, 32), letter(32, 32);
    draw_creature(body, name, variant, false);
    draw_creature(letter, name, variant, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // Works backwards from each target pixel's centre to its source, so the shrunk body
            // has no holes. Column 16 and row 31 stay fixed, which keeps the feet on the floor: at
            // 0.65, row 31 reads row 31 but row 0 reads row -16. Rounding by floor matters, since
            // a plain cast would fold row -1 onto row 0. Canvas::get must give a clear pixel
            // outside the body.
            const int sx = int(std::floor(16 + (x + 0.5 - 16) / size));
            const int sy = int(std::floor(31 + (y + 0.5 - 31) / size));
            c.blend(x, y, body.get(sx, sy));
        }
    // The letter: whatever the full drawing adds over the bare body.
    for (int y = map_letter_y - 1; y <= map_letter_y + glyph_height; ++y)
        for (int x = map_letter_x - 1; x <= map_letter_x + 5; ++x)
            if (!(letter.get(x, y) == body.get(x, y)))
                c.set(x, y, letter.get(x, y));
}

Canvas paint_icon()
{
    Canvas c(32, 32);
    c.ellipse(16, 16, 15.5, 15.5, make_rgba(30, 20, 15));
    c.ring(16, 16, 15.5, 13.5, make_rgba(200, 120, 40));
    // An ember: a flame over glowing coals.
    c.ellipse(16, 18, 8, 10, make_rgba(230, 90, 20));
    // The flame is built from the outside in, each ellipse smaller, lower and brighter than the
    // last, so the glow is strongest near the coals.
    c.ellipse(16, 20, 5, 7, make_rgba(255, 190, 60));
    c.ellipse(16, 22, 2.5, 3.5, make_rgba(255, 250, 200));
    c.polygon({10, 14, 16, 2, 22, 14}, make_rgba(230, 90, 20));
    return c;
}

Canvas paint_title(const std::vector<Canvas>& samples)
{
    const int w = 640, h = 480;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Distance is measured in half widths, so the glow is round and reaches full dark at
            // the left and right edges. The corners come to 1.25, which is why the value is
            // clamped before mixing.
            const double d = std::hypot(x - w / 2.0, y - h / 2.0) / (w / 2.0);
            c.set(x, y, mix(make_rgba(40, 28, 22), make_rgba(5, 4, 6), std::clamp(d, 0.0, 1.0)));
        }
    // A strip of the game's own tiles along the foot of the picture.
    int x = 16;
    for (const Canvas& s : samples)
    {
        // Each pixel is drawn as a 2 by 2 block: k from 0 to 3 gives the offsets (0,0), (1,0),
        // (0,1) and (1,1). Blending lets the backdrop show through the clear parts of a tile.
        for (int yy = 0; yy < s.height(); ++yy)
            for (int xx = 0; xx < s.width(); ++xx)
                for (int k = 0; k < 4; ++k)
                    c.blend(x + xx * 2 + k % 2, h - 96 + yy * 2 + k / 2, s.get(xx, yy));
        // A 32-pixel tile takes 64 columns and a gap of 8. The loop stops once another of that
        // width would pass the right edge: x goes 16, 88, 160 and so on, and reaches 592 after
        // eight tiles. An empty list just leaves the strip out.
        x += s.width() * 2 + 8;
        if (x > w - 64)
            break;
    }
    const std::string title = "YOREL";
    const int scale = 12;
    const int tx = (w - text_width(title, scale)) / 2;
    // The shadow is laid from the farthest copy to the nearest. The copies are translucent and
    // pile up where they overlap, so it is deepest close to the letters, which are drawn over it
    // next.
    for (int i = 6; i >= 1; --i)
        c.text(tx + i, 90 + i, title, scale, make_rgba(60, 20, 5, 120));
    c.text(tx, 90, title, scale, make_rgba(235, 150, 40));
    c.text(tx + 2, 92, title, scale, make_rgba(255, 200, 90, 90));
    const std::string sub = "PRESS ANY KEY";
    c.text((w - text_width(sub, 3)) / 2, 300, sub, 3, make_rgba(200, 190, 170));
    c.set(0, 0, c.get(0, 0));
    // Three flat ellipses of shrinking size and rising alpha, 40, 70 and 100, share one centre, so
    // the line of light is brightest in the middle and fades outwards.
    for (int i = 0; i < 3; ++i)
        c.ellipse(w / 2.0, 240, 90 - i * 20, 6 - i * 2, make_rgba(255, 160, 50, 40 + i * 30));
    (void)pi;
    return c;
}
