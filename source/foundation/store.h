// The typed property store: YorelStoreValue, a cell holding one value of one
// of ten types; StoreHashTable, cells by text key; StoreVector, a bounded
// sequence of cells. Items and levels carry a table each, and all three write
// themselves into save and level files with the persistence encoding.
// An item value (SV_ITEM) is kept as a store_value_object
// (foundation/store_value_object.h), which the item code implements; the
// store itself knows no item.
//
// Misuse (reading a cell as a type it does not hold, changing a locked value,
// erasing a protected cell) fails an assertion. Reading from a file is
// different: damaged input marks the reader damaged and leaves the target in
// its born state, never an assertion.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/coord.h"

class store_value_object;
class tag_writer;
class tag_reader;
class StoreHashTable;
class StoreVector;

enum store_val_type
{
    SV_NONE = 0,
    SV_BOOL,
    SV_BYTE,
    SV_SHORT,
    SV_LONG,
    SV_FLOAT,
    SV_STR,
    SV_COORD,
    SV_ITEM,
    SV_HASH,
    SV_VEC,
    NUM_STORE_VAL_TYPES
};

enum store_flag_type
{
    SFLAG_UNSET = 1 << 0,
    SFLAG_CONST_VAL = 1 << 1,
    SFLAG_CONST_TYPE = 1 << 2,
    SFLAG_NO_ERASE = 1 << 3
};
typedef unsigned char store_flags;

constexpr int VEC_MAX_SIZE = 255;

// Texts and keys are read back with this limit, so they keep at most 999
// characters; they are cut the same way when written, so a round trip is
// exact.
constexpr int STORE_STRING_LIMIT = 1000;

class YorelStoreValue
{
public:
    YorelStoreValue();
    YorelStoreValue(const YorelStoreValue& other);
    YorelStoreValue(store_flags flags, store_val_type type);
    explicit YorelStoreValue(bool val);
    explicit YorelStoreValue(int8_t val);
    explicit YorelStoreValue(int16_t val);
    explicit YorelStoreValue(int32_t val);
    explicit YorelStoreValue(float val);
    explicit YorelStoreValue(const std::string& val);
    explicit YorelStoreValue(const char* val);
    explicit YorelStoreValue(const coord_def& val);
    // A copy of the value, of type SV_ITEM.
    explicit YorelStoreValue(const store_value_object& val);
    explicit YorelStoreValue(const StoreHashTable& val);
    explicit YorelStoreValue(const StoreVector& val);
    ~YorelStoreValue();

    store_val_type get_type() const { return static_cast<store_val_type>(type); }
    store_flags get_flags() const { return flags; }
    store_flags set_flags(store_flags f);
    store_flags unset_flags(store_flags f);

    // Writing accessors: create, convert or replace the payload.
    bool& get_bool();
    int8_t& get_byte();
    int16_t& get_short();
    int32_t& get_long();
    float& get_float();
    std::string& get_string();
    coord_def& get_coord();
    // The SV_ITEM value (a blank item made anew if the cell held none).
    store_value_object& get_object();
    StoreHashTable& get_table();
    StoreVector& get_vector();

    // Reading accessors: a set cell of exactly that type.
    bool get_bool() const;
    int8_t get_byte() const;
    int16_t get_short() const;
    int32_t get_long() const;
    float get_float() const;
    std::string get_string() const;
    coord_def get_coord() const;
    const store_value_object& get_object() const;
    const StoreHashTable& get_table() const;
    const StoreVector& get_vector() const;

    // Reading conversions; the integer ones accept any integer cell.
    explicit operator bool() const;
    explicit operator int8_t() const;
    explicit operator int16_t() const;
    explicit operator int32_t() const;
    explicit operator float() const;
    explicit operator std::string() const;
    explicit operator coord_def() const;

    YorelStoreValue& operator=(const YorelStoreValue& other);
    YorelStoreValue& operator=(bool val);
    YorelStoreValue& operator=(int8_t val);
    YorelStoreValue& operator=(int16_t val);
    YorelStoreValue& operator=(int32_t val);
    YorelStoreValue& operator=(float val);
    YorelStoreValue& operator=(const std::string& val);
    YorelStoreValue& operator=(const char* val);
    YorelStoreValue& operator=(const coord_def& val);
    YorelStoreValue& operator=(const store_value_object& val);
    YorelStoreValue& operator=(const StoreHashTable& val);
    YorelStoreValue& operator=(const StoreVector& val);

    YorelStoreValue& operator+=(const std::string& val);

    // Byte, short and long cells only; both forms yield the value after.
    YorelStoreValue& operator++();
    YorelStoreValue& operator--();
    YorelStoreValue operator++(int);
    YorelStoreValue operator--(int);

    YorelStoreValue& operator[](const std::string& key);
    const YorelStoreValue& operator[](const std::string& key) const;
    YorelStoreValue& operator[](int index);
    const YorelStoreValue& operator[](int index) const;

    void unset(bool force = false);

    StoreHashTable& new_table(store_val_type type = SV_NONE, store_flags default_flags = 0);
    StoreVector& new_vector(store_val_type type = SV_NONE, store_flags default_flags = 0);

    void write(tag_writer& th) const;
    // Into a cell in its default state; damaged input leaves it so.
    void read(tag_reader& th);

private:
    int type;
    store_flags flags;
    union
    {
        bool boolean;
        int8_t byte;
        int16_t _short;
        int32_t _int;
        float _float;
        void* ptr;
    } val;

    void _clear_payload();
    void _copy_payload(const YorelStoreValue& other);
    void _check_writable() const;
    void _convert_numeric(store_val_type to);
    void* _owned(store_val_type to);
    void _step(int delta);

    friend class StoreHashTable;
    friend class StoreVector;
    friend struct store_reading;
    friend struct store_writing;
    friend struct store_checks;
};

class StoreHashTable
{
public:
    typedef std::map<std::string, YorelStoreValue> hash_map_type;
    typedef hash_map_type::iterator iterator;
    typedef hash_map_type::const_iterator const_iterator;

    StoreHashTable();
    explicit StoreHashTable(store_flags default_flags);
    StoreHashTable(store_val_type type, store_flags default_flags);
    StoreHashTable(const StoreHashTable& other);
    StoreHashTable& operator=(const StoreHashTable& other);
    ~StoreHashTable();
    // Exchanges the whole tables, as two copies would, without copying.
    void swap(StoreHashTable& other);

    unsigned char size() const { return static_cast<unsigned char>(hash_map.size()); }
    bool empty() const { return hash_map.empty(); }
    // Empty, untyped and with no default flags: as a table is born.
    bool is_blank() const { return hash_map.empty() && type == SV_NONE && default_flags == 0; }

    store_val_type get_type() const;
    store_flags get_default_flags() const;
    store_flags set_default_flags(store_flags flags);
    store_flags unset_default_flags(store_flags flags);

    bool exists(const std::string& key) const;
    // The key's cell, or null when there is none: exists and get_value in
    // one look-up.
    const YorelStoreValue* find(const std::string& key) const;
    const YorelStoreValue& get_value(const std::string& key) const;
    const YorelStoreValue& operator[](const std::string& key) const;
    YorelStoreValue& operator[](const std::string& key);
    void erase(const std::string& key);
    void clear();

    // The iterators that can change cells check every cell; the const ones,
    // like get_type and get_default_flags, only the table's own fields.
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    void write(tag_writer& th) const;
    // Into a born table (empty, untyped, default flags 0); damaged input
    // leaves it born.
    void read(tag_reader& th);

    // The table's consistency: every entry keyed, typed and set, and every
    // table and vector nested in it sound too.
    void assert_validity() const;
    // The same checks of the table's own entries, answered instead of
    // asserted, for the readers that run while a crash is reported.
    bool is_sound() const;

private:
    int type;
    store_flags default_flags;
    hash_map_type hash_map;

    // The checks of assert_validity, of the table's own entries alone
    // unless `nested`.
    void check_entries(bool nested) const;

    friend struct store_reading;
    friend struct store_writing;
};

class StoreVector
{
public:
    typedef std::vector<YorelStoreValue> vector_type;
    typedef vector_type::iterator iterator;
    typedef vector_type::const_iterator const_iterator;

    StoreVector();
    StoreVector(store_flags default_flags, int max_size);
    StoreVector(store_val_type type, store_flags default_flags, int max_size);
    StoreVector(const StoreVector& other);
    StoreVector& operator=(const StoreVector& other);
    ~StoreVector();

    unsigned char size() const { return static_cast<unsigned char>(vector.size()); }
    bool empty() const { return vector.empty(); }
    int get_max_size() const { return max_size; }
    void set_max_size(int n);
    // The cells allocated; a vector read from a file holds no more than its
    // record's size.
    size_t capacity() const { return vector.capacity(); }

    store_val_type get_type() const;
    store_flags get_default_flags() const;
    store_flags set_default_flags(store_flags flags);
    store_flags unset_default_flags(store_flags flags);

    const YorelStoreValue& get_value(int index) const;
    YorelStoreValue& get_value(int index);
    const YorelStoreValue& operator[](int index) const;
    YorelStoreValue& operator[](int index);

    void push_back(const YorelStoreValue& val);
    void insert(int index, const YorelStoreValue& val);
    void pop_back();
    void erase(int index);
    void clear();
    void resize(int n);

    // As the table's: the const iterators, get_type and get_default_flags
    // check the vector's own fields, not its cells.
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    void write(tag_writer& th) const;
    // Into a born vector (also unbounded); damaged input leaves it born.
    void read(tag_reader& th);

    // The vector's bounds, and every table and vector nested in it sound.
    void assert_validity() const;

private:
    int type;
    store_flags default_flags;
    int max_size;
    vector_type vector;

    void _prepare_element(YorelStoreValue& val) const;
    // The vector's own fields sound: its flags and bounds.
    void check_bounds() const;
    // The checks of assert_validity, of the vector's own cells alone unless
    // `nested`.
    void check_cells(bool nested) const;

    friend struct store_reading;
    friend struct store_writing;
};

// Reads a table record into a born table for a record nested depth levels
// deep in the store (an item's props); false and the reader marked damaged
// when the record is damaged or nested too deep.
bool read_store_table(tag_reader& th, StoreHashTable& table, int depth);
// When the next record is an empty table that may be read at this depth,
// reads it and returns true; otherwise reads nothing (read_store_table then
// reads or refuses it).
bool skip_empty_store_table(tag_reader& th, int depth);
