#include "platform/cad/dxf/reading/dxf_group_items.h"

#include <algorithm>
#include <array>

#include "platform/cad/dxf/dxf_number_text.h"
#include "platform/cad/dxf/dxf_string_codec.h"

namespace {

std::string quoted(std::string_view value) {
  std::string shown(value.substr(0, 40));
  return "'" + shown + (value.size() > 40 ? "...'" : "'");
}

bool fail(std::string& message, const DxfGroup& group, const std::string& what) {
  message = "line " + std::to_string(group.line + 1) + ": group code " + std::to_string(group.code) + " " + what;
  return false;
}

bool parseBinary(std::string_view text, std::vector<std::uint8_t>& bytes) {
  text = trimDxfBlanks(text);
  if (text.size() % 2 != 0) return false;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    std::uint64_t value = 0;
    if (!parseDxfHex(text.substr(i, 2), value)) return false;
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return true;
}

bool readCoordinate(const DxfGroup*& next, const DxfGroup* end, int code, double& value, bool& present,
                    std::string& message) {
  present = false;
  if (next == end || next->code != code) return true;
  if (!parseDxfReal(next->value, value)) return fail(message, *next, "needs a number, not " + quoted(next->value));
  present = true;
  ++next;
  return true;
}

// The kind of value of each group code, looked up once: it is asked for every group.
AcDb::DxfValueKind valueKind(int code) {
  static const auto kKinds = [] {
    std::array<AcDb::DxfValueKind, 1072> kinds{};
    for (int c = 0; c < static_cast<int>(kinds.size()); ++c) kinds[static_cast<std::size_t>(c)] = AcDb::dxfValueKind(c);
    return kinds;
  }();
  return code >= 0 && code < static_cast<int>(kKinds.size()) ? kKinds[static_cast<std::size_t>(code)]
                                                             : AcDb::dxfValueKind(code);
}

// A handle that is no number: what the repair puts there; false to leave the group out.
bool repairHandle(const DxfGroup& g, std::string_view text, const DxfHandleRepair& repair, DxfItem& item) {
  item.text = repair(g, text);
  return !item.text.empty();
}

// True when a group of that code stands in [next, end).
bool standsLater(const DxfGroup* next, const DxfGroup* end, int code) {
  return std::any_of(next, end, [code](const DxfGroup& group) { return group.code == code; });
}

// The groups with each x of a point followed by the first y and z after it: older
// writers put the coordinates of a point apart ("10 11 20 21").
std::vector<DxfGroup> joinCoordinates(const DxfGroup* begin, const DxfGroup* end) {
  std::vector<DxfGroup> joined;
  joined.reserve(static_cast<std::size_t>(end - begin));
  std::vector<bool> taken(static_cast<std::size_t>(end - begin), false);
  for (const DxfGroup* g = begin; g != end; ++g) {
    if (taken[static_cast<std::size_t>(g - begin)]) continue;
    joined.push_back(*g);
    if (valueKind(g->code) != AcDb::kDxfValuePoint) continue;
    for (int offset : {10, 20}) {
      for (const DxfGroup* other = g + 1; other != end; ++other) {
        if (other->code == g->code + offset && !taken[static_cast<std::size_t>(other - begin)]) {
          taken[static_cast<std::size_t>(other - begin)] = true;
          joined.push_back(*other);
          break;
        }
      }
    }
  }
  return joined;
}

// The item of group g; a point takes its y and z groups from next on. dropped: the
// group is left out (a handle the repair could not mend). scattered: the point's y
// stands further on.
bool fillItem(const DxfGroup& g, const DxfGroup*& next, const DxfGroup* end, DxfItem& item, std::string& message,
              const DxfHandleRepair* repair, bool& dropped, bool& scattered) {
  item.code = static_cast<short>(g.code);
  item.kind = valueKind(g.code);
  switch (item.kind) {
    case AcDb::kDxfValueString:
      if (dxfStringNeedsDecoding(g.value)) {
        item.text = decodeDxfString(g.value);
      } else {
        item.text.assign(g.value);
      }
      return true;
    case AcDb::kDxfValueHandle:
    case AcDb::kDxfValueObjectId: {
      std::uint64_t handle = 0;
      const std::string_view text = trimDxfBlanks(g.value);
      if (!text.empty() && !parseDxfHex(text, handle)) {
        if (repair == nullptr) return fail(message, g, "needs a handle, not " + quoted(g.value));
        dropped = !repairHandle(g, text, *repair, item);
        return true;
      }
      item.text.assign(text);
      return true;
    }
    case AcDb::kDxfValueReal:
      if (!parseDxfReal(g.value, item.reals[0])) return fail(message, g, "needs a number, not " + quoted(g.value));
      item.dimensions = 1;
      return true;
    case AcDb::kDxfValuePoint: {
      if (!parseDxfReal(g.value, item.reals[0])) return fail(message, g, "needs a number, not " + quoted(g.value));
      bool hasY = false, hasZ = false;
      if (!readCoordinate(next, end, g.code + 10, item.reals[1], hasY, message)) return false;
      if (!hasY) {
        scattered = standsLater(next, end, g.code + 10);
        return fail(message, g, "(x) is not followed by its y (" + std::to_string(g.code + 10) + ")");
      }
      if (!readCoordinate(next, end, g.code + 20, item.reals[2], hasZ, message)) return false;
      item.dimensions = hasZ ? 3 : 2;
      return true;
    }
    case AcDb::kDxfValueInt16:
    case AcDb::kDxfValueInt32:
    case AcDb::kDxfValueInt64:
    case AcDb::kDxfValueBool: {
      if (!parseDxfInteger(g.value, item.integer)) return fail(message, g, "needs an integer, not " + quoted(g.value));
      const bool fits = item.kind == AcDb::kDxfValueInt16   ? item.integer >= -32768 && item.integer <= 65535
                        : item.kind == AcDb::kDxfValueInt32 ? item.integer >= INT32_MIN && item.integer <= UINT32_MAX
                                                            : true;
      if (!fits) return fail(message, g, "has a value out of range: " + quoted(g.value));
      return true;
    }
    case AcDb::kDxfValueBinary:
      if (!parseBinary(g.value, item.bytes)) return fail(message, g, "needs hexadecimal bytes, not " + quoted(g.value));
      return true;
    case AcDb::kDxfValueUnknown:
      break;
  }
  message = "line " + std::to_string(g.line) + ": bad group code " + std::to_string(g.code);
  return false;
}

}  // namespace

namespace {

bool appendInOrder(const DxfGroup* begin, const DxfGroup* end, std::vector<DxfItem>& items, std::string& message,
                   std::vector<long>* lines, const DxfHandleRepair* repair, bool& scattered) {
  for (const DxfGroup* group = begin; group != end;) {
    const DxfGroup& g = *group++;
    if (g.code == 999) continue;  // comments
    // Built in place: a moved item costs as much as a parsed one.
    bool dropped = false;
    if (!fillItem(g, group, end, items.emplace_back(), message, repair, dropped, scattered)) {
      items.pop_back();
      return false;
    }
    if (dropped) {
      items.pop_back();
      continue;
    }
    if (lines != nullptr) lines->push_back(g.line);
  }
  return true;
}

}  // namespace

bool appendDxfItems(const DxfGroup* begin, const DxfGroup* end, std::vector<DxfItem>& items, std::string& message,
                    std::vector<long>* lines, const DxfHandleRepair* repair) {
  const std::size_t itemCount = items.size();
  const std::size_t lineCount = lines != nullptr ? lines->size() : 0;
  bool scattered = false;
  if (appendInOrder(begin, end, items, message, lines, repair, scattered)) return true;
  if (!scattered) return false;
  items.resize(itemCount);
  if (lines != nullptr) lines->resize(lineCount);
  const std::vector<DxfGroup> joined = joinCoordinates(begin, end);
  message.clear();
  return appendInOrder(joined.data(), joined.data() + joined.size(), items, message, lines, repair, scattered);
}
