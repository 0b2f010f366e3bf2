#pragma once

// Two small shared utilities: sorting a range of a list of texts in place, and asking whether
// a file exists.

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// Sort options: bit flags.
inline constexpr int SortAscending = 1;
inline constexpr int SortDescending = 2;
inline constexpr int SortIgnoreCase = 4; // compare the upper-cased texts

// value with the bits of flag cleared.
int ClearFlag(int value, int flag);

// Sorts the elements first to last of the list in place with a comb sort (gaps shrink by 1.3;
// a gap of 9 or 10 becomes 11); elements outside the range are untouched. Without
// SortIgnoreCase the options must be exactly SortAscending or SortDescending, else nothing is
// sorted. Texts compare by character codes. `onCompare`, when given, sees every pair compared.
void SortStrings(QStringList& list, int first, int last, int options,
                 const std::function<void(int i, int j)>& onCompare = {});

// True when the path names an existing normal file (not a folder); wildcards (* and ?) in the
// file name act as a pattern. The name is found without regard to letter case.
bool FileExists(const QString& path);

} // namespace core
