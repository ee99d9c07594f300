// balance: one car's best play on an empty circuit, solved, and the race it expects.
#include <cmath>
#include <ctime>
#include <iostream>

#include "cli/balance_run.h"
#include "cli/commands.h"

namespace tarmaq::cli {

namespace {

// Prints the options and returns 2, the same exit status that every argument error, failed load
// and solver failure in balanceCommand returns.
int usage() {
  std::cerr
      << "usage: tarmaq-cli balance TRACK CLASS [--laps 1-3] [--rules default|all|none]\n"
         "       [--finish nose|entire] [--retirement-cost ROUNDS] [--verify RACES [--seed S]]\n"
         "       [--data DIR]\n";
  return 2;
}

// Rounds to a number of decimal places by scaling: 0.12345 to 3 decimals is round(123.45) / 1000 =
// 0.123.
double rounded(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

}  // namespace

int balanceCommand(const Args& given) {
  // Works on a copy of the arguments. Once the options are taken, exactly two names must be left,
  // TRACK and CLASS, which the check below enforces.
  Args args = given;
  auto data = takeOption(args, "--data");
  const std::string rules = takeOption(args, "--rules").value_or("default");
  const std::string finish = takeOption(args, "--finish").value_or("nose");
  auto lapsText = takeOption(args, "--laps");
  auto verifyText = takeOption(args, "--verify");
  auto seedText = takeOption(args, "--seed");
  auto costText = takeOption(args, "--retirement-cost");
  int laps = 1, verify = 0, cost = 0;
  // Each option is checked only when it is given. Accepted ranges are cost 1..100000, laps 1..3
  // and verify 1..1000000; an absent option keeps its default of cost 0, 1 lap and no
  // verification.
  if (costText && !parseCount(costText, 1, 100000, cost)) return usage();
  if (lapsText && !parseCount(lapsText, 1, 3, laps)) return usage();
  if (verifyText && !parseCount(verifyText, 1, 1000000, verify)) return usage();
  std::uint64_t seed = 1;
  // A seed that is not a whole number, or is too large, makes stoull throw, and the exception
  // becomes the usage message.
  try {
    if (seedText) seed = std::stoull(*seedText);
  } catch (...) {
    return usage();
  }
  if (args.size() != 2 || (rules != "default" && rules != "all" && rules != "none") ||
      (finish != "nose" && finish != "entire"))
    return usage();
  Session session(data);
  // --finish entire gives 0 and nose gives -1. The same value goes to the track loader and into
  // the FinishNose rule, so the loaded track and the solver's rules agree.
  const int finishNose = finish == "entire" ? 0 : -1;
  auto in = loadBalanceInputs(session, args[0], args[1], finishNose);
  if (!in) return 2;
  Rules r = simulationRules(rules, laps);
  r[Rule::FinishNose] = finishNose;

  // Processor time, not the clock on the wall: the figure of the solver alone.
  const std::clock_t start = std::clock();
  balance::SolveOptions options;
  options.retirementCost = cost;
  // solve returns either a Policy or a string with the reason it failed; the string goes to stderr
  // and the command exits with 2.
  auto solved = balance::Policy::solve(in->track, in->raceClass, r, laps, options);
  if (auto* reason = std::get_if<std::string>(&solved)) {
    std::cerr << "tarmaq-cli: " << *reason << "\n";
    return 2;
  }
  const balance::Policy& policy = std::get<balance::Policy>(solved);
  const balance::Report report = policy.report();
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

  Json json;
  json.beginObject();
  json.key("track").value(in->track.info.name).key("class").value(in->raceClass.title);
  json.key("laps").value(laps).key("rules").value(rules);
  writeBalance(json, policy, report, laps, in->raceClass, r);
  json.key("seconds").value(rounded(seconds, 3));
  // Verification plays the policy through the game itself, and its figures are nested under
  // "verify". The firstStuck key appears only when at least one race got stuck.
  if (verify > 0) {
    const PlayedRaces played = playPolicyRaces(session, *in, r, laps, policy, verify, seed);
    if (!played.error.empty()) {
      std::cerr << "tarmaq-cli: " << played.error << "\n";
      return 2;
    }
    json.key("verify").beginObject();
    json.key("races").value(played.races).key("finished").value(played.finished);
    json.key("roundsPerLap").value(rounded(played.roundsPerLap, 2));
    json.key("finishRate").value(rounded(played.finishRate(), 4));
    json.key("surprises").value(played.surprises).key("stuck").value(played.stuck);
    if (played.stuck > 0) json.key("firstStuck").value(played.firstStuck);
    json.endObject();
  }
  json.endObject();
  // Only the JSON goes to stdout; every error above goes to stderr instead.
  std::cout << json.str() << "\n";
  return 0;
}

}  // namespace tarmaq::cli
