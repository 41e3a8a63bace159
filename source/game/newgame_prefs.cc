/*
 * Turns the stored choices of the last new character into option lines and back. Reading lets
 * through only lines that set one of the known keys, parses them into a scratch option set, and
 * copies the results into the last-game fields of `options`. Writing maps each stored value to a
 * word, builds the whole text in memory and then hands it over to replace the file.
 * save_newgame_options joins the two halves, reading first, so the text it writes rests on what
 * the file held, with the name of the character in `you` put in front.
 */
#include "game/newgame_prefs.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "config/files.h"
#include "config/init_file.h"
#include "config/menu_sort_rule.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10502 $");

namespace
{
// One row of a word table: the stored option value and the word written for it. word_for tries the
// rows in order and takes the first match.
struct choice_word
{
    int value;
    const char* word;
};
} // namespace

// The word of a value: its row, "random" for any other value, nothing for
// the value that means "no choice".
template <size_t N>
static std::string word_for(int value, int no_choice, const choice_word (&table)[N])
{
    // Tested before the rows, since a "no choice" value has no row and would otherwise come out as
    // "random". With the weapon table, 1000 gives the empty text, 18 gives "hand axe" and 7, which
    // has no row, gives "random".
    if (value == no_choice)
        return "";
    for (const choice_word& row : table)
        if (row.value == value)
            return row.word;
    return "random";
}

std::string newgame_weapon_word(int weapon)
{
    // The "no choice" value here is 1000, while the other tables use 0. A weapon of 0 would
    // therefore be written as "random", not left out.
    static const choice_word words[] = {{3, "mace"},   {12, "short sword"}, {18, "hand axe"},
                                        {23, "spear"}, {24, "trident"},     {33, "ankus"},
                                        {500, "claws"}};
    return word_for(weapon, 1000, words);
}

std::string newgame_chaos_knight_word(int god)
{
    static const choice_word words[] = {{5, "xom"}, {8, "makhleb"}, {13, "lugonu"}};
    return word_for(god, 0, words);
}

std::string newgame_death_knight_word(int choice)
{
    static const choice_word words[] = {{1, "necromancy"}, {2, "deroverided"}};
    return word_for(choice, 0, words);
}

std::string newgame_priest_word(int god)
{
    // The "priest" option reads every other god back as a random one, so
    // only the priests' gods and the random choice are written.
    if (god != GOD_RANDOM && !is_priest_god(god))
        return "";
    // Gods need no table: the word is the god's display name in lower case, so changing a priest
    // god's display name also changes what the file holds.
    return lowercase_string(god_display_name(god, false));
}

std::string newgame_book_word(int book)
{
    static const choice_word words[] = {{1, "fire"}, {2, "cold"}, {3, "summ"}};
    return word_for(book, 0, words);
}

std::string newgame_wand_word(int wand)
{
    static const choice_word words[] = {{1, "enslavement"}, {2, "confusion"}, {3, "magic darts"},
                                        {4, "frost"},       {5, "flame"},     {6, "striking"}};
    return word_for(wand, 0, words);
}

std::string newgame_options_text()
{
    // A name never holds a control character; should one slip in, the name
    // ends there, so the line cannot become two.
    std::string name = you.your_name;
    // The cast keeps bytes of 128 and above, which are negative where char is signed, from
    // counting as control characters. A name of "Bo", a line feed and "b" is cut to "Bo".
    for (std::string::size_type i = 0; i < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) < 32 || name[i] == 127)
        {
            name.resize(i);
            break;
        }

    std::string text = "name = " + name + "\n";
    // This changes `options` itself, not just the text, so the '*' choices are still there for
    // whatever reads the fields after this call.
    if (options.last_random_pick)
        options.last_species = options.last_job = '*';
    // A species of 0 means none was stored and writes no line. The name line above is written even
    // when the name is empty.
    if (options.last_species)
        text += std::string("species = ") + options.last_species + "\n";
    if (options.last_job)
        text += std::string("job = ") + options.last_job + "\n";

    // The rows fix the order of the lines. Each word is worked out first and an empty one drops
    // its line, so a character with only a weapon stored gets none of the other five.
    const std::pair<const char*, std::string> lines[] = {
        {"weapon", newgame_weapon_word(options.last_weapon)},
        {"chaos_knight", newgame_chaos_knight_word(options.last_chaos_knight)},
        {"death_knight", newgame_death_knight_word(options.last_death_knight)},
        {"priest", newgame_priest_word(options.last_priest)},
        {"book", newgame_book_word(options.last_book)},
        {"wand", newgame_wand_word(options.last_wand)},
    };
    for (const auto& line : lines)
        if (!line.second.empty())
            text += std::string(line.first) + " = " + line.second + "\n";
    return text;
}

// ---------------------------------------------------------------------------
// Reading

static bool is_newgame_key(const std::string& key)
{
    // These must cover every key that newgame_options_text writes: a key added there but not here
    // would be written and then dropped on the next read.
    static const char* const keys[] = {"name",         "species", "job",  "weapon", "chaos_knight",
                                       "death_knight", "priest",  "book", "wand"};
    for (const char* k : keys)
        if (key == k)
            return true;
    return false;
}

namespace
{
// The lines of the file that set one of its own keys with a plain "=";
// every other line (other options, variables, aliases, includes, key
// bindings, Lua) is dropped before the option parser sees it.
class newgame_line_input : public InitLineInput
{
public:
    // Reads one line ahead at once, because eof() can only answer truthfully when it is already
    // known whether another wanted line follows. The file must stay open until the last line is
    // taken.
    explicit newgame_line_input(FILE* file) : lines(file) { advance(); }
    bool eof() override { return !has_next; }
    std::string getline() override
    {
        // Copied out before advance() replaces it. Past the end, `next` is not cleared and the
        // last line would come back again, so callers must ask eof() first.
        std::string line = next;
        advance();
        return line;
    }

private:
    void advance()
    {
        // Cleared first, so that running out of lines leaves eof() true. Only a matching line sets
        // it again.
        has_next = false;
        while (!lines.eof())
        {
            std::string line = lines.getline();
            if (lines.line_was_skipped())
                continue;
            const std::string::size_type equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            // The key is compared trimmed and in lower case, so " Species = b" passes. "species +=
            // b" does not, as the text before the equals sign is then "species +". The line itself
            // is kept exactly as read for the option parser.
            if (is_newgame_key(lowercase_string(trimmed_string(line.substr(0, equals)))))
            {
                next = std::move(line);
                has_next = true;
                return;
            }
        }
    }

    FileLineInput lines;
    std::string next;
    bool has_next = false;
};
} // namespace

// A kill inside the preferences' write leaves its temporary
// ("startns.prf.tmpXXXXXX"); one older than a minute is no other game's
// write under way, and goes.
static void remove_stale_prefs_temporaries(const std::string& path)
{
    const std::string dir = get_parent_directory(path);
    const std::string prefix = get_base_filename(path) + ".tmp";
    const time_t now = time(nullptr);
    for (const std::string& file : list_directory_files(dir.empty() ? "." : dir))
    {
        // The length must match exactly, with six characters after the prefix. For "startns.prf"
        // the prefix "startns.prf.tmp" has 15 characters, so only names of 21 are looked at.
        if (file.size() != prefix.size() + 6 || file.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string temp = join_path(dir, file);
        struct stat st;
        // lstat does not follow links, so a symbolic link of that name is not a regular file and
        // is left alone. A file exactly 60 seconds old stays, as does one whose time lies in the
        // future.
        if (lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 60)
            unlink(temp.c_str());
    }
}

void read_newgame_options()
{
    const std::string path = get_prefs_filename();
    remove_stale_prefs_temporaries(path);
    FILE* file = open_option_file(path);
    if (!file)
        return;

    // The parser fills a separate option set because the keys share their names with the player's
    // own options. Parsing straight into `options` would turn last game's choices into this game's
    // presets.
    auto scratch = std::make_unique<option_set>();
    scratch->init_file_name = path;
    newgame_line_input input(file);
    read_option_lines(*scratch, input, false, true);
    fclose(file);

    // Every field is copied, whether or not the file had a line for it. A choice without a line
    // takes the scratch set's default, which replaces what the last-game field held before.
    options.last_random_pick = scratch->random_pick;
    options.last_weapon = scratch->weapon;
    options.last_priest = scratch->priest;
    options.last_death_knight = scratch->death_knight;
    options.last_chaos_knight = scratch->chaos_knight;
    options.last_job = scratch->job;
    options.last_species = scratch->species;
    options.last_book = scratch->book;
    options.last_wand = scratch->wand;
    options.last_name = scratch->name;
}

// ---------------------------------------------------------------------------
// Writing

void write_newgame_options()
{
    const std::string path = get_prefs_filename();
    // Building the text can also set the last species and job to '*', so this call is not a pure
    // read of `options`.
    const std::string text = newgame_options_text();

    write_file_safely(path, text);
}

// The read replaces the last-game fields in memory before the write. If the file does not open,
// those fields keep their values and the new file is written from them.
void save_newgame_options()
{
    if (!options.remember_name)
        return;
    read_newgame_options();
    write_newgame_options();
}
