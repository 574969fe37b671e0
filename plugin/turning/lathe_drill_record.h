// The lathe drilling operation's parameter record (kind 13): eight lines that
// a lathe drilling toolpath's group description holds.
#pragma once

#include "platform/classlib/cstring.h"

class CLatheDrillDlg;

constexpr int kLatheDrillRecordVersion = 1;

// Every value the record carries, in record order.
struct LatheDrillRecordValues {
  int cycleIndex = 0;
  int toolNumberOn = 1, toolNumber = 1, lengthOffsetOn = 0, lengthOffsetNumber = 1;
  int toolType = 6;
  float diameter = 50.0f, length = 100.0f;
  int startPointOn = 0;
  float startX = 250.0f, startY = 250.0f;
  int tipCompensationOn = 0;
  float throughLength = 0.0f, tipLength = 0.0f, tipAngle = 118.0f;
  int feed = 20, spindleOn = 1, spindleSpeed = 200;
  float firstPeck = 10.0f, nextPeck = 10.0f, peckReturn = 3.0f, chipBreak = 5.0f, dwell = 1.0f, shift = 0.0f;
  float drillDepth = -50.0f, drillPoint = 0.0f, returnHeight = 50.0f, safetyDistance = 10.0f;
  int returnAbsolute = 0, safetyAbsolute = 0;
};

LatheDrillRecordValues LatheDrillRecordValuesOf(const CLatheDrillDlg& dlg);
// Also names the drill tool after its size and hands its diameter to the tip.
void ApplyLatheDrillRecordValues(const LatheDrillRecordValues& values, CLatheDrillDlg& dlg);

CString LatheDrillRecordText(const LatheDrillRecordValues& values);
// All or nothing: values change only when every line, each ended by a line
// feed, reads within kLatheDrillLimits and the cycle passes
// LatheDrillCycleFault; refusal (when given) says what broke.
bool ParseLatheDrillRecord(const char* text, LatheDrillRecordValues& values, CString* refusal = nullptr);

// Levels on the turning axis (drawing X; the part lies below the drill point):
// the return level and the R level (the safety distance), each absolute or
// from the drill point, and the hole's bottom, the drill depth less the
// tip's through and tip lengths when the tip is compensated.
double LatheDrillReturnLevel(const LatheDrillRecordValues& values);
double LatheDrillSafetyLevel(const LatheDrillRecordValues& values);
double LatheDrillBottom(const LatheDrillRecordValues& values);
// The peck a canned peck cycle takes: the shallower positive one of the first
// and the next peck; 0 when neither is positive.
double LatheDrillPeckOf(const LatheDrillRecordValues& values);
// What no one field's limit can hold, checked alike by the dialog, the record
// reader and the generator: the hole's bottom below the drill point, the R
// level not inside the part, the return level not below R, and a peck for the
// peck cycles. Empty when the cycle may run, else the message why not.
CString LatheDrillCycleFault(const LatheDrillRecordValues& values);
