// The answer to one request of the scores exchange, filled on the frame thread: a routine
// waits until Done and then reads Value, which is none when the request failed.
#pragma once

#include <memory>
#include <optional>

namespace engine {

template <class T>
struct ScoresReply {
  bool Done = false;
  std::optional<T> Value;
  // The HTTP status; 0 when no server answered.
  int Status = 0;

  using Handle = std::shared_ptr<ScoresReply<T>>;
};

}  // namespace engine
