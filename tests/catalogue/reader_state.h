#pragma once

#include "app/document_loading.h"
#include "app/program_state.h"
#include "config/settings_store.h"
#include "i18n/text_table.h"
#include "support/fake_prompts.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace veriz::test {

// A program state of its own (settings in a temporary INI file, the
// temporary folder inside a temporary directory) for reading definitions.
struct ReaderState {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};
    ProgramState state{store};
    FakePrompts prompts;

    ReaderState()
    {
        state.folders.temp = dir.path() + u'/';
        for (int n : {335, 345})
            state.lang.uiTextTable[static_cast<size_t>(n)] = TextTable::builtIn().text(n);
        state.doc.patchVersionText = QStringLiteral("quering...");
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        writeAll(path, bytes);
        return path;
    }

    void read(const QString& path)
    {
        state.doc.switchFilePath = path;
        getXMLData(state, prompts);
    }
    void readFixture(const QString& name) { read(fixturePath(QStringLiteral("defs/") + name)); }
    void readText(const QByteArray& xml) { read(write(QStringLiteral("switches.xml"), xml)); }

    // The record with this exact name; fails the test when there is none.
    const SwitchInfo& record(const QString& name) const
    {
        const int i = state.doc.switches.indexOf(name);
        EXPECT_GE(i, 0) << name.toStdString();
        return state.doc.switches[i < 0 ? 0 : i];
    }

    size_t reports() const { return prompts.of(FakePrompts::Kind::ErrorReport).size(); }
    size_t messages() const { return prompts.of(FakePrompts::Kind::Message).size(); }
};

} // namespace veriz::test
