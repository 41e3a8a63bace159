// A piece of Lua code collected line by line from a text source (a level-map
// file or the init file), compiled and run in an interpreter, written to and
// read from the map cache, with its error messages turned back into the
// source file's name and line. Level maps keep their prelude, main, validate
// and veto code in such chunks; the init-file reader keeps its Lua lines,
// conditionals and blocks in them.
//
// No compiled chunk ever comes in from outside: a chunk compiles from its
// own source text, keeps that text, and is written to files as source only.
// The compiled form it keeps in memory was made in this run.
#pragma once

#include <string>

class YLua;
class tag_writer;
class tag_reader;
struct lua_State;

// The result of compiling a chunk that holds no code.
constexpr int E_CHUNK_EMPTY = -1000;

class map_lua_chunk
{
public:
    // `context` is the chunk name the interpreter knows the code by.
    explicit map_lua_chunk(const std::string& context = "");

    // The function on top of the stack, dumped to its compiled form (the
    // stack is left as it was). A function of the host program cannot be
    // dumped: `error` then says why and the chunk stays without code.
    static map_lua_chunk from_stack_function(lua_State* ls);

    void clear();
    void set_file(const std::string& name) { file = name; }
    // Appends the text as source line `line`: a gap in the numbering becomes
    // empty chunk lines, so chunk line k stays source line first_line + k - 1;
    // every piece is preceded by one blank.
    void add(int line, const std::string& text);
    // True when there is no compiled form and the source holds nothing but
    // white space.
    bool empty() const;
    // True when the source holds something besides white space.
    bool has_source_text() const;

    // Loads the chunk in the interpreter: 0 with the function on the stack,
    // E_CHUNK_EMPTY for an empty chunk, else the load status with `error`
    // set. The first compile from source keeps the compiled form as well.
    int compile(YLua& interpreter);
    // Compiles and calls with no arguments and no results through the
    // interpreter's guarded call: the compile status when it failed, 1 when
    // the call failed (with `error` set), 0 on success.
    int run(YLua& interpreter);
    // As `run`, but an empty chunk is no error: 0 and nothing is called.
    int run_if_present(YLua& interpreter);
    // Takes the interpreter's current error text (empty after a success)
    // and hands the status back.
    int take_error(YLua& interpreter, int status);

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

    // The cache form (written and read with the map cache's records): a kind
    // byte (0 empty, 1 source), the source, the file and the first line. A
    // record of kind 2 (compiled code) is refused.
    void write(tag_writer& th) const;
    // False when the record was refused: the chunk is then empty, `error`
    // says why, and the record counts as damaged or stale.
    bool read(tag_reader& th);

    // The compiled form made in this run; empty until compiled.
    const std::string& compiled() const { return bytecode; }

    // A chunk whose text the save folder supplied (the map cache) is
    // compiled under its context with a prefix of its own, so that the
    // functions it defines are known for that wherever they run (the
    // `source` the interpreter's stack reports).
    void mark_from_save_folder();
    bool from_save_folder() const;
    static bool is_save_folder_chunk_name(const char* name);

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

    // Set only by dumping a function of this run's interpreter.
    std::string bytecode;
};
