// The describe-anything command: the player picks a kind (monster, spell,
// skill, item, feature, god, ability, branch or card), types a name, part of
// one, a regular expression or a display symbol, and reads the one entry of
// the descriptions database that matches or chooses from a menu of up to 52.
// The help menu runs it again for as long as it leaves the repeat flag set.
#pragma once

#include <string>
#include <vector>

#include "menus/menu.h"
#include "textdb/database.h"

// The command. The error text is shown first and replaced by this call's
// refusal; the repeat flag is cleared only by a key that names no kind.
// True when exactly one entry matched and its description now stands (the
// caller waits for a key).
bool describe_anything(bool& repeat, std::string& error);

// The keys of "db/descriptions" whose names match the expression, or, when
// not exactly one does (and not more than 52), those and the keys whose
// texts match, sorted without duplicates.
std::vector<std::string> find_description_matches(const std::string& expression,
                                                  db_key_filter filter);

// The kind filters: true leaves the key out.
bool exclude_non_monster(std::string key, std::string text);
bool exclude_non_spell(std::string key, std::string text);
bool exclude_non_skill(std::string key, std::string text);
bool exclude_non_item(std::string key, std::string text);
bool exclude_non_feature(std::string key, std::string text);
bool exclude_non_ability(std::string key, std::string text);
bool exclude_non_card(std::string key, std::string text);

// The names of the monster types shown by the glyph that are generated on
// ordinary levels and have a description, in type order.
std::vector<std::string> monsters_with_glyph(unsigned glyph);
// The short names of the gods 1..14 and of the branches, in their orders.
std::vector<std::string> god_name_list();
std::vector<std::string> branch_name_list();

// The rename passes: feature keys become feature names with a capital
// indefinite article ("A shop" for the shop entrance), monster keys the
// types' plain names.
void feature_keys_to_names(std::vector<std::string>& keys);
void monster_keys_to_names(std::vector<std::string>& keys);

// Menu entries whose data is a monster type.
bool compare_by_toughness(const MenuEntry* a, const MenuEntry* b);
bool compare_by_name(const MenuEntry* a, const MenuEntry* b);

// The choice menu; a monster menu sorts by toughness or by name (Ctrl-S).
class DescMenu : public Menu
{
public:
    DescMenu(int flags, bool show_monsters);
    ~DescMenu() override;

    // Monsters only: sorts and gives the entries the letters of their new
    // places.
    void sort_entries();
    void refresh_title();
    void switch_sort_order();

    bool sort_by_name = true;
    bool lists_monsters = false;
};
