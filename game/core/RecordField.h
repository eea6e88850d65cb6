// One entry of a record's field table: the stored name and the member it is read from and
// written to. A record lists its public fields once, in declaration order, in
// `static constexpr auto Fields()`; the codec and the state dump both walk that one table.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

namespace game {

template <class R, class V>
struct RecordField {
  const char* Name;
  V R::*Member;
};

// Spelled out for compilers that do not yet deduce aggregate template arguments (clang 14).
template <class R, class V>
RecordField(const char*, V R::*) -> RecordField<R, V>;

namespace detail {

// Converts to any field type, so that counting how many of them brace-initialise a record
// counts its fields.
struct AnyFieldValue {
  template <class V>
  operator V() const;
};

template <class R, class... Given>
constexpr std::size_t CountAggregateFields() {
  if constexpr (requires { R{Given{}..., AnyFieldValue{}}; })
    return CountAggregateFields<R, Given..., AnyFieldValue>();
  else
    return sizeof...(Given);
}

}  // namespace detail

// A plain record with a field table.
template <class R>
concept Record = std::is_aggregate_v<R> && requires { R::Fields(); };

// A field missing from the table would silently never be stored; users of the table assert this.
template <Record R>
constexpr bool TABLE_NAMES_EVERY_FIELD =
    std::tuple_size_v<decltype(R::Fields())> == detail::CountAggregateFields<R>();

}  // namespace game
