#pragma once

#include <exception>
#include <string>
#include <utility>

// Base of every exception class of the program: carries one message text
// (UTF-8), which the general error handler shows as it stands.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// A failed operating system call: the errno value and the system's text.
class EOSError : public Exception {
public:
    explicit EOSError(int errorCode);
    int ErrorCode() const noexcept { return FErrorCode; }

private:
    int FErrorCode;
};

// Raises EOSError for the current errno.
[[noreturn]] void RaiseLastOSError();

// A failed read or write of a stream or device; the system's error number
// where there is one, else 0.
class EReadError : public Exception {
public:
    explicit EReadError(std::string message, int errorCode = 0)
        : Exception(std::move(message)), FErrorCode(errorCode)
    {
    }
    int ErrorCode() const noexcept { return FErrorCode; }

private:
    int FErrorCode;
};

class EWriteError : public Exception {
public:
    explicit EWriteError(std::string message, int errorCode = 0)
        : Exception(std::move(message)), FErrorCode(errorCode)
    {
    }
    int ErrorCode() const noexcept { return FErrorCode; }

private:
    int FErrorCode;
};
