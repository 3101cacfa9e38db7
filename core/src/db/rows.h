#pragma once
// The statements every store runs the same way: all rows of a query, one row by its key, and a
// change that must find its row. A store keeps only its SQL, its row reader and its messages.
#include <SQLiteCpp/SQLiteCpp.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/error.h"
#include "db/values.h"

namespace coffrely::db {

// A text value stored as NULL when empty (see bindOptionalText).
struct OptionalText {
  const std::string& text;
};

// An amount stored as NULL when zero: the column's "not given".
struct OptionalAmount {
  double amount;
};

inline void bindValue(SQLite::Statement& q, int index, const OptionalText& value) {
  bindOptionalText(q, index, value.text);
}

inline void bindValue(SQLite::Statement& q, int index, const OptionalAmount& value) {
  if (value.amount == 0) {
    q.bind(index);
  } else {
    q.bind(index, value.amount);
  }
}

template <class Value>
void bindValue(SQLite::Statement& q, int index, const Value& value) {
  q.bind(index, value);
}

// Binds the values to the statement's parameters in order, from the first. A store whose fields
// several statements share gives instead one function that binds them all.
template <class... Values>
void bindAll(SQLite::Statement& q, const Values&... values) {
  if constexpr (sizeof...(Values) == 1 && (std::is_invocable_v<const Values&, SQLite::Statement&> && ...)) {
    (values(q), ...);
  } else {
    [[maybe_unused]] int index = 0;
    (bindValue(q, ++index, values), ...);
  }
}

// Runs `f`, with its failures read "<step>: <error>" when a step is named and as they are when not.
template <class F>
auto maybeWrapping(std::string_view step, F&& f) -> decltype(f()) {
  if (step.empty()) return f();
  return wrapping(step, std::forward<F>(f));
}

// Runs `f` with its failures read "<step>: <error>", except a repeated unique key or name, which
// reads `taken` alone.
template <class F>
auto wrappingTaken(std::string_view step, std::string_view taken, F&& f) -> decltype(f()) {
  try {
    return std::forward<F>(f)();
  } catch (const std::exception& e) {
    if (isDuplicateKey(e)) throw Error(std::string(taken));
    throw wrapError(step, e);
  }
}

// The statement with its values bound, ready to run.
template <class... Values>
SQLite::Statement prepare(SQLite::Database& db, const std::string& sql, const Values&... values) {
  SQLite::Statement q(db, sql);
  bindAll(q, values...);
  return q;
}

// Every row of the query, each read by `read`.
template <class Read, class... Values>
auto readRows(SQLite::Database& db, Read&& read, const std::string& sql, const Values&... values) {
  std::vector<std::decay_t<std::invoke_result_t<Read&, SQLite::Statement&>>> out;
  SQLite::Statement q = prepare(db, sql, values...);
  while (q.executeStep()) out.push_back(read(q));
  return out;
}

// The query's first row read by `read`, or Error(notFound) when it has none. Only the query's own
// failures are read under `step`: "not found" stays a message of its own.
template <class Read, class... Values>
auto readOne(SQLite::Database& db, std::string_view step, std::string_view notFound, Read&& read,
             const std::string& sql, const Values&... values) {
  using Row = std::decay_t<std::invoke_result_t<Read&, SQLite::Statement&>>;
  std::optional<Row> row = maybeWrapping(step, [&]() -> std::optional<Row> {
    SQLite::Statement q = prepare(db, sql, values...);
    if (!q.executeStep()) return std::nullopt;
    return read(q);
  });
  if (!row) throw Error(std::string(notFound));
  return std::move(*row);
}

// Whether the query gives a row.
template <class... Values>
bool hasRow(SQLite::Database& db, const std::string& sql, const Values&... values) {
  return prepare(db, sql, values...).executeStep();
}

// Error(notFound) unless the query gives a row.
template <class... Values>
void requireRow(SQLite::Database& db, std::string_view notFound, const std::string& sql, const Values&... values) {
  if (!hasRow(db, sql, values...)) throw Error(std::string(notFound));
}

// Runs the statement with its values; returns how many rows it changed.
template <class... Values>
int execute(SQLite::Database& db, const std::string& sql, const Values&... values) {
  return prepare(db, sql, values...).exec();
}

// execute, for a change that must find its row: Error(notFound) when it changed none. Only the
// statement's own failures are read under `step`.
template <class... Values>
void changeOne(SQLite::Database& db, std::string_view step, std::string_view notFound, const std::string& sql,
               const Values&... values) {
  const int changed = maybeWrapping(step, [&] { return execute(db, sql, values...); });
  if (changed == 0) throw Error(std::string(notFound));
}

}  // namespace coffrely::db
