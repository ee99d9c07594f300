/*
 * Maps each step kind to the handler the turn controller calls before storing a step. The table is
 * filled once at compile time and indexed by the kind's numeric value. Several kinds share one
 * handler that branches on step.kind: handlePositions for the three position kinds, and
 * handleDamageRoll for the three damage rolls.
 */
#include "turn/step_handlers.h"

#include <array>

namespace tarmaq {

namespace {

constexpr std::size_t slot(StepKind kind) { return static_cast<std::size_t>(kind); }

// The handler of each kind; a kind left empty (Empty, Other) is only stored.
constexpr std::array<StepHandler, StepKindCount> Handlers = [] {
  // Value-initialising the table sets every entry to nullptr, so a kind not assigned below is only
  // stored.
  std::array<StepHandler, StepKindCount> t{};
  t[slot(StepKind::Round)] = handleRound;
  t[slot(StepKind::Positions)] = handlePositions;
  t[slot(StepKind::SortPositions)] = handlePositions;
  t[slot(StepKind::GridPositions)] = handlePositions;
  t[slot(StepKind::Driver)] = handleDriver;
  t[slot(StepKind::NextDriver)] = handleDriver;
  t[slot(StepKind::Shift)] = handleShift;
  t[slot(StepKind::MoveWait)] = handleMove;
  t[slot(StepKind::Move)] = handleMove;
  t[slot(StepKind::Wear)] = handleWear;
  t[slot(StepKind::GridRoll)] = handleGridRoll;
  t[slot(StepKind::StartRoll)] = handleStartRoll;
  t[slot(StepKind::GearRoll)] = handleGearRoll;
  t[slot(StepKind::PitRoll)] = handlePitRoll;
  t[slot(StepKind::CollisionRoll)] = handleDamageRoll;
  t[slot(StepKind::EngineRoll)] = handleDamageRoll;
  t[slot(StepKind::RoadHoldingRoll)] = handleDamageRoll;
  t[slot(StepKind::Status)] = handleStatus;
  t[slot(StepKind::MailSent)] = handleMailSent;
  t[slot(StepKind::ShowResults)] = handleShowResults;
  return t;
}();

}  // namespace

StepHandler stepHandler(StepKind kind) {
  // A kind whose value lies past the table gives nullptr instead of reading out of range.
  return slot(kind) < Handlers.size() ? Handlers[slot(kind)] : nullptr;
}

}  // namespace tarmaq
