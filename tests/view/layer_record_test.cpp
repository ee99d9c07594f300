#include "view/layer_record.h"

#include <gtest/gtest.h>

#include <functional>

#include "view/refresh_view.h"
#include "view/view_fixture.h"

namespace tarmaq {
namespace {

using testing::ViewFixture;

// One call of every kind, each argument taken from here, so that a test can change any
// one of them.
struct Arguments {
  Color background = 0x112233;
  std::vector<PixelPoint> points = {{1, 2}, {30, 4}, {5, 60}};
  Color outline = Black, fill = Silver;
  PenMode pen = PenMode::Copy;
  FillStyle fillStyle = FillStyle::Solid;
  float x1 = 15, y1 = 30, x2 = 450, y2 = 600;
  int widthPx = 1;
  float textSize = 7;
  bool bold = false;
  std::string text = "3";
  float radius = 90;
};

void drawEveryKind(Canvas& canvas, const Arguments& a) {
  canvas.setBackgroundColor(a.background);
  canvas.polygon(a.points, a.outline, a.pen, a.fill, a.fillStyle);
  canvas.line(a.x1, a.y1, a.x2, a.y2, a.outline, a.pen, a.widthPx);
  canvas.text(a.x1, a.y1, a.textSize, a.bold, a.text, a.outline);
  canvas.circle(a.x2, a.y2, a.radius, a.outline, a.fill, a.fillStyle);
  canvas.clear();
}

LayerRecord recordOf(const Arguments& a) {
  LayerRecorder recorder;
  drawEveryKind(recorder, a);
  return recorder.record;
}

TEST(LayerRecord, ReplayTellsACanvasEverythingInItsOrder) {
  const LayerRecord record = recordOf({});
  LayerRecorder again;
  record.replay(again);
  EXPECT_EQ(again.record, record);
  ASSERT_EQ(record.calls.size(), 6u);
  EXPECT_TRUE(record.coversSurface());

  // Cleared and filled again, a record is the same as a new one.
  LayerRecorder reused;
  drawEveryKind(reused, {.background = White, .text = "long enough to leave the buffer"});
  reused.record.clear();
  drawEveryKind(reused, {});
  EXPECT_EQ(reused.record, record);

  // A layer that does not start by covering the surface shows what was under it.
  LayerRecorder partial;
  partial.line(0, 0, 1, 1, Black, PenMode::Copy, 1);
  partial.setBackgroundColor(White);
  EXPECT_FALSE(partial.record.coversSurface());
  EXPECT_FALSE(LayerRecord{}.coversSurface());
}

// A kept picture is shown again only when the records are equal: an argument the record
// left out would show a stale picture.
TEST(LayerRecord, EveryArgumentOfEveryCallTellsTwoRecordsApart) {
  const std::vector<std::pair<const char*, std::function<void(Arguments&)>>> changes = {
      {"background", [](Arguments& a) { a.background = White; }},
      {"a point", [](Arguments& a) { a.points[2].y = 61; }},
      {"one point more",
       [](Arguments& a) {
         a.points.push_back({0, 0});
       }},
      {"outline", [](Arguments& a) { a.outline = Red; }},
      {"fill", [](Arguments& a) { a.fill = Green; }},
      {"pen", [](Arguments& a) { a.pen = PenMode::Xor; }},
      {"fill style", [](Arguments& a) { a.fillStyle = FillStyle::CrossHatch; }},
      {"x1", [](Arguments& a) { a.x1 += 0.5f; }},
      {"y1", [](Arguments& a) { a.y1 += 0.5f; }},
      {"x2", [](Arguments& a) { a.x2 += 0.5f; }},
      {"y2", [](Arguments& a) { a.y2 += 0.5f; }},
      {"line width", [](Arguments& a) { a.widthPx = 2; }},
      {"text size", [](Arguments& a) { a.textSize = 8; }},
      {"bold", [](Arguments& a) { a.bold = true; }},
      {"text", [](Arguments& a) { a.text = "4"; }},
      {"longer text", [](Arguments& a) { a.text = "31"; }},
      {"radius", [](Arguments& a) { a.radius = 91; }},
  };
  const LayerRecord base = recordOf({});
  for (const auto& [name, change] : changes) {
    Arguments a;
    change(a);
    EXPECT_NE(recordOf(a), base) << name;
  }
}

// Splits a frame: the board on one recorder, everything after it on another.
struct BoardApart : LayerRecorder {
  LayerRecorder board;
  int begun = 0, ended = 0;
  Canvas& beginStaticLayer() override {
    ++begun;
    return board;
  }
  void endStaticLayer() override { ++ended; }
};

LayerRecord boardOf(Game& game) {
  BoardApart canvas;
  refreshView(game, canvas, false);
  return canvas.board.record;
}

TEST(RefreshView, TheBoardComesFirstAndWholeOnItsOwnCanvas) {
  ViewFixture f;
  f.game.hazards.push_back({makeLocation(0, 3), 0, 1});
  f.game.track.lanes[0].spaces[5].marker = 41;
  f.game.pitColors[1] = 0x00AA00;
  LayerRecorder whole;
  refreshView(f.game, whole, false);

  BoardApart apart;
  refreshView(f.game, apart, false);
  EXPECT_EQ(apart.begun, 1);
  EXPECT_EQ(apart.ended, 1);
  EXPECT_TRUE(apart.board.record.coversSurface());
  LayerRecorder joined;
  apart.board.record.replay(joined);
  apart.record.replay(joined);
  EXPECT_EQ(joined.record, whole.record);
  // The cars are drawn over the board, not on it.
  EXPECT_FALSE(apart.record.calls.empty());
}

// The board is kept while only cars and what moves with them change, and drawn again
// when anything it shows does.
TEST(RefreshView, TheBoardChangesWithTheViewAndTheCircuitNotWithTheCars) {
  const std::vector<std::tuple<const char*, std::function<void(Game&)>, bool>> changes = {
      {"a car moves", [](Game& g) { g.cars[0].location = makeLocation(0, 12); }, false},
      {"a car spins", [](Game& g) { g.cars[1].status = SpunOut; }, false},
      {"debris falls",
       [](Game& g) {
         g.hazards.push_back({makeLocation(2, 4), 0, 0});
       },
       false},
      {"another car's turn", [](Game& g) { g.currCar = 2; }, false},
      {"cars hidden", [](Game& g) { g.view.hideCars = true; }, false},
      {"zoom", [](Game& g) { g.view.zoom = 14; }, true},
      {"scroll", [](Game& g) { g.view.offsetX += 15; }, true},
      {"detail", [](Game& g) { g.options.trackDetail = 0; }, true},
      {"pit colour", [](Game& g) { g.pitColors[1] = 0x0000AA; }, true},
      {"circuit colour", [](Game& g) { g.track.backColor = 0x336633; }, true},
  };
  ViewFixture base;
  base.game.options.trackDetail = 4;
  base.game.track.lanes[0].spaces[5].marker = 41;
  const LayerRecord board = boardOf(base.game);
  for (const auto& [name, change, boardChanges] : changes) {
    ViewFixture f;
    f.game.options.trackDetail = 4;
    f.game.track.lanes[0].spaces[5].marker = 41;
    change(f.game);
    EXPECT_EQ(boardOf(f.game) != board, boardChanges) << name;
  }
}

}  // namespace
}  // namespace tarmaq
