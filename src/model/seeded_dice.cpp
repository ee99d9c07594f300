/*
 * Gives a seeded race's next roll. The count of rolls already recorded picks the position in the
 * seed's draw stream, the game's draw attempt is passed with it, and faceOfDraw turns the draw
 * into a face.
 */
#include "model/seeded_dice.h"

#include "model/game_seed.h"
#include "model/game_state.h"

namespace tarmaq {

std::uint64_t rollsRecorded(const std::vector<std::vector<Step>>& gameLogArray) {
  std::uint64_t n = 0;
  for (const auto& round : gameLogArray)
    for (const Step& step : round)
      if (step.isRoll() && step.phase == RollPhase::Rolled) ++n;
  return n;
}

std::optional<int> seededRoll(const Game& game, int dieKind) {
  if (!game.seed) return std::nullopt;
  const double draw = seededDraw(*game.seed, rollsRecorded(game.gameLogArray),
                                 static_cast<std::uint32_t>(game.drawAttempt));
  return faceOfDraw(game.raceClass, dieKind, draw);
}

}  // namespace tarmaq
