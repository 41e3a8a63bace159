// Depth ranges of level maps: one piece of a DEPTH or "default-depth:" text
// («D:2-7», «!Lair», «Abyss», «10-15»), the test that a level lies in it, its
// text form and its nine bytes in the map cache. A map combines its ranges
// itself; a denying range only says which levels it names.
#pragma once

#include <string>

struct level_id;
class tag_writer;
class tag_reader;

struct depth_range
{
    int level_type; // 0 dungeon; 1 labyrinth, 2 abyss, 3 pandemonium, 4 portal
    int branch;     // 0..19, or 20 (NUM_BRANCHES) for any branch
    int shallowest; // -1 while unset
    int deepest;    // -1 while unset
    bool deny;

    explicit depth_range(int branch = 0, int shallowest = -1, int deepest = -1);

    // The deepest follows the shallowest when it is -1 or smaller.
    void set_depths(int shallowest, int deepest);
    // Level type and depths only; the branch and the deny flag stay.
    void reset();

    // The parsers throw the whole error message as a std::string.
    static depth_range parse(const std::string& text);
    static void parse_depths(const std::string& text, int& shallowest, int& deepest);
    void set(const std::string& branch_text, int shallowest, int deepest);

    // Whether the level lies in the range; the deny flag is not looked at.
    bool matches(const level_id& level) const;
    // «!Lair», «D:5-», «Any:10-15»; the level area type is not shown.
    std::string describe() const;
    std::string describe_depth() const;

    // Level type, branch and depths as shorts, then the deny byte.
    void write(tag_writer& th) const;
    // A branch or level type outside its table marks the reader damaged and
    // reads as any branch of the dungeon.
    void read(tag_reader& th);

    bool operator==(const depth_range& o) const
    {
        return level_type == o.level_type && branch == o.branch && shallowest == o.shallowest
               && deepest == o.deepest && deny == o.deny;
    }
};

// The value of a text that is one decimal integer (leading white space and a
// sign allowed, nothing after the digits); the fallback otherwise, for an
// empty text and for a number beyond the int range.
int parse_int_or(const std::string& text, int fallback);

// The descriptions of the ranges in order, the final separator before the
// last one and the separator between the others.
template <class Iterator>
std::string joined_text(Iterator first, Iterator last, const std::string& final_separator,
                        const std::string& separator)
{
    std::string out;
    for (Iterator i = first; i != last; ++i)
    {
        if (i != first)
        {
            Iterator next = i;
            ++next;
            out += next == last ? final_separator : separator;
        }
        out += i->describe();
    }
    return out;
}
