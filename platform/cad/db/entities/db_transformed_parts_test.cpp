#include "platform/cad/db/entities/db_transformed_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_circle.h"
#include "platform/cad/db/entities/db_ellipse.h"
#include "platform/cad/db/entities/db_entity_test_support_test.h"
#include "platform/cad/db/entities/db_hatch.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"

namespace {

AcGeMatrix3d scaling(double sx, double sy, double sz) {
  AcGeMatrix3d m;
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  m.entry[2][2] = sz;
  return m;
}

struct Parts {
  std::vector<std::unique_ptr<AcDbEntity>> owned;
  AcDbCurve* curve(int i) const { return AcDbCurve::cast(owned.at(static_cast<std::size_t>(i)).get()); }
};

Parts partsOf(const AcDbEntity& entity, const AcGeMatrix3d& xform, Acad::ErrorStatus expected = Acad::eOk) {
  AcDbVoidPtrArray raw;
  EXPECT_EQ(appendTransformedParts(entity, xform, raw), expected);
  Parts parts;
  for (void* part : raw) parts.owned.emplace_back(static_cast<AcDbEntity*>(part));
  return parts;
}

// Every sampled point of the source, transformed, lies on the image, and the ends meet.
void expectImage(const AcDbCurve& source, const AcDbCurve& image, const AcGeMatrix3d& xform) {
  double start = 0.0, end = 0.0;
  source.getStartParam(start);
  source.getEndParam(end);
  for (int k = 0; k <= 16; ++k) {
    AcGePoint3d p, onImage;
    source.getPointAtParam(start + (end - start) * k / 16.0, p);
    ASSERT_EQ(image.getClosestPointTo(xform * p, onImage), Acad::eOk);
    EXPECT_LT(onImage.distanceTo(xform * p), 1e-9) << "sample " << k;
  }
  if (!source.isClosed()) {
    AcGePoint3d a, b;
    source.getStartPoint(a);
    image.getStartPoint(b);
    EXPECT_POINT_NEAR(b, xform * a, 1e-9);
    source.getEndPoint(a);
    image.getEndPoint(b);
    EXPECT_POINT_NEAR(b, xform * a, 1e-9);
  }
}

TEST(TransformedParts, CirclesAndArcsScaledUnevenlyBecomeEllipses) {
  const AcGeMatrix3d stretch = AcGeMatrix3d::translation(AcGeVector3d(5, 6, 0)) * scaling(2, 1, 1);
  const AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 3.0);
  Parts parts = partsOf(circle, stretch);
  ASSERT_EQ(parts.owned.size(), 1u);
  const auto* ellipse = AcDbEllipse::cast(parts.curve(0));
  ASSERT_NE(ellipse, nullptr);
  EXPECT_NEAR(ellipse->radiusRatio(), 0.5, 1e-12);
  EXPECT_NEAR(ellipse->majorAxis().length(), 6.0, 1e-12);
  expectImage(circle, *ellipse, stretch);

  // Mirrored as well, and running over the quadrant boundaries.
  const AcGeMatrix3d mirrored = scaling(-2, 1, 1);
  const AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0, 5.5, 1.0);
  parts = partsOf(arc, mirrored);
  ASSERT_EQ(parts.owned.size(), 1u);
  ASSERT_NE(AcDbEllipse::cast(parts.curve(0)), nullptr);
  expectImage(arc, *parts.curve(0), mirrored);

  // Stretched only along the normal, the arc stays round.
  parts = partsOf(arc, scaling(1, 1, 3));
  ASSERT_EQ(parts.owned.size(), 1u);
  const auto* round = AcDbArc::cast(parts.curve(0));
  ASSERT_NE(round, nullptr);
  EXPECT_NEAR(round->radius(), 2.0, 1e-12);
  expectImage(arc, *round, scaling(1, 1, 3));

  const AcDbEllipse tilted(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(3, 3, 0), 0.5, 0.3, 2.0);
  parts = partsOf(tilted, scaling(1, 4, 1));
  ASSERT_EQ(parts.owned.size(), 1u);
  expectImage(tilted, *parts.curve(0), scaling(1, 4, 1));
}

TEST(TransformedParts, PolylinesWithArcsGiveTheirPiecesAndTextsTakeTheStretch) {
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  pline.addVertexAt(1, AcGePoint2d(4, 0), 1.0);
  pline.addVertexAt(2, AcGePoint2d(4, 4));
  pline.setColorIndex(2);
  const AcGeMatrix3d stretch = scaling(1, 3, 1);
  Parts parts = partsOf(pline, stretch);
  ASSERT_EQ(parts.owned.size(), 2u);
  EXPECT_NE(AcDbLine::cast(parts.curve(0)), nullptr);
  EXPECT_NE(AcDbEllipse::cast(parts.curve(1)), nullptr);
  EXPECT_EQ(parts.owned[1]->colorIndex(), 2);
  expectImage(AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)), *parts.curve(0), stretch);

  // Scaled alike within its plane (a block scaled in X and Y only), it stays whole.
  parts = partsOf(pline, scaling(0.5, 0.5, 1));
  ASSERT_EQ(parts.owned.size(), 1u);
  ASSERT_NE(AcDbPolyline::cast(parts.curve(0)), nullptr);
  double area = 0.0;
  parts.curve(0)->getArea(area);
  double before = 0.0;
  pline.getArea(before);
  EXPECT_NEAR(area, before / 4.0, 1e-12);

  AcDbText text(AcGePoint3d(1, 2, 0), "M8", AcDbObjectId::kNull, 2.5, 0.0);
  parts = partsOf(text, scaling(2, 1, 1));
  ASSERT_EQ(parts.owned.size(), 1u);
  const auto* wide = AcDbText::cast(parts.owned[0].get());
  EXPECT_NEAR(wide->height(), 2.5, 1e-12);
  EXPECT_NEAR(wide->widthFactor(), 2.0, 1e-12);
  EXPECT_POINT_NEAR(wide->position(), AcGePoint3d(2, 2, 0), 1e-12);
  parts = partsOf(text, scaling(1, 3, 1));
  const auto* tall = AcDbText::cast(parts.owned[0].get());
  EXPECT_NEAR(tall->height(), 7.5, 1e-12);
  EXPECT_NEAR(tall->widthFactor(), 1.0 / 3.0, 1e-12);
}

TEST(TransformedParts, WhatCannotFollowIsRefusedAndNothingIsGiven) {
  AcDbHatch hatch;
  hatch.setPattern(AcDbHatch::kPreDefined, "SOLID");
  AcGePoint2dArray corners;
  corners.append(AcGePoint2d(0, 0));
  corners.append(AcGePoint2d(1, 0));
  corners.append(AcGePoint2d(1, 1));
  AcGeDoubleArray bulges;
  bulges.append(0.0);
  bulges.append(0.0);
  bulges.append(0.0);
  hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, corners, bulges);
  AcDbVoidPtrArray parts;
  EXPECT_EQ(appendTransformedParts(hatch, scaling(2, 1, 1), parts), Acad::eCannotScaleNonUniformly);
  EXPECT_EQ(parts.length(), 0);
  // A projection flattens a circle into a line: no ellipse of it.
  const AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  EXPECT_EQ(appendTransformedParts(circle, scaling(1, 0, 1), parts), Acad::eCannotScaleNonUniformly);
  EXPECT_EQ(parts.length(), 0);
}

}  // namespace
