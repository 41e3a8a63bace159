/*
 * Composes the descriptions of monsters whose look is not a fixed text. Ghosts and demon lords are
 * described from the ghost record attached to the monster, which must exist. A demon lord's parts
 * are drawn from phrase tables with the random generator seeded from its name, between a save and
 * a restore of the generator's state. A draconian's text involves no chance: its colour and its
 * job are turned into positions in tables that follow the order of the monster types.
 */
#include "help/describe.h"

#include <algorithm>

#include "files/ghost.h"
#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/species_type.h"

REVISION("$Rev: 10184 $");

std::string ghost_description(const monsters& mons, bool concise)
{
    ASSERT(mons.ghost.get());
    return ghost_character_line(*mons.ghost, concise);
}

namespace
{
// Each entry follows "has a" directly and is followed by "body", hence the blanks at both ends; "n
// obese " makes "has an obese body". The order and length of these tables decide what a seed
// picks, so adding or moving an entry changes the look of demon lords already named.
const char* const demon_bodies[] = {
    " huge, barrel-shaped ",
    " wispy, insubstantial ",
    " spindly ",
    " skeletal ",
    " horribly deformed ",
    " spiny ",
    " waif-like ",
    " scaly ",
    " sickeningly deformed ",
    " bruised and bleeding ",
    " sickly ",
    " mass of writhing tentacles for a ",
    " mass of ropey tendrils for a ",
    " tree trunk-like ",
    " hairy ",
    " furry ",
    " fuzzy ",
    "n obese ",
    " fat ",
    " slimy ",
    " wrinkled ",
    " metallic ",
    " glassy ",
    " crystalline ",
    " muscular ",
    "n icky ",
    " swollen ",
    " lumpy ",
    "n armoured ",
    " carapaced ",
    " slender ",
};

const char* const demon_wings[] = {
    " with small insectoid wings", " with large insectoid wings", " with moth-like wings",
    " with butterfly wings",       " with huge, bat-like wings",  " with fleshy wings",
    " with small, bat-like wings", " with hairy wings",           " with great feathered wings",
    " with shiny metal wings",
};

const char* const demon_hovering[] = {
    " which hovers in mid-air",
    " with sacs of gas hanging from its back",
};

const char* const demon_features[] = {
    " covered in tiny crawling spiders",
    " covered in tiny crawling insects",
    " and the head of a crocodile",
    " and the head of a hippopotamus",
    " and a cruel curved beak for a mouth",
    " and a straight sharp beak for a mouth",
    " and no head at all",
    " and a hideous tangle of tentacles for a mouth",
    " and an elephantine trunk",
    " and an evil-looking proboscis",
    " and dozens of eyes",
    " and two ugly heads",
    " and a long serpentine tail",
    " and a pair of huge tusks growing from its jaw",
    " and a single huge eye, in the centre of its forehead",
    " and spikes of black metal for teeth",
    " and a disc-shaped sucker for a head",
    " and huge, flapping ears",
    " and a huge, toothy maw in the centre of its chest",
    " and a giant snail shell on its back",
    " and a dozen heads",
    " and the head of a jackal",
    " and the head of a baboon",
    " and a huge, slobbery tongue",
    " which is covered in oozing lacerations",
    " and the head of a frog",
    " and the head of a yak",
    " and eyes out on stalks",
};

// Whole sentences, put after the full stop of the first one, so each brings its own leading blank
// and its own end.
const char* const demon_extras[] = {
    " It seethes with hatred of the living.",
    " Tiny orange flames dance around it.",
    " Tiny purple flames dance around it.",
    " It is surrounded by a weird haze.",
    " It glows with a malevolent light.",
    " It looks incredibly angry.",
    " It oozes with slime.",
    " It dribbles constantly.",
    " Mould grows all over it.",
    " It looks diseased.",
    " It looks as frightened of you as you are of it.",
    " It moves in a series of hideous convulsions.",
    " It moves with an unearthly grace.",
    " It hungers for your soul!",
    " It leaves a glistening oily trail.",
    " It shimmers before your eyes.",
    " It is surrounded by a brilliant glow.",
    " It radiates an aura of extreme power.",
};

// Takes the array by reference so that its length comes from the type and stays right when a table
// grows. Each call uses one draw.
template <size_t N> const char* pick(const char* const (&table)[N])
{
    return table[random2(static_cast<int>(N))];
}

// The seed of a demon lord's look: the sum of its name's bytes, each a
// signed value, times the name's length, in 32-bit arithmetic that wraps.
uint32_t demon_lord_seed(const std::string& name)
{
    // "Ab" gives (65 + 98) * 2 = 326. The order of the letters does not count, so "bA" gives the
    // same. The cast to int8_t makes a byte such as 0xE9 count as -23 even where char is unsigned,
    // which keeps the seed equal on all platforms.
    uint32_t sum = 0;
    for (char c : name)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return sum * static_cast<uint32_t>(name.size());
}
} // namespace

std::string demon_lord_description(const monsters& mons)
{
    ASSERT(mons.ghost.get());
    const ghost_record& ghost = *mons.ghost;

    // Seeded from the name, the look is the same every time; the game's own
    // sequence is put back afterwards as if nothing had been drawn.
    save_rng_state();
    // From here the order of the draws matters: a draw added or dropped shifts the results of all
    // that follow.
    seed_random(demon_lord_seed(ghost.name));

    std::string text = "A powerful demon, " + ghost.name + " has a";
    text += pick(demon_bodies);
    text += "body";
    // Flight 2 gives wings and 1 hovering. With 0 a feature is added three times in four; any
    // other value adds nothing.
    switch (ghost.flight)
    {
    case 2:
        text += pick(demon_wings);
        break;
    case 1:
        text += pick(demon_hovering);
        break;
    case 0:
        if (!one_chance_in(4))
            text += pick(demon_features);
        break;
    default:
        break;
    }
    text += ".";

    // A smell comes up in 3 of 40 cases. For a mummy player the sentence is left out, and no extra
    // takes its place, because the else belongs to this outer test. Otherwise an extra follows
    // half the time.
    if (x_in_y_chance(3, 40))
    {
        if (you.species != SP_MUMMY)
        {
            switch (random2(3))
            {
            case 0:
                text += " It stinks of brimstone.";
                break;
            case 1:
                text += " It is surrounded by a sickening stench.";
                break;
            default:
                // Left without a full stop, since the ending depends on the player's mutation.
                text += " It smells like rotting flesh";
                text += player_mutation_degree(MUT_SAPROVOROUS) == 3 ? " - yum!" : ".";
                break;
            }
        }
    }
    else if (coinflip())
        text += pick(demon_extras);

    // Every path has to come through here; a return before it would leave the game running on the
    // name's seed.
    restore_rng_state();
    return text;
}

std::string draconian_description(const monsters& mons)
{
    // Indexed by the distance from MONS_DRACONIAN, as breaths is: both need one entry for each
    // type up to MONS_PALE_DRACONIAN, in that order. At distance 6 they give "red-" and the smoke
    // from the nostrils.
    static const char* const colour_words[] = {
        "brown-", "black-", "mottled-", "yellow-", "green-", "purple-", "red-", "white-", "pale-",
    };
    static const char* const breaths[] = {
        "",
        "Sparks crackle and flare out of its mouth and nostrils.",
        "Liquid flames drip from its mouth.",
        "Acid fumes swirl around it.",
        "Venom steams and drips from its jaws.",
        "Its outline shimmers with wild energies.",
        "Smoke pours from its nostrils.",
        "Frost pours from its nostrils.",
        "It is cloaked in a pall of superheated steam.",
    };
    // One entry for each type from MONS_DRACONIAN_CALLER to MONS_DRACONIAN_SCORCHER, in the order
    // of the types.
    static const char* const jobs[] = {
        "It looks especially reptilian, and eager for company.",
        "It looks unnaturally strong and dangerous with its fists.",
        "In its gaze you see all the malefic power of its terrible god.",
        "It darts around disconcertingly without taking a step.",
        "Crackling balls of pure energy hum and spark up and down its scaled fists and arms.",
        "It wields a deadly weapon with menacing efficiency.",
        "Its scales are sooty black from years of magical pyrotechnics.",
    };

    const int colour = draconian_subspecies(mons);
    // Guards the table lookups: a colour outside the range gets neither a colour word nor a
    // breath, just "A muscular scaled humanoid with wings."
    const bool coloured = colour >= MONS_DRACONIAN && colour <= MONS_PALE_DRACONIAN;
    std::string text = colour == MONS_DRACONIAN ? "A " : "A muscular ";
    if (coloured)
        text += colour_words[colour - MONS_DRACONIAN];
    text += "scaled humanoid with wings.";

    if (colour != MONS_DRACONIAN && coloured)
    {
        const std::string breath = breaths[colour - MONS_DRACONIAN];
        if (!breath.empty())
            text += "  " + breath;
    }
    // A draconian without a job has its colour as its type and gets no job sentence. For one with
    // a job the type names the job, while the colour still comes from draconian_subspecies.
    if (mons.type != colour && mons.type >= MONS_DRACONIAN_CALLER
        && mons.type <= MONS_DRACONIAN_SCORCHER)
        text += std::string("  ") + jobs[mons.type - MONS_DRACONIAN_CALLER];
    return text;
}
