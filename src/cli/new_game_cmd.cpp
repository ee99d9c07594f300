// new-game: a game built from the shipped teams with the default rules, saved at its
// first waiting step.
#include <charconv>
#include <iostream>
#include <sstream>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "gamefile/game_file_writer.h"
#include "setup/new_game.h"
#include "setup/shipped_teams.h"

namespace tarmaq::cli {

namespace {

// Each piece between separators becomes one element. getline yields nothing for a trailing
// separator, so "a,b," gives two pieces and an empty text gives none.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) out.push_back(part);
  return out;
}

int usage() {
  std::cerr << "usage: tarmaq-cli new-game OUT.tmq --track FILE --class FILE --cars N --laps L\n"
               "       [--grid roll|car-order|random] [--game-type local|email --emails a,b,...]\n"
               "       [--drivers human|novice|club|expert,...] [--data DIR] [--seed S]\n";
  return 2;
}

}  // namespace

// True only when the whole text, after any leading spaces stoi skips, is a number from lo to hi.
// For example, "3x" stops stoi at used 1 of 2 and is refused. An absent option, an out-of-range
// value and stoi's exceptions all give false and leave out unchanged.
bool parseCount(const std::optional<std::string>& text, int lo, int hi, int& out) {
  if (!text) return false;
  try {
    std::size_t used = 0;
    const int v = std::stoi(*text, &used);
    if (used != text->size() || v < lo || v > hi) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// Takes each option it reads out of args, so newGame can then check that only the output path is
// left. On failure it returns nullopt with error set to a one-line reason.
std::optional<NewGameSetup> setupFromOptions(Args& args, Session& session, std::string& error) {
  NewGameSetup setup;
  auto track = takeOption(args, "--track");
  auto raceClass = takeOption(args, "--class");
  int cars = 0, laps = 0;
  if (!track || !raceClass || !parseCount(takeOption(args, "--cars"), 1, MaxCars, cars) ||
      !parseCount(takeOption(args, "--laps"), 1, 3, laps)) {
    error = "--track, --class, --cars 1-20 and --laps 1-3 are needed";
    return std::nullopt;
  }
  // Only the file name is kept: "/tmp/x/monza.trk" becomes "monza.trk".
  setup.trackFile = std::filesystem::path(*track).filename().string();
  setup.classFile = std::filesystem::path(*raceClass).filename().string();
  setup.laps = laps;
  setup.startDate = dateNowForSetup();
  setup.rules = rulesForLaps(Rules{}, laps);
  auto teams = teamsInFolder(session.folders->shippedTeams());
  setup.teams = participatingTeams(teams, cars);
  int drivers = 0;
  for (const auto& t : setup.teams) drivers += static_cast<int>(t.drivers.size());
  // The participating teams must offer at least one driver per car.
  if (drivers < cars) {
    error = "the teams folder has only " + std::to_string(drivers) + " drivers";
    return std::nullopt;
  }
  // Words are handed out in team order, then in each team's own driver order. The same order is
  // used for --emails below.
  if (auto drivers = takeOption(args, "--drivers")) {
    const auto words = split(*drivers, ',');
    if (static_cast<int>(words.size()) != cars) {
      error = "--drivers needs one driver per car";
      return std::nullopt;
    }
    std::size_t k = 0;
    for (auto& t : setup.teams)
      for (auto& d : t.drivers) {
        auto seat = seatFromName(words[k++]);
        if (!seat) {
          error = "--drivers takes human, novice, club or expert";
          return std::nullopt;
        }
        d.seat = *seat;
      }
  }
  const std::string grid = takeOption(args, "--grid").value_or("roll");
  if (grid == "roll") {
    setup.grid = GridMode::Roll;
  } else if (grid == "car-order") {
    // car-order is stored as GridMode::Manual.
    setup.grid = GridMode::Manual;
  } else if (grid == "random") {
    setup.grid = GridMode::Random;
    for (int c = 0; c < cars; ++c) setup.gridOrder.push_back(c);
    for (int p = 0; p < cars; ++p) {
      // An unbiased shuffle: position p takes one of the drivers not yet placed.
      const int k = p + static_cast<int>(session.random->uniform() * (cars - p));
      std::swap(setup.gridOrder[static_cast<std::size_t>(p)],
                setup.gridOrder[static_cast<std::size_t>(k)]);
    }
  } else {
    error = "--grid is roll, car-order or random";
    return std::nullopt;
  }
  const std::string type = takeOption(args, "--game-type").value_or("local");
  if (type == "email") {
    setup.gameType = 1;
    // Without --emails the empty text splits into zero addresses, so the count check below fails
    // for any number of cars.
    auto emails = split(takeOption(args, "--emails").value_or(""), ',');
    if (static_cast<int>(emails.size()) != cars) {
      error = "--emails needs one address per car";
      return std::nullopt;
    }
    std::size_t k = 0;
    for (auto& t : setup.teams)
      for (auto& d : t.drivers) d.eMail = emails[k++];
  } else if (type != "local") {
    error = "--game-type is local or email";
    return std::nullopt;
  }
  return setup;
}

// Works on a copy of the arguments, because every takeOption call removes what it reads.
int newGame(const Args& given) {
  Args args = given;
  auto data = takeOption(args, "--data");
  auto seed = takeOption(args, "--seed");
  std::optional<std::uint64_t> s;
  if (seed) {
    std::uint64_t value = 0;
    // The seed must be the whole text as an unsigned 64-bit number. "-1", "12a" and values above
    // its range go to usage.
    const auto [end, error] = std::from_chars(seed->data(), seed->data() + seed->size(), value);
    if (error != std::errc() || end != seed->data() + seed->size()) return usage();
    s = value;
  }
  Session session(data, s);
  std::string error;
  auto setup = setupFromOptions(args, session, error);
  if (!setup) {
    std::cerr << "tarmaq-cli: " << error << "\n";
    return usage();
  }
  // Once all known options are taken, exactly the output path must remain. Any unknown or repeated
  // option is still in args and fails here.
  if (args.size() != 1) return usage();
  // A given --seed repeats a game; without one the dice get a seed of their own.
  setup->seed = s ? gameSeedFromNumber(*s) : drawGameSeed();
  if (!buildNewGame(session.game, *setup)) {
    // When the build fails, the last message the session recorded gives the reason.
    std::cerr << "tarmaq-cli: "
              << (session.frontend.messages.empty() ? "cannot build the game"
                                                    : session.frontend.messages.back().message.text)
              << "\n";
    return 2;
  }
  // The session's pending result timers run before saving, so the file holds the game after their
  // effects.
  session.fireResultTimers();
  if (!gameFileSave(session.game, args[0], &error)) {
    std::cerr << "tarmaq-cli: cannot save " << args[0] << ": " << error << "\n";
    return 2;
  }
  return 0;
}

}  // namespace tarmaq::cli
