#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/cad/db/db_object_iterator.h"
#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_entity_test_support_test.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/ge/ge_plane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 20 x 10 slot: two straight sides and two half circles of radius 5, at elevation 3.
std::unique_ptr<AcDb2dPolyline> slot() {
  auto pline = std::make_unique<AcDb2dPolyline>();
  pline->setElevation(3.0);
  pline->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 3)));
  pline->appendVertex(new AcDb2dVertex(AcGePoint3d(20, 0, 3), 1.0));
  pline->appendVertex(new AcDb2dVertex(AcGePoint3d(20, 10, 3)));
  pline->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 10, 3), 1.0, 2.0, 4.0));
  pline->makeClosed();
  return pline;
}

TEST(Polyline2d, TheCurveRunsThroughTheVerticesWithTheirBulges) {
  auto pline = slot();
  double area = 0.0;
  ASSERT_EQ(pline->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 200.0 + kPi * 25.0, 1e-9);
  double length = 0.0;
  ASSERT_EQ(pline->length(length), Acad::eOk);
  EXPECT_NEAR(length, 40.0 + 2.0 * kPi * 5.0, 1e-9);
  double end = 0.0;
  ASSERT_EQ(pline->getEndParam(end), Acad::eOk);
  EXPECT_EQ(end, 4.0);
  AcGePoint3d p;
  ASSERT_EQ(pline->getPointAtParam(1.5, p), Acad::eOk);  // the far end of the right half circle
  EXPECT_POINT_NEAR(p, AcGePoint3d(25, 5, 3), 1e-9);
  ASSERT_EQ(pline->getClosestPointTo(AcGePoint3d(10, -4, 0), p), Acad::eOk);
  EXPECT_POINT_NEAR(p, AcGePoint3d(10, 0, 3), 1e-9);
  AcDbExtents extents;
  ASSERT_EQ(pline->getGeomExtents(extents), Acad::eOk);
  EXPECT_POINT_NEAR(extents.minPoint(), AcGePoint3d(-5, 0, 3), 1e-9);
  EXPECT_POINT_NEAR(extents.maxPoint(), AcGePoint3d(25, 10, 3), 1e-9);
  EXPECT_TRUE(pline->isClosed());

  AcDbVoidPtrArray pieces;
  pline->setColorIndex(3);
  ASSERT_EQ(pline->explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 4);
  int arcs = 0;
  for (void* piece : pieces) {
    std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
    EXPECT_EQ(entity->colorIndex(), 3);
    if (const auto* arc = AcDbArc::cast(entity.get())) {
      ++arcs;
      EXPECT_NEAR(arc->radius(), 5.0, 1e-12);
      EXPECT_NEAR(arc->center().z, 3.0, 1e-12);
    } else {
      EXPECT_NE(AcDbLine::cast(entity.get()), nullptr);
    }
  }
  EXPECT_EQ(arcs, 2);
}

TEST(Polyline2d, VerticesKeepEveryValueThroughCopiesAndDxf) {
  auto pline = slot();
  pline->setThickness(1.5);
  pline->setPolyType(AcDb::k2dFitCurvePoly);
  pline->setLinetypeGenerationOn();
  std::unique_ptr<AcDbObjectIterator> first(pline->newIterator());
  first->start();
  auto* vertex = AcDb2dVertex::cast(first->entity());
  vertex->setTangent(0.5);
  vertex->useTangent();

  AcDbDatabase db;
  auto check = [](const AcDb2dPolyline& copy) {
    EXPECT_TRUE(copy.isClosed());
    EXPECT_TRUE(copy.isLinetypeGenerationOn());
    EXPECT_EQ(copy.polyType(), AcDb::k2dFitCurvePoly);
    EXPECT_EQ(copy.elevation(), 3.0);
    EXPECT_EQ(copy.thickness(), 1.5);
    std::unique_ptr<AcDbObjectIterator> it(copy.newIterator());
    int index = 0;
    for (it->start(); !it->done(); it->step(), ++index) {
      const auto* v = AcDb2dVertex::cast(it->entity());
      ASSERT_NE(v, nullptr);
      if (index == 0) {
        EXPECT_TRUE(v->isTangentUsed());
        EXPECT_NEAR(v->tangent(), 0.5, 1e-12);
      }
      if (index == 1) {
        EXPECT_EQ(v->bulge(), 1.0);
      }
      if (index == 3) {
        EXPECT_EQ(v->startWidth(), 2.0);
        EXPECT_EQ(v->endWidth(), 4.0);
      }
    }
    EXPECT_EQ(index, 4);
  };
  check(*dwgCopy(*pline));

  // The POLYLINE's own groups; the vertices follow as records of their own.
  auto read = dxfCopy(*pline, &db);
  const std::vector<DxfItem> items = dxfItemsOf(*pline, &db);
  ASSERT_NE(findItem(items, 100, 2), nullptr);
  EXPECT_EQ(findItem(items, 100, 2)->text, "AcDb2dPolyline");
  EXPECT_EQ(findItem(items, 70)->integer, 1 + 2 + 128);
  EXPECT_TRUE(read->isClosed());
  EXPECT_EQ(read->polyType(), AcDb::k2dFitCurvePoly);
  EXPECT_EQ(read->elevation(), 3.0);
  std::unique_ptr<AcDbObjectIterator> it(pline->newIterator());
  for (it->start(); !it->done(); it->step()) {
    const auto* v = AcDb2dVertex::cast(it->entity());
    auto copy = dxfCopy(*v, &db);
    read->appendVertex(copy.release());
  }
  check(*read);
}

TEST(Polyline2d, VerticesReadWithoutWidthsTakeThePolylinesDefaults) {
  AcDbDatabase db;
  std::vector<DxfItem> items = {DxfItem::makeText(100, "AcDbEntity"),  DxfItem::makeText(8, "0"),
                                DxfItem::makeText(100, "AcDbVertex"),  DxfItem::makeText(100, "AcDb2dVertex"),
                                DxfItem::makePoint(10, 1.0, 2.0, 0.0), DxfItem::makeReal(41, 0.25),
                                DxfItem::makeInteger(91, 7),           DxfItem::makeInteger(70, 0)};
  DxfItemFiler in(items, &db);
  auto vertex = std::make_unique<AcDb2dVertex>();
  ASSERT_EQ(vertex->dxfIn(&in), Acad::eOk) << in.errorMessage();  // the vertex identifier of newer files is skipped
  AcDb2dPolyline pline;
  pline.setDefaultStartWidth(0.5);
  pline.setDefaultEndWidth(0.75);
  AcDb2dVertex* held = vertex.get();
  ASSERT_EQ(pline.appendVertex(vertex.release()), Acad::eOk);
  EXPECT_EQ(held->startWidth(), 0.5);
  EXPECT_EQ(held->endWidth(), 0.25);
  EXPECT_POINT_NEAR(held->position(), AcGePoint3d(1, 2, 0), 0.0);
}

TEST(Polyline2d, AFittedPolylineIsTheCurveThroughItsFitVertices) {
  // A spline-fit polyline as a file gives it: control points (16) and fit vertices (8).
  AcDbDatabase db;
  auto vertexItems = [](double x, double y, int flags) {
    return std::vector<DxfItem>{DxfItem::makeText(100, "AcDbEntity"), DxfItem::makeText(8, "0"),
                                DxfItem::makeText(100, "AcDbVertex"), DxfItem::makeText(100, "AcDb2dVertex"),
                                DxfItem::makePoint(10, x, y, 0.0),    DxfItem::makeInteger(70, flags)};
  };
  DxfItemFiler head({DxfItem::makeText(100, "AcDbEntity"), DxfItem::makeText(8, "0"),
                     DxfItem::makeText(100, "AcDb2dPolyline"), DxfItem::makeInteger(66, 1),
                     DxfItem::makePoint(10, 0, 0, 0), DxfItem::makeInteger(70, 4), DxfItem::makeInteger(75, 6)},
                    &db);
  AcDb2dPolyline pline;
  ASSERT_EQ(pline.dxfIn(&head), Acad::eOk);
  EXPECT_EQ(pline.polyType(), AcDb::k2dCubicSplinePoly);
  const double points[][3] = {{0, 0, 16}, {5, 10, 16}, {10, 0, 16}, {0, 0, 8}, {5, 4, 8}, {10, 0, 8}};
  for (const auto& p : points) {
    DxfItemFiler in(vertexItems(p[0], p[1], static_cast<int>(p[2])), &db);
    auto vertex = std::make_unique<AcDb2dVertex>();
    ASSERT_EQ(vertex->dxfIn(&in), Acad::eOk);
    pline.appendVertex(vertex.release());
  }
  double end = 0.0;
  pline.getEndParam(end);
  EXPECT_EQ(end, 2.0);
  AcGePoint3d p;
  pline.getPointAtParam(1.0, p);
  EXPECT_POINT_NEAR(p, AcGePoint3d(5, 4, 0), 0.0);

  AcDbPolyline lightweight;
  AcDbEntity* source = &pline;
  ASSERT_EQ(lightweight.convertFrom(source, false), Acad::eOk);
  EXPECT_EQ(lightweight.numVerts(), 3u);
  EXPECT_EQ(lightweight.convertFrom(source, true), Acad::eNotImplemented);
  AcDbLine line;
  AcDbEntity* other = &line;
  EXPECT_EQ(lightweight.convertFrom(other, false), Acad::eWrongObjectType);
}

TEST(Polyline2d, TransformsMoveThePlaneAndMirrorsTurnTheBulges) {
  auto pline = slot();
  ASSERT_EQ(pline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 4))), Acad::eOk);
  EXPECT_EQ(pline->elevation(), 7.0);
  AcGePoint3d p;
  pline->getStartPoint(p);
  EXPECT_POINT_NEAR(p, AcGePoint3d(1, 2, 7), 1e-12);

  ASSERT_EQ(pline->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  double area = 0.0;
  pline->getArea(area);
  EXPECT_NEAR(area, 4.0 * (200.0 + kPi * 25.0), 1e-6);
  std::unique_ptr<AcDbObjectIterator> it(pline->newIterator());
  it->start(true);
  EXPECT_EQ(AcDb2dVertex::cast(it->entity())->endWidth(), 8.0);  // widths scale along

  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  ASSERT_EQ(pline->transformBy(mirror), Acad::eOk);
  pline->getArea(area);
  EXPECT_NEAR(area, 4.0 * (200.0 + kPi * 25.0), 1e-6);  // the arcs still bulge outwards
  AcDbExtents extents;
  pline->getGeomExtents(extents);
  EXPECT_NEAR(extents.minPoint().x, -52.0, 1e-9);

  AcGeMatrix3d stretch;
  stretch.entry[0][0] = 2.0;
  EXPECT_EQ(pline->transformBy(stretch), Acad::eCannotScaleNonUniformly);
}

}  // namespace
