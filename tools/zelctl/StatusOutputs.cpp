#include "StatusOutputs.h"

#include "Console.h"
#include "ExitCodes.h"
#include "IdentityReport.h"
#include "WatchView.h"

#include <iostream>

namespace {

std::vector<std::string> OperandNames(const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds)
{
    std::vector<std::string> names;
    for (const TStatusKind kind : kinds)
        for (const TStatusRow& row : rows[kind])
            names.push_back(row.Name);
    return names;
}

} // namespace

TStatusOutputs::TStatusOutputs(const TStatusOptions& options, const TZELFile& document)
    : FOptions(options), FDocument(document), FRows(StatusReportRows(document, options.Kinds))
{
    if (options.RecordPath) {
        const std::vector<std::string> names = OperandNames(FRows, options.Kinds);
        FRecorder = std::make_unique<TStatusRecorder>(*options.RecordPath, names);
        for (const std::string& warning : FRecorder->Warnings())
            std::cerr << "zelctl: " << warning << '\n';
        FValues.reserve(names.size());
    }
}

TStatusOutputs::~TStatusOutputs() = default;

void TStatusOutputs::Begin(const TIdentityBlock& identity)
{
    FIdentity = identity;
    if (FOptions.Watch && !FOptions.Json)
        FView = std::make_unique<TWatchView>(std::cout, StdoutIsTerminal());
    else if (!FOptions.Json && !FOptions.Watch && FOptions.RecordPath)
        PrintIdentity(std::cout, identity);
}

bool TStatusOutputs::Show(const TStatusBlock& block, TWallClock::time_point time)
{
    UpdateStatusReport(FRows, FOptions.Kinds, block, FDocument);
    const std::string timestamp = IsoTimestamp(time);
    if (FRecorder) {
        FValues.clear();
        for (const TStatusKind kind : FOptions.Kinds)
            for (const TStatusRow& row : FRows[kind])
                FValues.push_back(row.Raw);
        try {
            FRecorder->Append(timestamp, FValues);
        } catch (const EStatusRecording& error) {
            FStatus = ReportRecordingError(error);
            return false;
        }
    }
    if (FOptions.Json) {
        std::cout << '{' << IdentityJsonMembers(FIdentity) << ", \"time\": \"" << timestamp << "\", "
                  << StatusJsonMember(FRows, FOptions.Kinds) << "}\n";
    } else if (FView) {
        FView->Show(FIdentity, FRows, FOptions.Kinds, timestamp);
    } else if (!FOptions.RecordPath) {
        PrintIdentity(std::cout, FIdentity);
        PrintStatusRows(std::cout, FRows, FOptions.Kinds);
    }
    std::cout.flush();
    return true;
}

void TStatusOutputs::End()
{
    FView.reset();
    std::cout.flush();
}

void TStatusOutputs::ShowIdentity(const TIdentityBlock& identity)
{
    if (FOptions.Json)
        std::cout << '{' << IdentityJsonMembers(identity) << "}\n";
    else
        PrintIdentity(std::cout, identity);
    std::cout.flush();
}

int ReportRecordingError(const EStatusRecording& error)
{
    std::cerr << "zelctl: " << error.Message() << '\n';
    return error.ErrorCode() != 0 ? ExitIOError : ExitDataError;
}
