/*
 * Checks the text form of Step records as a game file stores them. formatStep and parseStep must
 * round-trip every known kind. Any text that does not match a known form exactly must parse to
 * StepKind::Other and be written back unchanged. The file also fixes which steps wait for the
 * player (waits) or roll on their own (rollsByItself), and requires stepHandler to give a handler
 * for every kind except Empty and Other.
 */
#include "model/step.h"

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "turn/step_handlers.h"

namespace tarmaq {
namespace {

// MOVE writes each number with a leading space when non-negative or with its minus sign, and
// separates numbers by two spaces. So {7, -8, 0} becomes " 7" + "  -8" + "   0" right after MOVE,
// and -3 first gives "MOVE-3". POSN instead uses single spaces and a plain minus.
TEST(StepText, EveryKindIsWrittenAsTheGameFileStoresItAndReadBack) {
  const struct {
    Step step;
    const char* text;
  } cases[] = {
      {Step{}, ""},
      {Step::round(), "ROUN"},
      {Step::round(12), "ROUN 12"},
      {Step::positions({4, 0, 12, 1}), "POSN 4 0 12 1"},
      {Step::positions({}), "POSN"},
      {Step::sortPositions(), "POSN SORT"},
      {Step::gridPositions(), "POSN GRID"},
      {Step::driver(13), "DRVR 13"},
      {Step::nextDriver(), "DRVR ADVN"},
      {Step::shift(4), "SHFT 4"},
      {Step::moveWait(), "MOVE WAIT"},
      {Step::move({7, 8}), "MOVE 7   8"},
      {Step::move({1005, 2006, 2007}), "MOVE 1005   2006   2007"},
      {Step::move({-3, 4}), "MOVE-3   4"},
      {Step::move({7, -8, 0}), "MOVE 7  -8   0"},
      {Step::move({}), "MOVE"},
      {Step::positions({-1, 3}), "POSN -1 3"},
      {Step::wearPoint(WearKind::Tires), "WEAR TIRE"},
      {Step::wearPoint(WearKind::Brakes), "WEAR BRAK"},
      {Step::wearPoint(WearKind::Fuel), "WEAR FUEL"},
      {Step::wearPoint(WearKind::Engine), "WEAR ENGN"},
      {Step::wearPoint(WearKind::Body), "WEAR BODY"},
      {Step::wearPoint(WearKind::RoadHolding), "WEAR ROAD"},
      {Step::rollWait(StepKind::GridRoll), "ROLL POSN WAIT"},
      {Step::rolled(StepKind::GridRoll, 17), "ROLL POSN 17"},
      {Step::rollWait(StepKind::StartRoll), "ROLL STRT WAIT"},
      {Step::rolled(StepKind::StartRoll, 1), "ROLL STRT 1"},
      {Step::rollWait(StepKind::GearRoll), "ROLL GEAR WAIT"},
      {Step::rolled(StepKind::GearRoll, 30), "ROLL GEAR 30"},
      {Step::rolled(StepKind::PitRoll, 7), "ROLL PITS 7"},
      {Step::rollAuto(StepKind::CollisionRoll), "ROLL CLSN AUTO"},
      {Step::rolled(StepKind::CollisionRoll, 3), "ROLL CLSN 3"},
      {Step::rollAuto(StepKind::EngineRoll), "ROLL ENGN AUTO"},
      {Step::rollWait(StepKind::RoadHoldingRoll), "ROLL ROAD WAIT"},
      {Step::leaves(3, RetiredCrash), "STAT 3 22"},
      {Step::leaves(12, Finished), "STAT 12 20"},
      {Step::mailSent("bob@example.test"), "MAIL SENT bob@example.test"},
      {Step::showResults(), "SHOW RSLT"},
  };
  // Both directions are checked, so each text is exactly the stored form of its Step.
  for (const auto& c : cases) {
    EXPECT_EQ(formatStep(c.step), c.text);
    EXPECT_EQ(parseStep(c.text), c.step) << c.text;
  }
}

TEST(StepText, ATextOfNoKnownFormIsKeptAsItWasRead) {
  // Each of these would be written otherwise than it reads, or has no meaning: kept
  // whole, so that a file is written back byte for byte.
  for (const char* text : {"XYZW 12",
                           "DRVR 05",
                           "DRVR",
                           "ROUN 0",
                           "ROUN x",
                           "MOVE 7  8",
                           "MOVE 7   x",
                           "POSN 1  2",
                           "MOVE 007   8",
                           "MOVE -3   4",
                           "MOVE 7   -8",
                           "MOVE 7    8",
                           "MOVE 7 ",
                           "MOVE  7",
                           "MOVE7",
                           "MOVE 7   -0",
                           "MOVE 7   99999999999",
                           "POSN 01",
                           "POSN -0",
                           "POSN 1 +2",
                           "POSN 1 ",
                           "ROLL GEAR  WAIT",
                           "ROLL GEAR",
                           "ROLL DICE 3",
                           "ROLL GEAR +3",
                           "SHFT",
                           "STAT 3",
                           "STAT 3 22 1",
                           "WEAR TIRES",
                           "MAIL SENT",
                           "SHOW",
                           "ROLL GEAR 99999999999",
                           " DRVR 1",
                           "DRVR 1 "}) {
    // For example, "MOVE 7  8" lacks the space the second number's sign takes, "MOVE 7   -8" has
    // one space too many before the minus, and "DRVR 05" would be written without the zero. Each
    // must still come back out as read.
    const Step step = parseStep(text);
    EXPECT_EQ(step.kind, StepKind::Other) << text;
    EXPECT_EQ(formatStep(step), text);
  }
}

TEST(StepText, WaitingStepsAreTheMoveAndTheRollsNotYetMade) {
  // Only a MOVE WAIT or a ROLL ... WAIT step waits. An AUTO roll does not wait but rolls by
  // itself, and a made roll or move does neither.
  EXPECT_TRUE(Step::moveWait().waits());
  EXPECT_TRUE(Step::rollWait(StepKind::CollisionRoll).waits());
  EXPECT_FALSE(Step::rollAuto(StepKind::CollisionRoll).waits());
  EXPECT_TRUE(Step::rollAuto(StepKind::CollisionRoll).rollsByItself());
  EXPECT_FALSE(Step::rolled(StepKind::GearRoll, 4).waits());
  EXPECT_FALSE(Step::move({7}).waits());
  EXPECT_FALSE(Step{}.waits());
  // A text of no known form waits when it ends so, as the storing rule always read it.
  EXPECT_TRUE(parseStep("ZZZZ WAIT").waits());
  EXPECT_FALSE(parseStep("ZZZZ AUTO").waits());
}

TEST(StepHandlers, EveryKindButTheEmptyAndUnknownStepHasAHandler) {
  // Walks every kind from 0 to StepKindCount - 1, so a new kind without a handler fails here
  // unless it is Empty or Other.
  for (std::size_t k = 0; k < StepKindCount; ++k) {
    const auto kind = static_cast<StepKind>(k);
    const bool onlyStored = kind == StepKind::Empty || kind == StepKind::Other;
    EXPECT_EQ(stepHandler(kind) == nullptr, onlyStored) << k;
  }
}

}  // namespace
}  // namespace tarmaq
