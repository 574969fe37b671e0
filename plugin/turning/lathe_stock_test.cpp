#include "plugin/turning/lathe_stock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using curve::BulgeSeg;

// A shaft of radius 15 from the chuck at X 0 to its face at X 60, down to the axis.
std::vector<BulgeSeg> Shaft() { return {{{0, 15}, {60, 15}, 0.0}, {{60, 15}, {60, 0}, 0.0}}; }

// Where along a move the nose of radius 1.5 meets material; -1 for nowhere.
double FirstMet(const LatheStockModel& stock, AcGePoint2d a, AcGePoint2d b) {
  double first = 0.0, last = 0.0;
  return stock.Meets(a, b, first, last) ? first : -1.0;
}

TEST(LatheStockModel, OuterStockIsMetWhereTheNoseReachesItAndNotOnceCut) {
  LatheStockModel stock(Shaft(), {-2, 17}, {62, 17}, true, 1.5);
  // Straight down at X 30 from 200: the nose touches the stock at 18.5.
  EXPECT_NEAR(FirstMet(stock, {30, 200}, {30, 16}), (200 - 18.5) / 184, 1e-4);
  // Beyond the free end, and above the stock, nothing is met.
  EXPECT_EQ(FirstMet(stock, {64, 200}, {64, -30}), -1.0);
  EXPECT_EQ(FirstMet(stock, {-100, 19}, {100, 19}), -1.0);
  // The work turns: what lies below the axis is met as well.
  EXPECT_GT(FirstMet(stock, {70, -10}, {50, -10}), 0.0);

  // A row at 16 from past the free end to the chuck clears down to 14.5; one
  // down the face past its stock.
  stock.Cut(BulgeSeg{{64, 16}, {0, 16}, 0.0});
  stock.Cut(BulgeSeg{{61.5, 16}, {61.5, 0}, 0.0});
  EXPECT_EQ(FirstMet(stock, {30, 200}, {30, 16.6}), -1.0);
  EXPECT_EQ(FirstMet(stock, {64, 200}, {64, 0}), -1.0);
  EXPECT_NEAR(stock.AreaLeft(60, 62, 0, 17), 0.0, 1e-9);
  // The model takes what the nose sweeps, the part included.
  EXPECT_NEAR(FirstMet(stock, {30, 20}, {30, 10}), (20 - 16.0) / 10, 1e-3);
  EXPECT_NEAR(stock.AreaLeft(10, 20, 0, 17), 10 * 14.5, 0.2);
}

TEST(LatheStockModel, ABoreHoldsMaterialAwayFromTheAxisAndAnArcCutTakesItsSweep) {
  // A bore of radius 18 from X 0 to 70 in a bar drilled to 8.
  LatheStockModel stock({{{0, 18}, {70, 18}, 0.0}}, {-2, 8}, {72, 8}, false, 1.5);
  double first = 0.0, last = 0.0;
  ASSERT_TRUE(stock.Meets({30, 4}, {30, 12}, first, last));
  EXPECT_NEAR(4 + 8 * first, 8 - 1.5 + LatheStockModel::kGraze, 1e-4);
  EXPECT_DOUBLE_EQ(last, 1.0);
  EXPECT_FALSE(stock.Meets({100, 4}, {-10, 4}, first, last)) << "along the drilled hole";
  // Half a turn about (30, 10) of radius 3: the sweep's middle is cut, not beyond.
  stock.Cut(BulgeSeg{{27, 10}, {33, 10}, -1.0});
  EXPECT_FALSE(stock.Meets({30, 13.0}, {30, 13.0}, first, last));
  EXPECT_TRUE(stock.Meets({30, 15.0}, {30, 15.0}, first, last));
}

TEST(LatheStockModel, TheCrossingLevelClearsWhatIsLeftBelowTheWayAndNotWhatStandsBesideIt) {
  LatheStockModel stock(Shaft(), {-2, 17}, {62, 17}, true, 1.5);
  const double touch = 1.5 - LatheStockModel::kGraze;
  EXPECT_NEAR(stock.CrossingLevel(64, 30), 17 + touch, 1e-3);
  // A row at 16 from past the free end to X 30 and up from there, as a link
  // leaves it, and one down the face: a collar of stock stays toward the chuck.
  stock.Cut(BulgeSeg{{64, 16}, {30, 16}, 0.0});
  stock.Cut(BulgeSeg{{30, 16}, {30, 20}, 0.0});
  stock.Cut(BulgeSeg{{61.5, 16}, {61.5, 0}, 0.0});
  EXPECT_NEAR(stock.CrossingLevel(35, 64), 14.5 + touch, 1e-3);
  // The collar's wall stands a nose radius from where the row ended: beside the way, not under it.
  EXPECT_NEAR(stock.CrossingLevel(30, 64), 14.5 + touch, 1e-2);
  EXPECT_NEAR(stock.CrossingLevel(29.5, 64), 17 + std::sqrt(touch * touch - 1.0), 2e-2);
  EXPECT_TRUE(std::isnan(stock.CrossingLevel(100, 120))) << "nothing beyond the stock";

  // A bore drilled to 8 is crossed beneath it, and lower once it is opened.
  LatheStockModel bore({{{0, 18}, {70, 18}, 0.0}}, {-2, 8}, {72, 8}, false, 1.5);
  EXPECT_NEAR(bore.CrossingLevel(0, 70), 8 - touch, 1e-3);
  bore.Cut(BulgeSeg{{72, 9.5}, {0, 9.5}, 0.0});
  EXPECT_NEAR(bore.CrossingLevel(10, 70), 11 - touch, 1e-3);
}

TEST(LatheStockModel, TheStockOnThePartIsAsThickAsItStandsOverItOrPastItsFreeEnd) {
  // 2 over radius 15, 2 past the face at 60; the 5 over an undercut 3 deep at X 40-46 is the most.
  EXPECT_NEAR(LatheStockModel(Shaft(), {-2, 17}, {62, 17}, true, 1.5).StockThickness(), 2.0, 1e-9);
  EXPECT_NEAR(LatheStockModel(Shaft(), {-2, 16}, {65, 16}, true, 1.5).StockThickness(), 5.0, 1e-9);
  LatheStockModel undercut({{{0, 15}, {40, 15}, 0.0},
                            {{40, 15}, {40, 12}, 0.0},
                            {{40, 12}, {46, 12}, 0.0},
                            {{46, 12}, {46, 15}, 0.0},
                            {{46, 15}, {60, 15}, 0.0},
                            {{60, 15}, {60, 0}, 0.0}},
                           {62, 17}, {-2, 17}, true, 1.5);
  EXPECT_NEAR(undercut.StockThickness(), 5.0, 1e-9);
  EXPECT_GT(undercut.ThickestAt(), 40.0);
  EXPECT_LT(undercut.ThickestAt(), 46.0);
  // A slanted stock line is as thick as it stands at its highest; a line
  // inside the part, or short of its free end, adds nothing.
  EXPECT_NEAR(LatheStockModel(Shaft(), {0, 16}, {60, 18}, true, 1.5).StockThickness(), 3.0, 0.01);
  EXPECT_NEAR(LatheStockModel(Shaft(), {-2, 14}, {50, 14}, true, 1.5).StockThickness(), 0.0, 1e-9);
  // A bore of radius 18 in a bar drilled to 8: 10 across the axis.
  EXPECT_NEAR(LatheStockModel({{{0, 18}, {70, 18}, 0.0}}, {-2, 8}, {70, 8}, false, 1.5).StockThickness(), 10.0, 1e-9);
  // Without a stock line, none.
  EXPECT_EQ(LatheStockModel(Shaft(), {0, 0}, {0, 0}, true, 1.5).StockThickness(), 0.0);
}

}  // namespace
