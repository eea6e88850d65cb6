// A content file that cannot be used: which file, which field and why.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string field, std::string reason);

  const std::string& File() const { return file; }
  // Dotted path from the document's root, "obstacles[2].kind"; empty for the whole file.
  const std::string& Field() const { return field; }
  const std::string& Reason() const { return reason; }

 private:
  std::string file;
  std::string field;
  std::string reason;
};

}  // namespace game
