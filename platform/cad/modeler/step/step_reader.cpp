#include "platform/cad/modeler/step/step_reader.h"

#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include "platform/cad/modeler/brep/brep_shape.h"
#include "platform/cad/modeler/db_3d_solid.h"
#include "platform/cad/modeler/db_body.h"

namespace {

void collect(const TopoDS_Shape& shape, std::vector<std::unique_ptr<AcDbEntity>>& entities) {
  for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) {
    auto solid = std::make_unique<AcDb3dSolid>();
    solid->setBrep(BrepShape{it.Current()});
    entities.push_back(std::move(solid));
  }
  for (TopExp_Explorer it(shape, TopAbs_SHELL, TopAbs_SOLID); it.More(); it.Next()) {
    auto body = std::make_unique<AcDbBody>();
    body->setBrep(BrepShape{it.Current()});
    entities.push_back(std::move(body));
  }
  for (TopExp_Explorer it(shape, TopAbs_FACE, TopAbs_SHELL); it.More(); it.Next()) {
    auto body = std::make_unique<AcDbBody>();
    body->setBrep(BrepShape{it.Current()});
    entities.push_back(std::move(body));
  }
}

}  // namespace

Acad::ErrorStatus cadmodelerReadStepShapes(const char* path, std::vector<std::unique_ptr<AcDbEntity>>& entities,
                                           std::string& message) {
  const std::string name = path;
  std::vector<std::unique_ptr<AcDbEntity>> made;
  try {
    STEPControl_Reader reader;
    if (reader.ReadFile(name.c_str()) != IFSelect_RetDone) {
      message = "\"" + name + "\" is damaged: it does not read as STEP";
      return Acad::eFilerError;
    }
    reader.TransferRoots();
    for (int i = 1; i <= reader.NbShapes(); ++i) collect(reader.Shape(i), made);
  } catch (const Standard_Failure& failure) {
    message = "\"" + name + "\" is damaged: " + failure.GetMessageString();
    return Acad::eFilerError;
  }
  if (made.empty()) {
    message = "\"" + name + "\" holds no solid, shell or face";
    return Acad::eInvalidInput;
  }
  entities = std::move(made);
  return Acad::eOk;
}
