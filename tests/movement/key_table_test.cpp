/*
 * Checks the keyboard table. Every key in each KeyBinding range must give its action through
 * keyDown during a turn. Keys outside the table, or held with Control or Alt, must be refused
 * without changing the step or the log. Menu shortcuts must never share a game key, and
 * keysAndMouseHtml must list every key, menu shortcut and pointer action.
 */
#include "movement/key_table.h"

#include <gtest/gtest.h>

#include "support/oval_board.h"
#include "turn/move_input.h"

namespace tarmaq {
namespace {

using testing::OvalRace;

TEST(KeyTable, EveryKeyOfTheTableReachesItsAction) {
  for (const KeyBinding& b : keyBindings()) {
    // The key range is inclusive. Each key gets a new race, so one key's effect cannot change what
    // the next key does.
    for (int k = b.firstKey; k <= b.lastKey; ++k) {
      OvalRace f;
      f.beginTurn(0);
      const auto action = keyDown(f.game, k, b.modifiers);
      ASSERT_TRUE(action.has_value()) << b.keys;
      // Shift + D tells on the driver, then acts as D.
      if (b.action == KeyAction::TestingDialog) {
        EXPECT_EQ(*action, KeyAction::GearDown);
        // The cheat line is the newest log row.
        EXPECT_EQ(f.game.log.rows.back().text, "     Driver A has cheated!");
      } else {
        EXPECT_EQ(*action, b.action) << b.keys;
      }
    }
  }
}

TEST(KeyTable, OtherKeysAndTheMenusKeysAreNotTheGames) {
  OvalRace f;
  f.beginTurn(0);
  f.game.forcedRolls = {3};
  const auto rows = f.game.log.rows.size();
  EXPECT_FALSE(keyDown(f.game, 'X', 0));
  EXPECT_FALSE(keyDown(f.game, 112, 0));  // F1
  EXPECT_FALSE(keyDown(f.game, key::Space, ControlKey));
  EXPECT_FALSE(keyDown(f.game, key::S, ControlKey | ShiftKey));
  EXPECT_FALSE(keyDown(f.game, key::D, AltKey | ShiftKey));
  EXPECT_EQ(f.step(), "ROLL GEAR WAIT");
  // None of the refused keys may move the step on or add a log row.
  EXPECT_EQ(f.game.log.rows.size(), rows);
  // Shift alone does not change a key.
  EXPECT_EQ(keyDown(f.game, key::Space, ShiftKey), KeyAction::RollOrMoveOn);
  EXPECT_EQ(f.step(), "MOVE WAIT");
}

TEST(KeyTable, MenuKeysNeverTakeAKeyOfTheGame) {
  for (const MenuShortcut& s : menuShortcuts()) {
    const std::string keys = s.keys;
    if (keys.rfind("Ctrl+", 0) == 0) {
      // A key held with Control never reaches the game.
      const char letter = keys.back();
      EXPECT_EQ(findKeyBinding(letter, ControlKey), nullptr) << keys;
      EXPECT_EQ(findKeyBinding(letter, ControlKey | ShiftKey), nullptr) << keys;
    } else {
      ASSERT_EQ(keys[0], 'F') << keys;
      // F1 is 112, so Fn is 111 + n; for example "F5" gives 116.
      const int code = 111 + std::stoi(keys.substr(1));  // F1 is 112
      EXPECT_EQ(findKeyBinding(code, 0), nullptr) << keys;
    }
  }
  EXPECT_NE(findMenuShortcut("&Save Game"), nullptr);
  EXPECT_EQ(findMenuShortcut("&Track Info"), nullptr);
}

TEST(KeyTable, TheHelpListsEveryKeyAndPointerAction) {
  const std::string html = keysAndMouseHtml();
  auto listed = [&html](std::string text) {
    // The help is HTML, so & is looked for as "&amp;". The loop skips 5 characters past each
    // replacement so it does not replace that & again.
    for (std::size_t at = 0; (at = text.find('&', at)) != std::string::npos; at += 5)
      text.replace(at, 1, "&amp;");
    return html.find(text) != std::string::npos;
  };
  for (const KeyBinding& b : keyBindings()) {
    EXPECT_TRUE(listed(b.keys)) << b.keys;
    EXPECT_TRUE(listed(b.does)) << b.does;
  }
  for (const MenuShortcut& s : menuShortcuts()) EXPECT_TRUE(listed(s.keys)) << s.keys;
  for (const PointerAction& p : pointerActions()) {
    EXPECT_TRUE(listed(p.pointer)) << p.pointer;
    EXPECT_TRUE(listed(p.does)) << p.does;
  }
  // Two keys for one action share a row.
  EXPECT_NE(html.find("Keypad + or ="), std::string::npos);
  EXPECT_NE(html.find("Delete or Backspace"), std::string::npos);
}

}  // namespace
}  // namespace tarmaq
