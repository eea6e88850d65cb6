/*
 * Builds the message that what() returns and keeps its three parts separately.
 */
#include "game/content/ContentError.h"

namespace game {

namespace {

std::string Describe(const std::string& file, const std::string& field, const std::string& reason) {
  if (field.empty()) return file + ": " + reason;
  return file + ": field '" + field + "': " + reason;
}

}  // namespace

// The base is initialised first, so Describe reads the strings before they are moved.
ContentError::ContentError(std::string file, std::string field, std::string reason)
    : std::runtime_error(Describe(file, field, reason)),
      file(std::move(file)),
      field(std::move(field)),
      reason(std::move(reason)) {}

}  // namespace game
