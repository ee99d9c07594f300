// check-track: the layout facts the movement rules rely on, one line per violation, and
// whether the circuit can be raced: with every class of the classes folder, the best
// single car must finish a 3-lap race with the default rules nine times in ten.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <tuple>

#include "cli/balance_run.h"
#include "cli/commands.h"
#include "cli/track_file.h"
#include "driver/balance_demand.h"
#include "track/track_check.h"

namespace tarmaq::cli {

namespace {

constexpr const char* Usage =
    "tarmaq-cli check-track FILE [--finish nose|entire] [--layout-only] [--data DIR]";
constexpr int BalanceLaps = 3;
constexpr double LeastFinishProbability = 0.9;

std::string fixed(double v, int decimals) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  out << v;
  return out.str();
}

// The classes to race the circuit with, by file name.
std::vector<std::filesystem::path> classFiles(const Session& session) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(session.folders->classes(), ec))
    if (entry.path().extension() == ".cls") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// One line per class the best single car cannot be trusted to finish with.
std::vector<std::string> balanceViolations(const Track& track, const Session& session,
                                           int finishNose) {
  std::vector<std::string> out;
  Rules rules = simulationRules("default", BalanceLaps);
  rules[Rule::FinishNose] = finishNose;
  for (const auto& file : classFiles(session)) {
    RaceClass raceClass;
    const std::string name = file.filename().string();
    if (!readRaceClass(file, raceClass).complete) {
      std::cerr << "tarmaq-cli: " << file.string() << " cannot be read whole; not raced\n";
      continue;
    }
    const std::string with = "with the class \"" + raceClass.title + "\" (" + name + ") ";
    auto solved = balance::Policy::solve(track, raceClass, rules, BalanceLaps);
    if (auto* reason = std::get_if<std::string>(&solved)) {
      out.push_back(with + "the race cannot be solved: " + *reason);
      continue;
    }
    const auto& policy = std::get<balance::Policy>(solved);
    const balance::Report r = policy.report();
    if (r.finishProbability >= LeastFinishProbability) continue;
    std::string line = with + "the best single car finishes " + std::to_string(BalanceLaps) +
                       " laps with probability " + fixed(r.finishProbability, 3) + " (at least " +
                       fixed(LeastFinishProbability, 1) + " is needed)";
    if (r.finishProbability > 0.005)
      line += "; " + fixed(r.roundsPerLap, 1) + " rounds a lap, " +
              fixed((r.tires + r.brakes + r.fuel + r.engine) / BalanceLaps, 1) +
              " wear points spent a lap";
    // What the lap asks at the least, and where: the corners a designer has to open up.
    const WearPoints& w = raceClass.classWear[BalanceLaps - 1];
    if (auto least = balance::leastWearLap(policy.course(), raceClass, rules)) {
      // By kind: tires come back at a pit stop, the rest do not.
      std::string kinds;
      for (auto [points, kind, has] :
           {std::tuple{least->brakes, "brake", w.brakes}, std::tuple{least->tires, "tire", w.tires},
            std::tuple{least->fuel, "fuel", w.fuel}, std::tuple{least->engine, "engine", w.engine}})
        if (points > 0)
          kinds += std::string(kinds.empty() ? "" : ", ") + std::to_string(points) + " " + kind +
                   " (the class has " + std::to_string(has) + " for " +
                   std::to_string(BalanceLaps) + " laps)";
      line += "; even with the best face of every die a lap costs " +
              std::to_string(least->points) + " wear points";
      if (!kinds.empty()) line += ": " + kinds;
      std::vector<std::pair<int, std::string>> corners;
      for (std::size_t c = 0; c < least->cornerPoints.size(); ++c)
        if (least->cornerPoints[c] > 0)
          corners.emplace_back(least->cornerPoints[c], policy.course().cornerNames[c]);
      std::stable_sort(corners.begin(), corners.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
      std::string names;
      for (std::size_t i = 0; i < corners.size() && i < 4; ++i)
        names += (i ? ", " : "") + corners[i].second + " " + std::to_string(corners[i].first);
      if (!names.empty()) line += "; the corners that take them: " + names;
    } else {
      line += "; no way round the lap avoids elimination";
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace

int checkTrack(const Args& args) {
  auto a = trackArgs(args, Usage);
  if (!a) return 2;
  Args rest = a->rest;
  auto data = takeOption(rest, "--data");
  const bool layoutOnly = takeFlag(rest, "--layout-only");
  if (!rest.empty()) {
    std::cerr << "usage: " << Usage << "\n";
    return 2;
  }
  auto r = loadTrackFile(*a);
  if (!r) return 2;
  auto violations = tarmaq::checkTrack(*r);
  // A circuit is raced only once its layout is sound: the solver relies on it.
  if (violations.empty() && !layoutOnly) {
    Session session(data);
    violations = balanceViolations(r->track, session, a->finishNose);
  }
  for (const auto& v : violations) std::cout << v << "\n";
  return violations.empty() ? 0 : 1;
}

}  // namespace tarmaq::cli
