#include "platform/cad/dxf/writing/dxf_r2000_forms.h"

#include <algorithm>
#include <iterator>

namespace {

// From the DXF references of the file versions 2004 to 2018.
constexpr std::string_view kNewerRecords[] = {
    "ACAD_EVALUATION_GRAPH",
    "ACAD_TABLE",
    "ACDBDETAILVIEWSTYLE",
    "ACDBNAVISWORKSMODEL",
    "ACDBNAVISWORKSMODELDEF",
    "ACDBPERSSUBENTMANAGER",
    "ACDBSECTIONVIEWSTYLE",
    "ARC_DIMENSION",
    "CAMERA",
    "CELLSTYLEMAP",
    "DATALINK",
    "DBCOLOR",
    "DYNAMICBLOCKPURGEPREVENTER",
    "FIELD",
    "FIELDLIST",
    "GEODATA",
    "GEOMAPIMAGE",
    "GEOPOSITIONMARKER",
    "HELIX",
    "LARGE_RADIAL_DIMENSION",
    "LIGHT",
    "LIGHTLIST",
    "MATERIAL",
    "MESH",
    "MLEADERSTYLE",
    "MULTILEADER",
    "RENDERENVIRONMENT",
    "RENDERGLOBAL",
    "SCALE",
    "SECTIONOBJECT",
    "SECTION_MANAGER",
    "SECTION_SETTINGS",
    "SUN",
    "SUNSTUDY",
    "TABLECONTENT",
    "TABLEGEOMETRY",
    "TABLESTYLE",
    "VISUALSTYLE",
};

// Families named by a common beginning or ending: dynamic block parts, associative
// and history objects, point clouds, annotation scale data, surfaces, underlays and
// their definitions, render settings.
constexpr std::string_view kNewerPrefixes[] = {"ACDBASSOC", "ACSH_", "BLOCK", "POINTCLOUD", "ACDB_"};
constexpr std::string_view kNewerSuffixes[] = {"SURFACE", "UNDERLAY", "DEFINITION", "RENDERSETTINGS"};

}  // namespace

bool isNewerThanR2000Record(std::string_view dxfName) {
  if (std::find(std::begin(kNewerRecords), std::end(kNewerRecords), dxfName) != std::end(kNewerRecords)) return true;
  for (std::string_view prefix : kNewerPrefixes) {
    // BLOCK alone is the block boundary of every version.
    if (dxfName.size() > prefix.size() && dxfName.starts_with(prefix)) return true;
  }
  for (std::string_view suffix : kNewerSuffixes) {
    if (dxfName.ends_with(suffix)) return true;
  }
  return false;
}

const char* newerThanR2000Group(int code) {
  if (code >= 420 && code <= 427) return "true colour";
  if (code >= 430 && code <= 437) return "colour name";
  if (code >= 440 && code <= 447) return "transparency";
  return nullptr;
}

std::size_t utf8Characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}
