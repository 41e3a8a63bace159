// The eight text databases: descriptions, random names, speech, shouts,
// miscellaneous words, quotes, help and the FAQ. Each is compiled from its
// hand-written text sources in the data directory into a key/value store in
// the save directory when a source is newer, opened at start-up and closed
// at exit; the lookups and key searches below read them. The describers, the
// help screens, name generation and monster speech use it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class dbm_handle;

// One text database and the sources it is compiled from.
struct text_db
{
    const char* store_name;                // relative to the save directory, no ".db"
    std::vector<std::string> source_files; // relative to the data directory, in order
    dbm_handle* store;                     // open store, or null; owned

    // Every source name must name a ".txt" file.
    text_db(const char* name, std::initializer_list<const char*> sources);
    ~text_db();
    text_db(const text_db&) = delete;
    text_db& operator=(const text_db&) = delete;

    // Rebuilds the database when it is stale, then opens it; any failure ends
    // the program.
    void open_store();
    void close_store();
    // True when a source is newer than the compiled file (or that file is
    // missing); a source found nowhere ends the program.
    bool is_stale() const;
    // Compiles every source into a new file beside the old one and renames it
    // over the old one, so an interrupted rebuild never leaves a half-built
    // database under the real name.
    void recompile() const;

    // The save directory's path of the database, without ".db".
    std::string database_path() const;
};

enum text_db_index
{
    TEXT_DB_DESCRIPTIONS,
    TEXT_DB_RANDART,
    TEXT_DB_SPEAK,
    TEXT_DB_SHOUT,
    TEXT_DB_MISC,
    TEXT_DB_QUOTES,
    TEXT_DB_HELP,
    TEXT_DB_FAQ,
    NUM_TEXT_DBS
};

extern text_db text_databases[NUM_TEXT_DBS];

// Opens the eight databases in table order, compiling each stale one first.
void open_text_databases();
void close_text_databases();

// Reads one text source into the store at the database path (".db" is added
// by the store).
void parse_text_source(const std::string& source_path, const std::string& database_path);
void store_text_entry(dbm_handle* handle, const std::string& key, std::string text);
// The row a finished build writes last; a store without it is rebuilt.
constexpr const char* DB_COMPLETE_KEY = "__build_complete__";

// ---------------------------------------------------------------------------
// Lookups. Each returns the empty string when nothing is found or the
// database is not open.

// Plain lookups: the stored text whole, with the Lua chunks embedded between
// "{{" and "}}" run in the user-script interpreter and replaced by their
// results. Descriptions and quotes lower-case the key; help and the FAQ use it
// as given.
std::string lookup_long_description(const std::string& key);
std::string lookup_quote(const std::string& key);
std::string lookup_help_text(const std::string& key);
std::string lookup_faq_question(const std::string& question_key);
// The answer of a question key: its first character replaced by 'a'.
std::string lookup_faq_answer(const std::string& question_key);

// Randomised lookups: one weighted alternative of the entry (the entry of the
// key followed by the suffix preferred), with references to other entries
// written between two '@' expanded in the same way.
std::string lookup_random_name(const std::string& key, const std::string& suffix = "");
std::string lookup_speech_string(const std::string& key);
std::string lookup_shout(const std::string& key, const std::string& suffix = "");
std::string lookup_misc_name(const std::string& key, const std::string& suffix = "");

// The inner steps of the lookups, on any store.
struct sql_datum;
sql_datum fetch_entry_datum(dbm_handle* handle, const std::string& key);
std::string query_text_db(dbm_handle* handle, std::string key, bool lowercase_key);
std::string expand_db_references(dbm_handle* handle, const std::string& key,
                                 const std::string& suffix, int& replacements, int depth);
std::string pick_weighted_alternative(dbm_handle* handle, const std::string& key,
                                      const std::string& suffix);
// The weight of an alternative's "w:N" line, clamped to 0..MAX_ENTRY_WEIGHT;
// false (weight unchanged) when the line is no weight line.
constexpr int MAX_ENTRY_WEIGHT = 10000;
bool read_entry_weight(const std::string& line, int& weight);
void replace_db_references(std::string& text, dbm_handle* handle, const std::string& suffix,
                           int& replacements, int depth);

// ---------------------------------------------------------------------------
// Key searches. Results come in the store's key listing order; keys holding
// "__" are never returned.

// Called with a key and a text (empty for a key search); true leaves the key
// out.
typedef bool (*db_key_filter)(std::string key, std::string text);

std::vector<std::string> find_db_keys(dbm_handle* handle, const std::string& expression,
                                      bool ignore_case, db_key_filter filter);
// Matches the stored text of each key, as compiled (no Lua run, no reference
// expanded).
std::vector<std::string> find_db_keys_by_text(dbm_handle* handle, const std::string& expression,
                                              bool ignore_case, db_key_filter filter);
std::vector<std::string> find_description_keys(const std::string& expression, db_key_filter filter);
std::vector<std::string> find_description_keys_by_text(const std::string& expression,
                                                       db_key_filter filter);
// Every question key of the FAQ: "q" followed by at least one character.
std::vector<std::string> get_faq_question_keys();
