#include "platform/cad/db/filing/dxf_subclass_layout.h"

#include <algorithm>
#include <utility>

namespace {

struct Part {
  const char* marker;
  std::vector<short> codes;
};
using Layout = std::vector<Part>;

// The groups of the common entity data (AcDbEntity) and those ahead of it.
constexpr short kEntityCodes[] = {6, 8, 38, 48, 60, 62, 67, 92, 284, 310, 347, 370, 390, 420, 430, 440};
constexpr short kLeadingCodes[] = {5, 105, 330, 360};

bool isOneOf(short code, const short* begin, const short* end) { return std::find(begin, end, code) != end; }

int flagsOf(const std::vector<DxfItem>& items, short code = 70) {
  for (const DxfItem& item : items) {
    if (item.code == code) return static_cast<int>(item.integer);
  }
  return 0;
}

const std::vector<short> kTextCodes = {1, 7, 10, 11, 39, 40, 41, 50, 51, 71, 72, 210};
const std::vector<short> kPolylineCodes = {10, 39, 40, 41, 66, 70, 71, 72, 73, 74, 75, 210};
const std::vector<short> kVertexCodes = {10, 40, 41, 42, 50, 70, 71, 72, 73, 74, 91};
const std::vector<short> kInsertCodes = {2, 10, 41, 42, 43, 44, 45, 50, 66, 70, 71, 210};
const std::vector<short> kDimensionCodes = {1, 2, 3, 10, 11, 12, 41, 42, 51, 53, 70, 71, 72, 210};
const std::vector<short> kAlignedCodes = {13, 14, 15, 16, 50, 52};

const Layout* fixedLayout(std::string_view name) {
  static const std::pair<std::string_view, Layout> kLayouts[] = {
      {"LINE", {{"AcDbLine", {10, 11, 39, 210}}}},
      {"POINT", {{"AcDbPoint", {10, 39, 50, 210}}}},
      {"CIRCLE", {{"AcDbCircle", {10, 39, 40, 210}}}},
      {"ARC", {{"AcDbCircle", {10, 39, 40, 210}}, {"AcDbArc", {50, 51}}}},
      {"SOLID", {{"AcDbTrace", {10, 11, 12, 13, 39, 210}}}},
      {"TRACE", {{"AcDbTrace", {10, 11, 12, 13, 39, 210}}}},
      {"3DFACE", {{"AcDbFace", {10, 11, 12, 13, 70}}}},
      {"SHAPE", {{"AcDbShape", {2, 10, 39, 40, 41, 50, 51, 210}}}},
      {"TEXT", {{"AcDbText", kTextCodes}, {"AcDbText", {73}}}},
      {"ATTDEF", {{"AcDbText", kTextCodes}, {"AcDbAttributeDefinition", {2, 3, 70, 73, 74, 280}}}},
      {"ATTRIB", {{"AcDbText", kTextCodes}, {"AcDbAttribute", {2, 70, 73, 74, 280}}}},
      {"VIEWPORT", {{"AcDbViewport", {}}}},
      {"SEQEND", {}},
  };
  for (const auto& [kind, layout] : kLayouts) {
    if (kind == name) return &layout;
  }
  return nullptr;
}

const Layout* insertLayout(const std::vector<DxfItem>& items) {
  static const Layout kSingle = {{"AcDbBlockReference", kInsertCodes}};
  static const Layout kArray = {{"AcDbMInsertBlock", kInsertCodes}};
  // An insert of several columns or rows is the other kind of block reference.
  return flagsOf(items, 70) > 1 || flagsOf(items, 71) > 1 ? &kArray : &kSingle;
}

const Layout* polylineLayout(const std::vector<DxfItem>& items) {
  static const Layout kPolyface = {{"AcDbPolyFaceMesh", kPolylineCodes}};
  static const Layout kMesh = {{"AcDbPolygonMesh", kPolylineCodes}};
  static const Layout k3d = {{"AcDb3dPolyline", kPolylineCodes}};
  static const Layout k2d = {{"AcDb2dPolyline", kPolylineCodes}};
  const int flags = flagsOf(items);
  return (flags & 64) != 0 ? &kPolyface : (flags & 16) != 0 ? &kMesh : (flags & 8) != 0 ? &k3d : &k2d;
}

const Layout* vertexLayout(const std::vector<DxfItem>& items) {
  static const Layout kFace = {{"AcDbVertex", {}}, {"AcDbFaceRecord", kVertexCodes}};
  static const Layout kPolyface = {{"AcDbVertex", {}}, {"AcDbPolyFaceMeshVertex", kVertexCodes}};
  static const Layout kMesh = {{"AcDbVertex", {}}, {"AcDbPolygonMeshVertex", kVertexCodes}};
  static const Layout k3d = {{"AcDbVertex", {}}, {"AcDb3dPolylineVertex", kVertexCodes}};
  static const Layout k2d = {{"AcDbVertex", {}}, {"AcDb2dVertex", kVertexCodes}};
  const int flags = flagsOf(items);
  if ((flags & 128) != 0) return (flags & 64) != 0 ? &kPolyface : &kFace;
  return (flags & 64) != 0 ? &kMesh : (flags & 32) != 0 ? &k3d : &k2d;
}

const Layout* dimensionLayout(const std::vector<DxfItem>& items) {
  static const Layout kLayouts[] = {
      {{"AcDbDimension", kDimensionCodes}, {"AcDbAlignedDimension", kAlignedCodes}, {"AcDbRotatedDimension", {}}},
      {{"AcDbDimension", kDimensionCodes}, {"AcDbAlignedDimension", kAlignedCodes}},
      {{"AcDbDimension", kDimensionCodes}, {"AcDb2LineAngularDimension", {13, 14, 15, 16}}},
      {{"AcDbDimension", kDimensionCodes}, {"AcDbDiametricDimension", {15, 40}}},
      {{"AcDbDimension", kDimensionCodes}, {"AcDbRadialDimension", {15, 40}}},
      {{"AcDbDimension", kDimensionCodes}, {"AcDb3PointAngularDimension", {13, 14, 15, 16}}},
      {{"AcDbDimension", kDimensionCodes}, {"AcDbOrdinateDimension", {13, 14}}},
  };
  const int type = flagsOf(items) & 7;
  return &kLayouts[std::min(type, 6)];
}

// The parts of R13's form of an R12 entity, after AcDbEntity; null for no entity of R12.
const Layout* layoutOf(std::string_view name, const std::vector<DxfItem>& items) {
  if (name == "INSERT") return insertLayout(items);
  if (name == "POLYLINE") return polylineLayout(items);
  if (name == "VERTEX") return vertexLayout(items);
  if (name == "DIMENSION") return dimensionLayout(items);
  return fixedLayout(name);
}

// The part a group of the kind's own goes into: the first that has its code, else the last.
std::size_t partOf(short code, const Layout& parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (std::find(parts[i].codes.begin(), parts[i].codes.end(), code) != parts[i].codes.end()) return i;
  }
  return parts.size() - 1;
}

}  // namespace

bool lacksSubclassMarkers(const std::vector<DxfItem>& items) {
  return std::none_of(items.begin(), items.end(), [](const DxfItem& item) { return item.code == 100; });
}

bool addSubclassMarkers(std::string_view dxfName, std::vector<DxfItem>& items) {
  if (!lacksSubclassMarkers(items)) return false;
  const Layout* layout = layoutOf(dxfName, items);
  if (layout == nullptr) return false;
  const Layout& parts = *layout;
  std::vector<DxfItem> leading;
  std::vector<DxfItem> entity;
  std::vector<std::vector<DxfItem>> own(parts.size());
  std::vector<DxfItem> xdata;
  bool inBraces = false;
  for (DxfItem& item : items) {
    const short code = item.code;
    if (!xdata.empty() || code == 1001) {
      xdata.push_back(std::move(item));
    } else if (code == 102 || inBraces) {
      // Application groups in braces stay together ahead of the entity data.
      if (code == 102) inBraces = item.text.rfind('{', 0) == 0;
      leading.push_back(std::move(item));
    } else if (isOneOf(code, std::begin(kLeadingCodes), std::end(kLeadingCodes))) {
      leading.push_back(std::move(item));
    } else if (parts.empty() || isOneOf(code, std::begin(kEntityCodes), std::end(kEntityCodes))) {
      entity.push_back(std::move(item));
    } else {
      own[partOf(code, parts)].push_back(std::move(item));
    }
  }
  std::vector<DxfItem> result;
  result.reserve(items.size() + parts.size() + 1);
  auto append = [&](std::vector<DxfItem>& from) {
    result.insert(result.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  append(leading);
  result.push_back(DxfItem::makeText(100, "AcDbEntity"));
  append(entity);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    result.push_back(DxfItem::makeText(100, parts[i].marker));
    append(own[i]);
  }
  append(xdata);
  items = std::move(result);
  return true;
}
