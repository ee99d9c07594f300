// The charts of a race, drawn onto a canvas: the lap chart (every driver's place after
// each round), the gaps to the leader and the wear points left. The window's Race
// Charts view and the race report draw the same charts from the same data.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "view/canvas.h"

namespace tarmaq {

struct ChartCar {
  int car = 0;  // the car number
  std::string driverName;
  Color color = 0;  // the driver's colour
};

inline constexpr int ChartWearKinds = 6;
// "Tires", "Brakes", "Fuel", "Bodywork", "Engine", "Road Holding": the driver card's rows.
extern const std::array<const char*, ChartWearKinds> ChartWearNames;

// The race sampled after each round; sample 0 is the grid.
struct RaceChartData {
  std::vector<ChartCar> cars;
  std::vector<int> rounds;               // the round after which each sample was taken
  std::vector<std::vector<int>> places;  // [car][sample]: place from 1; 0 when not known
  // [car][sample]: spaces behind the leader; negative once the car has left the race.
  std::vector<std::vector<float>> gaps;
  // [kind][car][sample]: points left; negative once the car has left the race.
  std::array<std::vector<std::vector<int>>, ChartWearKinds> wear;
  std::array<int, ChartWearKinds> wearStart{};    // the class's points at the start
  std::array<bool, ChartWearKinds> wearPlayed{};  // the kinds the race's rules use
  // [car]: the sample at which the car retired, or -1; its lines end there.
  std::vector<int> retiredAt;
};

// A rectangle of the surface in twips.
struct ChartArea {
  float left = 0, top = 0, width = 0, height = 0;
};

// One line per driver from the grid to the last round, in the driver's colour, with the
// car's race number at both ends; place 1 at the top. A retired car's line ends with a
// cross where it retired.
void drawLapChart(const RaceChartData& data, Canvas& canvas, const ChartArea& area);
// Each running car's gap to the leader in spaces, the leader along the top.
void drawGapChart(const RaceChartData& data, Canvas& canvas, const ChartArea& area);
// One panel per kind of wear point the rules use: each car's points left over rounds.
void drawWearChart(const RaceChartData& data, Canvas& canvas, const ChartArea& area);

}  // namespace tarmaq
