#pragma once

#include "commands/SessionUI.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// The user at the boundary of the main window's own flows: answers from a
// script and writes down every question, message and screen change, in
// order, as one line each. A dialog the script has no answer for fails the
// test and is cancelled.
class TScriptedSessionUI : public TSessionUI {
public:
    // Answers of the file dialogs in turn; "" cancels.
    std::deque<std::string> SaveFiles;
    std::deque<std::string> OpenFiles;
    std::deque<TSaveAnswer> SaveAnswers;

    std::vector<std::string> Events;

    std::string ChooseSaveFile(const std::string& caption, const std::string& proposed) override
    {
        Events.push_back("ChooseSaveFile " + caption + " " + proposed);
        return Next(SaveFiles, std::string());
    }
    std::string ChooseOpenFile(const std::string& caption, const std::string& folder) override
    {
        Events.push_back("ChooseOpenFile " + caption + " " + folder);
        return Next(OpenFiles, std::string());
    }
    TSaveAnswer AskSaveChanges(const std::string& caption, const std::string& text) override
    {
        Events.push_back("AskSaveChanges " + caption + ": " + text);
        return Next(SaveAnswers, TSaveAnswer::Cancel);
    }
    void ShowMessage(const std::string& caption, const std::string& text, TMessageKind kind) override
    {
        Events.push_back("ShowMessage " + caption + " " + KindName(kind) + ": " + text);
    }
    void ScreenChanged() override { Events.push_back("ScreenChanged"); }

    bool ScriptUsedUp() const { return SaveFiles.empty() && OpenFiles.empty() && SaveAnswers.empty(); }

private:
    template <typename T>
    static T Next(std::deque<T>& answers, T cancel)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "a dialog the script did not expect";
            return cancel;
        }
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
    static std::string KindName(TMessageKind kind)
    {
        switch (kind) {
        case TMessageKind::Error:
            return "Error";
        case TMessageKind::Warning:
            return "Warning";
        case TMessageKind::Information:
            return "Information";
        case TMessageKind::Confirmation:
            return "Confirmation";
        }
        return "?";
    }
};
