/*
 * Prints the build method, layout, extras and vault tables as messages, changing nothing in the
 * level's properties. Method and layout come from the builder's variables during generation and
 * from the properties otherwise; extras and vaults are read from the properties in both cases.
 */
#include "levelgen/levgen_info.h"

#include <string>

#include "foundation/message.h"
#include "foundation/store.h"
#include "foundation/version.h"
#include "levelgen/dungeon.h"
#include "world/env.h"

REVISION("$Rev: 10651 $");

static std::string _level_property_text(const char* key)
{
    // Tested before the lookup, so a missing key is reported as such and never indexed.
    if (!env.properties.exists(key))
        return "ABSENT";
    return static_cast<std::string>(env.properties[key]);
}

static void _dump_vault_table(const char* key)
{
    if (!env.properties.exists(key))
    {
        mpr("ABSENT");
        return;
    }
    // std::map keeps the keys in order.
    for (const auto& entry : env.properties[key].get_table())
        mprf_channel(MSGCH_PLAIN, "    %s: %s", entry.first.c_str(),
                     static_cast<std::string>(entry.second).c_str());
}

void dump_levgen_info()
{
    std::string method;
    std::string layout;
    if (generating_level)
    {
        mpr("Currently generating level.");
        method = dgn_Build_Method;
        layout = dgn_Layout_Type;
    }
    else
    {
        method = _level_property_text("build_method_key");
        layout = _level_property_text("layout_type_key");
    }
    mprf_channel(MSGCH_PLAIN, "dgn_Build_Method = %s", method.c_str());
    mprf_channel(MSGCH_PLAIN, "dgn_Layout_Type  = %s", layout.c_str());

    std::string extras;
    // A missing key prints "ABSENT", while an empty list prints nothing after the label. Each
    // extra is followed by a comma and a blank, the last one too.
    if (!env.properties.exists("level_extras_key"))
        extras = "ABSENT";
    else
        for (const YorelStoreValue& extra : env.properties["level_extras_key"].get_vector())
            extras += static_cast<std::string>(extra) + ", ";
    mprf_channel(MSGCH_PLAIN, "Level extras: %s", extras.c_str());

    mpr("Level vaults:");
    _dump_vault_table("level_vaults_key");
    mpr("");
    mpr("Temp vaults:");
    _dump_vault_table("temp_vaults_key");
    mpr("");
}
