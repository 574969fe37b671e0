#include "platform/cad/dxf/reading/dxf_ellipse_axes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/cad/ge/ge_vector3d.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

DxfItem* findItem(std::vector<DxfItem>& items, short code) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const DxfItem& item) { return item.code == code; });
  return found != items.end() ? &*found : nullptr;
}

AcGeVector3d vectorOf(const DxfItem& item) { return AcGeVector3d(item.reals[0], item.reals[1], item.reals[2]); }

void setVector(DxfItem& item, const AcGeVector3d& vector) {
  item.reals[0] = vector.x;
  item.reals[1] = vector.y;
  item.reals[2] = vector.z;
  item.dimensions = 3;
}

// A parameter a quarter turn back, in [0, 2pi).
double quarterTurnBack(double param) {
  const double back = std::fmod(param - std::numbers::pi / 2.0, kTwoPi);
  return back < 0.0 ? back + kTwoPi : back;
}

}  // namespace

bool swapEllipseAxes(std::vector<DxfItem>& items) {
  DxfItem* ratio = findItem(items, 40);
  DxfItem* major = findItem(items, 11);
  if (ratio == nullptr || major == nullptr || !std::isfinite(ratio->reals[0]) || !(ratio->reals[0] > 1.0)) return false;
  const DxfItem* normalItem = findItem(items, 210);
  const AcGeVector3d normal = normalItem != nullptr ? vectorOf(*normalItem) : AcGeVector3d::kZAxis;
  const AcGeVector3d majorAxis = vectorOf(*major);
  if (normal.isZeroLength() || majorAxis.isZeroLength()) return false;
  const AcGeVector3d minorAxis = normal.normal().crossProduct(majorAxis) * ratio->reals[0];
  if (!std::isfinite(minorAxis.length()) || minorAxis.isZeroLength()) return false;
  setVector(*major, minorAxis);
  ratio->reals[0] = 1.0 / ratio->reals[0];
  DxfItem* start = findItem(items, 41);
  DxfItem* end = findItem(items, 42);
  const double startParam = start != nullptr ? start->reals[0] : 0.0;
  const double endParam = end != nullptr ? end->reals[0] : kTwoPi;
  if (start == nullptr && end == nullptr) return true;  // a whole ellipse stays whole from 0 on
  if (start == nullptr || end == nullptr) {
    // The one left out stands at its default: both go after the ratio.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const DxfItem& item) { return item.code == 41 || item.code == 42; }),
                items.end());
    const auto after = std::find_if(items.begin(), items.end(), [](const DxfItem& item) { return item.code == 40; });
    items.insert(after + 1, {DxfItem::makeReal(41, startParam), DxfItem::makeReal(42, endParam)});
    start = findItem(items, 41);
    end = findItem(items, 42);
  }
  const bool whole = std::fabs(endParam - startParam - kTwoPi) < 1e-12;
  start->reals[0] = quarterTurnBack(startParam);
  end->reals[0] = whole ? start->reals[0] + kTwoPi : quarterTurnBack(endParam);
  return true;
}
