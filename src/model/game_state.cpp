/*
 * Builds and resets the Game and decides who acts for the current car. The constructor and
 * initializeVariables both leave moves with one entry and gameLogArray with one round holding one
 * empty step, as RaceState requires. A slot holding -1 in results means no car. The helpers route
 * questions to the computer or the frontend, and track when the computer is itself using the
 * player's commands. writeLeavingValues records how a car leaves the race.
 */
#include "model/game_state.h"

namespace tarmaq {

Game::Game() {
  moves.assign(1, 0);
  gameLogArray.assign(1, std::vector<Step>{Step{}});
  results.fill(-1);
  pitColors.fill(0xC0C0C0);
}

std::string carName(const Game& game, int c) {
  const Car* car = game.car(c);
  // A car number out of range gives an empty name rather than failing.
  return car ? car->driverName : std::string();
}

bool drivenByComputer(const Game& game, int car) {
  const Car* c = game.car(car);
  return c && c->seat.computer;
}

bool waitsForComputer(const Game& game) {
  return game.currentStepWaits() && drivenByComputer(game, game.currCar);
}

bool anyComputerCar(const RaceState& race) {
  for (const Car& car : race.cars)
    if (car.seat.computer) return true;
  return false;
}

bool playerCommandsRefused(const Game& game) {
  // Commands are refused only while a computer car is awaited and the computer is not acting
  // itself.
  return !game.computerActing && waitsForComputer(game);
}

// The earlier flag is kept and restored on destruction, so a nested scope does not clear an outer
// one's flag early.
ComputerCommandScope::ComputerCommandScope(Game& game) : game_(game), was_(game.computerActing) {
  game_.computerActing = true;
}

ComputerCommandScope::~ComputerCommandScope() { game_.computerActing = was_; }

Answer askActivePlayer(Game& game, const Message& message) {
  // Without a computer service, a computer car's question falls through to the frontend like a
  // person's.
  if (drivenByComputer(game, game.currCar) && game.services.computers)
    return game.services.computers->answer(game, message);
  // With no frontend, an Ok box is answered Ok and any Yes/No box is answered No.
  if (!game.services.frontend)
    return message.buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
  game.services.frontend->stateChanged();  // the player sees the board as it stands
  return game.services.frontend->ask(message);
}

void applyClassWear(Car& car, const WearPoints& wear) {
  car.tires = wear.tires;
  car.brakes = wear.brakes;
  car.fuel = wear.fuel;
  car.body = wear.body;
  car.engine = wear.engine;
  car.roadHold = wear.roadHold;
}

void initializeVariables(Game& game) {
  // Every timer of the old game stops, so a pause still running cannot fire into the
  // next one.
  stopAllTimers(game);
  game.track.lanes.assign(1, Lane{});
  game.hazards.clear();
  game.gameLogArray.assign(1, std::vector<Step>{Step{}});
  game.currRound = 0;
  // -1 means the round has no step yet, so currentStep() gives nullptr.
  game.currStep = -1;
  game.currPos = 0;
  game.currCar = 0;
  game.moves.assign(1, 0);
  game.addedEntries.clear();
  game.seed.reset();
  game.drawAttempt = 0;
  game.circuitFingerprint.clear();
  game.classFingerprint.clear();
  game.cars.clear();
  game.positions.clear();
  game.pitColors.fill(0xC0C0C0);
  game.teamPictures.clear();
  game.driverPictures.clear();
  game.results.fill(-1);
  game.keepGameFile = false;

  auto& c = game.controls;
  game.view.visible = false;
  c.scrollBarsVisible = false;
  c.diePanel.visible = false;
  c.diePanel.valueVisible = false;
  c.movePanel.visible = false;
  c.driverCard.visible = false;
  c.turnBanner = TurnBanner{};
  c.gameInfoPanelVisible = false;
  // These four menu entries are enabled again, whatever state the previous game left them in.
  for (std::string_view entry : {control::TrackInfoMenu, control::SaveGameMenu,
                                 control::SaveGameAsMenu, control::OptionsMenu})
    c.menu.setEnabled(entry, true);
  c.gameToolbarButtonsVisible = true;
}

void takeSnapshot(Game& game) {
  const Car* car = game.car(game.currCar);
  // A car number out of range leaves the snapshot as it was.
  if (!car) return;
  auto& s = game.snapshot;
  s.laneUsed.fill(False);
  // Only on an even segment is the car's lane marked; on an odd segment every lane stays False. A
  // lane outside 0 to 5 is not marked.
  if (car->segment % 2 == 0) {
    int lane = laneOf(car->location);
    if (lane >= 0 && lane < static_cast<int>(s.laneUsed.size()))
      s.laneUsed[static_cast<std::size_t>(lane)] = True;
  }
  s.segment = car->segment;
  s.stops = car->stops;
  s.lap = car->lap;
  s.tires = car->tires;
  s.brakes = car->brakes;
  s.fuel = car->fuel;
  s.engine = car->engine;
  s.gear = car->gear;
  s.slipstream = False;
}

void writeLeavingValues(Game& game, int c, int slot, bool finished) {
  Car* car = game.car(c);
  // An invalid car or slot writes nothing.
  if (!car || slot < 0 || slot >= MaxCars) return;
  game.results[static_cast<std::size_t>(slot)] = c;
  // A finisher in slot 0 gets pos 999 and one in slot 2 gets 997. A retirement in slot 19 gets
  // -19.
  car->pos = finished ? static_cast<float>(999 - slot) : static_cast<float>(-slot);
  car->location = OffTrack;
}

}  // namespace tarmaq
