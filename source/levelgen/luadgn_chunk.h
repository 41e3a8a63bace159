// A piece of Lua code collected line by line from a text source (a level-map
// file or the init file), run in an interpreter, with its error messages
// turned back into the source file's name and line. The init-file reader
// keeps its Lua lines, conditionals and blocks in such chunks.
#pragma once

#include <string>

class YLua;

// The result of compiling a chunk that holds no code.
constexpr int E_CHUNK_EMPTY = -1000;

// Interim: the chunk holds source text only: the compiled form, its
// marshalling, chunks made from compiled functions and `run_if_present`
// are still to come.
class map_lua_chunk
{
public:
    // `context` is the chunk name the interpreter knows the code by.
    explicit map_lua_chunk(const std::string& context = "");

    void clear();
    void set_file(const std::string& name) { file = name; }
    // Appends the text as source line `line`: a gap in the numbering becomes
    // empty chunk lines, so chunk line k stays source line first_line + k - 1;
    // every piece is preceded by one blank.
    void add(int line, const std::string& text);
    // True when the source holds nothing but white space.
    bool empty() const;

    // Loads the source in the interpreter: 0 with the function on the stack,
    // E_CHUNK_EMPTY for an empty chunk, else the load status with `error`
    // set.
    int compile(YLua& interpreter);
    // Compiles and calls with no arguments and no results through the
    // interpreter's guarded call: the compile status when it failed, 1 when
    // the call failed (with `error` set), 0 on success.
    int run(YLua& interpreter);

    // The last error with the chunk's name turned into file and line.
    std::string error_text();
    // Rewrites a whole message (which may end in a traceback); false, with
    // the text untouched, when it does not name this chunk.
    bool translate_errors(std::string& text) const;
    // One message line with this chunk's position made a file position;
    // with `location_only` the file and line part alone.
    std::string translate_error_line(const std::string& text, bool location_only) const;
    std::string error_location(const std::string& text) const
    {
        return translate_error_line(text, true);
    }

    std::string file;
    std::string source;
    std::string context;
    int first_line = -1;
    int last_line = -1;
    std::string error;

private:
    // The chunk's name as the interpreter writes it in its messages (it
    // shortens long names), followed by ':'.
    std::string position_marker() const;
};
