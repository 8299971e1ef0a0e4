// The exceptions of the platform. Everything the project throws derives from Exception.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Vantrel {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A programming error. Checked in every build.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// A text that is no number or date, or a format that does not fit its arguments.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A zero divisor, an overflow, or an argument outside a function's domain.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EListError : public Exception {
public:
    using Exception::Exception;
};

// The operating system refused; the message names the path and the reason.
class EOSError : public Exception {
public:
    using Exception::Exception;
};

inline void Assert(bool Condition, std::string_view Message) {
    if (!Condition) [[unlikely]]
        throw EAssertionFailed(std::string(Message));
}

} // namespace Vantrel
