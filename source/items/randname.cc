// Random names from a seed. No random-number generator is involved: every
// choice comes from seventeen numbers derived from the seed's bytes.
#include "items/randname.h"

#include <array>
#include <cctype>
#include <cstring>

#include "foundation/version.h"
#include "items/item_record.h"

REVISION("$Rev: 10021 $");

// Repeated letters are weights. Of 18 vowel characters a, e, i, o and u have three each, y one and
// the space two; of 37 consonants l, m, n, r, s and t have three each.
static const char vowels[] = "aeiouaeiouaeiouy  "; // 18: the spaces break words
static const char consonants[] = "bcdfghjklmnpqrstvwxzcdfghlmnrstlmnrst";
static constexpr int NUM_VOWEL_CHARS = sizeof(vowels) - 1;
static constexpr int NUM_CONSONANT_CHARS = sizeof(consonants) - 1;
static_assert(NUM_VOWEL_CHARS == 18 && NUM_CONSONANT_CHARS == 37, "name letter sets");

static const char* const clusters[] = {
    "kl",  "gr",  "cl",  "cr",  "fr", "pr", "tr", "tw", "br", "pl", "bl", // 0..10
    "str", "shr", "thr",                                                  // 11..13
    "sm",  "sh",  "ch",  "th",  "ph", "pn", "kh", "gh", "mn", "ps", "st",
    "sk",  // 14..25
    "sch", // 26
    "ts",  "cs",  "xt",  "nt",  "ll", "rr", "ss", "wk", "wn", "ng", "cw", "mp", "ck",
    "nk",  "dd",  "tt",  "bb",  "pp", "nn", "mm", "kk", "gg", "ff", "pt", "tz", // 27..51
    "dgh", "rgh", "rph", "rch",                                                 // 52..55
    "cz",  "xk",  "zx",  "xz",  "cv", "vv", "nl", "rh", "dw", "nw",             // 56..65
    "khl"                                                                       // 66
};
static_assert(sizeof(clusters) / sizeof(clusters[0]) == 67, "67 letter clusters");

// Byte coefficients of the seventeen numbers, bytes 0..3 of the seed.
static const unsigned coefficients[17][4] = {
    {373, 409, 281, 0},  {0, 277, 317, 163}, {257, 0, 83, 179},  {61, 229, 0, 241},
    {79, 263, 149, 0},   {0, 383, 311, 233}, {199, 0, 103, 211}, {139, 109, 0, 349},
    {43, 389, 359, 0},   {0, 101, 251, 367}, {293, 0, 151, 59},  {331, 107, 0, 307},
    {73, 157, 347, 0},   {0, 353, 227, 379}, {181, 0, 193, 173}, {131, 167, 0, 53},
    {313, 127, 401, 337}};

static constexpr int NAME_BUFFER_SIZE = 200;
static constexpr int MAX_WRAPS = 10;

// The space counts as a vowel, so a word break takes a vowel's place in the alternation.
static bool name_char_is_vowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y' || c == ' ';
}

static bool name_char_is_space(char c) { return c == ' '; }

static char random_consonant(unsigned n) { return consonants[n % NUM_CONSONANT_CHARS]; }

std::string make_random_name(uint32_t seed, bool all_caps)
{
    const unsigned bytes[4] = {seed & 0xFF, (seed >> 8) & 0xFF, (seed >> 16) & 0xFF,
                               (seed >> 24) & 0xFF};
    unsigned numb[17];
    for (int k = 0; k < 17; ++k)
    {
        // The largest possible sum is 255 * (313 + 127 + 401 + 337) = 300390, so it cannot
        // overflow.
        numb[k] = 0;
        for (int b = 0; b < 4; ++b)
            numb[k] += bytes[b] * coefficients[k][b];
    }
    // 17 is prime, so for a fixed offset a multiplier such as 7 or 13 reaches all seventeen
    // numbers as the step goes from 0 to 16. Changing a multiplier changes the names that existing
    // seeds give.
    auto R = [&numb](int k) { return numb[k % 17]; };

    std::array<char, NAME_BUFFER_SIZE> name{};

    // Gives 3..12 when numb[1] divides by 5, else 4..8. It is a target rather than a limit, since
    // a cluster begun at the last place runs past it.
    int len = numb[1] % 5 == 0 ? numb[0] % 5 + 3 + numb[2] % 6 : numb[0] % 5 + 4;
    if (all_caps)
        len += 6;

    int i = 0;
    int step = numb[3] % 17;
    const int offset = numb[4] % 17;
    int wraps = 0;
    bool want_vowel = false;
    bool has_space = false;

    while (i < len)
    {
        // A rejected letter leaves i where it was, so the step count is what guarantees an end:
        // the tenth return to step 0 stops the loop.
        step = (step + 1) % 17;
        if (step == 0 && ++wraps >= MAX_WRAPS)
            break;
        const int e = step;
        const int h = offset;

        // A deliberate break needs i of at least 6 and more than four places left, so the length
        // must be 11 or more. has_space holds back only this branch; the vowel set can still yield
        // a space.
        if (!has_space && i > 5 && i < len - 4 && R(10 * e + h) % 5 != 3)
        {
            want_vowel = true;
            name[i] = ' ';
        }
        else if (i > 0
                 && (want_vowel
                     || (i > 1 && name_char_is_vowel(name[i - 1])
                         && !name_char_is_vowel(name[i - 2]) && R(4 * e + h) % 5 < 2)))
        {
            // Setting this before the tests below means that a refused space or doubled vowel is
            // retried as a vowel at the same place, overwriting the refused one.
            want_vowel = true;
            const char v = vowels[R(7 * e + h) % NUM_VOWEL_CHARS];
            name[i] = v;
            if (name_char_is_space(v))
            {
                // A word break only well inside a long name, between letters
                // next to a vowel.
                const char p1 = name[i - 1];
                const char p2 = i > 1 ? name[i - 2] : '\0';
                if (!(len > 6 && i > 2 && i < len - 3 && !name_char_is_space(p1)
                      && !name_char_is_space(p2)
                      && (name_char_is_vowel(p1) || name_char_is_vowel(p2))))
                    continue;
            }
            else if (i > 1 && v == name[i - 1] && (v == 'y' || v == 'i' || R(12 * e + h) % 5 < 2))
                continue;
        }
        else
        {
            const bool word_start = i == 0 || name_char_is_space(name[i - 1]);
            // Two values in seven give a cluster, but not for a word starting in the last two
            // places, where it would have no room for a vowel.
            const bool cluster =
                (len > 3 || i > 0) && R(13 * e + h) % 7 <= 1 && !(i >= len - 2 && word_start);
            if (!cluster)
            {
                if (i == 0)
                {
                    name[i] = static_cast<char>('a' + R(8 * e + h) % 26);
                    if (name_char_is_vowel(name[i]))
                        want_vowel = true;
                }
                else
                    name[i] = random_consonant(R(3 * e + h));
            }
            else
            {
                int first = 0;
                int count = 67;
                if (word_start)
                    count = 27;
                else if (i >= len - 2)
                {
                    first = 14;
                    count = 42;
                }
                const char* letters = clusters[R(11 * e + h) % count + first];
                // The buffer starts zeroed, so its string length is where the next letters go.
                const size_t end = std::strlen(name.data());
                // Keep the text inside the work buffer; no name gets near it.
                if (end + std::strlen(letters) >= NAME_BUFFER_SIZE - 1)
                    break;
                std::strcpy(name.data() + end, letters);
                // Moves i to the cluster's last letter, which the common check below then tests
                // and steps past.
                ++i;
                if (std::strlen(letters) == 3)
                {
                    ++i;
                    // A three-letter cluster lengthens the name by one, so it uses up no more of
                    // the target than a two-letter one. With length 8, "str" at 3 moves i to 6 and
                    // the length to 9, leaving three places.
                    ++len;
                }
            }
        }

        // Whatever now stands at i must alternate correctly with its
        // neighbour; a rejected letter stays until it is overwritten.
        const char c = name[i];
        if (c == '\0')
            continue;
        if (want_vowel != name_char_is_vowel(c))
            continue;
        if (name_char_is_space(c))
            has_space = true;
        want_vowel = !name_char_is_vowel(c);
        ++i;
    }

    // strchr also finds the terminating zero, hence the separate test for it. A final y is not in
    // the list and gets no added consonant.
    if (i > 0 && std::strchr("aeiou", name[i - 1]) && name[i - 1] != '\0'
        && (wraps >= MAX_WRAPS || (i <= 7 && numb[16] % 3 != 0)))
        name[i] = random_consonant(numb[step]);

    std::string text(name.data());
    while (text.size() > 1 && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();

    // Seed 0 ends here: all its numbers are 0, the length is 3, the letters come out as "asm", and
    // the result is "Plog".
    if (text.size() <= 3)
        text = "plog";

    for (size_t k = 0; k < text.size(); ++k)
        if (all_caps || k == 0 || text[k - 1] == ' ')
            text[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
    return text;
}

// The label depends only on plus and special, so equal pairs always read the same. Plus 2 and
// special 5 give 512 + 5 + 393216 = 393733. The parts are added, so a special above 255 carries
// into the plus part.
std::string scroll_label(const item_record& scroll)
{
    // The scroll class number 6 shifted left by 16, added to the numbers.
    const uint32_t seed = static_cast<uint32_t>(scroll.plus) * 256
                          + static_cast<uint32_t>(scroll.special) + (OBJ_SCROLLS << 16);
    return make_random_name(seed, true);
}
