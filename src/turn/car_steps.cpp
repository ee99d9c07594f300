// "SHFT", "MOVE", "WEAR" and "MAIL SENT": what happens to the active car.
#include <filesystem>

#include "log/race_comment.h"
#include "model/game_state.h"
#include "movement/move_options.h"
#include "movement/remaining_count.h"
#include "turn/die_panel.h"
#include "turn/step_handlers.h"
#include "turn/turn_controller.h"
#include "view/view_timers.h"

namespace tarmaq {

// The step's value is the new gear. With no active car, or a gear outside 0-9, the step is stored
// with nothing changed. A gear equal to the current one logs nothing but still runs the wear check
// and display below.
StoreStep handleShift(Game& game, Step& step) {
  Car* car = game.car(game.currCar);
  const int g = step.value;
  if (!car || g < 0 || g > 9) return StoreStep::Yes;
  constexpr std::string_view indent = "          ";
  // Going up from gear 0 is logged as shifting into gear; any other rise is logged as an upshift.
  if (g > car->gear) {
    if (car->gear == 0)
      writeToGameLog(game, LogType::GearShift, gearIcon(g),
                     logLine(indent, car->driverName, " shifts into gear ", std::to_string(g)),
                     false, LogBlack);
    else
      writeToGameLog(game, LogType::GearShift, gearIcon(g),
                     logLine(indent, car->driverName, " upshifts from gear ",
                             std::to_string(car->gear), " into gear ", std::to_string(g)),
                     false, LogBlack);
  } else if (g < car->gear) {
    writeToGameLog(game, LogType::GearShift, gearIcon(g),
                   logLine(indent, car->driverName, " downshifts from gear ",
                           std::to_string(car->gear), " into gear ", std::to_string(g)),
                   false, LogBlack);
  }
  // Skipping gears on the way down costs fuel, then brakes, then the engine.
  const int skipped = car->gear - game.snapshot.gear;
  // skipped is the current gear minus the pending gear in the snapshot, which showGear sets. From
  // 6 to 2 it is 4: a fuel, a brake and an engine point. From 5 to 2 it is 3: fuel and brakes.
  // From 4 to 2 it is 2: fuel only. One gear down costs nothing. Each point goes to advanceGame as
  // its own wear step.
  if (skipped >= 2 && skipped <= 4) advanceGame(game, Step::wearPoint(WearKind::Fuel));
  if (skipped >= 3 && skipped <= 4) advanceGame(game, Step::wearPoint(WearKind::Brakes));
  if (skipped == 4) advanceGame(game, Step::wearPoint(WearKind::Engine));
  // The car is looked up again after the wear steps have run through advanceGame, instead of
  // reusing the earlier pointer.
  if (Car* shifted = game.car(game.currCar)) shifted->gear = g;
  // For the active car, showGear also writes the new gear into the snapshot, so the next shift is
  // measured from it.
  showGear(game, g);
  return StoreStep::Yes;
}

namespace {

StoreStep beginMove(Game& game) {
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  writeToGameLog(game, LogType::Waiting, Icon::Clock,
                 logLine("          Waiting for ", car->driverName, " to move"), false, LogBlack);
  // moves[0] always holds the car's starting space and the planned spaces follow it, so
  // moves.size() - 1 is the length of the move.
  if (game.moves.empty()) game.moves.push_back(0);
  game.moves[0] = car->location;
  game.controls.movePanel.visible = true;
  game.controls.trackViewHasFocus = true;
  // The panel's buttons follow the count afresh for every move, even when the count
  // reads as it did at the end of the move before.
  dieValueChanged(game);
  // From the last planned space: a move resumed from a file goes on where it stood.
  showMoveOptions(game, lastPlannedSpace(game), LogBlue, 6);
  // The blocking check follows once "MOVE WAIT" is stored (advanceGame).
  return StoreStep::Yes;
}

// An executed move: the car stands on its last planned space, labelled by its roll.
void finishMove(Game& game) {
  game.controls.movePanel.visible = false;
  game.controls.movePanel.acceptEnabled = false;
  Car* car = game.car(game.currCar);
  // A status above 19 leaves the car where it stood; the panel is hidden in either case.
  if (!car || car->status > 19) return;
  if (game.moves.size() < 2) return;  // a move of no space changes nothing
  car->location = game.moves.back();
  // A spun-out car still reaches its last space but keeps its status.
  if (car->status == SpunOut) return;
  // n counts the planned spaces without the start: moves {start, a, b, c} gives 3.
  const int n = static_cast<int>(game.moves.size()) - 1;
  const GearDie* die = game.raceClass.gear(car->gear);
  const int faces = car->gear >= 1 && car->gear <= MaxGears
                        ? GearFaceCounts[static_cast<std::size_t>(car->gear - 1)]
                        : 0;
  const int lowest = die ? die->lowest() : 0;
  const bool comments = game.options.showsEntryType(number(LogType::Comment));
  // Both cases need a gear above 3 and a status below 10. A move of at least the gear's face count
  // sets MaxSpeed; failing that, a move no longer than the die's lowest face sets Bogged. faces is
  // 0 for a gear outside 1..MaxGears.
  if (n >= faces && car->status < 10 && car->gear > 3) {
    car->status = MaxSpeed;
    if (comments)
      writeToGameLog(game, LogType::Comment, Icon::CommentInfo,
                     commentLine(game, 5, 22, game.currCar), false, LogBlue);
  } else if (lowest >= n && car->status < 10 && car->gear > 3) {
    car->status = Bogged;
    if (comments)
      writeToGameLog(game, LogType::Comment, Icon::CommentInfo,
                     commentLine(game, 5, 23, game.currCar), false, LogBlue);
  } else {
    // Otherwise the car is Running again, unless it is in the pit or garage lane or the round is
    // before 2; in those cases its status stays.
    const int lane = laneOf(car->location);
    if (lane != game.track.pitLane && lane != game.track.garageLane && game.currRound >= 2)
      car->status = Running;
  }
}

}  // namespace

// A MoveWait step opens the move; any other move step executes it.
StoreStep handleMove(Game& game, Step& step) {
  if (step.is(StepKind::MoveWait)) return beginMove(game);
  finishMove(game);
  return StoreStep::Yes;
}

namespace {

const std::string WearIndent(20, ' ');

void crash(Game& game, int c) {
  writeToGameLog(game, LogType::Retirement, Icon::Crash, commentLine(game, 20, 31, c), false,
                 LogRed);
  advanceGame(game, Step::leaves(c, RetiredCrash));
}

void useBodyPoint(Game& game, Car& car) {
  --car.body;
  writeToGameLog(game, LogType::Bodywork, Icon::Bodywork,
                 WearIndent + car.driverName + " used a bodywork point", false, LogRed);
  // While body points remain, only the log line is written; at zero the active car crashes out.
  if (car.body != 0) return;
  const int victim = game.currCar;
  crash(game, victim);
  // A collision that destroys the other car damages the mover as well, while the mover
  // is still in the race.
  const int moverNumber = game.mover();
  Car* mover = game.car(moverNumber);
  // The mover is whoever game.mover() names. If that is the active car itself, or a car already
  // out of the race, nothing more happens.
  if (victim == moverNumber || !mover || !mover->inRace()) return;
  writeToGameLog(game, LogType::Bodywork, Icon::Bodywork,
                 WearIndent + mover->driverName + " took damage as well!", false, LogRed);
  --mover->body;
  // A mover that survives takes one off snapshot.clsn; a mover that reaches zero sets it to 0 and
  // leaves the race crashed.
  if (mover->body > 0) {
    --game.snapshot.clsn;
  } else {
    writeToGameLog(game, LogType::Retirement, Icon::Crash, commentLine(game, 20, 31, moverNumber),
                   false, LogRed);
    game.snapshot.clsn = 0;
    advanceGame(game, Step::leaves(moverNumber, RetiredCrash));
  }
}

}  // namespace

StoreStep handleWear(Game& game, Step& step) {
  // The flash is requested before the car check, so it happens even when there is no active car.
  if (game.options.flashWear) requestScreenFlash(game, FlashOnce);
  Car* car = game.car(game.currCar);
  if (!car) return StoreStep::Yes;
  const int c = game.currCar;
  // Each kind takes one point. Tires, brakes and fuel log an extra alarm exactly when the count
  // reaches zero; engine and road holding do not. Body points go through useBodyPoint.
  switch (step.wear) {
    case WearKind::Tires:
      --car->tires;
      writeToGameLog(game, LogType::Tires, Icon::Tire,
                     WearIndent + car->driverName + " used a tire point!", false, LogRed);
      if (car->tires == 0)
        writeToGameLog(game, LogType::Comment, Icon::SpinOut, commentLine(game, 20, 5, c), false,
                       LogRed);
      break;
    case WearKind::Brakes:
      --car->brakes;
      writeToGameLog(game, LogType::Brakes, Icon::Brake, WearIndent + raceComment(game, 6, c, 0),
                     false, LogRed);
      if (car->brakes == 0)
        writeToGameLog(game, LogType::Comment, Icon::CommentAlarm,
                       WearIndent + "'" + car->driverName + " no longer has the ability to brake!'",
                       false, LogRed);
      break;
    case WearKind::Fuel:
      --car->fuel;
      writeToGameLog(game, LogType::Fuel, Icon::Fuel, commentLine(game, 20, 8, c), false, LogRed);
      if (car->fuel == 0)
        writeToGameLog(game, LogType::Comment, Icon::CommentAlarm, commentLine(game, 20, 9, c),
                       false, LogRed);
      break;
    case WearKind::Engine:
      --car->engine;
      writeToGameLog(game, LogType::Engine, Icon::Engine,
                     WearIndent + car->driverName + " used an engine point!", false, LogRed);
      break;
    case WearKind::Body:
      useBodyPoint(game, *car);
      break;
    case WearKind::RoadHolding:
      --car->roadHold;
      writeToGameLog(game, LogType::RoadHolding, Icon::RoadHolding,
                     WearIndent + car->driverName + " used a road holding point", false, LogRed);
      break;
  }
  return StoreStep::Yes;
}

StoreStep handleMailSent(Game& game, Step&) {
  // Only the file-name part of the game file's path is logged; with no active car the address is
  // empty.
  const std::string file = std::filesystem::path(game.gameFileName).filename().string();
  const Car* car = game.car(game.currCar);
  writeToGameLog(game, LogType::Waiting, Icon::Envelope,
                 "     Game File: '" + file + "' sent to " + (car ? car->eMail : std::string()),
                 false, LogBlack);
  return StoreStep::Yes;
}

}  // namespace tarmaq
