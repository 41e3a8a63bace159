// A value the property store keeps without knowing its kind: the store owns
// it, copies, writes and reads it through this interface, and the code that
// knows the kind implements it. Item values are kept so (cells of type
// SV_ITEM); the item record and its save encoding belong to the records and
// the save files, which the foundation cannot name.
//
// A cell that becomes such a value from nothing (asked for it while empty,
// or read back from a file) needs a blank one of the kind: the code of the
// kind registers a factory while the program starts. A store asked for a
// kind nobody registered writes which one to standard error and aborts: an
// item value cannot be kept or read back without its code.
#pragma once

#include <memory>

class tag_reader;
class tag_writer;

class store_value_object
{
public:
    virtual ~store_value_object() = default;

    // A new copy of this value.
    virtual std::unique_ptr<store_value_object> clone() const = 0;
    // The value's save encoding, written and read back into this value;
    // false for a damaged one. `depth` is the store nesting the value's own
    // properties start at.
    virtual void write(tag_writer& th) const = 0;
    virtual bool read(tag_reader& th, int depth) = 0;
};

// What makes a blank value of one kind.
class store_value_factory
{
public:
    virtual ~store_value_factory() = default;
    virtual std::unique_ptr<store_value_object> make_blank() const = 0;
};

// The factory of item values; the save files' item encoding registers one
// as the program starts (files/store_item_value.h). The store keeps the
// pointer, so the factory lives as long as the program; null withdraws it
// (a test shows so what a program without one does).
void register_store_item_factory(const store_value_factory* factory);
// A blank item value from the registered factory; without one, the program
// stops naming what is missing.
std::unique_ptr<store_value_object> make_blank_store_item();
