// The pieces of a joined row (WriteJoined of the console and of the report
// file): string literals, string views and written fields (a type with
// CopyTo and kCopySlack, such as FixedField). Room tells the most bytes a
// piece may take, Put copies it and returns the end; a literal is a copy of
// known length, a field one copy of fixed length.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace text::joined {

template <class T>
concept WrittenField = requires(const T& field, char* out) {
  { field.CopyTo(out) } -> std::same_as<char*>;
  { T::kCopySlack } -> std::convertible_to<std::size_t>;
};

template <std::size_t N>
constexpr std::size_t Room(const char (&)[N]) { return N - 1; }
inline std::size_t Room(std::string_view text) { return text.size(); }
template <WrittenField Field>
std::size_t Room(const Field& field) { return std::max<std::size_t>(field.view().size(), Field::kCopySlack); }

template <std::size_t N>
char* Put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + (N - 1);
}
inline char* Put(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());  // an empty view may hold no pointer
  return out + text.size();
}
template <WrittenField Field>
char* Put(char* out, const Field& field) { return field.CopyTo(out); }

}  // namespace text::joined
