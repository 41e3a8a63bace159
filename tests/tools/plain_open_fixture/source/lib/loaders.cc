// Library and system opens of a path, for the check to name or pass.
#include <fcntl.h>

int plain_system_open(const char* path)
{
    return open(path, O_RDONLY); // a FIFO here would hang the game
}

int safe_system_open(const char* path) { return open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK); }

void* load_picture(const char* path) { return IMG_Load(path); }

int open_store(const char* path, void** db) { return sqlite3_open(path, db); }

int open_store_safely(const char* path, void** db)
{
    return sqlite3_open_v2(path, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
}

struct cells
{
    explicit cells(int) {}
};
void a_variable_named_open() { cells open(3); }
