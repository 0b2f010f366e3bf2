#pragma once

// The one result shape of every fallible model call: a value, or the text that says why there
// is none. The text is written for the user: forms put it into their message boxes as it is.

#include <QString>

#include <optional>
#include <utility>

namespace platform {

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {} // NOLINT: a value converts implicitly
    static Result failure(QString error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T& operator*() const& { return *value_; }
    const T* operator->() const { return &*value_; }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

    // Why there is no value; empty when there is one.
    const QString& error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    QString error_;
};

// A call that returns nothing but may fail.
class [[nodiscard]] Status {
public:
    Status() = default; // success
    static Status failure(QString error) {
        Status s;
        s.failed_ = true;
        s.error_ = std::move(error);
        return s;
    }
    template <typename T> static Status of(const Result<T>& r) {
        return r.ok() ? Status() : failure(r.error());
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return error_; }

private:
    bool failed_ = false;
    QString error_;
};

} // namespace platform
