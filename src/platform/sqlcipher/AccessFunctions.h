#pragma once

struct sqlite3;

namespace kiv {

// Registers on one connection the functions of Jet's expression language
// that stored queries of converted titles call, each under its Access name
// with the prefix "jet_" (jet_format, jet_datediff, ...): the views the
// converter writes call them, so every connection that may read such a view
// has them. Dates go in and come out as the converted tables hold them,
// 'YYYY-MM-DD HH:MM:SS' text (a number is read as Jet's day number); Yes/No
// results are 1 and 0; text comparisons ignore case, as Jet's queries do.
// Null in gives null out, except where Access says otherwise (IsNull, Nz,
// Switch, Choose, IsNumeric, IsDate). A call Access would refuse (a wrong
// number of arguments, CInt of 40000, a date that is none) fails the
// statement with the reason. Also the REGEXP operator (regular expressions,
// without regard to case), which Like patterns beyond SQLite's LIKE become
// through jet_likepattern.
void registerAccessFunctions(sqlite3* db);

} // namespace kiv
