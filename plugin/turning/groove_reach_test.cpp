// Where the grooving blade may go, checked against a direct measure: the
// distance from the blade's core (the flat between its nose centres, swept
// away from the part) to every point of the profile.
#include "plugin/turning/groove_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using groove::Blade;
using groove::FindGrooveCuts;
using groove::GrooveCut;
using groove::GrooveFit;

struct Vertex {
  double x, y, bulge;
};

std::vector<curve::BulgeSeg> Profile(const std::vector<Vertex>& vertices) {
  std::vector<curve::BulgeSeg> segments;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    segments.push_back({AcGePoint2d(vertices[i].x, vertices[i].y), AcGePoint2d(vertices[i + 1].x, vertices[i + 1].y),
                        vertices[i].bulge});
  }
  return segments;
}

// A blade of width W and nose radius r that leaves the allowance.
Blade BladeOf(double width, double nose, double allowance) { return {width - 2.0 * nose, allowance + nose}; }

// Distance from the point to the core of the blade whose left nose centre is at (x, y).
double ToCore(const AcGePoint2d& p, const Blade& b, double x, double y) {
  const double dx = std::max({x - p.x, 0.0, p.x - (x + b.flat)});
  const double dy = std::max(y - p.y, 0.0);
  return std::hypot(dx, dy);
}

// The least distance from the profile to the core: a fine walk along each
// segment, refined around its nearest step.
double Clearance(const std::vector<curve::BulgeSeg>& profile, const Blade& b, double x, double y) {
  double least = 1e300;
  constexpr int kSteps = 200;
  for (const curve::BulgeSeg& seg : profile) {
    const auto at = [&](double f) { return ToCore(seg.pointAt(f), b, x, y); };
    int best = 0;
    for (int i = 0; i <= kSteps; ++i) {
      if (at(static_cast<double>(i) / kSteps) < at(static_cast<double>(best) / kSteps)) best = i;
    }
    double lo = std::max(0, best - 1) / static_cast<double>(kSteps),
           hi = std::min(kSteps, best + 1) / static_cast<double>(kSteps);
    for (int i = 0; i < 200; ++i) {
      const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
      (at(m1) < at(m2) ? hi : lo) = at(m1) < at(m2) ? m2 : m1;
    }
    least = std::min({least, at(lo), at(static_cast<double>(best) / kSteps)});
  }
  return least;
}

// Every plunge bottom and every point of the contour keeps the blade clear of
// the profile; every plunge goes down until the blade touches.
void ExpectKeptAndTouching(const std::vector<curve::BulgeSeg>& profile, const Blade& b,
                           const std::vector<GrooveCut>& cuts) {
  for (const GrooveCut& cut : cuts) {
    for (const groove::Plunge& p : cut.plunges) {
      const double clear = Clearance(profile, b, p.x, p.bottom);
      EXPECT_GE(clear, b.keep - 2e-6) << "plunge at " << p.x << " down to " << p.bottom;
      EXPECT_LE(clear, b.keep + 1e-6) << "plunge at " << p.x << " stops short at " << p.bottom;
    }
    for (std::size_t i = 0; i + 1 < cut.contour.size(); ++i) {
      const curve::BulgeSeg seg{cut.contour[i].point, cut.contour[i + 1].point, cut.contour[i].bulge};
      for (int k = 0; k <= 4; ++k) {
        const AcGePoint2d q = seg.pointAt(k / 4.0);
        EXPECT_GE(Clearance(profile, b, q.x, q.y), b.keep - 2e-6) << "contour at " << q.x << ", " << q.y;
      }
    }
  }
}

std::vector<double> PlungeXs(const GrooveCut& cut) {
  std::vector<double> xs;
  for (const groove::Plunge& p : cut.plunges) xs.push_back(p.x);
  return xs;
}

// The shaft of radius 15 with an undercut 6 wide and 3 deep at X 40 to 46.
const std::vector<Vertex> kUndercutShaft = {{120, 0, 0}, {120, 15, 0}, {46, 15, 0}, {46, 12, 0},
                                            {40, 12, 0}, {40, 15, 0},  {20, 15, 0}, {20, 0, 0}};
const std::vector<Vertex> kUndercutAlone = {{46, 15, 0}, {46, 12, 0}, {40, 12, 0}, {40, 15, 0}};

}  // namespace

TEST(GrooveReach, TheBladeStaysInTheUndercutOfALongerShaftAndPlungesAtItsWalls) {
  // Width 3, nose 0.2, allowance 0.1: the right edge never passes X 45.9.
  const Blade blade = BladeOf(3.0, 0.2, 0.1);
  // Beside the groove the contour rounds the shaft's edges at the nose centre's distance.
  const double q = std::tan(curve::kPi / 8.0);
  const std::vector<std::vector<curve::BulgeVertex>> contours = {
      {{{43.4, 15.3}, q},
       {{43.1, 15.0}, 0},
       {{43.1, 12.3}, 0},
       {{40.3, 12.3}, 0},
       {{40.3, 15.0}, q},
       {{40.0, 15.3}, 0}},
      {{{43.1, 15.3}, 0}, {{43.1, 12.3}, 0}, {{40.3, 12.3}, 0}, {{40.3, 15.3}, 0}},
  };
  for (int picked = 0; picked < 2; ++picked) {
    const std::vector<curve::BulgeSeg> profile = Profile(picked == 0 ? kUndercutShaft : kUndercutAlone);
    std::vector<GrooveCut> cuts;
    ASSERT_EQ(FindGrooveCuts(profile, blade, 1.5, cuts), GrooveFit::kCut);
    ASSERT_EQ(cuts.size(), 1u);
    const std::vector<double> xs = PlungeXs(cuts[0]);
    ASSERT_EQ(xs.size(), 3u) << "2.8 of room in steps no wider than 1.5";
    EXPECT_NEAR(xs[0], 46.0 - 0.3 - 2.6, 1e-9);
    EXPECT_NEAR(xs[1], 41.7, 1e-9);
    EXPECT_NEAR(xs[2], 40.0 + 0.3, 1e-9);
    for (const groove::Plunge& p : cuts[0].plunges) EXPECT_NEAR(p.bottom, 12.3, 1e-9);
    EXPECT_NEAR(cuts[0].level, 15.3, 1e-9) << "the nose centre over the surface beside the groove";
    ExpectKeptAndTouching(profile, blade, cuts);
    const std::vector<curve::BulgeVertex>& contour = cuts[0].contour;
    const std::vector<curve::BulgeVertex>& expected = contours[static_cast<std::size_t>(picked)];
    ASSERT_EQ(contour.size(), expected.size());
    for (std::size_t i = 0; i < contour.size(); ++i) {
      EXPECT_NEAR(contour[i].point.x, expected[i].point.x, 1e-9) << i;
      EXPECT_NEAR(contour[i].point.y, expected[i].point.y, 1e-7) << i;
      EXPECT_NEAR(contour[i].bulge, expected[i].bulge, 1e-6) << i;
    }
  }
}

TEST(GrooveReach, ABladeAsWideAsTheGrooveLessTheAllowancePlungesOnceANarrowerGrooveIsRefused) {
  const Blade blade = BladeOf(3.0, 0.2, 0.1);
  std::vector<GrooveCut> cuts;
  const std::vector<curve::BulgeSeg> fits =
      Profile({{60, 15, 0}, {43.2, 15, 0}, {43.2, 12, 0}, {40, 12, 0}, {40, 15, 0}, {20, 15, 0}});
  ASSERT_EQ(FindGrooveCuts(fits, blade, 1.5, cuts), GrooveFit::kCut);
  ASSERT_EQ(cuts.size(), 1u);
  ASSERT_EQ(cuts[0].plunges.size(), 1u);
  EXPECT_NEAR(cuts[0].plunges[0].x, 40.3, 1e-6);
  EXPECT_NEAR(cuts[0].plunges[0].bottom, 12.3, 1e-9);
  ExpectKeptAndTouching(fits, blade, cuts);

  // So it does where the groove alone is picked: the part goes on beside it at its edges.
  const std::vector<curve::BulgeSeg> alone = Profile({{43.2, 15, 0}, {43.2, 12, 0}, {40, 12, 0}, {40, 15, 0}});
  ASSERT_EQ(FindGrooveCuts(alone, blade, 1.5, cuts), GrooveFit::kCut);
  ASSERT_EQ(cuts.size(), 1u);
  ASSERT_EQ(cuts[0].plunges.size(), 1u);
  EXPECT_NEAR(cuts[0].plunges[0].x, 40.3, 1e-6);
  EXPECT_NEAR(cuts[0].level, 15.3, 1e-9);

  // Without allowance the blade of the groove's own width fits it exactly.
  const Blade exact = BladeOf(3.2, 0.2, 0.0);
  ASSERT_EQ(FindGrooveCuts(fits, exact, 1.5, cuts), GrooveFit::kCut);
  ASSERT_EQ(cuts[0].plunges.size(), 1u);
  EXPECT_NEAR(cuts[0].plunges[0].x, 40.2, 1e-6);

  const std::vector<curve::BulgeSeg> narrow =
      Profile({{60, 15, 0}, {43.1, 15, 0}, {43.1, 12, 0}, {40, 12, 0}, {40, 15, 0}, {20, 15, 0}});
  EXPECT_EQ(FindGrooveCuts(narrow, blade, 1.5, cuts), GrooveFit::kBladeTooWide);
  EXPECT_TRUE(cuts.empty());
}

TEST(GrooveReach, AProfileWithoutAGrooveBelowItsSurfaceHasNone) {
  std::vector<GrooveCut> cuts;
  const Blade blade = BladeOf(3.0, 0.2, 0.1);
  // A step down, a plain shaft with chamfered ends, a raised collar.
  for (const std::vector<Vertex>& part : std::vector<std::vector<Vertex>>{
           {{100, 20, 0}, {60, 20, 0}, {60, 15, 0}, {20, 15, 0}},
           {{100, 0, 0}, {100, 18, 0}, {98, 20, 0}, {22, 20, 0}, {20, 18, 0}, {20, 0, 0}},
           {{100, 15, 0}, {60, 15, 0}, {60, 20, 0}, {50, 20, 0}, {50, 15, 0}, {20, 15, 0}}}) {
    EXPECT_EQ(FindGrooveCuts(Profile(part), blade, 1.5, cuts), GrooveFit::kNoGroove);
  }
}

TEST(GrooveReach, ChamferedFilletedVeeRoundAndRibbedGroovesKeepTheWholeBlade) {
  // Right to left, each in a shaft of radius 20 drawn 10 beyond the groove.
  const std::vector<std::vector<Vertex>> grooves = {
      // chamfered left foot, rounded right foot
      {{94, 20, 0},
       {80, 20, 0},
       {80, 14, -0.41421356},
       {78, 12, 0},
       {64, 12, 0},
       {60, 16, 0},
       {60, 20, 0},
       {46, 20, 0}},
      // a vee
      {{86, 20, 0}, {70, 20, 0}, {65, 10, 0}, {60, 20, 0}, {44, 20, 0}},
      // a half round
      {{90, 20, 0}, {74, 20, 0}, {74, 19, -1.0}, {66, 19, 0}, {66, 20, 0}, {50, 20, 0}},
      // a rib in the floor, narrower than the blade
      {{90, 20, 0},
       {70, 20, 0},
       {70, 10, 0},
       {56, 10, 0},
       {56, 13, 0},
       {54, 13, 0},
       {54, 10, 0},
       {40, 10, 0},
       {40, 20, 0},
       {30, 20, 0}},
      // chamfered top edges and a slanting floor
      {{90, 20, 0}, {72, 20, 0}, {70, 18, 0}, {70, 12, 0}, {60, 10, 0}, {60, 18, 0}, {58, 20, 0}, {40, 20, 0}},
  };
  for (const Blade& blade : {BladeOf(4.0, 0.4, 0.2), BladeOf(2.0, 0.5, 0.0), BladeOf(0.8, 0.4, 0.1)}) {
    for (std::size_t g = 0; g < grooves.size(); ++g) {
      SCOPED_TRACE(testing::Message() << "groove " << g << ", flat " << blade.flat << ", keep " << blade.keep);
      const std::vector<curve::BulgeSeg> profile = Profile(grooves[g]);
      std::vector<GrooveCut> cuts;
      ASSERT_EQ(FindGrooveCuts(profile, blade, 0.7, cuts), GrooveFit::kCut);
      ExpectKeptAndTouching(profile, blade, cuts);
      for (const GrooveCut& cut : cuts) {
        const std::vector<double> xs = PlungeXs(cut);
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i - 1] - xs[i], 0.7 + 1e-9);
        EXPECT_NEAR(cut.level, 20.0 + blade.keep, 1e-9);
        EXPECT_NEAR(cut.contour.front().point.y, cut.level, 1e-9);
        EXPECT_NEAR(cut.contour.back().point.y, cut.level, 1e-9);
      }
    }
  }
}

TEST(GrooveReach, TwoGroovesOfOneProfileAreCutRightToLeft) {
  const std::vector<curve::BulgeSeg> profile = Profile({{100, 20, 0},
                                                        {80, 20, 0},
                                                        {80, 15, 0},
                                                        {70, 15, 0},
                                                        {70, 20, 0},
                                                        {50, 20, 0},
                                                        {50, 16, 0},
                                                        {44, 16, 0},
                                                        {44, 20, 0},
                                                        {20, 20, 0}});
  const Blade blade = BladeOf(3.0, 0.2, 0.1);
  std::vector<GrooveCut> cuts;
  ASSERT_EQ(FindGrooveCuts(profile, blade, 2.0, cuts), GrooveFit::kCut);
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_NEAR(cuts[0].plunges.front().x, 80.0 - 0.3 - 2.6, 1e-9);
  EXPECT_NEAR(cuts[0].plunges.back().x, 70.3, 1e-9);
  EXPECT_NEAR(cuts[1].plunges.front().x, 50.0 - 0.3 - 2.6, 1e-9);
  EXPECT_NEAR(cuts[1].plunges.back().x, 44.3, 1e-9);
  ExpectKeptAndTouching(profile, blade, cuts);
}

TEST(GrooveReach, AProfileOfTooManyPiecesIsRefusedBeforeTheWork) {
  // A wavy floor of many tiny segments under a blade wider than all of them.
  std::vector<Vertex> part = {{200, 20, 0}};
  for (int i = 0; i <= 20000; ++i) part.push_back({190.0 - i * 0.008, 10.0 + 0.01 * (i % 2), 0});
  part.push_back({30, 20, 0});
  std::vector<GrooveCut> cuts;
  EXPECT_EQ(FindGrooveCuts(Profile(part), BladeOf(150.0, 0.4, 0.1), 1.0, cuts), GrooveFit::kTooComplex);
}

TEST(GrooveReach, RandomProfilesKeepTheWholeBladeAndPlungeUntilItTouches) {
  // Walls, floors, slopes, overhangs and arcs of either turn, leftward from X 100.
  std::mt19937 random(38);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int grooved = 0;
  for (int run = 0; run < 40; ++run) {
    std::vector<curve::BulgeSeg> profile;
    AcGePoint2d at(100, 20);
    const int segments = 3 + static_cast<int>(unit(random) * 8);
    for (int i = 0; i < segments; ++i) {
      const double kind = unit(random);
      AcGePoint2d to(at.x, 8 + unit(random) * 14);
      if (kind > 0.3) to.x = at.x - unit(random) * (kind < 0.9 ? 8.0 : -2.0);
      if (kind > 0.3 && kind < 0.6) to.y = at.y;
      if (to.isEqualTo(at)) continue;
      profile.push_back({at, to, unit(random) < 0.3 ? (unit(random) * 2 - 1) * 1.2 : 0.0});
      at = to;
    }
    const Blade blade{unit(random) < 0.2 ? 0.0 : unit(random) * 4, unit(random) * 0.8};
    std::vector<GrooveCut> cuts;
    if (FindGrooveCuts(profile, blade, 0.5 + unit(random) * 2, cuts) != GrooveFit::kCut) continue;
    ++grooved;
    SCOPED_TRACE(testing::Message() << "run " << run);
    ExpectKeptAndTouching(profile, blade, cuts);
  }
  EXPECT_GT(grooved, 20);
}
