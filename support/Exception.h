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

// A failed operating system call: its error code and the system's text.
class EOSError : public Exception {
public:
    // An errno value, with the C library's text (on every platform).
    explicit EOSError(int errorCode);
    // A code as LastSystemError() gives it: errno on POSIX, a Win32 error
    // code on Windows, with the system's text for it.
    static EOSError FromSystemCode(int systemCode);
    int ErrorCode() const noexcept { return FErrorCode; }

private:
    EOSError(int errorCode, const std::string& text);
    int FErrorCode;
};

// Raises EOSError for the last failed system call (LastSystemError()):
// errno on POSIX, GetLastError() on Windows.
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
