#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>

namespace kiv::test {

// Records what the library logs while it lives ("category: message" per
// line), instead of printing it, with every level of the kiv.* categories
// enabled; what was installed before is put back when it goes.
class LogRecorder {
public:
    LogRecorder()
    {
        current() = this;
        previousHandler_ = qInstallMessageHandler(record);
        QLoggingCategory::setFilterRules(QStringLiteral("kiv.*=true"));
    }
    ~LogRecorder()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler_);
        current() = nullptr;
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const QStringList& lines() const { return lines_; }
    // Whether a line holds `part`.
    bool has(const QString& part) const
    {
        return std::any_of(lines_.begin(), lines_.end(), [&](const QString& line) { return line.contains(part); });
    }

private:
    static LogRecorder*& current()
    {
        static LogRecorder* recorder = nullptr;
        return recorder;
    }
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        current()->lines_.append(QString::fromLatin1(context.category ? context.category : "default") +
                                 QStringLiteral(": ") + message);
    }

    QtMessageHandler previousHandler_;
    QStringList lines_;
};

} // namespace kiv::test
