#include "platform/cad/db/entities/db_solid.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/cad/db/entities/db_entity_test_support_test.h"
#include "platform/cad/db/entities/db_face.h"

namespace {

TEST(PlaneQuads, SolidCornersReadInTheirPlaneAndFollowTransforms) {
  // Face down: the corners of the file are (-x, y, -z) of the world's.
  AcDbDatabase db;
  DxfItemFiler in({DxfItem::makeText(100, "AcDbEntity"), DxfItem::makeText(8, "0"), DxfItem::makeText(100, "AcDbTrace"),
                   DxfItem::makePoint(10, -1, 0, -2), DxfItem::makePoint(11, -3, 0, -2),
                   DxfItem::makePoint(12, -1, 1, -2), DxfItem::makeReal(39, 0.5), DxfItem::makePoint(210, 0, 0, -1)},
                  &db);
  AcDbSolid solid;
  ASSERT_EQ(solid.dxfIn(&in), Acad::eOk) << in.errorMessage();
  AcGePoint3d p;
  solid.getPointAt(1, p);
  EXPECT_POINT_NEAR(p, AcGePoint3d(3, 0, 2), 0.0);
  solid.getPointAt(3, p);  // a triangle: the fourth corner is the third
  EXPECT_POINT_NEAR(p, AcGePoint3d(1, 1, 2), 0.0);
  EXPECT_EQ(solid.getPointAt(4, p), Acad::eInvalidIndex);

  auto copy = dxfCopy(solid, &db);
  copy->getPointAt(1, p);
  EXPECT_POINT_NEAR(p, AcGePoint3d(3, 0, 2), 1e-12);
  EXPECT_EQ(copy->thickness(), 0.5);

  // Stretched unevenly and moved: the corners go along, the extrusion with the plane.
  AcGeMatrix3d stretch = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1));
  stretch.entry[0][0] = 2.0;
  stretch.entry[2][2] = 3.0;
  ASSERT_EQ(copy->transformBy(stretch), Acad::eOk);
  copy->getPointAt(1, p);
  EXPECT_POINT_NEAR(p, AcGePoint3d(6, 0, 7), 1e-12);
  EXPECT_NEAR(copy->thickness(), 1.5, 1e-12);
  AcDbExtents extents;
  copy->getGeomExtents(extents);
  EXPECT_NEAR(extents.minPoint().z, 5.5, 1e-12);  // extruded down, along the normal
}

TEST(PlaneQuads, FacesKeepTheirHiddenEdges) {
  AcDbDatabase db;
  AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(0, 1, 1), true, false);
  auto copy = dxfCopy(face, &db);
  Adesk::Boolean visible = true;
  copy->isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);
  copy->isEdgeVisibleAt(2, visible);
  EXPECT_TRUE(visible);
  AcGePoint3d p;
  copy->getVertexAt(2, p);
  EXPECT_POINT_NEAR(p, AcGePoint3d(1, 1, 1), 0.0);
  ASSERT_EQ(copy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1))), Acad::eOk);
  copy->getVertexAt(2, p);
  EXPECT_POINT_NEAR(p, AcGePoint3d(1, 1, 2), 0.0);
}

}  // namespace
