// The notes journal: what happened when and where in the game. Many
// subsystems report events through make_journal_note and
// record_journal_note; the character dump, the notes screen and the ".nts"
// side file of a save read the journal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/change_stamp.h"
#include "player/journal.h"

struct note_view;

struct journal_note
{
    // Stamps the note with the turn and the place of the moment, as
    // make_journal_note does, and leaves everything else empty.
    journal_note();
    // A note with every field empty, for a reader to fill.
    struct unstamped
    {
    };
    explicit journal_note(unstamped) {}
    // A copy of a note the journal keeps.
    journal_note(const note_view& kept);

    int type = 0;
    int first = 0;
    int second = 0;
    int turn = 0;
    uint16_t packed_place = 0;
    // The abbreviated name of the portal vault the note was made in.
    std::string place_text;
    std::string name;
    std::string desc;
};

// A note as the journal keeps it: its numbers, and its texts where the
// journal holds them, valid until the journal next changes. A journal_note
// is read as one too.
struct note_view
{
    int type = 0;
    int first = 0;
    int second = 0;
    int turn = 0;
    uint16_t packed_place = 0;
    std::string_view place_text;
    std::string_view name;
    std::string_view desc;

    note_view() = default;
    note_view(const journal_note& note)
        : type(note.type), first(note.first), second(note.second), turn(note.turn),
          packed_place(note.packed_place), place_text(note.place_text), name(note.name),
          desc(note.desc)
    {
    }
};

// The journal's store: the notes as the ".nts" file holds them, one after
// another in one buffer behind room for the file's version and count (each
// note its five numbers, then its three texts after their 32-bit lengths,
// high byte first), and where each note starts. A restore keeps the bytes it
// read and only finds where its notes start; a save writes them as one run;
// a journal of thousands of notes is two blocks of memory. The buffer's
// size is its room, of which the notes take the first bytes, so that room
// is never filled twice: a restore reads the file over the room an emptied
// store hands over. Its notes are read as note_view values.
class journal_store
{
    // Leaves a number it makes without a value: a restore sizes the list of
    // starts and then writes each, with no zeros written first.
    template <typename T> struct unfilled_allocator : std::allocator<T>
    {
        template <typename U> struct rebind
        {
            using other = unfilled_allocator<U>;
        };
        unfilled_allocator() = default;
        template <typename U> unfilled_allocator(const unfilled_allocator<U>&) {}
        template <typename U> void construct(U* at) { ::new (static_cast<void*>(at)) U; }
        template <typename U, typename... Args> void construct(U* at, Args&&... args)
        {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };

public:
    // Where each note starts in the buffer.
    using start_list = std::vector<uint32_t, unfilled_allocator<uint32_t>>;

    // The file's version and count, whose room leads the buffer.
    static constexpr size_t HEAD_BYTES = 8;
    // A note's five numbers: type, turn, place, first and second.
    static constexpr size_t NUMBER_BYTES = 4 + 4 + 2 + 4 + 4;
    // The bytes of a note's three texts' lengths (`text_bytes` counts them).
    static constexpr size_t TEXT_LENGTH_BYTES = 3 * 4;
    // The memory a note is counted as taking past its texts' bytes, for the
    // journal's memory bound; what it takes (its start, its numbers and its
    // texts' lengths) is less.
    static constexpr size_t RECORD_BYTES = 48;

    class iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = note_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const note_view*;
        using reference = note_view;

        iterator(const journal_store* store, size_t at) : _store(store), _at(at) {}
        note_view operator*() const { return (*_store)[_at]; }
        iterator& operator++()
        {
            ++_at;
            return *this;
        }
        iterator operator++(int)
        {
            iterator was = *this;
            ++_at;
            return was;
        }
        iterator& operator--()
        {
            --_at;
            return *this;
        }
        iterator& operator+=(difference_type n)
        {
            _at += n;
            return *this;
        }
        iterator operator+(difference_type n) const { return iterator(_store, _at + n); }
        difference_type operator-(const iterator& other) const
        {
            return static_cast<difference_type>(_at) - static_cast<difference_type>(other._at);
        }
        note_view operator[](difference_type n) const { return (*_store)[_at + n]; }
        bool operator==(const iterator& other) const { return _at == other._at; }
        bool operator!=(const iterator& other) const { return _at != other._at; }
        bool operator<(const iterator& other) const { return _at < other._at; }

    private:
        const journal_store* _store;
        size_t _at;
    };

    size_t size() const { return _starts.size(); }
    bool empty() const { return _starts.empty(); }
    note_view operator[](size_t i) const;
    note_view back() const { return (*this)[_starts.size() - 1]; }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, _starts.size()); }

    void push_back(const note_view& note);
    // Keeps the first `count` notes (fewer or as many as there are).
    void resize(size_t count);
    void clear();
    // Takes the other store's notes after its own, leaving the other empty.
    void append(journal_store&& other);
    // Replaces the notes with those of the first `size` bytes of `bytes`,
    // the head's room first, each note starting at its offset in `starts`
    // (ascending, the first at HEAD_BYTES), the last ending at `size`. The
    // caller has checked that they lie so.
    void assign(std::vector<unsigned char>&& bytes, size_t size, start_list&& starts);
    // Empties the store and hands over its buffer, its size the room, for a
    // read that fills a store again.
    std::vector<unsigned char> take_room();

    // The bytes of the notes' texts, with their lengths.
    size_t text_bytes() const
    {
        return _starts.empty() ? 0 : _size - HEAD_BYTES - NUMBER_BYTES * _starts.size();
    }
    // The first `count` notes as the file holds them, and their size; the
    // store has notes.
    const unsigned char* note_bytes() const { return _bytes.data() + HEAD_BYTES; }
    size_t note_bytes_size(size_t count) const
    {
        return count == 0 ? 0 : (count < _starts.size() ? _starts[count] : _size) - HEAD_BYTES;
    }
    // Touched by every change of the store, a copy and an assignment too.
    uint64_t stamp() const { return _changes.value(); }

private:
    // Room for `count` more bytes after the notes, the buffer grown when it
    // has none; the old buffer is dropped only after `fill` wrote them, for
    // a note whose texts lie in it.
    template <typename Fill> void extend(size_t count, Fill fill);

    std::vector<unsigned char> _bytes;
    // The bytes the head and the notes take.
    size_t _size = 0;
    start_list _starts;
    change_stamp _changes;
};

// The most bytes of a ".nts" file, far more than any game's journal fills.
// The journal holds no more notes than such a file takes: a note that would
// pass it is dropped.
constexpr uintmax_t MAX_NOTES_FILE_BYTES = 64 * 1024 * 1024;
// The most memory the journal's notes hold, each counted by its record in
// the store and its texts' bytes (`journal_note_memory_bytes`), far more
// than any game's journal fills: a note that would pass it is dropped,
// whether a hook takes it in play or a restore reads it.
constexpr uintmax_t MAX_NOTES_MEMORY_BYTES = 4 * 1024 * 1024;
uintmax_t journal_note_memory_bytes(const note_view& note);
// The memory the journal's notes hold now.
uintmax_t journal_memory_bytes();

// The journal in the order the notes were taken; only a restore adds notes
// in another way.
extern journal_store journal_notes;
// A value that changes whenever the journal does (foundation/change_stamp.h):
// with every note recorded, every restore, and every other change of the
// store.
uint64_t journal_notes_stamp();

// A note of the kind with its numbers and texts, stamped with the turn, the
// place and, in a portal vault, its abbreviation.
journal_note make_journal_note(int type, int first, int second, const std::string& name,
                               const std::string& desc);
// Keeps a copy of the note while notes are taken and the note is worth
// keeping under the note options (or `force` is set).
void record_journal_note(const journal_note& note, bool force = false);

// The note as text: the turn column, the place column and the note's own
// text, each when asked for, in that order.
std::string describe_note(const note_view& note, bool when = true, bool where = true,
                          bool what = true);

// -1 when the god's power has no text; else how many of the god's powers
// below it have one.
int god_power_ordinal(int god, int power);

// Asks for a note and keeps it in the journal (the note command).
void make_user_note();

// The journal as the records ask for it (player/journal.h): a note worth
// keeping is kept; start-up installs it.
class notes_journal : public journal_interface
{
public:
    void take_note(int type, int first, int second, const std::string& name,
                   const std::string& desc) override;
};

class tag_writer;
class tag_reader;
enum class whole_file_read;
// The ".nts" side file of a save: a version, a count and the notes. The
// reader appends what it reads to the journal; a file of another version is
// left unread.
void save_notes(tag_writer& th);
void load_notes(tag_reader& th);
// Reads a ".nts" file whole; a missing file reads nothing. A damaged file
// (counts or lengths past its end) leaves the journal as it was before the
// call, with a start-up warning, and gives false.
bool load_notes_file(const std::string& path);
// The same over the outcome and bytes of a read of the file at `path`
// already made (within MAX_NOTES_FILE_BYTES) into `content`, which the
// journal may keep.
bool load_notes_bytes(const std::string& path, whole_file_read got,
                      std::vector<unsigned char>& content);
