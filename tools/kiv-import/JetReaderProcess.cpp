#include "JetReaderProcess.h"

#include "JetReader.h"
#include "RowCodec.h"

#include "platform/KivError.h"

#include <QDataStream>
#include <QIODevice>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kiv::jet {

namespace {

// Requests to the child: a kind and, for rows, a table name.
enum Request : quint8 { kTables = 1, kRows, kQueries, kLinkedTables };

// Answers: the result of a request, a batch of rows (before the result of a
// request for rows), or a failure with the error's number and text.
enum Reply : quint8 { kDone = 1, kRowBatch, kFailed };

// A frame on either pipe: kind (1 byte), payload length (4 bytes), payload.
constexpr qsizetype kFrameHeader = 5;
// More than any answer of a sound child; a longer frame means the child's
// memory was damaged before it wrote.
constexpr quint32 kLongestFrame = 512u << 20;
// The most messages of libmdb passed on from one child.
constexpr int kMostMessages = 20;
// Rows are sent in batches of about this size.
constexpr qsizetype kRowBatchBytes = 256 << 10;

KivError damaged(const QString& what)
{
    return {ErrUnrecognizedDatabase, QStringLiteral("The Jet database is damaged: %1.").arg(what)};
}

// Moves all `size` bytes through `transfer` (::read or ::write), going on
// after interrupted calls; false when the other end is gone or the pipe
// has ended.
template <class Byte, class Transfer> bool transferAll(int fd, Byte* bytes, qsizetype size, Transfer transfer)
{
    while (size > 0) {
        const ssize_t n = transfer(fd, bytes, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}

bool writeAll(int fd, const char* bytes, qsizetype size)
{
    return transferAll(fd, bytes, size, ::write);
}

bool readAll(int fd, char* bytes, qsizetype size)
{
    return transferAll(fd, bytes, size, ::read);
}

QByteArray frameHeader(quint8 kind, qsizetype payloadSize)
{
    QByteArray bytes;
    bytes.append(char(kind));
    const quint32 size = quint32(payloadSize);
    bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
    return bytes;
}

QByteArray frame(quint8 kind, const QByteArray& payload)
{
    return frameHeader(kind, payload.size()) + payload;
}

void encode(QDataStream& out, const QList<Table>& tables)
{
    out << quint32(tables.size());
    for (const Table& t : tables) {
        out << t.name << quint32(t.columns.size());
        for (const Column& c : t.columns)
            out << c.name << qint32(c.type);
        out << quint32(t.indexes.size());
        for (const Index& i : t.indexes)
            out << i.name << i.columns << i.primaryKey << i.unique;
        out << t.rowCount << qint32(t.unreadableIndexes);
    }
}

QList<Table> decodeTables(QDataStream& in)
{
    QList<Table> tables;
    quint32 count = 0;
    in >> count;
    for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
        Table t;
        quint32 columns = 0, indexes = 0;
        in >> t.name >> columns;
        for (quint32 c = 0; c < columns && in.status() == QDataStream::Ok; ++c) {
            Column column;
            qint32 type = 0;
            in >> column.name >> type;
            column.type = ColumnType(type);
            t.columns.append(column);
        }
        in >> indexes;
        for (quint32 i = 0; i < indexes && in.status() == QDataStream::Ok; ++i) {
            Index index;
            in >> index.name >> index.columns >> index.primaryKey >> index.unique;
            t.indexes.append(index);
        }
        qint32 unreadable = 0;
        in >> t.rowCount >> unreadable;
        t.unreadableIndexes = unreadable;
        tables.append(t);
    }
    return tables;
}

void encode(QDataStream& out, const QList<StoredQuery>& queries)
{
    out << quint32(queries.size());
    for (const StoredQuery& q : queries) {
        out << q.name << qint32(q.objectFlags) << quint32(q.rows.size());
        for (const QueryRow& r : q.rows)
            out << qint32(r.attribute) << qint32(r.flag) << r.name1 << r.name2 << r.expression;
    }
}

QList<StoredQuery> decodeQueries(QDataStream& in)
{
    QList<StoredQuery> queries;
    quint32 count = 0;
    in >> count;
    for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
        StoredQuery q;
        qint32 flags = 0;
        quint32 rows = 0;
        in >> q.name >> flags >> rows;
        q.objectFlags = flags;
        for (quint32 r = 0; r < rows && in.status() == QDataStream::Ok; ++r) {
            QueryRow row;
            qint32 attribute = 0, flag = 0;
            in >> attribute >> flag >> row.name1 >> row.name2 >> row.expression;
            row.attribute = attribute;
            row.flag = flag;
            q.rows.append(row);
        }
        queries.append(q);
    }
    return queries;
}

// The child's side: opens the file, then answers requests until the
// parent closes its end. Never returns.
class ReaderServer {
public:
    ReaderServer(int requests, int replies) : requests_(requests), replies_(replies) {}

    [[noreturn]] void run(const QString& path)
    {
        std::unique_ptr<Reader> reader;
        if (!answer([&] {
                reader = std::make_unique<Reader>(path);
                return QByteArray();
            }))
            ::_exit(0);
        for (;;) {
            char header[kFrameHeader];
            if (!readAll(requests_, header, kFrameHeader))
                ::_exit(0);
            quint32 size = 0;
            std::memcpy(&size, header + 1, sizeof size);
            QByteArray table(qsizetype(size), Qt::Uninitialized);
            if (size > kLongestFrame || !readAll(requests_, table.data(), table.size()))
                ::_exit(1);
            switch (quint8(header[0])) {
            case kTables: answer([&] { return encoded(reader->tables()); }); break;
            case kQueries: answer([&] { return encoded(reader->queries()); }); break;
            case kLinkedTables:
                answer([&] {
                    QByteArray bytes;
                    QDataStream out(&bytes, QIODevice::WriteOnly);
                    out << reader->linkedTables();
                    return bytes;
                });
                break;
            case kRows: answer([&] { return rows(*reader, QString::fromUtf8(table)); }); break;
            default: ::_exit(1);
            }
        }
    }

private:
    // Runs one request and sends its result, or its failure; false when it
    // failed.
    template <typename F> bool answer(F&& request)
    {
        QByteArray failure;
        try {
            send(kDone, request());
            return true;
        } catch (const KivError& e) {
            QDataStream out(&failure, QIODevice::WriteOnly);
            out << qint32(e.number()) << e.description();
        } catch (const std::exception& e) {
            // A damaged file can still ask for more memory than there is.
            QDataStream out(&failure, QIODevice::WriteOnly);
            out << qint32(ErrUnrecognizedDatabase)
                << QStringLiteral("The Jet database cannot be read: %1.").arg(QString::fromLocal8Bit(e.what()));
        }
        send(kFailed, failure);
        return false;
    }

    template <typename T> static QByteArray encoded(const T& value)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        encode(out, value);
        return bytes;
    }

    QByteArray rows(Reader& reader, const QString& table)
    {
        QByteArray batch;
        batch.reserve(kRowBatchBytes + (4 << 10));
        const auto flush = [&] {
            send(kRowBatch, batch);
            batch.resize(0);
        };
        reader.readRows(table, [&](const QVariantList& row) {
            RowCodec::append(batch, row);
            if (batch.size() >= kRowBatchBytes)
                flush();
        });
        if (!batch.isEmpty())
            flush();
        return {};
    }

    void send(quint8 kind, const QByteArray& payload)
    {
        // Header and payload apart: a batch of rows is not copied again.
        const QByteArray header = frameHeader(kind, payload.size());
        if (!writeAll(replies_, header.constData(), header.size()) ||
            !writeAll(replies_, payload.constData(), payload.size()))
            ::_exit(0); // the parent is gone
    }

    int requests_;
    int replies_;
};

QString signalName(int signal)
{
    const char* name = ::strsignal(signal);
    return name ? QString::fromLocal8Bit(name) : QStringLiteral("signal %1").arg(signal);
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

ReaderProcess::ReaderProcess(const QString& path, std::chrono::milliseconds stallLimit,
                             std::function<void(const QString&)> libraryMessage)
    : stallLimit_(stallLimit), libraryMessage_(std::move(libraryMessage))
{
    int requests[2], replies[2], messages[2];
    if (::pipe2(requests, O_CLOEXEC) != 0)
        throw KivError(ErrUnrecognizedDatabase,
                       QStringLiteral("Cannot start the Jet reader: %1").arg(qt_error_string()));
    if (::pipe2(replies, O_CLOEXEC) != 0 || ::pipe2(messages, O_CLOEXEC) != 0) {
        const QString why = qt_error_string();
        ::close(requests[0]);
        ::close(requests[1]);
        throw KivError(ErrUnrecognizedDatabase, QStringLiteral("Cannot start the Jet reader: %1").arg(why));
    }
    const pid_t parent = ::getpid();
    child_ = ::fork();
    if (child_ == 0) {
        // The child reads and answers; whatever libmdb prints goes to the
        // parent, which names it. A fault ends the child by its signal
        // (not by a handler of the parent's, such as a sanitizer's), and
        // the child does not outlive the parent.
        ::dup2(messages[1], STDOUT_FILENO);
        ::dup2(messages[1], STDERR_FILENO);
        for (int fd : {requests[1], replies[0], messages[0], messages[1]})
            ::close(fd);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(signal, SIG_DFL);
        std::signal(SIGPIPE, SIG_IGN);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(0);
        ReaderServer(requests[0], replies[1]).run(path);
    }
    ::close(requests[0]);
    ::close(replies[1]);
    ::close(messages[1]);
    requests_ = requests[1];
    replies_ = replies[0];
    messages_ = messages[0];
    if (child_ < 0) {
        child_ = 0;
        stop();
        throw KivError(ErrUnrecognizedDatabase,
                       QStringLiteral("Cannot start the Jet reader: %1").arg(qt_error_string()));
    }
    // The answer to opening the file. No destructor runs when this
    // raises: end the child here.
    try {
        const QString what = QStringLiteral("the file's header and catalog");
        result(receive(what), what);
    } catch (...) {
        stop();
        throw;
    }
}

ReaderProcess::~ReaderProcess()
{
    stop();
}

QList<Table> ReaderProcess::tables()
{
    if (!tables_) {
        const QByteArray payload = ask(kTables, QStringLiteral("the table definitions"));
        QDataStream in(payload);
        tables_ = decodeTables(in);
    }
    return *tables_;
}

QList<StoredQuery> ReaderProcess::queries()
{
    if (!queries_) {
        const QByteArray payload = ask(kQueries, QStringLiteral("the stored queries"));
        QDataStream in(payload);
        queries_ = decodeQueries(in);
    }
    return *queries_;
}

QStringList ReaderProcess::linkedTables()
{
    if (!linkedTables_) {
        const QByteArray payload = ask(kLinkedTables, QStringLiteral("the catalog"));
        QStringList names;
        QDataStream in(payload);
        in >> names;
        linkedTables_ = names;
    }
    return *linkedTables_;
}

void ReaderProcess::readRows(const QString& table, const std::function<void(const QVariantList&)>& row)
{
    const QString what = QStringLiteral("table '%1'").arg(table);
    send(kRows, table, what);
    for (;;) {
        const Frame answer = receive(what);
        if (answer.kind != kRowBatch) {
            result(answer, what);
            return;
        }
        QVariantList values;
        for (qsizetype at = 0; at < answer.payload.size();) {
            if (!RowCodec::read(answer.payload, at, values))
                childFailed(what, QStringLiteral("sent a damaged answer"));
            try {
                row(values);
            } catch (...) {
                // The rest of the table is still on its way: no later
                // answer could be told from it.
                broken_ = true;
                stop();
                throw;
            }
        }
    }
}

QByteArray ReaderProcess::ask(quint8 request, const QString& what)
{
    send(request, QString(), what);
    return result(receive(what), what);
}

QByteArray ReaderProcess::result(const Frame& answer, const QString& what)
{
    QDataStream in(answer.payload);
    if (answer.kind == kFailed) {
        qint32 number = 0;
        QString description;
        in >> number >> description;
        throw KivError(number, description);
    }
    if (answer.kind != kDone)
        childFailed(what, QStringLiteral("sent a damaged answer"));
    return answer.payload;
}

void ReaderProcess::send(quint8 request, const QString& table, const QString& what)
{
    if (broken_ || child_ == 0)
        throw KivError(ErrObjectInvalid, QStringLiteral("The Jet reader was stopped by an earlier failure."));
    const QByteArray bytes = frame(request, table.toUtf8());
    // A child that died leaves a pipe without a reader: the write fails
    // instead of raising SIGPIPE, and the child's end tells why.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const bool sent = writeAll(requests_, bytes.constData(), bytes.size());
    std::signal(SIGPIPE, previous);
    if (!sent)
        childFailed(what, childEnd());
}

QString ReaderProcess::childEnd()
{
    int status = 0;
    const pid_t child = child_;
    child_ = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return QStringLiteral("crashed (%1)").arg(signalName(WTERMSIG(status)));
    return QStringLiteral("ended with exit status %1").arg(WEXITSTATUS(status));
}

ReaderProcess::Frame ReaderProcess::receive(const QString& what)
{
    // The limit runs from the last answer: messages alone are no progress.
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + stallLimit_;
    for (;;) {
        if (received_.size() >= kFrameHeader) {
            quint32 size = 0;
            std::memcpy(&size, received_.constData() + 1, sizeof size);
            if (size > kLongestFrame)
                childFailed(what, QStringLiteral("sent a damaged answer"));
            if (received_.size() >= kFrameHeader + qsizetype(size)) {
                Frame f{quint8(received_[0]), received_.mid(kFrameHeader, size)};
                received_.remove(0, kFrameHeader + size);
                return f;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd fds[2] = {{replies_, POLLIN, 0}, {messages_, POLLIN, 0}};
        const int ready = left.count() > 0 ? ::poll(fds, messages_ >= 0 ? 2 : 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            childFailed(what, QStringLiteral("stopped answering for %1 s").arg(double(stallLimit_.count()) / 1000));
        if (fds[1].revents != 0 && messages_ >= 0)
            relayMessages(false);
        if (fds[0].revents != 0) {
            char buffer[64 << 10];
            const ssize_t n = ::read(replies_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                childFailed(what, childEnd());
            received_.append(buffer, n);
            deadline = Clock::now() + stallLimit_;
        }
    }
}

void ReaderProcess::childFailed(const QString& what, const QString& why)
{
    stop();
    broken_ = true;
    throw damaged(QStringLiteral("the Jet reader %1 while reading %2").arg(why, what));
}

void ReaderProcess::relayMessages(bool all)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(messages_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            closeFd(messages_);
            break;
        }
        messageText_.append(buffer, n);
        if (!all)
            break;
    }
    for (qsizetype end; (end = messageText_.indexOf('\n')) >= 0;) {
        if (end > 0)
            relay(QString::fromUtf8(messageText_.left(end)));
        messageText_.remove(0, end + 1);
    }
    if (messages_ < 0 && !messageText_.isEmpty()) {
        relay(QString::fromUtf8(messageText_));
        messageText_.clear();
    }
}

void ReaderProcess::relay(const QString& line)
{
    // A reader stuck in a loop may say the same thing for ever.
    if (++messagesRelayed_ <= kMostMessages && libraryMessage_)
        libraryMessage_(line);
    else if (messagesRelayed_ == kMostMessages + 1 && libraryMessage_)
        libraryMessage_(QStringLiteral("(further messages left out)"));
}

void ReaderProcess::stop()
{
    closeFd(requests_);
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
        child_ = 0;
    }
    closeFd(replies_);
    // What the child wrote before it ended is still worth naming.
    if (messages_ >= 0)
        relayMessages(true);
}

} // namespace kiv::jet
