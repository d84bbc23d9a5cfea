#pragma once
// How the two Auto Select menus become the criterion codes, and the captions of the priority
// menu's submenus. The checked items of a menu are given as the set of their codes.

#include "results/core/auto_select_rule.h"

#include <bitset>
#include <string>
#include <string_view>

namespace zendrik::results {

// Checked items, by code; code 0 stands for a submenu's "clear" item.
using CodeSet = std::bitset<kSelectCodeCount>;

// The simple menu: one choice per kind of criterion, in the fixed order date, path, name,
// position, packed to the front.
SmartSelectOptions BuildSimpleOptions(const CodeSet& checked);

// The other item of a simple-menu pair (newest/oldest, shortest/longest path, shortest/longest
// file name, first/last): checking one unchecks it.
SelectCode SimplePartner(SelectCode code);

// The priority menu's four submenus: primary, secondary and two additional criteria. A
// positional primary stands alone; a criterion repeated lower down is dropped, while its
// opposite stays.
SmartSelectOptions BuildPriorityOptions(const std::array<CodeSet, 4>& submenus);

// The item a submenu shows as chosen: the first checked one in the order first, last, long
// path, short path, long name, short name, newest, oldest; "clear" when none of them is.
SelectCode RefreshedChoice(const CodeSet& checked);

// Submenu captions are made from a template holding "{$arg}": the first one, in any case, is
// replaced by the chosen item's caption.
inline constexpr std::string_view kArgumentPlaceholder = "{$arg}";
inline constexpr size_t kMaxTemplateLength = 128;  // characters
std::string FillArgument(std::string_view captionTemplate, std::string_view caption);
// A caption kept as a template: its first 128 characters.
std::string ArgumentTemplate(std::string_view caption);

}  // namespace zendrik::results
