#include "plugin/post/lathe_retracts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin/post/post_move_record.h"

namespace {

// What reaches the writer, one line an event: "R x,y" a rapid, "C x,y" a cut,
// "P x,y" a first position, "S n" a spindle start, "T n" a tool.
class Recorder : public ToolpathSink {
 public:
  void Move(const ToolpathMove& move) override {
    Add(move.type == kMoveRapid ? "R" : "C", move.end.x, move.end.y);
    if (move.type == kMoveRapid) {
      pending += at.distanceTo(move.end);
    } else {
      if (cut) linked += pending;
      pending = 0.0;
      cut = true;
    }
    at = move.end;
  }
  void FirstPosition(const AcGePoint3d& point) override {
    Add("P", point.x, point.y);
    at = point;
  }
  void ToolFromInfo(const ToolInfoSnapshot& tool) override { events.push_back("T " + std::to_string(tool.toolNumber)); }
  void ToolNumber(int number) override { events.push_back("T " + std::to_string(number)); }
  void OffsetNumber(int) override {}
  void Spindle(int speed) override { events.push_back("S " + std::to_string(speed)); }
  void PassSet(int) override {}
  void Refuse(const std::string& why) override { events.push_back("refused " + why); }

  std::vector<std::string> events;
  AcGePoint3d at;
  double linked = 0.0;  // rapids between the first cut and the last

 private:
  void Add(const char* what, double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g,%g", what, x, y);
    events.emplace_back(text);
  }

  double pending = 0.0;
  bool cut = false;
};

// A turning toolpath as the generator links it: from the start point (500,
// 200), passes at the given radii from the face at x 100 toward x 40, each
// followed by a retract to the return height and a crossing there; the
// finishing phase again from the start point, back to it at the end.
class Shaft {
 public:
  explicit Shaft(ToolpathSink& sink, double returnHeight = 200.0) : sink_(sink), height_(returnHeight) {}

  void Phase(const std::vector<double>& radii, int tool, int speed) {
    sink_.FirstPosition(AcGePoint3d(500, 200, 0));
    ToolInfoSnapshot info;
    info.toolNumber = tool;
    sink_.ToolFromInfo(info);
    sink_.Spindle(speed);
    bool first = true;
    for (const double radius : radii) {
      if (!first) Rapid(100, height_);
      Rapid(100, radius);
      Cut(40, radius);
      Rapid(40, height_);
      first = false;
    }
    Rapid(500, 200);
  }
  void Rapid(double x, double y) { Move(kMoveRapid, x, y); }
  void Cut(double x, double y) { Move(kMoveCut, x, y); }

 private:
  void Move(int type, double x, double y) {
    ToolpathMove move;
    move.type = type;
    move.end = AcGePoint3d(x, y, 0);
    move.feed = type == kMoveRapid ? 0 : 100;
    sink_.Move(move);
  }
  ToolpathSink& sink_;
  double height_;
};

// Stock of radius 30 from x 0 to x 100, the part below it.
LatheMaterialExtents Bar() {
  LatheMaterialExtents extents;
  extents.Add(0, 0);
  extents.Add(100, 30);
  return extents;
}

std::vector<std::string> Lines(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

TEST(LatheRetracts, PassesAreLinkedJustOutsideTheStockAndTheStartPointIsLeftOnlyAtTheEnds) {
  Recorder out;
  LatheRetracts retracts(out, Bar(), true);
  Shaft shaft(retracts.sink());
  shaft.Phase({28, 26}, 3, 800);
  shaft.Phase({25}, 3, 1200);
  EXPECT_TRUE(out.events.empty()) << "nothing goes on before the flush";
  retracts.Flush();
  EXPECT_EQ(out.events, Lines({"P 500,200", "T 3", "S 800",
                               // The approach from the start point as it was.
                               "R 100,28", "C 40,28",
                               // Out to radius 32, across, and in again.
                               "R 40,32", "R 100,32", "R 100,26", "C 40,26",
                               // Into the finishing phase: the same tool, so no
                               // trip to the start point; round the corner off the
                               // face to where the way from the start point comes
                               // in; the spindle speed before the pass.
                               "R 40,32", "R 102,32", "R 102,25.875", "T 3", "S 1200", "R 100,25", "C 40,25",
                               // Home at the end.
                               "R 40,200", "R 500,200"}));
  Recorder far;
  Shaft original(far);
  original.Phase({28, 26}, 3, 800);
  original.Phase({25}, 3, 1200);
  EXPECT_LT(out.linked, far.linked / 5.0) << out.linked << " against " << far.linked;
}

TEST(LatheRetracts, ALinkAcrossTheFaceTurnsAtTheCornerOfTheClearRegion) {
  Recorder out;
  LatheRetracts retracts(out, Bar(), true);
  Shaft shaft(retracts.sink());
  shaft.Phase({28}, 1, 800);
  // A facing pass next, from the axis, reached along it from far off the face.
  shaft.Rapid(500, 0);
  shaft.Rapid(110, 0);
  shaft.Cut(100, 0);
  shaft.Rapid(500, 200);
  retracts.Flush();
  EXPECT_EQ(out.events, Lines({"P 500,200", "T 1", "S 800", "R 100,28", "C 40,28", "R 40,32", "R 112,32",
                               // Down the face's clearance to where the old way came in.
                               "R 112,0", "R 110,0", "C 100,0", "R 500,200"}));
}

TEST(LatheRetracts, LinksThatChangeToolsOrTurnInsideTheMaterialStayAsTheyWere) {
  for (const int tool : {3, 4}) {
    Recorder out, same;
    LatheRetracts retracts(out, Bar(), true);
    // A return height inside the stock: the link is the user's.
    Shaft low(retracts.sink(), tool == 3 ? 20.0 : 200.0);
    Shaft lowSame(same, tool == 3 ? 20.0 : 200.0);
    low.Phase({28, 26}, 3, 800);
    lowSame.Phase({28, 26}, 3, 800);
    // A new tool takes the way through the start point.
    low.Phase({25}, tool, 800);
    lowSame.Phase({25}, tool, 800);
    retracts.Flush();
    if (tool == 3) {
      EXPECT_EQ(out.events, same.events);
    } else {
      const std::vector<std::string> change = {"R 40,200", "R 500,200", "P 500,200", "T 4", "S 800", "R 100,25"};
      EXPECT_NE(std::search(out.events.begin(), out.events.end(), change.begin(), change.end()), out.events.end())
          << ::testing::PrintToString(out.events);
    }
  }
}

TEST(LatheRetracts, ABoreIsLeftInwardAndAPathWithoutRoomInsideIsLeftAlone) {
  // Bored from radius 10 out to 16; the material lies outside radius 10.
  LatheMaterialExtents bore;
  bore.Add(0, 10);
  bore.Add(100, 16);
  Recorder out;
  LatheRetracts retracts(out, bore, false);
  Shaft shaft(retracts.sink(), 2.0);
  shaft.Phase({12, 14}, 1, 500);
  retracts.Flush();
  EXPECT_EQ(out.events, Lines({"P 500,200", "T 1", "S 500", "R 100,12", "C 40,12", "R 40,8", "R 100,8", "R 100,14",
                               "C 40,14", "R 40,2", "R 500,200"}));

  // A bore of radius 1: no room between the axis and the wall.
  LatheMaterialExtents narrow;
  narrow.Add(0, 1);
  narrow.Add(100, 3);
  Recorder kept, same;
  LatheRetracts tight(kept, narrow, false);
  Shaft inside(tight.sink(), 0.0), original(same, 0.0);
  inside.Phase({1.5, 2.5}, 1, 500);
  original.Phase({1.5, 2.5}, 1, 500);
  tight.Flush();
  EXPECT_EQ(kept.events, same.events);
}

// A shoulder from radius 30 down to 10 at x 40, its face at x 100, in a bar
// of radius 30: roughed by a nose of radius 2 in rows from x 104 to 1 off
// the shoulder's wall.
LatheStockModel Shoulder() {
  const std::vector<curve::BulgeSeg> profile = {
      {{0, 30}, {40, 30}, 0.0}, {{40, 30}, {40, 10}, 0.0}, {{40, 10}, {100, 10}, 0.0}, {{100, 10}, {100, 0}, 0.0}};
  return LatheStockModel(profile, {-2, 30}, {102, 30}, true, 2.0);
}

LatheMaterialExtents ShoulderExtents() {
  LatheMaterialExtents extents;
  extents.Add(-2, 0);
  extents.Add(104, 30);
  return extents;
}

TEST(LatheRetracts, WithTheMaterialKnownALinkRisesOnlyClearOfWhatIsLeftUnderItsWayBack) {
  Recorder out;
  LatheRetracts retracts(out, ShoulderExtents(), true, Shoulder());
  Shaft moves(retracts.sink());
  retracts.sink().FirstPosition(AcGePoint3d(500, 200, 0));
  // Rows at 28 and 24 to the wall; one at 20 stopped at x 80, which leaves
  // stock at 18-22 toward the wall; rows at 16 and 12 to the wall again.
  // Each fed up at its end out of what the rows before left on the wall, as
  // the generator feeds out of the material.
  const struct {
    double radius, to, up;
  } rows[] = {{28, 43.01, 31}, {24, 43.01, 29}, {20, 80, 23}, {16, 43.01, 25}, {12, 43.01, 15}};
  for (const auto& row : rows) {
    if (row.radius != 28) moves.Rapid(104, 200);
    moves.Rapid(104, row.radius);
    moves.Cut(row.to, row.radius);
    moves.Cut(row.to, row.up);
    moves.Rapid(row.to, 200);
  }
  moves.Rapid(500, 200);
  retracts.Flush();
  EXPECT_EQ(out.events, Lines({"P 500,200", "R 104,28", "C 43.01,28", "C 43.01,31",
                               // Straight back from where the feed left the material: it is clear of the rest.
                               "R 104,31", "R 104,24", "C 43.01,24", "C 43.01,29", "R 104,29", "R 104,20",
                               "C 80,20", "C 80,23", "R 104,23", "R 104,16", "C 43.01,16", "C 43.01,25",
                               // The stock left at 22 holds the way up to 2 over the nose's reach.
                               "R 43.01,25.998", "R 104,25.998", "R 104,12", "C 43.01,12", "C 43.01,15",
                               // The way home as it was.
                               "R 43.01,200", "R 500,200"}));
}

TEST(LatheRetracts, ABoreWithoutRoomRoundTheMaterialIsLinkedLowInsideItAndNotThroughTheStartPoint) {
  // A bore of radius 12 through a bar drilled to 6, its mouth at x 60; the
  // finishing lead starts on the axis, so no clear region lies inside.
  const std::vector<curve::BulgeSeg> profile = {{{60, 12}, {0, 12}, 0.0}};
  LatheMaterialExtents extents;
  extents.Add(-2, 6);
  extents.Add(62, 12);
  Recorder out;
  LatheRetracts retracts(out, extents, false, LatheStockModel(profile, {-2, 6}, {62, 6}, false, 1.5));
  Shaft moves(retracts.sink());
  retracts.sink().FirstPosition(AcGePoint3d(500, 200, 0));
  moves.Rapid(500, 3.5);
  moves.Rapid(64, 3.5);
  moves.Rapid(64, 7.5);
  moves.Cut(0, 7.5);
  moves.Cut(0, 3.5);  // fed out of the material, as the generator does
  // The generator's way to the finishing phase: out along the return height to the start point and back.
  moves.Rapid(500, 3.5);
  moves.Rapid(500, 200);
  retracts.sink().FirstPosition(AcGePoint3d(500, 200, 0));
  retracts.sink().Spindle(900);
  moves.Rapid(500, 3.5);
  moves.Rapid(64, 3.5);
  moves.Rapid(64, 0);
  moves.Cut(60, 0);
  moves.Cut(60, 10.5);
  moves.Cut(0, 10.5);
  moves.Cut(0, 3.5);
  moves.Rapid(500, 3.5);
  moves.Rapid(500, 200);
  retracts.Flush();
  EXPECT_EQ(out.events, Lines({"P 500,200", "R 500,3.5", "R 64,3.5", "R 64,7.5", "C 0,7.5", "C 0,3.5",
                               // Back along the axis, under the drilled hole's wall, to the facing pass.
                               "R 0,0", "R 64,0", "S 900", "C 60,0", "C 60,10.5", "C 0,10.5",
                               "C 0,3.5", "R 500,3.5", "R 500,200"}));
}

}  // namespace
