#include "replay/replay.h"

#include <algorithm>
#include <limits>

#include "model/game_state.h"
#include "model/random_source.h"
#include "replay/recorded_move.h"
#include "setup/new_game.h"
#include "turn/load_race_class.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {

std::string describeStop(const ReplayStop& stop) {
  return "Round " + std::to_string(stop.round) + ", step " + std::to_string(stop.step + 1) + ": " +
         stop.reason;
}

namespace {

constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
// A checkpoint is taken once the steps since the last one come to 1/16 of the race so far.
constexpr std::size_t CheckpointShare = 16;

// The draws the record does not hold. A stream counted from its seed, so that a
// checkpoint keeps it in one number and the same stretch of race draws the same.
class CountedDraws final : public RandomSource {
 public:
  explicit CountedDraws(std::uint64_t seed) : seed_(seed) {}
  double uniform() override {
    std::uint64_t z = seed_ + 0x9E3779B97F4A7C15ull * ++count;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
  void skip(int n) override {
    if (n > 0) count += static_cast<std::uint64_t>(n);
  }
  std::uint64_t count = 0;

 private:
  std::uint64_t seed_;
};

bool sameStep(const Step& a, const Step& b) { return a == b || formatStep(a) == formatStep(b); }

std::string quoted(const Step& step) { return "\"" + formatStep(step) + "\""; }

std::string dieName(int kind) {
  static const char* const ordinals[] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th"};
  if (kind >= 1 && kind <= 6) return std::string("the ") + ordinals[kind] + "-gear die";
  return "the 20-sided die";
}

bool isFaceOf(const RaceClass& raceClass, int kind, int value) {
  if (kind == 0) return value >= 1 && value <= 20;
  const GearDie* die = raceClass.gear(kind);
  return die && std::find(die->faces.begin(), die->faces.end(), value) != die->faces.end();
}

// The set-up a game was made with, as far as the race depends on it: one team per car,
// so that every car keeps its own identity, and the grid as round 0 of the record has it.
NewGameSetup setupOf(const Game& game, const RaceRecord& record) {
  NewGameSetup setup;
  setup.gameType = game.gameType;
  setup.classFile = game.classFile;
  setup.laps = game.laps;
  setup.trackFile = game.trackFile;
  setup.rules = game.rules;
  setup.startDate = game.startDate;
  for (const Car& car : game.cars)
    setup.teams.push_back(
        SetupTeam{car.teamName,
                  car.teamPicture,
                  car.color[0],
                  {SetupDriver{car.driverName, car.driverPicture, car.color[1], car.eMail}}});
  const Step* first = record.step(1);
  if (first && first->is(StepKind::Positions)) {
    setup.grid = GridMode::Manual;
    setup.gridOrder = first->list;
    // The log says how the grid was set; it is the header's only difference.
    for (const LogRow& row : game.log.rows) {
      if (row.text == "Starting grid positions set randomly") setup.grid = GridMode::Random;
      if (row.text == "Starting grid positions loaded from disk") setup.grid = GridMode::Load;
    }
  }
  return setup;
}

// Options that would reach beyond the replay (saving, mail, prompts, flashes, timers of
// the view) are off; those that shape the race's log stay as the player has them.
Options replayOptions(const Options& given) {
  Options o = given;
  o.showDieAnim = false;
  o.carBlink = false;
  o.flashWear = false;
  o.flashRetire = false;
  o.driverComment = false;
  o.autoSave = false;
  o.autoMail = false;
  o.autoCheckMail = false;
  o.turnBanner = false;
  return o;
}

}  // namespace

struct Replay::Engine final : StepObserver, Frontend {
  // What resolves a move of the record, and how far the tries to make it have come.
  struct MoveHint {
    int attempt = 0;
    bool probed = false;
    std::vector<std::vector<int>> candidates;  // moves that end in a blocking crash
    std::string firstReason;
  };
  struct Checkpoint {
    std::size_t count = 0;
    bool begun = false;
    std::uint64_t draws = 0;
    Game game;
  };

  RaceRecord record;
  std::size_t length = 0;
  ReplayOptions options;
  CountedDraws draws;
  NewGameSetup setup;
  // The end as the game held it: the plan of a move in hand and the gear chosen.
  std::vector<int> heldSpaces;
  Snapshot heldSnapshot;

  Game start;       // the race as set up, before round 0's first step
  Game startShown;  // the same, without the replay's services
  std::vector<Checkpoint> checkpoints;

  Game work;
  std::size_t count = 0;  // steps of the record the working game has made
  bool begun = false;     // round 0 has been opened
  bool clean = true;      // the working game stands between two commands and may go on
  std::size_t commandsWithoutStep = 0;

  std::size_t target = None;
  std::size_t boundaryTarget = None;
  bool captured = false;
  Game frame;
  std::size_t frameCount = None;
  Game endFrame;
  bool haveEnd = false;

  std::optional<ReplayStop> stop;
  std::size_t followed = 0;
  struct Divergence {
    std::size_t at = 0;
    std::string reason;
  };
  std::optional<Divergence> diverged;
  bool probing = false;
  std::map<std::size_t, MoveHint> hints;
  std::optional<std::size_t> moveBoundary;  // the last command planned the move waiting here
  PlanContext plan;

  Engine(const Game& source, ReplayOptions given)
      : record(raceRecord(source)),
        length(record.length()),
        options(std::move(given)),
        draws(options.drawSeed) {
    setup = setupOf(source, record);
    heldSpaces.assign(source.moves.size() > 1 ? source.moves.begin() + 1 : source.moves.end(),
                      source.moves.end());
    heldSnapshot = source.snapshot;
    buildStart(source);
    checkpoints.push_back(Checkpoint{0, false, 0, start});
    restore(checkpoints.front());
  }

  void buildStart(const Game& source) {
    Game& g = start;
    g.services.frontend = this;
    g.services.random = &draws;
    g.services.observer = this;
    g.options = replayOptions(options.options ? *options.options : source.options);
    g.speedFactor = g.options.speedFactor();
    initializeVariables(g);
    g.startDate = source.startDate;
    g.gameType = source.gameType;
    g.classFile = source.classFile;
    g.raceClass = source.raceClass;
    showClassGears(g);
    placeCars(g, setup);
    g.rules = source.rules;
    for (std::size_t c = 0; c < g.cars.size() && c < source.cars.size(); ++c) {
      g.cars[c].eMail = source.cars[c].eMail;
      g.cars[c].pitSpace = source.cars[c].pitSpace;
      g.cars[c].seat = source.cars[c].seat;
    }
    // A moment saved from the replay is the same race: its dice, the files it was created
    // with and the added entries of later builds go with it.
    g.seed = source.seed;
    // The replay makes every car's moves through the player's commands, a computer
    // car's too.
    g.computerActing = true;
    g.circuitFingerprint = source.circuitFingerprint;
    g.classFingerprint = source.classFingerprint;
    g.addedEntries = source.addedEntries;
    g.pitColors = source.pitColors;
    g.teamPictures = source.teamPictures;
    g.driverPictures = source.driverPictures;
    g.gameFileName = source.gameFileName;
    g.track = source.track;
    g.trackVersion = source.trackVersion;
    g.controls.panelBackColor = source.controls.panelBackColor;
    g.controls.panelTextColor = source.controls.panelTextColor;
    g.view.hScroll = source.view.hScroll;
    g.view.vScroll = source.view.vScroll;
    g.view.applyHorizontalValue();
    g.view.applyVerticalValue();
    // Every roll of the record, in its order: the dice answer with them.
    for (std::size_t k = 1; k <= length; ++k)
      if (const Step* s = record.step(k); s->isRoll() && s->phase == RollPhase::Rolled)
        g.forcedRolls.push_back(s->value);
    startShown = g;
    startShown.services = {};
    startShown.forcedRolls.clear();
  }

  // --- The front end the rules see while the replay plays ---
  Answer ask(const Message& message) override { return answerForPlan(work, message, plan); }
  DriverCommentResult askDriverComment(const DriverCommentPrompt&) override { return {}; }
  void showDieFrame(int, int) override {}
  bool showsDieFrames() const override { return false; }
  int selectLocalEMail(const std::vector<std::string>&) override { return 0; }
  void showResults(const Podium&) override {}
  void timerChanged(TimerId, bool, int) override {}
  void stateChanged() override {}

  // --- Following the record step by step ---
  void diverge(std::size_t at, std::string reason) {
    if (!diverged) diverged = Divergence{at, std::move(reason)};
  }

  void stepStored(const Game& game, const Step& step) override {
    if (probing || diverged) return;
    const bool last = count + 1 == length;
    const bool counts =
        isRecordedStep(step) || (last && step.waits() && sameStep(step, *record.step(length)));
    if (!counts) return;
    const Step* wanted = record.step(count + 1);
    if (!wanted) {
      diverge(count + 1, "the race goes on past the end of the record with " + quoted(step));
      return;
    }
    if (wanted->is(StepKind::Other)) {
      diverge(count + 1, "the record holds a step of no known form: " + quoted(*wanted));
      return;
    }
    if (!sameStep(step, *wanted)) {
      diverge(count + 1,
              "the race gives " + quoted(step) + " where the record has " + quoted(*wanted));
      return;
    }
    if (step.isRoll() && step.phase == RollPhase::Rolled) {
      const int kind = game.controls.diePanel.dieKind;
      if (!isFaceOf(game.raceClass, kind, step.value)) {
        diverge(count + 1, "the recorded roll " + std::to_string(step.value) +
                               " is not a face of " + dieName(kind));
        return;
      }
      if (options.onRoll) {
        const RecordPosition p = record.position(count + 1);
        options.onRoll(RecordedRoll{p.round, p.step, game.currCar, step.kind, kind, step.value});
      }
    }
    ++count;
    followed = std::max(followed, count);
    commandsWithoutStep = 0;
    if (options.onStep) options.onStep(game, count);
    if (count == target) capture(game);
  }

  // --- Checkpoints ---
  void restore(const Checkpoint& cp) {
    work = cp.game;
    count = cp.count;
    begun = cp.begun;
    draws.count = cp.draws;
    clean = true;
    diverged.reset();
    commandsWithoutStep = 0;
  }
  // The last checkpoint at or before `c` steps.
  void restoreAtOrBefore(std::size_t c) {
    auto it = std::upper_bound(checkpoints.begin(), checkpoints.end(), c,
                               [](std::size_t v, const Checkpoint& cp) { return v < cp.count; });
    restore(it == checkpoints.begin() ? checkpoints.front() : *std::prev(it));
  }
  // At the start of a round, once the steps made since the last checkpoint come to a
  // share of the race so far (its steps and log lines): a checkpoint copies the whole
  // race, so copies taken every round would cost more than the replay itself as the
  // race grows long, while this keeps them in step with it. Going back replays at most
  // that share of the race from the checkpoint before.
  void maybeCheckpoint() {
    const Checkpoint& last = checkpoints.back();
    if (count <= last.count || (last.begun && work.currRound <= last.game.currRound)) return;
    const std::size_t size = count + work.log.rows.size();
    if (last.begun && (count - last.count) * CheckpointShare < size) return;
    checkpoints.push_back(Checkpoint{count, true, draws.count, work});
  }

  void halt(std::size_t at, std::string reason) {
    if (stop) return;
    const RecordPosition p = record.position(at);
    stop = ReplayStop{p.round, std::max(p.step, 0), std::move(reason)};
    clean = false;
  }

  // --- Commands ---
  // The damage rolls of other cars wait or roll by themselves as the installation that
  // played them was set; the record shows which.
  void matchAutoRoll() {
    for (std::size_t k = count + 1; k <= length; ++k) {
      const Step* s = record.step(k);
      if (s->is(StepKind::CollisionRoll) || s->is(StepKind::EngineRoll)) {
        work.options.autoRoll = s->phase == RollPhase::Auto;
        return;
      }
      if (s->is(StepKind::Round)) return;
    }
  }

  void begin() {
    begun = true;
    const Step* first = record.step(1);
    if (!first || !(first->is(StepKind::Positions) || first->is(StepKind::Driver))) {
      halt(1, "the record does not begin with the starting grid");
      return;
    }
    openRound0(work, setup);
  }

  bool rollCommandFor(const Step& current) {
    Game& g = work;
    if (current.is(StepKind::GearRoll, RollPhase::Wait) && g.currRound >= 2) {
      // The wear that skipping gears costs is stored before the shift.
      std::size_t k = count + 1;
      while (record.step(k) && record.step(k)->is(StepKind::Wear)) ++k;
      const Step* next = record.step(k);
      if (next && next->is(StepKind::Shift) && next->value != g.snapshot.gear)
        selectGear(g, next->value);
    }
    const int round = g.currRound, index = g.currStep;
    auto unchanged = [&] {
      const Step* now = g.currentStep();
      return g.currRound == round && g.currStep == index && now && sameStep(*now, current) &&
             !g.timers.anyResultTimerArmed();
    };
    rollCommand(g, RollBy::Player);
    if (unchanged()) rollCommand(g, RollBy::Program);
    if (unchanged() && !diverged) {
      halt(count + 1, "the race does not take the recorded roll");
      return false;
    }
    return true;
  }

  bool moveCommand() {
    Game& g = work;
    const int car = g.currCar;
    const Step* next = record.step(count + 1);
    MoveHint& hint = hints[count];
    moveBoundary = count;
    // What the move caused on its way (a finish, tires worn out, a car it blocked into a
    // crash, wear points) is stored before the move itself.
    std::size_t k = count + 1;
    for (const Step* s = record.step(k);
         s && (s->is(StepKind::Wear) ||
               (s->is(StepKind::Status) && !(s->value == car && s->status == RetiredBlocking)));
         s = record.step(++k)) {
    }
    const Step* recorded = record.step(k);
    if (recorded && recorded->is(StepKind::Move)) {
      const std::vector<int>& spaces = recorded->list;
      const BrakeTiming timing =
          hint.attempt == 0 ? BrakeTiming::AfterLastSpace : BrakeTiming::BeforeLastSpace;
      if (hint.attempt > 1) {
        halt(count + 1, hint.firstReason);
        return false;
      }
      plan = PlanContext{PlanContext::Mode::Recorded, spaces.size()};
      const auto error = playRecordedMove(g, spaces, timing);
      plan = PlanContext{};
      if (error) diverge(count + 1, *error);
      return true;
    }
    if (next->is(StepKind::Status) && next->value == car && next->status == RetiredBlocking) {
      if (!hint.probed) {
        hint.probed = true;
        plan = PlanContext{PlanContext::Mode::Probe};
        probing = true;
        // The search plans on copies of the race; the draws it used are given back so that
        // the race goes on as if it had not looked.
        const std::uint64_t drawn = draws.count;
        hint.candidates = blockedMoves(g, plan, 64);
        draws.count = drawn;
        probing = false;
        plan = PlanContext{};
        if (hint.candidates.empty()) {
          halt(count + 1, "no move of " + g.cars[static_cast<std::size_t>(car)].driverName +
                              " ends in the blocking crash the record shows");
          return false;
        }
        return true;
      }
      const auto k = static_cast<std::size_t>(hint.attempt);
      if (k >= hint.candidates.size()) {
        halt(count + 1, hint.firstReason);
        return false;
      }
      plan = PlanContext{PlanContext::Mode::Recorded, hint.candidates[k].size()};
      const auto error = playRecordedMove(g, hint.candidates[k], BrakeTiming::AfterLastSpace);
      plan = PlanContext{};
      if (error) diverge(count + 1, *error);
      return true;
    }
    halt(count + 1, "the game waits for a move where the record has " + quoted(*next));
    return false;
  }

  // One command of a player, or one result pause let elapse. False when there is
  // nothing more to do: the record is used up, or the replay stopped.
  bool command() {
    if (count >= length) return false;
    const Step* next = record.step(count + 1);
    if (next->is(StepKind::Other)) {
      halt(count + 1, "the record holds a step of no known form: " + quoted(*next));
      return false;
    }
    Game& g = work;
    const Step* current = g.currentStep();
    if (current && current->is(StepKind::ShowResults)) {
      halt(count + 1, "the record goes on after the race is over");
      return false;
    }
    matchAutoRoll();
    moveBoundary.reset();
    if (fireArmedResultTimer(g)) return true;
    if (!current || !current->waits()) {
      halt(count + 1, "the race does not wait for the record's next step " + quoted(*next));
      return false;
    }
    const Step waiting = *current;
    if (waiting.is(StepKind::MoveWait)) return moveCommand();
    if (waiting.isRoll()) return rollCommandFor(waiting);
    halt(count + 1, "the race waits at " + quoted(waiting));
    return false;
  }

  // Judges what the command did: a departure from the record is tried again another
  // way when it came from a move that can be made otherwise, and stops the replay when
  // not.
  void afterCommand() {
    if (!diverged) {
      if (++commandsWithoutStep > 10000)
        halt(count + 1, "the race does not come to the record's next step");
      return;
    }
    captured = false;
    const Divergence d = *diverged;
    if (moveBoundary) {
      MoveHint& hint = hints[*moveBoundary];
      if (hint.firstReason.empty()) hint.firstReason = d.reason;
      ++hint.attempt;
      const std::size_t ways = hint.probed ? hint.candidates.size() : 2;
      if (static_cast<std::size_t>(hint.attempt) < ways) {
        restoreAtOrBefore(*moveBoundary);
        return;
      }
      halt(d.at, hint.firstReason);
      return;
    }
    halt(d.at, d.reason);
  }

  void drive() {
    while (!stop) {
      if (captured) return;
      if (!begun) {
        begin();
        afterCommand();
        continue;
      }
      maybeCheckpoint();
      if (count >= boundaryTarget) {
        capture(work);
        return;
      }
      if (!command()) return;
      afterCommand();
    }
  }

  void capture(const Game& game) {
    frame = game;
    frame.services = {};
    frame.forcedRolls.clear();
    captured = true;
  }

  // --- Seeking ---
  const Game& at(std::size_t k) {
    if (!stop && k >= length) return end();
    // Past a stop only the last step followed can be shown.
    if (stop && k > followed) k = followed;
    if (k == 0) return startShown;
    if (frameCount == k) return frame;
    if (!(clean && count < k)) restoreAtOrBefore(k - 1);
    target = k;
    captured = false;
    // Up to a known stop the record is followed again as before: the stop is met again
    // only after the moment wanted.
    std::optional<ReplayStop> known = std::move(stop);
    stop.reset();
    drive();
    if (known) stop = std::move(known);
    target = None;
    if (captured) {
      captured = false;
      frameCount = k;
      return frame;
    }
    // The replay stopped before the moment: the last step it followed.
    if (followed < k) return at(followed);
    capture(work);
    captured = false;
    frameCount = None;
    return frame;
  }

  const Game* waiting(std::size_t k) {
    if (k >= length) {
      const Game& e = end();
      return stop ? nullptr : &e;
    }
    if (!(clean && begun && count <= k)) restoreAtOrBefore(k);
    boundaryTarget = k;
    captured = false;
    frameCount = None;
    std::optional<ReplayStop> known = std::move(stop);
    stop.reset();
    drive();
    if (known) stop = std::move(known);
    boundaryTarget = None;
    if (!captured) return nullptr;
    captured = false;
    return &frame;
  }

  const Game& end() {
    if (haveEnd) return endFrame;
    if (stop) return at(followed);
    if (!(clean && count <= length)) restoreAtOrBefore(length);
    drive();
    if (stop) return at(followed);
    if (count < length) {
      halt(count + 1, "the record ends in the middle of a turn");
      return at(followed);
    }
    holdPlan();
    endFrame = work;
    endFrame.services = {};
    endFrame.forcedRolls.clear();
    haveEnd = true;
    clean = false;  // the working game has been planned on: it is no boundary any more
    return endFrame;
  }

  // The gear and the move a saved game had chosen and planned at its waiting step.
  void holdPlan() {
    Game& g = work;
    if (g.currentStepIs(StepKind::GearRoll, RollPhase::Wait) && g.currRound >= 2 &&
        heldSnapshot.gear != g.snapshot.gear && heldSnapshot.gear >= 1)
      selectGear(g, heldSnapshot.gear);
    if (g.currentStepIs(StepKind::MoveWait) && !heldSpaces.empty()) {
      plan = PlanContext{PlanContext::Mode::Held, heldSpaces.size(), heldSnapshot.slipstream == 1};
      planHeldMove(g, heldSpaces, heldSnapshot.brakes);
      plan = PlanContext{};
    }
  }

  void followAll() {
    if (stop || haveEnd) return;
    if (!(clean && count <= length)) restoreAtOrBefore(length);
    drive();
    if (!stop && count < length) halt(count + 1, "the record ends in the middle of a turn");
  }
};

Replay::Replay(const Game& game, ReplayOptions options)
    : engine_(std::make_unique<Engine>(game, std::move(options))) {}
Replay::~Replay() = default;

const RaceRecord& Replay::record() const { return engine_->record; }
std::size_t Replay::length() const { return engine_->length; }
const Game& Replay::at(std::size_t count) { return engine_->at(count); }
const Game& Replay::atEnd() { return engine_->end(); }
const Game* Replay::waitingAt(std::size_t count) { return engine_->waiting(count); }
const std::optional<ReplayStop>& Replay::stop() const { return engine_->stop; }
std::size_t Replay::followed() const { return engine_->followed; }
const std::optional<ReplayStop>& Replay::followAll() {
  engine_->followAll();
  return engine_->stop;
}

RecordCheck checkAgainstRecord(const Game& game, ReplayOptions options) {
  RecordCheck check;
  Replay replay(game, std::move(options));
  const Game& end = replay.atEnd();
  check.stop = replay.stop();
  if (!check.stop) check.differences = compareRaceStates(game, end);
  return check;
}

}  // namespace tarmaq
