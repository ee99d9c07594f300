/*
 * Reads a race class file into game.raceClass and, on success, sets the driver card's gear buttons
 * from it. Failures go to the frontend as error dialogs, split by whether the file was missing or
 * refused; the caller sees only false.
 */
#include "turn/load_race_class.h"

#include "model/folders.h"
#include "model/frontend.h"
#include "model/game_state.h"

namespace tarmaq {

bool loadRaceClass(Game& game, const std::string& fileName) {
  // Without a folders service, the name is used as given.
  std::filesystem::path path = game.services.folders ? game.services.folders->classes() / fileName
                                                     : std::filesystem::path(fileName);
  const ClassLoadReport report = readRaceClass(path, game.raceClass);
  if (!report.opened) {
    // With no frontend, a failure returns false without any message.
    if (!game.services.frontend) return false;
    if (report.missing)
      game.services.frontend->ask(Message{ClassMissingTitle,
                                          "The race class file used to create this game:\n" +
                                              fileName +
                                              "\nwas not found on your system. Please check your "
                                              "installation.",
                                          MessageIcon::Error, MessageButtons::Ok});
    else
      game.services.frontend->ask(Message{ClassRefusedTitle,
                                          "The race class file used to create this game:\n" +
                                              fileName + "\ncannot be used: " + report.notOpened +
                                              ".",
                                          MessageIcon::Error, MessageButtons::Ok});
    return false;
  }
  showClassGears(game);
  return true;
}

void showClassGears(Game& game) {
  auto& card = game.controls.driverCard;
  for (int g = 1; g <= MaxGears; ++g) {
    auto& button = card.gears[static_cast<std::size_t>(g - 1)];
    // Buttons past the class's gear count are hidden but still get a tooltip; with 4 gears,
    // buttons 1-4 show.
    button.visible = g <= game.raceClass.gearCount;
    button.tooltip = gearTooltip(game.raceClass, g);
  }
}

}  // namespace tarmaq
