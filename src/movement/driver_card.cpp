/*
 * Fills the driver card from a car and the rules, and spends or gives back brake points while a
 * move is planned. Each wear picture carries a tag, "0" for a point still there and "1" for one
 * used. A row's label counts the visible "0" pictures, so every change to a picture goes through
 * markWearPicture, which refreshes the label after it. Braking shortens the remaining count, or
 * takes back the last planned space once the roll is fully planned, and keeps the snapshot's brake
 * and tire points in step with the pictures.
 */
#include "movement/driver_card.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "model/consistency.h"
#include "model/game_state.h"
#include "model/track_geometry.h"
#include "movement/move_options.h"
#include "movement/remaining_count.h"

namespace tarmaq {

namespace {

struct RowInfo {
  const char* plain;
  const char* slashed;
  const char* firstPlain;  // picture 0
  const char* firstSlashed;
  const char* letter;  // the label's
  const char* kind;    // the label's tooltip
};

// Indexed by the WearRow value, so the rows must stay in the enumeration's order.
const RowInfo Rows[WearRowCount] = {
    {"Tire", "SlashedTire", "Spinout", "SlashedSpinout", "T", "Tires"},
    {"Brake", "SlashedBrake", "Brake", "SlashedBrake", "B", "Brakes"},
    {"Fuel", "SlashedFuel", "Fuel", "SlashedFuel", "F", "Fuel"},
    {"Body", "SlashedBody", "Explosion", "SlashedExplosion", "Bo", "Bodywork"},
    {"Engine", "SlashedEngine", "Explosion", "SlashedExplosion", "E", "Engine"},
    {"RoadHolding", "SlashedRoadHolding", "Explosion", "SlashedExplosion", "R", "Road holding"},
};

// Picture 0 of a row gets the first-picture drawing; every other picture gets the row's plain or
// slashed drawing.
void setPicture(DriverCard& card, WearRow row, int index, bool used) {
  const RowInfo& info = Rows[static_cast<std::size_t>(row)];
  CardPicture& pic = card.picture(row, index);
  if (index == 0)
    pic.key = used ? info.firstSlashed : info.firstPlain;
  else
    pic.key = used ? info.slashed : info.plain;
  pic.tag = used ? "1" : "0";
}

// Sets `text` to the pieces one after another, building no string when it holds them
// already: the card is refreshed after every turn, its counts change far less often.
void setText(std::string& text, std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  // A length mismatch already proves a difference, so no piece is compared. With equal lengths,
  // `at` never runs past the text.
  bool same = text.size() == size;
  std::size_t at = 0;
  for (auto piece = pieces.begin(); same && piece != pieces.end(); ++piece) {
    same = text.compare(at, piece->size(), *piece) == 0;
    at += piece->size();
  }
  if (same) return;
  text.clear();
  for (std::string_view piece : pieces) text.append(piece);
}

// The label counts the pictures still plain: the points the card shows as left, those
// used in the move being planned already taken off.
void refreshWearLabel(DriverCard& card, WearRow row) {
  const RowInfo& info = Rows[static_cast<std::size_t>(row)];
  WearLabel& label = card.wearLabels[static_cast<std::size_t>(row)];
  int shown = 0, left = 0;
  for (int i = 0; i < WearPictureCount; ++i) {
    const CardPicture& pic = card.picture(row, i);
    if (!pic.visible) continue;
    ++shown;
    if (pic.tag == "0") ++left;
  }
  label.visible = shown > 0;
  // Twelve characters hold any 32-bit int, sign included.
  std::array<char, 12> buffer{};
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), left).ptr;
  const std::string_view count(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  setText(label.text, {info.letter, " ", count});
  // With 3 left this gives "B 3" and "Brakes: 3 points left"; with 1 left it gives "point".
  setText(label.tooltip, {info.kind, ": ", count, left == 1 ? " point left" : " points left"});
}

int startingPoints(const WearPoints& w, WearRow row) {
  switch (row) {
    case WearRow::Tires:
      return w.tires;
    case WearRow::Brakes:
      return w.brakes;
    case WearRow::Fuel:
      return w.fuel;
    case WearRow::Body:
      return w.body;
    case WearRow::Engine:
      return w.engine;
    case WearRow::RoadHold:
      return w.roadHold;
  }
  // Reached only for values outside the enumeration.
  return 0;
}

int carPoints(const Car& car, WearRow row) {
  switch (row) {
    case WearRow::Tires:
      return car.tires;
    case WearRow::Brakes:
      return car.brakes;
    case WearRow::Fuel:
      return car.fuel;
    case WearRow::Body:
      return car.body;
    case WearRow::Engine:
      return car.engine;
    case WearRow::RoadHold:
      return car.roadHold;
  }
  return 0;
}

bool gearAvailable(const Game& game, const Car& shown, int i) {
  // Round 1 is the start: every car that rolls for movement rolls in first gear, also
  // when it already stands in first gear after a normal start (a game loaded there).
  if (game.currRound == 1 && i != 1) return false;
  const int G = shown.gear;
  // A car may shift up at most one gear. It may shift down one gear, or four when over-revving is
  // played: from gear 4 that allows 3 to 5, or 1 to 5.
  const int k = game.rules[Rule::OverRevving] == 1 ? 4 : 1;
  if (i < G - k || i > G + 1) return false;
  // Skipping gears on the way down costs the active car wear points.
  if (const Car* active = game.car(game.currCar)) {
    // D counts from the active car's gear, which can differ from the gear of the car shown.
    // Skipping two gears needs fuel, three also needs brakes, four also needs engine, and more is
    // never allowed.
    const int D = active->gear - i;
    if (D == 2 && active->fuel < 1) return false;
    if (D == 3 && (active->fuel < 1 || active->brakes < 1)) return false;
    if (D == 4 && (active->fuel < 1 || active->brakes < 1 || active->engine < 1)) return false;
    if (D > 4) return false;
  }
  // Out of the garage in a low gear only.
  if (laneOf(shown.location) == game.track.garageLane && shown.location >= 0 && i >= 5)
    return false;
  return true;
}

}  // namespace

bool wearRowShown(const Rules& r, WearRow row) {
  auto on = [&](Rule rule) { return r[rule] == 1; };
  switch (row) {
    case WearRow::Tires:
      return on(Rule::Overshooting) || on(Rule::Blocking);
    case WearRow::Brakes:
      return on(Rule::Braking) || on(Rule::OverRevving) || on(Rule::Blocking);
    case WearRow::Fuel:
      return on(Rule::OverRevving);
    case WearRow::Body:
      return on(Rule::Collisions) || on(Rule::Blocking);
    case WearRow::Engine:
      return on(Rule::EngineDamage) || on(Rule::Blocking);
    case WearRow::RoadHold:
      return on(Rule::RoadHolding);
  }
  return false;
}

void markWearPicture(Game& game, WearRow row, int index, bool used) {
  if (index < 0 || index >= WearPictureCount) return;
  setPicture(game.controls.driverCard, row, index, used);
  refreshWearLabel(game.controls.driverCard, row);
}

void showDriverCard(Game& game, int c) {
  DriverCard& card = game.controls.driverCard;
  card.car = c;
  const Car* car = game.car(c);
  for (int g = 1; g <= MaxGears; ++g) {
    auto& button = card.gears[static_cast<std::size_t>(g - 1)];
    button.visible = g <= game.raceClass.gearCount;
    const GearDie* die = game.raceClass.gear(g);
    // Faces of -1 stand for a gear that has no die.
    const std::array<int, 2> faces =
        die ? std::array{die->lowest(), die->highest()} : std::array{-1, -1};
    // The tooltip is rebuilt only when the die's faces changed, or when the tooltip is empty for a
    // gear with a die, or filled for one without.
    if (faces != button.tooltipFaces || button.tooltip.empty() == (die != nullptr)) {
      setGearTooltip(button.tooltip, game.raceClass, g);
      button.tooltipFaces = faces;
    }
  }
  // Without a car, only the gear buttons are refreshed.
  if (!car) return;
  card.teamName = car->teamName;
  card.teamColor = car->color[0];
  card.teamNameWhite = colorShade(car->color[0]) == Shade::Dark;
  card.teamImage = c + 1;
  card.driverName = car->driverName;
  card.driverColor = car->color[1];
  card.driverNameWhite = colorShade(car->color[1]) == Shade::Dark;
  card.driverImage = c + 1;
  if (game.currRound == 0) return;  // the grid is still being decided

  // During MoveWait the gear buttons keep their enabled state from before the roll.
  if (!game.currentStepIs(StepKind::MoveWait))
    for (int g = 1; g <= MaxGears; ++g) {
      auto& button = card.gears[static_cast<std::size_t>(g - 1)];
      button.enabled = button.visible && gearAvailable(game, *car, g);
    }

  for (int i = 0; i < 3; ++i)
    card.tireTypeVisible[static_cast<std::size_t>(i)] = car->tireType == i + 1;
  card.repairVisible.fill(game.rules[Rule::FullPitStops] == 1);

  // A lap count outside 1 to 3 takes the one-lap starting points.
  const int laps = game.laps >= 1 && game.laps <= 3 ? game.laps : 1;
  const WearPoints& start = game.raceClass.classWear[static_cast<std::size_t>(laps - 1)];
  for (int r = 0; r < WearRowCount; ++r) {
    const auto row = static_cast<WearRow>(r);
    if (!wearRowShown(game.rules, row)) continue;
    const int N = startingPoints(start, row);
    const int V = carPoints(*car, row);
    for (int i = 0; i < WearPictureCount; ++i) {
      CardPicture& pic = card.picture(row, i);
      if (i >= N) {
        pic.visible = false;
        continue;
      }
      // A picture of the second row comes into sight for a point the car still has,
      // and stays once shown.
      if (i <= 8 || V >= i) pic.visible = true;
      setPicture(card, row, i, i >= V);
    }
    refreshWearLabel(card, row);
  }

  if (game.rules[Rule::Overshooting] == 1)
    for (int i = 0; i < 3; ++i) {
      CardPicture& light = card.stops[static_cast<std::size_t>(i)];
      light.visible = true;
      // One lit light for each stop the car has made, up to three.
      light.key = i < car->stops ? "Stop" : "GreyStop";
    }
}

bool brakingPossible(const Game& game) {
  return game.rules[Rule::Braking] == 1 && game.controls.movePanel.visible &&
         game.currentStepIs(StepKind::MoveWait);
}

void useBrakePoint(Game& game, int index) {
  if (!game.currentStepIs(StepKind::MoveWait) || index < 0 || index >= WearPictureCount ||
      game.snapshot.brakes < 1)
    return;
  // While spaces are still to be planned, the point simply shortens what remains. Once the roll is
  // fully planned, the last planned space is dropped instead, but the first entry of the move list
  // is kept.
  const int count = remainingCount(game);
  if (count > 0) {
    setRemainingCount(game, count - 1);
  } else if (game.moves.size() > 1) {
    game.moves.pop_back();
    const Car* car = game.car(game.currCar);
    // Fewer tire points in the snapshot than on the car means a space in this move spent one. The
    // picture at the snapshot's count is the most recently slashed, so it is restored before the
    // count goes up.
    if (car && game.snapshot.tires < car->tires) {
      // The space taken back had cost a tire point: it comes back too.
      markWearPicture(game, WearRow::Tires, game.snapshot.tires, false);
      ++game.snapshot.tires;
    }
  }
  // The point is spent in every case that passes the guard, even when neither branch above
  // shortened anything.
  markWearPicture(game, WearRow::Brakes, index, true);
  --game.snapshot.brakes;
}

void brakePicClick(Game& game, int index) {
  CommandScope command(game);
  if (!brakingPossible(game) || playerCommandsRefused(game) || index < 0 ||
      index >= WearPictureCount)
    return;
  const CardPicture& pic = game.controls.driverCard.picture(WearRow::Brakes, index);
  if (!pic.visible) return;
  const Car* car = game.car(game.currCar);
  // A "1" tag marks a used point.
  if (pic.tag != "0") {
    // Only a point used in this move comes back, and only once something was moved.
    if (car && remainingCount(game) < game.snapshot.move && index < car->brakes) {
      markWearPicture(game, WearRow::Brakes, index, false);
      setRemainingCount(game, remainingCount(game) + 1);
      ++game.snapshot.brakes;
    }
  } else {
    useBrakePoint(game, index);
  }
  // The reachable spaces change with the remaining count, so the move options are rebuilt after
  // either kind of click.
  refreshMoveOptions(game);
}

// Scans from the highest index down, so it returns the last plain, visible picture.
int lastAvailableBrakePicture(const Game& game) {
  for (int i = WearPictureCount - 1; i >= 0; --i) {
    const CardPicture& pic = game.controls.driverCard.picture(WearRow::Brakes, i);
    if (pic.visible && pic.tag == "0") return i;
  }
  return -1;
}

}  // namespace tarmaq
