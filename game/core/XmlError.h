// Raised when a text is not a readable document of the record type asked for.
#pragma once

#include <stdexcept>

namespace game {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
