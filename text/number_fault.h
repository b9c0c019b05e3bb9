// What is wrong with a malformed number, in the reader's own terms, for
// the diagnostic lines of the data file and of typed answers: the token is
// described by traits gathered byte by byte (so a token of any length
// costs only its first bytes), and the message quotes it, cut with an
// ellipsis when long, a well-formed UTF-8 character as it is and any other
// byte that could upset a terminal as \xHH.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

struct TokenTraits {
  static constexpr std::size_t kHeadBytes = 40;

  std::string head;  // its first kHeadBytes bytes
  uint64_t length = 0;
  bool comma = false, point = false, onlyDigits = true;
  char last = 0, beforeLast = 0;

  void Add(unsigned char byte);
};

TokenTraits TraitsOf(std::string_view token);

// "'1,5' non e' un numero: il separatore decimale e' il punto", "'3.0' non
// e' un numero intero: <item> si scrive senza punto decimale", "... e'
// fuori dall'intervallo degli interi a 32 bit", "... l'esponente non ha
// cifre", or "'abc' non e' un numero (<item>)". `item` names what was being
// read ("il numero dei nodi"), or is empty where the place says it; an
// integer item takes whole numbers only.
std::string MalformedNumberMessage(const TokenTraits& token, bool integerItem, std::string_view item);

}  // namespace text
