/*
 * Clears the game log and writes round 0: the "Round 0 (Pre-Race)" title row, then the start time,
 * version, game type, race length, circuit, each active check-box rule with its detail lines, the
 * finish rule, and the teams and drivers. A table of rule descriptions serves both
 * `ruleDescription` and the header, which skips any rule the table lacks. `ruleDetails` adds the
 * indented threshold lines for the few rules that have them. Every row after the title goes
 * through `line`, so it is written as a black header row.
 */
#include "log/race_header.h"

#include <array>

#include "model/dates.h"
#include "model/game_state.h"

namespace tarmaq {

namespace {

// The title passes true as the fourth argument of writeToGameLog, while every line written here
// passes false.
void line(Game& game, Icon icon, const std::string& text) {
  writeToGameLog(game, LogType::Header, icon, text, false, LogBlack);
}

// Detail lines and team lines are indented five blanks, drivers ten and e-mail addresses fifteen,
// so the nesting shows in the log text.
const std::string Detail(5, ' ');

struct RuleDescription {
  Rule rule;
  const char* text;
};

// Lookup is a linear search, so this order does not matter: the header writes the active rules in
// the enum's order.
constexpr std::array<RuleDescription, 14> Descriptions = {{
    {Rule::BadStarts, "Possible Bad Starts"},
    {Rule::FlyingStarts, "Possible Flying Starts"},
    {Rule::Overshooting, "Overshooting Corners (Tire Wear)"},
    {Rule::Braking, "Braking (Brake Wear)"},
    {Rule::EngineDamage, "Possible Engine Damage (Engine Wear)"},
    {Rule::EngineAllCars, "Possible Engine Damage for all cars"},
    {Rule::Collisions, "Possibile Rear and Side Collisions (Body Wear)"},
    {Rule::OverRevving, "Over-Revving (Skipping Gears) (Fuel, Brake, Engine Wear)"},
    {Rule::Blocking, "Blocking (Brake, Tire Wear)"},
    {Rule::TirePitStops, "Basic Pit Stops (Refresh Tire Wear)"},
    {Rule::Slipstreaming, "Possible Slipstreaming"},
    {Rule::RoadHolding, "Possible road hazards (Road Holding Wear)"},
    {Rule::FullPitStops, "Full Pit Stops (Repair Points)"},
    {Rule::FrontCollisions, "Possible Front Collisions (Body Wear)"},
}};

}  // namespace

// A rule missing from the table gives nullptr, and writeRaceHeader then writes nothing for it even
// when it is set.
const char* ruleDescription(Rule r) {
  for (const auto& d : Descriptions)
    if (d.rule == r) return d.text;
  return nullptr;
}

namespace {

// "1" for a threshold of 1, else "1 - " and the threshold.
std::string fromOne(int value) { return value == 1 ? "1" : "1 - " + std::to_string(value); }

// Only six rules have detail lines; any other rule reaches the default and writes nothing. It is
// called right after the rule's "Active Rule" line, so its details sit beneath that line.
void ruleDetails(Game& game, Rule r) {
  const Rules& rules = game.rules;
  const auto n = [&](Rule k) { return std::to_string(rules[k]); };
  switch (r) {
    case Rule::BadStarts:
      line(game, Icon::RuleOn,
           Detail + "Bad Starts on rolls of: " + fromOne(rules[Rule::BadStartRoll]));
      break;
    case Rule::FlyingStarts:
      // Flying starts count up to 20: a threshold of 17 gives "17 - 20", and a threshold of 20
      // gives just "20".
      line(game, Icon::RuleOn,
           Detail + "Flying Starts on rolls of: " +
               (rules[Rule::FlyingStartRoll] == 20 ? "20" : n(Rule::FlyingStartRoll) + " - 20"));
      line(game, Icon::RuleOn,
           Detail + "Flying Start moves player " + n(Rule::FlyingStartMove) + " spaces");
      break;
    case Rule::EngineDamage:
      line(game, Icon::RuleOn,
           Detail + "Possible Engine Damage in: " + gearListText(rules[Rule::EngineDamageGear]));
      line(game, Icon::RuleOn,
           Detail + "Engine Damage on rolls of: " + fromOne(rules[Rule::EngineDamageRoll]));
      break;
    case Rule::Collisions:
      line(game, Icon::RuleOn,
           Detail + "Collisions on rolls of: " + fromOne(rules[Rule::CollisionRoll]));
      break;
    case Rule::TirePitStops:
      line(game, Icon::RuleOn,
           Detail + "Quick Pit Stops on rolls of: " + fromOne(rules[Rule::FastPitRoll]));
      break;
    case Rule::Slipstreaming:
      line(game, Icon::RuleOn,
           Detail + "Possible Slipstreaming in: " + gearListText(rules[Rule::SlipstreamGear]));
      line(game, Icon::RuleOn,
           Detail + "Slipstream adds " + n(Rule::SlipstreamMove) + " spaces to move");
      break;
    default:
      break;
  }
}

}  // namespace

// Values 1-6 index the texts from 0, so 4 gives "4th Gear +". Any other value gives an empty text,
// and the detail line then ends after its label.
std::string gearListText(int value) {
  static const char* const texts[] = {"All Gears",  "2nd Gear +", "3rd Gear +",
                                      "4th Gear +", "5th Gear +", "6th Gear"};
  return value >= 1 && value <= 6 ? texts[value - 1] : "";
}

// The log is cleared first, so the header rows are always the first rows of the log.
void writeRaceHeader(Game& game, const std::locale& locale) {
  game.log.clear();
  writeToGameLog(game, LogType::RoundHeader, Icon::None, "Round 0 (Pre-Race)", true, LogBlack);
  line(game, Icon::Clock,
       "Race start date/time: " + formatLongDate(game.startDate, locale) + ", " +
           formatTimeAmPm(game.startDate, locale));
  line(game, Icon::Info, std::string("Created with Tarmaq version: ") + TARMAQ_VERSION);
  // Only gameType 1 counts as e-mail; any other value is written as local, and the same test
  // decides the address lines below.
  line(game, Icon::Info, game.gameType == 1 ? "Game Type: E-Mail" : "Game Type: Local");
  static const char* const lengths[] = {"Race length: Qualifying (1 lap)", "Race length: 1 lap",
                                        "Race length: 2 laps", "Race length: 3 laps"};
  // A laps value of 0 is qualifying; outside 0-3 no length line is written.
  if (game.laps >= 0 && game.laps <= 3) line(game, Icon::Info, lengths[game.laps]);
  line(game, Icon::Circuit, "Circuit: " + game.track.info.name + " (" + game.trackFile + ")");
  line(game, Icon::Circuit, "Circuit File Version: " + game.trackVersion);

  // A rule is written only when its value is exactly 1 and it has a description. Rules come in
  // enum order up to EngineForSpace.
  for (int i = 0; i <= static_cast<int>(Rule::EngineForSpace); ++i) {
    const Rule r = static_cast<Rule>(i);
    const char* text = ruleDescription(r);
    if (game.rules[r] != 1 || !text) continue;
    line(game, Icon::RuleOn, std::string("Active Rule: ") + text);
    ruleDetails(game, r);
  }
  // The finish rule is always written: any nonzero FinishNose means the front of the car.
  line(game, Icon::RuleOn,
       std::string("Active Rule: ") +
           (game.rules[Rule::FinishNose] != 0
                ? "Race complete when front of car crosses the finish line"
                : "Race complete when entire car crosses the finish line"));
  line(game, Icon::Info, "Participating Teams and Drivers:");
  for (int c = 0; c < game.carCount(); ++c) {
    const Car& car = game.cars[static_cast<std::size_t>(c)];
    // A team line is written only when the team differs from the previous car's team. Consecutive
    // cars of one team share one line, but a team whose cars are split by another team gets a
    // second team line.
    if (c == 0 || car.teamName != game.cars[static_cast<std::size_t>(c - 1)].teamName)
      line(game, Icon::Team, Detail + "Team: " + car.teamName);
    line(game, Icon::Helmet, std::string(10, ' ') + "Driver: " + car.driverName);
    if (game.gameType == 1)
      line(game, Icon::Envelope, std::string(15, ' ') + "Player's E-Mail: " + car.eMail);
  }
}

}  // namespace tarmaq
