// tavro-mdb-reader: reads the tables, fields and records of an Access database (.MDB) with
// libmdb and writes them to standard output for TAVRO (see mdb_reader_protocol.h). libmdb
// trusts its input, and a damaged file can make it loop or eat memory; here that costs only this
// process, which limits its own memory and processor time, and which TAVRO kills when it takes
// too long.

#include "books/import/mdb_reader_protocol.h"

#include <mdbtools.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

namespace protocol = books::mdb_reader;

// The answer goes to a copy of the first standard output; the descriptors 1 and 2 themselves
// lead to /dev/null, so that nothing libmdb prints (it may print millions of lines on a damaged
// file) reaches TAVRO or mixes with the answer.
int answerFd = -1;

void writeAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(answerFd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // TAVRO no longer listens.
            ::_exit(protocol::failedStatus);
        }
        data += n;
        size -= size_t(n);
    }
}

class Answer {
public:
    ~Answer() { flush(); }
    void message(char kind, const std::vector<std::string_view>& fields = {}) {
        line_.clear();
        line_ += kind;
        for (std::string_view field : fields)
            protocol::appendField(line_, field);
        line_ += '\n';
        buffer_ += line_;
        if (buffer_.size() >= 64 * 1024)
            flush();
    }
    void flush() {
        writeAll(buffer_.data(), buffer_.size());
        buffer_.clear();
    }

private:
    std::string line_;
    std::string buffer_;
};

[[noreturn]] void fail(Answer& answer, const std::string& why) {
    answer.message(protocol::Failure, {why});
    answer.flush();
    ::_exit(protocol::failedStatus);
}

// A fatal signal still gives TAVRO a reason. Only async-signal-safe calls here.
void onFatalSignal(int signal) {
    const char* why = "\nE\tThe database is damaged: the database reader crashed on it.\n";
    if (signal == SIGXCPU)
        why = "\nE\tThe database reader used up its processor time (the database is probably "
              "damaged).\n";
    else if (signal == SIGABRT)
        why = "\nE\tThe database reader ran out of memory or gave up (the database is probably "
              "damaged).\n";
    ssize_t ignored = ::write(answerFd, why, std::strlen(why));
    (void)ignored;
    ::_exit(protocol::failedStatus);
}

void setUpProcess(const char* path) {
    answerFd = ::dup(STDOUT_FILENO);
    if (answerFd < 0)
        ::_exit(protocol::usageStatus);
    ::fcntl(answerFd, F_SETFD, FD_CLOEXEC);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO)
            ::close(null);
    }

    // Ends with TAVRO, should TAVRO end first.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);

    // Processor time: TAVRO stops a reader after a few seconds plus one per megabyte of the
    // file; this limit is a little longer and ends a reader that is left on its own.
    struct stat info {};
    const long long megabytes = ::stat(path, &info) == 0 ? info.st_size / (1 << 20) : 0;
    const rlim_t seconds = rlim_t(20 + std::min<long long>(megabytes, 3600));
    const rlimit cpu{seconds, seconds + 5};
    ::setrlimit(RLIMIT_CPU, &cpu);
#if !defined(TAVRO_ADDRESS_SANITIZER)
    // Address space: libmdb needs a few megabytes; a damaged catalog can make it allocate
    // without end. (AddressSanitizer reserves terabytes, so it builds without this limit.)
    const rlimit memory{rlim_t(512) << 20, rlim_t(512) << 20};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    // An alternate stack, so that a stack overflow inside libmdb still reaches the handler.
    static char signalStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = signalStack;
    stack.ss_size = sizeof signalStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU})
        ::sigaction(signal, &action, nullptr);
}

MdbHandle* openDatabase(Answer& answer, const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(answer, std::string("The file cannot be read: ") + std::strerror(errno) + ".");
    ::close(fd);
    MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb)
        fail(answer, "It is no Access database that can be read.");
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        fail(answer, "The database is damaged: its list of tables cannot be read.");
    return mdb;
}

MdbTableDef* openTable(Answer& answer, MdbHandle* mdb, const char* name) {
    bool listed = false;
    GPtrArray* catalog = mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len && !listed; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        listed =
            entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, name) == 0;
    }
    if (!listed)
        fail(answer, std::string("There is no table \"") + name + "\" in the database.");
    std::string copy(name);
    MdbTableDef* table = mdb_read_table_by_name(mdb, copy.data(), MDB_TABLE);
    if (!table || !mdb_read_columns(table))
        fail(answer,
             std::string("The database is damaged: the table \"") + name + "\" cannot be read.");
    return table;
}

void listTables(Answer& answer, MdbHandle* mdb) {
    GPtrArray* catalog = mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (entry->object_type == MDB_TABLE)
            answer.message(protocol::Table, {entry->object_name});
    }
}

void listColumns(Answer& answer, MdbTableDef* table) {
    for (guint i = 0; i < table->num_cols; ++i)
        answer.message(protocol::Column,
                       {static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i))->name});
}

// "1,3,4": the positions asked for; false when the text is no such list.
bool parseWanted(const char* text, std::vector<bool>& wanted, unsigned columns) {
    wanted.assign(columns, false);
    const char* p = text;
    while (*p) {
        char* end = nullptr;
        errno = 0;
        const unsigned long position = std::strtoul(p, &end, 10);
        if (end == p || errno != 0 || (*end != ',' && *end != '\0'))
            return false;
        if (position < columns)
            wanted[position] = true;
        p = *end == ',' ? end + 1 : end;
    }
    return true;
}

void listRows(Answer& answer, MdbHandle* mdb, MdbTableDef* table, const char* wantedText) {
    const unsigned columns = table->num_cols;
    std::vector<bool> wanted(columns, true);
    if (wantedText && !parseWanted(wantedText, wanted, columns))
        fail(answer, "The fields to read are not understood.");
    const size_t bindSize = mdb->bind_size;
    std::vector<std::vector<char>> buffers(columns);
    std::vector<int> lengths(columns, 0);
    std::vector<bool> readable(columns, false);
    for (unsigned i = 0; i < columns; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        // Pictures and other binary values are no text of an entry.
        readable[i] = wanted[i] && column->col_type != MDB_OLE && column->col_type != MDB_BINARY;
        if (!readable[i])
            continue;
        buffers[i].assign(bindSize + 1, '\0');
        mdb_bind_column(table, int(i) + 1, buffers[i].data(), &lengths[i]);
    }
    mdb_rewind_table(table);
    answer.message(protocol::RowCount, {std::to_string(table->num_rows)});

    unsigned long read = 0;
    std::pair<guint32, unsigned> lastAt{0, 0};
    std::vector<std::string_view> values(columns);
    // libmdb ends the walk both at the last record and when it cannot read on.
    while (mdb_fetch_row(table)) {
        // A walk that hands out the same record again cannot advance: stop rather than loop.
        const std::pair<guint32, unsigned> at{table->cur_phys_pg, table->cur_row};
        if (read > 0 && at == lastAt)
            fail(answer, "The database is damaged: the table's records cannot be read past "
                         "record " +
                             std::to_string(read) + ".");
        lastAt = at;
        ++read;
        for (unsigned i = 0; i < columns; ++i) {
            const int length = lengths[i];
            values[i] = !readable[i] || length <= 0
                            ? std::string_view()
                            : std::string_view(buffers[i].data(),
                                               std::min<size_t>(size_t(length), bindSize));
        }
        answer.message(protocol::Row, values);
    }
    if (read < table->num_rows)
        fail(answer, "The database is damaged: only " + std::to_string(read) + " of the table's " +
                         std::to_string(table->num_rows) + " records can be read.");
}

int usage() {
    const char* text = "usage: tavro-mdb-reader tables FILE\n"
                       "       tavro-mdb-reader columns FILE TABLE\n"
                       "       tavro-mdb-reader rows FILE TABLE [POSITION,...]\n";
    ssize_t ignored = ::write(STDOUT_FILENO, text, std::strlen(text));
    (void)ignored;
    return protocol::usageStatus;
}

} // namespace

int main(int argc, char** argv) {
    const std::string call = argc > 1 ? argv[1] : "";
    const bool tables = call == protocol::tablesCall && argc == 3;
    const bool columns = call == protocol::columnsCall && argc == 4;
    const bool rows = call == protocol::rowsCall && (argc == 4 || argc == 5);
    if (!tables && !columns && !rows)
        return usage();
    const char* path = argv[2];
    setUpProcess(path);

    Answer answer;
    MdbHandle* mdb = openDatabase(answer, path);
    if (tables) {
        listTables(answer, mdb);
    } else {
        MdbTableDef* table = openTable(answer, mdb, argv[3]);
        if (columns)
            listColumns(answer, table);
        else
            listRows(answer, mdb, table, argc == 5 ? argv[4] : nullptr);
        mdb_free_tabledef(table);
    }
    mdb_close(mdb);
    answer.message(protocol::End);
    answer.flush();
    return 0;
}
