// The key/value store of the text databases: one SQLite file per store, one
// table "dbm" of text keys and text values, reached through the classic dbm
// operations (open, fetch, store, first key, next key, close). Only the text
// databases (help/database) use it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A byte range that may own its bytes. Keys and values travel in and out of
// the store as datums; a datum that views a std::string's characters without
// owning them is valid only while that string lives unchanged.
struct sql_datum
{
    char* dptr = nullptr;
    int dsize = 0;
    bool owned = false;

    sql_datum() = default;
    // An owned copy of the characters, without a terminating NUL; an empty
    // string still gives an allocated buffer, so dptr is not null.
    explicit sql_datum(const std::string& text);
    sql_datum(const sql_datum& other);
    sql_datum& operator=(const sql_datum& other);
    virtual ~sql_datum();

    void copy_from(const sql_datum& other);
    void release();
    std::string to_string() const;
};

// A view of the characters of a string, owning nothing.
sql_datum datum_view(const std::string& text);

// The files SQLite keeps beside a store by their names alone: its rollback
// journal, its write-ahead log and the log's shared memory.
std::vector<std::string> store_side_files(const std::string& store_path);

// One open or closed store.
class dbm_handle
{
public:
    std::string last_error_text;
    int last_result;
    sqlite3* connection;
    sqlite3_stmt* insert_statement;
    sqlite3_stmt* fetch_statement;
    sqlite3_stmt* key_statement;
    sqlite3_stmt* row_statement;
    std::string file_path;
    // Set before opening: the connection skips disk flushes (see
    // dbm_open_for_build).
    bool write_without_sync = false;

    dbm_handle(const std::string& file_name, bool open_now);
    ~dbm_handle();
    dbm_handle(const dbm_handle&) = delete;
    dbm_handle& operator=(const dbm_handle&) = delete;

    bool has_connection() const { return connection != nullptr; }
    int open_file(const std::string& file_name);
    void close_file();

    std::string fetch_value(const std::string& key);
    int insert_row(const std::string& key, const std::string& value);
    // The key listing; none at its end (or on a failure), after which the
    // listing starts again from the first key.
    std::optional<std::string> first_key_text();
    std::optional<std::string> next_key_text();
    // Every row, key and value, in the key listing's order, in one pass (a
    // fetch a key costs a lookup each); false when the listing failed.
    bool for_each_row(const std::function<void(const std::string&, const std::string&)>& visit);

    int record_result(int code);
    int prepare_statement(sqlite3_stmt*& slot, const char* sql);
    int finalize_statement(sqlite3_stmt*& slot);
    int ready_fetch_statement();
    int ready_insert_statement();
    int ready_key_statement();
    int ready_row_statement();
    int create_table();
};

// A handle for the file (".db" appended unless the name ends in it), or null
// when no connection could be made.
dbm_handle* dbm_open(const char* file_name);
int dbm_close(dbm_handle* handle);
// dbm_open for building a fresh store that nothing reads until it is
// finished: from the creation of its table on, the writes wait for no disk
// flush and keep their rollback journal in memory. A build cut short leaves
// a store that lacks its completion row, or no readable store at all, and
// is built again.
dbm_handle* dbm_open_for_build(const char* file_name);
// The value as an owned datum; an owned datum of size 0 when the key is absent
// or the lookup fails.
sql_datum dbm_fetch(dbm_handle* handle, const sql_datum& key);
// 0 when the row was added or the key was there already (the first value
// stays); any other failure ends the program.
int dbm_store(dbm_handle* handle, const sql_datum& key, const sql_datum& value);
// Keys as owned datums; an empty datum (dptr null) at the end of the listing.
sql_datum dbm_firstkey(dbm_handle* handle);
sql_datum dbm_nextkey(dbm_handle* handle);
