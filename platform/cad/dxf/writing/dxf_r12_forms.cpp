#include "platform/cad/dxf/writing/dxf_r12_forms.h"

namespace {

// Lists of codes end at the first 0 (a code no list holds).
using Codes = short[20];

struct Form {
  std::string_view name;
  bool entity;
  Codes values;  // codes written as they are
  Codes blockNames;
};

// From the DXF R12 reference. Entities also take the common codes below.
const Form kForms[] = {
    {"LINE", true, {10, 20, 30, 11, 21, 31}, {}},
    {"POINT", true, {10, 20, 30}, {}},
    {"CIRCLE", true, {10, 20, 30, 40}, {}},
    {"ARC", true, {10, 20, 30, 40, 50, 51}, {}},
    {"TEXT", true, {1, 10, 20, 30, 11, 21, 31, 40, 41, 50, 51, 71, 72, 73}, {}},
    {"ATTDEF", true, {1, 2, 3, 10, 20, 30, 11, 21, 31, 40, 41, 50, 51, 70, 71, 72, 73, 74}, {}},
    {"ATTRIB", true, {1, 2, 10, 20, 30, 11, 21, 31, 40, 41, 50, 51, 70, 71, 72, 73, 74}, {}},
    {"INSERT", true, {10, 20, 30, 41, 42, 43, 44, 45, 50, 66, 70, 71}, {2}},
    {"SOLID", true, {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}, {}},
    {"TRACE", true, {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}, {}},
    {"3DFACE", true, {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, 70}, {}},
    {"POLYLINE", true, {10, 20, 30, 40, 41, 66, 70, 71, 72, 73, 74, 75}, {}},
    {"VERTEX", true, {10, 20, 30, 40, 41, 42, 50, 70, 71, 72, 73, 74}, {}},
    {"SEQEND", true, {}, {}},
    {"LTYPE", false, {70, 3, 72, 73, 40, 49}, {}},
    {"LAYER", false, {70, 62}, {}},
    {"STYLE", false, {70, 40, 41, 50, 71, 42, 3, 4}, {}},
};

constexpr short kCommonValues[] = {38, 39, 62, 67, 210, 220, 230};

const Form* formOf(std::string_view name) {
  for (const Form& form : kForms) {
    if (form.name == name) return &form;
  }
  return nullptr;
}

bool among(const Codes& codes, int code) {
  for (short listed : codes) {
    if (listed == 0) return false;
    if (listed == code) return true;
  }
  return false;
}

}  // namespace

bool hasR12Form(std::string_view recordName) { return formOf(recordName) != nullptr; }

R12Group r12GroupOf(std::string_view recordName, int code) {
  const Form* form = formOf(recordName);
  if (form == nullptr) return R12Group::kNone;
  if (among(form->values, code)) return R12Group::kValue;
  if (among(form->blockNames, code)) return R12Group::kBlock;
  if (!form->entity) {
    if (code == 2) return R12Group::kOwnName;
    if (code == 6 && recordName == "LAYER") return R12Group::kLinetype;
    return R12Group::kNone;
  }
  switch (code) {
    case 8:
      return R12Group::kLayer;
    case 6:
      return R12Group::kLinetype;
    case 7:
      return R12Group::kStyle;
    default:
      break;
  }
  for (short common : kCommonValues) {
    if (common == code) return R12Group::kValue;
  }
  return R12Group::kNone;
}
