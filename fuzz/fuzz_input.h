#pragma once

// Turns a fuzzer's bytes into the inputs of a target: numbers, and texts of any UTF-16 code
// units (a null character, a lone surrogate, U+FEFF...), so that every character a caller
// could pass is tried.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzing {

class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

    bool empty() const { return p_ == end_; }
    uint8_t byte() { return p_ == end_ ? 0 : *p_++; }
    QByteArray bytes(size_t n) {
        n = std::min<size_t>(n, size_t(end_ - p_));
        QByteArray out(reinterpret_cast<const char*>(p_), qsizetype(n));
        p_ += n;
        return out;
    }
    QByteArray rest() { return bytes(size_t(end_ - p_)); }
    // A text of up to 255 code units; a unit below 0x80 takes one byte, 0x80 escapes a unit
    // given in the next two bytes.
    QString text() {
        const int length = byte();
        QString out;
        for (int i = 0; i < length && !empty(); ++i) {
            const uint8_t b = byte();
            if (b == 0x80) {
                const uint8_t low = byte();
                out.append(QChar(char16_t(low | (byte() << 8))));
            } else {
                out.append(QChar(char16_t(b)));
            }
        }
        return out;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Stops the run the way libFuzzer and the replay driver both see: an abort with a message.
[[noreturn]] void fail(const char* what, const QString& detail = QString());

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzzing::fail(#condition, detail);                                                   \
    } while (false)

} // namespace fuzzing
