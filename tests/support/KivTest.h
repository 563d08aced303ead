#pragma once

#include "support/RecordingPresenter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kiv::test {

// Base fixture: a private temporary folder, settings roots inside it, and a
// presenter that records messages instead of showing them.
class KivTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's temporary folder.
    QString tempPath(const QString& name) const;

    QTemporaryDir temp_;
    RecordingPresenter presenter_;
};

} // namespace kiv::test
