#pragma once
// Byte-string helpers used throughout. Text is Windows-1252 bytes; positions
// count from 1; a NUL byte is an ordinary character. Out-of-range arguments
// clamp or do nothing instead of failing, and callers rely on that.

#include <cstdint>
#include <string>
#include <string_view>

// Position of the first exact match of needle in text, from 1; 0 when either
// string is empty or the needle is absent.
int Pos(std::string_view needle, std::string_view text);

// Substring: a start below 1 counts as 1; a start past the end or a negative
// count gives ""; a count past the end stops at the end.
std::string Copy(std::string_view s, int start, int count);

// Deletes count characters from start: a start below 1 or past the end, or a
// count of 0 or less, changes nothing; a count past the end deletes to the end.
void Delete(std::string& s, int start, int count);

// Inserts sub before position pos: below 1 inserts at the front, past the end
// appends.
void Insert(std::string_view sub, std::string& s, int pos);

// "a" to "z" only; the length is kept.
std::string UpperCaseAscii(std::string_view s);
// The code page's upper-casing, accented letters included; the length is kept.
std::string UpperCaseLocale(std::string_view s);
void UpperCaseLocaleInPlace(std::string& s);

// Integer reading: leading spaces, an optional sign, then decimal digits to the
// end, or "$" and hexadecimal digits. Anything else (trailing spaces included,
// an empty text) or a value outside the signed 32-bit range is invalid.
bool TryStrToInt(std::string_view s, std::int32_t& value);
std::int32_t StrToIntDef(std::string_view s, std::int32_t def);
// Plain decimal digits with a leading "-" for negatives.
std::string IntToStr(std::int64_t value);

// A text stored into a field of maxLength characters keeps its first ones.
std::string TruncateField(std::string_view s, std::size_t maxLength);
