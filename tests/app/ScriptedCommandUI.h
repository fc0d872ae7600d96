#pragma once

#include "ControllerCommands.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// The user at the boundary of the controller commands: answers from a script
// and writes down every question and message, in order, as one line each.
class TScriptedCommandUI : public TCommandUI {
public:
    bool SaveAnswer = true;
    bool OverwriteAnswer = true;
    bool ProgramNumbersAnswer = true;
    bool DocumentLoadedAnswer = true; // false stops LOAD after the rebuild
    // Answers to the program number dialog in turn; nullopt (or none left) cancels.
    std::deque<std::optional<uint16_t>> NumberAnswers;

    std::vector<std::string> Events;
    std::string LinkDetail; // of the last ShowLinkResult
    TRegionFlags ShownRegions {};
    int OpenTransfers = 0;

    bool QuerySaveChanges(const std::string& caption) override
    {
        Events.push_back("QuerySaveChanges " + caption);
        return SaveAnswer;
    }
    bool ConfirmOverwrite(const std::string& caption) override
    {
        Events.push_back("ConfirmOverwrite " + caption);
        return OverwriteAnswer;
    }
    bool ConfirmProgramNumbers(bool verify) override
    {
        Events.push_back(std::string("ConfirmProgramNumbers ") + (verify ? "VERIFY" : "LOAD"));
        return ProgramNumbersAnswer;
    }
    bool AskProgramNumber(uint16_t& number, bool verify) override
    {
        Events.push_back("AskProgramNumber " + std::to_string(number) + (verify ? " VERIFY" : " LOAD"));
        const std::optional<uint16_t> answer = NumberAnswers.empty() ? std::nullopt : NumberAnswers.front();
        if (!NumberAnswers.empty())
            NumberAnswers.pop_front();
        if (answer)
            number = *answer;
        return answer.has_value();
    }
    void ShowLinkResult(TResultCode code, const std::string& detail) override
    {
        Events.push_back("ShowLinkResult " + std::to_string(code));
        LinkDetail = detail;
    }
    void ShowSuccess(const std::string& caption, const std::string& text) override
    {
        Events.push_back("ShowSuccess " + caption + ": " + text);
    }
    void ShowVerifyResults(const TRegionFlags& regions) override
    {
        Events.push_back("ShowVerifyResults");
        ShownRegions = regions;
    }
    bool DocumentLoaded() override
    {
        Events.push_back("DocumentLoaded");
        return DocumentLoadedAnswer;
    }
    void TransferStarted() override { ++OpenTransfers; }
    void TransferEnded() override { --OpenTransfers; }
};
