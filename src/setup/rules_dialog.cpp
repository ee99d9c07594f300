/*
 * Keeps the Rules dialog's controls as plain state and moves that state between the settings store
 * (load, save), a game's Rules (fromRules, toRules) and the player's clicks. Boxes, lists and
 * number fields share one key table and one Rules value array in that order: boxes 0 to 22, lists
 * from 23, numbers from 31. A box's tick sets the enabled state of the controls it governs through
 * applyDependency, so load and click both end in it. fromRules instead disables everything and
 * marks the dialog read-only.
 */
#include "setup/rules_dialog.h"

#include "model/item_reader.h"
#include "model/settings_store.h"

namespace tarmaq {

namespace {

// Lists take keys and Rules values 23 to 30 and numbers 31 and 32, right after the 23 boxes, so
// these offsets must agree with RuleKeys and the Rules value layout.
constexpr int FirstList = 23;    // "BadStartRoll"
constexpr int FirstNumber = 31;  // "FlyingStartMove"
// Zero-based positions used whenever a stored or selected position is missing or out of range;
// lists 2 and 6 hold only six entries, so their defaults must stay below 6.
constexpr std::array<int, RuleLists> DefaultListPositions = {0, 19, 4, 3, 0, 9, 3, 3};
constexpr std::array<const char*, RuleNumbers> DefaultNumbers = {"4", "3"};
// A flying start or a slipstream of more spaces than these could never be finished.
constexpr std::array<int, RuleNumbers> NumberBounds = {12, 6};

// Every control reaches its settings key through this, boxes by their own index and lists and
// numbers by index plus their offset.
std::string key(int rule) { return std::string(RuleKeys[static_cast<std::size_t>(rule)]); }

}  // namespace

bool RulesDialog::neverAvailable(int check) {
  // Nine boxes in all: 11 to 17, 21 and 22.
  return (check >= 11 && check <= 17) || check == 21 || check == 22;
}

std::string RulesDialog::checkTooltip(int check) {
  return neverAvailable(check) ? "This rule is not played in this version of the game" : "";
}

std::array<std::string, 20> RulesDialog::listEntries(int list) {
  std::array<std::string, 20> e{};
  // Lists 2 and 6 offer six gear entries, matching listSize, so entries 6 to 19 stay empty.
  if (list == 2 || list == 6) {
    const char* gears[] = {"All Gears",  "2nd Gear +", "3rd Gear +",
                           "4th Gear +", "5th Gear +", "6th Gear"};
    for (int i = 0; i < 6; ++i) e[static_cast<std::size_t>(i)] = gears[i];
  } else if (list == 1) {
    e[0] = "Automatic";
    for (int i = 2; i <= 19; ++i)
      e[static_cast<std::size_t>(i - 1)] = std::to_string(i) + " (and higher)";
    e[19] = "20";
  } else {
    e[0] = "1";
    for (int i = 2; i <= 19; ++i)
      e[static_cast<std::size_t>(i - 1)] = std::to_string(i) + " (and lower)";
    e[19] = "Automatic";
  }
  return e;
}

// Only enabled states change here, never the governed controls' values, so a re-enabled control
// shows what it held before.
void RulesDialog::applyDependency(int check) {
  const bool on = checks[static_cast<std::size_t>(check)].ticked;
  auto list = [&](int i) { lists[static_cast<std::size_t>(i)].enabled = on; };
  auto number = [&](int i) { numbers[static_cast<std::size_t>(i)].enabled = on; };
  auto box = [&](int i) { checks[static_cast<std::size_t>(i)].enabled = on; };
  switch (check) {
    case 0:
      list(0);
      break;
    case 1:
      list(1);
      number(0);
      break;
    case 4:
      list(2);
      list(3);
      box(5);
      break;
    case 6:
      list(4);
      box(20);
      break;
    case 9:
      list(5);
      box(19);
      break;
    case 10:
      list(6);
      number(1);
      break;
    case 18:
      list(7);
      break;
    case 19:
      // Ticking 19 also ticks 9, which through click re-enables list 5 and box 19 itself;
      // unticking 19 leaves 9 as it is.
      if (on && !checks[9].ticked) click(9, true);
      break;
    default:
      break;
  }
}

void RulesDialog::click(int check, bool ticked) {
  // An index out of range is ignored; a disabled box still takes the new tick.
  if (check < 0 || check >= RuleCheckBoxes) return;
  checks[static_cast<std::size_t>(check)].ticked = ticked;
  applyDependency(check);
}

RulesDialog RulesDialog::load(const SettingsStore& store) {
  RulesDialog d;
  for (int i = 0; i < RuleCheckBoxes; ++i) {
    auto v = store.value(RulesSection, key(i));
    auto n = v ? parseNumber(*v) : std::nullopt;
    // A missing or non-numeric value ticks the box; otherwise any nonzero number ticks it, e.g.
    // "2" ticks and "0" clears.
    d.checks[static_cast<std::size_t>(i)].ticked = n ? *n != 0 : true;
    // Boxes start enabled apart from the never-available ones; the dependency pass below disables
    // those governed by unticked boxes.
    d.checks[static_cast<std::size_t>(i)].enabled = !neverAvailable(i);
  }
  for (int i = 0; i < RuleLists; ++i) {
    auto v = store.value(RulesSection, key(FirstList + i));
    auto n = v ? parseNumber(*v) : std::nullopt;
    // Out of the list's range (however far: the store is a file anyone may edit) is the
    // default; checked before the number becomes an integer.
    const int pos = n && *n > -1 && *n < listSize(i)
                        ? static_cast<int>(*n)
                        : DefaultListPositions[static_cast<std::size_t>(i)];
    d.lists[static_cast<std::size_t>(i)].position =
        pos >= 0 && pos < listSize(i) ? pos : DefaultListPositions[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < RuleNumbers; ++i) {
    auto v = store.value(RulesSection, key(FirstNumber + i));
    // The text is kept exactly as stored; toRules decides later whether it is a usable number.
    d.numbers[static_cast<std::size_t>(i)].text =
        v ? *v : DefaultNumbers[static_cast<std::size_t>(i)];
  }
  // Any stored text other than exactly "False" turns the option on; with no stored value it keeps
  // its default, on.
  if (auto nose = store.value(RulesSection, "FinishNose")) d.finishNose = *nose != "False";
  // Runs only after every box is loaded, because a dependency reads other boxes (box 19 reads box
  // 9).
  for (int i = 0; i < RuleCheckBoxes; ++i) d.applyDependency(i);
  return d;
}

RulesDialog RulesDialog::fromRules(const Rules& rules) {
  RulesDialog d;
  for (int i = 0; i < RuleCheckBoxes; ++i)
    d.checks[static_cast<std::size_t>(i)].ticked = rules.values()[static_cast<std::size_t>(i)] != 0;
  for (int i = 0; i < RuleLists; ++i)
    d.lists[static_cast<std::size_t>(i)].position =
        rules.values()[static_cast<std::size_t>(FirstList + i)] - 1;
  for (int i = 0; i < RuleNumbers; ++i)
    d.numbers[static_cast<std::size_t>(i)].text =
        std::to_string(rules.values()[static_cast<std::size_t>(FirstNumber + i)]);
  d.finishNose = rules[Rule::FinishNose] != 0;
  d.readOnly = true;
  // Every control is disabled whatever the ticks, so no dependency runs; toRules on this dialog
  // would give 0 for every box, list and number.
  for (auto& c : d.checks) c.enabled = false;
  for (auto& l : d.lists) l.enabled = false;
  for (auto& n : d.numbers) n.enabled = false;
  return d;
}

void RulesDialog::setRaceLength(int laps) {
  // One lap disables boxes 9 and 19 but keeps their ticks, so toRules writes 0 for both.
  if (laps == 1) {
    checks[9].enabled = false;
    checks[19].enabled = false;
    return;
  }
  checks[9].enabled = true;
  // Ticking 9 also enables list 5 and box 19 through the dependency, so with two laps box 19 is
  // enabled but not ticked.
  click(9, true);
  if (lists[5].position < 0) lists[5].position = 9;  // "10 (and lower)"
  if (laps == 3) {
    checks[19].enabled = true;
    click(19, true);
  }
}

void RulesDialog::save(SettingsStore& store) {
  // The default is written back into the dialog itself, not only into the store.
  if (numbers[1].text.empty()) numbers[1].text = "3";
  for (int i = 0; i < RuleCheckBoxes; ++i)
    store.setValue(RulesSection, key(i), checks[static_cast<std::size_t>(i)].ticked ? "1" : "0");
  for (int i = 0; i < RuleLists; ++i) {
    // A list with nothing selected is stored as its default.
    const int pos = lists[static_cast<std::size_t>(i)].position;
    // The store keeps positions zero-based, unlike Rules.
    store.setValue(
        RulesSection, key(FirstList + i),
        std::to_string(pos >= 0 ? pos : DefaultListPositions[static_cast<std::size_t>(i)]));
  }
  for (int i = 0; i < RuleNumbers; ++i)
    store.setValue(RulesSection, key(FirstNumber + i), numbers[static_cast<std::size_t>(i)].text);
  store.setValue(RulesSection, "FinishNose", finishNose ? "True" : "False");
}

Rules RulesDialog::toRules() const {
  Rules r;
  for (int i = 0; i < RuleCheckBoxes; ++i) {
    const auto& c = checks[static_cast<std::size_t>(i)];
    // A disabled box gives 0 even when ticked, which is how never-available and dependent boxes
    // drop out.
    r.values()[static_cast<std::size_t>(i)] = c.enabled && c.ticked ? 1 : 0;
  }
  for (int i = 0; i < RuleLists; ++i) {
    const auto& l = lists[static_cast<std::size_t>(i)];
    const int pos =
        l.position >= 0 ? l.position : DefaultListPositions[static_cast<std::size_t>(i)];
    // E.g. position 9 in an enabled list gives 10; a disabled list gives 0, so 0 never stands for
    // a real position.
    r.values()[static_cast<std::size_t>(FirstList + i)] = l.enabled ? pos + 1 : 0;
  }
  for (int i = 0; i < RuleNumbers; ++i) {
    const auto& n = numbers[static_cast<std::size_t>(i)];
    const int fallback = std::stoi(DefaultNumbers[static_cast<std::size_t>(i)]);
    auto value = parseNumber(n.text);
    int v = fallback;
    // Only whole numbers from 0 to the field's bound pass, e.g. "7" in field 0 gives 7 while "13"
    // or "2.5" gives its default 4.
    if (value && *value >= 0 && *value <= NumberBounds[static_cast<std::size_t>(i)] &&
        *value == static_cast<int>(*value))
      v = static_cast<int>(*value);
    r.values()[static_cast<std::size_t>(FirstNumber + i)] = n.enabled ? v : 0;
  }
  // On is stored as -1 here; fromRules reads any nonzero value as on.
  r[Rule::FinishNose] = finishNose ? -1 : 0;
  return r;
}

}  // namespace tarmaq
