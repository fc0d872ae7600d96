/*
 * Builds the German failure messages of SAVE and READ for the exception currently being handled.
 * Each helper rethrows it with a bare throw and picks its text by which handler catches it, so
 * every one must run inside a catch block.
 */
#include "commands/FileFailureText.h"

#include "document/ZELFile.h"
#include "support/Exception.h"
#include "support/Paths.h"

#include <cstring>

namespace {

// The end of the failure's first line; the exception classes are tested in
// this order.
const char* SaveFailure()
{
    try {
        // The first handler that matches wins, so an exception of several listed types gets the
        // text of the earliest one.
        throw;
    } catch (const EZELFileCouldNotCreate&) {
        return " konnte nicht erzeugt werden.";
    } catch (...) {
        return " konnte nicht gespeichert werden.";
    }
}

const char* ReadFailure()
{
    try {
        throw;
    } catch (const EZELFileCouldNotOpen&) {
        return " konnte nicht geöffnet werden.";
    } catch (const EZELFileInvalidFormat&) {
        return " hat ein ungültiges Format.";
    } catch (const EZELFileCouldNotRead&) {
        return " konnte nicht gelesen werden.";
    } catch (...) {
        return " konnte nicht geladen werden.";
    }
}

std::string FailureDetail(const std::string& fileName)
{
    try {
        throw;
    } catch (const EZELFile& error) {
        // A file exception with an empty detail falls back to the full file name; an OS error
        // appends the system's text for its code, giving "NAME: reason".
        return error.Detail().empty() ? fileName : error.Detail();
    } catch (const EOSError& error) {
        return fileName + ": " + std::strerror(error.ErrorCode());
    } catch (...) {
        return fileName;
    }
}

std::string FailureText(const std::string& fileName, const char* failure)
{
    // The first line names the file as ExtractFileName gives it; "\r" starts the second line,
    // which holds the detail.
    return "Die Datei " + ExtractFileName(fileName) + failure + "\r" + FailureDetail(fileName);
}

} // namespace

std::string SaveFailureText(const std::string& fileName)
{
    return FailureText(fileName, SaveFailure());
}

std::string ReadFailureText(const std::string& fileName)
{
    return FailureText(fileName, ReadFailure());
}
