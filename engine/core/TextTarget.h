#pragma once

#include <string>

namespace Orvane::Engine {

// Anything that shows a text (world labels, interface texts): set and read what it shows.
class TextTarget {
 public:
  virtual ~TextTarget() = default;
  virtual const std::string& Text() const = 0;
  virtual void SetText(std::string text) = 0;
};

}  // namespace Orvane::Engine
