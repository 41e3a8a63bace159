// The transformer framework, the shared line grammar, SUBST and NSUBST.
#include "levelgen/map_transformer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/map_lines.h"

// Turns SUBST and NSUBST lines into specs queued on the grid, and resolves the grid by running the
// queue. A line is cut up by parse_spec_line, its glyph list is read by parse_glyph_replacements,
// and the finished spec goes to the end of `transforms`. apply_transforms then walks that list in
// order, checking each transformer's work against a shared step limit before calling its apply.
// The specs here hand themselves back to map_lines, which overwrites glyphs in `lines`, so a
// transformer sees the grid as the earlier ones left it. The queue is emptied only when the whole
// run succeeds.
REVISION("$Rev: 10431 $");

// The destructor is pure virtual, yet derived destructors still call it, so it needs this body to
// link.
map_transformer::~map_transformer() {}

std::string parse_spec_line(const std::string& line, std::string& key, int& separator,
                            std::string& argument, int max_key_length)
{
    // The search starts at the second character, so a line may use "=" or
    // ":" itself as its key («== x»).
    const std::string::size_type eq = line.find('=', 1);
    const std::string::size_type colon = line.find(':', 1);
    // npos is the largest value of its type, so the minimum is the first separator present, and
    // npos only if both are absent. In «a : b=c» the colon at 2 beats the equals sign at 5, giving
    // key «a» and argument «b=c».
    const std::string::size_type sep = std::min(eq, colon);
    if (sep == std::string::npos)
        return "malformed declaration - must use = or :";

    const std::string k = trimmed_string(line.substr(0, sep));
    const std::string arg = trimmed_string(line.substr(sep + 1));
    // The length is measured after trimming. A limit of -1 lifts only the upper bound; an empty
    // key is still refused.
    if (k.empty() || (max_key_length != -1 && static_cast<int>(k.size()) > max_key_length))
    {
        return make_stringf("selector '%s' must be <= %d characters in '%s'", k.c_str(),
                            max_key_length, line.c_str());
    }
    if (arg.empty())
        return make_stringf("no substitute defined in '%s'", line.c_str());

    // The outputs are written only after the last check, so a failed call leaves the caller's
    // variables as they were.
    key = k;
    separator = static_cast<unsigned char>(line[sep]);
    argument = arg;
    return "";
}

int strip_weight_tag(std::string& text, int default_weight)
{
    // "w:" is looked for only when "weight:" is absent. Passing TAG_UNFOUND as the default lets a
    // caller tell a missing tag from a given weight.
    int weight = strip_number_tag(text, "weight:");
    if (weight != TAG_UNFOUND)
        return weight;
    weight = strip_number_tag(text, "w:");
    return weight == TAG_UNFOUND ? default_weight : weight;
}

bool weighted_choice_replaces(int& total, int weight)
{
    // Comparing with the room left, instead of adding first, keeps the test itself from
    // overflowing.
    if (weight <= 0 || weight > std::numeric_limits<int>::max() - total)
        return false;
    total += weight;
    // The first entry is certain to be taken, weight / weight. With weights 10 and 30 the second
    // then replaces it at 30 / 40, leaving the first a chance of 1 in 4.
    return x_in_y_chance(weight, total);
}

// A random number is drawn for every entry of positive weight after the
// first.
template <class List, class Value, class Weight>
static int weighted_draw(const List& list, Value value_of, Weight weight_of)
{
    int total = 0;
    // 0 stays the result when the list is empty or no entry can be drawn.
    int result = 0;
    for (const auto& entry : list)
        if (weighted_choice_replaces(total, weight_of(entry)))
            result = value_of(entry);
    return result;
}

// ---------------------------------------------------------------------------
// SUBST

subst_spec::subst_spec(int key_, bool fix_, const glyph_replacements_t& repl_)
    : key(key_), fix(fix_), chosen(0), repl(repl_)
{
}

int subst_spec::value()
{
    // 0 in `chosen` means nothing has been kept yet. With «x : ab» the first cell's draw is reused
    // for the rest, so the x cells turn all a or all b; with «x = ab» each cell draws for itself.
    if (chosen)
        return chosen;
    const int result = weighted_draw(
        repl, [](const glyph_weighted_replacement_t& r) { return r.first; },
        [](const glyph_weighted_replacement_t& r) { return r.second; });
    if (fix)
        chosen = result;
    return result;
}

std::string subst_spec::apply(map_lines& map)
{
    map.subst(*this);
    return "";
}

// Other code casts a transformer to its class on the strength of this value, so no other class may
// return it.
int subst_spec::type() const { return TT_SUBST; }

// Every cell is looked at; each holding the key draws over the list.
long subst_spec::work(const map_lines& map) const
{
    // With an area of 100, five cells holding the key and two replacements, this is 100 + 5 * 3 =
    // 115.
    return map.area() + map.count_glyph(key) * (1 + static_cast<long>(repl.size()));
}

std::string subst_spec::describe() const
{
    std::string out(1, static_cast<char>(key));
    out += fix ? " :" : " =";
    for (const glyph_weighted_replacement_t& r : repl)
    {
        out += ' ';
        out += static_cast<char>(r.first);
        // 10 is the weight the parser gives a bare glyph, so leaving it out loses nothing.
        if (r.second != 10)
            out += make_stringf(":%d", r.second);
    }
    return out;
}

bool subst_spec::operator==(const subst_spec& o) const
{
    // The lists must agree in order too: «x = ab» equals «x = a b» but not «x = ba».
    return key == o.key && fix == o.fix && repl == o.repl;
}

nsubst_spec::nsubst_spec(int key_, const std::vector<subst_spec>& specs_) : key(key_), specs(specs_)
{
}

std::string nsubst_spec::apply(map_lines& map)
{
    map.nsubst(*this);
    return "";
}

int nsubst_spec::type() const { return TT_NSUBST; }

// Every cell is looked at and those holding the key are shuffled; each is
// replaced by a draw over one entry's list.
long nsubst_spec::work(const map_lines& map) const
{
    // Which entry a cell will fall to is not known yet, so the longest list stands in for all of
    // them and the result is an upper bound.
    long longest = 0;
    for (const subst_spec& entry : specs)
        longest = std::max(longest, static_cast<long>(entry.repl.size()));
    return map.area() + map.count_glyph(key) * (2 + longest) + static_cast<long>(specs.size());
}

std::string nsubst_spec::describe() const { return ""; }

std::string map_lines::parse_glyph_replacements(std::string text, glyph_replacements_t& list)
{
    text = replace_all(text, "\t", " ");
    for (const std::string& piece : split_string(" ", text))
    {
        // The weight form takes exactly one glyph before the colon. «a:5» is a with weight 5,
        // while in «ab:5» all four characters are glyphs of weight 10.
        if (piece.size() >= 3 && piece[1] == ':')
        {
            // atoi gives 0 for text that is no number, so «a:z» and «a:0» both end up with weight
            // 10.
            int weight = atoi(piece.c_str() + 2);
            if (weight < 1)
                weight = 10;
            list.emplace_back(static_cast<unsigned char>(piece[0]), weight);
        }
        else
        {
            // A repeated glyph gets an entry each time: «aab» draws a two times in three.
            for (const char c : piece)
                list.emplace_back(static_cast<unsigned char>(c), 10);
        }
    }
    return "";
}

std::string map_lines::parse_subst_line(const std::string& line,
                                        std::unique_ptr<subst_spec>& out) const
{
    std::string key, argument;
    int separator = 0;
    std::string err = parse_spec_line(line, key, separator, argument, 1);
    if (!err.empty())
        return err;
    glyph_replacements_t repl;
    err = parse_glyph_replacements(argument, repl);
    if (!err.empty())
        return err;
    out.reset(new subst_spec(static_cast<unsigned char>(key[0]), separator == ':', repl));
    return "";
}

std::string map_lines::add_subst(const std::string& line)
{
    // A blank line is accepted and queues nothing.
    if (trimmed_string(line).empty())
        return "";
    std::unique_ptr<subst_spec> spec;
    const std::string err = parse_subst_line(line, spec);
    if (err.empty())
        transforms.push_back(std::move(spec));
    return err;
}

void map_lines::remove_subst(const std::string& line)
{
    if (trimmed_string(line).empty())
        return;
    std::unique_ptr<subst_spec> held;
    // The line is parsed as when it was added, so spacing does not matter to the match. A line
    // that does not parse removes nothing.
    if (!parse_subst_line(line, held).empty())
        return;
    for (auto i = transforms.begin(); i != transforms.end(); ++i)
    {
        // The type is tested before the cast because the list mixes transformer classes.
        if ((*i)->type() == TT_SUBST && *static_cast<subst_spec*>(i->get()) == *held)
        {
            // Only the first equal spec goes; the return also matters because erase invalidates
            // the iterator.
            transforms.erase(i);
            return;
        }
    }
}

std::string map_lines::parse_nsubst_segment(const std::string& piece, subst_spec& entry)
{
    std::string count_text, argument;
    int separator = 0;
    std::string err = parse_spec_line(piece, count_text, separator, argument, -1);
    if (!err.empty())
        return err;
    // "*" becomes -1, all remaining cells. Text that is no number becomes 0 and is refused below.
    const int count = count_text == "*" ? -1 : atoi(count_text.c_str());
    if (count == 0)
        return make_stringf("Illegal spec: %s", piece.c_str());
    glyph_replacements_t repl;
    err = parse_glyph_replacements(argument, repl);
    if (!err.empty())
        return err;
    // The count is stored in the entry's `key`; the glyph to be replaced is kept by the
    // nsubst_spec.
    entry = subst_spec(count, separator == ':', repl);
    return "";
}

std::string map_lines::add_nsubst(const std::string& line)
{
    std::string key, argument;
    int separator = 0;
    const std::string err = parse_spec_line(line, key, separator, argument, 1);
    if (!err.empty())
        return err;

    // In «x = 2:a / b» the pieces become «2:a» and «*=b»: of five x cells two turn to a and three
    // to b.
    const std::vector<std::string> pieces = split_string("/", argument);
    std::vector<subst_spec> entries;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        // A weight's colon counts as a separator here, so a weighted list needs its count written
        // out: «1=a:5», not «a:5», whose count would read as 0.
        std::string piece = pieces[i];
        // A bare list replaces one cell, or every remaining cell when it is
        // the last entry.
        if (piece.find_first_of("=:") == std::string::npos)
            piece = (i + 1 < pieces.size() ? "1=" : "*=") + piece;
        subst_spec entry(0, false, glyph_replacements_t());
        const std::string e = parse_nsubst_segment(piece, entry);
        if (!e.empty())
            return make_stringf("Bad NSUBST spec: %s (%s)", line.c_str(), e.c_str());
        entries.push_back(entry);
    }
    transforms.emplace_back(new nsubst_spec(static_cast<unsigned char>(key[0]), entries));
    return "";
}

void map_lines::clear_transforms_of_type(int type)
{
    // Going backwards, an erase shifts only entries already visited.
    for (int i = static_cast<int>(transforms.size()) - 1; i >= 0; --i)
        if (transforms[i]->type() == type)
            transforms.erase(transforms.begin() + i);
}

void map_lines::clear_substs() { clear_transforms_of_type(TT_SUBST); }

void map_lines::clear_nsubsts() { clear_transforms_of_type(TT_NSUBST); }

void map_lines::subst(std::string& row, subst_spec& spec)
{
    // The search goes on after each replaced cell, so a replacement equal
    // to the key is not replaced again.
    const char key = static_cast<char>(spec.key);
    for (std::string::size_type pos = row.find(key); pos != std::string::npos;
         pos = row.find(key, pos + 1))
    {
        row[pos] = static_cast<char>(spec.value());
    }
}

void map_lines::subst(subst_spec& spec)
{
    // One spec serves all rows, so a fixed draw holds across the whole grid.
    for (std::string& row : lines)
        subst(row, spec);
}

int map_lines::apply_nsubst(std::vector<coord_def>& cells, int start, int count, subst_spec& spec)
{
    const int n = static_cast<int>(cells.size());
    if (count == -1)
        count = n;
    // The end is clamped to the cells there are, so a count of -1 or one too large stops at the
    // last cell.
    const int end = static_cast<int>(std::min<long>(n, static_cast<long>(start) + count));
    for (int i = start; i < end; ++i)
        lines[cells[i].y][cells[i].x] = static_cast<char>(spec.value());
    // A count below -1 puts `end` before `start`; returning 0 then keeps the caller's `used` from
    // moving backwards.
    return end > start ? end - start : 0;
}

void map_lines::nsubst(nsubst_spec& spec)
{
    // The cells are collected before any is changed, so a replacement equal to the key is not
    // picked up by a later entry.
    std::vector<coord_def> cells;
    const char key = static_cast<char>(spec.key);
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < static_cast<int>(lines[y].size()); ++x)
            if (lines[y][x] == key)
                cells.push_back(coord_def(x, y));

    // Each cell swaps with one at or before it. After this shuffle, taking cells from the front is
    // a random choice.
    for (size_t i = 1; i < cells.size(); ++i)
        std::swap(cells[i], cells[random2(static_cast<int>(i) + 1)]);

    const int n = static_cast<int>(cells.size());
    int used = 0;
    // Taken by reference, so a fixed entry's remembered glyph is kept in the spec itself.
    for (subst_spec& entry : spec.specs)
    {
        if (used >= n)
            break;
        // Each entry starts where the last stopped. Cells left over after the last entry keep the
        // key glyph.
        used += apply_nsubst(cells, used, entry.key, entry);
    }
}

std::string map_lines::apply_transforms()
{
    // The count is taken once; the size is checked again because a Lua
    // marker's code could change the list while it runs.
    const size_t n = transforms.size();
    // Reset on each run, so it is true only when this run hit the step limit, not after other
    // errors.
    transforms_overran = false;
    // A grid that fits the level in no orientation can never be placed:
    // it is not resolved, and no transformer's work grows past the level's.
    const int longer = std::max(width(), height());
    // Longer side is compared with longer and shorter with shorter, so a grid that fits only when
    // turned passes.
    const int shorter = std::min(width(), height());
    if (longer > std::max(GXM, GYM) || shorter > std::min(GXM, GYM))
        return make_stringf("the map's grid (%dx%d) is larger than the level", width(), height());
    long steps = 0;
    for (size_t i = 0; i < n && i < transforms.size(); ++i)
    {
        // Measured just before the run, since earlier transformers may have changed how many cells
        // hold the key.
        const long work = transforms[i]->work(*this);
        // `steps` never exceeds the limit, so the subtraction cannot go negative. Leaving here
        // keeps the list, and the grid stays as the earlier transformers changed it.
        if (work > MAP_TRANSFORM_STEP_LIMIT - steps)
        {
            transforms_overran = true;
            return "the map's transformers ran past the level builder's limits";
        }
        steps += work;
        const std::string err = transforms[i]->apply(*this);
        if (!err.empty())
            return err;
    }
    // Once resolved, the list is emptied so that a second call does not transform the grid again.
    clear_transforms();
    return "";
}
