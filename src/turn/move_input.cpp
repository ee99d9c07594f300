/*
 * Turns key presses and pointer presses on the track view into game commands. keyDown looks the
 * key up in the key table. For the Shift + D testing dialog it first lets the dialog set the die
 * value, then looks the key up again without Shift. runKey then either sends a view key to the
 * view, or rolls, accepts, shifts gear, brakes or plans a step, depending on the current step.
 * pointerPress maps the point to a corner sign or to a track space found by spaceAt. During a
 * move, a clicked space becomes one step, or a run of straight steps through walkTo. Each public
 * entry opens a CommandScope before acting.
 */
#include "turn/move_input.h"

#include "model/consistency.h"
#include "model/game_state.h"
#include "model/track_geometry.h"
#include "movement/driver_card.h"
#include "movement/key_table.h"
#include "movement/move_options.h"
#include "movement/remaining_count.h"
#include "turn/move_execution.h"
#include "turn/move_stepping.h"
#include "turn/rolls.h"
#include "turn/turn_banner.h"
#include "turn/turn_controller.h"
#include "view/view_keys.h"

namespace tarmaq {

namespace {

// The testing dialog: whatever closes it, the roll becomes the die value when that is
// a number, and the log tells that the driver cheated.
void cheat(Game& game) {
  // Without a frontend no dialog opens, and whatever text the die panel already holds becomes the
  // roll.
  if (game.services.frontend)
    if (auto text = game.services.frontend->askCheatValue(game.controls.diePanel.valueText))
      setDieValueText(game, *text);
  game.view.requestRedraw();
  // Text that parseCount rejects leaves snapshot.move unchanged, but the cheating line is logged
  // all the same.
  if (auto value = parseCount(game.controls.diePanel.valueText)) game.snapshot.move = *value;
  writeToGameLog(game, LogType::Comment, Icon::Warning,
                 "     " + carName(game, game.currCar) + " has cheated!", false, LogRed);
}

// Scans gears 1 to 6 on the driver card and returns the first selected one. It returns 0 when none
// is selected, and then GearUp and GearDown do nothing.
int shownGear(const Game& game) {
  for (int g = 1; g <= 6; ++g)
    if (game.controls.driverCard.gears[static_cast<std::size_t>(g - 1)].selected) return g;
  return 0;
}

// These keys are tested before the refusal check in runKey, so zooming and panning work even while
// the computer plays.
bool viewAction(KeyAction a) {
  switch (a) {
    case KeyAction::ZoomIn:
    case KeyAction::ZoomOut:
    case KeyAction::PanDown:
    case KeyAction::PanUp:
    case KeyAction::PanRight:
    case KeyAction::PanLeft:
    case KeyAction::CenterTrack:
    case KeyAction::CenterCar:
      return true;
    default:
      return false;
  }
}

// The planning keys act only while the Move Options panel is shown.
void planningKey(Game& game, KeyAction a) {
  if (!game.controls.movePanel.visible) return;
  const MovePanel& panel = game.controls.movePanel;
  // The lane steps start from the last planned space, so they extend the move rather than restart
  // it.
  const int p = lastPlannedSpace(game);
  const Space* here = game.track.space(p);
  if (a == KeyAction::StepBack) {
    stepBackCommand(game);
  } else if (a == KeyAction::ResetMove) {
    resetMove(game);
  } else if (!here || !game.currentStepIs(StepKind::MoveWait)) {
    return;
  } else if (a == KeyAction::StepLeft && panel.laneEnabled[0]) {
    stepTo(game, here->nextLink1);
  } else if (a == KeyAction::StepStraight && panel.laneEnabled[1]) {
    stepTo(game, spaceAhead(game, p));
  } else if (a == KeyAction::StepRight && panel.laneEnabled[2]) {
    stepTo(game, here->nextLink2);
  }
}

void runKey(Game& game, const KeyBinding& b, int virtualKey) {
  const KeyAction a = b.action;
  if (viewAction(a)) {
    viewKeyCommand(game, virtualKey);
    return;
  }
  // Once the view keys are done, a refused player may only hurry the computer; every other key is
  // dropped.
  if (playerCommandsRefused(game)) {
    if (a == KeyAction::RollOrMoveOn) moveOnCommand(game);  // hurries the computer
    return;
  }
  switch (a) {
    case KeyAction::RollOrMoveOn:
      // The same key rolls while no die value is shown, and moves on once one is.
      if (game.controls.diePanel.valueVisible)
        moveOnCommand(game);
      else
        rollCommand(game, RollBy::Player);
      return;
    case KeyAction::AcceptMove:
      acceptMoveCommand(game);
      return;
    case KeyAction::SelectGear:
      if (game.currentStepIs(StepKind::GearRoll, RollPhase::Wait))
        selectGear(game, virtualKey - b.firstKey + 1);
      return;
    case KeyAction::GearUp:
    case KeyAction::GearDown:
      if (game.currentStepIs(StepKind::GearRoll, RollPhase::Wait)) {
        const int g = shownGear(game);
        if (g > 0) selectGear(game, a == KeyAction::GearUp ? g + 1 : g - 1);
      }
      return;
    case KeyAction::UseBrake:
      // Only where a click on a brake picture would brake.
      if (brakingPossible(game)) {
        const int i = lastAvailableBrakePicture(game);
        if (i >= 0) {
          // The brake point is spent first, then the move options are refreshed.
          useBrakePoint(game, i);
          refreshMoveOptions(game);
        }
      }
      return;
    default:
      planningKey(game, a);
  }
}

}  // namespace

std::optional<KeyAction> keyDown(Game& game, int virtualKey, int modifiers) {
  CommandScope command(game);
  // While the game view is hidden nothing happens, though the command scope still opens and
  // closes.
  if (!game.view.visible) return std::nullopt;
  // The turn banner goes at the first key; a key of the game does its work as well.
  if (game.controls.turnBanner.visible) endTurnBanner(game);
  const KeyBinding* b = findKeyBinding(virtualKey, modifiers);
  if (!b) return std::nullopt;
  if (b->action == KeyAction::TestingDialog) {
    // The dialog opens only when the player may act, but the lookup without Shift runs either way.
    if (!playerCommandsRefused(game)) cheat(game);
    // The key then does what it does without Shift.
    b = findKeyBinding(virtualKey, modifiers & ~ShiftKey);
    // A key with no binding without Shift reports only the testing action.
    if (!b) return KeyAction::TestingDialog;
  }
  runKey(game, *b, virtualKey);
  return b->action;
}

namespace {

// Converts each corner's sign rectangle to screen units and tests the point strictly inside it.
// The first corner in track order wins; -1 means no corner.
int cornerSignAt(const Game& game, float x, float y) {
  const ViewState& v = game.view;
  const auto& corners = game.track.corners;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const Corner& c = corners[k];
    if (v.toScreenX(c.signLeft) < x && x < v.toScreenX(c.signRight) && v.toScreenY(c.signTop) < y &&
        y < v.toScreenY(c.signBottom))
      return static_cast<int>(k);
  }
  return -1;
}

// Walks straight along the lane up to `to`, as the lane buttons would: the walk stops
// where a straight step is not allowed, at an occupied space, when the roll is used up,
// and when a warning ended the planning.
void walkTo(Game& game, int lane, int from, int to, int n) {
  const int car = game.currCar;
  // Starts at the space after from and wraps past the lane's last index. With n = 40, from = 38
  // and to = 1, it tries 39, then 0, then 1.
  for (int t = (from + 1) % n;; t = (t + 1) % n) {
    const int location = makeLocation(lane, t);
    if (carOn(game, location) || remainingCount(game) <= 0 ||
        game.controls.diePanel.valueText == "0")
      return;
    // Each visited space must be exactly the one straight ahead of the last planned space;
    // otherwise the walk stops rather than jump.
    if (!game.controls.movePanel.laneEnabled[1] ||
        spaceAhead(game, lastPlannedSpace(game)) != location)
      return;
    stepTo(game, location);
    const Car* c = game.car(car);
    // stepTo can end the planning through acceptance, a reset, a spin-out or a change of car. Any
    // of these stops the walk before another step.
    if (game.moves.size() <= 1 || game.currCar != car || !c || c->status == SpunOut ||
        !c->inRace() || !game.currentStepIs(StepKind::MoveWait))
      return;
    if (t == to) return;
  }
}

void planWithPointer(Game& game, int q) {
  const int r = remainingCount(game);
  if (r <= 0 || !game.currentStepIs(StepKind::MoveWait)) return;
  const int p = lastPlannedSpace(game);
  const Space* here = game.track.space(p);
  if (!here) return;
  const auto& lanes = game.controls.movePanel.laneEnabled;
  // A click on one of the three next spaces is a single step, as long as that button is enabled.
  if (q == spaceAhead(game, p) && lanes[1]) return stepTo(game, q);
  if (q == here->nextLink1 && lanes[0]) return stepTo(game, q);
  if (q == here->nextLink2 && lanes[2]) return stepTo(game, q);
  const int PL = laneOf(p);
  // A farther target must be in the same lane as the last planned space, and never in the pit or
  // garage lane.
  if (laneOf(q) != PL || PL == game.track.pitLane || PL == game.track.garageLane) return;
  const int n = game.track.spaceCount(PL);
  const int PS = spaceIndexOf(p);
  const int QS = spaceIndexOf(q);
  // The target must lie at most r spaces ahead. Without wrapping, PS = 10, r = 5 and n = 40 allow
  // QS 11 to 15. With wrapping, PS = 38 and r = 5 give (38 + 5) % 40 = 3, so QS 39 or 0 to 3
  // qualify.
  const bool reachable =
      PS + r <= n - 1 ? PS < QS && QS <= PS + r : QS > PS || (QS < PS && QS <= (PS + r) % n);
  if (reachable) walkTo(game, PL, PS, QS, n);
}

}  // namespace

// A cheap box test first skips spaces whose centre lies more than twice the zoomed half length or
// half width from the point. Only nearby spaces get the exact four-corner test in screen units.
int spaceAt(const Game& game, float x, float y) {
  const ViewState& v = game.view;
  const float reachX = 2 * v.zoom * SpaceHalfLength;
  const float reachY = 2 * v.zoom * SpaceHalfWidth;
  int hit = NoSpace;
  for (int L = 0; L < game.track.laneCount(); ++L) {
    const auto& spaces = game.track.lanes[static_cast<std::size_t>(L)].spaces;
    for (std::size_t s = 0; s < spaces.size(); ++s) {
      const Space& sp = spaces[s];
      const float sx = v.toScreenX(sp.x);
      const float sy = v.toScreenY(sp.y);
      if (!(x - reachX < sx && sx < x + reachX && y - reachY < sy && sy < y + reachY)) continue;
      std::array<Point, 4> screen{};
      for (std::size_t i = 0; i < 4; ++i)
        screen[i] = Point{v.toScreenX(sp.vertex[i].x), v.toScreenY(sp.vertex[i].y)};
      if (pointInSpace(x, y, screen[0], screen[1], screen[2], screen[3]))
        hit = makeLocation(L, static_cast<int>(s));
    }
  }
  return hit;
}

void pointerPress(Game& game, PointerButton button, float x, float y) {
  CommandScope command(game);
  // refused counts only while a move is waiting, so outside a move a click can still show a car's
  // turn.
  const bool refused = playerCommandsRefused(game) && game.currentStepIs(StepKind::MoveWait);
  if (button == PointerButton::Right) {
    // The right button accepts only a used-up move, which the die panel shows as the text 0.
    if (!refused && game.controls.movePanel.visible && game.currentStepIs(StepKind::MoveWait) &&
        game.controls.diePanel.valueText == "0")
      acceptMove(game);
    return;
  }
  if (button != PointerButton::Left) return;
  // Corner signs take priority over the spaces drawn under them.
  const int corner = cornerSignAt(game, x, y);
  if (corner >= 0) {
    if (game.services.frontend) game.services.frontend->showCornerProperties(corner);
    return;
  }
  const int q = spaceAt(game, x, y);
  if (q < 0) return;
  // Outside a move, a click on a space holding a racing car shows that car's turn; other spaces do
  // nothing.
  if (!game.currentStepIs(StepKind::MoveWait)) {
    for (int c = 0; c < game.carCount(); ++c) {
      const Car& car = game.cars[static_cast<std::size_t>(c)];
      if (car.inRace() && car.location == q) {
        showTurn(game, c);
        return;
      }
    }
    return;
  }
  if (!refused) planWithPointer(game, q);
}

}  // namespace tarmaq
