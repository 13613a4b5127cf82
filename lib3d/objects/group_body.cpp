// GroupObject's compound file: a child count (rounded), then each child's object body.
#include "lib3d/objects/body_reader.h"
#include "lib3d/objects/group_object.h"

namespace obj {

// group = child-count { body }
void GroupObject::ReadFrom(ObjectFile& f) {
  DestroyChildren();
  std::int16_t count = 0;
  if (!ReadChildCount(f, count)) return;
  for (int i = 1; i <= count; ++i) {
    auto child = std::make_unique<WireObject>("Child", Colour);
    child->ReadFrom(f);
    if (f.Failed()) {
      DestroyChildren();
      return;
    }
    child->ComputeCentre();
    AddChild(std::move(child));
  }
}

void GroupObject::WriteTo(ObjectFile& f) const {
  f.Write(num::Real48(child_count_));
  for (int i = 1; i <= child_count_; ++i) Child(i).WriteTo(f);
}

}  // namespace obj
