// The per-level stair connectivity table and its save form.
#include "levelgen/level_connectivity.h"

#include <algorithm>

#include "foundation/tags.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

std::vector<stair_connectivity> level_connectivity[NUM_BRANCHES];

// Each record takes six bytes in the save.
static constexpr int RECORD_BYTES = 6;

bool stair_connectivity::operator==(const stair_connectivity& o) const
{
    return std::equal(region, region + 3, o.region)
           && std::equal(connected, connected + 3, o.connected);
}

void resize_level_connectivity()
{
    // Only records added by growing take the defaults; those within the new size keep their
    // values.
    for (int i = 0; i < NUM_BRANCHES; ++i)
        level_connectivity[i].resize(std::max(branches[i].depth, 0));
}

void write_level_connectivity(tag_writer& th)
{
    for (const std::vector<stair_connectivity>& branch : level_connectivity)
    {
        // The count is written even for a branch without levels, since the reader expects one for
        // every branch.
        marshall_long(th, static_cast<int32_t>(branch.size()));
        for (const stair_connectivity& record : branch)
        {
            for (int8_t region : record.region)
                marshall_byte(th, region);
            for (bool connected : record.connected)
                marshall_byte(th, connected ? 1 : 0);
        }
    }
}

void read_level_connectivity(tag_reader& th)
{
    for (int i = 0; i < NUM_BRANCHES && !th.damaged(); ++i)
    {
        const int depth = std::max(branches[i].depth, 0);
        int32_t count = unmarshall_long(th);
        if (count < 0)
            count = 0;
        // The count is checked against what is left before anything grows.
        if (th.damaged() || static_cast<size_t>(count) > th.remaining() / RECORD_BYTES)
        {
            // With 30 bytes left a count of 5 passes and 6 is refused. Dividing the bytes left,
            // instead of multiplying the count, cannot overflow. Branches read earlier keep their
            // new records.
            th.mark_damaged();
            return;
        }
        std::vector<stair_connectivity>& branch = level_connectivity[i];
        // A saved count of 5 for a branch now 8 deep gives 8 records, of which the loop fills the
        // first 5. A count above the depth keeps the extra records.
        branch.resize(std::max(depth, count));
        for (int n = 0; n < count; ++n)
        {
            stair_connectivity& record = branch[n];
            // The order of regions and then flags must match write_level_connectivity, as the
            // bytes carry no labels.
            for (int8_t& region : record.region)
                region = unmarshall_byte(th);
            for (bool& connected : record.connected)
                connected = unmarshall_byte(th) != 0;
        }
    }
}
