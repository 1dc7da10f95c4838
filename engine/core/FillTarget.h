#pragma once

namespace Orvane::Engine {

// Anything that shows a fill amount from 0 (empty) to 1 (full): a world-space bar drawn with a
// fill shader, an interface image with a fill.
class FillTarget {
 public:
  virtual ~FillTarget() = default;
  virtual float FillAmount() const = 0;
  virtual void SetFillAmount(float amount) = 0;
};

}  // namespace Orvane::Engine
