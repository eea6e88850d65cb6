// Base of everything that lives in the scene graph and can be destroyed: scene objects and
// their components. Holds the lifeline that handles (Ref<T>) read.
#pragma once

#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it; outlives the object itself.
struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  // A copy is a new object: it gets its own lifeline.
  Object(const Object&) : lifeline(std::make_shared<Lifeline>()) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { lifeline->alive = false; }

  const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline; }
  // False once the object is destroyed or marked for destruction.
  bool IsAlive() const { return alive; }

  // The name shown in log lines and error reports.
  virtual std::string DescribeForLog() const = 0;

 private:
  friend class Hierarchy;
  void MarkDead() {
    alive = false;
    lifeline->alive = false;
  }

  std::shared_ptr<Lifeline> lifeline = std::make_shared<Lifeline>();
  bool alive = true;  // the lifeline's flag, kept here too: passes over many objects read it

};

}  // namespace engine
