// What every fuzz target shares: the game state the readers run over, a
// scratch folder for readers that take a path, and the catch of the
// end-the-game routine, which counts as the reader refusing its input.
//
// A target defines LLVMFuzzerTestOneInput. Under clang it is linked with
// libFuzzer; in the ordinary build it is linked with corpus_driver.cc, which
// feeds it every file of the committed corpus once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/coord.h"

namespace fuzz
{
// Thrown by the end-of-program interceptor; caught by run_reader.
struct program_ended
{
    int exit_code;
    std::string text;
};

// Sets up, on its first call, the state that the game has when it reads
// outside input: the program wired and the game's tables set up
// (set_up_game_tables, game/program_setup.h), default options, a headless
// message window on an 80x25 screen, no tutorial, a data directory (the
// checkout's), a private save directory and the generator seeded. Every
// target calls it at the start of every input: each later call puts that
// state back (support/state_reset.cc), the records an input may change (the
// options, the environment settings, the run state, the player, the level,
// the view, the identified kinds, the made artefacts, the branch flags),
// what the game keeps beside them (travel's knowledge, the stashes, the
// overview, the ghosts, the journal, the key maps, the messages), with no
// key typed or queued and the generator seeded again. An input therefore
// behaves alone as it behaves after any other. A death ends the run as the
// end of the program does (a refusal), and never reaches the end-of-game
// screens, which wait for keys.
void init_game_state();
// The parts of init_game_state: the options every input starts with, the
// start state kept once, and the start state put back.
void set_fuzz_options();
void keep_start_state();
void put_back_start_state();

// The process's scratch folder, ending in '/': created on first use, removed
// at exit.
const std::string& scratch_dir();
// Writes the bytes to a file in the scratch folder and returns its path.
std::string write_scratch_file(const std::string& name, const uint8_t* data, size_t size);
std::string write_scratch_file(const std::string& name, const std::string& text);

// Runs the reader with end_program intercepted. Returns false when the game
// would have ended (the input was refused); anything else escapes.
template <typename F> bool run_reader(F&& reader);
void install_end_program_catch();
void remove_end_program_catch();

// Uses a state that a save reader accepted as the game would: the level's
// invariants must hold (a broken one aborts, with the problem on the error
// stream), every item of the level and the pack and every monster is named,
// and then `turns` turns pass headless (clouds spread and fade, monsters
// act). A player off the map's inner cells (a reader that leaves the player
// alone) is first put on a free inner cell. Call it inside run_reader: the
// turns may end the game.
void use_accepted_state(int turns = 3);

// What is wrong with the save path that a name gives, when the name rules
// accept it (cut to the name's size, as the name screen takes it): "save
// path outside the save directory" or "save path not a file of its own";
// nullptr when the path is sound or the rules refuse the name. `taken` is
// the name as it was taken.
const char* save_path_problem(const std::string& name, std::string& taken);

// Empties the level and lays a square of floor, `half` cells each way, at
// its middle, whose centre it returns: the room the command targets stage
// their player in.
coord_def open_room_at_centre(int half);

// Hands the keys, one per read, to the game's key reads, as a player types
// them; once they are used up every further read gets Escape, which every
// prompt takes as a cancel (a NUL byte is typed as a space).
void type_keys(const std::string& keys);
// Ends the typing and drops the keys still queued, so that none reaches the
// next input.
void stop_typing();

// Takes the user-script interpreter's global names as the state every later
// input starts from (the first call only), and removes the globals a script
// added since, a metatable it set on the globals and what it left on the
// stack, then collects the garbage.
void keep_original_lua_globals();
void remove_new_lua_globals();

// What an input did that shows outside the game: whether it was refused
// (the refusals since `refusals_before`) and the messages the game has
// stored since the input began. An input that starts from the state
// init_game_state puts back gives the same outcome wherever it stands in a
// run; the corpus program compares the outcomes of its two passes.
std::string input_outcome(long refusals_before);

// The number of inputs refused through the end-of-program path so far.
long refusals();
void count_refusal();

inline std::string as_string(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
inline std::vector<unsigned char> as_bytes(const uint8_t* data, size_t size)
{
    return std::vector<unsigned char>(data, data + size);
}
} // namespace fuzz

template <typename F> bool fuzz::run_reader(F&& reader)
{
    install_end_program_catch();
    try
    {
        reader();
    }
    catch (const program_ended&)
    {
        remove_end_program_catch();
        count_refusal();
        return false;
    }
    remove_end_program_catch();
    return true;
}
