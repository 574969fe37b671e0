#include "platform/cad/dxf/writing/dxf_r12_names.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isR12NameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == '-' || c == '_';
}

std::string capitals(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = upper(c);
  return out;
}

}  // namespace

const std::string& DxfR12Names::of(std::string_view name) {
  const std::string key = capitals(name);
  const auto found = byName_.find(key);
  if (found != byName_.end()) return found->second;
  std::string r12 = unique(fitted(name));
  if (r12 != key) ++changed_;
  taken_.insert(r12);
  return byName_.emplace(key, std::move(r12)).first->second;
}

std::string DxfR12Names::fitted(std::string_view name) const {
  std::string out;
  for (std::size_t i = 0; i < name.size() && out.size() < kMaxLength; ++i) {
    const char c = upper(name[i]);
    if (isR12NameChar(c) || (i == 0 && c == '*' && name.size() > 1)) {
      out += c;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      out += '_';  // one for each character, not for each byte of it
    }
  }
  return out.empty() ? std::string("_") : out;
}

std::string DxfR12Names::unique(std::string candidate) const {
  if (taken_.count(candidate) == 0) return candidate;
  for (long n = 2;; ++n) {
    const std::string suffix = "_" + std::to_string(n);
    std::string numbered = candidate.substr(0, kMaxLength - suffix.size()) + suffix;
    if (taken_.count(numbered) == 0) return numbered;
  }
}
