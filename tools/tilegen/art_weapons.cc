// Weapons: every kind, racial make, fixed and unrandom artefact and doll
// weapon gets its own look (shape, proportions, colours), drawn along the
// cell's diagonal from the grip at the lower left to the tip at the upper
// right. A name is read as whole words, so "SPIKED" never reads as "PIKE".
#include "art.h"

#include <cmath>
#include <map>

namespace
{
// Full precision matters little at this scale, but the angles, arcs and sine curves below all
// derive from this one constant, in radians.
constexpr double pi = 3.14159265358979;
// Steel is both the default metal and a marker for "colour not changed". The club, whip, bow,
// crossbow, sling and blowgun routines compare a look's metal with it and fall back to wood,
// leather or cord when it matches. A change here keeps working because they compare against the
// constant and not against literal numbers.
const rgba steel = make_rgba(195, 200, 210);
const rgba wood = make_rgba(140, 95, 50);
const rgba brass = make_rgba(200, 170, 60);
// Zero alpha stands for "absent". The drawing code tests the alpha of gem and runes before using
// them, so a look left at this value gets no stone and no runes.
const rgba none = make_rgba(0, 0, 0, 0);

// The form picks the drawing routine in weapon_at_full_size. The seven values from spear to
// lajatang, without scythe's neighbours being special, share draw_pole, which switches on the form
// again for the head, so a new pole arm needs a case in both switches.
enum class shape
{
    sword,
    axe,
    mace,
    flail,
    club,
    hammer,
    ankus,
    whip,
    spear,
    trident,
    halberd,
    scythe,
    glaive,
    bardiche,
    lajatang,
    staff,
    bow,
    crossbow,
    sling,
    blowgun,
    flame,
    orb,
    // The fallback for names in which no kind word is found. draw_held_thing then reads the name
    // itself to choose a picture.
    held,
};

// A complete recipe for one picture. look_of fills it from a kind row or an artefact row plus the
// words of the name, and the draw routines only read it. Each routine uses the fields that suit
// its form, so one field can mean different things on different weapons.
struct weapon_look
{
    shape form = shape::sword;
    double size = 1.0;  // length against the kind's usual length
    double width = 1.0; // breadth of blade or head
    // Read by draw_sword alone. A value of 1.0 moves the tip 4 units to the right of the weapon's
    // line, and 0.3 moves it 1.2 units.
    double curve = 0;   // curved blades
    // The meaning depends on the form. An axe takes it as the style of head (0 hand axe, 2 broad,
    // 3 two bits, 4 square, otherwise a war axe), a hammer draws a pick at 2, a flail draws
    // nunchaku at 0, and a flame becomes a light at 0 or a spark at 2.
    int count = 1;      // blades, flail heads, trident prongs
    // The spear head reads this too: 1 adds a lance's hand guard. Other pole arms ignore it.
    int guard = 0;      // swords: 0 bar, 1 disc, 2 basket, 3 none, 4 crescent
    bool spikes = false;
    bool jagged = false; // serrated or barbed
    // Besides the serpentine blade, this gives a whip three tails and bends a staff's shaft.
    bool wavy = false;   // a serpentine blade
    bool bands = false;  // metal bands on a haft
    // Canvas y grows downwards, so a negative angle points up and to the right. The default rises
    // at 45 degrees; names with SLANT get -pi / 3, which is steeper at 60 degrees.
    double angle = -pi / 4;
    // Gem is drawn where the form has room for it: the pommel of a sword, the head of a mace, the
    // knob of a staff, the whole body of an orb or flame.
    rgba metal = steel, grip = wood, fitting = brass, gem = none, runes = none;
};

// Whole-word match of consecutive words: "GIANT SPIKED CLUB" in
// "WPN_GIANT_SPIKED_CLUB", but "PIKE" never in "SPIKED".
bool has_words(const std::vector<std::string>& words, const std::vector<std::string>& seq)
{
    // Adding on the left side keeps the test free of unsigned wrap-around: with one word and a
    // phrase of three, 0 + 3 <= 1 fails at once, where 1 - 3 would become a huge number. An empty
    // word list matches no phrase that has words in it.
    for (size_t i = 0; i + seq.size() <= words.size(); ++i)
    {
        size_t k = 0;
        while (k < seq.size() && words[i + k] == seq[k])
            ++k;
        if (k == seq.size())
            return true;
    }
    return false;
}

// The kinds, most specific phrase first.
struct kind_row
{
    // These must all appear next to each other and in this order. GIANT, CLUB therefore does not
    // match GIANT SPIKED CLUB, which needs its own row.
    std::vector<std::string> words;
    weapon_look look;
};

// Sets the three fields that nearly every row needs and leaves the rest at the defaults of
// weapon_look, so a row with nothing more to say has count 1, a bar guard and steel, wood and
// brass.
weapon_look L(shape f, double size = 1, double width = 1)
{
    weapon_look l;
    l.form = f;
    l.size = size;
    l.width = width;
    return l;
}

// Lets a table row change further fields inside the initialiser. The look arrives by value, the
// lambda edits that copy, and the copy is returned, so rows cannot affect each other.
template <class F> weapon_look with(weapon_look l, F f)
{
    f(l);
    return l;
}

const std::vector<kind_row>& kinds()
{
    // Built once, on the first call. base_look takes the first row that matches, so the order of
    // rows is part of the meaning: PICK AXE has to stand above AXE, and FRAIL STICK above STICK,
    // or the general row would win. When a name holds two kind words, the higher row decides, not
    // the word that comes first in the name.
    static const std::vector<kind_row> rows = {
        {{"GIANT", "SPIKED", "CLUB"},
         with(L(shape::club, 1.25, 1.5), [](weapon_look& l) { l.spikes = true; })},
        {{"GIANT", "CLUB"}, L(shape::club, 1.25, 1.5)},
        {{"SPIKED", "FLAIL"}, with(L(shape::flail, 1.0), [](weapon_look& l) { l.spikes = true; })},
        {{"SPIKED", "FRAIL"}, with(L(shape::flail, 1.0), [](weapon_look& l) { l.spikes = true; })},
        {{"GREAT", "FLAIL"}, with(L(shape::flail, 1.2, 1.2), [](weapon_look& l)
                                  { l.count = 2, l.spikes = true; })},
        {{"GREAT", "FRAIL"}, with(L(shape::flail, 1.2, 1.2), [](weapon_look& l) { l.count = 2; })},
        {{"GREAT", "MACE"}, with(L(shape::mace, 1.2, 1.4), [](weapon_look& l) { l.count = 6; })},
        {{"LARGE", "MACE"}, with(L(shape::mace, 1.15, 1.3), [](weapon_look& l) { l.count = 0; })},
        {{"GREAT", "SWORD"}, with(L(shape::sword, 1.22, 1.5), [](weapon_look& l) { l.guard = 4; })},
        {{"HEAVY", "SWORD"}, with(L(shape::sword, 1.15, 1.8), [](weapon_look& l) { l.guard = 0; })},
        {{"SHORT", "SWORD"}, L(shape::sword, 0.78, 1.1)},
        {{"LONG", "SWORD"}, L(shape::sword, 1.0, 1.0)},
        {{"QUICK", "BLADE"}, with(L(shape::sword, 0.85, 0.6), [](weapon_look& l)
                                  { l.guard = 1, l.metal = make_rgba(170, 215, 240); })},
        {{"DOUBLE", "SWORD"}, with(L(shape::sword, 1.05, 0.8), [](weapon_look& l) { l.count = 2; })},
        {{"TRIPLE", "SWORD"}, with(L(shape::sword, 1.18, 0.8), [](weapon_look& l) { l.count = 3; })},
        {{"SWORD", "TRI"}, with(L(shape::sword, 1.0, 0.7), [](weapon_look& l) { l.count = 3; })},
        {{"DEMON", "BLADE"}, with(L(shape::sword, 1.02, 1.2), [](weapon_look& l)
                                  {
                                      // Jagged puts teeth along the left edge of the blade in
                                      // draw_sword.
                                      l.jagged = true, l.metal = make_rgba(150, 40, 60);
                                      l.grip = make_rgba(50, 30, 40);
                                  })},
        {{"BLESSED", "BLADE"}, with(L(shape::sword, 1.08, 1.1), [](weapon_look& l)
                                    {
                                        // Guard 4 draws two arms swept towards the tip, and the
                                        // gem becomes the pommel.
                                        l.guard = 4, l.metal = make_rgba(245, 240, 215);
                                        l.fitting = make_rgba(240, 200, 60);
                                        l.gem = make_rgba(255, 255, 200);
                                    })},
        {{"DEMON", "WHIP"}, with(L(shape::whip), [](weapon_look& l)
                                 { l.jagged = true, l.metal = make_rgba(180, 30, 30); })},
        {{"DEMON", "TRIDENT"}, with(L(shape::trident), [](weapon_look& l)
                                    {
                                        l.jagged = true, l.metal = make_rgba(160, 40, 40);
                                        l.grip = make_rgba(60, 30, 30);
                                    })},
        {{"HAND", "AXE"}, with(L(shape::axe, 0.75, 0.8), [](weapon_look& l) { l.count = 0; })},
        {{"WAR", "AXE"}, with(L(shape::axe, 0.95, 1.0), [](weapon_look& l) { l.count = 1; })},
        {{"BROAD", "AXE"}, with(L(shape::axe, 1.05, 1.35), [](weapon_look& l) { l.count = 2; })},
        {{"EXECUTIONERS", "AXE"}, with(L(shape::axe, 1.2, 1.5), [](weapon_look& l) { l.count = 4; })},
        {{"PICK", "AXE"}, with(L(shape::hammer, 1.0), [](weapon_look& l) { l.count = 2; })},
        {{"HAND", "CROSSBOW"}, L(shape::crossbow, 0.7)},
        {{"GREAT", "BOW"}, L(shape::bow, 1.3, 1.3)},
        {{"POLE", "FORKED"}, with(L(shape::trident, 1.0), [](weapon_look& l) { l.count = 2; })},
        {{"D", "GLAIVE"}, with(L(shape::glaive, 1.0, 1.3), [](weapon_look& l) { l.count = 2; })},
        {{"FRAIL", "STICK"}, with(L(shape::flail, 0.9, 0.6), [](weapon_look& l) { l.count = 1; })},
        {{"FRAIL", "BALLS"}, with(L(shape::flail, 1.0), [](weapon_look& l) { l.count = 3; })},
        {{"STAFF", "SCEPTRE"}, with(L(shape::staff, 1.0), [](weapon_look& l)
                                    { l.gem = make_rgba(230, 190, 40), l.spikes = true; })},
        {{"ROD", "HAMMER"}, with(L(shape::hammer, 0.8, 0.7), [](weapon_look& l)
                                 { l.count = 0, l.bands = true, l.fitting = make_rgba(230, 190, 40); })},
        {{"KNIFE"}, with(L(shape::sword, 0.5, 0.9), [](weapon_look& l) { l.guard = 3; })},
        {{"DAGGER"}, L(shape::sword, 0.62, 1.2)},
        {{"FALCHION"}, with(L(shape::sword, 0.88, 1.6), [](weapon_look& l) { l.curve = 0.3; })},
        {{"SCIMITAR"}, with(L(shape::sword, 1.0, 1.3), [](weapon_look& l) { l.curve = 1.0; })},
        {{"SABRE"}, with(L(shape::sword, 0.98, 0.8), [](weapon_look& l)
                         { l.curve = 0.5, l.guard = 2; })},
        {{"KATANA"}, with(L(shape::sword, 1.06, 0.9), [](weapon_look& l)
                          {
                              l.curve = 0.35, l.guard = 1;
                              l.grip = make_rgba(50, 50, 70);
                          })},
        {{"BROADSWORD"}, L(shape::sword, 1.02, 1.7)},
        {{"SWORD"}, L(shape::sword, 0.95, 1.0)},
        {{"BLADEHAND"}, with(L(shape::sword, 0.7, 1.4), [](weapon_look& l) { l.guard = 3; })},
        {{"CLUB"}, L(shape::club, 0.85, 1.0)},
        {{"STICK"}, L(shape::club, 0.8, 0.55)},
        {{"MACE"}, with(L(shape::mace, 0.92, 1.0), [](weapon_look& l) { l.count = 4; })},
        {{"SCEPTRE"}, with(L(shape::mace, 0.95, 0.9), [](weapon_look& l)
                           {
                               // A count of 0 leaves out the flanges, so the head is a plain ball
                               // with the gem set in its middle.
                               l.count = 0, l.metal = make_rgba(230, 190, 40);
                               l.gem = make_rgba(200, 30, 60);
                           })},
        {{"MORNINGSTAR"}, with(L(shape::mace, 0.98, 1.0), [](weapon_look& l)
                               { l.spikes = true, l.count = 8; })},
        {{"EVENINGSTAR"}, with(L(shape::mace, 1.02, 1.05), [](weapon_look& l)
                               {
                                   // With spikes set, count is the number of spikes and not of
                                   // flanges: 4 here stand a quarter turn apart, against 8 on the
                                   // row above.
                                   l.spikes = true, l.count = 4;
                                   l.metal = make_rgba(120, 130, 170);
                               })},
        {{"NUNCHAKU"}, with(L(shape::flail, 0.8, 0.5), [](weapon_look& l) { l.count = 0; })},
        {{"FLAIL"}, L(shape::flail, 1.0)},
        {{"FRAIL"}, L(shape::flail, 0.95)},
        {{"HAMMER"}, with(L(shape::hammer, 1.0), [](weapon_look& l) { l.count = 0; })},
        {{"ANKUS"}, L(shape::ankus, 0.9)},
        {{"WHIP"}, L(shape::whip)},
        {{"BATTLEAXE"}, with(L(shape::axe, 1.1, 1.2), [](weapon_look& l) { l.count = 3; })},
        {{"AXE"}, with(L(shape::axe, 0.9, 1.0), [](weapon_look& l) { l.count = 1; })},
        {{"BLOWGUN"}, L(shape::blowgun)},
        {{"SLING"}, L(shape::sling)},
        {{"LONGBOW"}, L(shape::bow, 1.3)},
        {{"CROSSBOW"}, L(shape::crossbow, 1.0)},
        {{"BOW"}, L(shape::bow, 1.0)},
        {{"QUARTERSTAFF"}, with(L(shape::staff, 1.0), [](weapon_look& l) { l.bands = true; })},
        {{"STAFF"}, L(shape::staff, 1.0)},
        {{"ROD"}, with(L(shape::staff, 0.8, 1.2), [](weapon_look& l)
                       { l.bands = true, l.fitting = make_rgba(230, 190, 40); })},
        {{"SPEAR"}, L(shape::spear, 1.0)},
        {{"LANCE"}, with(L(shape::spear, 1.1, 0.7), [](weapon_look& l) { l.guard = 1; })},
        {{"PIKE"}, with(L(shape::spear, 1.15, 0.6), [](weapon_look& l) { l.guard = 3; })},
        {{"HOOK"}, with(L(shape::scythe, 0.9, 0.6), [](weapon_look& l) { l.count = 2; })},
        {{"TRIDENT"}, L(shape::trident)},
        {{"FORK"}, with(L(shape::trident), [](weapon_look& l) { l.count = 2; })},
        {{"HALBERD"}, L(shape::halberd)},
        {{"SICKLE"}, with(L(shape::scythe, 0.55, 0.8), [](weapon_look& l) { l.count = 1; })},
        {{"SCYTHE"}, L(shape::scythe)},
        {{"GLAIVE"}, L(shape::glaive)},
        {{"BARDICHE"}, L(shape::bardiche)},
        {{"LAJATANG"}, L(shape::lajatang)},
        {{"FIRE"}, L(shape::flame)},
        {{"LIGHT"}, with(L(shape::flame, 0.8), [](weapon_look& l) { l.count = 0; })},
        {{"SPARK"}, with(L(shape::flame, 0.6), [](weapon_look& l) { l.count = 2; })},
        {{"ORB"}, L(shape::orb, 1.0)},
        {{"CRYSTAL"}, L(shape::orb, 0.8)},
        // The weapons of the named doll sets.
        {{"ARAGORN"}, with(L(shape::sword, 1.05, 1.1), [](weapon_look& l)
                           { l.fitting = make_rgba(200, 200, 210), l.gem = make_rgba(60, 90, 200); })},
        {{"ARWEN"}, with(L(shape::sword, 0.95, 0.7), [](weapon_look& l)
                         {
                             l.curve = 0.2, l.guard = 4;
                             l.metal = make_rgba(225, 240, 235), l.fitting = make_rgba(150, 210, 160);
                         })},
        {{"BOROMIR"}, with(L(shape::sword, 1.0, 1.6), [](weapon_look& l)
                           { l.fitting = make_rgba(200, 60, 50); })},
        {{"FRODO"}, with(L(shape::sword, 0.6, 1.0), [](weapon_look& l)
                         { l.metal = make_rgba(170, 200, 250), l.runes = make_rgba(120, 170, 255); })},
        {{"GANDALF"}, with(L(shape::staff, 1.0), [](weapon_look& l)
                           { l.grip = make_rgba(120, 110, 100), l.gem = make_rgba(245, 245, 250); })},
        {{"GIMLI"}, with(L(shape::axe, 1.0, 1.2), [](weapon_look& l) { l.count = 3; })},
        {{"LEGOLAS"}, with(L(shape::bow, 1.2), [](weapon_look& l)
                           { l.metal = make_rgba(200, 170, 110); })},
        {{"SARUMAN"}, with(L(shape::staff, 1.0), [](weapon_look& l)
                           { l.grip = make_rgba(40, 40, 45), l.gem = make_rgba(250, 250, 250), l.spikes = true; })},
    };
    return rows;
}

// How each fixed and unrandom artefact weapon differs from its kind: the
// kind it is made on and its own colours and marks.
struct artefact_row
{
    // Compared for exact equality with the name once its prefix is gone, so an artefact that has
    // two spellings needs two rows.
    const char* name;
    // Read by base_look like any other name, so it must contain the words of a kind row. An extra
    // word such as SLANT does not disturb that match and is picked up separately in look_of.
    const char* kind;
    // These replace the kind's own colours. The fitting has no column: look_of derives it from the
    // metal.
    rgba metal, grip, gem;
    int mark; // 0 none, 1 runes, 2 jagged, 3 serpentine, 4 spikes
};

const std::vector<artefact_row>& artefacts()
{
    // Built once, like the kind table, but here the order is of little weight because whole names
    // are compared. Where a fourth colour value is given it is the alpha, which makes the staff
    // rows at 170 partly see-through.
    static const std::vector<artefact_row> rows = {
        {"SINGING_SWORD", "LONG_SWORD", make_rgba(240, 210, 80), make_rgba(120, 60, 140),
         make_rgba(120, 220, 255), 1},
        {"WRATH_OF_VEZU", "BATTLEAXE", make_rgba(190, 40, 35), make_rgba(70, 30, 20),
         make_rgba(255, 120, 40), 2},
        {"SCYTHE_OF_CURSES", "SCYTHE", make_rgba(80, 70, 90), make_rgba(40, 30, 40),
         make_rgba(150, 40, 200), 2},
        {"MACE_OF_VARIABILITY", "MACE", make_rgba(120, 220, 200), make_rgba(90, 60, 120),
         make_rgba(250, 120, 220), 4},
        {"GLAIVE_OF_PRUNE", "GLAIVE", make_rgba(170, 70, 200), make_rgba(60, 40, 70),
         make_rgba(250, 200, 250), 0},
        {"SCEPTRE_OF_TORMENT", "SCEPTRE", make_rgba(230, 190, 40), make_rgba(110, 20, 20),
         make_rgba(30, 200, 90), 4},
        {"SWORD_OF_REDODEVIVA", "LONG_SWORD", make_rgba(235, 230, 205), make_rgba(200, 190, 160),
         make_rgba(40, 40, 40), 2},
        {"REDODEVIVA", "LONG_SWORD_SLANT", make_rgba(235, 230, 205), make_rgba(200, 190, 160),
         make_rgba(40, 40, 40), 2},
        {"SWORD_OF_POWER", "GREAT_SWORD", make_rgba(210, 60, 50), make_rgba(60, 40, 30),
         make_rgba(255, 230, 90), 0},
        {"SWORD_OF_DAVERUV", "GREAT_SWORD", make_rgba(230, 200, 70), make_rgba(90, 30, 20),
         make_rgba(255, 90, 20), 3},
        {"STAFF_OF_DAVAROZO", "QUARTERSTAFF", make_rgba(230, 190, 40), make_rgba(210, 170, 60),
         make_rgba(255, 250, 200), 1},
        {"DAVAROZO", "STAFF", make_rgba(230, 190, 40), make_rgba(210, 170, 60),
         make_rgba(255, 250, 200), 1},
        {"STAFF_OF_DUVADI", "QUARTERSTAFF", make_rgba(60, 200, 70), make_rgba(50, 110, 40),
         make_rgba(160, 255, 120), 0},
        {"DUVADI", "STAFF", make_rgba(60, 200, 70), make_rgba(50, 110, 40),
         make_rgba(160, 255, 120), 0},
        {"STAFF_OF_VEDAV_MU", "QUARTERSTAFF", make_rgba(170, 150, 120, 170),
         make_rgba(150, 110, 70, 170), make_rgba(220, 220, 255, 200), 1},
        {"VEDAV_MU", "STAFF", make_rgba(170, 150, 120, 170), make_rgba(150, 110, 70, 170),
         make_rgba(220, 220, 255, 200), 1},
        {"SCEPTRE_OF_ZERAZAVE", "QUARTERSTAFF", make_rgba(200, 30, 50), make_rgba(90, 20, 30),
         make_rgba(255, 60, 90), 4},
        {"ZERAZAVE", "STAFF", make_rgba(200, 30, 50), make_rgba(90, 20, 30), make_rgba(255, 60, 90),
         4},
        {"VAMPIRES_TOOTH", "DAGGER", make_rgba(245, 240, 225), make_rgba(120, 20, 30),
         make_rgba(200, 0, 20), 0},
        {"BLOODBANE", "LONG_SWORD", make_rgba(60, 55, 60), make_rgba(110, 20, 20),
         make_rgba(220, 20, 30), 1},
        {"FLAMING_DEATH", "SCIMITAR", make_rgba(240, 120, 30), make_rgba(60, 50, 50),
         make_rgba(255, 230, 80), 1},
        {"BRILLIANCE", "MACE", make_rgba(250, 250, 220), make_rgba(200, 170, 60),
         make_rgba(255, 255, 140), 1},
        {"MACE_OF_BRILLIANCE", "MACE", make_rgba(250, 250, 220), make_rgba(200, 170, 60),
         make_rgba(255, 255, 140), 1},
        {"LEECH", "DEMON_BLADE", make_rgba(110, 30, 80), make_rgba(30, 20, 30),
         make_rgba(120, 255, 120), 1},
        {"CHILLY_DEATH", "DAGGER", make_rgba(90, 140, 240), make_rgba(200, 230, 255),
         make_rgba(230, 250, 255), 1},
        {"MORG", "DAGGER", make_rgba(150, 80, 40), make_rgba(70, 50, 40), make_rgba(80, 200, 60),
         2},
        {"FINISHER", "SCYTHE", make_rgba(50, 45, 50), make_rgba(90, 60, 40),
         make_rgba(230, 230, 230), 0},
        {"PUNK", "SLING", make_rgba(60, 90, 220), make_rgba(50, 80, 200), make_rgba(250, 80, 200),
         0},
        {"KRISHNA", "BOW", make_rgba(235, 195, 50), make_rgba(230, 190, 40),
         make_rgba(60, 120, 250), 1},
        {"SKULLCRUSHER", "GIANT_CLUB", make_rgba(220, 215, 195), make_rgba(110, 70, 40),
         make_rgba(180, 20, 20), 4},
        {"GUARD", "GLAIVE", make_rgba(240, 245, 255), make_rgba(40, 60, 160),
         make_rgba(240, 200, 60), 0},
        {"GLAIVE_OF_THE_GUARD", "GLAIVE", make_rgba(240, 245, 255), make_rgba(40, 60, 160),
         make_rgba(240, 200, 60), 0},
        {"JIHAD", "LONG_SWORD", make_rgba(190, 240, 250, 220), make_rgba(230, 190, 40),
         make_rgba(40, 200, 90), 0},
        {"FIERY_DEVIL", "CROSSBOW", make_rgba(240, 90, 20), make_rgba(90, 20, 10),
         make_rgba(255, 220, 60), 2},
        {"DOOM_KNIGHT", "GREAT_SWORD", make_rgba(100, 100, 120), make_rgba(30, 30, 40),
         make_rgba(200, 30, 30), 0},
        {"EOS", "MORNINGSTAR", make_rgba(250, 170, 90), make_rgba(200, 150, 60),
         make_rgba(255, 240, 160), 1},
        {"VOO_DOO", "SPEAR", make_rgba(70, 60, 70), make_rgba(30, 25, 25), make_rgba(120, 250, 80),
         2},
        {"VOODOO", "SPEAR", make_rgba(70, 60, 70), make_rgba(30, 25, 25), make_rgba(120, 250, 80),
         2},
        {"OCTOPUS_KING", "TRIDENT", make_rgba(60, 170, 150), make_rgba(40, 90, 80),
         make_rgba(250, 130, 180), 3},
        {"TRIDENT_OCTOPUS_KING", "TRIDENT", make_rgba(60, 170, 150), make_rgba(40, 90, 80),
         make_rgba(250, 130, 180), 3},
        {"ARGA", "WAR_AXE", make_rgba(225, 235, 250), make_rgba(70, 90, 130),
         make_rgba(120, 200, 255), 1},
        {"ELEMENTAL", "QUARTERSTAFF", make_rgba(40, 40, 45), make_rgba(35, 35, 40),
         make_rgba(240, 120, 30), 1},
        {"ELEMENTAL_STAFF", "QUARTERSTAFF", make_rgba(40, 40, 45), make_rgba(35, 35, 40),
         make_rgba(240, 120, 30), 1},
        {"SNIPER", "HAND_CROSSBOW", make_rgba(50, 50, 55), make_rgba(40, 40, 45),
         make_rgba(250, 40, 40), 0},
        {"PLUTONIUM", "LONG_SWORD", make_rgba(120, 250, 90), make_rgba(60, 70, 60),
         make_rgba(200, 255, 120), 1},
        {"PLUTONIUM_SWORD", "LONG_SWORD", make_rgba(120, 250, 90), make_rgba(60, 70, 60),
         make_rgba(200, 255, 120), 1},
        {"UNDEADHUNTER", "GREAT_MACE", make_rgba(215, 220, 235), make_rgba(90, 70, 50),
         make_rgba(255, 250, 200), 1},
        {"BLOWGUN", "BLOWGUN", make_rgba(90, 60, 110), make_rgba(60, 40, 70),
         make_rgba(200, 255, 80), 0},
        {"BLOWGUN_ASSASSIN", "BLOWGUN", make_rgba(90, 60, 110), make_rgba(60, 40, 70),
         make_rgba(200, 255, 80), 0},
        {"SERPENT_SCOURGE", "WHIP", make_rgba(60, 160, 60), make_rgba(80, 60, 30),
         make_rgba(230, 220, 40), 3},
        {"WYRMBANE", "LANCE", make_rgba(70, 150, 90), make_rgba(90, 60, 40), make_rgba(250, 60, 40),
         4},
        {"SPRIGGANS_KNIFE", "KNIFE", make_rgba(210, 235, 190), make_rgba(90, 150, 60),
         make_rgba(250, 210, 240), 0},
        {"KNIFE_OF_ACCURACY", "DAGGER", make_rgba(225, 235, 255), make_rgba(50, 50, 60),
         make_rgba(60, 160, 255), 0},
        {"AXE_VEZU", "BATTLEAXE", make_rgba(190, 40, 35), make_rgba(70, 30, 20),
         make_rgba(255, 120, 40), 2},
        {"DIRE_LAJATANG", "LAJATANG", make_rgba(110, 110, 130), make_rgba(40, 40, 50),
         make_rgba(200, 60, 220), 2},
    };
    return rows;
}

// Takes off one prefix at most and leaves a name without one as it is. look_of compares the result
// with the original name to learn whether there was a prefix.
std::string strip_prefix(const std::string& name)
{
    for (const char* p : {"WPN_", "SPWPN_", "URAND_"})
        if (starts_with(name, p))
            return name.substr(std::string(p).size());
    return name;
}

// A small stable number from the words that the kind table did not read
// ("SPEAR3", "CLUB2", "MORNINGSTAR2"), to tell doll pieces of one kind apart.
int form_number(const std::string& name)
{
    // The last digit from 1 to 9 wins and 0 is passed over: SPEAR3 gives 3, a name ending in 12
    // gives 2, one ending in 10 gives 1. No such digit gives 0, which look_of takes as "not
    // numbered".
    int n = 0;
    for (char ch : name)
        if (ch >= '1' && ch <= '9')
            n = ch - '0';
    return n;
}

// Finds the row for a name or for an artefact's kind phrase, and returns a copy the caller is free
// to change.
weapon_look base_look(const std::string& bare)
{
    // The trailing digits are dropped from a separate list of words and not from the name, since
    // form_number and the word rules in look_of still need them. A word made only of digits ends
    // up empty, and no row asks for an empty word.
    const std::vector<std::string> words = name_words(bare);
    std::vector<std::string> split = words;
    // A kind word with a trailing digit reads as the kind ("SPEAR3", "FORK2").
    for (std::string& w : split)
        while (!w.empty() && w.back() >= '0' && w.back() <= '9')
            w.pop_back();
    // Tries the rows from the top and stops at the first hit, which is what makes the table's
    // order count.
    for (const kind_row& k : kinds())
        if (has_words(split, k.words))
            return k.look;
    // No kind word was found. The look keeps its defaults apart from the form, and look_of later
    // gives it a colour made from the name.
    weapon_look l;
    l.form = shape::held;
    return l;
}

// Everything that makes one weapon tile's picture.
weapon_look look_of(const std::string& name, int variant)
{
    // Artefact names and the colour rules are both written without the prefix, so everything below
    // works on the bare name. The full name is kept for the test of whether a prefix was there.
    const std::string bare = strip_prefix(name);
    // Artefacts are settled first and return early, so none of the word rules further down can
    // alter the colours and marks in their rows. The second half of the test lets an unprefixed
    // name that equals its own kind go on as an ordinary weapon: BLOWGUN does so, while
    // URAND_BLOWGUN takes the artefact row.
    for (const artefact_row& a : artefacts())
        if (bare == a.name && !(bare == name && bare == a.kind))
        {
            // The shape and proportions come from the kind; the lines that follow lay the
            // artefact's colours and mark over them.
            weapon_look l = base_look(a.kind);
            if (has_text(a.kind, "SLANT"))
                l.angle = -pi / 3;
            l.metal = a.metal;
            l.grip = a.grip;
            // Derived from the artefact's metal with a factor of 1.3, so that guard and caps
            // belong to the same colour family yet stand out from the blade.
            l.fitting = shade(a.metal, 1.3);
            l.gem = a.gem;
            // Runes share the gem's colour, as the row has no column of their own for them.
            if (a.mark == 1)
                l.runes = a.gem;
            // Or-ing keeps what the kind already has. LEECH has mark 1 but is made on DEMON_BLADE,
            // so it stays jagged, and EOS keeps the spikes of its MORNINGSTAR. Wavy can be
            // assigned outright because no kind row sets it.
            l.jagged |= a.mark == 2;
            l.wavy = a.mark == 3;
            l.spikes |= a.mark == 4;
            // Row pairs for one artefact (the item and its doll piece) differ
            // in the doll's slant only.
            return l;
        }
    // From here on the look is built up in steps. Factors multiply together and plain assignments
    // replace earlier ones, so moving a rule can change the picture: a name with both SKULL and
    // EVIL ends with the red gem because EVIL is tested later.
    weapon_look l = base_look(bare);
    if (has_word(bare, "SLANT"))
        l.angle = -pi / 3;
    // The digit may belong to any word of the name, not just to the kind word.
    const int form = form_number(bare);
    if (form)
    {
        // Numbered pieces of one kind: a little longer or broader each, with
        // their own fittings.
        l.size *= 1.0 + 0.04 * ((form % 3) - 1);
        // Width grows steadily with the number: 1 gives a factor of 0.9, 2 gives 1.0, 3 gives 1.1
        // and 9 gives 1.7. Size instead cycles through 1.0, 1.04 and 0.96 for 1, 2 and 3, then
        // repeats.
        l.width *= 0.8 + 0.1 * form;
        // The colour comes from the whole bare name, so the same piece gets the same fittings in
        // each run of the rules, and the metal takes on a share of it.
        l.fitting = hashed_colour(bare);
        l.metal = mix(l.metal, hashed_colour(bare), 0.25);
        // A numbered flail has that many heads, up to the four that draw_flail allows.
        if (l.form == shape::flail)
            l.count = form;
        // Added to the kind's own count, so MACE2 has 4 + 2 = 6 flanges and MORNINGSTAR2 has 8 + 2
        // = 10 spikes. FORK2 has 2 + 2 = 4 prongs; draw_pole holds prongs to five at most.
        if (l.form == shape::mace || l.form == shape::trident)
            l.count += form;
    }
    // Colour words and the words of a look; a flame's colour is the word
    // after "FIRE".
    const rgba named = named_colour(starts_with(bare, "FIRE_") ? bare.substr(5) : bare,
                                    has_word(bare, "DARK") ? make_rgba(110, 40, 150) : rgba{});
    // The fallback colour is empty unless the name has the word DARK, so zero alpha means that no
    // colour was named and the look keeps its own.
    if (named.a)
    {
        // A staff, flame or orb shows its colour in the gem, since draw_staff paints the shaft
        // from the grip and the other two have no metal part to tint. Elsewhere the named colour
        // is blended into the metal, so some of the kind's own tone can still show.
        if (l.form == shape::staff || l.form == shape::flame || l.form == shape::orb)
            l.gem = named;
        else
            l.metal = mix(l.metal, named, 0.7);
    }
    // Comes after the colour words, so an orcish weapon of a named colour is dulled as well. Grip
    // and fitting are replaced outright, including any fitting that a number gave it.
    if (has_word(bare, "ORC"))
    {
        l.metal = mix(l.metal, make_rgba(85, 95, 75), 0.55);
        l.grip = make_rgba(80, 55, 30);
        l.fitting = make_rgba(110, 90, 60);
        l.jagged = true;
    }
    // The curve is added to the kind's own: a straight sword gets a slight bend of 0.15 and a
    // scimitar goes from 1.0 to 1.15. The gem set here replaces a colour that a staff took from
    // its name.
    if (has_word(bare, "ELF"))
    {
        l.width *= 0.8;
        l.metal = mix(l.metal, make_rgba(210, 240, 220), 0.5);
        l.fitting = make_rgba(120, 200, 120);
        l.gem = make_rgba(140, 230, 150);
        l.curve += 0.15;
    }
    if (has_word(bare, "JAG") || has_word(bare, "BREAKER") || has_word(bare, "SPIKE"))
        l.jagged = true;
    // The basket guard shows on swords only; the extra width applies to whatever form the name
    // has.
    if (has_word(bare, "BREAKER"))
        l.guard = 2, l.width *= 1.3;
    if (has_word(bare, "ARIES"))
        l.spikes = true;
    // Jagged is what draw_staff reads to fork the end of a staff and what draw_pole reads to barb
    // the prongs of a trident.
    if (has_word(bare, "FORKED"))
        l.jagged = true;
    if (has_word(bare, "MUMMY"))
        l.bands = true, l.fitting = make_rgba(220, 210, 170);
    // A colour word before the kind ("BLACK_SWORD") is a heavier blade than
    // one after it ("SWORD_BLACK").
    if (!name_words(bare).empty() && named_colour(name_words(bare)[0], rgba{}).a)
        l.width *= 1.3;
    // SPIKE on its own word sets both flags, this one and jagged above. Which of them shows
    // depends on the form: a sword reads jagged, a club reads spikes.
    if (has_word(bare, "SPIKE"))
        l.spikes = true;
    if (has_word(bare, "TWIST") || has_word(bare, "SEVEN"))
        l.wavy = true;
    // Together with the wave set just before, this makes a sword with two serpentine blades side
    // by side.
    if (has_word(bare, "SEVEN"))
        l.count = 2;
    // Assigns the metal and so discards any tint given by earlier rules; later ones such as BLOOD
    // can still tint it.
    if (has_word(bare, "THIEF"))
        l.size *= 0.8, l.metal = make_rgba(120, 120, 135);
    if (has_word(bare, "PLAIN"))
        l.width *= 0.85, l.grip = shade(l.grip, 1.2);
    // The bone colour goes into the gem, so a staff with one of these words gets a bone-coloured
    // knob. A name with no kind word is drawn by draw_held_thing instead, which has a skull of its
    // own.
    if (has_word(bare, "SKULL") || has_word(bare, "MUMMY") || has_word(bare, "HEAD"))
        l.gem = make_rgba(230, 225, 200);
    if (has_word(bare, "EVIL"))
        l.gem = make_rgba(200, 30, 30), l.jagged = true;
    if (has_word(bare, "ORGANIC"))
        l.wavy = true, l.grip = make_rgba(100, 120, 60);
    if (has_word(bare, "ELEC"))
        l.runes = make_rgba(150, 200, 255);
    if (has_word(bare, "BLOOD"))
        l.metal = mix(l.metal, make_rgba(170, 20, 20), 0.5);
    // Applied on top of the kind row even when that row already matched GREAT. A plain GREAT_SWORD
    // therefore comes out at size 1.22 * 1.12, about 1.37, and width 1.5 * 1.1 = 1.65, while an
    // artefact made on that kind stays at 1.22 and 1.5 because it returned earlier.
    if (has_word(bare, "GREAT"))
        l.size *= 1.12, l.width *= 1.1;
    if (has_word(bare, "LARGE") || has_word(bare, "THICK"))
        l.width *= 1.3;
    if (has_word(bare, "SMALL"))
        l.size *= 0.8;
    // For an axe, count is the style of head: 2 selects the broad bearded bit, here on a shorter
    // haft.
    if (has_word(bare, "SHORT") && l.form == shape::axe)
        l.count = 2, l.size *= 0.85;
    // Style 3 is the head with a bit on each side. The form test keeps DOUBLE SWORD at the two
    // blades of its own row.
    if (has_word(bare, "DOUBLE") && l.form == shape::axe)
        l.count = 3;
    if (has_word(bare, "FANCY") || has_word(bare, "MAGE") || has_word(bare, "RING"))
        l.bands = true;
    if (has_word(bare, "MAGE2") || has_word(bare, "FANCY"))
        l.runes = make_rgba(150, 200, 255);
    // Comes after the rules that set a gem so that it has the last word: a held thing without a
    // drawing of its own is a ball in this colour, and the name is all that tells one from
    // another.
    if (l.form == shape::held)
        l.gem = hashed_colour(bare);
    // The cosmetic variant: runes that catch the light.
    if (variant > 0)
        l.runes = variant == 1 ? make_rgba(130, 230, 255) : make_rgba(255, 210, 90);
    return l;
}

// Points along the weapon: `along` from the grip end towards the tip,
// `across` to the left of that line.
struct frame
{
    // The origin on the canvas, then the cosine and sine of the weapon's angle, worked out once by
    // each draw routine.
    double ox, oy, ca, sa;
    void at(double along, double across, double& x, double& y) const
    {
        // Rotates weapon coordinates into canvas ones. At the default angle, 10 along and 2 across
        // from the origin lands about 5.7 to the right and 8.5 up. Positive across is the upper
        // left side of the weapon and negative across the lower right.
        x = ox + along * ca + across * sa;
        y = oy + along * sa - across * ca;
    }
};

// Only the two ends are turned into canvas positions. The thickness is passed on as it is, so it
// stays the same at any slant.
void seg(Canvas& c, const frame& f, double a0, double c0, double a1, double c1, double thick,
         rgba col)
{
    double x0, y0, x1, y1;
    f.at(a0, c0, x0, y0);
    f.at(a1, c1, x1, y1);
    c.line(x0, y0, x1, y1, thick, col);
}

// A circle looks the same at every angle, so moving its centre is enough.
void blob(Canvas& c, const frame& f, double along, double across, double r, rgba col)
{
    double x, y;
    f.at(along, across, x, y);
    c.ellipse(x, y, r, r, col);
}

// Points come as a flat list of along, across pairs, listed in order round the outline. A single
// number left over at the end is ignored.
void poly(Canvas& c, const frame& f, const std::vector<double>& pts, rgba col)
{
    std::vector<double> xy;
    for (size_t i = 0; i + 1 < pts.size(); i += 2)
    {
        double x, y;
        f.at(pts[i], pts[i + 1], x, y);
        xy.push_back(x);
        xy.push_back(y);
    }
    c.polygon(xy, col);
}

// Places one pixel every 3 units from `from` up to but not including `to`. Callers pass the look's
// runes unconditionally, as an empty colour returns at once; a range too short or reversed draws
// nothing.
void rune_dots(Canvas& c, const frame& f, double from, double to, double across, rgba col)
{
    if (!col.a)
        return;
    for (double a = from; a < to; a += 3)
    {
        double x, y;
        f.at(a, across, x, y);
        c.set(int(x), int(y), col);
    }
}

void draw_sword(Canvas& c, const weapon_look& l)
{
    // For a sword the origin is the guard: the blade runs to positive along and the grip to
    // negative. Longer swords start nearer the lower left corner so that the extra length is
    // shared out: size 1.22 moves the origin from 10.5, 22.5 to 10.06, 22.94.
    const frame f{10.5 - 2 * (l.size - 1), 22.5 + 2 * (l.size - 1), std::cos(l.angle),
                  std::sin(l.angle)};
    // hw is half the blade's breadth, so a width of 1.0 makes a blade 2.6 units broad.
    const double len = 18 * l.size, hw = 1.3 * l.width;
    // Guards against a count of 0, which would leave a hilt with no blade.
    const int blades = std::max(1, l.count);
    for (int b = 0; b < blades; ++b)
    {
        // Spreads the blades evenly about the centre line with a gap of 0.6 between them. TRIPLE
        // SWORD has hw 1.04, so its blades sit at -2.68, 0 and 2.68; a single blade sits at 0.
        const double off = (b - (blades - 1) / 2.0) * (hw * 2 + 0.6);
        std::vector<double> left, right;
        const int steps = 12;
        for (int i = 0; i <= steps; ++i)
        {
            // t goes from 0 at the guard to 1 near the tip, in 12 steps, and each step adds one
            // point to both edges.
            const double t = double(i) / steps, a = 1 + t * len;
            // The bend grows with the square of t, so the blade leaves the guard straight and
            // turns most near the tip.
            double centre = off - l.curve * 4 * t * t;
            // Two and a half waves. The sine is zero at both ends, so the blade still meets the
            // guard and the tip on its proper line.
            if (l.wavy)
                centre += 0.9 * std::sin(t * 5 * pi);
            // The blade narrows slowly to 0.88 of its breadth at t = 0.8 and then runs in to
            // nothing at t = 1. The factor 0.88 equals 1 - 0.15 * 0.8, so the two parts meet
            // without a step; change one and the other must follow.
            const double w = hw * (t < 0.8 ? 1.0 - 0.15 * t : (1 - t) / 0.2 * 0.88);
            double tooth = 0;
            // Odd steps below 0.85 get a tooth, which gives five (steps 1, 3, 5, 7 and 9). They
            // are added to the left edge alone and stop short of the point.
            if (l.jagged && i % 2 && t < 0.85)
                tooth = 1.0;
            left.push_back(a);
            left.push_back(centre + w + tooth);
            right.push_back(a);
            right.push_back(centre - w);
        }
        // The outline goes up the left edge, round the tip and back down the right edge. The tip
        // lies 2 units past the last edge points and has the full bend of the curve.
        std::vector<double> pts = left;
        pts.push_back(len + 3);
        pts.push_back(off - l.curve * 4);
        // Walks the right edge backwards two numbers at a time while keeping along before across
        // in each pair. Counting from the size and testing i >= 2 stops the unsigned index before
        // it could wrap below zero.
        for (size_t i = right.size(); i >= 2; i -= 2)
        {
            pts.push_back(right[i - 2]);
            pts.push_back(right[i - 1]);
        }
        poly(c, f, pts, l.metal);
        // A darker groove on single, straight-edged blades with room for it. Over 13 units means a
        // size above about 0.72, so a dagger at 0.62 has none and a short sword at 0.78 does. Its
        // far end shifts by 2.2 times the curve, close to the blade's own bend there of 4 * 0.75 *
        // 0.75 = 2.25.
        if (len > 13 && blades == 1 && !l.wavy)
            seg(c, f, 3, off - 0.2, len * 0.75, off - l.curve * 2.2, 1, shade(l.metal, 0.72));
        rune_dots(c, f, 4, len * 0.8, off + hw * 0.3, l.runes);
    }
    // Half the length of the guard. It grows with the number of blades so that it still reaches
    // past the outer ones. The guard is painted after the blades and covers their lower ends.
    const double gw = 3.2 + 1.2 * l.width + (blades - 1) * 1.5;
    switch (l.guard)
    {
    case 1:
        blob(c, f, 0.5, 0, 2.3, l.fitting);
        break;
    // A cross bar plus a line from its right end back to the grip, which closes the basket round
    // the hand.
    case 2:
        seg(c, f, 0.5, gw, 0.5, -gw, 1.6, l.fitting);
        seg(c, f, 0.5, -gw, -5, -2.5, 1.2, l.fitting);
        break;
    case 3:
        break;
    case 4:
        seg(c, f, 0.5, 0, 2.5, gw, 1.8, l.fitting);
        seg(c, f, 0.5, 0, 2.5, -gw, 1.8, l.fitting);
        break;
    default:
        seg(c, f, 0.5, gw, 0.5, -gw, 1.9, l.fitting);
        break;
    }
    // The disc guard goes with a long grip of 7. Otherwise it is 5, or 6.5 for a sword above size
    // 1.1, where the comparison counts as 1.
    const double grip = l.guard == 1 ? 7 : 5 + 1.5 * (l.size > 1.1);
    seg(c, f, 0, 0, -grip, 0, 2.4, l.grip);
    // The pommel doubles as the setting for the gem; without one it matches the guard.
    blob(c, f, -grip - 0.5, 0, 1.6, l.gem.a ? l.gem : l.fitting);
}

// Shared by the hafted weapons. Bands are 1 unit long, 6 apart, and slightly wider than the haft
// so that they show at its edges; they stop 2 units before the end. A haft from 0 to 28 has them
// at 3, 9, 15 and 21.
void draw_haft(Canvas& c, const frame& f, double from, double to, const weapon_look& l,
               double thick)
{
    seg(c, f, from, 0, to, 0, thick, l.grip);
    if (l.bands)
        for (double a = from + 3; a < to - 2; a += 6)
            seg(c, f, a, 0, a + 1, 0, thick + 0.8, l.fitting);
}

void draw_axe(Canvas& c, const weapon_look& l)
{
    // Here the origin is the butt of the haft, unlike the sword's, so along is never negative on
    // an axe.
    const frame f{7, 26, std::cos(l.angle), std::sin(l.angle)};
    const double len = 24 * l.size, w = l.width;
    draw_haft(c, f, 0, len, l, 2.4);
    // The middle of the head, a little below the end of the haft. The bits, notches and gem are
    // placed from it.
    const double h = len - 3;
    // Draws one blade that starts narrow at the haft and widens to twice `spread` at its edge,
    // then a lighter line for the sharpened edge. A side of -1 mirrors it to the other side of the
    // haft.
    auto bit = [&](double side, double reach, double spread)
    {
        poly(c, f,
             {h - 2.5, side * 1, h - spread, side * reach, h + spread, side * reach, h + 2.5,
              side * 1},
             l.metal);
        seg(c, f, h - spread, side * reach, h + spread, side * reach, 1, shade(l.metal, 1.35));
    };
    switch (l.count)
    {
    case 0: // hand axe: a small wedge
        bit(1, 5 * w, 3);
        break;
    case 2: // broad axe: one wide bearded bit
        bit(1, 7 * w, 6);
        // The beard: the lower corner of the bit carried on towards the grip.
        seg(c, f, h - 6, 7 * w, h - 8, 5 * w, 1.5, l.metal);
        break;
    case 3: // battleaxe: two bits
        bit(1, 6 * w, 4.5);
        bit(-1, 6 * w, 4.5);
        break;
    case 4: // executioner's: a great square bit
        poly(c, f, {h - 6, 1, h - 6, 9 * w, h + 3, 9 * w, h + 3, 1}, l.metal);
        seg(c, f, h - 6, 9 * w, h + 3, 9 * w, 1, shade(l.metal, 1.35));
        break;
    default: // war axe: a bit and a back spike
        bit(1, 6 * w, 4);
        poly(c, f, {h - 1.5, -1, h, -4.5 * w, h + 1.5, -1}, l.metal);
        break;
    }
    // Four dark notches, 2 units apart, along the middle of the head. They are set after the head
    // so that it does not cover them.
    if (l.jagged)
        for (double a = h - 3; a <= h + 3; a += 2)
            c.set(int(f.ox + a * f.ca), int(f.oy + a * f.sa), shade(l.metal, 0.5));
    seg(c, f, len, 0, len + 2, 0, 2.4, l.fitting);
    // The runes run along the haft and stop before the head.
    rune_dots(c, f, 4, len - 6, 0, l.runes);
    if (l.gem.a)
        blob(c, f, h, 0, 1.5, l.gem);
}

// The spikes are drawn first and the ball over them, so just the outer 3 units stick out. With 0
// spikes the loop is skipped before anything is divided by the count.
void spiked_ball(Canvas& c, const frame& f, double along, double across, double r,
                 const weapon_look& l, int spikes)
{
    double x, y;
    f.at(along, across, x, y);
    for (int i = 0; i < spikes; ++i)
    {
        // The angles are measured on the canvas and not along the weapon; the extra 0.4 keeps the
        // spikes off the exact horizontal and vertical.
        const double a = i * 2 * pi / spikes + 0.4;
        c.line(x, y, x + (r + 3) * std::cos(a), y + (r + 3) * std::sin(a), 1.2,
               shade(l.metal, 0.85));
    }
    c.ellipse(x, y, r, r, l.metal);
    // The highlight is offset on the canvas, so the light comes from the upper left whatever the
    // weapon's angle.
    c.ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.3, shade(l.metal, 1.4));
}

void draw_mace(Canvas& c, const weapon_look& l)
{
    const frame f{7, 26, std::cos(l.angle), std::sin(l.angle)};
    const double len = 15 * l.size, r = 3.6 * l.width;
    draw_haft(c, f, -2, len, l, 2.3);
    seg(c, f, -2, 0, 1, 0, 3, shade(l.grip, 0.7)); // the wrapped grip
    // The centre of the head lies 0.6 of its radius past the haft, so the haft ends inside the
    // ball and no gap shows.
    const double head = len + r * 0.6;
    if (l.spikes)
        spiked_ball(c, f, head, 0, r, l, l.count);
    else
    {
        // Flanges stand out of the head, as many as count.
        for (int i = 0; i < l.count; ++i)
        {
            // The division is reached only when count is above 0, as the loop has no turns
            // otherwise. Each flange reaches 1.5 past the ball, which is painted afterwards and
            // hides the inner ends.
            const double a = i * 2 * pi / l.count;
            seg(c, f, head, 0, head + (r + 1.5) * std::cos(a), (r + 1.5) * std::sin(a), 2.2,
                shade(l.metal, 0.8));
        }
        blob(c, f, head, 0, r, l.metal);
        blob(c, f, head - r * 0.3, r * 0.3, r * 0.3, shade(l.metal, 1.4));
    }
    // Painted over head and highlight, in the middle of the ball.
    if (l.gem.a)
        blob(c, f, head, 0, 1.5, l.gem);
    rune_dots(c, f, 3, len - 2, 0, l.runes);
}

void draw_flail(Canvas& c, const weapon_look& l)
{
    const frame f{7, 26, std::cos(l.angle), std::sin(l.angle)};
    const double len = 11 * l.size;
    if (l.count == 0)
    {
        // Nunchaku: two sticks and a short cord.
        seg(c, f, 0, 0, len, 0, 2.6, l.grip);
        // The second stick begins 3 along and 3 across from the end of the first, the gap that the
        // cord on the next line bridges, and it slants away to the right.
        seg(c, f, len + 3, -3, len + 3 + len, -8, 2.6, l.grip);
        seg(c, f, len, 0, len + 3, -3, 1, make_rgba(200, 200, 200));
        return;
    }
    draw_haft(c, f, 0, len, l, 2.4);
    // Held between one and four, since a numbered flail takes its digit as the count and could ask
    // for nine.
    const int heads = std::max(1, std::min(l.count, 4));
    for (int h = 0; h < heads; ++h)
    {
        // Heads are 5 units apart. With three, the spread is -5, 0 and 5, and the heads hang at
        // -9, -4 and 1 across, because the whole group is shifted 4 to the right.
        const double spread = (h - (heads - 1) / 2.0) * 5;
        const double ea = len + 7 * l.size, ec = -4 + spread;
        // Five links, at t = 0.1, 0.3, 0.5, 0.7 and 0.9, on the line from the haft's end to the
        // head. The sine term makes the chain sag by up to 1.5 in the middle and by nothing at its
        // ends.
        for (double t = 0.1; t < 1.0; t += 0.2)
            blob(c, f, len + (ea - len) * t, ec * t - 1.5 * std::sin(t * pi), 0.8,
                 make_rgba(170, 170, 180));
        const double r = 3.2 * l.width;
        if (l.spikes)
            spiked_ball(c, f, ea, ec, r, l, 6);
        else
        {
            blob(c, f, ea, ec, r, l.metal);
            blob(c, f, ea - 1, ec + 1, r * 0.3, shade(l.metal, 1.4));
        }
    }
    if (l.gem.a)
        blob(c, f, len, 0, 1.3, l.gem);
}

void draw_club(Canvas& c, const weapon_look& l)
{
    const frame f{7, 26, std::cos(l.angle), std::sin(l.angle)};
    const double len = 20 * l.size, w = l.width;
    // The body swells from 1.2 at the butt to 2.6 times the width near the top. Width affects the
    // thick end alone, so a giant club still has a butt that fits the hand. The wood is taken from
    // the grip colour, not from the metal.
    poly(c, f,
         {-2, 1.2, len - 2, 2.6 * w, len + 1, 1.6 * w, len + 1, -1.6 * w, len - 2, -2.6 * w, -2,
          -1.2},
         shade(l.grip, 1.1));
    seg(c, f, 2, 0.6 * w, len - 3, 1.2 * w, 1, shade(l.grip, 1.35));
    // Knots in the wood, and studs on a spiked club.
    blob(c, f, len * 0.55, -1.0 * w, 0.9, shade(l.grip, 0.7));
    if (l.spikes)
        for (double a = len * 0.45; a < len; a += 3)
        {
            // Spikes alternate: one on the left, then one on the right half a step further on.
            // They use plain steel, whatever metal the look has.
            seg(c, f, a, 1.8 * w, a + 1, 3.6 * w, 1.2, steel);
            seg(c, f, a + 1.5, -1.8 * w, a + 2.5, -3.6 * w, 1.2, steel);
        }
    seg(c, f, -2, 0, 2, 0, 2.6, shade(l.grip, 0.6));
    // A club has no other metal to show, so a changed metal colour appears as a band near the top.
    // An untouched steel leaves the wood bare.
    if (l.metal.r != steel.r || l.metal.g != steel.g)
        seg(c, f, len - 4, 0, len - 3, 0, 2 * w + 2, l.metal); // a metal band
    if (l.gem.a)
        blob(c, f, len - 1, 0, 1.4, l.gem);
}

void draw_hammer(Canvas& c, const weapon_look& l)
{
    const frame f{7, 26, std::cos(l.angle), std::sin(l.angle)};
    const double len = 21 * l.size;
    draw_haft(c, f, 0, len, l, 2.4);
    if (l.count == 2)
    {
        // Pick-axe: a curved point each side.
        poly(c, f, {len - 1.5, 0, len + 1, 9, len + 0.5, 0}, l.metal);
        // The second point is shorter, 7 against 9, so the two sides of the pick differ.
        poly(c, f, {len - 1.5, 0, len + 1, -7, len + 0.5, 0}, l.metal);
        seg(c, f, len - 2, 1.5, len - 2, -1.5, 3, l.metal);
    }
    else
    {
        const double w = 4 * l.width;
        // A block as wide as 4 units each side at width 1, with a light line on its striking face
        // and, from the last polygon, a short spike at the back.
        poly(c, f, {len - 3, w, len + 2, w, len + 2, -w, len - 3, -w}, l.metal);
        seg(c, f, len - 3, w, len + 2, w, 1, shade(l.metal, 1.35));
        poly(c, f, {len - 1.5, -w, len + 0.5, -w, len - 0.5, -w - 3}, l.metal);
    }
    if (l.gem.a)
        blob(c, f, len - 0.5, 0, 1.4, l.gem);
}

void draw_ankus(Canvas& c, const weapon_look& l)
{
    const frame f{8, 25, std::cos(l.angle), std::sin(l.angle)};
    const double len = 18 * l.size;
    draw_haft(c, f, 0, len, l, 2.2);
    poly(c, f, {len - 1, 1, len + 6, 0, len - 1, -1}, l.metal);
    for (int i = 0; i <= 6; ++i)
    {
        // The hook is an arc of radius 3 in seven pieces. It starts at the side of the haft,
        // swings back towards the grip, goes out to the left and turns forward again; the seventh
        // piece carries it a little beyond the half circle, so the end curls in.
        const double a0 = i * pi / 6, a1 = (i + 1) * pi / 6;
        seg(c, f, len - 3 - 3 * std::sin(a0), 1 + 3 - 3 * std::cos(a0), len - 3 - 3 * std::sin(a1),
            1 + 3 - 3 * std::cos(a1), 1.4, l.metal);
    }
    seg(c, f, 0, 0, 3, 0, 3, brass);
}

void draw_whip(Canvas& c, const weapon_look& l)
{
    const frame f{6, 26, std::cos(l.angle), std::sin(l.angle)};
    seg(c, f, 0, 0, 7, 0, 3, l.grip);
    blob(c, f, 0, 0, 1.6, l.fitting);
    // Untouched steel means leather brown. Any kind, artefact or colour word that changes the
    // metal's red value colours the lash instead.
    const rgba lash = l.metal.r == steel.r ? make_rgba(120, 80, 40) : l.metal;
    const int tails = l.wavy ? 3 : 1;
    for (int t = 0; t < tails; ++t)
        for (int i = 0; i < 12; ++i)
        {
            // Twelve pieces of 1.8 units carry the lash from 7, the end of the handle, to 28.6.
            // Each piece starts where the last one stopped, and it thins from 1.6 to about 0.8.
            const double a0 = 7 + i * 1.8, a1 = a0 + 1.8;
            const double amp = 6 + t * 2;
            seg(c, f, a0, amp * std::sin(i * 0.6 + t), a1, amp * std::sin((i + 1) * 0.6 + t),
                1.6 - i * 0.07, lash);
            // Barbs on every third piece, namely 1, 4, 7 and 10, in a lighter tone of the lash.
            if (l.jagged && i % 3 == 1)
                seg(c, f, a0, amp * std::sin(i * 0.6), a0 - 1, amp * std::sin(i * 0.6) + 2, 1,
                    shade(lash, 1.4));
        }
    if (l.gem.a)
        blob(c, f, 7, 0, 1.3, l.gem);
}

// Pole arms share a long haft; the head tells them apart.
void draw_pole(Canvas& c, const weapon_look& l)
{
    const frame f{4, 28, std::cos(l.angle), std::sin(l.angle)};
    // The length stops growing at size 1.15, which gives 29.9 units, so a pole that a word rule
    // makes bigger does not get a longer haft.
    const double len = 26 * std::min(l.size, 1.15), w = l.width;
    // Where the haft ends and the head begins; the heads below are placed from it. The lajatang
    // has a blade at each end, so its haft starts at 4 and runs nearly to the full length.
    const double top = l.form == shape::lajatang ? len - 2 : len - 4;
    draw_haft(c, f, l.form == shape::lajatang ? 4 : 0, top, l, 2);
    switch (l.form)
    {
    case shape::spear:
        // The point's length is capped at size 1.1 separately from the haft, and width shapes its
        // shoulders alone.
        poly(c, f,
             {top - 1, 0, top + 2, 2.2 * w, top + 9 * std::min(l.size, 1.1), 0, top + 2, -2.2 * w},
             l.metal);
        if (l.guard == 1) // a lance's hand guard
            poly(c, f, {8, 0, 14, 3, 14, -3}, shade(l.metal, 0.8));
        if (l.spikes)
            seg(c, f, top, 3, top, -3, 1.5, l.metal);
        break;
    case shape::trident:
    {
        // A count of 1 is the default of weapon_look and stands for the usual three prongs. The
        // lower bound of 2 also protects the spacing further down, which divides by prongs - 1.
        const int prongs = std::max(2, std::min(l.count == 1 ? 3 : l.count, 5));
        seg(c, f, top, -3.5, top, 3.5, 1.8, l.metal);
        for (int p = 0; p < prongs; ++p)
        {
            // Spreads the prongs over the cross bar from -3.5 to 3.5: three stand at -3.5, 0 and
            // 3.5, five stand 1.75 apart.
            const double across = -3.5 + 7.0 * p / (prongs - 1);
            seg(c, f, top, across, top + 6, across, 1.4, l.metal);
            poly(c, f, {top + 5, across - 1.2, top + 8, across, top + 5, across + 1.2}, l.metal);
            if (l.jagged)
                seg(c, f, top + 4, across, top + 3, across + 1.5, 1, l.metal);
        }
        break;
    }
    case shape::halberd:
        // Three parts: the axe blade on the left, a spike at the back, and a point that carries on
        // the line of the haft.
        poly(c, f, {top - 4, 1, top - 4, 6.5 * w, top + 2, 5 * w, top + 2, 1}, l.metal);
        poly(c, f, {top - 2, -1, top, -4, top + 1, -1}, l.metal);
        poly(c, f, {top, 1, top + 8, 0, top, -1}, l.metal);
        break;
    case shape::scythe:
    {
        const int blades = std::max(1, l.count);
        for (int b = 0; b < blades; ++b)
        {
            // The first blade goes to the left and any further one to the right, which gives HOOK,
            // with a count of 2, its double head.
            const double side = b ? -1 : 1;
            for (int i = 0; i < 8; ++i)
            {
                const double t0 = i / 8.0, t1 = (i + 1) / 8.0;
                const double reach = 12 * l.size;
                // Eight short pieces bend back towards the grip by the square of the distance, 4
                // units at the far end. The thickness falls from 2.86 to about 0.59 at width 1,
                // which makes the blade taper to a point.
                seg(c, f, top + 2 - 4 * t0 * t0, side * (1 + reach * t0), top + 2 - 4 * t1 * t1,
                    side * (1 + reach * t1), 2.6 * w * (1.1 - t0), l.metal);
            }
        }
        break;
    }
    case shape::glaive:
    {
        const int blades = std::max(1, l.count);
        for (int b = 0; b < blades; ++b)
        {
            const double side = b ? -1 : 1;
            // One side of the blade bulges and the back stays nearly straight. A second blade is
            // the mirror image across the haft.
            poly(c, f,
                 {top - 3, side * 0.5, top + 1, side * 3.2 * w, top + 10, side * 1.5, top + 11, 0,
                  top - 3, -side * 1},
                 l.metal);
        }
        break;
    }
    case shape::bardiche:
        // The long blade reaches 8 units down along the haft and 5 above its end.
        poly(c, f, {top - 8, 1, top - 6, 5 * w, top + 1, 6 * w, top + 5, 3 * w, top + 1, 1},
             l.metal);
        break;
    case shape::lajatang:
        for (double end : {2.0, len})
        {
            // Points the blades outwards at both ends: backwards at the butt and forwards at the
            // tip. The two polygons that follow are mirror images and together form a crescent.
            const double dir = end < len ? -1 : 1;
            poly(c, f, {end, 0, end + dir * 3, 4 * w, end + dir * 6, 3 * w, end + dir * 2, 0},
                 l.metal);
            poly(c, f, {end, 0, end + dir * 3, -4 * w, end + dir * 6, -3 * w, end + dir * 2, 0},
                 l.metal);
        }
        break;
    // weapon_at_full_size sends only the seven pole forms here, so this covers the remaining enum
    // values.
    default:
        break;
    }
    if (l.gem.a)
        blob(c, f, top, 0, 1.4, l.gem);
    rune_dots(c, f, 6, top - 2, 0, l.runes);
}

void draw_staff(Canvas& c, const weapon_look& l)
{
    const frame f{5, 28, std::cos(l.angle), std::sin(l.angle)};
    // Length stops at size 1.1, or 30.8 units.
    const double len = 28 * std::min(l.size, 1.1);
    const double thick = 2.2 * l.width;
    // The shaft is drawn as ten joined pieces that sway by up to 0.8 either way. This path does
    // not go through draw_haft, so a wavy staff has no bands.
    if (l.wavy)
        for (int i = 0; i < 10; ++i)
            seg(c, f, i * len / 10, 0.8 * std::sin(i), (i + 1) * len / 10, 0.8 * std::sin(i + 1),
                thick, l.grip);
    else
        draw_haft(c, f, 0, len, l, thick);
    seg(c, f, 0, 0, 1.5, 0, thick + 0.8, l.fitting);
    // Two prongs fork out from just below the end.
    if (l.jagged)
        for (int s = -1; s <= 1; s += 2)
            seg(c, f, len - 3, 0, len + 1, s * 3.5, 1.2, l.fitting);
    // The gem is the knob of the staff; one without a gem gets a plain cap in the fitting colour.
    if (l.gem.a)
        blob(c, f, len, 0, 2.8 * l.width, l.gem);
    else
        seg(c, f, len - 1.5, 0, len, 0, thick + 0.8, l.fitting);
    // Four rays a quarter turn apart. They are 4 long, and the knob is 2.8 in radius at width 1,
    // so their ends show beyond it.
    if (l.spikes)
        for (int i = 0; i < 4; ++i)
            seg(c, f, len, 0, len + 4 * std::cos(i * pi / 2 + 0.8), 4 * std::sin(i * pi / 2 + 0.8),
                1, l.fitting);
    rune_dots(c, f, 5, len - 4, 0, l.runes);
}

void draw_bow(Canvas& c, const weapon_look& l)
{
    // The bow is drawn upright in canvas coordinates and ignores the look's angle. Its limbs are
    // an arc about the point 9, 16, bulging to the right, and size sets the radius.
    const double r = 13 * l.size;
    // pi / 1.25 is 144 degrees, so the arc runs from 72 degrees above the horizontal to 72 below.
    const double sweep = pi / 1.25;
    // Untouched steel means a wooden bow in the grip colour; a metal that was changed colours the
    // limbs.
    const rgba limb = l.metal.r == steel.r && l.metal.g == steel.g ? l.grip : l.metal;
    for (int i = 0; i < 16; ++i)
    {
        const double a0 = -sweep / 2 + i * sweep / 16, a1 = a0 + sweep / 16;
        c.line(9 + r * std::cos(a0), 16 + r * std::sin(a0), 9 + r * std::cos(a1),
               16 + r * std::sin(a1), 1.6 + 0.8 * l.width, limb);
    }
    // The string joins the two ends of the arc, using the same end angles as the loop above. At
    // size 1 it stands near x = 13.
    c.line(9 + r * std::cos(-sweep / 2), 16 + r * std::sin(-sweep / 2), 9 + r * std::cos(sweep / 2),
           16 + r * std::sin(sweep / 2), 1, make_rgba(230, 230, 210));
    c.rect(int(9 + r) - 1, 14, int(9 + r) + 1, 18, shade(limb, 0.6)); // the grip
    if (l.gem.a)
        c.ellipse(9 + r, 16, 1.5, 1.5, l.gem);
    if (l.runes.a)
        for (int i = 2; i < 15; i += 3)
        {
            // Five dots, just inside the limb and on the same divisions of the arc. Steps 2 to 14
            // lie evenly about the middle, from -54 to 54 degrees.
            const double a = -sweep / 2 + i * sweep / 16;
            c.set(int(9 + (r - 1.5) * std::cos(a)), int(16 + (r - 1.5) * std::sin(a)), l.runes);
        }
}

void draw_crossbow(Canvas& c, const weapon_look& l)
{
    const frame f{8, 25, std::cos(l.angle), std::sin(l.angle)};
    const double len = 20 * l.size, arms = 11 * l.size;
    // The stock stays wooden with untouched steel and otherwise takes a darker tone of the metal,
    // so that it can be told from the arms.
    const rgba stock = l.metal.r == steel.r && l.metal.g == steel.g ? l.grip : shade(l.metal, 0.7);
    seg(c, f, 0, 0, len, 0, 3, stock);
    for (int s = -1; s <= 1; s += 2)
        seg(c, f, len - 2, 0, len - 5, s * arms, 1.8, l.metal);
    seg(c, f, len - 5, arms, len - 5, -arms, 0.9, make_rgba(230, 230, 210));
    seg(c, f, 2, 0, 3, -2.5, 1.5, shade(stock, 0.6)); // the trigger
    if (l.gem.a)
        blob(c, f, len - 2, 0, 1.4, l.gem);
    if (l.jagged)
        for (int s = -1; s <= 1; s += 2)
            blob(c, f, len - 5, s * arms, 1.3, make_rgba(255, 160, 40));
}

void draw_sling(Canvas& c, const weapon_look& l)
{
    // Drawn in canvas coordinates like the bow, so angle and size have no effect. Untouched steel
    // again means natural cord and leather.
    const rgba cord = l.metal.r == steel.r ? make_rgba(180, 150, 110) : l.metal;
    c.line(8, 5, 15, 21, 1.4, cord);
    c.line(24, 5, 17, 21, 1.4, cord);
    // The pouch is painted after the cords and covers their lower ends.
    c.ellipse(16, 22.5, 4.5, 3,
              l.metal.r == steel.r ? make_rgba(110, 70, 40) : shade(l.metal, 0.7));
    c.ellipse(8, 5, 1.5, 1.5, l.gem.a ? l.gem : make_rgba(140, 100, 60));
}

void draw_blowgun(Canvas& c, const weapon_look& l)
{
    const frame f{5, 27, std::cos(l.angle), std::sin(l.angle)};
    const rgba tube = l.metal.r == steel.r ? make_rgba(150, 140, 80) : l.metal;
    // The tube has a fixed length of 29; the look's size is not used. Three darker rings sit at 2,
    // 14 and 27.
    seg(c, f, 0, 0, 29, 0, 2.6, tube);
    for (double a : {2.0, 14.0, 27.0})
        seg(c, f, a, 0, a + 1, 0, 3.6, shade(tube, 0.6));
    if (l.gem.a)
        blob(c, f, 1, 0, 1.6, l.gem);
}

// Things held up in the hand rather than swung: flames, lights, sparks,
// orbs and the other held pieces of the doll, centred over the grip.
constexpr double held_x = 12, held_y = 19;

void draw_flame(Canvas& c, const weapon_look& l)
{
    // look_of puts the colour named after FIRE into the gem, so a flame without a named colour
    // burns orange.
    const rgba col = l.gem.a ? l.gem : make_rgba(240, 110, 20);
    const double s = l.size, x = held_x, y = held_y;
    // A light is a see-through halo with a brighter core over it.
    if (l.count == 0)
    {
        c.ellipse(x, y, 5 * s, 5 * s, with_alpha(col, 110));
        c.ellipse(x, y, 3 * s, 3 * s, shade(col, 1.4));
        return;
    }
    if (l.count == 2)
    {
        // A spark is six rays, 60 degrees apart, of fixed length.
        for (int i = 0; i < 6; ++i)
            c.line(x, y, x + 6 * std::cos(i * pi / 3), y + 6 * std::sin(i * pi / 3), 1,
                   shade(col, 1.3));
        return;
    }
    // The flame's outer body is taller than it is wide and set a little higher than the core, so
    // the bright part sits low.
    c.ellipse(x, y - 1, 4.5 * s, 6 * s, with_alpha(col, 220));
    c.ellipse(x, y, 2.5 * s, 3.5 * s, shade(col, 1.5));
}

// A ball with a white glint at its upper left. The size is passed in and not read from the look,
// because draw_held_thing wants a fixed 0.8 while orbs use their own.
void draw_held(Canvas& c, const weapon_look& l, double size)
{
    c.ellipse(held_x, held_y, 5 * size, 5 * size, l.gem.a ? l.gem : l.metal);
    c.ellipse(held_x - 1.5, held_y - 1.5, 1.5 * size, 1.5 * size, make_rgba(255, 255, 255, 200));
}

// The doll's other things in hand, each in its own shape.
void draw_held_thing(Canvas& c, const std::string& bare, const weapon_look& l)
{
    // The words are tried in order and the first one found decides. These drawings use fixed
    // colours; the look matters just for the last branch, the ball for names with none of the
    // words.
    const double x = held_x, y = held_y;
    const rgba bone = make_rgba(230, 225, 200);
    if (has_word(bare, "DECK"))
    {
        c.rect(int(x) - 3, int(y) - 5, int(x) + 3, int(y) + 4, make_rgba(230, 230, 230));
        c.rect(int(x) - 2, int(y) - 4, int(x) + 2, int(y) + 3, make_rgba(150, 40, 40));
    }
    else if (has_word(bare, "BOX"))
    {
        c.rect(int(x) - 5, int(y) - 3, int(x) + 5, int(y) + 4, make_rgba(140, 90, 40));
        c.rect(int(x) - 5, int(y) - 4, int(x) + 5, int(y) - 3, make_rgba(180, 150, 60));
    }
    else if (has_word(bare, "BOTTLE"))
    {
        c.ellipse(x, y + 1, 4, 4, make_rgba(240, 90, 20, 220));
        c.rect(int(x) - 1, int(y) - 6, int(x) + 1, int(y) - 3, make_rgba(200, 210, 220));
    }
    else if (has_word(bare, "LANTERN"))
    {
        // BONE changes the frame alone, and the light inside stays the same.
        const rgba frame = has_word(bare, "BONE") ? bone : make_rgba(150, 150, 150);
        c.rect(int(x) - 3, int(y) - 4, int(x) + 3, int(y) + 4, frame);
        c.ellipse(x, y, 2, 3, make_rgba(255, 180, 50));
        c.ring(x, y - 6, 2, 1, frame);
    }
    else if (has_word(bare, "SKULL") || has_word(bare, "HEAD"))
    {
        // HEAD wins over SKULL when a name has both, and gives flesh in place of bone. The
        // rectangle below the circle is the jaw.
        const rgba face = has_word(bare, "HEAD") ? make_rgba(150, 190, 120) : bone;
        c.ellipse(x, y, 4.5, 4.5, face);
        c.rect(int(x) - 2, int(y) + 3, int(x) + 2, int(y) + 5, face);
        c.ellipse(x - 1.8, y, 1.1, 1.3, make_rgba(20, 15, 15));
        c.ellipse(x + 1.8, y, 1.1, 1.3, make_rgba(20, 15, 15));
    }
    else if (has_word(bare, "HORN"))
        for (int i = 0; i < 7; ++i)
            c.ellipse(x - 5 + i * 1.6, y + 3 - i * 1.2, 0.8 + i * 0.4, 0.8 + i * 0.4, bone);
    else if (has_word(bare, "FAN"))
        c.polygon({x, y + 5, x - 6, y - 5, x + 6, y - 5}, make_rgba(200, 230, 250));
    else if (has_word(bare, "DISC"))
    {
        c.ellipse(x, y, 5, 5, make_rgba(90, 110, 200));
        c.line(x - 1, y - 3, x + 1, y, 1, make_rgba(255, 255, 120));
        c.line(x + 1, y, x - 1, y + 3, 1, make_rgba(255, 255, 120));
    }
    else if (has_word(bare, "STONE"))
        c.ellipse(x, y, 4.5, 3.5, make_rgba(130, 120, 110));
    else if (has_word(bare, "DIRT"))
    {
        c.ellipse(x, y + 1, 5, 3, make_rgba(110, 80, 50));
        c.ellipse(x - 2, y, 2, 1.5, make_rgba(90, 140, 60));
    }
    else
        draw_held(c, l, 0.8);
}
} // namespace

// The entry point for the rest of the program. It works out the look once, hands it to the routine
// for its form, and adds the glint of a cosmetic variant on top. The canvas is drawn over and not
// cleared first.
void weapon_at_full_size(Canvas& c, const std::string& name, int variant)
{
    const weapon_look l = look_of(name, variant);
    switch (l.form)
    {
    case shape::sword:
        draw_sword(c, l);
        break;
    case shape::axe:
        draw_axe(c, l);
        break;
    case shape::mace:
        draw_mace(c, l);
        break;
    case shape::flail:
        draw_flail(c, l);
        break;
    case shape::club:
        draw_club(c, l);
        break;
    case shape::hammer:
        draw_hammer(c, l);
        break;
    case shape::ankus:
        draw_ankus(c, l);
        break;
    case shape::whip:
        draw_whip(c, l);
        break;
    // These seven share one haft; draw_pole tells them apart by the form.
    case shape::spear:
    case shape::trident:
    case shape::halberd:
    case shape::scythe:
    case shape::glaive:
    case shape::bardiche:
    case shape::lajatang:
        draw_pole(c, l);
        break;
    case shape::staff:
        draw_staff(c, l);
        break;
    case shape::bow:
        draw_bow(c, l);
        break;
    case shape::crossbow:
        draw_crossbow(c, l);
        break;
    case shape::sling:
        draw_sling(c, l);
        break;
    case shape::blowgun:
        draw_blowgun(c, l);
        break;
    case shape::flame:
        draw_flame(c, l);
        break;
    // An orb is drawn at its own size, so CRYSTAL at 0.8 is smaller than ORB at 1.0.
    case shape::orb:
        draw_held(c, l, l.size);
        break;
    case shape::held:
        // The one routine that needs the name as well as the look, since the form alone does not
        // say which thing is held.
        draw_held_thing(c, strip_prefix(name), l);
        break;
    }
    // Comes after the weapon so that the glint lies over it. Variant 1 puts it at 22, 10 and
    // variant 2 at 20, 12, further down the diagonal.
    if (variant > 0)
    {
        // The cosmetic look (shiny, runed, glowing) catches the light.
        const double x = 24 - 2 * variant, y = 8 + 2 * variant;
        c.line(x - 2.5, y, x + 2.5, y, 1, l.runes);
        c.line(x, y - 2.5, x, y + 2.5, 1, l.runes);
        // Set last, so the centre of the cross stays white.
        c.set(int(x), int(y), make_rgba(255, 255, 255));
    }
}
