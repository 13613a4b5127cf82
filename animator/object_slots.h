// Object slots: the nine objects a script animates, and which one the commands act on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "lib3d/objects/object3d.h"

namespace zelmo {

inline constexpr int kSlotCount = 9;

enum ObjectKind : std::uint8_t { kWireKind = 0, kGroupKind = 1 };

struct ObjectSlot {
  std::unique_ptr<obj::Object3D> Object;
  ObjectKind Kind = kWireKind;
  bool Loaded = false;
};

struct ObjectSlots {
  std::array<ObjectSlot, kSlotCount> slot;  // slots 1..9 at 0..8
  int CurrentSlot = 0;                      // 0: none selected
  obj::Axis CurrentAxis = obj::Axis::X;

  bool Valid() const { return CurrentSlot >= 1 && CurrentSlot <= kSlotCount; }
  ObjectSlot& Current() { return slot[CurrentSlot - 1]; }
};

}  // namespace zelmo
