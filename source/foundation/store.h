// The typed property store: values, tables of values by text key, and
// bounded vectors of values, as carried by items and levels.
#pragma once

// Interim: an empty table that copies and clears, so that records can carry
// one; the typed values, vectors, locking and persistence are still to come.
class StoreHashTable
{
public:
    StoreHashTable() = default;
    StoreHashTable(const StoreHashTable&) = default;
    StoreHashTable& operator=(const StoreHashTable&) = default;

    void clear() {}
    bool empty() const
    {
        return true;
    }
};
