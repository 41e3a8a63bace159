/*
 * Turns the text of one range into numbers and tests levels against them. parse takes off a
 * leading «!», splits at the colon and gives the depths to parse_depths and the name to set; a
 * text that starts with a digit needs no name. matches and the describe functions read the
 * resulting fields, where a branch of NUM_BRANCHES means any branch and makes the depths absolute
 * ones. write and read must keep the same order of fields.
 */
#include "levelgen/depth_range.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "world/branch.h"
#include "world/level_id.h"
#include "world/place.h"

REVISION("$Rev: 10431 $");

// Any depth of 100 reaches the bottom of every branch.
static constexpr int BOTTOM_DEPTH = 100;

depth_range::depth_range(int branch_, int shallowest_, int deepest_)
    : level_type(LEVEL_DUNGEON), branch(branch_), shallowest(-1), deepest(-1), deny(false)
{
    set_depths(shallowest_, deepest_);
}

void depth_range::set_depths(int s, int d)
{
    shallowest = s;
    // A reversed pair collapses instead of failing: (5, 3) becomes 5-5, while set throws on it.
    deepest = (d == -1 || d < s) ? s : d;
}

void depth_range::reset()
{
    level_type = LEVEL_DUNGEON;
    shallowest = -1;
    deepest = -1;
}

int parse_int_or(const std::string& text, int fallback)
{
    if (text.empty())
        return fallback;
    const char* start = text.c_str();
    const char* p = start;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return fallback;
    // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
    // turn a good number into the fallback.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return fallback;
    return static_cast<int>(value);
}

// 0 marks a piece that is no number, so it is never a valid depth. «2-7» gives 2 and 7, «5-» gives
// 5 and 100, and «-5» fails because nothing stands before the dash. The outputs are already
// changed when the error is thrown.
void depth_range::parse_depths(const std::string& t, int& s, int& d)
{
    if (t == "*")
    {
        s = 1;
        d = BOTTOM_DEPTH;
        return;
    }
    const std::string::size_type dash = t.find('-');
    if (dash != std::string::npos)
    {
        s = parse_int_or(t.substr(0, dash), 0);
        const std::string after = t.substr(dash + 1);
        d = after.empty() ? BOTTOM_DEPTH : parse_int_or(after, 0);
    }
    else
        s = d = parse_int_or(t, 0);

    if (s == 0 || d == 0 || d < s)
        throw std::string("Bad depth: ") + t;
}

void depth_range::set(const std::string& b, int s, int d)
{
    if (b == "any" || b == "Any")
        branch = NUM_BRANCHES;
    else
    {
        // NUM_BRANCHES here means the name is no branch, so it is tried as a level area next;
        // LEVEL_DUNGEON from that lookup means neither fits.
        branch = branch_by_name(b);
        if (branch == NUM_BRANCHES)
        {
            level_type = str_to_level_area_type(b);
            if (level_type == LEVEL_DUNGEON)
                throw "Unknown branch: '" + b + "'";
        }
    }
    shallowest = s;
    deepest = d;
    if (d < s)
        throw "Level-range " + b + ":" + std::to_string(s) + "-" + std::to_string(d)
            + " is malformed";
}

depth_range depth_range::parse(const std::string& text)
{
    depth_range lr(0);
    std::string s = trimmed_string(text);
    if (!s.empty() && s[0] == '!')
    {
        lr.deny = true;
        s = trimmed_string(s.substr(1));
    }

    const std::string::size_type colon = s.find(':');
    if (colon != std::string::npos)
    {
        const std::string branch_text = trimmed_string(s.substr(0, colon));
        const std::string depth_text = trimmed_string(s.substr(colon + 1));
        parse_depths(depth_text, lr.shallowest, lr.deepest);
        lr.set(branch_text, lr.shallowest, lr.deepest);
    }
    else if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0])))
    {
        lr.branch = NUM_BRANCHES;
        parse_depths(s, lr.shallowest, lr.deepest);
    }
    else
        lr.set(s, 1, BOTTOM_DEPTH);
    return lr;
}

bool depth_range::matches(const level_id& level) const
{
    if (level.level_type != level_type)
        return false;
    if (level.level_type != LEVEL_DUNGEON)
        return true;
    if (branch == NUM_BRANCHES)
    {
        // One is added to the absolute depth before comparing, so «10-15» takes the values 9 to 14
        // of branch_absolute_depth.
        const int depth = branch_absolute_depth(level.branch, level.depth) + 1;
        return shallowest <= depth && depth <= deepest;
    }
    return level.branch == branch && shallowest <= level.depth && level.depth <= deepest;
}

std::string depth_range::describe_depth() const
{
    if (shallowest == -1)
        return ":??";
    // The first test keeps NUM_BRANCHES from being used as an index into branches. In a branch of
    // 8 levels, 5-100 reaches the bottom and prints «:5-», and 1-100 prints nothing.
    if (branch == NUM_BRANCHES || deepest < branches[branch].depth)
    {
        return shallowest == deepest ? make_stringf(":%d", shallowest)
                                     : make_stringf(":%d-%d", shallowest, deepest);
    }
    return shallowest == 1 ? "" : make_stringf(":%d-", shallowest);
}

std::string depth_range::describe() const
{
    std::string out = deny ? "!" : "";
    out += branch == NUM_BRANCHES ? "Any" : branches[branch].abbreviation;
    return out + describe_depth();
}

void depth_range::write(tag_writer& th) const
{
    marshall_short(th, level_type);
    marshall_short(th, branch);
    marshall_short(th, shallowest);
    marshall_short(th, deepest);
    marshall_byte(th, deny ? 1 : 0);
}

void depth_range::read(tag_reader& th)
{
    level_type = unmarshall_short(th);
    branch = unmarshall_short(th);
    shallowest = unmarshall_short(th);
    deepest = unmarshall_short(th);
    deny = unmarshall_byte(th) != 0;
    // All five fields are read first, so a bad value here does not shift what is read next.
    // NUM_BRANCHES passes, as it means any branch.
    if (level_type < 0 || level_type >= NUM_LEVEL_AREA_TYPES || branch < 0 || branch > NUM_BRANCHES)
    {
        th.mark_damaged();
        level_type = LEVEL_DUNGEON;
        branch = NUM_BRANCHES;
    }
}
