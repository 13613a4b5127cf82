// GroupObject: children, their placements, projection and drawing, the per-child operations.
#include "lib3d/objects/group_object.h"

namespace obj {

GroupObject::GroupObject(const std::string& name, std::uint16_t colour) : Object3D(name, colour) {}

GroupObject::~GroupObject() {
  DestroyChildren();
}

void GroupObject::DestroyChildren() {
  // Resets only slots 1 .. child_count_; AddChild fills slots in that order, so no later slot
  // holds a child.
  for (int i = 1; i <= child_count_; ++i) children_[Slot(i)].reset();
  child_count_ = 0;
}

bool GroupObject::AddChild(std::unique_ptr<WireObject> child) {
  // On false the argument still owns the child, which is destroyed when the call returns.
  if (!child || child_count_ >= kMaxChildren) return false;
  ++child_count_;
  children_[Slot(child_count_)] = std::move(child);
  // A new child's relative placement starts as identity, so its world placement equals the group's
  // Transform at the next Project.
  child_transforms_[Slot(child_count_)].InitIdentity();
  Projected = false;
  return true;
}

void GroupObject::Project(const geo::Projection& projection, const geo::Viewport& screen) {
  for (int i = 1; i <= child_count_; ++i) {
    WireObject& c = Child(i);
    // The world placement is the relative placement followed by the group's Transform; c.Transform
    // is neither input, as SetProduct requires.
    c.Transform.SetProduct(child_transforms_[Slot(i)], Transform);
    c.Project(projection, screen);
  }
  Projected = true;
}

// A child changed on its own since the group's last Project projects itself in its Draw.
void GroupObject::Draw(draw::Target target) {
  // Only the group's flag is checked here; each child's own Draw then handles that child's flag.
  if (!Projected) Project(target.projection, target.viewport);
  for (int i = 1; i <= child_count_; ++i) Child(i).Draw(target);
}

void GroupObject::ComputeCentre() {
  Centre = geo::Origin;
  // Without children Centre stays Origin, and there is no division by zero.
  if (child_count_ == 0) return;
  for (int i = 1; i <= child_count_; ++i) {
    WireObject& c = Child(i);
    // Each child's centre is recomputed first; the mean is not weighted by point count, so
    // children at x = 0 and x = 10 give x = 5.
    c.ComputeCentre();
    Centre.x += c.Centre.x;
    Centre.y += c.Centre.y;
    Centre.z += c.Centre.z;
  }
  num::Real48 n(child_count_);
  Centre = geo::Vec3{Centre.x / n, Centre.y / n, Centre.z / n};
}

void GroupObject::FreezeAtOrigin() {
  MoveCentreTo(num::Real48(), num::Real48(), num::Real48());
  // Identity and Origin overwrite what MoveCentreTo set; the move still leaves Projected false.
  Transform.InitIdentity();
  Centre = geo::Origin;
}

template <class Operation>
void GroupObject::OnChild(std::int16_t index, Operation operation) {
  if (index < 1 || index > child_count_) return;
  WireObject& c = Child(index);
  geo::Transform& relative = child_transforms_[Slot(index)];
  // The child's Transform briefly holds only its relative placement, so the operation acts in the
  // group's frame.
  c.Transform.InitCopy(relative);
  operation(c);
  // The result is stored as the new relative placement before the group's Transform is put back on
  // top.
  relative.InitCopy(c.Transform);
  c.Transform.ComposeWith(Transform);
}

void GroupObject::RotateChild(std::int16_t index, Axis axis, num::Real48 degrees) {
  OnChild(index, [&](WireObject& c) { c.RotateAboutAxis(axis, degrees); });
}

void GroupObject::ScaleChild(std::int16_t index, Axis axis, num::Real48 factor) {
  OnChild(index, [&](WireObject& c) { c.ScaleAlongAxis(axis, factor); });
}

void GroupObject::MoveChild(std::int16_t index, Axis axis, num::Real48 distance) {
  OnChild(index, [&](WireObject& c) { c.MoveAlongAxis(axis, distance); });
}

}  // namespace obj
