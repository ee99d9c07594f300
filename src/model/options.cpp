/*
 * Loads and saves the program's Options through a SettingsStore, in the sections named by
 * SettingsSection, GameLogSection and CurrStandSection. Check boxes sit in tables that pair a key
 * with a pointer to an Options member, so loadOptions and saveOptions walk the same tables.
 * loadOptions starts from the constructor's values and replaces each one that a stored, readable
 * entry gives. Numbers outside their range fall back to a default. Check boxes are stored as "1"
 * or "0".
 */
#include "model/options.h"

#include "model/item_reader.h"

namespace tarmaq {

namespace {

std::string str(std::string_view s) { return std::string(s); }

// The stored text as a number, rounded half to even into the 16-bit range: "2.5" gives 2. Missing
// text, text that is not a number, or a value such as "40000" gives defaultValue.
int readNumberSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                      int defaultValue) {
  auto text = store.value(str(section), str(key));
  if (!text) return defaultValue;
  auto number = parseNumber(*text);
  if (!number) return defaultValue;
  auto r = roundToInteger(*number, -32768, 32767);
  return r ? static_cast<int>(*r) : defaultValue;
}

void writeCheckBox(SettingsStore& store, std::string_view section, std::string_view key,
                   bool value) {
  store.setValue(str(section), str(key), value ? "1" : "0");
}

// A key within its section and the Options bool it stands for.
struct CheckBoxSetting {
  std::string_view key;
  bool Options::*field;
};

// The check boxes of section "Settings" in the dialog's writing order.
constexpr CheckBoxSetting ViewAndGameBoxes[] = {
    {"ShowDieAnim", &Options::showDieAnim},
    {"AutoCent", &Options::autoCenter},
    {"AutoScroll", &Options::autoScroll},
    {"DrawDieIcons", &Options::drawDieIcons},
    {"CarBlink", &Options::carBlink},
    {"ShowNextSpaces", &Options::showNextSpaces},
    {"ShowFinalSpace", &Options::showFinalSpace},
    {"FlashWear", &Options::flashWear},
    {"FlashRetire", &Options::flashRetire},
    {"ScrollBars", &Options::scrollBars},
    {"DriverComm", &Options::driverComment},
    {"UseMetric", &Options::useMetric},
    {"AutoRoll", &Options::autoRoll},
    {"AutoSave", &Options::autoSave},
    {"WarnOvershoot", &Options::warnOvershoot},
};

// Options added to the game's own: written after all the others.
constexpr CheckBoxSetting AddedBoxes[] = {
    {"TurnBanner", &Options::turnBanner},
    {"AnimateMoves", &Options::animateMoves},
};

constexpr CheckBoxSetting EMailBoxes[] = {
    {"EnableEMail", &Options::enableEMail},
    {"ShowMessage", &Options::showMessage},
    {"AutoMail", &Options::autoMail},
    {"AutoCheckMail", &Options::autoCheckMail},
};

}  // namespace

// Every game log category and standings column starts shown.
Options::Options() {
  showInGameLog.fill(true);
  standingsColumns.fill(true);
}

// resultPauses picks a pause length in milliseconds: index 3 gives 1. Any index outside
// ResultPauseNames gives the first length, 4000.
int Options::resultPauseMs() const {
  constexpr int Lengths[ResultPauseNames.size()] = {4000, 2000, 1000, 1};
  return resultPauses >= 0 && resultPauses < static_cast<int>(ResultPauseNames.size())
             ? Lengths[resultPauses]
             : Lengths[0];
}

// Types of 100 and above, and any outside 0 to GameLogCategoryCount - 1, are always shown. Only
// the others follow their check box.
bool Options::showsEntryType(int entryType) const {
  if (entryType >= 100) return true;
  if (entryType < 0 || entryType >= GameLogCategoryCount) return true;
  return showInGameLog[static_cast<std::size_t>(entryType)];
}

// Any number that rounds to something other than zero reads as ticked: "0.7" is true and "0.4" is
// false. Text that is not a number keeps defaultValue.
bool readCheckBox(const SettingsStore& store, std::string_view section, std::string_view key,
                  bool defaultValue) {
  return readNumberSetting(store, section, key, defaultValue ? 1 : 0) != 0;
}

Options loadOptions(SettingsStore& store) {
  Options o;
  // When ShowDieAnim holds "True" or "False", the whole section is removed before reading. Every
  // key in it then reads as missing and takes the value it already has.
  auto legacy = store.value(str(SettingsSection), "ShowDieAnim");
  if (legacy && (*legacy == "True" || *legacy == "False"))
    store.removeSection(str(SettingsSection));

  for (const auto& box : ViewAndGameBoxes)
    o.*box.field = readCheckBox(store, SettingsSection, box.key, o.*box.field);
  o.trackDetail = readNumberSetting(store, SettingsSection, "TrackDetail", 2);
  // Track detail is kept in 0 to 4; anything else gives 2.
  if (o.trackDetail < 0 || o.trackDetail > 4) o.trackDetail = 2;
  for (const auto& box : EMailBoxes)
    o.*box.field = readCheckBox(store, SettingsSection, box.key, o.*box.field);
  // The minutes box shows "5" until a stored value replaces it.
  if (auto minutes = store.value(str(SettingsSection), "AutoCheckMailInterval"))
    o.autoCheckMailInterval = *minutes;
  if (auto local = store.value(str(SettingsSection), "LocalEMail")) o.localEMail = *local;

  // Index i of GameLogCategoryKeys is index i of showInGameLog; a missing key means shown.
  for (std::size_t i = 0; i < GameLogCategoryKeys.size(); ++i)
    o.showInGameLog[i] = readCheckBox(store, GameLogSection, GameLogCategoryKeys[i], true);
  // "StandardOrColor" is written as "True"/"False" and read back as a truth value.
  if (auto standard = store.value(str(GameLogSection), "StandardOrColor")) {
    // Text other than the two words is read as a number, as every other check box is.
    if (*standard == "True")
      o.standardComments = true;
    else if (*standard == "False")
      o.standardComments = false;
    else
      o.standardComments = readCheckBox(store, GameLogSection, "StandardOrColor", false);
  }
  o.autoCollapse = readCheckBox(store, GameLogSection, "Auto-Collapse Previous", true);
  for (std::size_t i = 0; i < StandingsColumnKeys.size(); ++i)
    o.standingsColumns[i] = readCheckBox(store, CurrStandSection, StandingsColumnKeys[i], true);
  // An index with no pause length behind it becomes 0.
  o.resultPauses = readNumberSetting(store, SettingsSection, "ResultPauses", 0);
  if (o.resultPauses < 0 || o.resultPauses >= static_cast<int>(ResultPauseNames.size()))
    o.resultPauses = 0;
  for (const auto& box : AddedBoxes)
    o.*box.field = readCheckBox(store, SettingsSection, box.key, o.*box.field);
  return o;
}

void saveOptions(const Options& o, SettingsStore& store) {
  for (const auto& box : ViewAndGameBoxes)
    writeCheckBox(store, SettingsSection, box.key, o.*box.field);
  store.setValue(str(SettingsSection), "TrackDetail", std::to_string(o.trackDetail));
  for (const auto& box : EMailBoxes) writeCheckBox(store, SettingsSection, box.key, o.*box.field);
  // With "Auto-Check Mail every" ticked, an empty minutes box stores "5".
  const bool emptyMinutes = o.autoCheckMail && o.autoCheckMailInterval.empty();
  const std::string minutes = emptyMinutes ? std::string("5") : o.autoCheckMailInterval;
  store.setValue(str(SettingsSection), "AutoCheckMailInterval", minutes);
  // Boxes that share a caption share a key: the highest index of each group wins.
  for (std::size_t i = 0; i < GameLogCategoryKeys.size(); ++i)
    writeCheckBox(store, GameLogSection, GameLogCategoryKeys[i], o.showInGameLog[i]);
  // Written as words, which readCheckBox alone would not read, so loadOptions checks for "True"
  // and "False" first.
  store.setValue(str(GameLogSection), "StandardOrColor", o.standardComments ? "True" : "False");
  writeCheckBox(store, GameLogSection, "Auto-Collapse Previous", o.autoCollapse);
  for (std::size_t i = 0; i < StandingsColumnKeys.size(); ++i)
    writeCheckBox(store, CurrStandSection, StandingsColumnKeys[i], o.standingsColumns[i]);
  store.setValue(str(SettingsSection), "ResultPauses", std::to_string(o.resultPauses));
  // The added boxes are written last, after every other setting.
  for (const auto& box : AddedBoxes) writeCheckBox(store, SettingsSection, box.key, o.*box.field);
}

}  // namespace tarmaq
