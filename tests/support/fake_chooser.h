/*
 * Each call appends a line naming the question to calls (the build question with the preselected
 * build's number) and keeps the texts it got, and chooseBuild returns whatever answer the test
 * set.
 */
#pragma once

#include "patch/conflict_chooser.h"

#include <QStringList>

namespace veriz::test {

// Records what the installation window was asked and answers as scripted.
class FakeChooser : public ConflictChooser {
public:
    void showGameNotFound(const ConflictTexts& texts) override
    {
        calls.push_back(QStringLiteral("game-not-found"));
        gameTexts = texts;
    }
    std::optional<PatchBuild> chooseBuild(const ConflictTexts& texts, PatchBuild preselected) override
    {
        calls.push_back(QStringLiteral("choose-build %1").arg(static_cast<int>(preselected)));
        buildTexts = texts;
        return answer;
    }

    std::optional<PatchBuild> answer;
    QStringList calls;
    ConflictTexts gameTexts;
    ConflictTexts buildTexts;
};

} // namespace veriz::test
