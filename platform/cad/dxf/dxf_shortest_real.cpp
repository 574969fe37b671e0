#include "platform/cad/dxf/dxf_shortest_real.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/cad/dxf/dxf_shortest_real_tables.h"

namespace dxf_shortest_real {

namespace {

using u128 = unsigned __int128;

constexpr int kMantissaBits = 52;
constexpr int kExponentBits = 11;
constexpr int kBias = 1023;
constexpr int kPow5Bits = 125;
constexpr int kPow5InverseBits = 125;

// ceil(log2(5^e)) for e >= 1, and 1 for e == 0.
int pow5Bits(int e) { return static_cast<int>(((static_cast<std::uint32_t>(e) * 1217359u) >> 19) + 1); }
// floor(log10(2^e)) and floor(log10(5^e)) for the exponents of a double.
std::uint32_t log10Pow2(int e) { return (static_cast<std::uint32_t>(e) * 78913u) >> 18; }
std::uint32_t log10Pow5(int e) { return (static_cast<std::uint32_t>(e) * 732923u) >> 20; }

bool multipleOfPowerOf5(std::uint64_t value, std::uint32_t p) {
  std::uint32_t count = 0;
  while (value % 5 == 0 && count < p) {
    value /= 5;
    ++count;
  }
  return count >= p;
}
bool multipleOfPowerOf2(std::uint64_t value, std::uint32_t p) { return (value & ((std::uint64_t{1} << p) - 1)) == 0; }

std::uint64_t mulShift(std::uint64_t m, const std::uint64_t* mul, int j) {
  const u128 low = static_cast<u128>(m) * mul[0];
  const u128 high = static_cast<u128>(m) * mul[1];
  return static_cast<std::uint64_t>(((low >> 64) + high) >> (j - 64));
}

struct Decimal {
  std::uint64_t digits;
  int exponent;  // the value is digits * 10^exponent
};

// The shortest decimal in the interval of reals that round to the double, the nearest
// of them where there are several.
Decimal shortest(std::uint64_t ieeeMantissa, std::uint32_t ieeeExponent) {
  int e2;
  std::uint64_t m2;
  if (ieeeExponent == 0) {
    // Two bits more for the bounds.
    e2 = 1 - kBias - kMantissaBits - 2;
    m2 = ieeeMantissa;
  } else {
    e2 = static_cast<int>(ieeeExponent) - kBias - kMantissaBits - 2;
    m2 = (std::uint64_t{1} << kMantissaBits) | ieeeMantissa;
  }
  const bool acceptBounds = (m2 & 1) == 0;
  const std::uint64_t mv = 4 * m2;
  // The lower bound is nearer where the mantissa is a power of two.
  const std::uint32_t mmShift = ieeeMantissa != 0 || ieeeExponent <= 1;

  std::uint64_t vr, vp, vm;
  int e10;
  bool vmIsTrailingZeros = false, vrIsTrailingZeros = false;
  if (e2 >= 0) {
    const std::uint32_t q = log10Pow2(e2) - (e2 > 3);
    e10 = static_cast<int>(q);
    const int k = kPow5InverseBits + pow5Bits(static_cast<int>(q)) - 1;
    const int i = -e2 + static_cast<int>(q) + k;
    const std::uint64_t* mul = kPow5Inverse[q];
    vr = mulShift(mv, mul, i);
    vp = mulShift(mv + 2, mul, i);
    vm = mulShift(mv - 1 - mmShift, mul, i);
    if (q <= 21) {
      // Only one of mp, mv and mm can be a multiple of 5, if any.
      if (mv % 5 == 0) {
        vrIsTrailingZeros = multipleOfPowerOf5(mv, q);
      } else if (acceptBounds) {
        vmIsTrailingZeros = multipleOfPowerOf5(mv - 1 - mmShift, q);
      } else {
        vp -= multipleOfPowerOf5(mv + 2, q);
      }
    }
  } else {
    const std::uint32_t q = log10Pow5(-e2) - (-e2 > 1);
    e10 = static_cast<int>(q) + e2;
    const int i = -e2 - static_cast<int>(q);
    const int k = pow5Bits(i) - kPow5Bits;
    const int j = static_cast<int>(q) - k;
    const std::uint64_t* mul = kPow5[i];
    vr = mulShift(mv, mul, j);
    vp = mulShift(mv + 2, mul, j);
    vm = mulShift(mv - 1 - mmShift, mul, j);
    if (q <= 1) {
      // mv = 4 * m2 always has two trailing zero bits; mm has one when mmShift is 1.
      vrIsTrailingZeros = true;
      if (acceptBounds) {
        vmIsTrailingZeros = mmShift == 1;
      } else {
        --vp;
      }
    } else if (q < 63) {
      vrIsTrailingZeros = multipleOfPowerOf2(mv, q);
    }
  }

  int removed = 0;
  std::uint64_t output;
  if (vmIsTrailingZeros || vrIsTrailingZeros) {
    // The rare case: a bound or the value itself ends in zeros.
    std::uint32_t lastRemovedDigit = 0;
    while (vp / 10 > vm / 10) {
      vmIsTrailingZeros &= vm % 10 == 0;
      vrIsTrailingZeros &= lastRemovedDigit == 0;
      lastRemovedDigit = static_cast<std::uint32_t>(vr % 10);
      vr /= 10;
      vp /= 10;
      vm /= 10;
      ++removed;
    }
    if (vmIsTrailingZeros) {
      while (vm % 10 == 0) {
        vrIsTrailingZeros &= lastRemovedDigit == 0;
        lastRemovedDigit = static_cast<std::uint32_t>(vr % 10);
        vr /= 10;
        vp /= 10;
        vm /= 10;
        ++removed;
      }
    }
    // An exact ...50..0 rounds to even.
    if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0) lastRemovedDigit = 4;
    output = vr + ((vr == vm && (!acceptBounds || !vmIsTrailingZeros)) || lastRemovedDigit >= 5);
  } else {
    bool roundUp = false;
    if (vp / 100 > vm / 100) {
      roundUp = vr % 100 >= 50;
      vr /= 100;
      vp /= 100;
      vm /= 100;
      removed += 2;
    }
    while (vp / 10 > vm / 10) {
      roundUp = vr % 10 >= 5;
      vr /= 10;
      vp /= 10;
      vm /= 10;
      ++removed;
    }
    output = vr + (vr == vm || roundUp);
  }
  return {output, e10 + removed};
}

// An integer from 1 to 2^53 is its own shortest decimal, its trailing zeros taken off.
bool smallInteger(std::uint64_t ieeeMantissa, std::uint32_t ieeeExponent, Decimal& decimal) {
  const std::uint64_t m2 = (std::uint64_t{1} << kMantissaBits) | ieeeMantissa;
  const int e2 = static_cast<int>(ieeeExponent) - kBias - kMantissaBits;
  if (e2 > 0 || e2 < -52) return false;
  if ((m2 & ((std::uint64_t{1} << -e2) - 1)) != 0) return false;
  decimal = {m2 >> -e2, 0};
  while (decimal.digits % 10 == 0) {
    decimal.digits /= 10;
    ++decimal.exponent;
  }
  return true;
}

constexpr std::uint64_t kPowersOfTen[] = {1u,
                                          10u,
                                          100u,
                                          1000u,
                                          10000u,
                                          100000u,
                                          1000000u,
                                          10000000u,
                                          100000000u,
                                          1000000000u,
                                          10000000000u,
                                          100000000000u,
                                          1000000000000u,
                                          10000000000000u,
                                          100000000000000u,
                                          1000000000000000u,
                                          10000000000000000u,
                                          100000000000000000u,
                                          1000000000000000000u,
                                          10000000000000000000u};

int digitCount(std::uint64_t v) {
  // log10 from log2, then one comparison to settle it.
  const int guess = ((64 - std::countl_zero(v | 1)) * 1233) >> 12;
  return guess + (v >= kPowersOfTen[guess] ? 1 : 0);
}

constexpr char kTwoDigits[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Eight digits of v (less than 10^8) at out, in pairs that do not wait on each other.
void writeEight(char* out, std::uint32_t v) {
  const std::uint32_t high = v / 10000, low = v % 10000;
  std::memcpy(out, kTwoDigits + 2 * (high / 100), 2);
  std::memcpy(out + 2, kTwoDigits + 2 * (high % 100), 2);
  std::memcpy(out + 4, kTwoDigits + 2 * (low / 100), 2);
  std::memcpy(out + 6, kTwoDigits + 2 * (low % 100), 2);
}

// Writes the lowest count digits of v back from end (moved to the first of them), eight
// and two at a time; v without them.
std::uint64_t writeLowDigits(char*& end, std::uint64_t v, int count) {
  for (; count >= 8; count -= 8) {
    end -= 8;
    writeEight(end, static_cast<std::uint32_t>(v % 100000000u));
    v /= 100000000u;
  }
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kTwoDigits + 2 * (v % 100), 2);
    v /= 100;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return v;
}

// The count digits of v, ending at end.
void writeDigits(char* end, std::uint64_t v, int count) { writeLowDigits(end, v, count); }

char* writeExponent(char* at, int exponent) {
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) {
    *at++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  std::memcpy(at, kTwoDigits + 2 * magnitude, 2);
  return at + 2;
}

}  // namespace

char* write(char* out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t ieeeMantissa = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
  const auto ieeeExponent = static_cast<std::uint32_t>((bits >> kMantissaBits) & ((1u << kExponentBits) - 1));
  if (ieeeExponent == (1u << kExponentBits) - 1 || (ieeeExponent == 0 && ieeeMantissa == 0)) {
    return std::to_chars(out, out + kRoom, value).ptr;  // not finite, or zero
  }
  Decimal decimal{};
  if (!smallInteger(ieeeMantissa, ieeeExponent, decimal)) decimal = shortest(ieeeMantissa, ieeeExponent);
  const int count = digitCount(decimal.digits);
  const int exponent = decimal.exponent;
  const int scientificExponent = exponent + count - 1;
  const int scientificLength =
      count + (count > 1 ? 1 : 0) + 2 + (scientificExponent >= 100 || scientificExponent <= -100 ? 3 : 2);
  const int fixedLength = exponent >= 0 ? count + exponent : count + exponent > 0 ? count + 1 : 2 - exponent;
  const bool fixed = fixedLength <= scientificLength;
  // The library writes such an integer in full, not as its shortest digits and zeros.
  if (fixed && exponent > 0 && ieeeExponent >= static_cast<std::uint32_t>(kBias + kMantissaBits + 1)) {
    return std::to_chars(out, out + kRoom, value).ptr;
  }
  if ((bits >> 63) != 0) *out++ = '-';
  if (!fixed) {
    // The first digit, the point, the rest: written one place on, the first moved back.
    writeDigits(out + count + 1, decimal.digits, count);
    out[0] = out[1];
    if (count == 1) return writeExponent(out + 1, scientificExponent);
    out[1] = '.';
    return writeExponent(out + count + 1, scientificExponent);
  }
  if (exponent >= 0) {
    writeDigits(out + count, decimal.digits, count);
    std::memset(out + count, '0', static_cast<std::size_t>(exponent));
  } else if (count + exponent > 0) {
    // The fraction's digits, the point, then the whole number's, back from the end.
    char* end = out + count + 1;
    const std::uint64_t whole = writeLowDigits(end, decimal.digits, -exponent);
    *--end = '.';
    writeLowDigits(end, whole, count + exponent);
  } else {
    const int zeros = -exponent - count;
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', static_cast<std::size_t>(zeros));
    writeDigits(out + 2 + zeros + count, decimal.digits, count);
  }
  return out + fixedLength;
}

}  // namespace dxf_shortest_real
