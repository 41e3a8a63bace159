/*
 * Turns a monster type into its constant species row and answers queries from that row. Start-up
 * fills an index from type to row position, then a display table of glyphs and colours, which
 * copies the rows and lays the player's overrides on top. The row queries go through one
 * bounds-checked lookup, so they depend on the index being built first, while the glyph and colour
 * queries read only the display table. Type names are put together from an article and the row's
 * name, with fixed texts for the random pseudo types.
 */
#include "monsters/species.h"

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "monsters/mon-util.h"

REVISION("$Rev: 10378 $");

// -1 until the index is built: such a type reads no row at all.
FixedVector<int, NUM_MONSTERS> monster_type_index(-1);
FixedVector<monster_display_entry, NUM_MONSTERS> monster_display_table;

void init_monster_table()
{
    // The passes below tell a type without a row by its -1, so positions from an earlier build
    // must be cleared first.
    monster_type_index.init(-1);
    for (int pos = 0; pos < NUM_SPECIES_ROWS; ++pos)
        monster_type_index[monster_species_table[pos].type] = pos;

    // Types left without a row share this position, so after the build a lookup within the table's
    // range gives them a row instead of null.
    const int bug = monster_type_index[MONS_PROGRAM_BUG];
    for (int& entry : monster_type_index)
        if (entry == -1)
            entry = bug;

    // Comes last because it finds the rows through the finished index.
    init_monster_glyphs();
}

void init_monster_glyphs()
{
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        const monster_species_def* row = species_row(type);
        if (!row)
            continue;
        // The cast keeps a glyph above 127 positive where char is signed: a stored -60 becomes
        // 196.
        monster_display_table[type].glyph = static_cast<unsigned char>(row->glyph);
        monster_display_table[type].colour = row->colour;
    }

    // Overrides apply in list order, so a later one for the same type wins.
    for (const mon_glyph_entry& over : options.mon_glyph_overrides)
    {
        // A type outside the table cannot come from the option parser; it is
        // skipped rather than trusted.
        if (over.type == MONS_PROGRAM_BUG || over.type < 0 || over.type >= NUM_MONSTERS)
            continue;
        monster_display_entry& entry = monster_display_table[over.type];
        // Zero in an override means "leave as is", so a player can change the glyph alone or the
        // colour alone.
        if (over.glyph)
            entry.glyph = over.glyph;
        if (over.colour)
            entry.colour = over.colour;
    }
}

const monster_species_def* species_row(int type)
{
    if (type < 0 || type >= NUM_MONSTERS)
        return nullptr;
    const int pos = monster_type_index[type];
    return pos < 0 ? nullptr : &monster_species_table[pos];
}

int mons_genus(int type)
{
    // These pseudo types have no row, so they must be answered before the assertion below. The
    // range test relies on their values being consecutive.
    if (type >= MONS_RANDOM_DRACONIAN && type <= MONS_RANDOM_NONBASE_DRACONIAN)
        return MONS_DRACONIAN;
    const monster_species_def* smc = species_row(type);
    ASSERT(smc);
    return smc->genus;
}

bool mons_type_is_draconian(int type) { return mons_genus(type) == MONS_DRACONIAN; }

bool mons_type_is_mermaid(int type) { return mons_genus(type) == MONS_MERMAID; }

bool mons_type_flag(int type, uint32_t mask)
{
    const monster_species_def* row = species_row(type);
    // A mask of several bits needs them all, not just one of them.
    return row && (row->flags & mask) == mask;
}

bool invalid_monster_class(int type)
{
    if (type < 0 || type >= NUM_MONSTERS)
        return true;
    const int pos = monster_type_index[type];
    // The program-bug type itself counts as invalid too, since its position equals the one
    // compared with.
    return pos == -1 || pos == monster_type_index[MONS_PROGRAM_BUG];
}

int monster_glyph(int type) { return monster_display_table[type].glyph; }

int monster_colour(int type) { return monster_display_table[type].colour; }

int mons_type_weight(int type)
{
    const monster_species_def* smc = species_row(type);
    ASSERT(smc);
    return smc->weight;
}

std::string species_row_name(int type)
{
    const monster_species_def* me = species_row(type);
    ASSERT(me != NULL);
    return me->name;
}

void fix_indefinite_article(std::string& text)
{
    // The size test guards the read of the third character. "a orc" has 'o' there and becomes "an
    // orc"; "the orc" fails on its first letter and stays unchanged.
    if (text.size() > 2 && (text[0] == 'a' || text[0] == 'A') && text[1] == ' '
        && is_vowel(static_cast<unsigned char>(text[2])) && text.compare(2, 4, "one-") != 0)
    {
        text.insert(1, "n");
    }
}

// ---------------------------------------------------------------------------
// Types without a monster

std::string monster_type_name(int type, name_detail_level desc)
{
    std::string text;
    const bool pseudo = type == RANDOM_MONSTER || type == RANDOM_DRACONIAN
                        || type == RANDOM_BASE_DRACONIAN || type == RANDOM_NONBASE_DRACONIAN
                        || type == WANDERING_MONSTER;
    if (!pseudo)
    {
        const monster_species_def* me = species_row(type);
        ASSERT(me != NULL);
    }
    // Testing pseudo first keeps the rowless types out of the uniqueness query.
    if (pseudo || !mons_type_unique(type))
    {
        switch (desc)
        {
        case DESC_CAP_THE:
            text = "The ";
            break;
        case DESC_NOCAP_THE:
            text = "the ";
            break;
        case DESC_CAP_A:
            text = "A ";
            break;
        case DESC_NOCAP_A:
            text = "a ";
            break;
        // Other description levels leave the text empty, so the bare name is returned.
        default:
            break;
        }
    }

    switch (type)
    {
    case RANDOM_MONSTER:
        return text + "random monster";
    case RANDOM_DRACONIAN:
        return text + "random draconian";
    case RANDOM_BASE_DRACONIAN:
        return text + "random base draconian";
    case RANDOM_NONBASE_DRACONIAN:
        return text + "random nonbase draconian";
    case WANDERING_MONSTER:
        return text + "wandering monster";
    default:
        break;
    }
    text += species_row_name(type);
    // Must follow the append, because the choice between "a" and "an" depends on the name's first
    // letter.
    fix_indefinite_article(text);
    return text;
}
