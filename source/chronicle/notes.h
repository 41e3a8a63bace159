// The notes journal: what happened when and where in the game. Many
// subsystems report events through make_journal_note and
// record_journal_note; the character dump, the notes screen and the ".nts"
// side file of a save read the journal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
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

// The journal's store: the notes' numbers side by side in one list, and
// their texts one after another in one buffer, each after its 32-bit length
// (high byte first) as the ".nts" file holds them, so that a journal of
// thousands of notes is two blocks of memory, reading or copying it
// allocates no block per note, and a note's texts are read and written as
// one run of bytes. Its notes are read as note_view values.
class journal_store
{
    // One note: its numbers, and where its texts lie in the buffer (the
    // name, the place and the description, in that order, each after its
    // length).
    struct record
    {
        int32_t type;
        int32_t first;
        int32_t second;
        int32_t turn;
        uint16_t packed_place;
        uint32_t text_at;
        uint32_t name_size;
        uint32_t place_size;
        uint32_t desc_size;
    };

public:
    // The bytes of a note's three texts' lengths, which the store keeps
    // with the texts (`text_bytes` counts them).
    static constexpr size_t TEXT_LENGTH_BYTES = 3 * 4;
    // The memory one note takes in the store past its texts' bytes: its
    // record and the texts' lengths.
    static constexpr size_t RECORD_BYTES = sizeof(record) + TEXT_LENGTH_BYTES;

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

    size_t size() const { return _records.size(); }
    bool empty() const { return _records.empty(); }
    note_view operator[](size_t i) const;
    note_view back() const { return (*this)[_records.size() - 1]; }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, _records.size()); }

    // Room for `notes` more notes with `text_bytes` more bytes of text.
    void reserve(size_t notes, size_t text_bytes);
    void push_back(const note_view& note);
    // A note whose texts lie, each after its length, in the run of bytes
    // from `texts` (as the ".nts" file holds them).
    void push_back_run(const note_view& note, const unsigned char* texts);
    // As push_back_run for each note and its run in turn, the texts' room
    // made once for all of them.
    void push_back_runs(const std::vector<note_view>& notes,
                        const std::vector<const unsigned char*>& runs);
    // Keeps the first `count` notes (fewer or as many as there are).
    void resize(size_t count);
    void clear();
    // Takes the other store's notes after its own, leaving the other empty.
    void append(journal_store&& other);

    // The bytes of the notes' texts, with their lengths.
    size_t text_bytes() const { return _texts.size(); }
    // The run of the note's texts, each after its length, and its size.
    const char* text_run(size_t i) const { return _texts.data() + _records[i].text_at; }
    size_t text_run_size(size_t i) const
    {
        const record& kept = _records[i];
        return 12 + kept.name_size + kept.place_size + kept.desc_size;
    }
    // Touched by every change of the store, a copy and an assignment too.
    uint64_t stamp() const { return _changes.value(); }

private:
    std::vector<record> _records;
    std::vector<char> _texts;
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
// The ".nts" side file of a save: a version, a count and the notes. The
// reader appends what it reads to the journal; a file of another version is
// left unread.
void save_notes(tag_writer& th);
void load_notes(tag_reader& th);
// Reads a ".nts" file whole; a missing file reads nothing. A damaged file
// (counts or lengths past its end) leaves the journal as it was before the
// call, with a start-up warning, and gives false.
bool load_notes_file(const std::string& path);
