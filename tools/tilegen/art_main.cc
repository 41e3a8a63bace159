// Foreground pictures: items of every class, corpses, bolts, clouds, marks of
// unseen things, liquid masks, cursors, status marks, digits and slot frames.
#include "art.h"
#include "items/appearance_words.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Paints one named foreground tile at a time into a Canvas, choosing the picture by the prefix and
// words of the name. Control enters at paint_main_tile, which passes the canvas, and where needed
// colours worked out from the variant number, to a painter for that group; painters layer simple
// shapes from back to front. The branches that do not return early end in add_outline, which has
// to run after the drawing because it rims whatever is on the canvas at that moment. The random
// engines here are seeded from the tile name, and the tables are constants, so nothing here
// carries over from one tile to the next.
constexpr double pi = 3.14159265358979;
const rgba outline = make_rgba(15, 12, 10);
const rgba steel = make_rgba(195, 200, 210);
const rgba wood = make_rgba(140, 95, 50);

// Stable variant colours for the appearance blocks.
rgba variant_colour(int v)
{
    // The modulus below is the number of entries here, so the two must change together. Variants
    // past the end wrap round: 17 gives the same blue as 1. v must not be negative, since the
    // remainder would then index before the table.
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

// Turns an entry of the shared word tables into a canvas colour, so a tile and the item's name can
// agree on the colour.
rgba from_table(const appearance_rgb& c) { return make_rgba(c.r, c.g, c.b); }

// The colour of look v of an item class, from the table the item names read
// their words from.
template <size_t N>
rgba look_colour(const appearance_word (&table)[N], int v)
{
    // N is deduced from the array passed in, so a table that gains entries needs no change here. A
    // variant beyond the table wraps to its start.
    return from_table(table[v % N].rgb);
}

// A random artefact ring or amulet, and a paperback or hardcover book, show
// their item colour; the look of colour c is variant c - 1 for the jewellery
// and c for the books.
rgba plain_colour(int c) { return from_table(plain_colour_rgb[c % 16]); }

// Draws a picture made at 32 by 32 into c, scaled and moved.
void place_scaled(Canvas& c, const Canvas& src, double scale, double dx, double dy)
{
    // Walks the destination and works back to the source, so enlarging leaves no holes. Shrinking
    // skips source pixels: at scale 0.5 and dx 8, x = 10 reads column 4 and x = 11 reads column 6.
    // The scale must not be zero.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            // floor, not a plain cast, matters left of and above the picture: -0.5 has to become
            // -1 and be rejected below, while a cast would give 0 and smear the first row or
            // column outwards.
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
    // Neighbours are read from this snapshot. Reading c itself would let freshly set rim pixels
    // count as shape, and the rim would spread across the tile as the loops advance.
    Canvas copy = c;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            // A pixel with even the faintest paint is left as it is, so the rim goes around the
            // drawing and does not darken its soft edges.
            if (copy.get(x, y).a != 0)
                continue;
            int near = 0;
            for (int d = 0; d < 4; ++d)
            {
                // The comparisons act as 0 or 1 and give right, left, down and up for d = 0 to 3.
                // At the border these coordinates step one pixel outside the canvas, so
                // Canvas::get has to accept that.
                const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                // Alpha of 100 or less counts as too faint to rim. That is what keeps haloes such
                // as the outer disc of paint_bolt, at alpha 90, from getting a hard dark edge.
                if (copy.get(nx, ny).a > 100)
                    ++near;
            }
            if (near)
                c.set(x, y, with_alpha(outline, 200));
        }
}

// Matches both artefact prefixes. URAND_ also covers armour and jewellery, so a true result does
// not mean the tile shows a weapon.
bool is_artefact(const std::string& name)
{
    return starts_with(name, "SPWPN_") || starts_with(name, "URAND_");
}

// Fills empty pixels near the shape with a half-clear halo. It is meant to follow add_outline: the
// rim's alpha of 200 counts as solid here, so the halo lands outside the rim. In the other order
// the halo would occupy the pixels the rim needs.
void glow(Canvas& c, rgba colour)
{
    Canvas copy = c;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (copy.get(x, y).a == 0)
                for (int d = 0; d < 8; ++d)
                {
                    // Two pixels out along each of eight directions. Rounding turns the diagonal
                    // 1.41 into 1, so the offsets are (2, 0), (1, 1), (0, 2) and so on, which
                    // gives the halo rounded corners.
                    const int nx = x + int(std::round(2 * std::cos(d * pi / 4)));
                    const int ny = y + int(std::round(2 * std::sin(d * pi / 4)));
                    if (copy.get(nx, ny).a > 100)
                    {
                        // One solid neighbour is enough, and stopping here avoids setting the same
                        // pixel again.
                        c.set(x, y, with_alpha(colour, 150));
                        break;
                    }
                }
}

// Serves both the potion looks and the bottled miscellaneous items. The layers go from the back
// forwards: glass, liquid, cork, then highlights.
void paint_flask(Canvas& c, rgba liquid, bool bubbles)
{
    c.ellipse(16, 21, 9, 8.5, with_alpha(make_rgba(210, 220, 230), 140));
    c.rect(13, 7, 18, 14, with_alpha(make_rgba(210, 220, 230), 160));
    // Smaller than the glass body, 7.5 by 6.5 against 9 by 8.5, and set lower, so a margin of
    // glass stays visible around and above the liquid.
    c.ellipse(16, 22.5, 7.5, 6.5, liquid);
    c.rect(12, 4, 19, 7, make_rgba(150, 100, 50)); // cork
    c.ellipse(13, 19, 1.5, 2, with_alpha(make_rgba(255, 255, 255), 200));
    if (bubbles)
        c.ellipse(18, 23, 1, 1, with_alpha(make_rgba(255, 255, 255), 180));
}

// The short mark of a kind, unique within its class, that the kind's tile
// shows over the item's look.
std::string kind_mark(const std::string& name)
{
    // Keys are full tile names, prefix included, because the same effect occurs in several
    // classes: WAND_FIRE, RING_FIRE and STAFF_FIRE are separate entries. A new mark has to differ
    // from the others of its own class but may repeat one from another class, as SL does for
    // wands, rings and potions.
    static const std::map<std::string, const char*> marks = {
        // wands
        {"WAND_FLAME", "FL"},
        {"WAND_FROST", "FR"},
        {"WAND_SLOWING", "SL"},
        {"WAND_HASTING", "HA"},
        {"WAND_MAGIC_DARTS", "MD"},
        {"WAND_HEALING", "HE"},
        {"WAND_PARALYSIS", "PA"},
        {"WAND_FIRE", "FI"},
        {"WAND_COLD", "CO"},
        {"WAND_CONFUSION", "CF"},
        {"WAND_INVISIBILITY", "IN"},
        {"WAND_DIGGING", "DI"},
        {"WAND_FIREBALL", "FB"},
        {"WAND_TELEPORTATION", "TP"},
        {"WAND_LIGHTNING", "LI"},
        {"WAND_POLYMORPH_OTHER", "PO"},
        {"WAND_ENSLAVEMENT", "EN"},
        {"WAND_DRAINING", "DR"},
        {"WAND_RANDOM_EFFECTS", "RE"},
        {"WAND_DISINTEGRATION", "DS"},
        // rings
        {"RING_REGENERATION", "RG"},
        {"RING_PROTECTION", "AC"},
        {"RING_PROTECTION_FROM_FIRE", "RF"},
        {"RING_POISON_RESISTANCE", "RP"},
        {"RING_PROTECTION_FROM_COLD", "RC"},
        {"RING_STRENGTH", "ST"},
        {"RING_SLAYING", "SL"},
        {"RING_SEE_INVISIBLE", "SI"},
        {"RING_INVISIBILITY", "INV"},
        {"RING_HUNGER", "HU"},
        {"RING_TELEPORTATION", "TP"},
        {"RING_EVASION", "EV"},
        {"RING_SUSTAIN_ABILITIES", "SA"},
        {"RING_SUSTENANCE", "SU"},
        {"RING_DEXTERITY", "DX"},
        {"RING_INTELLIGENCE", "INT"},
        {"RING_WIZARDRY", "WZ"},
        {"RING_MAGICAL_POWER", "MP"},
        {"RING_LEVITATION", "LV"},
        {"RING_LIFE_PROTECTION", "LP"},
        {"RING_PROTECTION_FROM_MAGIC", "MR"},
        {"RING_FIRE", "FI"},
        {"RING_ICE", "IC"},
        {"RING_TELEPORT_CONTROL", "TC"},
        // amulets
        {"AMU_RAGE", "RA"},
        {"AMU_RESIST_SLOW", "RS"},
        {"AMU_CLARITY", "CL"},
        {"AMU_WARDING", "WA"},
        {"AMU_RESIST_CORROSION", "RC"},
        {"AMU_THE_GOURMAND", "GO"},
        {"AMU_CONSERVATION", "CO"},
        {"AMU_CONTROLLED_FLIGHT", "FL"},
        {"AMU_INACCURACY", "IA"},
        {"AMU_RESIST_MUTATION", "RM"},
        // potions
        {"POT_HEALING", "HE"},
        {"POT_HEAL_WOUNDS", "HW"},
        {"POT_SPEED", "SP"},
        {"POT_MIGHT", "MI"},
        {"POT_GAIN_STRENGTH", "+S"},
        {"POT_GAIN_DEXTERITY", "+D"},
        {"POT_GAIN_INTELLIGENCE", "+I"},
        {"POT_LEVITATION", "LV"},
        {"POT_POISON", "PO"},
        {"POT_SLOWING", "SL"},
        {"POT_PARALYSIS", "PA"},
        {"POT_CONFUSION", "CF"},
        {"POT_INVISIBILITY", "IN"},
        {"POT_PORRIDGE", "PR"},
        {"POT_DEGENERATION", "DG"},
        {"POT_DECAY", "DC"},
        {"POT_WATER", "WA"},
        {"POT_EXPERIENCE", "XP"},
        {"POT_MAGIC", "MG"},
        {"POT_RESTORE_ABILITIES", "RA"},
        {"POT_STRONG_POISON", "PO!"},
        {"POT_BERSERK_RAGE", "BR"},
        {"POT_CURE_MUTATION", "CM"},
        {"POT_MUTATION", "MU"},
        {"POT_RESISTANCE", "RE"},
        {"POT_BLOOD", "BL"},
        {"POT_BLOOD_COAGULATED", "CB"},
        // staves and rods
        {"STAFF_WIZARDRY", "WZ"},
        {"STAFF_POWER", "PW"},
        {"STAFF_FIRE", "FI"},
        {"STAFF_COLD", "CO"},
        {"STAFF_POISON", "PO"},
        {"STAFF_ENERGY", "EN"},
        {"STAFF_DEATH", "DE"},
        {"STAFF_CONJURATION", "CJ"},
        {"STAFF_ENCHANTMENT", "EC"},
        {"STAFF_SUMMONING", "SU"},
        {"STAFF_AIR", "AI"},
        {"STAFF_EARTH", "EA"},
        {"STAFF_CHANNELING", "CH"},
        {"ROD_SMITING", "SM"},
        {"ROD_SUMMONING", "SU"},
        {"ROD_DESTRUCTION_FIRE", "DF"},
        {"ROD_DESTRUCTION_ICE", "DI"},
        {"ROD_DESTRUCTION_LIGHTNING", "DL"},
        {"ROD_DESTRUCTION_INACCURACY", "D?"},
        {"ROD_WARDING", "WA"},
        {"ROD_DISCOVERY", "DS"},
        {"ROD_DEMONOLOGY", "DM"},
        {"ROD_STRIKING", "ST"},
        {"ROD_VENOM", "VE"},
        // scrolls
        {"SCR_IDENTIFY", "ID"},
        {"SCR_TELEPORTATION", "TP"},
        {"SCR_FEAR", "FE"},
        {"SCR_NOISE", "NO"},
        {"SCR_REMOVE_CURSE", "RC"},
        {"SCR_DETECT_CURSE", "DC"},
        {"SCR_SUMMONING", "SU"},
        {"SCR_ENCHANT_WEAPON_I", "W1"},
        {"SCR_ENCHANT_ARMOUR", "EA"},
        {"SCR_TORMENT", "TO"},
        {"SCR_RANDOM_USELESSNESS", "RU"},
        {"SCR_CURSE_WEAPON", "CW"},
        {"SCR_CURSE_ARMOUR", "CA"},
        {"SCR_IMMOLATION", "IM"},
        {"SCR_BLINKING", "BL"},
        {"SCR_MAGIC_MAPPING", "MM"},
        {"SCR_FOG", "FG"},
        {"SCR_ACQUIREMENT", "AQ"},
        {"SCR_ENCHANT_WEAPON_II", "W2"},
        {"SCR_VORPALISE_WEAPON", "VW"},
        {"SCR_RECHARGING", "RE"},
        {"SCR_ENCHANT_WEAPON_III", "W3"},
        {"SCR_HOLY_WORD", "HW"},
        {"SCR_VULNERABILITY", "VU"},
    };
    const auto it = marks.find(name);
    if (it != marks.end())
        return it->second;
    // A kind not in the table: the first letters of its first two words.
    const std::vector<std::string> words = name_words(name);
    std::string mark;
    // Starts at 1 to skip the class prefix, which would be the same letter for the whole class.
    // SCR_HOLY_WORD, were it not listed, would give HW. A one-word remainder gives a single
    // letter.
    for (size_t i = 1; i < words.size() && mark.size() < 2; ++i)
        mark += words[i][0];
    // A name with nothing after its prefix still gets a visible mark.
    return mark.empty() ? "?" : mark;
}

// The type tiles carry only their mark; the game paints each over this run's
// look, so they keep the whole cell (a faint pixel in two corners keeps them
// untrimmed) and stay transparent elsewhere.
void paint_type_mark(Canvas& c, const std::string& name, rgba colour)
{
    const std::string mark = kind_mark(name);
    // The mark is right-aligned to x = 30, so longer ones such as INV or PO! grow to the left and
    // the plate behind them widens by the same amount.
    const int w = text_width(mark, 1);
    // The dark plate reaches two pixels left of the text and on to the right edge of the cell,
    // which keeps the coloured letters readable over any look painted beneath.
    c.rect(30 - w - 2, 19, 31, 29, with_alpha(make_rgba(0, 0, 0), 170));
    c.text(30 - w, 21, mark, 1, colour);
    // Alpha 1 is practically invisible yet not zero, so these two opposite corners stretch the
    // used area over the full 32 by 32 cell.
    c.set(0, 0, make_rgba(0, 0, 0, 1));
    c.set(31, 31, make_rgba(0, 0, 0, 1));
}

// Draws arrows, bolts, darts and the like from one parametric shape, and round shot and nets from
// shapes of their own that return early. The name must not be empty, since its last character is
// read at once.
void paint_missile(Canvas& c, const std::string& name)
{
    // A trailing digit is the flight direction, in eighths of a turn; a
    // missile in flight trails streaks of air behind it.
    const char last = name.back();
    // 8 and 9 are not directions, so a name ending in them would be treated as a missile at rest.
    const bool flying = last >= '0' && last <= '7';
    // The digit is cut off so that the word tests below see the same name for a flying and a
    // resting missile: MI_ARROW3 becomes MI_ARROW.
    const std::string plain = flying ? name.substr(0, name.size() - 1) : name;
    const std::vector<std::string> words = name_words(plain);
    // The word after the prefix, such as DART from MI_DART. It selects the proportions further
    // down, while qualifiers later in the name are looked for separately.
    const std::string kind = words.size() > 1 ? words[1] : plain;
    // The canvas y axis points down, so subtracting a quarter turn makes 0 point up, and rising
    // digits turn clockwise: 2 is right, 4 down, 6 left. A missile at rest points to the upper
    // right.
    const double a = flying ? (last - '0') * pi / 4 - pi / 2 : -pi / 4;
    const double ca = std::cos(a), sa = std::sin(a);
    // Turns missile coordinates into canvas ones: along runs towards the tip, across runs
    // sideways, and (0, 0) is the tile centre (16, 16). Shapes below are laid out once in this
    // frame and come out rotated for every direction.
    auto at = [&](double along, double across, double& x, double& y)
    {
        x = 16 + along * ca - across * sa;
        y = 16 + along * sa + across * ca;
    };
    const rgba air = make_rgba(235, 240, 255, 110);
    double x0, y0, x1, y1;
    if (has_word(plain, "STONE") || has_word(plain, "BULLET") || has_word(plain, "ROCK"))
    {
        const bool bullet = has_word(plain, "BULLET"), large = has_word(plain, "LARGE");
        // Bullet is tested before large, so a name with both would get the small radius. The large
        // radius of 9 leaves room for the ring of air, whose outer radius is r + 4 = 13, inside
        // the 32-pixel cell.
        const double r = large ? 9 : bullet ? 3 : 4;
        const rgba col = bullet  ? steel
                         : large ? make_rgba(120, 115, 105)
                                 : make_rgba(150, 140, 125);
        if (flying) // the same in every direction: a ring of rushing air
            c.ring(16, 16, r + 4, r + 2.8, air);
        c.ellipse(16, 16, r, r * 0.85, col);
        // The highlight sits up and left of the centre in proportion to r, so it stays on the
        // stone at all three sizes.
        c.ellipse(16 - r * 0.3, 16 - r * 0.3, r * 0.35, r * 0.3, shade(col, 1.3));
        if (large)
            c.line(12, 18, 19, 14, 1, shade(col, 0.7));
        return;
    }
    if (has_word(plain, "NET"))
    {
        // Compared by full name, since this overlay shares the word NET with the thrown and the
        // folded net below but must leave the creature visible.
        if (name == "TRAP_NET")
        {
            // The net over a caught creature: thin cords in wide meshes,
            // knotted where they cross, so the creature shows through.
            // The cords run corner to corner; a knot darkens each crossing.
            const rgba cord = make_rgba(215, 195, 150, 200), knot = make_rgba(150, 120, 80);
            // Starts at -30 because the diagonals that cross the left part of the cell begin
            // outside it. The step of 10 sets cords about 7 pixels apart, measured square to the
            // cord.
            for (int k = -30; k < 32; k += 10)
            {
                c.line(k, 0, k + 32, 32, 0.8, cord); // x - y = k
                c.line(k, 32, k + 32, 0, 0.8, cord); // x + y = k + 32
            }
            for (int a = -30; a < 32; a += 10)
                for (int b = -30; b < 32; b += 10)
                {
                    // x - y = a and x + y = b + 32 cross at ((a + b + 32) / 2, (b + 32 - a) / 2).
                    const double x = (a + b + 32) / 2.0, y = (b + 32 - a) / 2.0;
                    // Crossings on or outside the border are dropped. For a = 10, b = 0 the knot
                    // falls at (21, 11), which lies on both cords: 21 - 11 = 10 and 21 + 11 = 32.
                    if (x > 0 && x < 32 && y > 0 && y < 32)
                        c.ellipse(x, y, 0.9, 0.9, knot);
                }
            return;
        }
        // Half the side of the square net; a net in flight is spread a little wider.
        const double h = flying ? 7 : 6;
        if (flying)
            for (int i = -1; i <= 1; ++i)
            {
                // Three streaks trail from 2 to 7 units behind the rear edge. Using the rotated
                // frame keeps them opposite to the direction of flight.
                at(-h - 2, i * 4, x0, y0);
                at(-h - 7, i * 4, x1, y1);
                c.line(x0, y0, x1, y1, 1, air);
            }
        // Each pass lays one cord along the flight and one across it at the same offset. With h =
        // 6 they sit at -6, -2, 2 and 6, giving three meshes each way.
        for (double i = -h; i <= h; i += 4)
        {
            at(-h, i, x0, y0);
            at(h, i, x1, y1);
            c.line(x0, y0, x1, y1, 1, make_rgba(210, 190, 150));
            at(i, -h, x0, y0);
            at(i, h, x1, y1);
            c.line(x0, y0, x1, y1, 1, make_rgba(210, 190, 150));
        }
        if (!flying)
            c.ellipse(16, 16, 3, 3, make_rgba(190, 170, 130)); // the knot of a folded net
        return;
    }
    // Proportions and colours of one kind of shafted missile, in the units of the rotated frame.
    struct missile_look
    {
        // len is half the shaft, which runs from -len to len; the head adds head_len beyond that.
        // head_w is half the width of the head at its base.
        double len, thick, head_len, head_w;
        // A vane with zero alpha means the missile has none, which is how needles and javelins are
        // marked.
        rgba shaft, head, vane;
        double vane_len;
    };
    // These defaults are the arrow, and a kind not named below keeps them. Its tip lies 10 + 4 =
    // 14 units from the centre, so an arrow flying up ends at y = 2.
    missile_look m{10, 1.3, 4, 2.3, wood, steel, make_rgba(235, 235, 235), 4};
    if (kind == "BOLT")
        m = {7,
             2.2,
             3,
             2.8,
             make_rgba(110, 75, 45),
             make_rgba(120, 120, 130),
             make_rgba(150, 60, 40),
             2.5};
    else if (kind == "DART")
        m = {6, 1.2, 3, 1.6, make_rgba(90, 90, 100), steel, make_rgba(200, 40, 40), 2};
    else if (kind == "NEEDLE")
        m = {6, 1.1, 2, 1.0, make_rgba(210, 215, 225), make_rgba(230, 235, 245), rgba{}, 0};
    else if (kind == "JAVELIN")
        m = {13, 2, 5, 3, make_rgba(160, 115, 65), steel, rgba{}, 0};
    // Applied after the kind is chosen, because the assignments above replace the whole record,
    // head colour included.
    if (has_word(plain, "P"))
        m.head = make_rgba(80, 210, 40); // poisoned
    if (flying)
        for (int i = -1; i <= 1; ++i)
        {
            // The outer streaks start two units further back than the middle one, but all end
            // together. For an arrow the middle runs from 11 to 16 behind the centre and the
            // others from 13 to 16, which suggests a wake.
            at(-m.len - 1 - std::abs(i) * 2, i * 3, x0, y0);
            at(-m.len - 6, i * 3, x1, y1);
            c.line(x0, y0, x1, y1, 1, air);
        }
    at(-m.len, 0, x0, y0);
    at(m.len, 0, x1, y1);
    c.line(x0, y0, x1, y1, m.thick, m.shaft);
    double tx, ty, lx, ly, rx, ry;
    at(m.len + m.head_len, 0, tx, ty);
    // The base of the head starts one unit inside the shaft, so no gap opens between them at
    // slanted angles.
    at(m.len - 1, -m.head_w, lx, ly);
    at(m.len - 1, m.head_w, rx, ry);
    if (kind == "BOLT")
    {
        // A heavy square head.
        double bx, by, cx2, cy2;
        at(m.len + m.head_len, -1, bx, by);
        at(m.len + m.head_len, 1, cx2, cy2);
        // The corners must go round the outline in order: left base, left front, right front,
        // right base. Swapping the front pair would make the edges cross. The front is 2 wide
        // against 5.6 at the base, so it ends blunt.
        c.polygon({lx, ly, bx, by, cx2, cy2, rx, ry}, m.head);
    }
    else
        c.polygon({tx, ty, lx, ly, rx, ry}, m.head);
    // Tested by alpha, so a missile without vanes skips this altogether.
    if (m.vane.a)
        for (int s = -1; s <= 1; s += 2)
        {
            at(-m.len, 0, x0, y0);
            // s mirrors one triangle to both sides of the shaft. Its peak stands 2.6 out and 0.6
            // of the vane's length forward from the tail, so the vane rises gently and falls more
            // steeply.
            at(-m.len + m.vane_len * 0.6, s * 2.6, lx, ly);
            at(-m.len + m.vane_len, 0, rx, ry);
            c.polygon({x0, y0, lx, ly, rx, ry}, m.vane);
        }
}

// Chooses a picture mostly by the last word of the name. Fruits share a table of colours; the rest
// is a chain of special shapes, and a food that matches nothing is drawn as a loaf.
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
    // FOOD_APPLE gives APPLE. Taking the last element needs the name to hold at least one word.
    const std::string w = name_words(name).back();
    auto it = fruit.find(w);
    // Most fruits are a plain disc in their own colour. Grapes and sultanas are a cluster of six
    // in two rows, the lower one shifted 2 right: berry 4 is centred at (12 + 4 + 2, 14 + 5) =
    // (18, 19).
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
        // The stem is shared by all fruits of the table and drawn last, so it overlaps the top of
        // the fruit.
        c.line(16, 10, 17, 6, 1.5, make_rgba(90, 60, 30));
        return;
    }
    if (w == "BANANA")
    {
        c.line(8, 12, 24, 20, 5, make_rgba(240, 220, 60));
        return;
    }
    // Looked for among all the words, not just the last, so a ration whose name continues after
    // MEAT is still caught here.
    if (has_word(name, "MEAT"))
    {
        // A ration wrapped in cloth and tied.
        c.rect(6, 11, 26, 24, make_rgba(200, 180, 140));
        c.ellipse(16, 11, 10, 3, make_rgba(170, 60, 50));
        c.line(16, 9, 16, 25, 1.5, make_rgba(120, 80, 40));
        c.line(6, 17, 26, 17, 1.5, make_rgba(120, 80, 40));
    }
    else if (w == "JERKY")
        for (int i = 0; i < 3; ++i)
            c.line(7 + i * 3, 10 + i * 3, 24 + i * 2, 14 + i * 4, 3,
                   shade(make_rgba(120, 50, 35), 1 + i * 0.1));
    else if (w == "SAUSAGE")
        for (int i = 0; i < 3; ++i)
        {
            c.ellipse(9 + i * 7, 18 - i * 2, 4, 3, make_rgba(170, 80, 60));
            c.ellipse(8 + i * 7, 17 - i * 2, 1.5, 1, make_rgba(220, 150, 130));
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

// Draws the rolled sheet, then what is written on it: nothing for SCR_PAPER, plain lines of script
// for the generic SCROLL, and the kind's mark for the others.
void paint_scroll(Canvas& c, const std::string& name)
{
    const rgba paper = make_rgba(230, 215, 170);
    c.rect(7, 8, 24, 24, paper);
    // Darker ellipses over the two side edges make the flat sheet look rolled up at its ends.
    c.ellipse(7, 16, 3, 8.5, shade(paper, 0.85));
    c.ellipse(25, 16, 3, 8.5, shade(paper, 0.85));
    if (name == "SCR_PAPER")
        return; // blank paper
    if (name == "SCROLL")
    {
        for (int y = 11; y < 23; y += 3)
            c.line(10, y, 21, y, 1, make_rgba(120, 100, 80));
        return;
    }
    const std::string mark = kind_mark(name);
    // Half the text width is taken off the centre column, so marks of one to three letters stay
    // centred. The colour comes from the name, and the dark outline keeps a pale one legible on
    // the paper.
    c.text_outlined(16 - text_width(mark, 1) / 2, 12, mark, 1, hashed_colour(name),
                    make_rgba(60, 40, 20));
}

// Shared by the ordinary ring looks, the random artefact rings and the named artefact rings; the
// flag adds the extra line that sets artefacts apart.
void paint_ring(Canvas& c, rgba metal, rgba gem, bool random_look)
{
    // Looks sit at (7, 11) onwards: the game draws them 5 left and 6 up.
    c.ring(15.5, 20.5, 8, 5.5, metal);
    c.ellipse(15.5, 13, 3.5, 3, gem);
    // A thin bright line within the band, which spans radii 5.5 to 8.
    if (random_look)
        c.ring(15.5, 20.5, 6.5, 6.0, shade(metal, 1.4));
}

// Draws chain, pendant and stone in that order, so the pendant covers whatever part of the chain
// it meets. The flag marks an artefact with a white spark on the stone.
void paint_amulet(Canvas& c, rgba metal, rgba gem, bool random_look)
{
    for (int i = 0; i <= 12; ++i)
    {
        // Thirteen beads trace the upper half of an ellipse: i = 0 is at (25, 16), i = 6 at the
        // top (16, 8) and i = 12 at (7, 16). The sine is subtracted because y grows downwards.
        const double a = pi * i / 12;
        c.ellipse(16 + 9 * std::cos(a), 12 - 8 * std::sin(a) + 4, 1, 1, metal);
    }
    c.ellipse(16, 22, 6, 7, metal);
    // Two units smaller than the pendant both ways, which leaves a metal setting around the stone.
    c.ellipse(16, 22, 4, 5, gem);
    if (random_look)
        c.ellipse(16, 22, 1.5, 1.5, make_rgba(255, 255, 255));
}

// Every book gets a cover, a darker spine on the left and pale page edges on the right. The style
// adds decoration: 1 a tooled border, 2 silver with a boss, 3 gold with a diamond, 4 papyrus.
// Style 0 adds nothing, which is what paper covers use.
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
    if (style == 4)
    {
        // Papyrus: reed-coloured leaves bound with a cord.
        for (int y = 8; y < 26; y += 3)
            c.line(10, y, 23, y, 1, shade(cover, 0.8));
        c.line(7, 16, 26, 16, 1.5, make_rgba(120, 80, 40));
    }
    if (style == 3)
    {
        c.frame(10, 7, 23, 25, make_rgba(230, 190, 40));
        c.polygon({16.5, 11, 20, 16, 16.5, 21, 13, 16}, make_rgba(230, 190, 40));
    }
}

// The colour of the back tells deck looks apart, while the edge, also used for the emblem, shows
// the rarity chosen by the caller.
void paint_deck(Canvas& c, rgba back, rgba edge)
{
    // Counts down so the rearmost card, shifted 4 right and 2 down, is painted first and the front
    // card ends up on top.
    for (int i = 2; i >= 0; --i)
    {
        c.rect(8 + i * 2, 6 + i, 22 + i * 2, 27 + i, edge);
        // One pixel smaller on each side than the rectangle before it, so the edge colour remains
        // as a border.
        c.rect(9 + i * 2, 7 + i, 21 + i * 2, 26 + i, back);
    }
    c.polygon({16, 11, 20, 17, 16, 23, 12, 17}, edge);
}

// Builds a cloud from overlapping translucent puffs. The colour comes from the first matching
// word, with grey for a name that matches none, and the thickness from a trailing digit.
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
    // Names without a digit from 0 to 2 at the end get the middle density.
    const int density = last == '0' ? 0 : last == '1' ? 1 : last == '2' ? 2 : 1;
    // Seeding from the full name makes the puffs repeatable, and gives the densities of one cloud
    // different arrangements, since their names differ in the digit.
    std::mt19937 rng(name_seed(name, 0));
    // Density raises both the count and the opacity: 7 puffs at alpha 70, 10 at 95 or 13 at 120.
    // Centres fall between 6 and 25 and the shade varies from 0.9 to 1.19, so the cloud looks
    // uneven.
    for (int i = 0; i < 7 + density * 3; ++i)
        c.ellipse(6 + rng() % 20, 6 + rng() % 20, 6 + rng() % 4, 5 + rng() % 4,
                  with_alpha(shade(col, 0.9 + (rng() % 30) / 100.0), 70 + density * 25));
}

// Draws one tall white digit in the top left corner with its own opaque rim, which is why the
// caller returns without add_outline.
void paint_digit(Canvas& c, char digit)
{
    // The glyph is drawn on a scratch canvas first, so its pixels can be read back and stretched.
    Canvas glyph(6, 8);
    glyph.text(0, 0, std::string(1, digit), 1, make_rgba(255, 255, 255));
    // Halving y repeats each of seven glyph rows, making the digit 14 pixels tall at its normal
    // width. The shift by (1, 1) leaves room for the rim on the top and left.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 5; ++x)
            if (glyph.get(x, y / 2).a)
                c.set(x + 1, y + 1, make_rgba(255, 255, 255));
    // A dark rim so the digit reads over any tile.
    Canvas copy = c;
    // The digit fills at most columns 1 to 5 and rows 1 to 14, so this 8 by 16 area holds it and
    // its rim. Testing the copy keeps new black pixels from growing a rim of their own.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            if (!copy.get(x, y).a
                && (copy.get(x - 1, y).a || copy.get(x + 1, y).a || copy.get(x, y - 1).a
                    || copy.get(x, y + 1).a))
                c.set(x, y, make_rgba(0, 0, 0));
}

// A liquid mask covers the part of a figure that stands in the liquid: the
// liquid's own rippled texture (the noise of its dungeon tile), from a wavy
// surface line down, clear enough in shallow water to show the legs.
void paint_liquid_mask(Canvas& c, const std::string& name)
{
    // Three independent flags; lava takes precedence over the other two in the choices below.
    const bool lava = has_word(name, "LAVA"), deep = has_word(name, "DEEP"),
               murky = has_word(name, "MURKY");
    rgba base, hi;
    if (lava)
    {
        base = make_rgba(190, 40, 10);
        hi = make_rgba(255, 200, 40);
    }
    else
    {
        base = deep ? make_rgba(20, 45, 130) : make_rgba(50, 110, 170);
        hi = deep ? make_rgba(70, 110, 200) : make_rgba(140, 200, 230);
        if (murky)
        {
            // Murky water leans 60 per cent towards a green-brown, in both base and highlight, so
            // deep and shallow versions still differ.
            base = mix(base, make_rgba(70, 80, 30), 0.6);
            hi = mix(hi, make_rgba(140, 150, 70), 0.6);
        }
    }
    // Swaps the five characters of MASK_ for the dungeon prefix, so MASK_LAVA is seeded as
    // DNGN_LAVA. Seeding from the mask's own name would give ripples unlike the surrounding floor.
    const std::string floor = "DNGN_" + name.substr(5);
    const uint32_t seed = name_seed(floor, 0);
    // The second layer uses the next seed so that its pattern does not simply repeat the first.
    const TileNoise n1(seed, 32, 4), n2(seed + 1, 32, 8);
    // Row of the mean surface, counted from the top: a smaller value hides more. Deep water covers
    // from about row 17 and shallow from about 23, near the feet.
    const double level = lava ? 19 : deep ? 17 : 23;
    // The less the creature should show, the higher the alpha. Clear shallow water at 130 lets the
    // legs through, murky shallow water at 170 less so, and lava and murky deep water at 235
    // nearly hide them.
    const int alpha = lava ? 235 : deep ? (murky ? 235 : 215) : (murky ? 170 : 130);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // The sine moves the line by up to 1.3 rows. In shallow water column 0 starts at row
            // 23; in deep water the phase of 1 puts it at 17 + 1.09, so the first painted row
            // there is 19.
            const double surface = level + 1.3 * std::sin(x * 0.55 + (deep ? 1 : 0));
            if (y < surface)
                continue;
            const double v = 0.6 * n1.at(x, y) + 0.4 * n2.at(x, y);
            // Folds the smooth noise into repeating bands from 0 to 1, which read as ripples.
            const double band = 0.5 + 0.5 * std::sin(v * 14.0);
            // Cubing squeezes the highlights into narrow crests: a band of 0.5 mixes in 0.125 of
            // the light colour, while 1 still gives all of it.
            rgba p = mix(base, hi, std::pow(band, 3.0));
            // As rows are whole numbers, exactly one row in each column meets this, so the bright
            // surface line is one pixel thick and follows the wave.
            if (y < surface + 1)
                p = mix(p, lava ? make_rgba(255, 230, 120) : make_rgba(230, 240, 255), 0.6);
            c.set(x, y, with_alpha(p, alpha));
        }
}

// Draws cursors, status marks, slot backgrounds, damage bars and the other tiles laid over
// something else. A name that matches no branch leaves the canvas untouched. The caller adds no
// rim to any of these.
void paint_overlay(Canvas& c, const std::string& name)
{
    if (starts_with(name, "CURSOR") || name == "TUTORIAL_CURSOR")
    {
        const rgba col = name == "CURSOR"    ? make_rgba(255, 60, 60)
                         : name == "CURSOR2" ? make_rgba(255, 220, 60)
                         : name == "CURSOR3" ? make_rgba(60, 210, 80) // what autopickup takes
                                             : make_rgba(80, 160, 255);
        // Builds four corner brackets, 8 pixels long and 2 thick, one pair of strokes per corner
        // on each line. The middle of the cell stays empty so the target shows.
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
        // Exact names pick the black meshes, with OOR_MESH lighter than MESH; any other mesh gets
        // the blue tint.
        const rgba col = name == "MESH"       ? make_rgba(0, 0, 0, 140)
                         : name == "OOR_MESH" ? make_rgba(0, 0, 0, 80)
                                              : make_rgba(40, 60, 160, 110);
        // Painting alternate pixels like a chequerboard leaves half of the tile below fully
        // visible.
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
        // The centre of an exclusion gets three nested frames, the other cells one.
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
        // Tested after the curse colour so that a selected slot looks selected whether or not its
        // item is cursed.
        if (has_text(name, "SELECTED"))
            col = make_rgba(200, 180, 40, 100);
        c.fill(col);
        // The frame is brighter than the fill and nearly opaque, so neighbouring slots stay
        // separate although the fill is see-through.
        c.frame(0, 0, 31, 31, with_alpha(shade(col, 1.5), 230));
    }
    else if (starts_with(name, "MDAM_"))
    {
        // The number is the health left, not the damage taken, so LIGHTLY has the highest value
        // and ALMOST the lowest.
        static const std::map<std::string, int> level = {
            {"LIGHTLY", 4}, {"MODERATELY", 3}, {"HEAVILY", 2}, {"SEVERELY", 1}, {"ALMOST", 0}};
        // The second word of the name is the key, as in MDAM_HEAVILY. map::at throws
        // std::out_of_range for a word not listed, so a new damage level must be added to the
        // table first.
        const int l = level.at(name_words(name)[1]);
        const rgba col = l >= 3   ? make_rgba(60, 200, 60)
                         : l >= 2 ? make_rgba(230, 200, 40)
                                  : make_rgba(230, 40, 30);
        c.rect(2, 28, 29, 30, make_rgba(0, 0, 0, 200));
        // The bar grows 5 pixels a level from x = 3: level 0 ends at 8, level 2 at 18 and level 4
        // at 28, one pixel short of the black backing's right end.
        c.rect(3, 29, 3 + (l + 1) * 5, 29, col);
    }
    else if (starts_with(name, "UNSEEN_"))
    {
        // A dim silhouette hints at the sort of thing remembered, and the question mark drawn
        // after it sits on top.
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
        paint_liquid_mask(c, name);
}

// One stone tablet with three crossing strokes serves for all runes; the stroke colour tells them
// apart. The rune of Zot has a fixed colour and the others take theirs from the name.
void paint_rune(Canvas& c, const std::string& name)
{
    const rgba col = name == "MISC_RUNE_OF_ZOT" ? make_rgba(200, 50, 200) : hashed_colour(name);
    c.polygon({16, 4, 26, 12, 23, 27, 9, 27, 6, 12}, make_rgba(90, 85, 80));
    c.line(16, 9, 16, 23, 2, col);
    c.line(11, 13, 21, 19, 2, col);
    c.line(21, 13, 11, 19, 2, col);
}

// Picks a picture by the first matching text, so the order of the tests decides for a name that
// contains several. A name matching none becomes a disc in a colour derived from the name.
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
        // Ten overlapping discs rise from (7, 24) to (25, 10.5) while their radius grows from 1 to
        // 5.5, which makes a curved-looking horn with its mouth at the upper right.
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

// Reuses the living creature's picture, flattened and browned, so a corpse needs no art of its
// own.
void paint_corpse(Canvas& c, const std::string& name)
{
    // CORPSE_ has seven characters, so CORPSE_RAT turns into MONS_RAT, the name draw_creature is
    // given.
    const std::string creature = "MONS_" + name.substr(7);
    Canvas body(32, 32);
    // Drawn on a separate canvas because the squash reads rows that lie above or below the one
    // being written.
    draw_creature(body, creature, 0, false);
    // Lying down: squash the creature into the lower half, dulled.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // Takes every second source row: y = 12 reads row 0, y = 20 row 16 and y = 27 row 30.
            // From y = 28 the limit holds it at row 31. Above y = 12 the row is negative and the
            // result is thrown away by the next test.
            const rgba p = body.get(x, std::min(31, y * 2 - 24));
            if (y >= 12 && p.a)
                c.set(x, y, mix(p, make_rgba(100, 60, 50), 0.45));
        }
    // The blood goes on last, over the body's lower right.
    c.ellipse(22, 27, 5, 2, make_rgba(140, 0, 10, 200));
}

// The unrandom artefacts that are armour or jewellery: their kind's picture
// in their own colour, with a mark of their own. False for the weapons.
bool paint_worn_artefact(Canvas& c, const std::string& name)
{
    // One artefact: its name without the prefix, the picture to borrow, its colour and its mark.
    struct row
    {
        const char* name;
        const char* kind; // "RING" and "AMULET" are the jewellery pictures
        rgba colour;
        // Holds one of the enumerators below; it is an int because the enum is declared after this
        // struct.
        int mark;
    };
    // Extra decoration for the finished picture. plain adds nothing, and shield_shape replaces the
    // amulet picture instead of decorating it, so neither has a case in the switch.
    enum
    {
        plain,
        stars,
        pattern,
        tatters,
        zigzag,
        target,
        shimmer,
        stink,
        flames,
        gears,
        sparkle,
        stains,
        knuckles,
        gems,
        crown,
        eyes,
        drips,
        shield_shape,
    };
    static const row rows[] = {
        {"IGNORANCE", "ARM_LARGE_SHIELD", make_rgba(115, 110, 100), plain},
        {"BULLSEYE", "ARM_SHIELD", make_rgba(220, 60, 50), target},
        {"RESISTANCE", "ARM_SHIELD", make_rgba(190, 130, 60), gems},
        {"AUGMENTATION", "ARM_ROBE", make_rgba(235, 235, 245), shimmer},
        {"MISFORTUNE", "ARM_ROBE", make_rgba(120, 40, 140), pattern},
        {"FOLLY", "ARM_ROBE", make_rgba(125, 120, 110), stains},
        {"NIGHT", "ARM_ROBE", make_rgba(35, 35, 55), stars},
        {"ERCHIDEL", "ARM_ROBE", make_rgba(40, 120, 90), pattern},
        {"THIEF", "ARM_CLOAK", make_rgba(105, 95, 80), tatters},
        {"FLASH", "ARM_CLOAK", make_rgba(240, 220, 60), zigzag},
        {"STARLIGHT", "ARM_CLOAK", make_rgba(30, 40, 100), stars},
        {"DYROVEPREVA", "THELM_CAP", make_rgba(190, 130, 60), crown},
        {"DRAGONMASK", "THELM_HELM", make_rgba(50, 90, 210), eyes},
        {"ALCHEMIST", "THELM_WIZARD_HAT", make_rgba(110, 95, 65), stains},
        {"ASSASSIN", "ARM_BOOTS", make_rgba(45, 45, 50), plain},
        {"WAR", "ARM_GLOVES", make_rgba(125, 125, 135), knuckles},
        {"FENCER", "ARM_GLOVES", make_rgba(235, 230, 240), plain},
        {"LEAR", "ARM_CHAIN_MAIL", make_rgba(235, 195, 60), plain},
        {"ZHOR", "ARM_ANIMAL_SKIN", make_rgba(120, 105, 55), stink},
        {"SALAMANDER", "ARM_LEATHER_ARMOUR", make_rgba(190, 50, 30), flames},
        {"MAXWELL", "ARM_PLATE_MAIL", make_rgba(150, 175, 140), gears},
        {"DRAGON_KING", "ARM_GOLD_DRAGON_ARMOUR", make_rgba(255, 220, 90), sparkle},
        {"SHADOWS", "RING", make_rgba(45, 45, 55), plain},
        {"SHAOLIN", "RING", make_rgba(60, 170, 110), plain},
        {"ROBUSTNESS", "RING", make_rgba(190, 195, 205), gems},
        {"MAGE", "RING", make_rgba(40, 80, 230), sparkle},
        {"AIR", "AMULET", make_rgba(130, 190, 250), plain},
        {"CEKUGOB", "AMULET", make_rgba(200, 240, 250), sparkle},
        {"FOUR_WINDS", "AMULET", make_rgba(60, 170, 110), stars},
        {"BLOODLUST", "AMULET", make_rgba(170, 20, 20), drips},
        {"BROOCH_OF_SHIELDING", "AMULET", make_rgba(190, 195, 210), shield_shape},
    };
    // Nothing has been drawn when this function returns false, here or at the end, so the caller
    // can go on to paint a weapon on the same canvas.
    if (!starts_with(name, "URAND_"))
        return false;
    // As a std::string, bare compares with the table's C strings by their text and not by address.
    // The same holds for kind below.
    const std::string bare = name.substr(6);
    for (const row& r : rows)
    {
        if (bare != r.name)
            continue;
        const std::string kind = r.kind;
        if (kind == "RING")
            paint_ring(
                c, bare == "SHADOWS" || bare == "ROBUSTNESS" ? r.colour : make_rgba(230, 190, 40),
                r.colour, true);
        else if (kind == "AMULET")
        {
            // The brooch hangs from two gold lines as a shield and does not use paint_amulet at
            // all.
            if (r.mark == shield_shape)
            {
                c.polygon({10, 14, 22, 14, 22, 22, 16, 28, 10, 22}, r.colour);
                c.line(16, 15, 16, 25, 1.5, make_rgba(230, 190, 40));
                c.line(10, 14, 16, 5, 1, make_rgba(230, 190, 40));
                c.line(22, 14, 16, 5, 1, make_rgba(230, 190, 40));
            }
            else
                paint_amulet(c, make_rgba(230, 190, 40), r.colour, true);
        }
        else
            paint_armour(c, kind, 0, r.colour);
        const rgba gold = make_rgba(240, 200, 60), white = make_rgba(255, 255, 255);
        // Seeded by name, so the scattered stars keep their places each time the tile is made.
        std::mt19937 rng(name_seed(name, 0));
        // Marks go over the finished base picture. The caller adds the outline afterwards, so it
        // also follows shapes changed here, such as the torn hem.
        switch (r.mark)
        {
        case stars:
            for (int i = 0; i < 6; ++i)
                c.set(9 + int(rng() % 14), 9 + int(rng() % 16), white);
            break;
        case pattern:
            for (int y = 10; y < 28; y += 6)
                c.line(9, y, 23, y + 2, 1, gold);
            break;
        // The notches widen downwards: one pixel at row 24, three at 26 and five at 28. Standing 5
        // apart, they meet in rows 28 and 29, which leaves separate tatters above. Writing the
        // empty colour with set erases what was there.
        case tatters:
            // Notches torn out of the hem.
            for (int x = 8; x < 26; x += 5)
                for (int y = 24; y < 30; ++y)
                    for (int dx = -(y - 24) / 2; dx <= (y - 24) / 2; ++dx)
                        c.set(x + dx, y, rgba{});
            break;
        case zigzag:
            c.line(12, 8, 18, 14, 1.5, white), c.line(18, 14, 13, 18, 1.5, white),
                c.line(13, 18, 20, 26, 1.5, white);
            break;
        case target:
            c.ring(16, 16, 7, 5.5, white), c.ring(16, 16, 3.5, 2, white);
            break;
        case shimmer:
            for (int i = 0; i < 4; ++i)
                c.line(9 + i * 4, 8, 13 + i * 3, 27, 1, make_rgba(200, 230, 255, 180));
            break;
        case stink:
            // Three wavy wisps above the skin: k % 2 shifts alternate rows by one pixel.
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 4; ++k)
                    c.set(10 + i * 6 + (k % 2), 3 + k, make_rgba(130, 200, 60));
            break;
        case flames:
            c.ellipse(16, 20, 4, 5, make_rgba(250, 140, 30)),
                c.ellipse(16, 21, 2, 3, make_rgba(255, 230, 90));
            break;
        case gears:
            c.ring(12, 16, 3.5, 2, make_rgba(200, 170, 60)),
                c.ring(20, 21, 3, 1.5, make_rgba(200, 170, 60));
            break;
        case sparkle:
            c.line(20, 8, 24, 12, 1, white), c.line(24, 8, 20, 12, 1, white);
            break;
        case stains:
            c.ellipse(12, 20, 2.5, 2, make_rgba(80, 70, 40, 200)),
                c.ellipse(19, 14, 2, 1.5, make_rgba(80, 70, 40, 200));
            break;
        case knuckles:
            // Steps over x = 17, leaving a gap in the middle between the spikes of the left and
            // the right glove.
            for (int x = 8; x <= 24; x += 3)
                if (x < 15 || x > 17)
                    c.polygon({x - 1.0, 13, x + 0.5, 9, x + 2.0, 13}, make_rgba(220, 220, 230));
            break;
        case gems:
            // Four studs a quarter turn apart around the centre: red at (22, 16), blue at (16,
            // 22), green at (10, 16) and yellow at (16, 10).
            for (int i = 0; i < 4; ++i)
                c.ellipse(16 + 6 * std::cos(i * pi / 2), 16 + 6 * std::sin(i * pi / 2), 1.5, 1.5,
                          variant_colour(i));
            break;
        case crown:
            c.polygon({6, 18, 6, 9, 11, 14, 16, 7, 21, 14, 26, 9, 26, 18}, r.colour);
            for (int i = 0; i < 3; ++i)
                c.ellipse(9 + i * 7, 16, 1.5, 1.5, variant_colour(i));
            break;
        case eyes:
            c.ellipse(12, 19, 2.5, 1.5, make_rgba(255, 210, 40)),
                c.ellipse(20, 19, 2.5, 1.5, make_rgba(255, 210, 40));
            break;
        case drips:
            for (int i = 0; i < 3; ++i)
                c.line(12 + i * 4, 24, 12 + i * 4, 28 + i % 2, 1, make_rgba(150, 0, 10));
            break;
        default:
            break;
        }
        // The name was found, so the caller must not draw a weapon over the picture.
        return true;
    }
    return false;
}

// The bolt tiles are one per console colour pair, in the order the front end
// asks for them: blue, green, cyan, red, magenta, brown, light grey, dark
// grey. A dark rim of the pair's dark form around a core of its light form.
void paint_bolt(Canvas& c, int variant)
{
    // This table and the next are read with the same index, so entry i of both must describe the
    // same colour pair, and both need 8 entries to match the modulus.
    static const rgba dark[] = {make_rgba(30, 50, 200),   make_rgba(20, 150, 40),
                                make_rgba(20, 150, 170),  make_rgba(190, 30, 30),
                                make_rgba(160, 30, 170),  make_rgba(150, 90, 30),
                                make_rgba(170, 170, 175), make_rgba(80, 80, 90)};
    static const rgba light[] = {make_rgba(120, 150, 255), make_rgba(110, 250, 110),
                                 make_rgba(120, 250, 255), make_rgba(255, 110, 100),
                                 make_rgba(255, 120, 250), make_rgba(250, 230, 90),
                                 make_rgba(250, 250, 250), make_rgba(160, 160, 175)};
    const rgba rim = dark[variant % 8], core = light[variant % 8];
    // Discs shrink while growing more opaque, from a faint halo to the solid core. At alpha 90 the
    // halo is below the 100 that add_outline looks for, so its edge stays soft.
    c.ellipse(16, 16, 9, 9, with_alpha(rim, 90));
    c.ellipse(16, 16, 6.5, 6.5, with_alpha(rim, 200));
    c.ellipse(16, 16, 4, 4, core);
    c.ellipse(15, 15, 1.8, 1.8, mix(core, make_rgba(255, 255, 255), 0.6));
    for (int i = 0; i < 4; ++i)
    {
        // The added eighth of a turn puts the four rays on the diagonals. They run from 5 to 12
        // units out, starting under the edge of the bright middle and ending beyond the halo's
        // radius of 9.
        const double a = i * pi / 2 + pi / 4;
        c.line(16 + 5 * std::cos(a), 16 + 5 * std::sin(a), 16 + 12 * std::cos(a),
               16 + 12 * std::sin(a), 1.2, with_alpha(core, 170));
    }
}

// Draws a small badge in the lower left corner, leaving the rest of the cell clear for the item
// under it.
void paint_brand(Canvas& c, const std::string& name)
{
    // The hashed colour is the fallback for a brand whose name suggests no colour.
    const rgba col = named_colour(name, hashed_colour(name));
    // Missile brands are diamonds, weapon brands discs.
    if (has_word(name, "FLAME") || has_word(name, "FROST") || has_word(name, "POISONED")
        || has_word(name, "CURARE") || has_word(name, "RETURNING"))
    {
        // A dark diamond first and a smaller one over it, so 1.5 units of dark border remain at
        // each corner.
        c.polygon({5, 21, 10, 26, 5, 31, 0, 26}, shade(col, 0.5));
        c.polygon({5, 22.5, 8.5, 26, 5, 29.5, 1.5, 26}, col);
        return;
    }
    c.ellipse(5, 26, 4.5, 4.5, col);
    c.ring(5, 26, 4.5, 3.5, shade(col, 0.5));
}
} // namespace

// Lets a weapon be drawn smaller and shifted within another picture. The scale and offsets have
// the meaning they have in place_scaled.
void draw_weapon_shape(Canvas& c, const std::string& name, int variant, double scale, double dx,
                       double dy)
{
    // The weapon is painted at its natural size on a clear canvas of its own and then blended into
    // c, so what c already shows remains visible around it.
    Canvas full(32, 32);
    weapon_at_full_size(full, name, variant);
    place_scaled(c, full, scale, dx, dy);
}

// The entry point for foreground tiles. The tests run in order and the first match wins, so
// narrower prefixes must stay ahead of broader ones: MISC_DECK and MISC_RUNE before MISC_, for
// instance. Branches that return skip the final outline.
void paint_main_tile(Canvas& c, const std::string& name, int variant, int variants)
{
    // Kind tiles and look tiles share prefixes; OFFSET in the name is what marks a look. RING_FIRE
    // is therefore a kind, while a RING_ name with OFFSET goes on to the pictures below.
    const bool type_tile =
        (starts_with(name, "POT_") || starts_with(name, "WAND_") || starts_with(name, "RING_")
         || starts_with(name, "AMU_") || starts_with(name, "STAFF_") || starts_with(name, "ROD_"))
        && !has_text(name, "OFFSET");
    if (type_tile)
    {
        // Returns without an outline, which would otherwise be drawn around the plate behind the
        // mark.
        paint_type_mark(c, name, hashed_colour(name));
        return;
    }
    if (starts_with(name, "POTION_OFFSET"))
        paint_flask(c, look_colour(potion_colour_words, variant), variant % 3 == 0);
    else if (starts_with(name, "WAND_OFFSET"))
    {
        c.line(7, 26, 24, 7, 3, look_colour(wand_material_words, variant));
        c.ellipse(24, 7, 2.5, 2.5, make_rgba(255, 255, 220));
    }
    else if (starts_with(name, "RING_"))
    {
        // An ordinary ring is all of its material; an artefact has a band of
        // its colour set with a gem.
        const bool random = has_text(name, "RANDOM");
        // The look of item colour c is variant c - 1, so 1 is added to get back to the colour:
        // variant 0 shows colour 1, and variant 15 wraps to colour 0.
        const rgba band =
            random ? plain_colour(variant + 1) : look_colour(ring_material_words, variant);
        // An ordinary ring gets a lighter tone of its own band in place of a stone, so the whole
        // ring reads as one material.
        paint_ring(c, band, random ? make_rgba(255, 255, 255) : shade(band, 1.2), random);
    }
    else if (starts_with(name, "AMU_"))
    {
        const bool random = has_text(name, "RANDOM");
        const rgba body =
            random ? plain_colour(variant + 1) : look_colour(amulet_material_words, variant);
        paint_amulet(c, body, shade(body, 1.2), random);
    }
    else if (starts_with(name, "BOOK_"))
    {
        // Leather is brown and metal steel, in shades that tell the looks
        // apart; a paper cover has the book's colour.
        const rgba cover = has_word(name, "PAPYRUS") ? make_rgba(215, 195, 130)
                           : has_text(name, "LEATHER")
                               ? shade(make_rgba(125, 78, 40), 0.8 + 0.06 * (variant % 6))
                           : has_text(name, "METAL")
                               ? shade(make_rgba(150, 160, 175), 0.85 + 0.05 * (variant % 4))
                           : has_text(name, "PAPER") ? plain_colour(variant)
                                                     : variant_colour(variant);
        // The tests match those for the cover, so colour and decoration agree. Anything that is
        // not papyrus, paper, leather or metal gets the gold style, 3.
        paint_book(c, cover,
                   has_word(name, "PAPYRUS")   ? 4
                   : has_text(name, "PAPER")   ? 0
                   : has_text(name, "LEATHER") ? 1
                   : has_text(name, "METAL")   ? 2
                                               : 3);
    }
    else if (starts_with(name, "STAFF_OFFSET") || starts_with(name, "ROD_OFFSET"))
    {
        // Staves and rods are all wooden (their looks are shapes, not
        // colours); the shades and the knobs tell the looks apart.
        const bool rod = starts_with(name, "ROD");
        // Six shades from 0.8 to 1.05 combine with sixteen knob colours. Since 48 is the first
        // multiple of both 6 and 16, a shade and knob pair repeats after 48 variants.
        const rgba shaft = shade(wood, 0.8 + 0.05 * (variant % 6));
        c.line(rod ? 10 : 7, rod ? 24 : 28, 24, 7, rod ? 3 : 2.5, shaft);
        // Shifted by 7 so that the first look starts with the near-white entry of the colour
        // table.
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
        paint_bolt(c, variant);
    else if (starts_with(name, "WPN_") || is_artefact(name))
    {
        // Worn artefacts share the URAND_ prefix with artefact weapons, so they are tried first; a
        // plain WPN_ name is turned down at once.
        if (!paint_worn_artefact(c, name))
            weapon_at_full_size(c, name, variant);
        // The outline must come before the glow, and this branch returns afterwards: a second
        // outline would put a dark line around the halo, whose alpha of 150 is above the rim's
        // threshold.
        add_outline(c);
        if (is_artefact(name))
            glow(c,
                 starts_with(name, "SPWPN_") ? make_rgba(255, 220, 80) : make_rgba(120, 220, 255));
        return;
    }
    else if (starts_with(name, "BRAND_"))
        paint_brand(c, name);
    else if (name == "TRAP_NET")
    {
        paint_missile(c, name); // no dark rim, which would hide what lies beneath
        return;
    }
    else if (starts_with(name, "MI_"))
        paint_missile(c, name);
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
            // Coins lie in two rows of three, the second 5 pixels higher: i = 3 is at (10, 17).
            // The paler ellipse, half a pixel up, gives each coin a raised face.
            c.ellipse(10 + (i % 3) * 6, 22 - (i / 3) * 5, 4.5, 2.5, make_rgba(230, 190, 40));
            c.ellipse(10 + (i % 3) * 6, 21.5 - (i / 3) * 5, 3, 1.5, make_rgba(255, 230, 120));
        }
    else if (starts_with(name, "CORPSE_"))
        paint_corpse(c, name);
    else if (starts_with(name, "CLOUD_"))
    {
        // No rim, so the translucent edges of the puffs stay soft.
        paint_cloud(c, name);
        return;
    }
    else if (starts_with(name, "NUM") && name.size() == 4)
    {
        // The length of 4 guarantees that the character after NUM exists and is the last one.
        paint_digit(c, name[3]);
        return;
    }
    else
    {
        // Whatever no earlier branch claimed is treated as an overlay. Overlays go without a rim
        // because it would cover part of the tile beneath.
        paint_overlay(c, name);
        return;
    }
    (void)variants;
    // Reached by the branches that did not return, once their picture is complete.
    add_outline(c);
}
