#include "textdb/database.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/files.h"
#include "config/textpattern.h"
#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "textdb/sqldbm.h"

REVISION("$Rev: 9474 $");

// The order matters: it is the order of opening and closing, and within one
// database the first source that holds a key gives its text.
text_db text_databases[NUM_TEXT_DBS] = {
    {"db/descriptions",
     {"descript/features.txt", "descript/items.txt", "descript/unident.txt",
      "descript/monsters.txt", "descript/spells.txt", "descript/gods.txt", "descript/branches.txt",
      "descript/skills.txt", "descript/ability.txt", "descript/cards.txt"}},
    {"db/randart",
     {"database/randname.txt", "database/rand_wpn.txt", "database/rand_arm.txt",
      "database/rand_all.txt", "database/randbook.txt", "database/monname.txt"}},
    {"db/speak",
     {"database/monspeak.txt", "database/monspell.txt", "database/wpnnoise.txt",
      "database/insult.txt", "database/godspeak.txt"}},
    {"db/shout", {"database/shout.txt", "database/insult.txt"}},
    {"db/misc", {"database/miscname.txt"}},
    {"db/quotes", {"database/quotes.txt"}},
    {"db/help", {"database/help.txt"}},
    {"db/FAQ", {"database/FAQ.txt"}},
};

// ---------------------------------------------------------------------------
// The databases

text_db::text_db(const char* name, std::initializer_list<const char*> sources)
    : store_name(name), store(nullptr)
{
    for (const char* input_file : sources)
    {
        ASSERT(strstr(input_file, ".txt") != 0);
        source_files.push_back(input_file);
    }
}

text_db::~text_db() { close_store(); }

std::string text_db::database_path() const { return save_dir_file_name(store_name); }

bool text_db::is_stale() const
{
    const std::string compiled = database_path() + ".db";
    for (const std::string& source : source_files)
        if (is_newer_file(find_data_file(source, true), compiled))
            return true;
    return false;
}

// Removes the files SQLite keeps beside a store (see store_side_files).
static void _remove_store_side_files(const std::string& path)
{
    for (const std::string& side : store_side_files(path))
        remove(side.c_str());
}

// Removes a store file and what SQLite may have left beside it.
static void _remove_store_file(const std::string& path)
{
    remove(path.c_str());
    _remove_store_side_files(path);
}

static void _parse_text_source_into(const std::string& source_path, dbm_handle* store);

// The build files beside the database that no running process writes: the
// ones named for a process that has ended, and the one name every process
// used before builds were named for their process.
static void _remove_abandoned_builds(const std::string& db_path)
{
    const std::string dir = get_parent_directory(db_path);
    const std::string prefix = db_path.substr(dir.size()) + ".new";
    for (const std::string& name : list_directory_files(dir.empty() ? "." : dir))
    {
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string rest = name.substr(prefix.size());
        const size_t dot = rest.find(".db");
        if (dot == std::string::npos)
            continue;
        rest.resize(dot);
        bool abandoned = rest.empty();
        if (rest.size() > 1 && rest[0] == '-'
            && rest.find_first_not_of("0123456789", 1) == std::string::npos)
        {
            errno = 0;
            const long pid = strtol(rest.c_str() + 1, nullptr, 10);
            abandoned = pid > 0 && pid <= INT_MAX && pid != getpid()
                        && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        }
        if (abandoned)
            remove((dir + name).c_str());
    }
}

void text_db::recompile() const
{
    const std::string db_path = database_path();
    const std::string compiled = db_path + ".db";

    std::string dir = get_parent_directory(db_path);
    require_directory_path("DB directory", dir);

    // A new file of this process's own, written from scratch and only then
    // given the real name: another game rebuilding the same database at the
    // same time writes a file of its own. What interrupted rebuilds left
    // behind is removed first.
    _remove_abandoned_builds(db_path);
    const std::string building = db_path + ".new-" + std::to_string(getpid());
    _remove_store_file(building + ".db");

    // One connection and one transaction for the whole build, without disk
    // flushes: nothing reads the file before it takes the real name.
    dbm_handle* store = dbm_open_for_build(building.c_str());
    if (!store)
        end_program(EXIT_DATA_ERROR, true, "Unable to open DB: %s", building.c_str());
    for (const std::string& source : source_files)
        _parse_text_source_into(find_data_file(source, true), store);
    // The mark that the build finished goes in last.
    dbm_store(store, datum_view(DB_COMPLETE_KEY), datum_view("1"));
    dbm_close(store);

    // A journal or a write-ahead log beside the real name belongs to no
    // file of ours any more; SQLite would otherwise roll it into the new
    // file.
    _remove_store_side_files(compiled);
    if (rename((building + ".db").c_str(), compiled.c_str()) != 0)
    {
        _remove_store_file(building + ".db");
        end_program(EXIT_DATA_ERROR, true, "Unable to replace DB: %s", db_path.c_str());
    }
}

// Whether the store holds the mark written at the end of its build. A file
// that a crash, a full disk or a hand cut short, or that is no database at
// all, lacks it, also when it is newer than its sources.
static bool _store_is_complete(dbm_handle* handle)
{
    return handle && fetch_entry_datum(handle, DB_COMPLETE_KEY).to_string() == "1";
}

void text_db::open_store()
{
    close_store();
    const std::string db_path = database_path();
    // Anything else at the store's name is replaced by the rebuild below,
    // but a directory cannot be.
    struct stat st;
    const std::string compiled = db_path + ".db";
    if (lstat(compiled.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        end_program(EXIT_DATA_ERROR, false,
                    "The database %s is a directory, where the game keeps a file it builds from "
                    "its texts; move the directory away to play.",
                    compiled.c_str());
    // Nor can one at the names of the files SQLite keeps beside the store.
    for (const std::string& side : store_side_files(compiled))
        if (lstat(side.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            end_program(EXIT_DATA_ERROR, false,
                        "%s is a directory, where the database %s keeps a file of its own; move "
                        "the directory away to play.",
                        side.c_str(), compiled.c_str());
    if (!is_stale())
    {
        store = dbm_open(db_path.c_str());
        if (_store_is_complete(store))
            return;
        close_store();
    }
    recompile();
    store = dbm_open(db_path.c_str());
    if (!_store_is_complete(store))
    {
        close_store();
        end_program(EXIT_DATA_ERROR, true, "Failed to open DB: %s", db_path.c_str());
    }
}

void text_db::close_store()
{
    if (store)
    {
        dbm_close(store);
        store = nullptr;
    }
}

void open_text_databases()
{
    for (text_db& db : text_databases)
        db.open_store();
}

void close_text_databases()
{
    for (text_db& db : text_databases)
        db.close_store();
}

// ---------------------------------------------------------------------------
// Compiling a source

// Longest line of the source format; the rest of a longer line is dropped.
static const size_t max_source_line = 999;

// The lines of a source file, each without its line break, read a whole
// line at a time.
namespace
{
struct source_lines
{
    explicit source_lines(FILE* f) : file(f) {}
    ~source_lines() { free(buffer); }
    source_lines(const source_lines&) = delete;
    source_lines& operator=(const source_lines&) = delete;

    // The next line, cut to the longest line of the format; false at the end
    // of the file. Sets ended_with_break when the line was ended by a line
    // break.
    bool next(std::string& line, bool& ended_with_break)
    {
        const ssize_t length = getline(&buffer, &capacity, file);
        if (length <= 0)
        {
            line.clear();
            ended_with_break = false;
            return false;
        }
        ended_with_break = buffer[length - 1] == '\n';
        const size_t kept = static_cast<size_t>(length) - (ended_with_break ? 1 : 0);
        line.assign(buffer, std::min(kept, max_source_line));
        return true;
    }

    FILE* file;
    char* buffer = nullptr;
    size_t capacity = 0;
};
} // namespace

void store_text_entry(dbm_handle* handle, const std::string& key, std::string text)
{
    const size_t first = text.find_first_not_of('\n');
    text.erase(0, first == std::string::npos ? text.size() : first);
    dbm_store(handle, datum_view(key), datum_view(text));
}

// The line-by-line reader of the source format.
namespace
{
struct source_reader
{
    dbm_handle* handle;
    bool in_entry = false;
    std::string key;
    std::string text;

    void finish_entry()
    {
        if (!key.empty())
            store_text_entry(handle, key, text);
        key.clear();
        text.clear();
    }

    void add_line(std::string line)
    {
        if (!line.empty() && line[0] == '#')
            return;
        if (line.compare(0, 4, "%%%%") == 0)
        {
            finish_entry();
            in_entry = true;
            return;
        }
        if (!in_entry)
            return;
        if (key.empty())
        {
            trim_string(line);
            if (!line.empty())
                key = lowercase(line);
            return;
        }
        trim_string_right(line);
        text += line;
        text += '\n';
    }
};
} // namespace

// The most a database source may hold; the largest shipped is some 60 KiB.
static constexpr uintmax_t TEXT_SOURCE_MAX_BYTES = 16 * 1024 * 1024;

static void _parse_text_source_into(const std::string& source_path, dbm_handle* store)
{
    // The sources are found in the data folders, one of which the player
    // may name: a regular file only, never waited on.
    safe_read_result opened;
    FILE* file = open_file_safely(source_path, TEXT_SOURCE_MAX_BYTES, &opened);
    if (!file)
        end_program(EXIT_DATA_ERROR, true, "Unable to open input file: %s", opened.error.c_str());

    source_reader reader;
    reader.handle = store;

    std::string line;
    bool ended_with_break = true;
    bool last_ended_with_break = true;
    {
        source_lines lines(file);
        while (lines.next(line, ended_with_break))
        {
            reader.add_line(line);
            last_ended_with_break = ended_with_break;
        }
    }
    // A final line break is followed by one more, empty, line.
    if (last_ended_with_break)
        reader.add_line("");
    reader.finish_entry();
    fclose(file);
}

void parse_text_source(const std::string& source_path, const std::string& database_path)
{
    dbm_handle* store = dbm_open(database_path.c_str());
    if (!store)
        end_program(EXIT_DATA_ERROR, true, "Unable to open DB: %s", database_path.c_str());
    _parse_text_source_into(source_path, store);
    dbm_close(store);
}

// ---------------------------------------------------------------------------
// Plain lookups

// Problems met while resolving an entry never stop the game: they are told
// on the diagnostic channel.
static void _diagnostic(const char* text) { mpr(text, MSGCH_DIAGNOSTICS); }

// Runs one embedded chunk in the user-script interpreter, so it sees what the
// player's scripts see. On success the result is its text (empty for nil or
// anything that is neither a string nor a number); on failure the error text.
static bool _run_embedded_lua(const std::string& chunk, std::string& result)
{
    result.clear();
    if (ylua.lua_execstring(chunk.c_str(), "db_embedded_lua", 1) != 0)
    {
        result = ylua.error;
        return false;
    }
    ylua.lua_fetch_results(">s", &result);
    return true;
}

sql_datum fetch_entry_datum(dbm_handle* handle, const std::string& key)
{
    return dbm_fetch(handle, datum_view(key));
}

std::string query_text_db(dbm_handle* handle, std::string key, bool lowercase_key)
{
    if (lowercase_key)
        lowercase(key);
    std::string text = fetch_entry_datum(handle, key).to_string();

    size_t open = text.find("{{");
    while (open != std::string::npos)
    {
        const size_t close = text.find("}}", open + 2);
        if (close == std::string::npos)
        {
            _diagnostic("Unbalanced {{, bailing.");
            break;
        }
        const std::string chunk = text.substr(open + 2, close - open - 2);
        std::string result;
        if (!_run_embedded_lua(chunk, result))
        {
            // The error stands in the text; nothing after it runs.
            text.replace(open, close + 2 - open, "{{" + result + "}}");
            break;
        }
        text.replace(open, close + 2 - open, result);
        // A result is never run again, even when it holds markers.
        open = text.find("{{", open + result.size());
    }
    return text;
}

static std::string _plain_lookup(text_db_index db, const std::string& key, bool lowercase_key)
{
    dbm_handle* handle = text_databases[db].store;
    return handle ? query_text_db(handle, key, lowercase_key) : "";
}

std::string lookup_long_description(const std::string& key)
{
    return _plain_lookup(TEXT_DB_DESCRIPTIONS, key, true);
}

std::string lookup_quote(const std::string& key)
{
    return _plain_lookup(TEXT_DB_QUOTES, key, true);
}

std::string lookup_help_text(const std::string& key)
{
    return _plain_lookup(TEXT_DB_HELP, key, false);
}

std::string lookup_faq_question(const std::string& question_key)
{
    return _plain_lookup(TEXT_DB_FAQ, question_key, false);
}

std::string lookup_faq_answer(const std::string& question_key)
{
    ASSERT(!question_key.empty());
    std::string answer_key = question_key;
    answer_key[0] = 'a';
    return _plain_lookup(TEXT_DB_FAQ, answer_key, false);
}

// ---------------------------------------------------------------------------
// Randomised lookups

// Most references handled in one lookup, at all levels together, and the
// deepest level of nested references.
static const int max_replacements = 100;
static const int max_nesting = 10;

// One alternative of an entry with the running weight total as its bound.
namespace
{
struct weighted_alternative
{
    std::string text;
    int64_t bound;
};
} // namespace

static uint64_t random_u64()
{
    const uint64_t high = random_u32();
    return (high << 32) | random_u32();
}

bool read_entry_weight(const std::string& line, int& weight)
{
    if (line.compare(0, 2, "w:") != 0)
        return false;
    const char* digits = line.c_str() + 2;
    char* end = nullptr;
    errno = 0;
    const long value = strtol(digits, &end, 10);
    if (end == digits)
        return false;
    weight = value < 0 ? 0 : value > MAX_ENTRY_WEIGHT ? MAX_ENTRY_WEIGHT : static_cast<int>(value);
    return true;
}

std::string pick_weighted_alternative(dbm_handle* handle, const std::string& key,
                                      const std::string& suffix)
{
    std::string text = fetch_entry_datum(handle, lowercase_string(key + suffix)).to_string();
    if (text.empty())
        text = fetch_entry_datum(handle, lowercase_string(key)).to_string();
    if (text.empty())
        return "";

    const std::vector<std::string> lines = split_string("\n", text, false, true);
    std::vector<weighted_alternative> alternatives;
    int64_t total = 0;
    size_t i = 0;
    while (i < lines.size())
    {
        while (i < lines.size() && lines[i].empty())
            ++i;
        if (i == lines.size())
            break;

        int weight = 10;
        if (read_entry_weight(lines[i], weight))
        {
            if (++i == lines.size())
                return "BUG, WEIGHT AT END OF ENTRY";
        }

        std::string alternative;
        for (; i < lines.size() && !lines[i].empty(); ++i)
            alternative += lines[i] + "\n";
        trim_string(alternative);

        total += weight;
        alternatives.push_back({alternative, total});
    }

    if (alternatives.empty())
        return "BUG, EMPTY ENTRY";

    const int64_t draw = total <= INT_MAX ? random2(static_cast<int>(total))
                                          : static_cast<int64_t>(random_u64() % total);
    for (const weighted_alternative& alternative : alternatives)
        if (alternative.bound > draw)
            return alternative.text;
    return "BUG, NO STRING CHOSEN";
}

void replace_db_references(std::string& text, dbm_handle* handle, const std::string& suffix,
                           int& replacements, int depth)
{
    size_t start = text.find('@');
    while (start != std::string::npos)
    {
        if (++replacements > max_replacements)
        {
            _diagnostic("Too many string replacements, bailing.");
            return;
        }
        const size_t end = text.find('@', start + 1);
        if (end == std::string::npos)
        {
            _diagnostic("Unbalanced @, bailing.");
            return;
        }
        const std::string name = text.substr(start + 1, end - start - 1);
        const std::string expansion =
            expand_db_references(handle, name, suffix, replacements, depth);
        if (expansion.empty())
        {
            // No such entry: the reference stays for the caller to fill.
            start = text.find('@', end + 1);
            continue;
        }
        text.replace(start, end + 1 - start, expansion);
        // References in the inserted text are handled in their turn.
        start = text.find('@', start);
    }
}

std::string expand_db_references(dbm_handle* handle, const std::string& key,
                                 const std::string& suffix, int& replacements, int depth)
{
    if (++depth > max_nesting)
    {
        _diagnostic("Too many nested replacements, bailing.");
        return "TOO MUCH RECURSION";
    }
    std::string text = pick_weighted_alternative(handle, key, suffix);
    replace_db_references(text, handle, suffix, replacements, depth);
    return text;
}

static std::string _random_lookup(text_db_index db, const std::string& key,
                                  const std::string& suffix)
{
    dbm_handle* handle = text_databases[db].store;
    if (!handle)
        return "";
    int replacements = 0;
    return expand_db_references(handle, key, suffix, replacements, 0);
}

std::string lookup_random_name(const std::string& key, const std::string& suffix)
{
    return _random_lookup(TEXT_DB_RANDART, key, suffix);
}

std::string lookup_speech_string(const std::string& key)
{
    return _random_lookup(TEXT_DB_SPEAK, key, "");
}

std::string lookup_shout(const std::string& key, const std::string& suffix)
{
    return _random_lookup(TEXT_DB_SHOUT, key, suffix);
}

std::string lookup_misc_name(const std::string& key, const std::string& suffix)
{
    return _random_lookup(TEXT_DB_MISC, key, suffix);
}

// ---------------------------------------------------------------------------
// Key searches

// The keys of the listing that pass the test (given the key and its text,
// fetched only when the test needs it) and the filter.
template <typename Test>
static std::vector<std::string> _list_keys(dbm_handle* handle, bool with_text, db_key_filter filter,
                                           Test passes)
{
    std::vector<std::string> found;
    const auto consider = [&](const std::string& key, const std::string& text)
    {
        if (key.find("__") != std::string::npos)
            return;
        if (!passes(key, text))
            return;
        if (filter && filter(key, text))
            return;
        found.push_back(key);
    };
    if (with_text)
    {
        // The texts come with their keys in one pass over the store.
        handle->for_each_row(consider);
        return found;
    }
    for (sql_datum datum = dbm_firstkey(handle); datum.dptr; datum = dbm_nextkey(handle))
        consider(datum.to_string(), std::string());
    return found;
}

std::vector<std::string> find_db_keys(dbm_handle* handle, const std::string& expression,
                                      bool ignore_case, db_key_filter filter)
{
    const basic_text_pattern pattern(expression, ignore_case);
    return _list_keys(handle, false, filter,
                      [&](const std::string& key, const std::string&)
                      { return pattern.matches(key); });
}

std::vector<std::string> find_db_keys_by_text(dbm_handle* handle, const std::string& expression,
                                              bool ignore_case, db_key_filter filter)
{
    const basic_text_pattern pattern(expression, ignore_case);
    return _list_keys(handle, true, filter,
                      [&](const std::string&, const std::string& text)
                      { return pattern.matches(text); });
}

std::vector<std::string> find_description_keys(const std::string& expression, db_key_filter filter)
{
    dbm_handle* handle = text_databases[TEXT_DB_DESCRIPTIONS].store;
    return handle ? find_db_keys(handle, expression, true, filter) : std::vector<std::string>();
}

std::vector<std::string> find_description_keys_by_text(const std::string& expression,
                                                       db_key_filter filter)
{
    dbm_handle* handle = text_databases[TEXT_DB_DESCRIPTIONS].store;
    return handle ? find_db_keys_by_text(handle, expression, true, filter)
                  : std::vector<std::string>();
}

std::vector<std::string> get_faq_question_keys()
{
    dbm_handle* handle = text_databases[TEXT_DB_FAQ].store;
    return handle ? find_db_keys(handle, "^q.+", false, nullptr) : std::vector<std::string>();
}
