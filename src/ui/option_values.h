// The values menu items show after their titles (MENUITEMVALUE): an item
// "Odbicia podłogi" valued "Reflection" reads "Odbicia podłogi: wł.". The
// names are the commands that change them, plus "Level" for a level item
// of the campaign.
#pragma once

#include <string>
#include <vector>

// The value as text in code page 1250; empty for an unknown name (the item
// then shows its title alone) and for a level not won yet.
std::string OptionValueText(const std::string& name, const std::string& action);
// The item's text as drawn: the title in the player's language, then ": "
// and the value if any.
std::string MenuItemText(const std::string& title, const std::string& value, const std::string& action);
// The names OptionValueText knows, for the data checker.
const std::vector<std::string>& OptionValueNames();
