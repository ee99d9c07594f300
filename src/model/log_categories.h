// The game log's entry types and icons by name. An entry type is a category the player
// can switch off (0-32, one check box each) or a line never filtered (100); the icon is
// one of the log's 43 pictures (0 for none). The numbers are the ones the game file
// stores.
#pragma once

namespace tarmaq {

enum class LogType : int {
  Header = 0,
  RoundHeader = 1,
  CurrentDriver = 2,
  Leader = 3,
  Overtaking = 4,
  StartRoll = 5,
  MovementRoll = 6,
  Collision = 7,        // collision roll results
  EngineDamage = 8,     // engine damage and road holding roll results
  RoadHoldingRoll = 9,  // no line is written with it
  PitStop = 10,         // pit stop roll results
  GearShift = 11,
  MovementAmount = 12,
  CornerEntry = 13,
  CornerStop = 14,
  PossibleCollision = 15,
  PossibleEngineDamage = 16,
  PossibleRoadHolding = 17,
  Tires = 18,
  Brakes = 19,
  Fuel = 20,
  Bodywork = 21,
  Engine = 22,
  RoadHolding = 23,
  Repair = 24,  // no line is written with it
  SpinOut = 25,
  Pitting = 26,
  RaceCompletion = 27,
  Retirement = 28,
  Comment = 29,  // race commentary and other notices
  DriverComment = 30,
  LapCompletion = 31,
  Start = 32,     // start announcements
  Waiting = 100,  // whom the game waits for, and the e-mail notice
};

enum class Icon : int {
  None = 0,
  EventDie = 1,  // grid, start, collision, engine, road holding, pit stop rolls
  // 2-7: the gear dice, see gearIcon
  Info = 8,
  Warning = 9,
  Favourable = 10,
  Clock = 11,  // waiting lines
  Circuit = 12,
  Team = 13,
  Helmet = 14,     // current driver lines
  Arrow = 15,      // movement amounts
  Stop = 16,       // corner stops remaining
  StopsDone = 17,  // corner stops completed
  Tire = 18,
  Brake = 19,
  Fuel = 20,
  Bodywork = 21,
  Engine = 22,
  RoadHolding = 23,
  Repair = 24,
  SpinOut = 25,
  Crash = 26,     // retirements
  Winner = 27,    // gold trophy
  Finished = 28,  // chequered flag: every finisher after the third
  Speech = 29,    // driver comments
  Second = 33,
  Third = 34,
  AutoRoll = 35,  // damage rolls made for other players
  RuleOn = 36,    // active rule lines of the header
  CommentInfo = 37,
  CommentWarning = 38,
  CommentFavourable = 39,
  CommentAlarm = 40,
  Envelope = 41,   // the game file e-mail notice
  Collapsed = 42,  // header of a collapsed round
  Expanded = 43,   // header of an expanded round
};

inline constexpr int IconCount = 43;

// The movement roll and gear shift icon: the die of the gear (gear + 1).
constexpr Icon gearIcon(int gear) { return static_cast<Icon>(gear + 1); }

constexpr int number(LogType type) { return static_cast<int>(type); }
constexpr int number(Icon icon) { return static_cast<int>(icon); }

}  // namespace tarmaq
