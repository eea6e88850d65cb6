// Something that can be switched on from outside, as by a scene's action wiring.
#pragma once

namespace game {

class IActivable {
 public:
  virtual ~IActivable() = default;
  virtual bool GetActive() const = 0;
  virtual void SetActive(bool value) = 0;
};

}  // namespace game
