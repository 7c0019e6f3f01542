#pragma once

// A pickup in a segment's content as the track sees it. The pickup component
// implements it.
class PickupBase {
 public:
  // Prepares the pickup for a new placement of its segment; the caller shows it first.
  virtual void CallStart() = 0;

 protected:
  ~PickupBase() = default;
};
