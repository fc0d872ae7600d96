#pragma once

#include "commands/ControllerCommands.h"

#include <deque>
#include <functional>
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
    TRegionItems ShownItems {};
    int OpenTransfers = 0;
    // STATUS: how many status blocks to fetch before polling ends; Polled
    // runs after each block fetched, with the blocks fetched so far.
    std::size_t StatusBlocksWanted = 1;
    std::function<void(std::size_t fetched)> Polled;
    std::vector<TStatusBlock> FetchedBlocks;
    TIdentityBlock ShownIdentity {};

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
        Events.push_back("ShowLinkResult " + std::to_string(ResultCodeNumber(code)));
        LinkDetail = detail;
    }
    void ShowSuccess(TControllerCommand command, const std::string& text) override
    {
        Events.push_back(std::string("ShowSuccess ") + CommandCaption(command) + ": " + text);
    }
    void ShowVerifyResults(const TRegionItems& regions) override
    {
        Events.push_back("ShowVerifyResults");
        ShownRegions = RegionFlagsOf(regions);
        ShownItems = regions;
    }
    bool DocumentLoaded() override
    {
        Events.push_back("DocumentLoaded");
        return DocumentLoadedAnswer;
    }
    void TransferStarted() override { ++OpenTransfers; }
    void TransferEnded() override { --OpenTransfers; }
    void ShowControllerState(const TIdentityBlock& identity, int state) override
    {
        Events.push_back("ShowControllerState " + std::to_string(state));
        ShownIdentity = identity;
    }
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch) override
    {
        Events.push_back("ShowStatusBlocks");
        ShownIdentity = identity;
        TStatusBlock block {};
        while (FetchedBlocks.size() < StatusBlocksWanted && fetch(block)) {
            FetchedBlocks.push_back(block);
            if (Polled)
                Polled(FetchedBlocks.size());
        }
        if (FetchedBlocks.size() < StatusBlocksWanted)
            Events.push_back("fetch failed after " + std::to_string(FetchedBlocks.size()));
    }
};
