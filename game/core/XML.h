// The codec of the progress records: a record as an XML document and back.
//
// Written documents have a fixed layout: the declaration line, the root element named after
// the record type with the xsd and xsi namespace declarations, then one element per field
// of the record's table in table order, indented by two spaces per level, lines ending in a
// single line feed and no line feed after the root's end tag. Reading is lenient: white
// space around values, "1" and "0" for booleans, absent elements keep their defaults and
// unknown elements are skipped.
//
// Design note: text that XML 1.0 cannot carry (control characters, invalid UTF-8, the
// non-characters U+FFFE and U+FFFF) is dropped when written rather than escaped. An escape
// such as "&#1;" is not well-formed XML 1.0, and a private escape scheme would change what
// a player typed; dropping keeps every written document readable by any XML reader, and a
// record read back writes the very same document. A carriage return is legal but would be
// read back as a line feed, so it is written as the reference "&#xD;".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/TypeName.h"
#include "game/core/RecordField.h"
#include "game/core/XmlElement.h"
#include "game/core/XmlError.h"

namespace game {

// An array of records: stored as one document with an element per record.
template <class T>
concept RecordArray = requires { typename T::value_type; } &&
                      std::same_as<T, std::vector<typename T::value_type>> && Record<typename T::value_type>;

template <class T>
concept Storable = Record<T> || RecordArray<T>;

class XML {
 public:
  // The document of `details` written as a record of type T (the object's own type unless
  // given).
  template <Storable T>
  static std::string Serialize(const T& details) {
    return Write(ToElement(details));
  }

  // A new T read from `details`; none when the document stands for no object
  // (xsi:nil="true" on the root). Raises XmlError when the text is not a well-formed
  // document of T: another root element, or a value that does not convert.
  template <Storable T>
  static std::optional<T> Deserialize(const std::string& details) {
    XmlElement root = Read(details);
    if (root.Name != RootName<T>())
      throw XmlError("the root element is <" + root.Name + ">, not <" + RootName<T>() + ">");
    if (root.Nil) return std::nullopt;
    return FromElement<T>(root);
  }

  // The document text of an element tree; `root` gets the namespace declarations.
  static std::string Write(const XmlElement& root);
  // The element tree of a document; raises XmlError when it is not well-formed.
  static XmlElement Read(const std::string& text);

  // The name of the root element of a document of T.
  template <Storable T>
  static std::string RootName() {
    if constexpr (RecordArray<T>)
      return "ArrayOf" + engine::TypeName<typename T::value_type>();
    else
      return engine::TypeName<T>();
  }

 private:
  static constexpr const char* BOOL_ITEM = "boolean";

  template <Record R>
  static XmlElement ToElement(const R& record, std::string name = RootName<R>()) {
    static_assert(TABLE_NAMES_EVERY_FIELD<R>, "every field of a record must be in its Fields() table");
    XmlElement element{.Name = std::move(name)};
    std::apply([&](const auto&... field) { (element.Children.push_back(FieldElement(field.Name, record.*field.Member)), ...); },
               R::Fields());
    return element;
  }

  template <RecordArray A>
  static XmlElement ToElement(const A& array) {
    XmlElement element{.Name = RootName<A>()};
    for (const auto& item : array) element.Children.push_back(ToElement(item));
    return element;
  }

  template <Record R>
  static R FromElement(const XmlElement& element) {
    R record{};
    for (const XmlElement& child : element.Children)
      std::apply([&](const auto&... field) { (void)((child.Name == field.Name && (ReadValue(child, record.*field.Member), true)) || ...); },
                 R::Fields());
    return record;
  }

  template <RecordArray A>
  static A FromElement(const XmlElement& element) {
    using Item = typename A::value_type;
    A array;
    for (const XmlElement& child : element.Children)
      if (child.Name == RootName<Item>()) array.push_back(FromElement<Item>(child));
    return array;
  }

  static XmlElement FieldElement(const char* name, bool value);
  static XmlElement FieldElement(const char* name, int32_t value);
  static XmlElement FieldElement(const char* name, const std::string& value);
  static XmlElement FieldElement(const char* name, const engine::List<bool>& value);

  static void ReadValue(const XmlElement& element, bool& value);
  static void ReadValue(const XmlElement& element, int32_t& value);
  static void ReadValue(const XmlElement& element, std::string& value);
  static void ReadValue(const XmlElement& element, engine::List<bool>& value);
};

}  // namespace game
