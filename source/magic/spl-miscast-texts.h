// Small helpers the school effect routines share for filling a miscast's
// effect texts.
#pragma once

#include <string>

#include "magic/spl-miscast.h"

namespace miscast_texts
{
// The player text, the seen-monster text and the unseen-monster text.
inline void set(spell_miscast& m, const std::string& player, const std::string& seen = "",
                const std::string& unseen = "")
{
    m.text_for_player = player;
    m.text_for_seen_monster = seen;
    m.text_for_unseen_monster = unseen;
}

// A text for everybody, heard or not.
inline void all(spell_miscast& m, const std::string& text, bool heard = false)
{
    m.text_for_all = text;
    if (heard)
        m.text_channel = MISCAST_SOUND_CHANNEL;
}

// "Your hair stands on end."-like templates: the first %s is the hair
// word, the second the verb ending, empty for a plural word.
inline std::string hair_text(const actor* who, const char* before, const char* verb,
                             const char* after)
{
    bool plural = false;
    const std::string word = spell_miscast::hair_word(who, plural);
    return std::string(before) + word + " " + verb + (plural ? "" : "s") + after;
}
} // namespace miscast_texts
