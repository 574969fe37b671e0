#include "platform/cad/dxf/writing/dxf_header_variables.h"

#include "platform/cad/db/db_database.h"
#include "platform/cad/dxf/writing/dxf_group_writer.h"

void writeDrawingHeaderVariables(DxfGroupWriter& out, const AcDbDatabase& db, const AcGePoint3d& extmin,
                                 const AcGePoint3d& extmax) {
  const AcGePoint3d insbase = db.insbase();
  out.plain(9, "$INSBASE");
  out.point(10, insbase.x, insbase.y, insbase.z);
  out.plain(9, "$EXTMIN");
  out.point(10, extmin.x, extmin.y, extmin.z);
  out.plain(9, "$EXTMAX");
  out.point(10, extmax.x, extmax.y, extmax.z);
  out.plain(9, "$LTSCALE");
  out.real(40, db.ltscale());
  out.plain(9, "$PDMODE");
  out.integer(70, db.pdmode());
  out.plain(9, "$PDSIZE");
  out.real(40, db.pdsize());
}
