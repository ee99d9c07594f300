#include "setup/help_scenes.h"

#include <array>
#include <string>

#include "model/folders.h"
#include "model/frontend.h"
#include "model/game_state.h"
#include "model/random_source.h"
#include "setup/new_game.h"
#include "setup/rules_dialog.h"
#include "setup/shipped_teams.h"
#include "turn/move_stepping.h"
#include "turn/rolls.h"
#include "turn/turn_controller.h"

namespace tarmaq {

namespace {

constexpr const char* SceneClass = "Modern.cls";
constexpr const char* SceneCircuit = "BrackwoodRing.trk";
constexpr int SceneCars = 6;
constexpr int MiddleLane = 1;
constexpr float PictureTwipsPerPixel = 15;

constexpr std::array<std::string_view, 6> Names = {"board",  "gears",      "planning",
                                                   "corner", "slipstream", "pits"};

// The scenes ask nothing of a player: every question is answered yes, as a player who
// takes the slipstream would.
class SceneFrontend final : public Frontend {
 public:
  Answer ask(const Message& m) override {
    return m.buttons == MessageButtons::Ok ? Answer::Ok : Answer::Yes;
  }
  DriverCommentResult askDriverComment(const DriverCommentPrompt&) override { return {}; }
  void showDieFrame(int, int) override {}
  int selectLocalEMail(const std::vector<std::string>&) override { return -1; }
  void showResults(const Podium&) override {}
  void timerChanged(TimerId, bool, int) override {}
  void stateChanged() override {}
};

NewGameSetup sceneSetup(const Folders& folders) {
  NewGameSetup setup;
  setup.classFile = SceneClass;
  setup.trackFile = SceneCircuit;
  setup.laps = 2;
  setup.grid = GridMode::Manual;
  setup.rules = RulesDialog::load(MemorySettings{}).toRules();
  setup.teams = participatingTeams(teamsInFolder(folders.shippedTeams()), SceneCars);
  if (setup.teams.empty()) {
    // Without team files the cars still race, in plain colours.
    for (int t = 0; t < SceneCars / 2; ++t) {
      SetupTeam team{"Team " + std::to_string(t + 1), "", 0x2060C0u + 0x301000u * t, {}};
      for (int d = 0; d < 2; ++d)
        team.drivers.push_back(
            {"Driver " + std::to_string(2 * t + d + 1), "", 0xF0F0F0u - 0x303030u * d, ""});
      setup.teams.push_back(team);
    }
  }
  return setup;
}

// The first space at or after `from` in the lane whose segment is a corner's.
int firstCornerSpace(const Track& track, int lane, int from) {
  const int n = track.spaceCount(lane);
  for (int i = 0; i < n; ++i) {
    const int s = (from + i) % n;
    const Space* sp = track.space(makeLocation(lane, s));
    if (sp && sp->segment % 2 == 1) return s;
  }
  return from;
}

// A straight stretch of the middle lane: the space `before` spaces ahead of the first
// corner after the start line's grid.
int beforeFirstCorner(const Track& track, int before) {
  const int n = track.spaceCount(MiddleLane);
  const int pole = spaceIndexOf(track.gridLocations[1]);
  const int corner = firstCornerSpace(track, MiddleLane, pole);
  return n > 0 ? (corner - before + n) % n : 0;
}

int middle(int space) { return makeLocation(MiddleLane, space); }

// Round 2 of the race: every car on its first lap, in third gear, at the given places;
// the running order follows the list.
void midRace(Game& game, const std::vector<int>& locations) {
  game.currRound = 2;
  game.gameLogArray.resize(3);
  game.currStep = -1;
  game.positions.clear();
  for (int c = 0; c < game.carCount(); ++c) {
    Car& car = game.cars[static_cast<std::size_t>(c)];
    const bool placed = c < static_cast<int>(locations.size());
    car.location = placed ? locations[static_cast<std::size_t>(c)] : -999;
    car.status = placed ? Running : Finished;
    car.lap = 1;
    car.gear = 3;
    if (placed) game.positions.push_back(c);
  }
  game.controls.driverCard.visible = true;
  for (int c = 0; c < game.carCount(); ++c)
    if (game.cars[static_cast<std::size_t>(c)].status != Running) game.positions.push_back(c);
  game.currPos = 0;
}

// Car 0's turn: its gear, then the roll and the steps (0 left, 1 straight, 2 right).
void turn(Game& game, int gear, int roll, const std::vector<int>& steps) {
  game.cars[0].gear = gear;
  advanceGame(game, Step::driver(0));
  advanceGame(game, Step::rollWait(StepKind::GearRoll));
  if (roll <= 0) return;
  game.forcedRolls = {roll};
  rollCommand(game, RollBy::Player);
  for (int lane : steps) moveButtonClick(game, lane);
}

void frame(Game& game, float centreX, float centreY, float zoom, int widthPx, int heightPx) {
  ViewState& v = game.view;
  v.visible = true;
  v.twipsPerPixelX = v.twipsPerPixelY = PictureTwipsPerPixel;
  v.width = static_cast<float>(widthPx) * PictureTwipsPerPixel;
  v.height = static_cast<float>(heightPx) * PictureTwipsPerPixel;
  v.zoom = zoom;
  v.offsetX = v.width / 2 - centreX * zoom;
  v.offsetY = v.height / 2 - centreY * zoom;
  v.requestRedraw();
}

// Frames the spaces between two locations, with their middle at the centre.
void frameBetween(Game& game, int from, int to, float zoom, int widthPx, int heightPx) {
  const Space* a = game.track.space(from);
  const Space* b = game.track.space(to);
  if (!a || !b) return frame(game, 0, 0, zoom, widthPx, heightPx);
  frame(game, (a->x + b->x) / 2, (a->y + b->y) / 2, zoom, widthPx, heightPx);
}

int garageOf(const Track& track, int pit) {
  for (int s = 0; s < track.spaceCount(track.garageLane); ++s)
    if (const Space* sp = track.space(makeLocation(track.garageLane, s));
        sp && sp->marker == 40 + pit)
      return makeLocation(track.garageLane, s);
  return NoSpace;
}

int pitBoxOf(const Track& track, int pit) {
  for (int s = 0; s < track.spaceCount(track.pitLane); ++s)
    if (const Space* sp = track.space(makeLocation(track.pitLane, s)); sp && sp->marker == 30 + pit)
      return makeLocation(track.pitLane, s);
  return NoSpace;
}

void buildScene(Game& game, HelpScene scene, int w, int h) {
  const Track& t = game.track;
  const int n = t.spaceCount(MiddleLane);
  auto ahead = [n](int s, int k) { return n > 0 ? (s + k) % n : 0; };
  switch (scene) {
    case HelpScene::Board: {
      // The grid as the race starts: the cars in their places, the start line, the pits.
      frameBetween(game, t.gridLocations[1], t.gridLocations[SceneCars], 2.6f, w, h);
      return;
    }
    case HelpScene::Gears: {
      // Choosing a gear: the die icons along the lane show how near and how far each
      // gear on offer can take the car.
      const int s = beforeFirstCorner(t, 11);
      midRace(game, {middle(s), makeLocation(0, ahead(s, 2)), makeLocation(2, ahead(s, n - 1))});
      turn(game, 3, 0, {});
      frameBetween(game, middle(s), middle(ahead(s, 7)), 2.5f, w, h);
      return;
    }
    case HelpScene::Planning: {
      // A roll of 6 with two spaces planned: one into the left lane, one straight on.
      const int s = beforeFirstCorner(t, 12);
      midRace(game, {middle(s), makeLocation(2, ahead(s, 3)), makeLocation(0, ahead(s, 7))});
      turn(game, 3, 6, {0, 1});
      frameBetween(game, middle(s), middle(ahead(s, 6)), 2.7f, w, h);
      return;
    }
    case HelpScene::Corner: {
      // Into a corner: the sign tells how many stops it asks for; this move ends in it.
      const int s = beforeFirstCorner(t, 3);
      midRace(game, {middle(s), makeLocation(2, ahead(s, 5))});
      turn(game, 3, 4, {1, 1, 1});
      frameBetween(game, middle(s), middle(ahead(s, 6)), 2.5f, w, h);
      return;
    }
    case HelpScene::Slipstream: {
      // Right behind a car in the same gear: the slipstream, taken, adds spaces, and the
      // way past is shaded beside the car ahead.
      const int s = beforeFirstCorner(t, 17);
      midRace(game, {middle(s), middle(ahead(s, 8)), makeLocation(2, ahead(s, 4))});
      game.cars[1].gear = 4;
      turn(game, 4, 7, {1, 1, 1, 1, 1, 1, 1});
      frameBetween(game, middle(ahead(s, 1)), middle(ahead(s, 10)), 2.4f, w, h);
      return;
    }
    case HelpScene::Pits: {
      // The pit lane: a car in its garage for fresh tires, another driving in.
      const int box = pitBoxOf(t, game.cars[0].pitSpace);
      const int garage = garageOf(t, game.cars[0].pitSpace);
      const int entry = makeLocation(t.pitLane, 0);
      midRace(game, {garage, entry, middle(ahead(spaceIndexOf(t.gridLocations[1]), 2))});
      game.cars[0].status = InThePits;
      frameBetween(game, entry, box >= 0 ? box : garage, 2.4f, w, h);
      return;
    }
  }
}

}  // namespace

std::string_view helpSceneName(HelpScene scene) { return Names[static_cast<std::size_t>(scene)]; }

std::optional<HelpScene> helpSceneNamed(std::string_view name) {
  for (HelpScene scene : AllHelpScenes)
    if (helpSceneName(scene) == name) return scene;
  return std::nullopt;
}

bool setUpHelpScene(Game& game, HelpScene scene, int widthPx, int heightPx) {
  const Folders* folders = game.services.folders;
  if (!folders) return false;
  SceneFrontend frontend;
  SeededRandom random(static_cast<std::uint64_t>(scene) + 1);
  game.services.frontend = &frontend;
  game.services.random = &random;
  game.services.followUps = nullptr;
  game.services.settings = nullptr;
  game.options = Options{};
  game.options.autoSave = false;
  game.options.autoCenter = false;
  game.options.carBlink = false;
  game.options.showDieAnim = false;
  game.options.turnBanner = false;
  const bool built = buildNewGame(game, sceneSetup(*folders));
  if (built) buildScene(game, scene, widthPx, heightPx);
  stopAllTimers(game);
  game.services.frontend = nullptr;
  game.services.random = nullptr;
  return built;
}

}  // namespace tarmaq
