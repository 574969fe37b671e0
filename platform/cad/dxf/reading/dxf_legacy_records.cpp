#include "platform/cad/dxf/reading/dxf_legacy_records.h"

#include <algorithm>
#include <optional>

#include "platform/cad/dxf/reading/dxf_structure.h"

namespace {

// One part of a record: its marker and the codes it holds; the part that takes the
// rest holds every code no other part names.
struct Part {
  const char* marker;
  std::vector<short> codes;
  bool rest = false;
};

DxfItem marker(const char* name) { return DxfItem::makeText(AcDb::kDxfSubclass, name); }

// The groups before any part: handle, groups in braces, owner and extension dictionary.
std::size_t leadingGroups(const std::vector<DxfItem>& items) {
  std::size_t i = 0;
  bool inBraces = false;
  for (; i < items.size(); ++i) {
    const short code = items[i].code;
    if (code == 102) {
      inBraces = !items[i].text.empty() && items[i].text.front() == '{';
    } else if (!inBraces && code != 5 && code != 105 && code != 330 && code != 360) {
      break;
    }
  }
  return i;
}

// Proxy graphics (310, its size in the 92 before it) are common data too; a 92 of
// another meaning (a hatch's) stays with its kind.
bool isCommonEntityCode(const std::vector<DxfItem>& body, std::size_t at) {
  const short code = body[at].code;
  if (code == 92) return at + 1 < body.size() && body[at + 1].code == 310;
  switch (code) {
    case 6:
    case 8:
    case 48:
    case 60:
    case 62:
    case 67:
    case 284:
    case 310:
    case 347:
    case 348:
    case 370:
    case 390:
    case 420:
    case 430:
    case 440:
      return true;
    default:
      return false;
  }
}

// The record split into its leading groups, the groups of its parts (markers dropped)
// and its extended data.
struct Split {
  std::vector<DxfItem> lead, body, xdata;
};

Split split(std::vector<DxfItem>& items) {
  Split parts;
  const std::size_t lead = leadingGroups(items);
  const auto xdata = std::find_if(items.begin() + static_cast<long>(lead), items.end(),
                                  [](const DxfItem& item) { return item.code == AcDb::kDxfRegAppName; });
  for (auto it = items.begin(); it != items.end(); ++it) {
    std::vector<DxfItem>* to = it < items.begin() + static_cast<long>(lead) ? &parts.lead
                               : it < xdata                                 ? &parts.body
                                                                            : &parts.xdata;
    if (to == &parts.body && it->code == AcDb::kDxfSubclass) continue;
    // Before R13 the handle may stand anywhere; it goes first.
    if (to == &parts.body && it->code == 5) {
      parts.lead.insert(parts.lead.begin(), std::move(*it));
      continue;
    }
    to->push_back(std::move(*it));
  }
  items.clear();
  return parts;
}

void append(std::vector<DxfItem>& to, std::vector<DxfItem>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

std::int64_t valueOf(const std::vector<DxfItem>& body, short code) {
  for (const DxfItem& item : body) {
    if (item.code == code) return item.integer;
  }
  return 0;
}

// The form of the vertices of a POLYLINE with those flags, as vertex flags.
std::int64_t vertexFlagsOf(std::int64_t polylineFlags) {
  if ((polylineFlags & 8) != 0) return 32;
  if ((polylineFlags & 16) != 0) return 64;
  if ((polylineFlags & 64) != 0) return 128 | 64;
  return 0;
}

// The parts of an R2000 entity of that kind, its groups deciding among forms: the
// flags (70) of a polyline, vertex or dimension (a vertex without a form takes its
// polyline's), the columns and rows (70, 71) of an insert. Nothing for a kind not listed.
std::optional<std::vector<Part>> entityParts(std::string_view kind, const std::vector<DxfItem>& body,
                                             std::int64_t ownerFlags) {
  std::int64_t flags = valueOf(body, 70);
  static constexpr std::pair<std::string_view, const char*> kOnePart[] = {
      {"LINE", "AcDbLine"},       {"POINT", "AcDbPoint"},           {"CIRCLE", "AcDbCircle"},
      {"TRACE", "AcDbTrace"},     {"SOLID", "AcDbTrace"},           {"3DFACE", "AcDbFace"},
      {"SHAPE", "AcDbShape"},     {"VIEWPORT", "AcDbViewport"},
      {"ELLIPSE", "AcDbEllipse"}, {"LWPOLYLINE", "AcDbPolyline"},   {"SPLINE", "AcDbSpline"},
      {"RAY", "AcDbRay"},         {"XLINE", "AcDbXline"},           {"MTEXT", "AcDbMText"},
      {"HATCH", "AcDbHatch"}};
  for (const auto& [name, part] : kOnePart) {
    if (kind == name) return std::vector<Part>{{part, {}, true}};
  }
  if (kind == "INSERT") {
    // An insert of several columns or rows is the other kind of block reference.
    const bool array = valueOf(body, 70) > 1 || valueOf(body, 71) > 1;
    return std::vector<Part>{{array ? "AcDbMInsertBlock" : "AcDbBlockReference", {}, true}};
  }
  if (kind == "ARC") return std::vector<Part>{{"AcDbCircle", {}, true}, {"AcDbArc", {50, 51}}};
  if (kind == "TEXT") return std::vector<Part>{{"AcDbText", {}, true}, {"AcDbText", {73}}};
  if (kind == "ATTDEF") {
    return std::vector<Part>{{"AcDbText", {}, true}, {"AcDbAttributeDefinition", {2, 3, 70, 73, 74, 280}}};
  }
  if (kind == "ATTRIB") return std::vector<Part>{{"AcDbText", {}, true}, {"AcDbAttribute", {2, 70, 73, 74, 280}}};
  if (kind == "SEQEND") return std::vector<Part>{};
  if (kind == "POLYLINE") {
    const char* part = (flags & 8) != 0    ? "AcDb3dPolyline"
                       : (flags & 16) != 0 ? "AcDbPolygonMesh"
                       : (flags & 64) != 0 ? "AcDbPolyFaceMesh"
                                           : "AcDb2dPolyline";
    return std::vector<Part>{{part, {}, true}};
  }
  if (kind == "VERTEX") {
    if ((flags & 128) != 0 && (flags & 64) == 0) return std::vector<Part>{{"AcDbFaceRecord", {}, true}};
    if ((flags & (32 | 64 | 128)) == 0) flags |= vertexFlagsOf(ownerFlags);
    const char* part = (flags & 32) != 0    ? "AcDb3dPolylineVertex"
                       : (flags & 128) != 0 ? "AcDbPolyFaceMeshVertex"
                       : (flags & 64) != 0  ? "AcDbPolygonMeshVertex"
                                            : "AcDb2dVertex";
    return std::vector<Part>{{"AcDbVertex", {}}, {part, {}, true}};
  }
  if (kind == "DIMENSION") {
    std::vector<Part> parts = {{"AcDbDimension", {}, true}};
    switch (flags & 15) {
      case 0:
        parts.push_back({"AcDbAlignedDimension", {13, 14, 50}});
        parts.push_back({"AcDbRotatedDimension", {52}});
        break;
      case 1:
        parts.push_back({"AcDbAlignedDimension", {13, 14, 50}});
        break;
      case 2:
        parts.push_back({"AcDb2LineAngularDimension", {13, 14, 15, 16}});
        break;
      case 3:
        parts.push_back({"AcDbDiametricDimension", {15, 40}});
        break;
      case 4:
        parts.push_back({"AcDbRadialDimension", {15, 40}});
        break;
      case 5:
        parts.push_back({"AcDb3PointAngularDimension", {13, 14, 15, 16}});
        break;
      case 6:
        parts.push_back({"AcDbOrdinateDimension", {13, 14}});
        break;
      default:
        break;
    }
    return parts;
  }
  return std::nullopt;
}

// Points without a z take the elevation, which R12 wrote apart (38).
void applyElevation(std::vector<DxfItem>& body) {
  const auto elevation = std::find_if(body.begin(), body.end(), [](const DxfItem& item) { return item.code == 38; });
  if (elevation == body.end()) return;
  const double z = elevation->reals[0];
  body.erase(elevation);
  for (DxfItem& item : body) {
    if (item.kind == AcDb::kDxfValuePoint && item.dimensions == 2 && item.code < 20) {
      item.reals[2] = z;
      item.dimensions = 3;
    }
  }
}

}  // namespace

bool lacksSubclassMarkers(const std::vector<DxfItem>& items) {
  return std::none_of(items.begin(), items.end(), [](const DxfItem& item) { return item.code == AcDb::kDxfSubclass; });
}

void addTableMarkers(std::vector<DxfItem>& items) {
  Split parts = split(items);
  items = std::move(parts.lead);
  items.push_back(marker("AcDbSymbolTable"));
  append(items, parts.body);
  append(items, parts.xdata);
}

void addTableRecordMarkers(std::string_view table, std::vector<DxfItem>& items) {
  Split parts = split(items);
  items = std::move(parts.lead);
  items.push_back(marker("AcDbSymbolTableRecord"));
  items.push_back(marker(std::string(tableRecordSubclass(table)).c_str()));
  append(items, parts.body);
  append(items, parts.xdata);
}

bool lacksOwnParts(const std::vector<DxfItem>& items) {
  constexpr std::string_view kEntityPart = "AcDbEntity";
  return std::all_of(items.begin(), items.end(),
                     [&](const DxfItem& item) { return item.code != AcDb::kDxfSubclass || item.text == kEntityPart; });
}

bool addEntityMarkers(std::string_view kind, std::vector<DxfItem>& items, std::int64_t ownerFlags) {
  if (!entityParts(kind, {}, 0)) return false;
  Split parts = split(items);
  applyElevation(parts.body);
  const std::vector<Part> kindParts = *entityParts(kind, parts.body, ownerFlags);
  std::vector<std::vector<DxfItem>> held(kindParts.size());
  std::vector<DxfItem> common;
  for (std::size_t at = 0; at < parts.body.size(); ++at) {
    DxfItem& item = parts.body[at];
    if (isCommonEntityCode(parts.body, at)) {
      common.push_back(std::move(item));
      continue;
    }
    std::size_t to = kindParts.size();
    for (std::size_t p = 0; p < kindParts.size() && to == kindParts.size(); ++p) {
      const auto& codes = kindParts[p].codes;
      if (std::find(codes.begin(), codes.end(), item.code) != codes.end()) to = p;
    }
    for (std::size_t p = 0; p < kindParts.size() && to == kindParts.size(); ++p) {
      if (kindParts[p].rest) to = p;
    }
    // A SEQEND has no part for other groups: they stay with the common ones.
    (to < kindParts.size() ? held[to] : common).push_back(std::move(item));
  }
  items = std::move(parts.lead);
  items.push_back(marker("AcDbEntity"));
  append(items, common);
  for (std::size_t p = 0; p < kindParts.size(); ++p) {
    items.push_back(marker(kindParts[p].marker));
    append(items, held[p]);
  }
  append(items, parts.xdata);
  return true;
}
