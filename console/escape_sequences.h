// The escape sequences of the terminal layer, named: what the console
// writes to move the cursor, erase and colour the text, and the introducers
// and final bytes of the sequences the keys send. The rest of the program
// never writes or reads an escape byte itself; a redirected output gets
// none of these.
#pragma once

#include <string_view>

namespace console::escape {

inline constexpr char kEscape = '\x1b';
// ESC [ : the control sequence introducer, then parameters and one final byte.
inline constexpr char kControlSequence = '[';
// ESC O : single shift three, then one letter (keys of application mode).
inline constexpr char kSingleShift = 'O';

// ESC [ H and ESC [ 2 J: the cursor to the top left corner, the whole
// screen erased. Written in that order they clear the screen.
inline constexpr std::string_view kCursorHome = "\x1b[H";
inline constexpr std::string_view kEraseDisplay = "\x1b[2J";
// ESC [ J: erases from the cursor to the end of the screen.
inline constexpr std::string_view kEraseToScreenEnd = "\x1b[J";

// Final bytes of ESC [ count X, which moves the cursor count cells (a count
// of 0 still moves one). The arrow keys send the same four letters.
inline constexpr char kCursorUp = 'A';
inline constexpr char kCursorDown = 'B';
inline constexpr char kCursorRight = 'C';
inline constexpr char kCursorLeft = 'D';
// Final bytes of the Home and End keys (ESC [ H is also cursor home), of F1
// to F4 (P Q R S) and of the numbered keys (ESC [ number ~).
inline constexpr char kHomeKey = 'H';
inline constexpr char kEndKey = 'F';
inline constexpr char kFirstFunctionKey = 'P';
inline constexpr char kLastFunctionKey = 'S';
inline constexpr char kNumberedKey = '~';
// The Linux console's F1 to F5: ESC [ [ A to E.
inline constexpr char kLinuxFunctionKey = '[';
inline constexpr char kFirstLinuxFunctionKey = 'A';
inline constexpr char kLastLinuxFunctionKey = 'E';

// ESC [ code m: select graphic rendition; the console uses only the
// two-digit foreground codes.
inline constexpr char kGraphicRendition = 'm';
inline constexpr int kDefaultForeground = 39;
// Foreground code of each palette number 0..15: black, blue, green, cyan,
// red, magenta, brown, light gray, then their bright forms (dark gray for
// black, yellow for brown, white for light gray).
inline constexpr int kPaletteForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                               90, 94, 92, 96, 91, 95, 93, 97};

}  // namespace console::escape
