/*
 * Gives each computer car of a game its own driver, kept by car index, and paces their actions
 * through the ComputerMove timer. turnDue and handOver first reseat when the game's signature
 * differs from the one seated, then arm the timer. When it fires, act asks the current car's
 * driver for an action, performs it and arms again. Expert drivers share tables from a single
 * build per seating; until ready() obtains them, the timer is armed only with the waiting pace and
 * act does nothing more.
 */
#include "driver/computer_seats.h"

#include <chrono>
#include <future>
#include <thread>

#include "driver/club_driver.h"
#include "driver/expert_driver.h"
#include "movement/remaining_count.h"
#include "turn/turn_controller.h"

namespace tarmaq {

// The build runs inside the launch call, so every poll hands back the same finished tables.
PolicyLauncher buildAtOnce() {
  return [](PolicyRequest request) {
    auto tables = buildExpertTables(request);
    return [tables] { return tables; };
  };
}

PolicyLauncher buildInBackground() {
  return [](PolicyRequest request) {
    // The worker has its own copies of the circuit, the class and the rules; it hands
    // its result over through the future, which only the game's thread reads.
    auto future = std::make_shared<std::future<std::shared_ptr<const ExpertTables>>>(std::async(
        std::launch::async, [request = std::move(request)] { return buildExpertTables(request); }));
    // get() leaves the future invalid, so any later poll returns nullptr; ready() keeps the first
    // result in tables_ and stops polling once it has it.
    return [future]() -> std::shared_ptr<const ExpertTables> {
      if (!future->valid()) return nullptr;
      if (future->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
      return future->get();
    };
  };
}

ComputerSeats::ComputerSeats(ComputerPace pace, PolicyLauncher launcher)
    : pace_(pace), launcher_(std::move(launcher)) {}

ComputerSeats::~ComputerSeats() = default;

// Any change to these values (a rule, a driver name, a seat) makes follow() reseat the whole game,
// dropping every driver and the Expert tables.
std::string ComputerSeats::signature(const Game& game) {
  // What tells one game from another: its start, circuit, class, length and rules, and
  // who drives each car.
  std::string s = std::to_string(game.startDate) + '|' + game.trackFile + '|' + game.classFile +
                  '|' + std::to_string(game.laps) + '|';
  for (int v : game.rules.values()) s += std::to_string(v) + ',';
  for (const Car& car : game.cars) s += '|' + car.driverName + ':' + seatWord(car.seat);
  return s;
}

void ComputerSeats::follow(const Game& game) {
  if (signature(game) != seatedFor_) seat(game, seed_);
}

void ComputerSeats::handOver(Game& game) {
  follow(game);
  if (waitsForComputer(game) && !game.timers[TimerId::ComputerMove].enabled) arm(game);
}

void ComputerSeats::seat(const Game& game, std::uint64_t seed) {
  seed_ = seed;
  seatedFor_ = signature(game);
  // Reseating starts from nothing: the drivers' plans, counters and mistake streams begin afresh.
  drivers_.clear();
  experts_.clear();
  tables_.reset();
  pending_ = {};
  policySeconds_ = 0;
  decisionMs_.clear();
  hurried_ = -1;
  std::vector<int> pitSpaces;
  for (int c = 0; c < game.carCount(); ++c) {
    const Car& car = game.cars[static_cast<std::size_t>(c)];
    if (!car.seat.computer) continue;
    // Mixes the seating seed with the car index so each car draws its own stream; with seed 0, car
    // c gets seed c + 1. Experts take no seed.
    const std::uint64_t carSeed = seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(c) + 1;
    switch (car.seat.level) {
      case DriverLevel::Novice:
        drivers_[c] = std::make_unique<ClubDriver>(noviceStyle(), carSeed);
        break;
      case DriverLevel::Club:
        drivers_[c] = std::make_unique<ClubDriver>(clubStyle(), carSeed);
        break;
      case DriverLevel::Expert:
        drivers_[c] = std::make_unique<ExpertDriver>();
        experts_.push_back(c);
        pitSpaces.push_back(car.pitSpace);
        break;
    }
  }
  // With no Expert no build starts, and ready() answers true because experts_ is empty.
  if (experts_.empty()) return;
  PolicyRequest request{game.track, game.raceClass, game.rules, game.laps, pitSpaces};
  const auto started = std::chrono::steady_clock::now();
  auto poll = launcher_(std::move(request));
  // Build time runs from the launch to the first poll that returns tables.
  pending_ = [this, poll, started]() -> std::shared_ptr<const ExpertTables> {
    auto tables = poll();
    if (tables)
      policySeconds_ =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return tables;
  };
  // With buildAtOnce this already hands the tables to the Experts before seat returns.
  ready();
}

bool ComputerSeats::ready() {
  if (tables_ || experts_.empty()) return true;
  if (!pending_) return false;
  tables_ = pending_();
  if (!tables_) return false;
  pending_ = {};
  // The same shared tables go to every Expert car's driver.
  for (int c : experts_)
    if (auto* expert = dynamic_cast<ExpertDriver*>(drivers_[c].get())) expert->useTables(tables_);
  return true;
}

ComputerDriver* ComputerSeats::driverOf(int car) {
  auto it = drivers_.find(car);
  return it == drivers_.end() ? nullptr : it->second.get();
}

int ComputerSeats::surprises() const {
  int n = 0;
  for (const auto& [car, driver] : drivers_) n += driver->surprises();
  return n;
}

int ComputerSeats::delayFor(const Game& game) {
  // After hurry(), every action of that mover uses MoveOnMs until another car moves; then the
  // normal pace returns.
  if (hurried_ >= 0 && hurried_ == game.mover()) return MoveOnMs;
  hurried_ = -1;
  const Step* step = game.currentStep();
  if (!step) return pace_.roll;
  if (step->is(StepKind::MoveWait)) {
    // One entry in game.moves means no space driven yet: 600 ms before the first planned space,
    // 200 ms for each later one, 600 ms once the roll is used up.
    const int stepped = game.moves.empty() ? 0 : static_cast<int>(game.moves.size()) - 1;
    if (remainingCount(game) <= 0) return pace_.accept;
    return stepped == 0 ? pace_.plan : pace_.space;
  }
  if (step->is(StepKind::GearRoll, RollPhase::Wait) && game.currRound > 1) {
    // A gear chosen already: the roll follows.
    ComputerDriver* d = driverOf(game.currCar);
    return d && d->choseGearFor(game) ? pace_.roll : pace_.gear;
  }
  return pace_.roll;
}

void ComputerSeats::arm(Game& game) {
  if (!waitsForComputer(game)) return;
  // While the Expert tables are not ready, the timer only polls again at the waiting pace.
  startTimer(game, TimerId::ComputerMove, ready() ? delayFor(game) : pace_.waiting);
}

void ComputerSeats::turnDue(Game& game) {
  follow(game);
  arm(game);
}

void ComputerSeats::hurry(Game& game) {
  hurried_ = game.mover();
  if (game.timers[TimerId::ComputerMove].enabled) shortenTimer(game, TimerId::ComputerMove);
}

void ComputerSeats::act(Game& game) {
  if (!waitsForComputer(game)) return;
  follow(game);
  ComputerDriver* driver = driverOf(game.currCar);
  if (!driver) return;
  if (!ready()) {
    // An Expert's policy is still being built on its own thread: ask again soon.
    startTimer(game, TimerId::ComputerMove, pace_.waiting);
    return;
  }
  // The car's own card and die, as its player would look at them before acting.
  if (game.controls.driverCard.car != game.currCar) showTurn(game, game.currCar);
  const auto start = std::chrono::steady_clock::now();
  DriverAction action = driver->decide(game);
  if (action.kind == DriverAction::None) {
    // The driver sees nothing to do where the game waits for it: the plainest action a
    // player has, so that the race never stands still.
    action = fallback_.decide(game);
  }
  // Only choices are timed, and the time covers decide() alone, not the fallback or performing.
  if (driver->choseLast())
    decisionMs_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  {
    // The action is performed as a computer command only for the life of this scope.
    ComputerCommandScope scope(game);
    AutoDriver::perform(game, action);
  }
  arm(game);
}

Answer ComputerSeats::answer(const Game& game, const Message& message) {
  ComputerDriver* driver = driverOf(game.currCar);
  // A car without a computer driver takes Ok on Ok-only boxes and No on any other.
  if (!driver) return message.buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
  return driver->answer(game, message);
}

int runComputerTurns(Game& game, int limit) {
  int actions = 0;
  while (actions < limit) {
    if (game.currentStepIs(StepKind::ShowResults)) break;
    if (game.timers[TimerId::ComputerMove].enabled) {
      fireTimer(game, TimerId::ComputerMove);
      ++actions;
      continue;
    }
    // The result pause of a computer car's roll runs out by itself.
    if (drivenByComputer(game, game.currCar) && game.timers.anyResultTimerArmed()) {
      fireArmedResultTimer(game);
      ++actions;
      continue;
    }
    break;
  }
  return actions;
}

}  // namespace tarmaq
