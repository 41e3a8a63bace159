// Foreground pictures: items of every class, corpses, bolts, clouds, marks of
// unseen things, liquid masks, cursors, status marks, digits and slot frames.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
constexpr double pi = 3.14159265358979;
const rgba outline = make_rgba(15, 12, 10);
const rgba steel = make_rgba(195, 200, 210);
const rgba wood = make_rgba(140, 95, 50);

// Stable variant colours for the appearance blocks.
rgba variant_colour(int v)
{
    static const rgba table[] = {
        make_rgba(220, 40, 40),  make_rgba(50, 90, 230),   make_rgba(40, 180, 60),
        make_rgba(230, 210, 50), make_rgba(200, 60, 200),  make_rgba(40, 200, 210),
        make_rgba(240, 140, 30), make_rgba(235, 235, 235), make_rgba(70, 60, 70),
        make_rgba(150, 90, 40),  make_rgba(120, 200, 120), make_rgba(250, 150, 190),
        make_rgba(130, 60, 190), make_rgba(170, 170, 175), make_rgba(110, 20, 20),
        make_rgba(20, 90, 90),
    };
    return table[v % 16];
}

// Draws a picture made at 32 by 32 into c, scaled and moved.
void place_scaled(Canvas& c, const Canvas& src, double scale, double dx, double dy)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            const int sx = int(std::floor((x - dx) / scale)),
                      sy = int(std::floor((y - dy) / scale));
            if (sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height())
                c.blend(x, y, src.get(sx, sy));
        }
}

// A thin dark rim around everything drawn so far keeps shapes readable on
// any floor.
void add_outline(Canvas& c)
{
    Canvas copy = c;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            if (copy.get(x, y).a != 0)
                continue;
            int near = 0;
            for (int d = 0; d < 4; ++d)
            {
                const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                if (copy.get(nx, ny).a > 100)
                    ++near;
            }
            if (near)
                c.set(x, y, with_alpha(outline, 200));
        }
}

enum class weapon_kind
{
    sword,
    axe,
    mace,
    polearm,
    staff,
    bow,
    whip,
};

weapon_kind kind_of(const std::string& name)
{
    for (const char* w : {"BOW", "LONGBOW", "CROSSBOW", "SLING", "BLOWGUN", "SNIPER"})
        if (has_text(name, w))
            return weapon_kind::bow;
    for (const char* w : {"WHIP", "SERPENT"})
        if (has_text(name, w))
            return weapon_kind::whip;
    for (const char* w : {"SPEAR", "TRIDENT", "HALBERD", "SCYTHE", "GLAIVE", "BARDICHE", "LAJATANG",
                          "LANCE", "PIKE", "HOOK", "FORK", "SICKLE", "PICK", "OCTOPUS"})
        if (has_text(name, w))
            return weapon_kind::polearm;
    for (const char* w : {"AXE", "BATTLEAXE", "EXECUTIONER", "ARGA"})
        if (has_text(name, w))
            return weapon_kind::axe;
    for (const char* w : {"MACE", "FLAIL", "FRAIL", "MORNINGSTAR", "EVENINGSTAR", "HAMMER", "CLUB",
                          "ANKUS", "SCEPTRE", "NUNCHAKU", "STICK", "BRILLIANCE", "SKULLCRUSHER"})
        if (has_text(name, w))
            return weapon_kind::mace;
    for (const char* w : {"STAFF", "ROD_", "ELEMENTAL", "QUARTERSTAFF"})
        if (has_text(name, w))
            return weapon_kind::staff;
    return weapon_kind::sword;
}

void weapon_at_full_size(Canvas& c, const std::string& name, int variant)
{
    const rgba metal = named_colour(
        name, has_text(name, "DEMON") || has_text(name, "BLACK") ? make_rgba(90, 80, 110) : steel);
    const rgba handle = has_text(name, "ORC") ? make_rgba(90, 60, 30) : wood;
    const double tilt = variant % 2 ? 3 : 0;
    switch (kind_of(name))
    {
    case weapon_kind::bow:
        if (has_text(name, "CROSSBOW"))
        {
            c.line(8, 24, 24, 8, 3, handle);
            c.line(6, 12, 20, 26, 2, metal);
            c.line(6, 12, 24, 8, 1, make_rgba(230, 230, 210));
        }
        else if (has_text(name, "SLING"))
        {
            c.line(8, 6, 16, 22, 1.5, handle);
            c.line(24, 6, 16, 22, 1.5, handle);
            c.ellipse(16, 23, 4, 3, make_rgba(110, 70, 40));
        }
        else if (has_text(name, "BLOWGUN"))
            c.line(5, 27, 27, 5, 3, handle);
        else
        {
            for (int i = 0; i < 16; ++i)
            {
                const double a0 = -pi / 2.4 + i * (pi / 1.2) / 16, a1 = a0 + (pi / 1.2) / 16;
                c.line(8 + 14 * std::cos(a0), 16 + 14 * std::sin(a0), 8 + 14 * std::cos(a1),
                       16 + 14 * std::sin(a1), 2.5,
                       has_text(name, "LONGBOW") ? shade(handle, 0.8) : handle);
            }
            c.line(8 + 14 * std::cos(-pi / 2.4), 16 + 14 * std::sin(-pi / 2.4),
                   8 + 14 * std::cos(pi / 2.4), 16 + 14 * std::sin(pi / 2.4), 1,
                   make_rgba(230, 230, 210));
        }
        break;
    case weapon_kind::whip:
        c.line(6, 26, 10, 20, 3, handle);
        for (int i = 0; i < 10; ++i)
            c.line(10 + i * 2, 20 - 8 * std::sin(i * 0.7), 12 + i * 2,
                   20 - 8 * std::sin((i + 1) * 0.7), 1.5,
                   has_text(name, "DEMON") ? make_rgba(170, 30, 30) : make_rgba(120, 80, 40));
        break;
    case weapon_kind::polearm:
        c.line(5, 28, 24 - tilt, 9, 2, handle);
        if (has_text(name, "TRIDENT") || has_text(name, "FORK"))
        {
            c.line(21, 12, 29, 4, 1.5, metal);
            c.line(18, 9, 22, 2, 1.5, metal);
            c.line(24, 15, 30, 11, 1.5, metal);
        }
        else if (has_text(name, "SCYTHE") || has_text(name, "SICKLE"))
            c.polygon({22, 8, 30, 14, 28, 18, 21, 11}, metal);
        else if (has_text(name, "HALBERD") || has_text(name, "BARDICHE")
                 || has_text(name, "GLAIVE"))
        {
            c.polygon({19, 8, 28, 4, 29, 14, 22, 14}, metal);
            c.line(24, 9, 29, 3, 1.5, metal);
        }
        else
            c.polygon({22, 11, 30, 2, 26, 13}, metal);
        break;
    case weapon_kind::axe:
        c.line(7, 27, 22, 7, 2.5, handle);
        c.polygon({17, 8, 26, 3, 30, 13, 21, 14}, metal);
        if (has_text(name, "BATTLE") || has_text(name, "EXECUTION") || has_text(name, "BROAD"))
            c.polygon({18, 10, 10, 6, 12, 16}, metal);
        break;
    case weapon_kind::mace:
        c.line(7, 27, 19, 13, 2.5, handle);
        if (has_text(name, "HAMMER"))
            c.rect(17, 5, 27, 13, metal);
        else if (has_text(name, "CLUB") || has_text(name, "STICK"))
            c.line(13, 21, 24, 8, 6, shade(handle, 1.1));
        else
        {
            c.ellipse(22, 10, 6, 6, metal);
            if (has_text(name, "MORNING") || has_text(name, "EVENING") || has_text(name, "SPIKED")
                || has_text(name, "FLAIL"))
                for (int i = 0; i < 8; ++i)
                    c.line(22, 10, 22 + 9 * std::cos(i * pi / 4), 10 + 9 * std::sin(i * pi / 4), 1,
                           metal);
        }
        break;
    case weapon_kind::staff:
        c.line(6, 28, 25, 5, 2.5, handle);
        c.ellipse(25, 5, 3.5, 3.5, named_colour(name, make_rgba(120, 180, 240)));
        break;
    case weapon_kind::sword:
    {
        const bool small =
            has_text(name, "DAGGER") || has_text(name, "KNIFE") || has_text(name, "TOOTH");
        const bool great = has_text(name, "GREAT") || has_text(name, "DOUBLE")
                           || has_text(name, "TRIPLE") || has_text(name, "BLESSED");
        const double len = small ? 12 : great ? 22 : 18;
        const double w = great ? 3.5 : 2.5;
        const double bx = 9, by = 23;
        c.line(bx, by, bx + len * 0.72, by - len * 0.72, w, metal);
        c.polygon({bx + len * 0.72 - 1.5, by - len * 0.72 - 1.5, bx + len * 0.72 + 3,
                   by - len * 0.72 - 3, bx + len * 0.72 + 1.5, by - len * 0.72 + 1.5},
                  metal);
        c.line(bx - 4, by - 4, bx + 4, by + 4, 2, make_rgba(200, 170, 60)); // cross-guard
        c.line(bx, by, bx - 5, by + 5, 2.5, handle);
        if (has_text(name, "SCIMITAR") || has_text(name, "SABRE") || has_text(name, "FALCHION")
            || has_text(name, "KATANA"))
            c.line(bx + 2, by - 1, bx + len * 0.7, by - len * 0.8, 1, shade(metal, 1.3));
        break;
    }
    }
}

bool is_artefact(const std::string& name)
{
    return starts_with(name, "SPWPN_") || starts_with(name, "URAND_");
}

void glow(Canvas& c, rgba colour)
{
    Canvas copy = c;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (copy.get(x, y).a == 0)
                for (int d = 0; d < 8; ++d)
                {
                    const int nx = x + int(std::round(2 * std::cos(d * pi / 4)));
                    const int ny = y + int(std::round(2 * std::sin(d * pi / 4)));
                    if (copy.get(nx, ny).a > 100)
                    {
                        c.set(x, y, with_alpha(colour, 150));
                        break;
                    }
                }
}

void paint_armour(Canvas& c, const std::string& name, int variant)
{
    rgba col = named_colour(name, make_rgba(150, 150, 160));
    if (has_text(name, "LEATHER") || has_text(name, "ANIMAL") || has_text(name, "TROLL"))
        col = has_text(name, "TROLL") ? make_rgba(100, 120, 80) : make_rgba(140, 90, 50);
    else if (has_text(name, "CRYSTAL"))
        col = make_rgba(140, 220, 240);
    else if (has_text(name, "ROBE"))
        col = variant_colour(variant + 1);
    else if (has_text(name, "STEAM"))
        col = make_rgba(190, 190, 200);
    else if (has_text(name, "STORM"))
        col = make_rgba(60, 80, 200);
    else if (has_text(name, "SWAMP"))
        col = make_rgba(60, 100, 50);
    else if (has_text(name, "DRAGON"))
        col = make_rgba(50, 150, 60);
    if (variant > 0 && !has_text(name, "ROBE"))
        col = shade(col, 1.0 + 0.12 * variant);
    if (has_text(name, "_ORC"))
        col = shade(col, 0.75);
    if (has_text(name, "_ELF"))
        col = mix(col, make_rgba(120, 200, 120), 0.3);
    if (has_text(name, "_DWA"))
        col = mix(col, make_rgba(200, 160, 80), 0.3);

    if (has_text(name, "CLOAK"))
        c.polygon({11, 5, 21, 5, 27, 29, 5, 29}, col);
    else if (has_text(name, "BARDING"))
    {
        if (has_text(name, "NAGA"))
            for (int i = 0; i < 10; ++i)
                c.ellipse(8 + i * 1.8, 8 + 16 * std::sin(i * 0.35), 4, 4, col);
        else
        {
            c.rect(5, 10, 27, 20, col);
            c.rect(6, 20, 9, 29, col);
            c.rect(23, 20, 26, 29, col);
        }
    }
    else if (has_text(name, "SHIELD") || has_text(name, "BUCKLER"))
    {
        const double r = has_text(name, "LARGE") ? 13 : has_text(name, "BUCKLER") ? 8 : 11;
        c.ellipse(16, 16, r, r + 1, col);
        c.ring(16, 16, r, r - 2, shade(col, 0.6));
        c.ellipse(16, 16, 2.5, 2.5, make_rgba(220, 200, 80));
        if (variant)
            c.line(16, 16 - r + 2, 16, 16 + r - 2, 2, shade(col, 0.7 - 0.1 * variant));
    }
    else if (has_text(name, "WIZARD_HAT"))
    {
        c.polygon({16, 2, 25, 24, 7, 24},
                  variant ? make_rgba(130, 50, 180) : make_rgba(50, 70, 200));
        c.ellipse(16, 25, 13, 3.5, variant ? make_rgba(110, 40, 160) : make_rgba(40, 60, 180));
    }
    else if (has_text(name, "CAP"))
    {
        c.ellipse(16, 19, 11, 8, make_rgba(140, 90, 50));
        c.rect(5, 19, 27, 23, make_rgba(120, 75, 40));
    }
    else if (has_text(name, "HELM"))
    {
        c.ellipse(16, 17, 11, 11, col);
        c.rect(5, 17, 27, 27, col);
        c.rect(10, 18, 22, 21, outline);
        if (variant >= 2)
            c.polygon({16, 1, 19, 8, 13, 8}, make_rgba(200, 40, 40));
    }
    else if (has_text(name, "GLOVES"))
    {
        c.rect(7, 12, 14, 26, col);
        c.rect(18, 12, 25, 26, col);
        c.rect(7, 8, 9, 12, col);
        c.rect(18, 8, 20, 12, col);
    }
    else if (has_text(name, "BOOTS"))
    {
        c.rect(7, 6, 13, 24, col);
        c.rect(7, 22, 17, 27, col);
        c.rect(19, 6, 25, 24, shade(col, 0.85));
        c.rect(19, 22, 29, 27, shade(col, 0.85));
    }
    else if (has_text(name, "HIDE") || has_text(name, "ANIMAL_SKIN"))
    {
        c.polygon({6, 8, 12, 5, 20, 5, 26, 8, 28, 20, 22, 27, 10, 27, 4, 20}, col);
        c.ellipse(12, 14, 2, 2, shade(col, 0.6));
        c.ellipse(20, 18, 2.5, 2, shade(col, 0.6));
    }
    else if (has_text(name, "ROBE"))
        c.polygon({11, 4, 21, 4, 26, 10, 24, 29, 8, 29, 6, 10}, col);
    else
    {
        // Body armour: a cuirass with sleeves; the kind shows as its texture.
        c.polygon({8, 5, 24, 5, 29, 11, 25, 14, 24, 27, 8, 27, 7, 14, 3, 11}, col);
        c.ellipse(16, 5, 4, 2.5, outline);
        if (has_text(name, "RING") || has_text(name, "CHAIN") || has_text(name, "SCALE"))
            for (int y = 9; y < 27; y += 3)
                for (int x = 9 + (y / 3) % 2; x < 24; x += 3)
                    c.set(x, y, shade(col, 0.6));
        if (has_text(name, "PLATE") || has_text(name, "BANDED") || has_text(name, "SPLINT"))
            for (int y = 12; y < 27; y += 5)
                c.line(8, y, 24, y, 1, shade(col, 0.7));
    }
}

void paint_flask(Canvas& c, rgba liquid, bool bubbles)
{
    c.ellipse(16, 21, 9, 8.5, with_alpha(make_rgba(210, 220, 230), 140));
    c.rect(13, 7, 18, 14, with_alpha(make_rgba(210, 220, 230), 160));
    c.ellipse(16, 22.5, 7.5, 6.5, liquid);
    c.rect(12, 4, 19, 7, make_rgba(150, 100, 50)); // cork
    c.ellipse(13, 19, 1.5, 2, with_alpha(make_rgba(255, 255, 255), 200));
    if (bubbles)
        c.ellipse(18, 23, 1, 1, with_alpha(make_rgba(255, 255, 255), 180));
}

// The type tiles carry only their mark; the game paints each over this run's
// look, so they keep the whole cell (a faint pixel in two corners keeps them
// untrimmed) and stay transparent elsewhere.
void paint_type_mark(Canvas& c, const std::string& name, rgba colour)
{
    std::vector<std::string> words = name_words(name);
    std::string mark = words.size() > 1 ? words[1].substr(0, 1) : "?";
    if (words.size() > 2
        && (words[1] == "PROTECTION" || words[1] == "RESIST" || words[1] == "GAIN"
            || words[1] == "DESTRUCTION" || words[1] == "THE" || words[1] == "HEAL"
            || words[1] == "CURE" || words[1] == "RESTORE" || words[1] == "STRONG"))
        mark += words[2].substr(0, 1);
    const int w = text_width(mark, 1);
    c.rect(30 - w - 2, 19, 31, 29, with_alpha(make_rgba(0, 0, 0), 170));
    c.text(30 - w, 21, mark, 1, colour);
    c.set(0, 0, make_rgba(0, 0, 0, 1));
    c.set(31, 31, make_rgba(0, 0, 0, 1));
}

void paint_missile(Canvas& c, const std::string& name)
{
    // A trailing digit is the flight direction, in eighths of a turn.
    const char last = name.back();
    const bool flying = last >= '0' && last <= '7';
    const double a = flying ? (last - '0') * pi / 4 - pi / 2 : -pi / 4;
    const double ca = std::cos(a), sa = std::sin(a);
    auto at = [&](double along, double across, double& x, double& y)
    {
        x = 16 + along * ca - across * sa;
        y = 16 + along * sa + across * ca;
    };
    double x0, y0, x1, y1;
    if (has_text(name, "STONE") || has_text(name, "BULLET") || has_text(name, "ROCK"))
    {
        const double r = has_text(name, "LARGE") ? 9 : has_text(name, "BULLET") ? 3 : 4;
        c.ellipse(16, 16, r, r * 0.85, has_text(name, "BULLET") ? steel : make_rgba(140, 130, 120));
        return;
    }
    if (has_text(name, "NET"))
    {
        for (int i = -8; i <= 8; i += 4)
        {
            at(-9, i, x0, y0);
            at(9, i, x1, y1);
            c.line(x0, y0, x1, y1, 1, make_rgba(210, 190, 150));
            at(i, -9, x0, y0);
            at(i, 9, x1, y1);
            c.line(x0, y0, x1, y1, 1, make_rgba(210, 190, 150));
        }
        return;
    }
    const double len = has_text(name, "JAVELIN") ? 13 : has_text(name, "NEEDLE") ? 6 : 10;
    at(-len, 0, x0, y0);
    at(len, 0, x1, y1);
    c.line(x0, y0, x1, y1, has_text(name, "JAVELIN") ? 2 : 1.5,
           has_text(name, "NEEDLE") ? steel : wood);
    double tx, ty, lx, ly, rx, ry;
    at(len + 4, 0, tx, ty);
    at(len - 1, -2.5, lx, ly);
    at(len - 1, 2.5, rx, ry);
    c.polygon({tx, ty, lx, ly, rx, ry}, has_text(name, "_P") ? make_rgba(80, 210, 40) : steel);
    if (has_text(name, "ARROW") || has_text(name, "BOLT"))
    {
        at(-len, -3, lx, ly);
        at(-len, 3, rx, ry);
        c.line(x0, y0, lx, ly, 1.5, make_rgba(230, 230, 230));
        c.line(x0, y0, rx, ry, 1.5, make_rgba(230, 230, 230));
    }
}

void paint_food(Canvas& c, const std::string& name)
{
    static const std::map<std::string, rgba> fruit = {
        {"PEAR", make_rgba(190, 200, 60)},    {"APPLE", make_rgba(210, 40, 30)},
        {"CHOKO", make_rgba(140, 190, 90)},   {"APRICOT", make_rgba(240, 160, 60)},
        {"ORANGE", make_rgba(245, 140, 20)},  {"STRAWBERRY", make_rgba(220, 30, 50)},
        {"RAMBUTAN", make_rgba(200, 40, 60)}, {"LEMON", make_rgba(245, 230, 60)},
        {"GRAPE", make_rgba(120, 50, 150)},   {"SULTANA", make_rgba(110, 60, 40)},
        {"LYCHEE", make_rgba(230, 120, 120)}, {"SNOZZCUMBER", make_rgba(60, 150, 50)},
    };
    const std::string w = name_words(name).back();
    auto it = fruit.find(w);
    if (it != fruit.end())
    {
        if (w == "BANANA")
            c.line(8, 12, 24, 20, 5, make_rgba(240, 220, 60));
        else if (w == "GRAPE" || w == "SULTANA")
            for (int i = 0; i < 6; ++i)
                c.ellipse(12 + (i % 3) * 4 + (i / 3) * 2, 14 + (i / 3) * 5, 3, 3, it->second);
        else if (w == "SNOZZCUMBER")
            c.ellipse(16, 17, 12, 5, it->second);
        else
            c.ellipse(16, 18, 8, 8, it->second);
        c.line(16, 10, 17, 6, 1.5, make_rgba(90, 60, 30));
        return;
    }
    if (w == "BANANA")
    {
        c.line(8, 12, 24, 20, 5, make_rgba(240, 220, 60));
        return;
    }
    if (has_text(name, "MEAT") || w == "JERKY" || w == "SAUSAGE")
    {
        c.ellipse(17, 17, 10, 7, make_rgba(170, 60, 50));
        c.line(5, 20, 10, 18, 3, make_rgba(235, 230, 215));
    }
    else if (has_text(name, "CHUNK"))
        c.ellipse(16, 18, 8, 6,
                  has_text(name, "ROTTEN") ? make_rgba(110, 120, 50) : make_rgba(180, 40, 40));
    else if (w == "BONE")
    {
        c.line(9, 22, 23, 10, 3, make_rgba(235, 230, 215));
        c.ellipse(8, 23, 3, 3, make_rgba(235, 230, 215));
        c.ellipse(24, 9, 3, 3, make_rgba(235, 230, 215));
    }
    else if (w == "CHEESE")
        c.polygon({6, 22, 26, 22, 26, 12}, make_rgba(240, 200, 60));
    else if (w == "PIZZA")
    {
        c.polygon({6, 9, 26, 9, 16, 28}, make_rgba(230, 170, 70));
        c.ellipse(14, 13, 2, 2, make_rgba(200, 40, 30));
        c.ellipse(19, 16, 2, 2, make_rgba(200, 40, 30));
    }
    else if (w == "HONEYCOMB" || w == "JELLY")
        c.ellipse(16, 18, 9, 7, w == "JELLY" ? make_rgba(250, 240, 200) : make_rgba(230, 170, 30));
    else // bread
        c.ellipse(16, 18, 11, 6, make_rgba(210, 160, 90));
}

void paint_scroll(Canvas& c, const std::string& name)
{
    const rgba paper = make_rgba(230, 215, 170);
    c.rect(7, 8, 24, 24, paper);
    c.ellipse(7, 16, 3, 8.5, shade(paper, 0.85));
    c.ellipse(25, 16, 3, 8.5, shade(paper, 0.85));
    if (name == "SCROLL" || name == "SCR_PAPER")
    {
        for (int y = 11; y < 23; y += 3)
            c.line(10, y, 21, y, 1, make_rgba(120, 100, 80));
        return;
    }
    const std::vector<std::string> words = name_words(name);
    std::string mark = words[1].substr(0, 1);
    if (words.back() == "I" || words.back() == "II" || words.back() == "III")
        mark = words.back().size() == 1 ? "1" : words.back().size() == 2 ? "2" : "3";
    c.text_outlined(13, 12, mark, 1, hashed_colour(name), make_rgba(60, 40, 20));
}

void paint_ring(Canvas& c, rgba metal, rgba gem, bool random_look)
{
    // Looks sit at (7, 11) onwards: the game draws them 5 left and 6 up.
    c.ring(15.5, 20.5, 8, 5.5, metal);
    c.ellipse(15.5, 13, 3.5, 3, gem);
    if (random_look)
        c.ring(15.5, 20.5, 6.5, 6.0, shade(metal, 1.4));
}

void paint_amulet(Canvas& c, rgba metal, rgba gem, bool random_look)
{
    for (int i = 0; i <= 12; ++i)
    {
        const double a = pi * i / 12;
        c.ellipse(16 + 9 * std::cos(a), 12 - 8 * std::sin(a) + 4, 1, 1, metal);
    }
    c.ellipse(16, 22, 6, 7, metal);
    c.ellipse(16, 22, 4, 5, gem);
    if (random_look)
        c.ellipse(16, 22, 1.5, 1.5, make_rgba(255, 255, 255));
}

void paint_book(Canvas& c, rgba cover, int style)
{
    c.rect(7, 5, 25, 27, cover);
    c.rect(7, 5, 9, 27, shade(cover, 0.6));
    c.rect(24, 7, 26, 27, make_rgba(235, 230, 210));
    if (style == 1)
        c.frame(11, 8, 22, 24, shade(cover, 1.4));
    if (style == 2)
    {
        c.frame(10, 7, 23, 25, make_rgba(200, 200, 210));
        c.ellipse(16.5, 16, 3, 3, shade(cover, 1.5));
    }
    if (style == 3)
    {
        c.frame(10, 7, 23, 25, make_rgba(230, 190, 40));
        c.polygon({16.5, 11, 20, 16, 16.5, 21, 13, 16}, make_rgba(230, 190, 40));
    }
}

void paint_deck(Canvas& c, rgba back, rgba edge)
{
    for (int i = 2; i >= 0; --i)
    {
        c.rect(8 + i * 2, 6 + i, 22 + i * 2, 27 + i, edge);
        c.rect(9 + i * 2, 7 + i, 21 + i * 2, 26 + i, back);
    }
    c.polygon({16, 11, 20, 17, 16, 23, 12, 17}, edge);
}

void paint_cloud(Canvas& c, const std::string& name)
{
    rgba col = make_rgba(160, 160, 170);
    if (has_text(name, "FIRE"))
        col = make_rgba(240, 100, 20);
    else if (has_text(name, "COLD"))
        col = make_rgba(200, 230, 255);
    else if (has_text(name, "POISON"))
        col = make_rgba(90, 200, 40);
    else if (has_text(name, "BLACK"))
        col = make_rgba(30, 30, 30);
    else if (has_text(name, "BLUE"))
        col = make_rgba(80, 110, 230);
    else if (has_text(name, "MIASMA"))
        col = make_rgba(80, 60, 70);
    else if (has_text(name, "PURP"))
        col = make_rgba(150, 70, 190);
    const char last = name.back();
    const int density = last == '0' ? 0 : last == '1' ? 1 : last == '2' ? 2 : 1;
    std::mt19937 rng(name_seed(name, 0));
    for (int i = 0; i < 7 + density * 3; ++i)
        c.ellipse(6 + rng() % 20, 6 + rng() % 20, 6 + rng() % 4, 5 + rng() % 4,
                  with_alpha(shade(col, 0.9 + (rng() % 30) / 100.0), 70 + density * 25));
}

void paint_digit(Canvas& c, char digit)
{
    Canvas glyph(6, 8);
    glyph.text(0, 0, std::string(1, digit), 1, make_rgba(255, 255, 255));
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 5; ++x)
            if (glyph.get(x, y / 2).a)
                c.set(x + 1, y + 1, make_rgba(255, 255, 255));
    // A dark rim so the digit reads over any tile.
    Canvas copy = c;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            if (!copy.get(x, y).a
                && (copy.get(x - 1, y).a || copy.get(x + 1, y).a || copy.get(x, y - 1).a
                    || copy.get(x, y + 1).a))
                c.set(x, y, make_rgba(0, 0, 0));
}

void paint_overlay(Canvas& c, const std::string& name)
{
    if (starts_with(name, "CURSOR") || name == "TUTORIAL_CURSOR")
    {
        const rgba col = name == "CURSOR"    ? make_rgba(255, 60, 60)
                         : name == "CURSOR2" ? make_rgba(255, 220, 60)
                         : name == "CURSOR3" ? make_rgba(240, 240, 240)
                                             : make_rgba(80, 160, 255);
        for (int i = 0; i < 8; ++i)
        {
            c.rect(i, 0, i, 1, col), c.rect(0, i, 1, i, col);
            c.rect(31 - i, 0, 31 - i, 1, col), c.rect(30, i, 31, i, col);
            c.rect(i, 30, i, 31, col), c.rect(0, 31 - i, 1, 31 - i, col);
            c.rect(31 - i, 30, 31 - i, 31, col), c.rect(30, 31 - i, 31, 31 - i, col);
        }
    }
    else if (name == "HEART")
    {
        c.ellipse(3.5, 4, 2.5, 2.5, make_rgba(240, 80, 120));
        c.ellipse(7.5, 4, 2.5, 2.5, make_rgba(240, 80, 120));
        c.polygon({1, 5, 10, 5, 5.5, 10}, make_rgba(240, 80, 120));
    }
    else if (name == "NEUTRAL")
        c.ellipse(5, 5, 3.5, 3.5, make_rgba(240, 220, 60));
    else if (name == "ANIMATED_WEAPON")
        c.line(2, 9, 9, 2, 2, steel);
    else if (name == "POISON")
    {
        c.ellipse(26, 27, 3.5, 3.5, make_rgba(80, 210, 40));
        c.polygon({23, 26, 29, 26, 26, 20}, make_rgba(80, 210, 40));
    }
    else if (name == "FLAME")
    {
        c.ellipse(26, 26, 4, 5, make_rgba(240, 110, 20));
        c.ellipse(26, 27, 2, 3, make_rgba(255, 230, 90));
    }
    else if (name == "MAY_STAB_BRAND" || name == "STAB_BRAND")
        c.ellipse(26, 5, 3.5, 3.5,
                  name == "STAB_BRAND" ? make_rgba(230, 40, 40) : make_rgba(230, 200, 60));
    else if (has_text(name, "MESH"))
    {
        const rgba col = name == "MESH"       ? make_rgba(0, 0, 0, 140)
                         : name == "OOR_MESH" ? make_rgba(0, 0, 0, 80)
                                              : make_rgba(40, 60, 160, 110);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x + y) % 2 == 0)
                    c.set(x, y, col);
    }
    else if (name == "SOMETHING_UNDER")
        c.polygon({31, 24, 31, 31, 24, 31}, make_rgba(230, 200, 60));
    else if (name == "ERROR")
    {
        c.line(4, 4, 27, 27, 4, make_rgba(230, 30, 30));
        c.line(27, 4, 4, 27, 4, make_rgba(230, 30, 30));
    }
    else if (has_text(name, "TRAVEL_EXCLUSION"))
    {
        const int t = has_text(name, "CENTRE") ? 3 : 1;
        for (int i = 0; i < t; ++i)
            c.frame(i, i, 31 - i, 31 - i, make_rgba(230, 40, 40, 200));
    }
    else if (name == "TODO")
        c.text_outlined(13, 12, "?", 1, make_rgba(255, 0, 255), make_rgba(0, 0, 0));
    else if (name == "NEW_STAIR")
        c.text_outlined(2, 2, "*", 1, make_rgba(255, 255, 120), make_rgba(0, 0, 0));
    else if (name == "TRIED")
        c.text_outlined(1, 4, "?", 1, make_rgba(255, 255, 255), make_rgba(0, 0, 0));
    else if (starts_with(name, "ITEM_SLOT"))
    {
        rgba col = make_rgba(40, 120, 40, 110);
        if (has_text(name, "CURSED"))
            col = has_text(name, "EQUIP") ? make_rgba(140, 40, 100, 120)
                                          : make_rgba(150, 30, 30, 110);
        if (has_text(name, "SELECTED"))
            col = make_rgba(200, 180, 40, 100);
        c.fill(col);
        c.frame(0, 0, 31, 31, with_alpha(shade(col, 1.5), 230));
    }
    else if (starts_with(name, "MDAM_"))
    {
        static const std::map<std::string, int> level = {
            {"LIGHTLY", 4}, {"MODERATELY", 3}, {"HEAVILY", 2}, {"SEVERELY", 1}, {"ALMOST", 0}};
        const int l = level.at(name_words(name)[1]);
        const rgba col = l >= 3   ? make_rgba(60, 200, 60)
                         : l >= 2 ? make_rgba(230, 200, 40)
                                  : make_rgba(230, 40, 30);
        c.rect(2, 28, 29, 30, make_rgba(0, 0, 0, 200));
        c.rect(3, 29, 3 + (l + 1) * 5, 29, col);
    }
    else if (starts_with(name, "UNSEEN_"))
    {
        const rgba grey = make_rgba(150, 150, 160, 170);
        if (has_text(name, "MONSTER"))
            c.ellipse(16, 17, 9, 11, grey);
        else if (has_text(name, "WEAPON"))
            c.line(8, 24, 24, 8, 3, grey);
        else if (has_text(name, "ARMOUR"))
            c.polygon({8, 6, 24, 6, 24, 26, 8, 26}, grey);
        else if (has_text(name, "CORPSE"))
            c.ellipse(16, 22, 11, 5, grey);
        else if (has_text(name, "ALTAR"))
            c.rect(6, 14, 25, 26, grey);
        else if (has_text(name, "ENTRANCE"))
            c.ellipse(16, 16, 9, 11, grey);
        else
            c.ellipse(16, 18, 7, 7, grey);
        c.text_outlined(14, 13, "?", 1, make_rgba(255, 255, 255), make_rgba(0, 0, 0));
    }
    else if (starts_with(name, "MASK_"))
    {
        const rgba col = has_text(name, "LAVA")    ? make_rgba(230, 80, 10, 110)
                         : has_text(name, "MURKY") ? make_rgba(70, 90, 40, 120)
                         : has_text(name, "DEEP")  ? make_rgba(20, 50, 150, 130)
                                                   : make_rgba(60, 130, 200, 90);
        c.fill(col);
    }
}

void paint_rune(Canvas& c, const std::string& name)
{
    const rgba col = name == "MISC_RUNE_OF_ZOT" ? make_rgba(200, 50, 200) : hashed_colour(name);
    c.polygon({16, 4, 26, 12, 23, 27, 9, 27, 6, 12}, make_rgba(90, 85, 80));
    c.line(16, 9, 16, 23, 2, col);
    c.line(11, 13, 21, 19, 2, col);
    c.line(21, 13, 11, 19, 2, col);
}

void paint_misc(Canvas& c, const std::string& name)
{
    if (has_text(name, "EFREET") || has_text(name, "BOTTLED"))
        paint_flask(c, make_rgba(240, 90, 20), true);
    else if (has_text(name, "CRYSTAL_BALL"))
    {
        c.rect(9, 24, 22, 28, make_rgba(140, 100, 50));
        c.ellipse(16, 15, 9, 9,
                  has_text(name, "ENERGY")     ? make_rgba(80, 140, 250, 220)
                  : has_text(name, "FIXATION") ? make_rgba(220, 80, 80, 220)
                                               : make_rgba(200, 200, 230, 220));
        c.ellipse(13, 12, 2, 2, make_rgba(255, 255, 255));
    }
    else if (has_text(name, "FAN"))
        c.polygon({16, 26, 4, 8, 28, 8}, make_rgba(200, 230, 250));
    else if (has_text(name, "LAMP") || has_text(name, "LANTERN"))
    {
        c.rect(11, 10, 20, 25,
               has_text(name, "SHADOWS") ? make_rgba(40, 30, 50) : make_rgba(200, 160, 60));
        c.ellipse(15.5, 17, 3, 4,
                  has_text(name, "SHADOWS") ? make_rgba(90, 60, 120) : make_rgba(255, 160, 40));
        c.ring(15.5, 8, 3, 1.8, make_rgba(150, 150, 150));
    }
    else if (has_text(name, "STONE"))
        c.ellipse(16, 18, 10, 8, make_rgba(130, 100, 70));
    else if (has_text(name, "HORN"))
    {
        for (int i = 0; i < 10; ++i)
            c.ellipse(7 + i * 2, 24 - i * 1.5, 1 + i * 0.5, 1 + i * 0.5, make_rgba(220, 200, 150));
    }
    else if (has_text(name, "CASKET") || has_text(name, "BOX"))
    {
        c.rect(6, 12, 25, 26,
               has_text(name, "EBONY") ? make_rgba(50, 40, 40) : make_rgba(140, 90, 40));
        c.rect(6, 10, 25, 13, make_rgba(180, 150, 60));
    }
    else if (has_text(name, "DISC"))
    {
        c.ellipse(16, 16, 11, 11, make_rgba(90, 110, 200));
        c.line(12, 9, 18, 17, 2, make_rgba(255, 255, 120));
        c.line(18, 17, 14, 24, 2, make_rgba(255, 255, 120));
    }
    else
        c.ellipse(16, 16, 8, 8, hashed_colour(name));
}

void paint_corpse(Canvas& c, const std::string& name)
{
    const std::string creature = "MONS_" + name.substr(7);
    Canvas body(32, 32);
    draw_creature(body, creature, 0);
    // Lying down: squash the creature into the lower half, dulled.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const rgba p = body.get(x, std::min(31, y * 2 - 24));
            if (y >= 12 && p.a)
                c.set(x, y, mix(p, make_rgba(100, 60, 50), 0.45));
        }
    c.ellipse(22, 27, 5, 2, make_rgba(140, 0, 10, 200));
}

void paint_brand(Canvas& c, const std::string& name)
{
    const rgba col = named_colour(name, hashed_colour(name));
    c.ellipse(5, 26, 4.5, 4.5, col);
    c.ring(5, 26, 4.5, 3.5, shade(col, 0.5));
}
} // namespace

void draw_weapon_shape(Canvas& c, const std::string& name, int variant, double scale, double dx,
                       double dy)
{
    Canvas full(32, 32);
    weapon_at_full_size(full, name, variant);
    place_scaled(c, full, scale, dx, dy);
}

void paint_main_tile(Canvas& c, const std::string& name, int variant, int variants)
{
    const bool type_tile =
        (starts_with(name, "POT_") || starts_with(name, "WAND_") || starts_with(name, "RING_")
         || starts_with(name, "AMU_") || starts_with(name, "STAFF_") || starts_with(name, "ROD_"))
        && !has_text(name, "OFFSET");
    if (type_tile)
    {
        paint_type_mark(c, name, hashed_colour(name));
        return;
    }
    if (starts_with(name, "POTION_OFFSET"))
        paint_flask(c, variant_colour(variant), variant % 3 == 0);
    else if (starts_with(name, "WAND_OFFSET"))
    {
        c.line(7, 26, 24, 7, 3, shade(variant_colour(variant + 5), 0.8));
        c.ellipse(24, 7, 2.5, 2.5, make_rgba(255, 255, 220));
    }
    else if (starts_with(name, "RING_"))
        paint_ring(c, variant % 2 ? make_rgba(230, 190, 40) : make_rgba(200, 205, 215),
                   variant_colour(variant), has_text(name, "RANDOM"));
    else if (starts_with(name, "AMU_"))
        paint_amulet(c, variant % 2 ? make_rgba(230, 190, 40) : make_rgba(200, 205, 215),
                     variant_colour(variant + 3), has_text(name, "RANDOM"));
    else if (starts_with(name, "BOOK_"))
        paint_book(c, variant_colour(variant + (has_text(name, "LEATHER") ? 9 : 0)),
                   has_text(name, "PAPER")     ? 0
                   : has_text(name, "LEATHER") ? 1
                   : has_text(name, "METAL")   ? 2
                                               : 3);
    else if (starts_with(name, "STAFF_OFFSET") || starts_with(name, "ROD_OFFSET"))
    {
        const bool rod = starts_with(name, "ROD");
        const rgba shaft = mix(wood, variant_colour(variant), 0.35);
        c.line(rod ? 10 : 7, rod ? 24 : 28, 24, 7, rod ? 3 : 2.5, shaft);
        c.ellipse(24, 7, 3.5, 3.5, variant_colour(variant + 7));
        if (rod)
            c.ring(24, 7, 4.5, 3.5, make_rgba(230, 190, 40));
    }
    else if (starts_with(name, "MISC_DECK"))
        paint_deck(c, variant_colour(variant),
                   has_text(name, "LEGENDARY") ? make_rgba(230, 190, 40)
                   : has_text(name, "RARE")    ? make_rgba(200, 205, 215)
                                               : make_rgba(120, 90, 60));
    else if (starts_with(name, "SYM_BOLT"))
    {
        const double a = variant * pi / 4;
        for (int i = 0; i < 3; ++i)
            c.line(16 - 12 * std::cos(a), 16 - 12 * std::sin(a), 16 + 12 * std::cos(a),
                   16 + 12 * std::sin(a), 5 - i * 1.5,
                   with_alpha(shade(make_rgba(250, 200, 80), 1.0 + i * 0.3), 150 + i * 50));
    }
    else if (starts_with(name, "WPN_") || is_artefact(name))
    {
        const std::string shape =
            name == "URAND_BULLSEYE" || name == "URAND_IGNORANCE" ? "ARM_SHIELD" : name;
        static const char* armour_like[] = {"LEAR",        "ZHOR",      "SALAMANDER", "WAR",
                                            "RESISTANCE",  "FOLLY",     "MAXWELL",    "NIGHT",
                                            "DRAGON_KING", "MISFORTUNE"};
        bool armour = shape != name;
        for (const char* w : armour_like)
            if (name == std::string("URAND_") + w)
                armour = true;
        if (armour)
            paint_armour(c, shape == name ? "ARM_PLATE_MAIL" : shape, 0);
        else if (starts_with(name, "URAND_")
                 && (has_text(name, "MASK") || has_text(name, "DYROVEPREVA")
                     || has_text(name, "AUGMENTATION") || has_text(name, "ALCHEMIST")))
            paint_armour(c, "THELM_HELM", 2);
        else if (name == "URAND_FENCER" || name == "URAND_THIEF")
            paint_armour(c, "ARM_GLOVES", 0);
        else if (name == "URAND_FLASH")
            paint_armour(c, "ARM_BOOTS", 0);
        else if (name == "URAND_STARLIGHT" || name == "URAND_ERCHIDEL")
            paint_armour(c, "ARM_CLOAK", 0);
        else if (name == "URAND_SHADOWS" || name == "URAND_SHAOLIN" || name == "URAND_ROBUSTNESS"
                 || name == "URAND_MAGE")
            paint_ring(c, make_rgba(230, 190, 40), hashed_colour(name), true);
        else if (name == "URAND_CEKUGOB" || name == "URAND_FOUR_WINDS" || name == "URAND_BLOODLUST"
                 || name == "URAND_BROOCH_OF_SHIELDING" || name == "URAND_AIR")
            paint_amulet(c, make_rgba(230, 190, 40), hashed_colour(name), true);
        else
            weapon_at_full_size(c, name, variant);
        add_outline(c);
        if (is_artefact(name))
            glow(c,
                 starts_with(name, "SPWPN_") ? make_rgba(255, 220, 80) : make_rgba(120, 220, 255));
        return;
    }
    else if (starts_with(name, "BRAND_"))
        paint_brand(c, name);
    else if (starts_with(name, "MI_") || name == "TRAP_NET")
        paint_missile(c, name == "TRAP_NET" ? "MI_THROWING_NET" : name);
    else if (starts_with(name, "ARM_") || starts_with(name, "THELM_"))
        paint_armour(c, name, variant);
    else if (starts_with(name, "FOOD_"))
        paint_food(c, name);
    else if (starts_with(name, "SCR"))
        paint_scroll(c, name);
    else if (name == "ORB")
    {
        c.ellipse(16, 16, 11, 11, make_rgba(240, 190, 40));
        c.ellipse(12, 12, 3, 3, make_rgba(255, 250, 200));
    }
    else if (starts_with(name, "MISC_RUNE"))
        paint_rune(c, name);
    else if (starts_with(name, "MISC_"))
        paint_misc(c, name);
    else if (name == "GOLD")
        for (int i = 0; i < 6; ++i)
        {
            c.ellipse(10 + (i % 3) * 6, 22 - (i / 3) * 5, 4.5, 2.5, make_rgba(230, 190, 40));
            c.ellipse(10 + (i % 3) * 6, 21.5 - (i / 3) * 5, 3, 1.5, make_rgba(255, 230, 120));
        }
    else if (starts_with(name, "CORPSE_"))
        paint_corpse(c, name);
    else if (starts_with(name, "CLOUD_"))
    {
        paint_cloud(c, name);
        return;
    }
    else if (starts_with(name, "NUM") && name.size() == 4)
    {
        paint_digit(c, name[3]);
        return;
    }
    else
    {
        paint_overlay(c, name);
        return;
    }
    (void)variants;
    add_outline(c);
}
