// The rapid links between the passes of a turning toolpath, taken down to
// the stock's clearance. The generator links every pass through the return
// height and the phases through the start point, often far from the part; a
// machinist retracts just outside the stock, crosses there, and goes back to
// the far start point only where the tool changes and at the end.
//
// In the drawing's terms: X along the spindle, Y the radius. The region the
// material may take (stock, part, every cut) is bounded by its extents; the
// clear region is beyond them by kLatheRetractClearance, outward (outer
// turning; inward for a bore) and off the face. A link whose turning points
// all lie clear keeps its way out of the material and its way back in, and
// crosses along the edge of the clear region instead of its own far way.
// Where the part and the stock line are known, the material left after every
// cut so far is followed, and such a link may instead rise only to clear it
// by kLatheRetractClearance above the way back, whichever is shorter.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/cad/db/db_object_id.h"
#include "platform/cad/ge/ge_matrix3d.h"
#include "plugin/post/toolpath_traversal.h"
#include "plugin/turning/lathe_stock.h"

class PostKindHolder;

// How far outside the stock and off the face a shortened link runs.
constexpr double kLatheRetractClearance = 2.0;

// The extents of what may be material, in the drawing's X and Y.
struct LatheMaterialExtents {
  bool any = false;
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  void Add(double x, double y);
};

// Buffers a turning toolpath's events and hands them on with the links
// shortened; any other toolpath's events go straight through.
class LatheRetracts : public ToolpathSink {
 public:
  // The stored toolpath's entities: those before its first marker point are
  // its profile and stock line. Only a turning toolpath whose side (outer or
  // bore) the holder tells is shortened.
  LatheRetracts(ToolpathSink& target, int kind, PostKindHolder* holder, const AcDbObjectIdArray& ids,
                const AcGeMatrix3d& toUcs);
  // For a path given directly: the extents of profile and stock, the side,
  // and the material when it is known.
  LatheRetracts(ToolpathSink& target, const LatheMaterialExtents& extents, bool outer,
                std::optional<LatheStockModel> material = std::nullopt);

  // Where the traversal is to send its events.
  ToolpathSink& sink() { return active_ ? static_cast<ToolpathSink&>(*this) : target_; }
  // Hands the buffered events on; call after the walk.
  void Flush();

  void Move(const ToolpathMove& move) override { events_.push_back(move); }
  void FirstPosition(const AcGePoint3d& point) override { events_.push_back(First{point}); }
  void ToolFromInfo(const ToolInfoSnapshot& tool) override { events_.push_back(tool); }
  void ToolNumber(int number) override { events_.push_back(Tool{number}); }
  void OffsetNumber(int number) override { events_.push_back(Offset{number}); }
  void Spindle(int speed) override { events_.push_back(Speed{speed}); }
  void PassSet(int set) override { events_.push_back(Set{set}); }
  // Nothing more is written after a refusal: it goes on at once.
  void Refuse(const std::string& why) override { target_.Refuse(why); }

 private:
  struct First {
    AcGePoint3d point;
  };
  struct Tool {
    int number;
  };
  struct Offset {
    int number;
  };
  struct Speed {
    int speed;
  };
  struct Set {
    int set;
  };
  using Event = std::variant<ToolpathMove, First, ToolInfoSnapshot, Tool, Offset, Speed, Set>;

  void AddCutsToExtents();
  void Send(const Event& event);
  // The events of a link from `from`, [begin, end): shortened when it may be.
  void SendLink(const AcGePoint3d& from, size_t begin, size_t end, bool keep);
  void SendRapid(const AcGePoint3d& to, AcGePoint3d& at);
  // The model loses what the move from `from` cuts.
  void CutMaterial(const AcGePoint3d& from, const ToolpathMove& move);
  // The link out to the edge of the clear region, along it and back in, from
  // the link's turning points (where it stands first); empty unless all but
  // its ends lie clear.
  std::vector<AcGePoint3d> RoundLink(const std::vector<AcGePoint3d>& points) const;
  // The link straight out of the material left, along the axis just clear of
  // it and straight in: its corners and end; empty when it cannot be made.
  std::vector<AcGePoint3d> LowLink(const AcGePoint3d& from, const AcGePoint3d& to) const;

  ToolpathSink& target_;
  bool active_ = false;
  bool outer_ = true;
  LatheMaterialExtents extents_;
  std::optional<LatheStockModel> material_;
  std::vector<Event> events_;
};
