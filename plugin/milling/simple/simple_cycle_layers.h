// The counting rules of the simple cycles: depth layers from a start height
// down to a depth, steps across a width, and the inset of a tapered wall.
#pragma once

#include <vector>

// Angles are typed in degrees.
constexpr double kSimpleDegreeFactor = 2.0 * 3.14159265358979323846 / 360.0;

// m = the ceiling of width / stepover: trunc, plus one when something is left.
// 0 for a width that is not above 0 or a stepover that is not.
int SimpleStepCount(double width, double stepover);

// Start height S (the stock's top), depth D, Z stepover s: n = ceiling of
// (S - D) / s steps of (S - D) / n, so n layers from S - t down to D; none when
// D is not below S. Nothing is cut at S itself: there is only air.
struct SimpleLayers {
  int steps = 0;      // n
  double step = 0.0;  // t
  double start = 0.0;
  // Depth of layer i (from 0) below the start height, and its Z.
  double DepthOf(int i) const { return (i + 1) * step; }
  double ZOf(int i) const { return start - DepthOf(i); }
  // The level layer i is entered from: the layer above it, or the start height.
  double TopOf(int i) const { return start - i * step; }
  int count() const { return steps; }
};
SimpleLayers MakeSimpleLayers(double startHeight, double depth, double zStepover);

// A layered cycle has something to cut only below its start height.
bool SimpleDepthBelowStart(double startHeight, double depth);

// How far a wall leaning by the angle (degrees) moves in at a depth below the start.
double TaperInset(double layerDepth, double angleDegrees);
