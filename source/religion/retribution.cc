/*
 * Carries out the anger of the gods and the slow drift of piety. periodic_god_update now and then
 * picks a god owed penance and passes it to divine_retribution, which checks that the god may
 * strike, runs that god's own table of punishments inside a god action, may add an after-effect
 * and pays back some penance. Smiting and cleansing flame can first be turned aside by the
 * player's own god. The desertion functions test nearby followers one by one, or sweep every level
 * once the player has left the god.
 */
#include "religion/retribution.h"

#include "combat/ouch.h"
#include "dungeon_rules/noise.h"
#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/deck_commands.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/smiting.h"
#include "magic/spells1.h"
#include "magic/spl-extension.h"
#include "magic/spl-miscast.h"
#include "magic/spl-summon-demons.h"
#include "magic/spl-summon.h"
#include "magic/spl-wards.h"
#include "magic/stat_loss.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/gods.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/mutate.h"
#include "player_rules/player_conditions.h"
#include "religion/followers.h"
#include "religion/god_wrath.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "religion/xom_acts.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10540 $");

// The player's own god may turn another god's blow aside: a god in good
// standing, and more often the higher the piety.
static bool wrath_averted(god_type angry_god)
{
    // The draw comes last, so it is made only when the player's god is able to help. At piety 200
    // it succeeds half the time. Success also speaks, so ask once for each blow.
    if (!god_judges(you.religion) || you.religion == angry_god || player_has_penance()
        || !x_in_y_chance(you.piety, 400))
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
    // Multiplying before dividing keeps the thirds: level 10 gives 70 / 3 = 23, plus 20, a power
    // of 43.
    cleansing_flame(you.experience_level * 7 / 3 + 20, CLEANSING_FLAME_SHINING_ONE, you.pos(), nullptr);
}

void god_smites_player(god_type god, const std::string& message, death_cause_type death_cause)
{
    ASSERT(god != GOD_NO_GOD);
    if (wrath_averted(god))
        return;

    // NUM_DEATH_CAUSES is no real cause here; it asks for the one that fits the god.
    if (death_cause == NUM_DEATH_CAUSES)
    {
        death_cause = god == GOD_SHINING_ONE ? DEATH_TSO_SMITING
                      : god == GOD_BEOGH     ? DEATH_BEOGH_SMITING
                                             : DEATH_DIVINE_WRATH;
    }
    // The two causes that belong to a single god go without extra text; any other cause needs the
    // god's name spelled out.
    const std::string aux = death_cause == DEATH_TSO_SMITING || death_cause == DEATH_BEOGH_SMITING
                                ? std::string()
                                : "smote by " + god_display_name(god);

    if (!message.empty())
        god_speaks(god, message);

    // At level 10 the total runs from 10 to 64: a base of 10 to 19 and five draws of 0 to 9.
    int damage = 10 + random2(10);
    for (int i = 0; i < 5; ++i)
        damage += random2(you.experience_level);

    god_message(" smites you!", god);
    damage_player(damage, NON_MONSTER, death_cause, aux);
    // This point comes on top of what divine_retribution pays back. An averted smiting returned
    // earlier and pays nothing here.
    reduce_penance(god, 1);
}

// --- The lists of single gods -------------------------------------------------

// Giant eyeballs and their kin watch the player.
static void zin_send_eyes()
{
    static const int eyes[] = {MONS_GIANT_EYEBALL, MONS_EYE_OF_DRAINING, MONS_EYE_OF_DEVASTATION,
                               MONS_GREAT_ORB_OF_EYES};
    bool any = false;
    // Level 10 sends 2 to 4 eyes: 10 / 10 + 1, plus 0 to 2.
    const int number = you.experience_level / 10 + 1 + random2(3);
    for (int i = 0; i < number; ++i)
    {
        const int type = eyes[random2(4)];
        // An x of -1 means no spot was found; the request then names the player's own square.
        coord_def spot = find_spot_for_type_near(type, you.pos());
        if (spot.x == -1)
            spot = you.pos();
        placement_request request;
        request.type = type;
        request.behaviour = BEH_HOSTILE;
        request.pos = spot;
        request.foe = MHITYOU;
        request.god = GOD_ZIN;
        request.power = you.your_level;
        request.level_type = you.level_type;
        // The |= makes every placement run even after one has succeeded, and a single success is
        // enough for the message.
        any |= place_monster_request(request) != -1;
    }
    if (any)
        god_speaks(GOD_ZIN, "You feel Zin's eyes turn towards you...");
    else
        god_message("'s eyes are elsewhere at the moment.", GOD_ZIN);
}

// Zin takes good mutations away, eight tries of falling odds.
static void zin_remove_chaos()
{
    god_message(" draws some chaos from your body!", GOD_ZIN);
    bool success = false;
    bool failure_message = true;
    // The odds climb from 3 in 10 at i = 7 to certainty at i = 0, so the last pass always attempts
    // a removal. The first pass that fails turns off the failure message for those that follow.
    for (int i = 7; i >= 0; --i)
    {
        if (random2(10) >= i && remove_mutation(MUT_RANDOM_GOOD, failure_message, true, true, true))
            success = true;
        else
            failure_message = false;
    }
    // The extra penance is paid only when this call removed something and nothing is left by the
    // count that zin_retribution also uses.
    if (success && count_mutations(true, false) == 0)
    {
        god_message(" rids your body of chaos!", GOD_ZIN);
        reduce_penance(GOD_ZIN, 1);
    }
}

static void zin_retribution()
{
    int r = random2(10);
    // Rolls 8 and 9 take mutations away, so a player with none to lose rolls again among the other
    // punishments.
    if (r >= 8 && count_mutations(true, false) == 0)
        r = random2(8);
    switch (r)
    {
    case 0:
    case 1:
    case 2:
        // Up to level 8 the plague always comes. At level 20 its chance is 8/20 + 12/20 * 1/5 = 52
        // in 100, and otherwise the eyes are sent.
        if (random2(you.experience_level) < 8 || one_chance_in(5))
        {
            if (cast_summon_swarm(you.experience_level * 20, GOD_ZIN, true, true))
                god_message(" sends a plague down upon you!", GOD_ZIN);
            else
                god_message("'s plague fails to arrive.", GOD_ZIN);
        }
        else
            zin_send_eyes();
        break;
    case 3:
    case 4:
        god_message(" recites the Axioms of Law to you!", GOD_ZIN);
        switch (random2(3))
        {
        case 0: player_confuse(3 + random2(10), false); break;
        case 1: you.put_to_sleep(); break;
        default: you.paralyse(nullptr, 3 + random2(10)); break;
        }
        break;
    case 5:
    case 6:
        god_message(" sends a famine down upon you!", GOD_ZIN);
        spend_nutrition(you.nutrition / 2);
        break;
    case 7:
        god_message(" booms out: \"Turn to the light! REPENT!\"", GOD_ZIN);
        make_noise(25, you.pos());
        break;
    default:
        zin_remove_chaos();
        break;
    }
}

static void shining_one_retribution()
{
    // Three rolls in seven send the host and two the flame; the last two are split evenly between
    // the loud call and the silence.
    const int r = random2(7);
    if (r <= 2)
    {
        bool any = false;
        // At level 20 the base is 1 to 4, and with the added 0 to 2 the host numbers 1 to 6.
        const int base = random2(you.experience_level / 5) + 1;
        const int number = base + random2(3);
        for (int i = 0; i < number; ++i)
            any |= summon_holy_being(100, GOD_SHINING_ONE, 0, true, true, true);
        god_message(any ? " sends the divine host to punish you for your evil ways!"
                        : "'s divine host fails to appear.",
                    GOD_SHINING_ONE);
    }
    else if (r <= 4)
        shining_one_cleansing_flame();
    else if (coinflip())
    {
        god_message(" booms out: \"Take the path of righteousness! REPENT!\"", GOD_SHINING_ONE);
        make_noise(25, you.pos());
    }
    else
    {
        god_speaks(GOD_SHINING_ONE, "You feel the Shining One's silent rage upon you!");
        cast_silence(25);
    }
}

static void viruvor_retribution()
{
    god_message("'s vengeance finds you.", GOD_VIRUVOR);
    const int school = coinflip() ? SPTYP_CONJURATION : SPTYP_SUMMONING;
    // Averaging three draws makes middling values common and the extremes rare, while the other
    // strength grows with the player's level.
    spell_miscast(&you, -GOD_VIRUVOR, school, you.experience_level + 8, random2avg(98, 3),
                  "the wrath of Viruvor");
}

static void zadaviz_retribution()
{
    static const struct
    {
        // The highest roll that still picks this row. The rows must rise and end at 99: a roll of
        // 47 passes 14, 29 and 39 and stops at 49, a centaur warrior, and 95 to 99 bring a titan.
        int last_roll;
        int type;
    } forces[] = {{14, MONS_ORC_WARRIOR},   {29, MONS_ORC_KNIGHT},     {39, MONS_NAGA_WARRIOR},
                  {49, MONS_CENTAUR_WARRIOR}, {59, MONS_STONE_GIANT}, {69, MONS_FIRE_GIANT},
                  {79, MONS_FROST_GIANT},   {89, MONS_CYCLOPS},        {94, MONS_HILL_GIANT},
                  {99, MONS_TITAN}};
    bool any = false;
    // Level 12 gives 12 / 5 + 1 = 3 monsters, each with a roll of its own.
    const int number = you.experience_level / 5 + 1;
    for (int i = 0; i < number; ++i)
    {
        const int roll = random2(100);
        int type = MONS_TITAN;
        for (const auto& row : forces)
            if (roll <= row.last_roll)
            {
                type = row.type;
                break;
            }
        any |= create_wrath_monster(type, GOD_ZADAVIZ) != -1;
    }
    god_message(any ? " sends forces against you!" : "'s forces are busy with other wars.", GOD_ZADAVIZ);
}

static void zor_uzod_retribution()
{
    god_message("'s wrath finds you.", GOD_ZOR_UZOD);
    // Paid before the punishment is drawn, so it counts even when the draw does nothing, and
    // divine_retribution pays its own share later.
    reduce_penance(GOD_ZOR_UZOD, 1);
    switch (random2(10))
    {
    case 0:
    case 1:
        // The loss grows with the stat: an intelligence of 15 loses 1 to 3 points.
        reduce_stat(STAT_INT, 1 + random2(you.stat_int / 5), true,
                    "divine retribution from Zor Uzod", false);
        break;
    case 2:
    case 3:
    case 4:
        player_confuse(3 + random2(10), false);
        break;
    case 5:
    case 6:
        spell_miscast(&you, -GOD_ZOR_UZOD, SPTYP_DIVINATION, 9, 90, "the will of Zor Uzod");
        break;
    case 7:
    case 8:
        // With no magic left to drain, this punishment passes in silence.
        if (you.mp > 0)
        {
            player_dec_mp(100);
            mpr("You suddenly feel drained of magical energy!", MSGCH_WARN);
        }
        break;
    default:
        dispel_timed_effects();
        mpr("You sense a dampening of magic.", MSGCH_WARN);
        break;
    }
}

// Berserkers worth three points a level between them.
static void vezu_send_berserkers()
{
    bool saved;
    // The single summonings stay quiet so that only the summary below is read. The saved state
    // must be restored on every way out, so do not return from inside the loop.
    suppress_messages(saved);
    int count = 0;
    int points = 3 * you.experience_level + 3;
    while (points > 0)
    {
        // A berserker costs 3 to 10 points but never more than remain, so the budget ends at
        // exactly zero and the loop stops.
        int cost = std::min(random2(8) + 3, points);
        // A large budget is sometimes spent faster: 33 points lose 10 here and 10 more below,
        // leaving 13, and bring one berserker of power 200.
        if (points > 20 && coinflip())
        {
            points -= 10;
            cost = 10;
        }
        points -= cost;
        count += summon_berserker(cost * 20, GOD_VEZU, 0, true);
    }
    restore_messages(saved);
    if (count >= 2)
        god_message(" sends monsters to punish you.", GOD_VEZU);
    else if (count == 1)
        god_message(" sends a monster to punish you.", GOD_VEZU);
    else
        god_message(" has no time to punish you... now.", GOD_VEZU);
}

static void vezu_retribution()
{
    // Berserkers come half the time; a third of the rest, 1 in 6 overall, is fire, and the
    // remaining 1 in 3 goes on to the bodily punishments.
    if (coinflip())
    {
        vezu_send_berserkers();
        return;
    }
    if (one_chance_in(3))
    {
        reduce_penance(GOD_VEZU, 2);
        mpr("You feel Vezu's fiery rage upon you!", MSGCH_WARN);
        spell_miscast(&you, -GOD_VEZU, SPTYP_FIRE, you.experience_level + 8, random2avg(98, 3),
                      "the fiery rage of Vezu");
        return;
    }
    god_message("'s voice booms out, \"Feel my wrath!\"", GOD_VEZU);
    switch (random2(6))
    {
    case 0:
        apply_potion(POT_DECAY, 100, false, false);
        break;
    case 1:
    case 2:
        reduce_stat(STAT_STR, 1 + random2(you.stat_str / 5), true, "divine retribution from Vezu",
                    false);
        break;
    case 3:
        // An already paralysed player gets neither a longer paralysis nor the extra 3 points of
        // penance relief.
        if (!you.paralysed())
        {
            reduce_penance(GOD_VEZU, 3);
            mpr("You suddenly pass out!", MSGCH_WARN);
            you.duration[DUR_PARALYSIS] = 2 + random2(6);
        }
        break;
    default:
        // Slowness of 90 or more is left alone, and then no message is given and no extra penance
        // is paid.
        if (you.duration[DUR_SLOW] < 90)
        {
            reduce_penance(GOD_VEZU, 1);
            mpr("You suddenly feel exhausted!", MSGCH_WARN);
            you.duration[DUR_EXHAUSTED] = 100;
            player_slow(100);
        }
        break;
    }
}

// --- Retribution ----------------------------------------------------------------

bool divine_retribution(god_type god)
{
    ASSERT(god != GOD_NO_GOD);

    // The good gods do not punish their own followers this way; another god
    // punishes only a player whose god it hates.
    if (god == you.religion ? god_is_good(god) : !god_hates_your_god(god, you.religion))
        return false;

    // The refusal above returns before this action is opened, and no case below returns early, so
    // it is always matched by the leave at the end.
    yorel_state.enter_god_action(god, true);
    // Whether the after-effect may follow. The good gods switch it off, some gods' functions
    // decide for themselves, and the rest leave it on.
    bool more = true;
    switch (god)
    {
    case GOD_ZIN: zin_retribution(); more = false; break;
    case GOD_SHINING_ONE: shining_one_retribution(); more = false; break;
    case GOD_DOVEZIZEZAVIR: more = dovezizezavir_wrath(); break;
    case GOD_DEROVERIDED: more = deroverided_wrath(); break;
    case GOD_XOM:
        // The strength is the distance of piety from 100 in either direction: piety 130 gives 30
        // and piety 60 gives 40.
        xom_act(one_chance_in(10), you.piety >= 100 ? you.piety - 100 : 100 - you.piety);
        break;
    case GOD_VIRUVOR: viruvor_retribution(); break;
    case GOD_ZADAVIZ: zadaviz_retribution(); break;
    case GOD_MAKHLEB: makhleb_send_demons(); break;
    case GOD_ZOR_UZOD: zor_uzod_retribution(); break;
    case GOD_VEZU: vezu_retribution(); break;
    case GOD_ROVIRAV_EZIDI:
        god_message(" makes you draw from the Deck of Punishment.", GOD_ROVIRAV_EZIDI);
        draw_from_punishment_deck();
        break;
    case GOD_VEDIREDI: more = vediredi_wrath(); break;
    case GOD_LUGONU: more = lugonu_wrath(); break;
    case GOD_BEOGH: more = beogh_wrath(); break;
    default: break;
    }

    // The touch of a god may leave a low-level player confused or worn out.
    if (more && one_chance_in(5) && random2(37) > you.experience_level)
    {
        // At level 10 the draw of 37 passes with 11 to 36, 26 values, so with the one in five
        // about 14 punishments in 100 get this far. An already well slowed player may still escape
        // unharmed.
        if (coinflip())
        {
            mpr("The divine experience confuses you!", MSGCH_WARN);
            player_confuse(3 + random2(10));
        }
        else if (you.duration[DUR_SLOW] < 90)
        {
            mpr("The divine experience leaves you feeling exhausted!", MSGCH_WARN);
            player_slow(random2(20));
        }
    }

    // Each retribution pays back 1 to 3 points, even if the blow was averted or its monsters never
    // arrived.
    reduce_penance(god, 1 + random2(3));
    yorel_state.leave_god_action(god);
    return true;
}

// --- Desertion ------------------------------------------------------------------

// The worshipper's hold on a follower of hit dice `hd`, against the penance
// owed to the god: true when it keeps faith.
static bool follower_keeps_faith(int hd, god_type god)
{
    // With piety 150 and penance 20 the hold is 0 to 6, as 130 / 18 = 7. Invocations 16 adds 0 to
    // 9, for 15 at most, while a follower of 5 hit dice answers with 5 to 13 once the last draw is
    // added. A tie goes to the follower, who then leaves.
    const int hold = random2((you.piety - you.penance[god]) / 18);
    const int worshipper = hold + random2(you.skills[SK_INVOCATIONS] - 6);
    const int follower = random2(hd) + hd;
    return worshipper > follower + random2(5);
}

static void alert_to_player(monsters& mon)
{
    // The attitude is changed before the alert is sent, so the event reaches a monster that is
    // already hostile.
    mon.attitude = ATT_HOSTILE;
    monster_event(mon, MEV_ALERT, MHITYOU, you.pos(), false);
}

bool deroverided_reclaim_slaves()
{
    // A player who has left the god gets no faith test here: the sweep covers every level, and
    // only one that reports an effect is announced.
    if (you.religion != GOD_DEROVERIDED)
    {
        if (!run_on_every_level(deroverided_reclaim_souls))
            return false;
        god_message(" reclaims all of your granted undead slaves!", GOD_DEROVERIDED);
        return true;
    }

    int total = 0;
    int reclaimed = 0;
    for (radius_iterator ri(you.pos(), 9, true, true, false); ri; ++ri)
    {
        monsters* mon = monster_at(*ri);
        if (mon == nullptr)
            continue;
        // A ripe soul is not yet a slave but counts as one here; if its faith fails it is enslaved
        // against the player, whereas an existing slave is merely turned hostile.
        const bool ripe = mons_soul_is_ripe(*mon);
        if (!ripe && !is_deroverided_undead_slave(*mon))
            continue;
        // Counted before the faith test, so that the closing message can compare those lost with
        // all that were near.
        ++total;
        if (follower_keeps_faith(mon->hit_dice, GOD_DEROVERIDED))
            continue;
        if (ripe)
            enslave_soul(*mon, true, true, true);
        else
            alert_to_player(*mon);
        ++reclaimed;
    }
    if (reclaimed == 0)
        return false;
    // One of four gives "one of", two of four "some of" and four of four "your"; a lone slave that
    // is lost also reads as "your".
    god_message(reclaimed == 1 && total > 1 ? " reclaims one of your granted undead slaves!"
                : reclaimed == total        ? " reclaims your granted undead slaves!"
                                            : " reclaims some of your granted undead slaves!",
                GOD_DEROVERIDED);
    return true;
}

static void beogh_booms()
{
    god_message("'s voice booms out, \"Who do you think you are?\"", GOD_BEOGH);
}

bool beogh_followers_desert()
{
    if (you.religion != GOD_BEOGH)
    {
        if (!run_on_every_level(beogh_gifts_turn_hostile))
            return false;
        beogh_booms();
        mpr("All of your followers decide to abandon you.", MSGCH_MONSTER_ENCHANT);
        return true;
    }

    int total = 0;
    int deserted = 0;
    int seen = 0;
    for (radius_iterator ri(you.pos(), 9, true, true, false); ri; ++ri)
    {
        monsters* mon = monster_at(*ri);
        if (mon == nullptr || !is_gift_of_god(*mon, GOD_BEOGH))
            continue;
        ++total;
        // Followers that cannot see the player, sleep, are confused or cannot act stay without a
        // faith roll, though they still count in the total.
        if (!player_visible_to_monster(*mon) || mon->asleep() || has_enchantment(*mon, ENCH_CONF)
            || monster_cannot_act(*mon) || follower_keeps_faith(mon->hit_dice, GOD_BEOGH))
        {
            continue;
        }
        alert_to_player(*mon);
        ++deserted;
        if (you.can_see(mon))
            ++seen;
    }
    if (deserted == 0)
        return false;
    beogh_booms();
    // The wording goes by the deserters the player can see, not by all of them. If none is in
    // view, only Beogh's voice is heard, yet the result is still true.
    if (seen == 1 && total > 1)
        mpr("One of your followers decides to abandon you.", MSGCH_MONSTER_ENCHANT);
    else if (seen == total)
        mpr("Your followers decide to abandon you.", MSGCH_MONSTER_ENCHANT);
    else if (seen > 0)
        mpr("Some of your followers decide to abandon you.", MSGCH_MONSTER_ENCHANT);
    return true;
}

// --- The periodic update ----------------------------------------------------------

// The chance per call that the god's piety drifts, by god; 0 for none.
static int piety_drift_chance(god_type god)
{
    // Each number is a one-in-N chance, so a larger one means slower drift: 12 moves piety about
    // every twelfth call, 100 about every hundredth. periodic_god_update deals with Xom and with
    // having no god before it uses the value, so 0 is never rolled for valid gods.
    switch (god)
    {
    case GOD_ZIN: return 12;
    case GOD_SHINING_ONE: return 15;
    case GOD_VEDIREDI: return 20;
    case GOD_DOVEZIZEZAVIR:
    case GOD_DEROVERIDED:
    case GOD_VIRUVOR: return 17;
    case GOD_ZADAVIZ:
    case GOD_VEZU: return 14;
    case GOD_MAKHLEB:
    case GOD_LUGONU:
    case GOD_BEOGH: return 16;
    case GOD_ZOR_UZOD: return 100;
    case GOD_ROVIRAV_EZIDI: return 35;
    default: return 0;
    }
}

void periodic_god_update()
{
    if (one_chance_in(100))
    {
        // Each god owed penance is equally likely to strike; Rovirav Ezidi
        // only for a large debt.
        god_type chosen = GOD_NO_GOD;
        int candidates = 0;
        for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
        {
            const int owed = you.penance[god];
            // Gods passed over here do not raise the count of candidates, so they leave the odds
            // of the others alone.
            if (owed <= 0 || (god == GOD_ROVIRAV_EZIDI && owed <= 100))
                continue;
            // The first candidate is always taken, the second replaces it with 1 in 2 and the
            // third with 1 in 3. With three candidates the first survives at 1/2 * 2/3 = 1/3, the
            // same as the others.
            if (one_chance_in(++candidates))
                chosen = static_cast<god_type>(god);
        }
        if (chosen != GOD_NO_GOD)
            divine_retribution(chosen);
    }

    const god_type god = you.religion;
    if (god >= NUM_GODS)
        fatal_internal_error("Bad god, no bishop!");
    if (god == GOD_NO_GOD)
        return;
    if (god == GOD_XOM)
    {
        xom_periodic_update();
        return;
    }
    const int chance = piety_drift_chance(god);
    // Good gods drift upwards only, and stop at piety 150 once no penance or gift timeout remains.
    // The point goes through gain_piety, so it works off penance first.
    if (god_is_good(god))
    {
        if (one_chance_in(chance) && needs_free_piety())
            gain_piety(1);
        return;
    }
    if (one_chance_in(chance))
    {
        // The bank in lose_piety can hold this point back, so the first drift after a gain emptied
        // it may leave piety unchanged.
        lose_piety(1);
        // The card gift's countdown runs down only with the piety drift.
        if (god == GOD_ROVIRAV_EZIDI && you.attribute[ATTR_GIFT_COUNTDOWN] > 0 && coinflip())
            --you.attribute[ATTR_GIFT_COUNTDOWN];
    }
    // Tested on each call that gets here, not just after a drift, so piety brought to zero by
    // other deeds also ends the worship. Good gods and Xom have returned before this point.
    if (you.piety == 0)
        abandon_religion(GOD_NO_GOD);
}
