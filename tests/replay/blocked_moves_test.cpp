// A blocking crash leaves no move in the record, only the car's retirement: the replay
// looks for the moves that end in it. Only a block the car does not survive is one, and
// a crash reached by turning off early is found however many ways the rest of the roll
// could go.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/game_state.h"
#include "replay/recorded_move.h"
#include "support/oval_board.h"

namespace tarmaq {
namespace {

using testing::OvalRace;

// Answers the game's questions as the replay does while it plans.
struct PlanningFrontend final : Frontend {
  PlanContext plan;
  Answer ask(const Message& message) override { return answerForPlan(*game, message, plan); }
  DriverCommentResult askDriverComment(const DriverCommentPrompt&) override { return {}; }
  void showDieFrame(int, int) override {}
  int selectLocalEMail(const std::vector<std::string>&) override { return 0; }
  void showResults(const Podium&) override {}
  void timerChanged(TimerId, bool, int) override {}
  void stateChanged() override {}
  const Game* game = nullptr;
};

// Car 0 on the Middle lane at 1005, planning a roll of `roll`, with cars 1.. on `others`.
struct Planning : OvalRace {
  PlanningFrontend planner;
  Planning(int roll, const std::vector<int>& others, int brakes = -1, int tires = -1)
      : OvalRace(1 + static_cast<int>(others.size())) {
    car(0).location = 1005;
    car(0).segment = 0;
    for (std::size_t i = 0; i < others.size(); ++i)
      car(static_cast<int>(i) + 1).location = others[i];
    if (brakes >= 0) car(0).brakes = brakes;
    if (tires >= 0) car(0).tires = tires;
    game.rules[Rule::Collisions] = 0;
    planTurn(0, roll);
    planner.game = &game;
    game.services.frontend = &planner;
  }
  std::vector<std::vector<int>> crashes() {
    planner.plan = PlanContext{PlanContext::Mode::Probe};
    auto found = blockedMoves(game, planner.plan, 64);
    planner.plan = PlanContext{};
    return found;
  }
};

TEST(BlockedMoves, OnlyABlockTheCarDoesNotSurviveIsACrash) {
  const std::vector<int> wall{1007, 7, 2007};  // the row after the three spaces ahead
  struct Case {
    const char* name;
    int roll, brakes, tires;
    bool crash;
  } cases[] = {
      {"3 spaces left, 3 brake points pay for them", 4, 3, 8, false},
      {"3 spaces left, 2 brake points", 4, 2, 8, true},
      {"5 spaces left, 3 brakes and 2 tires pay", 6, 3, 2, false},
      {"7 spaces left crash whatever the wear", 8, 9, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Planning f(c.roll, wall, c.brakes, c.tires);
    const auto found = f.crashes();
    if (c.crash)
      EXPECT_EQ(found, (std::vector<std::vector<int>>{{1006}, {6}, {2006}}));
    else
      EXPECT_TRUE(found.empty());
    // The search plans on copies: the game still waits for the whole move.
    EXPECT_EQ(f.game.moves, std::vector<int>{1005});
    EXPECT_EQ(f.step(), "MOVE WAIT");
  }
}

TEST(BlockedMoves, ACrashReachedByTurningOffEarlyIsFoundAndPlaysAsACrash) {
  // Left 7 is a pocket: Left 8 and Middle 8 are taken. The Middle and Right lanes run on
  // round the circuit for the rest of a long roll in very many ways.
  const std::vector<int> pocket{8, 1008};
  Planning f(20, pocket);
  const auto found = f.crashes();
  for (const std::vector<int>& way : {std::vector<int>{6, 7}, std::vector<int>{1006, 7}})
    EXPECT_NE(std::find(found.begin(), found.end(), way), found.end())
        << "no crash by " << way.front() << ", " << way.back();
  // Every way found ends in the car's retirement when it is played as the record has it.
  for (const std::vector<int>& way : found) {
    Game copy = f.game;
    f.planner.game = &copy;
    f.planner.plan = PlanContext{PlanContext::Mode::Recorded, way.size()};
    playRecordedMove(copy, way, BrakeTiming::AfterLastSpace);
    EXPECT_EQ(copy.cars[0].status, RetiredBlocking) << way.size() << " spaces to " << way.back();
  }
}

}  // namespace
}  // namespace tarmaq
