// The record of one finished game and its score line: who played, how and
// where the game ended and the character's state at the end, written as one
// line of key=value fields joined by ":" and rebuilt from such a line. The
// end of a game fills one from the player record; the score file, the log
// file, the death texts and the character dump read it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The fields of one score line, in the order added or read.
class score_fields
{
public:
    score_fields() = default;
    explicit score_fields(const std::string& line) { parse(line); }

    // Keeps at most the value's first 499 characters.
    void add_field(const std::string& key, const std::string& value);
    void add_field(const std::string& key, long value);

    // The line: the fields with a value, "key=value" joined by ":", every
    // ":" inside a value doubled.
    std::string join() const;
    // The pieces between separators: a ":" that is not doubled, or the
    // line's last character.
    static std::vector<std::string> split_line(const std::string& line);
    // Appends the line's key=value pieces (a piece without "=" is dropped).
    void parse(const std::string& line);
    void rebuild_lookup();

    // The value of the key; the empty text when absent.
    std::string text_of(const std::string& key) const;
    // The decimal number at the start of the key's value, as strtol reads
    // it, clamped to 32 bits; 0 without digits.
    int32_t long_of(const std::string& key) const;
    int32_t int_of(const std::string& key) const { return long_of(key); }

    static std::string escape_field(const std::string& text);
    static std::string unescape_field(const std::string& text);

    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, std::string> lookup; // a later pair wins
};

// The version of the score line format.
extern const char* const SCORE_LINE_VERSION;

// The entry's own fields with their reset values.
struct score_entry_data
{
    std::string version;
    int32_t score = -1;
    std::string name;
    int32_t uid = 0;
    int8_t species = 0;
    int8_t job = 0; // -1: a job text that named no job
    std::string char_override;
    int8_t xl = 0;
    int8_t top_skill = 0;
    int8_t top_skill_level = 0;
    int32_t death_kind = 27;           // death_cause_type; 38 for none
    int32_t killer_monster_type = 351; // the killer's kind, or the death source
    int32_t killer_number = 0;
    std::string killer;
    std::string kill_aux;
    int8_t depth = 0;
    int32_t level_type = 0;
    int32_t branch = 0;
    int32_t hp = -1;
    int32_t max_hp = -1;
    int32_t unrotted_max_hp = -1;
    int32_t last_damage = -1;
    int32_t strength = -1;
    int32_t intelligence = -1;
    int32_t dexterity = -1;
    int32_t god = 0;
    int32_t piety = -1;
    int32_t penance = -1;
    uint8_t wizard = 0;
    time_t start_time = 0;
    time_t end_time = 0;
    int32_t play_seconds = -1; // -1 unknown
    int32_t turns = -1;
    int32_t rune_kinds = 0;
    int32_t rune_count = 0;
    int32_t kills = 0;
    std::string skills_at_max; // "," between the names
    int32_t gold = 0;
    int32_t gold_collected = 0;
    int32_t gold_shop_spent = 0;
};

struct score_entry : score_entry_data
{
    // The fields of the last line built from or read into the entry.
    std::unique_ptr<score_fields> field_list;

    score_entry() = default;
    // The entry of the end of a game: the cause of the blow and, unless
    // `cause_only`, the player's state.
    score_entry(int damage, int death_source, int death_kind, const char* aux,
                bool cause_only = false);
    // Copies leave the field list out: a copy starts without one, and the
    // target of an assignment keeps its own.
    score_entry(const score_entry& other);
    score_entry& operator=(const score_entry& other);

    // Every field but the field list back to its reset value.
    void reset();

    void make_fields();
    void add_player_fields();
    std::string line_text();
    // Reads the line into the entry: a line that begins with ":" (the old
    // score file format) ends the program. Fields without a key are kept.
    bool parse_line(const std::string& line);
    void load_from_fields();

    // The cause of the end: the killer, its weapon and the damage.
    void set_death_cause(int damage, int death_source, int death_kind, const char* aux);
    // The player's state: score, runes, stats, place, times and gold.
    void record_player_state();
};

// Writes the entry's line and a line feed.
void write_score_line(FILE* file, score_entry& entry);

// The time a score date text stands for: a text under 15 characters gives 0.
time_t parse_score_date(const std::string& text);

// How the character died, in form 0 (a few words), 1 (one line), 2 (the
// normal sentence) or 3 (the long form); chronicle/death_text.cc.
std::string describe_death(const score_entry& entry, int form);

// The entry as the long text of the score list; verbose takes form 3.
std::string score_entry_full_text(const score_entry& entry, bool verbose);
