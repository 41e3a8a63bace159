// The save family committed as one generation (see save_family.h and
// HACKING.md, "The save family").
#include "files/save_family.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "files/level_files.h"
#include "foundation/debug.h"
#include "foundation/file_release.h"
#include "foundation/message_history.h"
#include "foundation/safe_file.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "chronicle/kills.h"
#include "chronicle/notes.h"
#include "travel/stash.h"
#include "travel/travel_cache.h"

REVISION("$Rev: 10455 $");

// The player file and the level files at their bound, and the side files
// (".st", ".kil", ".tc", ".nts", ".tut", ".msg", ".lua") at their readers'.
const uintmax_t MAX_FAMILY_TOTAL_BYTES =
    (1 + MAX_FAMILY_LEVEL_FILES) * MAX_FAMILY_FILE_BYTES + MAX_STASH_FILE_BYTES
    + MAX_KILLS_FILE_BYTES + MAX_TRAVEL_CACHE_FILE_BYTES + MAX_NOTES_FILE_BYTES
    + MAX_TUTORIAL_FILE_BYTES + MAX_MESSAGE_HISTORY_FILE_BYTES + LUA_FILE_MAX_BYTES;

namespace
{
// The record's first line. Format 3 proves each member by the lane
// checksum below; a format 2 record (a game saved by an older build, or cut
// off while it committed) proves them by the byte checksum and is still
// read. A record of the first format (the same words without the number,
// naming no sizes or checksums) proves nothing about its members and is
// taken for a damaged one.
const char* const RECORD_HEADER = "yorel save family commit 3";
const char* const BYTE_CHECKSUM_RECORD_HEADER = "yorel save family commit 2";
const char* const STAGED_SUFFIX = ".pending";
// The names a start sets files aside under, after the record's or a staged
// copy's own: a whole record it could not finish before any rename and its
// staged copies, a staged copy a salvage could not read. No member, staged
// copy or temporary ends so, and no start removes them.
const char* const UNFINISHED_SUFFIX = ".unfinished";
const char* const UNREADABLE_SUFFIX = ".unreadable";
// A record names a few dozen files; anything much larger is not one.
const uintmax_t RECORD_LIMIT = 1 << 20;

// A small file as this process last put it in place (its bytes), or a file
// it read whole (no bytes), and the file there then, so that a later change
// by anything else is seen.
struct committed_copy
{
    bool has_bytes = false;
    tag_buffer bytes;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};
};

// What a record says a member's file holds, and which of the two
// checksums proves it (the byte checksum: a format 2 record).
struct member_proof
{
    uintmax_t size = 0;
    std::string checksum;
    bool byte_checksum = false;
};

struct family_state
{
    bool open = false;
    std::string name;
    // Every staged file by its place in the family: true for a removal.
    std::map<std::string, bool> staged;
    // The bytes of each small staged file, until its commit.
    std::map<std::string, tag_buffer> staged_bytes;
    // The size and checksum of each staged copy this process wrote, taken
    // from its bytes as they were written; a member without one (a copy
    // another writer left) is read back at the commit.
    std::map<std::string, member_proof> proofs;
    // The small files committed or read by this process and still in
    // place.
    std::map<std::string, committed_copy> committed;
    // The room each file made through family_file_buffer is made in next:
    // the bytes of the copy its commit replaced, so that a file made again
    // finds room of its size, and its bytes, staged, are handed on whole.
    std::map<std::string, tag_buffer> rooms;
};

family_state& family()
{
    static family_state state;
    return state;
}

// The directory of the save files and the prefix every file of the
// character's family has there ("Name."): names never hold a '.'.
std::string save_directory() { return options.save_dir.empty() ? "." : options.save_dir; }
std::string family_prefix(const std::string& name)
{
    return get_base_filename(save_path_for(name, "", "")) + ".";
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size()
           && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A file a kill may leave beside the family: a staged copy, a fixed-name
// temporary (".tmp") or one made by mkstemp (".tmp" and six characters).
bool is_leftover_name(const std::string& file)
{
    if (ends_with(file, STAGED_SUFFIX) || ends_with(file, ".tmp"))
        return true;
    const size_t at = file.rfind(".tmp");
    return at != std::string::npos && file.size() == at + 4 + 6;
}

// A leftover that cannot be removed (a directory at a staged name) would
// make every later save fail: a start is refused, naming it.
void remove_leftovers(const std::string& name, bool refuse_stuck)
{
    const std::string prefix = family_prefix(name);
    for (const std::string& file : list_directory_files(save_directory()))
        if (file.compare(0, prefix.size(), prefix) == 0 && is_leftover_name(file))
        {
            const std::string path = save_dir_file_name(file);
            if (unlink(path.c_str()) != 0 && errno != ENOENT && refuse_stuck)
                end_program(EXIT_SAVE_ERROR, true,
                            "Unable to remove \"%s\", left beside the save; move it away to play",
                            path.c_str());
        }
}

// The extensions a member of the family has after "Name.": the player file,
// the side files, the four special levels, and a dungeon level's depth in
// two digits with its branch letter. Nothing else in the save directory (the
// play lock, the record itself, another program's file) is ever a member.
// Each with the most its own reader takes; 0 for no member.
uintmax_t member_bound(const std::string& ext)
{
    static const struct
    {
        const char* ext;
        uintmax_t bound;
    } fixed[] = {{"sav", MAX_FAMILY_FILE_BYTES},
                 {"st", MAX_STASH_FILE_BYTES},
                 {"kil", MAX_KILLS_FILE_BYTES},
                 {"tc", MAX_TRAVEL_CACHE_FILE_BYTES},
                 {"nts", MAX_NOTES_FILE_BYTES},
                 {"tut", MAX_TUTORIAL_FILE_BYTES},
                 {"msg", MAX_MESSAGE_HISTORY_FILE_BYTES},
                 {"lua", LUA_FILE_MAX_BYTES},
                 {"lab", MAX_FAMILY_FILE_BYTES},
                 {"abs", MAX_FAMILY_FILE_BYTES},
                 {"pan", MAX_FAMILY_FILE_BYTES},
                 {"ptl", MAX_FAMILY_FILE_BYTES}};
    for (const auto& known : fixed)
        if (ext == known.ext)
            return known.bound;
    const bool level = ext.size() == 3 && isdigit(static_cast<unsigned char>(ext[0]))
                       && isdigit(static_cast<unsigned char>(ext[1])) && ext[2] >= 'a'
                       && ext[2] <= 'z';
    return level ? MAX_FAMILY_FILE_BYTES : 0;
}
bool is_member_extension(const std::string& ext) { return member_bound(ext) != 0; }
// How many members a family can have: each of its names at most once.
const size_t MAX_FAMILY_MEMBERS = 12 + 100 * 26;

// A name the record may hold: a file of this family in the save directory
// with a member's extension, never the play lock, a staged copy, a
// temporary or the record itself (a NUL, a '/' or a second '.' cannot pass
// the extension's form).
bool is_family_member(const std::string& name, const std::string& file)
{
    const std::string prefix = family_prefix(name);
    return file.size() > prefix.size() && file.compare(0, prefix.size(), prefix) == 0
           && is_member_extension(file.substr(prefix.size()));
}
// The most a member's own reader takes, for a member's place (its file name
// after the family's prefix).
uintmax_t bound_of_member(const std::string& name, const std::string& path)
{
    return member_bound(get_base_filename(path).substr(family_prefix(name).size()));
}

// FNV-1a over the bytes, 64 bits, as sixteen hex digits.
std::string checksum_of(const char* data, size_t size)
{
    uint64_t hash = 14695981039346656037ULL;
    for (size_t i = 0; i < size; ++i)
    {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ULL;
    }
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
std::string checksum_of(const std::string& bytes)
{
    return checksum_of(bytes.data(), bytes.size());
}

// The 8-byte little-endian word at `at`.
uint64_t little_endian_word(const char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// The checksum of a member in a format 3 record, as sixteen hex digits: the
// same multiply and exclusive-or as FNV-1a, but over 8-byte little-endian
// words in four lanes (lane i takes the words i, i + 4, ...), the bytes
// past the last whole group of four words going through the first lane one
// by one, then the four lanes and the size folded by byte. Each step is a
// bijection of the lane, so any one changed word changes the sum; the four
// lanes keep four multiplies in flight instead of one a byte, which made
// the byte checksum the largest part of a save's time.
std::string member_checksum_of(const char* data, size_t size)
{
    const uint64_t prime = 1099511628211ULL;
    // The lanes are kept apart in registers, two groups a step, so that a
    // step is a load, an exclusive-or and a multiply a word.
    uint64_t lane0 = 14695981039346656037ULL, lane1 = 14695981039346656037ULL ^ 1;
    uint64_t lane2 = 14695981039346656037ULL ^ 2, lane3 = 14695981039346656037ULL ^ 3;
    size_t at = 0;
    for (; at + 64 <= size; at += 64)
    {
        const char* group = data + at;
        lane0 = (lane0 ^ little_endian_word(group)) * prime;
        lane1 = (lane1 ^ little_endian_word(group + 8)) * prime;
        lane2 = (lane2 ^ little_endian_word(group + 16)) * prime;
        lane3 = (lane3 ^ little_endian_word(group + 24)) * prime;
        lane0 = (lane0 ^ little_endian_word(group + 32)) * prime;
        lane1 = (lane1 ^ little_endian_word(group + 40)) * prime;
        lane2 = (lane2 ^ little_endian_word(group + 48)) * prime;
        lane3 = (lane3 ^ little_endian_word(group + 56)) * prime;
    }
    if (at + 32 <= size)
    {
        const char* group = data + at;
        lane0 = (lane0 ^ little_endian_word(group)) * prime;
        lane1 = (lane1 ^ little_endian_word(group + 8)) * prime;
        lane2 = (lane2 ^ little_endian_word(group + 16)) * prime;
        lane3 = (lane3 ^ little_endian_word(group + 24)) * prime;
        at += 32;
    }
    for (; at < size; ++at)
        lane0 = (lane0 ^ static_cast<unsigned char>(data[at])) * prime;
    uint64_t hash = 14695981039346656037ULL;
    const uint64_t tail[5] = {lane0, lane1, lane2, lane3, static_cast<uint64_t>(size)};
    for (uint64_t value : tail)
        for (int b = 0; b < 8; ++b)
            hash = (hash ^ ((value >> (8 * b)) & 0xff)) * prime;
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The checksum that proves a member, by the record's format.
std::string member_checksum_of(const char* data, size_t size, bool byte_checksum)
{
    return byte_checksum ? checksum_of(data, size) : member_checksum_of(data, size);
}

// The proof of bytes about to be written as a member.
member_proof proof_of(const void* data, size_t size)
{
    member_proof proof;
    proof.size = size;
    proof.checksum = member_checksum_of(static_cast<const char*>(data), size);
    return proof;
}

// The size and checksum of the regular file at `path`, by the checksum
// `proof` names; false when it is missing, not a regular file (nothing is
// followed or waited on) or larger than `bound`.
bool prove_file(const std::string& path, member_proof& proof, safe_read_result* why = nullptr,
                uintmax_t bound = MAX_FAMILY_FILE_BYTES)
{
    std::string bytes;
    const safe_read_result read = read_file_safely(path, bound, bytes);
    struct stat st;
    if (read.ok() && (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)))
    {
        // A link at the name leads elsewhere: it is no member.
        if (why)
        {
            why->status = safe_read_status::not_regular;
            why->error = path + " is a symbolic link, not a regular file";
        }
        return false;
    }
    if (why)
        *why = read;
    if (!read.ok())
        return false;
    proof.size = bytes.size();
    proof.checksum = member_checksum_of(bytes.data(), bytes.size(), proof.byte_checksum);
    return true;
}
} // namespace

namespace
{
// The record's text; a written member's proof is taken from `known` when
// it is there, else from its staged copy read back.
std::string record_text_of(const std::vector<std::pair<std::string, bool>>& members,
                           const std::map<std::string, member_proof>& known, std::string* error)
{
    // Made by appends, without a stream and its locale.
    std::string out = RECORD_HEADER;
    out += "\n" + std::to_string(members.size()) + "\n";
    for (const auto& entry : members)
    {
        if (entry.second)
        {
            out += "remove " + get_base_filename(entry.first) + "\n";
            continue;
        }
        member_proof read_back;
        const auto kept = known.find(entry.first);
        if (kept == known.end())
        {
            safe_read_result why;
            if (!prove_file(staged_family_path(entry.first), read_back, &why))
            {
                if (error)
                    *error = why.error;
                return "";
            }
        }
        const member_proof& proof = kept == known.end() ? read_back : kept->second;
        out += "write " + std::to_string(proof.size) + " " + proof.checksum + " "
               + get_base_filename(entry.first) + "\n";
    }
    // The last line proves the lines above it: a byte changed anywhere in
    // the record makes the whole record refused.
    const std::string end_sum = checksum_of(out);
    return out + "end " + end_sum + "\n";
}
} // namespace

std::string save_family_record_text(const std::vector<std::pair<std::string, bool>>& members,
                                    std::string* error)
{
    return record_text_of(members, {}, error);
}

namespace
{
std::string record_text(std::string& error)
{
    std::vector<std::pair<std::string, bool>> members(family().staged.begin(),
                                                      family().staged.end());
    return record_text_of(members, family().proofs, &error);
}

// One member of a record: its place, whether it is removed, and for a
// written one what its file holds.
struct record_entry
{
    std::string path;
    bool removal = false;
    member_proof proof;
};

// Puts one entry of a commit in place; true when it is there (a staged copy
// already renamed, or never written because its writer skipped it, counts).
// A record read at a start has been checked entry by entry first.
bool apply_entry(const std::string& path, bool removal)
{
    const std::string staged = path + STAGED_SUFFIX;
    if (removal)
    {
        unlink(staged.c_str());
        return unlink(path.c_str()) == 0 || errno == ENOENT;
    }
    return rename(staged.c_str(), path.c_str()) == 0 || errno == ENOENT;
}

bool is_hex_checksum(const std::string& text)
{
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// One line of a record as a commit writes it ("write <size> <checksum>
// <file>" or "remove <file>"), naming a member of this family; false for
// any other line.
bool parse_entry(const std::string& name, const std::string& line, bool byte_checksums,
                 record_entry& entry)
{
    std::istringstream fields(line);
    std::string kind, file;
    entry = record_entry();
    entry.proof.byte_checksum = byte_checksums;
    fields >> kind;
    if (kind == "write")
    {
        std::string size;
        fields >> size >> entry.proof.checksum;
        char* end = nullptr;
        entry.proof.size = strtoull(size.c_str(), &end, 10);
        if (size.empty() || *end || !is_hex_checksum(entry.proof.checksum))
            return false;
    }
    else if (kind == "remove")
        entry.removal = true;
    else
        return false;
    if (!(fields >> file) || fields.get() != EOF || !is_family_member(name, file))
        return false;
    entry.path = save_dir_file_name(file);
    // A member larger than its own reader takes is no save's: no start
    // reads it.
    return entry.removal || entry.proof.size <= bound_of_member(name, entry.path);
}

// The entries of a record: true only when it begins with the first line of
// format 3 or 2, its last line's checksum proves the lines above, every
// line names a different file of this family in the form a commit writes,
// and its members hold no more than a family can (each within its own
// reader's bound, all within MAX_FAMILY_TOTAL_BYTES), so that checking
// them reads no more. Anything else (a record cut short, a byte changed,
// the first format, a forged line) is damaged, and the start salvages what
// it still shows.
bool parse_record(const std::string& name, const std::string& text,
                  std::vector<record_entry>& entries)
{
    const std::string header = std::string(RECORD_HEADER) + "\n";
    const std::string byte_header = std::string(BYTE_CHECKSUM_RECORD_HEADER) + "\n";
    const bool byte_checksums = text.compare(0, byte_header.size(), byte_header) == 0;
    if (!byte_checksums && text.compare(0, header.size(), header) != 0)
        return false;
    std::string end_line;
    size_t last_start = text.size();
    if (!text.empty() && text.back() == '\n')
    {
        const size_t last =
            text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
        last_start = last == std::string::npos ? 0 : last + 1;
        end_line = text.substr(last_start, text.size() - 1 - last_start);
    }
    const bool trailer = end_line.size() == 20 && end_line.compare(0, 4, "end ") == 0
                         && is_hex_checksum(end_line.substr(4));
    const std::string body = text.substr(0, last_start);
    if (!trailer || end_line.substr(4) != checksum_of(body))
        return false;

    std::istringstream in(body);
    std::string line;
    if (!std::getline(in, line)
        || line != (byte_checksums ? BYTE_CHECKSUM_RECORD_HEADER : RECORD_HEADER)
        || !std::getline(in, line))
    {
        return false;
    }
    char* end = nullptr;
    const unsigned long count = strtoul(line.c_str(), &end, 10);
    if (line.empty() || *end || count > MAX_FAMILY_MEMBERS)
        return false;
    // A commit names each member once; a name repeated is damage (and would
    // have the start read that member once for every line).
    std::set<std::string> named;
    uintmax_t total = 0;
    for (unsigned long i = 0; i < count; ++i)
    {
        record_entry entry;
        if (!std::getline(in, line) || !parse_entry(name, line, byte_checksums, entry)
            || !named.insert(entry.path).second)
        {
            return false;
        }
        total += entry.proof.size;
        if (total > MAX_FAMILY_TOTAL_BYTES)
            return false;
        entries.push_back(entry);
    }
    return !std::getline(in, line);
}

// Whether the file at `path` is the one the record names; `why` says what
// is there instead. No more than the size the record names is read, and a
// regular file of another size is not read at all.
bool proven(const std::string& path, const member_proof& want, std::string& why)
{
    why = path + " is not the file the commit record names";
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && static_cast<uintmax_t>(st.st_size) != want.size)
    {
        return false;
    }
    member_proof found;
    found.byte_checksum = want.byte_checksum;
    safe_read_result read;
    if (!prove_file(path, found, &read, want.size))
    {
        // One that grew past the size named since is another file too.
        if (read.status != safe_read_status::too_large)
            why = read.error;
        return false;
    }
    return found.size == want.size && found.checksum == want.checksum;
}

// No directory at the name: one there could never be renamed over or
// removed (anything else can, and a reader refuses it by name).
bool no_directory_at(const std::string& path, std::string& why)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return true;
    why = path + " is a directory";
    return false;
}

// A directory at a member's or a staged name of the record: one there
// could never be renamed over, removed or set aside. The empty text when
// there is none, else which.
std::string directory_in_the_way(const std::vector<record_entry>& entries)
{
    std::string why;
    for (const record_entry& entry : entries)
        if (!no_directory_at(entry.path, why)
            || !no_directory_at(staged_family_path(entry.path), why))
        {
            return why;
        }
    return "";
}

bool is_staged(const record_entry& entry)
{
    struct stat st;
    return lstat(staged_family_path(entry.path).c_str(), &st) == 0;
}

// Checks every entry before any is applied, so that a record that cannot
// be finished leaves every file as it is: a written member's staged copy
// must be the file the record names, or, once renamed, the file in its
// place must be. The empty text when all hold, else why not.
std::string check_entries(const std::vector<record_entry>& entries)
{
    std::string why;
    for (const record_entry& entry : entries)
    {
        if (entry.removal)
            continue;
        const std::string& path = is_staged(entry) ? staged_family_path(entry.path) : entry.path;
        if (!proven(path, entry.proof, why))
            return why;
    }
    return "";
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}
std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// A whole record whose check failed before any rename (every member it
// writes still has its staged copy, and the renames go in the record's
// order, so none of its removals that follow a write is done either; one
// that comes first removes a file neither generation reads: a special
// level, built afresh on every visit, or a level the game has not
// visited). The generation in place is then the last whole one: the
// record and the staged copies are set aside, and the game goes on from
// it. The record goes first, so that a kill part-way leaves no record and
// the next start plays the same generation; a record that cannot be
// renamed ends the program, kept for the next start.
std::string set_aside_unfinished(const std::string& record,
                                 const std::vector<record_entry>& entries, const std::string& why)
{
    const std::string aside = record + UNFINISHED_SUFFIX;
    if (rename(record.c_str(), aside.c_str()) != 0)
        end_program(EXIT_SAVE_ERROR, true, "Unable to rename \"%s\"", record.c_str());
    std::string warning = "The save commit record " + quoted(record) + " could not be finished: "
                          + why
                          + ". No file of it had been renamed into place, so the game goes on "
                            "from the save before it. Set aside: the record, as "
                          + quoted(aside);
    for (const record_entry& entry : entries)
    {
        if (entry.removal)
            continue;
        const std::string staged = staged_family_path(entry.path);
        const std::string copy_aside = staged + UNFINISHED_SUFFIX;
        // One that cannot be renamed is removed with the leftovers.
        const bool set_aside = rename(staged.c_str(), copy_aside.c_str()) == 0;
        warning += "; " + quoted(staged) + ", the newer save's copy of " + quoted(entry.path)
                   + (set_aside ? ", as " + quoted(copy_aside)
                                : std::string(", removed, as it could not be"));
    }
    return warning + ".";
}

// Why a whole record whose renames had begun cannot be finished, what to
// move to play and what moving it loses: the start then removes the staged
// copies and plays the files in place, some of the newer save and the rest
// of the one before it.
std::string unfinished_refusal(const std::string& record, const std::vector<record_entry>& entries,
                               const std::string& why)
{
    std::vector<std::string> renamed, lost;
    for (const record_entry& entry : entries)
        if (!entry.removal)
        {
            if (is_staged(entry))
                lost.push_back(quoted(staged_family_path(entry.path)) + " of "
                               + quoted(entry.path));
            else
                renamed.push_back(quoted(entry.path));
        }
    std::string refusal = "The save commit record " + quoted(record) + " cannot be finished: "
                          + why + ". Its renames had begun (no staged copy is left of "
                          + listed(renamed)
                          + "), so neither save is whole. The files are left as they are. To "
                            "play, move "
                          + quoted(record)
                          + " out of the save folder: the game then goes on from the files as "
                            "they lie, a mix of the two saves";
    if (!lost.empty())
        refusal += std::string(", and loses the newer save's staged ")
                   + (lost.size() == 1 ? "copy " : "copies ") + listed(lost)
                   + ", which the start then removes";
    return refusal + ".";
}

// The record's text, read without following a link or blocking on a
// special file, and bounded; false when it cannot be read.
bool read_record(const std::string& path, std::string& text)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return read_file_safely(path, RECORD_LIMIT, text).ok();
}

// The size and both checksums of a file, read once however many lines of a
// record name it; `read` false, with `error` saying why, when it cannot be
// read within its bound (or is not a regular file).
struct file_sums
{
    bool read = false;
    std::string error;
    uintmax_t size = 0;
    std::string lanes;
    std::string bytes;
};

file_sums sums_of_file(const std::string& path, uintmax_t bound)
{
    file_sums sums;
    std::string content;
    const safe_read_result got = read_file_safely(path, bound, content);
    struct stat st;
    if (!got.ok())
        sums.error = got.error;
    else if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        sums.error = path + " is not a regular file";
    else
    {
        sums.read = true;
        sums.size = content.size();
        sums.lanes = member_checksum_of(content.data(), content.size());
        sums.bytes = checksum_of(content);
    }
    return sums;
}

// A damaged record's line proves a file only when both its size and its
// checksum are the file's: no damage to the line can make it match by
// chance. A line whose header is lost may be of either format.
bool line_proves(const record_entry& line, const file_sums& sums)
{
    return !line.removal && sums.read && sums.size == line.proof.size
           && (sums.lanes == line.proof.checksum || sums.bytes == line.proof.checksum);
}

// Sets a staged copy aside as one the start could not read; false when it
// could not be renamed (the start then removes it with the leftovers).
bool set_aside_unreadable(const std::string& staged)
{
    return rename(staged.c_str(), (staged + UNREADABLE_SUFFIX).c_str()) == 0;
}

// A record that is not whole, found at a start (a power loss or a bad
// sector after its commit; a kill cannot make one). A record is put in
// place only once every file it writes is staged, and the renames then take
// the staged copies one by one, so every staged copy of the family now is a
// member of its generation not yet renamed, and every member without one is
// in place already. Finishing the renames therefore makes that generation,
// whatever the damage hid, and nothing else can: the generation before may
// be partly replaced already. The lines that still read prove what they
// can (a line proves a staged copy only by its size and checksum both, which
// no damage makes match by chance), and the warning names every staged copy
// none proves, which its reader checks when it reads it. A removal a damaged
// record names is left undone: a changed byte could make it name another
// member, and the file it would have removed is one the generation does not
// read (a special level is built afresh, a level the saved game has not
// visited is removed before it is read). The record is then set aside under
// a name that says so. Only something no save makes, a staged name that is
// not a regular file, refuses the start, naming it.
//
// What is read is bounded as a whole record's check is: a staged copy is
// read only within its own reader's bound, and only when the staged copies
// together hold no more than a family can. A copy that cannot be read (past
// its bound, a read that fails) is never renamed in, where no start could
// ever read it: it is set aside, the file in its place kept, and the
// warning names it. Copies that together hold more than a family can are
// not one save's: none is read, and all are set aside.
family_recovery salvage_record(const std::string& name, const std::string& record,
                               const std::string& text)
{
    family_recovery outcome;
    std::vector<record_entry> lines;
    for (size_t from = 0; from < text.size();)
    {
        const size_t end = text.find('\n', from);
        if (end == std::string::npos)
            break; // a line cut short
        record_entry entry;
        if (parse_entry(name, text.substr(from, end - from), false, entry))
            lines.push_back(entry);
        from = end + 1;
    }

    // The staged copies by their member, with their size.
    std::map<std::string, uintmax_t> staged;
    for (const std::string& file : list_directory_files(save_directory()))
    {
        if (!ends_with(file, STAGED_SUFFIX)
            || !is_family_member(name, file.substr(0, file.size() - strlen(STAGED_SUFFIX))))
        {
            continue;
        }
        const std::string path = save_dir_file_name(file);
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            continue;
        if (!S_ISREG(st.st_mode))
        {
            // A kill leaves no such thing: something put it there, and
            // renaming it over a member would put it in the save.
            outcome.refusal =
                "\"" + path + "\" is not a regular file, beside the damaged save commit record \""
                + record + "\"; move it away to play: the save then takes the file in its place, \""
                + path.substr(0, path.size() - strlen(STAGED_SUFFIX)) + "\", as it is.";
            return outcome;
        }
        staged[path.substr(0, path.size() - strlen(STAGED_SUFFIX))] =
            static_cast<uintmax_t>(st.st_size);
    }

    // Each copy within its bound is read once, when together they hold no
    // more than a family can.
    uintmax_t total = 0;
    for (const auto& copy : staged)
        if (copy.second <= bound_of_member(name, copy.first))
            total += copy.second;
    const bool past_family = total > MAX_FAMILY_TOTAL_BYTES;
    std::map<std::string, file_sums> sums;
    std::vector<std::string> unreadable_text, past_family_text;
    for (const auto& copy : staged)
    {
        const std::string path = staged_family_path(copy.first);
        const uintmax_t bound = bound_of_member(name, copy.first);
        const std::string which =
            quoted(path) + ", the newer save's copy of " + quoted(copy.first) + ", ";
        if (copy.second > bound || !past_family)
        {
            file_sums got;
            if (copy.second > bound)
                got.error = path + " is larger than " + std::to_string(bound) + " bytes";
            else
                got = sums_of_file(path, bound);
            if (got.read)
            {
                sums[copy.first] = got;
                continue;
            }
            struct stat st;
            unreadable_text.push_back(
                which + "could not be read (" + got.error + ") and "
                + (set_aside_unreadable(path)
                       ? "was set aside as " + quoted(path + UNREADABLE_SUFFIX)
                       : std::string("could not be set aside, so it was removed"))
                + (lstat(copy.first.c_str(), &st) == 0 ? ", the file in its place kept"
                                                       : ", with no file in its place"));
        }
        else
            past_family_text.push_back(
                which
                + (set_aside_unreadable(path) ? "as " + quoted(path + UNREADABLE_SUFFIX)
                                              : std::string("removed, as it could not be")));
    }

    // The lines by the member they name (a damaged record may name one many
    // times).
    std::multimap<std::string, const record_entry*> by_member;
    for (const record_entry& line : lines)
        by_member.emplace(line.path, &line);
    std::vector<std::string> unproven;
    for (const auto& copy : sums)
    {
        const auto named_here = by_member.equal_range(copy.first);
        const bool proven =
            std::any_of(named_here.first, named_here.second,
                        [&](const auto& line) { return line_proves(*line.second, copy.second); });
        if (!proven)
            unproven.push_back(quoted(staged_family_path(copy.first)));
    }
    for (const auto& copy : sums)
        if (!apply_entry(copy.first, false))
            end_program(EXIT_SAVE_ERROR, true, "Unable to rename \"%s\"",
                        staged_family_path(copy.first).c_str());
    const std::string aside = record + ".damaged";
    const bool set_aside = rename(record.c_str(), aside.c_str()) == 0;
    if (!set_aside)
        unlink(record.c_str());

    outcome.warning = "The save commit record " + quoted(record) + " was damaged"
                      + (set_aside ? " and was set aside as " + quoted(aside) : " and was removed")
                      + ".";
    if (!sums.empty())
    {
        std::string named;
        for (const std::string& path : unproven)
            named += (named.empty() ? "" : ", ") + path;
        outcome.warning += " The save it commits was finished from the files beside it"
                           + (unproven.empty() ? std::string()
                                               : " (" + named
                                                     + " taken as staged, which the record "
                                                       "could not check)")
                           + ".";
    }
    for (const std::string& copy : unreadable_text)
        outcome.warning += " " + copy + ".";
    if (!past_family_text.empty())
    {
        outcome.warning += " The staged copies beside it hold " + std::to_string(total)
                           + " bytes, more than a save family can hold ("
                           + std::to_string(MAX_FAMILY_TOTAL_BYTES)
                           + " bytes), so none was read or renamed in, and the files in their "
                             "places were kept. Set aside: ";
        for (size_t i = 0; i < past_family_text.size(); ++i)
            outcome.warning += (i ? "; " : "") + past_family_text[i];
        outcome.warning += ".";
    }
    return outcome;
}
} // namespace

std::string save_family_record_path(const std::string& name)
{
    return save_path_for(name, "", "commit");
}

void open_save_family(const std::string& name)
{
    family_state& state = family();
    state.open = true;
    state.name = name;
    state.staged.clear();
    state.staged_bytes.clear();
    state.proofs.clear();
    state.rooms.clear();
    // What a restore of this character read before the family opened stays
    // known; every other file is forgotten.
    const std::string prefix = family_prefix(name);
    for (auto it = state.committed.begin(); it != state.committed.end();)
    {
        const std::string file = get_base_filename(it->first);
        it =
            file.compare(0, prefix.size(), prefix) == 0 ? std::next(it) : state.committed.erase(it);
    }
}

void close_save_family()
{
    family_state& state = family();
    state.open = false;
    state.name.clear();
    state.staged.clear();
    state.staged_bytes.clear();
    state.proofs.clear();
    state.committed.clear();
    state.rooms.clear();
}

bool save_family_open() { return family().open; }

std::string staged_family_path(const std::string& path) { return path + STAGED_SUFFIX; }

namespace
{
// Side files change seldom between saves: one of at most this many bytes
// that would be written as it stands is left out of the commit. A copy of
// each such file is kept from its commit to the next save, so the bound
// is what that copy may cost; the journal of a long game (a hundred
// kilobytes by the thirtieth level) stays far inside it.
const size_t UNCHANGED_CHECK_LIMIT = 4 * 1024 * 1024;

// A file made in memory by a writer to a stream: one buffer serves every
// write, so its room is kept from one file and one save to the next.
struct memory_stream
{
    std::vector<char> buffer;
};

ssize_t append_to_memory(void* cookie, const char* data, size_t count)
{
    std::vector<char>& buffer = *static_cast<std::vector<char>*>(cookie);
    buffer.insert(buffer.end(), data, data + count);
    return static_cast<ssize_t>(count);
}

// Runs the writer into the buffer; false when the stream cannot be made or
// the writer's stream reports an error.
bool write_to_memory(memory_stream& bytes, void (*write)(FILE* file, void* data), void* data)
{
    bytes.buffer.clear();
    cookie_io_functions_t calls = {};
    calls.write = append_to_memory;
    FILE* memory = fopencookie(&bytes.buffer, "w", calls);
    if (!memory)
        return false;
    write(memory, data);
    const bool made = !ferror(memory);
    return fclose(memory) == 0 && made;
}

bool same_file(const committed_copy& copy, const struct stat& st)
{
    return copy.device == st.st_dev && copy.inode == st.st_ino && copy.size == st.st_size
           && copy.modified.tv_sec == st.st_mtim.tv_sec
           && copy.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The file in place holds exactly these bytes, as this process committed it
// and nothing has touched it since.
bool unchanged_in_place(const std::string& path, const unsigned char* data, size_t size)
{
    const auto known = family().committed.find(path);
    if (known == family().committed.end() || !known->second.has_bytes)
        return false;
    struct stat st;
    return known->second.bytes.size() == size
           && (size == 0 || memcmp(known->second.bytes.data(), data, size) == 0)
           && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && same_file(known->second, st);
}

// After a commit: what this process now knows to be in place.
void note_committed(const std::string& path, bool removal)
{
    family_state& state = family();
    const auto bytes = state.staged_bytes.find(path);
    struct stat st;
    if (removal || bytes == state.staged_bytes.end() || lstat(path.c_str(), &st) != 0)
    {
        state.committed.erase(path);
        return;
    }
    committed_copy& copy = state.committed[path];
    copy.has_bytes = true;
    // The staged bytes become the committed copy's, and the copy they
    // replace becomes the room the file is made in next, when it is made
    // through family_file_buffer.
    copy.bytes.swap(bytes->second);
    const auto room = state.rooms.find(path);
    if (room != state.rooms.end() && room->second.capacity() < bytes->second.capacity())
        room->second.swap(bytes->second);
    copy.device = st.st_dev;
    copy.inode = st.st_ino;
    copy.size = st.st_size;
    copy.modified = st.st_mtim;
}

// Writes the staged copy of a family file. A file with no staged copy yet
// is written straight under its staged name: nothing reads that name or
// names it in a record before the write has succeeded, a failed write
// removes it, and a start removes one that a kill cut short, so it needs no
// temporary of its own. A copy already staged is replaced through a
// temporary, so that a failed write leaves it whole.
bool write_staged_copy(const std::string& path, const unsigned char* data, size_t size)
{
    const std::string staged = staged_family_path(path);
    const auto known = family().staged.find(path);
    if (known != family().staged.end() && !known->second)
        return write_bytes_atomically(staged, data, size);
    const int fd = open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST && write_bytes_atomically(staged, data, size);
    return write_bytes_through_descriptor(fd, staged, data, size);
}
} // namespace

bool write_family_file(const std::string& path, void (*write)(FILE* file, void* data), void* data,
                       bool may_be_unchanged)
{
    if (!save_family_open())
        return write_file_atomically(path, write, data);
    // The file is made in memory first, so that its proof is taken from the
    // bytes as they are written (and it may be left out of the commit).
    static memory_stream bytes;
    if (!write_to_memory(bytes, write, data))
        return false;
    return write_family_bytes(path, reinterpret_cast<const unsigned char*>(bytes.buffer.data()),
                              bytes.buffer.size(), may_be_unchanged);
}

namespace
{
// Stages the `size` bytes at `data` as the file at `path` (see
// write_family_bytes). Bytes kept for the commit are taken from `owner`
// whole when they are its bytes, else copied.
bool stage_family_bytes(const std::string& path, const unsigned char* data, size_t size,
                        bool may_be_unchanged, tag_buffer* owner)
{
    if (!save_family_open())
        return write_bytes_atomically(path, data, size);
    family_state& state = family();
    // When nothing of this generation is staged for the file and it would
    // be written exactly as it lies committed, the commit leaves it where
    // it is.
    if (may_be_unchanged && !state.staged.count(path) && unchanged_in_place(path, data, size))
        return true;
    if (!write_staged_copy(path, data, size))
        return false;
    state.staged[path] = false;
    // The record's proof of the member, taken from the very bytes staged,
    // so that the commit need not read the staged copy back.
    state.proofs[path] = proof_of(data, size);
    if (!may_be_unchanged || size > UNCHANGED_CHECK_LIMIT)
        state.staged_bytes.erase(path);
    else if (owner)
    {
        // The owner takes the room of a copy staged before, if any.
        tag_buffer& kept = state.staged_bytes[path];
        kept.swap(*owner);
        owner->clear();
    }
    else
        state.staged_bytes[path].assign(data, size);
    return true;
}
} // namespace

bool write_family_bytes(const std::string& path, const unsigned char* data, size_t size,
                        bool may_be_unchanged)
{
    return stage_family_bytes(path, data, size, may_be_unchanged, nullptr);
}

tag_buffer& family_file_buffer(const std::string& path)
{
    static tag_buffer outside_family;
    if (!save_family_open())
    {
        outside_family.clear();
        return outside_family;
    }
    family_state& state = family();
    tag_buffer& room = state.rooms[path];
    room.clear();
    // Before the file's first commit in this process, room for the file in
    // place as it was read or committed, and a little more, so that the
    // file made again is made without growing.
    const auto known = state.committed.find(path);
    if (known != state.committed.end() && known->second.size > 0)
    {
        const size_t size = static_cast<size_t>(known->second.size);
        if (room.capacity() < size)
            room.reserve(size + size / 4 + 4096);
    }
    return room;
}

bool write_family_buffer(const std::string& path, tag_buffer& bytes, bool may_be_unchanged)
{
    return stage_family_bytes(path, bytes.data(), bytes.size(), may_be_unchanged, &bytes);
}

bool family_file_unchanged(const std::string& path)
{
    const family_state& state = family();
    if (!state.open || state.staged.count(path))
        return false;
    const auto known = state.committed.find(path);
    struct stat st;
    return known != state.committed.end() && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)
           && same_file(known->second, st);
}

void note_family_file_read(const std::string& path)
{
    family_state& state = family();
    // The file as the descriptor it was read through showed it, when it
    // was just read whole (a regular file, then): the bytes read are those
    // of that file, even should another have been renamed over it since.
    // Else the file the name holds now.
    struct stat st;
    const bool read_whole = take_last_whole_read(path, st);
    if (state.staged.count(path) || (!read_whole && lstat(path.c_str(), &st) != 0)
        || !S_ISREG(st.st_mode))
    {
        state.committed.erase(path);
        return;
    }
    const auto known = state.committed.find(path);
    if (known != state.committed.end() && same_file(known->second, st))
        return; // the copy this process committed, bytes and all
    committed_copy& copy = state.committed[path];
    copy = committed_copy();
    copy.device = st.st_dev;
    copy.inode = st.st_ino;
    copy.size = st.st_size;
    copy.modified = st.st_mtim;
}

void adopt_staged_family_file(const std::string& path)
{
    struct stat st;
    if (save_family_open() && lstat(staged_family_path(path).c_str(), &st) == 0)
    {
        family().staged[path] = false;
        family().staged_bytes.erase(path);
        family().proofs.erase(path);
    }
}

void remove_family_file(const std::string& path)
{
    if (!save_family_open())
    {
        unlink(path.c_str());
        return;
    }
    unlink(staged_family_path(path).c_str());
    family().staged[path] = true;
    family().staged_bytes.erase(path);
    family().proofs.erase(path);
}

std::string family_read_path(const std::string& path)
{
    // A removal leaves no staged copy, so its staged name reads as missing.
    return family().staged.count(path) ? staged_family_path(path) : path;
}

void commit_save_family()
{
    family_state& state = family();
    if (!state.open || state.staged.empty())
        return;
    // A record in place is the commit: from here the next start finishes
    // the renames whatever happens to this process. It is written through a
    // fresh temporary renamed over its name, so a record at the name is
    // always whole (a kill before the rename leaves only a temporary, which
    // the next start removes with the staged files, keeping the last
    // generation) and a link planted there is replaced, never written
    // through. It names each written member's size and checksum, so that
    // the next start can tell a staged copy or a renamed file from any
    // other.
    const std::string record = save_family_record_path(state.name);
    std::string why;
    if (!no_directory_at(record, why))
        end_program(EXIT_SAVE_ERROR, false, "Unable to save: %s, not a regular file", why.c_str());
    std::string text = record_text(why);
    if (text.empty())
        end_program(EXIT_SAVE_ERROR, false, "Unable to save: %s", why.c_str());
    if (!write_bytes_atomically(record, text.data(), text.size()))
        end_program(EXIT_SAVE_ERROR, true, "Unable to open \"%s\" for writing", record.c_str());
    // The files replaced or removed, and at last the record, are let go of
    // by a worker: on a disk that discards freed blocks that is most of the
    // commit's time (see foundation/file_release.h).
    replaced_files replaced;
    for (const auto& entry : state.staged)
    {
        replaced.hold(entry.first);
        if (!apply_entry(entry.first, entry.second))
            end_program(EXIT_SAVE_ERROR, true, "Unable to rename \"%s\"",
                        staged_family_path(entry.first).c_str());
        note_committed(entry.first, entry.second);
    }
    state.staged.clear();
    state.staged_bytes.clear();
    state.proofs.clear();
    // A record left in place would take the next generation's staged files,
    // whole or not, for its own at the next start.
    replaced.hold(record);
    if (unlink(record.c_str()) != 0 && errno != ENOENT)
        end_program(EXIT_SAVE_ERROR, true, "Unable to remove \"%s\"", record.c_str());
}

family_recovery recover_save_family_files(const std::string& name)
{
    family_recovery outcome;
    const std::string record = save_family_record_path(name);
    std::string why;
    // A directory at the record's name could never be replaced: every save
    // would fail. The start is refused and the files stay as they are.
    if (!no_directory_at(record, why))
    {
        outcome.refusal =
            "The save commit record " + why + ", not a regular file; move it away to play.";
        return outcome;
    }
    struct stat st;
    if (lstat(record.c_str(), &st) == 0)
    {
        std::string text;
        std::vector<record_entry> entries;
        const bool readable = read_record(record, text);
        if (!readable || !parse_record(name, text, entries))
        {
            // Never whole at a start without harm done to it after its
            // commit (a kill cannot make one): what it still shows decides.
            outcome = salvage_record(name, record, readable ? text : std::string());
            if (!outcome.refusal.empty())
                return outcome;
        }
        else if (!(why = directory_in_the_way(entries)).empty())
        {
            // No save makes one: moving it loses nothing of the save.
            outcome.refusal = "The save commit record " + quoted(record) + " cannot be finished: "
                              + why
                              + ". The files are left as they are. To play, move the directory "
                                "out of the save folder: no save makes one, and the save holds "
                                "nothing of it.";
            return outcome;
        }
        else if (!(why = check_entries(entries)).empty())
        {
            // Every entry is checked before any is applied. A staged copy
            // or a renamed file that is not the one the record names (a
            // power loss before the data reached the disk, a bad sector)
            // leaves the generation before whole while no rename is done;
            // after, the start stops with every file as it was, naming
            // what to move to play.
            if (std::any_of(entries.begin(), entries.end(),
                            [](const record_entry& entry)
                            { return !entry.removal && !is_staged(entry); }))
            {
                outcome.refusal = unfinished_refusal(record, entries, why);
                return outcome;
            }
            outcome.warning = set_aside_unfinished(record, entries, why);
        }
        else
        {
            for (const record_entry& entry : entries)
                if (!apply_entry(entry.path, entry.removal))
                {
                    // The record stays for the next start to finish, with
                    // the staged copies it still needs.
                    end_program(EXIT_SAVE_ERROR, true, "Unable to rename \"%s\"",
                                staged_family_path(entry.path).c_str());
                }
            unlink(record.c_str());
        }
    }
    remove_leftovers(name, true);
    return outcome;
}

std::string recover_save_family(const std::string& name)
{
    const family_recovery outcome = recover_save_family_files(name);
    if (!outcome.refusal.empty())
        end_program(EXIT_SAVE_ERROR, false, "%s", outcome.refusal.c_str());
    return outcome.warning;
}

void remove_save_family_leftovers(const std::string& name)
{
    close_save_family();
    unlink(save_family_record_path(name).c_str());
    remove_leftovers(name, false);
}
