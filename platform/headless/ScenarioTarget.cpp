/*
 * Resolves the dotted names of scenario steps to windows, controls, property texts, list items and
 * grid cells. SplitTarget cuts a target at its dots; the first part picks the form through FormOf,
 * a second can pick a control on it through ControlIn, and PropertyOf takes the last part as the
 * property. No state is kept between calls, and a name that does not resolve throws ScriptMismatch
 * with the offending text.
 */
#include "platform/headless/ScenarioTarget.h"

#include "platform/headless/HeadlessFailure.h"
#include "platform/ui/PropertyNames.h"

namespace kvt::headless {
namespace {

// "Label3(4)" -> {"Label3", 4}; "Command6" -> {"Command6", -1}.
std::pair<std::string, int> NameAndIndex(const std::string& part) {
  const auto open = part.find('(');
  if (open == std::string::npos) return {part, -1};
  // The length leaves out both parentheses: in "Label3(4)" the open one is at 6 and the size is 9,
  // so one character, "4", is parsed.
  const auto index = part.back() == ')' ? ui::ParseIntText(part.substr(open + 1, part.size() - open - 2))
                                        : std::nullopt;
  // A negative index must be refused because -1 already means "no index" to Find.
  if (!index || *index < 0) throw ScriptMismatch("not a control name: " + part);
  return {part.substr(0, open), *index};
}

ui::Control& ControlIn(ui::Form& form, const std::string& part) {
  const auto [name, index] = NameAndIndex(part);
  ui::Control* c = form.Find(name, index);
  if (!c) throw ScriptMismatch(form.Name() + " has no control " + part);
  return *c;
}

}  // namespace

std::vector<std::string> SplitTarget(const std::string& target) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (char c : target) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == '.' && depth == 0) parts.emplace_back();
    else parts.back() += c;
  }
  // An empty target or a leading, trailing or doubled dot leaves an empty part: "frmMain." splits
  // into "frmMain" and "".
  for (const auto& p : parts)
    if (p.empty()) throw ScriptMismatch("not a target: " + target);
  return parts;
}

ui::Form& FormOf(ui::Forms& forms, const std::string& target) {
  const auto parts = SplitTarget(target);
  if (parts.size() != 1) throw ScriptMismatch("not a window: " + target);
  // A registered name is enough, so a step may name a form that does not exist yet.
  if (!forms.Registered(parts[0]) && !forms.Existing(parts[0])) throw ScriptMismatch("no window named " + parts[0]);
  return forms.Get(parts[0]);
}

ui::Control& ControlOf(ui::Forms& forms, const std::string& target) {
  const auto parts = SplitTarget(target);
  if (parts.size() > 2) throw ScriptMismatch("not a window or control: " + target);
  ui::Form& form = FormOf(forms, parts[0]);
  return parts.size() == 1 ? form : ControlIn(form, parts[1]);
}

std::string PropertyOf(ui::Forms& forms, const std::string& target) {
  const auto parts = SplitTarget(target);
  if (parts.size() < 2 || parts.size() > 3) throw ScriptMismatch("not a property: " + target);
  const std::string& property = parts.back();
  ui::Form& form = FormOf(forms, parts[0]);
  // With two parts the property is the window's own: "frmMain.Caption" reads Caption from the
  // form, while "frmMain.List1.List(3)" reads "List(3)" from List1.
  const ui::Control& c = parts.size() == 2 ? form : ControlIn(form, parts[1]);
  const auto text = c.PropertyText(property);
  if (!text) throw ScriptMismatch(c.Path() + " has no property " + property);
  return *text;
}

int ItemIndex(const ui::ListControl& list, const std::string& item) {
  // A longer text starting with "#" is taken as a number only and never compared with the items;
  // "#3" needs at least four items. A lone "#" is compared as text.
  if (item.size() > 1 && item[0] == '#') {
    const auto n = ui::ParseIntText(item.substr(1));
    if (n && *n >= 0 && *n < list.ListCount()) return *n;
    throw ScriptMismatch(list.Path() + " has no item " + item);
  }
  // With duplicate texts the first item wins.
  for (int i = 0; i < list.ListCount(); ++i)
    if (ui::Is(list.List(i), item)) return i;
  throw ScriptMismatch(list.Path() + " has no item " + item);
}

std::pair<int, int> CellOf(const std::string& text) {
  const auto comma = text.find(',');
  const auto r = ui::ParseIntText(text.substr(0, comma));
  // Without a comma the column stays empty, so "12" is refused. The range is not checked against a
  // grid here.
  const auto c = comma == std::string::npos ? std::nullopt : ui::ParseIntText(text.substr(comma + 1));
  if (!r || !c) throw ScriptMismatch("a cell is \"row,col\", not " + text);
  return {*r, *c};
}

}  // namespace kvt::headless
