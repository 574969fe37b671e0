// The shortest-real writer writes what std::to_chars writes, bit pattern by bit pattern,
// and its tables are what their definition says.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/cad/dxf/dxf_shortest_real.h"
#include "platform/cad/dxf/dxf_shortest_real_tables.h"

namespace {

std::string ours(double value) {
  char buffer[dxf_shortest_real::kRoom];
  return std::string(buffer, dxf_shortest_real::write(buffer, value));
}

std::string library(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Unsigned integers of any size, as many bits as the tables need.
class Big {
 public:
  explicit Big(std::uint32_t value) : words_{value} {}
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words_) {
      const std::uint64_t product = std::uint64_t{word} * factor + carry;
      word = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }
  int bitLength() const {
    for (std::size_t i = words_.size(); i-- > 0;) {
      if (words_[i] != 0) return static_cast<int>(i * 32) + 32 - std::countl_zero(words_[i]);
    }
    return 0;
  }
  // The bits [from, from + 128) as two words, low first; bits below 0 are zeros.
  std::pair<std::uint64_t, std::uint64_t> bits128(int from) const {
    std::uint64_t low = 0, high = 0;
    for (int i = 0; i < 128; ++i) {
      const int at = from + i;
      if (at < 0 || static_cast<std::size_t>(at / 32) >= words_.size() || ((words_[at / 32] >> (at % 32)) & 1) == 0)
        continue;
      (i < 64 ? low : high) |= std::uint64_t{1} << (i % 64);
    }
    return {low, high};
  }
  // floor(2^exponent / divisor), a bit at a time.
  static Big quotientOfPowerOfTwo(int exponent, const Big& divisor) {
    Big remainder(0), quotient(0);
    quotient.words_.assign(static_cast<std::size_t>(exponent / 32 + 1), 0);
    for (int i = exponent; i >= 0; --i) {
      remainder.shiftLeftOne(i == exponent);
      if (!remainder.less(divisor)) {
        remainder.subtract(divisor);
        quotient.words_[static_cast<std::size_t>(i / 32)] |= 1u << (i % 32);
      }
    }
    return quotient;
  }

 private:
  void shiftLeftOne(bool lowBit) {
    std::uint32_t carry = lowBit ? 1 : 0;
    for (std::uint32_t& word : words_) {
      const std::uint32_t next = word >> 31;
      word = (word << 1) | carry;
      carry = next;
    }
    if (carry != 0) words_.push_back(carry);
  }
  bool less(const Big& other) const {
    for (std::size_t i = std::max(words_.size(), other.words_.size()); i-- > 0;) {
      const std::uint32_t a = i < words_.size() ? words_[i] : 0, b = i < other.words_.size() ? other.words_[i] : 0;
      if (a != b) return a < b;
    }
    return false;
  }
  void subtract(const Big& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const std::int64_t difference =
          std::int64_t{words_[i]} - (i < other.words_.size() ? other.words_[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      words_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
  }

  std::vector<std::uint32_t> words_;
};

}  // namespace

TEST(DxfShortestReal, TablesHoldWhatTheyAreDefinedAs) {
  using namespace dxf_shortest_real;
  Big power(1);  // 5^i
  for (int i = 0; i < kPow5InverseEntries; ++i) {
    const int length = power.bitLength();
    if (i < kPow5Entries) {
      const auto [low, high] = power.bits128(length - 125);
      EXPECT_EQ(kPow5[i][0], low) << i;
      EXPECT_EQ(kPow5[i][1], high) << i;
    }
    const auto [low, high] = Big::quotientOfPowerOfTwo(length - 1 + 125, power).bits128(0);
    EXPECT_EQ(kPow5Inverse[i][0], low + 1) << i;
    EXPECT_EQ(kPow5Inverse[i][1], high + (low + 1 == 0 ? 1 : 0)) << i;
    power.multiply(5);
  }
}

TEST(DxfShortestReal, WritesWhatTheLibraryWrites) {
  std::vector<double> values = {0.0,    1.0,    0.1,    1.000001e-7, 100000.0, 10000.0, 0.0001, 0.000123,
                                123456789012345678.0, 1152921504606846976.0, 9007199254740992.0, 9007199254740994.0,
                                1e23,   5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  // Powers of two and ten and their neighbours: where the bounds are uneven or the
  // digits end in zeros.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) values.push_back(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
  const std::size_t special = values.size();
  for (std::size_t i = 0; i < special; ++i) {
    values.push_back(std::nextafter(values[i], 0.0));
    values.push_back(std::nextafter(values[i], std::numeric_limits<double>::infinity()));
  }
  std::mt19937_64 random(2024);
  for (int i = 0; i < 300000; ++i) {
    values.push_back(std::bit_cast<double>(random()));  // any bit pattern
    values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 100000000)) /
                     std::pow(10.0, static_cast<double>(random() % 12)));  // short decimals
    values.push_back(static_cast<double>(random() >> (random() % 64)));  // integers
  }
  std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
  for (int i = 0; i < 200000; ++i) values.push_back(coordinate(random));
  for (double value : values) {
    ASSERT_EQ(ours(value), library(value)) << std::bit_cast<std::uint64_t>(value);
    ASSERT_EQ(ours(-value), library(-value)) << std::bit_cast<std::uint64_t>(-value);
  }
}
