// Library and system opens of a path, for the check to name or pass. A
// line the check must name ends with the words "plain open"; no other line
// may be named.
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <ftw.h>
#include <lauxlib.h>
#include <png.h>
#include <sqlite3.h>

int plain_system_open(const char* path)
{
    return open(path, O_RDONLY); // a FIFO here would hang the game: plain open
}

int safe_system_open(const char* path) { return open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK); }

int exclusive_create(const char* path) { return open(path, O_WRONLY | O_CREAT | O_EXCL, 0600); }

int open_in_folder(int dir, const char* name) { return openat(dir, name, O_RDONLY); } // plain open

int create_plainly(const char* path) { return creat(path, 0600); } // plain open

void* load_picture(const char* path) { return IMG_Load(path); } // plain open

SDL_Surface* load_bitmap(const char* path) { return SDL_LoadBMP(path); } // plain open

int run_script(lua_State* ls, const char* path) { return luaL_dofile(ls, path); } // plain open

int load_face(FT_Library library, const char* path, FT_Face* face)
{
    return FT_New_Face(library, path, 0, face); // plain open
}

int open_store(const char* path, sqlite3** db) { return sqlite3_open(path, db); } // plain open

int open_store_safely(const char* path, sqlite3** db)
{
    return sqlite3_open_v2(path, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
}

void* library_loaded_already(const char* name) { return dlopen(name, RTLD_LAZY | RTLD_NOLOAD); }

void* load_library(const char* name) { return dlopen(name, RTLD_LAZY); } // plain open

DIR* list_folder(const char* path) { return opendir(path); } // plain open

int walk_folder(const char* path) { return ftw(path, nullptr, 4); } // plain open

struct cells
{
    explicit cells(int) {}
};
void a_variable_named_open() { cells open(3); }
