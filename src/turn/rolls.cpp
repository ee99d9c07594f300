/*
 * Turns a roll request into a die value and hands that value on to the race. selectGear previews
 * what a gear change will cost by writing it into game.snapshot. rollCommand checks the waiting
 * roll step, may ask about an overshoot, draws or animates the die, lets forced, seeded and
 * service rolls take over the value, and then calls resolveRoll. resolveRoll stores the "Rolled"
 * step through advanceGame and passes collision, engine and road-holding results to their
 * resolvers, which add wear, hazard and retirement steps. The die panel's valueVisible flag keeps
 * a second roll from being made until the step handlers hide the value again.
 */
#include "turn/rolls.h"

#include "gamefile/game_record.h"
#include "gamefile/seen_games.h"
#include "log/race_comment.h"
#include "model/consistency.h"
#include "model/game_state.h"
#include "model/random_source.h"
#include "model/seeded_dice.h"
#include "movement/driver_card.h"
#include "turn/blocking.h"
#include "turn/die_panel.h"
#include "turn/pit_stop.h"
#include "turn/race_start.h"
#include "turn/turn_controller.h"
#include "view/view_timers.h"

namespace tarmaq {

// Works only from round 2, while a movement roll waits and the die panel is shown, and only for a
// gear the driver card has enabled.
void selectGear(Game& game, int g) {
  CommandScope command(game);
  const auto& card = game.controls.driverCard;
  if (playerCommandsRefused(game) || g < 1 || g > 6 ||
      !game.currentStepIs(StepKind::GearRoll, RollPhase::Wait) || game.currRound <= 1 ||
      !game.controls.diePanel.visible || !card.gears[static_cast<std::size_t>(g - 1)].enabled)
    return;
  const Car* car = game.car(game.currCar);
  if (!car) return;
  // The snapshot is refilled from the car on every call, so choosing another gear replaces the
  // earlier preview instead of adding to it; the car's own points are not touched here.
  Snapshot& s = game.snapshot;
  s.fuel = car->fuel;
  s.brakes = car->brakes;
  s.engine = car->engine;
  showDriverCard(game, game.currCar);  // the pictures as the car has its points now
  // Going up, or down by one, costs nothing. From 6 to 3 (skipped 3) fuel and brakes each lose a
  // point, and from 5 to 1 (skipped 4) engine loses one as well. A cost applies only while that
  // value is above zero, and the decremented value is the picture that gets marked.
  const int skipped = car->gear - g;
  if (skipped >= 2 && skipped <= 4 && s.fuel > 0)
    markWearPicture(game, WearRow::Fuel, --s.fuel, true);
  if (skipped >= 3 && skipped <= 4 && s.brakes > 0)
    markWearPicture(game, WearRow::Brakes, --s.brakes, true);
  if (skipped == 4 && s.engine > 0) markWearPicture(game, WearRow::Engine, --s.engine, true);
  showGear(game, g);
}

std::string overshootWarning(const Game& game) {
  const Car* car = game.car(game.currCar);
  // Gives no warning outside a waiting movement roll, or for a car with no lap above zero.
  if (!game.currentStepIs(StepKind::GearRoll, RollPhase::Wait) || !car || car->lap <= 0) return {};
  const int lane = laneOf(car->location);
  const int n = game.track.spaceCount(lane);
  const int kind = game.controls.diePanel.dieKind;
  const GearDie* die = game.raceClass.gear(kind);
  if (n <= 0 || !die) return {};
  // Finds the space the die's lowest value reaches in the car's lane, wrapping at the lane's
  // length: index 18, lowest 4 and 20 spaces give 2. A negative sum is moved back into range on
  // the next line.
  const int target = (spaceIndexOf(car->location) + die->lowest()) % n;
  const Space* space = game.track.space(makeLocation(lane, target < 0 ? target + n : target));
  if (!space) return {};
  const int seg = game.snapshot.segment;
  const int S = space->segment;
  std::string first;
  // Before any stop, an odd segment warns when the target lies 3 or more segments on and an even
  // one at 2 or more: from 4, segment 6 warns; from 5, only 8 or more does. After a stop, any
  // later segment warns.
  if (game.snapshot.stops < 1) {
    if ((seg % 2 != 0 && S >= seg + 3) || (seg % 2 == 0 && S >= seg + 2))
      first = "A minimum roll in the current gear will cause you to overshoot the next corner!";
  } else if (S > seg) {
    first = "A minimum roll in the current gear will cause you to overshoot the current corner!";
  }
  if (first.empty()) return {};
  return first +
         "\nPerhaps you should rethink your gear selection.\nAre you sure you want to roll in "
         "gear " +
         std::to_string(kind) + "?";
}

namespace {

// Kind 0 names the event die and any other kind names a gear, as in "gear 3 for 11".
std::string dieWords(int dieKind, int value) {
  return (dieKind == 0 ? std::string("the event die") : "gear " + std::to_string(dieKind)) +
         " for " + std::to_string(value);
}

}  // namespace

void noteSeededDraw(Game& game, int dieKind, int value) {
  // The installation remembers the draws it made; the same draw made again on another
  // die can only come from a reload before the roll, and everyone is told.
  if (!game.seed || !game.services.settings || game.drawAttempt > 0) return;
  const std::string key = raceKey(raceIdentity(game));
  // The draw is keyed by the count of rolls already in the log, so it matches a draw made at the
  // same point of the same race.
  const SeenGame::Draw draw{rollsRecorded(game.gameLogArray), dieKind, value};
  const auto earlier = rememberDraw(*game.services.settings, key, draw);
  const Car* car = game.car(game.currCar);
  if (!earlier || !car) return;
  writeToGameLog(game, LogType::Comment, Icon::Warning,
                 car->driverName + " rolled again after reloading: first " +
                     dieWords(earlier->dieKind, earlier->value) + ", now " +
                     dieWords(dieKind, value),
                 false, LogRed);
}

void rollCommand(Game& game, RollBy by) {
  CommandScope command(game);
  const Step* step = game.currentStep();
  if (!step || !step->isRoll()) return;
  // The program may also roll a step in its Auto phase; a player may roll only a waiting step.
  const bool waiting =
      step->phase == RollPhase::Wait || (by == RollBy::Program && step->phase == RollPhase::Auto);
  if (!waiting || (by == RollBy::Player && playerCommandsRefused(game))) return;
  auto& die = game.controls.diePanel;
  if (by == RollBy::Player && !die.visible) return;
  // A value already showing means this step was rolled already, so repeated clicks do nothing.
  if (die.valueVisible) return;

  const std::string warning = overshootWarning(game);
  // The question goes to the computers service for a computer-driven car and to the frontend for a
  // person. With neither present, the roll goes ahead without asking. A No answer returns before
  // the value is shown, so the roll can be asked for again.
  const bool asked = drivenByComputer(game, game.currCar) ? game.services.computers != nullptr
                                                          : game.services.frontend != nullptr;
  if (!warning.empty() && asked) {
    Message m{"Overtshoot Warning", warning, MessageIcon::Warning, MessageButtons::YesNo};
    if (askActivePlayer(game, m) == Answer::No) return;
  }

  die.valueVisible = true;
  RandomSource* random = game.services.random;
  int value = 0;
  if (random) {
    // The frame count is 15 plus 26 times a uniform draw, truncated. When frames are shown, the
    // last frame's value is the one kept.
    const int frames = static_cast<int>(random->uniform() * 26 + 15);
    Frontend* const frontend = game.services.frontend;
    const bool shown = game.options.showDieAnim && frontend && frontend->showsDieFrames();
    if (shown) {
      for (int k = 0; k < frames; ++k) {
        value = rollDie(game.raceClass, *random, die.dieKind);
        frontend->showDieFrame(die.dieKind, value);
      }
    } else if (frames > 0) {
      // A frame nobody sees still takes its draw: the dice after it do.
      random->skip(frames - 1);
      value = rollDie(game.raceClass, *random, die.dieKind);
    }
  }
  // A queued forced roll comes first, then a seeded roll for this die, and only then the random
  // value. With none of these the value stays 0.
  if (!game.forcedRolls.empty()) {
    value = game.forcedRolls.front();
    game.forcedRolls.pop_front();
  } else if (auto seeded = seededRoll(game, die.dieKind)) {
    value = *seeded;
  }
  // A rolls service sees the chosen value and may replace it. Only without that service is the
  // draw remembered for a seeded race.
  if (game.services.rolls)
    value = game.services.rolls->roll(game, die.dieKind, value);
  else
    noteSeededDraw(game, die.dieKind, value);
  // The text is set before resolving, so the panel shows the value the stored step records.
  die.valueText = std::to_string(value);
  resolveRoll(game, value);
}

namespace {

int rule(const Game& game, Rule r) { return game.rules[r]; }

// The hazard is placed at the active car's location and tagged with that car; without a car
// nothing is added.
void addHazard(Game& game, int kind) {
  const Car* car = game.car(game.currCar);
  if (!car) return;
  game.hazards.push_back(Hazard{car->location, kind, game.currCar});
}

// own is true when the car rolling is the one whose turn it is. With threshold t of 1, a 1 costs a
// body point, a 2 writes one favourable comment and a 3 or more writes another.
void resolveCollision(Game& game, int v) {
  const int mover = game.mover();
  const int active = game.currCar;
  const bool own = active == mover;
  const int t = rule(game, Rule::CollisionRoll);
  const std::string indent(20, ' ');
  if (v <= t) {
    writeToGameLog(game, LogType::Comment, Icon::CommentWarning,
                   commentLine(game, 20, own ? 17 : 16, active, mover), false, LogRed);
    // The damage arrives as a wear step after the stored roll; moveOnCommand therefore also treats
    // a body-wear step as a collision pause.
    advanceGame(game, Step::wearPoint(WearKind::Body));
    showDriverCard(game, game.currCar);
    const Car* car = game.car(active);
    if (rule(game, Rule::RoadHolding) == 1 && car && car->inRace())
      addHazard(game, neighbourInLane(game, car->location));
  } else if (v == t + 1) {
    writeToGameLog(game, LogType::Comment, Icon::CommentFavourable,
                   commentLine(game, 20, own ? 19 : 18, active, mover), false, LogBlack);
  } else {
    writeToGameLog(game, LogType::Comment, Icon::CommentFavourable,
                   commentLine(game, 20, own ? 21 : 20, active, mover), false, LogBlack);
  }
  // Only the moving car's own pending collision count is reduced. The rolling car's flag is
  // cleared in every case, and then the result pause starts.
  if (own && game.snapshot.clsn > 0) --game.snapshot.clsn;
  if (Car* car = game.car(active)) car->clsnFlag = False;
  startResultPause(game, TimerId::CollisionRoll);
}

void resolveEngine(Game& game, int v) {
  const int c = game.currCar;
  // A value at or below the rule's threshold adds an engine wear step, plus a kind-3 hazard when
  // road holding is on.
  if (v <= rule(game, Rule::EngineDamageRoll)) {
    writeToGameLog(game, LogType::Engine, Icon::CommentWarning, commentLine(game, 15, 11, c), false,
                   LogRed);
    advanceGame(game, Step::wearPoint(WearKind::Engine));
    showDriverCard(game, c);
    if (rule(game, Rule::RoadHolding) == 1) addHazard(game, 3);
  } else {
    writeToGameLog(game, LogType::Comment, Icon::Favourable,
                   "               " + carName(game, c) + " has avoided engine damage", false,
                   LogBlack);
  }
  // A car without engine points fails on this roll, also one that went below zero.
  const Car* car = game.car(c);
  // This check runs after either branch, so a car already at zero retires even after a favourable
  // roll.
  if (car && car->inRace() && car->engine <= 0) {
    writeToGameLog(
        game, LogType::Retirement, Icon::Crash,
        "                    " + car->driverName + " just cratered due to engine damage!", false,
        LogRed);
    advanceGame(game, Step::leaves(c, RetiredEngine));
  }
}

void resolveRoadHolding(Game& game, int v) {
  // A value above the threshold writes nothing at all: there is neither damage nor a comment.
  if (v > rule(game, Rule::RoadHoldingRoll)) return;
  writeToGameLog(game, LogType::RoadHolding, Icon::CommentWarning,
                 commentLine(game, 15, 12, game.currCar), false, LogRed);
  advanceGame(game, Step::wearPoint(WearKind::RoadHolding));
  showDriverCard(game, game.currCar);
}

}  // namespace

void resolveRoll(Game& game, int v) {
  const Step* current = game.currentStep();
  // A step already rolled is ignored. Grid, start, pit, gear and road-holding rolls resolve only
  // from Wait; collision and engine rolls also resolve from Auto.
  if (!current || !current->isRoll() || current->phase == RollPhase::Rolled) return;
  const StepKind roll = current->kind;
  const bool waits = current->phase == RollPhase::Wait;
  if (roll == StepKind::GridRoll && waits) {
    resolveGridRoll(game, v);
  } else if ((roll == StepKind::StartRoll || roll == StepKind::PitRoll) && waits) {
    advanceGame(game, Step::rolled(roll, v));
  } else if (roll == StepKind::GearRoll && waits) {
    const Car* car = game.car(game.currCar);
    // From round 2, a gear that differs from the car's is stored as a Shift step first, so the log
    // reads shift, roll, then the wait to move.
    if (game.currRound >= 2 && car && car->gear != game.snapshot.gear)
      advanceGame(game, Step::shift(game.snapshot.gear));
    advanceGame(game, Step::rolled(roll, v));
    advanceGame(game, Step::moveWait());
  } else if (roll == StepKind::CollisionRoll) {
    advanceGame(game, Step::rolled(roll, v));
    resolveCollision(game, v);
  } else if (roll == StepKind::EngineRoll) {
    advanceGame(game, Step::rolled(roll, v));
    resolveEngine(game, v);
  } else if (roll == StepKind::RoadHoldingRoll && waits) {
    advanceGame(game, Step::rolled(roll, v));
    // The pause starts before the result, so the wear step that may follow comes during it.
    startResultPause(game, TimerId::RoadHoldingRoll);
    resolveRoadHolding(game, v);
  }
}

void moveOnCommand(Game& game) {
  CommandScope command(game);
  const Step* current = game.currentStep();
  // While a computer car's turn is pending, the command only asks that player to hurry.
  if (waitsForComputer(game)) {
    // The computer car's player is asked to hurry, not to skip a pause.
    if (game.services.computers) game.services.computers->hurry(game);
    return;
  }
  // A step still waiting for its roll has no pause to cut.
  if (!current || current->waits()) return;
  // Only roll steps pick a specific timer; every other step falls through to the general
  // shortening.
  const StepKind kind = current->isRoll() ? current->kind : StepKind::Other;
  const bool bodyWear = current->is(StepKind::Wear) && current->wear == WearKind::Body;
  auto shorten = [&](std::initializer_list<TimerId> ids) {
    for (TimerId id : ids) shortenTimer(game, id);
  };
  if (kind == StepKind::StartRoll)
    shorten({TimerId::NormalStart, TimerId::FlyingStart, TimerId::BadStart});
  else if (kind == StepKind::GridRoll)
    shorten({TimerId::GridRoll});
  else if (kind == StepKind::CollisionRoll || bodyWear)
    shorten({TimerId::CollisionRoll});
  else if (kind == StepKind::EngineRoll)
    shorten({TimerId::EngineRoll});
  else if (kind == StepKind::PitRoll)
    shorten({TimerId::PitStopQuick, TimerId::PitStopSlow});
  else if (kind == StepKind::RoadHoldingRoll)
    shorten({TimerId::RoadHoldingRoll});
  else
    // A pause that ended its roll with a wear or status step ("WEAR ENGN", "STAT 3 23")
    // is cut short too: whatever result timer runs.
    shortenResultTimers(game);
}

void resultTimerElapsed(Game& game, TimerId id) {
  // The view gets the first claim on the timer; a timer it handles goes no further.
  if (viewTimerElapsed(game, id)) return;
  switch (id) {
    case TimerId::GridRoll:
      gridRollTimerElapsed(game);
      break;
    case TimerId::NormalStart:
    case TimerId::FlyingStart:
    case TimerId::BadStart:
      startTimerElapsed(game, id);
      break;
    case TimerId::PitStopQuick:
    case TimerId::PitStopSlow:
      pitStopTimerElapsed(game, id);
      break;
    default:
      break;  // the road-holding pause only ends; nothing continues it
  }
}

}  // namespace tarmaq
