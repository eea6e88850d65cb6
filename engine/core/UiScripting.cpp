/*
 * Keeps the two handlers in function-local statics, empty until one is assigned.
 */
#include "engine/core/UiScripting.h"

namespace engine {

UiScripting::Click& UiScripting::ClickHandler() {
  static Click handler;
  return handler;
}

UiScripting::Type& UiScripting::TypeHandler() {
  static Type handler;
  return handler;
}

}  // namespace engine
