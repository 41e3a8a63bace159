#include "religion/retribution.h"

#include "files/savefile.h"
#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/smiting.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "religion/followers.h"
#include "religion/piety.h"

REVISION("$Rev: 10540 $");

// The player's own god may turn another god's blow aside: a god in good
// standing, and more often the higher the piety.
static bool wrath_averted(god_type angry_god)
{
    if (you.religion == GOD_NO_GOD || you.religion == angry_god || you.religion == GOD_XOM
        || player_has_penance() || !x_in_y_chance(you.piety, 400))
    {
        return false;
    }
    god_speaks(you.religion, "\"Mortal, I have averted the wrath of " + god_display_name(angry_god)
                                 + "... this time.\"");
    return true;
}

void shining_one_cleansing_flame(const std::string& message)
{
    if (wrath_averted(GOD_SHINING_ONE))
        return;
    if (!message.empty())
        god_speaks(GOD_SHINING_ONE, message);
    god_message(" blasts you with cleansing flame!", GOD_SHINING_ONE);
    cleansing_flame(you.experience_level * 7 / 3 + 20, CLEANSING_FLAME_SHINING_ONE, you.pos(), nullptr);
}

void god_smites_player(god_type god, const std::string& message, death_cause_type death_cause)
{
    ASSERT(god != GOD_NO_GOD);
    if (wrath_averted(god))
        return;

    if (death_cause == NUM_DEATH_CAUSES)
    {
        death_cause = god == GOD_SHINING_ONE ? DEATH_TSO_SMITING
                      : god == GOD_BEOGH     ? DEATH_BEOGH_SMITING
                                             : DEATH_DIVINE_WRATH;
    }
    const std::string aux = death_cause == DEATH_TSO_SMITING || death_cause == DEATH_BEOGH_SMITING
                                ? std::string()
                                : "smote by " + god_display_name(god);

    if (!message.empty())
        god_speaks(god, message);

    int damage = 10 + random2(10);
    for (int i = 0; i < 5; ++i)
        damage += random2(you.experience_level);

    god_message(" smites you!", god);
    damage_player(damage, NON_MONSTER, death_cause, aux);
    reduce_penance(god, 1);
}

void periodic_god_update()
{
    // Interim: see the header.
    if (you.religion == GOD_XOM)
        xom_periodic_update();
}

bool divine_retribution(god_type god)
{
    ASSERT(god != GOD_NO_GOD);
    // Interim: see the header.
    note_interim_call("divine_retribution(" + std::to_string(god) + ")");
    return false;
}

bool lugonu_wrath()
{
    // Interim: see the header.
    note_interim_call("lugonu_wrath()");
    return false;
}

bool deroverided_reclaim_slaves()
{
    // Interim: see the header.
    if (!run_on_every_level(deroverided_reclaim_souls))
        return false;
    god_message(" reclaims all of your granted undead slaves!", GOD_DEROVERIDED);
    return true;
}

bool beogh_followers_desert()
{
    // Interim: see the header.
    if (!run_on_every_level(beogh_gifts_turn_hostile))
        return false;
    god_message("'s voice booms out, \"Who do you think you are?\"", GOD_BEOGH);
    mpr("All of your followers decide to abandon you.", MSGCH_MONSTER_ENCHANT);
    return true;
}
