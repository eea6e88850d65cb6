// A record as a JSON object, every field under its own name in table order (lists as
// arrays), for the state dump.
#pragma once

#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/List.h"
#include "game/core/RecordField.h"

namespace game {

class RecordJson {
 public:
  template <Record R>
  static nlohmann::ordered_json Write(const R& record) {
    static_assert(TABLE_NAMES_EVERY_FIELD<R>, "every field of a record must be in its Fields() table");
    auto json = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((json[field.Name] = Value(record.*field.Member)), ...); }, R::Fields());
    return json;
  }

 private:
  template <class V>
  static nlohmann::ordered_json Value(const V& value) {
    return value;
  }
  template <class V>
  static nlohmann::ordered_json Value(const engine::List<V>& list) {
    return list.Items();
  }
};

}  // namespace game
