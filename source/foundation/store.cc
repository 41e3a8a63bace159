// The typed property store: cells, tables and vectors, and their persistence.
#include "foundation/store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#include "foundation/debug.h"
#include "foundation/store_value_object.h"
#include "foundation/tags.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

// The one factory of item values; none until the item code registers it.
static const store_value_factory* store_item_factory = nullptr;

void register_store_item_factory(const store_value_factory* factory)
{
    store_item_factory = factory;
}

// An item value kept or read without its code would be lost: a missing
// factory only hides that the item code was left out of the program.
std::unique_ptr<store_value_object> make_blank_store_item()
{
    if (!store_item_factory)
    {
        crash_with_message("property store: no factory of item values is registered (the save "
                           "files' item encoding registers it)\n");
    }
    return store_item_factory->make_blank();
}

static store_value_object* object_at(void* ptr) { return static_cast<store_value_object*>(ptr); }

#define CHECK_TYPE(t) ASSERT(type == (t))

static std::string _trimmed(const std::string& s)
{
    const char* blanks = " \t\n\r";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

static bool _is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The same as s == _trimmed(s), without making the trimmed copy: the empty
// text, or one that neither starts nor ends with a blank.
static bool _is_trimmed(const std::string& s)
{
    return s.empty() || (!_is_blank(s.front()) && !_is_blank(s.back()));
}

// A float truncated toward zero and saturated at the bounds of the target
// width, so that a huge or not-a-number float never overflows a conversion.
static int32_t _float_to_int(float f, int32_t lo, int32_t hi)
{
    if (std::isnan(f))
        return 0;
    const double t = std::trunc(static_cast<double>(f));
    if (t <= lo)
        return lo;
    if (t >= hi)
        return hi;
    return static_cast<int32_t>(t);
}

//////////////////////////////////////////////////////////////////////////
// YorelStoreValue

YorelStoreValue::YorelStoreValue() : type(SV_NONE), flags(SFLAG_UNSET) { val.ptr = nullptr; }

YorelStoreValue::YorelStoreValue(store_flags _flags, store_val_type _type)
    : type(_type), flags(_flags)
{
    ASSERT(type >= SV_NONE && type < NUM_STORE_VAL_TYPES);
    ASSERT(!(flags & SFLAG_UNSET));
    flags |= SFLAG_UNSET;
    val.ptr = nullptr;
}

YorelStoreValue::YorelStoreValue(const YorelStoreValue& other)
{
    ASSERT(other.type >= SV_NONE && other.type < NUM_STORE_VAL_TYPES);
    type = other.type;
    flags = other.flags;
    _copy_payload(other);
}

#define STORE_VALUE_CTOR(T, TYPE, accessor)                                                        \
    YorelStoreValue::YorelStoreValue(T v) : type(TYPE), flags(SFLAG_UNSET)                         \
    {                                                                                              \
        val.ptr = nullptr;                                                                         \
        accessor() = v;                                                                            \
    }

STORE_VALUE_CTOR(bool, SV_BOOL, get_bool)
STORE_VALUE_CTOR(int8_t, SV_BYTE, get_byte)
STORE_VALUE_CTOR(int16_t, SV_SHORT, get_short)
STORE_VALUE_CTOR(int32_t, SV_LONG, get_long)
STORE_VALUE_CTOR(float, SV_FLOAT, get_float)
STORE_VALUE_CTOR(const std::string&, SV_STR, get_string)
STORE_VALUE_CTOR(const char*, SV_STR, get_string)
STORE_VALUE_CTOR(const coord_def&, SV_COORD, get_coord)
STORE_VALUE_CTOR(const StoreHashTable&, SV_HASH, get_table)
STORE_VALUE_CTOR(const StoreVector&, SV_VEC, get_vector)

// An item value: the store keeps a copy of it.
YorelStoreValue::YorelStoreValue(const store_value_object& v) : type(SV_ITEM), flags(0)
{
    val.ptr = v.clone().release();
}

YorelStoreValue::~YorelStoreValue() { unset(true); }

store_flags YorelStoreValue::set_flags(store_flags f)
{
    flags |= f;
    return flags;
}

store_flags YorelStoreValue::unset_flags(store_flags f)
{
    flags &= ~f;
    return flags;
}

// Frees an owned payload by the type the cell has; numbers become 0.
void YorelStoreValue::_clear_payload()
{
    switch (type)
    {
    case SV_STR:
        delete static_cast<std::string*>(val.ptr);
        break;
    case SV_COORD:
        delete static_cast<coord_def*>(val.ptr);
        break;
    case SV_ITEM:
        delete object_at(val.ptr);
        break;
    case SV_HASH:
        delete static_cast<StoreHashTable*>(val.ptr);
        break;
    case SV_VEC:
        delete static_cast<StoreVector*>(val.ptr);
        break;
    default:
        break;
    }
    val.ptr = nullptr;
}

void YorelStoreValue::_copy_payload(const YorelStoreValue& other)
{
    val.ptr = nullptr;
    if (other.flags & SFLAG_UNSET)
    {
        val = other.val;
        return;
    }
    switch (other.type)
    {
    case SV_STR:
        val.ptr = new std::string(*static_cast<const std::string*>(other.val.ptr));
        break;
    case SV_COORD:
        val.ptr = new coord_def(*static_cast<const coord_def*>(other.val.ptr));
        break;
    case SV_ITEM:
        val.ptr = object_at(other.val.ptr)->clone().release();
        break;
    case SV_HASH:
        val.ptr = new StoreHashTable(*static_cast<const StoreHashTable*>(other.val.ptr));
        break;
    case SV_VEC:
        val.ptr = new StoreVector(*static_cast<const StoreVector*>(other.val.ptr));
        break;
    default:
        val = other.val;
        break;
    }
}

void YorelStoreValue::unset(bool force)
{
    if (flags & SFLAG_UNSET)
        return;
    if (force)
        flags &= ~SFLAG_NO_ERASE;
    ASSERT(!(flags & SFLAG_NO_ERASE));
    if (type == SV_NONE)
        ASSERT(false);
    _clear_payload();
    flags |= SFLAG_UNSET;
}

void YorelStoreValue::_check_writable() const
{
    ASSERT((flags & SFLAG_UNSET) || !(flags & SFLAG_CONST_VAL));
}

void YorelStoreValue::_convert_numeric(store_val_type to)
{
    if (type == to)
    {
        flags &= ~SFLAG_UNSET;
        return;
    }
    if (type == SV_NONE)
    {
        type = to;
        val.ptr = nullptr;
        flags &= ~SFLAG_UNSET;
        return;
    }
    ASSERT(!(flags & SFLAG_CONST_TYPE));

    // Widen the old value, then narrow it to the new width.
    bool is_float = false;
    int32_t i = 0;
    float f = 0;
    switch (type)
    {
    case SV_BOOL:
        i = val.boolean ? 1 : 0;
        break;
    case SV_BYTE:
        i = val.byte;
        break;
    case SV_SHORT:
        i = val._short;
        break;
    case SV_LONG:
        i = val._int;
        break;
    case SV_FLOAT:
        is_float = true;
        f = val._float;
        break;
    default:
        ASSERT(false);
    }

    val.ptr = nullptr;
    switch (to)
    {
    case SV_BOOL:
        val.boolean = is_float ? f != 0 : i != 0;
        break;
    case SV_BYTE:
        if (is_float)
            i = _float_to_int(f, INT16_MIN, INT16_MAX);
        val.byte = static_cast<int8_t>(static_cast<uint8_t>(i & 0xFF));
        break;
    case SV_SHORT:
        if (is_float)
            i = _float_to_int(f, INT16_MIN, INT16_MAX);
        val._short = static_cast<int16_t>(static_cast<uint16_t>(i & 0xFFFF));
        break;
    case SV_LONG:
        if (is_float)
            i = _float_to_int(f, INT32_MIN, INT32_MAX);
        val._int = i;
        break;
    case SV_FLOAT:
        val._float = static_cast<float>(i);
        break;
    default:
        ASSERT(false);
    }
    type = to;
    flags &= ~SFLAG_UNSET;
}

bool& YorelStoreValue::get_bool()
{
    _check_writable();
    _convert_numeric(SV_BOOL);
    return val.boolean;
}

int8_t& YorelStoreValue::get_byte()
{
    _check_writable();
    _convert_numeric(SV_BYTE);
    return val.byte;
}

int16_t& YorelStoreValue::get_short()
{
    _check_writable();
    _convert_numeric(SV_SHORT);
    return val._short;
}

int32_t& YorelStoreValue::get_long()
{
    _check_writable();
    _convert_numeric(SV_LONG);
    return val._int;
}

float& YorelStoreValue::get_float()
{
    _check_writable();
    _convert_numeric(SV_FLOAT);
    return val._float;
}

// Returns the owned object of type `to`, made anew unless the cell already
// holds a set one; whatever else the cell held is discarded.
void* YorelStoreValue::_owned(store_val_type to)
{
    _check_writable();
    if (type == to && !(flags & SFLAG_UNSET))
        return val.ptr;
    if (type != SV_NONE)
        unset(false);
    _clear_payload();
    switch (to)
    {
    case SV_STR:
        val.ptr = new std::string;
        break;
    case SV_COORD:
        val.ptr = new coord_def;
        break;
    case SV_ITEM:
        val.ptr = make_blank_store_item().release();
        break;
    case SV_HASH:
        val.ptr = new StoreHashTable;
        break;
    case SV_VEC:
        val.ptr = new StoreVector;
        break;
    default:
        ASSERT(false);
    }
    type = to;
    flags &= ~SFLAG_UNSET;
    return val.ptr;
}

std::string& YorelStoreValue::get_string() { return *static_cast<std::string*>(_owned(SV_STR)); }

coord_def& YorelStoreValue::get_coord() { return *static_cast<coord_def*>(_owned(SV_COORD)); }

store_value_object& YorelStoreValue::get_object() { return *object_at(_owned(SV_ITEM)); }

StoreHashTable& YorelStoreValue::get_table()
{
    return *static_cast<StoreHashTable*>(_owned(SV_HASH));
}

StoreVector& YorelStoreValue::get_vector() { return *static_cast<StoreVector*>(_owned(SV_VEC)); }

bool YorelStoreValue::get_bool() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_BOOL);
    return val.boolean;
}

int8_t YorelStoreValue::get_byte() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_BYTE);
    return val.byte;
}

int16_t YorelStoreValue::get_short() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_SHORT);
    return val._short;
}

int32_t YorelStoreValue::get_long() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_LONG);
    return val._int;
}

float YorelStoreValue::get_float() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_FLOAT);
    return val._float;
}

std::string YorelStoreValue::get_string() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_STR);
    return *static_cast<const std::string*>(val.ptr);
}

coord_def YorelStoreValue::get_coord() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_COORD);
    return *static_cast<const coord_def*>(val.ptr);
}

const store_value_object& YorelStoreValue::get_object() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_ITEM);
    return *object_at(val.ptr);
}

const StoreHashTable& YorelStoreValue::get_table() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_HASH);
    return *static_cast<const StoreHashTable*>(val.ptr);
}

const StoreVector& YorelStoreValue::get_vector() const
{
    ASSERT(!(flags & SFLAG_UNSET));
    CHECK_TYPE(SV_VEC);
    return *static_cast<const StoreVector*>(val.ptr);
}

YorelStoreValue::operator bool() const { return get_bool(); }

YorelStoreValue::operator float() const { return get_float(); }

YorelStoreValue::operator std::string() const { return get_string(); }

YorelStoreValue::operator coord_def() const { return get_coord(); }

// Any integer cell, narrowed to its low bits or sign-extended.
static int32_t _integer_value(const YorelStoreValue& cell)
{
    switch (cell.get_type())
    {
    case SV_BYTE:
        return cell.get_byte();
    case SV_SHORT:
        return cell.get_short();
    case SV_LONG:
        return cell.get_long();
    default:
        ASSERT(false);
    }
}

YorelStoreValue::operator int8_t() const
{
    return static_cast<int8_t>(static_cast<uint8_t>(_integer_value(*this) & 0xFF));
}

YorelStoreValue::operator int16_t() const
{
    return static_cast<int16_t>(static_cast<uint16_t>(_integer_value(*this) & 0xFFFF));
}

YorelStoreValue::operator int32_t() const { return _integer_value(*this); }

YorelStoreValue& YorelStoreValue::operator=(const YorelStoreValue& other)
{
    if (&other == this)
        return *this;
    ASSERT(other.type >= SV_NONE && other.type < NUM_STORE_VAL_TYPES);
    ASSERT(other.type != SV_NONE || type == SV_NONE);
    if (!(flags & SFLAG_UNSET) && (flags & SFLAG_CONST_TYPE))
        ASSERT(type == SV_NONE || type == other.type);

    // The copy is made first: the other cell may live inside this one's
    // payload (`cell = cell["a"]`), which the swap then releases with the
    // copy's destruction.
    YorelStoreValue copy(other);
    std::swap(type, copy.type);
    std::swap(flags, copy.flags);
    std::swap(val, copy.val);
    return *this;
}

#define STORE_VALUE_ASSIGN(T, accessor)                                                            \
    YorelStoreValue& YorelStoreValue::operator=(T v)                                               \
    {                                                                                              \
        accessor() = v;                                                                            \
        return *this;                                                                              \
    }

STORE_VALUE_ASSIGN(bool, get_bool)
STORE_VALUE_ASSIGN(int8_t, get_byte)
STORE_VALUE_ASSIGN(int16_t, get_short)
STORE_VALUE_ASSIGN(int32_t, get_long)
STORE_VALUE_ASSIGN(float, get_float)

// An owned value may live inside this cell's own payload
// (`cell = cell["a"].get_string()`), which the accessor releases when the
// type changes: the value is copied first and moved in afterwards.
#define STORE_OWNED_ASSIGN(T, V, accessor)                                                         \
    YorelStoreValue& YorelStoreValue::operator=(T v)                                               \
    {                                                                                              \
        V copy(v);                                                                                 \
        accessor() = std::move(copy);                                                              \
        return *this;                                                                              \
    }

STORE_OWNED_ASSIGN(const std::string&, std::string, get_string)
STORE_OWNED_ASSIGN(const char*, std::string, get_string)
STORE_OWNED_ASSIGN(const coord_def&, coord_def, get_coord)
STORE_OWNED_ASSIGN(const StoreHashTable&, StoreHashTable, get_table)
STORE_OWNED_ASSIGN(const StoreVector&, StoreVector, get_vector)

YorelStoreValue& YorelStoreValue::operator=(const store_value_object& v)
{
    // The value may be one of this very store: copied first.
    std::unique_ptr<store_value_object> copy = v.clone();
    _owned(SV_ITEM);
    delete object_at(val.ptr);
    val.ptr = copy.release();
    return *this;
}

YorelStoreValue& YorelStoreValue::operator+=(const std::string& v)
{
    const std::string copy(v);
    get_string() += copy;
    return *this;
}

void YorelStoreValue::_step(int delta)
{
    switch (type)
    {
    case SV_BYTE:
    {
        int8_t& b = get_byte();
        b = static_cast<int8_t>(static_cast<uint8_t>(b + delta));
        break;
    }
    case SV_SHORT:
    {
        int16_t& s = get_short();
        s = static_cast<int16_t>(static_cast<uint16_t>(s + delta));
        break;
    }
    case SV_LONG:
    {
        int32_t& l = get_long();
        l = static_cast<int32_t>(static_cast<uint32_t>(l) + static_cast<uint32_t>(delta));
        break;
    }
    default:
        ASSERT(false);
    }
}

YorelStoreValue& YorelStoreValue::operator++()
{
    _step(1);
    return *this;
}

YorelStoreValue& YorelStoreValue::operator--()
{
    _step(-1);
    return *this;
}

YorelStoreValue YorelStoreValue::operator++(int)
{
    _step(1);
    return *this;
}

YorelStoreValue YorelStoreValue::operator--(int)
{
    _step(-1);
    return *this;
}

YorelStoreValue& YorelStoreValue::operator[](const std::string& key) { return get_table()[key]; }

const YorelStoreValue& YorelStoreValue::operator[](const std::string& key) const
{
    return get_table().get_value(key);
}

YorelStoreValue& YorelStoreValue::operator[](int index) { return get_vector()[index]; }

const YorelStoreValue& YorelStoreValue::operator[](int index) const
{
    return get_vector().get_value(index);
}

StoreHashTable& YorelStoreValue::new_table(store_val_type _type, store_flags default_flags)
{
    ASSERT(flags & SFLAG_UNSET);
    const StoreHashTable* old_table = static_cast<const StoreHashTable*>(val.ptr);
    if (type == SV_HASH && !old_table)
    {
        // An unset table cell holds no table: treat it as an untouched one.
        static const StoreHashTable untouched;
        old_table = &untouched;
    }
    ASSERT(type == SV_NONE
           || (type == SV_HASH && old_table->size() == 0 && old_table->get_type() == SV_NONE
               && old_table->get_default_flags() == 0));
    _clear_payload();
    val.ptr = new StoreHashTable(_type, default_flags);
    type = SV_HASH;
    flags &= ~SFLAG_UNSET;
    return *static_cast<StoreHashTable*>(val.ptr);
}

StoreVector& YorelStoreValue::new_vector(store_val_type _type, store_flags default_flags)
{
    ASSERT(flags & SFLAG_UNSET);
    const StoreVector* old_vector = static_cast<const StoreVector*>(val.ptr);
    if (type == SV_VEC && !old_vector)
    {
        static const StoreVector untouched;
        old_vector = &untouched;
    }
    ASSERT(type == SV_NONE
           || (type == SV_VEC && old_vector->size() == 0 && old_vector->get_type() == SV_NONE
               && old_vector->get_default_flags() == 0
               && old_vector->get_max_size() == VEC_MAX_SIZE));
    _clear_payload();
    val.ptr = new StoreVector(_type, default_flags, VEC_MAX_SIZE);
    type = SV_VEC;
    flags &= ~SFLAG_UNSET;
    return *static_cast<StoreVector*>(val.ptr);
}

// The containers' checks of one set cell: an owned payload is there, and,
// when `nested`, a nested container is itself sound all the way down.
//
// The containers' own operations and destructors check only their own
// cells: a nested container checks itself whenever it is used and when it
// is destroyed, so every cell of a tree is still checked as it is reached,
// without a look-up in an outer table walking the whole tree below it.
// Writing checks the whole tree once, at the container written.
struct store_checks
{
    static void payload(const YorelStoreValue& val, bool nested)
    {
        switch (val.type)
        {
        case SV_STR:
        case SV_COORD:
        case SV_ITEM:
            ASSERT(val.val.ptr != NULL);
            break;
        case SV_HASH:
            ASSERT(val.val.ptr != NULL);
            if (nested)
                static_cast<const StoreHashTable*>(val.val.ptr)->assert_validity();
            break;
        case SV_VEC:
            ASSERT(val.val.ptr != NULL);
            if (nested)
                static_cast<const StoreVector*>(val.val.ptr)->assert_validity();
            break;
        default:
            break;
        }
    }
};

//////////////////////////////////////////////////////////////////////////
// StoreHashTable

StoreHashTable::StoreHashTable() : type(SV_NONE), default_flags(0) {}

StoreHashTable::StoreHashTable(store_flags _default_flags)
    : type(SV_NONE), default_flags(_default_flags)
{
    ASSERT(!(default_flags & SFLAG_UNSET));
}

StoreHashTable::StoreHashTable(store_val_type _type, store_flags _default_flags)
    : type(_type), default_flags(_default_flags)
{
    ASSERT(type >= SV_NONE && type < NUM_STORE_VAL_TYPES);
    ASSERT(!(default_flags & SFLAG_UNSET));
}

StoreHashTable::StoreHashTable(const StoreHashTable& other)
    : type(other.type), default_flags(other.default_flags), hash_map(other.hash_map)
{
}

StoreHashTable& StoreHashTable::operator=(const StoreHashTable& other)
{
    if (&other == this)
        return *this;
    // Built aside and swapped in, so that no cell assignment rules apply:
    // the whole table is replaced.
    hash_map_type copy(other.hash_map);
    hash_map.swap(copy);
    type = other.type;
    default_flags = other.default_flags;
    return *this;
}

StoreHashTable::~StoreHashTable() { check_entries(false); }

void StoreHashTable::swap(StoreHashTable& other)
{
    std::swap(type, other.type);
    std::swap(default_flags, other.default_flags);
    hash_map.swap(other.hash_map);
}

void StoreHashTable::assert_validity() const { check_entries(true); }

void StoreHashTable::check_entries(bool nested) const
{
    ASSERT(!(default_flags & SFLAG_UNSET));
    size_t actual_size = 0;
    for (const auto& entry : hash_map)
    {
        const std::string& key = entry.first;
        const YorelStoreValue& val = entry.second;
        ASSERT(!key.empty());
        // The key equals its trimmed copy; tested without making the copy.
        if (!_is_trimmed(key))
            assertion_failed("key == trimmed", __FILE__, __LINE__);
        ASSERT(val.type != SV_NONE);
        ASSERT(!(val.flags & SFLAG_UNSET));
        store_checks::payload(val, nested);
        ++actual_size;
    }
    ASSERT(size() == actual_size);
}

bool StoreHashTable::is_sound() const
{
    if (default_flags & SFLAG_UNSET)
        return false;
    for (const auto& [key, val] : hash_map)
    {
        if (key.empty() || !_is_trimmed(key) || val.type == SV_NONE || (val.flags & SFLAG_UNSET))
            return false;
        const bool owns = val.type == SV_STR || val.type == SV_COORD || val.type == SV_ITEM
                          || val.type == SV_HASH || val.type == SV_VEC;
        if (owns && !val.val.ptr)
            return false;
    }
    return true;
}

// The read-only accessors that hand out no cell, and the const iterators,
// check the container's own fields but do not walk its cells: a reader that
// has just checked a table (the artefact check after an item is read) would
// walk it again at every call. A broken cell is still found wherever one is
// reached for a change, looked up, written or destroyed, and a const cell
// asserts its own state when it is read.
store_val_type StoreHashTable::get_type() const
{
    ASSERT(!(default_flags & SFLAG_UNSET));
    return static_cast<store_val_type>(type);
}

store_flags StoreHashTable::get_default_flags() const
{
    ASSERT(!(default_flags & SFLAG_UNSET));
    return default_flags;
}

store_flags StoreHashTable::set_default_flags(store_flags flags)
{
    check_entries(false);
    ASSERT(!(flags & SFLAG_UNSET));
    default_flags |= flags;
    return default_flags;
}

store_flags StoreHashTable::unset_default_flags(store_flags flags)
{
    check_entries(false);
    ASSERT(!(flags & SFLAG_UNSET));
    default_flags &= ~flags;
    return default_flags;
}

bool StoreHashTable::exists(const std::string& key) const
{
    check_entries(false);
    return hash_map.find(key) != hash_map.end();
}

const YorelStoreValue* StoreHashTable::find(const std::string& key) const
{
    check_entries(false);
    const auto i = hash_map.find(key);
    return i == hash_map.end() ? nullptr : &i->second;
}

const YorelStoreValue& StoreHashTable::get_value(const std::string& key) const
{
    check_entries(false);
    const auto i = hash_map.find(key);
    ASSERT(i != hash_map.end());
    ASSERT(i->second.type != SV_NONE);
    ASSERT(!(i->second.flags & SFLAG_UNSET));
    return i->second;
}

const YorelStoreValue& StoreHashTable::operator[](const std::string& key) const
{
    return get_value(key);
}

YorelStoreValue& StoreHashTable::operator[](const std::string& key)
{
    check_entries(false);
    auto i = hash_map.find(key);
    if (i != hash_map.end())
        return i->second;

    YorelStoreValue cell(default_flags, SV_NONE);
    if (type != SV_NONE)
    {
        cell.type = type;
        cell.flags |= SFLAG_CONST_TYPE;
    }
    return hash_map.emplace(key, cell).first->second;
}

void StoreHashTable::erase(const std::string& key)
{
    check_entries(false);
    auto i = hash_map.find(key);
    if (i == hash_map.end())
        return;
    const YorelStoreValue& val = i->second;
    ASSERT(!(val.flags & SFLAG_NO_ERASE));
    hash_map.erase(i);
}

void StoreHashTable::clear()
{
    check_entries(false);
    ASSERT(!(default_flags & SFLAG_NO_ERASE));
    for (auto i = hash_map.begin(); i != hash_map.end(); ++i)
        ASSERT(!(i->second.flags & SFLAG_NO_ERASE));
    hash_map.clear();
    type = SV_NONE;
    default_flags = 0;
}

StoreHashTable::iterator StoreHashTable::begin()
{
    check_entries(false);
    return hash_map.begin();
}

StoreHashTable::iterator StoreHashTable::end()
{
    check_entries(false);
    return hash_map.end();
}

StoreHashTable::const_iterator StoreHashTable::begin() const
{
    ASSERT(!(default_flags & SFLAG_UNSET));
    return hash_map.begin();
}

StoreHashTable::const_iterator StoreHashTable::end() const
{
    ASSERT(!(default_flags & SFLAG_UNSET));
    return hash_map.end();
}

//////////////////////////////////////////////////////////////////////////
// StoreVector

StoreVector::StoreVector() : type(SV_NONE), default_flags(0), max_size(VEC_MAX_SIZE) {}

StoreVector::StoreVector(store_flags _default_flags, int _max_size)
    : type(SV_NONE), default_flags(_default_flags), max_size(_max_size)
{
    ASSERT(!(default_flags & SFLAG_UNSET));
    ASSERT(max_size > 0);
}

StoreVector::StoreVector(store_val_type _type, store_flags _default_flags, int _max_size)
    : type(_type), default_flags(_default_flags), max_size(_max_size)
{
    ASSERT(type >= SV_NONE && type < NUM_STORE_VAL_TYPES);
    ASSERT(!(default_flags & SFLAG_UNSET));
    ASSERT(max_size > 0);
}

StoreVector::StoreVector(const StoreVector& other)
    : type(other.type), default_flags(other.default_flags), max_size(other.max_size)
{
    vector.reserve(max_size == VEC_MAX_SIZE ? other.vector.size() : max_size);
    vector = other.vector;
}

StoreVector& StoreVector::operator=(const StoreVector& other)
{
    if (&other == this)
        return *this;
    vector_type copy(other.vector);
    vector.swap(copy);
    type = other.type;
    default_flags = other.default_flags;
    max_size = other.max_size;
    return *this;
}

StoreVector::~StoreVector() { check_cells(false); }

void StoreVector::assert_validity() const { check_cells(true); }

void StoreVector::check_cells(bool nested) const
{
    check_bounds();
    for (const YorelStoreValue& val : vector)
    {
        if (val.type == SV_NONE || (val.flags & SFLAG_UNSET))
            continue;
        store_checks::payload(val, nested);
    }
}

void StoreVector::set_max_size(int _size)
{
    ASSERT(_size > 0);
    ASSERT(max_size == VEC_MAX_SIZE || max_size == _size);
    ASSERT(_size <= VEC_MAX_SIZE);
    max_size = _size;
    vector.reserve(max_size);
}

// As the table's: the container's own fields, not its cells.
void StoreVector::check_bounds() const
{
    ASSERT(!(default_flags & SFLAG_UNSET));
    ASSERT(max_size > 0);
    ASSERT(max_size >= size());
}

store_val_type StoreVector::get_type() const
{
    check_bounds();
    return static_cast<store_val_type>(type);
}

store_flags StoreVector::get_default_flags() const
{
    check_bounds();
    return default_flags;
}

store_flags StoreVector::set_default_flags(store_flags flags)
{
    check_cells(false);
    ASSERT(!(flags & SFLAG_UNSET));
    default_flags |= flags;
    return default_flags;
}

store_flags StoreVector::unset_default_flags(store_flags flags)
{
    check_cells(false);
    ASSERT(!(flags & SFLAG_UNSET));
    default_flags &= ~flags;
    return default_flags;
}

const YorelStoreValue& StoreVector::get_value(int index) const
{
    check_cells(false);
    ASSERT(index >= 0 && index < static_cast<int>(vector.size()));
    return vector[index];
}

YorelStoreValue& StoreVector::get_value(int index)
{
    check_cells(false);
    ASSERT(index >= 0 && index < static_cast<int>(vector.size()));
    return vector[index];
}

const YorelStoreValue& StoreVector::operator[](int index) const { return get_value(index); }

YorelStoreValue& StoreVector::operator[](int index) { return get_value(index); }

// Default flags go in, and a typed vector gives its type, locked.
void StoreVector::_prepare_element(YorelStoreValue& val) const
{
    ASSERT(type == SV_NONE || (val.type == SV_NONE && (val.flags & SFLAG_UNSET))
           || (val.type == type));
    val.flags |= default_flags;
    if (type != SV_NONE)
    {
        val.type = type;
        val.flags |= SFLAG_CONST_TYPE;
    }
}

void StoreVector::push_back(const YorelStoreValue& value)
{
    check_cells(false);
    const size_t max_size = this->max_size;
    ASSERT(vector.size() < max_size);
    YorelStoreValue val(value);
    _prepare_element(val);
    vector.push_back(val);
}

void StoreVector::insert(int index, const YorelStoreValue& value)
{
    check_cells(false);
    const size_t max_size = this->max_size;
    ASSERT(vector.size() < max_size);
    ASSERT(index >= 0 && index <= static_cast<int>(vector.size()));
    YorelStoreValue val(value);
    _prepare_element(val);
    vector.insert(vector.begin() + index, val);
}

void StoreVector::pop_back()
{
    check_cells(false);
    ASSERT(vector.size() > 0);
    vector.pop_back();
}

void StoreVector::erase(int index)
{
    check_cells(false);
    ASSERT(index >= 0 && index < static_cast<int>(vector.size()));
    // The cells after it move down one place as they are, flags and all,
    // so an untyped cell may follow a typed one in an untyped vector.
    vector_type rest;
    rest.reserve(vector.capacity());
    for (size_t i = 0; i < vector.size(); ++i)
        if (static_cast<int>(i) != index)
            rest.push_back(vector[i]);
    vector.swap(rest);
}

void StoreVector::clear()
{
    check_cells(false);
    ASSERT(!(default_flags & SFLAG_NO_ERASE));
    for (size_t i = 0; i < vector.size(); ++i)
        ASSERT(!(vector[i].flags & SFLAG_NO_ERASE));
    vector.clear();
    type = SV_NONE;
    default_flags = 0;
}

void StoreVector::resize(int _size)
{
    check_cells(false);
    ASSERT(max_size == VEC_MAX_SIZE);
    ASSERT(_size < max_size);
    YorelStoreValue fresh(default_flags, SV_NONE);
    vector.resize(_size < 0 ? 0 : _size, fresh);
}

StoreVector::iterator StoreVector::begin()
{
    check_cells(false);
    return vector.begin();
}

StoreVector::iterator StoreVector::end()
{
    check_cells(false);
    return vector.end();
}

StoreVector::const_iterator StoreVector::begin() const
{
    check_bounds();
    return vector.begin();
}

StoreVector::const_iterator StoreVector::end() const
{
    check_bounds();
    return vector.end();
}

//////////////////////////////////////////////////////////////////////////
// Persistence

// Nested tables and vectors deeper than this only come from damaged files;
// refusing them keeps a hostile file from exhausting the stack.
static const int MAX_STORE_NESTING = 64;

// The flags that lock a value or protect it from erasure are set only by the
// game's own code: stored ones are dropped on reading, so that a file cannot
// make a later clear() or assignment fail.
static const store_flags GAME_ONLY_FLAGS = SFLAG_CONST_VAL | SFLAG_NO_ERASE;

// Type, flags and the smallest payload.
static const size_t MIN_VALUE_RECORD_BYTES = 3;

// The key as written: cut to what the reader keeps, then trimmed as the
// reader requires, so that every table the game writes reads back.
static std::string _stored_key(const std::string& key)
{
    if (key.size() < static_cast<size_t>(STORE_STRING_LIMIT))
        return key;
    return _trimmed(key.substr(0, STORE_STRING_LIMIT - 1));
}

// The writers of a tree already checked whole: each cell's own rules are
// still asserted as it is written, the nesting not checked again. Plain
// numbers are packed into a block and appended together.
struct store_writing
{
    static void value(tag_writer& th, const YorelStoreValue& val);
    static void table(tag_writer& th, const StoreHashTable& table);
    static void vector(tag_writer& th, const StoreVector& vec);

    // The most bytes of a plain number cell: type, flags, a long.
    static constexpr size_t NUMBER_CELL_BYTES = 6;
    // Packs a set cell of a plain number (a bool, byte, short, long or
    // float) as value() writes it; false, with nothing packed, for any
    // other cell.
    static inline bool pack_number(byte_packer& out, const YorelStoreValue& val);
};

inline bool store_writing::pack_number(byte_packer& out, const YorelStoreValue& val)
{
    switch (val.type)
    {
    case SV_BOOL:
        out.byte(val.type);
        out.byte(val.flags);
        out.byte(val.val.boolean ? 1 : 0);
        return true;
    case SV_BYTE:
        out.byte(val.type);
        out.byte(val.flags);
        out.byte(val.val.byte);
        return true;
    case SV_SHORT:
        out.byte(val.type);
        out.byte(val.flags);
        out.short16(val.val._short);
        return true;
    case SV_LONG:
        out.byte(val.type);
        out.byte(val.flags);
        out.long32(val.val._int);
        return true;
    case SV_FLOAT:
    {
        // As marshall_float: the float's bits as a long.
        int32_t bits;
        static_assert(sizeof(bits) == sizeof(val.val._float), "float must be 32 bits");
        memcpy(&bits, &val.val._float, sizeof(bits));
        out.byte(val.type);
        out.byte(val.flags);
        out.long32(bits);
        return true;
    }
    default:
        return false;
    }
}

void store_writing::value(tag_writer& th, const YorelStoreValue& val)
{
    ASSERT(!(val.flags & SFLAG_UNSET));
    unsigned char number[NUMBER_CELL_BYTES];
    byte_packer out(number);
    if (pack_number(out, val))
    {
        out.flush_to(th);
        return;
    }
    marshall_byte(th, val.type);
    marshall_byte(th, val.flags);
    switch (val.type)
    {
    case SV_STR:
        marshall_string16(th, *static_cast<const std::string*>(val.val.ptr),
                          STORE_STRING_LIMIT - 1);
        break;
    case SV_COORD:
        marshall_coord(th, *static_cast<const coord_def*>(val.val.ptr));
        break;
    case SV_ITEM:
        object_at(val.val.ptr)->write(th);
        break;
    case SV_HASH:
        table(th, *static_cast<const StoreHashTable*>(val.val.ptr));
        break;
    case SV_VEC:
        vector(th, *static_cast<const StoreVector*>(val.val.ptr));
        break;
    default:
        ASSERT(false);
    }
}

void store_writing::table(tag_writer& th, const StoreHashTable& table)
{
    if (table.hash_map.empty())
    {
        marshall_byte(th, 0);
        return;
    }
    marshall_byte(th, table.size());
    marshall_byte(th, table.type);
    marshall_byte(th, table.default_flags);
    for (const auto& entry : table.hash_map)
    {
        // Written as it is, unless it is longer than the reader keeps.
        if (entry.first.size() < static_cast<size_t>(STORE_STRING_LIMIT))
            marshall_string16(th, entry.first);
        else
            marshall_string16(th, _stored_key(entry.first));
        value(th, entry.second);
    }
}

void store_writing::vector(tag_writer& th, const StoreVector& vec)
{
    if (vec.vector.empty())
    {
        marshall_byte(th, 0);
        return;
    }
    // The head and the runs of plain numbers go out in blocks of this.
    unsigned char block[32 * NUMBER_CELL_BYTES];
    byte_packer out(block);
    out.byte(vec.size());
    out.byte(vec.max_size);
    out.byte(vec.type);
    out.byte(vec.default_flags);
    for (const YorelStoreValue& val : vec.vector)
    {
        ASSERT(val.type != SV_NONE);
        ASSERT(!(val.flags & SFLAG_UNSET));
        if (out.size() + NUMBER_CELL_BYTES > sizeof block)
            out.flush_to(th);
        if (!pack_number(out, val))
        {
            out.flush_to(th);
            value(th, val);
        }
    }
    out.flush_to(th);
}

void YorelStoreValue::write(tag_writer& th) const
{
    ASSERT(!(flags & SFLAG_UNSET));
    store_checks::payload(*this, true);
    store_writing::value(th, *this);
}

void StoreHashTable::write(tag_writer& th) const
{
    // Most items' tables are empty: a single zero byte, nothing to walk.
    if (hash_map.empty())
    {
        ASSERT(!(default_flags & SFLAG_UNSET));
        marshall_byte(th, 0);
        return;
    }
    assert_validity();
    store_writing::table(th, *this);
}

void StoreVector::write(tag_writer& th) const
{
    assert_validity();
    store_writing::vector(th, *this);
}

// Reading checks every stored byte before the containers see it, so that a
// damaged record is refused instead of failing the containers' assertions.
// Each reader fills a private container and hands it over only when the
// whole record was sound.
struct store_reading
{
    static bool value(tag_reader& th, YorelStoreValue& cell, int depth);
    static bool table(tag_reader& th, StoreHashTable& table, int depth);
    static bool vector(tag_reader& th, StoreVector& vec, int depth);
    static inline void set_number(YorelStoreValue& cell, int type, store_flags flags,
                                  int32_t number);
    // A plain number held in memory, taken whole (type, flags, payload) into
    // the cell: 1 when read, -1 when refused (the reader marked damaged), 0
    // when the next record is no such number and nothing was read.
    static inline int take_number(tag_reader& th, YorelStoreValue& cell);
    // The leading run of plain number cells of a vector held in memory, read
    // straight from the bytes into fresh cells at the end of `cells`, at most
    // `count` of them; returns how many. It stops, with nothing of that cell
    // read, at the first cell that is no such number, is cut short or is
    // unsound, so that the cell-by-cell reading that follows takes or
    // refuses it exactly as it would have anyway.
    static int take_numbers(tag_reader& th, StoreVector::vector_type& cells, int count);
    // A table's key held whole in memory (its length 1 or more and all its
    // bytes there), taken in place: its first bytes up to the text limit,
    // with the length kept in `len`. Null, with nothing read, for a file, a
    // key cut short or a length of 0 or less, which the text reader then
    // reads or refuses.
    static inline const char* take_key(tag_reader& th, size_t& len);
    // A text cell held whole in memory, taken whole into the cell: 1 when
    // read, 0 when the next record is no such text (or is cut short, or
    // its flags are unsound) and nothing was read.
    static inline int take_text(tag_reader& th, YorelStoreValue& cell);
    template <int Type>
    static inline void set_run_number(YorelStoreValue& cell, const unsigned char* p);
    template <int Type>
    static inline void take_run(StoreVector::vector_type& cells, const unsigned char*& p,
                                size_t& left, int& taken, int count, store_flags game_only);

    static bool refuse(tag_reader& th)
    {
        th.mark_damaged();
        return false;
    }
    static bool container_type_ok(int t) { return t >= SV_NONE && t < NUM_STORE_VAL_TYPES; }
    // Hands a cell read aside over to an unset, untyped cell (a fresh one):
    // what a copy would make, without copying the payload. The cell read
    // aside is left unset and untyped.
    static void take(YorelStoreValue& cell, YorelStoreValue& read)
    {
        ASSERT(cell.type == SV_NONE && (cell.flags & SFLAG_UNSET) && !cell.val.ptr);
        std::swap(cell.type, read.type);
        std::swap(cell.flags, read.flags);
        std::swap(cell.val, read.val);
    }
};

// The payload bytes of a plain number type (bool, byte, short, long); 0
// for any other type.
static size_t _number_payload_bytes(int type)
{
    switch (type)
    {
    case SV_BOOL:
    case SV_BYTE:
        return 1;
    case SV_SHORT:
        return 2;
    case SV_LONG:
        return 4;
    default:
        return 0;
    }
}

// A plain number goes straight into the cell, as the typed reader leaves it
// (the payload cleared, then the number set), without a cell read aside:
// the property tables' lists hold dozens of them.
inline void store_reading::set_number(YorelStoreValue& cell, int type, store_flags flags,
                                      int32_t number)
{
    if (!(cell.flags & SFLAG_UNSET))
        cell.unset(true);
    cell.type = type;
    cell.flags = flags & ~GAME_ONLY_FLAGS;
    cell.val.ptr = nullptr;
    if (type == SV_BOOL)
        cell.val.boolean = number != 0;
    else if (type == SV_BYTE)
        cell.val.byte = static_cast<int8_t>(number);
    else if (type == SV_SHORT)
        cell.val._short = static_cast<int16_t>(number);
    else
        cell.val._int = number;
}

inline int store_reading::take_number(tag_reader& th, YorelStoreValue& cell)
{
    const int type = th.peek();
    const size_t payload = _number_payload_bytes(type);
    const unsigned char* bytes = payload ? th.take(2 + payload) : nullptr;
    if (!bytes)
        return 0;
    const store_flags flags = bytes[1];
    if (th.damaged() || (flags & SFLAG_UNSET))
    {
        refuse(th);
        return -1;
    }
    byte_unpacker in(bytes + 2);
    int32_t number = 0;
    if (type == SV_BOOL)
        number = in.raw_byte() == 1;
    else if (type == SV_BYTE)
        number = static_cast<int8_t>(in.raw_byte());
    else if (type == SV_SHORT)
        number = in.short16();
    else
        number = in.long32();
    set_number(cell, type, flags, number);
    return 1;
}

// One cell of a run of plain numbers of one type, decoded from its payload.
template <int Type>
inline void store_reading::set_run_number(YorelStoreValue& cell, const unsigned char* p)
{
    byte_unpacker in(p);
    if (Type == SV_BOOL)
        cell.val.boolean = in.raw_byte() == 1;
    else if (Type == SV_BYTE)
        cell.val.byte = static_cast<int8_t>(in.raw_byte());
    else if (Type == SV_SHORT)
        cell.val._short = static_cast<int16_t>(in.short16());
    else
        cell.val._int = in.long32();
}

// The cells of one type from p on, while each is whole and sound and at most
// `count`; the bytes taken and cells made are added to p, left and taken.
template <int Type>
inline void store_reading::take_run(StoreVector::vector_type& cells, const unsigned char*& p,
                                    size_t& left, int& taken, int count, store_flags game_only)
{
    constexpr size_t cell_bytes = 2
                                  + (Type == SV_BOOL || Type == SV_BYTE ? 1
                                     : Type == SV_SHORT                 ? 2
                                                                        : 4);
    while (taken < count && left >= cell_bytes && p[0] == Type && !(p[1] & SFLAG_UNSET))
    {
        YorelStoreValue& cell = cells.emplace_back();
        cell.type = Type;
        cell.flags = p[1] & ~game_only;
        set_run_number<Type>(cell, p + 2);
        p += cell_bytes;
        left -= cell_bytes;
        ++taken;
    }
}

int store_reading::take_numbers(tag_reader& th, StoreVector::vector_type& cells, int count)
{
    const unsigned char* const start = th.ahead();
    if (!start)
        return 0;
    const unsigned char* p = start;
    size_t left = th.remaining();
    int taken = 0;
    // Run after run of one type; a run that takes nothing ends the reading.
    while (taken < count && left > 0)
    {
        const int before = taken;
        switch (p[0])
        {
        case SV_BOOL:
            take_run<SV_BOOL>(cells, p, left, taken, count, GAME_ONLY_FLAGS);
            break;
        case SV_BYTE:
            take_run<SV_BYTE>(cells, p, left, taken, count, GAME_ONLY_FLAGS);
            break;
        case SV_SHORT:
            take_run<SV_SHORT>(cells, p, left, taken, count, GAME_ONLY_FLAGS);
            break;
        case SV_LONG:
            take_run<SV_LONG>(cells, p, left, taken, count, GAME_ONLY_FLAGS);
            break;
        default:
            break;
        }
        if (taken == before)
            break;
    }
    th.take(p - start);
    return taken;
}

// A length of 16 bits and the bytes it counts, all held in memory at `at`
// with `left` bytes there: the length, or -1 when it is 0 or less or its
// bytes are not all there.
static inline int _whole_text_length(const unsigned char* at, size_t left)
{
    if (left < 2)
        return -1;
    const int len = static_cast<int16_t>(load_big_endian16(at));
    return len > 0 && static_cast<size_t>(len) <= left - 2 ? len : -1;
}

inline const char* store_reading::take_key(tag_reader& th, size_t& len)
{
    const unsigned char* at = th.ahead();
    if (!at || th.damaged())
        return nullptr;
    const int whole = _whole_text_length(at, th.remaining());
    if (whole < 0)
        return nullptr;
    th.take(2 + static_cast<size_t>(whole));
    // As the text reader keeps it: the first limit - 1 bytes, the rest
    // skipped.
    len = static_cast<size_t>(std::min(whole, STORE_STRING_LIMIT - 1));
    return reinterpret_cast<const char*>(at + 2);
}

inline int store_reading::take_text(tag_reader& th, YorelStoreValue& cell)
{
    const unsigned char* at = th.ahead();
    if (!at || th.damaged() || th.remaining() < 2 || at[0] != SV_STR || (at[1] & SFLAG_UNSET))
        return 0;
    const store_flags flags = at[1];
    const int whole = _whole_text_length(at + 2, th.remaining() - 2);
    if (whole < 0)
        return 0;
    th.take(4 + static_cast<size_t>(whole));
    const size_t len = static_cast<size_t>(std::min(whole, STORE_STRING_LIMIT - 1));
    // As the typed reader leaves it: the old payload released, then the
    // text set.
    std::string* text = new std::string(reinterpret_cast<const char*>(at + 4), len);
    if (!(cell.flags & SFLAG_UNSET))
        cell.unset(true);
    cell.type = SV_STR;
    cell.flags = flags & ~GAME_ONLY_FLAGS;
    cell.val.ptr = text;
    return 1;
}

bool store_reading::value(tag_reader& th, YorelStoreValue& cell, int depth)
{
    if (const int taken = take_number(th, cell))
        return taken > 0;
    if (take_text(th, cell))
        return true;

    const int type = unmarshall_byte(th);
    const store_flags flags = unmarshall_raw_byte(th);
    if (th.damaged() || (flags & SFLAG_UNSET) || type <= SV_NONE || type >= NUM_STORE_VAL_TYPES)
        return refuse(th);

    if (type == SV_BOOL || type == SV_BYTE || type == SV_SHORT || type == SV_LONG)
    {
        int32_t number = 0;
        if (type == SV_BOOL)
            number = unmarshall_boolean(th);
        else if (type == SV_BYTE)
            number = unmarshall_byte(th);
        else if (type == SV_SHORT)
            number = unmarshall_short(th);
        else
            number = unmarshall_long(th);
        if (th.damaged())
            return refuse(th);
        set_number(cell, type, flags, number);
        return true;
    }

    YorelStoreValue read_cell;
    switch (type)
    {
    case SV_BOOL:
        read_cell.get_bool() = unmarshall_boolean(th);
        break;
    case SV_BYTE:
        read_cell.get_byte() = unmarshall_byte(th);
        break;
    case SV_SHORT:
        read_cell.get_short() = unmarshall_short(th);
        break;
    case SV_LONG:
        read_cell.get_long() = unmarshall_long(th);
        break;
    case SV_FLOAT:
        read_cell.get_float() = unmarshall_float(th);
        break;
    case SV_STR:
        read_cell.get_string() = unmarshall_string16(th, STORE_STRING_LIMIT);
        break;
    case SV_COORD:
        read_cell.get_coord() = unmarshall_coord(th);
        break;
    case SV_ITEM:
    {
        if (depth >= MAX_STORE_NESTING)
            return refuse(th);
        // Read into a value of its own first: a damaged item leaves the
        // cell as it was.
        std::unique_ptr<store_value_object> item = make_blank_store_item();
        if (!item->read(th, depth + 1))
            return refuse(th);
        read_cell = *item;
        break;
    }
    case SV_HASH:
        if (depth >= MAX_STORE_NESTING || !table(th, read_cell.get_table(), depth + 1))
            return refuse(th);
        break;
    case SV_VEC:
        if (depth >= MAX_STORE_NESTING || !vector(th, read_cell.get_vector(), depth + 1))
            return refuse(th);
        break;
    }
    if (th.damaged())
        return refuse(th);

    read_cell.flags = flags & ~GAME_ONLY_FLAGS;
    cell.unset(true);
    cell.type = SV_NONE;
    cell.flags = SFLAG_UNSET;
    cell.val.ptr = nullptr;
    take(cell, read_cell);
    return true;
}

bool store_reading::table(tag_reader& th, StoreHashTable& target, int depth)
{
    const int count = unmarshall_raw_byte(th);
    if (th.damaged())
        return refuse(th);
    if (count == 0)
        return true;
    const int type = unmarshall_byte(th);
    const store_flags default_flags = unmarshall_raw_byte(th);
    if (th.damaged() || !container_type_ok(type) || (default_flags & SFLAG_UNSET))
        return refuse(th);

    StoreHashTable::hash_map_type entries;
    for (int i = 0; i < count; ++i)
    {
        // The keys are written in order, so each goes in at the end. Two
        // keys longer than the limit that share their first 999 characters
        // are written as one key twice; the first one wins, and the second
        // one's value is read and dropped.
        const size_t before = entries.size();
        StoreHashTable::hash_map_type::iterator placed;
        size_t len = 0;
        if (const char* bytes = take_key(th, len))
        {
            // Made straight in its entry from the bytes held in memory.
            if (_is_blank(bytes[0]) || _is_blank(bytes[len - 1]))
                return refuse(th);
            placed = entries.emplace_hint(entries.end(), std::piecewise_construct,
                                          std::forward_as_tuple(bytes, len), std::tuple<>());
        }
        else
        {
            std::string key = unmarshall_string16(th, STORE_STRING_LIMIT);
            if (th.damaged() || key.empty() || !_is_trimmed(key))
                return refuse(th);
            placed = entries.try_emplace(entries.end(), std::move(key));
        }
        if (entries.size() != before)
        {
            // Read into the fresh cell in place: the entries are dropped
            // whole if any record is damaged.
            if (!value(th, placed->second, depth))
                return refuse(th);
        }
        else
        {
            YorelStoreValue dropped;
            if (!value(th, dropped, depth))
                return refuse(th);
        }
    }
    target.type = type;
    target.default_flags = default_flags & ~GAME_ONLY_FLAGS;
    target.hash_map.swap(entries);
    return true;
}

bool store_reading::vector(tag_reader& th, StoreVector& target, int depth)
{
    const int size = unmarshall_raw_byte(th);
    if (th.damaged())
        return refuse(th);
    if (size == 0)
        return true;
    const int max_size = unmarshall_raw_byte(th);
    const int type = unmarshall_byte(th);
    const store_flags default_flags = unmarshall_raw_byte(th);
    if (th.damaged() || max_size == 0 || size > max_size || !container_type_ok(type)
        || (default_flags & SFLAG_UNSET))
    {
        return refuse(th);
    }

    // Room for the cells that the record says it holds and that the bytes
    // left can hold (a value record takes at least three bytes), never the
    // bound alone.
    StoreVector::vector_type elements;
    elements.reserve(std::min<size_t>(size, th.remaining() / MIN_VALUE_RECORD_BYTES));
    for (int i = take_numbers(th, elements, size); i < size; ++i)
    {
        // Read into the fresh cell in place: the elements are dropped whole
        // if any record is damaged.
        YorelStoreValue& cell = elements.emplace_back();
        const int taken = take_number(th, cell);
        if (taken < 0 || (taken == 0 && !value(th, cell, depth)))
            return refuse(th);
    }
    target.type = type;
    target.default_flags = default_flags & ~GAME_ONLY_FLAGS;
    target.max_size = max_size;
    target.vector.swap(elements);
    return true;
}

void YorelStoreValue::read(tag_reader& th) { store_reading::value(th, *this, 0); }

void StoreHashTable::read(tag_reader& th)
{
    assert_validity();
    ASSERT(empty());
    ASSERT(type == SV_NONE);
    ASSERT(default_flags == 0);
    store_reading::table(th, *this, 0);
    assert_validity();
}

void StoreVector::read(tag_reader& th)
{
    assert_validity();
    ASSERT(empty());
    ASSERT(type == SV_NONE);
    ASSERT(default_flags == 0);
    ASSERT(max_size == VEC_MAX_SIZE);
    store_reading::vector(th, *this, 0);
    assert_validity();
}

// An empty table is written as a single zero byte: taken, with nothing made.
bool skip_empty_store_table(tag_reader& th, int depth)
{
    if (depth >= MAX_STORE_NESTING || th.peek() != 0)
        return false;
    th.take(1);
    return true;
}

// Used by the item record reader for the props table of an item nested in a
// cell, so that the nesting bound covers items inside items.
bool read_store_table(tag_reader& th, StoreHashTable& table, int depth)
{
    if (depth >= MAX_STORE_NESTING)
        return store_reading::refuse(th);
    return store_reading::table(th, table, depth + 1);
}
