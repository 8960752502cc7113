#pragma once
// A small helper for dates given on the command line.
namespace tripdesk::cli {

// A number that orders dates: YYYYMMDD.
inline int date_number(int year, int month, int day) { return year * 10000 + month * 100 + day; }

}  // namespace tripdesk::cli
