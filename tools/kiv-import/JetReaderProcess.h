#pragma once

#include "JetSource.h"

#include <chrono>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace kiv::jet {

// A Jet file read by a Reader in a child process of its own, so that
// whatever libmdb does with a damaged file (reading past its buffers,
// crashing, looping for ever) ends as a KivError here, never as a crash or a
// hang of the converter. The child is forked when this is made, before the
// caller starts any thread, and killed when it is destroyed.
//
// A child that dies, or sends nothing for `stallLimit`, is taken for a
// damaged file: the call raises KivError (ErrUnrecognizedDatabase) saying
// what was being read, and the source is unusable from then on, as it is
// after a `row` callback raised. Whatever libmdb writes to stderr in the
// child is handed, line by line, to `libraryMessage`. The definitions
// (tables, queries, linked tables) are asked for once and kept.
class ReaderProcess : public Source {
public:
    ReaderProcess(const QString& path, std::chrono::milliseconds stallLimit,
                  std::function<void(const QString&)> libraryMessage);
    ~ReaderProcess() override;
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    QList<Table> tables() override;
    void readRows(const QString& table, const std::function<void(const QVariantList&)>& row) override;
    QList<StoredQuery> queries() override;
    QStringList linkedTables() override;

private:
    // A message between the processes: its kind and payload.
    struct Frame {
        quint8 kind;
        QByteArray payload;
    };

    // Sends one request and returns the answer's payload; `what` names
    // the read in the error raised when the child fails.
    QByteArray ask(quint8 request, const QString& what);
    QByteArray result(const Frame& answer, const QString& what);
    void send(quint8 request, const QString& table, const QString& what);
    Frame receive(const QString& what);
    // Waits for the child that ended and says how.
    QString childEnd();
    [[noreturn]] void childFailed(const QString& what, const QString& why);
    void relayMessages(bool all);
    void relay(const QString& line);
    void stop();

    std::chrono::milliseconds stallLimit_;
    std::function<void(const QString&)> libraryMessage_;
    pid_t child_ = 0;
    int requests_ = -1; // to the child
    int replies_ = -1;  // from the child
    int messages_ = -1; // the child's stderr
    // The definitions, read once: the file does not change while it is read.
    std::optional<QList<Table>> tables_;
    std::optional<QList<StoredQuery>> queries_;
    std::optional<QStringList> linkedTables_;
    QByteArray received_;
    QByteArray messageText_;
    int messagesRelayed_ = 0;
    bool broken_ = false;
};

} // namespace kiv::jet
