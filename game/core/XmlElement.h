// One element of a record document, as the codec builds it from a record and reads it back,
// so that the templates over record types never see the XML library.
#pragma once

#include <string>
#include <vector>

namespace game {

struct XmlElement {
  std::string Name;
  // The element's text; empty for an element with children.
  std::string Text = {};
  std::vector<XmlElement> Children = {};
  // Read only: the element carries xsi:nil="true", so it stands for no object at all.
  bool Nil = false;
};

}  // namespace game
