// The game: one object holding the race state, the rule settings, the race class, the
// track, the view, the game log, the presentation model and the options. Cars are
// passed around as car numbers (indices into `cars`).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/game_log.h"
#include "model/game_seed.h"
#include "model/options.h"
#include "model/race_class.h"
#include "model/rules.h"
#include "model/seat.h"
#include "model/step.h"
#include "model/timers.h"
#include "model/track_model.h"
#include "model/view_state.h"

namespace tarmaq {

class Frontend;
class RandomSource;
class SettingsStore;
class Folders;

inline constexpr int MaxCars = 20;

enum CarStatus : int {
  Running = 0,
  SpunOut = 1,
  EnteringPits = 10,
  InThePits = 11,
  ExitingPits = 12,
  Finished = 20,
  RetiredTires = 21,
  RetiredCrash = 22,
  RetiredEngine = 23,
  RetiredBlocking = 24,
  Stalled = -1,
  FlyingStart = -2,
  MaxSpeed = -3,
  Bogged = -4,
};

// Truth values as the state and the game file store them.
inline constexpr int True = -1;
inline constexpr int False = 0;

// The per-car record, its 36 fields in the game file's order, and the seat, which the
// game file keeps in its added section.
struct Car {
  std::string teamName;
  std::string teamPicture;
  std::string driverName;
  std::string driverPicture;
  std::string eMail;
  std::array<std::uint32_t, 2> color{};  // body, wing
  int pitSpace = 0;
  int lap = 0;
  float pos = 0;
  int segment = 0;
  int stops = 0;
  int clsnFlag = False;
  int engnFlag = False;
  int tireType = 1;
  int tires = 0;
  int brakes = 0;
  int fuel = 0;
  int body = 0;
  int engine = 0;
  int roadHold = 0;
  int repair = 0;
  int gear = 0;
  int location = 0;
  int status = Running;
  int startGrid = 0;
  float speed = 0;
  std::vector<int> lapLength;     // index 1..Laps; entry 0 unused
  std::vector<float> totalSpeed;  // index 1..Laps
  std::vector<float> avgSpeed;    // index 1..Laps
  float displaySpeed = 0;
  float spacesPerRound = 0;
  int lastRoundPos = 0;
  int possCollCaused = 0;
  int possCollVictim = 0;
  int roundsLed = 0;
  Seat seat;

  bool inRace() const { return status < Finished; }
  bool operator==(const Car&) const = default;
};

struct Snapshot {
  int move = 0;
  std::array<int, 6> laneUsed{};
  int segment = 0;
  int stops = 0;
  int lap = 0;
  int clsn = 0;
  int tires = 0;
  int brakes = 0;
  int fuel = 0;
  int engine = 0;
  int gear = 0;
  int slipstream = False;
  bool operator==(const Snapshot&) const = default;
};

struct Hazard {
  int location = NoSpace;
  int kind = 0;
  int car = 0;
  bool operator==(const Hazard&) const = default;
};

// What runs after a stored step: the automatic save and mail. The game-file and mail
// layers fill these in; an empty hook does nothing.
class FollowUps {
 public:
  virtual ~FollowUps() = default;
  virtual void autoSave(struct Game& game) = 0;
  virtual void autoMail(struct Game& game) = 0;
};

// Sees every step as the turn controller stores it, after its handler ran: the replay
// follows the race record with it, and a test can note the state at any step.
class StepObserver {
 public:
  virtual ~StepObserver() = default;
  virtual void stepStored(const struct Game& game, const Step& step) = 0;
};

// Every die roll of the race passes through here once the dice (or a scripted value) have
// given theirs: the race takes the value returned. A game whose rolls must come from an
// agreed seeded source plugs that source in here; the die kind is 0 for the 20-sided
// event die and the gear (1-6) for a movement roll.
class RollHook {
 public:
  virtual ~RollHook() = default;
  virtual int roll(const struct Game& game, int dieKind, int value) = 0;
};

// The computer's seats at the table. The turn controller hands them the turn whenever
// the game comes to wait for a computer car, and the rules put the questions of such a
// car's player to them; they act only through the player's own commands.
class ComputerPlayers {
 public:
  virtual ~ComputerPlayers() = default;
  // The game has come to wait for a computer car (a stored waiting step, a loaded game):
  // its next action is due.
  virtual void turnDue(struct Game& game) = 0;
  // The computer timer elapsed: the computer car takes its next action.
  virtual void act(struct Game& game) = 0;
  // A message box the rules show to the active car's player, that player being the
  // computer.
  virtual Answer answer(const struct Game& game, const Message& message) = 0;
  // The move-on key while the computer drives: the rest of its turn goes quickly.
  virtual void hurry(struct Game& game) = 0;
};

struct Services {
  Frontend* frontend = nullptr;
  RandomSource* random = nullptr;
  SettingsStore* settings = nullptr;
  const Folders* folders = nullptr;
  FollowUps* followUps = nullptr;
  StepObserver* observer = nullptr;
  RollHook* rolls = nullptr;
  ComputerPlayers* computers = nullptr;
};

// The race as the game file keeps it: what a saved game reads into
// and what opening one installs in a single move. A new stored field is a field here.
struct RaceState {
  int gameType = 0;      // 0 Local, 1 E-Mail
  double startDate = 0;  // days since 30 December 1899; 0 before any game
  std::string classFile;
  int laps = 1;
  std::string trackFile;
  std::string trackVersion;
  Rules rules;
  std::vector<Car> cars;
  std::vector<int> positions;
  int currPos = 0;
  int currCar = 0;
  std::array<int, MaxCars> results{};
  int trapCar = 0;
  float trapSpeed = 0;
  int leadChange = 0;
  std::vector<int> moves;  // a game holds at least the entry where the move began
  Snapshot snapshot;
  std::vector<std::vector<Step>> gameLogArray;  // a game holds at least one round
  // The entries of the game file's added section as the file held them, in its order:
  // those of keys this version does not know are written back unchanged.
  std::vector<std::string> addedEntries;
  // Kept in the added section: the seed the race's dice come from (none in a game made
  // without one, whose dice come from the random source), and the fingerprints of the
  // circuit and class files the race was created with (empty when not known).
  std::optional<GameSeed> seed;
  std::string circuitFingerprint;
  std::string classFingerprint;
};

struct Game : RaceState {
  // Not stored in the game file.
  int currRound = 0;
  int currStep = -1;
  std::vector<Hazard> hazards;
  std::array<std::uint32_t, 10> pitColors{};
  float speedFactor = 1.0f;
  std::vector<std::string> teamPictures;
  std::vector<std::string> driverPictures;
  std::string gameFileName;  // the game-file dialog's current file name
  // The file was loaded cut short: only a save by hand may write over it, the automatic
  // save goes to the automatic save file.
  bool keepGameFile = false;
  // How often the roll being made has been made again before it was recorded (a grid
  // roll that ties): a seeded race's dice take the next draw for each.
  int drawAttempt = 0;
  // Values the next rolls resolve to, whatever the animation shows (scripted play).
  std::deque<int> forcedRolls;
  // The computer is carrying out an action of its own car: the player's commands are
  // its to use just then (computerCommandScope).
  bool computerActing = false;
  // How deep the commands running now are nested (CommandScope).
  int commandDepth = 0;

  RaceClass raceClass;
  Track track;
  ViewState view;
  GameLog log;
  Controls controls;
  Options options;
  Timers timers;
  Services services;

  Game();

  // Checked access: nullptr for a car number that does not exist.
  Car* car(int c) {
    return c >= 0 && c < static_cast<int>(cars.size()) ? &cars[static_cast<std::size_t>(c)]
                                                       : nullptr;
  }
  const Car* car(int c) const {
    return c >= 0 && c < static_cast<int>(cars.size()) ? &cars[static_cast<std::size_t>(c)]
                                                       : nullptr;
  }
  int carCount() const { return static_cast<int>(cars.size()); }
  // The car at an index of the running order, or -1.
  int carAtPosition(int index) const {
    return index >= 0 && index < static_cast<int>(positions.size())
               ? positions[static_cast<std::size_t>(index)]
               : -1;
  }
  // The mover: the car whose turn it is (CurrCar may be another car rolling for damage).
  int mover() const { return carAtPosition(currPos); }

  // The current step entry, or nullptr when the round has none yet.
  const Step* currentStep() const {
    if (currRound < 0 || currRound >= static_cast<int>(gameLogArray.size())) return nullptr;
    const auto& round = gameLogArray[static_cast<std::size_t>(currRound)];
    if (currStep < 0 || currStep >= static_cast<int>(round.size())) return nullptr;
    return &round[static_cast<std::size_t>(currStep)];
  }
  // The current step is of this kind (and, for a roll, in this phase).
  bool currentStepIs(StepKind kind) const {
    const Step* s = currentStep();
    return s && s->kind == kind;
  }
  bool currentStepIs(StepKind kind, RollPhase phase) const {
    const Step* s = currentStep();
    return s && s->kind == kind && s->phase == phase;
  }
  // The game waits for a player at the current step.
  bool currentStepWaits() const {
    const Step* s = currentStep();
    return s && s->waits();
  }
};

// The driver's name of car c; empty for a car number that does not exist.
std::string carName(const Game& game, int c);
// The car is driven by the computer.
bool drivenByComputer(const Game& game, int car);
// The game waits for a player (a roll or a move), and that player is the computer: the
// active car is a computer car. A damage roll waits for the car that rolls.
bool waitsForComputer(const Game& game);
bool anyComputerCar(const RaceState& race);
// While the computer drives the active car, the player's commands (gear, roll, lane
// buttons, brake points, Step Back, Reset, Accept, planning on the track) belong to it:
// a person's key or click is refused, and the move-on key hurries the computer instead.
bool playerCommandsRefused(const Game& game);
// Marks the computer's own use of the player's commands.
class ComputerCommandScope {
 public:
  explicit ComputerCommandScope(Game& game);
  ~ComputerCommandScope();
  ComputerCommandScope(const ComputerCommandScope&) = delete;
  ComputerCommandScope& operator=(const ComputerCommandScope&) = delete;

 private:
  Game& game_;
  bool was_;
};
// A message box for the active car's player; the computer answers for its own cars.
Answer askActivePlayer(Game& game, const Message& message);

// A car's starting wear points: the class's values for the race length.
void applyClassWear(Car& car, const WearPoints& wear);

// Resets the game before a new game is built or a game file is read.
void initializeVariables(Game& game);

// Copies the active car into the snapshot; Move and Clsn are left as they are.
void takeSnapshot(Game& game);

// Places a car that leaves the race: finishers fill Results from the front (Pos 999 - i),
// retirements from the back (Pos -i); both leave the track (-999). Returns the slot.
void writeLeavingValues(Game& game, int car, int slot, bool finished);

}  // namespace tarmaq
