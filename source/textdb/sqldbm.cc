#include "textdb/sqldbm.h"

#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 8217 $");

// The one table of every store. The columns are declared TEXT: SQLite gives
// an unknown type name such as STRING numeric affinity, which would turn a
// stored "007" or "1\n" into a number and hand back "7" or "1".
static const char* const create_table_sql =
    "CREATE TABLE dbm (key TEXT UNIQUE PRIMARY KEY,                  value TEXT);";

// ---------------------------------------------------------------------------
// sql_datum

sql_datum::sql_datum(const std::string& text)
    : dptr(new char[text.size()]), dsize(static_cast<int>(text.size())), owned(true)
{
    memcpy(dptr, text.data(), text.size());
}

sql_datum::sql_datum(const sql_datum& other) { copy_from(other); }

sql_datum& sql_datum::operator=(const sql_datum& other)
{
    if (this != &other)
    {
        release();
        copy_from(other);
    }
    return *this;
}

sql_datum::~sql_datum() { release(); }

void sql_datum::copy_from(const sql_datum& other)
{
    dsize = other.dsize;
    owned = other.owned;
    if (other.owned)
    {
        dptr = new char[other.dsize];
        if (other.dsize > 0)
            memcpy(dptr, other.dptr, other.dsize);
    }
    else
        dptr = other.dptr;
}

void sql_datum::release()
{
    if (owned)
        delete[] dptr;
    dptr = nullptr;
    dsize = 0;
    owned = false;
}

std::string sql_datum::to_string() const
{
    if (!dptr || dsize <= 0)
        return std::string();
    return std::string(dptr, dsize);
}

sql_datum datum_view(const std::string& text)
{
    sql_datum d;
    d.dptr = const_cast<char*>(text.data());
    d.dsize = static_cast<int>(text.size());
    return d;
}

// ---------------------------------------------------------------------------
// dbm_handle

dbm_handle::dbm_handle(const std::string& file_name, bool open_now)
    : last_result(0), connection(nullptr), insert_statement(nullptr), fetch_statement(nullptr),
      key_statement(nullptr), row_statement(nullptr), file_path(file_name)
{
    if (open_now && !file_name.empty())
        open_file("");
}

dbm_handle::~dbm_handle() { close_file(); }

int dbm_handle::record_result(int code)
{
    last_result = code;
    if (code != 0)
        last_error_text = connection ? sqlite3_errmsg(connection) : "Unknown error";
    else
        last_error_text.clear();
    return code;
}

int dbm_handle::prepare_statement(sqlite3_stmt*& slot, const char* sql)
{
    finalize_statement(slot);
    if (!connection)
        return record_result(SQLITE_MISUSE);
    return record_result(sqlite3_prepare_v2(connection, sql, -1, &slot, nullptr));
}

int dbm_handle::finalize_statement(sqlite3_stmt*& slot)
{
    if (!slot)
        return 0;
    sqlite3_reset(slot);
    const int result = record_result(sqlite3_finalize(slot));
    slot = nullptr;
    return result;
}

int dbm_handle::ready_fetch_statement()
{
    return fetch_statement
               ? 0
               : prepare_statement(fetch_statement, "SELECT value FROM dbm WHERE key = ?");
}

int dbm_handle::ready_insert_statement()
{
    return insert_statement ? 0
                            : prepare_statement(insert_statement, "INSERT INTO dbm VALUES (?, ?)");
}

int dbm_handle::ready_key_statement()
{
    return key_statement ? 0 : prepare_statement(key_statement, "SELECT key FROM dbm");
}

int dbm_handle::ready_row_statement()
{
    return row_statement
               ? 0
               : prepare_statement(row_statement, "SELECT key, value FROM dbm ORDER BY key");
}

int dbm_handle::create_table()
{
    // On an existing file the table is there already and this fails; that
    // is expected and harmless.
    record_result(sqlite3_exec(connection, create_table_sql, nullptr, nullptr, nullptr));
    // Every change of a connection goes into one transaction, committed on
    // closing, so a whole text source is written with one commit.
    sqlite3_exec(connection, "BEGIN;", nullptr, nullptr, nullptr);
    return last_result;
}

static bool _ends_with(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size()
           && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> store_side_files(const std::string& store_path)
{
    return {store_path + "-journal", store_path + "-wal", store_path + "-shm"};
}

// The path with its folder resolved to the real one (every link and "." or
// ".." taken out), its last name as it was; the path itself when the
// folder cannot be resolved (SQLite then says why it cannot open it).
static std::string real_folder_path(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char* real = realpath(folder.c_str(), nullptr);
    if (!real)
        return path;
    std::string resolved = real;
    free(real);
    if (resolved.back() != '/')
        resolved += '/';
    return resolved + (slash == std::string::npos ? path : path.substr(slash + 1));
}

int dbm_handle::open_file(const std::string& file_name)
{
    close_file();
    if (!file_name.empty())
        file_path = file_name;
    if (file_path.empty())
    {
        last_error_text = "No filename!";
        return last_result;
    }
    if (!_ends_with(file_path, ".db"))
        file_path += ".db";

    // A store is a regular file the game made: a link at its name (to
    // another program's database, or to an empty file SQLite would turn
    // into one), a second name of another file (which SQLite would write
    // through), a FIFO, a device or a directory is never opened. SQLite's
    // own no-follow flag refuses the link even when it is put there after
    // this look.
    struct stat st;
    if (lstat(file_path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_nlink != 1))
    {
        last_result = SQLITE_CANTOPEN;
        last_error_text = file_path
                          + (S_ISREG(st.st_mode) ? " is one of more than one name of a file"
                                                 : " is not a regular file");
        return last_result;
    }
    // SQLite opens the rollback journal, the write-ahead log and its shared
    // memory beside the store by their names alone (and the log whenever
    // it is there, whatever mode the store is in): anything but a regular
    // file of one name there (a link it would refuse, or write through
    // were it a second name) goes first, as no such file is ever the
    // store's own. A directory cannot simply go: the store is not opened.
    for (const std::string& side : store_side_files(file_path))
    {
        if (lstat(side.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_nlink == 1))
            continue;
        if (S_ISDIR(st.st_mode))
        {
            last_result = SQLITE_CANTOPEN;
            last_error_text = side + " is a directory";
            return last_result;
        }
        unlink(side.c_str());
    }
    // The no-follow flag refuses a link in any folder of the path, not only
    // at the store's name: SQLite is given the folder's real path, so that
    // a save folder reached through a link (a home on another disk, a
    // linked "saves") opens, while a link at the store's own name is still
    // refused.
    const int result = record_result(sqlite3_open_v2(
        real_folder_path(file_path).c_str(), &connection,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr));
    if (result == SQLITE_OK)
    {
        // Outside any transaction, where these settings may change.
        if (write_without_sync)
            sqlite3_exec(connection, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;",
                         nullptr, nullptr, nullptr);
        return create_table();
    }

    // sqlite3_open may leave a connection behind even when it fails.
    const std::string error = last_error_text;
    close_file();
    last_error_text = error;
    last_result = result;
    return result;
}

void dbm_handle::close_file()
{
    if (!connection)
        return;
    sqlite3_exec(connection, "COMMIT;", nullptr, nullptr, nullptr);
    finalize_statement(insert_statement);
    finalize_statement(fetch_statement);
    finalize_statement(key_statement);
    finalize_statement(row_statement);
    sqlite3_close(connection);
    connection = nullptr;
}

// The text of column 0, or empty for a NULL value.
static std::string _column_text(sqlite3_stmt* statement)
{
    const unsigned char* text = sqlite3_column_text(statement, 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string dbm_handle::fetch_value(const std::string& key)
{
    if (ready_fetch_statement() != SQLITE_OK)
        return "";
    if (record_result(sqlite3_bind_text(fetch_statement, 1, key.c_str(), -1, SQLITE_TRANSIENT))
        != SQLITE_OK)
    {
        return "";
    }
    std::string value;
    while (record_result(sqlite3_step(fetch_statement)) == SQLITE_ROW)
        value = _column_text(fetch_statement);
    sqlite3_reset(fetch_statement);
    return value;
}

int dbm_handle::insert_row(const std::string& key, const std::string& value)
{
    if (ready_insert_statement() != SQLITE_OK)
        return last_result;
    if (record_result(sqlite3_bind_text(insert_statement, 1, key.c_str(), -1, SQLITE_TRANSIENT))
            != SQLITE_OK
        || record_result(
               sqlite3_bind_text(insert_statement, 2, value.c_str(), -1, SQLITE_TRANSIENT))
               != SQLITE_OK)
    {
        return last_result;
    }
    record_result(sqlite3_step(insert_statement));
    sqlite3_reset(insert_statement);
    return last_result;
}

std::optional<std::string> dbm_handle::next_key_text()
{
    if (!key_statement)
        return std::nullopt;
    if (record_result(sqlite3_step(key_statement)) == SQLITE_ROW)
        return _column_text(key_statement);
    sqlite3_reset(key_statement);
    return std::nullopt;
}

bool dbm_handle::for_each_row(
    const std::function<void(const std::string&, const std::string&)>& visit)
{
    if (ready_row_statement() != SQLITE_OK)
        return false;
    int result;
    while ((result = record_result(sqlite3_step(row_statement))) == SQLITE_ROW)
    {
        const unsigned char* key = sqlite3_column_text(row_statement, 0);
        const unsigned char* value = sqlite3_column_text(row_statement, 1);
        visit(key ? reinterpret_cast<const char*>(key) : "",
              value ? reinterpret_cast<const char*>(value) : "");
    }
    sqlite3_reset(row_statement);
    return result == SQLITE_DONE;
}

std::optional<std::string> dbm_handle::first_key_text()
{
    if (ready_key_statement() != SQLITE_OK)
        return std::nullopt;
    return next_key_text();
}

// ---------------------------------------------------------------------------
// The dbm operations

dbm_handle* dbm_open(const char* file_name)
{
    dbm_handle* handle = new dbm_handle(file_name ? file_name : "", true);
    if (!handle->has_connection())
    {
        delete handle;
        return nullptr;
    }
    return handle;
}

dbm_handle* dbm_open_for_build(const char* file_name)
{
    dbm_handle* handle = new dbm_handle(file_name ? file_name : "", false);
    handle->write_without_sync = true;
    // Like dbm_open, only a missing connection fails: an existing table is
    // no error.
    if (!handle->file_path.empty())
        handle->open_file("");
    if (!handle->has_connection())
    {
        delete handle;
        return nullptr;
    }
    return handle;
}

int dbm_close(dbm_handle* handle)
{
    delete handle;
    return 0;
}

sql_datum dbm_fetch(dbm_handle* handle, const sql_datum& key)
{
    return sql_datum(handle->fetch_value(key.to_string()));
}

int dbm_store(dbm_handle* handle, const sql_datum& key, const sql_datum& value)
{
    const int result = handle->insert_row(key.to_string(), value.to_string());
    if (result == SQLITE_DONE || result == SQLITE_CONSTRAINT)
        return 0;
    end_program(EXIT_DATA_ERROR, false, "%d: %s", result, handle->last_error_text.c_str());
}

static sql_datum _key_datum(const std::optional<std::string>& key)
{
    return key ? sql_datum(*key) : sql_datum();
}

sql_datum dbm_firstkey(dbm_handle* handle) { return _key_datum(handle->first_key_text()); }

sql_datum dbm_nextkey(dbm_handle* handle) { return _key_datum(handle->next_key_text()); }
