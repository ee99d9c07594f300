/*
 * Prints a race class file as one JSON object: its title, each gear die's faces, speeds and
 * tooltip, the wear rows of the class, and the polygons of the car and of the hazards. classInfo
 * reads the file once into a RaceClass, then builds the output with a chained writer whose begin
 * and end calls must pair up; writePolygon adds one polygon object inside whichever array is open.
 */
#include <iostream>

#include "cli/commands.h"
#include "cli/json.h"
#include "model/race_class.h"

namespace tarmaq::cli {

namespace {

// Writes {"color": N, "points": [[x, y], ...]}, with the color cast to long long so it goes out as
// an integer.
void writePolygon(Json& json, const Polygon& p) {
  json.beginObject().key("color").value(static_cast<long long>(p.color)).key("points").beginArray();
  for (const auto& pt : p.points) json.beginArray().value(pt.x).value(pt.y).endArray();
  json.endArray().endObject();
}

}  // namespace

int classInfo(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: tarmaq-cli class-info FILE\n";
    return 2;
  }
  RaceClass c;
  auto report = readRaceClass(args[0], c);
  // A file that cannot be opened ends with status 2. A file read only in part still prints, after
  // a warning naming the line and item where reading stopped, so the JSON holds whatever was read
  // before that point.
  if (!report.opened) {
    std::cerr << "tarmaq-cli: cannot read race class file " << args[0] << ": " << report.notOpened
              << "\n";
    return 2;
  }
  if (!report.complete)
    std::cerr << "tarmaq-cli: " << args[0] << ": reading stopped at line " << report.failedLine
              << " (" << report.failedItem << ")\n";
  Json json;
  json.beginObject().key("title").value(c.title).key("gearCount").value(c.gearCount);
  json.key("gears").beginArray();
  // Gears are numbered from 1 to gearCount, and gear(g) is dereferenced without a check, so it has
  // to return a die for each of them.
  for (int g = 1; g <= c.gearCount; ++g) {
    const GearDie& die = *c.gear(g);
    json.beginObject().key("gear").value(g).key("faces").beginArray();
    for (int f : die.faces) json.value(f);
    json.endArray().key("speeds").beginArray();
    for (float s : die.speeds) json.value(s);
    json.endArray().key("tooltip").value(gearTooltip(c, g)).endObject();
  }
  json.endArray().key("wear").beginArray();
  // Each wear row is a bare array in the fixed order tires, brakes, fuel, body, engine, roadHold,
  // with no keys, so a reader depends on that order.
  for (const auto& w : c.classWear)
    json.beginArray()
        .value(w.tires)
        .value(w.brakes)
        .value(w.fuel)
        .value(w.body)
        .value(w.engine)
        .value(w.roadHold)
        .endArray();
  json.endArray().key("carPolygons").beginArray();
  for (const auto& p : c.carShape) writePolygon(json, p);
  json.endArray().key("hazardPolygons").beginArray();
  for (const auto& p : c.hazardShapes) writePolygon(json, p);
  json.endArray().endObject();
  std::cout << json.str() << "\n";
  return 0;
}

}  // namespace tarmaq::cli
