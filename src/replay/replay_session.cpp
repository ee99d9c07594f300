/*
 * Drives a Replay for a slider bar. Each seek clamps the position, builds that moment at once
 * through the replay, then update rewrites the bar's text and button states from the position and
 * any stop met. Playing is only a flag: each tick moves one step forward, and the caller times
 * ticks with stepMs and spaceMs for the chosen speed. The free functions find a starting point:
 * the step before the last move of the given cars, and the cars that belong to the local player.
 */
#include "replay/replay_session.h"

#include <algorithm>

#include "model/game_state.h"
#include "turn/turn_controller.h"

namespace tarmaq {

const char* replaySpeedName(ReplaySpeed speed) {
  switch (speed) {
    case ReplaySpeed::Slow:
      return "Slow";
    case ReplaySpeed::Normal:
      return "Normal";
    case ReplaySpeed::Fast:
      return "Fast";
  }
  // Reached only by a value outside the three named speeds.
  return "Normal";
}

ReplaySession::ReplaySession(const Game& live, std::size_t from, bool sinceLastTurn,
                             ReplayOptions options)
    : replay_(live, [&] {
        // Without options of its own, the replay shows the race with the live game's preferences.
        if (!options.options) options.options = live.options;
        return std::move(options);
      }()) {
  bar_.length = replay_.length();
  bar_.sinceLastTurn = sinceLastTurn;
  // The first moment is made at once: a stop before it shows in the bar from the start.
  seek(from);
}

const Game& ReplaySession::shown() { return replay_.at(bar_.position); }

const Step* ReplaySession::lastStep() const { return replay_.record().step(bar_.position); }

void ReplaySession::update() {
  const RaceRecord& record = replay_.record();
  // The record past a stop cannot be shown: the slider still spans it, the moment not.
  if (replay_.stop() && bar_.position > replay_.followed()) bar_.position = replay_.followed();
  if (bar_.position == 0) {
    bar_.where = "Before the start";
  } else {
    const RecordPosition p = record.position(bar_.position);
    bar_.where = "Round " + std::to_string(p.round) + ", step " + std::to_string(p.step + 1) +
                 " of " + std::to_string(record.stepCount(p.round));
  }
  // With a stop, forward ends at the last step followed: length 500, followed 120 and position 120
  // disable forward.
  const std::size_t reachable =
      replay_.stop() ? std::min(bar_.length, replay_.followed()) : bar_.length;
  bar_.backEnabled = bar_.position > 0;
  bar_.forwardEnabled = bar_.position < reachable;
  // Turning playing off here is what makes tick report the end, both at the record's end and at a
  // stop.
  if (!bar_.forwardEnabled) bar_.playing = false;
  bar_.stopped = replay_.stop() ? describeStop(*replay_.stop()) : std::string();
}

void ReplaySession::seek(std::size_t position) {
  bar_.position = std::min(position, bar_.length);
  // The moment is made now, so that a stop before it shows at once.
  replay_.at(bar_.position);
  update();
}

void ReplaySession::stepForward() { seek(bar_.position + 1); }

void ReplaySession::stepBack() {
  if (bar_.position > 0) seek(bar_.position - 1);
}

void ReplaySession::nextRound() {
  const RaceRecord& record = replay_.record();
  // Position 0 counts as round 0. The target is the first step of the next round, or the end when
  // there is none.
  const int round = bar_.position == 0 ? 0 : record.position(bar_.position).round;
  seek(round + 1 < record.roundCount() ? record.countBeforeRound(round + 1) + 1 : bar_.length);
}

void ReplaySession::previousRound() {
  const RaceRecord& record = replay_.record();
  if (bar_.position == 0) return;
  const RecordPosition p = record.position(bar_.position);
  const std::size_t start = record.countBeforeRound(p.round) + 1;
  // Inside a round past its first step this goes to that first step; from a first step it goes to
  // the previous round's first step, and round 0 maps to position 0.
  if (bar_.position > start)
    seek(start);
  else if (p.round > 0)
    seek(p.round - 1 == 0 ? 0 : record.countBeforeRound(p.round - 1) + 1);
  else
    seek(0);
}

void ReplaySession::toStart() { seek(0); }
void ReplaySession::toEnd() { seek(bar_.length); }

void ReplaySession::play() {
  if (!bar_.forwardEnabled) return;
  bar_.playing = true;
}
void ReplaySession::pause() { bar_.playing = false; }
void ReplaySession::togglePlay() { bar_.playing ? pause() : play(); }
void ReplaySession::setSpeed(ReplaySpeed speed) { bar_.speed = speed; }

bool ReplaySession::tick() {
  if (!bar_.playing) return false;
  stepForward();
  // The result tells the caller whether to keep its timer running.
  return bar_.playing;
}

int ReplaySession::stepMs() const {
  switch (bar_.speed) {
    case ReplaySpeed::Slow:
      return 900;
    case ReplaySpeed::Fast:
      return 120;
    case ReplaySpeed::Normal:
      break;
  }
  // Normal and any value outside the named speeds share this default.
  return 400;
}

int ReplaySession::spaceMs() const {
  switch (bar_.speed) {
    case ReplaySpeed::Slow:
      return 120;
    case ReplaySpeed::Fast:
      return 20;
    case ReplaySpeed::Normal:
      break;
  }
  return 60;
}

std::optional<std::size_t> lastTurnOf(const Game& game, const std::vector<int>& cars) {
  const RaceRecord record = raceRecord(game);
  int active = -1;
  std::optional<std::size_t> last;
  for (std::size_t k = 1; k <= record.length(); ++k) {
    const Step* s = record.step(k);
    // Each Move is credited to the car of the latest Driver step before it.
    if (s->is(StepKind::Driver)) active = s->value;
    if (s->is(StepKind::Move) && std::find(cars.begin(), cars.end(), active) != cars.end())
      last = k;
  }
  // Just before that move, so that the replay shows it first; nothing when it is the
  // record's last step.
  if (!last || *last >= record.length()) return std::nullopt;
  // A last move at step 57 of 80 gives 56; at step 80 it gives nothing.
  return *last - 1;
}

std::vector<int> playersCars(const Game& game) {
  std::vector<int> cars;
  // Game type 1 takes every car whose address matches the local one; any other type takes only the
  // current mover, once round 1 has begun.
  if (game.gameType == 1) {
    for (int c = 0; c < game.carCount(); ++c)
      if (sameAddress(game.cars[static_cast<std::size_t>(c)].eMail, game.options.localEMail))
        cars.push_back(c);
  } else if (game.currRound >= 1 && game.mover() >= 0) {
    cars.push_back(game.mover());
  }
  return cars;
}

}  // namespace tarmaq
