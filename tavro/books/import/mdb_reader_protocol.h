#pragma once

// What the database reader program (tavro-mdb-reader) and TAVRO say to each other. libmdb trusts
// the files it reads, so TAVRO never runs it itself: the reader does, in a process of its own
// with limits on time and memory, and writes what it found to its standard output.
//
// Calls:
//     tavro-mdb-reader tables FILE
//     tavro-mdb-reader columns FILE TABLE
//     tavro-mdb-reader rows FILE TABLE [WANTED]
// WANTED lists the positions (from 0) of the fields to read, separated by commas; the others
// read as empty. Without it every field is read.
//
// The answer is a series of messages, one per line ending in '\n': a kind letter, then each of
// its fields preceded by a tab. Text is UTF-8; inside a field a backslash, tab, line feed,
// carriage return and NUL stand as "\\", "\t", "\n", "\r" and "\0". A complete answer ends with
// the message End; a failure ends with Failure and the exit status 1.
//
// This header is shared by the reader (plain C++) and TAVRO, so it uses no Qt.

#include <string>
#include <string_view>
#include <vector>

namespace books::mdb_reader {

inline constexpr const char* programName = "tavro-mdb-reader";

inline constexpr const char* tablesCall = "tables";
inline constexpr const char* columnsCall = "columns";
inline constexpr const char* rowsCall = "rows";

// The kinds of message.
inline constexpr char Table = 'T';    // the name of one table (tables)
inline constexpr char Column = 'C';   // the name of one field of the table (columns)
inline constexpr char RowCount = 'N'; // the number of records the table says it has (rows, first)
inline constexpr char Row = 'R';      // one record: a value per field of the table (rows)
inline constexpr char Failure = 'E';  // why the reader could not answer: a sentence for the user
inline constexpr char End = 'Z';      // the answer is complete

// Exit statuses besides 0 (answered).
inline constexpr int failedStatus = 1; // a Failure message says why
inline constexpr int usageStatus = 2;  // the call was not understood

// Appends a tab and the escaped value to a message line.
inline void appendField(std::string& line, std::string_view value) {
    line += '\t';
    for (const char c : value) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\0':
            line += "\\0";
            break;
        default:
            line += c;
        }
    }
}

// The fields of a message line (without its line end), unescaped; the kind letter is not among
// them. A backslash before any other character stands for that character.
inline std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t i = line.empty() ? 0 : 1;
    while (i < line.size() && line[i] == '\t') {
        ++i;
        std::string value;
        while (i < line.size() && line[i] != '\t') {
            char c = line[i++];
            if (c == '\\' && i < line.size()) {
                const char e = line[i++];
                c = e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e == '0' ? '\0' : e;
            }
            value += c;
        }
        fields.push_back(std::move(value));
    }
    return fields;
}

} // namespace books::mdb_reader
