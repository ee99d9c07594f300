/*
 * Builds the race report page as one HTML string from the game and its replayed history, and
 * prepares the board that the page pictures. raceReportHtml writes the head and summary, then
 * calls the section writers in a fixed order, each appending to the same output string. The charts
 * come from the history's chart data, drawn into SVG canvases and spliced in as text. Driver and
 * team names, track and class titles and status texts pass through the SVG escaper before they
 * reach the page. The board arrives as PNG bytes and is embedded with the local base64 encoder.
 */
#include "replay/race_report.h"

#include <algorithm>
#include <cstdio>

#include "model/dates.h"
#include "model/game_state.h"
#include "model/standings.h"
#include "replay/race_history.h"
#include "view/car_drawing.h"
#include "view/svg_canvas.h"

namespace tarmaq {

// Encodes three bytes at a time into four 6-bit letters. A tail of one byte yields two letters and
// "==", a tail of two yields three letters and "=". Four bytes give 4 + 4 = 8 characters, exactly
// the (4 + 2) / 3 * 4 reserved.
std::string base64(const std::string& bytes) {
  static const char* const alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += alphabet[(v >> shift) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

Game boardAtTheEnd(const Game& game, const RaceHistory& history) {
  // Works on a copy, so the game itself keeps its cars' statuses, panels and shading.
  Game board = game;
  board.services = {};
  for (std::size_t c = 0; c < board.cars.size() && c < history.lastSpace.size(); ++c) {
    Car& car = board.cars[c];
    // Cars still in the race stay where they are, and a car with a negative lastSpace is left as
    // the copy has it. Every other car is put back on its last space and marked Running.
    if (car.inRace() || history.lastSpace[c] < 0) continue;
    car.location = history.lastSpace[c];
    car.status = Running;
  }
  // Turns off the move panel and the view's shading for the picture.
  board.controls.movePanel.visible = false;
  board.view.shadedSpaces.clear();
  board.view.shading.clear();
  board.view.visible = true;
  return board;
}

namespace {

std::string html(const std::string& text) { return SvgCanvas::escaped(text); }

std::string name(const Game& game, int car) {
  const Car* c = game.car(car);
  return c ? c->driverName : std::string("?");
}

std::string numbered(const Game& game, int car) {
  return "#" + std::to_string(raceNumber(car)) + " " + html(name(game, car));
}

// A square filled with the car's first color and bordered with its second; an unknown car gives an
// empty string.
std::string swatch(const Game& game, int car) {
  const Car* c = game.car(car);
  if (!c) return {};
  return "<span class=\"swatch\" style=\"background:" + SvgCanvas::cssColor(c->color[0]) +
         ";border-color:" + SvgCanvas::cssColor(c->color[1]) + "\"></span>";
}

std::string speedText(float speed) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(speed));
  return buffer;
}

constexpr int ChartWidth = 900;

// Draws one chart on a ChartWidth-wide canvas whose drawing area is 15 times the canvas size each
// way, tagging items with `attribute`. The id and role are inserted at offset 4, which puts them
// inside the root element when the document begins with "<svg".
template <typename Draw>
std::string chart(const RaceHistory& h, int height, const char* id, const char* attribute,
                  Draw draw) {
  SvgCanvas canvas(ChartWidth, height);
  canvas.setItemAttribute(attribute);
  canvas.setBackgroundColor(White);
  draw(h.charts, canvas,
       ChartArea{0, 0, static_cast<float>(ChartWidth) * 15, static_cast<float>(height) * 15});
  std::string svg = canvas.document();
  svg.insert(4, std::string(" id=\"") + id + "\" role=\"img\"");
  return svg;
}

const char* const Style = R"(
body{font-family:sans-serif;margin:2em auto;max-width:960px;color:#202020;background:#fafafa}
h1{margin-bottom:.2em}h2{margin-top:1.6em;border-bottom:2px solid #c0c0c0}
.sub{color:#505050;margin-top:0}
table{border-collapse:collapse;margin:.5em 0}
th,td{padding:.25em .7em;text-align:left;border-bottom:1px solid #d8d8d8}
th{background:#e8e8e8}td.n{text-align:right}
.swatch{display:inline-block;width:.9em;height:.9em;border:3px solid;vertical-align:middle;margin-right:.4em}
figure{margin:0}svg{background:#fff;border:1px solid #d0d0d0;max-width:100%;height:auto}
img.board{max-width:100%;border:1px solid #d0d0d0}
.stop{background:#fff0f0;border:1px solid #c00000;padding:.5em}
)";

void results(std::string& out, const Game& game, const RaceHistory& h) {
  // Per-car tables indexed by car number. best points into `quickest`, which lives to the end of
  // the function, and retiredIn keeps 0 for a car with no retirement entry.
  std::vector<int> led(static_cast<std::size_t>(game.carCount()), 0);
  std::vector<const CompletedLap*> best(static_cast<std::size_t>(game.carCount()), nullptr);
  const auto quickest = fastestLaps(game, h);
  for (const CompletedLap& l : quickest)
    if (l.car >= 0 && l.car < game.carCount()) best[static_cast<std::size_t>(l.car)] = &l;
  std::vector<int> retiredIn(static_cast<std::size_t>(game.carCount()), 0);
  for (const LeavingCar& r : h.retirements)
    if (r.car >= 0 && r.car < game.carCount()) retiredIn[static_cast<std::size_t>(r.car)] = r.round;
  out +=
      "<h2>Result</h2><table id=\"results\"><thead><tr><th>Place</th><th>No.</th>"
      "<th>Driver</th><th>Team</th><th>Grid</th><th>Result</th><th>Laps</th>"
      "<th>Rounds led</th><th>Best lap</th></tr></thead><tbody>";
  // Rows follow game.positions, so Place is the index in that order plus one; an entry naming no
  // car is skipped.
  for (int i = 0; i < static_cast<int>(game.positions.size()); ++i) {
    const int c = game.positions[static_cast<std::size_t>(i)];
    const Car* car = game.car(c);
    if (!car) continue;
    std::string result = statusText(car->status, i);
    // A status above Finished also prints the round the history recorded for that car's
    // retirement.
    if (car->status > Finished)
      result += " (round " + std::to_string(retiredIn[static_cast<std::size_t>(c)]) + ")";
    if (car->inRace()) result = result.empty() ? "Running" : "Running, " + result;
    // A finished car is credited with all the race's laps and any other car with the laps before
    // its current one, never below 0, so a car on lap 3 shows 2.
    const int laps = car->status == Finished ? game.laps : std::max(0, car->lap - 1);
    const CompletedLap* lap = best[static_cast<std::size_t>(c)];
    out += "<tr><td class=\"n\">" + std::to_string(i + 1) + "</td><td class=\"n\">" +
           std::to_string(raceNumber(c)) + "</td><td>" + swatch(game, c) + html(car->driverName) +
           "</td><td>" + html(car->teamName) + "</td><td class=\"n\">" +
           std::to_string(car->startGrid) + "</td><td>" + html(result) + "</td><td class=\"n\">" +
           std::to_string(laps) + "</td><td class=\"n\">" + std::to_string(car->roundsLed) +
           "</td><td>" +
           (lap ? "lap " + std::to_string(lap->lap) + ", " + std::to_string(lap->rounds) + " rounds"
                : std::string("&ndash;")) +
           "</td></tr>";
  }
  out += "</tbody></table>";
}

void fastest(std::string& out, const Game& game, const RaceHistory& h) {
  out += "<h2>Fastest laps</h2>";
  const auto laps = fastestLaps(game, h);
  if (laps.empty()) {
    out += "<p>No lap has been completed.</p>";
  } else {
    out +=
        "<table id=\"fastest-laps\"><thead><tr><th></th><th>Driver</th><th>Lap</th>"
        "<th>Rounds</th><th>Average speed</th><th>Completed in round</th></tr></thead><tbody>";
    int place = 0;
    for (const CompletedLap& l : laps) {
      const Car* car = game.car(l.car);
      // The speed is the car's avgSpeed entry at the lap's number, scaled by speedFactor. A
      // missing car or a lap beyond the array shows 0.00.
      const float speed = car && static_cast<std::size_t>(l.lap) < car->avgSpeed.size()
                              ? car->avgSpeed[static_cast<std::size_t>(l.lap)] * game.speedFactor
                              : 0.0f;
      out += "<tr><td class=\"n\">" + std::to_string(++place) + "</td><td>" +
             numbered(game, l.car) + "</td><td class=\"n\">" + std::to_string(l.lap) +
             "</td><td class=\"n\">" + std::to_string(l.rounds) + "</td><td class=\"n\">" +
             speedText(speed) + "</td><td class=\"n\">" + std::to_string(l.round) + "</td></tr>";
    }
    out += "</tbody></table>";
  }
  // The fastest-speed line appears only for a trapCar within the car range and a positive
  // trapSpeed; the unit follows the metric option.
  if (game.trapCar >= 0 && game.trapCar < game.carCount() && game.trapSpeed > 0)
    out += "<p>Fastest speed of the race: " + numbered(game, game.trapCar) + ", " +
           speedText(game.trapSpeed * game.speedFactor) +
           (game.options.useMetric ? " km/h" : " mph") + ".</p>";
}

void leads(std::string& out, const Game& game, const RaceHistory& h) {
  // The count comes from the game's counter while the rows come from the history, so an empty
  // history still prints the count.
  out += "<h2>Lead changes</h2><p>The lead changed hands " + std::to_string(game.leadChange) +
         (game.leadChange == 1 ? " time" : " times") + " during the rounds.</p>";
  // One row for each time the race counted: a car passing the car first in the running
  // order.
  if (h.leadChanges.empty()) return;
  out +=
      "<table id=\"lead-changes\"><thead><tr><th>Round</th><th>Passed for the lead by</th>"
      "<th>Passed</th></tr></thead><tbody>";
  for (const LeadChange& l : h.leadChanges)
    out += "<tr><td class=\"n\">" + std::to_string(l.round) + "</td><td>" + numbered(game, l.car) +
           "</td><td>" + numbered(game, l.previous) + "</td></tr>";
  out += "</tbody></table>";
}

void retirements(std::string& out, const Game& game, const RaceHistory& h) {
  out += "<h2>Retirements</h2>";
  if (h.retirements.empty()) {
    out += "<p>No car retired.</p>";
    return;
  }
  out +=
      "<table id=\"retirements\"><thead><tr><th>Round</th><th>Driver</th><th>Cause</th></tr>"
      "</thead><tbody>";
  // The cause is statusText of the retirement status, called with 1 where the result table passes
  // the place index.
  for (const LeavingCar& r : h.retirements)
    out += "<tr><td class=\"n\">" + std::to_string(r.round) + "</td><td>" + numbered(game, r.car) +
           "</td><td>" + html(statusText(r.status, 1)) + "</td></tr>";
  out += "</tbody></table>";
}

}  // namespace

std::string raceReportHtml(const Game& game, const RaceHistory& h, const std::string& boardPng) {
  // Titles fall back to the file names when the track or class has no name of its own.
  const std::string circuit = game.track.info.name.empty() ? game.trackFile : game.track.info.name;
  const std::string raceClass =
      game.raceClass.title.empty() ? game.classFile : game.raceClass.title;
  // The start date is formatted with the classic locale rather than the user's.
  const std::locale classic = std::locale::classic();
  std::string out;
  // Reserves a fixed 200000 characters plus the 4/3 growth base64 gives the PNG.
  out.reserve(200000 + boardPng.size() * 4 / 3);
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"generator\" content=\"Tarmaq " TARMAQ_VERSION
      "\">"
      "<title>Race Report: " +
      html(circuit) + "</title><style>" + Style + "</style></head><body>\n";
  out += "<h1>" + html(circuit) + "</h1><p class=\"sub\">" + html(raceClass) + ", " +
         std::to_string(game.laps) + (game.laps == 1 ? " lap" : " laps") + ", " +
         std::to_string(game.carCount()) + " cars, " + std::to_string(h.roundsCompleted) +
         (h.roundsCompleted == 1 ? " round" : " rounds") +
         (game.startDate != 0 ? ", begun " + html(formatLongDate(game.startDate, classic)) : "") +
         (game.currentStepIs(StepKind::ShowResults) ? "" : ". The race is still on") + ".</p>\n";
  // When the history stopped early, a notice before every table gives the round, the stop's step
  // plus one, and the reason.
  if (h.stop)
    out += "<p class=\"stop\">The race record could not be followed past round " +
           std::to_string(h.stop->round) + ", step " + std::to_string(h.stop->step + 1) + ": " +
           html(h.stop->reason) + ". The charts end there.</p>\n";
  results(out, game, h);
  out += "\n<h2>Lap chart</h2><figure>" + chart(h, 460, "lap-chart", "data-car", drawLapChart) +
         "<figcaption>Each driver's place after every round, from the grid.</figcaption>"
         "</figure>\n";
  out += "<h2>Gaps to the leader</h2><figure>" +
         chart(h, 320, "gap-chart", "data-gap-car", drawGapChart) + "</figure>\n";
  out += "<h2>Wear points left</h2><figure>" +
         chart(h, 460, "wear-chart", "data-wear-car", drawWearChart) + "</figure>\n";
  fastest(out, game, h);
  leads(out, game, h);
  retirements(out, game, h);
  out += "<h2>Final board</h2>";
  // An empty PNG string puts a note in place of the picture.
  if (boardPng.empty())
    out += "<p>No picture of the board could be made.</p>";
  else
    out +=
        "<figure><img class=\"board\" alt=\"The board at the end of the race\" "
        "src=\"data:image/png;base64," +
        base64(boardPng) +
        "\"><figcaption>Every car where it finished, retired or stands now.</figcaption>"
        "</figure>";
  out += "\n</body></html>\n";
  return out;
}

}  // namespace tarmaq
