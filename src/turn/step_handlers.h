// The step handlers of the turn controller, one per step kind. A handler may rewrite the
// step before it is stored (an unnumbered "ROUN" gets its number), or decline to store it.
#pragma once

#include "model/step.h"

namespace tarmaq {

struct Game;

enum class StoreStep { Yes, No };

using StepHandler = StoreStep (*)(Game& game, Step& step);

StoreStep handleRound(Game& game, Step& step);        // Round
StoreStep handlePositions(Game& game, Step& step);    // Positions, SortPositions, GridPositions
StoreStep handleDriver(Game& game, Step& step);       // Driver, NextDriver
StoreStep handleShift(Game& game, Step& step);        // Shift
StoreStep handleMove(Game& game, Step& step);         // MoveWait, Move
StoreStep handleWear(Game& game, Step& step);         // Wear
StoreStep handleMailSent(Game& game, Step& step);     // MailSent
StoreStep handleStatus(Game& game, Step& step);       // Status
StoreStep handleShowResults(Game& game, Step& step);  // ShowResults
StoreStep handleGearRoll(Game& game, Step& step);     // GearRoll
StoreStep handleDamageRoll(Game& game, Step& step);   // CollisionRoll, EngineRoll, RoadHoldingRoll
StoreStep handleGridRoll(Game& game, Step& step);     // GridRoll
StoreStep handleStartRoll(Game& game, Step& step);    // StartRoll
StoreStep handlePitRoll(Game& game, Step& step);      // PitRoll

// The handler of a step kind, or nullptr: such a step is only stored.
StepHandler stepHandler(StepKind kind);

}  // namespace tarmaq
