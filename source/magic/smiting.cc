#include "magic/smiting.h"

#include "combat/beam.h"
#include "combat/ouch.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spells1.h"
#include "magic/spl-util.h"
#include "monsters/mon_behaviour.h"
#include "monsters/mon_messages.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "religion/religion.h"

REVISION("$Rev: 10564 $");

void smite_target(monsters& caster, int spell, beam& pbolt, actor* target)
{
    ASSERT(target);
    monsters* mon = target->atype() == ACT_MONSTER ? static_cast<monsters*>(target) : nullptr;
    // The victim knows who struck it before anything else happens.
    if (mon)
        monster_event(*mon, MEV_ANNOY, caster.monster_index(), coord_def(0, 0), false);

    if (spell == SPELL_SMITING)
    {
        if (mon)
            monster_message(*mon, " is smitten.");
        else
            mpr("Something smites you!", MSGCH_PLAIN);
        pbolt.name = "smiting";
        pbolt.flavour = BEAM_MISSILE;
        pbolt.cause_text = "by divine providence";
        const int damage = random2avg(11, 2) + 7;
        if (mon)
            mon->hurt(&caster, damage, BEAM_MISSILE, true);
        else
            damage_player(damage, caster.monster_index(), DEATH_BEAM, pbolt.cause_text, true);
        return;
    }

    if (spell != SPELL_BRAIN_FEED)
        ASSERT(false);
    if (mon)
        return;
    // The chance comes first; the loss is tried only when it succeeds.
    if (one_chance_in(3)
        && reduce_stat(STAT_INT, 1, false, caster.name(DESC_NOCAP_A, false).c_str(), false))
    {
        mpr("Something feeds on your intellect!");
        raise_xom_interest(50, 0);
    }
    else
        mpr("Something tries to feed on your intellect!");
}
