// What the player is told about an item while its name body is written, and
// the bodies of the classes, shared by the two files that write them.
#pragma once

#include <cstdint>
#include <sstream>

#include "foundation/string_utils.h"

struct item_record;

// The knowledge conditions of one name, fixed for the whole body.
struct name_knowledge
{
    bool terse = false;
    bool type_known = false;
    bool database_form = false;
    bool base_form = false;
    bool kind_form = false;
    bool details_allowed = false;
    bool curse_shown = false;
    bool pluses_shown = false;
    bool ego_shown = false;
    bool appearance_shown = false;
    bool racial_shown = false;
    uint32_t ignore_flags = 0;
};

name_knowledge item_name_knowledge(const item_record& item, name_detail_level descrip, bool terse,
                                   bool ident, uint32_t ignore_flags);

// Each writes the class's own part of the body.
void weapon_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void missile_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
void armour_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k);
