// A request the server refuses: the HTTP status, a short machine-readable code and a message
// for people. Thrown by the board's rules and turned into a JSON error body by the server.
#pragma once

#include <stdexcept>
#include <string>

namespace scores {

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message)
      : std::runtime_error(message), Status(status), Code(std::move(code)) {}

  int Status;
  std::string Code;
};

}  // namespace scores
