// A step of the race: what advanceGame is handed and what the step list stores. Its kind
// says what happened ("ROLL GEAR", "DRVR", "WEAR"), its few arguments the numbers that
// go with it. The game file stores each step as a short text; formatStep and parseStep
// are the one place that knows that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmaq {

enum class StepKind : std::uint8_t {
  Empty,            // "": the entry the round before the race opens with
  Round,            // "ROUN 3"; handed over unnumbered ("ROUN"), the handler numbers it
  Positions,        // "POSN 4 0 2 1 3": the running order as stored
  SortPositions,    // "POSN SORT": sort the running order; stored as Positions
  GridPositions,    // "POSN GRID": the cars take their grid spaces; stored as Positions
  Driver,           // "DRVR 3": car 3 is the active car
  NextDriver,       // "DRVR ADVN": on to the next car; stored as Driver
  Shift,            // "SHFT 4"
  MoveWait,         // "MOVE WAIT": waiting for the active car's move
  Move,             // "MOVE 1005   1006": the move executed, its spaces in order
  Wear,             // "WEAR TIRE": the active car uses a wear point
  GridRoll,         // "ROLL POSN ..."
  StartRoll,        // "ROLL STRT ..."
  GearRoll,         // "ROLL GEAR ..."
  PitRoll,          // "ROLL PITS ..."
  CollisionRoll,    // "ROLL CLSN ..."
  EngineRoll,       // "ROLL ENGN ..."
  RoadHoldingRoll,  // "ROLL ROAD ..."
  Status,           // "STAT 3 22": car 3 leaves the race with status 22
  MailSent,         // "MAIL SENT address": the game file was mailed
  ShowResults,      // "SHOW RSLT": the race is over
  Other,            // a text of no known form, kept as it was read
};
inline constexpr std::size_t StepKindCount = static_cast<std::size_t>(StepKind::Other) + 1;

// What a "WEAR" step uses up.
enum class WearKind : std::uint8_t { Tires, Brakes, Fuel, Engine, Body, RoadHolding };

// A roll step waits for the player ("WAIT"), waits for the computer ("AUTO"), or records
// the value rolled.
enum class RollPhase : std::uint8_t { Wait, Auto, Rolled };

struct Step {
  StepKind kind = StepKind::Empty;
  RollPhase phase = RollPhase::Rolled;  // the roll steps
  WearKind wear = WearKind::Tires;      // Wear
  // Round: the round (0 while unnumbered); Driver, Status: the car; Shift: the gear;
  // a rolled roll: the value.
  int value = 0;
  int status = 0;         // Status: the car's new status
  std::vector<int> list;  // Positions: the running order; Move: the spaces
  std::string text;       // MailSent: the address; Other: the whole text

  bool operator==(const Step&) const = default;

  bool isRoll() const { return kind >= StepKind::GridRoll && kind <= StepKind::RoadHoldingRoll; }
  // A step where the game waits for a player: "MOVE WAIT" and "ROLL ... WAIT" (and a
  // stored text of no known form that ends so).
  bool waits() const;
  // A roll the computer makes by itself ("ROLL CLSN AUTO").
  bool rollsByItself() const { return isRoll() && phase == RollPhase::Auto; }
  bool is(StepKind k) const { return kind == k; }
  bool is(StepKind k, RollPhase p) const { return kind == k && phase == p; }

  static Step round(int number = 0) { return withValue(StepKind::Round, number); }
  static Step positions(std::vector<int> order);
  static Step sortPositions() { return of(StepKind::SortPositions); }
  static Step gridPositions() { return of(StepKind::GridPositions); }
  static Step driver(int car) { return withValue(StepKind::Driver, car); }
  static Step nextDriver() { return of(StepKind::NextDriver); }
  static Step shift(int gear) { return withValue(StepKind::Shift, gear); }
  static Step moveWait() { return of(StepKind::MoveWait); }
  static Step move(std::vector<int> spaces);
  static Step wearPoint(WearKind kind);
  static Step rollWait(StepKind roll) { return withPhase(roll, RollPhase::Wait); }
  static Step rollAuto(StepKind roll) { return withPhase(roll, RollPhase::Auto); }
  static Step rolled(StepKind roll, int value);
  static Step leaves(int car, int status);
  static Step mailSent(std::string address);
  static Step showResults() { return of(StepKind::ShowResults); }
  static Step other(std::string text);

 private:
  static Step of(StepKind kind) {
    Step s;
    s.kind = kind;
    return s;
  }
  static Step withValue(StepKind kind, int value);
  static Step withPhase(StepKind kind, RollPhase phase);
};

// The stored text of a step ("ROLL GEAR 7", "MOVE 1005   1006").
std::string formatStep(const Step& step);

// Reads a stored text. A text of no known form, or one written otherwise than
// formatStep would write it, becomes an Other step that keeps it, so what was read is
// written back byte for byte.
Step parseStep(std::string_view text);

}  // namespace tarmaq
