// AcDbVertex: the common base of the vertices a polyline owns (a 2D polyline's
// AcDb2dVertex, a 3D polyline's AcDb3dPolylineVertex).
#pragma once

#include "platform/cad/db/entities/db_entity.h"

class AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);
  ~AcDbVertex() override;

 protected:
  AcDbVertex();
};
