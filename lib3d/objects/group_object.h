// GroupObject: a compound object of up to 15 wireframe children, each placed relative to the
// group and moved, scaled or turned on its own as well as with the whole group.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "lib3d/objects/body_reader.h"
#include "lib3d/objects/object3d.h"
#include "lib3d/objects/wire_object.h"

namespace obj {

// A child's own Transform is its world placement, ChildTransform(i) followed by the group's
// Transform; the group rebuilds it for every child when it projects, and for one child in each
// per-child operation. The group's own operations change only the group's Transform and Centre.
class GroupObject : public Object3D {
 public:
  GroupObject(const std::string& name, std::uint16_t colour);
  // Destroy: the children first, in order, then the group.
  ~GroupObject() override;

  void Draw(draw::Target target) override;
  void Project(const geo::Projection& projection, const geo::Viewport& screen) override;
  // Drops the group's own placement: the children keep their relative placements only.
  void FreezeAtOrigin() override;
  // The plain mean of the children's centres; Origin for a group without children.
  void ComputeCentre() override;
  void WriteTo(ObjectFile& f) const override;
  // Replaces the children with those of the stream: a child count, then one body per child.
  // Stops at the first failure on the stream and then holds no children.
  void ReadFrom(ObjectFile& f) override;

  // Per-child operations, index from 1. An index outside 1 .. ChildCount() is ignored.
  void RotateChild(std::int16_t index, Axis axis, num::Real48 degrees);
  void ScaleChild(std::int16_t index, Axis axis, num::Real48 factor);
  void MoveChild(std::int16_t index, Axis axis, num::Real48 distance);

  std::int16_t ChildCount() const { return child_count_; }
  // Child i and its placement relative to the group, for i in 1 .. ChildCount().
  WireObject& Child(int i) { return *children_[Slot(i)]; }
  const WireObject& Child(int i) const { return *children_[Slot(i)]; }
  const geo::Transform& ChildTransform(int i) const { return child_transforms_[Slot(i)]; }

  // Building a group in code: appends a child placed where its model is. False, and the child
  // dropped, when the group already holds 15.
  bool AddChild(std::unique_ptr<WireObject> child);

 private:
  static std::size_t Slot(int i) { return static_cast<std::size_t>(i - 1); }
  void DestroyChildren();
  // Runs one of the child's own operations in the group's frame, then places it in the world.
  template <class Operation>
  void OnChild(std::int16_t index, Operation operation);

  std::array<std::unique_ptr<WireObject>, kMaxChildren> children_;
  std::array<geo::Transform, kMaxChildren> child_transforms_;
  std::int16_t child_count_ = 0;
};

}  // namespace obj
