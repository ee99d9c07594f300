// A full frame of the track view: each shipped circuit with 20 cars on the grid, at the
// default zoom and at a zoom that shows the whole circuit, 1600x1000 pixels; and at the
// default zoom while the view slides, when no frame finds the board it kept.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <filesystem>

#include "app/qt_canvas.h"
#include "model/game_state.h"
#include "track/track_loader.h"
#include "turn/load_track.h"
#include "view/layer_record.h"
#include "view/refresh_view.h"

namespace {

using namespace tarmaq;

QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "tarmaq_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication instance(argc, argv);
  return instance;
}

Game raceOn(const std::string& circuit, bool wholeCircuit) {
  Game game;
  readRaceClass(std::filesystem::path(TARMAQ_DATA) / "Classes" / "Modern.cls", game.raceClass);
  loadTrack(game, std::filesystem::path(TARMAQ_DATA) / "Tracks" / circuit);
  ViewState& v = game.view;
  v.visible = true;
  v.width = 1600 * 15;
  v.height = 1000 * 15;
  if (wholeCircuit) {
    const float w = static_cast<float>(v.hScroll.max - v.hScroll.min) + 400;
    const float h = static_cast<float>(v.vScroll.max - v.vScroll.min) + 400;
    v.zoom = std::min(v.width / w, v.height / h);
  }
  v.applyHorizontalValue();
  v.applyVerticalValue();
  game.options.trackDetail = 4;
  game.currRound = 1;
  for (int c = 0; c < MaxCars; ++c) {
    Car car;
    car.color = {static_cast<std::uint32_t>(0x101010 * (c % 12) + 0x0000C0),
                 static_cast<std::uint32_t>(0x00FF00 - 0x000800 * c)};
    car.location = game.track.gridLocations[static_cast<std::size_t>(c + 1)];
    game.cars.push_back(car);
    game.positions.push_back(c);
  }
  return game;
}

// One car steps a space forward or back, as a race moves one car between frames.
void stepACar(Game& game, int frame) {
  Car& car = game.cars[static_cast<std::size_t>(frame % MaxCars)];
  const int lane = laneOf(car.location), n = game.track.spaceCount(lane);
  const int step = (frame / MaxCars) % 2 == 0 ? 1 : n - 1;
  car.location = makeLocation(lane, (spaceIndexOf(car.location) + step) % n);
}

// As the track view draws a frame: a fresh canvas on the view's picture, with the board
// kept from the frame before. While the view slides, every frame paints the board again.
void fullFrame(benchmark::State& state, const std::string& circuit, bool wholeCircuit,
               bool sliding) {
  app();
  Game game = raceOn(circuit, wholeCircuit);
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  StaticLayerCache cache;
  int frame = 0;
  for (auto _ : state) {
    if (sliding)
      game.view.offsetX += frame % 2 == 0 ? 15 : -15;
    else
      stepACar(game, frame);
    ++frame;
    QtCanvas canvas(image, 15, 15, &cache);
    refreshView(game, canvas, false);
    benchmark::ClobberMemory();
  }
}

void coreOnly(benchmark::State& state, const std::string& circuit) {
  Game game = raceOn(circuit, true);
  LayerRecorder canvas;
  for (auto _ : state) {
    canvas.record.clear();
    refreshView(game, canvas, false);
  }
}

// Among them the widest (four lanes) and the one with the most scenery (street lights).
const char* const Circuits[] = {"BrackwoodRing.trk", "PortCastellane.trk", "VelmontPark.trk",
                                "NerecourtInternational.trk", "SelvaroNightCircuit.trk"};

[[maybe_unused]] const bool registered = [] {
  for (const char* c : Circuits) {
    const std::string name(c);
    benchmark::RegisterBenchmark(("FullFrame/" + name + "/default-zoom").c_str(), fullFrame, name,
                                 false, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FullFrame/" + name + "/whole-circuit").c_str(), fullFrame, name,
                                 true, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FullFrame/" + name + "/sliding").c_str(), fullFrame, name, false,
                                 true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("SceneOnly/" + name).c_str(), coreOnly, name)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
