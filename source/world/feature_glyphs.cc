// The glyph kinds and the glyph table in use.
#include "world/feature_glyphs.h"

#include <iterator>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10512 $");

struct glyph_kind_def
{
    const char* key;
    int glyphs[NUM_CSET]; // ascii, ibm (code page 437), dec line drawing, unicode
};

// Rows come from the same list as the enumerators, in the same order, so a kind is its own row
// index.
static const glyph_kind_def glyph_kinds[] = {
#define GLYPH_KIND_ROW(name, key, ascii, ibm, dec, unicode) {key, {ascii, ibm, dec, unicode}},
    GLYPH_KIND_LIST(GLYPH_KIND_ROW)
#undef GLYPH_KIND_ROW
};
static_assert(std::size(glyph_kinds) == NUM_DCHAR_KINDS, "one row per glyph kind");

int builtin_char_glyph(int char_set, int kind)
{
    ASSERT(char_set >= 0 && char_set < NUM_CSET);
    ASSERT(kind >= 0 && kind < NUM_DCHAR_KINDS);
    return glyph_kinds[kind].glyphs[char_set];
}

const char* glyph_kind_name(int kind)
{
    return kind >= 0 && kind < NUM_DCHAR_KINDS ? glyph_kinds[kind].key : "";
}

// An override of 0 means none, so glyph 0 cannot be chosen. For set 1 (ibm), DCHAR_WALL becomes
// 177 unless cset_override[1][0] is non-zero. The set is not range-checked here.
void init_char_table(int char_set)
{
    for (int kind = 0; kind < NUM_DCHAR_KINDS; ++kind)
    {
        const int over = options.cset_override[char_set][kind];
        options.char_table[kind] = over ? over : glyph_kinds[kind].glyphs[char_set];
    }
}

int display_char_glyph(int kind) { return options.char_table[kind]; }

// The search stops before kind 32 because the later rows share the empty key; otherwise an empty
// name would match DCHAR_SPACE instead of giving 47.
int dchar_by_name(const std::string& name)
{
    for (int kind = 0; kind < NUM_NAMED_DCHAR_KINDS; ++kind)
        if (name == glyph_kind_name(kind))
            return kind;
    return NUM_DCHAR_KINDS;
}
