/*
 * Builds a score entry from a death's cause and the player's global record, turns it into text,
 * and appends it to files in the save directory. The long text wraps the death text, and both file
 * writers share one helper.
 */
#include "records/score_entry.h"

#include <cstdio>

#include "combat/ouch.h"
#include "config/options.h"
#include "foundation/version.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10500 $");

score_entry::score_entry(int damage, int source, int kind, const char* aux, bool cause_only)
    : death_kind(kind), death_source(source), last_damage(damage), kill_aux(aux ? aux : "")
{
    // The index is checked before `menv` is read; an invalid or dead source leaves `killer` empty,
    // and the death text then has no " by" part.
    if (!monster_index_invalid(source) && menv[source].alive())
        killer = menv[source].name(DESC_NOCAP_A, true);
    if (cause_only)
        return;
    // Interim: see the header.
    name = you.your_name;
    hp = you.hp;
    max_hp = you.hp_max;
    xl = you.experience_level;
    wizard = you.wizard;
    end_time = time(nullptr);
}

std::string describe_death(const score_entry& entry, int form)
{
    // Interim: see the header.
    std::string text = death_kind_name(entry.death_kind);
    if (!entry.killer.empty())
        text += " by " + entry.killer;
    if (!entry.kill_aux.empty())
        text += " (" + entry.kill_aux + ")";
    // Forms 2 and 3 give the same text here, as do 0 and 1, which lack the prefix.
    if (form >= 2)
        text = "Killed: " + text;
    return text;
}

std::string score_entry_full_text(const score_entry& entry, bool verbose)
{
    // Interim: see the header.
    return entry.name + " the level " + std::to_string(entry.xl) + " character\n"
           + describe_death(entry, verbose ? 3 : 2) + "\n";
}

static void append_line(const char* file, const score_entry& entry)
{
    // The directory is joined as it stands, so it must end in its own separator.
    const std::string path = options.save_dir + file;
    FILE* f = fopen(path.c_str(), "a");
    if (!f)
        return;
    fprintf(f, "name=%s:ktyp=%s:dam=%d\n", entry.name.c_str(), death_kind_name(entry.death_kind).c_str(),
            entry.last_damage);
    fclose(f);
}

void add_hiscore_entry(const score_entry& entry) { append_line("scores", entry); }

void add_logfile_entry(const score_entry& entry) { append_line("logfile", entry); }
