// The errors the game raises at its edges; the application-wide handler shows them.
#pragma once

#include <stdexcept>
#include <string>

// A sprite was asked for without a bitmap.
class ESpriteNoBitmap : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bitmap resource is missing.
class EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a whole number does not.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be written.
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value outside its range; shown with the code address where it was raised.
class ERangeError : public std::out_of_range {
public:
    explicit ERangeError(const std::string& message, const void* address = nullptr)
        : std::out_of_range(message), m_address(address) {}
    const void* address() const { return m_address; }

private:
    const void* m_address;
};
