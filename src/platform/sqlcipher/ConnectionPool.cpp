#include "platform/sqlcipher/ConnectionPool.h"

#include "platform/FileIdentity.h"
#include "platform/KivError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMutexLocker>

namespace kiv {
namespace {

using Clock = std::chrono::steady_clock;

// How long a connection nobody holds stays open for the next component.
constexpr auto kIdleLifetime = std::chrono::seconds(30);

// A Database handle on a shared connection; close() lets go of it.
class SharedDatabase : public Database {
public:
    explicit SharedDatabase(std::shared_ptr<SqlCipherDatabase> connection) : connection_(std::move(connection)) {}

    std::unique_ptr<Recordset> openRecordset(const QString& sql, const QVariantList& params) override
    {
        return live().openRecordset(sql, params);
    }
    void forEachRow(const QString& sql, const QVariantList& params, const RowVisitor& row) override
    {
        live().forEachRow(sql, params, row);
    }
    void execute(const QString& sql, const QVariantList& params) override { live().execute(sql, params); }
    QueryDef queryDef(const QString& name) override { return live().queryDef(name); }
    QStringList tableFieldNames(const QString& table) override { return live().tableFieldNames(table); }
    QStringList tableNames() override { return live().tableNames(); }
    void close() override { connection_.reset(); }
    QString filePath() const override { return connection_ ? connection_->filePath() : QString(); }

private:
    SqlCipherDatabase& live()
    {
        if (!connection_)
            throw KivError::standard(ErrObjectInvalid);
        return *connection_;
    }

    std::shared_ptr<SqlCipherDatabase> connection_;
};

QByteArray identityOf(const QString& path, const QString& password)
{
    return QFile::encodeName(path) + '\0' + QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256) +
           FileIdentity(path);
}

} // namespace

void ConnectionPool::closeIdle(Clock::time_point now)
{
    entries_.removeIf(
        [now](const Entry& e) { return e.connection.use_count() == 1 && now - e.lastUse > kIdleLifetime; });
}

std::unique_ptr<Database> ConnectionPool::open(const QString& path, const QString& password)
{
    const QByteArray identity = identityOf(path, password);
    const Clock::time_point now = Clock::now();
    QMutexLocker lock(&mutex_);
    closeIdle(now);
    for (Entry& e : entries_) {
        if (e.identity == identity) {
            e.lastUse = now;
            return std::make_unique<SharedDatabase>(e.connection);
        }
    }
    // A changed file keeps its older connection for the handles that hold
    // it; it is not handed out again.
    entries_.removeIf(
        [&path](const Entry& e) { return e.connection.use_count() == 1 && e.connection->filePath() == path; });
    auto connection = SqlCipherDatabase::open(path, password);
    entries_.append({identity, connection, now});
    return std::make_unique<SharedDatabase>(std::move(connection));
}

void ConnectionPool::prepare(const QString& path, const QString& password)
{
    SqlCipherDatabase::prepare(path, password);
}

std::unique_ptr<Database> ConnectionPool::create(const QString& path, const QString& password)
{
    return std::make_unique<SharedDatabase>(SqlCipherDatabase::create(path, password));
}

} // namespace kiv
