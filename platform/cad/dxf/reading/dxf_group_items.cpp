#include "platform/cad/dxf/reading/dxf_group_items.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/cad/dxf/dxf_number_text.h"
#include "platform/cad/dxf/dxf_string_codec.h"

namespace {

std::string quoted(std::string_view value) {
  std::string shown(value.substr(0, 40));
  return "'" + shown + (value.size() > 40 ? "...'" : "'");
}

bool fail(std::string& message, const DxfGroup& group, const std::string& what) {
  message = dxfValuePlace(group) + ": group code " + std::to_string(group.code) + " " + what;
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
const std::array<AcDb::DxfValueKind, 1072> kKinds = [] {
  std::array<AcDb::DxfValueKind, 1072> kinds{};
  for (int c = 0; c < static_cast<int>(kinds.size()); ++c) kinds[static_cast<std::size_t>(c)] = AcDb::dxfValueKind(c);
  return kinds;
}();

inline AcDb::DxfValueKind valueKind(int code) {
  return code >= 0 && code < static_cast<int>(kKinds.size()) ? kKinds[static_cast<std::size_t>(code)]
                                                             : AcDb::dxfValueKind(code);
}

// True when a group of that code stands in [next, end).
bool standsLater(const DxfGroup* next, const DxfGroup* end, int code) {
  return std::any_of(next, end, [code](const DxfGroup& group) { return group.code == code; });
}

// The groups with each x of a point followed by the first y and z after it: older
// writers put the coordinates of a point apart ("10 11 20 21"). Each code's groups are
// walked once, so a record of any length takes one pass.
std::vector<DxfGroup> joinCoordinates(const DxfGroup* begin, const DxfGroup* end) {
  const std::size_t count = static_cast<std::size_t>(end - begin);
  std::unordered_map<int, std::vector<std::size_t>> byCode;  // positions of each code
  for (std::size_t i = 0; i < count; ++i) byCode[begin[i].code].push_back(i);
  std::unordered_map<int, std::size_t> next;  // the first position of each code not yet passed
  std::vector<bool> taken(count, false);
  std::vector<DxfGroup> joined;
  joined.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (taken[i]) continue;
    joined.push_back(begin[i]);
    if (valueKind(begin[i].code) != AcDb::kDxfValuePoint) continue;
    for (int offset : {10, 20}) {
      const int code = begin[i].code + offset;
      const auto positions = byCode.find(code);
      if (positions == byCode.end()) continue;
      std::size_t& at = next[code];
      while (at < positions->second.size() && (positions->second[at] < i || taken[positions->second[at]])) ++at;
      if (at == positions->second.size()) continue;
      taken[positions->second[at]] = true;
      joined.push_back(begin[positions->second[at]]);
    }
  }
  return joined;
}

enum class Filled { kYes, kNo, kNotAHandle };

// The item of group g; a point takes its y and z groups from next on. A handle that is
// no number is left to the caller.
Filled fillItem(const DxfGroup& g, const DxfGroup*& next, const DxfGroup* end, DxfItem& item, std::string& message) {
  const auto failed = [&](const std::string& what) {
    fail(message, g, what);
    return Filled::kNo;
  };
  item.code = static_cast<short>(g.code);
  item.kind = valueKind(g.code);
  switch (item.kind) {
    case AcDb::kDxfValueString:
      if (dxfStringNeedsDecoding(g.value)) {
        item.text = decodeDxfString(g.value);
      } else {
        item.text.assign(g.value);
      }
      return Filled::kYes;
    case AcDb::kDxfValueHandle:
    case AcDb::kDxfValueObjectId: {
      std::uint64_t handle = 0;
      const std::string_view text = trimDxfBlanks(g.value);
      if (!text.empty() && !parseDxfHex(text, handle)) return Filled::kNotAHandle;
      item.text.assign(text);
      return Filled::kYes;
    }
    case AcDb::kDxfValueReal:
      if (!parseDxfReal(g.value, item.reals[0])) return failed("needs a number, not " + quoted(g.value));
      item.dimensions = 1;
      return Filled::kYes;
    case AcDb::kDxfValuePoint: {
      if (!parseDxfReal(g.value, item.reals[0])) return failed("needs a number, not " + quoted(g.value));
      bool hasY = false, hasZ = false;
      if (!readCoordinate(next, end, g.code + 10, item.reals[1], hasY, message)) return Filled::kNo;
      if (!hasY) return failed("(x) is not followed by its y (" + std::to_string(g.code + 10) + ")");
      if (!readCoordinate(next, end, g.code + 20, item.reals[2], hasZ, message)) return Filled::kNo;
      item.dimensions = hasZ ? 3 : 2;
      return Filled::kYes;
    }
    case AcDb::kDxfValueInt16:
    case AcDb::kDxfValueInt32:
    case AcDb::kDxfValueInt64:
    case AcDb::kDxfValueBool: {
      if (!parseDxfInteger(g.value, item.integer)) return failed("needs an integer, not " + quoted(g.value));
      const bool fits = item.kind == AcDb::kDxfValueInt16   ? item.integer >= -32768 && item.integer <= 65535
                        : item.kind == AcDb::kDxfValueInt32 ? item.integer >= INT32_MIN && item.integer <= UINT32_MAX
                                                            : true;
      if (!fits) return failed("has a value out of range: " + quoted(g.value));
      return Filled::kYes;
    }
    case AcDb::kDxfValueBinary:
      if (!parseBinary(g.value, item.bytes)) return failed("needs hexadecimal bytes, not " + quoted(g.value));
      return Filled::kYes;
    case AcDb::kDxfValueUnknown:
      break;
  }
  message = dxfPlace(g.line) + ": bad group code " + std::to_string(g.code);
  return Filled::kNo;
}

bool appendInOrder(const DxfGroup* begin, const DxfGroup* end, std::vector<DxfItem>& items, std::string& message,
                   std::vector<long>* lines, const DxfHandleRepair* repair, bool& scattered) {
  for (const DxfGroup* group = begin; group != end;) {
    const DxfGroup& g = *group++;
    if (g.code == 999) continue;  // comments
    // Built in place: a moved item costs as much as a parsed one. Copied from a blank
    // one: its members are set one by one, where a new one is cleared as a block, which
    // the processor starts slowly.
    static const DxfItem kBlank;
    DxfItem& item = items.emplace_back(kBlank);
    const Filled filled = fillItem(g, group, end, item, message);
    if (filled == Filled::kNotAHandle && repair != nullptr) {
      item.text = (*repair)(g, trimDxfBlanks(g.value));
      if (item.text.empty()) {
        items.pop_back();  // nothing to point at
        continue;
      }
    } else if (filled != Filled::kYes) {
      if (filled == Filled::kNotAHandle) fail(message, g, "needs a handle, not " + quoted(g.value));
      scattered = valueKind(g.code) == AcDb::kDxfValuePoint && standsLater(group, end, g.code + 10);
      items.pop_back();
      return false;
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
