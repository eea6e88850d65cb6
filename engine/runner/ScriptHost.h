// What a scenario script acts on: the scripted input, the interface, the state dump.
#pragma once

#include <string>

#include "engine/input/ScriptedInput.h"

namespace engine {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual ScriptedInput& Pointer() = 0;
  // Each returns an empty string on success, or the reason it failed.
  virtual std::string Click(const std::string& path) = 0;
  virtual std::string Type(const std::string& path, const std::string& text) = 0;
  virtual std::string Dump(const std::string& file) = 0;
  virtual bool IsActive(const std::string& path) = 0;
};

}  // namespace engine
